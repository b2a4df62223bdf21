// The element table of a plan view, shared by the element plan and the intersection-point polygon: one row
// per straight, arc and transition with its lengths, parameter, radii and directions.
#ifndef TIRNAK_AXIS_AXIS_PLANREPORT_H
#define TIRNAK_AXIS_AXIS_PLANREPORT_H

#include "ai_stringlist.h"
#include "model/ai_point2d.h"

class AiReport;
class TNProjSetting;

// The unit header of direction columns: "[gon]", "[radiant]", else "[degree]".
const char* tnAngleUnitHeader(int unit);
// Radius of a curvature; 0 (printed as "-", an infinite radius) when |k| is not above 1e-10.
double axisPlanRadiusOfCurvature(double k);

// Appends the row of a straight from a to b (nothing when they are closer than 1e-10) and returns b.
AiPoint2D tnAxisPlanStraightRow(AIStringList* rows, const AiPoint2D& a, const AiPoint2D& b,
                                const TNProjSetting& settings, const char* label);

// The rows as tab-separated lines, the units line first.
class AxisPlanReportRows {
public:
    explicit AxisPlanReportRows(const TNProjSetting& settings);

    // A straight (see tnAxisPlanStraightRow); returns b.
    AiPoint2D addStraight(const AiPoint2D& a, const AiPoint2D& b, const char* label);
    // A curve: type, T-Pt (blank: "-"), length, parameter text (null: "-"), radii (not above 0: "-") and
    // the directions of the tangents at both ends.
    void addCurve(const char* type, const char* label, double length, const char* param, double radiusStart,
                  double radiusEnd, const AiPoint2D& tangentStart, const AiPoint2D& tangentEnd);
    // Appends the heading "Axis Elements (plan view)" and the table, with the parameter column headed by
    // `paramHeader`; without rows when `withRows` is false.
    void appendTable(AiReport* report, const char* paramHeader, bool withRows = true) const;

    AIStringList m_lines;

private:
    const TNProjSetting& m_settings;
};

#endif

// A plan view given as an intersection-point polygon: a knee at every inner point, joined by straights.
#ifndef TIRNAK_AXIS_BIAXIS_PLANKNEES_H
#define TIRNAK_AXIS_BIAXIS_PLANKNEES_H

#include "axis/axis_nodeinput.h"
#include "axis/axis_planknee.h"
#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"
#include "model/ai_value.h"
#include "model/tn_formula.h"

class AiReport;
class AIStringList;
class AIXmlDomTag;
class AxisPlanDrawData;
class BIAxisStationData;
class TNProjSetting;

// 0 "Easting", 1 "Northing", 2 "P1", 3 "R", 4 "P2", else "unknown".
const char* tnAxisPlanNodeColName(int column);
// 0 "Type1", 1 "Type2", else "unknown".
const char* tnAxisPlanNodeTypeColName(int column);

// One intersection point; the first and the last use only Fx and Fy.
class BIAxisPlanNode {
public:
    BIAxisPlanNode() : m_t1(0), m_t2(0) {}
    // Name cleared, formulas reset, both types 0.
    void clear();

    AIString m_name;
    TNFormula m_fx; // Easting
    TNFormula m_fy; // Northing
    TNFormula m_a1; // P1, the value of the first transition
    TNFormula m_r;  // radius of the arc
    TNFormula m_a2; // P2
    int m_t1;       // AxisPlanTransType of the first and the second transition
    int m_t2;
};

class BIAxisPlanKnees : public AxisKneeInput<BIAxisPlanNode, AxisPlanKneeItem> {
public:
    explicit BIAxisPlanKnees(BIAxisStationData* owner);

    // Copies the nodes (names, formulas with state and value, types); the result of the resolution is dropped.
    void copyInputFrom(const BIAxisPlanKnees& other);
    // Drops points and knees.
    void clearResolved();

    // Resolves Fx and Fy of every node and A1, R and A2 of the inner ones; reads the sine table size from
    // "PP1_AxSinusApproxSize" when the tree has it. Returns the summed resolution count (0: valid).
    int resolveFormulas(TNValueTree* values, AIStringList* log = nullptr, TNNameSet* usedNames = nullptr);
    // Builds every knee and the plan lengths, stores the plan length in the owner; returns the error count.
    int resolveGeometry(const TNProjSetting& settings, const char* axisName);
    // Position at the plan length l, extended along the first and last legs beyond the ends; tangent and
    // curvature vector when asked. O(log n) in the knees.
    AiPoint2D evalAtLength(double l, AiPoint2D* tangent = nullptr, AiPoint2D* curvature = nullptr) const;
    // Plan length at the middle of knee k; 0 for an index out of range.
    double getKneeMidLength(int k) const;
    // True when points and knees belong to the nodes.
    bool isResolved() const;

    // The node input table.
    void buildAiPrintingAxisInputPlan(AiReport* report, const TNNumberFormat* format) const;
    // The heading and the element table of the resolved polygon.
    void buildAiPrintingAxisElementsPlan(AiReport* report, const TNProjSetting& settings) const;
    // Points, labels, polylines, symbol points and station marks; returns 0.
    int buildDrawData(AxisPlanDrawData* data, double tolerance) const;

    // XML: "CountNodes" on the plan view element and one "BIAxisPlanNode" child per node.
    void readXml(const AIXmlDomTag* planView);
    void writeXml(AIXmlDomTag* planView) const;

    AiPointChain m_points; // the IPs after basis subtraction
    int m_maxIterDef;      // sine table size

private:
    static const NodeFormula kFormulas[];
    static const NodeNumber kNumbers[];

    const AiPoint2D& ip(int i) const { return m_points.m_points2D[i]; }
};

#endif

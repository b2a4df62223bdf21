/*
 * Turns the straights and curves of a plan axis into tab-separated text lines and hands them to a
 * report as one table. The row collector starts its list with a units line, and each straight or
 * curve then adds one line of eight fields in the column order of the table. Numbers and angles
 * become text as a row is added, using the project settings, so the table step only passes on
 * finished lines and sets captions, widths and alignment. Rows appear in the order they were
 * added.
 */
#include "axis/axis_planreport.h"

#include "ai_report.h"
#include "model/tn_numberformat.h"
#include "model/tn_projsetting.h"

#include <cmath>

// Radiants print as such (they used to carry the degree header).
const char* tnAngleUnitHeader(int unit) {
    switch (unit) {
        case TNAngleUnit_Gon:
            return "[gon]";
        case TNAngleUnit_Radiant:
            return "[radiant]";
        default:
            return "[degree]";
    }
}

namespace {

// The units line, both kinds of row and the header array must all keep to this count and the same
// order.
const int ColumnCount = 8;

void appendField(AIString& line, const AIString& text) {
    line.append(text);
    line.append('\t');
}

void appendField(AIString& line, const char* text) {
    // A null or empty text becomes "-", while the AIString overload writes its text unchanged.
    line.append(text && *text ? text : "-");
    line.append('\t');
}

AIString numberText(double value, const TNProjSetting& settings) {
    return tnFormatNumber(value, settings.m_reportFormat);
}

AIString radiusText(double radius, const TNProjSetting& settings) {
    // The negated test also catches NaN, which a plain radius <= 0 would let through.
    if (!(radius > 0.0) || !std::isfinite(radius))
        return AIString("-");
    return numberText(radius, settings);
}

AIString directionText(const AiPoint2D& tangent, const TNProjSetting& settings) {
    // The angle is measured from the plan's x axis.
    return tnFormatAngle(aiAngleBetween2D(AiPoint2D(1.0, 0.0), tangent), settings.m_reportFormat, settings.m_angleUnit);
}

} // namespace

double axisPlanRadiusOfCurvature(double k) {
    // The sign is dropped: k = -0.002 gives 500, and k = 0 gives 0, which radiusText prints as
    // "-".
    return std::fabs(k) > 1e-10 ? 1.0 / std::fabs(k) : 0.0;
}

AiPoint2D tnAxisPlanStraightRow(AIStringList* rows, const AiPoint2D& a, const AiPoint2D& b,
                                const TNProjSetting& settings, const char* label) {
    const AiPoint2D d = b - a;
    const double length = std::sqrt(d.dot(d));
    // b is returned even when no row is written, so a caller can chain it as the start of the next
    // element.
    if (!rows || !(length >= 1e-10))
        return b;
    AIString line;
    appendField(line, "straight");
    appendField(line, label);
    appendField(line, numberText(length, settings));
    appendField(line, "-");
    appendField(line, "-");
    appendField(line, "-");
    // A straight keeps its direction, so one text fills both direction columns.
    const AIString direction = directionText(d, settings);
    appendField(line, direction);
    appendField(line, direction);
    rows->append(line, -1);
    return b;
}

// The settings are kept by reference and must outlive this object.
AxisPlanReportRows::AxisPlanReportRows(const TNProjSetting& settings) : m_settings(settings) {
    const char* unit = tnAngleUnitHeader(settings.m_angleUnit);
    AIString units;
    units.appendFormat("\t\t[m]\t-\t[m]\t[m]\t%s\t%s", unit, unit);
    m_lines.append(units, -1);
}

AiPoint2D AxisPlanReportRows::addStraight(const AiPoint2D& a, const AiPoint2D& b, const char* label) {
    return tnAxisPlanStraightRow(&m_lines, a, b, m_settings, label);
}

void AxisPlanReportRows::addCurve(const char* type, const char* label, double length, const char* param,
                                  double radiusStart, double radiusEnd, const AiPoint2D& tangentStart,
                                  const AiPoint2D& tangentEnd) {
    AIString line;
    appendField(line, type);
    appendField(line, label);
    appendField(line, numberText(length, m_settings));
    appendField(line, param);
    appendField(line, radiusText(radiusStart, m_settings));
    appendField(line, radiusText(radiusEnd, m_settings));
    appendField(line, directionText(tangentStart, m_settings));
    appendField(line, directionText(tangentEnd, m_settings));
    m_lines.append(line, -1);
}

void AxisPlanReportRows::appendTable(AiReport* report, const char* paramHeader, bool withRows) const {
    if (!report)
        return;
    report->appendIndentedText(2, "Axis Elements (plan view)");
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    // Without rows a null list is passed, yet the loop below still captions all eight columns.
    table.setFromLines(withRows ? &m_lines : nullptr, ColumnCount);
    table.m_keyColumn = 1; // the tangent points name an element; its type repeats
    const char* headers[ColumnCount] = {"Type",    "T-Pt",  "Length",    paramHeader,
                                        "R-start", "R-end", "dir-start", "dir-end"};
    for (int c = 0; c < ColumnCount; ++c) {
        table.m_columns[c].m_caption = headers[c];
        table.m_columns[c].m_width = c == 0 ? 10 : 16;
        table.m_columns[c].m_align = c < 2 ? AiReportAlign_Centre : AiReportAlign_Right;
    }
}

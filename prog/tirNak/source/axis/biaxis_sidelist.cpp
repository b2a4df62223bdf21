#include "axis/biaxis_sidelist.h"

#include "ai_report.h"
#include "ai_xmldom.h"
#include "axis/axis_reporttable.h"
#include "axis/axis_sketch2d.h"
#include "axis/axis_util.h"
#include "axis/biaxis_stationdata.h"
#include "model/tn_log.h"

#include <cmath>

namespace {

const char* const kNodeTag = "BIAxisShearNode";
const char* const kSideAxisTag = "TNCSSideAxis";
const double kAscendLimit = 1e-6;

} // namespace

const char* tnSideNodeFieldName(int field) {
    switch (field) {
        case TNSideNodeField_Station:
            return "Station";
        case TNSideNodeField_Height:
            return "Height";
        case TNSideNodeField_Skew:
            return "Skew";
        case TNSideNodeField_P:
            return "P";
        default:
            return "unknown";
    }
}

const char* tnSideCurveParamName(int param) {
    switch (param) {
        case TNVertCurveParam_Radius:
            return "Radius";
        case TNVertCurveParam_Length:
            return "Length";
        case TNVertCurveParam_StaLen:
            return "StaLen";
        default:
            return "unknown";
    }
}

void BIAxisSidePlanNode::clear() {
    m_name.clear();
    m_station.reset();
    m_offset.reset();
    m_skew.reset();
    m_p.reset();
    m_form = TNVertCurveForm_Parab;
    m_param = TNVertCurveParam_Radius;
}

// ---- knee ----------------------------------------------------------------------------------------------------

void AxisSidePlanKneeItem::reset() {
    TNVertCurve::reset();
    m_startStation = 0.0;
    m_endStation = 0.0;
}

int AxisSidePlanKneeItem::buildKnee(const AiPoint2D pts[3], double p, int form, int param) {
    // A side plan has no K-value: every param from StaLen up is a station length.
    return buildCurve(pts, p, form, param > TNVertCurveParam_StaLen ? TNVertCurveParam_StaLen : param,
                      "AxisSidePlanKneeItem::buildKnee", "singularity");
}

AiPoint2D AxisSidePlanKneeItem::getPointAtStation(double station, double* slopeOut) const {
    if (m_state != AxisShearKneeState_Regular)
        return m_points[0];
    const double d =
        (m_points[1].x - m_points[0].x) * (station - m_startStation) / std::fmax(m_endStation - m_startStation, 1e-10);
    return pointAtOffset(d, slopeOut);
}

// ---- side plan -----------------------------------------------------------------------------------------------

BIAxisSidePlan::BIAxisSidePlan(BIAxisStationData* stationData)
    : m_validFormulas(false), m_countKnees(0), m_knees(nullptr), m_stationData(stationData) {}

BIAxisSidePlan& BIAxisSidePlan::operator=(const BIAxisSidePlan& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    setCountNodes(other.m_countNodes);
    copyNodes(other);
    return *this;
}

void BIAxisSidePlan::clear() {
    freeNodes();
    aiFreeItems(m_knees, m_countKnees);
    m_skewedPoints.clear();
    m_mainPoints.clear();
    m_validFormulas = false;
}

void BIAxisSidePlan::setCountNodes(int n) {
    m_validFormulas = false;
    reallocOrClearNodes(n);
}

int BIAxisSidePlan::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    static const char* const owner = "BIAxisSidePlan";
    m_validFormulas = false;
    TNResolveCount count;
    for (int i = 0; i < m_countNodes; ++i) {
        BIAxisSidePlanNode& node = m_nodes[i];
        count.add(node.m_station.resolve(values, log, aiNodeFormulaPrefix(owner, i, "Station").text(), usedNames));
        count.add(node.m_offset.resolve(values, log, aiNodeFormulaPrefix(owner, i, "Offset").text(), usedNames));
        count.add(node.m_skew.resolve(values, log, aiNodeFormulaPrefix(owner, i, "Skew").text(), usedNames));
        if (i > 0 && i < m_countNodes - 1)
            count.add(node.m_p.resolve(values, log, aiNodeFormulaPrefix(owner, i, "P").text(), usedNames));
    }
    const int result = 2 * count.m_missing;
    m_validFormulas = result == 0;
    return result;
}

int BIAxisSidePlan::resolveGeometry() {
    const int n = m_countNodes;
    m_skewedPoints.setCount2D(n, false);
    m_mainPoints.setCount2D(n, false);
    int errors = 0;
    for (int i = 0; i < n; ++i) {
        const BIAxisSidePlanNode& node = m_nodes[i];
        const double s = node.m_station.m_value;
        const double d = node.m_offset.m_value;
        const double phi = node.m_skew.m_value * AI_PI / 180.0;
        m_mainPoints.m_points2D[i].set(s, 0.0);
        m_skewedPoints.m_points2D[i].set(s + d * std::sin(phi), d * std::cos(phi));
        errors += node.m_station.m_state != TNParam_Ok ? 1 : 0;
        errors += node.m_offset.m_state != TNParam_Ok ? 1 : 0;
        errors += node.m_skew.m_state != TNParam_Ok ? 1 : 0;
    }
    if (errors > 0)
        return errors;

    aiResizeOrResetItems(m_knees, m_countKnees, n > 2 ? n - 2 : 0);
    const AiPoint2D* sk = m_skewedPoints.m_points2D;
    for (int k = 0; k < m_countKnees; ++k) {
        AxisSidePlanKneeItem& knee = m_knees[k];
        const BIAxisSidePlanNode& node = m_nodes[k + 1];
        knee.m_state = AxisShearKneeState_Unresolved;
        if (node.m_p.m_state != TNParam_Ok) {
            ++errors;
            continue;
        }
        errors += knee.buildKnee(sk + k, node.m_p.m_value, node.m_form, node.m_param);
    }
    if (errors > 0)
        return errors;

    AiPoint2D prev = n > 0 ? sk[0] : AiPoint2D();
    for (int k = 0; k < m_countKnees; ++k) {
        if (m_knees[k].m_points[0].x - prev.x < kAscendLimit) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisSidePlan::resolveGeometry no ascending input of (skewed) kneepoints in knee %d", k);
            ++errors;
        }
        prev = m_knees[k].m_points[1];
    }
    // The offset query maps main-axis stations linearly onto the legs: stations that do not grow from node to
    // node (or, without a knee, skewed points that do not) give no such mapping.
    for (int i = 1; i < n; ++i) {
        if (m_nodes[i].m_station.m_value - m_nodes[i - 1].m_station.m_value < kAscendLimit) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisSidePlan::resolveGeometry no ascending input of stations in node %d to %d", i - 1, i);
            ++errors;
        }
    }
    if (n == 2 && sk[1].x - sk[0].x < kAscendLimit) {
        aiLogMessage(TNLogLevel_Error,
                     "BIAxisSidePlan::resolveGeometry no ascending input of (skewed) kneepoints in node %d to %d", 0,
                     1);
        ++errors;
    }

    for (int k = 0; k < m_countKnees; ++k) {
        AxisSidePlanKneeItem& knee = m_knees[k];
        const double f = sk[k].x, t = sk[k + 1].x, o = sk[k + 2].x;
        const double u = m_nodes[k].m_station.m_value;
        const double w = m_nodes[k + 1].m_station.m_value;
        const double v = m_nodes[k + 2].m_station.m_value;
        knee.m_startStation = u + (knee.m_points[0].x - f) * (w - u) / std::fmax(t - f, 1e-10);
        knee.m_endStation = w + (knee.m_points[1].x - t) * (v - w) / std::fmax(o - t, 1e-10);
    }
    return errors;
}

bool BIAxisSidePlan::pointsMatchNodes() const {
    return m_countNodes > 0 && m_skewedPoints.count() == m_countNodes && m_mainPoints.count() == m_countNodes &&
           m_skewedPoints.m_points2D && m_mainPoints.m_points2D;
}

AiPoint2D BIAxisSidePlan::getOffsetAtStation(double x, double* slopeOut) const {
    if (!pointsMatchNodes())
        return AiPoint2D();
    const int n = m_countNodes;
    const AiPoint2D* sk = m_skewedPoints.m_points2D;
    AiPoint2D prev = sk[0];
    double a = m_mainPoints.m_points2D[0].x;
    if (n == 1)
        return AiPoint2D(prev.x - a, prev.y);
    auto straight = [x, slopeOut](const AiPoint2D& p, double pa, const AiPoint2D& q, double qa) {
        const AiPoint2D point = p + (q - p) * ((x - pa) / std::fmax(qa - pa, 1e-10));
        if (slopeOut)
            *slopeOut = (q.y - p.y) / std::fmax(q.x - p.x, 1e-10);
        return AiPoint2D(point.x - x, point.y);
    };
    const AxisSidePlanKneeItem* lastCurve = nullptr;
    for (int k = 0; k < m_countKnees; ++k) {
        const AxisSidePlanKneeItem& knee = m_knees[k];
        if (x < knee.m_startStation)
            return straight(prev, a, knee.m_points[0], knee.m_startStation);
        if (x < knee.m_endStation) {
            const AiPoint2D p = knee.getPointAtStation(x, slopeOut);
            return AiPoint2D(p.x - x, p.y);
        }
        prev = knee.m_points[1];
        a = knee.m_endStation;
        lastCurve = &knee;
    }
    const double lastStation = m_mainPoints.m_points2D[n - 1].x;
    // A last node at (or before) the end of the last curve leaves no straight to interpolate on: go on along
    // the last leg, at its rate per station.
    if (lastCurve && lastCurve->m_state == AxisShearKneeState_Regular && lastStation - a < kAscendLimit) {
        const AiPoint2D leg = sk[n - 1] - sk[n - 2];
        const double ds = std::fmax(lastStation - m_mainPoints.m_points2D[n - 2].x, 1e-10);
        const AiPoint2D point = prev + leg * ((x - a) / ds);
        if (slopeOut)
            *slopeOut = leg.y / std::fmax(leg.x, 1e-10);
        return AiPoint2D(point.x - x, point.y);
    }
    return straight(prev, a, sk[n - 1], lastStation);
}

void BIAxisSidePlan::openFromXml(const AIXmlDomTag* element) {
    m_validFormulas = false;
    if (!element) {
        setCountNodes(0);
        return;
    }
    m_name = element->getAttribute("Name");
    setCountNodes(aiReadChildCount(element, "CountNodes", kNodeTag));
    readNodeTags(element, kNodeTag, [](const AIXmlDomTag& child, BIAxisSidePlanNode& node) {
        node.m_name = child.getAttribute("Name");
        node.m_station.m_text = child.getAttribute("Station");
        node.m_offset.m_text = child.getAttribute("Height");
        node.m_skew.m_text = child.getAttribute("Skew");
        node.m_p.m_text = child.getAttribute("R");
        child.getAttribute(node.m_form, "Form");
        child.getAttribute(node.m_param, "Param");
    });
}

void BIAxisSidePlan::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("CountNodes", m_countNodes);
    if (!m_name.isBlank())
        element->addAttribute("Name", m_name.text());
    writeNodeTags(element, kNodeTag, [](AIXmlDomTag& child, const BIAxisSidePlanNode& node) {
        if (!node.m_name.isBlank())
            child.addAttribute("Name", node.m_name.text());
        child.addAttribute("Station", node.m_station.m_text.text());
        child.addAttribute("Height", node.m_offset.m_text.text());
        child.addAttribute("Skew", node.m_skew.m_text.text());
        child.addAttribute("R", node.m_p.m_text.text());
        child.addAttribute("Form", node.m_form);
        child.addAttribute("Param", node.m_param);
    });
}

void BIAxisSidePlan::buildReport(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    static const char* const titles[] = {"No", "Station", "Offset", "Skew", "Form", "Param", "P"};
    static const int widths[] = {6, 16, 16, 16, 10, 16, 16};
    static const int aligns[] = {AiReportAlign_Centre, AiReportAlign_Right,  AiReportAlign_Right, AiReportAlign_Right,
                                 AiReportAlign_Centre, AiReportAlign_Centre, AiReportAlign_Right};
    AiReportTable& table = aiAppendReportTable(report, m_countNodes, 7, titles, widths, aligns);
    for (int r = 0; r < m_countNodes; ++r) {
        const BIAxisSidePlanNode& node = m_nodes[r];
        AiReportCell* row = table.m_rows[r];
        row[0].appendFormat("%d", r + 1);
        row[1].setText(node.m_station.valueText(format));
        row[2].setText(node.m_offset.valueText(format));
        row[3].setText(node.m_skew.valueText(format));
        if (r == 0 || r == m_countNodes - 1) {
            for (int c = 4; c < 7; ++c)
                row[c].setText(" - ");
            continue;
        }
        row[4].setText(tnVertCurveFormName(node.m_form));
        row[5].setText(tnSideCurveParamName(node.m_param));
        row[6].setText(node.m_p.valueText(format));
    }
}

int BIAxisSidePlan::buildSketch2D(AxisSketch2D* sketch, double tolerance) const {
    if (!sketch || !pointsMatchNodes())
        return -1;
    const int n = m_countNodes;
    const AiPoint2D* sk = m_skewedPoints.m_points2D;
    sketch->m_points.setCount2D(n, false);
    sketch->m_labels.clear();
    for (int i = 0; i < n; ++i) {
        sketch->setNodePoint(i, sk[i], m_nodes[i].m_name);
    }
    AiPoint2D prev = sk[0];
    for (int k = 0; k < m_countKnees; ++k) {
        const AxisSidePlanKneeItem& knee = m_knees[k];
        if (knee.m_state == AxisShearKneeState_Regular) {
            const int steps = aiLimitedCount(
                knee.m_staLength / std::sqrt(std::fmax(4.0 * tolerance * knee.m_radius, 1e-10)), 2, 1000, true);
            AiPointChain* curve = sketch->m_polylines.appendNew();
            curve->setCount2D(steps + 1, false);
            const double from = knee.m_startStation, span = knee.m_endStation - knee.m_startStation;
            for (int j = 0; j <= steps; ++j)
                curve->m_points2D[j] = knee.getPointAtStation(from + span * j / steps, nullptr);
            sketch->m_curveStarts.append(knee.m_points[0]);
            sketch->m_curveEnds.append(knee.m_points[1]);
            sketch->addStraight(prev, knee.m_points[0]);
            if (knee.m_form != TNVertCurveForm_Parab)
                sketch->m_arcCentres.append(knee.m_points[2]);
            prev = knee.m_points[1];
        } else if (knee.m_state == AxisShearKneeState_Reduced) {
            sketch->addStraight(prev, knee.m_points[0]);
            prev = knee.m_points[0];
        }
    }
    sketch->addStraight(prev, sk[n - 1]);
    sketch->addStationPoints(m_stationData, [this](double s) {
        const AiPoint2D shiftOffset = getOffsetAtStation(s, nullptr);
        return AiPoint2D(s + shiftOffset.x, shiftOffset.y);
    });
    return 0;
}

// ---- secondary axis and list ---------------------------------------------------------------------------------

TNCSSideAxis::TNCSSideAxis(BIAxisStationData* stationData)
    : m_sidePlan(stationData), m_elevOffset(stationData), m_active(0) {}

TNCSSideAxis& TNCSSideAxis::operator=(const TNCSSideAxis& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_sidePlan = other.m_sidePlan;
    m_elevOffset = other.m_elevOffset;
    m_active = other.m_active;
    m_start = other.m_start;
    m_end = other.m_end;
    m_plan = other.m_plan;
    m_elev = other.m_elev;
    return *this;
}

int BIAxisSideList::resolve(TNValueTree* axisValues, TNValueTree* stationValues, AIStringList* log,
                            TNNameSet* usedNames) {
    int errors = 0;
    for (int i = 0; i < m_count; ++i) {
        BIAxisSidePlan& plan = m_items[i]->m_sidePlan;
        errors += plan.resolveFormulas(axisValues, log, usedNames);
        errors += plan.resolveGeometry();
    }
    for (int i = 0; i < m_count; ++i) {
        BIAxisShearPlan& offset = m_items[i]->m_elevOffset;
        errors += offset.resolveFormulas(axisValues, log, usedNames);
        errors += offset.resolveGeometry(nullptr); // offsets get no basis subtraction
    }
    TNResolveCount count;
    for (int i = 0; i < m_count; ++i) {
        TNCSSideAxis& side = *m_items[i];
        AIString prefix("TNCSSideAxis '");
        prefix.append(side.m_name);
        prefix.append("' ");
        if (side.m_active) {
            side.m_start.resolve(axisValues, log, (prefix + "Start: ").text(), usedNames);
            side.m_end.resolve(axisValues, log, (prefix + "End: ").text(), usedNames);
        }
        count.add(side.m_plan.resolve(stationValues, log, (prefix + "Plan: ").text(), usedNames));
        count.add(side.m_elev.resolve(stationValues, log, (prefix + "Elev: ").text(), usedNames));
    }
    return errors + count.total();
}

void BIAxisSideList::openFromXml(const AIXmlDomTag* element) {
    if (!element) {
        clear();
        return;
    }
    openCountFromXml(element, "CountSideAxis", kSideAxisTag);
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(kSideAxisTag, nullptr); child && i < m_count;
         child = element->findChildTag(kSideAxisTag, child), ++i) {
        TNCSSideAxis& side = *m_items[i];
        side.m_plan.reset();
        side.m_elev.reset();
        side.m_name = child->getAttribute("Name");
        if (const AIXmlDomTag* limit = child->findChildTag("VisualDisplayLimit", nullptr)) {
            limit->getAttribute(side.m_active, "Active");
            side.m_start.m_text = limit->getAttribute("Start");
            side.m_end.m_text = limit->getAttribute("End");
        }
        if (const AIXmlDomTag* offsets = child->findChildTag("StaOffset", nullptr)) {
            side.m_plan.m_text = offsets->getAttribute("Plan");
            side.m_elev.m_text = offsets->getAttribute("Elev");
        }
        if (const AIXmlDomTag* plan = child->findChildTag("PlanOffset", nullptr)) {
            side.m_sidePlan.openFromXml(plan);
        } else {
            // Older files: the side plan's nodes sit in this element, and its name is the secondary axis's.
            side.m_sidePlan.openFromXml(child);
            side.m_name = side.m_sidePlan.m_name;
            side.m_sidePlan.m_name.clear();
        }
        if (const AIXmlDomTag* elev = child->findChildTag("ElevOffset", nullptr))
            side.m_elevOffset.openFromXml(elev);
    }
}

void BIAxisSideList::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    saveCountToXml(element, "CountSideAxis");
    for (int i = 0; i < m_count; ++i) {
        const TNCSSideAxis& side = *m_items[i];
        AIXmlDomTag* child = element->addChildTag(kSideAxisTag, nullptr);
        child->addAttribute("Name", side.m_name.text());
        AIXmlDomTag* limit = child->addChildTag("VisualDisplayLimit", nullptr);
        limit->addAttribute("Active", side.m_active);
        limit->addAttribute("Start", side.m_start.m_text.text());
        limit->addAttribute("End", side.m_end.m_text.text());
        AIXmlDomTag* offsets = child->addChildTag("StaOffset", nullptr);
        offsets->addAttribute("Plan", side.m_plan.m_text.text());
        offsets->addAttribute("Elev", side.m_elev.m_text.text());
        side.m_sidePlan.saveToXml(child->addChildTag("PlanOffset", nullptr));
        side.m_elevOffset.saveToXml(child->addChildTag("ElevOffset", nullptr));
    }
}

void BIAxisSideList::buildReport(AiReport* report, const TNNumberFormat* format) const {
    if (!report || m_count <= 0)
        return;
    report->appendIndentedText(2, "Secondary Input");
    for (int i = 0; i < m_count; ++i) {
        const TNCSSideAxis& side = *m_items[i];
        report->appendIndentedText(3, side.m_name);
        if (side.m_sidePlan.m_countNodes > 0) {
            report->appendText("Plan offset");
            side.m_sidePlan.buildReport(report, format);
        }
        if (side.m_elevOffset.m_countNodes > 0) {
            report->appendText("Elevation offset");
            side.m_elevOffset.buildReport(report, format, "Offset");
        }
    }
}

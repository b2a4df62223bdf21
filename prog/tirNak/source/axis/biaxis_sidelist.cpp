/*
 * Turns secondary axes, given by nodes of station, offset and skew, into lines beside the main
 * axis, and reads, saves, reports and draws them. Resolving a side plan takes its formulas first
 * and then its geometry: nodes become points in the skewed plane, curves are built there, and the
 * ends of each curve are mapped back to main-axis stations. Offset queries walk these curves and
 * the straights between them, so they depend on the last resolveGeometry. After nodes are assigned
 * or read, a resolution has to follow. Elevation offsets take the same two steps in their own
 * class, and the formulas added on top come last.
 */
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
// Smallest step, in station or in skewed x, that counts as ascending. The offset query also uses
// it to tell that the last node leaves no straight behind the last curve.
const double kAscendLimit = 1e-6;

} // namespace

// The offset is stored as "Height", as in the elevation whose node tag the side plan shares.
const BIAxisSidePlan::NodeFormula BIAxisSidePlan::kFormulas[] = {
    {&BIAxisSidePlanNode::m_station, "Station", "Station", false},
    {&BIAxisSidePlanNode::m_offset, "Offset", "Height", false},
    {&BIAxisSidePlanNode::m_skew, "Skew", "Skew", false},
    {&BIAxisSidePlanNode::m_p, "P", "R", true}};

const char* tnSideNodeFieldName(int field) {
    // Indexed by the enum, so the order of the names has to follow TNSideNodeField; the range test
    // keeps a field such as 4 from reading past the end.
    static const char* const names[] = {"Station", "Height", "Skew", "P"};
    return field >= TNSideNodeField_Station && field <= TNSideNodeField_P ? names[field] : "unknown";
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

// Leaves the work to buildCurve of the base class, with param cut off at StaLen: 0 and 1 pass
// unchanged, 3 becomes 2.
int AxisSidePlanKneeItem::buildKnee(const AiPoint2D pts[3], double p, int form, int param) {
    // A side plan has no K-value: every param from StaLen up is a station length.
    return buildCurve(pts, p, form, param > TNVertCurveParam_StaLen ? TNVertCurveParam_StaLen : param,
                      "AxisSidePlanKneeItem::buildKnee", "singularity");
}

// Spreads the curve's width in skewed x evenly over its stations. A knee that is not regular
// answers its first point and leaves slopeOut unwritten.
AiPoint2D AxisSidePlanKneeItem::getPointAtStation(double station, double* slopeOut) const {
    if (m_state != AxisShearKneeState_Regular)
        return m_points[0];
    // Example: ends at x = 10 and 30 with stations 100 and 140; station 110 gives d = 20 * 10 / 40
    // = 5. The floor of 1e-10 keeps a curve without station length from dividing by zero.
    const double d =
        (m_points[1].x - m_points[0].x) * (station - m_startStation) / std::fmax(m_endStation - m_startStation, 1e-10);
    return pointAtOffset(d, slopeOut);
}

// ---- side plan -----------------------------------------------------------------------------------------------

BIAxisSidePlan::BIAxisSidePlan(BIAxisStationData* stationData) : AxisKneeInput(stationData) {}

// The target's old points outlive the copy. With equal node counts pointsMatchNodes still accepts
// them, so call resolveGeometry before the next query.
BIAxisSidePlan& BIAxisSidePlan::operator=(const BIAxisSidePlan& other) {
    copyNodesFrom(other);
    return *this;
}

// Both point chains go together with the nodes, so queries answer zero until the plan is filled
// and resolved again.
void BIAxisSidePlan::clear() {
    clearNodesAndKnees();
    m_skewedPoints.clear();
    m_mainPoints.clear();
}

int BIAxisSidePlan::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    return resolveNodeFormulasByMissing("BIAxisSidePlan", kNodeTag, curveNodeFields(kFormulas), values, log, usedNames);
}

// Works in stages: points and values of every node, then the curves, then the order checks. Errors
// in the first two end it at once; the mapping of the curve ends runs even after failed order
// checks, so callers have to go by the returned count.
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
        // The skew turns the offset away from the perpendicular. Example: station 100, offset 10
        // and skew 30 degrees give x = 105 and y = 8.66; without skew they give x = 100 and y =
        // 10.
        m_skewedPoints.m_points2D[i].set(s + d * std::sin(phi), d * std::cos(phi));
        errors += countUnresolvedValues(node, curveNodeFields(kFormulas));
    }
    if (errors > 0)
        return errors;

    const AiPoint2D* sk = m_skewedPoints.m_points2D;
    errors = buildCurveKnees(sk);
    if (errors > 0)
        return errors;
    // An empty plan has no sk[0] to read, so a default point is passed for it.
    errors = countUnorderedKnees(n > 0 ? sk[0] : AiPoint2D(), kAscendLimit, "BIAxisSidePlan", "(skewed) kneepoints");
    // The offset query maps main-axis stations linearly onto the legs: stations that do not grow from node to
    // node (or, without a knee, skewed points that do not) give no such mapping.
    for (int i = 1; i < n; ++i) {
        if (m_nodes[i].m_station.m_value - m_nodes[i - 1].m_station.m_value < kAscendLimit) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisSidePlan::resolveGeometry no ascending input of stations in node %d to %d", i - 1, i);
            ++errors;
        }
    }
    // Ascending stations do not ensure ascending skewed points. Example: stations 0 and 10,
    // offsets 20 and 0, skews 45 and 0 degrees let x fall from 14.1 to 10. Two nodes make no knee
    // that could show this, so the points are compared here.
    if (n == 2 && sk[1].x - sk[0].x < kAscendLimit) {
        aiLogMessage(TNLogLevel_Error,
                     "BIAxisSidePlan::resolveGeometry no ascending input of (skewed) kneepoints in node %d to %d", 0,
                     1);
        ++errors;
    }

    // Knee k turns at node k + 1: its start lies on the leg from node k, its end on the leg to
    // node k + 2. Each end is mapped with its own leg's ratio of stations to skewed x.
    for (int k = 0; k < m_countKnees; ++k) {
        AxisSidePlanKneeItem& knee = m_knees[k];
        const double f = sk[k].x, t = sk[k + 1].x, o = sk[k + 2].x;
        const double u = m_nodes[k].m_station.m_value;
        const double w = m_nodes[k + 1].m_station.m_value;
        const double v = m_nodes[k + 2].m_station.m_value;
        // Example: u = 100, w = 200, f = 0, t = 50 and a curve starting at x = 40 give station 100
        // + 40 * 100 / 50 = 180.
        knee.m_startStation = u + (knee.m_points[0].x - f) * (w - u) / std::fmax(t - f, 1e-10);
        // Example: with w = 200, v = 400, t = 50, o = 100 and an end at x = 60 the station is 200
        // + 10 * 200 / 50 = 240.
        knee.m_endStation = w + (knee.m_points[1].x - t) * (v - w) / std::fmax(o - t, 1e-10);
    }
    return errors;
}

// Guards the array accesses of the query and the drawing. It fails for an empty plan, for one
// never resolved and for one whose node count has changed since.
bool BIAxisSidePlan::pointsMatchNodes() const {
    return m_countNodes > 0 && m_skewedPoints.count() == m_countNodes && m_mainPoints.count() == m_countNodes &&
           m_skewedPoints.m_points2D && m_mainPoints.m_points2D;
}

// Walks the pieces in order of station; prev and a are the point and the station where the current
// straight begins. Without matching points, and with a single node, slopeOut is not written, so
// callers preset it.
AiPoint2D BIAxisSidePlan::getOffsetAtStation(double x, double* slopeOut) const {
    if (!pointsMatchNodes())
        return AiPoint2D();
    const int n = m_countNodes;
    const AiPoint2D* sk = m_skewedPoints.m_points2D;
    AiPoint2D prev = sk[0];
    double a = m_mainPoints.m_points2D[0].x;
    // One node gives the same answer at every station: offset 10 at 30 degrees skew is (5, 8.66)
    // everywhere.
    if (n == 1)
        return AiPoint2D(prev.x - a, prev.y);
    // Interpolates between p at station pa and q at station qa. The factor is not limited to 0 to
    // 1, which is what extends the outer straights beyond the end nodes. The slope is per skewed
    // x, not per station.
    auto straight = [x, slopeOut](const AiPoint2D& p, double pa, const AiPoint2D& q, double qa) {
        const AiPoint2D point = p + (q - p) * ((x - pa) / std::fmax(qa - pa, 1e-10));
        if (slopeOut)
            *slopeOut = (q.y - p.y) / std::fmax(q.x - p.x, 1e-10);
        return AiPoint2D(point.x - x, point.y);
    };
    const AxisSidePlanKneeItem* lastCurve = nullptr;
    for (int k = 0; k < m_countKnees; ++k) {
        const AxisSidePlanKneeItem& knee = m_knees[k];
        // At the first knee this also takes stations before the first node, with a negative
        // factor.
        if (x < knee.m_startStation)
            return straight(prev, a, knee.m_points[0], knee.m_startStation);
        if (x < knee.m_endStation) {
            const AiPoint2D p = knee.getPointAtStation(x, slopeOut);
            return AiPoint2D(p.x - x, p.y);
        }
        // The next straight begins at the end of this curve, not at the node the curve rounds off.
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
        // Example: a leg of (20, 2) over ds = 10 moves the point by (10, 1) at 5 stations past a.
        const AiPoint2D point = prev + leg * ((x - a) / ds);
        if (slopeOut)
            *slopeOut = leg.y / std::fmax(leg.x, 1e-10);
        return AiPoint2D(point.x - x, point.y);
    }
    // A plan of two nodes has no knee and comes here for every station.
    return straight(prev, a, sk[n - 1], lastStation);
}

void BIAxisSidePlan::openFromXml(const AIXmlDomTag* element) {
    openNamedNodes(element, kNodeTag, curveNodeFields(kFormulas));
}

void BIAxisSidePlan::saveToXml(AIXmlDomTag* element) const {
    saveNamedNodes(element, kNodeTag, curveNodeFields(kFormulas));
}

void BIAxisSidePlan::buildReport(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    static const char* const titles[] = {"Station", "Offset", "Skew"};
    appendCurveNodeTable(report, format, titles, curveNodeFields(kFormulas), tnSideCurveParamName);
}

int BIAxisSidePlan::buildSketch2D(AxisSketch2D* sketch, double tolerance) const {
    if (!sketch || !pointsMatchNodes())
        return -1;
    sketchCurveKnees(
        sketch, m_skewedPoints.m_points2D, tolerance,
        [](const AxisSidePlanKneeItem& knee, int j, int steps) {
            // Steps are even in main-axis station: j = 0 gives the start of the curve and j =
            // steps its end.
            const double from = knee.m_startStation, span = knee.m_endStation - knee.m_startStation;
            return knee.getPointAtStation(from + span * j / steps, nullptr);
        },
        [this](double s) {
            // The query answers a shift against s, so s is added again to get the skewed x.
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

// A formula that misses a variable counts twice in resolveFormulas, so the sum tells whether
// something failed, not how many formulas did.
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
        // Limits that fail are no error: sideDisplayLimit then reports no limit and the sketches
        // use the full range.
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
    // Stops when either the child elements or the items run out, so children beyond m_count are
    // ignored.
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(kSideAxisTag, nullptr); child && i < m_count;
         child = element->findChildTag(kSideAxisTag, child), ++i) {
        TNCSSideAxis& side = *m_items[i];
        // StaOffset may be absent, and a formula left from an earlier reading would then still add
        // its offset.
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
            // The name moves rather than being copied, so the side plan does not keep a second
            // one.
            side.m_sidePlan.m_name.clear();
        }
        if (const AIXmlDomTag* elev = child->findChildTag("ElevOffset", nullptr))
            side.m_elevOffset.openFromXml(elev);
    }
}

// PlanOffset is written even for a plan without nodes, so reading the result back never takes the
// branch for older files.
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
        // A part without nodes is left out along with its heading.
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

/*
 * Builds the plan view of an axis: a polygon of nodes whose inner corners are rounded by knees,
 * each made of a transition, an arc and a second transition. resolveFormulas must run first;
 * resolveGeometry then builds the knees and gives each its start and end length along the axis.
 * Those lengths let evalAtLength turn a distance into a point, tangent and curvature. The element
 * report and the drawing data walk the same knees, carrying the end of the last element along to
 * fill in the straights between them.
 */
#include "axis/biaxis_planknees.h"

#include "ai_checkedint.h"
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "axis/axis_plandrawdata.h"
#include "axis/axis_planreport.h"
#include "axis/axis_reporttable.h"
#include "axis/axis_util.h"
#include "axis/biaxis_stationdata.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>

namespace {

const char* const kNodeTag = "BIAxisPlanNode";

// A knee may start up to 1 mm (plus rounding) before the previous one ended: a warning, not an error.
const double OverlapLimit = 0.001 + 1e-9;

// A vector at or below the limit is returned unchanged, so coinciding nodes give a direction near
// zero and no division by a vanishing length.
AiPoint2D normalizedIfLonger(AiPoint2D v, double limit) {
    if (v.length() > limit)
        v.normalize();
    return v;
}

// Types that join directly onto the neighbouring knee's curve. resolveGeometry therefore demands a
// neighbour on that side whose facing transition is zero.
bool isCompoundType(int type) {
    return type == AxisPlanTransType_CCA || type == AxisPlanTransType_CCLen;
}

} // namespace

// The formulas are logged under the names of the node table's columns.
const BIAxisPlanKnees::NodeFormula BIAxisPlanKnees::kFormulas[] = {{&BIAxisPlanNode::m_fx, "Easting", "Fx", false},
                                                                   {&BIAxisPlanNode::m_fy, "Northing", "Fy", false},
                                                                   {&BIAxisPlanNode::m_a1, "P1", "A1", true},
                                                                   {&BIAxisPlanNode::m_r, "R", "R", true},
                                                                   {&BIAxisPlanNode::m_a2, "P2", "A2", true}};
// The transition types are plain numbers, not formulas. Both tables go together into resolving,
// checking, reading and writing, so a node field entered here is covered by all four.
const BIAxisPlanKnees::NodeNumber BIAxisPlanKnees::kNumbers[] = {{&BIAxisPlanNode::m_t1, "T1"},
                                                                 {&BIAxisPlanNode::m_t2, "T2"}};

// Same names and order as the entries of kFormulas; the two have to be changed together.
const char* tnAxisPlanNodeColName(int column) {
    static const char* const names[5] = {"Easting", "Northing", "P1", "R", "P2"};
    return column >= 0 && column < 5 ? names[column] : "unknown";
}

const char* tnAxisPlanNodeTypeColName(int column) {
    return column == 0 ? "Type1" : column == 1 ? "Type2" : "unknown";
}

void BIAxisPlanNode::clear() {
    m_name.clear();
    m_fx.reset();
    m_fy.reset();
    m_a1.reset();
    m_r.reset();
    m_a2.reset();
    m_t1 = 0;
    m_t2 = 0;
}

BIAxisPlanKnees::BIAxisPlanKnees(BIAxisStationData* owner) : AxisKneeInput(owner), m_maxIterDef(200) {}

// Points and knees are both results of resolveGeometry and are dropped together, as isResolved
// checks one against the other.
void BIAxisPlanKnees::clearResolved() {
    m_points.clear();
    aiFreeItems(m_knees, m_countKnees);
}

// Takes over the input only. The geometry is dropped and needs a new resolveGeometry; copying onto
// itself returns early and so keeps it.
void BIAxisPlanKnees::copyInputFrom(const BIAxisPlanKnees& other) {
    if (this == &other)
        return;
    copyNodesFrom(other);
    m_validFormulas = other.m_validFormulas;
    clearResolved();
}

int BIAxisPlanKnees::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    const int total =
        resolveNodeFormulas("PlanNode", kNodeTag, nodeFields(kFormulas, kNumbers), values, log, usedNames).total();
    m_validFormulas = total == 0;

    // Back to the default on each run, so that an override doesn't outlive its variable.
    m_maxIterDef = 200;
    const AiValue* size = values ? values->getObjectByLabel("PP1_AxSinusApproxSize") : nullptr;
    double v = 0.0;
    if (size && size->getDouble(v)) {
        // Clamped to 0 to 100000: a value of 250000 gives 100000. resolveGeometry hands the number
        // to both transitions of each knee as their table size.
        m_maxIterDef = aiClampToInt(v, 0, 100000);
        aiLogMessage(TNLogLevel_Info, "Info: BIAxisPlanKEKnees::resolveFormulas reset maxIterDef %d", m_maxIterDef);
    }
    return total;
}

// Tests that the results fit the present nodes: five nodes need five points and three knees, two
// nodes need no knee. Only sizes are compared; errors are reported by resolveGeometry's return
// value.
bool BIAxisPlanKnees::isResolved() const {
    return m_countNodes > 0 && m_points.count() == m_countNodes && m_points.m_points2D &&
           m_countKnees == (m_countNodes > 2 ? m_countNodes - 2 : 0);
}

// Works in stages: local points, then knees, then lengths. Errors in one stage end the work before
// the next, since knees need every value and lengths need every knee. Within a stage it carries
// on, so that one run logs all the problems. The return value is the number of errors.
int BIAxisPlanKnees::resolveGeometry(const TNProjSetting& settings, const char* axisName) {
    // Cleared first, so that an early return doesn't leave the length of a former geometry.
    if (m_stationData)
        m_stationData->m_planLength = 0.0;
    if (m_countNodes < 2)
        return 1;
    if (!axisName)
        axisName = "";
    m_points.setCount2D(m_countNodes, false);
    int errors = 0;
    for (int i = 0; i < m_countNodes; ++i) {
        double x = m_nodes[i].m_fx.m_value, y = m_nodes[i].m_fy.m_value;
        // Points are kept relative to the project's basis, so everything derived from them, knees
        // included, is in these local coordinates.
        settings.subtractBasis2D(x, y);
        m_points.m_points2D[i].set(x, y);
        errors += countUnresolvedValues(m_nodes[i], nodeFields(kFormulas, kNumbers));
    }
    if (errors)
        return errors;

    resizeKnees();

    double prevRadius = 0.0;
    for (int k = 0; k < m_countKnees; ++k) {
        AxisPlanKneeItem& knee = m_knees[k];
        knee.m_trans1.m_tableSize = m_maxIterDef;
        knee.m_trans2.m_tableSize = m_maxIterDef;
        knee.m_state = AxisKneeSystem_Unresolved;
        // Knee k sits at node k + 1 and is spanned by nodes k, k + 1 and k + 2. The first and last
        // nodes carry no knee.
        const BIAxisPlanNode& node = m_nodes[k + 1];
        const bool last = k == m_countKnees - 1;
        // The node after the last knee is the end of the axis and has no curve, so 0 stands for
        // its radius.
        const double nextRadius = last ? 0.0 : m_nodes[k + 2].m_r.m_value;
        const char* nodeName = node.m_name.text();
        if (isCompoundType(node.m_t1) && k == 0) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisPlanKnees::resolveGeometry (axis '%s') cc at cl1 not allowed in beginning, knee %d "
                         "(NodeName '%s')",
                         axisName, k, nodeName);
            ++errors;
        }
        // m_nodes[k] is the node of the previous knee. Its second transition must be zero, because
        // nothing may lie between the two curves that are to be joined.
        if (isCompoundType(node.m_t1) && k > 0 && std::fabs(m_nodes[k].m_a2.m_value) > 1e-10) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisPlanKnees::resolveGeometry (axis '%s') cc needs pre-clothoide P2 0.0 in knee %d "
                         "(NodeName '%s')",
                         axisName, k, nodeName);
            ++errors;
        }
        if (isCompoundType(node.m_t2) && last) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisPlanKnees::resolveGeometry (axis '%s') cc at cl1 not allowed in ending,  knee %d "
                         "(NodeName '%s')",
                         axisName, k, nodeName);
            ++errors;
        }
        // The mirror case: m_nodes[k + 2] belongs to the next knee, whose first transition must be
        // zero.
        if (isCompoundType(node.m_t2) && !last && std::fabs(m_nodes[k + 2].m_a1.m_value) > 1e-10) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisPlanKnees::resolveGeometry (axis '%s') cc needs post-clothoide P1 0.0 in knee %d "
                         "(NodeName '%s')",
                         axisName, k, nodeName);
            ++errors;
        }
        if (node.m_a1.m_state != TNParam_Ok || node.m_r.m_state != TNParam_Ok || node.m_a2.m_state != TNParam_Ok) {
            ++errors;
        } else {
            errors += knee.buildKnee(ip(k), ip(k + 1), ip(k + 2), node.m_t1, node.m_t2, node.m_a1.m_value,
                                     node.m_r.m_value, node.m_a2.m_value, node.m_name, prevRadius, nextRadius);
        }
        prevRadius = node.m_r.m_value;
    }
    if (errors)
        return errors;

    // Second pass, summing lengths; r is where the previous curve ended. With the first node at 0,
    // a knee starting 80 further on and a curve of 38, the knee gets start 80 and end 118.
    AiPoint2D r = ip(0);
    double total = 0.0;
    for (int k = 0; k < m_countKnees; ++k) {
        AxisPlanKneeItem& knee = m_knees[k];
        // The leg gives the direction of travel. A gap pointing against it means that this knee
        // starts before the previous one has ended.
        const AiPoint2D leg = ip(k + 1) - ip(k);
        const AiPoint2D gap = knee.m_trans1.m_origin - r;
        const double e = gap.length();
        // Knees that touch within rounding are no overlap.
        if (gap.dot(leg) < 0.0 && e > 1e-9) {
            if (e > OverlapLimit) {
                aiLogMessage(TNLogLevel_Error,
                             "BIAxisPlanKnees::resolveGeometry (axis '%s') geom. invalid knee points in knee %d "
                             "(NodeName '%s')",
                             axisName, k, m_nodes[k + 1].m_name.text());
                ++errors;
            } else {
                aiLogMessage(TNLogLevel_Warning,
                             "BIAxisPlanKnees::resolveGeometry (axis '%s') geom. invalid knee points in knee %d "
                             "(NodeName '%s'), but tiny!",
                             axisName, k, m_nodes[k + 1].m_name.text());
            }
        }
        // Added even for a tolerated backward gap, so that lengths never decrease; the search in
        // evalAtLength depends on this.
        total += e;
        knee.m_startLength = total;
        total += knee.curveLength();
        knee.m_endLength = total;
        r = knee.m_trans2.m_origin;
    }
    // The closing straight runs from the last curve to the last node. With 118 so far and 60 left,
    // the plan length is 178.
    if (m_stationData)
        m_stationData->m_planLength = total + (ip(m_countNodes - 1) - r).length();
    return errors;
}

// Sorts l into one of four places: before the start, on a knee, on the straight before a knee, or
// after the last knee. Tangent and curvature are optional outputs, and while the geometry is not
// resolved they are left untouched.
AiPoint2D BIAxisPlanKnees::evalAtLength(double l, AiPoint2D* tangent, AiPoint2D* curvature) const {
    if (!isResolved())
        return AiPoint2D();
    if (m_countNodes == 1)
        return ip(0);
    // Continues the first leg backwards: l = -5 gives a point 5 before the first node.
    if (l <= 0.0) {
        const AiPoint2D d = normalizedIfLonger(ip(1) - ip(0), 1e-10);
        if (tangent)
            *tangent = d;
        if (curvature)
            curvature->set(0.0, 0.0);
        return ip(0) + d * l;
    }
    // The first knee that ends beyond l: the end lengths never fall.
    int lo = 0, hi = m_countKnees;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        // Strict, so a length equal to a knee's end belongs to what follows. With ends 118 and
        // 250, l = 118 finds the second knee and starts on the straight before it.
        if (l < m_knees[mid].m_endLength)
            hi = mid;
        else
            lo = mid + 1;
    }
    const AiPoint2D r = lo > 0 ? m_knees[lo - 1].m_trans2.m_origin : ip(0);
    const double b = lo > 0 ? m_knees[lo - 1].m_endLength : 0.0;
    // Beyond the last knee the final leg is followed, also past the last node. Its direction comes
    // from the nodes, since the remaining straight may have no length.
    if (lo == m_countKnees) {
        const AiPoint2D d = normalizedIfLonger(ip(m_countNodes - 1) - ip(m_countNodes - 2), 1e-10);
        if (tangent)
            *tangent = d;
        if (curvature)
            curvature->set(0.0, 0.0);
        return r + d * (l - b);
    }
    const AxisPlanKneeItem& knee = m_knees[lo];
    if (l >= knee.m_startLength)
        return knee.evalAt(l - knee.m_startLength, tangent, curvature);

    const AiPoint2D q1 = knee.m_trans1.m_origin;
    const AiPoint2D straight = q1 - r;
    if (tangent) {
        // A knee that starts a little before the previous one ended runs back along the leg: keep the leg's
        // direction there instead of turning the tangent round.
        const AiPoint2D leg = ip(lo + 1) - ip(lo);
        if (straight.length() > 1e-4 && straight.dot(leg) >= 0.0) {
            *tangent = straight;
        } else {
            *tangent = leg;
            // The leg set above serves as the starting value for the knee's own tangent at its
            // beginning.
            knee.evalAt(0.0, tangent, nullptr);
        }
        tangent->normalize();
    }
    if (curvature)
        curvature->set(0.0, 0.0);
    // Interpolates between the two curves. With b = 118 and a start length of 168, l = 143 gives
    // (143 - 118) / 50 = 0.5, the middle of the straight.
    return r + straight * ((l - b) / std::fmax(knee.m_startLength - b, 1e-10));
}

// The middle of the arc, not of the whole knee, which differs when the transitions are unequal.
// Start 80, first transition 10 and arc 40 give 80 + 10 + 20 = 110. An index out of range gives 0.
double BIAxisPlanKnees::getKneeMidLength(int k) const {
    if (k < 0 || k >= m_countKnees)
        return 0.0;
    const AxisPlanKneeItem& knee = m_knees[k];
    return knee.m_startLength + knee.m_trans1.m_length + knee.arcLength() / 2.0;
}

// ---- XML ------------------------------------------------------------------------------------------------

void BIAxisPlanKnees::readXml(const AIXmlDomTag* planView) {
    if (!planView)
        return;
    // Reads through the same tag and field tables that writeXml uses, so the two stay in step.
    readNodes(*planView, kNodeTag, nullptr, nodeFields(kFormulas, kNumbers));
}

void BIAxisPlanKnees::writeXml(AIXmlDomTag* planView) const {
    if (!planView)
        return;
    writeNodes(*planView, kNodeTag, nullptr, nodeFields(kFormulas, kNumbers));
}

// ---- reports --------------------------------------------------------------------------------------------

void BIAxisPlanKnees::buildAiPrintingAxisInputPlan(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    static const char* const headers[8] = {"No", "Easting", "Northing", "Type1", "P1", "R", "Type2", "P2"};
    static const int widths[8] = {6, 16, 16, 10, 16, 16, 10, 16};
    static const int aligns[8] = {2, 1, 1, 2, 1, 1, 2, 1};
    AiReportTable& table = aiAppendReportTable(report, m_countNodes, 8, headers, widths, aligns);
    for (int i = 0; i < m_countNodes; ++i) {
        const BIAxisPlanNode& node = m_nodes[i];
        table.cell(i, 0)->appendFormat("%d", i + 1);
        table.cell(i, 1)->setText(node.m_fx.valueText(format));
        table.cell(i, 2)->setText(node.m_fy.valueText(format));
        // The end nodes have no knee, so the columns from Type1 to P2 show a dash whatever the
        // nodes hold.
        if (i == 0 || i == m_countNodes - 1) {
            for (int c = 3; c < 8; ++c)
                table.cell(i, c)->setText(" - ");
            continue;
        }
        table.cell(i, 3)->setText(tnAxisPlanTransTypeName(node.m_t1));
        table.cell(i, 4)->setText(node.m_a1.valueText(format));
        table.cell(i, 5)->setText(node.m_r.valueText(format));
        table.cell(i, 6)->setText(tnAxisPlanTransTypeName(node.m_t2));
        table.cell(i, 7)->setText(node.m_a2.valueText(format));
    }
}

// Lists the elements in the order of travel. The point e is the end of the last element entered,
// and each curve is preceded by the straight from e to its start.
void BIAxisPlanKnees::buildAiPrintingAxisElementsPlan(AiReport* report, const TNProjSetting& settings) const {
    if (!report || !isResolved())
        return;
    AxisPlanReportRows rows(settings);
    // A formula without a value is shown through its own valueText; a resolved one is formatted
    // with the report's number format.
    auto valueText = [&settings](const TNFormula& f) {
        return f.m_state != TNParam_Ok ? f.valueText(&settings.m_reportFormat)
                                       : tnFormatNumber(f.m_value, settings.m_reportFormat);
    };
    AiPoint2D e = ip(0);
    for (int k = 0; k < m_countKnees; ++k) {
        if (k + 1 >= m_countNodes) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisPlanKnees::buildAiPrintingAxisElementsPlan !planNode, internal error!");
            // The rows gathered so far are still put out before leaving.
            rows.appendTable(report, "Parameter", false);
            return;
        }
        const AxisPlanKneeItem& knee = m_knees[k];
        if (!knee.hasCurve())
            continue;
        const BIAxisPlanNode& node = m_nodes[k + 1];
        const char* name = node.m_name.text();
        const AxisPlanKneeTransition& t1 = knee.m_trans1;
        const AxisPlanKneeTransition& t2 = knee.m_trans2;
        const double l1 = t1.m_length, l2 = t2.m_length, kneeLength = knee.curveLength();
        AiPoint2D ta, tb;
        if (l1 > 1e-10) {
            e = rows.addStraight(e, t1.m_origin, nullptr);
            const bool compound = t1.m_state == AxisPlanKneeTransition::State_Compound;
            // On a clothoid the radius is the squared parameter divided by the length from its
            // zero-curvature point. A compound one begins m_startOffset along it: parameter 100,
            // offset 20 and length 30 give radii 10000 / 20 = 500 and 10000 / 50 = 200. A plain
            // one starts straight, entered as 0.
            const double a2 = t1.m_param * t1.m_param;
            knee.evalAt(0.0, &ta, nullptr);
            e = knee.evalAt(l1, &tb, nullptr);
            rows.addCurve("clothoid", name, l1, valueText(node.m_a1).text(),
                          compound ? a2 / std::fmax(t1.m_startOffset, 1e-10) : 0.0,
                          compound ? a2 / std::fmax(l1 + t1.m_startOffset, 1e-10) : t1.endRadius(), ta, tb);
        }
        if (knee.m_state == AxisKneeSystem_Regular) {
            // Without a first transition, e still lies at the end of the previous element, and
            // this enters the straight up to the arc.
            e = rows.addStraight(e, knee.m_arcStart, nullptr);
            knee.evalAt(l1, &ta, nullptr);
            knee.evalAt(l1 + knee.arcLength(), &tb, nullptr);
            rows.addCurve("arc", name, knee.arcLength(), nullptr, knee.m_radius, knee.m_radius, ta, tb);
            // The arc's end is its start turned about the centre by the arc angle.
            e = aiRotate2DAround(knee.m_arcStart, knee.m_arcCentre, knee.m_arcAngle);
        }
        if (l2 > 1e-10) {
            // The second transition is measured backwards from the knee's end, so its junction
            // with the arc is at l2.
            rows.addStraight(e, t2.pointAt(l2, nullptr), nullptr);
            const bool compound = t2.m_state == AxisPlanKneeTransition::State_Compound;
            const double a2 = t2.m_param * t2.m_param;
            // In knee lengths it fills the last l2: with a knee of 60 and l2 = 15 the tangents are
            // taken at 45 and 60. The radii follow the same direction, from the arc outwards.
            knee.evalAt(kneeLength - l2, &ta, nullptr);
            knee.evalAt(kneeLength, &tb, nullptr);
            rows.addCurve("clothoid", name, l2, valueText(node.m_a2).text(),
                          compound ? a2 / std::fmax(t2.m_startOffset + l2, 1e-10) : t2.endRadius(),
                          compound ? a2 / std::fmax(t2.m_startOffset, 1e-10) : 0.0, ta, tb);
            e = t2.m_origin;
        }
    }
    rows.addStraight(e, ip(m_countNodes - 1), nullptr);
    rows.appendTable(report, "Parameter");
}

// ---- drawing data ---------------------------------------------------------------------------------------

int BIAxisPlanKnees::buildDrawData(AxisPlanDrawData* data, double tolerance) const {
    if (!data)
        return 0;
    // Set before the check below, so the polygon points are available for drawing even when the
    // knees are not. The index test covers a point count larger than the node count.
    data->setPlanPoints(m_points, [this](int i) { return i < m_countNodes ? m_nodes[i].m_name : AIString(); });
    if (!isResolved() || m_countNodes < 2)
        return 0;
    AiPoint2D e = ip(0);
    for (int k = 0; k < m_countKnees; ++k) {
        const AxisPlanKneeItem& knee = m_knees[k];
        if (knee.m_state == AxisKneeSystem_Regular) {
            data->m_polylines.appendNew()->setArc2D(tolerance, knee.m_radius, knee.m_arcAngle, knee.m_arcStart,
                                                    knee.m_arcCentre);
            data->addConstructionPoint(knee.m_arcStart);
            data->addConstructionPoint(knee.m_arcCentre);
            // The end of the arc, found as in the element report.
            data->addConstructionPoint(aiRotate2DAround(knee.m_arcStart, knee.m_arcCentre, knee.m_arcAngle));
            data->addConstructionPoint(knee.getArcTangentPoint());
        }
        if (knee.hasCurve()) {
            data->addKneeTransition(tolerance, knee.m_trans1, 1, knee.m_state);
            data->addKneeTransition(tolerance, knee.m_trans2, 2, knee.m_state);
            // The straight runs from the end of the previous element to where the first transition
            // begins; e then moves to the knee's end.
            data->addStraight(e, knee.m_trans1.m_origin);
            e = knee.m_trans2.m_origin;
        } else if (knee.m_state == AxisKneeSystem_Linear) {
            // A knee without a curve leaves the corner itself, so the line goes through the node.
            data->addStraight(e, ip(k + 1));
            e = ip(k + 1);
        }
    }
    data->addStraight(e, ip(m_countNodes - 1));
    // Marks are placed through evalAtLength, so they lie on the same curves that are drawn here.
    data->addStationMarks(m_stationData, [this](double l) { return evalAtLength(l); });
    return 0;
}

/*
 * Turns the height nodes of an axis into knee points and vertical curves, and answers what height
 * and grade hold at a station. Formulas are resolved first; resolveGeometry then fills
 * m_kneePoints and builds the knees, and the height query and the sketch read both. The query
 * walks the knees by rising station, which is why the geometry step counts falling or equal
 * stations as errors. One field table drives resolving, error counting, XML and the report.
 */
#include "axis/biaxis_shearplan.h"

#include "ai_report.h"
#include "ai_xmldom.h"
#include "axis/axis_reporttable.h"
#include "axis/axis_sketch2d.h"
#include "axis/axis_util.h"
#include "axis/biaxis_stationdata.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>

namespace {

const char* const kNodeTag = "BIAxisShearNode";
// The smallest station difference that still counts as ascending.
const double kAscendLimit = 1e-6;

} // namespace

// Links each node member to its texts. A field added here reaches formula resolving, the
// unresolved count, loading, saving and the report together.
const BIAxisShearPlan::NodeFormula BIAxisShearPlan::kFormulas[] = {
    {&BIAxisShearNode::m_station, "Station", "Station", false},
    {&BIAxisShearNode::m_height, "Height", "Height", false},
    {&BIAxisShearNode::m_p, "P", "R", true}};

const char* tnShearNodeFieldName(int field) {
    static const char* const names[] = {"Station", "Height", "P"};
    // The enumerators index names directly, so their order must match it; values outside the range
    // give "unknown".
    return field >= TNShearNodeField_Station && field <= TNShearNodeField_P ? names[field] : "unknown";
}

void BIAxisShearNode::clear() {
    m_name.clear();
    m_station.reset();
    m_height.reset();
    m_p.reset();
    m_form = TNVertCurveForm_Parab;
    m_param = TNVertCurveParam_Radius;
}

BIAxisShearPlan::BIAxisShearPlan(BIAxisStationData* stationData) : AxisKneeInput(stationData) {}

BIAxisShearPlan& BIAxisShearPlan::operator=(const BIAxisShearPlan& other) {
    copyNodesFrom(other);
    return *this;
}

void BIAxisShearPlan::clear() {
    clearNodesAndKnees();
    m_kneePoints.clear();
}

// ---- resolution --------------------------------------------------------------------------------------------

int BIAxisShearPlan::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    return resolveNodeFormulasByMissing("BIAxisShearPlan", kNodeTag, curveNodeFields(kFormulas), values, log,
                                        usedNames);
}

// Returns the number of errors, 0 meaning success. Each stage runs only if the one before had
// none, because knees built from unresolved values would be meaningless. The points are filled in
// either case.
int BIAxisShearPlan::resolveGeometry(const TNProjSetting* setting) {
    const int n = m_countNodes;
    m_kneePoints.setCount2D(n, false);
    int errors = 0;
    for (int i = 0; i < n; ++i) {
        const BIAxisShearNode& node = m_nodes[i];
        double height = node.m_height.m_value;
        if (setting)
            setting->subtractBasisZ(height);
        m_kneePoints.m_points2D[i].set(node.m_station.m_value, height);
        errors += countUnresolvedValues(node, curveNodeFields(kFormulas));
    }
    if (errors > 0)
        return errors;

    const AiPoint2D* pts = m_kneePoints.m_points2D;
    errors = buildCurveKnees(pts);
    if (errors > 0)
        return errors;
    errors = countUnorderedKnees(n > 0 ? pts[0] : AiPoint2D(), kAscendLimit, "BIAxisShearPlan", "kneepoints");
    // Without a knee nothing else compares the two nodes: falling or equal stations would give a straight
    // of absurd grade.
    if (n == 2 && pts[1].x - pts[0].x < kAscendLimit) {
        aiLogMessage(TNLogLevel_Error,
                     "BIAxisShearPlan::resolveGeometry no ascending input of kneepoints in node %d to %d", 0, 1);
        ++errors;
    }
    return errors;
}

double BIAxisShearPlan::getHeightAtStation(double x, double* grade) const {
    const int n = m_countNodes;
    // Returns 0 when points and nodes do not match. Neither this exit nor the one for a single
    // node writes grade, so a caller should initialise it.
    if (n != m_kneePoints.count() || n == 0 || !m_kneePoints.m_points2D)
        return 0.0;
    const AiPoint2D* pts = m_kneePoints.m_points2D;
    if (n == 1)
        return pts[0].y;
    // Interpolates between two points: from (0, 100) to (100, 104), x = 25 gives 101 and a grade
    // of 0.04. The lower bound on ds keeps the division finite.
    auto straight = [x, grade](const AiPoint2D& a, const AiPoint2D& b) {
        const double dh = b.y - a.y;
        const double ds = std::fmax(b.x - a.x, 1e-6);
        if (grade)
            *grade = dh / ds;
        return a.y + dh * (x - a.x) / ds;
    };
    AiPoint2D prev = pts[0];
    const TNVertCurve* lastCurve = nullptr;
    // At each knee x lies before the curve, on it or beyond it. In the last case the curve's end
    // becomes the start of the next straight.
    for (int k = 0; k < m_countKnees; ++k) {
        const AxisShearKneeItem& knee = m_knees[k];
        if (x < knee.m_points[0].x)
            return straight(prev, knee.m_points[0]);
        if (x < knee.m_points[1].x)
            return knee.getPointAtOffset(x - knee.m_points[0].x, grade).y;
        prev = knee.m_points[1];
        lastCurve = &knee;
    }
    // A last node at (or before) the end of the last curve leaves no straight to interpolate on: the grade
    // the curve ends with goes on.
    if (lastCurve && lastCurve->m_state == AxisShearKneeState_Regular && pts[n - 1].x - prev.x < kAscendLimit) {
        const double g = lastCurve->endGrade();
        if (grade)
            *grade = g;
        return prev.y + g * (x - prev.x);
    }
    return straight(prev, pts[n - 1]);
}

// ---- XML, report, drawing ----------------------------------------------------------------------------------

void BIAxisShearPlan::openFromXml(const AIXmlDomTag* element) {
    openNamedNodes(element, kNodeTag, curveNodeFields(kFormulas));
}

void BIAxisShearPlan::saveToXml(AIXmlDomTag* element) const {
    saveNamedNodes(element, kNodeTag, curveNodeFields(kFormulas));
}

void BIAxisShearPlan::buildReport(AiReport* report, const TNNumberFormat* format, const char* heightColumn) const {
    if (!report)
        return;
    // Only the first two titles are fixed; tnVertCurveParamName is handed over for the parameter
    // column.
    const char* const titles[] = {"Station", heightColumn ? heightColumn : "Height"};
    appendCurveNodeTable(report, format, titles, curveNodeFields(kFormulas), tnVertCurveParamName);
}

int BIAxisShearPlan::buildSketch2D(AxisSketch2D* sketch, double tolerance) const {
    if (!sketch || m_countNodes != m_kneePoints.count() || m_countNodes == 0)
        return -1;
    sketchCurveKnees(
        sketch, m_kneePoints.m_points2D, tolerance,
        [](const AxisShearKneeItem& knee, int j, int steps) {
            // m_staLength is multiplied by j before the division, so the two integers are never
            // divided by each other.
            return knee.getPointAtOffset(knee.m_staLength * j / steps, nullptr);
        },
        [this](double s) { return AiPoint2D(s, getHeightAtStation(s, nullptr)); });
    return 0;
}

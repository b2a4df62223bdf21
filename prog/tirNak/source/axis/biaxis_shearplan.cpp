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
const double kAscendLimit = 1e-6;

} // namespace

const char* tnShearNodeFieldName(int field) {
    switch (field) {
        case TNShearNodeField_Station:
            return "Station";
        case TNShearNodeField_Height:
            return "Height";
        case TNShearNodeField_P:
            return "P";
        default:
            return "unknown";
    }
}

void BIAxisShearNode::clear() {
    m_name.clear();
    m_station.reset();
    m_height.reset();
    m_p.reset();
    m_form = TNVertCurveForm_Parab;
    m_param = TNVertCurveParam_Radius;
}

BIAxisShearPlan::BIAxisShearPlan(BIAxisStationData* stationData)
    : m_validFormulas(false), m_countKnees(0), m_knees(nullptr), m_stationData(stationData) {}

BIAxisShearPlan& BIAxisShearPlan::operator=(const BIAxisShearPlan& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    setCountNodes(other.m_countNodes);
    copyNodes(other);
    return *this;
}

void BIAxisShearPlan::clear() {
    freeNodes();
    aiFreeItems(m_knees, m_countKnees);
    m_kneePoints.clear();
    m_validFormulas = false;
}

void BIAxisShearPlan::setCountNodes(int n) {
    m_validFormulas = false;
    reallocOrClearNodes(n);
}

// ---- resolution --------------------------------------------------------------------------------------------

int BIAxisShearPlan::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    static const char* const owner = "BIAxisShearPlan";
    m_validFormulas = false;
    TNResolveCount count;
    for (int i = 0; i < m_countNodes; ++i) {
        BIAxisShearNode& node = m_nodes[i];
        count.add(node.m_station.resolve(values, log, aiNodeFormulaPrefix(owner, i, "Station").text(), usedNames));
        count.add(node.m_height.resolve(values, log, aiNodeFormulaPrefix(owner, i, "Height").text(), usedNames));
        if (i > 0 && i < m_countNodes - 1)
            count.add(node.m_p.resolve(values, log, aiNodeFormulaPrefix(owner, i, "P").text(), usedNames));
    }
    const int result = 2 * count.m_missing;
    m_validFormulas = result == 0;
    return result;
}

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
        errors += node.m_station.m_state != TNParam_Ok ? 1 : 0;
        errors += node.m_height.m_state != TNParam_Ok ? 1 : 0;
    }
    if (errors > 0)
        return errors;

    aiResizeOrResetItems(m_knees, m_countKnees, n > 2 ? n - 2 : 0);
    const AiPoint2D* pts = m_kneePoints.m_points2D;
    for (int k = 0; k < m_countKnees; ++k) {
        AxisShearKneeItem& knee = m_knees[k];
        const BIAxisShearNode& node = m_nodes[k + 1];
        knee.m_state = AxisShearKneeState_Unresolved;
        if (node.m_p.m_state != TNParam_Ok) {
            ++errors;
            continue;
        }
        errors += knee.buildKnee(pts + k, node.m_p.m_value, node.m_form, node.m_param);
    }
    if (errors > 0)
        return errors;

    AiPoint2D prev = n > 0 ? pts[0] : AiPoint2D();
    for (int k = 0; k < m_countKnees; ++k) {
        if (m_knees[k].m_points[0].x - prev.x < kAscendLimit) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisShearPlan::resolveGeometry no ascending input of kneepoints in knee %d", k);
            ++errors;
        }
        prev = m_knees[k].m_points[1];
    }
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
    if (n != m_kneePoints.count() || n == 0 || !m_kneePoints.m_points2D)
        return 0.0;
    const AiPoint2D* pts = m_kneePoints.m_points2D;
    if (n == 1)
        return pts[0].y;
    auto straight = [x, grade](const AiPoint2D& a, const AiPoint2D& b) {
        const double dh = b.y - a.y;
        const double ds = std::fmax(b.x - a.x, 1e-6);
        if (grade)
            *grade = dh / ds;
        return a.y + dh * (x - a.x) / ds;
    };
    AiPoint2D prev = pts[0];
    const TNVertCurve* lastCurve = nullptr;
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
    m_validFormulas = false;
    if (!element) {
        setCountNodes(0);
        return;
    }
    m_name = element->getAttribute("Name");
    setCountNodes(aiReadChildCount(element, "CountNodes", kNodeTag));
    readNodeTags(element, kNodeTag, [](const AIXmlDomTag& child, BIAxisShearNode& node) {
        node.m_name = child.getAttribute("Name");
        node.m_station.m_text = child.getAttribute("Station");
        node.m_height.m_text = child.getAttribute("Height");
        node.m_p.m_text = child.getAttribute("R");
        child.getAttribute(node.m_form, "Form");
        child.getAttribute(node.m_param, "Param");
    });
}

void BIAxisShearPlan::saveToXml(AIXmlDomTag* element) const {
    if (!element)
        return;
    element->addAttribute("CountNodes", m_countNodes);
    if (!m_name.isBlank())
        element->addAttribute("Name", m_name.text());
    writeNodeTags(element, kNodeTag, [](AIXmlDomTag& child, const BIAxisShearNode& node) {
        if (!node.m_name.isBlank())
            child.addAttribute("Name", node.m_name.text());
        child.addAttribute("Station", node.m_station.m_text.text());
        child.addAttribute("Height", node.m_height.m_text.text());
        child.addAttribute("R", node.m_p.m_text.text());
        child.addAttribute("Form", node.m_form);
        child.addAttribute("Param", node.m_param);
    });
}

void BIAxisShearPlan::buildReport(AiReport* report, const TNNumberFormat* format, const char* heightColumn) const {
    if (!report)
        return;
    const char* const titles[] = {"No", "Station", heightColumn ? heightColumn : "Height", "Form", "Param", "P"};
    static const int widths[] = {6, 16, 16, 10, 16, 16};
    static const int aligns[] = {AiReportAlign_Centre, AiReportAlign_Right,  AiReportAlign_Right,
                                 AiReportAlign_Centre, AiReportAlign_Centre, AiReportAlign_Right};
    AiReportTable& table = aiAppendReportTable(report, m_countNodes, 6, titles, widths, aligns);
    for (int r = 0; r < m_countNodes; ++r) {
        const BIAxisShearNode& node = m_nodes[r];
        AiReportCell* row = table.m_rows[r];
        row[0].appendFormat("%d", r + 1);
        row[1].setText(node.m_station.valueText(format));
        row[2].setText(node.m_height.valueText(format));
        if (r == 0 || r == m_countNodes - 1) {
            for (int c = 3; c < 6; ++c)
                row[c].setText(" - ");
            continue;
        }
        row[3].setText(tnVertCurveFormName(node.m_form));
        row[4].setText(tnVertCurveParamName(node.m_param));
        row[5].setText(node.m_p.valueText(format));
    }
}

int BIAxisShearPlan::buildSketch2D(AxisSketch2D* sketch, double tolerance) const {
    if (!sketch || m_countNodes != m_kneePoints.count() || m_countNodes == 0)
        return -1;
    const int n = m_countNodes;
    const AiPoint2D* pts = m_kneePoints.m_points2D;
    sketch->m_points.setCount2D(n, false);
    sketch->m_labels.clear();
    for (int i = 0; i < n; ++i) {
        sketch->setNodePoint(i, pts[i], m_nodes[i].m_name);
    }
    AiPoint2D prev = pts[0];
    for (int k = 0; k < m_countKnees; ++k) {
        const AxisShearKneeItem& knee = m_knees[k];
        if (knee.m_state == AxisShearKneeState_Regular) {
            const double L = knee.m_staLength;
            const int steps =
                aiLimitedCount(L / std::sqrt(std::fmax(4.0 * tolerance * knee.m_radius, 1e-10)), 2, 1000, true);
            AiPointChain* curve = sketch->m_polylines.appendNew();
            curve->setCount2D(steps + 1, false);
            for (int j = 0; j <= steps; ++j)
                curve->m_points2D[j] = knee.getPointAtOffset(L * j / steps, nullptr);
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
    sketch->addStraight(prev, pts[n - 1]);
    sketch->addStationPoints(m_stationData, [this](double s) { return AiPoint2D(s, getHeightAtStation(s, nullptr)); });
    return 0;
}

/*
 * Turns a list of nodes with coordinates and optional stations into a smooth 3D curve whose
 * parameter is the summed chord length, and answers positions, directions and local systems along
 * it. resolveFormulas evaluates the node inputs; resolveGeometry then fills m_chain with points
 * and lengths and gives the nodes their resolved stations. Queries by station go through
 * stationToLength when stations were entered, and otherwise use the station directly as a length.
 * The sketches sample the same curve, so they too need a finished resolveGeometry.
 */
#include "axis/biaxis_polygon.h"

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

const char* const kNodeTag = "BIAxisPolyNode";
const double kCos30 = 0.8660254037844387; // refDirZ closer than 30 degrees to the axis gives no system
const double kMinRefDirLength = 0.1;      // length of refDirZ as entered, below which it has no direction
const double kMinNodeDistance = 1e-10;    // m of chord length: nodes closer coincide
const double kMinStationSpan = 1e-10;     // m: floor of the station span between two nodes
const double kMinTolerance = 1e-10;       // m: a drawing tolerance up to this draws every curve with 5 points

// The number of points drawn for a segment whose curve deviates by c from its chord, at tolerance x;
// 0 for the plain chord.
int curvePointCount(double x, double c) {
    if (std::fabs(x) <= kMinTolerance)
        return 5;
    // The chord is already closer than the tolerance. Past this test a positive x implies a
    // positive c, so the division below is defined.
    if (x > c)
        return 0;
    // The deviation of a chord shrinks with the square of the number of pieces, hence the root.
    // With a tolerance of 0.01 and a deviation of 0.04 the ratio is 0.25, its root 0.5, and 8
    // points are asked for.
    return aiLimitedCount(4.0 / std::sqrt(x / c), 2, 1000, false);
}

} // namespace

// The same table drives resolving, counting unresolved values, reading and writing, so a node
// value that is not listed here takes part in none of them.
const BIAxisPolygon::NodeFormula BIAxisPolygon::kFormulas[] = {
    {&BIAxisPolyNode::m_east, "East", "East", false},
    {&BIAxisPolyNode::m_north, "North", "North", false},
    {&BIAxisPolyNode::m_height, "Height", "Height", false},
    {&BIAxisPolyNode::m_station, "Station", "Station", false}};

const char* tnPolyNodeFieldName(int field) {
    switch (field) {
        case TNPolyNodeField_East:
            return "East";
        case TNPolyNodeField_North:
            return "North";
        case TNPolyNodeField_Height:
            return "Height";
        case TNPolyNodeField_Station:
            return "Station";
        default:
            return "unknown";
    }
}

void BIAxisPolyNode::clear() {
    m_name.clear();
    m_east.reset();
    m_north.reset();
    m_height.reset();
    m_station.reset();
    m_resolvedStation = 0.0;
}

BIAxisPolygon::BIAxisPolygon(BIAxisStationData* stationData)
    : AxisNodeInput(stationData), m_stationByPlanView(0), m_ascending(1), m_stationOverwritten(0),
      m_refDirZ(0.0, 0.0, 1.0) {}

BIAxisPolygon& BIAxisPolygon::operator=(const BIAxisPolygon& other) {
    m_stationByPlanView = other.m_stationByPlanView;
    copyNodesFrom(other);
    return *this;
}

// ---- resolution --------------------------------------------------------------------------------------------

int BIAxisPolygon::resolveFormulas(TNValueTree* values, AIStringList* log, TNNameSet* usedNames) {
    return resolveNodeFormulasByMissing("BIAxisPolygon", kNodeTag, nodeFields(kFormulas), values, log, usedNames);
}

// Stops at the first failing step and returns its error count, 0 on success. The order matters:
// the checks need the chain, directions can be taken only between nodes that do not coincide, and
// the stations are derived from the checked lengths.
int BIAxisPolygon::resolveGeometry(const TNProjSetting* setting) {
    // resolveStations sets these two only when stations are entered, so the state of an earlier
    // run has to be removed here.
    m_ascending = 1;
    m_stationOverwritten = 0;
    if (m_countNodes < 2) {
        aiLogMessage(TNLogLevel_Error, "BIAxisPolygon::resolveGeometry m_countNodes(%d) < 2", m_countNodes);
        return 1;
    }
    // Written as a negated comparison so that a length that is not a number is rejected too.
    if (!(m_refDirZ.length() >= kMinRefDirLength)) {
        aiLogMessage(TNLogLevel_Error, "BIAxisPolygon::resolveGeometry invalid defined refDirZ");
        return 1;
    }
    // Normalised in place: the dot product with a unit direction is then the cosine of the angle
    // between them.
    aiNormalize3D(m_refDirZ);
    int errors = buildChain(setting);
    if (errors > 0)
        return errors;
    errors = countCoincidingNodes();
    if (errors > 0)
        return errors;
    errors = countNodesAlignedWithRefDir();
    if (errors > 0)
        return errors;
    return resolveStations();
}

// Fills the chain with the node points after basis subtraction and the running chord lengths, and
// returns the number of unresolved values over all nodes.
int BIAxisPolygon::buildChain(const TNProjSetting* setting) {
    const int n = m_countNodes;
    m_chain.setCount3D(n, true);
    AiPoint3D* pts = m_chain.m_points3D;
    double* len = m_chain.m_values;
    int errors = 0;
    for (int i = 0; i < n; ++i) {
        const BIAxisPolyNode& node = m_nodes[i];
        // When stations follow the plan, the heights stay out until the lengths are summed. From
        // (0, 0, 0) to (3, 4, 12) the length is then 5, while with heights it is 13.
        pts[i].set(node.m_east.m_value, node.m_north.m_value, m_stationByPlanView ? 0.0 : node.m_height.m_value);
        if (setting)
            setting->subtractBasis3D(pts[i]);
        errors += countUnresolvedValues(node, nodeFields(kFormulas));
    }
    len[0] = 0.0;
    for (int i = 1; i < n; ++i)
        len[i] = len[i - 1] + pts[i - 1].distanceTo(pts[i]);
    // Puts the real heights back, replacing the z left by subtractBasis3D. x and y have already
    // had their basis subtracted, so z is treated alone.
    if (m_stationByPlanView) {
        for (int i = 0; i < n; ++i) {
            double z = m_nodes[i].m_height.m_value;
            if (setting)
                setting->subtractBasisZ(z);
            pts[i].z = z;
        }
    }
    return errors;
}

// Nodes on top of each other (in plan, when stations follow the plan) leave the curve without a parameter
// between them: every position there would silently come out as the origin.
int BIAxisPolygon::countCoincidingNodes() const {
    const double* len = m_chain.m_values;
    int errors = 0;
    for (int i = 1; i < m_countNodes; ++i) {
        // The negated form also counts a length that is not a number. In plan mode two nodes
        // straight above one another land here, since their plan distance is 0.
        if (!(len[i] - len[i - 1] >= kMinNodeDistance)) {
            aiLogMessage(TNLogLevel_Error, "BIAxisPolygon::resolveGeometry nodes %d and %d coincide", i - 1, i);
            ++errors;
        }
    }
    return errors;
}

// Takes the curve direction at the nodes and counts those within 30 degrees of refDirZ, in either
// sense. With refDirZ vertical, an axis rising at 70 degrees gives about 0.94 and is counted,
// while one at 45 degrees gives about 0.71 and passes.
int BIAxisPolygon::countNodesAlignedWithRefDir() const {
    int aligned = 0;
    for (int i = 0; i < m_countNodes; ++i) {
        AiPoint3D dir;
        // Asked by length, because the stations are not resolved yet at this point.
        getPositionAtStation(m_chain.m_values[i], &dir, true);
        if (std::fabs(m_refDirZ.dot(dir)) > kCos30)
            ++aligned;
    }
    if (aligned > 0)
        aiLogMessage(TNLogLevel_Error,
                     "BIAxisPolygon::resolveGeometry defined refDirZ, is too much aligned to axis x-direction at %d "
                     "nodePositions",
                     aligned);
    return aligned;
}

// The chord lengths, unless stations are given: then the given ones, interpolated between them and
// continued beyond the first and the last along the chord.
int BIAxisPolygon::resolveStations() {
    const int n = m_countNodes;
    // These values stay when no station is entered, which is why a station can then be used as a
    // length without conversion.
    for (int i = 0; i < n; ++i)
        m_nodes[i].m_resolvedStation = m_chain.m_values[i];
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        // The text decides, not the value, so an entered station of 0 counts as given.
        if (m_nodes[i].m_station.m_text.isBlank())
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return 0;
    // The two outer given stations fix the sense for the whole axis. With a single given station
    // both are the same node and the axis counts as rising.
    const bool falling = m_nodes[first].m_station.m_value > m_nodes[last].m_station.m_value;
    const int broken = countUnorderedStations(first, last, falling);
    if (broken > 0) {
        aiLogMessage(TNLogLevel_Error, "BIAxisPolygon::resolveGeometry station input is not monotone!");
        return broken;
    }
    return overwriteStations(first, last, falling);
}

// Compares neighbouring given stations and skips blank ones. For 100, blank, 50, 200 the sense is
// rising, 50 after 100 is counted, and 200 after 50 is in order again, so the result is 1.
int BIAxisPolygon::countUnorderedStations(int first, int last, bool falling) const {
    int broken = 0;
    for (int i = first + 1, prev = first; i <= last; ++i) {
        if (m_nodes[i].m_station.m_text.isBlank())
            continue;
        const double d = m_nodes[prev].m_station.m_value;
        const double e = m_nodes[i].m_station.m_value;
        // Equal stations fail both ways: two places of the axis would share one station.
        if (falling ? e >= d : e <= d)
            ++broken;
        prev = i;
    }
    return broken;
}

// Works in three parts: before the first given station, between given ones, and after the last.
// With lengths 0, 10, 30, 40 and stations 100 at node 0 and 160 at node 2, node 1 gets 10 / 30 *
// 60 + 100 = 120 and node 3 gets 40 + 160 - 30 = 170. With 160 and 100 instead, they get 140 and
// 90.
int BIAxisPolygon::overwriteStations(int first, int last, bool falling) {
    const int n = m_countNodes;
    const double* len = m_chain.m_values;
    const double b = m_nodes[first].m_station.m_value;
    const double c = m_nodes[last].m_station.m_value;
    const double sign = falling ? -1.0 : 1.0; // stations run against the chord length when falling
    for (int j = 0; j <= first; ++j)
        m_nodes[j].m_resolvedStation = sign * len[j] + b - sign * len[first];
    // p is a given node on each pass, and the inner search needs no bound because the node at last
    // is given as well.
    for (int p = first; p < last;) {
        int q = p + 1;
        while (m_nodes[q].m_station.m_text.isBlank())
            ++q;
        const double f = m_nodes[p].m_station.m_value;
        const double h = m_nodes[q].m_station.m_value;
        const double t = sign * len[p];
        const double diff = sign * len[q] - t;
        // Keeps the division below away from zero.
        if (std::fabs(diff) < kMinNodeDistance) {
            aiLogMessage(TNLogLevel_Error,
                         "BIAxisPolygon::resolveGeometry overwrite station base is singular in node %d to %d", p, q);
            return 1;
        }
        // Stops before q, which the next pass or the closing loop sets.
        for (int j = p; j < q; ++j)
            m_nodes[j].m_resolvedStation = (sign * len[j] - t) / diff * (h - f) + f;
        p = q;
    }
    for (int j = last; j < n; ++j)
        m_nodes[j].m_resolvedStation = sign * len[j] + c - sign * len[last];
    // Set only once all stations are written; from here on queries convert stations, and
    // directions turn round when the stations fall.
    m_ascending = falling ? 0 : 1;
    m_stationOverwritten = 1;
    return 0;
}

// ---- queries -----------------------------------------------------------------------------------------------

bool BIAxisPolygon::chainMatchesNodes() const {
    // Compares the node count, not the values, so after a change of node values resolveGeometry
    // has to run again before the queries reflect it.
    return m_countNodes >= 2 && m_chain.count() == m_countNodes && m_chain.m_points3D && m_chain.m_values;
}

// The inverse of the resolved stations: linear between nodes, and one unit of length per unit of
// station beyond the ends, where the result may be negative or exceed the total length. Without a
// matching chain the station comes back unchanged.
double BIAxisPolygon::stationToLength(double station) const {
    const int n = m_countNodes;
    if (!chainMatchesNodes())
        return station;
    const double* L = m_chain.m_values;
    const BIAxisPolyNode* nd = m_nodes;
    if (m_ascending) {
        if (station <= nd[0].m_resolvedStation)
            return L[0] + (station - nd[0].m_resolvedStation);
        if (station >= nd[n - 1].m_resolvedStation)
            return L[n - 1] + (station - nd[n - 1].m_resolvedStation);
        // The first node whose station lies above the wanted one closes the segment. With stations
        // 100, 120, 160 at lengths 0, 10, 30, station 140 gives 10 + 20 * 20 / 40 = 20.
        for (int i = 1; i < n; ++i) {
            const double s0 = nd[i - 1].m_resolvedStation, s1 = nd[i].m_resolvedStation;
            if (station < s1)
                return L[i - 1] + (L[i] - L[i - 1]) * (station - s0) / std::fmax(s1 - s0, kMinStationSpan);
        }
    } else {
        // Mirrors the rising case: a station above that of the first node lies before the start.
        // With 160 at length 0, station 165 gives -5.
        if (station >= nd[0].m_resolvedStation)
            return L[0] - (station - nd[0].m_resolvedStation);
        if (station <= nd[n - 1].m_resolvedStation)
            return L[n - 1] - (station - nd[n - 1].m_resolvedStation);
        for (int i = 1; i < n; ++i) {
            const double s0 = nd[i - 1].m_resolvedStation, s1 = nd[i].m_resolvedStation;
            if (station > s1)
                return L[i - 1] + (L[i] - L[i - 1]) * (s0 - station) / std::fmax(s0 - s1, kMinStationSpan);
        }
    }
    // Stations between the ends return inside the loops, at the latest at the last node. A station
    // that is not a number fails all the comparisons and ends here.
    return L[n - 1];
}

// Returns the point on the curve, continued in a straight line beyond both ends. With byLength the
// argument is a chord length whatever the stations are. When the chain does not match or cannot be
// evaluated, the result is a default point and dirOut is not written.
AiPoint3D BIAxisPolygon::getPositionAtStation(double station, AiPoint3D* dirOut, bool byLength) const {
    AiPoint3D pos;
    if (!chainMatchesNodes())
        return pos;
    const int n = m_countNodes;
    const double total = m_chain.m_values[n - 1];
    double s = station;
    if (!byLength && m_stationOverwritten)
        s = stationToLength(station);
    // u is the part of the length that lies on the curve, over the signed rest outside it: with a
    // total of 100, a length of 103 gives 100 and 3, and -2 gives 0 and -2.
    double u = std::fmax(s, 0.0);
    double over;
    if (u > total) {
        over = u - total;
        u = total;
    } else {
        over = std::fmin(s, 0.0);
    }
    if (!m_chain.getSmoothPoint3D(u, pos))
        return AiPoint3D();
    // The direction costs two more evaluations, so it is skipped when neither the caller nor the
    // extension needs it.
    if (!dirOut && over == 0.0)
        return pos;
    // The step scales with the axis: a total of 100 with 4 nodes gives 0.025. The direction is the
    // normalised difference of the points one step ahead and one behind.
    const double delta = total * 0.001 / (n < 3 ? 2 : n);
    AiPoint3D ahead, behind;
    m_chain.getSmoothPoint3D(u + delta, ahead);
    m_chain.getSmoothPoint3D(u - delta, behind);
    AiPoint3D dir = ahead - behind;
    aiNormalize3D(dir);
    // Must come before the direction is negated, because over is measured along growing length,
    // not growing station.
    if (over != 0.0)
        pos += dir * over;
    if (dirOut) {
        *dirOut = dir;
        // Turns the direction towards growing stations when these fall along the chain.
        if (!m_ascending)
            dirOut->negate();
    }
    return pos;
}

// Relies on resolveGeometry having normalised refDirZ and having ruled out nodes where it runs
// nearly along the axis. With falling stations the x-direction points against the chain.
AiSys3D BIAxisPolygon::getSystemAtStation(double station) const {
    AiSys3D sys;
    AiPoint3D dir;
    sys.m_origin = getPositionAtStation(station, &dir, false);
    sys.setByDirXAndRef(dir, m_refDirZ);
    return sys;
}

// Only widens the range, so the caller must start it with meaningful values. The end nodes suffice
// because the resolved stations are monotone, and either end may be the smaller one: stations from
// 160 to 90 turn 0 to 100 into 0 to 160.
bool BIAxisPolygon::extendStationRange(double& min, double& max) const {
    if (m_countNodes <= 0)
        return false;
    const double a = m_nodes[0].m_resolvedStation;
    const double z = m_nodes[m_countNodes - 1].m_resolvedStation;
    min = std::fmin(min, std::fmin(a, z));
    max = std::fmax(max, std::fmax(a, z));
    return true;
}

// ---- XML, reports, drawing ---------------------------------------------------------------------------------

const AIXmlDomTag* BIAxisPolygon::findInAxisElement(const AIXmlDomTag* axisElement) {
    if (!axisElement)
        return nullptr;
    const AIXmlDomTag* element = axisElement->findChildTag("BIAxisPolygon", nullptr);
    // Both element names are accepted; the first wins when both are present.
    return element ? element : axisElement->findChildTag("BIAxisPolygone", nullptr);
}

void BIAxisPolygon::openFromXml(const AIXmlDomTag* element) {
    openNamedNodes(element, kNodeTag, nodeFields(kFormulas));
}

void BIAxisPolygon::saveToXml(AIXmlDomTag* element) const {
    saveNamedNodes(element, kNodeTag, nodeFields(kFormulas));
}

namespace {

// Shared by the input and the point table, so the column order here must match the cells that both
// of them fill.
AiReportTable& appendNodeTable(AiReport* report, int rows) {
    static const char* const titles[] = {"No", "Easting", "Northing", "Height", "Station", "Name"};
    static const int widths[] = {6, 16, 16, 16, 16, 10};
    static const int aligns[] = {AiReportAlign_Centre, AiReportAlign_Right, AiReportAlign_Right,
                                 AiReportAlign_Right,  AiReportAlign_Right, AiReportAlign_Right};
    return aiAppendReportTable(report, rows, 6, titles, widths, aligns);
}

} // namespace

// Prints the texts as entered, so a station left blank stays blank here.
void BIAxisPolygon::buildReportInput(AiReport* report, const TNNumberFormat* /*format*/) const {
    if (!report)
        return;
    AiReportTable& table = appendNodeTable(report, m_countNodes);
    for (int r = 0; r < m_countNodes; ++r) {
        const BIAxisPolyNode& node = m_nodes[r];
        AiReportCell* row = table.m_rows[r];
        row[0].appendFormat("%d", r + 1);
        row[1].setText(node.m_east.m_text);
        row[2].setText(node.m_north.m_text);
        row[3].setText(node.m_height.m_text);
        row[4].setText(node.m_station.m_text);
        row[5].setText(node.m_name);
    }
}

// Prints values instead of texts, and the resolved station in place of the entered one, so nodes
// without station input show theirs too. The resolved stations are current only after
// resolveGeometry.
void BIAxisPolygon::buildReportPoints(AiReport* report, const TNNumberFormat* format) const {
    if (!report)
        return;
    AiReportTable& table = appendNodeTable(report, m_countNodes);
    for (int r = 0; r < m_countNodes; ++r) {
        const BIAxisPolyNode& node = m_nodes[r];
        AiReportCell* row = table.m_rows[r];
        row[0].appendFormat("%d", r + 1);
        row[1].setText(node.m_east.valueText(format));
        row[2].setText(node.m_north.valueText(format));
        row[3].setText(node.m_height.valueText(format));
        if (format)
            row[4].setText(tnFormatNumber(node.m_resolvedStation, *format));
        else
            row[4].appendFormat("%lg", node.m_resolvedStation);
        row[5].setText(node.m_name);
    }
}

// Places the marks in the coordinates of the sketch at hand: x and y for the plan, station and
// height for the elevation.
void BIAxisPolygon::appendStationPoints(AxisSketch2D* sketch, bool plan) const {
    sketch->addStationPoints(m_stationData, [this, plan](double s) {
        const AiPoint3D p = getPositionAtStation(s, nullptr, false);
        return plan ? AiPoint2D(p.x, p.y) : AiPoint2D(s, p.z);
    });
}

int BIAxisPolygon::buildSketchPlan2D(AxisSketch2D* sketch, double tolerance) const {
    if (!sketch || !chainMatchesNodes())
        return -1;
    const int n = m_countNodes;
    const AiPoint3D* pts = m_chain.m_points3D;
    const double* len = m_chain.m_values;
    sketch->m_points.setCount2D(n, false);
    sketch->m_labels.clear();
    for (int i = 0; i < n; ++i) {
        const AiPoint2D p(pts[i].x, pts[i].y);
        sketch->setNodePoint(i, p, m_nodes[i].m_name);
    }
    // Evaluates the chain by length directly, so entered stations have no influence on the shape
    // in plan.
    auto planAt = [this](double length) {
        AiPoint3D p;
        m_chain.getSmoothPoint3D(length, p);
        return AiPoint2D(p.x, p.y);
    };
    for (int i = 1; i < n; ++i) {
        const AiPoint2D from(pts[i - 1].x, pts[i - 1].y), to(pts[i].x, pts[i].y);
        const double b = len[i - 1], a = len[i];
        double c = 0.0;
        // Samples the curve at the quarter points of the segment. Each sample is compared with the
        // chord point at the same fraction, so uneven progress along the chord counts as deviation
        // as well as sideways distance.
        for (int j = 1; j <= 3; ++j) {
            AiPoint2D onChord;
            onChord.setInterpolated(from, to, j / 4.0);
            c = std::fmax(c, planAt(b + (a - b) * j / 4.0).distanceTo(onChord));
        }
        const int count = curvePointCount(tolerance, c);
        if (count == 0) {
            sketch->addStraight(from, to);
            continue;
        }
        AiPointChain* curve = sketch->m_polylines.appendNew();
        curve->setCount2D(count, false);
        // The ends are the node points themselves, so neighbouring pieces meet exactly. A count of
        // 5 leaves three inner points, at 1/4, 1/2 and 3/4 of the length.
        curve->m_points2D[0] = from;
        for (int k = 1; k < count - 1; ++k)
            curve->m_points2D[k] = planAt(b + (a - b) * k / (count - 1));
        curve->m_points2D[count - 1] = to;
    }
    appendStationPoints(sketch, true);
    return 0;
}

// Draws height over resolved station, with the same choice between chord and curve as in plan.
int BIAxisPolygon::buildSketchElevation2D(AxisSketch2D* sketch, double tolerance) const {
    if (!sketch || !chainMatchesNodes())
        return -1;
    const int n = m_countNodes;
    const AiPoint3D* pts = m_chain.m_points3D;
    sketch->m_points.setCount2D(n, false);
    sketch->m_labels.clear();
    for (int i = 0; i < n; ++i) {
        const AiPoint2D p(m_nodes[i].m_resolvedStation, pts[i].z);
        sketch->setNodePoint(i, p, m_nodes[i].m_name);
    }
    for (int i = 1; i < n; ++i) {
        const AiPoint2D from = sketch->m_points.m_points2D[i - 1];
        const AiPoint2D to = sketch->m_points.m_points2D[i];
        // f is greater than e when stations fall; the interpolation works in both senses.
        const double f = from.x, e = to.x;
        double c = 0.0;
        for (int j = 1; j <= 3; ++j) {
            const double chordHeight = from.y + (to.y - from.y) * j / 4.0;
            // Curve and chord are compared at the same station, so the height difference alone is
            // the deviation.
            c = std::fmax(c, std::fabs(getPositionAtStation(f + (e - f) * j / 4.0, nullptr, false).z - chordHeight));
        }
        const int count = curvePointCount(tolerance, c);
        if (count == 0) {
            sketch->addStraight(from, to);
            continue;
        }
        AiPointChain* curve = sketch->m_polylines.appendNew();
        curve->setCount2D(count, false);
        curve->m_points2D[0] = from;
        for (int k = 1; k < count - 1; ++k) {
            const double s = f + (e - f) * k / (count - 1);
            curve->m_points2D[k] = AiPoint2D(s, getPositionAtStation(s, nullptr, false).z);
        }
        curve->m_points2D[count - 1] = to;
    }
    appendStationPoints(sketch, false);
    return 0;
}

/*
 * Builds small BIAxisPolygon objects from literal node coordinates and checks the stations, curve,
 * error messages, XML text, report tables and sketches they give. Node values go in as formula
 * text, are resolved to numbers and geometry, and only then can positions be asked for by station,
 * so the tests fill, then resolve, then query. Settings such as the reference direction or the
 * plan-view switch are put on the object before it is resolved. Expected values are worked out by
 * hand from chord lengths, and rejected input is recognised by the returned count together with
 * the captured log.
 */
#include "ai_report.h"
#include "axis/axis_sketch2d.h"
#include "axis/biaxis_polygon.h"
#include "axis/biaxis_stationdata.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Coordinates are plain numbers, but the station stays text so that a case can leave it empty or
// give a formula that does not parse.
struct PolyText {
    double east, north, height;
    const char* station; // "" gives no station
};

// The count is set first because it makes the nodes that the loop indexes. Coordinates are
// appended to the text, not assigned, so the polygon must come in with empty coordinate texts, as
// a new one does. With 17 significant digits a double survives the trip through text unchanged,
// which lets the tests compare at 1e-9.
void fillPolygon(BIAxisPolygon& poly, const std::vector<PolyText>& nodes) {
    poly.setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        BIAxisPolyNode& node = poly.m_nodes[i];
        node.m_east.m_text.appendFormat("%.17g", nodes[i].east);
        node.m_north.m_text.appendFormat("%.17g", nodes[i].north);
        node.m_height.m_text.appendFormat("%.17g", nodes[i].height);
        node.m_station.m_text = nodes[i].station;
    }
}

// Adds the results of the two stages, so 0 means that neither reported an error, and an expected 1
// or 2 counts both together. No name lookup or log list is passed.
int resolvePolygon(BIAxisPolygon& poly, const TNProjSetting* setting = nullptr) {
    TNValueTree values;
    return poly.resolveFormulas(&values, nullptr, nullptr) + poly.resolveGeometry(setting);
}

// The tolerance is absolute and applies to each coordinate separately, not to the distance between
// the points.
void expectPoint(const AiPoint3D& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The legs are 100, sqrt(100² + 50²) = 111.803 and 100 long, 311.803 in total. The unequal middle
// leg makes a station spread evenly over the nodes differ from one spread by length.
const std::vector<PolyText> kPlanar = {{0, 0, 0, ""}, {100, 0, 0, ""}, {200, 50, 0, ""}, {300, 50, 0, ""}};

} // namespace

// A 3-4-5 triangle: the length is 50 and the direction (0.6, 0.8). Stations -10 and 70 lie outside
// 0 to 50 and must continue the same line. With z up, y is z cross x, which gives (-0.8, 0.6, 0).
TEST(BIAxisPolygon, TwoPointsMakeAStraightAxis) {
    BIAxisPolygon poly;
    fillPolygon(poly, {{0, 0, 0, ""}, {30, 40, 0, ""}});
    ASSERT_EQ(resolvePolygon(poly), 0);
    const double at[] = {-10, 0, 20, 50, 70};
    for (double s : at) {
        AiPoint3D dir;
        expectPoint(poly.getPositionAtStation(s, &dir, false), 0.6 * s, 0.8 * s, 0);
        expectPoint(dir, 0.6, 0.8, 0);
        AiSys3D sys = poly.getSystemAtStation(s);
        expectPoint(sys.getDirX(), 0.6, 0.8, 0);
        expectPoint(sys.getDirY(), -0.8, 0.6, 0);
        expectPoint(sys.getDirZ(), 0, 0, 1);
    }
    EXPECT_DOUBLE_EQ(poly.m_nodes[1].m_resolvedStation, 50);
}

TEST(BIAxisPolygon, CurvePassesThroughTheNodes) {
    BIAxisPolygon poly;
    fillPolygon(poly, {{0, 0, 0, ""}, {100, 0, 5, ""}, {200, 50, 10, ""}, {300, 50, 12, ""}, {350, 100, 12, ""}});
    ASSERT_EQ(resolvePolygon(poly), 0);
    for (int i = 0; i < poly.m_countNodes; ++i) {
        const AiPoint3D p = poly.getPositionAtStation(poly.m_nodes[i].m_resolvedStation, nullptr, false);
        expectPoint(p, poly.m_chain.m_points3D[i].x, poly.m_chain.m_points3D[i].y, poly.m_chain.m_points3D[i].z);
    }
    // Directions change smoothly across an inner node.
    const double s = poly.m_nodes[2].m_resolvedStation;
    // The two chords meeting at this node have a direction product of about 0.89, so a plain
    // polyline would fail the check against 1.0; only a curve with a common tangent passes.
    AiPoint3D before, after;
    poly.getPositionAtStation(s - 1e-4, &before, false);
    poly.getPositionAtStation(s + 1e-4, &after, false);
    EXPECT_NEAR(before.dot(after), 1.0, 1e-6);
}

// The reference direction must have a usable length and must not run too close to the axis. The
// steep leg rises at 63.4 degrees, 26.6 from vertical, and is refused; the one at 59 degrees, 31
// from vertical, is accepted, so the two cases bracket the limit. A refusal for alignment counts
// each node, hence the result 2.
TEST(BIAxisPolygon, ReferenceDirection) {
    struct Case {
        const char* name;
        std::vector<PolyText> nodes;
        AiPoint3D ref;
        int result;
        const char* message;
    } cases[] = {
        {"short", kPlanar, AiPoint3D(0, 0, 0.05), 1, "BIAxisPolygon::resolveGeometry invalid defined refDirZ"},
        {"along first leg",
         {{0, 0, 0, ""}, {100, 0, 0, ""}},
         AiPoint3D(1, 0, 0),
         2,
         "defined refDirZ, is too much aligned to axis x-direction at 2 nodePositions"},
        {"steep", {{0, 0, 0, ""}, {10, 0, 20, ""}}, AiPoint3D(0, 0, 1), 2, "too much aligned"},
        {"59 degrees", {{0, 0, 0, ""}, {10, 0, 10 * std::tan(59 * AI_PI / 180), ""}}, AiPoint3D(0, 0, 1), 0, nullptr},
        {"unnormalised", kPlanar, AiPoint3D(0, 0, 7), 0, nullptr},
        {"one node", {{0, 0, 0, ""}}, AiPoint3D(0, 0, 1), 1, "BIAxisPolygon::resolveGeometry m_countNodes(1) < 2"},
    };
    // Each case gets its own log, so a message from an earlier case cannot satisfy a later one.
    for (const Case& c : cases) {
        TNLogCapture log;
        BIAxisPolygon poly;
        fillPolygon(poly, c.nodes);
        poly.m_refDirZ = c.ref;
        EXPECT_EQ(resolvePolygon(poly), c.result) << c.name;
        // A null message marks an accepted direction. Both accepted ones point along z, so after
        // scaling to unit length z is exactly 1, also for the input of 7.
        if (c.message)
            EXPECT_TRUE(log.contains(c.message)) << c.name;
        else
            EXPECT_EQ(poly.m_refDirZ.z, 1.0) << c.name;
    }
}

// Without stations the count starts at 0 and follows the chord length. One given station shifts
// that count: 100 at the third node puts the first at 100 - 211.803 = -111.803. Between two given
// stations the values are spread by length, so 1000 to 2000 gives 1320.7 at the second node.
// Outside the given pair one metre is one station again, with the sign of the pair.
TEST(BIAxisPolygon, StationBase) {
    const double l1 = 100, l2 = 100 + std::sqrt(100.0 * 100 + 50 * 50), l3 = l2 + 100;
    struct Case {
        const char* name;
        const char* stations[4];
        double expected[4];
        int ascending, overwritten;
    } cases[] = {
        {"none", {"", "", "", ""}, {0, l1, l2, l3}, 1, 0},
        {"third only", {"", "", "100", ""}, {100 - l2, 100 - l2 + l1, 100, 100 + l3 - l2}, 1, 1},
        {"two", {"1000", "", "", "2000"}, {1000, 1000 + 1000 * l1 / l3, 1000 + 1000 * l2 / l3, 2000}, 1, 1},
        {"falling", {"500", "", "", "300"}, {500, 500 - 200 * l1 / l3, 500 - 200 * l2 / l3, 300}, 0, 1},
        {"inner", {"", "10", "20", ""}, {10 - l1, 10, 20, 20 + l3 - l2}, 1, 1},
        {"falling inner", {"", "500", "300", ""}, {500 + l1, 500, 300, 300 - (l3 - l2)}, 0, 1},
    };
    for (const Case& c : cases) {
        BIAxisPolygon poly;
        std::vector<PolyText> nodes = kPlanar;
        for (int i = 0; i < 4; ++i)
            nodes[i].station = c.stations[i];
        fillPolygon(poly, nodes);
        ASSERT_EQ(resolvePolygon(poly), 0) << c.name;
        EXPECT_EQ(poly.m_ascending, c.ascending) << c.name;
        EXPECT_EQ(poly.m_stationOverwritten, c.overwritten) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(poly.m_nodes[i].m_resolvedStation, c.expected[i], 1e-9) << c.name << " " << i;
            // A node's own station finds the node.
            const AiPoint3D p = poly.getPositionAtStation(c.expected[i], nullptr, false);
            // The tolerance is wider than for the stations because stations can be stretched: in
            // the case "inner" 10 stations cover 111.8 m, so a station error of 1e-9 already moves
            // the point by about 1.1e-8.
            expectPoint(p, nodes[i].east, nodes[i].north, nodes[i].height, 1e-7);
        }
        // The direction points towards growing stations, outside the polygon too.
        for (double d : {-10.0, 10.0}) {
            AiPoint3D dir;
            // The smallest station belongs to the first node when stations rise and to the last
            // when they fall. Subtracting 10 leaves the polygon, adding 10 stays inside it.
            const double s = (c.ascending ? c.expected[0] : c.expected[3]) + d;
            const AiPoint3D p = poly.getPositionAtStation(s, &dir, false);
            const AiPoint3D q = poly.getPositionAtStation(s + 1e-3, nullptr, false);
            // Only the sign is tested: a small step to a larger station must move along the
            // reported direction, also where stations fall against the node order.
            EXPECT_GT((q - p).dot(dir), 0.0) << c.name;
        }
    }
}

// Equal neighbouring stations count as not monotone in both directions, and two nodes at one place
// are refused even without stations. Node numbers in the message start at 0.
TEST(BIAxisPolygon, StationErrors) {
    struct Case {
        const char* name;
        std::vector<PolyText> nodes;
        int result;
        const char* message;
    } cases[] = {
        {"not monotone", {{0, 0, 0, "0"}, {100, 0, 0, "50"}, {200, 0, 0, "40"}}, 1, "station input is not monotone!"},
        {"equal growing",
         {{0, 0, 0, "0"}, {100, 0, 0, "50"}, {200, 0, 0, "50"}, {300, 0, 0, "60"}},
         1,
         "station input is not monotone!"},
        {"equal falling",
         {{0, 0, 0, "500"}, {100, 0, 0, "400"}, {200, 0, 0, "400"}, {300, 0, 0, "300"}},
         1,
         "station input is not monotone!"},
        {"coincident nodes",
         {{0, 0, 0, ""}, {100, 0, 0, ""}, {100, 0, 0, ""}, {200, 0, 0, ""}},
         1,
         "BIAxisPolygon::resolveGeometry nodes 1 and 2 coincide"},
        {"bad formula", {{0, 0, 0, "1 +"}, {100, 0, 0, ""}}, 1, nullptr},
    };
    for (const Case& c : cases) {
        TNLogCapture log;
        BIAxisPolygon poly;
        fillPolygon(poly, c.nodes);
        EXPECT_EQ(resolvePolygon(poly), c.result) << c.name;
        // The case with the broken formula has no message here; its error count alone is checked.
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.name;
        }
        // The flag stays 0 after a failure, even where the nodes carry typed stations.
        EXPECT_EQ(poly.m_stationOverwritten, 0) << c.name;
    }
}

// A place computed beyond 1e9 m is a formula error naming the node's element and attribute, as the plain number is
// refused when the file is read; the axis is not built from it.
TEST(BIAxisPolygon, APlaceComputedBeyondTheLimitIsAFormulaError) {
    BIAxisPolygon poly;
    fillPolygon(poly, {{0, 0, 0, "0"}, {100, 0, 0, "2e9 + 0"}});
    AIStringList log;
    TNValueTree values;
    // The two stages are called separately here so that the node's state and the log can be looked
    // at before the geometry is tried.
    poly.resolveFormulas(&values, &log, nullptr);
    EXPECT_EQ(poly.m_nodes[1].m_station.m_state, TNParam_ErrFormula);
    // The next check dereferences the first entry, so the test has to stop here if the log is
    // empty.
    ASSERT_NE(log.first(), nullptr);
    EXPECT_NE(std::string(log.first()->text.text())
                  .find("'2e9 + 0' in the attribute 'Station' of the element 'BIAxisPolyNode' comes to 2000000000, "
                        "beyond 1e9 m"),
              std::string::npos)
        << log.first()->text.text();
    EXPECT_NE(poly.resolveGeometry(nullptr), 0);
}

// The basis is taken off the input, so (1100, 2000, 60) becomes (100, 0, 50). In space the first
// leg is sqrt(100² + 50²) = 111.803 and the last station 211.803; in plan view the height
// difference does not count and it is 200.
TEST(BIAxisPolygon, StationByPlanViewAndBasis) {
    TNProjSetting setting;
    setting.m_basisOnInput = 1;
    setting.m_basis[0] = 1000;
    setting.m_basis[1] = 2000;
    setting.m_basis[2] = 10;
    const std::vector<PolyText> nodes = {{1000, 2000, 10, ""}, {1100, 2000, 60, ""}, {1200, 2000, 60, ""}};

    BIAxisPolygon spatial;
    fillPolygon(spatial, nodes);
    ASSERT_EQ(resolvePolygon(spatial, &setting), 0);
    EXPECT_NEAR(spatial.m_nodes[2].m_resolvedStation, std::sqrt(100.0 * 100 + 50 * 50) + 100, 1e-9);
    expectPoint(spatial.m_chain.m_points3D[1], 100, 0, 50);

    BIAxisPolygon plan;
    fillPolygon(plan, nodes);
    plan.m_stationByPlanView = 1;
    ASSERT_EQ(resolvePolygon(plan, &setting), 0);
    EXPECT_NEAR(plan.m_nodes[2].m_resolvedStation, 200, 1e-9);
    expectPoint(plan.m_chain.m_points3D[1], 100, 0, 50); // heights given back, less the basis height
    expectPoint(plan.getPositionAtStation(100, nullptr, false), 100, 0, 50);
}

// The range is only ever widened: 1e60 and -1e60 shrink to nothing against 0 and 120, while -5 and
// 100 become -5 and 120. An empty polygon returns false and leaves the bounds alone. A query
// before resolving gives the origin, where the resolved axis would give x = 10.
TEST(BIAxisPolygon, StationRangeAndUnresolvedQueries) {
    BIAxisPolygon poly;
    double lo = 1e60, hi = -1e60;
    EXPECT_FALSE(poly.extendStationRange(lo, hi));
    EXPECT_EQ(lo, 1e60);
    fillPolygon(poly, {{0, 0, 0, ""}, {120, 0, 0, ""}});
    expectPoint(poly.getPositionAtStation(10, nullptr, false), 0, 0, 0); // not resolved yet
    ASSERT_EQ(resolvePolygon(poly), 0);
    EXPECT_TRUE(poly.extendStationRange(lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 120);
    lo = -5;
    hi = 100;
    poly.extendStationRange(lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 120);
    EXPECT_STREQ(tnPolyNodeFieldName(3), "Station");
    EXPECT_STREQ(tnPolyNodeFieldName(4), "unknown");
}

TEST(BIAxisPolygon, CopyAndXml) {
    BIAxisPolygon poly;
    fillPolygon(poly, {{0, 0, 0, ""}, {100, 0, 5, "1000"}});
    poly.m_name = "Deck";
    poly.m_nodes[1].m_name = "End";
    // This text is never evaluated here; it is there because the less-than sign has to be escaped
    // in an attribute and restored on reading.
    poly.m_nodes[1].m_height.m_text = "h < 5";
    poly.m_stationByPlanView = 1;
    BIAxisPolygon copy;
    // Assignment to an existing object is tested, not construction from another one.
    copy = poly;
    EXPECT_EQ(copy.m_stationByPlanView, 1);
    EXPECT_STREQ(copy.m_nodes[1].m_height.m_text.text(), "h < 5");

    tnxml::Doc doc("BIAxisPolygon");
    poly.saveToXml(doc.element);
    const std::string text = doc.text();
    // The closing bracket belongs to the searched text, so count and name are the only attributes
    // of the element; the plan-view switch set above is not among them.
    EXPECT_NE(text.find("<BIAxisPolygon CountNodes='2' Name='Deck'>"), std::string::npos) << text;
    // A node without a name gets no Name attribute, while an empty station is still written.
    EXPECT_NE(text.find("<BIAxisPolyNode East='0' North='0' Height='0' Station=''/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<BIAxisPolyNode Name='End' East='100' North='0' Height='h &lt; 5' Station='1000'/>"),
              std::string::npos)
        << text;
    // Comparing the second output with the first covers every written attribute at once, the
    // escaped height included.
    tnxml::Tree tree = tnxml::parse(text);
    BIAxisPolygon back;
    back.openFromXml(tnxml::first(tree));
    tnxml::Doc again("BIAxisPolygon");
    back.saveToXml(again.element);
    EXPECT_EQ(again.text(), text);

    // Older files name the element BIAxisPolygone; the new name wins when both are there.
    tnxml::Tree old = tnxml::parse("<BIAxis><BIAxisPolygone CountNodes='1'><BIAxisPolyNode East='7'/>"
                                   "</BIAxisPolygone></BIAxis>");
    // The object still holds two nodes from the previous reading; they must give way to the single
    // one read here.
    back.openFromXml(BIAxisPolygon::findInAxisElement(tnxml::first(old)));
    ASSERT_EQ(back.m_countNodes, 1);
    EXPECT_STREQ(back.m_nodes[0].m_east.m_text.text(), "7");
    // The new element comes second, so taking the first match in document order would fail.
    tnxml::Tree both = tnxml::parse("<BIAxis><BIAxisPolygone CountNodes='0'/><BIAxisPolygon CountNodes='0' "
                                    "Name='new'/></BIAxis>");
    back.openFromXml(BIAxisPolygon::findInAxisElement(tnxml::first(both)));
    EXPECT_STREQ(back.m_name.text(), "new");
    EXPECT_EQ(BIAxisPolygon::findInAxisElement(nullptr), nullptr);
}

TEST(BIAxisPolygon, ReportsAndDrawings) {
    // The polygon gets a pointer to this object, so it is declared first and outlives it. The
    // formula's state and value are set by hand because nothing resolves the station data in this
    // test.
    BIAxisStationData stations;
    stations.m_stationPositions.resize(1);
    stations.m_stationPositions.m_params[0].m_name = "Mid";
    stations.m_stationPositions.m_params[0].m_formula.m_state = TNParam_Ok;
    stations.m_stationPositions.m_params[0].m_formula.m_value = 100;
    BIAxisPolygon poly(&stations);
    fillPolygon(poly, {{0, 0, 0, ""}, {100, 0, 5, ""}, {200, 60, 10, ""}, {300, 60, 10, ""}});
    poly.m_nodes[2].m_name = "Bend";
    ASSERT_EQ(resolvePolygon(poly), 0);

    AiReport report;
    TNNumberFormat format(1, TNNumberFormat_Fixed);
    poly.buildReportInput(&report, &format);
    poly.buildReportPoints(&report, &format);
    // The input table must come first and the point table last, as the calls were made; the count
    // is asserted before both are dereferenced.
    ASSERT_EQ(report.m_items.count(), 2);
    const AiReportTable& input = report.m_items.first()->item.m_table;
    const AiReportTable& points = report.m_items.last()->item.m_table;
    EXPECT_STREQ(input.m_columns[1].m_caption.text(), "Easting");
    EXPECT_EQ(input.m_columns[0].m_align, 2);
    EXPECT_EQ(input.m_columns[5].m_width, 10);
    // Row 1 is the second node and column 3 its height. The input table repeats the typed text
    // "5", the point table formats the number with one decimal as "5.0".
    EXPECT_STREQ(input.m_rows[1][3].m_text.text(), "5");
    EXPECT_STREQ(points.m_rows[1][3].m_text.text(), "5.0");
    EXPECT_STREQ(points.m_rows[2][5].m_text.text(), "Bend");
    EXPECT_STREQ(points.m_rows[1][4].m_text.text(), tnFormatNumber(poly.m_nodes[1].m_resolvedStation, format).text());

    AxisSketch2D plan;
    // Four nodes give three polylines, one for each leg. The last node has no name and is labelled
    // with its number counted from 1.
    EXPECT_EQ(poly.buildSketchPlan2D(&plan, 0.01), 0);
    EXPECT_EQ(plan.m_points.count(), 4);
    EXPECT_STREQ(plan.m_labels.last()->item.m_name.text(), "4");
    EXPECT_EQ(plan.m_polylines.count(), 3);
    for (const AiPointChain& chain : plan.m_polylines) {
        EXPECT_GE(chain.count(), 2);
        EXPECT_LE(chain.count(), 1000);
    }
    // Guards the access to the first station point, which must lie where the axis query puts
    // station 100.
    ASSERT_EQ(plan.m_stationPoints.count(), 1);
    const AiPoint3D mid = poly.getPositionAtStation(100, nullptr, false);
    EXPECT_NEAR(plan.m_stationPoints.first()->item.x, mid.x, 1e-12);

    // A coarse tolerance draws the straight chords.
    AxisSketch2D coarse;
    poly.buildSketchElevation2D(&coarse, 1e6);
    for (const AiPointChain& chain : coarse.m_polylines)
        EXPECT_EQ(chain.count(), 2);
    EXPECT_NEAR(coarse.m_stationPoints.first()->item.y, mid.z, 1e-12);
    // In the elevation x is the station and y the height, so the third node appears at its
    // resolved station, not at its easting.
    EXPECT_NEAR(coarse.m_points.m_points2D[2].x, poly.m_nodes[2].m_resolvedStation, 1e-12);

    // With no nodes both sketches return -1 instead of 0.
    BIAxisPolygon empty;
    EXPECT_EQ(empty.buildSketchElevation2D(&coarse, 0.01), -1);
    EXPECT_EQ(empty.buildSketchPlan2D(&coarse, 0.01), -1);
}

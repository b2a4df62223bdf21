// Drawing data of axes: sampling, ranges, the systems and points of the named stations, and the secondary axes
// in 3D, plan and elevation.
#include "axis/axis_drawrecords.h"
#include "axis/tests/tn_axis_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tnaxis;

namespace {

// A straight along +x from station 100 to 250 with a grade of 1 %, and the station positions.
void straight150(BIAxis& axis, const tnitem::Rows& positions) {
    // The plan is 150 long and the heights rise from 5 to 6.5 over stations 100 to 250. With the
    // offset of 100, station s lies at x = s - 100 and height 5 + 0.01 * (s - 100), the closed
    // form that the tests below compare against.
    setIps(axis, {{"0", "0"}, {"150", "0"}});
    setVerts(axis.m_shearPlan, {{"100", "5"}, {"250", "6.5"}});
    axis.m_stationData.m_offset.m_text = "100";
    // Offsets, stations and positions are formula texts here; they take effect only once the
    // project is calculated, so this must run before calc().
    tnitem::fillRows(axis.m_stationData.m_stationPositions, positions);
}

// Keeps the order of the list and any repeated names, so a comparison checks order and duplicates
// as well as presence.
std::vector<std::string> names(const AiNamedSys3DList& list) {
    std::vector<std::string> out;
    for (const AiNamedSys3D& sys : list)
        out.push_back(sys.m_name.text());
    return out;
}

std::vector<std::string> names(const AiNamedPointDir2DList& list) {
    std::vector<std::string> out;
    for (const AiNamedPointDir2D& p : list)
        out.push_back(p.m_name.text());
    return out;
}

} // namespace

TEST(BIAxisSketch, MainAxisSampling) {
    struct Case {
        double spacing;
        tnitem::Rows positions;
        // The spacing sets the number of points, not the exact step: a range of 150 at spacing 10
        // gives 15 points, which lie 150 / 14 = 10.71 apart. Spacing 0 ends at 10000 points, and a
        // spacing wider than the range still gives the two end points.
        int count;
        double lo, hi;
        std::vector<std::string> systems;
    } cases[] = {
        {10.0, {}, 15, 100.0, 250.0, {}},
        {0.0, {}, 10000, 100.0, 250.0, {}},
        {1000.0, {}, 2, 100.0, 250.0, {}},
        // Positions widen the range; an ambiguous name is drawn, a failed formula is not.
        {10.0, {{"P", "300"}, {"P", "160"}, {"Q", "nowhere"}}, 20, 100.0, 300.0, {"P", "P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        // A new project for each case keeps station positions of one case from widening the range
        // of the next.
        AxisProject ap;
        straight150(ap.axis(), c.positions);
        ap.calc();
        AxisSketch3D sketch;
        EXPECT_EQ(ap.axis().buildAxisSketch3D(&sketch, c.spacing), 0);
        ASSERT_EQ(sketch.m_chain.count(), c.count);
        ASSERT_TRUE(sketch.m_chain.is3D());
        EXPECT_EQ(sketch.m_chain.m_values, nullptr);
        // Long chains are checked at every seventh sample and short ones at each: 15 points are
        // checked at 0, 7 and 14, two points at 0 and 1.
        for (int j = 0; j<c.count; j += c.count - 1> 7 ? 7 : 1) {
            // Samples are spread evenly with both range ends included, hence the division by count
            // - 1.
            const double s = c.lo + (c.hi - c.lo) * j / (c.count - 1);
            expectNear(sketch.m_chain.m_points3D[j], AiPoint3D(s - 100.0, 0.0, 5.0 + 0.01 * (s - 100.0)), 1e-9,
                       "sample");
        }
        EXPECT_EQ(names(sketch.m_systems), c.systems);
        if (!c.systems.empty()) {
            // Systems follow the order of the position rows, not of the stations, so the first "P"
            // is the one at 300. That station is 50 past the end of the plan and the heights: the
            // straight and its grade continue, giving x = 200 and z = 5 + 0.01 * 200 = 7.
            const AiNamedSys3D& first = sketch.m_systems.first()->item;
            expectNear(first.m_origin, AiPoint3D(200.0, 0.0, 7.0), 1e-9, "system at 300");
            expectNear(first.getDirX(), ap.axis().getMainSysAtStation(300.0).getDirX(), 1e-12, "direction");
        }
    }

    // Falling stations draw the same range; a polygon axis takes the stations of its first and last node.
    AxisProject down;
    straight150(down.axis(), {});
    // With EndDown the offset belongs to the end of the plan and stations fall along it, so
    // station 250 is at length 0. Sampling still runs from the lowest station up, which makes the
    // x values fall from 150 to 0.
    down.axis().m_stationData.m_offsetKind = StationOffsetKind_EndDown;
    down.calc();
    AxisSketch3D sketch;
    down.axis().buildAxisSketch3D(&sketch, 50.0);
    ASSERT_EQ(sketch.m_chain.count(), 3);
    EXPECT_NEAR(sketch.m_chain.m_points3D[0].x, 150.0, 1e-9); // station 100 is the end of the plan
    EXPECT_NEAR(sketch.m_chain.m_points3D[2].x, 0.0, 1e-9);

    AxisProject polygon;
    BIAxis& axis = polygon.axis();
    axis.setAxisType(BIAxisType_Polygon);
    axis.m_polygon.setCountNodes(3);
    // Only the last node states a station. The others have to be derived backwards along the
    // chain, so the first one is 500 less the chain's length.
    const char* xyz[3][4] = {{"0", "0", "0", ""}, {"50", "10", "1", ""}, {"100", "0", "2", "500"}};
    for (int i = 0; i < 3; ++i) {
        axis.m_polygon.m_nodes[i].m_east.m_text = xyz[i][0];
        axis.m_polygon.m_nodes[i].m_north.m_text = xyz[i][1];
        axis.m_polygon.m_nodes[i].m_height.m_text = xyz[i][2];
        axis.m_polygon.m_nodes[i].m_station.m_text = xyz[i][3];
    }
    ASSERT_EQ(polygon.calc(), BIValidState_Valid);
    AxisSketch3D poly;
    EXPECT_EQ(axis.buildAxisSketch3D(&poly, 1.0), 0);
    const double first = axis.m_polygon.m_nodes[0].m_resolvedStation;
    EXPECT_NEAR(first, 500.0 - axis.m_polygon.m_chain.m_values[2], 1e-9);
    // At spacing 1 the count is the length of the range cut to a whole number.
    EXPECT_EQ(poly.m_chain.count(), static_cast<int>(500.0 - first));
    expectNear(poly.m_chain.m_points3D[poly.m_chain.count() - 1], AiPoint3D(100, 0, 2), 1e-9, "last node");
}

TEST(BIAxisSketch, SecondaryAxes) {
    AxisProject ap;
    BIAxis& axis = ap.axis();
    straight150(axis, {{"A", "110"}, {"B", "150"}, {"C", "200"}, {"B2", "150"}});
    axis.m_stationData.m_stationPositions.m_params[3].m_name = "B"; // an ambiguous name
    // This gives w = 10 + 0.04 * (s - 100), so w is 10.8 at station 120, 12 at 150 and 13.2 at
    // 180.
    addParam(axis, "w", {{"100", "10"}, {"250", "16"}});
    // The two formulas add to the node values. At station 150 the offset is 3 + 12 / 2 = 9 and the
    // height is 5.5 - 0.5 + 12 / 10 = 6.2.
    TNCSSideAxis* side =
        addSide(axis, "S", {{"100", "3"}, {"250", "3"}}, {{"100", "-0.5"}, {"250", "-0.5"}}, "w / 2", "w / 10");
    side->m_active = 1;
    side->m_start.m_text = "120";
    side->m_end.m_text = "180";
    addSide(axis, "Bare", {});
    // Plan and elevation nodes cover different stations on purpose, 130 to 230 against 90 to 240,
    // so the checks below can tell which of them widens a range.
    TNCSSideAxis* open = addSide(axis, "Open", {{"130", "-2"}, {"230", "-2"}}, {{"90", "0.1"}, {"240", "0.1"}});
    ap.calc();

    // Limited to [120, 180]: only B, drawn in 3D also under its ambiguous twin.
    AxisSketch3D sketch3D;
    // The limits leave a range of 60, so spacing 10 gives 6 points that are 12 apart. A at 110 and
    // C at 200 fall outside it.
    ASSERT_EQ(axis.buildSideAxisSketch3D(&sketch3D, "S", 10.0), 0);
    EXPECT_EQ(names(sketch3D.m_systems), (std::vector<std::string>{"B", "B"}));
    ASSERT_EQ(sketch3D.m_chain.count(), 6);
    for (int j = 0; j < 6; ++j) {
        const double s = 120.0 + 12.0 * j;
        const double w = 10.0 + 0.04 * (s - 100.0);
        expectNear(sketch3D.m_chain.m_points3D[j],
                   AiPoint3D(s - 100.0, 3.0 + w / 2.0, 5.0 + 0.01 * (s - 100.0) - 0.5 + w / 10.0), 1e-9, "3D");
    }

    AxisSideSketch2D plan;
    ASSERT_EQ(axis.buildSidePlanSketch2D(&plan, "S", 10.0), 0);
    // The 2D drawings take an ambiguous name once, while the 3D one lists both rows.
    EXPECT_EQ(names(plan.m_points), std::vector<std::string>{"B"});
    const AiNamedPointDir2D& b = plan.m_points.first()->item;
    EXPECT_NEAR(b.x, 50.0, 1e-9);
    EXPECT_NEAR(b.y, 3.0 + 6.0, 1e-9);
    // The offset grows by half of w's slope, 0.04 / 2 = 0.02 per unit of station, which is the
    // slope of the secondary axis in plan.
    AiPoint2D dir(1.0, 0.02);
    dir.normalize();
    EXPECT_NEAR(b.m_dir.x, dir.x, 1e-9);
    EXPECT_NEAR(b.m_dir.y, dir.y, 1e-9);
    ASSERT_EQ(plan.m_chain.count(), 6);
    EXPECT_NEAR(plan.m_chain.m_points2D[5].x, 80.0, 1e-9);
    EXPECT_NEAR(plan.m_chain.m_points2D[5].y, 3.0 + 13.2 / 2.0, 1e-9);

    AxisSideSketch2D elevation;
    ASSERT_EQ(axis.buildSideElevationSketch2D(&elevation, "S", 10.0), 0);
    EXPECT_EQ(names(elevation.m_points), std::vector<std::string>{"B"});
    EXPECT_NEAR(elevation.m_points.first()->item.y, 5.5 - 0.5 + 1.2, 1e-9);
    // Elevation points carry a vertical direction, whatever the grade of the secondary axis.
    EXPECT_EQ(elevation.m_points.first()->item.m_dir.x, 0.0);
    // In elevation x is the station itself, whereas in plan it is the coordinate: station 120 is x
    // = 120 here and x = 20 there.
    EXPECT_NEAR(elevation.m_chain.m_points2D[0].x, 120.0, 1e-12);
    EXPECT_NEAR(elevation.m_chain.m_points2D[0].y, 5.2 - 0.5 + 1.08, 1e-9);

    // Unlimited: the range covers the station positions and the secondary axis's own nodes.
    AxisSideSketch2D openPlan, openElevation;
    AxisSketch3D open3D;
    // Positions cover 110 to 200 and plan nodes 130 to 230. Together they give 110 to 230, or x
    // from 10 to 130.
    ASSERT_EQ(axis.buildSidePlanSketch2D(&openPlan, "Open", 1.0), 0);
    EXPECT_EQ(names(openPlan.m_points), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NEAR(openPlan.m_chain.m_points2D[0].x, 10.0, 1e-9);
    EXPECT_NEAR(openPlan.m_chain.m_points2D[openPlan.m_chain.count() - 1].x, 130.0, 1e-9);
    // The elevation takes its own nodes instead of the plan's, so the range becomes 90 to 240.
    ASSERT_EQ(axis.buildSideElevationSketch2D(&openElevation, "Open", 1.0), 0);
    EXPECT_NEAR(openElevation.m_chain.m_points2D[0].x, 90.0, 1e-12);
    EXPECT_NEAR(openElevation.m_chain.m_points2D[openElevation.m_chain.count() - 1].x, 240.0, 1e-12);
    // In 3D the plan nodes set the range, not the elevation nodes: 110 to 230 at spacing 1 gives
    // 120 points starting at x = 10. The second "B" comes last because it is the last row.
    ASSERT_EQ(axis.buildSideAxisSketch3D(&open3D, "Open", 1.0), 0);
    EXPECT_EQ(names(open3D.m_systems), (std::vector<std::string>{"A", "B", "C", "B"}));
    EXPECT_NEAR(open3D.m_chain.m_points3D[0].x, 10.0, 1e-9);
    EXPECT_NEAR(open3D.m_chain.m_points3D[0].y, -2.0, 1e-9);
    EXPECT_EQ(open3D.m_chain.count(), 120);
    (void)open;

    // Nothing to draw: no nodes, no station positions; an unknown name; a polygon axis.
    AxisProject bare;
    setIps(bare.axis(), {{"0", "0"}, {"150", "0"}});
    setVerts(bare.axis().m_shearPlan, {{"0", "0"}, {"150", "0"}});
    addSide(bare.axis(), "Bare", {});
    bare.calc();
    // The same two sketches go through all the refused calls, so the empty counts at the end prove
    // that none of them wrote anything before returning 1.
    AxisSketch3D untouched;
    AxisSideSketch2D untouched2D;
    EXPECT_EQ(bare.axis().buildSideAxisSketch3D(&untouched, "Bare", 1.0), 1);
    EXPECT_EQ(bare.axis().buildSidePlanSketch2D(&untouched2D, "Bare", 1.0), 1);
    EXPECT_EQ(bare.axis().buildSideElevationSketch2D(&untouched2D, "Bare", 1.0), 1);
    EXPECT_EQ(axis.buildSideAxisSketch3D(&untouched, "None", 1.0), 1);
    // No recalculation follows: the changed type alone is enough for "S", which was drawn above,
    // to be refused.
    axis.setAxisType(BIAxisType_Polygon);
    EXPECT_EQ(axis.buildSideAxisSketch3D(&untouched, "S", 1.0), 1);
    EXPECT_EQ(axis.buildSidePlanSketch2D(&untouched2D, "S", 1.0), 1);
    EXPECT_EQ(axis.buildSideElevationSketch2D(&untouched2D, "S", 1.0), 1);
    EXPECT_EQ(untouched.m_chain.count(), 0);
    EXPECT_EQ(untouched.m_systems.count(), 0);
    EXPECT_EQ(untouched2D.m_chain.count(), 0);
    EXPECT_EQ(untouched2D.m_points.count(), 0);
}

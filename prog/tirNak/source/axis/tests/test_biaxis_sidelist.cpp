/*
 * Checks how a secondary axis gets its sideways offset along the stations, and how a list of such
 * axes is edited, resolved, copied, stored as XML, reported and drawn. Plans are filled with
 * formula texts, resolved into values and geometry, and then asked for shift, offset and slope at
 * a station. Resolving returns an error count, so the tests compare numbers and, where the cause
 * matters, the logged message. The list tests share one sample axis whose Plan formula needs a
 * variable w in the value tree passed to resolve. A list built on station data passes that pointer
 * to its side plans, and the drawing takes its station marks from there.
 */
#include "ai_report.h"
#include "ai_stringlist.h"
#include "axis/axis_sketch2d.h"
#include "axis/biaxis_sidelist.h"
#include "axis/biaxis_stationdata.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One plan node as typed in. The first four members are formula texts, so a case can also hold a
// broken formula such as "1 +".
struct SideText {
    const char* station;
    const char* offset;
    const char* skew;
    // Size of the curve at this node, read according to param: "40" is a curve length with param 1
    // but an extent along x with param 2. It stays blank on nodes that carry no curve.
    const char* p;
    // Form 1 is the arc. Param 0, 1 and 2 are named Radius, Length and StaLen, and the curve test
    // expects 3 and 5 to act like 2.
    int form, param;
};

void fillSidePlan(BIAxisSidePlan& plan, const std::vector<SideText>& nodes) {
    // The count comes first because the loop writes into m_nodes by index.
    plan.setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        BIAxisSidePlanNode& node = plan.m_nodes[i];
        node.m_station.m_text = nodes[i].station;
        node.m_offset.m_text = nodes[i].offset;
        node.m_skew.m_text = nodes[i].skew;
        node.m_p.m_text = nodes[i].p;
        node.m_form = nodes[i].form;
        node.m_param = nodes[i].param;
    }
}

// Adds the formula errors to the geometry errors, so an expected result is the sum of both. The
// value tree is empty, so node texts here must do without variables.
int resolveSidePlan(BIAxisSidePlan& plan) {
    TNValueTree values;
    return plan.resolveFormulas(&values, nullptr, nullptr) + plan.resolveGeometry();
}

// A secondary axis with a side plan and an elevation offset, for the list tests.
void fillSide(TNCSSideAxis& side, const char* name) {
    side.m_name = name;
    // The middle node makes the one knee: an arc (form 1) of curve length 30 (param 1), skewed by
    // 10 degrees so that stations and skewed points differ.
    fillSidePlan(side.m_sidePlan,
                 {{"0", "5", "0", "", 0, 0}, {"100", "7", "10", "30", 1, 1}, {"200", "5", "0", "", 0, 0}});
    // Two elevation nodes falling from -0.1 to -0.3 over 200, which gives -0.2 at station 100.
    side.m_elevOffset.setCountNodes(2);
    side.m_elevOffset.m_nodes[0].m_station.m_text = "0";
    side.m_elevOffset.m_nodes[0].m_height.m_text = "-0.1";
    side.m_elevOffset.m_nodes[1].m_station.m_text = "200";
    side.m_elevOffset.m_nodes[1].m_height.m_text = "-0.3";
    side.m_active = 1;
    side.m_start.m_text = "20";
    side.m_end.m_text = "180";
    // Needs w from the station value tree; with w = 12 it resolves to 6.
    side.m_plan.m_text = "w / 2";
    // A blank elevation is valid input and must not raise the error count.
    side.m_elev.m_text = "";
}

} // namespace

// Covers plans without curves. Two nodes define a straight that also holds outside them: from 5 at
// station 100 to 7 at 200 the slope is 0.02, giving 8 at 250 and 3 at 0. A single node gives the
// same offset at whatever station is asked.
TEST(BIAxisSidePlan, OffsetsAtStations) {
    struct Case {
        const char* name;
        std::vector<SideText> nodes;
        // Shift is the displacement along the axis caused by skew, offset the distance across it.
        // For offset 10 and skew 30 these are 10 * sin 30 = 5 and 10 * cos 30 = 8.66.
        double station, shift, offset, slope;
    } cases[] = {
        {"one node", {{"0", "5", "0", "", 0, 0}}, -300, 0, 5, 99},
        {"one node far", {{"0", "5", "0", "", 0, 0}}, 1e4, 0, 5, 99},
        {"skewed node", {{"100", "10", "30", "", 0, 0}}, 100, 5, 10 * std::cos(AI_PI / 6), 99},
        {"two nodes", {{"100", "5", "0", "", 0, 0}, {"200", "7", "0", "", 0, 0}}, 150, 0, 6, 0.02},
        {"two nodes beyond", {{"100", "5", "0", "", 0, 0}, {"200", "7", "0", "", 0, 0}}, 250, 0, 8, 0.02},
        {"two nodes before", {{"100", "5", "0", "", 0, 0}, {"200", "7", "0", "", 0, 0}}, 0, 0, 3, 0.02},
    };
    for (const Case& c : cases) {
        BIAxisSidePlan plan;
        fillSidePlan(plan, c.nodes);
        ASSERT_EQ(resolveSidePlan(plan), 0) << c.name;
        // A marker value: a plan with one node has no direction and must leave the caller's slope
        // untouched, so those cases expect 99 back.
        double slope = 99;
        const AiPoint2D r = plan.getOffsetAtStation(c.station, &slope);
        EXPECT_NEAR(r.x, c.shift, 1e-12) << c.name;
        EXPECT_NEAR(r.y, c.offset, 1e-12) << c.name;
        EXPECT_NEAR(slope, c.slope, 1e-12) << c.name;
    }
    BIAxisSidePlan skew;
    fillSidePlan(skew, {{"100", "10", "30", "", 0, 0}});
    ASSERT_EQ(resolveSidePlan(skew), 0);
    // The skewed points include the shift (100 + 5 = 105), while the main points keep the plain
    // station 100.
    EXPECT_NEAR(skew.m_skewedPoints.m_points2D[0].x, 105, 1e-12);
    EXPECT_NEAR(skew.m_skewedPoints.m_points2D[0].y, 8.660254037844386, 1e-12);
    EXPECT_EQ(skew.m_mainPoints.m_points2D[0].x, 100);

    // A plan without nodes is no error. It yields a zero offset, and the slope pointer may be
    // null.
    BIAxisSidePlan empty;
    EXPECT_EQ(resolveSidePlan(empty), 0);
    const AiPoint2D none = empty.getOffsetAtStation(5, nullptr);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

// Takes one knee between two straights and probes it just before and just after each curve end. A
// wrong tangent point or a wrong change between stations and skewed points would show up as a jump
// in position or slope.
TEST(BIAxisSidePlan, CurvesJoinTheStraights) {
    // Curves of every form and parameter, with skews that make the skewed plane differ from the stations.
    struct Case {
        int form, param;
        const char* p;
        const char* skew;
    } cases[] = {
        {0, 0, "2000", "0"}, {1, 0, "2000", "0"}, {0, 1, "40", "20"}, {1, 1, "40", "20"},
        {0, 2, "40", "-15"}, {1, 2, "40", "-15"}, {0, 3, "40", "0"},  {1, 5, "40", "0"},
    };
    for (const Case& c : cases) {
        // Names the failing combination, since the assertions below carry no case text of their
        // own.
        SCOPED_TRACE(std::to_string(c.form) + " " + std::to_string(c.param) + " skew " + c.skew);
        BIAxisSidePlan plan;
        fillSidePlan(
            plan, {{"0", "5", "0", "", 0, 0}, {"100", "8", c.skew, c.p, c.form, c.param}, {"200", "6", "0", "", 0, 0}});
        ASSERT_EQ(resolveSidePlan(plan), 0);
        const AxisSidePlanKneeItem& knee = plan.m_knees[0];
        ASSERT_EQ(knee.m_state, AxisShearKneeState_Regular);
        // The curve has to start after the first node and end before the last one, with the knee
        // at station 100 inside it.
        EXPECT_GT(knee.m_startStation, 0.0);
        EXPECT_LT(knee.m_startStation, 100.0);
        EXPECT_GT(knee.m_endStation, 100.0);
        EXPECT_LT(knee.m_endStation, 200.0);
        if (c.param == 1) {
            EXPECT_NEAR(knee.m_curveLength, 40, 1e-9);
        }
        // From param 2 upwards P is the distance between the curve ends along x in the skewed
        // plane, not the length along the curve. With a skewed knee it need not equal endStation
        // minus startStation.
        if (c.param >= 2) {
            EXPECT_NEAR(knee.m_points[1].x - knee.m_points[0].x, 40, 1e-9);
        }
        // Position and slope continue across both ends of the curve.
        for (double s : {knee.m_startStation, knee.m_endStation}) {
            double slopeBefore = 0, slopeAfter = 0;
            // The two probes are 2e-7 apart, so on a joined axis this step alone changes the
            // values by less than the 1e-6 allowed.
            const AiPoint2D before = plan.getOffsetAtStation(s - 1e-7, &slopeBefore);
            const AiPoint2D after = plan.getOffsetAtStation(s + 1e-7, &slopeAfter);
            EXPECT_NEAR(before.x, after.x, 1e-6);
            EXPECT_NEAR(before.y, after.y, 1e-6);
            EXPECT_NEAR(slopeBefore, slopeAfter, 1e-6);
        }
        // The nodes at either end lie on the axis.
        const AiPoint2D first = plan.getOffsetAtStation(0, nullptr);
        EXPECT_NEAR(first.y, 5, 1e-9);
        const AiPoint2D last = plan.getOffsetAtStation(200, nullptr);
        EXPECT_NEAR(last.y, 6, 1e-9);
    }
}

// Ascending stations are not enough, because the skewed points must ascend too. In "skewed
// backwards" the last node moves to 110 - 20 * sin 60 = 92.7, behind the knee at 100. In "overlap"
// the legs slope by 0.1 and -0.1, so radius 5000 needs a tangent of 5000 * 0.1 = 500 on legs about
// 50 long.
TEST(BIAxisSidePlan, Failures) {
    struct Case {
        const char* name;
        std::vector<SideText> nodes;
        // Stations and skewed points are counted apart. Two unskewed nodes falling from 200 to 100
        // break both orders and give 2. In "stations back, skew forward" the second point lands at
        // 95 + 20 * sin 30 = 105, past 100, so the station order alone fails and gives 1.
        int result;
        // Part of the text the log must contain; null where the count alone is checked.
        const char* message;
    } cases[] = {
        {"P zero",
         {{"0", "0", "0", "", 0, 0}, {"100", "5", "0", "0", 0, 0}, {"200", "0", "0", "", 0, 0}},
         1,
         "AxisSidePlanKneeItem::buildKnee invalid input: P 0"},
        {"same skewed point",
         {{"0", "0", "0", "", 0, 0}, {"0", "0", "0", "10", 0, 0}, {"200", "0", "0", "", 0, 0}},
         1,
         "AxisSidePlanKneeItem::buildKnee leg0.length 0 < limit 1e-05, singularity"},
        {"skewed backwards",
         {{"0", "0", "0", "", 0, 0}, {"100", "5", "0", "10", 0, 0}, {"110", "20", "-60", "", 0, 0}},
         1,
         "AxisSidePlanKneeItem::buildKnee leg1.x"},
        {"overlap",
         {{"0", "0", "0", "", 0, 0}, {"50", "5", "0", "5000", 0, 0}, {"100", "0", "0", "", 0, 0}},
         1,
         "no ascending input of (skewed) kneepoints in knee 0"},
        {"two falling",
         {{"200", "0", "0", "", 0, 0}, {"100", "5", "0", "", 0, 0}},
         2,
         "no ascending input of stations in node 0 to 1"},
        {"stations back, skew forward",
         {{"100", "0", "0", "", 0, 0}, {"95", "20", "30", "", 0, 0}},
         1,
         "BIAxisSidePlan::resolveGeometry no ascending input of stations in node 0 to 1"},
        {"bad skew", {{"0", "0", "1 +", "", 0, 0}}, 1, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case, set up before resolving, so that a message from an earlier
        // case cannot satisfy this one.
        TNLogCapture log;
        BIAxisSidePlan plan;
        fillSidePlan(plan, c.nodes);
        EXPECT_EQ(resolveSidePlan(plan), c.result) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.name;
        }
    }
}

// With the curve reaching from 100 to 200, no straight is left between it and the last node.
// Stations beyond must still follow the outgoing leg, whose slope is (2 - 3) / 50 = -0.02: the
// offset is 1.8 at 210 and 0 at 300.
TEST(BIAxisSidePlan, OffsetGoesOnWhenTheLastNodeEndsTheLastCurve) {
    // The curve of station length 100 around the knee at 150 ends on the last node.
    BIAxisSidePlan plan;
    fillSidePlan(plan, {{"0", "0", "0", "", 0, 0}, {"150", "3", "0", "100", 0, 2}, {"200", "2", "0", "", 0, 0}});
    ASSERT_EQ(resolveSidePlan(plan), 0);
    for (double x : {210.0, 300.0}) {
        double slope = 0;
        const AiPoint2D r = plan.getOffsetAtStation(x, &slope);
        EXPECT_NEAR(r.x, 0, 1e-9);
        EXPECT_NEAR(r.y, 3 - 0.02 * (x - 150), 1e-9) << x;
        EXPECT_NEAR(slope, -0.02, 1e-9);
    }
}

// Inserting makes the new axis current, and removing keeps the current index on an existing axis
// as long as one is left.
TEST(BIAxisSideList, ListOperations) {
    BIAxisSideList list;
    TNCSSideAxis* a = list.insertNewSideAxis(0);
    a->m_name = "A";
    list.insertNewSideAxis(7)->m_name = "C"; // outside: appended
    // Goes between the two others, so C moves up to index 2 and the current index becomes 1.
    list.insertNewSideAxis(1)->m_name = "B";
    ASSERT_EQ(list.m_count, 3);
    EXPECT_EQ(list.m_currentIndex, 1);
    const char* order[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(list.m_items[i]->m_name.text(), order[i]);
    EXPECT_EQ(list.findByName("C"), list.m_items[2]);
    EXPECT_EQ(list.findByName(""), nullptr);
    EXPECT_EQ(list.findByName("D"), nullptr);
    list.m_items[1]->m_name.clear();
    EXPECT_EQ(list.findByName(AIString()), nullptr); // a blank name never matches, not even a blank one

    list.m_currentIndex = 2;
    list.removeSideAxis(2); // the current last one: the new last one becomes current
    EXPECT_EQ(list.m_count, 2);
    EXPECT_EQ(list.m_currentIndex, 1);
    EXPECT_EQ(list.getCurrent(), list.m_items[1]);
    // An index outside the list removes nothing.
    list.removeSideAxis(5);
    EXPECT_EQ(list.m_count, 2);
    list.removeSideAxis(0);
    EXPECT_EQ(list.m_currentIndex, 0);
    list.removeSideAxis(0); // the only one: the list is cleared
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_items, nullptr);
    EXPECT_EQ(list.getCurrent(), nullptr);
    // A negative count is taken as an empty list.
    list.setCount(-3);
    EXPECT_EQ(list.m_count, 0);

    // The last entry of each table is asked for with an index past the known names and has to come
    // back as "unknown".
    const char* fields[] = {"Station", "Height", "Skew", "P", "unknown"};
    const char* params[] = {"Radius", "Length", "StaLen", "unknown"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(tnSideNodeFieldName(i), fields[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(tnSideCurveParamName(i), params[i]);
}

TEST(BIAxisSideList, ResolveAndCopy) {
    BIAxisStationData stations;
    BIAxisSideList list(&stations);
    fillSide(*list.insertNewSideAxis(0), "Left");
    // Here w exists in the station tree alone, so Plan resolves while the axis tree stays empty.
    TNValueTree axisValues, stationValues;
    stationValues.insertItem("w", AiValue(AiValue_Float, 12, 0));
    EXPECT_EQ(list.resolve(&axisValues, &stationValues, nullptr, nullptr), 0);
    TNCSSideAxis& side = *list.m_items[0];
    EXPECT_EQ(side.m_plan.m_value, 6);
    EXPECT_EQ(side.m_start.m_state, TNParam_Ok);
    EXPECT_EQ(side.m_elev.m_state, TNParam_Ok); // blank: no offset
    EXPECT_NEAR(side.m_elevOffset.getHeightAtStation(100, nullptr), -0.2, 1e-12);
    // The side plan gets the list's station data, which its drawing needs later.
    EXPECT_EQ(side.m_sidePlan.m_stationData, &stations);

    // The Plan formula sees only the station tree, Start and End only the axis tree; Start's error is not
    // counted.
    side.m_start.m_text = "w";
    // The trees are swapped on purpose. Now w is in the axis tree, where Start finds it, and Plan
    // misses it and accounts for the one error.
    EXPECT_EQ(list.resolve(&stationValues, &axisValues, nullptr, nullptr), 1);
    EXPECT_EQ(side.m_start.m_state, TNParam_Ok);
    EXPECT_EQ(side.m_plan.m_state, TNParam_MissVarInFormula);

    BIAxisSideList copy;
    copy = list;
    ASSERT_EQ(copy.m_count, 1);
    EXPECT_STREQ(copy.m_items[0]->m_name.text(), "Left");
    EXPECT_STREQ(copy.m_items[0]->m_plan.m_text.text(), "w / 2");
    EXPECT_EQ(copy.m_items[0]->m_sidePlan.m_countNodes, 3);
    EXPECT_EQ(copy.m_items[0]->m_active, 1);
    EXPECT_EQ(copy.m_items[0]->m_sidePlan.m_stationData, nullptr); // keeps its own list's pointer
}

// Compares text, not fields: saving, reading and saving again must give the same string.
TEST(BIAxisSideList, XmlRoundTripAndOlderFiles) {
    BIAxisSideList list;
    fillSide(*list.insertNewSideAxis(0), "Left");
    fillSide(*list.insertNewSideAxis(1), "Right");
    list.m_items[1]->m_sidePlan.m_name = "RightPlan";
    list.m_items[1]->m_sidePlan.m_nodes[0].m_name = "Start";
    tnxml::Doc doc("BIAxisSideList");
    list.saveToXml(doc.element);
    const std::string text = doc.text();
    // In a side plan node the offset is stored as Height and P as R. Name is written when it is
    // set, and elevation nodes carry no Skew.
    const char* expected[] = {
        "<BIAxisSideList CountSideAxis='2' CurrentIndex='1'>",
        "<TNCSSideAxis Name='Left'>",
        "<VisualDisplayLimit Active='1' Start='20' End='180'/>",
        "<StaOffset Plan='w / 2' Elev=''/>",
        "<PlanOffset CountNodes='3'>",
        "<BIAxisShearNode Station='100' Height='7' Skew='10' R='30' Form='1' Param='1'/>",
        "<ElevOffset CountNodes='2'>",
        "<BIAxisShearNode Station='0' Height='-0.1' R='' Form='0' Param='0'/>",
        "<PlanOffset CountNodes='3' Name='RightPlan'>",
        "<BIAxisShearNode Name='Start' Station='0' Height='5' Skew='0' R='' Form='0' Param='0'/>",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    tnxml::Tree tree = tnxml::parse(text);
    BIAxisSideList back;
    back.openFromXml(tnxml::first(tree));
    tnxml::Doc again("BIAxisSideList");
    back.saveToXml(again.element);
    EXPECT_EQ(again.text(), text);

    // Older files: the side plan's nodes directly in the secondary axis, whose name is the side plan's.
    tnxml::Tree old = tnxml::parse("<BIAxisSideList CountSideAxis='1' CurrentIndex='7'>"
                                   "<TNCSSideAxis CountNodes='2' Name='Edge'>"
                                   "<BIAxisShearNode Station='0' Height='4' Skew='0'/>"
                                   "<BIAxisShearNode Station='50' Height='4.5' Skew='0'/>"
                                   "<ElevOffset CountNodes='1'><BIAxisShearNode Station='0' Height='0.2'/></ElevOffset>"
                                   "</TNCSSideAxis></BIAxisSideList>");
    // Reads into the list that still holds Left and Right, so this also checks that opening
    // replaces the earlier axes.
    back.openFromXml(tnxml::first(old));
    ASSERT_EQ(back.m_count, 1);
    EXPECT_EQ(back.m_currentIndex, 1); // clamped to the count
    const TNCSSideAxis& edge = *back.m_items[0];
    EXPECT_STREQ(edge.m_name.text(), "Edge");
    // The name given in the old layout goes to the axis, and the side plan stays unnamed.
    EXPECT_TRUE(edge.m_sidePlan.m_name.isEmpty());
    ASSERT_EQ(edge.m_sidePlan.m_countNodes, 2);
    EXPECT_STREQ(edge.m_sidePlan.m_nodes[1].m_offset.m_text.text(), "4.5");
    EXPECT_EQ(edge.m_elevOffset.m_countNodes, 1);
    // The old layout lacks the display limit and station offset elements, which leaves the axis
    // inactive and its Plan text blank.
    EXPECT_EQ(edge.m_active, 0);
    EXPECT_TRUE(edge.m_plan.m_text.isEmpty());
    TNValueTree values;
    back.resolve(&values, &values, nullptr, nullptr);
    // Halfway between 4 at station 0 and 4.5 at station 50.
    EXPECT_NEAR(back.m_items[0]->m_sidePlan.getOffsetAtStation(25, nullptr).y, 4.25, 1e-12);

    // Counts beyond the children present allocate nothing more.
    tnxml::Tree big = tnxml::parse("<L CountSideAxis='2000000000' CurrentIndex='-4'><TNCSSideAxis Name='x'/></L>");
    back.openFromXml(tnxml::first(big));
    EXPECT_EQ(back.m_count, 1);
    // A negative current index is raised to 0.
    EXPECT_EQ(back.m_currentIndex, 0);
}

// Two named stations are set up but only Pier has a formula in the Ok state, so a single station
// mark is expected in the drawing.
TEST(BIAxisSideList, ReportAndDrawing) {
    BIAxisStationData stations;
    stations.m_stationPositions.resize(2);
    stations.m_stationPositions.m_params[0].m_name = "Pier";
    stations.m_stationPositions.m_params[0].m_formula.m_state = TNParam_Ok;
    stations.m_stationPositions.m_params[0].m_formula.m_value = 40;
    stations.m_stationPositions.m_params[1].m_name = "Bad";
    BIAxisSideList list(&stations);
    AiReport report;
    // An empty list adds nothing to the report, not even a heading, and accepts a null format.
    list.buildReport(&report, nullptr);
    EXPECT_EQ(report.m_items.count(), 0);

    fillSide(*list.insertNewSideAxis(0), "Left");
    TNValueTree values;
    values.insertItem("w", AiValue(AiValue_Float, 12, 0));
    ASSERT_EQ(list.resolve(&values, &values, nullptr, nullptr), 0);
    // One fixed decimal, hence "100.0" and "-0.1" in the expected rows.
    TNNumberFormat format(1, TNNumberFormat_Fixed);
    list.buildReport(&report, &format);
    AIStringList lines;
    report.toTextLines(&lines);
    std::vector<std::string> texts;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        texts.push_back(line->text.text());
    // Form and param appear by name (Arc, Length) on the node with a curve, and as dashes on an
    // elevation node without one.
    const char* wanted[] = {"Secondary Input",
                            "Left",
                            "Plan offset",
                            "No\tStation\tOffset\tSkew\tForm\tParam\tP",
                            "2\t100.0\t7.0\t10.0\tArc\tLength\t30.0",
                            "Elevation offset",
                            "No\tStation\tOffset\tForm\tParam\tP",
                            "1\t0.0\t-0.1\t - \t - \t - "};
    for (const char* w : wanted) {
        bool found = false;
        for (const std::string& t : texts)
            found = found || t.find(w) != std::string::npos;
        EXPECT_TRUE(found) << w;
    }

    const BIAxisSidePlan& plan = list.m_items[0]->m_sidePlan;
    AxisSketch2D sketch;
    EXPECT_EQ(plan.buildSketch2D(&sketch, 0.001), 0);
    EXPECT_EQ(sketch.m_points.count(), 3);
    EXPECT_EQ(sketch.m_polylines.count(), 3); // straight, arc, straight
    EXPECT_EQ(sketch.m_arcCentres.count(), 1);
    ASSERT_EQ(sketch.m_stationPoints.count(), 1);
    const AiPoint2D shiftOffset = plan.getOffsetAtStation(40, nullptr);
    // The mark is drawn at station plus shift, not at the bare station 40, so that it lies on the
    // skewed axis.
    EXPECT_NEAR(sketch.m_stationPoints.first()->item.x, 40 + shiftOffset.x, 1e-12);
    EXPECT_NEAR(sketch.m_stationPoints.first()->item.y, shiftOffset.y, 1e-12);
    // The curve's samples lie on it, from its start to its end.
    const AiPointChain& curve = sketch.m_polylines.first()->item;
    const AxisSidePlanKneeItem& knee = plan.m_knees[0];
    EXPECT_NEAR(curve.m_points2D[0].x, knee.m_points[0].x, 1e-9);
    EXPECT_NEAR(curve.m_points2D[curve.count() - 1].x, knee.m_points[1].x, 1e-9);
    EXPECT_NEAR(curve.m_points2D[curve.count() - 1].y, knee.m_points[1].y, 1e-9);
}

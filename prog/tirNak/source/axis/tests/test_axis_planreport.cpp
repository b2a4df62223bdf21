/*
 * Checks the report tables and the drawing data made from a plan, given either as rows of elements
 * or as nodes with knees. Apart from the point counts of single curves, the tests fill a fixture,
 * resolve the geometry, build a report or the lists of points, labels and curves, and compare
 * texts, counts and positions. The element table and the curves need a resolved plan, while the
 * input table prints rows or nodes as entered. The table helpers read the last item of a report,
 * so a table must have been added last.
 */
#include "ai_report.h"
#include "axis/axis_plandrawdata.h"
#include "axis/axis_planreport.h"
#include "axis/tests/tn_plan_fixture.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tnplan;

namespace {

typedef std::vector<std::vector<std::string>> Rows;

// The table of the last report item, as texts.
Rows lastTable(const AiReport& report) {
    Rows rows;
    const AiReportTable& t = report.m_items.last()->item.m_table;
    for (int r = 0; r < t.m_rowCount; ++r) {
        rows.emplace_back();
        for (int c = 0; c < t.m_columnCount; ++c)
            rows.back().push_back(t.cell(r, c)->m_text.text());
    }
    return rows;
}

std::vector<std::string> captions(const AiReport& report) {
    std::vector<std::string> out;
    const AiReportTable& t = report.m_items.last()->item.m_table;
    for (int c = 0; c < t.m_columnCount; ++c)
        out.push_back(t.m_columns[c].m_caption.text());
    return out;
}

// Formats with the default number format, which the cells of the element table share, so a test
// need not spell out the digits.
std::string number(double v) {
    return tnFormatNumber(v, TNNumberFormat()).text();
}

// The units form row 0 of an element table, so the pieces begin at row 1.
const std::vector<std::string> UnitsLine = {"", "", "[m]", "-", "[m]", "[m]", "[degree]", "[degree]"};

} // namespace

TEST(AxisPlanReport, ElementPlanTables) {
    PlanFixture f;
    f.view.m_mode = BIAxisPlanMode_Elems;
    setRows(f.view.m_elems, {{0, 0, 0, 0.0, "A"}, {30, 40, 0, 0.0, "B"}});
    ASSERT_EQ(f.view.resolveGeometry(f.settings, "Ax"), 0);
    AiReport report;
    f.view.buildAiPrintingAxisElementsPlan(&report, f.settings);
    ASSERT_EQ(report.m_items.count(), 2);
    EXPECT_EQ(report.m_items.first()->item.m_kind, AiReportItem_Heading);
    EXPECT_EQ(report.m_items.first()->item.m_level, 2);
    EXPECT_EQ(std::string(report.m_items.first()->item.m_text.text()), "Axis Elements (plan view)");
    EXPECT_EQ(captions(report),
              (std::vector<std::string>{"Type", "T-Pt", "Length", "A", "R-start", "R-end", "dir-start", "dir-end"}));
    // The literal is split after the degree sign because a hex escape takes in every hex digit
    // that follows, and the 7 would become part of it. The angle is atan2(40, 30), about 53.1301
    // degrees: 0.1301 * 60 is 7.806 minutes, and 0.806 * 60 is about 48 seconds.
    const char* const dir = "53\xB0"
                            "7'48''";
    EXPECT_EQ(lastTable(report), (Rows{UnitsLine, {"straight", "A - B", "50.00000", "-", "-", "-", dir, dir}}));
    EXPECT_EQ(report.m_items.last()->item.m_table.m_keyColumn, 1); // continued parts repeat "T-Pt", not "Type"
    // directions in radiants say so in their header
    f.settings.m_angleUnit = TNAngleUnit_Radiant;
    AiReport radiants;
    f.view.buildAiPrintingAxisElementsPlan(&radiants, f.settings);
    EXPECT_EQ(lastTable(radiants)[0][6], "[radiant]");
    EXPECT_EQ(lastTable(radiants)[1][6], number(std::atan2(40.0, 30.0)));

    // the input table: " - " for the type of row 0 and for P1Phi0 outside row 0 and ClothR rows
    setRows(f.view.m_elems, {{0, 0, 0, 45.0}, {10, 10, AxisPlanElemType_Arc}, {20, 30, AxisPlanElemType_ClothR, 0.5}});
    // The input table is built from the rows without resolving the plan again: the formula in
    // error prints the name of its state, and 45 stays as entered although the angle unit is now
    // radiant. Three columns without a caption bring the table to eight, as many as the node table
    // has.
    f.view.m_elems.m_elems[1].m_northing.m_state = TNParam_ErrFormula;
    AiReport input;
    f.view.buildAiPrintingAxisInputPlan(&input, &f.settings.m_reportFormat);
    EXPECT_EQ(lastTable(input), (Rows{{"1", "0.00000", "0.00000", " - ", "45.00000", "", "", ""},
                                      {"2", "10.00000", "ErrFormula", "Arc", " - ", "", "", ""},
                                      {"3", "20.00000", "30.00000", "ClothR", "0.50000", "", "", ""}}));
    EXPECT_EQ(captions(input), (std::vector<std::string>{"No", "Easting", "Northing", "Type", "P1Phi0", "", "", ""}));
}

// Line, ClothS, Arc, ClothE, Line through the main points of a knee: the ClothS prints "-" and A^2/L as radii,
// the ClothE A^2/L and "-"; in gon.
TEST(AxisPlanReport, TransitionRadiiOfAnElementPlan) {
    PlanFixture k;
    // A left turn of 90 degrees, from east to north. P1 and P2 are 100 and R is 250, so each
    // clothoid has the length 100 * 100 / 250 = 40.
    setNodes(k.view.m_knees, {{0, 0}, {500, 0, 0, 100, 250, 0, 100}, {500, 500}});
    ASSERT_EQ(k.view.resolveGeometry(k.settings, "Ax"), 0);
    const AxisPlanKneeItem& knee = k.view.m_knees.m_knees[0];
    const AiPoint2D q1 = knee.m_trans1.m_origin, a = knee.m_arcStart, q2 = knee.m_trans2.m_origin,
                    b = aiRotate2DAround(knee.m_arcStart, knee.m_arcCentre, knee.m_arcAngle);
    PlanFixture f;
    f.settings.m_angleUnit = TNAngleUnit_Gon;
    f.view.m_mode = BIAxisPlanMode_Elems;
    setRows(f.view.m_elems, {{0, 0, 0, 0.0, "P0"},
                             {q1.x, q1.y, 0, 0.0, "TS"},
                             {a.x, a.y, AxisPlanElemType_ClothS, 0.0, "SC"},
                             {b.x, b.y, AxisPlanElemType_Arc, 0.0, "CS"},
                             {q2.x, q2.y, AxisPlanElemType_ClothE, 0.0, "ST"},
                             {500, 500, 0, 0.0, "E"}});
    ASSERT_EQ(f.view.resolveGeometry(f.settings, "Ax"), 0);
    AiReport report;
    f.view.buildAiPrintingAxisElementsPlan(&report, f.settings);
    Rows rows = lastTable(report);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][6], "[gon]");
    const double l = 100.0 * 100.0 / 250.0;
    EXPECT_EQ(rows[2], (std::vector<std::string>{"clothoid", "TS - SC", number(l), number(100.0), "-", number(250.0),
                                                 "0.00000", rows[2][7]}));
    EXPECT_EQ(rows[3][0], "arc");
    EXPECT_EQ(rows[3][3], "-");
    EXPECT_EQ(rows[3][4], number(250.0));
    EXPECT_EQ(rows[4][4], number(250.0));
    EXPECT_EQ(rows[4][5], "-");
    // The plan leaves northwards, and 90 degrees are 100 gon.
    EXPECT_EQ(rows[4][7], "100.00000");
    EXPECT_EQ(rows[5][1], "ST - E");
}

TEST(AxisPlanReport, PolygonTables) {
    TNLogCapture log;
    PlanFixture f;
    // a pure arc at K1, then a compound clothoid at K2 leaving K1's radius
    const AiPoint2D k1(1000, 0), k2 = k1 + AiPoint2D(std::cos(0.3), std::sin(0.3)) * 1000.0,
                                 e = k2 + AiPoint2D(std::cos(0.8), std::sin(0.8)) * 1000.0;
    // The legs run at 0, 0.3 and 0.8 radians, so K1 turns by 0.3 and K2 by 0.5, both to the left.
    setNodes(f.view.m_knees, {{0, 0, 0, 0, 0, 0, 0, "S"},
                              {k1.x, k1.y, 0, 0, 600, 0, 0, "K1"},
                              {k2.x, k2.y, AxisPlanTransType_CCLen, 60, 250, AxisPlanTransType_Len, 50, "K2"},
                              {e.x, e.y}});
    ASSERT_EQ(f.view.resolveGeometry(f.settings, "Ax"), 0);
    AiReport report;
    f.view.buildAiPrintingAxisElementsPlan(&report, f.settings);
    EXPECT_EQ(captions(report)[3], "Parameter");
    Rows rows = lastTable(report);
    std::vector<std::string> types;
    for (const auto& r : rows)
        types.push_back(r[0]);
    // Row 0 is the units line with an empty type, and the seven pieces follow in order along the
    // plan. K1 gives a single arc, since its P1 and P2 are 0.
    EXPECT_EQ(types,
              (std::vector<std::string>{"", "straight", "arc", "straight", "clothoid", "arc", "clothoid", "straight"}));
    EXPECT_EQ(rows[2][1], "K1");
    EXPECT_EQ(rows[2][4], number(600.0)); // R-start = R-end = R
    EXPECT_EQ(rows[2][5], number(600.0));
    EXPECT_EQ(rows[4][1], "K2");
    EXPECT_EQ(rows[4][3], number(60.0));  // the node's P1
    EXPECT_EQ(rows[4][4], number(600.0)); // the compound transition starts at the previous knee's radius
    EXPECT_EQ(rows[4][5], number(250.0));
    EXPECT_EQ(rows[6][4], number(250.0)); // a plain second transition: its end radius, then "-"
    EXPECT_EQ(rows[6][5], "-");
    // A straight belongs to no node, so its point cell is a dash, and its direction is the same at
    // both ends.
    EXPECT_EQ(rows[1][1], "-");
    EXPECT_EQ(rows[1][6], rows[1][7]);
    EXPECT_EQ(rows[1][6], "0\xB0"
                          "0'0''");

    AiReport input;
    // Without a format the numbers print without trailing zeros: 60, not 60.00000.
    f.view.buildAiPrintingAxisInputPlan(&input, nullptr);
    Rows in = lastTable(input);
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[0], (std::vector<std::string>{"1", "0", "0", " - ", " - ", " - ", " - ", " - "}));
    EXPECT_EQ(in[2], (std::vector<std::string>{"3", in[2][1], in[2][2], "CCLen", "60", "250", "Len", "50"}));
    EXPECT_EQ(in[3][3], " - ");
    EXPECT_EQ(captions(input),
              (std::vector<std::string>{"No", "Easting", "Northing", "Type1", "P1", "R", "Type2", "P2"}));

    // an unresolved plan gives no element table
    f.view.m_knees.setCountNodes(3);
    // Another node count makes the resolved plan invalid; the builder then adds nothing, not even
    // the heading.
    AiReport none;
    f.view.buildAiPrintingAxisElementsPlan(&none, f.settings);
    EXPECT_EQ(none.m_items.count(), 0);
}

TEST(AxisPlanReport, PointCountsOfCurves) {
    AiPointChain arc;
    // 35 points make 34 steps, and index 34 must lie at the full angle of 1 radian. At the
    // extremes, a tiny arc still has 2 points, and a tolerance and radius of 0 give 1000 points
    // instead of a division by zero or an endless count.
    arc.setArc2D(0.01, 100.0, 1.0, AiPoint2D(100, 0), AiPoint2D(0, 0));
    ASSERT_EQ(arc.count(), 35);
    EXPECT_NEAR(arc.m_points2D[34].x, 100.0 * std::cos(1.0), 1e-12);
    EXPECT_NEAR(arc.m_points2D[34].y, 100.0 * std::sin(1.0), 1e-12);
    arc.setArc2D(0.01, 100.0, 1e-3, AiPoint2D(100, 0), AiPoint2D(0, 0));
    EXPECT_EQ(arc.count(), 2);
    arc.setArc2D(0.0, 0.0, 6.0, AiPoint2D(100, 0), AiPoint2D(0, 0));
    EXPECT_EQ(arc.count(), 1000);
    // These count steps, not points: 24 steps become the 25 points of the chain below. A zero in
    // the second argument gives 1000 steps, zeros in all three give 2.
    EXPECT_EQ(axisPlanTransitionSteps(100.0, 100.0, 0.01), 24);
    EXPECT_EQ(axisPlanTransitionSteps(100.0, 0.0, 0.01), 1000);
    EXPECT_EQ(axisPlanTransitionSteps(0.0, 0.0, 0.0), 2);

    AxisPlanElemTransition t;
    t.m_length = 100.0;
    t.m_param = 100.0;
    AxisPlanDrawData data;
    data.addElemTransition(0.01, t);
    ASSERT_EQ(data.m_polylines.count(), 1);
    const AiPointChain& chain = data.m_polylines.first()->item;
    ASSERT_EQ(chain.count(), 25);
    EXPECT_EQ(chain.m_points2D[24].x, t.pointAt(100.0).x);
    EXPECT_EQ(data.m_curveStarts.count(), 1);
}

TEST(AxisPlanReport, PolygonDrawingData) {
    PlanFixture f;
    // a Regular knee with transitions, a Linear one and a Reduced one
    setNodes(f.view.m_knees, {{0, 0, 0, 0, 0, 0, 0, "S"},
                              {1000, 0, 0, 80, 300, 0, 60, "K1"},
                              {2000, 500, 0, 0, 100},
                              {3000, 1000, 0, 300, 200, 0, 300, "K3"},
                              {4000, 800}});
    f.stations.m_stationPositions.resize(3);
    const char* names[] = {"ok", "ambiguous", "missing"};
    // The first two states give a station mark, the third does not. The values are the stations
    // 100, 200 and 300.
    const int states[] = {TNParam_Ok, TNParam_AmbigousName, TNParam_MissVarInFormula};
    for (int i = 0; i < 3; ++i) {
        TNParam& p = f.stations.m_stationPositions.m_params[i];
        p.m_name = names[i];
        p.m_formula.m_state = states[i];
        p.m_formula.m_value = 100.0 * (i + 1);
    }
    ASSERT_EQ(f.view.resolveGeometry(f.settings, "Ax"), 0);
    // The third node lies on the straight from K1 to K3, so it has no turn in spite of its radius
    // 100. At K3 the parameter 300 and radius 200 ask for transitions of 300 * 300 / 200 = 450,
    // each turning by 450 / (2 * 200) = 1.125 radians, while the legs turn by only about 0.66; so
    // there is no room for an arc.
    ASSERT_EQ(f.view.m_knees.m_knees[1].m_state, AxisKneeSystem_Linear);
    ASSERT_EQ(f.view.m_knees.m_knees[2].m_state, AxisKneeSystem_Reduced);
    AxisPlanDrawData data;
    data.m_junctions.append(AiPoint2D(7, 7)); // lists are appended to
    EXPECT_EQ(f.view.buildDrawData(&data, 0.05), 0);
    EXPECT_EQ(data.m_points.count(), 5);
    std::vector<std::string> labels;
    for (const AiNamedPoint2D& p : data.m_labels)
        labels.push_back(p.m_name.text());
    // A node without a name is labelled with its number alone.
    EXPECT_EQ(labels, (std::vector<std::string>{"1: S", "2: K1", "3", "4: K3", "5"}));
    // arc, 2 transitions, straight; straight to the Linear IP; 2 transitions, straight; the last straight
    EXPECT_EQ(data.m_polylines.count(), 9);
    EXPECT_EQ(data.m_curveStarts.count(), 2);
    EXPECT_EQ(data.m_curveEnds.count(), 2);
    EXPECT_EQ(data.m_arcCentres.count(), 5); // 4 of the arc, the junction's centre of curvature
    ASSERT_EQ(data.m_junctions.count(), 2);
    const AxisPlanKneeItem& reduced = f.view.m_knees.m_knees[2];
    // The reduced transitions meet in one point with no arc between them, so m_arcStart is that
    // point.
    const AiPoint2D junction = data.m_junctions.last()->item;
    EXPECT_LT(junction.distanceTo(reduced.m_arcStart), 1e-9);
    EXPECT_NEAR(data.m_arcCentres.last()->item.distanceTo(junction), reduced.m_trans1.endRadius(), 1e-9);
    // every polyline runs along the plan: the transition 2 chain ends at the second tangent point
    const AxisPlanKneeItem& regular = f.view.m_knees.m_knees[0];
    int i = 0;
    for (const AiPointChain& chain : data.m_polylines) {
        // Index 2 is the second transition of the first knee, after its arc and its first
        // transition. Its chain begins at the end of the arc, although the transition has its
        // origin at the other end.
        if (i == 2) {
            EXPECT_LT(chain.m_points2D[chain.count() - 1].distanceTo(regular.m_trans2.m_origin), 1e-12);
            EXPECT_LT(chain.m_points2D[0].distanceTo(
                          aiRotate2DAround(regular.m_arcStart, regular.m_arcCentre, regular.m_arcAngle)),
                      1e-9);
        }
        ++i;
    }
    // station marks: Ok and AmbigousName, at their plan positions
    ASSERT_EQ(data.m_stationPoints.count(), 2);
    EXPECT_EQ(std::string(data.m_stationPoints.last()->item.m_name.text()), "ambiguous");
    // Station 200 is also length 200 here, since the record starts with the offset 0.0 at the
    // plan's start and stations growing along it.
    EXPECT_LT(data.m_stationPoints.last()->item.distanceTo(f.view.evalAtLength(200.0)), 1e-12);

    // a plan that was never resolved gives only its points and labels
    PlanFixture g;
    setNodes(g.view.m_knees, {{0, 0}, {10, 0}});
    AxisPlanDrawData empty;
    EXPECT_EQ(g.view.buildDrawData(&empty, 0.05), 0);
    EXPECT_EQ(empty.m_polylines.count(), 0);
    EXPECT_EQ(empty.m_labels.count(), 0);
}

TEST(AxisPlanReport, ElementDrawingData) {
    PlanFixture f;
    f.view.m_mode = BIAxisPlanMode_Elems;
    setRows(f.view.m_elems,
            {{0, 0, 0, 0.0, "A"}, {100, 0}, {150, 10, AxisPlanElemType_ClothS}, {200, 60, AxisPlanElemType_Arc}});
    ASSERT_EQ(f.view.resolveGeometry(f.settings, "Ax"), 0);
    AxisPlanDrawData data;
    f.view.buildDrawData(&data, 0.01);
    // Four rows make three pieces. The single arc adds four centre entries, as the arc of the knee
    // did above.
    EXPECT_EQ(data.m_polylines.count(), 3);
    EXPECT_EQ(data.m_curveStarts.count(), 1);
    EXPECT_EQ(data.m_arcCentres.count(), 4);
    EXPECT_EQ(std::string(data.m_labels.first()->item.m_name.text()), "1: A");
    EXPECT_EQ(data.m_labels.count(), 4);
}

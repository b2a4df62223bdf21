// The axis report: which parts appear for which settings and types, the tables of the parts, and the two
// listings.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "axis/tests/tn_axis_fixture.h"
#include "axis/tests/tn_plan_fixture.h"
#include "model/ai_point2d.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tnaxis;

namespace {

// Cell texts by row, then column, so that a whole table can be compared in one EXPECT_EQ. In the
// tables of the report parts row 0 holds the units and the data starts at row 1.
typedef std::vector<std::vector<std::string>> Rows;

// The texts keep the order of the report, so a comparison with a list checks the sequence of the
// parts as well as their presence. Headings of another level are passed over.
std::vector<std::string> headings(const AiReport& report, int level) {
    std::vector<std::string> out;
    for (const AiReportItem& item : report.m_items)
        if (item.m_kind == AiReportItem_Heading && item.m_level == level)
            out.push_back(item.m_text.text());
    return out;
}

// Copies the texts within the table's own row and column counts. The row is added before its cells
// are read, so a table without columns still gives the right number of rows.
Rows rowsOf(const AiReportTable& t) {
    Rows rows;
    for (int r = 0; r < t.m_rowCount; ++r) {
        rows.emplace_back();
        for (int c = 0; c < t.m_columnCount; ++c)
            rows.back().push_back(t.cell(r, c)->m_text.text());
    }
    return rows;
}

// Joins caption, width and alignment of a column into one text such as "Name/10/2", so one
// comparison covers the whole column layout and a mismatch prints readably.
std::vector<std::string> captions(const AiReportTable& t) {
    std::vector<std::string> out;
    for (int c = 0; c < t.m_columnCount; ++c)
        out.push_back(std::string(t.m_columns[c].m_caption.text()) + "/" + std::to_string(t.m_columns[c].m_width) +
                      "/" + std::to_string(t.m_columns[c].m_align));
    return out;
}

// The table of the only report item that is a table.
const AiReportTable& onlyTable(const AiReport& report) {
    // The pointer leads into the report and is returned as a reference, so the report has to
    // outlive the result. That is also why the loop binds its items by reference: a copy would be
    // gone after the loop.
    const AiReportTable* table = nullptr;
    int count = 0;
    for (const AiReportItem& item : report.m_items)
        if (item.m_kind == AiReportItem_Table) {
            table = &item.m_table;
            ++count;
        }
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and can't stand in a
    // function that returns one. The failure is recorded and the test goes on.
    EXPECT_EQ(count, 1);
    // Stands in when the report has no table, so that the caller reads an empty table and not a
    // null pointer. It is static because a reference to it leaves the function.
    static const AiReportTable empty;
    return table ? *table : empty;
}

// strtod yields 0 for a text that doesn't start with a number, such as "-" or "Error"; cells meant
// to hold such texts are therefore compared as strings.
double num(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Formats with the default number format, which gives five decimals: 100 becomes "100.00000". This
// suits values that are exact or come from the same source as the cell; lengths with a factor of
// pi are compared as numbers with a tolerance.
std::string fmt(double v) {
    return tnFormatNumber(v, TNNumberFormat()).text();
}

// An angle cell in gon, compared across the wrap at 400.
void expectGon(const std::string& cell, double expected, const char* what) {
    // Maps the difference into -200 to 200. A cell of 399.99999 against an expected 0 gives
    // 999.99999, 199.99999 after fmod, and so -0.00001 instead of nearly 400. Of the 600, 200
    // centres the range and 400 keeps the argument of fmod positive for a cell near 0 and an
    // expected angle near 400.
    const double d = std::fmod(num(cell) - expected + 600.0, 400.0) - 200.0;
    EXPECT_LT(std::fabs(d), 1e-4) << what << ": " << cell << " expected " << expected;
}

// Settings with each part flag on. A part that is still absent from a report is then left out for
// another reason, such as the axis type or formulas that are not valid.
TNProjSetting allParts(int angleUnit = TNAngleUnit_Degree) {
    TNProjSetting settings;
    for (int& part : settings.m_axisReportParts)
        part = 1;
    settings.m_angleUnit = angleUnit;
    return settings;
}

// A right-angled IP polygon: (0, 0), (1000, 0), (1000, 1000) [, (2000, 1000)], stations from 100, an arc of
// radius 100 at each knee with clothoids of parameter a.
void rightAngles(BIAxis& axis, const char* a, bool twoKnees) {
    // Each row reads easting, northing, entry clothoid, radius, exit clothoid, name. The values
    // are formula texts, and the end points leave the curve fields blank. The turn at B is to the
    // left, from +x to +y.
    std::vector<Ip> ips = {
        {"0", "0", "", "", "", "A"}, {"1000", "0", a, "100", a, "B"}, {"1000", "1000", "", "", "", "C"}};
    if (twoKnees) {
        // C changes from the end point to a knee, so its row is replaced by one with curve values.
        // Its turn is to the right, back to +x, which gives the second knee the opposite sense.
        ips[2] = {"1000", "1000", a, "100", a, "C"};
        ips.push_back({"2000", "1000", "", "", "", "D"});
    }
    setIps(axis, ips);
    // The nodes are given in stations with the offset included: E1 at 100 is the start of the
    // axis. Grades of +2 % and -2 % with radius 5000 give a curve of 5000 * 0.04 = 200 in station,
    // from 500 to 700.
    setVerts(axis.m_shearPlan, {{"100", "10", "", TNVertCurveForm_Parab, "E1"},
                                {"600", "20", "5000", TNVertCurveForm_Parab, "E2"},
                                {"1100", "10", "", TNVertCurveForm_Parab, "E3"}});
    axis.m_stationData.m_offset.m_text = "100";
}

// A straight along +x with stations from 100 at height 5, station positions and two secondary axes.
void straightWithSides(BIAxis& axis) {
    // The plan is 1000 long, so with the offset of 100 the stations run from 100 to 1100, the same
    // range as the two elevation nodes.
    setIps(axis, {{"0", "0"}, {"1000", "0"}});
    setVerts(axis.m_shearPlan, {{"100", "5"}, {"1100", "5"}});
    axis.m_stationData.m_offset.m_text = "100";
    // "nowhere" names no known variable, so this position stays unresolved between two good ones.
    // The axis can't become valid, which is why the test that uses this set-up doesn't ask for a
    // valid result.
    tnitem::fillRows(axis.m_stationData.m_stationPositions, {{"P1", "150"}, {"bad", "nowhere"}, {"P2", "300"}});
    TNCSSideAxis* s =
        addSide(axis, "S", {{"100", "5", ""}, {"100", "6"}, {"200", "7", "10"}}, {{"100", "-0.5"}, {"300", "-0.7"}});
    // The two nodes at one station make its side plan fail; the report lists what resolved.
    (void)s;
    // T reaches past both ends of the main axis, so the positions at 150 and 300 lie well inside
    // it. It gets no heights of its own.
    addSide(axis, "T", {{"0", "-3"}, {"2000", "-3"}});
}

} // namespace

// One axis is reported three times: with each flag on, with a single flag on, and as a polygon
// axis. The set-up gives a comment, a station position, a parameter and a secondary axis, so that
// the parts which list them have something to show.
TEST(BIAxisReport, PartsFollowSettingsAndType) {
    AxisProject ap(tnitem::Rows{{"G_r", "400"}});
    rightAngles(ap.axis(), "30", false);
    tnitem::fillRows(ap.axis().m_stationData.m_stationPositions, {{"P1", "150"}});
    addParam(ap.axis(), "w", {{"0", "1"}, {"10", "2"}});
    addSide(ap.axis(), "S", {{"0", "5"}, {"2000", "5"}});
    // The comment doesn't depend on the part flags: its heading is also expected in the second
    // report, where the station points are the one part switched on.
    ap.item->m_comment = "note";
    // The parts behind the input show resolved geometry, so the calculation has to come before
    // buildReport.
    ASSERT_EQ(ap.calc(), BIValidState_Valid);

    AiReport report;
    TNProjSetting settings = allParts();
    ap.item->buildReport(&report, &settings);
    EXPECT_EQ(headings(report, 2),
              (std::vector<std::string>{"Comment:", "Type", "Station type and offset", "Local parameters Input",
                                        "Plan view Input", "Elevation Input", "Stations Input", "Secondary Input",
                                        "Parameter Input", "Tangent Polygon (plan view)", "Axis Elements (plan view)",
                                        "Axis Transition Points (plan view)", "Tangent Polygon (elevation)",
                                        "Axis Transition Points (elevation)", "Station Points", "Secondary Axes",
                                        "Conjugated Station Points"}));

    // Only the station points.
    for (int& part : settings.m_axisReportParts)
        part = 0;
    settings.m_axisReportParts[TNAxisReportPart_StationPoints] = 1;
    AiReport one;
    ap.item->buildReport(&one, &settings);
    EXPECT_EQ(headings(one, 2), (std::vector<std::string>{"Comment:", "Station Points"}));

    // A polygon axis: the input and the station points, whatever the flags.
    ap.axis().setAxisType(BIAxisType_Polygon);
    ap.calc(); // resolves the reference direction; the polygon itself has no nodes
    AiReport polygon;
    // The flags were cleared for the report before, so they are set again. What is missing now is
    // left out because of the type: plan view, elevation and secondary axes don't appear, though
    // their data is still in the axis.
    settings = allParts();
    ap.item->buildReport(&polygon, &settings);
    EXPECT_EQ(headings(polygon, 2),
              (std::vector<std::string>{"Comment:", "Type", "Station type and offset", "Local parameters Input",
                                        "Reference direction axis local Z", "Polygon Input", "Polygon Points",
                                        "Stations Input", "Parameter Input", "Station Points"}));
    // The paragraphs hold the comment, the axis type and the reference direction, which comes out
    // as (0, 0, 1) after the calculation.
    std::vector<std::string> texts;
    for (const AiReportItem& item : polygon.m_items)
        if (item.m_kind == AiReportItem_Paragraph)
            texts.push_back(item.m_text.text());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"note", "Axis by 3D Polygon", "X: 0.00000", "Y: 0.00000", "Z: 1.00000"}));

    // The station offset table of the input part.
    AiReport input;
    // Calls the input part directly, without the parts around it. The first table of that part is
    // the one for the offset, so the loop stops after it.
    ap.axis().reportInput(&input, settings);
    for (const AiReportItem& item : input.m_items) {
        if (item.m_kind != AiReportItem_Table)
            continue;
        EXPECT_EQ(captions(item.m_table),
                  (std::vector<std::string>{"Type/16/2", "Offset Formula/30/0", "Offset/16/1"}));
        // This table has no row of units. It shows the formula text "100" next to its resolved
        // value.
        EXPECT_EQ(rowsOf(item.m_table), (Rows{{"StartUp", "100", "100.00000"}}));
        break;
    }
}

// The same report part is run on a plan given by intersection points and on one given by elements.
// Each block has its own project, so nothing carries over.
TEST(BIAxisReport, TangentPolygonInPlan) {
    {
        AxisProject ap;
        // A clothoid parameter of "0" leaves a pure arc. For a right angle its tangent length
        // equals the radius, so the arc starts 100 before B and is 50 * pi = 157.07963 long.
        rightAngles(ap.axis(), "0", false);
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        AiReport report;
        // In gon a right angle is 100, which gives round numbers. Directions count from +x towards
        // +y, and the backward one points back to the node before: at B it is 200, towards A.
        ap.axis().reportTangentPolygonPlan(&report, allParts(TNAngleUnit_Gon));
        const AiReportTable& table = onlyTable(report);
        EXPECT_EQ(captions(table),
                  (std::vector<std::string>{"Name/10/2", "Easting/16/1", "Northing/16/1", "direction bwd/30/1",
                                            "direction fwd/30/1", "conj.Station/16/1"}));
        const Rows rows = rowsOf(table);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"", "[m]", "[m]", "[gon]", "[gon]", "[m]"}));
        EXPECT_EQ(rows[1][0], "A");
        // The first point has no leg behind it and the last none ahead, so these cells hold a dash
        // and not an angle.
        EXPECT_EQ(rows[1][3], "-");
        expectGon(rows[1][4], 0.0, "A fwd");
        EXPECT_EQ(rows[1][5], fmt(100.0));
        // The coordinates are those of the corner itself, which the curve cuts off, while the
        // station in the last column belongs to a point on the arc.
        EXPECT_EQ(rows[2][1], fmt(1000.0));
        expectGon(rows[2][3], 200.0, "B bwd");
        expectGon(rows[2][4], 100.0, "B fwd");
        // The middle of the 90 degree arc of radius 100 that starts 100 before B.
        EXPECT_NEAR(num(rows[2][5]), 100.0 + 900.0 + 25.0 * AI_PI, 1e-5);
        expectGon(rows[3][3], 300.0, "C bwd");
        EXPECT_EQ(rows[3][4], "-");
        // The offset, two straights of 900 and the whole arc: 100 + 1800 + 157.07963 = 2057.07963.
        EXPECT_NEAR(num(rows[3][5]), 100.0 + 1800.0 + 50.0 * AI_PI, 1e-5);

        // The unit is taken from the settings at the time of the report, so the axis needs no new
        // calculation between these calls.
        AiReport degrees, radiants;
        ap.axis().reportTangentPolygonPlan(&degrees, allParts(TNAngleUnit_Degree));
        ap.axis().reportTangentPolygonPlan(&radiants, allParts(TNAngleUnit_Radiant));
        EXPECT_EQ(rowsOf(onlyTable(degrees))[0][3], "[degree]");
        EXPECT_EQ(rowsOf(onlyTable(radiants))[0][3], "[radiant]");

        // Formulas not valid: no part at all.
        ap.axis().m_planView.m_formulasValid = false;
        AiReport none;
        ap.axis().reportTangentPolygonPlan(&none, allParts());
        // Not even the heading is written.
        EXPECT_EQ(none.m_items.count(), 0);
    }
    {
        // Elements: a straight and a quarter circle of radius 100 ending the plan.
        AxisProject ap;
        BIAxis& axis = ap.axis();
        axis.setAxisType(BIAxisType_PlanElem);
        KEElems& elems = axis.m_planView.m_elems;
        elems.setCountElems(3);
        const char* xy[3][2] = {{"0", "0"}, {"100", "0"}, {"200", "100"}};
        // The type at an index describes the piece that ends at that point: the arc at index 2
        // runs from (100, 0) to (200, 100).
        const int types[3] = {AxisPlanElemType_Line, AxisPlanElemType_Line, AxisPlanElemType_Arc};
        for (int i = 0; i < 3; ++i) {
            elems.m_elems[i].m_name.appendFormat("R%d", i);
            elems.m_elems[i].m_easting.m_text = xy[i][0];
            elems.m_elems[i].m_northing.m_text = xy[i][1];
            elems.m_elems[i].m_p1Phi0.m_text = "0";
            elems.m_elems[i].m_type = types[i];
        }
        setVerts(axis.m_shearPlan, {{"0", "0"}, {"100", "0"}});
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        AiReport report;
        axis.reportTangentPolygonPlan(&report, allParts(TNAngleUnit_Gon));
        const Rows rows = rowsOf(onlyTable(report));
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1][0], "R0");
        // Unlike the end points of the polygon above, the ends of an element plan have both
        // directions; no cell holds a dash.
        expectGon(rows[1][3], 200.0, "R0 bwd");
        expectGon(rows[1][4], 0.0, "R0 fwd");
        EXPECT_EQ(rows[1][5], fmt(0.0));
        expectGon(rows[2][3], 200.0, "R1 bwd");
        // The tangent leaving R1 is that of the arc's start, not of its end.
        expectGon(rows[2][4], 0.0, "R1 fwd");
        EXPECT_EQ(rows[2][5], fmt(100.0));
        // The quarter circle ends heading along +y, which is 100 gon, so looking back gives 300.
        // The chord from R1 to R2 would be at 50 gon: the table shows tangents, not chords.
        expectGon(rows[3][3], 300.0, "R2 bwd");
        expectGon(rows[3][4], 100.0, "R2 fwd");
        // No offset is set here, so stations start at 0: the straight of 100 plus a quarter circle
        // of 157.07963.
        EXPECT_NEAR(num(rows[3][5]), 100.0 + 50.0 * AI_PI, 1e-5);

        // Transition points of the elements: the arc's tangent point and the type change.
        AiReport points;
        axis.reportTransPointsPlan(&points, allParts());
        const Rows t = rowsOf(onlyTable(points));
        // The units and two points. The arc ends together with the plan, so there is no change of
        // type to report at R2.
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[1][0], "R1");
        EXPECT_EQ(t[1][1], "S-A");
        EXPECT_EQ(t[1][2], fmt(100.0));
        EXPECT_EQ(t[2][1], "AV");
        EXPECT_EQ(t[2][3], fmt(200.0)); // the end tangents meet at (200, 0)
        EXPECT_EQ(t[2][4], fmt(0.0));
        // The intersection of the tangents doesn't lie on the axis, so it has no elevation.
        EXPECT_EQ(t[2][5], "-");
    }
}

TEST(BIAxisReport, TransitionPointsOfKnees) {
    // In the type codes S stands for the straight, C for the clothoid and A for the arc; AV is the
    // intersection of the arc's end tangents and AC its centre. Without clothoids a knee gives
    // four rows instead of six, and a second knee repeats the six rows under its own name.
    struct Case {
        const char* a;
        bool twoKnees;
        std::vector<std::string> types;
        std::vector<std::string> names;
    } cases[] = {
        {"30", false, {"S-C", "C-A", "AV", "AC", "A-C", "C-S"}, {"B", "B", "B", "B", "B", "B"}},
        {"0", false, {"S-A", "AV", "AC", "A-S"}, {"B", "B", "B", "B"}},
        {"30",
         true,
         {"S-C", "C-A", "AV", "AC", "A-C", "C-S", "S-C", "C-A", "AV", "AC", "A-C", "C-S"},
         {"B", "B", "B", "B", "B", "B", "C", "C", "C", "C", "C", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        AxisProject ap;
        rightAngles(ap.axis(), c.a, c.twoKnees);
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        AiReport report;
        ap.axis().reportTransPointsPlan(&report, allParts());
        EXPECT_EQ(headings(report, 2), std::vector<std::string>{"Axis Transition Points (plan view)"});
        const Rows rows = rowsOf(onlyTable(report));
        ASSERT_EQ(rows.size(), c.types.size() + 1);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"", "", "[m]", "[m]", "[m]", "[m]"}));
        std::vector<std::string> types, names;
        // Starts at 1 to skip the units.
        for (size_t i = 1; i < rows.size(); ++i) {
            names.push_back(rows[i][0]);
            types.push_back(rows[i][1]);
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(names, c.names);
        // The first knee starts its curve where its first row says, on the axis.
        const AxisPlanKneeItem& knee = ap.axis().m_planView.m_knees.m_knees[0];
        // m_startLength counts along the plan from its first point, without the station offset.
        // The first leg runs along +x from the origin, so the same length is also the easting. For
        // the pure arc this gives station 1000 at (900, 0).
        EXPECT_EQ(rows[1][2], fmt(100.0 + knee.m_startLength));
        EXPECT_EQ(rows[1][3], fmt(knee.m_startLength));
        EXPECT_EQ(rows[1][4], fmt(0.0));
        // The arc centre of the pure arc lies 100 to the left of the first tangent point.
        if (std::string(c.a) == "0") {
            EXPECT_EQ(rows[3][3], fmt(900.0));
            EXPECT_EQ(rows[3][4], fmt(100.0));
            // Like the intersection of the tangents, the centre lies off the axis and has no
            // elevation.
            EXPECT_EQ(rows[3][5], "-");
            EXPECT_NEAR(num(rows[4][2]), 100.0 + 900.0 + 50.0 * AI_PI, 1e-5); // the end of the arc
        }
    }
}

// Runs the two elevation parts on a regular curve first and then on nodes that give none. Each
// call gets its own report, because onlyTable expects exactly one table in it.
TEST(BIAxisReport, ElevationParts) {
    AxisProject ap;
    rightAngles(ap.axis(), "0", false);
    ASSERT_EQ(ap.calc(), BIValidState_Valid);
    const TNProjSetting settings = allParts();
    AiReport polygon;
    ap.axis().reportTangentPolygonElev(&polygon, settings);
    const AiReportTable& table = onlyTable(polygon);
    EXPECT_EQ(captions(table), (std::vector<std::string>{"Name/10/2", "Station/16/1", "Elevation/16/1",
                                                         "dz/ds bwd/16/1", "dz/ds fwd/16/1", "R/16/1", "L-R/16/1"}));
    const AxisShearKneeItem& knee = ap.axis().m_shearPlan.m_knees[0];
    // The backward grade is measured looking back, so its sign is turned: from E2 back to E1 the
    // height falls 10 in 500, hence -2, and from E3 back to E2 it rises, hence 2. The last column
    // is the length along the curve, slightly more than the 200 in station.
    EXPECT_EQ(rowsOf(table), (Rows{{"", "[m]", "[m]", "[%]", "[%]", "[m]", "[m]"},
                                   {"E1", fmt(100), fmt(10), "-", fmt(2), "-", "-"},
                                   {"E2", fmt(600), fmt(20), fmt(-2), fmt(-2), fmt(5000), fmt(knee.m_curveLength)},
                                   {"E3", fmt(1100), fmt(10), fmt(2), "-", "-", "-"}}));

    AiReport points;
    ap.axis().reportTransPointsElev(&points, settings);
    const Rows rows = rowsOf(onlyTable(points));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "E2");
    EXPECT_EQ(rows[1][1], "P-S");
    EXPECT_EQ(rows[1][2], fmt(knee.m_points[0].x));
    EXPECT_EQ(rows[2][1], "P-E");
    // Takes the height by another way, through the finished axis. The curve ends at station 700,
    // where the falling leg is at 20 - 0.02 * 100 = 18.
    const AiPoint3D end = ap.axis().getMainPointAtStation(knee.m_points[1].x, nullptr);
    EXPECT_EQ(rows[2][5], fmt(end.z));

    // Two nodes at one station give a singular grade; no regular curve leaves only the units.
    setVerts(ap.axis().m_shearPlan, {{"100", "10"}, {"100", "12", "0"}, {"600", "12"}});
    ap.calc();
    AiReport singular, none;
    ap.axis().reportTangentPolygonElev(&singular, settings);
    const Rows s = rowsOf(onlyTable(singular));
    // Both cells belong to the same leg of zero station length, seen from its two ends: forward
    // from the first node and backward from the second.
    EXPECT_EQ(s[1][4], "singularity");
    EXPECT_EQ(s[2][3], "singularity");
    ap.axis().reportTransPointsElev(&none, settings);
    EXPECT_EQ(rowsOf(onlyTable(none)).size(), 1u);
}

TEST(BIAxisReport, StationsAndSecondaryAxes) {
    AxisProject ap;
    straightWithSides(ap.axis());
    // The result is not checked: the position "bad" and the side plan of S can't be resolved. The
    // parts are expected to list the rest all the same.
    ap.calc();
    BIAxis& axis = ap.axis();
    const TNProjSetting settings = allParts();

    AiReport stations;
    axis.reportStationPoints(&stations, settings);
    // Station 150 less the offset of 100 gives easting 50. For the failed position the station
    // cell names the error state and the other cells say Error, so the row is kept.
    EXPECT_EQ(rowsOf(onlyTable(stations)), (Rows{{"", "[m]", "[m]", "[m]", "[m]"},
                                                 {"P1", fmt(150), fmt(50), fmt(0), fmt(5)},
                                                 {"bad", "MissVarInFormula", "Error", "Error", "Error"},
                                                 {"P2", fmt(300), fmt(200), fmt(0), fmt(5)}}));

    AiReport sides;
    axis.reportSecondaryAxes(&sides, settings);
    EXPECT_EQ(captions(onlyTable(sides)), (std::vector<std::string>{"Name/20/2", "Station/16/1", "Offset trans/16/1",
                                                                    "Skew plan/16/1", "Offset elev./16/1"}));
    // The plan and elevation nodes of one axis are merged by station, with a dash where one of the
    // two has nothing. At 100, where S has two plan nodes, the first one's offset of 5 appears.
    // The name stands in the first row of its axis.
    EXPECT_EQ(rowsOf(onlyTable(sides)), (Rows{{"", "[m]", "[m]", "[deg]", "[m]"},
                                              {"S", fmt(100), fmt(5), "-", fmt(-0.5)},
                                              {"", fmt(200), fmt(7), fmt(10), "-"},
                                              {"", fmt(300), "-", "-", fmt(-0.7)},
                                              {"T", fmt(0), fmt(-3), fmt(0), "-"},
                                              {"", fmt(2000), fmt(-3), fmt(0), "-"}}));

    // T is a straight 3 m to the right; S did not resolve and answers what its side plan holds.
    AiReport conjugated;
    axis.reportConjugatedStations(&conjugated, settings);
    const Rows rows = rowsOf(onlyTable(conjugated));
    // The units and one row for each pair of the two resolved positions and the two axes; "bad"
    // gives no rows. The position's name is not repeated in its second row.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"", "", "[m]", "[m]", "[m]", "[m]"}));
    EXPECT_EQ(rows[1][0], "P1");
    EXPECT_EQ(rows[1][1], "S");
    // T lies 3 to the right of the main axis at easting 50. The elevation 5 is that of the main
    // axis, as T has no heights.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "T", fmt(150), fmt(50), fmt(-3), fmt(5)}));
    EXPECT_EQ(rows[3][0], "P2");
    EXPECT_EQ(rows[4], (std::vector<std::string>{"", "T", fmt(300), fmt(200), fmt(-3), fmt(5)}));
}

// The listings are made although the axis is not valid: they start with a warning and then give
// what was resolved. The tests compare whole lines, so spaces and tabs count too.
TEST(BIAxisReport, Listings) {
    AxisProject ap;
    rightAngles(ap.axis(), "30", false);
    tnitem::fillRows(ap.axis().m_stationData.m_stationPositions, {{"P1", "150"}, {"bad", "nowhere"}});
    ap.calc(); // invalid through the station position
    BIAxis& axis = ap.axis();

    AIStringList data;
    axis.dumpAxisData(&data);
    const std::vector<std::string> d = tnitem::lines(data);
    // The warning, nine lines for the plan and nine for the elevation; each of these two has a
    // title, a table of three nodes and a table of one knee.
    ASSERT_EQ(d.size(), 19u);
    EXPECT_EQ(d[0], "Axis is not valid!!");
    EXPECT_EQ(std::vector<std::string>(d.begin() + 1, d.begin() + 7),
              (std::vector<std::string>{"PlanView", "Base Polygone", "index \t Easting \t Northing",
                                        "1\t0.00000\t0.00000", "2\t1000.00000\t0.00000", "3\t1000.00000\t1000.00000"}));
    EXPECT_EQ(d[7], "Knees");
    EXPECT_EQ(d[8], "index\tstate\tstStart\tstEnd\tarcCentX\tarcCentY\tarcPhi\tR\tCl1StartX\tCl1StartY\tCl1EndX\t"
                    "Cl1EndY\tCl1A\tCl1Len\tCl2StartX\tCl2StartY\tCl2EndX\tCl2EndY\tCl2A\tCl2Len");
    // Knee 0 belongs to the second node, and the listing numbers nodes from 1, so its line starts
    // with 2.
    const AxisPlanKneeItem& knee = axis.m_planView.m_knees.m_knees[0];
    AIString expected;
    expected.appendFormat("2\tRegular\t%.5lf\t%.5lf\t", knee.m_startLength + 100.0, knee.m_endLength + 100.0);
    EXPECT_EQ(d[9].substr(0, expected.getLength()), expected.text());
    EXPECT_NE(d[9].find("\t30.00000\t9.00000\t"), std::string::npos) << d[9]; // entry A 30, length 900 / 100
    // The header names 20 columns, so a full line has 19 tabs and none at its end.
    EXPECT_EQ(std::count(d[9].begin(), d[9].end(), '\t'), 19);
    EXPECT_EQ(
        std::vector<std::string>(d.begin() + 10, d.begin() + 17),
        (std::vector<std::string>{"Elevation", "Base Polygone", "index \t Station \t Height", "1\t100.00000\t10.00000",
                                  "2\t600.00000\t20.00000", "3\t1100.00000\t10.00000", "Knees"}));
    EXPECT_EQ(d[17], "\tindex\tstate\tstartSt\tstartH\tendSt\tendH\tform\tRad\tarcCentSt\tarcCentH");
    // The curve reaches 100 to each side of station 600, where both legs are 2 below the knee
    // height of 20. A parabola has no centre, so the last two columns stay 0.
    EXPECT_EQ(d[18], "\t2\tRegular\t500.00000\t18.00000\t700.00000\t18.00000\tParab\t5000.00000\t0.00000\t0.00000");

    AIStringList positions;
    axis.dumpStationPositions(&positions);
    // At station 150 the rising leg is at 10 + 0.02 * 50 = 11. An unresolved position gets a line
    // of another form, with its formula and state in place of coordinates.
    EXPECT_EQ(tnitem::lines(positions), (std::vector<std::string>{"Axis is not valid!!", "Name\ts\tx\ty\tz",
                                                                  "P1\t150.00000\t50.00000\t0.00000\t11.00000",
                                                                  "bad Formula nowhere ErrorState MissVarInFormula"}));
}

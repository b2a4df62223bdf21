// The station calculators on test axes: parallel and crossing straight axes, a clothoid-arc-clothoid axis with
// points near it, the axis checks that stop a calculation before any cell changes, and the cells of rows that
// fail.
#include "axis/tests/tn_axis_fixture.h"
#include "edit/ai_stationcalc.h"
#include "model/baseitem_datatable.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using namespace tnaxis;

namespace {

const double Pi = 3.141592653589793;

// The flat vertical profile puts each straight axis at height 7, so two of them differ only in
// plan and a distance between them has no height part.
void straight(BIAxis& axis, const char* x0, const char* y0, const char* x1, const char* y1) {
    setIps(axis, {{x0, y0}, {x1, y1}});
    setVerts(axis.m_shearPlan, {{"0", "7"}, {"3000", "7"}});
}

// Clothoids A 200, arc R 400, turning 50 degrees; stations from 1000.
void clothoidAxis(BIAxis& axis) {
    // Of the returned texts, t[0] is used as the x of the middle point, and t[1] and t[2] as the x
    // and y of the last one.
    const std::vector<std::string> t = kneeIpTexts(800.0, 50.0 * Pi / 180.0, 1000.0);
    setIps(axis, {{"0", "0"}, {t[0].c_str(), "0", "200", "400", "200"}, {t[1].c_str(), t[2].c_str()}});
    // Here the height climbs from 7 to 9 over 3000, so the axis is not level and the nearest point
    // in plan can differ from the nearest one in space.
    setVerts(axis.m_shearPlan, {{"0", "7"}, {"3000", "9"}});
    axis.m_stationData.m_offset.m_text = "1000";
}

// "A" along +x with station points, "B" 5 m to its left, "C" across it at x = 100 and "K" the clothoid axis.
struct CalcProject {
    CalcProject() {
        a = &ap.axis();
        straight(*a, "0", "0", "1000", "0");
        tnitem::fillRows(a->m_stationData.m_stationPositions, {{"P1", "100"}, {"P2", "512.5"}, {"P3", "300"}});
        b = addAxis("B");
        straight(*b->m_biAxis, "0", "5", "1000", "5");
        c = addAxis("C");
        straight(*c->m_biAxis, "100", "-500", "100", "500");
        k = addAxis("K");
        clothoidAxis(*k->m_biAxis);
        ap.item->m_name = "A";
        // The calculation comes last, once the four axes have their points and the first one its
        // name "A", because the tests look axes up by name and check their valid states.
        ap.calc();
    }
    ProjBaseItem* addAxis(const char* name) { return tnitem::add(ap.project, ProjBaseItem_Axis, name); }
    TirNakProject& project() { return ap.project; }

    AxisProject ap;
    // These four pointers refer to objects of the project held by ap. They are filled in the
    // constructor body, and nothing here deletes them.
    BIAxis* a;
    ProjBaseItem* b;
    ProjBaseItem* c;
    ProjBaseItem* k;
};

// Returns a std::string, so that EXPECT_EQ compares contents and not text pointers.
std::string cell(const BIDataTable& table, int row, int col) {
    return table.getCell(row, col)->m_text.text();
}

// The searches stop within 1e-5 m along the tangent.
void expectNumber(const BIDataTable& table, int row, int col, double value) {
    // The tolerance is twice the 1e-5 of the search. atof turns a text such as "unknown" into 0,
    // so an expected 0 means something only beside a check of a non-zero column in the same row.
    EXPECT_NEAR(std::atof(cell(table, row, col).c_str()), value, 2e-5) << row << " " << col;
}

// Each entry of rows becomes the row text, which gives the station on the first axis, for instance
// the station point "P1". The cells are left for the calculation to fill.
void staCalcTable(BIDataTable& table, const char* from, const char* to, const std::vector<const char*>& rows) {
    table.resize(static_cast<int>(rows.size()), kAiStaCalcColumns);
    for (size_t r = 0; r < rows.size(); ++r)
        *table.getRowText(static_cast<int>(r)) = rows[r];
    // The label function gets nothing but the table, so the table must have its columns by now.
    aiSetCalcLabels(&table);
    table.m_axisFrom = from;
    table.m_axisTo = to;
}

} // namespace

TEST(StationCalc, ParallelAxesGiveThePointBesideSquareToTheFirst) {
    TNLogCapture log;
    CalcProject p;
    ASSERT_EQ(p.ap.item->m_validState, BIValidState_Valid);
    ASSERT_EQ(p.b->m_validState, BIValidState_Valid);
    // The last station lies 1 m before the end of both axes, so the search also has to work close
    // to an end.
    for (double sA : {100.0, 512.5, 999.0}) {
        double station = 0.0;
        AiPoint3D point;
        EXPECT_STREQ(aiStationOnOtherAxis(&station, &point, p.a, p.b->m_biAxis, nullptr, nullptr, sA).text(), "");
        const AiSys3D sys = p.a->getSysAtStation(sA, nullptr);
        // The point must lie in the plane through A's point square to A's direction, so its offset
        // has no part along that direction. Together with the distance of 5 this places it beside
        // A.
        EXPECT_LT(std::fabs((point - sys.m_origin).dot(sys.getDirX())), 1e-5) << sA;
        EXPECT_NEAR(point.distanceTo(sys.m_origin), 5.0, 1e-5) << sA;
        // Both axes start at x = 0 and run along +x, so equal x means equal station.
        EXPECT_NEAR(station, sA, 1e-5);
    }

    BIDataTable table;
    // No station point is called "nowhere". It stands between two good rows to show that a failing
    // row does not stop the ones after it.
    staCalcTable(table, "A", "B", {"P1", "nowhere", "P2"});
    // The returned text stays empty although row 1 fails: a row's failure is written into its
    // cells, and the return value is for errors of the whole calculation.
    EXPECT_STREQ(aiStationCalculation(&table, &p.project()).text(), "");
    expectNumber(table, 0, 0, 100.0);
    // Columns 1 to 3 agree with the x, y and z of the point on B: x = 100 beside P1, then y = 5
    // and height 7.
    expectNumber(table, 0, 1, 100.0);
    expectNumber(table, 0, 2, 5.0);
    expectNumber(table, 0, 3, 7.0);
    expectNumber(table, 2, 0, 512.5);
    expectNumber(table, 2, 1, 512.5);
    for (int c = 0; c < kAiStaCalcColumns; c++)
        EXPECT_EQ(cell(table, 1, c), "unknown");
    EXPECT_EQ(std::string(table.getColLabel(0)->text()), "Sta");
}

TEST(StationCalc, AnAxisAcrossTheTangentDiverges) {
    TNLogCapture log;
    CalcProject p;
    BIDataTable table;
    // P1 lies on C, so it converges at once; from P3, 200 m away, C runs square to A's tangent.
    staCalcTable(table, "A", "C", {"P1", "P3"});
    // Divergence is a matter of one row too, so the call as a whole still reports no error.
    EXPECT_STREQ(aiStationCalculation(&table, &p.project()).text(), "");
    expectNumber(table, 0, 1, 100.0); // any point of C lies in the normal plane of A there
    // At P3 the plane square to A is x = 300, while C stays at x = 100. No step along C closes the
    // 200 m, and the row says "diverging" rather than the "unknown" of an unreadable station.
    for (int c = 0; c < kAiStaCalcColumns; c++)
        EXPECT_EQ(cell(table, 1, c), "diverging");
}

TEST(StationCalc, PointsOnAndNearAClothoidAxis) {
    TNLogCapture log;
    CalcProject p;
    BIAxis& axis = *p.k->m_biAxis;
    ASSERT_EQ(p.k->m_validState, BIValidState_Valid);
    AiAxisSamples samples;
    // Sampled once and handed to each search below, so the samples must belong to this same axis
    // in its calculated state.
    aiSampleAxis(&samples, &axis, nullptr);
    // A round trip: the point is taken from a known station, and the projection must return that
    // station. 1000 is the very start of the axis.
    for (double s : {1000.0, 1500.0, 1612.3, 1790.0, 2100.0}) {
        const AiPoint3D on = axis.getSysAtStation(s, nullptr).m_origin;
        for (bool in3D : {false, true}) {
            double station = 0.0;
            AiPoint3D fit;
            EXPECT_STREQ(aiProjectPointOnAxis(&station, &fit, &axis, nullptr, on, in3D, &samples).text(), "");
            EXPECT_NEAR(station, s, 1e-4) << s;
            expectNear(fit, on, 1e-4, "point on the axis");
        }
        // In plan a point above the axis finds the axis point, which keeps its own height.
        double station = 0.0;
        AiPoint3D fit;
        aiProjectPointOnAxis(&station, &fit, &axis, nullptr, on + AiPoint3D(0, 0, 30.0), false, &samples);
        EXPECT_NEAR(fit.z, on.z, 1e-4);
    }
    // The fixed seed repeats the same points on each run, so the index i in a failure message
    // leads back to its point.
    std::mt19937 random(49);
    // 40 m aside is a tenth of the arc radius 400, which keeps the points far from the arc's
    // centre, where many axis points would be equally near.
    std::uniform_real_distribution<double> along(1000.0, 2500.0), aside(-40.0, 40.0);
    for (int i = 0; i < 200; i++) {
        const AiSys3D near = axis.getSysAtStation(along(random), nullptr);
        // The second draw is divided by 4, so the point lies at most 10 m above or below the axis.
        const AiPoint3D q = near.m_origin + near.getDirY() * aside(random) + AiPoint3D(0, 0, aside(random) / 4);
        for (bool in3D : {false, true}) {
            double station = 0.0;
            AiPoint3D fit;
            ASSERT_STREQ(aiProjectPointOnAxis(&station, &fit, &axis, nullptr, q, in3D, &samples).text(), "");
            // The drawn station is not the expected answer, since a height difference moves the
            // foot along a sloping axis. The test instead checks what defines a foot: the line to
            // it is square to the tangent.
            const AiSys3D sys = axis.getSysAtStation(station, nullptr);
            AiPoint3D v = sys.m_origin - q;
            // In plan only the horizontal part counts. With a tangent rising 2 in 3000, a height
            // difference of 10 m would add about 0.007 to the product, far above the limit of
            // 1e-5.
            if (!in3D)
                v.z = 0.0;
            EXPECT_LT(std::fabs(v.dot(sys.getDirX())), 1e-5) << i;
        }
    }
}

TEST(StationCalc, AxisErrorsStopBeforeAnyCellChanges) {
    TNLogCapture log;
    CalcProject p;
    // Set by hand after the project was calculated, so that K is found by name but refused for its
    // state.
    p.k->m_validState = BIValidState_Error;
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    // One case for each way an axis can be refused: no such name, an axis in error, and a
    // secondary axis, written after the "|", that B does not have.
    const Case cases[] = {
        {"Missing", "B", "Error: stationCalculation !axisProjBaseItem with name 'Missing'"},
        {"A", "K", "Error: stationCalculation axis id invalid with name 'K'"},
        {"A", "B|side", "Error: stationCalculation !axisSideItem with name 'B' sec.axis name 'side'"},
    };
    for (const Case& c : cases) {
        BIDataTable table;
        staCalcTable(table, c.from, c.to, {"P1"});
        table.getCell(0, 0)->m_text = "kept";
        // The check alone and the full calculation must give the same text.
        EXPECT_EQ(std::string(aiCheckStationCalcAxes(&p.project(), c.from, c.to).text()), c.error);
        EXPECT_EQ(std::string(aiStationCalculation(&table, &p.project()).text()), c.error);
        EXPECT_EQ(cell(table, 0, 0), "kept");
    }
    BIDataTable table;
    table.resize(1, kAiPCalc2DColumns);
    table.m_axisTo = "K";
    // In the 2D table columns 0 and 1 take the coordinates, so column 2 is the first one a
    // calculation would overwrite.
    table.getCell(0, 2)->m_text = "kept";
    EXPECT_STREQ(aiPointCalculation(&table, &p.project(), false).text(),
                 "Error: stationCalculationPositions axis id invalid with name 'K'");
    EXPECT_EQ(cell(table, 0, 2), "kept");
}

TEST(StationCalc, PointCalculationFillsTheFitColumns) {
    TNLogCapture log;
    CalcProject p;
    for (bool in3D : {false, true}) {
        BIDataTable table;
        const int cols = in3D ? kAiPCalc3DColumns : kAiPCalc2DColumns;
        table.resize(2, cols);
        aiSetCalcLabels(&table);
        table.getCell(0, 0)->m_text = "250";
        table.getCell(0, 1)->m_text = "3";
        table.getCell(1, 0)->m_text = "600.5";
        table.getCell(1, 1)->m_text = "-2";
        if (in3D)
            table.getCell(0, 2)->m_text = "10";
        // The coordinates were entered as texts and are resolved before the calculation. In 3D the
        // second row keeps an empty height cell, which must not count as an error.
        ASSERT_EQ(table.resolveDataTable(&p.project(), nullptr), 0);
        table.m_axisTo = "A";
        EXPECT_STREQ(aiPointCalculation(&table, &p.project(), in3D).text(), "");
        // The results start right after the typed coordinates: two of them in plan, three in
        // space.
        const int sta = in3D ? 3 : 2;
        // A runs along +x from 0, so the foot of (250, 3) has station 250, x = 250 and y = 0.
        expectNumber(table, 0, sta, 250.0);
        expectNumber(table, 0, sta + 1, 250.0);
        expectNumber(table, 0, sta + 2, 0.0);
        expectNumber(table, 1, sta, 600.5);
        expectNumber(table, 1, sta + 2, 0.0);
        // The foot has the height of the axis, 7, and not the 10 typed for the point.
        if (in3D)
            expectNumber(table, 0, sta + 3, 7.0);
        EXPECT_EQ(std::string(table.getColLabel(sta)->text()), "Sta");
    }
}

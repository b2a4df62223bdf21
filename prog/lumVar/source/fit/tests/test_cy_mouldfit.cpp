/*
 * Tests the fit that finds where a mould's bulkhead system lies from expected and measured points.
 * The fit tests write rows into a text table, run a rule either directly through cyConductMouldFit
 * or through CYMouldFitData, and compare the resulting system, the report and the error cells.
 * Random motions with a known answer check the result under the different rules, and small fixed
 * tables check the report wording and the refusals. The remaining tests cover the coarse start
 * orientations, stored and imported measurements, and the point sets the fit works on.
 */
#include "fit/cy_mouldfit.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "model/cy_settings.h"
#include "model/cy_survey.h"
#include "model/tests/cp_testsystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <tuple>

namespace {

// The last argument tells how Meas cells are read: 1 as positions, 0 as offsets from the expected
// position.
CYSettings measSettingsOf(int units, int digits, int inMeas = 1) {
    CYSettings s;
    s.TypeOfUnits = units;
    s.NumberOfDigits = digits;
    s.TypeOfInMeas = inMeas;
    return s;
}

// Writes a row: name, Pre, mode and the Meas cells of the axes taking part (the others hold text that is no
// number, which must not matter).
void setRow(CYFitMouldTable& t, int row, const char* name, const AiPoint3D& pre, int mode, const AiPoint3D& meas,
            CYSettings& s) {
    t.setRowName(row, name);
    t.setPrePosition(row, pre, s, true);
    t.setFitModeText(row, cyFitModeText(mode));
    // The order matters: dashes go into the three cells first, then setMeasValues overwrites those
    // of the axes taking part. Reading a skipped axis by mistake would then meet a text that is no
    // number and refuse the row.
    t.setMeasTexts("-", "-", "-", row);
    CYSkipFlags flags;
    cyFitModeToSkipFlags(mode, flags);
    t.setMeasValues(meas, row, flags, s);
}

TEST(MouldFit, CoarseStartsAreTheTwentyFourOrientations) {
    // The x direction expected for each index; the four turns then rotate about it.
    const AiPoint3D v[6] = {AiPoint3D(1, 0, 0),  AiPoint3D(0, 1, 0), AiPoint3D(-1, 0, 0),
                            AiPoint3D(0, -1, 0), AiPoint3D(0, 0, 1), AiPoint3D(0, 0, -1)};
    std::set<std::tuple<int, int, int, int, int, int>> seen;
    for (int index = 0; index < 6; ++index)
        for (int turn = 0; turn < 4; ++turn) {
            CPLocSystem3D s;
            s.origin = AiPoint3D(7, 8, 9);
            cyCoarseStartSystem(s, index, turn);
            expectPointNear(s.origin, AiPoint3D(7, 8, 9), 0.0);
            const AiPoint3D x = cpSystemDirX(s);
            // Zero tolerance works because the components are exactly 0, 1 or -1, which also makes
            // the casts to int below lossless.
            expectPointNear(x, v[index], 0.0);
            EXPECT_DOUBLE_EQ(cpVecLength(s.dirY), 1.0);
            EXPECT_DOUBLE_EQ(cpVecLength(s.dirZ), 1.0);
            EXPECT_DOUBLE_EQ(cpVecDot(s.dirY, s.dirZ), 0.0);
            // Right-handed: x . (y x z) = 1 with x = y x z already; and z = x x y.
            expectPointNear(cpVecCross(x, s.dirY), s.dirZ, 0.0);
            seen.insert(std::make_tuple(int(s.dirY.x), int(s.dirY.y), int(s.dirY.z), int(s.dirZ.x), int(s.dirZ.y),
                                        int(s.dirZ.z)));
        }
    // Six x directions times four turns must give 24 different systems; y and z suffice as the key
    // because x follows from them.
    EXPECT_EQ(seen.size(), 24u);
    CPLocSystem3D identity;
    cyCoarseStartSystem(identity, 6, -4); // taken modulo: index 0, turn 0
    expectSystemNear(identity, CPLocSystem3D(), 0.0);
}

// ---- known motions ---------------------------------------------------------------------------------------------

CPLocSystem3D randomMotion(std::mt19937& rng, bool upright) {
    // The motion lies within 10 degrees of one of the coarse start orientations, with an origin
    // within 1 m on each axis. The upright kind keeps z vertical, as the fit with a fixed vertical
    // needs.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    CPLocSystem3D m;
    const double angle = unit(rng) * 10.0 * M_PI / 180.0;
    AiPoint3D axis(0.0, 0.0, 1.0);
    if (upright) {
        static const AiPoint3D kDirY[4] = {AiPoint3D(0, 1, 0), AiPoint3D(0, -1, 0), AiPoint3D(1, 0, 0),
                                           AiPoint3D(-1, 0, 0)};
        // dirZ keeps its default (0, 0, 1), so together with an axis along z only the heading
        // changes: a quarter turn plus up to 10 degrees.
        m.dirY = kDirY[rng() % 4];
    } else {
        cyCoarseStartSystem(m, static_cast<int>(rng() % 6), static_cast<int>(rng() % 4));
        axis = AiPoint3D(unit(rng), unit(rng), unit(rng));
        cpVecNormalize(axis);
    }
    m.dirY = cpVecRotateAboutAxis(m.dirY, axis, angle);
    m.dirZ = cpVecRotateAboutAxis(m.dirZ, axis, angle);
    m.origin = AiPoint3D(unit(rng), unit(rng), unit(rng));
    return m;
}

// Any turn about a random axis, and an origin up to 50 m away along x and y and 5 m in height, so
// that the pre-fit system and the station differ clearly from the mould's own coordinates.
CPLocSystem3D randomYardSystem(std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    CPLocSystem3D s;
    AiPoint3D axis(unit(rng), unit(rng), unit(rng));
    cpVecNormalize(axis);
    const double angle = unit(rng) * M_PI;
    s.dirY = cpVecRotateAboutAxis(s.dirY, axis, angle);
    s.dirZ = cpVecRotateAboutAxis(s.dirZ, axis, angle);
    s.origin = AiPoint3D(50.0 * unit(rng), 50.0 * unit(rng), 5.0 * unit(rng));
    return s;
}

// Expected positions moved by a known motion M are measured; every rule must give back the bulkhead system that
// carries the mould's points to where they were measured: M after the pre-fit system in the table's coordinates,
// or in the pre-fit system's own for the older fitting.
TEST(MouldFit, KnownMotionIsRecovered) {
    // A fixed seed repeats the same random sequence, so a failing trial can be run again by its
    // number.
    std::mt19937 rng(20260112);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int trial = 0; trial < 48; ++trial) {
        // Different divisors mix the rule, the upright fit, the station and offsets. Trial 0, for
        // instance, runs rule 0, free, with a station; trial 7 runs rule 1, upright, without one.
        const int rule = trial % 3;
        const bool upright = trial % 4 == 3;
        const bool withStation = trial % 5 < 2;
        const bool offset = rule == CYMouldFitRule_Survey && trial % 2 == 0;
        CYSettings s = measSettingsOf(trial % 2, 12, offset ? 0 : 1);
        SCOPED_TRACE("trial " + std::to_string(trial) + " rule " + std::to_string(rule) + (upright ? " upright" : "") +
                     (withStation ? " station" : "") + (offset ? " offset" : ""));
        const CPLocSystem3D motion = randomMotion(rng, upright);
        const CPLocSystem3D preFit = randomYardSystem(rng);
        const CPLocSystem3D station = randomYardSystem(rng);
        const int rows = 3 + static_cast<int>(rng() % 38);
        CYFitMouldTextTable table(trial % 3 == 1, false, rows);
        std::vector<int> modes(rows);
        // The older fitting skips axes of the pre-fit system, not of the table: only whole rows are skipped there.
        for (int& m : modes)
            m = static_cast<int>(rng() % (rule == CYMouldFitRule_Legacy ? 2 : kCyFitModeCount));
        // At least 3 rows make these three indices distinct, so a free fit has its three fit-all
        // rows whatever the random modes were. With 5 rows, trial 4 forces rows 4, 0 and 1.
        for (int k = 0; k < 3; ++k)
            modes[(trial + k) % rows] = CYFitMode_FitAll;
        for (int row = 0; row < rows; ++row) {
            AiPoint3D pre(3.0 * unit(rng), 3.0 * unit(rng), 3.0 * unit(rng));
            AiPoint3D meas = cpLocalToGlobal(pre, motion);
            if (rule == CYMouldFitRule_Legacy) {
                // The older fitting works in the pre-fit system: the mould's points lie near its origin and the
                // motion is known there.
                const AiPoint3D local = pre;
                // The known motion acts inside the pre-fit system here, so both positions are
                // built there and then taken out to global coordinates. With a station the table
                // holds them as seen from it.
                pre = cpLocalToGlobal(local, preFit);
                meas = cpLocalToGlobal(cpLocalToGlobal(local, motion), preFit);
                if (withStation) {
                    pre = cpGlobalToLocal(pre, station);
                    meas = cpGlobalToLocal(meas, station);
                }
            }
            if (offset)
                meas = cpVecSub(meas, pre);
            AIString name;
            name.appendFormat("P%d", row + 1);
            setRow(table, row, name.text(), pre, modes[row], meas, s);
        }
        const CPLocSystem3D* stationPtr = withStation ? &station : nullptr;
        CPLocSystem3D result;
        AIString report;
        bool ok;
        // The survey rule is run through CYMouldFitData, which also fills the point records and
        // the past-fit grid; the others call the fit directly.
        if (rule == CYMouldFitRule_Survey) {
            CYMouldFitData data;
            data.m_settings = &s;
            data.m_fitGrid = &table;
            data.m_preFitSystem = preFit;
            CYFitMouldTextTable past(false, false, 3);
            data.m_pastFitGrid = &past;
            CYFitPointRecordList records;
            ok = data.conductFitMouldSystem(report, stationPtr, upright ? 1 : 0, records);
            result = data.m_fittedSystem;
            int fitted = 0;
            for (int m : modes)
                fitted += m != CYFitMode_SkipAll;
            EXPECT_EQ(records.count(), fitted);
            EXPECT_FALSE(past.cellText(0, 0).isEmpty());
        } else {
            CYMouldFitParams params;
            params.rule = rule;
            params.fixedSys = upright ? 1 : 0;
            params.settings = &s;
            params.station = stationPtr;
            params.preFit = preFit;
            ok = cyConductMouldFit(table, params, report, result);
        }
        // Stops the whole test at the first trial that fails, with the fit's own report as the
        // message.
        ASSERT_TRUE(ok) << report.text();
        // cpComposeSystems carries its first system along by the second. With a station the motion
        // is known in station coordinates, so the pre-fit system is first expressed relative to
        // the station, then moved, then taken back out.
        CPLocSystem3D expected =
            withStation ? cpComposeSystems(cpComposeSystems(cpRelativeSystem(preFit, station), motion), station)
                        : cpComposeSystems(preFit, motion);
        // Here the motion is known in the pre-fit system's own coordinates, so the order is the
        // other way round, and a station makes no difference to the expected system.
        if (rule == CYMouldFitRule_Legacy)
            expected = cpComposeSystems(motion, preFit);
        expectSystemNear(result, expected, 1e-9);
        // Every row taking part shows an error of (nearly) nothing.
        for (int row = 0; row < rows; ++row) {
            // The column is asked for, not fixed, because weights move it from 11 to 14.
            const AIString error = table.cellText(row, table.errorColumn());
            if (modes[row] == CYFitMode_SkipAll)
                EXPECT_STREQ(error.text(), "skipped");
            else
                EXPECT_LT(std::fabs(atof(error.text())), 1e-6) << error.text();
        }
    }
}

// ---- the cases of the procedure ----------------------------------------------------------------------------------

struct Row {
    const char* name;
    AiPoint3D pre;
    int mode;
    AiPoint3D meas;
};

CYFitMouldTextTable tableOf(const std::vector<Row>& rows, CYSettings& s, bool withWeights = false) {
    CYFitMouldTextTable t(withWeights, false, static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        setRow(t, static_cast<int>(i), rows[i].name, rows[i].pre, rows[i].mode, rows[i].meas, s);
    return t;
}

// Runs the fit with the rule, station and pre-fit system left at their defaults, so the tests can
// compare the result with the motion itself.
bool fitCurrent(CYFitMouldTable& table, CYSettings& s, int fixedSys, AIString& report, CPLocSystem3D& result) {
    CYMouldFitParams params;
    params.settings = &s;
    params.fixedSys = fixedSys;
    return cyConductMouldFit(table, params, report, result);
}

TEST(MouldFit, UnchangedPointsGiveThePreFitSystemAndTheFullReport) {
    CYSettings s = measSettingsOf(CYUnits_Metres, 3);
    const std::vector<Row> rows = {{"A", AiPoint3D(0, 0, 0), 0, AiPoint3D(0, 0, 0)},
                                   {"B", AiPoint3D(2, 0, 0), 0, AiPoint3D(2, 0, 0)},
                                   {"C", AiPoint3D(0, 1, 0), 0, AiPoint3D(0, 1, 0)},
                                   {"D", AiPoint3D(0, 0, 1), 1, AiPoint3D()}};
    CYFitMouldTextTable table = tableOf(rows, s);
    CYMouldFitParams params;
    params.settings = &s;
    // Nothing has moved, so the fit must hand this system back unchanged.
    params.preFit.origin = AiPoint3D(10, 20, 30);
    AIString report;
    CPLocSystem3D result;
    ASSERT_TRUE(cyConductMouldFit(table, params, report, result));
    expectSystemNear(result, params.preFit, 1e-12);
    // The report is compared as a whole, so its wording, spelling, line breaks and decimals are
    // all part of what this test fixes. Row D is skipped and therefore has no line among the
    // checked points.
    EXPECT_STREQ(report.text(), "All displacement data is given in local system co-ordinates dimension [m]!\n\n"
                                "conductFitMouldSystem: maxLoops 1/20 maxDist 0 meanDist 0 indexMost 0\n"
                                "\nChecking the control-points on the conjugate segment (Meas-Pre):\n"
                                "Dx 0.00000 Dy 0.00000 Dz 0.00000  of ItemName 'A'\n"
                                "Dx 0.00000 Dy 0.00000 Dz 0.00000  of ItemName 'B'\n"
                                "Dx 0.00000 Dy 0.00000 Dz 0.00000  of ItemName 'C'\n"
                                "Component error: max 0, mean 0\n"
                                "max at control-point: No error found\n\n"
                                "Statistics for fitting to conjugate segment:\n"
                                "Max fit loops 1/20\n"
                                "System error Dx 0.00000 Dy 0.00000 Dz 0.00000 \n"
                                "System angular error [degree] ex 0.00000 ey 0.00000 ez 0.00000 \n"
                                "Error of fitting conjugate segment to match segement system [m]: max 0, mean 0\n"
                                "(Measure of conjugate segment deformation)\n");
    for (int row = 0; row < 3; ++row)
        EXPECT_STREQ(table.cellText(row, 11).text(), "0.000");
    EXPECT_STREQ(table.cellText(3, 11).text(), "skipped");
}

TEST(MouldFit, HalfTurnAboutTheVerticalIsFound) {
    CYSettings s = measSettingsOf(CYUnits_Metres, 6);
    const std::vector<Row> rows = {{"A", AiPoint3D(1, 0, 0), 0, AiPoint3D(-1, 0, 0)},
                                   {"B", AiPoint3D(0, 2, 0), 0, AiPoint3D(0, -2, 0)},
                                   {"C", AiPoint3D(0, 0, 3), 0, AiPoint3D(0, 0, 3)}};
    CYFitMouldTextTable table = tableOf(rows, s);
    AIString report;
    CPLocSystem3D result;
    ASSERT_TRUE(fitCurrent(table, s, 0, report, result));
    // Default axes with y reversed: x is y cross z, so it becomes (-1, 0, 0), while z stays up.
    CPLocSystem3D half;
    half.dirY = AiPoint3D(0, -1, 0);
    expectSystemNear(result, half, 1e-12);
}

// Refusals before any fit: the row that is not measured, and too few fit-all rows.
TEST(MouldFit, RowsThatCannotBeFitted) {
    CYSettings s = measSettingsOf(CYUnits_Metres, 4);
    const AiPoint3D o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    struct Case {
        const char* title;
        std::vector<Row> rows;
        const char* meas1; // replaces the Meas.X text of row 2 (index 1) when set
        int fixedSys;
        const char* report;            // expected start of the report, empty when the fit succeeds
        const char* weight1 = nullptr; // with weights: the Weight X text of row 2
    } cases[] = {
        {"FixedSys GlobZ takes two fit-all rows", {{"A", o, 0, o}, {"B", x, 0, x}}, nullptr, 1, ""},
        {"free fit needs three",
         {{"A", o, 0, o}, {"B", x, 0, x}},
         nullptr,
         0,
         "Number of (fit-all) fitting-points(2) < 3, cannot fit propperly"},
        {"skip z counts no fit-all row",
         {{"A", o, 0, o}, {"B", x, 0, x}, {"C", y, CYFitMode_SkipZ, y}},
         nullptr,
         0,
         "Number of (fit-all) fitting-points(2) < 3, cannot fit propperly"},
        {"upright with one",
         {{"A", o, 0, o}, {"B", x, 1, x}},
         nullptr,
         1,
         "FixedSys GlobZ, Number of (fit-all) fitting-points(1) < 2, cannot fit propperly"},
        {"empty cell on a skipped axis",
         {{"A", o, 0, o}, {"B", x, CYFitMode_SkipX, x}, {"C", y, 0, y}, {"D", z, 0, z}},
         "",
         0,
         ""},
        {"empty cell on an axis taking part",
         {{"A", o, 0, o}, {"B", x, CYFitMode_SkipY, x}, {"C", y, 0, y}, {"D", z, 0, z}},
         "",
         0,
         "Invalid measurement data in row 2"},
        {"nan is no measurement",
         {{"A", o, 0, o}, {"B", x, 0, x}, {"C", y, 0, y}},
         "nan",
         0,
         "Invalid measurement data in row 2"},
        {"inf is no measurement",
         {{"A", o, 0, o}, {"B", x, 0, x}, {"C", y, 0, y}},
         "-inf",
         0,
         "Invalid measurement data in row 2"},
        {"weight typed with a decimal comma", {{"A", o, 0, o}, {"B", x, 0, x}, {"C", y, 0, y}}, nullptr, 0, "", "0,5"},
        {"weight that is not one number",
         {{"A", o, 0, o}, {"B", x, 0, x}, {"C", y, 0, y}},
         nullptr,
         0,
         "Invalid measurement data in row 2",
         "0.5x"},
        {"three fit-all rows on one spot",
         {{"A", x, 0, x}, {"B", x, 0, x}, {"C", x, 0, x}},
         nullptr,
         0,
         "All displacement data is given in local system co-ordinates dimension [m]!\n\n"
         "conductFitMouldSystem: maxLoops -2/20 maxDist 0 meanDist 0 indexMost 0\n"
         "conductFitMouldSystem: Singularity, Fit system is weak defined. You must add more significant positions!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CYFitMouldTextTable table = tableOf(c.rows, s, c.weight1 != nullptr);
        // Written after the row, so it replaces a valid number. In row 2 an empty Meas.X is
        // accepted with skip x and refused with skip y.
        if (c.meas1)
            table.setCellText(1, CYFitMouldCol_Meas, c.meas1);
        if (c.weight1)
            table.setCellText(1, CYFitMouldCol_Weight, c.weight1);
        AIString report;
        CPLocSystem3D result;
        // A mark in the result: a refused fit must leave the caller's system as it was.
        result.origin = AiPoint3D(5, 5, 5);
        const bool ok = fitCurrent(table, s, c.fixedSys, report, result);
        // An empty expected text means the fit has to succeed; its report is then not compared.
        EXPECT_EQ(ok, c.report[0] == 0) << report.text();
        if (!ok) {
            EXPECT_STREQ(report.text(), c.report);
            expectPointNear(result.origin, AiPoint3D(5, 5, 5), 0.0);
            // No fit output is written on refusal. Column 11 holds the total error, or Fit X where
            // weights are shown.
            EXPECT_STREQ(table.cellText(0, 11).text(), "");
        }
    }
}

TEST(MouldFitData, OffsetsAndStoredMeasurements) {
    CYSettings s = measSettingsOf(CYUnits_Metres, 4, 0);
    CYMouldFitData data;
    AIString report;
    CYFitPointRecordList records;
    // Without settings and a grid the call refuses quietly, leaving the report empty; the object
    // then has no rows and gives weights of 1.
    EXPECT_FALSE(data.conductFitMouldSystem(report, nullptr, 0, records));
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(data.rowCount(), 0);
    expectPointNear(data.getWeights(0), AiPoint3D(1, 1, 1), 0.0);
    // The pre-fit system starts with a zero dirY, not as the unturned system, so it has to be set
    // before a fit.
    expectPointNear(data.m_preFitSystem.dirY, AiPoint3D(0, 0, 0), 0.0);

    CYFitMouldTextTable table(true, false, 3);
    data.m_settings = &s;
    data.m_fitGrid = &table;
    data.m_points.append(AIString("A"), AiPoint3D(1, 2, 3));
    data.m_points.append(AIString("B"), AiPoint3D(4, 5, 6));
    data.m_points.append(AIString("C"), AiPoint3D(7, 8, 9));
    data.fillNames();
    data.showPrePositions(true, nullptr);
    EXPECT_STREQ(table.cellText(1, 0).text(), "B");
    EXPECT_STREQ(table.cellText(0, 3).text(), "3.0000");
    EXPECT_STREQ(table.cellText(0, 8).text(), "1");

    // Offsets: Meas (0, 0, 0.005) on a row expected at (1, 2, 3) is measured at (1, 2, 3.005).
    table.setMeasTexts("0", "0", "0.005", 0);
    CPFitPoint point;
    ASSERT_TRUE(data.getMeasured(point, 0, CYSkipFlags()));
    expectPointNear(point.target, AiPoint3D(1, 2, 3.005), 1e-12);
    expectPointNear(point.local, AiPoint3D(1, 2, 3), 1e-12);

    // Stored measurements go back as offsets; the records left over are handed on.
    CYSurveyMeasCpList stored;
    // Four records for three rows, each 0.5 m above the expected z. Row 0 expects z = 3 and gets
    // 3.5, so its offset cell shows 0.5000; row 1 has skip z and its cell stays empty.
    for (int i = 0; i < 4; ++i) {
        CYSurveyMeasCp* m = stored.appendNew();
        m->m_fitMode = i == 1 ? CYFitMode_SkipZ : CYFitMode_FitAll;
        m->m_posReal = AiPoint3D(1 + 3 * i, 2 + 3 * i, 3.5 + 3 * i);
        m->m_weight = AiPoint3D(2, 2, 2);
    }
    // Returns the first record that found no row, so that the caller can go on with it; null means
    // that the records were used up.
    const TTAiListNode<CYSurveyMeasCp>* rest = data.showMeasured(stored.first(), nullptr);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest, stored.last());
    EXPECT_STREQ(table.cellText(0, 7).text(), "0.5000");
    EXPECT_STREQ(table.cellText(1, 4).text(), "skip z");
    EXPECT_STREQ(table.cellText(1, 7).text(), "");
    EXPECT_STREQ(table.cellText(2, 9).text(), "2.0000");
    EXPECT_TRUE(table.isGrey(1, 7));
    EXPECT_EQ(data.showMeasured(rest, nullptr), nullptr);

    // Device points by name and point id.
    CYMeasPointList device;
    // Point B carries a name only and is taken over: its flag becomes 1 and its texts are copied
    // unchecked, even x13. Point C also has a point id and keeps flag 0, although a row C exists.
    CYMeasPoint* p = device.appendNew();
    p->m_name = "B";
    p->m_x = "11";
    p->m_y = "12";
    p->m_z = "x13";
    CYMeasPoint* q = device.appendNew();
    q->m_name = "C";
    q->m_pointId = "2";
    data.importMeasPoints(device);
    EXPECT_EQ(p->m_flag, 1);
    EXPECT_EQ(q->m_flag, 0);
    EXPECT_STREQ(table.cellText(1, 7).text(), "x13");
}

// The start search: points of mode 0 only count, and so do the error sum's distances.
TEST(MouldFit, FitPointSetsAndErrorSum) {
    CPFitPointSet set;
    cyFitPointsResize(set, 3);
    set.points[0].mode = CPFitPointMode_XYZ;
    // 3 and 4 along x and y give the distance 5; the X-only point, 100 away, adds nothing.
    set.points[0].target = AiPoint3D(3, 4, 0);
    set.points[1].mode = CPFitPointMode_X;
    set.points[1].target = AiPoint3D(100, 0, 0);
    // Asking for the same size keeps the points as they are, while a different size resets them,
    // including those that would still fit.
    cyFitPointsResize(set, 3);
    EXPECT_EQ(set.points[1].mode, CPFitPointMode_X);
    EXPECT_DOUBLE_EQ(cyFitErrorSum(set.points.data(), set.count(), CPLocSystem3D()), 5.0);
    cyFitPointsResize(set, 2);
    EXPECT_EQ(set.points[0].mode, CPFitPointMode_None);
    cyFreeFitPoints(set);
    EXPECT_EQ(set.count(), 0);
}

} // namespace

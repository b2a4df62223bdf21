/*
 * Checks the table that carries mould points, fit modes, measurements, weights and fit results as
 * cell text. Writers format metres in the chosen unit and decimals, readers parse the text back,
 * and a row's skip flags decide which cells are read, filled or greyed. Layouts with and without
 * weights share columns 0 to 7; weights then push the fit and error columns three places to the
 * right. The tests address cells by column number, so they fix that layout too.
 */
#include "fit/cy_fitmouldtable.h"
#include "model/cp_system3d.h"
#include "model/cy_report.h"
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CYSettings settingsOf(int units, int digits) {
    CYSettings s;
    s.TypeOfUnits = units;
    s.NumberOfDigits = digits;
    return s;
}

std::string cell(const CYTableIfa& t, int row, int col) {
    return t.cellText(row, col).text();
}

TEST(FitMouldTable, LabelsOfTheThreeLayouts) {
    EXPECT_STREQ(cyFitMouldColumnLabel(false, false, 4), "Skip");
    EXPECT_STREQ(cyFitMouldColumnLabel(false, true, 1), "Local X");
    EXPECT_STREQ(cyFitMouldColumnLabel(false, true, 4), "Joint");
    EXPECT_STREQ(cyFitMouldColumnLabel(false, true, 5), "Meas.X");
    EXPECT_STREQ(cyFitMouldColumnLabel(false, false, 14), "ErrorZ");
    EXPECT_STREQ(cyFitMouldColumnLabel(true, false, 9), "Weight Y");
    EXPECT_STREQ(cyFitMouldColumnLabel(true, false, 11), "Fit X");
    EXPECT_STREQ(cyFitMouldColumnLabel(true, false, 17), "ErrorZ");
    EXPECT_STREQ(cyFitMouldColumnLabel(true, false, 18), "");
}

// Only the Meas cells of the axes taking part are read, and only whole finite numbers count.
TEST(FitMouldTable, MeasValuesOfTheAxesTakingPart) {
    const CYSettings mm = settingsOf(CYUnits_Millimetres, 3);
    struct Case {
        const char* mode;
        const char* x;
        const char* y;
        const char* z;
        bool ok;
        AiPoint3D expected; // metres, from the start (1000, 2000, 3000) mm
    } cases[] = {
        {"fit all", "1", "2", "3", true, AiPoint3D(0.001, 0.002, 0.003)},
        {"skip x,y", "", "", "5", true, AiPoint3D(1, 2, 0.005)},
        {"skip z", "7", "8", "garbage", true, AiPoint3D(0.007, 0.008, 3)},
        {"skip all", "", "", "", true, AiPoint3D(1, 2, 3)},
        {"fit all", "1", "", "3", false, AiPoint3D()},
        {"fit all", "nan", "2", "3", false, AiPoint3D()},
        {"fit all", "1", "inf", "3", false, AiPoint3D()},
        {"skip x", "", "1e999", "3", false, AiPoint3D()},
        {"fit all", "1,5,3", "2", "3", false, AiPoint3D()},
        {"fit all", "1,5", "2", "3", true, AiPoint3D(0.0015, 0.002, 0.003)}, // a decimal comma as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.x + "|" + c.y + "|" + c.z);
        CYFitMouldTextTable table(false, false, 1);
        table.setFitModeText(0, c.mode);
        table.setMeasTexts(c.x, c.y, c.z, 0);
        int mode = -1;
        CYSkipFlags flags;
        table.getRowFitMode(0, mode, flags);
        // Loaded in table units, as the call converts the whole point to metres. With skip x,y the
        // untouched 1000 and 2000 mm come back as 1 and 2 m, while the cell text 5 becomes 0.005.
        AiPoint3D p(1000.0, 2000.0, 3000.0);
        EXPECT_EQ(table.getMeasValues(p, 0, flags, mm), c.ok);
        if (c.ok) {
            EXPECT_NEAR(p.x, c.expected.x, 1e-12);
            EXPECT_NEAR(p.y, c.expected.y, 1e-12);
            EXPECT_NEAR(p.z, c.expected.z, 1e-12);
        }
    }
    CYFitMouldTextTable table(false, false, 1);
    AiPoint3D p;
    // Row 1 lies past the end of the one-row table, which counts as not measured; asking for the
    // mode of row -1 returns true and leaves the mode alone.
    EXPECT_FALSE(table.getMeasValues(p, 1, CYSkipFlags(), mm));
    int mode = 42;
    CYSkipFlags flags;
    EXPECT_TRUE(table.getRowFitMode(-1, mode, flags));
    EXPECT_EQ(mode, 42);
}

TEST(FitMouldTable, WeightsKeepOneWhereNoNumber) {
    CYFitMouldTextTable table(true, false, 1);
    table.setCellText(0, 8, "2.5");
    table.setCellText(0, 9, "");
    table.setCellText(0, 10, "nan");
    // An empty or non-finite weight falls back to 1 instead of failing the row.
    const AiPoint3D w = table.getWeights(0);
    EXPECT_DOUBLE_EQ(w.x, 2.5);
    EXPECT_DOUBLE_EQ(w.y, 1.0);
    EXPECT_DOUBLE_EQ(w.z, 1.0);
    CYFitMouldTextTable plain(false, false, 1);
    // Without weights column 8 is Fit X, so a number there must not be taken for a weight.
    plain.setCellText(0, 8, "2.5");
    EXPECT_DOUBLE_EQ(plain.getWeights(0).x, 1.0);
}

TEST(FitMouldTable, FitResultOfASkipZRowInMillimetres) {
    CYSettings mm = settingsOf(CYUnits_Millimetres, 4);
    CYFitMouldTextTable table(false, false, 2);
    CYSkipFlags flags;
    flags.z = 1;
    table.showFitResult(0, AiPoint3D(1.0, 2.0, 3.0), AiPoint3D(0.001, 0.0, 0.5), &flags, mm);
    // The total error covers just the axes taking part: x is off by 1 mm and y by 0, which gives
    // 1.0000, and the 500 mm in z are left out. Column 8 shows the fitted x, 1 m, as 1000 mm.
    EXPECT_EQ(cell(table, 0, 11), "1.0000");
    EXPECT_EQ(cell(table, 0, 12), "1.0000");
    EXPECT_EQ(cell(table, 0, 13), "0.0000");
    EXPECT_EQ(cell(table, 0, 14), "skipped");
    EXPECT_EQ(cell(table, 0, 8), "1000.0000");
    // Null flags stand for a row that took no part: its four error cells say so and its fit cells
    // stay empty.
    table.showFitResult(1, AiPoint3D(), AiPoint3D(), nullptr, mm);
    for (int col = 11; col < 15; ++col)
        EXPECT_EQ(cell(table, 1, col), "skipped");
    EXPECT_EQ(cell(table, 1, 8), "");
    table.clearFitResults();
    EXPECT_EQ(cell(table, 0, 11), "");

    CYFitMouldTextTable weights(true, false, 1);
    weights.showFitResult(0, AiPoint3D(), AiPoint3D(), nullptr, mm);
    EXPECT_EQ(cell(weights, 0, 14), "skipped");
    EXPECT_EQ(cell(weights, 0, 10), "");
}

TEST(FitMouldTable, ColoursFollowModesAndJointKinds) {
    CYFitMouldTextTable table(false, false, 3);
    table.setFitModeText(0, "skip all");
    table.setFitModeText(1, "skip x,y");
    table.setFitModeText(2, "skip X"); // no mode text: fit all
    table.colourRows();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(table.isGrey(0, 1 + c));
        EXPECT_TRUE(table.isGrey(0, 5 + c));
        EXPECT_FALSE(table.isGrey(1, 1 + c));
        EXPECT_FALSE(table.isGrey(2, 5 + c));
    }
    // Single skipped axes grey their Meas cell alone; the Pre cells turn grey when the whole row
    // is skipped.
    EXPECT_TRUE(table.isGrey(1, 5));
    EXPECT_FALSE(table.isGrey(1, 7));

    CYFitMouldTextTable joints(false, true, 2);
    joints.setFitModeText(0, "Skipped");
    joints.setFitModeText(1, "End");
    joints.colourRows();
    EXPECT_TRUE(joints.isGrey(0, 2));
    EXPECT_TRUE(joints.isGrey(0, 6));
    EXPECT_FALSE(joints.isGrey(1, 2));
    EXPECT_FALSE(joints.isGrey(1, 6));
}

TEST(FitMouldTable, PrePositionsWeightsAndResets) {
    CYSettings m = settingsOf(CYUnits_Metres, 3);
    CYFitMouldTextTable table(true, false, 1);
    // The last argument asks for the weights to be set to 1 as well; the later call with false
    // must keep the 3 typed in between.
    table.setPrePosition(0, AiPoint3D(1.23456, -2.0, 0.5), m, true);
    EXPECT_EQ(cell(table, 0, 1), "1.235");
    EXPECT_EQ(cell(table, 0, 8), "1");
    table.setCellText(0, 9, "3");
    table.setPrePosition(0, AiPoint3D(1.0, 2.0, 3.0), m, false);
    EXPECT_EQ(cell(table, 0, 9), "3");
    const AiPoint3D pre = table.getPrePosition(0, m);
    EXPECT_DOUBLE_EQ(pre.y, 2.0);
    // False copies the expected position into Meas, true writes zeros instead. The first call also
    // puts the weight of 3 back to 1.0.
    table.initMeasValues(false);
    EXPECT_EQ(cell(table, 0, 5), "1.000");
    EXPECT_EQ(cell(table, 0, 9), "1.0");
    table.initMeasValues(true);
    EXPECT_EQ(cell(table, 0, 7), "0.0");
    table.setFitModeText(0, "skip y");
    table.resetRows();
    EXPECT_EQ(cell(table, 0, 4), "fit all");
    EXPECT_EQ(cell(table, 0, 5), "");
    EXPECT_EQ(cell(table, 0, 10), "1.0");
    CYSkipFlags flags;
    flags.y = 1;
    table.setMeasValues(AiPoint3D(0.5, 0.25, 0.125), 0, flags, m);
    EXPECT_EQ(cell(table, 0, 5), "0.500");
    EXPECT_EQ(cell(table, 0, 6), "");
    EXPECT_EQ(cell(table, 0, 7), "0.125");
    table.setWeights(0, AiPoint3D(2, 3, 4), m);
    EXPECT_EQ(cell(table, 0, 10), "4.000");
}

TEST(FitMouldTable, SystemShownWithItsDecimals) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(1.0, 2.0, 3.0);
    // The origin follows the set number of decimals, but directions are shown more finely: with 3
    // digits rows 1 and 2 still get five decimals, with 7 they get seven.
    for (int digits : {3, 7}) {
        const CYSettings s = settingsOf(CYUnits_Metres, digits);
        CYFitMouldTextTable grid(false, false, 3);
        cyShowSystemInGrid(&grid, sys, s);
        EXPECT_EQ(cell(grid, 0, 0), digits == 3 ? "1.000" : "1.0000000");
        EXPECT_EQ(cell(grid, 1, 0), digits == 3 ? "1.00000" : "1.0000000");
        EXPECT_EQ(cell(grid, 2, 1), digits == 3 ? "1.00000" : "1.0000000");
    }
    AIString numbers;
    cyAppendStepNumbers(numbers, false);
    // These match the columns that are filled in: the mode, three Meas cells and, with weights,
    // three more.
    EXPECT_STREQ(numbers.text(), "4 5 6 7 ");
    numbers.clear();
    cyAppendStepNumbers(numbers, true);
    EXPECT_STREQ(numbers.text(), "4 5 6 7 8 9 10 ");
}

TEST(FitMouldTable, ReportTableTakesTheInputColumns) {
    CYFitMouldTextTable plain(false, false, 2);
    plain.setRowName(1, "P2");
    CYReportTable table;
    plain.fillReportTable(table, "name", "title");
    // Name, three Pre cells, the mode and three Meas cells make 8; weights add 3, and the split
    // starts at column 8, the first of them.
    EXPECT_EQ(table.columns(), 8);
    EXPECT_EQ(table.rows(), 2);
    CYFitMouldTextTable weights(true, false, 2);
    CYReportTable wtable;
    weights.fillReportTable(wtable, "name", "title");
    EXPECT_EQ(wtable.columns(), 11);
    int ids = 0, a = 0;
    EXPECT_TRUE(wtable.getSplitColumns(ids, a));
    EXPECT_EQ(a, 8);
}

} // namespace

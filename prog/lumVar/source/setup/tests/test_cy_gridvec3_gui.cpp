/*
 * Checks that three-cell writes and reads convert between metres in the model and the unit shown,
 * and stay inside the grid. With millimetres and 2 digits, 1.2345 is written as 1234.50 and read
 * back as 1.2345. A write touches the text alone: colour and read-only state set beforehand have
 * to remain.
 */
#include "ai_grid.h"
#include "gui_harness.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"

#include <gtest/gtest.h>

TEST(CYGridVec3Gui, WritesAndReadsThreeCellsKeepingColoursAndNeverLeavesTheGrid) {
    AiGrid* grid = new AiGrid(guiTest::hostFrame(), wxID_ANY, nullptr, 2, 5, "Points");
    CYSettings s;
    s.TypeOfUnits = CYUnits_Millimetres;
    s.NumberOfDigits = 2;
    grid->SetCellBackgroundColour(0, 1, *wxRED);
    grid->SetReadOnly(0, 2);

    writeGridVec3(AiPoint3D(1.2345, -0.5, 0), grid, 0, 1, s);
    EXPECT_EQ(grid->GetCellValue(0, 1), "1234.50");
    EXPECT_EQ(grid->GetCellValue(0, 2), "-500.00");
    EXPECT_EQ(grid->GetCellValue(0, 3), "0.00");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), *wxRED);
    EXPECT_TRUE(grid->IsReadOnly(0, 2));

    writeGridVec3Cols(AiPoint3D(1, 2, 3), grid, 1, 4, 0, 2, s);
    EXPECT_EQ(grid->GetCellValue(1, 4), "1000.00");
    EXPECT_EQ(grid->GetCellValue(1, 0), "2000.00");
    EXPECT_EQ(grid->GetCellValue(1, 2), "3000.00");

    AiPoint3D p;
    EXPECT_TRUE(readGridVec3(p, grid, 0, 1, s));
    EXPECT_DOUBLE_EQ(p.x, 1.2345); // 1234.50 mm
    EXPECT_DOUBLE_EQ(p.y, -0.5);

    // Columns 3, 4 and 5: the last one lies outside and reads as empty.
    grid->SetCellValue(0, 3, "10");
    grid->SetCellValue(0, 4, "20");
    // False reports the missing cell, yet the two cells that exist are still converted: 10 mm
    // gives 0.01.
    EXPECT_FALSE(readGridVec3(p, grid, 0, 3, s));
    EXPECT_DOUBLE_EQ(p.x, 0.01);
    EXPECT_DOUBLE_EQ(p.y, 0.02);
    EXPECT_DOUBLE_EQ(p.z, 0.0);
    EXPECT_FALSE(readGridVec3(p, grid, 5, 0, s));
    EXPECT_FALSE(readGridVec3(p, grid, -1, -1, s));

    writeGridVec3(AiPoint3D(7, 8, 9), grid, 1, 3, s); // column 5 does not exist
    EXPECT_EQ(grid->GetCellValue(1, 3), "7000.00");
    EXPECT_EQ(grid->GetCellValue(1, 4), "8000.00");
    // A row outside the grid and a null grid are both ignored; neither adds rows or columns.
    writeGridVec3(AiPoint3D(7, 8, 9), grid, 9, 0, s);
    writeGridVec3(AiPoint3D(7, 8, 9), nullptr, 0, 0, s);
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetNumberCols(), 5);
    grid->Destroy();
}

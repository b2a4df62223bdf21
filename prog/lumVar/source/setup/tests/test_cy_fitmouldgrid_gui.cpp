/*
 * Builds the fit grids and the system grid on a host frame and checks column layout, read-only
 * cells, fit-mode colours and shown values. Fit modes are set as text first, and colourRows then
 * turns them into grey cells. The grids are created with new and ended with Destroy, the wxWidgets
 * way to delete a window.
 */
#include "ai_grideditors.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_settings.h"
#include "setup/cy_fitmouldgrid.h"

#include <gtest/gtest.h>

namespace {

const wxColour kGrey(230, 230, 230);

} // namespace

TEST(FitMouldGridGui, ColumnsEditabilityAndColours) {
    CYSettings s;
    FitMouldWeightGrid* grid = new FitMouldWeightGrid(guiTest::hostFrame(), nullptr, 3, "MouldFitGridHasWeight");
    ASSERT_EQ(grid->GetNumberCols(), 18);
    EXPECT_EQ(grid->GetColLabelValue(8), "Weight X");
    EXPECT_EQ(grid->GetColLabelValue(14), "Error");
    EXPECT_EQ(grid->GetCellValue(2, 4), "fit all");
    EXPECT_TRUE(grid->IsReadOnly(0, 2));
    EXPECT_FALSE(grid->IsReadOnly(0, 5));
    EXPECT_FALSE(grid->IsReadOnly(0, 9));
    EXPECT_TRUE(grid->IsReadOnly(0, 12));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 15), kGrey);
    wxGridCellEditor* editor = grid->GetCellEditor(0, 4);
    EXPECT_NE(dynamic_cast<AiGridComboCellEditor*>(editor), nullptr);
    // GetCellEditor hands out a counted reference, which the caller has to release.
    editor->DecRef();

    grid->setPrePosition(0, AiPoint3D(1, 2, 3), s, true);
    grid->setFitModeText(1, "skip all");
    grid->setFitModeText(2, "skip y");
    grid->colourRows();
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), kGrey);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 6), kGrey);
    // Mode "skip y" greys Meas Y in column 6 and leaves Meas X white.
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 6), kGrey);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 5), *wxWHITE);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), *wxWHITE);
    EXPECT_EQ(grid->GetCellValue(0, 9), "1");
    grid->hideFitColumns();
    // Hidden means width 0, so the column indexes stay valid.
    EXPECT_EQ(grid->GetColSize(16), 0);
    EXPECT_GT(grid->GetColSize(10), 0);
    grid->Destroy();

    FitMouldGrid* joints = new FitMouldGrid(guiTest::hostFrame(), nullptr, 1, 1, "MouldFitGridNotWeight");
    EXPECT_EQ(joints->GetNumberCols(), 15);
    EXPECT_EQ(joints->GetColLabelValue(4), "Joint");
    EXPECT_EQ(joints->GetColLabelValue(1), "Local X");
    EXPECT_EQ(joints->GetCellValue(0, 4), "fit all");
    joints->Destroy();

    MouldSysGrid* sys = new MouldSysGrid(guiTest::hostFrame());
    EXPECT_EQ(sys->getName(), "MouldSysGrid_Name");
    EXPECT_EQ(sys->GetRowLabelValue(1), "Dir X");
    CPLocSystem3D turned;
    turned.dirY = AiPoint3D(0, 0, 1);
    turned.dirZ = AiPoint3D(0, -1, 0);
    s.NumberOfDigits = 2;
    cyShowSystemInGrid(sys, turned, s);
    // dirX is the cross product of dirY and dirZ: (0, 0, 1) x (0, -1, 0) = (1, 0, 0). Directions
    // show five decimals although NumberOfDigits is 2.
    EXPECT_EQ(sys->GetCellValue(1, 0), "1.00000");
    EXPECT_EQ(sys->GetCellValue(2, 2), "1.00000");
    sys->Destroy();
}

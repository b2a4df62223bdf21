/*
 * Compares the text that mould grids show with the geometry behind it. The first test fills one
 * point grid in three display modes, two units and four decimal settings, reads the text back and
 * undoes the transformation, so the error may not exceed the rounding; colours, an emptied list
 * and a read-only grid follow. The second shows a system from its own station. The grids get the
 * addresses of local settings and data, so each is destroyed before those go out of scope.
 */
#include "gui_harness.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_sysgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

CPLocSystem3D systemAt(double x, double y, double z, double turnDeg) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.rotateAroundLocalX(turnDeg);
    return sys;
}

// 0.123456789 has more decimals than the widest setting, and 0.000123 in metres shows as zero with
// 1 or 3 decimals, so the rounding is really exercised.
NamedPointList mouldPoints() {
    NamedPointList list;
    list.append(AIString("CP1"), AiPoint3D(0.123456789, -1.987654321, 0.5));
    list.append(AIString("CP2"), AiPoint3D(2.5, 0.000123, -0.75));
    list.append(AIString("CP3"), AiPoint3D(-1.1, 3.3, 2.2));
    return list;
}

} // namespace

TEST(CYMouldPointGridGui, FilledForLocalYardAndStationReadsBackToTheShownDecimals) {
    const CPLocSystem3D bh = systemAt(25.5, -3.25, 1.2, 15);
    const CPLocSystem3D station = systemAt(-4, 12, 0.3, -35);
    NamedPointList points = mouldPoints();
    CYSettings s;
    CYMouldBHPointGrid* grid = new CYMouldBHPointGrid(guiTest::hostFrame(), nullptr, "MouldPLGrid", &s, &points, true);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetColLabelValue(0), "Name");
    EXPECT_EQ(grid->GetColLabelValue(3), "Z");
    EXPECT_TRUE(grid->IsEditable());

    // Local shows the stored values, Casting Yard the global ones, and Eye 1 those seen from the
    // station. The found flag chooses between the last two.
    const struct {
        const char* station;
        bool local;
        bool found;
    } stations[] = {{"Local", true, false}, {"Casting Yard", false, false}, {"Eye 1", false, true}};
    for (const auto& st : stations) {
        for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
            for (int digits : {1, 3, 6, 8}) {
                SCOPED_TRACE(testing::Message() << st.station << " units " << units << " decimals " << digits);
                s.TypeOfUnits = units;
                s.NumberOfDigits = digits;
                fillMouldPointGrid(grid, st.local, bh, st.found, station);
                // Refilling the same grid must replace the rows: appending would give 6 in the
                // second pass.
                ASSERT_EQ(grid->GetNumberRows(), 3);
                int row = 0;
                for (const CYNamedPoint& p : points) {
                    EXPECT_EQ(grid->GetCellValue(row, 0), p.m_name.text());
                    AiPoint3D shown;
                    ASSERT_TRUE(readGridVec3(shown, grid, row, 1, s));
                    // Taken back as the mould-point editor does.
                    AiPoint3D back = shown;
                    if (!st.local)
                        back = cpGlobalToLocal(st.found ? cpLocalToGlobal(shown, station) : shown, bh);
                    // Half a unit of the last decimal per coordinate, turned: at most sqrt(3) of that.
                    const double tol =
                        0.5 * std::pow(10.0, -digits) * (units == CYUnits_Millimetres ? 0.001 : 1.0) * 1.7321 + 1e-12;
                    EXPECT_NEAR(back.x, p.m_pos.x, tol);
                    EXPECT_NEAR(back.y, p.m_pos.y, tol);
                    EXPECT_NEAR(back.z, p.m_pos.z, tol);
                    ++row;
                }
            }
        }
    }
    s.TypeOfUnits = CYUnits_Millimetres;
    s.NumberOfDigits = 2;
    fillMouldPointGrid(grid, true, bh, false, station);
    EXPECT_EQ(grid->GetCellValue(1, 1), "2500.00");
    colourGridCells(grid, false);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 3), wxColour(155, 155, 155));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), wxColour(155, 155, 155));
    guiTest::flushEvents();
    guiTest::hostFrame()->SetClientSize(400, 200);
    grid->SetSize(guiTest::hostFrame()->GetClientSize());
    guiTest::saveScreenshot(grid, "lv_mould_point_grid.png");
    colourGridCells(grid, true);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 2), wxColour(255, 255, 255));

    // fillMouldPointGrid takes no list and uses the one the grid was given, so clearing that list
    // must leave no row from the fill before.
    points.clear();
    fillMouldPointGrid(grid, false, bh, true, station);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    colourGridCells(grid, false); // no rows: nothing
    grid->Destroy();

    CYMouldBHPointGrid* readOnly =
        new CYMouldBHPointGrid(guiTest::hostFrame(), nullptr, "fixedBHGrid", &s, &points, false);
    EXPECT_FALSE(readOnly->IsEditable());
    readOnly->Destroy();
}

TEST(CYMouldPointGridGui, SystemShownInItsOwnStationIsTheIdentity) {
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        CYSettings s;
        s.TypeOfUnits = units;
        s.NumberOfDigits = 3;
        CPLocSystem3D bh = systemAt(25.5, -3.25, 1.2, 15);
        const CPLocSystem3D before = bh;
        int fixed = 0;
        CYSysGrid* grid = new CYSysGrid(guiTest::hostFrame(), nullptr, "fixedSysGrid", &s, &bh, &fixed);
        showSystemRelativeToStation(grid, true, bh);
        // Origin, X direction and Y direction, one per row; a system seen from itself has origin
        // zero and unit axes in either unit.
        const char* expected[3][3] = {
            {"0.000", "0.000", "0.000"}, {"1.000", "0.000", "0.000"}, {"0.000", "1.000", "0.000"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                wxString text = grid->GetCellValue(row, col);
                // A tiny negative rounding error prints as -0.000, which is zero all the same.
                if (text == "-0.000")
                    text = "0.000";
                EXPECT_EQ(text, expected[row][col]) << row << " " << col;
            }
        showSystemRelativeToStation(grid, false, bh);
        EXPECT_EQ(grid->GetCellValue(0, 0), units == CYUnits_Millimetres ? "25500.000" : "25.500");
        // The grid was given the address of bh, so a byte comparison proves that showing it in
        // other coordinates did not write into it.
        EXPECT_EQ(std::memcmp(&bh, &before, sizeof(bh)), 0);
        grid->Destroy();
    }
}

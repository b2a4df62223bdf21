/*
 * Opens three modal dialogs on a small made-up casting yard, works them by script and checks what
 * they write back: the mould fit, the control point editor and the conjugate segment fit. Yard
 * holds the data the dialogs point to, guiTest::runModal runs the given steps while a dialog is
 * open, and AiPromptScript answers the message boxes and text views that come up in between.
 * Measured values are made from the shown Pre positions and a known motion, so the fitted system
 * can be computed independently and compared. Prompts have to be queued before the button that
 * raises them is pressed.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cy_finsegment.h"
#include "setup/cy_fitmould.h"
#include "setup/cy_fitmouldccseg.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_mouldeditpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void failTest(const char* text) {
    ADD_FAILURE() << text;
}

void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// dirX is not compared, since it follows from the other two axes as their cross product. The
// tolerance holds per axis, and 0.0 asks for exact equality.
void expectSameSystem(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    expectNear(a.origin, b.origin, tol);
    expectNear(a.dirY, b.dirY, tol);
    expectNear(a.dirZ, b.dirZ, tol);
}

// The origin is set first and the axes are then turned about the system's own X, so a bulkhead can
// be tilted without moving it.
CPLocSystem3D systemAt(double x, double y, double z, double turnDeg) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.rotateAroundLocalX(turnDeg);
    return sys;
}

// A turn about the vertical and a shift.
CPLocSystem3D uprightMotion(double degrees, const AiPoint3D& shift) {
    CPLocSystem3D m;
    const double a = degrees * M_PI / 180.0;
    // Only dirY is turned; dirZ stays as constructed, which keeps the motion upright. For 90
    // degrees dirY is (-1, 0, 0), for the 1.5 used below about (-0.026, 1.0, 0).
    m.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    m.origin = shift;
    return m;
}

// Declare a Yard before the dialog that uses it: the dialogs get pointers to its members and write
// through them, so it has to outlive them.
struct Yard {
    Yard() {
        // Measured positions pass through the text of grid cells, so the digits shown limit how
        // closely a fit can come back to the exact answer.
        settings.NumberOfDigits = 6;
        mould.m_name = "M1";
        mould.m_bhSys = systemAt(20.0, 5.0, 1.0, 3.0);
        mould.m_fixedSys = CYFixedSys_None;
        mould.m_fitStation = "Casting Yard";
        // Bulkhead-local positions. They do not lie on one line, so a fit to them has no rotation
        // left undetermined.
        const AiPoint3D local[4] = {AiPoint3D(0, -2, 0), AiPoint3D(0, 2, 0.1), AiPoint3D(0.2, 0, -1.5),
                                    AiPoint3D(-0.1, 1, -1)};
        for (int i = 0; i < 4; ++i) {
            AIString name;
            name.appendFormat("CP%d", i + 1);
            points.append(name, local[i]);
        }
        CYSurveyStation* eye = stations.appendNew();
        eye->m_name = "Eye 1";
        eye->m_sys = systemAt(15.0, 2.0, 0.5, 0.0);
        // With dirY along global -X the station's axes differ from the global ones in plan, so a
        // mix-up of the two coordinate systems changes the cell texts.
        eye->m_sys.dirY = AiPoint3D(-1, 0, 0);
    }

    CYSettings settings;
    CYMould mould;
    NamedPointList points;
    TTAiList<CYSurveyStation> stations;
    AIString remark = "fit of M1";
};

CYFitMould& fitDialog(wxDialog& d) {
    return static_cast<CYFitMould&>(d);
}

// Meas cells of every row: the Pre position moved by the motion.
void measureMoved(CYFitMould& dialog, const CPLocSystem3D& motion, CYSettings& s) {
    // The Pre cells are in the coordinates of the chosen station, so choose the station first; the
    // motion is then one within that system. The whole Pre position is moved, so a perfect fit
    // gives back the motion itself.
    FitMouldVirtualGrid* grid = dialog.fitGrid();
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        grid->setMeasValues(cpLocalToGlobal(grid->getPrePosition(row, s), motion), row, CYSkipFlags(), s);
}

} // namespace

// The Pre columns follow the chosen station, typed weights stay, the fit is shown and OK writes it with the station.
TEST(CYFitMouldGui, FitInAStationsCoordinatesAndApply) {
    Yard y;
    // Selects the grid with weight columns; without it the dialog builds MouldFitGridNotWeight, as
    // in the next test.
    y.settings.FitMouldWithWeight = 1;
    const CPLocSystem3D motion = uprightMotion(1.5, AiPoint3D(0.01, -0.02, 0.003));
    AiPromptScript script(failTest);
    script.answer(AiPrompt_TextView, wxID_OK);
    CYFitMould dialog(guiTest::hostFrame(), "Fit mould", &y.mould, &y.settings, &y.remark, &y.points, &y.stations,
                      CYFitMouldOption_MouldPoints);
    dialog.buildLayout();
    const int result = guiTest::runModal(
        dialog, {[&](wxDialog& d) {
                     FitMouldVirtualGrid* grid = fitDialog(d).fitGrid();
                     ASSERT_EQ(grid->getName(), "MouldFitGridHasWeight");
                     EXPECT_EQ(grid->GetCellValue(1, 0), "CP2");
                     AIString x, yy, z;
                     cyFormatVec3(cpLocalToGlobal(y.points.first()->item.m_pos, y.mould.m_bhSys), y.settings, x, yy, z);
                     EXPECT_EQ(grid->GetCellValue(0, 1), x.text()) << "global with the casting yard";
                     EXPECT_EQ(grid->GetCellValue(0, 8), "1");
                     // Column 9 is the Y weight. Typing 3 over the default 1 lets the check below
                     // tell a kept weight from a reset one.
                     grid->SetCellValue(1, 9, "3");
                     guiTest::selectComboItem(fitDialog(d).findComboBoxCtrl("Mould_SurvName"), 1);
                     // CP1 has global X 20; the station stands at X 15 with dirY (-1, 0, 0), so
                     // its station Y is -5, whereas its global Y is about 3. Checking column 2
                     // therefore tells the two systems apart.
                     cyFormatVec3(cpGlobalToLocal(cpLocalToGlobal(y.points.first()->item.m_pos, y.mould.m_bhSys),
                                                  y.stations.first()->item.m_sys),
                                  y.settings, x, yy, z);
                     EXPECT_EQ(grid->GetCellValue(0, 2), yy.text()) << "in the station's coordinates";
                     EXPECT_EQ(grid->GetCellValue(1, 9), "3");
                     // The dialog takes the remark over and leaves the caller's string empty; the
                     // text reappears in its info label, which the next test reads.
                     EXPECT_TRUE(y.remark.isEmpty());
                 },
                 [&](wxDialog& d) {
                     measureMoved(fitDialog(d), motion, y.settings);
                     guiTest::pressButton(&d, CYFitMouldButton_Fit);
                     EXPECT_TRUE(fitDialog(d).validFit());
                     EXPECT_FALSE(fitDialog(d).pastFitGrid()->GetCellValue(0, 0).empty());
                     EXPECT_FALSE(fitDialog(d).fitGrid()->GetCellValue(3, 14).empty());
                     d.SetSize(aiScaledSize(950, 650));
                     d.Layout();
                     d.Refresh();
                     d.Update();
                     guiTest::flushEvents();
                     guiTest::saveScreenshot(&d, "fit_mould.png");
                 },
                 [&](wxDialog& d) {
                     // An edit after the fit keeps it valid: OK applies the fit that was made.
                     fitDialog(d).fitGrid()->SetCellValue(0, 5, "abc");
                     guiTest::pressButton(&d, wxID_OK);
                 }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(script.captions().count(-1), 1);
    EXPECT_STREQ(script.captions().first()->text.text(), "Information on fitting bulkhead system of mould");
    const CPLocSystem3D& station = y.stations.first()->item.m_sys;
    // The motion was applied to station coordinates. So the old bulkhead is first expressed
    // relative to the station, then moved, then taken back to global by composing with the
    // station; applying the motion to the global system directly would give another result.
    const CPLocSystem3D expected =
        cpComposeSystems(cpComposeSystems(cpRelativeSystem(systemAt(20.0, 5.0, 1.0, 3.0), station), motion), station);
    expectSameSystem(y.mould.m_bhSys, expected, 1e-5);
    EXPECT_STREQ(y.mould.m_fitStation.text(), "Eye 1");
}

// OK needs a fit that succeeded last; a long-line fit writes the secondary bulkhead only.
TEST(CYFitMouldGui, OkOnlyAfterASuccessfulFitAndSecondaryBulkhead) {
    Yard y;
    y.mould.m_secBHFixedSys = CYFixedSys_GlobZ;
    y.mould.m_secBHSys = systemAt(-5.0, 1.0, 0.0, 0.0);
    const CPLocSystem3D bhBefore = y.mould.m_bhSys;
    AiPromptScript script(failTest);
    // The answers are used in the order the presses below raise the prompts, so moving a press
    // means moving its answer.
    script
        .answer(AiPrompt_Message, wxID_OK)   // OK before any fit
        .answer(AiPrompt_TextView, wxID_OK)  // a fit that succeeds
        .answer(AiPrompt_TextView, wxID_OK)  // a fit that fails
        .answer(AiPrompt_Message, wxID_OK)   // OK refused again
        .answer(AiPrompt_TextView, wxID_OK); // the fit again
    CYFitMould dialog(guiTest::hostFrame(), "Fit mould", &y.mould, &y.settings, &y.remark, &y.points, &y.stations,
                      CYFitMouldOption_LongLine);
    dialog.buildLayout();
    const int result = guiTest::runModal(
        dialog, {[&](wxDialog& d) {
                     AiLabelCtrl* info = fitDialog(d).findLabelCtrl("Info_Name");
                     ASSERT_NE(info, nullptr);
                     EXPECT_EQ(info->GetValue(), "fit of M1 - System is fixed to Global Z -");
                     EXPECT_EQ(fitDialog(d).fitGrid()->getName(), "MouldFitGridNotWeight");
                     guiTest::pressButton(&d, wxID_OK);
                     // Still modal means that OK was refused and the dialog did not close.
                     EXPECT_TRUE(d.IsModal());
                     // Puts the Pre positions into the Meas cells, so the fit finds no movement
                     // and the secondary bulkhead has to come out where it was.
                     fitDialog(d).fitGrid()->initMeasValues(false);
                     guiTest::pressButton(&d, CYFitMouldButton_Fit);
                     EXPECT_TRUE(fitDialog(d).validFit());
                     // Column 6 is Meas Y. Row index 2 is reported to the user as row 3.
                     fitDialog(d).fitGrid()->SetCellValue(2, 6, "abc");
                     guiTest::pressButton(&d, CYFitMouldButton_Fit);
                     // A failed fit withdraws the earlier good one, unlike an edit without a new
                     // fit, which leaves it valid as the first test shows.
                     EXPECT_FALSE(fitDialog(d).validFit());
                     EXPECT_TRUE(fitDialog(d).pastFitGrid()->GetCellValue(0, 0).empty());
                     guiTest::pressButton(&d, wxID_OK);
                     EXPECT_TRUE(d.IsModal());
                     fitDialog(d).fitGrid()->SetCellValue(2, 6, fitDialog(d).fitGrid()->GetCellValue(2, 2));
                     guiTest::pressButton(&d, CYFitMouldButton_Fit);
                 },
                 [&](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    const std::string failed = script.shown().first()->next->next->text.text();
    EXPECT_NE(failed.find("Error occured on fitting bulkhead system of mould!\n\nInvalid measurement data in row 3"),
              std::string::npos)
        << failed;
    // Equal only to a tolerance, because the system is written from a fit to rounded cells; the
    // primary bulkhead below must be exactly as before.
    expectSameSystem(y.mould.m_secBHSys, systemAt(-5.0, 1.0, 0.0, 0.0), 1e-5);
    expectSameSystem(y.mould.m_bhSys, bhBefore, 0.0);
}

// ---- control points ----------------------------------------------------------------------------------------------

namespace {

MouldEditPLDialog& editDialog(wxDialog& d) {
    return static_cast<MouldEditPLDialog&>(d);
}

} // namespace

// The points are stored relative to the bulkhead, shown in the coordinates of the named station
// and converted back at OK. Four digits of a millimetre round to 1e-7 m in a cell, so 1e-6 is
// enough room for the way there and back.
TEST(MouldEditPLDialogGui, ShowAndOkGiveThePointsBackToTheDecimalsShown) {
    for (const char* station : {"Local", "Casting Yard", "Eye 1"}) {
        SCOPED_TRACE(station);
        Yard y;
        y.settings.NumberOfDigits = 4;
        y.settings.TypeOfUnits = CYUnits_Millimetres;
        MouldEditPLDialog dialog(guiTest::hostFrame(), "Edit mould control points", &y.settings, &y.stations);
        dialog.m_points = y.points;
        dialog.m_stationName = station;
        dialog.m_bulkheadSystem = y.mould.m_bhSys;
        dialog.buildLayout();
        wxString firstX;
        EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        firstX = editDialog(d).grid()->GetCellValue(0, 1);
                                        if (std::string(station) == "Eye 1")
                                            d.SetSize(aiScaledSize(950, 650));
                                        d.Layout();
                                        d.Refresh();
                                        d.Update();
                                        guiTest::flushEvents();
                                        guiTest::saveScreenshot(&d, "mould_edit_points.png");
                                        guiTest::pressButton(&d, wxID_OK);
                                    }}),
                  wxID_OK);
        if (std::string(station) == "Local") {
            EXPECT_EQ(firstX, "0.0000");
        }
        // The two lists are walked side by side below, so a shorter result has to stop the test
        // before back runs off its end.
        ASSERT_EQ(dialog.m_points.count(), 4);
        const TTAiListNode<CYNamedPoint>* back = dialog.m_points.first();
        for (const CYNamedPoint& p : y.points) {
            EXPECT_EQ(back->item.m_name, p.m_name);
            expectNear(back->item.m_pos, p.m_pos, 1e-6);
            back = back->next;
        }
    }
}

TEST(MouldEditPLDialogGui, ResizeIsBoundedAndEmptyRowsBecomePoints) {
    Yard y;
    AiPromptScript script(failTest);
    // The first Resize uses up the 200000 and the message that refuses it, leaving 4 rows; the
    // second one gets the 5.
    script.answerNumber(200000).answer(AiPrompt_Message, wxID_OK).answerNumber(5);
    MouldEditPLDialog dialog(guiTest::hostFrame(), "Edit mould control points", &y.settings, &y.stations);
    dialog.m_points = y.points;
    dialog.m_stationName = "Eye 1";
    dialog.m_bulkheadSystem = y.mould.m_bhSys;
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                    guiTest::pressButton(&d, MouldEditPLButton_Resize);
                                    EXPECT_EQ(editDialog(d).grid()->GetNumberRows(), 4);
                                    guiTest::pressButton(&d, MouldEditPLButton_Resize);
                                    EXPECT_EQ(editDialog(d).grid()->GetNumberRows(), 5);
                                    guiTest::pressButton(&d, wxID_OK);
                                }}),
              wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_NE(std::string(script.shown().first()->next->text.text()).find("100000"), std::string::npos);
    ASSERT_EQ(dialog.m_points.count(), 5);
    // The new row's cells are empty and read as 0 in the station's coordinates, so the point is
    // the station's origin (15, 2, 0.5), which is X -5 seen from the bulkhead at X 20, not the
    // bulkhead's own origin.
    const CYNamedPoint& added = dialog.m_points.last()->item;
    EXPECT_TRUE(added.m_name.isEmpty());
    expectNear(added.m_pos,
               cpGlobalToLocal(cpLocalToGlobal(AiPoint3D(0, 0, 0), y.stations.first()->item.m_sys), y.mould.m_bhSys),
               1e-12);

    AiPromptScript empty(failTest);
    empty.answerNumber(0);
    MouldEditPLDialog again(guiTest::hostFrame(), "Edit mould control points", &y.settings, &y.stations);
    again.m_points = y.points;
    again.m_stationName = "Local";
    again.buildLayout();
    EXPECT_EQ(guiTest::runModal(again, {[&](wxDialog& d) {
                                    guiTest::pressButton(&d, MouldEditPLButton_Resize);
                                    guiTest::pressButton(&d, wxID_OK);
                                }}),
              wxID_OK);
    EXPECT_EQ(again.m_points.count(), 0);
}

// A coordinate whose text is not one number is named at OK and the points stay; an empty cell is 0, as above.
TEST(MouldEditPLDialogGui, CellThatHoldsNoNumberIsNamedAtOk) {
    // Columns 1 to 3 are X, Y and Z after the name; the message counts rows from 1, so {3, 1} is
    // Row 4, X. A comma counts as a decimal sign, which makes 1,5,2 not one number.
    const struct {
        int row, col;
        const char* text;
        const char* message; // null: accepted
    } cases[] = {
        {1, 2, "12a", "Row 2, Y is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5."},
        {3, 1, "1,5,2", "Row 4, X is not a number: '1,5,2'.\nType one number, e.g. 12.5 or 12,5."},
        {1, 3, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Yard y;
        MouldEditPLDialog dialog(guiTest::hostFrame(), "Edit mould control points", &y.settings, &y.stations);
        dialog.m_points = y.points;
        dialog.m_stationName = "Local";
        dialog.buildLayout();
        AiPromptScript script(failTest);
        if (c.message)
            script.answer(AiPrompt_Message, wxID_OK);
        const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                                 editDialog(d).grid()->SetCellValue(c.row, c.col, c.text);
                                                 guiTest::pressButton(&d, wxID_OK);
                                                 if (c.message) {
                                                     EXPECT_TRUE(d.IsShown());
                                                     // The refused OK left the dialog open, so Cancel has
                                                     // to end the modal run.
                                                     guiTest::pressButton(&d, wxID_CANCEL);
                                                 }
                                             }});
        EXPECT_EQ(script.remaining(), 0);
        if (!c.message) {
            EXPECT_EQ(result, wxID_OK);
            ASSERT_EQ(dialog.m_points.count(), 4);
            EXPECT_EQ(dialog.m_points.first()->next->item.m_pos.z, 0.0) << "was 0.1";
            continue;
        }
        EXPECT_EQ(result, wxID_CANCEL);
        ASSERT_EQ(script.shown().count(-1), 1);
        EXPECT_STREQ(script.captions().first()->text.text(), "Not a number");
        EXPECT_STREQ(script.shown().first()->text.text(), c.message);
        ASSERT_EQ(dialog.m_points.count(), 4);
        const TTAiListNode<CYNamedPoint>* kept = dialog.m_points.first();
        for (const CYNamedPoint& p : y.points) {
            EXPECT_EQ(kept->item.m_pos.x, p.m_pos.x);
            EXPECT_EQ(kept->item.m_pos.y, p.m_pos.y);
            kept = kept->next;
        }
    }
}

// ---- conjugate segment -------------------------------------------------------------------------------------------

namespace {

CYFitMouldCCSeg& ccDialog(wxDialog& d) {
    return static_cast<CYFitMouldCCSeg&>(d);
}

// segPos decides the joint kind the grid shows: 0 is Start, 1 is End and 2 is Free. Rows follow
// the order in which the points are added.
void addCp(FinSegSub& sub, const char* name, int segPos, const AiPoint3D& local) {
    ControlPoint3D* cp = sub.m_cps.appendNew();
    cp->m_name = name;
    cp->m_segPos = segPos;
    cp->m_posLocal = local;
}

} // namespace

TEST(CYFitMouldCCSegGui, JointKindsFromTheSegmentFitAndAccept) {
    Yard y;
    y.settings.NumberOfDigits = 7;
    FinSegment segment(3.0, 1, 1);
    segment.m_sysCastCC = CPLocSystem3D();
    segment.m_sysCCStart = CPLocSystem3D();
    segment.m_sysCCEnd = systemAt(3.0, 0.0, 0.0, 0.0);
    FinSegSub& sub = segment.sub(0);
    addCp(sub, "S1", 0, AiPoint3D(0, -2, 0));
    addCp(sub, "S2", 0, AiPoint3D(0, 2, 0));
    addCp(sub, "S3", 0, AiPoint3D(0, 0, -1.5));
    addCp(sub, "M1", 2, AiPoint3D(1.5, 0, 0));
    addCp(sub, "E1", 1, AiPoint3D(3, -2, 0));
    addCp(sub, "E2", 1, AiPoint3D(3, 2, 0));
    addCp(sub, "E3", 1, AiPoint3D(3, 0, -1.5));
    const CPLocSystem3D start = cpComposeSystems(uprightMotion(178.0, AiPoint3D(30, 4, 1)), CPLocSystem3D());
    // The end is set relative to the start: 3.002 along instead of the designed 3.0, 0.001
    // sideways and a twist of 0.4 degrees. A fit that moved the segment as one rigid body could
    // not reproduce this.
    const CPLocSystem3D end = cpComposeSystems(systemAt(3.002, 0.001, 0.0, 0.4), start);
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, wxID_OK).answer(AiPrompt_TextView, wxID_OK);
    CYFitMouldCCSeg dialog(guiTest::hostFrame(), "Fit mould CC Seg", &y.mould, &y.settings, &y.remark, &segment);
    dialog.buildLayout();
    const int result =
        guiTest::runModal(dialog, {[&](wxDialog& d) {
                                       FitMouldGrid* grid = ccDialog(d).fitGrid();
                                       ASSERT_EQ(grid->GetNumberRows(), 7);
                                       const char* kinds[7] = {"Start", "Start", "Start", "Free", "End", "End", "End"};
                                       for (int row = 0; row < 7; ++row)
                                           EXPECT_EQ(grid->GetCellValue(row, 4), kinds[row]) << row;
                                       guiTest::pressButton(&d, wxID_OK); // no fit yet
                                       EXPECT_TRUE(d.IsModal());
                                       const CPLocSystem3D preEnd = ccDialog(d).m_preEndSystem;
                                       for (int row = 0; row < 7; ++row) {
                                           const AiPoint3D local = grid->getPrePosition(row, y.settings);
                                           // Start and Free rows are placed by the start system
                                           // alone. End rows are first expressed in the designed
                                           // end system and then placed by the measured one: E1 at
                                           // (3, -2, 0), with that system at X 3, is (0, -2, 0) in
                                           // it and is carried along with end.
                                           const AiPoint3D seen =
                                               row >= 4 ? cpLocalToGlobal(cpGlobalToLocal(local, preEnd), end)
                                                        : cpLocalToGlobal(local, start);
                                           grid->setMeasValues(seen, row, CYSkipFlags(), y.settings);
                                       }
                                       guiTest::pressButton(&d, CYFitMouldButton_Fit);
                                       EXPECT_TRUE(ccDialog(d).validFit());
                                       EXPECT_FALSE(ccDialog(d).endPastFitGrid()->GetCellValue(0, 0).empty());
                                       d.SetSize(aiScaledSize(950, 650));
                                       d.Layout();
                                       d.Refresh();
                                       d.Update();
                                       guiTest::flushEvents();
                                       guiTest::saveScreenshot(&d, "fit_mould_ccseg.png");
                                   },
                                   [&](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    expectSameSystem(y.mould.m_bhSys, start, 1e-6);
    // The end is stored relative to the bulkhead, not in global coordinates.
    expectSameSystem(y.mould.m_ccLocSegEndSys, cpRelativeSystem(end, start), 1e-6);
    // The mould itself had no points; OK gives it those of the segment, in row order.
    ASSERT_EQ(y.mould.m_mouldPoints.count(), 7);
    EXPECT_STREQ(y.mould.m_mouldPoints.last()->item.m_name.text(), "E3");
}

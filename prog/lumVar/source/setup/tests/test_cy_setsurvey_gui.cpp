/*
 * Runs the CYSetSurvey dialog and the direction calculator nested in it, then checks the station's
 * stored system. A SurveyYard supplies the forbidden names, settings and remark. A test prepares a
 * CYSurveyStation, constructs the dialog on it, calls buildLayout and passes steps to runModal,
 * with scripted prompt answers queued beforehand. Position and directions are typed into grid rows
 * and read back as display text, while the record is compared by bytes where it must stay
 * untouched and with a small tolerance where OK computes it anew.
 */
#include "ai_prompt.h"
#include "gui_harness.h"
#include "setup/cy_setsurvey.h"
#include "setup/cy_sysgrid.h"
#include "setup/tests/cy_mouldsetup_testkit.h"

#include <string>

namespace {

// Holds what the dialog receives by address, so it has to outlive the dialog. "Eye 1", the name of
// the stored station, is not forbidden, which lets the cases about directions get past the name
// check.
struct SurveyYard {
    SurveyYard() {
        forbidden.append("Eye 2", 0);
        forbidden.append("Casting Yard", 0);
        settings.NumberOfDigits = 4;
    }

    AIStringList forbidden;
    CYSettings settings;
    AIString remark;
};

// The coordinates have more digits than the grid shows: 12.123456789 would come back from a cell
// with 4 decimals as 12.1235. The last argument is not 0, so this system is not used as it stands
// for the cases that keep GlobZ unchanged.
CYSurveyStation storedStation() {
    CYSurveyStation s;
    s.m_name = "Eye 1";
    s.m_sys = tiltedSystem(12.123456789, -3.0000001, 0.35, 7.3);
    return s;
}

// FromCDouble writes a decimal point whatever the locale is, so the typed text does not depend on
// the machine. Columns 0 to 2 are X, Y and Z, as this grid has no name column. Nothing is
// converted here: a position has to be given in the display unit.
void setRow(wxGrid* grid, int row, double x, double y, double z) {
    grid->SetCellValue(row, 0, wxString::FromCDouble(x));
    grid->SetCellValue(row, 1, wxString::FromCDouble(y));
    grid->SetCellValue(row, 2, wxString::FromCDouble(z));
}

// Joins the cells as displayed, so a comparison covers the number of decimals too. The expected
// texts such as "0.6000 0.8000 0.0000" rely on the 4 digits set in SurveyYard.
std::string rowText(wxGrid* grid, int row) {
    return (grid->GetCellValue(row, 0) + " " + grid->GetCellValue(row, 1) + " " + grid->GetCellValue(row, 2))
        .ToStdString();
}

// For values that OK calculates: normalising a direction takes a square root and divisions, so the
// last bits may differ. Systems that must not change are compared by bytes instead.
void expectNear(const AiPoint3D& a, const AiPoint3D& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

} // namespace

// OK without an edit keeps the system bit for bit, for metres and millimetres at 0 and 4 decimals, with and
// without GlobZ.
TEST(CYSetSurveyGui, OkWithoutEditKeepsTheSystem) {
    // The settings are given to the dialog at construction, so each case builds its own yard,
    // record and dialog.
    const struct {
        int units, digits, fixedSys;
    } cases[] = {{0, 0, 0}, {0, 4, 0}, {1, 0, 0}, {1, 4, 0}, {0, 0, 1}, {1, 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << " digits " << c.digits << " fixed " << c.fixedSys);
        SurveyYard y;
        y.settings.TypeOfUnits = c.units;
        y.settings.NumberOfDigits = c.digits;
        CYSurveyStation stored = storedStation();
        stored.m_fixedSys = c.fixedSys;
        // GlobZ needs a horizontal Dir X. The stored system is therefore built with 0.0 as last
        // argument, because one that breaks the rule could not come through OK unchanged.
        if (c.fixedSys)
            stored.m_sys = tiltedSystem(12.123456789, -3.0000001, 0.35, 0.0);
        CYSurveyStation record = stored;
        CYSetSurvey dialog(guiTest::hostFrame(), "Edit Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                           true);
        dialog.buildLayout();
        EXPECT_EQ(guiTest::runModal(dialog, {[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}), wxID_OK);
        // Compares the whole system, origin and directions alike. An origin read back from rounded
        // text would fail here, and so would directions that were normalised again with a
        // different last bit.
        EXPECT_TRUE(sameBytes(&record.m_sys, &stored.m_sys, sizeof(stored.m_sys)));
    }
}

// The checks of OK in order (first failure wins); directions that define no system are refused and the stored
// system stays.
TEST(CYSetSurveyGui, RefusalsOfOK) {
    // The first case has both a blank name and a zero Dir X, and the name must be reported. (1, 1,
    // 0) and (2, 2, 0) are parallel, so their cross product is zero and gives no Dir Z. Under
    // GlobZ the vertical (0, 0, 1) has no horizontal part left to serve as Dir X.
    const struct {
        const char* what;
        const char* name;
        int fixedSys;
        AiPoint3D dirX, dirY;
        const char* caption;
        const char* text; // null: the system check's own text
    } cases[] = {
        {"blank name before a zero direction",
         " ",
         0,
         {0, 0, 0},
         {0, 1, 0},
         "Invalid Name",
         "Please set a propper name!"},
        {"forbidden once trimmed",
         " Casting Yard ",
         0,
         {1, 0, 0},
         {0, 1, 0},
         "Invalid Name",
         "This survey station name is already existing.\nPlease choose another name!"},
        {"zero Dir X", "Eye 1", 0, {0, 0, 0}, {0, 1, 0}, "Invalid input", nullptr},
        {"parallel directions", "Eye 1", 0, {1, 1, 0}, {2, 2, 0}, "Invalid input", nullptr},
        {"zero Dir Y", "Eye 1", 0, {1, 0, 0}, {0, 0, 0}, "Invalid input", nullptr},
        {"vertical Dir X under GlobZ", "Eye 1", 1, {0, 0, 1}, {0, 1, 0}, "Invalid input", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SurveyYard y;
        CYSurveyStation record = storedStation();
        record.m_fixedSys = c.fixedSys;
        // Taken before the dialog exists, as the reference for the check that a refused OK wrote
        // nothing.
        const CPLocSystem3D before = record.m_sys;
        CYSetSurvey dialog(guiTest::hostFrame(), "Edit Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                           true);
        dialog.buildLayout();
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, wxID_OK);
        EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                        guiTest::setText(ctrlsNamed<AiLabelCtrl>(dialog, "Def_Unnamed")[0], c.name);
                                        // The directions are written without a unit. SetCellValue
                                        // also reaches cells that are read-only for the user, so
                                        // the Dir Y row can be filled under GlobZ as well.
                                        setRow(dialog.grid(), CYSysGrid_DirX, c.dirX.x, c.dirX.y, c.dirX.z);
                                        setRow(dialog.grid(), CYSysGrid_DirY, c.dirY.x, c.dirY.y, c.dirY.z);
                                        guiTest::pressButton(&d, wxID_OK);
                                        // The dialog has to survive the refused OK. The Cancel
                                        // that follows is what ends the modal loop and gives
                                        // runModal its result.
                                        EXPECT_TRUE(d.IsShown());
                                        guiTest::pressButton(&d, wxID_CANCEL);
                                    }}),
                  wxID_CANCEL);
        // The next lines dereference the first recorded prompt, so the case stops here if the
        // message never came.
        ASSERT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
        // Without this guard a null text would be compared with the shown message and fail. For
        // these cases only the caption is fixed.
        if (c.text) {
            EXPECT_STREQ(script.shown().first()->text.text(), c.text);
        }
        EXPECT_TRUE(sameBytes(&record.m_sys, &before, sizeof(before)));
    }
}

// OK with Dir X (2, 0, 0) and Dir Y (1, 1, 0) stores the orthonormal system; the name is stored trimmed.
TEST(CYSetSurveyGui, OkBuildsTheSystem) {
    SurveyYard y;
    y.settings.TypeOfUnits = 1;
    CYSurveyStation record;
    // The name is not retyped in the dialog, so the trimming is done by OK and not by an edit of
    // the field.
    record.m_name = " Eye 3 ";
    CYSetSurvey dialog(guiTest::hostFrame(), "Append Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                       true);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[&](wxDialog& d) {
                                    setRow(dialog.grid(), CYSysGrid_Pos, 1500, 2000, 0);
                                    // Neither direction is ready to store: Dir X has length 2 and
                                    // Dir Y leans towards it. Their cross product is (0, 0, 2), so
                                    // Dir Z is (0, 0, 1), and Dir Z cross the unit Dir X gives Dir
                                    // Y (0, 1, 0).
                                    setRow(dialog.grid(), CYSysGrid_DirX, 2, 0, 0);
                                    setRow(dialog.grid(), CYSysGrid_DirY, 1, 1, 0);
                                    guiTest::pressButton(&d, wxID_OK);
                                }}),
              wxID_OK);
    EXPECT_STREQ(record.m_name.text(), "Eye 3");
    // The unit is millimetres, so the typed 1500 and 2000 are stored as 1.5 and 2.0 m.
    expectNear(record.m_sys.origin, AiPoint3D(1.5, 2.0, 0.0));
    expectNear(record.m_sys.dirY, AiPoint3D(0, 1, 0));
    expectNear(record.m_sys.dirZ, AiPoint3D(0, 0, 1));
}

// "Fixed Sys" GlobZ makes Dir X horizontal and Dir Y its left normal and greys what it fixes; None only unlocks.
TEST(CYSetSurveyGui, FixedSysRewritesAndLocksTheDirections) {
    SurveyYard y;
    CYSurveyStation record = storedStation();
    // The last argument, false, marks the station as in use. That locks the name only: the remark
    // and the directions can still be edited.
    CYSetSurvey dialog(guiTest::hostFrame(), "Edit Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                       false);
    dialog.buildLayout();
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                          wxGrid* grid = dialog.grid();
                          std::vector<AiLabelCtrl*> texts = ctrlsNamed<AiLabelCtrl>(dialog, "Def_Unnamed");
                          // Both fields have the same control name, so they are told apart by
                          // index: 0 is the name, 1 the remark. The count is asserted before
                          // either is used.
                          ASSERT_EQ(texts.size(), 2u);
                          EXPECT_FALSE(texts[0]->IsEditable()) << "in use: no renaming";
                          EXPECT_EQ(texts[0]->GetToolTipText(),
                                    "Survey station is currently in use, so it must not be renamed..");
                          EXPECT_TRUE(texts[1]->IsEditable());
                          EXPECT_FALSE(grid->IsReadOnly(CYSysGrid_DirY, 0));
                          // GlobZ drops the Z part 0.5 and scales (0.6, 0.6, 0) to length 1, which
                          // gives 0.7071 twice. The left normal of (x, y) is (-y, x), hence Dir Y
                          // (-0.7071, 0.7071, 0).
                          setRow(grid, CYSysGrid_DirX, 0.6, 0.6, 0.5);
                          guiTest::selectComboItem(dialog.findComboBoxCtrl("FixedSysSecBH_Name"), 1);
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirX), "0.7071 0.7071 0.0000");
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirY), "-0.7071 0.7071 0.0000");
                          // Only the height of Dir X is fixed. Its X and Y stay open so the user
                          // can still turn the system about global Z, and Dir Y is locked as a
                          // whole because it follows from Dir X.
                          EXPECT_TRUE(grid->IsReadOnly(CYSysGrid_DirX, 2));
                          EXPECT_FALSE(grid->IsReadOnly(CYSysGrid_DirX, 1));
                          for (int c = 0; c < 3; ++c) {
                              EXPECT_TRUE(grid->IsReadOnly(CYSysGrid_DirY, c));
                              EXPECT_EQ(grid->GetCellBackgroundColour(CYSysGrid_DirY, c), *wxLIGHT_GREY);
                          }
                          guiTest::selectComboItem(dialog.findComboBoxCtrl("FixedSysSecBH_Name"), 0);
                          // Going back to None does not bring back the typed (0.6, 0.6, 0.5). The
                          // rewritten direction stays, and only the lock and the grey colour go.
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirX), "0.7071 0.7071 0.0000");
                          EXPECT_FALSE(grid->IsReadOnly(CYSysGrid_DirX, 2));
                          EXPECT_EQ(grid->GetCellBackgroundColour(CYSysGrid_DirY, 0), *wxWHITE);
                          d.Layout();
                          guiTest::flushEvents();
                          guiTest::saveScreenshot(&d, "lv_survey_station.png");
                          guiTest::pressButton(&d, wxID_CANCEL);
                      }});
}

// The calculator: too close points are refused ("Infalid Input"); (10, 5, 0) to (13, 9, 0) gives (0.6, 0.8, 0);
// the next opening shows the accepted points; "By survey origin" puts the origin in the display unit into Pos1;
// under GlobZ Dir Y follows.
TEST(CYSetSurveyGui, DirXCalculator) {
    SurveyYard y;
    y.settings.TypeOfUnits = 1;
    CYSurveyStation record;
    // With millimetres as display unit this origin appears as 1500 and 2000, which is what "By
    // survey origin" has to put into Pos1 further down.
    record.m_sys.origin = AiPoint3D(1.5, 2.0, 0.0);
    CYSetSurvey dialog(guiTest::hostFrame(), "Edit Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                       true);
    dialog.buildLayout();
    AiPromptScript script(failTest);
    // A single answer is enough, since only the first OK in the calculator is to be refused.
    script.answer(AiPrompt_Message, wxID_OK);
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                          wxGrid* grid = dialog.grid();
                          guiTest::driveModal({[&](wxDialog& c) {
                                                  CalculatorDirXDialog& calc = static_cast<CalculatorDirXDialog&>(c);
                                                  EXPECT_EQ(c.GetTitle(), "DirX Calculator");
                                                  // A new dialog starts the calculator with (0, 0, 0)
                                                  // and (1, 0, 0). Their numbers are shown as they
                                                  // are, not multiplied by 1000, although the unit is
                                                  // millimetres.
                                                  EXPECT_EQ(rowText(calc.grid(), 0), "0.0000 0.0000 0.0000");
                                                  EXPECT_EQ(rowText(calc.grid(), 1), "1.0000 0.0000 0.0000");
                                                  setRow(calc.grid(), 0, 10, 5, 0);
                                                  // The two points are only 0.0005 apart, too little
                                                  // to define a direction.
                                                  setRow(calc.grid(), 1, 10.0005, 5, 0);
                                                  guiTest::pressButton(&c, wxID_OK);
                                                  EXPECT_TRUE(c.IsShown());
                                                  // Only Pos2 is typed again, because the refused run
                                                  // left Pos1 at (10, 5, 0). The difference (3, 4, 0)
                                                  // has length 5, which gives (0.6, 0.8, 0).
                                                  setRow(calc.grid(), 1, 13, 9, 0);
                                                  guiTest::saveScreenshot(&c, "lv_dirx_calculator.png");
                                                  guiTest::pressButton(&c, wxID_OK);
                                              }},
                                              [&] { guiTest::pressButton(&d, CYSetSurveyButton_Calculator); });
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirX), "0.6000 0.8000 0.0000");
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirY), "0.0000 1.0000 0.0000") << "stays without GlobZ";

                          // Set between the two calculator runs, so that the second result also
                          // has to obey the fixed system.
                          guiTest::selectComboItem(dialog.findComboBoxCtrl("FixedSysSecBH_Name"), 1);
                          guiTest::driveModal({[&](wxDialog& c) {
                                                  CalculatorDirXDialog& calc = static_cast<CalculatorDirXDialog&>(c);
                                                  EXPECT_EQ(rowText(calc.grid(), 0), "10.0000 5.0000 0.0000")
                                                      << "the last accepted run";
                                                  EXPECT_EQ(rowText(calc.grid(), 1), "13.0000 9.0000 0.0000");
                                                  guiTest::pressButton(&c, CalculatorDirXButton_BySurveyOrigin);
                                                  EXPECT_EQ(rowText(calc.grid(), 0), "1500.0000 2000.0000 0.0000");
                                                  // From (1500, 2000, 0) the difference is (0, 1000,
                                                  // 700). GlobZ drops the height 700 and leaves Dir X
                                                  // (0, 1, 0), whose left normal is Dir Y (-1, 0, 0).
                                                  setRow(calc.grid(), 1, 1500, 3000, 700);
                                                  guiTest::pressButton(&c, wxID_OK);
                                              }},
                                              [&] { guiTest::pressButton(&d, CYSetSurveyButton_Calculator); });
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirX), "0.0000 1.0000 0.0000");
                          EXPECT_EQ(rowText(grid, CYSysGrid_DirY), "-1.0000 0.0000 0.0000");
                          guiTest::pressButton(&d, wxID_OK);
                      }});
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(script.captions().first()->text.text(), "Infalid Input");
    EXPECT_STREQ(script.shown().first()->text.text(), "Please provide 'Pos1' and 'Pos2' to define direction X");
    // (0, 1, 0) cross (-1, 0, 0) is (0, 0, 1), so the stored system is right-handed with Dir Z
    // upwards.
    expectNear(record.m_sys.dirZ, AiPoint3D(0, 0, 1));
    expectNear(record.m_sys.dirY, AiPoint3D(-1, 0, 0));
}

// A cell that holds no number, or none, is named at OK and the dialog stays open with the station as it was: never
// its leading number or 0. Pos X was 10 in the survey station dialog; the calculator keeps its last points.
TEST(CYSetSurveyGui, CellThatHoldsNoNumberIsNamedAtOk) {
    // The flag selects the dialog whose grid gets the text. In the calculator row 0 is Pos1 and
    // row 1 is Pos2, while the station cases use the CYSysGrid rows. One comma is accepted as
    // decimal separator, but "1,5,2" has two.
    const struct {
        bool calculator;
        int row, col;
        const char* text;
        const char* message;
    } cases[] = {
        {false, CYSysGrid_Pos, 0, "12a", "Row Pos, X is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5."},
        {false, CYSysGrid_Pos, 0, "", "Row Pos, X is empty.\nType one number, e.g. 12.5 or 12,5."},
        {false, CYSysGrid_Pos, 0, "1,5,2", "Row Pos, X is not a number: '1,5,2'.\nType one number, e.g. 12.5 or 12,5."},
        {false, CYSysGrid_DirX, 1, "0.5x",
         "Row Dir X, Y is not a number: '0.5x'.\nType one number, e.g. 12.5 or 12,5."},
        {true, 1, 2, "12a", "Row Pos2, Z is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5."},
        {true, 0, 0, "", "Row Pos1, X is empty.\nType one number, e.g. 12.5 or 12,5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.calculator ? "calculator" : "station") << " '" << c.text << "'");
        SurveyYard y;
        CYSurveyStation record = storedStation();
        // 10 differs from both wrong readings of "12a", the leading 12 and a plain 0, so either of
        // them would show in the comparison with the copy taken next.
        record.m_sys.origin.x = 10.0;
        const CYSurveyStation before = record;
        CYSetSurvey dialog(guiTest::hostFrame(), "Edit Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                           true);
        dialog.buildLayout();
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, wxID_OK);
        // Shared by both dialogs, since they must refuse in the same way. The cursor has to stand
        // on the cell named in the message, and the cell must keep the typed text so the user can
        // correct it. Cancel at the end closes the dialog that was passed in.
        const auto refuse = [&](wxDialog& d, wxGrid* grid) {
            grid->SetCellValue(c.row, c.col, c.text);
            guiTest::pressButton(&d, wxID_OK);
            EXPECT_TRUE(d.IsShown());
            EXPECT_EQ(grid->GetGridCursorRow(), c.row);
            EXPECT_EQ(grid->GetGridCursorCol(), c.col);
            EXPECT_EQ(grid->GetCellValue(c.row, c.col), c.text);
            guiTest::pressButton(&d, wxID_CANCEL);
        };
        guiTest::runModal(dialog, {[&](wxDialog& d) {
                              // In a station case refuse has already cancelled the main dialog. In
                              // a calculator case it cancels only the nested one, so the main
                              // dialog needs its own Cancel below.
                              if (!c.calculator) {
                                  refuse(d, dialog.grid());
                                  return;
                              }
                              guiTest::driveModal({[&](wxDialog& calc) {
                                                      refuse(calc, static_cast<CalculatorDirXDialog&>(calc).grid());
                                                  }},
                                                  [&] { guiTest::pressButton(&d, CYSetSurveyButton_Calculator); });
                              guiTest::pressButton(&d, wxID_CANCEL);
                          }});
        ASSERT_EQ(script.remaining(), 0);
        // Exactly one message: the check must stop at the first bad cell and not report again on
        // Cancel.
        ASSERT_EQ(script.shown().count(-1), 1);
        EXPECT_STREQ(script.captions().first()->text.text(), "Not a number");
        EXPECT_STREQ(script.shown().first()->text.text(), c.message);
        EXPECT_TRUE(sameBytes(&record.m_sys, &before.m_sys, sizeof(before.m_sys)));
        // These are the starting points (0, 0, 0) and (1, 0, 0). Neither the refused OK nor the
        // Cancel may store what was typed into the calculator.
        EXPECT_EQ(dialog.m_calcPoints[0].x, 0.0) << "the calculator's points stay";
        EXPECT_EQ(dialog.m_calcPoints[1].x, 1.0);
    }
}

// The calculator takes the Pos row as its survey origin: a Pos cell that holds no number is named and the
// calculator does not open, so that "By survey origin" never offers 0 for it.
TEST(CYSetSurveyGui, CalculatorNamesAPosCellThatHoldsNoNumber) {
    SurveyYard y;
    CYSurveyStation record = storedStation();
    CYSetSurvey dialog(guiTest::hostFrame(), "Edit Survey station", &record, &y.forbidden, &y.settings, &y.remark,
                       true);
    dialog.buildLayout();
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, wxID_OK);
    guiTest::runModal(dialog, {[&](wxDialog& d) {
                          dialog.grid()->SetCellValue(CYSysGrid_Pos, 2, "12a");
                          // The list of steps is empty because no nested dialog may open: the
                          // press has to end with the message alone. The main dialog stays open
                          // and is cancelled next.
                          guiTest::driveModal({}, [&] { guiTest::pressButton(&d, CYSetSurveyButton_Calculator); });
                          guiTest::pressButton(&d, wxID_CANCEL);
                      }});
    EXPECT_EQ(script.remaining(), 0);
    // One message only, about the Pos row. Column 2 of the grid is reported as Z.
    ASSERT_EQ(script.shown().count(-1), 1);
    EXPECT_STREQ(script.shown().first()->text.text(),
                 "Row Pos, Z is not a number: '12a'.\nType one number, e.g. 12.5 or 12,5.");
}

/*
 * Runs the options dialog on a CYSettings object and checks what is in it afterwards. Steps type
 * into fields and grids while the dialog is open; OK turns the texts into values and stores them,
 * or stays open when a tolerance is no number, and Cancel drops them. The tests cover rounding
 * through the cell text, defaults for blank cells, limits for the number fields and the message
 * for a bad cell.
 */
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "setup/cy_optionsdialog.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include <cmath>

namespace {

CYOptionsDialog& dialogOf(wxDialog& d) {
    return static_cast<CYOptionsDialog&>(d);
}

// Both number controls are text controls, so either can be returned as one; a name that no control
// has gives null.
wxTextCtrl* field(wxDialog& d, const char* name) {
    AiRemoteCtrl* ctrl = dialogOf(d).findCtrl(name);
    if (!ctrl)
        return nullptr;
    if (ctrl->asIntTxtCtrl())
        return ctrl->asIntTxtCtrl();
    return ctrl->asDoubleTxtCtrl();
}

// The layout must exist before the steps run, because they look up controls in it. The result is
// the id of the button that ended the dialog.
int run(CYOptionsDialog& dialog, const std::vector<guiTest::Step>& steps) {
    dialog.buildLayout();
    dialog.Centre();
    return guiTest::runModal(dialog, steps);
}

void pressOk(wxDialog& d) {
    guiTest::pressButton(&d, wxID_OK);
}

} // namespace

TEST(CYOptionsDialogGui, OkWithoutChangeKeepsTheSettingsButRoundsTolerancesToTheirText) {
    CYSettings settings;
    settings.NumberOfDigits = 3;
    settings.TypeOfUnits = CYUnits_Millimetres;
    settings.OutTapeMeas = 1;
    settings.LongLineCountPaSeg = 250;
    // The cell shows six significant digits and OK reads that text back, so 0.0012345678 is stored
    // as 0.00123457 although no step touches the cell.
    settings.m_alertTolerances[CYAlert_RigidMould + 2] = 0.0012345678;
    CYOptionsDialog dialog(guiTest::hostFrame(), &settings);
    wxString shown;
    EXPECT_EQ(run(dialog, {[&](wxDialog& d) {
                               shown = dialogOf(d).alertGrid()->GetCellValue(0, 0);
                               guiTest::saveScreenshot(&d, "options_general.png");
                               dialogOf(d).notebook()->SetSelection(1);
                               guiTest::saveScreenshot(&d, "options_alert.png");
                           },
                           pressOk}),
              wxID_OK);
    EXPECT_EQ(shown, "0.002") << "metres also when the project shows millimetres";
    EXPECT_EQ(settings.NumberOfDigits, 3);
    EXPECT_EQ(settings.TypeOfUnits, CYUnits_Millimetres);
    EXPECT_EQ(settings.OutTapeMeas, 1);
    EXPECT_EQ(settings.LongLineCountPaSeg, 250);
    EXPECT_DOUBLE_EQ(settings.m_alertTolerances[CYAlert_RigidMould + 2], 0.00123457);
    EXPECT_DOUBLE_EQ(settings.m_alertTolerances[CYAlert_FactorWarn], 0.8);
    EXPECT_DOUBLE_EQ(settings.m_alertTolerances[CYAlert_ValOI], 0.5);
}

TEST(CYOptionsDialogGui, EditsReachTheSettingsOnOkWithDefaultsForCellsWithoutANumber) {
    CYSettings settings;
    CYOptionsDialog dialog(guiTest::hostFrame(), &settings);
    wxString decimalsShown;
    EXPECT_EQ(run(dialog, {[&](wxDialog& d) {
                               wxTextCtrl* decimals = field(d, "DecPlaces");
                               ASSERT_NE(decimals, nullptr);
                               guiTest::setText(decimals, "20");
                               // Leaving the field applies the limit at once: 20 becomes 16 while
                               // the dialog is still open.
                               guiTest::loseFocus(decimals);
                               decimalsShown = decimals->GetValue();
                               guiTest::setText(field(d, "CYOpt_LLNoPaSeg"), "4000");
                               // Per cent in the field, a fraction in the settings: 55 is stored
                               // as 0.55.
                               guiTest::setText(field(d, "alertLev"), "55");
                               guiTest::selectComboItem(dialogOf(d).findComboBoxCtrl("Units"), 1);
                               guiTest::selectComboItem(dialogOf(d).findComboBoxCtrl("OutCoReport"), 2);
                               // In the cells written here the row selects the group of tolerances
                               // and the column the offset in it: row 5, column 3 is
                               // CYAlert_GlobalPos + 3, and row 2, column 1 is
                               // CYAlert_DiscrSecConj + 1.
                               AiGrid* trg = dialogOf(d).alertGrid();
                               trg->SetCellValue(0, 0, "");      // default 0.002
                               trg->SetCellValue(5, 3, "0.004"); // GlobalPos d
                               trg->SetCellValue(2, 1, "1,5");   // a decimal comma as typed
                               // The three cells written below are numbered column by column, with
                               // values in the odd columns: the offset from CYAlert_ValOI is 3 *
                               // ((column - 1) / 2) + row. Row 2, column 1 gives 2; row 1, column
                               // 5 gives 7; row 0, column 3 gives 3.
                               AiGrid* oj = dialogOf(d).oppositeJointGrid();
                               oj->SetCellValue(2, 1, " ");     // gamma: default 0.5
                               oj->SetCellValue(1, 5, "0.01");  // dOut
                               oj->SetCellValue(0, 3, "0.003"); // dX
                           },
                           pressOk}),
              wxID_OK);
    EXPECT_EQ(decimalsShown, "16");
    EXPECT_EQ(settings.NumberOfDigits, 16);
    EXPECT_EQ(settings.LongLineCountPaSeg, 4000);
    EXPECT_EQ(settings.TypeOfUnits, CYUnits_Millimetres);
    EXPECT_EQ(settings.TypeOfOutCoordsReport, 2);
    const double* t = settings.m_alertTolerances;
    EXPECT_NEAR(t[CYAlert_FactorWarn], 0.55, 1e-15);
    EXPECT_DOUBLE_EQ(t[CYAlert_DiscrMould], 0.002);
    EXPECT_DOUBLE_EQ(t[CYAlert_GlobalPos + 3], 0.004);
    EXPECT_DOUBLE_EQ(t[CYAlert_DiscrSecConj + 1], 1.5);
    EXPECT_DOUBLE_EQ(t[CYAlert_ValOI + 2], 0.5);
    EXPECT_DOUBLE_EQ(t[CYAlert_ValOI + 3], 0.003);
    EXPECT_DOUBLE_EQ(t[CYAlert_ValOI + 7], 0.01);
}

// A tolerance typed as a text that is not one number is stored neither as its leading part nor as the default: OK
// names the cell and shows it, the dialog stays open, and the settings keep the value before.
TEST(CYOptionsDialogGui, OkNamesAToleranceCellThatIsNotOneNumber) {
    // A single comma passes as a decimal sign, so 1,5 is a number; a second separator or a
    // trailing letter is not accepted. Reading just the start would give 1.5, 1.2 and 0.002 for
    // the first three cases, which must not happen.
    const struct {
        bool opposite; // the opposite-joint table, else the general one
        int row, col;
        const char* typed;
        const char* message;
    } cases[] = {
        {false, 2, 1, "1,5,3", "Alert tolerance SD SecConj, Y is not a number: '1,5,3'."},
        {false, 0, 3, "1.2,5", "Alert tolerance SD Mould, Dist is not a number: '1.2,5'."},
        {false, 5, 0, "0,002a", "Alert tolerance SE GlobPt, X is not a number: '0,002a'."},
        {true, 2, 1, "x", "Alert tolerance gamma [deg] is not a number: 'x'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CYSettings settings;
        // The first case types into this very tolerance, at row 2 and column 1, so the loop at the
        // end checks that a value set beforehand survives.
        settings.m_alertTolerances[CYAlert_DiscrSecConj + 1] = 0.007;
        const CYSettings before = settings;
        CYOptionsDialog dialog(guiTest::hostFrame(), &settings);
        AiPromptScript script(guiTest::failOnPrompt);
        script.answer(AiPrompt_Message, wxID_OK);
        // Set in the first step and used again in the third, which works because the refused OK
        // leaves the dialog and its grids alive.
        AiGrid* grid = nullptr;
        EXPECT_EQ(run(dialog, {[&](wxDialog& d) {
                                   grid = c.opposite ? dialogOf(d).oppositeJointGrid() : dialogOf(d).alertGrid();
                                   grid->SetCellValue(c.row, c.col, c.typed);
                               },
                               pressOk,
                               [&](wxDialog& d) {
                                   EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
                                   ASSERT_TRUE(script.shown().first());
                                   const std::string shown = script.shown().first()->text.text();
                                   EXPECT_EQ(shown.substr(0, shown.find('\n')), c.message);
                                   EXPECT_EQ(dialogOf(d).notebook()->GetSelection(), 1) << "the Alert page";
                                   EXPECT_EQ(grid->GetGridCursorRow(), c.row);
                                   EXPECT_EQ(grid->GetGridCursorCol(), c.col);
                                   EXPECT_EQ(grid->GetCellValue(c.row, c.col), c.typed);
                               },
                               [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }}),
                  wxID_CANCEL);
        EXPECT_EQ(script.remaining(), 0);
        // All tolerances are compared, so a partial write before the bad cell is found would show.
        for (int i = 0; i < kCyAlertToleranceCount; ++i)
            EXPECT_EQ(settings.m_alertTolerances[i], before.m_alertTolerances[i]) << i;
    }
}

TEST(CYOptionsDialogGui, OkStraightAfterTypingStillKeepsTheLimitsAndCancelChangesNothing) {
    CYSettings settings;
    CYOptionsDialog typed(guiTest::hostFrame(), &settings);
    EXPECT_EQ(run(typed, {[](wxDialog& d) {
                              // No loseFocus call comes before OK here, so the limits have to hold
                              // without it: 99 becomes 16, 0 becomes 1 and 250 per cent becomes
                              // 1.0.
                              guiTest::setText(field(d, "DecPlaces"), "99");
                              guiTest::setText(field(d, "CYOpt_LLNoPaSeg"), "0");
                              guiTest::setText(field(d, "alertLev"), "250");
                          },
                          pressOk}),
              wxID_OK);
    EXPECT_EQ(settings.NumberOfDigits, 16);
    EXPECT_EQ(settings.LongLineCountPaSeg, 1);
    EXPECT_DOUBLE_EQ(settings.m_alertTolerances[CYAlert_FactorWarn], 1.0);

    // An untouched object serves as the reference, since kept starts from the same defaults.
    CYSettings before;
    CYSettings kept;
    CYOptionsDialog cancelled(guiTest::hostFrame(), &kept);
    EXPECT_EQ(run(cancelled, {[](wxDialog& d) {
                                  guiTest::setText(field(d, "DecPlaces"), "7");
                                  dialogOf(d).alertGrid()->SetCellValue(1, 1, "9");
                              },
                              [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }}),
              wxID_CANCEL);
    EXPECT_EQ(kept.NumberOfDigits, before.NumberOfDigits);
    for (int i = 0; i < kCyAlertToleranceCount; ++i)
        EXPECT_EQ(kept.m_alertTolerances[i], before.m_alertTolerances[i]) << i;
}

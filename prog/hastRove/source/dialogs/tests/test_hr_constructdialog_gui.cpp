/*
 * Runs the construction stage dialog through scripted modal sessions and checks what ends up in
 * the component and in the saved project file. The fixture fixes the table layout first, because
 * the expected cell positions are worked out from it: four header cells for a stage, then three
 * cells for each of the n + 1 joints of n segments. A step list mixes button presses with lambdas
 * that look into the live grid, and the component is compared after the dialog has closed. The
 * last test drives the grid and its stage table directly, without the dialog.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_constructdialog.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>

#include <string>
#include <vector>

namespace {

// The cast is unchecked, so this may be used only in steps of a dialog opened by run(); the nested
// layout dialog is cast to its own class instead.
HrvConstructDialog& dlg(wxDialog& d) {
    return static_cast<HrvConstructDialog&>(d);
}

// The clipboard takes ownership of the data object, so it is not deleted here. A failed
// ASSERT_TRUE returns from this helper only; the calling test goes on and would paste whatever the
// clipboard held before.
void setClipboard(const std::string& text) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
    wxTheClipboard->Close();
}

// Expected backgrounds of the Dx and Dz cells of joints inside a stage's segment range. In the
// unpacked layout they are the first and third cell of a joint, at offsets 0 and 2.
const wxColour kDx(200, 250, 250);
const wxColour kDz(250, 200, 250);

// Gives each test the same starting layout, so that cell (stage, 4 + 3 * joint + axis) is valid
// until a test changes the layout itself.
class HRConstructDialogTest : public HRDialogFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up would otherwise return only from that call, and the
        // lines below would go on to use compo() without a working fixture.
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        // X, Y and Z by joint, stages as rows.
        compo()->MiscInfo.ConsiderInputACCD = 7;
        compo()->MiscInfo.RowColACCD = 0;
        compo()->MiscInfo.LayPackedACCD = 0;
        compo()->MiscInfo.TypeSystemACCD = HRTypeSystem_Global;
        compo()->MiscInfo.ConstrDeflWithPrecam = 0;
    }

    // Each call makes a fresh dialog on the stack, so a step may keep a value for later but not a
    // pointer to the dialog or its grid. The result is the code the modal loop ended with, which
    // the tests compare with wxID_OK or wxID_CANCEL.
    int run(int mode, const std::vector<guiTest::Step>& steps) {
        HrvConstructDialog dialog(m_frame, &data(), compo(), mode);
        dialog.buildLayout();
        dialog.SetSize(aiScale(1100), aiScale(600));
        return guiTest::runModal(dialog, steps);
    }
};

} // namespace

// Paste three stages, OK: the steps are built, the layout kept in the component, and the project file written,
// read and written again is the same.
TEST_F(HRConstructDialogTest, PastedStagesBuildTheStepsAndSurviveSaveAndReopen) {
    bringToSettingOut();
    const int n = compo()->segmentCount();
    const int mid = n / 2;
    // The last argument holds the three tab-separated values of a joint, x, y and z in the shown
    // unit; the 2 comes back below as the z deflection of joint mid.
    setClipboard(hrThreeStagesText(n, "0\t0\t2"));
    ASSERT_EQ(
        run(HRConstruct_Insert, {[&](wxDialog& d) {
                                     HrvConstrGrid* grid = dlg(d).editorGrid();
                                     EXPECT_EQ(grid->GetNumberRows(), 0);
                                     // The columns depend on the segments and exist before any
                                     // stage does: with n = 10 there are 4 + 3 * 11 = 37 columns
                                     // and no row.
                                     EXPECT_EQ(grid->GetNumberCols(), 4 + 3 * (n + 1));
                                     EXPECT_EQ(d.FindWindow(HR_HELP_BUTTON_ID) != nullptr, true);
                                 },
                                 hrPress(HRConstruct_Paste),
                                 [&](wxDialog& d) {
                                     HrvConstrGrid* grid = dlg(d).editorGrid();
                                     // A failing ASSERT inside a step leaves only that lambda.
                                     // Here it keeps the cell checks below from reading rows that
                                     // do not exist.
                                     ASSERT_EQ(grid->GetNumberRows(), 3);
                                     EXPECT_EQ(grid->GetCellValue(1, 1), "stage 2");
                                     EXPECT_EQ(grid->GetColLabelValue(2), "SegStart");
                                     EXPECT_EQ(grid->GetColLabelValue(4), " 0Dx");
                                     // The last column, index 4 + 3 * (n + 1) - 1. Joint numbers
                                     // are padded to two places, which is why joint 0 reads " 0Dx"
                                     // with a leading blank.
                                     EXPECT_EQ(grid->GetColLabelValue(4 + 3 * n + 2), wxString::Format("%2dDz", n));
                                     EXPECT_EQ(grid->GetRowLabelValue(2), "3");
                                     // Stage 1 stands on segments mid, mid + 1: joints mid - 1 .. mid + 1 coloured.
                                     EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), *wxWHITE);
                                     // Segment s, counted from 1, lies between joints s - 1 and s.
                                     // With n = 10 and mid = 5, segments 5 and 6 cover joints 4 to
                                     // 6, which are columns 16 to 24.
                                     EXPECT_EQ(grid->GetCellBackgroundColour(0, 4 + 3 * (mid - 1)), kDx);
                                     EXPECT_EQ(grid->GetCellBackgroundColour(0, 4 + 3 * (mid + 1) + 2), kDz);
                                     // The joints next to the range on either side must be grey;
                                     // an error by one in the range would show here first.
                                     EXPECT_EQ(grid->GetCellBackgroundColour(0, 4 + 3 * (mid - 2)), *wxLIGHT_GREY);
                                     EXPECT_EQ(grid->GetCellBackgroundColour(0, 4 + 3 * (mid + 2)), *wxLIGHT_GREY);
                                     // The third stage begins at the first segment, so its colour
                                     // starts at joint 0.
                                     EXPECT_EQ(grid->GetCellBackgroundColour(2, 4), kDx);
                                     guiTest::saveScreenshot(&d, "hr_construct.png");
                                 },
                                 hrPress(wxID_OK)}),
        wxID_OK);
    AComponent* c = compo();
    ASSERT_EQ(c->BuildSteps.size(), 3u);
    // The table counts segments from 1 and the build steps from 0: segment mid becomes mid - 1,
    // and the last segment n becomes n - 1.
    EXPECT_EQ(c->BuildSteps[0].SegA, mid - 1);
    EXPECT_EQ(c->BuildSteps[2].SegB, n - 1);
    ASSERT_EQ(c->ConstrSeqRaw.CountSteps, 3);
    EXPECT_EQ(c->ConstrSeqRaw.Stages[1].Name, "stage 2");
    // The raw stages hold converted values, not the typed ones, so the expected 2 goes through the
    // same settings as the dialog's input.
    EXPECT_DOUBLE_EQ(c->ConstrSeqRaw.Stages[0].Defl[static_cast<size_t>(mid)].z, data().Settings.fromDisplayUnits(2.0));
    EXPECT_DOUBLE_EQ(c->ConstrSeqRaw.Stages[0].Defl[0].z, 0.0); // outside the stage
    EXPECT_EQ(c->MiscInfo.ConsiderInputACCD, 7);
    EXPECT_NE(c->findStateItem(c->stepStateName("ConstrSeq", 2).text()), nullptr);

    c->State = HRState_ConstrSeq;
    const std::string first = save("construct1.hrb");
    // Reopening makes the second save write what was read from the first file. Equal bytes then
    // show that reading and writing lose or change nothing.
    ASSERT_TRUE(m_frame->openProject(first));
    const std::string second = save("construct2.hrb");
    EXPECT_TRUE(fileBytes(first) == fileBytes(second));
    // The component is fetched again through compo(), because c was taken before the project was
    // reopened and may not be used any more.
    EXPECT_EQ(compo()->BuildSteps.size(), 3u);
}

// Day, SegStart and SegEnd as typed: a whole number with a decimal comma is taken; a text that is not one whole
// number is named on OK and nothing is built, never its leading integer ("1,5" is no day 1).
TEST_F(HRConstructDialogTest, TypedStageHeadersAreWholeNumbersOrNamed) {
    bringToSettingOut();
    const int n = compo()->segmentCount();
    // Taken once before the loop, which works because the refused cases come first. An accepted
    // case builds three steps, so a refused case placed after it would be compared with an
    // outdated count.
    const size_t stepsBefore = compo()->BuildSteps.size();
    const struct {
        int header;
        const char* typed;
        const char* refused; // the message, null when OK builds the steps
    } cases[] = {
        {HRStageHeader_Day, "1,5", "Stage 1, Day is not a whole number: '1,5'."},
        {HRStageHeader_Day, "1a", "Stage 1, Day is not a whole number: '1a'."},
        {HRStageHeader_SegStart, "1.2,5", "Stage 1, SegStart is not a whole number: '1.2,5'."},
        {HRStageHeader_Day, "1,0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        setClipboard(hrThreeStagesText(n, "0\t0\t2"));
        // The script lives for one case, so an unused answer cannot slip into the next one. The
        // accepted case queues none, and a message there goes to hrFailOnPrompt.
        AiPromptScript script(hrFailOnPrompt);
        if (c.refused)
            script.answer(AiPrompt_Message, 5100);
        // The steps capture c and script by reference; both outlive the run, which ends within the
        // same pass of the loop.
        std::vector<guiTest::Step> steps = {
            hrPress(HRConstruct_Paste), [&](wxDialog& d) { dlg(d).editorGrid()->SetCellValue(0, c.header, c.typed); },
            hrPress(wxID_OK)};
        // After a refusal the dialog is still open. The added steps check that and then press
        // Cancel, without which the modal loop would not be ended by the steps.
        if (c.refused)
            steps.insert(steps.end(), {[&](wxDialog& d) {
                                           EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
                                           ASSERT_TRUE(script.shown().first());
                                           EXPECT_STREQ(script.shown().first()->text.text(), c.refused);
                                       },
                                       hrPress(wxID_CANCEL)});
        EXPECT_EQ(run(HRConstruct_Insert, steps), c.refused ? wxID_CANCEL : wxID_OK);
        EXPECT_EQ(script.remaining(), 0);
        if (c.refused) {
            EXPECT_EQ(compo()->BuildSteps.size(), stepsBefore);
            continue;
        }
        ASSERT_EQ(compo()->BuildSteps.size(), 3u);
        // "1,0" is read as the whole number 1, and the raw stage keeps the tidied text "1" instead
        // of the typed one.
        EXPECT_EQ(compo()->BuildSteps[0].Day, 1);
        EXPECT_EQ(compo()->ConstrSeqRaw.Stages[0].Day, "1");
    }
}

// Resize an empty table, pick the segments from the cell menu: the colours follow the range.
TEST_F(HRConstructDialogTest, ResizeAndSegmentMenuColourTheRange) {
    bringToSettingOut();
    const int n = compo()->segmentCount();
    AiPromptScript script(hrFailOnPrompt);
    // Resize asks for the number of stages; the answer must be queued before the button is
    // pressed, since the prompt runs inside that press.
    script.answerNumber(3);
    run(HRConstruct_Insert,
        {hrPress(HRConstruct_Resize),
         [&](wxDialog& d) {
             HrvConstrGrid* grid = dlg(d).editorGrid();
             ASSERT_EQ(grid->GetNumberRows(), 3);
             // Column 3 is the last header column and stays white; column 4 is the Dx cell of
             // joint 0.
             EXPECT_EQ(grid->GetCellBackgroundColour(2, 3), *wxWHITE);
             EXPECT_EQ(grid->GetCellBackgroundColour(2, 4), kDx); // no range yet
             EXPECT_EQ(grid->GetCellBackgroundColour(2, 4 + 3 * n), kDx);

             // The start is typed first, so that choosing the end from the menu completes a range
             // and the row is recoloured.
             grid->SetCellValue(0, HRStageHeader_SegStart, "2");
             guiTest::MenuScript menus;
             // Menu ids count segments from 0 while the cell shows them from 1: first id + 2 picks
             // the third segment and writes "3". The choice is set before the click because the
             // menu is handled within it.
             menus.choose(HR_SEGMENT_MENU_FIRST_ID + 2);
             guiTest::clickGridCell(grid, 0, HRStageHeader_SegEnd, wxMOUSE_BTN_RIGHT);
             ASSERT_EQ(menus.shown(), 1);
             const std::vector<std::string>& labels = menus.lastLabels();
             // Guards the subtraction below: with fewer than n labels the unsigned index would
             // wrap round to a huge value.
             ASSERT_GE(labels.size(), static_cast<size_t>(n));
             // The segment entries are the last n of the menu, after whatever the grid offers by
             // itself, so the first one is found by counting back from the end.
             EXPECT_EQ(labels[labels.size() - n], std::string("1: ") + compo()->segment(0)->Name.text());
             EXPECT_EQ(grid->GetCellValue(0, HRStageHeader_SegEnd), "3");
             // Segments 2..3: joints 1..3 coloured, 0 and 4 grey.
             const wxColour expected[] = {*wxLIGHT_GREY, kDx, kDx, kDx, *wxLIGHT_GREY};
             // Reads the Dx cell of joints 0 to 4, so the sample component must have at least four
             // segments.
             for (int j = 0; j < 5; ++j)
                 EXPECT_EQ(grid->GetCellBackgroundColour(0, 4 + 3 * j), expected[j]) << "joint " << j;

             // Day and Name cells offer no segments.
             guiTest::MenuScript none;
             guiTest::clickGridCell(grid, 0, HRStageHeader_Name, wxMOUSE_BTN_RIGHT);
             for (const std::string& label : none.lastLabels())
                 EXPECT_NE(label, std::string("1: ") + compo()->segment(0)->Name.text());
         },
         hrPress(wxID_CANCEL)});
    EXPECT_EQ(script.remaining(), 0);
    // The resized table lived in the dialog alone; Cancel drops it and the component still has no
    // stage.
    EXPECT_EQ(compo()->ConstrSeqRaw.CountSteps, 0);
}

// Swap and Pack through "Layout" move every text; Z switched off drops the Dz texts; the layout reaches the
// component only with an accepted OK, and a refused OK leaves the component as it was.
TEST_F(HRConstructDialogTest, LayoutMovesTextsAndARefusedOkChangesNothing) {
    bringToConstrSeq();
    const int n = compo()->segmentCount();
    const std::string before = save("before.hrb");
    // A copy by value, so that it keeps the old layout whatever the dialog does to the component.
    const HRMiscInfo infoBefore = compo()->MiscInfo;
    // Makes a step that opens the layout dialog from the stage dialog, clicks the named check
    // boxes and accepts. A click toggles the box, so the same name given in two steps switches it
    // off and on again.
    auto layoutStep = [](std::vector<const char*> checks) {
        // The names are captured by value: the returned step runs long after the parameter of
        // layoutStep is gone.
        return [checks](wxDialog& d) {
            // The press on Layout does not return until the inner dialog closes, so the inner
            // steps are handed over together with the action that opens it.
            guiTest::driveModal({[&](wxDialog& l) {
                                     for (const char* name : checks)
                                         guiTest::clickCheckBox(
                                             static_cast<HRTableLayoutDialog&>(l).findCheckCtrl(name));
                                 },
                                 hrPress(wxID_OK)},
                                [&] { guiTest::pressButton(&d, HRConstruct_Layout); });
        };
    };
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    // Declared outside the steps because one step stores it and a later one, after the swap,
    // compares with it.
    wxString stage2Name;
    EXPECT_EQ(run(HRConstruct_Insert, {[&](wxDialog& d) {
                                           HrvConstrGrid* grid = dlg(d).editorGrid();
                                           ASSERT_EQ(grid->GetNumberRows(), 3);
                                           stage2Name = grid->GetCellValue(1, 1);
                                           grid->SetCellValue(0, 4 + 3 * (n / 2) + 2, "7.5");
                                       },
                                       layoutStep({"SwapColRow_Name", "PackXYZ_Name"}),
                                       [&](wxDialog& d) {
                                           HrvConstrGrid* grid = dlg(d).editorGrid();
                                           // Swapped, the three stages are columns and the headers
                                           // and joint values are lines. The name of stage 2 is
                                           // still at (1, 1), as row and column index are equal
                                           // there.
                                           ASSERT_EQ(grid->GetNumberCols(), 3);
                                           ASSERT_EQ(grid->GetNumberRows(), 4 + 3 * (n + 1));
                                           EXPECT_EQ(grid->GetCellValue(1, 1), stage2Name);
                                           // Packed: Dz of joint mid in line 4 + 2 (n + 1) + mid.
                                           EXPECT_EQ(grid->GetCellValue(4 + 2 * (n + 1) + n / 2, 0), "7.5");
                                           EXPECT_EQ(grid->GetRowLabelValue(4 + 2 * (n + 1)), " 0Dz");
                                       },
                                       layoutStep({"ConsiderInputZ_Name"}), layoutStep({"ConsiderInputZ_Name"}),
                                       [&](wxDialog& d) {
                                           HrvConstrGrid* grid = dlg(d).editorGrid();
                                           // Z is switched on again by now, yet the 7.5 is gone:
                                           // the text is dropped with the lines, not hidden.
                                           EXPECT_EQ(grid->GetCellValue(4 + 2 * (n + 1) + n / 2, 0), "");
                                           // Stage 2 ends before stage 1 starts: refused.
                                           grid->SetCellValue(HRStageHeader_SegStart, 1, "4");
                                           grid->SetCellValue(HRStageHeader_SegEnd, 1, "2");
                                       },
                                       hrPress(wxID_OK), hrPress(wxID_CANCEL)}),
              wxID_CANCEL);
    ASSERT_EQ(script.captions().count(-1), 1);
    EXPECT_STREQ(script.captions().first()->text.text(), "Error in table data");
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(compo()->MiscInfo.ConsiderInputACCD, infoBefore.ConsiderInputACCD);
    EXPECT_EQ(compo()->MiscInfo.RowColACCD, 0);
    // Comparing whole files covers everything the project stores, beyond the two layout values
    // checked above.
    EXPECT_TRUE(fileBytes(before) == fileBytes(save("after.hrb")));
}

// Correcting after step 1 was built: the built stage is shown apart and kept; the validation keeps step 1.
TEST_F(HRConstructDialogTest, CorrectingKeepsTheBuiltStages) {
    bringToBuildSeq();
    AComponent* c = compo();
    // The index counts from 0, so 0 means that step 1 is the built one.
    ASSERT_EQ(c->CurrSeqNo, 0);
    // A copy, because the accepted dialog writes a new sequence into the component.
    const HRConstrSeqRaw stored = c->ConstrSeqRaw;
    ASSERT_EQ(run(HRConstruct_Correct, {[&](wxDialog& d) {
                                            EXPECT_EQ(dlg(d).mode(), HRConstruct_Correct);
                                            ASSERT_NE(dlg(d).builtGrid(), nullptr);
                                            EXPECT_EQ(dlg(d).builtGrid()->GetNumberRows(), 1);
                                            EXPECT_EQ(dlg(d).builtGrid()->GetCellValue(0, 1), "stage 1");
                                            EXPECT_FALSE(dlg(d).builtGrid()->IsEditable());
                                            HrvConstrGrid* grid = dlg(d).editorGrid();
                                            // The three stages are split between the grids: one
                                            // built, two still open to change.
                                            ASSERT_EQ(grid->GetNumberRows(), 2);
                                            EXPECT_EQ(grid->GetCellValue(0, 1), "stage 2");
                                            // Row labels start again at 1 in the editor although
                                            // its first row is stage 2.
                                            EXPECT_EQ(grid->GetRowLabelValue(0), "1");
                                            EXPECT_FALSE(
                                                dlg(d).findCtrl("TypeSystem_Name")->asComboBoxCtrl()->IsEnabled());
                                            // Editor row 1 is stage 3 of the whole sequence, as
                                            // one built stage comes before the editor's rows. The
                                            // text is therefore expected in Stages[2].
                                            grid->SetCellValue(1, 1, "all segments");
                                        },
                                        hrPress(wxID_OK)}),
              wxID_OK);
    // The accepted sequence is joined from the built stage and the two edited ones, 1 + 2 = 3.
    ASSERT_EQ(c->ConstrSeqRaw.CountSteps, 3);
    EXPECT_EQ(c->ConstrSeqRaw.Stages[0].Name, stored.Stages[0].Name.text());
    EXPECT_EQ(c->ConstrSeqRaw.Stages[1].Name, "stage 2");
    EXPECT_EQ(c->ConstrSeqRaw.Stages[2].Name, "all segments");
    // Step 1 was kept (its survey set stays); the later ones were rebuilt.
    ASSERT_EQ(c->BuildSteps.size(), 3u);
    EXPECT_EQ(c->BuildSteps[0].BuildSets.size(), 1u);
    EXPECT_EQ(c->BuildSteps[2].Name, "D 3 all segments");

    // Without a built stage, correcting is inserting.
    c->CurrSeqNo = -1;
    run(HRConstruct_Correct, {[](wxDialog& d) {
                                  // The dialog reports the mode it really works in, not the one it
                                  // was opened with, and all three stages are in the editor.
                                  EXPECT_EQ(dlg(d).mode(), HRConstruct_Insert);
                                  EXPECT_EQ(dlg(d).builtGrid(), nullptr);
                                  EXPECT_EQ(dlg(d).editorGrid()->GetNumberRows(), 3);
                              },
                              hrPress(wxID_CANCEL)});
}

// The report shows the stages read-only: no OK; the buttons still act on the grid; nothing is written.
TEST_F(HRConstructDialogTest, ReportWritesNothing) {
    bringToConstrSeq();
    const std::string before = save("before.hrb");
    AiPromptScript script(hrFailOnPrompt);
    // The answers are used in the order of the presses below: the number for Resize, then the text
    // view opened by the precamber information.
    script.answerNumber(5).answer(AiPrompt_TextView, 5100);
    run(HRConstruct_Report,
        {[](wxDialog& d) {
             EXPECT_EQ(d.FindWindow(wxID_OK), nullptr);
             // Not editable concerns typing in cells; Resize still changes this grid from 3 to 5
             // rows further down.
             EXPECT_FALSE(dlg(d).editorGrid()->IsEditable());
             EXPECT_EQ(dlg(d).editorGrid()->GetNumberRows(), 3);
         },
         hrPress(HRConstruct_Resize), hrPress(HRConstruct_PrecamberInfo),
         [](wxDialog& d) { EXPECT_EQ(dlg(d).editorGrid()->GetNumberRows(), 5); }, hrPress(wxID_CANCEL)});
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(fileBytes(before) == fileBytes(save("after.hrb")));
}

// A component of more segments than the grid's own menu range holds: the last segment is still chosen.
TEST(HRConstrGrid, SegmentMenuOfALongComponent) {
    const int segments = 150;
    std::vector<wxString> menu;
    for (int i = 0; i < segments; ++i)
        menu.push_back(wxString::Format("%d: S%d", i + 1, i + 1));
    HRConstrStageTable table;
    // With stages as columns, the two stages give two columns and a header is addressed by its
    // row. The table is sized by stages and joints, hence segments + 1.
    table.Layout.Swap = 1;
    table.resize(2, segments + 1);
    // The grid is given the addresses of owner and table, both on the stack, so it has to be
    // destroyed before this test returns.
    AiRemoteWindowBase owner;
    HrvConstrGrid* grid = new HrvConstrGrid(guiTest::hostFrame(), &owner, &table, menu);
    grid->SetSize(600, 300);
    relayoutConstrGrid(grid, table);
    ASSERT_EQ(grid->GetNumberCols(), 2);
    guiTest::MenuScript menus;
    // The id of the last entry, first id + 149, must come back as segment 150 and not be cut off
    // or taken for another command.
    menus.choose(HR_SEGMENT_MENU_FIRST_ID + segments - 1);
    guiTest::clickGridCell(grid, HRStageHeader_SegEnd, 1, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(menus.shown(), 1);
    EXPECT_EQ(grid->GetCellValue(HRStageHeader_SegEnd, 1), "150");
    // The grid is a child of the shared host frame, which outlives the test and would otherwise
    // keep it with pointers to dead objects.
    grid->Destroy();
}

/*
 * Runs the alignment pane's commands and choices: mould, survey station, joint bulkhead alignment
 * and additional points. Pane's prepare() puts a segment and an alignment mask into the tab. A
 * test then sends a command or changes a choice, lets driveModal handle the dialog that opens, and
 * reads the outcome from labels, grids, yardRefs() and the working copy segCopy(). Since the tab
 * works on that copy, a change made to the segment itself needs another prepare(). Messages and
 * text prompts are answered from an AiPromptScript queued beforehand.
 */
#include "ai_techoicedlg.h"
#include "align/cy_additionalcpdialog.h"
#include "align/cy_jointbhaligndialog.h"
#include "align/tests/cy_setalign_fixture.h"

#include <wx/listbox.h>

#include <algorithm>

namespace {

// The cast is unchecked, so d must be the choice dialog that a command opened.
std::vector<std::string> listRows(wxDialog& d) {
    wxListBox* box = static_cast<AiTEModalChoiceOfDataRowDlg&>(d).getListBox();
    std::vector<std::string> rows;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        rows.push_back(box->GetString(i).ToStdString());
    return rows;
}

// Chooses the row of that text in the open choice dialog and presses OK.
guiTest::Step chooseRow(const char* text, std::vector<std::string>* seen = nullptr) {
    // Both pointers are kept in the step: the text and the vector have to live until the dialog
    // has been driven.
    return [text, seen](wxDialog& d) {
        // Replaces the vector's contents, so one vector can serve several dialogs in turn. It is
        // filled while the dialog is still open.
        if (seen)
            *seen = listRows(d);
        auto& dialog = static_cast<AiTEModalChoiceOfDataRowDlg&>(d);
        // A missing row is reported without leaving the step, so OK is still pressed and the
        // dialog does not stay open.
        EXPECT_TRUE(dialog.selectRowByText(AIString(text))) << text;
        dialog.chooseRow(dialog.getListBox()->GetSelection());
        guiTest::pressButton(&d, wxID_OK);
    };
}

// Passes on the tab's result as it is; the callers use it at once, so the name has to be one the
// pane has.
AiComboBoxCtrl* paneChoice(Pane& p, const char* name) {
    return p.tab->findComboBoxCtrl(name);
}

} // namespace

TEST(SetAlignCommands, MouldAndSurveyStationAreChosenFromTheYard) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "LL MouldOrigin";
    AIStringList occupied;
    // The yard's mould "SL" is marked as occupied, which is why it is missing from the rows
    // checked below.
    occupied.append("SL", 0);
    p.prepare(seg, CYAlignMask(), true, occupied);
    std::vector<std::string> rows;
    guiTest::driveModal({chooseRow("Local", &rows)}, [&] { p.tab->onCommand(SetAlignTab_SetMould); });
    // The occupied mould is not offered; "Local" always is, also when current; a long-line mould by origin and
    // sub-moulds.
    EXPECT_EQ(rows, (std::vector<std::string>{"Local", "LL MouldOrigin", "LL A", "LL B"}));
    EXPECT_EQ(p.label("CY_MouldName"), "Local");
    // With "Local" there is no station to choose and there are no mould points to show; picking
    // "LL A" below enables the button again.
    EXPECT_FALSE(p.tab->FindWindow(SetAlignTab_SetSurvey)->IsEnabled());
    EXPECT_FALSE(p.shown(SetAlignTab::Section_MouldCps));

    guiTest::driveModal({chooseRow("LL A")}, [&] { p.tab->onCommand(SetAlignTab_SetMould); });
    // yardRefs() holds the bare name, while the label adds station and casting method to it.
    EXPECT_EQ(p.tab->yardRefs().m_mouldName, "LL A");
    EXPECT_TRUE(p.tab->FindWindow(SetAlignTab_SetSurvey)->IsEnabled());
    guiTest::driveModal({chooseRow("ST30", &rows)}, [&] { p.tab->onCommand(SetAlignTab_SetSurvey); });
    EXPECT_EQ(rows, (std::vector<std::string>{"Casting Yard", "ST30"}));
    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'LL A' Survey: 'ST30' longline casting (with sec.BH)");
    // Two entries per dialog, first the command that opened it and then its OK, for three dialogs
    // in the order they were driven.
    EXPECT_EQ(p.project.engine.buttons, (std::vector<std::string>{"6000 SetMould", "5100 OK", "6000 SetMould",
                                                                  "5100 OK", "6002 SetSurvey", "5100 OK"}));

    // Idle: nothing opens.
    p.tab->reset();
    AiPromptScript none(failTest);
    // The ids are still reported as handled, though nothing happens. The unknown id after the loop
    // returns false, so the return value tells whether a command belongs to the pane, not whether
    // it did something.
    for (int id : {SetAlignTab_SetMould, SetAlignTab_SetSurvey, SetAlignTab_AdditionalCps, SetAlignTab_JointAlign})
        EXPECT_TRUE(p.tab->onCommand(id));
    EXPECT_FALSE(p.tab->onCommand(6099));
    guiTest::saveScreenshot(p.window, "lumvar_align_commands.png");
}

TEST(SetAlignCommands, JointBulkheadAlignmentThroughItsDialog) {
    Pane p;
    // Nothing is queued at first, so a message during the first command would go to failTest.
    AiPromptScript script(failTest);
    // With a conjugate segment: nothing.
    p.prepare(p.project.built, CYAlignMask());
    p.tab->onCommand(SetAlignTab_JointAlign);
    // A plain bulkhead: refused.
    FinSegment* seg = p.project.first;
    p.prepare(seg, CYAlignMask());
    script.answer(AiPrompt_Message, 5100);
    p.tab->onCommand(SetAlignTab_JointAlign);
    EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Joint-Bulkhead");

    seg->m_jointBHName = "JB1";
    // Prepared again, because the bulkhead name was set on the segment after the tab had taken it
    // over.
    p.prepare(seg, CYAlignMask());
    // Kept as text, to see whether the bulkhead's points move: they must not after the close box,
    // and must after OK.
    const std::string before = cell(p.tab->oppositeBHGrid(), 0, 1);
    // Closed without OK: nothing changes.
    guiTest::driveModal({[](wxDialog& d) {
                            guiTest::selectComboItem(
                                static_cast<CYJointBHAlignDialog&>(d).findComboBoxCtrl("HATransActive"), 1);
                            guiTest::pressCloseBox(&d);
                        }},
                        [&] { p.tab->onCommand(SetAlignTab_JointAlign); });
    EXPECT_EQ(p.tab->jointAlign().m_transActive, CYBHPlaneMode_Inactive);
    EXPECT_EQ(cell(p.tab->oppositeBHGrid(), 0, 1), before);
    // A translation by the joint's centre moves the bulkhead's points.
    guiTest::driveModal({[](wxDialog& d) {
                            // Entry 2 is the translation by the cross-section's surface, as the
                            // mode checked below shows; the abandoned attempt above used entry 1.
                            guiTest::selectComboItem(
                                static_cast<CYJointBHAlignDialog&>(d).findComboBoxCtrl("HATransActive"), 2);
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { p.tab->onCommand(SetAlignTab_JointAlign); });
    EXPECT_EQ(p.tab->jointAlign().m_transActive, CYBHPlaneMode_ByCSSurface);
    EXPECT_EQ(p.tab->jointAlignStatus(), CYAlignState_Valid);
    EXPECT_NE(cell(p.tab->oppositeBHGrid(), 0, 1), before);
    EXPECT_EQ(script.remaining(), 0);
}

TEST(SetAlignCommands, AdditionalPointsDialogFromThePane) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    p.prepare(seg, CYAlignMask());
    AiPromptScript script(failTest);
    // The number answers Resize and gives the table one row; the text names the template when it
    // is saved. The step presses the two buttons in this order.
    script.answerNumber(1).answerText(AiPrompt_Text, "TT");
    // OK: a point X1 linked to the bulkhead's M1, saved as a template too.
    guiTest::driveModal({[](wxDialog& d) {
                            // Comes first, since the cells written next need a row.
                            guiTest::pressButton(&d, AdditionalCpDialog::Id_Resize);
                            AdditionalCpTable& t = *static_cast<AdditionalCpDialog&>(d).table();
                            // Column 0 takes the point's name and column 5 the name of the
                            // bulkhead point it is linked to.
                            t.SetCellValue(0, 0, "X1");
                            t.SetCellValue(0, 5, "M1");
                            guiTest::pressButton(&d, AdditionalCpDialog::Id_SaveTemplate);
                            EXPECT_EQ(d.GetSize().GetWidth(), 700);
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { p.tab->onCommand(SetAlignTab_AdditionalCps); });
    // The template reached the model, and X1 the working copy, when the dialog was closed with OK.
    ASSERT_EQ(p.project.model.m_addPointTemplates.count(), 1);
    EXPECT_EQ(p.project.model.m_addPointTemplates.first()->item.m_name, "TT");
    EXPECT_EQ(p.tab->matchCastCpGrid()->GetNumberRows(), 9);
    const std::vector<std::string> names = column(p.tab->matchCastCpGrid(), 2);
    EXPECT_NE(std::find(names.begin(), names.end(), "X1"), names.end());

    // Cancel drops the templates saved in the dialog and keeps the points.
    script.answerText(AiPrompt_Text, "TT2");
    guiTest::driveModal({[](wxDialog& d) {
                            AdditionalCpTable& t = *static_cast<AdditionalCpDialog&>(d).table();
                            // No Resize this time: the table opens with the row of X1, which is
                            // renamed here and then abandoned.
                            t.SetCellValue(0, 0, "X2");
                            guiTest::pressButton(&d, AdditionalCpDialog::Id_SaveTemplate);
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [&] { p.tab->onCommand(SetAlignTab_AdditionalCps); });
    // Still the one template "TT": "TT2" was saved in the dialog but went with Cancel.
    EXPECT_EQ(p.project.model.m_addPointTemplates.count(), 1);
    EXPECT_EQ(p.tab->segCopy().m_cpAddPointAll.first()->item.m_name, "X1");
    EXPECT_EQ(script.remaining(), 0);
}

TEST(SetAlignCommands, ChoicesReevaluateAndWriteThroughOnlyWithAdditionalPoints) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    // The names are those of the two rotation points and then of the translation point.
    p.prepare(seg, byCp("P1", "P2", "P1"));
    // Without additional points the choices leave the working copy's alignment alone.
    guiTest::selectComboItem(paneChoice(p, "HACrossActive"), 0);
    EXPECT_EQ(p.tab->rotResult()->GetValue().ToStdString(), "Inactive");
    EXPECT_FALSE(paneChoice(p, "HAComboItCp1")->IsEnabled());
    // The mask asks for an alignment by points, yet the copy still carries the segment's own
    // inactive one.
    EXPECT_EQ(p.tab->segCopy().m_segAlignment.m_trAlActive, CYBHPlaneMode_Inactive);

    // With a point linked to the joint bulkhead: the alignment goes into the working copy; a failing link is shown
    // only after a change of the joint bulkhead.
    CpAddPoint* add = seg->m_cpAddPointAll.appendNew();
    add->m_name = "X1";
    add->m_linkName = "J2";
    add->m_segPos = 1;
    seg->m_jointBHName = "JB1";
    p.prepare(seg, byCp("P1", "P2", "P1"));
    AiPromptScript script(failTest);
    // Entry 1 is "P2": the index in the copy counts from 0, and the mask's third name changes with
    // it.
    guiTest::selectComboItem(paneChoice(p, "HAComboItTra"), 1);
    EXPECT_EQ(p.tab->segCopy().m_segAlignment.m_cpInd, 1);
    EXPECT_EQ(p.tab->segCopy().m_segAlignment.m_trAlActive, CYBHPlaneMode_ByCp);
    EXPECT_EQ(p.tab->mask().m_names[2], "P2");
    // Makes the second rotation point "P1" as well. One point gives no direction to rotate by,
    // hence the error; it is shown as a status, without a message.
    guiTest::selectComboItem(paneChoice(p, "HAComboItCp2"), 0);
    EXPECT_EQ(p.tab->rotStatus(), CYAlignState_Error);

    // One answer for the one message expected from the change of bulkhead.
    script.answer(AiPrompt_Message, 5100);
    guiTest::selectComboItem(paneChoice(p, "FitOppBulkCombo"), 2); // JB2 has no point J2
    EXPECT_EQ(p.tab->yardRefs().m_jointBHName, "JB2");
    EXPECT_EQ(column(p.tab->oppositeBHGrid(), 0), (std::vector<std::string>{"K1"}));
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(script.captions().first()->text.text(), "Additional points error");
    // The same failure after a point choice is not shown again.
    guiTest::selectComboItem(paneChoice(p, "HAComboItCp1"), 1);
    // Both rotation points differ again and the choice is written to the copy. No answer is left
    // in the script, so a repeated message would fail the test.
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 1);
}

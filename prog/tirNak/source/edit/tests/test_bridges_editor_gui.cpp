// The bridges editor in real windows under Xvfb, opened from the tree over a generated bridge of 8 segments with
// pre-camber, global items, tendons and control points: its pages, Accept with the undo record, the actions on the
// accepted item with their refusals, and the joint alignment written back into the pre-camber table.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "bridge/bibridges.h"
#include "edit/ai_bridgejointdir.h"
#include "edit/ai_bridgeprecam.h"
#include "edit/ai_bridgeseggroups.h"
#include "edit/ai_editbridges.h"
#include "edit/ai_editframe.h"
#include "edit/ai_globalitems.h"
#include "edit/ai_jointdircalc.h"
#include "edit/ai_reportpoints.h"
#include "edit/ai_tendonwidget.h"
#include "edit/tests/bridges_test_util.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <string>

namespace {

// The text with the first occurrence of `from` replaced; a failure when there is none.
void replaceFirst(std::string* text, const std::string& from, const std::string& to) {
    // Only the first match is changed, so `from` must be long enough to hit the right place. The
    // assertion leaves just this helper: the caller goes on with the text as it was, and its own
    // comparison then fails too.
    const size_t at = text->find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text->replace(at, from.size(), to);
}

// The part of the bridge XML from the tag on to its end.
std::string partFrom(const std::string& xml, const char* tag) {
    // Without this test a missing tag would make substr throw. An empty string lets the comparison
    // fail normally instead.
    const size_t at = xml.find(tag);
    return at == std::string::npos ? std::string() : xml.substr(at);
}

// A button command that the edit frame hands to its editor.
void forwardButton(AiEditFrame* frame, int id) {
    // The event is built by hand, so no button has to be found or visible. The id alone selects
    // the action.
    wxCommandEvent event(wxEVT_BUTTON, id);
    frame->forwardCommand(event);
}

// Adds nothing to the shared fixture and serves to give these tests a suite name of their own.
// Opening the editor, reading the XML and undo come from the base.
class BridgesEditorTest : public bridgesTest::BridgesFixture {};

} // namespace

TEST_F(BridgesEditorTest, OpensWithEveryPageAndAcceptWithoutEditsChangesNothing) {
    ASSERT_EQ(bridgeItem()->m_validState, BIValidState_Valid) << logText();
    // Taken before the editor opens, so a change made by opening alone would be noticed as well.
    const std::string original = bridgeXml();
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    // Filling the controls must not count as an edit.
    EXPECT_FALSE(frame->isChanged());
    wxNotebook* notebook = editor->getNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    EXPECT_EQ(notebook->GetPageText(0), "Construct");
    EXPECT_EQ(notebook->GetPageText(1), "Pre-camber");
    EXPECT_EQ(notebook->GetPageText(2), "Global items");
    EXPECT_EQ(notebook->GetPageText(3), "Td Intern");
    EXPECT_EQ(notebook->GetPageText(4), "Td Extern");
    EXPECT_EQ(editor->getTendonWidget(false)->getListBox()->GetCount(), 0u);
    EXPECT_EQ(editor->getTendonWidget(true)->getListBox()->GetCount(), 2u);
    EXPECT_EQ(editor->getTendonPointSelector()->bridgeMode, 1);
    EXPECT_STREQ(editor->getStateText().text(), "consider");
    EXPECT_STREQ(editor->findLabelCtrl("KeyAxis")->getText().text(), "Axis");
    EXPECT_STREQ(editor->findLabelCtrl("ConsPreCamberName")->getText().text(), "consider");
    // Eight segments have nine joints, and the table has one row for each.
    EXPECT_EQ(editor->getPreCamWidget()->getGrid()->GetNumberRows(), 9);
    AiGlobalItemsWidget* global = editor->getGlobalItemsWidget();
    EXPECT_EQ(global->getTable(0)->GetNumberRows(), 16);
    ASSERT_EQ(global->getSegDisplay()->GetNumberRows(), 8);
    EXPECT_EQ(global->getSegDisplay()->GetCellValue(4, 0), "G_2");
    ASSERT_EQ(global->getAvailable().size(), 2u);

    frame->SetSize(1200, 760);
    guiTest::flushEvents();
    notebook->SetSelection(2);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_bridges_editor.png");
    notebook->SetSelection(0);
    guiTest::flushEvents();

    // Accept runs with the last page in front, after pages 2 and 0 had their turn, so the XML
    // comparison also shows that switching pages leaves no trace in the item.
    notebook->SetSelection(4);
    guiTest::flushEvents();
    // Calls the accept step directly and looks at its result, where the next test goes through the
    // button.
    EXPECT_TRUE(frame->acceptChangesConduct());
    EXPECT_EQ(bridgeXml(), original);
    // Both tendon lists, untouched, went through as they were.
    const std::string tendons = partFrom(original, "<TendonContent>");
    // partFrom runs to the end of the XML, so both texts are cut at the position of the closing
    // tag in the original. A longer or shorter tendon list then shows as a difference.
    EXPECT_EQ(partFrom(bridgeXml(), "<TendonContent>").substr(0, tendons.find("</TendonContent>")),
              tendons.substr(0, tendons.find("</TendonContent>")));
    EXPECT_EQ(bridgeItem()->m_validState, BIValidState_Valid) << logText();
}
TEST_F(BridgesEditorTest, EditsReachTheItemOnAcceptAndUndoRestoresIt) {
    const std::string original = bridgeXml();
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);

    // The key axis, chosen among the axes and their secondary axes.
    {
        AiPromptScript script(tnTest::failTest);
        // The answer is queued before the command, because the question is put and answered while
        // forwardButton runs. Nothing remaining afterwards proves that it was really asked.
        script.answerText(AiPrompt_Choice, "Axis2");
        forwardButton(frame, AiEditBridges_SetAxis);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_TRUE(frame->isChanged());
    EXPECT_STREQ(editor->findLabelCtrl("KeyAxis")->getText().text(), "Axis2");
    // The axis position of the second group's connection.
    AiBridgeSegGroupWidget* groups = editor->getSegGroupWidget();
    // Groups count from 0, so 1 is the second group. It has to be selected first, since the grid
    // edited below belongs to the item on show.
    groups->itemSelected(1);
    ASSERT_NE(groups->getItemWidget()->getShownItem(), nullptr);
    editTest::typeIntoCell(groups->getItemWidget()->getXPGrid(), 0, 0, "P1");
    // A pre-camber cell and a global point.
    editor->getNotebook()->SetSelection(1);
    guiTest::flushEvents();
    // Third joint, first formula column: this becomes the FormulaDX that is replaced in the
    // expected XML.
    editTest::typeIntoCell(editor->getPreCamWidget()->getGrid(), 2, 3, "0.005");
    editor->getNotebook()->SetSelection(2);
    guiTest::flushEvents();
    editTest::typeIntoCell(editor->getGlobalItemsWidget()->getTable(0), 0, 3, "100.5");
    EXPECT_EQ(bridgeXml(), original); // only the working copy changed

    // The count before Accept is kept, because the four edits together must add one undo step and
    // not four.
    const int steps = m_frame->undoRing().available();
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(m_frame->undoRing().available(), steps + 1);
    // The expected XML is the original with four replacements, so comparing the whole text also
    // proves that nothing else moved. Typed values are stored as typed: '0.005' and '100.5' are
    // not padded to six decimals like their neighbours.
    std::string expected = original;
    replaceFirst(&expected, "AxisName='Axis'", "AxisName='Axis2'");
    replaceFirst(&expected, "AxisRefPosName='P2'", "AxisRefPosName='P1'");
    // FormulaDY is part of the search text to pick out the joint, as a zero FormulaDX alone could
    // match an earlier one.
    replaceFirst(&expected, "FormulaDX='0.000000' FormulaDY='0.000500'", "FormulaDX='0.005' FormulaDY='0.000500'");
    replaceFirst(&expected, "X='100.749626'", "X='100.5'");
    EXPECT_EQ(bridgeXml(), expected);
    // The tendon lists, untouched, went through as they were.
    EXPECT_EQ(partFrom(bridgeXml(), "<TendonContent>").substr(0, 600),
              partFrom(original, "<TendonContent>").substr(0, 600));

    // One step back has to take all four edits with it.
    undo();
    EXPECT_EQ(bridgeXml(), original);
}

TEST_F(BridgesEditorTest, ActionsOnTheAcceptedItemRefuseWhileTheFrameIsChanged) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    const struct {
        int id;
        const char* caption;
        const char* text;
    } cases[] = {
        {AiEditBridges_ReportPos, "Accept data first!", "You must accept data before comitting this action!"},
        {AiEditBridges_PreCamberSync, "Accept data first!", "You must accept data before comitting this action!"},
        {AiEditBridges_AllReportPos, "Accept data first!", "You must accept data before comitting this action!"},
        {AiEditBridges_LongLine, "Accept and build data first!",
         "You must accept and build data before comitting this action!"},
    };
    // The flag is set without a real edit, which shows that the refusal depends on the flag and
    // not on what differs.
    frame->setChanged(true);
    for (const auto& c : cases) {
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        forwardButton(frame, c.id);
        // The queued answer is used up, so a message did appear. The caption pointer is then
        // checked before it is read.
        EXPECT_EQ(script.remaining(), 0) << c.id;
        ASSERT_NE(script.captions().first(), nullptr) << c.id;
        EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
        EXPECT_STREQ(script.shown().first()->text.text(), c.text);
        // A refusal must leave the pending change pending.
        EXPECT_TRUE(frame->isChanged());
    }
}

TEST_F(BridgesEditorTest, PreCamberStateAsksAndToggles) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    // The label and the switch read the stored number differently. Any of the tested values but 0
    // is shown as "consider", yet only 1 is switched to 0. So 7 shows "consider", asks for
    // "consider" and ends as 1, which brings an odd value back into range. Answer 5100 carries the
    // change out and 5101 declines it.
    const struct {
        int stored;
        int answer;
        const char* shownBefore;
        const char* question;
        int after;
        const char* shownAfter;
    } cases[] = {
        {1, 5100, "consider", "Set pre-camber to 'ignore'?", 0, "ignore"},
        {0, 5100, "ignore", "Set pre-camber to 'consider'?", 1, "consider"},
        {7, 5100, "consider", "Set pre-camber to 'consider'?", 1, "consider"}, // from a project file
        {1, 5101, "consider", "Set pre-camber to 'ignore'?", 1, "consider"},
    };
    for (const auto& c : cases) {
        // The value goes into the accepted item, and loadData brings it into the working copy.
        // Loading also resets the changed flag, without which the declined last case would still
        // see the flag of the case before it.
        bridgeItem()->m_biBridges->m_considerPreCamber = c.stored;
        editor->loadData();
        EXPECT_STREQ(editor->findLabelCtrl("ConsPreCamberName")->getText().text(), c.shownBefore) << c.stored;
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_YesNo, c.answer);
        forwardButton(frame, AiEditBridges_PreCamberState);
        EXPECT_STREQ(script.shown().first()->text.text(), c.question);
        EXPECT_STREQ(script.captions().first()->text.text(), "Set Pre-camber state");
        // The switch acts on the working copy; the item gets it with Accept.
        EXPECT_EQ(editor->getWorkingCopy().m_considerPreCamber, c.after);
        EXPECT_STREQ(editor->findLabelCtrl("ConsPreCamberName")->getText().text(), c.shownAfter);
        EXPECT_EQ(frame->isChanged(), c.answer == 5100);
    }
    // Synchronising the groups marks the frame changed, with or without default names.
    for (int id : {AiEditBridges_Sync, AiEditBridges_SyncDefault}) {
        // Loading resets the flag, so each of the two commands has to set it by itself.
        editor->loadData();
        forwardButton(frame, id);
        EXPECT_TRUE(frame->isChanged()) << id;
    }
}

TEST_F(BridgesEditorTest, ResolveAndBuildFromTheCurrentInputLeaveTheChangedFlag) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWorkingCopy().m_bridgeSketch3D.m_maxSegGroup, 0); // the copy takes no sketch
    // Both starting values are needed: with one alone, a command that always set or always cleared
    // the flag could pass.
    for (bool changed : {false, true}) {
        frame->setChanged(changed);
        // Cleared by hand so that the check after the command proves a new resolution. Otherwise
        // the marks of the first round would satisfy the second.
        editor->getPreCamWidget()->getGrid()->clearMarks();
        forwardButton(frame, AiEditBridges_PreCamberResolve);
        EXPECT_FALSE(editor->getPreCamWidget()->getGrid()->marksCleared());
        EXPECT_EQ(frame->isChanged(), changed);
        forwardButton(frame, AiEditBridges_BuildCurrent);
        EXPECT_EQ(frame->isChanged(), changed);
        // The copy began with 0 groups, so the 2 found here come from building it and not from the
        // accepted item.
        EXPECT_EQ(editor->getWorkingCopy().m_bridgeSketch3D.m_maxSegGroup, 2);
        // What the tendon wizard reads.
        EXPECT_EQ(editor->getTendonPointSelector()->m_sourceBridgeSketch, &editor->getWorkingCopy().m_bridgeSketch3D);
        EXPECT_EQ(editor->getTendonPointSelector()->m_editFrame, frame);
        EXPECT_EQ(editor->getWorkingCopy().m_buildState, BIBridgesBuildState_Complete) << logText();
    }
}

TEST_F(BridgesEditorTest, PreCamberSyncTakesTheJointsOfTheAcceptedBridge) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    // Built: one row per joint, formulas kept.
    const std::string dz = editor->getPreCamWidget()->getGrid()->GetCellValue(3, 5).ToStdString();
    // Sync may rebuild the rows, so one formula text was read beforehand (fourth joint, column 5)
    // and must come back the same.
    forwardButton(frame, AiEditBridges_PreCamberSync);
    EXPECT_TRUE(frame->isChanged());
    EXPECT_EQ(editor->getPreCamWidget()->getGrid()->GetNumberRows(), 9);
    EXPECT_EQ(editor->getPreCamWidget()->getGrid()->GetCellValue(3, 5).ToStdString(), dz);
    // Not built: refused.
    editor->loadData();
    // Set on the accepted item and after loadData, because the command looks at the accepted
    // bridge. The load has also reset the changed flag, so the last check shows that the refusal
    // does not set it.
    bridgeItem()->m_biBridges->m_buildState = BIBridgesBuildState_None;
    AiPromptScript script(tnTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    forwardButton(frame, AiEditBridges_PreCamberSync);
    EXPECT_STREQ(script.captions().first()->text.text(), "Unable to Sync");
    EXPECT_STREQ(script.shown().first()->text.text(),
                 "Bridge sketch is not valid! You must resolve this error before sync precamber!");
    EXPECT_FALSE(frame->isChanged());
}

TEST_F(BridgesEditorTest, ReportPositionsOfTheAcceptedAndOfASeparateProject) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    // The whole project as text, not just the bridge, since the second command calculates a
    // project of its own and must leave no trace in this one.
    const std::string before = projectText();
    const struct {
        int id;
        const char* title;
    } cases[] = {{AiEditBridges_ReportPos, "Report positions"},
                 {AiEditBridges_AllReportPos, "All available report positions"}};
    for (const auto& c : cases) {
        // Filled from inside the lambda, because the dialog is closed there and cannot be asked
        // afterwards.
        int rows = 0;
        wxString title;
        // The second function opens the dialog and is held up by it; the first works on the open
        // dialog and must close it, or the command would not return.
        guiTest::driveModal({[&](wxDialog& d) {
                                title = d.GetTitle();
                                guiTest::pressButton(&d, AiEditShowReportPoints_Apply);
                                // With another kind of dialog the cast gives null and rows stays
                                // 0, so the check below fails without a crash.
                                if (auto* dialog = dynamic_cast<AiEditShowReportPoints*>(&d))
                                    rows = dialog->getGrid()->GetNumberRows();
                                guiTest::pressButton(&d, 5100);
                            }},
                            [&] { forwardButton(frame, c.id); });
        EXPECT_EQ(title, c.title);
        EXPECT_GE(rows, 3) << c.title; // the bridge's name, the header and the segments
    }
    // The separate project was calculated and discarded: the project is as it was.
    EXPECT_EQ(projectText(), before);
    EXPECT_FALSE(frame->isChanged());

    // An outdated bridge would show the positions of its last build: both commands refuse and say what to do.
    bridgeItem()->m_validState = BIValidState_Outdated;
    // The frame is unchanged at this point, so it is the outdated item that both commands refuse,
    // not a pending edit.
    for (const auto& c : cases) {
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        forwardButton(frame, c.id);
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid Item!");
        EXPECT_STREQ(script.shown().first()->text.text(),
                     "Action can only be applied to a valid bridge item (re-calculate?)!\n"
                     "Outdated: 'Bridge' (Calculate > Update).");
    }
}

TEST_F(BridgesEditorTest, PreCamberHelpIsOneMessage) {
    AiEditFrame* frame = nullptr;
    ASSERT_NE(openEditor(&frame), nullptr);
    AiPromptScript script(tnTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    forwardButton(frame, AiEditBridges_PreCamberHelp);
    EXPECT_STREQ(script.captions().first()->text.text(), "Pre-camber");
    const std::string text = script.shown().first()->text.text();
    // Position 0 means that the help text begins with this sentence.
    EXPECT_EQ(text.find("Pre-camber values can be specified for each joint"), 0u);
    EXPECT_NE(text.find("\n\n\nJoint alignment\n\n"), std::string::npos);
    // The expected ending has 24 characters: 13 for the quoted name, a space, 8 for the word with
    // its full stop and two line feeds.
    EXPECT_EQ(text.substr(text.size() - 24), "'Joint gamma' columns.\n\n");
}

namespace {

// One row over every joint of the bridge: from CPAs on the first segment's start face to CPAe on its end face.
void fillAllJointsRow(AiBridegJointDirDialog& dialog) {
    const AiJointDirCalc& calc = dialog.getCalc();
    AiSetJointDirGrid* grid = dialog.getInputGrid();
    // Brings the grid to exactly one row, whatever number it opened with.
    grid->setSize(1, -1, false);
    // Cells 0 to 3 are two pairs of face and point; cells 4 and 5 are the first and the last
    // joint, so the row covers them all. The names come from the dialog's own calculation and
    // therefore match the bridge it was opened for.
    const std::string cells[6] = {calc.faceNames()[0].text(),  "CPAs",
                                  calc.faceNames()[1].text(),  "CPAe",
                                  calc.jointNames()[0].text(), calc.jointNames().back().text()};
    for (int c = 0; c < 6; ++c)
        grid->SetCellValue(0, c, cells[c]);
}

} // namespace

TEST_F(BridgesEditorTest, LongLineRotationWritesTheAnglesIntoThePreCamberTable) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    AiBridgesPreCamGrid* preCam = editor->getPreCamWidget()->getGrid();
    // Set before the command creates the dialog, which gives the screenshot a fixed size.
    editor->getJointDirSizePos().width = 1150;
    editor->getJointDirSizePos().height = 640;
    for (int shownRows : {9, 5}) {
        // Brings the working copy back to the accepted state, so the second round starts without
        // the joint row and the changed flag of the first.
        editor->loadData();
        // Fewer table rows than result lines: the lines beyond are skipped.
        preCam->setSize(shownRows, -1, false);
        // Kept as text, since the table must show the very strings of the dialog, with no second
        // rounding.
        std::vector<std::string> beta, gamma;
        guiTest::driveModal({[&](wxDialog& d) {
                                auto& dialog = dynamic_cast<AiBridegJointDirDialog&>(d);
                                EXPECT_EQ(d.GetTitle(), "Align joint faces to user requirenments");
                                EXPECT_EQ(dialog.getResultGrid()->GetNumberRows(), 9);
                                fillAllJointsRow(dialog);
                                guiTest::pressButton(&d, AiBridegJointDir_Calculate);
                                // This assertion leaves only the lambda, not the test. The two
                                // lists then stay empty, which the size check after the dialog
                                // catches before they are indexed.
                                ASSERT_EQ(dialog.getState(), AiBridegJointDir_Valid);
                                for (int r = 0; r < 9; ++r) {
                                    // Column 1 of the result is beta and column 2 gamma. They
                                    // belong in columns 7 and 8 of the pre-camber table.
                                    beta.push_back(dialog.getResultGrid()->GetCellValue(r, 1).ToStdString());
                                    gamma.push_back(dialog.getResultGrid()->GetCellValue(r, 2).ToStdString());
                                }
                                if (shownRows == 9) {
                                    guiTest::saveScreenshot(&d, "tirnak_joint_dialog.png");
                                }
                                guiTest::pressButton(&d, 5100);
                            }},
                            [&] { forwardButton(frame, AiEditBridges_LongLine); });
        ASSERT_EQ(beta.size(), 9u);
        ASSERT_EQ(preCam->GetNumberRows(), shownRows);
        for (int r = 0; r < shownRows; ++r) {
            EXPECT_EQ(preCam->GetCellValue(r, 7).ToStdString(), beta[r]) << r;
            EXPECT_EQ(preCam->GetCellValue(r, 8).ToStdString(), gamma[r]) << r;
        }
        EXPECT_TRUE(frame->isChanged());
        // The input row of the dialog is kept in the working copy along with the angles. Cells 1
        // and 3 are the two points written by fillAllJointsRow.
        const JointDirData& rows = editor->getWorkingCopy().m_jointDirData;
        ASSERT_EQ(rows.m_count, 1);
        EXPECT_STREQ(rows.m_records[0].m_text[1].text(), "CPAs");
        EXPECT_STREQ(rows.m_records[0].m_text[3].text(), "CPAe");
    }
    // Cancel changes nothing.
    editor->loadData();
    // The data was reloaded just before, so the flag and the row count below show the effect of
    // cancelling alone.
    guiTest::driveModal({[&](wxDialog& d) { guiTest::pressButton(&d, 5101); }},
                        [&] { forwardButton(frame, AiEditBridges_LongLine); });
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(editor->getWorkingCopy().m_jointDirData.m_count, 0);
}

// The fault: a stale pre-camber with more records than joints read joint systems past the sketch.
TEST_F(BridgesEditorTest, LongLineRotationRefusesStaleOrUnbuiltBridges) {
    AiEditFrame* frame = nullptr;
    ASSERT_NE(openEditor(&frame), nullptr);
    // The records are changed in the accepted bridge itself, because the command checks that one.
    // The frame stays unchanged, so the refusals below are not about a pending edit.
    BIBridges& accepted = *bridgeItem()->m_biBridges;
    // Eight segments need 8 + 1 = 9 records. The cases lie one to either side, 10 and 8, and each
    // has its own message.
    const struct {
        int records;
        const char* text;
    } cases[] = {{10, " preCamber.m_count > countSeg+1 "}, {8, " preCamber.m_count < countSeg+1 "}};
    for (const auto& c : cases) {
        accepted.m_preCamber.resize(c.records);
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        forwardButton(frame, AiEditBridges_LongLine);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "Invalid data");
        EXPECT_STREQ(script.shown().first()->text.text(), c.text);
    }
    // A sketch without segments: nothing happens and nothing is shown.
    accepted.m_bridgeSketch3D.clear();
    {
        // No answer is queued, as no message is expected. The pre-camber still has 8 records
        // against 0 + 1 joints, which would be too many, so the empty sketch has to be noticed
        // before the records are counted.
        AiPromptScript script(tnTest::failTest);
        forwardButton(frame, AiEditBridges_LongLine);
        EXPECT_EQ(script.shown().first(), nullptr);
    }
    // An item that is not valid.
    bridgeItem()->m_validState = BIValidState_Error;
    // The sketch is still empty, yet a message appears now: the state of the item is checked
    // before the sketch.
    AiPromptScript script(tnTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    forwardButton(frame, AiEditBridges_LongLine);
    EXPECT_STREQ(script.captions().first()->text.text(), "Accept and build data first!");
    EXPECT_FALSE(frame->isChanged());
}

TEST_F(BridgesEditorTest, TheInputSystemRelabelsThePreCamberColumns) {
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    AiBridgesPreCamGrid* grid = editor->getPreCamWidget()->getGrid();
    // The starting label belongs to input system 0, so the choice below is a real change.
    EXPECT_EQ(grid->GetColLabelValue(3), "Easting");
    AiComboBoxCtrl* system = editor->findComboBoxCtrl("typeSystem_name");
    ASSERT_NE(system, nullptr);
    // Entry 1 stands for system 1. The labels have to follow at once, with neither Accept nor a
    // reload in between.
    guiTest::selectComboItem(system, 1);
    EXPECT_EQ(grid->GetColLabelValue(3), "Local X");
    EXPECT_EQ(grid->GetColLabelValue(5), "Local Z");
    EXPECT_TRUE(frame->isChanged());
    // The position in the list is stored as the number of the system, so reordering the entries
    // would change what a bridge means.
    EXPECT_EQ(editor->getWorkingCopy().m_preCamber.m_typeSystem, 1);
    // "VariLen" is bound to the working copy as well.
    guiTest::selectComboItem(editor->findComboBoxCtrl("VariLenName"), 1);
    EXPECT_EQ(editor->getWorkingCopy().m_variLenType, 1);
}

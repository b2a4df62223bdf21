// A new lumVar project from a transfer file through the wizard, Re-Transfer and the casting-sequence command, in
// the real frame under Xvfb. Prompts are answered through the prompt script.
#include "ai_container.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "align/cy_setcastseqdialog.h"
#include "align/cy_settingouttab.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/ai_newprojectdialog.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/ai_history.h"
#include "model/cp_system3d.h"
#include "model/cy_transferdoc.h"
#include "setup/ai_castyardtab.h"
#include "survey/ai_seggrid.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listctrl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names are copied into std::string, so a list taken before a project is opened again can be
// compared with the segments the opening built.
std::vector<std::string> segmentNames(CYCumulData& model) {
    std::vector<std::string> names;
    for (const FinSegment* s : model.m_castYard.m_segments)
        names.push_back(s->m_name.text());
    return names;
}

// The control area shows a chosen casting sequence, its list holds that sequence's segments in order, and the
// current segment is one of them: what the choice shows and what the list holds agree.
void expectChoiceAndListAgree(AiFrame* f) {
    AiControlArea* area = f->controlPane();
    CYCumulData& model = f->model();
    const std::string shown = area->sequenceChoice()->GetValue().ToStdString();
    // ASSERT macros leave just this helper, not the test that calls it. They guard the lines
    // below, which would otherwise use an empty choice or a null sequence.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, model.m_castSeqName.text());
    CastSeqInfo* sequence = nullptr;
    AIString name;
    // The bridge is returned and the sequence comes back through the reference. Both are needed,
    // because the sequence holds only indices, which finSegmentAt resolves on that bridge.
    const BridgeInfo* bridge = cyFindCastSeq(model, model.m_castSeqName, sequence, name, 0);
    ASSERT_TRUE(bridge && sequence);
    wxListCtrl* list = area->segmentList();
    // The row counts must match before the rows are compared: the loop below walks the sequence
    // and reads one list row per index, with the name in column 1.
    ASSERT_EQ(list->GetItemCount(), sequence->m_indexList.count());
    int row = 0;
    for (int index : sequence->m_indexList)
        EXPECT_EQ(list->GetItemText(row++, 1).ToStdString(), bridge->finSegmentAt(index)->m_name.text());
    // Asserted because the next line reads the segment's name through this pointer.
    ASSERT_NE(area->currentSegment(), nullptr);
    EXPECT_EQ(area->currentName(), area->currentSegment()->m_name);
}

void expectNear(const AiPoint3D& a, const AiPoint3D& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// The global view's camera (or where its animation goes) is the fit of the visible segments, and the casting-yard
// view's looks at the middle of the yard: neither shows an empty corner of the world.
void expectViewsFitted(AiFrame* f, bool animated) {
    CYCumulData& model = f->model();
    // The box starts inside out, so the first visible segment sets both corners. One that reaches
    // from x = 2 to x = 5 gives lo.x = 2 and hi.x = 5.
    AiPoint3D lo(1e10, 1e10, 1e10), hi(-1e10, -1e10, -1e10);
    for (const FinSegment* segment : model.m_castYard.m_segments)
        if (segment->m_visible)
            mainGlExtendFitBox(*segment, lo, hi);
    // The expected view starts as a copy of the main camera and the fit is applied to that copy,
    // so the check does not move the model's camera.
    AiPanShotView3D fitted;
    model.m_mainCamera.toPanShot(fitted);
    const wxSize size = f->generalTab()->glView()->fitSize();
    mainGlFitToBox(fitted, lo, hi, size.x, size.y);
    // While an animation runs, the camera itself is still on its way, so the comparison uses its
    // target. Without one, the camera must already stand at the fit.
    AiPanShotView3D global;
    if (animated)
        global = model.m_mainCamera.animTarget;
    else
        model.m_mainCamera.toPanShot(global);
    EXPECT_NEAR(global.glTransLength, fitted.glTransLength, 1e-9);
    expectNear(global.cenPos, fitted.cenPos);

    // lo and hi are used again here, so the segment box has to be finished with by now. The
    // expected centre is the midpoint of what they hold after the call: 2 and 10 on an axis give
    // 6.
    f->castYardTab()->glView()->fitBox(lo, hi);
    expectNear(animated ? model.m_castYardCamera.animTarget.cenPos : model.m_castYardCamera.cenPos, (lo + hi) * 0.5);
}

// Joins the shown prompts, a newline after each, and gives an empty string if there were none. It
// serves as failure output, and one test compares it whole, so the trailing newline matters there.
std::string allShown(const AiPromptScript& script) {
    std::string text;
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        text += std::string(line->text.text()) + "\n";
    return text;
}

class NewProjectTest : public LvFrameTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the size is already in place when the
    // set-up begins.
    NewProjectTest() { m_startSize = wxSize(1250, 800); }
    // New Project through every step of the wizard: transfer, all sequences, the sample yard, the settings; the
    // project saved as `name` in the test's folder.
    std::string newProject(const char* name) {
        const std::string project = m_folder + "/" + name;
        AiPromptScript script(lvFailPrompt);
        // These are three prompts of the same kind, so their order ties them to the wizard's
        // steps: the transfer file, the sample yard, then the name to save under.
        script.answerText(AiPrompt_File, lvTestdata("transfer/small-bridge.xtb").c_str())
            .answerText(AiPrompt_File, lvTestdata("lumvar/sample.cyx").c_str())
            .answerText(AiPrompt_File, project.c_str());
        newProjectThroughWizard([](wxDialog& d) { guiTest::saveScreenshot(&d, "lumvar_new_project_wizard.png"); });
        // Nothing may remain: an answer left over means that a step did not ask for its file. The
        // prompts that did appear are printed to show where the wizard stopped.
        EXPECT_EQ(script.remaining(), 0) << allShown(script);
        return project;
    }
};

} // namespace

// Builds a project through the wizard, then opens the saved file and expects the same segments in
// the model, the control area, the views and the grid. It ends by reading single pixels of the
// global view.
TEST_F(NewProjectTest, GoalNewProjectSavedAndOpenedShowsItsSegments) {
    AiFrame* f = frame();
    const std::string project = newProject("new.lvb");
    CYCumulData& model = f->model();
    const std::vector<std::string> built = segmentNames(model);
    // An empty list would let the later comparisons pass without checking a segment, and the
    // drawing part needs a first segment.
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(f->currentFile(), project);
    EXPECT_TRUE(fs::exists(project));
    EXPECT_FALSE(model.m_castYard.m_moulds.isEmpty()) << "the sample yard";
    expectChoiceAndListAgree(f);
    // After the wizard the camera may still be moving, so its animation target is checked. After
    // openProject below, the camera itself is checked.
    expectViewsFitted(f, true);

    ASSERT_TRUE(openProject(project));
    EXPECT_EQ(segmentNames(model), built);
    expectChoiceAndListAgree(f);
    expectViewsFitted(f, false);
    AiSegGrid* grid = f->generalTab()->segGrid();
    // The row count is asserted first, so the loop below reads only rows that exist.
    ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(built.size()));
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(grid->GetCellValue(static_cast<int>(i), AiSegGrid_Name).ToStdString(), built[i]);
    f->showPane(0);
    f->generalTab()->glView()->fitAll();
    f->Layout();
    guiTest::flushEvents();
    guiTest::saveScreenshot(f, "lumvar_new_project.png");

    // A control point drawn alone shows its segment's casting-curve colour on white; after "None" nothing.
    for (int& s : model.m_viewSwitches)
        s = 0;
    // The loop above cleared the switches, so just these two are on. Anything else drawn could
    // cover the pixel that is read below.
    model.m_viewSwitches[0] = model.m_viewSwitches[3] = 1;
    MainGlWidget* view = f->generalTab()->glView();
    view->refreshView(); // the switches were set here, not through the pane
    view->fitAll();
    const FinSegment* first = model.m_castYard.m_segments.first()->item;
    // Both conditions are needed before sub(0) and its first control point are used.
    ASSERT_GT(first->countSub(), 0);
    ASSERT_FALSE(first->sub(0).m_cps.isEmpty());
    // The point is stored in the segment's local system. It is converted with the cast system
    // because the projection below subtracts the camera centre, which is in global coordinates.
    const AiPoint3D p = cpLocalToGlobal(first->sub(0).m_cps.first()->item.m_posLocal, first->m_sysCastCC);
    // Draws a frame, projects p to a window pixel by the camera's own numbers and reads that
    // pixel's colour. It draws anew at each call, so it can be used before and after the button is
    // pressed.
    auto pixelAt = [&](int rgb[3]) {
        ASSERT_TRUE(view->renderFrame());
        int w = 0, h = 0;
        view->GetClientSize(&w, &h);
        const AiViewParam3D& cam = model.m_mainCamera;
        // World length per pixel: glTransLength spans the client width. With a length of 50 on
        // 1000 pixels, s is 0.05, and a point 5 to the right of the centre lands at x = 500 + 100
        // = 600.
        const double s = cam.glTransLength / w;
        const AiPoint3D d = p - cam.cenPos;
        const int x = static_cast<int>(w / 2.0 + cpVecDot(d, cam.camViewDir[1]) / s);
        // The vertical offset uses the same scale as the horizontal one. It is subtracted because
        // window rows count downwards while the view's up direction points upwards.
        const int y = static_cast<int>(h / 2.0 - cpVecDot(d, cam.camViewDir[2]) / s);
        unsigned char bytes[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // OpenGL counts rows from the bottom, so the window row is turned round: in a view 600
        // high, row 0 becomes 599.
        glReadPixels(x, h - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, bytes);
        for (int i = 0; i < 3; ++i)
            rgb[i] = bytes[i];
    };
    int rgb[3];
    pixelAt(rgb);
    // Index 0 goes with the first segment, whose control point was projected. The tolerance of 3
    // in 255 below leaves room for rounding of the colour.
    const AiRgb colour = mainGlSegmentColour(0, MainGlState_CastingCurve);
    EXPECT_NEAR(rgb[0], colour.r, 3);
    EXPECT_NEAR(rgb[1], colour.g, 3);
    EXPECT_NEAR(rgb[2], colour.b, 3);
    guiTest::pressButton(f->generalTab(), AiGeneralTab_None);
    pixelAt(rgb);
    // A channel cannot exceed 255, so the sum reaches 765 only if all three are full, which is
    // pure white.
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
}

// Runs Re-Transfer twice, first cancelled and then completed under a new name. It then opens both
// projects to see which transfer each file holds.
TEST_F(NewProjectTest, ReTransferWritesTheMovedTransferAndTheNextSaveKeepsIt) {
    AiFrame* f = frame();
    const std::string base = newProject("base.lvb");
    CYCumulData& model = f->model();
    ASSERT_FALSE(model.m_castYard.m_segments.isEmpty());
    // Kept as a plain number, so it stays valid when the segments are replaced later.
    const double x0 = model.m_castYard.m_segments.first()->item->m_sysCCStart.origin.x;
    const AIString formerXml = model.m_transferXml;

    // A cancelled save-as keeps the project's transfer.
    {
        // The script lives in its own block, so it is gone before the next one is set up.
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, lvTestdata("transfer/small-bridge-moved.xtb").c_str())
            .answer(AiPrompt_File, 5101);
        command(AiFrameId_ReTransfer);
        EXPECT_EQ(script.remaining(), 0) << allShown(script);
        // The new transfer file had already been chosen when the save prompt was cancelled. Even
        // so, the stored transfer and the current file must be the former ones.
        EXPECT_TRUE(model.m_transferXml == formerXml);
        EXPECT_EQ(f->currentFile(), base);
    }

    const std::string moved = m_folder + "/moved.lvb";
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, lvTestdata("transfer/small-bridge-moved.xtb").c_str())
            .answerText(AiPrompt_File, moved.c_str());
        command(AiFrameId_ReTransfer);
        EXPECT_EQ(script.remaining(), 0) << allShown(script);
    }
    EXPECT_EQ(f->currentFile(), moved);
    // The segment is fetched from the model again, since the command may have built new ones.
    const double x1 = model.m_castYard.m_segments.first()->item->m_sysCCStart.origin.x;
    // The second fixture lies 25 further along x, so a segment that started at 10 must now start
    // at 35.
    EXPECT_NEAR(x1 - x0, 25.0, 1e-6) << "the open project holds the moved transfer";
    expectChoiceAndListAgree(f);

    // Save, then open again: still the moved transfer.
    command(AiFrameId_SaveProject);
    ASSERT_TRUE(openProject(moved));
    EXPECT_NEAR(model.m_castYard.m_segments.first()->item->m_sysCCStart.origin.x, x1, 1e-9);
    // The former project file must still hold the old position: Re-Transfer wrote to the new name
    // only.
    ASSERT_TRUE(openProject(base));
    EXPECT_NEAR(model.m_castYard.m_segments.first()->item->m_sysCCStart.origin.x, x0, 1e-9);
}

// The sample keeps no current sequence and an unfitted camera: opened through the menu, the first chosen sequence
// shows with its segments, and the views show the project.
TEST_F(NewProjectTest, TheOpenedSampleListsItsFirstSequence) {
    AiFrame* f = frame();
    ASSERT_TRUE(openSample());
    // Asserted because the next line reads the first tag's text.
    ASSERT_NE(f->model().m_activeSeqTags.first(), nullptr);
    EXPECT_STREQ(f->model().m_castSeqName.text(), f->model().m_activeSeqTags.first()->text.text());
    expectChoiceAndListAgree(f);
    // Its stored camera was never fitted: the views fit themselves to it.
    expectViewsFitted(f, false);
}

// Builds a transfer file that opens as a container but carries an unknown version, and feeds it to
// the wizard's first step. The step must fail, OK must be refused, and the model must stay empty.
TEST_F(NewProjectTest, ATransferTheModelRefusesFailsTheStepAndIsNotKept) {
    // The fixture's transfer with a version no reader knows.
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, lvTestdata("transfer/small-bridge.xtb").c_str(), kCyTransferContainerTag,
                                   kCyTransferKey)
                    .isBlank());
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        line->text.replaceText("TazuTransV004", "TazuTransV999");
    const std::string refused = m_folder + "/refused.xtb";
    // Saved with the same tag and key it was read with, so the container itself opens and the
    // refusal comes from its content.
    ASSERT_TRUE(aiSaveContToFile(&lines, refused.c_str(), kCyTransferContainerTag, kCyTransferKey).isBlank());

    AiFrame* f = frame();
    // The dialog is created here and not through the menu command, so that its step state can
    // still be read after it has closed.
    NewProjectDialog wizard(f);
    wizard.buildLayout();
    AiPromptScript script(lvFailPrompt);
    script.answerText(AiPrompt_File, refused.c_str())
        .answer(AiPrompt_Message, 5100)  // "Error reading data!"
        .answer(AiPrompt_Message, 5100); // OK refused: "No transfer file loaded!"
    // The steps run in this order on the open dialog. The refused OK leaves it open, so the third
    // step is needed to end it.
    const int result =
        guiTest::runModal(wizard, {[](wxDialog& d) { guiTest::pressButton(&d, NewProjectStep_Transfer); },
                                   [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                                   [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0) << allShown(script);
    EXPECT_EQ(wizard.stepState(0), NewProjectStep_Failed);
    EXPECT_FALSE(wizard.geometryLoaded());
    EXPECT_TRUE(f->model().m_transferXml.isEmpty());
    EXPECT_TRUE(f->model().m_transferFileName.isEmpty());
    EXPECT_TRUE(f->model().m_bridges.isEmpty());
}

// A transfer file with a place no bridge stands at is refused with the reader's line, which names the element and
// the attribute, below the message; the model stays empty.
TEST_F(NewProjectTest, AHostileTransferNamesTheElementAndAttribute) {
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, lvTestdata("transfer/small-bridge.xtb").c_str(), kCyTransferContainerTag,
                                   kCyTransferKey)
                    .isBlank());
    bool replaced = false;
    // Stops at the first line in which the text was found, since one bad value is enough for the
    // refusal.
    for (AIStringListItem* line = lines.first(); line && !replaced; line = line->next)
        replaced = line->text.replaceText("<Pos X='-0.000227'", "<Pos X='1.7e308'") > 0;
    // Without this, a fixture that no longer contains the text would be saved unchanged, and the
    // test would fail later for an unclear reason.
    ASSERT_TRUE(replaced);
    const std::string hostile = m_folder + "/hostile.xtb";
    ASSERT_TRUE(aiSaveContToFile(&lines, hostile.c_str(), kCyTransferContainerTag, kCyTransferKey).isBlank());

    AiFrame* f = frame();
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(f->openTransferFile(hostile));
    // The value 1.7e308 still fits in a double, so reading the number succeeds and it is the range
    // limit that has to catch it. The comparison is exact, down to the final newline.
    EXPECT_EQ(allShown(script), "Error reading data from transferfile, see log...\n'1.7e308' in the attribute 'X' of "
                                "the element 'Pos' is beyond 1e9 m\n");
    EXPECT_TRUE(f->model().m_bridges.isEmpty());
    EXPECT_TRUE(f->model().m_transferXml.isEmpty());
}

// Edits a name in the grid as a user would, then follows the change into the model, the title's
// asterisk and the prompt on closing.
TEST_F(NewProjectTest, ARenameInTheSegmentGridMarksTheProjectAndClosingAsks) {
    AiFrame* f = frame();
    const std::string project = newProject("rename.lvb");
    // Opened from the file, so the title starts without an asterisk and the one seen later comes
    // from the rename.
    ASSERT_TRUE(openProject(project));
    EXPECT_EQ(f->GetTitle().Find('*'), wxNOT_FOUND);
    AiSegGrid* grid = f->generalTab()->segGrid();
    guiTest::doubleClickGridCell(grid, 0, AiSegGrid_Name);
    // The editor control is there only while the cell is being edited, so the double click has to
    // come first.
    wxWindow* editor = guiTest::gridEditorControl(grid);
    ASSERT_NE(editor, nullptr);
    guiTest::setText(static_cast<wxTextCtrl*>(editor), "Renamed");
    // Return commits the text. The model is checked only after it.
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(f->model().m_castYard.m_segments.first()->item->m_name, "Renamed");
    EXPECT_NE(f->GetTitle().Find('*'), wxNOT_FOUND);
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_SaveClose, 5101);
    // Close(false) lets the frame veto the closing and returns false if it does, here because the
    // save prompt was cancelled.
    EXPECT_FALSE(f->Close(false)) << "the rename is not dropped unasked";
    EXPECT_EQ(script.remaining(), 0);
}

// Deletes everything inside the dialog, then cancels. The segment count, the history and the title
// must be as before, so the deletion must not reach the model ahead of OK.
TEST_F(NewProjectTest, CancellingTheCastingSequenceDialogChangesNothing) {
    AiFrame* f = frame();
    const std::string project = newProject("cancel.lvb");
    ASSERT_TRUE(openProject(project));
    CYCumulData& model = f->model();
    const int segments = model.m_castYard.m_segments.count();
    const AIString history = model.m_history->text();
    // The first argument holds the steps to run inside the dialog, the second the action that
    // opens it.
    guiTest::driveModal({[](wxDialog& d) {
                            guiTest::pressButton(&d, CYSetCastSeq_DelAll);
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [this]() { command(AiFrameId_CastingSequence); });
    EXPECT_EQ(model.m_castYard.m_segments.count(), segments);
    EXPECT_TRUE(model.m_history->text() == history);
    EXPECT_EQ(f->GetTitle().Find('*'), wxNOT_FOUND);
}

// Goes through the failures in turn: a file that is no transfer, stored data unfit as a reference,
// and new files that are missing or do not match. It checks the caption shown for each, and that a
// failed file leaves the transfer alone.
TEST_F(NewProjectTest, TransferFailuresAreToldAndChangeNothing) {
    AiFrame* f = frame();
    CYCumulData& model = f->model();
    // Overwrites the caption at each entry, so the last one remains. It is empty if no prompt
    // appeared.
    auto lastCaption = [](const AiPromptScript& script) {
        std::string caption;
        for (const AIStringListItem* line = script.captions().first(); line; line = line->next)
            caption = line->text.text();
        return caption;
    };
    {
        // Not a transfer container: the three history records, the message, the model untouched.
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(f->openTransferFile(lvTestdata("lumvar/sample.lvb")));
        EXPECT_EQ(lastCaption(script), "Error reading data!");
        const std::string history = model.m_history->text().text();
        EXPECT_NE(history.find("Open TransferFile"), std::string::npos);
        EXPECT_NE(history.find("Error open TransferFile"), std::string::npos);
        EXPECT_NE(history.find("Open TransferFile error: "), std::string::npos);
        EXPECT_TRUE(model.m_bridges.isEmpty());
        EXPECT_TRUE(model.m_transferXml.isEmpty());
    }
    // Re-Transfer on stored transfer data that cannot serve as the reference.
    const struct {
        const char* stored;
        const char* text;
    } stored[] = {
        {"", "Currently no valid transfer-data in project!"},
        {"<Other/>\n", "Currently no valid transfer-data in project! \n(missing TransferBaseTag)"},
        {"<TransferBaseTag TransferVersion='TazuTransV004'/>\n",
         "Currently no valid transfer-data in project! \n(bridgeInfoListA.size() <= 0)"},
    };
    // Only a message is scripted, no file prompt: the stored data must be refused before a new
    // file is asked for. The data is written straight into the model, so no project is needed yet.
    for (const auto& c : stored) {
        SCOPED_TRACE(c.stored);
        model.m_transferXml = c.stored;
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_ReTransfer);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(lastCaption(script), "Error Re-Transfer!");
        ASSERT_NE(script.shown().first(), nullptr);
        // Searches for the text instead of comparing it whole, so the message may hold more around
        // it.
        EXPECT_NE(std::string(script.shown().first()->text.text()).find(c.text), std::string::npos);
    }

    // A project from the fixture, then new files that are unreadable or of another structure.
    newProject("failures.lvb");
    // Copied once the project exists. Both failures below are measured against it.
    const AIString xml = model.m_transferXml;
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, lvTestdata("transfer/small-bridge.xtb").c_str(), kCyTransferContainerTag,
                                   kCyTransferKey)
                    .isBlank());
    // A segment of the second bridge under another name.
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        line->text.replaceText("Name='SB2_B1'", "Name='SBX_B1'");
    const std::string other = m_folder + "/other.xtb";
    ASSERT_TRUE(aiSaveContToFile(&lines, other.c_str(), kCyTransferContainerTag, kCyTransferKey).isBlank());
    // The first file is not created, so reading it fails. The second reads well but names a
    // segment the project does not have, so it fails only in the comparison with the stored
    // transfer.
    const struct {
        std::string file;
        const char* caption;
    } newer[] = {{m_folder + "/missing.xtb", "Error reading data!"}, {other, "Error on Transfer Compatibility!"}};
    for (const auto& c : newer) {
        SCOPED_TRACE(c.file);
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, c.file.c_str()).answer(AiPrompt_Message, 5100);
        command(AiFrameId_ReTransfer);
        EXPECT_EQ(script.remaining(), 0) << allShown(script);
        EXPECT_EQ(lastCaption(script), c.caption);
        EXPECT_TRUE(model.m_transferXml == xml);
    }
}

// The setting-out pane keeps no segment once the casting sequences built the segments anew: a manual change and
// Info afterwards read nothing of the freed one.
TEST_F(NewProjectTest, TheSettingOutPaneForgetsItsSegmentWhenTheSequencesAreApplied) {
    AiFrame* f = frame();
    const std::string project = newProject("setout.lvb");
    ASSERT_TRUE(openProject(project));
    CYCumulData& model = f->model();
    model.m_currentBridge = &model.m_bridges.first()->item;
    // Takes the first segment that has a predecessor. The loop runs on to the end, but the test
    // for a null pointer keeps the first match.
    FinSegment* built = nullptr;
    for (FinSegment* s : model.m_castYard.m_segments)
        if (s->m_finSegPre && !built)
            built = s;
    ASSERT_NE(built, nullptr);
    CYSettingOutTab* pane = f->setOutTab();
    ASSERT_EQ(f->pane(2), pane);
    pane->prepareStep(&model, built, &model.m_castSeqName);
    f->showPane(2);
    // Makes sure that the pane really holds the segment; otherwise the null check after the dialog
    // would prove nothing.
    ASSERT_EQ(pane->segment(), built);

    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [this]() { command(AiFrameId_CastingSequence); });
    EXPECT_EQ(pane->segment(), nullptr);
    {
        AiPromptScript script(lvFailPrompt); // Info without a segment shows nothing
        // With no segment set, the typed correction must still be added to the total: a total of
        // 1.0 gives a final angle of 1.5.
        guiTest::setText(dynamic_cast<wxTextCtrl*>(pane->findCtrl("AdjustLabelBet_Name")), "0.5");
        EXPECT_EQ(pane->m_corrData.m_finalAngles.y, pane->m_corrData.m_totalAngles.y + 0.5);
        guiTest::pressButton(pane, 1);
    }

    // Opening a project and a new project forget it as well.
    for (int step = 0; step < 2; ++step) {
        // The bridge and the segment are fetched anew in each round, because the step before may
        // have replaced the objects they pointed to.
        model.m_currentBridge = &model.m_bridges.first()->item;
        pane->prepareStep(&model, model.m_castYard.m_segments.first()->item, nullptr);
        ASSERT_NE(pane->segment(), nullptr);
        if (step == 0) {
            ASSERT_TRUE(openProject(project));
        } else {
            // Marks the project as changed so that New Project asks about saving. The answer goes
            // on without saving, and the wizard is then cancelled; the pane must have dropped its
            // segment even so.
            model.markModified();
            AiPromptScript script(lvFailPrompt);
            script.answer(AiPrompt_SaveClose, 5104);
            guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                                [this]() { command(AiFrameId_NewProject); });
        }
        EXPECT_EQ(pane->segment(), nullptr) << step;
    }
}

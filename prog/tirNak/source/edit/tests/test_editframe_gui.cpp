// tirNak's edit frames in real windows under Xvfb: the Params editor opened from the tree, typing, Accept with
// its undo record and notice, Reset, the close question, the comment, the window state and the placeholder.
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editparams.h"
#include "edit/ai_editroot.h"
#include "edit/ai_editwindow.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

namespace {

// Forwards to the main frame and keeps what an accept records for undo.
class RecordingFrame : public ProjectFrame {
public:
    // The main frame is borrowed, not owned, and has to outlive this object because most calls are
    // passed on to it.
    explicit RecordingFrame(ProjectFrame* main) : m_main(main) {}
    bool isAnyEditChanged() override { return m_main->isAnyEditChanged(); }
    void refreshTree() override { m_main->refreshTree(); }
    void reloadAllFrames() override { m_main->reloadAllFrames(); }
    // Counts the call before passing it on, so a test can tell that an accept cleared the edit
    // results once.
    void clearAllEditResults() override {
        ++m_clears;
        m_main->clearAllEditResults();
    }
    ProjBaseItem* createClone(ProjBaseItem* item, const AIString& name, bool accept) override {
        return m_main->createClone(item, name, accept);
    }
    bool isUndoActive() override { return m_undo; }
    // Keeps the step as text and does not pass it on, so the main frame's own undo list stays as
    // it was. The record's name and Type are written in front, which lets a test search for a
    // piece such as "<ChangeTag Type='AlteredItems'>". Entry i of m_infos belongs to entry i of
    // m_records.
    void appendUndoStep(AIXmlDomTag* record, const char* info) override {
        AIString text;
        text.appendFormat("<%s Type='%s'>", record->name.text(), record->getAttribute("Type"));
        AIString inner;
        writeAIXmlDomObjectToString(&inner, record, nullptr, nullptr, nullptr);
        m_records.push_back(std::string(text.text()) + inner.text());
        m_infos.push_back(info);
    }
    bool isLastUndoInfo(const char* info) override { return m_main->isLastUndoInfo(info); }
    // Notes the title and fits nothing. A null title is replaced because a std::string must not be
    // built from a null pointer.
    void aiFrameFit(const char* title) override { m_fitTitles.push_back(title ? title : "(null)"); }

    ProjectFrame* m_main;
    // What isUndoActive() answers. A test sets it to false to accept without an undo record.
    bool m_undo = true;
    int m_clears = 0;
    std::vector<std::string> m_records;
    std::vector<std::string> m_infos;
    std::vector<std::string> m_fitTitles;
};

// The list is walked to its end, and an empty list gives "". Tests use it where one script has
// answered several prompts and the caption of the latest one matters.
std::string lastLine(const AIStringList& list) {
    const AIStringListItem* last = nullptr;
    for (const AIStringListItem* i = list.first(); i; i = i->next)
        last = i;
    return last ? last->text.text() : "";
}

class EditFrameTest : public editTest::ProjectFixture {
protected:
    // The base fixture goes first because m_frame is used right after it. The recorder then takes
    // the main frame's place in the project, so that what an accept reports passes through it,
    // while the accept notice is still caught on the main frame itself.
    void SetUp() override {
        editTest::ProjectFixture::SetUp();
        m_recorder.reset(new RecordingFrame(m_frame));
        m_frame->getProject()->m_projectFrame = m_recorder.get();
        m_frame->Bind(wxEVT_NULL, &EditFrameTest::onAccepted, this, kEditAcceptedEventId);
    }
    // Undoes SetUp in reverse while m_frame is still in place. The project gets its real frame
    // back before the base fixture ends, so that the base teardown does not run through the
    // recorder. Unbind needs the same event type, method, object and id as Bind, or it finds
    // nothing to remove.
    void TearDown() override {
        m_frame->Unbind(wxEVT_NULL, &EditFrameTest::onAccepted, this, kEditAcceptedEventId);
        m_frame->getProject()->m_projectFrame = m_frame;
        editTest::ProjectFixture::TearDown();
    }
    void onAccepted(wxEvent& event) {
        // The count runs on for the whole test, so a test with several cases sets it back to 0
        // itself.
        ++m_notices;
        // Without Skip the event would end here and handlers bound earlier on the frame would not
        // see it.
        event.Skip();
    }
    // The result is null when the frame has no window with this id or when that window is not a
    // button.
    wxButton* button(AiEditFrame* frame, int id) { return dynamic_cast<wxButton*>(frame->FindWindow(id)); }
    // Every item kind has its editor, so the placeholder editor is what a node of a type no editor handles opens:
    // here an item's node given the type of a user folder of its kind.
    ProjBaseItem* addPlaceholderItem() {
        ProjBaseItem* transfer = m_frame->getProject()->appendProjItem(ProjBaseItem_Transfer);
        transfer->m_name = "Transfer sheet";
        // The node is made by hand for the new item, and pending events are handled before the
        // tree is searched for it. The node type must be changed before a test opens the frame, as
        // the type decides which editor is made.
        m_frame->getTree()->putItemNode(transfer);
        guiTest::flushEvents();
        AiProjItemData* node = m_frame->getTree()->findNodeOfItem(transfer);
        if (node)
            node->m_type = 3 * ProjBaseItem_Transfer + 3;
        return transfer;
    }

    std::unique_ptr<RecordingFrame> m_recorder;
    int m_notices = 0;
};

} // namespace

TEST_F(EditFrameTest, ParamsItemEditsAcceptsAndRecordsTheItemAsItWas) {
    AiEditFrame* frame = openFrame("Params");
    ASSERT_NE(frame, nullptr);
    AiEditParams* editor = dynamic_cast<AiEditParams*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    // The grid columns used in these tests are 0 name, 1 formula, 2 value, 3 complete name and 4
    // comment. The complete name is the pre name followed by the name, so "G_" and "Radius" give
    // "G_Radius".
    AiGrid* grid = editor->getWidget()->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(grid->GetCellValue(1, 3), "G_Radius");
    EXPECT_FALSE(frame->isChanged());
    EXPECT_FALSE(button(frame, AiEditFrame_Accept)->IsEnabled());
    EXPECT_EQ(frame->GetTitle(), "Params: Params");

    ProjBaseItem* item = this->item("Params");
    // The item's XML is taken before the first edit. It serves twice: to show that typing leaves
    // the item alone, and to find the old state in the undo record after Accept.
    const std::string before = editTest::itemXml(item);
    editTest::typeIntoCell(grid, 1, 1, "2*Span");
    EXPECT_TRUE(frame->isChanged());
    EXPECT_EQ(frame->GetTitle(), " * Params: Params");
    EXPECT_TRUE(button(frame, AiEditFrame_Accept)->IsEnabled());
    // A second change keeps one mark.
    frame->setChanged(true);
    EXPECT_EQ(frame->GetTitle(), " * Params: Params");
    EXPECT_EQ(editTest::itemXml(item), before); // only the working copy changed

    // The last cell is still being edited when Accept is pressed.
    editTest::openCellEditor(grid, 2, 4, "rising");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(frame->GetTitle(), "Params: Params");
    const BIParams* params = item->m_biParams;
    EXPECT_STREQ(params->m_paramTable.m_params[1].m_formula.m_text.text(), "2*Span");
    EXPECT_STREQ(params->m_paramTable.m_params[2].m_comment.text(), "rising");
    // Accept stores the calculated value along with the text. 2*Span gives 90, so Span is 45 here.
    EXPECT_EQ(params->m_paramTable.m_params[1].m_formula.m_value, 90.0);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);

    ASSERT_EQ(m_recorder->m_records.size(), 1u);
    EXPECT_EQ(m_recorder->m_infos[0], "triggered by accept item");
    const std::string& record = m_recorder->m_records[0];
    EXPECT_NE(record.find("<ChangeTag Type='AlteredItems'>"), std::string::npos) << record;
    // The search leaves out the last character of the old XML, so the record has to match it only
    // up to there. Finding the old text shows that the record was made before the item was
    // overwritten.
    EXPECT_NE(record.find(before.substr(0, before.size() - 1)), std::string::npos) << record;
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(m_recorder->m_clears, 1);
    EXPECT_NE(logText().find("Formulas resolved without error"), std::string::npos);
    // Typing has moved the cursor down the table, so the first cell is brought back into view and
    // the events are handled before the picture is taken.
    grid->MakeCellVisible(0, 0);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_params_editor.png");
}

TEST_F(EditFrameTest, LoadThenAcceptWithoutEditsKeepsTheItemBytes) {
    for (const char* name : {"Params", "Params local"}) {
        AiEditFrame* frame = openFrame(name);
        ASSERT_NE(frame, nullptr) << name;
        ProjBaseItem* item = this->item(name);
        const std::string before = editTest::itemXml(item);
        // Called directly because the Accept button is disabled while nothing has changed. Loading
        // and storing must be exact opposites, since any trimming or reformatting on the way would
        // show up in the XML.
        frame->acceptChangesConduct();
        EXPECT_EQ(editTest::itemXml(item), before) << name;
    }
    // An accept without edits still sends its notice, one for each of the two items.
    EXPECT_EQ(m_notices, 2);
}

TEST_F(EditFrameTest, ResetDropsTheWorkingCopy) {
    AiEditFrame* frame = openFrame("Params");
    AiEditParams* editor = dynamic_cast<AiEditParams*>(frame->getEditor());
    AiGrid* grid = editor->getWidget()->getGrid();
    editTest::typeIntoCell(grid, 0, 0, "Width");
    ASSERT_TRUE(frame->isChanged());
    // The grid pointer was taken before Reset and is read after it, so Reset has to refill the
    // same grid and must not build a new one.
    guiTest::pressButton(frame, AiEditFrame_Reset);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(grid->GetCellValue(0, 0), "Span");
    EXPECT_STREQ(item("Params")->m_biParams->m_paramTable.m_params[0].m_name.text(), "Span");
    EXPECT_TRUE(m_recorder->m_records.empty());
    EXPECT_EQ(m_notices, 0);
}

TEST_F(EditFrameTest, CloseQuestionAnswers) {
    struct Case {
        int answer;
        bool stays;
        const char* storedName;
        int notices;
    };
    // The answers are told apart by their effect: 5100 stores the new name and closes, 5104 closes
    // and keeps the old name, 5101 leaves the frame open with its edits. A notice comes only with
    // the answer that stores.
    const Case cases[] = {{5100, false, "Width", 1}, {5104, false, "Span", 0}, {5101, true, "Span", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        AiEditFrame* frame = openFrame("Params");
        ASSERT_NE(frame, nullptr);
        // The node is fetched before the close because the frame may be gone afterwards. The node
        // stays in the tree, and its m_frame tells whether the frame is still there.
        AiProjItemData* node = frame->getNode();
        AiEditParams* editor = dynamic_cast<AiEditParams*>(frame->getEditor());
        editTest::typeIntoCell(editor->getWidget()->getGrid(), 0, 0, "Width");
        // Clears what earlier cases have counted, so that the expected number is that of this
        // close alone.
        m_notices = 0;
        {
            // The script lives in its own block and covers just the close box. The events are
            // handled inside the block, so the question is asked while there is still an answer
            // for it.
            AiPromptScript script(editTest::failTest);
            script.answer(AiPrompt_SaveClose, c.answer);
            guiTest::pressCloseBox(frame);
            guiTest::flushEvents();
            EXPECT_EQ(script.remaining(), 0);
            EXPECT_EQ(script.captions().first() ? std::string(script.captions().first()->text.text()) : "",
                      "Save changes before closing dialog?");
        }
        EXPECT_EQ(node->m_frame != nullptr, c.stays);
        EXPECT_EQ(item("Params")->m_apperance.m_isShown, 0); // recorded closed even when it stays
        EXPECT_STREQ(item("Params")->m_biParams->m_paramTable.m_params[0].m_name.text(), c.storedName);
        EXPECT_EQ(m_notices, c.notices);
        if (c.stays) {
            EXPECT_TRUE(frame->isChanged());
            // The mark is taken off first, so that the forced close has no changes left to ask
            // about once the script is gone.
            frame->setChanged(false);
            frame->Close(true);
            guiTest::flushEvents();
        } else {
            // Put the item back for the next case.
            item("Params")->m_biParams->m_paramTable.m_params[0].m_name = "Span";
        }
    }
}

TEST_F(EditFrameTest, CommentButtonAndCommentLine) {
    AiEditFrame* frame = openFrame("Params");
    struct Case {
        const char* typed;
        const char* line;
        bool changed;
    };
    // The rows depend on their order, as the comment typed in one is the starting text of the
    // next. The third row repeats the second and therefore changes nothing. The line shown is the
    // last one that holds text, with blanks cut off: "first\nsecond \n" gives "second".
    const Case cases[] = {
        {"", "", true}, // OK on an empty comment counts as a change
        {"first\nsecond \n", "second", true},
        {"first\nsecond \n", "second", false}, // the same text again
        {"  only one line  ", "only one line", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Removes the mark of the case before, or the third row would still look changed.
        frame->setChanged(false);
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_TextEdit, c.typed);
        guiTest::pressButton(frame, AiEditFrame_Comment);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(frame->getCommentLastLine().text(), c.line);
        EXPECT_EQ(frame->isChanged(), c.changed);
    }
    AiPromptScript script(editTest::failTest);
    // With this answer the text prompt is given up, so neither the comment nor the change mark may
    // be touched.
    script.answer(AiPrompt_TextEdit, 5101);
    frame->setChanged(false);
    guiTest::pressButton(frame, AiEditFrame_Comment);
    EXPECT_FALSE(frame->isChanged());
    // Preview refuses while changed.
    frame->setChanged(true);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(frame, AiEditFrame_Preview);
    // The same script has already answered the text prompt above, so the message has to be looked
    // up as the last caption and not the first.
    EXPECT_EQ(lastLine(script.captions()), "Accept data first!");
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(EditFrameTest, PreviewShowsTheItemReportOfValidItemsOnly) {
    AiEditFrame* frame = openFrame("Params");
    ProjBaseItem* item = this->item("Params");
    struct Case {
        int state;
        AiPromptKind kind;
        const char* caption;
    };
    // Just the valid state leads to the table; every other one, even the number 7 that is none of
    // the states named here, must end in a message. The check therefore has to ask for "valid" and
    // not list the bad states.
    const Case cases[] = {{BIValidState_Valid, AiPrompt_TableView, "Tabular item report"},
                          {BIValidState_Error, AiPrompt_Message, "Invalid state of Item"},
                          {BIValidState_Outdated, AiPrompt_Message, "Invalid state of Item"},
                          {7, AiPrompt_Message, "Invalid state of Item"}};
    for (const Case& c : cases) {
        // The state is written straight into the item without a calculation, and the frame is not
        // reopened, so Preview has to read it at the moment the button is pressed.
        item->m_validState = c.state;
        AiPromptScript script(editTest::failTest);
        script.answer(c.kind, 5100);
        guiTest::pressButton(frame, AiEditFrame_Preview);
        EXPECT_EQ(script.remaining(), 0) << c.state;
        EXPECT_EQ(lastLine(script.captions()), c.caption);
    }
}

TEST_F(EditFrameTest, RootFrameHasNoReportRowAndRecordsProjectSettings) {
    AiProjItemData* root = m_frame->getTree()->getNodeData(m_frame->getTree()->GetRootItem());
    ASSERT_NE(root, nullptr);
    // The root is opened through its tree node, which keeps the frame it opened in m_frame.
    m_frame->getTree()->editItem(root->GetId());
    AiEditFrame* frame = root->m_frame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->FindWindow(AiEditFrame_Preview), nullptr);
    EXPECT_NE(dynamic_cast<AiEditRoot*>(frame->getEditor()), nullptr);
    frame->acceptChangesConduct();
    ASSERT_EQ(m_recorder->m_records.size(), 1u);
    // The root has no item of its own to record, so its undo step carries the project settings.
    EXPECT_NE(m_recorder->m_records[0].find("<ProjSettings"), std::string::npos);
    EXPECT_EQ(m_notices, 1);
}

TEST_F(EditFrameTest, PlaceholderEditorMarksChangesAndStoresNothing) {
    ProjBaseItem* item = addPlaceholderItem();
    AiEditFrame* frame = openFrame("Transfer sheet");
    ASSERT_NE(frame, nullptr);
    AiXmlTxtCtrl* editor = dynamic_cast<AiXmlTxtCtrl*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    // Taken before typing, so the comparison after Accept shows that the typed letter reached the
    // editor and the change mark but not the item.
    const std::string before = editTest::itemXml(item);
    guiTest::typeText(editor->getTextCtrl(), "x");
    EXPECT_TRUE(frame->isChanged());
    // With undo switched off Accept must leave no record, while the notice below still has to go
    // out.
    m_recorder->m_undo = false;
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_EQ(editTest::itemXml(item), before);
    EXPECT_TRUE(m_recorder->m_records.empty());
    EXPECT_EQ(m_notices, 1);
    // "A" fits the frame by its title.
    guiTest::pressButton(frame, AiEditFrame_Arrange);
    // The title handed over has no " * " in front, because the accept just before took the change
    // mark off.
    ASSERT_EQ(m_recorder->m_fitTitles.size(), 1u);
    EXPECT_EQ(m_recorder->m_fitTitles[0], "Undefined: Transfer sheet");
}

TEST_F(EditFrameTest, WindowStateAndDefaultSizes) {
    AiEditFrame* frame = openFrame("Params");
    Apperance* state = frame->getStateRecord();
    // The frame works on the item's own record and not on a copy, so the sizes written below go
    // straight into the item.
    ASSERT_EQ(state, &item("Params")->m_apperance);
    struct Case {
        int sizeX, sizeY;
        wxSize given;
        int expectX, expectY;
    };
    // A size of -1 in the record means unset. The width decides for both values: 500 with a height
    // of -1 keeps that -1 although a height of 400 is offered. A width of 3000 is cut to 1280,
    // while the height of 700 fits and is taken as it is.
    const Case cases[] = {
        {-1, -1, wxSize(0, 0), 0, 0},           // the root's size
        {-1, -1, wxDefaultSize, -1, -1},        // the toolkit's default writes nothing
        {-1, -1, wxSize(600, 400), 600, 400},   // an unset record takes the kind's size
        {500, -1, wxSize(600, 400), 500, -1},   // a record with a width keeps it
        {-1, -1, wxSize(3000, 700), 1280, 700}, // no wider than the 1280 x 1024 screen
    };
    for (const Case& c : cases) {
        state->m_sizeX = c.sizeX;
        state->m_sizeY = c.sizeY;
        aiDefaultFrameSize(frame, c.given);
        EXPECT_EQ(state->m_sizeX, c.expectX);
        EXPECT_EQ(state->m_sizeY, c.expectY);
    }
    // A null frame must be accepted and ignored.
    aiDefaultFrameSize(nullptr, wxSize(1, 1));
    EXPECT_TRUE(frame->acceptIfChanged() == false);
    EXPECT_EQ(state->m_isShown, 1);
    frame->detachFromNode();
    // The field is set to 0 by hand after the detach, so a frame that still wrote to its former
    // record would be caught by turning it back to 1.
    state->m_isShown = 0;
    EXPECT_FALSE(frame->acceptIfChanged());
    EXPECT_EQ(state->m_isShown, 0);
}

TEST_F(EditFrameTest, EditingThePreNameResetsTheColouring) {
    AiEditFrame* frame = openFrame("Params");
    AiEditParams* editor = dynamic_cast<AiEditParams*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->getWidget()->areColoursReset());
    wxTextCtrl* preName = dynamic_cast<wxTextCtrl*>(editor->findCtrl("AiPreName_Name"));
    ASSERT_NE(preName, nullptr);
    // The letter goes to the end of "G_", which makes "G_X" in the working copy. The item keeps
    // "G_" until an accept.
    guiTest::typeText(preName, "X");
    EXPECT_TRUE(frame->isChanged());
    EXPECT_TRUE(editor->getWidget()->areColoursReset());
    EXPECT_EQ(editor->getWidget()->getGrid()->GetCellValue(0, 3), "G_Span"); // written again only by a resolve
    EXPECT_STREQ(editor->getWorkingCopy().m_preName.text(), "G_X");
    EXPECT_STREQ(item("Params")->m_biParams->m_preName.text(), "G_");
}

TEST_F(EditFrameTest, EditorSizeBecomesTheKindsDefaultSize) {
    // The default sizes are shared by all trees and outlive a single test, so sizes left by
    // earlier tests have to go before anything is measured.
    AiProjTree::resetDefaultFrameSizes();
    AiEditFrame* params = openFrame("Params");
    addPlaceholderItem();
    AiEditFrame* placeholder = openFrame("Transfer sheet");
    ASSERT_NE(params, nullptr);
    ASSERT_NE(placeholder, nullptr);
    for (AiEditFrame* frame : {params, placeholder}) {
        // The size event is built and sent by hand, so the result does not depend on when the
        // window system sends its own. Both editors get the same event, which makes their
        // different reactions comparable.
        wxSizeEvent size(frame->getEditor()->GetSize(), frame->getEditor()->GetId());
        size.SetEventObject(frame->getEditor());
        frame->getEditor()->ProcessWindowEvent(size);
    }
    // Rules out an empty frame, for which the comparison below would say little. The size kept for
    // the kind is that of the whole frame, not of the editor inside it.
    ASSERT_GT(params->GetSize().x, 10);
    EXPECT_EQ(AiProjTree::getDefaultFrameSize(ProjBaseItem_Params), params->GetSize());
    // The placeholder lays out only.
    EXPECT_EQ(AiProjTree::getDefaultFrameSize(ProjBaseItem_Transfer), wxDefaultSize);
}

TEST_F(EditFrameTest, ParamsOfAnotherItemDoNotResolveInTheEditor) {
    AiEditFrame* frame = openFrame("Params");
    AiEditParams* editor = dynamic_cast<AiEditParams*>(frame->getEditor());
    AiGrid* grid = editor->getWidget()->getGrid();
    // F_Old is not a name the Params editor can resolve, so the value cell is emptied and the
    // formula cell turns red.
    editTest::typeIntoCell(grid, 1, 1, "F_Old*2");
    guiTest::pressButton(editor->getWidget(), AiFormula_Resolve);
    EXPECT_EQ(grid->GetCellValue(1, 2), "");
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), kAiFormulaRed);
    EXPECT_NE(logText().find("Formulas resolved with 1 error"), std::string::npos);
    // The item's own calculation decides its state after Accept; the text is stored either way.
    guiTest::pressButton(frame, AiEditFrame_Accept);
    ProjBaseItem* item = this->item("Params");
    // An error does not stop the accept: the formula text is stored as typed, and the item's state
    // tells that it failed.
    EXPECT_STREQ(item->m_biParams->m_paramTable.m_params[1].m_formula.m_text.text(), "F_Old*2");
    EXPECT_NE(item->m_validState, BIValidState_Valid);
}

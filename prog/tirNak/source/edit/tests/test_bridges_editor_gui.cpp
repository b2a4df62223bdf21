// The bridges editor in real windows under Xvfb, opened from the tree over a generated bridge of 8 segments with
// pre-camber, global items, tendons and control points: its pages, Accept with the undo record, the actions on the
// accepted item with their refusals, and the joint alignment written back into the pre-camber table.
#include "ai_bridgejointdir.h"
#include "ai_bridgeprecam.h"
#include "ai_bridgeseggroups.h"
#include "ai_editbridges.h"
#include "ai_editframe.h"
#include "ai_globalitems.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "bibridges.h"
#include "bridges_test_util.h"
#include "edit_test_util.h"
#include "gui_harness.h"
#include "proj_baseitem.h"
#include "tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <string>

namespace {

void onFault(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

// The text with the first occurrence of `from` replaced; a failure when there is none.
void replaceFirst(std::string* text, const std::string& from, const std::string& to) {
    const size_t at = text->find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text->replace(at, from.size(), to);
}

// The part of the bridge XML from the tag on to its end.
std::string partFrom(const std::string& xml, const char* tag) {
    const size_t at = xml.find(tag);
    return at == std::string::npos ? std::string() : xml.substr(at);
}

void sendCommand(AiEditFrame* frame, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    frame->forwardCommand(event);
}

class BridgesEditorTest : public bridgesTest::BridgesFixture {};

} // namespace

TEST_F(BridgesEditorTest, OpensWithEveryPageAndAcceptWithoutEditsChangesNothing) {
    ASSERT_EQ(bridgeItem()->m_validState, BIValidState_Valid) << logText();
    const std::string original = bridgeXml();
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(frame->isChanged());
    wxNotebook* notebook = editor->getNotebook();
    ASSERT_GE(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), "Construct");
    EXPECT_EQ(notebook->GetPageText(1), "Pre-camber");
    EXPECT_EQ(notebook->GetPageText(2), "Global items");
    EXPECT_STREQ(editor->getStateText().text(), "consider");
    EXPECT_STREQ(editor->findLabelCtrl("KeyAxis")->getText().text(), "Axis");
    EXPECT_STREQ(editor->findLabelCtrl("ConsPreCamberName")->getText().text(), "consider");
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

    EXPECT_TRUE(frame->acceptChangesConduct());
    EXPECT_EQ(bridgeXml(), original);
    EXPECT_EQ(bridgeItem()->m_validState, BIValidState_Valid) << logText();
}
TEST_F(BridgesEditorTest, EditsReachTheItemOnAcceptAndUndoRestoresIt) {
    const std::string original = bridgeXml();
    AiEditFrame* frame = nullptr;
    AiEditBridges* editor = openEditor(&frame);
    ASSERT_NE(editor, nullptr);

    // The key axis, chosen among the axes and their secondary axes.
    {
        AiPromptScript script(onFault);
        script.answerText(AiPrompt_Choice, "Axis2");
        sendCommand(frame, AiEditBridges_SetAxis);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_TRUE(frame->isChanged());
    EXPECT_STREQ(editor->findLabelCtrl("KeyAxis")->getText().text(), "Axis2");
    // The axis position of the second group's connection.
    AiBridgeSegGroupWidget* groups = editor->getSegGroupWidget();
    groups->itemSelected(1);
    ASSERT_NE(groups->getItemWidget()->getShownItem(), nullptr);
    editTest::typeIntoCell(groups->getItemWidget()->getXPGrid(), 0, 0, "P1");
    // A pre-camber cell and a global point.
    editor->getNotebook()->SetSelection(1);
    guiTest::flushEvents();
    editTest::typeIntoCell(editor->getPreCamWidget()->getGrid(), 2, 3, "0.005");
    editor->getNotebook()->SetSelection(2);
    guiTest::flushEvents();
    editTest::typeIntoCell(editor->getGlobalItemsWidget()->getTable(0), 0, 3, "100.5");
    EXPECT_EQ(bridgeXml(), original); // only the working copy changed

    const int steps = m_frame->undoRing().available();
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(m_frame->undoRing().available(), steps + 1);
    std::string expected = original;
    replaceFirst(&expected, "AxisName='Axis'", "AxisName='Axis2'");
    replaceFirst(&expected, "AxisRefPosName='P2'", "AxisRefPosName='P1'");
    replaceFirst(&expected, "FormulaDX='0.000000' FormulaDY='0.000500'", "FormulaDX='0.005' FormulaDY='0.000500'");
    replaceFirst(&expected, "X='100.749626'", "X='100.5'");
    EXPECT_EQ(bridgeXml(), expected);
    // The tendon lists, untouched, went through as they were.
    EXPECT_EQ(partFrom(bridgeXml(), "<TendonContent>").substr(0, 600),
              partFrom(original, "<TendonContent>").substr(0, 600));

    undo();
    EXPECT_EQ(bridgeXml(), original);
}

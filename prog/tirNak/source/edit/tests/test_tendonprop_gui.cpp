// The tendon property editor on the sample project, with a tendon property item added through the tree: the
// fixed rows, an unedited Accept that changes nothing, a formula typed with blanks, the material chooser, undo
// back to the same bytes and the resolution without valid project values.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "edit/ai_editframe.h"
#include "edit/ai_edittendonprop.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TendonPropEditorTest : public editTest::ProjectFixture {};

TEST_F(TendonPropEditorTest, EditsAcceptsUndoesAndKeepsUneditedItemsByteForByte) {
    AiProjTree* tree = m_frame->getTree();
    tree->setAddressed(tree->findNodeOfItem(item("Concrete C50"))->GetId());
    ASSERT_NE(tree->createItemNode(11, nullptr, "Strand 15"), nullptr);
    item("Strand 15")->m_biTendonProp->m_paramTable.m_params[1].m_formula.m_text = "0.2";
    AiEditFrame* frame = openFrame("Strand 15");
    ASSERT_NE(frame, nullptr);
    AiEditTendonProp* editor = dynamic_cast<AiEditTendonProp*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    AiGrid* grid = editor->getWidget()->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 4);
    const char* names[] = {"DuctDiameter", "FrictionCoeff", "WobbleFactor", "AnchorageSlip"};
    const char* comments[] = {"[m](internal only)", "[-]", "(internal only)", ""};
    for (int r = 0; r < 4; r++) {
        EXPECT_EQ(grid->GetCellValue(r, 0), names[r]);
        EXPECT_EQ(grid->GetCellValue(r, 3), comments[r]);
        EXPECT_EQ(grid->GetCellBackgroundColour(r, 0), kAiFormulaGrey);
    }
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 2), kAiFormulaGreen);
    EXPECT_FALSE(frame->isChanged());

    const std::string before = editTest::itemXml(item("Strand 15"));
    EXPECT_TRUE(frame->acceptChangesConduct());
    EXPECT_EQ(editTest::itemXml(item("Strand 15")), before); // the row comments stay

    // A formula with blanks is stored without them; the material comes from the project's materials.
    const int steps = m_frame->undoRing().available();
    editTest::typeIntoCell(grid, 0, 1, "  0.07 ");
    EXPECT_TRUE(frame->isChanged());
    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_Choice, "Concrete C50");
    guiTest::pressButton(editor, 13737);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(editor->findCtrl("AiMaterial_Name"))->GetValue(), "Concrete C50");
    guiTest::saveScreenshot(frame, "tirnak_tendonprop_editor.png");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    const BITendonProp* prop = item("Strand 15")->m_biTendonProp;
    EXPECT_STREQ(prop->m_paramTable.m_params[0].m_formula.m_text.text(), "0.07");
    EXPECT_DOUBLE_EQ(prop->m_paramTable.m_params[0].m_formula.m_value, 0.07);
    EXPECT_STREQ(prop->m_matName.text(), "Concrete C50");
    EXPECT_STREQ(prop->m_paramTable.m_params[2].m_comment.text(), "(internal only)");
    EXPECT_EQ(m_frame->undoRing().available(), steps + 1);
    m_frame->comitUndo();
    EXPECT_EQ(editTest::itemXml(item("Strand 15")), before);

    // A row may use a later one; Reset brings back the item's values and the unchanged state.
    frame = openFrame("Strand 15");
    ASSERT_NE(frame, nullptr);
    editor = dynamic_cast<AiEditTendonProp*>(frame->getEditor());
    grid = editor->getWidget()->getGrid();
    editTest::typeIntoCell(grid, 0, 1, "AnchorageSlip * 2");
    editTest::typeIntoCell(grid, 3, 1, "0.004");
    guiTest::pressButton(editor->getWidget(), AiFormula_Resolve);
    EXPECT_EQ(grid->GetCellValue(0, 2), "0.00800");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), kAiFormulaGreen);
    EXPECT_TRUE(frame->isChanged());
    guiTest::pressButton(frame, AiEditFrame_Reset);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(grid->GetCellValue(0, 1), "0.05");
    EXPECT_EQ(grid->GetCellValue(3, 1), "23.58");
    EXPECT_EQ(grid->GetCellValue(1, 1), "0.2");

    // Without valid project values: one error and the reason.
    frame = openFrame("Strand 15");
    ASSERT_NE(frame, nullptr);
    editor = dynamic_cast<AiEditTendonProp*>(frame->getEditor());
    m_frame->getProject()->m_paramTrees.m_validParamValueTree = false;
    guiTest::pressButton(editor->getWidget(), AiFormula_Resolve);
    EXPECT_NE(logText().find("AiParamsTendonPropWidget::resolveAndLogErrors Project param tree is invalid! Local "
                             "params are set to 'invalid'!"),
              std::string::npos);
    EXPECT_FALSE(editor->getWorkingCopy().m_localParamTree.m_validParamValueTree);
    m_frame->getProject()->m_paramTrees.m_validParamValueTree = true;
}

} // namespace

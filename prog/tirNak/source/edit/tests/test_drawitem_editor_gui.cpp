// The draw item editor opened from the tree: the form built from the parameter table, formulas that survive
// Accept, the tabular dialog, a parameter without a field, and the refusal when the item's table changed
// underneath the form.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "edit/ai_editdrawitem.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/tests/drawing_editors_fixture.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/baseitem_drawitem.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// Two parameter tables matter in these tests: the one stored in the project item, reached through
// itemTable(), and the editor's working copy. Accept carries changes from the working copy to the
// item, so the tests check each side separately.
class DrawItemEditorTest : public drawTest::DrawingEditorsFixture {
protected:
    AiEditDrawItem* open(const char* name) {
        AiEditDrawItem* editor = openEditor<AiEditDrawItem>(name, &m_editFrame);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // findCtrl() returns the remote control interface, so a sideways cast leads to the wx control.
    // The result is null when the name is unknown or the field is not a text control.
    static wxTextCtrl* textCtrl(AiEditDrawItem* editor, const char* name) {
        wxTextCtrl* ctrl = dynamic_cast<wxTextCtrl*>(editor->findCtrl(name));
        EXPECT_NE(ctrl, nullptr) << name;
        return ctrl;
    }
    TNParamTable& itemTable(const char* name) { return item(name)->m_biDrawItem->m_paramTable; }
    // Reads the stored item, not the form, and so shows what Accept has written. A missing
    // parameter gives "(none)", which keeps it apart from a parameter with an empty formula.
    std::string formula(const char* itemName, const char* param) {
        TNParam* p = itemTable(itemName).findParam(AIString(param));
        return p ? p->m_formula.m_text.text() : "(none)";
    }
    // Looks at direct children only; labels nested in an inner panel would not be found.
    static std::vector<std::string> staticTexts(wxWindow* window) {
        std::vector<std::string> out;
        for (wxWindow* child : window->GetChildren())
            if (wxStaticText* text = dynamic_cast<wxStaticText*>(child))
                out.push_back(text->GetLabel().ToStdString());
        return out;
    }

    AiEditFrame* m_editFrame = nullptr;
};

} // namespace

TEST_F(DrawItemEditorTest, FormFollowsTheTableAndAcceptsUnchanged) {
    const std::string original = xml("DI_CpList");
    AiEditDrawItem* editor = open("DI_CpList");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(m_editFrame->isChanged());
    EXPECT_EQ(editor->findLabelCtrl("AiUnnamed")->GetValue(), "CSCpList");
    const TNParamTable& table = editor->getWorkingCopy().m_paramTable;
    int reals = 0, wholes = 0, checks = 0;
    for (int i = 0; i < table.m_countParams; ++i) {
        const char* name = table.m_params[i].m_name.text();
        AiRemoteCtrl* ctrl = editor->findCtrl(name);
        ASSERT_NE(ctrl, nullptr) << name;
        // Each comparison adds 0 or 1, so the three sums count the parameters by the type of their
        // control.
        reals += ctrl->asDoubleTxtCtrl() != nullptr;
        wholes += ctrl->asIntTxtCtrl() != nullptr;
        checks += ctrl->asCheckCtrl() != nullptr;
        // Check boxes count as whole-number fields too; just the double controls are of the real
        // kind.
        EXPECT_EQ(editor->getFieldKind(i), ctrl->asDoubleTxtCtrl() ? AiDrawParamField_Real : AiDrawParamField_Int);
    }
    EXPECT_EQ(reals, 3);  // Spacing, RowHeight, TextSize
    EXPECT_EQ(wholes, 1); // CountDigits
    // The rest after 3 reals and 1 whole number must be check boxes. Written as a difference, this
    // still holds when the table gains another flag.
    EXPECT_EQ(checks, table.m_countParams - 4);
    EXPECT_EQ(dynamic_cast<wxWindow*>(editor->findCtrl("TextSize"))->GetToolTipText(), "Size of text letters");
    EXPECT_EQ(dynamic_cast<wxWindow*>(editor->findCtrl("CountDigits"))->GetToolTipText(), "Count of digits");
    EXPECT_EQ(textCtrl(editor, "CountDigits")->GetValue(), "3");
    EXPECT_TRUE(editor->findCheckCtrl("CG")->GetValue());

    m_editFrame->SetSize(520, 520);
    guiTest::flushEvents();
    guiTest::saveScreenshot(m_editFrame, "tirnak_drawitem_editor.png");

    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(xml("DI_CpList"), original);
}

TEST_F(DrawItemEditorTest, FormulasSurviveAcceptAndChangedFieldsReadBackExactly) {
    const std::string original = xml("DI_Sketch");
    AiEditDrawItem* editor = open("DI_Sketch");
    ASSERT_NE(editor, nullptr);
    const TNParamTable& table = editor->getWorkingCopy().m_paramTable;
    // The field shows the evaluated number, not the formula: "Scale*0.1" gives 0.05, so Scale is
    // 0.5 here.
    EXPECT_DOUBLE_EQ(table.findParam(AIString("TextSize"))->m_formula.m_value, 0.05);
    EXPECT_EQ(textCtrl(editor, "TextSize")->GetValue(), "0.05");

    // Load and Accept without edits: the formulas stay, byte for byte.
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    // A field's text is less than its formula. Accept must therefore not write "0.05" over
    // "Scale*0.1" when the value has not changed.
    EXPECT_EQ(xml("DI_Sketch"), original);
    EXPECT_EQ(formula("DI_Sketch", "TextSize"), "Scale*0.1");

    guiTest::setText(textCtrl(editor, "OrigY"), "2.5");
    guiTest::clickCheckBox(editor->findCheckCtrl("FlipX"));
    EXPECT_TRUE(m_editFrame->isChanged());
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    // A changed field loses its formula and stores the plain number; a ticked box is stored as
    // "1".
    EXPECT_EQ(formula("DI_Sketch", "OrigY"), "2.5");
    EXPECT_EQ(formula("DI_Sketch", "FlipX"), "1");
    EXPECT_EQ(formula("DI_Sketch", "TextSize"), "Scale*0.1"); // untouched fields keep their formulas
    EXPECT_EQ(formula("DI_Sketch", "OrigX"), "1/3");
    undo();
    EXPECT_EQ(xml("DI_Sketch"), original);

    // A changed value that "%lg" would round is written so that it reads back as the same double.
    editor->loadData();
    // Sets the value but leaves the text behind, which is the state valuesToTexts() has to bring
    // together. "%lg" would give 0.333333, a different double; 17 significant digits give back the
    // same one.
    editor->workingCopy().m_paramTable.findParam(AIString("OrigY"))->m_formula.m_value = 1.0 / 3.0;
    editor->valuesToTexts();
    const TNFormula& origY = table.findParam(AIString("OrigY"))->m_formula;
    EXPECT_STREQ(origY.m_text.text(), "0.33333333333333331");
    EXPECT_EQ(strtod(origY.m_text.text(), nullptr), 1.0 / 3.0);
    // OrigX also evaluates to one third, but its value was not changed, so the formula text stays.
    EXPECT_STREQ(table.findParam(AIString("OrigX"))->m_formula.m_text.text(), "1/3");
}

TEST_F(DrawItemEditorTest, WholeNumbersAreLimitedAndCut) {
    AiEditDrawItem* editor = open("DI_CpList");
    ASSERT_NE(editor, nullptr);
    wxTextCtrl* digits = textCtrl(editor, "CountDigits");
    guiTest::setText(digits, "0");
    // The lower limit is checked after the field has lost focus, with the typed 0 replaced by 1.
    guiTest::loseFocus(digits);
    EXPECT_EQ(digits->GetValue(), "1"); // at least 1
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(formula("DI_CpList", "CountDigits"), "1");

    // Values no int holds: NaN gives 0, beyond the range the nearest limit.
    int digitsIndex = -1;
    // The values are put straight into the working copy, because the text field could not deliver
    // NaN or such large numbers in a controlled way. The index is searched by name, as
    // getFieldInt() takes a position in the table.
    TNParamTable& table = editor->workingCopy().m_paramTable;
    for (int i = 0; i < table.m_countParams; ++i)
        if (table.m_params[i].m_name == "CountDigits")
            digitsIndex = i;
    ASSERT_GE(digitsIndex, 0);
    // In C++ the conversion of NaN or an out-of-range double to int is undefined, so the limits
    // must be applied before the cast. 4.9 becomes 4, cut and not rounded. The results 0 and
    // INT_MIN show that the minimum of 1 is not applied at this point.
    const struct {
        double value;
        int expected;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0}, {1e12, INT_MAX}, {-1e300, INT_MIN}, {4.9, 4}};
    for (const auto& c : cases) {
        table.m_params[digitsIndex].m_formula.m_value = c.value;
        editor->valuesToInts();
        EXPECT_EQ(editor->getFieldInt(digitsIndex), c.expected) << c.value;
    }
}

TEST_F(DrawItemEditorTest, TabularDialogTakesFormulasAndCancelKeepsValues) {
    AiEditDrawItem* editor = open("DI_Sketch");
    ASSERT_NE(editor, nullptr);
    const TNParamTable& table = editor->getWorkingCopy().m_paramTable;
    // The parameter's position in the table serves as the grid row in both dialogs below.
    int textSizeRow = -1;
    for (int i = 0; i < table.m_countParams; ++i)
        if (table.m_params[i].m_name == "TextSize")
            textSizeRow = i;
    ASSERT_GE(textSizeRow, 0);

    // Cancel: the values stay.
    guiTest::driveModal({[&](wxDialog& d) {
                            AiParamsGeneralDialog* dialog = dynamic_cast<AiParamsGeneralDialog*>(&d);
                            ASSERT_NE(dialog, nullptr);
                            EXPECT_EQ(d.GetTitle(), "Tabular parameter edit");
                            editTest::typeIntoCell(dialog->getWidget()->getGrid(), textSizeRow, 1, "7");
                            guiTest::pressButton(&d, 5101);
                        }},
                        [&] { guiTest::pressButton(editor, AiEditDrawItem_Tabular); });
    // A 7 that slipped through Cancel would show here as the value, or below as a changed form.
    EXPECT_DOUBLE_EQ(table.m_params[textSizeRow].m_formula.m_value, 0.05);
    EXPECT_FALSE(m_editFrame->isChanged());

    // OK: the formula is evaluated and kept as typed through Accept.
    guiTest::driveModal({[&](wxDialog& d) {
                            AiParamsGeneralDialog* dialog = dynamic_cast<AiParamsGeneralDialog*>(&d);
                            ASSERT_NE(dialog, nullptr);
                            editTest::typeIntoCell(dialog->getWidget()->getGrid(), textSizeRow, 1, "Scale*0.2");
                            guiTest::pressButton(&d, 5100);
                        }},
                        [&] { guiTest::pressButton(editor, AiEditDrawItem_Tabular); });
    // Scale is 0.5, so "Scale*0.2" gives 0.1. The form then shows the number while the typed
    // formula is what Accept stores.
    EXPECT_DOUBLE_EQ(table.m_params[textSizeRow].m_formula.m_value, 0.1);
    EXPECT_EQ(textCtrl(editor, "TextSize")->GetValue(), "0.1");
    EXPECT_TRUE(m_editFrame->isChanged());
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(formula("DI_Sketch", "TextSize"), "Scale*0.2");
    EXPECT_EQ(formula("DI_Sketch", "OrigX"), "1/3");
}

TEST_F(DrawItemEditorTest, ParameterWithoutFieldGetsAnAttentionLine) {
    // Added to the stored item before the editor opens, so that the working copy contains it and
    // the form has to deal with it.
    ASSERT_TRUE(item("DI_Segment")->m_biDrawItem->addDefParam("Mystery", "4", nullptr));
    AiEditDrawItem* editor = open("DI_Segment");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findLabelCtrl("AiUnnamed")->GetValue(), "Segment");
    const std::vector<std::string> texts = staticTexts(editor);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Attention: Unhandled parameter 'Mystery'"), texts.end());
    // The new parameter was appended, so it is the last in the table. It has a kind of None and no
    // control, but it still takes up an index.
    const int last = editor->getWorkingCopy().m_paramTable.m_countParams - 1;
    EXPECT_EQ(editor->getFieldKind(last), AiDrawParamField_None);
    EXPECT_EQ(editor->findCtrl("Mystery"), nullptr);
    // Accept keeps its formula and value.
    guiTest::clickCheckBox(editor->findCheckCtrl("CG"));
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(formula("DI_Segment", "Mystery"), "4");
    EXPECT_EQ(formula("DI_Segment", "CG"), "0");
}

TEST_F(DrawItemEditorTest, AcceptRefusesWhenTheItemsTableChangedLength) {
    AiEditDrawItem* editor = open("DI_Sketch");
    ASSERT_NE(editor, nullptr);
    guiTest::clickCheckBox(editor->findCheckCtrl("FlipX"));
    // Taken before the item's table grows, so it is the length the form was opened with.
    const int formCount = editor->getWorkingCopy().m_paramTable.m_countParams;
    ASSERT_TRUE(item("DI_Sketch")->m_biDrawItem->addDefParam("Later", "1", nullptr));
    // Taken after the parameter was added, so the later comparison isolates what the refused
    // Accept does.
    const std::string before = xml("DI_Sketch");
    const int undoPosition = m_frame->undoRing().position();

    AiPromptScript script(tnTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.shown().first(), nullptr);
    const std::string message = script.shown().first()->text.text();
    EXPECT_NE(message.find("'DI_Sketch'"), std::string::npos) << message;
    // The message must name both lengths: the item now has one parameter more than the form.
    EXPECT_NE(message.find(std::to_string(formCount + 1) + " parameters"), std::string::npos) << message;
    EXPECT_NE(message.find("opened with " + std::to_string(formCount)), std::string::npos) << message;
    EXPECT_EQ(xml("DI_Sketch"), before);
    // A refused Accept must leave no undo step, and the ticked FlipX stays pending in the form.
    EXPECT_EQ(m_frame->undoRing().position(), undoPosition);
    EXPECT_TRUE(m_editFrame->isChanged());
}

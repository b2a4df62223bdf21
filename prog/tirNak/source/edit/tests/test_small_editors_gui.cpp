// The material, project settings and data table editors on the sample project in real windows: edits, Accept
// with the undo record, undo back to the same bytes, Accept without edits changing nothing, the refusal of a
// basis text that is no number, resizing, renaming and pasting the data table and the station calculators'
// dialogs and questions.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "edit/ai_editdatatable.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editmaterial.h"
#include "edit/ai_editroot.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// Drives the material, settings and data table editors through their grids, fields and buttons and
// compares what the project holds before and after. A test opens an editor frame, casts its editor
// to the expected type, edits, and presses Accept, which moves the edits into the project as one
// undo step. Items and settings are compared as XML text, so an unwanted change elsewhere in them
// shows up too. Prompts are answered by an AiPromptScript that has to exist before the press that
// raises them, while dialogs with fields of their own are worked by driveModal steps.
std::string firstCaption(const AiPromptScript& script) {
    return script.captions().first() ? script.captions().first()->text.text() : "";
}

// Walks the window tree depth first and appends each combo box before looking at its own children.
// Callers rely on this order, as they address the combos of the axis dialog by index.
void collectCombos(wxWindow* window, std::vector<wxComboBox*>* out) {
    for (wxWindow* child : window->GetChildren()) {
        if (wxComboBox* combo = dynamic_cast<wxComboBox*>(child))
            out->push_back(combo);
        collectCombos(child, out);
    }
}

// The named text control of a form (a dialog or an editor).
wxTextCtrl* textCtrl(wxWindow* form, const char* name) {
    // Returns null when the form is not an AiRemoteWindowBase, and also when the control is not
    // found or is no text control, since dynamic_cast passes a null pointer through.
    AiRemoteWindowBase* remote = dynamic_cast<AiRemoteWindowBase*>(form);
    return remote ? dynamic_cast<wxTextCtrl*>(remote->findCtrl(name)) : nullptr;
}

// Sets the text and then takes the focus away, as when a user leaves the field. If the control is
// not found, the ASSERT ends only this helper and the calling test runs on.
void typeInto(wxWindow* form, const char* name, const char* text) {
    wxTextCtrl* ctrl = textCtrl(form, name);
    ASSERT_NE(ctrl, nullptr) << name;
    guiTest::setText(ctrl, text);
    guiTest::loseFocus(ctrl);
}

class SmallEditorsTest : public editTest::ProjectFixture {
protected:
    // Opens the editor of the tree's root item, which holds the project settings. The frame is
    // read from the item data after the events are flushed; callers check the pointer before using
    // the editor.
    AiEditFrame* openRoot() {
        AiProjTree* tree = m_frame->getTree();
        const wxTreeItemId root = tree->GetRootItem();
        tree->editItem(root);
        guiTest::flushEvents();
        return static_cast<AiProjItemData*>(tree->GetItemData(root))->m_frame;
    }
    // Writes the settings under a temporary document and returns the text, so one comparison
    // covers everything saveToXml stores.
    std::string settingsXml() const {
        AIXmlDomTag document;
        m_frame->getProject()->m_projSetting.saveToXml(document.addChildTag("ProjSettings", nullptr));
        AIString text;
        writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
        return text.text();
    }
    // The tests compare this count with an earlier one, so steps already in the ring do not
    // matter.
    int undoSteps() const { return m_frame->undoRing().available(); }
};

} // namespace

TEST_F(SmallEditorsTest, MaterialEditorStoresFormulasAndUndoRestoresTheItem) {
    AiEditFrame* frame = openFrame("Concrete C50");
    ASSERT_NE(frame, nullptr);
    AiEditMaterial* editor = dynamic_cast<AiEditMaterial*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    AiGrid* grid = editor->getWidget()->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    // The checks below show the roles of the columns: name in 0, formula in 1, resolved value in 2
    // and unit or description in 3. Column 1 alone can be edited.
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetCellValue(0, 0), "Density");
    EXPECT_EQ(grid->GetCellValue(0, 3), "[kg/m3]");
    EXPECT_EQ(grid->GetCellValue(1, 3), "Young's Modulus [Pa]");
    EXPECT_EQ(grid->GetCellValue(0, 2), "2500.00000"); // a project parameter, resolved
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), kAiFormulaGreen);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), kAiFormulaGrey);
    for (int col : {0, 2, 3})
        EXPECT_TRUE(grid->IsReadOnly(0, col)) << col;
    EXPECT_FALSE(grid->IsReadOnly(0, 1));

    const std::string before = editTest::itemXml(item("Concrete C50"));
    // Accept without an edit must succeed and write the item back exactly as it was.
    EXPECT_TRUE(frame->acceptChangesConduct());
    EXPECT_EQ(editTest::itemXml(item("Concrete C50")), before); // the comments stay

    const int steps = undoSteps();
    // The blanks around the number must not reach the project; the stored formula is '3.1E5'.
    editTest::typeIntoCell(grid, 1, 1, " 3.1E5 ");
    EXPECT_TRUE(frame->isChanged());
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    std::string expected = before;
    // The expected text is the old one with a single formula exchanged, so any other difference
    // fails. The length 16 covers Formula= with 8 characters, two quotes and the 6 characters of
    // 2.15E5.
    expected.replace(expected.find("Formula='2.15E5'"), 16, "Formula='3.1E5'");
    EXPECT_EQ(editTest::itemXml(item("Concrete C50")), expected);
    // Grid row 1 is m_params[1]. Accept stores the number with the text, here 310000.
    EXPECT_EQ(item("Concrete C50")->m_biMaterial->m_paramTable.m_params[1].m_formula.m_value, 3.1E5);
    EXPECT_EQ(undoSteps(), steps + 1);
    // One Accept added one step, so a single undo must bring back the whole earlier text.
    m_frame->comitUndo();
    EXPECT_EQ(editTest::itemXml(item("Concrete C50")), before);

    // Without valid project values the table counts as one error and says why.
    m_frame->getProject()->m_paramTrees.m_validParamValueTree = false;
    // Resolve has to run while the flag is false, as it is this state that produces both log
    // lines.
    guiTest::pressButton(editor->getWidget(), AiFormula_Resolve);
    EXPECT_NE(logText().find("AiParamsMaterialWidget::resolveAndLogErrors Project param tree is invalid!"),
              std::string::npos);
    EXPECT_NE(logText().find("Formulas resolved with 1 error"), std::string::npos);
    // Set back by hand, since the editor is opened and reloaded once more below.
    m_frame->getProject()->m_paramTrees.m_validParamValueTree = true;

    frame = openFrame("Concrete C50");
    ASSERT_NE(frame, nullptr);
    frame->reloadFromItem();
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_material_editor.png");
}

TEST_F(SmallEditorsTest, SettingsEditorStoresSettingsAndOutdatesAxesOnlyAfterABasisChange) {
    AiEditFrame* frame = openRoot();
    ASSERT_NE(frame, nullptr);
    AiEditRoot* editor = dynamic_cast<AiEditRoot*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    int decimals = 0;
    EXPECT_TRUE(editor->getIntValue("DecPlacDiaName", &decimals));
    EXPECT_EQ(decimals, 5);
    // The basis fields are locked while basisOnInput is off, which is how the project starts.
    EXPECT_FALSE(textCtrl(editor, "basisX")->IsEnabled());
    EXPECT_TRUE(editor->findCheckCtrl("Base_Axis")->GetValue());
    EXPECT_TRUE(editor->findCheckCtrl("Base_Params")->GetValue());

    const std::string before = settingsXml();
    EXPECT_TRUE(frame->acceptChangesConduct());
    EXPECT_EQ(settingsXml(), before);

    ProjBaseItem* axis = item("Axis main");
    // The axis has to start valid, otherwise the later checks for valid and outdated would say
    // nothing about the Accept between them.
    ASSERT_EQ(axis->m_validState, BIValidState_Valid);
    // The index chosen in the combo box is the value stored: entry 1 becomes m_angleUnit 1.
    guiTest::selectComboItem(editor->findComboBoxCtrl("FormatAngleName"), 1);
    EXPECT_TRUE(frame->isChanged());
    const int steps = undoSteps();
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_EQ(m_frame->getProject()->m_projSetting.m_angleUnit, 1);
    EXPECT_NE(settingsXml(), before);
    // A change of the angle unit is stored, but it leaves the axes alone because the basis was not
    // touched.
    EXPECT_EQ(axis->m_validState, BIValidState_Valid);
    EXPECT_EQ(undoSteps(), steps + 1);
    m_frame->comitUndo();
    EXPECT_EQ(settingsXml(), before);
    guiTest::flushEvents();

    // A basis edit undone by Reset leaves the axes alone at the next Accept.
    frame = openRoot();
    editor = dynamic_cast<AiEditRoot*>(frame->getEditor());
    // Switching the box counts as a basis edit even before a coordinate is typed, and it unlocks
    // the coordinate fields.
    guiTest::clickCheckBox(editor->findCheckCtrl("basisOnInput"));
    EXPECT_TRUE(textCtrl(editor, "basisX")->IsEnabled());
    EXPECT_TRUE(editor->isBasisChanged());
    // Reset must take back the basis flag along with the fields; if the flag stayed, the next
    // Accept would outdate the axis.
    guiTest::pressButton(frame, AiEditFrame_Reset);
    EXPECT_FALSE(editor->isBasisChanged());
    EXPECT_FALSE(textCtrl(editor, "basisX")->IsEnabled());
    // An edit outside the basis gives the following Accept something to store.
    guiTest::clickCheckBox(editor->findCheckCtrl("Base_Bridges"));
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_EQ(axis->m_validState, BIValidState_Valid);

    // The same basis edit again, this time accepted rather than reset, with a coordinate added.
    guiTest::clickCheckBox(editor->findCheckCtrl("basisOnInput"));
    typeInto(editor, "basisX", "1000");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_EQ(m_frame->getProject()->m_projSetting.m_basis[0], 1000.0);
    EXPECT_EQ(m_frame->getProject()->m_projSetting.m_basisOnInput, 1);
    // The outdated state comes from this Accept: the axis was still valid after the one before.
    EXPECT_EQ(axis->m_validState, BIValidState_Outdated);
    // Accept ends the basis edit, so a later Accept starts from a clear flag while the box itself
    // stays ticked.
    EXPECT_FALSE(editor->isBasisChanged());
    EXPECT_TRUE(editor->findCheckCtrl("basisOnInput")->IsEnabled());
    EXPECT_TRUE(editor->findCheckCtrl("basisOnInput")->GetValue());
    guiTest::saveScreenshot(frame, "tirnak_settings_editor.png");
}

TEST_F(SmallEditorsTest, BasisTextThatIsNoNumberIsRefusedEverywhereAnAcceptStores) {
    AiEditFrame* frame = openRoot();
    AiEditRoot* editor = dynamic_cast<AiEditRoot*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    // Kept so that the test can ask the node after the close attempt whether it still has its
    // frame.
    AiProjItemData* node = frame->getNode();
    const std::string before = settingsXml();
    const int steps = undoSteps();
    guiTest::clickCheckBox(editor->findCheckCtrl("basisOnInput"));
    typeInto(editor, "basisY", "12abc");
    {
        AiPromptScript script(editTest::failTest);
        // Answers are used up in order by the four attempts below. The Accept button,
        // acceptChangesConduct and acceptIfChanged raise one message each; the close box raises
        // the save question and then the refusal. That makes five, and remaining() must end at 0.
        script.answer(AiPrompt_Message, 5100)
            .answer(AiPrompt_Message, 5100)
            .answer(AiPrompt_Message, 5100)
            .answer(AiPrompt_SaveClose, 5100)
            .answer(AiPrompt_Message, 5100);
        guiTest::pressButton(frame, AiEditFrame_Accept);
        EXPECT_EQ(firstCaption(script), "Invalid basis coordinate");
        // The message has to name both the coordinate and the text as typed, so the user can find
        // the field.
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("'Y': '12abc'"), std::string::npos);
        EXPECT_FALSE(frame->acceptChangesConduct());
        EXPECT_FALSE(frame->acceptIfChanged());
        guiTest::pressCloseBox(frame);
        guiTest::flushEvents();
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(node->m_frame, frame); // the close was cancelled
    // After all four refusals the edit is still pending, the settings text is the same and no undo
    // step was added.
    EXPECT_TRUE(frame->isChanged());
    EXPECT_EQ(settingsXml(), before);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(item("Axis main")->m_validState, BIValidState_Valid);

    // A blank coordinate is accepted, unlike "12abc". The count rises by one in all, as the
    // refused attempts took no step.
    typeInto(editor, "basisY", " ");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(undoSteps(), steps + 1);

    // A decimal comma is the decimal point; the project keeps the number written with '.'.
    typeInto(editor, "basisY", "-12,5");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_STREQ(m_frame->getProject()->m_projSetting.m_basisText[1].text(), "-12.5");
    EXPECT_EQ(m_frame->getProject()->m_projSetting.m_basis[1], -12.5);
    // The field is refilled from the stored text, so the typed comma shows as a point after
    // Accept.
    EXPECT_EQ(textCtrl(editor, "basisY")->GetValue(), "-12.5");

    // A number field whose text is not one number: Accept names it and stores nothing; "4,0" is 4.
    guiTest::selectComboItem(editor->findComboBoxCtrl("FormatAngleName"), 1);
    // The angle change just made is valid, but it must wait with the bad number: Accept stores all
    // edits or none.
    typeInto(editor, "DecPlacDiaName", "4,5");
    {
        AiPromptScript script(editTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        // This is a step count and hides the settings text of the same name outside the block.
        const int before = undoSteps();
        guiTest::pressButton(frame, AiEditFrame_Accept);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_TRUE(script.shown().first());
        // rfind with start position 0 can match only at the beginning, so the result 0 means that
        // the message starts with this text.
        EXPECT_EQ(std::string(script.shown().first()->text.text()).rfind("Dec.Places is not a whole number: '4,5'", 0),
                  0u)
            << script.shown().first()->text.text();
        EXPECT_TRUE(frame->isChanged());
        EXPECT_EQ(undoSteps(), before);
        // The refused text stays in the field for the user to correct.
        EXPECT_EQ(textCtrl(editor, "DecPlacDiaName")->GetValue(), "4,5");
    }
    typeInto(editor, "DecPlacDiaName", "4,0");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(m_frame->getProject()->m_projSetting.m_dialogFormat.m_decimals, 4);

    // A text the project already held is not the editor's to refuse.
    m_frame->getProject()->m_projSetting.m_basisText[2] = "old";
    // The reload makes the editor take "old" as the text the project already holds, not as
    // something typed.
    frame->reloadFromItem();
    // Another field is edited, so that Accept has to store while the basis text stays as loaded.
    guiTest::selectComboItem(editor->findComboBoxCtrl("FormatAngleName"), 2);
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_STREQ(m_frame->getProject()->m_projSetting.m_basisText[2].text(), "old");
}

TEST_F(SmallEditorsTest, DataTableEditorEditsResizesRenamesPastesAndUndoes) {
    AiEditFrame* frame = openFrame("Survey table");
    ASSERT_NE(frame, nullptr);
    AiEditDataTable* editor = dynamic_cast<AiEditDataTable*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    AiDataTableWidget* widget = editor->getTableWidget();
    AiGrid* grid = widget->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    // The grid has one column for the name, one for each data column and one for the results, here
    // 1 + 2 + 1. Data column n is therefore grid column n + 1.
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(0), "Name");
    EXPECT_EQ(grid->GetColLabelValue(1), "X");
    EXPECT_EQ(grid->GetColLabelValue(3), "Value");
    // The result cell joins the values of the row's data columns in their order, written with five
    // decimals.
    EXPECT_EQ(grid->GetCellValue(1, 3), "50.00000 | 5.00000");
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 3), kAiFormulaGreen);

    const std::string before = editTest::itemXml(item("Survey table"));
    EXPECT_TRUE(frame->acceptChangesConduct());
    EXPECT_EQ(editTest::itemXml(item("Survey table")), before);

    // An unknown name turns the cell and the row's values red.
    editTest::typeIntoCell(grid, 2, 2, "nothing");
    guiTest::pressButton(widget, AiFormula_Resolve);
    // The error replaces just the value it belongs to; the first column of the row is still
    // resolved to 100.
    EXPECT_EQ(grid->GetCellValue(2, 3), "100.00000 | MissVarInFormula");
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 2), kAiFormulaRed);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 3), kAiFormulaRed);
    editTest::typeIntoCell(grid, 0, 1, "42");
    // Accept also stores a formula that cannot be resolved: "nothing" is expected in the XML
    // below.
    guiTest::pressButton(frame, AiEditFrame_Accept);
    std::string expected = before;
    // The search includes the row name, so that a Col0='0' of another row cannot be hit. Its 17
    // characters are 8 for Txt='P1', one blank and 8 for Col0='0'.
    expected.replace(expected.find("Txt='P1' Col0='0'"), 17, "Txt='P1' Col0='42'");
    expected.replace(expected.find("Col1='10'"), 9, "Col1='nothing'");
    EXPECT_EQ(editTest::itemXml(item("Survey table")), expected);
    m_frame->comitUndo();
    EXPECT_EQ(editTest::itemXml(item("Survey table")), before);
    // The editor is opened again after the undo, and frame, editor, widget and grid are all
    // fetched anew before the test goes on.
    frame = openFrame("Survey table");
    editor = dynamic_cast<AiEditDataTable*>(frame->getEditor());
    widget = editor->getTableWidget();
    grid = widget->getGrid();

    // Resize to 4 rows and 3 columns: the texts stay, the new column is "Col 3".
    guiTest::driveModal({[](wxDialog& d) {
                             EXPECT_EQ(d.GetTitle(), "Resize Table");
                             typeInto(&d, "maxRows", "4");
                             typeInto(&d, "maxCols", "3");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
                        [&]() { guiTest::pressButton(widget, AiFormula_Resize); });
    // Three data columns between name and value make five; the new one takes grid column 3 and
    // pushes "Value" to 4.
    ASSERT_EQ(grid->GetNumberCols(), 5);
    EXPECT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(grid->GetColLabelValue(3), "Col 3");
    EXPECT_EQ(grid->GetColLabelValue(4), "Value");
    EXPECT_EQ(grid->GetCellValue(1, 1), "50");
    // The new column starts empty, while the text in the old column above is kept.
    EXPECT_EQ(grid->GetCellValue(1, 3), "");
    // The working copy counts data columns from 0 without the name, so index 2 is grid column 3.
    EXPECT_STREQ(editor->getWorkingCopy().getColLabel(2)->text(), "Col 3");
    EXPECT_TRUE(frame->isChanged());

    // Rename: Cancel keeps the labels, a blank label becomes "Col<n>".
    guiTest::driveModal(
        {[](wxDialog& d) { typeInto(&d, "Column 1", "East"); }, [](wxDialog& d) { guiTest::pressButton(&d, 5101); }},
        [&]() { guiTest::pressButton(widget, AiFormula_Rename); });
    // The typed "East" is dropped with the dialog, and the working copy still has its old label.
    EXPECT_STREQ(editor->getWorkingCopy().getColLabel(0)->text(), "X");
    guiTest::driveModal({[](wxDialog& d) {
                             EXPECT_EQ(d.GetTitle(), "Rename column labels");
                             typeInto(&d, "Column 1", "East");
                             typeInto(&d, "Column 2", "  ");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
                        [&]() { guiTest::pressButton(widget, AiFormula_Rename); });
    EXPECT_STREQ(editor->getWorkingCopy().getColLabel(0)->text(), "East");
    // The label made for a blank text has no space, unlike the "Col 3" that a resize gives.
    EXPECT_STREQ(editor->getWorkingCopy().getColLabel(1)->text(), "Col2");
    EXPECT_EQ(grid->GetColLabelValue(2), "Col2");
    EXPECT_EQ(grid->GetNumberCols(), 5);

    // Pastes take exactly the name and data columns.
    widget->pasteTable("Q1\t1\t2\t3\nQ2\t4\t5\t6\n");
    // A paste replaces the rows instead of adding to them: four become two. Each line has four
    // cells, the name and three data texts, and the result column is not part of it.
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetNumberCols(), 5);
    EXPECT_EQ(grid->GetCellValue(1, 3), "6");
    widget->pasteTable("Q1\t1\n");
    // A line with two cells does not fit the four expected, so the paste is refused as a whole and
    // the earlier rows stay.
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_NE(logText().find("getTableFromClipboard: invalid size of max cols, is 2 but must be 4"), std::string::npos);

    // A change of the local parameters makes the table's results stale.
    guiTest::pressButton(widget, AiFormula_Resolve);
    // Resolve has to come first, so that there are coloured results for the parameter paste to
    // reset.
    EXPECT_FALSE(widget->areColoursReset());
    editor->getParamsWidget()->pasteTable("k\t2\n");
    EXPECT_TRUE(widget->areColoursReset());

    guiTest::pressButton(frame, AiEditFrame_Accept);
    // The item takes over the resized and pasted table at this Accept; until then the edits were
    // in the editor's working copy.
    EXPECT_EQ(item("Survey table")->m_biDataTable->colCount(), 3);
    EXPECT_EQ(item("Survey table")->m_biDataTable->rowCount(), 2);
    grid->MakeCellVisible(0, 0);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_datatable_editor.png");
}

TEST_F(SmallEditorsTest, StationCalculatorsAskForAxesAndLayout) {
    AiEditFrame* frame = openFrame("Survey table");
    AiEditDataTable* editor = dynamic_cast<AiEditDataTable*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    AiDataTableWidget* widget = editor->getTableWidget();
    AiGrid* grid = widget->getGrid();
    {
        AiPromptScript script(editTest::failTest);
        // The project has a single axis here, so StaCalc stops with a message before it asks for
        // anything or touches the table.
        script.answer(AiPrompt_Message, 5100);
        guiTest::pressButton(widget, AiFormula_StaCalc);
        EXPECT_EQ(firstCaption(script), "Not Enough Axis Available");
    }
    EXPECT_EQ(grid->GetNumberCols(), 4);

    // PCalc2D first lays the table out, then computes on the next press.
    {
        AiPromptScript script(editTest::failTest);
        script.answer(AiPrompt_YesNo, 5100);
        guiTest::pressButton(widget, AiFormula_PCalc2D);
        EXPECT_EQ(firstCaption(script), "Special Column Layout Required");
    }
    // The layout has five data columns between name and value. The earlier texts are cleared, as
    // the empty cell below shows.
    ASSERT_EQ(grid->GetNumberCols(), 7);
    EXPECT_EQ(grid->GetColLabelValue(3), "Sta");
    EXPECT_EQ(grid->GetCellValue(0, 1), "");
    // Row 0 gets its two input numbers in grid columns 1 and 2; the calculated station is expected
    // in column 3.
    editTest::typeIntoCell(grid, 0, 1, "20");
    editTest::typeIntoCell(grid, 0, 2, "1");
    {
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_Choice, "Axis main");
        guiTest::pressButton(widget, AiFormula_PCalc2D);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_STREQ(editor->getWorkingCopy().m_axisTo.text(), "Axis main");
    // The test asks for a result other than empty or "diverging" but does not fix the number.
    EXPECT_NE(grid->GetCellValue(0, 3), "");
    EXPECT_NE(grid->GetCellValue(0, 3), "diverging");
    EXPECT_EQ(grid->GetNumberCols(), 7);

    // A second axis makes StaCalc possible; the same axis twice is refused by its dialog.
    ASSERT_NE(m_frame->createClone(item("Axis main"), "Axis copy", true), nullptr);
    guiTest::flushEvents();
    // The steps are kept in a variable because two runs use them. The first step presses OK with
    // the same axis twice, which leaves the dialog open; the second changes one combo box and
    // presses OK again.
    const std::vector<guiTest::Step> chooseSameThenOther = {[](wxDialog& d) {
                                                                EXPECT_EQ(d.GetTitle(), "Select Axis");
                                                                std::vector<wxComboBox*> combos;
                                                                collectCombos(&d, &combos);
                                                                ASSERT_EQ(combos.size(), 2u);
                                                                guiTest::selectComboItem(combos[0], 0);
                                                                guiTest::selectComboItem(combos[1], 0);
                                                                // This script lives inside the step and takes the
                                                                // dialog's own refusal. In the first run an outer
                                                                // script waits for the later calculation error, and
                                                                // its first caption shows that it did not get this
                                                                // message.
                                                                AiPromptScript script(editTest::failTest);
                                                                script.answer(AiPrompt_Message, 5100);
                                                                guiTest::pressButton(&d, 5100);
                                                                EXPECT_EQ(firstCaption(script),
                                                                          "Two Different Axis Required!");
                                                            },
                                                            [](wxDialog& d) {
                                                                std::vector<wxComboBox*> combos;
                                                                collectCombos(&d, &combos);
                                                                const int other = combos[1]->FindString("Axis copy");
                                                                // FindString returns wxNOT_FOUND, which is -1, when
                                                                // the cloned axis is not offered.
                                                                ASSERT_GE(other, 0);
                                                                guiTest::selectComboItem(combos[1], other);
                                                                guiTest::pressButton(&d, 5100);
                                                            }};

    // An axis in error stops StaCalc before the table changes.
    item("Axis copy")->m_validState = BIValidState_Error;
    {
        AiPromptScript script(editTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        // The dialog itself accepts the two axes; the error is raised by the calculation that
        // follows, so the outer script must still be in scope.
        guiTest::driveModal(chooseSameThenOther, [&]() { guiTest::pressButton(widget, AiFormula_StaCalc); });
        EXPECT_EQ(firstCaption(script), "Error with Station-Calculation");
    }
    // The table keeps the seven columns of the PCalc2D layout, and the choice of axes is not
    // stored either.
    EXPECT_EQ(grid->GetNumberCols(), 7);
    EXPECT_EQ(grid->GetColLabelValue(3), "Sta");
    EXPECT_STREQ(editor->getWorkingCopy().m_axisFrom.text(), "");

    item("Axis copy")->m_validState = BIValidState_Valid;
    guiTest::driveModal(chooseSameThenOther, [&]() { guiTest::pressButton(widget, AiFormula_StaCalc); });
    // StaCalc has a layout of its own with four data columns, "Sta" first and "z" last, which
    // replaces the five of PCalc2D.
    ASSERT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(grid->GetColLabelValue(1), "Sta");
    EXPECT_EQ(grid->GetColLabelValue(4), "z");
    EXPECT_EQ(grid->GetCellValue(0, 1), "unknown"); // the row names are no station points of the axis
    // The second combo box sets the target axis; "Axis main" from the PCalc2D run is overwritten.
    EXPECT_STREQ(editor->getWorkingCopy().m_axisTo.text(), "Axis copy");
    EXPECT_TRUE(frame->isChanged());
}

TEST_F(SmallEditorsTest, EmptyDataTableGrowsColumnsBetweenNameAndValue) {
    // The table is emptied in the project before the editor opens, so the editor loads it without
    // rows or data columns.
    item("Survey table")->m_biDataTable->resize(0, 0);
    AiEditFrame* frame = openFrame("Survey table");
    AiEditDataTable* editor = dynamic_cast<AiEditDataTable*>(frame->getEditor());
    ASSERT_NE(editor, nullptr);
    AiDataTableWidget* widget = editor->getTableWidget();
    AiGrid* grid = widget->getGrid();
    // Name and value columns exist even when the table has no data column at all.
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "Name");
    EXPECT_EQ(grid->GetColLabelValue(1), "Value");
    guiTest::driveModal({[](wxDialog& d) {
                             typeInto(&d, "maxRows", "3");
                             typeInto(&d, "maxCols", "2");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
                        [&]() { guiTest::pressButton(widget, AiFormula_Resize); });
    // Both new columns must go between the two fixed ones, so "Value" moves from grid column 1 to
    // 3.
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetColLabelValue(1), "Col 1");
    EXPECT_EQ(grid->GetColLabelValue(2), "Col 2");
    EXPECT_EQ(grid->GetColLabelValue(3), "Value");
    EXPECT_STREQ(editor->getWorkingCopy().getColLabel(0)->text(), "Col 1");
    EXPECT_STREQ(editor->getWorkingCopy().getColLabel(1)->text(), "Col 2");
    // Columns added by a resize must take input just like loaded ones.
    EXPECT_FALSE(grid->IsReadOnly(0, 1));

    // Fewer rows only: labels and the texts of the rows kept stay.
    editTest::typeIntoCell(grid, 0, 0, "first");
    // Only the row count is typed; the column field is left as the dialog fills it, and the two
    // data columns must survive.
    guiTest::driveModal(
        {[](wxDialog& d) { typeInto(&d, "maxRows", "1"); }, [](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
        [&]() { guiTest::pressButton(widget, AiFormula_Resize); });
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetNumberCols(), 4);
    // Rows are cut from the end, so row 0 keeps its text although it was never accepted into the
    // project.
    EXPECT_EQ(grid->GetCellValue(0, 0), "first");
    EXPECT_EQ(grid->GetColLabelValue(2), "Col 2");
}

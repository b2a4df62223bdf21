// The segment group editor on the shared transfer fixture project (group G3: entries SME, SB and SMS, an internal
// tendon on the group's TP points): pages and controls, Accept without edits, edits with Accept and undo, the
// group and entry report-point buttons, the entry list commands, the information table and the tendon wizard on
// the group's sketch.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "edit/ai_editframe.h"
#include "edit/ai_editseggroup.h"
#include "edit/ai_selectseg.h"
#include "edit/ai_tendonwidget.h"
#include "edit/ai_tendonwizard.h"
#include "edit/tests/edit_test_util.h"
#include "edit/tests/small_bridge_fixture.h"
#include "gui_harness.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <string>
#include <vector>

namespace {

// Drives the segment group editor on group G3 through its widgets and compares three states: what
// the controls show, the editor's working copy, and the item stored in the project. Each test
// loads the fixture first, optionally with its XML changed, and then opens the editor, which also
// sets the frame used for the changed flag and for Accept. Edits reach the project only on Accept,
// so the tests read the working copy before it and the item's XML after it. Modal dialogs are
// answered by driveModal steps, prompts by an AiPromptScript.
typedef std::vector<std::string> Texts;

// Reads one column from top to bottom, so a single comparison checks both the number of rows and
// their order.
Texts column(wxGrid* grid, int col) {
    Texts out;
    for (int r = 0; r < grid->GetNumberRows(); r++)
        out.push_back(grid->GetCellValue(r, col).ToStdString());
    return out;
}

// Gives the names in list order with duplicates kept, which the push and clone checks rely on.
Texts entryNames(const SegGroupItemList& list) {
    Texts out;
    for (int i = 0; i < list.m_count; i++)
        out.push_back(list.at(i)->m_name.text());
    return out;
}

Texts lines(const AIStringList& list) {
    Texts out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back(item->text.text());
    return out;
}

class SegGroupEditorTest : public editTest::SmallBridgeFixture {
protected:
    // Returns null both when the frame does not open and when it holds another kind of editor, so
    // callers assert the result before using it. m_editFrame is valid only after this call.
    AiEditSegGroup* openEditor() {
        m_editFrame = openFrame("G3");
        if (!m_editFrame)
            return nullptr;
        return dynamic_cast<AiEditSegGroup*>(m_editFrame->getEditor());
    }
    AiEditFrame* m_editFrame = nullptr;
};

// G3 with an external tendon beside its internal one.
void addExternalTendon(std::string& text) {
    // The text must match the fixture's XML exactly, blanks and quotes included. If the fixture
    // changes, the assertion fails here instead of the test running without an external tendon.
    const std::string empty = "<AiTendExtern Count='0' CurrentIndex='0'/>";
    const size_t at = text.find(empty);
    ASSERT_NE(at, std::string::npos);
    // Both Count values must agree with the elements written: one tendon, three points. The middle
    // point has the text x as a radius, which gives the test a value that is not a number.
    text.replace(at, empty.size(),
                 "<AiTendExtern Count='1' CurrentIndex='0'><AiTendon Name='TE' TendonPropName='TP1' Count='3'>"
                 "<AiTendonPt Name='C/1/1' Offset='0'/><AiTendonPt Name='D/2/2' Offset='0.1' PVRadiusVal='40' "
                 "EVRadiusVal='x'/><AiTendonPt Name='C/2/3' Offset='0'/></AiTendon></AiTendExtern>");
}

TEST_F(SegGroupEditorTest, OpensOnTheGroupAndAcceptsWithoutEditsByteForByte) {
    openFixture(addExternalTendon);
    AiEditSegGroup* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    wxNotebook* book = editor->getNotebook();
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "Segments");
    EXPECT_EQ(book->GetPageText(1), "Td Intern");
    EXPECT_EQ(book->GetPageText(2), "Td Extern");
    AiSegGroupSegmentItemWidget* entry = editor->getSegmentWidget()->getItemWidget();
    EXPECT_EQ(entry->getTitle(), "Current: SME");
    EXPECT_EQ(editor->getSegmentWidget()->getListBox()->GetCount(), 3u);
    EXPECT_EQ(column(entry->getGrid(), 0), (Texts{"RP"}));
    EXPECT_EQ(entry->getGrid()->GetCellBackgroundColour(0, 2), kAiFormulaGreen);
    // Tendon widget 0 is the internal one and 1 the external one, whereas their notebook pages are
    // 1 and 2, after the segments page.
    EXPECT_EQ(editor->getTendonWidget(0)->getTitle(), "Current: TI");
    EXPECT_STREQ(editor->getTendonWidget(0)->getPropName().text(), "TP1");
    AiTendonWidget* external = editor->getTendonWidget(1);
    EXPECT_EQ(external->getTitle(), "Current: TE");
    EXPECT_EQ(column(external->getItemWidget()->getGrid(), 0), (Texts{"C/1/1", "D/2/2", "C/2/3"}));
    // Row 1 is D/2/2, the point with the radius x; the cell is marked by colour and its text is
    // still accepted.
    EXPECT_EQ(external->getItemWidget()->getGrid()->GetCellBackgroundColour(1, 3), wxColour(255, 200, 200));
    EXPECT_FALSE(m_editFrame->isChanged());
    guiTest::saveScreenshot(m_editFrame, "tirnak_seggroup_editor.png");

    // The XML is taken from the project item, not from the editor, so the comparison covers the
    // whole way from loading into controls to storing, the x radius included.
    const std::string before = editTest::itemXml(item("G3"));
    EXPECT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(editTest::itemXml(item("G3")), before);
}

TEST_F(SegGroupEditorTest, EditsAcceptAndUndoBackToTheSameBytes) {
    openFixture();
    AiEditSegGroup* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const std::string before = editTest::itemXml(item("G3"));
    // The number of undo steps is noted before any edit, since the fixture may already have some.
    const int steps = m_frame->undoRing().available();
    // An offset typed into the tendon table, not yet stored, marks the frame changed.
    AiTendonWidget* tendons = editor->getTendonWidget(0);
    // Row 1, column 1 is the offset of the second tendon point, checked below as m_points[1].
    editTest::typeIntoCell(tendons->getItemWidget()->getGrid(), 1, 1, "0.25");
    EXPECT_TRUE(m_editFrame->isChanged());
    guiTest::setText(tendons->getPropField(), "TPX");
    AiSegGroupSegmentItemWidget* entry = editor->getSegmentWidget()->getItemWidget();
    guiTest::setText(dynamic_cast<wxTextCtrl*>(entry->findCtrl("segGroupXP")), "GX");
    guiTest::pressButton(m_editFrame, AiEditFrame_Accept);
    EXPECT_FALSE(m_editFrame->isChanged());
    // The stored item is read through this reference only before the undo; afterwards the item is
    // looked up by name again, as the undo may replace its data.
    const SegGroupItemList& stored = *item("G3")->m_biSegGroup;
    EXPECT_STREQ(stored.at(0)->m_xpReName.text(), "GX");
    const AiTendon* tendon = stored.m_tendonContent.m_intern.m_tendons[0];
    EXPECT_STREQ(tendon->m_points[1].m_offset.m_text.text(), "0.25");
    EXPECT_STREQ(tendon->m_tendonPropName.text(), "TPX");
    // Edits on two pages and in three controls make one undo step, so a single undo must bring
    // back all of them.
    EXPECT_EQ(m_frame->undoRing().available(), steps + 1);
    m_frame->comitUndo();
    EXPECT_EQ(editTest::itemXml(item("G3")), before);
}

TEST_F(SegGroupEditorTest, ReportPointButtonsActOnTheirLevelOnly) {
    openFixture();
    AiEditSegGroup* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // This refers to the editor's working copy, so the button effects below are visible without
    // Accept.
    const SegGroupItemList& list = editor->getWorkingCopy();
    AiSegGroupSegmentItemWidget* entry = editor->getSegmentWidget()->getItemWidget();
    // The entry's "None": only the shown entry, and the editor's own command of that id does not run.
    guiTest::pressButton(entry, AiSegGroup_NoneUsed);
    EXPECT_EQ(list.at(0)->m_rpRecords.m_records[0].m_used, 0);
    // The neighbouring entry keeps its flag. It would be cleared too if the button event went on
    // from the entry widget to the editor, which handles the same id for the whole group.
    EXPECT_EQ(list.at(1)->m_rpRecords.m_records[0].m_used, 1);
    EXPECT_EQ(column(entry->getGrid(), 1), (Texts{"0"}));
    EXPECT_EQ(entry->getGrid()->GetCellBackgroundColour(0, 2), wxColour(150, 150, 150));
    EXPECT_TRUE(m_editFrame->isChanged());
    // The group's "None", then "All": every entry.
    guiTest::pressButton(editor->getNotebook()->GetPage(0), AiSegGroup_NoneUsed);
    // The same id pressed on the notebook page reaches the group command, so now every entry
    // changes.
    for (int i = 0; i < list.m_count; i++)
        EXPECT_EQ(list.at(i)->m_rpRecords.m_records[0].m_used, 0) << i;
    guiTest::pressButton(editor->getNotebook()->GetPage(0), AiSegGroup_AllUsed);
    for (int i = 0; i < list.m_count; i++)
        EXPECT_EQ(list.at(i)->m_rpRecords.m_records[0].m_used, 1) << i;
    // "Name unnamed" fills only blank re-names.
    editTest::typeIntoCell(entry->getGrid(), 0, 2, "");
    guiTest::pressButton(editor->getNotebook()->GetPage(0), AiSegGroup_NameUnnamed);
    // Entry 0 was blanked just before and receives some name; entry 1 already had RP and must keep
    // it.
    EXPECT_FALSE(list.at(0)->m_rpRecords.m_records[0].m_reName.isBlank());
    EXPECT_STREQ(list.at(1)->m_rpRecords.m_records[0].m_reName.text(), "RP");
}

TEST_F(SegGroupEditorTest, EntryListCommandsAndTheInformationTable) {
    openFixture();
    AiEditSegGroup* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const SegGroupItemList& list = editor->getWorkingCopy();
    AiSegGroupSegmentWidget* segments = editor->getSegmentWidget();
    AiSegGroupSegmentItemWidget* entry = segments->getItemWidget();

    // Append through the segment chooser.
    guiTest::driveModal({[](wxDialog& d) {
                            // The chooser is modal, so this step runs while appendItem is still
                            // waiting for it to close.
                            AiSelectSegDialog& dialog = static_cast<AiSelectSegDialog&>(d);
                            dialog.getListBox()->SetStringSelection("SB2");
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { segments->appendItem(); });
    // The appended entry also becomes the current one, and the replace, push and clone commands
    // below act on it.
    EXPECT_EQ(entryNames(list), (Texts{"SME", "SB", "SMS", "SB2"}));
    EXPECT_EQ(entry->getTitle(), "Current: SB2");
    // Replace with its own name changes nothing.
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}, [&] { segments->replaceItem(); });
    EXPECT_EQ(entryNames(list), (Texts{"SME", "SB", "SMS", "SB2"}));
    // Push Down on the last entry moves nothing.
    segments->pushDownItem();
    // SB2 was last, so pushing down left it at index 3 and this moves it to index 2, before SMS.
    segments->pushUpItem();
    EXPECT_EQ(entryNames(list), (Texts{"SME", "SB", "SB2", "SMS"}));
    segments->cloneItem();
    // The copy is inserted next to its source and not at the end, so SMS stays last.
    EXPECT_EQ(entryNames(list), (Texts{"SME", "SB", "SB2", "SB2", "SMS"}));

    AiPromptScript script(editTest::failTest);
    // One answer for each of the five entries; every deletion asks first, and the answer 5100 lets
    // it go ahead.
    for (int i = 0; i < 5; i++)
        script.answer(AiPrompt_YesNo, 5100);
    for (int i = 0; i < 5; i++)
        segments->deleteItem();
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(entry->getTitle(), "Empty");
    EXPECT_FALSE(entry->IsEnabled());
    EXPECT_EQ(entry->getGrid()->GetNumberRows(), 0);

    // The information table of the group's segments (none left).
    script.answer(AiPrompt_TableView, 5100);
    guiTest::pressButton(editor, AiSegGroup_Info);
    // The script also recorded the five delete prompts, so only the last caption belongs to the
    // table.
    EXPECT_EQ(lines(script.captions()).back(), "Info to segments of group 'G3'");
    // Nothing is left of the six answers, so every deletion asked once and the table opened even
    // for an empty group.
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(SegGroupEditorTest, InformationTableListsTheSegments) {
    openFixture();
    AiEditSegGroup* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_TableView, 5100);
    guiTest::pressButton(editor, AiSegGroup_Info);
    EXPECT_EQ(lines(script.captions()), (Texts{"Info to segments of group 'G3'"}));
    AIStringList table;
    // The lines are built here from the same working copy, because the script answers the table
    // view and only its caption is checked above.
    aiSegGroupInfoLines(editor->getWorkingCopy(), &table);
    const Texts shown = lines(table);
    // One header line and one line for each of the three entries; the Index column counts from 1.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Index\tSegName\tType\tMatchType");
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the MatchType text open.
    EXPECT_EQ(shown[1].rfind("1\tSME\tPrecast Segment\t", 0), 0u) << shown[1];
    EXPECT_EQ(shown[3].rfind("3\tSMS\t", 0), 0u) << shown[3];
    EXPECT_FALSE(m_editFrame->isChanged());
}

TEST_F(SegGroupEditorTest, WizardPicksPointsOnTheGroupsSketch) {
    openFixture();
    AiEditSegGroup* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    AiTendonWidget* tendons = editor->getTendonWidget(0);
    guiTest::driveModal({[](wxDialog& d) {
                            EditTendonWizard* wizard = dynamic_cast<EditTendonWizard*>(&d);
                            ASSERT_NE(wizard, nullptr);
                            // Three entries of one sub-segment each: six faces, the group's column empty.
                            EXPECT_EQ(wizard->getFaces().size(), 6u);
                            EXPECT_EQ(wizard->getInvalidNames().count(-1), 0);
                            EXPECT_EQ(column(wizard->getGrid(), 2), (Texts{"", "", ""}));
                            // Cancel discards the wizard's result, so the changed flag checked
                            // below can only come from opening it.
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [&] { guiTest::pressButton(tendons, AiTendon_Wizard); });
    // Rebuilding the sketch for the wizard is no edit.
    EXPECT_FALSE(m_editFrame->isChanged());
}

} // namespace

// The drawings editor opened from the tree of the generated bridge project: the list with its "Val" column, the
// list control's menu and keys with the entry dialog, the choosers, the cross-section dialog, the tabular dialog,
// Accept and undo.
#include "ai_itemslist.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/bibridges.h"
#include "edit/ai_editdrawings.h"
#include "edit/ai_editframe.h"
#include "edit/tests/drawing_editors_fixture.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

// Holding a whole column or menu in order lets one comparison check texts, count and sequence
// together.
typedef std::vector<std::string> Texts;
using guiTest::Step;

// The helpers give two views of the same entries: column() reads what the list control displays,
// field() reads what the editor holds. A test that compares both notices a list that was not
// refreshed as well as an entry that was stored wrongly.
class DrawingsEditorTest : public drawTest::DrawingEditorsFixture {
protected:
    // Opens the named item from the fixture's project and fills m_editFrame on the way. The check
    // here is non-fatal because a fatal gtest assertion cannot be used in a function that returns
    // a value, so each test asserts on the returned pointer before using it.
    AiEditDrawings* open(const char* name = "Sheet") {
        AiEditDrawings* editor = openEditor<AiEditDrawings>(name, &m_editFrame);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // Takes the texts from the control row by row, so the result is what the user sees, including
    // the computed "Val" texts that are not fields of an entry. An empty list gives an empty
    // vector.
    Texts column(AiEditDrawings* editor, int col) const {
        Texts out;
        AiItemsListCtrl* list = editor->getListCtrl();
        for (int r = 0; r < list->GetItemCount(); ++r)
            out.push_back(toAIString(list->GetItemText(r, col)).text());
        return out;
    }
    // Reads the editor's entries directly, past the list control. The index f is one of the
    // DrawAtom_ constants, and the result shows pending edits before Accept has stored them.
    Texts field(AiEditDrawings* editor, int f) const {
        Texts out;
        const DrawAtomArray& entries = editor->getEntries();
        for (int i = 0; i < entries.m_count; ++i)
            out.push_back(entries.m_items[i].m_fields[f].m_text.text());
        return out;
    }
    // Clears the other rows before setting the wanted one, since a list may hold several selected
    // rows and the menu depends on the selection. The events are flushed so that selection
    // handlers have run before the test goes on.
    void select(AiEditDrawings* editor, int row) {
        AiItemsListCtrl* list = editor->getListCtrl();
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (r != row)
                list->SetItemState(r, 0, wxLIST_STATE_SELECTED);
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        guiTest::flushEvents();
    }
    // The list control's context menu on the current selection: its labels, the entry chosen (none for -1).
    Texts menu(AiEditDrawings* editor, int id) {
        // The script has to exist before the menu is requested, because the menu is answered while
        // the request runs. The labels are read afterwards from the same script.
        guiTest::MenuScript script;
        if (id >= 0)
            script.choose(id);
        guiTest::requestContextMenu(editor->getListCtrl(), wxDefaultPosition);
        return script.lastLabels();
    }
    // A menu entry whose entry dialog gets the steps.
    void menuWithDialog(AiEditDrawings* editor, int id, const std::vector<Step>& steps) {
        // The dialog opens inside the menu call and blocks it, so the steps must be handed over
        // first. The menu labels are dropped here.
        guiTest::driveModal(steps, [&] { menu(editor, id); });
    }

    // Null until open() has run.
    AiEditFrame* m_editFrame = nullptr;
};

// Casts sideways from the wx dialog to the remote window base, which works when the dialog's class
// derives from both. A dialog of another kind and an unknown field name both end in a failure that
// prints the name, and in a null result.
AiLabelCtrl* labelCtrl(wxDialog& dialog, const char* name) {
    AiRemoteWindowBase* remote = dynamic_cast<AiRemoteWindowBase*>(&dialog);
    AiLabelCtrl* ctrl = remote ? remote->findLabelCtrl(name) : nullptr;
    EXPECT_NE(ctrl, nullptr) << name;
    return ctrl;
}

// The lookup is delayed until the step runs, as the dialog does not exist yet when the step list
// is built. The closure copies the two pointers but not the characters, so pass string literals or
// texts that outlive the step. If the field is missing, the failure is recorded and nothing is
// typed.
Step typeField(const char* name, const char* text) {
    return [=](wxDialog& d) {
        if (AiLabelCtrl* ctrl = labelCtrl(d, name))
            guiTest::setText(ctrl, text);
    };
}

// Closes the dialog with OK, so it belongs at the end of a step list. The same id 5100 answers
// message prompts in the scripts below.
Step pressOk() {
    return [](wxDialog& d) { guiTest::pressButton(&d, 5100); };
}

// Counterpart of pressOk(): leaves the dialog by its Cancel button, 5101.
Step pressCancel() {
    return [](wxDialog& d) { guiTest::pressButton(&d, 5101); };
}

} // namespace

TEST_F(DrawingsEditorTest, ShowsTheEntriesWithTheirValAndAcceptsUnchanged) {
    // Taken before the editor opens, so that a change made by merely opening it would also show up
    // in the comparison at the end.
    const std::string original = xml("Sheet");
    AiEditDrawings* editor = open();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(m_editFrame->isChanged());
    AiItemsListCtrl* list = editor->getListCtrl();
    // Fatal, because the loop below reads exactly five columns.
    ASSERT_EQ(list->GetColumnCount(), 5);
    Texts headers;
    for (int c = 0; c < 5; ++c) {
        wxListItem item;
        // The mask tells GetColumn which parts of the header to fill in; without the text bit the
        // title could come back empty.
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, item);
        headers.push_back(item.GetText().ToStdString());
    }
    EXPECT_EQ(headers, (Texts{"Item", "Bridge", "PosX", "PosY", "Val"}));
    EXPECT_EQ(column(editor, 0), (Texts{"DI_Sketch", "DI_CpList"}));
    EXPECT_EQ(column(editor, 2), (Texts{"0", "10"}));
    // The text follows from the entry's additional values. Var1 "1" with Var2 "100.5" reads as a
    // station; Var1 "0" with Var2 "G_1|SB" and Var3 "1" reads as a segment with its StartEnd
    // value.
    EXPECT_EQ(column(editor, 4), (Texts{"Station='100.5'", "Segment='G_1|SB' StartEnd='1'"}));

    m_frame->SetSize(1200, 850);
    m_editFrame->SetSize(760, 360);
    select(editor, 1);
    guiTest::saveScreenshot(m_editFrame, "tirnak_drawings_editor.png");

    // Resizing the frames and selecting a row must not count as edits, so Accept has to leave the
    // item's XML identical to the text taken at the start.
    EXPECT_TRUE(m_editFrame->acceptChangesConduct());
    EXPECT_EQ(xml("Sheet"), original);
}

// Covers the edge case of an item with zero entries: menu, edit button and tabular dialog must all
// cope with having nothing to work on.
TEST_F(DrawingsEditorTest, EmptyItemOffersOnlyAppend) {
    AiEditDrawings* editor = open("EmptySheet");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getListCtrl()->GetItemCount(), 0);
    EXPECT_EQ(menu(editor, -1), (Texts{"Append"}));
    // "Edit Item" without a selected entry does nothing.
    guiTest::pressButton(editor, AiEditDrawings_EditItem);
    EXPECT_FALSE(m_editFrame->isChanged());
    // The tabular dialog shows a grid without rows.
    int rows = -1;
    // rows starts at -1, so the later comparison with 0 also proves that this step ran. If the
    // cast fails, the fatal assertion leaves just this lambda, rows stays -1 and the test still
    // reports it.
    guiTest::driveModal({[&](wxDialog& d) {
                             AiEditDrawAtomGrid* grid = dynamic_cast<AiEditDrawAtomGrid*>(&d);
                             ASSERT_NE(grid, nullptr);
                             rows = grid->getGrid()->GetNumberRows();
                         },
                         pressOk()},
                        [&] { guiTest::pressButton(editor, AiEditDrawings_Tabular); });
    EXPECT_EQ(rows, 0);
    // OK on a grid without rows must not create an entry.
    EXPECT_EQ(editor->getEntries().m_count, 0);
}

// One list is carried through the whole test, so each block relies on the order the previous one
// left behind. When you add or remove a step, the expected rows of the later blocks shift with it.
TEST_F(DrawingsEditorTest, ListOperationsKeepTheirSelectionRules) {
    AiEditDrawings* editor = open();
    ASSERT_NE(editor, nullptr);
    AiItemsListCtrl* list = editor->getListCtrl();

    // Insert with nothing selected puts the new entry first.
    guiTest::driveModal({typeField("DrawItem", "DI_Segment"), pressOk()}, [&] { editor->insertAtom(); });
    // insertAtom() was called directly instead of through the list's menu, so the test refreshes
    // the control itself before it reads the "Val" column.
    list->refresh();
    EXPECT_EQ(field(editor, DrawAtom_DrawItem), (Texts{"DI_Segment", "DI_Sketch", "DI_CpList"}));
    // The entry is kept although no "Val" text can be formed for this kind of draw item; the
    // problem is reported in the column.
    EXPECT_EQ(column(editor, 4)[0], "ERROR: Unhandled type 'Segment'");
    EXPECT_TRUE(m_editFrame->isChanged());

    // Insert at a selected row: the new entry takes the row and stays selected.
    select(editor, 2);
    // Row 2 held DI_CpList, which moves to row 3. The typed name matches no item, yet it is stored
    // as it is and just the "Val" text complains.
    menuWithDialog(editor, AiItemsListMenu_Insert, {typeField("DrawItem", "Nowhere"), pressOk()});
    EXPECT_EQ(field(editor, DrawAtom_DrawItem), (Texts{"DI_Segment", "DI_Sketch", "Nowhere", "DI_CpList"}));
    EXPECT_EQ(column(editor, 4)[2], "ERROR: Invalid name 'Nowhere'");
    EXPECT_EQ(aiListCtrlSelectedIndex(list), 2);

    // Clone goes right after the selected entry and becomes the selection.
    select(editor, 3);
    // Only PosY is typed in the dialog. The clone's DI_CpList and its Var2 "G_1|SB" therefore must
    // come from the copied entry, while the source in row 3 keeps its PosY "0".
    menuWithDialog(editor, AiItemsListMenu_Clone, {typeField("PosY", "5"), pressOk()});
    EXPECT_EQ(field(editor, DrawAtom_DrawItem),
              (Texts{"DI_Segment", "DI_Sketch", "Nowhere", "DI_CpList", "DI_CpList"}));
    // The two inserted entries have an empty PosY, not "0", because nothing was typed into that
    // field.
    EXPECT_EQ(field(editor, DrawAtom_PosY), (Texts{"", "0", "", "0", "5"}));
    EXPECT_EQ(field(editor, DrawAtom_Var2)[4], "G_1|SB");
    EXPECT_EQ(aiListCtrlSelectedIndex(list), 4);

    // Push keeps the selected row, not the entry; the menu offers only the moves that exist.
    select(editor, 3);
    // Row 3 of five has a neighbour on both sides, so both moves are offered. Pushing up swaps
    // rows 3 and 2: DI_CpList goes to row 2 and "Nowhere" drops to row 3, which stays selected.
    EXPECT_EQ(menu(editor, AiItemsListMenu_PushUp),
              (Texts{"Delete", "Insert", "Clone", "Edit", "Append", "-", "Push Up", "Push Down"}));
    EXPECT_EQ(field(editor, DrawAtom_DrawItem),
              (Texts{"DI_Segment", "DI_Sketch", "DI_CpList", "Nowhere", "DI_CpList"}));
    EXPECT_EQ(aiListCtrlSelectedIndex(list), 3);
    select(editor, 0);
    // The first row has nothing above it, so "Push Up" is missing from the labels.
    EXPECT_EQ(menu(editor, -1), (Texts{"Delete", "Insert", "Clone", "Edit", "Append", "-", "Push Down"}));
    // The menu does not offer a move past either end, so the methods are called directly here and
    // below for the last row. Both calls must leave the order alone.
    editor->pushAtomUp();
    select(editor, 4);
    editor->pushAtomDown();
    EXPECT_EQ(field(editor, DrawAtom_DrawItem),
              (Texts{"DI_Segment", "DI_Sketch", "DI_CpList", "Nowhere", "DI_CpList"}));

    // The Delete key removes the selected entry without asking; the Insert key appends.
    select(editor, 3);
    // Row 3 is "Nowhere" after the push above. No dialog or prompt is scripted for the key, and
    // the entry is gone right after it.
    guiTest::pressKey(list, WXK_DELETE);
    EXPECT_EQ(field(editor, DrawAtom_DrawItem), (Texts{"DI_Segment", "DI_Sketch", "DI_CpList", "DI_CpList"}));
    guiTest::driveModal({typeField("DrawItem", "DI_Sketch"), typeField("Bridge", "Bridge"), pressOk()},
                        [&] { guiTest::pressKey(list, WXK_INSERT); });
    // Four entries were left after the deletion, so the appended one gets index 4 and becomes the
    // selection.
    EXPECT_EQ(field(editor, DrawAtom_DrawItem).back(), "DI_Sketch");
    EXPECT_EQ(editor->getSelectedIndex(), 4);
    // An entry with no additional values is described as a station with an empty name, the same
    // default the cross-section dialog uses.
    EXPECT_EQ(column(editor, 4).back(), "Station=''");

    // Cancel in the entry dialog changes nothing.
    select(editor, 0);
    menuWithDialog(editor, AiItemsListMenu_Edit, {typeField("DrawItem", "Other"), pressCancel()});
    // The typed "Other" stayed in the dialog and did not reach the entry.
    EXPECT_EQ(field(editor, DrawAtom_DrawItem)[0], "DI_Segment");
}

TEST_F(DrawingsEditorTest, EntryDialogChoosersAndTheCrossSectionDialog) {
    AiEditDrawings* editor = open();
    ASSERT_NE(editor, nullptr);
    const BridgeSketch3D& sketch = item("Bridge")->m_biBridges->m_bridgeSketch3D;
    // Guards the access to group 0 below. The chooser's answer has the form group name, "|",
    // segment name, and is built from the live sketch so that it does not depend on fixed names.
    ASSERT_GT(sketch.m_maxSegGroup, 0);
    std::string firstSegment = sketch.m_segGroupSketches[0].m_name.text();
    firstSegment += "|";
    firstSegment += sketch.m_segGroupSketches[0].m_segmentSketches[0].m_name.text();

    AiPromptScript script(tnTest::failTest);
    // The answers are used up in this order, so they must match the steps below: the draw item
    // chooser, the message about the invalid bridge, then the segment chooser in the inner dialog.
    script.answerText(AiPrompt_Choice, "DI_CpList")
        .answer(AiPrompt_Message, 5100)
        .answerText(AiPrompt_Choice, firstSegment.c_str());
    AIString description;
    select(editor, 0);
    // Row 0 is the station entry, Var1 "1" and Var2 "100.5". The steps switch it to a segment
    // entry, and the checks after the dialog follow each field through that change.
    menuWithDialog(editor, AiItemsListMenu_Edit,
                   {[](wxDialog& d) { guiTest::pressButton(&d, AiDrawAtomItem_DrawItem); },
                    [](wxDialog& d) { EXPECT_EQ(labelCtrl(d, "DrawItem")->GetValue(), "DI_CpList"); },
                    typeField("Bridge", "NoBridge"),
                    // Details without a valid bridge: the message, and the dialog stays.
                    [](wxDialog& d) { guiTest::pressButton(&d, AiDrawAtomItem_Details); },
                    typeField("Bridge", "Bridge"),
                    // The cross-section dialog of a station entry.
                    [](wxDialog& entryDialog) {
                        // Details opens a second modal dialog from within a step of the first. The
                        // inner steps must close it with OK, or the outer step would not return.
                        guiTest::driveModal({[](wxDialog& d) {
                                                 AiEditDrawCSItem* cs = dynamic_cast<AiEditDrawCSItem*>(&d);
                                                 ASSERT_NE(cs, nullptr);
                                                 EXPECT_EQ(cs->GetTitle(), "Edit CrossSection based DrawItems");
                                                 // 1 is station mode, taken from the entry's Var1.
                                                 // The station field is then filled and the segment
                                                 // name field is disabled.
                                                 EXPECT_EQ(cs->getBasedOn(), 1);
                                                 EXPECT_EQ(labelCtrl(d, "Station_Name")->GetValue(), "100.5");
                                                 EXPECT_FALSE(labelCtrl(d, "SegName_Name")->IsEnabled());
                                                 // Item 0 of this combo switches to segment mode,
                                                 // which enables the segment name and StartEnd fields
                                                 // and disables the station. The face starts at 0.
                                                 guiTest::selectComboItem(cs->findComboBoxCtrl("SegStat_Name"), 0);
                                                 EXPECT_TRUE(labelCtrl(d, "SegName_Name")->IsEnabled());
                                                 EXPECT_TRUE(cs->findComboBoxCtrl("StartEnd_Name")->IsEnabled());
                                                 EXPECT_FALSE(labelCtrl(d, "Station_Name")->IsEnabled());
                                                 EXPECT_EQ(cs->getFace(), 0);
                                                 // Uses up the third scripted answer, firstSegment.
                                                 // The face is set to 1 afterwards and ends up in
                                                 // Var3.
                                                 guiTest::pressButton(&d, AiDrawCSItem_Segment);
                                                 guiTest::selectComboItem(cs->findComboBoxCtrl("StartEnd_Name"), 1);
                                             },
                                             [](wxDialog& d) {
                                                 // Checked again in a separate step, to see that the
                                                 // chooser and the face selection did not switch the
                                                 // mode back.
                                                 EXPECT_TRUE(labelCtrl(d, "SegName_Name")->IsEnabled());
                                                 EXPECT_FALSE(labelCtrl(d, "Station_Name")->IsEnabled());
                                                 guiTest::saveScreenshot(&d, "tirnak_drawings_csdialog.png");
                                             },
                                             pressOk()},
                                            [&] { guiTest::pressButton(&entryDialog, AiDrawAtomItem_Details); });
                    },
                    [&](wxDialog& d) {
                        // Read after the inner dialog has closed but before OK here, so the
                        // summary field must already show the new segment values.
                        description = toAIString(labelCtrl(d, "AllVari_Name")->GetValue());
                        guiTest::saveScreenshot(&d, "tirnak_drawings_entrydialog.png");
                    },
                    pressOk()});
    // Zero left means that all three scripted prompts really appeared.
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_GE(script.shown().count(-1), 2);
    bool messageShown = false;
    // Searches each recorded line, since the test does not fix the position at which the message
    // was recorded.
    for (const AIStringListItem* line = script.shown().first(); line; line = line->next)
        messageShown |= std::string(line->text.text())
                            .find("Unable to capture 'Bridge' with name 'NoBridge'\n"
                                  "Please select a valid item first!") != std::string::npos;
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(std::string(description.text()), "Segment='" + firstSegment + "' StartEnd='1'");
    const DrawAtom& entry = editor->getEntries().m_items[0];
    EXPECT_STREQ(entry.m_fields[DrawAtom_DrawItem].m_text.text(), "DI_CpList");
    // The mode went from "1" to "0", the station "100.5" in Var2 was replaced by the segment name,
    // and the empty Var3 became "1".
    EXPECT_STREQ(entry.m_fields[DrawAtom_Var1].m_text.text(), "0");
    EXPECT_EQ(std::string(entry.m_fields[DrawAtom_Var2].m_text.text()), firstSegment);
    EXPECT_STREQ(entry.m_fields[DrawAtom_Var3].m_text.text(), "1");
    EXPECT_STREQ(entry.m_fields[DrawAtom_Var4].m_text.text(), "keep"); // the dialog keeps Var4

    // An entry without additional values starts in station mode with an empty station; "Segment Name" starts at
    // the start face.
    guiTest::driveModal({typeField("DrawItem", "DI_Sketch"), typeField("Bridge", "Bridge"),
                         [](wxDialog& entryDialog) {
                             guiTest::driveModal({[](wxDialog& d) {
                                                      AiEditDrawCSItem* cs = dynamic_cast<AiEditDrawCSItem*>(&d);
                                                      ASSERT_NE(cs, nullptr);
                                                      EXPECT_EQ(cs->getBasedOn(), 1);
                                                      EXPECT_EQ(labelCtrl(d, "Station_Name")->GetValue(), "");
                                                      guiTest::selectComboItem(cs->findComboBoxCtrl("SegStat_Name"), 0);
                                                      EXPECT_EQ(cs->getFace(), 0);
                                                  },
                                                  pressOk()},
                                                 [&] { guiTest::pressButton(&entryDialog, AiDrawAtomItem_Details); });
                         },
                         pressOk()},
                        [&] { editor->appendAtom(); });
    // Two entries were loaded, so the appended one has index 2. It is looked up only after the
    // append, as the array has changed.
    const DrawAtom& added = editor->getEntries().m_items[2];
    // Switching to segment mode without choosing a segment is accepted: mode "0", an empty name
    // and face "0" are written.
    EXPECT_STREQ(added.m_fields[DrawAtom_Var1].m_text.text(), "0");
    EXPECT_STREQ(added.m_fields[DrawAtom_Var2].m_text.text(), "");
    EXPECT_STREQ(added.m_fields[DrawAtom_Var3].m_text.text(), "0");
}

TEST_F(DrawingsEditorTest, TabularDialogWritesTheFourColumnsOnly) {
    AiEditDrawings* editor = open();
    ASSERT_NE(editor, nullptr);
    AiPromptScript script(tnTest::failTest);
    // The choice has to be queued before the grid's menu entry asks for it.
    script.answerText(AiPrompt_Choice, "DI_Segment");
    Texts menuLabels;
    guiTest::driveModal({[&](wxDialog& d) {
                             AiDrawAtomGrid* grid = dynamic_cast<AiEditDrawAtomGrid*>(&d)->getGrid();
                             // The spaces around 12 are deliberate; the stored PosX is expected as
                             // "12" further down.
                             editTest::typeIntoCell(grid, 1, DrawAtom_PosX, " 12 ");
                             guiTest::MenuScript menus;
                             menus.choose(AiDrawAtomGrid_ChooseItem);
                             // The right click opens the cell's menu, the menu script picks
                             // "Choose item", and the prompt script answers the chooser. The cell
                             // must show the chosen name at once, before OK.
                             guiTest::clickGridCell(grid, 0, DrawAtom_DrawItem, wxMOUSE_BTN_RIGHT);
                             menuLabels = menus.lastLabels();
                             EXPECT_EQ(grid->GetCellValue(0, 0), "DI_Segment");
                         },
                         pressOk()},
                        [&] { guiTest::pressButton(editor, AiEditDrawings_Tabular); });
    EXPECT_EQ(script.remaining(), 0);
    // Needed for the end() - 2 below, which would be invalid on a shorter list. Labels ahead of
    // the last two are not compared.
    ASSERT_GE(menuLabels.size(), 2u);
    EXPECT_EQ(Texts(menuLabels.end() - 2, menuLabels.end()), (Texts{"-", "Choose item"}));
    EXPECT_EQ(field(editor, DrawAtom_DrawItem), (Texts{"DI_Segment", "DI_CpList"}));
    EXPECT_EQ(field(editor, DrawAtom_PosX), (Texts{"0", "12"}));
    // The Var fields have no column in the grid, so OK has to merge the rows into the existing
    // entries. Rebuilding the entries from the grid would lose these values, including "keep" in
    // Var4.
    EXPECT_EQ(field(editor, DrawAtom_Var1), (Texts{"1", "0"}));
    EXPECT_EQ(field(editor, DrawAtom_Var2), (Texts{"100.5", "G_1|SB"}));
    EXPECT_EQ(field(editor, DrawAtom_Var3), (Texts{"", "1"}));
    EXPECT_EQ(field(editor, DrawAtom_Var4), (Texts{"keep", ""}));
    EXPECT_EQ(column(editor, 4)[0], "ERROR: Unhandled type 'Segment'");
    EXPECT_TRUE(m_editFrame->isChanged());

    // Cancel leaves the entries as they were.
    guiTest::driveModal(
        {[](wxDialog& d) { editTest::typeIntoCell(dynamic_cast<AiEditDrawAtomGrid*>(&d)->getGrid(), 0, 2, "99"); },
         pressCancel()},
        [&] { guiTest::pressButton(editor, AiEditDrawings_Tabular); });
    // Still the values of the earlier OK; the 99 typed before Cancel is dropped.
    EXPECT_EQ(field(editor, DrawAtom_PosX), (Texts{"0", "12"}));
}

TEST_F(DrawingsEditorTest, AcceptStoresAndUndoRestoresByteForByte) {
    const std::string original = xml("Sheet");
    AiEditDrawings* editor = open();
    ASSERT_NE(editor, nullptr);
    select(editor, 0);
    guiTest::pressKey(editor->getListCtrl(), WXK_DELETE);
    EXPECT_TRUE(m_editFrame->isChanged());
    EXPECT_EQ(xml("Sheet"), original); // nothing reaches the item before Accept
    ASSERT_TRUE(m_editFrame->acceptChangesConduct());
    const std::string accepted = xml("Sheet");
    EXPECT_NE(accepted, original);
    // One of two entries was deleted, so the stored size is 1 and the name DI_Sketch no longer
    // occurs in the item.
    EXPECT_NE(accepted.find("Size='1'"), std::string::npos) << accepted;
    EXPECT_EQ(accepted.find("DI_Sketch"), std::string::npos);
    // A single undo step must take back the whole Accept.
    undo();
    EXPECT_EQ(xml("Sheet"), original);
}

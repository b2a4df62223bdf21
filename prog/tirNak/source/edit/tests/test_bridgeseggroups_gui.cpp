// The segment groups page of the bridges editor in real windows under Xvfb, over a generated bridge of 6 segments
// in two groups: the list box menu, the entry editor with its three grids, "Add by spreadsheet" and the syncs.
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_bridgeseggroups.h"
#include "edit/ai_seggroupimport.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

// Plays the bridges editor: counts what would mark its frame changed.
class EditorOwner : public AiRemoteWindowBase {
public:
    // The callback kind is put before the name, so a test compares one list for both which
    // callback ran and for what, as in "grid AiBridgeSegGroupWidgetName".
    void paramChanged(const char* name) override { changes.push_back(std::string("param ") + name); }
    void gridChanged(const char* name) override { changes.push_back(std::string("grid ") + name); }
    void gridRowsChanged(const char* name) override { changes.push_back(std::string("rows ") + name); }
    // Nothing empties this between steps. A test that counts the callbacks of a later step clears
    // it first.
    Texts changes;
};

// The page gets pointers to the list, the project, the axis name and the owner, so all of them are
// members and outlive the window destroyed in TearDown. The list is a copy filled from the
// generated bridge, and the tests read their results from that copy.
class SegGroupPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        TNBridgeGenLayout layout;
        // 6 segments in groups of 3 give the 2 entries that the count check below and the names
        // G_1 and G_2 in the tests rely on.
        layout.segments = 6;
        layout.groupSize = 3;
        m_bridge = tnGenBridgeProject(m_project, layout);
        ASSERT_NE(m_bridge, nullptr);
        m_list.copyFrom(m_bridge->m_biBridges->m_segGroupList);
        ASSERT_EQ(m_list.m_count, 2);
        m_axisName = m_bridge->m_biBridges->m_axisName;
        BridgesSegGroupItem* first = m_list.at(0);
        // Two casting sequences cover both texts of the grid's first column: a list of indices and
        // an empty one. They are set before the widget is built, so the first display already
        // shows them.
        first->m_castSeqs.resize(2);
        first->m_castSeqs[0].m_indices = {0, 1, 2};
        first->m_castSeqs[0].m_name = "CS1";
        first->m_castSeqs[1].m_indices.clear();
        first->m_castSeqs[1].m_name = "none";
        // The widget is built with G_1 as the current entry; the first expectations of most tests
        // start from there.
        m_list.m_currentIndex = 0;
        m_host = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Construct", wxDefaultPosition, wxSize(900, 500));
        m_widget = new AiBridgeSegGroupWidget(m_host, &m_owner, &m_list, &m_project, &m_axisName);
        m_host->Show();
        m_host->Layout();
        guiTest::flushEvents();
    }
    void TearDown() override {
        // Destroying a wxFrame is deferred to the event loop and takes the child page with it. The
        // events are flushed here while the members that the page points to still exist.
        m_host->Destroy();
        guiTest::flushEvents();
    }
    // Read from the list and not from the list box, so a test sees what was stored and in which
    // order.
    Texts names() const {
        Texts out;
        for (int i = 0; i < m_list.m_count; ++i)
            out.push_back(m_list.at(i)->m_name.text());
        return out;
    }
    // Opens the list box's menu on the current entry and chooses the entry with the label; the menu's labels.
    Texts menu(const char* label) {
        guiTest::MenuScript script;
        // This first menu is never shown. It serves to find the id behind a label, which is then
        // chosen in the menu that the list box opens itself. The caller owns it and deletes it.
        wxMenu* probe = m_widget->getListBox()->createMenu();
        int id = -1;
        for (wxMenuItem* item : probe->GetMenuItems())
            if (label && item->GetItemLabelText() == label)
                id = item->GetId();
        delete probe;
        if (label)
            script.choose(id);
        // In wxWidgets wxDefaultPosition means a context menu asked for without a mouse position,
        // as by the keyboard. With a null label no choice is queued and just the labels are of
        // interest.
        guiTest::requestContextMenu(m_widget->getListBox(), wxDefaultPosition);
        return script.lastLabels();
    }
    AiSegGroupItemWidget* editor() const { return m_widget->getItemWidget(); }

    // Declared first, so it is built before the project and the list and destroyed after them.
    TNLogCapture m_log;
    TirNakProject m_project;
    ProjBaseItem* m_bridge = nullptr;
    BridgesSegGroupList m_list;
    AIString m_axisName;
    EditorOwner m_owner;
    wxFrame* m_host = nullptr;
    // A child window of m_host, deleted along with it by wxWidgets; a delete here would be a
    // second one.
    AiBridgeSegGroupWidget* m_widget = nullptr;
};

// Filling the grids and moving between entries must not reach the owner, or opening the page would
// already count as an edit.
TEST_F(SegGroupPageTest, ShowsTheCurrentEntryWithoutMarkingChanges) {
    EXPECT_EQ(editor()->getTitle(), "Current: G_1");
    // The stored indices 0, 1, 2 are shown counted from 1, and a sequence without indices shows a
    // word instead of a blank cell.
    EXPECT_EQ(tnTest::column(editor()->getCastSeqGrid(), 0), (Texts{"1,2,3", "empty"}));
    EXPECT_EQ(tnTest::column(editor()->getCastSeqGrid(), 1), (Texts{"CS1", "none"}));
    // The expected row counts are taken from the entry, because the generator decides how many
    // connections and renames there are.
    EXPECT_EQ(editor()->getXPGrid()->GetNumberRows(), static_cast<int>(m_list.at(0)->m_connections.size()));
    EXPECT_EQ(editor()->getSegNameGrid()->GetNumberRows(), static_cast<int>(m_list.at(0)->m_segRenames.size()));
    EXPECT_TRUE(editor()->getCastSeqGrid()->IsReadOnly(0, 0));
    EXPECT_EQ(editor()->getCastSeqGrid()->GetCellBackgroundColour(0, 0), wxColour(230, 230, 230));
    EXPECT_EQ(m_widget->getListBox()->GetCount(), 2u);
    guiTest::saveScreenshot(m_host, "tirnak_bridge_seggroups.png");
    // Selecting the other entry and back shows it, still without a change.
    m_widget->itemSelected(1);
    EXPECT_EQ(editor()->getTitle(), "Current: G_2");
    EXPECT_EQ(m_list.m_currentIndex, 1);
    m_widget->itemSelected(0);
    // Leaving an entry also stores its grids, as GridsStoreTheirTexts relies on, so this covers
    // storing unchanged texts too.
    EXPECT_TRUE(m_owner.changes.empty());
}

TEST_F(SegGroupPageTest, MenuEntriesFollowThePosition) {
    // With two entries the first can go down but not up, and the last up but not down. The
    // separator is reported as "-".
    EXPECT_EQ(menu(nullptr),
              (Texts{"Rename", "Delete", "Insert", "Clone", "Append", "-", "Push Down", "Add by spreadsheet"}));
    m_widget->itemSelected(1);
    m_widget->getListBox()->refresh();
    EXPECT_EQ(menu(nullptr),
              (Texts{"Rename", "Delete", "Insert", "Clone", "Append", "-", "Push Up", "Add by spreadsheet"}));
    menu("Push Up");
    EXPECT_EQ(names(), (Texts{"G_2", "G_1"}));
    // The moved entry stays current: G_2 goes from index 1 to 0 and the index follows it.
    EXPECT_EQ(m_list.m_currentIndex, 0);
    // One callback for the move; the selection before it added none.
    EXPECT_EQ(m_owner.changes, (Texts{"grid AiBridgeSegGroupWidgetName"}));
}

TEST_F(SegGroupPageTest, NamePromptsAppendCloneRenameAndDelete) {
    // Answers are queued before the action that opens the prompts and are used up in that order.
    // The check of remaining() at the end proves that each was asked for.
    AiPromptScript script(editTest::failTest);
    // A taken name (the entry's own included) is asked again.
    script.answerText(AiPrompt_Text, "G_1").answer(AiPrompt_Message, 5100).answerText(AiPrompt_Text, "G_3");
    menu("Append");
    EXPECT_EQ(names(), (Texts{"G_1", "G_2", "G_3"}));
    // Append puts the new entry last and makes it current, which the rename below depends on.
    EXPECT_EQ(editor()->getTitle(), "Current: G_3");

    script.answerText(AiPrompt_Text, "G_3").answer(AiPrompt_Message, 5100).answerText(AiPrompt_Text, "Other");
    menu("Rename");
    EXPECT_EQ(names(), (Texts{"G_1", "G_2", "Other"}));
    EXPECT_EQ(editor()->getTitle(), "Current: Other");

    // The clone goes directly behind its source and not to the end: from index 0 it lands at 1 and
    // becomes current. Its casting sequences come along, hence the size of 2.
    m_widget->itemSelected(0);
    script.answerText(AiPrompt_Text, "G_1 Cl");
    menu("Clone");
    EXPECT_EQ(names(), (Texts{"G_1", "G_1 Cl", "G_2", "Other"}));
    EXPECT_EQ(m_list.at(1)->m_castSeqs.size(), 2u);
    EXPECT_EQ(m_list.m_currentIndex, 1);

    // Deleting the last entry makes the new last one current; deleting down to none empties the editor.
    m_widget->itemSelected(3);
    script.answer(AiPrompt_YesNo, 5100);
    menu("Delete");
    EXPECT_EQ(names(), (Texts{"G_1", "G_1 Cl", "G_2"}));
    EXPECT_EQ(m_list.m_currentIndex, 2);
    EXPECT_EQ(editor()->getTitle(), "Current: G_2");
    // Three entries are left, so three confirmed deletions bring the count to 0. Here deleteItem
    // is called directly, which asks for the same confirmation as the menu.
    for (int i = 0; i < 3; ++i) {
        script.answer(AiPrompt_YesNo, 5100);
        m_widget->deleteItem();
    }
    EXPECT_EQ(m_list.m_count, 0);
    EXPECT_EQ(editor()->getTitle(), "Empty");
    EXPECT_FALSE(editor()->IsEnabled());
    EXPECT_EQ(script.remaining(), 0);
    Texts captions;
    for (const AIStringListItem* l = script.captions().first(); l; l = l->next)
        captions.push_back(l->text.text());
    // One caption for each prompt: 3 for Append, 3 for Rename, 1 for Clone and 4 for the
    // deletions. Index 6 is therefore the clone's name prompt and index 7 the first confirmation.
    ASSERT_EQ(captions.size(), 11u);
    EXPECT_EQ(captions[6], "Type item name");
    EXPECT_EQ(captions[7], "Confirm delete");
}

// Pasting, resizing, the names of the grids and their row checks, stored at the next selection.
TEST_F(SegGroupPageTest, GridsStoreTheirTexts) {
    AiGrid* xp = editor()->getXPGrid();
    // The blanks around A3 and P3 are there for the trimming checked after the store. The last
    // line break must not add a fourth row.
    tnTest::setClipboard("A1\tP1\nA2\tP2\n A3 \t P3 \n");
    guiTest::pressButton(editor(), AiSegGroupItem_Paste);
    EXPECT_EQ(xp->GetNumberRows(), 3);
    // Three columns do not fit this two-column grid: the paste is refused as a whole, the three
    // rows stay and a warning is logged.
    tnTest::setClipboard("a\tb\tc\n");
    guiTest::pressButton(editor(), AiSegGroupItem_Paste);
    EXPECT_EQ(xp->GetNumberRows(), 3);
    ASSERT_FALSE(m_log.m_lines.empty());
    EXPECT_EQ(m_log.m_lines.back().text, "getTableFromClipboard: invalid size of max cols");
    EXPECT_EQ(m_log.m_lines.back().level, TNLogLevel_Warning);

    // The two name columns differ on purpose in what a store does with trailing blanks: the
    // casting sequence's name is trimmed, the segment's new name keeps them.
    editor()->getCastSeqGrid()->SetCellValue(0, 1, "Named  ");
    if (editor()->getSegNameGrid()->GetNumberRows() > 0)
        editor()->getSegNameGrid()->SetCellValue(0, 1, "Kept  ");
    // Selecting another entry is what writes the grids back to the entry being left, so the list
    // is read after this line.
    m_widget->itemSelected(1);
    const BridgesSegGroupItem& stored = *m_list.at(0);
    ASSERT_EQ(stored.m_connections.size(), 3u);
    EXPECT_STREQ(stored.m_connections[2].m_axisRefPosName.text(), "A3");
    EXPECT_STREQ(stored.m_connections[2].m_segGConPoiName.text(), "P3");
    EXPECT_STREQ(stored.m_castSeqs[0].m_name.text(), "Named");
    if (!stored.m_segRenames.empty()) {
        EXPECT_STREQ(stored.m_segRenames[0].m_name.text(), "Kept  ");
    }

    // A casting-sequence grid that no longer matches its entry keeps the names and says so.
    m_widget->itemSelected(0);
    // The entry has 2 casting sequences and the grid now 5 rows. Rows and sequences are matched by
    // position, so a store must stop here instead of writing past the end.
    editor()->getCastSeqGrid()->setSize(5, -1, false);
    m_log.m_lines.clear();
    editor()->getDataFromGrids();
    ASSERT_EQ(m_log.m_lines.size(), 1u);
    EXPECT_EQ(m_log.m_lines[0].level, TNLogLevel_Error);
    EXPECT_EQ(m_log.m_lines[0].text,
              "Error: AiBridgesCastSeqGrid::getDataFromGrid GetNumberRows() != castSeqList->size()");
    EXPECT_STREQ(m_list.at(0)->m_castSeqs[0].m_name.text(), "Named");
}

// "Choose item" on the XP grid's cells and "Set" of the reference group go through the choosers.
TEST_F(SegGroupPageTest, ChoosersFillCellsAndTheReferenceGroup) {
    AiBridgesXPGrid* xp = editor()->getXPGrid();
    ASSERT_GE(xp->GetNumberRows(), 1);
    // The generated name is kept because the chooser offers it. With "typed" in the cell
    // meanwhile, picking it again is a visible change.
    const wxString axisPoint = xp->GetCellValue(0, 0);
    xp->SetCellValue(0, 0, "typed");
    // Sets the cell that createCellMenu builds its menu for. Column 0 offers the chooser; column 2
    // may give no menu at all, or one without that entry.
    xp->setMenuCell(0, 0);
    wxMenu* menu = xp->createCellMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->FindItem(AiBridgesXPGrid_ChooseItem) != nullptr, true);
    delete menu;
    xp->setMenuCell(0, 2);
    menu = xp->createCellMenu();
    EXPECT_TRUE(!menu || !menu->FindItem(AiBridgesXPGrid_ChooseItem));
    delete menu;

    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_Choice, axisPoint.ToStdString().c_str());
    {
        guiTest::MenuScript cellMenu;
        cellMenu.choose(AiBridgesXPGrid_ChooseItem);
        guiTest::clickGridCell(xp, 0, 0, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(cellMenu.shown(), 1);
    }
    EXPECT_EQ(xp->GetCellValue(0, 0), axisPoint);
    // Just the choice was reported; setting the cell's text from code above was not.
    EXPECT_EQ(m_owner.changes, (Texts{"grid AiBridgesXPGridName"}));

    // A new reference group: chosen, stored, and the names synchronised with it.
    const std::string other = m_list.at(1)->m_refName.text();
    script.answerText(AiPrompt_Choice, other.c_str());
    m_owner.changes.clear();
    guiTest::pressButton(editor(), AiSegGroupItem_SetRef);
    // The new reference is in the working item and in the list at once, without selecting another
    // entry first.
    EXPECT_STREQ(editor()->getWorkingItem().m_refName.text(), other.c_str());
    EXPECT_STREQ(m_list.at(0)->m_refName.text(), other.c_str());
    EXPECT_EQ(m_owner.changes, (Texts{"param SegGroupWidgetName", "param SegGroupWidgetName"}));
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(SegGroupPageTest, SyncLogsUnknownGroups) {
    m_list.at(1)->m_refName = "Nowhere";
    // Lines logged while the page was built must not count.
    m_log.m_lines.clear();
    m_widget->sync(false);
    ASSERT_EQ(m_log.count(TNLogLevel_Error), 1);
    EXPECT_TRUE(m_log.contains("Error: AiBridgeSegGroupWidget::sync !segGroupBaseItem with name 'Nowhere'"));
    // The unknown group of the second entry does not cost the first its renames.
    EXPECT_FALSE(m_list.at(0)->m_segRenames.empty());
}

// Unchanged lines add nothing (their names are all taken) and name them once; new lines are appended.
TEST_F(SegGroupPageTest, AddBySpreadsheetSkipsTakenNames) {
    // The menu command blocks in the dialog's modal loop, so the button has to be pressed from a
    // step that runs inside that loop.
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}, [&] { menu("Add by spreadsheet"); });
    EXPECT_EQ(names(), (Texts{"G_1", "G_2"}));
    EXPECT_TRUE(m_owner.changes.empty());
    ASSERT_EQ(m_log.count(TNLogLevel_Warning), 1);
    EXPECT_TRUE(m_log.contains("G_1, G_2"));

    guiTest::driveModal({[](wxDialog& d) {
                            AiGrid* grid = static_cast<AiBridegListImportDialog&>(d).getGrid();
                            // The dialog opens with the two existing entries in rows 0 and 1, so
                            // the appended rows are 2 and 3. Row 3 stays blank and must not become
                            // an entry.
                            grid->AppendRows(2);
                            grid->SetCellValue(2, 0, " New ");
                            grid->SetCellValue(2, 1, "SG");
                            grid->SetCellValue(2, 2, "ax");
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { m_widget->addBySpreadsheet(); });
    EXPECT_EQ(names(), (Texts{"G_1", "G_2", "New"}));
    EXPECT_STREQ(m_list.at(2)->m_refName.text(), "SG");
    ASSERT_EQ(m_list.at(2)->m_connections.size(), 1u);
    EXPECT_STREQ(m_list.at(2)->m_connections[0].m_axisRefPosName.text(), "ax");
    // Unlike Append, the import leaves the current entry as it was.
    EXPECT_EQ(m_list.m_currentIndex, 0);
    EXPECT_EQ(m_owner.changes, (Texts{"grid AiBridgeSegGroupWidgetName"}));
    EXPECT_EQ(m_widget->getListBox()->GetCount(), 3u);
}

} // namespace

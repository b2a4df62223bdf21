// The multiple-checks dialog and the selection helper of list controls, in real windows under Xvfb.
#include "ai_checksdialog.h"
#include "ai_itemslist.h"
#include "ai_prompt.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <string>
#include <vector>

namespace {

// Handed to each prompt script as its way to complain. ADD_FAILURE is not fatal, so the test runs
// on to its remaining checks.
void failOnCheckPrompt(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

// Looks at direct children alone and keeps their order. The callers rely on box i belonging to
// entry i.
std::vector<wxCheckBox*> checkBoxes(wxWindow* dialog) {
    std::vector<wxCheckBox*> boxes;
    for (wxWindow* child : dialog->GetChildren())
        if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(child))
            boxes.push_back(box);
    return boxes;
}

// Offers "rows" equal lines; the editing callbacks do nothing, so what the list shows depends on
// that one number.
class CheckListOwner : public AiItemsListCtrlInterface {
public:
    void itemSelected(int) override {}
    void getTable(AiItemsListCtrlTable& table) override {
        table.setRowCount(rows);
        for (int i = 0; i < rows; i++)
            table.setCell(i, 0, AIString("row"));
        table.setCell(rows, 0, AIString("outside")); // ignored
    }
    void insertItem() override {}
    void deleteItem() override {}
    void appendItem() override {}
    void cloneItem() override {}
    void editItem() override {}
    void pushDownItem() override {}
    void pushUpItem() override {}
    int rows = 0;
};

// Takes over the menu and deletes it, so pass a freshly created one and do not use it afterwards.
// Separators come back as "-".
std::vector<std::string> labels(wxMenu* menu) {
    std::vector<std::string> texts;
    for (wxMenuItem* item : menu->GetMenuItems())
        texts.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText().ToStdString());
    delete menu;
    return texts;
}

} // namespace

TEST(ChecksDialogTest, BoxesWriteTheEntriesAlsoOnCancel) {
    AiCheckEntry entries[4] = {{1, "Segment"}, {1, "SegBlock"}, {1, "SegGroup"}, {1, "Bridge"}};
    AiMultipleChecksDialog dialog(guiTest::hostFrame(), "Choose Types", "Choose available types!", entries, 4);
    // The first step unticks boxes 0 and 3 and the second leaves with button 5101.
    const int result = guiTest::runModal(dialog, {
                                                     [](wxDialog& d) {
                                                         std::vector<wxCheckBox*> boxes = checkBoxes(&d);
                                                         ASSERT_EQ(boxes.size(), 4u);
                                                         EXPECT_EQ(boxes[2]->GetLabel(), "SegGroup");
                                                         guiTest::clickCheckBox(boxes[0]);
                                                         guiTest::clickCheckBox(boxes[3]);
                                                     },
                                                     [](wxDialog& d) { guiTest::pressButton(&d, 5101); },
                                                 });
    EXPECT_EQ(result, 5101);
    // The dialog was left by the cancelling button, yet entries 0 and 3 went from 1 to 0: a click
    // writes into the caller's array at once, with no copy to roll back.
    EXPECT_EQ(entries[0].checked, 0);
    EXPECT_EQ(entries[1].checked, 1);
    EXPECT_EQ(entries[3].checked, 0);
}

TEST(ChecksDialogTest, ScriptedAnswers) {
    AiCheckEntry entries[3] = {{1, "a"}, {0, "b"}, {1, "c"}};
    AiPromptScript script(failOnCheckPrompt);
    AIStringList lines;
    // The listed lines are the entries to be ticked. With "b" alone, a and c are cleared and b is
    // set, whatever they held before.
    lines.append("b", -1);
    script.answerLines(lines).answer(AiPrompt_MultiChoice, 5101);
    EXPECT_TRUE(chooseAiChecks(nullptr, "Choose Types", "Choose available types!", entries, 3));
    EXPECT_EQ(entries[0].checked, 0);
    EXPECT_EQ(entries[1].checked, 1);
    EXPECT_EQ(entries[2].checked, 0);
    // The second queued answer makes the call return false and leaves the entries as the first
    // call set them.
    EXPECT_FALSE(chooseAiChecks(nullptr, "Choose Types", "Choose available types!", entries, 3));
    EXPECT_EQ(entries[1].checked, 1);
    EXPECT_EQ(script.remaining(), 0);
}

TEST(ItemsListCtrlTest, MenusAndSelection) {
    CheckListOwner owner;
    AiItemsListCtrl* list = new AiItemsListCtrl(guiTest::hostFrame(), &owner, wxLC_REPORT);
    list->InsertColumn(0, "Name");
    EXPECT_EQ(aiListCtrlSelectedIndex(list), -1);
    EXPECT_EQ(aiListCtrlSelectedIndex(nullptr), -1);
    list->refresh();
    // With no row to act on, appending is the one thing offered.
    EXPECT_EQ(labels(list->createMenu(-1)), (std::vector<std::string>{"Append"}));
    owner.rows = 1;
    list->refresh();
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(aiListCtrlSelectedIndex(list), 0);
    const std::vector<std::string> one = labels(list->createMenu(0));
    // A single row has no neighbour to change places with, so both push entries are missing.
    EXPECT_EQ(std::count(one.begin(), one.end(), "Push Up") + std::count(one.begin(), one.end(), "Push Down"), 0);
    // getTable also wrote a cell at index 1, one past the last row; the table must not grow from
    // that.
    EXPECT_EQ(list->table.rowCount, 1);
    list->Destroy();
}

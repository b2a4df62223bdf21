// The selection window and its table over a selection list of their own: refill, typed and toggled cells, add
// (copied or of a chosen kind), delete, double click, hide and clear flash, each reported to a recording view
// master; entry dialogs driven in their modal loops, messages and choices answered through the prompt seam.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "diagram/ai_gridsel.h"
#include "diagram/ai_seldatadialog.h"
#include "diagram/tests/tn_dialogsequence.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a selection window over a hand-built list and checks three things after each action: the
// entries, the grid and the calls made on the view master. The master appends one word per call,
// so comparing its string checks which callbacks ran and in what order; the blank after each word
// belongs to the expected text. The window shows group 0, so a grid row counts that group's
// entries and is no index into the list. Where an action opens modal dialogs, their steps are
// handed over together with the button press, and answers to prompts are scripted before it.
class RecordingMaster : public AiViewMaster {
public:
    void refreshCanvas() override { calls += "canvas "; }
    bool rebuildCanvasData() override {
        calls += "rebuild ";
        return true;
    }
    bool acceptView() override {
        calls += "accept ";
        return true;
    }
    // Grows until a test clears it, so a later action can be compared by equality only after a
    // clear or when nothing was logged before.
    std::string calls;
};

class SelWindowTest : public ::testing::Test {
protected:
    // A and C go into group 0 and B into group 1, so row 0 is A and row 1 is C, while B stands for
    // what the window must leave alone.
    void SetUp() override {
        m_list.m_dimension = 1;
        add("A", 0, AiSelDataType_AxisPlan2D);
        add("B", 1, AiSelDataType_AxisPlan2D);
        add("C", 0, AiSelDataType_TableLine);
        m_window = new GridSelWindow(guiTest::hostFrame(), &m_list, 0, &m_master);
        m_window->SetSize(300, 300);
        guiTest::flushEvents();
    }
    // The window works on the fixture's list and master, so it is destroyed and pending events are
    // run while both still exist.
    void TearDown() override {
        m_window->Destroy();
        guiTest::flushEvents();
    }
    AiSelDataItem* add(const char* name, int group, int kind) {
        AiSelDataItem* entry = m_list.appendNewItem(name, 1, kind);
        entry->m_group = group;
        return entry;
    }
    AiGridSel* grid() const { return m_window->grid(); }
    // Reads column 0 of the grid rather than the list, so it gives what the last fill put there.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int row = 0; row < grid()->GetNumberRows(); ++row)
            out.push_back(grid()->GetCellValue(row, 0).ToStdString());
        return out;
    }
    // The entry dialog's name set and OK pressed.
    static guiTest::Step nameAndOk(const char* name) {
        // The pointer is captured, not the text, so the name must outlive the step; string
        // literals do. The reference cast throws if another kind of dialog is open.
        return [name](wxDialog& d) {
            guiTest::setText(dynamic_cast<AiSelDataItemDialog&>(d).findLabelCtrl("Item name"), name);
            guiTest::pressButton(&d, wxID_OK);
        };
    }

    AiSelDataAll m_list;
    RecordingMaster m_master;
    GridSelWindow* m_window = nullptr;
};

} // namespace

// Fields are changed directly in the list, which the grid shows only after fillGrid. Column 0
// carries the name and the used mark, column 1 the view state on the entry's colour.
TEST_F(SelWindowTest, FillShowsTheGroupWithColoursAndUsedMarks) {
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));
    AiSelDataItem* a = m_list.findItemByName("A");
    a->m_used = 0;
    // A sum of exactly 1.5 is dark: white text.
    a->m_colour[0] = 0.5f;
    a->m_colour[1] = 0.5f;
    a->m_colour[2] = 0.5f;
    // Red and green at 1 give a sum of at least 2.0, above the 1.5 limit, so C's text is black.
    m_list.findItemByName("C")->m_colour[0] = 1.0f;
    m_list.findItemByName("C")->m_colour[1] = 1.0f;
    a->m_viewState = 3;
    grid()->fillGrid();
    EXPECT_EQ(grid()->GetCellBackgroundColour(0, 0), *wxLIGHT_GREY);
    EXPECT_EQ(grid()->GetCellBackgroundColour(1, 0), *wxWHITE);
    EXPECT_EQ(grid()->GetCellValue(0, 1), "3");
    // 0.5 * 255 is 127.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(grid()->GetCellBackgroundColour(0, 1), wxColour(127, 127, 127));
    EXPECT_EQ(grid()->GetCellTextColour(0, 1), *wxWHITE);
    EXPECT_EQ(grid()->GetCellTextColour(1, 1), *wxBLACK);
    EXPECT_TRUE(grid()->IsReadOnly(0, 0));
    guiTest::saveScreenshot(m_window, "selection_window.png");

    // Surplus rows go from the top; a group without entries has none.
    m_list.removeItem(m_list.findItemByName("A"));
    grid()->fillGrid();
    EXPECT_EQ(names(), (std::vector<std::string>{"C"}));
    // A window on the stack is deleted at the end of the test body, before TearDown destroys the
    // fixture's own.
    GridSelWindow empty(guiTest::hostFrame(), &m_list, 2, &m_master);
    EXPECT_EQ(empty.grid()->GetNumberRows(), 0);
}

// The cases share one window and run in order, so a refused text is expected to leave the state of
// the case before: "abc" keeps the 0 typed first, "2x" keeps the 2 from " 2 ". Blanks around a
// number are accepted, and a comma counts as a decimal sign, so "3,0" gives 3 while "2,5" is no
// whole number.
TEST_F(SelWindowTest, TypedViewStatesThatAreNoIntKeepTheState) {
    struct Case {
        const char* text;
        int state;
    } const cases[] = {{"0", 0},  {"abc", 0}, {"99999999999", 0}, {" 2 ", 2}, {"2,5", 2},
                       {"2x", 2}, {"3,0", 3}, {"1e3", 1000},      {"-1", -1}};
    for (const Case& c : cases) {
        m_master.calls.clear();
        editTest::typeIntoCell(grid(), 0, 1, c.text);
        EXPECT_EQ(m_list.findItemByName("A")->m_viewState, c.state) << c.text;
        // The master hears of refused texts too: "abc" changes nothing but still gives both calls.
        EXPECT_EQ(m_master.calls, "canvas accept ") << c.text;
    }
}

TEST_F(SelWindowTest, FlashToggleIsStoredAtOnce) {
    guiTest::clickGridCell(grid(), 1, 2);
    guiTest::flushEvents();
    EXPECT_EQ(m_list.findItemByName("C")->m_flashState, 1);
    // Only the presence of the call matters here, so further calls do not fail the test.
    EXPECT_NE(m_master.calls.find("accept"), std::string::npos);
}

TEST_F(SelWindowTest, AddAsksForAKindUnlessOneRowIsSelected) {
    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_Choice, "TableLabel");
    grid()->SelectRow(0);
    // The second argument adds the row to the selection. With two rows selected there is no single
    // entry to copy, so the kind is asked for.
    grid()->SelectRow(1, true);
    tndiagram::driveDialogs({nameAndOk("Labels")}, [&] { guiTest::pressButton(m_window, GridSelWindow_Add); });
    EXPECT_EQ(script.remaining(), 0);
    AiSelDataItem* added = m_list.findItemByName("Labels");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_kind, AiSelDataType_TableLabel);
    // The new entry takes the group of the window.
    EXPECT_EQ(added->m_group, 0);
    EXPECT_EQ(m_master.calls, "rebuild accept ");

    // A copy of an automatically built entry is no longer fixed and can go again.
    m_list.findItemByName("A")->m_fixedByBaseItem = 1;
    // A marker value: finding 0.25 in the new entry shows that it was copied from A.
    m_list.findItemByName("A")->m_colour[2] = 0.25f;
    grid()->ClearSelection();
    grid()->SelectRow(0);
    tndiagram::driveDialogs({nameAndOk("A copy")}, [&] { guiTest::pressButton(m_window, GridSelWindow_Add); });
    AiSelDataItem* copy = m_list.findItemByName("A copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_fixedByBaseItem, 0);
    EXPECT_EQ(copy->m_colour[2], 0.25f);
    EXPECT_EQ(copy->m_kind, AiSelDataType_AxisPlan2D);
    // The row is looked up after a refill. The copy was appended last, so with A, C and Labels
    // before it, it stands in row 3.
    grid()->fillGrid();
    const int row = static_cast<int>(names().size()) - 1;
    ASSERT_EQ(names()[row], "A copy");
    m_window->deleteEntry(row);
    EXPECT_EQ(m_list.findItemByName("A copy"), nullptr);
}

// B belongs to the other group and is not in this grid, yet its name counts as taken: names are
// compared over the whole list. After the message the dialog opens again, hence two steps for one
// press of Add.
TEST_F(SelWindowTest, ATakenNameIsRefusedAndMarksTheOwnerUsed) {
    // Starts at 0 so that the 1 found below can only come from the refused attempt.
    m_list.findItemByName("B")->m_used = 0;
    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    grid()->SelectRow(0);
    tndiagram::driveDialogs({nameAndOk("B"), nameAndOk("New")},
                            [&] { guiTest::pressButton(m_window, GridSelWindow_Add); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(std::string(script.shown().first()->text.text()).find("Choose another name for item") !=
                  std::string::npos,
              true);
    EXPECT_EQ(m_list.findItemByName("B")->m_used, 1);
    EXPECT_NE(m_list.findItemByName("New"), nullptr);
}

TEST_F(SelWindowTest, TwentyRefusedNamesEndTheAdd) {
    AiPromptScript script(editTest::failTest);
    // One message for each of the 20 refused names and one more that ends the add, so 21 answers
    // go with 20 dialogs.
    for (int i = 0; i < 21; ++i)
        script.answer(AiPrompt_Message, 5100);
    std::vector<guiTest::Step> steps(kAiSelMaxNameAttempts, nameAndOk("A"));
    grid()->SelectRow(0);
    const int before = m_list.m_count;
    tndiagram::driveDialogs(steps, [&] { guiTest::pressButton(m_window, GridSelWindow_Add); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(m_list.m_count, before);
    // Nothing was added, so neither a rebuild nor an accept is reported.
    EXPECT_EQ(m_master.calls, "");
    // The shown prompts are a linked list in order of appearance, so the closing message is at its
    // end.
    const AIStringListItem* last = script.shown().first();
    while (last && last->next)
        last = last->next;
    ASSERT_NE(last, nullptr);
    EXPECT_NE(std::string(last->text.text()).find("You should not need more than 20 attempts"), std::string::npos);
}

TEST_F(SelWindowTest, DeleteRefusesAutomaticEntries) {
    m_list.findItemByName("A")->m_fixedByBaseItem = 1;
    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    grid()->SelectRow(0);
    guiTest::pressButton(m_window, GridSelWindow_Delete);
    EXPECT_NE(m_list.findItemByName("A"), nullptr);
    EXPECT_EQ(script.remaining(), 0);
    // The refusal logs nothing, which is why the next deletion can be compared without a clear.
    EXPECT_EQ(m_master.calls, "");

    grid()->ClearSelection();
    grid()->SelectRow(1);
    guiTest::pressButton(m_window, GridSelWindow_Delete);
    EXPECT_EQ(m_list.findItemByName("C"), nullptr);
    EXPECT_EQ(m_master.calls, "rebuild accept ");
    // Out of the table or no selection: nothing.
    m_window->deleteEntry(7);
    m_window->deleteEntry(-1);
}

// An entry may keep its own name: the first dialog leaves "A" as it is and is accepted without a
// message. Only the name of another entry, here C, is refused and opens the dialog again.
TEST_F(SelWindowTest, DoubleClickEditsUnderTheSameOrAFreeName) {
    tndiagram::driveDialogs({[](wxDialog& d) {
                                AiRemoteCtrl* flash = dynamic_cast<AiSelDataItemDialog&>(d).findCtrl("FlashState");
                                // The control is found through its AiRemoteCtrl side and cast
                                // across to the text control it also is.
                                guiTest::setText(dynamic_cast<wxTextCtrl*>(flash), "1");
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [&] { guiTest::doubleClickGridCell(grid(), 0, 0); });
    EXPECT_EQ(m_list.findItemByName("A")->m_flashState, 1);
    EXPECT_EQ(m_master.calls, "rebuild accept ");

    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    tndiagram::driveDialogs({nameAndOk("C"), nameAndOk("Renamed")},
                            [&] { guiTest::doubleClickGridCell(grid(), 0, 0); });
    EXPECT_EQ(m_list.findItemByName("A"), nullptr);
    EXPECT_NE(m_list.findItemByName("Renamed"), nullptr);

    // Cancel changes nothing.
    m_master.calls.clear();
    tndiagram::driveDialogs({[](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                            [&] { guiTest::doubleClickGridCell(grid(), 1, 1); });
    EXPECT_EQ(m_master.calls, "");
}

TEST_F(SelWindowTest, ClearFlashAndHideAllTouchOnlyTheGroup) {
    // Every entry flashes at first, B in group 1 included, so B keeping its 1 shows that the
    // button stops at the group.
    for (int i = 0; i < m_list.m_count; ++i)
        m_list.m_items[i]->m_flashState = 1;
    guiTest::pressButton(m_window, GridSelWindow_ClearFlash);
    EXPECT_EQ(m_list.findItemByName("A")->m_flashState, 0);
    EXPECT_EQ(m_list.findItemByName("B")->m_flashState, 1);
    EXPECT_EQ(m_master.calls, "canvas accept ");

    m_master.calls.clear();
    guiTest::clickCheckBox(m_window->findCheckCtrl("hideAll"));
    EXPECT_EQ(m_list.m_groupHidden[0], 1);
    EXPECT_EQ(m_list.findItemByName("A")->m_hiddenByGroup, 1);
    EXPECT_EQ(m_list.findItemByName("B")->m_hiddenByGroup, 0);
    EXPECT_EQ(m_master.calls, "canvas accept ");

    // The flag is changed behind the window's back; refresh() has to carry it from the list to
    // both the entries and the check box.
    m_list.m_groupHidden[0] = 0;
    m_window->refresh();
    EXPECT_EQ(m_list.findItemByName("A")->m_hiddenByGroup, 0);
    EXPECT_FALSE(m_window->findCheckCtrl("hideAll")->GetValue());
}

TEST_F(SelWindowTest, InfoAndKindsOffered) {
    AiPromptScript script(editTest::failTest);
    // Two choices are scripted for three calls of the chooser, so one of the three dimensions must
    // return false without asking.
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_Choice, 5101).answer(AiPrompt_Choice, 5101);
    guiTest::pressButton(m_window, GridSelWindow_Info);
    // A value the chooser must leave untouched whenever it returns false.
    int kind = -1;
    EXPECT_FALSE(aiChooseSelDataItemType(1, &kind));
    EXPECT_FALSE(aiChooseSelDataItemType(2, &kind));
    EXPECT_FALSE(aiChooseSelDataItemType(3, &kind));
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(kind, -1);
}

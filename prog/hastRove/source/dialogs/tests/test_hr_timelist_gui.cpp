/*
 * Scripts the time list dialog: steps open its list menu, type stage tables and switch items,
 * while AiPromptScript answers the prompts in the order they come up. The tests look at the
 * dialog's working list during the run and at the project's time list after it, since edits reach
 * the project on OK and are dropped on Cancel. The first test also saves, reopens and saves the
 * project again to compare the files.
 */
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_timelistdialog.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Steps receive a plain wxDialog. The cast holds because run() opens no other kind of dialog.
HrvTimeListDialog& timeListDialogOf(wxDialog& d) {
    return static_cast<HrvTimeListDialog&>(d);
}

// A command of the list box's context menu.
guiTest::Step listMenu(int id) {
    return [id](wxDialog& d) {
        // The menu script must exist before the menu is requested, as it supplies the choice. The
        // count afterwards catches a menu that did not open or opened twice.
        guiTest::MenuScript menus;
        menus.choose(id);
        guiTest::requestContextMenu(timeListDialogOf(d).listBox(), wxDefaultPosition);
        EXPECT_EQ(menus.shown(), 1);
    };
}

// Days typed into the table (rows as many as days), each row a stage name and values.
guiTest::Step typeDays(std::vector<const char*> days) {
    // The days are captured by value, since the step runs in the modal loop, long after the
    // caller's list is gone.
    return [days](wxDialog& d) {
        AiGrid* grid = timeListDialogOf(d).grid();
        grid->setSize(static_cast<int>(days.size()), -1, true);
        for (int r = 0; r < static_cast<int>(days.size()); ++r) {
            grid->SetCellValue(r, HRTimeCol_Day, days[static_cast<size_t>(r)]);
            grid->SetCellValue(r, HRTimeCol_Stage, wxString::Format("stage %d", r + 1));
            // Third value column, read back as Values.z. Row 0 gets "0.25", row 1 "-1.25" and row
            // 2 "-2.25", so a mix-up of rows would show.
            grid->SetCellValue(r, HRTimeCol_Values + 2, wxString::Format("%d.25", -r));
        }
        // Setting cells from code raises no edit event in wxGrid, so the change has to be
        // announced for the dialog to notice it.
        AiGrid::notifyGridChanged(grid);
    };
}

std::vector<std::string> names(const std::vector<HRTimeHistItem>& list) {
    std::vector<std::string> out;
    for (const HRTimeHistItem& item : list)
        out.push_back(item.Name.text());
    return out;
}

class HRTimeListTest : public HRDialogFixture {
protected:
    // Opens the dialog on the project's data and returns the button that closed it. A test must
    // read the results from data() afterwards, as the dialog is gone by then.
    int run(const std::vector<guiTest::Step>& steps) {
        HrvTimeListDialog dialog(m_frame, &data(), &m_place);
        dialog.buildLayout();
        dialog.SetSize(aiScale(700), aiScale(400));
        return guiTest::runModal(dialog, steps);
    }
    AiSizePos m_place;
};

} // namespace

TEST_F(HRTimeListTest, AppendCloneRenameDeleteAndOkWriteTheListThatSurvivesSaveAndReopen) {
    data().TimeList.clear();
    AiPromptScript script(hrFailOnPrompt);
    // Answers are used up in order: the name for Append, the name for Clone, the new name for
    // Rename and the confirmation for Delete.
    script.answerText(AiPrompt_Text, "creep").answerText(AiPrompt_Text, "creep 2");
    script.answerText(AiPrompt_Text, "shrink").answer(AiPrompt_YesNo, 5100);
    ASSERT_EQ(
        run({listMenu(AiItemsListMenu_Append),
             [](wxDialog& d) {
                 EXPECT_EQ(timeListDialogOf(d).grid()->GetNumberRows(), 1);
                 EXPECT_STREQ(timeListDialogOf(d).currentItem().Name.text(), "creep");
             },
             typeDays({"0", "5", "12"}), listMenu(AiItemsListMenu_Clone),
             [](wxDialog& d) {
                 // The clone takes the stored stages of the item it was made from.
                 EXPECT_EQ(names(timeListDialogOf(d).workingList()), (std::vector<std::string>{"creep", "creep 2"}));
                 // Three stages in the first item show that cloning stored the typed table before
                 // copying.
                 EXPECT_EQ(timeListDialogOf(d).workingList()[0].Count(), 3);
                 EXPECT_EQ(timeListDialogOf(d).grid()->GetNumberRows(), 3);
             },
             listMenu(AiItemsListMenu_Rename),
             [](wxDialog& d) {
                 HrvTimeListDialog& t = timeListDialogOf(d);
                 EXPECT_EQ(t.findLabelCtrl("HRTLCurrName_Name")->GetValue(), "shrink");
                 // The clone is the current item, so this changes its third day from 12 to 20 and
                 // leaves "creep" alone.
                 t.grid()->SetCellValue(2, HRTimeCol_Day, "20");
                 AiGrid::notifyGridChanged(t.grid());
                 // Back to the first item: the edit is stored on the way.
                 t.listBox()->SetSelection(0);
                 // SetSelection raises no selection event in wxWidgets, so the handler is called
                 // directly, as a click would lead to it.
                 t.itemSelected(0);
                 EXPECT_EQ(t.workingList()[1].Stages[2].Day, 20);
                 guiTest::saveScreenshot(&d, "hr_timelist.png");
             },
             listMenu(AiItemsListMenu_Delete), hrPress(wxID_OK)}),
        wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    // The switch made "creep" current, so Delete removed that one and the renamed clone remains.
    ASSERT_EQ(names(data().TimeList), (std::vector<std::string>{"shrink"}));
    const HRTimeHistItem& item = data().TimeList[0];
    ASSERT_EQ(item.Count(), 3);
    EXPECT_EQ((std::vector<int>{item.Stages[0].Day, item.Stages[1].Day, item.Stages[2].Day}),
              (std::vector<int>{0, 5, 20}));
    EXPECT_STREQ(item.Stages[1].Name.text(), "stage 2");
    // The cell text is in display units and the stored value is not, so the expected -1.25 goes
    // through the same conversion.
    EXPECT_DOUBLE_EQ(item.Stages[1].Values.z, data().Settings.fromDisplayUnits(-1.25));

    const std::string saved = save("timelist1.hrb");
    ASSERT_TRUE(m_frame->openProject(saved));
    // Saving the reopened project must give the same bytes, which shows that nothing was lost or
    // reordered by loading.
    EXPECT_EQ(fileBytes(save("timelist2.hrb")), fileBytes(saved));
    EXPECT_EQ(names(data().TimeList), (std::vector<std::string>{"shrink"}));
}

TEST_F(HRTimeListTest, InvalidTablesAreNamedRowByRowAndKeepTheItem) {
    data().TimeList.clear();
    HRTimeHistItem a, b;
    a.Name = "a";
    a.setStageCount(1);
    b.Name = "b";
    b.setStageCount(2);
    // A day that differs from the first stage's, so the check after Cancel can tell the original
    // list from an edited one.
    b.Stages[1].Day = 4;
    data().TimeList = {a, b};
    struct Case {
        std::vector<const char*> days;
        // Rows are counted from 1 and the first fault is the one named: 10, 3, 12 fails in row 2,
        // where 3 follows 10. Equal days count as not ascending, so 0, 5, 5 fails in row 3.
        const char* message;
        // Unreadable text is replaced by "0", while a readable day is kept in plain form: "2,0"
        // becomes "2", but "1,5" is no whole day and becomes "0". Null where no row is left to
        // look at.
        const char* dayCell; // the first row's day afterwards
    } cases[] = {
        {{"0", "5", "5"}, "Not ascending day in row 3\n", "0"},
        {{"10", "3", "12"}, "Not ascending day in row 2\n", "10"},
        {{"abc", "1"}, "Invalid day in row 1\n", "0"},
        // Never a leading part, nor a day clamped to the int range.
        {{"1,5", "2"}, "Invalid day in row 1\n", "0"},
        {{"1a", "2"}, "Invalid day in row 1\n", "0"},
        {{"99999999999", "1"}, "Invalid day in row 1\n", "0"},
        {{"2,0", "1"}, "Not ascending day in row 2\n", "2"},
        {{}, "Invalid count of rows! At least one is required!", nullptr},
    };
    AiPromptScript script(hrFailOnPrompt);
    // One answer is enough: readStageTable hands its message back as text, and a box appears for
    // the refused switch alone.
    script.answer(AiPrompt_Message, 5100);
    std::vector<guiTest::Step> steps;
    for (const Case& c : cases)
        steps.push_back([&c](wxDialog& d) {
            HrvTimeListDialog& t = timeListDialogOf(d);
            typeDays(c.days)(d);
            AIString message;
            // Called directly, so the table is checked without leaving the item and the next case
            // can type over it.
            EXPECT_FALSE(t.readStageTable(message));
            EXPECT_STREQ(message.text(), c.message);
            if (c.dayCell)
                EXPECT_EQ(t.grid()->GetCellValue(0, HRTimeCol_Day), c.dayCell);
        });
    steps.push_back([](wxDialog& d) {
        // A refused switch keeps the item and its table.
        HrvTimeListDialog& t = timeListDialogOf(d);
        typeDays({"3", "2"})(d);
        t.listBox()->SetSelection(1);
        t.itemSelected(1);
        EXPECT_STREQ(t.currentItem().Name.text(), "a");
        // The list box was moved to row 1 first, so finding row 0 here means that the refusal
        // moved it back.
        EXPECT_EQ(t.listBox()->GetSelection(), 0);
        EXPECT_EQ(t.grid()->GetCellValue(1, HRTimeCol_Day), "2");
    });
    steps.push_back(hrPress(wxID_CANCEL));
    EXPECT_EQ(run(steps), wxID_CANCEL);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(script.shown().first()->text.text(), "Not ascending day in row 2\nResolve errors before proceeding!");
    // Cancel after edits: the project's list as it was.
    ASSERT_EQ(names(data().TimeList), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data().TimeList[1].Stages[1].Day, 4);
}

TEST_F(HRTimeListTest, RenameToItsOwnNameIsRefusedAndDeletingTheLastItemLeavesAnEmptyList) {
    data().TimeList.clear();
    HRTimeHistItem only;
    only.Name = "only";
    only.setStageCount(1);
    data().TimeList = {only};
    AiPromptScript script(hrFailOnPrompt);
    // A lone item with a bad table: Append is refused once (the list box reports its lone item as selected on
    // every refresh, which must not ask again).
    script.answer(AiPrompt_Message, 5100);
    // The unchanged name brings up an error message and then the name prompt again, which the last
    // answer on this line leaves without a new name.
    script.answerText(AiPrompt_Text, "only").answer(AiPrompt_Message, 5100).answer(AiPrompt_Text, 5101);
    script.answer(AiPrompt_YesNo, 5100).answer(AiPrompt_Message, 5100);
    EXPECT_EQ(run({typeDays({"2", "1"}), listMenu(AiItemsListMenu_Append),
                   [](wxDialog& d) { EXPECT_EQ(timeListDialogOf(d).workingList().size(), 1u); }, typeDays({"1"}),
                   listMenu(AiItemsListMenu_Rename), listMenu(AiItemsListMenu_Delete),
                   [](wxDialog& d) {
                       // With no item left, the current item is an empty one and the table has no
                       // rows.
                       EXPECT_TRUE(timeListDialogOf(d).currentItem().Name.isEmpty());
                       EXPECT_EQ(timeListDialogOf(d).grid()->GetNumberRows(), 0);
                   },
                   hrPress(HRTimeList_Resize), hrPress(wxID_OK)}),
              wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    std::vector<std::string> captions;
    for (const AIStringListItem* i = script.captions().first(); i; i = i->next)
        captions.push_back(i->text.text());
    // In order: the refused Append, the first name prompt, the refusal of the same name, the
    // second prompt, the question before deleting, and the error raised with no item left.
    EXPECT_EQ(captions, (std::vector<std::string>{"Errors in data!", "Type item name", "Invalid Text", "Type item name",
                                                  "Confirm to delete item", "Errors in data!"}));
    EXPECT_STREQ(script.shown().tail->text.text(), "No valid item selected or appended!");
    // OK with nothing in the list is accepted and writes the empty list to the project.
    EXPECT_TRUE(data().TimeList.empty());
}

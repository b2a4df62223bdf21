// Selection windows: the table of a group's items, edits and flashes going into the selection data, adding items
// by template or type with the name retries, renaming by double click, hiding a group, deleting and clearing.
#include "ai_apphooks.h"
#include "ai_glselwindow.h"
#include "ai_prompt.h"
#include "diadata_test_support.h"
#include "glcanvas_test_support.h"
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using guiTest::failOnPrompt;

// The window shows group 0 of three items. Since b belongs to group 1, the grid has two rows: row
// 0 is data item 0 (a) and row 1 is data item 2 (c), so row and item indices differ in the tests
// below.
struct SelScene {
    SelScene() {
        frame = glTest::makeFrame(400, 400);
        data.diagramKind = 1;
        add("a", 0, true, 0.9f, 0.9f, 0.1f);
        add("b", 1, true, 0.5f, 0.5f, 0.5f);
        add("c", 0, false, 0.2f, 0.4f, 0.7f);
        window = new GridSelWindow(frame, &data, 0, &master);
        window->SetSize(frame->GetClientSize());
        guiTest::flushEvents();
    }
    ~SelScene() {
        // The answers are shared by all tests and may hold references to a test's local variables,
        // so they must not outlast it.
        glTest::editAnswer = nullptr;
        glTest::typeAnswer = nullptr;
        // The frame goes here, before the members are destroyed, because the window was given
        // pointers to data and master.
        glTest::destroyFrame(frame);
    }
    AiSelDataItem* add(const char* name, int group, bool used, float r, float g, float b) {
        AiSelDataItem* item = data.appendNewItem(name, 1, diaTest::kLine2D);
        item->group = group;
        item->used = used;
        item->colour[0] = r;
        item->colour[1] = g;
        item->colour[2] = b;
        return item;
    }
    AiGridSel* grid() const { return window->grid(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < data.count(); ++i)
            out.push_back(data.item(i)->name().text());
        return out;
    }

    wxFrame* frame;
    AiSelDataAll data;
    glTest::CountingMaster master;
    GridSelWindow* window;
};

// An edit answer that types the next name of the list, and OK; Cancel when the list is used up.
std::function<bool(AiSelDataItem&)> typeNames(std::vector<std::string> names, int* calls) {
    // The names are copied but the counter is shared: setting it back to 0 starts the list again,
    // and it must live as long as the answer is in use. A Cancel is not counted.
    return [names, calls](AiSelDataItem& item) {
        if (*calls >= static_cast<int>(names.size()))
            return false;
        item.setName(names[(*calls)++].c_str());
        return true;
    };
}

} // namespace

TEST(GridSelWindow, TableShowsTheGroupsItems) {
    SelScene s;
    AiGridSel* g = s.grid();
    ASSERT_EQ(g->GetNumberRows(), 2);
    EXPECT_EQ(g->GetColLabelValue(0), "Name");
    EXPECT_EQ(g->GetColLabelValue(1), "View");
    EXPECT_EQ(g->GetColLabelValue(2), "Flash");
    EXPECT_EQ(g->GetCellValue(0, 0), "a");
    EXPECT_EQ(g->GetCellValue(1, 0), "c");
    EXPECT_EQ(g->GetCellBackgroundColour(0, 0), *wxWHITE);
    EXPECT_EQ(g->GetCellBackgroundColour(1, 0), *wxLIGHT_GREY) << "unused";
    EXPECT_TRUE(g->IsReadOnly(0, 0));
    // Colour parts are cut off, not rounded: 0.9 * 255 = 229.5 gives 229 and 0.1 * 255 = 25.5
    // gives 25.
    EXPECT_EQ(g->GetCellBackgroundColour(0, 1), wxColour(229, 229, 25));
    // The text colour follows the sum of the three colour parts, to stay readable: 0.9 + 0.9 + 0.1
    // is bright and takes black, 0.2 + 0.4 + 0.7 is darker and takes white.
    EXPECT_EQ(g->GetCellTextColour(0, 1), *wxBLACK) << "sum 1.9";
    EXPECT_EQ(g->GetCellTextColour(1, 1), *wxWHITE) << "sum 1.3";
    EXPECT_EQ(g->GetCellValue(0, 1), "1");
    EXPECT_EQ(g->GetCellValue(0, 2), "0");
    guiTest::saveScreenshot(s.window, "selection_window.png");

    // Fewer items: rows go from the top.
    s.data.removeItem(s.data.item(2));
    // The item was taken straight out of the data, so the table shows it only after a refresh,
    // which shrinks the same grid in place.
    s.window->refresh();
    EXPECT_EQ(g->GetNumberRows(), 1);
}

TEST(GridSelWindow, EditsAndFlashGoIntoTheItems) {
    SelScene s;
    // A click in the Flash column is enough to switch c from 0 to 1 and tell the master.
    guiTest::clickGridCell(s.grid(), 1, 2);
    EXPECT_EQ(s.data.item(2)->flashState, 1);
    EXPECT_GT(s.master.changes, 0);
    EXPECT_GT(s.master.canvasRefreshes, 0);
    s.grid()->SetCellValue(0, 1, "0");
    s.grid()->SetCellValue(1, 1, "x");
    // Setting a cell from code sends no grid event, so the transfer into the items has to be
    // called by hand.
    s.grid()->dataChanged();
    EXPECT_EQ(s.data.item(0)->visState, 0);
    EXPECT_EQ(s.data.item(2)->visState, 1) << "no number keeps the state";

    // The click and the edits above have already raised the counter, so only the difference tells
    // what the button does.
    const int changes = s.master.changes;
    guiTest::pressButton(s.window, GridSelWindow::kClearFlashId);
    EXPECT_EQ(s.data.item(2)->flashState, 0);
    EXPECT_EQ(s.grid()->GetCellValue(1, 2), "0");
    EXPECT_EQ(s.master.changes, changes + 1);
}

TEST(GridSelWindow, AddItemByTypeRetriesTakenNames) {
    SelScene s;
    s.grid()->SelectRow(0);
    // The second argument adds the row to the selection; without it row 1 would replace row 0 and
    // a single row would serve as template.
    s.grid()->SelectRow(1, true);
    int asked = 0, kind = 0, calls = 0;
    glTest::typeAnswer = [&](int* type, int diagramKind) {
        ++asked;
        kind = diagramKind;
        *type = diaTest::kPlain;
        return true;
    };
    // "c" is taken and "" is empty, so each brings up one message and another try; "new" is
    // accepted third.
    glTest::editAnswer = typeNames({"c", "", "new"}, &calls);
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    guiTest::pressButton(s.window, GridSelWindow::kAddId);
    EXPECT_EQ(asked, 1) << "two selected rows: the type comes first";
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(script.shown().first()->text, "Choose another name for item");
    EXPECT_TRUE(s.data.item(2)->used) << "the existing name was marked used";
    ASSERT_EQ(s.data.count(), 4);
    EXPECT_STREQ(s.data.item(3)->name().text(), "new");
    EXPECT_EQ(s.data.item(3)->type, diaTest::kPlain);
    EXPECT_EQ(s.data.item(3)->group, 0);
    EXPECT_EQ(s.master.reloads, 1);
    // Three tries and the marking of c still make one change and one reload.
    EXPECT_EQ(s.master.changes, 1);
}

TEST(GridSelWindow, AddItemFromTemplateAndGivingUp) {
    SelScene s;
    // A value set only on a shows below that the new item is a copy of the selected row.
    s.data.item(0)->privDouble[0] = 7.5;
    s.grid()->SelectRow(0);
    int calls = 0;
    glTest::typeAnswer = [](int*, int) {
        ADD_FAILURE() << "a template row asks no type";
        return false;
    };
    glTest::editAnswer = typeNames({"copy"}, &calls);
    guiTest::pressButton(s.window, GridSelWindow::kAddId);
    ASSERT_EQ(s.data.count(), 4);
    EXPECT_DOUBLE_EQ(s.data.item(3)->privDouble[0], 7.5);

    // Twenty taken names: nothing is added.
    calls = 0;
    glTest::editAnswer = typeNames(std::vector<std::string>(20, "a"), &calls);
    AiPromptScript script(failOnPrompt);
    // Twenty messages for the refused names and one more for giving up make 21.
    for (int i = 0; i < 21; ++i)
        script.answer(AiPrompt_Message, 5100);
    s.grid()->SelectRow(0);
    guiTest::pressButton(s.window, GridSelWindow::kAddId);
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(s.data.count(), 4);
    EXPECT_EQ(script.shown().tail->text, "You should not need more than 20 attempts to get a valid name!!");
}

TEST(GridSelWindow, DoubleClickRenames) {
    SelScene s;
    int calls = 0;
    glTest::editAnswer = typeNames({"a"}, &calls);
    // The name cell is read-only, so renaming goes through the edit answer instead of typing into
    // the grid.
    guiTest::doubleClickGridCell(s.grid(), 0, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.master.changes, 1) << "its own name is accepted";

    calls = 0;
    // The empty name and c's name are each refused with a message, and only "z" reaches the item.
    glTest::editAnswer = typeNames({"", "c", "z"}, &calls);
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    guiTest::doubleClickGridCell(s.grid(), 0, 0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(s.names(), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_NE(s.data.findItemByName("z"), nullptr) << "lookups follow the rename";
}

TEST(GridSelWindow, HideAllAndDelete) {
    SelScene s;
    wxCheckBox* hide = dynamic_cast<wxCheckBox*>(s.window->findCtrl("hideAll"));
    ASSERT_NE(hide, nullptr);
    guiTest::clickCheckBox(hide);
    EXPECT_EQ(s.data.groupHidden[0], 1);
    EXPECT_TRUE(s.data.item(0)->hiddenByGroup);
    EXPECT_FALSE(s.data.item(1)->hiddenByGroup);
    EXPECT_EQ(s.master.changes, 1);
    // The flag is changed behind the window's back; the refresh must bring both the check box and
    // the items' hiddenByGroup into line with it.
    s.data.groupHidden[0] = 0;
    s.window->refresh();
    EXPECT_FALSE(hide->GetValue()) << "the check box follows the stored flag";
    EXPECT_FALSE(s.data.item(0)->hiddenByGroup);

    // Deleting the last item leaves no item; the diagram's filter stays (the selection data keep it).
    s.data.filterText = "_DiaFilterKey_FilterName\nMould\n";
    s.data.countActive = 1;
    // The higher index goes first, as removing item 1 would move c down to its place. Only a is
    // left.
    s.data.removeItem(s.data.item(2));
    s.data.removeItem(s.data.item(1));
    s.window->refresh();
    s.grid()->SelectRow(0);
    guiTest::pressButton(s.window, GridSelWindow::kDeleteId);
    EXPECT_EQ(s.data.count(), 0);
    EXPECT_STREQ(s.data.filterText.text(), "_DiaFilterKey_FilterName\nMould\n");
    EXPECT_EQ(s.data.countActive, 1);
    // The counter runs from the start of the test, so hiding, both refreshes and the deletion
    // together cause a single reload.
    EXPECT_EQ(s.master.reloads, 1);
}

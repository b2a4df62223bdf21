// What minTorp's window shows after each kind of change a user makes, against a fresh window opened on the saved
// project; where the keys are after each command, dialog and chooser; a large item list filtered without a message
// of the toolkit.
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "mt_dialogs.h"
#include "mt_frame.h"
#include "mt_grids.h"
#include "tests/mt_frame_fixture.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/panel.h>

#include <X11/keysym.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

using namespace mtTest;

namespace {

// What a grid shows: its labels, and per cell its text, whether it is bold and the colour painted in it, read from
// the window beside the cell's right edge, where no text reaches (cells out of sight: by their attribute).
std::string gridPicture(wxGrid* grid, const std::string& shot) {
    const wxImage image = guiTest::saveScreenshot(grid->GetGridWindow(), shot + ".png");
    std::ostringstream out;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        out << grid->GetColLabelValue(c) << "|";
    out << "\n";
    const wxSize client = grid->GetGridWindow()->GetClientSize();
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        for (int c = 0; c < grid->GetNumberCols(); ++c) {
            out << grid->GetCellValue(r, c);
            if (grid->GetCellFont(r, c).GetWeight() == wxFONTWEIGHT_BOLD)
                out << " bold";
            const wxRect cell = grid->CellToRect(r, c);
            const wxPoint at =
                grid->CalcScrolledPosition(wxPoint(cell.GetRight() - 4, cell.GetTop() + cell.GetHeight() / 2));
            wxColour colour = grid->GetCellBackgroundColour(r, c);
            if (image.IsOk() && at.x >= 0 && at.y >= 0 && at.x < client.x && at.y < client.y &&
                at.x < image.GetWidth() && at.y < image.GetHeight())
                colour.Set(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
            out << " " << colour.GetAsString(wxC2S_CSS_SYNTAX) << "|";
        }
        out << "\n";
    }
    return out.str();
}

std::string framePicture(AiFrame* frame, const std::string& shot) {
    // In front of its own log window, which shows from the start and may lie over the tables; a busy display maps a
    // new window's grids a little later than the frame.
    frame->Raise();
    for (wxGrid* grid : std::initializer_list<wxGrid*>{frame->itemGrid(), frame->resultGrid(), frame->statixGrid()})
        EXPECT_TRUE(guiTest::becomesDrawable(grid->GetGridWindow()));
    return "items\n" + gridPicture(frame->itemGrid(), shot + "_items") + "results\n" +
           gridPicture(frame->resultGrid(), shot + "_results") + "statistics\n" +
           gridPicture(frame->statixGrid(), shot + "_statistics");
}

using guiTest::onAShownControl;

class MinTorpViewsTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_frame->SetSize(0, 0, 1100, 800);
        guiTest::flushEvents();
    }
    void evaluate() {
        runDialog(MtButton_Evaluate, {pressOk});
        guiTest::flushEvents();
    }
    // "Sort top" or "Sort bottom" from the column label's menu.
    void sortFromMenu(int col, int id) {
        guiTest::MenuScript menus;
        menus.choose(id);
        guiTest::clickGridLabel(m_frame->resultGrid(), -1, col, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(menus.shown(), 1);
        guiTest::flushEvents();
    }
    void key(unsigned long keysym) { guiTest::keyboardChord(m_frame, {keysym}); }
};

} // namespace

// Each kind of change through the window, after the window has painted what it showed before: every cell of the
// three tables (text, weight, painted colour) is what a fresh window opened on the saved project shows once the
// steps the project does not store (evaluation, sorting) are done in it before it paints.
TEST_F(MinTorpViewsTest, EveryChangeShowsWhatAFreshWindowOnTheSavedProjectShows) {
    const int dist = 5, x = 2;
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void(EvalDocument&)> unstored;
    } cases[] = {
        {"Input, OK: the inputs read again",
         [&] {
             evaluate();
             runDialog(MtButton_Input, {pressOk});
         },
         [](EvalDocument&) {}},
        {"Evaluate, OK", [&] { evaluate(); }, [](EvalDocument& d) { d.evaluate(); }},
        {"Sort top on Dist",
         [&] {
             evaluate();
             sortFromMenu(dist, Lv2ResultMenu_SortTop);
         },
         [&](EvalDocument& d) {
             d.evaluate();
             d.sortResults(dist, true);
         }},
        {"Sort bottom on x after Sort top on Dist",
         [&] {
             evaluate();
             sortFromMenu(dist, Lv2ResultMenu_SortTop);
             sortFromMenu(x, Lv2ResultMenu_SortBottom);
         },
         [&](EvalDocument& d) {
             d.evaluate();
             d.sortResults(dist, true);
             d.sortResults(x, false);
         }},
        {"Filter, OK, then Evaluate",
         [&] {
             evaluate();
             runDialog(MtButton_Filter,
                       {[](wxDialog& d) { guiTest::setText(remote(d)->findLabelCtrl("strgPos"), "S2"); }, pressOk});
             guiTest::flushEvents();
             evaluate();
         },
         [](EvalDocument& d) { d.evaluate(); }},
        {"Columns, OK with every column",
         [&] {
             runDialog(MtButton_Columns, {[](wxDialog& d) { setEveryCheckBox(d, true); }, pressOk});
         },
         [](EvalDocument&) {}},
        {"See All off",
         [&] {
             AiCheckCtrl* seeAll = m_frame->findCheckCtrl("ItemTableSeeAll_Name");
             ASSERT_NE(seeAll, nullptr);
             guiTest::clickCheckBox(seeAll);
         },
         [](EvalDocument&) {}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shot = "mintorp_views_" + std::to_string(index++);
        openSample();
        guiTest::flushEvents();
        c.change();
        const std::string path = m_folder + "/changed.l2c";
        ASSERT_TRUE(m_frame->saveProject(path));
        m_frame->updateTitle(false, true);
        const std::string shown = framePicture(m_frame, shot);

        // The fresh window in the same place and size, the changed one out of its way.
        const wxRect place = m_frame->GetRect();
        m_frame->Hide();
        AiFrame* fresh = mtStartFrame(path);
        fresh->SetSize(place);
        guiTest::flushEvents();
        ASSERT_EQ(fresh->projectPath(), path);
        c.unstored(fresh->document());
        const std::string expected = framePicture(fresh, shot + "_fresh");
        fresh->Destroy();
        m_frame->Show();
        guiTest::flushEvents();
        EXPECT_EQ(shown, expected);
    }
}

// After a start, an open, a cancelled chooser, About, a message and each way out of a dialog, the keys are on a
// shown control of the window, and F6 goes to the other column at once, no Tab first.
TEST_F(MinTorpViewsTest, TheKeysAreOnAShownControlAfterEveryCommandAndF6Acts) {
    // As on a user's desktop, a window manager gives the new window the keys.
    guiTest::WindowManager manager;
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"start",
         [&] {
             closeFrame();
             startFrame();
             m_frame->SetSize(0, 0, 1100, 800);
             ASSERT_TRUE(guiTest::becomesActive(m_frame));
         }},
        {"File > Open Project", [&] { openSample(); }},
        {"File > Open Project cancelled",
         [&] {
             AiPromptScript script(failTest);
             script.answer(AiPrompt_File, 5101);
             chooseMenu(MtFrame_Open);
         }},
        {"File > Save Project As cancelled",
         [&] {
             AiPromptScript script(failTest);
             script.answer(AiPrompt_File, 5101);
             chooseMenu(MtFrame_SaveAs);
         }},
        {"Help > About, OK", [&] { guiTest::driveModal({pressOk}, [&] { chooseMenu(MtFrame_About); }); }},
        {"Evaluate, OK", [&] { runDialog(MtButton_Evaluate, {pressOk}); }},
        {"Evaluate, Cancel", [&] { runDialog(MtButton_Evaluate, {pressCancel}); }},
        {"Evaluate, Escape",
         [&] {
             runDialog(MtButton_Evaluate, {[&](wxDialog& d) {
                           guiTest::keyboardDown(&d, XK_Escape);
                           guiTest::keyboardUp(m_frame, XK_Escape);
                       }});
         }},
        {"Filter, OK", [&] { runDialog(MtButton_Filter, {pressOk}); }},
        {"Columns, Cancel", [&] { runDialog(MtButton_Columns, {pressCancel}); }},
        // Last: it leaves no item checked.
        {"Evaluate with nothing checked: the message, OK",
         [&] {
             m_frame->document().m_checkList.clear();
             for (DumpItem& item : m_frame->document().m_items)
                 item.m_checked = 0;
             m_frame->document().changed(EvalChange_Items);
             AiPromptScript script(failTest);
             script.answer(AiPrompt_Message, 5100);
             runDialog(MtButton_Evaluate, {pressOk});
             EXPECT_EQ(script.remaining(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.action();
        guiTest::flushEvents();
        EXPECT_TRUE(onAShownControl(m_frame));
        const bool inItems = aiIsInside(wxWindow::FindFocus(), m_frame->itemPane());
        key(XK_F6);
        EXPECT_TRUE(onAShownControl(m_frame));
        EXPECT_NE(aiIsInside(wxWindow::FindFocus(), m_frame->itemPane()), inItems) << "F6";
        EXPECT_NE(aiIsInside(wxWindow::FindFocus(), m_frame->resultPane()), !inItems) << "F6";
    }
}

// "Select Evaluation" opens with the keys on its first field or on OK, its default button; Return there evaluates.
TEST_F(MinTorpViewsTest, EvaluationDialogOpensOnAControlAndReturnPressesOk) {
    openSample();
    runDialog(
        MtButton_Evaluate, {[&](wxDialog& d) {
            guiTest::flushEvents();
            wxWindow* focus = wxWindow::FindFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus == d.FindWindow(wxID_OK) || aiIsInside(focus, remote(d)->findComboBoxCtrl("alertTable")))
                << "the focus is on " << focus->GetLabel();
            guiTest::keyboardDown(focus, XK_Return);
            guiTest::keyboardUp(m_frame, XK_Return);
        }});
    EXPECT_TRUE(m_frame->isChanged()) << "OK evaluated";
    EXPECT_GT(m_frame->resultGrid()->GetNumberRows(), 0);
}

// "E.g." offers the names each once, blanks left out, in the order the items first show them: a text filter's the
// names of its column, the evaluation's those of the checked items' points. The list is built under the busy cursor
// (the evaluation's evaluates the items), and the chooser shows without it.
TEST_F(MinTorpViewsTest, ExampleButtonsOfferEachNameOnceInTheOrderOfTheItems) {
    const auto offered = [](wxDialog& chooser) {
        std::vector<wxString> names;
        if (wxListBox* list = findChild<wxListBox>(&chooser))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                names.push_back(list->GetString(i));
        return names;
    };
    // Presses "E.g." of the open dialog and reads the chooser it opens, the busy cursor looked at meanwhile.
    const auto example = [&](wxDialog& d, std::vector<wxString>* names) {
        guiTest::SlowCommandProbe probe;
        guiTest::driveModal({[&](wxDialog& chooser) {
                                 *names = offered(chooser);
                                 EXPECT_NE(guiTest::cursorOver(&chooser), "watch");
                             },
                             guiTest::pressStep(wxID_CANCEL)},
                            [&] { guiTest::pressButton(&d, 0); });
        probe.expectBusyEverywhere();
    };

    openSample();
    std::vector<wxString> points;
    runDialog(MtButton_Evaluate, {[&](wxDialog& d) { example(d, &points); }, pressCancel});
    EXPECT_FALSE(points.empty());
    EXPECT_EQ(std::set<wxString>(points.begin(), points.end()).size(), points.size()) << "each point name once";

    EvalDocument& document = m_frame->document();
    document.freeItems();
    const char* const surveySets[] = {"S3", "S1", "S3", " ", "S2", "S1", "S10", "S2"};
    for (const char* name : surveySets)
        document.m_items.appendNew()->m_texts[0] = name;
    document.itemsRead();
    guiTest::flushEvents();
    std::vector<wxString> sets;
    runDialog(MtButton_Filter, {[&](wxDialog& d) { example(d, &sets); }, pressCancel});
    EXPECT_EQ(sets, (std::vector<wxString>{"S3", "S1", "S2", "S10"}));
}

// 21,000 items, as a year of casting reports gives: the item table filled and filtered, the window laid out
// again, and not one message of the toolkit (the harness fails the test on any).
TEST_F(MinTorpViewsTest, FilteringALargeItemListGivesNoToolkitMessage) {
    const int count = 21000;
    EvalDocument& document = m_frame->document();
    for (int i = 0; i < count; ++i) {
        DumpItem* item = document.m_items.appendNew();
        for (int t = 0; t < kItemTextCount; ++t)
            item->m_texts[t].appendFormat("T%d-%d", t, i);
    }
    document.m_checkList.push_back(0);
    document.itemsRead();
    guiTest::flushEvents();
    runDialog(MtButton_Filter,
              {[](wxDialog& d) { guiTest::setText(remote(d)->findLabelCtrl("strgPos"), "T0-1*"); }, pressOk});
    guiTest::flushEvents();
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), count);
    int checked = 0;
    for (const DumpItem& item : document.m_items)
        checked += item.m_checked;
    EXPECT_EQ(checked, 1 + 10 + 100 + 1000 + 10000);
    m_frame->SetSize(0, 0, 900, 600);
    guiTest::flushEvents();
}

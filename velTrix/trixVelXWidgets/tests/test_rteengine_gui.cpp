// The release-test engine frame on a display (Xvfb): navigation and the item grid, files and the recent list,
// recording and window tracking, replay step by step (timer events are sent to OnActTimer, never waited for) and
// automatic runs in a temporary RTE tree. Settings go to a temporary XDG_CONFIG_HOME.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "ai_grid.h"
#include "ai_guireleasetestengine.h"
#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "ai_recenthooks.h"
#include "ai_regkey.h"
#include "ai_rtefile.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "rte_demo_window.h"
#include "vt_test_files.h"

namespace {

// Any folder left under this name is removed with its contents first, so the caller gets an empty
// one. Without that, settings or logs written by an earlier test or an earlier run would be read
// again. A second call with the same name wipes what the first caller put there.
std::string tempFolder(const std::string& name) {
    wxString path = wxFileName::GetTempDir() + "/veltrix_rteengine_" + name;
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
    return path.ToStdString();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// this returns. Binary mode keeps line ends as given. A path that cannot be opened gives no error
// here.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool fileExists(const std::string& path) {
    return wxFileName::FileExists(path);
}

// Copies the linked list into a vector so that a whole list can be compared in one expectation,
// with both sides printed on a mismatch. An empty list gives an empty vector.
std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back(item->text.text());
    return out;
}

// Handed to AiPromptScript as its fault callback. ADD_FAILURE marks the test as failed without
// leaving it, so the code that asked the prompt still runs on and returns normally.
void failOnPromptFault(const char* text) {
    ADD_FAILURE() << text;
}

// A 3 x 2 table as the demo window fills it for count 3 (i, i * i).
AiGTETable squaresTable(int rows) {
    AiGTETable table;
    table.resize(rows, 2);
    // Cells hold text, not numbers. For rows = 3 the rows are 0 0, 1 1 and 2 4, so cell (2, 1) is
    // "4".
    for (int i = 0; i < rows; i++) {
        table.setCell(i, 0, AIString(std::to_string(i).c_str()));
        table.setCell(i, 1, AIString(std::to_string(i * i).c_str()));
    }
    return table;
}

// Every test gets a new demo window and a new engine attached to each other, with the window both
// registered and on the stack as "MainFrame". The helpers drive the engine without waiting for
// real clicks or timer periods.
class RteEngineTest : public ::testing::Test {
protected:
    // The settings folder is emptied and set in the environment before the window and the engine
    // are built, so that settings they read or write from their construction on stay out of the
    // user's own.
    void SetUp() override {
        m_config = tempFolder("config");
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
        window = new DemoWindow(guiTest::hostFrame());
        engine = new AiTestEngineFrame(window, window);
        window->attachEngine(engine);
        // Registering makes the window findable by name for SetPaWin, while pushing puts it on the
        // stack whose top receives Misc and Button items. Replay tests need both: with an empty
        // stack such items fail.
        engine->registerWindow(window, window, "MainFrame");
        engine->pushWindow(window, window, "MainFrame");
    }

    // wxWidgets delays the deletion of a top-level window until events are processed, so the flush
    // is needed to have it gone before the next test builds its own. A test that destroys the
    // window itself has to put a new one in its place first.
    void TearDown() override {
        window->Destroy();
        guiTest::flushEvents();
    }

    std::string log() const { return engine->getLogCtrl()->GetValue().ToStdString(); }
    std::string cell(int row, int col) const { return engine->getGrid()->GetCellValue(row, col).ToStdString(); }
    int rows() const { return engine->getGrid()->GetNumberRows(); }

    // Records one Misc item per name with empty data and leaves the engine in "Idle". Items are
    // added to those already there, and the last one is current afterwards, so callers clear the
    // list before and press "Home" after where it matters.
    void record(const std::vector<std::string>& names) {
        engine->setMode(AiTEMode_Rec);
        for (const std::string& name : names)
            engine->miscAction(AiGTE_Misc, name.c_str(), "", nullptr);
        engine->setMode(AiTEMode_Idle);
    }

    // One replay tick, as the timer sends it.
    void tick() {
        // The handler is called directly and so runs to its end before tick returns, even when the
        // real timer is stopped. Tests can therefore stop the timer after "Run" and count the
        // ticks exactly.
        wxTimerEvent event(engine->getReplayTimer());
        engine->OnActTimer(event);
    }

    // The event goes straight to the engine's handler instead of through the button control, so
    // the action is finished on return and the enabled state of the control or of the demo window
    // plays no part.
    void press(int button) {
        wxCommandEvent click(wxEVT_BUTTON, button);
        engine->GetEventHandler()->ProcessEvent(click);
    }

    std::string m_config;
    // A raw pointer because wxWidgets deletes the window after Destroy.
    DemoWindow* window = nullptr;
    AiTestEngineFrame* engine = nullptr;
};

// Each case starts from three items with the first one current and checks the list, the current
// item and the grid together, since a deletion has to keep all three in step.
TEST_F(RteEngineTest, NavigationAndDeletion) {
    struct Case {
        const char* what;
        std::vector<int> buttons; // from the first item current
        int current;              // index, -1 none
        int count;
    } cases[] = {
        {"< on the first item", {AiTE_Prev}, 0, 3},
        {"> on the last item", {AiTE_End, AiTE_Next}, 2, 3},
        {"> moves on", {AiTE_Next}, 1, 3},
        {"Del on the first", {AiTE_Del}, 0, 2},
        {"Del on the last", {AiTE_End, AiTE_Del}, 1, 2},
        {"Del > on the second", {AiTE_Next, AiTE_DelToEnd}, 0, 1},
        {"Del > on the first", {AiTE_DelToEnd}, -1, 0},
    };
    // For "Del > on the second", "Next" makes index 1 current, then the deletion takes indexes 1
    // and 2. One item is left, and the current position falls back to index 0. Deleting from the
    // first item leaves nothing, hence -1.
    for (const Case& c : cases) {
        engine->clearItems();
        record({"a", "b", "c"});
        press(AiTE_Home);
        for (int button : c.buttons)
            press(button);
        AiGTEItem* current = engine->getCurrentItem();
        EXPECT_EQ(current ? current->index : -1, c.current) << c.what;
        EXPECT_EQ(engine->m_count, c.count) << c.what;
        EXPECT_EQ(rows(), c.count) << c.what;
        // Indexes must run from 0 without a gap after a deletion, because an item's index is also
        // its grid row.
        int index = 0;
        for (AiGTEItem* item = engine->AiGTEItemList::m_first; item; item = item->next)
            EXPECT_EQ(item->index, index++) << c.what;
    }
    // "Del" on the first of three makes the former second current, numbered 0.
    engine->clearItems();
    record({"a", "b", "c"});
    press(AiTE_Home);
    press(AiTE_Del);
    EXPECT_STREQ(engine->getCurrentItem()->name.text(), "b");
    EXPECT_EQ(cell(0, 2), "b");
    // "<" without a current item selects the last.
    engine->setCurrentItem(nullptr);
    press(AiTE_Prev);
    EXPECT_STREQ(engine->getCurrentItem()->name.text(), "c");
    // Only the current row is yellow.
    EXPECT_EQ(engine->getGrid()->GetCellBackgroundColour(1, 0), *wxYELLOW);
    // Two rows are left after the deletion, and "<" made row 1 current. The row that was current
    // before must have been set back to white.
    EXPECT_EQ(engine->getGrid()->GetCellBackgroundColour(0, 0), *wxWHITE);
}

// The grid columns are type 0, result 1, name 2, id 3 and data 4. Data of 62 characters is shown
// whole, while 63 characters get "..." appended; data made of blanks shows as an empty cell. Items
// without an id show -1.
TEST_F(RteEngineTest, GridRowShowsTheItem) {
    const std::string d63(63, 'x'), d62(62, 'y');
    engine->setMode(AiTEMode_Rec);
    engine->miscAction(AiGTE_Misc, "long", d63.c_str(), nullptr);
    engine->miscAction(AiGTE_Misc, "short", d62.c_str(), nullptr);
    engine->miscAction(AiGTE_Misc, "blank", "   ", nullptr);
    engine->buttonPressed(5100, "OK");
    EXPECT_EQ(cell(0, 4), d63 + "...");
    EXPECT_EQ(cell(1, 4), d62);
    EXPECT_EQ(cell(2, 4), "");
    EXPECT_EQ(cell(3, 0), "Button");
    EXPECT_EQ(cell(3, 2), "OK");
    EXPECT_EQ(cell(3, 3), "5100");
    EXPECT_EQ(cell(2, 3), "-1");
    // The last recorded item is current.
    EXPECT_EQ(engine->getCurrentItem()->index, 3);
}

// Outside "Rec" the recording calls leave no trace, neither an item nor a log line. The window
// stack and the register are kept up to date in any case, since a recording or replay started
// later depends on them.
TEST_F(RteEngineTest, RecordingOnlyInRecModeAndWindowTrackingAlways) {
    const std::string before = log();
    engine->buttonPressed(1, "b");
    engine->paramAltered("p", "1");
    engine->miscAction(AiGTE_Misc, "m", "d", nullptr);
    engine->pushTab("t");
    engine->popTab();
    EXPECT_EQ(engine->m_count, 0);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(log(), before);

    // The second push finds "Pane" already on top and is skipped with a log line, so the stack
    // holds MainFrame and one Pane, two entries rather than three.
    engine->pushWindow(window, window, "Pane");
    engine->pushWindow(window, window, "Pane");
    EXPECT_NE(log().find("Push window: winName 'Pane'\nSKIPPED Push window: winName 'Pane'\n"), std::string::npos);
    ASSERT_EQ(engine->stackEntries().size(), 2u);
    // Three pops meet two entries: the first uncovers MainFrame, the second empties the stack, and
    // the third finds it empty and logs the same line again without other effect.
    engine->popWindow();
    engine->popWindow();
    engine->popWindow();
    EXPECT_NE(
        log().find("Pop window, next on stag: 'MainFrame'\nPop window, stag is empty\nPop window, stag is empty\n"),
        std::string::npos);

    DemoWindow* other = new DemoWindow(guiTest::hostFrame());
    // Registering a name a second time replaces the window kept under it, so the lookup gives the
    // later one.
    engine->registerWindow(window, window, "Pane");
    engine->registerWindow(other, other, "Pane");
    EXPECT_EQ(engine->findRegistered("Pane")->window(), other);
    other->Destroy();
    guiTest::flushEvents();
    // A destroyed window counts as missing.
    EXPECT_TRUE(engine->findRegistered("Pane")->isGone());
    EXPECT_EQ(engine->findRegistered("Pane")->remote(), nullptr);
}

// Six calls give five items, because the second change of A directly follows the first and
// overwrites its data, "1" becoming "2", in the list and in the grid row. B, Long and the two tab
// actions make up the rest.
TEST_F(RteEngineTest, RecordsMergesAndLogsShortenedData) {
    engine->setMode(AiTEMode_Rec);
    engine->paramAltered("A", "1");
    engine->paramAltered("A", "2");
    engine->paramAltered("B", "3");
    const std::string data(100, 'd');
    engine->miscAction(AiGTE_Misc, "Long", data.c_str(), nullptr);
    engine->pushTab("Page");
    engine->popTab();
    ASSERT_EQ(engine->m_count, 5);
    EXPECT_STREQ(engine->AiGTEItemList::m_first->data.text(), "2");
    EXPECT_EQ(cell(0, 4), "2");
    // The third item keeps all 100 characters. Shortening concerns the log, which cuts at 80 and
    // appends "...", a different limit from the grid's.
    EXPECT_EQ(engine->AiGTEItemList::m_first->next->next->data.getLength(), 100);
    EXPECT_NE(log().find("miscAction Misc: key 'Long' data '" + std::string(80, 'd') + "...'\n"), std::string::npos);
    EXPECT_NE(log().find("Param altered: paramName 'A', paramValue '2'\n"), std::string::npos);
    EXPECT_NE(log().find("Push tab: tabName 'Page'\nPop tab\n"), std::string::npos);
}

TEST_F(RteEngineTest, BufferedActionsWaitForTheFlush) {
    const std::string before = log();
    engine->flushBufferAction();
    EXPECT_EQ(log(), before); // nothing buffered: no line

    engine->setMode(AiTEMode_Rec);
    // Of the four buffered actions the flush records two, SetPaWin and the button. The push
    // changes the window stack without becoming an item, and the Compare is left out. Nothing
    // shows in the item count before the flush.
    engine->bufferPushWindow(window, window, "Pane");
    engine->bufferAction(AiGTE_SetPaWin, "Pane", nullptr, nullptr);
    engine->bufferButtonPressed(42, "Go");
    engine->bufferAction(AiGTE_Compare, "ignored", nullptr, nullptr);
    EXPECT_EQ(engine->m_count, 0);
    engine->flushBufferAction();
    ASSERT_EQ(engine->m_count, 2);
    EXPECT_EQ(engine->AiGTEItemList::m_first->type, AiGTE_SetPaWin);
    EXPECT_EQ(engine->AiGTEItemList::m_last->id, 42);
    // Entry 0 is the top of the stack, the window pushed last.
    EXPECT_STREQ(engine->stackEntries()[0]->name().text(), "Pane");

    // Buffered in "Rec", flushed in "Idle": dropped, while the push still happens.
    engine->bufferButtonPressed(43, "Later");
    engine->bufferPushWindow(window, window, "Dialog");
    engine->setMode(AiTEMode_Idle);
    engine->flushBufferAction();
    EXPECT_EQ(engine->m_count, 2);
    EXPECT_STREQ(engine->stackEntries()[0]->name().text(), "Dialog");
    const std::string text = log();
    EXPECT_NE(text.rfind("flushBufferAction Start\nPush window: winName 'Dialog'\nflushBufferAction End\n"),
              std::string::npos);
}

// A Compare item sets the recorded table against the live grid of that name, writes "0" or "1" as
// its result and leaves a copy in the corrected run. Each mismatch gives two error lines, one
// naming the step and one giving the reason.
TEST_F(RteEngineTest, CompareResults) {
    // The grid must hold three rows before the steps run, as the expected texts name both counts:
    // 3 from the grid, 5 from the recorded table.
    window->count = 3;
    window->fill();
    struct Case {
        const char* what;
        const char* grid;
        AiGTETable table;
        const char* result;
        std::vector<std::string> errors;
    } cases[] = {
        {"match", "Results", squaresTable(3), "0", {}},
        {"rows differ",
         "Results",
         squaresTable(5),
         "1",
         {"Row 0, commitCurAction: type Compare, name Results", "aiGrid->GetNumberRows(3) != rtTable.getMaxRow(5)"}},
        {"unknown grid",
         "Other",
         squaresTable(3),
         "1",
         {"Row 0, commitCurAction: type Compare, name Other", "unknown aiGrid by req. name"}},
    };
    for (Case& c : cases) {
        // Error lines outlive the items they belong to, so both have to be cleared for a case to
        // be compared with its own lines alone.
        engine->clearItems();
        press(AiTE_ClErr);
        engine->setMode(AiTEMode_Rec);
        engine->miscAction(AiGTE_Compare, c.grid, nullptr, &c.table);
        // "Home" also starts the corrected run anew, which is why it holds exactly one item after
        // the step. When the row counts differ it keeps the recorded size, 5 here, and not the
        // grid's 3.
        press(AiTE_Home);
        press(AiTE_Step);
        AiGTEItem* item = engine->AiGTEItemList::m_first;
        EXPECT_STREQ(item->result.text(), c.result) << c.what;
        EXPECT_EQ(cell(0, 1), c.result) << c.what;
        EXPECT_EQ(lines(engine->getErrorLines()), c.errors) << c.what;
        ASSERT_EQ(engine->getCorrectedRun().m_count, 1) << c.what;
        EXPECT_EQ(engine->getCorrectedRun().m_first->table.getMaxRow(), c.table.getMaxRow()) << c.what;
        // "Step" on the last item leaves it current and the mode "Run".
        EXPECT_EQ(engine->getCurrentItem(), item) << c.what;
        EXPECT_EQ(engine->getMode(), AiTEMode_Run) << c.what;
        // "Step" leaves the mode at "Run", so the engine is stopped before the next round.
        press(AiTE_Stop);
    }
    EXPECT_NE(log().find("unknown aiGrid by req. name\n"), std::string::npos);
    // A cell that differs goes into the corrected copy.
    engine->clearItems();
    AiGTETable wrong = squaresTable(3);
    // The grid shows 2 * 2 = 4 in this cell. The recorded "5" is thus replaced by "4" in the
    // corrected run.
    wrong.setCell(2, 1, AIString("5"));
    engine->setMode(AiTEMode_Rec);
    engine->miscAction(AiGTE_Compare, "Results", nullptr, &wrong);
    press(AiTE_Home);
    press(AiTE_Step);
    EXPECT_STREQ(engine->getCorrectedRun().m_first->table.cellText(2, 1), "4");
    // "Save good" right after "Home" has nothing to save.
    AiPromptScript script(failOnPromptFault);
    script.answer(AiPrompt_Message, 5100);
    press(AiTE_Home);
    engine->saveCorrectedRun();
    EXPECT_EQ(lines(script.shown()), std::vector<std::string>{"Empty list, nothing to export!"});
}

// A failed step gets result "1" and two error lines, and stepping goes on to the next item. Four
// failing items therefore give eight lines.
TEST_F(RteEngineTest, FailedStepsAreCountedAsErrors) {
    engine->setMode(AiTEMode_Rec);
    engine->miscAction(AiGTE_Misc, "NoSuchCommand", "x", nullptr);
    // No window is known under this name. The search takes the entries off the stack as it goes,
    // MainFrame included, and so makes the two following items fail as well, although both would
    // work with the demo window on top.
    engine->miscAction(AiGTE_SetPaWin, "Nowhere", nullptr, nullptr);
    engine->miscAction(AiGTE_Misc, "Fill", nullptr, nullptr);
    engine->buttonPressed(kDemoDoubleId, "Double");
    engine->setMode(AiTEMode_Idle);
    press(AiTE_Home);
    press(AiTE_Step);
    press(AiTE_Step);
    // The stack ran empty: Misc and Button have no window.
    press(AiTE_Step);
    press(AiTE_Step);
    std::vector<std::string> expected = {
        "Row 0, commitCurAction: type Misc, name NoSuchCommand",
        "Unable to deliver misc param: !remWinBase->setGeneralParamToValue()",
        "Row 1, commitCurAction: type SetPaWin, name Nowhere",
        "Unable to set required parent!",
        "Row 2, commitCurAction: type Misc, name Fill",
        "Top AiTERemoteWindowBase is NULL",
        "Row 3, commitCurAction: type Button, name Double",
        "Top Window is NULL",
    };
    EXPECT_EQ(lines(engine->getErrorLines()), expected);
    for (AiGTEItem* item = engine->AiGTEItemList::m_first; item; item = item->next)
        EXPECT_STREQ(item->result.text(), "1") << item->index;
    EXPECT_NE(engine->getErrorCtrl()->GetValue().Find("Top Window is NULL"), wxNOT_FOUND);
    // "ClErr" clears results and error lines.
    press(AiTE_ClErr);
    EXPECT_EQ(engine->getErrorLines().first(), nullptr);
    EXPECT_STREQ(engine->AiGTEItemList::m_first->result.text(), "");
    EXPECT_EQ(engine->getErrorCtrl()->GetValue(), "");
}

TEST_F(RteEngineTest, SetPaWinAndOneTickForChainedItems) {
    DemoWindow* pane = new DemoWindow(guiTest::hostFrame());
    pane->attachEngine(engine);
    engine->registerWindow(pane, pane, "Pane");
    engine->pushWindow(pane, pane, "Pane");
    // The same window stands on the stack under two names. From the top it now reads Dialog, Pane,
    // MainFrame; "Dialog" was pushed without being registered.
    engine->pushWindow(pane, pane, "Dialog");
    // Lists the stack from the top down, the order used in the expected values below.
    auto names = [this]() {
        std::vector<std::string> out;
        for (const RTEWinInfo* e : engine->stackEntries())
            out.push_back(e->name().text());
        return out;
    };
    struct Case {
        const char* target;
        std::vector<std::string> stack;
    } cases[] = {
        {"Dialog", {"Dialog", "Pane", "MainFrame"}}, // already on top: nothing changes
        {"MainFrame", {"MainFrame"}},                // lower: everything above goes
        {"Pane", {"Pane"}},                          // not on the stack: the registered window
    };
    // The stack carries over from case to case, so their order matters. The second case takes
    // Dialog and Pane off, and that is why the third finds no "Pane" there and has to fall back on
    // the register.
    for (const Case& c : cases) {
        engine->clearItems();
        engine->setMode(AiTEMode_Rec);
        engine->miscAction(AiGTE_SetPaWin, c.target, nullptr, nullptr);
        press(AiTE_Home);
        press(AiTE_Step);
        EXPECT_EQ(names(), c.stack) << c.target;
    }
    EXPECT_EQ(engine->getErrorLines().first(), nullptr);

    // Two SetPaWin items and a Button replay in one tick; the button event is processed afterwards.
    engine->clearItems();
    engine->setMode(AiTEMode_Rec);
    engine->miscAction(AiGTE_SetPaWin, "Pane", nullptr, nullptr);
    engine->miscAction(AiGTE_SetPaWin, "MainFrame", nullptr, nullptr);
    engine->buttonPressed(kDemoDoubleId, "Double");
    engine->miscAction(AiGTE_Misc, "Fill", nullptr, nullptr);
    press(AiTE_Home);
    press(AiTE_Run);
    // The real timer is stopped at once, because a tick of its own would replay an extra item and
    // upset the counts below.
    engine->getReplayTimer().Stop();
    window->count = 2;
    tick();
    // One tick has replayed items 0 to 2, so the Misc item at index 3 is next. The count is still
    // 2 because the click is queued; the flush delivers it and doubles the count to 4. The other
    // window stays at 0, which shows that the second SetPaWin took effect before the click.
    EXPECT_EQ(engine->getCurrentItem()->index, 3);
    EXPECT_EQ(window->count, 2);
    guiTest::flushEvents();
    EXPECT_EQ(window->count, 4);
    EXPECT_EQ(pane->count, 0);
    tick();
    EXPECT_EQ(window->commands, std::vector<std::string>{"Fill="});
    EXPECT_EQ(window->committed, std::vector<std::string>{"1 Fill"});
    // The run ends one tick after its last item: this tick finds no current item, logs that and
    // stops.
    tick();
    EXPECT_EQ(engine->getMode(), AiTEMode_Idle);
    EXPECT_NE(log().find("OnActTimer !m_curActItem\nAiTestEngineFrame::stop\n"), std::string::npos);
    // A tick in another mode only stops the timer.
    tick();
    EXPECT_EQ(engine->getMode(), AiTEMode_Idle);

    // A registered window destroyed meanwhile counts as missing.
    pane->Destroy();
    guiTest::flushEvents();
    engine->clearItems();
    engine->setMode(AiTEMode_Rec);
    engine->miscAction(AiGTE_SetPaWin, "Pane", nullptr, nullptr);
    press(AiTE_Home);
    press(AiTE_Step);
    EXPECT_EQ(lines(engine->getErrorLines()).back(), "Unable to set required parent!");
}

// A replayed click takes the user's way: a disabled button, or one in a disabled window (a dialog under a modal
// window), takes nothing, and the run counts the step as an error.
TEST_F(RteEngineTest, ReplayedClicksOnDisabledButtonsAreNotTaken) {
    wxWindow* button = window->FindWindow(kDemoDoubleId);
    ASSERT_TRUE(button);
    struct Case {
        const char* what;
        bool buttonEnabled;
        bool windowEnabled;
        int count;
    } cases[] = {{"enabled", true, true, 4}, {"button disabled", false, true, 2}, {"window disabled", true, false, 2}};
    for (const Case& c : cases) {
        engine->clearItems();
        // The error lines are not cleared between the cases, so the growth is measured instead of
        // the total.
        const size_t errorsBefore = lines(engine->getErrorLines()).size();
        engine->setMode(AiTEMode_Rec);
        engine->buttonPressed(kDemoDoubleId, "Double");
        // The handler doubles the count, so 4 means the click was taken and 2 that it was refused.
        // Setting it for each case keeps the rounds independent.
        window->count = 2;
        button->Enable(c.buttonEnabled);
        window->Enable(c.windowEnabled);
        press(AiTE_Home);
        press(AiTE_Step);
        guiTest::flushEvents(); // the queued click is delivered
        EXPECT_EQ(window->count, c.count) << c.what;
        const bool refused = c.count == 2;
        EXPECT_EQ(lines(engine->getErrorLines()).size(), errorsBefore + (refused ? 1 : 0)) << c.what;
        // Both are enabled again, otherwise the state of one case would decide the result of the
        // next.
        window->Enable();
        button->Enable();
    }
}

// A parameter goes to the control of that name when the window has one. "NotAControl" has none and
// is delivered to the window itself as a general command. Either way the window is told of the
// commit afterwards.
TEST_F(RteEngineTest, SetParamReachesTheControlOrTheWindow) {
    engine->setMode(AiTEMode_Rec);
    engine->paramAltered("Count", "5");
    engine->paramAltered("Squares", "0");
    engine->paramAltered("NotAControl", "x");
    engine->setMode(AiTEMode_Idle);
    press(AiTE_Home);
    press(AiTE_Run);
    engine->getReplayTimer().Stop();
    // Three ticks for three items: unlike SetPaWin, parameter items are not chained within one
    // tick.
    tick();
    tick();
    tick();
    EXPECT_EQ(window->count, 5);
    EXPECT_EQ(window->squares, 0);
    EXPECT_EQ(window->commands, std::vector<std::string>{"NotAControl=x"});
    EXPECT_EQ(window->committed, (std::vector<std::string>{"2 Count", "2 Squares", "2 NotAControl"}));
    // Nothing was recorded while replaying.
    EXPECT_EQ(engine->m_count, 3);
}

// The "Fail" command makes the demo window break the run during the first tick, so "Fill" is not
// reached. In an interactive run this leaves a log line but neither an error line nor a failed
// state, in contrast to automatic runs.
TEST_F(RteEngineTest, InteractiveBreakRunOnlyStops) {
    record({"Fail", "Fill"});
    press(AiTE_Home);
    press(AiTE_Run);
    engine->getReplayTimer().Stop();
    tick();
    EXPECT_EQ(engine->getMode(), AiTEMode_Idle);
    EXPECT_NE(log().find("Break run: the demo cannot go on\n"), std::string::npos);
    EXPECT_EQ(engine->getErrorLines().first(), nullptr);
    EXPECT_FALSE(engine->automaticRunFailed());
    engine->breakRun("not running"); // outside "Run": nothing
    EXPECT_EQ(log().find("not running"), std::string::npos);
}

TEST_F(RteEngineTest, ModeBoxOnlySetsTheMode) {
    record({"Fill"});
    press(AiTE_Home);
    AiComboBoxCtrl* mode = engine->findComboBoxCtrl("TEMode_Name");
    ASSERT_NE(mode, nullptr);
    // The box entries stand in the order of the mode values, so entry 1 is recording and entry 2
    // running. Choosing "Run" here neither starts the timer nor replays an item, as the "Run"
    // button does.
    guiTest::selectComboItem(mode, 1);
    EXPECT_TRUE(engine->isRecording());
    guiTest::selectComboItem(mode, 2);
    EXPECT_TRUE(engine->isRunning());
    EXPECT_FALSE(engine->getReplayTimer().IsRunning());
    EXPECT_TRUE(window->commands.empty());
    // The engine shows its own mode changes there.
    press(AiTE_Stop);
    EXPECT_EQ(mode->getSelection(), AiTEMode_Idle);
}

TEST_F(RteEngineTest, CloseBoxHides) {
    record({"a"});
    engine->Show();
    guiTest::flushEvents(); // the window is mapped
    // The recorded item is still there afterwards, so closing the engine window does not cost the
    // user a recording that has not been saved.
    guiTest::pressCloseBox(engine);
    guiTest::flushEvents();
    EXPECT_FALSE(engine->IsShown());
    EXPECT_EQ(engine->m_count, 1);
}

// A project below a folder named with letters beyond ISO-8859-1: the fields show its name and the path derived from it
// as typed.
TEST_F(RteEngineTest, TheFieldsShowAFolderNamedWithAnyLetters) {
    // The literal is converted explicitly from UTF-8, so the name does not depend on the locale of
    // the test run. Of its letters, ü is in ISO-8859-1 but ł is not, which would expose a
    // conversion through that set.
    const wxString folder = wxString::FromUTF8(tempFolder("names").c_str()) + wxString::FromUTF8("/Prüfung ł");
    wxFileName::Mkdir(folder + "/RTE/sub", 0755, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/RTE/sub/t.rte.xml";
    AiGTEItemList items;
    items.append(AiGTE_Misc, -1, "Fill", nullptr, nullptr);
    ASSERT_TRUE(writeAiRteProject(aiPathBytes(path).text(), items, nullptr, nullptr));
    ASSERT_TRUE(engine->readProject(path));
    EXPECT_EQ(engine->findLabelCtrl("TEFileName_Name")->GetValue(), path);
    const wxString rtePath = engine->findLabelCtrl("TERTEPath_Name")->GetValue();
    EXPECT_NE(rtePath.Find(wxString::FromUTF8("Prüfung ł")), wxNOT_FOUND) << rtePath.utf8_str();
}

TEST_F(RteEngineTest, SaveOpenAndRecentList) {
    const std::string folder = tempFolder("save");
    const std::string path = folder + "/t.rte.xml";
    record({"a", "b"});
    {
        // The script lives just for this block, so its single answer serves the save dialog, and
        // the open dialog below gets a script of its own.
        AiPromptScript script(failOnPromptFault);
        script.answerText(AiPrompt_File, path.c_str());
        engine->saveProject();
    }
    EXPECT_EQ(engine->GetTitle(), "TAZU RTE: " + path);
    ASSERT_TRUE(fileExists(path));
    EXPECT_EQ(engine->getRecentList()[0], path);
    engine->clearItems();
    {
        AiPromptScript script(failOnPromptFault);
        script.answerText(AiPrompt_File, path.c_str());
        engine->onOpenProject();
    }
    EXPECT_EQ(engine->m_count, 2);
    // Opening makes the first item current, whereas recording leaves the last one current. A
    // replay can start right after opening without "Home".
    EXPECT_EQ(engine->getCurrentItem(), engine->AiGTEItemList::m_first);

    // Twelve stored entries: twelve menu entries, the first eleven open a file.
    std::string stored;
    // The stored form joins the entries with '*', one after each. The one existing file is at
    // index 10, the eleventh and last entry that can be opened, so the upper limit itself is
    // tested.
    for (int i = 0; i < 12; i++)
        stored += (i == 10 ? path : folder + "/missing" + std::to_string(i) + ".rte.xml") + "*";
    AiRegKey key(getAppRegistryKey());
    ASSERT_TRUE(key.setString("RTERecentFileList", stored.c_str()));
    engine->loadRecentList();
    wxMenu* file = engine->GetMenuBar()->GetMenu(0);
    // The recent projects are a submenu in the last place of the first menu, and their ids count
    // up from AiTE_MenuRecentFirst.
    wxMenuItem* sub = file->FindItemByPosition(file->GetMenuItemCount() - 1);
    ASSERT_TRUE(sub->IsSubMenu());
    EXPECT_EQ(sub->GetItemLabelText(), "Open Recent Projects");
    EXPECT_EQ(sub->GetSubMenu()->GetMenuItemCount(), 12u);
    EXPECT_EQ(sub->GetSubMenu()->FindItemByPosition(11)->GetId(), AiTE_MenuRecentFirst + 11);
    engine->clearItems();
    EXPECT_TRUE(guiTest::chooseMenu(engine, AiTE_MenuRecentFirst + 10));
    EXPECT_EQ(engine->m_count, 2);
    engine->clearItems();
    engine->openRecent(AiTE_MenuRecentFirst + 11);
    EXPECT_EQ(engine->m_count, 0);
}

// The newest path comes first and the list holds at most ten. Twelve additions therefore leave p11
// down to p2.
TEST(RteRecentListTest, SharedRules) {
    wxArrayString list;
    for (int i = 0; i < 12; i++)
        aiAddToRecentList(list, wxString::Format("/t/p%d", i), false);
    EXPECT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list[0], "/t/p11");
    // p5 is among the ten kept, so adding it brings it to the front and the count stays at ten.
    // The empty name added next changes nothing.
    aiAddToRecentList(list, "/t/p5", false);
    EXPECT_EQ(list[0], "/t/p5");
    EXPECT_EQ(list.GetCount(), 10u);
    aiAddToRecentList(list, "", true);
    EXPECT_EQ(list[0], "/t/p5");
    // A relative name is kept absolute: started in another folder, it would name another file.
    aiAddToRecentList(list, "sub/../p5", false);
    // The relative name is resolved against the working folder, and "sub/.." cancels out. The
    // result is another path than "/t/p5", which moves down to second place.
    EXPECT_EQ(list[0], wxGetCwd() + "/p5");
    EXPECT_EQ(list[1], "/t/p5");
    // A list that earlier versions joined with '*' reads as before; the bytes of each path travel both ways.
    AiRegKey key("Software\\Tazu\\RteRecentTest");
    // A '*' ends an entry rather than separating two. "a**b*tail" thus gives "a", an empty entry
    // and "b", while "tail" has no '*' after it and is dropped. The empty entry is kept on reading
    // and on the way back.
    const std::string stored = "S List=a**b*tail\n";
    key.parse(stored.data(), stored.size());
    wxArrayString split;
    aiReadRecentList(key, "List", split);
    ASSERT_EQ(split.GetCount(), 3u);
    EXPECT_EQ(split[1], "");
    EXPECT_EQ(aiRecentListBytes(split), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(aiRecentListText(aiRecentListBytes(split)), split);
}

// An automatic run in a temporary RTE tree.
class RteAutomaticRunTest : public RteEngineTest {
protected:
    // The base part runs first because the engine must exist. The tree then gets the folder for
    // the project and the one for the logs; m_rte is its root and goes into the parameter file.
    void SetUp() override {
        RteEngineTest::SetUp();
        m_rte = tempFolder("auto") + "/RTE";
        wxFileName::Mkdir(m_rte + "/sub", 0755, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_rte + "/output", 0755, wxPATH_MKDIR_FULL);
    }

    void writeParams(int timer) {
        writeFile(m_rte + "/params.xml", "<AiRTEParams TimerMilliSec='" + std::to_string(timer) +
                                             "'><RtePath PathName='" + m_rte + "'/></AiRTEParams>");
    }

    // A failed ASSERT_TRUE leaves this helper alone and not the calling test, which runs on with
    // the failure recorded.
    void writeProject(const AiGTEItemList& items) {
        ASSERT_TRUE(writeAiRteProject((m_rte + "/sub/t.rte.xml").c_str(), items, nullptr, nullptr));
    }

    // Starts the run and ticks until its end.
    void runToEnd(int timer = 10) {
        // The parameter file has to exist before the start, which reads the timer period and the
        // RTE path from it. The project name is then taken relative to that path.
        writeParams(timer);
        engine->startFromCommandLine("sub/t.rte.xml", m_rte + "/params.xml");
        engine->getReplayTimer().Stop();
        // The limit of 100 ticks turns a run that does not end into failed expectations instead of
        // a hanging test. Flushing after each tick delivers queued clicks before the next item is
        // replayed.
        for (int i = 0; i < 100 && engine->getMode() == AiTEMode_Run; i++) {
            tick();
            guiTest::flushEvents();
        }
    }

    // The log name comes from the project's path below the RTE folder: "sub/t.rte.xml" loses its
    // extension and the slash becomes an underscore, giving "sub_t.txt". The error log has the
    // same name behind "ERROR_".
    std::string runLog() const { return vtTest::fileBytes(m_rte + "/output/sub_t.txt"); }
    std::string errorLog() const { return vtTest::fileBytes(m_rte + "/output/ERROR_sub_t.txt"); }
    bool hasErrorLog() const { return fileExists(m_rte + "/output/ERROR_sub_t.txt"); }

    std::string m_rte;
};

TEST_F(RteAutomaticRunTest, CleanRunQuitsWithoutErrorLog) {
    AiGTEItemList items;
    // The three items build on each other: Count is set to 3, "Fill" fills the grid from it, and
    // the comparison expects the squares of 0 to 2.
    AiGTETable table = squaresTable(3);
    items.append(AiGTE_SetParam, -1, "Count", "3", nullptr);
    items.append(AiGTE_Misc, -1, "Fill", nullptr, nullptr);
    items.append(AiGTE_Compare, -1, "Results", nullptr, &table);
    writeProject(items);
    runToEnd(5);
    EXPECT_EQ(engine->getTimerPeriod(), 10); // held at the control's limit
    EXPECT_TRUE(engine->isAutomaticRun());
    EXPECT_EQ(window->quits, 1);
    EXPECT_FALSE(hasErrorLog());
    EXPECT_FALSE(engine->automaticRunFailed());
    const std::string text = runLog();
    const std::string end = "OnActTimer !m_curActItem\nAiTestEngineFrame::stop\n";
    ASSERT_GE(text.size(), end.size());
    // The stop must be the last thing in the log, and the first step's line stands at position 0,
    // so nothing is written before or after the run's own lines.
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(text.find("Row 0, commitCurAction: type SetParam, name Count\n"), 0u);
}

TEST_F(RteAutomaticRunTest, OpenProjIsDeliveredBelowTheRtePath) {
    AiGTEItemList items;
    items.append(AiGTE_Misc, -1, "OpenProj", "sub/p1", nullptr);
    items.append(AiGTE_Misc, -1, "OpenProj", "C:\\data\\p2", nullptr);
    writeProject(items);
    ASSERT_TRUE(engine->readProject(m_rte + "/sub/t.rte.xml"));
    AIString rte(m_rte.c_str());
    // The engine keeps the RTE path with backslashes and one at the end, so the expected text is
    // converted in the same way.
    rte.replaceChar('/', '\\');
    EXPECT_EQ(std::string(engine->getRtePath().text()), std::string(rte.text()) + "\\");
    press(AiTE_Step);
    press(AiTE_Step);
    // A relative name is put below the RTE path with its slash turned into a backslash. A name
    // that starts with a drive is delivered unchanged.
    EXPECT_EQ(window->commands,
              (std::vector<std::string>{"OpenProj=" + std::string(rte.text()) + "\\sub\\p1", "OpenProj=C:\\data\\p2"}));
}

TEST_F(RteAutomaticRunTest, PromptsAreCancelledAndBreakRunEndsTheRun) {
    AiGTEItemList items;
    items.append(AiGTE_Misc, -1, "Ask", nullptr, nullptr);
    items.append(AiGTE_Misc, -1, "Fail", nullptr, nullptr);
    items.append(AiGTE_Misc, -1, "Fill", nullptr, nullptr);
    writeProject(items);
    runToEnd();
    EXPECT_EQ(window->quits, 1);
    // The cancelled prompt counts as an error but does not end the run, so "Fail" is still
    // delivered. The break then skips "Fill", and the window is told to quit.
    EXPECT_EQ(window->commands, (std::vector<std::string>{"Ask=", "Fail=", "QuitMainFrame="}));
    EXPECT_TRUE(engine->automaticRunFailed());
    EXPECT_EQ(lines(engine->getErrorLines()),
              (std::vector<std::string>{"Prompt answered Cancel in automatic run: 'Demo' Go on?",
                                        "Break run: the demo cannot go on"}));
    // The error log file holds the same lines as the error list, each closed by a line end.
    EXPECT_EQ(errorLog(), "Prompt answered Cancel in automatic run: 'Demo' Go on?\nBreak run: the demo cannot go on\n");
    EXPECT_NE(runLog().find("Break run: the demo cannot go on\n"), std::string::npos);
}

TEST_F(RteAutomaticRunTest, RunsThatCannotStartOrLogStillQuit) {
    struct Case {
        const char* what;
        bool params;
        bool project;
        bool output;
        int quits;
    } cases[] = {
        {"unreadable parameter file", false, true, true, 1},
        {"unreadable project", true, false, true, 1},
        {"no output folder", true, true, false, 1},
    };
    for (const Case& c : cases) {
        // Each case needs a window whose quit count starts at 0 and a complete RTE tree, as the
        // last one removes a folder. The fixture is therefore taken down and set up again by hand;
        // the calls stay paired, since the framework does the first setup and the last teardown.
        TearDown();
        SetUp();
        AiGTEItemList items;
        items.append(AiGTE_Misc, -1, "NoSuchCommand", nullptr, nullptr);
        if (c.project)
            writeProject(items);
        if (!c.output)
            wxFileName::Rmdir(m_rte + "/output", wxPATH_RMDIR_RECURSIVE);
        if (c.params)
            writeParams(10);
        // Without parameters the name points to a file that does not exist in the new tree. The
        // project name stays the same, so in the second case it is the project that cannot be
        // read.
        engine->startFromCommandLine("sub/t.rte.xml", m_rte + (c.params ? "/params.xml" : "/none.xml"));
        engine->getReplayTimer().Stop();
        for (int i = 0; i < 10 && engine->getMode() == AiTEMode_Run; i++)
            tick();
        guiTest::flushEvents();
        EXPECT_EQ(window->quits, c.quits) << c.what;
        EXPECT_TRUE(engine->automaticRunFailed()) << c.what;
    }
}

TEST_F(RteEngineTest, CommandLineWithoutParametersRecordsAndStoresTheRecentList) {
    // Two empty arguments mean a normal start by the user: the engine goes to "Rec" and no
    // automatic run is marked as failed.
    engine->startFromCommandLine("", "");
    EXPECT_EQ(engine->getMode(), AiTEMode_Rec);
    EXPECT_FALSE(engine->automaticRunFailed());
    const std::string folder = tempFolder("recent");
    AiPromptScript script(failOnPromptFault);
    script.answerText(AiPrompt_File, (folder + "/r.rte.xml").c_str());
    engine->saveProject();
    window->Destroy();
    guiTest::flushEvents();
    // TearDown destroys the window, so it needs a new one here. The engine pointer is not used
    // again, as it belonged to the window just destroyed.
    window = new DemoWindow(guiTest::hostFrame());
    AiRegKey key(getAppRegistryKey());
    // The key is read after the window has gone, so the list must have been stored by then. It
    // holds the one saved path, as SetUp began with empty settings.
    EXPECT_EQ(key.queryList("RTERecentFileList", 20), std::vector<std::string>{folder + "/r.rte.xml"});
}

} // namespace

// The progress window of long work: modal from its first call, before it shows; what comes meanwhile runs after the
// work or not at all; Cancel is taken until the work can no longer stop, and refused from then on.
#include "ai_progresswindow.h"
#include "gui_harness.h"
#include "gui_progress.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Work", wxPoint(0, 0), wxSize(400, 300));
        text = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0));
        button = new wxButton(frame, 101, "&Go", wxPoint(0, 40));
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++pressed; });
        frame->Show();
        text->SetFocus();
        guiTest::flushEvents();
    }
    void TearDown() override {
        frame->Destroy();
        guiTest::flushEvents();
    }
    static wxButton* cancelOf(AiProgressWindow& progress) {
        return dynamic_cast<wxButton*>(progress.window()->FindWindow(wxID_CANCEL));
    }

    wxFrame* frame = nullptr;
    wxTextCtrl* text = nullptr;
    wxButton* button = nullptr;
    int pressed = 0;
};

// Before the window shows (a delay longer than the work) and while it shows: the frame takes no click, the control
// with the keys keeps them but gets none, a close request waits until the work is over and a menu command does not
// run inside it.
TEST_F(ProgressWindowTest, NothingRunsInsideTheWorkBeforeOrWhileTheWindowShows) {
    int keys = 0;
    text->Bind(wxEVT_KEY_DOWN, [&keys](wxKeyEvent&) { ++keys; });
    for (const int showAfter : {60000, 0}) {
        SCOPED_TRACE(showAfter);
        guiTest::PostedInputProbe probe(frame);
        {
            AiProgressWindow progress(frame, "Work", showAfter);
            // A key for the control with the keys, as the toolkit hands it on.
            guiTest::runAtNextToolkitTurn([&] {
                wxKeyEvent down(wxEVT_KEY_DOWN);
                down.m_keyCode = 'X';
                down.SetEventObject(text);
                text->ProcessWindowEvent(down);
            });
            EXPECT_FALSE(button->IsEnabled()) << "modal from the first call";
            EXPECT_TRUE(text->IsEnabled()) << "the keys stay where they were";
            probe.post();
            EXPECT_TRUE(progress.step("Reading"));
            EXPECT_EQ(progress.isShown(), showAfter == 0);
            EXPECT_FALSE(guiTest::pressButton(frame, 101));
            probe.post();
            EXPECT_TRUE(progress.step("Placing"));
            EXPECT_TRUE(progress.finishing());
            EXPECT_EQ(probe.closesAfter, 0);
        }
        guiTest::flushEvents();
        probe.expectAnsweredAfterTheWork();
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(keys, 0) << "a key ran inside the work";
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_EQ(wxWindow::FindFocus(), text);
    }
}

// A timer that goes off while the work lets the windows have their turn (an autosave) runs once after the work, not
// inside it.
TEST_F(ProgressWindowTest, TimersThatGoOffDuringTheWorkRunOnceAfterIt) {
    wxTimer timer(frame, 7);
    int inside = 0;
    int after = 0;
    frame->Bind(
        wxEVT_TIMER, [&](wxTimerEvent&) { ++(AiProgressWindow::openCount() > 0 ? inside : after); }, 7);
    {
        AiProgressWindow progress(frame, "Work", 0);
        for (const char* step : {"Reading", "Placing"}) {
            // As the toolkit's timeout calls it, twice before the windows' next turn.
            guiTest::runAtNextToolkitTurn([&] { timer.Notify(); });
            guiTest::runAtNextToolkitTurn([&] { timer.Notify(); });
            EXPECT_TRUE(progress.step(step));
        }
    }
    guiTest::flushEvents();
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(after, 1);
}

// Cancel before the work finishes stops it: the next call says so and finishing() refuses. Once finishing, the
// button is greyed out and a press, the close box or Escape changes nothing.
TEST_F(ProgressWindowTest, CancelIsTakenUntilTheWorkFinishesAndRefusedAfter) {
    {
        AiProgressWindow progress(frame, "Work", 0);
        EXPECT_TRUE(progress.step("Reading"));
        EXPECT_TRUE(guiTest::pressButton(progress.window(), wxID_CANCEL));
        EXPECT_FALSE(progress.advance(1, 2));
        EXPECT_FALSE(progress.step("Placing"));
        EXPECT_FALSE(progress.finishing());
        EXPECT_EQ(progress.stepText(), "Placing") << "what the work reached";
    }
    {
        AiProgressWindow progress(frame, "Work", 0);
        EXPECT_TRUE(progress.step("Reading"));
        EXPECT_TRUE(progress.finishing());
        EXPECT_FALSE(cancelOf(progress)->IsEnabled());
        EXPECT_FALSE(guiTest::pressButton(progress.window(), wxID_CANCEL));
        EXPECT_FALSE(guiTest::pressCloseBox(progress.window()) && progress.cancelled());
        progress.cancel();
        EXPECT_FALSE(progress.cancelled());
        EXPECT_TRUE(progress.step("Placing"));
    }
    guiTest::expectProgressGone(frame);
}

// A press of the window's close box that the toolkit takes only after the work ended (the window waits for deletion
// then) reaches no progress that is gone.
TEST_F(ProgressWindowTest, ACloseThatComesAfterTheWorkReachesNothing) {
    {
        AiProgressWindow progress(frame, "Work", 0);
        EXPECT_TRUE(progress.step("Reading"));
        guiTest::postWindowManagerClose(progress.window());
    }
    guiTest::flushEvents();
    guiTest::expectProgressGone(frame);
}

} // namespace

// The busy cursor shows over every part of every window from the start of the work, before the event loop runs again
// and wherever the pointer was when it began:
// the frame, its menu bar, a window the display keeps apart (as it does an OpenGL canvas) and one with a cursor of its
// own; the progress window shows at once with the arrow for Cancel. A message in the middle of the work suspends it. At
// the end each part has its own cursor again.
TEST_F(ProgressWindowTest, TheBusyCursorShowsOverEveryWindowAndTheProgressAtOnce) {
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(new wxMenu, "&File");
    frame->SetMenuBar(bar);
    wxWindow* apart = new wxWindow(frame, wxID_ANY, wxPoint(200, 40), wxSize(150, 100));
    wxWindow* hand = new wxWindow(frame, wxID_ANY, wxPoint(200, 150), wxSize(150, 100));
    hand->SetCursor(wxCursor(wxCURSOR_HAND));
    guiTest::flushEvents();
    typedef void* (*GetWindow)(void* widget);
    typedef int (*EnsureNative)(void* gdkWindow);
    const GetWindow getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const EnsureNative ensureNative = reinterpret_cast<EnsureNative>(dlsym(RTLD_DEFAULT, "gdk_window_ensure_native"));
    ASSERT_TRUE(getWindow && ensureNative);
    ASSERT_TRUE(ensureNative(getWindow(apart->GetHandle())));
    // The toolkit sets a window's own cursor once it has seen the pointer come in: on a loaded machine some rounds of
    // the loop later (bounded at 5 s).
    const auto settledCursorOver = [](wxWindow* window) {
        std::string cursor = guiTest::cursorOver(window);
        for (int round = 0; round < 500; ++round) {
            guiTest::flushEvents();
            cursor = guiTest::cursorOver(window);
            if (!cursor.empty())
                break;
            wxMilliSleep(10);
        }
        return cursor;
    };
    const std::string handBefore = settledCursorOver(hand);
    EXPECT_NE(handBefore, "watch");

    // Where a file dialog that just closed left it.
    guiTest::putPointerOutside();
    guiTest::SlowCommandProbe probe;
    {
        AiProgressWindow progress(frame, "Work");
        EXPECT_TRUE(progress.isShown()) << "shown at once";
        EXPECT_NE(guiTest::cursorOver(progress.window()->FindWindow(wxID_CANCEL)), "watch") << "Cancel takes a click";
        progress.step("Working");
        {
            // A message in the middle of the work.
            AiBusyCursor::Suspender notBusy;
            EXPECT_NE(guiTest::cursorOver(bar), "watch");
        }
        EXPECT_EQ(guiTest::cursorOver(bar), "watch");
    }
    probe.expectBusyEverywhere();
    EXPECT_GE(probe.looks, 2) << "at the start and at the step";
    EXPECT_GE(probe.places, 5) << "the frame, its menu bar, the text, the button and both windows";
    probe.expectProgressShownWithin(500);
    EXPECT_EQ(settledCursorOver(hand), handBefore);
    EXPECT_FALSE(wxIsBusy());
}

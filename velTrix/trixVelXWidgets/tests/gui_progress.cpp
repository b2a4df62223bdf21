/*
 * Watches long commands from inside their own work and checks what the user would see meanwhile. A
 * recorder or probe hooks into the observers of the progress window and the busy cursor when it is
 * built, gathers state at each call while the command runs, and puts the former observers back
 * when it is destroyed. The expect functions then judge what was gathered, so they come after the
 * command. Since each object saves the observer it replaced, nested ones must end in reverse order
 * of their creation. The helpers near the end tie these pieces together into whole scenarios.
 */
#include "gui_progress.h"

#include "ai_panekeys.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <utility>

namespace guiTest {

namespace {

// Some control in the window takes a click: it is enabled and is not the one with the keys (whose keys the progress
// window refuses) nor around it.
bool controlTakesInput(wxWindow* window, const wxWindow* focus) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsEnabled() || child == focus)
            continue;
        // An enabled child away from the focus settles the answer; one around the focus is
        // searched further. With a panel holding the focused text field and an enabled button, the
        // panel is entered, the field skipped and the button gives true.
        if (!aiIsInside(focus, child) || controlTakesInput(child, focus))
            return true;
    }
    return false;
}

bool takesInput(wxWindow* frame) {
    // A frame with no children has nothing to search, so its own enabled flag decides alone.
    return frame->IsEnabled() && (frame->GetChildren().empty() || controlTakesInput(frame, wxWindow::FindFocus()));
}

} // namespace

ProgressRecorder::ProgressRecorder(wxWindow* frame, const wxString& cancelAt)
    : m_frame(frame), m_cancelAt(cancelAt), m_formerDelay(AiProgressWindow::setShowAfter(0)) {
    m_formerObserver = AiProgressWindow::setObserver([this](AiProgressWindow& progress) {
        const wxWindow* button = progress.window() ? progress.window()->FindWindow(wxID_CANCEL) : nullptr;
        // Recorded before the actions and Cancel below, so that the entry holds the state as the
        // step came, not what they made of it.
        m_seen.push_back(
            {progress.stepText(), progress.isShown(), wxIsBusy(), takesInput(m_frame), button && button->IsEnabled()});
        // The exchange empties the stored action before running it, so it runs once even if the
        // same step text comes again. An action must not call atStep, since growing m_actions
        // would invalidate this loop.
        for (auto& action : m_actions)
            if (action.first == progress.stepText() && action.second)
                std::exchange(action.second, nullptr)();
        if (m_cancelAt.empty() || progress.stepText() != m_cancelAt)
            return;
        // The window's own button, pressed.
        wxWindow* cancel = progress.window() ? progress.window()->FindWindow(wxID_CANCEL) : nullptr;
        // A failed assertion leaves only this lambda; the command then runs on without being
        // cancelled.
        ASSERT_NE(cancel, nullptr) << "no Cancel button at " << m_cancelAt;
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        // Handled at once, not queued: the button's handlers have run before the observer returns
        // to the work.
        cancel->ProcessWindowEvent(click);
    });
}

ProgressRecorder::~ProgressRecorder() {
    // The observer holds `this`, so it is replaced before flushEvents, which could otherwise reach
    // a recorder half destroyed.
    AiProgressWindow::setObserver(m_formerObserver);
    AiProgressWindow::setShowAfter(m_formerDelay);
    flushEvents();
}

void ProgressRecorder::atStep(const wxString& step, std::function<void()> action) {
    m_actions.emplace_back(step, std::move(action));
}

std::vector<wxString> ProgressRecorder::steps() const {
    std::vector<wxString> steps;
    for (const Seen& s : m_seen)
        steps.push_back(s.step);
    return steps;
}

void ProgressRecorder::expectShownBusyAndModal() const {
    // With no steps recorded this checks nothing, so a test should compare steps() as well.
    for (const Seen& s : m_seen) {
        EXPECT_TRUE(s.shown) << s.step;
        EXPECT_TRUE(s.busy) << s.step;
        EXPECT_FALSE(s.frameTakesInput) << s.step << ": the frame takes no input while the progress shows";
    }
}

PostedInputProbe::PostedInputProbe(wxWindow* frame) : m_frame(frame), m_commandId(wxWindow::NewControlId()) {
    frame->Bind(wxEVT_CLOSE_WINDOW, &PostedInputProbe::onClose, this);
    frame->Bind(wxEVT_MENU, &PostedInputProbe::onCommand, this, m_commandId);
}

PostedInputProbe::~PostedInputProbe() {
    // The weak reference is null once the frame has been destroyed, and then there is nothing left
    // to unbind.
    if (!m_frame)
        return;
    m_frame->Unbind(wxEVT_CLOSE_WINDOW, &PostedInputProbe::onClose, this);
    m_frame->Unbind(wxEVT_MENU, &PostedInputProbe::onCommand, this, m_commandId);
}

void PostedInputProbe::post() {
    ASSERT_TRUE(m_frame);
    ++posted;
    // Both come at the toolkit's next turn, as from the desktop: inside the work if it lets them.
    postWindowManagerClose(m_frame);
    wxWeakRef<wxWindow> frame = m_frame;
    const int id = m_commandId;
    // Captures the weak reference and the id rather than `this`, so a turn that comes after the
    // probe or the frame has gone touches neither.
    runAtNextToolkitTurn([frame, id] {
        if (!frame)
            return;
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    });
}

void PostedInputProbe::onClose(wxCloseEvent& event) {
    // An open progress window is what counts as being inside the work. The event is not skipped,
    // so the handlers the frame had before do not see it.
    ++(AiProgressWindow::openCount() > 0 ? closesInside : closesAfter);
    if (event.CanVeto())
        event.Veto();
}

void PostedInputProbe::onCommand(wxCommandEvent&) {
    // A command that comes after the work is taken here without being counted; only one that runs
    // too early matters to the check.
    if (AiProgressWindow::openCount() > 0)
        ++commandsInside;
}

void PostedInputProbe::expectAnsweredAfterTheWork() const {
    // Without this, a step that never came would leave all counts at zero and the checks below
    // would pass.
    EXPECT_GT(posted, 0) << "nothing was posted: the step did not come";
    EXPECT_EQ(closesInside, 0) << "a close request was answered inside the work";
    EXPECT_EQ(closesAfter, posted) << "a close request was lost";
    EXPECT_EQ(commandsInside, 0) << "a menu command ran inside the work";
}

void cancelAtEachStep(wxWindow* frame, const std::vector<wxString>& steps, const std::function<void()>& command,
                      const std::function<void()>& kept) {
    // Step texts must differ from one another, because Cancel is pressed at the first match: with
    // A, B, A the third run would stop at the first A. For A, B, C the run with `at` 1 expects A,
    // B.
    for (size_t at = 0; at < steps.size(); ++at) {
        SCOPED_TRACE(steps[at]);
        // Outlives the recorder, so that it still counts the close requests answered when the
        // recorder's destructor and expectProgressGone flush the events.
        PostedInputProbe probe(frame);
        {
            ProgressRecorder progress(frame, steps[at]);
            // The recorder runs actions before it presses Cancel, so the input is already posted
            // when the cancelling begins.
            progress.atStep(steps[at], [&] { probe.post(); });
            command();
            EXPECT_EQ(progress.steps(), std::vector<wxString>(steps.begin(), steps.begin() + at + 1));
            progress.expectShownBusyAndModal();
        }
        expectProgressGone(frame);
        probe.expectAnsweredAfterTheWork();
        kept();
    }
}

namespace {

// The name of the cursor the display shows with the pointer at (x, y) of the screen ("watch" for the busy cursor).
std::string cursorAt(Display* dpy, int x, int y) {
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, x, y);
    // Waits until the server has carried out the move, so the cursor read next belongs to the new
    // place.
    XSync(dpy, False);
    XFixesCursorImage* image = XFixesGetCursorImage(dpy);
    // Copied into a string before XFree releases the image; a missing image or name gives
    // "(unnamed)", which counts as not busy.
    std::string name = image && image->name ? image->name : "(unnamed)";
    if (image)
        XFree(image);
    return name;
}

void collectPlaces(wxWindow* window, std::vector<wxWindow*>& into) {
    // A hidden window ends its whole branch, as nothing inside it can be seen either.
    if (!window->IsShown() || window->IsBeingDeleted())
        return;
    into.push_back(window);
    if (wxFrame* frame = dynamic_cast<wxFrame*>(window))
        if (frame->GetMenuBar())
            into.push_back(frame->GetMenuBar());
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            collectPlaces(child, into);
}

} // namespace

SlowCommandProbe::SlowCommandProbe() {
    // No progress window is known when the busy cursor begins, so null is passed and no place
    // counts as covered. The delay before the progress window shows is left as it is, unlike in
    // ProgressRecorder, so that shownAtMs measures the real one.
    m_formerBusy = AiBusyCursor::setObserver([this] { look(nullptr); });
    m_formerProgress = AiProgressWindow::setObserver([this](AiProgressWindow& progress) {
        // The negative start value means "not shown yet", so only the first showing is kept.
        if (progress.isShown() && shownAtMs < 0)
            shownAtMs = progress.shownAtMs();
        look(progress.window());
    });
}

SlowCommandProbe::~SlowCommandProbe() {
    AiBusyCursor::setObserver(m_formerBusy);
    AiProgressWindow::setObserver(m_formerProgress);
    flushEvents();
}

void SlowCommandProbe::look(const wxWindow* progress) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = display.type == wxDisplayX11 ? static_cast<Display*>(display.dpy) : nullptr;
    ASSERT_NE(dpy, nullptr) << "the cursor is looked at on an X display";
    ++looks;
    // The empty rectangle used for a hidden or absent window contains no point, so it excludes
    // nothing below.
    const wxRect over = progress && progress->IsShown() ? progress->GetScreenRect() : wxRect();
    const wxRect screen(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    Window root = 0, child = 0;
    int x0 = 0, y0 = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    // Remembers where the pointer was; it goes back there at the end, so one look does not change
    // the starting place for the next.
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &x0, &y0, &wx, &wy, &mask);
    for (wxWindow* top : wxTopLevelWindows) {
        if (top == progress || !top->IsShown())
            continue;
        std::vector<wxWindow*> windows;
        collectPlaces(top, windows);
        // Where the server has the window now: a place wx counts in it may lie outside it a moment longer.
        const wxRect topRect = top->GetScreenRect().Intersect(serverScreenRect(top));
        for (wxWindow* window : windows) {
            const wxRect rect = window->GetScreenRect();
            if (rect.IsEmpty())
                continue;
            // The middle of the window: a rectangle at 100,50 of 200x30 gives 200,65.
            const wxPoint at(rect.x + rect.width / 2, rect.y + rect.height / 2);
            // What the progress window covers shows its arrow; what lies off the screen or the window shows nothing.
            if (over.Contains(at) || !screen.Contains(at) || !topRect.Contains(at))
                continue;
            // Counted only after the exclusions above, so `places` is the number of points really
            // tried.
            ++places;
            const std::string cursor = cursorAt(dpy, at.x, at.y);
            if (cursor != "watch")
                notBusy.push_back(std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) + " '" +
                                  std::string(window->GetName().utf8_str()) + "' at " + std::to_string(at.x) + "," +
                                  std::to_string(at.y) + ": " + cursor);
        }
    }
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, x0, y0);
    XSync(dpy, False);
}

std::string cursorOver(const wxWindow* window) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = display.type == wxDisplayX11 ? static_cast<Display*>(display.dpy) : nullptr;
    // Without an X display the result is empty, which differs from the "(unnamed)" of a cursor
    // without a name.
    if (!dpy)
        return std::string();
    const wxRect rect = window->GetScreenRect();
    return cursorAt(dpy, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

void putPointerOutside() {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = display.type == wxDisplayX11 ? static_cast<Display*>(display.dpy) : nullptr;
    ASSERT_NE(dpy, nullptr);
    const int w = DisplayWidth(dpy, DefaultScreen(dpy)), h = DisplayHeight(dpy, DefaultScreen(dpy));
    // The last pixel is one less than the size: on a 1920x1080 screen the first corner tried is
    // 1919,1079.
    for (const wxPoint& at : {wxPoint(w - 1, h - 1), wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(0, 0)}) {
        bool covered = false;
        for (wxWindow* top : wxTopLevelWindows)
            covered = covered || (top->IsShown() && top->GetScreenRect().Contains(at));
        if (covered)
            continue;
        XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, at.x, at.y);
        XSync(dpy, False);
        flushEvents();
        return;
    }
    FAIL() << "the program's windows cover every corner of the screen";
}

void expectFeedbackOfSlowCommand(wxWindow* frame, const std::function<void()>& command, bool progress) {
    // Done before the probe exists, so the events flushed while moving the pointer are not taken
    // for the command's work.
    putPointerOutside();
    {
        SlowCommandProbe probe;
        command();
        probe.expectBusyEverywhere();
        // Checked while the probe lives; its scope then ends, so the former observers are back
        // before the final state is checked.
        if (progress)
            probe.expectProgressShownWithin(500);
    }
    expectProgressGone(frame);
}

void SlowCommandProbe::expectBusyEverywhere() const {
    // An empty `notBusy` proves nothing unless something was looked at, hence the two counts
    // first.
    EXPECT_GT(looks, 0) << "the command's work was never looked at: no busy cursor began";
    EXPECT_GT(places, 0) << "no window to put the pointer on";
    std::string all;
    for (const std::string& place : notBusy)
        all += "\n  " + place;
    EXPECT_TRUE(notBusy.empty()) << notBusy.size() << " of " << places << " places without the busy cursor:" << all;
}

void SlowCommandProbe::expectProgressShownWithin(long ms) const {
    // Stops here when no window showed, since the initial -1 would pass the comparison with any
    // limit such as 500.
    ASSERT_GE(shownAtMs, 0) << "no progress window showed";
    EXPECT_LE(shownAtMs, ms) << "the progress window showed " << shownAtMs << " ms after the command began";
}

void expectProgressGone(wxWindow* frame) {
    // Lets pending work finish first, as wx puts off deleting a destroyed top-level window until
    // the event loop is idle.
    flushEvents();
    EXPECT_FALSE(wxIsBusy());
    EXPECT_TRUE(takesInput(frame));
    for (wxWindow* top : wxTopLevelWindows)
        EXPECT_FALSE(top->IsKindOf(wxCLASSINFO(wxDialog)) && top->GetLabel() == "Open Project")
            << "a progress window is left";
}

} // namespace guiTest

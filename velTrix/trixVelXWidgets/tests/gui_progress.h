// What the progress windows of a long command show, recorded at each step while a recorder lives, and Cancel pressed
// at a chosen step, so that a test checks the window by what it showed, not by how long the work took:
//
//     guiTest::ProgressRecorder progress(frame, "Reading the segments");  // Cancel pressed at that step
//     ... the open command ...
//     EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Reading the file", ...}));
//     progress.expectShownBusyAndModal();
//     guiTest::expectProgressGone(frame);
//
// A close request and a menu command posted during the work, to see that neither runs inside it:
//
//     guiTest::PostedInputProbe probe(frame);
//     progress.atStep("Reading the segments", [&] { probe.post(); });
//     ... the command ...
//     probe.expectAnsweredAfterTheWork();
#ifndef VELTRIX_TESTS_GUI_PROGRESS_H
#define VELTRIX_TESTS_GUI_PROGRESS_H

#include "ai_busycursor.h"
#include "ai_progresswindow.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace guiTest {

class ProgressRecorder {
public:
    // The windows show at their first step while the recorder lives; `cancelAt` names the step at which the window's
    // Cancel button is pressed (none when empty). `frame` is the window the command runs in.
    ProgressRecorder(wxWindow* frame, const wxString& cancelAt = wxString());
    ~ProgressRecorder();
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    struct Seen {
        wxString step;
        bool shown;           // the progress window on screen
        bool busy;            // the busy cursor
        bool frameTakesInput; // the frame enabled
        bool cancellable;     // the window's Cancel button enabled
    };
    const std::vector<Seen>& seen() const { return m_seen; }
    // Runs `action` when the step shows, before the windows have their turn in it (after Cancel, if pressed there).
    void atStep(const wxString& step, std::function<void()> action);
    std::vector<wxString> steps() const;
    // Every step showed the window and the busy cursor, the frame taking no input.
    void expectShownBusyAndModal() const;

private:
    wxWindow* m_frame;
    wxString m_cancelAt;
    std::vector<Seen> m_seen;
    std::vector<std::pair<wxString, std::function<void()>>> m_actions;
    AiProgressWindow::Observer m_formerObserver;
    int m_formerDelay;
};

// Posts to a frame what may come during long work: a close request as the window manager sends it and a menu
// command (of an id of its own) as a menu or an accessibility action sends it, and notes when each is answered. The
// probe's handlers go first and keep the frame open.
class PostedInputProbe {
public:
    explicit PostedInputProbe(wxWindow* frame);
    ~PostedInputProbe();
    PostedInputProbe(const PostedInputProbe&) = delete;
    PostedInputProbe& operator=(const PostedInputProbe&) = delete;

    void post();
    // After the command and flushEvents: each close request posted was answered once, after the work, and no
    // command ran inside it.
    void expectAnsweredAfterTheWork() const;

    int posted = 0;
    int closesInside = 0;
    int closesAfter = 0;
    int commandsInside = 0;

private:
    void onClose(wxCloseEvent& event);
    void onCommand(wxCommandEvent& event);

    wxWeakRef<wxWindow> m_frame;
    int m_commandId;
};

// A command cancelled at each of its steps in turn, a close request and a menu command posted at that step: each run
// shows the steps up to it in the modal window, answers the posted input after the work, and leaves no window;
// `kept` then checks what Cancel keeps.
void cancelAtEachStep(wxWindow* frame, const std::vector<wxString>& steps, const std::function<void()>& command,
                      const std::function<void()>& kept);

// What a slow command shows while its work runs, looked at from inside the work: the cursor the display shows with
// the pointer put on each window of the program in turn (top-level windows, their menu bars and every window inside,
// canvases and grids among them), when the busy cursor begins and at each step of a progress window; and when the
// progress window showed, counted from the command's start by the progress window's own clock:
//
//     guiTest::SlowCommandProbe probe;
//     ... the command ...
//     probe.expectBusyEverywhere();
//     probe.expectProgressShownWithin(500);
class SlowCommandProbe {
public:
    SlowCommandProbe();
    ~SlowCommandProbe();
    SlowCommandProbe(const SlowCommandProbe&) = delete;
    SlowCommandProbe& operator=(const SlowCommandProbe&) = delete;

    // The display was looked at inside the work, and every place showed the busy cursor.
    void expectBusyEverywhere() const;
    // A progress window showed within `ms` of the command's start.
    void expectProgressShownWithin(long ms) const;

    int looks = 0;
    int places = 0;
    // "<window> at x,y: <cursor>" where another cursor showed.
    std::vector<std::string> notBusy;
    long shownAtMs = -1;

private:
    void look(const wxWindow* progress);

    AiBusyCursor::Observer m_formerBusy;
    AiProgressWindow::Observer m_formerProgress;
};

// The name of the cursor the display shows with the pointer over the middle of `window` ("watch" for the busy cursor);
// the pointer stays there.
std::string cursorOver(const wxWindow* window);

// Runs a slow command as a user starts it, the pointer away from the program's windows (where a file dialog or a menu
// left it), and checks it from inside its work: the busy cursor everywhere and, where `progress`, its progress window
// within half a second of its start; after it, no busy cursor, no progress window and the frame taking input.
void expectFeedbackOfSlowCommand(wxWindow* frame, const std::function<void()>& command, bool progress);

// Puts the pointer on the screen outside every window of the program (where it is when a file dialog closed over
// another part of the screen), and lets the toolkit see it there.
void putPointerOutside();

// After the command: no busy cursor, the frame takes input again and no progress window is left.
void expectProgressGone(wxWindow* frame);

} // namespace guiTest

#endif

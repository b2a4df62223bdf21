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

#include "ai_progresswindow.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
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

// After the command: no busy cursor, the frame takes input again and no progress window is left.
void expectProgressGone(wxWindow* frame);

} // namespace guiTest

#endif

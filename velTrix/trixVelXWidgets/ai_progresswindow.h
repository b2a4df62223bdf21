// The progress of long work that runs on the GUI thread (opening a large project): the busy cursor over every window
// from the start, and a small window over the frame with the step, a gauge and Cancel, shown once the command has run
// for the delay (at once unless set otherwise), counted from the outermost busy scope (an open from the moment the file
// was chosen). From the first call the
// other windows take no input, as under a modal dialog: the work's calls let the windows paint and the Cancel button
// answer, and nothing else runs inside the work. A close request or a timer (an autosave) that comes meanwhile is
// answered once the work is over; menu commands, keys, clicks and actions on other windows are refused.
#ifndef VELTRIX_WIDGETS_AI_PROGRESSWINDOW_H
#define VELTRIX_WIDGETS_AI_PROGRESSWINDOW_H

#include "ai_busycursor.h"
#include "ai_progress.h"

#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxDialog;
class wxEvent;
class wxEvtHandler;
class wxGauge;
class wxStaticText;
class wxWindow;

// How long a command runs with the busy cursor alone before the window shows (milliseconds): at once, as the work's
// first phase (reading a file) may pass no call on which a later show could happen.
constexpr int kAiProgressShowAfterMs = 0;

class AiProgressWindow : public AIProgress {
public:
    // `title` is the window's caption ("Open Project"); showAfterMs 0 shows it at once, a negative one takes the delay
    // set for all (setShowAfter).
    AiProgressWindow(wxWindow* parent, const wxString& title, int showAfterMs = -1);
    ~AiProgressWindow() override;
    AiProgressWindow(const AiProgressWindow&) = delete;
    AiProgressWindow& operator=(const AiProgressWindow&) = delete;

    bool step(const char* text) override;
    bool advance(long long done, long long total) override;
    bool cancelled() const override { return m_cancelled; }
    // Takes a Cancel still on its way, then greys the button out: from here the work completes.
    bool finishing() override;

    // What the Cancel button, the close box and Escape do; nothing once the work is finishing.
    void cancel();
    // Lets the windows have their turn until `window`, which the work opened, is on the display at the size the
    // toolkit gives it there (bounded): what the work draws into it next is drawn once, for that size. False when
    // the work was cancelled.
    bool waitUntilShown(wxWindow* window);

    // What shows: whether the window is on screen, its step text and the gauge's percentage.
    bool isShown() const;
    wxString stepText() const { return m_step; }
    int percent() const { return m_percent; }
    wxDialog* window() const { return m_dialog; }
    // The control that had the keys when the window opened, which gets them back as it closes (null: none).
    wxWindow* focusBefore() const { return m_focus.get(); }
    // When the window showed, in milliseconds since the command began (-1: not yet).
    long shownAtMs() const { return m_shownAtMs; }

    // Called at each step once it shows, before the windows have their turn, with the window (tests record what
    // shows and press Cancel; null: none). Returns the former one.
    typedef std::function<void(AiProgressWindow&)> Observer;
    static Observer setObserver(Observer observer);
    // The delay of windows made without one of their own (kAiProgressShowAfterMs until set; tests set 0 so that what
    // shows does not hang on the machine's speed). Returns the former one.
    static int setShowAfter(int ms);
    // How many progress windows are open: the work of a long command runs while one is.
    static int openCount();

private:
    class InputFilter;

    void showIfDue();
    // Lets the windows have their turn until the display shows the window (bounded), then paints it.
    void waitUntilOnScreen();
    void build();
    // Disables what the windows hold but the control with the keys and the windows around it; at each step again,
    // for the windows the work opened meanwhile.
    void disableOtherWindows();
    void disableAround(const std::vector<wxWindow*>& parts, const wxWindow* keys);
    void onCancel(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);
    // Lets the windows paint, and while this one shows, its Cancel answer.
    void pump();
    // While the work's call lets the windows have their turn: what an event for another window becomes (keeps,
    // refuses or lets it through as wxEventFilter answers).
    int filter(wxEvent& event);
    bool isOwnEvent(const wxEvent& event) const;
    // The close requests and deferred calls that came during the work, posted again after it.
    void postHeld();

    std::unique_ptr<AiBusyCursor> m_busy;
    wxWindow* m_parent;
    wxString m_title;
    int m_showAfterMs;
    wxStopWatch m_clock;
    long m_shownAtMs = -1;
    long m_lastPump = 0; // m_clock's milliseconds at the last pump
    wxString m_step;
    int m_percent = 0;
    bool m_cancelled = false;
    bool m_finishing = false;
    int m_pumping = 0;
    wxDialog* m_dialog = nullptr;
    wxStaticText* m_stepLabel = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_cancelButton = nullptr;
    // What disableOtherWindows() disabled, enabled again at the end.
    std::vector<wxWeakRef<wxWindow>> m_disabled;
    std::unique_ptr<InputFilter> m_filter;
    struct Held {
        wxWeakRef<wxEvtHandler> target;
        std::unique_ptr<wxEvent> event;
    };
    std::vector<Held> m_held;
    // Where the keys were when the work began: they go back there after it.
    wxWeakRef<wxWindow> m_focus;
};

// Whether the window is a progress window's: it shows beside the work and takes no keys of its own.
bool aiIsProgressWindow(const wxWindow* window);

#endif

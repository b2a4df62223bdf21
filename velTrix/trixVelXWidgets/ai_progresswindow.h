// The progress of long work that runs on the GUI thread (opening a large project): the busy cursor from the start,
// and once the work lasts, a small window over the frame with the step, a gauge and Cancel. While the window shows,
// the other windows take no input; the work's calls let the windows paint and the Cancel button answer.
#ifndef VELTRIX_WIDGETS_AI_PROGRESSWINDOW_H
#define VELTRIX_WIDGETS_AI_PROGRESSWINDOW_H

#include "ai_progress.h"

#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>

class wxButton;
class wxDialog;
class wxGauge;
class wxStaticText;
class wxWindow;
class wxWindowDisabler;

// How long work runs with the busy cursor alone before the window shows (milliseconds).
constexpr int kAiProgressShowAfterMs = 500;

class AiProgressWindow : public AIProgress {
public:
    // `title` is the window's caption ("Open Project"); showAfterMs 0 shows it at the first step, a negative one
    // takes the delay set for all (setShowAfter).
    AiProgressWindow(wxWindow* parent, const wxString& title, int showAfterMs = -1);
    ~AiProgressWindow() override;
    AiProgressWindow(const AiProgressWindow&) = delete;
    AiProgressWindow& operator=(const AiProgressWindow&) = delete;

    bool step(const char* text) override;
    bool advance(long long done, long long total) override;
    bool cancelled() const override { return m_cancelled; }

    // What the Cancel button, the close box and Escape do.
    void cancel() { m_cancelled = true; }

    // What shows: whether the window is on screen, its step text and the gauge's percentage.
    bool isShown() const;
    wxString stepText() const { return m_step; }
    int percent() const { return m_percent; }
    wxDialog* window() const { return m_dialog; }

    // Called after each step shows, with the window (tests record what shows; null: none). Returns the former one.
    typedef std::function<void(AiProgressWindow&)> Observer;
    static Observer setObserver(Observer observer);
    // The delay of windows made without one of their own (kAiProgressShowAfterMs until set; tests set 0 so that what
    // shows does not hang on the machine's speed). Returns the former one.
    static int setShowAfter(int ms);

private:
    void showIfDue();
    void build();
    // Lets the windows paint, and while this one shows, its Cancel answer.
    void pump();

    wxWindow* m_parent;
    wxString m_title;
    int m_showAfterMs;
    wxStopWatch m_clock;
    long m_lastPump = 0; // m_clock's milliseconds at the last pump
    wxString m_step;
    int m_percent = 0;
    bool m_cancelled = false;
    wxDialog* m_dialog = nullptr;
    wxStaticText* m_stepLabel = nullptr;
    wxGauge* m_gauge = nullptr;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    // Where the keys went before the window showed: disabling the frame took the focus away.
    wxWeakRef<wxWindow> m_focus;
};

#endif

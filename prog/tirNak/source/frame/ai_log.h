// tirNak's log output in the GUI: every message of the model's aiLogMessage goes to wx logging (the main
// frame's "General" page, or "IO" while a project is read); warnings also to "Warning", errors also to "Error".
#ifndef TIRNAK_FRAME_AI_LOG_H
#define TIRNAK_FRAME_AI_LOG_H

#include <wx/log.h>
#include <wx/string.h>

class wxIdleEvent;
class wxTextCtrl;

// A log page's text control, fed in one append per turn of the event loop: what is logged waits until the program is
// next idle, or until someone reads the page (ctrl()). A large bridge's build logs tens of thousands of lines, and an
// append of its own for each moved the caret and laid the page out again, seconds at 8,000 segments. As a wx log
// target it writes what wxLogTextCtrl writes.
class AiLogPageText : public wxLog {
public:
    explicit AiLogPageText(wxTextCtrl* ctrl);
    ~AiLogPageText() override;
    AiLogPageText(const AiLogPageText&) = delete;
    AiLogPageText& operator=(const AiLogPageText&) = delete;

    // A line as it is (the bare text of a warning, without the time stamp of wx logging).
    void addLine(const wxString& line);
    // The page with all that was logged in it.
    wxTextCtrl* ctrl();
    // Empties the page, what still waits included.
    void clear();

protected:
    void DoLogText(const wxString& text) override { addLine(text); }

private:
    void put();
    void onIdle(wxIdleEvent& event);

    wxTextCtrl* m_ctrl;
    wxString m_pending;
};

// The pages that receive the bare text of warnings (level >= 1) and errors (level >= 2); null: none.
void aiSetWarningLogPage(AiLogPageText* page);
void aiSetErrorLogPage(AiLogPageText* page);

// Routes the model's log function into wx logging and the two pages (installed once per process; harmless to
// call again).
void aiInstallGuiLogSink();

// The message callback the project writers hand to the XML writer: logs at message level, no page appends.
void functionLog(void* userData, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#endif

// A read-only log text control fed in one append per turn of the event loop: what is logged waits until the program
// is next idle, or until someone reads the control (ctrl()). A large project's open or build logs tens of thousands of
// lines, and an append of its own for each moved the caret and laid the control out again, seconds on the largest.
// As a wx log target it writes what wxLogTextCtrl writes.
#ifndef VELTRIX_WIDGETS_AI_LOGTEXT_H
#define VELTRIX_WIDGETS_AI_LOGTEXT_H

#include <wx/log.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

class wxIdleEvent;

class AiLogText : public wxLog {
public:
    // keepWhileHidden: while the control is not on screen the lines wait until it is, or until read: a page no one
    // sees lays out no lines. As the active log target it may outlive the control (wx deletes it at the program's
    // end): from then on it writes nowhere.
    explicit AiLogText(wxTextCtrl* ctrl, bool keepWhileHidden = false);
    ~AiLogText() override;
    AiLogText(const AiLogText&) = delete;
    AiLogText& operator=(const AiLogText&) = delete;

    // A line as it is (without the time stamp of wx logging).
    void addLine(const wxString& line);
    // The control with all that was logged in it; null once it is gone.
    wxTextCtrl* ctrl();
    // Empties the control, what still waits included.
    void clear();

protected:
    void DoLogText(const wxString& text) override { addLine(text); }

private:
    void put();
    void onIdle(wxIdleEvent& event);

    wxWeakRef<wxTextCtrl> m_ctrl;
    bool m_keepWhileHidden;
    wxString m_pending;
};

#endif

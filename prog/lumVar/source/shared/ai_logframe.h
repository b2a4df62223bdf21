// The log window of lumVar and hastRove: a read-only text page that receives every wx log record of the process.
// The owner keeps it hidden and shows it on demand; closing it by hand only hides it.
#ifndef LUMVAR_SHARED_AI_LOGFRAME_H
#define LUMVAR_SHARED_AI_LOGFRAME_H

#include <wx/frame.h>

class wxLog;
class wxTextCtrl;

class AiLogFrame : public wxFrame {
public:
    // title: the program's own ("TAZUlumVar logging frame", "TAZUhastRove logging frame"); it is translated here.
    // The text page becomes the process's active log target.
    AiLogFrame(wxWindow* parent, const wxString& title);
    // Gives the log back to the target that was active before, when this window still holds it.
    ~AiLogFrame() override;

    wxTextCtrl* textCtrl() const { return m_text; }
    // Shown, raised and scrolled to its last line: after a failure whose reason only the log holds in full.
    void bringForward();

private:
    void OnClose(wxCloseEvent& event);

    wxTextCtrl* m_text = nullptr;
    wxLog* m_target = nullptr;
    wxLog* m_previous = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif

// The log window of lumVar, hastRove and minTorp: a read-only text page that receives every wx log record of the
// process. The owner shows it on demand; closing it by hand only hides it. The records go onto the page in one append
// when the program is next idle, and while hidden it keeps them as text until it shows: a page that no one sees lays
// out no lines (an open logs lines of thousands of segment numbers, which cost the text page longer than the open
// itself).
#ifndef LUMVAR_SHARED_AI_LOGFRAME_H
#define LUMVAR_SHARED_AI_LOGFRAME_H

#include <wx/frame.h>

class AiLogText;
class wxLog;
class wxTextCtrl;

class AiLogFrame : public wxFrame {
public:
    // title: the program's own ("TAZUlumVar logging frame", "TAZUhastRove logging frame"); it is translated here.
    // The text page becomes the process's active log target.
    AiLogFrame(wxWindow* parent, const wxString& title);
    // Gives the log back to the target that was active before, when this window still holds it.
    ~AiLogFrame() override;

    // The text page, every record so far on it.
    wxTextCtrl* textCtrl();
    // Shown, raised and scrolled to its last line: after a failure whose reason only the log holds in full.
    void bringForward();
    bool Show(bool show = true) override;

private:
    void OnClose(wxCloseEvent& event);

    wxTextCtrl* m_text = nullptr;
    AiLogText* m_target = nullptr;
    wxLog* m_previous = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif

#include "shared/ai_logframe.h"

#include "ai_appicon.h"
#include "ai_displayfit.h"
#include "ai_logtext.h"
#include "ai_scrollroom.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(AiLogFrame, wxFrame) EVT_CLOSE(AiLogFrame::OnClose) wxEND_EVENT_TABLE()

    AiLogFrame::AiLogFrame(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, wxGetTranslation(title), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE) {
    aiSetAppIcon(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    // A window fitted to an empty page would be lower than the page's scroll bar: the toolkit cannot draw it there.
    aiKeepScrollBarRoom(m_text);
    sizer->Add(m_text, 10, wxEXPAND);
    m_target = new AiLogText(m_text, true);
    m_previous = wxLog::SetActiveTarget(m_target);
    SetSizerAndFit(sizer);
    aiRealizeBeforeShow(this);
}

AiLogFrame::~AiLogFrame() {
    // The target writes into our text page: it must not outlive it.
    if (wxLog::GetActiveTarget() == m_target) {
        wxLog::SetActiveTarget(m_previous);
        delete m_target;
    }
}

wxTextCtrl* AiLogFrame::textCtrl() {
    return m_target->ctrl();
}

bool AiLogFrame::Show(bool show) {
    if (show)
        m_target->ctrl(); // what waited goes onto the page before it shows
    return wxFrame::Show(show);
}

void AiLogFrame::bringForward() {
    Show();
    Raise();
    m_text->ShowPosition(m_text->GetLastPosition());
}

void AiLogFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    Destroy();
}

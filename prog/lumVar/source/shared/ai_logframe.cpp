#include "shared/ai_logframe.h"

#include "ai_appicon.h"
#include "ai_displayfit.h"
#include "ai_logtext.h"
#include "ai_scrollroom.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace {

// The log windows alive, each taking the log over from the one before it.
std::vector<AiLogFrame*>& logFrames() {
    static std::vector<AiLogFrame*> frames;
    return frames;
}

} // namespace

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
    logFrames().push_back(this);
    SetSizerAndFit(sizer);
    aiRealizeBeforeShow(this);
}

AiLogFrame::~AiLogFrame() {
    // The target writes into our text page (through a weak reference): once it is handed on, it goes with us.
    // Windows may go in any order (a second main window closed before the first): a later window that took the log
    // from ours hands it on past ours. Any other holder (a replay's own target that gives the log back when it ends)
    // keeps it, as it may give it back.
    auto& frames = logFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    bool handedOn = false;
    if (wxLog::GetActiveTarget() == m_target) {
        wxLog::SetActiveTarget(m_previous);
        handedOn = true;
    }
    for (AiLogFrame* later : frames)
        if (later->m_previous == m_target) {
            later->m_previous = m_previous;
            handedOn = true;
        }
    if (handedOn)
        delete m_target;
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

#include "ai_progresswindow.h"

#include "ai_remotewindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The work's calls give the windows a turn at most this often (milliseconds): a pump costs a round trip to the
// display.
constexpr long kPumpEveryMs = 50;

AiProgressWindow::Observer& observer() {
    static AiProgressWindow::Observer hook;
    return hook;
}

int& showAfterForAll() {
    static int ms = kAiProgressShowAfterMs;
    return ms;
}

} // namespace

AiProgressWindow::AiProgressWindow(wxWindow* parent, const wxString& title, int showAfterMs)
    : m_parent(parent), m_title(title), m_showAfterMs(showAfterMs < 0 ? showAfterForAll() : showAfterMs) {
    wxBeginBusyCursor();
}

AiProgressWindow::~AiProgressWindow() {
    m_disabler.reset();
    if (m_dialog) {
        m_dialog->Hide();
        m_dialog->Destroy();
    }
    if (m_focus && m_focus->IsShownOnScreen() && m_focus->IsEnabled())
        m_focus->SetFocus();
    wxEndBusyCursor();
}

AiProgressWindow::Observer AiProgressWindow::setObserver(Observer hook) {
    Observer former = observer();
    observer() = std::move(hook);
    return former;
}

int AiProgressWindow::setShowAfter(int ms) {
    const int former = showAfterForAll();
    showAfterForAll() = ms;
    return former;
}

bool AiProgressWindow::isShown() const {
    return m_dialog && m_dialog->IsShown();
}

bool AiProgressWindow::step(const char* text) {
    m_step = wxString(text ? text : "", wxConvISO8859_1);
    m_percent = 0;
    showIfDue();
    if (m_dialog) {
        m_stepLabel->SetLabel(m_step);
        m_gauge->SetValue(0);
    }
    pump();
    if (observer())
        observer()(*this);
    return !m_cancelled;
}

bool AiProgressWindow::advance(long long done, long long total) {
    if (m_cancelled)
        return false;
    if (m_clock.Time() - m_lastPump < kPumpEveryMs)
        return true;
    m_percent = total > 0 ? static_cast<int>(std::clamp(done * 100 / total, 0LL, 100LL)) : 0;
    showIfDue();
    if (m_dialog)
        m_gauge->SetValue(m_percent);
    pump();
    return !m_cancelled;
}

void AiProgressWindow::showIfDue() {
    if (isShown() || m_clock.Time() < m_showAfterMs)
        return;
    if (!m_dialog)
        build();
    m_stepLabel->SetLabel(m_step);
    m_gauge->SetValue(m_percent);
    m_focus = wxWindow::FindFocus();
    m_dialog->CentreOnParent();
    m_dialog->Show();
    // Only this window answers input while the work runs.
    m_disabler.reset(new wxWindowDisabler(m_dialog));
    m_dialog->Update();
}

void AiProgressWindow::build() {
    m_dialog = new wxDialog(m_parent, wxID_ANY, m_title, wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_stepLabel = new wxStaticText(m_dialog, wxID_ANY, m_step);
    m_stepLabel->SetMinSize(wxSize(aiScale(320), -1));
    sizer->Add(m_stepLabel, 0, wxEXPAND | wxALL, aiScale(10));
    m_gauge = new wxGauge(m_dialog, wxID_ANY, 100);
    sizer->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT, aiScale(10));
    // wxID_CANCEL: Escape presses it too.
    wxButton* cancelButton = new wxButton(m_dialog, wxID_CANCEL, _("Cancel"));
    sizer->Add(cancelButton, 0, wxALIGN_RIGHT | wxALL, aiScale(10));
    m_dialog->SetSizerAndFit(sizer);
    cancelButton->Bind(wxEVT_BUTTON, [this, cancelButton](wxCommandEvent&) {
        cancel();
        cancelButton->Disable();
        m_stepLabel->SetLabel(_("Cancelling ..."));
    });
    m_dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        cancel();
    });
    // The busy cursor covers the frame; over this window the pointer stays an arrow for Cancel.
    m_dialog->SetCursor(*wxSTANDARD_CURSOR);
}

void AiProgressWindow::pump() {
    m_lastPump = m_clock.Time();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        return;
    // Before the window shows, only painting: a click on the frame must wait until the work is done.
    long kinds = wxEVT_CATEGORY_UI;
    if (isShown())
        kinds |= wxEVT_CATEGORY_USER_INPUT;
    loop->YieldFor(kinds);
}

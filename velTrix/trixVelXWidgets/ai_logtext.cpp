/*
 * Gathers logged lines in a buffer and hands them to the text control in one append, when the
 * control's idle event arrives or a caller asks for the control.
 */
#include "ai_logtext.h"

AiLogText::AiLogText(wxTextCtrl* ctrl, bool keepWhileHidden) : m_ctrl(ctrl), m_keepWhileHidden(keepWhileHidden) {
    m_ctrl->Bind(wxEVT_IDLE, &AiLogText::onIdle, this);
}

AiLogText::~AiLogText() {
    if (m_ctrl)
        m_ctrl->Unbind(wxEVT_IDLE, &AiLogText::onIdle, this);
}

void AiLogText::addLine(const wxString& line) {
    m_pending << line << wxS('\n');
}

wxTextCtrl* AiLogText::ctrl() {
    put();
    return m_ctrl;
}

void AiLogText::clear() {
    m_pending.clear();
    if (m_ctrl)
        m_ctrl->Clear();
}

void AiLogText::put() {
    if (m_pending.empty() || !m_ctrl)
        return;
    m_ctrl->AppendText(m_pending);
    m_pending.clear();
}

void AiLogText::onIdle(wxIdleEvent& event) {
    // A hidden control may leave lines pending here; ctrl() still writes them.
    if (!m_keepWhileHidden || m_ctrl->IsShownOnScreen())
        put();
    event.Skip();
}

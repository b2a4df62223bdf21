#include "ai_modaldialog.h"

#include <wx/button.h>
#include <wx/intl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(AiModalDialogBase, wxDialog)
    EVT_BUTTON(wxID_ANY, AiModalDialogBase::OnButton)
    EVT_CLOSE(AiModalDialogBase::OnCloseWindow)
wxEND_EVENT_TABLE();
// clang-format on

AiModalDialogBase::AiModalDialogBase(wxWindow* parent, const wxString& title, int buttons)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
               wxDialogNameStr),
      m_buttons(buttons), m_size(-1, -1), m_pos(-1, -1) {
    applyAiFont(this);
    m_okLabel = _("OK");
    m_okToolTip = _("Accept and close dialog");
    m_cancelLabel = _("Cancel");
    m_cancelToolTip = _("Cancel and close dialog");
}

void AiModalDialogBase::buildLayout() {
    wxBoxSizer* mainSizer = new wxBoxSizer(wxVERTICAL);
    createControls(mainSizer);
    mainSizer->AddSpacer(aiScale(10));

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (!createExtraButtons(row))
        row->AddStretchSpacer(100);
    if (m_buttons & AI_DIALOG_OK) {
        wxButton* ok = createAiRowButton(this, wxID_OK, m_okLabel);
        ok->SetToolTip(m_okToolTip);
        row->Add(ok, 0, wxALL, aiScale(5));
    }
    if (m_buttons & AI_DIALOG_CANCEL) {
        wxButton* cancel = createAiRowButton(this, wxID_CANCEL, m_cancelLabel);
        cancel->SetToolTip(m_cancelToolTip);
        row->Add(cancel, 0, wxALL, aiScale(5));
    }
    mainSizer->Add(row, 0, wxEXPAND, 0);
    SetSizer(mainSizer);
    mainSizer->SetSizeHints(this);

    if (m_size != wxDefaultSize) {
        SetSize(m_size);
        Move(m_pos); // a coordinate of -1 keeps the current one
        Layout();
    } else if (GetParent()) {
        CentreOnParent(wxBOTH);
    }
}

void AiModalDialogBase::OnButton(wxCommandEvent& event) {
    int id = event.GetId();
    bool ok;
    if (id == wxID_OK) {
        ok = acceptDialog();
    } else if (id == wxID_CANCEL) {
        ok = cancelDialog();
    } else {
        onOtherButton(event);
        return;
    }
    if (!ok)
        return;
    m_size = GetSize();
    m_pos = GetPosition();
    endAiDialog(*this, id);
}

void AiModalDialogBase::OnCloseWindow(wxCloseEvent& event) {
    cancelDialog();
    m_size = GetSize();
    m_pos = GetPosition();
    endAiDialog(*this, wxID_CANCEL);
}

AiModalSizePosDialog::AiModalSizePosDialog(wxWindow* parent, const wxString& title, AiSizePos* record, int buttons)
    : AiModalDialogBase(parent, title, buttons), m_sizePos(record) {}

namespace {

int runSizePosDialog(AiModalSizePosDialog& dialog, bool centred) {
    AiSizePos* record = dialog.getSizePos();
    if (record)
        dialog.setRemembered(wxSize(record->width, record->height), wxPoint(record->x, record->y));
    dialog.buildLayout();
    if (centred && (!record || wxSize(record->width, record->height) == wxDefaultSize))
        dialog.Centre(wxBOTH);
    int result = dialog.ShowModal();
    if (record) {
        wxSize size = dialog.GetSize();
        wxPoint pos = dialog.GetPosition();
        record->width = size.GetWidth();
        record->height = size.GetHeight();
        record->x = pos.x;
        record->y = pos.y;
    }
    return result;
}

} // namespace

int runAiModalDialog(AiModalSizePosDialog& dialog) {
    return runSizePosDialog(dialog, false);
}

int runAiModalDialogCentred(AiModalSizePosDialog& dialog) {
    return runSizePosDialog(dialog, true);
}

void disableAiDialogEscape(wxDialog& dialog) {
    dialog.SetEscapeId(wxID_NONE);
}

wxButton* createAiRowButton(wxWindow* parent, int id, const wxString& label) {
    return new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(-1, -2));
}

void endAiDialog(wxDialog& dialog, int id) {
    if (dialog.IsModal()) {
        dialog.EndModal(id);
    } else {
        dialog.SetReturnCode(id);
        dialog.Hide();
    }
}

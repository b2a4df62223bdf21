#include "ai_modaldialog.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/intl.h>

#include "ai_displayfit.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AiModalDialogBase, wxDialog)
    EVT_BUTTON(wxID_ANY, AiModalDialogBase::OnButton)
    EVT_CLOSE(AiModalDialogBase::OnCloseWindow)
wxEND_EVENT_TABLE();
// clang-format on

AiModalDialogCore::AiModalDialogCore(wxDialog* dialog, int buttons)
    : m_buttons(buttons), m_size(-1, -1), m_pos(-1, -1), m_dialog(dialog) {
    applyAiFont(dialog);
    m_okLabel = _("OK");
    m_okToolTip = _("Accept and close dialog");
    m_cancelLabel = _("Cancel");
    m_cancelToolTip = _("Cancel and close dialog");
}

void AiModalDialogCore::buildLayout() {
    // Proportions share the room beyond the least sizes: they do not make the dialog taller than its content.
    wxBoxSizer* mainSizer = new AiFitBoxSizer(wxVERTICAL);
    createControls(mainSizer);
    // Controls that need more room than the screen has scroll, so the button row stays on the screen.
    if (wxWindow* pane = aiScrollWhenTooLarge(m_dialog, mainSizer, wxSize(0, aiDialogButtonRowHeight()))) {
        mainSizer = new wxBoxSizer(wxVERTICAL);
        mainSizer->Add(pane, 1, wxEXPAND);
    }
    mainSizer->AddSpacer(aiScale(10));

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (!createExtraButtons(row))
        row->AddStretchSpacer(100);
    if (m_buttons & AI_DIALOG_OK) {
        wxButton* ok = createAiRowButton(m_dialog, wxID_OK, m_okLabel);
        ok->SetToolTip(m_okToolTip);
        // Return in a field presses it.
        ok->SetDefault();
        row->Add(ok, 0, wxALL, aiScale(5));
    }
    if (m_buttons & AI_DIALOG_CANCEL) {
        wxButton* cancel = createAiRowButton(m_dialog, wxID_CANCEL, m_cancelLabel);
        cancel->SetToolTip(m_cancelToolTip);
        row->Add(cancel, 0, wxALL, aiScale(5));
    }
    mainSizer->Add(row, 0, wxEXPAND, 0);
    m_dialog->SetSizer(mainSizer);
    mainSizer->SetSizeHints(m_dialog);

    if (m_size != wxDefaultSize) {
        m_dialog->SetSize(m_size);
        m_dialog->Move(m_pos); // a coordinate of -1 keeps the current one
        m_dialog->Layout();
    } else {
        aiShowGridColumns(m_dialog);
        if (m_dialog->GetParent())
            m_dialog->CentreOnParent(wxBOTH);
    }
    aiFitToDisplay(m_dialog);
    // Sized by its client area: the first dialog of a kind is laid out before wx knows the window manager's frame,
    // which would otherwise take its height from the content (the row of buttons squeezed to a sliver).
    if (m_size == wxDefaultSize)
        m_dialog->SetClientSize(m_dialog->GetClientSize());
    // The window manager's frame may turn out taller than wx guessed when it laid the dialog out (the first
    // dialog of a kind): the dialog, grown by the difference, leaves the work area. Its least size counted again
    // with the frame as it is, it fits itself in once more, its scrolling parts giving up the difference. Once only:
    // later sizes are the user's.
    wxDialog* dialog = m_dialog;
    auto refitted = std::make_shared<bool>(false);
    m_dialog->Bind(wxEVT_SIZE, [dialog, refitted](wxSizeEvent& event) {
        event.Skip();
        const wxRect area = aiWorkAreaFor(dialog->GetRect(), dialog->GetParent());
        if (*refitted || area.IsEmpty() || area.Contains(dialog->GetRect()))
            return;
        *refitted = true;
        // Fitted from the size it has now: GTK, showing a new window, passes through sizes of its own (its
        // decorations alone, its natural size) before the asked one, and a fit from those would leave it at its
        // least size.
        const wxRect asked = dialog->GetRect();
        dialog->CallAfter([dialog, asked] {
            aiFitToDisplay(dialog, dialog->ClientToWindowSize(dialog->GetSizer()->GetMinSize()), asked);
        });
    });
}

void AiModalDialogCore::handleButton(wxCommandEvent& event) {
    int id = event.GetId();
    bool ok;
    if (id == wxID_OK) {
        // A field holding a text that is no number would otherwise be stored with the value it had before, and a
        // letter that 8-bit text cannot hold as '?'.
        ok = aiNumberFieldsAccepted(m_dialog) && aiTypedTextsAccepted(m_dialog) && acceptDialog();
    } else if (id == wxID_CANCEL) {
        ok = cancelDialog();
    } else {
        onOtherButton(event);
        return;
    }
    if (!ok)
        return;
    buttonAccepted(id);
    rememberAndEnd(id);
}

void AiModalDialogCore::handleClose() {
    cancelDialog();
    rememberAndEnd(wxID_CANCEL);
}

void AiModalDialogCore::rememberAndEnd(int id) {
    m_size = m_dialog->GetSize();
    m_pos = m_dialog->GetPosition();
    endAiDialog(*m_dialog, id);
}

AiModalDialogBase::AiModalDialogBase(wxWindow* parent, const wxString& title, int buttons)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
               wxDialogNameStr),
      AiModalDialogCore(this, buttons) {}

AiModalSizePosDialog::AiModalSizePosDialog(wxWindow* parent, const wxString& title, AiSizePos* record, int buttons)
    : AiModalDialogBase(parent, title, buttons), m_sizePos(record) {}

int runAiSizePosDialog(wxDialog& dialog, AiModalDialogCore& core, AiSizePos* record, bool centred) {
    if (record)
        core.setRemembered(wxSize(record->width, record->height), wxPoint(record->x, record->y));
    core.buildLayout();
    if (centred && (!record || wxSize(record->width, record->height) == wxDefaultSize))
        dialog.Centre(wxBOTH);
    int result = dialog.ShowModal();
    if (record)
        *record = aiSizePosOfWindow(&dialog);
    return result;
}

AiSizePos aiSizePosOfWindow(wxWindow* window) {
    AiSizePos record;
    if (!window)
        return record;
    wxSize size = window->GetSize();
    wxPoint pos = window->GetPosition();
    record.width = size.GetWidth();
    record.height = size.GetHeight();
    record.x = pos.x;
    record.y = pos.y;
    return record;
}

int runAiModalDialog(AiModalSizePosDialog& dialog) {
    return runAiSizePosDialog(dialog, dialog, dialog.getSizePos(), false);
}

int runAiModalDialogCentred(AiModalSizePosDialog& dialog) {
    return runAiSizePosDialog(dialog, dialog, dialog.getSizePos(), true);
}

void disableAiDialogEscape(wxDialog& dialog) {
    dialog.SetEscapeId(wxID_NONE);
}

wxButton* createAiRowButton(wxWindow* parent, int id, const wxString& label) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(-1, -2));
    // wx's default width may be short of the label at a larger desktop font; the row's height stays.
    const wxSize least = button->GetMinSize();
    button->SetMinSize(wxSize(std::max(button->GetBestSize().x, aiWholeWidth(button)), least.y));
    return button;
}

wxButton* createAiNarrowButton(wxWindow* parent, int id, const wxString& label, int width, int height) {
    wxButton* button =
        new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(width, height), wxBU_EXACTFIT);
    const wxSize least = button->GetMinSize();
    button->SetMinSize(wxSize(std::max(least.x, button->GetBestSize().x), least.y));
    return button;
}

void endAiDialog(wxDialog& dialog, int id) {
    if (dialog.IsModal()) {
        if (!aiDeferCoveredDialogEnd(dialog, id))
            dialog.EndModal(id);
    } else {
        dialog.SetReturnCode(id);
        dialog.Hide();
    }
}

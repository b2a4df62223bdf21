/*
 * Shows or edits a multi-line text in a modal dialog and hands the result back through a string
 * the caller owns. The constructors differ in prompt, target and mode and all finish in build. The
 * target is written only when a button or the close box ends the dialog, so typing alone changes
 * nothing outside. The two free functions ask for an active prompt script first and, when there is
 * one, go through it without opening a window.
 */
#include "ai_textdialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_modaldialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AiTextEditDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, AiTextEditDialog::OnButton)
    EVT_CLOSE(AiTextEditDialog::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

AiTextEditDialog::AiTextEditDialog(wxWindow* parent, const wxString& caption, const wxString& text, int mode)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_mode(mode), m_textCtrl(nullptr), m_target(nullptr) {
    // There is no target here: in mode 0 the edited text can only be read through getTextCtrl.
    build(wxString(), false, text, aiScaledSize(300, 300));
}

AiTextEditDialog::AiTextEditDialog(wxWindow* parent, const wxString& caption, const wxString& prompt, AIString* target)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_mode(0), m_textCtrl(nullptr), m_target(target) {
    // A null target starts with an empty text, and OK then stores nothing.
    build(prompt, true, target ? toWxString(*target) : wxString(), aiScaledSize(100, 100));
}

AiTextEditDialog::AiTextEditDialog(wxWindow* parent, const wxString& caption, AIString* target, int mode)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_mode(mode), m_textCtrl(nullptr), m_target(target) {
    build(wxString(), false, target ? toWxString(*target) : wxString(), aiScaledSize(300, 300));
}

// Needs m_mode set beforehand: it decides both whether the text is read-only and whether a Cancel
// button is made.
void AiTextEditDialog::build(const wxString& prompt, bool withPrompt, const wxString& text, const wxSize& minSize) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    if (withPrompt)
        sizer->Add(new wxStaticText(this, wxID_ANY, prompt), 0, wxEXPAND | wxALL, 5);
    // Without wrapping, the line breaks on screen are those of the text itself.
    long style = wxTE_MULTILINE | wxTE_RICH2 | wxTE_DONTWRAP;
    if (m_mode != 0)
        style |= wxTE_READONLY;
    m_textCtrl = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    m_textCtrl->SetMinSize(minSize);
    sizer->Add(m_textCtrl, 1, wxEXPAND | wxALL, aiScale(5));
    sizer->AddSpacer(aiScale(10));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    // The stretching space takes the free width and so pushes the buttons to the right edge.
    row->AddStretchSpacer(100);
    row->Add(createAiRowButton(this, wxID_OK, _("OK")), 0, wxALL, aiScale(5));
    if (m_mode == 0)
        row->Add(createAiRowButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, aiScale(5));
    sizer->Add(row, 0, wxEXPAND);
    SetSizer(sizer);
    // Fits the dialog to its contents and makes that its least size, so resizing cannot squeeze
    // the text below minSize.
    sizer->SetSizeHints(this);
}

void AiTextEditDialog::OnButton(wxCommandEvent& event) {
    int id = event.GetId();
    if (id == wxID_OK) {
        // A refused text leaves the dialog open with the typing intact. Read-only text was not
        // typed here and is not checked.
        if (m_mode == 0 && !aiTypedTextStorable(this, GetTitle(), m_textCtrl->GetValue()))
            return;
        if (m_target)
            *m_target = toAIString(m_textCtrl->GetValue());
    } else if (id == wxID_CANCEL) {
        // Editing keeps the target as it was on Cancel; in the read-only modes the target gets the
        // shown text on every way out.
        if (m_mode != 0 && m_target)
            *m_target = toAIString(m_textCtrl->GetValue());
    } else {
        // The event table catches every button id, so a foreign button ends up here and must not
        // close the dialog.
        return;
    }
    endAiDialog(*this, id);
}

void AiTextEditDialog::OnClose(wxCloseEvent& event) {
    // The close box follows the same rule as Cancel and ends with the same code.
    if (m_mode != 0 && m_target)
        *m_target = toAIString(m_textCtrl->GetValue());
    endAiDialog(*this, wxID_CANCEL);
}

void showAiText(wxWindow* parent, const wxString& caption, const wxString& text, const wxSize& size) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        // A view has no result, so the script's answer is not looked at.
        script->take(AiPrompt_TextView, toAIString(caption).text(), toAIString(text).text());
        return;
    }
    AiTextEditDialog dialog(parent, caption, text, 2);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    if (size != wxDefaultSize)
        dialog.SetSize(size);
    dialog.ShowModal();
}

int editAiText(wxWindow* parent, const wxString& caption, const wxString& prompt, AIString* text) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a =
            script->take(AiPrompt_TextEdit, toAIString(caption).text(), toAIString(prompt).text());
        // A script without an answer counts as Cancel, and the caller's text stays untouched.
        if (!a || a->result != wxID_OK)
            return wxID_CANCEL;
        if (text)
            *text = a->text;
        return wxID_OK;
    }
    AiTextEditDialog dialog(parent, caption, prompt, text);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal();
}

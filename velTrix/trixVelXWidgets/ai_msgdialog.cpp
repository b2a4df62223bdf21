#include "ai_msgdialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_modaldialog.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AiAnswerDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, AiAnswerDialog::OnButton)
    EVT_CLOSE(AiAnswerDialog::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

AiAnswerDialog::AiAnswerDialog(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

void AiAnswerDialog::OnButton(wxCommandEvent& event) {
    int id = event.GetId();
    if (id == wxID_OK || id == wxID_CANCEL || id == AI_ID_SAVE_NO)
        endAiDialog(*this, id);
}

void AiAnswerDialog::OnClose(wxCloseEvent& event) {
    endAiDialog(*this, wxID_CANCEL);
}

AiMessageDialog::AiMessageDialog(wxWindow* parent, const wxString& caption, const wxString& message, int mode)
    : AiAnswerDialog(parent, caption), m_mode(mode) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, message), 1, wxEXPAND | wxALL, 15);
    sizer->AddSpacer(aiScale(10));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(100);
    row->Add(createAiRowButton(this, wxID_OK, mode == 0 ? _("Yes") : _("OK")), 0, wxALL, 5);
    if (mode == 0)
        row->Add(createAiRowButton(this, wxID_CANCEL, _("No")), 0, wxALL, 5);
    sizer->Add(row, 0, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

AiSaveCloseDialog::AiSaveCloseDialog(wxWindow* parent, const wxString& caption, const wxString& cancelText,
                                     const wxString& questionText)
    : AiAnswerDialog(parent, caption) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, cancelText), 1, wxEXPAND | wxALL, 3);
    wxBoxSizer* cancelRow = new wxBoxSizer(wxHORIZONTAL);
    cancelRow->AddStretchSpacer(100);
    cancelRow->Add(createAiRowButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 3);
    sizer->Add(cancelRow, 0, wxEXPAND, 0);
    sizer->Add(new wxStaticText(this, wxID_ANY, questionText), 1, wxEXPAND | wxALL, 3);
    wxBoxSizer* answerRow = new wxBoxSizer(wxHORIZONTAL);
    answerRow->AddStretchSpacer(100);
    answerRow->Add(createAiRowButton(this, wxID_OK, _("Yes")), 0, wxALL, 3);
    answerRow->Add(createAiRowButton(this, AI_ID_SAVE_NO, _("No")), 0, wxALL, 3);
    sizer->Add(answerRow, 0, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

namespace {

int runMessage(wxWindow* parent, const wxString& caption, const wxString& message, int mode) {
    AiMessageDialog dialog(parent, caption, message, mode);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal();
}

// A notice of either mode: taken by the prompt seam when it is active.
void showNotice(wxWindow* parent, const wxString& caption, const wxString& message, int mode) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        script->take(AiPrompt_Message, toAIString(caption).text(), toAIString(message).text());
        return;
    }
    runMessage(parent, caption, message, mode);
}

} // namespace

void showAiMessage(wxWindow* parent, const wxString& caption, const wxString& message) {
    showNotice(parent, caption, message, 1);
}

void showAiMessage2(wxWindow* parent, const wxString& caption, const wxString& message) {
    showNotice(parent, caption, message, 2);
}

wxString aiWithReason(const wxString& text, const AIString& reason) {
    return reason.isBlank() ? text : text + "\n" + toWxString(reason);
}

void showAiWriteFailure(wxWindow* parent, const wxString& path, const wxString& reason, const wxString& what,
                        const wxString& caption) {
    wxString text = what.empty() ? wxString::Format(_("Unable to write '%s'!"), path)
                                 : wxString::Format(_("Unable to save %s to '%s'!"), what, path);
    if (!reason.empty())
        text += "\n" + reason;
    showNotice(parent, wxGetTranslation(caption), text, 1);
}

bool askAiYesNo(wxWindow* parent, const wxString& caption, const wxString& question) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_YesNo, toAIString(caption).text(), toAIString(question).text());
        return a && a->result == wxID_OK;
    }
    return runMessage(parent, caption, question, 0) == wxID_OK;
}

int askAiSaveClose(wxWindow* parent, const wxString& caption, const wxString& cancelText,
                   const wxString& questionText) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a =
            script->take(AiPrompt_SaveClose, toAIString(caption).text(), toAIString(questionText).text());
        return a ? a->result : wxID_CANCEL;
    }
    AiSaveCloseDialog dialog(parent, caption, cancelText, questionText);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal();
}

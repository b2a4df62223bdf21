/*
 * Asks the user to pick one of several texts, each on its own button, and hands back the index of
 * the pick. The free function is the way in: an active prompt script answers in place of the
 * dialog, otherwise the dialog runs modally on the stack. The button ids carry the index from the
 * constructor to the click handler, which writes it through the caller's pointer before the modal
 * loop ends.
 */
#include "ai_selectonechoice.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_prompt.h"
#include "ai_wxstring.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AiSelectOneChoiceDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, AiSelectOneChoiceDialog::OnButton)
    EVT_CLOSE(AiSelectOneChoiceDialog::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

AiSelectOneChoiceDialog::AiSelectOneChoiceDialog(wxWindow* parent, const wxString& title, const wxString& message,
                                                 int* result, int count, const wxString* choices)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_result(result), m_count(count > 0 && choices ? count : 0) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    if (!message.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, aiScale(4));
    for (int i = 0; i < m_count; i++) {
        wxButton* button =
            new wxButton(this, kAiChoiceButtonBase + i, choices[i], wxDefaultPosition, aiScaledRowSize(-1, -2));
        sizer->Add(button, 0, wxEXPAND | wxALL, aiScale(4));
    }
    sizer->AddSpacer(aiScale(10));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(100);
    row->Add(new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, aiScaledRowSize(-1, -2)), 0, wxALL,
             aiScale(5));
    sizer->Add(row, 0, wxEXPAND);
    // The fitted size also becomes the minimum, so the resizable border can enlarge the dialog but
    // not cut off its buttons.
    SetSizerAndFit(sizer);
}

void AiSelectOneChoiceDialog::OnButton(wxCommandEvent& event) {
    const int id = event.GetId();
    // The event table sends every button here, so the id is checked against the range made in the
    // constructor. With three choices the ids are 5999 to 6001, and 6001 gives index 2.
    if (id >= kAiChoiceButtonBase && id < kAiChoiceButtonBase + m_count) {
        if (m_result)
            *m_result = id - kAiChoiceButtonBase;
        EndModal(wxID_OK);
    } else if (id == wxID_CANCEL) {
        EndModal(wxID_CANCEL);
    }
}

void AiSelectOneChoiceDialog::OnClose(wxCloseEvent&) {
    EndModal(wxID_CANCEL);
}

bool aiSelectOneChoice(wxWindow* parent, const wxString& title, const wxString& message, int* result, int count,
                       const wxString* choices) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* a = script->take(AiPrompt_Choice, toAIString(title).text(), toAIString(message).text());
        if (!a || a->result != wxID_OK)
            return false;
        // The script names a choice by its text, so the index has to be searched for; among equal
        // texts the first wins. Null choices skip the loop and end in the fault below.
        for (int i = 0; i < count && choices; i++) {
            if (choices[i] == toWxString(a->text)) {
                if (result)
                    *result = i;
                return true;
            }
        }
        AIString text("the scripted choice is not one of the choices: ");
        text.append(a->text);
        script->fault(text.text());
        return false;
    }
    AiSelectOneChoiceDialog dialog(parent, title, message, result, count, choices);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal() == wxID_OK;
}

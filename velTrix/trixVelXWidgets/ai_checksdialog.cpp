/*
 * Asks the user to tick entries in a modal list, or takes the answer from a prompt script when one
 * is active, in which case no window is made. The button ids carry the result: OnButton ends the
 * dialog with the id pressed, and chooseAiChecks compares what ShowModal returns with the OK id.
 */
#include "ai_checksdialog.h"

#include "ai_modaldialog.h"
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(AiMultipleChecksDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, AiMultipleChecksDialog::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiMultipleChecksDialog::AiMultipleChecksDialog(wxWindow* parent, const wxString& title, const wxString& text,
                                                   AiCheckEntry* entries, int count)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    applyAiFont(this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALL, 1);
    // Each row is handed the address of its entry's flag, so the array must stay in place while
    // the dialog lives. A null array gives a dialog with no rows.
    for (int i = 0; entries && i < count; i++)
        sizer->Add(new AiXmlCheckEdit(this, this, toWxString(entries[i].name), "unnamed", &entries[i].checked, -2), 0,
                   wxALL, 1);
    sizer->AddSpacer(aiScale(10));
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(createAiRowButton(this, 5100, "OK"), 0, wxALL, aiScale(5));
    buttons->Add(createAiRowButton(this, 5101, "Cancel"), 0, wxALL, aiScale(5));
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// The event table sends every button id here, so ids other than the two of the bottom row are
// skipped on to other handlers.
void AiMultipleChecksDialog::OnButton(wxCommandEvent& event) {
    if (event.GetId() == 5100 || event.GetId() == 5101)
        endAiDialog(*this, event.GetId());
    else
        event.Skip();
}

bool chooseAiChecks(wxWindow* parent, const wxString& title, const wxString& text, AiCheckEntry* entries, int count) {
    if (AiPromptScript* script = AiPromptScript::active()) {
        const AiPromptAnswer* answer =
            script->take(AiPrompt_MultiChoice, toAIString(title).text(), toAIString(text).text());
        if (!answer || answer->result != wxID_OK)
            return false;
        // Every flag is overwritten: an entry the answer does not name becomes 0 even if it was 1
        // before. A missing or non-OK answer has already returned, with the flags untouched.
        for (int i = 0; entries && i < count; i++)
            entries[i].checked = answer->lines.find(entries[i].name) ? 1 : 0;
        return true;
    }
    AiMultipleChecksDialog dialog(parent, title, text, entries, count);
    if (parent)
        dialog.CentreOnParent(wxBOTH);
    return dialog.ShowModal() == 5100;
}

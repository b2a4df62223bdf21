// A question answered by pressing one of several buttons, one per choice, or Cancel.
#ifndef VELTRIX_WIDGETS_AI_SELECTONECHOICE_H
#define VELTRIX_WIDGETS_AI_SELECTONECHOICE_H

#include <wx/dialog.h>

#include "ai_remotewindow.h"

// Choice button i has the id kAiChoiceButtonBase + i.
const int kAiChoiceButtonBase = 5999;

class AiSelectOneChoiceDialog : public wxDialog, public AiRemoteWindowBase {
public:
    // result: the caller's, may be null; written only when a choice button is pressed. The texts are copied.
    AiSelectOneChoiceDialog(wxWindow* parent, const wxString& title, const wxString& message, int* result, int count,
                            const wxString* choices);

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    int* m_result;
    int m_count;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog modally, centred on the parent when there is one; true when a choice was pressed, its index
// then in result. Cancel or the close box: false, result unchanged. Under a prompt script (ai_prompt.h) the
// scripted AiPrompt_Choice text names the choice pressed.
bool aiSelectOneChoice(wxWindow* parent, const wxString& title, const wxString& message, int* result, int count,
                       const wxString* choices);

#endif

// A modal list of check boxes, one per entry, each bound to its entry's flag: toggling a box writes the entry at
// once, so the entries show what the user left in the boxes whether the dialog ends with OK or Cancel.
#ifndef VELTRIX_WIDGETS_AI_CHECKSDIALOG_H
#define VELTRIX_WIDGETS_AI_CHECKSDIALOG_H

#include <wx/dialog.h>

#include "ai_remotewindow.h"
#include "ai_string.h"

struct AiCheckEntry {
    int checked; // 0 or 1
    AIString name;
};

class AiMultipleChecksDialog : public wxDialog, public AiRemoteWindowBase {
public:
    AiMultipleChecksDialog(wxWindow* parent, const wxString& title, const wxString& text, AiCheckEntry* entries,
                           int count);

private:
    void OnButton(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog (centred on the parent when there is one): true when it ended with OK. Through the prompt
// seam a scripted multiple choice answers: OK checks exactly the entries named by its lines.
bool chooseAiChecks(wxWindow* parent, const wxString& title, const wxString& text, AiCheckEntry* entries, int count);

#endif

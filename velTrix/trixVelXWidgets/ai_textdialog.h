// A large multi-line text above OK (and Cancel when editing): long texts are shown read-only, comments and
// notes edited in place. showAiText and editAiText go through the prompt seam (ai_prompt.h).
#ifndef VELTRIX_WIDGETS_AI_TEXTDIALOG_H
#define VELTRIX_WIDGETS_AI_TEXTDIALOG_H

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "ai_string.h"

class AiTextEditDialog : public wxDialog {
public:
    // Shows the text; mode 0 editable with OK and Cancel, any other mode read-only with OK only.
    AiTextEditDialog(wxWindow* parent, const wxString& caption, const wxString& text, int mode);
    // Edits the target (mode 0) below a prompt line.
    AiTextEditDialog(wxWindow* parent, const wxString& caption, const wxString& prompt, AIString* target);
    // tirNak's form: no prompt line; read-only without Cancel when mode is not 0.
    AiTextEditDialog(wxWindow* parent, const wxString& caption, AIString* target, int mode);

    wxTextCtrl* getTextCtrl() const { return m_textCtrl; }

private:
    void build(const wxString& prompt, bool withPrompt, const wxString& text, const wxSize& minSize);
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    int m_mode;
    wxTextCtrl* m_textCtrl;
    AIString* m_target;

    wxDECLARE_EVENT_TABLE();
};

// Read-only view, centred on the parent; resized to `size` unless it is wx's default size.
void showAiText(wxWindow* parent, const wxString& caption, const wxString& text, const wxSize& size);
// 5100 with the edited text in *text, or 5101 (Cancel, close box) with *text unchanged.
int editAiText(wxWindow* parent, const wxString& caption, const wxString& prompt, AIString* text);

#endif

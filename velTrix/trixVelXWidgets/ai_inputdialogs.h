// One-call input of single values: an integer with limits, a text, a new unique name, a file path, one or
// several entries of a list. Every function goes through the prompt seam (ai_prompt.h).
#ifndef VELTRIX_WIDGETS_AI_INPUTDIALOGS_H
#define VELTRIX_WIDGETS_AI_INPUTDIALOGS_H

#include <wx/dialog.h>

#include "ai_remotewindow.h"
#include "ai_stringlist.h"

class AiIntegerDialog : public wxDialog, public AiRemoteWindowBase {
public:
    AiIntegerDialog(wxWindow* parent, const wxString& caption, const wxString& prompt, int* value, int limitMode,
                    int lower, int upper);

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    int* m_target;

    wxDECLARE_EVENT_TABLE();
};

// True on OK with *value holding the number; false leaves *value unchanged.
bool enterAiInteger(wxWindow* parent, const wxString& caption, const wxString& prompt, int* value, int limitMode,
                    int lower, int upper);
bool enterAiText(wxWindow* parent, AIString* result, const char* defaultText, const wxString& caption,
                 const wxString& message);
// Asks until the trimmed text is not blank and not one of the taken names, or the user cancels.
bool enterUniqueName(wxWindow* parent, AIString* result, const char* defaultText, const wxString& caption,
                     const wxString& message, const AIStringList* takenNames);
// The chosen path, or an empty text; *filterIndex only preselects the filter.
wxString selectAiFile(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                      const wxString& defaultFile, const wxString& wildcard, int* filterIndex, long style);
// The file to save into, for every save command: the save dialog, then the extension rule on the name as chosen
// (replaceOrAppendExtension with `alternative` and `wanted`; the name is kept when `wanted` is null), then, when a
// file of that final name exists, the question whether to replace it; "No" shows the dialog again with the final
// name. The toolkit's own overwrite question is not used: it sees only the name before the rule. Empty when the user
// cancelled: nothing is to be saved. `style` adds flags such as wxFD_CHANGE_DIR to the save dialog.
wxString chooseAiSaveFile(wxWindow* parent, const wxString& message, const wxString& defaultFile,
                          const wxString& wildcard, const char* alternative, const char* wanted, long style = 0);
bool chooseAiItem(wxWindow* parent, AIString* result, const AIStringList* items, const AIString* current,
                  const wxString& caption, const wxString& message);
// Appends the checked choices, in the order of the choices, to *result (which is not cleared).
bool chooseAiItems(wxWindow* parent, AIStringList* result, const AIStringList* items, const AIStringList* preselected,
                   const wxString& caption, const wxString& message);

#endif

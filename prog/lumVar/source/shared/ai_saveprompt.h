// The question before an action that would drop unsaved project data, shared by lumVar, hastRove and minTorp.
#ifndef LUMVAR_SHARED_AI_SAVEPROMPT_H
#define LUMVAR_SHARED_AI_SAVEPROMPT_H

#include <functional>

#include <wx/string.h>

class wxWindow;

// True when the action named may go on. Not modified: true at once. Otherwise the save question is asked until it
// is answered: "Yes" runs saveAs (the program's save-as, true when it wrote the project) and asks again when it did
// not write; "No" goes on without saving; "Cancel" stops the action.
bool aiAskSaveBeforeAction(wxWindow* parent, bool modified, const wxString& action,
                           const std::function<bool()>& saveAs);

#endif

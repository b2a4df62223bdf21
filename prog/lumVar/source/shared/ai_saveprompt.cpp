/*
 * Puts the save question before an action that would lose changes and repeats it until the user
 * decides or a save succeeds.
 */
#include "shared/ai_saveprompt.h"

#include <wx/intl.h>

#include "ai_msgdialog.h"

bool aiAskSaveBeforeAction(wxWindow* parent, bool modified, const wxString& action,
                           const std::function<bool()>& saveAs) {
    if (!modified)
        return true;
    const wxString upper = _("Press 'Cancel' to cancel intended action '") + action + _("'!");
    const wxString question = _("Project data has been changed!\nSave data before '") + action + _("' ?");
    for (;;) {
        const int answer = askAiSaveClose(parent, _("Altered Data - Save Project Data"), upper, question);
        if (answer == 5101)
            return false;
        if (answer != 5100)
            return true; // "No" and any other close: the action goes on and drops the changes
        // An empty saveAs counts as a save that did not happen, so "Yes" leads back to the
        // question.
        if (saveAs && saveAs())
            return true;
    }
}

/*
 * Keeps a program-wide set of marked window addresses; each marked window leaves it on being
 * destroyed, so a later window at the same address starts unmarked.
 */
#include "ai_filenamectrl.h"

#include <set>

#include <wx/window.h>

namespace {

std::set<const wxWindow*>& fileNameCtrls() {
    static std::set<const wxWindow*> ctrls;
    return ctrls;
}

} // namespace

void aiMarkFileNameCtrl(wxWindow* ctrl) {
    if (!ctrl || !fileNameCtrls().insert(ctrl).second)
        return;
    ctrl->Bind(wxEVT_DESTROY, [ctrl](wxWindowDestroyEvent& event) {
        // A child's destroy event also travels up to this handler and must not unmark the control.
        if (event.GetEventObject() == ctrl)
            fileNameCtrls().erase(ctrl);
        event.Skip();
    });
}

bool aiIsFileNameCtrl(const wxWindow* ctrl) {
    return fileNameCtrls().count(ctrl) > 0;
}

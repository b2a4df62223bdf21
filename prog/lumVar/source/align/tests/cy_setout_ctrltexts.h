// What the named controls of a window show, for the setting-out GUI tests.
#ifndef LUMVAR_ALIGN_TESTS_CY_SETOUT_CTRLTEXTS_H
#define LUMVAR_ALIGN_TESTS_CY_SETOUT_CTRLTEXTS_H

#include "ai_remotewindow.h"

#include <wx/textctrl.h>

#include <string>
#include <vector>

// The texts of the text controls of that name, in the order they were made.
inline std::vector<std::string> cyCtrlTexts(const AiRemoteWindowBase& window, const char* name) {
    std::vector<std::string> out;
    for (AiRemoteCtrl* c = window.firstCtrl(); c; c = c->getNext())
        if (c->getName() == name)
            if (wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(c))
                out.push_back(text->GetValue().ToStdString());
    return out;
}

inline wxTextCtrl* cyTextCtrl(const AiRemoteWindowBase& window, const char* name) {
    return dynamic_cast<wxTextCtrl*>(window.findCtrl(name));
}

#endif

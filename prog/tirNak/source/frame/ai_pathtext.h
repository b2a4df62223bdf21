// File names between wx text and the file system's bytes that the container functions and the settings take.
#ifndef TIRNAK_FRAME_AI_PATHTEXT_H
#define TIRNAK_FRAME_AI_PATHTEXT_H

#include "ai_string.h"

#include <wx/string.h>

inline AIString aiPathBytes(const wxString& path) {
    return AIString(static_cast<const char*>(path.fn_str()));
}

inline wxString aiPathText(const char* bytes) {
    return wxString(bytes ? bytes : "", *wxConvFileName);
}

#endif

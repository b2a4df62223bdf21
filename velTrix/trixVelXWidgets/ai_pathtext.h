// File names between wx text and the file system. A file name is not the suite's 8-bit text: it travels as the file
// system's own bytes (UTF-8 on today's desktops) from the dialog, the command line or the environment to the system
// call, and is shown converted from those bytes. Bytes the file-name encoding cannot read survive the round trip.
#ifndef VELTRIX_WIDGETS_AI_PATHTEXT_H
#define VELTRIX_WIDGETS_AI_PATHTEXT_H

#include <wx/string.h>

#include "ai_string.h"

AIString aiPathBytes(const wxString& path);
// A null name gives an empty string.
wxString aiPathText(const char* bytes);
wxString aiPathText(const AIString& bytes);
// A file name as the suite's 8-bit text, for a log line or a model-side message that names it.
AIString aiPathLogText(const wxString& path);

#endif

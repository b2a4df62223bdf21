// The one conversion pair between the suite's 8-bit text and wx text. Text and files are ISO-8859-1; wx's
// default conversion would turn bytes >= 0x80 into empty strings in a UTF-8 locale.
#ifndef VELTRIX_WIDGETS_AI_WXSTRING_H
#define VELTRIX_WIDGETS_AI_WXSTRING_H

#include <wx/string.h>

#include "ai_string.h"

wxString toWxString(const AIString& text);
// A null text gives an empty string.
wxString toWxString(const char* text);
// Characters that ISO-8859-1 cannot hold (typed or pasted by the user) become '?', so the rest of the text survives.
AIString toAIString(const wxString& text);

#endif

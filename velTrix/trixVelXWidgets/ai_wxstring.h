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

class wxWindow;

// The letters of a typed or pasted text that ISO-8859-1 cannot hold (ł, €, emoji), each once, in the order they first
// occur; empty when toAIString keeps the whole text.
wxString aiLettersBeyondLatin1(const wxString& text);
// True when the text that the user typed into `field` can be stored as it is. Otherwise a message over `parent`
// names the field and each letter that the files' text cannot hold (with its code, e.g. U+0142), and the result is
// false: the caller stores nothing, keeps the text where it is shown, and leaves its dialog open.
bool aiTypedTextStorable(wxWindow* parent, const wxString& field, const wxString& text);

#endif

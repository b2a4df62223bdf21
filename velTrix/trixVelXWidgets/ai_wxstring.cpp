/*
 * Converts between the 8-bit ISO-8859-1 text and wxString, and checks typed text before a caller
 * stores it. The check uses the same 0xFF limit as the fallback in toAIString, so a text it
 * accepts converts without any '?'.
 */
#include "ai_wxstring.h"

#include <wx/intl.h>

#include "ai_msgdialog.h"

wxString toWxString(const AIString& text) {
    if (text.getLength() == 0)
        return wxString();
    // The length is passed, so the conversion does not stop at a zero byte as the overload below
    // does.
    return wxString(text.text(), wxConvISO8859_1, text.getLength());
}

wxString toWxString(const char* text) {
    if (!text || !*text)
        return wxString();
    return wxString(text, wxConvISO8859_1);
}

AIString toAIString(const wxString& text) {
    AIString result;
    if (text.empty())
        return result;
    const wxScopedCharBuffer bytes = text.mb_str(wxConvISO8859_1);
    // No bytes from a non-empty text means that the conversion failed as a whole.
    if (bytes.length() > 0) {
        result.append(bytes.data(), static_cast<int>(bytes.length()));
        return result;
    }
    // The converter refuses the whole text when one character lies beyond 0xFF.
    result.reserve(static_cast<int>(text.length()));
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        // One byte per character keeps positions: "ałb" becomes "a?b".
        result.append(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return result;
}

wxString aiLettersBeyondLatin1(const wxString& text) {
    wxString found;
    // Searching the letters already found drops repeats: "łał€" gives "ł€".
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        if (static_cast<wxUint32>((*it).GetValue()) > 0xFF && found.find(*it) == wxString::npos)
            found += *it;
    return found;
}

bool aiTypedTextStorable(wxWindow* parent, const wxString& field, const wxString& text) {
    const wxString letters = aiLettersBeyondLatin1(text);
    if (letters.empty())
        return true;
    wxString named;
    for (wxString::const_iterator it = letters.begin(); it != letters.end(); ++it) {
        if (!named.empty())
            named += ", ";
        // At least four hex digits, so ł shows as 'ł' (U+0142).
        named += wxString::Format("'%s' (U+%04X)", wxString(*it), static_cast<unsigned>((*it).GetValue()));
    }
    showAiMessage(parent, _("Letter not supported"),
                  wxString::Format(_("%s holds letters that the project's files cannot store: %s.\n"
                                     "Use Western European letters (ISO-8859-1) in their place."),
                                   field, named));
    return false;
}

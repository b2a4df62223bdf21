#include "ai_wxstring.h"

wxString toWxString(const AIString& text) {
    if (text.getLength() == 0)
        return wxString();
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
    if (bytes.length() > 0) {
        result.append(bytes.data(), static_cast<int>(bytes.length()));
        return result;
    }
    // The converter refuses the whole text when one character lies beyond 0xFF.
    result.reserve(static_cast<int>(text.length()));
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUint32 c = static_cast<wxUint32>((*it).GetValue());
        result.append(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return result;
}

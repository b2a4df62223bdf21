/*
 * Paths cross between wx text and bytes through wxConvFileName in both directions, and the log
 * form is made from those same bytes.
 */
#include "ai_pathtext.h"

#include "ai_pathname.h"

AIString aiPathBytes(const wxString& path) {
    AIString result;
    if (path.empty())
        return result;
    // The buffer owns the converted bytes and must live until append has read them.
    const wxScopedCharBuffer bytes = path.mb_str(*wxConvFileName);
    result.append(bytes.data(), static_cast<int>(bytes.length()));
    return result;
}

wxString aiPathText(const char* bytes) {
    if (!bytes || !*bytes)
        return wxString();
    return wxString(bytes, *wxConvFileName);
}

wxString aiPathText(const AIString& bytes) {
    return aiPathText(bytes.text());
}

AIString aiPathLogText(const wxString& path) {
    return aiPathDisplayText(aiPathBytes(path).text());
}

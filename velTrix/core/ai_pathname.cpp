/*
 * Works on path names as text: swaps extensions, builds backup names, makes paths absolute and
 * converts names for display. Only aiAbsolutePath depends on the process, through its current
 * folder; no function here opens a file.
 */
#include "ai_pathname.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

bool endsWithNoCase(const char* text, size_t length, const char* ending) {
    size_t n = std::strlen(ending);
    // An empty ending never matches, so an empty extension cuts nothing.
    if (n == 0 || n > length)
        return false;
    const char* tail = text + length - n;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(ending[i])))
            return false;
    return true;
}

} // namespace

AIString replaceOrAppendExtension(const char* path, const char* alternative, const char* wanted) {
    AIString result(path ? path : "");
    if (!wanted)
        return result;
    size_t length = static_cast<size_t>(result.getLength());
    // Case is ignored and the user's spelling kept: "a.TNB" stays as it is when ".tnb" is wanted.
    if (endsWithNoCase(result.text(), length, wanted))
        return result;
    if (alternative && endsWithNoCase(result.text(), length, alternative))
        result.cutRight(static_cast<int>(std::strlen(alternative)));
    result.append(wanted);
    return result;
}

AIString aiBackupFileName(const char* path, const char* extension) {
    AIString result;
    if (!path || !*path)
        return result;
    const char* slash = std::strrchr(path, '/');
    // Searching only after the last slash keeps "/a.b/plan" whole, giving "/a.b/plan.bak" for
    // ".bak".
    const char* name = slash ? slash + 1 : path;
    const char* point = std::strrchr(name, '.');
    if (point)
        result.append(path, static_cast<int>(point - path));
    else
        result.append(path);
    result.append(extension ? extension : "");
    return result;
}

AIString aiAbsolutePath(const char* path) {
    if (!path || !*path)
        return AIString();
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return AIString(path);
    // Purely textual: "/a/b/../c" becomes "/a/c" even where b is a link to another folder.
    return AIString(absolute.lexically_normal().string().c_str());
}

namespace {

// The length of the UTF-8 sequence at `p` and its code point; 0 where it is not well formed.
int utf8Sequence(const unsigned char* p, unsigned long* codePoint) {
    int n = 0;
    unsigned long c = 0;
    if (p[0] < 0x80)
        return *codePoint = p[0], 1;
    if (p[0] >= 0xC2 && p[0] <= 0xDF)
        n = 2, c = p[0] & 0x1F;
    else if (p[0] >= 0xE0 && p[0] <= 0xEF)
        n = 3, c = p[0] & 0x0F;
    else if (p[0] >= 0xF0 && p[0] <= 0xF4)
        n = 4, c = p[0] & 0x07;
    else
        return 0;
    // The closing zero is no continuation byte, so a sequence cut short by the end of the text
    // stops here before reading past it.
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    static const unsigned long kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and is refused.
    if (c < kLeast[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    *codePoint = c;
    return n;
}

} // namespace

AIString aiPathDisplayText(const char* path) {
    AIString letters;
    if (!path)
        return letters;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p;) {
        unsigned long c = 0;
        const int n = utf8Sequence(p, &c);
        // One malformed sequence discards the letters converted so far and returns the whole name
        // unconverted.
        if (n == 0)
            return AIString(path);
        letters.append(c <= 0xFF ? static_cast<char>(c) : '?');
        p += n;
    }
    return letters;
}

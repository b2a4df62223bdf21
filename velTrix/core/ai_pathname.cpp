#include "ai_pathname.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

bool endsWithNoCase(const char* text, size_t length, const char* ending) {
    size_t n = std::strlen(ending);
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
    return AIString(absolute.lexically_normal().string().c_str());
}

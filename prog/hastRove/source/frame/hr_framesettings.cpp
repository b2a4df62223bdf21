#include "frame/hr_framesettings.h"

#include "ai_pathname.h"
#include "ai_regkey.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* const kHastRoveRegKey = "HKEY_CURRENT_USER\\Software\\Tazu\\HastRove";

namespace {

bool readDecimal(const AiRegKey& key, const char* name, long* out) {
    AIString text;
    if (!key.queryString(name, &text) || text.isEmpty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.text(), &end, 10);
    if (errno != 0 || *end != '\0' || end == text.text())
        return false;
    *out = value;
    return true;
}

} // namespace

void hrReadLayoutSizes(const AiRegKey& key, HRLayoutSizes* sizes) {
    if (!sizes || !key.exists())
        return;
    long value = 0;
    if (readDecimal(key, "LaySizeUseCustom", &value))
        sizes->UseCustom = value == 1 ? 1 : 0;
    if (readDecimal(key, "LaySizeFontSizePoints", &value))
        sizes->FontSizePoints = value < kHRMinFontSizePoints   ? kHRMinFontSizePoints
                                : value > kHRMaxFontSizePoints ? kHRMaxFontSizePoints
                                                               : static_cast<int>(value);
}

void hrWriteLayoutSizes(AiRegKey& key, const HRLayoutSizes& sizes) {
    key.create();
    AIString text;
    text.appendFormat("%d", sizes.UseCustom);
    key.setString("LaySizeUseCustom", text.text());
    text.clear();
    text.appendFormat("%d", sizes.FontSizePoints);
    key.setString("LaySizeFontSizePoints", text.text());
}

HRBackupName hrBackupFileName(const char* projectFile, AIString* backup) {
    if (!projectFile || !*projectFile)
        return HRBackupName_NoFile;
    const char* slash = std::strrchr(projectFile, '/');
    if (!std::strchr(slash ? slash + 1 : projectFile, '.'))
        return HRBackupName_Illegal;
    if (backup)
        *backup = aiBackupFileName(projectFile, ".hrbak");
    return HRBackupName_Ok;
}

const char* hrBackupNameText(HRBackupName status) {
    switch (status) {
        case HRBackupName_NoFile:
            return "Unable to auto-save project, not filename yet defined";
        case HRBackupName_Illegal:
            return "Unable to auto-save project, illegal filename";
        default:
            return "";
    }
}

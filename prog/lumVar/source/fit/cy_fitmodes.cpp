#include "cy_fitmodes.h"

#include "ai_string.h"
#include "cy_settings.h"

namespace {

const int kKeywordCompareBytes = 5000;

} // namespace

void cyFitModeToSkipFlags(int mode, CYSkipFlags& flags) {
    if (mode < 0 || mode >= kCyFitModeCount)
        return;
    flags.x = cyFitModeSkipsX(mode);
    flags.y = cyFitModeSkipsY(mode);
    flags.z = cyFitModeSkipsZ(mode);
}

int cyFitModeFromText(const char* text) {
    for (int mode = 0; mode < kCyFitModeCount; ++mode)
        if (isEqualText(text, cyFitModeText(mode), kKeywordCompareBytes))
            return mode;
    return CYFitMode_FitAll;
}

void cyJointKindToSkipFlags(const char* text, CYSkipFlags& flags) {
    bool takesPart = isEqualText(text, "Start", kKeywordCompareBytes) ||
                     isEqualText(text, "End", kKeywordCompareBytes) || isEqualText(text, "Free", kKeywordCompareBytes);
    flags.x = flags.y = flags.z = !takesPart;
}

int cySkipFlagsToFitMode(bool skipX, bool skipY, bool skipZ) {
    for (int mode = 0; mode < kCyFitModeCount; ++mode)
        if (cyFitModeSkipsX(mode) == skipX && cyFitModeSkipsY(mode) == skipY && cyFitModeSkipsZ(mode) == skipZ)
            return mode;
    return CYFitMode_FitAll; // not reached: the eight modes cover every combination
}

/*
 * Translates between table texts, fit modes and skip flags per axis. The two text readers differ
 * in their fallback: an unknown fit mode lets all axes take part, while an unknown joint kind
 * skips the row.
 */
#include "fit/cy_fitmodes.h"

#include "ai_string.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

void cyFitModeToSkipFlags(int mode, CYSkipFlags& flags) {
    if (mode < 0 || mode >= kCyFitModeCount)
        return;
    flags.x = cyFitModeSkipsX(mode);
    flags.y = cyFitModeSkipsY(mode);
    flags.z = cyFitModeSkipsZ(mode);
}

int cyFitModeFromText(const char* text) {
    for (int mode = 0; mode < kCyFitModeCount; ++mode)
        if (isEqualText(text, cyFitModeText(mode), kCyKeywordCompareBytes))
            return mode;
    return CYFitMode_FitAll;
}

void cyJointKindToSkipFlags(const char* text, CYSkipFlags& flags) {
    bool takesPart = isEqualText(text, "Start", kCyKeywordCompareBytes) ||
                     isEqualText(text, "End", kCyKeywordCompareBytes) ||
                     isEqualText(text, "Free", kCyKeywordCompareBytes);
    // A joint row takes part as a whole, so its three flags are equal.
    flags.x = flags.y = flags.z = !takesPart;
}

// Searches the modes through the same cyFitModeSkips functions that set the flags, so both
// directions agree.
int cySkipFlagsToFitMode(bool skipX, bool skipY, bool skipZ) {
    for (int mode = 0; mode < kCyFitModeCount; ++mode)
        if (cyFitModeSkipsX(mode) == skipX && cyFitModeSkipsY(mode) == skipY && cyFitModeSkipsZ(mode) == skipZ)
            return mode;
    return CYFitMode_FitAll; // not reached: the eight modes cover every combination
}

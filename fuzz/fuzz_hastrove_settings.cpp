// hastRove's settings store from outside (a user's config file): reading never crashes, hangs or leaks, and every
// value the frame applies stays in its range (the autosave minutes feed a timer of minutes x 60 000 ms in an int).
#include "ai_regkey.h"
#include "frame/hr_framesettings.h"
#include "frame/lv_settings.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No real settings file is read or written.
    static const bool isolated = setenv("XDG_CONFIG_HOME", "/nonexistent/vt_fuzz", 1) == 0;
    (void)isolated;
    AiRegKey key(kHastRoveRegKey);
    key.parse(reinterpret_cast<const char*>(data), size);

    LVSettings settings;
    lvReadSettings(key, &settings);
    check(settings.AutoSaveMinutes >= 0 && settings.AutoSaveMinutes <= 500);
    check(settings.AutoSaveAnyAccept == 0 || settings.AutoSaveAnyAccept == 1);
    check(settings.placement.sash >= 0);

    HRLayoutSizes sizes;
    hrReadLayoutSizes(key, &sizes);
    check(sizes.UseCustom == 0 || sizes.UseCustom == 1);
    check(sizes.FontSizePoints >= kHRMinFontSizePoints && sizes.FontSizePoints <= kHRMaxFontSizePoints);

    AIString recent;
    if (key.queryString("RecentProj", &recent)) {
        AIString backup;
        hrBackupFileName(recent.text(), &backup);
    }
    return 0;
}

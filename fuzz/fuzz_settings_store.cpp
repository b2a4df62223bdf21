// A settings store from outside (a user's config file): reading never crashes, hangs or leaks; the frame's value
// parsing keeps every setting in its range; what the store writes reads back into the same text.
#include "ai_regkey.h"
#include "frame/tn_settings.h"
#include "mt_recent.h"

#include <cstdint>
#include <cstdlib>
#include <string>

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
    AiRegKey key("Software\\Tazu\\TirNak");
    key.parse(reinterpret_cast<const char*>(data), size);

    AiSettings settings;
    aiSettingsDefaults(&settings);
    tnReadSettings(key, &settings);
    check(settings.AutoSaveMinutes >= 0 && settings.AutoSaveMinutes <= kMaxAutoSaveMinutes);
    for (int i = 0; i < 3; ++i)
        check(*aiOptionValue(&settings, i) == 0 || *aiOptionValue(&settings, i) == 1);

    AiViewSettings view;
    aiViewSettingsDefaults(&view);
    tnReadViewSettings(key, &view);
    check(view.GlutFont >= 0 && view.GlutFont < kAiGlutFontCount);
    check(view.FontSizePix >= 4 && view.FontSizePix <= 200);

    {
        AIStringList paths;
        AIStringList dropped;
        tnReadRecentList(key, &paths, &dropped);
    }
    // minTorp's recent list: never more paths than its menu has ids for.
    {
        AIStringList paths;
        mtReadRecentList(key, &paths);
        check(paths.count(-1) <= kMtRecentMax);
    }

    const std::string text = key.serialise();
    AiRegKey again("Software\\Tazu\\TirNak");
    again.parse(text.data(), text.size());
    check(again.serialise() == text);
    return 0;
}

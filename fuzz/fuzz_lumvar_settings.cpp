// lumVar's settings store from outside (a user's config file): reading never crashes, hangs or leaks, and every
// value the frame applies stays in its range.
#include "ai_regkey.h"
#include "frame/lv_settings.h"
#include "upload/cy_dumpservice.h"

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
    AiRegKey key(kLumVarRegKey);
    key.parse(reinterpret_cast<const char*>(data), size);

    LVSettings settings;
    lvReadSettings(key, &settings);
    check(settings.AutoSaveMinutes >= 0 && settings.AutoSaveMinutes <= kLvMaxAutoSaveMinutes);
    check(settings.AutoSaveAnyAccept == 0 || settings.AutoSaveAnyAccept == 1);
    check(settings.placement.sash >= 0);
    check(settings.layout.FontSizePix >= kAiMinFontPixels && settings.layout.FontSizePix <= kAiMaxFontPixels);
    check(settings.layout.GlutFont >= 0 && settings.layout.GlutFont < 6);

    // The upload is on with an address and a key together, or off with neither.
    CYDumpService service;
    lvReadUploadSettings(key, &service);
    check(service.m_address.isBlank() == service.m_key.isBlank());
    return 0;
}

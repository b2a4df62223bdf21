/*
 * Moves user settings between a registry key and plain records that a window can apply later.
 * lvReadSettings starts from the record's own values, so whatever is missing or does not parse
 * simply stays, and numbers are clamped before they become int. Frame values are stored as numbers
 * but autosave values as decimal texts, which is why the two take different reading paths. The
 * writers create the key before they set a value in it.
 */
#include "frame/lv_settings.h"

#include "ai_regkey.h"
#include "upload/cy_dumpservice.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

const char* const kLumVarRegKey = "HKEY_CURRENT_USER\\Software\\Tazu\\LumVarII";

namespace {

// A whole base-10 number and nothing else.
bool parseDecimal(const AIString& text, long* out) {
    const char* start = text.text();
    if (!*start)
        return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never resets it, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // The end must be the terminator: "15" passes, "15x" and "1,5" stop early and are refused.
    if (errno != 0 || *end != '\0' || end == start)
        return false;
    *out = value;
    return true;
}

int clampInt(long value, int lower, int upper) {
    // Compared as long, so the cast only sees values that fit: in 0..500, 700 gives 500 and -3
    // gives 0.
    return value < lower ? lower : value > upper ? upper : static_cast<int>(value);
}

void readNumber(const AiRegKey& key, const char* name, int* target) {
    long number = 0;
    if (key.queryNumber(name, &number))
        *target = clampInt(number, INT_MIN, INT_MAX);
}

void readPlacement(const AiRegKey& key, LVFramePlacement* placement) {
    long maximized = 0;
    if (!key.queryNumber("MainFrameMaximized", &maximized))
        return;
    placement->known = true;
    placement->maximized = maximized == 1;
    // A maximised frame is saved without position and size, so numbers left in the key by an
    // earlier run are not taken up.
    if (!placement->maximized) {
        readNumber(key, "MainFramePosX", &placement->x);
        readNumber(key, "MainFramePosY", &placement->y);
        readNumber(key, "MainFrameSizeX", &placement->width);
        readNumber(key, "MainFrameSizeY", &placement->height);
    }
    long sash = 0;
    if (key.queryNumber("GeneralSash", &sash)) {
        placement->hasSash = true;
        placement->sash = clampInt(sash, 0, INT_MAX);
    }
}

} // namespace

void lvReadSettings(const AiRegKey& key, LVSettings* settings) {
    if (!settings || !key.exists())
        return;
    aiReadViewSettings(key, &settings->layout);
    // Each path in a value of its own: a '*' in a name no longer splits it. The joined list of earlier versions reads.
    settings->recent = key.queryList("RecentProj", kLvMaxRecentProjects);
    AIString text;
    readPlacement(key, &settings->placement);
    long number = 0;
    if (key.queryString("AutoSaveMinutes", &text) && parseDecimal(text, &number))
        settings->AutoSaveMinutes = clampInt(number, 0, kLvMaxAutoSaveMinutes);
    // Reduced to a flag: 7 becomes 1, while 0 and -2 become 0.
    if (key.queryString("AutoSaveAnyAccept", &text) && parseDecimal(text, &number))
        settings->AutoSaveAnyAccept = number > 0 ? 1 : 0;
}

void lvWriteFrameSettings(AiRegKey& key, const std::vector<std::string>& recent, const LVFramePlacement& placement) {
    key.create();
    if (!recent.empty())
        key.setList("RecentProj", recent);
    if (placement.maximized) {
        key.setNumber("MainFrameMaximized", 1);
    } else {
        key.setNumber("MainFrameMaximized", 0);
        key.setNumber("MainFramePosX", placement.x);
        key.setNumber("MainFramePosY", placement.y);
        key.setNumber("MainFrameSizeX", placement.width);
        key.setNumber("MainFrameSizeY", placement.height);
    }
    key.setNumber("GeneralSash", placement.sash);
}

void lvWriteAutoSaveSettings(AiRegKey& key, int minutes, int anyAccept) {
    key.create();
    AIString text;
    text.appendFormat("%d", minutes);
    key.setString("AutoSaveMinutes", text.text());
    text.clear();
    text.appendFormat("%d", anyAccept);
    key.setString("AutoSaveAnyAccept", text.text());
}

void lvReadUploadSettings(const AiRegKey& key, CYDumpService* service) {
    if (!service)
        return;
    AIString host, access, caFile;
    long on = 1;
    key.queryString("UploadHost", &host);
    key.queryString("UploadKey", &access);
    key.queryString("UploadCaFile", &caFile);
    key.queryNumber("UploadOn", &on);
    host.trim();
    // Address and key are set or cleared together, so a half-filled configuration counts as off.
    // Only the host is trimmed; the key is used as it was read.
    const bool active = on != 0 && !host.isBlank() && !access.isBlank();
    service->m_address = active ? host : AIString();
    service->m_key = active ? access : AIString();
    service->m_caFile = caFile;
}

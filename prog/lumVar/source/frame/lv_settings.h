// lumVar's user settings as its settings key stores them: autosave, recent projects, frame placement and layout.
// Read in one pass into a record that the main frame applies; apart from any window, so tested and fuzzed headless.
#ifndef LUMVAR_FRAME_LV_SETTINGS_H
#define LUMVAR_FRAME_LV_SETTINGS_H

#include "ai_string.h"
#include "ai_viewsettings.h"

#include <string>
#include <vector>

class AiRegKey;
struct CYDumpService;

// The settings key of lumVar.
extern const char* const kLumVarRegKey;

const int kLvMaxRecentProjects = 10;
// AutoSaveMinutes is kept in 0..kLvMaxAutoSaveMinutes, the autosave dialog's range: the timer period is
// minutes x 60 000 ms in an int.
const int kLvMaxAutoSaveMinutes = 500;

struct LVFramePlacement {
    bool known = false; // MainFrameMaximized was readable: nothing else is restored without it
    bool maximized = false;
    int x = -1, y = -1, width = -1, height = -1; // -1: the toolkit's default
    bool hasSash = false;
    int sash = 150;
};

struct LVSettings {
    int AutoSaveMinutes = 5;   // 0: no timer
    int AutoSaveAnyAccept = 1; // 1: autosave after every accepted step
    std::vector<std::string> recent; // RecentProj: the paths as the file system's bytes, at most ten
    LVFramePlacement placement;
    AiViewSettings layout{1, 11, 1, 1};
};

// Every value that is present and readable replaces the record's start value; a key that does not exist leaves
// the record as it is. AutoSaveMinutes and AutoSaveAnyAccept are decimal texts: anything else keeps the value.
void lvReadSettings(const AiRegKey& key, LVSettings* settings);

// At the frame's end: RecentProj only when the list is not empty, one value per path (AiRegKey::setList); the flag
// MainFrameMaximized, and position and size only when not maximised; GeneralSash. The key is created when missing.
void lvWriteFrameSettings(AiRegKey& key, const std::vector<std::string>& recent, const LVFramePlacement& placement);
// The autosave dialog's OK: both values as decimal texts.
void lvWriteAutoSaveSettings(AiRegKey& key, int minutes, int anyAccept);

// The casting-report upload as the key holds it: "UploadHost" (text: "host[:port]" or "https://host[:port]"),
// "UploadKey" (text: the service's access key), "UploadOn" (number: 0 switches the upload off, anything else or
// missing leaves it on) and "UploadCaFile" (text: a PEM file of certificates to trust besides the system's). Without
// a host or a key, or with UploadOn 0, the address stays empty: the upload is off. Timeouts keep their defaults.
void lvReadUploadSettings(const AiRegKey& key, CYDumpService* service);
// Reads the upload settings from lumVar's key and hands them to the upload. With force, or when they differ
// from what the queue holds, one log line tells where the dumps go, or, with the upload off, that they stay in the
// queue folder it names. Run at start and before every dump, so a changed setting applies to the next dump.
void lvApplyUploadSettings(bool force);

#endif

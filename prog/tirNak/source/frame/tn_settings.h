// tirNak's program settings and how its settings key stores them, the layout settings and the recent list:
// the value parsing of the main frame, apart from any window so that it is tested and fuzzed headless.
#ifndef TIRNAK_FRAME_TN_SETTINGS_H
#define TIRNAK_FRAME_TN_SETTINGS_H

#include "ai_glhelpers.h"
#include "ai_viewsettings.h"
#include "ai_stringlist.h"

class AiRegKey;

// The settings key of tirNak.
extern const char* const kTirNakRegKey;

const int kMaxRecentProjects = 10;
// AutoSaveMinutes is kept in 0..kMaxAutoSaveMinutes: the timer period is minutes x 60 000 ms in an int.
const int kMaxAutoSaveMinutes = 500;

struct AiSettings {
    int recalcPastOpenProject; // 1: recalculate the whole project right after reading it
    int expandAllOnOpen;       // 1: the project tree expands every node when rebuilt
    int maximDialgOnOpen;      // stored and shown only
    int AutoSaveMinutes;       // autosave period; 0 switches autosave off
};

// 1, 0, 1, 5.
void aiSettingsDefaults(AiSettings* settings);
void aiCopySettings(AiSettings* target, const AiSettings& source);
void aiCopySettings(AiViewSettings* target, const AiViewSettings& source);

// The registry value name of option flag 0..2 ("recalcPastOpenProject", "expandAllOnOpen", "maximDialgOnOpen"),
// "unknown" otherwise; and the label of its check box.
const char* aiOptionKey(int index);
const char* aiOptionText(int index);
// The option flag of the index; null outside 0..2.
int* aiOptionValue(AiSettings* settings, int index);

// The three flags (exactly "1" reads as 1, any other text 0) and AutoSaveMinutes (a base-10 whole number,
// clamped to 0..kMaxAutoSaveMinutes; any other text keeps the value). Missing values keep the record's values.
void tnReadSettings(const AiRegKey& key, AiSettings* settings);
// The flags and AutoSaveMinutes as "%d" texts.
void tnWriteSettings(AiRegKey& key, const AiSettings& settings);

// FontSizeAuto, FontSizePix, GlutFontAuto as numbers (FontSizePix kept in 4..200), GlutFont as its size name.
void tnReadViewSettings(const AiRegKey& key, AiViewSettings* settings);
void tnWriteViewSettings(AiRegKey& key, const AiViewSettings& settings);

// The recent list under "recentProtoProj", one value per path (AiRegKey::queryList, at most kMaxRecentProjects), so
// that a '*' in a name survives; the list earlier versions joined with '*' reads as before. Paths whose file is not
// readable are left out and listed in `dropped` when given.
void tnReadRecentList(const AiRegKey& key, AIStringList* paths, AIStringList* dropped);
// Writes the paths, one value each; an empty list leaves no value.
void tnWriteRecentList(AiRegKey& key, const AIStringList& paths);
// Puts the path at the front, removing an equal entry (case-sensitive), and keeps at most kMaxRecentProjects.
void tnAddRecentFile(AIStringList* paths, const char* path);

#endif

// hastRove's user settings as its settings key stores them, apart from any window so that they are tested and
// fuzzed headless. Autosave, recent projects and the frame's placement are stored as lumVar stores them
// (lv_settings.h); the layout sizes and the backup name are hastRove's own.
#ifndef HASTROVE_FRAME_HR_FRAMESETTINGS_H
#define HASTROVE_FRAME_HR_FRAMESETTINGS_H

#include "ai_string.h"

class AiRegKey;

// "HKEY_CURRENT_USER\Software\Tazu\HastRove".
extern const char* const kHastRoveRegKey;

// The recent list keeps at most this many entries; a longer stored list shows only these in the menu (ids from
// 6016 on, before Save's 6027).
const int kHRMaxRecentProjects = 10;

// The autosave settings: the timer's period in minutes (0: no timer) and the backup after every accepted step.
struct HRAutoSaveData {
    int AutoSaveMinutes = 5;
    int AutoSaveAnyAccept = 1;
};

// The layout sizes, applied at the next start: the custom font size in points, used when UseCustom is 1.
struct HRLayoutSizes {
    int UseCustom = 0;
    int FontSizePoints = 11;
};
// The custom font size's range (the layout dialog's limits).
const int kHRMinFontSizePoints = 1;
const int kHRMaxFontSizePoints = 100;

// LaySizeUseCustom and LaySizeFontSizePoints, each only when present as a decimal text (the size kept in its
// range); anything else keeps the record's value.
void hrReadLayoutSizes(const AiRegKey& key, HRLayoutSizes* sizes);
// Both as "%d" texts; the key is created when missing.
void hrWriteLayoutSizes(AiRegKey& key, const HRLayoutSizes& sizes);

enum HRBackupName {
    HRBackupName_Ok = 0,
    HRBackupName_NoFile = 1,  // no project file yet
    HRBackupName_Illegal = 2, // the file name has no '.'
};
// The backup beside the project file: the file name cut at its last '.', ".hrbak" appended. Points in folder
// names do not count.
HRBackupName hrBackupFileName(const char* projectFile, AIString* backup);
// The log line of a name refused.
const char* hrBackupNameText(HRBackupName status);

#endif

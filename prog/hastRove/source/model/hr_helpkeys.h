// hastRove's context help data: the manual's path and the topic of each help key, read once from a help-keys file
// when the main frame is built. No window: read and tested headless.
#ifndef HASTROVE_MODEL_HR_HELPKEYS_H
#define HASTROVE_MODEL_HR_HELPKEYS_H

#include "ai_string.h"

class AIStringContainer;

// The help indexes callers pass; the key of each is the `Key` of the help-keys file.
enum HRHelpIndex {
    HRHelp_Main = 0,        // "Main": the Manual menu entry, and any index outside the table
    HRHelp_SettingOut = 1,  // "SettingOut"
    HRHelp_ConstrSeq = 2,   // "ConstrSeq": help button of the construction-sequence dialog
    HRHelp_CorAction = 3,   // "CorAction": help button of the corrective-action dialog
    HRHelp_AsBuiltSurv = 4, // "AsBuiltSurv"
    HRHelp_GlobView = 5     // "GlobView": help button of the general tab
};
constexpr int kHRHelpTopicCount = 6;

constexpr const char* kHRHelpKeysFileName = "hastRoveHelpKeys.xml";
constexpr const char* kHRManualFileName = "TAZU hastRove - User Manual.chm";

// The HTML manual, its help keys and the README in the suite's data folder (ai_datadir.h); empty when that folder
// was not found. The manual opens where the start folder holds no compiled one; the README is what Help > Homepage
// opens.
const char* hrShippedManualPath();
const char* hrShippedHelpKeysPath();
const char* hrReadmePath();

struct HRHelpData {
    AIString manualPath;
    AIString topics[kHRHelpTopicCount];
};

// The process's help data: empty until readHelpKeys fills it.
HRHelpData& hrHelpData();

// "Main", "SettingOut" ... for an index 0..5; null outside.
const char* hrHelpKey(int index);

// Reads a help-keys file (base tag "HastRoveHelpKeys") into data's topics. On -1 (unreadable, malformed, no base
// tag; logged) every topic is left empty; the manual path is not touched.
int hrReadHelpKeysFile(const char* path, HRHelpData* data);
int hrReadHelpKeysContainer(AIStringContainer* container, HRHelpData* data);

// The manual of the working directory (else the shipped one), and its help-keys file read into hrHelpData(): the
// working directory's keys file when it holds one or a compiled manual, else the shipped manual's keys. 0, or -1
// when the keys file could not be read or the data folder is missing (logged; the manual still opens at its start
// page then).
int readHelpKeys();

// The address HTML Help is given: manual path, then "::/" and the topic when the index has one. An index outside
// 0..5 is taken as 0.
AIString hrHelpAddress(const HRHelpData& data, int index);

#endif

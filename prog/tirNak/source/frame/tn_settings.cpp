/*
 * Moves the program's options and its list of recent projects between memory and a settings key.
 * The on/off options are handled by index: aiOptionKey names the stored value and aiOptionValue
 * gives the field, so reading and writing share one loop. Reading overwrites just what it finds in
 * usable form, so the caller's structure should hold defaults beforehand. The recent list is kept
 * newest first, and unreadable files are sorted out when it is read.
 */
#include "frame/tn_settings.h"

#include "ai_regkey.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

const char* const kTirNakRegKey = "Software\\Tazu\\TirNak";

namespace {

// The index ties together this table, kOptionTexts and the switch in aiOptionValue. A new option
// needs the same place in each, and the bound 3 raised wherever it is used.
const char* const kOptionKeys[3] = {"recalcPastOpenProject", "expandAllOnOpen", "maximDialgOnOpen"};
const char* const kOptionTexts[3] = {"Recalc project instantly past open from file",
                                     "Expand all children in proj. tree past open",
                                     "Maximize data dialogs on create (not implemented yet!)"};

int clampInt(long value, int lower, int upper) {
    // Compares as long before narrowing, so a huge stored number ends at the limit instead of
    // wrapping in the cast.
    return value < lower ? lower : value > upper ? upper : static_cast<int>(value);
}

// A whole base-10 number, nothing else.
bool parseWholeNumber(const char* text, long* out) {
    if (!text || !*text)
        return false;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // No digits, or anything after them, fails: "5" gives 5, "5 min" stops at the blank and is
    // refused. The output is then left untouched.
    if (errno == ERANGE || end == text || *end != 0)
        return false;
    *out = value;
    return true;
}

bool readableFile(const char* path) {
    return path && *path && access(path, R_OK) == 0;
}

} // namespace

void aiSettingsDefaults(AiSettings* settings) {
    if (!settings)
        return;
    settings->recalcPastOpenProject = 1;
    settings->expandAllOnOpen = 0;
    settings->maximDialgOnOpen = 1;
    settings->AutoSaveMinutes = 5;
}

void aiCopySettings(AiSettings* target, const AiSettings& source) {
    if (target)
        *target = source;
}

void aiCopySettings(AiViewSettings* target, const AiViewSettings& source) {
    if (target)
        *target = source;
}

const char* aiOptionKey(int index) {
    return index >= 0 && index < 3 ? kOptionKeys[index] : "unknown";
}

const char* aiOptionText(int index) {
    return index >= 0 && index < 3 ? kOptionTexts[index] : "unknown";
}

// The pointer leads into the caller's structure, so writing through it changes the option itself.
int* aiOptionValue(AiSettings* settings, int index) {
    if (!settings)
        return nullptr;
    switch (index) {
        case 0:
            return &settings->recalcPastOpenProject;
        case 1:
            return &settings->expandAllOnOpen;
        case 2:
            return &settings->maximDialgOnOpen;
        default:
            return nullptr;
    }
}

void tnReadSettings(const AiRegKey& key, AiSettings* settings) {
    if (!settings || !key.exists())
        return;
    AIString text;
    // Exactly "1" switches an option on; any other stored text, even "01", switches it off. A
    // missing value keeps the present setting.
    for (int i = 0; i < 3; ++i)
        if (key.queryString(aiOptionKey(i), &text))
            *aiOptionValue(settings, i) = std::strcmp(text.text(), "1") == 0 ? 1 : 0;
    long minutes = 0;
    // Text that is no number keeps the present minutes, while a number out of range is clamped:
    // "-3" becomes 0.
    if (key.queryString("AutoSaveMinutes", &text) && parseWholeNumber(text.text(), &minutes))
        settings->AutoSaveMinutes = clampInt(minutes, 0, kMaxAutoSaveMinutes);
}

void tnWriteSettings(AiRegKey& key, const AiSettings& settings) {
    // aiOptionValue wants a non-const structure, hence the copy.
    AiSettings copy = settings;
    char text[32];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(text, sizeof(text), "%d", *aiOptionValue(&copy, i));
        key.setString(aiOptionKey(i), text);
    }
    std::snprintf(text, sizeof(text), "%d", settings.AutoSaveMinutes);
    key.setString("AutoSaveMinutes", text);
}

void tnReadViewSettings(const AiRegKey& key, AiViewSettings* settings) {
    aiReadViewSettings(key, settings);
}

void tnWriteViewSettings(AiRegKey& key, const AiViewSettings& settings) {
    aiWriteViewSettings(key, settings);
}

namespace {

const char* const kRecentValue = "recentProtoProj";

} // namespace

void tnReadRecentList(const AiRegKey& key, AIStringList* paths, AIStringList* dropped) {
    if (!paths)
        return;
    // Entries are appended in stored order and paths is not emptied first. A caller that passes no
    // dropped list does not learn which files were left out.
    for (const std::string& path : key.queryList(kRecentValue, kMaxRecentProjects)) {
        if (readableFile(path.c_str()))
            paths->append(path.c_str(), -1);
        else if (dropped)
            dropped->append(path.c_str(), -1);
    }
}

void tnWriteRecentList(AiRegKey& key, const AIStringList& paths) {
    std::vector<std::string> entries;
    for (const AIStringListItem* item = paths.first(); item; item = item->next)
        entries.emplace_back(item->text.text());
    key.setList(kRecentValue, entries);
}

void tnAddRecentFile(AIStringList* paths, const char* path) {
    if (!paths || !path)
        return;
    // Builds the new list apart and replaces paths at the end, so path may point into an entry of
    // the old list while the loop compares. Adding b to a, b, c gives b, a, c.
    AIStringList kept;
    kept.append(path, -1);
    int count = 1;
    for (const AIStringListItem* item = paths->first(); item; item = item->next) {
        // The duplicate is skipped before the limit is checked, so it takes no place. Once the
        // list is full, the oldest entries fall off: with room for three, adding d to a, b, c
        // gives d, a, b.
        if (item->text == path)
            continue;
        if (count >= kMaxRecentProjects)
            break;
        kept.append(item->text, -1);
        ++count;
    }
    *paths = kept;
}

// hastRove's settings values as its settings key stores them, and the backup name.
#include "ai_regkey.h"
#include "frame/hr_framesettings.h"
#include "frame/lv_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses the text into a key in memory. Each line of a case is a type letter, a name and a value:
// S for a string, N for a number. An empty text leaves the key without values, so a reader then
// shows its defaults.
AiRegKey storeOf(const std::string& text) {
    AiRegKey key(kHastRoveRegKey);
    key.parse(text.data(), text.size());
    return key;
}

} // namespace

TEST(HRFrameSettings, LayoutSizesReadOnlyFromDecimalTexts) {
    struct Case {
        const char* store;
        int useCustom;
        int points;
    };
    // A text that is not wholly a number counts as missing: "14pt" gives the default 11, not 14. A
    // size that is a number but out of range goes to the nearest limit, even 100000000000, which
    // no 32-bit int holds. The switch takes no such limit: 2 reads as 0.
    const Case cases[] = {
        {"", 0, 11},
        {"S LaySizeUseCustom=1\nS LaySizeFontSizePoints=14\n", 1, 14},
        {"S LaySizeUseCustom=x\nS LaySizeFontSizePoints=14pt\n", 0, 11},
        {"N LaySizeUseCustom=1\nN LaySizeFontSizePoints=14\n", 0, 11}, // numbers are not this value's type
        {"S LaySizeUseCustom=2\nS LaySizeFontSizePoints=100000000000\n", 0, kHRMaxFontSizePoints},
        {"S LaySizeFontSizePoints=-3\n", 0, kHRMinFontSizePoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        HRLayoutSizes sizes;
        hrReadLayoutSizes(storeOf(c.store), &sizes);
        EXPECT_EQ(sizes.UseCustom, c.useCustom);
        EXPECT_EQ(sizes.FontSizePoints, c.points);
    }
    // The size must be written as a string, since the reader passes over values of the number
    // type.
    AiRegKey key = storeOf("");
    HRLayoutSizes written;
    written.UseCustom = 1;
    written.FontSizePoints = 17;
    hrWriteLayoutSizes(key, written);
    AIString text;
    ASSERT_TRUE(key.queryString("LaySizeFontSizePoints", &text));
    EXPECT_STREQ(text.text(), "17");
    HRLayoutSizes back;
    hrReadLayoutSizes(key, &back);
    EXPECT_EQ(back.UseCustom, 1);
    EXPECT_EQ(back.FontSizePoints, 17);
}

// The autosave minutes feed a timer of minutes x 60 000 ms in an int: the stored value is held to 0..500.
TEST(HRFrameSettings, AutoSaveMinutesStayInTheTimersRange) {
    struct Case {
        const char* store;
        int minutes;
        int anyAccept;
    };
    // At the upper limit the timer gets 500 x 60 000 = 30 000 000 ms; 40000 minutes would be 2 400
    // 000 000 ms, past the largest 32-bit int, 2 147 483 647. A negative value becomes 0, an
    // unreadable one the default 5.
    const Case cases[] = {
        {"", 5, 1},
        {"S AutoSaveMinutes=0\nS AutoSaveAnyAccept=0\n", 0, 0},
        {"S AutoSaveMinutes=3\n", 3, 1},
        {"S AutoSaveMinutes=40000\n", 500, 1},
        {"S AutoSaveMinutes=-4\n", 0, 1},
        {"S AutoSaveMinutes=five\n", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        LVSettings settings;
        lvReadSettings(storeOf(c.store), &settings);
        EXPECT_EQ(settings.AutoSaveMinutes, c.minutes);
        EXPECT_EQ(settings.AutoSaveAnyAccept, c.anyAccept);
    }
}

TEST(HRFrameSettings, BackupNameIsCutWithinTheFileName) {
    struct Case {
        const char* project;
        HRBackupName status;
        const char* backup;
    };
    // Only a dot after the last slash counts. In "/proj.d/site" the sole dot belongs to the
    // folder, and a cut there would name a file outside it, so the name is refused and the backup
    // stays empty.
    const Case cases[] = {
        {"/proj/site.hrb", HRBackupName_Ok, "/proj/site.hrbak"},
        {"/proj/site.v2.hrb", HRBackupName_Ok, "/proj/site.v2.hrbak"},
        {"/proj.d/site.hrb", HRBackupName_Ok, "/proj.d/site.hrbak"},
        {"/proj.d/site", HRBackupName_Illegal, ""},
        {"site", HRBackupName_Illegal, ""},
        {"", HRBackupName_NoFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        AIString backup;
        EXPECT_EQ(hrBackupFileName(c.project, &backup), c.status);
        EXPECT_STREQ(backup.text(), c.backup);
    }
    EXPECT_STREQ(hrBackupNameText(HRBackupName_Illegal), "Unable to auto-save project, illegal filename");
    EXPECT_STREQ(hrBackupNameText(HRBackupName_NoFile), "Unable to auto-save project, not filename yet defined");
}

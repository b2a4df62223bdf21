/*
 * Checks how settings, view settings and the list of recent projects pass between the key store
 * and their structures. Most tests fill an AiRegKey from text, where a line such as "S name=value"
 * holds a text and "N name=value" a number, and then call a reader. Settings and view settings
 * must be given their defaults first, because a value that is absent or of the wrong kind leaves
 * the field as it was. The font tests also share one current glut font index, so their order
 * matters.
 */
#include "frame/tn_settings.h"

#include "ai_regkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The store of a key under a temporary settings folder (written values never reach the user's settings).
AiRegKey storeOf(const std::string& text) {
    // The last argument replaces a value already set in the environment. It has to happen before
    // the key is made.
    setenv("XDG_CONFIG_HOME", (std::string(::testing::TempDir()) + "tn_settings_config").c_str(), 1);
    AiRegKey key("Software\\Tazu\\TirNakSettingsTest");
    key.parse(text.data(), text.size());
    return key;
}

} // namespace

TEST(TNSettings, DefaultsAndOptionTexts) {
    AiSettings settings;
    aiSettingsDefaults(&settings);
    EXPECT_EQ(settings.recalcPastOpenProject, 1);
    EXPECT_EQ(settings.expandAllOnOpen, 0);
    EXPECT_EQ(settings.maximDialgOnOpen, 1);
    EXPECT_EQ(settings.AutoSaveMinutes, 5);
    EXPECT_STREQ(aiOptionKey(1), "expandAllOnOpen");
    // The keys end at index 2; an index outside the range gives a fixed text instead of a null
    // pointer.
    EXPECT_STREQ(aiOptionKey(3), "unknown");
    EXPECT_STREQ(aiOptionText(0), "Recalc project instantly past open from file");
    EXPECT_STREQ(aiOptionText(-1), "unknown");
}

TEST(TNSettings, ReadingTheStoredTexts) {
    struct Case {
        const char* store;
        int recalc;
        int minutes;
    };
    // Unreadable texts do not all end alike: "true" turns recalcPastOpenProject from its default 1
    // to 0, while "abc" or "12x" leaves the minutes at 5.
    const Case cases[] = {
        {"", 1, 5},
        {"S recalcPastOpenProject=true\nS AutoSaveMinutes=7\n", 0, 7},
        {"S recalcPastOpenProject=1\nS AutoSaveMinutes=abc\n", 1, 5},
        {"S AutoSaveMinutes=12x\n", 1, 5},
        // The timer period is minutes x 60 000 in an int: the minutes stay in 0..500.
        {"S AutoSaveMinutes=2147483647\n", 1, 500},
        {"S AutoSaveMinutes=-3\n", 1, 0},
        {"N AutoSaveMinutes=9\n", 1, 5}, // a number where a text is expected is not read
    };
    for (const Case& c : cases) {
        AiRegKey key = storeOf(c.store);
        AiSettings settings;
        aiSettingsDefaults(&settings);
        tnReadSettings(key, &settings);
        EXPECT_EQ(settings.recalcPastOpenProject, c.recalc) << c.store;
        EXPECT_EQ(settings.AutoSaveMinutes, c.minutes) << c.store;
    }
}

TEST(TNSettings, ViewSettingsAndGlutFontNames) {
    AiRegKey key = storeOf("N FontSizeAuto=0\nN FontSizePix=1000\nS GlutFont=14\nN GlutFontAuto=0\n");
    AiViewSettings view;
    aiViewSettingsDefaults(&view);
    tnReadViewSettings(key, &view);
    EXPECT_EQ(view.FontSizeAuto, 0);
    // The stored 1000 is cut to the upper limit of 200.
    EXPECT_EQ(view.FontSizePix, 200);
    EXPECT_EQ(view.GlutFontAuto, 0);
    EXPECT_EQ(view.GlutFont, 1); // "14" is no size name: "12"

    view.GlutFont = 4;
    // The size name is written, not the index: index 4 is stored as "18".
    tnWriteViewSettings(key, view);
    AIString text;
    EXPECT_TRUE(key.queryString("GlutFont", &text));
    EXPECT_STREQ(text.text(), "18");

    struct Size {
        int pixels;
        int index;
    };
    // The sizes lie on both sides of each change of index, such as 10 and 11 or 15 and 16. Sizes
    // below 10 take the first font, those above 18 the last.
    for (Size s : {Size{5, 0}, Size{10, 0}, Size{11, 1}, Size{12, 1}, Size{13, 2}, Size{14, 3}, Size{15, 3},
                   Size{16, 4}, Size{18, 4}, Size{19, 5}, Size{40, 5}}) {
        aiSetGlutFontBySize(s.pixels);
        EXPECT_EQ(aiGlutFontIndex(), s.index) << s.pixels;
    }
    aiSetGlutFontByIndex(9); // changes nothing
    // Still 5 from the last size of the loop, 40.
    EXPECT_EQ(aiGlutFontIndex(), 5);
    EXPECT_DOUBLE_EQ(aiGlutFontScale(), 2.0);
    EXPECT_STREQ(aiGlutFontName(7), "12");
    EXPECT_EQ(aiGlutFontIndexFromName("24"), 5);
    EXPECT_EQ(aiGlutFontIndexFromName(nullptr), 1);
}

TEST(TNSettings, RecentList) {
    AIStringList paths;
    AIStringList dropped;
    const std::string existing = std::string(::testing::TempDir()) + "tn_recent.tnb";
    // An empty file is enough: the reader sorts paths by whether the file exists.
    FILE* file = std::fopen(existing.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // As earlier versions stored it, joined with '*'.
    const std::string stored = "S recentProtoProj=" + existing + "*/no/such/file.tnb*" + existing + "*rest\n";
    AiRegKey key("Software\\Tazu\\TirNakRecentTest");
    key.parse(stored.data(), stored.size());
    tnReadRecentList(key, &paths, &dropped);
    // The existing path counts twice, so duplicates are kept. The missing file went to the dropped
    // list, and "rest" behind the last star is not among the paths.
    ASSERT_EQ(paths.count(-1), 2);
    EXPECT_STREQ(paths.first()->text.text(), existing.c_str());
    EXPECT_STREQ(dropped.first()->text.text(), "/no/such/file.tnb");
    // Written one value per path: a '*' in a name survives.
    const std::string starred = std::string(::testing::TempDir()) + "tn*recent.tnb";
    std::fclose(std::fopen(starred.c_str(), "w"));
    AIStringList again;
    AiRegKey written("Software\\Tazu\\TirNakRecentTest");
    written.parse("", 0);
    written.setList("recentProtoProj", {existing, existing, starred});
    // The list of dropped paths is optional; null is passed when it is of no interest.
    tnReadRecentList(written, &again, nullptr);
    ASSERT_EQ(again.count(-1), 3);
    EXPECT_STREQ(again.first()->next->next->text.text(), starred.c_str());

    AIStringList recent;
    for (int i = 0; i < 11; ++i)
        tnAddRecentFile(&recent, ("p" + std::to_string(i)).c_str());
    // Eleven additions run into the limit. The newest stands first, so the oldest paths fall off
    // the end.
    EXPECT_EQ(recent.count(-1), kMaxRecentProjects);
    EXPECT_STREQ(recent.first()->text.text(), "p10");
    // Adding p5 again puts it in front, and the count stays at the limit.
    tnAddRecentFile(&recent, "p5");
    EXPECT_STREQ(recent.first()->text.text(), "p5");
    EXPECT_EQ(recent.count(-1), kMaxRecentProjects);
    std::remove(existing.c_str());
}

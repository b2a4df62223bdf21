/*
 * Checks how the frame's settings pass between the registry-like store and the structures the
 * program works with. Most tests parse a store from text in memory and compare the values read,
 * including those that are malformed, out of range or of the wrong kind. One test writes to a
 * store in a temporary folder and opens it again, as the next start would. The last covers the
 * upload settings, which are read into the dump service and not into the settings.
 */
#include "ai_regkey.h"
#include "frame/lv_settings.h"
#include "upload/cy_dumpservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Builds a key from text without writing it: a line starting with S holds a text, one starting
// with N a number. The kind matters, as a value stored under the wrong one is not taken.
AiRegKey storeOf(const std::string& text) {
    AiRegKey key("Software\\Tazu\\LumVarIITest");
    key.parse(text.data(), text.size());
    return key;
}

} // namespace

TEST(LvSettings, FirstStartKeepsTheStartValues) {
    // A folder that does not exist stands for a user who has never stored anything.
    setenv("XDG_CONFIG_HOME", "/nonexistent/lumvar_settings_test", 1);
    AiRegKey missing("Software\\Tazu\\LumVarIITest");
    LVSettings settings;
    lvReadSettings(missing, &settings);
    EXPECT_EQ(settings.AutoSaveMinutes, 5);
    EXPECT_EQ(settings.AutoSaveAnyAccept, 1);
    EXPECT_TRUE(settings.recent.empty());
    EXPECT_FALSE(settings.placement.known);
    EXPECT_EQ(settings.placement.sash, 150);
    EXPECT_EQ(settings.layout.FontSizeAuto, 1);
    EXPECT_EQ(settings.layout.FontSizePix, 11);
    EXPECT_EQ(settings.layout.GlutFont, 1);
}

TEST(LvSettings, ReadsEveryValueInItsRange) {
    struct Case {
        const char* store;
        int minutes;
        int anyAccept;
    };
    // Text that is not wholly a number leaves the start value: 'five' gives 5 minutes, and '0 '
    // with its trailing blank gives 1. A number that can be read but is out of range is held to
    // the nearest limit, so 40000 gives 500 and -3 gives 0. The number with twenty digits cannot
    // be read as one and falls back to 5 instead of 500.
    const Case cases[] = {
        {"S AutoSaveMinutes=12\nS AutoSaveAnyAccept=0\n", 12, 0},
        {"S AutoSaveMinutes=five\nS AutoSaveAnyAccept=1x\n", 5, 1},
        {"S AutoSaveMinutes=\nS AutoSaveAnyAccept=0 \n", 5, 1},
        // minutes x 60 000 must stay an int: held to the dialog's range
        {"S AutoSaveMinutes=40000\n", 500, 1},
        {"S AutoSaveMinutes=99999999999999999999\n", 5, 1},
        {"S AutoSaveMinutes=-3\nS AutoSaveAnyAccept=7\n", 0, 1},
        // a number where a text belongs is not read
        {"N AutoSaveMinutes=9\n", 5, 1},
    };
    for (const Case& c : cases) {
        LVSettings settings;
        lvReadSettings(storeOf(c.store), &settings);
        EXPECT_EQ(settings.AutoSaveMinutes, c.minutes) << c.store;
        EXPECT_EQ(settings.AutoSaveAnyAccept, c.anyAccept) << c.store;
    }

    LVSettings layout;
    // GlutFont is stored as a text while the other three layout values are numbers. FontSizePix
    // 900 and GlutFont 18 are both beyond their range and come back as the upper limits, 200 and
    // 4.
    lvReadSettings(storeOf("N FontSizeAuto=0\nN FontSizePix=900\nN GlutFontAuto=0\nS GlutFont=18\n"
                           "S RecentProj=/p/a.lvb*/p/b.lvb*\n"),
                   &layout);
    EXPECT_EQ(layout.layout.FontSizeAuto, 0);
    EXPECT_EQ(layout.layout.FontSizePix, 200);
    EXPECT_EQ(layout.layout.GlutFontAuto, 0);
    EXPECT_EQ(layout.layout.GlutFont, 4);
    // A list of earlier versions, joined with '*', reads as before.
    EXPECT_EQ(layout.recent, (std::vector<std::string>{"/p/a.lvb", "/p/b.lvb"}));
}

TEST(LvSettings, PlacementNeedsTheMaximisedFlag) {
    struct Case {
        const char* store;
        bool known;
        bool maximized;
        int x;
        int width;
        bool hasSash;
    };
    // Without MainFrameMaximized the other placement values are ignored, even a stored sash. With
    // the flag at 1 the sash is taken but the stored position 10 is not, so x stays -1. A negative
    // position such as -8 is valid when the frame is not maximised.
    const Case cases[] = {
        {"N GeneralSash=300\nN MainFramePosX=10\n", false, false, -1, -1, false},
        {"N MainFrameMaximized=1\nN MainFramePosX=10\nN GeneralSash=300\n", true, true, -1, -1, true},
        {"N MainFrameMaximized=0\nN MainFramePosX=-8\nN MainFrameSizeX=800\nN GeneralSash=300\n", true, false, -8, 800,
         true},
        {"N MainFrameMaximized=0\n", true, false, -1, -1, false},
    };
    for (const Case& c : cases) {
        LVSettings settings;
        lvReadSettings(storeOf(c.store), &settings);
        EXPECT_EQ(settings.placement.known, c.known) << c.store;
        EXPECT_EQ(settings.placement.maximized, c.maximized) << c.store;
        EXPECT_EQ(settings.placement.x, c.x) << c.store;
        EXPECT_EQ(settings.placement.width, c.width) << c.store;
        EXPECT_EQ(settings.placement.hasSash, c.hasSash) << c.store;
        // Where no sash was accepted the start value 150 must remain; a stored 300 shows through
        // only together with the flag.
        EXPECT_EQ(settings.placement.sash, c.hasSash ? 300 : 150) << c.store;
    }
}

TEST(LvSettings, WritesWhatTheNextStartReads) {
    std::string folder = ::testing::TempDir() + "lvsettingsXXXXXX";
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    {
        // The key lives in a block of its own, so that it is gone before the store is opened again
        // below.
        AiRegKey key(kLumVarRegKey);
        const std::string stored = "S RecentProj=/old.lvb*\nN MainFramePosX=77\n";
        key.parse(stored.data(), stored.size());
        LVFramePlacement maximized;
        maximized.maximized = true;
        maximized.sash = 240;
        // Passes an empty recent list and a maximised placement without position or size, the two
        // cases in which stored values must survive the write.
        lvWriteFrameSettings(key, {}, maximized);
        lvWriteAutoSaveSettings(key, 0, 1);
    }
    AiRegKey reread(kLumVarRegKey);
    LVSettings settings;
    lvReadSettings(reread, &settings);
    // An empty recent list keeps the stored one; a maximised frame leaves position and size as they were.
    EXPECT_EQ(settings.recent, std::vector<std::string>{"/old.lvb"});
    EXPECT_TRUE(settings.placement.maximized);
    EXPECT_EQ(settings.placement.sash, 240);
    long x = 0;
    // Asked of the key directly, because reading a maximised placement does not report the stored
    // position.
    EXPECT_TRUE(reread.queryNumber("MainFramePosX", &x));
    EXPECT_EQ(x, 77);
    EXPECT_EQ(settings.AutoSaveMinutes, 0);
    AIString text;
    // Must be stored as a text: the reader does not take auto-save values that are stored as
    // numbers.
    EXPECT_TRUE(reread.queryString("AutoSaveAnyAccept", &text));
    EXPECT_STREQ(text.text(), "1");

    LVFramePlacement placed;
    placed.x = 5;
    placed.y = 6;
    placed.width = 700;
    placed.height = 500;
    // The name contains '*', the separator of the older joined form, and must still come back as
    // one entry. This non-empty list replaces the stored one, and the placement now brings its
    // position and size with it.
    lvWriteFrameSettings(reread, {"/a*b.lvb"}, placed);
    LVSettings again;
    lvReadSettings(AiRegKey(kLumVarRegKey), &again);
    EXPECT_FALSE(again.placement.maximized);
    EXPECT_EQ(again.placement.height, 500);
    EXPECT_EQ(again.recent, std::vector<std::string>{"/a*b.lvb"});
}

// The upload is on only with a host and a key and without UploadOn 0; the certificate file is kept either way.
TEST(LvSettings, UploadNeedsHostAndKeyAndNoOffSwitch) {
    struct Case {
        const char* store;
        const char* address;
        const char* key;
    };
    // Blanks around the host are cut off, so a host of blanks counts as none. UploadOn switches
    // off only as a number: 'N UploadOn=0' empties address and key, while 'S UploadOn=0' has no
    // effect.
    const Case cases[] = {
        {"", "", ""},
        {"S UploadHost=casting.example.com\n", "", ""},
        {"S UploadKey=k1\n", "", ""},
        {"S UploadHost=casting.example.com:8443\nS UploadKey=k1\n", "casting.example.com:8443", "k1"},
        {"S UploadHost= https://casting.example.com \nS UploadKey=k1\nN UploadOn=1\n", "https://casting.example.com",
         "k1"},
        {"S UploadHost=casting.example.com\nS UploadKey=k1\nN UploadOn=0\n", "", ""},
        {"S UploadHost=   \nS UploadKey=k1\n", "", ""},
        // a text where the number belongs does not switch the upload off
        {"S UploadHost=h\nS UploadKey=k1\nS UploadOn=0\n", "h", "k1"},
    };
    for (const Case& c : cases) {
        CYDumpService service;
        // An address set earlier must not outlast the read: when the upload is off it has to
        // become empty.
        service.m_address = "before";
        lvReadUploadSettings(storeOf(c.store), &service);
        EXPECT_STREQ(service.m_address.text(), c.address) << c.store;
        EXPECT_STREQ(service.m_key.text(), c.key) << c.store;
    }
    CYDumpService service;
    // Neither host nor key is given, so the upload is off, yet the certificate file is still read.
    lvReadUploadSettings(storeOf("S UploadCaFile=/etc/yard-ca.pem\n"), &service);
    EXPECT_STREQ(service.m_caFile.text(), "/etc/yard-ca.pem");
}

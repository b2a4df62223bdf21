/*
 * Checks how a recent-file list is stored as one text value, read back and kept at ten entries.
 * Stored texts are first parsed into a key and read; each resulting list is then written and read
 * again through a fresh key. The last part works on a list in memory alone, adding names until old
 * ones drop out.
 */
#include "ai_recenthooks.h"
#include "ai_regkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(LvRecentHooks, StoredListsAndTheTenEntryLimit) {
    std::string folder = ::testing::TempDir() + "lvrecentXXXXXX";
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    // Set before the first key is made, so that what the test writes lands in the temporary folder
    // and not in the user's configuration.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    struct Case {
        const char* text; // as earlier versions stored it
        std::vector<const char*> entries;
    };
    const Case cases[] = {
        {"a*b", {"a"}},
        {"a**b*", {"a", "", "b"}},
        {"", {}},
        {"1*2*3*4*5*6*7*8*9*10*11*12*", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const Case& c : cases) {
        AiRegKey key("Software\\Tazu\\LvRecentHooksTest");
        const std::string stored = std::string("S RecentProj=") + c.text + "\n";
        key.parse(stored.data(), stored.size());
        wxArrayString list;
        // The read must replace what the list held; with the empty text this entry has to vanish
        // too.
        list.Add("stale");
        aiReadRecentList(key, "RecentProj", list);
        ASSERT_EQ(list.GetCount(), c.entries.size()) << c.text;
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(list[i], c.entries[i]) << c.text;
        // Written then read, the list comes back, a name with '*' whole.
        if (list.GetCount() < kAiRecentListMax)
            list.Insert(wxString::FromUTF8("/p/Ger\xc3\xbcst*neu \xc5\x82.lvb"), 0);
        // The ten-entry case is written as it is, since one more name would exceed the limit.
        ASSERT_TRUE(aiWriteRecentList(key, "RecentProj", list));
        wxArrayString back;
        aiReadRecentList(AiRegKey("Software\\Tazu\\LvRecentHooksTest"), "RecentProj", back);
        EXPECT_EQ(back, list) << c.text;
    }

    wxArrayString list;
    for (int i = 0; i < 10; ++i)
        addToRecentList(list, wxString::Format("/p/%d.lvb", i));
    // Adding a known name moves it to the front, so the count stays ten. The other spelling
    // /P/3.lvb is a new entry and pushes out /p/0.lvb; /p/new.lvb then pushes out /p/1.lvb.
    addToRecentList(list, "/p/3.lvb");
    addToRecentList(list, "/P/3.lvb");
    addToRecentList(list, "/p/new.lvb");
    ASSERT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list[0], "/p/new.lvb");
    EXPECT_EQ(list[1], "/P/3.lvb");
    EXPECT_EQ(list[2], "/p/3.lvb");
    EXPECT_EQ(list.Index("/p/0.lvb"), wxNOT_FOUND);
    EXPECT_STREQ(getAppRegistryKey(), "HKEY_CURRENT_USER\\Software\\Tazu\\LumVarII");
}

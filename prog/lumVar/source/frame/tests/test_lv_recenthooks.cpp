#include "ai_recenthooks.h"

#include <gtest/gtest.h>

TEST(LvRecentHooks, SplitJoinAndTheTenEntryLimit) {
    struct Case {
        const char* text;
        std::vector<const char*> entries;
    };
    const Case cases[] = {
        {"a*b", {"a"}},
        {"a**b*", {"a", "", "b"}},
        {"", {}},
        {"1*2*3*4*5*6*7*8*9*10*11*12*", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const Case& c : cases) {
        wxArrayString list;
        list.Add("stale");
        splitRecentList(list, c.text);
        ASSERT_EQ(list.GetCount(), c.entries.size()) << c.text;
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(list[i], c.entries[i]) << c.text;
        // Join then split gives the list back.
        wxArrayString again;
        splitRecentList(again, joinRecentList(list));
        EXPECT_EQ(again, list) << c.text;
    }

    wxArrayString list;
    for (int i = 0; i < 10; ++i)
        addToRecentList(list, wxString::Format("/p/%d.lvb", i));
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

// The recent-project list as the settings store keeps it.
#include "ai_regkey.h"
#include "ai_stringlist.h"
#include "mt_recent.h"

#include <gtest/gtest.h>

#include <string>

// A list as earlier versions stored it, joined with '*'; today's one value per path keeps a '*' in a name.
TEST(MtRecentList, SplitsAtStarsAndKeepsTen) {
    std::string twelve;
    std::string ten;
    for (int i = 0; i < 12; ++i) {
        twelve += "p" + std::to_string(i) + "*";
        if (i < 10)
            ten += "p" + std::to_string(i) + "|";
    }
    struct Case {
        const char* text;
        std::string paths; // joined with '|'
    };
    const Case cases[] = {
        {"", ""},
        {"S recentProj.1=/p/a*b.l2c\nS recentProj.2=/q.l2c\n", "/p/a*b.l2c|/q.l2c|"},
        {"no star", ""},
        {"a*b*", "a|b|"},
        {"a*b", "a|"}, // text after the last '*' is dropped
        {"**", "||"},  // empty entries are kept
        {"/x y/\xe4.l2c*", "/x y/\xe4.l2c|"},
        {twelve.c_str(), ten},
    };
    for (const Case& c : cases) {
        AiRegKey key("Software\\Tazu\\MinTorpRecentTest");
        std::string stored = c.text;
        if (stored.compare(0, 2, "S ") != 0)
            stored = "S recentProj=" + stored + "\n";
        key.parse(stored.data(), stored.size());
        AIStringList paths;
        paths.append("stale", -1);
        mtReadRecentList(key, &paths);
        std::string joined;
        for (const AIStringListItem* p = paths.first(); p; p = p->next)
            joined += std::string(p->text.text()) + "|";
        EXPECT_EQ(joined, c.paths) << c.text;
    }
}

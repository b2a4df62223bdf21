// The recent-project list as the settings store keeps it.
#include "ai_stringlist.h"
#include "mt_recent.h"

#include <gtest/gtest.h>

#include <string>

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
        {"no star", ""},
        {"a*b*", "a|b|"},
        {"a*b", "a|"}, // text after the last '*' is dropped
        {"**", "||"},  // empty entries are kept
        {"/x y/\xe4.l2c*", "/x y/\xe4.l2c|"},
        {twelve.c_str(), ten},
    };
    for (const Case& c : cases) {
        AIStringList paths;
        paths.append("stale", -1);
        mtSplitRecentList(c.text, &paths);
        std::string joined;
        for (const AIStringListItem* p = paths.first(); p; p = p->next)
            joined += std::string(p->text.text()) + "|";
        EXPECT_EQ(joined, c.paths) << c.text;
    }
}

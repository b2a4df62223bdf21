#include "ai_stringlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string readAll(AIStringListCont& cont) {
    std::string out;
    char ch;
    while (cont.getNextChar(&ch))
        out += ch;
    return out;
}

AIStringList makeList(std::initializer_list<const char*> lines) {
    AIStringList list;
    for (const char* l : lines)
        list.append(l, -1);
    return list;
}

} // namespace

TEST(AIStringList, AppendFindCount) {
    AIStringList list;
    EXPECT_EQ(list.first(), nullptr);
    list.append("a", 1);
    list.append(AIString("b"), 2);
    list.append("", 4);
    list.append(static_cast<const char*>(nullptr), 6);
    AIStringListItem* fresh = list.appendNew();
    EXPECT_EQ(fresh->tag, -1);
    fresh->text = "c";
    list.append("d", 8);
    list.append("e", 7);

    EXPECT_EQ(list.count(-1), 7);
    EXPECT_EQ(list.count(2), 1);
    EXPECT_EQ(list.countWithFlags(6), 5); // tags 2, 4, 6, 7 and -1 (every bit set); not 1 or 8
    EXPECT_EQ(list.find(AIString("c")), fresh);
    EXPECT_EQ(list.find(AIString("")), nullptr);
    EXPECT_EQ(list.find(AIString("zz")), nullptr);

    AIStringList copy(list);
    list.clear();
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(copy.count(-1), 7);
    EXPECT_EQ(copy.first()->tag, 1);
    AIStringList assigned;
    assigned.append("old", 0);
    assigned = copy;
    EXPECT_EQ(assigned.count(-1), 7);
    EXPECT_STREQ(assigned.first()->text.text(), "a");
}

TEST(AIStringList, JoinTo) {
    AIStringList list = makeList({"a", ""});
    AIString out("x");
    list.joinTo(out);
    EXPECT_STREQ(out.text(), "xa\n\n");
}

TEST(AIStringListCont, ReadsLinesJoinedSkippingEmptyOnes) {
    struct Case {
        std::initializer_list<const char*> lines;
        const char* joined;
    } cases[] = {
        {{"ab", "", "cd"}, "abcd"},
        {{"", "", "x"}, "x"}, // leading empty lines do not hide the rest
        {{}, ""},
        {{"", ""}, ""},
    };
    for (const Case& c : cases) {
        AIStringList list = makeList(c.lines);
        AIStringListCont cont(&list);
        EXPECT_EQ(readAll(cont), c.joined);
        char ch;
        EXPECT_FALSE(cont.getNextChar(&ch));
    }
}

TEST(AIStringListCont, GoToNextChar) {
    AIStringList list = makeList({"<a", "b>", "", "c>d"});
    AIStringListCont cont(&list);
    AIString got;
    EXPECT_TRUE(cont.goToNextChar('>', &got));
    EXPECT_STREQ(got.text(), "<ab");
    EXPECT_TRUE(cont.goToNextChar('>', nullptr));
    AIString rest("kept");
    EXPECT_FALSE(cont.goToNextChar('>', &rest));
    EXPECT_STREQ(rest.text(), "kept");
    AIString none;
    EXPECT_FALSE(cont.goToNextChar('>', &none));
    EXPECT_EQ(none.size(), 0);

    // Mixed byte-wise and chunked reading deliver the same stream.
    AIStringList list2 = makeList({"xy", "z<w"});
    AIStringListCont cont2(&list2);
    char ch;
    EXPECT_TRUE(cont2.getNextChar(&ch));
    EXPECT_EQ(ch, 'x');
    AIString part;
    EXPECT_TRUE(cont2.goToNextChar('<', &part));
    EXPECT_STREQ(part.text(), "yz");
    EXPECT_TRUE(cont2.getNextChar(&ch));
    EXPECT_EQ(ch, 'w');
}

TEST(AIStringListCont, Writing) {
    AIStringList list;
    AIStringListCont cont(&list);
    EXPECT_FALSE(cont.append("lost"));
    cont.appendFormat("%s", "lost");
    EXPECT_EQ(list.first(), nullptr);

    cont.newLine(3);
    EXPECT_TRUE(cont.append("x"));
    cont.appendFormat("%d", 5);
    EXPECT_STREQ(list.first()->text.text(), "   x5");
    EXPECT_EQ(list.first()->tag, -1);

    // A formatted result beyond 1023 characters is written whole.
    std::string longValue(5000, 'v');
    cont.newLine(0);
    cont.appendFormat(" %s='%s'", "n", longValue.c_str());
    EXPECT_EQ(list.tail->text.getLength(), 5000 + 5);
    EXPECT_EQ(list.tail->text.charFromEnd(0), '\'');
}

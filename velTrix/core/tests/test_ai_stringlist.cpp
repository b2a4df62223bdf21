#include "ai_stringbuffer.h"
#include "ai_stringlist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// The one-text container reads as the list container reads the same lines: the runs up to each stop byte, where a
// read fails (at a NUL, which ends the content), the line of the byte read last, and all that is left at once. So
// does one given its lines as whole strings (the first one's buffer taken).
TEST(AIStringBufferCont, ReadsAsTheListContainerReadsTheSameLines) {
    struct Case {
        std::vector<std::string> lines;
        const char* stops; // one read up to each of these bytes in turn
    } cases[] = {
        {{"<a", "b>", "", "c>d"}, ">>>"},
        {{"", "", "x<y", "", "z<"}, "<<<<"},
        {{"ab", std::string("c\0d>e", 5), "f>"}, ">>"}, // a NUL ends the content
        {{}, "<"},
        {{"<r>", "t", "</r>"}, "<><><>"},
    };
    for (const Case& c : cases) {
        AIStringList list;
        AIStringBufferCont text;
        AIStringBufferCont whole;
        for (const std::string& line : c.lines) {
            list.appendNew()->text.append(line.data(), static_cast<int>(line.size()));
            text.appendLine(line.data(), line.size());
            whole.appendLine(std::string(line));
        }
        AIStringListCont fromList(&list);
        for (const char* stop = c.stops; *stop; stop++) {
            AIString a("pre"), b("pre"), w("pre");
            const bool read = fromList.goToNextChar(*stop, &a);
            EXPECT_EQ(read, text.goToNextChar(*stop, &b)) << c.stops;
            EXPECT_EQ(read, whole.goToNextChar(*stop, &w)) << c.stops;
            EXPECT_STREQ(a.text(), b.text()) << c.stops;
            EXPECT_STREQ(a.text(), w.text()) << c.stops;
            EXPECT_EQ(fromList.lineOfLastRead(), text.lineOfLastRead()) << c.stops;
            EXPECT_EQ(fromList.lineOfLastRead(), whole.lineOfLastRead()) << c.stops;
        }
        std::string restA, restB, restW;
        std::vector<size_t> endsA, endsB, endsW;
        fromList.takeRest(restA, endsA);
        text.takeRest(restB, endsB);
        whole.takeRest(restW, endsW);
        EXPECT_EQ(restA, restB);
        EXPECT_EQ(restA, restW);
        EXPECT_EQ(endsB, endsW);
        char ch;
        EXPECT_FALSE(text.getNextChar(&ch));
    }

    // Taken from its start, the text hands over its bytes and the ends of all its lines.
    AIStringBufferCont text;
    for (const char* line : {"ab", "", "c"})
        text.appendLine(line, strlen(line));
    std::string bytes;
    std::vector<size_t> ends;
    text.takeRest(bytes, ends);
    EXPECT_EQ(bytes, "abc");
    EXPECT_EQ(ends, (std::vector<size_t>{2, 2, 3}));
}

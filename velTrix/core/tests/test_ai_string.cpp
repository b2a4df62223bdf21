/*
 * Checks what a byte string class, AIString, and the free text and number functions beside it do
 * with each input, down to exact capacities, positions, return values and exception messages. Most
 * cases build a string, run one or more operations and compare the bytes through a small helper;
 * table-driven cases loop over inputs with their expected results. Three measures run through the
 * string cases: the length without the closing NUL, size() with it, or 0 where no buffer exists,
 * and the capacity allocated. Later cases turn to unescaping XML in place, reading numbers and
 * reading a file up to a stop character.
 */
#include "ai_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Built from pointer and length, not up to the first NUL, so a wrong stored length or a stray NUL
// inside the text fails the comparison. EXPECT_STREQ would miss both.
std::string bytes(const AIString& s) {
    return std::string(s.text(), static_cast<size_t>(s.getLength()));
}

} // namespace

// size() counts the closing NUL, so "abc" gives 4. That separates a string without a buffer (0)
// from one whose buffer holds an empty text (1).
TEST(AIString, BufferOwnershipAndSize) {
    AIString none(nullptr);
    AIString empty("");
    EXPECT_EQ(none.size(), 0);
    EXPECT_EQ(empty.size(), 0);
    EXPECT_STREQ(none.text(), "");

    AIString s("abc");
    EXPECT_EQ(s.size(), 4);
    EXPECT_EQ(s.getCapacity(), 16);
    s.clear();
    EXPECT_EQ(s.size(), 1); // a cleared string keeps its buffer
    EXPECT_STREQ(s.text(), "");

    AIString copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.size(), 0);

    // The pairs sit on both sides of a step: 15 characters and the NUL fill 16 bytes exactly, 16
    // characters need 17 and so get 32, and 128 need 129 and get 144.
    struct Case {
        int length;
        int capacity; // length + 1 rounded up to 16
    } cases[] = {{1, 16}, {15, 16}, {16, 32}, {127, 128}, {128, 144}, {5000, 5008}};
    for (const Case& c : cases) {
        AIString made(std::string(static_cast<size_t>(c.length), 'x').c_str());
        EXPECT_EQ(made.getCapacity(), c.capacity) << c.length;
        AIString copy(made);
        EXPECT_EQ(copy.getCapacity(), c.capacity) << c.length;
        // A first append into a string without a buffer must size it just as the constructors do,
        // with no extra reserve for growth.
        AIString appended;
        appended.append(made);
        EXPECT_EQ(appended.getCapacity(), c.capacity) << c.length;
    }
}

TEST(AIString, GrowsBy16ByteStepsThenByHalf) {
    AIString s;
    s.append('a');
    EXPECT_EQ(s.getCapacity(), 16);
    // Fifteen characters and the NUL fill the first 16 bytes, so up to here the capacity must not
    // change.
    for (int i = 1; i < 15; i++)
        s.append('a');
    EXPECT_EQ(s.getCapacity(), 16);
    s.append('a'); // the 16th byte leaves no room for the NUL
    EXPECT_EQ(s.getCapacity(), 32);
    // 255 characters plus the NUL use 256 bytes to the last one. The next append needs 257 and
    // gets 256 + 128 = 384.
    while (s.getLength() < 255)
        s.append('a');
    EXPECT_EQ(s.getCapacity(), 256);
    s.append('a');
    EXPECT_EQ(s.getCapacity(), 384); // past 256 bytes half the size again
    // Byte by byte up to a million bytes the buffer moves a logarithmic number of times.
    int moves = 0;
    for (int i = 0; i < 1000000; i++) {
        const int before = s.getCapacity();
        s.append('x');
        // A changed capacity stands for a move of the buffer. Each new one must stay a multiple of
        // 16 and at most double the one before.
        if (s.getCapacity() != before) {
            moves++;
            ASSERT_EQ(s.getCapacity() % 16, 0);
            ASSERT_LE(s.getCapacity(), before * 2);
        }
        ASSERT_LT(s.getLength(), s.getCapacity());
    }
    // Growing by half takes about 20 moves from 384 bytes to a million, while fixed 16-byte steps
    // would take over 60,000.
    EXPECT_LT(moves, 30);
    s.clear();
    EXPECT_GT(s.getCapacity(), 1000000); // clearing keeps the buffer
}

// A borrowed text lives in someone else's block: it changes there in place, and whatever needs more room or hands
// the text to another string takes a buffer of its own, so that the block can go while the text lives on.
TEST(AIString, BorrowedTextLeavesItsBlockToGrowOrMove) {
    // One block for three neighbours: a uses bytes 0 to 3 with its NUL, b uses 4 to 7, and none is
    // pointed at byte 8.
    std::string block(16, '#');
    AIString a, b, none;
    a.borrow(&block[0], "abc", 3);
    b.borrow(&block[4], "xyz", 3);
    none.borrow(&block[8], "", 0);
    // The explicit length 9 is needed because the expected bytes contain NULs. The '#' still at
    // index 8 shows that borrowing an empty text writes nothing, not even a NUL.
    EXPECT_EQ(block.substr(0, 9), std::string("abc\0xyz\0#", 9));
    // A borrowed capacity is exactly the text and its NUL, not rounded up to 16. Rounding would
    // claim the neighbour's bytes.
    EXPECT_EQ(a.getCapacity(), 4);
    EXPECT_EQ(a.size(), 4);
    EXPECT_EQ(none.size(), 0);

    // Cutting to "ab" frees one of the four bytes, so "ab!" and its NUL fit again without leaving
    // the block.
    a.cutRight(1);
    a.append('!'); // fits: in place
    EXPECT_EQ(bytes(a), "ab!");
    EXPECT_EQ(block.substr(0, 4), std::string("ab!\0", 4));
    // "ab!defg" needs 8 bytes and a has 4 in the block. Written in place, it would run over "xyz"
    // at byte 4.
    a.append("defg"); // does not fit: out of the block, the neighbour untouched
    EXPECT_EQ(bytes(a), "ab!defg");
    EXPECT_EQ(block.substr(4, 4), std::string("xyz\0", 4));

    AIString owned("owned");
    // Swapping must not pass the pointer into the block on to owned, or the overwrite of the block
    // below would change its text. Afterwards b holds "owned".
    owned.swap(b);
    b.replaceText("own", "OWN");
    AIString copy(b);
    AIString assigned;
    assigned = copy;
    block.assign(16, '-'); // the block's bytes gone: no string still reads them
    EXPECT_EQ(bytes(owned), "xyz");
    EXPECT_EQ(bytes(b), "OWNed");
    EXPECT_EQ(bytes(assigned), "OWNed");
    EXPECT_EQ(bytes(a), "ab!defg");
}

// A move hands an owned buffer over and leaves the source empty and usable; a borrowed text is copied out of its
// block as by a copy; a list that grows moves its strings instead of copying them.
TEST(AIString, MovesHandTheBufferOver) {
    AIString a("moved text");
    // The address is kept to be compared after each move: the same address proves that the buffer
    // itself changed hands and no bytes were copied.
    const char* buffer = a.buffer();
    AIString b(std::move(a));
    EXPECT_EQ(b.buffer(), buffer);
    EXPECT_EQ(bytes(b), "moved text");
    EXPECT_EQ(a.getLength(), 0); // the source stays valid
    EXPECT_EQ(a.size(), 0);
    // Appending to the moved-from string must make a new buffer. If a still pointed at the old
    // one, this would write into the text b now holds.
    a.append("again");
    EXPECT_EQ(bytes(a), "again");

    AIString c("old content, freed");
    c = std::move(b);
    EXPECT_EQ(c.buffer(), buffer);
    EXPECT_EQ(bytes(c), "moved text");
    EXPECT_EQ(b.getLength(), 0);
    // A self-move through a second name must leave the text alone. Releasing the target's buffer
    // before taking the source's would lose it.
    AIString& same = c;
    c = std::move(same);
    EXPECT_EQ(bytes(c), "moved text");

    AIString cleared("x");
    cleared.clear();
    // The length decides here, not the buffer: with nothing to hand over, the target gets no
    // buffer and the source keeps its own, hence sizes 0 and 1.
    AIString fromCleared(std::move(cleared));
    EXPECT_EQ(fromCleared.size(), 0); // as a copy of an empty string
    EXPECT_EQ(cleared.size(), 1);     // keeps its buffer

    std::string block(8, '#');
    AIString borrowed;
    borrowed.borrow(&block[0], "abc", 3);
    AIString out(std::move(borrowed));
    AIString assigned("z");
    // Moving from borrowed a second time works because the first move only copied, so it still
    // holds "abc".
    assigned = std::move(borrowed); // a borrowed text is copied, not taken
    // Overwriting the block shows that both targets have their own bytes. One still reading the
    // block would now see dashes.
    block.assign(8, '-');
    EXPECT_EQ(bytes(out), "abc");
    EXPECT_EQ(bytes(assigned), "abc");

    std::vector<AIString> list;
    list.emplace_back("first");
    // The vector reallocates several times during the next 100 insertions. std::vector moves
    // copyable elements then only if their move constructor is noexcept; otherwise it copies them
    // and this address would change.
    const char* first = list[0].buffer();
    for (int i = 0; i < 100; ++i)
        list.emplace_back("more");
    EXPECT_EQ(list[0].buffer(), first);
    EXPECT_EQ(bytes(list[0]), "first");
}

// An empty string equals nothing, itself included, and != is the plain opposite. So == cannot test
// for emptiness, and algorithms that expect a value to equal itself don't suit strings that may be
// empty.
TEST(AIString, EqualityNeverHoldsForEmpty) {
    AIString a, b, abc("abc");
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == "");
    EXPECT_FALSE(a == a);
    EXPECT_TRUE(a != a);
    EXPECT_FALSE(abc == a);
    EXPECT_FALSE(abc == "abcd");
    EXPECT_FALSE(abc == "ab");
    EXPECT_FALSE(abc == "abd");
    EXPECT_FALSE(abc == "xbc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_FALSE(abc == static_cast<const char*>(nullptr));
    EXPECT_TRUE(abc == AIString("abc"));
    EXPECT_FALSE(abc == AIString("abd"));
    // A cleared string has a buffer and a has none, yet the result is the same: the rule depends
    // on the length alone.
    AIString cleared("abc");
    cleared.clear();
    EXPECT_FALSE(cleared == a);
}

// Bytes compare as signed values: \xE4 is -28 and sorts before 'a', which is 97. strcmp compares
// unsigned bytes and would give the opposite order. A text that is the beginning of another sorts
// first.
TEST(AIString, OrderIsSignedBytewise) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"b", "ab", false}, {"ab", "abc", true}, {"abc", "ab", false}, {"\xE4", "a", true},   {"a", "\xE4", false},
        {"", "a", true},    {"a", "", false},    {"", "", false},      {"abc", "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AIString(c.a) < AIString(c.b), c.less) << c.a << " < " << c.b;
}

TEST(AIString, AssignmentAndAliasing) {
    AIString s("hello");
    // Assigned to itself through another name, as a caller holding two references may.
    const AIString& same = s;
    s = same;
    EXPECT_EQ(bytes(s), "hello");
    // The argument points into the string's own buffer, so the bytes must not be freed or
    // overwritten before they have been copied.
    s = s.text();
    EXPECT_EQ(bytes(s), "hello");
    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(bytes(s), "");

    AIString t("abc");
    // "abcabc" fits the 16-byte buffer, so this runs in place and the first copied byte lands on
    // the source's NUL. The length must be fixed beforehand; a copy that ran until the NUL would
    // find none.
    t.append(t); // source inside the own buffer
    EXPECT_EQ(bytes(t), "abcabc");
    // 120 characters get 128 bytes and the doubled text needs 241, so the buffer has to be
    // replaced while it is also the source. The old one must last until the copy is done.
    AIString big(std::string(120, 'q').c_str());
    big.append(big); // growing while the source is the own buffer
    EXPECT_EQ(bytes(big), std::string(240, 'q'));
    AIString p("tail");
    // The inserted bytes are the very ones that have to make room at the front, so their source
    // shifts during the call.
    p.prepend(p.text());
    EXPECT_EQ(bytes(p), "tailtail");
    EXPECT_EQ(bytes(AIString("ab") + AIString("cd")), "abcd");
}

TEST(AIString, AppendFormatKeepsFirst1023) {
    AIString s;
    // A longer formatted result is cut without an error: of 2000 characters the first 1023 arrive.
    s.appendFormat("%s", std::string(2000, 'z').c_str());
    EXPECT_EQ(s.getLength(), 1023);
    s.clear();
    s.appendFormat("%d-%s", 7, "x");
    EXPECT_EQ(bytes(s), "7-x");
}

TEST(AIString, SizeLimitThrowsAndKeepsContent) {
    AIString s("keep");
    try {
        // The limit value itself is already refused. The exception must come before the buffer or
        // the length is touched, since the old text is checked afterwards.
        s.resize(AISTRING_MAX_LENGTH_ALLOWED);
        FAIL() << "no exception";
    } catch (const AIStringException& e) {
        EXPECT_STREQ(e.getMessage(), "AIString::resize: newSize > AISTRING_MAX_LENGTH_ALLOWED");
    }
    EXPECT_EQ(bytes(s), "keep");
}

TEST(AIString, TrimAndCut) {
    // White space here includes \v and \xA0 but not the form feed, which differs from isspace in
    // the C locale. A text of blanks only trims to an empty one.
    struct Case {
        const char* in;
        const char* trimmed;
        const char* rightTrimmed;
    } cases[] = {
        {"  x  ", "x", "  x"},       {"   ", "", ""}, {"x", "x", "x"}, {"\t\r\n\v x \xA0", "x", "\t\r\n\v x"},
        {"\fx\f", "\fx\f", "\fx\f"}, // form feed is not white space
    };
    for (const Case& c : cases) {
        AIString a(c.in), b(c.in);
        a.trim();
        b.trimRight();
        EXPECT_EQ(bytes(a), c.trimmed) << c.in;
        EXPECT_EQ(bytes(b), c.rightTrimmed) << c.in;
    }

    AIString s("abcdef");
    // The result tells whether anything was removed: cutting 0 characters or cutting an empty
    // string gives false, while asking for more than there is empties the string and gives true.
    EXPECT_FALSE(s.cutRight(0));
    EXPECT_TRUE(s.cutRight(2));
    EXPECT_EQ(bytes(s), "abcd");
    EXPECT_TRUE(s.cutLeft(1));
    EXPECT_EQ(bytes(s), "bcd");
    EXPECT_TRUE(s.cutLeft(10));
    EXPECT_EQ(bytes(s), "");
    EXPECT_FALSE(s.cutLeft(1));
    EXPECT_EQ(s.size(), 1);
}

TEST(AIString, Words) {
    // The literal is split because a hex escape takes in every hex digit that follows, so the 'e'
    // would become part of it. Bytes from 0x80 up count as blanks, which ends the word at "Stra"
    // and drops the \xDF.
    AIString s("Stra\xDF"
               "e x");
    AIString word;
    EXPECT_TRUE(s.cutFirstWord(word));
    EXPECT_EQ(bytes(word), "Stra");
    EXPECT_EQ(bytes(s), "e x");

    AIString blank("   ");
    AIString w2("keep");
    // Without a word, neither the source nor the target changes; the blanks aren't cut off either.
    EXPECT_FALSE(blank.cutFirstWord(w2));
    EXPECT_EQ(bytes(blank), "   ");
    EXPECT_EQ(bytes(w2), "keep");

    AIString last("  end");
    AIString w3;
    EXPECT_TRUE(last.cutFirstWord(w3));
    EXPECT_EQ(bytes(w3), "end");
    EXPECT_EQ(bytes(last), "");

    // pos ends up one past the blank that closed the word: "one" covers 1 to 3, the blank is at 4,
    // so pos is 5. "two" closes at the blank at 9, which gives 10, the length.
    AIString text(" one  two ");
    int pos = 0;
    AIString a, b, c;
    EXPECT_TRUE(text.nextWord(a, pos));
    EXPECT_EQ(bytes(a), "one");
    EXPECT_EQ(pos, 5);
    EXPECT_TRUE(text.nextWord(b, pos));
    EXPECT_EQ(bytes(b), "two");
    EXPECT_EQ(pos, 10);
    EXPECT_FALSE(text.nextWord(c, pos));
    // A word closed by the end of the text moves pos on in the same way, here to 3 for length 2.
    // Callers must not use pos as an index unchecked.
    AIString tail("ab");
    pos = 0;
    EXPECT_TRUE(tail.nextWord(c, pos));
    EXPECT_EQ(pos, 3); // past the end
    AIString trailing("a  ");
    pos = 1;
    EXPECT_FALSE(trailing.nextWord(c, pos));
    EXPECT_EQ(pos, 3);
}

TEST(AIString, CutUntilCharAndText) {
    AIString attr("a='1'");
    AIString before;
    EXPECT_TRUE(attr.cutUntilChar('=', &before));
    EXPECT_EQ(bytes(before), "a");
    EXPECT_EQ(bytes(attr), "'1'");

    AIString none("abc");
    AIString all;
    // Without the separator the result is false, but the whole text still moves to the target and
    // the source is emptied. Callers that need the source afterwards must keep a copy.
    EXPECT_FALSE(none.cutUntilChar('=', &all));
    EXPECT_EQ(bytes(all), "abc");
    EXPECT_EQ(bytes(none), "");
    EXPECT_FALSE(none.cutUntilChar('=', nullptr));

    AIString t("key::value::x");
    AIString k;
    EXPECT_TRUE(t.cutUntilText("::", k));
    EXPECT_EQ(bytes(k), "key");
    EXPECT_EQ(bytes(t), "value::x");
    AIString k2;
    // An empty separator is refused and leaves the text in place, unlike a separator that isn't
    // found, which hands over everything.
    EXPECT_FALSE(t.cutUntilText("", k2));
    EXPECT_EQ(bytes(t), "value::x");
    AIString rest;
    EXPECT_FALSE(t.cutUntilText("##", rest));
    EXPECT_EQ(bytes(rest), "value::x");
    EXPECT_EQ(bytes(t), "");
}

TEST(AIString, Tokens) {
    AIString s("a,b");
    AIString t1, t2, t3;
    int pos = 0;
    EXPECT_TRUE(s.nextToken(t1, pos, ','));
    EXPECT_EQ(bytes(t1), "a");
    EXPECT_EQ(pos, 2);
    EXPECT_TRUE(s.nextToken(t2, pos, ','));
    EXPECT_EQ(bytes(t2), "b");
    // "b" is closed by the end at index 3, so pos becomes 4. That lies past the end and makes the
    // next call return false.
    EXPECT_EQ(pos, 4);
    EXPECT_FALSE(s.nextToken(t3, pos, ','));

    AIString e("x;y,z");
    AIString u1, u2, u3;
    pos = 0;
    // The result names the separator that closed the token: 1 for the first one given, 2 for the
    // second, 0 for the end of the text. "z" is delivered together with 0, so a loop that stops at
    // 0 must still handle that last token.
    EXPECT_EQ(e.nextTokenEither(u1, pos, ',', ';'), 2);
    EXPECT_EQ(e.nextTokenEither(u2, pos, ',', ';'), 1);
    EXPECT_EQ(e.nextTokenEither(u3, pos, ',', ';'), 0);
    EXPECT_EQ(bytes(u1) + bytes(u2) + bytes(u3), "xyz");
    AIString same("p,q");
    AIString v;
    pos = 0;
    // If both separators are the same character, the second one wins.
    EXPECT_EQ(same.nextTokenEither(v, pos, ',', ','), 2);
    pos = -1;
    // A negative position also gives 0, so 0 alone does not prove that a token was delivered.
    EXPECT_EQ(same.nextTokenEither(v, pos, ',', ';'), 0);
}

TEST(AIString, Searching) {
    AIString s("abcabc");
    int pos = 1;
    // pos is both the start and the result: from 1 the match is found at 3. A failed search leaves
    // it as it was.
    EXPECT_TRUE(s.findText("abc", pos));
    EXPECT_EQ(pos, 3);
    pos = 4;
    EXPECT_FALSE(s.findText("abc", pos));
    EXPECT_EQ(pos, 4);
    pos = 0;
    EXPECT_FALSE(s.findText("", pos));
    EXPECT_FALSE(s.findText(nullptr, pos));
    // "cabc" matches from index 2 to the end, but the 'd' would lie at index 6, outside the text.
    EXPECT_FALSE(s.findText("cabcd", pos)); // must lie entirely inside

    EXPECT_STREQ(AIString("dir/file.txt").afterLastChar('/'), "file.txt");
    EXPECT_STREQ(AIString("file").afterLastChar('/'), "file");
    // A string without text gives null here, not "", so the result needs a check before use.
    EXPECT_EQ(AIString().afterLastChar('/'), nullptr);

    AIString target;
    EXPECT_TRUE(s.copyLeftTo(target, 2));
    // The copy appends to the target: "ab" is there already, and the request for 10 adds all six
    // characters and reports false because there were fewer.
    EXPECT_FALSE(s.copyLeftTo(target, 10));
    EXPECT_EQ(bytes(target), "ababcabc");

    EXPECT_EQ(s.countChar('a'), 2);
    // Limits outside the text are clamped: the 'a's are at 0 and 3, and each of the first two
    // ranges covers one. A reversed range counts nothing.
    EXPECT_EQ(s.countCharInRange('a', -5, 2), 1);
    EXPECT_EQ(s.countCharInRange('a', 2, 100), 1);
    EXPECT_EQ(s.countCharInRange('a', 4, 3), 0);
    EXPECT_EQ(s.charAt(-1), 0);
    EXPECT_EQ(s.charAt(6), 0);
    EXPECT_EQ(s.charFromEnd(0), 'c');
    EXPECT_EQ(s.charFromEnd(6), 0);
    EXPECT_TRUE(AIString(" \t\xF0").isBlank());
    EXPECT_TRUE(AIString().isBlank());
    EXPECT_FALSE(AIString(" \f").isBlank());
}

TEST(AIString, ReplaceText) {
    // Matches are taken from left to right without overlap: in "aaa" the first two characters are
    // replaced and the last stays. The CDATA row grows from 8 to 48 characters, so the text must
    // also move to a larger buffer.
    struct Case {
        const char* in;
        const char* from;
        const char* to;
        int count;
        const char* out;
    } cases[] = {
        {"aaaa", "aa", "b", 2, "bb"},
        {"aaa", "aa", "b", 1, "ba"},
        {"abc", "x", "y", 0, "abc"},
        {"ab", "abc", "y", 0, "ab"},
        {"a]]>b]]>", "]]>", "AiXmlCDataEnd_EscapeSeq", 2, "aAiXmlCDataEnd_EscapeSeqbAiXmlCDataEnd_EscapeSeq"},
        {"x-y-z", "-", "", 2, "xyz"},
    };
    for (const Case& c : cases) {
        AIString s(c.in);
        EXPECT_EQ(s.replaceText(c.from, c.to), c.count) << c.in;
        EXPECT_EQ(bytes(s), c.out) << c.in;
    }
    AIString s("abc");
    // -1 marks a null argument and 0 means nothing was replaced, which includes an empty search
    // text.
    EXPECT_EQ(s.replaceText(nullptr, "x"), -1);
    EXPECT_EQ(s.replaceText("a", nullptr), -1);
    EXPECT_EQ(s.replaceText("", "x"), 0);
    EXPECT_EQ(s.replaceChar('b', 'B'), 1);
    EXPECT_EQ(bytes(s), "aBc");
}

TEST(AIString, LowerCaseAsciiOnly) {
    AIString s("\xC4\x42");
    // The result counts the changed characters: \x42 is 'B' and becomes 'b', while the byte \xC4
    // stays as it is.
    EXPECT_EQ(s.toLower(), 1);
    EXPECT_EQ(bytes(s), "\xC4\x62");
}

TEST(AIString, XmlEscapes) {
    AIString s("a<b>&'\"");
    s.escapeXml();
    EXPECT_EQ(bytes(s), "a&lt;b&gt;&amp;&apos;&quot;");
    s.unescapeXml();
    EXPECT_EQ(bytes(s), "a<b>&'\"");

    // Unescaping is a single pass: "&amp;amp;" becomes "&amp;" and is not resolved again. Numeric
    // references stay as written.
    AIString u("&lt;a&gt; &amp;amp; &#65;");
    u.unescapeXml();
    EXPECT_EQ(bytes(u), "<a> &amp; &#65;");
    AIString cut("x &am");
    cut.unescapeXml();
    EXPECT_EQ(bytes(cut), "x &am");
}

// Long texts go sixteen bytes at a time: entities, lone ampersands and cut entities at every place around those
// sixteen, while the text moves down by less and by more than a block.
TEST(AIString, XmlUnescapeAtEveryOffset) {
    // The resolved entities shrink by 3 to 5 bytes, while "&x;" and a lone "&" must pass through
    // unchanged.
    const std::vector<std::pair<std::string, std::string>> pieces = {
        {"&lt;", "<"}, {"&apos;", "'"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&gt;", ">"}, {"&x;", "&x;"}, {"&", "&"}};
    for (const auto& piece : pieces) {
        // Forty lead lengths put the piece at every offset within sixteen bytes at least twice,
        // and the varying tail shifts the second entity against the first.
        for (int before = 0; before < 40; before++) {
            for (int after = 0; after < 12; after++) {
                const std::string lead(static_cast<size_t>(before), 'a');
                const std::string tail(static_cast<size_t>(after), 'b');
                std::string text = lead + piece.first + tail + "&lt;" + lead + piece.first;
                const std::string expected = lead + piece.second + tail + "<" + lead + piece.second;
                // The text is rewritten in place and n is its new length. Bytes past n are left
                // over, so only the first n are compared.
                const int n = aiUnescapeXmlBytes(&text[0], static_cast<int>(text.size()));
                EXPECT_EQ(text.substr(0, static_cast<size_t>(n)), expected)
                    << piece.first << " " << before << " " << after;
            }
        }
    }
    std::string cut = std::string(9, 'c') + "&am";
    EXPECT_EQ(aiUnescapeXmlBytes(&cut[0], static_cast<int>(cut.size())), 12);
}

// ---- number and text helpers ----------------------------------------------------------------------------------

TEST(TextHelpers, GetIntAndDouble) {
    EXPECT_EQ(getIntByText(" 42x"), 42);
    // Empty and blank texts count as 0, whereas text that starts with something other than a
    // number throws, as the table below shows.
    EXPECT_EQ(getIntByText(""), 0);
    EXPECT_EQ(getIntByText("   "), 0);
    EXPECT_EQ(getIntByText("99999999999"), 2147483647); // clamped, never undefined
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
    // int.
    EXPECT_EQ(getIntByText("-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(getDoubleByText("1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(getDoubleByText("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(getDoubleByText(" "), 0.0);

    struct Throws {
        const char* text;
        bool isInt;
        const char* message;
    } throwing[] = {
        {"x1", true, "getIntByText: sscanf(intTxt...) == 0"},
        {nullptr, true, "getIntByText, intTxt == NULL"},
        {"-", true, "getIntByText: sscanf(intTxt...) == 0"},
        {"abc", false, "getDoubleByText: sscanf(doubleTxt...) == 0"},
        {nullptr, false, "getDoubleByText, doubleTxt == NULL"},
    };
    for (const Throws& t : throwing) {
        try {
            if (t.isInt)
                getIntByText(t.text);
            else
                getDoubleByText(t.text);
            // ADD_FAILURE records the miss and goes on to the next row; FAIL would return from the
            // whole test.
            ADD_FAILURE() << "no exception for " << (t.text ? t.text : "null");
        } catch (const AIStringException& e) {
            EXPECT_STREQ(e.getMessage(), t.message);
        }
    }
}

TEST(TextHelpers, ReadIntAndDouble) {
    int v = 5;
    // Unlike getIntByText, these readers report an empty text as a failure, and a failed read
    // leaves the caller's value untouched.
    EXPECT_FALSE(readIntFromText(&v, ""));
    EXPECT_FALSE(readIntFromText(&v, "x"));
    EXPECT_FALSE(readIntFromText(nullptr, "7"));
    EXPECT_FALSE(readIntFromText(&v, nullptr));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(readIntFromText(&v, "7"));
    EXPECT_EQ(v, 7);
    double d = 1.5;
    EXPECT_FALSE(readDoubleFromText(&d, "  "));
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_TRUE(readDoubleFromText(&d, "2.25m"));
    EXPECT_DOUBLE_EQ(d, 2.25);
}

// Files' numbers read to the double strtod rounds them to, bit for bit, whichever way the reader takes: short
// decimals near the limits of an exact integer and of an exact power of ten, signed zeros, long digit strings, and
// many written as the writers write doubles.
TEST(TextHelpers, WholeDoublesReadAsStrtodRoundsThem) {
    // Several entries sit on exact limits: 9007199254740993 is 2^53 + 1, the first whole number a
    // double cannot hold, and 1e22 is the largest power of ten it holds exactly. The smallest
    // subnormal and the largest finite double are here too.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.000000",
                                      "+0.5",
                                      " 12.25 ",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "-9007199254740993.0",
                                      "18446744073709551615",
                                      "1234567890123456789",
                                      "12345678901234567890",
                                      "0.1000000000000000055511151231257827",
                                      "1e22",
                                      "1e23",
                                      "9007199254740991e22",
                                      "1e-22",
                                      "1e-23",
                                      "4.9406564584124654e-324",
                                      "2.2250738585072011e-308",
                                      "1.7976931348623157e308",
                                      "0.000000000000000000000000000001",
                                      "123.456e-20",
                                      "123.456E+18",
                                      "7.",
                                      "-.125"};
    char buffer[64];
    // A fixed start value makes every run test the same texts. It must not be 0, because the
    // xorshift steps below would then yield 0 forever.
    unsigned long long state = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double magnitude = static_cast<double>(state % 2000001) / 1000.0 - 1000.0;
        // The shifted state has 24 bits and fits an int. The cast comes before the subtraction so
        // that the exponent can run from -4 to 4; in unsigned arithmetic it would wrap.
        const double v = magnitude * std::pow(10.0, static_cast<double>(static_cast<int>(state >> 40) % 9 - 4));
        const char* const forms[] = {"%.6f", "%.17g", "%.15g", "%lg", "%.3e"};
        std::snprintf(buffer, sizeof buffer, forms[i % 5], v);
        texts.push_back(buffer);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double read = -1.0;
        ASSERT_TRUE(aiReadWholeDouble(text.c_str(), &read));
        const double expected = std::strtod(text.c_str(), nullptr);
        // Comparing the bytes tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << read << " vs " << expected;
    }
}

TEST(TextHelpers, TextTests) {
    EXPECT_TRUE(isPrefixOf("", "abc"));
    EXPECT_FALSE(isPrefixOf("abcd", "abc"));
    EXPECT_TRUE(isPrefixOf("ab", "abc"));
    EXPECT_FALSE(isPrefixOf(nullptr, "abc"));
    std::string longPrefix(5000, 'a');
    EXPECT_FALSE(isPrefixOf(longPrefix.c_str(), (longPrefix + "b").c_str()));

    EXPECT_TRUE(textEndsWith("picture.png", ".png"));
    EXPECT_FALSE(textEndsWith("ng", ".png"));
    EXPECT_TRUE(textEndsWith("x", ""));

    // The third argument limits the comparison and must cover the NUL as well: "abc" needs 4, so
    // with 3 the texts don't count as equal.
    EXPECT_FALSE(isEqualText("abc", "abc", 3));
    EXPECT_TRUE(isEqualText("abc", "abc", 4));
    EXPECT_FALSE(isEqualText("abc", nullptr, 10));
    EXPECT_FALSE(isEqualText("abc", "abd", 10));

    EXPECT_EQ(textLength(nullptr), 0);
    EXPECT_EQ(textLength("abc"), 3);
    EXPECT_TRUE(needsXmlEscape("a'b"));
    EXPECT_FALSE(needsXmlEscape("ab"));
    EXPECT_FALSE(needsXmlEscape(nullptr));
    EXPECT_TRUE(hasXmlEntity("x &quot;"));
    // A lone ampersand and a numeric reference don't count as entities, in line with what
    // unescaping leaves alone.
    EXPECT_FALSE(hasXmlEntity("x & y &#65;"));

    for (int b = 0; b < 256; b++) {
        char ch = static_cast<char>(b);
        // NUL and all bytes from 0x80 up count as blank, but form feed (12) does not.
        bool white = b == 0 || b == 9 || b == 10 || b == 11 || b == 13 || b == 32 || b >= 0x80;
        EXPECT_EQ(isNonBlankChar(ch), !white) << b;
    }
}

TEST(TextHelpers, GoToNextCharInFile) {
    struct Case {
        const char* content;
        const char* collected1;
        bool found2;
        const char* collected2;
    } cases[] = {
        {"ab<cd", "ab", false, ""},
        {"x\r\ny<z<", "x\ny", true, "z"}, // CR LF reads as LF, as in text mode
        {"a\rb<", "a\rb", false, ""},     // a lone CR stays
    };
    for (const Case& c : cases) {
        // tmpfile opens its stream in binary mode, so the C library leaves CR LF alone and the
        // function under test has to turn it into LF itself.
        FILE* f = tmpfile();
        ASSERT_NE(f, nullptr);
        fputs(c.content, f);
        // Going back to the start is also what C requires between writing and reading on the same
        // stream.
        rewind(f);
        AIString got;
        EXPECT_TRUE(goToNextCharInFile(f, '<', &got));
        EXPECT_EQ(bytes(got), c.collected1);
        AIString second;
        EXPECT_EQ(goToNextCharInFile(f, '<', &second), c.found2);
        EXPECT_EQ(bytes(second), c.collected2);
        // The failed read has already passed over "cd", but none of it may reach the target, which
        // doesn't even get a buffer.
        if (!c.found2) {
            EXPECT_EQ(second.size(), 0); // left as it was
        }
        fclose(f);
    }

    FILE* f = tmpfile();
    fputs("abc", f);
    rewind(f);
    AIString kept("kept");
    EXPECT_FALSE(goToNextCharInFile(f, '<', &kept));
    EXPECT_EQ(bytes(kept), "kept");
    fclose(f);

    try {
        goToNextCharInFile(nullptr, '<', nullptr);
        FAIL();
    } catch (const AIStringException& e) {
        EXPECT_STREQ(e.getMessage(), "goToNextCharInFile: fp == NULL");
    }
}

#include "ai_string.h"
#include "ai_xmlescape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The escaping as its rules say it, byte by byte; a zero byte stays.
std::string plainEscape(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Texts where blocks of sixteen and words of eight split differently: every byte value alone and at every offset
// of three blocks, runs of entities, lengths about the block sizes, random bytes.
std::vector<std::string> texts() {
    std::vector<std::string> all = {"", "plain", "&<>'\"", "<a href=\"x\">'&amp;'</a>"};
    for (int ch = 1; ch < 256; ch++)
        for (size_t at : {size_t(0), size_t(7), size_t(15), size_t(16), size_t(31), size_t(47)}) {
            std::string t(48, 'x');
            t[at] = static_cast<char>(ch);
            all.push_back(t);
        }
    for (size_t n = 1; n <= 70; n++) {
        std::string dense, sparse;
        for (size_t i = 0; i < n; i++) {
            dense += "<&>'\"ab"[i % 7];
            sparse += i % 13 == 5 ? '&' : static_cast<char>('a' + i % 26);
        }
        all.push_back(dense);
        all.push_back(sparse);
    }
    uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 200; i++) {
        std::string t;
        for (int k = 0; k < 1 + i * 7; k++) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            t += static_cast<char>(state % 7 == 0 ? "&<>'\""[state % 5] : 1 + state % 255);
        }
        all.push_back(t);
    }
    return all;
}

} // namespace

// Each text gives the plain escaping, its length told beforehand, whether written into exactly that room (the
// sanitizer sees any byte stored beyond it) or into room enough for whole blocks.
TEST(XmlEscape, RunsGiveThePlainEscapingWithinTheirRoom) {
    for (const std::string& text : texts()) {
        const std::string expected = plainEscape(text);
        ASSERT_EQ(aiXmlEscapedLength(text.data(), text.size()), expected.size()) << text;
        ASSERT_LE(expected.size(), aiXmlEscapeRoom(text.size())) << text;
        for (size_t room : {expected.size(), expected.size() + kAiXmlEscapeBlockRoom}) {
            std::unique_ptr<char[]> out(new char[room]);
            const char* from = text.data();
            const char* const end = text.data() + text.size();
            const char* written = aiXmlEscapeRun(out.get(), out.get() + room, from, end);
            ASSERT_EQ(std::string(static_cast<const char*>(out.get()), written), expected) << text;
            EXPECT_EQ(from, end);
        }
    }
}

// Room too small for the whole run: the run stops before the first byte whose escaping does not fit, with whole
// entities written and nothing stored past the room.
TEST(XmlEscape, RunStopsWhereTheRoomEnds) {
    std::vector<std::string> all;
    for (const std::string& text : texts())
        if (text.size() <= 70)
            all.push_back(text);
    for (const std::string& text : all) {
        const std::string expected = plainEscape(text);
        for (size_t room = 0; room <= expected.size(); room++) {
            // What fits: the escapes of the bytes before the first that does not.
            std::string fits;
            size_t taken = 0;
            for (; taken < text.size(); taken++) {
                const std::string one = plainEscape(text.substr(taken, 1));
                if (fits.size() + one.size() > room)
                    break;
                fits += one;
            }
            std::unique_ptr<char[]> out(new char[room]);
            const char* from = text.data();
            const char* written = aiXmlEscapeRun(out.get(), out.get() + room, from, text.data() + text.size());
            ASSERT_EQ(std::string(static_cast<const char*>(out.get()), written), fits) << text << ", room " << room;
            EXPECT_EQ(from, text.data() + taken) << text << ", room " << room;
        }
    }
}

// A zero byte ends the run where it stands, at every offset of a block.
TEST(XmlEscape, ZeroByteEndsTheRun) {
    for (size_t at = 0; at < 40; at++) {
        std::string text(40, '&');
        text[at] = 0;
        const size_t room = aiXmlEscapeRoom(text.size());
        std::unique_ptr<char[]> out(new char[room]);
        const char* from = text.data();
        const char* written = aiXmlEscapeRun(out.get(), out.get() + room, from, text.data() + text.size());
        EXPECT_EQ(from, text.data() + at);
        EXPECT_EQ(std::string(static_cast<const char*>(out.get()), written), plainEscape(text.substr(0, at)));
        EXPECT_EQ(aiXmlEscapedLength(text.data(), text.size()), plainEscape(text).size());
    }
}

// The string's escaping is the writers': every byte of its length, a zero byte kept, across the runs it is cut in.
TEST(XmlEscape, StringEscapesAsTheWriters) {
    std::vector<std::string> all = texts();
    all.push_back(std::string("before<\0after&", 14));
    std::string longText;
    for (int i = 0; i < 3000; i++)
        longText += i % 511 == 0 ? std::string(1, '\0') : std::string(1, "<&>'\"ab"[i % 7]);
    all.push_back(longText);
    for (const std::string& text : all) {
        AIString s;
        s.append(text.data(), static_cast<int>(text.size()));
        EXPECT_TRUE(s.escapeXml());
        EXPECT_EQ(std::string(s.text(), static_cast<size_t>(s.getLength())), plainEscape(text));
    }
}

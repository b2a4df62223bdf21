// The layout of the release notes and the version history as the Help menu logs them.
#include "frame/lv_release.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the linked list into a vector, so that the tests can index lines and compare whole ranges
// from either end.
std::vector<std::string> texts(const AIStringList& lines) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

} // namespace

TEST(LvRelease, ReleaseInfoLayout) {
    AIStringList lines;
    lvReleaseInfoLines(lines);
    const std::vector<std::string> got = texts(lines);
    // Must stop the test here, as the fixed positions below are indexed without a further check.
    ASSERT_GE(got.size(), 10u);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "Release Info");
    EXPECT_EQ(got[2], "Current Version: LumVar VS '3.71', Data VS 'D4.6'");
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(got[i], std::string(114, '#'));
    EXPECT_NE(got[6].find("LumVar VS '3.71', Data VS 'D4.6'"), std::string::npos) << got[6];
    EXPECT_EQ(got[7], std::string(114, '-'));
    EXPECT_EQ(got.size(), 8u + 3u + 1u) << "three notes in this release";
    for (size_t i = 8; i + 1 < got.size(); ++i)
        EXPECT_EQ(got[i].rfind("   - ", 0), 0u) << got[i];
    EXPECT_EQ(got.back(), std::string(114, '-'));
}

TEST(LvRelease, VersionHistoryLayout) {
    AIStringList lines;
    lvVersionHistoryLines(lines);
    const std::vector<std::string> got = texts(lines);
    // Guards the ranges below: six lines are taken from the front and three from the end.
    ASSERT_GE(got.size(), 10u);
    const std::vector<std::string> head = {
        "", "LogVersionInfo START", "Current Version: LumVar VS '3.71', Data VS 'D4.6'", "", "Version History:", ""};
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 6), head);
    // The newest entry follows the head directly and names the same versions as the current
    // version line, so a new version has to change both.
    EXPECT_EQ(got[6], "2026 12 12: Version General '3.71', Data 'D4.6'");
    EXPECT_EQ(got[7].rfind("   - ", 0), 0u);
    const std::vector<std::string> tail = {"", "Current Version: LumVar VS '3.71', Data VS 'D4.6'",
                                           "LogVersionInfo END"};
    EXPECT_EQ(std::vector<std::string>(got.end() - 3, got.end()), tail);
}

TEST(LvRelease, AboutNamesVersionsAndToolkit) {
    const std::string text = lvAboutText("wxWidgets 3.2.4").text();
    EXPECT_EQ(text.substr(0, text.find('\n')), "LumVar VS '3.71' (Data 'D4.6')");
    // Looks after the last line break, so the toolkit's name must close the text however many
    // lines come before it.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Base on wxWidgets 3.2.4");
}

#include "ai_pathname.h"

#include <gtest/gtest.h>

TEST(AiPathname, ReplaceOrAppendExtension) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"plan", "plan.tnb"},
        {"plan.TNX", "plan.tnb"},
        {"plan.tnx", "plan.tnb"},
        {"plan.TNB", "plan.TNB"},
        {"plan.tnb", "plan.tnb"},
        {"dir.tnx/plan", "dir.tnx/plan.tnb"},
        {"plan.tnbak", "plan.tnbak.tnb"},
        {"", ".tnb"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(replaceOrAppendExtension(c.path, ".tnx", ".tnb").text(), c.expected) << c.path;
    // An opened backup takes the name of the regular project file.
    EXPECT_STREQ(replaceOrAppendExtension("/p/p.TNBAK", ".tnbak", ".tnb").text(), "/p/p.tnb");
}

TEST(AiPathname, BackupNameCutsAtThePointOfTheFileName) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/plan.tnb", "/data/plan.tnbak"},
        // A point in a folder name is no extension: the backup stays in the project's folder.
        {"/data.old/plan", "/data.old/plan.tnbak"},
        {"plan", "plan.tnbak"},
        {"a.b.tnb", "a.b.tnbak"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(aiBackupFileName(c.path, ".tnbak").text(), c.expected) << c.path;
}

TEST(AiPathname, DisplayTextOfAFileName) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/plan.tnb", "/home/plan.tnb"},
        // UTF-8 letters become their ISO-8859-1 letters.
        {"/Br\xc3\xbc"
         "cke \xc3\x98 2026/\xc3\x9c"
         "berbau \xc3\xb1.tnb",
         "/Br\xfc"
         "cke \xd8 2026/\xdc"
         "berbau \xf1.tnb"},
        {"\xc2\x80\xc3\xbf", "\x80\xff"},
        // Beyond ISO-8859-1: one '?' for each letter, whatever the length of its sequence.
        {"\xc5\x81\xc3\xb3"
         "d\xc5\xba",
         "?\xf3"
         "d?"},
        {"\xe2\x82\xac.tnb", "?.tnb"},
        {"\xf0\x9f\x8c\x89.tnb", "?.tnb"},
        // Not UTF-8: the bytes stay as they are, also where the text began as UTF-8.
        {"Br\xfc"
         "cke",
         "Br\xfc"
         "cke"},
        {"\xc3\xbc\xfc", "\xc3\xbc\xfc"},
        {"end\xc3", "end\xc3"},
        {"\xe2\x82", "\xe2\x82"},
        {"\x80", "\x80"},
        {"\xc0\xaf", "\xc0\xaf"},                 // overlong '/'
        {"\xe0\x80\xaf", "\xe0\x80\xaf"},         // overlong '/'
        {"\xed\xa0\x80", "\xed\xa0\x80"},         // a surrogate
        {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"}, // beyond U+10FFFF
        {"\xf8\x88\x80\x80\x80", "\xf8\x88\x80\x80\x80"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(aiPathDisplayText(c.path).text(), c.expected) << c.path;
    EXPECT_STREQ(aiPathDisplayText(nullptr).text(), "");
}

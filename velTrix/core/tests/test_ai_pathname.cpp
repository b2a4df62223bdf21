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

// The suite's version is the latest entry's of debian/changelog, as the package and the metadata take it.
#include "ai_suiteversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

TEST(AiSuiteVersion, IsTheLatestChangelogEntrys) {
    const char* testdata = std::getenv("VT_TESTDATA");
    ASSERT_TRUE(testdata);
    std::ifstream changelog(std::string(testdata) + "/../debian/changelog");
    std::string first;
    ASSERT_TRUE(std::getline(changelog, first));
    EXPECT_EQ(first.rfind(std::string("veltrix-suite (") + aiSuiteVersion() + ") ", 0), 0u) << first;
}

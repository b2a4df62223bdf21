// Helpers of the main frame's GUI tests: the sample project, file bytes and an item's XML.
#ifndef TIRNAK_FRAME_TESTS_FRAME_TEST_UTIL_H
#define TIRNAK_FRAME_TESTS_FRAME_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>

class ProjBaseItem;

// Settings of the test program's user live in a temporary folder, removed after the last test.
class ConfigEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    static std::string s_folder;
};

std::string fileBytes(const std::string& path);
// A file below VT_TESTDATA.
std::string testdataPath(const char* name);
// testdata/tirnak/frame-fixture.tnb: folders, parameters, an axis, materials, a data table, a drawing and
// diagrams, what the frame and tree tests work on.
std::string frameFixturePath();
// testdata/tirnak/sample.tnb, the project ./run.sh opens: the shared small bridge.
std::string samplePath();
// The item's element as the writer puts it into a document.
std::string itemXml(const ProjBaseItem* item);

#endif

// Helpers of hastRove's frame GUI tests: a settings folder of their own, file bytes and the test data.
#ifndef HASTROVE_FRAME_TESTS_HR_FRAME_TEST_UTIL_H
#define HASTROVE_FRAME_TESTS_HR_FRAME_TEST_UTIL_H

#include <gtest/gtest.h>

#include "vt_test_files.h"
#include <string>

// Settings of the test program's user live in a temporary folder, removed after the last test; the history's
// clock is fixed and local time is UTC.
class HRConfigEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    static std::string s_folder;
};

using vtTest::fileBytes;
// A file below VT_TESTDATA (default "testdata").
std::string testdataPath(const std::string& name);
// The fixed clock: 2026-01-02 03:04:05 UTC.
long long hrFixedClock();

#endif

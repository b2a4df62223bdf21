// Model code logs a lot while tests drive it; outside a capture the lines are dropped so that a failing test's
// output stays readable. Tests that check log lines install their own capture on top.
#include "model/tn_log.h"

#include <gtest/gtest.h>

namespace {

class DroppingSink : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

class QuietLogEnvironment : public ::testing::Environment {
public:
    void SetUp() override { aiSetLogSink(&m_sink); }
    void TearDown() override { aiSetLogSink(nullptr); }

private:
    DroppingSink m_sink;
};

const ::testing::Environment* const quietLog = ::testing::AddGlobalTestEnvironment(new QuietLogEnvironment);

} // namespace

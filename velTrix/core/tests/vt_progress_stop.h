// A progress receiver for tests of cancellable work: records the steps and stops the work at a named step, or at the
// n-th advance within it.
#ifndef VELTRIX_CORE_TESTS_VT_PROGRESS_STOP_H
#define VELTRIX_CORE_TESTS_VT_PROGRESS_STOP_H

#include "ai_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtTest {

class StopAt : public AIProgress {
public:
    StopAt(const char* stepName, int advances) : m_stepName(stepName), m_advances(advances) {}
    bool step(const char* text) override {
        steps.push_back(text);
        m_inStep = m_stepName == text;
        m_stopped = m_stopped || (m_inStep && m_advances == 0);
        return !m_stopped;
    }
    bool advance(long long done, long long total) override {
        EXPECT_LE(done, total);
        if (m_inStep && --m_advances == 0)
            m_stopped = true;
        return !m_stopped;
    }
    bool cancelled() const override { return m_stopped; }
    std::vector<std::string> steps;

private:
    std::string m_stepName;
    int m_advances;
    bool m_inStep = false;
    bool m_stopped = false;
};

} // namespace vtTest

#endif

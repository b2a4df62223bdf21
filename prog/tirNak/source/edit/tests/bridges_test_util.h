// Shared fixture of the bridges editor's GUI tests: the main frame over a generated bridge project (written to a
// file and opened, as a user would), the bridge's edit frame opened through the tree.
#ifndef TIRNAK_EDIT_TESTS_BRIDGES_TEST_UTIL_H
#define TIRNAK_EDIT_TESTS_BRIDGES_TEST_UTIL_H

#include "bridge/tests/tn_bridgegen.h"
#include "frame/ai_frame.h"

#include <gtest/gtest.h>

#include <string>

class AiEditBridges;
class AiEditFrame;
class ProjBaseItem;

namespace bridgesTest {

void setClipboard(const char* text);

class BridgesFixture : public ::testing::Test {
protected:
    // 8 segments in groups of 4 with pre-camber, global items, tendons and control points; a second axis "Axis2"
    // (a copy of "Axis") to choose as key axis.
    void SetUp() override;
    void TearDown() override;
    // The layout before SetUp generates the project.
    virtual void adjustLayout(TNBridgeGenLayout&) {}

    ProjBaseItem* bridgeItem() const;
    std::string bridgeXml() const;
    // The whole project as the file stores it.
    std::string projectText() const;
    AiEditBridges* openEditor(AiEditFrame** frameOut = nullptr);
    std::string logText() const;
    void undo();

    AiFrame* m_frame = nullptr;
    std::string m_folder;
};

} // namespace bridgesTest

#endif

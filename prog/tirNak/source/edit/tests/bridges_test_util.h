// Shared fixture of the bridges editor's GUI tests: the main frame over a generated bridge project (written to a
// file and opened, as a user would), the bridge's edit frame opened through the tree.
#ifndef TIRNAK_EDIT_TESTS_BRIDGES_TEST_UTIL_H
#define TIRNAK_EDIT_TESTS_BRIDGES_TEST_UTIL_H

#include "bridge/tests/tn_bridgegen.h"
#include "frame/tests/tn_frame_fixture.h"

#include <gtest/gtest.h>

#include <string>

class AiEditBridges;
class AiEditFrame;
class ProjBaseItem;

namespace bridgesTest {

using tnTest::setClipboard;

class BridgesFixture : public tnTest::FrameFixture {
protected:
    // 8 segments in groups of 4 with pre-camber, global items, tendons and control points; a second axis "Axis2"
    // (a copy of "Axis") to choose as key axis.
    void SetUp() override;
    // The layout before SetUp generates the project.
    virtual void adjustLayout(TNBridgeGenLayout&) {}

    ProjBaseItem* bridgeItem() const;
    std::string bridgeXml() const;
    // The whole project as the file stores it.
    std::string projectText() const;
    AiEditBridges* openEditor(AiEditFrame** frameOut = nullptr);
};

} // namespace bridgesTest

#endif

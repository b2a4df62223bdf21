// The main frame on the shared transfer fixture project (testdata/transfer/small-bridge-project.xml), written to a
// project file in a temporary folder, opened and recalculated: the segments, transfer and chooser tests start
// from it.
#ifndef TIRNAK_EDIT_TESTS_SMALL_BRIDGE_FIXTURE_H
#define TIRNAK_EDIT_TESTS_SMALL_BRIDGE_FIXTURE_H

#include "frame/tests/tn_frame_fixture.h"

#include <functional>
#include <string>

namespace editTest {

using tnTest::column;
using tnTest::fileBytes;
using tnTest::testdataPath;
using tnTest::texts;

class SmallBridgeFixture : public tnTest::FrameFixture {
protected:
    void SetUp() override;
    // Opens the fixture, its XML text first passed through `edit` when given; the project recalculated.
    void openFixture(const std::function<void(std::string&)>& edit = nullptr);
    // Every item valid after a recalculation: the names of those that are not.
    std::string invalidItems() const;
};

} // namespace editTest

#endif

// The main frame on the shared transfer fixture project (testdata/transfer/small-bridge-project.xml), written to a
// project file in a temporary folder, opened and recalculated: the segments, transfer and chooser tests start
// from it.
#ifndef TIRNAK_EDIT_TESTS_SMALL_BRIDGE_FIXTURE_H
#define TIRNAK_EDIT_TESTS_SMALL_BRIDGE_FIXTURE_H

#include "frame/ai_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class AiEditFrame;
class AIStringList;
class wxGrid;
class ProjBaseItem;

namespace editTest {

std::string testdataPath(const char* relative);
std::string fileBytes(const std::string& path);
std::vector<std::string> texts(const AIStringList& list);
std::vector<std::string> column(wxGrid* grid, int col);

class SmallBridgeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the fixture, its XML text first passed through `edit` when given; the project recalculated.
    void openFixture(const std::function<void(std::string&)>& edit = nullptr);
    ProjBaseItem* item(const char* name) const;
    // The item's edit frame, opened through the tree.
    AiEditFrame* openFrame(const char* name);
    // Every item valid after a recalculation: the names of those that are not.
    std::string invalidItems() const;

    AiFrame* m_frame = nullptr;
    std::string m_folder;
};

} // namespace editTest

#endif

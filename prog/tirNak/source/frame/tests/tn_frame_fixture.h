// The fixture of tirNak's GUI tests: a test folder holding the settings of the test program's user, the main
// frame made as the program makes it at start, the things the tests do with it, and a clean close.
//
//     class MyTest : public tnTest::FrameFixture {
//         void SetUp() override {
//             FrameFixture::SetUp();
//             startFrame(copyToFolder(tnTest::frameFixturePath()));
//         }
//     };
//     TEST_F(MyTest, Update) { chooseMenu(AiFrameId_Update); EXPECT_EQ(logText(AiLogPage_Error), ""); }
#ifndef TIRNAK_FRAME_TESTS_TN_FRAME_FIXTURE_H
#define TIRNAK_FRAME_TESTS_TN_FRAME_FIXTURE_H

#include "frame/ai_frame.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/treebase.h>

#include <string>
#include <vector>

class AIStringList;
class AiEditFrame;
class AiProjItemData;
class ProjBaseItem;
class wxGrid;

namespace tnTest {

// The prompt seam's answer to a prompt no step expected: the test fails.
void failTest(const char* text);
using vtTest::fileBytes;
// A file below VT_TESTDATA.
std::string testdataPath(const char* name);
// testdata/tirnak/frame-fixture.tnb: folders, parameters, an axis, materials, a data table, a drawing and
// diagrams, what the frame, tree and editor tests work on.
std::string frameFixturePath();
// testdata/tirnak/sample.tnb, the project ./run.sh opens: the shared small bridge.
std::string samplePath();
// The item's element as the writer puts it into a document.
std::string itemXml(const ProjBaseItem* item);
std::vector<std::string> texts(const AIStringList& list);
// The texts of a grid's column, top down.
std::vector<std::string> column(wxGrid* grid, int col);
// The texts of a grid's row, left to right.
std::vector<std::string> row(wxGrid* grid, int r);
// The clipboard holds the text; null empties it.
void setClipboard(const char* text);
// The item's edit frame, opened through the frame's tree as a double click does; null when the tree has no node
// of the item.
AiEditFrame* openItemFrame(AiFrame* frame, ProjBaseItem* item);

class FrameFixture : public ::testing::Test {
protected:
    // A new test folder, the settings home inside it: every test starts as on a first start. No frame yet.
    void SetUp() override;
    // Closes the frame, puts back what the start installed and removes the test folder.
    void TearDown() override;

    // The main frame as the program makes it at start: the automatic diagrams installed, the frame made, the
    // project (when given) opened as from the command line, the frame shown. Without `size` the frame has its
    // first-start size; with it, the frame opens at (0, 0) with that size, stored as the placement of the last
    // exit. Fails the test when the project does not open.
    void startFrame(const std::string& project = "", const wxSize& size = wxDefaultSize);
    // Destroys the frame without questions (its settings are written as at exit) and handles the queued events.
    void closeFrame();
    // A copy of the file in the test folder under the name; its path.
    std::string copyToFolder(const std::string& path, const char* name = "sample.tnb");

    // A command of the menu bar as the user picks it; fails the test when the entry is missing or greyed out.
    bool chooseMenu(int id);
    // A command from the toolbar or an accelerator.
    void sendCommand(int id);
    // The toolbar's Undo, the queued events handled.
    void undo();

    ProjBaseItem* item(const char* name) const;
    AiProjItemData* node(const char* name) const;
    // The item's edit frame, opened through the tree.
    AiEditFrame* openFrame(const char* name);
    // The labels of the tree node's children.
    std::vector<std::string> children(const wxTreeItemId& parent) const;
    std::string logText(int page = AiLogPage_General) const;

    AiFrame* m_frame = nullptr;
    std::string m_folder;
};

} // namespace tnTest

#endif

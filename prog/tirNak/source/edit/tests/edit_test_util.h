// Shared fixture of the edit GUI tests: the main frame with the sample project, frames opened from the tree,
// cell typing and item XML.
#ifndef TIRNAK_EDIT_TESTS_EDIT_TEST_UTIL_H
#define TIRNAK_EDIT_TESTS_EDIT_TEST_UTIL_H

#include "ai_grid.h"
#include "frame/ai_frame.h"

#include <gtest/gtest.h>

#include <string>

class AiEditFrame;
class ProjBaseItem;

namespace editTest {

void failTest(const char* text);
std::string itemXml(const ProjBaseItem* item);
// Opens the cell editor, replaces its text and ends the edit as Enter does.
void typeIntoCell(wxGrid* grid, int row, int col, const wxString& text);
// Opens the cell editor and types the text, leaving the editor open.
void openCellEditor(wxGrid* grid, int row, int col, const wxString& text);
// The item's edit frame, opened through the main frame's tree; null when the tree has no node of the item.
AiEditFrame* openItemFrame(AiFrame* frame, ProjBaseItem* item);

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new temporary folder in m_folder, the settings home inside it.
    void makeFolder();
    // The main frame, shown, over the project file.
    void openProjectFile(const std::string& path);
    ProjBaseItem* item(const char* name) const;
    // The item's edit frame, opened through the tree.
    AiEditFrame* openFrame(const char* name);
    std::string logText() const;

    AiFrame* m_frame = nullptr;
    std::string m_folder;
};

} // namespace editTest

#endif

// Shared fixture of the edit GUI tests: the main frame with the sample project, frames opened from the tree,
// cell typing and item XML.
#ifndef TIRNAK_EDIT_TESTS_EDIT_TEST_UTIL_H
#define TIRNAK_EDIT_TESTS_EDIT_TEST_UTIL_H

#include "ai_grid.h"
#include "frame/ai_frame.h"
#include "frame/tests/tn_frame_fixture.h"

#include <gtest/gtest.h>

#include <string>

class AiEditFrame;
class ProjBaseItem;

namespace editTest {

using tnTest::failTest;
using tnTest::itemXml;
using tnTest::openItemFrame;
// Opens the cell editor, replaces its text and ends the edit as Enter does.
void typeIntoCell(wxGrid* grid, int row, int col, const wxString& text);
// Opens the cell editor and types the text, leaving the editor open.
void openCellEditor(wxGrid* grid, int row, int col, const wxString& text);

// The main frame over a copy of testdata/tirnak/frame-fixture.tnb.
class ProjectFixture : public tnTest::FrameFixture {
protected:
    void SetUp() override;
    // The main frame, shown with room for the editors, over the project file.
    void openProjectFile(const std::string& path);
};

} // namespace editTest

#endif

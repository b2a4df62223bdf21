/*
 * Types into grid cells through their real editor controls and opens project files for the edit
 * tests.
 */
#include "edit/tests/edit_test_util.h"

#include "gui_harness.h"

namespace editTest {

void openCellEditor(wxGrid* grid, int row, int col, const wxString& text) {
    grid->SetGridCursor(row, col);
    grid->EnableCellEditControl();
    wxTextCtrl* ctrl = dynamic_cast<wxTextCtrl*>(guiTest::gridEditorControl(grid));
    // A cell whose editor is not a text control gives null here and fails the test before any text
    // is set.
    ASSERT_NE(ctrl, nullptr);
    guiTest::setText(ctrl, text);
}

void typeIntoCell(wxGrid* grid, int row, int col, const wxString& text) {
    openCellEditor(grid, row, col, text);
    guiTest::pressGridKey(grid, WXK_RETURN);
    guiTest::flushEvents();
}

void ProjectFixture::SetUp() {
    FrameFixture::SetUp();
    openProjectFile(copyToFolder(tnTest::frameFixturePath()));
}

void ProjectFixture::openProjectFile(const std::string& path) {
    startFrame(path, wxSize(1000, 750));
}

} // namespace editTest

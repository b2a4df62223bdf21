// The pre-camber page of the bridges editor in real windows under Xvfb, over a generated bridge of 6 segments:
// the joint table with its coloured headers, the system labels and the resolution marks through edits.
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_bridgeprecam.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "model/tn_numberformat.h"
#include "model/tn_paramtrees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected cell backgrounds: white for a cell without a mark, red for a formula that did not
// resolve, green for a result that did. The comparisons are exact, so a changed shade in the grid
// must be changed here too.
const wxColour kWhite(255, 255, 255), kRed(255, 200, 200), kGreen(200, 255, 200);

// Plays the bridges editor: the first grid edit after a resolution clears the marks.
class PreCamOwner : public AiRemoteWindowBase {
public:
    // The name is recorded before the marks go, so a test can tell which grid reported and how
    // often.
    void gridChanged(const char* name) override {
        changes.push_back(name);
        if (grid)
            grid->clearMarks();
    }
    // Stays null until SetUp has built the page, because the page takes its owner in the
    // constructor. A report that came earlier would just be recorded.
    AiBridgesPreCamGrid* grid = nullptr;
    std::vector<std::string> changes;
};

class PreCamPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        TNBridgeGenLayout layout;
        layout.segments = 6;
        layout.groupSize = 3;
        ProjBaseItem* item = tnGenBridgeProject(m_project, layout);
        ASSERT_NE(item, nullptr);
        m_bridges = item->m_biBridges;
        // Six segments have seven joints, as both bridge ends count. The row numbers in the tests
        // rest on this.
        ASSERT_EQ(m_bridges->m_preCamber.m_count, 7);
        m_local.copyFrom(m_project.m_paramTrees);
        m_host = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Pre-camber", wxDefaultPosition, wxSize(1000, 420));
        m_page = new AiBridgesPreCamWidget(m_host, &m_owner, m_bridges, &m_format, &m_project.m_paramTrees, &m_local);
        m_owner.grid = m_page->getGrid();
        m_host->Show();
        // The data goes in once the window is shown. Layout and the event flush follow, so that
        // cell positions and painted pixels are settled before a test reads them.
        m_page->loadData();
        m_host->Layout();
        guiTest::flushEvents();
    }
    void TearDown() override {
        // wxWidgets deletes a destroyed frame later, while events are handled, hence the flush.
        // The page goes with its parent frame and was given the addresses of members of this
        // fixture, so it has to go before they do.
        m_host->Destroy();
        guiTest::flushEvents();
    }
    // Returns seven colours, for columns 3 to 9, so index = column - 3: column 4 is at index 1 and
    // the result column 9 at index 6.
    std::vector<wxColour> rowColours(int row) const {
        std::vector<wxColour> out;
        for (int c = 3; c <= 9; ++c)
            out.push_back(m_page->getGrid()->GetCellBackgroundColour(row, c));
        return out;
    }

    TNLogCapture m_log;
    TirNakProject m_project;
    BIBridges* m_bridges = nullptr;
    TirNakParamTrees m_local;
    TNNumberFormat m_format;
    PreCamOwner m_owner;
    wxFrame* m_host = nullptr;
    AiBridgesPreCamWidget* m_page = nullptr;
};

TEST_F(PreCamPageTest, FillsOneRowPerJointWithValuesAndColouredHeaders) {
    AiBridgesPreCamGrid* grid = m_page->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 7);
    // Columns 1 and 2 give the neighbours of a joint. The first joint has none before it and the
    // last none after it, shown as "-", and what follows joint 0 is what precedes joint 1.
    EXPECT_EQ(grid->GetCellValue(0, 1), "-");
    EXPECT_EQ(grid->GetCellValue(6, 2), "-");
    EXPECT_EQ(grid->GetCellValue(0, 2), grid->GetCellValue(1, 1));
    EXPECT_EQ(grid->GetCellValue(0, 3), wxString(m_bridges->m_preCamber.m_rows[0].m_formula[0].m_text.text()));
    const wxString value = grid->GetCellValue(2, 9);
    // Five bars split the result into six parts, as many as there are columns from 3 to 8.
    EXPECT_EQ(value.Freq('|'), 5) << value;
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 9), kGreen);
    EXPECT_FALSE(grid->marksCleared());
    // Loading the page must not be reported as an edit, or the owner would clear the marks at
    // once.
    EXPECT_TRUE(m_owner.changes.empty());

    const wxImage shot = guiTest::saveScreenshot(m_host, "tirnak_precamber_page.png");
    ASSERT_TRUE(shot.IsOk());
    wxWindow* labels = grid->GetGridColLabelWindow();
    // Takes the label window from screen coordinates to those of the frame's client area, in which
    // the pixels of the image are counted here.
    const wxPoint origin = labels->GetScreenPosition() - m_host->GetClientAreaOrigin() - m_host->GetScreenPosition();
    const struct {
        int col;
        wxColour colour;
    } headers[] = {
        {3, {100, 255, 100}}, {5, {100, 255, 100}}, {6, {220, 255, 160}}, {7, {255, 255, 0}}, {8, {255, 255, 0}}};
    // CellToRect ignores scrolling, so the scrolled distance is taken off. A column at 400 in a
    // view scrolled by 120 is painted at 280, and 3 more pixels step over the border line.
    int scrollX = 0, scrollY = 0;
    grid->CalcUnscrolledPosition(0, 0, &scrollX, &scrollY);
    for (const auto& h : headers) {
        const int x = origin.x + grid->CellToRect(0, h.col).x - scrollX + 3;
        const int y = origin.y + 3;
        // Checked before the pixel is read, since a column outside the image has no colour to
        // compare.
        ASSERT_TRUE(x >= 0 && x < shot.GetWidth() && y >= 0 && y < shot.GetHeight()) << h.col;
        EXPECT_EQ(wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)), h.colour) << "column " << h.col;
    }
}

TEST_F(PreCamPageTest, SystemLabelsFollowTheInputSystem) {
    const struct {
        int system;
        const char* labels[3];
    } cases[] = {{0, {"Easting", "Northing", "Global Z"}},
                 {1, {"Local X", "Local Y", "Local Z"}},
                 {2, {"Local X", "Local Y", "Global Z"}},
                 {7, {"", "", ""}},
                 {-1, {"", "", ""}}};
    // The order matters: the unknown systems 7 and -1 come after a known one, so empty labels
    // prove that the old texts were removed.
    for (const auto& c : cases) {
        m_bridges->m_preCamber.m_typeSystem = c.system;
        m_page->getGrid()->setSystemLabels();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m_page->getGrid()->GetColLabelValue(3 + k), c.labels[k]) << c.system;
    }
}

// Marks: cleared by the first edit after a resolution, back with the next resolution; an unresolved formula
// shows red with its state's name.
TEST_F(PreCamPageTest, MarksClearOnEditAndReturnOnResolve) {
    AiBridgesPreCamGrid* grid = m_page->getGrid();
    editTest::typeIntoCell(grid, 1, 4, "unknownName * 2");
    // One edit gives exactly one report, although the owner recolours the cells while handling it.
    EXPECT_EQ(m_owner.changes, std::vector<std::string>{"AiBridgesPreCamGridName"});
    EXPECT_TRUE(grid->marksCleared());
    // The first, the edited and the last row: the marks go from the whole table and not just from
    // the row that was edited.
    for (int r : {0, 1, 6})
        EXPECT_EQ(rowColours(r), std::vector<wxColour>(7, kWhite)) << r;
    const wxString before = grid->GetCellValue(1, 9);

    grid->getDataFromGrid();
    // Column 3 holds formula 0, so the text typed into column 4 arrives in formula 1.
    EXPECT_STREQ(m_bridges->m_preCamber.m_rows[1].m_formula[1].m_text.text(), "unknownName * 2");
    grid->resolveAndMark(&m_project.m_paramTrees, &m_local);
    EXPECT_FALSE(grid->marksCleared());
    // Index 1 is the bad formula in column 4 and index 6 the row's result, which turns red with
    // it. Formulas that resolve stay white; green is seen in the result column, as for row 0
    // below.
    EXPECT_EQ(rowColours(1), (std::vector<wxColour>{kWhite, kRed, kWhite, kWhite, kWhite, kWhite, kRed}));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 9), kGreen);
    EXPECT_NE(grid->GetCellValue(1, 9), before);
    // A single bad formula leaves the whole pre-camber unresolved, even though row 0 has a green
    // result.
    EXPECT_FALSE(m_bridges->m_preCamber.m_resolved);
}

// A grid whose rows no longer match the joints stores nothing, and says so.
TEST_F(PreCamPageTest, MismatchedRowsStoreNothingAndLog) {
    AiBridgesPreCamGrid* grid = m_page->getGrid();
    // The typed value acts as a probe: had anything been stored, formula 0 of the first joint
    // would now read 42.
    grid->SetCellValue(0, 3, "42");
    grid->setSize(5, -1, false);
    const std::string text = m_bridges->m_preCamber.m_rows[0].m_formula[0].m_text.text();
    // Drops what building the page may have logged, so the one line counted below comes from this
    // call.
    m_log.m_lines.clear();
    grid->getDataFromGrid();
    EXPECT_EQ(m_bridges->m_preCamber.m_rows[0].m_formula[0].m_text.text(), text);
    ASSERT_EQ(m_log.m_lines.size(), 1u);
    EXPECT_EQ(m_log.m_lines[0].level, TNLogLevel_Error);
    EXPECT_EQ(m_log.m_lines[0].text,
              "Error: AiBridgesPreCamGrid::getDataFromGrid 5 rows for 7 pre-camber joints, nothing stored");
    // Nor are marks shown.
    grid->clearMarks();
    // The row count is still 5 against 7 joints, so the flag set by clearMarks has to survive the
    // resolution.
    grid->resolveAndMark(&m_project.m_paramTrees, &m_local);
    EXPECT_TRUE(grid->marksCleared());
}

} // namespace

/*
 * Checks eight editable grids through a real window: their layout, what a click on a check cell
 * reports, and their use as tables for a report. The fixture builds a new pane holding the eight
 * grids inside the host frame for each test and destroys it afterwards, so cell values and row
 * counts don't carry over. Clicks travel from the simulated mouse through the grid to the pane's
 * callback, which stores them as text for the test to compare.
 */
#include "ai_grid.h"
#include "ai_remotewindow.h"
#include "gui_harness.h"
#include "model/cy_report.h"
#include "setup/cy_stepseqtables.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The pane double: records the toggles its tables report.
class StepPaneDouble : public wxPanel, public AiGridRemoteWindowBase {
public:
    // The pane is handed to each table twice: as the wx parent, which then owns and deletes the
    // grid, and as the receiver of its toggle reports. That is why the raw pointers are never
    // deleted here.
    explicit StepPaneDouble(wxWindow* parent) : wxPanel(parent) {
        cp = new CYSeqStepItemsTable(this, this);
        conjLoc = new CYPaSeqStepItemsTableLoc(this, this);
        conjMould = new CYPaSeqStepItemsTableMould(this, this);
        secLoc = new CYSecBHItemsTableLoc(this, this);
        // This class takes its grid name as an argument because two instances share it; the name
        // is what tells their toggles apart.
        secMould = new CYSecBHItemsTableMould(this, "CYSecBHItemsTableMould", this);
        llMould = new CYSecBHItemsTableMould(this, "CYLongLineBHItemsMould", this);
        oppPos = new OppositeBulkPos(this, this);
        oppRot = new OppositeBulkRot(this, this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The element type is spelled out because the pointers have different classes, so a bare
        // braced list would not deduce one. Equal proportions share the pane's height among the
        // grids.
        for (wxWindow* w : std::vector<wxWindow*>{cp, conjLoc, conjMould, secLoc, secMould, llMould, oppPos, oppRot})
            sizer->Add(w, 1, wxEXPAND);
        SetSizer(sizer);
    }
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override {
        // Flattens a toggle to "name row column state", so a single string comparison covers all
        // four values: checking column 8 of the first row gives "CYSeqStepItemsTable 0 8 1".
        toggles.push_back(std::string(gridName) + " " + std::to_string(row) + " " + std::to_string(col) + " " +
                          (state ? "1" : "0"));
    }

    CYSeqStepItemsTable* cp;
    CYPaSeqStepItemsTableLoc* conjLoc;
    CYPaSeqStepItemsTableMould* conjMould;
    CYSecBHItemsTableLoc* secLoc;
    CYSecBHItemsTableMould* secMould;
    CYSecBHItemsTableMould* llMould;
    OppositeBulkPos* oppPos;
    OppositeBulkRot* oppRot;
    std::vector<std::string> toggles;
};

struct StepSeqTablesGui : testing::Test {
    void SetUp() override {
        // The frame is sized first because the pane copies its client area; Layout then places the
        // grids in that area, and the flush lets pending events run before a test measures or
        // clicks.
        pane = new StepPaneDouble(guiTest::hostFrame());
        guiTest::hostFrame()->SetClientSize(1200, 900);
        pane->SetSize(guiTest::hostFrame()->GetClientSize());
        pane->Layout();
        guiTest::flushEvents();
    }
    void TearDown() override { pane->Destroy(); }

    StepPaneDouble* pane = nullptr;
};

// Collects the labels in column order, so one vector comparison catches a missing, extra or
// misplaced column.
std::vector<std::string> labels(wxGrid* g) {
    std::vector<std::string> out;
    for (int c = 0; c < g->GetNumberCols(); ++c)
        out.push_back(g->GetColLabelValue(c).ToStdString());
    return out;
}

} // namespace

TEST_F(StepSeqTablesGui, ColumnsReadOnlyAndSkipColumnsOfEveryTable) {
    const std::vector<std::string> cpHead = {"Seg",   "SubSeg", "CP Name", "J.Station",
                                             "Align", "Pre X",  "Pre Y",   "Pre Z"};
    // Takes the head by value, so the shared lists stay unchanged and can be extended again for
    // the next table.
    auto with = [](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Skip and Meas. alternate here, so the skip columns are two apart: 8, 10, 12 after the eight
    // cpHead columns, and 4, 6, 8 after the four of bhHead.
    const std::vector<std::string> perAxis = {"Skip X", "Meas.X", "Skip Y", "Meas.Y", "Skip Z", "Meas.Z"};
    const std::vector<std::string> bhHead = {"Name", "Pre X", "Pre Y", "Pre Z"};
    const struct {
        AiGrid* grid;
        const char* name;
        std::vector<std::string> labels;
        // Column indexes, checked both ways: a column absent from the list must be editable, or
        // for skips must not be a check cell. An empty list therefore still asserts something.
        std::vector<int> readOnly;
        std::vector<int> skips;
        int colWidth;
        int minHeight;
    } cases[] = {
        {pane->cp,
         "CYSeqStepItemsTable",
         with(cpHead, {"Skip", "Meas.X", "Meas.Y", "Meas.Z", "Fit to"}),
         {0, 1, 2, 3, 4, 5, 6, 7},
         {8},
         60,
         70},
        {pane->conjLoc,
         "CYPaSeqStepItemsTableLoc",
         with(cpHead, perAxis),
         {0, 1, 2, 3, 4, 5, 6, 7},
         {8, 10, 12},
         60,
         70},
        {pane->conjMould,
         "CYPaSeqStepItemsTableMould",
         with(cpHead, {"Skip", "Meas.X", "Meas.Y", "Meas.Z"}),
         {0, 1, 2, 3, 4, 5, 6, 7},
         {8},
         60,
         70},
        {pane->secLoc, "CYSecBHItemsTableLoc", with(bhHead, perAxis), {0, 1, 2, 3}, {4, 6, 8}, 60, 70},
        {pane->secMould,
         "CYSecBHItemsTableMould",
         with(bhHead, {"Skip", "Meas.X", "Meas.Y", "Meas.Z"}),
         {0, 1, 2, 3},
         {4},
         60,
         70},
        {pane->llMould,
         "CYLongLineBHItemsMould",
         with(bhHead, {"Skip", "Meas.X", "Meas.Y", "Meas.Z"}),
         {0, 1, 2, 3},
         {4},
         60,
         70},
        {pane->oppPos,
         "OppositeBulkPos",
         {"Pre X", "Pre Y", "Pre Z", "Meas.X", "Meas.Y", "Meas.Z"},
         {0, 1, 2},
         {},
         50,
         50},
        {pane->oppRot, "OppositeBulkRot", {"Alfa (deg)", "Beta (deg)", "Gamma (deg)"}, {}, {}, 110, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.grid->getName(), c.name);
        EXPECT_EQ(c.grid->GetNumberRows(), 1);
        EXPECT_EQ(labels(c.grid), c.labels);
        for (int col = 0; col < c.grid->GetNumberCols(); ++col) {
            const bool ro = std::find(c.readOnly.begin(), c.readOnly.end(), col) != c.readOnly.end();
            const bool skip = std::find(c.skips.begin(), c.skips.end(), col) != c.skips.end();
            EXPECT_EQ(c.grid->IsReadOnly(0, col), ro) << col;
            EXPECT_EQ(c.grid->isCheckCell(0, col), skip) << col;
            EXPECT_EQ(c.grid->GetColSize(col), aiScale(c.colWidth)) << col;
        }
        // The design height, raised where the labels and one whole row need more.
        EXPECT_GE(c.grid->GetMinSize().GetHeight(), aiScale(c.minHeight));
        EXPECT_GE(c.grid->GetMinSize().GetHeight(), aiGridRowsHeight(c.grid, 1));
        EXPECT_EQ(c.grid->GetRowLabelSize(), aiScale(45));
        EXPECT_FALSE(c.grid->m_rowMenu);
        EXPECT_FALSE(c.grid->m_colLabelsEditable);
        EXPECT_TRUE(c.grid->m_reportEdits);
    }
    // The Pre cells of the opposite bulkhead are locked per cell: a new row is editable throughout.
    pane->oppPos->setSize(2, -1, false);
    EXPECT_FALSE(pane->oppPos->IsReadOnly(1, 0));
    EXPECT_EQ(pane->oppPos->GetRowLabelValue(0), "");
    // The members must match the label positions: Skip Y is third in perAxis, so 8 + 2 = 10, and
    // Meas.Z is sixth, so 8 + 5 = 13. With the four-column head, Skip X is 4 and Meas.Y is 4 + 3 =
    // 7.
    EXPECT_EQ(pane->conjLoc->m_skipColY, 10);
    EXPECT_EQ(pane->conjLoc->m_measColZ, 13);
    EXPECT_EQ(pane->secLoc->m_skipColX, 4);
    EXPECT_EQ(pane->secLoc->m_measColY, 7);
}

TEST_F(StepSeqTablesGui, SkipClicksReportUnderTheTablesName) {
    const struct {
        wxGrid* grid;
        int col;
        const char* expect;
    } cases[] = {
        {pane->cp, 8, "CYSeqStepItemsTable 0 8 1"},
        {pane->conjLoc, 12, "CYPaSeqStepItemsTableLoc 0 12 1"},
        {pane->llMould, 4, "CYLongLineBHItemsMould 0 4 1"},
        {pane->secLoc, 6, "CYSecBHItemsTableLoc 0 6 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expect);
        // Drops the previous case's record, so the size check below counts this click alone.
        pane->toggles.clear();
        // The simulated click needs the cell on screen, and a far column may be scrolled out of
        // view.
        c.grid->MakeCellVisible(0, c.col);
        guiTest::clickGridCell(c.grid, 0, c.col);
        guiTest::flushEvents();
        // A fatal assertion, since the next line indexes the first element and must not run on an
        // empty vector.
        ASSERT_EQ(pane->toggles.size(), 1u);
        EXPECT_EQ(pane->toggles[0], c.expect);
        EXPECT_EQ(c.grid->GetCellValue(0, c.col), "1");
    }
}

TEST_F(StepSeqTablesGui, TablesServeTheReportTableInterface) {
    CYSeqStepItemsTable* g = pane->cp;
    // The -1 leaves the column count alone: the table still has 13 columns below.
    g->setSize(2, -1, false);
    g->SetCellValue(0, 2, "P1");
    g->SetCellValue(1, 9, "1.5");
    // The same object seen through the interface, so the checks can write on one side and read on
    // the other.
    CYTableIfa* table = g;
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 13);
    EXPECT_EQ(table->columnLabel(12), "Fit to");
    // Valid columns are 0 to 12, so 13 is the first one outside; reads beyond the table give empty
    // text.
    EXPECT_TRUE(table->columnLabel(13).isEmpty());
    EXPECT_EQ(table->cellText(0, 2), "P1");
    EXPECT_TRUE(table->cellText(5, 2).isEmpty());
    table->setCellText(7, 0, "x"); // outside: nothing
    CYReportTable report;
    report.fillFromGrid(table, "MatchSegmentCp", "Match-cast", 13);
    EXPECT_EQ(report.rows(), 2);
    EXPECT_EQ(report.cellText(1, 9), "1.5");
    // Clearing goes through the interface, while the checks read the grid itself, proving that the
    // cells were really emptied. The report has to be filled before this.
    cyClearGridCells(table);
    EXPECT_EQ(g->GetCellValue(0, 2), "");
    EXPECT_EQ(g->GetCellValue(1, 9), "");
    // Any grid through the view.
    CYGridTable view(pane->oppRot);
    pane->oppRot->SetCellValue(0, 1, "0.5");
    cyClearGridCells(&view);
    EXPECT_EQ(pane->oppRot->GetCellValue(0, 1), "");
}

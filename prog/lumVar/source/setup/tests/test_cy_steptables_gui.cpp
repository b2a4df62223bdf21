/*
 * Exercises the step tables for global points, global lines and target lines inside a pane that
 * stands in for their owner. A table reports edits and toggled check cells to the pane; for the
 * target table the pane answers by calling the free functions that grey and lock cells. Those
 * functions are handed the grid itself, so the tests write cell texts, call one and look at text,
 * colour and read-only state. Every test gets a fresh pane with one-row tables and enlarges them
 * where it needs more rows.
 */
#include "gui_harness.h"
#include "setup/cy_steptables.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

namespace {

// cellsLook compares with this exact colour, so it has to equal the grey that the tables paint on
// skipped cells.
const wxColour kGrey(230, 230, 230);

// The pane double: records what its tables report and answers as the step pane does.
class StepPaneDouble : public wxPanel, public AiGridRemoteWindowBase {
public:
    explicit StepPaneDouble(wxWindow* parent) : wxPanel(parent) {
        pos = new CYGlobPosStepItemsTable(this, this);
        line = new CYGlobLineStepItemsTable(this, this);
        targ = new CYTargLineStepItemsTable(this, this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pos, 1, wxEXPAND);
        sizer->Add(line, 1, wxEXPAND);
        sizer->Add(targ, 1, wxEXPAND);
        SetSizer(sizer);
    }
    // Redoes the looks of the whole target table from its texts. This pass is what extends a
    // ticked Skip to the set-out cells and the SkipSO cell, which the toggle handler below leaves
    // alone.
    void gridChanged(const char* gridName) override {
        changes.push_back(gridName);
        if (std::string(gridName) == "CYTargLineStepItemsTable")
            showSkippedTargLineStepRows(targ);
    }
    // Receives the new state of the check cell and applies it at once, but only to the measured
    // cells that this column governs.
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override {
        toggles.push_back(std::string(gridName) + " " + std::to_string(row) + " " + std::to_string(col) + " " +
                          (state ? "1" : "0"));
        if (std::string(gridName) == "CYTargLineStepItemsTable")
            setTargLineStepRowSkipState(targ, row, col, state);
    }

    CYGlobPosStepItemsTable* pos;
    CYGlobLineStepItemsTable* line;
    CYTargLineStepItemsTable* targ;
    std::vector<std::string> changes;
    std::vector<std::string> toggles;
};

struct StepTablesGui : testing::Test {
    void SetUp() override {
        pane = new StepPaneDouble(guiTest::hostFrame());
        guiTest::hostFrame()->SetClientSize(1200, 600);
        pane->SetSize(guiTest::hostFrame()->GetClientSize());
        pane->Layout();
        guiTest::flushEvents();
    }
    void TearDown() override { pane->Destroy(); }

    // Gives the filled cells of a row different numbers, so a value copied from the wrong place
    // shows up: row 1, i = 2 gives "12.5".
    static void fillRow(wxGrid* g, int row, const char* name, int firstPre, int count) {
        g->SetCellValue(row, 0, "3");
        g->SetCellValue(row, 1, name);
        for (int i = 0; i < count; ++i)
            g->SetCellValue(row, firstPre + i, wxString::Format("%d.5", row * 10 + i));
    }

    StepPaneDouble* pane = nullptr;
};

bool cellsLook(wxGrid* g, int row, int first, int last, bool grey, bool locked) {
    for (int c = first; c <= last; ++c)
        if ((g->GetCellBackgroundColour(row, c) == kGrey) != grey || g->IsReadOnly(row, c) != locked)
            return false;
    return true;
}

} // namespace

TEST_F(StepTablesGui, ColumnsLabelsAndReadOnlyPlannedColumns) {
    // Columns below firstSkip hold the planned data and must be read-only; for the points that is
    // 0 to 4. The labels are compared from column 0 on, so a list may stop early but can't leave
    // out a column.
    const struct {
        AiGrid* grid;
        const char* name;
        int cols;
        int firstSkip;
        std::vector<const char*> labels; // a few
    } cases[] = {
        {pane->pos, "CYGlobPosStepItemsTable", 9, 5, {"Seg", "Name", "Pre X", "Pre Y", "Pre Z", "Skip", "Meas.X"}},
        {pane->line, "CYGlobLineStepItemsTable", 16, 9, {"Seg", "Name", "Pre 1 X"}},
        {pane->targ, "CYTargLineStepItemsTable", 17, 9, {"Seg", "Name", "PreSO X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.grid->getName(), c.name);
        ASSERT_EQ(c.grid->GetNumberCols(), c.cols);
        EXPECT_EQ(c.grid->GetNumberRows(), 1);
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(c.grid->GetColLabelValue(static_cast<int>(i)), c.labels[i]);
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(c.grid->IsReadOnly(0, col), col < c.firstSkip) << col;
        EXPECT_TRUE(c.grid->isCheckCell(0, c.firstSkip));
        EXPECT_FALSE(c.grid->m_rowMenu);
        EXPECT_FALSE(c.grid->m_colLabelsEditable);
    }
    EXPECT_EQ(pane->line->GetColLabelValue(8), "Guide Pipe");
    EXPECT_EQ(pane->line->GetColLabelValue(15), "Meas. 2 Z");
    EXPECT_EQ(pane->targ->GetColLabelValue(10), "SkipSO");
    EXPECT_EQ(pane->targ->GetColLabelValue(16), "MeasTrg Z");
    EXPECT_TRUE(pane->targ->isCheckCell(0, 10));
    EXPECT_TRUE(pane->targ->m_reportEdits);
    EXPECT_FALSE(pane->pos->m_reportEdits);
}

TEST_F(StepTablesGui, TargetLineCheckShowSkippedAndSkipStateOverEverySkipPair) {
    // Skip, SkipSO; check with empty set-out cells, with empty target cells; then the looks of SkipSO, set-out and
    // target cells after show-skipped.
    const struct {
        // Skip is column 9 and governs the target cells 14 to 16; SkipSO is column 10 and governs
        // the set-out cells 11 to 13. Skip takes the other half along: with "1" and "0" the
        // set-out cells are excused and greyed too, and SkipSO itself is locked.
        const char* skip;
        const char* skipSO;
        bool passesEmptySO;
        bool passesEmptyTrg;
        bool soGrey;
        bool trgGrey;
        bool skipSOLocked;
    } cases[] = {
        {"0", "0", false, false, false, false, false}, {"0", "1", true, false, true, false, false},
        {"1", "0", true, true, true, true, true},      {"1", "1", true, true, true, true, true},
        {"", " 1", false, false, false, false, false}, // only exactly "1" skips
    };
    CYTargLineStepItemsTable* g = pane->targ;
    // The cases share row 0, so showing has to undo the grey and the locks of the case before as
    // well as set new ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Skip '" << c.skip << "' SkipSO '" << c.skipSO << "'");
        g->SetCellValue(0, 9, c.skip);
        g->SetCellValue(0, 10, c.skipSO);
        for (int col = 11; col <= 16; ++col)
            g->SetCellValue(0, col, "1.0");
        EXPECT_TRUE(checkTargLineStepItems(g));
        g->SetCellValue(0, 12, "");
        EXPECT_EQ(checkTargLineStepItems(g), c.passesEmptySO);
        // Column 12 is mended before column 16 is spoiled, so that the next answer depends on the
        // target cells alone. SkipSO does not excuse those: "0" and "1" passed above and fails
        // here.
        g->SetCellValue(0, 12, "1.0");
        g->SetCellValue(0, 16, "1,0,0"); // not one number
        EXPECT_EQ(checkTargLineStepItems(g), c.passesEmptyTrg);

        showSkippedTargLineStepRows(g);
        EXPECT_TRUE(cellsLook(g, 0, 11, 13, c.soGrey, c.soGrey));
        EXPECT_TRUE(cellsLook(g, 0, 14, 16, c.trgGrey, c.trgGrey));
        EXPECT_EQ(g->IsReadOnly(0, 10), c.skipSOLocked);
        // The flag picks the cell that is read. With "1" and "0" the second call says false
        // although the set-out cells are grey, because it follows the text of SkipSO only.
        EXPECT_EQ(isTargLineStepRowSkipped(g, true, 0), std::string(c.skip) == "1");
        EXPECT_EQ(isTargLineStepRowSkipped(g, false, 0), std::string(c.skipSO) == "1");

        // The toggle of either cell governs only its own measured cells.
        showSkippedTargLineStepRows(g);
        // The state comes from the argument and not from the text. For "0" and "1" this call turns
        // the target cells grey while column 9 still says "0", and the set-out cells stay grey.
        setTargLineStepRowSkipState(g, 0, 9, !c.trgGrey);
        EXPECT_TRUE(cellsLook(g, 0, 14, 16, !c.trgGrey, !c.trgGrey));
        EXPECT_TRUE(cellsLook(g, 0, 11, 13, c.soGrey, c.soGrey));
        setTargLineStepRowSkipState(g, 0, 10, !c.soGrey);
        EXPECT_TRUE(cellsLook(g, 0, 11, 13, !c.soGrey, !c.soGrey));
        setTargLineStepRowSkipState(g, 0, 8, true); // not a skip column
        EXPECT_FALSE(g->IsReadOnly(0, 11) == c.soGrey);
    }
}

TEST_F(StepTablesGui, PointAndLineChecksSkipsAndStates) {
    const struct {
        wxGrid* grid;
        int skipCol;
        int firstMeas;
        int lastMeas;
        bool (*check)(wxGrid*);
        bool (*skipped)(wxGrid*, int);
        void (*show)(wxGrid*);
        void (*state)(wxGrid*, int, int, bool);
    } cases[] = {
        {pane->pos, 5, 6, 8, checkGlobPosStepItems, isGlobPosStepRowSkipped, showSkippedGlobPosStepRows,
         setGlobPosStepRowSkipState},
        {pane->line, 9, 10, 15, checkGlobLineStepItems, isGlobLineStepRowSkipped, showSkippedGlobLineStepRows,
         setGlobLineStepRowSkipState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipCol);
        wxGrid* g = c.grid;
        AiGrid::setSize(static_cast<AiGrid*>(g), 0, -1, false);
        EXPECT_TRUE(c.check(g)); // no rows
        c.show(g);
        AiGrid::setSize(static_cast<AiGrid*>(g), 2, -1, false);
        // A row outside the table counts as skipped, so code that passes over skipped rows also
        // leaves missing ones alone.
        EXPECT_TRUE(c.skipped(g, -1));
        EXPECT_TRUE(c.skipped(g, 2));
        EXPECT_FALSE(c.skipped(g, 0)); // empty skip cell
        for (int row = 0; row < 2; ++row)
            for (int col = c.firstMeas; col <= c.lastMeas; ++col)
                g->SetCellValue(row, col, "2.5");
        EXPECT_TRUE(c.check(g));
        // "nan" is not taken as a number, so the check fails until the skip cell is exactly "1";
        // the trailing blank in "1 " is enough to keep the row required.
        g->SetCellValue(1, c.lastMeas, "nan");
        EXPECT_FALSE(c.check(g));
        g->SetCellValue(1, c.skipCol, "1 ");
        EXPECT_FALSE(c.check(g));
        g->SetCellValue(1, c.skipCol, "1");
        EXPECT_TRUE(c.check(g));
        EXPECT_TRUE(c.skipped(g, 1));

        c.show(g);
        EXPECT_TRUE(cellsLook(g, 0, c.firstMeas, c.lastMeas, false, false));
        EXPECT_TRUE(cellsLook(g, 1, c.firstMeas, c.lastMeas, true, true));
        c.state(g, 1, c.skipCol - 1, false); // another column: nothing
        EXPECT_TRUE(cellsLook(g, 1, c.firstMeas, c.lastMeas, true, true));
        c.state(g, 1, c.skipCol, false);
        EXPECT_TRUE(cellsLook(g, 1, c.firstMeas, c.lastMeas, false, false));
        c.state(g, 5, c.skipCol, true); // no such row
        EXPECT_EQ(g->GetNumberRows(), 2);
    }
}

TEST_F(StepTablesGui, SetIdealAndImportWriteEveryRowSkippedOrNot) {
    AiGrid::setSize(pane->pos, 2, -1, false);
    fillRow(pane->pos, 0, "A", 2, 3);
    fillRow(pane->pos, 1, "B", 2, 3);
    pane->pos->SetCellValue(1, 5, "1");
    pane->pos->SetCellValue(0, 6, "typed");
    // With 1 the planned columns 2 to 4 are copied to 6 to 8: "0.5" replaces "typed", and "12.5"
    // reaches column 8 of row 1 although that row is skipped. With 0 the measured cells get "0.0"
    // instead.
    setIdealGlobPosStepItems(pane->pos, 1);
    EXPECT_EQ(pane->pos->GetCellValue(0, 6), "0.5");
    EXPECT_EQ(pane->pos->GetCellValue(1, 8), "12.5");
    setIdealGlobPosStepItems(pane->pos, 0);
    EXPECT_EQ(pane->pos->GetCellValue(1, 7), "0.0");
    EXPECT_EQ(pane->pos->GetCellValue(1, 5), "1");

    fillRow(pane->targ, 0, "T", 2, 6);
    setIdealTargLineStepItems(pane->targ, 1);
    EXPECT_EQ(pane->targ->GetCellValue(0, 11), "0.5");
    EXPECT_EQ(pane->targ->GetCellValue(0, 16), "5.5");
    fillRow(pane->line, 0, "L", 2, 6);
    setIdealGlobLineStepItems(pane->line, 1);
    EXPECT_EQ(pane->line->GetCellValue(0, 15), "5.5");

    CYMeasPointList points;
    auto add = [&](const char* name, const char* id, const char* x) {
        CYMeasPoint* p = points.appendNew();
        p->m_name = name;
        p->m_pointId = id;
        p->m_x = x;
        p->m_y = "2.000";
        p->m_z = "abc";
    };
    add("GP_", "B", "1.10"); // name and id joined: matches row B
    add("GP_A", "", "7");
    add("TL2_", "T", "9");
    add("GL1_L", "", "4");
    // Rows are matched by name and not by position: row 0, "A", takes the second point. Row 1 is
    // skipped and still gets its values.
    importGlobPosStepItems(pane->pos, points);
    EXPECT_EQ(pane->pos->GetCellValue(0, 6), "7");
    EXPECT_EQ(pane->pos->GetCellValue(1, 6), "1.10");
    EXPECT_EQ(pane->pos->GetCellValue(1, 8), "abc"); // texts as they stand
    importTargLineStepItems(pane->targ, points);
    EXPECT_EQ(pane->targ->GetCellValue(0, 11), "0.5"); // no TL1_T: kept
    // The prefix picks the half of the row: TL2_ fills the target cells from column 14. In the
    // line table GL1_ fills the cells from column 10, and column 13 keeps its "3.5" because no
    // point belongs to the second half.
    EXPECT_EQ(pane->targ->GetCellValue(0, 14), "9");
    importGlobLineStepItems(pane->line, points);
    EXPECT_EQ(pane->line->GetCellValue(0, 10), "4");
    EXPECT_EQ(pane->line->GetCellValue(0, 13), "3.5");

    // The last two arguments place y and z separately, here y in column 4 and z in column 3. The
    // lock on the planned columns does not stop this call.
    setGridMeasPointXYZ(pane->pos, &points.first()->item, 0, 2, 4, 3);
    EXPECT_EQ(pane->pos->GetCellValue(0, 2), "1.10");
    EXPECT_EQ(pane->pos->GetCellValue(0, 4), "2.000");
    EXPECT_EQ(pane->pos->GetCellValue(0, 3), "abc");
    // A row past the end, no point and no grid: these calls must simply return.
    setGridMeasPointXYZ(pane->pos, &points.first()->item, 2, 2);
    setGridMeasPointXYZ(pane->pos, nullptr, 0, 6);
    setGridMeasPointXYZ(nullptr, &points.first()->item, 0, 6);
}

TEST_F(StepTablesGui, TickingSkipOfATargetLineGreysTargetThenTheReportedChangeGreysTheRest) {
    CYTargLineStepItemsTable* g = pane->targ;
    fillRow(g, 0, "T", 2, 6);
    setIdealTargLineStepItems(g, 1);
    g->SetCellValue(0, 9, "0");
    g->SetCellValue(0, 10, "0");
    showSkippedTargLineStepRows(g);
    pane->changes.clear();
    guiTest::clickGridCell(g, 0, 9);
    guiTest::flushEvents();
    ASSERT_EQ(pane->toggles.size(), 1u);
    EXPECT_EQ(pane->toggles[0], "CYTargLineStepItemsTable 0 9 1");
    EXPECT_EQ(g->GetCellValue(0, 9), "1");
    EXPECT_FALSE(pane->changes.empty());
    // The toggle alone would grey just columns 14 to 16. That 11 to 13 are grey and SkipSO is
    // locked shows that gridChanged came too and ran its pass over the whole table.
    EXPECT_TRUE(cellsLook(g, 0, 14, 16, true, true));
    EXPECT_TRUE(cellsLook(g, 0, 11, 13, true, true));
    EXPECT_TRUE(g->IsReadOnly(0, 10));

    // A pasted block into the global point table is reported to the owner.
    AiGrid::setSize(pane->pos, 2, -1, false);
    pane->changes.clear();
    pane->pos->SetGridCursor(0, 6);
    // The block covers three cells and the text has three tab-separated parts, so they land in
    // columns 6 to 8 and complete row 0.
    pane->pos->SelectBlock(0, 6, 0, 8);
    pane->pos->pasteText("1.5\t2.5\t3.5");
    EXPECT_EQ(pane->pos->GetCellValue(0, 7), "2.5");
    EXPECT_TRUE(checkGlobPosStepItems(pane->pos) == false); // row 1 is empty
    pane->pos->SetCellValue(1, 5, "1");
    EXPECT_TRUE(checkGlobPosStepItems(pane->pos));
    showSkippedGlobPosStepRows(pane->pos);
    guiTest::flushEvents();
    guiTest::saveScreenshot(guiTest::hostFrame(), "lv_step_tables.png");
}

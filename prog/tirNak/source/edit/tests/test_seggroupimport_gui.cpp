// The spreadsheet table of a bridge's segment groups in a real dialog under Xvfb: filling from lines, the
// clipboard paste, the two resizes and the lines OK gives back.
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "edit/ai_seggroupimport.h"
#include "edit/ai_seggrouplines.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <string>
#include <vector>

namespace {

// Builds a line list in the order of the texts: -1 appends at the end, so text r is expected back
// in grid row r.
AIStringList listOf(const std::vector<const char*>& texts) {
    AIStringList list;
    for (const char* t : texts)
        list.append(t, -1);
    return list;
}

std::vector<std::string> labels(wxGrid* grid) {
    std::vector<std::string> out;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        out.push_back(grid->GetColLabelValue(c).ToStdString());
    return out;
}

typedef std::vector<std::string> Cells;

TEST(SegGroupImportDialog, FillsTheGridFromTheWidestLine) {
    // The column count comes from the widest line, in whole pairs. In the last case the first line
    // has 7 cells: (7 - 2) / 2 gives 2 pairs, so the grid gets 2 + 2 * 2 = 6 columns and the cell
    // "5" is dropped. Shorter lines are padded with empty cells, and with no lines one pair of
    // columns remains over zero rows.
    const struct {
        std::vector<const char*> lines;
        Cells labels;
        std::vector<Cells> rows;
    } cases[] = {
        {{}, {"Name", "SegGroup", "AxisRef1", "SegRefPos1"}, {}},
        {{"A\tG1\tp1\tq1", "B\tG2"},
         {"Name", "SegGroup", "AxisRef1", "SegRefPos1"},
         {{"A", "G1", "p1", "q1"}, {"B", "G2", "", ""}}},
        {{"A\tG\t1\t2\t3\t4\t5", "B\t\tx\t"},
         {"Name", "SegGroup", "AxisRef1", "SegRefPos1", "AxisRef2", "SegRefPos2"},
         {{"A", "G", "1", "2", "3", "4"}, {"B", "", "x", "", "", ""}}},
    };
    for (const auto& c : cases) {
        AIStringList lines = listOf(c.lines);
        AiBridegListImportDialog dialog(guiTest::hostFrame(), "import", nullptr, &lines);
        // The layout has to be built before the grid is fetched and read.
        dialog.buildLayout();
        AiGrid* grid = dialog.getGrid();
        EXPECT_EQ(labels(grid), c.labels);
        // Stops here on a wrong row count, since the loop below reads rows by index.
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(c.rows.size()));
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(tnTest::row(grid, static_cast<int>(r)), c.rows[r]);
        // The pair count has to agree with the columns: 6 labels less the 2 fixed ones make 2
        // pairs.
        EXPECT_EQ(dialog.getPairCount(), (static_cast<int>(c.labels.size()) - 2) / 2);
    }
}

TEST(SegGroupImportDialog, PasteResizesAndFillsFromTheClipboard) {
    // 8 cells make 3 pairs, wider than the tables pasted below, so the first paste has to shrink
    // the grid.
    AIStringList lines = listOf({"A\tG\t1\t2\t3\t4\t5\t6"});
    AiBridegListImportDialog dialog(guiTest::hostFrame(), "import", nullptr, &lines);
    dialog.buildLayout();
    AiGrid* grid = dialog.getGrid();
    ASSERT_EQ(dialog.getPairCount(), 3);

    // Three columns bring the grid back to one pair; the missing fourth column pastes empty.
    tnTest::setClipboard("a\tb\tc\nd\te\tf\n");
    guiTest::pressButton(&dialog, AiBridegListImport_Paste);
    EXPECT_EQ(dialog.getPairCount(), 1);
    EXPECT_EQ(labels(grid), (Cells{"Name", "SegGroup", "AxisRef1", "SegRefPos1"}));
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(tnTest::row(grid, 0), (Cells{"a", "b", "c", ""}));
    EXPECT_EQ(tnTest::row(grid, 1), (Cells{"d", "e", "f", ""}));

    // Same pair count: only the rows follow the table.
    tnTest::setClipboard("x\ty\tp\tq\n");
    guiTest::pressButton(&dialog, AiBridegListImport_Paste);
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(tnTest::row(grid, 0), (Cells{"x", "y", "p", "q"}));

    // Capturing starts after the two good pastes, so the single line expected is the failed
    // paste's warning. That paste has to leave the grid as the previous one filled it.
    TNLogCapture log;
    tnTest::setClipboard(nullptr);
    guiTest::pressButton(&dialog, AiBridegListImport_Paste);
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Warning);
    EXPECT_EQ(log.m_lines[0].text, "getTableFromClipboard: no valid data in clipboard");
    EXPECT_EQ(tnTest::row(grid, 0), (Cells{"x", "y", "p", "q"}));
}

TEST(SegGroupImportDialog, ResizesPairsAndRowsThroughTheNumberPrompt) {
    AIStringList lines = listOf({"A\tG\tp\tq"});
    AiBridegListImportDialog dialog(guiTest::hostFrame(), "import", nullptr, &lines);
    dialog.buildLayout();
    AiGrid* grid = dialog.getGrid();
    {
        // The answers are used up in the order of the button presses: 2 pairs, then 3 rows, then 1
        // pair again. Widening keeps the filled cells and adds empty ones; narrowing cuts the
        // columns back to 2 + 2 * 1 = 4.
        AiPromptScript script(editTest::failTest);
        script.answerNumber(2).answerNumber(3).answerNumber(1);
        guiTest::pressButton(&dialog, AiBridegListImport_ResizeX);
        EXPECT_EQ(labels(grid), (Cells{"Name", "SegGroup", "AxisRef1", "SegRefPos1", "AxisRef2", "SegRefPos2"}));
        EXPECT_EQ(tnTest::row(grid, 0), (Cells{"A", "G", "p", "q", "", ""}));
        guiTest::pressButton(&dialog, AiBridegListImport_ResizeRows);
        EXPECT_EQ(grid->GetNumberRows(), 3);
        guiTest::pressButton(&dialog, AiBridegListImport_ResizeX);
        EXPECT_EQ(grid->GetNumberCols(), 4);
        EXPECT_EQ(dialog.getPairCount(), 1);
        EXPECT_EQ(tnTest::texts(script.captions()), (Cells{"Resize XPoints", "Resize Rows", "Resize XPoints"}));
        EXPECT_EQ(script.remaining(), 0);
    }

    // OK: every cell followed by a TAB; a row without name and group reads back as rejected.
    grid->SetCellValue(1, 2, "x");
    // The step runs while the dialog is modal and closes it with OK. That writes the rows back
    // into the list handed to the constructor, in place of the line it held.
    const int result = guiTest::runModal(dialog, {[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    // Four columns give four TABs a row, also in the rows that the resize added and nobody filled.
    EXPECT_EQ(tnTest::texts(lines), (Cells{"A\tG\tp\tq\t", "\t\tx\t\t", "\t\t\t\t"}));
    AiSegGroupImportRecord record;
    EXPECT_TRUE(aiReadSegGroupImportLine(&record, lines.first()->text));
    // The "x" in the second row is not enough: a pair without name and group does not make an
    // entry.
    EXPECT_FALSE(aiReadSegGroupImportLine(&record, lines.first()->next->text));
}

TEST(SegGroupImportDialog, OkWithoutLinesIsRefused) {
    AiBridegListImportDialog dialog(guiTest::hostFrame(), "import", nullptr, nullptr);
    dialog.buildLayout();
    TNLogCapture log;
    // The dialog can be built without a list, but accepting has nowhere to write its lines: it
    // returns false and logs the failed condition.
    EXPECT_FALSE(dialog.acceptDialog());
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].text, "!m_aiSL");
}

} // namespace

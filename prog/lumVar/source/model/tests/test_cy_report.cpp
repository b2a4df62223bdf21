/*
 * Checks the value types of a casting report: the text table with its headers and column widths,
 * the report with its tables, segment parts and control points, and the sheet of cells keyed by
 * row and column. The helpers make grids and tables whose texts tell their own position, so a
 * misplaced cell shows in its value. Several tests fill a source, copy it, alter the copy and then
 * require the source to be unchanged. The others cover access out of range, default values, what a
 * reset clears and how a table is filled from a grid.
 */
#include "model/cy_report.h"
#include "model/cy_tableifa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid as the step panes have one: labels and rows of texts.
class PlainTable : public CYTableIfa {
public:
    // The cells are stored row by row, as cellText and setCellText index them: with three columns
    // r1c2 is at 1 * 3 + 2 = 5. The labels have been moved into the member by the time the body
    // runs, so the loop must take their number from m_labels.
    PlainTable(std::vector<std::string> labels, int rows) : m_labels(std::move(labels)), m_rows(rows) {
        for (int r = 0; r < rows; ++r)
            for (size_t c = 0; c < m_labels.size(); ++c)
                m_cells.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
    }
    int rowCount() const override { return m_rows; }
    int columnCount() const override { return static_cast<int>(m_labels.size()); }
    AIString columnLabel(int column) const override { return m_labels[column].c_str(); }
    // The index is not checked here, so callers have to stay below rowCount and columnCount.
    AIString cellText(int row, int column) const override { return m_cells[row * columnCount() + column].c_str(); }
    void setCellText(int row, int column, const char* text) override { m_cells[row * columnCount() + column] = text; }

    std::vector<std::string> m_labels;
    int m_rows;
    std::vector<std::string> m_cells;
};

// The text is v followed by row * 10 + column, so row 2, column 1 holds v21. resize has to come
// before the texts, since a cell outside the table is not stored.
CYReportTable filledTable(int rows, int columns) {
    CYReportTable table;
    table.m_name = "T";
    table.resize(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table.setCellText(r, c, ("v" + std::to_string(r * 10 + c)).c_str());
    for (int c = 0; c < columns; ++c)
        table.setHeaderText(c, ("h" + std::to_string(c)).c_str());
    return table;
}

} // namespace

TEST(CYReportTable, CellAccessOutOfRange) {
    CYReportTable table = filledTable(2, 3);
    EXPECT_STREQ(table.cellText(1, 2).text(), "v12");
    EXPECT_STREQ(table.cellText(2, 0).text(), "");
    EXPECT_STREQ(table.cellText(0, 3).text(), "");
    EXPECT_STREQ(table.cellText(-1, 0).text(), "");
    EXPECT_STREQ(table.headerText(3).text(), "");
    EXPECT_EQ(table.columnWidth(0), kCyDefaultColumnWidth);
    EXPECT_EQ(table.columnWidth(-1), kCyColumnWidthOutOfRange);
    EXPECT_EQ(table.columnWidth(3), kCyColumnWidthOutOfRange);
    // Writing outside the table must be ignored without harm, just as reading there gives an empty
    // text.
    table.setCellText(5, 5, "ignored");

    // 77 is the width and the numbers after it are columns. The table has columns 0 to 2, so of 1,
    // 3, -1 and 99 only column 1 can change.
    table.setColumnWidths(77, 1, 3, -1, 99);
    EXPECT_EQ(table.columnWidth(1), 77);
    EXPECT_EQ(table.columnWidth(0), kCyDefaultColumnWidth);
    EXPECT_EQ(table.columnWidth(2), kCyDefaultColumnWidth);

    table.resize(0, 4); // headers without rows
    EXPECT_EQ(table.rows(), 0);
    EXPECT_EQ(table.columns(), 4);
    table.reset();
    EXPECT_EQ(table.columns(), 0);
    EXPECT_STREQ(table.m_name.text(), "");
}

TEST(CYReportTable, SplitColumns) {
    // The table has five columns. The pair 1, 3 is accepted, while 1, 4 reaches the last column,
    // 0, 2 starts at the first and 2, 2 names one column twice; these are refused.
    struct Case {
        int ids, a;
        bool ok;
    } cases[] = {{1, 3, true}, {1, 4, false}, {0, 2, false}, {2, 2, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ids << " " << c.a);
        CYReportTable table;
        table.resize(1, 5);
        table.setSplitColumns(c.ids, c.a);
        // -7 is no value that a case sets, so it shows that getSplitColumns leaves both arguments
        // untouched when it returns false.
        int ids = -7, a = -7;
        EXPECT_EQ(table.getSplitColumns(ids, a), c.ok);
        EXPECT_EQ(ids, c.ok ? c.ids : -7);
        EXPECT_EQ(a, c.ok ? c.a : -7);
    }
}

TEST(CYReportTable, CopiesAreDeepAndSelfAssignmentIsSafe) {
    CYReportTable source = filledTable(3, 2);
    source.setSplitColumns(1, 2);
    source.setColumnWidth(1, 9);
    CYReportTable copy(source);
    copy.setCellText(0, 0, "changed");
    copy.setHeaderText(0, "changed");
    EXPECT_STREQ(source.cellText(0, 0).text(), "v0");
    EXPECT_STREQ(source.headerText(0).text(), "h0");
    EXPECT_EQ(copy.columnWidth(1), 9);

    CYReportTable other = filledTable(1, 1);
    // The target starts as a table of one cell, so the assignment has to take over the size as
    // well as the texts.
    other = source;
    EXPECT_EQ(other.rows(), 3);
    EXPECT_STREQ(other.cellText(2, 1).text(), "v21");

    // Self-assignment through a reference avoids the warning some compilers give for source =
    // source. An assignment that freed its own cells before copying would lose them here.
    CYReportTable& alias = source;
    source = alias;
    EXPECT_EQ(source.rows(), 3);
    EXPECT_EQ(source.columns(), 2);
    EXPECT_STREQ(source.cellText(2, 1).text(), "v21");
    EXPECT_STREQ(source.m_name.text(), "T");
}

TEST(CYReportTable, FillFromGridSetsWidthsAndShortLabels) {
    PlainTable grid({"Name", "Seg", "SubSeg", "CP Name", "Pre-cast", "Skip", "SkipSO", "Guide Pipe", "Info x", "Z"}, 2);
    CYReportTable table;
    // A limit of -1 takes all columns of the grid.
    table.fillFromGrid(&grid, "name", "title", -1);
    EXPECT_STREQ(table.m_name.text(), "name");
    EXPECT_STREQ(table.m_title.text(), "title");
    ASSERT_EQ(table.columns(), 10);
    ASSERT_EQ(table.rows(), 2);
    EXPECT_STREQ(table.cellText(1, 3).text(), "r1c3");
    // Some labels are shortened for the report, such as Seg to S and SkipSO to SkSO, while others
    // stay and only get a width. A label without a rule, here Z, keeps its text and the default
    // width.
    struct Expect {
        const char* label;
        int width;
    } expect[] = {{"Name", 50}, {"S", 30},    {"Su", 20},     {"CP Name", 80}, {"Pre-cast", 60},
                  {"Sk", 30},   {"SkSO", 30}, {"GuideP", 50}, {"Info x", 70},  {"Z", kCyDefaultColumnWidth}};
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_STREQ(table.headerText(c).text(), expect[c].label);
        EXPECT_EQ(table.columnWidth(c), expect[c].width);
    }

    table.fillFromGrid(&grid, "n", "t", 3);
    EXPECT_EQ(table.columns(), 3);
    table.fillFromGrid(&grid, "n", "t", 20); // a limit above the grid keeps the grid's columns
    EXPECT_EQ(table.columns(), 10);
    // The table still holds ten columns from the call before, so a null grid must empty it and not
    // leave the old contents.
    table.fillFromGrid(nullptr, "n", "t", -1);
    EXPECT_EQ(table.columns(), 0);
    EXPECT_EQ(table.rows(), 0);
    // A grid without rows leaves no columns either, although resize(0, 4) keeps its headers.
    PlainTable empty({"A"}, 0);
    table.fillFromGrid(&empty, "n", "t", -1);
    EXPECT_EQ(table.columns(), 0);
}

TEST(CYReportTable, ClearGridCells) {
    PlainTable grid({"A", "B"}, 2);
    cyClearGridCells(&grid);
    for (const std::string& cell : grid.m_cells)
        EXPECT_EQ(cell, "");
    // Nothing is compared for a null grid and one without rows; it is enough that both calls
    // return.
    cyClearGridCells(nullptr);
    PlainTable empty({"A"}, 0);
    cyClearGridCells(&empty);
}

TEST(CYReportInfo, ResetKeepsTheRestOfTheReport) {
    CYCastReport report;
    EXPECT_EQ(report.m_reportInfo.m_temperature, 20.0);
    EXPECT_EQ(report.m_reportInfo.m_humidity, 50.0);
    EXPECT_EQ(report.m_reportInfo.m_atmoPres, 1013.25);
    report.m_reportInfo.m_temperature = 3;
    report.m_reportInfo.m_castCrew.m_leader = "L";
    report.m_reportInfo.m_comment = "c";
    report.m_tables[2] = filledTable(1, 1);
    report.m_castSysPost.origin = AiPoint3D(1, 1, 1);
    // Only the values inside m_reportInfo go back to their defaults. The tables and the casting
    // systems lie beside it in the report and must survive.
    report.m_reportInfo.reset();
    EXPECT_EQ(report.m_reportInfo.m_temperature, 20.0);
    EXPECT_STREQ(report.m_reportInfo.m_castCrew.m_leader.text(), "");
    EXPECT_STREQ(report.m_reportInfo.m_comment.text(), "");
    EXPECT_EQ(report.m_tables[2].rows(), 1);
    EXPECT_EQ(report.m_castSysPost.origin.x, 1);
}

TEST(CYGenSegData, DefaultsNamesAndControlPoints) {
    CYGenSegData part;
    EXPECT_EQ(part.m_type, CYGenSegType_Empty);
    EXPECT_EQ(part.m_visible, 1);
    EXPECT_EQ(part.m_systemsValid, 0);
    EXPECT_EQ(part.m_sysStPre.dirY.y, 1.0);
    EXPECT_EQ(part.m_sysEnPost.dirZ.z, 1.0);
    part.setNameAndType("Seg1", CYGenSegType_CastUp);
    // A second call adds its name after a comma but replaces the type, so the part ends as 'Seg1,
    // Seg2' with the type of Seg2.
    part.setNameAndType("Seg2", CYGenSegType_CastDown);
    EXPECT_STREQ(part.m_name.text(), "Seg1, Seg2");
    EXPECT_EQ(part.m_type, CYGenSegType_CastDown);
    part.addCp("A", AiPoint3D(1, 2, 3), AiPoint3D(4, 5, 6), 2, 1);
    part.addCp(AIString("B"), AiPoint3D(), AiPoint3D(), 0, 0);
    ASSERT_EQ(part.m_cps.count(), 2);
    const CYGenSegCp& a = part.m_cps.first()->item;
    EXPECT_STREQ(a.m_name.text(), "A");
    EXPECT_EQ(a.m_fitType, 2);
    EXPECT_EQ(a.m_atJoint, 1);
    EXPECT_EQ(a.m_post.z, 6);
    EXPECT_STREQ(part.m_cps.last()->item.m_name.text(), "B");
    EXPECT_STREQ(cyReportSlotName(2), "Base segement");
    // A number without a name gives 'unknown' and not null, so the result can be printed directly.
    EXPECT_STREQ(cyReportSlotName(6), "unknown");
    EXPECT_STREQ(cyGenSegTypeText(5), "GlobPts");
    EXPECT_STREQ(cyGenSegTypeText(6), "unknown");
}

TEST(CYCastReport, CopyIsDeepAndSelfAssignmentIsSafe) {
    CYCastReport source;
    source.m_reportInfo.m_survTeam.m_name = "team";
    source.m_tables[6] = filledTable(2, 2);
    source.m_texts[5] = "info";
    source.m_castSysPre.origin = AiPoint3D(1, 2, 3);
    CYGenSegData& part = source.m_parts[3];
    part.setNameAndType("S", CYGenSegType_CastDown);
    part.addCp("A", AiPoint3D(1, 1, 1), AiPoint3D(2, 2, 2), 0, 1);
    CYSegOutline* outline = part.m_outlines.appendNew();
    // The outlines nest lists in lists: an outline has lines, and each line is itself a list of
    // items. A copy that stopped at an upper level would share the point set here with the source.
    outline->m_lines.appendNew()->appendNew()->m_posEn = AiPoint3D(9, 9, 9);
    outline->m_stationEn = 4;
    part.m_topoHints.appendNew()->m_name = "TH";
    part.m_systemsValid = 2;
    CpPrePost* entry = source.m_cpPrePost.appendNew();
    entry->m_name = "A";
    entry->m_post = AiPoint3D(5, 5, 5);

    CYCastReport copy;
    // Goes through the assignment operator on an existing report and not through the copy
    // constructor.
    copy = source;
    copy.m_reportInfo.m_survTeam.m_name = "x";
    copy.m_tables[6].setCellText(0, 0, "x");
    copy.m_texts[5] = "x";
    CYGenSegData& copied = copy.m_parts[3];
    EXPECT_EQ(copied.m_systemsValid, 2);
    EXPECT_EQ(copied.m_outlines.first()->item.m_stationEn, 4);
    copied.m_cps.first()->item.m_name = "x";
    copied.m_outlines.first()->item.m_lines.first()->item.first()->item.m_posEn.x = 0;
    // Frees the legs of the copy only. If the copy had taken over the pointers, the count and the
    // point checked in the source below would be gone.
    cyFreeOutlineLegs(copied.m_outlines.first()->item);
    copied.m_topoHints.clear();
    copy.m_cpPrePost.first()->item.m_post.x = 0;

    EXPECT_STREQ(source.m_reportInfo.m_survTeam.m_name.text(), "team");
    EXPECT_STREQ(source.m_tables[6].cellText(0, 0).text(), "v0");
    EXPECT_STREQ(source.m_texts[5].text(), "info");
    EXPECT_STREQ(part.m_cps.first()->item.m_name.text(), "A");
    ASSERT_EQ(outline->m_lines.count(), 1);
    EXPECT_EQ(outline->m_lines.first()->item.first()->item.m_posEn.x, 9);
    EXPECT_EQ(part.m_topoHints.count(), 1);
    EXPECT_EQ(source.m_cpPrePost.first()->item.m_post.x, 5);

    CYCastReport& alias = source;
    source = alias;
    EXPECT_STREQ(source.m_tables[6].cellText(1, 1).text(), "v11");
    EXPECT_EQ(source.m_parts[3].m_cps.count(), 1);
}

TEST(RowCol, OrderByRowThenColumn) {
    // The row decides first, so column 5 of row 1 still comes before column 0 of row 2.
    EXPECT_TRUE(RowCol(1, 5) < RowCol(2, 0));
    EXPECT_TRUE(RowCol(1, 2) < RowCol(1, 3));
    // Equal keys must not be less than each other; an ordered tree like the cells of CYPrepToCast
    // relies on that.
    EXPECT_FALSE(RowCol(1, 3) < RowCol(1, 3));
    EXPECT_TRUE(RowCol(1, 3) == RowCol(1, 3));
    EXPECT_FALSE(RowCol(1, 3) == RowCol(3, 1));
}

TEST(CYPrepToCast, CopyKeepsTheCellTreeAndResetEmptiesIt) {
    CYPrepToCast empty;
    // The copy of a sheet without cells has to cope with a null root.
    CYPrepToCast emptyCopy(empty);
    EXPECT_EQ(emptyCopy.m_cells.count, 0);
    EXPECT_EQ(emptyCopy.m_cells.root, nullptr);

    CYPrepToCast sheet;
    sheet.m_pageCount = 2;
    sheet.m_pages[1].m_header = "page 2";
    // Five rows of three columns give the 15 cells counted below, each with its row and column in
    // the text: t42 is row 4, column 2.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            sheet.m_cells.insertItem(RowCol(r, c), AIString(("t" + std::to_string(r) + std::to_string(c)).c_str()));
    sheet.m_cells.makeOrderedList();

    CYPrepToCast copy;
    copy = sheet;
    EXPECT_EQ(copy.m_pageCount, 2);
    EXPECT_STREQ(copy.m_pages[1].m_header.text(), "page 2");
    EXPECT_EQ(copy.m_cells.count, 15);
    EXPECT_EQ(copy.m_cells.root->key, sheet.m_cells.root->key);
    // The pointer leads into the tree of the copy, so writing through it changes that cell in
    // place, and the source must still read t42.
    AIString* cell = copy.m_cells.getObjectByLabel(RowCol(4, 2));
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->text(), "t42");
    *cell = "changed";
    EXPECT_STREQ(sheet.m_cells.getObjectByLabel(RowCol(4, 2))->text(), "t42");

    // Clears pages and cells of the copy; the 15 cells of the source must outlive it, which they
    // would not if both used the same nodes.
    copy.reset();
    EXPECT_EQ(copy.m_pageCount, 0);
    EXPECT_EQ(copy.m_cells.count, 0);
    EXPECT_EQ(copy.m_cells.root, nullptr);
    EXPECT_STREQ(copy.m_pages[1].m_header.text(), "");
    EXPECT_EQ(sheet.m_cells.count, 15);
}

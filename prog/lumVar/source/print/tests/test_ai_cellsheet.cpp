/*
 * Tests the text table and the cell sheet that draws it into the pages of a document. The sheet
 * tests create a document and a sheet, set the size, draw, and compare pages as strings in drawing
 * order. Creating a sheet sets the document's page count to 1, so another target page must be
 * chosen after that. In the full size class the grid starts at y 18 with cells of 50 by 50, which
 * gives the expected coordinates.
 */
#include "ai_report.h"
#include "model/cy_report.h"
#include "print/ai_cellsheet.h"
#include "print/tests/print_page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AiTextTable, RowsHandedOutStayValidWhileTheTableGrows) {
    AiTextTable table;
    // Without columns there is no row to hand out; a negative reset below behaves the same.
    EXPECT_EQ(table.appendRow(), nullptr);
    EXPECT_EQ(table.rowCount(), 0);
    table.reset(-2);
    EXPECT_EQ(table.appendRow(), nullptr);

    table.reset(3);
    AIString* first = table.appendRow();
    ASSERT_NE(first, nullptr);
    first[0] = "a";
    // Rows 1 to 15 fill the first 16 places exactly, so the next append is the one that has to
    // grow the table.
    for (int i = 1; i < 16; ++i)
        table.appendRow()[2].appendFormat("%d", i);
    EXPECT_EQ(table.capacity(), 16);
    AIString* seventeenth = table.appendRow();
    ASSERT_NE(seventeenth, nullptr);
    EXPECT_EQ(table.capacity(), 32);
    EXPECT_EQ(table.rowCount(), 17);
    // A row taken before the growth is still the table's row.
    first[1] = "b";
    EXPECT_STREQ(table.cellText(0, 0).text(), "a");
    EXPECT_STREQ(table.cellText(0, 1).text(), "b");
    EXPECT_STREQ(table.cellText(15, 2).text(), "15");
    EXPECT_EQ(table.rowAt(0), first);

    // Row 17 lies within the capacity of 32 but past the last used row 16, so this shows that the
    // row count is the limit.
    for (auto rc : {std::pair<int, int>{17, 0}, {-1, 0}, {0, 3}, {0, -1}})
        EXPECT_TRUE(table.cellText(rc.first, rc.second).isEmpty());
    EXPECT_EQ(table.rowAt(17), nullptr);
    table.clear();
    EXPECT_EQ(table.columnCount(), 0);
    EXPECT_EQ(table.capacity(), 0);
}

TEST(AiCellSheet, RowCountChoosesTheSizeClass) {
    struct Case {
        int rows;
        int sizeClass;
        double baseFactor;
        double charStep;
        double insetY;
        int fontSize;
    };
    // 48/49 and 57/58 are the two sides of a class boundary. The character step is a quarter of
    // the base factor, for example 0.85 * 0.25 = 0.2125.
    const Case cases[] = {
        {48, 0, 1.0, 0.25, 0.1, 10},    {49, 1, 0.85, 0.2125, 0.05, 8}, {57, 1, 0.85, 0.2125, 0.05, 8},
        {58, 2, 0.75, 0.1875, 0.05, 7}, {65, 3, 0.65, 0.1625, 0.05, 6}, {75, 4, 0.5, 0.125, 0.05, 5},
    };
    for (const Case& c : cases) {
        CYPrepToCast document;
        AiCellSheet sheet(&document);
        sheet.setSize(c.rows, 4);
        EXPECT_EQ(sheet.sizeClass(), c.sizeClass) << c.rows;
        EXPECT_DOUBLE_EQ(sheet.baseFactor(), c.baseFactor) << c.rows;
        EXPECT_DOUBLE_EQ(sheet.characterStep(), c.charStep) << c.rows;
        EXPECT_DOUBLE_EQ(sheet.textInsetY(), c.insetY) << c.rows;
        EXPECT_EQ(sheet.fontSize(), c.fontSize) << c.rows;
    }

    CYPrepToCast document;
    document.m_pageCount = 3;
    AiCellSheet sheet(&document);
    EXPECT_EQ(document.m_pageCount, 1);
    sheet.setSize(0, 4);
    EXPECT_EQ(sheet.rows(), 0);
    // The size must come before the widths, since the class decides the scaling. Column 0 becomes
    // 2.0 * 0.5 = 1.0, or 50 units, and column 1 stays 3.0, or 150, so the line clamped to the
    // right edge stands at x 200.
    sheet.setSize(75, 2); // class 4: widths set afterwards are halved
    sheet.setAllColumnWidths(2.0);
    sheet.setColumnWidth(2, 9.0); // past the grid: nothing
    sheet.setColumnWidth(1, 3.0); // as given
    sheet.verticalLine(5, 0, 0, false);
    EXPECT_EQ(pageLines(document.m_pages[0]).back(), "200,18-200,18");
}

TEST(AiCellSheet, PlacesTextsAndLinesOnTheGridClampedToItsEdge) {
    CYPrepToCast document;
    AiCellSheet sheet(&document);
    sheet.setSize(3, 4);
    // Writing a cell twice prints both texts on the page, but the document's cell store keeps the
    // first one, as checked at the end.
    sheet.text(1, 2, "%s", "first 100%");
    sheet.text(1, 2, "second");
    // Clamped to the last cell, row 2 and column 3: x = 3 * 50 + 5 = 155, y = 18 + 2 * 50 + 5 =
    // 123.
    sheet.text(9, 9, "clamped");
    // The letters stand below each other, a character step of 0.25 * 50 = 12.5 apart, which takes
    // y from 23 to 35 in whole units.
    sheet.spacedText(0, 0, "ab");
    // The end column 9 is clamped to 4, so x ends at 200. A double line is a second line one unit
    // further on.
    sheet.horizontalLine(1, 0, 9, true);
    sheet.verticalLine(1, 0, 3, true);

    const AiPrintPage& page = document.m_pages[0];
    EXPECT_EQ(page.m_textJunks.count(), 1);
    EXPECT_EQ(page.m_textJunks.begin()->m_fontSize, 10);
    EXPECT_EQ(pageTexts(page),
              (std::vector<std::string>{"105,73:first 100%", "105,73:second", "155,123:clamped", "5,23:a", "5,35:b"}));
    EXPECT_EQ(pageLines(page),
              (std::vector<std::string>{"0,68-200,68", "0,69-200,69", "50,18-50,168", "51,18-51,168"}));
    const AIString* kept = document.m_cells.getObjectByLabel(RowCol(1, 2));
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->text(), "first 100%");
}

TEST(AiCellSheet, DrawsTablesWithTheirLayoutLines) {
    AiTextTable table;
    table.reset(2);
    AIString* row = table.appendRow();
    row[0] = "h";
    row[1] = "  ";
    table.appendRow()[1] = "v";

    CYPrepToCast document;
    document.m_pageCount = 2; // the sheet draws into the last page
    AiCellSheet sheet(&document);
    // Creating the sheet put the count back to 1; setting it here makes m_pages[1] the last page
    // and so the target.
    document.m_pageCount = 2;
    sheet.setSize(4, 4);
    sheet.drawTable(1, 1, table, true, AiTextTableLayout_Plain);
    const AiPrintPage& page = document.m_pages[1];
    // Table cells are offset by the start cell: "v" at table row 1, column 1 lands in grid row 2,
    // column 2. The blank cell gives no text entry.
    EXPECT_EQ(pageTexts(page), (std::vector<std::string>{"55,73:h", "105,123:v"}));
    EXPECT_EQ(pageLines(page), (std::vector<std::string>{"50,68-150,68", "50,118-150,118", "50,168-150,168",
                                                         "50,68-50,168", "100,68-100,168", "150,68-150,168"}));
    EXPECT_TRUE(document.m_pages[0].m_lines.isEmpty());

    // Layout 1 doubles the lines at offsets 2, 3, 6 and 9: here 2 and 3 lie within the table.
    AiTextTable wide;
    wide.reset(3);
    wide.appendRow();
    CYPrepToCast second;
    AiCellSheet groups(&second);
    groups.setSize(2, 4);
    groups.drawTable(0, 0, wide, true, AiTextTableLayout_Groups);
    EXPECT_EQ(pageLines(second.m_pages[0]),
              (std::vector<std::string>{"0,18-150,18", "0,68-150,68", "0,18-0,68", "50,18-50,68", "100,18-100,68",
                                        "101,18-101,68", "150,18-150,68", "151,18-151,68"}));

    // Layout 2: the heading row unruled below its top, doubles at the group edges from row 1, singles from row 2.
    AiTextTable grid;
    grid.reset(10);
    for (int i = 0; i < 3; ++i)
        grid.appendRow();
    CYPrepToCast third;
    AiCellSheet groupsOfThree(&third);
    groupsOfThree.setSize(3, 10);
    groupsOfThree.drawTable(0, 0, grid, true, AiTextTableLayout_ThreeByThree);
    const std::vector<std::string> drawn = pageLines(third.m_pages[0]);
    // Three horizontals, then three groups of a doubled edge and two single lines, then the
    // doubled edge at offset 9: 3 + 12 + 2 = 17.
    ASSERT_EQ(drawn.size(), 3u + 3 * 4 + 2);
    EXPECT_EQ(drawn[0], "0,18-500,18");
    EXPECT_EQ(drawn[3], "0,68-0,168");
    EXPECT_EQ(drawn[4], "1,68-1,168");
    EXPECT_EQ(drawn[5], "50,118-50,168");
    EXPECT_EQ(drawn[15], "450,68-450,168");
}

/*
 * Tests a table that is filled cell by cell and then drawn onto a print page as texts and ruled
 * lines. The first test covers how setCell adds rows and storage and which cells it refuses. The
 * other two compare the drawn page with positions worked out by hand, including a mostly blank
 * table and one with no rows.
 */
#include "ai_report.h"
#include "print/cy_printtexttable.h"
#include "print/tests/print_page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PrintTextTable, SetCellGrowsRowsAndRefusesOutsideColumns) {
    PrintTextTable table(3, 50);
    struct Case {
        int row, column, result;
    } refused[] = {{0, -1, -1}, {0, 3, -1}, {-1, 0, -1}};
    for (const Case& c : refused)
        EXPECT_EQ(c.result, table.setCell(c.row, c.column, "x"));
    EXPECT_EQ(0, table.rows());
    EXPECT_EQ(0, table.capacity());

    EXPECT_EQ(0, table.setCell(0, 0, "first"));
    EXPECT_EQ(1, table.rows());
    EXPECT_EQ(20, table.capacity());
    EXPECT_EQ(0, table.setCell(45, 2, "last"));
    EXPECT_EQ(46, table.rows());
    EXPECT_EQ(46, table.capacity()); // a jump beyond the step takes the row itself
    EXPECT_STREQ("first", table.cellText(0, 0));
    EXPECT_STREQ("", table.cellText(20, 1));
    EXPECT_STREQ("last", table.cellText(45, 2));
    // Row 46 is the first beyond the capacity of 46, and here the step of 20 is enough: 46 + 20 =
    // 66.
    EXPECT_EQ(0, table.setCell(46, 0, "next"));
    EXPECT_EQ(66, table.capacity());
    EXPECT_STREQ("first", table.cellText(0, 0)); // growing keeps the filled rows
}

TEST(PrintTextTable, DrawPlacesTextsAndAFullGrid) {
    PrintTextTable table(5, 100);
    table.setColumnWidth(0, 200);
    table.setColumnWidth(5, 999); // outside: ignored
    table.setCell(0, 0, "A");
    table.setCell(1, 4, "E");
    table.setCell(1, 2, "  "); // blank: not drawn
    AiPrintPage page;
    table.draw(page, 20, 10, 100, 14);
    EXPECT_EQ(1, page.m_textJunks.count());
    EXPECT_EQ(10, page.m_textJunks.first()->item.m_fontSize);
    // Texts start 10 right of their cell's left rule: 20 + 10 = 30, and for column 4, 20 + 200 + 3
    // * 100 + 10 = 530. Row 1 lies one row height down, 100 + 14 = 114.
    EXPECT_EQ((std::vector<std::string>{"30,100:A", "530,114:E"}), pageTexts(page));
    // each text is cut at its cell's right rule when printed
    std::vector<int> widths;
    for (const AiPrintText& t : page.m_textJunks.first()->item.m_texts)
        widths.push_back(t.m_width);
    // Each width is the column's less 11: 200 - 11 = 189 and 100 - 11 = 89.
    EXPECT_EQ((std::vector<int>{189, 89}), widths);
    EXPECT_EQ((std::vector<std::string>{"20,100-20,128", "220,100-220,128", "320,100-320,128", "420,100-420,128",
                                        "520,100-520,128", "620,100-620,128", "20,100-620,100", "20,114-620,114",
                                        "20,128-620,128"}),
              pageLines(page));
}

TEST(PrintTextTable, SparseTableDrawsEveryRowLineAndOnlyItsTexts) {
    PrintTextTable table(2, 80);
    table.setCell(0, 0, "top");
    table.setCell(45, 0, "bottom");
    AiPrintPage page;
    table.draw(page, 20, 10, 0, 14);
    EXPECT_EQ(2u, pageTexts(page).size());
    // Two columns need 3 vertical rules; rows 0 to 45 are 46 rows and need 47 horizontal ones,
    // blank rows included.
    EXPECT_EQ(3 + 47, page.m_lines.count()); // 3 vertical, 47 horizontal

    PrintTextTable empty(4, 80);
    AiPrintPage untouched;
    empty.draw(untouched, 20, 10, 0, 14);
    EXPECT_EQ(0, untouched.m_textJunks.count());
    EXPECT_EQ(0, untouched.m_lines.count());
}

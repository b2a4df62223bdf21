/*
 * Checks the 13-cell row of the cast report and the table that numbers such rows and draws them
 * onto a print page. Rows are filled through their setters, appended to a table built with one
 * style, and numbered or drawn from there. Drawing is judged by reading the page back as position
 * strings, texts as "x,y:text" and lines as "x1,y1-x2,y2", and comparing them with coordinates
 * worked out by hand. The style decides which cells and rules appear.
 */
#include "ai_report.h"
#include "print/cy_castreporttable.h"
#include "print/tests/print_page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each cell carries its own index, "c0" to "c12", so a drawn text tells which cell it came from.
CastReportTableRow fullRow() {
    CastReportTableRow row;
    for (int i = 0; i < kCastReportCells; ++i)
        row.setText(i, ("c" + std::to_string(i)).c_str());
    return row;
}

} // namespace

TEST(CastReportTableRow, SettersFillTheirCellsAndIgnoreOtherIndexes) {
    CastReportTableRow row;
    // Indexes just past either end: cells run from 0 to 12, so 13 and -1 must leave the row
    // untouched.
    row.setText(13, "x");
    row.setText(-1, "x");
    row.setNumber(13, 1.0);
    for (const AIString& cell : row.m_cells)
        EXPECT_TRUE(cell.isEmpty());

    row.setNumber(2, 1234.5);
    // Fills cells 3 to 5; the 6 variant fills 6 to 8, and the 9 variants fill 9 to 11.
    row.setXYZ3(1, -2, 0.0005);
    row.setXYZ6(4, 5, 6);
    row.setSkipped9();
    EXPECT_STREQ(row.m_cells[2].text(), "1234.500");
    EXPECT_STREQ(row.m_cells[3].text(), "1.000");
    EXPECT_STREQ(row.m_cells[4].text(), "-2.000");
    EXPECT_STREQ(row.m_cells[8].text(), "6.000");
    EXPECT_STREQ(row.m_cells[11].text(), "skipped");
    // Cell 9 goes from "skipped" to a number and back, so the last setter called wins.
    row.setXYZ9(7, 8, 9);
    EXPECT_STREQ(row.m_cells[9].text(), "7.000");
    row.setSkipped9();
    EXPECT_STREQ(row.m_cells[9].text(), "skipped");
    row.clear();
    for (const AIString& cell : row.m_cells)
        EXPECT_TRUE(cell.isEmpty());
}

TEST(CastReportTable, NumbersRowsOnFromTheGivenNumber) {
    CastReportTable table(CastReportStyle_All);
    // The return value is the next free number, start plus row count: no rows give 1 back, four
    // rows from 1 give 5.
    EXPECT_EQ(table.numberRows(1), 1);
    CastReportTableRow row;
    for (int i = 0; i < 4; ++i)
        table.appendRow(row);
    EXPECT_EQ(table.numberRows(1), 5);
    // Numbering again overwrites cell 0, which is why the ids read 5 to 8 and not 1 to 4.
    EXPECT_EQ(table.numberRows(5), 9);
    std::vector<std::string> ids;
    for (auto it = table.rows().begin(); it != table.rows().end(); ++it)
        ids.push_back(it->m_cells[0].text());
    EXPECT_EQ(ids, (std::vector<std::string>{"5", "6", "7", "8"}));
    table.clear();
    EXPECT_EQ(table.rowCount(), 0);
}

// The reports' own placement: x 20, text offset 7, column width 75, row height 14.
TEST(CastReportTable, DrawsTheStyleCellsAndRulesAtTheReportPlacement) {
    CastReportTable table(CastReportStyle_ThirdOnly);
    table.appendRow(fullRow());
    table.appendRow(CastReportTableRow()); // all blank: no text, still its height and rules
    AiPrintPage page;
    table.draw(page, 20, 7, 100, 75, 14);

    // This style leaves out cells 3 to 8, and the kept ones close up: c9 is column 3, at 20 + 3 *
    // 75 + 7 = 252.
    EXPECT_EQ(pageTexts(page), (std::vector<std::string>{"27,100:c0", "102,100:c1", "177,100:c2", "252,100:c9",
                                                         "327,100:c10", "402,100:c11", "477,100:c12"}));
    EXPECT_EQ(page.m_textJunks.begin()->m_fontSize, 10);
    // each text is cut at its cell's right rule when printed
    for (const AiPrintText& t : page.m_textJunks.begin()->m_texts)
        EXPECT_EQ(t.m_width, 75 - 7 - 1) << t.m_text.text();
    // Two rows of 14 reach from y 100 to 128. A double rule lies 3 left of its vertical: 245 - 3 =
    // 242 and 470 - 3 = 467.
    EXPECT_EQ(pageLines(page),
              (std::vector<std::string>{// verticals k = 0..7
                                        "20,100-20,128", "95,100-95,128", "170,100-170,128", "245,100-245,128",
                                        "320,100-320,128", "395,100-395,128", "470,100-470,128", "545,100-545,128",
                                        // doubles after columns 3 and 6
                                        "242,100-242,128", "467,100-467,128",
                                        // horizontals r = 0..2
                                        "20,100-545,100", "20,114-545,114", "20,128-545,128"}));
}

TEST(CastReportTable, EachStyleRulesItsColumnsAndLeavesEmptyTablesBlank) {
    struct Case {
        int style;
        int texts;
        int verticals;
        int doubles;
        int ruledWidth; // columns
    };
    // Style 1, for instance, draws 10 texts between 11 verticals, with 3 doubles.
    const Case cases[] = {{0, 13, 13, 3, 12}, {1, 10, 11, 3, 10}, {2, 7, 8, 2, 7}, {3, 13, 14, 4, 13}};
    for (const Case& c : cases) {
        CastReportTable table(c.style);
        table.appendRow(fullRow());
        AiPrintPage page;
        table.draw(page, 20, 7, 0, 75, 14);
        EXPECT_EQ(static_cast<int>(pageTexts(page).size()), c.texts) << c.style;
        // The 2 are the horizontals above and below the single row.
        EXPECT_EQ(page.m_lines.count(), c.verticals + c.doubles + 2) << c.style;
        const std::vector<std::string> drawn = pageLines(page);
        // The bottom rule is drawn last; for style 0 it ends at 20 + 12 * 75 = 920.
        EXPECT_EQ(drawn.back(), "20,14-" + std::to_string(20 + c.ruledWidth * 75) + ",14") << c.style;
    }

    // Style 0: the comment stands right of the grid's last rule, unruled.
    CastReportTable noComment(CastReportStyle_NoComment);
    noComment.appendRow(fullRow());
    AiPrintPage page;
    noComment.draw(page, 20, 7, 0, 75, 14);
    // The comment column starts at 920, and the text offset of 7 makes 927; a rule on its right
    // would stand at 995.
    EXPECT_EQ(pageTexts(page).back(), "927,0:c12");
    for (const std::string& line : pageLines(page))
        EXPECT_EQ(line.find("995,"), std::string::npos) << line;

    // The values on either side of the valid styles 0 to 3 draw nothing, even with a filled row.
    for (int style : {-1, 4}) {
        CastReportTable odd(style);
        odd.appendRow(fullRow());
        AiPrintPage oddPage;
        odd.draw(oddPage, 0, 0, 0, 75, 14);
        EXPECT_EQ(oddPage.m_textJunks.count() + oddPage.m_lines.count(), 0);
    }
    // Without rows a valid style draws no rules either, not even the top one.
    CastReportTable empty(CastReportStyle_All);
    AiPrintPage emptyPage;
    empty.draw(emptyPage, 0, 0, 0, 75, 14);
    EXPECT_EQ(emptyPage.m_textJunks.count() + emptyPage.m_lines.count(), 0);
}

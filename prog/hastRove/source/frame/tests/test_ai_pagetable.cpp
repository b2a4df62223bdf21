// The page table: edges from row heights and column widths, indexes beyond the table, double lines, cell texts at
// their corner plus the insets, everything table units x 50 truncated.
#include "ai_report.h"
#include "frame/ai_pagetable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<AiPrintLine> linesOf(const AiPrintPage& page) {
    std::vector<AiPrintLine> lines;
    for (const AiPrintLine& line : page.m_lines)
        lines.push_back(line);
    return lines;
}

void expectLine(const AiPrintLine& line, int x1, int y1, int x2, int y2) {
    EXPECT_EQ(line.m_x1, x1);
    EXPECT_EQ(line.m_y1, y1);
    EXPECT_EQ(line.m_x2, x2);
    EXPECT_EQ(line.m_y2, y2);
}

// The shimming report's grid: 11 rows of 0.4, 8 columns of 1.4 with column 0 of 0.8 and column 1 of 2.
void shimGrid(AiPageTable& table) {
    table.setSize(11, 8);
    table.setAllColumnWidths(1.4);
    table.setAllRowHeights(0.4);
    table.setColumnWidth(0, 0.8);
    table.setColumnWidth(1, 2);
    table.setColumnWidth(8, 99); // ignored
    table.setColumnWidth(-1, 99);
}

TEST(AiPageTableTest, LinesAtTheEdges) {
    AiPrintPage page;
    AiPageTable table(&page);
    shimGrid(table);
    table.horizontalLine(0, 0, 8, true);
    table.horizontalLine(11, 0, 8, false);
    table.horizontalLine(40, 1, 99, false); // beyond: bottom edge, right edge
    table.verticalLine(2, 2, 6, false);
    table.verticalLine(8, 0, 11, true);
    const std::vector<AiPrintLine> lines = linesOf(page);
    ASSERT_EQ(lines.size(), 7u);
    // Right edge 0.8 + 2 + 6 x 1.4 = 11.2 -> 560 (within truncation of 11.2 x 50); top 0.375 -> 18.
    const int right = static_cast<int>((0.8 + 2 + 6 * 1.4) * 50);
    expectLine(lines[0], 0, 18, right, 18);
    expectLine(lines[1], 0, static_cast<int>((0.375 + 0.02) * 50), right, static_cast<int>((0.375 + 0.02) * 50));
    const int bottom = static_cast<int>((0.375 + 11 * 0.4) * 50);
    expectLine(lines[2], 0, bottom, right, bottom);
    expectLine(lines[3], 40, bottom, right, bottom);
    expectLine(lines[4], static_cast<int>(2.8 * 50), static_cast<int>((0.375 + 0.8) * 50), static_cast<int>(2.8 * 50),
               static_cast<int>((0.375 + 6 * 0.4) * 50));
    expectLine(lines[5], right, 18, right, bottom);
    expectLine(lines[6], static_cast<int>((11.2 + 0.02) * 50), 18, static_cast<int>((11.2 + 0.02) * 50), bottom);
}

TEST(AiPageTableTest, CellTextsInOneBlock) {
    AiPrintPage page;
    AiPageTable table(&page);
    shimGrid(table);
    EXPECT_EQ(page.m_textJunks.count(), 0);
    table.printCell(0, 0, "SHIMMING at station %.1lf", 12.25);
    table.printCell(3, 2, "%s", "t");
    table.printCell(50, 50, "last"); // the last row and column
    std::string longText(3000, 'x');
    table.printCell(1, 0, "%s", longText.c_str());
    ASSERT_EQ(page.m_textJunks.count(), 1);
    const AiPrintTextJunk& block = page.m_textJunks.first()->item;
    EXPECT_EQ(block.m_fontSize, 10);
    std::vector<AiPrintText> texts;
    for (const AiPrintText& text : block.m_texts)
        texts.push_back(text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_STREQ(texts[0].m_text.text(), "SHIMMING at station 12.2");
    EXPECT_EQ(texts[0].m_x, 5);  // 0.1 x 50
    EXPECT_EQ(texts[0].m_y, 23); // 0.475 x 50 = 23.75
    EXPECT_EQ(texts[1].m_x, static_cast<int>((2.8 + 0.1) * 50));
    EXPECT_EQ(texts[1].m_y, static_cast<int>((0.375 + 1.2 + 0.1) * 50));
    EXPECT_EQ(texts[2].m_x, static_cast<int>((0.8 + 2 + 5 * 1.4 + 0.1) * 50));
    EXPECT_EQ(texts[2].m_y, static_cast<int>((0.375 + 4.0 + 0.1) * 50));
    EXPECT_LE(texts[3].m_text.getLength(), 1024);
    EXPECT_EQ(texts[0].m_align, AiPrintAlign_Left);
}

// A text's field reaches over the empty cells right of it, up to the next printed cell of its row or the table's
// right edge (a unit short of the edge), whichever cell of the row is printed first.
TEST(AiPageTableTest, TextsFitUpToTheNextPrintedCell) {
    AiPrintPage page;
    AiPageTable table(&page);
    shimGrid(table);
    table.printCell(0, 0, "caption over the whole row");
    table.printCell(3, 0, "Shim1");
    table.printCell(3, 3, "right");
    table.printCell(3, 1, "between"); // printed after its right neighbour
    table.printCell(3, 7, "last");
    std::vector<int> ends; // of each text's field
    for (const AiPrintText& text : page.m_textJunks.first()->item.m_texts)
        ends.push_back(text.m_x + text.m_width);
    const auto edge = [](double x) { return static_cast<int>(x * 50) - 1; };
    const int right = edge(0.0 + 0.8 + 2 + 6 * 1.4);
    EXPECT_EQ(ends, (std::vector<int>{right, edge(0.8), edge(0.0 + 0.8 + 2 + 1.4 + 1.4 + 1.4 + 1.4 + 1.4),
                                      edge(0.0 + 0.8 + 2 + 1.4), right}));
}

TEST(AiPageTableTest, EmptyTableDrawsAtTheOrigin) {
    AiPrintPage page;
    AiPageTable table(&page);
    table.setSize(0, 3);
    EXPECT_EQ(table.rows(), 0);
    table.horizontalLine(2, 0, 3, false);
    table.printCell(0, 0, "nothing");
    ASSERT_EQ(page.m_lines.count(), 1);
    expectLine(page.m_lines.first()->item, 0, 18, 0, 18);
    EXPECT_EQ(page.m_textJunks.count(), 0);
}

} // namespace

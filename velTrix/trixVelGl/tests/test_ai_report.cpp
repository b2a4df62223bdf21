/*
 * Exercises the report model from single table cells up to whole reports, and the print pages a
 * report can carry as drawings. The report tests build items through the append calls, then check
 * what copying, clearing and export to tagged text lines do with them. The page tests fill text
 * blocks and lines, save them to an XML tag and read that tag into another page. Limits are probed
 * along the way: null arguments, blank texts, sizes out of range and texts that are too long.
 */
#include "ai_report.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One exported line with its tag. The equality operator lets whole vectors of lines be compared in
// one expectation.
struct Line {
    int tag;
    std::string text;
    bool operator==(const Line& o) const { return tag == o.tag && text == o.text; }
};

// Copies the linked list in order into a vector, which can be compared and printed after the list
// changes.
std::vector<Line> linesOf(const AIStringList& list) {
    std::vector<Line> out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back({item->tag, item->text.text()});
    return out;
}

// Lets GoogleTest print a readable line on failure. It has to stay in the namespace of Line,
// because it is found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.tag << ", \"" << l.text << "\"}";
}

} // namespace

// Clearing a report drops its content (items, pages, header texts) but leaves layout, page size
// and paper type alone. The options are therefore set to recognisable values first.
TEST(AiReport, NewItemsAndClearKeepsOptions) {
    AiReport report;
    AiReportItem* item = report.appendItem();
    EXPECT_EQ(item->m_kind, AiReportItem_None);
    EXPECT_EQ(item->m_level, 5);
    EXPECT_EQ(item->m_table.m_columnCount, 0);
    EXPECT_EQ(item->m_drawing, nullptr);
    report.appendIndentedText(2, "Heading")->m_drawing = new AiPrintPage;
    // A null text still yields an item, and its text can be appended to.
    report.appendText(nullptr)->m_text.append(" more");
    report.appendPage();
    report.m_headerTexts[1] = "Title";
    report.setLayout(false, false, 2);
    report.m_pageWidth = 1120;
    report.m_pageHeight = 794;
    report.m_paperType = AiReportPaper_A4Landscape;

    AiReport copy = report; // deep: the drawing is duplicated
    // Three items, not four: the appended page goes into m_pages, a separate list.
    ASSERT_EQ(copy.m_items.count(), 3);
    EXPECT_NE(copy.m_items.first()->next->item.m_drawing, report.m_items.first()->next->item.m_drawing);

    report.clear();
    EXPECT_EQ(report.m_items.count(), 0);
    EXPECT_EQ(report.m_pages.count(), 0);
    EXPECT_TRUE(report.m_headerTexts[1].isEmpty());
    EXPECT_EQ(report.m_layoutMode, 2);
    EXPECT_FALSE(report.m_withFrame);
    EXPECT_FALSE(report.m_withContents);
    EXPECT_EQ(report.m_pageWidth, 1120);
    EXPECT_EQ(report.m_pageHeight, 794);
    EXPECT_EQ(report.m_paperType, AiReportPaper_A4Landscape);
}

TEST(AiReport, TableSizing) {
    AiReportTable table;
    // Set before sizing to show that setSize puts the header row count back to 0.
    table.m_headerRowCount = 2;
    table.setSize(3, 2);
    EXPECT_EQ(table.m_rowCount, 3);
    EXPECT_EQ(table.m_columnCount, 2);
    EXPECT_EQ(table.m_headerRowCount, 0);
    EXPECT_EQ(table.m_columns[1].m_width, 10);
    EXPECT_EQ(table.m_columns[1].m_align, AiReportAlign_Left);
    ASSERT_NE(table.cell(2, 1), nullptr);
    // Three rows have indices 0 to 2, so row 3 is the first outside. Such a lookup returns null,
    // and callers have to check for it.
    EXPECT_EQ(table.cell(3, 0), nullptr);
    EXPECT_EQ(table.cell(0, -1), nullptr);
    // Without columns there can be no rows: the five requested rows become 0 and the column array
    // is null.
    table.setSize(5, 0);
    EXPECT_EQ(table.m_rowCount, 0);
    EXPECT_EQ(table.m_columnCount, 0);
    EXPECT_EQ(table.m_columns, nullptr);
    // The reverse is allowed. A table with columns but no rows can still hold captions and
    // sub-headers.
    table.setSize(0, 4);
    EXPECT_EQ(table.m_rowCount, 0);
    EXPECT_EQ(table.m_columnCount, 4);
}

// Each line becomes a row and each tab starts the next cell. With three columns, the fourth field
// "surplus" is dropped, two tabs in a row leave an empty middle cell, and the short line "only" is
// filled up with empty cells.
TEST(AiReport, TableFromLines) {
    AIStringList lines;
    lines.append("a\tb\tc\tsurplus", -1);
    lines.append("x\t\ty", -1);
    lines.append("only", -1);
    AiReportTable table;
    table.setFromLines(&lines, 3);
    ASSERT_EQ(table.m_rowCount, 3);
    const char* expected[3][3] = {{"a", "b", "c"}, {"x", "", "y"}, {"only", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_STREQ(table.cell(r, c)->m_text.text(), expected[r][c]) << r << "," << c;

    // A null list gives no rows but still sets the columns.
    table.setFromLines(nullptr, 2);
    EXPECT_EQ(table.m_rowCount, 0);
    EXPECT_EQ(table.m_columnCount, 2);
    table.setFromLines(&lines, 0);
    EXPECT_EQ(table.m_columnCount, 0);
}

// Successive calls add to the cell's text, so "12" and "-x" make "12-x". One call adds at most
// 1023 characters; of the 3000 here the rest is cut off without an error.
TEST(AiReport, CellAppendFormatCutsAt1023) {
    AiReportCell cell;
    cell.appendFormat("%d", 12);
    cell.appendFormat("-%s", "x");
    EXPECT_STREQ(cell.m_text.text(), "12-x");
    std::string big(3000, 'y');
    AiReportCell longCell;
    longCell.appendFormat("%s", big.c_str());
    EXPECT_EQ(longCell.m_text.getLength(), 1023);
}

// Builds a report with an item of each sort and compares the export line by line, so both the
// order and the tags are fixed. Items that should leave no line are included on purpose.
TEST(AiReport, TextExport) {
    AiReport report;
    report.m_headerTexts[0] = "Maker";
    // A header text of blanks only is left out like the unset ones, so just texts 0 and 4 reach
    // the export.
    report.m_headerTexts[2] = "  ";
    report.m_headerTexts[4] = "2024.01.02";
    report.appendIndentedText(1, "Params");
    report.appendText("para");
    AiReportItem* item = report.appendItemOfKind(AiReportItem_Table);
    item->m_table.setSize(1, 2);
    item->m_table.m_columns[0].m_caption = "No";
    item->m_table.m_columns[1].m_caption = "Name";
    item->m_table.m_columns[0].m_subHeader[0] = "s0";
    item->m_table.m_columns[1].m_subHeader[1] = "s1";
    item->m_table.m_columns[1].m_subHeader[2] = "s2";
    item->m_table.m_headerRowCount = 7; // at most three sub-header rows
    item->m_table.cell(0, 0)->setText("1");
    item->m_table.cell(0, 1)->setText("a");
    report.appendItemOfKind(AiReportItem_Drawing)->m_text = "Plan";
    // A drawing without text adds no line, while the one above contributes its text "Plan".
    report.appendItemOfKind(AiReportItem_Drawing);
    report.appendItemOfKind(AiReportItem_PageBreak)->m_text = "not exported";
    report.appendItem()->m_text = "not exported";

    AIStringList lines;
    report.toTextLines(&lines);
    // Tags: the indented text carries its level 1, the caption and sub-header rows of the table
    // carry 0, and everything else has -1. An empty sub-header cell keeps its tab, hence "s0\t"
    // and "\ts1".
    std::vector<Line> expected = {{-1, "Maker"}, {-1, "2024.01.02"}, {1, "Params"}, {-1, "para"}, {0, "No\tName"},
                                  {0, "s0\t"},   {0, "\ts1"},        {0, "\ts2"},   {-1, "1\ta"}, {-1, "Plan"}};
    EXPECT_EQ(linesOf(lines), expected);

    AIStringList pagesOnly;
    // In layout mode 1 the items are skipped and only the header texts are exported.
    report.m_layoutMode = 1;
    report.toTextLines(&pagesOnly);
    std::vector<Line> headersOnly = {{-1, "Maker"}, {-1, "2024.01.02"}};
    EXPECT_EQ(linesOf(pagesOnly), headersOnly);
    report.toTextLines(nullptr);
}

// The caption row comes on top of the sub-header rows: 1 + 2 = 3 lines, even with no data rows and
// all texts empty.
TEST(AiReport, TableWithTwoHeaderRowsExportsThreeHeaderLines) {
    AiReportTable table;
    table.setSize(0, 1);
    table.m_headerRowCount = 2;
    AIStringList lines;
    table.toTextLines(&lines);
    EXPECT_EQ(linesOf(lines).size(), 3u);
    AiReportTable empty;
    // A table without columns adds nothing. The count stays at 3, which also shows that the export
    // appends to the list and doesn't clear it.
    empty.toTextLines(&lines);
    EXPECT_EQ(linesOf(lines).size(), 3u);
}

TEST(AiPrintPage, TextHelpers) {
    AiPrintPage page;
    AiPrintTextJunk* block = page.appendTextJunk();
    EXPECT_EQ(block->m_fontSize, 10);
    EXPECT_EQ(block->m_marginRelative, 1);
    // Writes one text per character, each 12 further down at the same x: "A" at y 100, "B" at 112.
    aiPrintTextJunkAddSpaced(block, 1, 40, 100, 12, "%s", "AB");
    // An empty string adds no text at all, so the count below is still 2.
    aiPrintTextJunkAddSpaced(block, 1, 40, 100, 12, "%s", "");
    ASSERT_EQ(block->m_texts.count(), 2);
    const AiPrintText& a = block->m_texts.first()->item;
    const AiPrintText& b = block->m_texts.last()->item;
    EXPECT_STREQ(a.m_text.text(), "A");
    EXPECT_EQ(a.m_y, 100);
    EXPECT_STREQ(b.m_text.text(), "B");
    EXPECT_EQ(b.m_y, 112);
    EXPECT_EQ(b.m_x, 40);

    std::string big(2000, 'z');
    // The same cut at 1023 characters as for table cells.
    aiPrintTextJunkAddText(block, 0, 1, 2, "%s", big.c_str());
    EXPECT_EQ(block->m_texts.last()->item.m_text.getLength(), 1023);
    aiPrintTextJunkAddText(nullptr, 0, 1, 2, "x");
}

// Saves a page to a tag and reads it back from the same tree, without a detour through XML text.
// Each block shows a different rule on what is stored and what is left out.
TEST(AiPrintPage, XmlRoundTrip) {
    AiPrintPage page;
    page.m_header = "Plan view";
    AiPrintTextJunk* block = page.appendTextJunk();
    block->m_fontSize = 14;
    aiPrintTextJunkAddText(block, 2, 10, 20, "right <&>");
    aiPrintTextJunkAddText(block, 5, 11, 21, "odd align");
    aiPrintTextJunkAddText(block, 1, 12, 22, "   "); // blank texts are not written
    page.appendTextJunk();                           // an empty block is still written
    AiPrintTextJunk* blankOnly = page.appendTextJunk();
    aiPrintTextJunkAddText(blankOnly, 0, 0, 0, " ");
    AiPrintLine* line = page.m_lines.appendNew();
    line->m_x1 = 1;
    line->m_y1 = -2;
    line->m_x2 = 300;
    line->m_y2 = 400;
    page.m_penGroups.appendNew(); // not stored
    page.m_resolution = 0.5;

    AIXmlDomTag root;
    AIXmlDomTag* tag = root.addChildTag("Page", nullptr);
    page.saveToXml(tag);
    page.saveToXml(nullptr);

    AiPrintPage back;
    // This line must vanish: the count of 1 further down holds only if reading empties the page
    // first.
    back.m_lines.appendNew();
    back.openFromXml(tag);
    EXPECT_STREQ(back.m_header.text(), "Plan view");
    ASSERT_EQ(back.m_textJunks.count(), 3);
    const AiPrintTextJunk& first = back.m_textJunks.first()->item;
    EXPECT_EQ(first.m_fontSize, 14);
    // Three texts were added to this block, but the blank one was not written.
    ASSERT_EQ(first.m_texts.count(), 2);
    EXPECT_EQ(first.m_texts.first()->item.m_align, 2);
    EXPECT_STREQ(first.m_texts.first()->item.m_text.text(), "right <&>");
    EXPECT_EQ(first.m_texts.last()->item.m_align, 0); // code 5 was written as "L"
    EXPECT_EQ(first.m_texts.last()->item.m_x, 11);
    // The block with only a blank text is kept, as an empty block.
    EXPECT_EQ(back.m_textJunks.last()->item.m_texts.count(), 0);
    ASSERT_EQ(back.m_lines.count(), 1);
    EXPECT_EQ(back.m_lines.first()->item.m_y1, -2);
    EXPECT_EQ(back.m_lines.first()->item.m_y2, 400);
    EXPECT_EQ(back.m_penGroups.count(), 0);

    // Reading from a null tag leaves an empty page, not the previous content.
    back.openFromXml(nullptr);
    EXPECT_EQ(back.m_textJunks.count(), 0);
    EXPECT_TRUE(back.m_header.isEmpty());
}

// Attributes that are absent fall back to defaults (font size 10, position 0), and an unknown
// alignment letter reads as 0. A number that can't be parsed is an error instead and throws.
TEST(AiPrintPage, ReadingDefaultsAndBadNumbers) {
    AIXmlDomTag root;
    AIXmlDomTag* tag = root.addChildTag("Page", nullptr);
    AIXmlDomTag* block = tag->addChildTag("TextJunk", nullptr);
    AIXmlDomTag* text = block->addChildTag("Text", nullptr);
    text->addAttribute("Align", "C");
    text->addChildTag("b", nullptr)->addText("inner"); // first child is a tag: no text
    AIXmlDomTag* right = block->addChildTag("Text", nullptr);
    right->addAttribute("Align", "x");
    right->addText("t");
    // A line tag with no coordinates still produces a line.
    tag->addChildTag("Line", nullptr);

    AiPrintPage page;
    page.openFromXml(tag);
    const AiPrintTextJunk& b = page.m_textJunks.first()->item;
    EXPECT_EQ(b.m_fontSize, 10);
    ASSERT_EQ(b.m_texts.count(), 2);
    EXPECT_EQ(b.m_texts.first()->item.m_align, 1);
    EXPECT_TRUE(b.m_texts.first()->item.m_text.isEmpty());
    EXPECT_EQ(b.m_texts.first()->item.m_x, 0);
    EXPECT_EQ(b.m_texts.last()->item.m_align, 0);
    EXPECT_EQ(page.m_lines.count(), 1);

    // Added only now, so that the first read could show the default for a missing font size.
    block->addAttribute("FontSize", "big");
    EXPECT_THROW(page.openFromXml(tag), AIStringException);
}

// Clearing a page empties its drawn content except the images, and keeps resolution and height.
// The copy taken beforehand has its own lists and must not notice.
TEST(AiPrintPage, ClearKeepsImagesResolutionHeight) {
    AiPrintPage page;
    page.m_header = "h";
    page.m_lines.appendNew();
    page.m_fontGroups.appendNew();
    page.m_ellipseGroups.appendNew();
    page.m_polygons.appendNew();
    AiPrintImage* image = page.m_images.appendNew();
    EXPECT_TRUE(image->resizePixels(2, 3));
    // Three bytes per pixel: 2 * 3 * 3 = 18.
    EXPECT_EQ(image->m_pixels.size(), 18u);
    page.m_resolution = 0.25;
    page.m_height = 300;
    AiPrintPage copy(page);
    page.clear();
    EXPECT_TRUE(page.m_header.isEmpty());
    EXPECT_EQ(page.m_lines.count() + page.m_fontGroups.count() + page.m_ellipseGroups.count() + page.m_polygons.count(),
              0);
    EXPECT_EQ(page.m_images.count(), 1);
    EXPECT_EQ(page.m_resolution, 0.25);
    EXPECT_EQ(page.m_height, 300);
    EXPECT_EQ(copy.m_lines.count(), 1);
    EXPECT_EQ(copy.m_images.first()->item.m_pixelHeight, 3);

    AiPrintImage bad;
    // A refused size returns false and leaves the image empty, with both sides 0. Only the width
    // is varied here.
    for (int side : {0, -1, 131073}) {
        EXPECT_FALSE(bad.resizePixels(side, 1));
        EXPECT_EQ(bad.m_pixelWidth, 0);
        EXPECT_EQ(bad.m_pixelHeight, 0);
        EXPECT_TRUE(bad.m_pixels.empty());
    }
}

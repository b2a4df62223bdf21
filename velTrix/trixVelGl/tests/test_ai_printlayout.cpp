#include "ai_printlayout.h"

#include "layout_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

// A report of the flow only, without frame and contents, so that pages hold only what the flow placed.
AiReport bareReport() {
    AiReport report;
    report.setLayout(false, false, 0);
    report.m_pageWidth = 794;
    report.m_pageHeight = 1120;
    return report;
}

// Writes texts that name their own place: C2 is the caption of column 2, S12 a sub-header of
// column 2 in the second line, r10c0 the cell in row 10 and column 0. Tests recognise placed texts
// by these forms, so the first letters must stay distinct. Three sub-header lines are filled
// whatever headerRows says, which lets a count of 7 show that no more than three are printed.
void fillTable(AiReportTable& table, int rows, int columns, int headerRows) {
    // The loops below write into the columns and cells, so the size has to be set first.
    table.setSize(rows, columns);
    table.m_headerRowCount = headerRows;
    for (int c = 0; c < columns; ++c) {
        table.m_columns[c].m_caption.appendFormat("C%d", c);
        for (int h = 0; h < 3; ++h)
            table.m_columns[c].m_subHeader[h].appendFormat("S%d%d", h, c);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table.cell(r, c)->m_text.appendFormat("r%dc%d", r, c);
}

// Positions are multiples of the size factor: paper 0 with H = 2 has its left edge at 160 and its
// right edge at 1400, twice 80 and 700. An H of 0 is raised to 1. The text area begins 40 * H
// below the frame's top and ends 40 * H above its bottom.
TEST(AiPrintLayout, SetupGeometryBySizeFactor) {
    const struct {
        int paper, H;
        int top, left, bottom, right;
    } cases[] = {
        {0, 1, 60, 80, 1060, 700},  {1, 1, 60, 80, 734, 1026},    {2, 1, 60, 80, 1528, 1026},
        {3, 1, 60, 80, 1060, 1494}, {0, 2, 120, 160, 2120, 1400}, {3, 3, 180, 240, 3180, 4482},
        {0, 0, 60, 80, 1060, 700}, // H is at least 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << c.paper << " H " << c.H);
        FixedMeasure m;
        AiPrintLayout layout;
        layout.setup(m, c.paper, c.H);
        const int H = std::max(c.H, 1);
        EXPECT_EQ(layout.top(), c.top);
        EXPECT_EQ(layout.left(), c.left);
        EXPECT_EQ(layout.bottom(), c.bottom);
        EXPECT_EQ(layout.right(), c.right);
        EXPECT_EQ(layout.textTop(), c.top + 40 * H);
        EXPECT_EQ(layout.textBottom(), c.bottom - 40 * H);
        // Pixel sizes by font number at H = 1. The table needs an entry for each of the kFontCount
        // fonts, or the loop reads past its end.
        const int pixels[] = {12, 26, 22, 16, 15, 14, 6, 7, 9, 10};
        for (int f = 0; f < AiPrintLayout::kFontCount; ++f) {
            EXPECT_EQ(layout.font(f).lineHeight, pixels[f] * H);
            EXPECT_EQ(layout.font(f).spaceWidth, pixels[f] * H);
            EXPECT_EQ(layout.font(f).left, c.left);
            EXPECT_EQ(layout.font(f).right, c.right);
        }
        EXPECT_EQ(layout.charWidth(), 12 * H);
    }
}

TEST(AiPrintLayout, SizeFactorFromResolution) {
    const struct {
        double r, numerator;
        int H;
    } cases[] = {{0.1, 1, 10}, {0.1, 0.5, 5}, {0.2, 1, 5}, {0.2, 0.5, 2}, {0.5, 1, 2},  {0.5, 0.5, 1},
                 {0.3, 1, 3},  {1.0, 1, 1},   {2.0, 1, 1}, {0.0, 1, 1},   {1e-9, 1, 1}, {-0.5, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(aiPrintSizeFactor(c.r, c.numerator), c.H) << c.r << " " << c.numerator;
}

TEST(AiPrintLayout, DashPatterns) {
    FixedMeasure m;
    AiPrintLayout layout;
    layout.setup(m, 0, 1);
    layout.build(bareReport(), m);
    // Lengths of dash and gap in turn at size factor 1. Patterns 4 and 5 have a second dash and so
    // four entries; as the vector is built from count, a missing or surplus entry shows up too.
    const std::vector<std::vector<int>> dashes = {{1, 1}, {1, 2}, {8, 2}, {4, 2}, {8, 2, 2, 2}, {4, 2, 1, 2}};
    for (int t = 0; t < 6; ++t) {
        const AiDashPattern& d = layout.dashPattern(t);
        EXPECT_EQ(std::vector<int>(d.dashes, d.dashes + d.count), dashes[t]) << t;
    }
}

// Each case puts one item and a page break into the report, so case i lands on page i, and the
// header of page i + 1 shows the path that held when page i ended. Numbers below a heading start
// again after it, so D is followed by 2.1. An empty heading is numbered but adds no name to the
// path: after 2.1 it reads D alone, and one level deeper D | E.
TEST(AiPrintLayout, HeadingNumbersAndChapterPath) {
    AiReport report = bareReport();
    const struct {
        int level;
        const char* text;
        const char* heading;
        const char* path;
    } cases[] = {
        {0, "A", "1 A", "1  A"},
        {1, "B", "1.1 B", "1.1  A | B"},
        {1, "C", "1.2 C", "1.2  A | C"},
        {0, "D", "2 D", "2  D"},
        {1, "", "2.1 ", "2.1  D"},
        {7, "never", nullptr, nullptr},
        {2, "E", "2.1.1 E", "2.1.1  D | E"},
    };
    for (const auto& c : cases) {
        report.appendIndentedText(c.level, c.text);
        report.appendItemOfKind(AiReportItem_PageBreak);
    }
    Laid laid(report);
    // Each page (after the first) shows the path of the heading before its break.
    int page = 0;
    for (const auto& c : cases) {
        // The level 7 case has no heading to compare, but its page break still made a page, so the
        // page number has to move on.
        if (!c.heading) {
            ++page;
            continue;
        }
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(headings(laid.page(page)), std::vector<std::string>{c.heading});
        EXPECT_STREQ(laid.page(page + 1).m_header[AiRenderedPage::Right].text(), c.path);
        ++page;
    }
    // The first page has no heading before it and shows the path of its own first one.
    EXPECT_STREQ(laid.page(0).m_header[AiRenderedPage::Right].text(), "1  A");
    // the invalid level placed nothing: its page holds no heading and keeps the path before it
    EXPECT_TRUE(headings(laid.page(5)).empty());
    EXPECT_STREQ(laid.page(5).m_header[AiRenderedPage::Right].text(), "2.1  D");
}

TEST(AiPrintLayout, HeadingKeepsTenLinesAndBreakKeepsPath) {
    FixedMeasure m;
    AiPrintLayout probe;
    // Set up just to read the line heights and text limits that the sum below needs.
    probe.setup(m, 0, 1);
    const int lh0 = probe.font(0).lineHeight;
    const int lh1 = probe.font(1).lineHeight;
    const int lh2 = probe.font(2).lineHeight;

    // Top heading, then L paragraph lines; the level-1 heading needs half a line, ten lines and itself.
    const int afterParagraph = probe.textTop() + lh1; // + L * lh0
    // With the numbers filled in this is (1020 - 126 - 11 - 220) / 12 = 55 lines. The paragraph
    // then ends at 126 + 55 * 12 = 786, and 786 + 231 = 1017 still fits. One more line gives 1029,
    // beyond 1020, and the heading moves to the next page.
    const int maxLines = (probe.textBottom() - afterParagraph - lh2 / 2 - 10 * lh2) / lh0;
    for (int lines : {maxLines, maxLines + 1}) {
        AiReport report = bareReport();
        report.appendIndentedText(0, "Top");
        AIString paragraph;
        for (int i = 0; i < lines; ++i)
            paragraph.append("w\n");
        report.appendText(paragraph);
        report.appendIndentedText(1, "Next");
        Laid laid(report);
        SCOPED_TRACE(lines);
        if (lines == maxLines) {
            EXPECT_EQ(laid.layout.pageCount(), 1);
        } else {
            ASSERT_EQ(laid.layout.pageCount(), 2);
            EXPECT_EQ(headings(laid.page(1)), std::vector<std::string>{"1.1 Next"});
            // A page opened because a heading did not fit already shows that heading's path. A
            // page opened by a page break keeps the older path even when a heading follows at
            // once, as the end of this test checks.
            EXPECT_STREQ(laid.page(1).m_header[AiRenderedPage::Right].text(), "1.1  Top | Next");
        }
    }

    // After a page break the new page keeps the path of the heading before, also with a heading on top.
    AiReport report = bareReport();
    report.appendIndentedText(0, "A");
    report.appendItemOfKind(AiReportItem_PageBreak);
    report.appendIndentedText(0, "B");
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 2);
    EXPECT_STREQ(laid.page(1).m_header[AiRenderedPage::Right].text(), "1  A");
    // At the top of a page the heading gets no space above it.
    EXPECT_EQ(pageTexts(laid.page(1))[0].y, laid.layout.textTop());
}

TEST(AiPrintLayout, ParagraphWrapsAtWordsAndLineFeeds) {
    AiReport report = bareReport();
    // 620 pixels hold 51 characters of font 0: "aaaaaaaaaa " is 11 with its space.
    report.appendText("aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa bbbb\ncc \t Gr\xF6\xDF"
                      "e");
    report.appendText("next");
    Laid laid(report);
    const int lh = laid.layout.font(0).lineHeight;
    const int top = laid.layout.textTop();
    const int left = laid.layout.left();
    // A word and its blank take 132 pixels. The fifth word would start at 4 * 132 = 528 and end at
    // 648, beyond the 620 pixels of the frame, so it opens the second line.
    const int step = 11 * 12;
    const std::vector<PlacedText> texts = pageTexts(laid.page(0));
    // Five long words, bbbb, cc, the Latin-1 word and next. The tab between the blanks is a
    // separator and leaves no text of its own.
    ASSERT_EQ(texts.size(), 9u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[i].x, left + i * step);
    EXPECT_EQ(texts[4].x, left); // the fifth word would end beyond the right
    EXPECT_EQ(texts[4].y, top + lh);
    EXPECT_EQ(texts[5].text, "bbbb");
    EXPECT_EQ(texts[6].text, "cc"); // after a line feed
    EXPECT_EQ(texts[6].x, left);
    EXPECT_EQ(texts[6].y, top + 2 * lh);
    // The literal is split before its last letter because a hex escape takes in as many hex digits
    // as follow, and e is one of them.
    EXPECT_EQ(texts[7].text, "Gr\xF6\xDF"
                             "e"); // Latin-1 letters stay in their word
    EXPECT_EQ(texts[8].text, "next");
    EXPECT_EQ(texts[8].y, top + 3 * lh); // one line after the paragraph
}

// A word wider than the line is cut into lines of their own, each within the frame, nothing of it lost.
TEST(AiPrintLayout, WordWiderThanTheLineIsCutIntoLines) {
    AiReport report = bareReport();
    // 120 characters are cut into 51, 51 and 18. The long word starts on a new line although there
    // is room behind the a, while the b fits on the line with the 18 characters left over.
    const std::string word(120, 'w'); // 51 characters fit a line
    report.appendText(("a " + word + " b").c_str());
    Laid laid(report);
    const int lh = laid.layout.font(0).lineHeight;
    const int top = laid.layout.textTop();
    std::vector<std::string> printed;
    for (const PlacedText& t : pageTexts(laid.page(0))) {
        printed.push_back(t.text);
        EXPECT_LE(t.x + 12 * static_cast<int>(t.text.size()), laid.layout.right()) << t.text;
    }
    EXPECT_EQ(printed,
              (std::vector<std::string>{"a", std::string(51, 'w'), std::string(51, 'w'), std::string(18, 'w'), "b"}));
    const std::vector<PlacedText> texts = pageTexts(laid.page(0));
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[1].y, top + lh); // the word begins a line of its own
    EXPECT_EQ(texts[3].y, top + 3 * lh);
    EXPECT_EQ(texts[4].y, top + 3 * lh); // the next word follows its last piece
}

// A page has room for about 76 lines of 12 pixels between 100 and 1020, and the first page gives
// 26 pixels to the heading, so 200 lines need three pages. Counting 200 words shows that none is
// lost or doubled where a page ends.
TEST(AiPrintLayout, LongParagraphContinuesOnNewPages) {
    AiReport report = bareReport();
    report.appendIndentedText(0, "Chapter");
    AIString text;
    for (int i = 0; i < 200; ++i)
        text.append("w\n");
    report.appendText(text);
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 3);
    int words = 0;
    for (int p = 0; p < 3; ++p)
        for (const PlacedText& t : pageTexts(laid.page(p))) {
            words += t.text == "w";
            EXPECT_LE(t.y, laid.layout.textBottom());
        }
    EXPECT_EQ(words, 200);
    EXPECT_STREQ(laid.page(1).m_header[AiRenderedPage::Right].text(), "1  Chapter");
    EXPECT_EQ(pageTexts(laid.page(1))[0].y, laid.layout.textTop());
}

// Data rows of every page in order, and how often the caption line was placed.
struct TableRun {
    std::vector<std::string> rows;
    int captions = 0;
    int subHeaders = 0;
};

// Finds the texts by the patterns of fillTable and looks at column 0 alone, so a row or header
// line counts once however many columns the table has. r12c0 is stored as r12, in the order of
// placing.
TableRun collectTable(Laid& laid, int columns) {
    TableRun run;
    for (int p = 0; p < laid.layout.pageCount(); ++p)
        for (const PlacedText& t : pageTexts(laid.page(p))) {
            if (t.text == "C0")
                ++run.captions;
            // The second character is the sub-header line and the third the column, so S20 counts
            // and S21 does not.
            if (t.text.rfind("S", 0) == 0 && t.text.size() == 3 && t.text[2] == '0')
                ++run.subHeaders;
            if (t.text.rfind("r", 0) == 0 && t.text.size() > 3 && t.text.substr(t.text.find('c')) == "c0")
                run.rows.push_back(t.text.substr(0, t.text.find('c')));
        }
    return run;
}

TEST(AiPrintLayout, TableRowsPlacedOnceInOrderFromAnyStart) {
    FixedMeasure m;
    AiPrintLayout probe;
    probe.setup(m, 0, 1);
    // This gives 920 / 12 = 76 whole lines. The start lines below go up in sevens to 70 and then
    // singly to 75, as the header stops fitting near the foot of the page.
    const int linesPerPage = (probe.textBottom() - probe.textTop()) / probe.font(0).lineHeight;
    for (int headerRows : {0, 2, 7}) {
        // Seven header rows are printed as three, and the caption adds a line: min(7, 3) + 1 = 4.
        const int headerLines = std::min(headerRows, 3) + 1;
        // every start line of a page, the last ones included, where the header and a row no longer fit
        for (int before = 0; before < linesPerPage; before += (before > linesPerPage - 8 ? 1 : 7)) {
            SCOPED_TRACE(testing::Message() << "header rows " << headerRows << " lines before " << before);
            AiReport report = bareReport();
            AIString lead;
            for (int i = 0; i < before; ++i)
                lead.append("x\n");
            if (before > 0) {
                lead.cutRight(1); // the paragraph's own line end follows
                report.appendText(lead);
            }
            fillTable(report.appendItemOfKind(AiReportItem_Table)->m_table, 100, 3, headerRows);
            Laid laid(report);
            const TableRun run = collectTable(laid, 3);
            ASSERT_EQ(run.rows.size(), 100u);
            for (int r = 0; r < 100; ++r)
                EXPECT_EQ(run.rows[r], "r" + std::to_string(r));
            // the caption and min(header rows, 3) sub-header lines repeat on each page the table uses
            int tablePages = 0;
            for (int p = 0; p < laid.layout.pageCount(); ++p)
                for (const PlacedText& t : pageTexts(laid.page(p)))
                    tablePages += t.text == "C0";
            EXPECT_EQ(run.captions, tablePages);
            // The caption is taken off again: with three sub-header lines on two pages this asks
            // for six.
            EXPECT_EQ(run.subHeaders, (headerLines - 1) * run.captions);
            // 100 rows at 76 lines a page need at least 100 / 76 + 1 = 2 pages, so the header has
            // to be repeated even when the table starts at the top.
            EXPECT_GE(tablePages, 100 / linesPerPage + 1);
            for (int p = 0; p < laid.layout.pageCount(); ++p)
                for (const PlacedText& t : pageTexts(laid.page(p)))
                    EXPECT_LE(t.y + laid.layout.font(0).lineHeight,
                              laid.layout.textBottom() + laid.layout.font(0).lineHeight);
        }
    }
}

// The grid must end where the rows end. Seven header rows give 4 header lines, and with 4 data
// rows the uprights reach down to 100 + 8 * 12 = 196. Horizontal lines lie on top, under the whole
// header and under each data row, with none between the caption and the sub-headers.
TEST(AiPrintLayout, TableGridMatchesPlacedLines) {
    for (int headerRows : {1, 7}) {
        AiReport report = bareReport();
        AiReportTable& table = report.appendItemOfKind(AiReportItem_Table)->m_table;
        fillTable(table, 4, 2, headerRows);
        table.m_columns[1].m_width = 5;
        Laid laid(report);
        const int h = laid.layout.font(0).lineHeight;
        const int y0 = laid.layout.textTop();
        const int cw = laid.layout.charWidth();
        const int headerLines = std::min(headerRows, 3) + 1;
        std::vector<int> verticalEnds, horizontals;
        for (const AiPrintLine& l : laid.page(0).m_blackLines) {
            // Equal x at both ends marks an upright. The others are kept in the order they were
            // placed, which the comparison below depends on.
            if (l.m_x1 == l.m_x2)
                verticalEnds.push_back(l.m_y2);
            else
                horizontals.push_back(l.m_y1);
        }
        const int bottom = y0 + (headerLines + 4) * h;
        // Two columns have three uprights: the two sides and the line between them.
        EXPECT_EQ(verticalEnds, std::vector<int>(3, bottom)) << headerRows;
        std::vector<int> expected = {y0, y0 + headerLines * h};
        for (int r = 1; r <= 4; ++r)
            expected.push_back(y0 + (headerLines + r) * h);
        EXPECT_EQ(horizontals, expected) << headerRows;
        // the first data row sits just under the grid's header line
        for (const PlacedText& t : pageTexts(laid.page(0)))
            if (t.text == "r0c1") {
                EXPECT_EQ(t.y, y0 + headerLines * h);
            }
        EXPECT_EQ(laid.page(0).m_blackLines.first()->item.m_x1, laid.layout.left());
        // Column 1 was set to 5 characters and column 0 keeps its default of 10, which makes 15.
        EXPECT_EQ(laid.page(0).m_blackLines.last()->item.m_x2, laid.layout.left() + 15 * cw);
    }
}

// Tables wider than the frame: smaller type first, then the columns continued in following tables, each led by
// the key column (the first unless the table names another); every caption and value stays between the frame's left
// and right.
TEST(AiPrintLayout, WideTablesFitTheFrame) {
    // parts lists the column numbers of the printed tables in their order, each with its key
    // column first. longValue and keyColumn come last and have defaults, so that most cases can
    // leave them out.
    struct Case {
        const char* name;
        int columns, width, rows;
        int longValueColumn; // -1: none; else that column's values are longValue
        int font;
        std::vector<std::vector<int>> parts;
        std::string longValue = "12345678901234567890";
        int keyColumn = 0;
    };
    // wider than the frame even in the smallest type: with blanks, and one word without
    std::string words, word(150, 'x');
    // 40 times four letters and a blank make 200 characters that can be broken at blanks; word has
    // 150 without a place to break.
    for (int i = 0; i < 40; ++i)
        words += "wwww ";
    // At 12 pixels a character, five columns of 10 take 600 of the 620 pixels and stay in body
    // type, while six take 720 and need the small type. In that type six such columns fit and
    // seven do not, so ten columns become the key with five others, then the key with the
    // remaining four.
    const Case cases[] = {
        {"fits in body type", 5, 10, 3, -1, 0, {{0, 1, 2, 3, 4}}},
        {"fits in small type", 6, 10, 3, -1, AiPrintLayout::kSmallestTableFont, {{0, 1, 2, 3, 4, 5}}},
        {"continued with the key column",
         10,
         10,
         3,
         -1,
         AiPrintLayout::kSmallestTableFont,
         {{0, 1, 2, 3, 4, 5}, {0, 6, 7, 8, 9}}},
        {"continued over pages",
         10,
         10,
         150,
         -1,
         AiPrintLayout::kSmallestTableFont,
         {{0, 1, 2, 3, 4, 5}, {0, 6, 7, 8, 9}}},
        {"a long last value widens its column", 4, 3, 2, 3, 0, {{0, 1, 2, 3}}},
        {"a value wider than the frame wraps at blanks",
         3,
         3,
         40,
         1,
         AiPrintLayout::kSmallestTableFont,
         {{0, 1, 2}},
         words},
        {"a word wider than the frame is cut into lines",
         3,
         3,
         40,
         2,
         AiPrintLayout::kSmallestTableFont,
         {{0, 1, 2}},
         word},
        {"a key value wider than the frame wraps", 3, 3, 2, 0, AiPrintLayout::kSmallestTableFont, {{0, 1, 2}}, words},
        {"continued with a named key column",
         10,
         10,
         3,
         -1,
         AiPrintLayout::kSmallestTableFont,
         {{0, 1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}},
         "",
         1},
        {"a key column past the first part leads every part",
         10,
         10,
         3,
         -1,
         AiPrintLayout::kSmallestTableFont,
         {{8, 0, 1, 2, 3, 4}, {8, 5, 6, 7, 9}},
         "",
         8},
        {"a key column outside the table is the first",
         10,
         10,
         3,
         -1,
         AiPrintLayout::kSmallestTableFont,
         {{0, 1, 2, 3, 4, 5}, {0, 6, 7, 8, 9}},
         "",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiReport report = bareReport();
        AiReportTable& table = report.appendItemOfKind(AiReportItem_Table)->m_table;
        fillTable(table, c.rows, c.columns, 1);
        table.m_keyColumn = c.keyColumn;
        // Mirrors the fallback to the first column; the cases use -1 for a key outside the table.
        const int key = c.keyColumn < 0 ? 0 : c.keyColumn;
        for (int col = 0; col < c.columns; ++col) {
            table.m_columns[col].m_width = c.width;
            // With left and right taking turns, the texts of columns 1 and 2 are pushed towards
            // each other, where an overlap would show first.
            table.m_columns[col].m_align = col % 2 ? AiReportAlign_Right : AiReportAlign_Left;
        }
        if (c.longValueColumn >= 0)
            for (int r = 0; r < c.rows; ++r)
                table.cell(r, c.longValueColumn)->setText(c.longValue.c_str());
        Laid laid(report);
        const AiPrintLayout& layout = laid.layout;
        std::map<std::string, int> seen;
        std::vector<std::vector<int>> parts;
        std::string longPieces; // the long values' lines, blanks left out
        int captionPage = -1, captionY = -1;
        for (int p = 0; p < layout.pageCount(); ++p) {
            std::vector<std::array<int, 3>> boxes; // y, x from, x to: no two texts overlap
            for (const AiRenderedTextGroup& g : laid.page(p).m_textGroups) {
                EXPECT_EQ(g.font, c.font);
                for (const AiRenderedText& t : g.texts) {
                    int w = 0, h = 0;
                    // Measured in the style the text was placed in, because the small type has
                    // narrower characters than body type.
                    laid.measure.textExtent(layout.font(g.font).style, t.text.text(), &w, &h);
                    EXPECT_GE(t.x, layout.left()) << t.text.text();
                    EXPECT_LE(t.x + w, layout.right()) << t.text.text();
                    EXPECT_LE(t.y + h, layout.textBottom() + h) << t.text.text();
                    // Two texts clash when they share a height and their spans overlap; touching
                    // at an end is allowed.
                    for (const auto& b : boxes)
                        EXPECT_FALSE(b[0] == t.y && b[1] < t.x + w && t.x < b[2]) << t.text.text();
                    boxes.push_back({t.y, t.x, t.x + w});
                    ++seen[t.text.text()];
                    // The first character tells a piece of a long value from the texts of
                    // fillTable, which begin with C, S or r. Blanks are skipped because a line
                    // break may use them up.
                    if (t.text.text()[0] == c.longValue[0])
                        for (const char* q = t.text.text(); *q; ++q)
                            if (*q != ' ')
                                longPieces += *q;
                    // a caption line begins a part (or its continuation on a new page)
                    if (t.text.text()[0] == 'C') {
                        if (parts.empty() || p != captionPage || t.y != captionY)
                            parts.emplace_back();
                        captionPage = p;
                        captionY = t.y;
                        parts.back().push_back(std::stoi(t.text.text() + 1));
                    }
                }
            }
            for (const AiPrintLine& l : laid.page(p).m_blackLines) {
                EXPECT_GE(std::min(l.m_x1, l.m_x2), layout.left());
                EXPECT_LE(std::max(l.m_x1, l.m_x2), layout.right());
            }
        }
        // each part once per page it takes; the key column repeats with every part, the others appear once
        std::vector<std::vector<int>> distinct;
        // A part that runs over several pages repeats its captions on each, so equal neighbours
        // are merged before the comparison.
        for (const auto& part : parts)
            if (distinct.empty() || distinct.back() != part)
                distinct.push_back(part);
        EXPECT_EQ(distinct, c.parts);
        // every character of the long values is printed, in the key column once with each part
        if (c.longValueColumn >= 0) {
            std::string expected;
            for (char ch : c.longValue)
                if (ch != ' ')
                    expected += ch;
            // In the key column the value is printed again with each part, elsewhere once for each
            // row: 40 rows outside the key column give 40 copies.
            const int times = c.rows * (c.longValueColumn == key ? static_cast<int>(c.parts.size()) : 1);
            std::string all;
            for (int i = 0; i < times; ++i)
                all += expected;
            EXPECT_EQ(longPieces, all);
        }
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col) {
                if (col == c.longValueColumn)
                    continue;
                const std::string text = "r" + std::to_string(r) + "c" + std::to_string(col);
                // Where ten columns are split into two parts, a row's key cell is seen twice and
                // its other nine cells once.
                EXPECT_EQ(seen[text], col == key ? static_cast<int>(c.parts.size()) : 1) << text;
            }
    }
}

// A column of 10 characters is 120 pixels wide and ab takes 24. The left text starts one blank
// inside its column, at 92. The right one starts at 284 and ends at 308, one blank before the edge
// at 320. The centred one has (120 - 24) / 2 = 48 pixels on either side.
TEST(AiPrintLayout, CellsAlignAndStyle) {
    AiReport report = bareReport();
    AiReportTable& table = report.appendItemOfKind(AiReportItem_Table)->m_table;
    table.setSize(1, 4);
    for (int c = 0; c < 4; ++c)
        table.m_columns[c].m_width = 10;
    table.m_columns[1].m_align = AiReportAlign_Right;
    table.m_columns[2].m_align = AiReportAlign_Centre;
    table.m_columns[3].m_align = 9; // left
    const char* texts[] = {"ab", "ab", "ab", "ab"};
    for (int c = 0; c < 4; ++c)
        table.cell(0, c)->setText(texts[c]);
    table.cell(0, 1)->m_red = 255;
    table.cell(0, 2)->m_bold = 1;
    table.cell(0, 3)->m_text = "  ";
    Laid laid(report);
    const int cw = laid.layout.charWidth(), sw = laid.layout.font(0).spaceWidth, left = laid.layout.left();
    const int w = 2 * 12;
    // Keyed by column number, found from the distance to the left edge: a text at 284 belongs to
    // column (284 - 80) / 120 = 1.
    std::map<int, PlacedText> byColumn;
    for (const PlacedText& t : pageTexts(laid.page(0)))
        byColumn[(t.x - left) / (10 * cw)] = t;
    ASSERT_EQ(byColumn.size(), 3u); // the blank cell is not placed
    EXPECT_EQ(byColumn[0].x, left + sw);
    EXPECT_EQ(byColumn[0].font, 0);
    EXPECT_EQ(byColumn[1].x, left + 10 * cw + 10 * cw - sw - w);
    // Coloured and bold texts go into styled groups instead of the font groups, and -1 marks them
    // here.
    EXPECT_EQ(byColumn[1].font, -1);
    EXPECT_EQ(byColumn[2].x, left + 20 * cw + (10 * cw - w) / 2);
    EXPECT_EQ(byColumn[2].font, -1);
    // Red and bold are different styles and cannot share a group, so there are two, in column
    // order.
    ASSERT_EQ(laid.page(0).m_styledGroups.count(), 2);
    EXPECT_EQ(laid.page(0).m_styledGroups.first()->item.red, 255);
    EXPECT_FALSE(laid.page(0).m_styledGroups.first()->item.font.bold);
    EXPECT_TRUE(laid.page(0).m_styledGroups.last()->item.font.bold);
}

// One drawing is placed in two ways: inside the flow, moved down by what is already on the page,
// and on a page of its own.
TEST(AiPrintLayout, DrawingsAndDrawnPagesArePlaced) {
    AiReport report = bareReport();
    // With 2 the flow comes first, as page 0, and the appended page follows as page 1.
    report.setLayout(false, false, 2);
    AiReportItem* item = report.appendItemOfKind(AiReportItem_Drawing);
    item->m_level = 0;
    item->m_text = "Plan";
    item->m_drawing = new AiPrintPage();
    AiPrintPage& d = *item->m_drawing;
    d.m_height = 200;
    aiPrintTextJunkAddText(d.appendTextJunk(), AiPrintAlign_Right, 100, 10, "abc");
    d.m_textJunks.last()->item.m_fontSize = 8;
    AiPrintLine* line = d.m_lines.appendNew();
    line->m_x1 = 1;
    line->m_y1 = 2;
    line->m_x2 = 3;
    line->m_y2 = 4;
    AiPrintPenGroup* pen = d.m_penGroups.appendNew();
    // A line of one point has nothing to draw; the one added next has two points and has to stay.
    pen->m_polylines.appendNew()->append(AiPrintIntPoint(5, 5));
    AiPrintPointList* poly = pen->m_polylines.appendNew();
    poly->append(AiPrintIntPoint(0, 10));
    poly->append(AiPrintIntPoint(10, 20));
    AiPrintFontGroup* fg = d.m_fontGroups.appendNew();
    fg->m_fontSize = 10;
    fg->m_family = 1;
    AiPrintFontText* ft = fg->m_texts.appendNew();
    ft->m_align = AiPrintAlign_Centre;
    ft->m_x = 300;
    ft->m_y = 400;
    ft->m_text = "mid";
    AiPrintPage* drawn = report.appendPage();
    *drawn = d;
    // Header and resolution are set after the copy, which would overwrite them.
    drawn->m_header = "Sheet";
    drawn->m_resolution = 0.5;

    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 2);
    const int lh1 = laid.layout.font(1).lineHeight;
    const int a = laid.layout.textTop() + lh1; // the drawing follows its heading
    AiRenderedPage& flow = laid.page(0);
    EXPECT_EQ(headings(flow), std::vector<std::string>{"1 Plan"});
    // Here a is 100 + 26 = 126. Plain lines and text blocks are counted from the frame's corner,
    // so left 80 and top 60 are added as well: y 2 becomes 2 + 60 + 126 = 188. Polylines and font
    // texts just move down by a: y 20 becomes 146 and 400 becomes 526.
    const AiPrintLine& l = flow.m_blackLines.first()->item;
    EXPECT_EQ(l.m_x1, 1 + laid.layout.left());
    EXPECT_EQ(l.m_y1, 2 + laid.layout.top() + a);
    ASSERT_EQ(flow.m_penGroups.count(), 1);
    ASSERT_EQ(flow.m_penGroups.first()->item.m_polylines.count(), 1); // the one-point line is dropped
    EXPECT_EQ(flow.m_penGroups.first()->item.m_polylines.first()->item.last()->item.m_y, 20 + a);
    bool sawBlock = false, sawStyled = false;
    for (const PlacedText& t : pageTexts(flow)) {
        if (t.text == "abc") {
            sawBlock = true;
            // Size 8 is matched to font 9, which is 10 pixels high at this factor. abc is then 30
            // wide and starts at 100 + 80 - 30 = 150.
            EXPECT_EQ(t.font, 9);
            EXPECT_EQ(t.x, 100 + laid.layout.left() - 3 * 10); // right-aligned in font 9
            EXPECT_EQ(t.y, 10 + laid.layout.top() + a);
        }
        if (t.text == "mid") {
            sawStyled = true;
            // Size 10 comes out 13 pixels high, as checked after the loop. The text is 39 wide,
            // and half of that, 19 in whole numbers, is taken off: 300 - 19 = 281.
            EXPECT_EQ(t.x, 300 - (3 * 13) / 2);
            EXPECT_EQ(t.y, 400 + a);
        }
    }
    EXPECT_TRUE(sawBlock);
    EXPECT_TRUE(sawStyled);
    EXPECT_EQ(flow.m_styledGroups.first()->item.font.pixelHeight, 13);

    AiRenderedPage& sheet = laid.page(1);
    EXPECT_STREQ(sheet.m_header[AiRenderedPage::Right].text(), "Sheet");
    EXPECT_EQ(sheet.m_resolution, 0.5);
    // On its own page the drawing starts at the frame's top, so the offset a is not added.
    EXPECT_EQ(sheet.m_blackLines.first()->item.m_y1, 2 + laid.layout.top());
    EXPECT_EQ(sheet.m_width, 794);
    EXPECT_EQ(sheet.m_height, 1120);
}

// A drawn page's text longer than its field, or reaching past the frame's right edge, is cut there with "...".
TEST(AiPrintLayout, DrawnTextsAreCutAtTheirFieldAndTheFrame) {
    // x is counted from the frame's left, and a width of 0 means no field. The dots take part of
    // the room: 60 pixels hold 5 characters, two letters and three dots. Without a field the frame
    // is the limit, 620 / 12 = 51, so 48 letters stay. A field of 400 at x = 500 reaches past the
    // frame, and the 120 pixels left hold 10 characters. In a field of 12 the three dots are still
    // printed whole.
    struct Case {
        const char* name;
        int x, width;
        std::string text, printed;
    };
    // font 0: 12 pixels a character; the frame is 620 wide
    const Case cases[] = {
        {"short, no field", 10, 0, "abc", "abc"},
        {"as wide as its field", 10, 36, "abc", "abc"},
        {"longer than its field", 10, 60, "abcdefgh", "ab..."},
        {"field narrower than the dots", 10, 12, "abcdefgh", "..."},
        {"past the frame, no field", 0, 0, std::string(100, 'x'), std::string(48, 'x') + "..."},
        {"field past the frame", 500, 400, std::string(30, 'y'), std::string(7, 'y') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiReport report = bareReport();
        report.setLayout(false, false, 1);
        AiPrintPage* page = report.appendPage();
        aiPrintTextJunkAddText(page->appendTextJunk(), AiPrintAlign_Left, c.x, 10, "%s", c.text.c_str());
        // The call that adds a text is given no width, so the field is set on the text just added.
        page->m_textJunks.last()->item.m_texts.last()->item.m_width = c.width;
        Laid laid(report);
        const std::vector<PlacedText> texts = pageTexts(laid.page(0));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.printed);
        EXPECT_EQ(texts[0].x, c.x + laid.layout.left());
        EXPECT_LE(texts[0].x + 12 * static_cast<int>(c.printed.size()), laid.layout.right());
    }
}

} // namespace

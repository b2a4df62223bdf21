/*
 * Checks how a report is laid out into printed pages: contents entries and their page numbers,
 * header and footer lines, shortened texts, and scaling with the resolution. Each layout test
 * fills an AiReport, hands the finished report to Laid, and reads positions and texts back from
 * the pages. Contents pages come first and count in the numbering, so an entry's number is its
 * 0-based page index plus one. Widths are worked out from a fixed character width, 12 pixels in
 * font 0, so expected positions can be calculated exactly.
 */
#include "ai_printdc.h"
#include "ai_printlayout.h"

#include "layout_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The third setLayout argument is 0 here, which lays out flow items alone. Tests that also want
// drawn pages call setLayout again with 2, and the page size set below stays in force. The size is
// given by hand because no recorder sets a paper for these reports.
AiReport flowReport(bool withFrame, bool withContents) {
    AiReport report;
    report.setLayout(withFrame, withContents, 0);
    report.m_pageWidth = 794;
    report.m_pageHeight = 1120;
    return report;
}

// The page number printed for each contents entry, with the entry's first word.
struct Entry {
    std::string firstWord;
    std::string number;
    int page; // contents page it stands on
};

std::vector<Entry> contentsEntries(Laid& laid) {
    std::vector<Entry> out;
    for (int p = 0; p < laid.layout.pageCount(); ++p) {
        // the entries' text groups follow the other groups of a contents page, one per entry
        const int entries = laid.page(p).m_contents.count();
        const int groups = laid.page(p).m_textGroups.count();
        int g = 0;
        for (const AiRenderedTextGroup& group : laid.page(p).m_textGroups) {
            // Takes the groups from index groups - entries - footer up to, but not including,
            // groups - footer. With 6 groups, 3 entries and a footer, indices 0 and 1 are skipped,
            // 2 to 4 are taken and 5 ends the loop. On a page without entries both limits
            // coincide, so nothing is added. This relies on the page number being the last group
            // of the page.
            if (g++ < groups - entries - (laid.page(p).m_footer[1].isEmpty() ? 0 : 1))
                continue;
            if (g > groups - (laid.page(p).m_footer[1].isEmpty() ? 0 : 1))
                break;
            out.push_back({group.texts.first()->item.text.text(), group.texts.last()->item.text.text(), p});
        }
    }
    return out;
}

// Final page index (0-based) of the page on which a numbered heading landed.
int pageOfHeading(Laid& laid, const std::string& numbered) {
    // Returns the first page that holds the heading. A heading that is not found gives -1, which
    // becomes "0" once the caller adds one, a number no page has.
    for (int p = 0; p < laid.layout.pageCount(); ++p)
        for (const std::string& h : headings(laid.page(p)))
            if (h == numbered)
                return p;
    return -1;
}

// A text is left whole only if its width is strictly below the limit: ten characters are 120
// pixels, so they fit 121 but not 120. At 120 the result has nine characters, three of them dots,
// for 108 pixels. When even the dots are too wide, cutting from the end leaves "..." alone, while
// cutting from the front still keeps the last character.
TEST(AiPrintContents, ShortenTexts) {
    FixedMeasure m; // 12 pixels a character in font 0
    AiPrintFontStyle font;
    const struct {
        const char* text;
        int limit;
        const char* fromEnd;
        const char* fromFront;
    } cases[] = {
        {"abcdef", 100, "abcdef", "abcdef"},
        {"abcdefghij", 100, "abcde...", "...fghij"},
        {"abcdefghij", 121, "abcdefghij", "abcdefghij"},
        {"abcdefghij", 120, "abcdef...", "...efghij"},
        {"abc", 30, "...", "...c"},
        {"", 0, "...", "..."},
        {"a", 5, "...", "...a"},
        {"abcdefghij", 1, "...", "...j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.limit);
        EXPECT_STREQ(AiPrintLayout::shortenFromEnd(m, font, c.text, c.limit).text(), c.fromEnd);
        EXPECT_STREQ(AiPrintLayout::shortenFromFront(m, font, c.text, c.limit).text(), c.fromFront);
    }
}

// The two page breaks make three flow pages, and one contents page goes in front, hence four.
// Alpha and Beta share page 2, Gamma is on page 3, and the last page has no heading and so no
// entry.
TEST(AiPrintContents, ContentsPageNumbersFootersAndLeaders) {
    AiReport report = flowReport(true, true);
    report.m_headerTexts[0] = "Maker";
    report.m_headerTexts[1] = "Title";
    report.m_headerTexts[4] = "2026.12.12";
    report.appendIndentedText(0, "Alpha");
    report.appendIndentedText(1, "Beta");
    report.appendItemOfKind(AiReportItem_PageBreak);
    report.appendIndentedText(0, "Gamma");
    report.appendItemOfKind(AiReportItem_PageBreak);
    report.appendText("last page");
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 4);
    EXPECT_EQ(laid.layout.contentsPageCount(), 1);

    // title lines and "Contents" on the contents page
    std::vector<PlacedText> first = pageTexts(laid.page(0));
    EXPECT_EQ(first[0].text, "Title");
    // "Title" is 5 characters of 26 pixels in the title font, so the 130 pixels are centred
    // between the frame's sides.
    EXPECT_EQ(first[0].x, (laid.layout.left() + laid.layout.right() - 5 * 26) / 2);
    EXPECT_EQ(first[1].text, "Contents");
    EXPECT_EQ(first[1].y, laid.layout.textTop() + 2 * laid.layout.font(1).lineHeight);

    const std::vector<Entry> entries = contentsEntries(laid);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].firstWord, "1");
    EXPECT_EQ(entries[0].number, "2");
    EXPECT_EQ(entries[1].firstWord, "1.1");
    EXPECT_EQ(entries[1].number, "2");
    EXPECT_EQ(entries[2].number, "3");
    // the number's right end is at the frame's right
    const AiContentsEntry& e = laid.page(0).m_contents.first()->item;
    EXPECT_EQ(e.numberX, laid.layout.right());
    // a leader for the level-1 heading only
    ASSERT_EQ(laid.page(0).m_dottedLines.count(), 1);
    const AiPrintLine& leader = laid.page(0).m_dottedLines.first()->item;
    EXPECT_EQ(leader.m_x2, laid.layout.right() - 8 * laid.layout.charWidth());
    const int lh3 = laid.layout.font(3).lineHeight;
    // Measured from Alpha's number line: one font 2 line down, then a gap of half a font 3 line,
    // then three quarters of a line into Beta's own. The divisions are integer ones, so the terms
    // can't be merged: a line height of 10 gives 5 + 10 - 2 = 13, while 5 * 10 / 4 gives 12.
    EXPECT_EQ(leader.m_y1, e.numberY + laid.layout.font(2).lineHeight + lh3 / 2 + lh3 - lh3 / 4);

    for (int n = 0; n < 4; ++n) {
        AiRenderedPage& p = laid.page(n);
        EXPECT_EQ(std::string(p.m_footer[1].text()), "Page " + std::to_string(n + 1) + "/4");
        EXPECT_STREQ(p.m_footer[0].text(), "Maker");
        EXPECT_STREQ(p.m_footer[2].text(), "2026.12.12");
        // the footer line: left at the frame's left, the centre centred, the right ending at the frame's right
        const std::vector<PlacedText> texts = pageTexts(p);
        // All three footer parts share one y, so the centre is found by its text as well. Without
        // the flag the loop would pass even if no such text had been placed.
        bool centre = false;
        for (const PlacedText& t : texts)
            if (t.y == laid.layout.bottom() && t.text == p.m_footer[1].text()) {
                centre = true;
                EXPECT_EQ(t.x, (laid.layout.left() + laid.layout.right() - int(t.text.size()) * 12) / 2);
            }
        EXPECT_TRUE(centre) << n;
        EXPECT_EQ(p.m_blackLines.count(), 2) << n; // the frame rules
    }
    // Index 2 is the page with Gamma, yet its header names the headings in force where the page
    // starts, that is the path left by the page before.
    EXPECT_STREQ(laid.page(2).m_header[2].text(), "1.1  Alpha | Beta");
}

TEST(AiPrintContents, SixtyHeadingsOverflowAndNumbersMatchPages) {
    for (bool withFrame : {true, false}) {
        AiReport report = flowReport(withFrame, true);
        for (int i = 0; i < 60; ++i) {
            AIString text;
            text.appendFormat("Heading %d", i);
            report.appendIndentedText(1, text);
            report.appendText("body");
        }
        Laid laid(report);
        EXPECT_EQ(laid.layout.contentsPageCount(), 2);
        const std::vector<Entry> entries = contentsEntries(laid);
        ASSERT_EQ(entries.size(), 60u);
        EXPECT_EQ(entries.front().page, 0);
        EXPECT_EQ(entries.back().page, 1);
        for (int i = 0; i < 60; ++i) {
            const std::string numbered = "0." + std::to_string(i + 1) + " Heading " + std::to_string(i);
            EXPECT_EQ(entries[i].number, std::to_string(pageOfHeading(laid, numbered) + 1)) << numbered;
        }
        EXPECT_EQ(entries[0].number, "3"); // the first flow page follows two contents pages
    }
}

// The first line of an entry is indented by four character widths for level 0, while its
// continuation lines start at the left margin. The page number stands on the last line of the
// entry, not on the first.
TEST(AiPrintContents, LongEntryWrapsToTheMargin) {
    AiReport report = flowReport(false, true);
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "word" + std::to_string(i) + " ";
    report.appendIndentedText(0, text.c_str());
    Laid laid(report);
    const AiContentsEntry& e = laid.page(0).m_contents.first()->item;
    EXPECT_EQ(e.texts.first()->item.x, laid.layout.left() + 4 * 1 * laid.layout.charWidth());
    int lines = 0, lastY = 0;
    for (const AiRenderedText& t : e.texts) {
        // The first line is indented, so an x at the left margin can only come from a continuation
        // line.
        if (t.x == laid.layout.left())
            ++lines;
        lastY = t.y;
    }
    EXPECT_GE(lines, 1);
    EXPECT_EQ(e.numberY, lastY);
    EXPECT_GT(lastY, e.texts.first()->item.y);
}

// With no header texts set, the footer keeps just the page number and the header just the heading.
// Page 1 has no heading and gets an empty header. On page 2 no earlier heading can be carried
// over, so the page's own "Chapter" is shown.
TEST(AiPrintContents, BlankHeaderTextsAndContentsOff) {
    AiReport report = flowReport(true, false);
    report.appendText("no heading");
    report.appendItemOfKind(AiReportItem_PageBreak);
    report.appendIndentedText(0, "Chapter");
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 2);
    EXPECT_EQ(laid.layout.contentsPageCount(), 0);
    const int headerY = laid.layout.top() - laid.layout.font(0).lineHeight;
    for (int n = 0; n < 2; ++n) {
        std::vector<std::string> headerLine, footerLine;
        for (const PlacedText& t : pageTexts(laid.page(n))) {
            if (t.y == headerY)
                headerLine.push_back(t.text);
            if (t.y == laid.layout.bottom())
                footerLine.push_back(t.text);
        }
        EXPECT_EQ(footerLine, std::vector<std::string>{"Page " + std::to_string(n + 1) + "/2"});
        EXPECT_EQ(headerLine, n == 1 ? std::vector<std::string>{"1  Chapter"} : std::vector<std::string>{});
    }
}

// The centre is fitted first and the sides share what it leaves. With W at 620 the centre must
// stay below 310 pixels, at most 25 characters or 300 pixels. That leaves (620 - 300) / 2 = 160
// for each side, at most 13 characters or 156 pixels. The 30 L's and the 26-character heading both
// exceed this.
TEST(AiPrintContents, LongHeaderPartsAreShortened) {
    AiReport report = flowReport(true, false);
    report.m_headerTexts[2] = std::string(40, 'C').c_str(); // centre, wider than half of 620
    report.m_headerTexts[3] = std::string(30, 'L').c_str();
    report.appendIndentedText(0, (std::string(20, 'x') + "END").c_str());
    Laid laid(report);
    const int headerY = laid.layout.top() - laid.layout.font(0).lineHeight;
    const int W = laid.layout.right() - laid.layout.left();
    std::vector<PlacedText> line;
    for (const PlacedText& t : pageTexts(laid.page(0)))
        if (t.y == headerY)
            line.push_back(t);
    ASSERT_EQ(line.size(), 3u);
    // The parts are placed in the order centre, left, right, and the checks below index them that
    // way.
    const PlacedText& centre = line[0];
    EXPECT_EQ(centre.text.substr(centre.text.size() - 3), "...");
    EXPECT_LT(int(centre.text.size()) * 12, W / 2);
    const int wC = int(centre.text.size()) * 12;
    EXPECT_EQ(line[1].text.substr(line[1].text.size() - 3), "...");
    EXPECT_LT(int(line[1].text.size()) * 12, (W - wC) / 2);
    EXPECT_EQ(line[2].text.substr(0, 3), "...");
    EXPECT_EQ(line[2].text.substr(line[2].text.size() - 3), "END"); // shortened from the front
    EXPECT_EQ(line[2].x + int(line[2].text.size()) * 12, laid.layout.right());
}

// Layout mode 1 prints the drawn pages alone, with their headers as contents entries. The page
// with the blank header gets no entry but still counts, so the numbers go from 2 to 4.
TEST(AiPrintContents, DrawnPagesContents) {
    AiReport report;
    report.setLayout(true, true, 1);
    const char* titles[] = {"Sheet A", "", "Sheet C"};
    for (const char* t : titles)
        report.appendPage()->m_header = t;
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 4);
    const std::vector<Entry> entries = contentsEntries(laid);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].firstWord, "Sheet");
    EXPECT_EQ(entries[0].number, "2");
    EXPECT_EQ(entries[1].number, "4");
    EXPECT_EQ(laid.page(0).m_contents.first()->item.texts.first()->item.x,
              laid.layout.left() + 8 * laid.layout.charWidth());
    EXPECT_EQ(laid.page(0).m_dottedLines.count(), 2);
    EXPECT_STREQ(laid.page(3).m_header[2].text(), "Sheet C");
    EXPECT_STREQ(laid.page(3).m_footer[1].text(), "Page 4/4");
}

// A report laid out at resolution 0.5 (H = 2, recorder units doubled) is the resolution-1 layout doubled.
AiReport mixedReport(double resolution) {
    AiReport report;
    report.m_resolution = resolution;
    report.setLayout(true, true, 2);
    report.m_headerTexts[1] = "Scaled";
    report.m_headerTexts[2] = "Project";
    report.appendIndentedText(0, "One");
    report.appendText("some words that wrap over the line more than once when the page is narrow enough, "
                      "and then some more words to be sure");
    report.appendIndentedText(1, "Two");
    AiReportTable& t = report.appendItemOfKind(AiReportItem_Table)->m_table;
    t.setSize(80, 3);
    t.m_headerRowCount = 1;
    // Each row has text in one column only: row 4 writes "4" in column 1. The 80 rows give the
    // layout a long table to scale.
    for (int r = 0; r < 80; ++r)
        t.cell(r, r % 3)->appendFormat("%d", r);
    t.cell(3, 1)->m_red = 200;
    report.appendIndentedText(2, "Three");
    AiPrintDc dc(&report);
    int w, h;
    dc.setPaper(w, h, 0, 0);
    dc.beginDocument("", 0, 0);
    dc.line(100, 100, 300, 400);
    dc.setFont(12, 1);
    dc.text(200, 500, "label", 2, 0);
    dc.circle(250, 250, 20);
    report.m_pages.last()->item.m_header = "Drawn";
    return report;
}

TEST(AiPrintContents, HalfResolutionDoublesTheLayout) {
    const AiReport one = mixedReport(1.0);
    const AiReport half = mixedReport(0.5);
    Laid a(one, aiPrintSizeFactor(one.m_resolution, 1));
    Laid b(half, aiPrintSizeFactor(half.m_resolution, 1));
    ASSERT_EQ(b.layout.sizeFactor(), 2);
    ASSERT_EQ(a.layout.pageCount(), b.layout.pageCount());
    const int tolerance = 4; // integer halves, truncated recorder units and font pixel heights
    for (int p = 0; p < a.layout.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_LE(std::abs(b.page(p).m_width - 2 * a.page(p).m_width), 1);
        const std::vector<PlacedText> ta = pageTexts(a.page(p)), tb = pageTexts(b.page(p));
        ASSERT_EQ(ta.size(), tb.size());
        for (size_t i = 0; i < ta.size(); ++i) {
            EXPECT_EQ(ta[i].text, tb[i].text);
            EXPECT_LE(std::abs(tb[i].x - 2 * ta[i].x), tolerance) << ta[i].text;
            EXPECT_LE(std::abs(tb[i].y - 2 * ta[i].y), tolerance) << ta[i].text;
        }
        ASSERT_EQ(a.page(p).m_blackLines.count(), b.page(p).m_blackLines.count());
        // Walks a's lines in step with b's. The count check above has to come first, as la is
        // advanced without an end test.
        auto la = a.page(p).m_blackLines.begin();
        for (const AiPrintLine& lb : b.page(p).m_blackLines) {
            EXPECT_LE(std::abs(lb.m_x1 - 2 * la->m_x1) + std::abs(lb.m_y2 - 2 * la->m_y2), tolerance);
            ++la;
        }
        ASSERT_EQ(a.page(p).m_penGroups.count(), b.page(p).m_penGroups.count());
        // Flow pages have no pen strokes, so first() may only be used where a group exists.
        if (!a.page(p).m_penGroups.isEmpty()) {
            const AiPrintIntPoint& pa = a.page(p).m_penGroups.first()->item.m_polylines.first()->item.last()->item;
            const AiPrintIntPoint& pb = b.page(p).m_penGroups.first()->item.m_polylines.first()->item.last()->item;
            EXPECT_LE(std::abs(pb.m_x - 2 * pa.m_x), tolerance);
            EXPECT_LE(std::abs(pb.m_y - 2 * pa.m_y), tolerance);
        }
    }
}

} // namespace

namespace {

// The flow followed by the drawn pages: every page carries one header line and one footer line, numbered over all
// pages.
TEST(AiPrintContents, FlowAndDrawnPagesGetOneSetOfPageLines) {
    AiReport report = flowReport(true, false);
    // Replaces the layout mode 0 set by flowReport with 2, which prints the flow and then the
    // drawn pages.
    report.setLayout(true, false, 2);
    report.appendIndentedText(0, "Flow");
    report.appendPage()->m_header = "Drawn";
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 2);
    for (int n = 0; n < 2; ++n) {
        std::vector<std::string> footer;
        for (const PlacedText& t : pageTexts(laid.page(n)))
            if (t.y == laid.layout.bottom())
                footer.push_back(t.text);
        // Comparing the whole list also catches a second footer line, which a search for the right
        // text would miss.
        EXPECT_EQ(footer, std::vector<std::string>{"Page " + std::to_string(n + 1) + "/2"}) << n;
    }
}

} // namespace

namespace {

// The flow followed by the drawn pages: one contents for both, numbered over all pages.
TEST(AiPrintContents, FlowAndDrawnPagesShareOneContents) {
    AiReport report = flowReport(true, true);
    report.setLayout(true, true, 2);
    report.appendIndentedText(0, "Flow");
    report.appendItemOfKind(AiReportItem_PageBreak);
    report.appendIndentedText(0, "More");
    report.appendPage()->m_header = "Drawn";
    report.appendPage()->m_header = "Last";
    Laid laid(report);
    ASSERT_EQ(laid.layout.pageCount(), 5);
    EXPECT_EQ(laid.layout.contentsPageCount(), 1);
    const std::vector<Entry> entries = contentsEntries(laid);
    ASSERT_EQ(entries.size(), 4u);
    const char* words[] = {"1", "2", "Drawn", "Last"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].firstWord, words[i]);
        // The contents take page 1 and each of the four headings stands on a page of its own, so
        // entry 0 points to page 2 and entry 3 to page 5.
        EXPECT_EQ(entries[i].number, std::to_string(i + 2));
    }
    EXPECT_STREQ(laid.page(4).m_footer[1].text(), "Page 5/5");
}

} // namespace

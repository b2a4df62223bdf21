/*
 * Turns a report into pages of positioned texts, lines and shapes in pixel coordinates with y
 * growing downwards. setup fixes margins and font metrics and has to run before build, since the
 * placing methods measure against the margins and divide by line heights. build discards the
 * former pages, then lays the flow of headings, paragraphs, tables and drawings, the separately
 * drawn pages, or both, and adds contents and frame texts at the end. The placing methods share a
 * cursor of current page, current text group and m_y; newFlowPage resets all three, so any of them
 * may find itself on another page after a call that places text.
 */
#include "ai_printlayout.h"

#include "ai_checkedint.h"
#include "ai_progress.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

bool isPrintSpace(char c) {
    return aiPrintIsSpace(c);
}
bool isPrintBlank(const AIString& text) {
    return aiPrintIsBlank(text);
}

// Point size and pixel height of the ten fonts, in units of H.
// Rows of a table wrapped between two calls to the build's watcher.
constexpr int kRowsBetweenProgress = 64;

// Index 0 is the body font, a heading of level n uses index n + 1, and 6 to 9 are small sizes.
// Both arrays go together by index and are multiplied by H in setup: with H = 2 the body font has
// 16 points and 24 pixels.
const int kFontPoints[AiPrintLayout::kFontCount] = {8, 20, 16, 12, 11, 10, 4, 5, 6, 7};
const int kFontPixels[AiPrintLayout::kFontCount] = {12, 26, 22, 16, 15, 14, 6, 7, 9, 10};

// A text block's font size picks one of the small fonts.
int fontOfBlockSize(int size) {
    // In units of H, sizes 8 and 9 get the 7 point font, 6 and 7 the 6 point font, and 5 or less
    // the 4 point font. Anything from 10 up falls through to the body font of 8 points.
    if (size == 8 || size == 9)
        return 9;
    if (size == 6 || size == 7)
        return 8;
    if (size <= 5)
        return 6;
    return 0;
}

int shiftY(int y, int offset) {
    return y + offset;
}

} // namespace

// Unlike the C library's isspace, this counts the zero byte as space and leaves out the form feed,
// code 12. It doesn't depend on the locale, and bytes above 127, as in UTF-8 text, are never taken
// for space.
bool aiPrintIsSpace(char c) {
    return c == 0 || c == 9 || c == 10 || c == 11 || c == 13 || c == 32;
}

// An empty text is blank too, as the loop finds nothing that speaks against it.
bool aiPrintIsBlank(const AIString& text) {
    for (int i = 0; i < text.getLength(); ++i)
        if (!aiPrintIsSpace(text.charAt(i)))
            return false;
    return true;
}

// A resolution between 0 and 1 gives numerator / resolution, at least 1: numerator 1 and
// resolution 0.25 give 4. A resolution of 1 or more, zero, a negative value or NaN fails the test
// and gives 1. The upper bound keeps a tiny resolution from overflowing the int.
int aiPrintSizeFactor(double resolution, double numerator) {
    if (resolution > 0.00000001 && resolution < 1)
        return aiClampToInt(numerator / resolution, 1, INT_MAX);
    return 1;
}

AiPrintLayout::AiPrintLayout()
    : m_top(0), m_bottom(0), m_left(0), m_right(0), m_textTop(0), m_textBottom(0), m_y(0), m_charWidth(5), m_H(1),
      m_page(nullptr), m_group(nullptr), m_contentsPages(0) {
    for (int& w : m_fontCharWidths)
        w = 5;
    for (int i = 0; i < kHeadingLevels; ++i)
        m_headingCounters[i] = 0;
    for (AiDashPattern& d : m_dashes)
        d = AiDashPattern{0, {0, 0, 0, 0}};
}

// Null for an index out of range. The layout keeps the ownership, and the next build deletes the
// page, so the pointer must not be kept beyond that.
AiRenderedPage* AiPrintLayout::page(int index) const {
    return (index >= 0 && index < pageCount()) ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

int AiPrintLayout::textWidth(AiTextMeasure& measure, const AiPrintFontStyle& font, const char* text) const {
    int w = 0, h = 0;
    measure.textExtent(font, text, &w, &h);
    return w;
}

namespace {

int measuredWidth(AiTextMeasure& measure, const AiPrintFontStyle& font, const char* text) {
    int w = 0, h = 0;
    measure.textExtent(font, text, &w, &h);
    return w;
}

// The longest start of the n bytes at s (one at least) that fits the limit, found by doubling and then halving
// its length, so that a long word costs no more measures than the log of its length per line.
int fittingStart(AiTextMeasure& measure, const AiPrintFontStyle& font, const char* s, int n, int limit) {
    AIString candidate;
    auto fits = [&](int count) {
        candidate.clear();
        candidate.append(s, count);
        return measuredWidth(measure, font, candidate.text()) <= limit;
    };
    // good is a length taken to fit, bad one still to be tried or found too long. With 10 bytes of
    // which 5 fit, 2 and 4 fit and 8 does not; halving between 4 and 8 then tries 6 and 5 and
    // returns 5. One byte is accepted unmeasured, so the caller's cutting loop always moves on.
    int good = 1, bad = 2;
    while (bad < n && fits(bad)) {
        good = bad;
        bad *= 2;
    }
    // Doubling may overshoot n. n itself counts as too long without a measure, because the caller
    // comes here only with a piece that did not fit as a whole.
    bad = std::min(bad, n);
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

} // namespace

// Lines are filled greedily: a word is tried together with the line so far, and that line is put
// out only when the two are too wide. A blank text gives an empty vector, not one empty line.
std::vector<AIString> AiPrintLayout::wrapToWidth(AiTextMeasure& measure, const AiPrintFontStyle& font,
                                                 const AIString& text, int limit) {
    std::vector<AIString> lines;
    if (isPrintBlank(text))
        return lines;
    const char* s = text.text();
    const int length = text.getLength();
    // The common case of a short value costs a single measure, and the text is returned unchanged,
    // with inner runs of blanks kept.
    if (!std::memchr(s, '\n', static_cast<size_t>(length)) && measuredWidth(measure, font, s) <= limit) {
        lines.push_back(text);
        return lines;
    }
    AIString line, candidate;
    int pos = 0;
    for (;;) {
        bool lineFeed = false;
        while (pos < length && isPrintSpace(s[pos]))
            lineFeed = lineFeed || s[pos++] == '\n';
        if (pos >= length)
            break;
        if (lineFeed && !line.isEmpty()) {
            lines.push_back(line);
            line.clear();
        }
        const int start = pos;
        while (pos < length && !isPrintSpace(s[pos]))
            ++pos;
        // Line and word are measured as one string, so the blank between them counts towards the
        // limit.
        candidate = line;
        if (!candidate.isEmpty())
            candidate.append(' ');
        candidate.append(s + start, pos - start);
        if (measuredWidth(measure, font, candidate.text()) <= limit) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines.push_back(line);
        // A word wider than the line is cut where each line is full; its rest begins the next line.
        int from = start;
        // line ends up holding the rest of the word and stays open, so that following words can
        // join it. A rest of one byte ends the loop whatever its width, so a limit narrower than a
        // character, even a negative one, cannot keep it running.
        for (;;) {
            line.clear();
            line.append(s + from, pos - from);
            if (pos - from <= 1 || measuredWidth(measure, font, line.text()) <= limit)
                break;
            const int fits = fittingStart(measure, font, s + from, pos - from, limit);
            candidate.clear();
            candidate.append(s + from, fits);
            lines.push_back(candidate);
            from += fits;
        }
    }
    if (!line.isEmpty())
        lines.push_back(line);
    return lines;
}

// ---- setup ------------------------------------------------------------------------------------------------

void AiPrintLayout::setup(AiTextMeasure& measure, int paperType, int H) {
    // A factor below 1 is taken as 1, so that no font size or margin shrinks to zero or turns
    // negative.
    m_H = std::max(H, 1);
    // Page in units of H: A4 794 x 1120, A3 1120 x 1588; landscape turns it.
    int pageW = 794, pageH = 1120;
    if (paperType == 1)
        std::swap(pageW, pageH);
    else if (paperType == 2) {
        pageW = 1120;
        pageH = 1588;
    } else if (paperType == 3) {
        pageW = 1588;
        pageH = 1120;
    }
    // The margins do not turn with the paper. For A4 portrait and a factor of 1 the frame spans x
    // 80 to 700 and y 60 to 1060, and the flow's text area y 100 to 1020, which leaves a strip of
    // 40 inside the frame at top and bottom.
    m_top = 60 * m_H;
    m_left = 80 * m_H;
    m_bottom = (pageH - 60) * m_H;
    m_right = (pageW - 94) * m_H;

    for (int i = 0; i < kFontCount; ++i) {
        AiPrintFont& f = m_fonts[i];
        f.style.pointSize = kFontPoints[i] * m_H;
        f.style.pixelHeight = kFontPixels[i] * m_H;
        f.style.family = AiPrintFontStyle::Swiss;
        f.style.bold = false;
        // One blank stands for the whole font: its height becomes the line height and its width
        // the gap between words. The height must not come back as zero, as the table code divides
        // by it.
        measure.textExtent(f.style, " ", &f.spaceWidth, &f.lineHeight);
        f.left = m_left;
        f.right = m_right;
        m_fontCharWidths[i] = measure.averageCharWidth(f.style);
    }
    m_charWidth = m_fontCharWidths[0];
    m_textTop = m_top + 40 * m_H;
    m_textBottom = m_bottom - 40 * m_H;
    m_y = m_textTop;
}

// Lengths are scaled by the factor and kept within 1 to 256, and entries beyond the pattern's
// count are 0. Factor 3 turns {8, 2} into {24, 6}; factor 100 turns it into {256, 200}.
void AiPrintLayout::prepareDashes(int factor) {
    static const AiDashPattern base[6] = {
        {2, {1, 1, 0, 0}}, {2, {1, 2, 0, 0}}, {2, {8, 2, 0, 0}},
        {2, {4, 2, 0, 0}}, {4, {8, 2, 2, 2}}, {4, {4, 2, 1, 2}},
    };
    for (int t = 0; t < 6; ++t) {
        m_dashes[t].count = base[t].count;
        for (int i = 0; i < 4; ++i)
            m_dashes[t].dashes[i] = i < base[t].count ? std::min(std::max(factor * base[t].dashes[i], 1), 256) : 0;
    }
}

// ---- build ------------------------------------------------------------------------------------------------

void AiPrintLayout::build(const AiReport& report, AiTextMeasure& measure, AIProgress* progress) {
    // All state of an earlier build is cleared first, the heading numbers included, so one object
    // can build several reports in turn. Margins and font metrics stay as setup left them.
    m_progress = progress;
    m_placed = 0;
    // The total counts items and drawn pages whatever the mode is, while runFlow and runDrawnPages
    // each advance only by their own part. In mode 0 or 1 those steps may therefore end below the
    // total.
    m_toPlace = static_cast<long long>(report.m_items.count()) + report.m_pages.count();
    m_pages.clear();
    m_page = nullptr;
    m_group = nullptr;
    for (int i = 0; i < kHeadingLevels; ++i) {
        m_headingCounters[i] = 0;
        m_headingTitles[i].clear();
    }
    m_chapterPath.clear();
    m_contentsPages = 0;
    prepareDashes(1);

    // With both passes, one contents lists the flow's headings and the drawn pages' titles, and every page gets
    // one set of header and footer lines, numbered over all pages.
    const int mode = report.m_layoutMode;
    // Mode 0 lays the flow, 1 the drawn pages, 2 both in this order. Any other value lays nothing.
    if (mode == 0) {
        runFlow(report, measure);
        addContents(report, measure);
    } else if (mode == 1) {
        runDrawnPages(report, measure);
        addDrawnPagesContents(report, measure);
    } else if (mode == 2) {
        runFlow(report, measure);
        // Has to be taken before the drawn pages are appended, as it marks where they begin.
        const size_t flowPages = m_pages.size();
        runDrawnPages(report, measure);
        addContentsFor(report, measure, flowPages);
    }
    if (report.m_withFrame) {
        setPageTexts(report);
        addPageLines(measure);
    }

    // The paper size is written in one go at the end, so that it reaches every page in the list,
    // whichever step added it.
    const int width = aiClampToInt(report.m_pageWidth, INT_MIN, INT_MAX);
    const int height = aiClampToInt(report.m_pageHeight, INT_MIN, INT_MAX);
    for (auto& p : m_pages) {
        p->m_width = width;
        p->m_height = height;
    }
    // No page is being filled any more, and the watcher belongs to the caller, so no pointer to it
    // is kept after the build.
    m_page = nullptr;
    m_group = nullptr;
    m_progress = nullptr;
}

// The frame is only a rule at the top and one at the bottom; the sides stay open.
void AiPrintLayout::addFrameRules(AiRenderedPage* page) {
    page->m_blackLines.append(AiPrintLine(m_left, m_top, m_right, m_top));
    page->m_blackLines.append(AiPrintLine(m_left, m_bottom, m_right, m_bottom));
}

// Makes a new page the current one. The old text group belongs to the page before, so it is
// dropped, and callers that go on writing need a new one. With blankHeader the right header stays
// empty for the heading that follows to fill; otherwise the page carries on the path of the
// current chapter.
AiRenderedPage* AiPrintLayout::newFlowPage(const AiReport& report, bool blankHeader) {
    m_pages.emplace_back(new AiRenderedPage());
    m_page = m_pages.back().get();
    if (!blankHeader)
        m_page->m_header[AiRenderedPage::Right] = m_chapterPath;
    if (report.m_withFrame)
        addFrameRules(m_page);
    m_group = nullptr;
    m_y = m_textTop;
    return m_page;
}

// Needs a current page, which owns the group. Plain texts go into this group until another one is
// begun or the page changes.
AiRenderedTextGroup* AiPrintLayout::newTextGroup(int font) {
    m_group = m_page->m_textGroups.appendNew();
    m_group->font = font;
    return m_group;
}

void AiPrintLayout::runFlow(const AiReport& report, AiTextMeasure& measure) {
    // The first page exists before the first item, so even an empty report gives one page. Its
    // header is left for the first heading.
    newFlowPage(report, true);
    for (const AiReportItem& item : report.m_items) {
        // When the watcher says no, the flow stops here and the pages laid so far stay.
        if (!aiProgressAdvance(m_progress, m_placed++, m_toPlace))
            return;
        switch (item.m_kind) {
            case AiReportItem_Heading:
                placeHeading(report, measure, item.m_level, item.m_text, 0);
                break;
            case AiReportItem_Paragraph:
                newTextGroup(0);
                placeWords(report, measure, item.m_text, 0, true);
                // placeWords leaves m_y on the last line it wrote, so this moves to the line
                // below.
                m_y += m_fonts[0].lineHeight;
                break;
            case AiReportItem_Table:
                placeTable(report, measure, item.m_table);
                break;
            case AiReportItem_Drawing:
                // An item without a drawing is skipped together with its title.
                if (!item.m_drawing)
                    break;
                // The drawing's height goes along as the room to keep, so that title and drawing
                // land on the same page. A level outside the heading range means a drawing without
                // a title.
                if (item.m_level >= 0 && item.m_level < kHeadingLevels)
                    placeHeading(report, measure, item.m_level, item.m_text, item.m_drawing->m_height);
                // Tested again here for a drawing that has no title, and for one that a title of
                // many lines has pushed down.
                if (m_textBottom < m_y + item.m_drawing->m_height)
                    newFlowPage(report, false);
                placeDrawnPage(measure, *item.m_drawing, m_y);
                m_y += item.m_drawing->m_height;
                break;
            case AiReportItem_PageBreak:
                newFlowPage(report, false);
                break;
            default:
                break;
        }
    }
}

void AiPrintLayout::placeHeading(const AiReport& report, AiTextMeasure& measure, int level, const AIString& text,
                                 int keep) {
    if (level < 0 || level >= kHeadingLevels || !m_page)
        return;
    const int f = level + 1;
    const int lh = m_fonts[f].lineHeight;
    // Half a line of space sets the heading off from what is above, but not on a page that has no
    // text group yet.
    if (!m_page->m_textGroups.isEmpty())
        m_y += lh / 2;
    // A heading keeps ten lines (and its drawing) with it; the new page takes the new heading's path.
    if (m_textBottom < m_y + 10 * lh + keep)
        newFlowPage(report, true);
    newTextGroup(f);

    // The heading's own counter goes up and the deeper ones start again: after 2.1.3 a heading of
    // level 1 becomes 2.2, and the next one of level 2 becomes 2.2.1. A level that was skipped
    // shows as 0, so level 2 straight after 1 gives 1.0.1.
    ++m_headingCounters[level];
    m_headingTitles[level] = text;
    for (int l = level + 1; l < kHeadingLevels; ++l) {
        m_headingCounters[l] = 0;
        m_headingTitles[l].clear();
    }
    AIString number;
    for (int l = 0; l <= level; ++l) {
        if (l > 0)
            number.append('.');
        number.appendFormat("%d", m_headingCounters[l]);
    }
    number.append(' ');
    // The path is the number followed by the titles from the top level down, such as Plan | Walls
    // behind 2.1. Blank titles are left out, with their separator.
    m_chapterPath = number;
    bool first = true;
    for (int l = 0; l <= level; ++l) {
        if (isPrintBlank(m_headingTitles[l]))
            continue;
        m_chapterPath.append(first ? " " : " | ");
        m_chapterPath.append(m_headingTitles[l]);
        first = false;
    }
    // Only an empty header is filled. A page with several headings keeps the path of the first,
    // and a page that began inside a chapter keeps that chapter's path.
    if (isPrintBlank(m_page->m_header[AiRenderedPage::Right]))
        m_page->m_header[AiRenderedPage::Right] = m_chapterPath;

    AIString heading = number;
    heading.append(text);
    // Recorded before the words are placed, because placeWords may itself start a page, and the
    // heading belongs to the one where it begins.
    m_page->m_headings.append(heading, f);
    // With false, a line feed inside the heading counts as an ordinary blank.
    placeWords(report, measure, heading, f, false);
    m_y += lh;
}

// Every word becomes a text with its own x, starting at the left edge on the line m_y. On return
// m_y is still on the last line used, and the caller steps below it. With lineBreaks, a run of
// white space that contains a line feed starts one new line, however many feeds it holds; before
// the first word it has no effect.
void AiPrintLayout::placeWords(const AiReport& report, AiTextMeasure& measure, const AIString& text, int font,
                               bool lineBreaks) {
    const AiPrintFont& f = m_fonts[font];
    const char* s = text.text();
    const int length = text.getLength();
    int x = f.left;
    bool lineStart = true;
    int pos = 0;
    AIString word;
    for (;;) {
        bool lineFeed = false;
        while (pos < length && isPrintSpace(s[pos])) {
            lineFeed = lineFeed || s[pos] == '\n';
            ++pos;
        }
        if (pos >= length)
            break;
        if (lineFeed && lineBreaks && !lineStart) {
            x = f.left;
            m_y += f.lineHeight;
            lineStart = true;
        }
        const int start = pos;
        while (pos < length && !isPrintSpace(s[pos]))
            ++pos;
        word.clear();
        word.append(s + start, pos - start);
        // A word wider than the line (a long name or path) is cut into lines of its own.
        const std::vector<AIString> pieces = textWidth(measure, f.style, word.text()) > f.right - f.left
                                                 ? wrapToWidth(measure, f.style, word, f.right - f.left)
                                                 : std::vector<AIString>(1, word);
        for (const AIString& piece : pieces) {
            const int w = textWidth(measure, f.style, piece.text());
            // The first piece of a line is never moved down, however wide it is, since a new line
            // would offer it no more room.
            if (x + w > f.right && !lineStart) {
                x = f.left;
                m_y += f.lineHeight;
            }
            // m_y is the top of the line, so a line may begin right at m_textBottom and use the
            // strip above the frame's lower rule. x needs no reset, as m_y only moves on where x
            // has gone back to the left edge. The new page has no group yet, hence the one begun
            // here.
            if (m_y > m_textBottom) {
                newFlowPage(report, false);
                newTextGroup(font);
            }
            if (!m_group)
                newTextGroup(font);
            m_group->texts.append(AiRenderedText(x, m_y, piece));
            x += w + f.spaceWidth;
            lineStart = false;
        }
    }
}

// ---- tables -----------------------------------------------------------------------------------------------

// Each column is as wide as its declared characters, and wider where a caption or value would run into the next
// column or off the page.
std::vector<int> AiPrintLayout::columnWidths(AiTextMeasure& measure, const AiReportTable& table, int font) const {
    const AiPrintFont& f = m_fonts[font];
    std::vector<int> widths;
    for (int c = 0; c < table.m_columnCount; ++c) {
        const AiReportColumn& col = table.m_columns[c];
        // The declared width counts characters of average width, and a negative one counts as 0.
        // With 10 characters of 5 the column starts at 50; a value 58 wide with a blank of 3
        // widens it to 61. The extra blank is the gap that placeCell leaves beside the grid line.
        int w = std::max(col.m_width, 0) * m_fontCharWidths[font];
        auto widen = [&](const AIString& text) {
            if (!isPrintBlank(text))
                w = std::max(w, textWidth(measure, f.style, text.text()) + f.spaceWidth);
        };
        widen(col.m_caption);
        // Whatever m_headerRowCount says, m_subHeader is read at 0 to 2 only.
        for (int i = 0; i < std::min(std::max(table.m_headerRowCount, 0), 3); ++i)
            widen(col.m_subHeader[i]);
        for (int r = 0; r < table.m_rowCount; ++r)
            widen(table.m_rows[r][c].m_text);
        widths.push_back(w);
    }
    return widths;
}

// A table wider than the frame is set in smaller type, down to the smallest table font; when it is still too
// wide its columns continue in following tables, each led again by the key column (the one that names a row).
AiPrintLayout::TableFit AiPrintLayout::fitTable(AiTextMeasure& measure, const AiReportTable& table) const {
    const int room = m_right - m_left;
    TableFit fit;
    // The body font is tried first. When the small font is too wide as well, its widths stay in
    // fit and the steps below work with them.
    for (int font : {0, kSmallestTableFont}) {
        fit.font = font;
        fit.widths = columnWidths(measure, table, font);
        int total = 0;
        for (int w : fit.widths)
            total += w;
        if (total <= room)
            break;
    }
    // Columns wider than half the frame share what the others leave, a quarter of the frame at least: their
    // values wrap, and any two columns fit side by side.
    int narrow = 0, wide = 0;
    for (int w : fit.widths) {
        if (w > room / 2)
            ++wide;
        else
            narrow += w;
    }
    if (wide > 0) {
        // With room 620 and widths 100, 500 and 400, the last two count as wide and share the 520
        // left over, which gives 100, 260 and 260. The minimum below keeps a column that needs
        // less than its share at its own width.
        const int share = std::max((room - narrow) / wide, room / 4);
        for (int& w : fit.widths)
            if (w > room / 2)
                w = std::min(w, share);
    }

    // A key column out of range falls back to column 0, which exists because placeTable turns away
    // a table without columns.
    const int key = table.m_keyColumn >= 0 && table.m_keyColumn < table.m_columnCount ? table.m_keyColumn : 0;
    // The first part keeps the columns' order; when the key column would not be in it, every part leads with it.
    for (bool keyLeadsFirst : {false, true}) {
        // Take room 620 and widths 100, 300, 200, 250. With key 0 the first pass gives the parts 0
        // 1 2 and 0 3 and is kept. With key 3 its first part 0 1 2 lacks the key, so the second
        // pass starts afresh and gives 3 0, 3 1 and 3 2.
        fit.parts.clear();
        std::vector<int> part;
        int used = 0;
        if (keyLeadsFirst) {
            part.push_back(key);
            used = fit.widths[key];
        }
        for (int c = 0; c < table.m_columnCount; ++c) {
            if (c == key && (keyLeadsFirst || !fit.parts.empty()))
                continue; // it leads this part already
            // Without the test for the part's size, a part could be closed that holds nothing but
            // the key column.
            if (part.size() > 1 && used + fit.widths[c] > room) {
                fit.parts.push_back(part);
                part.assign(1, key);
                used = fit.widths[key];
            }
            part.push_back(c);
            used += fit.widths[c];
        }
        fit.parts.push_back(part);
        const std::vector<int>& first = fit.parts.front();
        if (std::find(first.begin(), first.end(), key) != first.end())
            break;
    }
    return fit;
}

// A cell taller than maxLines keeps its first lines, the last one ending in "...".
AiPrintLayout::WrappedRow AiPrintLayout::wrapRow(AiTextMeasure& measure, const TableFit& fit,
                                                 const std::vector<int>& columns,
                                                 const std::vector<const AIString*>& texts, int maxLines) const {
    // texts runs parallel to columns, and so do the cells of the result: they are indexed by the
    // place in this part, not by the table's column number. The row is as many lines high as its
    // tallest cell.
    const AiPrintFont& f = m_fonts[fit.font];
    WrappedRow row;
    for (size_t i = 0; i < columns.size(); ++i) {
        // The gap of one blank beside the grid line is not available to the text.
        const int limit = fit.widths[columns[i]] - f.spaceWidth;
        std::vector<AIString> lines = wrapToWidth(measure, f.style, *texts[i], limit);
        if (static_cast<int>(lines.size()) > maxLines) {
            lines.resize(static_cast<size_t>(std::max(maxLines, 1)));
            AIString& last = lines.back();
            AIString cut;
            // The last line kept loses its end step by step until it fits together with the dots.
            // At length 0 the dots stand alone, fitting or not, which ends the search.
            for (int keep = last.getLength(); keep >= 0; --keep) {
                cut.clear();
                cut.append(last.text(), keep);
                cut.append("...");
                if (keep == 0 || textWidth(measure, f.style, cut.text()) <= limit)
                    break;
            }
            last = cut;
        }
        row.lines = std::max(row.lines, static_cast<int>(lines.size()));
        row.cells.push_back(std::move(lines));
    }
    return row;
}

void AiPrintLayout::placeTable(const AiReport& report, AiTextMeasure& measure, const AiReportTable& table) {
    if (!m_page || table.m_columnCount <= 0 || !table.m_columns)
        return;
    // One fit serves all parts, so they share font and column widths. A line of space separates
    // each part from the one before.
    const TableFit fit = fitTable(measure, table);
    for (size_t i = 0; i < fit.parts.size(); ++i) {
        if (i > 0)
            m_y += m_fonts[fit.font].lineHeight;
        placeTablePart(report, measure, table, fit, fit.parts[i]);
    }
}

void AiPrintLayout::placeTablePart(const AiReport& report, AiTextMeasure& measure, const AiReportTable& table,
                                   const TableFit& fit, const std::vector<int>& columns) {
    const int h = m_fonts[fit.font].lineHeight;
    // The number of lines on an empty page. A header row may take a quarter of them, and as there
    // are at most four, the header stays within a page of usual height. With 40 lines, a header
    // row is cut at 10, and after a header of 2 lines a table row is cut at 38.
    const int pageLines = std::max((m_textBottom - m_textTop) / h, 2);
    std::vector<WrappedRow> header;
    int headerLines = 0;
    std::vector<const AIString*> texts(columns.size());
    for (int line = 0; line < std::min(std::max(table.m_headerRowCount, 0), 3) + 1; ++line) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const AiReportColumn& col = table.m_columns[columns[i]];
            texts[i] = line == 0 ? &col.m_caption : &col.m_subHeader[line - 1];
        }
        header.push_back(wrapRow(measure, fit, columns, texts, std::max(pageLines / 4, 1)));
        headerLines += header.back().lines;
    }
    // A row never takes more than a page beside the header.
    std::vector<WrappedRow> rows;
    // All rows are wrapped before one is placed, because the page breaks need their heights.
    // m_placed does not advance here, as the table is a single item; the call reports and asks
    // whether to go on, and a refusal leaves this part of the table out.
    for (int r = 0; r < table.m_rowCount; ++r) {
        // A table of a large project holds thousands of rows.
        if (r % kRowsBetweenProgress == 0 && !aiProgressAdvance(m_progress, m_placed, m_toPlace))
            return;
        for (size_t i = 0; i < columns.size(); ++i)
            texts[i] = &table.m_rows[r][columns[i]].m_text;
        rows.push_back(wrapRow(measure, fit, columns, texts, std::max(pageLines - headerLines, 1)));
    }

    // This also covers a table without rows, which the test inside the loop passes over.
    if (m_textBottom < m_y + 3 * h)
        newFlowPage(report, false);
    // Each round places the header again and as many rows as the page holds. freshPage is set
    // after the first break; without it a row too tall for the room beside the header would cause
    // another break and leave an empty page behind.
    int row = 0;
    bool freshPage = false;
    for (;;) {
        // Header lines and at least one row go together; a fresh page always takes them.
        if (!freshPage && row < table.m_rowCount && (m_textBottom - m_y) / h < headerLines + rows[row].lines)
            newFlowPage(report, false);
        const int next = placeTableStep(measure, table, fit, columns, header, rows, row);
        if (next < 0)
            break;
        newFlowPage(report, false);
        freshPage = true;
        row = next;
    }
}

// Places the header lines and the rows that fit from firstRow on; the next row, or -1 when the table is done.
int AiPrintLayout::placeTableStep(AiTextMeasure& measure, const AiReportTable& table, const TableFit& fit,
                                  const std::vector<int>& columns, const std::vector<WrappedRow>& header,
                                  const std::vector<WrappedRow>& rows, int firstRow) {
    if (!m_page)
        return -1;
    const int h = m_fonts[fit.font].lineHeight;
    const int lineFit = (m_textBottom - m_y) / h;
    int lines = 0;
    for (const WrappedRow& w : header)
        lines += w.lines;
    const int headerLines = lines;
    // The first row is taken without a test, so every call moves on by a row at least and the
    // caller's loop ends. With room for 12 lines, a header of 2 and rows of 3 lines each, the sum
    // runs 5, 8, 11, and the fourth row would need 14, so three are placed.
    int last = firstRow;
    while (last < table.m_rowCount && (last == firstRow || lines + rows[last].lines <= lineFit))
        lines += rows[last++].lines;
    // The table gets a group in its own font, as placeCell adds its plain texts to the current
    // group.
    newTextGroup(fit.font);

    // Grid: column boundaries, the top line, the line under the header and one under each row.
    std::vector<int> bounds(1, m_left);
    for (int c : columns)
        bounds.push_back(bounds.back() + fit.widths[c]);
    for (int x : bounds)
        m_page->m_blackLines.append(AiPrintLine(x, m_y, x, m_y + lines * h));
    auto horizontal = [&](int y) { m_page->m_blackLines.append(AiPrintLine(m_left, y, bounds.back(), y)); };
    horizontal(m_y);
    horizontal(m_y + headerLines * h);
    // The lines run on a y of their own, because m_y must still stand at the table's top when the
    // texts are placed below.
    for (int r = firstRow, y = m_y + headerLines * h; r < last; ++r) {
        y += rows[r].lines * h;
        horizontal(y);
    }

    for (size_t line = 0; line < header.size(); ++line) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const AiReportColumn& col = table.m_columns[columns[i]];
            const std::vector<AIString>& texts = header[line].cells[i];
            for (size_t k = 0; k < texts.size(); ++k)
                placeCell(measure, texts[k], fit.font, table.m_headerBold != 0, table.m_headerRed, table.m_headerGreen,
                          table.m_headerBlue, bounds[i], m_y + static_cast<int>(k) * h, fit.widths[columns[i]],
                          col.m_align);
        }
        // m_y moves by the height of the tallest cell only after all cells of the row are placed,
        // as each of them counts its lines from the row's top.
        m_y += header[line].lines * h;
    }
    for (int r = firstRow; r < last; ++r) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const AiReportCell& cell = table.m_rows[r][c];
            const std::vector<AIString>& texts = rows[r].cells[i];
            for (size_t k = 0; k < texts.size(); ++k)
                placeCell(measure, texts[k], fit.font, cell.m_bold != 0, cell.m_red, cell.m_green, cell.m_blue,
                          bounds[i], m_y + static_cast<int>(k) * h, fit.widths[c], table.m_columns[c].m_align);
        }
        m_y += rows[r].lines * h;
    }
    // -1 says that no row is left. m_y then stands right below the table, where the next item
    // continues.
    return last < table.m_rowCount ? last : -1;
}

// columnWidth in pixels.
void AiPrintLayout::placeCell(AiTextMeasure& measure, const AIString& text, int font, bool bold, unsigned char r,
                              unsigned char g, unsigned char b, int x0, int y, int columnWidth, int align) {
    if (isPrintBlank(text))
        return;
    const AiPrintFont& f = m_fonts[font];
    const int w = textWidth(measure, f.style, text.text());
    // In a column that starts at 180 and is 100 wide, with a blank of 3, a text of width 40 lands
    // at 183 when left aligned, at 237 when right aligned and at 210 when centred. An unknown
    // alignment counts as left.
    int x = x0 + f.spaceWidth;
    if (align == AiReportAlign_Right)
        x = x0 + columnWidth - f.spaceWidth - w;
    else if (align == AiReportAlign_Centre)
        x = x0 + (columnWidth - w) / 2;

    // The current group knows only a font number, so it takes the plain black texts; bold or
    // coloured ones need a styled group.
    if (!bold && r == 0 && g == 0 && b == 0) {
        m_group->texts.append(AiRenderedText(x, y, text));
        return;
    }
    AiPrintFontStyle style = f.style;
    style.bold = bold;
    // A group of the same font and colour already on the page is used again, so a table adds one
    // group per style and not one per cell.
    AiRenderedStyledGroup* group = nullptr;
    for (AiRenderedStyledGroup& s : m_page->m_styledGroups)
        if (s.font == style && s.red == r && s.green == g && s.blue == b) {
            group = &s;
            break;
        }
    if (!group) {
        group = m_page->m_styledGroups.appendNew();
        group->font = style;
        group->red = r;
        group->green = g;
        group->blue = b;
    }
    group->texts.append(AiRenderedText(x, y, text));
}

// ---- drawn pages ------------------------------------------------------------------------------------------

void AiPrintLayout::placeDrawnPage(AiTextMeasure& measure, const AiPrintPage& drawn, int offset) {
    // The drawn page itself stays unchanged; its content is copied to the current page and moved
    // down by offset, which is 0 for a page of its own and m_y within the flow. Text blocks and
    // black lines count from the margins and get them added. Images, pen groups, polygons and
    // ellipses are in page coordinates already, and a font group says by m_marginRelative which of
    // the two it uses.
    AiRenderedPage* page = m_page;
    for (const AiPrintImage& image : drawn.m_images) {
        AiPrintImage* copy = page->m_images.append(image);
        copy->m_y = shiftY(copy->m_y, offset);
    }
    for (const AiPrintTextJunk& block : drawn.m_textJunks) {
        const int font = fontOfBlockSize(block.m_fontSize);
        const AiPrintFontStyle& style = m_fonts[font].style;
        for (const AiPrintText& t : block.m_texts) {
            if (t.m_text.isEmpty())
                continue;
            // A width of 0 or less means that the text has no limit of its own.
            AIString text = t.m_width > 0 ? shortenFromEnd(measure, style, t.m_text, t.m_width + 1) : t.m_text;
            int x = t.m_x + m_left;
            const int y = t.m_y + m_top + offset;
            // Measured after the shortening, because centring and right alignment shift by the
            // width that is really drawn.
            const int w = textWidth(measure, style, text.text());
            if (t.m_align == AiPrintAlign_Centre)
                x -= w / 2;
            else if (t.m_align == AiPrintAlign_Right)
                x -= w;
            // A text placed for names of a usual length is cut at the frame rather than run off the paper.
            if (x + w > m_right)
                text = shortenFromEnd(measure, style, text, m_right - x + 1);
            AiRenderedTextGroup* group = page->m_textGroups.appendNew();
            group->font = font;
            group->texts.append(AiRenderedText(x, y, text));
        }
    }
    for (const AiPrintFontGroup& fg : drawn.m_fontGroups) {
        AiRenderedStyledGroup* group = page->m_styledGroups.appendNew();
        // A font group brings its own size, family and colour instead of one of the ten fonts, and
        // its size is taken as it is, without the factor m_H.
        group->font.pointSize = fg.m_fontSize;
        group->font.pixelHeight = aiClampToInt(fg.m_fontSize * 1.333, INT_MIN, INT_MAX);
        group->font.family = fg.m_family == 1 ? AiPrintFontStyle::Swiss : AiPrintFontStyle::Roman;
        group->font.bold = fg.m_bold != 0;
        group->red = fg.m_red;
        group->green = fg.m_green;
        group->blue = fg.m_blue;
        for (const AiPrintFontText& t : fg.m_texts) {
            if (t.m_text.isEmpty())
                continue;
            double ox = 0, oy = 0;
            if (t.m_align == AiPrintAlign_Centre || t.m_align == AiPrintAlign_Right) {
                const int w = textWidth(measure, group->font, t.m_text.text());
                // Both branches are whole numbers before they become a double, so a centred text
                // of width 41 shifts by -20.
                const double dx = t.m_align == AiPrintAlign_Centre ? -w / 2 : -w;
                ox = dx;
                // The shift has to run along the turned text. With 90 degrees and a shift of -40,
                // ox becomes 0 and oy 40: the text climbs the page, so its start moves down.
                if (t.m_angle != 0) {
                    const double a = t.m_angle * M_PI / 180.0;
                    ox = dx * std::cos(a);
                    oy = -dx * std::sin(a);
                }
            }
            if (fg.m_marginRelative) {
                ox += m_left;
                oy += m_top;
            }
            // Clamping to half the int range leaves headroom for the position and offset added
            // afterwards.
            group->texts.append(AiRenderedText(aiClampToInt(ox, INT_MIN / 2, INT_MAX / 2) + t.m_x,
                                               aiClampToInt(oy, INT_MIN / 2, INT_MAX / 2) + t.m_y + offset, t.m_text,
                                               t.m_angle));
        }
    }
    for (const AiPrintLine& l : drawn.m_lines)
        page->m_blackLines.append(
            AiPrintLine(l.m_x1 + m_left, l.m_y1 + m_top + offset, l.m_x2 + m_left, l.m_y2 + m_top + offset));
    for (const AiPrintPenGroup& pg : drawn.m_penGroups) {
        AiPrintPenGroup* group = page->m_penGroups.appendNew();
        group->m_lineType = pg.m_lineType;
        group->m_width = pg.m_width;
        group->m_red = pg.m_red;
        group->m_green = pg.m_green;
        group->m_blue = pg.m_blue;
        for (const AiPrintPointList& poly : pg.m_polylines) {
            // A single point makes no line, so such a polyline is dropped.
            if (poly.count() < 2)
                continue;
            AiPrintPointList* points = group->m_polylines.appendNew();
            for (const AiPrintIntPoint& p : poly)
                points->append(AiPrintIntPoint(p.m_x, p.m_y + offset));
        }
    }
    for (const AiPrintPolygon& pg : drawn.m_polygons) {
        if (pg.m_points.count() < 2)
            continue;
        AiPrintPolygon* polygon = page->m_polygons.appendNew();
        polygon->m_red = pg.m_red;
        polygon->m_green = pg.m_green;
        polygon->m_blue = pg.m_blue;
        for (const AiPrintIntPoint& p : pg.m_points)
            polygon->m_points.append(AiPrintIntPoint(p.m_x, p.m_y + offset));
    }
    for (const AiPrintEllipseGroup& eg : drawn.m_ellipseGroups) {
        // The whole group is copied with its settings, and then only the copies are shifted.
        AiPrintEllipseGroup* group = page->m_ellipseGroups.append(eg);
        for (AiPrintEllipse& e : group->m_ellipses)
            e.m_y += offset;
    }
}

void AiPrintLayout::runDrawnPages(const AiReport& report, AiTextMeasure& measure) {
    for (const AiPrintPage& drawn : report.m_pages) {
        if (!aiProgressAdvance(m_progress, m_placed++, m_toPlace))
            return;
        // The page is made here and not by newFlowPage, which would put the flow's chapter path
        // into its header and reset m_y. It takes the resolution of its drawn page, and it must be
        // current before placeDrawnPage runs.
        m_pages.emplace_back(new AiRenderedPage());
        m_page = m_pages.back().get();
        m_page->m_resolution = drawn.m_resolution;
        if (report.m_withFrame)
            addFrameRules(m_page);
        placeDrawnPage(measure, drawn, 0);
        // A blank header text is not copied, so the right header of such a page stays empty at
        // this point.
        if (!isPrintBlank(drawn.m_header))
            m_page->m_header[AiRenderedPage::Right] = drawn.m_header;
    }
}

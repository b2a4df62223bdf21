// The finishing steps of the layout: contents pages in front, header and footer texts, their lines and the
// page numbers.
#include "ai_printlayout.h"

#include <algorithm>

namespace {

// Contents font of a heading's font index.
int contentsFont(int headingFont) {
    // Heading fonts share contents fonts: 2 and 3 both become 3. A value outside 1..5 gets font 0,
    // for which placeContentsEntry draws no dotted leader.
    switch (headingFont) {
        case 1:
            return 2;
        case 2:
        case 3:
            return 3;
        case 4:
        case 5:
            return 4;
        default:
            return 0;
    }
}

const char* const kEllipsis = "...";

} // namespace

AIString AiPrintLayout::shortenFromEnd(AiTextMeasure& measure, const AiPrintFontStyle& font, const AIString& text,
                                       int limit) {
    int w = 0, h = 0;
    measure.textExtent(font, text.text(), &w, &h);
    // The limit itself is excluded: a text exactly as wide as the limit is already shortened.
    if (w < limit)
        return text;
    // Only the text is cut, never the dots: when not even "..." fits, "..." is what remains. The longest start
    // that fits is found by halving, so that a long text costs no more than a few of its measures.
    auto fits = [&](int keep) {
        AIString candidate;
        candidate.append(text.text(), keep);
        candidate.append(kEllipsis);
        measure.textExtent(font, candidate.text(), &w, &h);
        return w < limit;
    };
    // good is the longest start known to fit and bad the shortest known not to; 0 stands as good
    // without being measured. With 8 characters of which 5 fit, the tries are 4 (fits), 6 (too
    // wide) and 5 (fits), and the loop stops at good 5, bad 6.
    int good = 0, bad = text.getLength();
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    AIString result;
    result.append(text.text(), good);
    result.append(kEllipsis);
    return result;
}

AIString AiPrintLayout::shortenFromFront(AiTextMeasure& measure, const AiPrintFontStyle& font, const AIString& text,
                                         int limit) {
    int w = 0, h = 0;
    measure.textExtent(font, text.text(), &w, &h);
    if (w < limit)
        return text;
    AIString candidate;
    const int length = text.getLength();
    // Drops one more character from the front at each step, so the first candidate that fits keeps
    // the most text. When none fits, the last one remains: the dots and the final character.
    for (int i = 1; i < length; ++i) {
        candidate = kEllipsis;
        candidate.append(text.text() + i);
        measure.textExtent(font, candidate.text(), &w, &h);
        if (w < limit)
            return candidate;
    }
    if (length <= 1) { // nothing to drop: the dots and the text itself
        candidate = kEllipsis;
        candidate.append(text);
    }
    return candidate;
}

AiRenderedPage* AiPrintLayout::insertContentsPage(size_t at, bool withFrame) {
    // All pages from this place on move up by one, so an index into m_pages taken before the call
    // no longer fits. Pointers to pages stay valid, because the vector holds only pointers.
    auto it = m_pages.emplace(m_pages.begin() + static_cast<std::ptrdiff_t>(at), new AiRenderedPage());
    AiRenderedPage* page = it->get();
    if (withFrame)
        addFrameRules(page);
    ++m_contentsPages;
    // The new page becomes the current one and writing starts again at its top; placeContentsEntry
    // relies on both after a page break.
    m_page = page;
    m_y = m_textTop;
    return page;
}

void AiPrintLayout::placeContentsTitle(const AiReport& report, AiTextMeasure& measure) {
    const AiPrintFont& f = m_fonts[1];
    AiRenderedTextGroup* group = newTextGroup(1);
    AIString titles[3];
    // The first title has a substitute text, while a blank second or third title is skipped and
    // takes up no line.
    titles[0] = aiPrintIsBlank(report.m_headerTexts[1]) ? AIString("Report") : report.m_headerTexts[1];
    titles[1] = report.m_headerTexts[2];
    titles[2] = report.m_headerTexts[3];
    for (int i = 0; i < 3; ++i) {
        if (aiPrintIsBlank(titles[i]))
            continue;
        const AIString line = shortenFromEnd(measure, f.style, titles[i], m_right - m_left);
        const int w = textWidth(measure, f.style, line.text());
        group->texts.append(AiRenderedText((m_left + m_right - w) / 2, m_y, line));
        m_y += f.lineHeight;
    }
    // Leaves one empty line before "Contents" and one after it. With a line height of 20 and a
    // single title at 100, "Contents" stands at 140 and the first entry at 180.
    m_y += f.lineHeight;
    group->texts.append(AiRenderedText(m_left, m_y, AIString("Contents")));
    m_y += 2 * f.lineHeight;
}

// One entry: the heading wrapped from its indent; the page number goes right of its last line.
void AiPrintLayout::placeContentsEntry(AiTextMeasure& measure, const AiReport& report, size_t& contentsAt,
                                       const AIString& text, int headingFont, int pageIndex) {
    const int c = contentsFont(headingFont);
    const AiPrintFont& f = m_fonts[c];
    // Half a line separates entries, but the first entry on a page gets no gap. If the page breaks
    // just below, the gap vanishes, since the new page resets m_y.
    if (!m_page->m_contents.isEmpty())
        m_y += f.lineHeight / 2;
    // Three lines are required before an entry begins, so a heading that wraps to at most three
    // lines stays whole on its page.
    if (m_textBottom < m_y + 3 * f.lineHeight) {
        // Advancing first puts the new page directly behind the current contents page and ahead of
        // the report's own pages.
        ++contentsAt;
        insertContentsPage(contentsAt, report.m_withFrame);
    }
    AiContentsEntry* entry = m_page->m_contents.appendNew();
    entry->font = c;
    entry->pageIndex = pageIndex;

    int x = m_left + 4 * headingFont * m_charWidth;
    bool lineStart = true;
    const char* s = text.text();
    const int length = text.getLength();
    int pos = 0;
    AIString word;
    for (;;) {
        while (pos < length && aiPrintIsSpace(s[pos]))
            ++pos;
        if (pos >= length)
            break;
        const int start = pos;
        while (pos < length && !aiPrintIsSpace(s[pos]))
            ++pos;
        word.clear();
        word.append(s + start, pos - start);
        const int w = textWidth(measure, f.style, word.text());
        // The entry's first word is never moved down, since that would leave an empty line. A
        // later word that is too wide moves to the next line and is placed there whatever its
        // width. Lines after the first start at m_left, without the indent.
        if (x + w > f.right && !lineStart) {
            x = m_left;
            m_y += f.lineHeight;
        }
        entry->texts.append(AiRenderedText(x, m_y, word));
        x += w + f.spaceWidth;
        lineStart = false;
    }
    // Only the right edge is kept here: the number's text, and so its width, is known only when
    // all contents pages exist.
    entry->numberX = m_right;
    entry->numberY = m_y;
    const int lastY = m_y;
    m_y += f.lineHeight;
    // The leader stops eight character widths before the right edge to leave room for the number.
    // It runs three quarters down the last line, at lastY + 15 for a line height of 20, and is
    // left out when the text already reaches its end.
    const int leaderEnd = m_right - 8 * m_charWidth;
    const int leaderY = lastY + f.lineHeight - f.lineHeight / 4;
    if ((c == 3 || c == 4) && x < leaderEnd)
        m_page->m_dottedLines.append(AiPrintLine(x, leaderY, leaderEnd, leaderY));
}

void AiPrintLayout::addContentsNumbers(AiTextMeasure& measure) {
    for (auto& p : m_pages) {
        for (const AiContentsEntry& entry : p->m_contents) {
            AiRenderedTextGroup* group = p->m_textGroups.appendNew();
            group->font = entry.font;
            for (const AiRenderedText& t : entry.texts)
                group->texts.append(t);
            AIString number;
            // pageIndex counts from 0 without the contents pages. With two of them, the page of
            // index 0 gets number 3, so this must run after the last contents page is inserted.
            number.appendFormat("%d", entry.pageIndex + m_contentsPages + 1);
            const int w = textWidth(measure, m_fonts[entry.font].style, number.text());
            group->texts.append(AiRenderedText(entry.numberX - w, entry.numberY, number));
        }
    }
}

// The first contents page with its title in front of the pages so far; returns those pages in their order.
std::vector<AiRenderedPage*> AiPrintLayout::beginContents(const AiReport& report, AiTextMeasure& measure) {
    // Taken before the insertion, so that a position in this list stays the page's index without
    // contents pages, however many of those follow.
    std::vector<AiRenderedPage*> pages;
    for (auto& p : m_pages)
        pages.push_back(p.get());
    m_contentsPages = 0;
    // Inserted without a frame because the rules are added below, after the title; passing true
    // would add them twice.
    insertContentsPage(0, false);
    placeContentsTitle(report, measure);
    if (report.m_withFrame)
        addFrameRules(m_page);
    return pages;
}

void AiPrintLayout::addContents(const AiReport& report, AiTextMeasure& measure) {
    // Counts all pages present as flow pages, so the entries come from their headings alone.
    addContentsFor(report, measure, m_pages.size());
}

void AiPrintLayout::addDrawnPagesContents(const AiReport& report, AiTextMeasure& measure) {
    addContentsFor(report, measure, 0);
}

// Entries for the headings of the first flowPages pages, then for the titles of the drawn pages after them.
void AiPrintLayout::addContentsFor(const AiReport& report, AiTextMeasure& measure, size_t flowPages) {
    if (!report.m_withContents)
        return;
    const std::vector<AiRenderedPage*> pages = beginContents(report, measure);
    // Index of the current contents page in m_pages; placeContentsEntry moves it on when it starts
    // another page.
    size_t contentsAt = 0;
    const int drawnHeadingFont = 2; // contents font 3, indented, with a leader
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i < flowPages) {
            for (AIStringListItem* h = pages[i]->m_headings.first(); h; h = h->next)
                placeContentsEntry(measure, report, contentsAt, h->text, h->tag, static_cast<int>(i));
            continue;
        }
        const AIString& title = pages[i]->m_header[AiRenderedPage::Right];
        if (!aiPrintIsBlank(title))
            placeContentsEntry(measure, report, contentsAt, title, drawnHeadingFont, static_cast<int>(i));
    }
    addContentsNumbers(measure);
}

void AiPrintLayout::setPageTexts(const AiReport& report) {
    // Must come after the contents pages are inserted, because they count in the total and in the
    // numbers. The right header is not set here: it holds the page's own title, which
    // addContentsFor reads.
    const int total = pageCount();
    for (int n = 0; n < total; ++n) {
        AiRenderedPage* p = m_pages[static_cast<size_t>(n)].get();
        p->m_header[AiRenderedPage::Left] = report.m_headerTexts[3];
        p->m_header[AiRenderedPage::Centre] = report.m_headerTexts[2];
        p->m_footer[AiRenderedPage::Left] = report.m_headerTexts[0];
        p->m_footer[AiRenderedPage::Right] = report.m_headerTexts[4];
        // A centre text set earlier is kept. This also holds for a page number from a former call,
        // so a second call does not renumber the pages.
        if (aiPrintIsBlank(p->m_footer[AiRenderedPage::Centre])) {
            p->m_footer[AiRenderedPage::Centre].clear();
            p->m_footer[AiRenderedPage::Centre].appendFormat("Page %d/%d", n + 1, total);
        }
    }
}

// Left, centre and right part of one line over the frame's width; the centre gets half, the sides the rest.
void AiPrintLayout::placePageLine(AiTextMeasure& measure, AiRenderedTextGroup* group, const AIString* parts, int y) {
    const AiPrintFontStyle& font = m_fonts[0].style;
    const int W = m_right - m_left;
    int wC = 0;
    // The centre comes first because its real width decides what the sides get. With W 800 and a
    // centre 200 wide, each side has 300; without a centre each has 400.
    if (!aiPrintIsBlank(parts[1])) {
        const AIString c = shortenFromEnd(measure, font, parts[1], W / 2);
        wC = textWidth(measure, font, c.text());
        group->texts.append(AiRenderedText((m_left + m_right - wC) / 2, y, c));
    }
    if (!aiPrintIsBlank(parts[0])) {
        const AIString l = shortenFromEnd(measure, font, parts[0], (W - wC) / 2);
        group->texts.append(AiRenderedText(m_left, y, l));
    }
    if (!aiPrintIsBlank(parts[2])) {
        // Cut from the front, so the end of the right text stays readable.
        const AIString r = shortenFromFront(measure, font, parts[2], (W - wC) / 2);
        group->texts.append(AiRenderedText(m_right - textWidth(measure, font, r.text()), y, r));
    }
}

void AiPrintLayout::addPageLines(AiTextMeasure& measure) {
    for (auto& p : m_pages) {
        bool any = false;
        for (int i = 0; i < 3; ++i)
            any = any || !aiPrintIsBlank(p->m_header[i]) || !aiPrintIsBlank(p->m_footer[i]);
        // A page whose six texts are all blank gets no empty text group. The texts must be in
        // place before this call, so setPageTexts goes first.
        if (!any)
            continue;
        AiRenderedTextGroup* group = p->m_textGroups.appendNew();
        group->font = 0;
        placePageLine(measure, group, p->m_header, m_top - m_fonts[0].lineHeight);
        placePageLine(measure, group, p->m_footer, m_bottom);
    }
}

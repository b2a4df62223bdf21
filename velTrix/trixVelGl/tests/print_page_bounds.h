// Checks that a report laid out for printing keeps every text and rule on its page: what reaches past the page's
// edge is cut on paper without a word.
#ifndef VELTRIX_TRIXVELGL_TESTS_PRINT_PAGE_BOUNDS_H
#define VELTRIX_TRIXVELGL_TESTS_PRINT_PAGE_BOUNDS_H

#include "ai_printout.h"
#include "ai_wxstring.h"

#include <wx/dcmemory.h>

#include <string>
#include <vector>

// The report of the setup laid out as printing lays it out, on a memory context that measures as the screen does.
// Each text (measured in its own font) and rule outside the page's rectangle gives one line "page N: what";
// `texts` counts the texts checked, so that an empty report does not pass for a complete one.
inline std::vector<std::string> printedOutsidePage(AiPrintSetup& setup, int* texts = nullptr) {
    std::vector<std::string> outside;
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    AiPrintout printout("bounds", &setup.report(), &setup.pageSetup());
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    printout.SetDC(nullptr);
    const AiPrintLayout& layout = printout.layout();
    int count = 0;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const AiRenderedPage& page = *layout.page(p);
        auto check = [&](const wxFont& font, const AiRenderedText& t) {
            ++count;
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(toWxString(t.text), &w, &h, nullptr, nullptr, &font);
            if (t.x < 0 || t.y < 0 || t.x + w > page.m_width || t.y + h > page.m_height)
                outside.push_back("page " + std::to_string(p + 1) + ": '" + t.text.text() + "' at (" +
                                  std::to_string(t.x) + ".." + std::to_string(t.x + w) + ", " + std::to_string(t.y) +
                                  ".." + std::to_string(t.y + h) + ") on " + std::to_string(page.m_width) + " x " +
                                  std::to_string(page.m_height));
        };
        for (const AiRenderedTextGroup& g : page.m_textGroups)
            for (const AiRenderedText& t : g.texts)
                check(aiPrintFontOf(layout.font(g.font).style), t);
        for (const AiRenderedStyledGroup& g : page.m_styledGroups)
            for (const AiRenderedText& t : g.texts)
                if (t.angle == 0)
                    check(aiPrintFontOf(g.font), t);
        for (const AiPrintLine& l : page.m_blackLines)
            if (std::min(l.m_x1, l.m_x2) < 0 || std::max(l.m_x1, l.m_x2) > page.m_width)
                outside.push_back("page " + std::to_string(p + 1) + ": a rule to x " +
                                  std::to_string(std::max(l.m_x1, l.m_x2)));
    }
    if (texts)
        *texts = count;
    return outside;
}

#endif

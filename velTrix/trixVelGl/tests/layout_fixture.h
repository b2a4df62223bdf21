// A fixed-width measurer and helpers shared by the layout tests.
#ifndef VELTRIX_TRIXVELGL_TESTS_LAYOUT_FIXTURE_H
#define VELTRIX_TRIXVELGL_TESTS_LAYOUT_FIXTURE_H

#include "ai_printlayout.h"

#include <cstring>
#include <string>
#include <vector>

// Every character is as wide as the font's pixel height; a line is as high: sizes scale exactly with H.
class FixedMeasure : public AiTextMeasure {
public:
    void textExtent(const AiPrintFontStyle& font, const char* text, int* width, int* height) override {
        *width = static_cast<int>(text ? std::strlen(text) : 0) * font.pixelHeight;
        *height = font.pixelHeight;
    }
    int averageCharWidth(const AiPrintFontStyle& font) override { return font.pixelHeight; }
};

struct PlacedText {
    int x, y;
    std::string text;
    int font; // -1 for styled texts
};

// Texts of a page in group order: plain groups first, then styled ones.
inline std::vector<PlacedText> pageTexts(const AiRenderedPage& page) {
    std::vector<PlacedText> out;
    for (const AiRenderedTextGroup& g : page.m_textGroups)
        for (const AiRenderedText& t : g.texts)
            out.push_back({t.x, t.y, t.text.text(), g.font});
    for (const AiRenderedStyledGroup& g : page.m_styledGroups)
        for (const AiRenderedText& t : g.texts)
            out.push_back({t.x, t.y, t.text.text(), -1});
    return out;
}

inline std::vector<std::string> headings(const AiRenderedPage& page) {
    std::vector<std::string> out;
    for (AIStringListItem* h = page.m_headings.first(); h; h = h->next)
        out.push_back(h->text.text());
    return out;
}

// Lays the report out with the fixed measurer.
struct Laid {
    Laid(const AiReport& report, int H = 1) {
        layout.setup(measure, report.m_paperType, H);
        layout.build(report, measure);
    }
    AiRenderedPage& page(int i) { return *layout.page(i); }

    FixedMeasure measure;
    AiPrintLayout layout;
};

#endif

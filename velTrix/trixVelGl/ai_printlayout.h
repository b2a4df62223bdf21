// Lays a report out into printed pages for one output device: fonts and page frame for the paper, the item flow
// (numbered headings, wrapped paragraphs, tables with repeated header rows, drawings, page breaks), the drawn
// pages, and the finishing steps: contents pages, header and footer lines, page numbers. Headless: text is
// measured through AiTextMeasure, which the printout implements on its device context.
// All positions are ints in device units, y down.
#ifndef VELTRIX_TRIXVELGL_AI_PRINTLAYOUT_H
#define VELTRIX_TRIXVELGL_AI_PRINTLAYOUT_H

#include "ai_report.h"
#include "ai_stringlist.h"

#include <memory>
#include <vector>

struct AiPrintFontStyle {
    AiPrintFontStyle() : pointSize(8), pixelHeight(12), family(Swiss), bold(false) {}
    bool operator==(const AiPrintFontStyle& o) const {
        return pointSize == o.pointSize && pixelHeight == o.pixelHeight && family == o.family && bold == o.bold;
    }

    enum Family { Roman = 0, Swiss = 1 };
    int pointSize;
    int pixelHeight; // decides the size
    int family;
    bool bold;
};

class AiTextMeasure {
public:
    virtual ~AiTextMeasure() {}
    virtual void textExtent(const AiPrintFontStyle& font, const char* text, int* width, int* height) = 0;
    virtual int averageCharWidth(const AiPrintFontStyle& font) = 0;
};

struct AiPrintFont {
    AiPrintFont() : lineHeight(10), left(10), right(120), spaceWidth(5) {}
    AiPrintFontStyle style;
    int lineHeight;
    int left;
    int right;
    int spaceWidth;
};

struct AiRenderedText {
    AiRenderedText() : x(0), y(0), angle(0.0) {}
    AiRenderedText(int px, int py, const AIString& t, double a = 0.0) : x(px), y(py), text(t), angle(a) {}
    int x, y;
    AIString text;
    double angle; // degrees; styled texts only
};

struct AiRenderedTextGroup {
    AiRenderedTextGroup() : font(0) {}
    int font; // index into the layout's fonts
    TTAiList<AiRenderedText> texts;
};

struct AiRenderedStyledGroup {
    AiRenderedStyledGroup() : red(0), green(0), blue(0) {}
    AiPrintFontStyle font;
    unsigned char red, green, blue;
    TTAiList<AiRenderedText> texts;
};

struct AiContentsEntry {
    AiContentsEntry() : font(0), numberX(0), numberY(0), pageIndex(0) {}
    int font;
    TTAiList<AiRenderedText> texts;
    int numberX, numberY; // right end of the page number
    int pageIndex;        // of the flow page, counted without the contents pages
};

class AiRenderedPage {
public:
    AiRenderedPage() : m_resolution(1.0), m_width(100), m_height(100) {}

    enum { Left = 0, Centre = 1, Right = 2 };
    AIString m_header[3];
    AIString m_footer[3];
    AIStringList m_headings; // numbered heading texts, tagged with their font index
    TTAiList<AiRenderedTextGroup> m_textGroups;
    TTAiList<AiRenderedStyledGroup> m_styledGroups;
    TTAiList<AiContentsEntry> m_contents;
    TTAiList<AiPrintLine> m_blackLines;
    TTAiList<AiPrintLine> m_dottedLines;
    TTAiList<AiPrintPenGroup> m_penGroups;
    TTAiList<AiPrintPolygon> m_polygons;
    TTAiList<AiPrintEllipseGroup> m_ellipseGroups;
    TTAiList<AiPrintImage> m_images;
    double m_resolution;
    int m_width, m_height;
};

struct AiDashPattern {
    int count;
    int dashes[4];
};

// Printed words end only at ASCII white space (NUL, TAB, LF, VT, CR, blank); Latin-1 letters belong to them.
bool aiPrintIsSpace(char c);
// True when the text holds nothing but such white space.
bool aiPrintIsBlank(const AIString& text);

// The size factor of a report's resolution r: trunc(numerator / r) for 1e-8 < r < 1, else 1. Printing and the
// preview use numerator 1, the bitmap export 0.5.
int aiPrintSizeFactor(double resolution, double numerator);

class AIProgress;

class AiPrintLayout {
public:
    static const int kFontCount = 10;
    static const int kHeadingLevels = 5;

    AiPrintLayout();

    // Fonts and page frame for the paper type (0 A4 portrait, 1 A4 landscape, 2 A3 portrait, 3 A3 landscape);
    // H >= 1 enlarges fonts and margins.
    void setup(AiTextMeasure& measure, int paperType, int H);
    // Discards the pages of a previous run and lays the report out anew; the report is not changed. `progress` hears
    // how far it got; when its watcher stops it, the pages are left incomplete.
    void build(const AiReport& report, AiTextMeasure& measure, AIProgress* progress = nullptr);

    // Finishing steps; build calls them. The contents steps do nothing unless the report asks for contents.
    void addContents(const AiReport& report, AiTextMeasure& measure);
    void addDrawnPagesContents(const AiReport& report, AiTextMeasure& measure);
    void setPageTexts(const AiReport& report);
    void addPageLines(AiTextMeasure& measure);

    // Fits text into a width (pixels of the font): from the end keeps the start and appends "...", from the
    // front keeps the end after "...". A text narrower than the limit stays as it is.
    static AIString shortenFromEnd(AiTextMeasure& measure, const AiPrintFontStyle& font, const AIString& text,
                                   int limit);
    static AIString shortenFromFront(AiTextMeasure& measure, const AiPrintFontStyle& font, const AIString& text,
                                     int limit);
    // Breaks text into lines no wider than limit: at white space (a line feed always ends a line), inside a word
    // only where the word alone is wider. Blank text gives no line; every line holds at least one character.
    static std::vector<AIString> wrapToWidth(AiTextMeasure& measure, const AiPrintFontStyle& font, const AIString& text,
                                             int limit);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // 0-based; null outside.
    AiRenderedPage* page(int index) const;
    const AiPrintFont& font(int index) const { return m_fonts[index]; }
    const AiDashPattern& dashPattern(int lineType) const { return m_dashes[lineType]; }
    int top() const { return m_top; }
    int bottom() const { return m_bottom; }
    int left() const { return m_left; }
    int right() const { return m_right; }
    int textTop() const { return m_textTop; }
    int textBottom() const { return m_textBottom; }
    int charWidth() const { return m_charWidth; }
    // The smallest font a table is set in before its columns are continued in a following table (7 pt).
    static const int kSmallestTableFont = 9;
    int sizeFactor() const { return m_H; }
    int contentsPageCount() const { return m_contentsPages; }

private:
    int textWidth(AiTextMeasure& measure, const AiPrintFontStyle& font, const char* text) const;
    void prepareDashes(int factor);
    void addFrameRules(AiRenderedPage* page);
    void runFlow(const AiReport& report, AiTextMeasure& measure);
    void runDrawnPages(const AiReport& report, AiTextMeasure& measure);
    AiRenderedPage* newFlowPage(const AiReport& report, bool blankHeader);
    AiRenderedTextGroup* newTextGroup(int font);
    void placeHeading(const AiReport& report, AiTextMeasure& measure, int level, const AIString& text, int keep);
    void placeWords(const AiReport& report, AiTextMeasure& measure, const AIString& text, int font, bool lineBreaks);
    // How a table goes onto the page: its font, each column's width in pixels and the column sets printed one
    // after the other (more than one only when the table is wider than the page even in the smallest type).
    struct TableFit {
        int font = 0;
        std::vector<int> widths;
        std::vector<std::vector<int>> parts;
    };
    // A header line or row of a table part: each shown column's text wrapped to its column, and the lines the
    // tallest of them takes.
    struct WrappedRow {
        std::vector<std::vector<AIString>> cells;
        int lines = 1;
    };
    TableFit fitTable(AiTextMeasure& measure, const AiReportTable& table) const;
    WrappedRow wrapRow(AiTextMeasure& measure, const TableFit& fit, const std::vector<int>& columns,
                       const std::vector<const AIString*>& texts, int maxLines) const;
    std::vector<int> columnWidths(AiTextMeasure& measure, const AiReportTable& table, int font) const;
    void placeTable(const AiReport& report, AiTextMeasure& measure, const AiReportTable& table);
    void placeTablePart(const AiReport& report, AiTextMeasure& measure, const AiReportTable& table, const TableFit& fit,
                        const std::vector<int>& columns);
    int placeTableStep(AiTextMeasure& measure, const AiReportTable& table, const TableFit& fit,
                       const std::vector<int>& columns, const std::vector<WrappedRow>& header,
                       const std::vector<WrappedRow>& rows, int firstRow);
    void placeCell(AiTextMeasure& measure, const AIString& text, int font, bool bold, unsigned char r, unsigned char g,
                   unsigned char b, int x0, int y, int columnWidth, int align);
    void placeDrawnPage(AiTextMeasure& measure, const AiPrintPage& drawn, int offset);
    AiRenderedPage* insertContentsPage(size_t at, bool withFrame);
    std::vector<AiRenderedPage*> beginContents(const AiReport& report, AiTextMeasure& measure);
    void addContentsFor(const AiReport& report, AiTextMeasure& measure, size_t flowPages);
    void placeContentsEntry(AiTextMeasure& measure, const AiReport& report, size_t& contentsAt, const AIString& text,
                            int headingFont, int pageIndex);
    void addContentsNumbers(AiTextMeasure& measure);
    void placeContentsTitle(const AiReport& report, AiTextMeasure& measure);
    void placePageLine(AiTextMeasure& measure, AiRenderedTextGroup* group, const AIString* parts, int y);

    std::vector<std::unique_ptr<AiRenderedPage>> m_pages;
    int m_top, m_bottom, m_left, m_right;
    int m_textTop, m_textBottom;
    int m_y;
    int m_charWidth;
    int m_fontCharWidths[kFontCount];
    int m_H;
    AiPrintFont m_fonts[kFontCount];
    AiRenderedPage* m_page;
    AiRenderedTextGroup* m_group;
    int m_headingCounters[kHeadingLevels];
    AIString m_headingTitles[kHeadingLevels];
    AIString m_chapterPath;
    int m_contentsPages;
    // The watcher of the running build, and the items and drawn pages it has placed of all.
    AIProgress* m_progress = nullptr;
    long long m_placed = 0;
    long long m_toPlace = 0;
    AiDashPattern m_dashes[6];
};

#endif

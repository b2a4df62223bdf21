// The printable report document: a flow of items (headings, paragraphs, tables, drawings, page breaks), a list
// of ready-drawn pages, five header texts and the page options. Layout, preview and printing read it; this part
// is headless.
#ifndef VELTRIX_GL_AI_REPORT_H
#define VELTRIX_GL_AI_REPORT_H

#include "ai_string.h"
#include "tt_ailist.h"

#include <vector>

class AIStringList;
class AIXmlDomTag;

// ---- drawn pages ------------------------------------------------------------------------------------------

enum AiPrintAlign { AiPrintAlign_Left = 0, AiPrintAlign_Centre = 1, AiPrintAlign_Right = 2 };

struct AiPrintText {
    AiPrintText() : m_align(0), m_x(0), m_y(0), m_width(0) {}
    int m_align; // 0 left, 1 centre, 2 right
    int m_x;
    int m_y;
    // The field's width: a longer text is printed cut with "..." to it; 0 for none. Either way a text never runs
    // past the frame's right edge. Not stored with the page.
    int m_width;
    AIString m_text;
};

// A block of texts in one font size; always relative to the page margins.
struct AiPrintTextJunk {
    AiPrintTextJunk() : m_fontSize(10), m_marginRelative(1) {}
    int m_fontSize;
    int m_marginRelative;
    TTAiList<AiPrintText> m_texts;
};

struct AiPrintFontText {
    AiPrintFontText() : m_align(0), m_x(0), m_y(0), m_angle(0.0) {}
    int m_align; // 0 left, 1 centre, 2 right
    int m_x;     // top left of the text box before alignment
    int m_y;
    AIString m_text;
    double m_angle; // degrees
};

struct AiPrintFontGroup {
    AiPrintFontGroup() : m_fontSize(10), m_family(0), m_bold(0), m_red(0), m_green(0), m_blue(0), m_marginRelative(0) {}
    int m_fontSize;
    int m_family; // 0 serif, 1 sans-serif
    unsigned char m_bold;
    unsigned char m_red, m_green, m_blue;
    int m_marginRelative;
    TTAiList<AiPrintFontText> m_texts;
};

struct AiPrintLine {
    AiPrintLine() : m_x1(0), m_y1(0), m_x2(0), m_y2(0) {}
    AiPrintLine(int x1, int y1, int x2, int y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}
    int m_x1, m_y1, m_x2, m_y2;
};

struct AiPrintIntPoint {
    AiPrintIntPoint() : m_x(0), m_y(0) {}
    AiPrintIntPoint(int x, int y) : m_x(x), m_y(y) {}
    int m_x, m_y;
};

typedef TTAiList<AiPrintIntPoint> AiPrintPointList;

struct AiPrintPenGroup {
    AiPrintPenGroup() : m_lineType(0), m_width(1.0), m_red(0), m_green(0), m_blue(0) {}
    int m_lineType; // 0 solid, 1..5 dashed
    double m_width;
    unsigned char m_red, m_green, m_blue;
    TTAiList<AiPrintPointList> m_polylines;
};

struct AiPrintPolygon {
    AiPrintPolygon() : m_red(0), m_green(0), m_blue(0) {}
    unsigned char m_red, m_green, m_blue;
    AiPrintPointList m_points;
};

struct AiPrintEllipse {
    AiPrintEllipse() : m_x(0), m_y(0), m_width(0), m_height(0), m_startAngle(0.0), m_endAngle(0.0) {}
    int m_x, m_y, m_width, m_height; // bounding box
    double m_startAngle, m_endAngle; // degrees
};

struct AiPrintEllipseGroup {
    AiPrintEllipseGroup() : m_kind(0), m_red(0), m_green(0), m_blue(0) {}
    int m_kind; // 0 outline, 1 filled
    unsigned char m_red, m_green, m_blue;
    TTAiList<AiPrintEllipse> m_ellipses;
};

// RGB pixels, row 0 at the top.
struct AiPrintImage {
    static const int MaxPixelSide = 131072;

    AiPrintImage() : m_x(0), m_y(0), m_width(0), m_height(0), m_pixelWidth(0), m_pixelHeight(0) {}
    // Each side must be 1..MaxPixelSide; otherwise the image has no pixels and both dimensions are 0.
    bool resizePixels(int pixelWidth, int pixelHeight);

    int m_x, m_y;          // position on the page
    int m_width, m_height; // size on the page
    int m_pixelWidth, m_pixelHeight;
    std::vector<unsigned char> m_pixels;
};

class AiPrintPage {
public:
    AiPrintPage() : m_resolution(1.0), m_height(0) {}

    // Empties the header and the drawing lists; images, resolution and height stay.
    void clear();
    AiPrintTextJunk* appendTextJunk();

    // The page's own tag: header, text blocks and lines (nothing else is stored). Reading clears first;
    // an int attribute that is not a number throws AIStringException.
    void openFromXml(const AIXmlDomTag* tag);
    void saveToXml(AIXmlDomTag* tag) const;

    AIString m_header;
    TTAiList<AiPrintTextJunk> m_textJunks;
    TTAiList<AiPrintFontGroup> m_fontGroups;
    TTAiList<AiPrintLine> m_lines;
    TTAiList<AiPrintPenGroup> m_penGroups;
    TTAiList<AiPrintPolygon> m_polygons;
    TTAiList<AiPrintEllipseGroup> m_ellipseGroups;
    TTAiList<AiPrintImage> m_images;
    double m_resolution;
    int m_height; // vertical space when placed in the item flow as a drawing
};

// Formats at most 1023 characters and appends them to the block at (x, y).
void aiPrintTextJunkAddText(AiPrintTextJunk* block, int align, int x, int y, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 5, 6)))
#endif
    ;
// The same text as a vertical column: one entry per character, y advancing by `step`.
void aiPrintTextJunkAddSpaced(AiPrintTextJunk* block, int align, int x, int y, int step, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 6, 7)))
#endif
    ;

// ---- item flow --------------------------------------------------------------------------------------------

class AiReportCell {
public:
    AiReportCell() : m_bold(0), m_red(0), m_green(0), m_blue(0) {}

    void setText(const AIString& text) { m_text = text; }
    void setText(const char* text) { m_text = text; }
    // printf-style; at most 1023 characters per call.
    void appendFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    unsigned char m_bold;
    unsigned char m_red, m_green, m_blue;
    AIString m_text;
};

enum AiReportAlign { AiReportAlign_Left = 0, AiReportAlign_Right = 1, AiReportAlign_Centre = 2 };

class AiReportColumn {
public:
    AiReportColumn() : m_width(10), m_align(AiReportAlign_Left) {}

    AIString m_caption;      // header row 0
    AIString m_subHeader[3]; // header rows 1..3
    int m_width;             // in average character widths of the body font
    int m_align;             // 0 left, 1 right, 2 centre; the layout treats other values as left
};

class AiReportTable {
public:
    AiReportTable();
    AiReportTable(const AiReportTable& other);
    AiReportTable& operator=(const AiReportTable& other);
    ~AiReportTable();

    // Frees the old contents; columns <= 0 leave the table empty, rows <= 0 give columns without rows.
    void setSize(int rows, int columns);
    // One row per line, split at TAB into the cells from the left; columns < 1 leave it empty, no list gives
    // the columns without rows.
    void setFromLines(const AIStringList* lines, int columns);
    // Captions (tag 0), up to three sub-header rows (tag 0), then the data rows (tag -1), cells joined by TAB.
    void toTextLines(AIStringList* target) const;

    // Null outside the table.
    AiReportCell* cell(int row, int column);
    const AiReportCell* cell(int row, int column) const;

    AIString m_name; // not printed
    int m_rowCount;
    int m_columnCount;
    int m_headerRowCount;
    // The column that names a row (segment, point, item): a table too wide for the page repeats it in every
    // continued part, so that continued rows can be matched by name. Outside the columns: the first.
    int m_keyColumn;
    unsigned char m_headerBold;
    unsigned char m_headerRed, m_headerGreen, m_headerBlue;
    AiReportColumn* m_columns;
    AiReportCell** m_rows;

private:
    void freeContents();
};

enum AiReportItemKind {
    AiReportItem_Heading = 0,
    AiReportItem_Paragraph = 1,
    AiReportItem_Table = 2,
    AiReportItem_Drawing = 3,
    AiReportItem_PageBreak = 4,
    AiReportItem_None = 5
};

class AiReportItem {
public:
    AiReportItem() : m_kind(AiReportItem_None), m_level(5), m_drawing(nullptr) {}
    AiReportItem(const AiReportItem& other);
    AiReportItem& operator=(const AiReportItem& other);
    ~AiReportItem() { delete m_drawing; }

    int m_kind;
    AIString m_text; // heading or paragraph text; a drawing's heading
    AiReportTable m_table;
    int m_level;            // heading level 0..4
    AiPrintPage* m_drawing; // owned
};

enum AiReportPaper {
    AiReportPaper_A4Portrait = 0,
    AiReportPaper_A4Landscape,
    AiReportPaper_A3Portrait,
    AiReportPaper_A3Landscape
};

class AiReport {
public:
    AiReport();

    // Deletes items and pages and empties the header texts; the page options stay.
    void clear();
    // Exchanges everything with other (a report written aside takes the place of the one shown).
    void swap(AiReport& other);
    AiReportItem* appendItem();
    AiReportItem* appendItemOfKind(int kind);
    AiReportItem* appendIndentedText(int level, const char* text);
    AiReportItem* appendIndentedText(int level, const AIString& text) { return appendIndentedText(level, text.text()); }
    AiReportItem* appendText(const char* text);
    AiReportItem* appendText(const AIString& text) { return appendText(text.text()); }
    AiPrintPage* appendPage();
    void setLayout(bool withFrame, bool withContents, int layoutMode);
    void toTextLines(AIStringList* target) const;

    TTAiList<AiReportItem> m_items;
    TTAiList<AiPrintPage> m_pages;
    AIString m_headerTexts[5];
    int m_paperType;
    double m_pageWidth;
    double m_pageHeight;
    int m_layoutMode; // 0 item flow, 1 drawn pages, 2 item flow then drawn pages
    bool m_withFrame;
    bool m_withContents;
    double m_resolution;
};

#endif

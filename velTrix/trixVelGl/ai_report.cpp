/*
 * Holds a report in two forms: drawn pages made of positioned texts and lines, and a flow of
 * headings, paragraphs, tables and drawings. Callers fill either one through append methods that
 * create the element inside the report and hand back a pointer to it. Drawn pages can be written
 * to an XML tag and read back, while the item flow can be flattened into tagged text lines, with
 * tables turning into tab-separated rows. Tables and items own their cells and drawings through
 * raw pointers, so copying them is always deep. The printf-style helpers share one bounded
 * formatter.
 */
#include "ai_report.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

// Formats through a 1024-byte buffer; longer output is cut at 1023 characters.
int formatBounded(char (&buffer)[1024], const char* format, va_list args) {
    if (!format) {
        buffer[0] = 0;
        return 0;
    }
    // vsnprintf returns the length the full text would have had, not what it stored. A
    // 1500-character result returns 1500 while the buffer holds 1023 plus the terminator, so the
    // count is capped below before callers append by length.
    int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (n < 0) {
        buffer[0] = 0;
        return 0;
    }
    return n > 1023 ? 1023 : n;
}

// Any alignment other than centre or right is written as "L", and alignFromCode reads any code
// other than "R" and "C", a missing one included, as left. The two must change together.
const char* alignCode(int align) {
    switch (align) {
        case AiPrintAlign_Centre:
            return "C";
        case AiPrintAlign_Right:
            return "R";
        default:
            return "L";
    }
}

int alignFromCode(const char* code) {
    if (!code)
        return AiPrintAlign_Left;
    AIString c(code);
    if (c == "R")
        return AiPrintAlign_Right;
    if (c == "C")
        return AiPrintAlign_Centre;
    return AiPrintAlign_Left;
}

// Adds a single line with a tab between neighbouring texts. Empty texts keep their place: "a", ""
// and "c" give a, two tabs, c, so a field's position still tells its column.
void appendJoined(AIStringList* target, const std::vector<const AIString*>& texts, int tag) {
    AIStringListItem* line = target->appendNew();
    line->tag = tag;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            line->text.append('\t');
        line->text.append(*texts[i]);
    }
}

} // namespace

// ---- drawn pages ------------------------------------------------------------------------------------------

bool AiPrintImage::resizePixels(int pixelWidth, int pixelHeight) {
    // A refused size also empties the image, so after false no old pixels remain. The upper limit
    // is checked before the sizes are multiplied.
    if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > MaxPixelSide || pixelHeight > MaxPixelSide) {
        m_pixelWidth = 0;
        m_pixelHeight = 0;
        m_pixels.clear();
        return false;
    }
    m_pixelWidth = pixelWidth;
    m_pixelHeight = pixelHeight;
    // Three values per pixel, all reset to zero even when the size is unchanged; 100 x 50 pixels
    // take 15,000 entries.
    m_pixels.assign(static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight) * 3, 0);
    return true;
}

void AiPrintPage::clear() {
    m_header.clear();
    m_textJunks.clear();
    m_fontGroups.clear();
    m_lines.clear();
    m_penGroups.clear();
    m_polygons.clear();
    m_ellipseGroups.clear();
}

AiPrintTextJunk* AiPrintPage::appendTextJunk() {
    return m_textJunks.appendNew();
}

// Writes the header, the text blocks and the lines only; font groups, pen groups, polygons and
// ellipse groups do not go into the XML. A blank text is dropped, but its block is still written
// with its font size.
void AiPrintPage::saveToXml(AIXmlDomTag* tag) const {
    if (!tag)
        return;
    if (!m_header.isBlank())
        tag->addAttribute("Header", m_header.text());
    for (const AiPrintTextJunk& block : m_textJunks) {
        AIXmlDomTag* blockTag = tag->addChildTag("TextJunk", nullptr);
        blockTag->addAttribute("FontSize", block.m_fontSize);
        for (const AiPrintText& text : block.m_texts) {
            if (text.m_text.isBlank())
                continue;
            AIXmlDomTag* textTag = blockTag->addChildTag("Text", nullptr);
            textTag->addAttribute("X", text.m_x);
            textTag->addAttribute("Y", text.m_y);
            textTag->addAttribute("Align", alignCode(text.m_align));
            textTag->addText(text.m_text.text());
        }
    }
    for (const AiPrintLine& line : m_lines) {
        AIXmlDomTag* lineTag = tag->addChildTag("Line", nullptr);
        lineTag->addAttribute("X1", line.m_x1);
        lineTag->addAttribute("Y1", line.m_y1);
        lineTag->addAttribute("X2", line.m_x2);
        lineTag->addAttribute("Y2", line.m_y2);
    }
}

void AiPrintPage::openFromXml(const AIXmlDomTag* tag) {
    // Clearing comes before the null check, so a null tag leaves an empty page rather than the
    // previous content.
    clear();
    if (!tag)
        return;
    m_header = tag->getAttribute("Header");
    // Each search continues after the tag found last, and null starts from the beginning, so
    // blocks come back in document order.
    for (AIXmlDomTag* blockTag = tag->findChildTag("TextJunk", nullptr); blockTag;
         blockTag = tag->findChildTag("TextJunk", blockTag)) {
        AiPrintTextJunk* block = appendTextJunk();
        blockTag->getAttribute(block->m_fontSize, "FontSize");
        for (AIXmlDomTag* textTag = blockTag->findChildTag("Text", nullptr); textTag;
             textTag = blockTag->findChildTag("Text", textTag)) {
            AiPrintText* text = block->m_texts.appendNew();
            textTag->getAttribute(text->m_x, "X");
            textTag->getAttribute(text->m_y, "Y");
            text->m_align = alignFromCode(textTag->getAttribute("Align"));
            // Only the first child node is looked at, which is enough for what saveToXml writes.
            // Without a text node there, the entry is still added with its position but no text.
            if (textTag->firstChild && textTag->firstChild->m_type == AIXML_DOM_TEXT_NODE)
                text->m_text = textTag->firstChild->m_text;
        }
    }
    for (AIXmlDomTag* lineTag = tag->findChildTag("Line", nullptr); lineTag;
         lineTag = tag->findChildTag("Line", lineTag)) {
        AiPrintLine* line = m_lines.appendNew();
        lineTag->getAttribute(line->m_x1, "X1");
        lineTag->getAttribute(line->m_y1, "Y1");
        lineTag->getAttribute(line->m_x2, "X2");
        lineTag->getAttribute(line->m_y2, "Y2");
    }
}

void aiPrintTextJunkAddText(AiPrintTextJunk* block, int align, int x, int y, const char* format, ...) {
    if (!block)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = formatBounded(buffer, format, args);
    va_end(args);
    // An entry is added even when the formatted text is empty, for instance after a null format.
    AiPrintText* text = block->m_texts.appendNew();
    text->m_align = align;
    text->m_x = x;
    text->m_y = y;
    text->m_text.append(buffer, n);
}

void aiPrintTextJunkAddSpaced(AiPrintTextJunk* block, int align, int x, int y, int step, const char* format, ...) {
    if (!block)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = formatBounded(buffer, format, args);
    va_end(args);
    // Every character becomes its own text at the same x, with y moving on by step: "ABC" from y
    // 10 with step 4 lands at 10, 14 and 18. An empty result adds no entry.
    for (int i = 0; i < n; ++i) {
        AiPrintText* text = block->m_texts.appendNew();
        text->m_align = align;
        text->m_x = x;
        text->m_y = y;
        text->m_text.append(buffer[i]);
        y += step;
    }
}

// ---- item flow --------------------------------------------------------------------------------------------

void AiReportCell::appendFormat(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = formatBounded(buffer, format, args);
    va_end(args);
    // Adds to what the cell already holds, so several calls build up one text; the 1023-character
    // limit applies to each call, not to the cell.
    m_text.append(buffer, n);
}

AiReportTable::AiReportTable()
    : m_rowCount(0), m_columnCount(0), m_headerRowCount(0), m_keyColumn(0), m_headerBold(0), m_headerRed(0),
      m_headerGreen(0), m_headerBlue(0), m_columns(nullptr), m_rows(nullptr) {}

// The default constructor runs first because the assignment frees the current contents, which
// needs null pointers and zero counts to start from.
AiReportTable::AiReportTable(const AiReportTable& other) : AiReportTable() {
    *this = other;
}

AiReportTable& AiReportTable::operator=(const AiReportTable& other) {
    // Without this check, setSize would free the very cells that are about to be copied.
    if (this == &other)
        return *this;
    // This must come before the fields below: it resets m_headerRowCount to 0, so a value copied
    // earlier would be lost.
    setSize(other.m_rowCount, other.m_columnCount);
    m_name = other.m_name;
    m_headerRowCount = other.m_headerRowCount;
    m_keyColumn = other.m_keyColumn;
    m_headerBold = other.m_headerBold;
    m_headerRed = other.m_headerRed;
    m_headerGreen = other.m_headerGreen;
    m_headerBlue = other.m_headerBlue;
    for (int c = 0; c < m_columnCount; ++c)
        m_columns[c] = other.m_columns[c];
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_columnCount; ++c)
            m_rows[r][c] = other.m_rows[r][c];
    return *this;
}

AiReportTable::~AiReportTable() {
    freeContents();
}

// m_rowCount must equal the number of allocated rows, as it drives the deletion. Pointers and
// counts are reset so that a second call does nothing. The name, key column and header style
// survive.
void AiReportTable::freeContents() {
    if (m_rows) {
        for (int r = 0; r < m_rowCount; ++r)
            delete[] m_rows[r];
        delete[] m_rows;
    }
    delete[] m_columns;
    m_rows = nullptr;
    m_columns = nullptr;
    m_rowCount = 0;
    m_columnCount = 0;
    m_headerRowCount = 0;
}

// Discards all old cells and columns instead of keeping those that would fit. With 0 rows and 4
// columns the table has columns but a null m_rows; with no columns it stays empty whatever the row
// count.
void AiReportTable::setSize(int rows, int columns) {
    freeContents();
    if (columns <= 0)
        return;
    m_columns = new AiReportColumn[columns];
    m_columnCount = columns;
    if (rows <= 0)
        return;
    m_rows = new AiReportCell*[rows]();
    for (int r = 0; r < rows; ++r) {
        m_rows[r] = new AiReportCell[columns];
        m_rowCount = r + 1; // what is allocated so far is freed if the next allocation throws
    }
}

// Each line becomes a body row; captions are not filled from the first line, so this does not
// reverse toTextLines. Null lines give columns without rows.
void AiReportTable::setFromLines(const AIStringList* lines, int columns) {
    freeContents();
    if (columns < 1)
        return;
    int rows = 0;
    if (lines)
        for (AIStringListItem* line = lines->first(); line; line = line->next)
            ++rows;
    setSize(rows, columns);
    int r = 0;
    for (AIStringListItem* line = lines ? lines->first() : nullptr; line; line = line->next, ++r) {
        AIString field;
        int pos = 0;
        // Fields beyond the column count are ignored, and a short line leaves its remaining cells
        // as setSize created them.
        for (int c = 0; c < columns && pos < line->text.getLength(); ++c) {
            field.clear();
            line->text.nextToken(field, pos, '\t');
            m_rows[r][c].m_text = field;
        }
    }
}

void AiReportTable::toTextLines(AIStringList* target) const {
    if (!target || m_columnCount <= 0 || !m_columns)
        return;
    // Holds pointers into the table, reused for each line, so no cell text is copied before
    // joining.
    std::vector<const AIString*> texts(static_cast<size_t>(m_columnCount));
    for (int c = 0; c < m_columnCount; ++c)
        texts[c] = &m_columns[c].m_caption;
    appendJoined(target, texts, 0);
    // At most three sub-header lines are written: a count of 5 gives 3. Captions and sub-headers
    // carry tag 0, body rows -1, so readers can tell them apart.
    int headerRows = m_headerRowCount < 3 ? m_headerRowCount : 3;
    for (int h = 0; h < headerRows; ++h) {
        for (int c = 0; c < m_columnCount; ++c)
            texts[c] = &m_columns[c].m_subHeader[h];
        appendJoined(target, texts, 0);
    }
    for (int r = 0; r < m_rowCount; ++r) {
        for (int c = 0; c < m_columnCount; ++c)
            texts[c] = &m_rows[r][c].m_text;
        appendJoined(target, texts, -1);
    }
}

AiReportCell* AiReportTable::cell(int row, int column) {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount || !m_rows)
        return nullptr;
    return &m_rows[row][column];
}

// The cast only reuses the bounds check of the other overload, which changes nothing in the table.
const AiReportCell* AiReportTable::cell(int row, int column) const {
    return const_cast<AiReportTable*>(this)->cell(row, column);
}

AiReportItem::AiReportItem(const AiReportItem& other)
    : m_kind(other.m_kind), m_text(other.m_text), m_table(other.m_table), m_level(other.m_level),
      m_drawing(other.m_drawing ? new AiPrintPage(*other.m_drawing) : nullptr) {}

AiReportItem& AiReportItem::operator=(const AiReportItem& other) {
    if (this == &other)
        return *this;
    // The new drawing is copied before the old one is deleted, so if the copy throws, the item
    // keeps a valid drawing.
    AiPrintPage* drawing = other.m_drawing ? new AiPrintPage(*other.m_drawing) : nullptr;
    delete m_drawing;
    m_drawing = drawing;
    m_kind = other.m_kind;
    m_text = other.m_text;
    m_table = other.m_table;
    m_level = other.m_level;
    return *this;
}

AiReport::AiReport()
    : m_paperType(AiReportPaper_A4Portrait), m_pageWidth(1.0), m_pageHeight(1.0), m_layoutMode(0), m_withFrame(true),
      m_withContents(true), m_resolution(1.0) {}

// Empties the content only; paper type, page size, layout mode, frame and contents flags and
// resolution stay as set.
void AiReport::clear() {
    m_items.clear();
    m_pages.clear();
    for (AIString& text : m_headerTexts)
        text.clear();
}

void AiReport::swap(AiReport& other) {
    m_items.swap(other.m_items);
    m_pages.swap(other.m_pages);
    // The 5 has to match the size of m_headerTexts. A new member of the report must be added to
    // this method too, or it stays behind in a swap.
    for (int i = 0; i < 5; ++i)
        m_headerTexts[i].swap(other.m_headerTexts[i]);
    std::swap(m_paperType, other.m_paperType);
    std::swap(m_pageWidth, other.m_pageWidth);
    std::swap(m_pageHeight, other.m_pageHeight);
    std::swap(m_layoutMode, other.m_layoutMode);
    std::swap(m_withFrame, other.m_withFrame);
    std::swap(m_withContents, other.m_withContents);
    std::swap(m_resolution, other.m_resolution);
}

AiReportItem* AiReport::appendItem() {
    return m_items.appendNew();
}

AiReportItem* AiReport::appendItemOfKind(int kind) {
    AiReportItem* item = appendItem();
    item->m_kind = kind;
    return item;
}

// Adds a heading; its level later becomes the tag of its line in toTextLines.
AiReportItem* AiReport::appendIndentedText(int level, const char* text) {
    AiReportItem* item = appendItemOfKind(AiReportItem_Heading);
    item->m_level = level;
    if (text)
        item->m_text = text;
    return item;
}

AiReportItem* AiReport::appendText(const char* text) {
    AiReportItem* item = appendItemOfKind(AiReportItem_Paragraph);
    if (text)
        item->m_text = text;
    return item;
}

AiPrintPage* AiReport::appendPage() {
    return m_pages.appendNew();
}

void AiReport::setLayout(bool withFrame, bool withContents, int layoutMode) {
    m_withFrame = withFrame;
    m_withContents = withContents;
    m_layoutMode = layoutMode;
}

void AiReport::toTextLines(AIStringList* target) const {
    if (!target)
        return;
    for (const AIString& text : m_headerTexts)
        if (!text.isBlank())
            target->append(text, -1);
    // Items are listed only in layout modes 0 and 2; in other modes the result ends with the
    // non-blank header texts. Drawn pages from appendPage are not listed in any mode.
    if (m_layoutMode != 0 && m_layoutMode != 2)
        return;
    for (const AiReportItem& item : m_items) {
        switch (item.m_kind) {
            case AiReportItem_Heading:
                target->append(item.m_text, item.m_level);
                break;
            case AiReportItem_Paragraph:
                target->append(item.m_text, -1);
                break;
            case AiReportItem_Table:
                item.m_table.toTextLines(target);
                break;
            case AiReportItem_Drawing:
                // A drawing contributes just its text, and nothing when that is blank, whereas a
                // blank paragraph still produces a line.
                if (!item.m_text.isBlank())
                    target->append(item.m_text, -1);
                break;
            default:
                break;
        }
    }
}

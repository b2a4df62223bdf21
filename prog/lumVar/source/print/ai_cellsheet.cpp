/*
 * Lays out printed forms on a grid of cells and writes them as lines and texts into a
 * casting-preparation document. A text table collects rows of strings; the sheet turns cell
 * indexes into positions by adding up column widths and row heights, then scales them to page
 * units. The row count given to setSize picks a size class, which sets the font size, scale, inset
 * and character step, so setSize comes before drawing. Lines go to the document's current page,
 * while texts share one block that is created with the first of them and are also recorded in the
 * document's cell table.
 */
#include "print/ai_cellsheet.h"

#include "ai_checkedint.h"
#include "ai_report.h"
#include "model/cy_report.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>

// ---- AiTextTable ----------------------------------------------------------------------------------------------

void AiTextTable::reset(int columns) {
    clear();
    m_columns = columns > 0 ? columns : 0;
}

// The column count goes as well, so appendRow returns null until reset gives a new one.
void AiTextTable::clear() {
    m_rows.clear();
    m_capacity = 0;
    m_columns = 0;
}

AIString* AiTextTable::appendRow() {
    if (m_columns == 0)
        return nullptr;
    // Capacity grows in fixed steps: the 1st row makes it 16 and the 17th makes it 32.
    if (rowCount() == m_capacity) {
        m_capacity += kRowStep;
        m_rows.reserve(static_cast<size_t>(m_capacity));
    }
    // Each row is its own allocation: growing moves only the pointers, so earlier rows stay where they are.
    m_rows.emplace_back(new AIString[static_cast<size_t>(m_columns)]);
    return m_rows.back().get();
}

// The row still belongs to the table; the pointer is valid until clear or reset.
AIString* AiTextTable::rowAt(int index) const {
    if (index < 0 || index >= rowCount())
        return nullptr;
    return m_rows[static_cast<size_t>(index)].get();
}

AIString AiTextTable::cellText(int row, int column) const {
    const AIString* cells = rowAt(row);
    // The column has to be checked here, because a row is a bare array that does not know its
    // length.
    if (!cells || column < 0 || column >= m_columns)
        return AIString();
    return cells[column];
}

// ---- AiCellSheet ----------------------------------------------------------------------------------------------

namespace {

// The step of one class: minRows is the smallest row count it applies to. The character step is
// 0.25 times the base factor, for example 0.25 * 0.85 = 0.2125, while the inset just drops from
// 0.1 to 0.05.
struct SizeClass {
    int minRows;
    double baseFactor;
    double charStep;
    double insetY;
    int fontSize;
};

// Sorted by ascending minRows; setSize searches from the end and relies on that order.
const SizeClass kSizeClasses[] = {
    {0, 1.0, 0.25, 0.1, 10},     {49, 0.85, 0.2125, 0.05, 8}, {58, 0.75, 0.1875, 0.05, 7},
    {65, 0.65, 0.1625, 0.05, 6}, {75, 0.5, 0.125, 0.05, 5},
};
// Has to match the number of entries above, as the search starts at the last one.
constexpr int kSizeClassCount = 5;

// Room of one placed text, terminating zero included.
constexpr int kTextBuffer = 1024;

// Adds the first count sizes. A count past the end gives the full sum and a negative one gives 0,
// so the position functions need no check of their own for these.
double sumTo(const std::vector<double>& sizes, int count) {
    double sum = 0.0;
    for (int i = 0; i < count && i < static_cast<int>(sizes.size()); ++i)
        sum += sizes[static_cast<size_t>(i)];
    return sum;
}

// Converts cell units to page units, limited to the range of int. With 50 units per cell unit, a
// line at 2.0 lies at 100.
int toPage(double cells, double unit) {
    return aiClampToInt(cells * unit, INT_MIN, INT_MAX);
}

} // namespace

AiCellSheet::AiCellSheet(CYPrepToCast* document) : m_document(document) {
    m_document->m_pageCount = 1;
}

int AiCellSheet::fontSize() const {
    return kSizeClasses[m_sizeClass].fontSize;
}

void AiCellSheet::setSize(int rows, int columns) {
    m_rowHeights.clear();
    m_columnWidths.clear();
    m_rows = 0;
    m_columns = 0;
    // A count of 0 or less leaves an empty grid and keeps the scale as it was.
    if (rows <= 0 || columns <= 0)
        return;
    m_rowHeights.assign(static_cast<size_t>(rows), m_baseFactor);
    m_columnWidths.assign(static_cast<size_t>(columns), m_baseFactor);
    m_rows = rows;
    m_columns = columns;
    m_baseFactor = 1.0;
    m_insetY = 0.1;
    m_charStep = 0.25;
    // Takes the highest class whose minimum is reached: 60 rows fail 75 and 65 but reach 58, which
    // gives class 2 with font size 7.
    for (int c = kSizeClassCount - 1; c >= 1; --c) {
        if (rows >= kSizeClasses[c].minRows) {
            m_sizeClass = c;
            break;
        }
    }
    if (m_sizeClass > 0) {
        m_baseFactor = kSizeClasses[m_sizeClass].baseFactor;
        m_charStep = kSizeClasses[m_sizeClass].charStep;
        m_insetY = kSizeClasses[m_sizeClass].insetY;
    }
}

void AiCellSheet::setColumnWidth(int column, double width) {
    if (column >= 0 && column < m_columns)
        m_columnWidths[static_cast<size_t>(column)] = width;
}

// Overwrites widths set for single columns, so setColumnWidth belongs after this call. With a base
// factor of 0.85, a width of 2.0 is stored as 1.7.
void AiCellSheet::setAllColumnWidths(double width) {
    std::fill(m_columnWidths.begin(), m_columnWidths.end(), width * m_baseFactor);
}

void AiCellSheet::setAllRowHeights(double height) {
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), height * m_baseFactor);
}

double AiCellSheet::lineX(int column) const {
    return m_left + sumTo(m_columnWidths, std::min(column, m_columns));
}

// Row 0 is the top edge and row m_rows the bottom edge. With heights of 1.0, row 2 lies at 0.375 +
// 2.0 = 2.375.
double AiCellSheet::lineY(int row) const {
    return m_top + sumTo(m_rowHeights, std::min(row, m_rows));
}

double AiCellSheet::textX(int column) const {
    return m_left + m_insetX + sumTo(m_columnWidths, std::min(column, m_columns - 1));
}

// Limited to the last row rather than to the bottom edge, because a text stands inside a cell: an
// index past the grid lands in the last row.
double AiCellSheet::textY(int row) const {
    return m_top + m_insetY + sumTo(m_rowHeights, std::min(row, m_rows - 1));
}

AiPrintPage& AiCellSheet::page() const {
    const int count = m_document->m_pageCount;
    // The page count is one above the index of the current page: 0 and 1 give the first page, 2
    // gives index 1, and a count beyond the page array stays on its last page.
    const int index = count >= 2 ? std::min(count - 1, kCyPrepToCastPages - 1) : 0;
    return m_document->m_pages[index];
}

// Created on first use, with the font size in force at that moment. A size chosen later does not
// change the block.
AiPrintTextJunk* AiCellSheet::textBlock() {
    if (!m_block) {
        m_block = page().appendTextJunk();
        m_block->m_fontSize = fontSize();
    }
    return m_block;
}

void AiCellSheet::horizontalLine(int row, int fromColumn, int toColumn, bool doubleLine) {
    const int x1 = toPage(lineX(fromColumn), m_unitX);
    const int x2 = toPage(lineX(toColumn), m_unitX);
    const int y = toPage(lineY(row), m_unitY);
    page().m_lines.append(AiPrintLine(x1, y, x2, y));
    if (doubleLine) {
        // The second line lies 0.02 * 50 = 1 page unit below the first; for vertical lines it lies
        // the same distance to the right.
        const int shift = toPage(m_doubleGap, m_unitY);
        page().m_lines.append(AiPrintLine(x1, y + shift, x2, y + shift));
    }
}

void AiCellSheet::verticalLine(int column, int fromRow, int toRow, bool doubleLine) {
    const int x = toPage(lineX(column), m_unitX);
    const int y1 = toPage(lineY(fromRow), m_unitY);
    const int y2 = toPage(lineY(toRow), m_unitY);
    page().m_lines.append(AiPrintLine(x, y1, x, y2));
    if (doubleLine) {
        const int shift = toPage(m_doubleGap, m_unitX);
        page().m_lines.append(AiPrintLine(x + shift, y1, x + shift, y2));
    }
}

// The text is passed as an argument to "%s", so a percent sign in it is printed and not taken as a
// format. The cell table gets the row and column as given, even where the position was limited to
// the grid.
void AiCellSheet::place(int row, int column, const char* text, bool spaced) {
    const int x = toPage(textX(column), m_unitX);
    const int y = toPage(textY(row), m_unitY);
    if (spaced)
        aiPrintTextJunkAddSpaced(textBlock(), AiPrintAlign_Left, x, y, toPage(m_charStep, m_unitY), "%s", text);
    else
        aiPrintTextJunkAddText(textBlock(), AiPrintAlign_Left, x, y, "%s", text);
    m_document->m_cells.insertItem(RowCol(row, column), AIString(text));
}

void AiCellSheet::text(int row, int column, const char* format, ...) {
    char buffer[kTextBuffer];
    va_list args;
    va_start(args, format);
    // Longer results are cut to 1023 characters, as the terminating zero takes the last place in
    // the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    place(row, column, buffer, false);
}

void AiCellSheet::spacedText(int row, int column, const char* format, ...) {
    char buffer[kTextBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    place(row, column, buffer, true);
}

void AiCellSheet::drawTable(int row, int column, const AiTextTable& table, bool withLines, int layout) {
    const int n = table.rowCount();
    const int m = table.columnCount();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            const AIString* cells = table.rowAt(i);
            // Blank cells are left out altogether, so they do not occupy an entry in the
            // document's cell table either.
            if (!cells[j].isBlank())
                place(row + i, column + j, cells[j].text(), false);
        }
    }
    if (!withLines)
        return;
    if (layout == AiTextTableLayout_ThreeByThree) {
        // Draws the upper edge of each row but no line below the last one; the other layouts draw
        // n + 1 lines and so close the table.
        for (int r = 0; r < n; ++r)
            horizontalLine(row + r, column, column + m, false);
        // Group g starts at column offset 3 * g, so the double lines stand at 0, 3 and 6 and begin
        // below the heading. The single lines inside a group begin one row lower, leaving the
        // second row undivided within each group.
        for (int g = 0; g < 3; ++g) {
            verticalLine(column + 3 * g, row + 1, row + n, true);
            verticalLine(column + 3 * g + 1, row + 2, row + n, false);
            verticalLine(column + 3 * g + 2, row + 2, row + n, false);
        }
        // The right edge of the third group. The offsets are fixed, so this layout expects a table
        // of nine columns.
        verticalLine(column + 9, row + 1, row + n, true);
        return;
    }
    for (int r = 0; r <= n; ++r)
        horizontalLine(row + r, column, column + m, false);
    for (int k = 0; k <= m; ++k) {
        const bool doubled = layout == AiTextTableLayout_Groups && (k == 2 || k == 3 || k == 6 || k == 9);
        verticalLine(column + k, row, row + n, doubled);
    }
}

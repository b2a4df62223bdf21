/*
 * Lays out a table on a print page as lines and text fields. setSize gives the grid, the width and
 * height setters shape it, and rowEdge and colEdge add those sizes up to positions that the line
 * and cell methods scale to page units. Sizes have to be set before drawing, since what is on the
 * page is not moved later. m_page must be set before a line or cell is drawn. Cells share one text
 * block, made by the first printCell.
 */
#include "frame/ai_pagetable.h"

#include "ai_checkedint.h"
#include "ai_report.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>

// Resets all sizes to 1.0, so widths and heights are set after it. If either count is not
// positive, the table is empty in both directions.
void AiPageTable::setSize(int rows, int cols) {
    m_rowHeights.clear();
    m_colWidths.clear();
    m_rows = 0;
    m_cols = 0;
    if (rows <= 0 || cols <= 0)
        return;
    m_rows = rows;
    m_cols = cols;
    m_rowHeights.assign(rows, 1.0);
    m_colWidths.assign(cols, 1.0);
}

void AiPageTable::setColumnWidth(int index, double width) {
    if (index >= 0 && index < m_cols)
        m_colWidths[index] = width;
}

void AiPageTable::setAllColumnWidths(double width) {
    std::fill(m_colWidths.begin(), m_colWidths.end(), width);
}

void AiPageTable::setAllRowHeights(double height) {
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
}

// The row is an edge number, so m_rows itself is valid and means the bottom edge. With top 2 and
// heights of 1, edge 3 lies at 5; numbers outside are clamped.
double AiPageTable::rowEdge(int row) const {
    row = std::max(0, std::min(row, m_rows));
    double y = top;
    for (int i = 0; i < row; ++i)
        y += m_rowHeights[i];
    return y;
}

namespace {

// A position in page units; one far off the page (a table wider than any) stays within an int.
int pageUnits(double v) {
    return aiClampToInt(v, INT_MIN / 2, INT_MAX / 2);
}

} // namespace

double AiPageTable::colEdge(int col) const {
    col = std::max(0, std::min(col, m_cols));
    double x = left;
    for (int i = 0; i < col; ++i)
        x += m_colWidths[i];
    return x;
}

void AiPageTable::addLine(double x1, double y1, double x2, double y2) {
    m_page->m_lines.append(
        AiPrintLine(pageUnits(x1 * scaleX), pageUnits(y1 * scaleY), pageUnits(x2 * scaleX), pageUnits(y2 * scaleY)));
}

void AiPageTable::horizontalLine(int row, int fromCol, int toCol, bool doubled) {
    const double y = rowEdge(row);
    const double x1 = colEdge(fromCol);
    const double x2 = colEdge(toCol);
    addLine(x1, y, x2, y);
    if (doubled)
        addLine(x1, y + doubleLineGap, x2, y + doubleLineGap);
}

void AiPageTable::verticalLine(int col, int fromRow, int toRow, bool doubled) {
    const double x = colEdge(col);
    const double y1 = rowEdge(fromRow);
    const double y2 = rowEdge(toRow);
    addLine(x, y1, x, y2);
    if (doubled)
        addLine(x + doubleLineGap, y1, x + doubleLineGap, y2);
}

// Prints nothing in an empty table, where the clamping below would have no valid cell. Text beyond
// 1024 characters is cut.
void AiPageTable::printCell(int row, int col, const char* format, ...) {
    if (m_rows <= 0 || m_cols <= 0)
        return;
    char text[1025];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (!m_textBlock) {
        m_textBlock = m_page->appendTextJunk();
        m_textBlock->m_fontSize = 10;
    }
    const int r = std::min(std::max(row, 0), m_rows - 1);
    const int c = std::min(std::max(col, 0), m_cols - 1);
    const int x = pageUnits((colEdge(c) + textInsetX) * scaleX);
    aiPrintTextJunkAddText(m_textBlock, AiPrintAlign_Left, x, pageUnits((rowEdge(r) + textInsetY) * scaleY), "%s",
                           text);
    AiPrintText* added = &m_textBlock->m_texts.last()->item;
    // Each text of the row ends a unit before the left edge of the next printed cell or the table's right edge.
    auto fieldEnd = [&](int fromCol) {
        int end = m_cols;
        for (const Printed& p : m_printed)
            if (p.row == r && p.col > fromCol)
                end = std::min(end, p.col);
        return pageUnits(colEdge(end) * scaleX) - 1;
    };
    // The new text is recorded first, then the whole row is measured again, as a later cell can
    // shorten an earlier text. With three columns of 100 units from 0, a text in column 0 ends at
    // 299; printing column 2 pulls it back to 199. The width stays at least 1.
    m_printed.push_back({r, c, added});
    for (const Printed& p : m_printed)
        if (p.row == r)
            p.text->m_width = std::max(fieldEnd(p.col) - p.text->m_x, 1);
}

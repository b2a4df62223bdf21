/*
 * Keeps texts in a row-major cell array and turns them into one text block and a grid of lines on
 * a page. Callers set the widths and fill cells through setCell or setSurveyPointRow, then call
 * draw, which uses the widths and row count of that moment. The row count follows the highest row
 * written and is kept apart from the allocated capacity.
 */
#include "print/cy_printtexttable.h"

#include "ai_report.h"

#include <algorithm>

namespace {
constexpr int kTextFontSize = 10;
}

// A negative column count becomes 0; setCell then refuses its input, so no row comes into use and
// draw leaves the page alone.
PrintTextTable::PrintTextTable(int columns, int defaultWidth) : m_columns(columns > 0 ? columns : 0) {
    m_columnWidths.assign(static_cast<size_t>(m_columns), defaultWidth);
}

void PrintTextTable::setColumnWidth(int column, int width) {
    if (column >= 0 && column < m_columns)
        m_columnWidths[static_cast<size_t>(column)] = width;
}

int PrintTextTable::columnWidth(int column) const {
    return (column >= 0 && column < m_columns) ? m_columnWidths[static_cast<size_t>(column)] : 0;
}

int PrintTextTable::setCell(int row, int column, const char* text) {
    if (column < 0 || column >= m_columns || row < 0)
        return -1;
    // Growing by rows keeps existing cells at their index, because the column count never changes.
    // With capacity 20, row 20 gives 40, while row 70 gives max(40, 71) = 71.
    if (row >= m_capacity) {
        m_capacity = std::max(m_capacity + kPrintTextTableRowStep, row + 1);
        m_cells.resize(static_cast<size_t>(m_capacity) * static_cast<size_t>(m_columns));
    }
    if (row >= m_rows)
        m_rows = row + 1;
    m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)] = text ? text : "";
    return 0;
}

const char* PrintTextTable::cellText(int row, int column) const {
    // The limit is the rows in use, not the capacity: rows allocated ahead count as outside.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return "";
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)].text();
}

void PrintTextTable::draw(AiPrintPage& page, int x, int textInset, int y, int rowHeight) const {
    // Returning before the block is appended keeps an empty text block off the page.
    if (m_rows <= 0)
        return;
    AiPrintTextJunk* block = page.appendTextJunk();
    block->m_fontSize = kTextFontSize;
    for (int i = 0; i < m_rows; ++i) {
        int left = x;
        for (int j = 0; j < m_columns; ++j) {
            const AIString& text =
                m_cells[static_cast<size_t>(i) * static_cast<size_t>(m_columns) + static_cast<size_t>(j)];
            // The text goes through "%s", so a percent sign in a cell prints as it stands. The
            // width is set on the last entry, so it must directly follow the add: a column of 80
            // with inset 5 gives 74.
            if (!text.isBlank()) {
                aiPrintTextJunkAddText(block, AiPrintAlign_Left, left + textInset, y + i * rowHeight, "%s",
                                       text.text());
                // a long name is cut at its cell's right rule, not written over the next cell
                block->m_texts.last()->item.m_width = m_columnWidths[static_cast<size_t>(j)] - textInset - 1;
            }
            // Blank cells advance too, otherwise later texts would slide into the wrong column.
            left += m_columnWidths[static_cast<size_t>(j)];
        }
    }
    const int bottom = y + m_rows * rowHeight;
    int left = x;
    // This loop also leaves left at the table's right edge, which the horizontal lines below need.
    // With x 20 and widths 50 and 80 the verticals stand at 20, 70 and 150.
    for (int k = 0; k <= m_columns; ++k) {
        page.m_lines.append(AiPrintLine(left, y, left, bottom));
        if (k < m_columns)
            left += m_columnWidths[static_cast<size_t>(k)];
    }
    for (int k = 0; k <= m_rows; ++k)
        page.m_lines.append(AiPrintLine(x, y + k * rowHeight, left, y + k * rowHeight));
}

const SurveyPointList::Node* PrintTextTable::setSurveyPointRow(int row, const char* name,
                                                               const SurveyPointList::Node* record,
                                                               CYSettings& settings) {
    setCell(row, 0, name);
    for (int c = 1; c <= 4; ++c)
        setCell(row, c, "-");
    if (!record)
        return nullptr;
    const SurveyPoint& point = record->item;
    setCell(row, 1, cyFitModeText(point.m_skip));
    const bool skips[3] = {cyFitModeSkipsX(point.m_skip), cyFitModeSkipsY(point.m_skip), cyFitModeSkipsZ(point.m_skip)};
    const double values[3] = {point.m_posReal.x, point.m_posReal.y, point.m_posReal.z};
    // Axes map to cells 2, 3 and 4; a skipped axis keeps the "-" written above.
    for (int axis = 0; axis < 3; ++axis)
        if (!skips[axis])
            setCell(row, 2 + axis, settings.formatLength(values[axis]));
    return record->next;
}

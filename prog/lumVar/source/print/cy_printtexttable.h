// A ruled text table that the printed reports fill cell by cell and then draw onto a page: texts in one block,
// a full grid of lines.
#ifndef LUMVAR_PRINT_CY_PRINTTEXTTABLE_H
#define LUMVAR_PRINT_CY_PRINTTEXTTABLE_H

#include "ai_string.h"
#include "model/cy_settings.h"
#include "model/cy_survey.h"

#include <vector>

class AiPrintPage;

// Rows are allocated in steps of this many.
constexpr int kPrintTextTableRowStep = 20;

class PrintTextTable {
public:
    // columns fixed from here on; every column defaultWidth wide (page units).
    PrintTextTable(int columns, int defaultWidth);

    // Ignored for a column outside 0..columns-1.
    void setColumnWidth(int column, int width);
    // -1 and nothing changed for a column outside 0..columns-1 or a negative row; a row beyond the last one in use
    // adds empty rows up to it. 0 otherwise.
    int setCell(int row, int column, const char* text);
    int setCell(int row, int column, const AIString& text) { return setCell(row, column, text.text()); }

    // A survey row: the point's name, then "-" in cells 1-4; with a measured record its fit-mode text and the
    // coordinates of the axes the mode keeps (formatted by the settings). Returns the record after it (null past
    // the end), so that points beyond the last record keep "-".
    const SurveyPointList::Node* setSurveyPointRow(int row, const char* name, const SurveyPointList::Node* record,
                                                   CYSettings& settings);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int capacity() const { return m_capacity; }
    int columnWidth(int column) const;
    // Empty outside the table.
    const char* cellText(int row, int column) const;

    // Top-left corner at (x, y): the non-blank texts left-aligned at textInset into their cells in one new text
    // block of size 10, each printed cut at its cell's right rule; columns + 1 vertical and rows + 1 horizontal
    // lines. Nothing without rows.
    void draw(AiPrintPage& page, int x, int textInset, int y, int rowHeight) const;

private:
    int m_columns;
    int m_rows = 0;
    int m_capacity = 0;
    std::vector<int> m_columnWidths;
    std::vector<AIString> m_cells; // capacity x columns, row-major
};

#endif

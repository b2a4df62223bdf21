// Layout helpers of printed forms: a growable text table with a fixed column count, and a sheet that places
// lines, texts and whole tables on a grid of cells into a casting-preparation document.
#ifndef LUMVAR_PRINT_AI_CELLSHEET_H
#define LUMVAR_PRINT_AI_CELLSHEET_H

#include "ai_string.h"

#include <memory>
#include <vector>

struct AiPrintTextJunk;
class AiPrintPage;
struct CYPrepToCast;

class AiTextTable {
public:
    AiTextTable() = default;
    AiTextTable(const AiTextTable&) = delete;
    AiTextTable& operator=(const AiTextTable&) = delete;

    // Empties the table; the column count becomes columns when above 0, else 0.
    void reset(int columns);
    void clear();
    // The next row, column-count empty texts; null with 0 columns. Rows handed out earlier stay valid.
    AIString* appendRow();
    AIString* rowAt(int index) const;
    // Empty outside the table.
    AIString cellText(int row, int column) const;

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }
    // Rows allocated; grows by kRowStep.
    int capacity() const { return m_capacity; }

    static constexpr int kRowStep = 16;

private:
    std::vector<std::unique_ptr<AIString[]>> m_rows;
    int m_capacity = 0;
    int m_columns = 0;
};

// Layout of AiCellSheet::drawTable.
enum AiTextTableLayout {
    AiTextTableLayout_Plain = 0,
    AiTextTableLayout_Groups = 1,       // double vertical lines at column offsets 2, 3, 6, 9
    AiTextTableLayout_ThreeByThree = 2, // three groups of three columns under a one-row heading
};

class AiCellSheet {
public:
    // The document's page count becomes 1. The document must outlive the sheet.
    explicit AiCellSheet(CYPrepToCast* document);
    AiCellSheet(const AiCellSheet&) = delete;
    AiCellSheet& operator=(const AiCellSheet&) = delete;

    // Heights and widths start at the base factor in force; then the size class follows from the row count.
    void setSize(int rows, int columns);
    // The width as given, not scaled by the base factor; ignored outside the grid.
    void setColumnWidth(int column, double width);
    void setAllColumnWidths(double width);
    void setAllRowHeights(double height);

    // Indexes past the grid are clamped to its last line.
    void horizontalLine(int row, int fromColumn, int toColumn, bool doubleLine);
    void verticalLine(int column, int fromRow, int toRow, bool doubleLine);

    // A left-aligned text in the cell (indexes past the grid: its last row or column). The first text of a cell
    // also goes to the document's cell table; the table keeps it when later texts land in the same cell.
    void text(int row, int column, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 4, 5)))
#endif
        ;
    // The same, one character per entry, downwards by the character step.
    void spacedText(int row, int column, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 4, 5)))
#endif
        ;
    // The table's non-blank cells from (row, column) on, with grid lines when withLines is set.
    void drawTable(int row, int column, const AiTextTable& table, bool withLines, int layout);

    int rows() const {
        return m_rows;
    }
    int columns() const {
        return m_columns;
    }
    int sizeClass() const {
        return m_sizeClass;
    }
    double baseFactor() const {
        return m_baseFactor;
    }
    double characterStep() const {
        return m_charStep;
    }
    double textInsetY() const {
        return m_insetY;
    }
    int fontSize() const;

private:
    double lineX(int column) const;
    double lineY(int row) const;
    double textX(int column) const;
    double textY(int row) const;
    AiPrintPage& page() const;
    AiPrintTextJunk* textBlock();
    void place(int row, int column, const char* text, bool spaced);

    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    int m_rows = 0;
    int m_columns = 0;
    double m_top = 0.375;
    double m_left = 0.0;
    double m_insetX = 0.1;
    double m_insetY = 0.1;
    double m_charStep = 0.25;
    double m_doubleGap = 0.02;
    double m_unitX = 50.0;
    double m_unitY = 50.0;
    int m_sizeClass = 0;
    double m_baseFactor = 1.0;
    CYPrepToCast* m_document;
    AiPrintTextJunk* m_block = nullptr;
};

#endif

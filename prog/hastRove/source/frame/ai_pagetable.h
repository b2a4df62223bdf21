// A grid of cells laid on a drawn report page: lines at row and column edges and left-aligned cell texts, all in
// table units converted to report units by a scale and truncation. No window: tested headless.
#ifndef HASTROVE_FRAME_AI_PAGETABLE_H
#define HASTROVE_FRAME_AI_PAGETABLE_H

#include <vector>

class AiPrintPage;
struct AiPrintText;
struct AiPrintTextJunk;

class AiPageTable {
public:
    explicit AiPageTable(AiPrintPage* page) : m_page(page) {}

    // Every row height and column width 1; counts not both positive leave an empty table.
    void setSize(int rows, int cols);
    // An index outside 0..cols-1 is ignored.
    void setColumnWidth(int index, double width);
    void setAllColumnWidths(double width);
    void setAllRowHeights(double height);

    // A line at the top edge of row (rows: the bottom edge) from the left edge of one column to that of another;
    // indexes beyond the table count as its last edge. doubled: a second line doubleLineGap lower.
    void horizontalLine(int row, int fromCol, int toCol, bool doubled);
    // Likewise at the left edge of column, from one row edge to another; the second line doubleLineGap right.
    void verticalLine(int col, int fromRow, int toRow, bool doubled);
    // At most 1024 bytes, at the cell's top left corner plus the insets; indexes beyond the last count as the last.
    // A text may run over the empty cells right of it: it is printed cut with "..." at the next printed cell of
    // its row or at the table's right edge.
    void printCell(int row, int col, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 4, 5)))
#endif
        ;

    int rows() const {
        return m_rows;
    }
    int cols() const {
        return m_cols;
    }

    double top = 0.375;
    double left = 0.0;
    double textInsetX = 0.1;
    double textInsetY = 0.1;
    double doubleLineGap = 0.02;
    double scaleX = 50.0;
    double scaleY = 50.0;

private:
    // Edge positions in table units; an index is clamped to 0..count.
    double rowEdge(int row) const;
    double colEdge(int col) const;
    void addLine(double x1, double y1, double x2, double y2);

    std::vector<double> m_rowHeights;
    std::vector<double> m_colWidths;
    int m_rows = 0;
    int m_cols = 0;
    AiPrintPage* m_page;
    AiPrintTextJunk* m_textBlock = nullptr;
    // The texts printed so far, to fit each into the cells up to the next one of its row.
    struct Printed {
        int row, col;
        AiPrintText* text;
    };
    std::vector<Printed> m_printed;
};

#endif

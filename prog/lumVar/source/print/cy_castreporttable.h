// Ruled tables of control points on the printed casting reports: thirteen text cells per row (identifier,
// point, station, three coordinate triples, comment), drawn in one of four styles that leave out triples.
#ifndef LUMVAR_PRINT_CY_CASTREPORTTABLE_H
#define LUMVAR_PRINT_CY_CASTREPORTTABLE_H

#include "ai_string.h"
#include "tt_ailist.h"

class AiPrintPage;

constexpr int kCastReportCells = 13;

struct CastReportTableRow {
    // Indexes outside 0..12 are ignored.
    void setText(int index, const char* text);
    void setNumber(int index, double value); // "%.3lf"
    void setXYZ3(double x, double y, double z);
    void setXYZ6(double x, double y, double z);
    void setXYZ9(double x, double y, double z);
    // Cells 9..11 become "skipped".
    void setSkipped9();
    void clear();

    AIString m_cells[kCastReportCells];
};

enum CastReportStyle {
    CastReportStyle_NoComment = 0,   // all cells, the comment unruled right of the grid
    CastReportStyle_SecondThird = 1, // the first triple left out
    CastReportStyle_ThirdOnly = 2,   // the first two triples left out
    CastReportStyle_All = 3,         // all cells ruled
};

class CastReportTable {
public:
    explicit CastReportTable(int style) : m_style(style) {}

    void clear() { m_rows.clear(); }
    void appendRow(const CastReportTableRow& row) { m_rows.append(row); }
    int rowCount() const { return m_rows.count(); }
    int style() const { return m_style; }
    const TTAiList<CastReportTableRow>& rows() const { return m_rows; }

    // Writes first, first + 1, ... into cell 0 of the rows; returns the number after the last one.
    int numberRows(int first);

    // Texts in a new size-10 block at (x + textOffset + k * columnWidth, y + r * rowHeight), those between rules
    // printed cut at their cell's right rule; rules on the page's line list. Nothing for an empty table or an
    // unknown style.
    void draw(AiPrintPage& page, int x, int textOffset, int y, int columnWidth, int rowHeight) const;

private:
    int m_style;
    TTAiList<CastReportTableRow> m_rows;
};

#endif

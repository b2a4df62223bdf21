/*
 * Holds the rows of a control-point table as thirteen text cells and draws them as a ruled grid on
 * a page. The style picks an entry of a layout table, which maps printed columns to cells and says
 * how many columns are ruled and where the double rules stand. Rows are filled and numbered first;
 * draw then places the texts and adds the rules.
 */
#include "print/cy_castreporttable.h"

#include "ai_report.h"

namespace {

// One drawing style: cells[k] is the cell shown in printed column k, for k below printed. The
// first ruled columns get grid lines, and doubles lists the column boundaries with a second line.
struct StyleLayout {
    int cells[kCastReportCells];
    int printed;
    int ruled;
    int doubles[4];
    int doubleCount;
};

// Indexed by CastReportStyle, so the order must follow that enum. In the second entry printed
// column 3 shows cell 6, because cells 3..5 are left out.
const StyleLayout kLayouts[] = {
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, 12, {3, 6, 9}, 3},
    {{0, 1, 2, 6, 7, 8, 9, 10, 11, 12}, 10, 10, {3, 6, 9}, 3},
    {{0, 1, 2, 9, 10, 11, 12}, 7, 7, {3, 6}, 2},
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, 13, {3, 6, 9, 12}, 4},
};

// Distance of the second line of a double rule, in page units.
constexpr int kDoubleRuleGap = 3;

void setNumberText(AIString& cell, double value) {
    // appendFormat adds to the text, so a reused cell must be emptied first.
    cell.clear();
    cell.appendFormat("%.3lf", value);
}

void setTriple(AIString* cells, double x, double y, double z) {
    setNumberText(cells[0], x);
    setNumberText(cells[1], y);
    setNumberText(cells[2], z);
}

} // namespace

void CastReportTableRow::setText(int index, const char* text) {
    if (index >= 0 && index < kCastReportCells)
        m_cells[index] = text ? text : "";
}

void CastReportTableRow::setNumber(int index, double value) {
    if (index >= 0 && index < kCastReportCells)
        setNumberText(m_cells[index], value);
}

void CastReportTableRow::setXYZ3(double x, double y, double z) {
    setTriple(m_cells + 3, x, y, z);
}

void CastReportTableRow::setXYZ6(double x, double y, double z) {
    setTriple(m_cells + 6, x, y, z);
}

void CastReportTableRow::setXYZ9(double x, double y, double z) {
    setTriple(m_cells + 9, x, y, z);
}

void CastReportTableRow::setSkipped9() {
    for (int i = 9; i < 12; ++i)
        m_cells[i] = "skipped";
}

void CastReportTableRow::clear() {
    for (AIString& cell : m_cells)
        cell = "";
}

int CastReportTable::numberRows(int first) {
    // With first = 5 and three rows the IDs are 5, 6, 7 and the result is 8, which the next table
    // can start from; an empty table returns first unchanged.
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        it->m_cells[0].clear();
        it->m_cells[0].appendFormat("%d", first++);
    }
    return first;
}

void CastReportTable::draw(AiPrintPage& page, int x, int t, int y, int w, int h) const {
    const int rows = m_rows.count();
    if (rows == 0 || m_style < 0 || m_style > 3)
        return;
    const StyleLayout& layout = kLayouts[m_style];

    AiPrintTextJunk* block = page.appendTextJunk();
    block->m_fontSize = 10;
    int r = 0;
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it, ++r) {
        for (int k = 0; k < layout.printed; ++k) {
            const AIString& cell = it->m_cells[layout.cells[k]];
            if (cell.isBlank())
                continue;
            // With x 20, t 7 and w 75, column 3 starts at 252 and is cut to a width of 67, ending
            // at 319, just before its right rule at 320.
            aiPrintTextJunkAddText(block, AiPrintAlign_Left, x + t + k * w, y + r * h, "%s", cell.text());
            // a long name is cut at its cell's right rule, not written over the next cell
            if (k < layout.ruled)
                block->m_texts.last()->item.m_width = w - t - 1;
        }
    }

    const int bottom = y + rows * h;
    for (int k = 0; k <= layout.ruled; ++k)
        page.m_lines.append(AiPrintLine(x + k * w, y, x + k * w, bottom));
    // The extra line stands left of the boundary: for n = 3, x 20 and w 75 the rules are at 242
    // and 245.
    for (int i = 0; i < layout.doubleCount; ++i) {
        const int n = layout.doubles[i];
        page.m_lines.append(AiPrintLine(x + n * w - kDoubleRuleGap, y, x + n * w - kDoubleRuleGap, bottom));
    }
    for (int row = 0; row <= rows; ++row)
        page.m_lines.append(AiPrintLine(x, y + row * h, x + layout.ruled * w, y + row * h));
}

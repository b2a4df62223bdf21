/*
 * Puts the mould-fit table on screen as a wx grid and keeps its cells as 8-bit texts.
 * FitMouldVirtualGrid sets up columns, choice list and colours and answers the table interface;
 * its cell reads go straight to CYFitCellTable, while its writes do so only inside a batch and
 * otherwise pass through the grid. CYFitCellTable keeps its own cells beside those of its wx base
 * class, so a change of size has to reach both. MouldSysGrid is a plain 3 by 3 grid that goes
 * through the shared cell helpers instead.
 */
#include "setup/cy_fitmouldgrid.h"

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_wxstring.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"

#include <algorithm>
#include <vector>

namespace {

const wxColour kGrey(kCyFitGreyLevel, kCyFitGreyLevel, kCyFitGreyLevel);

// For grids whose rows and columns the code addresses by index, so the row menu and the editing of
// column labels are off. DisableDragGridSize stops resizing at the lines between cells; it does
// not govern dragging in the label areas.
void setUpLabels(AiGrid* grid) {
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(45));
    grid->DisableDragGridSize();
    grid->m_rowMenu = false;
    grid->m_colLabelsEditable = false;
}

// One column attribute serves all rows, including rows added later. Read-only stops the user's
// editing only; the program can still write the cells.
void setColumnReadOnly(AiGrid* grid, int col, bool grey) {
    wxGridCellAttr* attr = AiGrid::getColAttr(grid, col);
    attr->SetReadOnly(true);
    if (grey)
        aiSetFixedBackground(attr, kGrey);
    grid->SetColAttr(col, attr);
}

} // namespace

// wxGridStringTable keeps the labels and the row bookkeeping; the cell texts live here.
class CYFitCellTable : public wxGridStringTable {
public:
    CYFitCellTable(int rows, int cols) : wxGridStringTable(rows, cols), m_cols(cols), m_cells(rows, Row(cols)) {}

    // Guards text() and setText(), which index without a check. The column is tested against
    // m_cols, which therefore has to equal the length of each row.
    bool inside(int row, int col) const {
        return row >= 0 && col >= 0 && row < static_cast<int>(m_cells.size()) && col < m_cols;
    }
    const AIString& text(int row, int col) const { return m_cells[row][col]; }
    void setText(int row, int col, const char* text) { m_cells[row][col] = text; }

    wxString GetValue(int row, int col) override { return inside(row, col) ? toWxString(m_cells[row][col]) : ""; }
    void SetValue(int row, int col, const wxString& value) override {
        if (inside(row, col))
            m_cells[row][col] = toAIString(value);
    }
    bool IsEmptyCell(int row, int col) override { return !inside(row, col) || m_cells[row][col].isEmpty(); }
    void Clear() override {
        wxGridStringTable::Clear();
        for (Row& row : m_cells)
            for (AIString& cell : row)
                cell.clear();
    }
    bool InsertRows(size_t pos, size_t count) override {
        if (!wxGridStringTable::InsertRows(pos, count))
            return false;
        m_cells.insert(m_cells.begin() + std::min(pos, m_cells.size()), count, Row(m_cols));
        return true;
    }
    bool AppendRows(size_t count) override {
        if (!wxGridStringTable::AppendRows(count))
            return false;
        m_cells.resize(m_cells.size() + count, Row(m_cols));
        return true;
    }
    // The base class goes first and may refuse, which leaves m_cells as it was. A count past the
    // end is cut: with 6 rows, pos 3 and count 5, first is 3 and the end min(8, 6) = 6, so rows 3
    // to 5 go.
    bool DeleteRows(size_t pos, size_t count) override {
        if (!wxGridStringTable::DeleteRows(pos, count))
            return false;
        const size_t first = std::min(pos, m_cells.size());
        m_cells.erase(m_cells.begin() + first, m_cells.begin() + std::min(first + count, m_cells.size()));
        return true;
    }
    bool InsertCols(size_t pos, size_t count) override {
        if (!wxGridStringTable::InsertCols(pos, count))
            return false;
        for (Row& row : m_cells)
            row.insert(row.begin() + std::min(pos, row.size()), count, AIString());
        m_cols += static_cast<int>(count);
        return true;
    }
    bool AppendCols(size_t count) override { return InsertCols(static_cast<size_t>(m_cols), count); }
    // m_cols drops by the number really removed, not by count: with 8 columns, pos 6 and count 5,
    // first is 6 and last min(11, 8) = 8, so two columns go and m_cols becomes 6.
    bool DeleteCols(size_t pos, size_t count) override {
        if (!wxGridStringTable::DeleteCols(pos, count))
            return false;
        const size_t first = std::min(pos, static_cast<size_t>(m_cols));
        const size_t last = std::min(first + count, static_cast<size_t>(m_cols));
        for (Row& row : m_cells)
            row.erase(row.begin() + first, row.begin() + last);
        m_cols -= static_cast<int>(last - first);
        return true;
    }

private:
    typedef std::vector<AIString> Row;
    int m_cols;
    std::vector<Row> m_cells;
};

FitMouldVirtualGrid::FitMouldVirtualGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, bool withWeights,
                                         bool jointMode, const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, rows, withWeights ? kCyFitMouldWeightCols : kCyFitMouldCols, name),
      CYFitMouldTable(withWeights, jointMode) {
    m_cells = new CYFitCellTable(rows, layoutColumns());
    // The grid owns the table from here on and deletes it, so m_cells is only a borrowed pointer.
    // Labels and attributes are kept with the table, hence they are set after this call; set
    // earlier, they would be lost with the table it replaces.
    SetTable(m_cells, true, wxGridSelectCells);
    setUpLabels(this);
    const int cols = layoutColumns();
    for (int col = 0; col < cols; ++col) {
        SetColLabelValue(col, wxGetTranslation(cyFitMouldColumnLabel(withWeights, jointMode, col)));
        SetColSize(col, aiScale(col == 0 ? 100 : 60));
    }
    // The first four columns are locked but keep their normal background; those from fitColumn()
    // on, which take the results, are locked and grey.
    for (int col = 0; col < 4; ++col)
        setColumnReadOnly(this, col, false);
    for (int col = fitColumn(); col < cols; ++col)
        setColumnReadOnly(this, col, true);
    // The list offers joint kinds or fit modes, depending on jointMode.
    wxArrayString items;
    if (jointMode) {
        for (const char* kind : {"Start", "End", "Free", "Skipped"})
            items.Add(kind);
    } else {
        for (int mode = 0; mode < kCyFitModeCount; ++mode)
            items.Add(cyFitModeText(mode));
    }
    setComboColumn(CYFitMouldCol_Skip, new AiGridComboCellEditor(owner, name, items));
    // Each row starts as fit-all, in joint mode too, until the dialog sets the row's joint kind.
    for (int row = 0; row < rows; ++row)
        SetCellValue(row, CYFitMouldCol_Skip, cyFitModeText(CYFitMode_FitAll));
    SetMinSize(aiScaledSize(550, 80));
}

// Gives the label as displayed, that is, translated; empty for a column outside the grid.
AIString FitMouldVirtualGrid::columnLabel(int column) const {
    if (column < 0 || column >= GetNumberCols())
        return AIString();
    return toAIString(GetColLabelValue(column));
}

AIString FitMouldVirtualGrid::cellText(int row, int column) const {
    return m_cells->inside(row, column) ? m_cells->text(row, column) : AIString();
}

// A null text empties the cell, and a cell outside the table is ignored.
void FitMouldVirtualGrid::setCellText(int row, int column, const char* text) {
    if (!m_cells->inside(row, column))
        return;
    // Inside a batch the grid repaints at its end; otherwise the grid's own write repaints the cell.
    if (GetBatchCount() > 0)
        m_cells->setText(row, column, text ? text : "");
    else
        SetCellValue(row, column, toWxString(text ? text : ""));
}

// Ungreying paints the cell white explicitly, which also covers a grey set for its whole column.
void FitMouldVirtualGrid::setCellGrey(int row, int col, bool grey) {
    if (row >= 0 && row < GetNumberRows() && col >= 0 && col < GetNumberCols())
        aiSetFixedCellBackground(this, row, col, grey ? kGrey : *wxWHITE);
}

// Width 0 hides the column but leaves it in the table, so the indices of the others do not shift.
void FitMouldVirtualGrid::hideColumn(int col) {
    if (col >= 0 && col < GetNumberCols())
        SetColSize(col, 0);
}

// ForceRefresh only marks the grid for repainting; Update has it painted at once.
void FitMouldVirtualGrid::cellsRecoloured() {
    ForceRefresh();
    Update();
}

// Only the value 1 selects the joint table; any other gives the ordinary fit modes.
FitMouldGrid::FitMouldGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, int jointMode, const wxString& name)
    : FitMouldVirtualGrid(parent, owner, rows, false, jointMode == 1, name) {}

FitMouldWeightGrid::FitMouldWeightGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, const wxString& name)
    : FitMouldVirtualGrid(parent, owner, rows, true, false, name) {}

MouldSysGrid::MouldSysGrid(wxWindow* parent) : AiGrid(parent, wxID_ANY, nullptr, 3, 3, "MouldSysGrid_Name") {
    setUpLabels(this);
    const char* const cols[3] = {"X", "Y", "Z"};
    const char* const rows[3] = {"Pos", "Dir X", "Dir Y"};
    for (int i = 0; i < 3; ++i) {
        SetColLabelValue(i, wxGetTranslation(cols[i]));
        SetRowLabelValue(i, wxGetTranslation(rows[i]));
    }
    SetMinSize(aiScaledSize(230, 100));
}

AIString MouldSysGrid::columnLabel(int column) const {
    if (column < 0 || column >= GetNumberCols())
        return AIString();
    return toAIString(GetColLabelValue(column));
}

// Uses the grid's ordinary wx table, so each read converts the text, unlike in the fit tables.
AIString MouldSysGrid::cellText(int row, int column) const {
    return cyCellText(this, row, column);
}

void MouldSysGrid::setCellText(int row, int column, const char* text) {
    cySetCellText(this, row, column, text);
}

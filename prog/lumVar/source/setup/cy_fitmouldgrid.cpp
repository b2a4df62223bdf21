#include "cy_fitmouldgrid.h"

#include "ai_grideditors.h"
#include "ai_wxstring.h"
#include "cy_gridvec3.h"
#include "cy_settings.h"

namespace {

const wxColour kGrey(kCyFitGreyLevel, kCyFitGreyLevel, kCyFitGreyLevel);

void setUpLabels(AiGrid* grid) {
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(45));
    grid->DisableDragGridSize();
    grid->m_rowMenu = false;
    grid->m_colLabelsEditable = false;
}

void setColumnReadOnly(AiGrid* grid, int col, bool grey) {
    wxGridCellAttr* attr = AiGrid::getColAttr(grid, col);
    attr->SetReadOnly(true);
    if (grey)
        attr->SetBackgroundColour(kGrey);
    grid->SetColAttr(col, attr);
}

} // namespace

FitMouldVirtualGrid::FitMouldVirtualGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, bool withWeights,
                                         bool jointMode, const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, rows, withWeights ? kCyFitMouldWeightCols : kCyFitMouldCols, name),
      CYFitMouldTable(withWeights, jointMode) {
    setUpLabels(this);
    const int cols = layoutColumns();
    for (int col = 0; col < cols; ++col) {
        SetColLabelValue(col, wxGetTranslation(cyFitMouldColumnLabel(withWeights, jointMode, col)));
        SetColSize(col, aiScale(col == 0 ? 100 : 60));
    }
    for (int col = 0; col < 4; ++col)
        setColumnReadOnly(this, col, false);
    for (int col = fitColumn(); col < cols; ++col)
        setColumnReadOnly(this, col, true);
    wxArrayString items;
    if (jointMode) {
        for (const char* kind : {"Start", "End", "Free", "Skipped"})
            items.Add(kind);
    } else {
        for (int mode = 0; mode < kCyFitModeCount; ++mode)
            items.Add(cyFitModeText(mode));
    }
    setComboColumn(CYFitMouldCol_Skip, new AiGridComboCellEditor(owner, name, items));
    for (int row = 0; row < rows; ++row)
        SetCellValue(row, CYFitMouldCol_Skip, cyFitModeText(CYFitMode_FitAll));
    SetMinSize(aiScaledSize(550, 80));
}

AIString FitMouldVirtualGrid::columnLabel(int column) const {
    if (column < 0 || column >= GetNumberCols())
        return AIString();
    return toAIString(GetColLabelValue(column));
}

AIString FitMouldVirtualGrid::cellText(int row, int column) const {
    return cyCellText(this, row, column);
}

void FitMouldVirtualGrid::setCellText(int row, int column, const char* text) {
    cySetCellText(this, row, column, text);
}

void FitMouldVirtualGrid::setCellGrey(int row, int col, bool grey) {
    if (row >= 0 && row < GetNumberRows() && col >= 0 && col < GetNumberCols())
        SetCellBackgroundColour(row, col, grey ? kGrey : *wxWHITE);
}

void FitMouldVirtualGrid::hideColumn(int col) {
    if (col >= 0 && col < GetNumberCols())
        SetColSize(col, 0);
}

void FitMouldVirtualGrid::cellsRecoloured() {
    ForceRefresh();
    Update();
}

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

AIString MouldSysGrid::cellText(int row, int column) const {
    return cyCellText(this, row, column);
}

void MouldSysGrid::setCellText(int row, int column, const char* text) {
    cySetCellText(this, row, column, text);
}

/*
 * Builds the grids in which the surveyor types measured positions, each of them also readable and
 * writable through the report code's table interface. A constructor passes its column count and
 * grid name to the common base, then sets labels and sizes, locks the planned columns and turns
 * its skip columns, where it has them, into check cells tied to the owner window. Column positions
 * are the contract with the code that fills and reads the tables, so label order, lock counts and
 * skip indices have to change together. No measured values are handled here.
 */
#include "setup/cy_stepseqtables.h"

#include "ai_grideditors.h"
#include "ai_wxstring.h"
#include "setup/cy_gridvec3.h"

#include <wx/settings.h>

#include <algorithm>

namespace {

// Labels of columns 0 to 7, shared by both conjugate tables; their order has to follow
// CYSeqStepCol. The match-cast table spells out its own full list.
const char* const kCpLabels[] = {"Seg", "SubSeg", "CP Name", "J.Station", "Align", "Pre X", "Pre Y", "Pre Z"};
const char* const kBHLabels[] = {"Name", "Pre X", "Pre Y", "Pre Z"};

// The settings every step table shares; labels from the first column on.
void setUpTable(AiGrid* grid, const char* const* labels, int count, int minHeight, int colWidth) {
    setupAiGrid(grid, false, false, true);
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(45));
    // Never less than the labels and one whole row, as wide as the first cell: a cell that shows is one that can be
    // typed in.
    const int width = aiScale(45) + aiScale(colWidth) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid);
    // With colWidth 60 the least width is the scaled 45 of the row labels plus the scaled 60 plus
    // a scrollbar; further columns are reached by scrolling. The row height is asked for only
    // after the label sizes above are set.
    grid->SetMinSize(wxSize(width, std::max(aiScale(minHeight), aiGridRowsHeight(grid, 1))));
    for (int c = 0; c < count; ++c) {
        grid->SetColLabelValue(c, wxGetTranslation(labels[c]));
        grid->SetColSize(c, aiScale(colWidth));
    }
}

// Locks columns 0 to count - 1, so the index of the first editable column can be passed as the
// count: CYSeqStep_Skip (8) locks 0 to 7.
void setReadOnlyColumns(AiGrid* grid, int count) {
    for (int c = 0; c < count; ++c) {
        wxGridCellAttr* attr = AiGrid::getColAttr(grid, c);
        attr->SetReadOnly(true);
        // The grid takes over the attribute reference here, so it is not released in this loop.
        grid->SetColAttr(c, attr);
    }
}

// Makes a new editor per call, so a per-axis table gets three, one for each skip column, all
// carrying the same grid name.
void setSkipColumn(AiGrid* grid, AiRemoteWindowBase* owner, const wxString& name, int col) {
    grid->setCheckColumn(col, new AiGridCheckCellEditor(owner, name, "skip"));
}

} // namespace

// Starts with one row, which the opposite-bulkhead tables need because their constructors already
// address row 0.
CYStepItemsGrid::CYStepItemsGrid(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& name)
    : AiGrid(parent, -1, owner, 1, cols, name) {}

// The interface method is const but the adapter wants a mutable grid, hence the cast; the adapter
// is a temporary made for each call.
int CYStepItemsGrid::rowCount() const {
    return CYGridTable(const_cast<CYStepItemsGrid*>(this)).rowCount();
}

int CYStepItemsGrid::columnCount() const {
    return CYGridTable(const_cast<CYStepItemsGrid*>(this)).columnCount();
}

AIString CYStepItemsGrid::columnLabel(int column) const {
    return CYGridTable(const_cast<CYStepItemsGrid*>(this)).columnLabel(column);
}

AIString CYStepItemsGrid::cellText(int row, int column) const {
    return cyCellText(this, row, column);
}

void CYStepItemsGrid::setCellText(int row, int column, const char* text) {
    cySetCellText(this, row, column, text);
}

// ---- the tables -------------------------------------------------------------------------------------------------

CYSeqStepItemsTable::CYSeqStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYStepItemsGrid(parent, owner, CYSeqStep_Count, "CYSeqStepItemsTable") {
    static const char* const labels[] = {"Seg",   "SubSeg", "CP Name", "J.Station", "Align",  "Pre X", "Pre Y",
                                         "Pre Z", "Skip",   "Meas.X",  "Meas.Y",    "Meas.Z", "Fit to"};
    setUpTable(this, labels, CYSeqStep_Count, 70, 60);
    setReadOnlyColumns(this, CYSeqStep_Skip);
    setSkipColumn(this, owner, getName(), CYSeqStep_Skip);
}

// Skip and measured columns alternate from firstSkip on: 8 gives skips 8, 10, 12 and measured 9,
// 11, 13. cols must therefore be at least firstSkip + 6, as with 14 for 8 and 10 for 4.
CYPerAxisStepTable::CYPerAxisStepTable(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& name,
                                       int firstSkip)
    : CYStepItemsGrid(parent, owner, cols, name), m_skipColX(firstSkip), m_skipColY(firstSkip + 2),
      m_skipColZ(firstSkip + 4), m_measColX(firstSkip + 1), m_measColY(firstSkip + 3), m_measColZ(firstSkip + 5) {}

CYPaSeqStepItemsTableLoc::CYPaSeqStepItemsTableLoc(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYPerAxisStepTable(parent, owner, 14, "CYPaSeqStepItemsTableLoc", 8) {
    static const char* const tail[] = {"Skip X", "Meas.X", "Skip Y", "Meas.Y", "Skip Z", "Meas.Z"};
    const char* labels[14];
    for (int c = 0; c < 8; ++c)
        labels[c] = kCpLabels[c];
    for (int c = 0; c < 6; ++c)
        labels[8 + c] = tail[c];
    setUpTable(this, labels, 14, 70, 60);
    setReadOnlyColumns(this, 8);
    // The base constructor has already set these three indices from firstSkip, so they are valid
    // here.
    for (int col : {m_skipColX, m_skipColY, m_skipColZ})
        setSkipColumn(this, owner, getName(), col);
}

CYPaSeqStepItemsTableMould::CYPaSeqStepItemsTableMould(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYStepItemsGrid(parent, owner, 12, "CYPaSeqStepItemsTableMould") {
    static const char* const tail[] = {"Skip", "Meas.X", "Meas.Y", "Meas.Z"};
    const char* labels[12];
    for (int c = 0; c < 8; ++c)
        labels[c] = kCpLabels[c];
    for (int c = 0; c < 4; ++c)
        labels[8 + c] = tail[c];
    setUpTable(this, labels, 12, 70, 60);
    setReadOnlyColumns(this, 8);
    setSkipColumn(this, owner, getName(), 8);
}

CYSecBHItemsTableLoc::CYSecBHItemsTableLoc(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYPerAxisStepTable(parent, owner, 10, "CYSecBHItemsTableLoc", 4) {
    static const char* const tail[] = {"Skip X", "Meas.X", "Skip Y", "Meas.Y", "Skip Z", "Meas.Z"};
    const char* labels[10];
    for (int c = 0; c < 4; ++c)
        labels[c] = kBHLabels[c];
    // The offset 4 has to equal the firstSkip given to the base, or the labels would stand over
    // the wrong columns.
    for (int c = 0; c < 6; ++c)
        labels[4 + c] = tail[c];
    setUpTable(this, labels, 10, 70, 60);
    setReadOnlyColumns(this, 4);
    for (int col : {m_skipColX, m_skipColY, m_skipColZ})
        setSkipColumn(this, owner, getName(), col);
}

CYSecBHItemsTableMould::CYSecBHItemsTableMould(wxWindow* parent, const wxString& name, AiRemoteWindowBase* owner)
    : CYStepItemsGrid(parent, owner, 8, name) {
    static const char* const labels[] = {"Name", "Pre X", "Pre Y", "Pre Z", "Skip", "Meas.X", "Meas.Y", "Meas.Z"};
    setUpTable(this, labels, 8, 70, 60);
    setReadOnlyColumns(this, CYBHStep_Skip);
    setSkipColumn(this, owner, getName(), CYBHStep_Skip);
}

OppositeBulkPos::OppositeBulkPos(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYStepItemsGrid(parent, owner, 6, "OppositeBulkPos") {
    static const char* const labels[] = {"Pre X", "Pre Y", "Pre Z", "Meas.X", "Meas.Y", "Meas.Z"};
    setUpTable(this, labels, 6, 50, 50);
    SetRowLabelValue(0, wxEmptyString);
    // Locks single cells of row 0 instead of whole columns, which is enough while the table keeps
    // its one row.
    for (int c = CYOppBulk_Pre; c < CYOppBulk_Meas; ++c)
        SetReadOnly(0, c, true);
}

// No column is locked, since all three angles are typed in and there is no planned value beside
// them.
OppositeBulkRot::OppositeBulkRot(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYStepItemsGrid(parent, owner, 3, "OppositeBulkRot") {
    static const char* const labels[] = {"Alfa (deg)", "Beta (deg)", "Gamma (deg)"};
    setUpTable(this, labels, 3, 50, 110);
    SetRowLabelValue(0, wxEmptyString);
}

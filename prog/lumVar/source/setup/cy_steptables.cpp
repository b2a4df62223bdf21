/*
 * Sets up three measurement grids and fills, imports, checks and greys their cells, through thin
 * public functions that hand a table's column numbers to a few shared helpers. The state lives in
 * the cells: a skip cell holding "1" decides whether the measured cells it governs must be numbers
 * and whether they can be edited. Filling and importing do not set colours or locks themselves;
 * that is left to the functions that show or set the skip state. The public functions accept a
 * null grid, because loops then find no rows and the row helpers stop early.
 */
#include "setup/cy_steptables.h"

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_wxstring.h"
#include "model/cy_cellnumber.h"
#include "setup/cy_gridvec3.h"

#include <algorithm>

namespace {

const wxColour kSkippedGrey(230, 230, 230);

// The position in a cols array is the column number, so each array must follow its enum's order
// and hold count entries.
struct ColumnSpec {
    const char* label;
    int width; // scaled units
};

// The first entry of skipCols must be the lowest, because it also sets where editing begins. For
// the target line table it is 9, so columns 0 to 8, the names and planned cells, become read-only.
void setUpStepTable(AiGrid* grid, AiRemoteWindowBase* owner, const char* name, const ColumnSpec* cols, int count,
                    const int* skipCols, int skipCount, bool reportEdits) {
    setupAiGrid(grid, false, false, reportEdits);
    grid->SetRowLabelSize(aiScale(45));
    grid->SetMinSize(wxSize(grid->GetMinSize().GetWidth(), std::max(aiScale(70), aiGridRowsHeight(grid, 1))));
    // The constructors create one column, so a table of 9 gets 8 more here, before labels and
    // widths are set by column number.
    grid->AppendCols(count - grid->GetNumberCols());
    for (int c = 0; c < count; ++c) {
        grid->SetColLabelValue(c, wxGetTranslation(cols[c].label));
        grid->SetColSize(c, aiScale(cols[c].width));
    }
    for (int c = 0; c < skipCols[0]; ++c) {
        wxGridCellAttr* attr = AiGrid::getColAttr(grid, c);
        attr->SetReadOnly(true);
        grid->SetColAttr(c, attr);
    }
    for (int i = 0; i < skipCount; ++i)
        grid->setCheckColumn(skipCols[i], new AiGridCheckCellEditor(owner, name, cols[skipCols[i]].label));
}

bool rowExists(const wxGrid* grid, int row) {
    return grid && row >= 0 && row < grid->GetNumberRows();
}

// Gives 0 for a null grid, so a loop over the rows does nothing and the check functions return
// true.
int rowCount(const wxGrid* grid) {
    return grid ? grid->GetNumberRows() : 0;
}

// Exactly "1"; outside the table the row counts as skipped.
bool skipCell(wxGrid* grid, int row, int col) {
    if (!rowExists(grid, row))
        return true;
    return cyCellText(grid, row, col) == "1";
}

bool cellsAreNumbers(wxGrid* grid, int row, int first, int last) {
    for (int c = first; c <= last; ++c) {
        double v = 0.0;
        if (!cyReadCellNumber(cyCellText(grid, row, c).text(), &v))
            return false;
    }
    return true;
}

// Sets both states outright, so a call with false turns cells white and editable again. The range
// includes last and is cut off at the grid's last column.
void colourCells(wxGrid* grid, int row, int first, int last, bool grey, bool locked) {
    if (!rowExists(grid, row))
        return;
    for (int c = first; c <= last && c < grid->GetNumberCols(); ++c) {
        aiSetFixedCellBackground(grid, row, c, grey ? kSkippedGrey : *wxWHITE);
        grid->SetReadOnly(row, c, locked);
    }
}

void lockCells(wxGrid* grid, int row, int first, int last, bool skipped) {
    colourCells(grid, row, first, last, skipped, skipped);
}

// Dereferences the grid, so callers test for null first. Update paints the refreshed area at once
// instead of at the next paint event.
void repaint(wxGrid* grid) {
    grid->ForceRefresh();
    grid->Update();
}

// Planned texts to the measured cells (mode 1) or "0.0" into them.
void setIdealCells(wxGrid* grid, int mode, int from, int to, int count) {
    for (int row = 0; row < rowCount(grid); ++row)
        for (int i = 0; i < count; ++i)
            cySetCellText(grid, row, to + i, mode == 1 ? cyCellText(grid, row, from + i).text() : "0.0");
}

// The literal 1 is the Name column, which has the same number in all three tables. A name "A1"
// with prefix "GP_" looks for the point "GP_A1"; if find gives null, setGridMeasPointXYZ leaves
// the row alone.
void importCells(wxGrid* grid, const CYMeasPointIndex& points, const char* prefix, int col) {
    for (int row = 0; row < rowCount(grid); ++row)
        setGridMeasPointXYZ(grid, points.find(prefix, cyCellText(grid, row, 1).text()), row, col);
}

} // namespace

CYGlobPosStepItemsTable::CYGlobPosStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, -1, owner, 1, 1, "CYGlobPosStepItemsTable") {
    static const ColumnSpec cols[] = {{"Seg", 60},  {"Name", 60},   {"Pre X", 60},  {"Pre Y", 60}, {"Pre Z", 60},
                                      {"Skip", 60}, {"Meas.X", 60}, {"Meas.Y", 60}, {"Meas.Z", 60}};
    static const int skip[] = {CYGlobPosStep_Skip};
    setUpStepTable(this, owner, "CYGlobPosStepItemsTable", cols, CYGlobPosStep_Count, skip, 1, false);
}

CYGlobLineStepItemsTable::CYGlobLineStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, -1, owner, 1, 1, "CYGlobLineStepItemsTable") {
    static const ColumnSpec cols[] = {{"Seg", 60},         {"Name", 60},      {"Pre 1 X", 60},   {"Pre 1 Y", 60},
                                      {"Pre 1 Z", 60},     {"Pre 2 X", 60},   {"Pre 2 Y", 60},   {"Pre 2 Z", 60},
                                      {"Guide Pipe", 100}, {"Skip", 60},      {"Meas. 1 X", 60}, {"Meas. 1 Y", 60},
                                      {"Meas. 1 Z", 60},   {"Meas. 2 X", 60}, {"Meas. 2 Y", 60}, {"Meas. 2 Z", 60}};
    static const int skip[] = {CYGlobLineStep_Skip};
    setUpStepTable(this, owner, "CYGlobLineStepItemsTable", cols, CYGlobLineStep_Count, skip, 1, false);
}

CYTargLineStepItemsTable::CYTargLineStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner)
    : AiGrid(parent, -1, owner, 1, 1, "CYTargLineStepItemsTable") {
    static const ColumnSpec cols[] = {
        {"Seg", 60},      {"Name", 60},     {"PreSO X", 60},     {"PreSO Y", 60},   {"PreSO Z", 60},  {"PreTrg X", 60},
        {"PreTrg Y", 60}, {"PreTrg Z", 60}, {"Guide Pipe", 100}, {"Skip", 60},      {"SkipSO", 60},   {"MeasSO X", 60},
        {"MeasSO Y", 60}, {"MeasSO Z", 60}, {"MeasTrg X", 60},   {"MeasTrg Y", 60}, {"MeasTrg Z", 60}};
    static const int skip[] = {CYTargLineStep_Skip, CYTargLineStep_SkipSO};
    // The only one of the three with two skip columns and with reportEdits on. Skip is listed
    // first because the first entry limits the read-only columns, which leaves SkipSO at 10
    // editable.
    setUpStepTable(this, owner, "CYTargLineStepItemsTable", cols, CYTargLineStep_Count, skip, 2, true);
}

void setIdealGlobPosStepItems(wxGrid* grid, int mode) {
    setIdealCells(grid, mode, CYGlobPosStep_Pre, CYGlobPosStep_Meas, 3);
}

void setIdealGlobLineStepItems(wxGrid* grid, int mode) {
    // Six cells go over in one run, columns 2 to 7 onto 10 to 15. That works only while both ends
    // lie side by side in the planned and in the measured block.
    setIdealCells(grid, mode, CYGlobLineStep_Pre1, CYGlobLineStep_Meas1, 6);
}

void setIdealTargLineStepItems(wxGrid* grid, int mode) {
    setIdealCells(grid, mode, CYTargLineStep_PreSO, CYTargLineStep_MeasSO, 6);
}

void importGlobPosStepItems(wxGrid* grid, const CYMeasPointIndex& points) {
    importCells(grid, points, "GP_", CYGlobPosStep_Meas);
}

// Each end has its own lookup, so a line with only its "GL1_" point gets the first end and keeps
// the old texts of the second.
void importGlobLineStepItems(wxGrid* grid, const CYMeasPointIndex& points) {
    importCells(grid, points, "GL1_", CYGlobLineStep_Meas1);
    importCells(grid, points, "GL2_", CYGlobLineStep_Meas2);
}

void importTargLineStepItems(wxGrid* grid, const CYMeasPointIndex& points) {
    importCells(grid, points, "TL1_", CYTargLineStep_MeasSO);
    importCells(grid, points, "TL2_", CYTargLineStep_MeasTrg);
}

void importGlobPosStepItems(wxGrid* grid, const CYMeasPointList& points) {
    importGlobPosStepItems(grid, CYMeasPointIndex(points));
}

void importGlobLineStepItems(wxGrid* grid, const CYMeasPointList& points) {
    importGlobLineStepItems(grid, CYMeasPointIndex(points));
}

void importTargLineStepItems(wxGrid* grid, const CYMeasPointList& points) {
    importTargLineStepItems(grid, CYMeasPointIndex(points));
}

bool checkGlobPosStepItems(wxGrid* grid) {
    for (int row = 0; row < rowCount(grid); ++row)
        if (!skipCell(grid, row, CYGlobPosStep_Skip) &&
            !cellsAreNumbers(grid, row, CYGlobPosStep_Meas, CYGlobPosStep_Meas + 2))
            return false;
    return true;
}

bool checkGlobLineStepItems(wxGrid* grid) {
    for (int row = 0; row < rowCount(grid); ++row)
        if (!skipCell(grid, row, CYGlobLineStep_Skip) &&
            !cellsAreNumbers(grid, row, CYGlobLineStep_Meas1, CYGlobLineStep_Meas2 + 2))
            return false;
    return true;
}

bool checkTargLineStepItems(wxGrid* grid) {
    for (int row = 0; row < rowCount(grid); ++row) {
        // Skip excuses the whole row, SkipSO only the MeasSO cells: with SkipSO alone at "1",
        // columns 14 to 16 must still hold numbers.
        if (skipCell(grid, row, CYTargLineStep_Skip))
            continue;
        if (!cellsAreNumbers(grid, row, CYTargLineStep_MeasTrg, CYTargLineStep_MeasTrg + 2))
            return false;
        if (!skipCell(grid, row, CYTargLineStep_SkipSO) &&
            !cellsAreNumbers(grid, row, CYTargLineStep_MeasSO, CYTargLineStep_MeasSO + 2))
            return false;
    }
    return true;
}

bool isGlobPosStepRowSkipped(wxGrid* grid, int row) {
    return skipCell(grid, row, CYGlobPosStep_Skip);
}

bool isGlobLineStepRowSkipped(wxGrid* grid, int row) {
    return skipCell(grid, row, CYGlobLineStep_Skip);
}

bool isTargLineStepRowSkipped(wxGrid* grid, bool wholeLine, int row) {
    return skipCell(grid, row, wholeLine ? CYTargLineStep_Skip : CYTargLineStep_SkipSO);
}

void showSkippedGlobPosStepRows(wxGrid* grid) {
    if (!grid)
        return;
    for (int row = 0; row < rowCount(grid); ++row)
        lockCells(grid, row, CYGlobPosStep_Meas, CYGlobPosStep_Meas + 2, skipCell(grid, row, CYGlobPosStep_Skip));
    repaint(grid);
}

void showSkippedGlobLineStepRows(wxGrid* grid) {
    if (!grid)
        return;
    for (int row = 0; row < rowCount(grid); ++row)
        lockCells(grid, row, CYGlobLineStep_Meas1, CYGlobLineStep_Meas2 + 2, skipCell(grid, row, CYGlobLineStep_Skip));
    repaint(grid);
}

void showSkippedTargLineStepRows(wxGrid* grid) {
    if (!grid)
        return;
    for (int row = 0; row < rowCount(grid); ++row) {
        const bool line = skipCell(grid, row, CYTargLineStep_Skip);
        const bool setOut = skipCell(grid, row, CYTargLineStep_SkipSO);
        // While the line is skipped its SkipSO cell cannot be edited. Its text is kept, so the
        // MeasSO cells return to their own state once Skip is cleared and this runs again.
        grid->SetReadOnly(row, CYTargLineStep_SkipSO, line);
        // Skip "0" with SkipSO "1" greys columns 11 to 13 and leaves 14 to 16 white and editable.
        lockCells(grid, row, CYTargLineStep_MeasSO, CYTargLineStep_MeasSO + 2, line || setOut);
        lockCells(grid, row, CYTargLineStep_MeasTrg, CYTargLineStep_MeasTrg + 2, line);
    }
    repaint(grid);
}

// Takes the new state from the argument, not from the cell, and ignores other columns, so it can
// be called for a change in any column.
void setGlobPosStepRowSkipState(wxGrid* grid, int row, int col, bool skipped) {
    if (col != CYGlobPosStep_Skip || !rowExists(grid, row))
        return;
    lockCells(grid, row, CYGlobPosStep_Meas, CYGlobPosStep_Meas + 2, skipped);
    repaint(grid);
}

void setGlobLineStepRowSkipState(wxGrid* grid, int row, int col, bool skipped) {
    if (col != CYGlobLineStep_Skip || !rowExists(grid, row))
        return;
    lockCells(grid, row, CYGlobLineStep_Meas1, CYGlobLineStep_Meas2 + 2, skipped);
    repaint(grid);
}

void setTargLineStepRowSkipState(wxGrid* grid, int row, int col, bool skipped) {
    if (!rowExists(grid, row))
        return;
    if (col == CYTargLineStep_Skip)
        lockCells(grid, row, CYTargLineStep_MeasTrg, CYTargLineStep_MeasTrg + 2, skipped);
    else if (col == CYTargLineStep_SkipSO)
        lockCells(grid, row, CYTargLineStep_MeasSO, CYTargLineStep_MeasSO + 2, skipped);
    else
        return;
    repaint(grid);
}

void setGridMeasPointXYZ(wxGrid* grid, const CYMeasPoint* point, int row, int col, int col2, int col3) {
    if (!point || !rowExists(grid, row))
        return;
    // col2 must be settled before col3, which may build on it: col 6 with both left out gives 7
    // and 8.
    if (col2 < 0)
        col2 = col + 1;
    if (col3 < 0)
        col3 = col2 + 1;
    cySetCellText(grid, row, col, point->m_x.text());
    cySetCellText(grid, row, col2, point->m_y.text());
    cySetCellText(grid, row, col3, point->m_z.text());
}

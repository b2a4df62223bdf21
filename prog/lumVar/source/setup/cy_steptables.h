// The tables of a casting step where the measured positions of the segment's global points, global lines and
// target lines are entered: planned position (read-only), skip cells, measured position. The tables only set
// their columns up; the free functions below fill, import, check and colour their cells.
#ifndef LUMVAR_SETUP_CY_STEPTABLES_H
#define LUMVAR_SETUP_CY_STEPTABLES_H

#include "ai_grid.h"
#include "model/cy_finsegment.h"
#include "model/cy_gridvec3core.h"

// Columns of the global point table.
enum CYGlobPosStepCol {
    CYGlobPosStep_Seg = 0,
    CYGlobPosStep_Name = 1,
    CYGlobPosStep_Pre = 2,
    CYGlobPosStep_Skip = 5,
    CYGlobPosStep_Meas = 6,
    CYGlobPosStep_Count = 9
};

// Columns of the global line table.
enum CYGlobLineStepCol {
    CYGlobLineStep_Seg = 0,
    CYGlobLineStep_Name = 1,
    CYGlobLineStep_Pre1 = 2,
    CYGlobLineStep_Pre2 = 5,
    CYGlobLineStep_GuidePipe = 8,
    CYGlobLineStep_Skip = 9,
    CYGlobLineStep_Meas1 = 10,
    CYGlobLineStep_Meas2 = 13,
    CYGlobLineStep_Count = 16
};

// Columns of the target line table.
enum CYTargLineStepCol {
    CYTargLineStep_Seg = 0,
    CYTargLineStep_Name = 1,
    CYTargLineStep_PreSO = 2,
    CYTargLineStep_PreTrg = 5,
    CYTargLineStep_GuidePipe = 8,
    CYTargLineStep_Skip = 9,
    CYTargLineStep_SkipSO = 10,
    CYTargLineStep_MeasSO = 11,
    CYTargLineStep_MeasTrg = 14,
    CYTargLineStep_Count = 17
};

class CYGlobPosStepItemsTable : public AiGrid {
public:
    CYGlobPosStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner);
};

class CYGlobLineStepItemsTable : public AiGrid {
public:
    CYGlobLineStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Also reports every edit and check toggle to its owner as a grid change.
class CYTargLineStepItemsTable : public AiGrid {
public:
    CYTargLineStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Mode 1 ("Absolute"): the planned texts become the measured ones; any other mode: every measured cell "0.0".
// Every row is written, skipped or not.
void setIdealGlobPosStepItems(wxGrid* grid, int mode);
void setIdealGlobLineStepItems(wxGrid* grid, int mode);
void setIdealTargLineStepItems(wxGrid* grid, int mode);

// Measured cells from the device points keyed "GP_", "GL1_"/"GL2_", "TL1_"/"TL2_" + the row's name; rows without
// a matching point keep their texts.
void importGlobPosStepItems(wxGrid* grid, const CYMeasPointList& points);
void importGlobLineStepItems(wxGrid* grid, const CYMeasPointList& points);
void importTargLineStepItems(wxGrid* grid, const CYMeasPointList& points);
// The same through an index of the points, for imports that fill several tables.
void importGlobPosStepItems(wxGrid* grid, const CYMeasPointIndex& points);
void importGlobLineStepItems(wxGrid* grid, const CYMeasPointIndex& points);
void importTargLineStepItems(wxGrid* grid, const CYMeasPointIndex& points);

// True when every measured cell that is not skipped holds a number.
bool checkGlobPosStepItems(wxGrid* grid);
bool checkGlobLineStepItems(wxGrid* grid);
bool checkTargLineStepItems(wxGrid* grid);

// True when the row's skip cell holds exactly "1", and for a row outside the table.
bool isGlobPosStepRowSkipped(wxGrid* grid, int row);
bool isGlobLineStepRowSkipped(wxGrid* grid, int row);
// wholeLine: the "Skip" cell, else the "SkipSO" cell.
bool isTargLineStepRowSkipped(wxGrid* grid, bool wholeLine, int row);

// Colours and locks the measured cells of every row from its skip cells, then repaints.
void showSkippedGlobPosStepRows(wxGrid* grid);
void showSkippedGlobLineStepRows(wxGrid* grid);
void showSkippedTargLineStepRows(wxGrid* grid);

// After one skip cell was toggled: the measured cells that this cell governs follow the new state.
void setGlobPosStepRowSkipState(wxGrid* grid, int row, int col, bool skipped);
void setGlobLineStepRowSkipState(wxGrid* grid, int row, int col, bool skipped);
void setTargLineStepRowSkipState(wxGrid* grid, int row, int col, bool skipped);

// The device point's X, Y and Z texts as they stand into the row at col, col2 and col3 (-1: the column after the
// previous one). Nothing for a null point or grid or a row outside the grid.
void setGridMeasPointXYZ(wxGrid* grid, const CYMeasPoint* point, int row, int col, int col2 = -1, int col3 = -1);

#endif

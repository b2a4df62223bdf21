// Cell states shared by the units of the as-cast step pane: skip checks, greyed and coloured measured cells.
#ifndef LUMVAR_SETUP_CY_STEPSEQCELLS_H
#define LUMVAR_SETUP_CY_STEPSEQCELLS_H

#include "ai_colour.h"
#include "setup/cy_gridvec3.h"

#include <wx/grid.h>

const wxColour kCyStepSkippedGrey(230, 230, 230);
const wxColour kCyStepFitToJoint(200, 100, 100);
const wxColour kCyStepFitToBulkhead(100, 200, 100);

// Colours and locks (or frees) the cells first..last of a row inside the grid.
inline void cyStepLockCells(wxGrid* grid, int row, int first, int last, const wxColour& colour, bool locked) {
    if (!grid || row < 0 || row >= grid->GetNumberRows())
        return;
    for (int c = first; c <= last && c < grid->GetNumberCols(); ++c) {
        aiSetFixedCellBackground(grid, row, c, colour);
        grid->SetReadOnly(row, c, locked);
    }
}

inline void cyStepGreyCells(wxGrid* grid, int row, int first, int last, bool skipped) {
    cyStepLockCells(grid, row, first, last, skipped ? kCyStepSkippedGrey : *wxWHITE, skipped);
}

// Measured cells of a point fitted to the joint or the bulkhead are coloured and locked, others white and free.
inline void cyStepShowLink(wxGrid* grid, int row, int first, int last, int link) {
    if (link == 1) // joint
        cyStepLockCells(grid, row, first, last, kCyStepFitToJoint, true);
    else if (link == 2) // bulkhead
        cyStepLockCells(grid, row, first, last, kCyStepFitToBulkhead, true);
    else
        cyStepGreyCells(grid, row, first, last, false);
}

// A check cell holds exactly "1".
inline bool cyStepIsChecked(const wxGrid* grid, int row, int col) {
    return cyCellText(grid, row, col) == "1";
}

inline void cyStepRepaint(wxGrid* grid) {
    grid->ForceRefresh();
    grid->Update();
}

#endif

// A 3D point as three neighbouring text cells of a table row: X, Y and Z in the project's units and decimals.
// A cell outside the grid reads as empty and is not written.
#ifndef LUMVAR_SETUP_CY_GRIDVEC3_H
#define LUMVAR_SETUP_CY_GRIDVEC3_H

#include "model/cy_gridvec3core.h"

class wxGrid;
class wxWindow;

// Columns col, col + 1 and col + 2 into the point in metres; true only when all three cells hold numbers. The point
// is always written.
bool readGridVec3(AiPoint3D& point, wxGrid* grid, int row, int col, const CYSettings& settings);
void writeGridVec3(const AiPoint3D& point, wxGrid* grid, int row, int col, const CYSettings& settings);
void writeGridVec3Cols(const AiPoint3D& point, wxGrid* grid, int row, int colX, int colY, int colZ,
                       const CYSettings& settings);
// The point's coordinates as they are (no unit conversion) with the given decimals into columns col..col + 2; the
// texts are formatted in the scratch text.
void writeGridVec3Digits(wxGrid* grid, int row, int col, const AiPoint3D& point, int decimals, AIString& scratch);

// The cell's text, empty outside the grid.
AIString cyCellText(const wxGrid* grid, int row, int col);
// Sets the text of a cell inside the grid; nothing outside.
void cySetCellText(wxGrid* grid, int row, int col, const char* text);

// True when the cell's text is one number by the cell number rule (an empty cell only when emptyAllowed).
bool cyCellHoldsNumber(const wxGrid* grid, int row, int col, bool emptyAllowed = false);
// The check of an OK or Accept over cells that must hold numbers: the first of columns col .. col + count - 1 of the
// row that does not is selected and named over the window by its row and column labels ("Not a number"); false then,
// and the caller stores nothing. Never a preset or 0 for a text that cannot be read.
bool cyCellsAccepted(wxWindow* window, wxGrid* grid, int row, int col, int count, bool emptyAllowed = false);
// Selects the cell and names it in the message "Not a number" over the window.
void cyRefuseCell(wxWindow* window, wxGrid* grid, int row, int col);

#endif

// Table and button helpers shared by hastRove's assembly dialogs: the units row above their tables, a 3D point
// (or three plain numbers) in three adjacent grid cells, and the "?" help button of the button row.
#ifndef HASTROVE_DIALOGS_HR_DIALOGHELPERS_H
#define HASTROVE_DIALOGS_HR_DIALOGHELPERS_H

#include "ai_glpoints.h"

class wxDialog;
class wxGrid;
class wxSizer;
class wxWindow;
class AiRemoteWindowBase;
class HRSettings;

// Id of the help button; the dialog's onOtherButton opens its help topic for it.
const int HR_HELP_BUTTON_ID = 5009;

// A row "Units" followed by a read-only label with the project's unit ("[m]", "[mm]" or "undefined").
void addUnitsRow(wxWindow* window, AiRemoteWindowBase* owner, wxSizer* sizer, const HRSettings& settings, int border);

// Writes the stored point into (row, col .. col + 2) as shown: with withoutOffset the unit only (directions,
// differences, local coordinates), else offset and unit. The caller's point is left as it is.
void setGridPointCells(wxGrid* grid, int row, int col, const AiPoint3D& point, const HRSettings& settings,
                       bool withoutOffset);
// The inverse: the three cells read as numbers (readGridNumberCell; a cell that is not one reads 0) and converted
// back to the stored point.
AiPoint3D getGridPointCells(wxGrid* grid, int row, int col, const HRSettings& settings, bool withoutOffset);
// Three plain numbers into (row, col .. col + 2), with the project's decimals, no unit or offset.
void setGridNumberCells(wxGrid* grid, int row, int col, double x, double y, double z, const HRSettings& settings);

// Reads one cell as a number: its whole text, ',' or '.' as the decimal point ("12,5" is 12.5). False (value 0) when
// it is not one finite number ("12a", "1,5,3", "nan", "1e999").
bool readGridNumberCell(wxGrid* grid, int row, int col, double* value);

// The "?" button (id HR_HELP_BUTTON_ID) at the left of the OK/Cancel row, after a stretch spacer.
void addHelpButton(wxSizer* buttonRow, wxDialog* dialog);

#endif

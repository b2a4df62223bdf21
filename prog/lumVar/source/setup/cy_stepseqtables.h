// The tables of the as-cast step where the surveyor enters the measured positions of the control points: the
// match-cast segment, the conjugate segment (per-axis skips in local input, per-point skips in mould input), the
// bulkheads and mould control points, and the position and orientation of the opposite bulkhead. The tables only
// set their columns up; the pane fills, greys and reads them. Each offers the report code's table interface.
#ifndef LUMVAR_SETUP_CY_STEPSEQTABLES_H
#define LUMVAR_SETUP_CY_STEPSEQTABLES_H

#include "ai_grid.h"
#include "model/cy_tableifa.h"
#include "setup/cy_gridtable.h"

// A step table: a grid that is its own report table.
class CYStepItemsGrid : public AiGrid, public CYTableIfa {
public:
    CYStepItemsGrid(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& name);

    int rowCount() const override;
    int columnCount() const override;
    AIString columnLabel(int column) const override;
    AIString cellText(int row, int column) const override;
    void setCellText(int row, int column, const char* text) override;
};

// Columns of the control-point tables (match-cast and both conjugate tables share 0 to 8).
enum CYSeqStepCol {
    CYSeqStep_Seg = 0,
    CYSeqStep_SubSeg = 1,
    CYSeqStep_Name = 2,
    CYSeqStep_Station = 3,
    CYSeqStep_Align = 4,
    CYSeqStep_Pre = 5,
    CYSeqStep_Skip = 8,
    CYSeqStep_Meas = 9,
    CYSeqStep_FitTo = 12,
    CYSeqStep_Count = 13,
};

// Columns of the bulkhead tables.
enum CYBHStepCol {
    CYBHStep_Name = 0,
    CYBHStep_Pre = 1,
    CYBHStep_Skip = 4,
    CYBHStep_Meas = 5,
};

// Columns of the opposite-bulkhead position.
enum CYOppBulkCol {
    CYOppBulk_Pre = 0,
    CYOppBulk_Meas = 3,
};

// Control points of the match-cast segment: Skip 8 over Meas 9-11, Fit to 12.
class CYSeqStepItemsTable : public CYStepItemsGrid {
public:
    CYSeqStepItemsTable(wxWindow* parent, AiRemoteWindowBase* owner);
};

// A table where each axis is skipped alone: its skip and measured columns for X, Y and Z.
class CYPerAxisStepTable : public CYStepItemsGrid {
public:
    CYPerAxisStepTable(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& name, int firstSkip);

    int m_skipColX, m_skipColY, m_skipColZ;
    int m_measColX, m_measColY, m_measColZ;
};

// Control points of the conjugate segment in local input: Skip X 8, Meas.X 9, Skip Y 10, Meas.Y 11, Skip Z 12,
// Meas.Z 13.
class CYPaSeqStepItemsTableLoc : public CYPerAxisStepTable {
public:
    CYPaSeqStepItemsTableLoc(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Control points of the conjugate segment in mould input: Skip 8 over Meas 9-11.
class CYPaSeqStepItemsTableMould : public CYStepItemsGrid {
public:
    CYPaSeqStepItemsTableMould(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Secondary bulkhead in local input: Name, Pre 1-3, Skip X 4, Meas.X 5, Skip Y 6, Meas.Y 7, Skip Z 8, Meas.Z 9.
class CYSecBHItemsTableLoc : public CYPerAxisStepTable {
public:
    CYSecBHItemsTableLoc(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Bulkhead control points in mould input: Name, Pre 1-3, Skip 4 over Meas 5-7. The pane makes three, told apart by
// their grid names.
class CYSecBHItemsTableMould : public CYStepItemsGrid {
public:
    CYSecBHItemsTableMould(wxWindow* parent, const wxString& name, AiRemoteWindowBase* owner);
};

// Position of the opposite bulkhead: one row, Pre 0-2 (locked), Meas 3-5.
class OppositeBulkPos : public CYStepItemsGrid {
public:
    OppositeBulkPos(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Orientation error of the opposite bulkhead: one row, Alfa, Beta, Gamma in degrees.
class OppositeBulkRot : public CYStepItemsGrid {
public:
    OppositeBulkRot(wxWindow* parent, AiRemoteWindowBase* owner);
};

#endif

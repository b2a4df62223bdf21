// The mould-fit tables as grids: the cell rules are CYFitMouldTable's, the grid adds the choice list of the Skip
// (Joint) column, the read-only and grey cells and the repaint. MouldSysGrid shows one coordinate system.
#ifndef LUMVAR_SETUP_CY_FITMOULDGRID_H
#define LUMVAR_SETUP_CY_FITMOULDGRID_H

#include "ai_grid.h"
#include "fit/cy_fitmouldtable.h"

class CYFitCellTable;

// The cells are kept as 8-bit texts in the grid's own table: the fit reads and writes them without converting
// every cell to and from wx strings.
class FitMouldVirtualGrid : public AiGrid, public CYFitMouldTable {
public:
    int rowCount() const override { return GetNumberRows(); }
    int columnCount() const override { return GetNumberCols(); }
    AIString columnLabel(int column) const override;
    AIString cellText(int row, int column) const override;
    void setCellText(int row, int column, const char* text) override;
    void setCellGrey(int row, int col, bool grey) override;
    void hideColumn(int col) override;
    void cellsRecoloured() override;
    void beginCellBatch() override { BeginBatch(); }
    void endCellBatch() override { EndBatch(); }

protected:
    FitMouldVirtualGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, bool withWeights, bool jointMode,
                        const wxString& name);

private:
    CYFitCellTable* m_cells;
};

// Without weights; jointMode 1 is the joint table of the conjugate-segment fit.
class FitMouldGrid : public FitMouldVirtualGrid {
public:
    FitMouldGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, int jointMode, const wxString& name);
};

class FitMouldWeightGrid : public FitMouldVirtualGrid {
public:
    FitMouldWeightGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, const wxString& name);
};

// Rows "Pos", "Dir X", "Dir Y"; columns "X", "Y", "Z".
class MouldSysGrid : public AiGrid, public CYTableIfa {
public:
    explicit MouldSysGrid(wxWindow* parent);

    int rowCount() const override { return GetNumberRows(); }
    int columnCount() const override { return GetNumberCols(); }
    AIString columnLabel(int column) const override;
    AIString cellText(int row, int column) const override;
    void setCellText(int row, int column, const char* text) override;
};

#endif

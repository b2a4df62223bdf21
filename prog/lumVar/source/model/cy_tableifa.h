// A table of texts as the report code reads and clears it: the step panes' grids implement it, so the model
// fills report tables without knowing the GUI.
#ifndef LUMVAR_MODEL_CY_TABLEIFA_H
#define LUMVAR_MODEL_CY_TABLEIFA_H

#include "ai_string.h"

class CYTableIfa {
public:
    virtual ~CYTableIfa() {}
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual AIString columnLabel(int column) const = 0;
    virtual AIString cellText(int row, int column) const = 0;
    virtual void setCellText(int row, int column, const char* text) = 0;
};

// Empties every cell; nothing for a null table or one without rows.
void cyClearGridCells(CYTableIfa* table);

#endif

// A wx grid seen as a table of texts, so that headless readers and writers of the model work on it.
#ifndef LUMVAR_SETUP_CY_GRIDTABLE_H
#define LUMVAR_SETUP_CY_GRIDTABLE_H

#include "model/cy_tableifa.h"

class wxGrid;
class wxString;
class wxWindow;

// Cells outside the grid read as empty and are not written.
class CYGridTable : public CYTableIfa {
public:
    explicit CYGridTable(wxGrid* grid) : m_grid(grid) {}

    int rowCount() const override;
    int columnCount() const override;
    AIString columnLabel(int column) const override;
    AIString cellText(int row, int column) const override;
    void setCellText(int row, int column, const char* text) override;

private:
    wxGrid* m_grid;
};

// Tables whose size the user types: larger ones would only exhaust memory.
constexpr int kCyMaxTableRows = 100000;

// Asks for a row count (lower .. kCyMaxTableRows, preset *rows); true with *rows set on OK. A count outside the
// range is refused with a message naming the range, *rows untouched.
bool cyAskRowCount(wxWindow* parent, const wxString& caption, const wxString& prompt, int* rows, int lower);

#endif

/*
 * Adapts a wx grid to the table interface, with the bounds checks left to the shared cell helpers
 * or made here, and asks the user for the size of a table.
 */
#include "setup/cy_gridtable.h"

#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "setup/cy_gridvec3.h"

#include <wx/grid.h>
#include <wx/intl.h>

// Without a grid the table counts as having no rows, so a loop over them ends at once.
int CYGridTable::rowCount() const {
    return m_grid ? m_grid->GetNumberRows() : 0;
}

int CYGridTable::columnCount() const {
    return m_grid ? m_grid->GetNumberCols() : 0;
}

AIString CYGridTable::columnLabel(int column) const {
    if (!m_grid || column < 0 || column >= m_grid->GetNumberCols())
        return AIString();
    return toAIString(m_grid->GetColLabelValue(column));
}

AIString CYGridTable::cellText(int row, int column) const {
    return cyCellText(m_grid, row, column);
}

void CYGridTable::setCellText(int row, int column, const char* text) {
    cySetCellText(m_grid, row, column, text);
}

bool cyAskRowCount(wxWindow* parent, const wxString& caption, const wxString& prompt, int* rows, int lower) {
    int count = *rows;
    if (!enterAiInteger(parent, caption, prompt, &count, AiLimit_Both, lower, kCyMaxTableRows))
        return false;
    // Tested again here, so the result does not depend on how the input dialog treats its limits.
    // With lower 1, an entry of 200000 is refused and *rows keeps its preset.
    if (count < lower || count > kCyMaxTableRows) {
        showAiMessage(parent, _("Invalid number of rows"),
                      wxString::Format(_("The number of rows must lie between %d and %d!"), lower, kCyMaxTableRows));
        return false;
    }
    *rows = count;
    return true;
}

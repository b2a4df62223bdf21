/*
 * Moves texts, numbers and points between grid cells and the model. Reads and writes pass through
 * cyCellText and cySetCellText, which check the cell's place, so callers may name cells beyond the
 * edge. The number check works on the same texts: cyCellsAccepted tests a run of cells and hands
 * the first bad one to cyRefuseCell.
 */
#include "setup/cy_gridvec3.h"

#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "model/cy_cellnumber.h"
#include "model/cy_settings.h"

#include <wx/grid.h>

namespace {

bool cellExists(const wxGrid* grid, int row, int col) {
    return grid && row >= 0 && col >= 0 && row < grid->GetNumberRows() && col < grid->GetNumberCols();
}

} // namespace

AIString cyCellText(const wxGrid* grid, int row, int col) {
    if (!cellExists(grid, row, col))
        return AIString();
    return toAIString(grid->GetCellValue(row, col));
}

void cySetCellText(wxGrid* grid, int row, int col, const char* text) {
    if (cellExists(grid, row, col))
        grid->SetCellValue(row, col, toWxString(text ? text : ""));
}

// Only the verdict counts here; the number read is dropped. Blanks alone count as empty.
bool cyCellHoldsNumber(const wxGrid* grid, int row, int col, bool emptyAllowed) {
    const AIString text = cyCellText(grid, row, col);
    double unused = 0.0;
    return (emptyAllowed && text.isBlank()) || cyReadCellNumber(text.text(), &unused);
}

void cyRefuseCell(wxWindow* window, wxGrid* grid, int row, int col) {
    if (!cellExists(grid, row, col))
        return;
    // The cell is selected and scrolled into view before the message opens, so the user sees which
    // one is meant.
    grid->SetGridCursor(row, col);
    grid->MakeCellVisible(row, col);
    grid->SetFocus();
    const wxString text = grid->GetCellValue(row, col);
    const wxString cell = wxString::Format(_("Row %s, %s"), grid->GetRowLabelValue(row), grid->GetColLabelValue(col));
    showAiMessage(
        window, _("Not a number"),
        text.Strip(wxString::both).empty()
            ? wxString::Format(_("%s is empty.\nType one number, e.g. 12.5 or 12,5."), cell)
            : wxString::Format(_("%s is not a number: '%s'.\nType one number, e.g. 12.5 or 12,5."), cell, text));
}

// Stops at the first bad cell, so one message appears at a time. A count of 0 is accepted. A
// column outside the grid reads as empty and passes only with emptyAllowed; otherwise the result
// is false.
bool cyCellsAccepted(wxWindow* window, wxGrid* grid, int row, int col, int count, bool emptyAllowed) {
    for (int c = col; c < col + count; ++c)
        if (!cyCellHoldsNumber(grid, row, c, emptyAllowed)) {
            cyRefuseCell(window, grid, row, c);
            return false;
        }
    return true;
}

// A column past the right edge gives an empty text, so the point then counts as incomplete.
bool readGridVec3(AiPoint3D& point, wxGrid* grid, int row, int col, const CYSettings& settings) {
    const AIString x = cyCellText(grid, row, col);
    const AIString y = cyCellText(grid, row, col + 1);
    const AIString z = cyCellText(grid, row, col + 2);
    return cyReadVec3Texts(x.text(), y.text(), z.text(), settings, point);
}

void writeGridVec3(const AiPoint3D& point, wxGrid* grid, int row, int col, const CYSettings& settings) {
    writeGridVec3Cols(point, grid, row, col, col + 1, col + 2, settings);
}

// The three columns need not be neighbours, and each is checked on its own: one outside the grid
// is skipped while the others are still written.
void writeGridVec3Cols(const AiPoint3D& point, wxGrid* grid, int row, int colX, int colY, int colZ,
                       const CYSettings& settings) {
    AIString x, y, z;
    cyFormatVec3(point, settings, x, y, z);
    cySetCellText(grid, row, colX, x.text());
    cySetCellText(grid, row, colY, y.text());
    cySetCellText(grid, row, colZ, z.text());
}

// The scratch text is reused for all three numbers, so each has to be in its cell before the next
// is formatted.
void writeGridVec3Digits(wxGrid* grid, int row, int col, const AiPoint3D& point, int decimals, AIString& scratch) {
    const double xyz[3] = {point.x, point.y, point.z};
    for (int k = 0; k < 3; ++k)
        cySetCellText(grid, row, col + k, cyFormatNumber(xyz[k], decimals, scratch).text());
}

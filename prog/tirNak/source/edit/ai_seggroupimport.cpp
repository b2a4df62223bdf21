/*
 * Edits a list of TAB-separated lines as a grid: a name, a segment group and n pairs of axis
 * reference and position. The grid has 2n + 2 columns and m_pairCount holds n, so a change of the
 * column count goes through setPairCount. The grid is filled from the lines when the controls are
 * made; pasting and resizing then touch only the grid. The caller's list is rewritten in
 * acceptDialog alone.
 */
#include "edit/ai_seggroupimport.h"

#include "ai_grid.h"
#include "ai_inputdialogs.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "edit/ai_seggrouplines.h"
#include "model/tn_log.h"

#include <wx/button.h>

namespace {

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tip) {
    wxButton* button = new wxButton(parent, id, label);
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, 2);
    return button;
}

} // namespace

// The pair count starts at 1 to match the 4 columns the grid is made with, 2 * 1 + 2.
AiBridegListImportDialog::AiBridegListImportDialog(wxWindow* parent, const wxString& title, AiSizePos* record,
                                                   AIStringList* lines)
    : AiModalSizePosDialog(parent, title, record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_lines(lines), m_grid(nullptr),
      m_pairCount(1) {}

void AiBridegListImportDialog::createControls(wxSizer* mainSizer) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, AiBridegListImport_Paste, "Paste", "Paste table from clipboard and resize grid");
    addButton(this, row, AiBridegListImport_ResizeRows, "Resize rows", "Resize number of rows");
    addButton(this, row, AiBridegListImport_ResizeX, "Resize X", "Resize number of axis points");
    mainSizer->Add(row, 0, wxALL, 2);

    m_grid = new AiGrid(this, this, wxID_ANY, 0, 4, "unnamed");
    setupAiGrid(m_grid, false, false, false);
    m_grid->SetColLabelValue(0, "Name");
    m_grid->SetColLabelValue(1, "SegGroup");
    m_grid->SetColLabelValue(2, "AxisRef1");
    m_grid->SetColLabelValue(3, "SegRefPos1");
    m_grid->SetMinSize(wxSize(-1, aiScale(50)));
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, 2);
    // Comes last, since it resizes and writes the grid made above.
    fillFromLines();
}

void AiBridegListImportDialog::setPairCount(int rows, int n) {
    // Read before the resize, as only new columns get a label. Going from 1 to 3 pairs adds
    // columns 4 to 7: AxisRef2, SegRefPos2, AxisRef3, SegRefPos3. With fewer pairs the loop does
    // not run.
    const int oldCols = m_grid->GetNumberCols();
    m_grid->setSize(rows, 2 * n + 2, true);
    for (int col = oldCols; col < 2 * n + 2; ++col) {
        const int k = col / 2;
        m_grid->SetColLabelValue(col,
                                 col % 2 == 0 ? wxString::Format("AxisRef%d", k) : wxString::Format("SegRefPos%d", k));
    }
    m_pairCount = n;
}

void AiBridegListImportDialog::fillFromLines() {
    if (!m_lines || !m_lines->first())
        return;
    int rows = 0;
    for (const AIStringListItem* line = m_lines->first(); line; line = line->next)
        ++rows;
    const int n = aiSegGroupPairCountOfLines(*m_lines);
    if (n == m_pairCount)
        m_grid->setSize(rows, -1, false);
    else
        setPairCount(rows, n);
    // Read after the resize, so that lines with more than one pair find their columns.
    const int cols = m_grid->GetNumberCols();
    int r = 0;
    for (const AIStringListItem* line = m_lines->first(); line; line = line->next, ++r) {
        AIString cell;
        int pos = 0;
        for (int c = 0; c < cols && line->text.nextToken(cell, pos, '\t'); ++c) {
            m_grid->SetCellValue(r, c, toWxString(cell));
            cell.clear();
        }
    }
}

void AiBridegListImportDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiBridegListImport_ResizeX:
            resizePairs();
            break;
        case AiBridegListImport_Paste:
            pasteFromClipboard();
            break;
        case AiBridegListImport_ResizeRows:
            resizeRows();
            break;
        default:
            break;
    }
}

void AiBridegListImportDialog::resizePairs() {
    int n = m_pairCount;
    // A cancelled input and an unchanged count both leave the grid alone; the lower limit keeps at
    // least one pair.
    if (!enterAiInteger(this, "Resize XPoints", "Number of XPoints", &n, AiLimit_Lower, 1, 0) || n == m_pairCount)
        return;
    setPairCount(-1, n);
}

void AiBridegListImportDialog::resizeRows() {
    int rows = m_grid->GetNumberRows();
    if (!enterAiInteger(this, "Resize Rows", "Number of rows", &rows, AiLimit_Lower, 0, 0) ||
        rows == m_grid->GetNumberRows())
        return;
    m_grid->setSize(rows, -1, true);
}

void AiBridegListImportDialog::pasteFromClipboard() {
    int rows = 0;
    int cols = 0;
    AIString** table = nullptr;
    if (!readAiClipboardTable(&rows, &cols, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return;
    }
    // Once the clipboard was read, the table must be freed on each way out, this early one
    // included.
    if (rows < 1) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: cbMaxRow < 1, does not make sense");
        freeAiClipCells(rows, table);
        return;
    }
    const int n = aiSegGroupPairCountForCells(cols);
    if (n == m_pairCount)
        m_grid->setSize(rows, -1, true);
    else
        setPairCount(rows, n);
    // Taken after setPairCount has updated m_pairCount. Cells the clipboard does not reach are
    // emptied, so old text does not mix with the pasted rows: with n = 2 and 5 clipboard columns,
    // column 5 is blanked.
    const int gridCols = 2 * m_pairCount + 2;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < gridCols; ++j)
            m_grid->SetCellValue(i, j, j < cols ? toWxString(table[i][j]) : wxString());
    freeAiClipCells(rows, table);
}

bool AiBridegListImportDialog::acceptDialog() {
    if (!m_lines) {
        aiLogMessage(TNLogLevel_Warning, "!m_aiSL");
        return false;
    }
    // A cell still being edited holds its text in the editor; without this step that text would be
    // missing from the lines.
    m_grid->SaveEditControlValue();
    m_lines->clear();
    const int cols = m_grid->GetNumberCols();
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
        AIString& line = m_lines->appendNew()->text;
        // A TAB follows each cell, the last one too, and empty cells are written as well, so later
        // cells keep their column.
        for (int c = 0; c < cols; ++c) {
            line.append(toAIString(m_grid->GetCellValue(r, c)));
            line.append('\t');
        }
    }
    return true;
}

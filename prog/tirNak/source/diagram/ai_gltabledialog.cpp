/*
 * Shows a list of X/Y spots as rows of a two-column grid and writes the rows back when the dialog
 * is accepted. The table pointer may be null: the dialog then opens with an empty grid and OK
 * changes nothing. The constructor copies the two flags and createControls copies the spots into
 * cells as text. Typing, pasting and clearing touch only that text, and acceptDialog alone turns
 * it back into spots.
 */
#include "diagram/ai_gltabledialog.h"

#include "ai_cliptext.h"
#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typednumber.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "diagram/ai_glcoordtable.h"
#include "model/tn_log.h"

#include <wx/button.h>
#include <wx/stattext.h>

// Without a table the flags start as not recording and visible. The grid stays null until
// createControls makes it, which acceptDialog allows for.
AiGlTableDialog::AiGlTableDialog(wxWindow* parent, const wxString& title, AiGlCoordTable* table)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_recording(table ? table->m_recording : 0),
      m_visible(table ? table->m_visible : 1), m_table(table), m_grid(nullptr) {}

void AiGlTableDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(createAiInfoWindow(this, _("Press F6 on dialog canvas to record one spot"), -1), 0, wxEXPAND | wxALL,
                   1);

    wxBoxSizer* state = new wxBoxSizer(wxHORIZONTAL);
    state->Add(createAiStaticText(this, _("State"), 70), 0, wxALL, 2);
    // Both check boxes get the address of the dialog's own copies, so the table's flags stay as
    // they are until acceptDialog assigns them.
    state->Add(new AiXmlCheckEdit(this, this, _("recording"), "recording", &m_recording, 70), 0, wxALL, 2);
    state->Add(new AiXmlCheckEdit(this, this, _("visible"), "visible", &m_visible, 70), 0, wxALL, 2);
    mainSizer->Add(state, 0, wxEXPAND);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    wxButton* paste =
        new wxButton(this, AiGlTableDialog_Paste, _("Paste Table"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    paste->SetToolTip(_("Paste Entire Table from clipboard"));
    wxButton* clear =
        new wxButton(this, AiGlTableDialog_Clear, _("Clear Table"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    clear->SetToolTip(_("Clear table"));
    buttons->Add(paste, 0, wxALL, 10);
    buttons->Add(clear, 0, wxALL, 10);
    mainSizer->Add(buttons, 0, wxEXPAND);

    // The loop below writes one row per node without a bounds check, so count() has to agree with
    // the length of the list.
    const int rows = m_table ? m_table->count() : 0;
    m_grid = new AiGrid(this, nullptr, wxID_ANY, rows, 2, "AiGlTableDialogGrid");
    m_grid->SetMinSize(aiScaledSize(200, 100));
    m_grid->SetColLabelValue(0, "X");
    m_grid->SetColLabelValue(1, "Y");
    setupAiGrid(m_grid, true, false, false);
    int row = 0;
    for (const AiGlCoordNode* node = m_table ? m_table->m_head : nullptr; node; node = node->next, ++row) {
        // acceptDialog reads these cells back, so four decimals are what survives OK: 1.23456
        // returns as 1.2346.
        m_grid->SetCellValue(row, 0, wxString::Format("%.4lf", node->x));
        m_grid->SetCellValue(row, 1, wxString::Format("%.4lf", node->y));
    }
    mainSizer->Add(m_grid, 10, wxEXPAND);
}

void AiGlTableDialog::pasteTable() {
    AIString text;
    AiClipTable table;
    if (!readAiClipboardText(&text) || !aiReadClipText(text, -1, 2, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return;
    }
    AiGrid::setSize(m_grid, table.rows(), 2, true);
    // The cells go in unchecked, since acceptDialog tests them; a third column is left out.
    for (int row = 0; row < table.rows(); ++row)
        for (int col = 0; col < table.cols() && col < 2; ++col)
            m_grid->SetCellValue(row, col, toWxString(table.cell(row, col)));
}

void AiGlTableDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == AiGlTableDialog_Paste)
        pasteTable();
    else if (event.GetId() == AiGlTableDialog_Clear)
        AiGrid::setSize(m_grid, 0, 2, true);
}

// Every cell is checked before the table is touched, so a return of false leaves flags and spots
// whole.
bool AiGlTableDialog::acceptDialog() {
    if (!m_table || !m_grid)
        return true;
    // A cell still being edited has its text only in the editor; without this the loops would read
    // its old value.
    m_grid->SaveEditControlValue();
    // A spot typed as a text that is not one number would be stored as 0: OK names it and the spots stay. An empty
    // cell is 0, as pasted tables have it.
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        for (int col = 0; col < 2; ++col) {
            const AIString text = toAIString(m_grid->GetCellValue(row, col));
            double unused = 0.0;
            if (text.isBlank() || aiReadTypedDouble(text.text(), &unused))
                continue;
            m_grid->SetGridCursor(row, col);
            m_grid->MakeCellVisible(row, col);
            m_grid->SetFocus();
            showAiMessage(this, _("Not a number"),
                          wxString::Format(_("Row %d, %s is not a number: '%s'.\nType one number, e.g. 12.5 or 12,5."),
                                           row + 1, m_grid->GetColLabelValue(col), toWxString(text)));
            return false;
        }
    m_table->m_recording = m_recording;
    m_table->m_visible = m_visible;
    // The list is rebuilt from the rows, as their number may have changed. A row of 12.5 and an
    // empty cell becomes the spot (12.5, 0).
    m_table->clear();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        AiGlCoordNode* node = m_table->append();
        node->x = aiClipCellNumber(toAIString(m_grid->GetCellValue(row, 0)).text());
        node->y = aiClipCellNumber(toAIString(m_grid->GetCellValue(row, 1)).text());
    }
    return true;
}

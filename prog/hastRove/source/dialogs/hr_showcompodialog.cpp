/*
 * Shows one row per component with a check for its visibility. Row order links the grid to the
 * caller's list: createControls fills the rows in list order, and acceptDialog walks both in the
 * same order to write the tags back. Cancelling leaves the tags as they were.
 */
#include "dialogs/hr_showcompodialog.h"

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_stringlist.h"
#include "ai_wxstring.h"

namespace {

const char kGridName[] = "HrvShowCompoDialogGrid";
const wxColour kReadOnlyColour(230, 230, 230);
const int kShowWidth = 50;  // design units
const int kNameWidth = 200; // design units
const int kBorder = 2;      // design units

} // namespace

HrvShowCompoDialog::HrvShowCompoDialog(wxWindow* parent, AIStringList* names, AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Display all Segments of Components"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_names(names) {
    disableAiDialogEscape(*this);
}

void HrvShowCompoDialog::createControls(wxSizer* mainSizer) {
    m_grid = new AiGrid(this, -1, this, m_names->count(-1), 2, kGridName);
    setupAiGrid(m_grid, false, false, false);
    m_grid->SetColLabelValue(0, _("Show"));
    m_grid->SetColLabelValue(1, _("Component"));
    m_grid->SetColSize(0, aiScale(kShowWidth));
    m_grid->SetColSize(1, aiScale(kNameWidth));
    m_grid->setCheckColumn(0, new AiGridCheckCellEditor(this, kGridName, ""));
    int row = 0;
    // Only a tag of exactly 1 appears checked. The name cell is locked and grey, so just the check
    // can be changed.
    for (const AIStringListItem* line = m_names->first(); line; line = line->next, ++row) {
        m_grid->SetCellValue(row, 0, boolToText(line->tag == 1));
        m_grid->SetCellValue(row, 1, toWxString(line->text));
        m_grid->SetReadOnly(row, 1, true);
        aiSetFixedCellBackground(m_grid, row, 1, kReadOnlyColour);
    }
    m_grid->SetMinSize(aiScaledSize(200, 100));
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, aiScale(kBorder));
}

bool HrvShowCompoDialog::acceptDialog() {
    // Commits a cell still being edited; otherwise its last change would be missing from the
    // values read below.
    m_grid->SaveEditControlValue();
    int row = 0;
    // Stops at the shorter of list and grid.
    for (AIStringListItem* line = m_names->first(); line && row < m_grid->GetNumberRows(); line = line->next, ++row)
        line->tag = m_grid->GetCellValue(row, 0) == "1" ? 1 : 0;
    return true;
}

/*
 * Builds the two nine-column line grids through one shared constructor, which gets the headings,
 * the position of the guide-pipe column and the first combo choice from the subclass. The grid
 * starts without rows, and setPipeChoices later replaces the list held by the combo editor.
 */
#include "align/cy_alignlinetables.h"

#include "ai_grideditors.h"
#include "ai_layouthelpers.h"

#include <algorithm>

namespace {

// A heading's index is its column number, so "Guide Pipe" must stay at 8 here and at 2 in the
// target array, the pipeColumn values the subclasses pass.
const char* const kGlobLineColumns[] = {"Seg",     "Name",    "Pre P1X", "Pre P1Y",   "Pre P1Z",
                                        "Pre P2X", "Pre P2Y", "Pre P2Z", "Guide Pipe"};
const char* const kTargLineColumns[] = {"Seg",   "Name",    "Guide Pipe", "SO PX",  "SO PY",
                                        "SO PZ", "Targ PX", "Targ PY",    "Targ PZ"};
// Both heading arrays need this many entries, because the constructor reads labels[0] to
// labels[8].
const int kLineColumns = 9;

} // namespace

CYAlignLineTable::CYAlignLineTable(wxWindow* parent, AiRemoteWindowBase* owner, const char* name,
                                   const char* const* labels, int pipeColumn, const char* firstChoice)
    : AiGrid(parent, wxID_ANY, owner, 0, kLineColumns, name), m_pipeColumn(pipeColumn) {
    setupAiGrid(this, false, false, true);
    SetRowLabelSize(aiScale(45));
    SetColLabelSize(aiScale(20));
    for (int c = 0; c < kLineColumns; ++c) {
        SetColLabelValue(c, wxGetTranslation(labels[c]));
        SetColSize(c, aiScale(c == pipeColumn ? 110 : 60));
        // The pipe column is left out here because setComboColumn below gives it the combo editor.
        if (c != pipeColumn) {
            wxGridCellAttr* attr = AiGrid::getColAttr(this, c);
            attr->SetReadOnly(true);
            SetColAttr(c, attr);
        }
    }
    wxArrayString items;
    items.Add(firstChoice);
    m_pipeEditor = setComboColumn(pipeColumn, new AiGridComboCellEditor(owner, name, items));
    // Narrow: a wide table scrolls inside the pane instead of widening it.
    SetMinSize(wxSize(aiScale(120), std::max(aiScale(70), aiGridRowsHeight(this, 1))));
}

void CYAlignLineTable::setPipeChoices(const AIStringList& choices) {
    if (m_pipeEditor)
        m_pipeEditor->setItems(toWxArrayString(choices));
}

GlobLineAlignTable::GlobLineAlignTable(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYAlignLineTable(parent, owner, "CPGlLineAlignTable", kGlobLineColumns, 8, "No guide pipe") {}

TargLineAlignTable::TargLineAlignTable(wxWindow* parent, AiRemoteWindowBase* owner)
    : CYAlignLineTable(parent, owner, "CPTargLineAlignTable", kTargLineColumns, 2, "Inactive") {}

/*
 * Lists the segments that pass one filter in a three-column grid and writes the ticks back as hide
 * flags. createControls counts the matches, sizes the grid and fills it; acceptDialog walks the
 * same list with the same filter and finds each segment's row by counting again. No row-to-segment
 * map is kept, so filter and list order must give the same result in both passes.
 */
#include "setup/cy_llsegremove.h"

#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_wxstring.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

#include <wx/intl.h>

namespace {

const char* const kGridName = "LLSegRemGrid_Name";

} // namespace

bool cyOfferedForMouldRemoval(const FinSegment* segment) {
    return segment && segment->m_state > FinSegState_PreCastSurvey && !segment->m_mouldName.isBlank();
}

AiLongLineSegRemoveDialog::AiLongLineSegRemoveDialog(wxWindow* parent, const wxString& title, FinSegmentList* segments,
                                                     AiSizePos* sizePos)
    : AiModalSizePosDialog(parent, title, sizePos, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_segments(segments) {}

void AiLongLineSegRemoveDialog::createControls(wxSizer* mainSizer) {
    int offered = 0;
    if (m_segments)
        for (const FinSegment* segment : *m_segments)
            if (cyOfferedForMouldRemoval(segment))
                ++offered;
    // The row count is fixed here, so the count has to use the same filter as the fill loop below.
    m_grid = new AiGrid(this, -1, this, offered, 3, kGridName);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, aiScale(5));
    m_grid->SetMinSize(aiScaledSize(230, 200));
    setupAiGrid(m_grid, false, false, false);
    static const char* const labels[3] = {"Segment", "Remove", "Mould"};
    static const int widths[3] = {120, 60, 120};
    for (int c = 0; c < 3; ++c) {
        m_grid->SetColLabelValue(c, wxGetTranslation(labels[c]));
        m_grid->SetColSize(c, aiScale(widths[c]));
    }
    m_grid->SetColLabelSize(aiScale(20));
    m_grid->SetRowLabelSize(aiScale(20));
    for (int c : {0, 2}) {
        wxGridCellAttr* attr = AiGrid::getColAttr(m_grid, c);
        attr->SetReadOnly(true);
        m_grid->SetColAttr(c, attr);
    }
    m_grid->setCheckColumn(1, new AiGridCheckCellEditor(this, kGridName, wxEmptyString));
    // Without a list the grid is still built, with its headings but no rows.
    if (!m_segments)
        return;
    int row = 0;
    for (const FinSegment* segment : *m_segments) {
        if (!cyOfferedForMouldRemoval(segment))
            continue;
        m_grid->SetCellValue(row, 0, toWxString(segment->m_name));
        // A nonzero flag shows as a tick; accepting stores it as exactly 1 or 0.
        m_grid->SetCellValue(row, 1, segment->m_longLineHideFlag != 0 ? "1" : "0");
        m_grid->SetCellValue(row, 2, toWxString(segment->m_mouldName));
        ++row;
    }
}

bool AiLongLineSegRemoveDialog::acceptDialog() {
    if (!m_segments || !m_grid)
        return true;
    // A cell still being edited has not yet passed its value to the table, so it is saved before
    // the rows are read.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    int row = 0;
    for (FinSegment* segment : *m_segments) {
        // Skipped segments do not advance the row: with segments A, B, C and B not offered, row 1
        // belongs to C.
        if (!cyOfferedForMouldRemoval(segment))
            continue;
        if (row >= m_grid->GetNumberRows())
            break;
        segment->m_longLineHideFlag = isTrueText(m_grid->GetCellValue(row, 1)) ? 1 : 0;
        ++row;
    }
    return true;
}

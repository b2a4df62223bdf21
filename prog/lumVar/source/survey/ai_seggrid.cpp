/*
 * Shows the segments of the project in a three-column grid and carries the user's actions back to
 * them. Clicks and the Space key both end in actOnCell, which changes a segment's display flag at
 * once or opens its information text. Typed names stay in the grid until writeBackNames copies
 * them into the model. Rows and segments are matched by position alone, so fill has to run again
 * after the segment list changes and before a row is used.
 */
#include "survey/ai_seggrid.h"

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/settings.h>

namespace {

const wxColour kInfoBackground(230, 230, 230);
// The casting-sequence lists in the order the lookup by name searches them for all kinds.
const int kInfoSeqKinds[3] = {CastSeqKind_Def, CastSeqKind_LLPrep, CastSeqKind_LLPool};
constexpr int kSpaceKey = 32;

} // namespace

AiSegGrid::AiSegGrid(wxWindow* parent, AiRemoteWindowBase* owner, CYCumulData* model, const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, 0, 3, name), m_model(model) {
    setupAiGrid(this, false, false, true);
    SetColLabelValue(AiSegGrid_View, _("View"));
    SetColLabelValue(AiSegGrid_Name, _("Name"));
    SetColLabelValue(AiSegGrid_Info, _("Info"));
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(30));
    SetColSize(AiSegGrid_View, aiScale(40));
    SetColSize(AiSegGrid_Name, aiScale(40));
    SetColSize(AiSegGrid_Info, aiScale(60));
    DisableDragGridSize();
    DisableDragRowSize();
    DisableDragColSize();
    // Comes before the column's attribute is fetched below, so that read-only and the renderer are
    // added to the bool format. A fresh attribute set on the column would replace that format.
    SetColFormatBool(AiSegGrid_View);
    // The switch and the info cell are not typed into: one attribute for each column, not one for each cell of
    // thousands of rows.
    wxGridCellAttr* view = GetTable()->GetAttr(-1, AiSegGrid_View, wxGridCellAttr::Col);
    if (!view)
        view = new wxGridCellAttr;
    // Read-only stops editing by the user, not SetCellValue, so actOnCell can still switch the
    // box.
    view->SetReadOnly();
    // The boxes drawn from pictures made once: the toolkit's own box loads its theme images again for every cell,
    // on every paint (a window's resize repaints them all).
    view->SetRenderer(new AiGridCheckCellRenderer);
    // SetColAttr takes over the reference to the attribute, so it is not released here.
    SetColAttr(AiSegGrid_View, view);
    wxGridCellAttr* info = new wxGridCellAttr;
    aiSetFixedBackground(info, kInfoBackground);
    info->SetReadOnly();
    SetColAttr(AiSegGrid_Info, info);
    // As wide as its columns beside a vertical scroll bar: a pane that holds the grid shows every column whole.
    SetMinSize(wxSize(GetBestSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), aiScale(100)));
}

FinSegment* AiSegGrid::segmentAt(int row) const {
    if (!m_model || row < 0)
        return nullptr;
    // Counts row down to 0 while walking the list: for row 2 the third segment is returned. A row
    // past the end leaves the loop and gives null.
    for (FinSegment* segment : m_model->m_castYard.m_segments)
        if (row-- == 0)
            return segment;
    return nullptr;
}

void AiSegGrid::fill() {
    // One repaint after the rows are set, not one for each cell: on a large project the open waits for them.
    wxGridUpdateLocker batch(this);
    // Without a model the count is 0, so the grid is emptied before the early return.
    const int count = m_model ? m_model->m_castYard.m_segments.count() : 0;
    setSize(count, -1, false);
    if (!m_model)
        return;
    const wxString on("1");
    const wxString off("0");
    const wxString info = _("Info");
    int row = 0;
    for (const FinSegment* segment : m_model->m_castYard.m_segments) {
        // A flag other than exactly 1 shows as off. The texts "1" and "0" are the ones actOnCell
        // compares and writes.
        SetCellValue(row, AiSegGrid_View, segment->m_visible == 1 ? on : off);
        SetCellValue(row, AiSegGrid_Name, toWxString(segment->m_name));
        SetCellValue(row, AiSegGrid_Info, info);
        ++row;
    }
}

bool AiSegGrid::cellLeftClicked() {
    actOnCell(getMenuRow(), getMenuCol());
    return false;
}

// Space acts on the cursor cell, not on the last clicked one. Without a cursor the row is -1,
// which actOnCell turns away.
bool AiSegGrid::handleKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == kSpaceKey)
        actOnCell(GetGridCursorRow(), GetGridCursorCol());
    return false;
}

void AiSegGrid::actOnCell(int row, int col) {
    // Rejects the -1 of a header or a missing cursor, and rows beyond the table.
    if (row < 0 || row >= GetNumberRows())
        return;
    if (col == AiSegGrid_Info) {
        segmentInfoText(row);
        return;
    }
    if (col != AiSegGrid_View)
        return;
    FinSegment* segment = segmentAt(row);
    if (!segment)
        return;
    // The new state is derived from the cell, and cell and segment are then set together, so what
    // the user sees is what gets toggled. The segment was looked up first, so a row without one
    // keeps its box unchanged.
    const bool on = GetCellValue(row, AiSegGrid_View) == "1";
    SetCellValue(row, AiSegGrid_View, on ? "0" : "1");
    segment->m_visible = on ? 0 : 1;
    // m_model needs no check here, since segmentAt gives a segment only when there is a model.
    if (m_model->m_glMain)
        m_model->m_glMain->refreshView();
}

AIString AiSegGrid::segmentInfo(int row) const {
    AIString text;
    const FinSegment* s = segmentAt(row);
    if (!s)
        return text;
    text.appendFormat("Segment number %d\n", row + 1);
    text.appendFormat("Name '%s'\n", s->m_name.text());
    text.appendFormat("BaseName '%s'\n", s->m_baseName.text());
    text.appendFormat("Mould '%s'\n", s->m_mouldName.text());
    text.appendFormat("Survey '%s'\n", s->m_surveName.text());
    text.appendFormat("State '%s'\n", s->stateText());
    text.appendFormat("Station %.3lf to %.3lf\n\n", s->m_stationStart, s->m_stationEnd);
    for (const BridgeInfo& bridge : m_model->m_bridges) {
        // b is the segment's index within this bridge, which may differ from its row in the grid.
        // It stays -1 if the bridge does not hold the segment, and the bridge is then skipped.
        int b = -1, i = 0;
        for (const BridgeSegInfo& info : bridge.m_segInfos) {
            if (info.m_finSegment == s)
                b = i;
            ++i;
        }
        if (b < 0)
            continue;
        for (int kind : kInfoSeqKinds)
            for (const CastSeqInfo& seq : bridge.m_castSeqs[kind]) {
                int position = 0;
                // The list holds segment indexes of the bridge in casting order: with 4, 2, 7 and
                // b = 2 the text says position 1, as positions count from 0.
                for (int index : seq.m_indexList) {
                    if (index == b)
                        text.appendFormat("Position %d of casting seqence '%s'\n", position,
                                          cyJoinWithColon(bridge.m_name.text(), seq.m_name.text()).text());
                    ++position;
                }
            }
    }
    // A negative index means no neighbour on that side. The index is printed as stored, while the
    // segment number at the top is the row plus 1.
    if (s->m_preNeighIndex >= 0)
        text.appendFormat("\nSegment is 'MatchToNeighbour'  left hand side Seg %d", s->m_preNeighIndex);
    if (s->m_postNeighIndex >= 0)
        text.appendFormat("\nSegment is 'MatchToNeighbour' right hand side Seg %d", s->m_postNeighIndex);
    return text;
}

void AiSegGrid::segmentInfoText(int row) {
    // Checked first so that a row without segment opens no empty dialog.
    if (!segmentAt(row))
        return;
    showAiText(this, _("Information on segment"), toWxString(segmentInfo(row)), wxDefaultSize);
}

void AiSegGrid::writeBackNames() {
    if (!m_model)
        return;
    bool changed = false;
    int row = 0;
    for (FinSegment* segment : m_model->m_castYard.m_segments) {
        // If the list has grown since fill, the segments without a row keep their names.
        if (row >= GetNumberRows())
            break;
        const AIString name = toAIString(GetCellValue(row, AiSegGrid_Name));
        // Compared before the assignment below, which would hide the difference. Once true, the
        // flag stays true for the remaining rows.
        changed = changed || !(segment->m_name == name);
        segment->m_name = name;
        ++row;
    }
    if (changed)
        m_model->markModified();
}

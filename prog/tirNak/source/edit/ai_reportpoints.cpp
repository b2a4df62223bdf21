/*
 * Shows a bridge's report points in a read-only grid. Apply turns the filter into a list of
 * TAB-separated lines, then the lines into grid rows, and last remembers the filter. The
 * remembered filter and the dialog's geometry sit in function-level statics handed out by
 * reference, so the next dialog of the same run starts from them.
 */
#include "edit/ai_reportpoints.h"

#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/bibridges.h"
#include "edit/ai_seggrouplines.h"
#include "model/proj_baseitem.h"

#include <wx/button.h>
#include <wx/sizer.h>

AIString& AiEditShowReportPoints::rememberedFilter() {
    static AIString filter;
    return filter;
}

AiSizePos& AiEditShowReportPoints::rememberedSizePos() {
    static AiSizePos record;
    return record;
}

// The dialog edits its own copy of the remembered filter, so text typed but never applied is lost
// with the dialog.
AiEditShowReportPoints::AiEditShowReportPoints(wxWindow* parent, ProjBaseItem* item, const wxString& title)
    : AiModalSizePosDialog(parent, title, &rememberedSizePos(), AI_DIALOG_OK), m_item(item),
      m_filter(rememberedFilter()), m_grid(nullptr) {}

void AiEditShowReportPoints::createControls(wxSizer* mainSizer) {
    mainSizer->Add(createAiInfoWindow(this,
                                      "Set wildcard for RpName, e.g. 'start*mid*name, start*, *end, name' and press "
                                      "'Apply'",
                                      -1),
                   0, wxEXPAND | wxALL, 2);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* apply = new wxButton(this, AiEditShowReportPoints_Apply, "Apply");
    apply->SetToolTip("Apply wildcard and fill data table");
    row->Add(apply, 0, wxALL, 2);
    row->Add(new AiLabelCtrl(this, this, "String_Key", &m_filter, true, -1), 1, wxEXPAND | wxALL, 2);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, 2);
    m_grid = new AiGrid(this, this, wxID_ANY, 3, 3, "unnamed");
    setupAiGridReadOnly(m_grid);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, 2);
}

void AiEditShowReportPoints::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == AiEditShowReportPoints_Apply)
        apply();
}

void AiEditShowReportPoints::apply() {
    AIStringList lines;
    buildLines(m_item, m_filter, &lines);
    fillTable(m_grid, lines);
    rememberedFilter() = m_filter;
}

// The first line is made even without an item, so the table has a heading row; a missing bridge
// adds an error line as table text.
void AiEditShowReportPoints::buildLines(const ProjBaseItem* item, const AIString& filter, AIStringList* lines) {
    AIString& first = lines->appendNew()->text;
    first.append("BridgeName\t");
    if (item)
        first.append(item->m_name);
    if (item && item->m_biBridges)
        item->m_biBridges->reportPositions(lines, filter);
    else
        lines->append("!projBaseItem->m_biBridges - internal error!", -1);
}

void AiEditShowReportPoints::fillTable(AiGrid* grid, const AIStringList& lines) {
    if (!grid)
        return;
    int rows = 0;
    // At least one column, even for an empty list. Lines of 2, 5 and 3 cells give 3 rows and 5
    // columns, and the shorter lines leave their last cells empty.
    int cols = 1;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        ++rows;
        const int cells = aiTabCellCount(line->text);
        cols = cells > cols ? cells : cols;
    }
    grid->BeginBatch();
    grid->setSize(rows, cols, false);
    // Text kept from an earlier filter would otherwise show where a new line has fewer cells.
    grid->ClearGrid();
    // One font for every cell, set once: per-cell attributes would cost a record per cell of a long bridge.
    wxFont font = grid->GetDefaultCellFont();
    font.SetPointSize(10);
    grid->SetDefaultCellFont(font);
    int r = 0;
    for (const AIStringListItem* line = lines.first(); line; line = line->next, ++r) {
        AIString cell;
        int pos = 0;
        for (int c = 0; c < cols && line->text.nextToken(cell, pos, '\t'); ++c) {
            grid->SetCellValue(r, c, toWxString(cell));
            cell.clear();
        }
    }
    // Every cell holds one line in the same font, so the fitted height of the first row fits them all.
    if (rows > 0) {
        grid->AutoSizeRow(0, false);
        // The true argument applies the height to the existing rows too, not just to rows added
        // later.
        grid->SetDefaultRowSize(grid->GetRowSize(0), true);
    }
    grid->EndBatch();
}

bool aiShowReportPoints(wxWindow* parent, ProjBaseItem* item, const wxString& title) {
    if (!item || !item->m_biBridges)
        return false;
    AiSizePos& record = AiEditShowReportPoints::rememberedSizePos();
    // A width below 10 counts as no size recorded yet. The record is filled before the dialog is
    // made, because the dialog gets a pointer to it.
    if (record.width < 10) {
        record.width = aiScale(300);
        record.height = aiScale(400);
    }
    AiEditShowReportPoints dialog(parent, item, title);
    runAiModalDialog(dialog);
    return true;
}

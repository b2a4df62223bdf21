#include "ai_cswidgets.h"

#include "ai_cliptext.h"
#include "ai_inputdialogs.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "tn_conpoints.h"
#include "tn_csoutlines.h"
#include "tn_log.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

const char* const kTopoGridName = "AiTopoHintGridName";
const int kFirstMenuId = 6011;
const int kTopoTypeCount = 5;

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(50, -2));
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, 1);
    return button;
}

// The grids' "Resize": the new row count, rows appended or removed at the end and reported; false when unchanged.
bool resizeGrid(wxWindow* parent, AiGrid* grid) {
    int rows = grid->GetNumberRows();
    const int before = rows;
    if (!enterAiInteger(parent, "Resize Table", "Number of rows", &rows, AiLimit_Lower, 0, 0) || rows == before ||
        rows < 0)
        return false;
    grid->setSize(rows, -1, true);
    return true;
}

} // namespace

bool aiPasteGridTable(AiGrid* grid, const AIString& text, int cols) {
    AiClipTable table;
    // Rows beyond the formula tables' limit are refused like theirs.
    if (!aiReadClipText(text, 100000, cols, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return false;
    }
    if (table.cols() != cols) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: invalid size of max cols");
        return false;
    }
    if (table.rows() < 1) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: cbMaxRow < 1, does not make sense");
        return false;
    }
    if (table.rows() > 100000) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: too many rows, is %d but at most %d", table.rows(),
                     100000);
        return false;
    }
    grid->setSize(table.rows(), -1, true);
    grid->BeginBatch();
    for (int r = 0; r < table.rows(); r++)
        for (int c = 0; c < cols && c < grid->GetNumberCols(); c++)
            grid->SetCellValue(r, c, toWxString(table.cell(r, c)));
    grid->EndBatch();
    return true;
}

void aiAppendPointNameItems(wxMenu* menu, wxGrid* pointsGrid) {
    if (!pointsGrid || pointsGrid->GetNumberCols() < 1 || pointsGrid->GetNumberRows() < 1)
        return;
    const bool withRefer = pointsGrid->GetNumberCols() > 1;
    bool separated = false;
    for (int r = 0; r < pointsGrid->GetNumberRows(); r++) {
        const wxString name = pointsGrid->GetCellValue(r, 0);
        if (toAIString(name).isBlank() || (withRefer && tnStartsWithHash(toAIString(pointsGrid->GetCellValue(r, 1)))))
            continue;
        if (!separated)
            menu->AppendSeparator();
        separated = true;
        menu->Append(kFirstMenuId + r, name);
    }
}

bool aiPointNameOfMenuId(wxGrid* pointsGrid, int id, wxString* name) {
    const int row = id - kFirstMenuId;
    if (!pointsGrid || row < 0 || row >= pointsGrid->GetNumberRows() || pointsGrid->GetNumberCols() < 1)
        return false;
    *name = pointsGrid->GetCellValue(row, 0);
    return true;
}

// ---- topology hints ----------------------------------------------------------------------------------------------

AiTopoHintGrid::AiTopoHintGrid(wxWindow* parent, AiRemoteWindowBase* owner, wxGrid* pointsGrid)
    : AiGrid(parent, owner, wxID_ANY, 0, 2, kTopoGridName), m_pointsGrid(pointsGrid) {
    SetColLabelValue(0, "Name");
    SetColLabelValue(1, "Type");
    SetColSize(0, aiScale(40));
    SetColSize(1, aiScale(40));
}

void AiTopoHintGrid::appendCellMenuItems(wxMenu* menu) {
    if (getMenuRow() < 0)
        return;
    if (getMenuCol() == 0) {
        aiAppendPointNameItems(menu, m_pointsGrid);
    } else if (getMenuCol() == 1) {
        menu->AppendSeparator();
        for (int t = 0; t < kTopoTypeCount; t++)
            menu->Append(kFirstMenuId + t, tnTopoNodeTypeName(t));
    }
}

bool AiTopoHintGrid::handleMenuCommand(wxCommandEvent& event) {
    const int row = getMenuRow();
    const int col = getMenuCol();
    if (row < 0 || row >= GetNumberRows())
        return false;
    const int id = event.GetId();
    wxString text;
    if (col == 1 && id >= kFirstMenuId && id < kFirstMenuId + kTopoTypeCount)
        text = tnTopoNodeTypeName(id - kFirstMenuId);
    else if (col != 0 || !aiPointNameOfMenuId(m_pointsGrid, id, &text))
        return false;
    SetCellValue(row, col, text);
    notifyGridChanged(this);
    return true;
}

wxBEGIN_EVENT_TABLE(AiTopoHintWidget, wxWindow) EVT_SIZE(AiTopoHintWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiTopoHintWidget::OnButton) wxEND_EVENT_TABLE()

        AiTopoHintWidget::AiTopoHintWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNTopoNode* hints,
                                           wxGrid* pointsGrid)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_hints(hints) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, AiCs_Paste, "Paste", "Paste Entire Table from clipboard, only Formulas");
    addButton(this, row, AiCs_Resize, "Resize", "Resize table");
    sizer->Add(row, 0);
    m_grid = new AiTopoHintGrid(this, this, pointsGrid);
    setupAiGrid(m_grid, true, false, true);
    sizer->Add(m_grid, 10, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
}

void AiTopoHintWidget::showHints() {
    const int rows = m_hints ? m_hints->m_items.count() : 0;
    m_grid->setSize(rows, -1, false);
    int r = 0;
    if (m_hints)
        for (const TopoNodeItem& item : m_hints->m_items) {
            m_grid->SetCellValue(r, 0, toWxString(item.m_name));
            m_grid->SetCellValue(r, 1, toWxString(item.m_typeName));
            ++r;
        }
}

void AiTopoHintWidget::storeHints() {
    if (!m_hints)
        return;
    m_hints->m_items.clear();
    for (int r = 0; r < m_grid->GetNumberRows(); r++) {
        TopoNodeItem* item = m_hints->appendNew();
        item->m_name = toAIString(m_grid->GetCellValue(r, 0));
        item->m_typeName = toAIString(m_grid->GetCellValue(r, 1));
    }
}

void AiTopoHintWidget::pasteTable(const AIString& text) {
    if (!aiPasteGridTable(m_grid, text, 2))
        return;
    if (m_owner)
        m_owner->gridChanged(kTopoGridName);
    resetCellColours();
}

void AiTopoHintWidget::resetCellColours() {
    m_grid->BeginBatch();
    for (int r = 0; r < m_grid->GetNumberRows(); r++)
        for (int c = 0; c < m_grid->GetNumberCols(); c++)
            m_grid->SetCellBackgroundColour(r, c, *wxWHITE);
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

void AiTopoHintWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
    resetCellColours();
}

void AiTopoHintWidget::gridRowsChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
    resetCellColours();
}

void AiTopoHintWidget::OnButton(wxCommandEvent& event) {
    if (event.GetId() == AiCs_Paste) {
        AIString text;
        if (!readAiClipboardText(&text)) {
            aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
            return;
        }
        pasteTable(text);
    } else if (event.GetId() == AiCs_Resize) {
        if (resizeGrid(this, m_grid))
            resetCellColours();
    }
}

/*
 * Shows one group's items of the shared selection data as a table and carries changes both ways:
 * fill copies items into cells, dataChanged copies cells back. A row holds no pointer to its item;
 * the name text in column 0 is the link, looked up anew for each action. Adding and editing work
 * on a copy that reaches the data after OK with an accepted name. Changes of cells, flashes or the
 * hide flag repaint the canvas, while added, edited or deleted items make the view master reload;
 * projectChanged follows in both cases. Without data or a view master the steps that need them are
 * skipped.
 */
#include "ai_glselwindow.h"

#include "ai_apphooks.h"
#include "ai_colour.h"
#include "ai_glbaseproject.h"
#include "ai_glseldata.h"
#include "ai_glseldatadialog.h"
#include "ai_grideditors.h"
#include "ai_msgdialog.h"
#include "ai_scrollroom.h"
#include "ai_textdialog.h"
#include "ai_typednumber.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/statline.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void showAttention(wxWindow* parent, const wxString& text) {
    showAiMessage(parent, _("Attention"), text);
}

} // namespace

// ---- AiGridSel -------------------------------------------------------------------------------------------------

AiGridSel::AiGridSel(wxWindow* parent, AiRemoteWindowBase* owner, int id, AiSelDataAll* data, AiViewMaster* master,
                     int group)
    : AiGrid(parent, owner, id, 0, 3, "AiGridSel"), m_data(data), m_master(master), m_group(group) {
    SetMinSize(aiScaledSize(130, 20));
    SetColLabelValue(0, _("Name"));
    SetColLabelValue(1, _("View"));
    SetColLabelValue(2, _("Flash"));
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(25));
    SetColSize(0, aiScale(70));
    SetColSize(1, aiScale(30));
    SetColSize(2, aiScale(40));
    setCheckColumn(2, new AiGridCheckCellEditor(owner, "AiGridSel", "checkFlash"));
    DisableDragGridSize();
    m_rowMenu = false;
    m_colMenu = false;
    m_colLabelsEditable = false;
    // Last, because it writes into the three columns set up above and reads the data and group
    // from the members.
    fill();
}

// Only the row count is adjusted, by the difference and at the top; which rows go or come does not
// matter, as the loop then rewrites the cells of every row. With 5 rows and 3 items left, rows 0
// and 1 are deleted and the remaining three are filled anew.
void AiGridSel::fill() {
    if (!m_data)
        return;
    std::vector<AiSelDataItem*> items;
    for (int i = 0; i < m_data->count(); ++i)
        if (m_data->item(i)->group == m_group)
            items.push_back(m_data->item(i));
    const int n = static_cast<int>(items.size());
    if (GetNumberRows() < n)
        InsertRows(0, n - GetNumberRows());
    else if (GetNumberRows() > n)
        DeleteRows(0, GetNumberRows() - n);
    for (int row = 0; row < n; ++row) {
        AiSelDataItem* item = items[row];
        aiSetFixedCellBackground(this, row, 0, item->used ? *wxWHITE : *wxLIGHT_GREY);
        const AIString* shown = m_data->project ? m_data->project->displayName(item->name()) : nullptr;
        SetCellValue(row, 0, toWxString(shown ? *shown : item->name()));
        // The name must stay read-only: dataChanged, the double click, adding and deleting look up
        // the item by this text.
        SetReadOnly(row, 0, true);
        wxColour colour;
        bool light = false;
        aiColourFromRgb(colour, light, item->colour[0], item->colour[1], item->colour[2]);
        SetCellBackgroundColour(row, 1, colour);
        // Black text on a light item colour, white on a dark one, so the state number stays
        // readable.
        SetCellTextColour(row, 1, light ? *wxBLACK : *wxWHITE);
        SetCellValue(row, 1, wxString::Format("%d", item->visState));
        SetCellValue(row, 2, item->flashState ? "1" : "0");
    }
    ForceRefresh();
}

void AiGridSel::dataChanged() {
    if (!m_data)
        return;
    // All rows are read back, not just the edited one, so the method needs no knowledge of which
    // cells changed. A row whose name finds no item is passed over.
    for (int row = 0; row < GetNumberRows(); ++row) {
        AiSelDataItem* item = m_data->findItemByName(toAIString(GetCellValue(row, 0)).text());
        if (!item)
            continue;
        // Typed or pasted: a whole number with ',' or '.'; any other text leaves the state ("1x" is not 1).
        aiReadTypedInt(toAIString(GetCellValue(row, 1)).text(), &item->visState);
        // Exactly "1" means flashing; an empty cell or any other text turns it off.
        item->flashState = GetCellValue(row, 2) == "1" ? 1 : 0;
    }
    if (m_master) {
        m_master->refreshCanvas();
        m_master->projectChanged();
    }
}

// Needs m_data, which the caller has checked. The same working copy goes into every dialog, so
// entries survive a refused name. The item's own old name is accepted before isNameFree is asked,
// since the item itself still holds it in the list: editing just the colour of "A" passes with
// "A". An empty old name gets no such exception.
bool AiGridSel::editUntilNameValid(AiSelDataItem& working, const AIString& oldName) {
    for (int attempt = 0; attempt < kAiMaxNameAttempts; ++attempt) {
        if (!working.editByDialog(this, m_data, 1))
            return false;
        const bool same = !oldName.isEmpty() && working.name() == oldName;
        if (same || m_data->isNameFree(working.name().text()))
            return true;
        showAttention(this, _("Choose another name for item"));
    }
    showAttention(this, _("You should not need more than 20 attempts to get a valid name!!"));
    return false;
}

bool AiGridSel::cellDClicked() {
    const int row = getMenuRow();
    if (!m_data || row < 0 || row >= GetNumberRows())
        return false;
    AiSelDataItem* item = m_data->findItemByName(toAIString(GetCellValue(row, 0)).text());
    if (!item)
        return false;
    // The dialog edits this copy, so Cancel or running out of attempts leaves the item as it was;
    // the unique_ptr frees the copy on every path.
    std::unique_ptr<AiSelDataItem> working(item->createCopy());
    if (!working)
        return false;
    const AIString oldName = item->name();
    if (editUntilNameValid(*working, oldName)) {
        *item = *working;
        item->setName(working->name().text());
        if (m_master) {
            m_master->reloadFromProject();
            m_master->projectChanged();
        }
    }
    // True after Cancel too: the row named an item, so the double click counts as handled.
    return true;
}

bool AiGridSel::rowLabelClicked(wxGridEvent& event) {
    const int row = event.GetRow();
    if (row < 0 || row >= GetNumberRows())
        return false;
    // With Ctrl the row joins the selection, otherwise it replaces it. Add and Delete use a
    // selection only when it is exactly one row.
    SelectRow(row, event.ControlDown());
    return true;
}

void AiGridSel::clearFlash() {
    if (!m_data)
        return;
    for (int i = 0; i < m_data->count(); ++i)
        if (m_data->item(i)->group == m_group)
            m_data->item(i)->flashState = 0;
    // The refill is needed for more than display: stale "1" cells would be written back into the
    // items by the next dataChanged.
    fill();
    if (m_master) {
        m_master->refreshCanvas();
        m_master->projectChanged();
    }
}

// ---- GridSelWindow ---------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(GridSelWindow, wxWindow) EVT_SIZE(GridSelWindow::OnSize)
    EVT_BUTTON(wxID_ANY, GridSelWindow::OnButton) wxEND_EVENT_TABLE()

        GridSelWindow::GridSelWindow(wxWindow* parent, AiSelDataAll* data, int group, AiViewMaster* master)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr), m_grid(nullptr),
      m_master(master), m_data(data), m_group(group) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->SetMinSize(aiScaledSize(100, 100));
    sizer->AddSpacer(aiScale(3));

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    struct ButtonDef {
        int id;
        const char* label;
        const char* tip;
        int proportion;
    } defs[] = {{kAddId, "Add item", "Adds item from project to list, select one row for template", 10},
                {kDeleteId, "Delete", "Deletes selected item from list", 10},
                {kInfoId, "?", "Click to get information", 4}};
    // The widths follow the proportions 10, 10 and 4, so "?" gets about a sixth of the row. The
    // table holds plain strings, translated here as each button is made.
    for (const ButtonDef& d : defs) {
        wxButton* b = new wxButton(this, d.id, wxGetTranslation(d.label), wxDefaultPosition, aiScaledRowSize(-1, -2));
        b->SetToolTip(wxGetTranslation(d.tip));
        buttons->Add(b, d.proportion, wxEXPAND);
    }
    sizer->Add(buttons, 0, wxEXPAND);
    sizer->AddSpacer(aiScale(3));
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    sizer->AddSpacer(aiScale(3));

    wxBoxSizer* second = new wxBoxSizer(wxHORIZONTAL);
    // The check box needs an int to work on. For groups 0 to 2 that is the group's own flag in the
    // data; otherwise it is this static, which outlives the window and which paramChanged never
    // passes on.
    static int noData = 0;
    int* hideFlag = m_data && group >= 0 && group < 3 ? &m_data->groupHidden[group] : &noData;
    // paramChanged compares with the name "hideAll", so the two strings must stay equal.
    AiXmlCheckEdit* hide = new AiXmlCheckEdit(this, this, _("Hide all"), "hideAll", hideFlag, -2);
    hide->ctrl()->SetToolTip(_("Hide all items of this kind in openGl"));
    second->Add(hide, 10);
    wxButton* clear = new wxButton(this, kClearFlashId, _("Clear flash"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    clear->SetToolTip(_("Uncheck all 'Flash' in table"));
    second->Add(clear, 0);
    sizer->Add(second, 0, wxEXPAND);
    sizer->AddSpacer(3);

    m_grid = new AiGridSel(this, this, wxID_ANY, data, master, group);
    aiKeepScrollBarRoom(m_grid);
    sizer->Add(m_grid, 10, wxEXPAND | wxALL);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

void GridSelWindow::OnSize(wxSizeEvent& event) {
    Layout();
    event.Skip();
}

void GridSelWindow::refresh() {
    // The flag goes to the items before the grid and controls are reloaded from the data. Unlike
    // paramChanged, this neither repaints the canvas nor marks the project changed.
    if (m_data && m_group >= 0 && m_group < 3)
        m_data->setGroupHidden(m_group, m_data->groupHidden[m_group] == 1);
    m_grid->fill();
    updateCtrls(nullptr);
}

int GridSelWindow::singleSelectedRow() const {
    const wxArrayInt rows = m_grid->GetSelectedRows();
    // Several selected rows count as none: with rows 2 and 5 selected the result is -1, so Add
    // asks for a type and Delete does nothing.
    return rows.size() == 1 ? rows[0] : -1;
}

void GridSelWindow::addItem(int templateRow) {
    if (!m_data)
        return;
    std::unique_ptr<AiSelDataItem> working;
    if (templateRow < 0 || templateRow >= m_grid->GetNumberRows()) {
        int type = 0;
        if (!aiChooseSelDataItemType(&type, m_data->diagramKind))
            return;
        working.reset(aiCreateSelDataItem(type));
    } else {
        AiSelDataItem* source = m_data->findItemByName(toAIString(m_grid->GetCellValue(templateRow, 0)).text());
        // The grid is refilled after every change, so its rows name items; a stale row adds nothing.
        if (!source)
            return;
        working.reset(source->createCopy());
    }
    if (!working)
        return;
    // Here addNameOrMarkUsed is itself the name check: null means the name was refused and the
    // dialog opens again with the entries kept. Otherwise the entry is already in the list and
    // only takes over the working copy's values.
    for (int attempt = 0; attempt < kAiMaxNameAttempts; ++attempt) {
        if (!working->editByDialog(this, m_data, 1))
            return;
        AiSelDataItem* added = m_data->addNameOrMarkUsed(working->name().text(), working->type);
        if (added) {
            *added = *working;
            // Set after the assignment, which could bring another group along; fill lists only
            // items whose group matches the window's.
            added->group = m_group;
            if (m_master) {
                m_master->reloadFromProject();
                m_master->projectChanged();
            }
            return;
        }
        showAttention(this, _("Choose another name for item"));
    }
    showAttention(this, _("You should not need more than 20 attempts to get a valid name!!"));
}

void GridSelWindow::paramChanged(const char* name) {
    if (!name || strncmp(name, "hideAll", 5000) != 0 || !m_data || m_group < 0 || m_group > 2)
        return;
    // The check box is bound to groupHidden itself; setGroupHidden carries that flag on to the
    // items before the canvas repaints.
    m_data->setGroupHidden(m_group, m_data->groupHidden[m_group] == 1);
    if (m_master) {
        m_master->refreshCanvas();
        m_master->projectChanged();
    }
}

void GridSelWindow::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kAddId:
            addItem(singleSelectedRow());
            break;
        case kDeleteId: {
            const int row = singleSelectedRow();
            if (row < 0 || row >= m_grid->GetNumberRows() || !m_data)
                break;
            AiSelDataItem* item = m_data->findItemByName(toAIString(m_grid->GetCellValue(row, 0)).text());
            // The order matters: the view master reloads only after the item was really removed.
            // The item pointer must not be used after that.
            if (item && m_data->removeItem(item) && m_master) {
                m_master->reloadFromProject();
                m_master->projectChanged();
            }
            break;
        }
        case kInfoId:
            showAiText(this, _("Info on Selection Window"), _("Not yet done!"), wxDefaultSize);
            break;
        case kClearFlashId:
            m_grid->clearFlash();
            break;
        default:
            // Buttons with other ids are passed on, since the event table sends every button here.
            event.Skip();
    }
}

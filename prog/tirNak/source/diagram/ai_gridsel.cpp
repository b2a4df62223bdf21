/*
 * Shows the selection entries of one group as table rows and carries edits made in cells, dialogs
 * and buttons back into the AiSelDataAll that the grid and its window share. A row keeps no
 * pointer to its entry: the text in column 0 leads back to it, so handlers look the entry up by
 * name. Changes of flags and states in place end in redrawAndStore, while adding, deleting or
 * replacing an entry ends in rebuildAndStore. Rows are made and removed only in fillGrid, which
 * the window's refresh also calls.
 */
#include "diagram/ai_gridsel.h"

#include "ai_colour.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_textdialog.h"
#include "ai_typednumber.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statline.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

void showAttention(wxWindow* parent, const wxString& text) {
    showAiMessage(parent, _("Attention"), text);
}

// A copy of the entry in its own kind's class, ready for the entry dialog.
AiSelDataItem* copyOf(const AiSelDataItem& entry) {
    // The object is made from the kind first, because a base class reference alone does not say
    // which class to create. Null when the kind yields no object; otherwise the caller owns the
    // result, and both callers put it into a unique_ptr.
    AiSelDataItem* copy = aiCreateSelDataItem(entry.m_kind);
    if (copy)
        *copy = entry;
    return copy;
}

// The entry dialog until the name passes; false on Cancel or after the last refused name.
template <class Accept>
bool editUntilNameAccepted(wxWindow* parent, AiSelDataAll* data, AiSelDataItem& working, Accept accept) {
    // The same working object goes into each round, so the next dialog starts from what was
    // entered before. After the 20th refusal both messages appear, first the usual one and then
    // the final one.
    for (int attempt = 0; attempt < kAiSelMaxNameAttempts; ++attempt) {
        if (!working.editByDialog(parent, data->m_project, working.m_kind, data->m_dimension, 1))
            return false;
        // Accept may do more than test the name: addItem inserts the new entry inside it, so it
        // must run just once per confirmed dialog.
        if (accept(working))
            return true;
        showAttention(parent, _("Choose another name for item"));
    }
    showAttention(parent, _("You should not need more than 20 attempts to get a valid name!!"));
    return false;
}

// For changes that alter the list or replace an entry as a whole. Without a master the data keeps
// the change, but no canvas or frame is told.
void rebuildAndStore(AiViewMaster* master) {
    if (!master)
        return;
    master->rebuildCanvasData();
    master->acceptView();
}

// The entries were edited in place.
void redrawAndStore(AiViewMaster* master) {
    if (!master)
        return;
    master->entriesEdited();
    master->acceptView();
}

} // namespace

// ---- AiGridSel ---------------------------------------------------------------------------------------------------

AiGridSel::AiGridSel(wxWindow* parent, AiRemoteWindowBase* owner, int id, AiSelDataAll* data, AiViewMaster* master,
                     int group)
    : AiGrid(parent, id, owner, 0, 3, "AiGridSel"), m_data(data), m_master(master), m_group(group) {
    SetMinSize(aiScaledSize(130, 20));
    SetColLabelValue(0, _("Name"));
    SetColLabelValue(1, _("View"));
    SetColLabelValue(2, _("Flash"));
    SetColSize(0, aiScale(70));
    SetColSize(1, aiScale(30));
    SetColSize(2, aiScale(40));
    setCheckColumn(2, new AiGridCheckCellEditor(owner, "AiGridSel", "checkFlash"));
    setupAiGrid(this, false, false, true);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(20));
    m_colMenu = false;
    fillGrid();
}

void AiGridSel::fillGrid() {
    if (!m_data)
        return;
    // Counting first lets the table be resized in one step: with 5 rows and 3 entries, 2 rows are
    // deleted at the top. Which rows go does not matter, as the loop below writes the remaining
    // cells anew.
    int n = 0;
    for (int i = 0; i < m_data->m_count; ++i)
        if (m_data->m_items[i]->m_group == m_group)
            ++n;
    BeginBatch();
    if (GetNumberRows() < n)
        InsertRows(0, n - GetNumberRows());
    else if (GetNumberRows() > n)
        DeleteRows(0, GetNumberRows() - n);
    // Advances only for entries of this group: with groups 0, 1, 0 in the list, the table of group
    // 0 shows the first and third entry in rows 0 and 1.
    int row = 0;
    for (int i = 0; i < m_data->m_count; ++i) {
        const AiSelDataItem* entry = m_data->m_items[i];
        if (entry->m_group != m_group)
            continue;
        SetCellValue(row, 0, toWxString(entry->m_name));
        // The name is the key back to the entry, so it must not be typed over here. Renaming goes
        // through the dialog in cellDClicked, which checks the new name.
        SetReadOnly(row, 0, true);
        aiSetFixedCellBackground(this, row, 0, entry->m_used ? *wxWHITE : *wxLIGHT_GREY);
        wxColour colour;
        bool light = false;
        aiColourFromRgb(colour, light, entry->m_colour[0], entry->m_colour[1], entry->m_colour[2]);
        SetCellValue(row, 1, wxString::Format("%d", entry->m_viewState));
        SetCellBackgroundColour(row, 1, colour);
        SetCellTextColour(row, 1, light ? *wxBLACK : *wxWHITE);
        // dataChanged compares this cell with exactly "1", so both places must keep the same text.
        SetCellValue(row, 2, entry->m_flashState ? "1" : "0");
        ++row;
    }
    // Pairs with BeginBatch, which holds back repainting; a return between the two would leave the
    // grid without repaints.
    EndBatch();
    ForceRefresh();
}

// Searches the whole list, not just this group, so a name has to be unique across the groups for a
// row to reach its own entry.
AiSelDataItem* AiGridSel::entryOfRow(int row) const {
    if (!m_data || row < 0 || row >= GetNumberRows())
        return nullptr;
    return m_data->findItemByName(toAIString(GetCellValue(row, 0)));
}

void AiGridSel::dataChanged() {
    if (!m_data)
        return;
    // One look-up table per pass keeps a refill of many rows linear; the first entry of a name wins, as a
    // search from the front would find it.
    std::unordered_map<std::string, AiSelDataItem*> byName;
    byName.reserve(static_cast<size_t>(m_data->m_count));
    // Entries without a name stay out of the map, so a row with an empty name cell finds nothing
    // and is passed over below.
    for (int i = 0; i < m_data->m_count; ++i)
        if (!m_data->m_items[i]->m_name.isEmpty())
            byName.emplace(m_data->m_items[i]->m_name.text(), m_data->m_items[i]);
    for (int row = 0; row < GetNumberRows(); ++row) {
        auto found = byName.find(toAIString(GetCellValue(row, 0)).text());
        if (found == byName.end())
            continue;
        AiSelDataItem* entry = found->second;
        // Whole ints only, typed with ',' or '.': "12abc" and "99999999999" leave the state as it was.
        aiReadTypedInt(toAIString(GetCellValue(row, 1)).text(), &entry->m_viewState);
        entry->m_flashState = GetCellValue(row, 2) == "1" ? 1 : 0;
    }
    // One redraw for the whole pass, however many rows changed. The list itself is the same as
    // before, so the canvas data need no rebuild.
    redrawAndStore(m_master);
}

// Once the row names an entry the result is true, even after Cancel, too many refused names or an
// entry that vanished meanwhile.
bool AiGridSel::cellDClicked() {
    AiSelDataItem* entry = entryOfRow(getMenuRow());
    if (!entry)
        return false;
    // The dialog works on a copy, so Cancel leaves the entry in the list untouched.
    std::unique_ptr<AiSelDataItem> working(copyOf(*entry));
    if (!working)
        return true;
    // Kept by value, because the entry may be gone when the dialog closes and its name is what
    // finds it again.
    const AIString oldName = entry->m_name;
    AiSelDataAll* data = m_data;
    const bool accepted = editUntilNameAccepted(this, data, *working, [&](const AiSelDataItem& edited) {
        // The entry may keep its own name, which the list still holds while the dialog is open:
        // "A" saved as "A" passes the first test, "B" only when it is free. An empty old name gets
        // no such exception.
        return (!oldName.isEmpty() && edited.m_name == oldName) || data->isNameFree(edited.m_name);
    });
    if (!accepted)
        return true;
    // The dialog ran a modal loop: the entry is looked up again rather than trusted.
    entry = m_data->findItemByName(oldName);
    if (!entry)
        return true;
    *entry = *working;
    rebuildAndStore(m_master);
    return true;
}

bool AiGridSel::rowLabelClicked(wxGridEvent& event) {
    const int row = event.GetRow();
    if (row < 0 || row >= GetNumberRows())
        return false;
    // Ctrl adds the row to the selection, a plain click replaces it. With two rows selected,
    // singleSelectedRow gives -1.
    SelectRow(row, event.ControlDown());
    return true;
}

void AiGridSel::clearFlash() {
    if (!m_data)
        return;
    // The entries are cleared first and the cells then refilled from them, so table and data agree
    // before the redraw.
    for (int i = 0; i < m_data->m_count; ++i)
        if (m_data->m_items[i]->m_group == m_group)
            m_data->m_items[i]->m_flashState = 0;
    fillGrid();
    redrawAndStore(m_master);
}

// ---- GridSelWindow -----------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(GridSelWindow, wxWindow)
    EVT_SIZE(GridSelWindow::OnSize)
    EVT_BUTTON(wxID_ANY, GridSelWindow::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
    // Gives the "Hide all" box an int to edit when there are no data or the group is outside 0 to
    // 2. Static, so the pointer stays valid as long as a window may hold it; paramChanged does
    // nothing in those cases.
    int s_noHideFlag = 0;
}

GridSelWindow::GridSelWindow(wxWindow* parent, AiSelDataAll* data, int group, AiViewMaster* master)
    : wxWindow(parent, wxID_ANY), m_grid(nullptr), m_master(master), m_data(data), m_group(group) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->SetMinSize(aiScaledSize(100, 100));
    sizer->AddSpacer(3);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    struct ButtonDef {
        int id;
        const char* label;
        const char* tip;
        int proportion;
        int width;
    } const defs[] = {
        {GridSelWindow_Add, "Add item", "Adds item from project to list, select one row for template", 10, -1},
        {GridSelWindow_Delete, "Delete", "Deletes selected item from list", 10, -1},
        {GridSelWindow_Info, "?", "Click to get information", 0, -1}};
    for (const ButtonDef& d : defs) {
        // Fitted to their texts: the pane's least width is known from the buttons in any font.
        wxButton* b = new wxButton(this, d.id, wxGetTranslation(d.label), wxDefaultPosition,
                                   aiScaledRowSize(d.width, -2), wxBU_EXACTFIT);
        b->SetToolTip(wxGetTranslation(d.tip));
        buttons->Add(b, d.proportion, wxEXPAND);
        m_rows[0].push_back(b);
    }
    sizer->Add(buttons, 0, wxEXPAND);
    sizer->AddSpacer(3);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    sizer->AddSpacer(3);

    wxBoxSizer* second = new wxBoxSizer(wxHORIZONTAL);
    // The check box edits the group's flag in the data through this pointer, so the data must
    // outlive the window.
    int* hideFlag = m_data && group >= 0 && group < 3 ? &m_data->m_groupHidden[group] : &s_noHideFlag;
    AiXmlCheckEdit* hide = new AiXmlCheckEdit(this, this, _("Hide all"), "hideAll", hideFlag, -2);
    hide->ctrl()->SetToolTip(_("Hide all items of this kind in openGl"));
    second->Add(hide, 10);
    m_rows[1].push_back(hide->ctrl());
    wxButton* clear =
        new wxButton(this, GridSelWindow_ClearFlash, _("Clear flash"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    clear->SetToolTip(_("Uncheck all 'Flash' in table"));
    second->Add(clear, 0);
    m_rows[1].push_back(clear);
    sizer->Add(second, 0, wxEXPAND);
    sizer->AddSpacer(3);

    m_grid = new AiGridSel(this, this, wxID_ANY, data, master, group);
    // Room for two rows: lower, the table's scroll bars get less than they draw in.
    aiKeepRowsShown(m_grid, 2);
    // The only item with a proportion in the vertical sizer, so the table takes the height that
    // the rows above leave.
    sizer->Add(m_grid, 10, wxEXPAND);
    SetSizer(sizer);
}

// Adds up the best widths within a row and takes the wider row: 80 + 60 + 20 = 160 against 90 + 75
// = 165 gives 165. The controls are added without borders, so no gaps need counting.
int GridSelWindow::neededWidth() const {
    int needed = 0;
    for (const std::vector<wxWindow*>& row : m_rows) {
        int width = 0;
        for (const wxWindow* control : row)
            width += control->GetBestSize().x;
        needed = std::max(needed, width);
    }
    return needed;
}

void GridSelWindow::OnSize(wxSizeEvent& event) {
    Layout();
    // Skipped so that other handlers of the size event still run.
    event.Skip();
}

void GridSelWindow::refresh() {
    // Brings the entries in line with the group's flag before the controls reload. Only 1 counts
    // as hidden: a flag of 2 is passed on as 0.
    if (m_data && m_group >= 0 && m_group < 3)
        m_data->setGroupHidden(m_group, m_data->m_groupHidden[m_group] == 1 ? 1 : 0);
    m_grid->fillGrid();
    updateCtrls(nullptr);
}

int GridSelWindow::singleSelectedRow() const {
    const wxArrayInt rows = m_grid->GetSelectedRows();
    // The grid cursor alone is no selection. For the Add button -1 means asking for a kind, for
    // Delete it means doing nothing.
    return rows.size() == 1 ? rows[0] : -1;
}

void GridSelWindow::storeChange() {
    rebuildAndStore(m_master);
}

void GridSelWindow::addItem(int templateRow) {
    if (!m_data)
        return;
    std::unique_ptr<AiSelDataItem> working;
    if (templateRow >= 0) {
        const AiSelDataItem* source = m_grid->entryOfRow(templateRow);
        // A row that names no entry any more adds nothing.
        if (!source)
            return;
        working.reset(copyOf(*source));
    } else {
        int kind = 0;
        if (!aiChooseSelDataItemType(m_data->m_dimension, &kind))
            return;
        working.reset(aiCreateSelDataItem(kind));
    }
    if (!working)
        return;
    // A copy of an automatically built entry becomes an ordinary one, which deleteEntry will
    // remove.
    working->m_fixedByBaseItem = 0;
    AiSelDataAll* data = m_data;
    const int group = m_group;
    const bool added = editUntilNameAccepted(this, data, *working, [&](const AiSelDataItem& edited) {
        // A null from addEntry counts as a refused name and brings the dialog up again; the list
        // gets its entry only on success.
        AiSelDataItem* entry = data->addEntry(edited.m_name, edited.m_kind);
        if (!entry)
            return false;
        *entry = edited;
        // Must follow the assignment above, which overwrites the group with the one the working
        // copy carries.
        entry->m_group = group;
        return true;
    });
    if (added)
        storeChange();
}

void GridSelWindow::deleteEntry(int row) {
    AiSelDataItem* entry = m_grid->entryOfRow(row);
    if (!entry)
        return;
    if (entry->m_fixedByBaseItem) {
        showAttention(this, _("You can not delete an 'automatic built' item!\nYou can 'clone' the diagram to discard "
                              "the 'automatic built' attribute!"));
        return;
    }
    // Canvas and frame hear of the deletion only when the list really gave up the entry.
    if (m_data->removeItem(entry))
        storeChange();
}

// The check box has already changed the flag; this passes it on to the group's entries. Other
// names, and groups without a flag of their own, are ignored.
void GridSelWindow::paramChanged(const char* name) {
    if (!name || strcmp(name, "hideAll") != 0 || !m_data || m_group < 0 || m_group > 2)
        return;
    m_data->setGroupHidden(m_group, m_data->m_groupHidden[m_group] == 1 ? 1 : 0);
    redrawAndStore(m_master);
}

void GridSelWindow::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case GridSelWindow_Add:
            addItem(singleSelectedRow());
            break;
        case GridSelWindow_Delete: {
            const int row = singleSelectedRow();
            if (row >= 0)
                deleteEntry(row);
            break;
        }
        case GridSelWindow_ClearFlash:
            m_grid->clearFlash();
            break;
        case GridSelWindow_Info:
            showAiText(this, _("Info on Selection Window"), _("Not yet done!"), wxDefaultSize);
            break;
        default:
            // The event table catches every button id, so unknown ones are skipped to let a parent
            // window handle them.
            event.Skip();
            break;
    }
}

// ---- choosing a kind ----------------------------------------------------------------------------------------------

bool aiChooseSelDataItemType(int dimension, int* kind) {
    // The order here is the order in the dialog. Counts come from the array size, so a new kind
    // needs only its line in the table.
    static const int k2D[] = {AiSelDataType_CrossSec2D,       AiSelDataType_AxisPlan2D,
                              AiSelDataType_AxisShear2D,      AiSelDataType_AxisSideOffset2D,
                              AiSelDataType_AxisSideElevOf2D, AiSelDataType_AxisSidePlan2D,
                              AiSelDataType_AxisSideElevat2D, AiSelDataType_TableLine,
                              AiSelDataType_TableLabel,       AiSelDataType_Drawings2D};
    static const int k3D[] = {AiSelDataType_Axis3D,   AiSelDataType_Segment3D, AiSelDataType_SegGroup3D,
                              AiSelDataType_Bridge3D, AiSelDataType_TableLine, AiSelDataType_TableLabel};
    const int* kinds = nullptr;
    int count = 0;
    if (dimension == 1) {
        kinds = k2D;
        count = static_cast<int>(sizeof(k2D) / sizeof(k2D[0]));
    } else if (dimension == 2) {
        kinds = k3D;
        count = static_cast<int>(sizeof(k3D) / sizeof(k3D[0]));
    } else {
        return false;
    }
    AIStringList items;
    for (int i = 0; i < count; ++i)
        items.append(aiSelDataTypeName(kinds[i]), -1);
    AIString chosen;
    if (!chooseAiItem(nullptr, &chosen, &items, nullptr, _("Choose Type"), _("Choose Type")))
        return false;
    // The dialog hands back a text, not an index, so each offered kind needs a name of its own
    // that converts back to the same kind. The kind is written only on success.
    const int found = aiSelDataTypeFromName(chosen.text());
    if (found < 0 || !kind)
        return false;
    *kind = found;
    return true;
}

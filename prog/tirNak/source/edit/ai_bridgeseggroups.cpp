/*
 * Edits a bridge's list of segment group entries: a list box picks an entry and an editor beside
 * it shows that entry. The editor does not change the entry in place. showItem copies it into
 * m_working, the grids and the reference label point into that copy, and getDataFromGrids reads
 * the cells back and copies the result over the entry. An operation that reloads the editor has to
 * call getDataFromGrids first, or text typed since the last store is lost. Changes are passed up
 * to the owner by name.
 */
#include "edit/ai_bridgeseggroups.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/biseggroup.h"
#include "edit/ai_choosers.h"
#include "edit/ai_seggroupimport.h"
#include "edit/ai_seggrouplines.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace {

// These names travel with the change notifications and let the owner tell which part of the page
// changed. kRefCtrlName is also the key that updateCtrls takes to refresh the reference label.
const char* const kListName = "AiBridgeSegGroupWidgetName";
const char* const kXPGridName = "AiBridgesXPGridName";
const char* const kCastSeqGridName = "AiBridgesCastSeqGridName";
const char* const kSegNameGridName = "AiBridgesSegNameGridName";
const char* const kRefCtrlName = "SegGroupWidgetName";
const wxColour kReadOnlyGrey(230, 230, 230);

void setReadOnlyColumn(AiGrid* grid, int col) {
    // SetColAttr takes over the reference to the attribute, so attr is not released here.
    wxGridCellAttr* attr = AiGrid::getColAttr(grid, col);
    attr->SetReadOnly(true);
    aiSetFixedBackground(attr, kReadOnlyGrey);
    grid->SetColAttr(col, attr);
}

void setupGrid(AiGrid* grid, bool rowMenu, const char* label0, int width0, const char* label1, int width1) {
    setupAiGrid(grid, rowMenu, false, true);
    grid->SetColLabelValue(0, label0);
    grid->SetColLabelValue(1, label1);
    // Widths arrive unscaled and are converted here, so callers pass plain numbers such as 80.
    grid->SetColSize(0, aiScale(width0));
    grid->SetColSize(1, aiScale(width1));
}

AIString trimmedCell(wxGrid* grid, int row, int col) {
    // The trimming is done on a copy, so the cell itself keeps the text as typed until the grid is
    // next filled.
    AIString text = toAIString(grid->GetCellValue(row, col));
    aiTrimTyped(text);
    return text;
}

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width, const char* tip) {
    // The id decides which branch of onButton runs, as one handler receives the clicks of the
    // whole editor. The width is unscaled, and -1 leaves the height to the button's default.
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, wxSize(aiScale(width), -1));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALL, 1);
    return button;
}

// Null covers three cases alike: no project, no segment group of that name, and an item that
// carries no group data. Both callers log them as a missing group.
SegGroupItemList* segGroupData(TirNakProject* project, const AIString& name) {
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_SegGroup, name) : nullptr;
    return item ? item->m_biSegGroup : nullptr;
}

} // namespace

// ---- grids ------------------------------------------------------------------------------------------------------

AiBridgesXPGrid::AiBridgesXPGrid(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project,
                                 const AIString* axisName, BridgesSegGroupItem* working)
    : AiGrid(parent, wxID_ANY, owner, 0, 2, kXPGridName), m_project(project), m_axisName(axisName), m_working(working) {
    setupGrid(this, true, "AxisRef", 80, "SegRefPos", 80);
}

// Row i shows record i of m_working, and cell text not yet read back is overwritten. The last
// argument of setSize is false in the fills, while paste and resize, which start from the user,
// pass true.
void AiBridgesXPGrid::fillGrid() {
    const std::vector<BridgeConnectInfo>& records = m_working->m_connections;
    setSize(static_cast<int>(records.size()), -1, false);
    for (size_t i = 0; i < records.size(); ++i) {
        SetCellValue(static_cast<int>(i), 0, toWxString(records[i].m_axisRefPosName));
        SetCellValue(static_cast<int>(i), 1, toWxString(records[i].m_segGConPoiName));
    }
}

// With an unchanged row count the records are kept and just their two names are replaced. After a
// resize from 3 to 5 rows, five fresh records are made first and then filled from the cells. The
// size test has to come before the loop, which indexes the vector by row.
void AiBridgesXPGrid::getDataFromGrid() {
    const size_t rows = static_cast<size_t>(GetNumberRows());
    if (m_working->m_connections.size() != rows)
        m_working->m_connections.assign(rows, BridgeConnectInfo());
    for (size_t i = 0; i < rows; ++i) {
        m_working->m_connections[i].m_axisRefPosName = trimmedCell(this, static_cast<int>(i), 0);
        m_working->m_connections[i].m_segGConPoiName = trimmedCell(this, static_cast<int>(i), 1);
    }
}

// The test runs when the menu is built and again when the command arrives, so handleMenuCommand
// does not read or write a cell outside the grid. A project is required because the choosers take
// their names from it.
bool AiBridgesXPGrid::menuCellInRange() const {
    return m_project && m_menuRow >= 0 && m_menuRow < GetNumberRows() && (m_menuCol == 0 || m_menuCol == 1);
}

void AiBridgesXPGrid::appendCellMenuItems(wxMenu* menu) {
    if (!menuCellInRange())
        return;
    menu->AppendSeparator();
    menu->Append(AiBridgesXPGrid_ChooseItem, "Choose item");
}

// Column 0 holds an axis point and column 1 a point of the reference group, so the column picks
// the chooser. True is returned even when the user cancels, because the command belongs to this
// grid and is finished with.
bool AiBridgesXPGrid::handleMenuCommand(wxCommandEvent& event) {
    if (event.GetId() != AiBridgesXPGrid_ChooseItem || !menuCellInRange())
        return false;
    const AIString current = toAIString(GetCellValue(m_menuRow, m_menuCol));
    AIString name;
    const bool chosen = m_menuCol == 0
                            ? aiChooseAxisPointName(&name, current, m_project, m_axisName ? *m_axisName : AIString())
                            : aiChooseSegGroupPointName(&name, current, m_project, m_working->m_refName);
    if (chosen) {
        // wxGrid sends no change event for a value set by code, so the owner has to be told
        // explicitly.
        SetCellValue(m_menuRow, m_menuCol, toWxString(name));
        if (m_owner)
            m_owner->gridChanged(kXPGridName);
    }
    return true;
}

AiBridgesCastSeqGrid::AiBridgesCastSeqGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgesSegGroupItem* working)
    : AiGrid(parent, wxID_ANY, owner, 0, 2, kCastSeqGridName), m_working(working) {
    setupGrid(this, false, "Seg.Indizes", 80, "Name", 80);
    setReadOnlyColumn(this, 0);
}

// Indices are stored from 0 and shown from 1: {0, 1, 4} becomes "1,2,5", and a sequence without
// indices reads "empty". The text is for display; getDataFromGrid does not parse it back.
void AiBridgesCastSeqGrid::fillGrid() {
    const std::vector<BridgeCastSeq>& seqs = m_working->m_castSeqs;
    setSize(static_cast<int>(seqs.size()), -1, false);
    for (size_t i = 0; i < seqs.size(); ++i) {
        AIString indices;
        for (size_t k = 0; k < seqs[i].m_indices.size(); ++k)
            indices.appendFormat(k == 0 ? "%d" : ",%d", seqs[i].m_indices[k] + 1);
        if (seqs[i].m_indices.empty())
            indices = "empty";
        SetCellValue(static_cast<int>(i), 0, toWxString(indices));
        SetCellValue(static_cast<int>(i), 1, toWxString(seqs[i].m_name));
    }
}

void AiBridgesCastSeqGrid::getDataFromGrid() {
    std::vector<BridgeCastSeq>& seqs = m_working->m_castSeqs;
    // Names are matched to sequences by row number. A differing count means the grid was not
    // refilled after m_castSeqs changed, so no name is taken over and the working copy stays as it
    // is.
    if (static_cast<size_t>(GetNumberRows()) != seqs.size()) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiBridgesCastSeqGrid::getDataFromGrid GetNumberRows() != castSeqList->size()");
        return;
    }
    for (size_t i = 0; i < seqs.size(); ++i)
        seqs[i].m_name = trimmedCell(this, static_cast<int>(i), 1);
}

AiBridgesSegNameGrid::AiBridgesSegNameGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgesSegGroupItem* working)
    : AiGrid(parent, wxID_ANY, owner, 0, 2, kSegNameGridName), m_working(working) {
    setupGrid(this, false, "Segment name", 100, "ReName", 80);
    setReadOnlyColumn(this, 0);
}

void AiBridgesSegNameGrid::fillGrid() {
    const std::vector<BridgeSegRename>& pairs = m_working->m_segRenames;
    setSize(static_cast<int>(pairs.size()), -1, false);
    for (size_t i = 0; i < pairs.size(); ++i) {
        SetCellValue(static_cast<int>(i), 0, toWxString(pairs[i].m_refName));
        SetCellValue(static_cast<int>(i), 1, toWxString(pairs[i].m_name));
    }
}

void AiBridgesSegNameGrid::getDataFromGrid() {
    std::vector<BridgeSegRename>& pairs = m_working->m_segRenames;
    // The same match by row number as for the casting sequences: a sync may change the size of
    // m_segRenames, and fillGrid must follow before the rows can be read again.
    if (static_cast<size_t>(GetNumberRows()) != pairs.size()) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiBridgesSegNameGrid::getDataFromGrid GetNumberRows() != segmentList->size()");
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i].m_name = toAIString(GetCellValue(static_cast<int>(i), 1));
}

// ---- the entry editor -------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegGroupItemWidget, wxWindow)
    EVT_BUTTON(wxID_ANY, AiSegGroupItemWidget::onButton)
    EVT_SIZE(AiSegGroupItemWidget::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegGroupItemWidget::AiSegGroupItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project,
                                               const AIString* axisName)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_project(project), m_shown(nullptr), m_title(nullptr, nullptr) {
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    aiAddTitledSeparator(&m_title, this, main, "Current:", 10, 2);

    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->AddSpacer(aiScale(5));
    wxBoxSizer* refRow = new wxBoxSizer(wxHORIZONTAL);
    refRow->Add(createAiBottomLabel(this, "SegGroup"), 0, wxALIGN_CENTER_VERTICAL);
    addButton(this, refRow, AiSegGroupItem_SetRef, "Set", 30, "Set segment group by project data");
    // The label holds the address of m_refName in the working copy, so code that assigns a new
    // name calls updateCtrls(kRefCtrlName) afterwards to show it.
    AiLabelCtrl* ref = new AiLabelCtrl(this, this, kRefCtrlName, &m_working.m_refName, true, -1);
    ref->SetToolTip("Reference segment group");
    refRow->Add(ref, 1, wxEXPAND);
    left->Add(refRow, 0, wxEXPAND);
    left->AddSpacer(aiScale(5));
    // This title and the one for the casting sequences stay fixed after construction, so their
    // handles are local. m_title is a member because updateTitle rewrites it.
    AiTitledSeparator xpTitle(nullptr, nullptr);
    aiAddTitledSeparator(&xpTitle, this, left, "XP - Connection points", 10, 2);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, buttons, AiSegGroupItem_Paste, "Paste", 50,
              "Paste Entire Table from clipboard, only Name and Formula");
    addButton(this, buttons, AiSegGroupItem_Resize, "Resize", 50, "Resize table");
    left->Add(buttons, 0);
    left->Add(createAiInfoWindow(this, "Use cell context menu to get data from project!", -1), 0, wxEXPAND);
    // The grids get this widget as their owner, so their notifications pass through the relay
    // methods below before they reach m_owner. They keep the address of m_working, which is why
    // showItem assigns into that member and the grids need no new pointer when the entry changes.
    m_xpGrid = new AiBridgesXPGrid(this, this, project, axisName, &m_working);
    aiKeepRowsShown(m_xpGrid, 3);
    left->Add(m_xpGrid, 1, wxEXPAND);
    left->AddSpacer(aiScale(5));
    AiTitledSeparator castTitle(nullptr, nullptr);
    aiAddTitledSeparator(&castTitle, this, left, "Casting sequences", 10, 2);
    m_castSeqGrid = new AiBridgesCastSeqGrid(this, this, &m_working);
    aiKeepRowsShown(m_castSeqGrid, 3);
    left->Add(m_castSeqGrid, 1, wxEXPAND);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT, 2);
    m_segNameGrid = new AiBridgesSegNameGrid(this, this, &m_working);
    columns->Add(m_segNameGrid, 1, wxEXPAND);
    main->Add(columns, 1, wxEXPAND);
    SetSizer(main);
}

void AiSegGroupItemWidget::OnSize(wxSizeEvent&) {
    // The handler does not skip the size event, so it lays out the children itself.
    Layout();
}

// Notifications are relayed unchanged and without storing anything. The new values may still be in
// the cells or in m_working, so an owner that needs the entry up to date has to call
// getDataFromGrids.
void AiSegGroupItemWidget::paramChanged(const char* name) {
    if (m_owner)
        m_owner->paramChanged(name);
}

void AiSegGroupItemWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
}

void AiSegGroupItemWidget::gridRowsChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
}

wxString AiSegGroupItemWidget::getTitle() const {
    return m_title.second ? m_title.second->GetLabel() : wxString();
}

// The name is taken from m_shown and not from m_working, so this must run after m_shown has been
// set.
void AiSegGroupItemWidget::updateTitle() {
    aiSetOptionalLabel(m_title, m_shown ? wxString("Current: ") + toWxString(m_shown->m_name) : wxString("Empty"));
}

// Whatever the grids still hold for the previous entry is dropped. A caller that wants to keep it
// calls getDataFromGrids first, while m_shown still points to that entry. The copy into m_working
// comes before the fills because the grids read from there.
void AiSegGroupItemWidget::showItem(BridgesSegGroupItem* entry) {
    m_shown = entry;
    Enable(entry != nullptr);
    if (entry) {
        m_working = *entry;
    } else {
        // With no entry the working copy is emptied field by field, so the fills below leave grids
        // without rows and the label gets an empty name.
        m_working.m_name.clear();
        m_working.m_refName.clear();
        m_working.m_connections.clear();
        m_working.m_castSeqs.clear();
        m_working.m_segRenames.clear();
    }
    m_xpGrid->fillGrid();
    m_castSeqGrid->fillGrid();
    m_segNameGrid->fillGrid();
    updateCtrls(kRefCtrlName);
    updateTitle();
}

// The whole working copy goes over the shown entry, including fields that no grid shows, such as
// m_name and m_refName. A field changed directly in the shown entry is therefore overwritten here
// unless showItem has reloaded m_working in between.
void AiSegGroupItemWidget::getDataFromGrids() {
    if (!m_shown)
        return;
    // Text in a cell that is still being edited has not reached the grid's table yet. It is saved
    // first, or the reads below would miss it.
    for (AiGrid* grid :
         {static_cast<AiGrid*>(m_xpGrid), static_cast<AiGrid*>(m_castSeqGrid), static_cast<AiGrid*>(m_segNameGrid)})
        if (grid->IsCellEditControlEnabled())
            grid->SaveEditControlValue();
    m_xpGrid->getDataFromGrid();
    m_castSeqGrid->getDataFromGrid();
    m_segNameGrid->getDataFromGrid();
    *m_shown = m_working;
}

void AiSegGroupItemWidget::onButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiSegGroupItem_SetRef:
            setReferenceGroup();
            break;
        case AiSegGroupItem_Paste:
            pasteConnections();
            break;
        case AiSegGroupItem_Resize:
            resizeConnections();
            break;
        default:
            break;
    }
}

// Changes m_working alone; the shown entry gets the result with the next getDataFromGrids. The
// last argument is false here, whereas the sync of the list passes on its caller's choice.
void AiSegGroupItemWidget::syncWorkingWithGroup() {
    if (SegGroupItemList* group = segGroupData(m_project, m_working.m_refName)) {
        m_working.syncCastSeqNames(group, m_project, false);
        m_working.syncSegmentNames(group, m_project, false);
    } else {
        aiLogMessage(TNLogLevel_Error, "Error: AiSegGroupItemWidget::sync !segGroupBaseItem with name '%s'",
                     m_working.m_refName.text());
    }
}

// The order matters. The grids are read while their row counts still fit the working copy, then
// the sync may change the number of sequences and renames, and the refills bring the grids back in
// line. Reading after the sync could fail the count check and drop typed names. A cancelled
// chooser skips just the name change; the sync still runs with the present group.
void AiSegGroupItemWidget::setReferenceGroup() {
    if (!m_shown)
        return;
    AIString name;
    if (aiChooseItemName(&name, m_working.m_refName, m_project, ProjBaseItem_SegGroup)) {
        m_working.m_refName = name;
        updateCtrls(kRefCtrlName);
        paramChanged(kRefCtrlName);
    }
    getDataFromGrids();
    syncWorkingWithGroup();
    m_castSeqGrid->fillGrid();
    m_segNameGrid->fillGrid();
    paramChanged(kRefCtrlName);
}

// Replaces the whole table: 5 clipboard rows give a grid of 5 rows, whatever it had before. The
// values stay in the cells until getDataFromGrids reads them.
void AiSegGroupItemWidget::pasteConnections() {
    int rows = 0;
    int cols = 0;
    AIString** table = nullptr;
    if (!readAiClipboardTable(&rows, &cols, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return;
    }
    // A wrong shape sets a flag instead of returning, because table is allocated by now and
    // freeAiClipCells has to run on both paths. Exactly two columns are required, as the first
    // becomes the axis point name and the second the group point name.
    bool usable = true;
    if (cols != 2) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: invalid size of max cols");
        usable = false;
    }
    if (rows < 1) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: cbMaxRow < 1, does not make sense");
        usable = false;
    }
    if (usable) {
        m_xpGrid->setSize(rows, -1, true);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < 2; ++j)
                m_xpGrid->SetCellValue(i, j, toWxString(table[i][j]));
    }
    freeAiClipCells(rows, table);
}

// Zero is allowed and empties the table. Cancelling or entering the present number leaves the grid
// alone. m_connections follows when the grid is next read.
void AiSegGroupItemWidget::resizeConnections() {
    int rows = m_xpGrid->GetNumberRows();
    const int before = rows;
    if (!enterAiInteger(this, "Resize Table", "Number of rows", &rows, AiLimit_Lower, 0, 0) || rows == before ||
        rows < 0)
        return;
    m_xpGrid->setSize(rows, -1, true);
}

// ---- the list of entries ----------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiBridgeSegGroupWidget, wxWindow)
    EVT_SIZE(AiBridgeSegGroupWidget::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiBridgeSegGroupWidget::AiBridgeSegGroupWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                   BridgesSegGroupList* list, TirNakProject* project,
                                                   const AIString* axisName)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_list(list), m_project(project) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->AddSpacer(aiScale(5));
    m_listBox = new AiItemsListBox(this, this, wxSize(aiScale(150), -1));
    m_listBox->canRename = true;
    m_listBox->canInsert = true;
    m_listBox->canPushUpDown = true;
    // Replace and edit are switched off to match replaceItem and editItem, which are empty in this
    // class.
    m_listBox->canReplace = false;
    m_listBox->canEdit = false;
    left->Add(m_listBox, 1, wxEXPAND);
    row->Add(left, 0, wxEXPAND);
    // The item editor is given owner and not this widget, so its notifications go straight to the
    // owner. It has to exist before the list box is refreshed, because list callbacks such as
    // itemSelected use it.
    m_itemWidget = new AiSegGroupItemWidget(this, owner, project, axisName);
    row->Add(m_itemWidget, 1, wxEXPAND);
    SetSizer(row);
    m_itemWidget->showItem(m_list->current());
    m_listBox->refresh();
}

void AiBridgeSegGroupWidget::OnSize(wxSizeEvent&) {
    Layout();
}

void AiBridgeSegGroupWidget::changed() {
    if (m_owner)
        m_owner->gridChanged(kListName);
}

// Reloads the editor from the list, so a caller that wants to keep typed text must have stored it
// before this.
void AiBridgeSegGroupWidget::showCurrent() {
    m_itemWidget->showItem(m_list->current());
    m_listBox->refresh();
}

// The old entry is stored first, while the editor still points to it. Selecting the entry already
// shown ends after that, without a reload. An index without an entry empties the editor and leaves
// m_currentIndex as it was.
void AiBridgeSegGroupWidget::itemSelected(int index) {
    m_itemWidget->getDataFromGrids();
    BridgesSegGroupItem* entry = m_list->at(index);
    if (!entry) {
        m_itemWidget->showItem(nullptr);
        return;
    }
    if (m_itemWidget->getShownItem() && index == m_list->m_currentIndex)
        return;
    m_list->m_currentIndex = index;
    m_itemWidget->showItem(entry);
}

// The result of at(i) is used unchecked here, in askItemName and in sync, so each index below
// m_count has to hold an entry. deleteItem keeps to this by closing the gap it makes.
void AiBridgeSegGroupWidget::fillItems(wxArrayString& names, int& current) {
    for (int i = 0; i < m_list->m_count; ++i)
        names.Add(toWxString(m_list->at(i)->m_name));
    current = m_list->m_currentIndex;
}

void AiBridgeSegGroupWidget::appendMenuItems(wxMenu* menu, int firstId) {
    menu->Append(firstId, "Add by spreadsheet");
}

// appendMenuItems adds a single item, so firstId and anything above it mean the spreadsheet
// import. A second item would need its own test here.
void AiBridgeSegGroupWidget::menuCommand(int id, int firstId) {
    if (id >= firstId)
        addBySpreadsheet();
}

// The taken names are those of all entries in the list, which during a rename includes the entry's
// own name.
bool AiBridgeSegGroupWidget::askItemName(AIString* name, const char* preset) {
    AIStringList taken;
    for (int i = 0; i < m_list->m_count; ++i)
        taken.append(m_list->at(i)->m_name, -1);
    return enterUniqueName(this, name, preset, "Type item name", "Type item name", &taken);
}

// The name is asked for first, so cancelling leaves the list and the editor untouched. Pending
// edits are stored next, because showCurrent reloads the editor.
void AiBridgeSegGroupWidget::appendItem() {
    AIString name;
    if (!askItemName(&name, ""))
        return;
    m_itemWidget->getDataFromGrids();
    m_list->insertNew(-1)->m_name = name;
    showCurrent();
    changed();
}

void AiBridgeSegGroupWidget::insertItem() {
    AIString name;
    if (!askItemName(&name, ""))
        return;
    m_itemWidget->getDataFromGrids();
    m_list->insertNew(m_list->m_currentIndex)->m_name = name;
    showCurrent();
    changed();
}

void AiBridgeSegGroupWidget::cloneItem() {
    BridgesSegGroupItem* shown = m_itemWidget->getShownItem();
    if (!shown)
        return;
    // An entry named "Pier" is offered as "Pier Cl".
    AIString preset = shown->m_name;
    preset.append(" Cl");
    AIString name;
    if (!askItemName(&name, preset.text()))
        return;
    // Storing first makes the clone include the pending edits. The list holds pointers, so shown
    // still refers to the same entry after insertNew. The new name is set after the copy, which
    // brings the old name along.
    m_itemWidget->getDataFromGrids();
    BridgesSegGroupItem* copy = m_list->insertNew(m_list->m_currentIndex + 1);
    *copy = *shown;
    copy->m_name = name;
    showCurrent();
    changed();
}

// Pending edits are not stored here, since the entry they belong to goes away.
void AiBridgeSegGroupWidget::deleteItem() {
    BridgesSegGroupItem* shown = m_itemWidget->getShownItem();
    const int index = m_list->m_currentIndex;
    if (!shown || !m_list->at(index))
        return;
    AIString question;
    question.appendFormat("Sure to delete item '%s'?", shown->m_name.text());
    if (!askAiYesNo(this, "Confirm delete", toWxString(question)))
        return;
    m_itemWidget->showItem(nullptr); // the shown entry is freed below
    const int n = m_list->m_count;
    // The list owns its entries, so the entry is freed here and the later pointers move down one
    // place. Deleting index 1 of 4 moves 2 to 1 and 3 to 2.
    delete m_list->m_items[index];
    for (int i = index; i + 1 < n; ++i)
        m_list->m_items[i] = m_list->m_items[i + 1];
    m_list->m_count = n - 1;
    if (m_list->m_count == 0) {
        m_list->clear();
    } else {
        // The entry that moved into the gap becomes current, or the new last one if the end was
        // deleted. With n = 4, index 1 stays 1, while index 3 becomes n - 2 = 2.
        int current = index > n - 2 ? n - 2 : index;
        m_list->m_currentIndex = current < 0 ? 0 : current;
    }
    showCurrent();
    changed();
}

void AiBridgeSegGroupWidget::renameItem() {
    BridgesSegGroupItem* shown = m_itemWidget->getShownItem();
    if (!shown)
        return;
    AIString name;
    if (!askItemName(&name, shown->m_name.text()))
        return;
    // This copies m_working, with the old name, over the entry, so the new name is set after it.
    // showItem then loads the new name into m_working; without that, the next store would bring
    // the old name back.
    m_itemWidget->getDataFromGrids();
    shown->m_name = name;
    m_itemWidget->showItem(shown);
    changed();
}

// Just the pointers change places, so the editor's m_shown still refers to the same entry and
// needs no reload. m_currentIndex follows the moved entry: pushing up from 2 swaps 2 and 1 and
// makes 1 current. If at() has no entry for one of the two places, nothing moves.
void AiBridgeSegGroupWidget::swap(int a, int b) {
    if (!m_list->at(a) || !m_list->at(b))
        return;
    m_itemWidget->getDataFromGrids();
    std::swap(m_list->m_items[a], m_list->m_items[b]);
    m_list->m_currentIndex = b;
}

void AiBridgeSegGroupWidget::pushDown() {
    swap(m_list->m_currentIndex, m_list->m_currentIndex + 1);
    changed();
}

void AiBridgeSegGroupWidget::pushUp() {
    swap(m_list->m_currentIndex, m_list->m_currentIndex - 1);
    changed();
}

// The list's entries are changed directly, so typed text is stored first and showCurrent reloads
// the editor at the end. Otherwise an outdated m_working would overwrite the synchronised names at
// the next store. An entry whose group is missing is logged and skipped, and the others are still
// handled.
void AiBridgeSegGroupWidget::sync(bool force) {
    m_itemWidget->getDataFromGrids();
    for (int i = 0; i < m_list->m_count; ++i) {
        BridgesSegGroupItem* entry = m_list->at(i);
        if (SegGroupItemList* group = segGroupData(m_project, entry->m_refName)) {
            entry->syncCastSeqNames(group, m_project, force);
            entry->syncSegmentNames(group, m_project, force);
        } else {
            aiLogMessage(TNLogLevel_Error, "Error: AiBridgeSegGroupWidget::sync !segGroupBaseItem with name '%s'",
                         entry->m_refName.text());
        }
    }
    showCurrent();
}

void AiBridgeSegGroupWidget::addBySpreadsheet() {
    AIStringList lines;
    // The lines start as a text form of the present list, go to the dialog, and come back as the
    // lines to append.
    aiSegGroupImportLinesOfList(*m_list, &lines);
    AiBridegListImportDialog dialog(this, "Spreadsheet import to handle with many groups", &m_importSize, &lines);
    if (runAiModalDialog(dialog) != 5100)
        return;
    const bool wasShown = m_itemWidget->getShownItem() != nullptr;
    AIStringList duplicates;
    const int added = aiAppendSegGroupImportLines(m_list, lines, &duplicates);
    // Duplicates do not stop the import. They are joined into one warning, such as "A, B", and the
    // entries counted in added stay in the list.
    if (duplicates.first()) {
        AIString names;
        for (const AIStringListItem* d = duplicates.first(); d; d = d->next) {
            if (d != duplicates.first())
                names.append(", ");
            names.append(d->text);
        }
        aiLogMessage(TNLogLevel_Warning, "Add by spreadsheet: names already in the list, not added: %s", names.text());
    }
    if (added == 0)
        return;
    // An editor that was showing an entry keeps it, together with edits not yet stored. If it was
    // empty, the first entry becomes current.
    if (!wasShown) {
        m_list->m_currentIndex = 0;
        m_itemWidget->showItem(m_list->current());
    }
    m_listBox->refresh();
    changed();
}

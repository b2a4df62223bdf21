/*
 * Edits a segment group on the working list m_list, with one page for its segments and their
 * report points and two for its tendons. A report point passes through three stages: the grid
 * cell, the entry copy m_local, and the entry in m_list; storeData then copies the list to the
 * item. Code that reads or changes list entries must first call storeEntry, and must reload the
 * entry editor afterwards, or a later store writes old values over new ones. The tendon pages
 * follow the same pattern with storeCurrent and reloadFromList.
 */
#include "edit/ai_editseggroup.h"

#include "ai_diatab.h"
#include "ai_griddialog.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/bisegments.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "edit/ai_selectseg.h"
#include "edit/ai_tendonwidget.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <cstring>
#include <utility>

namespace {

// Compared in gridChanged to tell the report-point grid from other senders, so the grid has to be
// created under this very name.
const char* const kGridName = "BiSegGroupRPPos";
const char* const kListName = "AiSegGroupSegmentWidgetName";
const wxColour kUnusedGrey(150, 150, 150);

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width, const char* tip,
                    int flags = wxALL, int border = 0) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(width, -2));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, flags, border);
    return button;
}

// "All", "None", "Name used", "Name unnamed": the same row on both levels.
void addReportPointButtons(wxWindow* parent, wxSizer* row) {
    addButton(parent, row, AiSegGroup_AllUsed, "All", 40, "Set 'used' for all report points");
    addButton(parent, row, AiSegGroup_NoneUsed, "None", 40, "Set 'unused' for all report points");
    addButton(parent, row, AiSegGroup_NameUsed, "Name used", 90, "Set default re-names for all used report points");
    addButton(parent, row, AiSegGroup_NameUnnamed, "Name unnamed", 90,
              "Set default re-names for all used and unrenamed report points");
}

// Points into the project's settings, so the naming buttons use the labels the project holds at
// that moment. Null without a project; the callers then rename nothing.
const TNPointLabels* pointLabels(TirNakProject* project) {
    return project ? &project->m_projSetting.m_pointLabels : nullptr;
}

} // namespace

// ---- report-point grid ----

AiSegGroupPpGrid::AiSegGroupPpGrid(wxWindow* parent, AiRemoteWindowBase* owner, SegGroupPointArray* points,
                                   const wxString& name)
    : AiGrid(parent, owner, wxID_ANY, 0, 3, name), m_points(points) {
    static const char* const labels[] = {"Name", "Used", "ReName"};
    static const int widths[] = {100, 50, 150};
    for (int c = 0; c < 3; c++) {
        SetColLabelValue(c, labels[c]);
        SetColSize(c, aiScale(widths[c]));
    }
    setupAiGrid(this, false, false, true);
    setCheckColumn(1, new AiGridCheckCellEditor(owner, name, wxString()));
}

// Row r shows record r, and storeEntry relies on that when it writes back by row number. The grid
// is resized first, so the rows exist before cells are set and the name cells are made read-only.
void AiSegGroupPpGrid::fillReportPoints() {
    const int rows = m_points->m_count;
    setSize(rows, -1, false);
    BeginBatch();
    for (int r = 0; r < rows; r++) {
        const SegGroupPointRecord& p = m_points->m_records[r];
        SetCellValue(r, 0, toWxString(p.m_name));
        SetReadOnly(r, 0);
        // The check state is the text "1" or "0"; colourReportPoints and storeEntry both compare
        // with "1" exactly.
        SetCellValue(r, 1, p.m_used ? "1" : "0");
        SetCellValue(r, 2, toWxString(p.m_reName));
    }
    EndBatch();
    colourReportPoints();
}

// Reads the cells and not the records, so a box just ticked changes colour at once, before the
// entry is stored. A used point gets a green rename cell, an unused one a grey cell.
void AiSegGroupPpGrid::colourReportPoints() {
    BeginBatch();
    for (int r = 0; r < GetNumberRows(); r++)
        aiSetCellBackground(this, r, 2, GetCellValue(r, 1) == "1" ? kAiFormulaGreen : kUnusedGrey);
    EndBatch();
    ForceRefresh();
}

// ---- entry editor ----

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegGroupSegmentItemWidget, wxWindow)
    EVT_SIZE(AiSegGroupSegmentItemWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiSegGroupSegmentItemWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegGroupSegmentItemWidget::AiSegGroupSegmentItemWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                             TirNakProject* project, SegGroupItemList* list)
    : wxWindow(parent, wxID_ANY), m_entry(nullptr), m_project(project), m_owner(owner), m_list(list),
      m_title(nullptr, nullptr) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    aiAddTitledSeparator(&m_title, this, sizer, "Current:", 20, 2);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(this, "XP"), 0, wxALL, 1);
    addButton(this, row, AiSegGroup_SetXP, "Set Segment XP", -1, "Set segment connection point (XP) by project data", 0,
              1);
    AiLabelCtrl* segmentXP = new AiLabelCtrl(this, this, "segmentXP", &m_local.m_xpName, true, -2);
    segmentXP->SetToolTip("Segment connection point");
    row->Add(segmentXP, 10, wxALL, 1);
    row->Add(createAiBottomLabel(this, "SegGroup XP", aiScaledSize(80, -1)), 0, wxALL | wxALIGN_CENTER_VERTICAL, 1);
    AiLabelCtrl* groupXP = new AiLabelCtrl(this, this, "segGroupXP", &m_local.m_xpReName, true, -2);
    groupXP->SetToolTip("SegGroup connection point (visible for bridges)");
    row->Add(groupXP, 10, wxALL, 1);
    sizer->Add(row, 0, wxEXPAND);
    addLabelledLine(this, sizer, "RP - report points", 20, 2);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    addReportPointButtons(this, buttons);
    sizer->Add(buttons, 0, wxEXPAND | wxALL);
    // The grid reports to this widget, which recolours it and then passes the report on. It keeps
    // the address of the point array inside m_local, so assigning a new entry to m_local changes
    // what it shows without binding it again.
    m_grid = new AiSegGroupPpGrid(this, this, &m_local.m_rpRecords, kGridName);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    // Starts out empty and disabled. It has to come after the grid and the title have been
    // created, as setEntry uses both.
    setEntry(nullptr);
}

void AiSegGroupSegmentItemWidget::OnSize(wxSizeEvent&) {
    Layout();
}

wxString AiSegGroupSegmentItemWidget::getTitle() const {
    return m_title.second ? m_title.second->GetLabel() : wxString();
}

// Discards what m_local and the grid hold, so callers store the previous entry first if it is to
// be kept. m_local is assigned before the grid is filled, because the grid reads its rows from
// there.
void AiSegGroupSegmentItemWidget::setEntry(SegGroupItem* entry) {
    m_entry = entry;
    Enable(entry != nullptr);
    if (entry) {
        m_local = *entry;
    } else {
        const SegGroupItem empty;
        m_local = empty;
    }
    m_grid->fillReportPoints();
    updateCtrls(nullptr);
    aiSetOptionalLabel(m_title, entry ? wxString("Current: ") + toWxString(entry->m_name) : wxString("Empty"));
}

// Brings the grid into m_local and then m_local into the list entry. Without an entry it does
// nothing, so callers need not check first.
void AiSegGroupSegmentItemWidget::storeEntry() {
    if (!m_entry)
        return;
    // A cell still being edited holds what the user sees.
    if (m_grid->IsCellEditControlEnabled()) {
        // Writes the text of the open cell editor into its cell. Without this step the
        // GetCellValue calls below would still return the text from before the edit.
        m_grid->SaveEditControlValue();
        m_grid->HideCellEditControl();
        m_grid->DisableCellEditControl();
    }
    SegGroupPointArray& points = m_local.m_rpRecords;
    // A grid that does not match the list would write names onto the wrong points.
    if (m_grid->GetNumberRows() == points.m_count && points.m_count > 0) {
        // The used flag and the rename come back from the grid; the name column is read-only and
        // its value stays as m_local has it. Any cell text other than "1" counts as unused.
        for (int r = 0; r < points.m_count; r++) {
            points.m_records[r].m_used = m_grid->GetCellValue(r, 1) == "1" ? 1 : 0;
            points.m_records[r].m_reName = toAIString(m_grid->GetCellValue(r, 2));
        }
    }
    *m_entry = m_local;
}

void AiSegGroupSegmentItemWidget::paramChanged(const char* name) {
    if (m_entry && m_owner)
        m_owner->paramChanged(name);
}

// Recolouring happens before the owner is told. Reports from other grids are passed on without it.
void AiSegGroupSegmentItemWidget::gridChanged(const char* gridName) {
    if (std::strcmp(gridName, kGridName) == 0)
        m_grid->colourReportPoints();
    if (m_owner)
        m_owner->gridChanged(gridName);
}

// A ticked box takes the same route as an edited cell, so it is recoloured and reported in the
// same way.
void AiSegGroupSegmentItemWidget::gridCheckCellToggled(const char* gridName, int, int, bool) {
    gridChanged(gridName);
}

void AiSegGroupSegmentItemWidget::OnButton(wxCommandEvent& event) {
    // Handled here, never passed on: the editor's buttons of the same ids act on every entry.
    const int id = event.GetId();
    if (!m_entry)
        return;
    if (id == AiSegGroup_SetXP) {
        AIString name;
        if (!aiChooseSegmentPointName(&name, m_local.m_xpName, m_project, m_entry->m_name))
            return;
        // Changes m_local alone; the entry in the list gets the point with the next storeEntry.
        m_local.m_xpName = name;
        updateCtrls("segmentXP");
        if (m_owner)
            m_owner->paramChanged("segmentXP");
        return;
    }
    // A range test, which relies on the four button ids being consecutive. The else branch further
    // down treats whatever is neither "All" nor "None" as a naming button, so an id added inside
    // the range would rename points.
    if (id < AiSegGroup_AllUsed || id > AiSegGroup_NameUnnamed)
        return;
    // The list's functions take a position while this widget holds a pointer, so the position is
    // searched by comparing pointers. An entry that is not in the list ends the command with
    // nothing changed.
    int index = -1;
    for (int i = 0; i < m_list->m_count; i++)
        if (m_list->at(i) == m_entry)
            index = i;
    if (index < 0)
        return;
    // The calls below work on the entry in the list. Grid edits not stored by now would be missing
    // there and then lost when m_local is reloaded.
    storeEntry();
    if (id == AiSegGroup_AllUsed || id == AiSegGroup_NoneUsed) {
        m_list->setPointsUsed(0, id == AiSegGroup_AllUsed ? 1 : 0, index);
    } else {
        const TNPointLabels* labels = pointLabels(m_project);
        if (!labels)
            return;
        m_list->setPointRenames(0, id == AiSegGroup_NameUnnamed, index, *labels);
    }
    // Takes the result back from the list entry. With the old m_local left in place, the next
    // storeEntry would undo what the button did.
    m_local = *m_entry;
    m_grid->fillReportPoints();
    if (m_owner)
        m_owner->paramChanged("segmentPP");
}

// ---- entry list ----

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegGroupSegmentWidget, wxWindow)
    EVT_SIZE(AiSegGroupSegmentWidget::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegGroupSegmentWidget::AiSegGroupSegmentWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                     SegGroupItemList* list, TirNakProject* project)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_list(list), m_project(project) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->AddSpacer(5);
    m_listBox = new AiItemsListBox(this, this, wxSize(aiScale(aiItemsListWidth()), -1));
    m_listBox->canRename = false;
    m_listBox->canEdit = false;
    m_listBox->canInsert = true;
    m_listBox->canReplace = true;
    m_listBox->canPushUpDown = true;
    left->Add(m_listBox, 100);
    row->Add(left, 0, wxEXPAND);
    // The entry editor gets the list as well, to find the position of its entry, and it reports to
    // the outer owner directly.
    m_itemWidget = new AiSegGroupSegmentItemWidget(this, owner, project, list);
    row->Add(m_itemWidget, 10, wxEXPAND);
    SetSizer(row);
    showCurrent();
}

void AiSegGroupSegmentWidget::OnSize(wxSizeEvent&) {
    Layout();
}

// Reloads from the list without storing, so edits still in the entry editor are lost unless the
// caller has stored them.
void AiSegGroupSegmentWidget::showCurrent() {
    m_itemWidget->setEntry(m_list->current());
    m_listBox->refresh();
}

// Refreshes the list box before the owner hears of the change, so the rows already match the list
// by then.
void AiSegGroupSegmentWidget::changed() {
    m_listBox->refresh();
    if (m_owner)
        m_owner->gridChanged(kListName);
}

// Stores first, whatever was clicked. An index without an entry empties the editor but leaves the
// list's current index alone; a click on the row already shown ends after the store.
void AiSegGroupSegmentWidget::itemSelected(int index) {
    m_itemWidget->storeEntry();
    SegGroupItem* entry = m_list->at(index);
    if (!entry) {
        m_itemWidget->setEntry(nullptr);
        return;
    }
    if (m_itemWidget->getEntry() && index == m_list->m_currentIndex)
        return;
    m_itemWidget->setEntry(entry);
    m_list->m_currentIndex = index;
}

void AiSegGroupSegmentWidget::getItems(wxArrayString& names, int& current) {
    for (int i = 0; i < m_list->m_count; i++)
        names.Add(toWxString(m_list->at(i)->m_name));
    // Reports -1, no selection, when the current index does not lead to an entry, as in an empty
    // list.
    current = m_list->current() ? m_list->m_currentIndex : -1;
}

// An index of -1 appends. A cancelled dialog leaves the list and the edits in progress as they
// were.
void AiSegGroupSegmentWidget::addEntry(int index) {
    AIString chosen;
    if (!AiSelectSegDialog::run(this, AIString(), m_project, &m_selectSizePos, &chosen))
        return;
    m_itemWidget->storeEntry();
    SegGroupItem* entry = m_list->insertNew(index);
    entry->m_name = chosen;
    // Runs after the name is set, since the name is what ties the new entry to a segment of the
    // project, and before setEntry, so the grid shows the entry as synchronised.
    entry->syncWithSegments(m_project);
    m_itemWidget->setEntry(entry);
    changed();
}

void AiSegGroupSegmentWidget::appendItem() {
    addEntry(-1);
}

void AiSegGroupSegmentWidget::insertItem() {
    // Without a current entry there is nothing to insert before, so the new one is appended.
    addEntry(m_list->current() ? m_list->m_currentIndex : -1);
}

void AiSegGroupSegmentWidget::cloneItem() {
    SegGroupItem* shown = m_itemWidget->getEntry();
    if (!shown)
        return;
    // Storing first lets the copy include edits still in the grid. The copy goes right behind the
    // current entry: with entry 0 current it is inserted at index 1. It keeps the name of the
    // original, so the same segment may appear in the list more than once.
    m_itemWidget->storeEntry();
    SegGroupItem* copy = m_list->insertNew(m_list->m_currentIndex + 1);
    *copy = *shown;
    m_itemWidget->setEntry(copy);
    changed();
}

void AiSegGroupSegmentWidget::deleteItem() {
    SegGroupItem* shown = m_itemWidget->getEntry();
    const int index = m_list->m_currentIndex;
    // The shown entry is the one named in the question, the index is what gets removed. Both must
    // mean the same entry, or the user would confirm one and lose another.
    if (!shown || m_list->at(index) != shown)
        return;
    AIString question;
    question.appendFormat("Sure to delete item '%s'?", shown->m_name.text());
    if (!askAiYesNo(this, "Confirm delete", toWxString(question)))
        return;
    m_itemWidget->setEntry(nullptr); // the entry is freed below: nothing may be stored into it
    const int n = m_list->m_count;
    // The list owns its entries through plain pointers, so the entry is freed here and the ones
    // behind it move down by one. With four entries and index 1, entries 2 and 3 move to 1 and 2.
    delete m_list->m_items[index];
    for (int i = index; i + 1 < n; ++i)
        m_list->m_items[i] = m_list->m_items[i + 1];
    // The slot behind the new end still holds an old pointer, so the count has to be lowered
    // before anything walks the list again.
    m_list->m_count = n - 1;
    if (m_list->m_count == 0) {
        m_list->clear();
    } else {
        // n is still the old count, so n - 2 is the new last index. Of four entries, deleting
        // index 3 makes 2 current; deleting index 1 keeps 1, which is now the entry that followed.
        const int current = index > n - 2 ? n - 2 : index;
        m_list->m_currentIndex = current < 0 ? 0 : current;
    }
    m_itemWidget->setEntry(m_list->current());
    changed();
}

void AiSegGroupSegmentWidget::editItem() {
    itemSelected(m_listBox->GetSelection());
}

void AiSegGroupSegmentWidget::replaceItem() {
    SegGroupItem* shown = m_itemWidget->getEntry();
    if (!shown)
        return;
    AIString chosen;
    if (!AiSelectSegDialog::run(this, shown->m_name, m_project, &m_selectSizePos, &chosen) || chosen == shown->m_name)
        return;
    // storeEntry writes the old name back with the rest of m_local, so the new name is set after
    // it. The setEntry at the end reloads m_local with the new name and the synchronised points;
    // otherwise the next store would restore the old ones.
    m_itemWidget->storeEntry();
    shown->m_name = chosen;
    shown->syncWithSegments(m_project);
    m_itemWidget->setEntry(shown);
    changed();
}

// Exchanges pointers, so the entry editor keeps pointing at the same entry and its unsaved edits
// still belong to it; no store or reload is needed. Moving entry 1 down exchanges it with entry 2
// and makes 2 current. An index outside the list swaps nothing.
void AiSegGroupSegmentWidget::swapWithCurrent(int other) {
    const int index = m_list->m_currentIndex;
    if (m_list->at(index) && m_list->at(other)) {
        std::swap(m_list->m_items[index], m_list->m_items[other]);
        m_list->m_currentIndex = other;
    }
    changed();
}

void AiSegGroupSegmentWidget::pushDownItem() {
    swapWithCurrent(m_list->m_currentIndex + 1);
}

void AiSegGroupSegmentWidget::pushUpItem() {
    swapWithCurrent(m_list->m_currentIndex - 1);
}

// ---- the editor ----

AiEditSegGroup::AiEditSegGroup(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_segments(nullptr), m_tendonIntern(nullptr), m_tendonExtern(nullptr),
      m_selector(nullptr), m_project(node ? node->getProject() : nullptr), m_notebook(nullptr) {
    m_node = node;
    // A copy taken when the editor is built; both tendon pages get its address.
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    // Created before the tendon pages, which are given the pointer. It in turn points at the
    // sketch inside m_list, so it works on the edited group and not on the stored item.
    m_selector = new TendonPointSelector(m_project);
    m_selector->m_sourceGroupSketch = &m_list.m_segGroupSketch3D;
    m_selector->m_editFrame = frame;
    m_selector->bridgeMode = 0;
    // The project's own parameter trees, not a copy: the tendon pages work with the values the
    // project holds at the time. Null without a project.
    TirNakParamTrees* values = m_project ? &m_project->m_paramTrees : nullptr;

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(5);
    wxBoxSizer* misc = new wxBoxSizer(wxHORIZONTAL);
    misc->Add(createAiBottomLabel(this, "Misc."), 0, wxALL, 0);
    addButton(this, misc, AiSegGroup_Sync, "Sync", -1, "Synchronize with segments data");
    addButton(this, misc, AiSegGroup_Info, "Info", -1, "Info on requred segments");
    sizer->Add(misc, 0, wxEXPAND | wxALL, 0);

    m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    AiOnSizeWindow* page = new AiOnSizeWindow(m_notebook);
    m_notebook->AddPage(page, "Segments");
    wxBoxSizer* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* rpRow = new wxBoxSizer(wxHORIZONTAL);
    rpRow->Add(createAiBottomLabel(page, "RP Def."), 0, wxALL, 0);
    addReportPointButtons(page, rpRow);
    pageSizer->Add(rpRow, 0, wxEXPAND | wxALL);
    wxBoxSizer* castRow = new wxBoxSizer(wxHORIZONTAL);
    castRow->Add(createAiBottomLabel(page, "CastSeq.Info"), 0, wxALL, 0);
    castRow->Add(new AiLabelCtrl(page, this, "AiUnnamed", &m_list.m_castInfo, false, -2), 100);
    pageSizer->Add(castRow, 0, wxEXPAND | wxALL);
    pageSizer->AddSpacer(5);
    m_segments = new AiSegGroupSegmentWidget(page, this, &m_list, m_project);
    pageSizer->Add(m_segments, 100, wxEXPAND);
    page->SetSizer(pageSizer);
    m_tendonIntern =
        new AiTendonWidget(m_notebook, this, &m_list.m_tendonContent.m_intern, values, &m_format, m_selector);
    m_notebook->AddPage(m_tendonIntern, "Td Intern");
    m_tendonExtern =
        new AiTendonWidget(m_notebook, this, &m_list.m_tendonContent.m_extern, values, &m_format, m_selector);
    m_notebook->AddPage(m_tendonExtern, "Td Extern");
    sizer->Add(m_notebook, 100, wxEXPAND | wxALL, 0);
    // Needs all three pages, because reloadShown refreshes the segment list and both tendon
    // widgets.
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// The tendon pages merely borrow the selector; the editor created it and frees it.
AiEditSegGroup::~AiEditSegGroup() {
    delete m_selector;
}

// Null when the node, its item or the group is absent. Loading then keeps the working list as it
// is, and storing copies nothing.
SegGroupItemList* AiEditSegGroup::itemList() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biSegGroup : nullptr;
}

// Sets the segment page, both tendon pages and the editor's own controls from m_list. Nothing is
// stored first, so callers either have stored the pages already or have just replaced the list.
void AiEditSegGroup::reloadShown() {
    m_segments->showCurrent();
    m_tendonIntern->reloadFromList();
    m_tendonExtern->reloadFromList();
    updateCtrls(nullptr);
}

void AiEditSegGroup::loadData() {
    if (SegGroupItemList* list = itemList()) {
        // The pages let go of the entries and tendons before the copy replaces them.
        m_segments->getItemWidget()->setEntry(nullptr);
        m_list.copyFrom(*list);
        // Set after copyFrom, so the editor opens on the entry that is current in the item's list.
        m_list.m_currentIndex = list->m_currentIndex;
    }
    reloadShown();
    if (m_frame)
        m_frame->setChanged(false);
}

// All three pages empty their edits into m_list before it is copied, and the item is recalculated
// last, on the new data.
void AiEditSegGroup::storeData() {
    m_segments->getItemWidget()->storeEntry();
    m_tendonIntern->storeCurrent();
    m_tendonExtern->storeCurrent();
    if (SegGroupItemList* list = itemList())
        list->copyFrom(m_list);
    if (m_node)
        m_node->recalcItem(true);
}

// One heading and one tab-separated row per cast record, numbered from 1: record 0 gives a row
// starting with "1". The four fields of a row must keep the order of the heading. The rows come
// from the cast records and not from the entries, so those records must be up to date when this is
// called.
void aiSegGroupInfoLines(const SegGroupItemList& list, AIStringList* lines) {
    lines->append("Index\tSegName\tType\tMatchType", -1);
    for (int i = 0; i < list.m_castInfoRecords.m_count; i++) {
        const SegGroupCastInfo& info = list.m_castInfoRecords.m_records[i];
        AIString line;
        line.appendFormat("%d\t%s\t", i + 1, info.m_segName.text());
        line.appendFormat("%s\t%s", tnSegmentTypeDisplayName(info.m_segmentType),
                          tnPrecastTypeDisplayName(info.m_precastType));
        lines->append(line, -1);
    }
}

void AiEditSegGroup::showInfo() {
    AIStringList lines;
    aiSegGroupInfoLines(m_list, &lines);
    AIString title;
    title.appendFormat("Info to segments of group '%s'", m_node && m_node->m_item ? m_node->m_item->m_name.text() : "");
    showAiGridDisplayDialog(this, toWxString(title), &lines, &m_infoSizePos);
}

void AiEditSegGroup::onCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    switch (id) {
        case AiSegGroup_Info:
            m_segments->getItemWidget()->storeEntry();
            m_list.syncAllWithSegments(m_project);
            // Follows the synchronisation, so the cast sequence is built from entries that match
            // the project's segments.
            m_list.prebuildCastSeq(m_project);
            showInfo();
            break;
        case AiSegGroup_Sync:
            // reloadShown will replace the contents of all three pages, so each of them is stored
            // first; a page left out would lose its unsaved edits.
            m_segments->getItemWidget()->storeEntry();
            m_tendonIntern->storeCurrent();
            m_tendonExtern->storeCurrent();
            m_list.syncAllWithSegments(m_project);
            m_list.prebuildCastSeq(m_project);
            reloadShown();
            markChanged();
            break;
        case AiSegGroup_AllUsed:
        case AiSegGroup_NoneUsed:
        case AiSegGroup_NameUsed:
        case AiSegGroup_NameUnnamed:
            m_segments->getItemWidget()->storeEntry();
            // The index -1 addresses all entries, where the entry editor's buttons pass the
            // position of one. The naming buttons do nothing to the list when there are no labels
            // to name from.
            if (id == AiSegGroup_AllUsed || id == AiSegGroup_NoneUsed)
                m_list.setPointsUsed(0, id == AiSegGroup_AllUsed ? 1 : 0, -1);
            else if (const TNPointLabels* labels = pointLabels(m_project))
                m_list.setPointRenames(0, id == AiSegGroup_NameUnnamed, -1, *labels);
            // Loads the changed points into the entry editor. Its old copy would otherwise be
            // written over them by the next store.
            m_segments->showCurrent();
            markChanged();
            break;
        case AiTendon_RebuildSketch:
            // The wizard's sketch: the group as edited, its tendons left out.
            m_segments->getItemWidget()->storeEntry();
            m_list.resolveTendonFormulas(m_project, true);
            break;
        default:
            break;
    }
}

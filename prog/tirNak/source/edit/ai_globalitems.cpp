/*
 * Builds the page that edits one BridgeGlobItems record: two rows of formula fields, a check box
 * and three notebook tables beside a display of available segments. The cells and the records are
 * separate copies. loadData fills cells from the lists, storeToList rebuilds a list from the
 * cells, and resolve evaluates the records rather than the cells, so edited cells have to be
 * stored before they are resolved. The tables read the available segments through a pointer to the
 * page's own vector, which stays empty until syncAvailableSegments has run. Edits reported to the
 * page first clear the table's result colours and then go on to the page's owner.
 */
#include "edit/ai_globalitems.h"

#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "edit/ai_cswidgets.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_formulawidget.h"
#include "model/sketch3d.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"
#include "model/tn_paramtrees.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kRed(255, 200, 200);
const wxColour kGreen(200, 255, 200);
// Also the name under which the display reports its row changes; gridRowsChanged recognises it by
// this string.
const char* const kSegDisplayName = "SegDisplay";
const int kTextWidth = 70;
const int kFormulaWidth = 60;
const int kValueWidth = 120;

const char* const kPointHeaders[] = {"X", "Y", "Z"};
const char* const kLineHeaders[] = {"P1X", "P1Y", "P1Z", "P2X", "P2Y", "P2Z"};

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, wxSize(aiScale(width), aiScale(20)));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    return button;
}

// Returns the first group of that name, or null. The pointer refers into the page's vector and is
// good only until syncAvailableSegments rebuilds it, so it must not be kept.
const AiAvailableSegGroup* findGroup(const AiAvailableSegments& available, const AIString& name) {
    for (const AiAvailableSegGroup& group : available)
        if (group.m_name == name)
            return &group;
    return nullptr;
}

// The SP names of the segment of the built bridge: per sub-segment the start face's, then the end face's.
void appendSpNames(const BIBridges* built, const AIString& group, const AIString& segment, AIStringList* names) {
    // Without a built bridge the list simply gets no entries; clearing it beforehand is up to the
    // caller.
    if (!built)
        return;
    const BridgeSketch3D& sketch = built->m_bridgeSketch3D;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
        const SegGroupSketch3D& groupSketch = sketch.m_segGroupSketches[g];
        if (!(groupSketch.m_name == group))
            continue;
        for (int s = 0; s < groupSketch.m_maxSegment; ++s) {
            const SegmentSketch3D& seg = groupSketch.m_segmentSketches[s];
            if (!(seg.m_name == segment))
                continue;
            // Two sub-segments give the order start 0, end 0, start 1, end 1. This loop does not
            // filter repeated names.
            for (int k = 0; k < seg.m_countSubSegs; ++k)
                for (int face = 0; face < 2; ++face)
                    for (const AiNamedPoint3D& p : seg.m_subSegs[k].m_facePoints[face][3])
                        names->append(p.m_name, -1);
            return;
        }
        // The first group of that name decides, even when it lacks the segment; a later group of
        // the same name is not searched.
        return;
    }
}

} // namespace

// ---- the tables -------------------------------------------------------------------------------------------------

AiGlobItemsGrid::AiGlobItemsGrid(wxWindow* parent, AiRemoteWindowBase* owner, const char* name,
                                 BridgeGlobItemList* list, const TNNumberFormat* format,
                                 const AiAvailableSegments* available, const BIBridges* built, bool targetLines,
                                 int formulaCols, const char* const* formulaHeaders)
    : AiGrid(parent, wxID_ANY, owner, 0, (targetLines ? 4 : 3) + formulaCols + 1, name), m_list(list), m_format(format),
      m_available(available), m_built(built), m_textCols(targetLines ? 4 : 3), m_formulaCols(formulaCols),
      m_plainColours(true) {
    setupAiGrid(this, true, false, true);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(40));
    // SP stands last so that tables with three text columns can leave it out. fillRow and
    // storeToList use the same order, and selectNames relies on group, segment and SP being
    // columns 1, 2 and 3.
    const char* textHeaders[] = {"Name", "Group", "Segment", "SP"};
    for (int c = 0; c < m_textCols; ++c) {
        SetColLabelValue(c, textHeaders[c]);
        SetColSize(c, aiScale(kTextWidth));
    }
    for (int c = 0; c < m_formulaCols; ++c) {
        SetColLabelValue(m_textCols + c, formulaHeaders[c]);
        SetColSize(m_textCols + c, aiScale(kFormulaWidth));
    }
    // The value column follows all the others: index 6 for points (3 + 3), 9 for lines (3 + 6) and
    // 7 for target lines (4 + 3).
    const int valueCol = m_textCols + m_formulaCols;
    SetColLabelValue(valueCol, "Value");
    SetColSize(valueCol, aiScale(kValueWidth));
    // The column only shows results: markRow writes it and storeToList does not read it back, so
    // typed text would be lost.
    aiSetGridColReadOnly(this, valueCol);
}

// Writes the input columns only; the "Value" cell and the colours wait for markRow. Without an SP
// column the record's SP name is not shown.
void AiGlobItemsGrid::fillRow(int row, const BridgeGlobItem& item) {
    const AIString* texts[] = {&item.m_name, &item.m_group, &item.m_segment, &item.m_spName};
    for (int c = 0; c < m_textCols; ++c)
        SetCellValue(row, c, toWxString(*texts[c]));
    for (int c = 0; c < m_formulaCols; ++c)
        SetCellValue(row, m_textCols + c, toWxString(item.m_point[c].m_text));
}

// The records are made anew from the cells, so whatever has no column is not carried over, such as
// an SP name on a record of the points or lines table.
void AiGlobItemsGrid::storeToList() {
    m_list->clear();
    for (int r = 0; r < GetNumberRows(); ++r) {
        BridgeGlobItem* item = m_list->appendNew();
        AIString* texts[] = {&item->m_name, &item->m_group, &item->m_segment, &item->m_spName};
        for (int c = 0; c < m_textCols; ++c)
            *texts[c] = toAIString(GetCellValue(r, c));
        for (int c = 0; c < m_formulaCols; ++c) {
            item->m_point[c].m_text = toAIString(GetCellValue(r, m_textCols + c));
            // The text may have changed, so an earlier result no longer counts. markRow would show
            // this state as red until resolve has evaluated the formula.
            item->m_point[c].m_state = TNParam_UnknownErr;
        }
    }
}

void AiGlobItemsGrid::fillFromList(TirNakParamTrees* values) {
    BeginBatch();
    // One row for each record, which is the condition resolve checks before it marks the rows.
    setSize(m_list->count(), -1, false);
    int row = 0;
    for (const BridgeGlobItem& item : *m_list)
        fillRow(row++, item);
    EndBatch();
    resolve(values);
}

// Shows the outcome of one resolved record. If the second of three formulas fails, its cell and
// the "Value" cell turn red while the other two formula cells turn white; "Value" still lists all
// three parts, joined by " | ".
void AiGlobItemsGrid::markRow(int row, const BridgeGlobItem& item) {
    bool ok = true;
    AIString value;
    for (int c = 0; c < m_formulaCols; ++c) {
        const TNFormula& f = item.m_point[c];
        const bool good = f.m_state == TNParam_Ok;
        ok = ok && good;
        aiSetCellBackground(this, row, m_textCols + c, good ? kWhite : kRed);
        if (c > 0)
            value.append(" | ");
        value.append(f.valueText(m_format));
    }
    const int valueCol = m_textCols + m_formulaCols;
    SetCellValue(row, valueCol, toWxString(value));
    aiSetCellBackground(this, row, valueCol, ok ? kGreen : kRed);
}

// Evaluates the records as last stored; cells edited since then are not taken in. resolveTable
// therefore stores first, while fillFromList has just written the cells from the same records.
void AiGlobItemsGrid::resolve(TirNakParamTrees* values) {
    for (BridgeGlobItem& item : *m_list)
        for (int c = 0; c < m_formulaCols; ++c)
            item.m_point[c].resolve(values, nullptr, "", nullptr);
    // Rows and records are matched by position alone. After a resize from 4 to 5 rows without a
    // store the counts differ, and marking could put results beside the wrong input.
    if (m_list->count() == GetNumberRows()) {
        BeginBatch();
        int row = 0;
        for (const BridgeGlobItem& item : *m_list)
            markRow(row++, item);
        EndBatch();
    }
    ForceRefresh();
    // Cleared even when no row was marked, so the next resetColours paints the table once and sets
    // the flag again.
    m_plainColours = false;
}

// Called for each reported edit; the flag spares repainting a table that is already white. Only
// colours are reset: the "Value" text of the last resolution stays until the next one.
void AiGlobItemsGrid::resetColours() {
    if (m_plainColours)
        return;
    BeginBatch();
    for (int r = 0; r < GetNumberRows(); ++r)
        for (int c = 0; c < GetNumberCols(); ++c)
            aiSetCellBackground(this, r, c, kWhite);
    EndBatch();
    ForceRefresh();
    m_plainColours = true;
}

// True means that the cell is of a kind that offers names, not that there are any: an unknown
// group gives true with an empty list. The name column, the formula columns and "Value" give false
// and leave the list untouched.
bool AiGlobItemsGrid::selectNames(int row, int col, AIStringList* names) const {
    if (row < 0 || row >= GetNumberRows() || col < 1 || col >= m_textCols)
        return false;
    names->clear();
    const AIString group = toAIString(GetCellValue(row, 1));
    switch (col) {
        case 1:
            for (const AiAvailableSegGroup& g : *m_available)
                names->append(g.m_name, -1);
            break;
        // The choice depends on the group cell of the same row, so the group has to be filled in
        // first.
        case 2:
            if (const AiAvailableSegGroup* g = findGroup(*m_available, group))
                for (const AIString& s : g->m_segments)
                    names->append(s, -1);
            break;
        // Only column 3 gets here, because the check above keeps col below m_textCols, and so only
        // in the target lines table. Groups and segments come from the synced list, but SP names
        // come from the built bridge, so a segment on offer may still have no SP names.
        default:
            appendSpNames(m_built, group, toAIString(GetCellValue(row, 2)), names);
            break;
    }
    return true;
}

// The names are thrown away; the call only asks whether the cell offers any kind of choice. The
// entry therefore appears even when the list would be empty.
void AiGlobItemsGrid::appendCellMenuItems(wxMenu* menu) {
    AIStringList names;
    if (!selectNames(m_menuRow, m_menuCol, &names))
        return;
    menu->AppendSeparator();
    menu->Append(GlobGrid_Select, "Select");
}

// True tells the caller that the command was meant for this table, even when the dialog was
// cancelled or the cell offers nothing.
bool AiGlobItemsGrid::handleMenuCommand(wxCommandEvent& event) {
    if (event.GetId() != GlobGrid_Select)
        return false;
    AIStringList names;
    if (!selectNames(m_menuRow, m_menuCol, &names))
        return true;
    const AIString current = toAIString(GetCellValue(m_menuRow, m_menuCol));
    AIString chosen;
    if (chooseAiItem(this, &chosen, &names, &current, "Choose Name", "Choose Name")) {
        SetCellValue(m_menuRow, m_menuCol, toWxString(chosen));
        // wxGrid sends no cell-changed event for a value set by code, so the edit has to be
        // announced here. The record follows only with the next storeToList.
        notifyGridChanged(this);
    }
    return true;
}

// Seven columns: three texts, X, Y, Z and "Value". The grid name must differ from those of the
// other tables, because the page finds the table behind a notification by its name.
AiGlobalPointsGrid::AiGlobalPointsGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItemList* list,
                                       const TNNumberFormat* format, const AiAvailableSegments* available,
                                       const BIBridges* built)
    : AiGlobItemsGrid(parent, owner, "AiGlobalPointsGrid_Name", list, format, available, built, false, 3,
                      kPointHeaders) {}

// Six formulas, the coordinates of two points, so this table uses entries 0 to 5 of a record's
// m_point.
AiGlobalLinesGrid::AiGlobalLinesGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItemList* list,
                                     const TNNumberFormat* format, const AiAvailableSegments* available,
                                     const BIBridges* built)
    : AiGlobItemsGrid(parent, owner, "AiGlobalLinesGrid_Name", list, format, available, built, false, 6, kLineHeaders) {
}

// The flag adds the SP column, which moves the first formula from column 3 to column 4.
AiTargetLinesGrid::AiTargetLinesGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItemList* list,
                                     const TNNumberFormat* format, const AiAvailableSegments* available,
                                     const BIBridges* built)
    : AiGlobItemsGrid(parent, owner, "AiTargetLinesGrid_Name", list, format, available, built, true, 3, kPointHeaders) {
}

// ---- a page -----------------------------------------------------------------------------------------------------

GlobGridTab::GlobGridTab(wxWindow* parent, TirNakParamTrees* values)
    : AiDiaTab(parent), m_values(values), m_table(nullptr) {}

// Must be called before any button can be used, since the handlers use m_table without checking
// it. The table has to be a child of this tab, because the tab's sizer lays it out.
void GlobGridTab::setTable(AiGlobItemsGrid* table) {
    m_table = table;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, GlobGridTab_Paste, "Paste", 80, "Paste Entire Table from clipboard");
    addButton(this, row, GlobGridTab_Resize, "Resize", 80, "Resize table");
    addButton(this, row, GlobGridTab_Resolve, "Resolve", 80, "Resolve formulas");
    addButton(this, row, GlobGridTab_Clean, "Clean", 80, "Clear rows with empty first column cell");
    sizer->Add(row, 0, wxEXPAND);
    sizer->AddSpacer(2);
    aiKeepRowsShown(table, 3);
    sizer->Add(table, 10, wxEXPAND);
    SetSizer(sizer);
}

// The results of paste and resize are dropped on purpose of the return value's meaning: true says
// that the id belongs to this tab, not that the action succeeded.
bool GlobGridTab::onCommand(int id) {
    switch (id) {
        case GlobGridTab_Paste:
            paste();
            return true;
        case GlobGridTab_Resize:
            resize();
            return true;
        case GlobGridTab_Resolve:
            resolveTable();
            return true;
        case GlobGridTab_Clean:
            clean();
            return true;
        default:
            return false;
    }
}

bool GlobGridTab::paste() {
    AIString text;
    if (!readAiClipboardText(&text)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return false;
    }
    // Every column but "Value"; the shared paste tells the owner of the rows and logs a table of another width.
    if (!aiPasteGridTable(m_table, text, m_table->GetNumberCols() - 1))
        return false;
    // Reached only after an accepted table. The new texts are in the cells alone; the list changes
    // with the next storeToList.
    AiGrid::notifyGridChanged(m_table);
    m_table->resetColours();
    return true;
}

// The dialog starts with the current count, so confirming it unchanged gives false as cancelling
// does. The lower limit of 0 allows emptying the table.
bool aiResizeGridRows(wxWindow* parent, AiGrid* grid, const wxString& title) {
    int rows = grid->GetNumberRows();
    const int before = rows;
    if (!enterAiInteger(parent, title, "Number of rows", &rows, AiLimit_Lower, 0, 0) || rows == before || rows < 0)
        return false;
    grid->setSize(rows, -1, true);
    return true;
}

// Only the grid changes; the list keeps its old number of records until the next store. The
// colours are reset because the remaining rows may still show earlier results.
bool GlobGridTab::resize() {
    if (!aiResizeGridRows(this, m_table, "Resize Table"))
        return false;
    m_table->resetColours();
    return true;
}

// Storing comes first because resolve reads the records. It also makes the counts of rows and
// records equal, so that the rows get marked.
void GlobGridTab::resolveTable() {
    m_table->storeToList();
    m_table->resolve(m_values);
}

void GlobGridTab::clean() {
    aiRemoveBlankRows(m_table);
}

// ---- the page ---------------------------------------------------------------------------------------------------

AiGlobalItemsWidget::AiGlobalItemsWidget(wxWindow* parent, AiRemoteWindowBase* owner, BridgeGlobItems* items,
                                         BridgesSegGroupList* groups, TirNakParamTrees* values,
                                         const TNNumberFormat* format, const BIBridges* built)
    : AiDiaTab(parent), m_owner(owner), m_groups(groups), m_values(values) {
    // The tables keep pointers to the three lists in items and to format and built, and the page
    // keeps groups and values, so all of these must outlive the page. No data is shown yet:
    // loadData fills the tables and syncAvailableSegments fills the display.
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(this, "RefPos"), 0, wxEXPAND);
    m_refPos = new AiFormulaXYZWidget(this, this, items->m_refPos, values, format, 35);
    row->Add(m_refPos, 1, wxEXPAND);
    main->Add(row, 0, wxEXPAND);

    row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(this, "RefDeg"), 0, wxEXPAND);
    const wxString angleLabels[] = {"Alf", "Bet", "Gam"};
    m_refDeg = new AiFormulaXYZWidget(this, this, items->m_refAng, values, format, 35, angleLabels);
    row->Add(m_refDeg, 1, wxEXPAND);
    main->Add(row, 0, wxEXPAND);

    main->Add(createAiInfoWindow(this,
                                 "Reference system axis roation by angle (degree): 'Alf' around z-axis, 'Bet' around "
                                 "x-axis and 'Gam' around y-axis, mind sequence",
                                 -1),
              0, wxEXPAND);
    main->AddSpacer(5);
    // The control works on the flag in the record itself. Its name is the one loadData passes to
    // updateCtrls, so the two strings have to stay equal.
    AiCheckCtrl* check = new AiCheckCtrl(this, this, "Precamber included (Global Lines/Points)", "inputWithPrecamber",
                                         &items->m_inputWithPrecamber, 260);
    check->SetToolTip("Check this when input data already includes precamber (Global Lines/Points only)!");
    main->Add(check, 0);

    wxBoxSizer* tables = new wxBoxSizer(wxHORIZONTAL);
    wxNotebook* notebook = new wxNotebook(this, wxID_ANY);
    m_notebook = notebook;
    const char* titles[3] = {"Global Points", "Global Lines", "Target Lines"};
    // The order fixes the indices of getTab and getTable: 0 points, 1 lines, 2 target lines. Each
    // table has this page as its owner rather than m_owner, so that the page can reset the colours
    // before it passes a change on.
    for (int k = 0; k < 3; ++k) {
        m_tabs[k] = new GlobGridTab(notebook, values);
        AiGlobItemsGrid* table = nullptr;
        if (k == 0)
            table = new AiGlobalPointsGrid(m_tabs[k], this, &items->m_globPoints, format, &m_available, built);
        else if (k == 1)
            table = new AiGlobalLinesGrid(m_tabs[k], this, &items->m_globLines, format, &m_available, built);
        else
            table = new AiTargetLinesGrid(m_tabs[k], this, &items->m_targLines, format, &m_available, built);
        m_tabs[k]->setTable(table);
        notebook->AddPage(m_tabs[k], titles[k]);
    }
    tables->Add(notebook, 100, wxEXPAND);

    wxBoxSizer* side = new wxBoxSizer(wxVERTICAL);
    AiTitledSeparator separator;
    aiAddTitledSeparator(&separator, this, side, "Available segments", 10, 2);
    wxBoxSizer* syncRow = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, syncRow, AiGlobalItems_Sync, "Sync", 80, "Show all available segments");
    side->Add(syncRow, 0);
    side->AddSpacer(2);
    // This page owns the display too, so its notifications arrive at the same methods as those of
    // the tables.
    m_segDisplay = new AiGrid(this, wxID_ANY, this, 0, 2, kSegDisplayName);
    setupAiGridReadOnly(m_segDisplay);
    m_segDisplay->SetColLabelValue(0, "Group");
    m_segDisplay->SetColLabelValue(1, "Segment");
    m_segDisplay->SetColSize(0, aiScale(kTextWidth));
    m_segDisplay->SetColSize(1, aiScale(kTextWidth));
    aiKeepRowsShown(m_segDisplay, 3);
    side->Add(m_segDisplay, 1, wxEXPAND);
    // The proportions 100 and 40 share the width: of 700 pixels the notebook gets 500 and this
    // side 200, as far as the minimum sizes permit.
    tables->Add(side, 40, wxEXPAND);
    main->Add(tables, 1, wxEXPAND);
    SetSizer(main);
}

// Filling a table also resolves it, so results show at once. The available segments are not
// refreshed here; that takes a separate syncAvailableSegments.
void AiGlobalItemsWidget::loadData() {
    for (GlobGridTab* tab : m_tabs)
        tab->getTable()->fillFromList(m_values);
    m_refPos->reload();
    m_refDeg->reload();
    updateCtrls("inputWithPrecamber");
}

// The table formulas are stored unresolved, so their values may be used only after a later
// resolve.
void AiGlobalItemsWidget::storeData() {
    for (GlobGridTab* tab : m_tabs)
        tab->getTable()->storeToList();
    m_refPos->updateResult(true);
    m_refDeg->updateResult(true);
}

void AiGlobalItemsWidget::syncAvailableSegments() {
    // Emptied and refilled in place, because the three tables hold a pointer to this very vector.
    m_available.clear();
    int rows = 0;
    for (int i = 0; i < m_groups->m_count; ++i) {
        const BridgesSegGroupItem& entry = *m_groups->m_items[i];
        AiAvailableSegGroup group;
        group.m_name = entry.m_name;
        for (const BridgeSegRename& rename : entry.m_segRenames)
            group.m_segments.push_back(rename.m_name);
        // A group without renames adds no row to the display but is still offered for the "Group"
        // column. Groups with 2, 0 and 3 segments give 5 rows and three group names.
        rows += static_cast<int>(group.m_segments.size());
        m_available.push_back(group);
    }
    m_segDisplay->BeginBatch();
    m_segDisplay->setSize(rows, -1, true);
    int row = 0;
    for (const AiAvailableSegGroup& group : m_available)
        for (const AIString& segment : group.m_segments) {
            m_segDisplay->SetCellValue(row, 0, toWxString(group.m_name));
            m_segDisplay->SetCellValue(row++, 1, toWxString(segment));
        }
    m_segDisplay->EndBatch();
}

bool AiGlobalItemsWidget::onCommand(int id) {
    if (id != AiGlobalItems_Sync)
        return false;
    syncAvailableSegments();
    return true;
}

void AiGlobalItemsWidget::paramChanged(const char* name) {
    if (m_owner)
        m_owner->paramChanged(name);
}

// At most the table of that name loses its colours, the others keep their results. The owner is
// optional and is told last, when the table is already plain.
void AiGlobalItemsWidget::gridChanged(const char* gridName) {
    for (GlobGridTab* tab : m_tabs)
        if (tab->getTable()->getName() == gridName)
            tab->getTable()->resetColours();
    if (m_owner)
        m_owner->gridChanged(gridName);
}

// Without the early return, resizing the display in syncAvailableSegments could reach the owner as
// a change of the input.
void AiGlobalItemsWidget::gridRowsChanged(const char* gridName) {
    // The display of available segments is no input.
    if (wxString(gridName) == kSegDisplayName)
        return;
    for (GlobGridTab* tab : m_tabs)
        if (tab->getTable()->getName() == gridName)
            tab->getTable()->resetColours();
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
}

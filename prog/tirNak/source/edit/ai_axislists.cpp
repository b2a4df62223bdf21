/*
 * Fills the two list pages of the axis editor and keeps list box, current entry and edit tables in
 * step. The list box calls back into a page: getItems supplies the names, itemSelected switches
 * the entry, and the append, clone, delete and rename slots change the list. Tables point straight
 * into the entry they show, while the header of a secondary axis is edited in copies that must be
 * written back. Pending edits therefore have to be stored before the current index or a table's
 * pointer moves. Changes made through the slots are announced to the owner with gridChanged.
 */
#include "edit/ai_axislists.h"

#include "ai_diatab.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_stringlist.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "axis/biaxis.h"
#include "edit/ai_axistables.h"
#include "edit/ai_formulafields.h"

#include <wx/notebook.h>
#include <wx/sizer.h>

namespace {

// These names identify the pages to the owner in gridChanged.
const char* const kParamsListName = "AiAxisParamsWidgetName";
const char* const kSideListName = "AiAxisSideWidgetName";
// Ties the check box to enableCtrls and updateCtrls, so all three uses must have the same string.
const char* const kLimitName = "VisualBoundaries";

// The preset of a clone: the name followed by " Cl".
AIString clonePreset(const AIString& name) {
    // Works on a copy, so the source keeps its name. "Left" gives "Left Cl", which is only a
    // proposal: the user may change it, and it still has to pass the check against the taken
    // names.
    AIString preset = name;
    preset.append(" Cl");
    return preset;
}

// True only if the user confirms; the callers leave everything untouched otherwise.
bool askDelete(wxWindow* parent, const AIString& name) {
    AIString question;
    question.appendFormat("Sure to delete item '%s'?", name.text());
    return askAiYesNo(parent, "Confirm delete", toWxString(question));
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AiAxisListPage, wxWindow)
    EVT_SIZE(AiAxisListPage::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiAxisListPage::AiAxisListPage(wxWindow* parent, AiRemoteWindowBase* owner)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_list(nullptr), m_label(nullptr, nullptr) {}

// Fits the sizer's content to the new size. The event is not skipped, so it goes no further.
void AiAxisListPage::OnSize(wxSizeEvent&) {
    Layout();
}

// Passes the name on unchanged; a page without an owner simply keeps the change to itself.
void AiAxisListPage::paramChanged(const char* name) {
    if (m_owner)
        m_owner->paramChanged(name);
}

// The column has proportion 0 and so keeps the width of the list box, while the editor beside it
// takes the rest of the row. The page is handed over twice, as the parent window and as the
// interface the list box calls back.
void AiAxisListPage::addListColumn(wxSizer* row, bool scaledSpacer) {
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->AddSpacer(scaledSpacer ? aiScale(5) : 5);
    m_list = new AiItemsListBox(this, this, wxSize(aiScale(100), -1));
    m_list->canEdit = false;
    left->Add(m_list, 100);
    row->Add(left, 0, wxEXPAND);
}

bool AiAxisListPage::askName(AIString* name, const char* preset, const AIStringList& taken) {
    return enterUniqueName(this, name, preset, "Type item name", "Type item name", &taken);
}

// Null means that no entry is shown, which is not the same as an entry with an empty name.
void AiAxisListPage::setCurrentLabel(const AIString* name) {
    if (!name) {
        aiSetOptionalLabel(m_label, "Empty");
        return;
    }
    aiSetOptionalLabel(m_label, wxString("Current: ") + toWxString(*name));
}

// The control exists only after the titled separator was added, so an empty string comes back
// until then.
wxString AiAxisListPage::getCurrentLabel() const {
    return m_label.second ? m_label.second->GetLabel() : wxString();
}

// ---- station-dependent parameters ----

AiAxisParamsWidget::AiAxisParamsWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisParamList* list, BIAxis* axis,
                                       const TNNumberFormat* format)
    : AiAxisListPage(parent, owner), m_params(list) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addListColumn(row, true);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    aiAddTitledSeparator(&m_label, this, right, "Current:", 10, 2);
    m_table = new AiAxisParamsItemWidget(this, owner, axis, format);
    right->Add(m_table, 10, wxEXPAND);
    row->Add(right, 10, wxEXPAND);
    SetSizer(row);
    // Comes last, since it uses the list box, the label and the table created above.
    loadList();
}

// Replaces the table's entry without storing what was typed for the old one, so callers that want
// to keep those edits call resolveFormulas first. The entry may be null, as in an empty list.
void AiAxisParamsWidget::showParam(int index) {
    m_table->m_param = m_params->item(index);
    m_table->loadGrid();
}

// Reads everything afresh from the list and its current index; edits still pending in the table
// are not stored.
void AiAxisParamsWidget::loadList() {
    showParam(m_params->m_currentIndex);
    m_list->refresh();
    updateCurrentLabel();
}

// The table edits the entry in place, so resolving its formulas is all there is to store.
void AiAxisParamsWidget::storeList() {
    m_table->resolveFormulas();
}

// Collects the names of all entries as taken, including the one being cloned or renamed.
bool AiAxisParamsWidget::askItemName(AIString* name, const char* preset) {
    AIStringList taken;
    for (int i = 0; i < m_params->m_count; i++)
        taken.append(m_params->item(i)->m_name, -1);
    return askName(name, preset, taken);
}

void AiAxisParamsWidget::updateCurrentLabel() {
    setCurrentLabel(m_table->m_param ? &m_table->m_param->m_name : nullptr);
}

// Three cases. An index outside the list stores the edits and empties the table but leaves
// m_currentIndex alone. The entry already shown needs only its label. Any other index stores,
// shows and then becomes current. Since the first case clears m_param, picking the same entry
// again afterwards loads it anew: with entry 1 current, -1 empties the table and a following 1
// fills it again.
void AiAxisParamsWidget::itemSelected(int index) {
    if (index < 0 || index >= m_params->m_count) {
        m_table->resolveFormulas();
        m_table->m_param = nullptr;
        m_table->loadGrid();
    } else if (!(m_table->m_param && index == m_params->m_currentIndex)) {
        // Before showParam, because the table writes to whatever m_param points at.
        m_table->resolveFormulas();
        showParam(index);
        m_params->m_currentIndex = index;
    }
    updateCurrentLabel();
}

void AiAxisParamsWidget::getItems(wxArrayString& names, int& current) {
    for (int i = 0; i < m_params->m_count; i++)
        names.Add(toWxString(m_params->item(i)->m_name));
    // An empty list has no current entry, whatever its index says.
    current = m_params->item(m_params->m_currentIndex) ? m_params->m_currentIndex : -1;
}

// The name is asked for first, so cancelling leaves the list and the pending edits as they were.
void AiAxisParamsWidget::appendItem() {
    AIString name;
    if (!askItemName(&name, ""))
        return;
    m_table->resolveFormulas();
    AxStaParam* param = m_params->insertNewParam(-1);
    if (!param)
        return;
    param->m_name = name;
    // Shows the new entry by way of the current index, so this relies on insertNewParam having
    // made it current.
    showParam(m_params->m_currentIndex);
    m_list->refresh();
    if (m_owner)
        m_owner->gridChanged(kParamsListName);
    updateCurrentLabel();
}

void AiAxisParamsWidget::cloneItem() {
    AxStaParam* shown = m_table->m_param;
    if (!shown)
        return;
    AIString name;
    if (!askItemName(&name, clonePreset(shown->m_name).text()))
        return;
    // Stores into the source before it is copied; otherwise the clone would lack what was just
    // typed.
    m_table->resolveFormulas();
    // Right behind its source: a clone of entry 2 goes to index 3. The pointer to the source is
    // still used after this call, so inserting must not move existing entries in memory.
    AxStaParam* copy = m_params->insertNewParam(m_params->m_currentIndex + 1);
    if (!copy)
        return;
    *copy = *shown;
    // After the assignment, which has copied the source's name as well.
    copy->m_name = name;
    showParam(m_params->m_currentIndex);
    m_list->refresh();
    if (m_owner)
        m_owner->gridChanged(kParamsListName);
    updateCurrentLabel();
}

void AiAxisParamsWidget::deleteItem() {
    if (!m_table->m_param || !askDelete(this, m_table->m_param->m_name))
        return;
    m_table->m_param = nullptr; // its edits are dropped with it
    m_params->removeParam(m_params->m_currentIndex);
    // The index is read again after the removal. If no entry is left there, the table gets null
    // and the label says "Empty".
    showParam(m_params->m_currentIndex);
    if (m_owner)
        m_owner->gridChanged(kParamsListName);
    updateCurrentLabel();
}

void AiAxisParamsWidget::renameItem() {
    if (!m_table->m_param)
        return;
    AIString name;
    if (!askItemName(&name, m_table->m_param->m_name.text()))
        return;
    // The entry itself stays the same object, so the table keeps its pointer and its pending edits
    // need no storing.
    m_table->m_param->m_name = name;
    if (m_owner)
        m_owner->gridChanged(kParamsListName);
    updateCurrentLabel();
}

// ---- secondary axes ----

AiAxisSideWidget::AiAxisSideWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisSideList* list, BIAxis* axis,
                                   TirNakParamTrees* stationValues, const TNNumberFormat* format)
    : AiAxisListPage(parent, owner), m_sides(list), m_active(0) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addListColumn(row, false);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    aiAddTitledSeparator(&m_label, this, right, "Current:", 10, 2);

    wxBoxSizer* limitRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* limitColumn = new wxBoxSizer(wxVERTICAL);
    limitColumn->Add(createAiBottomLabel(this, "Visualization"), 0, wxALL, 1);
    // Bound to the page's m_active and not to the axis, so a click reaches the axis only through
    // storeHeader.
    AiXmlCheckEdit* limit = new AiXmlCheckEdit(this, this, "Limit", kLimitName, &m_active, -1);
    limit->ctrl()->SetToolTip("Check this to limit visualization by input station 'Start' to 'End'");
    limitColumn->Add(limit, 0, wxALL, 1);
    limitRow->Add(limitColumn, 0, wxALL, 1);
    wxBoxSizer* rangeColumn = new wxBoxSizer(wxVERTICAL);
    // Start and End are resolved with the axis's own local parameters, the two offsets with the
    // station values. Without an axis there is no local tree and the fields get null.
    TirNakParamTrees* local = axis ? &axis->m_localParamTree : nullptr;
    // The order is fixed by storeHeader and loadHeader, which address the same four places by
    // number.
    static const char* const labels[] = {"Start", "End", "StaOffPlan", "StaOffElev"};
    for (int i = 0; i < 4; i++)
        m_fields[i] = new AiFormulaDoubleWidget(this, this, &m_header[i], i < 2 ? local : stationValues, format,
                                                labels[i], i < 2 ? 30 : 60);
    rangeColumn->Add(m_fields[0], 0, wxEXPAND | wxALL, 1);
    rangeColumn->Add(m_fields[1], 0, wxEXPAND | wxALL, 1);
    limitRow->Add(rangeColumn, 10, wxEXPAND | wxALL, 1);
    right->Add(limitRow, 0, wxEXPAND | wxALL, 1);
    right->Add(m_fields[2], 0, wxEXPAND | wxALL, 1);
    right->Add(m_fields[3], 0, wxEXPAND | wxALL, 1);

    wxNotebook* book = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    // The tables report directly to the axis editor, while the header controls report to this
    // page, which passes the call on.
    m_planTable = new AiAxisSidePlanItemWidget(book, owner, axis, format);
    m_elevTable = new AiAxisSideItemWidget(book, owner, axis, format);
    book->AddPage(m_planTable, "Plan");
    book->AddPage(m_elevTable, "Elev.");
    right->Add(book, 20, wxEXPAND | wxALL, 1);
    row->Add(right, 10, wxEXPAND);
    SetSizer(row);
    loadList();
}

// Like showParam it stores nothing, so storeShown has to run first if the edits are to survive.
// Null detaches both tables from any axis.
void AiAxisSideWidget::showTables(TNCSSideAxis* side) {
    m_planTable->setPlan(side ? &side->m_sidePlan : nullptr);
    m_elevTable->m_plan = side ? &side->m_elevOffset : nullptr;
    m_elevTable->loadGrid();
}

// The header copies are overwritten from the current axis, so unsaved header edits are lost here.
void AiAxisSideWidget::loadList() {
    TNCSSideAxis* side = m_sides->getCurrent();
    showTables(side);
    loadHeader(side);
    m_list->refresh();
    updateCurrentLabel();
}

// The tables write through their own pointers, but the header goes to whatever axis is current.
// This must therefore run while the shown axis is still the current one.
void AiAxisSideWidget::storeShown() {
    m_planTable->resolveFormulas();
    m_elevTable->resolveFormulas();
    storeHeader();
}

void AiAxisSideWidget::storeList() {
    storeShown();
}

bool AiAxisSideWidget::askItemName(AIString* name, const char* preset) {
    AIStringList taken;
    for (int i = 0; i < m_sides->m_count; i++)
        taken.append(m_sides->item(i)->m_name, -1);
    return askName(name, preset, taken);
}

void AiAxisSideWidget::updateCurrentLabel() {
    TNCSSideAxis* side = m_sides->getCurrent();
    setCurrentLabel(side ? &side->m_name : nullptr);
}

void AiAxisSideWidget::storeHeader() {
    TNCSSideAxis* side = m_sides->getCurrent();
    if (!side)
        return;
    side->m_active = m_active;
    side->m_start = m_header[0];
    side->m_end = m_header[1];
    side->m_plan = m_header[2];
    side->m_elev = m_header[3];
}

// With no axis the old values remain in the copies. They do no harm as long as no axis is current,
// since storeHeader then returns without writing.
void AiAxisSideWidget::loadHeader(TNCSSideAxis* side) {
    enableCtrls(kLimitName, side != nullptr);
    for (AiFormulaDoubleWidget* field : m_fields)
        field->setEditable(side != nullptr);
    if (!side)
        return;
    m_active = side->m_active;
    m_header[0] = side->m_start;
    m_header[1] = side->m_end;
    m_header[2] = side->m_plan;
    m_header[3] = side->m_elev;
    // The copies were changed behind the controls' backs, so the check box and the fields have to
    // be told to show the new values.
    updateCtrls(kLimitName);
    for (AiFormulaDoubleWidget* field : m_fields) {
        field->updateResult();
        field->resolveAndShow(false);
    }
}

// A set plan means that an axis is on display, so selecting it again changes nothing and keeps the
// pending edits. Unlike the parameter page, an index outside the list is taken over as the current
// one; the page then relies on getCurrent returning null to empty itself.
void AiAxisSideWidget::itemSelected(int index) {
    if (m_planTable->getPlan() && index == m_sides->m_currentIndex)
        return;
    // Going from axis 2 to axis 0, the header must be written while the index is still 2; after
    // the next line it would land in axis 0.
    storeShown();
    m_sides->m_currentIndex = index;
    TNCSSideAxis* side = m_sides->getCurrent();
    showTables(side);
    loadHeader(side);
    updateCurrentLabel();
}

void AiAxisSideWidget::getItems(wxArrayString& names, int& current) {
    for (int i = 0; i < m_sides->m_count; i++)
        names.Add(toWxString(m_sides->item(i)->m_name));
    // -1 tells the list box that nothing is selected.
    current = m_sides->getCurrent() ? m_sides->m_currentIndex : -1;
}

void AiAxisSideWidget::appendItem() {
    AIString name;
    if (!askItemName(&name, ""))
        return;
    // Ahead of the insertion, which may change the current axis and with it the target of the
    // header. The later label and storeHeader calls rely on the new axis being current.
    storeShown();
    TNCSSideAxis* side = m_sides->insertNewSideAxis(-1);
    if (!side)
        return;
    side->m_name = name;
    showTables(side);
    loadHeader(side);
    if (m_owner)
        m_owner->gridChanged(kSideListName);
    updateCurrentLabel();
}

void AiAxisSideWidget::cloneItem() {
    TNCSSideAxis* current = m_sides->getCurrent();
    if (!current)
        return;
    AIString name;
    if (!askItemName(&name, clonePreset(current->m_name).text()))
        return;
    // Brings table and header edits into the source, so that the assignment below carries them
    // into the clone too.
    storeShown();
    TNCSSideAxis* copy = m_sides->insertNewSideAxis(m_sides->m_currentIndex + 1);
    if (!copy)
        return;
    *copy = *current;
    // The assignment has just given the copy the source's name, and names are to stay unique.
    copy->m_name = name;
    showTables(copy);
    loadHeader(copy);
    if (m_owner)
        m_owner->gridChanged(kSideListName);
    updateCurrentLabel();
}

void AiAxisSideWidget::deleteItem() {
    TNCSSideAxis* current = m_sides->getCurrent();
    if (!current || !askDelete(this, current->m_name))
        return;
    // The tables let go of the axis first: its edits are dropped with it.
    showTables(nullptr);
    m_sides->removeSideAxis(m_sides->m_currentIndex);
    // Whatever the list now holds as current takes over the page; loadHeader also replaces the
    // header copies of the deleted axis, or disables the controls if none is left.
    TNCSSideAxis* side = m_sides->getCurrent();
    showTables(side);
    loadHeader(side);
    if (m_owner)
        m_owner->gridChanged(kSideListName);
    updateCurrentLabel();
}

void AiAxisSideWidget::renameItem() {
    TNCSSideAxis* current = m_sides->getCurrent();
    if (!current)
        return;
    AIString name;
    if (!askItemName(&name, current->m_name.text()))
        return;
    // The name is not part of the header copies, so neither the tables nor the header need to be
    // loaded again.
    current->m_name = name;
    if (m_owner)
        m_owner->gridChanged(kSideListName);
    updateCurrentLabel();
}

/*
 * Edits a segment block through two stages of copies. AiEditSegBlock owns the working list,
 * AiSegBlockSegmentWidget changes that list in place, and AiSegBlockSegmentItemWidget holds a copy
 * of one entry for its controls. An edited connection point goes from that copy into the list
 * entry with saveShownEntry, and from the list into the item with storeData. The entry editor also
 * keeps a plain pointer to the entry it shows, so that pointer has to be dropped before the entry
 * is freed.
 */
#include "edit/ai_editsegblock.h"

#include "ai_diatab.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

namespace {

const char* const kListName = "AiSegBlockSegmentWidgetName";
const char* const kSegmentXPName = "segmentXP";
const char* const kBlockXPName = "segGroupXP";

// The list, the current index and every entry of the source.
void copyList(SegBlockSegmentList& target, const SegBlockSegmentList& source) {
    // The index is assigned after copyFrom, so the source's selection holds whatever the copy
    // leaves there.
    target.copyFrom(source);
    target.m_currentIndex = source.m_currentIndex;
}

} // namespace

// ---- entry editor -----------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegBlockSegmentItemWidget, wxWindow)
    EVT_SIZE(AiSegBlockSegmentItemWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiSegBlockSegmentItemWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegBlockSegmentItemWidget::AiSegBlockSegmentItemWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                             TirNakProject* project)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_project(project), m_shown(nullptr), m_title(nullptr, nullptr) {
    // The controls are bound to m_working rather than to a list entry. Changing the entry
    // therefore needs just new content in m_working and an update; no control has to be bound
    // again.
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    aiAddTitledSeparator(&m_title, this, sizer, "Current:", 20, 2);
    const int border = aiScale(2);

    wxBoxSizer* segmentRow = new wxBoxSizer(wxHORIZONTAL);
    wxButton* set =
        new wxButton(this, AiSegBlock_SetSegmentXP, "Set Segment XP", wxDefaultPosition, aiScaledRowSize(90, -2));
    set->SetToolTip("Set segment connection point (XP) by project data");
    segmentRow->Add(set, 0, wxALL, border);
    AiLabelCtrl* segmentXP = new AiLabelCtrl(this, this, kSegmentXPName, &m_working.m_xpName, true, -2);
    segmentXP->SetToolTip("Segment connection point");
    segmentRow->Add(segmentXP, 10, wxALL, border);
    sizer->Add(segmentRow, 0, wxEXPAND);

    wxBoxSizer* blockRow = new wxBoxSizer(wxHORIZONTAL);
    blockRow->Add(createAiBottomLabel(this, "SegBlock XP", aiScaledRowSize(90, -2)), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                  border);
    AiLabelCtrl* blockXP = new AiLabelCtrl(this, this, kBlockXPName, &m_working.m_xpReName, true, -2);
    blockXP->SetToolTip("SegBlock connection point (visible for bridges)");
    blockRow->Add(blockXP, 10, wxALL, border);
    sizer->Add(blockRow, 0, wxEXPAND);
    SetSizer(sizer);
}

void AiSegBlockSegmentItemWidget::OnSize(wxSizeEvent&) {
    Layout();
}

// The label half of the title pair may be null; the title then reads as an empty string.
wxString AiSegBlockSegmentItemWidget::getTitle() const {
    return m_title.second ? m_title.second->GetLabel() : wxString();
}

// Overwrites the working copy without saving it. A caller that wants to keep the edits of the
// previous entry must call saveShownEntry first.
void AiSegBlockSegmentItemWidget::showEntry(SegBlockSegItem* entry) {
    m_shown = entry;
    Enable(entry != nullptr);
    if (entry) {
        m_working = *entry;
    } else {
        // A default entry replaces the old values, so the disabled controls do not go on showing
        // the names of an entry that is no longer there.
        const SegBlockSegItem empty;
        m_working = empty;
    }
    updateCtrls(nullptr);
    aiSetOptionalLabel(m_title, entry ? wxString("Current: ") + toWxString(entry->m_name) : wxString("Empty"));
}

// Copies the whole entry, its name included. Whoever changes the name in the list entry must do so
// after this call, or the old name comes back.
void AiSegBlockSegmentItemWidget::saveShownEntry() {
    if (m_shown)
        *m_shown = m_working;
}

void AiSegBlockSegmentItemWidget::OnButton(wxCommandEvent& event) {
    if (event.GetId() != AiSegBlock_SetSegmentXP || !m_shown)
        return;
    AIString name;
    if (!aiChooseSegmentPointName(&name, m_working.m_xpName, m_project, m_working.m_name))
        return;
    // The chosen point goes into the working copy alone; it reaches the list entry with the next
    // saveShownEntry. A cancelled choice has already returned with nothing changed.
    m_working.m_xpName = name;
    updateCtrls(kSegmentXPName);
    if (m_owner)
        m_owner->paramChanged(kSegmentXPName);
}

// Changes reported while no entry is shown are dropped: they concern the empty placeholder, which
// is not stored anywhere.
void AiSegBlockSegmentItemWidget::paramChanged(const char* name) {
    if (m_shown && m_owner)
        m_owner->paramChanged(name);
}

void AiSegBlockSegmentItemWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
}

// ---- list -------------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegBlockSegmentWidget, wxWindow)
    EVT_SIZE(AiSegBlockSegmentWidget::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegBlockSegmentWidget::AiSegBlockSegmentWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                     SegBlockSegmentList* list, TirNakProject* project)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_list(list), m_project(project) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->AddSpacer(5);
    m_listBox = new AiItemsListBox(this, this, wxSize(aiScale(aiItemsListWidth()), -1));
    m_listBox->canReplace = true;
    m_listBox->canPushUpDown = true;
    m_listBox->canRename = false;
    m_listBox->canInsert = false;
    m_listBox->canEdit = false;
    left->Add(m_listBox, 100, wxEXPAND);
    row->Add(left, 0, wxEXPAND);
    // The entry editor reports to the outer owner directly, so an edited connection point does not
    // pass through this widget, whose own reports are about the list.
    m_itemWidget = new AiSegBlockSegmentItemWidget(this, owner, project);
    row->Add(m_itemWidget, 10, wxEXPAND);
    SetSizer(row);
    showCurrent();
}

void AiSegBlockSegmentWidget::OnSize(wxSizeEvent&) {
    Layout();
}

void AiSegBlockSegmentWidget::changed() {
    if (m_owner)
        m_owner->gridChanged(kListName);
}

// Reloads the entry editor from the list and drops what was not saved. The operations below
// therefore save the shown entry before they get here.
void AiSegBlockSegmentWidget::showCurrent() {
    m_itemWidget->showEntry(m_list->current());
    m_listBox->refresh();
}

// Row i stands for entry i, which lets a row number be passed to selectEntry unchanged.
void AiSegBlockSegmentWidget::getItems(wxArrayString& names, int& current) {
    for (int i = 0; i < m_list->m_count; ++i)
        names.Add(toWxString(m_list->m_items[i]->m_name));
    // An index outside the list (an empty block reads as index 0) selects nothing.
    current = m_list->current() ? m_list->m_currentIndex : -1;
}

// Saves before anything else, so edits survive both a change of row and a selection that finds no
// entry. In the latter case the editor is emptied and the list's current index stays as it was.
void AiSegBlockSegmentWidget::selectEntry(int index) {
    m_itemWidget->saveShownEntry();
    SegBlockSegItem* entry = m_list->at(index);
    if (!entry) {
        m_itemWidget->showEntry(nullptr);
        return;
    }
    // Skips the reload just when the entry is really on display. After the editor has been
    // emptied, choosing the same row has to show the entry again.
    if (m_itemWidget->getShownEntry() && index == m_list->m_currentIndex)
        return;
    m_list->m_currentIndex = index;
    m_itemWidget->showEntry(entry);
}

void AiSegBlockSegmentWidget::editItem() {
    selectEntry(m_listBox->GetSelection());
}

void AiSegBlockSegmentWidget::addEntry(bool append) {
    AIString name;
    if (!aiChooseItemName(&name, AIString(), m_project, ProjBaseItem_Segments))
        return;
    // Done after the dialog, so a cancelled choice touches nothing, and before the insertion,
    // because showCurrent replaces the working copy.
    m_itemWidget->saveShownEntry();
    m_list->insertNew(append ? -1 : m_list->m_currentIndex)->m_name = name;
    showCurrent();
    changed();
}

void AiSegBlockSegmentWidget::appendEntry() {
    addEntry(true);
}

void AiSegBlockSegmentWidget::insertEntry() {
    addEntry(false);
}

// The save comes first, so the clone also gets edits that were still in the controls. The list
// holds pointers to its entries, so shown stays valid while one is added: with entry 1 current,
// the clone lands at index 2.
void AiSegBlockSegmentWidget::cloneEntry() {
    SegBlockSegItem* shown = m_itemWidget->getShownEntry();
    if (!shown)
        return;
    m_itemWidget->saveShownEntry();
    // Appended when the current entry is the last.
    *m_list->insertNew(m_list->m_currentIndex + 1) = *shown;
    showCurrent();
    changed();
}

void AiSegBlockSegmentWidget::replaceEntry() {
    SegBlockSegItem* shown = m_itemWidget->getShownEntry();
    if (!shown)
        return;
    AIString name;
    // Choosing the name the entry already has counts as no change, the same as cancelling.
    if (!aiChooseItemName(&name, shown->m_name, m_project, ProjBaseItem_Segments) || name == shown->m_name)
        return;
    // The order matters: the save writes the old name back, then the new name is set, then
    // showEntry loads it into the working copy. Without that reload the next save would undo the
    // replacement.
    m_itemWidget->saveShownEntry();
    shown->m_name = name;
    m_itemWidget->showEntry(shown);
    changed();
}

void AiSegBlockSegmentWidget::deleteEntry() {
    SegBlockSegItem* shown = m_itemWidget->getShownEntry();
    if (!shown || !m_list->current())
        return;
    AIString question;
    question.appendFormat("Sure to delete item '%s'?", shown->m_name.text());
    if (!askAiYesNo(this, "Confirm delete", toWxString(question)))
        return;
    m_itemWidget->showEntry(nullptr); // the shown entry is freed below
    // showCurrent then follows whichever entry the list has as current; with none left, the editor
    // is blank and disabled.
    m_list->removeAt(m_list->m_currentIndex);
    showCurrent();
    changed();
}

// Swaps pointers, not contents, so the entry editor still points at the same entry and needs no
// reload. Moving entry 2 up exchanges it with entry 1 and makes 1 the current index. At either end
// other lies outside the list and nothing happens.
void AiSegBlockSegmentWidget::swapWithCurrent(int other) {
    const int current = m_list->m_currentIndex;
    if (!m_list->at(current) || !m_list->at(other))
        return;
    m_itemWidget->saveShownEntry();
    std::swap(m_list->m_items[current], m_list->m_items[other]);
    m_list->m_currentIndex = other;
    changed();
}

void AiSegBlockSegmentWidget::pushEntryDown() {
    swapWithCurrent(m_list->m_currentIndex + 1);
}

void AiSegBlockSegmentWidget::pushEntryUp() {
    swapWithCurrent(m_list->m_currentIndex - 1);
}

// ---- editor -----------------------------------------------------------------------------------------------------

AiEditSegBlock::AiEditSegBlock(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_widget(nullptr) {
    // Set before loadData, which finds the item's block through the node.
    m_node = node;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_widget = new AiSegBlockSegmentWidget(this, this, &m_list, m_project);
    sizer->Add(m_widget, 100, wxEXPAND);
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Null when the node, its item or the block is absent; load and store then skip the copying.
SegBlockSegmentList* AiEditSegBlock::itemSegBlock() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biSegBlock : nullptr;
}

void AiEditSegBlock::loadData() {
    // The shown entry is freed by the copy: let go of it first.
    m_widget->getItemWidget()->showEntry(nullptr);
    if (SegBlockSegmentList* block = itemSegBlock())
        copyList(m_list, *block);
    m_widget->showCurrent();
    updateCtrls(nullptr);
    if (m_frame)
        m_frame->setChanged(false);
}

// Saves the entry first, then copies the list, then recalculates. In any other order the item
// would be calculated without the latest edits.
void AiEditSegBlock::storeData() {
    m_widget->getItemWidget()->saveShownEntry();
    if (SegBlockSegmentList* block = itemSegBlock())
        copyList(*block, m_list);
    if (m_node)
        m_node->recalcItem(true);
}

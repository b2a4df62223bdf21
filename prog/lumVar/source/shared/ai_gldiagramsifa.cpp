/*
 * Carries out the list commands of the diagrams manager on the project's store and brings the open
 * windows in line. The commands share one course: find the selected row, ask the user, change the
 * store, update the windows and mark the project modified. Leaving a dialog with Cancel ends the
 * command before the store is changed. Diagrams are handled as definition pointers and matched to
 * windows by name, filters by their row. The geometry helpers at the end move the manager's place
 * between its window and the stored record.
 */
#include "shared/ai_gldiagramsifa.h"

#include "ai_diafilterdialog.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"
#include "shared/ai_diaparent.h"

namespace {

const char* const kNameCaption = "Type item name";

// The library's unique-name entry over the taken names; false on Cancel.
bool askNewName(wxWindow* parent, AIString& name, const AIString& proposal, const AIStringList& taken) {
    return enterUniqueName(parent, &name, proposal.text(), wxGetTranslation(kNameCaption),
                           wxGetTranslation(kNameCaption), &taken);
}

bool confirmDelete(wxWindow* parent, const AIString& name) {
    return askAiYesNo(parent, _("Confirm delete"),
                      wxString::Format(_("Sure to delete item '%s'?"), toWxString(name.text())));
}

// The names are added to what the array already holds. The first row becomes the current one, or
// -1 when the array is empty.
void fillNames(const AIStringList& names, wxArrayString& out, int& current) {
    for (const AIStringListItem* item = names.first(); item; item = item->next)
        out.Add(toWxString(item->text.text()));
    current = out.empty() ? -1 : 0;
}

} // namespace

// Also -1 before a list box has been attached, so the commands then act as if nothing were
// selected.
int AiGlListInterfaceBase::selectedRow() const {
    return listBox ? listBox->current : -1;
}

// ---- diagrams ---------------------------------------------------------------------------------------------------

AiGlDiagramDef* AiGlDiagrammsInterface::selectedDiagram() const {
    // Rows count only definitions with a name, so a row is no index into the store: with "A", an
    // unnamed one and "B", row 1 is "B", which the store holds at 2.
    return aiNamedDiagramAt(*store, selectedRow());
}

void AiGlDiagrammsInterface::getItems(wxArrayString& names, int& current) {
    AIStringList list;
    aiDiagramNames(*store, list);
    fillNames(list, names, current);
}

// The window is closed while the definition still exists, as its name is needed to find it. After
// removeDiagram the pointer must not be used again.
void AiGlDiagrammsInterface::deleteItem() {
    AiGlDiagramDef* def = selectedDiagram();
    if (!def || !confirmDelete(manager, def->name))
        return;
    frame->closeDiagram(def->name.text());
    store->removeDiagram(def);
    store->markModified();
}

bool AiGlDiagrammsInterface::askUniqueName(AIString& name, const AIString& proposal) {
    AIStringList taken;
    aiDiagramNames(*store, taken);
    return askNewName(manager, name, proposal, taken);
}

void AiGlDiagrammsInterface::appendItem() {
    AIStringList taken;
    aiDiagramNames(*store, taken);
    AIString name;
    if (!askNewName(manager, name, AIString(), taken))
        return;
    // Added only once a name has been accepted, so Cancel leaves no unnamed definition behind. The
    // name is set before the window is built from the definition.
    AiGlDiagramDef* def = store->addDiagram();
    def->name = name;
    frame->openDiagram(*def, false);
    store->markModified();
}

void AiGlDiagrammsInterface::cloneItem() {
    AiGlDiagramDef* old = selectedDiagram();
    if (!old)
        return;
    AIStringList taken;
    aiDiagramNames(*store, taken);
    // "Plan" is proposed as "Plan Cl". The proposal is a copy, so the old definition keeps its
    // name.
    AIString proposal(old->name);
    proposal.append(" Cl");
    AIString name;
    if (!askNewName(manager, name, proposal, taken))
        return;
    // The clone shows what the old diagram's window shows now.
    const AIString oldName = old->name;
    // Has to come before the definition is copied, or the clone would miss what changed in the
    // window since the last store. With no window open this does nothing, and the stored state is
    // copied.
    frame->storeDiagrams(oldName.text());
    AiGlDiagramDef* def = store->addDiagram();
    *def = *old;
    // Set after the copy, which brought the old name along.
    def->name = name;
    frame->openDiagram(*def, true);
    store->markModified();
}

// An open window is only brought to the front; a new one is made when none has that name. Nothing
// in the project changes, so it is not marked modified.
void AiGlDiagrammsInterface::editItem() {
    AiGlDiagramDef* def = selectedDiagram();
    if (!def || frame->showDiagram(def->name.text()))
        return;
    frame->openDiagram(*def, true);
}

// The diagram's present name is among the taken ones, so it is proposed but not accepted
// unchanged.
void AiGlDiagrammsInterface::renameItem() {
    AiGlDiagramDef* def = selectedDiagram();
    if (!def)
        return;
    AIStringList taken;
    aiDiagramNames(*store, taken);
    AIString name;
    if (!askNewName(manager, name, def->name, taken))
        return;
    def->name = name;
    store->markModified();
    frame->updateTitles();
}

// ---- filters ----------------------------------------------------------------------------------------------------

bool AiGlFilterInterface::filterKeys(AIString& keys) {
    if (store->filterKeys(keys))
        return true;
    showAiMessage(manager, _("No filter in project!"), _("No filter in project!"));
    return false;
}

// The dialog edits a copy of the lines, and the caller's text is replaced only after OK. The first
// dialog is centred at a scaled 500 by 500; later ones open where the last one closed with OK.
bool AiGlFilterInterface::editLines(const AIString& keys, AIString& lines, const AIString& name) {
    AiDiaFilterResult result;
    result.text = lines;
    AiDiagramFilterDialog dialog(manager, keys, &result, name.text());
    dialog.buildLayout();
    if (dialogPlaced) {
        dialog.SetSize(dialogPlace.x, dialogPlace.y, dialogPlace.width, dialogPlace.height);
    } else {
        dialog.SetSize(aiScaledSize(500, 500));
        dialog.CentreOnParent(wxBOTH);
    }
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Read while the dialog still exists. A cancelled dialog has returned above and leaves the
    // remembered place as it was.
    dialogPlace = aiSizePosOfWindow(&dialog);
    dialogPlaced = true;
    lines = result.text;
    return true;
}

void AiGlFilterInterface::getItems(wxArrayString& names, int& current) {
    AIStringList list;
    aiFilterNames(*store, list);
    fillNames(list, names, current);
}

// Filter rows are indexes into the store, so the row is checked against the count before it is
// used.
void AiGlFilterInterface::deleteItem() {
    const int row = selectedRow();
    if (row < 0 || row >= store->filterCount() || !confirmDelete(manager, store->filterName(row)))
        return;
    store->removeFilter(row);
    // Null reloads each open diagram, not just one, so that what they show follows the changed
    // filters.
    frame->reloadDiagrams(nullptr);
    store->markModified();
}

// The keys are fetched first: in a project without them the user sees the message and is not asked
// for a name. The filter is added only after both the name and the lines were confirmed.
void AiGlFilterInterface::appendItem() {
    AIString keys;
    if (!filterKeys(keys))
        return;
    AIStringList taken;
    aiFilterNames(*store, taken);
    AIString name;
    if (!askNewName(manager, name, AIString(), taken))
        return;
    AIString lines;
    if (!editLines(keys, lines, name))
        return;
    store->addFilter(name.text(), lines.text());
    frame->reloadDiagrams(nullptr);
    store->markModified();
}

void AiGlFilterInterface::cloneItem() {
    AIString keys;
    if (!filterKeys(keys))
        return;
    const int row = selectedRow();
    if (row < 0 || row >= store->filterCount())
        return;
    AIStringList taken;
    aiFilterNames(*store, taken);
    // The selected filter lends only its name, so "Top" is proposed as "Top Cl".
    AIString proposal = store->filterName(row);
    proposal.append(" Cl");
    AIString name;
    if (!askNewName(manager, name, proposal, taken))
        return;
    // The clone holds only what is entered in its dialog.
    AIString lines;
    if (!editLines(keys, lines, name))
        return;
    store->addFilter(name.text(), lines.text());
    frame->reloadDiagrams(nullptr);
    store->markModified();
}

void AiGlFilterInterface::editItem() {
    AIString keys;
    if (!filterKeys(keys))
        return;
    const int row = selectedRow();
    if (row < 0 || row >= store->filterCount())
        return;
    // A working copy, written back to the same row after OK.
    AIString lines = store->filterLines(row);
    if (!editLines(keys, lines, store->filterName(row)))
        return;
    store->setFilterLines(row, lines.text());
    frame->reloadDiagrams(nullptr);
    store->markModified();
}

// The row stays the same and only its name changes. The open diagrams are reloaded here, where
// renaming a diagram only renews the titles.
void AiGlFilterInterface::renameItem() {
    const int row = selectedRow();
    if (row < 0 || row >= store->filterCount())
        return;
    AIStringList taken;
    aiFilterNames(*store, taken);
    AIString name;
    if (!askNewName(manager, name, store->filterName(row), taken))
        return;
    store->renameFilter(row, name.text());
    frame->reloadDiagrams(nullptr);
    store->markModified();
}

// ---- geometry ---------------------------------------------------------------------------------------------------

void aiStoreManagerGeometry(wxWindow* manager, bool shown, Apperance& record) {
#ifdef __WXGTK__
    // GTK's MDI children are notebook pages: their size and place are the notebook's, not the user's, so the
    // record keeps the ones it holds (a project opened and saved stays the same).
    (void)manager;
#else
    // Other ports have real child windows that the user moves and sizes, so their place is
    // recorded.
    const wxSize size = manager->GetSize();
    const wxPoint pos = manager->GetPosition();
    record.sizeX = size.x;
    record.sizeY = size.y;
    record.posX = pos.x;
    record.posY = pos.y;
#endif
    // Written on every platform, GTK included.
    record.isShown = shown ? 1 : 0;
}

// A shown state other than 1 hides the manager. Show is virtual, so the manager's own version runs
// and remembers this state as the user's choice.
void aiRestoreManagerGeometry(wxWindow* manager, const Apperance& record) {
    manager->SetSize(record.posX, record.posY, record.sizeX, record.sizeY, wxSIZE_AUTO);
    manager->Show(record.isShown == 1);
}

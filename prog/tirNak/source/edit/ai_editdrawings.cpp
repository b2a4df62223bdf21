/*
 * Edits the list of entries of a drawings item on a working copy. The editor shows the entries in
 * a list control and opens dialogs: a grid for the four main fields of all entries, a form for one
 * entry and, from there, a form for its position on a bridge. Each dialog works on its own texts
 * and hands them one level up only on OK, so cancelling at any level drops what was typed there.
 * Changes gather in m_drawings until storeData copies them into the item and recalculates it.
 */
#include "edit/ai_editdrawings.h"

#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "bridge/bibridges.h"
#include "edit/ai_choosers.h"
#include "edit/ai_drawvalues.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

const char* const kAtomGridName = "AiDrawAtomGridName";
// These names tie a control to the code that later refreshes, enables or recognises it, so
// creation and use must share the same constant.
const char* const kDescriptionName = "AllVari_Name";
const char* const kBasedOnName = "SegStat_Name";
const char* const kSegmentRefName = "SegName_Name";
const char* const kFaceName = "StartEnd_Name";
const char* const kStationName = "Station_Name";

// These fields have the indices 0 to 3, and code below uses the index as the grid or list column
// too. The list's column 4, right after them, shows the derived text.
const int kMainFieldCount = 4; // DrawItem, Bridge, PosX, PosY

// Null without a project, so the callers need no check of their own.
ProjBaseItem* drawItemNamed(TirNakProject* project, const AIString& name) {
    return project ? project->getBaseItem(ProjBaseItem_DrawItem, name) : nullptr;
}

// Fills DrawAtom_FieldCount strings, so the array passed in must have at least that many.
void entryTexts(const DrawAtom& atom, AIString* texts) {
    for (int f = 0; f < DrawAtom_FieldCount; ++f)
        texts[f] = atom.m_fields[f].m_text;
}

wxButton* rowButton(wxWindow* parent, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(80, -2));
    button->SetToolTip(tip);
    return button;
}

AIStringList listOf(std::initializer_list<const char*> texts) {
    AIStringList list;
    for (const char* t : texts)
        list.append(t, -1);
    return list;
}

} // namespace

// ---- tabular grid -----------------------------------------------------------------------------------------------

AiDrawAtomGrid::AiDrawAtomGrid(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project,
                               DrawAtomArray* entries)
    : AiGrid(parent, wxID_ANY, owner, 0, kMainFieldCount, kAtomGridName), m_project(project), m_entries(entries) {
    // The grid starts without rows; fillGrid adds them once the dialog has placed it.
    setupAiGrid(this, false, false, false);
    for (int c = 0; c < kMainFieldCount; ++c) {
        SetColLabelValue(c, tnDrawAtomFieldName(c));
        SetColSize(c, aiScale(80));
    }
}

// Shows the main fields only. Grid row r stands for entry r, and acceptDialog relies on the same
// order when it writes back.
void AiDrawAtomGrid::fillGrid() {
    setSize(m_entries->m_count, -1, false);
    BeginBatch();
    for (int r = 0; r < m_entries->m_count; ++r)
        for (int c = 0; c < kMainFieldCount; ++c)
            SetCellValue(r, c, toWxString(m_entries->m_items[r].m_fields[c].m_text));
    EndBatch();
}

// Used both when the menu is built and when the command arrives, so that the two agree on which
// cells offer a choice. Only the two columns that name project items qualify, and the names come
// from the project, so without one there is nothing to choose.
bool AiDrawAtomGrid::menuCellInRange() const {
    return m_project && m_menuRow >= 0 && m_menuRow < GetNumberRows() &&
           (m_menuCol == DrawAtom_DrawItem || m_menuCol == DrawAtom_Bridge);
}

void AiDrawAtomGrid::appendCellMenuItems(wxMenu* menu) {
    if (!menuCellInRange())
        return;
    menu->AppendSeparator();
    menu->Append(AiDrawAtomGrid_ChooseItem, "Choose item");
}

// Returns true even if the user cancels the choice, because the command has been dealt with; false
// means it was not this grid's command or cell.
bool AiDrawAtomGrid::handleMenuCommand(wxCommandEvent& event) {
    if (event.GetId() != AiDrawAtomGrid_ChooseItem || !menuCellInRange())
        return false;
    const int kind = m_menuCol == DrawAtom_DrawItem ? ProjBaseItem_DrawItem : ProjBaseItem_Bridges;
    AIString name;
    if (aiChooseItemName(&name, toAIString(GetCellValue(m_menuRow, m_menuCol)), m_project, kind)) {
        SetCellValue(m_menuRow, m_menuCol, toWxString(name));
        // Setting a cell from code raises no change event in wxGrid, so the change is reported by
        // hand.
        notifyGridChanged(this);
    }
    return true;
}

AiEditDrawAtomGrid::AiEditDrawAtomGrid(wxWindow* parent, const wxString& title, AiSizePos* record,
                                       TirNakProject* project, DrawAtomArray* entries)
    : AiModalSizePosDialog(parent, title, record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_project(project),
      m_entries(entries), m_grid(nullptr) {}

void AiEditDrawAtomGrid::createControls(wxSizer* mainSizer) {
    m_grid = new AiDrawAtomGrid(this, this, m_project, m_entries);
    m_grid->SetMinSize(aiScaledSize(100, 100));
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, 2);
    m_grid->fillGrid();
    mainSizer->Add(createAiInfoWindow(this, "Use also context menu to set 'DrawItem' and 'Bridge'", -1), 0, wxEXPAND);
    mainSizer->Add(createAiInfoWindow(this, "Edit additional item data ('Val') with edit of ListCtrl", -1), 0,
                   wxEXPAND);
}

bool AiEditDrawAtomGrid::acceptDialog() {
    // Takes over the text of a cell still being edited, which GetCellValue would not return yet.
    m_grid->SaveEditControlValue();
    const int rows = m_grid->GetNumberRows();
    // Brings the array to the grid's row count first, so that rows added in the grid have an entry
    // to be written to.
    m_entries->resize(rows);
    for (int r = 0; r < rows && r < m_entries->m_count; ++r)
        for (int c = 0; c < kMainFieldCount; ++c) {
            AIString text = toAIString(m_grid->GetCellValue(r, c));
            // The DrawItem and Bridge texts are used as names for lookups later, so blanks typed
            // around them are removed.
            aiTrimTyped(text);
            m_entries->m_items[r].m_fields[c].m_text = text;
        }
    return true;
}

// ---- cross-section position -------------------------------------------------------------------------------------

AiEditDrawCSItem::AiEditDrawCSItem(wxWindow* parent, const wxString& title, const BIBridges* bridge, AIString* texts)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_bridge(bridge), m_texts(texts), m_basedOn(0),
      m_face(0), m_segmentButton(nullptr) {}

// Decodes the entry's private values before the controls show them. Var1 "0" means a segment, with
// the reference in Var2 and the face in Var3: "0", "G1|S3", "1" opens as segment G1|S3 at its end.
// Any other Var1 opens as a station, with Var2 as its text.
void AiEditDrawCSItem::createControls(wxSizer* mainSizer) {
    m_basedOn = 0;
    m_face = 0;
    if (m_texts[DrawAtom_Var1] == "0") {
        m_segmentRef = m_texts[DrawAtom_Var2];
        // An empty Var3 counts as the end face too: only "0" is the start.
        m_face = m_texts[DrawAtom_Var3] != "0" ? 1 : 0;
    } else {
        m_basedOn = 1;
        m_station = m_texts[DrawAtom_Var2];
    }
    setDefaultLabelWidth(80);

    // The position in the list is the value of m_basedOn, and acceptDialog stores the same number
    // in Var1, so the order must not change.
    const AIStringList basis = listOf({"Segment Name", "Station"});
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, "Based On", kBasedOnName, &basis, &m_basedOn, -2, -2), 0,
                   wxEXPAND | wxALL, 2);

    wxBoxSizer* segmentRow = new wxBoxSizer(wxHORIZONTAL);
    m_segmentButton = rowButton(this, AiDrawCSItem_Segment, "Segment", "Choose segment");
    segmentRow->Add(m_segmentButton, 0, wxALL, 2);
    segmentRow->Add(new AiLabelCtrl(this, this, kSegmentRefName, &m_segmentRef, true, -2), 100, wxALL, 2);
    mainSizer->Add(segmentRow, 0, wxEXPAND);

    // Here too the order carries meaning: Start is 0 and End is 1, as stored in Var3.
    const AIStringList faces = listOf({"Start", "End"});
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, "On Segment", kFaceName, &faces, &m_face, -2, -2), 0,
                   wxEXPAND | wxALL, 2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, "Station", kStationName, &m_station), 0, wxEXPAND | wxALL, 2);
    // Must come last, because it enables and disables controls that have to exist by then.
    enableByBasis();
}

// Leaves only the inputs of the chosen basis usable. The others keep their contents, so switching
// back and forth within the dialog loses nothing.
void AiEditDrawCSItem::enableByBasis() {
    const bool atSegment = m_basedOn == 0;
    if (m_segmentButton)
        m_segmentButton->Enable(atSegment);
    enableCtrls(kSegmentRefName, atSegment);
    enableCtrls(kFaceName, atSegment);
    enableCtrls(kStationName, !atSegment);
}

// Only a change of the basis affects which inputs are usable; other names are ignored.
void AiEditDrawCSItem::paramChanged(const char* name) {
    if (name && strcmp(name, kBasedOnName) == 0)
        enableByBasis();
}

void AiEditDrawCSItem::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == AiDrawCSItem_Segment)
        chooseSegment();
}

// Offers every segment of the bridge as "group|segment", so segment S2 of group G1 appears as
// "G1|S2". That joined text is also what the entry stores as its reference. Without a bridge the
// list is empty.
void AiEditDrawCSItem::chooseSegment() {
    AIStringList names;
    if (m_bridge) {
        const BridgeSketch3D& sketch = m_bridge->m_bridgeSketch3D;
        for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
            const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
            for (int s = 0; s < group.m_maxSegment; ++s) {
                AIString line = group.m_name;
                line.append("|");
                line.append(group.m_segmentSketches[s].m_name);
                names.append(line.text(), -1);
            }
        }
    }
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &names, &m_segmentRef, "Choose Name", "Choose Name"))
        return;
    m_segmentRef = chosen;
    // The string was changed from code, so the control must be told to show it.
    updateCtrls(kSegmentRefName);
}

// Writes the encoding that createControls reads. The texts belong to the entry dialog, so the
// entry itself is still unchanged after this OK.
bool AiEditDrawCSItem::acceptDialog() {
    if (m_basedOn == 0) {
        m_texts[DrawAtom_Var1] = "0";
        m_texts[DrawAtom_Var2] = m_segmentRef;
        m_texts[DrawAtom_Var3] = m_face == 1 ? "1" : "0";
    } else {
        // Var3 keeps its old text for a station; createControls reads it only when Var1 is "0".
        m_texts[DrawAtom_Var1] = "1";
        m_texts[DrawAtom_Var2] = m_station;
    }
    return true;
}

// ---- entry dialog -----------------------------------------------------------------------------------------------

AiEditDrawAtomItem::AiEditDrawAtomItem(wxWindow* parent, const wxString& title, AiSizePos* record,
                                       TirNakProject* project, DrawAtom* working)
    : AiModalSizePosDialog(parent, title, record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_project(project),
      m_working(working) {
    // Only the fields are filled here. The slot after them, at index DrawAtom_FieldCount, holds
    // the description and is set by updateDescription.
    entryTexts(*working, m_texts);
}

// DrawItem and Bridge get a button that opens a chooser, the two positions a plain caption. Each
// text control is named after its field, which lets chooseName refresh exactly that one.
void AiEditDrawAtomItem::createControls(wxSizer* mainSizer) {
    for (int f = 0; f < kMainFieldCount; ++f) {
        const char* name = tnDrawAtomFieldName(f);
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        if (f == DrawAtom_DrawItem || f == DrawAtom_Bridge)
            row->Add(rowButton(this, f == DrawAtom_DrawItem ? AiDrawAtomItem_DrawItem : AiDrawAtomItem_Bridge, name,
                               "Set by project"),
                     0, wxALL, 4);
        else
            row->Add(createAiStaticText(this, name, 80), 0, wxALL, 4);
        row->Add(new AiLabelCtrl(this, this, name, &m_texts[f], true, -2), 100, wxALL, 4);
        mainSizer->Add(row, 0, wxEXPAND);
    }
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(rowButton(this, AiDrawAtomItem_Details, "Details", "Set private values"), 0, wxALL, 4);
    // Wide enough for a segment reference with its face: the rows above stretch with it.
    row->Add(new AiLabelCtrl(this, this, kDescriptionName, &m_texts[DrawAtom_FieldCount], false, 300), 100, wxALL, 4);
    mainSizer->Add(row, 0, wxEXPAND);
    // Runs after the description control has been created, as it also refreshes it.
    updateDescription();
}

// Derives the readable text from the named draw item and the current texts. It lands in the slot
// behind the last field, which acceptDialog does not copy, so it never becomes part of the entry.
void AiEditDrawAtomItem::updateDescription() {
    aiDrawAtomValText(&m_texts[DrawAtom_FieldCount], drawItemNamed(m_project, m_texts[DrawAtom_DrawItem]), m_texts);
    updateCtrls(kDescriptionName);
}

// Cancelling leaves the field's text and control as they were.
void AiEditDrawAtomItem::chooseName(int field, int kind) {
    AIString name;
    if (!aiChooseItemName(&name, m_texts[field], m_project, kind))
        return;
    m_texts[field] = name;
    updateCtrls(tnDrawAtomFieldName(field));
}

void AiEditDrawAtomItem::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiDrawAtomItem_DrawItem:
            chooseName(DrawAtom_DrawItem, ProjBaseItem_DrawItem);
            break;
        case AiDrawAtomItem_Bridge:
            chooseName(DrawAtom_Bridge, ProjBaseItem_Bridges);
            break;
        case AiDrawAtomItem_Details:
            editDetails();
            break;
        default:
            break;
    }
}

// Opens the position form only if both names lead to project items that hold the matching data.
// The form edits m_texts directly, but only on its own OK, so cancelling it leaves the texts alone
// and cancelling this dialog still discards them.
void AiEditDrawAtomItem::editDetails() {
    ProjBaseItem* drawItem = drawItemNamed(m_project, m_texts[DrawAtom_DrawItem]);
    ProjBaseItem* bridge = m_project ? m_project->getBaseItem(ProjBaseItem_Bridges, m_texts[DrawAtom_Bridge]) : nullptr;
    // Holds the index of the first field that fails, or -1 if both are fine. The index then picks
    // the field's caption and typed name for the message. If both are missing, DrawItem is
    // reported, so the user deals with one at a time.
    const int missing = !drawItem || !drawItem->m_biDrawItem ? DrawAtom_DrawItem
                        : !bridge || !bridge->m_biBridges    ? DrawAtom_Bridge
                                                             : -1;
    if (missing >= 0) {
        AIString text;
        text.appendFormat("Unable to capture '%s' with name '%s'\n", tnDrawAtomFieldName(missing),
                          m_texts[missing].text());
        text.append("Please select a valid item first!");
        showAiMessage(this, "Unable to capture item", toWxString(text));
        return;
    }
    AiEditDrawCSItem dialog(this, "Edit CrossSection based DrawItems", bridge->m_biBridges, m_texts);
    dialog.buildLayout();
    // Only the width is set; the height is the one that buildLayout has just worked out, so this
    // must follow it.
    dialog.SetSize(wxSize(aiScale(500), dialog.GetSize().y));
    dialog.CentreOnParent();
    if (dialog.ShowModal() == 5100)
        updateDescription();
}

// Copies the fields to the caller's working entry, which editAtomByDialog assigns to the real one
// after OK.
bool AiEditDrawAtomItem::acceptDialog() {
    for (int f = 0; f < DrawAtom_FieldCount; ++f)
        m_working->m_fields[f].m_text = m_texts[f];
    return true;
}

// ---- editor -----------------------------------------------------------------------------------------------------

AiEditDrawings::AiEditDrawings(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_list(nullptr), m_selected(-1) {
    m_node = node;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(5);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    wxButton* tabular =
        new wxButton(this, AiEditDrawings_Tabular, "Edit Tabular", wxDefaultPosition, aiScaledRowSize(-1, -2));
    tabular->SetToolTip("Edit entire list in tabular grid");
    buttons->Add(tabular, 0);
    wxButton* edit =
        new wxButton(this, AiEditDrawings_EditItem, "Edit Item", wxDefaultPosition, aiScaledRowSize(-1, -2));
    edit->SetToolTip("Edit selected item");
    buttons->Add(edit, 0);
    sizer->Add(buttons, 0, wxEXPAND);

    m_list = new AiItemsListCtrl(this, this, wxLC_REPORT | wxLC_HRULES);
    m_list->SetMinSize(aiScaledSize(120, -1));
    // The order matches the field indices for the first four columns; fillAtomTable puts the
    // derived text in the fifth.
    static const char* const columns[] = {"Item", "Bridge", "PosX", "PosY", "Val"};
    static const int widths[] = {70, 70, 70, 70, 200};
    for (int c = 0; c < 5; ++c)
        m_list->InsertColumn(c, columns[c], wxLIST_FORMAT_LEFT, aiScale(widths[c]));
    sizer->Add(m_list, 100, wxEXPAND);
    // Must follow the creation of m_list, which loadData refreshes without a check.
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Null if there is no node, no item or no drawings in the item; loading and storing then skip the
// copy.
BIDrawings* AiEditDrawings::itemDrawings() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biDrawings : nullptr;
}

// Copies the entries, then refreshes the list, whose rows come from fillAtomTable. The changed
// flag is reset last, so that loading does not count as an edit.
void AiEditDrawings::loadData() {
    if (BIDrawings* drawings = itemDrawings())
        m_drawings.m_entries = drawings->m_entries;
    updateCtrls(nullptr);
    m_list->refresh();
    if (m_frame)
        m_frame->setChanged(false);
}

// The entries must be in the item before it is recalculated. The results shown by the project's
// editors are cleared after that.
void AiEditDrawings::storeData() {
    if (BIDrawings* drawings = itemDrawings())
        drawings->m_entries = m_drawings.m_entries;
    if (m_node)
        m_node->recalcItem(true);
    if (m_project)
        m_project->clearAllEditResults();
}

// Handles the two buttons above the list. They lie outside the list control, so the list is
// refreshed here, whereas the entry methods further down only mark the change.
void AiEditDrawings::onCommand(wxCommandEvent& event) {
    if (event.GetId() == AiEditDrawings_Tabular) {
        // The dialog writes straight into the working copy's entries, but only in its
        // acceptDialog, so any other ending leaves them as they were.
        AiEditDrawAtomGrid dialog(this, "Edit DrawItems Tabular", &m_gridSizePos, m_project, &m_drawings.m_entries);
        if (runAiModalDialogCentred(dialog) != 5100)
            return;
        m_list->refresh();
        markChanged();
    } else if (event.GetId() == AiEditDrawings_EditItem) {
        const int selected = listSelection();
        if (selected < 0 || !editAtomByDialog(&m_drawings.m_entries.m_items[selected]))
            return;
        m_list->refresh();
        markChanged();
    }
}

// Asks the control for its selected row instead of using m_selected. The result is checked against
// the number of entries, so callers may use any value from 0 up as an index without a further
// check.
int AiEditDrawings::listSelection() const {
    const int index = aiListCtrlSelectedIndex(m_list);
    return index >= 0 && index < m_drawings.m_entries.m_count ? index : -1;
}

// The dialog gets a copy, and the entry is assigned only after OK. Callers use the result to
// decide whether to insert or mark anything, so cancelling a new entry adds nothing.
bool AiEditDrawings::editAtomByDialog(DrawAtom* atom) {
    DrawAtom working = *atom;
    AiEditDrawAtomItem dialog(this, "Edit DrawItems", &m_itemSizePos, m_project, &working);
    if (runAiModalDialogCentred(dialog) != 5100)
        return false;
    *atom = working;
    return true;
}

// Remembers the row for fillAtomTable, which hands it back to the list as the current one.
void AiEditDrawings::selectAtom(int index) {
    m_selected = index;
}

// Builds all rows from the working copy. The fifth column is not stored anywhere; it is worked out
// again for each row from the draw item of that name and the entry's texts.
void AiEditDrawings::fillAtomTable(AiItemsListCtrlTable& table) {
    const DrawAtomArray& entries = m_drawings.m_entries;
    // The rows must exist before setCell can fill them.
    table.setRowCount(entries.m_count);
    AIString texts[DrawAtom_FieldCount];
    AIString val;
    for (int r = 0; r < entries.m_count; ++r) {
        entryTexts(entries.m_items[r], texts);
        for (int c = 0; c < kMainFieldCount; ++c)
            table.setCell(r, c, texts[c]);
        aiDrawAtomValText(&val, drawItemNamed(m_project, texts[DrawAtom_DrawItem]), texts);
        table.setCell(r, kMainFieldCount, val);
    }
    table.current = m_selected;
}

// The new entry goes in front of the selected one: with row 2 selected it becomes row 2 and the
// old one moves to 3. Without a selection it goes to the top.
void AiEditDrawings::insertAtom() {
    DrawAtom atom;
    if (!editAtomByDialog(&atom))
        return;
    const int selected = listSelection();
    m_drawings.m_entries.insertAt(selected < 0 ? 0 : selected, atom);
    markChanged();
}

void AiEditDrawings::deleteAtom() {
    const int selected = listSelection();
    if (selected < 0)
        return;
    // Affects the working copy only; the item keeps the entry until storeData.
    m_drawings.m_entries.removeAt(selected);
    markChanged();
}

void AiEditDrawings::appendAtom() {
    DrawAtom atom;
    if (!editAtomByDialog(&atom))
        return;
    m_drawings.m_entries.insertAt(m_drawings.m_entries.m_count, atom);
    // The count has already grown here: with 3 entries before, the new one is at index 3, which is
    // 4 - 1.
    m_selected = m_drawings.m_entries.m_count - 1;
    markChanged();
}

void AiEditDrawings::insertCopyAfterSelected() {
    const int selected = listSelection();
    if (selected < 0)
        return;
    // A copy by value, so editing it leaves the selected entry alone, and nothing is inserted if
    // the dialog is cancelled.
    DrawAtom atom = m_drawings.m_entries.m_items[selected];
    if (!editAtomByDialog(&atom))
        return;
    m_drawings.m_entries.insertAt(selected + 1, atom);
    m_selected = selected + 1;
    markChanged();
}

void AiEditDrawings::editAtom() {
    const int selected = listSelection();
    if (selected < 0 || !editAtomByDialog(&m_drawings.m_entries.m_items[selected]))
        return;
    markChanged();
}

// Checks both indices, so the callers can pass a neighbour that does not exist. Nothing is then
// swapped or marked as changed.
void AiEditDrawings::swapAtoms(int a, int b) {
    DrawAtomArray& entries = m_drawings.m_entries;
    if (entries.m_count < 2 || a < 0 || b < 0 || a >= entries.m_count || b >= entries.m_count)
        return;
    std::swap(entries.m_items[a], entries.m_items[b]);
    markChanged();
}

void AiEditDrawings::pushAtomDown() {
    const int selected = listSelection();
    // For the last entry the neighbour's index equals the count, which swapAtoms turns down.
    if (selected >= 0)
        swapAtoms(selected, selected + 1);
}

void AiEditDrawings::pushAtomUp() {
    const int selected = listSelection();
    // For the first entry the neighbour is -1, which swapAtoms turns down as well.
    if (selected >= 0)
        swapAtoms(selected, selected - 1);
}

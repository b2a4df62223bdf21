/*
 * Shows an owner's items in a list box or a multi-column list control, and turns keys, double
 * clicks and context menu choices into calls on that owner. The lists change no item themselves:
 * the owner does, and refresh() then reads its items again and redraws them. The list box keeps
 * the chosen row in a field of its own, while the list control asks wx for its selected row each
 * time. Between owner and list control stands a table of texts, which must have the control's
 * column count before the owner fills it. Both lists work without an owner; user actions then
 * change no items.
 */
#include "ai_itemslist.h"

#include <wx/intl.h>

#include "ai_popupmenu.h"
#include "ai_wxstring.h"

namespace {

// Kept untranslated here, since a constant is set up before the program can choose its language;
// each constructor translates it.
const char* const kToolTip = "Use context menu to manage content!";

// "Push Up" and "Push Down" for the item at row of count reorderable items, after a separator; nothing for a
// single item.
void appendPushEntries(wxMenu* menu, int row, int count) {
    if (count <= 1)
        return;
    // The separator can come first because at least one entry follows: with two or more items a
    // row cannot be both first and last. Of 3 items, row 0 gets only "Push Down", row 1 both and
    // row 2 only "Push Up".
    menu->AppendSeparator();
    if (row > 0)
        menu->Append(AiItemsListMenu_PushUp, _("Push Up"));
    if (row < count - 1)
        menu->Append(AiItemsListMenu_PushDown, _("Push Down"));
}

// The menu entries both lists offer, passed to the owner; false for any other id.
template <class Owner> bool runCommonMenuEntry(Owner* owner, int id) {
    // Works for any owner type that has these seven methods. Rename and Replace are missing
    // because only the list box offers them, and it handles them before it calls this.
    switch (id) {
        case AiItemsListMenu_Insert:
            owner->insertItem();
            return true;
        case AiItemsListMenu_Delete:
            owner->deleteItem();
            return true;
        case AiItemsListMenu_Append:
            owner->appendItem();
            return true;
        case AiItemsListMenu_Clone:
            owner->cloneItem();
            return true;
        case AiItemsListMenu_PushUp:
            owner->pushUpItem();
            return true;
        case AiItemsListMenu_PushDown:
            owner->pushDownItem();
            return true;
        case AiItemsListMenu_Edit:
            owner->editItem();
            return true;
        default:
            return false;
    }
}

// Delete removes the current item and Insert appends one, then the list shows the owner's items again; other
// keys, and every key without an owner, go on to wx.
template <class List> void handleListKey(List* list, wxKeyEvent& event) {
    int key = event.GetKeyCode();
    // A handled key is not skipped, so the control's own handling does not see it as well. The
    // Insert key calls appendItem(), unlike the menu's "Insert", which calls insertItem().
    if ((key != WXK_DELETE && key != WXK_INSERT) || !list->owner) {
        event.Skip();
        return;
    }
    if (key == WXK_DELETE)
        list->owner->deleteItem();
    else
        list->owner->appendItem();
    list->refresh();
    list->SetFocus();
}

} // namespace

// ---- AiItemsListBox -----------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiItemsListBox, wxListBox)
    EVT_LISTBOX(wxID_ANY, AiItemsListBox::OnSelect)
    EVT_LISTBOX_DCLICK(wxID_ANY, AiItemsListBox::OnDoubleClick)
    EVT_KEY_DOWN(AiItemsListBox::OnKeyDown)
    EVT_CONTEXT_MENU(AiItemsListBox::OnContextMenu)
    EVT_MENU(wxID_ANY, AiItemsListBox::OnMenu)
wxEND_EVENT_TABLE();
// clang-format on

AiItemsListBox::AiItemsListBox(wxWindow* parent, AiItemsListBoxInterface* anOwner, const wxSize& size)
    : wxListBox(parent, wxID_ANY, wxDefaultPosition, size, 0, nullptr, wxLB_HSCROLL), current(-1), owner(anOwner),
      canRename(true), canPushUpDown(false), canReplace(false), canInsert(false), canEdit(true) {
    SetToolTip(wxGetTranslation(kToolTip));
}

void AiItemsListBox::refresh() {
    // Emptied first, so that without an owner the list shows nothing and no row is selected below.
    // That is also why owner needs no check further down: a count above 0 means that an owner
    // filled the names.
    names.Clear();
    if (owner)
        owner->getItems(names, current);
    Set(names);
    const int count = static_cast<int>(names.size());
    if (current >= 0 && current < count) {
        SetSelection(current);
        // A single remaining item is always reported as selected.
        if (count == 1) {
            current = 0;
            SetSelection(0);
            // SetSelection() raises no wx event, so the owner is told directly.
            owner->itemSelected(0);
        }
    }
}

// The caller owns the menu and deletes it. With no current row it holds only "Append" and whatever
// the owner adds.
wxMenu* AiItemsListBox::createMenu() {
    wxMenu* menu = new wxMenu;
    if (current >= 0) {
        if (canRename)
            menu->Append(AiItemsListMenu_Rename, _("Rename"));
        if (canReplace)
            menu->Append(AiItemsListMenu_Replace, _("Replace"));
        menu->Append(AiItemsListMenu_Delete, _("Delete"));
        if (canInsert)
            menu->Append(AiItemsListMenu_Insert, _("Insert"));
        menu->Append(AiItemsListMenu_Clone, _("Clone"));
        if (canEdit)
            menu->Append(AiItemsListMenu_Edit, _("Edit"));
    }
    menu->Append(AiItemsListMenu_Append, _("Append"));
    // The limit comes from the owner's reorderCount(), not from the number of rows shown.
    if (current >= 0 && canPushUpDown && owner)
        appendPushEntries(menu, current, owner->reorderCount());
    // The owner's entries start at this id, and OnMenu passes the same base back with the chosen
    // id, so the owner can tell its entries apart by their offset.
    if (owner)
        owner->appendMenuItems(menu, AiItemsListMenu_FirstOwn);
    return menu;
}

void AiItemsListBox::OnSelect(wxCommandEvent& event) {
    // A deselection only forgets the row; the owner is not told.
    if (!event.IsSelection()) {
        current = -1;
        return;
    }
    current = event.GetSelection();
    if (owner)
        owner->itemSelected(current);
    // The owner may have refilled the list while it handled the selection, so the row is checked
    // against the present count before it is selected again.
    if (current >= 0 && current < static_cast<int>(GetCount()))
        SetSelection(current);
}

void AiItemsListBox::OnDoubleClick(wxCommandEvent& event) {
    current = event.GetSelection();
    if (owner)
        owner->editItem();
}

void AiItemsListBox::OnKeyDown(wxKeyEvent& event) {
    handleListKey(this, event);
}

void AiItemsListBox::OnContextMenu(wxContextMenuEvent& event) {
    SetFocus();
    const wxPoint pos = event.GetPosition();
    // A menu opened from the keyboard carries no position and applies to the current row. With a
    // position, the row under the pointer becomes current first, so that the entries act on the
    // row the user sees clicked.
    if (pos != wxDefaultPosition) {
        int hit = HitTest(ScreenToClient(pos));
        if (hit == wxNOT_FOUND) {
            // A click beside the rows drops the selection, so createMenu() leaves out the entries
            // that need an item.
            SetSelection(wxNOT_FOUND);
            current = -1;
            if (owner)
                owner->itemSelected(-1);
        } else if (hit != current) {
            SetSelection(wxNOT_FOUND);
            SetSelection(hit);
            current = hit;
            if (owner)
                owner->itemSelected(hit);
        }
    }
    wxMenu* menu = createMenu();
    popupAiMenu(this, *menu);
    delete menu;
}

void AiItemsListBox::OnMenu(wxCommandEvent& event) {
    if (!owner)
        return;
    const int id = event.GetId();
    // The two entries of this list alone come first, then the shared ones; an id that neither
    // knows goes to the owner as its own.
    if (id == AiItemsListMenu_Replace)
        owner->replaceItem();
    else if (id == AiItemsListMenu_Rename)
        owner->renameItem();
    else if (!runCommonMenuEntry(owner, id))
        owner->menuCommand(id, AiItemsListMenu_FirstOwn);
    refresh();
    SetFocus();
}

// ---- AiItemsListCtrlTable -----------------------------------------------------------------------------------------

void AiItemsListCtrlTable::setRowCount(int n) {
    if (n < 0)
        n = 0;
    // An unchanged count keeps the cells with their old texts. Any other count discards them all:
    // going from 3 rows to 5 gives 5 rows of empty texts, not 3 old and 2 new ones.
    if (n == rowCount)
        return;
    // Must run before rowCount changes, because clear() frees as many rows as rowCount says.
    clear();
    rowCount = n;
    // Without columns no cells are allocated, yet rowCount still holds n; setCell() and getCell()
    // therefore test rows as well.
    if (n > 0 && columnCount > 0) {
        rows = new AIString*[n];
        for (int row = 0; row < n; row++)
            rows[row] = new AIString[columnCount];
    }
}

void AiItemsListCtrlTable::setCell(int row, int column, const AIString& text) {
    if (rows && row >= 0 && row < rowCount && column >= 0 && column < columnCount)
        rows[row][column] = text;
}

// The reference points into the table and ends with the next clear() or change of the row count. A
// position outside the table gives the shared empty text.
const AIString& AiItemsListCtrlTable::getCell(int row, int column) const {
    if (rows && row >= 0 && row < rowCount && column >= 0 && column < columnCount)
        return rows[row][column];
    return m_empty;
}

void AiItemsListCtrlTable::clear() {
    if (rows) {
        for (int row = 0; row < rowCount; row++)
            delete[] rows[row];
        delete[] rows;
    }
    // Reset so that a second clear() frees nothing twice. columnCount stays, ready for the next
    // setRowCount().
    rows = nullptr;
    rowCount = 0;
}

// ---- AiItemsListCtrl ----------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiItemsListCtrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, AiItemsListCtrl::OnSelected)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, AiItemsListCtrl::OnActivated)
    EVT_KEY_DOWN(AiItemsListCtrl::OnKeyDown)
    EVT_CONTEXT_MENU(AiItemsListCtrl::OnContextMenu)
    EVT_MENU(wxID_ANY, AiItemsListCtrl::OnMenu)
wxEND_EVENT_TABLE();
// clang-format on

AiItemsListCtrl::AiItemsListCtrl(wxWindow* parent, AiItemsListCtrlInterface* anOwner, long style)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), owner(anOwner) {
    setAiListCtrlFullRowSelect(this);
    SetToolTip(wxGetTranslation(kToolTip));
}

// Gives -1 for a point on no row, such as the space below the last one.
int AiItemsListCtrl::rowAt(const wxPoint& point) const {
    // Item rectangles are in the control's client coordinates on every platform (HitTest's are not).
    const int count = GetItemCount();
    for (int row = 0; row < count; row++) {
        wxRect rect;
        if (GetItemRect(row, rect, wxLIST_RECT_BOUNDS) && rect.Contains(point))
            return row;
    }
    return -1;
}

int AiItemsListCtrl::firstSelected() const {
    return aiListCtrlSelectedIndex(const_cast<AiItemsListCtrl*>(this));
}

int aiListCtrlSelectedIndex(wxListCtrl* control) {
    // Starting from -1 makes the search include row 0. With several rows selected the first one
    // counts; with none the answer is -1, as for a null control.
    return control ? static_cast<int>(control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) : -1;
}

// A row out of range, such as -1, leaves nothing selected. Rows already in the wanted state are
// not touched when clearing.
void AiItemsListCtrl::selectOnly(int row) {
    const int count = GetItemCount();
    for (int i = 0; i < count; i++)
        if (i != row && (GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED))
            SetItemState(i, 0, wxLIST_STATE_SELECTED);
    if (row >= 0 && row < count)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void AiItemsListCtrl::refresh() {
    int selected = firstSelected();
    // The cells were allocated for the old column count, and the bounds checks use the new one:
    // going from 2 columns to 4 would let column 3 pass the check on rows of 2 cells. So the cells
    // go before the count changes.
    if (GetColumnCount() != table.columnCount) {
        table.clear();
        table.columnCount = GetColumnCount();
    }
    // The owner finds the selected row here and may put another in its place, for example after
    // moving the item.
    table.current = selected;
    if (owner)
        owner->getTable(table);
    bool rebuilt = false;
    // Rows are rebuilt only when their number changed; otherwise just the texts are set again,
    // which leaves the selection alone.
    if (table.rowCount != GetItemCount()) {
        DeleteAllItems();
        for (int row = 0; row < table.rowCount; row++)
            InsertItem(row, wxString());
        rebuilt = true;
    }
    for (int row = 0; row < table.rowCount; row++)
        for (int col = 0; col < table.columnCount; col++)
            SetItem(row, col, toWxString(table.getCell(row, col)));
    // Rebuilding loses the selection, so it is restored even for an unchanged row. Without a
    // rebuild only a new row matters: after a push down from row 1 to 2 the count is the same, but
    // 2 differs from 1 and row 2 gets selected.
    if (GetItemCount() > 0 && (table.current != selected || rebuilt))
        selectOnly(table.current);
}

wxMenu* AiItemsListCtrl::createMenu(int row) {
    wxMenu* menu = new wxMenu;
    if (row >= 0) {
        menu->Append(AiItemsListMenu_Delete, _("Delete"));
        menu->Append(AiItemsListMenu_Insert, _("Insert"));
        menu->Append(AiItemsListMenu_Clone, _("Clone"));
        menu->Append(AiItemsListMenu_Edit, _("Edit"));
    }
    menu->Append(AiItemsListMenu_Append, _("Append"));
    if (row >= 0)
        appendPushEntries(menu, row, GetItemCount());
    return menu;
}

void AiItemsListCtrl::OnSelected(wxListEvent& event) {
    if (owner)
        owner->itemSelected(static_cast<int>(event.GetIndex()));
}

void AiItemsListCtrl::OnActivated(wxListEvent& event) {
    if (owner)
        owner->editItem();
    // Editing may have changed the item's texts, so they are read again.
    refresh();
}

void AiItemsListCtrl::OnKeyDown(wxKeyEvent& event) {
    handleListKey(this, event);
}

void AiItemsListCtrl::OnContextMenu(wxContextMenuEvent& event) {
    SetFocus();
    const int selected = firstSelected();
    int row = selected;
    const wxPoint pos = event.GetPosition();
    if (pos != wxDefaultPosition) {
        row = rowAt(ScreenToClient(pos));
        // Beside the rows, row stays -1 and the menu offers only "Append".
        if (row < 0) {
            if (owner)
                owner->itemSelected(-1);
        } else if (selected < 0 || row != selected) {
            selectOnly(row);
            if (owner)
                owner->itemSelected(row);
        }
    }
    wxMenu* menu = createMenu(row);
    popupAiMenu(this, *menu);
    delete menu;
}

void AiItemsListCtrl::OnMenu(wxCommandEvent& event) {
    if (owner)
        runCommonMenuEntry(owner, event.GetId());
    // Runs after the owner has acted, so the rows and the selection follow what it did to its
    // items.
    refresh();
    SetFocus();
}

void setAiListCtrlFullRowSelect(wxListCtrl* control) {
    // The list control of this platform highlights whole rows in report mode by itself; there is no extended
    // style to switch.
    if (!control)
        return;
}

// Lists whose items and actions belong to an owner object: the list asks the owner for the item names (or a table
// of texts) and the current index, shows them, and turns selection, double click, the Delete and Insert keys and
// its context menu into calls of the owner's operations; after each action it refreshes itself from the owner.
//
//     class Diagrams : public AiItemsListBoxInterface {
//         void getItems(wxArrayString& names, int& current) override;  // fill names, set current (-1: none)
//         void deleteItem() override;                                   // act on the current item
//         ...                                                           // slots not needed do nothing
//     };
//     AiItemsListBox* box = new AiItemsListBox(panel, &diagrams, wxSize(200, 300));
//     box->canPushUpDown = true;
//     box->refresh();
#ifndef VELTRIX_WIDGETS_AI_ITEMSLIST_H
#define VELTRIX_WIDGETS_AI_ITEMSLIST_H

#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "ai_string.h"

// Menu ids of the list menus; an owner's own entries take 9 and up.
enum AiItemsListMenuId {
    AiItemsListMenu_Insert = 0,
    AiItemsListMenu_Delete = 1,
    AiItemsListMenu_Append = 2,
    AiItemsListMenu_Replace = 3,
    AiItemsListMenu_Clone = 4,
    AiItemsListMenu_Rename = 5,
    AiItemsListMenu_PushUp = 6,
    AiItemsListMenu_PushDown = 7,
    AiItemsListMenu_Edit = 8,
    AiItemsListMenu_FirstOwn = 9
};

class AiItemsListBoxInterface {
public:
    virtual ~AiItemsListBoxInterface() {}
    // The current item changed (-1: none).
    virtual void itemSelected(int index) = 0;
    // On every refresh: the names, and the current index.
    virtual void getItems(wxArrayString& names, int& current) = 0;
    // The owner may append entries with ids from firstId (9) up.
    virtual void appendMenuItems(wxMenu* menu, int firstId) = 0;
    virtual void menuCommand(int id, int firstId) = 0;
    virtual void insertItem() = 0;
    virtual void deleteItem() = 0;
    virtual void appendItem() = 0;
    virtual void cloneItem() = 0;
    virtual void editItem() = 0;
    virtual void renameItem() = 0;
    virtual void replaceItem() = 0;
    virtual void pushDownItem() = 0;
    virtual void pushUpItem() = 0;
    // How many items can be reordered; push entries are offered when it is above 1.
    virtual int reorderCount() = 0;
};

class AiItemsListBox : public wxListBox {
public:
    AiItemsListBox(wxWindow* parent, AiItemsListBoxInterface* owner, const wxSize& size);

    void refresh();

    int current;
    wxArrayString names;
    AiItemsListBoxInterface* owner;
    bool canRename;
    bool canPushUpDown;
    bool canReplace;
    bool canInsert;
    bool canEdit;

    // The context menu for the current item, as the box would show it.
    wxMenu* createMenu();

private:
    void OnSelect(wxCommandEvent& event);
    void OnDoubleClick(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The table of texts that an AiItemsListCtrl's owner fills.
class AiItemsListCtrlTable {
public:
    AiItemsListCtrlTable() : current(-1), columnCount(0), rowCount(0), rows(nullptr) {}
    ~AiItemsListCtrlTable() { clear(); }

    // When n differs from the row count: frees all rows, then allocates n rows of empty cells (when there are
    // columns).
    void setRowCount(int n);
    // Ignored outside the table.
    void setCell(int row, int column, const AIString& text);
    const AIString& getCell(int row, int column) const;
    void clear();

    int current;
    int columnCount;
    int rowCount;
    AIString** rows;

private:
    AiItemsListCtrlTable(const AiItemsListCtrlTable&) = delete;
    AiItemsListCtrlTable& operator=(const AiItemsListCtrlTable&) = delete;
    AIString m_empty;
};

class AiItemsListCtrlInterface {
public:
    virtual ~AiItemsListCtrlInterface() {}
    virtual void itemSelected(int index) = 0;
    // Fill the rows with setRowCount and setCell; may change current.
    virtual void getTable(AiItemsListCtrlTable& table) = 0;
    virtual void insertItem() = 0;
    virtual void deleteItem() = 0;
    virtual void appendItem() = 0;
    virtual void cloneItem() = 0;
    virtual void editItem() = 0;
    virtual void pushDownItem() = 0;
    virtual void pushUpItem() = 0;
};

// Report-style sibling on a list control; the creator gives the style (wxLC_REPORT) and inserts the columns.
class AiItemsListCtrl : public wxListCtrl {
public:
    AiItemsListCtrl(wxWindow* parent, AiItemsListCtrlInterface* owner, long style);

    void refresh();

    // The context menu for the row, as the control would show it.
    wxMenu* createMenu(int row);

    AiItemsListCtrlInterface* owner;
    AiItemsListCtrlTable table;

private:
    int firstSelected() const;
    int rowAt(const wxPoint& point) const;
    void selectOnly(int row);
    void OnSelected(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The first selected row; -1 without a selection or a control.
int aiListCtrlSelectedIndex(wxListCtrl* control);

// Switches a list control to selecting whole rows. Nothing for null.
void setAiListCtrlFullRowSelect(wxListCtrl* control);

#endif

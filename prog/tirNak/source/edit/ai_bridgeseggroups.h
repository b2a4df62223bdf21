// The "Construct" page of the bridges editor: the segment groups of the bridge in a list box with its menu, and
// the editor of the selected entry (reference group, XP connection points, casting-sequence and segment names).
// Both work on the editor's working copy; every change reaches the editor as a notification.
#ifndef TIRNAK_EDIT_AI_BRIDGESEGGROUPS_H
#define TIRNAK_EDIT_AI_BRIDGESEGGROUPS_H

#include "ai_grid.h"
#include "ai_itemslist.h"
#include "ai_modaldialog.h"
#include "bridge/bibridges.h"
#include "edit/ai_formulawidget.h"

#include <wx/window.h>

class AiLabelCtrl;
class TirNakProject;

enum AiSegGroupItemId {
    AiSegGroupItem_SetRef = 13737,
    AiSegGroupItem_Paste = 13758,
    AiSegGroupItem_Resize = 13759,
    AiBridgesXPGrid_ChooseItem = 6011
};

// The XP connection points: axis point names in column 0, group point names in column 1.
class AiBridgesXPGrid : public AiGrid {
public:
    AiBridgesXPGrid(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project, const AIString* axisName,
                    BridgesSegGroupItem* working);
    void fillGrid();
    // The records from the rows, trimmed; records are recreated empty when their number changes.
    void getDataFromGrid();
    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

private:
    bool menuCellInRange() const;

    TirNakProject* m_project;
    const AIString* m_axisName;
    BridgesSegGroupItem* m_working;
};

// Casting sequences: the 1-based segment indices (read-only) and the names.
class AiBridgesCastSeqGrid : public AiGrid {
public:
    AiBridgesCastSeqGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgesSegGroupItem* working);
    void fillGrid();
    // The names, trimmed; nothing (logged) when the rows do not match the sequences.
    void getDataFromGrid();

private:
    BridgesSegGroupItem* m_working;
};

// Segment renames: the segment's name in the group (read-only) and its name in the bridge.
class AiBridgesSegNameGrid : public AiGrid {
public:
    AiBridgesSegNameGrid(wxWindow* parent, AiRemoteWindowBase* owner, BridgesSegGroupItem* working);
    void fillGrid();
    // The new names as typed; nothing (logged) when the rows do not match the renames.
    void getDataFromGrid();

private:
    BridgesSegGroupItem* m_working;
};

class AiSegGroupItemWidget : public wxWindow, public AiGridRemoteWindowBase {
public:
    AiSegGroupItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project, const AIString* axisName);

    // Shows a copy of the entry (null: the editor is disabled and empty). Never marks the frame changed.
    void showItem(BridgesSegGroupItem* entry);
    // Grids into the working entry, which is copied into the shown entry; nothing without one.
    void getDataFromGrids();
    void updateTitle();
    void onButton(wxCommandEvent& event);

    void setReferenceGroup();
    void pasteConnections();
    void resizeConnections();

    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    BridgesSegGroupItem* getShownItem() const { return m_shown; }
    const BridgesSegGroupItem& getWorkingItem() const { return m_working; }
    AiBridgesXPGrid* getXPGrid() const { return m_xpGrid; }
    AiBridgesCastSeqGrid* getCastSeqGrid() const { return m_castSeqGrid; }
    AiBridgesSegNameGrid* getSegNameGrid() const { return m_segNameGrid; }
    wxString getTitle() const;

private:
    // The working entry synchronised with its reference group (logged when there is none).
    void syncWorkingWithGroup();
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    TirNakProject* m_project;
    BridgesSegGroupItem* m_shown;
    BridgesSegGroupItem m_working;
    AiTitledSeparator m_title;
    AiBridgesXPGrid* m_xpGrid;
    AiBridgesCastSeqGrid* m_castSeqGrid;
    AiBridgesSegNameGrid* m_segNameGrid;

    wxDECLARE_EVENT_TABLE();
};

class AiBridgeSegGroupWidget : public wxWindow, public AiRemoteWindowBase, public AiItemsListBoxInterface {
public:
    AiBridgeSegGroupWidget(wxWindow* parent, AiRemoteWindowBase* owner, BridgesSegGroupList* list,
                           TirNakProject* project, const AIString* axisName);

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override { fillItems(names, current); }
    void fillItems(wxArrayString& names, int& current);
    void appendMenuItems(wxMenu* menu, int firstId) override;
    // "Add by spreadsheet".
    void menuCommand(int id, int firstId) override;
    void insertItem() override;
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void editItem() override {}
    void renameItem() override;
    void replaceItem() override {}
    void pushDownItem() override { pushDown(); }
    void pushUpItem() override { pushUp(); }
    void pushDown();
    void pushUp();
    int reorderCount() override { return itemCount(); }
    int itemCount() const { return m_list->m_count; }

    bool askItemName(AIString* name, const char* preset);
    // Stores the shown entry and synchronises every entry with its reference group.
    void sync(bool force);
    void addBySpreadsheet();

    AiItemsListBox* getListBox() const { return m_listBox; }
    AiSegGroupItemWidget* getItemWidget() const { return m_itemWidget; }

private:
    // The entry at the index shown, the list box refilled, the owner told.
    void showCurrent();
    void changed();
    void swap(int a, int b);
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    BridgesSegGroupList* m_list;
    TirNakProject* m_project;
    AiSegGroupItemWidget* m_itemWidget;
    AiItemsListBox* m_listBox;
    AiSizePos m_importSize;

    wxDECLARE_EVENT_TABLE();
};

#endif

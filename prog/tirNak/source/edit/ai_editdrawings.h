// The editor of a drawings item: its entries (a draw item of a bridge at a position, with the values that say
// where a cross section is cut) in a report list with a context menu, the entry dialog, the dialog of the cut
// position and the tabular edit of the four main columns, all on a working copy that reaches the item on Accept.
#ifndef TIRNAK_EDIT_AI_EDITDRAWINGS_H
#define TIRNAK_EDIT_AI_EDITDRAWINGS_H

#include "ai_grid.h"
#include "ai_itemslist.h"
#include "ai_modaldialog.h"
#include "edit/ai_editwindow.h"
#include "model/bidrawings.h"

class BIBridges;
class TirNakProject;
class wxButton;

enum AiEditDrawingsId {
    AiEditDrawings_Tabular = 13737,
    AiEditDrawings_EditItem = 13738,
    AiDrawAtomItem_DrawItem = 13737,
    AiDrawAtomItem_Bridge = 13738,
    AiDrawAtomItem_Details = 13741,
    AiDrawCSItem_Segment = 13737,
    AiDrawAtomGrid_ChooseItem = 6011
};

// The four main columns of every entry; rows can neither be added nor removed.
class AiDrawAtomGrid : public AiGrid {
public:
    AiDrawAtomGrid(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project, DrawAtomArray* entries);
    void fillGrid();
    // "Choose item" on the DrawItem and Bridge columns.
    void appendCellMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

private:
    bool menuCellInRange() const;

    TirNakProject* m_project;
    DrawAtomArray* m_entries;
};

class AiEditDrawAtomGrid : public AiModalSizePosDialog {
public:
    AiEditDrawAtomGrid(wxWindow* parent, const wxString& title, AiSizePos* record, TirNakProject* project,
                       DrawAtomArray* entries);
    void createControls(wxSizer* mainSizer) override;
    // The trimmed cells into DrawItem, Bridge, PosX and PosY of the entry of each row; Var1 to Var4 stay.
    bool acceptDialog() override;
    AiDrawAtomGrid* getGrid() const { return m_grid; }

private:
    TirNakProject* m_project;
    DrawAtomArray* m_entries;
    AiDrawAtomGrid* m_grid;
};

// Where a cross section of the entry is cut: at a face of a segment of the bridge's built sketch, or at a
// station. Writes Var1 to Var3 of the entry dialog's texts on OK; Var4 stays.
class AiEditDrawCSItem : public AiModalDialogBase {
public:
    AiEditDrawCSItem(wxWindow* parent, const wxString& title, const BIBridges* bridge, AIString* texts);
    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;

    int getBasedOn() const { return m_basedOn; }
    int getFace() const { return m_face; }

private:
    void enableByBasis();
    void chooseSegment();

    const BIBridges* m_bridge;
    AIString* m_texts;
    AIString m_segmentRef;
    AIString m_station;
    int m_basedOn; // 0 segment face, 1 station
    int m_face;    // 0 start, 1 end
    wxButton* m_segmentButton;
};

// One entry: the four main fields with the choosers of DrawItem and Bridge, and "Details" for the cut position.
class AiEditDrawAtomItem : public AiModalSizePosDialog {
public:
    AiEditDrawAtomItem(wxWindow* parent, const wxString& title, AiSizePos* record, TirNakProject* project,
                       DrawAtom* working);
    void createControls(wxSizer* mainSizer) override;
    // The eight texts into the working copy; always accepts.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;

    const AIString& getDescription() const { return m_texts[DrawAtom_FieldCount]; }

private:
    void updateDescription();
    void chooseName(int field, int kind);
    void editDetails();

    TirNakProject* m_project;
    DrawAtom* m_working;
    AIString m_texts[DrawAtom_FieldCount + 1]; // the eight fields, then the description
};

class AiEditDrawings : public AiEditWindow, public AiItemsListCtrlInterface {
public:
    AiEditDrawings(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // The entries into the item, which is recalculated; every open editor clears its results.
    void storeData() override;
    void onCommand(wxCommandEvent& event) override;

    // The list control's operations; those that need a selected entry do nothing without one.
    void itemSelected(int index) override { selectAtom(index); }
    void getTable(AiItemsListCtrlTable& table) override { fillAtomTable(table); }
    void insertItem() override { insertAtom(); }
    void deleteItem() override { deleteAtom(); }
    void appendItem() override { appendAtom(); }
    void cloneItem() override { insertCopyAfterSelected(); }
    void editItem() override { editAtom(); }
    void pushDownItem() override { pushAtomDown(); }
    void pushUpItem() override { pushAtomUp(); }

    void selectAtom(int index);
    void fillAtomTable(AiItemsListCtrlTable& table);
    // At the selected entry, or first without one.
    void insertAtom();
    void deleteAtom();
    void appendAtom();
    void insertCopyAfterSelected();
    void editAtom();
    // The selection stays on its row, not with the moved entry.
    void pushAtomDown();
    void pushAtomUp();

    // The entry dialog on the entry; true on OK, and only then is the entry overwritten.
    bool editAtomByDialog(DrawAtom* atom);

    const DrawAtomArray& getEntries() const { return m_drawings.m_entries; }
    AiItemsListCtrl* getListCtrl() const { return m_list; }
    int getSelectedIndex() const { return m_selected; }

private:
    BIDrawings* itemDrawings() const;
    int listSelection() const;
    void swapAtoms(int a, int b);

    TirNakProject* m_project;
    BIDrawings m_drawings;
    AiItemsListCtrl* m_list;
    int m_selected;
    AiSizePos m_gridSizePos;
    AiSizePos m_itemSizePos;
};

#endif

// The list pages of the axis editor: the station-dependent parameters and the secondary axes, each a list box of
// names beside the editor of the current entry. Switching the shown entry stores the edits of the one shown so
// far; deleting drops them.
#ifndef TIRNAK_EDIT_AI_AXISLISTS_H
#define TIRNAK_EDIT_AI_AXISLISTS_H

#include "ai_itemslist.h"
#include "ai_remotewindow.h"
#include "edit/ai_formulawidget.h"
#include "model/tn_formula.h"

#include <wx/window.h>

class AiAxisParamsItemWidget;
class AiAxisSideItemWidget;
class AiAxisSidePlanItemWidget;
class AiFormulaDoubleWidget;
class AIString;
class BIAxis;
class BIAxisParamList;
class BIAxisSideList;
class TirNakParamTrees;
class TNCSSideAxis;

// Shared slots of both pages that they leave alone.
class AiAxisListPage : public wxWindow, public AiRemoteWindowBase, public AiItemsListBoxInterface {
public:
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override {}
    void replaceItem() override {}
    void pushDownItem() override {}
    void pushUpItem() override {}
    int reorderCount() override { return 0; }
    void editItem() override { itemSelected(m_list->current); }

    // Every control on the page reports to the axis editor.
    void paramChanged(const char* name) override;
    AiItemsListBox* getListBox() const { return m_list; }
    wxString getCurrentLabel() const;

protected:
    AiAxisListPage(wxWindow* parent, AiRemoteWindowBase* owner);
    // The list box in a left column of the row.
    void addListColumn(wxSizer* row, bool scaledSpacer);
    // A name, not blank and none of the taken ones; false on cancel.
    bool askName(AIString* name, const char* preset, const AIStringList& taken);
    void setCurrentLabel(const AIString* name);

    AiRemoteWindowBase* m_owner;
    AiItemsListBox* m_list;
    AiTitledSeparator m_label;

private:
    void OnSize(wxSizeEvent& event);
    wxDECLARE_EVENT_TABLE();
};

class AiAxisParamsWidget : public AiAxisListPage {
public:
    AiAxisParamsWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisParamList* list, BIAxis* axis,
                       const TNNumberFormat* format);

    void loadList();
    void storeList();
    bool askItemName(AIString* name, const char* preset);
    void updateCurrentLabel();

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void renameItem() override;

    AiAxisParamsItemWidget* getTable() const { return m_table; }

private:
    void showParam(int index);

    BIAxisParamList* m_params;
    AiAxisParamsItemWidget* m_table;
};

class AiAxisSideWidget : public AiAxisListPage {
public:
    AiAxisSideWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisSideList* list, BIAxis* axis,
                     TirNakParamTrees* stationValues, const TNNumberFormat* format);

    void loadList();
    void storeList();
    bool askItemName(AIString* name, const char* preset);
    void updateCurrentLabel();
    // The header copies into the current secondary axis.
    void storeHeader();
    // The header copies and fields from the axis; null disables them and leaves the copies.
    void loadHeader(TNCSSideAxis* side);

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void renameItem() override;

    AiAxisSidePlanItemWidget* getPlanTable() const { return m_planTable; }
    AiAxisSideItemWidget* getElevTable() const { return m_elevTable; }
    AiFormulaDoubleWidget* getField(int i) const { return m_fields[i]; }
    const TNFormula& getHeaderFormula(int i) const { return m_header[i]; }

private:
    // Both tables store their edits and the header goes back into the current axis.
    void storeShown();
    // Both tables on the axis (or empty for null).
    void showTables(TNCSSideAxis* side);

    BIAxisSideList* m_sides;
    AiAxisSidePlanItemWidget* m_planTable;
    AiAxisSideItemWidget* m_elevTable;
    int m_active;
    TNFormula m_header[4]; // Start, End, plan and elevation station offsets
    AiFormulaDoubleWidget* m_fields[4];
};

#endif

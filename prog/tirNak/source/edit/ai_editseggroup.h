// The editor of a segment group item: the entries (segments items and segment blocks) with their connection
// points and report points on page "Segments", the internal and external tendons on their own pages, and the
// group-wide synchronisation, report-point and information commands. Everything works on a working copy of the
// group that reaches the item only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITSEGGROUP_H
#define TIRNAK_EDIT_AI_EDITSEGGROUP_H

#include "ai_grid.h"
#include "ai_itemslist.h"
#include "ai_modaldialog.h"
#include "bridge/biseggroup.h"
#include "edit/ai_editwindow.h"
#include "edit/ai_formulawidget.h"
#include "model/tn_numberformat.h"

class AIStringList;
class AiTendonWidget;
class SegGroupPointArray;
class TendonPointSelector;
class TirNakProject;
class wxNotebook;

// Commands of the segment group editor and its entry editor.
enum AiEditSegGroupId {
    AiSegGroup_Info = 13727,
    AiSegGroup_Sync = 13736,
    AiSegGroup_SetXP = 13737,
    AiSegGroup_AllUsed = 13738,
    AiSegGroup_NoneUsed = 13739,
    AiSegGroup_NameUsed = 13740,
    AiSegGroup_NameUnnamed = 13741
};

// The report points of the shown entry: name (read-only), Used (check) and the re-name.
class AiSegGroupPpGrid : public AiGrid {
public:
    AiSegGroupPpGrid(wxWindow* parent, AiRemoteWindowBase* owner, SegGroupPointArray* points, const wxString& name);

    // One row per point; then the colours.
    void fillReportPoints();
    // Re-name cells green where the point is used, grey where not.
    void colourReportPoints();

    SegGroupPointArray* m_points;
};

// The shown entry: its connection points and its report points, on a local copy written back by storeEntry.
class AiSegGroupSegmentItemWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiSegGroupSegmentItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project,
                                SegGroupItemList* list);

    // The entry (none: disabled, empty) into the local copy and the controls.
    void setEntry(SegGroupItem* entry);
    // The grid and the local copy into the shown entry; nothing without one.
    void storeEntry();

    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;

    SegGroupItem* getEntry() const { return m_entry; }
    const SegGroupItem& getLocalCopy() const { return m_local; }
    AiSegGroupPpGrid* getGrid() const { return m_grid; }
    wxString getTitle() const;

private:
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);

    SegGroupItem* m_entry;
    SegGroupItem m_local;
    TirNakProject* m_project;
    AiRemoteWindowBase* m_owner;
    SegGroupItemList* m_list;
    AiSegGroupPpGrid* m_grid;
    AiTitledSeparator m_title;

    wxDECLARE_EVENT_TABLE();
};

// The list of entries beside the entry editor.
class AiSegGroupSegmentWidget : public wxWindow, public AiRemoteWindowBase, public AiItemsListBoxInterface {
public:
    AiSegGroupSegmentWidget(wxWindow* parent, AiRemoteWindowBase* owner, SegGroupItemList* list,
                            TirNakProject* project);

    // The list's current entry in the entry editor, and the list box refilled.
    void showCurrent();

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override;
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void editItem() override;
    void renameItem() override {}
    void replaceItem() override;
    void pushDownItem() override;
    void pushUpItem() override;
    int reorderCount() override { return m_list->m_count; }

    AiItemsListBox* getListBox() const { return m_listBox; }
    AiSegGroupSegmentItemWidget* getItemWidget() const { return m_itemWidget; }

private:
    void addEntry(int index);
    void swapWithCurrent(int other);
    void changed();
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    SegGroupItemList* m_list;
    AiSegGroupSegmentItemWidget* m_itemWidget;
    AiItemsListBox* m_listBox;
    TirNakProject* m_project;
    AiSizePos m_selectSizePos;

    wxDECLARE_EVENT_TABLE();
};

// The information table on the group's segments: a header, then index, name, segment type and precast type per
// segment of the last casting-sequence build.
void aiSegGroupInfoLines(const SegGroupItemList& list, AIStringList* lines);

class AiEditSegGroup : public AiEditWindow {
public:
    AiEditSegGroup(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);
    ~AiEditSegGroup() override;

    void loadData() override;
    // The shown entry and both tendon pages into the working copy, the copy into the item, the item recalculated.
    void storeData() override;
    void onCommand(wxCommandEvent& event) override;

    const SegGroupItemList& getWorkingCopy() const { return m_list; }
    AiSegGroupSegmentWidget* getSegmentWidget() const { return m_segments; }
    AiTendonWidget* getTendonWidget(int kind) const { return kind == 0 ? m_tendonIntern : m_tendonExtern; }
    wxNotebook* getNotebook() const { return m_notebook; }
    TendonPointSelector* getSelector() const { return m_selector; }

private:
    SegGroupItemList* itemList() const;
    // The entry editor's entry again, the list box, the tendon pages and the bound controls.
    void reloadShown();
    void showInfo();

    AiSegGroupSegmentWidget* m_segments;
    AiTendonWidget* m_tendonIntern;
    AiTendonWidget* m_tendonExtern;
    SegGroupItemList m_list;
    TendonPointSelector* m_selector;
    AiSizePos m_infoSizePos;
    TirNakProject* m_project;
    TNNumberFormat m_format;
    wxNotebook* m_notebook;
};

#endif

// The editor of a segment block: its segments in a list box with a context menu beside the editor of the current
// entry's two connection points, all on a working copy of the block that reaches the item on Accept.
#ifndef TIRNAK_EDIT_AI_EDITSEGBLOCK_H
#define TIRNAK_EDIT_AI_EDITSEGBLOCK_H

#include "ai_itemslist.h"
#include "bridge/bisegblock.h"
#include "edit/ai_editwindow.h"
#include "edit/ai_formulawidget.h"

#include <wx/window.h>

class TirNakProject;

enum AiSegBlockId { AiSegBlock_SetSegmentXP = 13737 };

// The shown entry's segment XP and block XP, bound to a working copy that is saved into the entry before every
// list operation, on a change of row and on Accept.
class AiSegBlockSegmentItemWidget : public wxWindow, public AiRemoteWindowBase {
public:
    AiSegBlockSegmentItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TirNakProject* project);

    // The entry shown (enabled, a copy in the controls), or none (disabled, emptied); titled after it.
    void showEntry(SegBlockSegItem* entry);
    // The working copy into the shown entry; nothing without one.
    void saveShownEntry();

    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;

    SegBlockSegItem* getShownEntry() const { return m_shown; }
    const SegBlockSegItem& getWorkingEntry() const { return m_working; }
    wxString getTitle() const;

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    TirNakProject* m_project;
    SegBlockSegItem* m_shown;
    SegBlockSegItem m_working;
    AiTitledSeparator m_title;

    wxDECLARE_EVENT_TABLE();
};

class AiSegBlockSegmentWidget : public wxWindow, public AiRemoteWindowBase, public AiItemsListBoxInterface {
public:
    AiSegBlockSegmentWidget(wxWindow* parent, AiRemoteWindowBase* owner, SegBlockSegmentList* list,
                            TirNakProject* project);

    void itemSelected(int index) override { selectEntry(index); }
    void getItems(wxArrayString& names, int& current) override;
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override { insertEntry(); }
    void deleteItem() override { deleteEntry(); }
    void appendItem() override { appendEntry(); }
    void cloneItem() override { cloneEntry(); }
    // A double click selects the row again.
    void editItem() override;
    void renameItem() override {}
    void replaceItem() override { replaceEntry(); }
    void pushDownItem() override { pushEntryDown(); }
    void pushUpItem() override { pushEntryUp(); }
    int reorderCount() override { return m_list->m_count; }

    void selectEntry(int index);
    // A new entry of a chosen segments item: appended, resp. before the current entry; it becomes current.
    void appendEntry();
    void insertEntry();
    // These need a shown entry.
    void cloneEntry();
    void replaceEntry();
    void deleteEntry();
    // The current entry moves, and the current index with it.
    void pushEntryDown();
    void pushEntryUp();

    // The entry editor shows the list's current entry; the list box is refilled.
    void showCurrent();
    AiItemsListBox* getListBox() const { return m_listBox; }
    AiSegBlockSegmentItemWidget* getItemWidget() const { return m_itemWidget; }

private:
    void addEntry(bool append);
    void swapWithCurrent(int other);
    void changed();
    void OnSize(wxSizeEvent& event);

    AiRemoteWindowBase* m_owner;
    SegBlockSegmentList* m_list;
    TirNakProject* m_project;
    AiSegBlockSegmentItemWidget* m_itemWidget;
    AiItemsListBox* m_listBox;

    wxDECLARE_EVENT_TABLE();
};

class AiEditSegBlock : public AiEditWindow {
public:
    AiEditSegBlock(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // The shown entry saved, the working list into the item, which is recalculated.
    void storeData() override;
    void onCommand(wxCommandEvent&) override {}

    const SegBlockSegmentList& getWorkingList() const { return m_list; }
    AiSegBlockSegmentWidget* getSegmentWidget() const { return m_widget; }

private:
    SegBlockSegmentList* itemSegBlock() const;

    TirNakProject* m_project;
    SegBlockSegmentList m_list;
    AiSegBlockSegmentWidget* m_widget;
};

#endif

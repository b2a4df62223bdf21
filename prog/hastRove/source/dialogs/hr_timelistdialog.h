// "Time List": the project's named time items, each a sequence of stages (day, name, x, y, z), edited on a copy.
// Leaving an item stores its table first, so an edit is either stored or the switch refused; the project's list
// changes only on OK.
#ifndef HASTROVE_DIALOGS_HR_TIMELISTDIALOG_H
#define HASTROVE_DIALOGS_HR_TIMELISTDIALOG_H

#include <vector>

#include "ai_itemslist.h"
#include "ai_tedialog.h"
#include "model/hr_records.h"

class HrvData;

enum HRTimeListColumn {
    HRTimeCol_Day = 0,
    HRTimeCol_Stage = 1,
    HRTimeCol_Values = 2, // X, Y, Z
    kHRTimeColumns = 5,
};

enum HRTimeListButton {
    HRTimeList_Resize = 0,
};

class HrvTimeListDialog : public AiTEModalSizePosDlg, public AiItemsListBoxInterface {
public:
    HrvTimeListDialog(wxWindow* parent, HrvData* data, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Stores the current item; on success the project's time list becomes the working list.
    bool acceptDialog() override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    // The table back into the current item and from there into its working-list item (nothing to do when
    // unchanged or when the item is not in the list). False, with "Errors in data!" shown, when the table is
    // invalid; the working list is then unchanged.
    bool storeCurrentItem();
    // Validates the table into the current item; the problems appended to message.
    bool readStageTable(AIString& message);

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override {}
    void deleteItem() override;
    void appendItem() override;
    void cloneItem() override;
    void editItem() override {}
    void renameItem() override;
    void replaceItem() override {}
    void pushDownItem() override {}
    void pushUpItem() override {}
    int reorderCount() override { return 0; }

    AiGrid* grid() const { return m_grid; }
    AiItemsListBox* listBox() const { return m_box; }
    const std::vector<HRTimeHistItem>& workingList() const { return m_list; }
    const HRTimeHistItem& currentItem() const { return m_current; }
    bool isChanged() const { return m_changed; }

private:
    // Index of the current item in the working list; -1 when it is not there.
    int currentIndex() const;
    void fillTable();
    // Asks a name that no item has; false on Cancel.
    bool askNewName(AIString& name, const char* start);

    HrvData* m_data;
    std::vector<HRTimeHistItem> m_list;
    HRTimeHistItem m_current;
    bool m_changed = false;
    AiItemsListBox* m_box = nullptr;
    AiGrid* m_grid = nullptr;
};

#endif

// Beside the canvas of a diagram, one selection window per group of selection entries: the group's entries in a
// table (name, view state on the entry's colour, flash check) with buttons to add and delete entries, hide the
// whole group and clear the flash marks. Every change goes into the diagram's working selection and then to the
// diagram frame through its view master, which redraws and stores the diagram into its item.
#ifndef TIRNAK_DIAGRAM_AI_GRIDSEL_H
#define TIRNAK_DIAGRAM_AI_GRIDSEL_H

#include "ai_grid.h"

#include <wx/window.h>

#include <vector>

class AiSelDataAll;
class AiSelDataItem;
class AiViewMaster;

// Command ids of the selection window's buttons.
enum GridSelWindowId {
    GridSelWindow_Add = 13723,
    GridSelWindow_Delete = 13724,
    GridSelWindow_ClearFlash = 13726,
    GridSelWindow_Info = 13727
};

// Most entry dialogs one add or edit shows before it gives up on a name.
const int kAiSelMaxNameAttempts = 20;

class AiGridSel : public AiGrid {
public:
    AiGridSel(wxWindow* parent, AiRemoteWindowBase* owner, int id, AiSelDataAll* data, AiViewMaster* master, int group);

    // One row per entry of the group in list order; rows are inserted or deleted at the top.
    void fillGrid();
    // Flash state 0 for every entry of the group, refilled, redrawn, stored.
    void clearFlash();

    // Every row naming an entry (the first of that name): "View" read as an int when it is one, "Flash" "1" or
    // not; then the canvas redraws and the frame stores the view.
    void dataChanged() override;
    // Edits the row's entry in the entry dialog until its name is its own or free; false when the row names
    // no entry.
    bool cellDClicked() override;
    bool rowLabelClicked(wxGridEvent& event) override;

    // The entry named in the row's name cell; null outside the table or for a name no entry has.
    AiSelDataItem* entryOfRow(int row) const;

private:
    AiSelDataAll* m_data;
    AiViewMaster* m_master;
    int m_group;
};

class GridSelWindow : public wxWindow, public AiGridRemoteWindowBase {
public:
    GridSelWindow(wxWindow* parent, AiSelDataAll* data, int group, AiViewMaster* master);

    // The group's hide flag into its entries, the table refilled, the controls reloaded.
    void refresh();
    // Adds an entry copied from the row's entry, or of a kind the user chooses when the row is -1.
    void addItem(int templateRow);
    // Deletes the row's entry unless it was built automatically.
    void deleteEntry(int row);

    void paramChanged(const char* name) override;

    AiGridSel* grid() const { return m_grid; }
    int group() const { return m_group; }
    // The width the pane needs so that no text of its buttons and check box is cut, in the window's font.
    int neededWidth() const;

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    // The one selected row, or -1 with none or several.
    int singleSelectedRow() const;
    void storeChange();

    AiGridSel* m_grid;
    // The controls of the two rows above the table, left to right.
    std::vector<wxWindow*> m_rows[2];
    AiViewMaster* m_master;
    AiSelDataAll* m_data;
    int m_group;

    wxDECLARE_EVENT_TABLE();
};

// "Choose Type" over the kinds a diagram of the dimension offers (1: 2D, 2: 3D): true with the chosen kind; false
// on Cancel and, without asking, for another dimension.
bool aiChooseSelDataItemType(int dimension, int* kind);

#endif

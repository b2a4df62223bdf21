// Beside the canvas of a diagram window, one selection window per item group: the group's items in a table
// (name, visibility state, flash check) with buttons to add and delete items, hide the whole group and clear the
// flashes. Every change goes into the selection data and then to the diagram window through its view master.
#ifndef VELTRIX_TRIXVELGL_AI_GLSELWINDOW_H
#define VELTRIX_TRIXVELGL_AI_GLSELWINDOW_H

#include "ai_grid.h"

#include <wx/window.h>

class AiSelDataAll;
class AiSelDataItem;
class AiViewMaster;

class AiGridSel : public AiGrid {
public:
    AiGridSel(wxWindow* parent, AiRemoteWindowBase* owner, int id, AiSelDataAll* data, AiViewMaster* master, int group);

    // The group's items in array order: name (white when used, light grey when not; read-only), visibility state
    // on the item's colour, flash check.
    void fill();
    // Every item of the group unflashed.
    void clearFlash();

    // The grid's texts into the items it names; then the canvas repaints and the project is marked changed. The
    // grid calls it after every edit, paste and check toggle.
    void dataChanged() override;
    // Edits the item of the double-clicked row by the program's dialog; false when the row names no item.
    bool cellDClicked() override;
    bool rowLabelClicked(wxGridEvent& event) override;

private:
    // The edit of an item through up to 20 dialogs until its name is free; true after OK with a valid name.
    bool editUntilNameValid(AiSelDataItem& working, const AIString& oldName);

    AiSelDataAll* m_data;
    AiViewMaster* m_master;
    int m_group;
};

class GridSelWindow : public wxWindow, public AiGridRemoteWindowBase {
public:
    static const int kAddId = 5999;
    static const int kDeleteId = 6000;
    static const int kInfoId = 6001;
    static const int kClearFlashId = 6003;

    GridSelWindow(wxWindow* parent, AiSelDataAll* data, int group, AiViewMaster* master);
    ~GridSelWindow() override = default;

    // Group hide flag into the items, the grid refilled, the controls reloaded.
    void refresh();
    // Adds an item copied from the row's item, or of a type the program offers when the row is no row of the grid.
    void addItem(int templateRow);

    void paramChanged(const char* name) override;

    AiGridSel* grid() const { return m_grid; }

private:
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    // The one selected row, or -1.
    int singleSelectedRow() const;

    AiGridSel* m_grid;
    AiViewMaster* m_master;
    AiSelDataAll* m_data;
    int m_group;

    wxDECLARE_EVENT_TABLE();
};

// Most dialogs the user gets for a name before the command gives up.
const int kAiMaxNameAttempts = 20;

#endif

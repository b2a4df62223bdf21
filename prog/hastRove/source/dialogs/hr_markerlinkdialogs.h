// The link choosers of the marker table (a control point, a joint face) and the positions a marker takes in every
// stage. Each edits only a record its caller owns.
#ifndef HASTROVE_DIALOGS_HR_MARKERLINKDIALOGS_H
#define HASTROVE_DIALOGS_HR_MARKERLINKDIALOGS_H

#include "ai_itemslist.h"
#include "ai_modaldialog.h"
#include "model/hr_markerlinks.h"

class wxButton;
class AiGrid;
class HrvData;
class HRMarkerArray;

enum HRMarkerLinkButton {
    HRMarkerLink_Component = 0,
    HRMarkerLink_Segment = 1,
    HRMarkerLink_ControlPoint = 2,
};

// With a single component the link names it and the component cannot be changed.
class HrvMarkerLinkCpDialog : public AiModalSizePosDialog {
public:
    HrvMarkerLinkCpDialog(wxWindow* parent, HrvData* data, HRCpLink* link, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;
    // OK only when the control point exists ("Invalid data!" otherwise).
    bool acceptDialog() override;

    // "Segment" only for an existing component, "ControlPoint" only when it has the segment.
    void updateButtons();

private:
    HrvData* m_data;
    HRCpLink* m_link;
    wxButton* m_buttons[3] = {nullptr, nullptr, nullptr};
};

class HrvMarkerLinkJointFaceDialog : public AiModalSizePosDialog {
public:
    HrvMarkerLinkJointFaceDialog(wxWindow* parent, HrvData* data, HRJointFaceLink* link, AiSizePos* record);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    void paramChanged(const char* name) override;
    // StEn from the side chosen; OK only when the face exists and, with "Surface System", has one.
    bool acceptDialog() override;

    void updateButtons();

private:
    HrvData* m_data;
    HRJointFaceLink* m_link;
    int m_side;
    wxButton* m_buttons[2] = {nullptr, nullptr};
};

// "Marker Stage and Position": a list of the markers that only selects, and the stages of the selected one.
class HrvMarkerShowStagesDialog : public AiModalSizePosDialog, public AiItemsListBoxInterface {
public:
    // current: the marker shown, owned by the caller, which keeps it between openings.
    HrvMarkerShowStagesDialog(wxWindow* parent, AiSizePos* record, HrvData* data, AIString* current,
                              HRMarkerArray* markers);

    void createControls(wxSizer* mainSizer) override;
    // One row per stage of the current marker; one row with the marker's position without stages; none when no
    // marker has the name.
    void fillGrid();

    void itemSelected(int index) override;
    void getItems(wxArrayString& names, int& current) override;
    void appendMenuItems(wxMenu*, int) override {}
    void menuCommand(int, int) override {}
    void insertItem() override {}
    void deleteItem() override {}
    void appendItem() override {}
    void cloneItem() override {}
    void editItem() override {}
    void renameItem() override {}
    void replaceItem() override {}
    void pushDownItem() override {}
    void pushUpItem() override {}
    int reorderCount() override { return 0; }

    AiGrid* grid() const { return m_grid; }
    AiItemsListBox* listBox() const { return m_list; }

private:
    AIString* m_current;
    HrvData* m_data;
    HRMarkerArray* m_markers;
    AiGrid* m_grid = nullptr;
    AiItemsListBox* m_list = nullptr;
};

#endif

// "Tabular segment and control point input": a new project's geometry from three pasted tables (segments with
// their control points, the joints, the casting sequences), one after the other in one grid.
#ifndef LUMVAR_FRAME_LV_CLOUDNEWDIALOG_H
#define LUMVAR_FRAME_LV_CLOUDNEWDIALOG_H

#include "ai_modaldialog.h"
#include "model/cy_settings.h"
#include "model/cy_tabular.h"

class AiGrid;
class wxButton;
class wxStaticText;
class wxTextCtrl;

enum LVCloudNewButton {
    LVCloudNewButton_Resize = 0,
    LVCloudNewButton_Paste = 1,
};

class LVCloudNewDialog : public AiModalDialogBase {
public:
    // Numbers are shown and entered in the project's units and decimals.
    LVCloudNewDialog(wxWindow* parent, const CYSettings& projectSettings);

    // OK: checks the current step's table; the last step closes the dialog, the others lead to the next.
    bool acceptDialog() override { return validate(); }
    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override { GetTableFromClipboard(event.GetId()); }

    bool validate();
    // Resize (0) or Paste (1).
    void GetTableFromClipboard(int id);

    void showSegmentTable();
    void showJointTable();
    void showCastSeqTable();
    bool readSegmentTable();
    bool readJointTable();
    bool checkCastSeqTable();

    const CYTabularData& tabularData() const { return m_data; }
    int step() const { return m_step; }
    AiGrid* grid() const { return m_grid; }
    wxTextCtrl* infoText() const { return m_info; }

private:
    void setColumns(int step, int rows);
    void highlightStep(int step);
    void showRefusal(const char* title, const AIString& text);

    CYTabularData m_data;
    CYSettings m_settings;
    int m_step = 0;
    AiGrid* m_grid = nullptr;
    wxTextCtrl* m_info = nullptr;
    wxStaticText* m_labels[3] = {};
    wxButton* m_resize = nullptr;
    wxButton* m_paste = nullptr;
};

#endif

// "Tabular segment and control point input": a new component from a table of control points (segment, point,
// station, x, y, z), typed or pasted; read-only, the AsCast control points of the assemble component.
#ifndef HASTROVE_DIALOGS_HR_NEWDIALOG_H
#define HASTROVE_DIALOGS_HR_NEWDIALOG_H

#include "ai_modaldialog.h"

class AiGrid;
class HrvData;

// Button ids of the dialog's own buttons.
enum HRNewButton {
    HRNew_Resize = 0,
    HRNew_Paste = 1,
};

// Table columns.
enum HRNewColumn {
    HRNewCol_Segment = 0,
    HRNewCol_CpName = 1,
    HRNewCol_Station = 2,
    HRNewCol_X = 3,
    kHRNewColumns = 6,
};

class HrvNewDialog : public AiModalDialogBase {
public:
    HrvNewDialog(wxWindow* parent, HrvData* data, bool readOnly);

    void createControls(wxSizer* mainSizer) override;
    // Checks every row, then adds one component; on false nothing is added and the dialog stays open.
    bool acceptDialog() override;
    void onOtherButton(wxCommandEvent& event) override;

    // The clipboard's table of six columns replaces the grid; anything else is only logged.
    void getTableFromClipboard();
    void showAssembleComponent();

    AiGrid* grid() const { return m_grid; }

private:
    HrvData* m_data;
    bool m_readOnly;
    AiGrid* m_grid = nullptr;
};

#endif

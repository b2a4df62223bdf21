// Editing a mould's (or a long-line bulkhead's) control points in the coordinates of the survey station the
// calling dialog fixed; they are stored relative to the bulkhead system.
#ifndef LUMVAR_SETUP_CY_MOULDEDITPL_H
#define LUMVAR_SETUP_CY_MOULDEDITPL_H

#include "ai_modaldialog.h"
#include "model/cy_equipment.h"
#include "setup/cy_mouldpointgrid.h"

enum MouldEditPLButton { MouldEditPLButton_Resize = 1 };

class MouldEditPLDialog : public AiModalDialogBase {
public:
    MouldEditPLDialog(wxWindow* parent, const wxString& title, CYSettings* settings,
                      const TTAiList<CYSurveyStation>* stations);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Rebuilds the points from the table, in the bulkhead system; every row becomes a point. A coordinate cell whose
    // text is not one number is named and refused (the points stay as they were); an empty cell gives 0.
    bool acceptDialog() override;

    // The row's trimmed name and its position in metres (0 for a cell that is no number).
    CYNamedPoint readRow(int row) const;
    CYMouldBHPointGrid* grid() const { return m_grid; }

    NamedPointList m_points;
    AIString m_stationName;
    CPLocSystem3D m_bulkheadSystem;
    CYSettings* m_settings;
    const TTAiList<CYSurveyStation>* m_stations;

private:
    bool isLocal() const { return m_stationName == "Local"; }

    CYMouldBHPointGrid* m_grid = nullptr;
};

#endif

// The dialog "Global Points System": the relative system in which global points are entered (active or not, its
// origin, three angles) and whether entered points include precamber. It edits a copy of the project's system and
// writes it back on OK; the global points themselves stay where they are.
#ifndef LUMVAR_ALIGN_CY_GLOBPOINTSSYSTEMDIALOG_H
#define LUMVAR_ALIGN_CY_GLOBPOINTSSYSTEMDIALOG_H

#include "ai_modaldialog.h"
#include "model/cy_globpoints.h"

class AiGrid;
class CYCumulData;

class CYGlobalPointsSystemDialog : public AiModalDialogBase {
public:
    CYGlobalPointsSystemDialog(wxWindow* parent, CYCumulData* model);

    void createControls(wxSizer* mainSizer) override;
    // Refuses a "SysPos" cell that holds text but no number (the message names the cell); a blank cell is 0, a cell
    // still showing what the dialog wrote keeps the stored coordinate. Then the copy becomes the project's system
    // with its axes recomputed. On false the project is not changed.
    bool acceptDialog() override;

    AiGrid* posGrid() const { return m_posGrid; }

    CYGlobPointsSystem m_system;

private:
    CYCumulData* m_model;
    AiGrid* m_posGrid = nullptr;
    AIString m_writtenTexts[3];
};

#endif

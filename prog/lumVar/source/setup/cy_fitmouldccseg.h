// The dialog that fits the start- and end-joint systems of a conjugate segment standing in the mould and, from
// them, the mould's bulkhead system, its conjugate end system and its control points.
#ifndef LUMVAR_SETUP_CY_FITMOULDCCSEG_H
#define LUMVAR_SETUP_CY_FITMOULDCCSEG_H

#include "ai_tedialog.h"
#include "fit/cy_ccsegfit.h"
#include "model/cy_equipment.h"
#include "model/cy_settings.h"
#include "setup/cy_fitmouldgrid.h"

class FinSegment;

class CYFitMouldCCSeg : public AiTEModalDlg {
public:
    // Sets the working mould's control points and conjugate end system from the segment first.
    CYFitMouldCCSeg(wxWindow* parent, const wxString& title, CYMould* mould, CYSettings* settings, AIString* remark,
                    const FinSegment* segment);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Closes only after a successful fit of both joints.
    bool acceptDialog() override;
    void gridChanged(const char* gridName) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    // The "Fit system" button.
    void fitSystem();

    FitMouldGrid* fitGrid() const { return m_fitGrid; }
    MouldSysGrid* startPastFitGrid() const { return m_startPastFitGrid; }
    MouldSysGrid* endPastFitGrid() const { return m_endPastFitGrid; }
    bool validFit() const { return m_validFit; }

    const FinSegment* m_segment;
    CYSettings* m_settings;
    CYMould* m_mould;
    AIString* m_remark;
    NamedPointList m_points;
    CPLocSystem3D m_preEndSystem;
    CYCCSegFitSets m_sets;

private:
    FitMouldGrid* m_fitGrid = nullptr;
    MouldSysGrid* m_startPastFitGrid = nullptr;
    MouldSysGrid* m_endPastFitGrid = nullptr;
    bool m_validFit = false;
};

#endif

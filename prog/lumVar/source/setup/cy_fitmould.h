// The dialog in which a mould's bulkhead system (or a long-line mould's secondary bulkhead system) is fitted to
// its surveyed control points and, on OK, written into the caller's working copy of the mould.
#ifndef LUMVAR_SETUP_CY_FITMOULD_H
#define LUMVAR_SETUP_CY_FITMOULD_H

#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "model/cy_equipment.h"
#include "model/cy_settings.h"
#include "setup/cy_fitmouldgrid.h"

// Fit options of the caller; the long-line one fits the secondary bulkhead.
enum CYFitMouldOption {
    CYFitMouldOption_MouldPoints = 1,
    CYFitMouldOption_ConjugatePoints = 2,
    CYFitMouldOption_LongLine = 3,
};
enum CYFitMouldButton { CYFitMouldButton_Fit = 1 };

class CYFitMould : public AiTEModalDlg {
public:
    // points: where the points should be, local to the pre-fit system (copied; none for null).
    CYFitMould(wxWindow* parent, const wxString& title, CYMould* mould, CYSettings* settings, AIString* remark,
               const NamedPointList* points, const TTAiList<CYSurveyStation>* stations, int fitOption);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Writes the last successful fit into the mould; refused with a message without one. Nothing is written
    // otherwise.
    bool acceptDialog() override;
    void paramChanged(const char* name) override;
    void gridChanged(const char* gridName) override;
    void gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) override;

    // Pre columns in the chosen station's coordinates (global for none).
    void fillPrePositions(bool resetWeights);
    // True with the result stored and shown; the report takes the fit's text.
    bool conductFitMouldSystem(AIString& report);
    // The "Fit system" button: fit, then the information text.
    void fitSystem();

    FitMouldVirtualGrid* fitGrid() const { return m_fitGrid; }
    MouldSysGrid* pastFitGrid() const { return m_pastFitGrid; }
    bool validFit() const { return m_validFit; }
    const CPLocSystem3D& fittedSystem() const { return m_fittedSystem; }

    CYSettings* m_settings;
    CYMould* m_mould;
    AIString* m_remark;
    AIString m_stationName;
    NamedPointList m_points;
    const TTAiList<CYSurveyStation>* m_stations;
    int m_fitVersion = 1;
    int m_fitOption;
    int m_fixedSys;
    CPLocSystem3D m_preFitSystem;

private:
    const CYSurveyStation* chosenStation() const;

    FitMouldVirtualGrid* m_fitGrid = nullptr;
    MouldSysGrid* m_pastFitGrid = nullptr;
    CPLocSystem3D m_fittedSystem;
    bool m_validFit = false;
    AIStringList m_stationItems;
};

// The first station of the name; null for an empty name or none of the list.
const CYSurveyStation* cyFindSurveyStation(const TTAiList<CYSurveyStation>* stations, const AIString& name);

#endif

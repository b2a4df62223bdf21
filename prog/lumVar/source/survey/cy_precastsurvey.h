// The survey of a segment's mould before casting: the mould's bulkhead points, the conjugate segment's joint (or the
// secondary bulkhead) and the match-cast segment's global items are measured from a survey station; the bulkhead
// system and the conjugate joint are fitted, the result is shown as a pre-cast survey report, a dump is queued and
// the measurements are stored as a named pre-cast survey set. The pane of the casting step and the dialog of
// further sets both build on PreCastSegSurveyBase.
#ifndef LUMVAR_SURVEY_CY_PRECASTSURVEY_H
#define LUMVAR_SURVEY_CY_PRECASTSURVEY_H

#include "fit/cy_mouldfit.h"
#include "model/cy_equipment.h"
#include "model/cy_report.h"
#include "model/cy_survey.h"
#include "shared/ai_reportinfo.h"

class CYCumulData;
class CYGlobLineStepItemsTable;
class CYGlobPosStepItemsTable;
struct CYMeasPoint;
class CYTargLineStepItemsTable;
class FinSegment;
class GuiRelTestEngIFA;
struct CYSurveyStation;
class wxSizer;
class wxWindow;

// Command ids of the pane.
enum { CYPreCastId_SetIdeal = 6000, CYPreCastId_Import = 6001 };

// Captions of the three global-item tables (also the titles of their report tables).
extern const char* const kCyPreCastGlobPosCaption;
extern const char* const kCyPreCastGlobLineCaption;
extern const char* const kCyPreCastTargLineCaption;

// Fit points of the conjugate segment ("CS_" + name; up-cast: descending SegIndex, SubSeg, SegPos) placed with the
// mould system, or of the secondary bulkhead ("SB_" + name). False (list empty) for a base segment without a real
// secondary bulkhead. title receives the block's title, part the report part's name and type; fixedSys the mode.
bool cyCollectPreCastConjPoints(NamedPointList& out, const FinSegment& segment, const CPLocSystem3D& mouldSys,
                                AIString& title, CYGenSegData& part, int& fixedSys);

class PreCastSegSurveyBase {
public:
    PreCastSegSurveyBase(wxWindow* host, CYCumulData* model, bool pane);

    // ---- input (preparing) ----
    bool collectConjFitPoints();
    // The mould system for the survey (given replaces the stored bulkhead system), in the station's frame.
    CPLocSystem3D surveyMouldSystem(const CPLocSystem3D* given = nullptr) const;
    const CPLocSystem3D* stationSystem() const;

    // ---- evaluation ----
    // Checks the tables, fits, builds the report, shows it; true only when it was accepted with OK.
    bool evaluatePreCastSurvey();
    bool fitPreCastMouldSystem(AIString& text);
    void buildPreCastReportParts(const CPLocSystem3D& G0, const CPLocSystem3D& G1, const CPLocSystem3D* station);
    void collectGlobalItems();
    void fillGlobPosTable();
    void fillGlobLineTable();
    void fillTargLineTable();
    // Name checks, mould fit check, then the set is stored (and the mould moved); on false nothing changed.
    // The dump of an accepted report is queued here, once the checks passed.
    bool validatePreCastSurvey();

    // ---- commands and events both hosts share ----
    void setIdeal();
    // Measured texts of the fit grids and tables from the device points.
    void importMeasPoints(TTAiList<CYMeasPoint>& points);
    void invalidateFits();
    void onStationChanged();
    void onFitModeText(const char* gridName, int row, const char* text);
    void onGridChanged(const char* gridName);
    void onSkipToggled(const char* gridName, int row, int col, bool state);

    int m_updateMould = 1;
    wxWindow* m_host;
    GuiRelTestEngIFA* m_relTestEngine;
    CYMouldFitData m_mouldFit;
    CYMouldFitData m_conjFit;
    SurveyGlobPointList m_globPoints;
    SurveyLineList m_globLines;
    SurveyLineList m_targLines;
    wxSizer* m_globPosBlock = nullptr;
    wxSizer* m_globLineBlock = nullptr;
    wxSizer* m_targLineBlock = nullptr;
    CYGlobPosStepItemsTable* m_globPosTable = nullptr;
    CYGlobLineStepItemsTable* m_globLineTable = nullptr;
    CYTargLineStepItemsTable* m_targLineTable = nullptr;
    CYMouldRef m_mouldRef;
    const TTAiList<CYSurveyStation>* m_stations;
    FinSegment* m_segment = nullptr;
    CYCumulData* m_model;
    AIString m_surveyStationName;
    AIString m_surveyName;
    AIString m_comment;
    AIString m_segmentName;
    AIString m_mouldTitle;
    AIString m_conjTitle;
    ReportInfo m_reportInfo;
    PreCastSurvey* m_editSet = nullptr;
    unsigned char m_pane;
    unsigned char m_validMouldFit = 0;
    unsigned char m_validConjFit = 0;
    int m_conjFixedSys = 0;
    CYCastReport m_report;
    // Set by an evaluation whose report was accepted: the dump goes out with the stored set.
    bool m_dumpPending = false;

protected:
    // Both fit grids show the edited set's points (mould rows first) and the planned positions.
    void showStoredAndPlanned();
    void recordForReleaseTest();
};

#endif

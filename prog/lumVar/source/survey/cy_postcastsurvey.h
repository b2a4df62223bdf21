// The survey of a segment after casting: the segment's control points are measured from a survey station where the
// segment stands in the casting yard, its system in the yard is fitted to them, and the result is stored with the
// segment as a named post-cast survey set. One set can be chosen to set out the next segments. The pane of the
// casting step and the dialog of further sets both build on PostCastSegSurveyBase, which holds the input, the fit
// and the storing.
#ifndef LUMVAR_SURVEY_CY_POSTCASTSURVEY_H
#define LUMVAR_SURVEY_CY_POSTCASTSURVEY_H

#include "fit/cy_mouldfit.h"
#include "shared/ai_reportinfo.h"

class CYCumulData;
class FinSegment;
class GuiRelTestEngIFA;
struct CYSurveyStation;
struct PostCastSurvey;
class wxWindow;

// Command id of "Fit system".
enum { CYPostCastId_FitSystem = 1 };

// One fit point per control point of every sub-segment, in sub-segment and list order, leaving out the points whose
// measured position was skipped at casting; planned position: the measured position in the segment's frame placed
// with the system before fit. The list is emptied first.
void cyCollectPostCastFitPoints(NamedPointList& out, const FinSegment& segment, const CPLocSystem3D& preFit);

class PostCastSegSurveyBase {
public:
    // pane: the casting step's pane (the set always becomes the one for setting out) or the dialog.
    PostCastSegSurveyBase(wxWindow* host, CYCumulData* model, bool pane);

    // Every command of a host comes here first: records the grid and the press for a release test; for "Fit system"
    // (id 1) fits, shows the result and returns true. Any other id: false.
    bool fitPostCastMouldSystem(int id);
    // Checks the input and stores the set; on false a message was shown and the segment is not changed. Besides
    // the fit and the name, every measured cell must still be a number.
    bool applyPostCastSurvey();

    // The system of the chosen survey station, null for the yard's own frame.
    const CPLocSystem3D* stationSystem() const;

    wxWindow* m_host;
    GuiRelTestEngIFA* m_relTestEngine;
    FinSegment* m_segment = nullptr;
    AIString m_surveyStationName;
    AIString m_surveyName;
    AIString m_comment;
    ReportInfo m_reportInfo;
    CYCumulData* m_model;
    const TTAiList<CYSurveyStation>* m_stations;
    CYMouldFitData m_fit;
    PostCastSurvey* m_editSet = nullptr;
    unsigned char m_validFit = 0;
    int m_useForSetOut;
    unsigned char m_pane;

protected:
    // The input of a survey of the segment, before the controls show it: the edited set's texts (or the proposed
    // name), the station, the system before fit and the fit points.
    void startSurvey(FinSegment* segment, PostCastSurvey* editSet, const CPLocSystem3D& preFit);
    // The fit grid in use shows the names, the edited set's stored points and the planned positions.
    void fillFitGrid();
    // Planned positions in the chosen station's frame; asNew also resets the weights.
    void showPlannedPositions(bool asNew);
    // The events both hosts handle alike.
    void onStationChanged();
    void onFitGridChanged(const char* gridName);
    void onFitModeText(const char* gridName, int row, const char* text);
};

// Grids whose name begins with this are fit grids.
bool cyIsPostCastFitGrid(const char* gridName);

#endif

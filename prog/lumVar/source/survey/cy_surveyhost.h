// What the survey hosts (the pre-cast and post-cast survey panes and dialogs) do alike: the station choice, the
// proposed name of a new set, the name checks before a set is stored, the report information a survey starts
// with, and the stored points of a set in and out of a fit grid.
#ifndef LUMVAR_SURVEY_CY_SURVEYHOST_H
#define LUMVAR_SURVEY_CY_SURVEYHOST_H

#include "ai_typedtext.h"
#include "model/cy_survey.h"

#include "tt_ailist.h"

class AIStringList;
class AiRemoteWindowBase;
class CYMouldFitData;
class FitMouldVirtualGrid;
struct CYSurveyStation;
struct ReportInfo;
class wxBoxSizer;
class wxSizer;
class wxWindow;

// The station entry that stands for the yard's own frame (global positions).
extern const char* const kCySurveyCastingYard;

// "Casting Yard", then the name of every survey station of the yard (none for null); the station named current is
// marked as the selection ("Casting Yard" itself never is).
void cySurveyStationChoices(AIStringList& items, const TTAiList<CYSurveyStation>* stations, const AIString& current);
// The system of the first station of that name; null without one ("Casting Yard", a blank or unknown name).
const CPLocSystem3D* cySurveyStationSystem(const TTAiList<CYSurveyStation>* stations, const AIString& name);

// What the head rows of a survey pane or dialog edit.
struct CYSurveyHeadTexts {
    AIString& segmentName;
    AIString& surveyName;
    AIString& comment;
    AIStringList& stationItems;
    const TTAiList<CYSurveyStation>* stations;
    AIString& stationName;
    AIString& unitsText;
};
// Adds the head of a survey window to sizer: segment (read-only) and survey names in one row, then the comment.
// Returns the row of the survey station and the units (read-only), not yet added, so a window can put buttons of
// its own on it.
wxBoxSizer* cyAddSurveyHeadRows(wxWindow* window, AiRemoteWindowBase* owner, wxSizer* sizer,
                                const CYSurveyHeadTexts& texts, int labelWidth);

enum CYSurveySetKind {
    CYSurveySetKind_PreCast = 0,
    CYSurveySetKind_PostCast = 1,
};
// "Pre-cast survey %d" or "Post-cast survey %d" with the number of sets plus 1.
AIString cyProposedSurveySetName(int kind, int setCount);

enum CYSurveyNameCheck {
    CYSurveyNameCheck_Ok = 0,
    CYSurveyNameCheck_Blank = 1,
    CYSurveyNameCheck_InUse = 2,
};

// Trims the name in place, then: blank, or another set of the list than the edited one (null for a new set)
// has exactly that name.
template <class Set> int cyCheckSurveySetName(AIString& name, const CYSurveySetList<Set>& sets, const Set* edited) {
    aiTrimTyped(name);
    if (name.isEmpty())
        return CYSurveyNameCheck_Blank;
    for (const Set& set : sets)
        if (&set != edited && set.m_name == name)
            return CYSurveyNameCheck_InUse;
    return CYSurveyNameCheck_Ok;
}
// Shows the message of a failed check on the host; true for CYSurveyNameCheck_Ok.
bool cyReportSurveyNameCheck(wxWindow* host, int check);

// The report information of the edited set, or, for a new set, the defaults stamped with the current time.
void cyStartSurveyReportInfo(ReportInfo& block, const CYReportInfo* fromSet);

// Of a host's pair of fit grids, shows the weighted one when the project fits with weights, else the plain one,
// hides the other and returns the one shown.
FitMouldVirtualGrid* cyShowFitGridOfPair(FitMouldVirtualGrid* plain, FitMouldVirtualGrid* weighted, bool withWeights);
// A pane's pair of fit grids gets a narrow least width, so that a table wider than the pane scrolls inside it
// instead of widening the pane.
void cyNarrowFitGrids(FitMouldVirtualGrid* plain, FitMouldVirtualGrid* weighted);
// The fit grid in use gets one row per fit point, reset (fit all, nothing measured) and named after the points.
void cyResetFitGridRows(CYMouldFitData& fit);

// A set's stored points as the fit grids read them back, in order.
void cySurveyPointsToMeasCps(const SurveyPointList& points, CYSurveyMeasCpList& out);
// The first row of the fit grid in use whose measured cell of an axis taking part is no number, or -1. Stored
// points are read from the grid when the set is stored, after the fit: such a row would be stored half converted.
int cyFirstUnreadableGridRow(const CYMouldFitData& fit);
// The message for that row on the host ("Invalid measurement data in row %d", counted from 1).
void cyReportUnreadableGridRow(wxWindow* host, int row);
// Appends one point per row of the fit grid in use: fit mode, measured position in the grid's frame (metres,
// absolute) and weights. Nothing without a grid.
void cyAppendGridSurveyPoints(SurveyPointList& out, const CYMouldFitData& fit);

#endif

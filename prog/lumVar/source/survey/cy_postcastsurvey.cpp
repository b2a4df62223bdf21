/*
 * Carries one post-cast survey of a segment from its measured points to a stored survey set.
 * startSurvey takes over the segment and its points, fillFitGrid shows them,
 * fitPostCastMouldSystem computes the mould system and applyPostCastSurvey writes the result into
 * the segment. The steps share m_fit and m_validFit: starting a survey or a new fit clears the
 * valid flag, and only a successful fit sets it, without which nothing is applied.
 */
#include "survey/cy_postcastsurvey.h"

#include "ai_grid.h"
#include "ai_gtegrid.h"
#include "ai_gteitem.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "survey/cy_surveyhost.h"

#include <cstring>
#include <wx/intl.h>

namespace {

const char* const kFitGridPrefix = "MouldFitGrid";

// The release test replays what was typed: the fit-mode, measured and weight columns.
void recordFitGrid(GuiRelTestEngIFA* engine, CYFitMouldTable* table) {
    // Casts across from the table interface to the grid behind it. The result is null for a null
    // table as well as for one that is not an AiGrid, so one check covers both.
    AiGrid* grid = dynamic_cast<AiGrid*>(table);
    if (!engine || !grid || !engine->isRecording())
        return;
    AIString columns;
    cyAppendStepNumbers(columns, table->hasWeights());
    AiGTETable recorded;
    readFromGrid(recorded, grid, columns.text());
    engine->miscAction(AiGTE_SetTable, toAIString(grid->getName()).text(), "", &recorded);
}

// Compares addresses and never reads through set, so it can be asked about a set that no longer
// exists.
bool isSetOf(const FinSegment& segment, const PostCastSurvey* set) {
    for (const PostCastSurvey& s : segment.m_segSurveys)
        if (&s == set)
            return true;
    return false;
}

} // namespace

// A prefix is enough, so several fit grids can have names such as "MouldFitGrid2". A null name
// gives false.
bool cyIsPostCastFitGrid(const char* gridName) {
    return gridName && strncmp(gridName, kFitGridPrefix, strlen(kFitGridPrefix)) == 0;
}

// Measured positions are local to the segment and are moved into the global system by preFit: with
// an unrotated preFit at (10, 0, 0), a point at (1, 2, 3) becomes (11, 2, 3). Points marked as
// skipped are left out.
void cyCollectPostCastFitPoints(NamedPointList& out, const FinSegment& segment, const CPLocSystem3D& preFit) {
    out.clear();
    for (int s = 0; s < segment.countSub(); ++s)
        for (const ControlPoint3D& cp : segment.sub(s).m_cps)
            if (!cp.m_posRealSkipped)
                out.append(cp.m_name, cpLocalToGlobal(cp.m_posReal, preFit));
}

// A null model is allowed: engine, stations and settings are then null too. In a pane the set
// starts as the one used for setting out, in a dialog it does not.
PostCastSegSurveyBase::PostCastSegSurveyBase(wxWindow* host, CYCumulData* model, bool pane)
    : m_host(host), m_relTestEngine(model ? model->m_settings.m_relTestEngine : nullptr), m_model(model),
      m_stations(model ? &model->m_castYard.m_surveyStations : nullptr), m_useForSetOut(pane ? 1 : 0),
      m_pane(pane ? 1 : 0) {
    m_fit.m_settings = model ? &model->m_settings : nullptr;
}

// Looked up by name on each call, so a changed station name counts from the next call on.
const CPLocSystem3D* PostCastSegSurveyBase::stationSystem() const {
    return cySurveyStationSystem(m_stations, m_surveyStationName);
}

void PostCastSegSurveyBase::startSurvey(FinSegment* segment, PostCastSurvey* editSet, const CPLocSystem3D& preFit) {
    m_segment = segment;
    m_editSet = editSet;
    // Cleared before the early return, so a fit of the previous segment cannot be applied after
    // this call.
    m_validFit = 0;
    if (!segment)
        return;
    m_surveyStationName = segment->m_surveName;
    if (editSet) {
        m_surveyName = editSet->m_name;
        m_comment = editSet->m_comment;
    } else {
        m_surveyName = cyProposedSurveySetName(CYSurveySetKind_PostCast, segment->m_segSurveys.count());
        m_comment.clear();
    }
    // A new set passes null, so there is no stored report information to start from.
    cyStartSurveyReportInfo(m_reportInfo, editSet ? &editSet->m_reportInfo : nullptr);
    // The same preFit goes into the fit and into the points collected below; the two must stay
    // together, as the points are global positions computed with it.
    m_fit.m_preFitSystem = preFit;
    cyCollectPostCastFitPoints(m_fit.m_points, *segment, preFit);
}

void PostCastSegSurveyBase::fillFitGrid() {
    if (!m_fit.m_fitGrid)
        return;
    // The rows are reset first, then filled with the stored measurements of an edited set, and
    // with the planned positions last. The planned positions count as new only when no set is
    // edited.
    cyResetFitGridRows(m_fit);
    if (m_editSet) {
        CYSurveyMeasCpList stored;
        cySurveyPointsToMeasCps(m_editSet->m_points, stored);
        m_fit.showMeasured(stored.first(), stationSystem());
    }
    showPlannedPositions(!m_editSet);
}

void PostCastSegSurveyBase::showPlannedPositions(bool asNew) {
    m_fit.showPrePositions(asNew, stationSystem());
}

bool PostCastSegSurveyBase::fitPostCastMouldSystem(int id) {
    // Recorded before the button press and before the results are cleared, so a replay finds the
    // typed values in the table when it presses the button.
    recordFitGrid(m_relTestEngine, m_fit.m_fitGrid);
    if (m_relTestEngine)
        m_relTestEngine->bufferButtonPressed(id, "FitSys");
    if (id != CYPostCastId_FitSystem)
        return false;
    // Old results and the old valid flag go before the fit starts, so a failed fit leaves nothing
    // of an earlier one that could be applied.
    if (m_fit.m_fitGrid)
        m_fit.m_fitGrid->clearFitResults();
    cyClearGridCells(m_fit.m_pastFitGrid);
    m_validFit = 0;
    AIString report;
    CYFitPointRecordList scratch;
    if (m_fit.conductFitMouldSystem(report, stationSystem(), CYFixedSys_None, scratch))
        m_validFit = 1;
    AIString text;
    if (!m_validFit)
        text.append("Error occured on fitting bulkhead system of mould!\n\n");
    text.append(report);
    // No dialog while the test engine is running, as it would wait for someone to close it.
    if (!m_relTestEngine || !m_relTestEngine->isRunning())
        showAiText(m_host, _("Information on fitting bulkhead system of mould"), toWxString(text), wxDefaultSize);
    // True means that the button was handled, also when the fit failed; m_validFit tells about
    // success.
    return true;
}

bool PostCastSegSurveyBase::applyPostCastSurvey() {
    if (!m_segment)
        return false;
    // The set may have been deleted meanwhile (the dialog of further sets): the survey then makes a new one.
    if (m_editSet && !isSetOf(*m_segment, m_editSet))
        m_editSet = nullptr;
    // The checks come before the first write, so a refused survey neither changes a set nor leaves
    // an empty new one behind.
    if (!m_validFit) {
        showAiMessage(m_host, _("No valid fit system!"),
                      m_pane ? _("Not valid fit system to apply!\nEither commit valid fit or skip this dialog!")
                             : _("Not valid fit system to apply!\nEither commit valid fit or cancel this dialog!"));
        return false;
    }
    if (!cyReportSurveyNameCheck(m_host, cyCheckSurveySetName(m_surveyName, m_segment->m_segSurveys, m_editSet)))
        return false;
    // The index of the first row that cannot be read; a negative value means that there is none.
    const int unreadable = cyFirstUnreadableGridRow(m_fit);
    if (unreadable >= 0) {
        cyReportUnreadableGridRow(m_host, unreadable);
        return false;
    }
    PostCastSurvey* set = m_editSet ? m_editSet : m_segment->m_segSurveys.appendNew();
    // Remembered so that applying again updates this set instead of adding another.
    m_editSet = set;
    if (m_surveyStationName.isBlank())
        m_surveyStationName = kCySurveyCastingYard;
    // Emptied first because the grid's points are appended below; a second apply would otherwise
    // double them.
    set->m_points.clear();
    set->m_name = m_surveyName;
    set->m_surStaName = m_surveyStationName;
    set->m_comment = m_comment;
    set->m_sys = m_fit.m_fittedSystem;
    set->m_reportInfo = m_reportInfo.m_info;
    cyAppendGridSurveyPoints(set->m_points, m_fit);
    // The segment refers to its set for setting out by name. With the flag off, the reference is
    // cleared only if it holds this set's name, so a choice of another set stays.
    if (m_useForSetOut)
        m_segment->m_surNameToSOCh = set->m_name;
    else if (m_segment->m_surNameToSOCh == set->m_name)
        m_segment->m_surNameToSOCh.clear();
    return true;
}

void PostCastSegSurveyBase::onStationChanged() {
    showPlannedPositions(false);
}

// Changes in other grids are ignored by name, as they do not affect the colours of the fit rows.
void PostCastSegSurveyBase::onFitGridChanged(const char* gridName) {
    if (cyIsPostCastFitGrid(gridName))
        m_fit.colourRows();
}

// Colours the row from the text passed in, without reading the mode back from the grid.
void PostCastSegSurveyBase::onFitModeText(const char* gridName, int row, const char* text) {
    if (!cyIsPostCastFitGrid(gridName))
        return;
    CYSkipFlags flags;
    cyFitModeToSkipFlags(cyFitModeFromText(text), flags);
    m_fit.colourCells(row, flags);
}

/*
 * Runs the modal dialog that creates a further pre-cast survey set or edits a stored one, leaving
 * fitting and storing to PreCastSegSurveyBase. The constructor only records its inputs;
 * createControls then loads the texts, the report part and the two fit grids, or shows just a
 * notice when there is nothing to survey. Edits in fields and grids are passed to the shared base
 * handlers. OK evaluates and then validates, while Delete removes the edited set and closes the
 * dialog with the OK result as well.
 */
#include "survey/cy_precastsurveydialog.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "setup/cy_fitmouldgrid.h"
#include "survey/cy_surveyhost.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <cstring>

namespace {

// Used for the default label width and for the head rows, so both label columns line up.
constexpr int kLabelWidth = 70;

// The cast gives both branches of the conditional one pointer type; two sibling grid classes have
// no common type by themselves. Only the name belonging to the chosen class is used.
FitMouldVirtualGrid* newFitGrid(wxWindow* parent, AiRemoteWindowBase* owner, bool withWeights, const char* plainName,
                                const char* weightName) {
    FitMouldVirtualGrid* grid =
        withWeights ? static_cast<FitMouldVirtualGrid*>(new FitMouldWeightGrid(parent, owner, 0, weightName))
                    : new FitMouldGrid(parent, owner, 0, 0, plainName);
    grid->hideFitColumns();
    return grid;
}

} // namespace

// Takes the segment as an argument because the constructor needs the title before m_segment is
// assigned. A segment named 12 gives "PreCast Survey to Seg '12'", a null one empty quotes.
wxString cyPreCastSurveyDialogTitle(const FinSegment* segment) {
    AIString title;
    title.appendFormat("PreCast Survey to Seg '%s'", segment ? segment->m_name.text() : "");
    return toWxString(title);
}

CYPreCastSegSurveyDialog::CYPreCastSegSurveyDialog(wxWindow* parent, FinSegment* segment, CYCumulData* model,
                                                   const CYMouldRef& mouldRef,
                                                   const TTAiList<CYSurveyStation>* stations, PreCastSurvey* editSet,
                                                   GuiRelTestEngIFA* engine)
    : AiTEModalSizePosDlg(parent, engine, cyPreCastSurveyDialogTitle(segment), nullptr,
                          AI_DIALOG_OK | AI_DIALOG_CANCEL),
      PreCastSegSurveyBase(this, model, false) {
    m_relTestEngine = engine;
    // The base starts with 1; here the mould update is off until the user ticks it.
    m_updateMould = 0;
    m_segment = segment;
    m_mouldRef.assign(mouldRef);
    // A null list keeps the pointer the base constructor left.
    if (stations)
        m_stations = stations;
    m_editSet = editSet;
    disableAiDialogEscape(*this);
}

CYPreCastSegSurveyDialog::~CYPreCastSegSurveyDialog() = default;

// Gives null when the fit data holds no grid or one of another class, so callers must test the
// result.
FitMouldVirtualGrid* CYPreCastSegSurveyDialog::mouldGrid() const {
    return dynamic_cast<FitMouldVirtualGrid*>(m_mouldFit.m_fitGrid);
}

FitMouldVirtualGrid* CYPreCastSegSurveyDialog::conjGrid() const {
    return dynamic_cast<FitMouldVirtualGrid*>(m_conjFit.m_fitGrid);
}

void CYPreCastSegSurveyDialog::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(kLabelWidth);
    const int border = aiScale(2);
    const bool noMould = !m_segment || cyIsNoMouldName(m_segment->m_mouldName);
    // A segment without a mould can still be surveyed if m_finSegPre is set; then only the
    // conjugate block can appear. The null test comes first because the rest dereferences
    // m_segment.
    if (!m_segment || (noMould && !m_segment->m_finSegPre)) {
        mainSizer->Add(createAiInfoWindow(this, _("No mould was used with this base-segment! No survey enabled!"), -1),
                       1, wxEXPAND | wxALL, border);
        m_buttons = AI_DIALOG_CANCEL;
        return;
    }
    m_surveyEnabled = true;
    const CYSettings& settings = m_model->m_settings;
    // Without a mould the part takes the name of m_finSegPre, which the return above has proved
    // non-null, but keeps the mould type.
    m_report.m_parts[0] = CYGenSegData();
    m_report.m_parts[0].setNameAndType(noMould ? m_segment->m_finSegPre->m_name.text() : m_segment->m_mouldName.text(),
                                       CYGenSegType_Mould);
    m_segmentName = m_segment->m_name;
    m_surveyStationName = m_segment->m_surveName;
    if (m_editSet) {
        m_surveyName = m_editSet->m_name;
        m_comment = m_editSet->m_comment;
    } else {
        m_surveyName = cyProposedSurveySetName(CYSurveySetKind_PreCast, m_segment->m_preCastSurveys.count());
    }
    cyStartSurveyReportInfo(m_reportInfo, m_editSet ? &m_editSet->m_reportInfo : nullptr);

    m_unitsText = cyUnitsLabel(settings.TypeOfUnits);
    wxBoxSizer* station = cyAddSurveyHeadRows(
        this, this, mainSizer,
        {m_segmentName, m_surveyName, m_comment, m_stationItems, m_stations, m_surveyStationName, m_unitsText},
        kLabelWidth);
    mainSizer->Add(station, 0, wxEXPAND);
    addReportInfoControls(&m_reportInfo, this, mainSizer, this, false);

    const bool withWeights = settings.FitMouldWithWeight != 0;
    m_mouldFit.m_points.clear();
    // Both systems start equal, so before a fit the fitted system shows no movement. They are set
    // without a mould too.
    m_mouldFit.m_preFitSystem = m_segment->m_mouldPreCastEye;
    m_mouldFit.m_fittedSystem = m_segment->m_mouldPreCastEye;
    if (!noMould) {
        for (const CpPosJointBH& p : m_segment->m_slMouldCpList) {
            // Point A1 becomes "Mould A1", which keeps it apart from the CS_ and SB_ names of the
            // conjugate block.
            AIString name("Mould ");
            name.append(p.m_name);
            m_mouldFit.m_points.append(name, p.m_posIdeal);
        }
        m_mouldTitle.clear();
        m_mouldTitle.appendFormat("Mould '%s'", m_segment->m_mouldName.text());
        mainSizer->Add(new wxStaticText(this, wxID_ANY, toWxString(m_mouldTitle)), 0, wxALL, border);
        FitMouldVirtualGrid* grid =
            newFitGrid(this, this, withWeights, "MouldFitGridNotWeight", "MouldFitGridHasWeight");
        // The row reset receives only the fit data, so the points and the grid must both be in it
        // beforehand.
        m_mouldFit.m_fitGrid = grid;
        // The proportions 50 here and 100 below share the height one to two: 300 pixels would
        // split into 100 and 200.
        mainSizer->Add(grid, 50, wxEXPAND | wxALL, border);
        cyResetFitGridRows(m_mouldFit);
    }
    if (collectConjFitPoints()) {
        mainSizer->Add(new wxStaticText(this, wxID_ANY, toWxString(m_conjTitle)), 0, wxALL, border);
        FitMouldVirtualGrid* grid =
            newFitGrid(this, this, withWeights, "ConBHFitGridNotWeight", "ConBHFitGridHasWeight");
        m_conjFit.m_fitGrid = grid;
        mainSizer->Add(grid, 100, wxEXPAND | wxALL, border);
        cyResetFitGridRows(m_conjFit);
        // The joint system relative to the segment is composed with the survey's mould system, so
        // the conjugate start position follows the mould. The order of the arguments matters, as
        // composing systems is not commutative.
        m_conjFit.m_preFitSystem =
            cpComposeSystems(m_segment->relativeJointSystem(), m_segment->mouldSystemForSurvey());
        m_conjFit.m_fittedSystem = m_conjFit.m_preFitSystem;
    }
    // Comes after both blocks because it writes into both grids.
    showStoredAndPlanned();

    // The control's name is also compared in paramChanged, so the two must be changed together.
    mainSizer->Add(new AiXmlCheckEdit(this, this, _("Update Mould"), "TickUpdateMould_Name", &m_updateMould, 140), 0,
                   wxALL, border);
    setCtrlToolTip("TickUpdateMould_Name", _("Tick to update Mould and Setting out past accept ('OK') this dialog!"));
    updateCtrls(nullptr);
    updateReportInfoControls(&m_reportInfo, this);
}

// Depends on m_surveyEnabled, which createControls sets, and so must run after it. A new set gets
// no Delete button; the result tells whether one was added.
bool CYPreCastSegSurveyDialog::createExtraButtons(wxSizer* buttonRow) {
    if (!m_editSet || !m_surveyEnabled)
        return false;
    buttonRow->AddStretchSpacer();
    wxButton* remove = createAiRowButton(this, CYPreCastId_Delete, _("Delete"));
    remove->SetToolTip(_("Delete this segment survey set"));
    buttonRow->Add(remove, 0, wxALL, aiScale(5));
    buttonRow->AddSpacer(aiScale(2));
    return true;
}

// The order counts: validation stores the set, so a report not accepted with OK must stop before
// it.
bool CYPreCastSegSurveyDialog::acceptDialog() {
    if (!evaluatePreCastSurvey() || !validatePreCastSurvey())
        return false;
    // The caller moves the mould only when "Update Mould" is ticked: the stored set alone must be saved too.
    m_model->markModified();
    return true;
}

void CYPreCastSegSurveyDialog::deleteSurveySet() {
    if (!m_editSet || !m_segment)
        return;
    if (!askAiYesNo(this, _("Are You Sure?"), _("Are you sure to delete this survey set?")))
        return;
    // On failure the set pointer is kept, the model is not marked and the dialog is not ended.
    if (!m_segment->m_preCastSurveys.remove(static_cast<const PreCastSurvey*>(m_editSet))) {
        showAiMessage(this, _("Internal Error!"), _("Internal error deleting: Item not found!"));
        return;
    }
    // Cleared at once so that no later handler works on the removed set.
    m_editSet = nullptr;
    m_model->markModified();
    // The OK result is given although no survey was evaluated, so the caller cannot tell a
    // deletion from an accepted set by this result alone.
    endWithButton(wxID_OK);
}

void CYPreCastSegSurveyDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == CYPreCastId_Delete && m_editSet) {
        deleteSurveySet();
        return;
    }
    editReportInfo(&m_reportInfo, event.GetId(), &m_model->m_castYard, this, this);
}

void CYPreCastSegSurveyDialog::paramChanged(const char* name) {
    AiTEModalSizePosDlg::paramChanged(name);
    // The update tick does not enter the fits, so they stay valid. The null test must precede
    // strcmp, and any other named field, even the comment, invalidates them.
    if (!name || strcmp(name, "TickUpdateMould_Name") == 0)
        return;
    invalidateFits();
    if (strcmp(name, "Mould_SurvName") == 0)
        onStationChanged();
}

void CYPreCastSegSurveyDialog::gridChanged(const char* gridName) {
    onGridChanged(gridName);
}

// The column is dropped, since grid name and row identify the fit mode. The converted text lives
// only until the call returns, so the handler must not keep the pointer.
void CYPreCastSegSurveyDialog::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    onFitModeText(gridName, row, toAIString(text).text());
}

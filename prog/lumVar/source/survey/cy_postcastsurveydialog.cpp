/*
 * Builds and runs the modal dialog that adds a further survey set to a cast segment or edits one
 * of its sets. The constructor loads the input through startSurvey, createControls ties the
 * controls to those members and registers the grids with m_fit, and the button and grid events are
 * passed on to the shared survey base. Accepting stores the set through applyPostCastSurvey, while
 * Delete removes the edited set directly. The input has to be loaded first, because createControls
 * decides by m_segment and its mould whether there is a survey at all, and createExtraButtons
 * relies on that decision.
 */
#include "survey/cy_postcastsurveydialog.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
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
#include <wx/statline.h>

#include <cstring>

namespace {

constexpr int kLabelWidth = 70;

// Only adds the caption and blocks cell editing, as the systems shown are results and not input;
// the caller keeps the grid pointer to fill it.
wxSizer* systemColumn(wxWindow* parent, const wxString& caption, MouldSysGrid* grid) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(parent, column, caption, 20, 2);
    grid->EnableEditing(false);
    column->Add(grid, 1, wxEXPAND | wxALL, aiScale(2));
    return column;
}

} // namespace

// Called while the base class is being constructed, before the constructor's null check, so a null
// segment has to give a title with an empty name.
wxString cyPostCastSurveyDialogTitle(const FinSegment* segment) {
    AIString title;
    title.appendFormat("Additional Survey of Seg '%s'", segment ? segment->m_name.text() : "");
    return toWxString(title);
}

CYPostCastSegSurveyDialog::CYPostCastSegSurveyDialog(wxWindow* parent, FinSegment* segment, CYCumulData* model,
                                                     PostCastSurvey* editSet, GuiRelTestEngIFA* engine)
    : AiTEModalSizePosDlg(parent, engine, cyPostCastSurveyDialogTitle(segment), nullptr,
                          AI_DIALOG_OK | AI_DIALOG_CANCEL),
      PostCastSegSurveyBase(this, model, false) {
    // The dialog works with the engine it was opened with, whichever one the survey base was set
    // up with.
    m_relTestEngine = engine;
    disableAiDialogEscape(*this);
    if (!segment)
        return;
    // An edited set starts from the system stored with it, a new one from the segment's cast
    // system in the yard.
    startSurvey(segment, editSet, editSet ? editSet->m_sys : segment->m_sysCastInCastYard);
    // The choice for setting out is kept by name, so the box starts ticked only when the edited
    // set bears the chosen name; a new set starts unticked.
    m_useForSetOut = editSet && editSet->m_name == segment->m_surNameToSOCh ? 1 : 0;
}

CYPostCastSegSurveyDialog::~CYPostCastSegSurveyDialog() = default;

void CYPostCastSegSurveyDialog::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(kLabelWidth);
    const int border = aiScale(2);
    // Without a segment or a mould only the notice and Cancel are left. m_surveyEnabled stays
    // false on this path, so createExtraButtons adds nothing either.
    if (!m_segment || cyIsNoMouldName(m_segment->m_mouldName)) {
        mainSizer->Add(createAiInfoWindow(this, _("No mould was used with this segment! No survey enabled!"), -1), 1,
                       wxEXPAND | wxALL, border);
        m_buttons = AI_DIALOG_CANCEL;
        return;
    }
    m_surveyEnabled = true;
    const CYSettings& settings = m_model->m_settings;
    m_segmentName = m_segment->m_name;

    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Segment"), "Segment_Name", &m_segmentName), 0, wxEXPAND | wxALL,
                   border);
    setCtrlsEditable("Segment_Name", false);
    setCtrlToolTip("Segment_Name", _("Name of segment"));
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Survey"), "Survey_Name", &m_surveyName), 0, wxEXPAND | wxALL,
                   border);
    setCtrlToolTip("Survey_Name", _("Name of this segment survey"));
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Comment"), "Comment_Name", &m_comment), 0, wxEXPAND | wxALL,
                   border);
    setCtrlToolTip("Comment_Name", _("Comment for convenience"));
    mainSizer->AddSpacer(aiScale(10));

    wxBoxSizer* station = new wxBoxSizer(wxHORIZONTAL);
    // The choices are filled first because the combo box is created with a pointer to this list.
    cySurveyStationChoices(m_stationItems, m_stations, m_surveyStationName);
    station->Add(new AiXmlComboBoxEdit(this, this, _("Surv. station"), "Mould_SurvName", &m_stationItems,
                                       &m_surveyStationName, kLabelWidth, 140),
                 0, wxALL, border);
    m_unitsText = cyUnitsLabel(settings.TypeOfUnits);
    station->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name", &m_unitsText), 0, wxALL, border);
    setCtrlsEditable("Units_Name", false);
    mainSizer->Add(station, 0, wxEXPAND);
    addReportInfoControls(&m_reportInfo, this, mainSizer, this, false);

    if (settings.FitMouldWithWeight)
        m_grid = new FitMouldWeightGrid(this, this, 0, "MouldFitGridHasWeight");
    else
        m_grid = new FitMouldGrid(this, this, 0, 0, "MouldFitGridNotWeight");
    // fillFitGrid writes to the grid registered in m_fit, so the registration has to come before
    // that call.
    m_fit.m_fitGrid = m_grid;
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);
    fillFitGrid();

    mainSizer->Add(createAiInfoWindow(this, _("See 'Options' to use fitting weights"), -1), 0, wxEXPAND | wxALL,
                   border);
    wxButton* fit =
        new wxButton(this, CYPostCastId_FitSystem, _("Fit system"), wxDefaultPosition, aiScaledSize(120, 40));
    fit->SetToolTip(_("Commit fitting system"));
    mainSizer->Add(fit, 0, wxALIGN_CENTER | wxALL, border);

    MouldSysGrid* before = new MouldSysGrid(this);
    // Filled once here, since the system before fit is already fixed by the constructor; the grid
    // past fit is registered with m_fit to receive the result.
    cyShowSystemInGrid(before, m_fit.m_preFitSystem, settings);
    m_pastGrid = new MouldSysGrid(this);
    m_fit.m_pastFitGrid = m_pastGrid;
    wxBoxSizer* systems = new wxBoxSizer(wxHORIZONTAL);
    systems->Add(systemColumn(this, _("Bulkhead system before fit"), before), 1, wxEXPAND);
    systems->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND | wxALL,
                 border);
    systems->Add(systemColumn(this, _("Bulkhead system past fit"), m_pastGrid), 1, wxEXPAND);
    mainSizer->Add(systems, 0, wxEXPAND);
    updateCtrls(nullptr);
    updateReportInfoControls(&m_reportInfo, this);
}

bool CYPostCastSegSurveyDialog::createExtraButtons(wxSizer* buttonRow) {
    if (!m_surveyEnabled)
        return false;
    buttonRow->AddStretchSpacer();
    buttonRow->Add(new AiXmlCheckEdit(this, this, _("SetOut"), "survToSetoutChld", &m_useForSetOut, -2), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, aiScale(2));
    setCtrlToolTip("survToSetoutChld", _("Use this survey to setout next segments"));
    buttonRow->AddSpacer(aiScale(2));
    // A new survey has nothing stored yet, so Delete is offered only for an existing set.
    if (m_editSet) {
        wxButton* remove = createAiRowButton(this, CYPostCastId_Delete, _("Delete"));
        remove->SetToolTip(_("Delete this segment survey set"));
        buttonRow->Add(remove, 0, wxALL, aiScale(5));
        buttonRow->AddSpacer(aiScale(2));
    }
    return true;
}

bool CYPostCastSegSurveyDialog::acceptDialog() {
    return applyPostCastSurvey();
}

void CYPostCastSegSurveyDialog::deleteSurveySet() {
    if (!m_editSet || !m_segment)
        return;
    if (!askAiYesNo(this, _("Are You Sure?"), _("Are you sure to delete this survey set?")))
        return;
    // The set's stored name, not the one in the field: the field may have been edited meanwhile.
    const AIString storedName = m_editSet->m_name;
    // Removing destroys the set, which is why its name was copied before. If the set is not found,
    // the dialog stays open and the segment's choice is left alone.
    if (!m_segment->m_segSurveys.remove(static_cast<const PostCastSurvey*>(m_editSet))) {
        showAiMessage(this, _("Internal Error!"), _("Internal error deleting: Item not found!"));
        return;
    }
    m_editSet = nullptr;
    // The segment refers to the chosen set by name only; without this the choice would name a set
    // that no longer exists.
    if (m_segment->m_surNameToSOCh == storedName)
        m_segment->m_surNameToSOCh.clear();
    endWithButton(wxID_OK);
}

void CYPostCastSegSurveyDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == CYPostCastId_Delete && m_editSet) {
        deleteSurveySet();
        return;
    }
    // The result of the fit call is not used: the report info handler gets the id in either case,
    // and each of the two reacts to its own ids.
    fitPostCastMouldSystem(event.GetId());
    editReportInfo(&m_reportInfo, event.GetId(), &m_model->m_castYard, this, this);
}

void CYPostCastSegSurveyDialog::paramChanged(const char* name) {
    AiTEModalSizePosDlg::paramChanged(name);
    // A new station changes the frame in which planned positions are shown; the other fields need
    // no more than the base class does.
    if (name && strcmp(name, "Mould_SurvName") == 0)
        onStationChanged();
}

void CYPostCastSegSurveyDialog::gridChanged(const char* gridName) {
    onFitGridChanged(gridName);
}

void CYPostCastSegSurveyDialog::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    onFitModeText(gridName, row, toAIString(text).text());
}

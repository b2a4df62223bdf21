/*
 * Runs the survey step inside a pane that is built once and then refilled for one segment after
 * another. The constructor creates the controls without a segment; prepareStep loads the segment's
 * data into the bound members, picks the fit grid and refreshes the controls; acceptStep stores
 * the set unless the input is skipped. Commands and grid events go to the shared survey base.
 * After reset the pane holds no segment, and prepareStep has to run again before a survey can be
 * stored.
 */
#include "survey/cy_postcastsurvtab.h"

#include "ai_layouthelpers.h"
#include "ai_reltestengifa.h"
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
#include <wx/statline.h>

#include <cstring>

namespace {

// Serves both as the window name and as the name under which prepareStep pushes the pane to the
// release test engine.
const char* const kPaneName = "WinPostcastSurvey";
constexpr int kLabelWidth = 70;

// A caption line over a read-only system grid.
wxSizer* systemColumn(wxWindow* parent, const wxString& caption, MouldSysGrid* grid) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(parent, column, caption, 20, 2);
    grid->EnableEditing(false);
    column->Add(grid, 1, wxEXPAND | wxALL, aiScale(2));
    return column;
}

} // namespace

PostCastSurvTab::PostCastSurvTab(wxWindow* parent, CYCumulData* model)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(model->m_settings.m_relTestEngine),
      PostCastSegSurveyBase(this, model, true) {
    SetName(kPaneName);
    SetScrollRate(5, 5);
    buildLayout();
}

PostCastSurvTab::~PostCastSurvTab() = default;

void PostCastSurvTab::buildLayout() {
    setDefaultLabelWidth(kLabelWidth);
    const int border = aiScale(2);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* station = cyAddSurveyHeadRows(
        this, this, sizer,
        {m_segmentName, m_surveyName, m_comment, m_stationItems, m_stations, m_surveyStationName, m_unitsText},
        kLabelWidth);
    sizer->Add(station, 0, wxEXPAND);

    addReportInfoControls(&m_reportInfo, this, sizer, this, true);

    // Both grids are created because the pane outlives a change of the weight option; prepareStep
    // shows the one that fits the option at that time.
    m_plainGrid = new FitMouldGrid(this, this, 0, 0, "MouldFitGridNotWeight");
    m_weightGrid = new FitMouldWeightGrid(this, this, 0, "MouldFitGridHasWeight");
    cyNarrowFitGrids(m_plainGrid, m_weightGrid);
    sizer->Add(m_plainGrid, 100, wxEXPAND | wxALL, border);
    sizer->Add(m_weightGrid, 100, wxEXPAND | wxALL, border);
    m_weightGrid->Hide();
    sizer->Add(createAiInfoWindow(this, _("See 'Options' to use fitting weights"), -1), 0, wxEXPAND | wxALL, border);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    m_fitButton = new wxButton(this, CYPostCastId_FitSystem, _("Fit system"), wxDefaultPosition, aiScaledSize(120, 40));
    m_fitButton->SetToolTip(_("Commit fitting system"));
    buttons->Add(m_fitButton, 0, wxALL, border);
    buttons->Add(new AiXmlCheckEdit(this, this, _("Skip Input"), "SkipInput_Name", &m_skipInput, 100), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
    setCtrlToolTip("SkipInput_Name", _("Tick to Skip this Input!"));
    buttons->AddStretchSpacer();
    sizer->Add(buttons, 0, wxEXPAND);

    m_beforeGrid = new MouldSysGrid(this);
    m_pastGrid = new MouldSysGrid(this);
    m_fit.m_pastFitGrid = m_pastGrid;
    wxBoxSizer* systems = new wxBoxSizer(wxHORIZONTAL);
    systems->Add(systemColumn(this, _("Bulkhead system before fit"), m_beforeGrid), 1, wxEXPAND);
    systems->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND | wxALL,
                 border);
    systems->Add(systemColumn(this, _("Bulkhead system past fit"), m_pastGrid), 1, wxEXPAND);
    sizer->Add(systems, 0, wxEXPAND);
    SetSizer(sizer);
}

// Gives null as long as no grid is registered in m_fit, so callers have to check the result.
FitMouldVirtualGrid* PostCastSurvTab::fitGrid() const {
    return dynamic_cast<FitMouldVirtualGrid*>(m_fit.m_fitGrid);
}

void PostCastSurvTab::prepareStep(FinSegment* segment) {
    if (m_engine)
        m_engine->pushWindow(this, this, kPaneName);
    // The flags and fit points are reset before the segment is looked at, so a fit of the previous
    // segment cannot count for the next one.
    m_skipInput = 0;
    m_validFit = 0;
    m_fit.m_points.clear();
    m_segment = segment;
    if (!segment) {
        updateCtrls("SkipInput_Name");
        return;
    }
    // Without a mould there is nothing to survey: the tick is preset, and acceptStep then succeeds
    // without storing.
    if (cyIsNoMouldName(segment->m_mouldName))
        m_skipInput = 1;
    PostCastSurvey* set = segment->m_segSurveys.count() > 0 ? &segment->m_segSurveys.first()->item : nullptr;
    // The system before fit is the segment's cast system even when a stored set is edited, whereas
    // the dialog starts from the system of the set.
    startSurvey(segment, set, segment->m_sysCastInCastYard);
    cyShowSystemInGrid(m_beforeGrid, m_fit.m_preFitSystem, m_model->m_settings);
    // The result of the previous segment's fit must not stand beside the new segment's system.
    cyClearGridCells(m_pastGrid);
    m_segmentName = segment->m_name;

    // The choices are built anew for each step and handed to the existing combo box, as the pane
    // was created with an earlier list.
    cySurveyStationChoices(m_stationItems, m_stations, m_surveyStationName);
    if (AiComboBoxCtrl* choice = findComboBoxCtrl("Mould_SurvName"))
        choice->setItems(m_stationItems);
    m_unitsText = cyUnitsLabel(m_model->m_settings.TypeOfUnits);

    // Has to precede fillFitGrid and enableInput, which both work on the registered grid.
    m_fit.m_fitGrid = cyShowFitGridOfPair(m_plainGrid, m_weightGrid, m_model->m_settings.FitMouldWithWeight != 0);
    fillFitGrid();

    updateCtrls(nullptr);
    updateReportInfoControls(&m_reportInfo, this);
    enableInput();
    Layout();
    // The fit grid shown may have changed, so the scrollable area is computed again after the
    // layout.
    FitInside();
}

void PostCastSurvTab::reset() {
    // Both pointers lead into the model; dropping them and the valid flag keeps a later call from
    // using data of the old model.
    m_segment = nullptr;
    m_editSet = nullptr;
    m_validFit = 0;
}

void PostCastSurvTab::enableInput() {
    // The tick box itself is left enabled, or a skipped input could not be taken up again.
    const bool on = m_skipInput != 1;
    for (const char* name : {"Survey_Name", "Comment_Name", "Mould_SurvName"})
        enableCtrls(name, on);
    m_fitButton->Enable(on);
    if (FitMouldVirtualGrid* grid = fitGrid())
        grid->Enable(on);
    m_pastGrid->Enable(on);
}

bool PostCastSurvTab::acceptStep() {
    if (m_skipInput)
        return true;
    return applyPostCastSurvey();
}

bool PostCastSurvTab::onCommand(int id) {
    if (fitPostCastMouldSystem(id))
        return true;
    // Reached only for ids the fit did not take; the result tells the caller whether anyone
    // handled the command.
    return editReportInfo(&m_reportInfo, id, m_model ? &m_model->m_castYard : nullptr, this, this);
}

void PostCastSurvTab::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    if (!name)
        return;
    if (strcmp(name, "Mould_SurvName") == 0)
        onStationChanged();
    else if (strcmp(name, "SkipInput_Name") == 0)
        enableInput();
}

void PostCastSurvTab::gridChanged(const char* gridName) {
    onFitGridChanged(gridName);
}

void PostCastSurvTab::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    onFitModeText(gridName, row, toAIString(text).text());
}

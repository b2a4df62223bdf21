/*
 * Builds the pane in which a segment's pre-cast survey is typed in, imported or skipped, and
 * drives it through one casting step. The constructor makes the controls once and ties them to
 * members; prepareStep then loads those members from the segment, its first stored set and the
 * settings, and shows the blocks that apply. Each fit has a plain and a weighted grid, and
 * m_fitGrid of m_mouldFit and m_conjFit tells which one is in use, null meaning there is nothing
 * to fit. Edits arrive through paramChanged and the grid callbacks, and acceptStep finishes the
 * step by evaluating and then validating.
 */
#include "survey/cy_precastsurvtab.h"

#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/castyardlog.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "model/cy_measdevice.h"
#include "setup/cy_fitmouldgrid.h"
#include "setup/cy_steptables.h"
#include "survey/cy_surveyhost.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <cstring>

namespace {

// Used both as the wx window name and as the name under which prepareStep pushes the pane to the
// test engine.
const char* const kPaneName = "WinPrecastSurvey";
constexpr int kLabelWidth = 70;

} // namespace

// The model is dereferenced in the initialiser list to get the test engine, so it must not be
// null.
PreCastSurvTab::PreCastSurvTab(wxWindow* parent, CYCumulData* model)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(model->m_settings.m_relTestEngine),
      PreCastSegSurveyBase(this, model, true) {
    SetName(kPaneName);
    SetScrollRate(5, 5);
    buildLayout();
}

PreCastSurvTab::~PreCastSurvTab() = default;

// The edits and labels are given addresses of members, which is why prepareStep sets members and
// then calls updateCtrls instead of writing to single controls.
void PreCastSurvTab::buildLayout() {
    setDefaultLabelWidth(kLabelWidth);
    const int border = aiScale(2);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* station = cyAddSurveyHeadRows(
        this, this, sizer,
        {m_segmentName, m_surveyName, m_comment, m_stationItems, m_stations, m_surveyStationName, m_unitsText},
        kLabelWidth);
    station->AddSpacer(aiScale(4));
    wxButton* import = new wxButton(this, CYPreCastId_Import, _("Import"));
    import->SetToolTip(_("Import txt-file from measurement device"));
    station->Add(import, 0, wxALL, border);
    station->AddStretchSpacer();
    sizer->Add(station, 0, wxEXPAND);

    addReportInfoControls(&m_reportInfo, this, sizer, this, true);

    // Creates both grids of a pair at once and hands them back through the reference parameters,
    // so switching weights between steps needs no rebuilding. The block's sizer is returned so
    // that prepareStep can show or hide title and grids together.
    auto fitBlock = [&](const char* labelName, AIString* title, FitMouldGrid*& plain, FitMouldWeightGrid*& weight,
                        const char* plainName, const char* weightName) {
        wxBoxSizer* block = new wxBoxSizer(wxVERTICAL);
        block->Add(new AiLabelCtrl(this, this, labelName, title, false, aiScale(200)), 0, wxALL, border);
        plain = new FitMouldGrid(this, this, 0, 0, plainName);
        weight = new FitMouldWeightGrid(this, this, 0, weightName);
        plain->hideFitColumns();
        weight->hideFitColumns();
        cyNarrowFitGrids(plain, weight);
        block->Add(plain, 50, wxEXPAND | wxALL, border);
        block->Add(weight, 50, wxEXPAND | wxALL, border);
        // One grid of a pair is to take up room at a time; the plain one stands until prepareStep
        // chooses by FitMouldWithWeight.
        weight->Hide();
        sizer->Add(block, 50, wxEXPAND);
        return block;
    };
    m_mouldBlock = fitBlock("Mould_Name", &m_mouldTitle, m_mouldPlain, m_mouldWeight, "MouldFitGridNotWeight",
                            "MouldFitGridHasWeight");
    m_conjBlock = fitBlock("PaSeg_Name", &m_conjTitle, m_conjPlain, m_conjWeight, "ConBHFitGridNotWeight",
                           "ConBHFitGridHasWeight");

    // A table block has the share 30 against 50 for a fit block. With both fits and the three
    // tables shown, the shares add up to 190, so a table gets 30/190, about 16 percent, of the
    // height the fixed rows leave.
    auto tableBlock = [&](const char* caption, wxGrid* table) {
        wxBoxSizer* block = new wxBoxSizer(wxVERTICAL);
        addLabelledLine(this, block, caption, 20, 2);
        block->Add(table, 100, wxEXPAND | wxALL, border);
        sizer->Add(block, 30, wxEXPAND);
        return block;
    };
    m_globPosTable = new CYGlobPosStepItemsTable(this, this);
    m_globLineTable = new CYGlobLineStepItemsTable(this, this);
    m_targLineTable = new CYTargLineStepItemsTable(this, this);
    m_globPosBlock = tableBlock(kCyPreCastGlobPosCaption, m_globPosTable);
    m_globLineBlock = tableBlock(kCyPreCastGlobLineCaption, m_globLineTable);
    m_targLineBlock = tableBlock(kCyPreCastTargLineCaption, m_targLineTable);

    sizer->Add(new AiLabelCtrl(this, this, "InfoText_Name", &m_infoText, false, -1), 0, wxEXPAND | wxALL, border);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, CYPreCastId_SetIdeal, _("Set ideal")), 0, wxALL, border);
    buttons->Add(new AiXmlCheckEdit(this, this, _("Skip Input"), "SkipInput_Name", &m_skipInput, 100), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
    setCtrlToolTip("SkipInput_Name", _("Tick to Skip this Input!"));
    buttons->AddStretchSpacer();
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
}

// Null while no mould grid is in use for the step, so callers have to test the result.
FitMouldVirtualGrid* PreCastSurvTab::mouldGrid() const {
    return dynamic_cast<FitMouldVirtualGrid*>(m_mouldFit.m_fitGrid);
}

FitMouldVirtualGrid* PreCastSurvTab::conjGrid() const {
    return dynamic_cast<FitMouldVirtualGrid*>(m_conjFit.m_fitGrid);
}

void PreCastSurvTab::prepareStep(FinSegment* segment) {
    if (m_engine)
        m_engine->pushWindow(this, this, kPaneName);
    m_validMouldFit = 0;
    m_validConjFit = 0;
    // Cleared first because the branches below set these pointers only when there is something to
    // fit. A pointer left from the previous segment would count as a grid in use, and the check
    // for "no data to fit" further down would fail.
    m_mouldFit.m_fitGrid = nullptr;
    m_conjFit.m_fitGrid = nullptr;
    m_skipInput = 0;
    m_segment = segment;
    m_dumpPending = false;
    if (!segment) {
        updateCtrls("SkipInput_Name");
        return;
    }
    CYSettings& settings = m_model->m_settings;
    m_unitsText = cyUnitsLabel(settings.TypeOfUnits);
    m_segmentName = segment->m_name;

    // The set stays in the segment's list and is only pointed to here, so the pointer must be
    // dropped through reset() before the model is refilled.
    m_editSet = segment->m_preCastSurveys.count() > 0 ? &segment->m_preCastSurveys.first()->item : nullptr;
    m_surveyStationName = kCySurveyCastingYard;
    m_comment.clear();
    if (m_editSet) {
        m_surveyStationName = m_editSet->m_surStaName;
        m_surveyName = m_editSet->m_name;
        m_comment = m_editSet->m_comment;
    } else {
        // Reached only with an empty list, so the count is 0 and the proposal is "Pre-cast survey
        // 1".
        m_surveyName = cyProposedSurveySetName(CYSurveySetKind_PreCast, segment->m_preCastSurveys.count());
    }
    cyStartSurveyReportInfo(m_reportInfo, m_editSet ? &m_editSet->m_reportInfo : nullptr);

    m_stationItems.clear();
    m_mouldFit.m_points.clear();
    m_report.m_parts[0] = CYGenSegData();
    m_mouldRef = CYMouldRef();
    const bool withWeights = settings.FitMouldWithWeight != 0;
    // Without a mould the station list holds the single entry "Local", both mould systems are
    // default constructed and m_fitGrid stays null, which later marks the mould fit as not needed.
    if (cyIsNoMouldName(segment->m_mouldName)) {
        m_stationItems.append("Local", 0);
        m_mouldBlock->Show(false);
        m_mouldFit.m_preFitSystem = CPLocSystem3D();
        m_mouldFit.m_fittedSystem = CPLocSystem3D();
        m_mouldTitle.clear();
    } else {
        m_mouldTitle.clear();
        m_mouldTitle.appendFormat("Mould '%s'", segment->m_mouldName.text());
        m_mouldRef = cyFindMouldRef(segment->m_mouldName, m_model->m_castYard);
        m_report.m_parts[0].setNameAndType(segment->m_mouldName.text(), CYGenSegType_Mould);
        // The ideal positions are the fit points; a bulkhead point named "1" is listed as "BH_1".
        for (const CpPosJointBH& p : segment->m_slMouldCpList) {
            AIString name("BH_");
            name.append(p.m_name);
            m_mouldFit.m_points.append(name, p.m_posIdeal);
        }
        // Showing a sizer shows its children, so both grids are visible after this. The choice of
        // the pair has to follow, as it hides the grid that is not in use.
        m_mouldBlock->Show(true);
        m_mouldFit.m_fitGrid = cyShowFitGridOfPair(m_mouldPlain, m_mouldWeight, withWeights);
        // Needs the points and the grid pointer set above: the row count is taken from m_points,
        // and without a grid the call returns at once.
        cyResetFitGridRows(m_mouldFit);
        // Fitted and pre-fit system start out equal, so before an evaluation the fit stands for no
        // movement of the mould.
        m_mouldFit.m_preFitSystem = segment->m_mouldPreCastEye;
        m_mouldFit.m_fittedSystem = segment->m_mouldPreCastEye;
        cySurveyStationChoices(m_stationItems, m_stations, m_surveyStationName);
    }
    if (AiComboBoxCtrl* choice = findComboBoxCtrl("Mould_SurvName"))
        choice->setItems(m_stationItems);

    if (collectConjFitPoints()) {
        m_conjBlock->Show(true);
        m_conjFit.m_fitGrid = cyShowFitGridOfPair(m_conjPlain, m_conjWeight, withWeights);
        cyResetFitGridRows(m_conjFit);
        // The order of the arguments matters: composing systems that contain rotations generally
        // gives another result when they are swapped.
        m_conjFit.m_preFitSystem = cpComposeSystems(segment->relativeJointSystem(), segment->mouldSystemForSurvey());
        m_conjFit.m_fittedSystem = m_conjFit.m_preFitSystem;
    } else {
        m_conjBlock->Show(false);
    }

    // Visibility goes by the items of the segment, not by what the stored set contains, so a new
    // survey also offers its tables.
    m_globPosBlock->Show(segment->m_cpPosGlobPointAll.count() > 0);
    m_globLineBlock->Show(segment->m_cpPosGlobLinesAll.count() > 0);
    m_targLineBlock->Show(segment->m_cpPosTargLinesAll.count() > 0);
    // Emptied first because they are assigned only when a set is edited; otherwise a new survey
    // would start with the items of the previous segment.
    m_globPoints.clear();
    m_globLines.clear();
    m_targLines.clear();
    if (m_editSet) {
        m_globPoints = m_editSet->m_globPoints;
        m_globLines = m_editSet->m_globLines;
        m_targLines = m_editSet->m_targLines;
    }
    fillGlobPosTable();
    fillGlobLineTable();
    fillTargLineTable();
    showStoredAndPlanned();

    m_infoText = "Please fill measurement data then proceed with 'Accept'!";
    // With neither fit needed, "Skip Input" is ticked in advance, so acceptStep returns true at
    // once. This must come before enableInput, which reads m_skipInput to grey the controls.
    if (!m_mouldFit.m_fitGrid && !m_conjFit.m_fitGrid) {
        m_infoText = "No data to fit required! Please proceed with 'Accept'!";
        m_skipInput = 1;
    }
    enableInput();
    // Blocks were shown and hidden above, so the sizer is laid out again and the scroll range then
    // adapted to the new height.
    Layout();
    FitInside();
    updateCtrls(nullptr);
    updateReportInfoControls(&m_reportInfo, this);
}

void PreCastSurvTab::reset() {
    m_segment = nullptr;
    m_editSet = nullptr;
    m_validMouldFit = 0;
    m_validConjFit = 0;
    m_dumpPending = false;
}

// The skip box itself is left enabled, so the user can take the tick back. A fit grid may be null
// here when the step does not need it.
void PreCastSurvTab::enableInput() {
    const bool on = m_skipInput != 1;
    for (const char* name : {"Survey_Name", "Comment_Name", "Mould_SurvName"})
        enableCtrls(name, on);
    if (FitMouldVirtualGrid* grid = mouldGrid())
        grid->Enable(on);
    if (FitMouldVirtualGrid* grid = conjGrid())
        grid->Enable(on);
    m_globPosTable->Enable(on);
    m_globLineTable->Enable(on);
    m_targLineTable->Enable(on);
}

bool PreCastSurvTab::acceptStep() {
    if (m_skipInput)
        return true;
    // A survey that cannot be evaluated never reaches the validation, and a failure in either
    // makes the step not accepted.
    if (!evaluatePreCastSurvey())
        return false;
    return validatePreCastSurvey();
}

void PreCastSurvTab::importMeasDevice() {
    int filter = 0;
    const wxString path = selectAiFile(this, _("Choose a file to import"), wxEmptyString, wxEmptyString,
                                       _("Txt files (*.txt)|*.txt"), &filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    // Read into a local list, so the pane's input is touched only by importMeasPoints and only
    // after the file was read without error.
    CYMeasPointList points;
    if (cyReadMeasDeviceFile(points, aiPathBytes(path).text(), m_model->m_settings.m_measDevTxtMode) !=
        CYMeasDeviceRead_Ok) {
        // Nothing changes; the log says which file was refused, so a surveyor can tell it was not taken.
        cyLog("Import: the measurement file '%s' cannot be read; nothing was imported.", aiPathLogText(path).text());
        return;
    }
    importMeasPoints(points);
}

bool PreCastSurvTab::onCommand(int id) {
    if (id == CYPreCastId_SetIdeal) {
        setIdeal();
        return true;
    }
    if (id == CYPreCastId_Import) {
        importMeasDevice();
        return true;
    }
    // Any other id is offered to the report information, and false is returned whatever came of
    // it, so the caller sees the command as not handled here.
    editReportInfo(&m_reportInfo, id, m_model ? &m_model->m_castYard : nullptr, this, this);
    return false;
}

void PreCastSurvTab::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    if (!name)
        return;
    // Done for each named control, even the comment, before the name is looked at. A null name has
    // already returned, as strcmp could not take it.
    invalidateFits();
    if (strcmp(name, "Mould_SurvName") == 0)
        onStationChanged();
    else if (strcmp(name, "SkipInput_Name") == 0)
        enableInput();
}

void PreCastSurvTab::gridChanged(const char* gridName) {
    onGridChanged(gridName);
}

void PreCastSurvTab::gridCheckCellToggled(const char* gridName, int row, int col, bool state) {
    onSkipToggled(gridName, row, col, state);
}

void PreCastSurvTab::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    // The column is not passed on, as the grid name and row identify the fit mode. The converted
    // text is a temporary that lives until the call returns, so its pointer must not be kept.
    onFitModeText(gridName, row, toAIString(text).text());
}

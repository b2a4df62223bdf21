/*
 * Fits a mould's bulkhead system, or the secondary one for the long-line option, from the rows of
 * a point grid and shows the system before and after. The constructor takes copies of the points
 * and of the system before the fit, and these feed both the positions shown and the fit itself.
 * The fit button runs fitSystem, which records in m_validFit whether the result may be used. The
 * mould stays unchanged until acceptDialog writes a valid result into it.
 */
#include "setup/cy_fitmould.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "fit/cy_mouldfit.h"

#include <wx/button.h>

#include <cstring>
#include <wx/intl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// The weighted and the unweighted grid both have names that start with this, so one prefix test
// recognises the events of either.
const char* const kGridPrefix = "MouldFitGrid";
constexpr int kLabelWidth = 70;

bool isFitGrid(const char* gridName) {
    return gridName && strncmp(gridName, kGridPrefix, strlen(kGridPrefix)) == 0;
}

// A caption line over a system grid.
wxSizer* systemColumn(wxWindow* parent, const wxString& caption, MouldSysGrid* grid) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(parent, column, caption, 10, 1);
    column->Add(grid, 1, wxEXPAND | wxALL, aiScale(2));
    return column;
}

} // namespace

// Compares names exactly and returns the first match, as a pointer into the caller's list that
// lives no longer than the list. Null means that no station applies, and positions are then shown
// in global coordinates.
const CYSurveyStation* cyFindSurveyStation(const TTAiList<CYSurveyStation>* stations, const AIString& name) {
    if (!stations || name.isEmpty())
        return nullptr;
    for (const CYSurveyStation& s : *stations)
        if (s.m_name == name)
            return &s;
    return nullptr;
}

CYFitMould::CYFitMould(wxWindow* parent, const wxString& title, CYMould* mould, CYSettings* settings, AIString* remark,
                       const NamedPointList* points, const TTAiList<CYSurveyStation>* stations, int fitOption)
    : AiTEModalDlg(parent, settings ? settings->m_relTestEngine : nullptr, title, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_settings(settings), m_mould(mould), m_remark(remark), m_stations(stations), m_fitOption(fitOption) {
    if (points)
        m_points = *points;
    // The long-line option switches both the fixing rule and the start system to the secondary
    // bulkhead; acceptDialog has to make the same choice when it writes back.
    const bool secondary = fitOption == CYFitMouldOption_LongLine;
    m_fixedSys = mould ? (secondary ? mould->m_secBHFixedSys : mould->m_fixedSys) : 0;
    if (mould)
        m_preFitSystem = secondary ? mould->m_secBHSys : mould->m_bhSys;
    // No fit yet: all zeros, not the identity.
    m_fittedSystem.dirY = AiPoint3D(0.0, 0.0, 0.0);
    m_fittedSystem.dirZ = AiPoint3D(0.0, 0.0, 0.0);
    setOkButtonTexts(_("Apply system"), _("Apply 'Mould bulkhead system past fit' and close dialog"));
    disableAiDialogEscape(*this);
}

void CYFitMould::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(kLabelWidth);
    const int border = aiScale(2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Mould Name"), "Mould_Name", m_mould ? &m_mould->m_name : nullptr),
                   0, wxEXPAND | wxALL, border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Comment"), "DefComment", m_mould ? &m_mould->m_comment : nullptr),
                   0, wxEXPAND | wxALL, border);
    mainSizer->AddSpacer(aiScale(10));

    // The combo edits this member, so the mould's own FitStation changes only when the dialog is
    // accepted.
    m_stationName = m_mould ? m_mould->m_fitStation : AIString();
    m_stationItems.clear();
    // This entry stands for working without a station: unless a station bears that very name, the
    // lookup finds none.
    m_stationItems.append("Casting Yard", 0);
    if (m_stations)
        for (const CYSurveyStation& s : *m_stations)
            m_stationItems.append(s.m_name, 0);
    wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new AiXmlComboBoxEdit(this, this, _("Surv. station"), "Mould_SurvName", &m_stationItems, &m_stationName,
                                    -2, 140),
              0, wxALL, border);
    const AIString units = cyUnitsLabel(m_settings ? m_settings->TypeOfUnits : 0);
    line->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name", units.text(), -2, -2), 0, wxALL, border);
    mainSizer->Add(line, 0, wxEXPAND);

    // The incoming remark is taken into the info line before it is cleared below. The emptied
    // string then serves the "Remark" field at the end of the layout.
    AIString info = m_remark ? *m_remark : AIString();
    if (m_fixedSys == CYFixedSys_GlobZ)
        info.append(" - System is fixed to Global Z -");
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Info"), "Info_Name", info.text(), -2, -1), 0, wxEXPAND | wxALL,
                   border);
    if (m_remark)
        m_remark->clear();
    for (const char* name : {"Mould_Name", "DefComment", "Units_Name", "Info_Name"})
        setCtrlsEditable(name, false);

    // The kind of grid is settled here once; a later change of the weight option has no effect on
    // a dialog already built.
    const int rows = m_points.count();
    if (m_settings && m_settings->FitMouldWithWeight)
        m_fitGrid = new FitMouldWeightGrid(this, this, rows, "MouldFitGridHasWeight");
    else
        m_fitGrid = new FitMouldGrid(this, this, rows, 0, "MouldFitGridNotWeight");
    int row = 0;
    // Rows follow the order of m_points, and fillPrePositions counts them the same way, so names
    // and positions stay on the same row.
    for (const CYNamedPoint& p : m_points)
        m_fitGrid->setRowName(row++, p.m_name.text());
    mainSizer->Add(m_fitGrid, 100, wxEXPAND | wxALL, border);
    // The first fill also resets the weights; a later change of station passes false and leaves
    // them as entered.
    fillPrePositions(true);

    mainSizer->Add(createAiInfoWindow(this, _("See 'Options' to use fitting weights"), -1), 0, wxEXPAND | wxALL,
                   border);
    wxButton* fit = new wxButton(this, CYFitMouldButton_Fit, _("Fit system"), wxDefaultPosition, aiScaledSize(120, 40));
    fit->SetToolTip(_("Commit fitting system"));
    mainSizer->Add(fit, 0, wxALIGN_CENTER | wxALL, border);
    mainSizer->Add(new AiXmlCheckEdit(this, this, _("VS1"), "tmpCheckV1", &m_fitVersion, -2), 0, wxALL, border);
    setCtrlToolTip("tmpCheckV1", _("Untick to use fitting version before 2022.01.24"));

    mainSizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, border);
    // Filled once, as the system before the fit stays the same while the dialog is open. The other
    // grid stays empty until a fit succeeds.
    MouldSysGrid* before = new MouldSysGrid(this);
    if (m_settings)
        cyShowSystemInGrid(before, m_preFitSystem, *m_settings);
    m_pastFitGrid = new MouldSysGrid(this);
    before->EnableEditing(false);
    m_pastFitGrid->EnableEditing(false);
    wxBoxSizer* systems = new wxBoxSizer(wxHORIZONTAL);
    systems->Add(systemColumn(this, _("Bulkhead system before fit"), before), 1, wxEXPAND);
    systems->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND | wxALL,
                 border);
    systems->Add(systemColumn(this, _("Bulkhead system past fit"), m_pastFitGrid), 1, wxEXPAND);
    mainSizer->Add(systems, 0, wxEXPAND);

    mainSizer->Add(new wxStaticText(this, wxID_ANY, _("Remark")), 0, wxALL, border);
    mainSizer->Add(new AiLabelCtrl(this, this, "Def_Unnamed", m_remark, true, -1), 0, wxEXPAND | wxALL, border);
}

const CYSurveyStation* CYFitMould::chosenStation() const {
    return cyFindSurveyStation(m_stations, m_stationName);
}

void CYFitMould::fillPrePositions(bool resetWeights) {
    if (!m_fitGrid || !m_settings)
        return;
    const CYSurveyStation* station = chosenStation();
    int row = 0;
    for (const CYNamedPoint& p : m_points) {
        // The points are local to the bulkhead system, so they go to global first and then into
        // the station's system if there is one. With parallel axes, a point (1, 2, 0) in a
        // bulkhead system at (10, 0, 0) is (11, 2, 0) globally and (6, 2, 0) from a station at (5,
        // 0, 0).
        AiPoint3D shown = cpLocalToGlobal(p.m_pos, m_preFitSystem);
        if (station)
            shown = cpGlobalToLocal(shown, station->m_sys);
        m_fitGrid->setPrePosition(row++, shown, *m_settings, resetWeights);
    }
}

bool CYFitMould::conductFitMouldSystem(AIString& report) {
    if (!m_fitGrid || !m_settings)
        return false;
    const CYSurveyStation* station = chosenStation();
    CYMouldFitParams params;
    // The "VS1" tick is read only here, so changing it takes effect with the next fit.
    params.rule = m_fitVersion ? CYMouldFitRule_Current : CYMouldFitRule_Legacy;
    params.fixedSys = m_fixedSys;
    params.settings = m_settings;
    params.station = station ? &station->m_sys : nullptr;
    params.preFit = m_preFitSystem;
    // The fit works on a local result, so a failed one leaves m_fittedSystem and its grid
    // untouched.
    CPLocSystem3D result;
    if (!cyConductMouldFit(*m_fitGrid, params, report, result))
        return false;
    m_fittedSystem = result;
    cyShowSystemInGrid(m_pastFitGrid, m_fittedSystem, *m_settings);
    return true;
}

void CYFitMould::fitSystem() {
    // Old results are removed before the new attempt, so that after a failure no numbers of an
    // earlier fit remain on screen.
    if (m_fitGrid)
        m_fitGrid->clearFitResults();
    cyClearGridCells(m_pastFitGrid);
    // A failed fit also withdraws an earlier good one: m_fittedSystem may still hold it, but
    // acceptDialog goes by this flag.
    m_validFit = false;
    AIString report;
    m_validFit = conductFitMouldSystem(report);
    AIString text;
    // The report is shown in either case; a failure only puts this line in front of it.
    if (!m_validFit)
        text.append("Error occured on fitting bulkhead system of mould!\n\n");
    text.append(report);
    showAiText(this, _("Information on fitting bulkhead system of mould"), toWxString(text), wxDefaultSize);
}

void CYFitMould::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == CYFitMouldButton_Fit)
        fitSystem();
}

bool CYFitMould::acceptDialog() {
    if (!m_validFit) {
        showAiMessage(this, _("No valid fit system!"),
                      _("Not valid fit system to apply!\nEither commit valid fit or cancel this dialog!"));
        return false;
    }
    // Without a mould a valid fit closes the dialog and nothing is written.
    if (m_mould) {
        if (m_fitOption == CYFitMouldOption_LongLine)
            m_mould->m_secBHSys = m_fittedSystem;
        else
            m_mould->m_bhSys = m_fittedSystem;
        // The stored name is the preselected station when createControls next runs for this mould.
        m_mould->m_fitStation = m_stationName;
    }
    return true;
}

void CYFitMould::paramChanged(const char* name) {
    AiTEModalDlg::paramChanged(name);
    // Only the station alters the positions shown, so other parameters leave the grid as it is.
    if (name && strcmp(name, "Mould_SurvName") == 0)
        fillPrePositions(false);
}

void CYFitMould::gridChanged(const char* gridName) {
    if (isFitGrid(gridName) && m_fitGrid)
        m_fitGrid->colourRows();
}

// Turns the newly chosen fit mode into skip flags and recolours just that row; the text comes with
// the event, so the cell need not be read. Other edits go through gridChanged, which recolours all
// rows.
void CYFitMould::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    if (!isFitGrid(gridName) || !m_fitGrid)
        return;
    CYSkipFlags flags;
    cyFitModeToSkipFlags(cyFitModeFromText(toAIString(text).text()), flags);
    m_fitGrid->colourRowCells(row, flags);
}

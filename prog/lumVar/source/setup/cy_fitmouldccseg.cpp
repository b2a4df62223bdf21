/*
 * Fits a conjugate segment's joints from a table of control points. The constructor prepares the
 * working mould and keeps its conjugate end system, createControls builds the table with one row
 * per point, and fitSystem reads the rows into m_sets, fits both joints and writes the result into
 * the mould. acceptDialog only tests m_validFit, because by then the mould already holds the
 * result. createControls must run before a fit, as it makes the grids that fitSystem reads and
 * fills.
 */
#include "setup/cy_fitmouldccseg.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "setup/cy_fitmould.h"
#include "setup/cy_mouldpoints.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cstring>

namespace {

const char* const kGridPrefix = "MouldFitGrid";

// A prefix test: "MouldFitGridNotWeight" matches, while "MouldSysGrid_Name" differs at its sixth
// character. A null name is no match.
bool isFitGrid(const char* gridName) {
    return gridName && strncmp(gridName, kGridPrefix, strlen(kGridPrefix)) == 0;
}

// Editing is switched off for the whole grid, so the user cannot alter a shown system; the code
// still writes its cells.
wxSizer* systemColumn(wxWindow* parent, const wxString& caption, MouldSysGrid* grid) {
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(parent, column, caption, 10, 1);
    grid->EnableEditing(false);
    column->Add(grid, 1, wxEXPAND | wxALL, aiScale(2));
    return column;
}

} // namespace

CYFitMouldCCSeg::CYFitMouldCCSeg(wxWindow* parent, const wxString& title, CYMould* mould, CYSettings* settings,
                                 AIString* remark, const FinSegment* segment)
    : AiTEModalDlg(parent, settings ? settings->m_relTestEngine : nullptr, title, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_segment(segment), m_settings(settings), m_mould(mould), m_remark(remark) {
    // Has to come before the two copies below, which read the control points and the end system it
    // sets. m_preEndSystem keeps the state before any fit, since a fit overwrites the mould's own
    // end system.
    setMouldByFinSegCC(mould, segment, false);
    if (mould) {
        m_preEndSystem = mould->m_ccLocSegEndSys;
        m_points = mould->m_mouldPoints;
    }
    setOkButtonTexts(_("Accept fitted data"), _("Accept data and close dialog"));
    disableAiDialogEscape(*this);
}

void CYFitMouldCCSeg::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(70);
    const int border = aiScale(2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Mould Name"), "Mould_Name", m_mould ? &m_mould->m_name : nullptr),
                   0, wxEXPAND | wxALL, border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Comment"), "DefComment", m_mould ? &m_mould->m_comment : nullptr),
                   0, wxEXPAND | wxALL, border);
    mainSizer->AddSpacer(aiScale(10));

    wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(this, wxID_ANY, _("Use arbitray survey system")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              border);
    const AIString units = cyUnitsLabel(m_settings ? m_settings->TypeOfUnits : 0);
    line->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name", units.text(), -2, -2), 0, wxALL, border);
    mainSizer->Add(line, 0, wxEXPAND);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Info"), "Info_Name", m_remark ? m_remark->text() : "", -2, -1), 0,
                   wxEXPAND | wxALL, border);
    // Emptied only after the Info field above has been built from its text.
    if (m_remark)
        m_remark->clear();
    for (const char* name : {"Mould_Name", "DefComment", "Units_Name", "Info_Name"})
        setCtrlsEditable(name, false);
    mainSizer->Add(createAiInfoWindow(this, _("Error will be based on local segement coordinates"), -1), 0,
                   wxEXPAND | wxALL, border);

    // The row count and the loop at the end both use this list, so row n stands for point n.
    if (m_mould)
        m_points = m_mould->m_mouldPoints;
    m_fitGrid = new FitMouldGrid(this, this, m_points.count(), 1, "MouldFitGridNotWeight");
    mainSizer->Add(m_fitGrid, 100, wxEXPAND | wxALL, border);

    wxButton* fit = new wxButton(this, CYFitMouldButton_Fit, _("Fit system"), wxDefaultPosition, aiScaledSize(120, 40));
    fit->SetToolTip(_("Commit fitting system"));
    mainSizer->Add(fit, 0, wxALIGN_CENTER | wxALL, border);

    mainSizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, border);
    m_startPastFitGrid = new MouldSysGrid(this);
    // Needs no member: it shows the system before the fit, which no later fit changes.
    MouldSysGrid* endBefore = new MouldSysGrid(this);
    m_endPastFitGrid = new MouldSysGrid(this);
    if (m_settings)
        cyShowSystemInGrid(endBefore, m_preEndSystem, *m_settings);
    wxBoxSizer* systems = new wxBoxSizer(wxHORIZONTAL);
    systems->Add(systemColumn(this, _("SegStart system system past fit"), m_startPastFitGrid), 1, wxEXPAND);
    systems->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND | wxALL,
                 border);
    systems->Add(systemColumn(this, _("Local SegEnd system system before fit"), endBefore), 1, wxEXPAND);
    systems->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND | wxALL,
                 border);
    systems->Add(systemColumn(this, _("Local SegEnd system system past fit"), m_endPastFitGrid), 1, wxEXPAND);
    mainSizer->Add(systems, 0, wxEXPAND);

    // Positions are shown by the settings' units and decimals, so without settings the rows get no
    // names or positions, and fitSystem returns at once too.
    if (!m_settings)
        return;
    int row = 0;
    for (const CYNamedPoint& p : m_points) {
        m_fitGrid->setRowName(row, p.m_name.text());
        m_fitGrid->setPrePosition(row, p.m_pos, *m_settings, false);
        m_fitGrid->setFitModeText(row, cyJointKindText(cyInitialJointKind(m_segment, p.m_name)));
        ++row;
    }
    m_fitGrid->colourRows();
}

void CYFitMouldCCSeg::fitSystem() {
    if (!m_fitGrid || !m_settings || !m_mould)
        return;
    // Dropped before the cells are read: a second press that stops at bad data leaves OK refused
    // even if an earlier fit succeeded.
    m_validFit = false;
    const int status = cyCollectCCSegSets(*m_fitGrid, m_sets, m_preEndSystem, *m_settings);
    if (status != CYCCSegCollect_Ok) {
        showAiMessage(this, _("Error in Data"), wxGetTranslation(cyCCSegCollectMessage(status)));
        return;
    }
    // Old results go before the new fit, so that a failed one does not leave the figures of an
    // earlier one on show.
    m_fitGrid->clearFitResults();
    cyClearGridCells(m_startPastFitGrid);
    cyClearGridCells(m_endPastFitGrid);
    AIString info;
    if (cyFitCCSegSets(m_sets, m_mould->m_fixedSys, info)) {
        m_validFit = true;
        // Gets the kept end system, not the mould's current one, which an earlier press may have
        // replaced. The two grids below are filled from the mould and so must follow this call.
        cyApplyCCSegFit(*m_fitGrid, *m_mould, m_sets.start.system, m_sets.end.system, m_preEndSystem, *m_settings);
        cyShowSystemInGrid(m_startPastFitGrid, m_mould->m_bhSys, *m_settings);
        cyShowSystemInGrid(m_endPastFitGrid, m_mould->m_ccLocSegEndSys, *m_settings);
    }
    // Shown after a failed fit as well, where m_validFit stays false.
    showAiText(this, _("Information on fitting"), toWxString(info), wxDefaultSize);
}

void CYFitMouldCCSeg::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == CYFitMouldButton_Fit)
        fitSystem();
}

bool CYFitMouldCCSeg::acceptDialog() {
    if (m_validFit)
        return true;
    showAiMessage(this, _("No valid fit system!"),
                  _("Not valid fit system to apply!\nEither commit valid fit or cancel this dialog!"));
    return false;
}

void CYFitMouldCCSeg::gridChanged(const char* gridName) {
    if (isFitGrid(gridName) && m_fitGrid)
        m_fitGrid->colourRows();
}

// The joint kind comes from the passed text, not from the cell, and only the row concerned is
// recoloured.
void CYFitMouldCCSeg::gridComboCellTextChanged(const char* gridName, int row, int col, const wxString& text) {
    if (!isFitGrid(gridName) || !m_fitGrid)
        return;
    CYSkipFlags flags;
    cyJointKindToSkipFlags(toAIString(text).text(), flags);
    m_fitGrid->colourRowCells(row, flags);
}

/*
 * Shows named control points in a survey station's coordinates and rebuilds the list from the
 * table on OK. The caller first sets the points, station name and bulkhead system, then calls
 * buildLayout, and reads m_points after OK. Filling goes from bulkhead to yard to station, and
 * acceptDialog takes the same way back. The station is looked up by name both times, so name and
 * list must not change in between.
 */
#include "setup/cy_mouldeditpl.h"

#include "ai_layouthelpers.h"
#include "ai_typedtext.h"
#include "ai_xmledit.h"
#include "model/cy_cellnumber.h"
#include "setup/cy_fitmould.h"
#include "setup/cy_gridtable.h"
#include "setup/cy_gridvec3.h"

#include <wx/button.h>
#include <wx/intl.h>

MouldEditPLDialog::MouldEditPLDialog(wxWindow* parent, const wxString& title, CYSettings* settings,
                                     const TTAiList<CYSurveyStation>* stations)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_settings(settings), m_stations(stations) {
    // Unset until the caller gives it: all zeros.
    m_bulkheadSystem.dirY = AiPoint3D(0.0, 0.0, 0.0);
    m_bulkheadSystem.dirZ = AiPoint3D(0.0, 0.0, 0.0);
    disableAiDialogEscape(*this);
}

// Reads the station name, bulkhead system and points while building, so later changes to these
// members do not reach the grid by themselves.
void MouldEditPLDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Surv. station"), "Mould_SurvName", &m_stationName), 0,
                   wxEXPAND | wxALL, border);
    setCtrlsEditable("Mould_SurvName", false);
    setCtrlToolTip("Mould_SurvName", _("The surv. station is fixed, here! Change it in the parent dialog!"));

    wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
    const AIString units = cyUnitsLabel(m_settings ? m_settings->TypeOfUnits : 0);
    line->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name", units.text(), -2, -2), 0, wxALL, border);
    setCtrlsEditable("Units_Name", false);
    wxButton* resize =
        new wxButton(this, MouldEditPLButton_Resize, _("Resize"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    resize->SetToolTip(_("Resize number of control points"));
    line->Add(resize, 0, wxALL, border);
    mainSizer->Add(line, 0, wxEXPAND);

    m_grid = new CYMouldBHPointGrid(this, this, "MouldNodeGrid", m_settings, &m_points, true);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);
    if (!isLocal())
        mainSizer->Add(createAiInfoWindow(this,
                                          _("Control point coordinates are always\nstored relative to bulkhead "
                                            "system!\nSo take care on surv. system other than 'Local'!"),
                                          -1),
                       0, wxEXPAND | wxALL, border);
    // A name that is neither "Local" nor in the list gives no station, and the points are then
    // shown in casting yard coordinates.
    const CYSurveyStation* station = cyFindSurveyStation(m_stations, m_stationName);
    fillMouldPointGrid(m_grid, isLocal(), m_bulkheadSystem, station != nullptr,
                       station ? station->m_sys : CPLocSystem3D());
}

void MouldEditPLDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != MouldEditPLButton_Resize || !m_grid)
        return;
    // The present row count goes in as the starting value. Just the table is resized; m_points
    // keeps its old length until the dialog is accepted.
    int rows = m_grid->GetNumberRows();
    if (cyAskRowCount(this, _("Get number"), _("Get number of control points"), &rows, 0))
        m_grid->setSize(rows, -1, false);
}

// Converts units but not the coordinate system, so the position is still in the station's
// coordinates; acceptDialog does the rest.
CYNamedPoint MouldEditPLDialog::readRow(int row) const {
    CYNamedPoint point;
    point.m_name = cyCellText(m_grid, row, 0);
    aiTrimTyped(point.m_name);
    double v[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < 3; ++c)
        if (!cyReadCellNumber(cyCellText(m_grid, row, 1 + c).text(), &v[c]))
            v[c] = 0.0;
    point.m_pos = cyVecFromUnits(AiPoint3D(v[0], v[1], v[2]), m_settings ? m_settings->TypeOfUnits : 0);
    return point;
}

// Checks all rows first and changes the points afterwards, so a refusal halfway down the table
// cannot leave a half-built list.
bool MouldEditPLDialog::acceptDialog() {
    const bool local = isLocal();
    const CYSurveyStation* station = cyFindSurveyStation(m_stations, m_stationName);
    const int rows = m_grid ? m_grid->GetNumberRows() : 0;
    // Saves a cell that is still open, or its last typed text would be missing from both the check
    // and the result.
    if (rows > 0 && m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    // An empty cell stays 0, as rows added by "Resize" are; a text that is not one number is named.
    for (int row = 0; row < rows; ++row)
        if (!cyCellsAccepted(this, m_grid, row, 1, 3, true))
            return false;
    // From here on nothing refuses the input, so the old list can be dropped.
    m_points.clear();
    for (int row = 0; row < rows; ++row) {
        CYNamedPoint p = readRow(row);
        // Station to yard to bulkhead, the reverse of the display. With unturned axes, a station
        // at x = 10 and a bulkhead at x = 4, a typed x of 1 becomes 11 in the yard and is stored
        // as 7. Without a station the typed values count as yard coordinates and just the second
        // step applies.
        if (!local) {
            if (station)
                p.m_pos = cpLocalToGlobal(p.m_pos, station->m_sys);
            p.m_pos = cpGlobalToLocal(p.m_pos, m_bulkheadSystem);
        }
        m_points.append(p);
    }
    return true;
}

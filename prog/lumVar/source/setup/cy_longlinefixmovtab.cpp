/*
 * Builds a page with a fixed and a moving bulkhead and keeps its grids in step with the LLSubMould
 * it points to. The constructor binds the grids to that data but fills no point grid;
 * setSurveyStation stores the station and fills both sides. The button handlers open modal
 * editors, and after OK they redraw the side they changed using the stored station. The page works
 * on pointers to the caller's data, which therefore has to outlive it.
 */
#include "setup/cy_longlinefixmovtab.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_mouldeditpl.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_sysgrid.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// Creates a button, adds it to the row and returns it, so that the caller can keep the pointer or
// ignore it. The parent window owns the button.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, int width, const wxString& tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(width, -2));
    aiKeepWhole(button);
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, aiScale(1));
    return button;
}

} // namespace

// The pointers subMould and mould are dereferenced while the page is built, so neither may be
// null.
CYLongLineFixMovTab::CYLongLineFixMovTab(wxWindow* notebook, LLSubMould* subMould, const FinSegmentList* segments,
                                         CYSettings* settings, CYMould* mould, bool longLinePrepOpen,
                                         bool isMouldOrigin)
    : AiDiaTab(notebook), m_subMould(subMould), m_segments(segments), m_settings(settings), m_mould(mould),
      m_longLinePrepOpen(longLinePrepOpen), m_isMouldOrigin(isMouldOrigin) {
    wxBoxSizer* page = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* sides = new wxBoxSizer(wxHORIZONTAL);

    wxBoxSizer* fixed = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* fixedTitle = new wxBoxSizer(wxHORIZONTAL);
    fixedTitle->Add(new wxStaticText(this, wxID_ANY, _("Fixed Bulkhead")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // The help button exists just on a mould-origin page; onCommand checks the same flag before it
    // acts on the id.
    if (isMouldOrigin)
        addButton(this, fixedTitle, CYLongLineTab_Help, _("Help"), 45, _("Use simple input to generate system"));
    fixed->Add(fixedTitle, 0, wxEXPAND);
    // The grid gets pointers to the system and to its restriction, so both must stay at the same
    // address while the page exists.
    m_fixedSysGrid =
        new CYSysGrid(this, this, "fixedSysGrid", settings, &subMould->m_fixedBHSys, &mould->m_secBHFixedSys);
    // The system grids are locked by this call, the point grids by the false passed to their
    // constructor. Changes go through the editors instead.
    m_fixedSysGrid->EnableEditing(false);
    fixed->Add(m_fixedSysGrid, 50, wxEXPAND);
    m_fixedPointGrid =
        new CYMouldBHPointGrid(this, this, "fixedPointGrid", settings, &subMould->m_fixedBHPoints, false);
    fixed->Add(m_fixedPointGrid, 50, wxEXPAND);
    wxBoxSizer* fixedButtons = new wxBoxSizer(wxHORIZONTAL);
    m_fixedPointsButton = addButton(this, fixedButtons, CYLongLineTab_FixedPoints, _("Points"), 45,
                                    _("Edit fixed bulkhead control points"));
    m_fixedSysButton =
        addButton(this, fixedButtons, CYLongLineTab_FixedSys, _("Fixed Sys"), 60, _("Edit fixed bulkhead system"));
    // This id is not handled in onCommand, which returns false for it.
    if (isMouldOrigin)
        addButton(this, fixedButtons, CYBHBySegmentButton_Segment, _("Segment"), 65,
                  _("Set Bulkhead by casted random segment"));
    fixed->Add(fixedButtons, 0, wxEXPAND);

    wxBoxSizer* moving = new wxBoxSizer(wxVERTICAL);
    moving->Add(new wxStaticText(this, wxID_ANY, _("Moving Bulkhead")), 0, wxALL, 2);
    // The moving side takes its restriction from the mould itself, not from the secondary bulkhead
    // field used on the fixed side.
    m_movingSysGrid =
        new CYSysGrid(this, this, "movngBHSysGrid", settings, &subMould->m_movngBHSys, &mould->m_fixedSys);
    m_movingSysGrid->EnableEditing(false);
    moving->Add(m_movingSysGrid, 50, wxEXPAND);
    m_movingPointGrid =
        new CYMouldBHPointGrid(this, this, "movngPointGrid", settings, &subMould->m_movngBHPoints, false);
    moving->Add(m_movingPointGrid, 50, wxEXPAND);
    wxBoxSizer* movingButtons = new wxBoxSizer(wxHORIZONTAL);
    m_movingPointsButton = addButton(this, movingButtons, CYLongLineTab_MovingPoints, _("Points"), 45,
                                     _("Edit moving bulkhead control points"));
    addButton(this, movingButtons, CYLongLineTab_MovingSegment, _("Segment"), 65,
              _("Set Bulkhead by casted random segment"));
    moving->Add(movingButtons, 0, wxEXPAND);

    sides->Add(fixed, 100, wxEXPAND);
    sides->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, aiScaledSize(2, -1), wxLI_VERTICAL), 0, wxEXPAND);
    sides->Add(moving, 100, wxEXPAND);
    page->Add(sides, 100, wxEXPAND);
    // The name "infoText" is the key by which reloadFixedSide updates this control; the two must
    // match.
    page->Add(new AiLabelCtrl(this, this, "infoText", &subMould->m_comment, false, -1), 0, wxEXPAND | wxALL, 2);
    SetSizerAndFit(page);
}

// Passes the stored station on, so callers supply just the grid and the system its points are
// local to. That system must belong to the same side as the grid, or the points appear in the
// wrong place.
void CYLongLineFixMovTab::fillPoints(CYMouldBHPointGrid* grid, const CPLocSystem3D& sys) {
    fillMouldPointGrid(grid, m_stationIsLocal, sys, m_stationFound, m_stationSys);
}

// Stores the station before anything is drawn, because fillPoints and the later refreshes after an
// edit read these members. Call it again whenever the station or its system changes; the page
// keeps its own copy and does not follow the original.
void CYLongLineFixMovTab::setSurveyStation(bool stationIsLocal, bool stationFound, const CPLocSystem3D& stationSys) {
    m_stationIsLocal = stationIsLocal;
    m_stationFound = stationFound;
    m_stationSys = stationSys;
    showSystemRelativeToStation(m_fixedSysGrid, m_stationFound, m_stationSys);
    showSystemRelativeToStation(m_movingSysGrid, m_stationFound, m_stationSys);
    fillPoints(m_fixedPointGrid, m_subMould->m_fixedBHSys);
    fillPoints(m_movingPointGrid, m_subMould->m_movngBHSys);
}

// For use after the fixed side's data was changed from outside the page. It redraws from the
// stored station and leaves the moving side alone.
void CYLongLineFixMovTab::reloadFixedSide() {
    updateCtrls("infoText");
    fillPoints(m_fixedPointGrid, m_subMould->m_fixedBHSys);
    showSystemRelativeToStation(m_fixedSysGrid, m_stationFound, m_stationSys);
}

// This informs but does not block: the caller goes on to its editor once the message returns.
void CYLongLineFixMovTab::warnLongLinePrep() {
    if (m_longLinePrepOpen)
        showAiMessage2(this, _("Take Care!"),
                       _("Mould is used with longline casting, be sure what to do when changing system!!"));
}

// Edits the fixed bulkhead's system through one of two editors. Both get a pointer to the stored
// system and need their fields set before buildLayout. Anything but OK returns without a redraw.
void CYLongLineFixMovTab::editSystem(bool help) {
    warnLongLinePrep();
    const wxString title = _("Edit System (Survey 'eye')");
    int result;
    if (help) {
        CYSysHelpGridEdit editor(this, title);
        editor.m_settings = m_settings;
        editor.m_system = &m_subMould->m_fixedBHSys;
        // The help editor receives the restriction as a plain 1 or 0, 1 meaning CYFixedSys_GlobZ,
        // while the other editor below receives a pointer to the mould's own value.
        editor.m_fixedSys = m_mould->m_secBHFixedSys == CYFixedSys_GlobZ ? 1 : 0;
        editor.buildLayout();
        result = editor.ShowModal();
    } else {
        CYSysGridEdit editor(this, title);
        editor.m_settings = m_settings;
        editor.m_system = &m_subMould->m_fixedBHSys;
        editor.m_fixedSys = &m_mould->m_secBHFixedSys;
        editor.buildLayout();
        result = editor.ShowModal();
    }
    if (result != wxID_OK)
        return;
    showSystemRelativeToStation(m_fixedSysGrid, m_stationFound, m_stationSys);
    // The points are stored local to the system, so their shown coordinates can move with it
    // although the stored values stay. With a stored x of 1, unturned axes and no station found,
    // moving the system's origin from x = 4 to x = 6 changes the shown x from 5 to 7.
    fillPoints(m_fixedPointGrid, m_subMould->m_fixedBHSys);
}

// Works for both sides: the editor gets a copy of the points, which replaces the original after
// OK, so a cancelled edit leaves the list untouched. The system is used just to redraw the grid.
void CYLongLineFixMovTab::editPoints(NamedPointList& points, CYMouldBHPointGrid* grid, const CPLocSystem3D& sys) {
    // Points are edited in bulkhead coordinates: station "Local", identity system.
    MouldEditPLDialog editor(this, _("Edit mould control points"), m_settings, nullptr);
    editor.m_points = points;
    // With "Local" the editor neither converts for display nor on accept, so the missing station
    // list and the identity system have no effect on the stored points.
    editor.m_stationName = "Local";
    editor.m_bulkheadSystem = CPLocSystem3D();
    editor.buildLayout();
    if (editor.ShowModal() != wxID_OK)
        return;
    points = editor.m_points;
    fillPoints(grid, sys);
}

// Takes the moving bulkhead's points from a segment picked in a dialog. The dialog fills a
// temporary bulkhead, so nothing reaches the mould before both the result and the segment name
// have been checked.
void CYLongLineFixMovTab::setMovingBySegment() {
    CYJointBulkhead bulkhead;
    CYBHBySegmentDialog dialog(this, &bulkhead, nullptr, m_segments, m_settings);
    dialog.buildLayout();
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // No segment chosen: the moving bulkhead keeps its points, as every other opener does.
    if (cyBHSegNameIsNone(bulkhead.m_bulkheadBySeg.m_segName))
        return;
    // The points alone are taken over; the moving bulkhead's system stays as it is and is used to
    // show them.
    m_subMould->m_movngBHPoints = bulkhead.m_points;
    fillPoints(m_movingPointGrid, m_subMould->m_movngBHSys);
}

// Returns true when the id was dealt with here, even if the user cancelled the editor. False
// leaves the id to the caller.
bool CYLongLineFixMovTab::onCommand(int id) {
    switch (id) {
        case CYLongLineTab_FixedSys:
            editSystem(false);
            return true;
        case CYLongLineTab_Help:
            if (!m_isMouldOrigin)
                return false;
            editSystem(true);
            return true;
        case CYLongLineTab_FixedPoints:
            editPoints(m_subMould->m_fixedBHPoints, m_fixedPointGrid, m_subMould->m_fixedBHSys);
            return true;
        case CYLongLineTab_MovingPoints:
            editPoints(m_subMould->m_movngBHPoints, m_movingPointGrid, m_subMould->m_movngBHSys);
            return true;
        case CYLongLineTab_MovingSegment:
            setMovingBySegment();
            return true;
        default:
            return false;
    }
}

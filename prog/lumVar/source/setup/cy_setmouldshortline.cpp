/*
 * Runs the modal dialog for a short-line mould on m_mould, a copy the dialog owns. Most controls
 * are bound by address to fields of that copy; the system table comes in through readSystem, and
 * the bed extents wait in m_extents until OK. An edit of the system table makes the points shown
 * stale, and applySystemGrid or a definition by segment brings both back in line through
 * refillPointGrid and markPointsCurrent. The segment definition also decides, in
 * updateSystemEditability, whether system and points may be edited by hand.
 */
#include "setup/cy_setmouldshortline.h"

#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_mouldeditpl.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_sysgrid.h"
#include "setup/cy_sysgridcore.h"

#include <wx/button.h>
#include <wx/intl.h>

#include <climits>

// Only the mould is copied. The names, settings, remark, stations and segments stay plain pointers
// to the opener's data, so they must outlive the dialog.
CYSetMouldShortLine::CYSetMouldShortLine(wxWindow* parent, const wxString& title, const CYMould& mould,
                                         const AIStringList* otherNames, CYSettings* settings, AIString* remark,
                                         bool nameEditable, const TTAiList<CYSurveyStation>* stations,
                                         const FinSegmentList* segments)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_mould(mould), m_otherNames(otherNames),
      m_remark(remark), m_nameEditable(nameEditable), m_settings(settings), m_stations(stations), m_segments(segments) {
    disableAiDialogEscape(*this);
}

void CYSetMouldShortLine::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(70);
    const int border = aiScale(2);
    const int units = m_settings ? m_settings->TypeOfUnits : 0;
    cyAddMouldHeaderRows(this, mainSizer, m_mould, m_nameEditable, "Short line", units, 50, border);
    addBHBySegmentRow(this, &m_mould.m_bulkheadBySeg, mainSizer, border, m_nameEditable,
                      m_settings && m_settings->m_isReleaseTest);

    addLabelledLine(this, mainSizer, _("Bulkhead system (relative to 'Eye')"), 20, 2);
    // The combo box is given the address of this list, which is why the list is a member and not a
    // local. Clearing it first keeps it at two entries if the controls are built again.
    m_fixedSysItems.clear();
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_None), 0);
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_GlobZ), 0);
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("Fixed Sys"), "FixedSysMould_Name", &m_fixedSysItems,
                                         &m_mould.m_fixedSys, -2, -2),
                   0, wxEXPAND | wxALL, border);
    setCtrlToolTip("FixedSysMould_Name", _("Local system might be fixed by global coordinate direction"));
    // The table receives the addresses of the system and of the fixed direction, so both grid and
    // combo box work on the same m_mould fields.
    m_sysGrid = new CYSysGrid(this, this, "MouldSysGrid", m_settings, &m_mould.m_bhSys, &m_mould.m_fixedSys);
    m_sysGrid->EnableEditing(m_nameEditable);
    mainSizer->Add(m_sysGrid, 0, wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("Mould control points"), 20, 2);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_editButton = new wxButton(this, CYSetMouldButton_Edit, _("Edit"), wxDefaultPosition, aiScaledRowSize(45, -2));
    aiKeepWhole(m_editButton);
    m_editButton->SetToolTip(_("Edit control points of mould"));
    m_updateButton =
        new wxButton(this, CYSetMouldButton_Update, _("Update"), wxDefaultPosition, aiScaledRowSize(45, -2));
    aiKeepWhole(m_updateButton);
    m_updateButton->SetToolTip(_("Update control points of mould past change system"));
    // Freshly filled points match the system, so there is nothing to update yet; gridChanged
    // enables the button at the first edit of the system table.
    m_updateButton->Disable();
    m_editButton->Enable(m_nameEditable);
    buttons->Add(m_editButton, 0, wxALL, border);
    buttons->Add(m_updateButton, 0, wxALL, border);
    mainSizer->Add(buttons, 0, wxEXPAND);
    m_pointGrid = new CYMouldBHPointGrid(this, this, "MouldNodeGrid", m_settings, &m_mould.m_mouldPoints, false);
    mainSizer->Add(m_pointGrid, 10, wxEXPAND | wxALL, border);
    addSurveyStationChoice(this, mainSizer, &m_mould.m_mouldPLStation, m_stations, m_stationItems, border);

    addLabelledLine(this, mainSizer, _("Mould visualisation"), 20, 2);
    wxBoxSizer* visible = new wxBoxSizer(wxHORIZONTAL);
    visible->Add(new AiXmlCheckEdit(this, this, _("Visible"), "MouldVisibleGen", &m_mould.m_visibleGeneral, 60));
    visible->Add(new AiXmlCheckEdit(this, this, _("System and CP"), "MouldSysVisible", &m_mould.m_visibleSys, 90));
    setCtrlToolTip("MouldVisibleGen", _("To generally switch off any visible items linked to this mould"));
    setCtrlToolTip("MouldSysVisible", _("Visible system and control points"));
    mainSizer->Add(visible, 0, wxEXPAND | wxALL, border);
    // The extents are loaded before the rows bound to m_extents are made. The unit type given here
    // has to be the one acceptDialog passes to store, otherwise the numbers would go back in
    // another unit than they were shown in.
    m_extents.load(m_mould, units);
    wxBoxSizer* bed = new wxBoxSizer(wxHORIZONTAL);
    bed->Add(new AiXmlCheckEdit(this, this, _("Bed"), "MouldBedVisible", &m_mould.m_visibleBed, 60));
    setCtrlToolTip("MouldBedVisible", _("Visible bed surface"));
    bed->Add(cyBedExtentRow(this, _("Width y+"), &m_extents.m_value[CYBedExtent_YPlus]), 1, wxEXPAND);
    mainSizer->Add(bed, 0, wxEXPAND | wxALL, border);
    wxBoxSizer* bed2 = new wxBoxSizer(wxHORIZONTAL);
    bed2->Add(cyBedExtentRow(this, _("Length"), &m_extents.m_value[CYBedExtent_Len]), 1, wxEXPAND);
    bed2->Add(cyBedExtentRow(this, _("Width y-"), &m_extents.m_value[CYBedExtent_YMinus]), 1, wxEXPAND);
    mainSizer->Add(bed2, 0, wxEXPAND | wxALL, border);
    enableCtrls("MouldBed", m_mould.m_visibleBed == 1);

    addLabelledLine(this, mainSizer, _("Remark"), 20, 2);
    mainSizer->Add(new AiLabelCtrl(this, this, "Def_Unnamed", m_remark, true, -1), 0, wxEXPAND | wxALL, border);
    // These two calls come last because they work on the grids and buttons made above.
    refillPointGrid();
    updateSystemEditability();
}

// The station name is resolved first, then the points are shown using the bulkhead system and the
// station's system. Code that changes the points, the system or the station calls this afterwards.
// The null test covers calls made before the controls exist.
void CYSetMouldShortLine::refillPointGrid() {
    if (!m_pointGrid)
        return;
    const CYMouldStationView view = cyMouldStationView(m_mould.m_mouldPLStation, m_stations);
    fillMouldPointGrid(m_pointGrid, view.m_isLocal, m_mould.m_bhSys, view.m_found, view.m_sys);
}

// Clearing the flag matters as much as the colours: while it is set, gridChanged returns early,
// and a later edit of the system would no longer mark the points as stale.
void CYSetMouldShortLine::markPointsCurrent() {
    m_systemChanged = false;
    if (m_updateButton)
        m_updateButton->Disable();
    if (m_pointGrid)
        colourGridCells(m_pointGrid, true);
}

// A refusal returns before the points are refilled, so the stale mark and the "Update" button stay
// as they were and the user can correct the table and try again.
bool CYSetMouldShortLine::applySystemGrid() {
    if (m_sysGrid) {
        // The table stays as typed, so that the cell or direction named can be corrected.
        if (!m_sysGrid->readSystem()) {
            m_sysGrid->tellRefusal(this);
            return false;
        }
        m_sysGrid->showSystem();
    }
    refillPointGrid();
    markPointsCurrent();
    return true;
}

// Acts only on the first edit since the points were last current: of three cells changed in a row,
// the first enables "Update" and recolours the points, the other two return at once. While the
// station is "Local", nothing is marked.
void CYSetMouldShortLine::gridChanged(const char* gridName) {
    if (!gridName || strcmp(gridName, "MouldSysGrid") != 0 || m_systemChanged || m_mould.m_mouldPLStation == "Local")
        return;
    m_systemChanged = true;
    if (m_updateButton)
        m_updateButton->Enable();
    if (m_pointGrid)
        colourGridCells(m_pointGrid, false);
}

// Number cells share the path of the other edits; row, column and value play no part, since the
// whole table is read later in one go.
void CYSetMouldShortLine::gridDoubleCellChanged(const char* gridName, int row, int col, double value) {
    gridChanged(gridName);
}

void CYSetMouldShortLine::paramChanged(const char* name) {
    if (!name)
        return;
    if (strcmp(name, "MouldBedVisible") == 0)
        enableCtrls("MouldBed", m_mould.m_visibleBed == 1);
    // The points are shown by way of the station, so a new station means a new fill. The system
    // table is read beforehand so that the fill works with the typed system.
    if (strcmp(name, "Mould_SurvName") == 0) {
        if (m_sysGrid) {
            m_sysGrid->readSystem();
            m_sysGrid->showSystem();
        }
        refillPointGrid();
    }
}

void CYSetMouldShortLine::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CYSetMouldButton_Edit: {
            // The editor is to start from the system as typed, so the table is taken first; if it
            // is refused, the editor does not open.
            if (!applySystemGrid())
                break;
            MouldEditPLDialog editor(this, _("Edit mould control points"), m_settings, m_stations);
            // The editor gets its own copies, and they must be set before buildLayout. After OK
            // only the points are taken back; after Cancel the mould keeps its old ones.
            editor.m_points = m_mould.m_mouldPoints;
            editor.m_stationName = m_mould.m_mouldPLStation;
            editor.m_bulkheadSystem = m_mould.m_bhSys;
            editor.buildLayout();
            if (editor.ShowModal() == wxID_OK) {
                m_mould.m_mouldPoints = editor.m_points;
                refillPointGrid();
            }
            break;
        }
        case CYSetMouldButton_Update:
            applySystemGrid();
            break;
        case CYBHBySegmentButton_Segment:
            setBulkheadBySegment();
            break;
        case CYBHBySegmentButton_CC:
            setMouldByCastingCurveSegment();
            break;
        default:
            break;
    }
}

void CYSetMouldShortLine::setBulkheadBySegment() {
    // The segment dialog works on a second copy, so leaving it without a result changes nothing in
    // m_mould.
    CYMould copy = m_mould;
    if (!cyRunBHBySegmentOnMould(this, copy, m_segments, m_settings))
        return;
    // The definition itself is handed over by this call; its return value decides whether the
    // computed points and system replace the present ones as well.
    if (cyTakeBHBySegmentResult(m_mould.m_bulkheadBySeg, copy.m_bulkheadBySeg)) {
        m_mould.m_mouldPoints = copy.m_mouldPoints;
        m_mould.m_bhSys = copy.m_bhSys;
    }
    if (m_sysGrid)
        m_sysGrid->showSystem();
    refillPointGrid();
    updateCtrls("BHSegName_Name");
    markPointsCurrent();
    // CCType is 0 now: the system stays free only without a segment.
    updateSystemEditability();
}

void CYSetMouldShortLine::setMouldByCastingCurveSegment() {
    AIStringList items;
    // Null entries and segments with a negative state are not offered.
    if (m_segments)
        for (const FinSegment* segment : *m_segments)
            if (segment && segment->m_state >= 0)
                items.append(cySegmentTag(segment), 0);
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &items, nullptr, _("Choose Name"), _("Choose Name")) || chosen.isEmpty())
        return;
    CYBulkheadBySeg& def = m_mould.m_bulkheadBySeg;
    def.m_segName = chosen;
    def.m_segNameText = chosen;
    // Only the displayed text gets the suffix: choosing "S1" gives m_segName "S1" and
    // m_segNameText "S1 (CC)". The lookup below needs the bare name.
    def.m_segNameText.append(" (CC)");
    const FinSegment* segment = cyFindSegmentByLabel(chosen.text(), m_segments, INT_MIN);
    if (!segment) {
        updateCtrls("BHSegName_Name");
        return;
    }
    bool useAsCast = false;
    // The question comes up only from the as-cast state onwards; for earlier states useAsCast
    // stays false and the fitted geometry is used.
    if (segment->m_state >= FinSegState_AsCast)
        useAsCast = askAiYesNo(this, _("Use Segment AsCast?"),
                               _("Segment is already casted!\nDo you want to use AsCast geometry and skip fitting?"));
    setMouldByFinSegCC(&m_mould, segment, useAsCast);
    // Both values lie above 0, which is what updateSystemEditability tests: a mould set from the
    // casting curve stays editable, unlike one defined by a segment with type 0.
    def.m_ccType = useAsCast ? 2 : 1;
    refillPointGrid();
    updateCtrls("BHSegName_Name");
    markPointsCurrent();
    updateSystemEditability();
}

// When the name is locked, this returns early and the system table and "Edit" keep the disabled
// state from createControls. Otherwise a blank segment name or a type of 1 or 2 frees them, and a
// named segment with type 0 locks them, because the segment then determines the system.
void CYSetMouldShortLine::updateSystemEditability() {
    if (!m_nameEditable)
        return;
    const CYBulkheadBySeg& def = m_mould.m_bulkheadBySeg;
    const bool free = def.m_ccType > 0 || def.m_segName.isBlank();
    if (m_sysGrid)
        m_sysGrid->EnableEditing(free);
    if (m_editButton)
        m_editButton->Enable(free);
}

bool CYSetMouldShortLine::acceptDialog() {
    // A number typed below its limit is still in its field while the field keeps the focus.
    updateCtrls("MouldBed");
    if (m_sysGrid) {
        if (!m_sysGrid->readSystem()) {
            m_sysGrid->tellRefusal(this);
            return false;
        }
        m_sysGrid->showSystem();
    }
    if (!cyAcceptMouldName(this, m_mould.m_name, m_otherNames))
        return false;
    AIString span;
    // A true result of checkControlPointSpan means the points are too weak to define the plane. A
    // mould without points skips the check and can be accepted.
    if (m_mould.m_mouldPoints.count() > 0 && checkControlPointSpan(span, m_mould.m_mouldPoints, m_mould.m_fixedSys)) {
        wxString text = _("Bulkhead plane not defined by survey points.");
        // The hint to fix the vertical is added only if that is not already chosen.
        if (m_mould.m_fixedSys != CYFixedSys_GlobZ)
            text += _("\nPerhaps use 'Restr. Sys' to fix vertical direction.");
        showAiMessage(this, _("Weak Defined Mould"), text);
        return false;
    }
    // The extents enter the mould copy only once every check has passed, with the same fallback
    // unit type 0 as in createControls.
    m_extents.store(m_mould, m_settings ? m_settings->TypeOfUnits : 0);
    return true;
}

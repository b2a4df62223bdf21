/*
 * Shows how far a step's marker is from its target and passes the commands for the wedge
 * calculation to the owning dialog. Typed edits arrive in paramChanged and button presses in
 * onCommand; both change the step's stored names, then recompute the affected point and finally
 * the difference. The positions, their validity flags and the joint system are cached in members,
 * so a joint system must be updated before the rows are drawn and the difference comes after both
 * points. The wedge column is filled from outside through showShims.
 */
#include "shims/hr_shimcalc.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_markerstage.h"
#include "model/hr_settings.h"

namespace {

const int kBorder = 2;            // design units
const int kButtonWidth = 60;      // design units
const int kPointColumnWidth = 60; // design units
const int kPointRowLabelWidth = 80;
const int kShimColumnWidth = 70;
const int kShimRowLabelWidth = 30;
const int kShimGridMinWidth = 100;
// These names tie the fields to the code: updateCtrls and enableCtrls address a field by its name,
// and paramChanged decides by it what to recompute.
const char kMarkerName[] = "HRShName_Marker";
const char kStateName[] = "HRShName_State";
const char kSegName[] = "HRShName_Seg";
const char kCpName[] = "HRShName_Cp";
const char kJointName[] = "HRShName_JoSysN";
// Shown in place of a thickness. readShims returns cell texts unchanged, so its caller can receive
// this word instead of a length.
const char kInvalid[] = "invalid";
// The dialog's commands, by side.
const char* const kCalcCommand[2] = {"CalcSt_Name", "CalcEn_Name"};
// In both tables index 0 belongs to HRActionSide_Left and index 1 to the other side.
const char* const kApplyCommand[2] = {"ApplySt_Name", "ApplyEn_Name"};

// Returns the button so that the caller can still disable it, as buildControls does for read-only
// use.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(kButtonWidth, -2));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALL, aiScale(kBorder));
    return button;
}

// Collects the choice in a local string and writes the field after confirmation, so a cancelled
// choice leaves the field as it was and returns false.
bool choose(wxWindow* parent, const AIStringList& items, AIString* field, const wxString& caption) {
    AIString chosen;
    if (!chooseAiItem(parent, &chosen, &items, field, caption, caption))
        return false;
    *field = chosen;
    return true;
}

} // namespace

HrvShimCalcWidget::HrvShimCalcWidget(wxWindow* parent, AiTERemoteWindowBase* dialog, AComponent* compo, int step,
                                     int side, HRMarkerArray* markers, const HRSettings* settings, bool readOnly)
    : AiDiaTab(parent), AiTERemoteWindowBase(dialog ? dialog->getEngine() : nullptr), m_dialog(dialog), m_compo(compo),
      m_step(step), m_side(side), m_markers(markers), m_settings(settings), m_readOnly(readOnly) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // Without a step to edit the panel holds just this text. Both grids stay null, which is why
    // the display methods test for them.
    if (!stepCalc()) {
        sizer->Add(new wxStaticText(this, wxID_ANY, _("Severe internal error!!")), 0, wxALL, aiScale(kBorder));
        SetSizer(sizer);
        return;
    }
    wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Calculate and Control"));
    buildControls(box->GetStaticBox(), box);
    sizer->Add(box, 1, wxALL | wxEXPAND, aiScale(kBorder));
    SetSizer(sizer);
    // The joint name is left out on purpose: the axes may still be changed when read-only.
    if (m_readOnly)
        for (const char* name : {kMarkerName, kStateName, kSegName, kCpName})
            enableCtrls(name, false);
    invalidateShims();
    // The joint system has to be known before refresh, because showPoint and updateDifference
    // express their values in its axes.
    updateJointSystem();
    refresh();
    // The tables filled above are larger than when the sizer was set: the dialog lays out the widget at its full size.
    InvalidateBestSize();
}

// Needs a valid stepCalc, which the constructor has checked. Four fields are bound straight to
// strings inside the BuildSteps element, so that element must stay at its address while the panel
// lives; the fifth shows the panel's own joint label.
void HrvShimCalcWidget::buildControls(wxWindow* box, wxSizer* sizer) {
    HRStepCalc* calc = stepCalc();
    const struct {
        int id;
        const char* label;
        const char* tip;
        const char* name;
        AIString* text;
    } rows[] = {
        {HRShimCalc_Marker, "Marker", "Set marker point", kMarkerName, &calc->Marker},
        {HRShimCalc_State, "State", "Set preview state", kStateName, &calc->StateName},
        {HRShimCalc_Segment, "Segment", "Set segment", kSegName, &calc->SegName},
        {HRShimCalc_CpName, "CpName", "Set control point", kCpName, &calc->CpName},
        {HRShimCalc_System, "System", "Select local joint axis system or 'global'", kJointName, &m_joint.Label},
    };
    // Two columns keep the panel no taller than the shim page beside it: marker, target and the commands at the
    // left, the tables at the right.
    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* fields = new wxBoxSizer(wxVERTICAL);
    for (const auto& r : rows) {
        // The caption goes in front of the State row, so state, segment and control point read as
        // one group that together names the target.
        if (r.id == HRShimCalc_State)
            fields->Add(new wxStaticText(box, wxID_ANY, _("Target")), 0, wxALL, aiScale(kBorder));
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        // Read-only, the step's marker and target stay as they were; only the axes they are shown in may change.
        addButton(box, row, r.id, r.label, r.tip)->Enable(!m_readOnly || r.id == HRShimCalc_System);
        // The joint label is the panel's own text; the step's fields may be typed.
        AiLabelCtrl* field = new AiLabelCtrl(box, this, r.name, r.text, r.id != HRShimCalc_System, -1);
        if (r.id == HRShimCalc_System)
            field->SetToolTip(_("System info, global or axis system based on joint"));
        row->Add(field, 100, wxALL | wxALIGN_CENTER_VERTICAL, aiScale(kBorder));
        fields->Add(row, 0, wxEXPAND);
    }
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    addButton(box, buttons, HRShimCalc_Calc, _("Calc"),
              _("Calculate needed shim offsets of focused segment action to match marker with target"));
    // Calc only shows; Apply would write the wedges into the page, which a read-only dialog keeps as they were.
    addButton(box, buttons, HRShimCalc_Apply, _("Apply"), _("Apply distances to shims"))->Enable(!m_readOnly);
    fields->Add(buttons, 0);
    columns->Add(fields, 1, wxEXPAND);

    wxBoxSizer* tables = new wxBoxSizer(wxVERTICAL);
    m_input = new AiGrid(box, wxID_ANY, this, 3, 3, "InputGrid");
    setupAiGridReadOnly(m_input);
    const char* columnLabels[3] = {"X", "Y", "Z"};
    // The label order must match HRShimCalcRow, whose values are used as row indices when the
    // cells are filled.
    const char* rowLabels[3] = {"Marker", "Target", "Differ."};
    for (int i = 0; i < 3; ++i) {
        m_input->SetColLabelValue(i, columnLabels[i]);
        m_input->SetColSize(i, aiScale(kPointColumnWidth));
        m_input->SetRowLabelValue(i, rowLabels[i]);
    }
    m_input->SetRowLabelSize(aiScale(kPointRowLabelWidth));
    // Whole table always visible: the panel is narrow beside the pages.
    m_input->SetMinSize(m_input->GetBestSize());
    tables->Add(m_input, 0, wxALL, aiScale(kBorder));

    m_shims = new AiGrid(box, wxID_ANY, this, 3, 1, "ShimGrid");
    setupAiGridReadOnly(m_shims);
    m_shims->SetColLabelValue(0, "t wedge");
    m_shims->SetColSize(0, aiScale(kShimColumnWidth));
    m_shims->SetRowLabelSize(aiScale(kShimRowLabelWidth));
    const wxSize best = m_shims->GetBestSize();
    // The width is raised to the minimum if the single column needs less; the height stays the
    // grid's own best height, so all three rows show.
    m_shims->SetMinSize(wxSize(std::max(best.x, aiScale(kShimGridMinWidth)), best.y));
    tables->Add(m_shims, 0, wxALL, aiScale(kBorder));
    columns->Add(tables, 0);
    sizer->Add(columns, 1, wxEXPAND);
}

// Looks the entry up anew on each call instead of keeping a pointer. With three steps, indices 0
// to 2 are accepted, while -1 and 3 give null. A side other than HRActionSide_Left selects
// StepCalc1.
HRStepCalc* HrvShimCalcWidget::stepCalc() const {
    if (!m_compo || m_step < 0 || m_step >= static_cast<int>(m_compo->BuildSteps.size()))
        return nullptr;
    HRBuildStep& step = m_compo->BuildSteps[static_cast<size_t>(m_step)];
    return m_side == HRActionSide_Left ? &step.StepCalc0 : &step.StepCalc1;
}

// ---- shown values ------------------------------------------------------------------------------------------------

void HrvShimCalcWidget::showShims(const double t[3]) {
    if (!m_shims)
        return;
    for (int i = 0; i < 3; ++i)
        m_shims->SetCellValue(i, 0, toWxString(m_settings->formatLength(t[i])));
}

void HrvShimCalcWidget::invalidateShims() {
    if (!m_shims)
        return;
    for (int i = 0; i < 3; ++i)
        m_shims->SetCellValue(i, 0, kInvalid);
}

// Before the grid exists the three texts come back empty.
void HrvShimCalcWidget::readShims(AIString texts[3]) const {
    for (int i = 0; i < 3; ++i)
        texts[i] = m_shims ? toAIString(m_shims->GetCellValue(i, 0)) : AIString();
}

// Transforms for display only; the cached positions stay in stored coordinates, so the axes can be
// switched without finding the points again.
void HrvShimCalcWidget::showPoint(int row, const AiPoint3D& pos) {
    if (m_joint.Active)
        setGridPointCells(m_input, row, 0, cpGlobalToLocal(pos, m_joint.Sys), *m_settings, true);
    else
        setGridPointCells(m_input, row, 0, pos, *m_settings, false);
}

// The message takes the first column and the other two are emptied, so no Y or Z of an earlier
// point remains beside it.
void HrvShimCalcWidget::showRowText(int row, const AIString& text) {
    m_input->SetCellValue(row, 0, toWxString(text));
    m_input->SetCellValue(row, 1, wxString());
    m_input->SetCellValue(row, 2, wxString());
}

// The difference comes last because it uses the positions and flags that the other two have just
// set.
void HrvShimCalcWidget::refresh() {
    updateMarker();
    updateTarget();
    updateDifference();
}

// Replaces the cached joint system and its label, but not the grid rows: a caller that changes the
// joint must follow with refresh, as chooseSystem does.
void HrvShimCalcWidget::updateJointSystem() {
    const HRStepCalc* calc = stepCalc();
    if (!calc)
        return;
    m_joint = hrStepCalcJointSystem(*m_compo, calc->JointSysId);
    updateCtrls(kJointName);
}

void HrvShimCalcWidget::updateMarker() {
    const HRStepCalc* calc = stepCalc();
    if (!calc || !m_input)
        return;
    // The flag decides whether m_markerPos may be used; updateDifference and calc test it before
    // relying on the position.
    m_markerValid = hrStepCalcMarker(*m_markers, calc->Marker.text(), m_markerPos);
    if (m_markerValid) {
        showPoint(HRShimCalcRow_Marker, m_markerPos);
        return;
    }
    AIString text;
    text.appendFormat("invalid '%s'", calc->Marker.text());
    showRowText(HRShimCalcRow_Marker, text);
}

void HrvShimCalcWidget::updateTarget() {
    const HRStepCalc* calc = stepCalc();
    if (!calc || !m_input)
        return;
    AIString message;
    // On failure the message explains why there is no target, and it is shown in the row in place
    // of coordinates.
    m_targetValid = hrStepCalcTarget(*m_compo, *m_markers, m_step, m_side, *calc, m_targetPos, message);
    if (m_targetValid)
        showPoint(HRShimCalcRow_Target, m_targetPos);
    else
        showRowText(HRShimCalcRow_Target, message);
}

void HrvShimCalcWidget::updateDifference() {
    if (!m_input)
        return;
    // If both points are invalid, the marker is the one named.
    if (!m_markerValid || !m_targetValid) {
        showRowText(HRShimCalcRow_Difference, AIString(m_markerValid ? "Invalid target" : "Invalid marker"));
        return;
    }
    // Marker minus target, so a positive value means the marker lies beyond the target along that
    // axis.
    AiPoint3D d = m_markerPos - m_targetPos;
    if (m_joint.Active) {
        CPLocSystem3D axes = m_joint.Sys;
        // A difference is a direction, so it may be rotated but not shifted. With unrotated axes
        // at origin (100, 0, 0), marker x 105 and target x 103 give 2; keeping the origin would
        // turn that into -98.
        axes.origin.set(0.0, 0.0, 0.0);
        d = cpGlobalToLocal(d, axes);
    }
    setGridPointCells(m_input, HRShimCalcRow_Difference, 0, d, *m_settings, true);
}

// ---- commands ----------------------------------------------------------------------------------------------------

void HrvShimCalcWidget::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    if (isEqualText(name, kMarkerName, 5000)) {
        updateMarker();
    } else if (isEqualText(name, kStateName, 5000) || isEqualText(name, kSegName, 5000) ||
               isEqualText(name, kCpName, 5000)) {
        updateTarget();
    } else {
        return;
    }
    updateDifference();
}

// Returns false for an unknown id, or if the step has no entry. The choose methods and checkState
// dereference stepCalc without a test and rely on this check.
bool HrvShimCalcWidget::onCommand(int id) {
    if (!stepCalc())
        return false;
    switch (id) {
        case HRShimCalc_State:
            chooseState();
            break;
        case HRShimCalc_Segment:
            chooseSegment();
            break;
        case HRShimCalc_CpName:
            chooseCp();
            break;
        case HRShimCalc_System:
            chooseSystem();
            break;
        case HRShimCalc_Marker:
            chooseMarker();
            break;
        case HRShimCalc_Calc:
            calc();
            break;
        case HRShimCalc_Apply:
            if (m_dialog)
                m_dialog->paramChanged(kApplyCommand[m_side == HRActionSide_Left ? 0 : 1]);
            break;
        default:
            return false;
    }
    return true;
}

// Guards the choices that depend on the state: on failure it shows the reason with a hint and
// returns false, and the caller stops before offering a list.
bool HrvShimCalcWidget::checkState(const char* title, AIString& message) {
    if (hrCheckStepCalcState(*m_compo, m_step, stepCalc()->StateName.text(), message))
        return true;
    message.append("\nPlease correct the state.");
    showAiMessage(this, title, toWxString(message));
    return false;
}

void HrvShimCalcWidget::chooseState() {
    AIStringList names;
    hrLaterPreviewNames(*m_compo, m_step, names);
    if (!choose(this, names, &stepCalc()->StateName, _("Choose State")))
        return;
    // The choice was written to the step directly, so the text field has to be told, and target
    // and difference are recomputed here.
    updateCtrls(kStateName);
    updateTarget();
    updateDifference();
}

// The state is checked first; with an unusable one the user is sent back to correct it instead of
// getting a segment list.
void HrvShimCalcWidget::chooseSegment() {
    AIString message;
    if (!checkState("Invalid state set!", message))
        return;
    AIStringList names;
    hrStepCalcSegmentNames(*m_compo, m_step, m_side, names);
    if (!choose(this, names, &stepCalc()->SegName, _("Choose Segment")))
        return;
    updateCtrls(kSegName);
    updateTarget();
    updateDifference();
}

// Checks in order of dependence, first the state, then the segment within that state, and only
// then collects the point names. Each failure has its own message and leaves the stored name
// alone.
void HrvShimCalcWidget::chooseCp() {
    HRStepCalc* calc = stepCalc();
    AIString message;
    if (!checkState("Invalid state set!", message))
        return;
    if (!hrCheckStepCalcSegment(*m_compo, m_step, m_side, calc->SegName.text(), calc->StateName.text(), message)) {
        message.append("\nPlease correct the segment or state.");
        showAiMessage(this, _("Invalid segment set!"), toWxString(message));
        return;
    }
    AIStringList names;
    if (!hrStepCalcTargetNames(*m_compo, *m_markers, calc->SegName.text(), calc->StateName.text(), names)) {
        showAiMessage(this, _("Internal error"), _("Internal error in 'HrvShimCalcWidget::chooseCp'"));
        return;
    }
    if (!choose(this, names, &calc->CpName, _("Choose CPoint")))
        return;
    updateCtrls(kCpName);
    updateTarget();
    updateDifference();
}

void HrvShimCalcWidget::chooseSystem() {
    HRStepCalc* calc = stepCalc();
    AIStringList labels;
    hrJointChoiceLabels(*m_compo, labels);
    const AIString current = hrJointLabel(*m_compo, calc->JointSysId);
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &labels, &current, _("Select joint"), _("Select joint")))
        return;
    // The step stores the joint's id, not its label, so the chosen label is translated back before
    // the axes are updated and all three rows redrawn.
    calc->JointSysId = hrJointIdFromLabel(*m_compo, chosen.text());
    updateJointSystem();
    refresh();
}

void HrvShimCalcWidget::chooseMarker() {
    HRStepCalc* calc = stepCalc();
    HRMarkerRef ref;
    // The stored text is split into a reference for the dialog to edit and joined again after OK;
    // a cancel leaves the step's marker unchanged. m_markerPlace is a member, so the dialog's
    // place record outlives a single opening.
    ref.split(calc->Marker.text());
    HrvMarkerStageDialog dialog(this, m_markers, &ref, &m_markerPlace);
    if (runAiModalDialogCentred(dialog) != wxID_OK)
        return;
    calc->Marker = ref.join();
    updateCtrls(kMarkerName);
    updateMarker();
    updateDifference();
}

// Computes nothing itself: with both points valid it sends this side's command name to the dialog.
// Otherwise it names the missing point, the marker first if both are missing, and marks the wedges
// invalid so that earlier thicknesses do not stand beside unusable points.
void HrvShimCalcWidget::calc() {
    if (m_markerValid && m_targetValid) {
        if (m_dialog)
            m_dialog->paramChanged(kCalcCommand[m_side == HRActionSide_Left ? 0 : 1]);
        return;
    }
    showAiMessage(this, _("Unable to Conduct Calculation"),
                  m_markerValid ? _("No valid target is set") : _("No valid marker is set"));
    invalidateShims();
}

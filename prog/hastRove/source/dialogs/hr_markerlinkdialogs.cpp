/*
 * Implements three modal dialogs around markers: two choosers that fill in a link to a control
 * point or to a joint face, and a viewer that lists a marker's position stage by stage. The
 * choosers bind their text fields directly to the caller's link record and keep no copy to
 * restore, so the record may already differ when the user cancels; acceptDialog only decides
 * whether OK may close the dialog. Buttons and lists follow the names now in the link, from
 * component to segment to control point. In the viewer the list, the name field and the table are
 * tied together by one string, the current marker's name.
 */
#include "dialogs/hr_markerlinkdialogs.h"

#include <wx/button.h>

#include "ai_grid.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "dialogs/hr_dialoghelpers.h"
#include "model/hr_data.h"

namespace {

const int kBorder = 2;             // design units
const int kButtonWidth = 100;      // design units
const int kJointFaceLabel = 120;   // design units
const int kCurrentLabelWidth = 60; // design units

// Names under which the dialog finds its controls. lockComponent addresses the component field by
// kCompoCtrl, so the field must be created with the same constant. Both choosers can share the
// names because each dialog looks only among its own controls.
const char kCompoCtrl[] = "LinCompo_Name";
const char kSegCtrl[] = "LinkSeg_Name";
const char kCpCtrl[] = "LinkCp_Name";

// A button followed by an editable text bound to the record.
wxButton* addLinkRow(AiModalSizePosDialog* dialog, wxSizer* sizer, int id, const wxString& label, const char* name,
                     AIString* text) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* button = new wxButton(dialog, id, label, wxDefaultPosition, aiScaledRowSize(kButtonWidth, -2));
    row->Add(button, 0, wxALL, aiScale(kBorder));
    row->Add(new AiLabelCtrl(dialog, dialog, name, text, true, -1), 100, wxALL, aiScale(kBorder));
    sizer->Add(row, 0, wxEXPAND);
    return button;
}

// A project of one component links to it; the name cannot be changed then.
bool fixSingleComponent(HrvData* data, AIString& compo) {
    // Any other count, zero included, leaves the link's component as it is and the choice open to
    // the user.
    if (data->componentCount() != 1)
        return false;
    // The assemble component, or the one component when the project names none.
    const AComponent* only = data->getAssembleComponent();
    compo = (only ? only : data->componentAt(0))->Name;
    return true;
}

// Closes both ways of changing the name, the button that opens the list and the text field itself.
// The field is addressed by its control name, so this may run only after addLinkRow has created
// it.
void lockComponent(AiModalSizePosDialog* dialog, wxButton* button) {
    button->Enable(false);
    dialog->setCtrlsEditable(kCompoCtrl, false);
}

// chooseAiItem over the names with the bound text preselected; the controls reloaded.
void chooseInto(AiModalSizePosDialog* dialog, const AIStringList& names, AIString* target) {
    // The choice lands in a local string first, so the target keeps its text when chooseAiItem
    // returns false.
    AIString chosen;
    if (chooseAiItem(dialog, &chosen, &names, target, _("Choose Name"), _("Choose Name")))
        *target = chosen;
    // The field does not notice that its bound string was assigned here; without the reload it
    // would go on showing the old name.
    dialog->updateCtrls(nullptr);
}

void appendComponentNames(AIStringList& names, const HrvData& data) {
    for (int i = 0; i < data.componentCount(); ++i)
        names.append(data.componentAt(i)->Name, -1);
}

} // namespace

// ---- control point ---------------------------------------------------------------------------------------------

HrvMarkerLinkCpDialog::HrvMarkerLinkCpDialog(wxWindow* parent, HrvData* data, HRCpLink* link, AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select linked contol point"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_data(data), m_link(link) {}

void HrvMarkerLinkCpDialog::createControls(wxSizer* mainSizer) {
    // Preset before the rows are built, so that the component field is created with the name
    // already in the record. The lock has to wait until the button and the field exist.
    const bool single = fixSingleComponent(m_data, m_link->Compo);
    m_buttons[0] = addLinkRow(this, mainSizer, HRMarkerLink_Component, _("Component"), kCompoCtrl, &m_link->Compo);
    m_buttons[1] = addLinkRow(this, mainSizer, HRMarkerLink_Segment, _("Segment"), kSegCtrl, &m_link->Seg);
    m_buttons[2] = addLinkRow(this, mainSizer, HRMarkerLink_ControlPoint, _("ControlPoint"), kCpCtrl, &m_link->Cp);
    if (single)
        lockComponent(this, m_buttons[0]);
    updateButtons();
}

void HrvMarkerLinkCpDialog::updateButtons() {
    if (!m_buttons[1])
        return;
    // Each button needs the names before it to exist. With component "A" in the project but no
    // segment "S9" in it, a link to A and S9 enables "Segment" and leaves "ControlPoint" disabled.
    const AComponent* compo = m_data->findComponent(m_link->Compo.text());
    m_buttons[1]->Enable(compo != nullptr);
    m_buttons[2]->Enable(compo && compo->findSegment(m_link->Seg.text()) >= 0);
}

// The name of the changed field is ignored: a new component also decides whether the segment
// exists, so both buttons are worked out again after any change.
void HrvMarkerLinkCpDialog::paramChanged(const char* name) {
    updateButtons();
}

// Each list is built from the names already in the link: segments of its component, then control
// points of its segment. Picking another component does not clear the segment and point entered
// before; a combination that no longer fits is held back by acceptDialog.
void HrvMarkerLinkCpDialog::onOtherButton(wxCommandEvent& event) {
    AIStringList names;
    switch (event.GetId()) {
        case HRMarkerLink_Component:
            appendComponentNames(names, *m_data);
            chooseInto(this, names, &m_link->Compo);
            break;
        case HRMarkerLink_Segment:
            appendSegmentNames(names, *m_data, m_link->Compo.text());
            chooseInto(this, names, &m_link->Seg);
            break;
        case HRMarkerLink_ControlPoint:
            appendAsCastPointNames(names, *m_data, m_link->Compo.text(), m_link->Seg.text());
            chooseInto(this, names, &m_link->Cp);
            break;
        default:
            return;
    }
    updateButtons();
}

bool HrvMarkerLinkCpDialog::acceptDialog() {
    if (isValidCpLink(*m_link, *m_data))
        return true;
    showAiMessage(this, _("Invalid data!"), _("Set valid data!"));
    return false;
}

// ---- joint face ------------------------------------------------------------------------------------------------

HrvMarkerLinkJointFaceDialog::HrvMarkerLinkJointFaceDialog(wxWindow* parent, HrvData* data, HRJointFaceLink* link,
                                                           AiSizePos* record)
    : AiModalSizePosDialog(parent, _("Select linked to joint face"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_data(data), m_link(link), m_side(link->StEn != 0 ? 1 : 0) {}

void HrvMarkerLinkJointFaceDialog::createControls(wxSizer* mainSizer) {
    const bool single = fixSingleComponent(m_data, m_link->Compo);
    m_buttons[0] = addLinkRow(this, mainSizer, HRMarkerLink_Component, _("Component"), kCompoCtrl, &m_link->Compo);
    m_buttons[1] = addLinkRow(this, mainSizer, HRMarkerLink_Segment, _("Segment"), kSegCtrl, &m_link->Seg);
    if (single)
        lockComponent(this, m_buttons[0]);
    // The order of the entries gives m_side its meaning: index 0 is the start and index 1 the end,
    // just as acceptDialog writes it to StEn.
    AIStringList sides;
    sides.append("Segment Start", -1);
    sides.append("Segment End", -1);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(
        new AiXmlComboBoxEdit(this, this, _("Position"), "segPos", &sides, &m_side, kJointFaceLabel, kJointFaceLabel),
        0, wxALL, aiScale(kBorder));
    row->Add(new AiXmlCheckEdit(this, this, _("Surface System"), "surfSys", &m_link->RefSys, kJointFaceLabel), 0, wxALL,
             aiScale(kBorder));
    mainSizer->Add(row, 0, wxEXPAND);
    updateButtons();
}

void HrvMarkerLinkJointFaceDialog::updateButtons() {
    if (m_buttons[1])
        m_buttons[1]->Enable(m_data->findComponent(m_link->Compo.text()) != nullptr);
}

void HrvMarkerLinkJointFaceDialog::paramChanged(const char* name) {
    updateButtons();
}

void HrvMarkerLinkJointFaceDialog::onOtherButton(wxCommandEvent& event) {
    AIStringList names;
    if (event.GetId() == HRMarkerLink_Component) {
        appendComponentNames(names, *m_data);
        chooseInto(this, names, &m_link->Compo);
    } else if (event.GetId() == HRMarkerLink_Segment) {
        appendSegmentNames(names, *m_data, m_link->Compo.text());
        chooseInto(this, names, &m_link->Seg);
    } else {
        return;
    }
    updateButtons();
}

bool HrvMarkerLinkJointFaceDialog::acceptDialog() {
    // The side reaches the link only here, and before the check, because the check sees the link
    // and not m_side. The names and RefSys are bound directly and need no such step. When the
    // check fails, the new side stays in the link while the dialog remains open.
    m_link->StEn = m_side != 0 ? 1 : 0;
    if (isValidJointFaceLink(*m_link, *m_data))
        return true;
    showAiMessage(this, _("Invalid data!"), _("Set valid data! Probably the segment has no Surface System..."));
    return false;
}

// ---- stages ----------------------------------------------------------------------------------------------------

HrvMarkerShowStagesDialog::HrvMarkerShowStagesDialog(wxWindow* parent, AiSizePos* record, HrvData* data,
                                                     AIString* current, HRMarkerArray* markers)
    : AiModalSizePosDialog(parent, _("Marker Stage and Position"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_current(current), m_data(data), m_markers(markers) {}

void HrvMarkerShowStagesDialog::createControls(wxSizer* mainSizer) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new AiItemsListBox(this, this, wxDefaultSize);
    m_list->canRename = true;
    m_list->canPushUpDown = false;
    m_list->canReplace = false;
    m_list->canEdit = false;
    row->Add(m_list, 10, wxEXPAND | wxALL, aiScale(kBorder));

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    AiXmlLabelEdit* name =
        new AiXmlLabelEdit(this, this, _("Current"), "Marker_Name", kCurrentLabelWidth, -2, m_current);
    right->Add(name, 0, wxEXPAND | wxALL, aiScale(kBorder));
    // The field is bound to the caller's string; typing into it would change the current marker
    // without the list and the table following. The name changes through itemSelected instead.
    setCtrlsEditable("Marker_Name", false);
    m_grid = new AiGrid(this, -1, this, 0, 4, "HrvMarkerShowStagesGrid");
    setupAiGrid(m_grid, false, false, false);
    m_grid->EnableEditing(false);
    m_grid->SetMinSize(aiScaledSize(200, 100));
    const char* labels[4] = {"Stage", "X", "Y", "Z"};
    const int widths[4] = {200, 50, 50, 50};
    for (int c = 0; c < 4; ++c) {
        m_grid->SetColLabelValue(c, wxGetTranslation(labels[c]));
        m_grid->SetColSize(c, aiScale(widths[c]));
    }
    right->Add(m_grid, 100, wxEXPAND | wxALL, aiScale(kBorder));
    row->Add(right, 30, wxEXPAND);
    mainSizer->Add(row, 100, wxEXPAND);

    // The name kept by the caller may no longer belong to a marker, in which case the first one is
    // shown. Without any markers the name stays untouched and the table gets no rows.
    if (!m_markers->find(m_current->text()) && m_markers->count() > 0) {
        *m_current = m_markers->at(0)->Name;
        updateCtrls("Marker_Name");
    }
    // Must follow the choice of the current name, since getItems derives the selected index from
    // it.
    m_list->refresh();
    fillGrid();
}

namespace {

// The last marker of that name, as the list selects it.
const HRMarker* lastNamed(const HRMarkerArray& markers, const AIString& name, int* index) {
    // Searching from the end makes the last of several equal names win: for markers A, B, A the
    // name A gives index 2. The index is written only on a match, so a caller has to preset it.
    for (int i = markers.count() - 1; i >= 0; --i)
        if (markers.at(i)->Name == name) {
            if (index)
                *index = i;
            return markers.at(i);
        }
    return nullptr;
}

} // namespace

void HrvMarkerShowStagesDialog::getItems(wxArrayString& names, int& current) {
    names.Clear();
    for (int i = 0; i < m_markers->count(); ++i)
        names.Add(toWxString(m_markers->at(i)->Name));
    // Stays in force when no marker has the current name, and for an empty list as well.
    current = 0;
    lastNamed(*m_markers, *m_current, &current);
}

// The selection is stored as a name rather than an index, which is what lets the caller keep it
// between openings. An index outside the array clears the name.
void HrvMarkerShowStagesDialog::itemSelected(int index) {
    const HRMarker* m = index >= 0 && index < m_markers->count() ? m_markers->at(index) : nullptr;
    *m_current = m ? m->Name : AIString();
    updateCtrls("Marker_Name");
    fillGrid();
}

void HrvMarkerShowStagesDialog::fillGrid() {
    // The list is created before the grid, so a selection reported in between would find no grid
    // here.
    if (!m_grid)
        return;
    const HRMarker* m = lastNamed(*m_markers, *m_current, nullptr);
    const int rows = !m ? 0 : m->Stages.empty() ? 1 : static_cast<int>(m->Stages.size());
    m_grid->setSize(rows, -1, false);
    if (!m)
        return;
    const HRSettings& settings = m_data->Settings;
    if (m->Stages.empty()) {
        // The row may still carry a stage name of the marker shown before.
        m_grid->SetCellValue(0, 0, wxString());
        setGridPointCells(m_grid, 0, 1, m->Pos, settings, false);
        return;
    }
    for (size_t i = 0; i < m->Stages.size(); ++i) {
        // For a marker at (10, 0, 0) and a stage position of (1, 2, 3) the row stands for (11, 2,
        // 3); for a joint-face marker with the same stage it stands for (1, 2, 3).
        const HRMarkerStage& stage = m->Stages[i];
        const int row = static_cast<int>(i);
        // A joint-face stage is the face position itself; the others are offsets from the marker.
        const AiPoint3D pos = m->Type == HRMarkerType_JointFace ? stage.Pos : m->Pos + stage.Pos;
        m_grid->SetCellValue(row, 0, toWxString(stage.Name));
        setGridPointCells(m_grid, row, 1, pos, settings, false);
    }
}

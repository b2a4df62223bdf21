/*
 * Builds and runs the editor for one segments item, with a layout chosen once from the segment
 * type. Precast and in-situ types get type parameters and a sub-segment editor, while the other
 * types get a centre line, a length and offsets. The controls are bound directly to members of the
 * working copy m_segments, which loadData fills from the item and storeData writes back. Changes
 * arrive through paramChanged and buttons through onCommand, and both lead to resolveAll where
 * results must be renewed. resolveAll takes in the shown sub-segment first and refreshes the
 * result fields afterwards.
 */
#include "edit/ai_editsegments.h"

#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"
#include "bridge/tn_bulkhead.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_formulawidget.h"
#include "edit/ai_projitemdata.h"
#include "edit/ai_segmentswidget.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace {

// These names tie a control to the code reacting to it: paramChanged compares against the first
// three, and onCommand refreshes the wet joint label by the last. A control must be created with
// the same constant, or its special reaction is lost.
const char* const kPrecastTypeName = "PrecastTypeName";
const char* const kAddAirGapRPName = "AddAirGapRPName";
const char* const kSubSegChangedName = "SubSegChanged_Name";
const char* const kWetJointCSName = "WetJointCSName";

AIStringList listOf(std::initializer_list<const char*> items) {
    AIStringList list;
    for (const char* item : items)
        list.append(item, -1);
    return list;
}

// The button is a child of parent, so wxWidgets deletes it with the window. Its click arrives in
// onCommand under the given id.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(-1, -2));
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, 1);
    return button;
}

void addLine(wxWindow* parent, wxSizer* sizer) {
    addLabelledLine(parent, sizer, wxString(), 10, 2);
}

void addTitle(wxWindow* parent, wxSizer* sizer, const char* title) {
    addLabelledLine(parent, sizer, title, 10, 2);
}

} // namespace

// The type is read from the item before any control exists because it decides which blocks are
// built. Without an item it stays 0. m_fields and m_bulkheadRows start as null, so a slot the
// chosen layout does not fill can be recognised later.
AiEditSegments::AiEditSegments(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_segmentType(0), m_subSegs(nullptr),
      m_fields(), m_bulkheadRows() {
    m_node = node;
    if (BISegments* segments = itemSegments())
        m_segmentType = tnSegmentTypeFromInt(segments->m_segmentType);
    m_typeText = tnSegmentTypeDisplayName(m_segmentType);
    const bool withSubSegs = m_segmentType == TNSegmentType_PreCast || m_segmentType == TNSegmentType_InSitu;

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(createAiBottomLabel(this, "Type"), 0, wxALIGN_CENTER_VERTICAL);
    header->Add(new AiLabelCtrl(this, this, "AiUnnamed", &m_typeText, false, 180), 0, wxALIGN_CENTER_VERTICAL);
    // Both variants send the same command id. The difference lies in resolveAll, which
    // synchronises with the cross-section only for types with sub-segments.
    if (withSubSegs)
        addButton(this, header, AiEditSegments_Resolve, "Sync and resolve",
                  "Synchronize with cross-section data\nand resolve all formulas");
    else
        addButton(this, header, AiEditSegments_Resolve, "Resolve", "Resolve formulas");
    if (m_segmentType == TNSegmentType_PreCast) {
        header->AddSpacer(aiScale(5));
        AiCheckCtrl* longLine = new AiCheckCtrl(this, this, "LongLine", "LongLine_Name", &m_segments.m_isLongLine, -1);
        longLine->SetToolTip("Mark this segment to be precast long line");
        header->Add(longLine, 0, wxALIGN_CENTER_VERTICAL);
    }
    sizer->Add(header, 0, wxEXPAND);

    if (withSubSegs)
        buildTypeBlock(sizer);
    else
        buildJointBlock(sizer);

    if (withSubSegs) {
        addTitle(this, sizer, "Sub segments");
        // The widget works on the same m_segments as the other controls, not on a copy of its own.
        // For types without sub-segments m_subSegs stays null, which showData and clearResults
        // test for.
        m_subSegs = new AiSegmentsWidget(this, this, &m_segments, m_project);
        sizer->Add(m_subSegs, 1, wxEXPAND);
    }
    SetSizer(sizer);

    // Assigning into the existing object keeps the member addresses handed to the controls above
    // valid. showData then brings the copied values onto the screen.
    if (BISegments* segments = itemSegments())
        m_segments = *segments;
    showData();
}

// Looked up afresh on each call instead of being cached. Null when there is no node, no item or no
// segments data, and callers then leave out the copy.
BISegments* AiEditSegments::itemSegments() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biSegments : nullptr;
}

// Creates a formula field and records it in m_fields under its AiSegField index, which is how
// updateResults and clearResults find it. The formula is passed by address and must outlive the
// field, as members of m_segments do. Without a project, the field gets neither parameter trees
// nor a number format.
AiFormulaDoubleWidget* AiEditSegments::addField(wxWindow* parent, wxSizer* sizer, int field, TNFormula* formula,
                                                const char* label, int labelWidth) {
    TirNakParamTrees* values = m_project ? &m_project->m_paramTrees : nullptr;
    const TNNumberFormat* format = m_project ? &m_project->m_projSetting.m_dialogFormat : nullptr;
    m_fields[field] = new AiFormulaDoubleWidget(parent, this, formula, values, format, label, labelWidth);
    sizer->Add(m_fields[field], 1, wxEXPAND);
    return m_fields[field];
}

// Layout for each type other than precast and in-situ. Air gap adds a report point with two
// offsets, and the remaining types add a wet joint cross-section instead.
void AiEditSegments::buildJointBlock(wxSizer* sizer) {
    addLine(this, sizer);
    const AIStringList centreLines = listOf({"Default (secant)", "Tangent to SOL"});
    sizer->Add(new AiXmlComboBoxEdit(this, this, "Segment centre line", "SegCenterLineName", &centreLines,
                                     &m_segments.m_segCenterType, 120, 120),
               0, wxEXPAND);
    wxBoxSizer* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    addField(this, lengthRow, AiSegField_Length, &m_segments.m_entireLength, "Length", 120);
    lengthRow->Add(new AiCheckCtrl(this, this, "Variable", "AiUnnamed", &m_segments.m_isVariableLength, 60), 0,
                   wxALIGN_CENTER_VERTICAL);
    sizer->Add(lengthRow, 0, wxEXPAND);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addField(this, row, AiSegField_XpZOffset, &m_segments.m_xpZOffset, "XP Z Offset", 120);
    sizer->Add(row, 0, wxEXPAND);

    if (m_segmentType == TNSegmentType_AirGap) {
        addLine(this, sizer);
        wxBoxSizer* rpRow = new wxBoxSizer(wxHORIZONTAL);
        rpRow->AddSpacer(aiScale(15));
        // Created with kAddAirGapRPName so that ticking it reaches enableAirGapRP through
        // paramChanged, which switches the two offset fields below.
        AiCheckCtrl* active =
            new AiCheckCtrl(this, this, "Active RP", kAddAirGapRPName, &m_segments.m_addAirGapRP, 160);
        active->SetToolTip("Make additional report point");
        rpRow->Add(active, 0);
        sizer->Add(rpRow, 0, wxEXPAND);
        row = new wxBoxSizer(wxHORIZONTAL);
        addField(this, row, AiSegField_RpYOffset, &m_segments.m_rpYOffset, "RP Y Offset", 120);
        sizer->Add(row, 0, wxEXPAND);
        row = new wxBoxSizer(wxHORIZONTAL);
        addField(this, row, AiSegField_RpZOffset, &m_segments.m_rpZOffset, "RP Z Offset", 120);
        sizer->Add(row, 0, wxEXPAND);
    } else {
        addTitle(this, sizer, "Wet Joint Cross-section");
        wxBoxSizer* csRow = new wxBoxSizer(wxHORIZONTAL);
        addButton(this, csRow, AiEditSegments_SetWetJointCS, "Set", "Set cross-section by project data");
        // Bound to the name in the working copy, but the Set command changes that name in code, so
        // onCommand has to refresh this label explicitly.
        csRow->Add(new AiLabelCtrl(this, this, kWetJointCSName, &m_segments.m_wetJointCS, true, -1), 1,
                   wxALIGN_CENTER_VERTICAL);
        sizer->Add(csRow, 0, wxEXPAND);
    }
}

// Layout for precast and in-situ. The left column is common to both, while the right one holds
// bulkhead references and angles for precast, or joint angles for in-situ.
void AiEditSegments::buildTypeBlock(wxSizer* sizer) {
    const bool precast = m_segmentType == TNSegmentType_PreCast;
    addTitle(this, sizer, "Type Parameters");
    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    const AIStringList precastTypes = listOf({"Base Segment", "Match Start", "Match End", "Match Both", "Match Auto"});
    left->Add(
        new AiXmlComboBoxEdit(this, this, "Type", kPrecastTypeName, &precastTypes, &m_segments.m_precastType, 120, 120),
        0, wxEXPAND);
    // In-situ offers one more choice, added at the end so that the first two keep the same
    // positions in both lists.
    const AIStringList centreLines = precast ? listOf({"Default (secant)", "Tangent to SOL"})
                                             : listOf({"Default (secant)", "Tangent to SOL", "On SOL"});
    left->Add(new AiXmlComboBoxEdit(this, this, "Segment centre line", "SegCenterLineName", &centreLines,
                                    &m_segments.m_segCenterType, 120, 120),
              0, wxEXPAND);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT, 2);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    if (precast) {
        const AIStringList refs = listOf({"SegCL", "SOL"});
        const char* const labels[2] = {"Bulkhead Start Ref", "Bulkhead End Ref"};
        const char* const names[2] = {"BulkHeadRefSt_Name", "BulkHeadRefEn_Name"};
        for (int face = 0; face < 2; ++face) {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            AiXmlComboBoxEdit* combo = new AiXmlComboBoxEdit(this, this, labels[face], names[face], &refs,
                                                             &m_segments.m_bulkHeadRef[face], 120, 60);
            combo->ctrl()->SetToolTip("Reference normal to seg center line (SegCL) or normal to axis dir.(SOL)");
            row->Add(combo, 0);
            // Face 0 is the start and face 1 the end. The slot is computed, so face 1 lands in
            // AiSegField_BulkHeadStart + 1, and resolveAll addresses it as AiSegField_BulkHeadEnd.
            // The two enumerators must therefore stay adjacent, and the same holds for the joint
            // angle pairs below.
            addField(this, row, AiSegField_BulkHeadStart + face, &m_segments.m_bulkHeadDeg[face], "Angle", 60);
            right->Add(row, 0, wxEXPAND);
            // The whole row is remembered so that the reference and its angle are shown or hidden
            // together. In-situ leaves both entries null.
            m_bulkheadRows[face] = row;
        }
    } else {
        const AIStringList elevTypes = listOf({"Vertical", "Perpendicular"});
        right->Add(new AiXmlComboBoxEdit(this, this, "Joint angle elev.", "JointElevTypeName", &elevTypes,
                                         &m_segments.m_jointAngleElevType, 120, 120),
                   0, wxEXPAND);
        const char* const elevLabels[2] = {" Joint elev. angle Start", " Joint elev. angle End"};
        const char* const planLabels[2] = {" Joint plan angle Start", " Joint plan angle End"};
        for (int face = 0; face < 2; ++face) {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            addField(this, row, AiSegField_JointElevStart + face, &m_segments.m_jointElevDeg[face], elevLabels[face],
                     120);
            addField(this, row, AiSegField_JointPlanStart + face, &m_segments.m_jointPlanDeg[face], planLabels[face],
                     120);
            right->Add(row, 0, wxEXPAND);
        }
    }
    columns->Add(right, 1, wxEXPAND);
    sizer->Add(columns, 0, wxEXPAND);

    addLine(this, sizer);
    wxBoxSizer* lengths = new wxBoxSizer(wxHORIZONTAL);
    lengths->Add(createAiBottomLabel(this, "Length"), 0, wxALIGN_CENTER_VERTICAL);
    addField(this, lengths, AiSegField_DefCP, &m_segments.m_defCPDistance, " Def. CP Dist.", -1);
    addField(this, lengths, AiSegField_DefSP, &m_segments.m_defSPDistance, " Def. SP Dist.", -1);
    // The sum of the sub-segment lengths: computed, never typed.
    addField(this, lengths, AiSegField_Length, &m_segments.m_entireLength, " Segment Length", 100)->setEditable(false);
    sizer->Add(lengths, 0, wxEXPAND);
}

// Slots the current layout did not create are skipped, so a caller may name a field that exists
// only for some types.
void AiEditSegments::updateResults(std::initializer_list<int> fields) {
    for (int field : fields)
        if (m_fields[field])
            m_fields[field]->updateResult();
}

// The answer follows the precast type currently in the working copy, not the stored item, so it
// changes as soon as the user picks another type. It is false for a segment type other than
// precast.
bool AiEditSegments::bulkheadRowShown(int face) const {
    if (m_segmentType != TNSegmentType_PreCast || !m_bulkheadRows[face])
        return false;
    return face == 0 ? tnHasBulkheadAtStart(m_segments.m_precastType, m_segmentType, 0)
                     : tnHasBulkheadAtEnd(m_segments.m_precastType, m_segmentType, 0);
}

void AiEditSegments::showBulkheadRows() {
    if (m_segmentType != TNSegmentType_PreCast)
        return;
    wxSizer* sizer = GetSizer();
    for (int face = 0; face < 2; ++face)
        if (m_bulkheadRows[face])
            m_bulkheadRows[face]->ShowItems(bulkheadRowShown(face));
    // Hiding items does not move their neighbours, so the window is laid out again to close or
    // open the gap.
    if (sizer)
        Layout();
}

// The type test also protects the field access: only the air gap layout creates these two fields,
// and they are used here without a null check.
void AiEditSegments::enableAirGapRP() {
    if (m_segmentType != TNSegmentType_AirGap)
        return;
    const bool active = m_segments.m_addAirGapRP == 1;
    m_fields[AiSegField_RpYOffset]->Enable(active);
    m_fields[AiSegField_RpZOffset]->Enable(active);
}

void AiEditSegments::showData() {
    if (m_subSegs)
        m_subSegs->showCurrent();
    for (AiFormulaDoubleWidget* field : m_fields)
        if (field)
            field->updateResult();
    showBulkheadRows();
    enableAirGapRP();
    updateCtrls(nullptr);
    // Done last, so that a change mark set while the controls were being filled does not remain.
    if (m_frame)
        m_frame->setChanged(false);
}

// Replaces unsaved edits in the working copy with the item's values. The segment type and layout
// are not renewed here, so they remain those chosen at construction.
void AiEditSegments::loadData() {
    if (BISegments* segments = itemSegments())
        m_segments = *segments;
    showData();
}

void AiEditSegments::resolveAll() {
    switch (m_segmentType) {
        case TNSegmentType_PreCast:
        case TNSegmentType_InSitu:
            // The sub-segment editor's content must be in m_segments before synchronising and
            // resolving, otherwise those steps would work on old values and showCurrent below
            // would reload the editor without the latest input.
            m_subSegs->getItemWidget()->storeSubSegment();
            m_segments.syncAllWithCS(m_project);
            // Runs after the synchronisation so that formulas are resolved on the synchronised
            // data, and before the result fields are refreshed.
            m_segments.resolveFormulas(m_project ? &m_project->m_paramTrees : nullptr, nullptr);
            updateResults({AiSegField_Length, AiSegField_DefCP, AiSegField_DefSP});
            m_subSegs->showCurrent();
            if (m_segmentType == TNSegmentType_PreCast) {
                // Only the angle of a bulkhead row that is shown gets refreshed. For example, if
                // the precast type has a bulkhead at the start only, the end field is left alone.
                if (bulkheadRowShown(0))
                    updateResults({AiSegField_BulkHeadStart});
                if (bulkheadRowShown(1))
                    updateResults({AiSegField_BulkHeadEnd});
            } else {
                updateResults({AiSegField_JointElevStart, AiSegField_JointElevEnd, AiSegField_JointPlanStart,
                               AiSegField_JointPlanEnd});
            }
            break;
        case TNSegmentType_AirGap:
            updateResults({AiSegField_Length, AiSegField_XpZOffset, AiSegField_RpYOffset, AiSegField_RpZOffset});
            break;
        default:
            updateResults({AiSegField_Length, AiSegField_XpZOffset});
            break;
    }
}

void AiEditSegments::storeData() {
    // Resolving comes first so that the item receives the shown sub-segment and current results.
    // The recalculation comes last because it has to see the copied data.
    resolveAll();
    if (BISegments* segments = itemSegments())
        *segments = m_segments;
    if (m_node)
        m_node->recalcItem(true);
}

void AiEditSegments::clearResults() {
    for (AiFormulaDoubleWidget* field : m_fields)
        if (field)
            field->clearResult();
    // The sub-segment editor is cleared only while it has a sub-segment loaded.
    if (m_subSegs && m_subSegs->getItemWidget()->getSubSegment())
        m_subSegs->getItemWidget()->clearResults();
}

void AiEditSegments::onCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiEditSegments_Resolve:
            resolveAll();
            markChanged();
            break;
        case AiEditSegments_SetWetJointCS: {
            AIString name;
            // The name goes into a local first, so when the chooser returns false the working
            // copy, the label and the change mark stay untouched.
            if (aiChooseItemName(&name, m_segments.m_wetJointCS, m_project, ProjBaseItem_CrossSec)) {
                m_segments.m_wetJointCS = name;
                updateCtrls(kWetJointCSName);
                markChanged();
            }
            break;
        }
        default:
            break;
    }
}

// Only three names need a follow-up, but a change under any name marks the editor as changed. A
// changed sub-segment triggers a full resolveAll, since the segment length is the sum of the
// sub-segment lengths.
void AiEditSegments::paramChanged(const char* name) {
    if (isEqualText(name, kPrecastTypeName, 5000))
        showBulkheadRows();
    else if (isEqualText(name, kSubSegChangedName, 5000))
        resolveAll();
    else if (isEqualText(name, kAddAirGapRPName, 5000))
        enableAirGapRP();
    markChanged();
}

/*
 * Ties a joint bulkhead or a mould bulkhead to a joint of a cast segment. The dialog edits its own
 * copy of the definition, while each recomputation already writes points into the records the
 * opener passed. A change arrives in paramChanged, which refreshes the lists and enabling that
 * depend on it and ends in computeAlignment; the statuses kept there decide later whether
 * acceptDialog lets the dialog close. The free functions draw the row that shows a definition, run
 * the dialog on a mould copy and carry an accepted result back into the opener's definition.
 */
#include "setup/cy_bhbysegment.h"

#include "ai_colour.h"
#include "ai_layouthelpers.h"
#include "ai_modaldialog.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

void addBHBySegmentRow(AiModalDialogBase* dialog, CYBulkheadBySeg* def, wxSizer* sizer, int border, bool enabled,
                       bool withCC) {
    // The label below is bound to SegNameText, so a definition that carries only SegName would
    // show an empty row. The text is filled in the definition itself, not just on screen.
    if (def->m_segNameText.isBlank() && !def->m_segName.isBlank())
        def->m_segNameText = def->m_segName;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* segment =
        new wxButton(dialog, CYBHBySegmentButton_Segment, _("Segment"), wxDefaultPosition, aiScaledRowSize(60, -2));
    segment->SetToolTip(_("Set Bulkhead by casted random segment"));
    segment->Enable(enabled);
    row->Add(segment, 0, wxALL, border);
    row->Add(new AiLabelCtrl(dialog, dialog, "BHSegName_Name", &def->m_segNameText, false, -2), 100, wxEXPAND | wxALL,
             border);
    if (withCC) {
        wxButton* cc = createAiNarrowButton(dialog, CYBHBySegmentButton_CC, _("CC"), 20, -2);
        cc->SetToolTip(_("Set Mould by casting curve segment for arbitrary usage"));
        cc->Enable(enabled);
        row->Add(cc, 0, wxALL, border);
    }
    sizer->Add(row, 0, wxEXPAND | wxALL, border);
}

// With a null joint bulkhead the dialog works on the mould alone. The copy is changed while the
// dialog is open, so after a false return it may already hold recomputed points and the caller
// must not take them over.
bool cyRunBHBySegmentOnMould(wxWindow* parent, CYMould& copy, const FinSegmentList* segments, CYSettings* settings) {
    CYBHBySegmentDialog dialog(parent, nullptr, &copy, segments, settings);
    dialog.buildLayout();
    dialog.CentreOnParent();
    return dialog.ShowModal() == wxID_OK;
}

bool cyTakeBHBySegmentResult(CYBulkheadBySeg& own, const CYBulkheadBySeg& result) {
    const bool segment = !cyBHSegNameIsNone(result.m_segName);
    if (segment) {
        own = result;
    } else {
        // Only the two names are cleared; the joint, the alignment types and the control-point
        // names of the own definition stay as they were.
        own.m_segName.clear();
        own.m_segNameText.clear();
    }
    // Must follow the assignment above, which would otherwise bring in the CCType of the result.
    own.m_ccType = 0;
    return segment;
}

// Any status other than Resolved and Unused, such as Unresolved (-1), ends in the light red of the
// last line.
wxColour cyBHAlignStatusColour(int status) {
    if (status == CYBHAlign_Resolved)
        return wxColour(150, 255, 150);
    if (status == CYBHAlign_Unused)
        return wxColour(180, 180, 180);
    return wxColour(255, 150, 150);
}

namespace {

// These names are the keys by which controls are created, found again and recognised in
// paramChanged, so each must be the same in all three places.
const char* const kSegName = "BHSegName_Name";
const char* const kSegDir = "BHSegDirName";
const char* const kResort = "BHResortCPName";
const char* const kRotType = "HACrossActive";
const char* const kTransType = "HATransActive";
const char* const kCp1 = "HAComboItCp1";
const char* const kCp2 = "HAComboItCp2";
const char* const kCpTrans = "HAComboItTra";
// Choices read in paramChanged rather than bound.
int* const kUnbound = nullptr;

// The list with the item of that text marked as the current choice.
AIStringList markedItems(const AIStringList& items, const AIString& current) {
    // Tag 1 marks the current choice and 0 the others. A current text that is not in the list
    // leaves every item unmarked.
    AIStringList marked;
    for (AIStringListItem* item = items.first(); item; item = item->next)
        marked.append(item->text, item->text == current ? 1 : 0);
    return marked;
}

// A null name matches nothing; the test has to come first because strcmp must not be given a null
// pointer.
bool nameIs(const char* name, const char* wanted) {
    return name && strcmp(name, wanted) == 0;
}

} // namespace

CYBHBySegmentDialog::CYBHBySegmentDialog(wxWindow* parent, CYJointBulkhead* jointBulkhead, CYMould* mould,
                                         const FinSegmentList* segments, CYSettings* settings)
    : AiModalDialogBase(parent, _("Bulkhead By Segment"), AI_DIALOG_OK), m_settings(settings), m_segments(segments),
      m_jointBulkhead(jointBulkhead), m_mould(mould) {
    // If both records are given, the mould's definition is read last and replaces the joint
    // bulkhead's.
    if (jointBulkhead)
        m_def = jointBulkhead->m_bulkheadBySeg;
    if (mould)
        m_def = mould->m_bulkheadBySeg;
}

// Looks the segment up afresh by name on each call, so the answer follows the name in the
// definition. It is null when no segment of at least the as-cast state has that tag, and the
// callers take that as no segment chosen.
const FinSegment* CYBHBySegmentDialog::chosenSegment() const {
    return cyFindSegmentByLabel(m_def.m_segName.text(), m_segments, FinSegState_AsCast);
}

void CYBHBySegmentDialog::createControls(wxSizer* mainSizer) {
    const int border = 1;
    AIStringList segItems;
    segItems.append("No Segment", 0);
    // Uses the same minimum state as chosenSegment, so no segment is offered that the lookup would
    // then pass over.
    if (m_segments)
        for (const FinSegment* segment : *m_segments)
            if (segment && segment->m_state >= FinSegState_AsCast)
                segItems.append(cySegmentTag(segment), 0);
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("Segment"), kSegName, &segItems, &m_def.m_segName, 70, -2), 0,
                   wxEXPAND | wxALL, border);

    AIStringList dirItems;
    // The position in this list is the value of SegDir: 0 for the lower station, 1 for the higher
    // one.
    cyBHStationItems(chosenSegment(), dirItems);
    wxBoxSizer* dirRow = new wxBoxSizer(wxHORIZONTAL);
    dirRow->Add(new AiXmlComboBoxEdit(this, this, _("BH at station"), kSegDir, &dirItems, &m_def.m_segDir, 70, 110), 0,
                wxALL, 0);
    setCtrlToolTip(kSegDir, _("Define bulkhead by segment station"));
    dirRow->Add(new AiXmlCheckEdit(this, this, _("Re-sort CP"), kResort, &m_def.m_resortCP, 120), 0, wxALL, 0);
    setCtrlToolTip(kResort, _("Alter sequence of CP (based on station)"));
    mainSizer->Add(dirRow, 0, wxEXPAND | wxALL, border);

    mainSizer->Add(createAiInfoWindow(this, _("Only control points close to 'Joint-Bulkhead' are considered!"), -1), 0,
                   wxEXPAND | wxALL, border);
    addLabelledLine(this, mainSizer, _("Cross-fall rotation"), 20, 2);
    wxBoxSizer* rotRow = new wxBoxSizer(wxHORIZONTAL);
    // The type and control-point lists are still empty at this point; fillAlignmentLists fills
    // them once all the combos exist.
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Type"), kRotType, &m_rotTypes, kUnbound, 70, 110), 0, wxALL, 0);
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point 1"), kCp1, &m_cpNames, kUnbound, 100, 90), 0, wxALL,
                0);
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point 2"), kCp2, &m_cpNames, kUnbound, 100, 90), 0, wxALL,
                0);
    mainSizer->Add(rotRow, 0, wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("Translation"), 20, 2);
    wxBoxSizer* transRow = new wxBoxSizer(wxHORIZONTAL);
    transRow->Add(new AiXmlComboBoxEdit(this, this, _("Active"), kTransType, &m_transTypes,
                                        &m_def.m_jointBHAlign.m_transActive, 70, 110),
                  0, wxALL, 0);
    transRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point"), kCpTrans, &m_cpNames, kUnbound, 100, 90), 0,
                  wxALL, 0);
    mainSizer->Add(transRow, 0, wxEXPAND | wxALL, border);

    m_rotText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    mainSizer->Add(m_rotText, 0, wxEXPAND | wxALL, border);
    m_transText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    mainSizer->Add(m_transText, 0, wxEXPAND | wxALL, border);
    mainSizer->AddStretchSpacer();

    // Comes before the texts are set, because building the choices can reset the rotation type or
    // replace control-point names in the definition. The lines below then show the corrected
    // values, and the closing computeAlignment gives the result lines their first text and colour.
    fillAlignmentLists();
    const CYJointBHAlign& align = m_def.m_jointBHAlign;
    setComboText(kRotType, cyJointBHRotTypeText(align.m_rotType));
    setComboText(kTransType, cyBHPlaneModeText(align.m_transActive));
    setComboText(kCp1, align.m_cpRotName1.text());
    setComboText(kCp2, align.m_cpRotName2.text());
    setComboText(kCpTrans, align.m_cpTransName.text());
    updateEnabling();
    computeAlignment();
}

void CYBHBySegmentDialog::fillStationItems() {
    AiComboBoxCtrl* combo = findComboBoxCtrl(kSegDir);
    if (!combo)
        return;
    AIStringList items;
    cyBHStationItems(chosenSegment(), items);
    // The choice is kept by position, since the station texts change with the segment. With SegDir
    // 1 the first item gets tag 0 and the second tag 1.
    int i = 0;
    for (AIStringListItem* item = items.first(); item; item = item->next, ++i)
        item->tag = i == m_def.m_segDir ? 1 : 0;
    combo->setItems(items);
}

void CYBHBySegmentDialog::fillAlignmentLists() {
    CYJointBHAlign& align = m_def.m_jointBHAlign;
    // May correct the definition, so the translation type and the current texts are read only
    // after it.
    cyBHAlignmentChoices(chosenSegment(), m_def, m_rotTypes, m_transTypes, m_cpNames);
    // Refilling a combo bound to the translation type would reset it when there are no choices.
    const int transActive = align.m_transActive;
    const struct {
        const char* name;
        const AIStringList* items;
        AIString current;
    } combos[] = {
        {kRotType, &m_rotTypes, cyJointBHRotTypeText(align.m_rotType)},
        {kTransType, &m_transTypes, cyBHPlaneModeText(align.m_transActive)},
        {kCp1, &m_cpNames, align.m_cpRotName1},
        {kCp2, &m_cpNames, align.m_cpRotName2},
        {kCpTrans, &m_cpNames, align.m_cpTransName},
    };
    // A combo that is not found is skipped, while the lists and the definition are still brought
    // up to date.
    for (const auto& c : combos)
        if (AiComboBoxCtrl* combo = findComboBoxCtrl(c.name))
            combo->setItems(markedItems(*c.items, c.current));
    align.m_transActive = transActive;
}

// Control points can be chosen only where the type uses them: points 1 and 2 for a rotation of
// type Rotate, the translation point for ByCp. Without a segment everything except the segment
// choice and "Re-sort CP" is disabled.
void CYBHBySegmentDialog::updateEnabling() {
    const bool found = chosenSegment() != nullptr;
    const CYJointBHAlign& align = m_def.m_jointBHAlign;
    enableCtrls(kSegDir, found);
    enableCtrls(kRotType, found);
    enableCtrls(kTransType, found);
    enableCtrls(kCp1, found && align.m_rotType == CYJointBHRotType_Rotate);
    enableCtrls(kCp2, found && align.m_rotType == CYJointBHRotType_Rotate);
    enableCtrls(kCpTrans, found && align.m_transActive == CYBHPlaneMode_ByCp);
}

void CYBHBySegmentDialog::paramChanged(const char* name) {
    CYJointBHAlign& align = m_def.m_jointBHAlign;
    if (nameIs(name, kSegName))
        fillStationItems();
    // Another segment or another joint offers other control points, so the lists are rebuilt
    // before the enabling is derived from the possibly corrected types.
    if (nameIs(name, kSegName) || nameIs(name, kSegDir)) {
        fillAlignmentLists();
        updateEnabling();
    }
    AIString text;
    if (nameIs(name, kRotType)) {
        getComboText(kRotType, &text);
        align.m_rotType = cyJointBHRotTypeFromText(text.text());
        updateEnabling();
    }
    // The translation type is bound to the definition, so there is no text to convert here as
    // there is for the rotation type.
    if (nameIs(name, kTransType))
        updateEnabling();
    // A control-point name is replaced only if the combo's text could be read; otherwise the old
    // name stays.
    if (nameIs(name, kCp1) && getComboText(kCp1, &text))
        align.m_cpRotName1 = text;
    if (nameIs(name, kCp2) && getComboText(kCp2, &text))
        align.m_cpRotName2 = text;
    if (nameIs(name, kCpTrans) && getComboText(kCpTrans, &text))
        align.m_cpTransName = text;
    // Runs for every change, also for those without a branch above, such as "Re-sort CP".
    computeAlignment();
}

void CYBHBySegmentDialog::computeAlignment() {
    // The definition is passed for writing too: the resolved angle, offsets and segment text come
    // back in it and are what acceptDialog stores.
    m_result = cyComputeBHAlignment(m_def, m_segments, m_settings, m_jointBulkhead, m_mould);
    const CYBHAlignResult& r = m_result;
    // The result is stored before this test, so the statuses are valid even while the text
    // controls do not exist yet.
    if (!m_rotText || !m_transText)
        return;
    m_rotText->SetValue(toWxString(r.m_rotText));
    m_transText->SetValue(toWxString(r.m_transText));
    aiSetFixedBackground(m_rotText, cyBHAlignStatusColour(r.m_rotStatus));
    aiSetFixedBackground(m_transText, cyBHAlignStatusColour(r.m_transStatus));
    m_rotText->Refresh();
    m_transText->Refresh();
}

bool CYBHBySegmentDialog::acceptDialog() {
    // The definition goes into the records before the checks, so a refused OK has written it as
    // well; the opener should rely on the dialog's return value.
    if (m_jointBulkhead)
        m_jointBulkhead->m_bulkheadBySeg = m_def;
    if (m_mould)
        m_mould->m_bulkheadBySeg = m_def;
    // Without a segment there is nothing to align, so the unresolved statuses must not keep the
    // dialog open.
    if (m_def.m_segName == "No Segment")
        return true;
    // Only Unresolved (-1) refuses; Unused (0) passes. Rotation is tested first, so if both are
    // unresolved the user sees the rotation message alone.
    if (m_result.m_rotStatus < 0) {
        showAiMessage(this, _("Invalid Rotation"), _("Please resolve the error in rotational alignment!"));
        return false;
    }
    if (m_result.m_transStatus < 0) {
        showAiMessage(this, _("Invalid Translation"), _("Please resolve the error in translational alignment!"));
        return false;
    }
    return true;
}

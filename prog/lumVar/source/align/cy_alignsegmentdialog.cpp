/*
 * Lets the user choose how the bulkhead at a segment joint is turned and shifted, and evaluates
 * the choice at once. createControls builds the combos and result fields, then runs fillChoices
 * and evaluate. m_align is the state they share: fillChoices corrects it to what the joint offers,
 * paramChanged reads the combos back into it, and evaluate computes from it. The two result texts
 * and states are kept in members, from which showResults sets the fields.
 */
#include "align/cy_alignsegmentdialog.h"

#include "ai_colour.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_finsegment.h"
#include "model/cy_llprep.h"
#include "model/cy_segqueries.h"
#include "model/cy_settings.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

namespace {

// A combo is created under its name and found again by that name in findComboBoxCtrl, so these
// constants must stay distinct.
constexpr const char* kRotTypeName = "HACrossActive";
constexpr const char* kRotCp1Name = "HAComboItCp1";
constexpr const char* kRotCp2Name = "HAComboItCp2";
constexpr const char* kTransTypeName = "HATransActive";
constexpr const char* kTransCpName = "HAComboItTra";
int* const kUnbound = nullptr;

// Green for a computed result, grey for an unused one, red for the rest, which takes in the -1 the
// status members start with.
wxColour stateColour(int status) {
    if (status == CYAlignEval_Computed)
        return wxColour(150, 255, 150);
    if (status == CYAlignEval_Unused)
        return wxColour(180, 180, 180);
    return wxColour(255, 150, 150);
}

// Needs the complete set: with F0 present and F1 absent the answer is false.
bool hintsHold(const CYTopoHintList& hints, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!cyFindTopoHint(hints, name))
            return false;
    return true;
}

// Refresh makes the new background show even where the text stays the same.
void setResult(wxTextCtrl* field, const AIString& text, int status) {
    field->SetValue(toWxString(text));
    aiSetFixedBackground(field, stateColour(status));
    field->Refresh();
}

} // namespace

// Stores its arguments and makes no controls; until createControls runs, the two result fields are
// null, which showResults tests for.
AlignSegmentDialog::AlignSegmentDialog(wxWindow* parent, FinSegment* segment, int jointSide, CYSettings* settings,
                                       const AIString& description, AiSizePos* sizePos)
    : AiModalSizePosDialog(parent, _("Alignment Settings"), sizePos, AI_DIALOG_OK), m_description(description),
      m_finSegment(segment), m_jointSide(jointSide), m_settings(settings) {}

void AlignSegmentDialog::createControls(wxSizer* mainSizer) {
    // Description "Span 2" and segment "S5" give "Span 2: Set alignment of segment 'S5' to
    // bulkhead, ..."; a blank description drops the prefix with its colon.
    AIString info;
    if (!m_description.isBlank())
        info.appendFormat("%s: ", m_description.text());
    info.appendFormat("Set alignment of segment '%s' to bulkhead, only cp at joint are considered.",
                      m_finSegment ? m_finSegment->m_name.text() : "");
    mainSizer->Add(createAiInfoWindow(this, toWxString(info), -1), 0, wxEXPAND | wxALL, aiScale(2));

    addLabelledLine(this, mainSizer, _("Cross-fall rotation"), 10, 1);
    wxBoxSizer* rotRow = new wxBoxSizer(wxHORIZONTAL);
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Type"), kRotTypeName, nullptr, kUnbound, -1, -1), 0, wxALL,
                aiScale(2));
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point 1"), kRotCp1Name, nullptr, kUnbound, -1, 100), 0,
                wxALL, aiScale(2));
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point 2"), kRotCp2Name, nullptr, kUnbound, -1, 100), 0,
                wxALL, aiScale(2));
    mainSizer->Add(rotRow, 0, wxEXPAND);

    addLabelledLine(this, mainSizer, _("Translation"), 10, 1);
    wxBoxSizer* transRow = new wxBoxSizer(wxHORIZONTAL);
    // The translation kind is the one combo given the address of its record field; paramChanged
    // takes the other four from their texts.
    transRow->Add(
        new AiXmlComboBoxEdit(this, this, _("Active"), kTransTypeName, nullptr, &m_align.m_transActive, -1, -1), 0,
        wxALL, aiScale(2));
    transRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point"), kTransCpName, nullptr, kUnbound, -1, 100), 0,
                  wxALL, aiScale(2));
    mainSizer->Add(transRow, 0, wxEXPAND);

    m_rotText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_transText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    mainSizer->Add(m_rotText, 0, wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(m_transText, 0, wxEXPAND | wxALL, aiScale(2));
    mainSizer->AddStretchSpacer();

    // These two come last and in this order: fillCombo looks the combos up by name, so they must
    // exist, and evaluate uses the points fillChoices collects in m_jointCps.
    fillChoices();
    evaluate();
}

// Tags the entry equal to current with 1 and the rest with 0: points A, B, C with current B get 0,
// 1, 0. If current is not in the list, no entry is tagged.
void AlignSegmentDialog::fillCombo(const char* name, const AIStringList& items, const AIString& current) {
    AiComboBoxCtrl* combo = findComboBoxCtrl(name);
    if (!combo)
        return;
    AIStringList lines;
    for (const AIStringListItem* item = items.first(); item; item = item->next)
        lines.append(item->text, item->text == current ? 1 : 0);
    combo->setItems(lines);
}

AIString AlignSegmentDialog::comboText(const char* name) {
    AiComboBoxCtrl* combo = findComboBoxCtrl(name);
    return combo ? toAIString(combo->GetValue()) : AIString();
}

// Corrects the record before filling the combos, because fillCombo finds the current entry by
// comparing texts. Without a segment or with a sub count of 0 it leaves combos and record as they
// are.
void AlignSegmentDialog::fillChoices() {
    if (!m_finSegment || m_finSegment->countSub() <= 0)
        return;
    const CYTopoHintList& hints = cyJointHints(*m_finSegment, m_jointSide);
    m_rotTypeNames.clear();
    m_rotTypeNames.append(cyJointBHRotTypeText(CYJointBHRotType_None), 0);
    m_rotTypeNames.append(cyJointBHRotTypeText(CYJointBHRotType_Rotate), 0);
    // The surface kind needs both hints. Where one is missing it is not offered, and a record that
    // holds it falls back to no rotation, so that list and record agree.
    if (hintsHold(hints, {"F0", "F1"}))
        m_rotTypeNames.append(cyJointBHRotTypeText(CYJointBHRotType_ByCSSurface), 0);
    else if (m_align.m_rotType == CYJointBHRotType_ByCSSurface)
        m_align.m_rotType = CYJointBHRotType_None;
    m_transTypeNames.clear();
    m_transTypeNames.append(cyBHPlaneModeText(CYBHPlaneMode_Inactive), 0);
    m_transTypeNames.append(cyBHPlaneModeText(CYBHPlaneMode_ByCp), 0);
    if (hintsHold(hints, {"Cent"}))
        m_transTypeNames.append(cyBHPlaneModeText(CYBHPlaneMode_ByCSSurface), 0);
    else if (m_align.m_transActive == CYBHPlaneMode_ByCSSurface)
        m_align.m_transActive = CYBHPlaneMode_Inactive;

    // Kept as a member because evaluate needs the points themselves, while the combos get their
    // names.
    cyJointControlPoints(m_jointCps, *m_finSegment, m_jointSide);
    AIStringList cpNames;
    for (const CYNamedPoint& cp : m_jointCps)
        cpNames.append(cp.m_name, 0);
    // A name the joint does not have gives way to its first point.
    for (AIString* name : {&m_align.m_cpRotName1, &m_align.m_cpRotName2, &m_align.m_cpTransName})
        if (!m_jointCps.find(*name)) {
            // With points P1 and P2, a stored P9 becomes P1; at a joint without points the name is
            // cleared.
            if (m_jointCps.isEmpty())
                name->clear();
            else
                *name = m_jointCps.first()->item.m_name;
        }

    fillCombo(kRotTypeName, m_rotTypeNames, AIString(cyJointBHRotTypeText(m_align.m_rotType)));
    fillCombo(kTransTypeName, m_transTypeNames, AIString(cyBHPlaneModeText(m_align.m_transActive)));
    fillCombo(kRotCp1Name, cpNames, m_align.m_cpRotName1);
    fillCombo(kRotCp2Name, cpNames, m_align.m_cpRotName2);
    fillCombo(kTransCpName, cpNames, m_align.m_cpTransName);
}

// The rotation kind is converted from its text, so it does not depend on how many kinds
// fillChoices offered. The point names are read again on every change, whichever combo caused it.
void AlignSegmentDialog::paramChanged(const char* name) {
    if (isEqualText(name, kRotTypeName, 1 << 20))
        m_align.m_rotType = cyJointBHRotTypeFromText(comboText(kRotTypeName).text());
    m_align.m_cpRotName1 = comboText(kRotCp1Name);
    m_align.m_cpRotName2 = comboText(kRotCp2Name);
    m_align.m_cpTransName = comboText(kTransCpName);
    evaluate();
}

// Without a segment or settings the result keeps its default texts and states, and those are
// shown.
void AlignSegmentDialog::evaluate() {
    CYJointAlignEval result;
    if (m_finSegment && m_settings)
        cyEvaluateJointBHAlign(result, m_align, m_jointCps, cyJointHints(*m_finSegment, m_jointSide),
                               cyJointFrame(*m_finSegment, m_jointSide), *m_settings);
    m_rotResult = result.m_rotText;
    m_transResult = result.m_transText;
    m_rotStatus = result.m_rotStatus;
    m_transStatus = result.m_transStatus;
    showResults();
}

void AlignSegmentDialog::showResults() {
    if (!m_rotText || !m_transText)
        return;
    setResult(m_rotText, m_rotResult, m_rotStatus);
    setResult(m_transText, m_transResult, m_transStatus);
}

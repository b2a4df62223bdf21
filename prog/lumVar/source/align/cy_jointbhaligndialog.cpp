/*
 * Edits m_align, a copy of the caller's record, through two kinds of combo box. The rotation type
 * and the translation mode are bound to the copy, while the three control point choices are
 * unbound: createControls selects their stored names and acceptDialog reads them back.
 * paramChanged enables the point choices to suit the two modes. On OK cyComputeJointBHAlign has to
 * succeed on the copy before it replaces the caller's record.
 */
#include "align/cy_jointbhaligndialog.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_settings.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstring>

namespace {

const char* const kTypeName = "HACrossActive";
const char* const kTransName = "HATransActive";
const char* const kPointNames[3] = {"HAComboItCp1", "HAComboItCp2", "HAComboItTra"};
// Names are compared over at most this many characters.
const size_t kNameCompare = 5000;
// Gives the null a type: other calls pass a number's address in the same position, so a bare
// nullptr would not say which form of the edit is meant.
AIString* const kNoText = nullptr;

bool hasHint(const CYTopoHintList& hints, const char* name) {
    for (const CYTopoHint& hint : hints)
        if (hint.m_name == name)
            return true;
    return false;
}

// A missing or empty combo box gives an empty name, so a joint without control points still yields
// a defined record.
AIString choiceText(const AiComboBoxCtrl* choice) {
    return choice && choice->getItemCount() > 0 ? choice->getSelectedText() : AIString();
}

} // namespace

// The target is copied and the settings are dereferenced right here, so neither may be null.
CYJointBHAlignDialog::CYJointBHAlignDialog(wxWindow* parent, CYJointBHAlign* target, const CYJointMouldCpList* mouldCps,
                                           const CYTopoHintList* jointPoints, CYSettings* settings)
    : AiTEModalDlg(parent, settings->m_relTestEngine, wxGetTranslation("Joint Bulkhead Alignment"), AI_DIALOG_OK),
      m_target(target), m_align(*target), m_jointMouldCps(mouldCps), m_jointPoints(jointPoints) {}

void CYJointBHAlignDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(
        createAiInfoWindow(this, _("With 'Rotate' only control points close to 'Joint-Bulkhead' are considered!"), -1),
        0, wxEXPAND | wxALL, 2);
    AIStringList points;
    for (const CYJointMouldCp& cp : *m_jointMouldCps)
        points.append(cp.m_name, 0);

    // The chosen entry ends up in m_rotType, which is compared with the enum values, so the order
    // of the entries matters. The optional entry comes last, and leaving it out shifts no other.
    AIStringList types;
    for (int t = CYJointBHRotType_None; t <= CYJointBHRotType_AlignToFront; ++t)
        types.append(cyJointBHRotTypeText(t), 0);
    // Turning by the surface needs a direction, hence two points: with only F0 or only F1 the type
    // is not offered.
    if (hasHint(*m_jointPoints, "F0") && hasHint(*m_jointPoints, "F1"))
        types.append(cyJointBHRotTypeText(CYJointBHRotType_ByCSSurface), 0);
    addLabelledLine(this, mainSizer, _("Cross-fall rotation"), 20, 2);
    wxBoxSizer* rotRow = new wxBoxSizer(wxHORIZONTAL);
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Type"), kTypeName, &types, &m_align.m_rotType, 70, 110), 0, wxALL,
                2);
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point 1"), kPointNames[0], &points, kNoText, 100, 100), 0,
                wxALL, 2);
    rotRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point 2"), kPointNames[1], &points, kNoText, 100, 100), 0,
                wxALL, 2);
    mainSizer->Add(rotRow, 0, wxEXPAND);

    AIStringList modes;
    modes.append(cyBHPlaneModeText(CYBHPlaneMode_Inactive), 0);
    modes.append(cyBHPlaneModeText(CYBHPlaneMode_ByCp), 0);
    if (hasHint(*m_jointPoints, "Cent"))
        modes.append(cyBHPlaneModeText(CYBHPlaneMode_ByCSSurface), 0);
    addLabelledLine(this, mainSizer, _("Translation"), 20, 2);
    wxBoxSizer* transRow = new wxBoxSizer(wxHORIZONTAL);
    transRow->Add(new AiXmlComboBoxEdit(this, this, _("Active"), kTransName, &modes, &m_align.m_transActive, 70, 110),
                  0, wxALL, 2);
    transRow->Add(new AiXmlComboBoxEdit(this, this, _("Control point"), kPointNames[2], &points, kNoText, 100, 100), 0,
                  wxALL, 2);
    mainSizer->Add(transRow, 0, wxEXPAND);

    addLabelledLine(this, mainSizer, wxEmptyString, 20, 2);
    wxString remarks = _("Remarks\n");
    remarks +=
        _("Cross-fall rotation type 'Rotate' will align the Joint-Bulkhead y-axis to the given control points.\n");
    remarks +=
        _("Cross-fall rotation type 'AlignToFront' will align the Joint-Bulkhead y-axis to front Bulkhead y-axis\n");
    remarks += _("   and translate the Joint-Bulkhead z coordinate to front Bulkhead z.\n");
    remarks += _("'Translation' in combination with 'AlignToFront' adopts only y translation from 'Translation'.");
    mainSizer->Add(new wxStaticText(this, wxID_ANY, remarks), 0, wxALL, 5);
    mainSizer->AddStretchSpacer();

    // The point combos have no bound text, so the stored names are selected by hand once the
    // controls exist.
    const AIString* names[3] = {&m_align.m_cpRotName1, &m_align.m_cpRotName2, &m_align.m_cpTransName};
    for (int k = 0; k < 3; ++k)
        if (AiComboBoxCtrl* choice = findComboBoxCtrl(kPointNames[k]))
            choice->selectText(*names[k]);
    // paramChanged reacts to later changes only; the first state has to be set here.
    enablePointChoices();
}

// Reads the modes from m_align, not from the controls. With Rotate and an inactive translation,
// for example, points 1 and 2 are enabled and the third is disabled.
void CYJointBHAlignDialog::enablePointChoices() {
    enableCtrls(kPointNames[0], m_align.m_rotType == CYJointBHRotType_Rotate);
    enableCtrls(kPointNames[1], m_align.m_rotType == CYJointBHRotType_Rotate);
    enableCtrls(kPointNames[2], m_align.m_transActive == CYBHPlaneMode_ByCp);
}

void CYJointBHAlignDialog::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    // strncmp stops at the end of the shorter name, so within this bound the whole name has to
    // match and not just its beginning.
    if (name && (std::strncmp(name, kTypeName, kNameCompare) == 0 || std::strncmp(name, kTransName, kNameCompare) == 0))
        enablePointChoices();
}

bool CYJointBHAlignDialog::acceptDialog() {
    // Disabled choices are read as well, so a point name stays in the record while its mode is
    // off.
    m_align.m_cpRotName1 = choiceText(findComboBoxCtrl(kPointNames[0]));
    m_align.m_cpRotName2 = choiceText(findComboBoxCtrl(kPointNames[1]));
    m_align.m_cpTransName = choiceText(findComboBoxCtrl(kPointNames[2]));
    AIString title, text;
    // After a failure m_align keeps the new choices and the target its old record, so the user can
    // correct the entries and press OK again.
    if (!cyComputeJointBHAlign(title, text, m_align, *m_jointMouldCps, *m_jointPoints)) {
        showAiMessage(this, toWxString(title), toWxString(text));
        return false;
    }
    *m_target = m_align;
    return true;
}

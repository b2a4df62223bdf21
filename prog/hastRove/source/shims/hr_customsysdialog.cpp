/*
 * Lets the user edit a working copy of a shim definition and writes it back when the dialog is
 * accepted. The constructor copies the values out, the controls are bound to those copies, and
 * paramChanged reacts to edits by switching the point combos on or off or by filling them again
 * for another segment. acceptDialog tries to make the custom system from the copy first; storeInto
 * runs after that succeeded, or at once when the custom system is inactive. shimSegment supplies
 * the segment and joint end for both the lists and the final check.
 */
#include "shims/hr_customsysdialog.h"

#include <wx/sizer.h>

#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"
#include "model/hr_shims.h"

namespace {

const int kBorder = 1;          // design units
const int kRowLabelWidth = 140; // design units
const int kSegmentFieldWidth = 150;
const int kViewFieldWidth = 100;
const int kPointLabelWidth = 30;
const int kPointProportion = 100;
// Same order as the bound fields in fillCpCombos: translation point first, then the two crossfall
// points. Change both together.
const char* const kPointCombos[] = {"CustomCombo_Cp", "CustomCombo_Cp1", "CustomCombo_Cp2"};

AIStringList listOf(std::initializer_list<const char*> texts) {
    AIStringList list;
    for (const char* t : texts)
        list.append(t, -1);
    return list;
}

} // namespace

HrvCustomSysDialog::HrvCustomSysDialog(wxWindow* parent, GuiRelTestEngIFA* engine, const wxString& title,
                                       AiSizePos* record, HRShimDef* def, const HRSegment* bridge,
                                       const HRSegment* newSeg, int side)
    : AiTEModalSizePosDlg(parent, engine, title, record, AI_DIALOG_OK), m_custom(def->CustomSys), m_def(def),
      m_side(side), m_bridge(bridge), m_newSeg(newSeg), m_onBridge(def->ShimOnSegNewOrBridge),
      m_viewDirection(def->ViewDirection), m_onlyJointCp(def->OnlyJointCP) {}

// Evaluated from the working m_onBridge on each call, so the answer follows the segment combo
// before anything is stored.
const HRSegment* HrvCustomSysDialog::shimSegment(int* end) const {
    return hrShimSegment(m_onBridge, m_bridge, m_newSeg, m_side, end);
}

void HrvCustomSysDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    const AIStringList segments = listOf({"on new segment", "on bridge"});
    const AIStringList views = listOf({"regular", "reverse"});
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("Shim on Segment"), "KeyWord_ReportSeg", &segments, &m_onBridge,
                                         kRowLabelWidth, kSegmentFieldWidth),
                   0, wxALL, border);
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("View direction "), "KeyWord_ReportView", &views,
                                         &m_viewDirection, kRowLabelWidth, kViewFieldWidth),
                   0, wxALL, border);
    mainSizer->Add(new AiCheckCtrl(this, this, _("CP on joint only"), "onlyJointCP", &m_onlyJointCp, -1), 0, wxALL,
                   border);
    mainSizer->AddSpacer(aiScale(10));
    addLabelledLine(this, mainSizer, _("CustomSys"), -1, -1);
    mainSizer->AddSpacer(aiScale(5));
    mainSizer->Add(new AiCheckCtrl(this, this, _("Active"), "Active", &m_custom.Active, -1), 0, wxALL, border);
    setDefaultLabelWidth(kPointLabelWidth);

    wxBoxSizer* crossfall = new wxBoxSizer(wxHORIZONTAL);
    crossfall->Add(createAiBottomLabel(this, _("Crossfall")), 0, wxALL, border);
    // The three point combos start without a list (nullptr); fillCpCombos supplies the names at
    // the end of this method.
    crossfall->Add(new AiXmlComboBoxEdit(this, this, "Cp1", "CustomCombo_Cp1", nullptr, &m_custom.HorizCp1, -2, -2),
                   kPointProportion, wxALL, border);
    crossfall->Add(new AiXmlComboBoxEdit(this, this, "Cp2", "CustomCombo_Cp2", nullptr, &m_custom.HorizCp2, -2, -2),
                   kPointProportion, wxALL, border);
    mainSizer->Add(crossfall, 0, wxEXPAND);
    wxBoxSizer* translation = new wxBoxSizer(wxHORIZONTAL);
    translation->Add(createAiBottomLabel(this, _("Translation")), 0, wxALL, border);
    translation->Add(new AiXmlComboBoxEdit(this, this, "Cp", "CustomCombo_Cp", nullptr, &m_custom.TransCp, -2, -2),
                     kPointProportion, wxALL, border);
    mainSizer->Add(translation, 0, wxEXPAND);

    // Called by hand to give the point combos their initial enabled state. It addresses them by
    // name, so it must come after they are created.
    paramChanged("Active");
    setCtrlToolTip("KeyWord_ReportSeg", _("Shimming report: segment with shimming report"));
    setCtrlToolTip("KeyWord_ReportView",
                   _("Shimming report: view along station (downstream) or against station (upstream)"));
    setCtrlToolTip("onlyJointCP", _("Consider and display only CP on joint"));
    fillCpCombos();
}

void HrvCustomSysDialog::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    if (isEqualText(name, "Active", 5000))
        for (const char* combo : kPointCombos)
            enableCtrls(combo, m_custom.Active == 1);
    else if (isEqualText(name, "KeyWord_ReportSeg", 5000))
        fillCpCombos();
}

// Loads the joint face's names into the three combos and selects what the working copy holds. Runs
// when the controls are built and whenever the segment choice changes.
void HrvCustomSysDialog::fillCpCombos() {
    int end = 0;
    const HRSegment* g = shimSegment(&end);
    AIStringList names;
    // Without a segment or names, the combos and the chosen points stay as they were.
    if (!g || !hrJointFaceCpNames(*g, end, names))
        return;
    // Only blank fields get a default: with names A, B, C and three blank fields, all three become
    // A. A field that already holds a name keeps it, even if the new list lacks that name.
    if (const AIStringListItem* first = names.first())
        for (AIString* bound : {&m_custom.HorizCp1, &m_custom.HorizCp2, &m_custom.TransCp})
            if (bound->isBlank())
                *bound = first->text;
    const AIString* bound[] = {&m_custom.TransCp, &m_custom.HorizCp1, &m_custom.HorizCp2};
    for (int i = 0; i < 3; ++i)
        if (AiComboBoxCtrl* combo = findComboBoxCtrl(kPointCombos[i])) {
            // The new items go in first, so that the selection is made in the list of the current
            // segment.
            combo->setItems(names);
            combo->selectText(*bound[i]);
        }
}

// Copies all four edited values together. acceptDialog is the caller, which keeps the definition
// untouched until then.
void HrvCustomSysDialog::storeInto(HRShimDef& def) const {
    def.CustomSys = m_custom;
    def.ShimOnSegNewOrBridge = m_onBridge;
    def.ViewDirection = m_viewDirection;
    def.OnlyJointCP = m_onlyJointCp;
}

bool HrvCustomSysDialog::acceptDialog() {
    // An inactive system is stored without checking its points; the other three settings still
    // have to reach the definition.
    if (m_custom.Active == 0) {
        storeInto(*m_def);
        return true;
    }
    int end = 0;
    const HRSegment* g = shimSegment(&end);
    // A missing segment is reported like a missing set-out state. The attempt runs on the working
    // copy before storeInto, so a refusal leaves the definition as it was.
    const HRCustomSysResult result = g ? hrMakeCustomShimSystem(m_custom, *g, end) : HRCustomSys_NoSetOut;
    switch (result) {
        case HRCustomSys_Done:
            storeInto(*m_def);
            return true;
        case HRCustomSys_NoSetOut:
            showAiMessage(this, _("Internal error!!"), _("!segState, internal error!"));
            break;
        case HRCustomSys_InvalidCp:
            showAiMessage(this, _("Invalid Control Point"),
                          _("There are invalic cp names! Please select again or uncheck 'Active'!"));
            break;
        case HRCustomSys_SameHorizontalCp:
            showAiMessage(this, _("Invalid Horizontal Input"),
                          _("Both horizontal cp point to the same node! This is irregular!"));
            break;
    }
    // Reached after each of the three messages; the input stays in the controls for correction.
    return false;
}

// What the user does on the alignment pane: its buttons and the changes of its choices. Every action works on the
// pane's working data; only the additional-point templates reach the project.
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_techoicedlg.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "align/cy_additionalcpdialog.h"
#include "align/cy_jointbhaligndialog.h"
#include "align/cy_setaligntab.h"
#include "model/cy_alignment.h"
#include "model/cy_castyard.h"
#include "model/cy_segstate.h"

#include <cstring>

namespace {

// Control names are compared over at most this many characters.
const size_t kNameCompare = 5000;

// A null name matches nothing. The terminators are compared too, so a name that merely begins like
// the wanted one is no match.
bool isName(const char* name, const char* wanted) {
    return name && std::strncmp(name, wanted, kNameCompare) == 0;
}

} // namespace

// Returns false for an id that is not handled here. The export stands apart from the table because
// its press is not reported to the engine.
bool SetAlignTab::onCommand(int id) {
    const struct {
        int id;
        const char* name;
        void (SetAlignTab::*action)();
    } commands[] = {{SetAlignTab_SetMould, "SetMould", &SetAlignTab::chooseMould},
                    {SetAlignTab_AdditionalCps, "AddCp", &SetAlignTab::editAdditionalCps},
                    {SetAlignTab_SetSurvey, "SetSurvey", &SetAlignTab::chooseSurveyStation},
                    {SetAlignTab_JointAlign, "SetBHAlign", &SetAlignTab::alignJointBulkhead}};
    for (const auto& command : commands)
        if (command.id == id) {
            // Reported before the action runs, so the press precedes whatever the action's own
            // dialogs pass to the engine.
            if (m_engine)
                m_engine->buttonPressed(id, command.name);
            (this->*command.action)();
            return true;
        }
    if (id == SetAlignTab_Export) {
        exportMeasDevice();
        return true;
    }
    return false;
}

// Offers the moulds that are not occupied, then brings the sections, the additional points and the
// tables in line with the choice. Cancelling leaves the pane as it was.
void SetAlignTab::chooseMould() {
    if (!m_finSegment)
        return;
    AIStringList rows;
    rows.append("Local", 0);
    for (CYMould& mould : m_cumulData->m_castYard.m_moulds) {
        std::vector<AIString> names;
        if (!mould.isLongLine()) {
            names.push_back(mould.m_name);
        } else {
            // A long line is offered as a whole and once per sub-mould: three sub-moulds give four
            // names, and each is checked against the occupied ones by itself.
            names.push_back(cyMouldRefDisplayName(mould, nullptr));
            for (const LLSubMould& sub : mould.m_subMoulds)
                names.push_back(cyMouldRefDisplayName(mould, &sub));
        }
        for (const AIString& name : names)
            if (!cyFindNameInList(m_occupiedMoulds, name.text()))
                rows.append(name, 0);
    }
    AIString chosen;
    if (!chooseAiTEDataRow(this, m_engine, &chosen, rows, m_yardRefs.m_mouldName, _("Select Casting Yard Mould"),
                           _("Select one of the available moulds for casting yard system.")))
        return;
    m_yardRefs.m_mouldName = chosen;
    // The old flags must be read before resolveYardReferences, as the comparison below decides
    // from them which sections change and whether a new layout is needed.
    const bool mouldSectionBefore = !m_longLineBH && m_hasMould;
    const bool longLineBefore = m_longLineBH;
    resolveYardReferences();
    const bool mouldSection = !m_longLineBH && m_hasMould;
    if (longLineBefore != m_longLineBH)
        showSection(Section_LongLineBH, m_longLineBH);
    if (mouldSectionBefore != mouldSection)
        showSection(Section_MouldCps, mouldSection);
    if (longLineBefore != m_longLineBH || mouldSectionBefore != mouldSection) {
        FitInside();
        Layout();
    }
    // The bulkhead choice and the additional points depend on the resolved mould, and the tables
    // print the result, so the refill comes last.
    fillJointBulkheadChoice();
    syncAdditionalCps(true);
    refillTables();
}

// Follows the same path as the mould choice, but switches no sections and therefore needs no new
// layout.
void SetAlignTab::chooseSurveyStation() {
    if (!m_finSegment)
        return;
    AIStringList rows;
    rows.append("Casting Yard", 0);
    for (const CYSurveyStation& station : m_cumulData->m_castYard.m_surveyStations)
        rows.append(station.m_name, 0);
    AIString chosen;
    if (!chooseAiTEDataRow(this, m_engine, &chosen, rows, m_yardRefs.m_surveName, _("Select Casting Yard Survey"),
                           _("Select a survey station for casting yard system.")))
        return;
    m_yardRefs.m_surveName = chosen;
    resolveYardReferences();
    syncAdditionalCps(true);
    refillTables();
}

void SetAlignTab::editAdditionalCps() {
    if (!m_finSegment)
        return;
    // The dialog edits a copy of the templates; the project's list is replaced on OK alone.
    CYAddPointTemplateList templates = m_cumulData->m_addPointTemplates;
    // The dialog works on m_segCopy, so the pane's current bulkhead points must be put there
    // before it opens.
    m_segCopy.m_cpPosJointBHAll = m_jointBHCps;
    m_segCopy.m_bhMouldCpList = m_bhMouldCps;
    AdditionalCpDialog dialog(this, &m_segCopy, m_settings, &templates);
    dialog.buildLayout();
    dialog.SetSize(700, -1);
    dialog.CentreOnParent(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_cumulData->m_addPointTemplates = templates;
    AIStringList errors;
    m_segCopy.rebuildAdditionalCps(errors);
    // The rebuild replaced the generated control points the list pointed at.
    buildJointList();
    refillTables();
}

// Applies just to a segment without a preceding one; otherwise the method returns without a
// message.
void SetAlignTab::alignJointBulkhead() {
    if (!m_finSegment || m_segCopy.m_finSegPre)
        return;
    // With a secondary bulkhead on a long line no bulkhead name has to be chosen, so the check is
    // left out.
    if (!m_longLineSecBH && cyIsNoJointBulkhead(m_yardRefs.m_jointBHName)) {
        showAiMessage(this, _("Invalid Joint-Bulkhead"),
                      _("Please select a valid Joint-Bulkhead\nbefore setting this alignment!"));
        return;
    }
    // The dialog gets the joint points in the local system of the bulkhead side, while its result
    // goes straight into m_jointAlign.
    CYTopoHintList points = cyCopyJointPoints(m_segCopy.castJointPoints());
    cyJointPointsToLocal(points, m_segCopy.bulkheadSideSystem(FinSegState_SettingOutConf));
    CYJointBHAlignDialog dialog(this, &m_jointAlign, &m_jointMouldCps, &points, m_settings);
    dialog.buildLayout();
    dialog.CentreOnParent(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    updateAlignment();
    fillOppositeBHTable();
    writeThrough(false);
}

// Without additional points this returns before the tables are refilled, so callers refresh what
// they changed themselves.
void SetAlignTab::writeThrough(bool showMessage) {
    // Additional points may hang on the bulkhead or the joint: they move with the alignments.
    if (m_segCopy.m_cpAddPointAll.isEmpty())
        return;
    // The copy needs the new alignments before syncAdditionalCps runs, or the points would be
    // placed with the old ones.
    m_segCopy.m_segAlignment = m_segAlign;
    m_segCopy.m_jointBHAlign = m_jointAlign;
    syncAdditionalCps(showMessage);
    refillTables();
}

// Two kinds of control lead to a new alignment: the rotation and translation modes with their
// control points, and the choice of the joint bulkhead. Other names end with the base class.
void SetAlignTab::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    if (!m_finSegment || !name)
        return;
    const bool mode = isName(name, "HACrossActive") || isName(name, "HATransActive");
    const bool point = isName(name, "HAComboItCp1") || isName(name, "HAComboItCp2") || isName(name, "HAComboItTra");
    if (mode || point) {
        // The choices are read first, because the enabling and the alignment both work from the
        // values taken over.
        readControlPointChoices();
        enableControlPointChoices();
        updateAlignment();
        // A change of mode leaves the opposite bulkhead's table alone; a change of point refills
        // it.
        if (point)
            fillOppositeBHTable();
        writeThrough(false);
    } else if (isName(name, "FitOppBulkCombo")) {
        if (AiComboBoxCtrl* choice = findComboBoxCtrl(name))
            m_yardRefs.m_jointBHName = choice->getSelectedText();
        evaluateAlignment();
        fillOppositeBHTable();
        // Passes true, so messages from the additional points are wanted here, unlike after a
        // change of mode or point.
        writeThrough(true);
    }
}

// The visualisation control of the control area: which base and compare state each component shows, globally or
// privately, the presets of whole visualisations, the state table and the info grid.
#include "frame/ai_controlarea.h"

#include "ai_gteitem.h"
#include "ai_inputdialogs.h"
#include "ai_techoicedlg.h"
#include "ai_textdialog.h"
#include "ai_typedtext.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "model/hr_diadata.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/spinctrl.h>

#include <algorithm>

namespace {

// Index 0 is the base side and 1 the compare side, the same numbering as m_daySpin, viewRecord and
// panelRecordRef, so one loop index serves them all.
const char* const kGeomSetNames[2] = {"GeomSetBase_Name", "GeomSetDiff_Name"};
const char* const kStageNames[2] = {"NameStageBase_Name", "NameStageDiff_Name"};
const char* const kNewPreset = "New View";

bool compareActive(const HrvData& model) {
    return model.ViewToggles[HRView_DifAct] == 1;
}

} // namespace

// Returns a reference into the component, so callers write its record through it. Only 0 means
// base; every other value gives the compare record, so HRDisplay_Both must be split into sides
// before calling.
HRViewCompo& AiControlArea::viewRecord(AComponent* compo, int which) {
    return which == 0 ? compo->ViewInfo.ViewCompoBase : compo->ViewInfo.ViewCompoDiff;
}

HRDisplayInfo& AiControlArea::globalRecord(int which) {
    return which == 0 ? m_model->DisplInfoBase : m_model->DisplInfoCompare;
}

// ---- resolving and choices ---------------------------------------------------------------------------------------

void AiControlArea::applyGlobalDisplay(int which) {
    AIStringList visible;
    for (int side = 0; side < 2; ++side) {
        if (which != HRDisplay_Both && which != side)
            continue;
        const HRDisplayInfo& global = globalRecord(side);
        for (int i = 0; i < m_model->componentCount(); ++i) {
            AComponent* compo = m_model->componentAt(i);
            // A private component keeps the states chosen for it alone; the global record must not
            // overwrite them.
            if (compo->ViewInfo.PrivateVisual == 1)
                continue;
            compo->listVisibleStateNames(visible);
            // Points into the visible list, so the text has to be copied out before that list is
            // filled for the next component.
            const AIString* last = nullptr;
            for (const AIStringListItem* s = visible.first(); s; s = s->next) {
                HRStateName name;
                name.parse(s->text.text());
                // There is no break on a match, so the last one wins: if the second and fourth
                // names match, the fourth is shown.
                if (name.matches(global.Name.text(), global.Day))
                    last = &s->text;
            }
            AIString& resolved = side == 0 ? compo->ViewInfo.ViewStateBase : compo->ViewInfo.ViewStateDiff;
            // Without a match the state is set to "void" rather than left alone, otherwise the
            // component would go on showing a state of the previous set or day.
            resolved = last ? *last : AIString("void");
        }
    }
}

// With a visualised component the choices are its own visible sets, and its records are brought in
// line with them; without one the pane's m_geomSets are offered and the panel records stay as the
// caller set them.
void AiControlArea::fillGeomSetChoices() {
    AComponent* visual = m_model->getVisualComponent();
    AIStringList sets;
    if (visual) {
        visual->collectVisibleStateNames(sets);
        for (int which = 0; which < 2; ++which) {
            HRViewCompo& record = viewRecord(visual, which);
            // A recorded set that is no longer among the visible ones falls back to the first in
            // the list, or to an empty name when the list is empty.
            if (!sets.find(record.GeomSet))
                record.GeomSet = sets.first() ? sets.first()->text : AIString();
            panelRecordRef(which).GeomSet = record.GeomSet;
        }
    }
    for (int which = 0; which < 2; ++which) {
        AiComboBoxCtrl* choice = findComboBoxCtrl(kGeomSetNames[which]);
        choice->setItems(visual ? sets : m_geomSets);
        updateCtrls(kGeomSetNames[which]);
    }
    // Has to come last: the stage list is looked up by the panel record's geometry set, which may
    // just have changed.
    fillStageChoices();
}

void AiControlArea::fillStageChoices() {
    AComponent* visual = m_model->getVisualComponent();
    for (int which = 0; which < 2; ++which) {
        AiComboBoxCtrl* choice = findComboBoxCtrl(kStageNames[which]);
        AIStringList stages;
        if (visual) {
            visual->listStageNames(panelRecordRef(which).GeomSet.text(), stages);
            panelRecordRef(which).NameStage = viewRecord(visual, which).NameStage;
            m_daySpin[which]->SetValue(viewRecord(visual, which).Day);
        } else {
            // The global display is defined by set and day alone, so without a component the stage
            // is blank, its list stays empty and the day comes from the global record.
            panelRecordRef(which).NameStage.clear();
            m_daySpin[which]->SetValue(globalRecord(which).Day);
        }
        choice->setItems(stages);
        updateCtrls(kStageNames[which]);
    }
    // The private flag belongs to a component; with none selected it must not linger, as
    // enableVisualCtrls reads it.
    if (!visual)
        m_private = 0;
}

void AiControlArea::enableVisualCtrls() {
    const AComponent* visual = m_model->getVisualComponent();
    enableCtrls("PrivateVisual_Name", visual != nullptr);
    m_buttons[AiControl_Table]->Enable(visual != nullptr);
    // A selected component that is not private follows the global display, so its set, stage and
    // day are locked. They can be edited when no component is selected, which edits the global
    // records, or when the selected one is private.
    const bool free = !visual || m_private == 1;
    const bool compare = free && compareActive(*m_model);
    enableCtrls(kGeomSetNames[0], free);
    enableCtrls(kStageNames[0], free);
    m_daySpin[0]->Enable(free);
    enableCtrls(kGeomSetNames[1], compare);
    enableCtrls(kStageNames[1], compare);
    m_daySpin[1]->Enable(compare);
}

// Both text views must exist already, as the pointers are not checked here.
void AiControlArea::redrawCompareTexts() {
    for (BaseCompareTxt* t : m_compareTxt) {
        t->setCompareActive(compareActive(*m_model));
        t->redrawNow();
    }
}

// Writes a head line per component, then its base state and, with compare active, its compare
// state: four components give 8 lines, or 12 with compare. The set, stage, day and private
// handlers all end here, so the closing change notice reaches the model after each of them.
void AiControlArea::fillInfoGrid() {
    const bool compare = compareActive(*m_model);
    AIStringList lines;
    for (int i = 0; i < m_model->componentCount(); ++i) {
        const AComponent* compo = m_model->componentAt(i);
        lines.append(compo->Name, kHRInfoHeadLine);
        AIString base;
        appendStateInfoLine(base, compare ? "base" : "", compo->ViewInfo.ViewStateBase.text());
        lines.append(base, 0);
        if (compare) {
            AIString diff;
            appendStateInfoLine(diff, "compare", compo->ViewInfo.ViewStateDiff.text());
            lines.append(diff, 0);
        }
    }
    m_infoGrid->fill(lines, compare ? 3 : 2);
    m_model->changed(HRChange_Shown);
}

// ---- changes of the named controls -------------------------------------------------------------------------------

void AiControlArea::visualComponentChanged() {
    AComponent* visual = m_model->getVisualComponent();
    // The set name is kept in GeomSet in a component's record but in Name in the global one.
    for (int which = 0; which < 2; ++which)
        panelRecordRef(which).GeomSet = visual ? viewRecord(visual, which).GeomSet : globalRecord(which).Name;
    m_private = visual ? visual->ViewInfo.PrivateVisual : 0;
    updateCtrls("PrivateVisual_Name");
    fillGeomSetChoices();
    // Runs after the fill because fillStageChoices may reset m_private, which decides what is
    // enabled.
    enableVisualCtrls();
}

void AiControlArea::geomSetChanged(int which) {
    AComponent* visual = m_model->getVisualComponent();
    if (visual) {
        viewRecord(visual, which).GeomSet = panelRecordRef(which).GeomSet;
        // The day is kept and the state looked up again for the new set.
        visual->selectViewStateByDay(which, viewRecord(visual, which).Day);
    } else {
        globalRecord(which).Name = panelRecordRef(which).GeomSet;
        applyGlobalDisplay(which);
    }
    fillStageChoices();
    fillInfoGrid();
}

void AiControlArea::stageChanged(int which) {
    AComponent* visual = m_model->getVisualComponent();
    if (!visual)
        return;
    visual->selectViewStateByStage(which, panelRecordRef(which).NameStage.text());
    // The stage choice may move the record's day, so the spin control is read back from it.
    m_daySpin[which]->SetValue(viewRecord(visual, which).Day);
    fillInfoGrid();
}

void AiControlArea::privateChanged() {
    AComponent* visual = m_model->getVisualComponent();
    if (!visual)
        return;
    // Must be stored before applyGlobalDisplay below, which skips components still marked private.
    visual->ViewInfo.PrivateVisual = m_private;
    if (m_private) {
        visual->selectViewStateByDay(0, visual->ViewInfo.ViewCompoBase.Day);
        visual->selectViewStateByDay(1, visual->ViewInfo.ViewCompoDiff.Day);
    } else {
        applyGlobalDisplay(HRDisplay_Both);
    }
    enableVisualCtrls();
    fillInfoGrid();
}

void AiControlArea::onSpin(wxSpinEvent& event) {
    onDaySpin(event.GetId() == 0 ? 0 : 1, event.GetPosition());
}

void AiControlArea::onDaySpin(int which, int value) {
    AComponent* visual = m_model->getVisualComponent();
    if (visual) {
        visual->selectViewStateByDay(which, value);
        // Counterpart of stageChanged: here the day leads and the stage name follows.
        panelRecordRef(which).NameStage = viewRecord(visual, which).NameStage;
        updateCtrls(kStageNames[0]);
        updateCtrls(kStageNames[1]);
    } else {
        globalRecord(which).Day = value;
        applyGlobalDisplay(which);
    }
    fillInfoGrid();
}

// ---- Table, presets and "?" --------------------------------------------------------------------------------------

void AiControlArea::showTable() {
    AComponent* visual = m_model->getVisualComponent();
    if (!visual)
        return;
    const AIString& base = visual->ViewInfo.ViewStateBase;
    AIStringList lines;
    // A null compare state stands for compare being off.
    exportStateTable(*m_model, lines, *visual, base.text(),
                     compareActive(*m_model) ? visual->ViewInfo.ViewStateDiff.text() : nullptr);
    // The widest line sets the column count: a line with two tabs has three cells.
    int cols = 1;
    for (const AIStringListItem* l = lines.first(); l; l = l->next) {
        int n = 1;
        for (int k = 0; k < l->text.getLength(); ++k)
            n += l->text.text()[k] == '\t';
        cols = std::max(cols, n);
    }
    AiGTETable table;
    table.resize(lines.count(-1), cols);
    int row = 0;
    for (const AIStringListItem* l = lines.first(); l; l = l->next, ++row) {
        // Works on a copy, since cutting cells off consumes the text. A line with fewer cells than
        // the widest ends early and leaves the rest of its row unset.
        AIString rest = l->text;
        for (int c = 0; c < cols; ++c) {
            AIString cell;
            const bool more = rest.cutUntilChar('\t', &cell);
            table.setCell(row, c, cell);
            if (!more)
                break;
        }
    }
    // A negative width means no size has been set yet; later calls keep what m_tablePlace holds.
    if (m_tablePlace.width < 0) {
        m_tablePlace.width = aiScale(300);
        m_tablePlace.height = aiScale(300);
    }
    const wxString title = wxString::Format(_("ControlPoints for visible segments of state '%s'"), toWxString(base));
    showAiGridRteDisplayDialog(this, m_engine, title, table, &m_tablePlace, "ExpTableGrid");
}

void AiControlArea::savePreset() {
    AIStringList names;
    m_model->listViewBases(names);
    AIString fresh = kNewPreset;
    // Counts up until the name is unused: with "New View" and "New View (1)" taken, the result is
    // "New View (2)".
    for (int n = 1; names.find(fresh); ++n) {
        fresh.clear();
        fresh.appendFormat("%s (%d)", kNewPreset, n);
    }
    names.append(fresh, 0);
    AIString slot;
    if (!chooseAiItem(this, &slot, &names, &fresh, _("Select Name"), _("Select name slot to save pre-set")))
        return;
    // A blank name would store a preset that no list shows again: ask until there is one.
    AIString name;
    do {
        name.clear();
        if (!enterAiText(this, &name, slot.text(), _("Change or set name"), _("Change or set name of pre-set")))
            return;
        aiTrimTyped(name);
    } while (name.isEmpty());
    // Choosing an existing slot and typing another name renames it: slot "A" saved as "B" removes
    // "A" first. Cancelling either dialog returns before this point, so nothing is lost.
    if (slot != fresh && slot != name)
        m_model->deleteViewBase(slot.text());
    // Has to be set before storing, because openPreset takes the compare toggle back from this
    // field after a restore.
    m_model->ViewBaseDifAct = m_model->ViewToggles[HRView_DifAct];
    m_model->storeViewBase(name.text());
    m_lastPreset = name;
}

void AiControlArea::openPreset() {
    AIStringList names;
    m_model->listViewBases(names);
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &names, &m_lastPreset, _("Select View"), _("Select view")))
        return;
    // The toggle is taken over only when the restore succeeded, and before updateAll so that the
    // refresh sees it.
    if (m_model->restoreViewBase(chosen.text()))
        m_model->ViewToggles[HRView_DifAct] = m_model->ViewBaseDifAct;
    updateAll();
    m_lastPreset = chosen;
}

void AiControlArea::showGeomSetInfo() {
    AIString text;
    appendGeomSetInfoText(text);
    showAiText(this, _("Info on 'Pre-camber consideration'"), toWxString(text), wxDefaultSize);
}

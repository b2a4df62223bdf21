// The frame's Edit commands besides the casting sequences: long-line preparations, global points and the
// repositioning of a cast component.
#include "ai_busycursor.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_gteitem.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "align/cy_globpointsinputdialog.h"
#include "align/cy_globpointssystemdialog.h"
#include "align/cy_llcastseqdialog.h"
#include "align/cy_reposdialog.h"
#include "model/cy_castyard.h"
#include "model/cy_component.h"
#include "model/cy_lvbfile.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace {

// Remark stored with the history entries of the long-line and global-points commands. The
// repositioning passes a remark of its own, built from the label and the stored transformation.
const char* const kAutoRemark = "Automatical remark";

// The long-line moulds of the yard; with onlyFree those without a preparation still to be cast.
AIStringList longLineMoulds(const CYCumulData& model, bool onlyFree) {
    AIStringList names;
    for (const CYMould& mould : model.m_castYard.m_moulds) {
        bool partlyCast = false;
        // With onlyFree false the test stops before the search, so moulds with an open preparation
        // are listed too; OnEditLLSequence asks for that list when a preparation's own mould is
        // not found. The value of partlyCast is not used here, the call just needs the variable.
        if (mould.isLongLine() && (!onlyFree || !model.findOpenLongLinePrep(partlyCast, &mould, nullptr)))
            names.append(mould.m_name, 0);
    }
    return names;
}

// The long-line mould the user picks among the names; null on Cancel or a name that names none.
CYMould* chooseLongLineMould(wxWindow* parent, CYCumulData& model, const AIStringList& names) {
    AIString name;
    if (!chooseAiItem(parent, &name, &names, nullptr, _("Choose Long Line Mould"), _("Choose Name")))
        return nullptr;
    // The chooser works on names alone, so the pick is resolved back to a mould here, restricted
    // to the long-line kind.
    return cyFindMould(name, model.m_castYard, CYLongLineKind_LongLine);
}

// The node of the list that holds this record; null when none.
const TTAiListNode<CastSeqInfo>* nodeOf(const CastSeqDefList& list, const CastSeqInfo* seq) {
    // Addresses are compared, not contents: the record must be the very one stored in the list,
    // and a copy with equal fields gives null. The node is wanted because it knows its successor,
    // which the record does not.
    for (const TTAiListNode<CastSeqInfo>* node = list.first(); node; node = node->next)
        if (&node->item == seq)
            return node;
    return nullptr;
}

// The chosen pool sequences, in order, when they are neighbours of one bridge; otherwise false after telling the
// user why.
bool collectPoolSequences(wxWindow* parent, const CYCumulData& model, const AIStringList& labels, BridgeInfo*& bridge,
                          CastSeqDefList& definitions) {
    // Cleared first, because the test after the loop takes a null bridge as proof that no label
    // could be resolved.
    bridge = nullptr;
    const CastSeqInfo* previous = nullptr;
    for (const AIStringListItem* label = labels.first(); label; label = label->next) {
        CastSeqInfo* seq = nullptr;
        AIString name;
        // A label that resolves to no sequence is skipped without a message and leaves previous as
        // it was, so the next label is compared with the last one that did resolve.
        BridgeInfo* owner = cyFindCastSeq(model, label->text, seq, name, 3);
        if (!owner || !seq)
            continue;
        // This test has to come before the neighbour test, which searches the owner's pool for the
        // previous sequence. With two bridges that search would find nothing and the user would
        // read the wrong reason.
        if (bridge && owner != bridge) {
            showAiMessage(parent, _("Sequences of Only One Bridge Accepted!"),
                          _("Sequences of only one bridge accepted, please re-select!"));
            return false;
        }
        if (previous) {
            // The labels must follow the order of the pool. With A, B, C, D in the pool, B then C
            // passes, A then C is refused because B follows A, and C then B or B twice is refused
            // as well.
            const TTAiListNode<CastSeqInfo>* node = nodeOf(owner->m_castSeqs[CastSeqKind_LLPool], previous);
            if (!node || !node->next || &node->next->item != seq) {
                showAiMessage(parent, _("Only Neighbouring Sequences Supported!"),
                              _("Only neighbouring sequences supported, please re-select!"));
                return false;
            }
        }
        bridge = owner;
        previous = seq;
        // On a later refusal the sequences accepted so far stay in definitions, so a caller must
        // not use the list after a false result.
        definitions.append(*seq);
    }
    if (!bridge) {
        showAiMessage(parent, _("No Valid iItem Selected!"), _("No valid item selected!"));
        return false;
    }
    return true;
}

// A defined or edited preparation checked with the casting sequences and set into its mould; the project is
// marked modified. The checks' error lines, empty when all passed.
AIString settleLongLinePrep(CYCumulData& model, CYMould* mould, BridgeInfo* bridge, CYLongLinePrep* prep) {
    // Both callers have put the preparation into the bridge before this runs. The checks come
    // first and do not stop what follows: bulkheads, current preparation name and modified mark
    // are set even when errors were found.
    AIStringList errors;
    const int errorCount = model.validateCastingSequences(errors);
    // A negative result is logged only; the mould still gets the preparation as its current one.
    if (model.setLongLineBulkheads(mould, bridge, prep) < 0)
        aiLog("AiFrame::settleLongLinePrep: a sequence of '%s' starts without segment", prep->m_name.text());
    mould->m_curLongLinePrepName = prep->m_name;
    model.markModified();
    AIString text;
    // The lines are passed on only when the checks counted errors, because tellValidationErrors
    // takes an empty text as nothing to tell. Two lines "a" and "b" become "a\nb\n".
    if (errorCount > 0)
        for (const AIStringListItem* line = errors.first(); line; line = line->next) {
            text.append(line->text);
            text.append("\n");
        }
    return text;
}

// Both long-line handlers call this last, after the history entry and the refresh, so the message
// appears over views that already show the new state.
void tellValidationErrors(wxWindow* parent, const AIString& errors) {
    // The preparation stays as the user made it, but the failed checks are not passed over in silence.
    if (errors.isEmpty())
        return;
    aiLog("AiFrame: the casting sequences were checked with errors:\n%s", errors.text());
    AIString text("The casting sequences were checked with errors:\n");
    text.append(errors);
    showAiMessage(parent, _("Invalid Long Line Preparation!"), toWxString(text));
}

// After a global-points dialog's OK.
void globalPointsEdited(CYCumulData& model, const char* action) {
    model.markModified();
    model.addHistory(action, kAutoRemark);
    // Either view may be absent, so each is refreshed only when its pointer is set.
    if (model.m_glMain)
        model.m_glMain->refreshView();
    if (model.m_glMould)
        model.m_glMould->refreshView();
}

} // namespace

// Besides connecting the menu ids, this sets the starting size of the long-line dialog. The define
// and the edit command both hand m_llSizePos to their dialog by address and so share one record.
void AiFrame::bindEditCommands() {
    m_llSizePos.width = 700;
    m_llSizePos.height = 400;
    Bind(wxEVT_MENU, &AiFrame::OnDefineLLSequence, this, AiFrameId_DefineLLSequence);
    Bind(wxEVT_MENU, &AiFrame::OnEditLLSequence, this, AiFrameId_EditLLSequence);
    Bind(wxEVT_MENU, &AiFrame::OnGlobalPointsInput, this, AiFrameId_GlobalPointsInput);
    Bind(wxEVT_MENU, &AiFrame::OnGlobalPointsSystem, this, AiFrameId_GlobalPointsSystem);
    Bind(wxEVT_MENU, &AiFrame::OnResetComponent, this, AiFrameId_ResetComponent);
}

// ---- long-line preparations -------------------------------------------------------------------------------------

void AiFrame::OnDefineLLSequence(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    // Only moulds without an open preparation are offered for a new one. This is checked first, so
    // the user does not choose sequences for which no mould is left.
    const AIStringList free = longLineMoulds(m_model, true);
    if (!free.first()) {
        showAiMessage(this, _("Prepare LongLine Sequence In Mould"), _("No (inactive) long line mould available..."));
        return;
    }
    CYMould* mould = chooseLongLineMould(this, m_model, free);
    if (!mould)
        return;

    AIStringList offered, chosen;
    m_model.castSeqNames(offered, CastSeqKind_LLPool);
    const wxString choose = _("Choose aligned long line pool sequences of one bridge to build long line sequence");
    if (!chooseAiItems(this, &chosen, &offered, &m_llChoice, choose, choose))
        return;
    // Kept right after the chooser's OK and before the checks, so a selection that
    // collectPoolSequences refuses is still there when the command is called again.
    m_llChoice = chosen;
    BridgeInfo* bridge = nullptr;
    CastSeqDefList definitions;
    if (!collectPoolSequences(this, m_model, chosen, bridge, definitions))
        return;

    CYEditSetLLCastSeqDialog dialog(this, bridge, definitions, &m_model.m_settings, CYLLPrepMode_Define, &m_llSizePos);
    // The mould name must be in the dialog's preparation before it is appended below, because a
    // preparation refers to its mould by name.
    dialog.m_prep.m_mouldName = mould->m_name;
    if (runAiModalDialog(dialog) != wxID_OK)
        return;
    // The bridge gains the preparation only after OK. From here on the stored record is used,
    // since the dialog's own one ends with this function.
    CYLongLinePrep* prep = bridge->m_longLinePreps.append(dialog.m_prep);
    const AIString errors = settleLongLinePrep(m_model, mould, bridge, prep);
    AIString action;
    action.appendFormat("Casting sequence prepared, long line mould '%s'", mould->m_name.text());
    m_model.addHistory(action.text(), kAutoRemark);
    refreshModelViews();
    tellValidationErrors(this, errors);
}

// Lists the preparations of all bridges, finds the chosen one by its label, makes sure it has a
// mould, lets the dialog work on a copy and writes that copy back on OK. Settling and reporting
// are shared with OnDefineLLSequence.
void AiFrame::OnEditLLSequence(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    AIStringList labels;
    // The bridge name is part of the label, so preparations with equal names in two bridges stay
    // apart.
    for (const BridgeInfo& bridge : m_model.m_bridges)
        for (const CYLongLinePrep& prep : bridge.m_longLinePreps)
            labels.append(cyJoinWithColon(bridge.m_name.text(), prep.m_name.text()), 0);
    AIString chosen;
    const wxString choose = _("Choose long line preparation to edit");
    if (!chooseAiItem(this, &chosen, &labels, nullptr, choose, choose))
        return;
    // The chooser returns just the label, so the same joined text is built again to find the
    // record. prep then points at the stored preparation, and the assignment after OK changes the
    // model directly.
    BridgeInfo* bridge = nullptr;
    CYLongLinePrep* prep = nullptr;
    for (BridgeInfo& b : m_model.m_bridges)
        for (CYLongLinePrep& p : b.m_longLinePreps)
            if (cyJoinWithColon(b.m_name.text(), p.m_name.text()) == chosen) {
                bridge = &b;
                prep = &p;
            }
    if (!prep)
        return;

    // The preparation knows its mould by name only, and that name may no longer match a long-line
    // mould. The user then picks a replacement; cancelling leaves the preparation as it was.
    CYMould* mould = cyFindMould(prep->m_mouldName, m_model.m_castYard, CYLongLineKind_LongLine);
    if (!mould) {
        showAiMessage(this, _("Item Mould is out of Reach!"),
                      wxString::Format(_("Unknown required mould '%s'!\nPlease select a valid longLine mould and "
                                         "proceed!"),
                                       toWxString(prep->m_mouldName)));
        // All long-line moulds are offered here, also those with an open preparation, unlike in
        // the define command.
        const AIStringList all = longLineMoulds(m_model, false);
        if (!all.first()) {
            showAiMessage(this, _("PrepareLongLineSeqInMould"), _("No long line mould available..."));
            return;
        }
        mould = chooseLongLineMould(this, m_model, all);
        if (!mould)
            return;
    }

    CastSeqDefList pool;
    // The define command takes its sequences from the user's choice; here they are gathered from
    // those the preparation already lists.
    bridge->longLinePrepSegments(pool, prep->m_sequences);
    CYEditSetLLCastSeqDialog dialog(this, bridge, pool, &m_model.m_settings, CYLLPrepMode_Edit, &m_llSizePos);
    dialog.m_prep = *prep;
    // Set after the copy, which would otherwise bring back the name of a mould that was not found.
    // Until OK only the dialog's copy carries the new name.
    dialog.m_prep.m_mouldName = mould->m_name;
    if (runAiModalDialog(dialog) != wxID_OK)
        return;
    *prep = dialog.m_prep;
    const AIString errors = settleLongLinePrep(m_model, mould, bridge, prep);
    AIString action;
    action.appendFormat("Edit Casting sequence 'longline prepared''%s', mould '%s'", prep->m_name.text(),
                        prep->m_mouldName.text());
    m_model.addHistory(action.text(), kAutoRemark);
    refreshModelViews();
    tellValidationErrors(this, errors);
}

// ---- global points ----------------------------------------------------------------------------------------------

void AiFrame::OnGlobalPointsInput(wxCommandEvent&) {
    CYGlobalPointsIntputDialog dialog(this, &m_model);
    dialog.buildLayout();
    // Without OK the model is neither marked modified nor given a history entry.
    if (dialog.ShowModal() == wxID_OK)
        globalPointsEdited(m_model, "Edit global points");
}

// Same course as OnGlobalPointsInput, with another dialog and its own history text.
void AiFrame::OnGlobalPointsSystem(wxCommandEvent&) {
    CYGlobalPointsSystemDialog dialog(this, &m_model);
    dialog.buildLayout();
    if (dialog.ShowModal() == wxID_OK)
        globalPointsEdited(m_model, "Edit global points system");
}

// ---- component repositioning ------------------------------------------------------------------------------------

void AiFrame::OnResetComponent(wxCommandEvent&) {
    // Tested before the question about saving, so the user is not asked to save when there is no
    // segment to choose.
    if (m_model.m_bridges.isEmpty())
        return;
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep() || !askSaveBeforeAction(_("reset component position")))
        return;
    AIStringList labels;
    cyCastBaseLabels(m_model.m_bridges, labels);
    AIString label;
    const wxString select = _("Select base segment");
    if (!chooseAiItem(this, &label, &labels, nullptr, select, select))
        return;
    // The engine gets the chosen label before resetComponent opens the repositioning dialog.
    m_engine->miscAction(AiGTE_SetPaWin, "AiFrame", "", nullptr);
    m_engine->miscAction(AiGTE_Misc, "OnResetCompo", label.text(), nullptr);
    m_engine->buttonPressed(0, "ResetCompoDialog");
    resetComponent(label);
}

// True only when the repositioning was stored and the model rebuilt; an unknown label, a cancelled
// dialog and a failed rebuild all give false.
bool AiFrame::resetComponent(const AIString& label) {
    BridgeInfo* bridge = nullptr;
    FinSegment* base = cyFindCastBase(m_model.m_bridges, label, &bridge);
    if (!base)
        return false;
    ComponentSegList component;
    cyCollectComponent(*bridge, base, component);
    ReposDialog dialog(this, m_engine, component, cyComponentSystem(*base), &m_model.m_settings, &m_reposSizePos);
    if (runAiTEModalDialogCentred(dialog) != wxID_OK)
        return false;
    // Up to here nothing in the model has changed. The displacement is stored at the base segment
    // alone; what depends on it follows from rebuildModel.
    cyStoreReposition(*base, dialog.displacement());
    // The remark reads base before the rebuild. The project is then read anew, so base, bridge and
    // component must not be used after rebuildModel.
    m_model.addHistory("Reset Component", cyReposRemark(label, base->m_reposTransSys).text());
    return rebuildModel();
}

// Writes the project to lines in memory and reads them back into the same model; the file on disk
// is not involved. Diagrams are stored before and reloaded after, as they have to outlast the
// reading.
bool AiFrame::rebuildModel() {
    // Every value derived from the repositioning is rebuilt the way a project file is read.
    if (m_model.m_diaParent)
        m_model.m_diaParent->storeDiagrams(nullptr);
    AIString message;
    int read;
    {
        // The whole project is written and read again: seconds on a large one.
        AiBusyCursor busy;
        AIStringList lines;
        // A failed writing skips the reading and counts as not read, so both failures meet in one
        // branch below.
        read = cySaveProjectToLines(m_model, &lines, message) ? cyOpenProjectFromLines(m_model, &lines, message)
                                                              : CYFileRead_NotRead;
        // History, views and diagrams are brought up to date whatever the result, so the window
        // also follows the model after a failed read.
        lvSettleReadHistory(m_history);
        refreshAfterRead();
        if (m_model.m_diaParent)
            m_model.m_diaParent->reloadDiagrams(nullptr);
    }
    if (read == CYFileRead_NotRead) {
        // The model is empty: without a file name a later Save cannot write it over the project's file.
        aiLog("AiFrame::resetComponent error: %s", message.text());
        m_file.setCurrentFileOnly("");
        updateTitle(false, true);
        showAiMessage(this, _("Error reading data!"), toWxString(message));
        return false;
    }
    // Set after the reading, because the repositioned state exists only in memory until the user
    // saves.
    m_model.markModified();
    return true;
}

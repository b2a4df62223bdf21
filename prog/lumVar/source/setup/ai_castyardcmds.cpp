// The list commands of the casting-yard pane: append, edit and delete of each kind of equipment and of crews and
// teams, and the removal of cast segments from their moulds.
#include "setup/ai_castyardtab.h"

#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"
#include "model/cy_cumuldata.h"
#include "setup/cy_llsegremove.h"
#include "setup/cy_setguidepipe.h"
#include "setup/cy_setmouldlongline.h"
#include "setup/cy_setmouldshortline.h"
#include "setup/cy_setsecbh.h"
#include "setup/cy_setsurvey.h"

#include <wx/listctrl.h>

namespace {

// Names no item may take: what segments and lines name when they use none.
const char* const kPrimitiveBH = "Primitive";
// Moulds, crews and teams have no such name and pass null to takenNames instead.
const char* const kCastingYard = "Casting Yard";
const char* const kNoGuidePipe = "No guide pipe";
// Width of the guide-pipe and crew/team dialogs, in scaled units.
constexpr int kNarrowDialogWidth = 400;

// The reserved name first (when given), then every item's name but those equal to except.
template <class T>
AIStringList takenNames(const TTAiList<T>& items, const char* reserved, const AIString* except = nullptr) {
    // An edit passes the item's present name as except, so that the dialog does not refuse the
    // name the item already has. With items "A" and "B", reserved "Primitive" and except "A", the
    // result is "Primitive", "B".
    AIStringList names;
    if (reserved)
        names.append(reserved, 0);
    // The comparison is by name, not by item: if two items share the edited name, both are left
    // out.
    for (const T& item : items)
        if (!except || !(item.m_name == *except))
            names.append(item.m_name, 0);
    return names;
}

// The list has no unlink: the others are copied into a new list. Segments name equipment, none points into it.
template <class T> void removeItem(TTAiList<T>& items, const T* item) {
    // The item is told apart by its address, so another item of the same name stays. The order of
    // the others is kept.
    TTAiList<T> kept;
    for (const T& other : items)
        if (&other != item)
            kept.append(other);
    // After the swap the model holds the copies, and the old items go with kept at the end of this
    // function. Pointers into the list taken before the call, item among them, must not be used
    // afterwards.
    items.swap(kept);
}

// The dialog's own height at the narrow width, centred again. Set as the client area's size: a dialog about to show
// for the first time may not count the window manager's title bar yet, which then takes its height from the content
// (the row of buttons squeezed to a sliver).
void setNarrowWidth(wxDialog& dialog) {
    // Only the width changes; the height is the one the layout gave, so buildLayout() has to run
    // before this.
    dialog.SetClientSize(wxSize(aiScale(kNarrowDialogWidth), dialog.GetClientSize().GetHeight()));
    dialog.CentreOnParent();
}

// The titles stay untranslated here: the callers translate them for the dialog but write them to
// the history as they are. Any kind other than the crews counts as survey teams, as in teamList.
const char* teamTitle(int kind, bool append) {
    if (kind == AiCastYardTeam_Crews)
        return append ? "Append Casting Crew" : "Edit Casting Crew";
    return append ? "Append Survey Team" : "Edit Survey Team";
}

} // namespace

// Puts first and then second in place of the first two "%s" of the format and copies all else
// unchanged. "%s '%s'" with "Edit Survey Team" and "T1" gives "Edit Survey Team 'T1'". Without a
// second name, a second "%s" stays in the text as it stands. Inserted names are not searched
// again, so a "%s" within a name does no harm.
AIString cyCastYardAction(const char* format, const AIString& first, const AIString* second) {
    AIString text;
    const AIString* next[2] = {&first, second};
    int used = 0;
    for (const char* p = format; *p; ++p) {
        // used < 2 has to be tested before next[used], which would otherwise be read past its end
        // at a third "%s".
        if (p[0] == '%' && p[1] == 's' && used < 2 && next[used]) {
            text.append(*next[used++]);
            // Steps onto the 's'; the loop's own increment then passes it.
            ++p;
            continue;
        }
        text.append(*p);
    }
    return text;
}

// The commands call this last or just before a realignment, once the list holds the change. A
// cancelled dialog returns earlier and so leaves neither a history entry nor a modified mark.
void AiCastYardTab::record(const AIString& action, const AIString& remark) {
    m_model->addHistory(action.text(), remark.text());
    m_model->markModified();
}

// Selects the row whose label is exactly the name, searching from the top. The list must have been
// filled again first, or an item just appended has no row yet; a name without a row changes
// nothing.
void AiCastYardTab::selectRow(int listId, const AIString& name) {
    wxListCtrl* control = list(listId);
    const long row = control->FindItem(-1, toWxString(name), false);
    if (row < 0)
        return;
    control->EnsureVisible(row);
    // The same two flags serve as state and as mask, so the row's other state flags are left
    // alone.
    control->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// ---- moulds -------------------------------------------------------------------------------------------------------

namespace {

// Runs the mould dialog of the mould's kind; true on OK with the dialog's copy in result.
bool runMouldDialog(wxWindow* parent, CYCumulData& model, const wxString& title, const CYMould& mould,
                    const AIStringList& taken, AIString& remark, bool renamable, CYMould& result) {
    // Both dialogs get the mould to start from and hand back their own copy. On cancel result is
    // not written, so the caller can return without undoing anything.
    CYCastYardData& yard = model.m_castYard;
    if (mould.m_longLineCast != 0) {
        bool partlyCast = false;
        // Only whether a preparation was found is passed on to the dialog; partlyCast is there
        // because the call needs it and is not read afterwards.
        const bool open = model.findOpenLongLinePrep(partlyCast, &mould, nullptr) != nullptr;
        CYSetMouldLongLine dialog(parent, title, mould, &taken, &model.m_settings, &remark, renamable,
                                  &yard.m_surveyStations, &yard.m_segments, open);
        dialog.buildLayout();
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The copy is taken here because the dialog, and its mould with it, ends with this block.
        result = dialog.mould();
        return true;
    }
    CYSetMouldShortLine dialog(parent, title, mould, &taken, &model.m_settings, &remark, renamable,
                               &yard.m_surveyStations, &yard.m_segments);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    result = dialog.mould();
    return true;
}

} // namespace

// Any longLine other than 0 makes a long-line mould. The kind is set before the dialog runs, since
// runMouldDialog chooses the dialog by it.
void AiCastYardTab::appendMould(int longLine) {
    CYMouldList& moulds = m_model->m_castYard.m_moulds;
    const AIStringList taken = takenNames(moulds, nullptr);
    CYMould fresh;
    fresh.m_longLineCast = longLine ? CYLongLineKind_LongLine : CYLongLineKind_ShortLine;
    fresh.updateBedOutline();
    AIString remark;
    CYMould result;
    if (!runMouldDialog(this, *m_model, _("Append Mould"), fresh, taken, remark, true, result))
        return;
    // The outline set before the dialog belongs to the fresh mould; the user may have changed the
    // values since, so it is updated again before the mould is stored.
    result.updateBedOutline();
    // append gives back the item in the list, and the name for the row and the history is read
    // from that.
    const CYMould* added = moulds.append(result);
    fillMouldList();
    selectRow(AiCastYardList_Moulds, added->m_name);
    refreshView();
    record(cyCastYardAction("Append mould '%s'", added->m_name), remark);
}

// Changes the mould only after OK: the dialog's copy arrives in result and is then assigned over
// the list's item. The item keeps its place in the list, so the pointer stays good for the steps
// after it.
void AiCastYardTab::editMould(const AIString& name) {
    CYMould* mould = cyFindLastNamed(m_model->m_castYard.m_moulds, name);
    if (!mould)
        return;
    const AIStringList taken = takenNames(m_model->m_castYard.m_moulds, nullptr, &name);
    // Segments refer to a mould by its name. Renaming is therefore offered only while nothing uses
    // the name, as those references would no longer find the mould.
    const bool renamable = m_model->countEquipmentNamed(CYEquipment_Mould, name.text()) == 0;
    // Counted before the dialog, while the mould still has the name that was passed in.
    const int prepared = m_model->countSegmentsInMould(name.text());
    AIString remark;
    CYMould result;
    if (!runMouldDialog(this, *m_model, _("Edit Mould"), *mould, taken, remark, renamable, result))
        return;
    result.updateBedOutline();
    *mould = result;
    fillMouldList();
    refreshView();
    record(cyCastYardAction("Edit mould '%s'", mould->m_name), remark);
    // Segments already prepared in this mould were aligned with its old values, so the frame is
    // asked to realign them. This comes after the assignment, so that the new values are in the
    // model. The frame may be null, and then this step is left out.
    if (prepared > 0 && m_model->m_frame)
        m_model->m_frame->realignSegmentsOfMould(mould->m_name, 1);
}

// Refuses a mould in use before asking for anything. Otherwise the remark dialog is also the
// confirmation: cancelling it leaves the list as it was.
void AiCastYardTab::deleteMould(const AIString& name) {
    CYMould* mould = cyFindLastNamed(m_model->m_castYard.m_moulds, name);
    if (!mould)
        return;
    // A count of 0 is what allows the removal: the list itself does not know which segments name
    // the mould.
    if (m_model->countEquipmentNamed(CYEquipment_Mould, name.text()) != 0) {
        showAiMessage(this, _("Invalid action!"),
                      _("The selected mould is currently in use!\nYou can not delete a mould that is currently in "
                        "use!"));
        return;
    }
    AIString remark;
    if (!enterAiText(
            this, &remark, "", _("Confirm Delete Mould"),
            toWxString(cyCastYardAction("Shure to delete mould '%s'? \nSet remark string and confirm!", name))))
        return;
    removeItem(m_model->m_castYard.m_moulds, mould);
    fillMouldList();
    refreshView();
    // Uses the name passed in, because mould points to an item that removeItem has dropped.
    record(cyCastYardAction("Delete mould '%s'", name), remark);
}

// The dialog gets the model's own segment list, not a copy, so there is no result to store here
// after OK. The size and position are kept in a member and outlast the dialog. The history entry
// has an empty remark, as none is asked for.
void AiCastYardTab::removeCastSegments() {
    AiLongLineSegRemoveDialog dialog(this, _("Remove Casted Segments from Moulds"), &m_model->m_castYard.m_segments,
                                     &m_removeSizePos);
    if (runAiModalDialog(dialog) != wxID_OK)
        return;
    refreshView();
    record(AIString("Remove Casted Segments from Moulds"), AIString());
}

// ---- secondary bulkheads ------------------------------------------------------------------------------------------

void AiCastYardTab::appendJointBulkhead() {
    // The dialog is given a pointer to fresh and to remark and fills both in place. The list gets
    // its copy only after OK, so cancelling just drops the local objects.
    TTAiList<CYJointBulkhead>& items = m_model->m_castYard.m_jointBulkheads;
    const AIStringList taken = takenNames(items, kPrimitiveBH);
    CYJointBulkhead fresh;
    AIString remark;
    CYSetSecBH dialog(this, _("Append Secondary-Bulkhead"), &fresh, &taken, m_model, &m_model->m_settings, &remark,
                      true);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    items.append(fresh);
    fillJointBulkheadList();
    // The refill has to come first, as the new row is looked up by name in the control.
    selectRow(AiCastYardList_SecBHs, fresh.m_name);
    refreshView();
    record(cyCastYardAction("Append Secondary-Bulkhead '%s'", fresh.m_name), remark);
}

void AiCastYardTab::editJointBulkhead(const AIString& name) {
    TTAiList<CYJointBulkhead>& items = m_model->m_castYard.m_jointBulkheads;
    CYJointBulkhead* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    const AIStringList taken = takenNames(items, kPrimitiveBH, &name);
    const bool renamable = m_model->countEquipmentNamed(CYEquipment_JointBulkhead, name.text()) == 0;
    // The dialog writes into this copy, which keeps a cancelled edit out of the model.
    CYJointBulkhead work = *item;
    AIString remark;
    CYSetSecBH dialog(this, _("Edit Secondary-Bulkhead"), &work, &taken, m_model, &m_model->m_settings, &remark,
                      renamable);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    *item = work;
    fillJointBulkheadList();
    refreshView();
    record(cyCastYardAction("Edit Secondary-Bulkhead'%s'", item->m_name), remark);
    // Asked for after each confirmed edit, without the count of prepared segments that moulds and
    // survey stations use. The item already holds the new values and, if it was renamed, the new
    // name.
    if (m_model->m_frame)
        m_model->m_frame->realignSegmentsOfJointBulkhead(item->m_name);
}

void AiCastYardTab::deleteJointBulkhead(const AIString& name) {
    TTAiList<CYJointBulkhead>& items = m_model->m_castYard.m_jointBulkheads;
    CYJointBulkhead* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    // The same rule as for moulds: whatever is still named by a segment is not removed, and the
    // user is told so before any remark is asked for.
    if (m_model->countEquipmentNamed(CYEquipment_JointBulkhead, name.text()) != 0) {
        showAiMessage(this, _("Invalid action!"),
                      _("The selected secondary-bulkhead is currently in use!\nYou can not delete a "
                        "secondary-bulkhead that is currently in use!"));
        return;
    }
    AIString remark;
    if (!enterAiText(this, &remark, "", _("Confirm Delete Secondary-Bulkhead"),
                     toWxString(cyCastYardAction(
                         "Shure to delete Secondary-Bulkhead '%s'? \nSet remark string and confirm!", name))))
        return;
    // From here on item must not be used; the history text below takes the name that was passed
    // in.
    removeItem(items, item);
    fillJointBulkheadList();
    refreshView();
    record(cyCastYardAction("Delete Secondary-Bulkhead '%s'", name), remark);
}

// ---- survey stations ----------------------------------------------------------------------------------------------

void AiCastYardTab::appendSurveyStation() {
    TTAiList<CYSurveyStation>& items = m_model->m_castYard.m_surveyStations;
    const AIStringList taken = takenNames(items, kCastingYard);
    CYSurveyStation fresh;
    // Set before the dialog opens, so it is the fixed system a new station starts with.
    fresh.m_fixedSys = CYFixedSys_GlobZ;
    AIString remark;
    CYSetSurvey dialog(this, _("Append Survey station"), &fresh, &taken, &m_model->m_settings, &remark, true);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    items.append(fresh);
    fillSurveyStationList();
    selectRow(AiCastYardList_Stations, fresh.m_name);
    refreshView();
    record(cyCastYardAction("Append Survey station '%s'", fresh.m_name), remark);
}

void AiCastYardTab::editSurveyStation(const AIString& name) {
    TTAiList<CYSurveyStation>& items = m_model->m_castYard.m_surveyStations;
    CYSurveyStation* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    const AIStringList taken = takenNames(items, kCastingYard, &name);
    // As with moulds, a station in use keeps its name, because its users find it by that name.
    const bool renamable = m_model->countEquipmentNamed(CYEquipment_SurveyStation, name.text()) == 0;
    // This count only decides about the realignment below, while the one above decides about
    // renaming; they are separate queries. Both are taken with the old name.
    const int prepared = m_model->countSegmentsUsingSurveyStation(name.text());
    CYSurveyStation work = *item;
    AIString remark;
    CYSetSurvey dialog(this, _("Edit Survey station"), &work, &taken, &m_model->m_settings, &remark, renamable);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    *item = work;
    fillSurveyStationList();
    refreshView();
    record(cyCastYardAction("Edit survey station '%s'", item->m_name), remark);
    // Runs only if segments were using the station before the edit, and after the new values are
    // stored, so that the realignment can work with them.
    if (prepared > 0 && m_model->m_frame)
        m_model->m_frame->realignSegmentsOfSurveyStation(item->m_name);
}

void AiCastYardTab::deleteSurveyStation(const AIString& name) {
    TTAiList<CYSurveyStation>& items = m_model->m_castYard.m_surveyStations;
    CYSurveyStation* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    // Asked before the remark, so that the user does not type one for a removal that is then
    // refused.
    if (m_model->countEquipmentNamed(CYEquipment_SurveyStation, name.text()) != 0) {
        showAiMessage(this, _("Invalid action!"),
                      _("The selected survey station is currently in use!\nYou can not delete a survey station that "
                        "is currently in use!"));
        return;
    }
    AIString remark;
    if (!enterAiText(this, &remark, "", _("Confirm Delete Survey station"),
                     toWxString(cyCastYardAction(
                         "Shure to delete Survey station '%s'? \nSet remark string and confirm!", name))))
        return;
    removeItem(items, item);
    fillSurveyStationList();
    refreshView();
    record(cyCastYardAction("Delete Survey station '%s'", name), remark);
}

// ---- guide pipes --------------------------------------------------------------------------------------------------

void AiCastYardTab::appendGuidePipe() {
    TTAiList<CYGuidePipe>& items = m_model->m_castYard.m_guidePipes;
    const AIStringList taken = takenNames(items, kNoGuidePipe);
    CYGuidePipe fresh;
    // A new pipe starts with both lengths at 1.0 rather than with whatever the type sets by
    // itself.
    fresh.m_len1 = 1.0;
    fresh.m_len2 = 1.0;
    AIString remark;
    CYSetGuidePipe dialog(this, _("Append Guide Pipe"), &fresh, &taken, &m_model->m_settings, &remark, 1);
    dialog.buildLayout();
    // Comes between the layout and the showing: it keeps the height the layout has given and
    // changes only the width.
    setNarrowWidth(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    items.append(fresh);
    fillGuidePipeList();
    selectRow(AiCastYardList_Pipes, fresh.m_name);
    refreshView();
    record(cyCastYardAction("Append Guide Pipe '%s'", fresh.m_name), remark);
}

void AiCastYardTab::editGuidePipe(const AIString& name) {
    TTAiList<CYGuidePipe>& items = m_model->m_castYard.m_guidePipes;
    CYGuidePipe* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    const AIStringList taken = takenNames(items, kNoGuidePipe, &name);
    // 1 allows the name to be changed, 0 keeps it; a pipe that is in use gets 0.
    const int renamable = m_model->countEquipmentNamed(CYEquipment_GuidePipe, name.text()) == 0 ? 1 : 0;
    CYGuidePipe work = *item;
    AIString remark;
    CYSetGuidePipe dialog(this, _("Edit Guide Pipe"), &work, &taken, &m_model->m_settings, &remark, renamable);
    dialog.buildLayout();
    setNarrowWidth(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    *item = work;
    fillGuidePipeList();
    refreshView();
    record(cyCastYardAction("Edit Guide Pipe '%s'", item->m_name), remark);
    // The segments whose lines use the pipe, not those of a joint bulkhead that happens to share its name.
    if (m_model->m_frame)
        m_model->m_frame->realignSegmentsOfGuidePipe(item->m_name);
}

void AiCastYardTab::deleteGuidePipe(const AIString& name) {
    TTAiList<CYGuidePipe>& items = m_model->m_castYard.m_guidePipes;
    CYGuidePipe* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    // Any use of the name as a guide pipe blocks the removal, for the same reason that it blocks
    // renaming.
    if (m_model->countEquipmentNamed(CYEquipment_GuidePipe, name.text()) != 0) {
        showAiMessage(this, _("Invalid action!"),
                      _("The selected guide pipe is currently in use!\nYou can not delete a guide pipe that is "
                        "currently in use!"));
        return;
    }
    AIString remark;
    if (!enterAiText(
            this, &remark, "", _("Confirm Delete Guide Pipe"),
            toWxString(cyCastYardAction("Shure to delete guide pipe '%s'? \nSet remark string and confirm!", name))))
        return;
    removeItem(items, item);
    fillGuidePipeList();
    refreshView();
    record(cyCastYardAction("Delete Guide Pipe '%s'", name), remark);
}

// ---- casting crews and survey teams -------------------------------------------------------------------------------

namespace {

// Returns the model's own list, not a copy, so what the team commands append or remove changes the
// yard directly. Any kind other than the crews gives the survey teams.
TTAiList<NameLeaderComment>& teamList(CYCumulData& model, int kind) {
    return kind == AiCastYardTeam_Crews ? model.m_castYard.m_castCrews : model.m_castYard.m_survTeams;
}

} // namespace

// Crews and teams share this code; kind chooses the list, the title and the control. They take no
// part in the alignment steps of the equipment commands, so only their own list is filled again
// and the view is not refreshed.
void AiCastYardTab::appendTeamItem(int kind) {
    TTAiList<NameLeaderComment>& items = teamList(*m_model, kind);
    const AIStringList taken = takenNames(items, nullptr);
    NameLeaderComment fresh;
    AIString remark;
    const char* title = teamTitle(kind, true);
    // The title is known only at run time, so it is translated by a call rather than marked with
    // _() here.
    NameLeaderCommentDlg dialog(this, wxGetTranslation(title), &fresh, &taken, &remark, 1);
    dialog.buildLayout();
    setNarrowWidth(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    items.append(fresh);
    const int listId = kind == AiCastYardTeam_Crews ? AiCastYardList_Crews : AiCastYardList_Teams;
    fillTeamList(kind);
    selectRow(listId, fresh.m_name);
    // The title is the first "%s" and the name the second: "Append Casting Crew 'A'". It is the
    // untranslated title, so the entry does not depend on the language of the user interface.
    record(cyCastYardAction("%s '%s'", AIString(title), &fresh.m_name), remark);
}

void AiCastYardTab::editTeamItem(int kind, const AIString& name) {
    TTAiList<NameLeaderComment>& items = teamList(*m_model, kind);
    NameLeaderComment* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    const AIStringList taken = takenNames(items, nullptr, &name);
    NameLeaderComment work = *item;
    AIString remark;
    const char* title = teamTitle(kind, false);
    // The last argument is always 1 here, where the guide-pipe dialog gets 0 for an item in use:
    // no count of uses is made for crews and teams.
    NameLeaderCommentDlg dialog(this, wxGetTranslation(title), &work, &taken, &remark, 1);
    dialog.buildLayout();
    setNarrowWidth(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    *item = work;
    fillTeamList(kind);
    record(cyCastYardAction("%s '%s'", AIString(title), &item->m_name), remark);
}

// Needs only the confirmation, as no count of uses is asked for. Cancelling the remark dialog
// leaves the list unchanged.
void AiCastYardTab::deleteTeamItem(int kind, const AIString& name) {
    TTAiList<NameLeaderComment>& items = teamList(*m_model, kind);
    NameLeaderComment* item = cyFindLastNamed(items, name);
    if (!item)
        return;
    AIString remark;
    if (!enterAiText(this, &remark, "", _("Confirm Delete Item"),
                     toWxString(cyCastYardAction("Shure to delete item '%s'? \nSet remark string and confirm!", name))))
        return;
    removeItem(items, item);
    fillTeamList(kind);
    const AIString what(kind == AiCastYardTeam_Crews ? "Casting Crew" : "Survey Team");
    // Both texts are filled in, the kind first: "Delete Survey Team 'T2'". The name is the
    // caller's, since item is no longer in the list.
    record(cyCastYardAction("Delete %s '%s'", what, &name), remark);
}

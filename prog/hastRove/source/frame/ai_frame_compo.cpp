// The main frame's component commands: the transfer import, Add, Update, Add project, Delete, Rename and the two
// maintenance commands.
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_busycursor.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_sysreason.h"
#include "ai_wxstring.h"
#include "frame/hr_compodialogs.h"
#include "model/hr_files.h"
#include "shared/ai_logframe.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// Gives a new place with only the size set, 500 by 500 scaled to the GUI. The callers store it
// before each dialog, so the size from an earlier run is not carried over.
AiSizePos dialogPlace() {
    AiSizePos place;
    const wxSize size = aiScaledSize(500, 500);
    place.width = size.GetWidth();
    place.height = size.GetHeight();
    return place;
}

// Appends to the list in the model's order and does not clear it first, so callers pass an empty
// one.
void componentNames(const HrvData& data, AIStringList& names) {
    for (int i = 0; i < data.componentCount(); ++i)
        names.append(data.componentAt(i)->Name, -1);
}

} // namespace

// Cancelling the file dialog and a failed import both end in false, without an entry in the list
// of import files. The model may be the frame's own or a temporary one, as in OnUpdateComponent.
bool AiFrame::importFromTransferFile(HrvData& model) {
    wxString proposed;
    // The last file in the list is proposed; with an empty list the dialog starts without a name.
    if (model.ImportFiles.tail)
        proposed = aiPathText(model.ImportFiles.tail->text);
    const wxString path = chooseFile(_("Choose a file to import asCast segment sequences"), proposed, "*.hrbt",
                                     _("Project files binary (*.hrbt)|*.hrbt"), wxFD_OPEN);
    if (path.empty() || !openFromImport(this, path, model))
        return false;
    const AIString bytes = aiPathBytes(path);
    // A file that is imported again is not listed twice.
    if (!model.ImportFiles.find(bytes))
        model.ImportFiles.append(bytes, -1);
    return true;
}

// Works in stages: read the file, list its components, let the user choose, then read the chosen
// ones into the model. The model is not touched before the last stage, so a file that cannot be
// read or a cancelled choice leaves it as it was.
bool AiFrame::openFromImport(wxWindow* parent, const wxString& path, HrvData& model) {
    HRTransferDoc doc;
    AIString error;
    AIString reason;
    bool readable;
    {
        // The inner block ends the reading status before a message box can appear.
        AiFileReadStatus reading(this, path);
        readable = hrReadTransferFile(aiPathBytes(path).text(), doc, error, &reason);
    }
    if (!readable) {
        aiLog("AiControlArea::openFromImport error: %s", error.text());
        error.trim();
        showAiMessage(parent, _("Error open file"),
                      aiWithReason(_("Unhandled error on import form file!"), aiReasonOr(reason, error)));
        if (m_logFrame)
            m_logFrame->bringForward();
        return false;
    }
    AIStringList names;
    HrvData::listTransferComponents(doc.Root, &names);
    // The file was readable but holds no component, which gets a message of its own.
    if (!names.first()) {
        showAiMessage(parent, _("Error open file"), _("No valid component within the file!"));
        return false;
    }
    AIStringList chosen;
    // A single component is taken without asking. With two or more the user chooses, and Cancel or
    // an empty choice ends the import without a message.
    if (!names.first()->next) {
        chosen.append(names.first()->text, -1);
    } else if (!chooseAiItems(parent, &chosen, &names, nullptr, _("Choose components to import"),
                              _("Choose components to import")) ||
               !chosen.first()) {
        return false;
    }
    AIString readerError;
    const bool read = model.readTransferHeader(doc.Root, readerError, aiPathBytes(path).text(), chosen);
    // Both conditions count: the reader can return true and still have written an error text about
    // a component.
    if (read && readerError.isBlank())
        return true;
    // A refused component is left out; the others were read and stay, and the message lists both.
    hrImportSummary(model.AddedComponents, chosen, readerError);
    showAiMessage(parent, _("Error at import form file"), toWxString(readerError));
    // The result can be true even though a message was shown. With two components chosen and one
    // refused, the other is still in AddedComponents, so the caller goes on and records the file.
    return !model.AddedComponents.empty();
}

void AiFrame::OnAddCompToProject(wxCommandEvent& event) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    // With no component yet there is nothing to add to, so the command becomes New Project, and
    // the rest of this method does not run.
    if (m_data.componentCount() == 0) {
        wxCommandEvent newProject(wxEVT_MENU, 0);
        OnNewProject(newProject);
        return;
    }
    aiLog("AiFrame::OnAddToProject");
    if (!askSaveBeforeAction("add to project"))
        return;
    // Both menu entries lead here, and the id tells the table from the transfer file.
    if (!addComponents(event.GetId() == AiFrameId_AddFromTable))
        return;
    HRCompoTable fixed;
    HRCompoTable editable;
    m_data.splitComponentTables(fixed, editable);
    m_renamePlace = dialogPlace();
    {
        // The dialog's result is not looked at: the new components are in the model already, so
        // the name table is applied and the views are refreshed however the dialog closes.
        HrvRenameCompoDialog dialog(this, m_engine, &fixed, &editable, nullptr, &m_renamePlace);
        runAiTEModalDialog(dialog);
    }
    m_data.updateSimpleBySemiFixCompoRenameTable(fixed, editable);
    refreshAfterModelChange();
    setModified();
}

void AiFrame::OnAddProjToProject(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnAddProjToProject");
    if (m_data.componentCount() == 0) {
        showAiMessage(this, _("Empty Project (No Component, Yet)!"), _("Please use 'Open Project' instead"));
        return;
    }
    if (!askSaveBeforeAction("add to project"))
        return;
    const wxString path = chooseFile(_("Choose a project file to add"), wxEmptyString, "*.hrb",
                                     _("Project files binary (*.hrb)|*.hrb"), wxFD_OPEN);
    if (path.empty())
        return;
    // The other project is read into a model of its own. Until mergeProject runs, leaving this
    // method at any point has not changed the open project.
    HrvData other;
    if (!openProjFromFile(other, path)) {
        aiLog("AiFrame::OnOpenProject Unable to open file %s", aiPathLogText(path).text());
        return;
    }
    // Gives the other project the offset in use here, or a default point when the offset is
    // switched off, so that both work with the same offset before they are merged.
    other.setGlobalOffset(m_data.Settings.GlobalOffsetFlag ? m_data.Settings.GlobalOffset : AiPoint3D());
    AIStringList names;
    componentNames(other, names);
    AIStringList chosen;
    if (!chooseAiItems(this, &chosen, &names, nullptr, _("Components to add"),
                       _("Select components to add (Multiple selection allowed)")) ||
        !chosen.first())
        return;
    // Runs backwards because a removal moves the later components down by one. Going forwards
    // through A, B, C with only C chosen, removing A would put B at index 0 and the loop would
    // step over it.
    for (int i = other.componentCount() - 1; i >= 0; --i)
        if (!chosen.find(other.componentAt(i)->Name))
            other.removeComponent(other.componentAt(i));
    HRCompoTable fixed;
    HRCompoTable editable;
    // The names of the open project are shown as fixed and only those of the added one can be
    // edited, so a clash is settled on the side of the newcomers.
    m_data.fillComponentTable(fixed);
    other.fillComponentTable(editable);
    m_renamePlace = dialogPlace();
    {
        HrvRenameCompoDialog dialog(this, m_engine, &fixed, &editable, nullptr, &m_renamePlace);
        runAiTEModalDialog(dialog);
    }
    {
        // Taking over the components of a large project and refreshing the panes take a while.
        AiBusyCursor busy;
        // Renamed before the merge, so that the components enter the project under their final
        // names.
        other.applyRenameTable(editable);
        m_data.mergeProject(other);
        refreshAfterModelChange();
    }
    setModified();
}

void AiFrame::OnUpdateComponent(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    if (m_data.componentCount() == 0) {
        showAiMessage(this, _("No Component to Update"), _("There is no component in the project to be updated!"));
        return;
    }
    aiLog("AiFrame::OnUpdateComponent");
    if (!askSaveBeforeAction("update to project"))
        return;
    HrvData transfer;
    // Copied so that the file dialog proposes the file this project imported last.
    transfer.ImportFiles = m_data.ImportFiles;
    if (!importFromTransferFile(transfer))
        return;
    // The offset is taken over before the tables are filled and the components are compared.
    transfer.takeOffsetFrom(m_data);
    // Empties what an earlier import may have left, so that the update starts with a clean list.
    m_data.AddedComponents.clear();
    HRCompoTable project;
    HRCompoTable offered;
    m_data.fillComponentTable(project);
    transfer.fillComponentTable(offered);
    m_updatePlace = dialogPlace();
    AIStringList pairing;
    {
        HrvUpdateCompoDialog dialog(this, m_engine, &project, &offered, &m_updatePlace);
        // Cancel leaves the project as it was: no update runs and no report is shown.
        if (runAiTEModalDialog(dialog) != wxID_OK)
            return;
        // Copied out here because the dialog is gone at the end of this block, while the update
        // needs the pairing after it.
        pairing = dialog.pairing();
    }
    AIStringList report;
    {
        // The busy cursor covers only the update itself and ends before the report is shown.
        AiBusyCursor busy;
        m_data.updateComponents(report, transfer, pairing);
    }
    AIString text;
    report.joinTo(text);
    showAiMessage2(this, _("Updating Components Report"), toWxString(text));
    refreshAfterModelChange();
    setModified();
}

// Three steps can stop the deletion: the save question, the selection and the final confirmation.
// Nothing is removed before the last of them.
void AiFrame::OnDeleteComponents(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    if (m_data.componentCount() < 2) {
        showAiMessage(this, _("More Components Required to Continue Deleting!"),
                      _("Deleting is only supported with more than one component in the project!"));
        return;
    }
    if (!askSaveBeforeAction("delete components"))
        return;
    AIStringList names;
    componentNames(m_data, names);
    AIStringList chosen;
    if (!chooseAiItems(this, &chosen, &names, nullptr, _("Components to Delete"),
                       _("Select components to delete (Multiple selection allowed)")) ||
        !chosen.first())
        return;
    wxString question = _("Please confirm! Ok to delete following compontents?");
    // Puts each chosen name on a line of its own, so the user sees exactly what will go.
    for (const AIStringListItem* item = chosen.first(); item; item = item->next)
        question << "\n" << toWxString(item->text);
    if (!askAiYesNo(this, _("Delete Components"), question))
        return;
    // The loop walks the list of chosen names and not the model, so removals do not disturb it.
    // Each component is looked up by name at its turn, as indices would shift.
    for (const AIStringListItem* item = chosen.first(); item; item = item->next)
        m_data.removeComponent(m_data.findComponent(item->text.text()));
    // The links are brought up to date after the last removal and before the views are refreshed.
    m_data.updateMarkerLinks();
    refreshAfterModelChange();
    setModified();
}

// Offers all components for renaming, so the fixed table stays empty. In contrast to the add
// commands, nothing has changed before the dialog, and Cancel can simply leave.
void AiFrame::OnRenameComponents(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    HRCompoTable fixed;
    HRCompoTable editable;
    m_data.fillComponentTable(editable);
    m_renamePlace = dialogPlace();
    int result = wxID_CANCEL;
    {
        HrvRenameCompoDialog dialog(this, m_engine, &fixed, &editable,
                                    "Take care: renaming of components may invalidate referenced Marker or diagramms.",
                                    &m_renamePlace);
        result = runAiTEModalDialog(dialog);
    }
    if (result != wxID_OK)
        return;
    m_data.updateSimpleBySemiFixCompoRenameTable(fixed, editable);
    // Follows the renaming, because marker links may still refer to the old names.
    m_data.updateMarkerLinks();
    refreshAfterModelChange();
    setModified();
}

// Rebuilds the states of every segment in every component and refreshes the views once at the end,
// not after each segment.
void AiFrame::OnCompleteSegStateData(wxCommandEvent&) {
    for (int c = 0; c < m_data.componentCount(); ++c) {
        AComponent* compo = m_data.componentAt(c);
        for (int s = 0; s < compo->segmentCount(); ++s)
            compo->segment(s)->rebuildStatesFromAsCast();
    }
    refreshAfterModelChange();
}

void AiFrame::OnCheckSemiLocalPositions(wxCommandEvent&) {
    aiLog("AiFrame::OnCheckSemiLocalPositions");
    for (int c = 0; c < m_data.componentCount(); ++c) {
        AComponent* compo = m_data.componentAt(c);
        // The component's name is logged ahead of its segments, so that whatever their checks log
        // stands below it.
        aiLog("Component %s", compo->Name.text());
        for (int s = 0; s < compo->segmentCount(); ++s)
            compo->segment(s)->checkSemiLocalPositions();
    }
    aiLog("AiFrame::OnCheckSemiLocalPositions DONE");
    aiLog("%s", "");
}

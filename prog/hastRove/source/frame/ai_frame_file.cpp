// The main frame's project files: open, save, save as, backups, recent projects and New Project.
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_guireleasetestengine.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_progresswindow.h"
#include "ai_savechanged.h"
#include "ai_sysreason.h"
#include "ai_wxstring.h"
#include "dialogs/hr_newdialog.h"
#include "frame/hr_compodialogs.h"
#include "model/hr_files.h"
#include "shared/ai_logframe.h"
#include "shared/ai_saveprompt.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/utils.h>

bool AiFrame::askSaveBeforeAction(const char* action) {
    return aiAskSaveBeforeAction(this, m_modified, action, [this] { return saveAsProject(); });
}

wxString AiFrame::chooseFile(const wxString& message, const wxString& defaultFile, const wxString& defaultExtension,
                             const wxString& wildcard, long style) {
    (void)defaultExtension; // the wildcard gives the extension on GTK
    return selectAiFile(nullptr, message, wxEmptyString, defaultFile, wildcard, nullptr, style);
}

// The result covers the read alone: a file that loads with a warning still returns true. The two
// callbacks let openProject change the window around the read. afterRead runs only after a
// successful one, and an empty function is allowed there.
bool AiFrame::openProjFromFile(HrvData& model, const wxString& path, const std::function<void()>& beforeRead,
                               const std::function<void()>& afterRead) {
    AIString message;
    AIString reason;
    bool read;
    bool cancelled;
    {
        // This block ends the progress window before a message box comes up. The state of Cancel
        // has to be fetched inside it, while the window still exists.
        AiProgressWindow progress(this, _("Open Project"));
        {
            AiFileReadStatus reading(this, path);
            read = hrOpenProjectFile(model, aiPathBytes(path).text(), message, &reason, &progress, beforeRead);
        }
        // Cancel counts only for a read that did not succeed. Pressed too late, when read is
        // already true, it is ignored and the project is shown as opened.
        cancelled = !read && progress.cancelled();
        // The window takes the project under the same progress: an open shows it until the panes are filled.
        if (read && afterRead) {
            progress.step("Showing the project");
            afterRead();
        }
    }
    if (cancelled) {
        // The project, its file name and its changed flag stay as they were.
        aiLog("Open of '%s' cancelled", aiPathLogText(path).text());
        return false;
    }
    if (!read) {
        aiLog("AiFrame::openFromFile error: %s", message.text());
        if (m_testEngine)
            m_testEngine->breakRun("Unhandled error on open file!");
        message.trim();
        showAiMessage(this, _("Error open file"),
                      aiWithReason(_("Unhandled error on open file!"), aiReasonOr(reason, message)));
        // The log holds the reader's own lines about the file.
        if (m_logFrame)
            m_logFrame->bringForward();
        return false;
    }
    // Text left after a successful read is a warning. While the test engine runs it goes to the
    // log alone, since a modal box would hold up the run.
    if (!message.isBlank()) {
        if (m_testEngine && m_testEngine->isRunning())
            aiLog("Warning on open project: %s, \nmight be incomplete but due to rteIfa run mode still go on",
                  message.text());
        else
            showAiMessage(this, _("Warning on open project"), toWxString(message));
    }
    return true;
}

// The current file name is left to the caller, because a backup must not be recorded like a
// project file. On false the caller has to keep the old name.
bool AiFrame::openProject(const wxString& path) {
    // The diagrams of the old project close only when the new one is about to be taken over: a cancelled open keeps
    // them.
    // The panes, the view and the stored diagrams take the new project within the open's progress: a while on a
    // large one. A warning about the file shows after, over the project.
    if (!openProjFromFile(
            m_data, path, [this] { m_diagrams->closeAll(); },
            [this] {
                refreshAfterModelChange();
                m_data.changed(HRChange_Shown);
                m_diagrams->openStored();
            }))
        return false;
    if (m_testEngine) {
        m_testEngine->miscAction(5, "AiFrame", "", nullptr);
        m_testEngine->miscAction(1, "OpenProj", aiPathBytes(path).text(), nullptr);
    }
    return true;
}

// Records the state that later writes are checked against: OnSaveProject hands m_projectStamp to
// aiMaySaveOver, and autoSaveToFile asks m_autoSaveWatch about the backup name. It has to run
// after the file was read or written, or the stamp would describe older content. A path that gives
// no backup name still gets its stamp.
void AiFrame::knowProjectFile(const wxString& path) {
    const AIString bytes = aiPathBytes(path);
    m_projectStamp.take(bytes.text());
    AIString backup;
    if (hrBackupFileName(bytes.text(), &backup) == HRBackupName_Ok)
        m_autoSaveWatch.projectSaved(backup.text());
}

// Call this only after a successful open or save, as it takes the file's stamp too. An empty path
// skips the stamp and the recent list and just clears the name.
void AiFrame::setCurrentFile(const wxString& path) {
    if (!path.empty()) {
        knowProjectFile(path);
        // The old entry goes before the path is put in front, so a project is listed once: with A,
        // B, C in the list, opening C gives C, A, B. The comparison is case-sensitive, as file
        // names are on GTK systems.
        const int at = m_recentProj.Index(path, true);
        if (at != wxNOT_FOUND)
            m_recentProj.RemoveAt(at);
        m_recentProj.Insert(path, 0);
        // Cuts from the oldest end. One entry over the limit removes one, and a longer list is cut
        // down to the limit in the same call.
        if (m_recentProj.GetCount() > size_t(kHRMaxRecentProjects))
            m_recentProj.RemoveAt(kHRMaxRecentProjects, m_recentProj.GetCount() - kHRMaxRecentProjects);
    }
    m_curFileName = path;
    updateTitle(false, true);
}

// Writes the project to the path without touching m_curFileName, the stamp or the recent list.
// Autosave depends on that when it passes the backup's path; the user's saves call setCurrentFile
// afterwards.
bool AiFrame::saveToFile(const wxString& path, bool showError) {
    m_diagrams->updateByName(nullptr);
    m_generalTab->glView()->completeAnimation();
    AIString error;
    AIString reason;
    bool saved;
    bool cancelled;
    {
        // A large project writes for seconds: its steps show, and Cancel keeps the file on disk as it was.
        AiProgressWindow progress(this, _("Save Project"));
        saved = hrSaveProjectFile(m_data, aiPathBytes(path).text(), error, &reason, &progress);
        cancelled = progress.cancelled();
    }
    // A cancelled save that also left an error text is not taken as a plain cancel: it falls
    // through to the failure report below. A Cancel that came too late leaves saved true, and the
    // save counts.
    if (!saved && cancelled && error.isBlank()) {
        // The project stays open and changed; the file keeps what it held.
        aiLog("Save of '%s' cancelled", aiPathLogText(path).text());
        return false;
    }
    // The log gets the error in either case. Autosave passes showError as false, so a failed
    // backup does not interrupt the user with a box.
    if (!saved) {
        aiLog("AiFrame::saveToFile error: %s", error.text());
        if (showError)
            showAiWriteFailure(this, path, toWxString(aiReasonOr(reason, error)), _("the project"));
        return false;
    }
    return true;
}

bool AiFrame::saveAsProject() {
    aiLog("AiFrame::saveAsProject");
    wxString proposed;
    if (!m_curFileName.empty())
        proposed = aiPathText(replaceOrAppendExtension(aiPathBytes(m_curFileName).text(), ".hrx", ".hrb").text());
    const wxString path = chooseAiSaveFile(nullptr, _("Choose a file to save project"), proposed,
                                           _("Project files binary (*.hrb)|*.hrb"), ".hrx", ".hrb");
    if (path.empty())
        return false;
    // A failed or cancelled write leaves m_curFileName alone, so a later Save still goes to the
    // former file.
    if (!saveToFile(path))
        return false;
    m_curFileName = path;
    setCurrentFile(path);
    return true;
}

// Returns whether components were added. The origin chosen here, 1 for a transfer file and 2 for
// the table dialog, also decides the state of the new components below.
bool AiFrame::addComponents(bool fromTable) {
    bool added = false;
    int origin = 1;
    if (fromTable) {
        origin = 2;
        HrvNewDialog dialog(this, &m_data, false);
        dialog.buildLayout();
        added = dialog.ShowModal() == wxID_OK;
    } else {
        added = importFromTransferFile(m_data);
    }
    // Only the components listed in AddedComponents are marked, so those already in the project
    // keep their state. From a transfer file they become HRState_ConfJoint, from the table
    // HRState_AsCast.
    if (added) {
        m_data.notifyFrameChanged();
        for (AComponent* compo : m_data.AddedComponents) {
            compo->State = origin == 1 ? HRState_ConfJoint : HRState_AsCast;
            compo->MiscInfo.AsCastDataOrigin = origin;
        }
        m_data.makeGlobalOffset();
    }
    // The panes and the view are refreshed even when nothing was added.
    m_controlArea->updateAll();
    static_cast<HrvGeneralPaneIfa*>(m_generalTab)->onModelChanged(0);
    m_data.MainView->fitModel();
    m_data.changed(HRChange_Shown);
    return added;
}

// Unlike the menu commands this asks nothing about unsaved changes, so it must not be called on a
// frame that holds work to keep.
void AiFrame::openFromCommandLine(const wxString& path) {
    if (openProject(path))
        setCurrentFile(path);
}

void AiFrame::OnNewProject(wxCommandEvent& event) {
    // The guard holds the flag that OnAutoSaveTimer tests. It spans the whole handler because
    // timer events can still arrive while a modal dialog is open.
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnNewProject");
    if (!askSaveBeforeAction("new project"))
        return;
    m_diagrams->updateByName(nullptr);
    m_diagrams->closeAll();
    m_data.clear();
    // The new project is no longer the file's: a later Save asks for a name instead of overwriting it.
    m_curFileName.clear();
    updateTitle(false, true);
    m_diagrams->openStored();
    refreshAfterModelChange();
    // Giving up here leaves an empty project without a file name, as the old one is already
    // cleared.
    if (!addComponents(event.GetId() == AiFrameId_NewFromTable))
        return;
    // Nothing fills the fixed table, so all components of the new project are offered through the
    // editable one.
    HRCompoTable fixed;
    HRCompoTable editable;
    m_data.fillComponentTable(editable);
    m_renamePlace = AiSizePos();
    const wxSize size = aiScaledSize(500, 500);
    m_renamePlace.width = size.GetWidth();
    m_renamePlace.height = size.GetHeight();
    {
        HrvRenameCompoDialog dialog(this, m_engine, &fixed, &editable, nullptr, &m_renamePlace);
        runAiTEModalDialog(dialog);
    }
    // The dialog worked on the tables, and the model takes the names only here. The refresh
    // therefore has to follow this call.
    m_data.updateSimpleBySemiFixCompoRenameTable(fixed, editable);
    refreshAfterModelChange();
    m_data.changed(HRChange_Shown);
    updateTitle(true, false);
    // The result is not needed: after a cancel the project stays open without a name, and the next
    // Save asks again.
    saveAsProject();
}

void AiFrame::OnOpenProject(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnOpenProject");
    if (!askSaveBeforeAction("open project"))
        return;
    const wxString path = chooseFile(_("Choose a file to open project"), m_curFileName, "*.hrb",
                                     _("Project files binary (*.hrb)|*.hrb"), wxFD_OPEN);
    if (path.empty())
        return;
    // The name and the recent list change only after a successful open, so an unreadable or
    // cancelled file does not get into the list.
    if (openProject(path))
        setCurrentFile(path);
    else
        aiLog("AiFrame::OnOpenProject Unable to open file %s", aiPathLogText(path).text());
}

void AiFrame::OnOpenProjectBak(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnOpenProjectBak");
    if (!askSaveBeforeAction("open project"))
        return;
    const wxString path = chooseFile(_("Choose a file to open project backup"), wxEmptyString, "*.hrbak",
                                     _("Project backup files (*.hrbak)|*.hrbak"), wxFD_OPEN);
    if (path.empty())
        return;
    if (openProject(path)) {
        // setCurrentFile is avoided here, which keeps the backup out of the recent list. The
        // project takes the name of the file it backs up: bridge.hrbak becomes bridge.hrb, and
        // Save writes there.
        m_curFileName = aiPathText(replaceOrAppendExtension(aiPathBytes(path).text(), ".hrbak", ".hrb").text());
        // The project beside the backup was not read here: its save goes on as before, without a question.
        m_projectStamp.forget();
        updateTitle(false, true);
    } else {
        aiLog("AiFrame::OnOpenProjectBak Unable to open file %s", aiPathLogText(path).text());
    }
}

void AiFrame::OnOpenProjectRecent(wxCommandEvent& event) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnOpenProjectRecent");
    // The menu ids count up from AiFrameId_OpenRecentFirst, so that id plus 2 means index 2. The
    // index belongs to m_recentMenuProj, because setCurrentFile reorders m_recentProj and the
    // menu's ids would then point at other projects.
    const int index = event.GetId() - AiFrameId_OpenRecentFirst;
    if (index < 0 || index >= int(m_recentMenuProj.GetCount())) {
        aiLog("AiFrame::OnOpenProjectRecent invalid indexOfProjFile");
        return;
    }
    const wxString path = m_recentMenuProj[index];
    if (!askSaveBeforeAction("open recent project"))
        return;
    if (openProject(path))
        setCurrentFile(path);
    else
        aiLog("AiFrame::OnOpenProjectRecent Unable to open file %s", aiPathLogText(path).text());
}

void AiFrame::OnToolRecent(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    if (m_recentProj.IsEmpty() || !askSaveBeforeAction("open recent project"))
        return;
    // A copy is needed: setCurrentFile removes and reinserts entries of this same list while it
    // still uses the path.
    const wxString path = m_recentProj[0];
    if (openProject(path))
        setCurrentFile(path);
}

void AiFrame::OnSaveProject(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    aiLog("AiFrame::OnSaveProject '%s'", aiPathLogText(m_curFileName).text());
    if (m_curFileName.empty()) {
        saveAsProject();
        return;
    }
    // The copy keeps the target fixed, since the save-as callback below can assign m_curFileName.
    const wxString path = m_curFileName;
    // Another window's work on disk is not written over without a question.
    if (!aiMaySaveOver(this, m_projectStamp, path, [this] { return saveAsProject(); }))
        return;
    if (saveToFile(path))
        setCurrentFile(path);
}

void AiFrame::OnSaveProjectAs(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    saveAsProject();
}

// The main frame's project files: new, open, open backup, open recent, save, save as, the save prompt, the
// recent list and autosave.
#include "frame/ai_frame.h"

#include "ai_busycursor.h"
#include "ai_container.h"
#include "ai_inputdialogs.h"
#include "ai_logview.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_progresswindow.h"
#include "ai_recenthooks.h"
#include "ai_savechanged.h"
#include "ai_sysreason.h"
#include "ai_xml.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame_gate.h"
#include "frame/ai_projtree.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/filedlg.h>
#include <wx/laywin.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <memory>

namespace {

const char* const kProjectExt = ".tnb";
const char* const kBackupExt = ".tnbak";
const char* const kTemplateExt = ".tnx";

wxString projectName(const wxString& path, const char* alternative) {
    if (path.empty())
        return path;
    return aiPathText(replaceOrAppendExtension(aiPathBytes(path).text(), alternative, kProjectExt).text());
}

// The chosen name after the extension rule, or empty.
wxString chooseSaveFile(const wxString& defaultFile) {
    return chooseAiSaveFile(nullptr, _("Choose a file to save project"), defaultFile,
                            _("Project files binary (*.tnb)|*.tnb"), kTemplateExt, kProjectExt);
}

wxString chooseOpenFile(const wxString& message, const wxString& wildcard, const wxString& defaultFile) {
    int filter = 0;
    return selectAiFile(nullptr, message, wxEmptyString, defaultFile, wildcard, &filter, wxFD_OPEN);
}

// Makes a log target active for the life of the object.
class ActiveLogTarget {
public:
    explicit ActiveLogTarget(wxLog* target) : m_previous(wxLog::SetActiveTarget(target)) {}
    ~ActiveLogTarget() { wxLog::SetActiveTarget(m_previous); }

private:
    wxLog* m_previous;
};

} // namespace

void AiFrame::addRecentFile(wxArrayString& list, const wxString& path) {
    const wxString entry = aiRecentPath(path);
    int index = list.Index(entry, true);
    if (index != wxNOT_FOUND)
        list.RemoveAt(index);
    list.Insert(entry, 0);
    if (list.GetCount() > static_cast<size_t>(kMaxRecentProjects))
        list.RemoveAt(kMaxRecentProjects, list.GetCount() - kMaxRecentProjects);
}

bool AiFrame::acceptAndAskSave(const wxString& action) {
    bool accepted = false;
    if (!acceptChangesOfAiEdit(&accepted))
        return true;
    updateTitle(true, true);
    return askSaveChanges(action);
}

bool AiFrame::askSaveChanges(const wxString& action) {
    if (!m_modified)
        return true;
    const wxString upper = _("Press 'Cancel' to cancel intended action '") + action + _("'!");
    const wxString question = _("Project data has been changed!\nSave data before '") + action + _("' ?");
    for (;;) {
        const int answer = askAiSaveClose(this, _("Altered Data - Save Project Data"), upper, question);
        if (answer == AI_ID_SAVE_NO)
            return true;
        if (answer != 5100)
            return false;
        if (saveAsProject())
            return true;
    }
}

void AiFrame::OnNewProject(wxCommandEvent&) {
    AiTimerGate gate(this);
    if (!acceptAndAskSave(_("create new project")))
        return;
    aiLogMessage(0, "AiFrame::OnNewProject");
    clearUndoRedo();
    m_tree->clearTree();
    m_project->clear();
    m_project->m_apperance.reset();
    for (BITreeNode& root : m_project->m_folderRoots)
        root.clear();
    m_tree->setTreeOfProject();
    m_fileName.clear();
    updateTitle(false, true);
    showTreePane(true);
    saveAsProject();
}

void AiFrame::OnOpenProject(wxCommandEvent&) {
    AiTimerGate gate(this);
    if (!acceptAndAskSave(_("open project")))
        return;
    aiLogMessage(0, "AiFrame::OnOpenProject");
    const wxString path =
        chooseOpenFile(_("Choose a file to open project"), _("Project files (*.tnb)|*.tnb"), m_fileName);
    if (path.empty() || !openProject(path))
        return;
    addRecentFile(m_recentList, path);
    setProjectFile(path);
    updateTitle(false, true);
}

void AiFrame::OnOpenProjectBak(wxCommandEvent&) {
    AiTimerGate gate(this);
    if (!acceptAndAskSave(_("open project bak")))
        return;
    m_changedSinceAutoSave = false;
    aiLogMessage(0, "AiFrame::OnOpenProjectBak");
    const wxString path = chooseOpenFile(_("Choose a file to open project backup"),
                                         _("Project backup files (*.tnbak)|*.tnbak"), wxEmptyString);
    if (path.empty() || !openProject(path))
        return;
    m_fileName = projectName(path, kBackupExt);
    // The project beside the backup was not read here: its save goes on as before, without a question.
    m_projectStamp.forget();
    updateTitle(false, true);
}

void AiFrame::openRecentFromList(const wxArrayString& list, int index, bool viaToolbar) {
    AiTimerGate gate(this);
    if (viaToolbar && list.IsEmpty())
        return;
    if (!acceptAndAskSave(_("open recent project")))
        return;
    if (viaToolbar) {
        const wxString path = list[0];
        if (openProject(path)) {
            SetTitle(_("TAZU tirNak: ") + path);
            setProjectFile(path);
        }
        return;
    }
    aiLogMessage(0, "AiFrame::OnOpenProjectRecent");
    if (index < 0 || index >= static_cast<int>(list.GetCount())) {
        aiLogMessage(1, "AiFrame::OnOpenProjectRecent invalid indexOfProjFile");
        return;
    }
    const wxString path = list[index];
    if (!openProject(path)) {
        aiLogMessage(1, "AiFrame::OnOpenProjectRecent Unable to open file %s", aiPathLogText(path).text());
        return;
    }
    addRecentFile(m_recentList, path);
    setProjectFile(path);
    updateTitle(false, true);
}

void AiFrame::OnOpenProjectRecent(wxCommandEvent& event) {
    // A copy: opening reorders nothing in the menu list, but keep the entry safe while the command runs.
    const wxArrayString list = m_recentMenuList;
    openRecentFromList(list, event.GetId() - AiFrameId_OpenRecentFirst, false);
}

void AiFrame::openProjectByName(const wxString& path) {
    if (openProject(path)) {
        addRecentFile(m_recentList, path);
        setProjectFile(path);
        updateTitle(false, true);
    } else {
        aiLogMessage(1, "AiFrame::OnOpenProjectRecent Unable to open file %s", aiPathLogText(path).text());
    }
}

void AiFrame::showOpenFailure(const wxString& path, const AIString& reason) {
    AiBusyCursor::Suspender notBusy;
    // The Error page holds the reader's lines: the pane shown, the page chosen.
    if (!m_logPaneShown) {
        m_logPaneShown = true;
        m_logPane->Show(true);
        layoutPanes();
    }
    m_notebook->SetSelection(AiLogPage_Error);
    wxString text = wxString::Format(_("Unable to open the project '%s'!"), path);
    if (!reason.isBlank())
        text += "\n" + wxString(reason.text(), wxConvISO8859_1);
    showAiMessage(this, _("Error open file"), text);
}

void AiFrame::takeOverProject(TirNakProject* project, AIProgress& progress) {
    progress.step("Taking over the project");
    aiLogMessage(0, "Clear old project");
    clearUndoRedo();
    m_tree->clearTree();
    SetStatusText(_("Build Project by xml"), 0);
    project->m_projectFrame = this;
    TirNakProject* old = m_project;
    m_project = project;
    m_tree->setProject(m_project);
    old->m_projectFrame = nullptr;
    delete old;

    m_project->setRecalcAll(true);
    if (m_settings.recalcPastOpenProject) {
        progress.step("Recalculating the project");
        SetStatusText(_("Precalc Project"), 0);
        m_project->preCalcProject(true, &progress);
        m_project->setRecalcAll(false);
    }
    progress.step("Filling the project tree");
    SetStatusText(_("Set Project tree"), 0);
    {
        // The windows the tree opens again get their size from GTK at its next layout; the status bar repaints
        // at once, and would draw them before that without a size.
        wxWindowUpdateLocker noDrawing(this);
        m_tree->setTreeOfProject(&progress);
        SetStatusText(_("Open Project done"), 0);
    }
    // The tree and the frames it opened were built from the project as it now stands.
    m_pendingChanges = 0;
}

bool AiFrame::openProject(const wxString& path) {
    AiBusyCursor busy;
    SetStatusText(_("Open Project"), 0);
    std::unique_ptr<TirNakProject> scratch(new TirNakProject);
    AIString message;
    bool ok = false;
    bool cancelled = false;
    {
        ActiveLogTarget io(m_logPages[AiLogPage_IO]);
        // Read into a scratch project first: a file that does not read, or a read cancelled, changes nothing on
        // screen. Once the project is taken over, the work goes on to its end in the same window, Cancel greyed out.
        AiProgressWindow progress(this, _("Open Project"));
        AIStringList lines;
        AIString reason;
        AIString error;
        if (progress.step("Reading the file"))
            error = aiOpenContFromFile(&lines, aiPathBytes(path).text(), kTirNakProjectTag, kTirNakProjectTag,
                                       kTnContOpenName, &reason, &progress);
        if (progress.cancelled()) {
            // Stopped before or while reading the file: no further step begins.
        } else if (!error.isEmpty()) {
            aiLogMessage(2, "%s", error.text());
            // The reader's own text stays in the log: a file of another kind is named as such.
            message = aiXmlContentReason(reason, "a tirNak project");
        } else if (progress.step("Reading the project data")) {
            SetStatusText(_("Interpret data to open project .. this might take a while!"), 0);
            ok = tnOpenProjectTakingLines(*scratch, &lines, message, &progress);
            if (!ok && !message.isBlank())
                aiLogMessage(2, "%s", message.text());
        }
        // The project is taken over next: a Cancel still on its way is taken now, later ones are refused.
        if (ok && !progress.finishing())
            ok = false;
        cancelled = progress.cancelled();
        if (!ok && !cancelled) {
            aiLogMessage(2, "Error: No valid TirNakProject within file %s", aiPathLogText(path).text());
            SetStatusText(wxEmptyString, 0);
        }
        if (ok)
            takeOverProject(scratch.release(), progress);
    }
    if (cancelled) {
        // The open project, its file name and its changed flag stay as they were.
        aiLogMessage(0, "Open of %s cancelled", aiPathLogText(path).text());
        SetStatusText(wxEmptyString, 0);
        return false;
    }
    if (!ok) {
        showOpenFailure(path, message);
        return false;
    }
    showTreePane(true);
    fitTreePane();
    if (!message.isBlank())
        showAiMessage(this, _("Warning on open project"), wxString(message.text(), wxConvISO8859_1));
    return true;
}

void AiFrame::OnSaveProject(wxCommandEvent&) {
    AiTimerGate gate(this);
    aiLogMessage(0, "AiFrame::OnSaveProject");
    wxString name = projectName(m_fileName, kTemplateExt);
    if (name.empty()) {
        name = chooseSaveFile(wxEmptyString);
        if (name.empty())
            return;
    }
    // Another window's work on disk is not written over without a question.
    if (!aiMaySaveOver(this, m_projectStamp, name, [this] { return saveAsProject(); }))
        return;
    if (!saveProject(name))
        return;
    setProjectFile(name);
    addRecentFile(m_recentList, name);
    updateTitle(false, true);
}

void AiFrame::OnSaveProjectAs(wxCommandEvent&) {
    AiTimerGate gate(this);
    saveAsProject();
}

void AiFrame::setProjectFile(const wxString& path) {
    m_fileName = path;
    const AIString bytes = aiPathBytes(path);
    m_projectStamp.take(bytes.text());
    m_autoSaveWatch.projectSaved(aiBackupFileName(bytes.text(), kBackupExt).text());
}

bool AiFrame::saveAsProject() {
    AiTimerGate gate(this);
    aiLogMessage(0, "AiFrame::saveAsProject");
    const wxString path = chooseSaveFile(projectName(m_fileName, kTemplateExt));
    if (path.empty() || !saveProject(path))
        return false;
    setProjectFile(path);
    addRecentFile(m_recentList, path);
    updateTitle(false, true);
    return true;
}

void AiFrame::OnClearRecentProjects(wxCommandEvent&) {
    m_recentList.Clear();
}

bool AiFrame::saveProject(const wxString& path) {
    for (AiEditFrame* frame : editFrames())
        frame->acceptIfChanged();
    AIString error;
    bool written;
    {
        // A large project writes for a while.
        AiBusyCursor busy;
        m_tree->grabTreeContent(m_project);
        written = writeProjectFile(path, &error);
    }
    if (written)
        return true;
    showAiWriteFailure(this, path, wxString(error.text(), wxConvISO8859_1), _("the project"));
    return false;
}

bool AiFrame::writeProjectFile(const wxString& path, AIString* reason) {
    AIStringList lines;
    AIString error;
    AIString systemReason;
    bool ok = tnSaveProjectToLines(*m_project, &lines, &error);
    if (ok) {
        // The container is written beside the target and renamed over it only when complete.
        error = aiSaveContToFile(&lines, aiPathBytes(path).text(), kTirNakProjectTag, kTirNakProjectTag,
                                 kTnContSaveName, &systemReason);
        ok = error.isEmpty();
    }
    if (!ok) {
        if (!error.isBlank())
            aiLogMessage(2, "%s", error.text());
        aiLogMessage(2, "Error occured when writing file '%s'", aiPathLogText(path).text());
        if (reason)
            reason->append(aiReasonOr(systemReason, error));
    }
    return ok;
}

bool AiFrame::autoSaveProject(const wxString& fileName) {
    if (m_settings.AutoSaveMinutes <= 0 || !m_modified || !m_changedSinceAutoSave)
        return false;
    aiLogMessage(0, "Autosave project timer call");
    if (fileName.empty()) {
        aiLogMessage(1, "Unable to auto-save project, not filename yet defined");
        return false;
    }
    const AIString backup = aiBackupFileName(aiPathBytes(fileName).text(), kBackupExt);
    aiLogMessage(0, "Autosave project by name '%s'", aiPathDisplayText(backup.text()).text());
    // Another window's backup is not written over: said once, then autosave waits for the user's save.
    AIString held;
    if (!m_autoSaveWatch.mayWrite(backup.text(), &held)) {
        if (!held.isEmpty())
            aiLogMessage(1, "%s", held.text());
        return false;
    }
    m_tree->grabTreeContent(m_project);
    if (!writeProjectFile(aiPathText(backup.text())))
        return false;
    m_autoSaveWatch.written(backup.text());
    m_changedSinceAutoSave = false;
    return true;
}

void AiFrame::OnAutoSaveTimer(wxTimerEvent&) {
    if (m_timerGate)
        autoSaveProject(m_fileName);
}

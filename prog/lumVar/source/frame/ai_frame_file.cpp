// The main frame's project files: open, open backup, open recent, save, save as, the save prompt, autosave and the
// casting-yard file. The file layer reads before anything changes; the frame shows what it answers.
#include "ai_busycursor.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "setup/ai_castyardtab.h"

#include "ai_apphooks.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_progresswindow.h"
#include "ai_regkey.h"
#include "ai_reltestengifa.h"
#include "ai_savechanged.h"
#include "ai_sysreason.h"
#include "ai_wxstring.h"
#include "frame/lv_autosavedialog.h"
#include "frame/lv_settings.h"
#include "model/cy_lvbfile.h"
#include "print/cy_castyarddxf.h"
#include "shared/ai_logframe.h"
#include "shared/ai_saveprompt.h"
#include "views/cyglwidget.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <memory>

namespace {

const char* const kOpenFailedText = "Unhandled error on open file!";
const char* const kCriticalText = "Critical error reading project data, ...";

wxString chooseFile(wxWindow* parent, const wxString& message, const wxString& defaultFile, const wxString& wildcard,
                    long style) {
    int filter = 0;
    return selectAiFile(parent, message, wxEmptyString, defaultFile, wildcard, &filter, style);
}

// Paints what waits to be painted in every shown window of the program.
void paintShownWindowsNow(wxWindow* window) {
    if (!window->IsShownOnScreen())
        return;
    window->Update();
    for (wxWindow* child : window->GetChildren())
        paintShownWindowsNow(child);
}

void paintShownWindowsNow() {
    for (wxWindow* top : wxTopLevelWindows)
        paintShownWindowsNow(top);
}

} // namespace

wxString AiFrame::projectName(const wxString& path) const {
    if (path.empty())
        return path;
    return aiPathText(replaceOrAppendExtension(aiPathBytes(path).text(), ".lvx", ".lvb"));
}

bool AiFrame::openFromFile(const wxString& path) {
    AIString detail;
    LVOpenResult result;
    // One progress window from the moment the file was chosen until the frame shows the project: the read, with
    // Cancel until the project is replaced, then the panes, views and diagrams taking it and their first paint.
    std::unique_ptr<AiProgressWindow> progress(new AiProgressWindow(this, _("Open Project")));
    {
        AiFileReadStatus reading(this, path);
        result = lvReadProjectFile(
            m_model, aiPathBytes(path).text(), detail,
            [this]() {
                if (m_model.m_diaParent)
                    m_model.m_diaParent->closeAllDiagrams();
            },
            progress.get());
    }
    if (result == LVOpen_Cancelled) {
        progress.reset();
        // The open project, its file name and its changed flag stay as they were.
        aiLog("Open of '%s' cancelled", aiPathLogText(path).text());
        return false;
    }
    if (result == LVOpen_Unreadable || result == LVOpen_Refused) {
        progress.reset();
        // Nothing was changed: the project on screen and its file name stay.
        const bool refused = result == LVOpen_Refused;
        m_engine->breakRun(refused ? kCriticalText : kOpenFailedText);
        showOpenFailure(refused ? _("Error reading data!") : _("Error open file"),
                        aiWithReason(_(refused ? kCriticalText : kOpenFailedText), detail));
        return false;
    }
    lvSettleReadHistory(m_history);
    // The panes and views take the new project: on a large one this lasts as long as the read.
    progress->step("Showing the project");
    refreshAfterRead();
    std::unique_ptr<AiBusyCursor> busy;
    if (result == LVOpen_VersionDiffers) {
        const wxString text =
            aiWithReason(_("Data version mismatch, data is imported but might be incomplete..."), detail);
        if (m_engine->isRunning()) {
            aiLog("Data File version mismatch, might be incomplete but due to rteIfa run mode still go on");
        } else {
            // The message waits for the user; the work after it goes on under the busy cursor.
            progress.reset();
            showAiMessage(this, _("Warning reading data!"), text);
            busy.reset(new AiBusyCursor);
        }
    }
    if (m_model.m_diaParent) {
        aiProgressStep(progress.get(), "Opening the diagrams");
        m_model.m_diaParent->openStoredDiagrams();
    }
    // The views draw the new project before the open is over, not at the next turn of the event loop.
    aiProgressStep(progress.get(), "Drawing the project");
    paintShownWindowsNow();
    progress.reset();
    m_engine->miscAction(5, "AiFrame", "", nullptr);
    // Recorded as the file system's bytes: the replay hands them back to the same file.
    m_engine->miscAction(1, "OpenProj", aiPathBytes(path).text(), nullptr);
    return true;
}

void AiFrame::showOpenFailure(const wxString& caption, const wxString& text) {
    showAiMessage(this, caption, text);
    // The log holds the whole story of the refused file (the XML reader's lines among them).
    if (m_logFrame)
        m_logFrame->bringForward();
}

void AiFrame::refreshAfterRead() {
    forgetStepSegments();
    if (m_controlPane)
        m_controlPane->refreshCastSeqChoice();
    else if (m_model.m_control)
        m_model.m_control->onModelChanged(0);
    // The General pane also reloads its switches and sliders: they come with the project.
    if (m_generalTab)
        m_generalTab->refresh();
    else if (m_model.m_general)
        m_model.m_general->onModelChanged(0);
    refreshCastYardTab();
    // The views were made before the project came: fitted at once they show it, in the directions it was saved
    // with, and a save right after the open writes what the open read.
    if (m_model.m_glMain)
        m_model.m_glMain->fitAllAndRefresh();
    if (m_castYardTab && m_castYardTab->glView()) {
        m_castYardTab->glView()->stopAnimation();
        m_castYardTab->glView()->standardView(-2);
    }
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
}

void AiFrame::knowProjectFile(const wxString& path) {
    const AIString bytes = aiPathBytes(path);
    m_projectStamp.take(bytes.text());
    m_autoSaveWatch.projectSaved(aiBackupFileName(bytes.text(), ".lvbak").text());
}

void AiFrame::setCurrentFile(const wxString& path) {
    knowProjectFile(path);
    m_file.setCurrentFile(aiPathBytes(path).text());
    // Saved or opened, the project is unchanged: no title keeps its star.
    showTitles();
}

bool AiFrame::saveToFile(const wxString& path, bool showError) {
    if (m_model.m_diaParent)
        m_model.m_diaParent->storeDiagrams(nullptr);
    AIString error;
    AIString reason;
    bool saved;
    bool cancelled;
    {
        // A large project writes for seconds: its steps show, and Cancel keeps the file on disk as it was.
        AiProgressWindow progress(this, _("Save Project"));
        saved = cySaveProjectFile(m_model, aiPathBytes(path).text(), error, &reason, &progress);
        cancelled = progress.cancelled();
    }
    if (saved)
        return true;
    if (cancelled && error.isBlank()) {
        // The project stays open and changed; the file keeps what it held.
        aiLog("Save of '%s' cancelled", aiPathLogText(path).text());
        return false;
    }
    aiLog("AiFrame::saveToFile error: %s", error.text());
    if (showError)
        showAiWriteFailure(this, path, toWxString(aiReasonOr(reason, error)), _("the project"));
    return false;
}

bool AiFrame::saveAsProject() {
    AiIdleGuard idle(this);
    aiLog("AiFrame::saveAsProject");
    const wxString path = chooseAiSaveFile(this, _("Choose a file to save project"), projectName(currentFile()),
                                           _("Project files binary (*.lvb)|*.lvb"), ".lvx", ".lvb");
    if (path.empty() || !saveToFile(path))
        return false;
    setCurrentFile(path);
    return true;
}

bool AiFrame::askSaveBeforeAction(const wxString& action) {
    return aiAskSaveBeforeAction(this, m_file.modified(), action, [this]() { return saveAsProject(); });
}

void AiFrame::OnOpenProject(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnOpenProject");
    if (!askSaveBeforeAction(_("open project")))
        return;
    const wxString path = chooseFile(this, _("Choose a file to open project"), currentFile(),
                                     _("Project files binary (*.lvb)|*.lvb"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    if (openFromFile(path))
        setCurrentFile(path);
    else
        aiLog("AiFrame::OnOpenProject Unable to open file %s", aiPathLogText(path).text());
}

void AiFrame::OnOpenProjectBak(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnOpenProjectBak");
    if (!askSaveBeforeAction(_("open project")))
        return;
    const wxString path = chooseFile(this, _("Choose a file to open project backup"), wxEmptyString,
                                     _("Project backup files (*.lvbak)|*.lvbak"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    if (!openFromFile(path)) {
        aiLog("AiFrame::OnOpenProjectBak Unable to open file %s", aiPathLogText(path).text());
        return;
    }
    // A later Save writes the project beside the backup, never the backup.
    m_file.setCurrentFileOnly(replaceOrAppendExtension(aiPathBytes(path).text(), ".lvbak", ".lvb").text());
    // The project beside the backup was not read here: its save goes on as before, without a question.
    m_projectStamp.forget();
    updateTitle(false, true);
}

void AiFrame::OnOpenProjectRecent(wxCommandEvent& event) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnOpenProjectRecent");
    const int index = event.GetId() - AiFrameId_OpenRecentFirst;
    if (index < 0 || index >= static_cast<int>(m_recentMenuList.GetCount())) {
        aiLog("AiFrame::OnOpenProjectRecent invalid indexOfProjFile");
        return;
    }
    if (!askSaveBeforeAction(_("open recent project")))
        return;
    const wxString path = m_recentMenuList[index];
    if (openFromFile(path))
        setCurrentFile(path);
    else
        aiLog("AiFrame::OnOpenProjectRecent Unable to open file %s", aiPathLogText(path).text());
}

void AiFrame::OnSaveProject(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnSaveProject '%s'", aiPathDisplayText(m_file.currentFile().text()).text());
    const wxString name = projectName(currentFile());
    if (name.empty()) {
        saveAsProject();
        return;
    }
    // Another window's work on disk is not written over without a question.
    if (!aiMaySaveOver(this, m_projectStamp, name, [this] { return saveAsProject(); }))
        return;
    if (saveToFile(name))
        setCurrentFile(name);
}

void AiFrame::OnSaveProjectAs(wxCommandEvent&) {
    {
        AiIdleGuard idle(this);
        if (isWithinManipulatingStep())
            return;
    }
    saveAsProject();
}

bool AiFrame::autoSaveToFile() {
    AIString backup;
    AIString logLine;
    const bool due = m_file.autoSaveTarget(m_autoSave.AutoSaveMinutes, m_autoSave.AutoSaveAnyAccept, &backup, &logLine);
    if (due || !logLine.isEmpty())
        aiLog("AutoSave project");
    if (!due) {
        if (!logLine.isEmpty())
            aiLog("%s", logLine.text());
        return false;
    }
    // Another window's backup is not written over: said once, then autosave waits for the user's save.
    if (!m_autoSaveWatch.mayWrite(backup.text(), &logLine)) {
        if (!logLine.isEmpty())
            aiLog("%s", logLine.text());
        return false;
    }
    // Only logged: a message box from a timer would interrupt whatever the user does.
    if (!saveToFile(aiPathText(backup), false))
        return false;
    m_autoSaveWatch.written(backup.text());
    m_file.autoSaved();
    return true;
}

void AiFrame::OnAutoSaveTimer(wxTimerEvent&) {
    if (m_idle)
        autoSaveToFile();
}

void AiFrame::restartAutoSaveTimer(int minutes) {
    if (minutes > kLvMaxAutoSaveMinutes)
        minutes = kLvMaxAutoSaveMinutes;
    if (minutes > 0) {
        m_autoSaveTimer.Start(minutes * 60000, wxTIMER_CONTINUOUS);
        aiLog("AiFrame::restartAutoSaveTimer at %d minutes", minutes);
    } else if (m_autoSaveTimer.IsRunning()) {
        m_autoSaveTimer.Stop();
    }
}

void AiFrame::OnAutoSaveSettings(wxCommandEvent&) {
    AutoSaveData edited = m_autoSave;
    LVAutoSaveDataDialog dialog(this, &edited);
    dialog.buildLayout();
    if (dialog.ShowModal() != 5100)
        return;
    // The timer period is minutes x 60 000 ms in an int: held to the dialog's range.
    edited.AutoSaveMinutes = std::max(0, std::min(edited.AutoSaveMinutes, kLvMaxAutoSaveMinutes));
    if (edited.AutoSaveMinutes != m_autoSave.AutoSaveMinutes)
        restartAutoSaveTimer(edited.AutoSaveMinutes);
    m_autoSave = edited;
    AiRegKey key(kLumVarRegKey);
    lvWriteAutoSaveSettings(key, m_autoSave.AutoSaveMinutes, m_autoSave.AutoSaveAnyAccept);
}

void AiFrame::OnOpenCastYard(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    if (m_model.countSegmentsInMould() > 0) {
        showAiMessage(
            this, _("Not save to open cast yard!"),
            _("There are currently 'prepared' segments using moulds!\nCast them or release them from moulds before "
              "continue..."));
        return;
    }
    if (askSaveBeforeAction(_("open casting yard file")))
        openCastYardFile();
}

bool AiFrame::openCastYardFile() {
    AiIdleGuard idle(this);
    const wxString path = chooseFile(this, _("Choose a casting yard file to open"), m_lastCastYardFile,
                                     _("Casting yard files (*.cyx)|*.cyx"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return false;
    AIString error;
    bool read;
    {
        AiFileReadStatus reading(this, path);
        read = cyOpenCastYardFile(m_model, aiPathBytes(path).text(), error);
    }
    if (!read) {
        // The yard stays as it was.
        showOpenFailure(_("Error open file"), aiWithReason(_(kOpenFailedText), error));
        return true;
    }
    refreshCastYardTab();
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
    m_lastCastYardFile = path;
    m_castYardStamp.take(aiPathBytes(path).text());
    setModified();
    return true;
}

void AiFrame::OnSaveCastYard(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnSaveCastYard");
    wxString path;
    for (;;) {
        path = chooseAiSaveFile(this, _("Choose a file to save casting yard"), m_lastCastYardFile,
                                _("Casting yard files (*.cyx)|*.cyx"), nullptr, ".cyx");
        if (path.empty())
            return;
        const AiSaveOverChanged answer = aiAskSaveOverChanged(this, m_castYardStamp, path);
        if (answer == AiSaveOver_Cancel)
            return;
        if (answer == AiSaveOver_Write)
            break;
    }
    AIString error;
    AIString reason;
    if (!cySaveCastYardFile(m_model, aiPathBytes(path).text(), error, &reason)) {
        aiLog("AiFrame::OnSaveCastYard error: %s", error.text());
        showAiWriteFailure(this, path, toWxString(aiReasonOr(reason, error)), _("the casting yard"));
        return;
    }
    m_lastCastYardFile = path;
    m_castYardStamp.take(aiPathBytes(path).text());
}

bool AiFrame::writeCastYardDxf(const wxString& path, AIString* reason) {
    return cyWriteCastYardDxf(m_model, aiPathBytes(path), reason);
}

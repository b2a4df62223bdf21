// The File menu: new, open, open recent, save, save as, exit and close, with the save question before each action
// that would drop changes.
#include "ai_busycursor.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_progresswindow.h"
#include "ai_recenthooks.h"
#include "ai_savechanged.h"
#include "ai_wxstring.h"
#include "mt_frame.h"
#include "mt_grids.h"
#include "mt_log.h"
#include "mt_project.h"
#include "shared/ai_logframe.h"
#include "shared/ai_saveprompt.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>

namespace {

const char* const kProjectWildcard = "Project files (*.l2c)|*.l2c";

wxString chooseProjectFile(const wxString& message, const wxString& current, long style) {
    int filter = 0;
    return selectAiFile(nullptr, message, wxEmptyString, current, kProjectWildcard, &filter, style);
}

// The save dialog's answer made to end in ".l2c", so that the Open dialog's filter shows the file.
wxString chooseSaveProjectFile(const wxString& current) {
    return chooseAiSaveFile(nullptr, _("Choose a file to save project"), current, kProjectWildcard, nullptr, ".l2c");
}

// The file an input name of the project stands for. A relative name is taken from the working folder (where run.sh
// starts the program) when it is there, else from the project file's folder, so that a project moved together with
// its dumps, or opened from the desktop, still finds them. The project keeps the name as written.
std::string inputPath(const char* name, const char* projectPath) {
    namespace fs = std::filesystem;
    const fs::path input(name);
    std::error_code error;
    if (input.empty() || input.is_absolute() || fs::exists(input, error))
        return name;
    const fs::path folder = fs::path(projectPath).parent_path();
    if (folder.empty())
        return name;
    const fs::path beside = folder / input;
    return fs::exists(beside, error) ? beside.string() : name;
}

} // namespace

bool AiFrame::askSaveBeforeAction(const wxString& action) {
    return aiAskSaveBeforeAction(this, m_changed, action, [this]() { return saveAsProject(); });
}

void AiFrame::OnNewProject(wxCommandEvent&) {
    if (!askSaveBeforeAction(_("create new project")))
        return;
    aiLog(MtLog_Info, "AiFrame::OnNewProject");
    m_projectPath.clear();
    m_document.clear();
    reloadInputs();
    updateTitle(false, true);
}

void AiFrame::OnOpenProject(wxCommandEvent&) {
    if (!askSaveBeforeAction(_("open project")))
        return;
    aiLog(MtLog_Info, "AiFrame::OnOpenProject");
    const wxString path = chooseProjectFile(_("Choose a file to open project"), m_projectPath, wxFD_OPEN);
    if (!path.empty() && openProject(path))
        afterOpen(path);
}

void AiFrame::OnOpenProjectRecent(wxCommandEvent& event) {
    if (!askSaveBeforeAction(_("open recent project")))
        return;
    aiLog(MtLog_Info, "AiFrame::OnOpenProjectRecent");
    const int index = event.GetId() - MtFrame_RecentFirst;
    if (index < 0 || static_cast<size_t>(index) >= m_startRecentList.size()) {
        aiLog(MtLog_Warning, "AiFrame::OnOpenProjectRecent invalid indexOfProjFile");
        return;
    }
    // The menu shows the list as it was at start: its entry, not the current list's.
    const wxString path = m_startRecentList[static_cast<size_t>(index)];
    if (openProject(path))
        afterOpen(path);
    else
        aiLog(MtLog_Warning, "AiFrame::OnOpenProjectRecent Unable to open file %s", aiPathLogText(path).text());
}

void AiFrame::OnClearRecent(wxCommandEvent&) {
    m_recentList.Clear();
}

void AiFrame::OnSaveAsProject(wxCommandEvent&) {
    saveAsProject();
}

bool AiFrame::saveAsProject() {
    aiLog(MtLog_Info, "AiFrame::OnSaveAsProject");
    const wxString path = chooseSaveProjectFile(m_projectPath);
    if (path.empty() || !saveProject(path))
        return false;
    afterSave(path);
    return true;
}

void AiFrame::OnSaveProject(wxCommandEvent&) {
    aiLog(MtLog_Info, "AiFrame::OnSaveProject");
    wxString path = m_projectPath;
    if (path.empty()) {
        path = chooseSaveProjectFile(m_projectPath);
        if (path.empty())
            return;
    }
    // Another window's work on disk is not written over without a question.
    if (!aiMaySaveOver(this, m_projectStamp, path, [this] { return saveAsProject(); }))
        return;
    if (saveProject(path))
        afterSave(path);
}

void AiFrame::OnExit(wxCommandEvent&) {
    Close(false);
}

void AiFrame::OnClose(wxCloseEvent& event) {
    SetFocus();
    if (event.CanVeto() && m_changed) {
        updateTitle(true, true);
        if (!askSaveBeforeAction(_("close application"))) {
            event.Veto();
            return;
        }
    }
    event.Skip();
}

void AiFrame::afterOpen(const wxString& path) {
    addRecentFile(m_recentList, path);
    m_projectPath = path;
    m_projectStamp.take(aiPathBytes(path).text());
    updateTitle(false, true);
}

void AiFrame::afterSave(const wxString& path) {
    m_projectPath = path;
    m_projectStamp.take(aiPathBytes(path).text());
    addRecentFile(m_recentList, path);
    updateTitle(false, true);
}

bool AiFrame::openProject(const wxString& path) {
    const AIString file = aiPathBytes(path);
    // Project and input files are read into a document of their own, taken over only when all was read: a broken
    // file or Cancel changes nothing here, so a following Save cannot overwrite the project with half of it.
    AIString error;
    EvalDocument incoming;
    bool read;
    bool cancelled;
    {
        AiProgressWindow progress(this, _("Open Project"));
        {
            AiFileReadStatus reading(this, path);
            read = progress.step("Reading the project") && Lv2ProjectReader(incoming, file.text(), &error);
            if (read)
                readInputs(incoming.m_inputFiles, incoming.m_items, path, &progress);
        }
        // From here the open project is replaced: a Cancel still on its way is taken now, later ones are refused.
        cancelled = progress.cancelled() || (read && !progress.finishing());
        if (read && !cancelled) {
            // The path becomes the project's only in afterOpen; its inputs were found beside it already. The grids
            // are filled under the same progress: an open shows it until the window shows the items.
            m_document.takeStoredFrom(incoming);
            m_document.m_items.swap(incoming.m_items);
            progress.step("Showing the items");
            showInputs();
        }
    }
    if (cancelled) {
        aiLog(MtLog_Info, "AiFrame::openProject open of %s cancelled", aiPathDisplayText(file.text()).text());
        SetStatusText(_("Open cancelled: the project stays as it was"), 0);
        return false;
    }
    if (!read) {
        aiLog(MtLog_Warning, "AiFrame::openProject Unable to read project file %s",
              aiPathDisplayText(file.text()).text());
        wxString text = _("Unhandled error on open file!");
        if (!error.isBlank())
            text += "\n" + toWxString(error);
        SetStatusText(_("Open failed: the project stays as it was"), 0);
        showAiMessage(this, _("Error open file"), text);
        // The log holds the reader's lines about the file.
        m_logShown = true;
        m_logFrame->bringForward();
        return false;
    }
    // The line tells the last outcome: a former "cancelled" goes.
    SetStatusText(wxString::Format(_("Project opened: %d items"), m_document.m_items.count()), 0);
    return true;
}

void AiFrame::openFromCommandLine(const wxString& path) {
    if (openProject(path))
        afterOpen(path);
    else
        aiLog(MtLog_Warning, "AiFrame::OnOpenProjectRecent Unable to open file %s", aiPathLogText(path).text());
}

bool AiFrame::saveProject(const wxString& path) {
    AIString error;
    bool written;
    {
        // The check list is rebuilt from every item first.
        AiBusyCursor busy;
        written = Lv2ProjectWriter(m_document, aiPathBytes(path).text(), &error);
    }
    if (written)
        return true;
    aiLog(MtLog_Warning, "AiFrame::saveProject Unable to write project file %s: %s", aiPathLogText(path).text(),
          error.text());
    showAiWriteFailure(this, path, toWxString(error), _("the project"));
    return false;
}

bool AiFrame::openFromFile(const char* path) {
    return openInputFile(m_document.m_items, path);
}

bool AiFrame::reloadInputs(const wxString& projectPath) {
    // Read into a list of its own and taken over only when every file was read: after a Cancel the items stay as
    // they were, so Evaluate never covers part of the files the input list names.
    DumpItemList incoming;
    bool read;
    {
        AiProgressWindow progress(this, _("Read Input Files"));
        read = readInputs(m_document.m_inputFiles, incoming, projectPath, &progress) && progress.finishing();
        if (read) {
            m_document.m_items.swap(incoming);
            progress.step("Showing the items");
            showInputs();
        }
    }
    if (!read) {
        aiLog(MtLog_Info, "AiFrame::reloadInputs cancelled: the items read before stay");
        SetStatusText(_("Reading the input files cancelled: the items read before stay"), 0);
        return false;
    }
    // The line tells the last outcome: a former "cancelled" goes.
    SetStatusText(wxString::Format(_("Input files read: %d items"), m_document.m_items.count()), 0);
    return true;
}

bool AiFrame::readInputs(const AIStringList& files, DumpItemList& items, const wxString& projectPath,
                         AIProgress* progress) {
    const AIString project = aiPathBytes(projectPath);
    for (const AIStringListItem* f = files.first(); f; f = f->next) {
        const std::string path = inputPath(f->text.text(), project.text());
        AIString step("Reading ");
        step.append(aiPathDisplayText(path.c_str()));
        AiFileReadStatus reading(this, aiPathText(path.c_str()));
        if (!aiProgressStep(progress, step.text()))
            return false;
        openInputFile(items, path.c_str(), progress);
        if (aiProgressCancelled(progress))
            return false;
    }
    return true;
}

void AiFrame::showInputs() {
    // Thousands of items fill the grids in a while.
    AiBusyCursor busy;
    m_resultFilterInfo.clear();
    m_document.itemsRead();
    updateCtrls(nullptr);
}

void AiFrame::addRecentFile(wxArrayString& list, const wxString& path) {
    aiAddToRecentList(list, path, false);
}

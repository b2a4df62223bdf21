// hastRove's main window: the general tab and the workflow panel in a splitter, with a hidden log window,
// release-test engine window and diagram parent frame beside it. It owns the project model and the project
// history for the life of the process, and is the HastRoveFrame through which model, panes and dialogs reach it.
#ifndef HASTROVE_FRAME_AI_FRAME_H
#define HASTROVE_FRAME_AI_FRAME_H

#include "ai_filestamp.h"
#include "ai_modaldialog.h"
#include "ai_panekeys.h"
#include "ai_printout.h"
#include "ai_tedialog.h"
#include "frame/hr_framesettings.h"
#include "frame/hr_panes.h"
#include "model/ai_wxhistory.h"
#include "model/hr_data.h"

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

class AiDiaParent;
class AiLogFrame;
class AiOnSizeWindow;
class AiTestEngineFrame;
class wxSplitterWindow;

// Command ids of the main frame.
enum AiFrameId {
    AiFrameId_Exit = 6000,
    AiFrameId_Manual = 6001,
    AiFrameId_ReleaseInfo = 6002,
    AiFrameId_LogVersionInfo = 6003,
    AiFrameId_NewFromTransfer = 6006,
    AiFrameId_NewFromTable = 6007,
    AiFrameId_AddFromTransfer = 6008,
    AiFrameId_UpdateFromTransfer = 6009,
    AiFrameId_AddFromTable = 6010,
    AiFrameId_AddProject = 6011,
    AiFrameId_DeleteComponents = 6012,
    AiFrameId_RenameComponents = 6013,
    AiFrameId_OpenProject = 6014,
    AiFrameId_OpenProjectBak = 6015,
    AiFrameId_OpenRecentFirst = 6016,
    AiFrameId_OpenRecentLast = 6026,
    AiFrameId_SaveProject = 6027,
    AiFrameId_SaveProjectAs = 6028,
    AiFrameId_SaveDxf = 6029,
    AiFrameId_ReportCurrentShims = 6030,
    AiFrameId_ReportAllShims = 6031,
    AiFrameId_Logging = 6033,
    AiFrameId_ShowDiagrams = 6034,
    AiFrameId_ShowHistory = 6035,
    AiFrameId_AutoSaveSettings = 6036,
    AiFrameId_LayoutSizes = 6037,
    AiFrameId_Homepage = 6038,
    AiFrameId_CompleteSegStateData = 6039,
    AiFrameId_CheckSemiLocalPositions = 6040,
    AiFrameId_ToolRecent = 6042,
    AiFrameId_About = 5014,
    AiFrameId_AutoSaveTimer = 1
};

// The main frame's size at a first start (no stored placement), shrunk to the work area where it is smaller.
const int kHRFirstStartWidth = 1024;
const int kHRFirstStartHeight = 768;
// The sash in the frame's first size of 500 x 500, before the first start's size or a stored one.
const int kHRFirstSash = 150;

// "TAZU hastRove: (VS '2.01-1.33')": the title until the frame writes its own.
wxString hrStartTitle();

class AiFrame : public wxFrame, public HastRoveFrame, public AiTERemoteWindowBase {
public:
    explicit AiFrame(const wxString& title);
    // Writes the registry settings, flushes the clipboard, destroys the diagrams frame.
    ~AiFrame() override;

    // HastRoveFrame.
    void projectChanged(bool modified, int reserved) override;
    // The project changed: through the model, which tells the titles and the view.
    void setModified() { m_data.changed(HRChange_Content); }
    void showPane(int pane) override;
    void autoSaveAfterAccept() override;

    // Replayed program actions: "OpenProj" (value: the project file) and "QuitMainFrame" (a forced close).
    bool setGeneralParamToValue(const char* name, const AIString& value) override;

    // changed: the project changed since it was saved; force: rewrite the titles even when that did not change.
    void updateTitle(bool changed, bool force);
    // After components were deleted, renamed or added: unique segment names, control area, general tab, then the
    // model's notice of a new component set (HRChange_Components).
    void refreshAfterModelChange();
    void startReleaseTest(const wxString& project, const wxString& parameterFile);

    // ---- project files ----
    // Reads a project file into the model, its progress shown over the frame; on false (message with the reason
    // shown, log window brought forward; or cancelled by the user, logged only) the model is not changed. beforeRead
    // is called once the project was read, right before the model changes; afterRead once it changed, still under
    // the progress (Cancel greyed out), before a warning about the file shows.
    bool openProjFromFile(HrvData& model, const wxString& path,
                          const std::function<void()>& beforeRead = std::function<void()>(),
                          const std::function<void()>& afterRead = std::function<void()>());
    // Opens a project file into the frame's model and refreshes what shows it; the current file is not changed.
    bool openProject(const wxString& path);
    // The recent list's head, the current file, titles without the star.
    void setCurrentFile(const wxString& path);
    // The project file as it is on disk now is the one this window knows (after an open or a save).
    void knowProjectFile(const wxString& path);
    // Writes the model as a project file; false leaves the previous file as it was, logged and, with showError,
    // told in a message naming the file and the reason (autosave only logs: a box from a timer interrupts).
    bool saveToFile(const wxString& path, bool showError = true);
    // Asks for a name and saves; true when the project was written.
    bool saveAsProject();
    // New components from a table or a transfer file; true when components were added.
    bool addComponents(bool fromTable);
    void openFromCommandLine(const wxString& path);

    // ---- transfer import ----
    // Asks for a transfer file and imports it into the model; the file is recorded only on success.
    bool importFromTransferFile(HrvData& model);
    // Imports the chosen components of one transfer file. A component the reader refuses undoes the whole import
    // (the components of this import removed, the assemble name back) after the message: false.
    bool openFromImport(wxWindow* parent, const wxString& path, HrvData& model);

    // ---- autosave and registry ----
    void restartAutoSaveTimer(int minutes);
    // Writes the backup when one is due; false when none was written.
    bool autoSaveToFile(const wxString& path);
    void saveRegistrySettings();

    // ---- shimming report ----
    // Fills the report with one page per reported joint side; false when no page was written (after the message).
    bool showShimmingReport(bool allShims);
    // One page of a joint side: side 0 the segment's start face, 1 its end face.
    void writeShimmingReport(HrvData& model, AComponent& compo, AiPrintPage* page, HRShimDef& shim, int segment,
                             int side);
    AiPrintSetup& printSetup() { return m_printSetup; }
    // The last DXF file written: proposed next time, replaced only by a successful export.
    const wxString& dxfFileName() const { return m_dxfFileName; }

    // ---- help and version information ----
    // The lines of "Show Release Info", empty ones included; the dialog shows them joined, the log one by one.
    static void releaseInfoLines(AIStringList* lines);
    // The lines "Log Version Info" writes, from "LogVersionInfo START" to "LogVersionInfo END".
    static void versionInfoLines(AIStringList* lines);
    // "HastRove VS ..., GUI ...", the maker, and the toolkit that runs.
    static wxString aboutText();

    // ---- state, for the program and its tests ----
    HrvData& data() { return m_data; }
    AiWxHistory& history() { return m_history; }
    const wxString& currentFile() const { return m_curFileName; }
    bool isModified() const { return m_modified; }
    bool changedSinceAutoSave() const { return m_changedSinceAutoSave; }
    const wxArrayString& recentProjects() const { return m_recentProj; }
    const wxArrayString& recentMenuProjects() const { return m_recentMenuProj; }
    const HRAutoSaveData& autoSaveData() const { return m_autoSaveData; }
    const HRLayoutSizes& layoutSizes() const { return m_laySizes; }
    wxTimer& autoSaveTimer() { return m_autoSaveTimer; }
    AiLogFrame* logFrame() const { return m_logFrame; }
    AiTestEngineFrame* testEngine() const { return m_testEngine; }
    AiDiaParent* diaParent() const { return m_diaParent; }
    wxSplitterWindow* splitter() const { return m_splitter; }
    // Every call the panes received, oldest first.
    HRPaneCalls& paneCalls() { return m_paneCalls; }
    // Called when a replayed "QuitMainFrame" closes the frame.
    std::function<void()> onQuit;

private:
    void buildMenus();
    void buildToolBar();
    void readLayoutSizes();
    void readRecentList();
    void restoreFrameGeometry();
    void readAutoSaveSettings();

    // Command handlers.
    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnOpenProjectBak(wxCommandEvent& event);
    void OnOpenProjectRecent(wxCommandEvent& event);
    void OnToolRecent(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveProjectAs(wxCommandEvent& event);
    void OnAddCompToProject(wxCommandEvent& event);
    void OnAddProjToProject(wxCommandEvent& event);
    void OnUpdateComponent(wxCommandEvent& event);
    void OnDeleteComponents(wxCommandEvent& event);
    void OnRenameComponents(wxCommandEvent& event);
    void OnCompleteSegStateData(wxCommandEvent& event);
    void OnCheckSemiLocalPositions(wxCommandEvent& event);
    void OnLogging(wxCommandEvent& event);
    // The diagrams frame shown and raised; the first time placed like the main frame.
    void OnShowDiagrams(wxCommandEvent& event);
    void OnShimReport(wxCommandEvent& event);
    void OnSaveDxf(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    void OnReleaseInfo(wxCommandEvent& event);
    void OnShowHistory(wxCommandEvent& event);
    void OnLogVersionInfo(wxCommandEvent& event);
    void OnHomepage(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void onAutoSaveSettings(wxCommandEvent& event);
    void onLayoutSizes(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnAutoSaveTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);

    // The save question before an action that would drop unsaved changes; false: the action must not run.
    bool askSaveBeforeAction(const char* action);
    // A file dialog without a parent; the chosen path or empty.
    wxString chooseFile(const wxString& message, const wxString& defaultFile, const wxString& defaultExtension,
                        const wxString& wildcard, long style);

    AiGeneralTab* m_generalTab = nullptr;
    // Without a parent, so that it stands beside the main frame; destroyed by the main frame's destructor.
    AiDiaParent* m_diaParent = nullptr;
    std::unique_ptr<HrDiagramsLink> m_diagrams;
    bool m_diaParentShown = false;
    wxWindow* m_curPane = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    AiOnSizeWindow* m_paneArea = nullptr;
    AiControlArea* m_controlArea = nullptr;
    AiLogFrame* m_logFrame = nullptr;
    AiTestEngineFrame* m_testEngine = nullptr;
    AiWxHistory m_history;
    AiPrintSetup m_printSetup;
    HrvData m_data;
    wxArrayString m_recentProj;
    wxArrayString m_recentMenuProj;
    wxString m_curFileName;
    // The project file as last read or written here: a save asks before it writes over another window's work.
    AiFileStamp m_projectStamp;
    AiAutoSaveWatch m_autoSaveWatch;
    wxString m_dxfFileName;
    bool m_modified = false;
    bool m_changedSinceAutoSave = false;
    wxTimer m_autoSaveTimer;
    HRAutoSaveData m_autoSaveData;
    HRLayoutSizes m_laySizes;
    // The desktop font's height in pixels, the GUI scale without a custom size.
    int m_desktopFontPixels = 11;
    HRPaneCalls m_paneCalls;
    AiSizePos m_renamePlace;
    AiSizePos m_updatePlace;
    AiPaneKeys m_paneKeys;

    wxDECLARE_EVENT_TABLE();
};

#endif

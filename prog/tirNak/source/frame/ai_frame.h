// tirNak's main window: an MDI parent frame with the project tree pane, the log pane (pages "General", "IO",
// "Warning", "Error"), menus, toolbar and status bar. It owns the one project, the undo history, the settings
// records and the autosave timer, and is the ProjectFrame through which tree, edit frames and project reach it.
#ifndef TIRNAK_FRAME_AI_FRAME_H
#define TIRNAK_FRAME_AI_FRAME_H

#include "ai_filestamp.h"
#include "ai_glhelpers.h"
#include "ai_modaldialog.h"
#include "ai_panekeys.h"
#include "ai_viewsettings.h"
#include "frame/tn_settings.h"
#include "frame/tn_undoring.h"
#include "model/tn_projinterfaces.h"

#include <wx/mdi.h>
#include <wx/timer.h>

#include <vector>

class AIProgress;
class AiEditFrame;
class AiPrintSetup;
class AiReport;
class AiProjTree;
class wxLog;
class AiLogView;
class AiLogViewTarget;
class wxNotebook;
class wxSashEvent;
class wxSashLayoutWindow;

// Command ids of the main frame.
enum AiFrameId {
    AiFrameId_Exit = 6000,
    AiFrameId_NewProject = 6001,
    AiFrameId_OpenProject = 6004,
    AiFrameId_OpenProjectBak = 6005,
    AiFrameId_OpenRecentFirst = 6006,
    AiFrameId_OpenRecentLast = 6016,
    AiFrameId_SaveProject = 6017,
    AiFrameId_ClearRecent = 6018,
    AiFrameId_SaveProjectAs = 6021,
    AiFrameId_PrintReport = 6022,
    AiFrameId_PrintSetup = 6023,
    AiFrameId_ReportPreview = 6024,
    AiFrameId_ReportToTable = 6025,
    AiFrameId_Settings = 6026,
    AiFrameId_LayoutSettings = 6027,
    AiFrameId_ClearLog = 6028,
    AiFrameId_ViewLog = 6030,
    AiFrameId_Update = 6031,
    AiFrameId_CalcAll = 6032,
    AiFrameId_UnfreezeAll = 6033,
    AiFrameId_LogDepContent = 6034,
    AiFrameId_LogClothoide = 6035,
    AiFrameId_ChooseLanguage = 6036,
    AiFrameId_LogVersionInfo = 6037,
    AiFrameId_LogReleaseInfo = 6038,
    AiFrameId_CloseChild = 6039,
    AiFrameId_About = 5014,
    AiFrameId_TreePane = 100,
    AiFrameId_LogPane = 101,
    AiFrameId_Tree = 1000,
    AiFrameId_AutoSaveTimer = 1
};

enum AiFrameTool {
    AiFrameTool_Fit = 13701,
    AiFrameTool_Recent = 13702,
    AiFrameTool_ClearLogs = 13703,
    AiFrameTool_Undo = 13705,
    AiFrameTool_Redo = 13706,
    AiFrameTool_Arrange = 13708
};

enum AiLogPage { AiLogPage_General = 0, AiLogPage_IO = 1, AiLogPage_Warning = 2, AiLogPage_Error = 3 };

// "4.23".
const char* aiGuiVersion();
// "TAZU tirNak: " + " V 2.51 (GUI 4.23)".
wxString aiTirNakStartTitle();
// The container tag and key of project files.
extern const char* const kTirNakProjectTag;

// The main frame's size at a first start (no stored placement), shrunk to the work area where it is smaller.
const int kTnFirstStartWidth = 1024;
const int kTnFirstStartHeight = 768;
// What a first start leaves of the work area for the window manager's title bar and borders, which come on top of
// the frame's size until the manager has told their size (pixels: they follow the manager's theme, not the fonts).
const int kTnDecorationWidth = 16;
const int kTnDecorationHeight = 40;

class AiFrame : public wxMDIParentFrame, public ProjectFrame {
public:
    explicit AiFrame(const wxString& title);
    ~AiFrame() override;

    // ---- frame state, title and panes ----
    // The one place that sets the modified mark and the title ("TAZU tirNak: " [" * "] file name).
    void updateTitle(bool changed, bool force);
    void showTreePane(bool show);
    void updateUndoTools();
    void recreateToolbar();
    void fitTreePane();
    // Lays out the tree and log panes and the frames' area between them. The frame's first allocation of a few
    // pixels, before it has its size, waits for the next size event: laid out there, the frames' area would be of
    // negative size, which GTK warns of.
    void layoutPanes();
    // The frame's size without the window manager's title bar and borders, as the next start gives it: the frame
    // is realized before it is shown (aiRealizeBeforeShow), so the manager adds them around that size.
    wxSize undecoratedSize() const;
    // Sizes the frame so that, without the decorations, it has the given size.
    void giveUndecoratedSize(const wxSize& size);
    // The least size of the log pane: its notebook's tabs and a line of its pages. A sash drag leaves it that.
    wxSize leastLogPaneSize() const;

    // ---- logging ----
    void clearLogs();

    // ---- report, information ----
    // Refills the print context's report from the project with tirNak's header texts and page extent.
    void fillReportPrintout();
    // Refills `report` so, leaving the print context's own alone.
    void fillReport(AiReport& report);
    // Before a report (print, preview, table) of items that are not valid, named as a refused export names them:
    // "Yes" updates first, "No" reports the project as it stands (those items marked), "Cancel" gives no report.
    // True when the report is to be made; no question when every reported item is valid.
    bool askUpdateBeforeReport(const wxString& action);
    // Update (incremental) or All: what Calculate > Update and All run.
    void recalcProject(bool all);
    AiPrintSetup& printSetup() { return *m_printSetup; }
    // The whole release history, oldest first, between "LogVersionInfo START" and "LogVersionInfo END".
    void LogVersionInfo();

    // ---- project files ----
    // Reads the file into a scratch project; only when that worked does the frame's project (and tree, frames,
    // undo history) change. On false nothing changed.
    bool openProject(const wxString& path);
    // Accepts pending edits (no undo record), collects the tree and writes the file beside and renames it. On
    // false the previous file, the file name and the marks are unchanged.
    bool saveProject(const wxString& path);
    bool saveAsProject();
    // The project's file name, and the file as it is on disk now as the one this window knows (an open, a save).
    void setProjectFile(const wxString& path);
    bool autoSaveProject(const wxString& fileName);
    bool acceptAndAskSave(const wxString& action);
    bool askSaveChanges(const wxString& action);
    void openProjectByName(const wxString& path);
    static void addRecentFile(wxArrayString& list, const wxString& path);

    // ---- settings ----
    void readFontsFromRegistry();
    void getInfoFromRegistry();
    void readSettingsFromRegistry();
    void readPlacementFromRegistry();
    void writeSettingsToRegistry();
    void writeRecentAndPlacement();
    // After OK in "Settings" and "Layout Settings": take the record over, restart the timer, store.
    void applySettings(const AiSettings& settings);
    void applyViewSettings(const AiViewSettings& settings);

    // ---- undo and redo ----
    void comitUndo();
    void comitRedo();
    // Applies one change record; fills the inverse record when given. False when nothing could be applied.
    bool setProjectByUndoString(const AIString& text, AIXmlDomTag* inverse);
    // Accepts the pending edits of all open frames as one undoable step; true when anything was accepted or the
    // project is modified. `accepted`: whether a frame stored data or changed its item in its pre-accept step.
    bool acceptChangesOfAiEdit(bool* accepted);
    void clearUndoRedo();

    // ---- ProjectFrame and child frames ----
    bool isAnyEditChanged() override;
    void refreshTree() override;
    void reloadAllFrames() override;
    void clearAllEditResults() override;
    ProjBaseItem* createClone(ProjBaseItem* item, const AIString& name, bool accept) override;
    bool isUndoActive() override { return m_undoActive; }
    void appendUndoStep(AIXmlDomTag* record, const char* info) override;
    bool isLastUndoInfo(const char* info) override;
    void aiFrameFit(const char* title) override;
    // Noted; once the command is done, the tree's states and every child frame follow all that was told.
    void projectChanged(int changes) override;
    void showProjectChangesNow() override { showProjectChanges(); }
    void refreshDiagrams();
    void reloadFramesOfKind(int nodeType);
    // The edit frames among the MDI children, in child order.
    std::vector<AiEditFrame*> editFrames() const;
    // What the close box of a child frame does where the platform gives it none (Window > Close, Ctrl+W,
    // Ctrl+F4): a close that the frame may veto. False when no child is active.
    bool closeActiveChild();

    // ---- state, for the commands and their tests ----
    TirNakProject* getProject() const { return m_project; }
    AiProjTree* getTree() const { return m_tree; }
    const wxString& getFileName() const { return m_fileName; }
    bool isModified() const { return m_modified; }
    bool isChangedSinceAutoSave() const { return m_changedSinceAutoSave; }
    bool isTimerGateOpen() const { return m_timerGate; }
    bool isTreePaneShown() const { return m_treePaneShown; }
    bool isLogPaneShown() const { return m_logPaneShown; }
    // The page with all that was logged in it (what waited for the next idle time put in).
    AiLogView* getLogCtrl(int page) const;
    AiLogViewTarget* getLogPage(int page) const { return page >= 0 && page < 4 ? m_logPages[page] : nullptr; }
    wxNotebook* getNotebook() const { return m_notebook; }
    wxSashLayoutWindow* getTreePane() const { return m_treePane; }
    wxSashLayoutWindow* getLogPane() const { return m_logPane; }
    const TNUndoRing& undoRing() const { return m_undo; }
    const AiSettings& settings() const { return m_settings; }
    const AiViewSettings& viewSettings() const { return m_viewSettings; }
    const wxArrayString& recentList() const { return m_recentList; }
    const wxArrayString& recentMenuList() const { return m_recentMenuList; }
    wxTimer& autoSaveTimer() { return m_autoSaveTimer; }
    const AIString& lastUndoInfo() const { return m_lastUndoInfo; }

private:
    friend class AiTimerGate;

    void buildPanes();
    void buildMenus();
    // error (when given) receives why a write failed: the system's reason, else the writer's message.
    bool writeProjectFile(const wxString& path, AIString* error = nullptr);
    // A file that did not open: the message with the reason, and the Error page of the log brought forward.
    void showOpenFailure(const wxString& path, const AIString& reason);
    // The project read takes the place of the open one, is recalculated and fills the tree; the progress window of
    // the open shows these steps, its Cancel greyed out.
    void takeOverProject(TirNakProject* project, AIProgress& progress);
    void startAutoSaveTimer(int minutes);
    void applyUndoResult();
    bool setProjectByAlteredItems(const AIXmlDomTag* record, AIXmlDomTag* inverse);
    bool setProjectByRenameItem(const AIXmlDomTag* record, AIXmlDomTag* inverse);
    bool setProjectByAddItem(const AIXmlDomTag* record, AIXmlDomTag* inverse);
    bool setProjectByDeleteItem(const AIXmlDomTag* record, AIXmlDomTag* inverse);
    void openRecentFromList(const wxArrayString& list, int index, bool viaToolbar);
    // The tree's states and every child frame follow the changes told since the last time.
    void showProjectChanges();
    // F6 order: the tree, the active child frame, the log.
    std::vector<wxWindow*> panes();

    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnOpenProjectBak(wxCommandEvent& event);
    void OnOpenProjectRecent(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnClearRecentProjects(wxCommandEvent& event);
    void OnSaveProjectAs(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnLayoutSettings(wxCommandEvent& event);
    void OnClearLog(wxCommandEvent& event);
    void OnViewLog(wxCommandEvent& event);
    void OnRecalc(wxCommandEvent& event);
    void OnUnfreezeAll(wxCommandEvent& event);
    void OnLogDepContent(wxCommandEvent& event);
    void OnChooseLanguage(wxCommandEvent& event);
    void OnLogVersionInfo(wxCommandEvent& event);
    void OnLogReleaseInfo(wxCommandEvent& event);
    void OnLogClothoide(wxCommandEvent& event);
    void OnPrintReport(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);
    void OnReportPreview(wxCommandEvent& event);
    void OnReportToTable(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnEditAccepted(wxCommandEvent& event);
    void OnTreeChanged(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCloseChild(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSashDrag(wxSashEvent& event);
    void OnToolbar(wxCommandEvent& event);
    void OnAutoSaveTimer(wxTimerEvent& event);

    wxArrayString m_recentList;
    wxArrayString m_recentMenuList;
    wxString m_fileName;
    // The project file as last read or written here: a save asks before it writes over another window's work.
    AiFileStamp m_projectStamp;
    AiAutoSaveWatch m_autoSaveWatch;
    AiProjTree* m_tree;
    TirNakProject* m_project; // owned; replaced whole by a successful open
    wxSashLayoutWindow* m_treePane;
    wxSashLayoutWindow* m_logPane;
    wxNotebook* m_notebook;
    AiLogView* m_logCtrls[4];
    // The pages' log targets: General's is the active one while the frame lives, IO's while a project file is read.
    AiLogViewTarget* m_logPages[4];
    wxLog* m_previousLog;
    bool m_treePaneShown;
    bool m_logPaneShown;
    bool m_modified;
    bool m_changedSinceAutoSave;
    bool m_timerGate;
    bool m_undoActive;
    AiSettings m_settings;
    AiViewSettings m_viewSettings;
    wxTimer m_autoSaveTimer;
    TNUndoRing m_undo;
    AIString m_lastUndoInfo;
    AiPrintSetup* m_printSetup; // owned
    AiSizePos m_reportPlacement;
    AiPaneKeys m_paneKeys;
    int m_pendingChanges = 0; // TNProjectChange flags told and not yet shown
    bool m_showingChanges = false;

    wxDECLARE_EVENT_TABLE();
};

#endif

// The release-test engine: a frame that records what the user does in the program's test-aware windows, shows
// the recorded items in a grid, stores them as a project file and replays them, one item per timer tick, on the
// windows that its window stack names. Started from the command line with a parameter file it runs a test
// without a person: it writes a run log and an error log and sends "QuitMainFrame" to the main window.
//
//     m_engine = new AiTestEngineFrame(this, this);        // hidden child of the main window
//     m_engine->registerWindow(this, this, "MainFrame");
//     m_engine->pushWindow(this, this, "MainFrame");
//     if (rteArgument) { m_engine->Show(); m_engine->startFromCommandLine(project, parameterFile); }
//     ...
//     bool MainFrame::setGeneralParamToValue(const char* name, const AIString& value) {
//         if (!strcmp(name, "QuitMainFrame")) { exitCode = m_engine->automaticRunFailed(); Close(true); ... }
//
// The program defines the hooks of ai_recenthooks.h. Windows the engine tracks are watched: a window destroyed
// while registered or on the stack counts as missing.
#ifndef VELTRIX_WIDGETS_AI_GUIRELEASETESTENGINE_H
#define VELTRIX_WIDGETS_AI_GUIRELEASETESTENGINE_H

#include <cstdio>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "ai_bintree.h"
#include "ai_gteitem.h"
#include "ai_reltestengifa.h"
#include "ai_remotewindow.h"

class AiGrid;
class AiPromptScript;
class AiTERemoteWindowBase;
class wxLog;
class wxTextCtrl;

enum AiTEMode { AiTEMode_Idle = 0, AiTEMode_Rec = 1, AiTEMode_Run = 2 };

// Identifiers of the engine's buttons and menu commands.
enum {
    AiTE_Home = 0,
    AiTE_End = 1,
    AiTE_Prev = 2,
    AiTE_Next = 3,
    AiTE_Step = 4,
    AiTE_ClErr = 5,
    AiTE_Del = 6,
    AiTE_DelToEnd = 7,
    AiTE_Run = 8,
    AiTE_Stop = 9,
    AiTE_MenuOpen = 6000,
    AiTE_MenuSave = 6001,
    AiTE_MenuSaveGood = 6002,
    AiTE_MenuRecentFirst = 6003, // 6003 + position of the entry
    AiTE_MenuRecentLast = 6013   // entries beyond the eleventh are shown but open nothing
};

// The engine's record of one window. The window is watched: once it is destroyed, window() and remote() are null.
class RTEWinInfo {
public:
    RTEWinInfo() : m_remote(nullptr), m_watched(false) {}
    RTEWinInfo(wxWindow* window, AiTERemoteWindowBase* remote, const char* name);

    wxWindow* window() const { return m_window.get(); }
    AiTERemoteWindowBase* remote() const { return isGone() ? nullptr : m_remote; }
    const AIString& name() const { return m_name; }
    bool isGone() const { return m_watched && !m_window; }

private:
    wxWeakRef<wxWindow> m_window;
    AiTERemoteWindowBase* m_remote;
    bool m_watched; // a window was given
    AIString m_name;
};

class AiTestEngineFrame : public wxFrame, public GuiRelTestEngIFA, public AiGTEItemList, public AiRemoteWindowBase {
public:
    // mainWindow receives "QuitMainFrame" at the end of an automatic run; it may be null.
    AiTestEngineFrame(wxWindow* parent, AiTERemoteWindowBase* mainWindow);
    // Stores the recent list when the program was started in release-test mode without an automatic run.
    ~AiTestEngineFrame() override;

    // GuiRelTestEngIFA: recording (only in mode "Rec") and window tracking (every mode).
    void buttonPressed(int id, const char* name) override;
    void paramAltered(const char* paramName, const char* paramValue) override;
    void registerWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override;
    void pushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override;
    void popWindow() override;
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override;
    void bufferButtonPressed(int id, const char* name) override;
    void bufferPushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override;
    void bufferAction(int type, const char* key, const char* data, const AiGTETable* table) override;
    void flushBufferAction() override;
    bool isRecording() override { return m_mode == AiTEMode_Rec; }
    bool isRunning() override { return m_mode == AiTEMode_Run; }
    // Ends a run in progress. An automatic run ends as at the end of its items, with the reason as an error line.
    void breakRun(const char* reason) override;
    void pushTab(const char* tabName) override;
    void popTab() override;

    // The controls of the frame report their changes here (the Mode box).
    void paramChanged(const char* name) override;

    // Frame operations.
    void stop();
    void logLine(const char* text);
    void updateTitle();
    // A field bound to a file name shows it as typed, not as the 8-bit text it is bound to.
    void showPath(const char* field, const wxString& path);
    // Deletes every item; no item is current.
    void clearItems();
    // Reads a project file; on false nothing is changed.
    bool readProject(const wxString& path);
    void loadRecentList();
    void onOpenProject();
    void saveProject();
    void saveCorrectedRun();
    void openRecent(int menuId);
    // The start in release-test mode, with the two texts after "-rte" (either may be empty). A parameter file
    // asks for an automatic run: nothing then waits for a person.
    void startFromCommandLine(const wxString& project, const wxString& parameterFile);

    // Replay.
    void commitCurAction();
    void reportErrors(const char* heading, const AIStringList& lines);
    void OnActTimer(wxTimerEvent& event);
    // Hands a replayed button still waiting to its window.
    void deliverQueuedButton();
    void step();
    void run();

    // For the program's exit status after an automatic run: error lines, a log that could not be written, or a
    // run that could not start.
    bool automaticRunFailed() const;

    // State, read by programs and tests.
    int getMode() const { return m_mode; }
    void setMode(int mode);
    int getTimerPeriod() const { return m_timerPeriod; }
    wxTimer& getReplayTimer() { return m_replayTimer; }
    AiGTEItem* getCurrentItem() const { return m_curActItem; }
    void setCurrentItem(AiGTEItem* item);
    AiGrid* getGrid() const { return m_grid; }
    wxTextCtrl* getLogCtrl() const { return m_logCtrl; }
    wxTextCtrl* getErrorCtrl() const { return m_errorCtrl; }
    const AIStringList& getErrorLines() const { return m_errorLines; }
    const AiGTEItemCopyList& getCorrectedRun() const { return m_correctedRun; }
    const AIString& getRtePath() const { return m_rtePath; }
    const wxString& getProjectFileName() const { return m_projectFileName; }
    const wxArrayString& getRecentList() const { return m_recentList; }
    bool isAutomaticRun() const { return m_automaticRun; }
    // The window stack from the top, and the registry; missing windows included.
    std::vector<const RTEWinInfo*> stackEntries() const;
    const RTEWinInfo* findRegistered(const char* name);

    // Item grid display.
    void refillGrid();
    void appendGridRow();
    void showCurrentItem();
    bool showItemInGrid(AiGTEItem* item);

private:
    void buildControls();
    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnOpenProjectRecent(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    void logFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void recordItem(int type, int id, const char* name, const char* data, const AiGTETable* table, bool normalisePath);
    void pushEntry(const RTEWinInfo& entry);
    void navigate(int button);
    void fillGridRow(const AiGTEItem* item);
    void setRowColour(int row, const wxColour& colour);
    // A message box, or in an automatic run a line on stderr and in the log.
    void showMessage(const wxString& caption, const wxString& message);
    // A step that could not be carried out: logged, counted as an error line, the item's result "1".
    void failStep(AiGTEItem* item, const AIString& rowLine, const char* reason);
    void replaySetParam(AiTERemoteWindowBase* top, const AiGTEItem& item);
    void replaySetPaWin(AiGTEItem* item, const AIString& rowLine);
    void replayCompare(AiGTEItem* item, AiGTEItemCopy* copy, AiTERemoteWindowBase* topRemote, const AIString& rowLine);
    // The end of an automatic run: logs closed, error log written, "QuitMainFrame" sent; once.
    void finishAutomaticRun();
    // From here on every library prompt is answered Cancel and becomes an error line; wx log boxes go to stderr.
    void beginUnattended();
    void endUnattended();
    // A run that could not start: counted as failed, "QuitMainFrame" sent once the program's start returned.
    void failToStart();
    static void onUnattendedPrompt(const char* text);
    void sendQuitMainFrame();
    const RTEWinInfo* top() const;

    int m_timerPeriod;
    int m_mode;
    bool m_automaticRun;
    wxTimer m_replayTimer;
    wxTextCtrl* m_logCtrl;
    wxTextCtrl* m_errorCtrl;
    AiGrid* m_grid;
    std::vector<RTEWinInfo> m_stack; // top at the back
    std::vector<RTEWinInfo> m_pendingPushes;
    TTAIBinTree<AIString, RTEWinInfo> m_registry;
    AiGTEItem* m_curActItem;
    int m_shownCurrentRow; // the row coloured as current, -1 for none
    wxString m_projectFileName;
    wxString m_correctedFileName;
    AIString m_shownFileName;
    AIString m_rtePath;
    AIString m_runName;
    AIStringList m_errorLines;
    FILE* m_runLog;
    AiGTEItemCopyList m_actionBuffer;
    AiGTEItemCopyList m_correctedRun;
    // The replayed button waiting for its window: delivered after the tick, or at the start of the next step.
    static const int kNoQueuedButton = -0x7fffffff;
    wxWeakRef<wxWindow> m_queuedButtonWindow;
    int m_queuedButtonId;
    AiTERemoteWindowBase* m_mainWindow;
    wxWeakRef<wxWindow> m_mainWindowRef; // watches the main window when it is a window
    bool m_mainWindowWatched;
    bool m_startedFromCommandLine;
    wxArrayString m_recentList;
    wxArrayString m_recentMenuEntries;
    bool m_recentMenuBuilt;
    // Automatic runs.
    bool m_unattended;
    bool m_automaticFinished;
    bool m_automaticFailed; // a log not written or the run not started
    std::unique_ptr<AiPromptScript> m_promptScript;
    wxLog* m_previousLog;

    wxDECLARE_EVENT_TABLE();
};

#endif

// lumVar's main window: the project model for the whole run, the pane area with seven panes under a caption, the
// control area, the hidden log, release-test and diagram windows, the menus, the title, autosave and the settings.
// The model and the panes reach it as LumVarFrame, the release-test engine as AiTERemoteWindowBase.
#ifndef LUMVAR_FRAME_AI_FRAME_H
#define LUMVAR_FRAME_AI_FRAME_H

#include "ai_filestamp.h"
#include "ai_modaldialog.h"
#include "ai_panekeys.h"
#include "ai_printout.h"
#include "ai_tedialog.h"
#include "ai_viewsettings.h"
#include "frame/lv_autosavedialog.h"
#include "frame/lv_projectfile.h"
#include "model/ai_wxhistory.h"
#include "model/cy_aligneval.h"
#include "model/cy_cumuldata.h"
#include "model/cy_interfaces.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

struct LVFramePlacement;
class AiCastYardTab;
class AiControlArea;
class AiDiaParent;
class AiGeneralTab;
class AiLogFrame;
class LvDumpSender;
class AiTestEngineFrame;
class CYSettingOutTab;
class SetAlignTab;
class CYStepSeqItems;
class PostCastSurvTab;
class PreCastSurvTab;
class wxSplitterWindow;
class wxStaticText;
struct CYCastReport;

// The segment's unskipped measured control points (PosReal in its casting-curve end joint) as seen from its as-cast
// end joint, and from its setting-out end joint turned (x and y negated); the list is emptied first.
void namedPointsAtAsCastEnd(NamedPointList& list, const FinSegment* segment);
void namedPointsAtSetOutEndTurned(NamedPointList& list, const FinSegment* segment);

// What the casting report dialog of the as-cast step shows and gives back. The report's project, bridge,
// casting-sequence and survey-station names are filled before the dialog runs.
struct LVCastReportRequest {
    CYCastReport* report = nullptr;
    TapeMeasList* tapes = nullptr; // a copy the dialog edits; taken over on OK
    CYSettings* settings = nullptr;
    GuiRelTestEngIFA* engine = nullptr; // may be null
    AIString projectName;
    AIString bridgeName;
    AIString castSeqLabel;
    AIString surveyStation;
    AIString castingText; // out: the remark of the history line
};

// The as-cast step's input check and its casting report dialog, both real by default. Tests replace them to
// answer without typing every measured value or a modal loop.
class LVPendingSteps {
public:
    virtual ~LVPendingSteps() = default;
    // Checks the as-cast pane's input and writes the measured data into its working copy; fills the report.
    virtual bool checkAsCastInput(CYStepSeqItems& pane, CYCastReport& report);
    // The casting report dialog "Survey Summary": 5100 for OK, when the tapes and the casting text are set.
    virtual int runCastReportDialog(wxWindow* parent, LVCastReportRequest& request);
};

// Command ids of the main frame.
enum AiFrameId {
    AiFrameId_Exit = 6000,
    AiFrameId_LogReleaseInfo = 6001,
    AiFrameId_LogVersionInfo = 6002,
    AiFrameId_ShowTestEngine = 6005,
    AiFrameId_NewProject = 6006,
    AiFrameId_NewByClipboard = 6007,
    AiFrameId_OpenProject = 6008,
    AiFrameId_OpenProjectBak = 6009,
    AiFrameId_OpenRecentFirst = 6010,
    AiFrameId_OpenRecentLast = 6020,
    AiFrameId_SaveProject = 6021,
    AiFrameId_SaveProjectAs = 6022,
    AiFrameId_ExportDxf = 6023,
    AiFrameId_ExportHrCompleted = 6024,
    AiFrameId_ExportHrAll = 6025,
    AiFrameId_OpenCastYard = 6026,
    AiFrameId_SaveCastYard = 6027,
    AiFrameId_PrintGeneral = 6028,
    AiFrameId_PreviewGeneral = 6029,
    AiFrameId_PrintCastInfo = 6030,
    AiFrameId_PreviewCastInfo = 6031,
    AiFrameId_SpreadsheetCastInfo = 6032,
    AiFrameId_CastingSequence = 6034,
    AiFrameId_DefineLLSequence = 6035,
    AiFrameId_EditLLSequence = 6036,
    AiFrameId_GlobalPointsInput = 6037,
    AiFrameId_GlobalPointsSystem = 6038,
    AiFrameId_ResetComponent = 6039,
    AiFrameId_ShowLogging = 6040,
    AiFrameId_ShowDiagrams = 6041,
    AiFrameId_ShowHistory = 6042,
    AiFrameId_AutoSaveSettings = 6043,
    AiFrameId_LayoutSettings = 6044,
    AiFrameId_ReTransfer = 6045,
    AiFrameId_DumpAEdit = 6046,
    AiFrameId_DumpAFile = 6047,
    AiFrameId_DumpBEdit = 6048,
    AiFrameId_DumpBFile = 6049,
    AiFrameId_DumpBClear = 6050,
    // The step commands' keys, Next .. Clear in the control area's order.
    AiFrameId_StepKeyFirst = 6051,
    AiFrameId_StepKeyLast = 6055,
    AiFrameId_About = 5014,
    AiFrameId_AutoSaveTimer = 1
};

// The main frame's size at a first start (no stored placement), shrunk to the work area where it is smaller.
const int kLvFirstStartWidth = 1024;
const int kLvFirstStartHeight = 768;

const int kLvPaneCount = 7;
// The pane "Casting Yard View".
const int kLvPaneCastYard = 1;
// The pane "Set alignments".
const int kLvPaneSetAlign = 3;
// The pane "Precast survey".
const int kLvPanePreCastSurvey = 4;
// The pane "As Cast Step".
const int kLvPaneStepSeq = 5;
// The pane "Postcast survey".
const int kLvPanePostCastSurvey = 6;

// "TAZU lumVar: (VS '3.71-D4.6')": the title until the frame first writes its own.
wxString lvStartTitle();

// A pane or the control area while its own window is not built: an empty panel the release-test engine knows by
// its remote name.
class AiRemotePanel : public wxPanel, public AiTERemoteWindowBase {
public:
    AiRemotePanel(wxWindow* parent, GuiRelTestEngIFA* engine, const char* remoteName);
    const char* remoteName() const { return m_remoteName; }

private:
    const char* m_remoteName;
};

class AiFrame : public wxFrame, public LumVarFrame, public AiTERemoteWindowBase {
public:
    // Built hidden; releaseTest: started with "-rte".
    AiFrame(const wxString& title, bool releaseTest);
    ~AiFrame() override;

    // ---- panes, title ----
    // "Global View" ... "Postcast survey" for 0..6, "Unknown" otherwise (translated).
    static wxString paneName(int index);
    void showPane(int index) override;
    // The keys never go nowhere: when no shown control of the frame has the focus (its pane was hidden, the control
    // it had is gone, a dialog or progress window took it away) while the frame has the keys, the shown pane takes it
    // where it last was, else at its first control; a pane without one leaves it to the control area. `active`:
    // the frame has just been activated, whatever window the focus was reported in last.
    void keepFocusOnAControl(bool active = false);
    bool focusOnAShownControl() const;
    // The project changed: title, views, and (once the command is done) the diagram windows.
    void setModified() override;
    void setDiagramsModified() override;
    // The global view and the casting-yard view build their pictures again: after every change of the project
    // (setModified) and of how they draw (the label font of Layout Settings).
    void refreshViews();
    void updateTitle(bool modified, bool force);
    // The main frame's, the diagrams frame's and the diagram windows' titles, as the file state has them now.
    void showTitles();
    void refreshCastYardTab() override;

    // ---- casting steps (ai_frame_steps.cpp) ----
    // False without segment or when nothing is left; else the pane of the next step shows and kind names it.
    bool startNextStep(FinSegment* segment, int& kind) override;
    // True when the step was accepted and the segment is in state kind. False leaves the step open; the model is
    // unchanged but for what a refusing pane wrote into its own copy.
    bool acceptStep(FinSegment* segment, int kind) override;
    bool cancelStep() override;
    // Re-opens the pane of the segment's last step (of its pre-segment in state 0 or 1: tookPre 1).
    bool correctLastStep(FinSegment* segment, int& kind, int& tookPre) override;
    // Undoes the last accepted step after the user confirmed; false leaves the project unchanged.
    bool clearStep(FinSegment* segment) override;
    int realignSegmentsOfMould(const AIString& mouldName, int flag) override;
    int realignSegmentsOfSurveyStation(const AIString& stationName) override;
    int realignSegmentsOfJointBulkhead(const AIString& bulkheadName) override;
    // Segments in their mould whose global or target lines (not skipped) use the guide pipe.
    int realignSegmentsOfGuidePipe(const AIString& pipeName) override;
    bool acceptAsCastStep();
    // The mould and joint bulkhead that stand for the two cast neighbours; false (nothing changed) without them.
    bool setupMatchBothSegment(FinSegment* segment, AIString& action);
    // 1 realigned, -1 refused by the alignment pane, 0 without segment; the state does not change.
    int realignSegmentMould(FinSegment* segment, bool asCast);
    // Every segment cast against it (and theirs, depth first) back to the casting curve.
    void resetSuccessorStates(FinSegment* segment);
    // The as-cast step's input check and report dialog (null: the real ones); the frame owns it.
    void setPendingSteps(LVPendingSteps* steps);
    LVPendingSteps* pendingSteps() const { return m_pendingSteps; }
    void autoSaveAfterAccept() override;

    // The command guard: true (after telling the user) while a casting step is open.
    bool isWithinManipulatingStep();
    // Whether a step was prepared and is neither accepted nor cancelled, besides the control area's own.
    void setStepOpen(bool open) { m_stepOpen = open; }

    // ---- remote commands: "OpenProj", "QuitMainFrame", "OnResetCompo" ----
    bool setGeneralParamToValue(const char* name, const AIString& value) override;
    // Where "QuitMainFrame" leaves the exit status of an automatic release-test run (0 passed, 1 failed).
    void setExitStatusTarget(int* status) { m_exitStatus = status; }
    void startReleaseTest(const wxString& project, const wxString& parameterFile);
    void openFromCommandLine(const wxString& path);

    // ---- project files ----
    // True when the project was read (also with a version warning). False: container, XML or root unreadable
    // (model, file name and recent list unchanged) or content refused (model empty, file name cleared); the user
    // was told either way.
    bool openFromFile(const wxString& path);
    // Writes the project under that exact path; false leaves the previous file intact. showError: a failed write
    // is shown as well as logged (the commands; autosave only logs).
    bool saveToFile(const wxString& path, bool showError = true);
    bool saveAsProject();
    void setCurrentFile(const wxString& path);
    // The project file as it is on disk now is the one this window knows (after an open or a save).
    void knowProjectFile(const wxString& path);
    bool askSaveBeforeAction(const wxString& action);
    bool autoSaveToFile();
    void restartAutoSaveTimer(int minutes);
    // True when a file was chosen; the yard changes only when it was read.
    bool openCastYardFile();

    // The casting yard as a DXF drawing; false when the file could not be written (a previous file stays, no
    // message is shown; *reason, when given, says why).
    bool writeCastYardDxf(const wxString& path, AIString* reason = nullptr);

    // ---- new project, transfer, casting sequences ----
    // True when the transfer file was read and its data accepted; otherwise the user was told and the project is
    // unchanged.
    bool openTransferFile(const wxString& path);
    // New geometry from pasted tables; true when the tables were taken and their data accepted, otherwise the
    // project is unchanged.
    bool importByCloudBridge();
    // The casting-sequence dialog until a choice builds; Cancel after a failed choice restores the one before.
    void editCastingSequences();
    // ---- long-line preparations, global points, components (ai_frame_edit.cpp) ----
    // Repositions the component whose cast base segment has this label (cyComponentLabel) by the repositioning
    // dialog and rebuilds the model; false, the project unchanged, when no segment has it or the dialog is not
    // confirmed.
    bool resetComponent(const AIString& label);
    // The long-line pool sequences chosen last; they are preselected in the next choice.
    const AIStringList& longLineChoice() const { return m_llChoice; }
    const wxString& lastTransferFile() const { return m_lastTransferFile; }
    void setLastTransferFile(const wxString& path) { m_lastTransferFile = path; }
    // The control area's sequences, the General pane, the casting-yard pane and both views.
    void refreshPanes();
    AiGeneralTab* generalTab() const { return m_generalTab; }
    AiCastYardTab* castYardTab() const { return m_castYardTab; }
    // Pane 2, the setting-out steps; the step operations prepare it and read its fields.
    CYSettingOutTab* setOutTab() const { return m_setOutTab; }
    SetAlignTab* setAlignTab() const { return m_setAlignTab; }
    CYStepSeqItems* stepSeqItems() const { return m_stepSeqItems; }
    PostCastSurvTab* postCastSurvTab() const { return m_postCastSurvTab; }
    PreCastSurvTab* preCastSurvTab() const { return m_preCastSurvTab; }

    // ---- exports, printed reports and dumps (ai_frame_export.cpp) ----
    // Writes the assembly-control export with its progress window; false, the previous file intact, after a message
    // naming the file, or without one when the user cancelled.
    bool saveAssembleControl(const wxString& path, bool allComponents);
    // Appends the lines of the segment's rebuilt dump element; false, with a log line naming the reason, when its
    // data do not allow the rebuild. The model is not changed.
    bool buildCastingDataDump(AIStringList& lines, const FinSegment* segment);
    AiPrintSetup& printSetup() { return m_printSetup; }
    const wxString& lastExportPath() const { return m_lastExportPath; }
    const wxString& lastDxfPath() const { return m_lastDxfPath; }
    const wxString& lastDumpPath() const { return m_lastDumpPath; }

    // ---- information ----
    void logReleaseInfo();
    void logVersionHistory();

    // ---- state, for the commands and their tests ----
    CYCumulData& model() { return m_model; }
    const LVFileState& fileState() const { return m_file; }
    wxString currentFile() const;
    bool isIdle() const { return m_idle; }
    int autoSaveMinutes() const { return m_autoSave.AutoSaveMinutes; }
    int autoSaveAnyAccept() const { return m_autoSave.AutoSaveAnyAccept; }
    wxTimer& autoSaveTimer() { return m_autoSaveTimer; }
    const wxArrayString& recentMenuList() const { return m_recentMenuList; }
    AiLogFrame* logFrame() const { return m_logFrame; }
    AiTestEngineFrame* testEngine() const { return m_testEngine; }
    // The diagrams frame: hidden until "Diagram" shows it; closing it only hides it.
    AiDiaParent* diaParent() const { return m_diaParent; }
    void OnShowDiagrams(wxCommandEvent& event);
    wxWindow* pane(int index) const { return index >= 0 && index < kLvPaneCount ? m_panes[index] : nullptr; }
    wxWindow* controlArea() const { return m_controlArea; }
    AiControlArea* controlPane() const { return m_controlPane; }
    wxStaticText* paneCaption() const { return m_caption; }
    wxSplitterWindow* splitter() const { return m_splitter; }
    const AiViewSettings& layoutSettings() const { return m_layout; }
    const AIString& resetComponentRequest() const { return m_resetRequest; }

private:
    friend class AiIdleGuard;

    void buildMenus();
    void buildWindows();
    void readLayoutSettings();
    void restoreFrameGeometry(const LVFramePlacement& placement);
    void saveRegistrySettings();
    bool readProject(const wxString& path);
    wxString projectName(const wxString& path) const;
    void refreshAfterRead();
    // A refused file: the message, and the log window brought forward with the reader's own lines.
    void showOpenFailure(const wxString& caption, const wxString& text);

    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnStepKey(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnOpenProjectBak(wxCommandEvent& event);
    void OnOpenProjectRecent(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveProjectAs(wxCommandEvent& event);
    void OnOpenCastYard(wxCommandEvent& event);
    void OnSaveCastYard(wxCommandEvent& event);
    void OnAutoSaveSettings(wxCommandEvent& event);
    void OnLayoutSettings(wxCommandEvent& event);
    void OnShowLogging(wxCommandEvent& event);
    void OnShowTestEngine(wxCommandEvent& event);
    void OnShowHistory(wxCommandEvent& event);
    void OnLogReleaseInfo(wxCommandEvent& event);
    void OnLogVersionHistory(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnAutoSaveTimer(wxTimerEvent& event);
    void OnNewProject(wxCommandEvent& event);
    void OnNewClipProject(wxCommandEvent& event);
    // New Project and New by Clipboard: the same steps around their wizards.
    void runNewProjectWizard(bool byClipboard);
    void OnReTransfer(wxCommandEvent& event);
    void OnEditCastingSequence(wxCommandEvent& event);
    // ---- ai_frame_edit.cpp ----
    void bindEditCommands();
    void OnDefineLLSequence(wxCommandEvent& event);
    void OnEditLLSequence(wxCommandEvent& event);
    void OnGlobalPointsInput(wxCommandEvent& event);
    void OnGlobalPointsSystem(wxCommandEvent& event);
    void OnResetComponent(wxCommandEvent& event);
    // The model written to XML and read back, so that every derived value follows a change; panes, views and
    // diagram windows reloaded. False when the read refused it: the model is empty then and the file name cleared,
    // the user told.
    bool rebuildModel();
    // ---- exports, printed reports and dumps (ai_frame_export.cpp) ----
    void bindExportCommands();
    void OnSaveAssembleControl(wxCommandEvent& event);
    void OnSaveAsDXF(wxCommandEvent& event);
    void OnPrintGeneral(wxCommandEvent& event);
    void OnPreviewGeneral(wxCommandEvent& event);
    void OnPrintCastInfo(wxCommandEvent& event);
    void OnPreviewCastInfo(wxCommandEvent& event);
    void OnSpreadsheetCastInfo(wxCommandEvent& event);
    void OnCastDataDumpEdit(wxCommandEvent& event);
    void OnCastDataDumpFile(wxCommandEvent& event);
    void OnCastDataDumpClear(wxCommandEvent& event);
    // Fills the report and prints or previews it.
    void printReport(bool castInfo, bool preview);
    // Status bar and log say what was written where (a print on the default printer names none).
    void noteWritten(const wxString& what, const wxString& where);
    // Dump A (rebuilt from the cast segments, failures named in failed) or dump B (the stored dumps) as lines,
    // under a progress window; false, the lines to be dropped, when the user cancelled.
    bool castingDataDumpLines(bool dumpA, AIStringList& lines, AIStringList& failed);
    // After the casting sequences changed: control area, segment grid, both views.
    void refreshModelViews();
    // The open diagram windows with auto-reload on read the project again at the next turn of the event loop.
    void reloadDiagramsAfterCommand();
    // The model replaced its segments: no pane may keep one.
    void forgetStepSegments();
    // ---- casting-step helpers (ai_frame_steps.cpp) ----
    CYAlignMask alignMask() const;
    void occupiedMoulds(AIStringList& list, const FinSegment* segment) const;
    void prepareAlignStep(FinSegment* segment);
    void prepareAsCastStep(FinSegment* segment);
    // The step's pane for the kind, shown; kind 2 like 1 but without the sequence label when correcting.
    void openStepPane(FinSegment* segment, int kind, bool withLabel);
    bool acceptSettingOut(FinSegment* segment, AIString& action, AIString& remark);
    // A segment cast against this one that is already prepared in its mould or further: then it cannot be set
    // back; the user is told, naming it.
    bool refuseWhileSuccessorInMould(const FinSegment* segment);
    // Realigns the segments in their mould that match; their count.
    int realignMatching(const std::function<int(const FinSegment&)>& flagFor);

    CYCumulData m_model;
    wxWindow* m_panes[kLvPaneCount] = {};
    wxSplitterWindow* m_splitter = nullptr;
    wxWindow* m_paneArea = nullptr;
    wxWindow* m_controlArea = nullptr;
    AiControlArea* m_controlPane = nullptr;
    AiCastYardTab* m_castYardTab = nullptr;
    wxStaticText* m_caption = nullptr;
    LVFileState m_file;             // current file, modified flags, live recent list
    wxArrayString m_recentMenuList; // the recent list as read at start: the submenu's entries
    wxString m_lastCastYardFile;
    // The project and casting-yard files as last read or written here: a save asks before it writes over another
    // window's work.
    AiFileStamp m_projectStamp;
    AiFileStamp m_castYardStamp;
    AiAutoSaveWatch m_autoSaveWatch;
    AiLogFrame* m_logFrame = nullptr;
    AiTestEngineFrame* m_testEngine = nullptr;
    AiDiaParent* m_diaParent = nullptr;
    bool m_diagramsPlaced = false;
    bool m_diagramsReloadPending = false;
    bool m_releaseTest;
    AiWxHistory m_history;
    AiViewSettings m_layout{1, 11, 1, 1};
    bool m_idle = false;
    bool m_stepOpen = false;
    wxTimer m_autoSaveTimer;
    AiPaneKeys m_paneKeys;
    AutoSaveData m_autoSave{5, 1};
    AIString m_resetRequest;
    int* m_exitStatus = nullptr;
    AiGeneralTab* m_generalTab = nullptr;
    CYSettingOutTab* m_setOutTab = nullptr;
    SetAlignTab* m_setAlignTab = nullptr;         // pane 3
    CYStepSeqItems* m_stepSeqItems = nullptr;     // pane 5
    PostCastSurvTab* m_postCastSurvTab = nullptr; // pane 6
    PreCastSurvTab* m_preCastSurvTab = nullptr;   // pane 4
    wxString m_lastTransferFile;
    LVPendingSteps* m_pendingSteps = nullptr; // owned
    AiSizePos m_llSizePos;                    // the long-line preparation dialogs
    AiSizePos m_reposSizePos;                 // the repositioning dialog
    AIStringList m_llChoice;
    wxString m_lastExportPath; // each last path changes only after a successful write
    wxString m_lastDxfPath;
    wxString m_lastDumpPath;
    AiPrintSetup m_printSetup;
    AiSizePos m_castInfoSize; // of "Tabular Casting Info"
    std::unique_ptr<LvDumpSender> m_dumpSender;

    wxDECLARE_EVENT_TABLE();
};

// Clears the frame's idle flag while a command runs, so that the autosave tick waits; an inner command leaves it
// as the outer one holds it.
class AiIdleGuard {
public:
    explicit AiIdleGuard(AiFrame* frame) : m_frame(frame), m_wasIdle(frame->m_idle) { m_frame->m_idle = false; }
    // The outermost command ends with the focus on a shown control: an open, save or export with its progress
    // window, a dialog that replaced what had the focus.
    ~AiIdleGuard() {
        m_frame->m_idle = m_wasIdle;
        if (m_wasIdle)
            m_frame->keepFocusOnAControl();
    }
    AiIdleGuard(const AiIdleGuard&) = delete;
    AiIdleGuard& operator=(const AiIdleGuard&) = delete;

private:
    AiFrame* m_frame;
    bool m_wasIdle;
};

#endif

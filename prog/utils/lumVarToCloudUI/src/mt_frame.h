// minTorp's main window: the item table with its Input, Columns and Filter buttons, the result and statistics tables
// with the Evaluate button, the File menu's project commands and the recent-project list in the settings store.
#ifndef MINTORP_MT_FRAME_H
#define MINTORP_MT_FRAME_H

#include "ai_filestamp.h"
#include "ai_grid.h"
#include "ai_modaldialog.h"
#include "ai_panekeys.h"
#include "mt_evaldoc.h"

#include <wx/arrstr.h>
#include <wx/frame.h>

class AIProgress;
class AiLogFrame;
class Lv2ItemGrid;
class Lv2ResultGrid;
class Lv2StatixGrid;
class wxPanel;

// The program version, in the title and the release notes.
extern const char* const versionText;
// The settings key of the recent-project list.
extern const char* const kMinTorpRegKey;

// Menu ids of the main window.
enum MtFrameId {
    MtFrame_Exit = 6000,
    MtFrame_New = 6001,
    MtFrame_Open = 6002,
    MtFrame_RecentFirst = 6003,
    MtFrame_RecentLast = 6013,
    MtFrame_Save = 6014,
    MtFrame_ClearRecent = 6015,
    MtFrame_SaveAs = 6016,
    MtFrame_ViewLogging = 6017,
    MtFrame_About = 5014,
};

// Ids of the four buttons.
enum MtFrameButton {
    MtButton_Input = 0,
    MtButton_Columns = 1,
    MtButton_Filter = 2,
    MtButton_Evaluate = 3,
};

// The start title: "TAZU minTorp: " + " VS " + version.
wxString mtStartTitle();

class AiFrame : public wxFrame, public AiGridRemoteWindowBase {
public:
    explicit AiFrame(const wxString& title);
    // Writes the recent list to the settings store and flushes the clipboard.
    ~AiFrame() override;

    // Sets the changed flag and the title; nothing when the flag is unchanged and force is false.
    void updateTitle(bool changed, bool force);

    void paramChanged(const char* name) override;
    void gridChanged(const char* name) override;

    // True when the action may go on; "Yes" asks again until the project was written.
    bool askSaveBeforeAction(const wxString& action);
    // Reads the project into a fresh document; only on success the document is replaced and the inputs reloaded.
    // On false items, checks, grids, document, path, title and changed flag are as they were.
    bool openProject(const wxString& path);
    void openFromCommandLine(const wxString& path);
    bool saveProject(const wxString& path);
    // The Save As command; true when the project was written.
    bool saveAsProject();
    // Reads every input file again and replaces the items with theirs; the check list marks items by position. A
    // relative name that is not there from the working folder is read from the folder of the project file.
    // The reading shows its progress; on Cancel (false) the items are as they were, and the log and the status bar
    // say so.
    bool reloadInputs() { return reloadInputs(m_projectPath); }
    bool reloadInputs(const wxString& projectPath);
    // Appends the items of the input files to `items`; false when `progress` stopped it.
    bool readInputs(const AIStringList& files, DumpItemList& items, const wxString& projectPath, AIProgress* progress);
    // The grids and controls after the items changed, the check list applied.
    void showInputs();
    // Appends the items of one dump or lumVar project file; false when it could not be read.
    bool openFromFile(const char* path);
    // Puts the path at the head (an equal entry moves there) and keeps at most ten entries.
    static void addRecentFile(wxArrayString& list, const wxString& path);
    void getInfoFromRegistry();

    EvalDocument& document() { return m_document; }
    Lv2ItemGrid* itemGrid() const { return m_itemGrid; }
    Lv2ResultGrid* resultGrid() const { return m_resultGrid; }
    Lv2StatixGrid* statixGrid() const { return m_statixGrid; }
    // The panes F6 moves between: the items with their buttons, the results with theirs.
    wxPanel* itemPane() const { return m_itemPane; }
    wxPanel* resultPane() const { return m_resultPane; }
    AiLogFrame* logFrame() const { return m_logFrame; }
    const wxString& projectPath() const { return m_projectPath; }
    bool isChanged() const { return m_changed; }
    const wxArrayString& recentList() const { return m_recentList; }
    const wxArrayString& startRecentList() const { return m_startRecentList; }
    const AIString& resultFilterInfo() const { return m_resultFilterInfo; }

private:
    void buildMenus();
    void buildContent();
    void runButton(int id);
    void afterOpen(const wxString& path);
    void afterSave(const wxString& path);

    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnOpenProjectRecent(wxCommandEvent& event);
    void OnClearRecent(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveAsProject(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnViewLogging(wxCommandEvent& event);
    void OnUpdateViewLogging(wxUpdateUIEvent& event);
    void OnAbout(wxCommandEvent& event);

    wxArrayString m_recentList;
    wxArrayString m_startRecentList;
    wxString m_projectPath;
    // The project file as last read or written here: a save asks before it writes over another window's work.
    AiFileStamp m_projectStamp;
    bool m_changed = false;
    AiLogFrame* m_logFrame = nullptr;
    bool m_logShown = true;
    EvalDocument m_document;
    Lv2ItemGrid* m_itemGrid = nullptr;
    Lv2ResultGrid* m_resultGrid = nullptr;
    Lv2StatixGrid* m_statixGrid = nullptr;
    wxPanel* m_itemPane = nullptr;
    wxPanel* m_resultPane = nullptr;
    AiPaneKeys m_paneKeys;
    AiSizePos m_inputPlace;
    AiSizePos m_columnsPlace;
    AiSizePos m_filterPlace;
    AiSizePos m_evaluatePlace;
    AIString m_filterTemplates[kTextFilterCount];
    AIString m_evaluateTemplate;
    AIString m_resultFilterInfo;

    wxDECLARE_EVENT_TABLE();
};

// The main window as the program starts it: made with the start title, the project named on the command line
// opened (none for an empty path) and shown.
AiFrame* mtStartFrame(const wxString& projectPath);

// Writes the release notes to the log, one line per call.
void logReleaseNotes();

#endif

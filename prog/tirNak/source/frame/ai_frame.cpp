// The main frame: construction, menus, toolbar, panes, title, close handling, logs and toolbar commands.
#include "frame/ai_frame.h"

#include "ai_appicon.h"
#include "ai_displayfit.h"
#include "ai_layouthelpers.h"
#include "ai_logview.h"
#include "ai_msgdialog.h"
#include "ai_printout.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"
#include "ai_xmlwrite.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame_gate.h"
#include "frame/ai_log.h"
#include "frame/ai_projtree.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "tirnak_appicon.h"

#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/laywin.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sashwin.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>

// Builds the application's main MDI window and keeps its tree pane, log pane, toolbar and title in
// step with the project it owns. The constructor takes the stored settings first, then the font
// scale, the panes with their log targets, the menus and the toolbar, because the later steps read
// what the earlier ones set. Commands arrive through the event table, where whole id ranges share
// one handler, and pane changes end in layoutPanes(). The destructor takes things down in an order
// that leaves neither the tree nor the logging with a pointer to something already deleted.
const char* const kTirNakProjectTag = "Plomtri_Vexaduk";

const char* aiGuiVersion() {
    return "4.23";
}

// The suffix follows the version without a blank, and the GUI's own number comes after them in
// brackets, as in "(GUI 4.23)".
wxString aiTirNakStartTitle() {
    return _("TAZU tirNak: ") +
           wxString::Format(" %s%s (GUI %s)", tnProgramVersion(), tnProgramVersionSuffix(), aiGuiVersion());
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiFrame, wxMDIParentFrame)
    EVT_CLOSE(AiFrame::OnClose)
    EVT_MENU(AiFrameId_Exit, AiFrame::OnExit)
    EVT_MENU(AiFrameId_NewProject, AiFrame::OnNewProject)
    EVT_MENU(AiFrameId_OpenProject, AiFrame::OnOpenProject)
    EVT_MENU(AiFrameId_OpenProjectBak, AiFrame::OnOpenProjectBak)
    EVT_MENU_RANGE(AiFrameId_OpenRecentFirst, AiFrameId_OpenRecentLast, AiFrame::OnOpenProjectRecent)
    EVT_MENU(AiFrameId_SaveProject, AiFrame::OnSaveProject)
    EVT_MENU(AiFrameId_ClearRecent, AiFrame::OnClearRecentProjects)
    EVT_MENU(AiFrameId_SaveProjectAs, AiFrame::OnSaveProjectAs)
    EVT_MENU(AiFrameId_PrintReport, AiFrame::OnPrintReport)
    EVT_MENU(AiFrameId_PrintSetup, AiFrame::OnPrintSetup)
    EVT_MENU(AiFrameId_ReportPreview, AiFrame::OnReportPreview)
    EVT_MENU(AiFrameId_ReportToTable, AiFrame::OnReportToTable)
    EVT_MENU(AiFrameId_Settings, AiFrame::OnSettings)
    EVT_MENU(AiFrameId_LayoutSettings, AiFrame::OnLayoutSettings)
    EVT_MENU(AiFrameId_ClearLog, AiFrame::OnClearLog)
    EVT_MENU(AiFrameId_ViewLog, AiFrame::OnViewLog)
    EVT_MENU_RANGE(AiFrameId_Update, AiFrameId_CalcAll, AiFrame::OnRecalc)
    EVT_MENU(AiFrameId_UnfreezeAll, AiFrame::OnUnfreezeAll)
    EVT_MENU(AiFrameId_LogDepContent, AiFrame::OnLogDepContent)
    EVT_MENU(AiFrameId_LogClothoide, AiFrame::OnLogClothoide)
    EVT_MENU(AiFrameId_ChooseLanguage, AiFrame::OnChooseLanguage)
    EVT_MENU(AiFrameId_LogVersionInfo, AiFrame::OnLogVersionInfo)
    EVT_MENU(AiFrameId_LogReleaseInfo, AiFrame::OnLogReleaseInfo)
    EVT_MENU(AiFrameId_About, AiFrame::OnAbout)
    wx__DECLARE_EVT1(wxEVT_NULL, kEditAcceptedEventId, wxCommandEventHandler(AiFrame::OnEditAccepted))
    wx__DECLARE_EVT1(wxEVT_NULL, kTreeChangedEventId, wxCommandEventHandler(AiFrame::OnTreeChanged))
    EVT_SIZE(AiFrame::OnSize)
    EVT_MENU(AiFrameId_CloseChild, AiFrame::OnCloseChild)
    EVT_SASH_DRAGGED_RANGE(AiFrameId_TreePane, AiFrameId_LogPane, AiFrame::OnSashDrag)
    EVT_TOOL_RANGE(AiFrameTool_Fit, AiFrameTool_Arrange, AiFrame::OnToolbar)
    EVT_TIMER(AiFrameId_AutoSaveTimer, AiFrame::OnAutoSaveTimer)
wxEND_EVENT_TABLE()
    // clang-format on

    AiFrame::AiFrame(const wxString& title)
    : wxMDIParentFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(500, 500),
                       wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL),
      m_tree(nullptr), m_project(new TirNakProject), m_treePane(nullptr), m_logPane(nullptr), m_notebook(nullptr),
      m_previousLog(nullptr), m_treePaneShown(false), m_logPaneShown(true),
      m_modified(false), m_changedSinceAutoSave(false), m_timerGate(false), m_undoActive(true),
      m_autoSaveTimer(this, AiFrameId_AutoSaveTimer), m_printSetup(new AiPrintSetup) {
    // Both arrays stay null until buildPanes() fills them.
    std::fill(m_logCtrls, m_logCtrls + 4, nullptr);
    std::fill(m_logPages, m_logPages + 4, nullptr);
    m_project->m_projectFrame = this;
    aiSettingsDefaults(&m_settings);
    aiViewSettingsDefaults(&m_viewSettings);
    // Once per process: a second frame (tests) would add every handler again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    setAIXmlWriteIndent(1, 0);

    // Runs between the defaults set above and the first reads of m_viewSettings below, so the
    // scale and the fonts follow what is set by then.
    readFontsFromRegistry();
    // The automatic size is the pixel height of the frame's own font, with 11 as the fallback when
    // that height is not positive. Otherwise the size from the settings is used as it is.
    if (m_viewSettings.FontSizeAuto)
        setAiGuiScale(GetFont().GetPixelSize().y > 0 ? GetFont().GetPixelSize().y : 11, true);
    else
        setAiGuiScale(m_viewSettings.FontSizePix, false);
    // With the automatic setting the GLUT font is picked from getAiGuiScale(), so this has to come
    // after the scale is set.
    if (m_viewSettings.GlutFontAuto)
        aiSetGlutFontBySize(getAiGuiScale());
    else
        aiSetGlutFontByIndex(m_viewSettings.GlutFont);
    applyAiFont(this);
    aiSetAppIcon(this, tirNakAppIcon());

    // The panes come before the start message below because buildPanes() also installs this
    // frame's log targets. Logged earlier, the message would go to the target in force before.
    buildPanes();
    // Stays ahead of the menus and the toolbar: buildMenus() reads m_recentMenuList and
    // m_logPaneShown once, while it builds, and recreateToolbar() reads the recent list too.
    getInfoFromRegistry();
    aiLogMessage(0, "TAZU tirNak %s%s (GUI %s) started", tnProgramVersion(), tnProgramVersionSuffix(), aiGuiVersion());
    buildMenus();
    recreateToolbar();
    CreateStatusBar(2);
    SetStatusText(_("Welcome to TirNak!"), 0);

    // The two keys send the same ids as the Save Project and Update menu items and so reach the
    // same handlers.
    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_CTRL, 'S', AiFrameId_SaveProject);
    keys[1].Set(wxACCEL_CTRL, 'R', AiFrameId_Update);
    SetAcceleratorTable(wxAcceleratorTable(2, keys));

    // Zero or a negative number of minutes leaves the timer off.
    if (m_settings.AutoSaveMinutes > 0)
        startAutoSaveTimer(m_settings.AutoSaveMinutes);
    // The keyboard is never on nothing; the frame's own keys come first (bound last, called first).
    m_paneKeys.attach(this, [this] { return panes(); });
    Bind(wxEVT_CHAR_HOOK, &AiFrame::OnCharHook, this);

    readPlacementFromRegistry();
    aiFitToDisplay(this);
    aiRealizeBeforeShow(this);
    // Scaled by the GUI scale, so it needs the scale chosen further up.
    const wxSize reportSize = aiScaledSize(300, 300);
    m_reportPlacement.width = reportSize.x;
    m_reportPlacement.height = reportSize.y;
    // Starts as false and is set last, so code that tests it can tell a frame still under
    // construction from a finished one.
    m_timerGate = true;
}

// The order matters. The timer stops before the project goes, and the placement is written while
// the panes still exist. The log targets stay in force until the project is deleted, so messages
// logged during its deletion still have pages to go to.
AiFrame::~AiFrame() {
    m_autoSaveTimer.Stop();
    writeRecentAndPlacement();
    // Flush() hands the copied data over to the system, so it can still be pasted after the
    // program has ended.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Flush();
        wxTheClipboard->Close();
    }
    // The tree's records point into the project: they go first, their frames detached.
    if (m_tree) {
        // The tree is a child window and is destroyed by the base class after this body, so it
        // must also let go of the project pointer, not just of its records.
        m_tree->clearTree();
        m_tree->setProject(nullptr);
    }
    delete m_project;
    m_project = nullptr;
    delete m_printSetup;
    // The warning and error pages are unhooked before the loop below deletes the targets they
    // point to.
    aiSetWarningLogPage(nullptr);
    aiSetErrorLogPage(nullptr);
    // Back to the target in force before the frame; ours write into pages that go with the frame.
    wxLog* ours = wxLog::SetActiveTarget(m_previousLog);
    // SetActiveTarget() gives back the target that was active until now. If it is one of
    // m_logPages, the loop below deletes it, and deleting it here as well would free it twice. A
    // target that someone else installed in the meantime is in no such list and is deleted here.
    if (std::find(std::begin(m_logPages), std::end(m_logPages), ours) == std::end(m_logPages))
        delete ours;
    // The targets are no windows, so nothing but this loop frees them. The views they write into
    // are children of the notebook and go with it.
    for (AiLogViewTarget*& page : m_logPages) {
        delete page;
        page = nullptr;
    }
}

// Creates the two sash panes, the tree in one and the four log pages in the other, then redirects
// logging into those pages. Must run once, before anything uses m_tree, m_treePane, m_logPane or
// getLogCtrl().
void AiFrame::buildPanes() {
    m_treePane = new wxSashLayoutWindow(this, AiFrameId_TreePane, wxDefaultPosition, aiScaledSize(200, 30),
                                        wxNO_BORDER | wxSW_3D | wxCLIP_CHILDREN, "layoutWindow");
    // A vertical pane gets its height from the layout, so just the width counts here. That is why
    // later calls pass -1 for the height.
    m_treePane->SetDefaultSize(aiScaledSize(100, 700));
    m_treePane->SetOrientation(wxLAYOUT_VERTICAL);
    m_treePane->SetAlignment(wxLAYOUT_LEFT);
    m_treePane->SetSashVisible(wxSASH_RIGHT, true);
    // Matches m_treePaneShown, which starts as false. showTreePane() changes both together.
    m_treePane->Hide();
    m_tree = new AiProjTree(m_treePane, this, m_project, &m_settings, AiFrameId_Tree);

    // The layout gives out space in the order the panes were created. The tree pane comes first
    // and takes the full height on the left, and the log pane gets the width that remains.
    // Swapping the two would put the log under the whole frame.
    m_logPane = new wxSashLayoutWindow(this, AiFrameId_LogPane, wxDefaultPosition, aiScaledSize(200, 30),
                                       wxNO_BORDER | wxSW_3D | wxCLIP_CHILDREN, "layoutWindow");
    m_logPane->SetDefaultSize(aiScaledSize(100, 100));
    m_logPane->SetOrientation(wxLAYOUT_HORIZONTAL);
    m_logPane->SetAlignment(wxLAYOUT_BOTTOM);
    m_logPane->SetSashVisible(wxSASH_TOP, true);
    m_notebook = new wxNotebook(m_logPane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
    // The order must match the AiLogPage_ constants, since they are used as indexes into
    // m_logPages.
    static const char* const pages[4] = {"General", "IO", "Warning", "Error"};
    for (int i = 0; i < 4; ++i) {
        m_logCtrls[i] = new AiLogView(m_notebook);
        m_notebook->AddPage(m_logCtrls[i], wxGetTranslation(pages[i]));
    }
    aiKeepWhole(m_notebook);
    // View i and target i belong together, and getLogCtrl() relies on this when it returns a
    // page's view through its target.
    for (int i = 0; i < 4; ++i)
        m_logPages[i] = new AiLogViewTarget(m_logCtrls[i]);
    // The earlier target is kept, not deleted, because the destructor puts it back.
    m_previousLog = wxLog::SetActiveTarget(m_logPages[AiLogPage_General]);
    aiSetWarningLogPage(m_logPages[AiLogPage_Warning]);
    aiSetErrorLogPage(m_logPages[AiLogPage_Error]);
    aiInstallGuiLogSink();
}

void AiFrame::buildMenus() {
    wxMenu* file = new wxMenu;
    file->Append(AiFrameId_NewProject, _("New Project"), _("New ProjectFile"));
    file->Append(AiFrameId_OpenProject, _("Open Project"), _("Open a ProjectFile"));
    file->AppendSeparator();
    file->Append(AiFrameId_SaveProject, _("Save Project\tCtrl+S"), _("Save ProjectFile"));
    file->Append(AiFrameId_SaveProjectAs, _("Save Project As"), _("Save ProjectFile get Filename"));
    file->AppendSeparator();
    // Without recent projects both the submenu and its Clear entry are left out. The list is read
    // just here, so later changes to it show up once the menus are built again.
    if (!m_recentMenuList.IsEmpty()) {
        wxMenu* recent = new wxMenu;
        // Entry i gets the id AiFrameId_OpenRecentFirst + i. The cap keeps a long list inside the
        // id range that the event table sends to OnOpenProjectRecent, so that no entry takes the
        // id of another command.
        const int count =
            std::min<int>(m_recentMenuList.GetCount(), AiFrameId_OpenRecentLast - AiFrameId_OpenRecentFirst + 1);
        for (int i = 0; i < count; ++i)
            recent->Append(AiFrameId_OpenRecentFirst + i, m_recentMenuList[i], m_recentMenuList[i]);
        file->AppendSubMenu(recent, _("Open Recent Projects"), wxEmptyString);
        file->Append(AiFrameId_ClearRecent, _("Clear Recent Projects"),
                     _("Clears recent project list, needs programm restart to take effect"));
        file->AppendSeparator();
    }
    file->Append(AiFrameId_PrintReport, _("Print Report"), _("Print entire project"));
    file->Append(AiFrameId_ReportPreview, _("Report Preview"), _("Report Preview"));
    file->Append(AiFrameId_ReportToTable, _("Report To Table"), _("Report To Table"));
    file->AppendSeparator();
    file->Append(AiFrameId_OpenProjectBak, _("Open Project backup"), _("Open ProjectFile from autosave"));
    file->AppendSeparator();
    file->Append(AiFrameId_Exit, _("E&xit\tAlt+X"), _("Quit this program"));

    wxMenu* calculate = new wxMenu;
    // This entry and the next share OnRecalc through an id range in the event table, so an id
    // placed between the two constants would end up there too.
    calculate->Append(AiFrameId_Update, _("Update\tCtrl+R"), _("Re-Calculate (update) all items"));
    calculate->Append(AiFrameId_CalcAll, _("All"), _("Calculate all items"));
    calculate->AppendSeparator();
    calculate->Append(AiFrameId_UnfreezeAll, _("Unfreeze all"), _("Unfreeze all"));

    wxMenu* options = new wxMenu;
    options->Append(AiFrameId_Settings, _("Settings"), _("Set project settings"));

    wxMenu* view = new wxMenu;
    view->Append(AiFrameId_LayoutSettings, _("Layout Settings"), _("Set layout settings"));
    view->AppendCheckItem(AiFrameId_ViewLog, _("Logging"), _("Logging"));
    // Sets the first check mark from the pane's state. From then on OnViewLog() takes the state
    // from the menu item.
    view->Check(AiFrameId_ViewLog, m_logPaneShown);
    view->Append(AiFrameId_ClearLog, _("Clear Log"), _("Clear all logs"));

    // GTK's child frames are notebook pages without a close box.
    wxMenu* window = new wxMenu;
    window->Append(AiFrameId_CloseChild, _("Close\tCtrl+W"), _("Close the active window"));

    wxMenu* help = new wxMenu;
    help->Append(AiFrameId_LogReleaseInfo, _("Log Release Info"), _("Log Release Info"));
    wxMenu* details = new wxMenu;
    details->Append(AiFrameId_LogVersionInfo, _("Log Version Info"), _("Log Version Info"));
    details->Append(AiFrameId_LogClothoide, _("Log clothoide"), _("Testing unity clothoide"));
    details->Append(AiFrameId_LogDepContent, _("Log depContent"), _("developer stuff..."));
    help->AppendSubMenu(details, _("Details"), wxEmptyString);
    help->AppendSeparator();
    help->Append(AiFrameId_About, _("&About"), _("Show about dialog"));

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(calculate, _("&Calculate"));
    bar->Append(options, _("Options"));
    bar->Append(view, _("&View"));
    bar->Append(window, _("&Window"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void AiFrame::recreateToolbar() {
    // wxWidgets refuses to create a second toolbar while the frame has one, so the old one is
    // detached first and then deleted.
    if (wxToolBar* old = GetToolBar()) {
        SetToolBar(nullptr);
        delete old;
    }
    wxToolBar* tools = CreateToolBar(wxTB_FLAT | wxTB_TEXT | wxTB_HORIZONTAL);
    aiLogMessage(0, "AiFrame::recreateToolbar m_countUndoAvail %d, m_curStepRedo %d", m_undo.available(),
                 m_undo.redoCount());
    const wxSize size = aiScaledSize(16, 15);
    auto art = [&size](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, size); };
    tools->AddTool(AiFrameTool_Fit, _("Fit"), art(wxART_LIST_VIEW), _("Fit project tree"), wxITEM_NORMAL);
    tools->SetToolLongHelp(AiFrameTool_Fit, _("Fit project tree"));
    // Entry 0 is what the Recent tool's long help names. With an empty list the text ends after
    // the prefix and the tool is disabled below.
    const wxString recent = m_recentMenuList.IsEmpty() ? wxString() : m_recentMenuList[0];
    tools->AddTool(AiFrameTool_Recent, _("Recent"), art(wxART_FILE_OPEN), _("Open recent Project"), wxITEM_NORMAL);
    tools->SetToolLongHelp(AiFrameTool_Recent, _("Open project: ") + recent);
    tools->AddSeparator();
    tools->AddTool(AiFrameTool_Undo, _("Undo"), art(wxART_UNDO), _("Undo"), wxITEM_NORMAL);
    tools->SetToolLongHelp(AiFrameTool_Undo, _("Undo"));
    tools->AddTool(AiFrameTool_Redo, _("Redo"), art(wxART_REDO), _("Redo"), wxITEM_NORMAL);
    tools->SetToolLongHelp(AiFrameTool_Redo, _("Redo"));
    tools->AddSeparator();
    tools->AddTool(AiFrameTool_Arrange, _("Arrange"), art(wxART_TIP), _("Arrange frames to fill entire space"),
                   wxITEM_NORMAL);
    tools->SetToolLongHelp(AiFrameTool_Arrange, _("Arrange frames to fill entire space"));
    // A new toolbar starts with its tools enabled, so the states are set here by the same
    // conditions that showTreePane() and updateUndoTools() use. Change them together, or a rebuilt
    // toolbar will disagree with an updated one.
    tools->EnableTool(AiFrameTool_Fit, m_treePaneShown);
    tools->EnableTool(AiFrameTool_Recent, !m_recentMenuList.IsEmpty());
    tools->EnableTool(AiFrameTool_Undo, m_undoActive && m_undo.available() > 0);
    tools->EnableTool(AiFrameTool_Redo, m_undoActive && m_undo.redoCount() > 0);
    tools->Realize();
}

// Records the modified state and shows it as a star before the file name. With `force` the title
// is written even if the state is the same, which is needed when the file name may have changed.
void AiFrame::updateTitle(bool changed, bool force) {
    if (m_tree)
        m_tree->renameItems();
    // Set before the early return on purpose. With m_modified already true, a further change
    // leaves the title alone but must still raise this flag.
    m_changedSinceAutoSave = changed;
    if (changed == m_modified && !force)
        return;
    m_modified = changed;
    wxString title = _("TAZU tirNak: ");
    if (m_modified)
        title += " * ";
    SetTitle(title + m_fileName);
}

// Shows or hides the tree pane together with its Fit tool. The pane's space is shared out afresh
// by layoutPanes(), since showing or hiding it does not move its neighbours.
void AiFrame::showTreePane(bool show) {
    if (show == m_treePaneShown)
        return;
    m_treePaneShown = show;
    if (wxToolBar* tools = GetToolBar()) {
        tools->EnableTool(AiFrameTool_Fit, show);
        tools->Realize();
    }
    m_treePane->Show(show);
    layoutPanes();
    GetClientWindow()->Refresh();
}

// Brings the Undo and Redo tools in line with the undo ring. With m_undoActive off both are
// disabled even if the ring holds steps. Realize() runs just when a state has flipped, so frequent
// calls are cheap.
void AiFrame::updateUndoTools() {
    wxToolBar* tools = GetToolBar();
    if (!tools)
        return;
    const bool undo = m_undoActive && m_undo.available() > 0;
    const bool redo = m_undoActive && m_undo.redoCount() > 0;
    bool changed = false;
    if (tools->GetToolEnabled(AiFrameTool_Undo) != undo) {
        tools->EnableTool(AiFrameTool_Undo, undo);
        changed = true;
    }
    if (tools->GetToolEnabled(AiFrameTool_Redo) != redo) {
        tools->EnableTool(AiFrameTool_Redo, redo);
        changed = true;
    }
    if (changed)
        tools->Realize();
}

void AiFrame::fitTreePane() {
    if (!m_treePaneShown)
        return;
    // The generic tree scrolls in units of several pixels: take the width of its content in pixels.
    int width = std::max(m_tree->GetVirtualSize().x, m_tree->GetBestSize().x) + 10;
    // Leaves room for the vertical scrollbar when the tree has one.
    if (m_tree->GetScrollRange(wxVERTICAL) > 1)
        width += 15;
    const int clientWidth = GetClientSize().x;
    // Content 300 pixels wide gives 310, or 325 with a scrollbar. In a client area 300 wide this
    // is cut to 290, so a strip of the frame beside the pane stays in reach.
    m_treePane->SetDefaultSize(wxSize(std::min(std::max(width, 10), clientWidth - 10), -1));
    layoutPanes();
    GetClientWindow()->Refresh();
}

// A page number outside 0 to 3 gives null. For the others buildPanes() must have run, since the
// view is reached through the target.
AiLogView* AiFrame::getLogCtrl(int page) const {
    return page >= 0 && page < 4 ? m_logPages[page]->view() : nullptr;
}

void AiFrame::clearLogs() {
    for (int page : {AiLogPage_General, AiLogPage_IO, AiLogPage_Error, AiLogPage_Warning})
        m_logPages[page]->clear();
    // Logged after the clearing, or it would be wiped with the rest.
    aiLogMessage(0, "All logs Cleared");
}

void AiFrame::OnClose(wxCloseEvent& event) {
    // Takes the keyboard away from the control being edited before acceptAndAskSave() looks at
    // pending changes.
    SetFocus();
    // When the close cannot be vetoed, the question is not asked at all and the frame goes without
    // it. Skip() below lets the default handling destroy the window.
    if (event.CanVeto() && !acceptAndAskSave(_("close application"))) {
        event.Veto();
        return;
    }
    event.Skip();
}

void AiFrame::OnExit(wxCommandEvent&) {
    // False keeps the close vetoable, so OnClose() can still ask about unsaved changes. True would
    // pass over the question.
    Close(false);
}

void AiFrame::OnClearLog(wxCommandEvent&) {
    clearLogs();
}

// The menu item has already flipped when this runs, so its state is taken over, not toggled again.
void AiFrame::OnViewLog(wxCommandEvent& event) {
    m_logPaneShown = event.IsChecked();
    wxLogDebug(m_logPaneShown ? "OnViewLog checked" : "OnViewLog unchecked");
    m_logPane->Show(m_logPaneShown);
    layoutPanes();
    GetClientWindow()->Refresh();
}

// Reached by a command event of type wxEVT_NULL with the id kEditAcceptedEventId. The update is
// forced, so the title is written again even if the project was already marked as modified.
void AiFrame::OnEditAccepted(wxCommandEvent&) {
    updateTitle(true, true);
}

void AiFrame::OnTreeChanged(wxCommandEvent&) {
    updateTitle(true, true);
}

// The event is not skipped, so placing the panes and the client window is left to layoutPanes().
void AiFrame::OnSize(wxSizeEvent&) {
    layoutPanes();
}

void AiFrame::layoutPanes() {
    const wxSize client = GetClientSize();
    const int room = aiScale(20);
    // A frame too small to divide, such as one not yet sized, keeps its panes as they are.
    if (client.x <= room || client.y <= room)
        return;
    wxLayoutAlgorithm().LayoutMDIFrame(this);
}

wxSize AiFrame::leastLogPaneSize() const {
    // The pane's sash edge lies around the notebook.
    const wxSize edge = m_logPane->GetSize() - m_notebook->GetSize();
    // With a pane 110 high around a notebook 104 high, the edge is 6, and a notebook minimum of 80
    // gives 86. A notebook larger than its pane, possible before the first layout, counts as an
    // edge of 0.
    return m_notebook->GetMinSize() + wxSize(std::max(edge.x, 0), std::max(edge.y, 0));
}

void AiFrame::OnSashDrag(wxSashEvent& event) {
    // A drag that ended outside the permitted range leaves the sizes alone.
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE)
        return;
    const wxSize client = GetClientSize();
    const wxRect rect = event.GetDragRect();
    // The log pane lies below the tree pane's right: neither drag leaves its notebook less than it draws in.
    const wxSize log = m_logPaneShown ? leastLogPaneSize() : wxSize(10, 10);
    // In a client area of 1000 by 600 with a least log size of 250 by 86, a tree pane dragged to
    // 900 stops at 750 and one dragged to 3 stops at 10. A log pane dragged to 40 stays at 86 and
    // one dragged to 700 stops at 590. With the log pane hidden the limits fall back to 10.
    if (event.GetId() == AiFrameId_TreePane)
        m_treePane->SetDefaultSize(wxSize(std::max(std::min(rect.width, client.x - std::max(log.x, 10)), 10), -1));
    else if (event.GetId() == AiFrameId_LogPane)
        m_logPane->SetDefaultSize(wxSize(-1, std::min(std::max(rect.height, std::max(log.y, 10)), client.y - 10)));
    // SetDefaultSize() just stores the wish, and the layout is what moves the windows.
    layoutPanes();
    GetClientWindow()->Refresh();
}

void AiFrame::OnToolbar(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiFrameTool_Fit:
            fitTreePane();
            break;
        case AiFrameTool_Recent:
            // Opens entry 0 of m_recentList, while the tool's help text names entry 0 of
            // m_recentMenuList, so the two lists must keep the same order.
            openRecentFromList(m_recentList, 0, true);
            break;
        case AiFrameTool_ClearLogs:
            clearLogs();
            break;
        case AiFrameTool_Undo:
            comitUndo();
            break;
        case AiFrameTool_Redo:
            comitRedo();
            break;
        case AiFrameTool_Arrange:
            aiFrameFit(nullptr);
            break;
        default:
            break;
    }
}

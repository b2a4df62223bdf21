// The main frame's structure: construction, menus and tool bar, titles, panes, release-test actions and closing.
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_appicon.h"
#include "ai_diatab.h"
#include "ai_displayfit.h"
#include "ai_glhelpers.h"
#include "ai_guireleasetestengine.h"
#include "ai_layouthelpers.h"
#include "ai_pathtext.h"
#include "ai_rtefile.h"
#include "ai_wxstring.h"
#include "ai_xmlwrite.h"
#include "diagram/hr_diaparent.h"
#include "dialogs/hr_help.h"
#include "hastrove_appicon.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_logframe.h"

#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <cstring>
#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(AiFrame, wxFrame)
    EVT_MENU(AiFrameId_NewFromTransfer, AiFrame::OnNewProject)
    EVT_MENU(AiFrameId_NewFromTable, AiFrame::OnNewProject)
    EVT_MENU(AiFrameId_AddFromTransfer, AiFrame::OnAddCompToProject)
    EVT_MENU(AiFrameId_AddFromTable, AiFrame::OnAddCompToProject)
    EVT_MENU(AiFrameId_UpdateFromTransfer, AiFrame::OnUpdateComponent)
    EVT_MENU(AiFrameId_AddProject, AiFrame::OnAddProjToProject)
    EVT_MENU(AiFrameId_DeleteComponents, AiFrame::OnDeleteComponents)
    EVT_MENU(AiFrameId_RenameComponents, AiFrame::OnRenameComponents)
    EVT_MENU(AiFrameId_OpenProject, AiFrame::OnOpenProject)
    EVT_MENU(AiFrameId_OpenProjectBak, AiFrame::OnOpenProjectBak)
    EVT_MENU_RANGE(AiFrameId_OpenRecentFirst, AiFrameId_OpenRecentLast, AiFrame::OnOpenProjectRecent)
    EVT_MENU(AiFrameId_SaveProject, AiFrame::OnSaveProject)
    EVT_MENU(AiFrameId_SaveProjectAs, AiFrame::OnSaveProjectAs)
    EVT_MENU(AiFrameId_Logging, AiFrame::OnLogging)
    EVT_MENU(AiFrameId_ShowDiagrams, AiFrame::OnShowDiagrams)
    EVT_MENU(AiFrameId_SaveDxf, AiFrame::OnSaveDxf)
    EVT_MENU(AiFrameId_ReportCurrentShims, AiFrame::OnShimReport)
    EVT_MENU(AiFrameId_ReportAllShims, AiFrame::OnShimReport)
    EVT_MENU(AiFrameId_Manual, AiFrame::OnManual)
    EVT_MENU(AiFrameId_ReleaseInfo, AiFrame::OnReleaseInfo)
    EVT_MENU(AiFrameId_ShowHistory, AiFrame::OnShowHistory)
    EVT_MENU(AiFrameId_LogVersionInfo, AiFrame::OnLogVersionInfo)
    EVT_MENU(AiFrameId_Homepage, AiFrame::OnHomepage)
    EVT_MENU(AiFrameId_About, AiFrame::OnAbout)
    EVT_MENU(AiFrameId_AutoSaveSettings, AiFrame::onAutoSaveSettings)
    EVT_MENU(AiFrameId_LayoutSizes, AiFrame::onLayoutSizes)
    EVT_MENU(AiFrameId_CompleteSegStateData, AiFrame::OnCompleteSegStateData)
    EVT_MENU(AiFrameId_CheckSemiLocalPositions, AiFrame::OnCheckSemiLocalPositions)
    EVT_MENU(AiFrameId_ToolRecent, AiFrame::OnToolRecent)
    EVT_MENU(AiFrameId_Exit, AiFrame::OnExit)
    EVT_TIMER(AiFrameId_AutoSaveTimer, AiFrame::OnAutoSaveTimer)
    EVT_CLOSE(AiFrame::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

wxString hrStartTitle() {
    return wxString("TAZU hastRove: ") + wxString::Format("(VS '%s-%s')", getDataVersionText(), getGuiVersionText());
}

// Builds in a fixed order: the GUI scale and font, the stored recent list, the menus, the hidden
// helper windows, the panes in the splitter, and last the placement, the timer and the test
// engine's registrations. Later steps use the pointers that earlier ones set, so a new step
// belongs after whatever it reads.
AiFrame::AiFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(500, 500)), AiTERemoteWindowBase(nullptr),
      m_autoSaveTimer(this, AiFrameId_AutoSaveTimer) {
    // The scale in force is put into the sizes before the stored ones are read.
    m_laySizes.FontSizePoints = getAiGuiScale();
    // The PNG handler stands for the whole set: where it is already registered, the image handlers
    // are not registered again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();

    readLayoutSizes();
    // A font that does not tell its pixel height keeps the library's design height.
    m_desktopFontPixels = GetFont().GetPixelSize().y > 0 ? GetFont().GetPixelSize().y : 11;
    // A custom size wins over the desktop font. Otherwise the pixel height taken just above
    // becomes the scale, 11 where the font told none.
    if (m_laySizes.UseCustom == 1)
        setAiGuiScale(m_laySizes.FontSizePoints, false);
    else
        setAiGuiScale(m_desktopFontPixels, true);
    // The GLUT font and the frame's font are both set after the scale is settled, and before the
    // menus, panes and dialogs are built.
    aiSetGlutFontBySize(getAiGuiScale());
    applyAiFont(this);
    aiSetAppIcon(this, hastRoveAppIcon());

    setAIXmlWriteIndent(1, 0);
    // Must run before the menus and the tool bar are built: both look at the recent lists once,
    // and leave out their recent entries when the lists are empty.
    readRecentList();
    buildMenus();
    buildToolBar();

    m_logFrame = new AiLogFrame(this, "TAZUhastRove logging frame");
    m_logFrame->SetSize(aiScaledSize(500, 500));
    m_logFrame->Hide();
    // After the log window exists: a missing keys file is logged there, not in a message box at start.
    readHelpKeys();
    m_testEngine = new AiTestEngineFrame(this, this);
    m_testEngine->SetSize(aiScaledSize(500, 500));
    m_testEngine->Hide();
    // The same engine window is kept in two places: the rename and update dialogs are given
    // m_engine, and the model reaches it through its settings. The destructor clears both.
    m_engine = m_testEngine;
    m_data.Settings.RelTestEngine = m_testEngine;

    wxBoxSizer* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH | wxSP_NO_XP_THEME,
                                      "splitter");
    // When the frame is resized, the left side takes 80 percent of the difference: 100 pixels more
    // give 80 to the pane area and 20 to the control area.
    m_splitter->SetSashGravity(0.8);
    // A minimum above zero keeps the user from dragging a side shut, which would unsplit the
    // window.
    m_splitter->SetMinimumPaneSize(10);
    m_paneArea = new AiOnSizeWindow(m_splitter);
    wxBoxSizer* paneSizer = new wxBoxSizer(wxVERTICAL);

    m_generalTab = new AiGeneralTab(m_paneArea, &m_data, &m_paneCalls);
    // The file name is handed over as a function, not as a text: the frame is built before a
    // project is open, and each call gives the name that is current then.
    m_diaParent = hrCreateDiaParent(m_data, [this] { return aiPathBytes(m_curFileName); });
    m_diagrams.reset(new HrDiagramsLink(m_diaParent, &m_paneCalls));
    // The model gets a plain pointer, while m_diagrams keeps the ownership. The destructor sets
    // the model's pointer to null before the diagrams frame is deleted.
    m_data.DiaParent = m_diagrams.get();
    m_curPane = m_generalTab;
    m_generalTab->Hide();
    m_generalTab->Show();
    paneSizer->Add(m_generalTab, 10, wxEXPAND);
    m_paneArea->SetSizer(paneSizer);
    paneSizer->SetSizeHints(m_paneArea);

    // Set before the control area is created, which is handed the model and so finds the history
    // and the frame in place.
    m_data.History = &m_history;
    m_data.Frame = this;

    m_controlArea = new AiControlArea(m_splitter, &m_data, &m_paneCalls);
    m_splitter->SplitVertically(m_paneArea, m_controlArea, kHRFirstSash);
    frameSizer->Add(m_splitter, 100, wxEXPAND);

    // Two fields: the welcome text stands in the first, where wxWidgets by default also shows the
    // help text of the menu entry under the mouse.
    CreateStatusBar(2);
    SetStatusText(_("Welcome to HastRove!"), 0);
    SetSizer(frameSizer);
    SetMinSize(aiSplitFrameLeastSize(this, m_splitter, aiScaledSize(300, 100)));
    // The sash stands at 150 of the first frame: split before the splitter had its size, it would move by the
    // gravity as the frame lays it out.
    Layout();
    m_splitter->SetSashPosition(kHRFirstSash);

    // Sends the same command id as the menu entry, so OnSaveProject serves both ways.
    wxAcceleratorEntry save(wxACCEL_CTRL, 'S', AiFrameId_SaveProject);
    SetAcceleratorTable(wxAcceleratorTable(1, &save));

    // The stored placement comes first and the fit to the display second, so that it is the
    // restored rectangle that gets fitted.
    restoreFrameGeometry();
    aiFitToDisplay(this);
    // Sized by its client area: under a window manager wx otherwise maps the frame first at a sliver while it
    // learns the borders, and GTK squeezes the menu bar into it.
    SetClientSize(GetClientSize());
    readAutoSaveSettings();
    // The setting is in minutes and the timer counts milliseconds: 5 minutes become 300000. With 0
    // or less the timer is not started, so no autosave event arrives.
    if (m_autoSaveData.AutoSaveMinutes > 0)
        m_autoSaveTimer.Start(m_autoSaveData.AutoSaveMinutes * 60000, wxTIMER_CONTINUOUS);

    // F6 and Ctrl+Tab (Shift: backwards) move between the pane and the control area, Tab walks the frame's
    // controls, Alt and a letter press the button of that mnemonic; the keys never rest on nothing.
    m_paneKeys.attach(this, [this] { return std::vector<wxWindow*>{m_paneArea, m_controlArea}; });

    // Comes last because the panes must exist to be registered. The names are the ones under which
    // the engine is told of the windows, so recorded tests may depend on them.
    m_testEngine->pushWindow(this, this, "AiFrame");
    m_testEngine->registerWindow(this, this, "AiFrame");
    m_testEngine->registerWindow(m_generalTab, m_generalTab, "WinGeneral");
    m_testEngine->registerWindow(m_controlArea, m_controlArea, "WinAiControlArea");
}

// Takes things down in the order of who points at whom: timer and settings first, then the shared
// pointers, then the windows. The children are destroyed here by hand because the members, the
// model among them, go before the wxFrame base would destroy its children.
AiFrame::~AiFrame() {
    // Stopped first, so that no autosave can start while the frame is being taken apart.
    m_autoSaveTimer.Stop();
    saveRegistrySettings();
    // Flushing hands the copied data to the system, so that it can still be pasted after the
    // program has ended.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Flush();
        wxTheClipboard->Close();
    }
    // The pointers are cleared while the windows still stand: code that checks them during the
    // destruction finds null and not a window that is half gone.
    m_data.Frame = nullptr;
    m_data.GeneralPane = nullptr;
    m_data.ControlArea = nullptr;
    m_data.DiaParent = nullptr;
    m_data.Settings.RelTestEngine = nullptr;
    m_engine = nullptr;
    // The diagram windows hold the model: they go now, not at the next idle time.
    delete m_diaParent;
    // Null from here on, which updateTitle checks before it writes the diagrams title.
    m_diaParent = nullptr;
    // The windows go before the model they point at.
    DestroyChildren();
    // Both windows were children of this frame and went with DestroyChildren, so the pointers must
    // not be used any more.
    m_logFrame = nullptr;
    m_testEngine = nullptr;
}

// Builds the whole menu bar, with the recent submenu as the stored list stands at the time of the
// call. An entry is tied to its handler only by its id in the event table, so a new entry needs a
// line there too.
void AiFrame::buildMenus() {
    // The menus are not deleted here: each passes to the menu or bar it is appended to, and the
    // bar passes to the frame with SetMenuBar.
    wxMenu* file = new wxMenu;
    wxMenu* newProject = new wxMenu;
    newProject->Append(AiFrameId_NewFromTransfer, _("From lumVar transfer file"),
                       _("Create project by lumVar transfer file"));
    newProject->Append(AiFrameId_NewFromTable, _("From table"), _("Create project by tabular data"));
    file->AppendSubMenu(newProject, _("New Project"), "");
    wxMenu* manage = new wxMenu;
    manage->Append(AiFrameId_AddFromTransfer, _("Add from lumVar transfer file"),
                   _("Add components from lumVar transfer file"));
    manage->Append(AiFrameId_UpdateFromTransfer, _("Update from lumVar transfer file"),
                   _("Update casted components from lumVar transfer file"));
    manage->Append(AiFrameId_AddProject, _("Add from other hastRove project"), _("Add project from hastRove project"));
    manage->Append(AiFrameId_AddFromTable, _("Add from table"), _("Add components from tabular data"));
    manage->Append(AiFrameId_DeleteComponents, _("Delete"), _("Delete components"));
    manage->Append(AiFrameId_RenameComponents, _("Rename"), _("Rename components"));
    file->AppendSubMenu(manage, _("Manage Components"), "");
    file->Append(AiFrameId_OpenProject, _("&Open Project"), _("Open a ProjectFile"));
    // wxWidgets reads the part after the tab as the shortcut key, so a translation has to keep it.
    file->Append(AiFrameId_SaveProject, _("Save Project\tCtrl+S"), _("Save ProjectFile"));
    file->Append(AiFrameId_SaveProjectAs, _("Save Project As"), _("Save ProjectFile get Filename"));
    file->AppendSeparator();
    // Without stored projects the submenu and its separator are both left out, so two separators
    // never stand together here.
    if (!m_recentMenuProj.IsEmpty()) {
        wxMenu* recent = new wxMenu;
        // Entry i gets the id 6016 + i, so the third entry has 6018. The event table's range ends
        // at 6026, and 6027 is already Save Project, so the list must not grow past eleven entries
        // without new ids.
        for (size_t i = 0; i < m_recentMenuProj.GetCount() && i < size_t(kHRMaxRecentProjects); ++i)
            recent->Append(AiFrameId_OpenRecentFirst + int(i), m_recentMenuProj[i], m_recentMenuProj[i]);
        file->AppendSubMenu(recent, _("Open Recent Projects"), "");
        file->AppendSeparator();
    }
    file->Append(AiFrameId_OpenProjectBak, _("Open Project backup"), _("Open ProjectFile from autosave"));
    file->AppendSeparator();
    file->Append(AiFrameId_ReportCurrentShims, _("Report Current Shims"),
                 _("See and Print Shimming Report fur Current Shims"));
    file->Append(AiFrameId_ReportAllShims, _("Report All Shims"), _("See and Print Shimming Report for All Shims"));
    file->AppendSeparator();
    file->Append(AiFrameId_SaveDxf, _("Save dxf"), _("Save base assembly to dxf"));
    file->AppendSeparator();
    file->Append(AiFrameId_Exit, _("E&xit\tAlt+X"), _("Quit this program"));

    wxMenu* show = new wxMenu;
    show->Append(AiFrameId_ShowDiagrams, _("Diagram"), _("Show diagrams frame"));

    wxMenu* options = new wxMenu;
    options->Append(AiFrameId_AutoSaveSettings, _("AutoSave settings"), _("AutoSave settings"));
    options->Append(AiFrameId_LayoutSizes, _("Set layout sizes"), _("Set font sizes"));

    wxMenu* help = new wxMenu;
    help->Append(AiFrameId_Manual, _("Manual"), _("Open hastRove chm manual"));
    help->Append(AiFrameId_ReleaseInfo, _("Show Release Info"), _("Show Release Info"));
    help->Append(AiFrameId_ShowHistory, _("History"), _("Show history"));
    wxMenu* details = new wxMenu;
    details->Append(AiFrameId_Logging, _("Logging"), _("Show logging frame"));
    details->Append(AiFrameId_LogVersionInfo, _("Log Version Info"), _("Log Version Info"));
    details->AppendSeparator();
    details->Append(AiFrameId_CompleteSegStateData, _("CompleteSegStateData"), _("Debug purpose"));
    details->Append(AiFrameId_CheckSemiLocalPositions, _("CheckSemiLocalPositions"), _("Debug purpose"));
    help->AppendSubMenu(details, _("Details"), "");
    help->AppendSeparator();
    help->Append(AiFrameId_Homepage, _("TAZU Homepage"),
                 wxString(_("Open the project's README ")) + aiPathText(hrReadmePath()));
    help->Append(AiFrameId_About, _("&About"), _("Show about dialog"));

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(show, _("Sho&w"));
    bar->Append(options, _("Options"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

// Builds a bar of text labels with at most one tool, which opens the newest recent project. Its
// tip names the project that headed the list when the bar was built.
void AiFrame::buildToolBar() {
    wxToolBar* tools = CreateToolBar(wxTB_FLAT | wxTB_NOICONS | wxTB_TEXT);
    // The bar shows no icons, so the bitmap size is cut to one pixel and takes no room beside the
    // text.
    tools->SetToolBitmapSize(wxSize(1, 1));
    if (!m_recentProj.IsEmpty())
        tools->AddTool(AiFrameId_ToolRecent, _("Recent"), wxNullBitmap, wxNullBitmap, wxITEM_NORMAL,
                       _("Open recent Project"), _("Open project: ") + m_recentProj[0]);
    tools->Realize();
    // An empty bar has no width to lay out in: GTK warns of its negative content while the frame opens.
    tools->Show(tools->GetToolsCount() > 0);
}

// Does not force the titles: when the modified state stays the same, updateTitle only notes the
// change for the autosave.
void AiFrame::projectChanged(bool modified, int) {
    updateTitle(modified, false);
}

// Hides the current pane and shows it again for pane 0; with another number it stays hidden. The
// layout runs in both cases, as the sizer has to take up the new visibility.
void AiFrame::showPane(int pane) {
    if (m_curPane)
        m_curPane->Hide();
    if (pane == 0 && m_curPane)
        m_curPane->Show();
    m_paneArea->Layout();
}

void AiFrame::updateTitle(bool changed, bool force) {
    // Stands before the early return on purpose. In a project that already has its star, a further
    // change leaves the titles alone but must still count as new for the autosave.
    m_changedSinceAutoSave = changed;
    if (changed == m_modified && !force)
        return;
    m_modified = changed;
    // The star stands between the colon and the file name. A caller that has only changed the file
    // name must pass force, or the old name stays in both titles.
    const wxString star = m_modified ? " * " : "";
    SetTitle("TAZU hastRove: " + star + m_curFileName);
    if (m_diaParent)
        m_diaParent->SetTitle("TAZU hastRove Diagrams: " + star + m_curFileName);
}

void AiFrame::refreshAfterModelChange() {
    // Comes before the views are updated, so that they already show the final segment names.
    m_data.makeSegmentNamesUnique();
    m_controlArea->updateAll();
    m_generalTab->refresh();
    static_cast<HrvControlAreaIfa*>(m_controlArea)->onModelChanged(0);
    // The diagram windows draw every component's segments: they take the new set from the model's notice.
    m_data.changed(HRChange_Components);
}

void AiFrame::startReleaseTest(const wxString& project, const wxString& parameterFile) {
    // The engine window is a child of this frame, and its pointer is null once the frame is being
    // destroyed.
    if (!m_testEngine)
        return;
    m_testEngine->Show();
    m_testEngine->startFromCommandLine(project, parameterFile);
}

// Returns whether the name was known, not whether the action worked: a project that fails to open
// still gives true. Autosave is held off by the guard until the method returns.
bool AiFrame::setGeneralParamToValue(const char* name, const AIString& value) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    // The limit of 5000 is far longer than the name, so this compares whole names: "OpenProject"
    // does not match "OpenProj".
    if (name && std::strncmp(name, "OpenProj", 5000) == 0) {
        // Recorded paths keep '\\' as separator, whatever system recorded them.
        const wxString path = aiPathText(aiRteFileSystemPath(value));
        // openProject leaves the current file as it was, so the name and the recent list follow
        // only after a successful read.
        if (openProject(path))
            setCurrentFile(path);
        return true;
    }
    if (name && std::strncmp(name, "QuitMainFrame", 5000) == 0) {
        // Called before the close, while the frame and its model are still whole.
        if (onQuit)
            onQuit();
        // A forced close cannot be vetoed, so OnClose skips the save question and a replayed test
        // does not stop at a dialog.
        Close(true);
        return true;
    }
    return false;
}

void AiFrame::OnLogging(wxCommandEvent&) {
    m_logFrame->Show();
    m_logFrame->Raise();
}

void AiFrame::OnShowDiagrams(wxCommandEvent&) {
    // Only the first call places the window. Later calls leave it where the user has moved it.
    if (!m_diaParentShown) {
        // A maximized main frame passes on the state and not its rectangle, so the diagrams window
        // can still be restored to a smaller size.
        if (IsMaximized())
            m_diaParent->Maximize(true);
        else
            m_diaParent->SetSize(GetRect());
        m_diaParentShown = true;
    }
    m_diaParent->Show();
    m_diaParent->Raise();
}

void AiFrame::OnExit(wxCommandEvent&) {
    // Not forced, so OnClose may ask about unsaved changes and keep the frame open.
    Close(false);
}

// Asks about unsaved changes only when the close can be refused. A veto keeps the frame open with
// nothing changed; a forced close goes straight on.
void AiFrame::OnClose(wxCloseEvent& event) {
    SetFocus();
    if (event.CanVeto()) {
        // Holds off the autosave while the question is open; the guard ends with this block.
        AutoSaveGuard guard(&m_data.AutoSaveAllowed);
        if (!askSaveBeforeAction("close application")) {
            event.Veto();
            return;
        }
    }
    // Passes the event on to the default handler of wxWidgets, which destroys the frame. Without
    // it the window would stay open.
    event.Skip();
}

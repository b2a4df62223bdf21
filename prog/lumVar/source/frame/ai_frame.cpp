// The main frame: construction, menus, panes, title, close handling, the show commands and the remote commands.
#include "frame/ai_frame.h"
#include "ai_appicon.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_generaltab.h"
#include "lumvar_appicon.h"
#include "setup/ai_castyardtab.h"

#include "ai_apphooks.h"
#include "ai_diatab.h"
#include "ai_displayfit.h"
#include "ai_glhelpers.h"
#include "ai_glviewbasedialog.h"
#include "ai_guireleasetestengine.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_recenthooks.h"
#include "ai_regkey.h"
#include "ai_remotewindow.h"
#include "ai_rtefile.h"
#include "ai_xmlwrite.h"
#include "align/cy_setaligntab.h"
#include "align/cy_settingouttab.h"
#include "frame/lv_diaparent.h"
#include "frame/lv_dumpsender.h"
#include "frame/lv_settings.h"
#include "model/cy_dumpqueue.h"
#include "model/cy_finsegment.h"
#include "model/cy_projectxml.h"
#include "setup/cy_stepseqitems.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_logframe.h"
#include "survey/cy_postcastsurvtab.h"
#include "survey/cy_precastsurvtab.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <vector>

namespace {

// The caption is the untranslated source text, which paneName translates; the remote name is the
// one the release-test engine knows the pane by.
struct LVPaneDef {
    const char* name;
    const char* remoteName;
};

// The row number is the pane index used by m_panes, paneName and showPane, so a row can move only
// together with its index constant. Row 2, for example, is the pane that kSetOutPane means.
const LVPaneDef kPanes[kLvPaneCount] = {
    {"Global View", "WinGeneral"},
    {"Casting Yard View", "WinCastyard"},
    {"Setting-Out Corrections", "WinSettingOut"},
    {"Set alignments", "WinSetAlign"},
    {"Precast survey", "WinPrecastSurvey"},
    {"As Cast Step", "WinStepSeqItems"},
    {"Postcast survey", "WinPostcastSurvey"},
};

const int kStartSash = 150;
const int kSetOutPane = 2;

} // namespace

wxString lvStartTitle() {
    return _("TAZU lumVar: ") + wxString::Format("(VS '%s-%s')", cyGetProgramVersion(), cyGetDataVersion());
}

AiRemotePanel::AiRemotePanel(wxWindow* parent, GuiRelTestEngIFA* engine, const char* remoteName)
    : wxPanel(parent, wxID_ANY), AiTERemoteWindowBase(engine), m_remoteName(remoteName) {
    SetName(remoteName);
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiFrame, wxFrame)
    EVT_CLOSE(AiFrame::OnCloseWindow)
    EVT_MENU(AiFrameId_Exit, AiFrame::OnExit)
    EVT_MENU(AiFrameId_OpenProject, AiFrame::OnOpenProject)
    EVT_MENU(AiFrameId_OpenProjectBak, AiFrame::OnOpenProjectBak)
    EVT_MENU_RANGE(AiFrameId_OpenRecentFirst, AiFrameId_OpenRecentLast, AiFrame::OnOpenProjectRecent)
    EVT_MENU(AiFrameId_SaveProject, AiFrame::OnSaveProject)
    EVT_MENU(AiFrameId_SaveProjectAs, AiFrame::OnSaveProjectAs)
    EVT_MENU(AiFrameId_OpenCastYard, AiFrame::OnOpenCastYard)
    EVT_MENU(AiFrameId_SaveCastYard, AiFrame::OnSaveCastYard)
    EVT_MENU(AiFrameId_AutoSaveSettings, AiFrame::OnAutoSaveSettings)
    EVT_MENU(AiFrameId_LayoutSettings, AiFrame::OnLayoutSettings)
    EVT_MENU(AiFrameId_ShowLogging, AiFrame::OnShowLogging)
    EVT_MENU(AiFrameId_ShowTestEngine, AiFrame::OnShowTestEngine)
    EVT_MENU(AiFrameId_ShowHistory, AiFrame::OnShowHistory)
    EVT_MENU(AiFrameId_ShowDiagrams, AiFrame::OnShowDiagrams)
    EVT_MENU(AiFrameId_LogReleaseInfo, AiFrame::OnLogReleaseInfo)
    EVT_MENU(AiFrameId_LogVersionInfo, AiFrame::OnLogVersionHistory)
    EVT_MENU(AiFrameId_About, AiFrame::OnAbout)
    EVT_TIMER(AiFrameId_AutoSaveTimer, AiFrame::OnAutoSaveTimer)
    EVT_MENU(AiFrameId_NewProject, AiFrame::OnNewProject)
    EVT_MENU(AiFrameId_NewByClipboard, AiFrame::OnNewClipProject)
    EVT_MENU(AiFrameId_ReTransfer, AiFrame::OnReTransfer)
    EVT_MENU(AiFrameId_CastingSequence, AiFrame::OnEditCastingSequence)
    EVT_SIZE(AiFrame::OnSize)
    EVT_BUTTON(wxID_ANY, AiFrame::OnButton)
    EVT_MENU_RANGE(AiFrameId_StepKeyFirst, AiFrameId_StepKeyLast, AiFrame::OnStepKey)
wxEND_EVENT_TABLE()
    // clang-format on

    AiFrame::AiFrame(const wxString& title, bool releaseTest)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(500, 500)), AiTERemoteWindowBase(nullptr),
      m_releaseTest(releaseTest), m_autoSaveTimer(this, AiFrameId_AutoSaveTimer) {
    // Once per process: a second frame (tests) would add every handler again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();

    // The layout settings come first because the scale and the fonts depend on them, and the
    // windows built further down take their sizes from that scale.
    readLayoutSettings();
    // The automatic scale is the pixel height of the frame's own font, with 11 standing in when no
    // positive height is reported: a height of 16 gives 16, a height of 0 gives 11.
    if (m_layout.FontSizeAuto == 1)
        setAiGuiScale(GetFont().GetPixelSize().y > 0 ? GetFont().GetPixelSize().y : 11, true);
    else
        setAiGuiScale(m_layout.FontSizePix, false);
    // The automatic diagram font is chosen by the scale, so this has to follow the setting of it.
    if (m_layout.GlutFontAuto == 1)
        aiSetGlutFontBySize(getAiGuiScale());
    else
        aiSetGlutFontByIndex(m_layout.GlutFont);
    applyAiFont(this);
    aiSetAppIcon(this, lumVarAppIcon());
    // Every XML file lumVar writes has one blank of indent per level.
    setAIXmlWriteIndent(1, 0);

    AiRegKey key(kLumVarRegKey);
    LVSettings settings;
    // Read once and used in three places: the recent names for the menu, the placement after the
    // windows are built, and the autosave values for the timer.
    lvReadSettings(key, &settings);
    // The recent list keeps the file system's bytes of each name.
    for (const std::string& path : settings.recent) {
        // Both lists are filled in the same order, so a name shown in the menu has the same index
        // as its path in m_file.
        m_recentMenuList.Add(aiPathText(path.c_str()));
        m_file.recent().push_back(path);
    }
    // The recent list must be filled by now: the submenu is built from it here and left out when
    // it is empty.
    buildMenus();
    bindEditCommands();
    bindExportCommands();

    // The logging and test engine frames are children of this frame and start hidden. The engine
    // has to exist before buildWindows, which passes m_engine to the panes through the model's
    // settings.
    m_logFrame = new AiLogFrame(this, "TAZUlumVar logging frame");
    m_logFrame->SetSize(500, 500);
    m_logFrame->Hide();
    m_testEngine = new AiTestEngineFrame(this, this);
    m_testEngine->SetSize(500, 500);
    m_testEngine->Hide();
    m_engine = m_testEngine;

    m_pendingSteps = new LVPendingSteps;
    buildWindows();
    // F6 and Ctrl+Tab (Shift: backwards) move between the step pane and the control area; the keys never rest on
    // nothing.
    m_paneKeys.attach(this, [this] { return std::vector<wxWindow*>{m_paneArea, m_controlArea}; });
    // The model holds bare pointers to the frame and its history. The destructor sets both to null
    // before the things they point to are gone.
    m_model.m_history = &m_history;
    m_model.m_frame = this;

    CreateStatusBar(2);
    SetStatusText(_("Welcome to LumVar!"), 0);
    aiLog("Welcome to LumVar VS %s", cyGetProgramVersion());
    // The least size is worked out from the splitter and its panes, so it can be set only after
    // buildWindows.
    SetMinSize(aiSplitFrameLeastSize(this, m_splitter, wxSize(300, 100)));
    std::vector<wxAcceleratorEntry> keys(2);
    keys[0].Set(wxACCEL_CTRL, 'S', AiFrameId_SaveProject);
    keys[1].Set(wxACCEL_CTRL, 'R', AiFrameId_ShowTestEngine);
    // The key ids run parallel to the button numbers, beginning with AiControl_Next. The third id,
    // for instance, is first + 2 and gives 7 + 2 = 9, AiControl_Cancel. OnStepKey uses the same
    // sum, so the ids and the buttons must keep the same order.
    for (int id = AiFrameId_StepKeyFirst; id <= AiFrameId_StepKeyLast; ++id)
        keys.emplace_back(wxACCEL_CTRL | wxACCEL_SHIFT, aiControlStepKey(AiControl_Next + id - AiFrameId_StepKeyFirst),
                          id);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));

    // The stored placement is applied before the fit, because the display may have changed since
    // it was saved.
    restoreFrameGeometry(settings.placement);
    aiFitToDisplay(this);
    // Sized by its client area: under a window manager wx otherwise maps the frame first at a sliver while it
    // learns the borders, and GTK squeezes the menu bar into it.
    SetClientSize(GetClientSize());
    m_idle = true;
    m_diaParent = lvCreateDiaParent(m_model);

    m_autoSave.AutoSaveMinutes = settings.AutoSaveMinutes;
    m_autoSave.AutoSaveAnyAccept = settings.AutoSaveAnyAccept;
    // The timer counts in milliseconds, so 5 minutes become 300000. With 0 or less it is not
    // started, which leaves the saving after an accepted step untouched.
    if (m_autoSave.AutoSaveMinutes > 0)
        m_autoSaveTimer.Start(m_autoSave.AutoSaveMinutes * 60000, wxTIMER_CONTINUOUS);

    m_engine->pushWindow(this, this, "AiFrame");
    m_engine->registerWindow(this, this, "AiFrame");
    // The casting-yard, alignment and as-cast step panes register themselves.
    for (int i = 1; i < kLvPaneCount; ++i) {
        if (i == kLvPaneCastYard || i == kLvPaneSetAlign || i == kLvPaneStepSeq)
            continue;
        // A pane is registered both as a window and as its remote base. These are different base
        // classes of one object, so the remote pointer has to be taken from the typed member and
        // cannot be had from the plain window pointer in m_panes. The casts also give all branches
        // of the choice one common type.
        AiTERemoteWindowBase* remote =
            i == kSetOutPane             ? static_cast<AiTERemoteWindowBase*>(m_setOutTab)
            : i == kLvPanePostCastSurvey ? static_cast<AiTERemoteWindowBase*>(m_postCastSurvTab)
            : i == kLvPanePreCastSurvey  ? static_cast<AiTERemoteWindowBase*>(m_preCastSurvTab)
                                         : static_cast<AiRemotePanel*>(m_panes[i]);
        m_engine->registerWindow(m_panes[i], remote, kPanes[i].remoteName);
    }
    m_engine->registerWindow(m_controlArea, m_controlPane, "WinAiControlArea");
    aiLog("myLocalDir %s", aiPathDisplayText(cyDumpQueueFolder().text()).text());
    // The casting-report upload follows the settings: read now, and again before every dump.
    lvApplyUploadSettings(true);
    m_dumpSender.reset(new LvDumpSender(this));
}

// Takes the frame apart in order of dependence: what uses the model or the history is deleted
// while both still exist. Pointers are set to null right after each delete, because methods such
// as showTitles, refreshCastYardTab and isWithinManipulatingStep test them before use.
AiFrame::~AiFrame() {
    // Stopped first, so that no autosave starts while the project's windows are being deleted.
    m_autoSaveTimer.Stop();
    // Has to run while the splitter still has its two panes, since the sash position is read from
    // it.
    saveRegistrySettings();
    // Flushing hands the copied data over to the system, so that it can still be pasted after the
    // program has ended. If the clipboard cannot be opened, this is skipped.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Flush();
        wxTheClipboard->Close();
    }
    // From here on the model has no way back to the frame, whatever the deletions below set off in
    // it.
    m_model.m_frame = nullptr;
    // The diagram windows hold the model: they go now, not at the next idle time.
    delete m_diaParent;
    m_diaParent = nullptr;
    // The General pane and its view detach from the model: they go before it, not with the other child windows.
    delete m_generalTab;
    m_generalTab = nullptr;
    // The entry points to the same object as m_generalTab, so it must not outlive the delete. The
    // casting-yard pane is treated likewise below.
    m_panes[0] = nullptr;
    delete m_castYardTab;
    m_castYardTab = nullptr;
    m_panes[kLvPaneCastYard] = nullptr;
    // The splitter must let go of the pane before it is deleted, or it would keep a pointer to a
    // window that no longer exists.
    if (m_splitter->IsSplit())
        m_splitter->Unsplit(m_controlPane);
    delete m_controlPane;
    m_controlPane = nullptr;
    // This is a second pointer to the object just deleted, kept as a plain window.
    m_controlArea = nullptr;
    // The history goes before the model: the model must not reach it afterwards.
    m_model.m_history = nullptr;
    m_history.clear();
    delete m_pendingSteps;
    m_pendingSteps = nullptr;
}

void AiFrame::readLayoutSettings() {
    AiRegKey key(kLumVarRegKey);
    aiReadViewSettings(key, &m_layout);
}

// Builds the menu bar once, from the constructor. The part of a label after the tab is its
// shortcut key, and the third argument is the help text for the status bar. Each submenu passes to
// the menu it is appended to and each menu to the bar, so nothing is deleted here.
void AiFrame::buildMenus() {
    wxMenu* file = new wxMenu;
    file->Append(AiFrameId_NewProject, _("New Project"), _("Create a new project by transfer file"));
    file->Append(AiFrameId_NewByClipboard, _("New by Clipboard"), _("Create a new project by clipboard data"));
    file->AppendSeparator();
    file->Append(AiFrameId_OpenProject, _("&Open Project"), _("Open a ProjectFile"));
    file->Append(AiFrameId_SaveProject, _("Save Project\tCtrl+S"), _("Save ProjectFile"));
    file->Append(AiFrameId_SaveProjectAs, _("Save Project As"), _("Save ProjectFile get Filename"));
    file->Append(AiFrameId_ExportDxf, _("Export DXF"), _("Export bridge in CAD dxf"));
    wxMenu* hastRove = new wxMenu;
    hastRove->Append(AiFrameId_ExportHrCompleted, _("Completed Components (default)"),
                     _("Export TAZU hastRove for assembly control, only completed components"));
    hastRove->Append(AiFrameId_ExportHrAll, _("All Components (experienced)"),
                     _("Export TAZU hastRove for assembly control, include uncasted segments"));
    file->AppendSubMenu(hastRove, _("Export TAZU hastRove"), wxEmptyString);
    file->AppendSeparator();
    // Without recent projects both the submenu and its separator are left out, so no empty submenu
    // appears.
    if (!m_recentMenuList.IsEmpty()) {
        wxMenu* recent = new wxMenu;
        // When more names are stored than the limit allows, the first ones are shown. This also
        // bounds the ids, which count up from AiFrameId_OpenRecentFirst.
        const int count = std::min<int>(m_recentMenuList.GetCount(), kLvMaxRecentProjects);
        for (int i = 0; i < count; ++i)
            recent->Append(AiFrameId_OpenRecentFirst + i, m_recentMenuList[i], m_recentMenuList[i]);
        file->AppendSubMenu(recent, _("Open Recent Projects"), wxEmptyString);
        file->AppendSeparator();
    }
    file->Append(AiFrameId_OpenCastYard, _("Open CastingYard"), _("Open CastingYard"));
    file->Append(AiFrameId_SaveCastYard, _("Save CastingYard"), _("Save CastingYard"));
    file->AppendSeparator();
    file->Append(AiFrameId_PrintGeneral, _("Print General"), _("Print General"));
    file->Append(AiFrameId_PreviewGeneral, _("Preview General"), _("Print Preview  General"));
    file->AppendSeparator();
    file->Append(AiFrameId_PrintCastInfo, _("Print CastInfo"), _("Print CastInfo"));
    file->Append(AiFrameId_PreviewCastInfo, _("Preview CastInfo"), _("Print Preview  CastInfo"));
    file->Append(AiFrameId_SpreadsheetCastInfo, _("Spreadsheet CastInfo"), _("Show Spreadsheet CastInfo"));
    file->AppendSeparator();
    file->Append(AiFrameId_OpenProjectBak, _("Open Project backup"), _("Open ProjectFile from autosave"));
    file->AppendSeparator();
    file->Append(AiFrameId_Exit, _("E&xit\tAlt+X"), _("Quit this program"));

    wxMenu* edit = new wxMenu;
    edit->Append(AiFrameId_CastingSequence, _("Casting Sequence"), _("Edit Casting Sequence"));
    edit->AppendSeparator();
    edit->Append(AiFrameId_DefineLLSequence, _("Define LL Sequence"), _("Define long line Sequence"));
    edit->Append(AiFrameId_EditLLSequence, _("Edit LL Sequence"), _("Edit long line Sequence"));
    edit->AppendSeparator();
    edit->Append(AiFrameId_GlobalPointsSystem, _("Global Points System"), _("Global Points System"));
    edit->Append(AiFrameId_GlobalPointsInput, _("Global Points Input"), _("Global Points Input"));
    edit->AppendSeparator();
    edit->Append(AiFrameId_ResetComponent, _("Reset Component"), _("Reset Component"));

    wxMenu* options = new wxMenu;
    options->Append(AiFrameId_AutoSaveSettings, _("AutoSave settings"), _("AutoSave settings"));

    wxMenu* show = new wxMenu;
    show->Append(AiFrameId_LayoutSettings, _("Layout Settings"), _("Set layout settings"));
    show->Append(AiFrameId_ShowLogging, _("Logging"), _("Show logging frame"));
    show->Append(AiFrameId_ShowDiagrams, _("Diagram"), _("Show diagrams frame"));

    wxMenu* help = new wxMenu;
    help->Append(AiFrameId_LogReleaseInfo, _("Log Release Info"), _("Log Release Info"));
    help->Append(AiFrameId_ShowHistory, _("History"), _("Show history"));
    wxMenu* details = new wxMenu;
    details->Append(AiFrameId_LogVersionInfo, _("Log Version Info"), _("Log Version Info"));
    details->Append(AiFrameId_ReTransfer, _("Re-Transfer"), _("Change transfer input data"));
    details->Append(AiFrameId_DumpAEdit, _("Casting Data Dump A Edit"), _("Export casting data dump"));
    details->Append(AiFrameId_DumpAFile, _("Casting Data Dump A File"), _("Export casting data dump"));
    details->Append(AiFrameId_DumpBEdit, _("Casting Data Dump B Edit"), _("Export casting data dump"));
    details->Append(AiFrameId_DumpBFile, _("Casting Data Dump B File"), _("Export casting data dump"));
    details->Append(AiFrameId_DumpBClear, _("Casting Data Dump B Clear"), _("Delete data dump list 'B'"));
    help->AppendSubMenu(details, _("Details"), wxEmptyString);
    help->AppendSeparator();
    help->Append(AiFrameId_About, _("&About"), _("Show about dialog"));

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(options, _("Options"));
    bar->Append(show, _("Sho&w"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

// Puts the pane area on the left of a splitter and the control area on the right. The panes share
// one sizer and all but the first start hidden; showPane later swaps them. The engine must exist
// before the call, because the settings that carry it are filled here ahead of the first pane.
void AiFrame::buildWindows() {
    wxBoxSizer* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH | wxSP_NO_XP_THEME,
                                      "splitter");
    // The share of a size change that goes to the left side: a frame 100 pixels wider gives 80 to
    // the panes and 20 to the control area.
    m_splitter->SetSashGravity(0.8);
    // With a least size above zero the user cannot drag the sash to the edge and so remove one
    // side of the splitter.
    m_splitter->SetMinimumPaneSize(10);
    m_paneArea = new AiOnSizeWindow(m_splitter);

    wxBoxSizer* paneSizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(new wxStaticLine(m_paneArea, wxID_ANY), 10, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_caption = new wxStaticText(m_paneArea, wxID_ANY, paneName(0));
    captionRow->Add(m_caption, 0, wxEXPAND | wxALL, 3);
    captionRow->Add(new wxStaticLine(m_paneArea, wxID_ANY), 10, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    paneSizer->Add(captionRow, 0, wxEXPAND);
    // The General pane registers itself with the engine through the settings.
    m_model.m_settings.m_relTestEngine = m_engine;
    m_model.m_settings.m_isReleaseTest = m_releaseTest ? 1 : 0;
    m_generalTab = new AiGeneralTab(m_paneArea, &m_model);
    m_panes[0] = m_generalTab;
    paneSizer->Add(m_generalTab, 10, wxEXPAND);
    // Each pane is kept twice: in m_panes as a window to show, hide and lay out by index, and in a
    // typed member for calls that need its own class.
    for (int i = 1; i < kLvPaneCount; ++i) {
        if (i == kLvPaneCastYard)
            m_panes[i] = m_castYardTab = new AiCastYardTab(m_paneArea, &m_model);
        else if (i == kSetOutPane)
            m_panes[i] = m_setOutTab = new CYSettingOutTab(m_paneArea, &m_model);
        else if (i == kLvPaneSetAlign)
            m_panes[i] = m_setAlignTab = new SetAlignTab(m_paneArea, &m_model);
        else if (i == kLvPaneStepSeq)
            m_panes[i] = m_stepSeqItems = new CYStepSeqItems(m_paneArea, &m_model.m_settings, &m_model.m_castYard);
        else if (i == kLvPanePostCastSurvey)
            m_panes[i] = m_postCastSurvTab = new PostCastSurvTab(m_paneArea, &m_model);
        else if (i == kLvPanePreCastSurvey)
            m_panes[i] = m_preCastSurvTab = new PreCastSurvTab(m_paneArea, &m_model);
        else
            m_panes[i] = new AiRemotePanel(m_paneArea, m_engine, kPanes[i].remoteName);
        // A hidden window gets no room from the sizer. The panes can therefore all have the same
        // proportion, and the one shown fills the whole area.
        m_panes[i]->Hide();
        paneSizer->Add(m_panes[i], 10, wxEXPAND);
    }
    m_panes[0]->Show();
    // A pane larger than its room shows the scroll bars that reach the rest, not only GTK's overlay indicators.
    // Its buttons keep their labels whole where a width given for them is too small for the desktop's font.
    for (wxWindow* pane : m_panes) {
        aiShowScrollBars(pane);
        aiKeepWhole(pane);
    }
    m_paneArea->SetSizer(paneSizer);
    paneSizer->SetSizeHints(m_paneArea);

    // The typed pointer serves calls such as isStepOpen and button, the plain one the splitter and
    // the pane keys; both mean the same object.
    m_controlPane = new AiControlArea(m_splitter, &m_model);
    m_controlArea = m_controlPane;
    m_splitter->SplitVertically(m_paneArea, m_controlArea, kStartSash);
    frameSizer->Add(m_splitter, 100, wxEXPAND);
    SetSizer(frameSizer);
    // The splitter has its size only now: a sash set before would be cut to the splitter's first, tiny width.
    Layout();
    m_splitter->SetSashPosition(kStartSash);
}

// The flags known and hasSash go along with the stored values, and the first-start size and sash
// are passed as the values for a start that has none.
void AiFrame::restoreFrameGeometry(const LVFramePlacement& placement) {
    const LVFramePlacement& p = placement;
    aiRestoreSplitFrame(this, m_splitter,
                        {p.known, p.maximized, wxRect(p.x, p.y, p.width, p.height), p.hasSash, p.sash},
                        wxSize(kLvFirstStartWidth, kLvFirstStartHeight), kStartSash);
}

// Called from the destructor, so the size, the sash and the recent list are stored as they are
// when the frame goes, not at each change.
void AiFrame::saveRegistrySettings() {
    LVFramePlacement placement;
    placement.maximized = IsMaximized();
    const wxPoint pos = GetPosition();
    const wxSize size = GetSize();
    placement.x = pos.x;
    placement.y = pos.y;
    placement.width = size.x;
    placement.height = size.y;
    placement.sash = m_splitter ? m_splitter->GetSashPosition() : kStartSash;
    AiRegKey key(kLumVarRegKey);
    lvWriteFrameSettings(key, m_file.recent(), placement);
}

// The translation happens at each call, because the table is set up before a language can be
// chosen. An index outside the table gives "Unknown" and does not read past its end.
wxString AiFrame::paneName(int index) {
    if (index < 0 || index >= kLvPaneCount)
        return _("Unknown");
    return wxGetTranslation(kPanes[index].name);
}

// Makes one pane visible and hides the others. An index out of range hides them all and returns
// early, with the caption still naming the pane shown before.
void AiFrame::showPane(int index) {
    wxWindow* shown = index >= 0 && index < kLvPaneCount ? m_panes[index] : nullptr;
    // Must be found out before the pane is shown, since IsShown is true afterwards. For a pane
    // that is already up it is false, so calling again with the same index does not scroll it back
    // to the top.
    const bool switched = shown && !shown->IsShown();
    for (wxWindow* pane : m_panes)
        if (pane != shown)
            pane->Hide();
    if (!shown)
        return;
    shown->Show();
    m_caption->SetLabel(paneName(index));
    // The area is laid out first, which gives the pane its size; only then can the pane arrange
    // its content within it.
    m_paneArea->Layout();
    shown->Layout();
    // The focus that was in the pane hidden now starts at the top of the pane shown.
    wxWindow* first = switched && !focusOnAShownControl() && IsShownOnScreen() ? aiFirstFocusable(shown) : nullptr;
    // There is no first control when the pane was already up, when a shown control has the focus,
    // when the frame is not on screen or when the pane has nothing to focus. The general rule then
    // decides.
    if (first)
        first->SetFocus();
    else
        keepFocusOnAControl();
    // A pane opens at the top of its content, whatever the focus scrolled to when it was shown last.
    if (switched)
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(shown))
            scrolled->Scroll(0, 0);
}

bool AiFrame::focusOnAShownControl() const {
    return m_paneKeys.focusOnAShownControl();
}

void AiFrame::keepFocusOnAControl(bool active) {
    m_paneKeys.keepFocus(active);
}

void AiFrame::setModified() {
    updateTitle(true, false);
    // Every command that changes the project comes here: the views and the diagram windows learn of it even where
    // the command does not say what it changed.
    refreshViews();
    reloadDiagramsAfterCommand();
}

void AiFrame::reloadDiagramsAfterCommand() {
    // The flag stands for a reload that is queued but has not run. If one command calls
    // setModified three times, the first call queues the reload and the other two return here.
    if (m_diagramsReloadPending || !m_diaParent)
        return;
    m_diagramsReloadPending = true;
    // Once the command is done, so that the several changes of one command reload each diagram once; a window whose
    // auto-reload the user turned off keeps what it shows.
    CallAfter([this] {
        // Cleared before the windows reload, so that a change made during the reload queues
        // another one and is not lost. The diagram parent is tested again because time has passed
        // since the call was queued.
        m_diagramsReloadPending = false;
        if (m_diaParent)
            for (AiGlViewBaseDialog* window : m_diaParent->diagramWindows())
                window->reloadIfAuto();
    });
}

// Either view may be missing, so each is tested by itself.
void AiFrame::refreshViews() {
    if (m_model.m_glMain)
        m_model.m_glMain->refreshView();
    if (m_model.m_glMould)
        m_model.m_glMould->refreshView();
}

void AiFrame::setDiagramsModified() {
    // A scene built again would cost a large project a noticeable pause after every diagram edit.
    updateTitle(true, false);
}

// The titles are set only when m_file reports a change, which spares the windows a new title at
// every command of a project already marked. With force the caller can ask for more than the
// modified mark alone would give.
void AiFrame::updateTitle(bool modified, bool force) {
    if (m_file.updateTitle(modified, force))
        showTitles();
}

void AiFrame::showTitles() {
    // The titles end in the file's name: shown from the file system's bytes.
    SetTitle(aiPathText(m_file.frameTitle()));
    if (m_diaParent)
        m_diaParent->SetTitle(aiPathText(m_file.diagramTitle()));
    // The model has a diagram parent pointer of its own, tested apart from the frame's.
    if (m_model.m_diaParent)
        m_model.m_diaParent->updateTitles();
}

void AiFrame::refreshCastYardTab() {
    if (m_castYardTab)
        m_castYardTab->refresh();
}

// Any value above 0 turns this on. It does not depend on the timer, so a project can be saved
// after accepted steps even with the interval at 0.
void AiFrame::autoSaveAfterAccept() {
    if (m_autoSave.AutoSaveAnyAccept > 0)
        autoSaveToFile();
}

// Tells whether a step is open, and if so also shows the user a message. It is therefore no silent
// query: a caller that gets true should drop its action without a message of its own.
bool AiFrame::isWithinManipulatingStep() {
    // A step can be open in the frame or in the control area, and either one blocks. The control
    // area may already be gone, hence the test of its pointer.
    if (!m_stepOpen && !(m_controlPane && m_controlPane->isStepOpen()))
        return false;
    showAiMessage(this, _("Unable to conduct demanded action!"),
                  _("You are currently within a manipulating step!\nAccept or Cancel the step before continue..."));
    return true;
}

wxString AiFrame::currentFile() const {
    return aiPathText(m_file.currentFile());
}

void AiFrame::OnCloseWindow(wxCloseEvent& event) {
    // Takes the focus away from a field still being edited, so that the field's handling of a lost
    // focus runs before the question about saving.
    SetFocus();
    // A forced close, such as the Close(true) of "QuitMainFrame", cannot be refused, so neither
    // the open step nor unsaved changes are asked about.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    // The open step is checked first: while one is open the user gets only that message and no
    // question about saving.
    if (isWithinManipulatingStep() || !askSaveBeforeAction(_("close application"))) {
        event.Veto();
        return;
    }
    // Skipping passes the event on to the default handling of wxWidgets, which destroys the frame.
    // Without it the window would stay open.
    event.Skip();
}

void AiFrame::OnSize(wxSizeEvent& event) {
    event.Skip();
    // Size events can arrive while the frame is still being constructed, before buildWindows has
    // made the pane area.
    if (m_paneArea)
        m_paneArea->Layout();
}

// A step command's key clicks its button, which must be there for the user to click: shown and enabled.
void AiFrame::OnStepKey(wxCommandEvent& event) {
    // Turns the key's id back into a button number by the sum used for the accelerators. The
    // result is null if the control area is gone or has no button for that number.
    wxButton* button =
        m_controlPane ? m_controlPane->button(AiControl_Next + event.GetId() - AiFrameId_StepKeyFirst) : nullptr;
    if (!button || !button->IsShownOnScreen() || !button->IsEnabled())
        return;
    // The click is sent with the button as its source, as for a mouse click, and through the
    // button's own handler. The key thus takes the same path as the button, with no second way to
    // start a step.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void AiFrame::OnButton(wxCommandEvent& event) {
    // Id 0 is the release-test engine's replay of "Reset Component"; other ids are not ours.
    if (event.GetId() != 0) {
        event.Skip();
        return;
    }
    // The request was stored by "OnResetCompo" in setGeneralParamToValue, so that parameter has to
    // arrive before the button event.
    resetComponent(m_resetRequest);
}

void AiFrame::OnExit(wxCommandEvent&) {
    // Without force the close can be vetoed, so OnCloseWindow still checks for an open step and
    // asks about saving.
    Close(false);
}

void AiFrame::OnShowLogging(wxCommandEvent&) {
    m_logFrame->Show();
    m_logFrame->Raise();
}

void AiFrame::OnShowDiagrams(wxCommandEvent&) {
    // The first time, the diagram window is laid over the main frame, maximized if the frame is.
    // Later calls leave it where the user has put it.
    if (!m_diagramsPlaced) {
        if (IsMaximized())
            m_diaParent->Maximize(true);
        else
            m_diaParent->SetSize(GetRect());
        m_diagramsPlaced = true;
    }
    m_diaParent->Show();
    m_diaParent->Raise();
}

void AiFrame::OnShowTestEngine(wxCommandEvent&) {
    // Outside a release test the command does nothing, and so neither does its key Ctrl+R.
    if (!m_releaseTest)
        return;
    m_testEngine->Show();
    m_testEngine->Raise();
}

// Takes the parameters that the release-test engine sets on the frame. The result says whether the
// name is known here, not whether the action succeeded; a null name becomes an empty one and
// matches nothing.
bool AiFrame::setGeneralParamToValue(const char* name, const AIString& value) {
    AiIdleGuard idle(this);
    const std::string key(name ? name : "");
    if (key == "OpenProj") {
        // The engine delivers paths in its stored form, with '\' as separator, as the file system's bytes.
        const wxString path = aiPathText(aiRteFileSystemPath(value));
        // The file becomes the current one only once it has been opened. A failure still returns
        // true, since the parameter itself was recognised.
        if (openFromFile(path))
            setCurrentFile(path);
        return true;
    }
    if (key == "QuitMainFrame") {
        // The status has to be written before the close: 1 if the automatic run failed, else 0.
        // The pointer is null when nobody asked for a status.
        if (m_exitStatus)
            *m_exitStatus = m_testEngine->automaticRunFailed() ? 1 : 0;
        Close(true);
        return true;
    }
    if (key == "OnResetCompo") {
        // Only remembered here; the reset itself runs when the button event with id 0 reaches
        // OnButton.
        m_resetRequest = value;
        return true;
    }
    return false;
}

// Shows the engine window directly, without the test of m_releaseTest that the menu command makes.
void AiFrame::startReleaseTest(const wxString& project, const wxString& parameterFile) {
    m_testEngine->Show();
    m_testEngine->startFromCommandLine(project, parameterFile);
}

// As with "OpenProj", a file that could not be opened leaves the current file as it was.
void AiFrame::openFromCommandLine(const wxString& path) {
    if (openFromFile(path))
        setCurrentFile(path);
}

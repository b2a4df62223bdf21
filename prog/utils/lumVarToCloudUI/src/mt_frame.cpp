/*
 * Builds the main window with its menus, item pane, result pane and log window, and runs the
 * commands on one document. A button leads to runButton, which opens a dialog on the document and,
 * once accepted, reloads, filters or evaluates it; the document then tells its views. Menus are
 * built after the recent projects have been read from the registry, and the destructor writes that
 * list back. The title shows whether the project has changed.
 */
#include "mt_frame.h"

#include "ai_appicon.h"
#include "ai_busycursor.h"
#include "ai_displayfit.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_programstart.h"
#include "ai_recenthooks.h"
#include "ai_regkey.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "mintorp_appicon.h"
#include "mt_dialogs.h"
#include "mt_grids.h"
#include "mt_log.h"
#include "mt_recent.h"
#include "shared/ai_logframe.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <cstring>

const char* const versionText = "0.0.6";
// The list of recent projects is read from this key at start and written to it when the frame is
// destroyed.
const char* const kMinTorpRegKey = "HKEY_CURRENT_USER\\Software\\Tazu\\MinTorp";

namespace {

const char* const kSeeAllName = "ItemTableSeeAll_Name";
const char* const kResultInfoName = "ResFilterInfo_Txt";

// Name comparisons of the notification slots look at no more than this many characters.
const size_t kMaxNameCompare = 5000;

// A null name matches nothing.
bool nameIs(const char* name, const char* wanted) {
    return name && std::strncmp(name, wanted, kMaxNameCompare) == 0;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AiFrame, wxFrame)
    EVT_BUTTON(wxID_ANY, AiFrame::OnButton)
    EVT_SIZE(AiFrame::OnSize)
    EVT_MENU(MtFrame_New, AiFrame::OnNewProject)
    EVT_MENU(MtFrame_Open, AiFrame::OnOpenProject)
    EVT_MENU_RANGE(MtFrame_RecentFirst, MtFrame_RecentLast, AiFrame::OnOpenProjectRecent)
    EVT_MENU(MtFrame_ClearRecent, AiFrame::OnClearRecent)
    EVT_MENU(MtFrame_Save, AiFrame::OnSaveProject)
    EVT_MENU(MtFrame_SaveAs, AiFrame::OnSaveAsProject)
    EVT_MENU(MtFrame_Exit, AiFrame::OnExit)
    EVT_MENU(MtFrame_ViewLogging, AiFrame::OnViewLogging)
    EVT_UPDATE_UI(MtFrame_ViewLogging, AiFrame::OnUpdateViewLogging)
    EVT_MENU(MtFrame_About, AiFrame::OnAbout)
    EVT_CLOSE(AiFrame::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

wxString mtStartTitle() {
    return wxString("TAZU minTorp: ") + " VS " + versionText;
}

// The deferred call runs from the event loop, after this function has returned, so it holds its
// own copy of the path.
AiFrame* mtStartFrame(const wxString& projectPath) {
    AiFrame* frame = new AiFrame(mtStartTitle());
    frame->Show(true);
    // Read with the window on screen, so that a large project shows its progress over it.
    if (!projectPath.empty())
        frame->CallAfter([frame, projectPath] { frame->openFromCommandLine(projectPath); });
    return frame;
}

AiFrame::AiFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(500, 500), wxDEFAULT_FRAME_STYLE) {
    // The scale follows the pixel height of the frame's font and has to be set before the first
    // scaled size is asked for, below and in buildContent.
    setAiGuiScale(GetFont().GetPixelSize().GetHeight(), true);
    applyAiFont(this);
    m_changed = false;
    aiSetAppIcon(this, minTorpAppIcon());

    // Set before buildMenus, which takes the check mark of "View Logging" from it.
    m_logShown = true;
    m_logFrame = new AiLogFrame(this, "TAZUlumVar logging frame");
    m_logFrame->SetSize(aiScaledSize(400, 400));
    m_logFrame->Show(true);

    // Has to come before buildMenus: the recent submenu is made there once, and with the list
    // still empty it would be left out.
    getInfoFromRegistry();
    buildMenus();
    // Forced, because m_changed is already false and the call would otherwise return without
    // setting a title.
    updateTitle(false, true);
    // Creates the sizer and the two panes that the rest of the constructor uses.
    buildContent();

    CreateStatusBar(2);
    SetStatusText(_("Welcome to TAZU minTorp"), 0);
    // The status bar takes its height from the content: the hints again, so that the first window shows the
    // content at its least size, the statistics' last row "Sig" too.
    GetSizer()->SetSizeHints(this);
    aiFitToDisplay(this);
    // F6 between the two columns; the keys go back to a shown control after every dialog and file chooser.
    m_paneKeys.attach(this, [this] { return std::vector<wxWindow*>{m_itemPane, m_resultPane}; });
    logReleaseNotes();
}

// Saves the recent projects, hands the clipboard over to the system and takes the grids down by
// hand.
AiFrame::~AiFrame() {
    aiLog(MtLog_Info, "AiFrame::~AiFrame, write to registry");
    AiRegKey key(kMinTorpRegKey);
    if (!key.exists())
        key.create();
    // The paths as the file system's bytes, as every other use of them.
    aiWriteRecentList(key, kMtRecentValue, m_recentList);
    // Tables copied from the grids stay available after the program ended.
    if (wxTheClipboard)
        wxTheClipboard->Flush();
    // The grids show the document: they go before it.
    m_statixGrid->Destroy();
    // m_document is a member and ends right after this body, while the frame's remaining child
    // windows are deleted later, by the base class. Grids left to the base class would outlive the
    // document they point to. The statistics grid went first, as it was given a pointer to this
    // one.
    m_resultGrid->Destroy();
    m_itemGrid->Destroy();
}

void AiFrame::buildMenus() {
    wxMenu* file = new wxMenu;
    file->Append(MtFrame_New, _("New Project"), _("New ProjectFile"));
    file->Append(MtFrame_Open, _("Open Project"), _("Open a ProjectFile"));
    // The shortcut is joined on behind a tab, outside the translated text, so that no translation
    // can lose it.
    file->Append(MtFrame_Save, _("Save Project") + "\tCtrl+S", _("Save ProjectFile"));
    file->Append(MtFrame_SaveAs, _("Save Project As"), _("Save ProjectFile get Filename"));
    file->AppendSeparator();
    // Uses the copy taken at start instead of m_recentList, so entries and ids stay as they are
    // while the program runs, whatever happens to the live list.
    if (!m_startRecentList.empty()) {
        // Entry i gets the id MtFrame_RecentFirst + i. The event table forwards ids up to
        // MtFrame_RecentLast, so kMtRecentMax has to fit into that range.
        wxMenu* recent = new wxMenu;
        for (size_t i = 0; i < m_startRecentList.size() && i < kMtRecentMax; ++i)
            recent->Append(MtFrame_RecentFirst + static_cast<int>(i), m_startRecentList[i], m_startRecentList[i]);
        file->AppendSubMenu(recent, _("Open Recent Projects"), wxEmptyString);
        file->Append(MtFrame_ClearRecent, _("Clear Recent Projects"),
                     _("Clears recent project list, needs programm restart to take effect"));
        file->AppendSeparator();
    }
    file->Append(MtFrame_Exit, _("E&xit") + "\tAlt+X", _("Quit this program"));

    wxMenu* view = new wxMenu;
    view->AppendCheckItem(MtFrame_ViewLogging, _("View Logging"), _("View Logging"));
    view->Check(MtFrame_ViewLogging, m_logShown);

    wxMenu* help = new wxMenu;
    help->Append(MtFrame_About, _("&About"), _("Show about dialog"));

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(view, _("&View"));
    bar->Append(help, _("&Help"));
    // The frame owns the menu bar from here on, and through it the menus.
    SetMenuBar(bar);
}

void AiFrame::buildContent() {
    const wxSize buttonSize = aiScaledRowSize(-1, -2);
    // The buttons sit on the panes, but their command events travel up to the frame, where
    // OnButton takes every id.
    auto addButton = [&](wxWindow* pane, wxSizer* row, int id, const wxString& label, const wxString& tip) {
        wxButton* button = new wxButton(pane, id, label, wxDefaultPosition, buttonSize);
        button->SetToolTip(tip);
        row->Add(button, 0, wxALL, aiScale(5));
    };

    // Each column is a pane of its own, so that F6 goes from the items to the results and back.
    m_itemPane = new wxPanel(this);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* itemButtons = new wxBoxSizer(wxHORIZONTAL);
    addButton(m_itemPane, itemButtons, MtButton_Input, _("Input"), _("Set data dump input files"));
    addButton(m_itemPane, itemButtons, MtButton_Columns, _("Columns"), _("Set items table columns"));
    addButton(m_itemPane, itemButtons, MtButton_Filter, _("Filter"), _("Check items by filter"));
    // The control is given the address of the document's flag, so the flag must stay where it is
    // as long as the window lives. paramChanged recognises the control by kSeeAllName.
    itemButtons->Add(new AiCheckCtrl(m_itemPane, this, _("See All"), kSeeAllName, &m_document.m_tableSeeAll, -1), 0,
                     wxEXPAND);
    left->Add(itemButtons, 0);
    m_itemGrid = new Lv2ItemGrid(m_itemPane, this, &m_document);
    // The proportion 100 against 0 for the rows above and below gives the spare height to the
    // grid.
    left->Add(m_itemGrid, 100, wxEXPAND | wxALL, aiScale(2));
    left->Add(createAiInfoWindow(m_itemPane, _("Double click on row to evaluate errors"), -1), 0, wxEXPAND | wxALL,
              aiScale(2));
    m_itemPane->SetSizer(left);

    m_resultPane = new wxPanel(this);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* evalRow = new wxBoxSizer(wxHORIZONTAL);
    addButton(m_resultPane, evalRow, MtButton_Evaluate, _("Evaluate"), _("Evaluate data of checked items "));
    // The label is tied to m_resultFilterInfo by address; after a new text, runButton refreshes it
    // by its name.
    evalRow->Add(new AiLabelCtrl(m_resultPane, this, kResultInfoName, &m_resultFilterInfo, false, -1), 100,
                 wxALIGN_CENTER_VERTICAL | wxALL, aiScale(2));
    right->Add(evalRow, 0, wxEXPAND);
    m_resultGrid = new Lv2ResultGrid(m_resultPane, this, &m_document);
    right->Add(m_resultGrid, 100, wxEXPAND | wxALL, aiScale(2));
    // Made after the result grid, since it is handed that grid's pointer.
    m_statixGrid = new Lv2StatixGrid(m_resultPane, this, &m_document, m_resultGrid);
    m_statixGrid->SetMinSize(wxSize(aiScale(140), -1));
    right->Add(m_statixGrid, 0, wxEXPAND | wxALL, aiScale(2));
    m_resultPane->SetSizer(right);

    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    // Equal proportions share the width evenly between items and results.
    columns->Add(m_itemPane, 100, wxEXPAND | wxALL, aiScale(2));
    columns->Add(m_resultPane, 100, wxEXPAND | wxALL, aiScale(2));
    SetSizer(columns);
    // Sets the least size of the frame from the content. There is no status bar yet at this point,
    // so the constructor repeats the step later.
    columns->SetSizeHints(this);
}

// Does nothing when the flag stays the same, so it can be called after each edit; force is for a
// title that must be rebuilt anyway. A changed project "p1" shows as "TAZU minTorp:  * p1". The
// version appears only while there is neither a path nor a change.
void AiFrame::updateTitle(bool changed, bool force) {
    if (changed == m_changed && !force)
        return;
    m_changed = changed;
    wxString title = "TAZU minTorp: ";
    if (m_changed)
        title += " * ";
    title += m_projectPath;
    if (m_projectPath.empty() && !m_changed)
        title += wxString(" VS ") + versionText;
    SetTitle(title);
}

// Other names have no effect here.
void AiFrame::paramChanged(const char* name) {
    // "See All" shows at once; it is a view choice, not a change of the project. Thousands of rows fill the
    // item grid in a while.
    if (nameIs(name, kSeeAllName)) {
        AiBusyCursor busy;
        m_document.changed(EvalChange_Columns);
    }
}

// Ticks in the item grid are read back at once; a change in another grid just marks the project as
// changed.
void AiFrame::gridChanged(const char* name) {
    if (nameIs(name, "Lv2ItemGrid"))
        m_itemGrid->readChecks();
    updateTitle(true, false);
}

void AiFrame::OnButton(wxCommandEvent& event) {
    runButton(event.GetId());
}

// A dialog that ends with anything but 5100 returns at once, as does an unknown id, so neither
// reaches updateTitle. The commands that end in break mark the project as changed.
void AiFrame::runButton(int id) {
    switch (id) {
        case MtButton_Input: {
            // Copied before the dialog gets the pointer to the list, because a failed reload below
            // needs the former state back.
            const AIStringList formerFiles = m_document.m_inputFiles;
            const std::vector<int> formerChecks = m_document.m_checkList;
            InputFilesDialog dialog(this, &m_document.m_inputFiles, &m_inputPlace);
            if (runAiModalDialogCentred(dialog) != 5100)
                return;
            // The positions count the items of the former files. Applied to newly read ones they
            // would check unrelated items.
            m_document.m_checkList.clear();
            if (!reloadInputs()) {
                // The items stay those of the former list: the list goes back with them.
                m_document.m_inputFiles = formerFiles;
                m_document.m_checkList = formerChecks;
            }
            break;
        }
        case MtButton_Columns: {
            ItemColumnsDialog dialog(this, &m_document, &m_columnsPlace);
            if (runAiModalDialogCentred(dialog) != 5100)
                return;
            // The item grid is filled again: thousands of rows take a while.
            AiBusyCursor busy;
            // The dialog has worked on the document itself, so the views just have to read the
            // columns again.
            m_document.changed(EvalChange_Columns);
            break;
        }
        case MtButton_Filter: {
            ItemFilterDialog dialog(this, &m_document, m_filterTemplates, &m_filterPlace);
            if (runAiModalDialogCentred(dialog) != 5100)
                return;
            AiBusyCursor busy;
            // Sets the check flags anew and tells the views, so nothing else needs refreshing
            // here.
            m_document.applyFilters();
            break;
        }
        case MtButton_Evaluate: {
            // The evaluation goes by the items' check flags, so the ticks in the grid are brought
            // over first.
            m_itemGrid->readChecks();
            EvaluateDialog dialog(this, &m_document, &m_evaluateTemplate, &m_evaluatePlace);
            if (runAiModalDialogCentred(dialog) != 5100)
                return;
            // Made after the dialog, which may have changed the quantity and the point filter that
            // the text names.
            m_document.resultFilterInfo(m_resultFilterInfo);
            updateCtrls(kResultInfoName);
            {
                // Thousands of dumps are evaluated and shown in a while.
                AiBusyCursor busy;
                // The block around this call ends the busy cursor before the message below can
                // open.
                m_document.evaluate();
            }
            // Only checked items are evaluated: an empty table alone does not tell why.
            bool anyChecked = false;
            // The flags are looked at instead of the number of rows, as the point filter can empty
            // the table even when items are checked.
            for (const DumpItem& item : m_document.m_items)
                anyChecked = anyChecked || item.m_checked != 0;
            if (!anyChecked)
                showAiMessage(this, _("Evaluate"),
                              _("No item is checked: check items in the first column of the item table, or with "
                                "Filter, then Evaluate again."));
            break;
        }
        default:
            return;
    }
    updateTitle(true, false);
}

void AiFrame::OnSize(wxSizeEvent& event) {
    // Handling the event here takes the place of the frame's own layout, so it is done explicitly;
    // Skip still lets the default handling run.
    Layout();
    event.Skip();
}

void AiFrame::OnViewLogging(wxCommandEvent& event) {
    m_logShown = event.IsChecked();
    m_logFrame->Show(m_logShown);
    if (m_logShown)
        m_logFrame->Raise();
}

// wxWidgets asks for this state again and again, so menu and window agree even if the window was
// hidden by other means than the menu.
void AiFrame::OnUpdateViewLogging(wxUpdateUIEvent& event) {
    // Closing the log window by hand only hides it: the check follows.
    m_logShown = m_logFrame->IsShown();
    event.Check(m_logShown);
}

void AiFrame::OnAbout(wxCommandEvent&) {
    showAiMessage(this, _("About wxWidgets TAZUminTorp"),
                  _("Welcome to TAZU minTorp, the casting-data checker of the TAZU suite.") + aiSuiteAboutLine());
}

// On a first start the key does not exist: both lists stay empty and the File menu has no recent
// entries.
void AiFrame::getInfoFromRegistry() {
    aiLog(MtLog_Info, "AiFrame::getInfoFromRegistry");
    AiRegKey key(kMinTorpRegKey);
    if (!key.exists())
        return;
    AIStringList paths;
    mtReadRecentList(key, &paths);
    m_recentList.Clear();
    for (const AIStringListItem* p = paths.first(); p; p = p->next)
        m_recentList.Add(aiPathText(p->text));
    // A snapshot for the menu; m_recentList is the one written back at the end.
    m_startRecentList = m_recentList;
}

void logReleaseNotes() {
    const char* const dashes = "------------------------------------";
    // Two literals without a comma between them form one line, as in the note about the
    // measurement data table. A comma forgotten after an entry would join two notes in the same
    // way.
    const char* const lines[] = {
        "Latest Changes:",
        dashes,
        "VS 20240916",
        "- first development...'",
        dashes,
        "VS 20250610",
        "  fix see lumVar 2025 06 10: Version General '3.63 Bugfix 1', Data 'D4.5'",
        "- fix with pre-cast report rigid body movement error table (wrong detail with conj. segment)",
        dashes,
        "VS 0.0.1 date 20250612",
        "- display measurment data table, see main casting report table, button 'Meas-Input' visible when at least "
        "one table available",
        dashes,
        "VS 0.0.2 date 20250616",
        "- implement printout and spreadsheet from printout, similar to lumVar",
        dashes,
        "VS 0.0.3 date 20250617",
        "- minor change to xml format to dump to cloud, no newline and tab char accepted",
        dashes,
        "VS 0.0.4 date 20250624",
        "- add min/max/mid/sig table below evaluation table",
        dashes,
        "VS 0.0.5 date 20250701",
        "- refactoring precastSurvey/cast report",
        dashes,
        "VS 0.0.6 date ",
        "- minor layour issues with printout (20250703)",
        "- sort columns (20250812)",
        "- add median (20250812)",
        dashes,
    };
    // Each note is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    for (const char* line : lines)
        aiLog(MtLog_Info, "%s", line);
    aiLog(MtLog_Info, "Current Version: %s", versionText);
}

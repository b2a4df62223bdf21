// The engine frame: its window, the item grid, files, recent list and navigation. Recording is in
// ai_rterecord.cpp, replay and automatic runs in ai_rtereplay.cpp.
#include "ai_guireleasetestengine.h"

#include "ai_appicon.h"
#include <cstdarg>
#include <cstdint>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "ai_recenthooks.h"
#include "ai_regkey.h"
#include "ai_rtefile.h"
#include "ai_scrollroom.h"
#include "ai_tedialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"

namespace {

// loadRecentList reads and the destructor writes under this one value name, so changing it drops
// the list users already have stored.
const char* const kRecentValue = "RTERecentFileList";
const char* const kFileFilter = "RelTestEngine files(*.rte.xml)|*.rte.xml";
// Data longer than this is cut in the item grid.
const int kGridDataLength = 63;

struct ButtonDef {
    int id;
    const char* label;
    const char* toolTip;
};

// The order is the layout: buildControls puts the first five entries in the upper row and the next
// five in the lower, so the table must keep at least ten. OnButton accepts only ids from AiTE_Home
// to AiTE_Stop; an entry with an id outside that range would give a button that does nothing here.
const ButtonDef kButtons[] = {
    {AiTE_Home, "Home", "Go to first step"},    {AiTE_End, "End", "Go to last step"},
    {AiTE_Prev, "<", "Go to previous step"},    {AiTE_Next, ">", "Go to next step"},
    {AiTE_Step, "Step", "Conduct this step"},   {AiTE_ClErr, "ClErr", "Clear all errors"},
    {AiTE_Del, "Del", "Delete this step"},      {AiTE_DelToEnd, "Del >", "Delete this step"},
    {AiTE_Run, "Run", "Run from this step on"}, {AiTE_Stop, "Stop", "Stop running"},
};

// Handed to readAiRteProject and writeAiRteProject as their message callback. The context must be
// the AiTestEngineFrame pointer itself, as `this` is in the frame's methods: the frame has several
// base classes, and a pointer to one of them, passed through void*, would be cast back to a wrong
// address.
void logXmlToEngine(void* context, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args); // bounded: a longer reader message is cut
    va_end(args);
    static_cast<AiTestEngineFrame*>(context)->logLine(buffer);
}

} // namespace

// m_watched keeps the fact that a window was given at all, independent of what m_window holds
// later. A null name becomes an empty one.
RTEWinInfo::RTEWinInfo(wxWindow* window, AiTERemoteWindowBase* remote, const char* name)
    : m_window(window), m_remote(remote), m_watched(window != nullptr), m_name(name ? name : "") {}

// The button entry takes every id, so OnButton has to sort out foreign buttons itself. The timer
// entry's id 0 must stay equal to the id that m_replayTimer is constructed with, or its ticks
// reach no handler.
wxBEGIN_EVENT_TABLE(AiTestEngineFrame, wxFrame) EVT_BUTTON(wxID_ANY, AiTestEngineFrame::OnButton)
    EVT_MENU_RANGE(AiTE_MenuOpen, AiTE_MenuSaveGood, AiTestEngineFrame::OnMenu)
        EVT_MENU_RANGE(AiTE_MenuRecentFirst, AiTE_MenuRecentLast, AiTestEngineFrame::OnOpenProjectRecent)
            EVT_TIMER(0, AiTestEngineFrame::OnActTimer) wxEND_EVENT_TABLE()

                AiTestEngineFrame::AiTestEngineFrame(wxWindow* parent, AiTERemoteWindowBase* mainWindow)
    : wxFrame(parent, -1, _("TAZU release test engine")), m_timerPeriod(500), m_mode(AiTEMode_Idle),
      m_automaticRun(false), m_replayTimer(this, 0), m_logCtrl(nullptr), m_errorCtrl(nullptr), m_grid(nullptr),
      m_curActItem(nullptr), m_shownCurrentRow(-1), m_runLog(nullptr), m_queuedButtonId(kNoQueuedButton),
      m_mainWindow(mainWindow), m_mainWindowRef(dynamic_cast<wxWindow*>(mainWindow)),
      m_mainWindowWatched(m_mainWindowRef.get() != nullptr), m_startedFromCommandLine(false), m_recentMenuBuilt(false),
      m_unattended(false), m_automaticFinished(false), m_automaticFailed(false), m_previousLog(nullptr) {
    aiSetAppIcon(this);
    wxMenu* file = new wxMenu;
    file->Append(AiTE_MenuOpen, _("Open"), _("Open a new release test project"));
    file->Append(AiTE_MenuSave, _("Save"), _("Save release test project"));
    file->Append(AiTE_MenuSaveGood, _("Save good"), _("Save corrected run project"));
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("File"));
    SetMenuBar(bar);
    // Creates m_logCtrl, which logLine uses without a null check, so nothing may be logged before
    // this call.
    buildControls();
    // A handler bound at run time is called before those of the event tables. As OnCloseWindow
    // does not skip the event, wxWidgets' own close handling, which would destroy the frame, is
    // not reached.
    Bind(wxEVT_CLOSE_WINDOW, &AiTestEngineFrame::OnCloseWindow, this);
}

// Stacks the window from top to bottom. The edit controls receive the addresses of frame members
// such as m_mode, m_timerPeriod and m_rtePath together with a field name; code that changes such a
// member calls updateCtrls or showPath with that name to bring the display up to date.
void AiTestEngineFrame::buildControls() {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, sizer, _("Logging"), 20, 2);
    const long textStyle = wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL;
    m_logCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, textStyle);
    aiKeepScrollBarRoom(m_logCtrl);
    // The log, the item grid and the error box all have proportion 100 and so share spare height
    // equally; the rows added with 0 keep their own height.
    sizer->Add(m_logCtrl, 100, wxEXPAND);

    wxBoxSizer* modeRow = new wxBoxSizer(wxHORIZONTAL);
    AIStringList modes;
    modes.append("Idle", -1);
    modes.append("Rec", -1);
    modes.append("Run", -1);
    modeRow->Add(new AiXmlComboBoxEdit(this, this, _("Mode"), "TEMode_Name", &modes, &m_mode, aiScale(30), -2), 1,
                 wxEXPAND);
    AiXmlIntEdit* timerRow =
        new AiXmlIntEdit(this, this, _("TimerMilSec"), "TETimerMS_Name", &m_timerPeriod, AiLimit_Lower, 10, 0, -2, -2);
    timerRow->ctrl()->setToolTip(_("Timer speed milliseconds"));
    modeRow->Add(timerRow, 1, wxEXPAND);
    sizer->Add(modeRow, 0, wxEXPAND);

    AiLabelCtrl* fileName = new AiLabelCtrl(this, this, "TEFileName_Name", &m_shownFileName, false, -1);
    fileName->setToolTip(_("Currently loaded or saved 'release test endgine' (rte) project file"));
    sizer->Add(fileName, 0, wxEXPAND);
    AiXmlLabelEdit* pathRow = new AiXmlLabelEdit(this, this, _("RTE Path"), "TERTEPath_Name", &m_rtePath);
    // Not for typing, since readProject derives the path anew from the location of each project it
    // loads.
    pathRow->ctrl()->setEditable("TERTEPath_Name", false);
    pathRow->ctrl()->setToolTip(_("Currently derived 'release test engine' main path"));
    sizer->Add(pathRow, 0, wxEXPAND);

    for (int row = 0; row < 2; row++) {
        wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
        // Row 0 takes entries 0 to 4 (Home to Step), row 1 entries 5 to 9 (ClErr to Stop).
        for (int i = row * 5; i < row * 5 + 5; i++) {
            wxButton* button = new wxButton(this, kButtons[i].id, _(kButtons[i].label));
            button->SetToolTip(_(kButtons[i].toolTip));
            buttons->Add(button, 1, wxEXPAND);
        }
        sizer->Add(buttons, 0, wxEXPAND);
    }

    // Starts without rows; later row n shows the item whose index is n. The five columns must stay
    // in the order in which fillGridRow writes them.
    m_grid = new AiGrid(this, wxID_ANY, nullptr, 0, 5, "AiTestEngineFrameGrid");
    const char* labels[] = {"Type", "Error", "Name", "Id", "Data"};
    for (int c = 0; c < 5; c++)
        m_grid->SetColLabelValue(c, _(labels[c]));
    setupAiGridReadOnly(m_grid);
    aiKeepScrollBarRoom(m_grid);
    sizer->Add(m_grid, 100, wxEXPAND);

    addLabelledLine(this, sizer, _("Error Logging"), 20, 2);
    m_errorCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, textStyle);
    aiKeepScrollBarRoom(m_errorCtrl);
    sizer->Add(m_errorCtrl, 100, wxEXPAND);
    SetSizerAndFit(sizer);
}

AiTestEngineFrame::~AiTestEngineFrame() {
    m_replayTimer.Stop();
    if (m_runLog)
        fclose(m_runLog);
    // logLine writes to the file whenever this is not null, so the closed handle must not stay
    // here.
    m_runLog = nullptr;
    // The recent list is stored only by an engine started from the command line, and not after an
    // automatic run. An empty list is not written, which leaves the stored one as it was.
    if (m_startedFromCommandLine && !m_automaticRun) {
        AiRegKey key(getAppRegistryKey());
        if (!key.exists())
            key.create();
        if (!m_recentList.IsEmpty())
            aiWriteRecentList(key, kRecentValue, m_recentList);
    }
    endUnattended();
}

// A close that can be refused only hides the frame, so items, logs and the corrected run survive
// until it is shown again. Nothing here stops the replay timer. Only a close that cannot be vetoed
// destroys the frame.
void AiTestEngineFrame::OnCloseWindow(wxCloseEvent& event) {
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    Destroy();
}

void AiTestEngineFrame::setMode(int mode) {
    m_mode = mode;
    updateCtrls("TEMode_Name");
}

void AiTestEngineFrame::paramChanged(const char* name) {
    // The Mode box writes the mode itself; choosing "Run" starts nothing until Step or Run is pressed.
}

// Acts in Run mode only. While recording it returns at once, so the callers that stop before
// moving, deleting or opening a project do not end a recording.
void AiTestEngineFrame::stop() {
    if (m_mode != AiTEMode_Run)
        return;
    logLine("AiTestEngineFrame::stop");
    m_replayTimer.Stop();
    setMode(AiTEMode_Idle);
}

// Adds one line to the log box and, while a run log is open, the same line to that file. The text
// is printed through "%s", so percent signs in it are harmless; it must not be null.
void AiTestEngineFrame::logLine(const char* text) {
    wxString line = toWxString(text);
    line << '\n';
    m_logCtrl->AppendText(line);
    if (m_runLog)
        fprintf(m_runLog, "%s\n", text);
}

// Formats twice: the first pass only measures, the second writes into a buffer of that size, so no
// line is cut. The first pass uses up its argument list, hence the copy. For "row %d" with 12, n
// is 6 and the buffer has 7 bytes. A formatting error gives a negative n, a one-byte buffer and
// thus an empty line.
void AiTestEngineFrame::logFormat(const char* format, ...) {
    AIString line;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(n > 0 ? n + 1 : 1, '\0');
    vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    logLine(buffer.data());
}

// Callers set m_projectFileName first. m_shownFileName, the member behind the label, is filled
// before showPath because that refreshes the label from it.
void AiTestEngineFrame::updateTitle() {
    SetTitle(wxString("TAZU RTE: ") + m_projectFileName);
    m_shownFileName = toAIString(m_projectFileName);
    showPath("TEFileName_Name", m_projectFileName);
}

// Writes the label twice on purpose: updateCtrls refreshes it from its bound member, then
// ChangeValue replaces that with the wxString given here, so the second must stay last.
void AiTestEngineFrame::showPath(const char* field, const wxString& path) {
    updateCtrls(field);
    if (AiLabelCtrl* ctrl = findLabelCtrl(field))
        ctrl->ChangeValue(path);
}

void AiTestEngineFrame::clearItems() {
    // Reset before clear() deletes the items, or it would point to a deleted one.
    m_curActItem = nullptr;
    clear();
    refillGrid();
}

// Reads into a local list, so a failed read returns false with the current items, grid, path and
// file name untouched.
bool AiTestEngineFrame::readProject(const wxString& path) {
    AiGTEItemList items;
    AIString error;
    if (readAiRteProject(aiPathBytes(path).text(), &items, &error, this, logXmlToEngine) != AiRteRead_Ok)
        return false;
    // From here `items` holds the former items and deletes them on return. m_curActItem still
    // points to one of those and must be set anew before then.
    swapItems(items);
    m_shownCurrentRow = -1;
    // Emptied first, so that the former project's path cannot remain if none is derived. It must
    // be settled before the loop below, which passes it for each item, and that loop must precede
    // refillGrid for the grid to show its results.
    m_rtePath = "";
    AIString own = aiPathBytes(path);
    deriveRtePath(own, m_rtePath);
    showPath("TERTEPath_Name", aiPathText(m_rtePath));
    for (AiGTEItem* item = AiGTEItemList::m_first; item; item = item->next)
        aiNormaliseOpenProjPath(item, m_rtePath);
    m_curActItem = AiGTEItemList::m_first;
    refillGrid();
    showCurrentItem();
    m_projectFileName = path;
    updateTitle();
    return true;
}

void AiTestEngineFrame::onOpenProject() {
    // Comes before the dialog, which keeps handling events while open: a replay would otherwise go
    // on during the choice. Cancelling therefore leaves the replay stopped.
    stop();
    wxString path = selectAiFile(this, _("Choose a file to open project"), wxEmptyString, m_projectFileName,
                                 kFileFilter, nullptr, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty() && readProject(path))
        addToRecentList(m_recentList, path);
}

// File name, title and recent list change only after a successful write; a cancelled or failed
// save leaves them alone.
void AiTestEngineFrame::saveProject() {
    wxString path =
        chooseAiSaveFile(this, _("Choose a file to save project"), m_projectFileName, kFileFilter, nullptr, nullptr);
    if (path.empty())
        return;
    if (!writeAiRteProject(aiPathBytes(path).text(), *this, this, logXmlToEngine)) {
        showMessage(_("Error Save Xml File"), wxString::Format(_("Unable to write file '%s'"), path));
        return;
    }
    m_projectFileName = path;
    addToRecentList(m_recentList, path);
    updateTitle();
}

// Exports the corrected run, not the loaded items, and remembers its own file name, so the
// project's name, title and recent list stay as they are. navigate drops the corrected run on
// every button but Stop, so it has to be saved before another one is pressed.
void AiTestEngineFrame::saveCorrectedRun() {
    if (!m_correctedRun.m_first) {
        showMessage(_("Empty List"), _("Empty list, nothing to export!"));
        return;
    }
    wxString path =
        chooseAiSaveFile(this, _("Choose a file to save project"), m_correctedFileName, kFileFilter, nullptr, nullptr);
    if (path.empty())
        return;
    if (!writeAiRteProject(aiPathBytes(path).text(), m_correctedRun, this, logXmlToEngine)) {
        showMessage(_("Error Save Xml File"), wxString::Format(_("Unable to write file '%s'"), path));
        return;
    }
    m_correctedFileName = path;
}

void AiTestEngineFrame::openRecent(int menuId) {
    stop();
    // The id's distance from the first recent id is the entry: AiTE_MenuRecentFirst + 2 opens
    // entry 2. It must lie within the id range and also within the entries there are.
    int index = menuId - AiTE_MenuRecentFirst;
    if (index < 0 || index > AiTE_MenuRecentLast - AiTE_MenuRecentFirst ||
        index >= (int)m_recentMenuEntries.GetCount()) {
        wxLogMessage("AiFrame::OnOpenProjectRecent invalid indexOfProjFile");
        return;
    }
    // Taken from the entries the menu was built with, not from m_recentList, which changes
    // whenever a project is opened or saved and would no longer fit the menu's positions.
    wxString path = m_recentMenuEntries[index];
    if (readProject(path))
        addToRecentList(m_recentList, path);
}

void AiTestEngineFrame::loadRecentList() {
    AiRegKey key(getAppRegistryKey());
    if (!key.exists())
        return;
    // The menu shows every stored entry; those beyond its ids open nothing.
    aiReadRecentList(key, kRecentValue, m_recentList, SIZE_MAX);
    m_recentMenuEntries = m_recentList;
    wxMenuBar* bar = GetMenuBar();
    // Tested before the submenu is created, so it is added at most once and none is allocated
    // without a menu to own it.
    if (m_recentList.IsEmpty() || !bar || bar->GetMenuCount() == 0 || m_recentMenuBuilt)
        return;
    wxMenu* recent = new wxMenu;
    for (size_t i = 0; i < m_recentMenuEntries.GetCount(); i++)
        recent->Append(AiTE_MenuRecentFirst + (int)i, m_recentMenuEntries[i], m_recentMenuEntries[i]);
    wxMenu* file = bar->GetMenu(0);
    file->AppendSeparator();
    file->AppendSubMenu(recent, _("Open Recent Projects"));
    m_recentMenuBuilt = true;
}

void AiTestEngineFrame::OnMenu(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiTE_MenuOpen:
            onOpenProject();
            break;
        case AiTE_MenuSave:
            saveProject();
            break;
        case AiTE_MenuSaveGood:
            saveCorrectedRun();
            break;
    }
}

void AiTestEngineFrame::OnOpenProjectRecent(wxCommandEvent& event) {
    openRecent(event.GetId());
}

void AiTestEngineFrame::showMessage(const wxString& caption, const wxString& message) {
    // Nobody is there to close a dialog in an unattended run, so the message goes to stderr and
    // the log instead of blocking.
    if (m_unattended) {
        AIString line = toAIString(caption + ": " + message);
        fprintf(stderr, "%s\n", line.text());
        logLine(line.text());
        return;
    }
    showAiMessage(this, caption, message);
}

// ---- navigation and editing ----

void AiTestEngineFrame::OnButton(wxCommandEvent& event) {
    int id = event.GetId();
    // Clicks from buttons inside child controls also travel up to the frame; skipping them leaves
    // them to other handlers.
    if (id < AiTE_Home || id > AiTE_Stop) {
        event.Skip();
        return;
    }
    navigate(id);
}

// Step, Run and Stop are passed on and return from the first switch. The other buttons move or
// edit: they first stop a replay, so that no tick works on items being deleted, and end in
// showCurrentItem, which marks the new current row.
void AiTestEngineFrame::navigate(int button) {
    // Stop is the exception so that the corrections collected up to that point can still be saved.
    if (button != AiTE_Stop)
        m_correctedRun.clear();
    switch (button) {
        case AiTE_Step:
            step();
            return;
        case AiTE_Run:
            run();
            return;
        case AiTE_Stop:
            stop();
            return;
        default:
            break;
    }
    stop();
    switch (button) {
        case AiTE_Home:
            m_curActItem = AiGTEItemList::m_first;
            break;
        case AiTE_End:
            m_curActItem = AiGTEItemList::m_last;
            break;
        case AiTE_Prev:
            // Without a current item this goes to the last one; on the first item it stays. Next,
            // in contrast, does nothing without a current item.
            if (!m_curActItem)
                m_curActItem = AiGTEItemList::m_last;
            else if (m_curActItem->prev)
                m_curActItem = m_curActItem->prev;
            break;
        case AiTE_Next:
            if (m_curActItem && m_curActItem->next)
                m_curActItem = m_curActItem->next;
            break;
        case AiTE_ClErr:
            // The results are emptied first because refillGrid copies them into the Error column.
            for (AiGTEItem* item = AiGTEItemList::m_first; item; item = item->next)
                item->result = "";
            refillGrid();
            m_errorCtrl->Clear();
            m_errorLines.clear();
            break;
        case AiTE_Del:
            if (m_curActItem) {
                // Chosen before removeItem deletes the item and with it the links. The predecessor
                // is preferred: deleting item 1 of 0, 1, 2 selects 0, while deleting 0 selects the
                // old 1, which is then renumbered 0. Deleting the only item leaves none current.
                AiGTEItem* next = m_curActItem->prev ? m_curActItem->prev : m_curActItem->next;
                removeItem(m_curActItem);
                m_curActItem = next;
                m_shownCurrentRow = -1;
                refillGrid();
            }
            break;
        case AiTE_DelToEnd:
            if (m_curActItem) {
                removeFrom(m_curActItem);
                // The new last item is the deleted one's predecessor: with items 0 to 4 and 2
                // current, 0 and 1 remain and 1 becomes current. It is null when the first item
                // was current.
                m_curActItem = AiGTEItemList::m_last;
                m_shownCurrentRow = -1;
                refillGrid();
            }
            break;
    }
    showCurrentItem();
}

// The item must belong to this list, as its index is taken as the grid row; null leaves no row
// marked.
void AiTestEngineFrame::setCurrentItem(AiGTEItem* item) {
    m_curActItem = item;
    showCurrentItem();
}

// ---- item grid ----

void AiTestEngineFrame::fillGridRow(const AiGTEItem* item) {
    // The row must already exist: refillGrid, showCurrentItem and showItemInGrid check this before
    // they call.
    const int row = item->index;
    m_grid->SetCellValue(row, 0, aiGTEItemTypeName(item->type));
    m_grid->SetCellValue(row, 1, toWxString(item->result));
    m_grid->SetCellValue(row, 2, toWxString(item->name));
    m_grid->SetCellValue(row, 3, wxString::Format("%d", item->id));
    wxString data;
    // Only the cell's text is shortened; the item keeps its full data.
    if (item->data.isBlank())
        data = wxEmptyString;
    else if (item->data.getLength() >= kGridDataLength) {
        AIString head;
        item->data.copyLeftTo(head, kGridDataLength);
        data = toWxString(head) + "...";
    } else
        data = toWxString(item->data);
    m_grid->SetCellValue(row, 4, data);
}

void AiTestEngineFrame::setRowColour(int row, const wxColour& colour) {
    // Ignores rows outside the grid, so callers may pass -1 for "no row". Only the Type cell is
    // coloured.
    if (row >= 0 && row < m_grid->GetNumberRows())
        aiSetFixedCellBackground(m_grid, row, 0, colour);
}

void AiTestEngineFrame::refillGrid() {
    // Holds back repainting until the method returns, instead of drawing after each cell.
    wxGridUpdateLocker lock(m_grid);
    AiGrid::setSize(m_grid, AiGTEItemList::m_count, -1, false);
    for (AiGTEItem* item = AiGTEItemList::m_first; item; item = item->next) {
        if (item->index < m_grid->GetNumberRows()) {
            fillGridRow(item);
            setRowColour(item->index, *wxWHITE);
        }
    }
    // Every row has just been made white, so no marked row is left to remember. A caller with a
    // current item has to call showCurrentItem afterwards to mark it again.
    m_shownCurrentRow = -1;
    m_grid->ForceRefresh();
}

void AiTestEngineFrame::appendGridRow() {
    m_grid->AppendRows(1);
    // Whitens the row that was last before: going from 5 rows to 6, that is row 4. For the very
    // first row the result is -1, which setRowColour ignores. The new row stays empty until its
    // item is shown.
    setRowColour(m_grid->GetNumberRows() - 2, *wxWHITE);
}

void AiTestEngineFrame::showCurrentItem() {
    // Only the row shown as current before can be yellow: whitening it alone keeps recording linear.
    setRowColour(m_shownCurrentRow, *wxWHITE);
    // Reset before the test, so it remains -1 when there is no current item or the grid has no row
    // for it yet.
    m_shownCurrentRow = -1;
    if (m_curActItem && m_curActItem->index < m_grid->GetNumberRows()) {
        // Written again although the row may be filled already, as the item's result or data can
        // have changed since.
        fillGridRow(m_curActItem);
        setRowColour(m_curActItem->index, *wxYELLOW);
        m_shownCurrentRow = m_curActItem->index;
        m_grid->MakeCellVisible(m_curActItem->index, 0);
    }
    m_grid->Refresh();
}

// Rewrites the row of any item without making it current, recolouring or scrolling. False, with
// nothing written, for null or an item that has no row.
bool AiTestEngineFrame::showItemInGrid(AiGTEItem* item) {
    if (!item || item->index < 0 || item->index >= m_grid->GetNumberRows())
        return false;
    fillGridRow(item);
    return true;
}

#include "diagram/ai_diagramframe.h"

#include "ai_appicon.h"
#include "ai_busycursor.h"
#include "ai_colour.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_printdc.h"
#include "ai_printout.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "diagram/ai_epsdialog.h"
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_gl3dmath.h"
#include "diagram/ai_gltabledialog.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "diagram/ai_gridsel.h"
#include "diagram/ai_viewparamdialogs.h"
#include "edit/ai_projitemdata.h"
#include "edit/ai_projnodeowner.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <optional>

namespace {

AiAutoDiagramRebuild s_autoRebuild = nullptr;

const int kDiagram2D = 41;
// A new or prepared diagram's frame size (pixels, square) and its sash position, and the border
// around the splitter (pixels).
const int kFirstFrameWidth = 400;
const int kFirstSash = 250;
const int kSplitterBorder = 5;

// The stored form of a selection list or a view record, to tell whether an accept changes the item.
template <class Record> AIString storedText(const Record& record) {
    AIXmlDomTag holder;
    record.saveToXml(&holder);
    AIString text;
    writeAIXmlDomObjectToString(&text, &holder, nullptr, nullptr, nullptr);
    return text;
}

// Runs one of the frame's parameter dialogs centred on the frame; the result does not matter.
void runCentred(AiModalDialogBase& dialog) {
    dialog.buildLayout();
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
}

} // namespace

void aiSetAutoDiagramRebuild(AiAutoDiagramRebuild rebuild) {
    s_autoRebuild = rebuild;
}

AiGlViewBaseDialog::AiGlViewBaseDialog(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title,
                                       AIProgress* progress)
    : AiEditFrame(parent, node, title, AiEditFrameBare()), m_canvas(nullptr),
      m_notebook(nullptr), m_selWindows{nullptr, nullptr, nullptr}, m_splitter(nullptr), m_toolBar(nullptr),
      m_outputBar(nullptr), m_statusBar(nullptr), m_active(1), m_nodeType(node ? node->isType() : kDiagram2D),
      m_printSetup(new AiPrintSetup), m_live(false), m_fitPending(false) {
    // The content of a large bridge takes a moment to build.
    AiBusyCursor busy;
    aiSetAppIcon(this);
    const ProjBaseItem* item = node ? node->m_item : nullptr;
    if (item && item->m_selData)
        m_working = *item->m_selData;
    m_working.m_dimension = is2D() ? 1 : 2;
    m_working.m_project = node ? node->getProject() : nullptr;
    if (is2D() && item && item->m_perspect2D)
        m_view2D = *item->m_perspect2D;
    if (!is2D() && item && item->m_viewParam3D)
        m_view3D = *item->m_viewParam3D;
    m_kindText = is2D() ? "AiGlView2D: " : "AiGlView3D: ";

    SetBackgroundColour(*wxLIGHT_GREY);
    // The frame is a notebook page of the main frame on GTK, which gives its children no tool or status bar of
    // their own: both are windows of the frame's sizer.
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->SetMinSize(aiScaledSize(10, 10));
    createToolBar();
    // Both bars on one line where the frame is wide enough, else the output tools on a line below: a bar narrower
    // than its tools would hide the last ones behind its overflow arrow.
    wxWrapSizer* bars = new wxWrapSizer(wxHORIZONTAL);
    bars->Add(m_toolBar, 0);
    bars->Add(m_outputBar, 0);
    sizer->Add(bars, 0, wxEXPAND);
    m_statusBar = new wxStatusBar(this, wxID_ANY);
    m_statusBar->SetFieldsCount(2);
    m_splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
    m_splitter->SetSashGravity(1.0);
    m_splitter->SetMinimumPaneSize(aiScale(10));
    m_splitter->SetMinSize(aiScaledSize(10, 10));
    sizer->Add(m_splitter, 1, wxEXPAND | wxALL, kSplitterBorder);

    if (is2D())
        m_canvas = new AiGl2D(m_splitter, wxDefaultSize, &m_working, this, m_statusBar, &m_view2D, &m_coordTable);
    else
        m_canvas = new AiGl3D(m_splitter, wxDefaultSize, &m_working, this, m_statusBar, &m_view3D);
    m_notebook = new wxNotebook(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    for (int group = 0; group < 3; ++group) {
        m_selWindows[group] = new GridSelWindow(m_notebook, &m_working, group, this);
        m_notebook->AddPage(m_selWindows[group], toWxString(m_working.m_groupNames[group]), false);
    }
    // The splitter is as high as the selection pane: never lower than its tabs, buttons and a row of its table.
    aiKeepWhole(m_notebook);
    m_splitter->SetMinSize(wxSize(aiScale(10), std::max(m_notebook->GetMinSize().y, m_notebook->GetBestSize().y)));
    // The sash sits at 250 in the frame's first size of 400 x 400. The platform may size the frame otherwise
    // (GTK makes it a page of the main frame): the selection pane keeps the width it has there, counted from the
    // right, and the canvas takes the rest, as the sash gravity gives it every later change.
    const int firstSplitterWidth = aiScale(kFirstFrameWidth) - 2 * kSplitterBorder;
    m_splitter->SplitVertically(m_canvas->getWindow(), m_notebook, aiScale(kFirstSash) - firstSplitterWidth);
    m_splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &AiGlViewBaseDialog::OnSashChanging, this);
    sizer->Add(m_statusBar, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    m_statusBar->SetStatusText(m_kindText, 0);
    // The status texts lie on the frame's grey.
    aiSetFixedBackground(this, *wxLIGHT_GREY);
    m_live = true;
    rememberItemTexts(boundItem());
    // A diagram shown for the first time (its frame never stored a size) opens on its content; the fit waits
    // for the canvas's first paint, when the canvas has the size the user sees.
    const Apperance* state = getStateRecord();
    m_fitPending = !state || (state->m_sizeX < 0 && state->m_sizeY < 0);
    // A view stored with values no canvas can draw (a width of 1e308, a stretch of 0) opens on the content.
    if (is2D() ? aiSettleStoredView(m_view2D) : aiSettleStoredView(m_view3D)) {
        aiLogMessage(TNLogLevel_Warning, "%s: the stored view of '%s' cannot be drawn: it is fitted to the diagram",
                     is2D() ? "AiGlView2D" : "AiGlView3D", item ? item->m_name.text() : "");
        m_fitPending = true;
    }
    m_canvas->getWindow()->Bind(wxEVT_PAINT, &AiGlViewBaseDialog::OnCanvasPaint, this);
    buildCanvasData(progress);
    m_buildCancelled = aiProgressCancelled(progress);
    setTitleText(title);
}

AiGlViewBaseDialog::~AiGlViewBaseDialog() {
    // The canvas and the selection windows point at the working records, which are members: they go first.
    m_live = false;
    DestroyChildren();
    delete m_printSetup;
}

void AiGlViewBaseDialog::createToolBar() {
    auto newBar = [this] {
        wxToolBar* bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxTB_FLAT | wxTB_TEXT | wxTB_NOICONS | wxTB_HORIZONTAL);
        bar->SetToolBitmapSize(wxSize(1, 1));
        return bar;
    };
    m_toolBar = newBar();
    m_outputBar = newBar();
    struct Tool {
        int id;
        const char* label;
        const char* tip;
        const char* help;
        bool only2D;
        wxItemKind kind;
        bool output;
    } const tools[] = {
        {AiGlViewTool_Active, "Active", "Active", "Reloads after any calc", false, wxITEM_CHECK, false},
        {AiGlViewTool_FitView, "FitView", "FitView", "Fit view in all coordinates", false, wxITEM_NORMAL, false},
        {AiGlViewTool_Arrange, "Arrange", "Arrange", "Maximize frame in empty space", false, wxITEM_NORMAL, false},
        {AiGlViewTool_Reload, "Reload", "Reload from project", "Reload from project", false, wxITEM_NORMAL, false},
        {AiGlViewTool_Clear, "Clear", "Clear unused item names", "Clear unused item names", false, wxITEM_NORMAL,
         false},
        {AiGlViewTool_Options, "Options", "Set options", "Set options", false, wxITEM_NORMAL, false},
        {AiGlViewTool_Table, "Table", "Coordinate table", "Coordinate table", true, wxITEM_NORMAL, true},
        {AiGlViewTool_Print, "Print", "Print detail (pdf)", "Print detail", true, wxITEM_NORMAL, true},
        {AiGlViewTool_Save, "Save", "Save picture", "Save picture", false, wxITEM_NORMAL, true},
        {AiGlViewTool_Dxf, "DXF", "Save DXF", "Save DXF", false, wxITEM_NORMAL, true},
        {AiGlViewTool_Help, "Help", "Help", "Help", false, wxITEM_NORMAL, true}};
    const wxBitmap none(1, 1);
    for (const Tool& t : tools)
        if (!t.only2D || is2D())
            (t.output ? m_outputBar : m_toolBar)
                ->AddTool(t.id, wxGetTranslation(t.label), none, none, t.kind, wxGetTranslation(t.tip),
                          wxGetTranslation(t.help));
    for (wxToolBar* bar : {m_toolBar, m_outputBar}) {
        bar->Realize();
        // The wrap sizer lays the bars out at their whole width.
        bar->SetMinSize(wxSize(bar->GetBestSize().x, -1));
    }
    m_toolBar->ToggleTool(AiGlViewTool_Active, m_active != 0);
}

wxToolBarToolBase* AiGlViewBaseDialog::findTool(int id) const {
    wxToolBarToolBase* tool = m_toolBar ? m_toolBar->FindById(id) : nullptr;
    return tool || !m_outputBar ? tool : m_outputBar->FindById(id);
}

// ---- AiViewMaster ------------------------------------------------------------------------------------------------

void AiGlViewBaseDialog::refreshCanvas() {
    if (m_canvas)
        m_canvas->refreshView(false);
}

void AiGlViewBaseDialog::entriesEdited() {
    if (m_canvas)
        m_canvas->entriesEdited();
}

// The windows write their group's hide flag into its entries.
void AiGlViewBaseDialog::refreshSelectionWindows() {
    for (GridSelWindow* window : m_selWindows)
        if (window)
            window->refresh();
    if (m_canvas)
        m_canvas->entriesEdited();
}

bool AiGlViewBaseDialog::rebuildCanvasData() {
    return buildCanvasData(nullptr);
}

bool AiGlViewBaseDialog::buildCanvasData(AIProgress* progress) {
    if (!m_canvas)
        return false;
    AiBusyCursor busy;
    m_building = true;
    const bool ok = m_canvas->rebuildDataReporting(progress);
    m_building = false;
    if (ok)
        refreshSelectionWindows();
    if (!aiProgressCancelled(progress))
        paintCanvasNow();
    return ok;
}

bool AiGlViewBaseDialog::drawFirstTime(AIProgress& progress) {
    if (m_buildCancelled || !progress.step("Drawing the diagram"))
        return false;
    if (m_canvas) {
        if (!m_canvas->prepareFirstDraw(&progress))
            return false;
        m_canvas->getWindow()->Update();
    }
    return progress.finishing();
}

// A command that changes what the canvas draws repaints it while its busy cursor shows: on a large bridge the
// new picture is the slow part.
void AiGlViewBaseDialog::paintCanvasNow() {
    wxWindow* window = m_canvas ? m_canvas->getWindow() : nullptr;
    if (window && window->IsShownOnScreen())
        window->Update();
}

ProjBaseItem* AiGlViewBaseDialog::boundItem() const {
    if (!m_live || isDetached() || IsBeingDeleted())
        return nullptr;
    const AiProjItemData* node = getNode();
    ProjBaseItem* item = node ? node->m_item : nullptr;
    if (!item || !item->m_selData || (is2D() ? !item->m_perspect2D : !item->m_viewParam3D))
        return nullptr;
    return item;
}

void AiGlViewBaseDialog::rememberItemTexts(const ProjBaseItem* item) {
    m_itemSelText = item ? storedText(*item->m_selData) : AIString();
    m_itemViewText = !item ? AIString() : is2D() ? storedText(*item->m_perspect2D) : storedText(*item->m_viewParam3D);
}

AIString AiGlViewBaseDialog::workingViewText() const {
    return is2D() ? storedText(m_view2D) : storedText(m_view3D);
}

// The item's stored forms are kept from the last time frame and item were put level, so an accept writes the
// working records once to compare them.
AiGlViewBaseDialog::ItemChange AiGlViewBaseDialog::takeViewIntoItem() {
    ProjBaseItem* item = boundItem();
    if (!item)
        return ItemChange_None;
    const AIString selection = storedText(m_working);
    const AIString view = workingViewText();
    const bool selectionChanged = !(selection == m_itemSelText);
    if (!selectionChanged && view == m_itemViewText)
        return ItemChange_None;
    *item->m_selData = m_working;
    if (is2D())
        *item->m_perspect2D = m_view2D;
    else
        *item->m_viewParam3D = m_view3D;
    m_itemSelText = selection;
    m_itemViewText = view;
    return selectionChanged ? ItemChange_Selection : ItemChange_View;
}

bool AiGlViewBaseDialog::acceptView() {
    if (!boundItem())
        return false;
    const ItemChange change = takeViewIntoItem();
    AiEditFrame::acceptIfChanged();
    // Where the user looks from (fit, pan, zoom, turn) is kept with the diagram but is no change of the project.
    wxWindow* main = GetParent();
    if (change == ItemChange_Selection && main && !main->IsBeingDeleted()) {
        wxCommandEvent event(wxEVT_NULL, kTreeChangedEventId);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }
    return change != ItemChange_None;
}

void AiGlViewBaseDialog::exportEpsPdf(const AIString& name, int) {
    if (!m_canvas)
        return;
    AiReport& report = m_printSetup->report();
    report.clear();
    report.setLayout(false, false, 1);
    report.m_resolution = 0.1;
    AiPrintDc recorder(&report);
    std::optional<AiBusyCursor> busy(std::in_place);
    const int exported = m_canvas->exportEps(name, &recorder);
    busy.reset();
    if (exported != 0) {
        aiLogMessage(TNLogLevel_Error, "AiGlViewBaseDialog::exportEpsPdf error writing %s ", name.text());
        return;
    }
    const int format = report.m_paperType;
    m_printSetup->printData().SetOrientation(format == 1 || format == 3 ? wxLANDSCAPE : wxPORTRAIT);
    m_printSetup->printData().SetPaperId(format == 2 || format == 3 ? wxPAPER_A3 : wxPAPER_A4);
    if (name == "PreviewDC")
        m_printSetup->preview(this, true);
    else if (name == "PrintDC")
        m_printSetup->print(this);
}

// ---- edit-frame steps --------------------------------------------------------------------------------------------

bool AiGlViewBaseDialog::preAcceptStep() {
    if (!boundItem())
        return false;
    const ItemChange change = takeViewIntoItem();
    AiEditFrame::acceptIfChanged();
    return change == ItemChange_Selection;
}

bool AiGlViewBaseDialog::acceptIfChanged() {
    acceptView();
    return false;
}

void AiGlViewBaseDialog::preStoreStep() {
    acceptView();
}

void AiGlViewBaseDialog::storeWindowState(bool open) {
    // A detached frame's record may belong to an item that is gone.
    if (isDetached())
        return;
    AiEditFrame::storeWindowState(open);
    if (Apperance* state = getStateRecord())
        state->m_sashPos = m_splitter ? m_splitter->GetSashPosition() : state->m_sashPos;
}

void AiGlViewBaseDialog::restoreWindowState() {
    AiEditFrame::restoreWindowState();
    const Apperance* state = isDetached() ? nullptr : getStateRecord();
    if (state && m_splitter && state->m_sashPos > 1 && state->m_sashPos < state->m_sizeX)
        m_splitter->SetSashPosition(state->m_sashPos, true);
    // A sash stored under a smaller font would cut the pane's buttons.
    keepSelectionPaneWide();
}

int AiGlViewBaseDialog::widestSashPosition() const {
    int needed = 0;
    for (const GridSelWindow* window : m_selWindows)
        if (window)
            needed = std::max(needed, window->neededWidth());
    // The notebook's frame around its pages.
    needed += m_notebook ? m_notebook->GetSize().x - m_notebook->GetClientSize().x + aiScale(4) : 0;
    const int width = m_splitter ? m_splitter->GetClientSize().x : 0;
    return width - m_splitter->GetSashSize() - needed;
}

void AiGlViewBaseDialog::keepSelectionPaneWide() {
    if (!m_splitter || !m_splitter->IsSplit())
        return;
    // In a frame too narrow for both (or not laid out yet) the canvas keeps what it has.
    const int widest = widestSashPosition();
    if (widest > m_splitter->GetMinimumPaneSize() && m_splitter->GetSashPosition() > widest)
        m_splitter->SetSashPosition(widest, true);
}

void AiGlViewBaseDialog::OnSashChanging(wxSplitterEvent& event) {
    const int limit = std::max(widestSashPosition(), m_splitter->GetMinimumPaneSize());
    if (event.GetSashPosition() > limit)
        event.SetSashPosition(limit);
    event.Skip();
}

void AiGlViewBaseDialog::rebuildStep() {
    rebuildFromProject();
}

void AiGlViewBaseDialog::projectChanged(int changes) {
    if (!m_canvas)
        return;
    if (m_active && (changes & (TNProjectChange_Items | TNProjectChange_Content)))
        rebuildFromProject();
    else if (changes & TNProjectChange_Items)
        rebuildCanvasData();
    if (changes & TNProjectChange_Layout)
        refreshCanvas();
}

void AiGlViewBaseDialog::resetSizeStep() {
    resetSize();
}

void AiGlViewBaseDialog::resetSize() {
    SetSize(kFirstFrameWidth, kFirstFrameWidth);
    if (m_canvas)
        m_canvas->fitView();
    // Where the platform places child frames itself, the canvas gets its size later: fit again then.
    m_fitPending = true;
}

void AiGlViewBaseDialog::OnCanvasPaint(wxPaintEvent& event) {
    int w = 0, h = 0;
    // A paint while the work of a build lets the windows paint finds no content to fit yet.
    if (m_fitPending && m_canvas && !m_building)
        m_canvas->getWindow()->GetClientSize(&w, &h);
    if (w > 1 && h > 1) {
        m_fitPending = false;
        m_canvas->fitView();
    }
    event.Skip();
}

void AiGlViewBaseDialog::reloadFromItem() {
    reloadSelection();
}

void AiGlViewBaseDialog::rebuildFromProject() {
    if (!m_active)
        return;
    ProjBaseItem* item = boundItem();
    if (item && !m_working.m_baseName.isBlank()) {
        *item->m_selData = m_working;
        if (s_autoRebuild)
            s_autoRebuild(getProject(), item);
        m_working = *item->m_selData;
        rememberItemTexts(item);
    }
    rebuildCanvasData();
}

void AiGlViewBaseDialog::reloadSelection() {
    ProjBaseItem* item = boundItem();
    if (!item)
        return;
    m_working = *item->m_selData;
    rememberItemTexts(item);
    for (int group = 0; group < 3 && m_notebook && group < static_cast<int>(m_notebook->GetPageCount()); ++group) {
        const wxString name = toWxString(m_working.m_groupNames[group]);
        if (m_notebook->GetPageText(group) != name)
            m_notebook->SetPageText(group, name);
    }
    // The canvas's records pointed at the entries just replaced: they are built again before the next paint,
    // whether or not a rebuild step follows (it does nothing while Active is off).
    rebuildCanvasData();
}

bool AiGlViewBaseDialog::onToolCommand(int id) {
    switch (id) {
        case AiGlViewTool_Active:
            m_active = m_toolBar && m_toolBar->GetToolState(AiGlViewTool_Active) ? 1 : 0;
            return true;
        case AiGlViewTool_FitView:
            if (m_canvas) {
                AiBusyCursor busy;
                m_canvas->fitView();
                paintCanvasNow();
            }
            return true;
        case AiGlViewTool_Arrange:
            arrangeInFreeSpace();
            return true;
        case AiGlViewTool_Reload:
            rebuildCanvasData();
            return true;
        case AiGlViewTool_Clear: {
            AiBusyCursor busy;
            m_working.removeUnused();
            // The removed entries took the canvas's records with them.
            if (m_canvas)
                m_canvas->rebuildData();
            refreshSelectionWindows();
            refreshCanvas();
            paintCanvasNow();
            return true;
        }
        case AiGlViewTool_Options:
            if (is2D()) {
                AiViewParam2DDialog dialog(this, "Set view parameter 2D", &m_view2D, this);
                runCentred(dialog);
            } else {
                AiViewParam3DDialog dialog(this, "Set view parameter 3D", &m_view3D, this);
                runCentred(dialog);
            }
            refreshCanvas();
            return true;
        case AiGlViewTool_Table:
            if (!is2D())
                return false;
            {
                AiGlTableDialog dialog(this, "Coordinate Table", &m_coordTable);
                runCentred(dialog);
            }
            refreshCanvas();
            return true;
        case AiGlViewTool_Print:
            if (!is2D())
                return false;
            if (refuseStaleExport())
                return true;
            {
                AiEpsDialog dialog(this, "Print detail", &m_view2D, this);
                runCentred(dialog);
            }
            refreshCanvas();
            return true;
        case AiGlViewTool_Save:
            savePicture();
            return true;
        case AiGlViewTool_Dxf:
            saveDxf();
            return true;
        case AiGlViewTool_Help:
            showHelp();
            return true;
        default:
            return false;
    }
}

void AiGlViewBaseDialog::savePicture() {
    // A picture of old geometry carries no mark: refused as the DXF and the print are.
    if (refuseStaleExport())
        return;
    const wxString path =
        chooseAiSaveFile(this, "Save Screenshot", aiPathText(m_pictureName),
                         "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp", nullptr, nullptr, wxFD_CHANGE_DIR);
    if (path.empty() || !m_canvas)
        return;
    const AIString name = aiPathBytes(path);
    AIString reason;
    std::optional<AiBusyCursor> busy(std::in_place);
    if (m_canvas->saveImage(name.text(), &reason)) {
        m_pictureName = name;
        return;
    }
    busy.reset();
    aiLogMessage(TNLogLevel_Error, "Error saving screenshot '%s'", aiPathDisplayText(name.text()).text());
    showAiMessage(this, "Error saving screenshot",
                  aiWithReason(wxString::Format("Error saving screenshot '%s'", path), reason));
}

bool AiGlViewBaseDialog::refuseStaleExport() {
    const AIString blockers = m_working.invalidSourcesText();
    if (blockers.isEmpty())
        return false;
    showAiMessage(this, "Diagram not up to date",
                  "The diagram shows items that are not valid: nothing is written.\n" + toWxString(blockers));
    return true;
}

void AiGlViewBaseDialog::saveDxf() {
    if (refuseStaleExport())
        return;
    const wxString path = chooseAiSaveFile(this, "Save DXF", aiPathText(m_dxfName), "DXF (*.dxf)|*.dxf", nullptr,
                                           ".dxf", wxFD_CHANGE_DIR);
    if (path.empty() || !m_canvas)
        return;
    const AIString name = aiPathBytes(path);
    const int usePolyline = m_working.m_project ? m_working.m_project->m_projSetting.m_dxfUsePolyLine : 1;
    AIString reason;
    std::optional<AiBusyCursor> busy(std::in_place);
    if (m_canvas->exportDxf(name, usePolyline, &reason)) {
        m_dxfName = name;
        return;
    }
    busy.reset();
    aiLogMessage(TNLogLevel_Error, "Error saving DXF '%s'", aiPathDisplayText(name.text()).text());
    showAiMessage(this, "Error saving DXF", aiWithReason(wxString::Format("Error saving DXF '%s'", path), reason));
}

void AiGlViewBaseDialog::showHelp() {
    wxString text = "Not yet done!";
    if (!is2D())
        text = "Additional perspective tools using function keys and mouse movement:\n"
               "--------------------------------------------------------------------\n"
               " F1: drag\n"
               " F2: set current mouse position to view centre\n"
               " F3: move mouse right left to zoom\n"
               " F5: rotate\n"
               " F6: rotate\n"
               " F7: rotate (centre of screen) or twist (close to frame)\n";
    showAiText(this, "Info on OpenGL Window", text, wxDefaultSize);
}

void AiGlViewBaseDialog::OnCloseFrame(wxCloseEvent& event) {
    SetFocus();
    if (m_live && !isDetached())
        acceptView();
    if (event.CanVeto()) {
        if (IsMaximized())
            Maximize(false);
        if (IsIconized())
            Iconize(false);
    }
    // The edit frame records the state closed (sash included) and lets the close go on; a diagram frame has no
    // unaccepted changes to ask about.
    AiEditFrame::OnCloseFrame(event);
}

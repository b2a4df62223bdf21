/*
 * Shows one diagram in an MDI child window: a 2D or 3D canvas beside three tabs of selection
 * windows, with a tool bar and a status bar. The window works on its own copy of the diagram
 * definition, and the canvas and selection windows get pointers into that copy. Tool events arrive
 * in OnTool, which changes the copy or calls the canvas and then refreshes what depends on it. The
 * copy goes back to the project through storeToProject, or through OnClose when the close can be
 * vetoed. Pictures are saved straight from the canvas, or recorded into a report that is
 * previewed, printed or cut into parts.
 */
#include "ai_glviewbasedialog.h"

#include "ai_apphooks.h"
#include "ai_appicon.h"
#include "ai_busycursor.h"
#include "ai_diafilterdialog.h"
#include "ai_glcanvas.h"
#include "ai_glselwindow.h"
#include "ai_griddialog.h"
#include "ai_imagefile.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_printdc.h"
#include "ai_printdialog.h"
#include "ai_viewparam2ddialog.h"
#include "ai_wxstring.h"

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(AiGlViewBaseDialog, wxMDIChildFrame);

// Tool ids must lie within 0 to 11 to reach OnTool through this table.
wxBEGIN_EVENT_TABLE(AiGlViewBaseDialog, AiMdiChildFrame) EVT_TOOL_RANGE(0, 11, AiGlViewBaseDialog::OnTool)
    EVT_CLOSE(AiGlViewBaseDialog::OnClose) wxEND_EVENT_TABLE()

        namespace {

    // Returns string literals, so m_kindText can keep the pointer for the window's whole life.
    const char* kindText(int kind) {
        return kind == 1 ? "AiGlView2D: " : kind == 2 ? "AiGlView3D: " : "Undefined: ";
    }

    const char* kindTitle(int kind) {
        return kind == 1 ? "AiGlView2D" : kind == 2 ? "AiGlView3D" : "Undefined";
    }

    // Rows of the top band of a diagram picture, and the legend and palette columns (inclusive corners).
    const int kPictureBand = 500;
    // Column 3690 belongs to both parts because both corners count: the legend is 3690 - 1952 + 1
    // = 1739 columns wide, the palette 711.
    const int kLegendLeft = 1952, kLegendRight = 3690;
    const int kPaletteLeft = 3690, kPaletteRight = 4400;

} // namespace

// Reads b as ISO 8859-1, where each byte is one character, so bytes above 127 compare without
// depending on the locale. A null b equals an empty text.
bool aiIsSameText(const wxString& a, const char* b) {
    return a == wxString(b ? b : "", wxConvISO8859_1);
}

// Creates no windows, as wxWidgets' dynamic creation needs a constructor without arguments. The
// null canvas and selection windows are why later methods test for them.
AiGlViewBaseDialog::AiGlViewBaseDialog()
    : m_canvas(nullptr), m_notebook(nullptr), m_selWindows{}, m_splitter(nullptr), m_filterCount(nullptr),
      m_autoReload(1), m_kindText(kindText(0)), m_kind(0), m_toolBar(nullptr), m_statusBar(nullptr) {}

// The definition is copied first because the steps after it depend on it: the tool bar on the kind
// and the filter flag, the canvas and the selection windows on addresses inside m_definition.
// These addresses, and that of m_autoReload, must stay valid as long as the child windows use
// them.
AiGlViewBaseDialog::AiGlViewBaseDialog(wxMDIParentFrame* parent, const AiGlDiagramDef& definition)
    : AiMdiChildFrame(parent, wxID_ANY, "AiGlViewBaseDialog", wxDefaultPosition, wxDefaultSize,
                      wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "AiGlViewBaseDialog"),
      m_canvas(nullptr), m_notebook(nullptr), m_selWindows{}, m_splitter(nullptr), m_filterCount(nullptr),
      m_autoReload(1), m_kind(0), m_toolBar(nullptr), m_statusBar(nullptr) {
    aiSetAppIcon(this);
    m_definition = definition;
    // The id and the project are what findDiagramAlt needs later to find the stored diagram;
    // setting them here makes them hold whatever the assignment above carries over.
    m_definition.id = definition.id;
    m_definition.selData.project = definition.selData.project;
    m_kind = m_definition.selData.diagramKind;
    m_kindText = kindText(m_kind);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->SetMinSize(aiScaledSize(10, 10));
    buildToolBar();
    // A tool bar that the frame manages is placed by the frame; only one that is a plain child
    // goes into the sizer, else it would be laid out twice.
    if (m_toolBar && m_toolBar->GetParent() == this && GetToolBar() != m_toolBar)
        sizer->Add(m_toolBar, 0, wxEXPAND);

    m_statusBar = CreateStatusBar(2);
    // CreateStatusBar may return null; the window then makes its own bar and must place it in the
    // sizer itself, below the splitter.
    const bool ownStatusBar = !m_statusBar;
    if (ownStatusBar) {
        m_statusBar = new wxStatusBar(this, wxID_ANY);
        m_statusBar->SetFieldsCount(2);
    }
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Remains the title when updateTitle, called at the end, finds no stored diagram.
    SetTitle(kindTitle(m_kind));

    m_splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
    // With gravity 1.0 the left pane, the canvas, takes all the width gained or lost in a resize.
    m_splitter->SetSashGravity(1.0);
    m_splitter->SetMinimumPaneSize(aiScale(15));
    m_splitter->SetMinSize(aiScaledSize(10, 10));
    sizer->Add(m_splitter, 1, wxEXPAND);
    if (ownStatusBar)
        sizer->Add(m_statusBar, 0, wxEXPAND);

    // Any kind other than 1 and 2 leaves m_canvas null.
    if (m_kind == 1)
        m_canvas = aiCreateProjGlView2D(m_splitter, wxDefaultSize, &m_definition.selData, this, m_statusBar,
                                        &m_definition.view2D, &m_autoReload);
    else if (m_kind == 2)
        m_canvas = aiCreateProjGlView3D(m_splitter, wxDefaultSize, &m_definition.selData, this, m_statusBar,
                                        &m_definition.view3D, &m_autoReload);

    m_notebook = new wxNotebook(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    // The group number picks both the items a window shows and its tab's name. The notebook is the
    // parent and deletes the windows.
    for (int group = 0; group < 3; ++group) {
        m_selWindows[group] = new GridSelWindow(m_notebook, &m_definition.selData, group, this);
        m_notebook->AddPage(m_selWindows[group], toWxString(m_definition.selData.groupNames[group]), false);
    }
    // The selection pane keeps room for its tabs and buttons: when the window narrows, the canvas gives way.
    m_notebook->SetMinSize(wxSize(m_notebook->GetBestSize().x, -1));
    // Without a canvas (a kind the programs never make) the selection windows fill the window.
    if (m_canvas)
        m_splitter->SplitVertically(m_canvas->getWindow(), m_notebook, 250);
    else
        m_splitter->Initialize(m_notebook);

    SetSizer(sizer);
    sizer->SetSizeHints(this);
    m_statusBar->SetStatusText(m_kindText, 0);
    updateTitle();
}

AiGlViewBaseDialog::~AiGlViewBaseDialog() = default;

// Needs m_kind and the filter flag set. Tools depend on the kind: FitRatio, Options, Table and
// Print are for 2D, Film for 3D, the rest for both.
void AiGlViewBaseDialog::buildToolBar() {
    const long style = wxTB_FLAT | wxTB_NOICONS | wxTB_TEXT | wxTB_HORIZONTAL;
    m_toolBar = CreateToolBar(style, wxID_ANY, "toolBar");
    if (!m_toolBar)
        m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    m_toolBar->SetToolBitmapSize(wxSize(1, 1));
    // The tools show text only, but AddTool takes a bitmap, so all share this tiny one.
    const wxBitmap none(1, 1);
    auto add = [&](int id, const char* label, const char* tip, const char* help) {
        m_toolBar->AddTool(id, wxGetTranslation(label), none, wxNullBitmap, wxITEM_NORMAL, wxGetTranslation(tip),
                           wxGetTranslation(help));
    };
    const bool is2D = m_kind == 1, is3D = m_kind == 2;
    add(AiGlViewTool_FitView, "FitView", "FitView", "Fit view in all coordinates");
    if (is2D)
        add(AiGlViewTool_FitRatio, "FitRatio", "Fits the coordinate ratio", "Fits the coordinate ratio");
    m_toolBar->AddSeparator();
    add(AiGlViewTool_Reload, "Reload", "Reload from project", "Reload from project");
    add(AiGlViewTool_Clear, "Clear", "Clear unused item names", "Clear unused item names");
    if (is2D) {
        m_toolBar->AddSeparator();
        add(AiGlViewTool_Options, "Options", "Set options", "Set options");
        add(AiGlViewTool_Table, "Table", "Export all flashed and not hidden items to tabular data",
            "Export all flashed and not hidden items to tabular data");
        m_toolBar->AddSeparator();
        add(AiGlViewTool_Print, "Print", "Print detail (pdf)", "Print detail");
    }
    if (is3D) {
        m_toolBar->AddSeparator();
        add(AiGlViewTool_Film, "Film", "Save Film pictures", "Save Film pictures");
    }
    add(AiGlViewTool_Save, "Save", "Save picture", "Save picture");
    if (m_definition.selData.filterEnabled) {
        m_toolBar->AddSeparator();
        add(AiGlViewTool_Filter, "Filter", "Filter intput data", "Filter intput data");
        // Stays null when the filter is off, which reloadFromProject checks. A control added to a
        // tool bar must be its child, hence the parent.
        m_filterCount = new wxTextCtrl(m_toolBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(aiScale(30), -1),
                                       wxTE_READONLY | wxTE_CENTRE);
        m_filterCount->SetToolTip(_("Count of active filters"));
        m_toolBar->AddControl(m_filterCount, wxEmptyString);
    }
    // Must follow the last tool: wxWidgets shows added tools only once the bar is realized.
    m_toolBar->Realize();
}

void AiGlViewBaseDialog::initGl() {
    if (m_canvas)
        m_canvas->initGl();
}

// The size comes before the sash because, with gravity 1.0, a later resize would move the sash
// again. A sash position of 1 or less, or not below the width, is ignored: 900 in a window 800
// wide leaves the sash where it is.
void AiGlViewBaseDialog::applyAppearance() {
    const Apperance& a = m_definition.appearance;
    SetSize(a.posX, a.posY, a.sizeX, a.sizeY, wxSIZE_AUTO);
    Show(a.isShown == 1);
    if (a.sashPos > 1 && a.sashPos < a.sizeX && m_splitter->IsSplit())
        m_splitter->SetSashPosition(a.sashPos, true);
}

// Marks the diagram as shown; OnClose sets that back to 0 afterwards. Without a splitter the sash
// is stored as -1, which applyAppearance ignores.
void AiGlViewBaseDialog::storeAppearance() {
    Apperance& a = m_definition.appearance;
    const wxSize size = GetSize();
    const wxPoint pos = GetPosition();
    a.sizeX = size.x;
    a.sizeY = size.y;
    a.posX = pos.x;
    a.posY = pos.y;
    a.isShown = 1;
    a.sashPos = m_splitter ? m_splitter->GetSashPosition() : -1;
}

void AiGlViewBaseDialog::storeToProject() {
    AiGlBaseProject* project = m_definition.selData.project;
    AiGlDiagramDef* stored = project ? project->findDiagramAlt(m_definition.id, m_kind) : nullptr;
    if (!stored)
        return;
    // Has to come before the assignment, which carries the appearance along with the rest of the
    // definition.
    storeAppearance();
    *stored = m_definition;
}

void AiGlViewBaseDialog::updateTitle() {
    AiGlBaseProject* project = m_definition.selData.project;
    AiGlDiagramDef* stored = project ? project->findDiagramAlt(m_definition.id, m_kind) : nullptr;
    if (!stored)
        return;
    // Also keeps the copy's name in step with the project, so that a later write back of the whole
    // definition does not restore an old name.
    m_definition.name = stored->name;
    SetTitle(wxString::Format("%s: %s", m_kindText, toWxString(m_definition.name)));
}

void AiGlViewBaseDialog::reloadIfAuto() {
    if (m_autoReload)
        reloadFromProject();
}

void AiGlViewBaseDialog::refreshCanvas() {
    if (m_canvas)
        m_canvas->refreshView(false);
}

void AiGlViewBaseDialog::refreshSelectionWindows() {
    for (GridSelWindow* w : m_selWindows)
        if (w)
            w->refresh();
}

// The data are rebuilt first, and on failure, or without a canvas, the selection windows and the
// filter count stay as they were.
bool AiGlViewBaseDialog::reloadFromProject() {
    if (!m_canvas || !m_canvas->rebuildData())
        return false;
    refreshSelectionWindows();
    if (m_definition.selData.filterEnabled == 1 && m_filterCount) {
        const wxString count = wxString::Format("%d", m_definition.selData.countActive);
        // Setting the value sends a text event and redraws the field, so an unchanged count is
        // left alone.
        if (m_filterCount->GetValue() != count)
            m_filterCount->SetValue(count);
    }
    return true;
}

void AiGlViewBaseDialog::projectChanged() {
    if (AiGlBaseProject* project = m_definition.selData.project)
        project->setModified(true, 0);
    // May return early without a canvas or when the rebuild fails, so the selection windows are
    // refreshed once more below in any case.
    reloadFromProject();
    refreshSelectionWindows();
}

void AiGlViewBaseDialog::updateCanvas() {
    if (m_canvas)
        m_canvas->updateView();
}

void AiGlViewBaseDialog::OnTool(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiGlViewTool_AutoReload:
            // The new state comes in the event's integer; any value but 0 is stored as 1.
            m_autoReload = event.GetInt() != 0 ? 1 : 0;
            break;
        case AiGlViewTool_FitView:
            if (m_canvas)
                m_canvas->fitView();
            break;
        case AiGlViewTool_FitRatio:
            if (m_canvas)
                m_canvas->fitRatio();
            break;
        case AiGlViewTool_Reload:
            reloadFromProject();
            break;
        case AiGlViewTool_Clear:
            // Changes only this window's copy of the selection, so redrawing is enough and the
            // project is not read again.
            m_definition.selData.removeUnusedItems();
            refreshSelectionWindows();
            refreshCanvas();
            break;
        case AiGlViewTool_Options:
            showOptions();
            break;
        case AiGlViewTool_Film:
            if (m_canvas)
                m_canvas->makeFilm();
            break;
        case AiGlViewTool_Table:
            showTable();
            break;
        case AiGlViewTool_Print:
            showPrintDialog();
            break;
        case AiGlViewTool_Save:
            savePicture();
            break;
        case AiGlViewTool_Filter:
            // A cancelled filter dialog changes nothing and so causes no reload.
            if (editFilter())
                reloadFromProject();
            break;
        default:
            break;
    }
}

void AiGlViewBaseDialog::showOptions() {
    if (m_kind == 1) {
        AiViewParam2DDialog dialog(this, _("Set view parameter 2D"), m_definition.view2D, &m_definition.view2D, this,
                                   1);
        dialog.buildLayout();
        dialog.CentreOnParent();
        dialog.ShowModal();
    }
    // Runs however the dialog was closed, since its result is not read. The 2D canvas was given
    // the address of the same view2D that the dialog gets.
    refreshCanvas();
}

void AiGlViewBaseDialog::showPrintDialog() {
    Perspect2D& view = m_definition.view2D;
    // Both the print settings and the view are handed over with their addresses inside
    // m_definition, so what the dialog writes there lands in this window's copy.
    AiPrintDialog dialog(this, _("Print detail"), view.print, &view.print, view, &view, this);
    dialog.buildLayout();
    dialog.CentreOnParent();
    dialog.ShowModal();
    refreshCanvas();
}

void AiGlViewBaseDialog::showTable() {
    if (!m_canvas)
        return;
    AIStringList list;
    m_canvas->exportTable(&list);
    showAiGridDisplayDialog(this, _("Tabular data"), &list, nullptr);
}

// An empty path means the user cancelled. The file dialog also changes the working directory, so
// relative paths used afterwards resolve from the chosen folder.
void AiGlViewBaseDialog::savePicture() {
    const wxString path =
        chooseAiSaveFile(this, _("Save Screenshot"), aiPathText(m_lastPicturePath),
                         "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp", nullptr, nullptr, wxFD_CHANGE_DIR);
    if (path.empty())
        return;
    const AIString file = aiPathBytes(path);
    AIString reason;
    if (m_canvas && m_canvas->saveImage(file.text(), &reason)) {
        // Remembered only after a successful save, so the next dialog offers a path that worked.
        m_lastPicturePath = file;
        return;
    }
    const wxString text = wxString::Format(_("Error saving screenshot '%s'"), path);
    // The text goes in as an argument, not as the format, because a path may contain percent
    // signs.
    wxLogMessage("%s", text);
    showAiMessage(this, _("Error saving screenshot"), aiWithReason(text, reason));
}

// Records the diagram into the report that m_printSetup owns, then acts on the mode: "PreviewDC"
// previews it, "PrintDC" prints it and "CustomBmp" renders it to a PNG and its parts. The report
// is cleared first so that nothing of an earlier export remains. Any other mode only records.
void AiGlViewBaseDialog::exportPrint(const AIString& mode) {
    AiReport& report = m_printSetup.report();
    report.clear();
    report.setLayout(false, false, 1);
    const bool custom = mode == "CustomBmp";
    report.m_resolution = custom ? 0.2 : 0.1;
    AiPrintDc recorder(&report);
    int result;
    {
        // Every item of a large diagram is recorded for the page.
        AiBusyCursor busy;
        // Without a canvas the result is -1 and takes the same way out as a failed export. The
        // enclosing block ends the busy cursor before any dialog opens.
        result = m_canvas ? m_canvas->exportEps(mode, &recorder) : -1;
    }
    if (result != 0) {
        aiLog("AiGlViewBaseDialog::exportPrint error writing %s ", mode.text());
        return;
    }
    // A picture is not printed: the print data keep what the user set for printing.
    if (!custom) {
        // Types 1 and 3 are landscape, 2 and 3 are A3: 0 gives A4 upright, 3 gives A3 landscape.
        const int paper = report.m_paperType;
        m_printSetup.printData().SetOrientation(paper == 1 || paper == 3 ? wxLANDSCAPE : wxPORTRAIT);
        m_printSetup.printData().SetPaperId(paper == 2 || paper == 3 ? wxPAPER_A3 : wxPAPER_A4);
    }
    if (mode == "PreviewDC") {
        m_printSetup.preview(this, true);
    } else if (mode == "PrintDC") {
        m_printSetup.print(this);
    } else if (custom) {
        const wxString path = chooseAiSaveFile(this, _("Save Diagram"), aiPathText(m_lastPicturePath),
                                               "PNG (*.png)|*.png", nullptr, nullptr, wxFD_CHANGE_DIR);
        if (path.empty())
            return;
        wxBitmap bitmap;
        aiRenderPrintoutToBitmap(m_printSetup, bitmap, report.m_pageWidth, report.m_pageHeight);
        AIString reason;
        // IsOk is tested first because a bitmap that was never rendered cannot be converted to an
        // image.
        if (!bitmap.IsOk() || !aiSaveImageFile(bitmap.ConvertToImage(), path, wxBITMAP_TYPE_PNG, &reason)) {
            showAiMessage(this, _("Error saving bitmap!"),
                          aiWithReason(_("An unknown error occured when saving bitmap!"), reason));
            return;
        }
        m_lastPicturePath = aiPathBytes(path);
        // Derives the names of the part files from the path just saved, and works from the bitmap
        // in memory rather than the file.
        aiCutDiagramPicture(bitmap, m_lastPicturePath);
    }
}

// Returns true only when the user confirmed; the caller then reloads, since nothing is rebuilt
// here. The project is tested before it is asked for its filter keys.
bool AiGlViewBaseDialog::editFilter() {
    AiSelDataAll& data = m_definition.selData;
    AIString offer;
    if (!data.project || !data.project->getFilterKeys(&offer)) {
        showAiMessage(this, _("No filter in project!"), _("No filter in project!"));
        return false;
    }
    // The dialog edits this separate result, so cancelling leaves the filter text and the count in
    // the selection data untouched.
    AiDiaFilterResult result;
    result.countActive = 0;
    result.text = data.filterText;
    AiDiagramFilterDialog dialog(this, offer, &result, nullptr);
    dialog.buildLayout();
    dialog.SetSize(aiScaledSize(500, 500));
    dialog.CentreOnParent(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data.filterText = result.text;
    data.countActive = result.countActive;
    return true;
}

// A close that can be vetoed stores the definition with isShown 0, so applyAppearance will not
// show the diagram again. A forced close skips that and leaves the project's stored state as it
// was.
void AiGlViewBaseDialog::OnClose(wxCloseEvent& event) {
    SetFocus();
    if (event.CanVeto()) {
        AiGlBaseProject* project = m_definition.selData.project;
        AiGlDiagramDef* stored = project ? project->findDiagramAlt(m_definition.id, m_kind) : nullptr;
        if (stored) {
            // Sets isShown to 1, so the 0 must be written after it. It also reads the size before
            // Restore below changes that of a maximized window.
            storeAppearance();
            m_definition.appearance.isShown = 0;
            *stored = m_definition;
        }
        Restore();
    }
    // The handler does not skip the event, so it must destroy the window itself. wxWidgets delays
    // deleting a frame until pending events are handled.
    Destroy();
}

// Writes up to three PNG files beside the picture: the part below the band, the legend and the
// palette. For "a.PNG" the names start with "a", as the ending is compared in lower case but cut
// from the path as given; a path without that ending is kept whole.
void aiCutDiagramPicture(wxBitmap picture, const AIString& path) {
    AIString base = path;
    AIString lower = path;
    lower.toLower();
    if (textEndsWith(lower.text(), ".png"))
        base.cutRight(4);
    const wxImage image = picture.ConvertToImage();
    const int w = image.GetWidth(), h = image.GetHeight();
    // Inclusive corners, each clipped to the picture.
    struct Part {
        const char* suffix;
        int left, top, right, bottom;
    } parts[] = {{"_main.png", 0, kPictureBand, w - 1, h - 1},
                 {"_legend.png", kLegendLeft, 0, kLegendRight, kPictureBand},
                 {"_palette.png", kPaletteLeft, 0, kPaletteRight, kPictureBand}};
    for (const Part& part : parts) {
        AIString name = base;
        name.append(part.suffix);
        const int left = std::max(part.left, 0), top = std::max(part.top, 0);
        // In a picture 4400 wide the palette's right corner 4400 becomes 4399, which leaves 4399 -
        // 3690 + 1 = 710 columns.
        const int right = std::min(part.right, w - 1), bottom = std::min(part.bottom, h - 1);
        const wxRect clipped(left, top, right - left + 1, bottom - top + 1);
        // GetSubImage needs a rectangle inside the image, so an empty part is skipped: in a
        // picture 1500 wide the legend would run from 1952 to 1499.
        if (right < left || bottom < top) {
            aiLog("aiCutDiagramPicture: %s lies outside the %d x %d picture, not written",
                  aiPathDisplayText(name.text()).text(), w, h);
            continue;
        }
        AIString reason;
        // A failed part is only logged, and the loop goes on to the next one.
        if (!aiSaveImageFile(image.GetSubImage(clipped), aiPathText(name), wxBITMAP_TYPE_PNG, &reason))
            aiLog("aiCutDiagramPicture: %s could not be written: %s", aiPathDisplayText(name.text()).text(),
                  reason.text());
    }
}

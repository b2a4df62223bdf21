// The window of one diagram: an MDI child that shows the program's 2D or 3D canvas beside a notebook of three
// selection windows, with a text-only toolbar above and a two-field status bar below. It works on its own copy of
// the diagram definition and writes it back into the project's on an ordinary close and when the program asks.
// It is the view master of its canvas, selection windows and parameter dialogs.
#ifndef VELTRIX_TRIXVELGL_AI_GLVIEWBASEDIALOG_H
#define VELTRIX_TRIXVELGL_AI_GLVIEWBASEDIALOG_H

#include "ai_glbaseproject.h"
#include "ai_gldiagramdef.h"
#include "ai_mdichild.h"
#include "ai_printout.h"

#include <wx/bitmap.h>

class AiGlCanvas;
class GridSelWindow;
class wxNotebook;
class wxSplitterWindow;
class wxStatusBar;
class wxTextCtrl;
class wxToolBar;

// Tool ids of the diagram window.
enum AiGlViewTool {
    AiGlViewTool_AutoReload = 0,
    AiGlViewTool_FitView = 1,
    AiGlViewTool_FitRatio = 2,
    AiGlViewTool_Reload = 3,
    AiGlViewTool_Clear = 4,
    AiGlViewTool_Options = 5,
    AiGlViewTool_Film = 6,
    AiGlViewTool_Table = 7,
    AiGlViewTool_Print = 8,
    AiGlViewTool_Save = 9,
    AiGlViewTool_Filter = 11
};

class AiGlViewBaseDialog : public AiMdiChildFrame, public AiViewMaster {
public:
    // An empty window of kind 0, for wx's class registry.
    AiGlViewBaseDialog();
    AiGlViewBaseDialog(wxMDIParentFrame* parent, const AiGlDiagramDef& definition);
    ~AiGlViewBaseDialog() override;

    const AIString& getDiagramName() const { return m_definition.name; }
    // After the window is shown, when a GL context can be made current.
    void initGl();
    // Size, position, shown state and (when 1 < SashPos < SizeX) the sash from the definition's appearance.
    void applyAppearance();
    // Size, position, IsShown 1 and the sash into the appearance; IsIcon stays.
    void storeAppearance();
    // The window's definition into the project's (found by id and kind); nothing when the project has none.
    void storeToProject();
    // The project's name of the diagram into the window's definition and title.
    void updateTitle();
    void reloadIfAuto();

    void refreshCanvas() override;
    void refreshSelectionWindows() override;
    // The canvas rebuilds, the selection windows refill and the filter count follows; false when the canvas
    // failed (nothing else then changes) or there is none.
    bool reloadFromProject() override;
    void projectChanged() override;
    void updateCanvas() override;
    // "PreviewDC", "PrintDC" or "CustomBmp": the canvas's page into the report, then preview, print, or a PNG
    // picture cut into its parts. Any other text only records the page.
    void exportPrint(const AIString& mode) override;
    // The filter dialog on the project's offer; true after OK (the selection data then holds the new filter).
    bool editFilter();

    AiGlCanvas* canvas() const { return m_canvas; }
    AiGlDiagramDef& definition() { return m_definition; }
    GridSelWindow* selectionWindow(int group) const { return group >= 0 && group < 3 ? m_selWindows[group] : nullptr; }
    wxSplitterWindow* splitter() const { return m_splitter; }
    wxNotebook* notebook() const { return m_notebook; }
    wxToolBar* toolBar() const { return m_toolBar; }
    wxStatusBar* statusBar() const { return m_statusBar; }
    wxTextCtrl* filterCount() const { return m_filterCount; }
    AiPrintSetup& printSetup() { return m_printSetup; }
    const AIString& lastPicturePath() const { return m_lastPicturePath; }
    int autoReload() const { return m_autoReload; }
    int kind() const { return m_kind; }

    void OnTool(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

private:
    void buildToolBar();
    void showOptions();
    void showPrintDialog();
    void showTable();
    void savePicture();

    AIString m_lastPicturePath;
    AiGlCanvas* m_canvas;
    AiGlDiagramDef m_definition;
    wxNotebook* m_notebook;
    GridSelWindow* m_selWindows[3];
    wxSplitterWindow* m_splitter;
    wxTextCtrl* m_filterCount;
    int m_autoReload;
    wxString m_kindText;
    int m_kind;
    AiPrintSetup m_printSetup;
    // GTK's MDI children make no tool or status bar of their own: these are children laid out by the window.
    wxToolBar* m_toolBar;
    wxStatusBar* m_statusBar;

    wxDECLARE_DYNAMIC_CLASS(AiGlViewBaseDialog);
    wxDECLARE_EVENT_TABLE();
};

// Case-sensitive comparison of a wx text with a C text (null equals only the empty text).
bool aiIsSameText(const wxString& a, const char* b);

// Writes the main, legend and palette parts of a diagram picture saved under path: path without a ".png" end
// (any case), then "_main.png", "_legend.png", "_palette.png". Each part is clipped to the picture; a part wholly
// outside it is not written (a log line says so).
void aiCutDiagramPicture(wxBitmap picture, const AIString& path);

#endif

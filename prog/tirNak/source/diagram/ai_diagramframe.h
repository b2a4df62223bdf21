// The window of a diagram item: toolbar, status bar, and a splitter with the 2D or 3D canvas on the left and the
// three selection windows on the right. It works on copies of the item's selection list and view record that the
// canvas, the selection windows and the dialogs change in place; acceptView writes them back into the item.
#ifndef TIRNAK_DIAGRAM_AI_DIAGRAMFRAME_H
#define TIRNAK_DIAGRAM_AI_DIAGRAMFRAME_H

#include "diagram/ai_glcoordtable.h"
#include "edit/ai_editframe.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"

class AIProgress;
class AiGlCanvas;
class AiPrintSetup;
class GridSelWindow;
class ProjBaseItem;
class wxNotebook;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStatusBar;
class wxToolBar;
class wxToolBarToolBase;

// Toolbar ids of the diagram frame.
enum AiGlViewTool {
    AiGlViewTool_Active = 13711,
    AiGlViewTool_FitView = 13712,
    AiGlViewTool_Arrange = 13713,
    AiGlViewTool_Reload = 13714,
    AiGlViewTool_Clear = 13715,
    AiGlViewTool_Options = 13716,
    AiGlViewTool_Table = 13717,
    AiGlViewTool_Print = 13718,
    AiGlViewTool_Help = 13719,
    AiGlViewTool_Save = 13720,
    AiGlViewTool_Dxf = 13721
};

// How a diagram built automatically from a project item is built again after a recalculation (the entries of the
// item named by the list's base name, with its variant). Until one is installed the entries stay as they are.
typedef void (*AiAutoDiagramRebuild)(TirNakProject* project, ProjBaseItem* diagram);
void aiSetAutoDiagramRebuild(AiAutoDiagramRebuild rebuild);

class AiGlViewBaseDialog : public AiEditFrame, public AiViewMaster {
public:
    // The node is a diagram node (types 41 and 44). The content's first build reports to progress when it is
    // given; a cancel there leaves the content empty (buildCancelled).
    AiGlViewBaseDialog(wxMDIParentFrame* parent, AiProjItemData* node, const wxString& title,
                       AIProgress* progress = nullptr);
    // The windows that point at the working records go first.
    ~AiGlViewBaseDialog() override;

    // AiViewMaster.
    void refreshCanvas() override;
    void entriesEdited() override;
    void refreshSelectionWindows() override;
    // Records the 2D diagram with its layout; "PreviewDC" opens the preview (printing from it), "PrintDC" prints.
    void exportEpsPdf(const AIString& name, int paperSize) override;
    bool rebuildCanvasData() override;
    // The working records into the item; true when its stored selection or view changed. A changed selection
    // is a change of the project, which is told (the tree-changed event); a changed view alone is not. Nothing
    // for a frame whose node is gone.
    bool acceptView() override;

    // Edit-frame steps. The pre-accept step answers whether the selection changed.
    bool preAcceptStep() override;
    bool acceptIfChanged() override;
    void storeWindowState(bool open) override;
    void restoreWindowState() override;
    void preStoreStep() override;
    void rebuildStep() override;
    // The rebuild step when Active; an inactive frame keeps its picture unless items it may draw were inserted,
    // removed or renamed. A layout change repaints the canvas.
    void projectChanged(int changes) override;
    void resetSizeStep() override;
    void reloadFromItem() override;
    bool onToolCommand(int id) override;
    void OnCloseFrame(wxCloseEvent& event) override;

    // Whether the work was cancelled in the constructor's build: the frame is to be closed unused.
    bool buildCancelled() const { return m_buildCancelled; }
    // The first picture made while progress shows ("Drawing the diagram"), the canvas painted with it. False when
    // the work was cancelled, here or in the constructor's build: the frame is then to be closed unused.
    bool drawFirstTime(AIProgress& progress);

    void rebuildFromProject();
    void reloadSelection();
    void resetSize();

    AiGlCanvas* canvas() const { return m_canvas; }
    GridSelWindow* selectionWindow(int group) const { return group >= 0 && group < 3 ? m_selWindows[group] : nullptr; }
    wxSplitterWindow* splitter() const { return m_splitter; }
    wxNotebook* notebook() const { return m_notebook; }
    // The view's tools (Active to Options) and, beside them or on a line below where the frame is narrower than
    // both, the output tools (Table to Help).
    wxToolBar* toolBar() const { return m_toolBar; }
    wxToolBar* outputBar() const { return m_outputBar; }
    // The tool of either bar, or null.
    wxToolBarToolBase* findTool(int id) const;
    wxStatusBar* statusBar() const { return m_statusBar; }
    AiSelDataAll& workingSelection() { return m_working; }
    Perspect2D& workingView2D() { return m_view2D; }
    AiViewParam3D& workingView3D() { return m_view3D; }
    AiGlCoordTable& coordTable() { return m_coordTable; }
    AiPrintSetup& printSetup() { return *m_printSetup; }
    int isActive() const { return m_active; }
    bool is2D() const { return m_nodeType == 41; }
    const AIString& pictureName() const { return m_pictureName; }
    const AIString& dxfName() const { return m_dxfName; }

private:
    enum ItemChange { ItemChange_None, ItemChange_View, ItemChange_Selection };
    // The working records into the item's, without telling anybody; what differed.
    ItemChange takeViewIntoItem();
    // The item's selection list and view record as the project file stores them become the level to compare with.
    void rememberItemTexts(const ProjBaseItem* item);
    AIString workingViewText() const;
    // The diagram item of a bound node, else null.
    ProjBaseItem* boundItem() const;
    // The canvas's content built again from the working selection, reporting to progress (null: none).
    bool buildCanvasData(AIProgress* progress);
    void createToolBar();
    void OnCanvasPaint(wxPaintEvent& event);
    // Paints the canvas at once when it is on screen.
    void paintCanvasNow();
    // The rightmost sash position that leaves the selection pane the width its controls need; the sash moves
    // there when it stands further right (a stored sash, a drag).
    int widestSashPosition() const;
    void keepSelectionPaneWide();
    void OnSashChanging(wxSplitterEvent& event);
    void savePicture();
    // DXF and print refuse, naming the items to recalculate, while an item the diagram draws is not valid: its
    // picture would carry the geometry of before the last edit.
    bool refuseStaleExport();
    void saveDxf();
    void showHelp();

    AIString m_pictureName;
    AIString m_dxfName;
    AiGlCanvas* m_canvas;
    AiSelDataAll m_working;
    wxNotebook* m_notebook;
    GridSelWindow* m_selWindows[3];
    wxSplitterWindow* m_splitter;
    wxToolBar* m_toolBar;
    wxToolBar* m_outputBar;
    wxStatusBar* m_statusBar;
    int m_active;
    wxString m_kindText;
    int m_nodeType;
    Perspect2D m_view2D;
    AiViewParam3D m_view3D;
    AiGlCoordTable m_coordTable;
    AiPrintSetup* m_printSetup;
    bool m_live;
    bool m_fitPending; // fit the view at the canvas's next paint
    bool m_buildCancelled = false;
    bool m_building = false; // the canvas's content is being built
    // The item's stored selection and view when frame and item were last level.
    AIString m_itemSelText;
    AIString m_itemViewText;
};

#endif

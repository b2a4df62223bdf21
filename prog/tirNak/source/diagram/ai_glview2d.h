// The OpenGL canvas of a tirNak 2D diagram: the 2D content of the selection list in the plan view of the frame's
// view record, moved and zoomed by mouse, wheel and function keys, with the position read-out, a labelled raster,
// the print frame, the recorded points of the coordinate table, the flash pass, and its picture, DXF and page
// outputs. The frame owns the selection list, the view record, the status bar and the coordinate table.
#ifndef TIRNAK_DIAGRAM_AI_GLVIEW2D_H
#define TIRNAK_DIAGRAM_AI_GLVIEW2D_H

#include "ai_glcanvascore.h"
#include "ai_gllabelkeeper.h"
#include "ai_gllabelspace.h"
#include "ai_glpainttime.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_glview.h"

#include <string>
#include <vector>

class AiGlCoordTable;
class AiSelDataAll;
class AiViewMaster;
class Perspect2D;
class wxStatusBar;

class AiGl2D : public AiGlCanvasCore, public AiGlCanvas {
public:
    // Context-menu ids of the mouse tools.
    enum { kMenuUnused = 3, kMenuDrag = 5, kMenuZoom = 6 };
    // Point size of GL points and the flash colour.
    static constexpr float kPointSize = 4.0f;

    AiGl2D(wxWindow* parent, const wxSize& size, AiSelDataAll* list, AiViewMaster* master, wxStatusBar* statusBar,
           Perspect2D* view, AiGlCoordTable* coordTable);
    ~AiGl2D() override;

    bool rebuildData() override;
    bool rebuildDataReporting(AIProgress* progress) override;
    void fitView() override;
    wxWindow* getWindow() override { return this; }
    void refreshView(bool erase) override { Refresh(erase, nullptr); }
    bool saveImage(const char* fileName, AIString* reason = nullptr) override;
    bool exportDxf(const AIString& fileName, int usePolyline, AIString* reason = nullptr) override;
    void entriesEdited() override;
    int exportEps(const AIString& name, AiPrintBase* target) override;

    double aspect() const { return m_aspect; }
    // Makes the context current and draws the picture into the back buffer, not shown; false when there is no
    // context.
    bool renderNow();
    // Labels of the content the last paint had to show, and those it drew (the others overlapped or were too
    // small).
    int labelCount() const { return m_labelCount; }
    int labelsDrawn() const { return m_labelsDrawn; }
    AiGl2DData& content() { return m_content; }
    // How long the paints take (tests give the clock).
    AiGlPaintTime& paintTime() { return m_paintTime; }
    // How often the display lists were made (a paint with nothing changed makes none).
    int listBuilds() const { return m_scene.builds(); }

    // Drawing through the view's mapping (the GL context current). The content is drawn into display lists relative
    // to its own origin, the mapping on the model-view matrix; the raster, the print frame and the coordinate
    // table are drawn each frame.
    void drawPolyline(const AiPointChain& chain);
    void drawPoints(const AiPointChain& chain);
    void drawText(double x, double y, const char* text);
    void drawSymbol(double x, double y, int kind, double size);
    void drawNamedPoints(const AiNamedPoint2DList& points, int kind, double size);
    void drawStationMarks(const AiNamedPointDir2DList& points, double length);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);

    // The whole picture into the back buffer: both passes, no swap.
    void renderFrame();
    // A GL vertex at the plan point.
    void vertex(double x, double y);
    // While the display lists are made these gather into the batch; otherwise they are the GL calls.
    void begin(unsigned mode);
    void end();
    // The colour of a record of the pass and of its labels.
    void recordColour(const AiSelDataItem* entry, bool flash);
    // The line type's stipple for the lines from here on; 0 for solid lines.
    void stipple(int lineType);
    // What the display lists are made from: the content's change count, the pixel scale and what sizes the
    // symbols (the zoom, the width, the axis stretch).
    AiGlSceneKey sceneKey() const;
    void compileContent();
    void applyMapping() const;

    void drawContent();
    void drawFlashed();
    void drawRaster();
    void drawPrintFrame();
    void drawCoordTable();
    // The content lists in drawing order; flash: the flash pass.
    void drawLists(bool flash);
    // Colour and pick name of the normal pass; false when the record is not drawn in this pass.
    void drawAxisSketch(const AxisSketch2D& sketch, const AiPoint2DList* junctions, const AiSelDataItem* entry,
                        bool flash);
    void drawAxisPlanList(bool flash);
    void drawAxisShearList(bool flash);
    void drawAxisSideList(bool flash);
    void drawAxisParamList(bool flash);
    void drawCrossSecList(bool flash);
    void drawFlaggedPoints(const TTAiList<AiGl2DFlaggedPoint>& points, const AiSelDataItem* entry, bool flash);
    void drawDrawingsList(bool flash);
    void drawTableLineList(bool flash);
    void drawTableLabelList(bool flash);
    void drawChainList(const AiPointChainList& chains);
    void drawChainListPoints(const AiPointChainList& chains);
    void drawPointList(const AiPoint2DList& points, int kind, double size);
    void drawNamedTexts(const AiNamedPoint2DList& points, bool leadingBlank);
    void lineWidth(double width);
    void pointSize(double size);
    // The content's labels of both passes that fit this frame, through the glyph lists.
    void drawLabels();
    using Labels = AiGlLabelKeeper<AiPoint2D>;

    AiGl2DData m_content;
    AiSelDataAll* m_list;
    AiViewMaster* m_master;
    wxStatusBar* m_statusBar;
    Perspect2D* m_view;
    AiGlCoordTable* m_coordTable;
    bool m_glInitialised;
    double m_aspect;
    double m_pixelScale = 1.0;
    // While the content passes draw, their labels are kept with the display lists for drawLabels: those of the
    // normal and of the flash pass, measured in the font last drawn in.
    bool m_collecting = false;
    bool m_collectFlash = false;
    Labels m_labels;
    Labels m_flashLabels;
    int m_labelFontSize = 0;
    AiGlLabelSpace m_labelSpace;
    float m_colour[3] = {0, 0, 0};
    AiGlBatch m_batch;
    AiGlSceneLists m_scene;
    AiPoint2D m_origin;
    int m_labelCount = 0;
    int m_labelsDrawn = 0;
    AiGlGlyphCache m_glyphs;
    AiGlPaintTime m_paintTime;

    wxDECLARE_EVENT_TABLE();
};

#endif

// The OpenGL canvas of a tirNak 3D diagram: the 3D content of the selection list, lit and seen along the
// frame's view record, turned, rolled, zoomed and moved by mouse tools, function keys and the wheel, centred on
// a picture point with F2, set to one of six system views from its menu; with its picture and DXF outputs. The
// frame owns the selection list, the view record and the status bar.
#ifndef TIRNAK_DIAGRAM_AI_GLVIEW3D_H
#define TIRNAK_DIAGRAM_AI_GLVIEW3D_H

#include "ai_glcanvascore.h"
#include "ai_gllabelkeeper.h"
#include "ai_gllabelspace.h"
#include "ai_glpainttime.h"
#include "ai_glroundpoints.h"
#include "ai_glstandin.h"
#include "ai_glstroketext.h"
#include "diagram/ai_gl3ddata.h"
#include "diagram/ai_glkeptkind.h"
#include "diagram/ai_glview.h"
#include "model/ai_viewparam.h"

#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

class AiSelDataAll;
class AiViewMaster;
class wxStatusBar;

class AiGl3D : public AiGlCanvasCore, public AiGlCanvas {
public:
    // Context-menu ids: the mouse tools, then the system views XY .. ZY.
    enum {
        kMenuUnused = 3,
        kMenuDrag = 5,
        kMenuZoom = 6,
        kMenuRotate = 7,
        kMenuSwift = 8,
        kMenuMultiRotate = 9,
        kMenuSystemXY = 10,
        kMenuSystemXZ = 11,
        kMenuSystemYZ = 12,
        kMenuSystemYX = 13,
        kMenuSystemZX = 14,
        kMenuSystemZY = 15
    };
    static constexpr float kPointSize = 4.0f;

    AiGl3D(wxWindow* parent, const wxSize& size, AiSelDataAll* list, AiViewMaster* master, wxStatusBar* statusBar,
           AiViewParam3D* view);
    ~AiGl3D() override;

    bool rebuildData() override;
    bool rebuildDataReporting(AIProgress* progress) override;
    // The display lists, each segment drawn a unit of progress.
    bool prepareFirstDraw(AIProgress* progress) override;
    void fitView() override;
    wxWindow* getWindow() override { return this; }
    // A full draw: texts again.
    void refreshView(bool erase) override;
    // Drops the levels of stand-ins the kept kinds made for the zooms drawn, as a diagram just opened has none.
    void forgetDetail() {
        for (auto& kind : m_kept)
            kind->forgetLevels();
    }
    // Renders a full draw, texts included, whatever the last paint was.
    bool saveImage(const char* fileName, AIString* reason = nullptr) override;
    bool exportDxf(const AIString& fileName, int usePolyline, AIString* reason = nullptr) override;
    void entriesEdited() override;

    // Labels the last paint had to show, and those it drew (the others overlapped or were too small).
    int labelCount() const { return m_labelCount; }
    int labelsDrawn() const { return m_labelsDrawn; }
    bool fullDraw() const { return m_fullDraw; }
    // A wheel step or a drag draws fast, without texts; when the view rests for a moment this timer draws it in
    // full again.
    wxTimer& fullDrawTimer() { return m_fullDrawTimer; }
    // How long the paints take (tests give the clock).
    AiGlPaintTime& paintTime() { return m_paintTime; }
    // How often the display lists were made (a paint with nothing changed makes none).
    int listBuilds() const { return m_scene.builds(); }
    // Off: the kept kinds draw every line and point as recorded at every zoom, as the display lists would.
    void setStandIns(bool on) { m_standIns = on; }
    // Vertices of the kept kinds, and those the last paint drew of them.
    std::size_t keptVertices() const;
    std::size_t keptDrawn() const;
    // A step's paint (a wheel notch, a drag) draws the nearest level of the kept kinds built where its zoom needs one
    // not built yet; idle time builds it, a piece (this many primitives) an idle event, and paints again.
    bool detailPutOff() const { return m_levelsPutOff; }
    int detailBuilds() const;
    void setLevelPiece(std::size_t primitives);
    AiGl3DData& content() { return m_content; }
    // Makes the context current and draws the picture into the back buffer as the next paint would (a step's, with the
    // current full-draw flag), not shown; false when there is no context.
    bool renderNow();
    // F2's work: renders the picture without showing it and centres the view on the pixel under the last mouse
    // position.
    void centreOnLastPosition();

    // Drawing through the view mapping (the GL context current, inside a paint). The content is drawn once into
    // display lists relative to its own origin; the mapping is the model-view matrix.
    void vertex(const AiPoint3D& p);
    // While the display lists are made these gather into the batch; otherwise they are the GL calls.
    void begin(unsigned mode);
    void end();
    void colour(const float* rgb);
    void drawText(const AiPoint3D& p, const char* text, bool leadingBlank);
    void drawLocalSystem(const AiSys3D& system, double length);
    void drawSurface(const SegmentSketch3D& sketch);
    void drawSystemAxes();

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnFullDrawTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    // A fast draw of a view change, the full one to follow once the view rests.
    void drawFast();
    // Counts a segment drawn into the display lists while prepareFirstDraw reports; false once the work was
    // cancelled, and the rest is left out.
    bool countSegmentDrawn();

    // The whole picture into the back buffer, no swap; a step's leaves new levels of the kept kinds to idle time.
    void renderFrame(bool step = false);
    void drawScene();
    void drawFlashed();
    void drawLists(bool flash);
    void drawAxisList(bool flash);
    void drawSegmentList(bool flash);
    void drawSegGroupList(bool flash);
    void drawBridgeList(bool flash);
    void drawTableLineList(bool flash);
    void drawTableLabelList(bool flash);
    struct SegmentShow;
    void drawSegmentParts(const SegmentSketch3D& sketch, const SegmentShow& show, const float* colour);
    void drawOutlines(const SegmentSketch3D& sketch);
    void drawOutlinePoints(const SegmentSketch3D& sketch);
    void drawChain(const AiPointChain& chain);
    void drawTendons(const AiNamedChain3DList& tendons);
    void drawNamedPoints(const AiNamedPoint3DList& points);
    void lineWidth(double width);
    void pointSize(double size);

    // What the display lists are made from: the content's change count, the pixel scale and the axis stretch.
    AiGlSceneKey sceneKey() const;
    // Makes the display lists of both passes and the kept kinds again when the content or its options changed.
    void compileContent();
    // Keeps the normal pass's thin lines and points gathered in m_batch, the kinds from first on that are; returns
    // how many.
    std::size_t keepKinds(std::size_t first);
    // The kept kinds under the view mapping.
    void drawKeptKinds(bool step);
    // The view mapping on the model-view matrix, after the view rotation.
    void applyMapping();
    // The labels of the pass that have room in this frame, one draw per colour run.
    void drawLabels(bool flash);
    // Places the labels of this frame: the system axes' names, then the flashed labels, then the others, each where
    // it overlaps none placed before it and reaches into the picture.
    void placeLabels();
    // What places the labels on the screen: the camera's mapping, the picture's size, the names' size (the layout
    // settings change it without a move of the camera) and the system axes' names, which take room first.
    std::vector<double> labelPlacement() const;
    using Labels = AiGlLabelKeeper<AiPoint3D>;
    // Places one label of the pass into its colour's batch; true where it has room.
    bool placeLabel(Labels& labels, Labels::Label& label, bool flash);

    // The placed labels of one colour run and pass.
    struct LabelBatch {
        float colour[3];
        bool flash;
        int count;
        AiGlStrokeTexts lines;
    };
    // A label the stroke lines could not be read for, drawn through the glyph lists.
    struct GlyphLabel {
        AiPoint3D at;
        std::string text;
        float colour[3];
        bool flash;
    };
    AiGl3DData m_content;
    AiSelDataAll* m_list;
    AiViewMaster* m_master;
    wxStatusBar* m_statusBar;
    AiViewParam3D* m_view;
    AiViewParam3D m_drawn; // the record as this paint draws it
    bool m_glInitialised;
    double m_aspect;
    int m_width;
    bool m_fullDraw;
    int m_labelCount;
    int m_labelsDrawn = 0;
    double m_pixelScale = 1.0;
    int m_height = 1;

    // Display lists of the normal pass (what is drawn before the kept layers, and after them) and of the flash pass
    // with the origin of their vertices, and the labels gathered while they were made (drawn each frame).
    AiGlSceneLists m_scene{3};
    // The normal pass's thin lines and its points in the order drawn, kept in vertex buffers and drawn through their
    // stand-ins; kinds beyond m_keptCount wait for a later build (their buffers live in this context).
    std::vector<std::unique_ptr<AiGlKeptKind>> m_kept;
    std::size_t m_keptCount = 0;
    AiGlRoundPoints m_roundPoints;
    bool m_standIns = true;
    // The next paint is a step's; the last one put off a level of the kept kinds, at pixels of this size (metres).
    bool m_stepFrame = false;
    bool m_levelsPutOff = false;
    double m_keptPixel = 0.0;
    std::size_t m_levelPiece = kAiGlLevelPiece;
    AiPoint3D m_origin;
    double m_extent = 0; // the largest extent of the content (metres)
    bool m_collecting = false;
    bool m_collectFlash = false;
    float m_labelColour[3] = {0, 0, 0}; // the colour of what is drawn now
    AiGlBatch m_batch;
    // The content's labels, kept with the display lists (those of the normal and of the flash pass), and the system
    // axes' names, gathered in every frame.
    Labels m_labels;
    Labels m_flashLabels;
    Labels m_axisLabels;
    AiGlLabelSpace m_labelSpace;
    std::vector<LabelBatch> m_labelBatches;
    std::vector<GlyphLabel> m_glyphLabels;
    AiGlGlyphCache m_glyphs;
    wxTimer m_fullDrawTimer;
    AiGlPaintTime m_paintTime;
    // The paint under way, if any: a level of the kept kinds made during it shows the busy cursor on a large bridge.
    AiGlPaintTime::Paint* m_paint = nullptr;
    // What prepareFirstDraw reports to while it makes the display lists, and how far it got.
    AIProgress* m_drawProgress = nullptr;
    long long m_drawDone = 0;
    long long m_drawTotal = 0;
    bool m_drawCancelled = false;

    wxDECLARE_EVENT_TABLE();
};

#endif

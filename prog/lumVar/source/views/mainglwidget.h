// The global 3D view of the "Global View" pane: every segment of the project in up to three geometry states
// (casting curve, setting out, as cast) with the deviations magnified by the exaggeration factors, control points,
// global items, topology hints, coordinate systems and labels, as the model's view switches choose.
#ifndef LUMVAR_VIEWS_MAINGLWIDGET_H
#define LUMVAR_VIEWS_MAINGLWIDGET_H

#include "ai_glkeptlayer.h"
#include "ai_glroundpoints.h"
#include "model/cy_interfaces.h"
#include "ngl_widget.h"
#include "views/ai_glcumulbase.h"
#include "views/lv_viewfit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

struct AiPanShotView3D;
struct MainGlScene;
struct MainGlSubStride;

// The geometry states the view draws.
enum MainGlState {
    MainGlState_CastingCurve = 0,
    MainGlState_SettingOut = 1,
    MainGlState_AsCast = 2,
};

// Global view switches (indices into the model's view switches).
enum MainGlSwitch {
    MainGlSwitch_CastingCurve = 0,
    MainGlSwitch_SettingOut = 1,
    MainGlSwitch_AsCast = 2,
    MainGlSwitch_ControlPoints = 3,
    MainGlSwitch_CpNames = 4,
    MainGlSwitch_SegNames = 5,
    MainGlSwitch_Edges = 6,
    MainGlSwitch_CentreLines = 7,
    MainGlSwitch_Slabs = 8,
    MainGlSwitch_SegSystems = 9,
    MainGlSwitch_CastSystems = 10,
    MainGlSwitch_GlobalItems = 11,
    MainGlSwitch_TopoHints = 12,
    MainGlSwitch_AxisStations = 13,
    MainGlSwitch_StationLabels = 14,
    MainGlSwitch_CornerAxes = 15,
};

// Colour of the segment at this position of the model's list (hidden ones counted) in a geometry state; any other
// state is grey.
AiRgb mainGlSegmentColour(int position, int state);
AiRgb mainGlSlabColour(int position, int state);

class MainGlWidget : public NGLWidget, public GlMain, public AiGlCumulBase {
public:
    // Fitted at once when the model has segments. The creator stores the GlMain part in the model.
    MainGlWidget(wxWindow* parent, CYCumulData* model, wxStaticText* statusText);
    // Detaches itself from the model.
    ~MainGlWidget() override;

    void fitAll() override;
    void fitSegments(const BridgeInfo* bridge, const TTAiList<int>& indexList,
                     const TTAiList<int>& numberFilter) override;
    void fitAllAnimated() override;
    void refreshView() override;
    void fitAllAndRefresh() override;

    // Draws the scene kept in vertex buffers, built again only after refreshView: whoever changes the segments, their
    // visibility, states or frames, the switches or the factors calls it (the frame on every change of the project).
    // An edge that two faces share is drawn once; a segment whose edges fall inside two pixels is
    // drawn as its end faces and the lines between them; of the faces inside a larger segment, where its sub-segments
    // show shorter than two pixels, only every 2nd, 4th, 8th ... (the ends only where all of them do), each left out
    // within a pixel of one drawn, and a slab as quads between those faces. A slab within two pixels is one quad;
    // control points within a pixel go out as the outermost of them; the coordinate systems within a pixel go out in
    // three draws for each stretch of the bridge instead of two for every system. Where runs of 2, 4, 8 or 16
    // neighbouring segments all fall inside two pixels, the faces where two segments of a run meet are left out. Away
    // from the finest zoom, of the points and lines of the stand-ins, and of the detail of segments within 256 pixels,
    // drawn one after the other that share their colour and the cells of their ends (a quarter to half a pixel) only
    // the last goes out, lines that continue one another within such a cell as one, in a few draws per block, the lines
    // shorter than four pixels (or joined from such) without smoothing; of points wider than a pixel those whose
    // centres share a cell of an eighth of their width.
    void drawScene() override;
    bool buildsDetailAt(double length, int viewportWidth) const override;
    void forgetDetail() override;
    void fitView() override { fitAll(); }
    void standardView(int type) override;

    // Every repaint walks the model and draws vertex by vertex, keeping nothing, its labels a character at a time
    // (the view as it was before it kept its scene): what the kept scene is measured and compared against.
    void setDirectDrawing(bool on) {
        m_direct = on;
        setStrokeTextsByCharacter(on);
    }
    // Off: the wide points are drawn as smoothed GL points, the picture their sprites are checked against.
    void setPointSprites(bool on) { m_pointSprites = on; }
    // Bytes the kept scene holds in its buffers; 0 before the first paint.
    std::size_t sceneBytes() const;
    // How often the kept scene was built: tests see that a change reached the view and a camera move did not build.
    int sceneBuilds() const { return m_sceneBuilds; }
    // Whether the last frame drew the segments' lines and points smoothed: not where segments are only a few pixels
    // long.
    bool smoothedGeometry() const { return m_smoothGeometry; }
    // What the last frame drew of the kept scene; nothing while it draws directly.
    const AiGlDrawn& drawn() const { return m_drawn; }
    // How many pieces of detail for a zoom the view has built (levels of stand-ins, layers of strides and runs): tests
    // see which paint or idle time built one.
    int detailBuilds() const;

protected:
    bool buildPutOffDetail() override;

private:
    bool switchOn(int n) const { return m_viewSwitches && m_viewSwitches[n] != 0; }
    // Whether the state is drawn for the segment: its switch is on and the segment has reached it.
    bool stateShown(const FinSegment& segment, int state) const;
    // False, view untouched, when the model has no segments.
    bool fitAllInto(AiPanShotView3D& view);
    // The view, directions as given, fitted to the visible segments in every state shown; false, view untouched,
    // when the model has no segments.
    bool fitShownSegments(AiPanShotView3D& view);
    // The segments' display systems for the exaggeration factors now, as a paint writes them.
    void updateDisplaySystems();
    void setColour(const AiRgb& c) const;
    // A point of a sub-segment face in the state, through the display systems.
    AiPoint3D facePoint(const FinSegment& segment, const AiPoint3D& p, int state, int which) const;

    // The layers that depend on the data only, in drawing order, to a sink that draws them at once or keeps them.
    // stride: as for drawSegments.
    void drawSlabs(AiGlSceneSink& sink, int stride = 1);
    // With runSize 0 every segment's edges in their detail and stand-in, 0 returned. With runs of at most runSize
    // (2 or more) neighbouring segments, the edges of each segment as its stand-in without the faces where two
    // segments of a run meet, and the extent of the largest run's edges (metres).
    // stride: every how many sub-segments a face inside a segment is drawn in the detail (1 every face).
    // edgesOnly: the edges alone (what the extent is measured from), no centre lines, points or texts.
    // next (where given): the shown segments from that one on, up to pieceSegments of them and the start of the
    // next run after; next then tells where to go on, kAllRecorded once the last is drawn.
    double drawSegments(AiGlSceneSink& sink, int runSize, int stride = 1, bool edgesOnly = false,
                        std::size_t* next = nullptr, std::size_t pieceSegments = kAllRecorded);
    static constexpr std::size_t kAllRecorded = std::numeric_limits<std::size_t>::max();
    void drawSystems(AiGlSceneSink& sink);
    void drawAxisStations();
    void drawEdges(AiGlSceneSink& sink, const FinSegment& segment, int position, int state, int stride);
    // Into buffers as the context allows, with the busy cursor while a level of it is built on a large project.
    void upload(AiGlKeptLayer& layer);
    // The segments and slabs layers with every stride-th face inside the segments, built at their first use.
    MainGlSubStride& subStride(int stride, bool large);
    // Records that many more segments of a stride's layers, or the rest (kAllRecorded), then its slabs, and uploads
    // them: a piece of idle time. True once built.
    bool recordSubStride(MainGlSubStride& kept, int stride, std::size_t pieceSegments);
    // A step's frame: the strided layers of the stride (built true), else the nearest built (null: every face, the
    // scene's own); what is not built is put off.
    MainGlSubStride* builtStride(int stride, bool& built);
    // The segments layer of the runs of 2 << level segments, built at its first use.
    AiGlKeptLayer& segmentRuns(size_t level, bool large);
    // Records that many more segments of the runs' layer of the level, or the rest (kAllRecorded), and uploads it once
    // all are: a piece of idle time. True once built.
    bool recordSegmentRuns(size_t level, std::size_t pieceSegments);
    // What a frame at pixels of this size (metres) draws of the kept scene: every how many sub-segments a face inside
    // a segment (1: every face, the layers without stride), and the level of the runs of segments that stand in for
    // the segments (the number of levels: none).
    int faceStrideAt(double pixel) const;
    size_t runsLevelAt(double pixel) const;
    // The polylines of a face, through the frame the face is placed by.
    void drawFace(AiGlSceneSink& sink, const FinSegment& segment, const CYOutline& outline, int state, int which);
    // The lines from the start face of a to the end face of b, point to point; corner to corner when the faces differ
    // in their polylines.
    void drawBetween(AiGlSceneSink& sink, const FinSegment& segment, const FinSegSub& a, int st, const FinSegSub& b,
                     int en, int state);
    void drawCentreLines(AiGlSceneSink& sink, const FinSegment& segment, int position);
    void drawControlPoints(AiGlSceneSink& sink, const FinSegment& segment, int position);
    void drawGlobalItems(AiGlSceneSink& sink, const FinSegment& segment, int position, int state);
    void drawTopoHints(const FinSegment& segment, int position);
    void drawSegmentSystems(AiGlSceneSink& sink, const FinSegment& segment, int state);
    void drawCastingSystem(AiGlSceneSink& sink, const FinSegment& segment, int state, bool firstOfSequence);
    // Each label the switches show: its anchor and text, in drawing order.
    void walkLabels(const std::function<void(const AiPoint3D&, const char*)>& label);
    // The label layer filled as the scene is built: a label follows its segment's name and position from the
    // next build on.
    void fillLabels();
    void drawLabels();
    bool isFirstOfSequence(const FinSegment* segment) const;

    TTAiList<CYStationMark>* m_axisStations;
    std::unique_ptr<MainGlScene> m_scene;
    bool m_sceneStale = true;
    unsigned long m_sceneDestroyedSegments = 0;
    int m_sceneBuilds = 0;
    int m_layerBuilds = 0; // of strides and runs
    // The slabs and segments layers the last frame drew: a step's frame may draw them again.
    AiGlKeptLayer* m_lastDrawn[2] = {nullptr, nullptr};
    bool m_direct = false;
    double m_meanSegmentLength = 0.0;
    // Of the visible segments: the longest sub-segment and the largest fit box's diagonal (metres), and the most
    // sub-segments of one.
    double m_longestSub = 0.0;
    double m_largestSegment = 0.0;
    int m_mostSubs = 1;
    bool m_smoothGeometry = true;
    AiGlDrawn m_drawn;
    bool m_pointSprites = true;
    AiGlRoundPoints m_roundPoints;
};

#endif

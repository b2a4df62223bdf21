#include "views/mainglwidget.h"

#include "ai_gldevice.h"
#include "ai_glhelpers.h"
#include "ai_glkeptlayer.h"
#include "ai_glroundpoints.h"
#include "ai_glstandin.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// An empty fit box.
constexpr double kFitBoxEmpty = 1e10;
constexpr double kAxisLength = 1.0;
// Segment names stand this far above the segment's centre (metres).
constexpr double kSegNameHeight = 0.3;
constexpr int kSegTypeBaseDown = 0;
constexpr int kSegTypeBaseUp = 1;

// What globalPointBetweenJoints takes for each geometry state.
int segStateOf(int state) {
    switch (state) {
        case MainGlState_SettingOut:
            return FinSegState_SettingOut;
        case MainGlState_AsCast:
            return FinSegState_AsCast;
        default:
            return FinSegState_CastingCurve;
    }
}

// Frame k (0 casting system, 1 start joint, 2 end joint) of the state: the real casting-curve frames, the display
// systems for setting out and as cast.
CPFullSystem3D frameOfState(const FinSegment& segment, int state, int k) {
    if (state == MainGlState_SettingOut)
        return segment.m_displaySystems[k];
    if (state == MainGlState_AsCast)
        return segment.m_displaySystems[kCyDisplayAsCastFirst + k];
    const CPLocSystem3D* real[3] = {&segment.m_sysCastCC, &segment.m_sysCCStart, &segment.m_sysCCEnd};
    return cpFullSystem(*real[k]);
}

void extendBox(AiPoint3D& boxMin, AiPoint3D& boxMax, const AiPoint3D& p) {
    boxMin.set(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
    boxMax.set(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
}

bool namesGuidePipe(const AIString& pipeName) {
    return !pipeName.isEmpty() && !(pipeName == "No guide pipe");
}

bool targetLineHasPipe(const CpPosTargLines& line) {
    return line.m_posRealSkipped == 0 && !line.m_pipeName.isEmpty() && !(line.m_pipeName == "Inactive");
}

AiPoint3D blend(const AiPoint3D& a, const AiPoint3D& b, double t) {
    return a + (b - a) * t;
}

// From the sub-segment's start face to its end face (metres): the farther of its corners and stations.
double subSegmentLength(const FinSegSub& sub) {
    return std::max({cpDistance(sub.m_cornerSt1, sub.m_cornerEn1), cpDistance(sub.m_cornerSt2, sub.m_cornerEn2),
                     std::fabs(sub.m_stationEn - sub.m_stationSt)});
}

// Keeps nothing: what a pass that only measures the edges draws into.
class NoSink : public AiGlSceneSink {
public:
    void segment(const AiPoint3D&) override {}
    void detail(AiGlDetail) override {}
    void pointSize(float) override {}
    void colour(const AiRgb&) override {}
    void normal(const AiPoint3D&) override {}
    void begin(GLenum) override {}
    void vertex(const AiPoint3D&) override {}
    void end() override {}
    void direct(std::function<void()>) override {}
};

class DirectSink : public AiGlSceneSink {
public:
    // round: as for AiGlWidePoints.
    DirectSink(NGLWidget& view, AiGlRoundPoints* round) : m_view(view), m_wide(round) {}
    void segment(const AiPoint3D&) override {}
    // Draws every detail, as every repaint did before the scene was kept.
    void detail(AiGlDetail level) override { m_skip = level == AiGlDetail_Coarse || level == AiGlDetail_Gathered; }
    void pointSize(float size) override {
        aiGlPointSize(size);
        m_pointSize = size;
    }
    void colour(const AiRgb& c) override { glColor3ub(c.r, c.g, c.b); }
    void normal(const AiPoint3D& v) override { m_view.setNormal(v); }
    void begin(GLenum mode) override {
        if (m_skip)
            return;
        m_wide.draw(mode == GL_POINTS, m_pointSize);
        glBegin(mode);
    }
    void vertex(const AiPoint3D& p) override {
        if (!m_skip)
            m_view.vertex(p);
    }
    void end() override {
        if (!m_skip)
            glEnd();
    }
    void direct(std::function<void()> draw) override {
        m_wide.restore();
        draw();
    }
    // The context as the drawing found it.
    void restore() { m_wide.restore(); }

private:
    NGLWidget& m_view;
    AiGlWidePoints m_wide;
    float m_pointSize = 1.0f;
    bool m_skip = false;
};

// Segments shorter on the screen than this many pixels have their lines and points drawn without smoothing: dozens of
// them share a pixel, where the blended fringes show nothing a plain line doesn't, and the software renderer spends
// five times as long on a smoothed line.
constexpr double kSmoothPixels = 4.0;

// The longest runs of segments whose edges are kept without the faces where two of them meet: beyond them the
// faces left out save little and would cost the memory and the time of another layer.
constexpr int kLongestRun = 16;

// The levels of cells the global view's layers draw their stand-ins at. The states of a segment lie a fraction of a
// pixel apart away from the finest zoom: their short lines within one cell or with their ends within one of another,
// and their control points within half a pixel, show as the last state drawn, not as a mix of the three that the
// rounding makes, at a third of the lines and points.
constexpr AiGlKeptCells mainGlCells() {
    AiGlKeptCells cells{kMainGlStandInPixels, kMainGlFinestCell, kMainGlCellLevels, kAiStandInPlainLinePixels,
                        kMainGlPointCellWidths};
    cells.linesAcrossColours = true;
    cells.nearAcrossColours = true;
    return cells;
}
constexpr AiGlKeptCells kMainGlCells = mainGlCells();

} // namespace

// The segments and slabs layers with every 2nd, 4th, 8th ... face inside the segments, built at the first frame that
// draws them and kept, like the runs of segments, with their buffer objects.
struct MainGlSubStride {
    bool built = false;
    std::size_t recorded = 0; // the shown segments recorded so far, in idle time
    int finished = 0;         // then the pieces done of the slabs' recording, the layer's upload, the slabs' upload
    std::unique_ptr<AiGlKeptLayer> layer{new AiGlKeptLayer(false, kMainGlCells)};
    std::unique_ptr<AiGlKeptLayer> slabs{new AiGlKeptLayer(true, kMainGlCells)};
};

// The segments a piece of idle time records into a layer of runs or of a stride.
constexpr std::size_t kPieceSegments = 50;

// The kept scene: the layers drawn before the texts, each in its place of the drawing order.
struct MainGlScene {
    AiGlKeptLayer slabs{true, kMainGlCells};
    AiGlKeptLayer segments{false, kMainGlCells};
    AiGlKeptLayer systems{false, kMainGlCells};
    // The segments layer with the edges of runs of 2, 4, 8 and 16 segments, each with the extent of its largest
    // run's edges (metres). Kept from build to build with their buffer objects; those a smaller project no longer
    // needs stay empty.
    // The extents come with every build; a layer is built at the first frame that draws it.
    struct SegmentRuns {
        double reach = 0.0;
        bool built = false;
        std::size_t recorded = 0; // the shown segments recorded so far, in idle time
        std::unique_ptr<AiGlKeptLayer> layer{new AiGlKeptLayer(false, kMainGlCells)};
    };
    std::vector<SegmentRuns> segmentRuns;
    // Strides 2, 4, 8 ...
    std::vector<MainGlSubStride> subStrides;
    // How the layers are uploaded: into buffer objects, drawn from a base vertex.
    bool buffers = false;
    bool baseVertex = false;
    // The layers kept in buffers, in drawing order but for the runs and strides.
    std::vector<AiGlKeptLayer*> layers() {
        std::vector<AiGlKeptLayer*> all{&slabs, &segments, &systems};
        for (SegmentRuns& runs : segmentRuns)
            all.push_back(runs.layer.get());
        for (MainGlSubStride& stride : subStrides) {
            all.push_back(stride.layer.get());
            all.push_back(stride.slabs.get());
        }
        return all;
    }
};

namespace {

// The frame's axes red, green and blue, as NGLWidget::drawFrameAxes draws them.
void frameAxes(AiGlSceneSink& sink, const CPFullSystem3D& frame, double length) {
    const std::pair<const AiPoint3D*, AiRgb> axes[3] = {
        {&frame.dirX, {255, 0, 0}}, {&frame.dirY, {0, 255, 0}}, {&frame.dirZ, {0, 0, 255}}};
    for (const auto& axis : axes) {
        sink.colour(axis.second);
        sink.begin(GL_LINES);
        sink.vertex(frame.origin);
        sink.vertex(frame.origin + *axis.first * length);
        sink.end();
    }
}

} // namespace

AiRgb mainGlSegmentColour(int position, int state) {
    const unsigned char b = static_cast<unsigned char>((178 * position) % 50 + 10);
    const unsigned char c = static_cast<unsigned char>((12 * position) % 50 + 10);
    switch (state) {
        case MainGlState_CastingCurve:
            return {150, b, c};
        case MainGlState_SettingOut:
            return {b, c, 150};
        case MainGlState_AsCast:
            return {b, 150, c};
        default:
            return {150, 150, 150};
    }
}

AiRgb mainGlSlabColour(int position, int state) {
    const unsigned char b = static_cast<unsigned char>((178 * position) % 50 + 130);
    const unsigned char c = static_cast<unsigned char>((12 * position) % 50 + 130);
    switch (state) {
        case MainGlState_SettingOut:
            return {b, c, 250};
        case MainGlState_AsCast:
            return {b, 250, c};
        default:
            return {250, b, c};
    }
}

// ---- MainGlWidget
// ----------------------------------------------------------------------------------------------------

MainGlWidget::MainGlWidget(wxWindow* parent, CYCumulData* model, wxStaticText* statusText)
    : NGLWidget(parent, &model->m_mainCamera, statusText), AiGlCumulBase(model),
      m_axisStations(&model->m_stationMarks) {
    m_viewSwitches = model->m_viewSwitches;
    m_exaggeration = model->m_exagFactors;
    if (!m_castYardData->m_segments.isEmpty())
        fitAll();
}

MainGlWidget::~MainGlWidget() {
    if (m_cumulData && m_cumulData->m_glMain == this)
        m_cumulData->m_glMain = nullptr;
}

bool MainGlWidget::fitAllInto(AiPanShotView3D& view) {
    if (m_castYardData->m_segments.isEmpty())
        return false;
    m_camera->toPanShot(view);
    return fitShownSegments(view);
}

bool MainGlWidget::fitShownSegments(AiPanShotView3D& view) {
    updateDisplaySystems();
    const wxSize size = fitSize();
    return mainGlFitSegments(m_castYardData->m_segments, view, size.x, size.y, switchOn(MainGlSwitch_SettingOut),
                             switchOn(MainGlSwitch_AsCast));
}

void MainGlWidget::updateDisplaySystems() {
    const double soFactor = m_exaggeration ? m_exaggeration[0] : 1.0;
    const double acFactor = m_exaggeration ? m_exaggeration[1] : 1.0;
    for (FinSegment* segment : m_castYardData->m_segments)
        mainGlUpdateDisplaySystems(*segment, soFactor, acFactor);
}

void MainGlWidget::fitAll() {
    AiPanShotView3D view;
    if (fitAllInto(view))
        m_camera->setFromPanShot(view);
}

void MainGlWidget::fitAllAnimated() {
    AiPanShotView3D view;
    if (fitAllInto(view))
        animateTo(view);
}

void MainGlWidget::fitSegments(const BridgeInfo* bridge, const TTAiList<int>& indexList,
                               const TTAiList<int>& numberFilter) {
    if (!bridge || bridge->m_segInfos.isEmpty() || indexList.isEmpty())
        return;
    AiPoint3D boxMin(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
    AiPoint3D boxMax(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
    bool any = false;
    for (int index : indexList) {
        const FinSegment* segment = bridge->finSegmentAt(index);
        if (!segment)
            continue;
        bool counted = numberFilter.isEmpty();
        for (int number : numberFilter)
            counted = counted || number == segment->m_segIndex;
        if (!counted)
            continue;
        if (!any)
            updateDisplaySystems();
        mainGlExtendShownBox(*segment, switchOn(MainGlSwitch_SettingOut), switchOn(MainGlSwitch_AsCast), boxMin,
                             boxMax);
        any = true;
    }
    if (!any)
        return;
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    const wxSize size = fitSize();
    mainGlFitToBox(view, boxMin, boxMax, size.x, size.y);
    animateTo(view);
}

void MainGlWidget::refreshView() {
    m_sceneStale = true;
    Refresh(false);
}

void MainGlWidget::fitAllAndRefresh() {
    fitAll();
    refreshView();
}

void MainGlWidget::standardView(int type) {
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    if (type >= 0)
        aiSetStandardView(view, type);
    if (m_castYardData->m_segments.isEmpty()) {
        m_camera->setFromPanShot(view);
        repaint();
        return;
    }
    // Fitted as the new directions show the segments.
    fitShownSegments(view);
    animateTo(view);
}

// ---- scene
// -----------------------------------------------------------------------------------------------------------

bool MainGlWidget::stateShown(const FinSegment& segment, int state) const {
    switch (state) {
        case MainGlState_CastingCurve:
            return switchOn(MainGlSwitch_CastingCurve);
        case MainGlState_SettingOut:
            return switchOn(MainGlSwitch_SettingOut) && segment.m_state >= FinSegState_SettingOut;
        case MainGlState_AsCast:
            return switchOn(MainGlSwitch_AsCast) && segment.m_state >= FinSegState_AsCast;
        default:
            return false;
    }
}

void MainGlWidget::setColour(const AiRgb& c) const {
    glColor3ub(c.r, c.g, c.b);
}

AiPoint3D MainGlWidget::facePoint(const FinSegment& segment, const AiPoint3D& p, int state, int which) const {
    return segment.globalPointBetweenJoints(p, segStateOf(state), which);
}

std::size_t MainGlWidget::sceneBytes() const {
    std::size_t bytes = 0;
    if (m_scene)
        for (const AiGlKeptLayer* layer : m_scene->layers())
            bytes += layer->bytes();
    return bytes;
}

void MainGlWidget::drawScene() {
    FinSegmentList& segments = m_castYardData->m_segments;
    const double soFactor = m_exaggeration ? m_exaggeration[0] : 1.0;
    const double acFactor = m_exaggeration ? m_exaggeration[1] : 1.0;
    const AiViewParam3D& cam = *m_camera;

    const bool large = segments.count() >= kBusyBuildSegments;
    AiGlRoundPoints* round = m_pointSprites ? &m_roundPoints : nullptr;
    DirectSink directSink(*this, round);
    AiGlSceneSink* slabs = &directSink;
    AiGlSceneSink* segmentLayer = &directSink;
    AiGlSceneSink* systems = &directSink;
    bool build = true;
    if (!m_direct) {
        // The scene draws some parts from the segments themselves: one that is gone is never drawn from, even
        // before its remover has told the view.
        build = !m_scene || m_sceneStale || m_sceneDestroyedSegments != FinSegment::destroyedCount();
        if (build) {
            m_sceneDestroyedSegments = FinSegment::destroyedCount();
            if (!m_scene)
                m_scene.reset(new MainGlScene);
            if (large)
                busyForThisPaint();
            for (AiGlKeptLayer* layer : m_scene->layers())
                layer->clear();
            m_sceneStale = false;
            ++m_sceneBuilds;
            slabs = &m_scene->slabs;
            segmentLayer = &m_scene->segments;
            systems = &m_scene->systems;
        }
    }
    if (build) {
        double length = 0.0;
        int shown = 0, subs = 1;
        m_longestSub = 0.0;
        m_largestSegment = 0.0;
        for (FinSegment* segment : segments) {
            mainGlUpdateDisplaySystems(*segment, soFactor, acFactor);
            if (segment->m_visible) {
                length += cpDistance(segment->m_sysCCStart.origin, segment->m_sysCCEnd.origin);
                ++shown;
                subs = std::max(subs, segment->countSub());
                for (int i = 0; i < segment->countSub(); ++i)
                    m_longestSub = std::max(m_longestSub, subSegmentLength(segment->sub(i)));
                AiPoint3D boxMin(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
                AiPoint3D boxMax(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
                mainGlExtendFitBox(*segment, boxMin, boxMax);
                if (boxMin.x <= boxMax.x)
                    m_largestSegment = std::max(m_largestSegment, cpDistance(boxMin, boxMax));
            }
        }
        m_meanSegmentLength = shown > 0 ? length / shown : 0.0;
        m_mostSubs = subs;
    }
    if (build && !m_direct) {
        auto measureRuns = [this, &segments] {
            int visible = 0;
            for (const FinSegment* segment : segments)
                visible += segment->m_visible ? 1 : 0;
            std::size_t level = 0;
            for (int size = 2; switchOn(MainGlSwitch_Edges) && size <= kLongestRun && size / 2 < visible;
                 size *= 2, ++level) {
                if (level == m_scene->segmentRuns.size())
                    m_scene->segmentRuns.emplace_back();
                MainGlScene::SegmentRuns& runs = m_scene->segmentRuns[level];
                NoSink measured;
                runs.reach = drawSegments(measured, size, 1, true);
                runs.built = false;
                runs.recorded = 0;
            }
            for (; level < m_scene->segmentRuns.size(); ++level)
                m_scene->segmentRuns[level].reach = 0.0;
        };
        // Each layer is recorded from the segments alone into a recorder of its own, so they are recorded side by
        // side: the first frame after an open waits for the longest only.
        std::future<void> segmentsDone = std::async(std::launch::async, [&] { drawSegments(*segmentLayer, 0); });
        std::future<void> systemsDone = std::async(std::launch::async, [&] { drawSystems(*systems); });
        std::future<void> runsDone = std::async(std::launch::async, measureRuns);
        drawSlabs(*slabs);
        segmentsDone.get();
        systemsDone.get();
        runsDone.get();
        fillLabels();
        // Buffer objects came with GL 1.5; an older context draws from the arrays in memory. The version is read as
        // numbers, whatever the locale's decimal sign.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        int major = 0, minor = 0;
        const bool read = version && std::sscanf(version, "%d.%d", &major, &minor) == 2;
        m_scene->buffers = read && (major > 1 || (major == 1 && minor >= 5));
        m_scene->baseVertex = read && (major > 3 || (major == 3 && minor >= 2));
        for (MainGlSubStride& stride : m_scene->subStrides) {
            stride.built = false;
            stride.recorded = 0;
        }
        for (AiGlKeptLayer* layer : m_scene->layers())
            upload(*layer);
        m_lastDrawn[0] = m_lastDrawn[1] = nullptr;
    }

    m_drawn = AiGlDrawn();
    auto count = [this](const AiGlKeptLayer& layer) {
        m_drawn.vertices += layer.drawn().vertices;
        m_drawn.points += layer.drawn().points;
        m_drawn.smoothedLineEnds += layer.drawn().smoothedLineEnds;
        m_drawn.draws += layer.drawn().draws;
    };
    // Where segments show larger than two pixels, the faces inside them as far apart as the sub-segments' size on the
    // screen asks.
    const double pixel = aiGlPixelSize(cam.glTransLength);
    MainGlSubStride* strided = nullptr;
    bool strideBuilt = true;
    if (!m_direct) {
        const int stride = faceStrideAt(pixel);
        if (stride > 1)
            strided = stepFrame() ? builtStride(stride, strideBuilt) : &subStride(stride, large);
    }
    // A step's frame draws what is built nearest its zoom; idle time builds the rest. Where the layer of a slot (slabs
    // 0, segments 1) its zoom takes is not built (built: false, a stride of faces or run of segments) or has no level
    // near it built, the layer the frame before drew there stands in, at a step from the zoom it drew: much the cost.
    auto drawLayer = [&](AiGlKeptLayer* layer, int slot, bool built) {
        const bool step = stepFrame();
        AiGlKeptLayer* before = slot >= 0 ? m_lastDrawn[slot] : nullptr;
        if (step && before && before != layer && (!built || !layer->hasLevelNear(pixel)) &&
            before->hasLevelNear(pixel)) {
            layer = before;
            putOffDetail();
        }
        layer->putOffLevels(step);
        layer->draw(cam.cenPos, cam.glTransLength, round);
        if (layer->levelPutOff())
            putOffDetail();
        count(*layer);
        if (slot >= 0)
            m_lastDrawn[slot] = layer;
    };
    glEnable(GL_LIGHTING);
    if (switchOn(MainGlSwitch_Slabs)) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        if (m_direct) {
            drawSlabs(*slabs);
        } else {
            drawLayer(strided ? strided->slabs.get() : &m_scene->slabs, 0, strideBuilt);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    disableLights();

    if (switchOn(MainGlSwitch_AxisStations))
        drawAxisStations();

    // The longest runs whose edges show within two pixels stand in for the segments.
    AiGlKeptLayer* segmentsKept = nullptr;
    bool segmentsBuilt = true;
    if (!m_direct) {
        segmentsKept = strided ? strided->layer.get() : &m_scene->segments;
        size_t runsLevel = runsLevelAt(pixel);
        const size_t runsLevels = m_scene->segmentRuns.size();
        segmentsBuilt = runsLevel < runsLevels || strideBuilt;
        if (runsLevel < runsLevels && stepFrame() && !m_scene->segmentRuns[runsLevel].built) {
            segmentsBuilt = false;
            putOffDetail();
            const int nearest = aiStandInNearestBuilt(int(runsLevel), int(runsLevels), [this](int level) {
                return m_scene->segmentRuns[size_t(level)].built && m_scene->segmentRuns[size_t(level)].reach > 0.0;
            });
            runsLevel = nearest < 0 ? runsLevels : size_t(nearest);
        }
        if (runsLevel < runsLevels)
            segmentsKept = &segmentRuns(runsLevel, large);
    }
    // A step that draws the segments the frame before drew draws them as smoothed as that frame did: at its cost.
    const bool smoothBefore = m_smoothGeometry;
    m_smoothGeometry = m_meanSegmentLength >= kSmoothPixels * aiGlPixelSize(cam.glTransLength);
    if (stepFrame() && !segmentsBuilt && m_lastDrawn[1])
        m_smoothGeometry = smoothBefore;
    if (!m_smoothGeometry) {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
    }
    if (m_direct) {
        drawSegments(*segmentLayer, 0);
        drawSystems(*systems);
        directSink.restore();
    } else {
        drawLayer(segmentsKept, 1, segmentsBuilt);
        drawLayer(&m_scene->systems, -1, true);
    }
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    if (switchOn(MainGlSwitch_CornerAxes))
        drawCornerAxes();
    if (switchOn(MainGlSwitch_GlobalItems) && m_globPointsSystem && m_globPointsSystem->m_mode != 0) {
        glColor3ub(10, 10, 10);
        drawStrokeText(m_globPointsSystem->m_sys.origin, "Global points system", true);
        drawSystemAxes(m_globPointsSystem->m_sys, kAxisLength);
    }
    drawLabels();
}

void MainGlWidget::upload(AiGlKeptLayer& layer) {
    // Beyond the pixel where the segments are too short to be smoothed, the states' points share their cells.
    AiGlKeptCells cells = kMainGlCells;
    cells.pointsAcrossColoursAbove = m_meanSegmentLength / kSmoothPixels;
    layer.setCells(cells);
    layer.upload(m_scene->buffers, m_scene->baseVertex);
    const bool large = m_castYardData->m_segments.count() >= kBusyBuildSegments;
    layer.beforeLevelBuild = [this, large] {
        if (large)
            busyForThisPaint();
    };
}

namespace {

// The place of a stride (2, 4, 8 ...) among the scene's strided layers.
size_t strideSlot(int stride) {
    size_t k = 0;
    while ((2 << k) < stride)
        ++k;
    return k;
}

} // namespace

int MainGlWidget::faceStrideAt(double pixel) const {
    const int stride = aiStandInStride(m_longestSub, pixel, kMainGlFaceGapPixels, m_mostSubs);
    // A level of stand-ins spans an octave of pixels and takes a part's detail, or its stand-in, for all of it as at
    // its middle: a part keeps its detail up to half an octave below two pixels, and the stride with it.
    return stride > 1 && m_largestSegment >= kAiGlKeptDetailPixels / std::sqrt(2.0) * pixel ? stride : 1;
}

size_t MainGlWidget::runsLevelAt(double pixel) const {
    size_t runsLevel = m_scene->segmentRuns.size();
    for (size_t level = 0; level < m_scene->segmentRuns.size(); ++level)
        if (m_scene->segmentRuns[level].reach > 0.0 &&
            m_scene->segmentRuns[level].reach < kAiGlKeptDetailPixels * pixel)
            runsLevel = level;
    return runsLevel;
}

bool MainGlWidget::buildsDetailAt(double length, int viewportWidth) const {
    (void)length;
    (void)viewportWidth;
    // A step puts off the levels, strides and runs its zoom needs; the kept scene it cannot.
    if (m_direct || m_castYardData->m_segments.count() < kBusyBuildSegments)
        return false;
    return !m_scene || m_sceneStale || m_sceneDestroyedSegments != FinSegment::destroyedCount();
}

bool MainGlWidget::buildPutOffDetail() {
    if (m_direct || !m_scene || m_sceneStale || m_sceneDestroyedSegments != FinSegment::destroyedCount())
        return false;
    int deviceW = 1, deviceH = 1;
    aiGlDeviceSize(*this, deviceW, deviceH);
    const double pixel = aiStandInPixelSize(m_camera->glTransLength, std::max(deviceW, 1));
    const bool large = m_castYardData->m_segments.count() >= kBusyBuildSegments;
    // What drawScene draws at this pixel, each piece as a frame that is no step's builds it.
    MainGlSubStride* strided = nullptr;
    const int stride = faceStrideAt(pixel);
    if (stride > 1) {
        const size_t k = strideSlot(stride);
        if (k >= m_scene->subStrides.size())
            m_scene->subStrides.resize(k + 1);
        strided = &m_scene->subStrides[k];
        if (!strided->built) {
            recordSubStride(*strided, stride, kPieceSegments);
            return true;
        }
    }
    std::vector<AiGlKeptLayer*> drawn{&m_scene->systems};
    if (switchOn(MainGlSwitch_Slabs))
        drawn.push_back(strided ? strided->slabs.get() : &m_scene->slabs);
    const size_t runsLevel = runsLevelAt(pixel);
    if (runsLevel < m_scene->segmentRuns.size()) {
        // Fifty segments a piece: recording them all takes tens of milliseconds at 2,000.
        if (!m_scene->segmentRuns[runsLevel].built) {
            recordSegmentRuns(runsLevel, kPieceSegments);
            return true;
        }
        drawn.push_back(&segmentRuns(runsLevel, large));
    } else {
        drawn.push_back(strided ? strided->layer.get() : &m_scene->segments);
    }
    for (AiGlKeptLayer* layer : drawn)
        if (layer->buildsLevelAt(pixel)) {
            layer->buildLevelAt(pixel);
            return true;
        }
    return false;
}

void MainGlWidget::forgetDetail() {
    if (!m_scene)
        return;
    for (AiGlKeptLayer* layer : m_scene->layers())
        layer->forgetLevels();
    for (MainGlSubStride& stride : m_scene->subStrides) {
        stride.built = false;
        stride.recorded = 0;
    }
    for (MainGlScene::SegmentRuns& runs : m_scene->segmentRuns) {
        runs.built = false;
        runs.recorded = 0;
    }
}

int MainGlWidget::detailBuilds() const {
    int builds = m_layerBuilds;
    if (m_scene)
        for (const AiGlKeptLayer* layer : m_scene->layers())
            builds += layer->levelBuilds();
    return builds;
}

MainGlSubStride* MainGlWidget::builtStride(int stride, bool& built) {
    const size_t k = strideSlot(stride);
    const size_t count = m_scene->subStrides.size();
    built = k < count && m_scene->subStrides[k].built;
    if (built)
        return &m_scene->subStrides[k];
    putOffDetail();
    const int nearest = aiStandInNearestBuilt(int(k), int(std::max(count, k + 1)), [this, count](int i) {
        return size_t(i) < count && m_scene->subStrides[size_t(i)].built;
    });
    return nearest < 0 ? nullptr : &m_scene->subStrides[size_t(nearest)];
}

MainGlSubStride& MainGlWidget::subStride(int stride, bool large) {
    const size_t k = strideSlot(stride);
    if (k >= m_scene->subStrides.size())
        m_scene->subStrides.resize(k + 1);
    MainGlSubStride& kept = m_scene->subStrides[k];
    if (!kept.built) {
        if (large)
            busyForThisPaint();
        recordSubStride(kept, stride, kAllRecorded);
    }
    return kept;
}

bool MainGlWidget::recordSubStride(MainGlSubStride& kept, int stride, std::size_t pieceSegments) {
    // The slabs and each upload in a piece of their own.
    const bool inPieces = pieceSegments != kAllRecorded;
    if (kept.recorded == 0) {
        for (AiGlKeptLayer* layer : {kept.layer.get(), kept.slabs.get()})
            layer->clear();
        kept.finished = 0;
    }
    if (kept.recorded != kAllRecorded) {
        drawSegments(*kept.layer, 0, stride, false, &kept.recorded, pieceSegments);
        if (inPieces)
            return false;
    }
    while (kept.finished < 3) {
        switch (kept.finished++) {
            case 0:
                drawSlabs(*kept.slabs, stride);
                break;
            case 1:
                upload(*kept.layer);
                break;
            default:
                upload(*kept.slabs);
                break;
        }
        if (inPieces && kept.finished < 3)
            return false;
    }
    kept.built = true;
    kept.recorded = 0;
    ++m_layerBuilds;
    return true;
}

AiGlKeptLayer& MainGlWidget::segmentRuns(size_t level, bool large) {
    MainGlScene::SegmentRuns& runs = m_scene->segmentRuns[level];
    if (!runs.built) {
        if (large)
            busyForThisPaint();
        recordSegmentRuns(level, kAllRecorded);
    }
    return *runs.layer;
}

bool MainGlWidget::recordSegmentRuns(size_t level, std::size_t pieceSegments) {
    MainGlScene::SegmentRuns& runs = m_scene->segmentRuns[level];
    if (runs.recorded == 0)
        runs.layer->clear();
    if (runs.recorded != kAllRecorded) {
        drawSegments(*runs.layer, 2 << level, 1, false, &runs.recorded, pieceSegments);
        // The upload in a piece of its own.
        if (pieceSegments != kAllRecorded)
            return false;
    }
    upload(*runs.layer);
    runs.built = true;
    runs.recorded = 0;
    ++m_layerBuilds;
    return true;
}

void MainGlWidget::drawSlabs(AiGlSceneSink& sink, int stride) {
    if (!switchOn(MainGlSwitch_Slabs))
        return;
    // Segment by segment, its states one after the other: a block of the kept scene is one stretch of the bridge, not
    // one for each state.
    int position = -1;
    for (const FinSegment* segment : m_castYardData->m_segments) {
        ++position;
        for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
            if (!segment->m_visible || !stateShown(*segment, state))
                continue;
            sink.segment(segment->m_sysCastCC.origin);
            sink.colour(mainGlSlabColour(position, state));
            const int last = segment->countSub() - 1;
            if (last < 0)
                continue;
            auto quad = [&](const FinSegSub& first, const FinSegSub& end, int st, int en) {
                const AiPoint3D p0 = facePoint(*segment, first.m_cornerSt1, state, st);
                const AiPoint3D p1 = facePoint(*segment, end.m_cornerEn1, state, en);
                const AiPoint3D p2 = facePoint(*segment, first.m_cornerSt2, state, st);
                const AiPoint3D p3 = facePoint(*segment, end.m_cornerEn2, state, en);
                sink.begin(GL_TRIANGLE_STRIP);
                sink.normal(cpVecCross(p3 - p0, p2 - p1));
                sink.vertex(p0);
                sink.vertex(p1);
                sink.vertex(p2);
                sink.vertex(p3);
                sink.end();
            };
            sink.detail(AiGlDetail_Fine);
            for (int i = 0; i <= last; i += stride) {
                const int j = std::min(i + stride - 1, last);
                quad(segment->sub(i), segment->sub(j), i == 0 ? 1 : 0, j == last ? 2 : 0);
            }
            // Within a pixel the slab is one quad from the first face to the last.
            sink.detail(AiGlDetail_Coarse);
            quad(segment->sub(0), segment->sub(last), 1, 2);
            sink.detail(AiGlDetail_Always);
        }
    }
}

void MainGlWidget::drawSystems(AiGlSceneSink& sink) {
    // Segment by segment, its states one after the other, as the slabs: a block of the kept scene is one stretch of the
    // bridge, where the states' dots a fraction of a pixel apart stand in for one another.
    const FinSegmentList& segments = m_castYardData->m_segments;
    if (switchOn(MainGlSwitch_SegSystems))
        for (const FinSegment* segment : segments)
            for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
                if (segment->m_visible && stateShown(*segment, state))
                    drawSegmentSystems(sink, *segment, state);
    if (switchOn(MainGlSwitch_CastSystems))
        for (const FinSegment* segment : segments) {
            const bool first = segment->m_visible && isFirstOfSequence(segment);
            for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
                if (segment->m_visible && stateShown(*segment, state))
                    drawCastingSystem(sink, *segment, state, first);
        }
}

void MainGlWidget::drawAxisStations() {
    // The station marks carry a position only: nothing to draw as axes until a producer gives directions.
}

void MainGlWidget::drawFace(AiGlSceneSink& sink, const FinSegment& segment, const CYOutline& outline, int state,
                            int which) {
    for (const CYPolyline& leg : outline) {
        if (leg.count() < 2)
            continue;
        sink.begin(GL_LINE_STRIP);
        for (const AiPoint3D& p : leg)
            sink.vertex(facePoint(segment, p, state, which));
        sink.end();
    }
}

void MainGlWidget::drawBetween(AiGlSceneSink& sink, const FinSegment& segment, const FinSegSub& a, int st,
                               const FinSegSub& b, int en, int state) {
    sink.begin(GL_LINES);
    if (a.m_outlineSt.count() == b.m_outlineEn.count()) {
        auto legEn = b.m_outlineEn.begin();
        for (const CYPolyline& legSt : a.m_outlineSt) {
            auto pEn = legEn->begin();
            for (auto pSt = legSt.begin(); pSt != legSt.end() && pEn != legEn->end(); ++pSt, ++pEn) {
                sink.vertex(facePoint(segment, *pSt, state, st));
                sink.vertex(facePoint(segment, *pEn, state, en));
            }
            ++legEn;
        }
    } else {
        sink.vertex(facePoint(segment, a.m_cornerSt1, state, st));
        sink.vertex(facePoint(segment, b.m_cornerEn1, state, en));
        sink.vertex(facePoint(segment, a.m_cornerSt2, state, st));
        sink.vertex(facePoint(segment, b.m_cornerEn2, state, en));
    }
    sink.end();
}

void MainGlWidget::drawEdges(AiGlSceneSink& sink, const FinSegment& segment, int position, int state, int stride) {
    sink.colour(mainGlSegmentColour(position, state));
    const int last = segment.countSub() - 1;
    if (last < 0)
        return;
    sink.detail(AiGlDetail_Fine);
    // Each group of stride sub-segments as one: its first start face, its last end face and the lines between them.
    for (int i = 0; i <= last; i += stride) {
        const FinSegSub& first = segment.sub(i);
        const int j = std::min(i + stride - 1, last);
        const FinSegSub& end = segment.sub(j);
        const int st = i == 0 ? 1 : 0;
        const int en = j == last ? 2 : 0;
        drawFace(sink, segment, first.m_outlineSt, state, st);
        drawFace(sink, segment, end.m_outlineEn, state, en);
        drawBetween(sink, segment, first, st, end, en, state);
    }
    // A segment smaller than a pixel stands in as its two end faces and the lines from one to the other: the same
    // pixels in its colour at a fraction of the lines.
    sink.detail(AiGlDetail_Coarse);
    drawFace(sink, segment, segment.sub(0).m_outlineSt, state, 1);
    drawFace(sink, segment, segment.sub(last).m_outlineEn, state, 2);
    drawBetween(sink, segment, segment.sub(0), 1, segment.sub(last), 2, state);
    sink.detail(AiGlDetail_Always);
}

namespace {

// Passes everything on and keeps the box of the vertices while it is on.
class BoxSink : public AiGlSceneSink {
public:
    explicit BoxSink(AiGlSceneSink& to) : m_to(to) {}
    void segment(const AiPoint3D& near) override { m_to.segment(near); }
    void detail(AiGlDetail level) override { m_to.detail(level); }
    void gatherPass(int pass) override { m_to.gatherPass(pass); }
    void pointSize(float size) override { m_to.pointSize(size); }
    void colour(const AiRgb& c) override { m_to.colour(c); }
    void normal(const AiPoint3D& v) override { m_to.normal(v); }
    void begin(GLenum mode) override { m_to.begin(mode); }
    void vertex(const AiPoint3D& p) override {
        if (m_on)
            extendBox(m_min, m_max, p);
        m_to.vertex(p);
    }
    void end() override { m_to.end(); }
    void direct(std::function<void()> draw) override { m_to.direct(std::move(draw)); }
    void keep(bool on) { m_on = on; }
    // The box's diagonal; 0 while empty.
    double extent() const { return m_min.x > m_max.x ? 0.0 : cpDistance(m_min, m_max); }
    void restart() {
        m_min.set(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
        m_max.set(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
    }

private:
    AiGlSceneSink& m_to;
    bool m_on = false;
    AiPoint3D m_min{kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty};
    AiPoint3D m_max{-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty};
};

// Segments farther apart than this (metres, from one's end joint to the next one's start) are not in one run.
constexpr double kRunGap = 0.5;

} // namespace

double MainGlWidget::drawSegments(AiGlSceneSink& to, int runSize, int stride, bool edgesOnly, std::size_t* next,
                                  std::size_t pieceSegments) {
    BoxSink sink(to);
    // The visible segments with their positions in the list (hidden ones counted) and where a run starts.
    std::vector<std::pair<const FinSegment*, int>> shown;
    std::vector<bool> runStarts;
    int position = 0, inRun = 0;
    for (const FinSegment* segment : m_castYardData->m_segments) {
        if (segment->m_visible) {
            const FinSegment* before = shown.empty() ? nullptr : shown.back().first;
            const bool starts = runSize < 2 || !before || inRun == runSize || segment->countSub() == 0 ||
                                before->countSub() == 0 ||
                                cpDistance(before->m_sysCCEnd.origin, segment->m_sysCCStart.origin) > kRunGap;
            inRun = starts ? 1 : inRun + 1;
            shown.emplace_back(segment, position);
            runStarts.push_back(starts);
        }
        ++position;
    }
    double reach = 0.0;
    const size_t from = next ? *next : 0;
    for (size_t i = from; i < shown.size(); ++i) {
        // A piece ends where a run starts: the next piece's box of the run starts with it.
        if (next && runStarts[i] && i - from >= pieceSegments) {
            *next = i;
            return reach;
        }
        const FinSegment* segment = shown[i].first;
        const int position = shown[i].second;
        sink.segment(segment->m_sysCastCC.origin);
        if (switchOn(MainGlSwitch_Edges)) {
            if (runSize < 2) {
                for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
                    if (stateShown(*segment, state))
                        drawEdges(sink, *segment, position, state, stride);
            } else {
                // Each segment in its colours, as it draws its stand-in, but for the faces inside the run: a face
                // shows where the segments that have reached the state start or end.
                const FinSegment* before = runStarts[i] ? nullptr : shown[i - 1].first;
                const FinSegment* after = i + 1 < shown.size() && !runStarts[i + 1] ? shown[i + 1].first : nullptr;
                if (runStarts[i])
                    sink.restart();
                sink.keep(true);
                for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
                    if (!stateShown(*segment, state) || segment->countSub() == 0)
                        continue;
                    const FinSegSub& first = segment->sub(0);
                    const FinSegSub& last = segment->sub(segment->countSub() - 1);
                    sink.colour(mainGlSegmentColour(position, state));
                    if (!before || !stateShown(*before, state))
                        drawFace(sink, *segment, first.m_outlineSt, state, 1);
                    if (!after || !stateShown(*after, state))
                        drawFace(sink, *segment, last.m_outlineEn, state, 2);
                    drawBetween(sink, *segment, first, 1, last, 2, state);
                }
                sink.keep(false);
                reach = std::max(reach, sink.extent());
            }
        }
        if (edgesOnly)
            continue;
        if (switchOn(MainGlSwitch_CentreLines))
            drawCentreLines(sink, *segment, position);
        if (switchOn(MainGlSwitch_ControlPoints))
            drawControlPoints(sink, *segment, position);
        if (switchOn(MainGlSwitch_GlobalItems))
            for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
                if (stateShown(*segment, state))
                    drawGlobalItems(sink, *segment, position, state);
        if (switchOn(MainGlSwitch_TopoHints) &&
            !(segment->m_topoHintsStart.isEmpty() && segment->m_topoHintsEnd.isEmpty()))
            sink.direct([this, segment, position] { drawTopoHints(*segment, position); });
    }
    if (next)
        *next = kAllRecorded;
    return reach;
}

void MainGlWidget::drawCentreLines(AiGlSceneSink& sink, const FinSegment& segment, int position) {
    sink.begin(GL_LINES);
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        if (!stateShown(segment, state))
            continue;
        sink.colour(mainGlSegmentColour(position, state));
        sink.vertex(frameOfState(segment, state, 1).origin);
        sink.vertex(frameOfState(segment, state, 2).origin);
    }
    sink.end();
}

void MainGlWidget::drawControlPoints(AiGlSceneSink& sink, const FinSegment& segment, int position) {
    sink.pointSize(8.0f);
    std::vector<AiPoint3D> points;
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        if (!stateShown(segment, state))
            continue;
        sink.colour(mainGlSegmentColour(position, state));
        const CPFullSystem3D frame = frameOfState(segment, state, 0);
        points.clear();
        for (int i = 0; i < segment.countSub(); ++i)
            for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
                const AiPoint3D& local = state == MainGlState_CastingCurve ? cp.m_posLocal
                                         : state == MainGlState_SettingOut ? cp.m_posLocal2
                                                                           : cp.m_posReal;
                points.push_back(cpFullLocalToGlobal(local, frame));
            }
        if (points.empty())
            continue;
        sink.detail(AiGlDetail_Fine);
        sink.begin(GL_POINTS);
        for (const AiPoint3D& p : points)
            sink.vertex(p);
        sink.end();
        // Points that lie within a pixel show as the points farthest out along each axis: the same disc.
        sink.detail(AiGlDetail_Coarse);
        std::set<size_t> outer;
        for (int axis = 0; axis < 3; ++axis) {
            auto along = [axis](const AiPoint3D& a, const AiPoint3D& b) {
                return axis == 0 ? a.x < b.x : axis == 1 ? a.y < b.y : a.z < b.z;
            };
            const auto range = std::minmax_element(points.begin(), points.end(), along);
            outer.insert(size_t(range.first - points.begin()));
            outer.insert(size_t(range.second - points.begin()));
        }
        sink.begin(GL_POINTS);
        for (size_t i : outer)
            sink.vertex(points[i]);
        sink.end();
    }
    sink.detail(AiGlDetail_Always);
    sink.pointSize(1.0f);
}

void MainGlWidget::drawGlobalItems(AiGlSceneSink& sink, const FinSegment& segment, int position, int state) {
    if (segment.m_cpPosGlobPointAll.isEmpty() && segment.m_cpPosGlobLinesAll.isEmpty() &&
        segment.m_cpPosTargLinesAll.isEmpty())
        return;
    const double acFactor = m_exaggeration ? m_exaggeration[1] : 1.0;
    std::vector<AiPoint3D> points;
    std::vector<std::pair<AiPoint3D, AiPoint3D>> lines;
    const CPFullSystem3D soDisplay = segment.m_displaySystems[0];
    const CPFullSystem3D acDisplay = segment.m_displaySystems[kCyDisplayAsCastFirst];

    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll) {
        const AiPoint3D ideal = point.idealPosWithPrecamber();
        if (state == MainGlState_CastingCurve)
            points.push_back(ideal);
        else if (state == MainGlState_SettingOut)
            points.push_back(cpFullLocalToGlobal(cpGlobalToLocal(ideal, segment.m_sysCastSO), soDisplay));
        else if (point.m_posRealSkipped == 0)
            points.push_back(cpFullLocalToGlobal(point.m_posReal, acDisplay));
    }
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        const AiPoint3D ideal1 = line.idealPosWithPrecamber(0), ideal2 = line.idealPosWithPrecamber(1);
        const bool pipe = namesGuidePipe(line.m_pipeName);
        if (state != MainGlState_AsCast) {
            lines.emplace_back(ideal1, ideal2);
            if (state == MainGlState_SettingOut && pipe)
                lines.emplace_back(line.m_pipeIdeal1, line.m_pipeIdeal2);
        } else if (line.m_posRealSkipped == 0) {
            auto cast = [&](const AiPoint3D& ideal, const AiPoint3D& real) {
                return blend(ideal, cpLocalToGlobal(real, segment.m_sysCastAC), acFactor);
            };
            lines.emplace_back(cast(ideal1, line.m_posReal1), cast(ideal2, line.m_posReal2));
            if (pipe)
                lines.emplace_back(cast(line.m_pipeIdeal1, line.m_pipeReal1),
                                   cast(line.m_pipeIdeal2, line.m_pipeReal2));
        }
    }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
        const bool pipe = targetLineHasPipe(line);
        const AiPoint3D soFirst = cpLocalToGlobal(line.m_posIdeal1PC, segment.m_sysCastSO);
        const AiPoint3D soPipe = cpLocalToGlobal(line.m_pipeIdeal1, segment.m_sysCastSO);
        if (state == MainGlState_CastingCurve) {
            lines.emplace_back(cpLocalToGlobal(line.m_posIdeal1PC, segment.m_sysCastCC), line.m_posIdeal2);
        } else if (state == MainGlState_SettingOut) {
            lines.emplace_back(cpFullLocalToGlobal(line.m_posIdeal1PC, soDisplay), line.m_posIdeal2);
            if (pipe)
                lines.emplace_back(soFirst, soPipe);
        } else if (pipe) {
            lines.emplace_back(blend(soFirst, cpLocalToGlobal(line.m_posReal1, segment.m_sysCastAC), acFactor),
                               blend(soPipe, cpLocalToGlobal(line.m_pipeReal1, segment.m_sysCastAC), acFactor));
        }
    }

    sink.colour(mainGlSegmentColour(position, state));
    sink.pointSize(8.0f);
    sink.begin(GL_POINTS);
    for (const AiPoint3D& p : points)
        sink.vertex(p);
    for (const auto& line : lines) {
        sink.vertex(line.first);
        sink.vertex(line.second);
    }
    sink.end();
    sink.pointSize(1.0f);
    sink.begin(GL_POINTS);
    for (const AiPoint3D& p : points)
        sink.vertex(p);
    sink.end();
    sink.begin(GL_LINES);
    for (const auto& line : lines) {
        sink.vertex(line.first);
        sink.vertex(line.second);
    }
    sink.end();
}

void MainGlWidget::drawTopoHints(const FinSegment& segment, int position) {
    setColour(mainGlSegmentColour(position, MainGlState_CastingCurve));
    aiGlPointSize(8.0f);
    AiGlWidePoints wide(m_pointSprites ? &m_roundPoints : nullptr);
    for (const CYTopoHintList* hints : {&segment.m_topoHintsStart, &segment.m_topoHintsEnd})
        for (const CYTopoHint& hint : *hints) {
            AIString label("TH: ");
            label.append(hint.m_name);
            wide.restore();
            drawStrokeText(hint.m_posGlobal, label.text(), true);
            wide.draw(true, 8.0f);
            glBegin(GL_POINTS);
            vertex(hint.m_posGlobal);
            glEnd();
        }
    wide.restore();
    aiGlPointSize(1.0f);
}

void MainGlWidget::drawSegmentSystems(AiGlSceneSink& sink, const FinSegment& segment, int state) {
    const CPFullSystem3D start = frameOfState(segment, state, 1);
    const CPFullSystem3D end = frameOfState(segment, state, 2);
    sink.segment(segment.m_sysCastCC.origin);
    auto dots = [&] {
        sink.pointSize(4.0f);
        sink.begin(GL_POINTS);
        sink.colour({0, 255, 0});
        sink.vertex(start.origin);
        sink.colour({255, 0, 0});
        sink.vertex(end.origin);
        sink.end();
        sink.pointSize(1.0f);
    };
    auto axes = [&] {
        frameAxes(sink, start, kAxisLength);
        frameAxes(sink, end, kAxisLength);
    };
    sink.detail(AiGlDetail_Fine);
    dots();
    axes();
    // Within a pixel the systems of a block go out in three draws instead of a change from dots to lines for every
    // system. The axes that rise toward the eye hide the dots drawn after them: beneath them stays the end dot, the
    // last one drawn before them; around them the dots show in their order.
    sink.detail(AiGlDetail_Gathered);
    sink.gatherPass(0);
    sink.pointSize(4.0f);
    sink.begin(GL_POINTS);
    sink.colour({255, 0, 0});
    sink.vertex(end.origin);
    sink.end();
    sink.pointSize(1.0f);
    sink.gatherPass(1);
    axes();
    sink.gatherPass(2);
    dots();
    sink.detail(AiGlDetail_Always);
}

void MainGlWidget::drawCastingSystem(AiGlSceneSink& sink, const FinSegment& segment, int state, bool firstOfSequence) {
    const bool base = segment.m_type == kSegTypeBaseDown || segment.m_type == kSegTypeBaseUp;
    if (state == MainGlState_CastingCurve && base && segment.m_state == FinSegState_CastingCurve && !firstOfSequence)
        return;
    const CPFullSystem3D frame = frameOfState(segment, state, 0);
    sink.segment(segment.m_sysCastCC.origin);
    // Within a pixel the dots of a block in one draw, without the axes: shorter than a pixel, they lie inside the
    // dots, which are all one grey.
    for (AiGlDetail level : {AiGlDetail_Fine, AiGlDetail_Gathered}) {
        sink.detail(level);
        sink.pointSize(4.0f);
        sink.begin(GL_POINTS);
        sink.colour({122, 122, 122});
        sink.vertex(frame.origin);
        sink.end();
        sink.pointSize(1.0f);
        if (level == AiGlDetail_Fine)
            frameAxes(sink, frame, kAxisLength);
    }
    sink.detail(AiGlDetail_Always);
}

bool MainGlWidget::isFirstOfSequence(const FinSegment* segment) const {
    // The first segment of a castable sequence that has not been cast yet.
    if (segment->m_state != FinSegState_CastingCurve)
        return false;
    for (const BridgeInfo& bridge : m_cumulData->m_bridges)
        for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_Def])
            if (!seq.m_indexList.isEmpty() && bridge.finSegmentAt(*seq.m_indexList.begin()) == segment)
                return true;
    return false;
}

namespace {

constexpr AiRgb kLabelGrey = {110, 110, 110};

} // namespace

void MainGlWidget::walkLabels(const std::function<void(const AiPoint3D&, const char*)>& label) {
    const FinSegmentList& segments = m_castYardData->m_segments;
    if (switchOn(MainGlSwitch_SegNames))
        for (const FinSegment* segment : segments)
            if (segment->m_visible)
                label(segment->centreAbove(kSegNameHeight), segment->m_name.text());
    if (switchOn(MainGlSwitch_CpNames))
        for (const FinSegment* segment : segments) {
            if (!segment->m_visible)
                continue;
            for (int i = 0; i < segment->countSub(); ++i)
                for (const ControlPoint3D& cp : segment->sub(i).m_cps)
                    label(cpLocalToGlobal(cp.m_posLocal, segment->m_sysCastCC), cp.m_name.text());
        }
    if (switchOn(MainGlSwitch_CpNames) && switchOn(MainGlSwitch_GlobalItems))
        for (const FinSegment* segment : segments) {
            if (!segment->m_visible)
                continue;
            for (const CpPosGlobPoint& point : segment->m_cpPosGlobPointAll)
                label(point.idealPosWithPrecamber(), point.m_name.text());
            auto ends = [&label](const AIString& name, const AiPoint3D& a, const AiPoint3D& b) {
                AIString text(name);
                text.append("_1");
                label(a, text.text());
                text = name;
                text.append("_2");
                label(b, text.text());
            };
            for (const CpPosGlobLines& line : segment->m_cpPosGlobLinesAll)
                ends(line.m_name, line.idealPosWithPrecamber(0), line.idealPosWithPrecamber(1));
            for (const CpPosTargLines& line : segment->m_cpPosTargLinesAll)
                ends(line.m_name, cpLocalToGlobal(line.m_posIdeal1PC, segment->m_sysCastCC), line.m_posIdeal2);
        }
    if (switchOn(MainGlSwitch_StationLabels) && m_axisStations)
        for (const CYStationMark& mark : *m_axisStations) {
            char text[64];
            std::snprintf(text, sizeof(text), "%.3lf", mark.m_station);
            label(mark.m_pos, text);
        }
}

void MainGlWidget::fillLabels() {
    AiGlLabelLayer& layer = labelLayer();
    layer.clear();
    walkLabels([&layer](const AiPoint3D& p, const char* text) {
        layer.add(p, text, kLabelGrey.r, kLabelGrey.g, kLabelGrey.b);
    });
}

void MainGlWidget::drawLabels() {
    if (!m_direct) {
        drawLabelLayer();
        return;
    }
    // Drawing every part directly, each label is converted and measured anew in every frame, as before the view
    // kept them.
    setColour(kLabelGrey);
    beginStrokeTexts();
    walkLabels([this](const AiPoint3D& p, const char* text) {
        if (!strokeTextOutside(p, text))
            drawStrokeText(p, text, false);
    });
    endStrokeTexts();
}

#define GL_GLEXT_PROTOTYPES
#include "views/hr_mainglwidget.h"

#include "ai_glhelpers.h"
#include "ai_glpaintedover.h"
#include "ai_glplainlines.h"
#include "ai_glstandin.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "views/hr_viewcamera.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

// A fitted view is this much wider than the scene, as the diagram views fit: the outer points and their labels keep
// a border instead of touching the edges.
constexpr double kFitMargin = 1.5;
constexpr float kPointSize = 4.0f;
// Vertices of one kept draw (even: lines stay whole).
constexpr int kDrawVertices = 4096;
// Of a draw of smoothed lines: the software renderer turns them into triangles in small batches and walks every
// vertex of the draw after each batch, so such a draw costs the square of its size.
constexpr int kSmoothDrawVertices = 1024;
constexpr double kCullMarginPixels = 8.0;
// Layers of a stand-in level (lines even, points odd).
constexpr int kMaxLayers = 64;
// Bits of the filter of points' positions while the layers are found (a power of 2).
constexpr size_t kPointFilterBits = size_t(1) << 24;
// Below one step of a colour byte.
constexpr float kInvisibleAlpha = 1.0f / 255.0f;

const HRGlRgb kStartOrigin = {0, 255, 0};
const HRGlRgb kEndOrigin = {255, 0, 0};

HRGlRgb markerColour(const HRMarker& m) {
    auto byte = [](int v) { return static_cast<unsigned char>(std::min(std::max(v, 0), 255)); };
    return {byte(m.Red), byte(m.Green), byte(m.Blue)};
}

const HRShimPositions& shimsOf(const HRSegState& st, int side) {
    return side == 0 ? st.ShimStart : st.ShimEnd;
}

const CPLocSystem3D& faceSystem(const HRSegState& st, int side) {
    return side == 0 ? st.SysStart : st.SysEnd;
}

// First (St) and second (En) point of shim k.
void shimPoints(const HRShimPositions& s, int k, AiPoint3D& first, AiPoint3D& second) {
    const AiPoint3D* firsts[3] = {&s.Pos0St, &s.Pos1St, &s.Pos2St};
    const AiPoint3D* seconds[3] = {&s.Pos0En, &s.Pos1En, &s.Pos2En};
    first = *firsts[k];
    second = *seconds[k];
}

// The positions of a scene's points, each with the highest layer drawn there so far (-1 at first). Compared and
// hashed by their bits: the same vertex twice gives the same bits. Most line ends are no point's position: a bit per
// hash value answers for them without the map.
class PointPositions {
public:
    explicit PointPositions(size_t count) : m_maybe(kPointFilterBits / 64, 0) { m_layers.reserve(count); }
    void add(const float* xyz) {
        const Position p = at(xyz);
        m_layers.emplace(p, -1);
        const size_t bit = Hash()(p) & (kPointFilterBits - 1);
        m_maybe[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    // The layer at a point's position; null where no point is.
    int* find(const float* xyz) {
        const Position p = at(xyz);
        const size_t bit = Hash()(p) & (kPointFilterBits - 1);
        if (!(m_maybe[bit / 64] >> (bit % 64) & 1))
            return nullptr;
        auto found = m_layers.find(p);
        return found != m_layers.end() ? &found->second : nullptr;
    }

private:
    struct Position {
        std::uint32_t bits[3];
        bool operator==(const Position& o) const { return std::equal(bits, bits + 3, o.bits); }
    };
    struct Hash {
        size_t operator()(const Position& p) const {
            const std::uint64_t h = p.bits[0] * 0x9E3779B97F4A7C15ull ^ p.bits[1] * 0xC2B2AE3D27D4EB4Full ^
                                    p.bits[2] * 0x165667B19E3779F9ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    static Position at(const float* xyz) {
        Position p;
        std::memcpy(p.bits, xyz, sizeof p.bits);
        return p;
    }
    std::unordered_map<Position, int, Hash> m_layers;
    std::vector<std::uint64_t> m_maybe;
};

// Lines shorter than this (world units) go out plain at the level of line cells of this size: a pixel of the level
// is in the middle of its range.
double plainLineLength(double lineCell) {
    return kAiStandInPlainLinePixels * lineCell / kHRLineStandInPixels * std::sqrt(2.0);
}

} // namespace

HRGlRgb hrSegmentColour(int index) {
    static const HRGlRgb colours[5] = {{150, 0, 0}, {0, 150, 0}, {0, 0, 150}, {150, 150, 0}, {0, 150, 150}};
    return colours[((index % 5) + 5) % 5];
}

int displayInfoDay(const HRDisplayInfo& info) {
    return isStepGeomSet(info.Name.text()) ? info.Day : 0;
}

MainGlWidget::MainGlWidget(wxWindow* parent, HrvData* model, wxStaticText* statusText)
    : NGLWidget(parent, &model->MainPPGL, statusText, NGLWidget_HastRove, false), m_model(model) {
    m_viewSwitches = model->ViewToggles;
    m_exaggeration = &model->ExagValue;
    setBoxCollection(true);
    // Names stand a blank apart from their points.
    labelLayer().setLeadingBlank(true);
    m_markerLabels.setLeadingBlank(true);
    // Every kept and marker colour is opaque, and the alpha test is on around every draw of points.
    m_roundPoints.setOpaque(true);
}

MainGlWidget::~MainGlWidget() {
    if (m_model->MainView == this)
        m_model->MainView = nullptr;
}

void MainGlWidget::note(const char* call) {
    if (m_calls)
        m_calls->push_back(call);
}

// ---- GlMain --------------------------------------------------------------------------------------------------------

bool MainGlWidget::computeModelBox() {
    note("GlMain::computeModelBox");
    AiPoint3D lo, hi;
    hrAsCastBox(*m_model, lo, hi);
    setCollectedBox(lo, hi);
    return lo.x <= hi.x;
}

void MainGlWidget::redraw() {
    note("GlMain::redraw");
    settleCamera();
    invalidateScene();
    repaint();
}

void MainGlWidget::fitModel() {
    note("GlMain::fitModel");
    HRPaneCalls* calls = m_calls;
    m_calls = nullptr;
    const bool any = computeModelBox();
    m_calls = calls;
    if (any)
        standardView(-1);
}

void MainGlWidget::fitScene() {
    note("GlMain::fitScene");
    standardView(-1);
}

void MainGlWidget::standardView(int type) {
    const AiPoint3D& lo = collectedBoxMin();
    const AiPoint3D& hi = collectedBoxMax();
    if (lo.x > hi.x)
        return;
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    if (type >= 0)
        aiSetStandardView(view, type);
    nglFitToBox(view, lo, hi);
    view.glTransLength *= kFitMargin;
    animateTo(view);
}

bool MainGlWidget::settleCamera() {
    const bool kept =
        hrSettleCamera(*m_model, *m_camera, [](AiPanShotView3D& view, const AiPoint3D& lo, const AiPoint3D& hi) {
            nglFitToBox(view, lo, hi);
            view.glTransLength *= kFitMargin;
        });
    if (!kept)
        stopAnimation();
    return kept;
}

void MainGlWidget::completeAnimation() {
    if (animationStep() < 1)
        return;
    while (animationStep() < kAiCameraAnimSteps)
        onAnimationStep();
}

// ---- drawing helpers -----------------------------------------------------------------------------------------------

AiPoint3D MainGlWidget::blend(const AiPoint3D& base, const AiPoint3D& compare) const {
    // (1 - x) base + x compare, in the form that gives the base itself where the two states agree.
    return base + (compare - base) * exaggeration();
}

void MainGlWidget::colour(const HRGlRgb& c) {
    m_colour = c;
    glColor3ub(c.r, c.g, c.b);
}

// Every point of the scene has the size kPointSize, set around the scene's drawing.
void MainGlWidget::point(const AiPoint3D& p) {
    begin(GL_POINTS);
    vertex(p);
    end();
}

void MainGlWidget::label(const AiPoint3D& p, const char* text) {
    (m_building ? labelLayer() : m_markerLabels).add(p, text, m_colour.r, m_colour.g, m_colour.b);
}

void MainGlWidget::line(const AiPoint3D& a, const AiPoint3D& b) {
    begin(GL_LINES);
    vertex(a);
    vertex(b);
    end();
}

void MainGlWidget::begin(unsigned mode) {
    if (!m_building)
        return;
    if (m_keptRuns.empty() || m_keptRuns.back().mode != mode)
        m_keptRuns.push_back({mode, static_cast<int>(m_keptVertices.size()), 0});
}

void MainGlWidget::vertex(const AiPoint3D& p) {
    if (!m_building) {
        m_markerPoints.push_back({p, m_colour});
        return;
    }
    m_keptBoxMin.set(std::min(m_keptBoxMin.x, p.x), std::min(m_keptBoxMin.y, p.y), std::min(m_keptBoxMin.z, p.z));
    m_keptBoxMax.set(std::max(m_keptBoxMax.x, p.x), std::max(m_keptBoxMax.y, p.y), std::max(m_keptBoxMax.z, p.z));
    const AiPoint3D d = p - m_keptOrigin;
    m_keptVertices.push_back({{float(d.x), float(d.y), float(d.z)}, {m_colour.r, m_colour.g, m_colour.b, 255}});
    ++m_keptRuns.back().count;
}

void MainGlWidget::end() {}

void MainGlWidget::frameAxes(const CPFullSystem3D& frame, bool grey) {
    // x red, y green, z blue; all grey for the base in compare mode.
    static const HRGlRgb axisColours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const AiPoint3D* dirs[3] = {&frame.dirX, &frame.dirY, &frame.dirZ};
    for (int i = 0; i < 3; ++i) {
        colour(grey ? kHRGlGrey : axisColours[i]);
        line(frame.origin, frame.origin + *dirs[i] * m_axisLength);
    }
}

// ---- scene ---------------------------------------------------------------------------------------------------------

void MainGlWidget::drawScene() {
    // A memorised view or a running passage may bring a camera no paint can use; this paint's matrices came from it,
    // the next one draws the fitted view.
    if (!settleCamera())
        repaint();
    m_counts = HRFrameCounts();
    glColor3ub(0, 0, 0);
    glDisable(GL_LIGHTING);
    disableLights();
    aiGlPointSize(kPointSize);
    if (!m_keptValid) {
        int segments = 0;
        for (int c = 0; c < m_model->componentCount(); ++c)
            segments += m_model->componentAt(c)->segmentCount();
        m_large = segments >= kBusyBuildSegments;
        if (m_large)
            busyForThisPaint();
        buildScene();
    }
    drawKeptScene();
    // Markers are few and follow the displayed days: drawn from the model in every paint.
    if (on(HRView_Marker))
        drawMarkers();
    aiGlPointSize(1.0f);
    // The axis cross sits in a screen corner: it never counts for the scene box.
    drawCornerAxes();
    setBoxCollection(true);
}

HRFrameCounts MainGlWidget::frameCounts() const {
    HRFrameCounts counts = m_counts;
    counts.labelDraws = strokeTextBatches();
    counts.labelLines = static_cast<long long>(strokeTextLines());
    return counts;
}

void MainGlWidget::buildScene() {
    AiPoint3D lo, hi;
    hrAsCastBox(*m_model, lo, hi);
    m_keptOrigin = lo.x <= hi.x ? (lo + hi) * 0.5 : m_camera->cenPos;
    m_keptBoxMin.set(kHRModelBoxEmpty, kHRModelBoxEmpty, kHRModelBoxEmpty);
    m_keptBoxMax.set(-kHRModelBoxEmpty, -kHRModelBoxEmpty, -kHRModelBoxEmpty);
    m_keptVertices.clear();
    m_keptRuns.clear();
    labelLayer().clear();
    m_building = true;
    for (int c = 0; c < m_model->componentCount(); ++c)
        drawComponent(*m_model->componentAt(c));
    m_building = false;
    layerPrimitives();
    for (KeptLevel& level : m_keptLevels)
        for (unsigned buffer : {level.buffer, level.shown.indexBuffer})
            if (buffer)
                glDeleteBuffers(1, &buffer);
    m_keptLevels.assign(kHRStandInLevels + kHRPlainOctaves, KeptLevel());
    m_keptCell = hrKeptCell(
        std::max({m_keptBoxMax.x - m_keptBoxMin.x, m_keptBoxMax.y - m_keptBoxMin.y, m_keptBoxMax.z - m_keptBoxMin.z}));
    // The octaves of level 0 where a line (of any length) is too short to show its smoothing; finer ones draw every
    // line smoothed, as level 0 holds them.
    double shortest = HUGE_VAL;
    for (const KeptRun& run : m_keptRuns)
        if (run.mode == GL_LINES)
            for (int i = run.first; i + 2 <= run.first + run.count; i += 2) {
                double d2 = 0.0;
                for (int a = 0; a < 3; ++a) {
                    const double d = double(m_keptVertices[i].xyz[a]) - m_keptVertices[i + 1].xyz[a];
                    d2 += d * d;
                }
                if (d2 > 0.0)
                    shortest = std::min(shortest, std::sqrt(d2));
            }
    m_keptPlainOctaves = 0;
    while (m_keptPlainOctaves < kHRPlainOctaves &&
           plainLineLength(std::ldexp(m_keptCell, -m_keptPlainOctaves)) > shortest)
        ++m_keptPlainOctaves;
    m_keptValid = true;
    ++m_sceneBuilds;
}

void MainGlWidget::layerPrimitives() {
    size_t pointCount = 0;
    for (const KeptRun& run : m_keptRuns)
        if (run.mode == GL_POINTS)
            pointCount += run.count;
    PointPositions points(pointCount);
    for (const KeptRun& run : m_keptRuns)
        if (run.mode == GL_POINTS)
            for (int i = run.first; i < run.first + run.count; ++i)
                points.add(m_keptVertices[i].xyz);
    m_keptLayers.clear();
    m_keptLayerCount = 0;
    for (const KeptRun& run : m_keptRuns) {
        const int n = run.mode == GL_POINTS ? 1 : 2;
        const int parity = n == 1 ? 1 : 0;
        for (int i = run.first; i + n <= run.first + run.count; i += n) {
            int* touched[2] = {nullptr, nullptr};
            int below = -1;
            for (int e = 0; e < n; ++e)
                if ((touched[e] = points.find(m_keptVertices[i + e].xyz)))
                    below = std::max(below, *touched[e]);
            int layer = std::max(below, 0);
            if (layer % 2 != parity)
                ++layer;
            // Beyond the last layer the order of what meets there is no longer kept.
            if (layer >= kMaxLayers)
                layer = kMaxLayers - 2 + parity;
            for (int* t : touched)
                if (t)
                    *t = std::max(*t, layer);
            m_keptLayers.push_back(static_cast<unsigned char>(layer));
            m_keptLayerCount = std::max(m_keptLayerCount, layer + 1);
        }
    }
}

void MainGlWidget::storeLevel(KeptLevel& level, std::vector<KeptVertex>&& vertices, const std::vector<KeptRun>& runs) {
    level.built = true;
    level.vertices = std::move(vertices);
    level.draws.clear();
    for (const KeptRun& run : runs) {
        const int size = run.mode == GL_LINES && !run.plain ? kSmoothDrawVertices : kDrawVertices;
        for (int first = run.first; first < run.first + run.count; first += size) {
            KeptDraw d = {run.mode, first, std::min(size, run.first + run.count - first), {}, {}, run.plain};
            for (int a = 0; a < 3; ++a) {
                d.lo[a] = 1e30f;
                d.hi[a] = -1e30f;
            }
            for (int i = d.first; i < d.first + d.count; ++i)
                for (int a = 0; a < 3; ++a) {
                    d.lo[a] = std::min(d.lo[a], level.vertices[i].xyz[a]);
                    d.hi[a] = std::max(d.hi[a], level.vertices[i].xyz[a]);
                }
            level.draws.push_back(d);
            std::vector<KeptVertex>& kept = run.mode == GL_POINTS ? level.points : level.smoothedEnds;
            if (run.mode == GL_POINTS || !run.plain)
                kept.insert(kept.end(), level.vertices.begin() + d.first, level.vertices.begin() + d.first + d.count);
            if (run.mode == GL_LINES && !run.plain)
                level.smoothedAfter.insert(level.smoothedAfter.end(), d.count / 2, level.points.size());
        }
    }
    // Where buffers are missing the vertices are drawn from memory.
    if (!level.buffer)
        glGenBuffers(1, &level.buffer);
    if (level.buffer) {
        glBindBuffer(GL_ARRAY_BUFFER, level.buffer);
        glBufferData(GL_ARRAY_BUFFER, level.vertices.size() * sizeof(KeptVertex), level.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        level.vertices = {};
    }
}

void MainGlWidget::addLines(const KeptVertex* lines, size_t ends, double plainLength, std::vector<KeptVertex>& vertices,
                            std::vector<KeptRun>& runs) {
    if (ends < 2)
        return;
    std::vector<std::uint32_t> order(ends - ends % 2);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    const AiStandInArrays arrays{lines->xyz, sizeof(KeptVertex), lines->rgba, sizeof(KeptVertex), {0.0, 0.0, 0.0}};
    const size_t shortEnds = aiStandInShortLinesFirst(arrays, order.data(), order.size() / 2, plainLength);
    const int first = static_cast<int>(vertices.size());
    for (std::uint32_t i : order)
        vertices.push_back(lines[i]);
    if (shortEnds > 0)
        runs.push_back({GL_LINES, first, static_cast<int>(shortEnds), true});
    if (shortEnds < order.size())
        runs.push_back(
            {GL_LINES, first + static_cast<int>(shortEnds), static_cast<int>(order.size() - shortEnds), false});
}

MainGlWidget::KeptLevel& MainGlWidget::keptLevel(double pixel) {
    const int k = hrStandInLevel(pixel, m_keptCell, kHRStandInLevels, m_standIns);
    // At level 0 the octave of the pixel: its own copy of level 0 where some lines are too short to be smoothed.
    const int octave =
        k == 0 && m_standIns ? hrFinestOctave(pixel, m_keptCell, m_keptPlainOctaves) : m_keptPlainOctaves;
    KeptLevel& level = m_keptLevels[octave < m_keptPlainOctaves ? kHRStandInLevels + octave : k];
    if (level.built)
        return level;
    if (m_large)
        busyForThisPaint();
    if (k == 0) {
        if (octave == m_keptPlainOctaves) {
            std::vector<KeptVertex> all = m_keptVertices;
            storeLevel(level, std::move(all), m_keptRuns);
            return level;
        }
        // Every run in its place.
        const double plainLength = plainLineLength(std::ldexp(m_keptCell, -octave));
        std::vector<KeptVertex> vertices;
        vertices.reserve(m_keptVertices.size());
        std::vector<KeptRun> runs;
        for (const KeptRun& run : m_keptRuns) {
            if (run.mode == GL_LINES) {
                addLines(&m_keptVertices[run.first], run.count, plainLength, vertices, runs);
                continue;
            }
            runs.push_back({run.mode, static_cast<int>(vertices.size()), run.count});
            vertices.insert(vertices.end(), m_keptVertices.begin() + run.first,
                            m_keptVertices.begin() + run.first + run.count);
        }
        storeLevel(level, std::move(vertices), runs);
        return level;
    }
    const double lineCell = m_keptCell * std::ldexp(1.0, k);
    const double pointCell = lineCell * (kHRPointStandInPixels / kHRLineStandInPixels);
    // Points and lines each by their colour and the cells of their ends; of one colour only: the depth test may show
    // an earlier primitive of another colour in front of a later one.
    std::vector<std::uint32_t> ends[2];
    std::vector<std::uint32_t> ordinals[2];
    size_t ordinal = 0;
    for (const KeptRun& run : m_keptRuns) {
        const int n = run.mode == GL_POINTS ? 1 : 2;
        for (int i = run.first; i + n <= run.first + run.count; i += n) {
            for (int e = 0; e < n; ++e)
                ends[n - 1].push_back(static_cast<std::uint32_t>(i + e));
            ordinals[n - 1].push_back(static_cast<std::uint32_t>(ordinal++));
        }
    }
    const AiStandInArrays arrays{m_keptVertices.empty() ? nullptr : m_keptVertices.front().xyz,
                                 sizeof(KeptVertex),
                                 m_keptVertices.empty() ? nullptr : m_keptVertices.front().rgba,
                                 sizeof(KeptVertex),
                                 {0.0, 0.0, 0.0}};
    std::vector<bool> kept(ordinal, false);
    for (int n : {1, 2})
        for (std::uint32_t i :
             aiStandInKept(arrays, ends[n - 1].data(), ordinals[n - 1].size(), n, n == 1 ? pointCell : lineCell))
            kept[ordinals[n - 1][i]] = true;
    // Layer after layer, each in the order drawn.
    std::vector<std::vector<KeptVertex>> parts(m_keptLayerCount);
    ordinal = 0;
    for (const KeptRun& run : m_keptRuns) {
        const int n = run.mode == GL_POINTS ? 1 : 2;
        for (int i = run.first; i + n <= run.first + run.count; i += n) {
            const size_t at = ordinal++;
            if (kept[at]) {
                std::vector<KeptVertex>& part = parts[m_keptLayers[at]];
                part.insert(part.end(), m_keptVertices.begin() + i, m_keptVertices.begin() + i + n);
            }
        }
    }
    std::vector<KeptVertex> vertices;
    std::vector<KeptRun> runs;
    // A layer's short lines go out plain, before its longer ones.
    const double plainLength = plainLineLength(lineCell);
    for (size_t layer = 0; layer < parts.size(); ++layer) {
        std::vector<KeptVertex>& part = parts[layer];
        if (part.empty())
            continue;
        if (layer % 2) {
            runs.push_back({GL_POINTS, static_cast<int>(vertices.size()), static_cast<int>(part.size())});
            vertices.insert(vertices.end(), part.begin(), part.end());
            continue;
        }
        addLines(part.data(), part.size(), plainLength, vertices, runs);
    }
    storeLevel(level, std::move(vertices), runs);
    return level;
}

void MainGlWidget::drawKeptScene() {
    if (m_keptBoxMin.x <= m_keptBoxMax.x)
        setCollectedBox(m_keptBoxMin, m_keptBoxMax);
    if (!m_keptRuns.empty()) {
        const AiViewParam3D& cam = *m_camera;
        const double t = cam.glTransLength;
        GLint viewport[4] = {0, 0, 1, 1};
        glGetIntegerv(GL_VIEWPORT, viewport);
        KeptLevel& level = keptLevel(t / std::max(viewport[2], 1));
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glScaled(1.0 / t, 1.0 / t, 1.0 / t);
        glTranslated(m_keptOrigin.x - cam.cenPos.x, m_keptOrigin.y - cam.cenPos.y, m_keptOrigin.z - cam.cenPos.z);
        // A fragment of an anti-aliased rim that changes no colour byte must not hide, through the depth it writes,
        // what is drawn behind it later: a level's lines, drawn before its points, would cut holes into them.
        glAlphaFunc(GL_GREATER, kInvisibleAlpha);
        glEnable(GL_ALPHA_TEST);
        drawLevel(level);
        glDisable(GL_ALPHA_TEST);
        glPopMatrix();
    }
    drawLabelLayer();
}

void MainGlWidget::drawMarkerPoints() {
    if (m_markerPoints.empty())
        return;
    // As NGLWidget::vertex places them; their box joins the scene's.
    struct Vertex {
        double xyz[3];
        unsigned char rgba[4];
    };
    const AiViewParam3D& cam = *m_camera;
    const double t = cam.glTransLength;
    std::vector<Vertex> vertices;
    vertices.reserve(m_markerPoints.size());
    AiPoint3D lo = collectedBoxMin(), hi = collectedBoxMax();
    for (const MarkerPoint& m : m_markerPoints) {
        const AiPoint3D& p = m.at;
        vertices.push_back({{(p.x - cam.cenPos.x) / t, (p.y - cam.cenPos.y) / t, (p.z - cam.cenPos.z) / t},
                            {m.colour.r, m.colour.g, m.colour.b, 255}});
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    if (boxCollection())
        setCollectedBox(lo, hi);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_DOUBLE, sizeof(Vertex), vertices.front().xyz);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), vertices.front().rgba);
    glAlphaFunc(GL_GREATER, kInvisibleAlpha);
    glEnable(GL_ALPHA_TEST);
    m_roundPoints.draw(m_pointSprites);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(vertices.size()));
    m_roundPoints.restore();
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    m_counts.pointDraws += 1;
    m_counts.points += static_cast<long long>(vertices.size());
}

bool MainGlWidget::findShownPoints(KeptLevel& level, const double* camera, const int* viewport) {
    // Sprites paint a point's circle opaque; smoothed points blend their rims.
    if (!m_leaveOutPaintedOver || !m_pointSprites || !m_roundPoints.sprites() || level.points.empty())
        return false;
    GLint depthFunc = GL_LESS;
    GLboolean depthMask = GL_TRUE;
    GLdouble depthRange[2] = {0.0, 1.0};
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetDoublev(GL_DEPTH_RANGE, depthRange);
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST);
    if (depthTest && (depthFunc != GL_LEQUAL || !depthMask || depthRange[0] > depthRange[1]))
        return false;
    GLfloat pointSize = 1.0f;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    KeptLevel::Shown& shown = level.shown;
    if (shown.valid && std::equal(camera, camera + 16, shown.camera) &&
        std::equal(viewport, viewport + 4, shown.viewport) && shown.pointSize == pointSize)
        return true;
    shown.valid = false;
    if (m_large)
        busyForThisPaint();
    auto window = [camera](const KeptVertex& v, double* clip) {
        for (int r = 0; r < 4; ++r)
            clip[r] = camera[r] * v.xyz[0] + camera[4 + r] * v.xyz[1] + camera[8 + r] * v.xyz[2] + camera[12 + r];
    };
    GLfloat lineWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    // Window pixels from the viewport's corner and window depth (0 .. 1).
    auto toWindow = [&](const KeptVertex& v, double* at) {
        double clip[4];
        window(v, clip);
        at[0] = (clip[0] / clip[3] + 1.0) * 0.5 * viewport[2];
        at[1] = (clip[1] / clip[3] + 1.0) * 0.5 * viewport[3];
        at[2] = (clip[2] / clip[3] + 1.0) * 0.5;
    };
    // The smoothed lines, latest first: each goes in before the points drawn before it.
    std::vector<size_t> lines(level.smoothedAfter.size());
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = i;
    std::stable_sort(lines.begin(), lines.end(),
                     [&](size_t a, size_t b) { return level.smoothedAfter[a] > level.smoothedAfter[b]; });
    // One transform: points at one place are the same vertex.
    AiPaintedOver painted(viewport[2], viewport[3], true, depthTest);
    std::vector<bool> over(level.points.size(), false);
    size_t nextLine = 0;
    for (size_t k = level.points.size(); k > 0; --k) {
        for (; nextLine < lines.size() && level.smoothedAfter[lines[nextLine]] >= k; ++nextLine) {
            double a[3], b[3];
            toWindow(level.smoothedEnds[2 * lines[nextLine]], a);
            toWindow(level.smoothedEnds[2 * lines[nextLine] + 1], b);
            // A smoothed line's rim reaches about a pixel beyond its width.
            painted.blendedLine(a[0], a[1], b[0], b[1], lineWidth / 2.0 + 1.0);
        }
        const KeptVertex& v = level.points[k - 1];
        double at[3];
        toWindow(v, at);
        std::uint32_t colour;
        std::memcpy(&colour, v.rgba, sizeof colour);
        over[k - 1] = painted.paintedOver(at[0], at[1], at[2], pointSize, colour, 0);
    }
    // Indices into the level's vertices, draw by draw.
    std::vector<GLuint> indices;
    shown.first.assign(level.draws.size(), 0);
    shown.count.assign(level.draws.size(), 0);
    size_t point = 0;
    for (size_t k = 0; k < level.draws.size(); ++k) {
        const KeptDraw& d = level.draws[k];
        if (d.mode != GL_POINTS)
            continue;
        shown.first[k] = static_cast<int>(indices.size());
        for (int i = 0; i < d.count; ++i, ++point)
            if (!over[point])
                indices.push_back(static_cast<GLuint>(d.first + i));
        shown.count[k] = static_cast<int>(indices.size()) - shown.first[k];
    }
    if (!shown.indexBuffer)
        glGenBuffers(1, &shown.indexBuffer);
    if (!shown.indexBuffer)
        return false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shown.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    std::copy(camera, camera + 16, shown.camera);
    std::copy(viewport, viewport + 4, shown.viewport);
    shown.pointSize = pointSize;
    shown.valid = true;
    return true;
}

void MainGlWidget::drawLevel(KeptLevel& level) {
    // Clip coordinates of a kept point: projection times model view.
    double projection[16], view[16], m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            m[c * 4 + r] = 0.0;
            for (int k = 0; k < 4; ++k)
                m[c * 4 + r] += projection[k * 4 + r] * view[c * 4 + k];
        }
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Points and smoothed lines reach a few pixels beyond their vertices.
    const double margin = 2.0 * kCullMarginPixels / std::max(1, std::min(viewport[2], viewport[3]));
    auto outside = [&](const KeptDraw& d) {
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
        for (int corner = 0; corner < 8; ++corner) {
            const double p[3] = {corner & 1 ? d.hi[0] : d.lo[0], corner & 2 ? d.hi[1] : d.lo[1],
                                 corner & 4 ? d.hi[2] : d.lo[2]};
            for (int r = 0; r < 3; ++r) {
                // Orthographic: w stays 1.
                const double v = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
                lo[r] = std::min(lo[r], v);
                hi[r] = std::max(hi[r], v);
            }
        }
        for (int r = 0; r < 3; ++r)
            if (lo[r] > 1.0 + margin || hi[r] < -1.0 - margin)
                return true;
        return false;
    };
    // With a buffer bound a pointer is an offset into it.
    std::uintptr_t at = 0;
    if (level.buffer)
        glBindBuffer(GL_ARRAY_BUFFER, level.buffer);
    else
        at = reinterpret_cast<std::uintptr_t>(level.vertices.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(KeptVertex), reinterpret_cast<const void*>(at + offsetof(KeptVertex, xyz)));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(KeptVertex),
                   reinterpret_cast<const void*>(at + offsetof(KeptVertex, rgba)));
    const bool thinned = findShownPoints(level, m, viewport);
    if (thinned)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level.shown.indexBuffer);
    AiGlPlainLines smoothing;
    for (size_t k = 0; k < level.draws.size(); ++k) {
        const KeptDraw& d = level.draws[k];
        if (outside(d))
            continue;
        const bool points = d.mode == GL_POINTS;
        const int count = points && thinned ? level.shown.count[k] : d.count;
        if (count == 0)
            continue;
        smoothing.draw(d.plain);
        m_roundPoints.draw(m_pointSprites && points);
        if (points && thinned)
            glDrawElements(GL_POINTS, count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::uintptr_t(level.shown.first[k]) * sizeof(GLuint)));
        else
            glDrawArrays(d.mode, d.first, d.count);
        (points ? m_counts.pointDraws : m_counts.lineDraws) += 1;
        (points ? m_counts.points : m_counts.lineVertices) += count;
        if (d.mode == GL_LINES && !d.plain)
            m_counts.smoothedLineVertices += d.count;
    }
    m_roundPoints.restore();
    smoothing.restore();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (thinned)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

template <typename Block> void MainGlWidget::drawPasses(const std::vector<SegView>& segs, Block block) {
    if (!compareMode()) {
        for (const SegView& s : segs)
            block(s, Pass_Colour);
        return;
    }
    for (const SegView& s : segs)
        block(s, Pass_Grey);
    const bool exag = exaggerated();
    for (const SegView& s : segs)
        if (!exag)
            block(s, Pass_Colour);
        else if (s.compare)
            block(s, Pass_Exaggerated);
}

void MainGlWidget::drawComponent(const AComponent& compo) {
    const char* baseName = compo.ViewInfo.ViewStateBase.text();
    const char* compareName = compo.ViewInfo.ViewStateDiff.text();
    std::vector<SegView> segs;
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment* seg = compo.segment(i);
        const HRSegState* base = seg->Visible ? seg->findSegState(baseName) : nullptr;
        if (base)
            segs.push_back({seg, base, seg->findSegState(compareName), hrSegmentColour(i)});
    }
    if (segs.empty())
        return;

    if (on(HRView_CrosSe))
        drawPasses(segs, [this](const SegView& s, int pass) { drawOutlines(s, pass); });
    if (on(HRView_SecCen))
        drawPasses(segs, [this](const SegView& s, int pass) { drawCentreLine(s, pass); });
    if (on(HRView_SegSys))
        drawPasses(segs, [this](const SegView& s, int pass) {
            const CPLocSystem3D base[2] = {s.base->SysStart, s.base->SysEnd};
            if (pass != Pass_Exaggerated) {
                drawSystems(s, base, nullptr, pass);
                return;
            }
            const CPLocSystem3D compare[2] = {s.compare->SysStart, s.compare->SysEnd};
            drawSystems(s, base, compare, pass);
        });
    if (on(HRView_AxisSy))
        drawPasses(segs, [this](const SegView& s, int pass) {
            CPLocSystem3D base[2], compare[2];
            if (!s.seg->getStateSystems(s.base->StateName.text(), base[0], base[1]))
                return;
            if (pass != Pass_Exaggerated) {
                drawSystems(s, base, nullptr, pass);
                return;
            }
            if (s.seg->getStateSystems(s.compare->StateName.text(), compare[0], compare[1]))
                drawSystems(s, base, compare, pass);
        });
    if (on(HRView_TopoPo))
        drawPasses(segs, [this](const SegView& s, int pass) { drawTopoHints(s, pass); });
    if (on(HRView_ContPo) || on(HRView_GlobPo) || on(HRView_MeanPo))
        drawPasses(segs, [this](const SegView& s, int pass) { drawPoints(s, pass); });
    if (on(HRView_ShimPo))
        drawPasses(segs, [this](const SegView& s, int pass) { drawShims(s, pass); });
    if (on(HRView_CPName) && (on(HRView_ContPo) || on(HRView_GlobPo) || on(HRView_MeanPo)))
        drawPasses(segs, [this](const SegView& s, int pass) { drawPointNames(s, pass); });
    if (on(HRView_SeName))
        drawPasses(segs, [this](const SegView& s, int pass) { drawSegmentName(s, pass); });
}

void MainGlWidget::drawOutlines(const SegView& s, int pass) {
    // Each pair joined, consecutive pairs joined start to start and end to end.
    auto polyline = [this](const std::vector<HROutlinePair>& pairs) {
        begin(GL_LINES);
        for (size_t k = 0; k < pairs.size(); ++k) {
            vertex(pairs[k].Start);
            vertex(pairs[k].End);
            if (k + 1 < pairs.size()) {
                vertex(pairs[k].Start);
                vertex(pairs[k + 1].Start);
                vertex(pairs[k].End);
                vertex(pairs[k + 1].End);
            }
        }
        end();
    };
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    if (pass != Pass_Exaggerated) {
        for (const HRSubSegment& outline : s.base->Outlines)
            for (const auto& pairs : outline.Boundaries)
                polyline(pairs);
        return;
    }
    const auto& bo = s.base->Outlines;
    const auto& co = s.compare->Outlines;
    if (bo.size() != co.size())
        return;
    std::vector<HROutlinePair> moved;
    for (size_t o = 0; o < bo.size(); ++o) {
        const size_t lines = std::min(bo[o].Boundaries.size(), co[o].Boundaries.size());
        for (size_t l = 0; l < lines; ++l) {
            const auto& bp = bo[o].Boundaries[l];
            const auto& cp = co[o].Boundaries[l];
            moved.resize(std::min(bp.size(), cp.size()));
            for (size_t k = 0; k < moved.size(); ++k)
                moved[k] = {blend(bp[k].Start, cp[k].Start), blend(bp[k].End, cp[k].End)};
            polyline(moved);
        }
    }
}

void MainGlWidget::drawCentreLine(const SegView& s, int pass) {
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    if (pass != Pass_Exaggerated)
        line(s.base->SysStart.origin, s.base->SysEnd.origin);
    else
        line(blend(s.base->SysStart.origin, s.compare->SysStart.origin),
             blend(s.base->SysEnd.origin, s.compare->SysEnd.origin));
}

void MainGlWidget::drawSystems(const SegView&, const CPLocSystem3D* base, const CPLocSystem3D* compare, int pass) {
    CPFullSystem3D frames[2];
    for (int side = 0; side < 2; ++side)
        frames[side] =
            compare ? cpInterpolateSystems(base[side], compare[side], exaggeration()) : cpFullSystem(base[side]);
    const bool grey = pass == Pass_Grey;
    if (!grey) {
        colour(kStartOrigin);
        point(frames[0].origin);
        colour(kEndOrigin);
        point(frames[1].origin);
    }
    frameAxes(frames[0], grey);
    frameAxes(frames[1], grey);
}

void MainGlWidget::drawTopoHints(const SegView& s, int pass) {
    HRTopoHintPositions base;
    if (!s.seg->getTopoHintPositions(s.base->StateName.text(), base))
        return;
    if (pass == Pass_Exaggerated) {
        HRTopoHintPositions compare;
        if (!s.seg->getTopoHintPositions(s.compare->StateName.text(), compare))
            return;
        colour(kHRGlGrey);
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 3; ++k)
                if (base.Has[side][k] && compare.Has[side][k])
                    point(blend(base.Pos[side][k], compare.Pos[side][k]));
        return;
    }
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k)
            if (base.Has[side][k]) {
                point(base.Pos[side][k]);
                label(base.Pos[side][k], hrShimSurfaceName(k));
            }
}

void MainGlWidget::drawPoints(const SegView& s, int pass) {
    const HRSegState& b = *s.base;
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    begin(GL_POINTS);
    if (pass != Pass_Exaggerated) {
        if (on(HRView_ContPo))
            for (const HRSegPoint& p : b.Points)
                vertex(p.Pos);
        if (on(HRView_GlobPo)) {
            for (const HRGlobPoint& p : b.GlobPoints)
                vertex(p.Pos);
            for (const HRGlobLine& l : b.GlobLines) {
                vertex(l.Pos0);
                vertex(l.Pos1);
            }
        }
        if (on(HRView_MeanPo))
            for (int side = 0; side < 2; ++side)
                vertex(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn));
        end();
        if (on(HRView_GlobPo))
            for (const HRGlobLine& l : b.GlobLines)
                line(l.Pos0, l.Pos1);
        return;
    }
    const HRSegState& c = *s.compare;
    if (on(HRView_ContPo))
        for (size_t i = 0; i < std::min(b.Points.size(), c.Points.size()); ++i)
            if (b.Points[i].Name == c.Points[i].Name)
                vertex(blend(b.Points[i].Pos, c.Points[i].Pos));
    const size_t lines = std::min(b.GlobLines.size(), c.GlobLines.size());
    if (on(HRView_GlobPo)) {
        for (size_t i = 0; i < std::min(b.GlobPoints.size(), c.GlobPoints.size()); ++i)
            if (b.GlobPoints[i].Name == c.GlobPoints[i].Name)
                vertex(blend(b.GlobPoints[i].Pos, c.GlobPoints[i].Pos));
        for (size_t i = 0; i < lines; ++i)
            if (b.GlobLines[i].Name == c.GlobLines[i].Name) {
                vertex(blend(b.GlobLines[i].Pos0, c.GlobLines[i].Pos0));
                vertex(blend(b.GlobLines[i].Pos1, c.GlobLines[i].Pos1));
            }
    }
    if (on(HRView_MeanPo))
        for (int side = 0; side < 2; ++side)
            vertex(blend(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn),
                         c.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn)));
    end();
    if (on(HRView_GlobPo))
        for (size_t i = 0; i < lines; ++i)
            if (b.GlobLines[i].Name == c.GlobLines[i].Name)
                line(blend(b.GlobLines[i].Pos0, c.GlobLines[i].Pos0), blend(b.GlobLines[i].Pos1, c.GlobLines[i].Pos1));
}

void MainGlWidget::drawShims(const SegView& s, int pass) {
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    char text[32];
    for (int side = 0; side < 2; ++side) {
        if (pass == Pass_Exaggerated) {
            // The compare state's shims move rigidly with the segment: kept in its face system, placed in the
            // exaggerated one; the shim line itself is exaggerated from its first point.
            const HRShimPositions& shims = shimsOf(*s.compare, side);
            if (!shims.Present)
                continue;
            const CPLocSystem3D& sys = faceSystem(*s.compare, side);
            const CPFullSystem3D moved = cpInterpolateSystems(faceSystem(*s.base, side), sys, exaggeration());
            for (int k = 0; k < 3; ++k) {
                AiPoint3D first, second;
                shimPoints(shims, k, first, second);
                const AiPoint3D a = cpFullLocalToGlobal(cpGlobalToLocal(first, sys), moved);
                const AiPoint3D b = cpFullLocalToGlobal(cpGlobalToLocal(second, sys), moved);
                point(a);
                if (cpDistance(first, second) > kHRMinShimLine)
                    line(a, a + (b - a) * exaggeration());
            }
            continue;
        }
        const HRShimPositions& shims = shimsOf(*s.base, side);
        if (!shims.Present)
            continue;
        AiPoint3D first[3], second[3];
        for (int k = 0; k < 3; ++k) {
            shimPoints(shims, k, first[k], second[k]);
            point(first[k]);
        }
        for (int k = 0; k < 3; ++k)
            if (cpDistance(first[k], second[k]) > kHRMinShimLine)
                line(first[k], second[k]);
        for (int k = 0; k < 3; ++k) {
            std::snprintf(text, sizeof text, "Shim_%s%d", hrSideName(side), k + 1);
            label(first[k], text);
        }
    }
}

void MainGlWidget::drawPointNames(const SegView& s, int pass) {
    const HRSegState& b = *s.base;
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    auto lineEnds = [this](const AIString& name, const AiPoint3D& p0, const AiPoint3D& p1) {
        AIString text;
        text.appendFormat("%s_1", name.text() ? name.text() : "");
        label(p0, text.text());
        text.clear();
        text.appendFormat("%s_2", name.text() ? name.text() : "");
        label(p1, text.text());
    };
    if (pass != Pass_Exaggerated) {
        if (on(HRView_ContPo))
            for (const HRSegPoint& p : b.Points)
                label(p.Pos, p.Name.text());
        if (on(HRView_GlobPo)) {
            for (const HRGlobPoint& p : b.GlobPoints)
                label(p.Pos, p.Name.text());
            for (const HRGlobLine& l : b.GlobLines)
                lineEnds(l.Name, l.Pos0, l.Pos1);
        }
        if (on(HRView_MeanPo))
            for (int side = 0; side < 2; ++side)
                label(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn), hrMeanPointName(side));
        return;
    }
    const HRSegState& c = *s.compare;
    if (on(HRView_ContPo))
        for (size_t i = 0; i < std::min(b.Points.size(), c.Points.size()); ++i)
            if (b.Points[i].Name == c.Points[i].Name)
                label(blend(b.Points[i].Pos, c.Points[i].Pos), b.Points[i].Name.text());
    if (on(HRView_GlobPo)) {
        for (size_t i = 0; i < std::min(b.GlobPoints.size(), c.GlobPoints.size()); ++i)
            if (b.GlobPoints[i].Name == c.GlobPoints[i].Name)
                label(blend(b.GlobPoints[i].Pos, c.GlobPoints[i].Pos), b.GlobPoints[i].Name.text());
        for (size_t i = 0; i < std::min(b.GlobLines.size(), c.GlobLines.size()); ++i)
            if (b.GlobLines[i].Name == c.GlobLines[i].Name)
                lineEnds(b.GlobLines[i].Name, blend(b.GlobLines[i].Pos0, c.GlobLines[i].Pos0),
                         blend(b.GlobLines[i].Pos1, c.GlobLines[i].Pos1));
    }
    if (on(HRView_MeanPo))
        for (int side = 0; side < 2; ++side)
            label(blend(b.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn),
                        c.meanPointAtEnd(side, s.seg->StationSt, s.seg->StationEn)),
                  hrMeanPointName(side));
}

void MainGlWidget::drawSegmentName(const SegView& s, int pass) {
    colour(pass == Pass_Grey ? kHRGlGrey : s.colour);
    const AiPoint3D at =
        pass == Pass_Exaggerated ? blend(s.base->meanOfPoints(), s.compare->meanOfPoints()) : s.base->meanOfPoints();
    label(at, s.seg->Name.text());
}

void MainGlWidget::drawMarkers() {
    // Gathered as they are found, then drawn as the scene's are: the names in batches of one colour, the points in
    // one draw over them.
    m_markerLabels.clear();
    m_markerPoints.clear();
    gatherMarkers();
    drawLabelLayer(m_markerLabels);
    drawMarkerPoints();
}

void MainGlWidget::gatherMarkers() {
    HRMarkerArray& markers = m_model->Markers;
    bool anyFixed = false;
    for (int i = 0; i < markers.count(); ++i) {
        const HRMarker& m = *markers.at(i);
        if (m.Type != HRMarkerType_Def || !m.Visible)
            continue;
        anyFixed = true;
        if (!m.Name.isBlank()) {
            colour(markerColour(m));
            label(m.Pos, m.Name.text());
        }
    }
    if (anyFixed)
        for (int i = 0; i < markers.count(); ++i) {
            const HRMarker& m = *markers.at(i);
            if (m.Type == HRMarkerType_Def && m.Visible) {
                colour(markerColour(m));
                point(m.Pos);
            }
        }

    // The entry of a linked marker for one side (0 base, 1 compare) of the display.
    auto entry = [this](const HRMarker& m, int side, AiPoint3D& at) {
        const HRMarkerStage* stage = nullptr;
        if (m.Type == HRMarkerType_TimeList) {
            stage = m.findStageAfterDay(displayInfoDay(side == 0 ? m_model->DisplInfoBase : m_model->DisplInfoCompare));
        } else if (const AComponent* compo = m_model->findComponent(m.Compo.text())) {
            stage = m.findStage((side == 0 ? compo->ViewInfo.ViewStateBase : compo->ViewInfo.ViewStateDiff).text());
        }
        if (!stage)
            return false;
        at = m.Type == HRMarkerType_JointFace ? stage->Pos : stage->Pos + m.Pos;
        return true;
    };
    const bool compare = compareMode();
    for (int pass = 0; pass < (compare ? 2 : 1); ++pass)
        for (int i = 0; i < markers.count(); ++i) {
            const HRMarker& m = *markers.at(i);
            if (m.Type < HRMarkerType_Linked || m.Type > HRMarkerType_JointFace || !m.Visible)
                continue;
            AiPoint3D at, other;
            if (!entry(m, 0, at))
                continue;
            if (compare && pass == 1) {
                if (!entry(m, 1, other))
                    continue;
                at = blend(at, other);
            }
            colour(compare && pass == 0 ? kHRGlGrey : markerColour(m));
            if (!m.Name.isBlank())
                label(at, m.Name.text());
            point(at);
        }
}

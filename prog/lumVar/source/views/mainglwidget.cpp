// The buffer functions are declared by the GL headers only on request; they must be before any GL header.
#define GL_GLEXT_PROTOTYPES
#include "views/mainglwidget.h"

#include "ai_checkedint.h"
#include "ai_glhelpers.h"
#include "ai_glpaintedover.h"
#include "ai_glplainlines.h"
#include "ai_glroundpoints.h"
#include "ai_glstandin.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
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

} // namespace

// Which views draw the primitives that follow: every view, only views where the part they belong to shows larger
// than a pixel, or only views where it does not (a stand-in for the detail). A gathered stand-in is coarse and goes
// out with those of the parts around it, after them: the parts of a block recorded since the last gathering show
// all fine or all coarse, by the largest of them.
enum MainGlDetail {
    MainGlDetail_Always = 0,
    MainGlDetail_Fine = 1,
    MainGlDetail_Coarse = 2,
    MainGlDetail_Gathered = 3,
};

// Receives the layers as GL calls: the direct sink makes them, the kept scene records them.
class MainGlSink {
public:
    virtual ~MainGlSink() = default;
    // The vertices that follow belong to a segment near this point.
    virtual void segment(const AiPoint3D& near) = 0;
    // The level of the primitives that follow, until the next call or segment; each call starts a part.
    virtual void detail(MainGlDetail level) = 0;
    // Gathered stand-ins go out pass by pass, each pass in the order recorded.
    virtual void gatherPass(int) {}
    virtual void pointSize(float size) = 0;
    virtual void colour(const MainGlRgb& c) = 0;
    virtual void normal(const AiPoint3D& v) = 0;
    virtual void begin(GLenum mode) = 0;
    virtual void vertex(const AiPoint3D& p) = 0;
    virtual void end() = 0;
    // A part that depends on the camera (texts): drawn as it comes, in its place among the others.
    virtual void direct(std::function<void()> draw) = 0;
};

namespace {

// Wide smoothed points go out as round sprites: the same discs at the cost of plain points. Points of a pixel, and
// every point while smoothing is off (squares), stay as they are. The alpha test keeps a sprite's transparent corners
// out of the depth buffer, where they would hide what is drawn behind them later.
class WidePoints {
public:
    // round: null keeps the smoothed points.
    explicit WidePoints(AiGlRoundPoints* round) : m_round(round) {}
    // Before each draw: whether it is of points and their size (logical pixels).
    void draw(bool points, float size) {
        if (!m_round)
            return;
        const bool on = points && size > 1.0f && (m_on || glIsEnabled(GL_POINT_SMOOTH));
        if (on == m_on)
            return;
        m_on = on;
        m_round->draw(on);
        if (on) {
            glAlphaFunc(GL_GREATER, 0.0f);
            glEnable(GL_ALPHA_TEST);
        } else {
            glDisable(GL_ALPHA_TEST);
        }
    }
    void restore() { draw(false, 0.0f); }

private:
    AiGlRoundPoints* m_round;
    bool m_on = false;
};

// Keeps nothing: what a pass that only measures the edges draws into.
class NoSink : public MainGlSink {
public:
    void segment(const AiPoint3D&) override {}
    void detail(MainGlDetail) override {}
    void pointSize(float) override {}
    void colour(const MainGlRgb&) override {}
    void normal(const AiPoint3D&) override {}
    void begin(GLenum) override {}
    void vertex(const AiPoint3D&) override {}
    void end() override {}
    void direct(std::function<void()>) override {}
};

class DirectSink : public MainGlSink {
public:
    // round: as for WidePoints.
    DirectSink(NGLWidget& view, AiGlRoundPoints* round) : m_view(view), m_wide(round) {}
    void segment(const AiPoint3D&) override {}
    // Draws every detail, as every repaint did before the scene was kept.
    void detail(MainGlDetail level) override {
        m_skip = level == MainGlDetail_Coarse || level == MainGlDetail_Gathered;
    }
    void pointSize(float size) override {
        aiGlPointSize(size);
        m_pointSize = size;
    }
    void colour(const MainGlRgb& c) override { glColor3ub(c.r, c.g, c.b); }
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
    WidePoints m_wide;
    float m_pointSize = 1.0f;
    bool m_skip = false;
};

// Vertices lie in float relative to the origin of their block; a block reaches this far (metres), so that a point
// keeps better than 0.01 mm however far the project lies from the world origin.
constexpr double kBlockReach = 100.0;

struct VertexKey {
    float x, y, z;
    std::uint32_t rgba;
    bool operator==(const VertexKey& o) const { return x == o.x && y == o.y && z == o.z && rgba == o.rgba; }
};

// The slot of a vertex: the top bits of a multiplicative hash, which every bit of the key reaches.
std::uint32_t slotOf(const VertexKey& k) {
    std::uint32_t w[4];
    std::memcpy(w, &k.x, sizeof w[0]);
    std::memcpy(w + 1, &k.y, sizeof w[1]);
    std::memcpy(w + 2, &k.z, sizeof w[2]);
    w[3] = k.rgba;
    std::uint64_t h = 0;
    for (std::uint32_t v : w)
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(h >> 52);
}

// A vertex met again within its segment (the ends of lines that meet) is found here; a slot taken by another vertex
// is overwritten, which costs a second copy of a vertex, never a wrong one.
struct SharedSlot {
    VertexKey key;
    GLuint index;
    std::uint32_t segment;
};
constexpr std::uint32_t kSharedSlots = 4096; // 2^12: the hash's top 12 bits

// One draw of a kept layer: indexed primitives of one block within a box (relative to the block's origin), or a
// part drawn directly. It holds two index lists: the fine one with every detail, and the coarse one, where the
// parts smaller than a pixel are stood in for; the coarse one is drawn while the largest such part (size, metres)
// shows smaller than kDetailPixels.
struct KeptDraw {
    GLenum mode;
    float pointSize;
    int block;
    GLuint first; // while recording: the first index; uploaded: the byte offset of the indices
    GLsizei count;
    float boxMin[3];
    float boxMax[3];
    std::function<void()> direct;
    // Uploaded: indices count from this vertex, in 16 bits where they fit.
    GLuint base = 0;
    GLenum type = GL_UNSIGNED_INT;
    GLuint coarseFirst = 0;
    GLsizei coarseCount = 0;
    float size = 0.0f;
    bool levels = false; // false: the two lists are the same
    bool own = false;    // drawn at a level of cells from the level's indices
    bool plain = false;  // lines too short to show their smoothing: drawn without it
    bool ordered = false; // a gathered stand-in: drawn in its place among the others
};

// A part whose every line falls inside a box this many pixels across is drawn through its stand-in. At two pixels
// the stand-in differs from the detail in a few pixels of a smoothed line's fringe; a fitted view of a bridge of
// 2,000 segments on a full screen draws a fifth of the lines it would at one pixel.
constexpr double kDetailPixels = 2.0;

// Segments shorter on the screen than this many pixels have their lines and points drawn without smoothing: dozens of
// them share a pixel, where the blended fringes show nothing a plain line doesn't, and the software renderer spends
// five times as long on a smoothed line.
constexpr double kSmoothPixels = 4.0;

// The longest runs of segments whose edges are kept without the faces where two of them meet: beyond them the
// faces left out save little and would cost the memory and the time of another layer.
constexpr int kLongestRun = 16;

// The lines already drawn in a segment (their two vertex indices), found as the vertices are: a line drawn again
// by a neighbouring face would only darken a smoothed line's fringe. A slot taken by another line is overwritten,
// which draws a line twice, never leaves one out.
struct LineSlot {
    std::uint64_t ends;
    std::uint32_t segment;
};
constexpr std::uint32_t kLineSlots = 8192; // 2^13

std::uint32_t lineSlotOf(std::uint64_t ends) {
    return static_cast<std::uint32_t>((ends * 0x9E3779B97F4A7C15ull) >> 51);
}

// Away from the finest zoom a layer draws its lists at a level of cells of at most this fraction of a pixel, from a
// quarter to a half: of the primitives drawn one after the other that share their colour and the cells of their
// ends only the last stays, as the rest paint the same pixels within the fringe of their smoothing. The finest
// cells are a millimetre (metres); each level doubles them.
constexpr double kStandInPixels = kMainGlStandInPixels;
constexpr double kFinestCell = kMainGlFinestCell;
constexpr int kCellLevels = kMainGlCellLevels;
// At a level of cells the detail of parts smaller on the screen than this many pixels is reduced as the stand-ins are:
// of its lines and points that share their colour and cells only the last stays.
constexpr double kReducedPartPixels = 256.0;
// Draws that follow each other in one block, mode and point size go out as one at a level while their box stays
// within this many pixels: fewer draws where the parts are small, as fine a cull as before where they are not.
constexpr double kMergedDrawPixels = 256.0;

// Hidden markers are looked for within this many pixels of the viewport's corner each way.
constexpr int kMaxViewportPixels = 1 << 15;

// Pixels around the view within which a draw is still made: more than half the widest point and a smoothed line's
// fringe, so that only draws the renderer would clip away whole are left out.
constexpr double kCullMarginPixels = 8.0;

// Whether a box lies wholly beyond one side of the clip volume (widened by the margin, in clip units) under the
// matrix (column-major, as GL gives it).
bool boxOutside(const double* m, const float* lo, const float* hi, double margin) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        const double p[3] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2]};
        double c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
        const double w = c[3] * (1.0 + margin);
        for (int axis = 0; axis < 3; ++axis) {
            outside[2 * axis] += c[axis] > w;
            outside[2 * axis + 1] += c[axis] < -w;
        }
    }
    for (int n : outside)
        if (n == 8)
            return true;
    return false;
}

// The size of a pixel (metres) in the viewport under a camera of this length: orthographic, a pixel is as large
// everywhere.
double pixelSize(double length) {
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return mainGlPixelSize(length, viewport[2]);
}

// a * b of column-major 4x4 matrices.
void multiply(const double* a, const double* b, double* out) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + row] * b[4 * col + k];
            out[4 * col + row] = sum;
        }
}

// The clip transform of a block shifted this far from the camera's centre: the scaled projection times the model view
// moved by the shift.
void blockToClip(const double* scaled, const double* view, const AiPoint3D& shift, double* toClip) {
    double shifted[16];
    std::copy(view, view + 16, shifted);
    for (int r = 0; r < 4; ++r)
        shifted[12 + r] += view[r] * shift.x + view[4 + r] * shift.y + view[8 + r] * shift.z;
    multiply(scaled, shifted, toClip);
}

} // namespace

// One layer kept in buffers and the sink that records it: float positions relative to their block's origin, RGBA
// colours, normals for lit layers, and indices, so that a point shared by lines of a segment is stored once.
class MainGlLayer : public MainGlSink {
public:
    explicit MainGlLayer(bool lit) : m_lit(lit) { clear(); }
    ~MainGlLayer() override = default;

    // Called before a level of pixel cells is built: on a large project the view shows the busy cursor meanwhile.
    std::function<void()> beforeLevelBuild;

    void segment(const AiPoint3D& near) override {
        ++m_segment;
        m_pass = 0;
        if (m_origins.empty() || cpDistance(near, m_origins.back()) > kBlockReach) {
            gather();
            m_origins.push_back(near);
        }
        detail(MainGlDetail_Always);
    }
    void gatherPass(int pass) override { m_pass = pass; }
    void detail(MainGlDetail level) override {
        m_level = level;
        m_partMin[0] = m_partMin[1] = m_partMin[2] = 1e30f;
        m_partMax[0] = m_partMax[1] = m_partMax[2] = -1e30f;
    }
    void pointSize(float size) override { m_pointSize = size; }
    void colour(const MainGlRgb& c) override {
        const unsigned char rgba[4] = {c.r, c.g, c.b, 255};
        std::memcpy(&m_rgba, rgba, sizeof m_rgba);
    }
    void normal(const AiPoint3D& v) override {
        AiPoint3D n = v;
        cpVecNormalize(n);
        m_normal[0] = float(n.x);
        m_normal[1] = float(n.y);
        m_normal[2] = float(n.z);
    }
    void begin(GLenum mode) override {
        m_mode = mode;
        m_primitive.clear();
    }
    void vertex(const AiPoint3D& p) override;
    void end() override;
    void direct(std::function<void()> draw) override {
        gather();
        KeptDraw d{0, 0.0f, -1, 0, 0, {0, 0, 0}, {0, 0, 0}, std::move(draw)};
        m_draws.push_back(std::move(d));
    }

    // Empty for a new recording; the buffer objects stay for the next upload (they go with the view's context).
    void clear();
    // Into buffer objects where the context has them; the arrays stay in memory otherwise.
    // baseVertex: the context draws indices from a base vertex (GL 3.2), so the arrays are set once per paint.
    void upload(bool buffers, bool baseVertex);
    // Through the camera's centre and length, as NGLWidget::vertex draws a point; wide points as sprites of round
    // (null: smoothed).
    void draw(const AiPoint3D& centre, double length, AiGlRoundPoints* round);
    std::size_t bytes() const { return m_bytes; }
    // What the last draw drew: vertices, and of them the points and the smoothed lines' ends.
    const MainGlDrawn& drawn() const { return m_drawn; }

private:
    // The layer at one level of cells: the draws of stand-ins as a pixel in the middle of the level shows them,
    // reduced and merged, in 32-bit indices from the vertex 0; the draws that show their detail as recorded.
    struct CellLevel {
        bool built = false;
        bool recorded = true; // nothing to gain: the draws as recorded
        GLuint buffer = 0;    // the indices where the context has buffers; kept for the next build
        std::vector<GLuint> elements;
        std::vector<KeptDraw> draws;
    };
    // The level whose cells are at most kStandInPixels of a pixel of this size (metres); none (the lists as
    // recorded) while a pixel spans fewer than two of the finest cells or where the level would change nothing.
    const CellLevel* cellLevel(double pixel);
    void resetMarkers(const std::vector<double>& camera, const CellLevel* level = nullptr) {
        m_markers.camera = camera;
        m_markers.level = level;
        m_markers.built = false;
        m_markers.counts.clear();
        for (int i = 0; i < 2; ++i) {
            m_markers.elements[i] = {};
            m_markers.changed[i] = false;
        }
    }
    void forgetLevels() {
        for (CellLevel& level : m_cellLevels)
            level = CellLevel{false, true, level.buffer, {}, {}};
        resetMarkers({});
    }
    void buildCellLevel(CellLevel& level, double cell);
    // The arrays as uploaded, from the buffers that hold them mapped for reading (the software renderer hands its
    // own memory: nothing is copied); false, nothing mapped, where the context cannot map them.
    bool mapArrays(const float*& positions, const std::uint32_t*& colours, const unsigned char*& elements) const;
    void unmapArrays() const;
    // The indices (from the vertex 0, of the block at origin) of one draw at the level of cells of this size
    // (metres): of the points or lines that share their colour and the cells of their ends only the last.
    static void reduce(std::vector<GLuint>& indices, GLenum mode, const AiPoint3D& origin, const float* positions,
                       const std::uint32_t* colours, double cell);

    // The markers a camera held still shows: the layer's and the level's indices copied with the lists of the draws
    // whose markers some later ones hide shortened to those not hidden, in place, so that every draw reads its indices
    // from the same buffer as before (binding another one between draws costs the renderer a revalidation).
    struct Markers {
        // The last frame's: projection, model view, viewport, depth range, length, centre, whether points are round.
        std::vector<double> camera;
        const CellLevel* level = nullptr;
        bool built = false;
        std::vector<GLsizei> counts;            // of each draw of the list drawn, by its place; -1: as recorded
        std::vector<unsigned char> elements[2]; // the layer's, the level's
        GLuint buffers[2] = {0, 0};             // the copies where the context has buffers
        bool changed[2] = {false, false};       // whether a draw of each has markers left out
    };
    // The markers kept of each draw under this camera (as draw() puts it together), built at its second frame.
    void buildMarkers(const std::vector<KeptDraw>& draws, const std::vector<double>& camera, const CellLevel* level,
                      double pixel, double margin);

    void emit(GLenum mode, std::initializer_list<GLuint> indices);
    // The gathered stand-ins as draws after the parts they stand in for, which take the size of the largest.
    void gather();

    // Gathered stand-ins of one mode and point size, waiting for the end of their block.
    struct Gathered {
        GLenum mode;
        float pointSize;
        int pass;
        std::vector<GLuint> indices;
    };

    bool m_lit;
    std::vector<AiPoint3D> m_origins;
    std::vector<float> m_positions;
    std::vector<std::uint32_t> m_colours;
    std::vector<float> m_normals;
    std::vector<GLuint> m_indices;
    std::vector<GLuint> m_coarse;          // the coarse index lists of the draws
    std::vector<unsigned char> m_elements; // the indices as uploaded
    std::vector<KeptDraw> m_draws;
    std::vector<SharedSlot> m_shared;
    std::vector<LineSlot> m_lines;
    std::vector<Gathered> m_gathered;
    size_t m_gatherFrom = 0; // the first draw since the last gathering
    bool m_sealed = false;   // no later primitive joins the last draw
    int m_pass = 0;
    std::uint32_t m_segment = 1;
    MainGlDetail m_level = MainGlDetail_Always;
    // The box of the fine part being recorded.
    float m_partMin[3] = {0, 0, 0};
    float m_partMax[3] = {0, 0, 0};
    std::vector<GLuint> m_primitive;
    GLenum m_mode = GL_POINTS;
    float m_pointSize = 1.0f;
    std::uint32_t m_rgba = 0;
    float m_normal[3] = {0.0f, 0.0f, 1.0f};
    GLuint m_buffers[4] = {0, 0, 0, 0};
    bool m_baseVertex = false;
    std::size_t m_bytes = 0;
    std::size_t m_elementBytes = 0;
    std::vector<CellLevel> m_cellLevels;
    Markers m_markers;
    MainGlDrawn m_drawn;
};

void MainGlLayer::vertex(const AiPoint3D& p) {
    if (m_origins.empty())
        m_origins.push_back(p);
    const AiPoint3D q = p - m_origins.back();
    const VertexKey key{float(q.x), float(q.y), float(q.z), m_rgba};
    SharedSlot& slot = m_shared[slotOf(key)];
    if (!m_lit && slot.segment == m_segment && slot.key == key) {
        m_primitive.push_back(slot.index);
        return;
    }
    const GLuint index = static_cast<GLuint>(m_colours.size());
    m_positions.insert(m_positions.end(), {key.x, key.y, key.z});
    m_colours.push_back(m_rgba);
    if (m_lit)
        m_normals.insert(m_normals.end(), {m_normal[0], m_normal[1], m_normal[2]});
    else
        slot = SharedSlot{key, index, m_segment};
    m_primitive.push_back(index);
}

void MainGlLayer::emit(GLenum mode, std::initializer_list<GLuint> indices) {
    if (mode == GL_LINES && !m_lit) {
        const GLuint a = *indices.begin(), b = *(indices.begin() + 1);
        const std::uint64_t ends = (std::uint64_t(std::min(a, b)) << 32 | std::max(a, b)) << 2 | m_level;
        LineSlot& slot = m_lines[lineSlotOf(ends)];
        if (slot.segment == m_segment && slot.ends == ends)
            return;
        slot = LineSlot{ends, m_segment};
    }
    const int block = static_cast<int>(m_origins.size()) - 1;
    // Point sizes matter to points only: lines of different point sizes share a draw.
    const float size = mode == GL_POINTS ? m_pointSize : 0.0f;
    if (m_level == MainGlDetail_Gathered) {
        auto same = [&](const Gathered& g) { return g.mode == mode && g.pointSize == size && g.pass == m_pass; };
        auto g = std::find_if(m_gathered.begin(), m_gathered.end(), same);
        if (g == m_gathered.end()) {
            auto later = [&](const Gathered& o) { return o.pass > m_pass; };
            g = m_gathered.insert(std::find_if(m_gathered.begin(), m_gathered.end(), later),
                                  Gathered{mode, size, m_pass, {}});
        }
        g->indices.insert(g->indices.end(), indices);
        return;
    }
    if (m_draws.empty() || m_sealed || m_draws.back().direct || m_draws.back().mode != mode ||
        m_draws.back().block != block || m_draws.back().pointSize != size) {
        m_sealed = false;
        m_draws.push_back(KeptDraw{mode,
                                   size,
                                   block,
                                   static_cast<GLuint>(m_indices.size()),
                                   0,
                                   {1e30f, 1e30f, 1e30f},
                                   {-1e30f, -1e30f, -1e30f},
                                   {},
                                   0,
                                   GL_UNSIGNED_INT,
                                   static_cast<GLuint>(m_coarse.size())});
    }
    KeptDraw& d = m_draws.back();
    for (GLuint i : indices)
        for (int k = 0; k < 3; ++k) {
            d.boxMin[k] = std::min(d.boxMin[k], m_positions[3 * i + k]);
            d.boxMax[k] = std::max(d.boxMax[k], m_positions[3 * i + k]);
            if (m_level == MainGlDetail_Fine) {
                m_partMin[k] = std::min(m_partMin[k], m_positions[3 * i + k]);
                m_partMax[k] = std::max(m_partMax[k], m_positions[3 * i + k]);
            }
        }
    if (m_level == MainGlDetail_Fine) {
        const float dx = m_partMax[0] - m_partMin[0], dy = m_partMax[1] - m_partMin[1],
                    dz = m_partMax[2] - m_partMin[2];
        d.size = std::max(d.size, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    d.levels = d.levels || m_level != MainGlDetail_Always;
    if (m_level != MainGlDetail_Coarse) {
        m_indices.insert(m_indices.end(), indices);
        d.count += static_cast<GLsizei>(indices.size());
    }
    if (m_level != MainGlDetail_Fine) {
        m_coarse.insert(m_coarse.end(), indices);
        d.coarseCount += static_cast<GLsizei>(indices.size());
    }
}

void MainGlLayer::end() {
    const std::vector<GLuint>& v = m_primitive;
    const size_t n = v.size();
    switch (m_mode) {
        case GL_POINTS:
            for (GLuint i : v)
                emit(GL_POINTS, {i});
            break;
        case GL_LINES:
            for (size_t i = 0; i + 1 < n; i += 2)
                emit(GL_LINES, {v[i], v[i + 1]});
            break;
        case GL_LINE_STRIP:
            for (size_t i = 0; i + 1 < n; ++i)
                emit(GL_LINES, {v[i], v[i + 1]});
            break;
        case GL_TRIANGLE_STRIP:
            // The triangles of the strip with the strip's own vertex order.
            for (size_t i = 0; i + 2 < n; ++i)
                if (i % 2 == 0)
                    emit(GL_TRIANGLES, {v[i], v[i + 1], v[i + 2]});
                else
                    emit(GL_TRIANGLES, {v[i + 1], v[i], v[i + 2]});
            break;
        default:
            break;
    }
    m_primitive.clear();
}

void MainGlLayer::gather() {
    m_sealed = true;
    if (m_gathered.empty()) {
        m_gatherFrom = m_draws.size();
        return;
    }
    float largest = 0.0f;
    for (size_t i = m_gatherFrom; i < m_draws.size(); ++i)
        largest = std::max(largest, m_draws[i].size);
    for (size_t i = m_gatherFrom; i < m_draws.size(); ++i)
        m_draws[i].size = largest;
    const int block = static_cast<int>(m_origins.size()) - 1;
    for (const Gathered& g : m_gathered) {
        KeptDraw d{g.mode,
                   g.pointSize,
                   block,
                   static_cast<GLuint>(m_indices.size()),
                   0,
                   {1e30f, 1e30f, 1e30f},
                   {-1e30f, -1e30f, -1e30f},
                   {},
                   0,
                   GL_UNSIGNED_INT,
                   static_cast<GLuint>(m_coarse.size()),
                   static_cast<GLsizei>(g.indices.size()),
                   largest,
                   true};
        d.ordered = true;
        for (GLuint i : g.indices)
            for (int k = 0; k < 3; ++k) {
                d.boxMin[k] = std::min(d.boxMin[k], m_positions[3 * i + k]);
                d.boxMax[k] = std::max(d.boxMax[k], m_positions[3 * i + k]);
            }
        m_coarse.insert(m_coarse.end(), g.indices.begin(), g.indices.end());
        m_draws.push_back(std::move(d));
    }
    m_gathered.clear();
    m_gatherFrom = m_draws.size();
}

void MainGlLayer::clear() {
    m_origins = {};
    m_positions = {};
    m_colours = {};
    m_normals = {};
    m_indices = {};
    m_coarse = {};
    m_elements = {};
    m_draws = {};
    m_shared.assign(kSharedSlots, SharedSlot{{0, 0, 0, 0}, 0, 0});
    m_lines.assign(kLineSlots, LineSlot{0, 0});
    m_gathered = {};
    m_gatherFrom = 0;
    m_sealed = false;
    m_segment = 1;
    forgetLevels();
    detail(MainGlDetail_Always);
    m_bytes = 0;
}

void MainGlLayer::upload(bool buffers, bool baseVertex) {
    gather();
    m_baseVertex = buffers && baseVertex;
    m_shared = {};
    m_primitive = {};
    // Each draw's indices from its lowest vertex, in 16 bits where its vertices lie within 65,536 (nearly always):
    // half the memory of the indices.
    for (KeptDraw& d : m_draws) {
        if (d.direct)
            continue;
        const GLuint* fine = m_indices.data() + d.first;
        const GLuint* coarse = m_coarse.data() + d.coarseFirst;
        if (!d.levels)
            d.coarseCount = 0;
        GLuint lowest = ~0u, highest = 0;
        for (const auto& list : {std::make_pair(fine, d.count), std::make_pair(coarse, d.coarseCount)})
            if (list.second > 0) {
                lowest = std::min(lowest, *std::min_element(list.first, list.first + list.second));
                highest = std::max(highest, *std::max_element(list.first, list.first + list.second));
            }
        d.base = lowest;
        d.type = highest - lowest <= 0xffff ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        const size_t size = d.type == GL_UNSIGNED_SHORT ? sizeof(GLushort) : sizeof(GLuint);
        // Into the uploaded indices; the byte offset of the list.
        auto put = [&](const GLuint* list, GLsizei count) {
            m_elements.resize((m_elements.size() + size - 1) / size * size);
            const GLuint offset = static_cast<GLuint>(m_elements.size());
            m_elements.resize(m_elements.size() + size * count);
            for (GLsizei i = 0; i < count; ++i) {
                const GLuint index = list[i] - lowest;
                if (d.type == GL_UNSIGNED_SHORT) {
                    const GLushort shortIndex = static_cast<GLushort>(index);
                    std::memcpy(&m_elements[offset + i * size], &shortIndex, size);
                } else {
                    std::memcpy(&m_elements[offset + i * size], &index, size);
                }
            }
            return offset;
        };
        d.first = put(fine, d.count);
        if (d.levels) {
            d.coarseFirst = put(coarse, d.coarseCount);
        } else {
            d.coarseFirst = d.first;
            d.coarseCount = d.count;
        }
    }
    m_indices = {};
    m_coarse = {};
    m_lines = {};
    m_bytes = m_positions.size() * sizeof(float) + m_colours.size() * sizeof(std::uint32_t) +
              m_normals.size() * sizeof(float) + m_elements.size() + m_draws.size() * sizeof(KeptDraw);
    m_elementBytes = m_elements.size();
    forgetLevels();
    if (!buffers || m_elements.empty())
        return;
    if (!m_buffers[0])
        glGenBuffers(4, m_buffers);
    const std::pair<size_t, const void*> data[4] = {{m_positions.size() * sizeof(float), m_positions.data()},
                                                    {m_colours.size() * sizeof(std::uint32_t), m_colours.data()},
                                                    {m_normals.size() * sizeof(float), m_normals.data()},
                                                    {m_elements.size(), m_elements.data()}};
    for (int i = 0; i < 3; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, data[i].first, data[i].second, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[3]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, data[3].first, data[3].second, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The buffers hold them now.
    m_positions = {};
    m_colours = {};
    m_normals = {};
    m_elements = {};
}

void MainGlLayer::draw(const AiPoint3D& centre, double length, AiGlRoundPoints* round) {
    m_drawn = MainGlDrawn();
    if (m_draws.empty())
        return;
    const bool smoothed = glIsEnabled(GL_LINE_SMOOTH);
    const double pixel = pixelSize(length);
    const CellLevel* level = cellLevel(pixel);
    const bool buffers = m_buffers[0] != 0;
    // With a buffer bound a pointer is an offset into it.
    auto array = [&](int i, const void* data, size_t offset) -> const void* {
        if (!buffers)
            return static_cast<const unsigned char*>(data) + offset;
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[i]);
        return reinterpret_cast<const void*>(offset);
    };
    // The arrays from the draw's lowest vertex.
    auto arraysFrom = [&](GLuint base) {
        glVertexPointer(3, GL_FLOAT, 0, array(0, m_positions.data(), base * 3 * sizeof(float)));
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, array(1, m_colours.data(), base * sizeof(std::uint32_t)));
        if (m_lit)
            glNormalPointer(GL_FLOAT, 0, array(2, m_normals.data(), base * 3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    };
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (m_lit)
        glEnableClientState(GL_NORMAL_ARRAY);
    // A draw at a level reads its indices from the level's; one as recorded from the layer's.
    GLuint elementsBound = 0;
    GLuint base = 0;
    bool arraysSet = false;

    // Draws wholly outside the view are left out: a zoomed view costs what it shows.
    double projection[16], view[16], scaled[16], toClip[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    for (int i = 0; i < 16; ++i)
        scaled[i] = projection[i] / (i < 12 ? length : 1.0);
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double margin = 2.0 * kCullMarginPixels / std::max(1, std::min(viewport[2], viewport[3]));

    // Markers hidden under later ones are left out once the camera has held still for a frame: working them out costs
    // more than drawing them, once. Round sprites or plain squares only: a smoothed point's blended fringe shows what
    // is beneath it; and under the depth test the view draws with, where a later marker as near as an earlier one
    // paints over it.
    const std::vector<KeptDraw>& list = level ? level->draws : m_draws;
    const bool roundPoints = glIsEnabled(GL_POINT_SMOOTH);
    GLint depthFunction = GL_LEQUAL;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    std::vector<double> camera;
    if ((!roundPoints || (round && round->sprites())) && (depthFunction == GL_LEQUAL || !glIsEnabled(GL_DEPTH_TEST))) {
        double range[2] = {0.0, 1.0};
        glGetDoublev(GL_DEPTH_RANGE, range);
        GLfloat lineWidth = 1.0f;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        camera.assign(projection, projection + 16);
        camera.insert(camera.end(), view, view + 16);
        camera.insert(camera.end(), viewport, viewport + 4);
        camera.insert(camera.end(), {range[0], range[1], length, centre.x, centre.y, centre.z, roundPoints ? 1.0 : 0.0,
                                     smoothed ? 1.0 : 0.0, lineWidth});
    }
    if (camera.empty() || camera != m_markers.camera || level != m_markers.level)
        resetMarkers(camera, level);
    else if (!m_markers.built)
        buildMarkers(list, camera, level, pixel, margin);

    // The scale goes onto the projection: the model view stays a turn and a shift, so that normals keep their
    // length for the lighting.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glScaled(1.0 / length, 1.0 / length, 1.0 / length);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    int block = -1;
    AiGlPlainLines smoothing;
    WidePoints wide(round);
    for (size_t k = 0; k < list.size(); ++k) {
        const KeptDraw& d = list[k];
        if (d.direct) {
            // Drawn through the camera as before, with the plain matrices.
            glPopMatrix();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            smoothing.restore();
            wide.restore();
            d.direct();
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glScaled(1.0 / length, 1.0 / length, 1.0 / length);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            block = -1;
            continue;
        }
        if (d.block != block) {
            block = d.block;
            const AiPoint3D shift = m_origins[block] - centre;
            glPopMatrix();
            glPushMatrix();
            glTranslated(shift.x, shift.y, shift.z);
            blockToClip(scaled, view, shift, toClip);
        }
        if (boxOutside(toClip, d.boxMin, d.boxMax, margin))
            continue;
        const bool fine = d.size >= kDetailPixels * pixel;
        const bool markers = m_markers.built && m_markers.counts[k] >= 0;
        const GLsizei count = markers ? m_markers.counts[k] : fine ? d.count : d.coarseCount;
        if (count == 0)
            continue;
        if (d.mode == GL_POINTS)
            aiGlPointSize(d.pointSize);
        smoothing.draw(d.plain);
        wide.draw(d.mode == GL_POINTS, d.pointSize);
        // From a base vertex the arrays stay set: pointing them anew costs the renderer a revalidation per draw.
        if (!arraysSet || (!m_baseVertex && d.base != base)) {
            base = m_baseVertex ? 0 : d.base;
            arraysSet = true;
            arraysFrom(base);
        }
        const GLuint offset = fine ? d.first : d.coarseFirst;
        const int source = d.own ? 1 : 0;
        const bool copied = m_markers.built && m_markers.changed[source];
        const GLuint elements = copied && buffers ? m_markers.buffers[source]
                                : d.own           ? level->buffer
                                : buffers         ? m_buffers[3]
                                                  : 0;
        if (elements != elementsBound) {
            elementsBound = elements;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        }
        const void* indices =
            elements ? reinterpret_cast<const void*>(std::uintptr_t(offset))
            : copied ? static_cast<const void*>(m_markers.elements[source].data() + offset)
            : d.own  ? static_cast<const void*>(reinterpret_cast<const unsigned char*>(level->elements.data()) + offset)
                     : static_cast<const void*>(m_elements.data() + offset);
        m_drawn.vertices += static_cast<std::size_t>(count);
        ++m_drawn.draws;
        if (d.mode == GL_POINTS)
            m_drawn.points += static_cast<std::size_t>(count);
        else if (d.mode == GL_LINES && smoothed && !d.plain)
            m_drawn.smoothedLineEnds += static_cast<std::size_t>(count);
        if (m_baseVertex)
            glDrawElementsBaseVertex(d.mode, count, d.type, indices, static_cast<GLint>(d.base));
        else
            glDrawElements(d.mode, count, d.type, indices);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    smoothing.restore();
    wide.restore();
    aiGlPointSize(1.0f);
    if (elementsBound)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

namespace {

// The uploaded indices of a draw's list (from its base vertex, in its type) from the vertex 0.
void appendIndices(const KeptDraw& d, const unsigned char* list, GLsizei count, std::vector<GLuint>& to) {
    for (GLsizei i = 0; i < count; ++i) {
        GLuint v = 0;
        if (d.type == GL_UNSIGNED_SHORT) {
            GLushort shortIndex;
            std::memcpy(&shortIndex, list + i * sizeof shortIndex, sizeof shortIndex);
            v = shortIndex;
        } else {
            std::memcpy(&v, list + i * sizeof v, sizeof v);
        }
        to.push_back(d.base + v);
    }
}

} // namespace

void MainGlLayer::buildMarkers(const std::vector<KeptDraw>& draws, const std::vector<double>& camera,
                               const CellLevel* level, double pixel, double margin) {
    m_markers.built = true;
    m_markers.counts.assign(draws.size(), -1);
    const float* positions = nullptr;
    const std::uint32_t* colours = nullptr;
    const unsigned char* elements = nullptr;
    if (!mapArrays(positions, colours, elements))
        return;
    const unsigned char* levelElements =
        level ? reinterpret_cast<const unsigned char*>(level->elements.data()) : nullptr;
    std::size_t bytes[2] = {m_elementBytes, level ? level->elements.size() * sizeof(GLuint) : 0};
    if (level && level->buffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level->buffer);
        GLint size = 0;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        bytes[1] = static_cast<std::size_t>(std::max(size, 0));
        levelElements = static_cast<const unsigned char*>(glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    const double* projection = camera.data();
    const double* view = camera.data() + 16;
    const int columns = aiClampToInt(camera[34], 0, kMaxViewportPixels),
              rows = aiClampToInt(camera[35], 0, kMaxViewportPixels);
    const double near = camera[36], far = camera[37], length = camera[38];
    const AiPoint3D centre(camera[39], camera[40], camera[41]);
    const bool round = camera[42] != 0.0;
    const bool smoothed = camera[43] != 0.0;
    // A smoothed line's blended rim reaches about a pixel beyond its width.
    const double blendReach = camera[44] / 2.0 + 1.0;
    double scaled[16];
    for (int i = 0; i < 16; ++i)
        scaled[i] = projection[i] / (i < 12 ? length : 1.0);
    // From the last draw to the first, as a later marker paints over an earlier one; a part drawn directly may change
    // what the markers before it are drawn with. A block's draws share its transform.
    auto fresh = [&] { return std::unique_ptr<AiPaintedOver>(new AiPaintedOver(columns, rows, round, true)); };
    std::unique_ptr<AiPaintedOver> painted = fresh();
    // Window pixels from the viewport's corner, window depth and clip w; false for a vertex clipped away.
    auto toWindow = [&](const double* toClip, GLuint vertex, double* at) {
        const float* p = positions + 3 * std::size_t(vertex);
        double c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = toClip[r] * p[0] + toClip[4 + r] * p[1] + toClip[8 + r] * p[2] + toClip[12 + r];
        at[0] = columns * (c[0] / c[3] + 1.0) / 2.0;
        at[1] = rows * (c[1] / c[3] + 1.0) / 2.0;
        at[2] = near + (far - near) * (c[2] / c[3] + 1.0) / 2.0;
        at[3] = c[3];
        return c[3] > 0.0 && std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3] && std::fabs(c[2]) <= c[3];
    };
    std::vector<GLuint> indices;
    for (size_t k = draws.size(); k-- > 0;) {
        const KeptDraw& d = draws[k];
        const bool blended = d.mode == GL_LINES && smoothed && !d.plain;
        if (d.direct || (blended && d.own && !levelElements)) {
            painted = fresh();
            continue;
        }
        if ((d.mode != GL_POINTS && !blended) || (d.own && !levelElements))
            continue;
        double toClip[16];
        blockToClip(scaled, view, m_origins[d.block] - centre, toClip);
        if (boxOutside(toClip, d.boxMin, d.boxMax, margin))
            continue;
        const bool fine = d.size >= kDetailPixels * pixel;
        const GLsizei count = fine ? d.count : d.coarseCount;
        const GLuint offset = fine ? d.first : d.coarseFirst;
        if (count == 0)
            continue;
        indices.clear();
        appendIndices(d, (d.own ? levelElements : elements) + offset, count, indices);
        if (blended) {
            // Their blended rims, drawn after the markers before them, would show what lies under one left out.
            for (size_t i = 0; i + 1 < indices.size(); i += 2) {
                double a[4], b[4];
                toWindow(toClip, indices[i], a);
                toWindow(toClip, indices[i + 1], b);
                // An end behind the camera: its pixels are not worked out here; it keeps every marker before it.
                if (!(a[3] > 0.0 && b[3] > 0.0))
                    a[0] = std::numeric_limits<double>::quiet_NaN();
                painted->blendedLine(a[0], a[1], b[0], b[1], blendReach);
            }
            continue;
        }
        aiGlPointSize(d.pointSize);
        GLfloat width = 1.0f;
        glGetFloatv(GL_POINT_SIZE, &width);
        std::vector<GLuint> shown;
        for (size_t i = indices.size(); i-- > 0;) {
            double at[4];
            // A point whose centre is clipped away is not drawn: it paints over nothing.
            if (toWindow(toClip, indices[i], at) &&
                painted->paintedOver(at[0], at[1], at[2], width, colours[indices[i]], d.block))
                continue;
            shown.push_back(indices[i] - d.base);
        }
        if (shown.size() == indices.size())
            continue;
        // The kept ones at the front of the draw's list, in its type.
        const int source = d.own ? 1 : 0;
        std::vector<unsigned char>& copy = m_markers.elements[source];
        if (!m_markers.changed[source]) {
            const unsigned char* from = d.own ? levelElements : elements;
            copy.assign(from, from + bytes[source]);
            m_markers.changed[source] = true;
        }
        std::reverse(shown.begin(), shown.end());
        for (size_t i = 0; i < shown.size(); ++i) {
            if (d.type == GL_UNSIGNED_SHORT) {
                const GLushort shortIndex = static_cast<GLushort>(shown[i]);
                std::memcpy(&copy[offset + i * sizeof shortIndex], &shortIndex, sizeof shortIndex);
            } else {
                std::memcpy(&copy[offset + i * sizeof(GLuint)], &shown[i], sizeof(GLuint));
            }
        }
        m_markers.counts[k] = static_cast<GLsizei>(shown.size());
    }
    unmapArrays();
    if (level && level->buffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level->buffer);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    aiGlPointSize(1.0f);
    if (!m_buffers[0])
        return;
    for (int i = 0; i < 2; ++i) {
        if (!m_markers.changed[i])
            continue;
        if (!m_markers.buffers[i])
            glGenBuffers(1, &m_markers.buffers[i]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_markers.buffers[i]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_markers.elements[i].size(), m_markers.elements[i].data(),
                     GL_STATIC_DRAW);
        m_markers.elements[i] = {};
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

const MainGlLayer::CellLevel* MainGlLayer::cellLevel(double pixel) {
    const int k = mainGlCellLevel(pixel);
    if (k < 0 || m_draws.empty() || m_elementBytes == 0)
        return nullptr;
    if (m_cellLevels.empty())
        m_cellLevels.resize(kCellLevels);
    CellLevel& level = m_cellLevels[k];
    if (!level.built) {
        if (beforeLevelBuild)
            beforeLevelBuild();
        buildCellLevel(level, kFinestCell * std::ldexp(1.0, k));
    }
    return level.recorded ? nullptr : &level;
}

bool MainGlLayer::mapArrays(const float*& positions, const std::uint32_t*& colours,
                            const unsigned char*& elements) const {
    if (!m_buffers[0]) {
        positions = m_positions.data();
        colours = m_colours.data();
        elements = m_elements.data();
        return true;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    positions = static_cast<const float*>(glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[1]);
    colours = static_cast<const std::uint32_t*>(glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[3]);
    elements = static_cast<const unsigned char*>(glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (positions && colours && elements)
        return true;
    unmapArrays();
    return false;
}

void MainGlLayer::unmapArrays() const {
    if (!m_buffers[0])
        return;
    for (int i : {0, 1}) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[i]);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[3]);
    glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MainGlLayer::buildCellLevel(CellLevel& level, double cell) {
    level.built = true;
    // A pixel at the level is from the lowest to twice that: each draw shows the list a pixel between them chooses.
    const double pixel = cell / kStandInPixels * std::sqrt(2.0);
    // The stand-ins, small by their making, and the details of parts within kReducedPartPixels are reduced: a line
    // or point of a detail shows, whatever the size of its part, as one of the cells it falls into. A draw of larger
    // parts goes out as recorded, in its place, so that a level costs its building no more than what shows small
    // however far in the view is zoomed.
    std::vector<bool> recorded(m_draws.size(), false);
    bool gain = false;
    for (size_t k = 0; k < m_draws.size(); ++k) {
        const KeptDraw& d = m_draws[k];
        recorded[k] = !d.direct && d.size >= kReducedPartPixels * pixel;
        gain = gain || (!d.direct && !recorded[k]);
    }
    level.recorded = !gain;
    if (!gain)
        return;
    const float* positions = nullptr;
    const std::uint32_t* colours = nullptr;
    const unsigned char* elements = nullptr;
    if (!mapArrays(positions, colours, elements)) {
        level.recorded = true;
        return;
    }

    // The draws of one block, mode and point size within kMergedDrawPixels, merged, each list as the level shows it,
    // its indices from the vertex 0: a merged draw for each mode and point size stays open across the draws of the
    // others, so that a block of segments whose lines and points alternate goes out in a few draws. The lines of a
    // stretch of the block then go out before its points, as each segment draws them. A gathered stand-in keeps its
    // place: only the like ones that follow it join it.
    struct Open {
        KeptDraw draw;
        std::vector<GLuint> indices;
        double largest; // the reach of the largest draw merged (metres)
    };
    auto reachOf = [](const float* lo, const float* hi) {
        return std::sqrt(double(hi[0] - lo[0]) * (hi[0] - lo[0]) + double(hi[1] - lo[1]) * (hi[1] - lo[1]) +
                         double(hi[2] - lo[2]) * (hi[2] - lo[2]));
    };
    std::vector<Open> open;
    bool ordered = false;
    auto closeOne = [&](Open& o) {
        KeptDraw d = o.draw;
        std::vector<GLuint>& merged = o.indices;
        // A wide point stands for those of its colour whose centres share its cell, of an eighth of its width: the
        // discs left out reach at most that beyond its own (a pixel of a control point's eight).
        const double points = d.mode == GL_POINTS ? kMainGlPointCellWidths * d.pointSize * pixel : 0.0;
        reduce(merged, d.mode, m_origins[d.block], positions, colours, std::max(cell, points));
        if (merged.empty())
            return;
        // The short lines first, plain, then the long ones.
        size_t shortEnds = 0;
        if (d.mode == GL_LINES) {
            const AiStandInArrays arrays{positions,
                                         3 * sizeof(float),
                                         reinterpret_cast<const unsigned char*>(colours),
                                         sizeof(std::uint32_t),
                                         {0.0, 0.0, 0.0}};
            shortEnds =
                aiStandInShortLinesFirst(arrays, merged.data(), merged.size() / 2, kMainGlSmoothLinePixels * pixel);
            // The pieces that continue one another within the level's cells as one line, each group apart: lines
            // joined from pieces too short to smooth stay plain.
            const AiStandInArrays block{arrays.positions,
                                        arrays.positionStride,
                                        arrays.rgba,
                                        arrays.rgbaStride,
                                        {m_origins[d.block].x, m_origins[d.block].y, m_origins[d.block].z}};
            const size_t shortJoined = aiStandInJoinLines(block, merged.data(), shortEnds / 2, cell);
            const size_t longJoined =
                aiStandInJoinLines(block, merged.data() + shortEnds, (merged.size() - shortEnds) / 2, cell);
            std::copy(merged.begin() + static_cast<std::ptrdiff_t>(shortEnds),
                      merged.begin() + static_cast<std::ptrdiff_t>(shortEnds + longJoined),
                      merged.begin() + static_cast<std::ptrdiff_t>(shortJoined));
            merged.resize(shortJoined + longJoined);
            shortEnds = shortJoined;
        }
        d.first = d.coarseFirst = static_cast<GLuint>(level.elements.size() * sizeof(GLuint));
        level.elements.insert(level.elements.end(), merged.begin(), merged.end());
        d.count = d.coarseCount = static_cast<GLsizei>(merged.size());
        d.plain = shortEnds > 0;
        if (shortEnds > 0 && shortEnds < merged.size()) {
            KeptDraw longer = d;
            longer.first = longer.coarseFirst = d.first + static_cast<GLuint>(shortEnds * sizeof(GLuint));
            longer.count = longer.coarseCount = static_cast<GLsizei>(merged.size() - shortEnds);
            longer.plain = false;
            d.count = d.coarseCount = static_cast<GLsizei>(shortEnds);
            level.draws.push_back(d);
            level.draws.push_back(longer);
        } else {
            level.draws.push_back(d);
        }
    };
    auto closeAll = [&] {
        for (Open& o : open)
            closeOne(o);
        open.clear();
        ordered = false;
    };
    for (size_t k = 0; k < m_draws.size(); ++k) {
        const KeptDraw& d = m_draws[k];
        if (d.direct || recorded[k]) {
            closeAll();
            level.draws.push_back(d);
            continue;
        }
        const bool fine = d.size >= kDetailPixels * pixel;
        const GLsizei count = fine ? d.count : d.coarseCount;
        if (count == 0)
            continue;
        auto like = [&d](const Open& o) {
            return o.draw.mode == d.mode && o.draw.pointSize == d.pointSize && o.draw.block == d.block;
        };
        if (ordered || d.ordered || (!open.empty() && open.front().draw.block != d.block))
            if (!(ordered && d.ordered && open.size() == 1 && like(open.front())))
                closeAll();
        size_t at = std::find_if(open.begin(), open.end(), like) - open.begin();
        float lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = at < open.size() ? std::min(open[at].draw.boxMin[a], d.boxMin[a]) : d.boxMin[a];
            hi[a] = at < open.size() ? std::max(open[at].draw.boxMax[a], d.boxMax[a]) : d.boxMax[a];
        }
        // A draw that reaches beyond the limit (a part with points measured far off) is culled as a whole whatever
        // joins it: the draws that follow it may reach the limit beyond it, instead of a draw each.
        const double own = reachOf(d.boxMin, d.boxMax);
        const double limit = kMergedDrawPixels * pixel;
        const double largest = std::max(own, at < open.size() ? open[at].largest : 0.0);
        if (at < open.size() && reachOf(lo, hi) > limit + (largest > limit ? largest : 0.0)) {
            closeOne(open[at]);
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
            at = open.size();
        }
        if (at == open.size()) {
            KeptDraw started{d.mode, d.pointSize, d.block, 0, 0, {}, {}, {}, 0, GL_UNSIGNED_INT};
            started.own = true;
            open.push_back(Open{started, {}, 0.0});
            std::copy(d.boxMin, d.boxMin + 3, lo);
            std::copy(d.boxMax, d.boxMax + 3, hi);
        }
        std::copy(lo, lo + 3, open[at].draw.boxMin);
        std::copy(hi, hi + 3, open[at].draw.boxMax);
        open[at].largest = std::max(open[at].largest, own);
        appendIndices(d, elements + (fine ? d.first : d.coarseFirst), count, open[at].indices);
        ordered = d.ordered;
    }
    closeAll();
    unmapArrays();
    if (!m_buffers[0] || level.elements.empty())
        return;
    if (!level.buffer)
        glGenBuffers(1, &level.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level.buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, level.elements.size() * sizeof(GLuint), level.elements.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    level.elements = {};
}

void MainGlLayer::reduce(std::vector<GLuint>& indices, GLenum mode, const AiPoint3D& origin, const float* positions,
                         const std::uint32_t* colours, double cell) {
    // Within one draw nothing else is drawn between two primitives of one key: of them the last, in its place,
    // paints the pixels of all. Triangles all stay.
    const int n = mode == GL_POINTS ? 1 : mode == GL_LINES ? 2 : 3;
    if (n == 3)
        return;
    const AiStandInArrays arrays{positions,
                                 3 * sizeof(float),
                                 reinterpret_cast<const unsigned char*>(colours),
                                 sizeof(std::uint32_t),
                                 {origin.x, origin.y, origin.z}};
    const std::vector<std::uint32_t> kept = aiStandInKept(arrays, indices.data(), indices.size() / n, n, cell);
    std::vector<GLuint> out;
    out.reserve(kept.size() * n);
    for (std::uint32_t k : kept)
        out.insert(out.end(), indices.begin() + k * n, indices.begin() + (k + 1) * n);
    indices.swap(out);
}

// The segments and slabs layers with every 2nd, 4th, 8th ... face inside the segments, built at the first frame that
// draws them and kept, like the runs of segments, with their buffer objects.
struct MainGlSubStride {
    bool built = false;
    std::unique_ptr<MainGlLayer> layer{new MainGlLayer(false)};
    std::unique_ptr<MainGlLayer> slabs{new MainGlLayer(true)};
};

// The kept scene: the layers drawn before the texts, each in its place of the drawing order.
struct MainGlScene {
    MainGlLayer slabs{true};
    MainGlLayer segments{false};
    MainGlLayer systems{false};
    // The segments layer with the edges of runs of 2, 4, 8 and 16 segments, each with the extent of its largest
    // run's edges (metres). Kept from build to build with their buffer objects; those a smaller project no longer
    // needs stay empty.
    // The extents come with every build; a layer is built at the first frame that draws it.
    struct SegmentRuns {
        double reach = 0.0;
        bool built = false;
        std::unique_ptr<MainGlLayer> layer{new MainGlLayer(false)};
    };
    std::vector<SegmentRuns> segmentRuns;
    // Strides 2, 4, 8 ...
    std::vector<MainGlSubStride> subStrides;
    // How the layers are uploaded: into buffer objects, drawn from a base vertex.
    bool buffers = false;
    bool baseVertex = false;
    // The layers kept in buffers, in drawing order but for the runs and strides.
    std::vector<MainGlLayer*> layers() {
        std::vector<MainGlLayer*> all{&slabs, &segments, &systems};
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
void frameAxes(MainGlSink& sink, const CPFullSystem3D& frame, double length) {
    const std::pair<const AiPoint3D*, MainGlRgb> axes[3] = {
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

MainGlRgb mainGlSegmentColour(int position, int state) {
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

MainGlRgb mainGlSlabColour(int position, int state) {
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
    return mainGlFitSegments(m_castYardData->m_segments, view);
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
        mainGlExtendFitBox(*segment, boxMin, boxMax);
        any = true;
    }
    if (!any)
        return;
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    mainGlFitToBox(view, boxMin, boxMax);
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
    AiPanShotView3D fitted;
    fitAllInto(fitted);
    view.cenPos = fitted.cenPos;
    view.glTransLength = fitted.glTransLength;
    view.zNearFar = fitted.zNearFar;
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

void MainGlWidget::setColour(const MainGlRgb& c) const {
    glColor3ub(c.r, c.g, c.b);
}

AiPoint3D MainGlWidget::facePoint(const FinSegment& segment, const AiPoint3D& p, int state, int which) const {
    return segment.globalPointBetweenJoints(p, segStateOf(state), which);
}

std::size_t MainGlWidget::sceneBytes() const {
    std::size_t bytes = 0;
    if (m_scene)
        for (const MainGlLayer* layer : m_scene->layers())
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
    MainGlSink* slabs = &directSink;
    MainGlSink* segmentLayer = &directSink;
    MainGlSink* systems = &directSink;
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
            for (MainGlLayer* layer : m_scene->layers())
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
        for (MainGlSubStride& stride : m_scene->subStrides)
            stride.built = false;
        for (MainGlLayer* layer : m_scene->layers())
            upload(*layer);
    }

    m_drawn = MainGlDrawn();
    auto count = [this](const MainGlLayer& layer) {
        m_drawn.vertices += layer.drawn().vertices;
        m_drawn.points += layer.drawn().points;
        m_drawn.smoothedLineEnds += layer.drawn().smoothedLineEnds;
        m_drawn.draws += layer.drawn().draws;
    };
    // Where segments show larger than two pixels, the faces inside them as far apart as the sub-segments' size on the
    // screen asks.
    const double pixel = pixelSize(cam.glTransLength);
    MainGlSubStride* strided = nullptr;
    if (!m_direct) {
        const int stride = aiStandInStride(m_longestSub, pixel, kMainGlFaceGapPixels, m_mostSubs);
        if (stride > 1 && m_largestSegment >= kDetailPixels * pixel)
            strided = &subStride(stride, large);
    }
    glEnable(GL_LIGHTING);
    if (switchOn(MainGlSwitch_Slabs)) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        if (m_direct) {
            drawSlabs(*slabs);
        } else {
            MainGlLayer& layer = strided ? *strided->slabs : m_scene->slabs;
            layer.draw(cam.cenPos, cam.glTransLength, round);
            count(layer);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    disableLights();

    if (switchOn(MainGlSwitch_AxisStations))
        drawAxisStations();

    m_smoothGeometry = m_meanSegmentLength >= kSmoothPixels * pixelSize(cam.glTransLength);
    if (!m_smoothGeometry) {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
    }
    if (m_direct) {
        drawSegments(*segmentLayer, 0);
        drawSystems(*systems);
        directSink.restore();
    } else {
        // The longest runs whose edges show within two pixels stand in for the segments.
        MainGlLayer* segmentLayer = strided ? strided->layer.get() : &m_scene->segments;
        size_t runsLevel = m_scene->segmentRuns.size();
        for (size_t level = 0; level < m_scene->segmentRuns.size(); ++level)
            if (m_scene->segmentRuns[level].reach > 0.0 && m_scene->segmentRuns[level].reach < kDetailPixels * pixel)
                runsLevel = level;
        if (runsLevel < m_scene->segmentRuns.size())
            segmentLayer = &segmentRuns(runsLevel, large);
        segmentLayer->draw(cam.cenPos, cam.glTransLength, round);
        m_scene->systems.draw(cam.cenPos, cam.glTransLength, round);
        count(*segmentLayer);
        count(m_scene->systems);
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

void MainGlWidget::upload(MainGlLayer& layer) {
    layer.upload(m_scene->buffers, m_scene->baseVertex);
    const bool large = m_castYardData->m_segments.count() >= kBusyBuildSegments;
    layer.beforeLevelBuild = [this, large] {
        if (large)
            busyForThisPaint();
    };
}

MainGlSubStride& MainGlWidget::subStride(int stride, bool large) {
    size_t k = 0;
    while ((2 << k) < stride)
        ++k;
    if (k >= m_scene->subStrides.size())
        m_scene->subStrides.resize(k + 1);
    MainGlSubStride& kept = m_scene->subStrides[k];
    if (!kept.built) {
        if (large)
            busyForThisPaint();
        for (MainGlLayer* layer : {kept.layer.get(), kept.slabs.get()})
            layer->clear();
        drawSegments(*kept.layer, 0, stride);
        drawSlabs(*kept.slabs, stride);
        upload(*kept.layer);
        upload(*kept.slabs);
        kept.built = true;
    }
    return kept;
}

MainGlLayer& MainGlWidget::segmentRuns(size_t level, bool large) {
    MainGlScene::SegmentRuns& runs = m_scene->segmentRuns[level];
    if (!runs.built) {
        if (large)
            busyForThisPaint();
        runs.layer->clear();
        drawSegments(*runs.layer, 2 << level);
        upload(*runs.layer);
        runs.built = true;
    }
    return *runs.layer;
}

void MainGlWidget::drawSlabs(MainGlSink& sink, int stride) {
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
            sink.detail(MainGlDetail_Fine);
            for (int i = 0; i <= last; i += stride) {
                const int j = std::min(i + stride - 1, last);
                quad(segment->sub(i), segment->sub(j), i == 0 ? 1 : 0, j == last ? 2 : 0);
            }
            // Within a pixel the slab is one quad from the first face to the last.
            sink.detail(MainGlDetail_Coarse);
            quad(segment->sub(0), segment->sub(last), 1, 2);
            sink.detail(MainGlDetail_Always);
        }
    }
}

void MainGlWidget::drawSystems(MainGlSink& sink) {
    const FinSegmentList& segments = m_castYardData->m_segments;
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        if (switchOn(MainGlSwitch_SegSystems))
            for (const FinSegment* segment : segments)
                if (segment->m_visible && stateShown(*segment, state))
                    drawSegmentSystems(sink, *segment, state);
    }
    if (switchOn(MainGlSwitch_CastSystems))
        for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
            for (const FinSegment* segment : segments)
                if (segment->m_visible && stateShown(*segment, state))
                    drawCastingSystem(sink, *segment, state, isFirstOfSequence(segment));
}

void MainGlWidget::drawAxisStations() {
    // The station marks carry a position only: nothing to draw as axes until a producer gives directions.
}

void MainGlWidget::drawFace(MainGlSink& sink, const FinSegment& segment, const CYOutline& outline, int state,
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

void MainGlWidget::drawBetween(MainGlSink& sink, const FinSegment& segment, const FinSegSub& a, int st,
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

void MainGlWidget::drawEdges(MainGlSink& sink, const FinSegment& segment, int position, int state, int stride) {
    sink.colour(mainGlSegmentColour(position, state));
    const int last = segment.countSub() - 1;
    if (last < 0)
        return;
    sink.detail(MainGlDetail_Fine);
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
    sink.detail(MainGlDetail_Coarse);
    drawFace(sink, segment, segment.sub(0).m_outlineSt, state, 1);
    drawFace(sink, segment, segment.sub(last).m_outlineEn, state, 2);
    drawBetween(sink, segment, segment.sub(0), 1, segment.sub(last), 2, state);
    sink.detail(MainGlDetail_Always);
}

namespace {

// Passes everything on and keeps the box of the vertices while it is on.
class BoxSink : public MainGlSink {
public:
    explicit BoxSink(MainGlSink& to) : m_to(to) {}
    void segment(const AiPoint3D& near) override { m_to.segment(near); }
    void detail(MainGlDetail level) override { m_to.detail(level); }
    void gatherPass(int pass) override { m_to.gatherPass(pass); }
    void pointSize(float size) override { m_to.pointSize(size); }
    void colour(const MainGlRgb& c) override { m_to.colour(c); }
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
    MainGlSink& m_to;
    bool m_on = false;
    AiPoint3D m_min{kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty};
    AiPoint3D m_max{-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty};
};

// Segments farther apart than this (metres, from one's end joint to the next one's start) are not in one run.
constexpr double kRunGap = 0.5;

} // namespace

double MainGlWidget::drawSegments(MainGlSink& to, int runSize, int stride, bool edgesOnly) {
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
    for (size_t i = 0; i < shown.size(); ++i) {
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
    return reach;
}

void MainGlWidget::drawCentreLines(MainGlSink& sink, const FinSegment& segment, int position) {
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

void MainGlWidget::drawControlPoints(MainGlSink& sink, const FinSegment& segment, int position) {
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
        sink.detail(MainGlDetail_Fine);
        sink.begin(GL_POINTS);
        for (const AiPoint3D& p : points)
            sink.vertex(p);
        sink.end();
        // Points that lie within a pixel show as the points farthest out along each axis: the same disc.
        sink.detail(MainGlDetail_Coarse);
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
    sink.detail(MainGlDetail_Always);
    sink.pointSize(1.0f);
}

void MainGlWidget::drawGlobalItems(MainGlSink& sink, const FinSegment& segment, int position, int state) {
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
    WidePoints wide(m_pointSprites ? &m_roundPoints : nullptr);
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

void MainGlWidget::drawSegmentSystems(MainGlSink& sink, const FinSegment& segment, int state) {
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
    sink.detail(MainGlDetail_Fine);
    dots();
    axes();
    // Within a pixel the systems of a block go out in three draws instead of a change from dots to lines for every
    // system. The axes that rise toward the eye hide the dots drawn after them: beneath them stays the end dot, the
    // last one drawn before them; around them the dots show in their order.
    sink.detail(MainGlDetail_Gathered);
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
    sink.detail(MainGlDetail_Always);
}

void MainGlWidget::drawCastingSystem(MainGlSink& sink, const FinSegment& segment, int state, bool firstOfSequence) {
    const bool base = segment.m_type == kSegTypeBaseDown || segment.m_type == kSegTypeBaseUp;
    if (state == MainGlState_CastingCurve && base && segment.m_state == FinSegState_CastingCurve && !firstOfSequence)
        return;
    const CPFullSystem3D frame = frameOfState(segment, state, 0);
    sink.segment(segment.m_sysCastCC.origin);
    // Within a pixel the dots of a block in one draw, without the axes: shorter than a pixel, they lie inside the
    // dots, which are all one grey.
    for (MainGlDetail level : {MainGlDetail_Fine, MainGlDetail_Gathered}) {
        sink.detail(level);
        sink.pointSize(4.0f);
        sink.begin(GL_POINTS);
        sink.colour({122, 122, 122});
        sink.vertex(frame.origin);
        sink.end();
        sink.pointSize(1.0f);
        if (level == MainGlDetail_Fine)
            frameAxes(sink, frame, kAxisLength);
    }
    sink.detail(MainGlDetail_Always);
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

constexpr MainGlRgb kLabelGrey = {110, 110, 110};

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

// The buffer functions are declared by the GL headers only on request; they must be before any GL header.
#define GL_GLEXT_PROTOTYPES
#include "ai_glkeptlayer.h"

#include "ai_checkedint.h"
#include "ai_glhelpers.h"
#include "ai_glplainlines.h"
#include "ai_glstandin.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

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

constexpr std::uint32_t kSharedSlots = 4096; // 2^12: the hash's top 12 bits

constexpr std::uint32_t kLineSlots = 8192; // 2^13

std::uint32_t lineSlotOf(std::uint64_t ends) {
    return static_cast<std::uint32_t>((ends * 0x9E3779B97F4A7C15ull) >> 51);
}

// Tiers of a layer (lines even, points odd): beyond the last the order of what meets there is no longer kept.
constexpr int kMaxTiers = 64;
// Bits of the filter of points' positions while the tiers are found (a power of 2).
constexpr std::size_t kPointFilterBits = std::size_t(1) << 24;

// The positions of a layer's points in their blocks, each with the highest tier drawn there so far (-1 at first).
// Compared and hashed by their bits: the same vertex twice gives the same bits. Most line ends are no point's position:
// a bit per hash value answers for them without the map.
class PointTiers {
public:
    explicit PointTiers(std::size_t count) : m_maybe(kPointFilterBits / 64, 0) { m_tiers.reserve(count); }
    void add(int block, const float* xyz) {
        const Position p = at(block, xyz);
        m_tiers.emplace(p, -1);
        const std::size_t bit = Hash()(p) & (kPointFilterBits - 1);
        m_maybe[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    // The tier at a point's position; null where no point is.
    int* find(int block, const float* xyz) {
        const Position p = at(block, xyz);
        const std::size_t bit = Hash()(p) & (kPointFilterBits - 1);
        if (!(m_maybe[bit / 64] >> (bit % 64) & 1))
            return nullptr;
        auto found = m_tiers.find(p);
        return found != m_tiers.end() ? &found->second : nullptr;
    }

private:
    struct Position {
        std::uint32_t bits[4];
        bool operator==(const Position& o) const { return std::equal(bits, bits + 4, o.bits); }
    };
    struct Hash {
        std::size_t operator()(const Position& p) const {
            const std::uint64_t h = p.bits[0] * 0x9E3779B97F4A7C15ull ^ p.bits[1] * 0xC2B2AE3D27D4EB4Full ^
                                    p.bits[2] * 0x165667B19E3779F9ull ^ p.bits[3] * 0x27D4EB2F165667C5ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    static Position at(int block, const float* xyz) {
        Position p;
        std::memcpy(p.bits, xyz, 3 * sizeof p.bits[0]);
        p.bits[3] = static_cast<std::uint32_t>(block);
        return p;
    }
    std::unordered_map<Position, int, Hash> m_tiers;
    std::vector<std::uint64_t> m_maybe;
};

// The layer's arrays as the stand-in unit reads them, their coordinates from origin.
AiStandInArrays keptArrays(const float* positions, const std::uint32_t* colours,
                           const AiPoint3D& origin = AiPoint3D(0.0, 0.0, 0.0)) {
    return {positions,
            3 * sizeof(float),
            reinterpret_cast<const unsigned char*>(colours),
            sizeof(std::uint32_t),
            {origin.x, origin.y, origin.z}};
}

} // namespace

struct AiGlKeptNear {
    double points = 0.0;     // points within this distance (metres) of a later one; 0: none
    double lines = 0.0;      // lines whose ends lie within this distance of a later one's; 0: none
    double linesBelow = 0.0; // of lines shorter than this (metres)
};

namespace {

// The ordinals of the primitives a level keeps, in pieces: of those of one colour that share the cells of their ends
// only the last (cell); then, where anyColourPointCell is given, of the opaque points that share cells of that size
// whatever their colours only the last; then, where near gives a distance, the opaque points or short lines near a
// later one that stays, whatever their colours, go.
class KeptAtLevel {
public:
    KeptAtLevel(std::vector<GLuint> indices, int n, double cell, double anyColourBelow, double anyColourPointCell,
                const AiGlKeptNear& near)
        : m_indices(std::move(indices)), m_n(n), m_anyColourPointCell(anyColourPointCell),
          m_distance(n == 1   ? near.points
                     : n == 2 ? near.lines
                              : 0.0),
          m_linesBelow(near.linesBelow), m_work(m_indices.size() / std::size_t(n), n, cell, anyColourBelow) {}

    // Goes on for about `budget` primitives' worth of work (the part done taken from it); true once done.
    bool step(const AiStandInArrays& arrays, std::size_t& budget) {
        while (budget > 0 && m_pass < 3) {
            if (!m_work.step(arrays, m_pass == 0 ? m_indices.data() : m_left.data(), budget))
                return false;
            std::vector<std::uint32_t> kept = m_work.take();
            if (m_pass == 0) {
                m_kept.swap(kept);
            } else {
                // A pass over the primitives left by the one before: its ordinals count among them and are mapped back.
                for (std::uint32_t& k : kept)
                    k = m_kept[k];
                m_kept.swap(kept);
            }
            ++m_pass;
            if (m_pass == 1 && !m_kept.empty() && m_n == 1 && m_anyColourPointCell > 0.0) {
                left();
                m_work = AiStandInKeptWork(m_kept.size(), 1, m_anyColourPointCell, 0.0, true);
                continue;
            }
            m_pass = 2;
            if (!m_kept.empty() && m_distance > 0.0) {
                left();
                m_kept = [&] {
                    std::vector<std::uint32_t> apart =
                        aiStandInApart(arrays, m_left.data(), m_kept.size(), m_n, m_distance, m_linesBelow);
                    for (std::uint32_t& k : apart)
                        k = m_kept[k];
                    return apart;
                }();
                budget -= std::min(budget, m_left.size());
            }
            m_pass = 3;
        }
        return m_pass == 3;
    }
    const std::vector<GLuint>& indices() const { return m_indices; }
    const std::vector<std::uint32_t>& kept() const { return m_kept; }

private:
    // The primitives kept so far, for the next pass.
    void left() {
        m_left.resize(m_kept.size() * std::size_t(m_n));
        for (std::size_t i = 0; i < m_kept.size(); ++i)
            std::copy(m_indices.begin() + std::ptrdiff_t(m_kept[i] * std::size_t(m_n)),
                      m_indices.begin() + std::ptrdiff_t((m_kept[i] + 1) * std::size_t(m_n)),
                      m_left.begin() + std::ptrdiff_t(i * std::size_t(m_n)));
    }

    std::vector<GLuint> m_indices;
    int m_n;
    double m_anyColourPointCell, m_distance, m_linesBelow;
    int m_pass = 0;
    AiStandInKeptWork m_work;
    std::vector<GLuint> m_left;
    std::vector<std::uint32_t> m_kept;
};

} // namespace

// A vertex met again within its segment (the ends of lines that meet) is found here; a slot taken by another vertex
// is overwritten, which costs a second copy of a vertex, never a wrong one.
struct AiGlKeptLayer::SharedSlot {
    VertexKey key;
    GLuint index;
    std::uint32_t segment;
};

// One draw of a kept layer: indexed primitives of one block within a box (relative to the block's origin), or a
// part drawn directly. It holds two index lists: the fine one with every detail, and the coarse one, where the
// parts smaller than a pixel are stood in for; the coarse one is drawn while the largest such part (size, metres)
// shows smaller than kAiGlKeptDetailPixels.
struct AiGlKeptLayer::KeptDraw {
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
    bool levels = false;  // false: the two lists are the same
    bool own = false;     // drawn at a level of cells from the level's indices
    bool plain = false;   // lines too short to show their smoothing: drawn without it
    bool ordered = false; // a gathered stand-in: drawn in its place among the others
    unsigned char tier = 0;
};

// The lines already drawn in a segment (their two vertex indices), found as the vertices are: a line drawn again
// by a neighbouring face would only darken a smoothed line's fringe. A slot taken by another line is overwritten,
// which draws a line twice, never leaves one out.
struct AiGlKeptLayer::LineSlot {
    std::uint64_t ends;
    std::uint32_t segment;
};

namespace {

// At a level of cells the detail of parts smaller on the screen than this many pixels is reduced as the stand-ins are:
// of its lines and points that share their colour and cells only the last stays.
constexpr double kReducedPartPixels = 256.0;

// Pixels around the view within which a draw is still made: more than half the widest point and a smoothed line's
// fringe, so that only draws the renderer would clip away whole are left out.
constexpr double kCullMarginPixels = 8.0;

// A frame that keeps more than this share of its points (num / den) draws the points of the next kIdleFrames frames
// without looking for hidden ones.
constexpr struct { size_t num, den; } kIdleAbove = {4, 5};
constexpr int kIdleFrames = 15;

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
// The clip transform of a block shifted this far from the camera's centre: the scaled projection times the model view
// moved by the shift; and the bounds of the renderer's rounding of it.
void blockToClip(const double* scaled, const double* view, const AiPoint3D& shift, double* toClip,
                 double* bounds = nullptr) {
    const double by[3] = {shift.x, shift.y, shift.z};
    double unused[16];
    aiShiftedClip(scaled, view, by, toClip, bounds ? bounds : unused);
}

} // namespace

// The size of a pixel (metres) in the viewport under a camera of this length: orthographic, a pixel is as large
// everywhere.
double aiGlPixelSize(double length) {
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return aiStandInPixelSize(length, viewport[2]);
}

// A level of cells being built in pieces: which draws go out as recorded, and those of the others thinned so far
// (tiers), by draw.
struct AiGlKeptLayer::LevelWork {
    int index = 0;
    std::vector<bool> recorded;
    std::vector<std::vector<GLuint>> thinned;
    std::vector<bool> done;
    std::size_t next = 0; // the draw the next group of draws starts at
    // The group being gathered (from the draw gatherAt on), then thinned.
    bool gathering = false;
    std::size_t gatherAt = 0;
    std::size_t first = 0; // its first draw
    std::size_t n = 1;     // vertices a primitive
    std::vector<GLuint> all;
    std::vector<std::pair<std::size_t, std::size_t>> owners; // by draw, its first primitive in the group
    std::unique_ptr<KeptAtLevel> group;
    // Then the draws merged (from draw k on), each merged draw, once closed, a job: reduced (without tiers), its
    // lines ordered and joined. The events say in which order the jobs' draws, the tiers they wait in and the draws
    // that go out as recorded make the level.
    enum Phase { Thin, Merge, Close } phase = Thin;
    std::size_t k = 0;
    struct Open {
        KeptDraw draw;
        std::vector<GLuint> indices;
        double largest; // the reach of the largest draw merged (metres)
    };
    std::vector<Open> open;
    bool ordered = false;
    struct Job {
        KeptDraw draw;
        std::vector<GLuint> indices;
        std::unique_ptr<KeptAtLevel> reducing;
        bool reduced = false;
        std::size_t shortEnds = 0;
    };
    std::vector<Job> jobs;
    std::size_t nextJob = 0;
    enum Event { JobDone, Flush, AsRecorded };
    std::vector<std::pair<Event, std::size_t>> events;
};

AiGlKeptLayer::AiGlKeptLayer(bool lit, const AiGlKeptCells& cells) : m_lit(lit), m_cells(cells) {
    clear();
}

AiGlKeptLayer::~AiGlKeptLayer() = default;

void AiGlKeptLayer::segment(const AiPoint3D& near) {
    ++m_segment;
    m_pass = 0;
    if (m_origins.empty() || aiVecLength(near - m_origins.back()) > kBlockReach) {
        gather();
        m_origins.push_back(near);
    }
    detail(AiGlDetail_Always);
}

void AiGlKeptLayer::direct(std::function<void()> draw) {
    gather();
    KeptDraw d{0, 0.0f, -1, 0, 0, {0, 0, 0}, {0, 0, 0}, std::move(draw)};
    m_draws.push_back(std::move(d));
}

void AiGlKeptLayer::forgetLevels() {
    m_levelWork.reset();
    for (std::vector<CellLevel>* levels : {&m_cellLevels, &m_plainLevels})
        for (CellLevel& level : *levels)
            level = CellLevel{false, true, level.buffer, {}, {}, {}};
}

void AiGlKeptLayer::vertex(const AiPoint3D& p) {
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

void AiGlKeptLayer::emit(GLenum mode, std::initializer_list<GLuint> indices) {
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
    if (m_level == AiGlDetail_Gathered) {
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
    // Lines in draws of the cap: each with its own box, culled apart.
    const bool full = mode == GL_LINES && m_cells.smoothedDrawVertices > 0 && !m_draws.empty() &&
                      m_draws.back().count >= m_cells.smoothedDrawVertices;
    if (m_draws.empty() || m_sealed || full || m_draws.back().direct || m_draws.back().mode != mode ||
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
            if (m_level == AiGlDetail_Fine) {
                m_partMin[k] = std::min(m_partMin[k], m_positions[3 * i + k]);
                m_partMax[k] = std::max(m_partMax[k], m_positions[3 * i + k]);
            }
        }
    if (m_level == AiGlDetail_Fine) {
        const float dx = m_partMax[0] - m_partMin[0], dy = m_partMax[1] - m_partMin[1],
                    dz = m_partMax[2] - m_partMin[2];
        d.size = std::max(d.size, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    d.levels = d.levels || m_level != AiGlDetail_Always;
    if (m_level != AiGlDetail_Coarse) {
        m_indices.insert(m_indices.end(), indices);
        d.count += static_cast<GLsizei>(indices.size());
    }
    if (m_level != AiGlDetail_Fine) {
        m_coarse.insert(m_coarse.end(), indices);
        d.coarseCount += static_cast<GLsizei>(indices.size());
    }
}

void AiGlKeptLayer::end() {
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

void AiGlKeptLayer::gather() {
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

void AiGlKeptLayer::clear() {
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
    m_recordedPoints = PointCopies();
    detail(AiGlDetail_Always);
    m_bytes = 0;
}

void AiGlKeptLayer::contextOffers(bool& buffers, bool& baseVertex) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    const bool read = version && std::sscanf(version, "%d.%d", &major, &minor) == 2;
    buffers = read && (major > 1 || (major == 1 && minor >= 5));
    baseVertex = read && (major > 3 || (major == 3 && minor >= 2));
}

void AiGlKeptLayer::upload(bool buffers, bool baseVertex) {
    gather();
    if (m_cells.tiers)
        tierDraws();
    m_baseVertex = buffers && baseVertex;
    m_recordedPoints = PointCopies();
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

void AiGlKeptLayer::draw(const AiPoint3D& centre, double length, AiGlRoundPoints* round) {
    m_drawn = AiGlDrawn();
    if (m_draws.empty())
        return;
    const bool smoothed = glIsEnabled(GL_LINE_SMOOTH);
    const double pixel = aiGlPixelSize(length);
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

    const std::vector<KeptDraw>& list = level ? level->draws : m_draws;
    // Where points are left out, each draw's shown points (from, count) in the frame's own indices.
    std::vector<std::pair<GLuint, GLsizei>> shownPoints;
    if (m_cells.cullHiddenPoints && m_standIns && buffers && round && round->sprites() &&
        glIsEnabled(GL_POINT_SMOOTH) && glIsEnabled(GL_DEPTH_TEST)) {
        GLint depthFunc = GL_LESS;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        if (depthFunc == GL_LEQUAL)
            shownPoints = leaveOutHiddenPoints(list, level, centre, pixel, scaled, view, viewport, margin, smoothed);
    }

    // The scale goes onto the projection: the model view stays a turn and a shift, so that normals keep their
    // length for the lighting.
    auto scaledMatrices = [length] {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glScaled(1.0 / length, 1.0 / length, 1.0 / length);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    };
    AiGlPlainLines smoothing;
    AiGlWidePoints wide(round);
    // The matrices and the smoothing and point state as the caller set them.
    auto plainState = [&] {
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        smoothing.restore();
        wide.restore();
    };
    scaledMatrices();
    int block = -1;
    for (size_t k = 0; k < list.size(); ++k) {
        const KeptDraw& d = list[k];
        if (d.direct) {
            // Drawn through the camera as before, with the plain matrices.
            plainState();
            d.direct();
            scaledMatrices();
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
        const bool fine = d.size >= kAiGlKeptDetailPixels * pixel;
        const bool culled = !shownPoints.empty() && shownPoints[k].second >= 0;
        const GLsizei count = culled ? shownPoints[k].second : fine ? d.count : d.coarseCount;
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
        const GLuint offset = culled ? shownPoints[k].first : fine ? d.first : d.coarseFirst;
        const GLuint elements = culled ? m_shownPointsBuffer : d.own ? level->buffer : buffers ? m_buffers[3] : 0;
        const GLenum type = culled ? GLenum(GL_UNSIGNED_INT) : d.type;
        if (elements != elementsBound) {
            elementsBound = elements;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        }
        const void* indices =
            elements ? reinterpret_cast<const void*>(std::uintptr_t(offset))
            : d.own  ? static_cast<const void*>(reinterpret_cast<const unsigned char*>(level->elements.data()) + offset)
                     : static_cast<const void*>(m_elements.data() + offset);
        m_drawn.vertices += static_cast<std::size_t>(count);
        const bool smoothedLines = d.mode == GL_LINES && smoothed && !d.plain;
        if (d.mode == GL_POINTS)
            m_drawn.points += static_cast<std::size_t>(count);
        else if (smoothedLines)
            m_drawn.smoothedLineEnds += static_cast<std::size_t>(count);
        const GLsizei most = smoothedLines && m_cells.smoothedDrawVertices > 0
                                 ? std::max<GLsizei>(2, m_cells.smoothedDrawVertices / 2 * 2)
                                 : count;
        const std::size_t indexSize = type == GL_UNSIGNED_SHORT ? sizeof(GLushort) : sizeof(GLuint);
        for (GLsizei from = 0; from < count; from += most) {
            const void* at = static_cast<const unsigned char*>(indices) + std::size_t(from) * indexSize;
            const GLsizei n = std::min(most, count - from);
            ++m_drawn.draws;
            if (d.mode == GL_POINTS)
                ++m_drawn.pointDraws;
            if (m_baseVertex)
                glDrawElementsBaseVertex(d.mode, n, type, at, static_cast<GLint>(d.base));
            else
                glDrawElements(d.mode, n, type, at);
        }
    }
    plainState();
    aiGlPointSize(1.0f);
    if (elementsBound)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// The uploaded indices of a draw's list (from its base vertex, in its type) from the vertex 0.
void AiGlKeptLayer::appendIndices(const KeptDraw& d, const unsigned char* list, GLsizei count,
                                  std::vector<GLuint>& to) {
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

void AiGlKeptLayer::readPoints(PointCopies& copies, const std::vector<KeptDraw>& list, const CellLevel* level) const {
    copies = PointCopies();
    copies.read = true;
    copies.spans.assign(4 * list.size(), 0);
    const float* positions = nullptr;
    const std::uint32_t* colours = nullptr;
    const unsigned char* elements = nullptr;
    if (!mapArrays(positions, colours, elements))
        return;
    // A level's own indices, from its buffer or its memory.
    const unsigned char* own =
        level && !level->buffer ? reinterpret_cast<const unsigned char*>(level->elements.data()) : nullptr;
    if (level && level->buffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level->buffer);
        own = static_cast<const unsigned char*>(glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    std::vector<GLuint> vertices;
    for (size_t k = 0; k < list.size(); ++k) {
        const KeptDraw& d = list[k];
        const unsigned char* from = d.own ? own : elements;
        if (d.direct || d.mode != GL_POINTS || !from)
            continue;
        for (int coarse = 0; coarse < 2; ++coarse) {
            vertices.clear();
            appendIndices(d, from + (coarse ? d.coarseFirst : d.first), coarse ? d.coarseCount : d.count, vertices);
            copies.spans[4 * k + 2 * coarse] = copies.indices.size();
            copies.spans[4 * k + 2 * coarse + 1] = vertices.size();
            for (GLuint v : vertices) {
                copies.indices.push_back(v - d.base);
                copies.positions.insert(copies.positions.end(), positions + 3 * std::size_t(v),
                                        positions + 3 * std::size_t(v) + 3);
            }
        }
    }
    if (level && level->buffer && own) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level->buffer);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    unmapArrays();
}

std::vector<std::pair<GLuint, GLsizei>>
AiGlKeptLayer::leaveOutHiddenPoints(const std::vector<KeptDraw>& list, const CellLevel* level, const AiPoint3D& centre,
                                    double pixel, const double* scaled, const double* view, const GLint* viewport,
                                    double margin, bool smoothed) {
    PointCopies& copies = level ? level->points : m_recordedPoints;
    if (!copies.read)
        readPoints(copies, list, level);
    if (copies.spans.size() != 4 * list.size())
        return {};
    // Where the points hardly overlap, working out the hidden ones costs more than drawing them: a frame that finds
    // few draws the next ones as they are, and one of them looks again.
    if (copies.idle > 0) {
        --copies.idle;
        return {};
    }
    // Every round point of the draws in view, in drawing order, in window pixels and depth, and where it came from
    // (draw, copy): kept from frame to frame, as a fresh block of their size would be fresh pages every frame.
    std::vector<AiScreenPoint>& screen = m_screenPoints;
    std::vector<std::pair<size_t, size_t>>& from = m_screenPointsFrom;
    screen.clear();
    from.clear();
    // The depth test compares what the depth buffer holds: no buffer, no test.
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (depthBits <= 0)
        return {};
    const double scale = aiGlDeviceScale();
    double largest = 0.0;
    double toClip[16], bounds[16];
    int block = -1;
    unsigned run = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const KeptDraw& d = list[k];
        // Smoothed lines blend into what lies beneath them and write their depth; a part drawn directly may too.
        if (d.direct || (d.mode == GL_LINES && smoothed && !d.plain)) {
            ++run;
            continue;
        }
        // A point of a pixel is a square, not a disc.
        if (d.mode != GL_POINTS || d.pointSize * scale <= 1.0)
            continue;
        if (d.block != block) {
            block = d.block;
            blockToClip(scaled, view, m_origins[block] - centre, toClip, bounds);
        }
        if (boxOutside(toClip, d.boxMin, d.boxMax, margin))
            continue;
        const int coarse = d.size >= kAiGlKeptDetailPixels * pixel ? 0 : 1;
        const size_t first = copies.spans[4 * k + 2 * coarse], count = copies.spans[4 * k + 2 * coarse + 1];
        const double radius = 0.5 * d.pointSize * scale;
        largest = std::max(largest, radius);
        for (size_t j = first; j < first + count; ++j) {
            const float* p = &copies.positions[3 * j];
            double c[4];
            for (int r = 0; r < 4; ++r)
                c[r] = toClip[r] * p[0] + toClip[4 + r] * p[1] + toClip[8 + r] * p[2] + toClip[12 + r];
            const AiWindowError error = aiWindowError(bounds, p, c, viewport[2], viewport[3]);
            screen.push_back({(c[0] / c[3] * 0.5 + 0.5) * viewport[2], (c[1] / c[3] * 0.5 + 0.5) * viewport[3],
                              c[2] / c[3] * 0.5 + 0.5, radius, run, error.depth, error.place});
            from.emplace_back(k, j);
        }
    }
    if (screen.empty())
        return {};
    // A sprite's rim lies within this of its circle: a pixel is in the disc as the texel it samples is (the nearest,
    // its centre within half a texel's diagonal), the point's place snapped to the renderer's sub-pixel grid (GL
    // promises 4 bits at least) and its window coordinates rounded in floats. Its depth as its arithmetic in floats
    // gives it, within each point's bound, in the depth buffer's steps (depths more than a step apart keep their
    // order; a float's 24 bits are the finest its arithmetic gives).
    GLint subpixelBits = 4;
    glGetIntegerv(GL_SUBPIXEL_BITS, &subpixelBits);
    const double rim = std::sqrt(2.0) * (largest / kAiRoundPointTexels +
                                         std::ldexp(1.0, -(std::min(std::max(subpixelBits, 4), 16) + 1))) +
                       0.002;
    const std::vector<char> keep =
        aiPointsShown(screen, viewport[2], viewport[3], rim, 1.0 / (std::ldexp(1.0, std::min(depthBits, 24)) - 1.0),
                      &m_shownPointsGrid);
    const size_t kept = static_cast<size_t>(std::count(keep.begin(), keep.end(), 1));
    if (kept * kIdleAbove.den > screen.size() * kIdleAbove.num)
        copies.idle = kIdleFrames;
    std::vector<std::pair<GLuint, GLsizei>> shown(list.size(), {0, -1});
    m_shownPoints.clear();
    for (size_t i = 0; i < screen.size(); ++i) {
        std::pair<GLuint, GLsizei>& draw = shown[from[i].first];
        if (draw.second < 0)
            draw = {static_cast<GLuint>(m_shownPoints.size() * sizeof(GLuint)), 0};
        if (keep[i]) {
            m_shownPoints.push_back(copies.indices[from[i].second]);
            ++draw.second;
        }
    }
    if (!m_shownPointsBuffer)
        glGenBuffers(1, &m_shownPointsBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_shownPointsBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_shownPoints.size() * sizeof(GLuint), m_shownPoints.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return shown;
}

bool AiGlKeptLayer::levelSlot(double pixel, bool& plain, int& index) const {
    if (!m_standIns || m_draws.empty() || m_elementBytes == 0)
        return false;
    index = aiStandInLevel(pixel, m_cells.finestCell, m_cells.standInPixels, m_cells.levels);
    plain = index < 0;
    if (plain)
        index = aiStandInOctave(pixel, m_cells.finestCell, m_cells.standInPixels, m_cells.plainOctaves);
    return !plain || index < m_cells.plainOctaves;
}

bool AiGlKeptLayer::buildsLevelAt(double pixel) const {
    bool plain = false;
    int index = 0;
    if (!levelSlot(pixel, plain, index))
        return false;
    const std::vector<CellLevel>& levels = plain ? m_plainLevels : m_cellLevels;
    return size_t(index) >= levels.size() || !levels[size_t(index)].built;
}

AiGlKeptLayer::CellLevel& AiGlKeptLayer::slotLevel(bool plain, int index) {
    std::vector<CellLevel>& levels = plain ? m_plainLevels : m_cellLevels;
    const size_t count = size_t(plain ? m_cells.plainOctaves : m_cells.levels);
    if (levels.size() < count)
        levels.resize(count);
    return levels[size_t(index)];
}

bool AiGlKeptLayer::buildSlot(CellLevel& level, bool plain, int index, std::size_t budget) {
    const bool inOneGo = budget == std::numeric_limits<std::size_t>::max();
    // A build in pieces is short each time: the busy cursor would only flicker.
    if (inOneGo && beforeLevelBuild)
        beforeLevelBuild();
    if (plain || !m_levelWork || m_levelWork->index != index)
        ++m_levelBuilds;
    if (plain) {
        // A pixel in the middle of the octave.
        buildPlainLevel(level, m_cells.finestCell * std::ldexp(1.0, -index) / m_cells.standInPixels * std::sqrt(2.0));
        return true;
    }
    return buildCellLevel(level, index, budget);
}

void AiGlKeptLayer::buildLevelAt(double pixel) {
    bool plain = false;
    int k = 0;
    if (!levelSlot(pixel, plain, k))
        return;
    CellLevel& level = slotLevel(plain, k);
    if (!level.built)
        buildSlot(level, plain, k, m_levelPiece);
}

bool AiGlKeptLayer::nearestBuiltSlot(bool& plain, int& index) const {
    return aiStandInNearestBuiltSlot(plain, index, m_cells.plainOctaves, m_cells.levels, [this](bool p, int k) {
        const std::vector<CellLevel>& levels = p ? m_plainLevels : m_cellLevels;
        return size_t(k) < levels.size() && levels[size_t(k)].built;
    });
}

bool AiGlKeptLayer::hasLevelNear(double pixel) const {
    bool plain = false;
    int k = 0;
    return !levelSlot(pixel, plain, k) || !buildsLevelAt(pixel) || nearestBuiltSlot(plain, k);
}

const AiGlKeptLayer::CellLevel* AiGlKeptLayer::cellLevel(double pixel) {
    m_levelPutOff = false;
    bool plain = false;
    int k = 0;
    if (!levelSlot(pixel, plain, k))
        return nullptr;
    CellLevel* level = &slotLevel(plain, k);
    if (!level->built && m_putOff) {
        m_levelPutOff = true;
        bool nearPlain = plain;
        int near = k;
        if (!nearestBuiltSlot(nearPlain, near))
            return nullptr;
        level = &slotLevel(nearPlain, near);
    }
    // A level is built the first time a frame needs it.
    if (!level->built)
        buildSlot(*level, plain, k, std::numeric_limits<std::size_t>::max());
    return level->recorded ? nullptr : level;
}

bool AiGlKeptLayer::mapArrays(const float*& positions, const std::uint32_t*& colours,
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

void AiGlKeptLayer::unmapArrays() const {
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

bool AiGlKeptLayer::buildCellLevel(CellLevel& level, int index, std::size_t budget) {
    const double cell = m_cells.finestCell * std::ldexp(1.0, index);
    // A pixel at the level is from the lowest to twice that: each draw shows the list a pixel between them chooses.
    const double pixel = cell / m_cells.standInPixels * std::sqrt(2.0);
    if (!m_levelWork || m_levelWork->index != index) {
        m_levelWork.reset(new LevelWork);
        m_levelWork->index = index;
        // The stand-ins, small by their making, and the details of parts within kReducedPartPixels are reduced: a
        // line or point of a detail shows, whatever the size of its part, as one of the cells it falls into. A draw
        // of larger parts goes out as recorded, in its place, so that a level costs its building no more than what
        // shows small however far in the view is zoomed.
        std::vector<bool>& recorded = m_levelWork->recorded;
        recorded.assign(m_draws.size(), false);
        bool gain = false;
        for (size_t k = 0; k < m_draws.size(); ++k) {
            const KeptDraw& d = m_draws[k];
            recorded[k] = !d.direct && d.size >= kReducedPartPixels * pixel;
            gain = gain || (!d.direct && !recorded[k]);
        }
        if (!gain) {
            m_levelWork.reset();
            level.built = true;
            level.recorded = true;
            return true;
        }
        if (m_cells.tiers) {
            m_levelWork->thinned.resize(m_draws.size());
            m_levelWork->done.assign(m_draws.size(), false);
        } else {
            m_levelWork->phase = LevelWork::Merge;
        }
    }
    const float* positions = nullptr;
    const std::uint32_t* colours = nullptr;
    const unsigned char* elements = nullptr;
    if (!mapArrays(positions, colours, elements)) {
        m_levelWork.reset();
        level.built = true;
        level.recorded = true;
        return true;
    }
    LevelWork& work = *m_levelWork;
    const std::vector<bool>& recorded = work.recorded;

    // The draws of one block, mode and point size within cells.mergedDrawPixels, merged, each list as the level shows
    // it, its indices from the vertex 0: a merged draw for each mode and point size stays open across the draws of the
    // others, so that a block of segments whose lines and points alternate goes out in a few draws. The lines of a
    // stretch of the block then go out before its points, as each segment draws them. A gathered stand-in keeps its
    // place: only the like ones that follow it join it.
    using Open = LevelWork::Open;
    auto reachOf = [](const float* lo, const float* hi) {
        return std::sqrt(double(hi[0] - lo[0]) * (hi[0] - lo[0]) + double(hi[1] - lo[1]) * (hi[1] - lo[1]) +
                         double(hi[2] - lo[2]) * (hi[2] - lo[2]));
    };
    // The points' own cells: the lines' or, where the view gives them, finer.
    const double pointCell =
        m_cells.pointStandInPixels > 0.0 ? cell * m_cells.pointStandInPixels / m_cells.standInPixels : cell;
    // The cells of a draw's primitives. A wide point stands for those of its colour whose centres share its cell, of an
    // eighth of its width: the discs left out reach at most that beyond its own (a pixel of a control point's eight).
    auto cellOf = [&](GLenum mode, float pointSize) {
        const double points = mode == GL_POINTS ? m_cells.pointCellWidths * pointSize * pixel : 0.0;
        const double own = mode == GL_POINTS ? pointCell : cell;
        return std::max(own, points);
    };
    const double anyColourBelow = m_cells.linesAcrossColours ? m_cells.smoothLinePixels * pixel : 0.0;
    // Points of any colour share the finer of the level's cells and their own where even the level's smallest pixel
    // is beyond the given one.
    const bool pointsAnyColour =
        m_cells.pointsAcrossColoursAbove > 0.0 && cell / m_cells.standInPixels > m_cells.pointsAcrossColoursAbove;
    AiGlKeptNear near;
    if (m_cells.nearAcrossColours) {
        near.points = pointsAnyColour ? 0.0 : pointCell;
        near.lines = anyColourBelow > 0.0 ? cell : 0.0;
        near.linesBelow = anyColourBelow;
    }
    auto anyColourCellOf = [&](float pointSize) {
        return pointsAnyColour ? std::min(cell, cellOf(GL_POINTS, pointSize)) : 0.0;
    };
    // In tiers, the draws of one block, mode and point size (up to a part drawn directly) are reduced together before
    // they go to their tiers: of those of one colour and cells only the last stays, whatever the tiers of the others.
    // A group at a time, each in pieces of the budget.
    std::vector<std::vector<GLuint>>& thinned = work.thinned;
    if (work.phase == LevelWork::Thin) {
        // The cells count from the block's origin, where the view lays out its scene (e.g. the middle of a bridge):
        // the segments' regularly placed points share fewer cells than counted from the world's origin.
        const AiStandInArrays arrays = keptArrays(positions, colours);
        std::vector<bool>& done = work.done;
        // The primitives of the group, each to the draw it came from (owners ascending).
        auto distribute = [&](const std::vector<GLuint>& all, const std::vector<std::uint32_t>* kept) {
            const size_t n = work.n;
            const size_t count = kept ? kept->size() : all.size() / n;
            size_t run = 0;
            for (size_t i = 0; i < count; ++i) {
                const size_t p = kept ? (*kept)[i] : i;
                while (run + 1 < work.owners.size() && work.owners[run + 1].second <= p)
                    ++run;
                std::vector<GLuint>& to = thinned[work.owners[run].first];
                to.insert(to.end(), all.begin() + std::ptrdiff_t(p * n), all.begin() + std::ptrdiff_t((p + 1) * n));
            }
        };
        for (;;) {
            if (work.group) {
                if (!work.group->step(arrays, budget)) {
                    unmapArrays();
                    return false;
                }
                distribute(work.group->indices(), &work.group->kept());
                work.group.reset();
            }
            if (work.gathering) {
                const KeptDraw& d = m_draws[work.first];
                size_t j = work.gatherAt;
                for (; j < m_draws.size() && !m_draws[j].direct && budget > 0; ++j) {
                    const KeptDraw& e = m_draws[j];
                    if (done[j] || recorded[j] || e.mode != d.mode || e.pointSize != d.pointSize || e.block != d.block)
                        continue;
                    done[j] = true;
                    const bool fine = e.size >= kAiGlKeptDetailPixels * pixel;
                    work.owners.emplace_back(j, work.all.size() / work.n);
                    appendIndices(e, elements + (fine ? e.first : e.coarseFirst), fine ? e.count : e.coarseCount,
                                  work.all);
                    // Gathering touches the group's memory for the first time.
                    budget -= std::min(budget, size_t(fine ? e.count : e.coarseCount) / work.n);
                }
                work.gatherAt = j;
                if (j < m_draws.size() && !m_draws[j].direct) {
                    unmapArrays();
                    return false;
                }
                work.gathering = false;
                if (work.n == 3)
                    distribute(work.all, nullptr);
                else
                    work.group.reset(new KeptAtLevel(std::move(work.all), static_cast<int>(work.n),
                                                     cellOf(d.mode, d.pointSize), anyColourBelow,
                                                     anyColourCellOf(d.pointSize), near));
                work.all = {};
                continue;
            }
            size_t k = work.next;
            while (k < m_draws.size() && (m_draws[k].direct || recorded[k] || done[k]))
                ++k;
            work.next = k;
            if (k == m_draws.size())
                break;
            if (budget == 0) {
                unmapArrays();
                return false;
            }
            // The group's primitives counted first, so that its indices take their memory once.
            const KeptDraw& d = m_draws[k];
            work.n = d.mode == GL_POINTS ? 1 : d.mode == GL_LINES ? 2 : 3;
            size_t total = 0;
            for (size_t j = k; j < m_draws.size() && !m_draws[j].direct; ++j) {
                const KeptDraw& e = m_draws[j];
                if (!done[j] && !recorded[j] && e.mode == d.mode && e.pointSize == d.pointSize && e.block == d.block)
                    total += size_t(e.size >= kAiGlKeptDetailPixels * pixel ? e.count : e.coarseCount);
            }
            work.all.clear();
            work.all.reserve(total);
            work.owners.clear();
            work.first = k;
            work.gatherAt = k;
            work.gathering = true;
        }
        work.phase = LevelWork::Merge;
    }
    std::vector<Open>& open = work.open;
    bool& ordered = work.ordered;
    // A merged draw closed: a job, done once all are merged.
    auto closeOne = [&](Open& o) {
        work.events.emplace_back(LevelWork::JobDone, work.jobs.size());
        work.jobs.emplace_back();
        work.jobs.back().draw = o.draw;
        work.jobs.back().indices = std::move(o.indices);
    };
    auto closeAll = [&] {
        for (Open& o : open)
            closeOne(o);
        open.clear();
        ordered = false;
        work.events.emplace_back(LevelWork::Flush, 0);
    };
    if (work.phase == LevelWork::Merge) {
        for (; work.k < m_draws.size(); ++work.k) {
            if (budget == 0) {
                unmapArrays();
                return false;
            }
            const size_t k = work.k;
            const KeptDraw& d = m_draws[k];
            if (d.direct || recorded[k]) {
                closeAll();
                work.events.emplace_back(LevelWork::AsRecorded, k);
                continue;
            }
            const bool fine = d.size >= kAiGlKeptDetailPixels * pixel;
            const GLsizei count = m_cells.tiers ? static_cast<GLsizei>(thinned[k].size())
                                  : fine        ? d.count
                                                : d.coarseCount;
            if (count == 0)
                continue;
            auto like = [&d](const Open& o) {
                return o.draw.mode == d.mode && o.draw.pointSize == d.pointSize && o.draw.block == d.block &&
                       o.draw.tier == d.tier;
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
            // A draw that reaches beyond the limit (a part with points measured far off) is culled as a whole
            // whatever joins it: the draws that follow it may reach the limit beyond it, instead of a draw each.
            const double own = reachOf(d.boxMin, d.boxMax);
            const double limit = m_cells.mergedDrawPixels * pixel;
            const double largest = std::max(own, at < open.size() ? open[at].largest : 0.0);
            if (at < open.size() && reachOf(lo, hi) > limit + (largest > limit ? largest : 0.0)) {
                closeOne(open[at]);
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
                at = open.size();
            }
            if (at == open.size()) {
                KeptDraw started{d.mode, d.pointSize, d.block, 0, 0, {}, {}, {}, 0, GL_UNSIGNED_INT};
                started.own = true;
                started.tier = d.tier;
                open.push_back(Open{started, {}, 0.0});
                std::copy(d.boxMin, d.boxMin + 3, lo);
                std::copy(d.boxMax, d.boxMax + 3, hi);
            }
            std::copy(lo, lo + 3, open[at].draw.boxMin);
            std::copy(hi, hi + 3, open[at].draw.boxMax);
            open[at].largest = std::max(open[at].largest, own);
            if (m_cells.tiers)
                open[at].indices.insert(open[at].indices.end(), thinned[k].begin(), thinned[k].end());
            else
                appendIndices(d, elements + (fine ? d.first : d.coarseFirst), count, open[at].indices);
            ordered = d.ordered;
            // Merging touches the indices' memory for the first time.
            budget -= std::min(budget, size_t(count) / 2);
        }
        closeAll();
        work.phase = LevelWork::Close;
    }
    for (; work.nextJob < work.jobs.size(); ++work.nextJob) {
        if (budget == 0) {
            unmapArrays();
            return false;
        }
        LevelWork::Job& job = work.jobs[work.nextJob];
        const KeptDraw& d = job.draw;
        std::vector<GLuint>& merged = job.indices;
        // Within one merged draw nothing else is drawn between two primitives of one key: of them the last, in its
        // place, paints the pixels of all. Triangles all stay.
        const int n = d.mode == GL_POINTS ? 1 : d.mode == GL_LINES ? 2 : 3;
        if (!m_cells.tiers && !job.reduced && n != 3) {
            if (!job.reducing)
                job.reducing.reset(new KeptAtLevel(std::move(merged), n, cellOf(d.mode, d.pointSize), anyColourBelow,
                                                   anyColourCellOf(d.pointSize), near));
            if (!job.reducing->step(keptArrays(positions, colours, m_origins[d.block]), budget)) {
                unmapArrays();
                return false;
            }
            const std::vector<GLuint>& all = job.reducing->indices();
            merged.clear();
            merged.reserve(job.reducing->kept().size() * size_t(n));
            for (std::uint32_t p : job.reducing->kept())
                merged.insert(merged.end(), all.begin() + std::ptrdiff_t(p * size_t(n)),
                              all.begin() + std::ptrdiff_t((p + 1) * size_t(n)));
            job.reducing.reset();
        }
        job.reduced = true;
        if (d.mode != GL_LINES || merged.empty())
            continue;
        // The short lines first, plain, then the long ones.
        const AiStandInArrays arrays = keptArrays(positions, colours);
        const size_t shortEnds =
            aiStandInShortLinesFirst(arrays, merged.data(), merged.size() / 2, m_cells.smoothLinePixels * pixel);
        // The pieces that continue one another within the level's cells as one line, each group apart: lines joined
        // from pieces too short to smooth stay plain.
        const AiStandInArrays block = keptArrays(positions, colours, m_origins[d.block]);
        const size_t shortJoined = aiStandInJoinLines(block, merged.data(), shortEnds / 2, cell);
        const size_t longJoined =
            aiStandInJoinLines(block, merged.data() + shortEnds, (merged.size() - shortEnds) / 2, cell);
        std::copy(merged.begin() + static_cast<std::ptrdiff_t>(shortEnds),
                  merged.begin() + static_cast<std::ptrdiff_t>(shortEnds + longJoined),
                  merged.begin() + static_cast<std::ptrdiff_t>(shortJoined));
        merged.resize(shortJoined + longJoined);
        job.shortEnds = shortJoined;
        budget -= std::min(budget, merged.size());
    }
    unmapArrays();

    // The level in the order of the events: the closed draws by tier, until all are closed: then tier after tier.
    std::vector<std::vector<KeptDraw>> closed(1);
    for (const std::pair<LevelWork::Event, size_t>& event : work.events) {
        if (event.first == LevelWork::AsRecorded) {
            level.draws.push_back(m_draws[event.second]);
            continue;
        }
        if (event.first == LevelWork::Flush) {
            for (std::vector<KeptDraw>& tier : closed) {
                level.draws.insert(level.draws.end(), tier.begin(), tier.end());
                tier.clear();
            }
            continue;
        }
        const LevelWork::Job& job = work.jobs[event.second];
        KeptDraw d = job.draw;
        if (d.tier >= closed.size())
            closed.resize(d.tier + 1u);
        const std::vector<GLuint>& merged = job.indices;
        if (merged.empty())
            continue;
        const size_t shortEnds = job.shortEnds;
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
            closed[d.tier].push_back(d);
            closed[d.tier].push_back(longer);
        } else {
            closed[d.tier].push_back(d);
        }
    }
    m_levelWork.reset();
    level.built = true;
    level.recorded = false;
    uploadLevel(level);
    return true;
}

void AiGlKeptLayer::uploadLevel(CellLevel& level) {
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

void AiGlKeptLayer::buildPlainLevel(CellLevel& level, double pixel) {
    level.built = true;
    const float* positions = nullptr;
    const std::uint32_t* colours = nullptr;
    const unsigned char* elements = nullptr;
    if (!mapArrays(positions, colours, elements))
        return;
    const AiStandInArrays arrays = keptArrays(positions, colours);
    bool gain = false;
    std::vector<GLuint> indices;
    for (const KeptDraw& d : m_draws) {
        const bool fine = d.size >= kAiGlKeptDetailPixels * pixel;
        const GLsizei count = fine ? d.count : d.coarseCount;
        if (d.direct || d.mode != GL_LINES || count == 0) {
            level.draws.push_back(d);
            continue;
        }
        indices.clear();
        appendIndices(d, elements + (fine ? d.first : d.coarseFirst), count, indices);
        const std::size_t shortEnds =
            aiStandInShortLinesFirst(arrays, indices.data(), indices.size() / 2, m_cells.smoothLinePixels * pixel);
        if (shortEnds == 0) {
            level.draws.push_back(d);
            continue;
        }
        gain = true;
        // The short ones, then the long ones, as the level's indices from the vertex 0.
        for (const auto& part :
             {std::make_pair(std::size_t(0), shortEnds), std::make_pair(shortEnds, indices.size())}) {
            if (part.first == part.second)
                continue;
            KeptDraw p = d;
            p.own = true;
            p.plain = part.first == 0;
            p.base = 0;
            p.type = GL_UNSIGNED_INT;
            p.first = p.coarseFirst = static_cast<GLuint>(level.elements.size() * sizeof(GLuint));
            p.count = p.coarseCount = static_cast<GLsizei>(part.second - part.first);
            level.elements.insert(level.elements.end(), indices.begin() + static_cast<std::ptrdiff_t>(part.first),
                                  indices.begin() + static_cast<std::ptrdiff_t>(part.second));
            level.draws.push_back(p);
        }
    }
    unmapArrays();
    level.recorded = !gain;
    if (!gain) {
        level.draws = {};
        level.elements = {};
        return;
    }
    uploadLevel(level);
}

void AiGlKeptLayer::tierDraws() {
    std::size_t pointCount = 0;
    for (const KeptDraw& d : m_draws)
        if (!d.direct && d.mode == GL_POINTS)
            pointCount += static_cast<std::size_t>(d.count + d.coarseCount);
    PointTiers points(pointCount);
    for (const KeptDraw& d : m_draws)
        if (!d.direct && d.mode == GL_POINTS) {
            for (GLsizei i = 0; i < d.count; ++i)
                points.add(d.block, &m_positions[3 * std::size_t(m_indices[d.first + i])]);
            for (GLsizei i = 0; i < d.coarseCount; ++i)
                points.add(d.block, &m_positions[3 * std::size_t(m_coarse[d.coarseFirst + i])]);
        }
    std::vector<KeptDraw> draws;
    std::vector<GLuint> fineLists, coarseLists;
    fineLists.reserve(m_indices.size());
    coarseLists.reserve(m_coarse.size());
    for (const KeptDraw& d : m_draws) {
        if (d.direct) {
            draws.push_back(d);
            continue;
        }
        const GLsizei n = d.mode == GL_POINTS ? 1 : d.mode == GL_LINES ? 2 : 3;
        const int parity = n == 1 ? 1 : 0;
        // The tier of a primitive: above the highest at the points it touches, of its parity.
        auto below = [&](const GLuint* primitive) {
            int tier = 0;
            for (GLsizei e = 0; e < n; ++e)
                if (const int* t = points.find(d.block, &m_positions[3 * std::size_t(primitive[e])]))
                    tier = std::max(tier, *t);
            return tier;
        };
        auto tierAbove = [&](int tier) {
            if (tier % 2 != parity)
                ++tier;
            return tier >= kMaxTiers ? kMaxTiers - 2 + parity : tier;
        };
        auto raise = [&](const GLuint* primitive, int tier) {
            for (GLsizei e = 0; e < n; ++e)
                if (int* t = points.find(d.block, &m_positions[3 * std::size_t(primitive[e])]))
                    *t = std::max(*t, tier);
        };
        auto start = [&](int tier) {
            KeptDraw p = d;
            p.first = static_cast<GLuint>(fineLists.size());
            p.coarseFirst = static_cast<GLuint>(coarseLists.size());
            p.count = p.coarseCount = 0;
            p.tier = static_cast<unsigned char>(tier);
            for (int k = 0; k < 3; ++k) {
                p.boxMin[k] = 1e30f;
                p.boxMax[k] = -1e30f;
            }
            draws.push_back(p);
        };
        auto extend = [&](const GLuint* primitive) {
            KeptDraw& p = draws.back();
            for (GLsizei e = 0; e < n; ++e)
                for (int k = 0; k < 3; ++k) {
                    p.boxMin[k] = std::min(p.boxMin[k], m_positions[3 * std::size_t(primitive[e]) + k]);
                    p.boxMax[k] = std::max(p.boxMax[k], m_positions[3 * std::size_t(primitive[e]) + k]);
                }
        };
        const GLuint* fine = m_indices.data() + d.first;
        const GLuint* coarse = m_coarse.data() + d.coarseFirst;
        if (d.levels) {
            // Its two lists differ: the draw stays whole, in the tier the highest of its primitives needs.
            int tier = 0;
            for (GLsizei i = 0; i + n <= d.count; i += n)
                tier = std::max(tier, below(fine + i));
            for (GLsizei i = 0; i + n <= d.coarseCount; i += n)
                tier = std::max(tier, below(coarse + i));
            tier = tierAbove(tier);
            start(tier);
            std::copy(d.boxMin, d.boxMin + 3, draws.back().boxMin);
            std::copy(d.boxMax, d.boxMax + 3, draws.back().boxMax);
            for (GLsizei i = 0; i + n <= d.count; i += n)
                raise(fine + i, tier);
            for (GLsizei i = 0; i + n <= d.coarseCount; i += n)
                raise(coarse + i, tier);
            fineLists.insert(fineLists.end(), fine, fine + d.count);
            coarseLists.insert(coarseLists.end(), coarse, coarse + d.coarseCount);
            draws.back().count = d.count;
            draws.back().coarseCount = d.coarseCount;
            continue;
        }
        // Its lists are one: split where the tier changes.
        int current = -1;
        for (GLsizei i = 0; i + n <= d.count; i += n) {
            const int tier = tierAbove(below(fine + i));
            raise(fine + i, tier);
            if (tier != current) {
                start(tier);
                current = tier;
            }
            extend(fine + i);
            fineLists.insert(fineLists.end(), fine + i, fine + i + n);
            coarseLists.insert(coarseLists.end(), fine + i, fine + i + n);
            draws.back().count += n;
            draws.back().coarseCount += n;
        }
    }
    m_draws.swap(draws);
    m_indices.swap(fineLists);
    m_coarse.swap(coarseLists);
}

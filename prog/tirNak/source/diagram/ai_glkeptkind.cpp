// The buffer functions are declared by the GL headers only on request; they must be before any GL header.
#define GL_GLEXT_PROTOTYPES 1
#include "diagram/ai_glkeptkind.h"

#include "ai_glplainlines.h"
#include "ai_glroundpoints.h"
#include "ai_glstandin.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Slots of the vertices met last while the vertices are shared: 2^12.
constexpr int kSharedSlotBits = 12;
constexpr std::size_t kSharedSlots = std::size_t(1) << kSharedSlotBits;

// Borrows the vectors' storage: the result holds only while neither vector is resized or freed, so
// buildSlot makes it anew in each call.
AiStandInArrays arraysOf(const std::vector<float>& positions, const std::vector<std::uint32_t>& rgba) {
    return {positions.data(),
            3 * sizeof(float),
            reinterpret_cast<const unsigned char*>(rgba.data()),
            sizeof(std::uint32_t),
            {0.0, 0.0, 0.0}};
}

} // namespace

// A level in the making: the lines joined, then thinned, piece by piece.
struct AiGlKeptKind::LevelWork {
    bool plain = false;
    int index = 0;
    bool started = false;
    // Starts as a copy of the recorded indices and is reduced in place; the level gets it only
    // when all stages are done.
    std::vector<std::uint32_t> indices;
    std::unique_ptr<AiStandInJoinWork> joining;
    std::unique_ptr<AiStandInKeptWork> thinning;
};

AiGlKeptKind::AiGlKeptKind() : m_levelPiece(kAiGlLevelPiece) {}

// Defined here because deleting the held LevelWork needs its complete type.
AiGlKeptKind::~AiGlKeptKind() = default;

// Takes three floats in positions for each colour in rgba and needs a current GL context. Built
// levels and unfinished work go, since their indices name vertices of the old arrays. When GL
// gives no buffer, draw() does nothing.
void AiGlKeptKind::set(unsigned mode, float size, const std::vector<float>& positions,
                       const std::vector<std::uint32_t>& rgba, const AiGlKeptKindCells& cells) {
    m_mode = mode;
    m_size = size;
    m_cells = cells;
    m_levels.assign(std::max(cells.levels, 0), Level());
    m_plainLevels.assign(std::max(cells.plainOctaves, 0), Level());
    m_recorded = Level();
    m_recorded.built = true;
    m_levelWork.reset();
    // Must follow the reset of m_recorded, whose indices it fills, and precede the upload, which
    // reads the shared arrays.
    shareVertices(positions, rgba);
    if (m_buffer == 0)
        glGenBuffers(1, &m_buffer);
    if (m_buffer == 0)
        return;
    const std::size_t positionBytes = m_positions.size() * sizeof(float);
    const std::size_t colourBytes = m_rgba.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // One buffer holds all positions, then all colours: 100 vertices put the colours at byte 1200
    // of 1600. draw() relies on the same offset.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + colourBytes), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), m_positions.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes), static_cast<GLsizeiptr>(colourBytes),
                    m_rgba.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Stores equal vertices once and records the order by index: lines A-B and B-C come in as four
// vertices and leave three, with indices 0 1 1 2.
void AiGlKeptKind::shareVertices(const std::vector<float>& positions, const std::vector<std::uint32_t>& rgba) {
    m_positions.clear();
    m_rgba.clear();
    std::vector<std::uint32_t>& indices = m_recorded.indices;
    indices.clear();
    indices.reserve(rgba.size());
    // A vertex met again soon (the ends of lines that meet) is found in its slot; a slot taken by another vertex is
    // overwritten, which costs a second copy of a vertex, never a wrong one.
    struct Slot {
        std::uint32_t key[4];
        std::uint32_t index;
    };
    std::vector<Slot> slots(kSharedSlots, Slot{{0, 0, 0, 0}, ~0u});
    for (std::size_t v = 0; v < rgba.size(); ++v) {
        std::uint32_t key[4];
        // Compares bits, not values: 0.0 and -0.0 stay two vertices, and a NaN matches the same
        // NaN.
        std::memcpy(key, &positions[3 * v], 3 * sizeof(float));
        key[3] = rgba[v];
        std::uint64_t h = 0;
        for (std::uint32_t k : key)
            h = (h ^ k) * 0x9E3779B97F4A7C15ull;
        // The top 12 bits of the product choose one of the 4096 slots.
        Slot& slot = slots[h >> (64 - kSharedSlotBits)];
        // The index ~0u marks an unused slot; without that test a vertex of all zero bits would
        // match the zeroed key of an empty slot.
        if (slot.index != ~0u && std::equal(key, key + 4, slot.key)) {
            indices.push_back(slot.index);
            continue;
        }
        const std::uint32_t index = static_cast<std::uint32_t>(m_rgba.size());
        m_positions.insert(m_positions.end(), positions.begin() + 3 * v, positions.begin() + 3 * v + 3);
        m_rgba.push_back(rgba[v]);
        std::copy(key, key + 4, slot.key);
        slot.index = index;
        indices.push_back(index);
    }
}

// Empties the slots but keeps their number, the recorded indices and the vertex buffer, so levels
// can be built again without set().
void AiGlKeptKind::forgetLevels() {
    m_levels.assign(m_levels.size(), Level());
    m_plainLevels.assign(m_plainLevels.size(), Level());
    m_levelWork.reset();
}

// Finds the slot for a pixel size: a thinned level, or for lines finer than those a plain octave.
// False means that no slot fits and the recorded indices are to be drawn.
bool AiGlKeptKind::levelSlot(double pixel, bool& plain, int& index) const {
    index = aiStandInLevel(pixel, m_cells.finestCell, m_cells.linePixels, int(m_levels.size()));
    plain = index < 0;
    if (!plain)
        return true;
    // Points have no plain octaves: finer than the finest level they go out as recorded.
    if (m_mode != GL_LINES)
        return false;
    index = aiStandInOctave(pixel, m_cells.finestCell, m_cells.linePixels, int(m_plainLevels.size()));
    return index < int(m_plainLevels.size());
}

bool AiGlKeptKind::buildsLevelAt(double pixel) const {
    bool plain = false;
    int index = 0;
    return !m_positions.empty() && levelSlot(pixel, plain, index) &&
           !(plain ? m_plainLevels : m_levels)[std::size_t(index)].built;
}

// Does one piece of m_levelPiece; call it again until buildsLevelAt() turns false. A pixel size of
// another slot in between throws the unfinished work away.
void AiGlKeptKind::buildLevelAt(double pixel) {
    bool plain = false;
    int index = 0;
    if (buildsLevelAt(pixel) && levelSlot(pixel, plain, index))
        buildSlot(plain, index, m_levelPiece);
}

bool AiGlKeptKind::nearestBuiltSlot(bool& plain, int& index) const {
    // Points have no plain octaves.
    const int octaves = m_mode == GL_LINES ? int(m_plainLevels.size()) : 0;
    return aiStandInNearestBuiltSlot(plain, index, octaves, int(m_levels.size()), [this](bool p, int k) {
        return (p ? m_plainLevels : m_levels)[std::size_t(k)].built;
    });
}

// Gives the indices to draw at this pixel size. A missing level is built at once, or, while
// m_putOff is set, replaced by the nearest built one or the recorded indices, with m_levelPutOff
// telling that this happened.
const AiGlKeptKind::Level& AiGlKeptKind::level(double pixel) {
    bool plain = false;
    int index = 0;
    if (!levelSlot(pixel, plain, index))
        return m_recorded;
    const Level& l = slotLevel(plain, index);
    if (l.built)
        return l;
    if (m_putOff) {
        m_levelPutOff = true;
        return nearestBuiltSlot(plain, index) ? slotLevel(plain, index) : m_recorded;
    }
    if (beforeLevelBuild)
        beforeLevelBuild();
    // No limit on the work, so one call ends the level, also one that buildLevelAt() has begun. It
    // fills the slot that l refers to.
    buildSlot(plain, index, std::numeric_limits<std::size_t>::max());
    return l;
}

// Copies the recorded indices, joins lines, thins, and sorts short lines to the front. The budget
// goes to each joining or thinning step; when one is not finished the call returns false and the
// next call for the same slot resumes there.
bool AiGlKeptKind::buildSlot(bool plain, int index, std::size_t budget) {
    Level& level = slotLevel(plain, index);
    if (!m_levelWork || m_levelWork->plain != plain || m_levelWork->index != index) {
        m_levelWork.reset(new LevelWork);
        m_levelWork->plain = plain;
        m_levelWork->index = index;
        ++m_levelBuilds;
    }
    LevelWork& work = *m_levelWork;
    const AiStandInArrays arrays = arraysOf(m_positions, m_rgba);
    const int n = m_mode == GL_POINTS ? 1 : 2;
    // A pixel in the middle of the level: from cell / linePixels to twice that; an octave's likewise.
    const double cell = plain ? 0.0 : m_cells.finestCell * std::ldexp(1.0, index);
    // The factor sqrt(2) is the middle by ratio: finest cell 0.5 at index 3 gives cell 4, with
    // linePixels 2 a range of 2 to 4 and a pixel of 2.83.
    const double pixel =
        (plain ? m_cells.finestCell * std::ldexp(1.0, -index) : cell) / m_cells.linePixels * std::sqrt(2.0);
    std::vector<std::uint32_t>& out = work.indices;
    if (!work.started) {
        work.started = true;
        out = m_recorded.indices;
        // The pieces of a line that continue one another within the level's cells first join into one line: a piece
        // a fraction of a pixel long, drawn plain, leaves no pixel, and the stand-ins would keep only some of them.
        if (!plain && m_mode == GL_LINES)
            work.joining.reset(new AiStandInJoinWork(out.size() / 2, cell));
    }
    if (work.joining) {
        if (!work.joining->step(arrays, out.data(), budget))
            return false;
        out.resize(work.joining->joinedEnds());
        work.joining.reset();
    }
    if (!plain && !work.thinning) {
        // Points are thinned by their own size: cell 4 with pointPixels 1 and linePixels 2 gives
        // 2.
        const double own = m_mode == GL_POINTS ? cell * m_cells.pointPixels / m_cells.linePixels : cell;
        work.thinning.reset(new AiStandInKeptWork(out.size() / n, n, own));
    }
    if (work.thinning) {
        if (!work.thinning->step(arrays, out.data(), budget))
            return false;
        const std::vector<std::uint32_t> kept = work.thinning->take();
        std::vector<std::uint32_t> reduced;
        reduced.reserve(kept.size() * n);
        for (std::uint32_t p : kept)
            reduced.insert(reduced.end(), out.begin() + p * n, out.begin() + (p + 1) * n);
        out.swap(reduced);
        work.thinning.reset();
    }
    // The short lines first, plain, then the long ones.
    if (m_mode == GL_LINES)
        level.plainEnd = aiStandInShortLinesFirst(arrays, out.data(), out.size() / 2, m_cells.smoothLinePixels * pixel);
    // Only now does the level change, so a half-made one is never drawn.
    level.indices.swap(out);
    level.built = true;
    m_levelWork.reset();
    return true;
}

// Reads the indices from client memory, so no element array buffer may be bound.
void AiGlKeptKind::drawIndices(const std::uint32_t* indices, std::size_t count, bool plain) {
    // Smoothed lines go out in batches of an even size, so no line is split between two calls: a
    // limit of 1001 becomes 1000, and 2500 indices make calls of 1000, 1000 and 500.
    const bool smoothed = m_mode == GL_LINES && !plain && glIsEnabled(GL_LINE_SMOOTH);
    const std::size_t most =
        smoothed && m_cells.smoothedDrawVertices > 0 ? std::max(2, m_cells.smoothedDrawVertices / 2 * 2) : count;
    for (std::size_t from = 0; from < count; from += most)
        glDrawElements(m_mode, static_cast<GLsizei>(std::min(most, count - from)), GL_UNSIGNED_INT, indices + from);
    m_drawn += count;
}

void AiGlKeptKind::draw(double pixel, AiGlRoundPoints& round, bool standIns) {
    m_drawn = 0;
    m_levelPutOff = false;
    if (m_buffer == 0 || m_positions.empty())
        return;
    const Level& l = standIns ? level(pixel) : m_recorded;
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const void*>(m_positions.size() * sizeof(float)));
    // The pointers set above keep their buffer, so unbinding here does not affect the draw and
    // leaves no binding behind.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (m_mode == GL_POINTS) {
        glPointSize(m_size);
        // A wide point as a sprite: the alpha test keeps its transparent corners out of the depth buffer.
        const bool sprites = m_size > 1.0f && glIsEnabled(GL_POINT_SMOOTH);
        GLboolean alphaTest = GL_FALSE;
        GLint alphaFunc = GL_ALWAYS;
        GLfloat alphaRef = 0.0f;
        // Saves the caller's alpha test, function and reference first, to put them back after the
        // points are drawn.
        if (sprites) {
            alphaTest = glIsEnabled(GL_ALPHA_TEST);
            glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
            glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
            glAlphaFunc(GL_GREATER, 0.0f);
            glEnable(GL_ALPHA_TEST);
            round.draw(true);
        }
        drawIndices(l.indices.data(), l.indices.size(), false);
        if (sprites) {
            round.restore();
            glAlphaFunc(static_cast<GLenum>(alphaFunc), alphaRef);
            if (!alphaTest)
                glDisable(GL_ALPHA_TEST);
        }
        glPointSize(1.0f);
    } else {
        AiGlPlainLines smoothing;
        smoothing.draw(true);
        drawIndices(l.indices.data(), l.plainEnd, true);
        // Restored before the long lines, since drawIndices asks GL whether smoothing is on to
        // choose its batches.
        smoothing.restore();
        drawIndices(l.indices.data() + l.plainEnd, l.indices.size() - l.plainEnd, false);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

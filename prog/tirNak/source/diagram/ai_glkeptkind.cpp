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

namespace {

// Slots of the vertices met last while the vertices are shared: 2^12.
constexpr int kSharedSlotBits = 12;
constexpr std::size_t kSharedSlots = std::size_t(1) << kSharedSlotBits;

AiStandInArrays arraysOf(const std::vector<float>& positions, const std::vector<std::uint32_t>& rgba) {
    return {positions.data(),
            3 * sizeof(float),
            reinterpret_cast<const unsigned char*>(rgba.data()),
            sizeof(std::uint32_t),
            {0.0, 0.0, 0.0}};
}

} // namespace

void AiGlKeptKind::set(unsigned mode, float size, const std::vector<float>& positions,
                       const std::vector<std::uint32_t>& rgba, const AiGlKeptKindCells& cells) {
    m_mode = mode;
    m_size = size;
    m_cells = cells;
    m_levels.assign(std::max(cells.levels, 0), Level());
    m_plainLevels.assign(std::max(cells.plainOctaves, 0), Level());
    m_recorded = Level();
    m_recorded.built = true;
    shareVertices(positions, rgba);
    if (m_buffer == 0)
        glGenBuffers(1, &m_buffer);
    if (m_buffer == 0)
        return;
    const std::size_t positionBytes = m_positions.size() * sizeof(float);
    const std::size_t colourBytes = m_rgba.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + colourBytes), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), m_positions.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes), static_cast<GLsizeiptr>(colourBytes),
                    m_rgba.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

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
        std::memcpy(key, &positions[3 * v], 3 * sizeof(float));
        key[3] = rgba[v];
        std::uint64_t h = 0;
        for (std::uint32_t k : key)
            h = (h ^ k) * 0x9E3779B97F4A7C15ull;
        Slot& slot = slots[h >> (64 - kSharedSlotBits)];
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

void AiGlKeptKind::forgetLevels() {
    m_levels.assign(m_levels.size(), Level());
    m_plainLevels.assign(m_plainLevels.size(), Level());
}

AiGlKeptKind::Level& AiGlKeptKind::level(double pixel) {
    const int k = aiStandInLevel(pixel, m_cells.finestCell, m_cells.linePixels, m_cells.levels);
    if (k >= 0) {
        Level& l = m_levels[k];
        if (!l.built) {
            if (beforeLevelBuild)
                beforeLevelBuild();
            const double cell = m_cells.finestCell * std::ldexp(1.0, k);
            // A pixel in the middle of the level: from cell / linePixels to twice that.
            build(l, cell, cell / m_cells.linePixels * std::sqrt(2.0), true);
        }
        return l;
    }
    const int octave = aiStandInOctave(pixel, m_cells.finestCell, m_cells.linePixels, m_cells.plainOctaves);
    if (octave >= m_cells.plainOctaves || m_mode != GL_LINES)
        return m_recorded;
    Level& l = m_plainLevels[octave];
    if (!l.built) {
        if (beforeLevelBuild)
            beforeLevelBuild();
        build(l, 0.0, m_cells.finestCell * std::ldexp(1.0, -octave) / m_cells.linePixels * std::sqrt(2.0), false);
    }
    return l;
}

void AiGlKeptKind::build(Level& level, double cell, double pixel, bool reduce) {
    level.built = true;
    const AiStandInArrays arrays = arraysOf(m_positions, m_rgba);
    const int n = m_mode == GL_POINTS ? 1 : 2;
    std::vector<std::uint32_t>& out = level.indices;
    out = m_recorded.indices;
    if (reduce) {
        // The pieces of a line that continue one another within the level's cells first join into one line: a piece
        // a fraction of a pixel long, drawn plain, leaves no pixel, and the stand-ins would keep only some of them.
        if (m_mode == GL_LINES)
            out.resize(aiStandInJoinLines(arrays, out.data(), out.size() / 2, cell));
        const double own = m_mode == GL_POINTS ? cell * m_cells.pointPixels / m_cells.linePixels : cell;
        const std::vector<std::uint32_t> kept = aiStandInKept(arrays, out.data(), out.size() / n, n, own);
        std::vector<std::uint32_t> reduced;
        reduced.reserve(kept.size() * n);
        for (std::uint32_t p : kept)
            reduced.insert(reduced.end(), out.begin() + p * n, out.begin() + (p + 1) * n);
        out.swap(reduced);
    }
    // The short lines first, plain, then the long ones.
    if (m_mode == GL_LINES)
        level.plainEnd = aiStandInShortLinesFirst(arrays, out.data(), out.size() / 2, m_cells.smoothLinePixels * pixel);
}

void AiGlKeptKind::drawIndices(const std::uint32_t* indices, std::size_t count, bool plain) {
    const bool smoothed = m_mode == GL_LINES && !plain && glIsEnabled(GL_LINE_SMOOTH);
    const std::size_t most =
        smoothed && m_cells.smoothedDrawVertices > 0 ? std::max(2, m_cells.smoothedDrawVertices / 2 * 2) : count;
    for (std::size_t from = 0; from < count; from += most)
        glDrawElements(m_mode, static_cast<GLsizei>(std::min(most, count - from)), GL_UNSIGNED_INT, indices + from);
    m_drawn += count;
}

void AiGlKeptKind::draw(double pixel, AiGlRoundPoints& round, bool standIns) {
    m_drawn = 0;
    if (m_buffer == 0 || m_positions.empty())
        return;
    const Level& l = standIns ? level(pixel) : m_recorded;
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const void*>(m_positions.size() * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (m_mode == GL_POINTS) {
        glPointSize(m_size);
        // A wide point as a sprite: the alpha test keeps its transparent corners out of the depth buffer.
        const bool sprites = m_size > 1.0f && glIsEnabled(GL_POINT_SMOOTH);
        GLboolean alphaTest = GL_FALSE;
        GLint alphaFunc = GL_ALWAYS;
        GLfloat alphaRef = 0.0f;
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
        smoothing.restore();
        drawIndices(l.indices.data() + l.plainEnd, l.indices.size() - l.plainEnd, false);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

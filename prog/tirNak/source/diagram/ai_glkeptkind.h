// One kind of a 3D diagram's picture (its thin lines, or its points of one size) kept in a vertex buffer and drawn,
// away from the finest zoom, through the stand-in levels the other 3D views use: of the lines or points of one colour
// whose ends share their cells (a fraction of a pixel) only the last drawn, which paints the pixels of all; lines too
// short to show their smoothing plain; wide points as round sprites. Each level is made the first time a frame needs
// it (a step's frame leaves it to idle time, in pieces), and kept until the kind is set again.
#ifndef TIRNAK_DIAGRAM_AI_GLKEPTKIND_H
#define TIRNAK_DIAGRAM_AI_GLKEPTKIND_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AiGlRoundPoints;

// The levels of cells a kind is drawn at.
struct AiGlKeptKindCells {
    // The finest cells (metres); each level doubles them.
    double finestCell;
    int levels;
    // Cells of lines at most this fraction of a pixel, of points this one.
    double linePixels;
    double pointPixels;
    // Lines shorter than this many pixels go out without smoothing.
    double smoothLinePixels;
    // For this many octaves of the pixel below the finest level the short lines still go out plain.
    int plainOctaves;
    // Smoothed lines go out in draws of at most this many vertices (even).
    int smoothedDrawVertices;
};

class AiGlKeptKind {
public:
    AiGlKeptKind();
    ~AiGlKeptKind();
    AiGlKeptKind(const AiGlKeptKind&) = delete;
    AiGlKeptKind& operator=(const AiGlKeptKind&) = delete;

    // The kind anew (the GL context current): GL_LINES (vertex pairs) or GL_POINTS of size pixels (device), positions
    // (x, y, z each) and RGBA bytes per vertex. The buffers stay for the next set; they go with the context.
    void set(unsigned mode, float size, const std::vector<float>& positions, const std::vector<std::uint32_t>& rgba,
             const AiGlKeptKindCells& cells);
    // Draws the kind under the current matrices, where a pixel spans this many metres of the positions; wide points
    // through round. standIns off: every primitive as recorded, smoothed.
    void draw(double pixel, AiGlRoundPoints& round, bool standIns);
    // Vertices recorded (a vertex that ends several lines counted for each).
    std::size_t vertices() const { return m_recorded.indices.size(); }
    // Vertices the last draw drew.
    std::size_t drawn() const { return m_drawn; }
    // The levels made so far dropped, as a kind just set has none.
    void forgetLevels();
    // Called before a level is made at once: on a large bridge the diagram shows the busy cursor meanwhile.
    std::function<void()> beforeLevelBuild;
    // On: a draw that needs a level not built yet builds none; it draws the nearest level built (the primitives as
    // recorded where none suits) and notes it in levelPutOff(), for buildLevelAt in idle time.
    void putOffLevels(bool on) { m_putOff = on; }
    bool levelPutOff() const { return m_levelPutOff; }
    // Whether a draw at pixels of this size (metres) builds a level not built yet.
    bool buildsLevelAt(double pixel) const;
    // Builds a piece (setLevelPiece's work) of the level draws at pixels of this size take, where it is not built
    // yet: buildsLevelAt holds until the last piece. A draw that needs the level finishes it at once.
    void buildLevelAt(double pixel);
    // The work of a piece, in primitives: a few milliseconds.
    void setLevelPiece(std::size_t primitives) { m_levelPiece = primitives > 0 ? primitives : 1; }
    // How many levels the kind has begun to build: tests see which draw built one.
    int levelBuilds() const { return m_levelBuilds; }

private:
    // The indices a level draws: the short lines first (plain), then the others.
    struct Level {
        bool built = false;
        std::vector<std::uint32_t> indices;
        std::size_t plainEnd = 0;
    };
    // The vertices stored once where lines meet (by position and colour), and the recorded indices into them: the
    // pieces of a line cut by faces join again at a level.
    void shareVertices(const std::vector<float>& positions, const std::vector<std::uint32_t>& rgba);
    // The level a draw at this pixel takes (one built in its place where the draw puts its own off).
    const Level& level(double pixel);
    // The slot of the level a pixel takes: a level of cells (plain false) or an octave of plain lines below the finest
    // one (plain true); false for the primitives as recorded.
    bool levelSlot(double pixel, bool& plain, int& index) const;
    Level& slotLevel(bool plain, int index) { return (plain ? m_plainLevels : m_levels)[std::size_t(index)]; }
    // The slot drawn in place of one not built, into plain and index (aiStandInNearestBuiltSlot); false for none.
    bool nearestBuiltSlot(bool& plain, int& index) const;
    // Builds the level of a slot, or the part of it the budget (primitives) allows; true once built.
    bool buildSlot(bool plain, int index, std::size_t budget);
    void drawIndices(const std::uint32_t* indices, std::size_t count, bool plain);

    unsigned m_mode = 0;
    float m_size = 1.0f;
    AiGlKeptKindCells m_cells{};
    std::vector<float> m_positions;
    std::vector<std::uint32_t> m_rgba;
    std::vector<Level> m_levels;      // by level of cells
    std::vector<Level> m_plainLevels; // by octave below the finest level
    Level m_recorded;                 // every primitive as recorded, smoothed
    unsigned m_buffer = 0;
    std::size_t m_drawn = 0;
    bool m_putOff = false;
    bool m_levelPutOff = false;
    int m_levelBuilds = 0;
    std::size_t m_levelPiece;
    // The level being built in pieces.
    struct LevelWork;
    std::unique_ptr<LevelWork> m_levelWork;
};

#endif

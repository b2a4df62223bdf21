// Stand-in levels of a kept 3D scene, without a window: which level of cells a pixel takes, and which points and lines
// a level keeps. The 3D views of lumVar and hastRove keep their scenes in vertex arrays and draw, away from the finest
// zoom, only what a pixel can show: of the points or lines of one colour whose ends share their cells (a fraction
// of a pixel) the last drawn paints the pixels of all.
#ifndef VELTRIX_TRIXVELGL_AI_GLSTANDIN_H
#define VELTRIX_TRIXVELGL_AI_GLSTANDIN_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The level of cells a pixel of this size (metres) is drawn at: cells of finestCell * 2^level, the largest of them
// at most cellPixels of a pixel. -1 for none: the pixel spans fewer than two cells of that fraction, or is no number.
// Any pixel size, an infinite one included (a camera of 1e308 over a narrow view), gives 0 .. levels - 1 otherwise.
int aiStandInLevel(double pixel, double finestCell, double cellPixels, int levels);

// The octave below the finest level of a pixel too fine for any level: 0 while cellPixels of it span from one finest
// cell up, o from finestCell * 2^-o to twice that; octaves for a pixel finer than the last octave's, for none and for
// what is no number.
int aiStandInOctave(double pixel, double finestCell, double cellPixels, int octaves);

// Of levels 0 .. count - 1, finer first, the one a frame draws in place of wanted while wanted is not built (a wheel
// step's frame, which leaves the building to idle time): the nearest built (of two as near, the finer), a coarser one
// only next to wanted, where its cells are at most twice as large; -1 for none (the finest detail, always at hand).
template <class Built> int aiStandInNearestBuilt(int wanted, int count, const Built& built) {
    for (int away = 1; away <= wanted; ++away) {
        if (built(wanted - away))
            return wanted - away;
        if (away == 1 && wanted + 1 < count && built(wanted + 1))
            return wanted + 1;
    }
    return wanted == 0 && count > 1 && built(1) ? 1 : -1;
}

// aiStandInNearestBuilt over the slots of a view's levels in one row: `octaves` octaves of plain lines below the finest
// level (the finest last), then `levels` levels of cells, finer first; built(plain, index) tells whether a slot is
// built. The slot drawn in place of plain and index, into them; false for none (the finest detail).
template <class Built>
bool aiStandInNearestBuiltSlot(bool& plain, int& index, int octaves, int levels, const Built& built) {
    auto slot = [octaves](int at, bool& p, int& k) {
        p = at < octaves;
        k = p ? octaves - 1 - at : at - octaves;
    };
    const int nearest =
        aiStandInNearestBuilt(plain ? octaves - 1 - index : octaves + index, octaves + levels, [&](int at) {
            bool p = false;
            int k = 0;
            slot(at, p, k);
            return built(p, k);
        });
    if (nearest < 0)
        return false;
    slot(nearest, plain, index);
    return true;
}

// The size (metres) of a pixel of a view this many pixels wide under an orthographic camera of this length.
double aiStandInPixelSize(double length, int viewportWidth);

// The cell of a coordinate (metres) among cells of this size; coordinates beyond the integers take the outermost.
long long aiStandInCell(double coordinate, double cell);

// Vertices as a view keeps them: three float coordinates relative to an origin and four colour bytes each, at their
// strides (bytes from one vertex to the next).
struct AiStandInArrays {
    const float* positions;
    std::size_t positionStride;
    const unsigned char* rgba;
    std::size_t rgbaStride;
    double origin[3];
};

// Of the primitives (vertices vertices each: 1 points, 2 lines), each given by that many indices into the arrays in
// drawing order, the ordinals of those a level of cells of this size (metres) keeps, ascending: of those that share
// their colour and the cells of their ends (a line's in either order) only the last, which, drawn in its place,
// paints the pixels of all. Any other primitive size keeps every primitive. Opaque lines shorter than
// anyColourBelow (metres), and opaque points where pointsAnyColour, share their key whatever their colours: the last
// paints, within the cells, the pixels of all in its own.
std::vector<std::uint32_t> aiStandInKept(const AiStandInArrays& arrays, const std::uint32_t* indices,
                                         std::size_t primitives, int vertices, double cell, double anyColourBelow = 0.0,
                                         bool pointsAnyColour = false);

// The work of a piece of a level built in idle time, in primitives: a few milliseconds.
constexpr std::size_t kAiGlLevelPiece = std::size_t(1) << 16;

// aiStandInKept in pieces, so that a level of a million lines can be built over idle events, none of them long
// enough to hold up the input that comes meanwhile. Every step reads the same arrays and indices (they may have moved
// in memory between steps, not changed); aiStandInKept is this work done in one step.
class AiStandInKeptWork {
public:
    AiStandInKeptWork(std::size_t primitives, int vertices, double cell, double anyColourBelow = 0.0,
                      bool pointsAnyColour = false);
    // Goes on for about `budget` primitives' worth of work (the part done taken from it); true once done.
    bool step(const AiStandInArrays& arrays, const std::uint32_t* indices, std::size_t& budget);
    // The ordinals kept, ascending, once done.
    std::vector<std::uint32_t> take() { return std::move(m_kept); }

private:
    enum Phase { Hash, Scatter, Buckets, Collect, Done };
    Phase m_phase = Hash;
    std::size_t m_primitives;
    int m_vertices;
    double m_cell, m_anyColourBelow;
    bool m_pointsAnyColour;
    int m_bucketBits = 0;
    std::size_t m_next = 0;              // where the phase goes on
    std::vector<std::uint64_t> m_hashes; // by ordinal
    std::vector<std::size_t> m_bucketFrom, m_bucketFill;
    // By bucket, then by hash and ordinal in each: the hash's low half above the ordinal. Not zeroed at its making:
    // the memory is touched piece by piece as it is filled.
    std::unique_ptr<std::uint64_t[]> m_sorted;
    std::vector<bool> m_keep;
    std::vector<std::uint32_t> m_kept;
};

// Of the points or lines (vertices indices each into the arrays, in drawing order), the ordinals of those that stay,
// ascending: an opaque point, or an opaque line shorter than shorterThan (metres) and at least twice distance long,
// whose every end lies within distance (metres) of an end of one drawn after it that stays, whatever their colours,
// goes: the later one paints all of its pixels but those of a rim or a step of the rounding narrower than that.
// Translucent points and lines, and other lines, all stay and stand in for none.
std::vector<std::uint32_t> aiStandInApart(const AiStandInArrays& arrays, const std::uint32_t* indices,
                                          std::size_t primitives, int vertices, double distance,
                                          double shorterThan = 0.0);

// Of at most longest parts laid one after the other (the sub-segments of a segment), each at most partLength (metres)
// long, every how many a boundary between them is drawn under pixels of this size (metres): longest (only the ends)
// where all of them together span at most gapPixels pixels, else the largest power of two below it whose parts do, so
// that a boundary left out lies within half that of one drawn; 1 (every boundary) where a part spans more than half,
// and for what is no number.
int aiStandInStride(double partLength, double pixel, double gapPixels, int longest);

// Lines shorter than this many pixels go out without smoothing, in every 3D view: too short for the steps that
// smoothing hides to show, and the software renderer spends five times as long on a smoothed line.
constexpr double kAiStandInPlainLinePixels = 4.0;

// Reorders the lines (index pairs into the arrays) so that those shorter than length (metres) come first, each group
// in its order; returns how many indices the short ones take.
std::size_t aiStandInShortLinesFirst(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t lines,
                                     double length);

// Joins the lines (index pairs into the arrays, in drawing order) that continue one another through a vertex they
// share into one line: where the two lines and the vertex have one colour and every vertex passed over lies within
// tolerance (metres) of the joined line, which paints their pixels in one line instead of many (the faces of a segment
// cut its edges into pieces a fraction of a pixel long). Each joined line goes out where the last of its pieces went.
// Returns how many indices stay, at the front of indices.
std::size_t aiStandInJoinLines(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t lines,
                               double tolerance);

// aiStandInJoinLines in pieces, for a level built over idle events: every step reads the same arrays and indices (they
// may have moved in memory between steps, not changed); the last writes the joined lines to the front of indices.
class AiStandInJoinWork {
public:
    AiStandInJoinWork(std::size_t lines, double tolerance);
    // Goes on for about `budget` primitives' worth of work (the part done taken from it); true once done.
    bool step(const AiStandInArrays& arrays, std::uint32_t* indices, std::size_t& budget);
    // How many indices stay, at the front of indices, once done.
    std::size_t joinedEnds() const { return m_joinedEnds; }

private:
    enum Phase { Ends, Pairs, OpenChains, ClosedChains, Write, Done };
    struct Joined {
        std::uint32_t a, b;
        std::size_t last; // the last of its pieces in drawing order
    };
    // Walks the chain of linked lines from the end `in` of line, joining as far as the vertices passed over stay
    // within the tolerance; the work it took.
    std::size_t walk(const AiStandInArrays& arrays, const std::uint32_t* indices, std::size_t line, std::uint32_t in);

    Phase m_phase = Ends;
    std::size_t m_lines;
    double m_tolerance;
    std::size_t m_next = 0; // where the phase goes on
    std::size_t m_joinedEnds;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_ends; // by vertex: the vertex and the end (2 line + e)
    std::vector<std::uint32_t> m_link;                           // by end: the end of the line that continues it there
    std::vector<bool> m_walked;
    std::vector<Joined> m_joined;
    std::vector<std::uint32_t> m_passed;
};

// A round point as a frame draws it: its centre in window pixels, its window depth (0 at the near plane, 1 at the far;
// smaller is nearer), its radius in pixels, the run of draws it belongs to (a draw that blends what it paints into
// what lies beneath and writes its depth, a smoothed line, ends a run), and how far the depth and the centre (pixels)
// the renderer works out for it may lie from these.
struct AiScreenPoint {
    double x, y, z;
    double radius;
    unsigned run = 0;
    double depthError = 0.0;
    double placeError = 0.0;
};

// Of opaque round points drawn in this order into a view of width x height pixels (the depth test passing the nearer
// and the later of equals), which may show: 1, or 0 where at every pixel centre within radius + margin of its own a
// point of its run, within its radius - margin of that centre, lies nearer (drawn before or after it) by more than
// both depth errors and depthSlack (the depth buffer's step), or one drawn after it lies at the same depth and place;
// each place as far off as its error. Such a point changes no pixel whatever else opaque is drawn: the depth test
// keeps, at each pixel, the last of the nearest (a blended fragment between the two that hid the later one would show
// what lay beneath it, hence the runs). Pixels outside the view do not count, nor do points that the renderer may
// clip away: their centres outside the view or beyond the near or the far plane.
struct AiPointsShownGrid;
std::vector<char> aiPointsShown(const std::vector<AiScreenPoint>& points, int width, int height, double margin,
                                double depthSlack, AiPointsShownGrid* reuse = nullptr);

// The clip transform (column major, clip = toClip p) of vertices shifted by shift under a projection and a model
// view, as a renderer composes it, and the same product of the matrices' magnitudes (|projection| |model view|
// |shift|), which bounds every sum the renderer rounds on the way: aiWindowError takes it.
void aiShiftedClip(const double* projection, const double* view, const double* shift, double* toClip, double* bounds);

// How far the window place (pixels, in a viewport of width x height) and depth a renderer gives a vertex at p may lie
// from those its clip coordinates in doubles (clip) give: the renderer composes the matrices and transforms the
// vertex in floats, each sum rounded within a few float steps of the magnitudes it adds (bounds, from aiShiftedClip).
// The rounding of the window's own scale and offset in floats, a few thousandths of a pixel, is the caller's.
struct AiWindowError {
    double place = 0.0;
    double depth = 0.0;
};
// Roundings of a float sum, each within half a float step of the magnitudes summed: the shift's product with the
// model view (3 terms), the projection's with that (4) and the vertex's transform (4), with room to spare.
constexpr double kAiWindowTransformRoundings = 16.0;
// Inline: a frame asks it of every point, beside its own division by w.
inline AiWindowError aiWindowError(const double* bounds, const float* p, const double* clip, int width, int height) {
    constexpr double u = 1.0 / 16777216.0; // half a float step at 1
    const double a[3] = {std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])};
    double sum[4];
    for (int row = 0; row < 4; ++row)
        sum[row] = bounds[row] * a[0] + bounds[4 + row] * a[1] + bounds[8 + row] * a[2];
    // w is exact where it is the constant alone (an orthographic camera).
    const bool exactW = !(sum[3] > 0.0);
    const double w = exactW ? 0.0 : sum[3] + bounds[15];
    const double size = std::fabs(clip[3]);
    // A normalised coordinate: its row's and w's roundings, then the division by w (none where w is exact).
    auto normalised = [&](int row) {
        const double v = std::fabs(clip[row] / clip[3]);
        return kAiWindowTransformRoundings * u * (sum[row] + bounds[12 + row] + v * w) / size + (exactW ? 0.0 : u * v);
    };
    AiWindowError e;
    // The window's half and half: the half rounds within half a float step below 1.
    e.depth = 0.5 * normalised(2) + 0.5 * u;
    e.place = 0.5 * std::max(width * normalised(0), height * normalised(1));
    if (!std::isfinite(e.depth) || !std::isfinite(e.place))
        e.depth = e.place = std::numeric_limits<double>::infinity();
    return e;
}

// A pixel grid aiPointsShown may keep between calls (a frame after the other) instead of making one each time.
struct AiPointsShownGrid {
    struct Cell {
        float depth;         // the farthest the nearest point that surely covers the pixel may lie
        std::uint32_t owner; // that point
        std::uint32_t stamp; // the run of the call that wrote the cell
    };
    std::vector<Cell> cells;
    std::uint32_t stamp = 0;
};

#endif

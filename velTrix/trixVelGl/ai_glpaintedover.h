// Points of a kept 3D scene that later ones paint over, and lines that later ones repeat, for one camera: the 3D views
// of lumVar and hastRove leave them out, which changes no pixel and saves drawing them.
#ifndef VELTRIX_TRIXVELGL_AI_GLPAINTEDOVER_H
#define VELTRIX_TRIXVELGL_AI_GLPAINTEDOVER_H

#include <cstdint>
#include <unordered_set>
#include <vector>

// A point of this width (pixels across) paints the pixels whose centres lie within its circle (round: a sprite of
// the round texture) or its square; the renderer's snapped centres and the texel a pixel reads move its rim by less
// than this (pixels). A pixel this near the rim counts as painted for a point left out and as unpainted for the point
// that would paint it instead.
double aiPointRimMargin(double width, bool round);

// Whether a line from (x0, y0) at window depth depth0 to (x1, y1) at depth1 (window pixels from the viewport's lower
// left corner; a point is a line from itself to itself) draws nothing over a depth buffer where the depth test passes
// what is as near or nearer: every pixel whose centre lies within reach of it (pixels) holds, in depths (columns x
// rows, from the lowest row up), a depth nearer than any the line may take there by a margin. A pixel outside the
// viewport or a depth not read (NaN) keeps it, and so does a line whose box holds more pixels than are worth the test.
bool aiHiddenByDepth(const float* depths, int columns, int rows, double x0, double y0, double depth0, double x1,
                     double y1, double depth1, double reach);

// Points go in from the last drawn to the first, each with its centre in window pixels from the viewport's lower left
// corner, its window depth (0 nearest .. 1 farthest), width (pixels) and colour. A point is painted over where every
// pixel it may paint (within the viewport) is surely painted by later points: of its colour at its depth or nearer,
// of another colour nearer by a margin (where two depths come out equal here, the renderer's rounding may put either
// in front), or by the same vertex; so that leaving it out changes no pixel, whatever opaque draws come between them.
// The depth test passes what is at the depth drawn or nearer; without one every later point paints over. A later
// point whose centre lies outside the viewport or the depth range may be clipped and paints over nothing. Points of a
// pixel and smoothed points, whose blended fringes show what is beneath them, must not go in (the first are never
// painted over). Lines with blended rims drawn after a point keep it where they may reach its pixels.
class AiPaintedOver {
public:
    // Over a viewport of columns x rows pixels.
    AiPaintedOver(int columns, int rows, bool round, bool depthTest);
    // A line drawn with a blended rim reaching this many pixels from it, after the points that go in next.
    void blendedLine(double x0, double y0, double x1, double y1, double reach);
    // Whether later points paint over this one; one that is not then paints over those that follow. Points of one
    // transform (0 and up; -1 for none known) at one window place, depth and width come from one vertex through it and
    // paint the same pixels, their rims too: a later one there paints over an earlier. Through different transforms
    // the renderer's roundings may move their rims apart.
    bool paintedOver(double x, double y, double depth, double width, std::uint32_t colour, int transform);

private:
    struct Nearest {
        double depth;
        std::uint32_t colour;
    };
    struct Place {
        double x, y, depth, width;
        int transform;
        bool operator==(const Place& o) const {
            return x == o.x && y == o.y && depth == o.depth && width == o.width && transform == o.transform;
        }
    };
    struct PlaceHash {
        std::size_t operator()(const Place& p) const;
    };
    int m_columns;
    int m_rows;
    bool m_round;
    bool m_depthTest;
    // Per pixel, the nearest depth and colour a point that went in surely paints it at (created with the first).
    std::vector<Nearest> m_nearest;
    std::unordered_set<Place, PlaceHash> m_places;
    // Per pixel, whether a blended line drawn after the points to come may reach it (created with the first line).
    std::vector<bool> m_blended;
    double m_blendedArea = 0.0;
    // Blended lines reaching more pixels than the viewport holds many times over keep every point to come.
    bool m_keepAll = false;
};

// Plain lines of a kept 3D scene that a later line repeats, for one camera. A line drawn unblended through the same
// transform from the same two positions (the same bits, in the same order) paints the same pixels at the same depths,
// so where the depth test passes what is as near as drawn (or there is none) the later one paints over every pixel of
// the earlier, whatever opaque draws come between them: the earlier is left out, which changes no pixel. Lines go in
// from the last drawn to the first; a draw that may blend between them (a smoothed line or point, a part drawn
// directly) shows what it blends over, and is a barrier.
class AiRepeatedLines {
public:
    // Whether a later line since the last barrier repeats this one (ends a, b of three floats, through transform);
    // one that is not then repeats those that follow.
    bool repeated(const float* a, const float* b, int transform);
    // What comes next was drawn before a draw that may blend: no line that went in repeats it.
    void barrier() { m_later.clear(); }

private:
    struct Line {
        std::uint32_t bits[7];
        bool operator==(const Line& o) const;
    };
    struct LineHash {
        std::size_t operator()(const Line& l) const;
    };
    std::unordered_set<Line, LineHash> m_later;
};

#endif

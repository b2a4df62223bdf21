#include "ai_glpaintedover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

struct Point {
    double x, y, depth, width;
    std::uint32_t colour;
    int transform; // -1: none known
};
// A line drawn with a blended rim after this many of the points.
struct Line {
    double x0, y0, x1, y1;
    std::size_t after;
};
struct Scene {
    int columns, rows;
    bool round, depthTest;
    double reach; // of the lines' rims
};

// Whether each point, in drawing order, is painted over: they go in from the last drawn to the first, each line
// before the points drawn before it.
std::vector<bool> paintedOver(const Scene& s, const std::vector<Point>& points, const std::vector<Line>& lines = {}) {
    AiPaintedOver over(s.columns, s.rows, s.round, s.depthTest);
    std::vector<bool> out(points.size(), false);
    for (std::size_t k = points.size() + 1; k-- > 0;) {
        for (const Line& l : lines)
            if (l.after == k)
                over.blendedLine(l.x0, l.y0, l.x1, l.y1, s.reach);
        if (k > 0)
            out[k - 1] = over.paintedOver(points[k - 1].x, points[k - 1].y, points[k - 1].depth, points[k - 1].width,
                                          points[k - 1].colour, points[k - 1].transform);
    }
    return out;
}

// A point is left out only where later points surely paint every pixel it may paint, within the viewport: of its
// colour at its depth or nearer, of another nearer by a margin, or the same vertex.
TEST(AiPaintedOver, APointIsLeftOutOnlyWhereLaterOnesPaintItsPixels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Points of one vertex array through one camera, four pixels across: (10.25, 10.25) in a viewport of 40 x 30,
    // colour 1 at depth 0.5.
    const Scene vertices = {40, 30, true, true, 1.5};
    const Point a = {10.25, 10.25, 0.5, 4.0, 1, 0};
    auto moved = [&a](double dx, double dy, double depth, std::uint32_t colour) {
        return Point{a.x + dx, a.y + dy, depth, a.width, colour, 0};
    };
    const double n = 0.45; // nearer
    // Markers of several draws, eight pixels across: the earlier at (20.3, 20.7), depth 0.5, in a viewport of 40 x 40.
    const Scene markers = {40, 40, true, true, 1.5};
    const Scene squares = {40, 40, false, true, 1.5};
    auto marker = [](double x, double y, double depth, double width, int transform = -1) {
        return Point{x, y, depth, width, 1, transform};
    };
    // The earlier marker under later ones alone on it or half a pixel off each way.
    auto around = [&](double x, double depth, double width) {
        return std::vector<Point>{marker(x, 20.7, 0.5, width),         marker(x, 20.2, depth, width),
                                  marker(x, 21.2, depth, width),       marker(x - 0.5, 20.7, depth, width),
                                  marker(x + 0.5, 20.7, depth, width), marker(x, 20.7, depth, width)};
    };
    const std::vector<bool> under = {true, false, false, false, false, false};
    const std::vector<bool> kept(6, false);
    std::vector<Point> ring = {marker(17.0, 20.0, 0.5, 8.0), marker(20.0, 20.0, 0.5, 8.0)};
    for (int k = 8; k-- > 0;)
        ring.push_back(marker(20.0 + std::cos(k * 0.785398), 20.0 + std::sin(k * 0.785398), 0.5, 8.0));
    std::vector<bool> ringOver(ring.size(), false);
    ringOver[1] = true;
    const struct {
        const char* what;
        Scene scene;
        std::vector<Point> points;
        std::vector<bool> over;
    } cases[] = {
        {"the same point again", vertices, {a, a}, {true, false}},
        {"an earlier one paints over nothing", vertices, {moved(0, 0, 0.5, 1), a}, {true, false}},
        {"the same vertex in another colour", vertices, {a, moved(0, 0, 0.5, 2)}, {true, false}},
        {"a later one farther", vertices, {a, moved(0, 0, 0.75, 1)}, {false, false}},
        {"a later one farther, without depth test",
         {40, 30, true, false, 1.5},
         {a, moved(0, 0, 0.75, 2)},
         {true, false}},
        {"a later one nearer, another colour", vertices, {a, moved(0, 0, n, 2)}, {true, false}},
        {"a later one a tenth of a pixel beside", vertices, {a, moved(0.1, 0, n, 1)}, {false, false}},
        {"four later ones a pixel around it, at its depth",
         vertices,
         {a, moved(-1, 0, 0.5, 1), moved(1, 0, 0.5, 1), moved(0, 1, 0.5, 1), moved(0, -1, 0.5, 1)},
         {true, false, false, false, false}},
        {"four of another colour at its depth",
         vertices,
         {a, moved(-1, 0, 0.5, 2), moved(1, 0, 0.5, 2), moved(0, 1, 0.5, 2), moved(0, -1, 0.5, 2)},
         {false, false, false, false, false}},
        {"four of another colour, nearer",
         vertices,
         {a, moved(-1, 0, n, 2), moved(1, 0, n, 2), moved(0, 1, n, 2), moved(0, -1, n, 2)},
         {true, false, false, false, false}},
        {"two later ones a pixel either side",
         vertices,
         {a, moved(-1, 0, n, 1), moved(1, 0, n, 1)},
         {true, false, false}},
        {"one a pixel aside leaves the far side", vertices, {a, moved(1, 0, n, 1)}, {false, false}},
        {"a pixel centre on its rim", vertices, {moved(0.25, 0.25, 0.5, 1), moved(0.25, 0.25, n, 1)}, {false, false}},
        {"the same point again at the viewport's edge",
         vertices,
         {moved(-9, 0, 0.5, 1), moved(-9, 0, 0.5, 1)},
         {true, false}},
        {"the later one centred outside the viewport",
         vertices,
         {moved(-11, 0, 0.5, 1), moved(-11, 0, 0.5, 1)},
         {false, false}},
        {"the later one outside the depth range", vertices, {a, moved(0, 0, -0.25, 1)}, {false, false}},
        {"the later one not a number", vertices, {a, moved(nan, 0, n, 1)}, {false, false}},
        {"the later one far outside", vertices, {a, moved(1e300, 0, n, 1)}, {false, false}},
        {"a viewport of no width", {0, 30, true, true, 1.5}, {a, a}, {false, false}},
        {"a viewport of negative width", {-1, 30, true, true, 1.5}, {a, a}, {false, false}},
        {"markers as near", markers, around(20.3, 0.5, 8.0), under},
        {"markers nearer", markers, around(20.3, 0.4, 8.0), under},
        {"markers farther", markers, around(20.3, 0.6, 8.0), kept},
        {"one marker on it, through another transform, whose rim may round otherwise",
         markers,
         {marker(20.3, 20.7, 0.5, 8.0, 1), marker(20.3, 20.7, 0.5, 8.0, 2)},
         {false, false}},
        {"one marker on it, through no transform known",
         markers,
         {marker(20.3, 20.7, 0.5, 8.0), marker(20.3, 20.7, 0.5, 8.0)},
         {false, false}},
        {"one marker on it, through the same transform",
         markers,
         {marker(20.3, 20.7, 0.5, 8.0, 1), marker(20.3, 20.7, 0.5, 8.0, 1)},
         {true, false}},
        {"markers of a pixel", markers, around(20.3, 0.5, 1.0), kept},
        {"markers at the viewport's edge", markers, around(2.0, 0.5, 8.0), kept},
        {"markers beyond the depth range", markers, around(20.3, 1.5, 8.0), kept},
        // A painted-over marker paints over nothing before it: the pixels beyond the ring stay the earlier one's.
        {"under a ring of markers a pixel apart, none of them on it", markers, ring, ringOver},
        // A square whose edges lie well between pixel centres under an equal one, and one whose edge lies near one.
        {"squares",
         squares,
         {marker(20.49, 20.25, 0.5, 8.0), marker(20.24, 20.26, 0.5, 8.0), marker(20.25, 20.25, 0.5, 8.0)},
         {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paintedOver(c.scene, c.points), c.over);
    }
    Point noWidth = a;
    noWidth.width = nan;
    EXPECT_EQ(paintedOver(vertices, {noWidth, noWidth}), std::vector<bool>(2, false));
    // A blended line drawn after the point, its rim within reach, keeps it; one farther away or drawn before it does
    // not.
    for (double off : {4.0, 9.0})
        for (std::size_t after : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "a line " << off << " pixels away after " << after << " points");
            EXPECT_EQ(paintedOver(vertices, {a, a}, {{0.0, a.y + off, 40.0, a.y + off, after}}),
                      (std::vector<bool>{off > 5.0 || after == 0, false}));
        }
    Scene wide = vertices;
    wide.reach = 40.0;
    EXPECT_EQ(paintedOver(wide, {a, a}, {{0.0, 0.0, 40.0, 30.0, 2}, {0.0, 30.0, 40.0, 0.0, 2}}),
              std::vector<bool>(2, false))
        << "lines reaching beyond the viewport many times";
}

// Round or square points drawn in order with the depth test "less or equal", as the renderer paints them: each pixel
// whose centre lies within the circle or the square; the index of the point each pixel shows, -1 for none.
struct DrawnPoint {
    double x, y, depth;
};
std::vector<int> paintPoints(const std::vector<DrawnPoint>& points, const std::vector<bool>& left, int size,
                             double width, bool round) {
    std::vector<int> shown(std::size_t(size) * size, -1);
    std::vector<double> depths(shown.size(), 1.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (left[i])
            continue;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column) {
                const double dx = column + 0.5 - points[i].x, dy = row + 0.5 - points[i].y;
                const std::size_t at = std::size_t(row) * size + column;
                const bool in = round ? dx * dx + dy * dy < width * width / 4
                                      : dx >= -width / 2 && dx < width / 2 && dy >= -width / 2 && dy < width / 2;
                if (in && points[i].depth <= depths[at]) {
                    depths[at] = points[i].depth;
                    shown[at] = static_cast<int>(i);
                }
            }
    }
    return shown;
}

TEST(AiPaintedOver, LeavingOutThePointsPaintedOverChangesNoPixelWhereverTheRendererRoundsTheCentres) {
    // Clusters of markers a pixel or so apart at a few depths, as a fitted view of a bridge shows its control points;
    // painted with their centres moved by up to 0.05 pixel (the renderer's rounding of centres and texels), round and
    // square (moved by up to 0.01 pixel).
    std::srand(7);
    auto random = [](double lo, double hi) { return lo + (hi - lo) * std::rand() / RAND_MAX; };
    const int size = 48;
    for (bool shape : {true, false}) {
        std::size_t left = 0, all = 0;
        for (int round = 0; round < 25; ++round) {
            std::vector<DrawnPoint> points;
            for (int i = 0; i < 60; ++i)
                points.push_back({random(8.0, 40.0), random(8.0, 40.0), 0.5 + 0.01 * (std::rand() % 3)});
            for (int i = 0; i < 60; ++i) {
                const DrawnPoint& p = points[std::size_t(std::rand()) % points.size()];
                points.push_back(
                    {p.x + random(-1.5, 1.5), p.y + random(-1.5, 1.5), p.depth - 0.01 * (std::rand() % 2)});
            }
            AiPaintedOver over(size, size, shape, true);
            std::vector<bool> out(points.size(), false);
            for (std::size_t i = points.size(); i-- > 0;)
                out[i] = over.paintedOver(points[i].x, points[i].y, points[i].depth, 8.0, 1, -1);
            for (int shift = 0; shift < 4; ++shift) {
                std::vector<DrawnPoint> moved = points;
                for (DrawnPoint& p : moved) {
                    const double by = shape ? 0.05 : 0.01;
                    p.x += random(-by, by);
                    p.y += random(-by, by);
                }
                const std::vector<bool> none(points.size(), false);
                ASSERT_EQ(paintPoints(moved, none, size, 8.0, shape), paintPoints(moved, out, size, 8.0, shape))
                    << round << " round " << shape;
            }
            for (bool o : out)
                left += o ? 1 : 0;
            all += points.size();
        }
        // Most of what lies under later points is found.
        EXPECT_GT(left, all / 5) << "of " << all << " round " << shape;
    }
}

} // namespace

// A line is left out only where a later one since the last barrier goes from the same two positions, bit for bit, in
// the same order, through the same transform: only then does the renderer paint the same pixels at the same depths.
TEST(AiRepeatedLines, ALineIsLeftOutOnlyWhereALaterOneRepeatsItExactly) {
    struct Drawn {
        float a[3], b[3];
        int transform; // -1: a barrier drawn here instead of a line
    };
    const float zero = 0.0f, negativeZero = -0.0f;
    const float next = std::nextafter(2.0f, 3.0f);
    const struct {
        const char* name;
        std::vector<Drawn> drawn; // in drawing order
        std::vector<bool> leftOut;
    } cases[] = {
        {"the same ends in their order", {{{1, 2, 3}, {4, 5, 6}, 0}, {{1, 2, 3}, {4, 5, 6}, 0}}, {true, false}},
        {"the ends swapped (the last pixel differs)",
         {{{1, 2, 3}, {4, 5, 6}, 0}, {{4, 5, 6}, {1, 2, 3}, 0}},
         {false, false}},
        {"another transform", {{{1, 2, 3}, {4, 5, 6}, 0}, {{1, 2, 3}, {4, 5, 6}, 1}}, {false, false}},
        {"an end a float apart", {{{1, 2, 3}, {4, 5, 6}, 0}, {{1, next, 3}, {4, 5, 6}, 0}}, {false, false}},
        {"zero and negative zero",
         {{{zero, 2, 3}, {4, 5, 6}, 0}, {{negativeZero, 2, 3}, {4, 5, 6}, 0}},
         {false, false}},
        {"a barrier between",
         {{{1, 2, 3}, {4, 5, 6}, 0}, {{}, {}, -1}, {{1, 2, 3}, {4, 5, 6}, 0}},
         {false, false, false}},
        {"a barrier before both",
         {{{}, {}, -1}, {{1, 2, 3}, {4, 5, 6}, 0}, {{1, 2, 3}, {4, 5, 6}, 0}},
         {false, true, false}},
        {"three times: all but the last",
         {{{1, 2, 3}, {4, 5, 6}, 2}, {{7, 8, 9}, {1, 2, 3}, 2}, {{1, 2, 3}, {4, 5, 6}, 2}, {{1, 2, 3}, {4, 5, 6}, 2}},
         {true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AiRepeatedLines lines;
        std::vector<bool> leftOut(c.drawn.size(), false);
        for (std::size_t k = c.drawn.size(); k-- > 0;) {
            if (c.drawn[k].transform < 0)
                lines.barrier();
            else
                leftOut[k] = lines.repeated(c.drawn[k].a, c.drawn[k].b, c.drawn[k].transform);
        }
        EXPECT_EQ(leftOut, c.leftOut);
    }
}

// A 32 x 32 viewport cleared to the farthest depth, a square of slab at depth 0.4 over its columns and rows 8 to 23,
// and one pixel of it not read; and one of 128 x 128 wholly near.
TEST(AiHiddenByDepth, ALineOrPointIsHiddenOnlyWhereEveryPixelItMayReachHoldsANearerDepth) {
    std::vector<float> slab(32 * 32, 1.0f);
    for (int row = 8; row < 24; ++row)
        for (int column = 8; column < 24; ++column)
            slab[std::size_t(row) * 32 + std::size_t(column)] = 0.4f;
    slab[std::size_t(20) * 32 + 20] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> near(128 * 128, 0.1f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        const std::vector<float>* depths;
        double x0, y0, depth0, x1, y1, depth1, reach;
        bool hidden;
    } cases[] = {
        {"beneath the slab", &slab, 11.5, 12.5, 0.5, 18.5, 14.5, 0.6, 0.5, true},
        {"a point beneath it", &slab, 16.0, 14.0, 0.5, 16.0, 14.0, 0.5, 4.0, true},
        {"a point whose rim reaches past it", &slab, 16.0, 14.0, 0.5, 16.0, 14.0, 0.5, 6.0, false},
        {"on it", &slab, 11.5, 12.5, 0.4, 18.5, 14.5, 0.4, 0.5, false},
        {"beneath it by less than the margin", &slab, 11.5, 12.5, 0.400001, 18.5, 14.5, 0.400001, 0.5, false},
        {"through it", &slab, 11.5, 12.5, 0.5, 18.5, 14.5, 0.3, 0.5, false},
        {"whose rim the slope takes in front", &slab, 10.5, 12.5, 0.41, 21.5, 12.5, 0.9, 0.5, false},
        {"reaching past its edge", &slab, 8.6, 12.5, 0.5, 18.5, 12.5, 0.5, 0.5, false},
        {"beside it", &slab, 2.5, 2.5, 0.5, 5.5, 5.5, 0.5, 0.5, false},
        {"over a depth not read", &slab, 16.5, 20.5, 0.5, 21.5, 20.5, 0.5, 0.5, false},
        {"past the viewport", &near, -0.5, 20.5, 0.5, 10.5, 20.5, 0.5, 0.5, false},
        {"with an end not a number", &slab, nan, 12.5, 0.5, 18.5, 14.5, 0.6, 0.5, false},
        {"with no depths", nullptr, 11.5, 12.5, 0.5, 18.5, 14.5, 0.6, 0.5, false},
        {"across a box of more pixels than are worth the test", &near, 2.5, 2.5, 0.5, 125.5, 125.5, 0.5, 0.5, false},
        {"across a box of fewer", &near, 2.5, 2.5, 0.5, 50.5, 50.5, 0.5, 0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int side = c.depths == &near ? 128 : 32;
        EXPECT_EQ(aiHiddenByDepth(c.depths ? c.depths->data() : nullptr, side, side, c.x0, c.y0, c.depth0, c.x1, c.y1,
                                  c.depth1, c.reach),
                  c.hidden);
    }
}

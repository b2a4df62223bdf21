#include "ai_glstandin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

TEST(AiGlStandIn, LevelOfAPixel) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double pixel, finest, fraction;
        int levels, level;
    };
    const Case cases[] = {
        {8e-3, 1e-3, 0.5, 40, 2},     // four cells of half a pixel
        {3.9e-3, 1e-3, 0.5, 40, -1},  // fewer than two: none
        {1.0, 1e-3, 0.5, 40, 8},      // 500 cells: 2^8 .. 2^9
        {0.25, 0.01, 1.0, 40, 4},     // 25 cells
        {1e300, 1e-3, 0.5, 40, 39},   // beyond the levels: the coarsest
        {inf, 1e-3, 0.5, 40, 39},     // a camera of 1e308 over a narrow view
        {1e308, 1e-300, 1.0, 40, 39}, // the quotient overflows
        {nan, 1e-3, 0.5, 40, -1},     {-1.0, 1e-3, 0.5, 40, -1},
        {0.0, 1e-3, 0.5, 40, -1},     {1.0, 0.0, 0.5, 40, 39}, // no finest cell: every pixel is infinitely many
        {1.0, 1e-3, 0.5, 0, -1},                               // no levels at all
        {1.0, 1e-3, 0.5, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiStandInLevel(c.pixel, c.finest, c.fraction, c.levels), c.level) << c.pixel << " " << c.finest;
}

TEST(AiGlStandIn, StrideOfPartsAlongALine) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double part, pixel;
        int longest, stride;
    };
    // Boundaries two pixels apart at most.
    const Case cases[] = {
        {0.3, 0.1, 16, 1},  // a part of three pixels stays
        {0.3, 0.29, 16, 1}, // just over a pixel: two would span more than two
        {0.3, 0.3, 16, 2},  // a pixel: every second boundary
        {0.3, 0.7, 16, 4},  // 0.43 pixels: four span 1.7
        {0.3, 4.7, 16, 16}, // far within a pixel: the longest stride, the ends only
        {0.3, 4.7, 10, 10}, // all ten within two pixels: the ends only
        {0.3, 0.7, 5, 4},   // five span 2.1 pixels: every fourth boundary
        {0.3, 0.7, 4, 4},
        {0.3, 0.2, 3, 1},
        {0.3, 4.7, 1, 1}, // a single part
        {0.3, 4.7, 0, 1},
        {0.0, 1.0, 16, 16}, // parts of no length
        {0.3, inf, 16, 16}, // an infinite pixel stops at the longest, however long
        {0.3, inf, 1 << 30, 1 << 30},
        {nan, 1.0, 16, 1},
        {0.3, nan, 16, 1},
        {-0.3, 1.0, 16, 1},
        {0.3, -1.0, 16, 1},
        {0.0, 0.0, 16, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiStandInStride(c.part, c.pixel, 2.0, c.longest), c.stride) << c.part << " " << c.pixel;
}

TEST(AiGlStandIn, CellOfACoordinate) {
    const long long lo = std::numeric_limits<long long>::min(), hi = std::numeric_limits<long long>::max();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(aiStandInCell(0.0, 1.0), 0);
    EXPECT_EQ(aiStandInCell(-0.5, 1.0), -1);
    EXPECT_EQ(aiStandInCell(2.5, 0.5), 5);
    EXPECT_EQ(aiStandInCell(1e300, 1e-3), hi);
    EXPECT_EQ(aiStandInCell(-1e300, 1e-3), lo);
    EXPECT_EQ(aiStandInCell(inf, 1.0), hi);
    EXPECT_EQ(aiStandInCell(1.0, 0.0), hi);
}

// Vertices as hastRove keeps them: position and colour interleaved.
struct Vertex {
    float xyz[3];
    unsigned char rgba[4];
};

std::vector<std::uint32_t> kept(const std::vector<Vertex>& v, const std::vector<std::uint32_t>& indices, int n,
                                double cell, double originX = 0.0) {
    const AiStandInArrays arrays{v.front().xyz, sizeof(Vertex), v.front().rgba, sizeof(Vertex), {originX, 0.0, 0.0}};
    return aiStandInKept(arrays, indices.data(), indices.size() / n, n, cell);
}

TEST(AiGlStandIn, KeepsTheLastOfOneColourAndCells) {
    const std::vector<Vertex> v = {
        {{0.1f, 0.1f, 0}, {255, 0, 0, 255}}, // 0
        {{0.2f, 0.3f, 0}, {255, 0, 0, 255}}, // 1: the cell of 0
        {{0.2f, 0.3f, 0}, {0, 255, 0, 255}}, // 2: the cell of 0, another colour
        {{1.5f, 0.1f, 0}, {255, 0, 0, 255}}, // 3: the next cell in x
        {{1.6f, 0.2f, 0}, {255, 0, 0, 255}}, // 4: the cell of 3
        {{0.9f, 0.9f, 0}, {255, 0, 0, 127}}, // 5: the cell of 0, another alpha
    };
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        int n;
        double cell, originX;
        std::vector<std::uint32_t> kept;
    };
    const Case cases[] = {
        {"points in one cell", {0, 1}, 1, 1.0, 0.0, {1}},
        {"points of two colours", {0, 2, 1}, 1, 1.0, 0.0, {1, 2}},
        {"colours differ in alpha", {0, 5}, 1, 1.0, 0.0, {0, 1}},
        {"points in two cells", {0, 3}, 1, 1.0, 0.0, {0, 1}},
        {"finer cells part them", {0, 1}, 1, 0.1, 0.0, {0, 1}},
        {"lines between the same cells, either way", {0, 3, 4, 1, 1, 4}, 2, 1.0, 0.0, {2}},
        {"a line within a cell and one across", {0, 1, 0, 3}, 2, 1.0, 0.0, {0, 1}},
        {"cells of two metres", {0, 3}, 1, 2.0, 0.0, {1}},
        {"the origin moves the cells", {0, 3}, 1, 2.0, 0.6, {0, 1}},
        {"triangles all stay", {0, 1, 3, 0, 1, 3}, 3, 1.0, 0.0, {0, 1}},
        {"nothing", {}, 2, 1.0, 0.0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> got = kept(v, c.indices, c.n, c.cell, c.originX);
        EXPECT_EQ(got, c.kept) << c.what;
    }
}

TEST(AiGlStandIn, FarCoordinatesAndSeparateArrays) {
    // As lumVar keeps them: positions and colours in arrays of their own, a block's origin far from the world's.
    const float positions[] = {0.f, 0.f, 0.f, 1e-4f, 0.f, 0.f, 3e38f, 0.f, 0.f};
    const std::uint32_t colours[] = {0xff0000ffu, 0xff0000ffu, 0xff0000ffu};
    const AiStandInArrays arrays{positions,
                                 3 * sizeof(float),
                                 reinterpret_cast<const unsigned char*>(colours),
                                 sizeof(std::uint32_t),
                                 {1e300, 0.0, 0.0}};
    const std::uint32_t indices[] = {0, 1, 2};
    // Every coordinate beyond the integers falls into the outermost cell: one point stays, nothing overflows.
    EXPECT_EQ(aiStandInKept(arrays, indices, 3, 1, 1e-3), (std::vector<std::uint32_t>{2}));
}

TEST(AiGlStandIn, ShortLinesFirst) {
    // Lines 0-1 (1 m), 2-3 (0.1 m), 4-5 (3 m), 6-7 (0.5 m), relative to a far origin.
    const float positions[] = {0, 0, 0, 1, 0, 0, 5, 5, 5, 5, 5.1f, 5, -1, 0, 0, 2, 0, 0, 0, 0, 9, 0, 0.3f, 9.4f};
    const std::uint32_t colours[8] = {};
    const AiStandInArrays arrays{positions,
                                 3 * sizeof(float),
                                 reinterpret_cast<const unsigned char*>(colours),
                                 sizeof(std::uint32_t),
                                 {1e6, 0.0, 0.0}};
    struct Case {
        double length;
        std::size_t shortEnds;
        std::vector<std::uint32_t> order;
    };
    const Case cases[] = {
        {0.6, 4, {2, 3, 6, 7, 0, 1, 4, 5}}, // each group in its order
        {1.0, 4, {2, 3, 6, 7, 0, 1, 4, 5}}, // a line as long as the length is not short
        {10.0, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0.0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> indices = {0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(aiStandInShortLinesFirst(arrays, indices.data(), 4, c.length), c.shortEnds) << c.length;
        EXPECT_EQ(indices, c.order) << c.length;
    }
}

TEST(AiGlStandIn, JoinsLinesThatContinueOneAnother) {
    const unsigned char red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    auto at = [&](float x, float y, const unsigned char* c = nullptr) {
        Vertex v{{x, y, 0.0f}, {255, 0, 0, 255}};
        if (c)
            std::copy(c, c + 4, v.rgba);
        return v;
    };
    const std::vector<Vertex> v = {
        at(0, 0),        // 0
        at(1, 0),        // 1
        at(2, 0),        // 2
        at(3, 0),        // 3
        at(1, 1),        // 4: above 1
        at(2, 0.05f),    // 5: 2 lifted a twentieth
        at(1, 0, green), // 6: 1 in another colour
        at(0, 0),        // 7: 0 again
        at(1, -1),       // 8: below 1
        at(0.5f, 0),     // 9: before 1, after 0
    };
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        double tolerance;
        std::vector<std::uint32_t> joined;
    };
    const Case cases[] = {
        {"pieces along a line", {0, 1, 1, 2, 2, 3}, 0.01, {0, 3}},
        {"in any direction and order", {3, 2, 1, 0, 2, 1}, 0.01, {3, 0}},
        {"a corner stays", {0, 1, 1, 4}, 0.01, {0, 1, 1, 4}},
        {"a bend within the tolerance", {0, 1, 1, 5}, 0.05, {0, 5}},
        {"a bend beyond it", {0, 1, 1, 5}, 0.01, {0, 1, 1, 5}},
        {"another colour at the joint", {0, 6, 6, 2}, 1.0, {0, 6, 6, 2}},
        {"a line that turns back", {0, 1, 1, 7}, 1.0, {0, 1, 1, 7}},
        {"a line inside another", {0, 9, 9, 1, 1, 9}, 1.0, {0, 1, 1, 9}},
        {"two lines crossing at a vertex", {4, 1, 0, 1, 1, 8, 1, 2}, 0.01, {4, 8, 0, 2}},
        {"the joined line where its last piece was", {0, 1, 4, 8, 1, 2}, 0.01, {4, 8, 0, 2}},
        {"a single line", {0, 1}, 0.01, {0, 1}},
        {"nothing", {}, 0.01, {}},
        {"no number for a tolerance", {0, 1, 1, 2}, std::numeric_limits<double>::quiet_NaN(), {0, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> indices = c.indices;
        const AiStandInArrays arrays{v.front().xyz, sizeof(Vertex), v.front().rgba, sizeof(Vertex), {0.0, 0.0, 0.0}};
        const std::size_t kept = aiStandInJoinLines(arrays, indices.data(), indices.size() / 2, c.tolerance);
        indices.resize(kept);
        EXPECT_EQ(indices, c.joined) << c.what;
    }
}

TEST(AiGlStandIn, JoinedLinesKeepEveryVertexPassedOverWithinTheTolerance) {
    // A quarter circle of radius 10 m in 90 pieces (a bend of a degree at each joint, 1.5 mm off the line of two
    // pieces): every line joined from them passes within the tolerance of the vertices it leaves out, and the lines
    // still run from one end of the arc to the other without a gap.
    std::vector<float> positions;
    for (int i = 0; i <= 90; ++i) {
        const double a = i * 3.14159265358979 / 180.0;
        positions.insert(positions.end(), {float(10 * std::cos(a)), float(10 * std::sin(a)), 0.0f});
    }
    const std::vector<std::uint32_t> colours(91, 0xff0000ffu);
    const AiStandInArrays arrays{positions.data(),
                                 3 * sizeof(float),
                                 reinterpret_cast<const unsigned char*>(colours.data()),
                                 sizeof(std::uint32_t),
                                 {1e6, 0.0, 0.0}};
    for (double tolerance : {0.001, 0.01, 0.1, 1.0}) {
        std::vector<std::uint32_t> indices;
        for (std::uint32_t i = 0; i < 90; ++i)
            indices.insert(indices.end(), {i, i + 1});
        indices.resize(aiStandInJoinLines(arrays, indices.data(), 90, tolerance));
        ASSERT_FALSE(indices.empty());
        EXPECT_EQ(indices.front(), 0u) << tolerance;
        EXPECT_EQ(indices.back(), 90u) << tolerance;
        for (std::size_t k = 0; k + 1 < indices.size(); k += 2) {
            if (k > 0)
                EXPECT_EQ(indices[k], indices[k - 1]) << tolerance;
            const std::uint32_t a = indices[k], b = indices[k + 1];
            ASSERT_LT(a, b);
            const double ax = positions[3 * a], ay = positions[3 * a + 1];
            const double dx = positions[3 * b] - ax, dy = positions[3 * b + 1] - ay;
            for (std::uint32_t i = a + 1; i < b; ++i) {
                const double px = positions[3 * i] - ax, py = positions[3 * i + 1] - ay;
                EXPECT_LE(std::fabs(px * dy - py * dx) / std::hypot(dx, dy), tolerance + 1e-6) << i;
            }
        }
        if (tolerance >= 0.01)
            EXPECT_LT(indices.size(), 90u) << tolerance;
    }
}

} // namespace

namespace {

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

} // namespace

TEST(AiHiddenPoints, APointIsHiddenOnlyUnderLaterPointsNoFartherThatCoverIt) {
    // Later points around the earlier one: alone on it or half a pixel off each way.
    const struct {
        const char* name;
        double x, depth; // of the later points; the earlier lies at (x, 20.7) and depth 0.5
        double width;
        bool around;
        bool hidden;
    } cases[] = {
        {"as near", 20.3, 0.5, 8.0, true, true},
        {"nearer", 20.3, 0.4, 8.0, true, true},
        {"farther", 20.3, 0.6, 8.0, true, false},
        {"one on it, whose rim may round otherwise", 20.3, 0.5, 8.0, false, false},
        {"points of a pixel", 20.3, 0.5, 1.0, true, false},
        {"at the viewport's edge", 2.0, 0.5, 8.0, true, false},
        {"beyond the depth range", 20.3, 1.5, 8.0, true, false},
    };
    for (const auto& c : cases) {
        AiHiddenPoints hidden(40, 40);
        const double offsets[5][2] = {{0, 0}, {0.5, 0}, {-0.5, 0}, {0, 0.5}, {0, -0.5}};
        for (int k = 0; k < (c.around ? 5 : 1); ++k)
            EXPECT_FALSE(hidden.hidden(c.x + offsets[k][0], 20.7 + offsets[k][1], c.depth, c.width, true)) << c.name;
        EXPECT_EQ(hidden.hidden(c.x, 20.7, 0.5, c.width, true), c.hidden) << c.name;
    }
    // Under a ring of later points a pixel apart, none of them on it.
    AiHiddenPoints ring(40, 40);
    for (int k = 0; k < 8; ++k)
        ring.hidden(20.0 + std::cos(k * 0.785398), 20.0 + std::sin(k * 0.785398), 0.5, 8.0, true);
    EXPECT_TRUE(ring.hidden(20.0, 20.0, 0.5, 8.0, true));
    // A hidden point hides nothing before it: the pixels beyond the ring stay the earlier point's.
    EXPECT_FALSE(ring.hidden(17.0, 20.0, 0.5, 8.0, true));
    // A square on a square whose edges lie well between pixel centres, and one whose edge lies near one.
    AiHiddenPoints squares(40, 40);
    EXPECT_FALSE(squares.hidden(20.25, 20.25, 0.5, 8.0, false));
    EXPECT_TRUE(squares.hidden(20.24, 20.26, 0.5, 8.0, false));
    EXPECT_FALSE(squares.hidden(20.49, 20.25, 0.5, 8.0, false));
}

TEST(AiHiddenPoints, LeavingOutTheHiddenPointsChangesNoPixelWhereverTheRendererRoundsTheCentres) {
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
            AiHiddenPoints hidden(size, size);
            std::vector<bool> out(points.size(), false);
            for (std::size_t i = points.size(); i-- > 0;)
                out[i] = hidden.hidden(points[i].x, points[i].y, points[i].depth, 8.0, shape);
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

#include "ai_glstandin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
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

// A wheel step's frame in place of a level not built: the nearest built, the finer of two as near, a coarser one only
// next to the level wanted; none (-1, the finest detail) where nothing suits.
TEST(AiGlStandIn, NearestBuiltLevel) {
    struct Case {
        const char* built; // '1' at each level built, finer first
        int wanted, nearest;
    };
    const Case cases[] = {
        {"00000", 2, -1}, // nothing built
        {"00010", 2, 3},  // the next coarser
        {"00001", 2, -1}, // two coarser: its cells twice a pixel
        {"01010", 2, 1},  // of two as near, the finer
        {"10000", 2, 0},  // any finer
        {"10001", 3, 4},  // the next coarser nearer than a finer three levels off
        {"01000", 0, 1},  // the finest wanted
        {"10", 1, 0},     // the coarsest wanted
        {"0", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.built);
        const std::string built = c.built;
        EXPECT_EQ(aiStandInNearestBuilt(c.wanted, int(built.size()), [&](int i) { return built.at(size_t(i)) == '1'; }),
                  c.nearest);
    }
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
                                double cell, double originX = 0.0, double anyColourBelow = 0.0,
                                bool pointsAnyColour = false) {
    const AiStandInArrays arrays{v.front().xyz, sizeof(Vertex), v.front().rgba, sizeof(Vertex), {originX, 0.0, 0.0}};
    return aiStandInKept(arrays, indices.data(), indices.size() / n, n, cell, anyColourBelow, pointsAnyColour);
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
        double anyColourBelow = 0.0;
        bool pointsAnyColour = false;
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
        {"short lines of two colours in one pair of cells", {0, 3, 2, 4, 1, 3}, 2, 1.0, 0.0, {2}, 2.0},
        {"lines of two colours in one pair of cells, too long", {0, 3, 2, 4, 1, 3}, 2, 1.0, 0.0, {1, 2}, 1.3},
        {"short lines of two colours apart", {0, 3, 2, 1}, 2, 1.0, 0.0, {0, 1}, 2.0},
        {"a translucent line keeps its colour", {5, 3, 0, 4}, 2, 1.0, 0.0, {0, 1}, 2.0},
        {"points keep their colours", {0, 2}, 1, 1.0, 0.0, {0, 1}, 2.0},
        {"opaque points of two colours in one cell", {2, 0, 1}, 1, 1.0, 0.0, {2}, 0.0, true},
        {"opaque points of two colours in two cells", {2, 3}, 1, 1.0, 0.0, {0, 1}, 0.0, true},
        {"a translucent point keeps its colour", {5, 0}, 1, 1.0, 0.0, {0, 1}, 0.0, true},
        {"lines keep their colours where only points share", {0, 3, 2, 4}, 2, 1.0, 0.0, {0, 1}, 0.0, true},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> got =
            kept(v, c.indices, c.n, c.cell, c.originX, c.anyColourBelow, c.pointsAnyColour);
        EXPECT_EQ(got, c.kept) << c.what;
    }
}

// Built in pieces of any size, a level keeps what the rule keeps: of the points or lines of one colour between the same
// cells only the last. Thousands of them, so that they fall into several buckets and many share their cells.
TEST(AiGlStandIn, KeepsTheSameBuiltInPieces) {
    std::vector<Vertex> v;
    for (int i = 0; i < 3000; ++i) {
        const float x = float((i * 37) % 101) * 0.05f, y = float((i * 11) % 13) * 0.3f;
        const unsigned char g = static_cast<unsigned char>((i % 3) * 100);
        v.push_back({{x, y, 0.f}, {255, g, 0, 255}});
    }
    const double cell = 0.5;
    auto cellsOf = [&](std::uint32_t k) {
        return std::make_tuple(aiStandInCell(v[k].xyz[0], cell), aiStandInCell(v[k].xyz[1], cell),
                               aiStandInCell(v[k].xyz[2], cell));
    };
    for (int n : {1, 2}) {
        std::vector<std::uint32_t> indices;
        for (std::uint32_t i = 0; i < v.size(); ++i)
            indices.push_back(n == 1 ? i : (i * 7) % std::uint32_t(v.size()));
        const std::size_t primitives = indices.size() / n;
        // The rule, one primitive against every later one.
        auto key = [&](std::size_t p) {
            auto a = cellsOf(indices[p * n]), b = cellsOf(indices[p * n + n - 1]);
            std::uint32_t rgba = 0;
            std::memcpy(&rgba, v[indices[p * n]].rgba, 4);
            return std::make_tuple(std::min(a, b), std::max(a, b), rgba);
        };
        std::vector<std::uint32_t> rule;
        for (std::size_t p = 0; p < primitives; ++p) {
            bool later = false;
            for (std::size_t q = p + 1; q < primitives && !later; ++q)
                later = key(q) == key(p);
            if (!later)
                rule.push_back(static_cast<std::uint32_t>(p));
        }
        ASSERT_LT(rule.size(), primitives / 2) << "many share their cells";
        const AiStandInArrays arrays{v.front().xyz, sizeof(Vertex), v.front().rgba, sizeof(Vertex), {0.0, 0.0, 0.0}};
        for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(500), primitives * 10}) {
            AiStandInKeptWork work(primitives, n, cell);
            int steps = 0;
            for (bool done = false; !done; ++steps) {
                std::size_t budget = piece;
                done = work.step(arrays, indices.data(), budget);
                ASSERT_LT(steps, 100000);
            }
            EXPECT_EQ(work.take(), rule) << n << " vertices, pieces of " << piece;
            if (piece < primitives)
                EXPECT_GT(steps, 3) << "built in pieces";
        }
    }
}

TEST(AiGlStandIn, PointsAndShortLinesNearALaterOneStandInForIt) {
    const std::vector<Vertex> v = {
        {{0.95f, 0.f, 0}, {255, 0, 0, 255}},   // 0
        {{1.05f, 0.f, 0}, {0, 255, 0, 255}},   // 1: 0.1 from 0, across a cell's border, another colour
        {{1.35f, 0.f, 0}, {0, 0, 255, 255}},   // 2: 0.3 from 1, 0.4 from 0
        {{1.05f, 0.f, 0}, {0, 255, 0, 127}},   // 3: the place of 1, translucent
        {{0.95f, 0.2f, 0.2f}, {0, 0, 0, 255}}, // 4: 0.28 from 0, off the axis in two directions
        {{0.95f, 1.f, 0}, {255, 0, 0, 255}},   // 5: a line from 0 to here is 1 long
        {{1.05f, 1.f, 0}, {0, 255, 0, 255}},   // 6: 1 to 6 lies 0.1 beside 0 to 5
        {{0.95f, 0.1f, 0}, {0, 255, 0, 255}},  // 7: 0 to 7 and 1 to 7 are shorter than twice 0.1
    };
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        int n;
        double distance;
        std::vector<std::uint32_t> kept;
        double shorterThan = 0.0;
    };
    const Case cases[] = {
        {"a later point of another colour near", {0, 1}, 1, 0.25, {1}},
        {"near in every direction", {0, 4}, 1, 0.3, {1}},
        {"beyond the distance", {0, 4}, 1, 0.25, {0, 1}},
        {"the later one stays, not the earlier", {1, 0}, 1, 0.25, {1}},
        // Only what stays covers: 1 goes for 2, and 0, near 1 but not 2, stays.
        {"a chain keeps its ends", {0, 1, 2}, 1, 0.35, {0, 2}},
        {"a translucent point neither goes nor covers", {3, 0, 1, 3}, 1, 0.25, {0, 2, 3}},
        {"no distance keeps all", {0, 1}, 1, 0.0, {0, 1}},
        {"nothing", {}, 1, 0.25, {}},
        {"a short line beside a later one", {0, 5, 1, 6}, 2, 0.15, {1}, 2.0},
        {"either way round", {0, 5, 6, 1}, 2, 0.15, {1}, 2.0},
        {"lines too long to join", {0, 5, 1, 6}, 2, 0.15, {0, 1}, 1.0},
        {"one end near, the other not", {0, 5, 1, 2}, 2, 0.15, {0, 1}, 2.0},
        {"lines shorter than twice the distance", {0, 7, 1, 7}, 2, 0.15, {0, 1}, 2.0},
        {"a translucent line neither goes nor covers", {0, 5, 3, 6}, 2, 0.15, {0, 1}, 2.0},
    };
    for (const Case& c : cases) {
        const AiStandInArrays arrays{v.front().xyz, sizeof(Vertex), v.front().rgba, sizeof(Vertex), {0.0, 0.0, 0.0}};
        EXPECT_EQ(aiStandInApart(arrays, c.indices.data(), c.indices.size() / c.n, c.n, c.distance, c.shorterThan),
                  c.kept)
            << c.what;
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
    // Near ones look at the cells around the outermost one without stepping beyond it, on either side: the points,
    // the same number, stand in for one another.
    for (double x : {1e300, -1e300}) {
        AiStandInArrays far = arrays;
        far.origin[0] = x;
        EXPECT_EQ(aiStandInApart(far, indices, 2, 1, 1e-3), (std::vector<std::uint32_t>{1})) << x;
    }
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
    const unsigned char green[4] = {0, 255, 0, 255};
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

// Joined in pieces of any size, the lines come out as joined at once: open chains that bend a little, closed rings,
// lines meeting at corners, in a shuffled order, some reversed.
TEST(AiGlStandIn, JoinsTheSameInPieces) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> lines;
    auto add = [&](float x, float y) {
        v.push_back({{x, y, 0.0f}, {255, 0, 0, 255}});
        return static_cast<std::uint32_t>(v.size() - 1);
    };
    for (int row = 0; row < 20; ++row) {
        const std::uint32_t first = add(0, float(row));
        for (int i = 1; i <= 40; ++i)
            lines.insert(lines.end(), {first + i - 1, add(float(i), float(row) + 0.02f * float(i % 3))});
    }
    for (int ring = 0; ring < 3; ++ring) {
        const std::uint32_t first = static_cast<std::uint32_t>(v.size());
        for (int i = 0; i < 360; ++i) {
            const double a = i * 3.14159265358979 / 180.0;
            add(float(60 + 25 * ring + 10 * std::cos(a)), float(10 * std::sin(a)));
        }
        for (std::uint32_t i = 0; i < 360; ++i)
            lines.insert(lines.end(), {first + i, first + (i + 1) % 360});
    }
    for (int corner = 0; corner < 30; ++corner) {
        const std::uint32_t c = add(float(corner), -5.0f);
        lines.insert(lines.end(), {add(float(corner), -6.0f), c, c, add(float(corner) + 1.0f, -5.0f)});
    }
    std::vector<std::uint32_t> shuffled;
    const std::size_t count = lines.size() / 2;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t line = (k * 7919) % count; // 7919 is prime, and no divisor of the count
        const bool reversed = k % 3 == 0;
        shuffled.insert(shuffled.end(), {lines[2 * line + (reversed ? 1 : 0)], lines[2 * line + (reversed ? 0 : 1)]});
    }
    ASSERT_NE(count % 7919, 0u);
    const AiStandInArrays arrays{v.front().xyz, sizeof(Vertex), v.front().rgba, sizeof(Vertex), {0.0, 0.0, 0.0}};
    for (double tolerance : {0.01, 0.05}) {
        std::vector<std::uint32_t> whole = shuffled;
        whole.resize(aiStandInJoinLines(arrays, whole.data(), count, tolerance));
        ASSERT_LT(whole.size() * 2, shuffled.size()) << "more than half the lines join others";
        for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(50), count * 10}) {
            std::vector<std::uint32_t> indices = shuffled;
            AiStandInJoinWork work(count, tolerance);
            int steps = 0;
            for (bool done = false; !done; ++steps) {
                std::size_t budget = piece;
                done = work.step(arrays, indices.data(), budget);
                ASSERT_LT(steps, 100000);
            }
            indices.resize(work.joinedEnds());
            EXPECT_EQ(indices, whole) << tolerance << ", pieces of " << piece;
            if (piece < count)
                EXPECT_GT(steps, 3) << "joined in pieces";
        }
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
            if (k > 0) {
                EXPECT_EQ(indices[k], indices[k - 1]) << tolerance;
            }
            const std::uint32_t a = indices[k], b = indices[k + 1];
            ASSERT_LT(a, b);
            const double ax = positions[3 * a], ay = positions[3 * a + 1];
            const double dx = positions[3 * b] - ax, dy = positions[3 * b + 1] - ay;
            for (std::uint32_t i = a + 1; i < b; ++i) {
                const double px = positions[3 * i] - ax, py = positions[3 * i + 1] - ay;
                EXPECT_LE(std::fabs(px * dy - py * dx) / std::hypot(dx, dy), tolerance + 1e-6) << i;
            }
        }
        if (tolerance >= 0.01) {
            EXPECT_LT(indices.size(), 90u) << tolerance;
        }
    }
}

// A point changes no pixel where, at each pixel its disc may touch, a point drawn before or after it surely covers the
// pixel nearer (or one drawn after it lies at the same place and depth): then it need not be drawn. Views of 20 x 20
// pixels.
TEST(AiGlStandIn, PointsHiddenByNearerOnesAreNotShown) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<AiScreenPoint> points; // in drawing order
        std::vector<char> shown;
    } cases[] = {
        {"a later one at the same place and depth", {{10, 10, 0.5, 2}, {10, 10, 0.5, 2}}, {0, 1}},
        {"a later one nearer at the same place", {{10, 10, 0.5, 2}, {10, 10, 0.4, 2}}, {0, 1}},
        {"a later one farther: the earlier hides it", {{10, 10, 0.4, 2}, {10, 10, 0.5, 2}}, {1, 0}},
        {"a later one nearer by less than the slack", {{10, 10, 0.5, 2}, {10, 10, 0.5 - 1e-7, 2}}, {1, 1}},
        {"a later one a pixel beside: the rim shows", {{10, 10, 0.5, 2}, {11, 10, 0.4, 2}}, {1, 1}},
        {"a later larger one", {{10, 10, 0.5, 2}, {10.3, 10, 0.4, 4}}, {0, 1}},
        {"later ones around it together",
         {{10, 10, 0.5, 2}, {9, 10, 0.4, 2.5}, {11, 10, 0.4, 2.5}, {10, 9, 0.4, 2.5}, {10, 11, 0.4, 2.5}},
         {0, 1, 1, 1, 1}},
        {"an earlier one nearer", {{10, 10, 0.1, 4}, {10, 10, 0.5, 2}}, {1, 0}},
        {"an earlier one nearer by less than the slack", {{10, 10, 0.5 - 1e-7, 2}, {10, 10, 0.5, 2}}, {1, 1}},
        {"an earlier one on one side, a later one on the other",
         {{9, 10, 0.4, 2.5}, {10, 10, 0.5, 2}, {11, 10, 0.4, 2.5}},
         {1, 0, 1}},
        {"an earlier one and a later one either side, a gap between",
         {{7.5, 10, 0.4, 2.5}, {10, 10, 0.5, 2}, {12.5, 10, 0.4, 2.5}},
         {1, 1, 1}},
        {"wholly outside the view", {{-10, -10, 0.5, 2}, {40, 10, 0.5, 2}}, {0, 0}},
        {"half in the view, covered there", {{0, 10, 0.5, 2}, {0.5, 10, 0.4, 3}}, {0, 1}},
        {"no number is drawn", {{nan, 10, 0.5, 2}, {10, 10, nan, 2}, {10, 10, 0.5, 0}}, {1, 1, 1}},
        {"a later one of another run", {{10, 10, 0.5, 2, 0}, {10, 10, 0.4, 2, 1}}, {1, 1}},
        {"an earlier one of another run", {{10, 10, 0.1, 4, 0}, {10, 10, 0.5, 2, 1}}, {1, 1}},
        {"hidden within its run, not across",
         {{10, 10, 0.5, 2, 0}, {10, 10, 0.4, 2, 0}, {10, 10, 0.3, 2, 1}},
         {0, 1, 1}},
        // The renderer may place each depth as far off as its bound.
        {"a later one nearer by more than the slack and both bounds",
         {{10, 10, 0.5, 2, 0, 1e-6}, {10, 10, 0.5 - 3.5e-6, 2, 0, 1e-6}},
         {0, 1}},
        {"a later one nearer by more than the slack, not the bounds",
         {{10, 10, 0.5, 2, 0, 1e-6}, {10, 10, 0.5 - 2.5e-6, 2, 0, 1e-6}},
         {1, 1}},
        {"an earlier one nearer by more than the slack, not its bound",
         {{10, 10, 0.5 - 2.5e-6, 4, 0, 2e-6}, {10, 10, 0.5, 2}},
         {1, 1}},
        {"a later one nearer, its place as far off as its error",
         {{10, 10, 0.5, 1}, {10, 10, 0.4, 2, 0, 0, 1.5}},
         {1, 1}},
        // The renderer may clip away what lies beyond the near or the far plane, or has its centre outside the view.
        {"a later one nearer, its centre outside the view", {{0.5, 10, 0.5, 2}, {-0.1, 10, 0.4, 3}}, {1, 1}},
        {"an earlier one nearer, in front of the near plane", {{10, 10, -0.1, 4}, {10, 10, 0.5, 2}}, {1, 1}},
        {"a later one nearer, maybe in front of the near plane",
         {{10, 10, 0.5, 2}, {10, 10, 1e-6, 4, 0, 2e-6}},
         {1, 1}},
        {"beyond the far plane, hidden by one within", {{10, 10, 1.5, 2}, {10, 10, 0.5, 4}}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(aiPointsShown(c.points, 20, 20, 0.1, 1e-6), c.shown);
    }
    EXPECT_EQ(aiPointsShown({{10, 10, 0.5, 2}}, 0, 0, 0.1, 1e-6), std::vector<char>{0});
}

} // namespace

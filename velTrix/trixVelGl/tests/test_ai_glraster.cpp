#include "ai_glraster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AiNiceStep, RoundsToTheStepSeries) {
    const double cases[][2] = {
        {0.00042, 0.00025}, {170, 125}, {5, 5},     {1e-9, 1e-9}, {1, 1},   {1.29, 1},
        {1.3, 1.25},        {2.2, 2},   {2.3, 2.5}, {4.99, 2.5},  {9.9, 5}, {5000, 5000},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(aiNiceStep(c[0]), c[1], c[1] * 1e-12) << c[0];
    // The automatic view steps: about one line per 150 pixels of a 300 pixel window.
    const double autoSteps[][2] = {{10, 5}, {4, 2}, {2.7, 1.25}};
    for (const auto& c : autoSteps)
        EXPECT_NEAR(aiNiceStep(c[0] * 150 / 300), c[1], 1e-12) << c[0];
}

TEST(AiRasterValues, ValuesOverARange) {
    const std::vector<double> v = aiRasterValues(-2.5, 2.5, 1, 0);
    EXPECT_EQ(v, (std::vector<double>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(aiRasterValues(2.5, -2.5, 1, 0), v) << "either order";
    EXPECT_TRUE(aiRasterValues(0.1, 0.9, 1, 0).empty());
    EXPECT_EQ(aiRasterValues(0, 100, 10, 0, 10 * 1e-5).size(), 11u);

    // Sub-lines: bounds kept in the view raster, not in the print frame.
    const std::vector<double> view = aiSubRasterValues(-2.5, 2.5, 1, 2, true, 0);
    EXPECT_EQ(view, (std::vector<double>{-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}));
    const std::vector<double> frame = aiSubRasterValues(-2.5, 2.5, 1, 2, false, 0);
    EXPECT_EQ(frame, (std::vector<double>{-1.5, -0.5, 0.5, 1.5}));
    EXPECT_EQ(aiSubRasterValues(0, 100, 10, 5, false, 0, 1e-4).size(), 40u);
    EXPECT_TRUE(aiSubRasterValues(0, 100, 10, 1, true, 0).empty());
}

// A tiny step over a wide range, or a huge sub-step count from a file, draws nothing rather than millions of
// lines; lines closer than the spacing limit (a pixel, a point) are skipped.
TEST(AiRasterValues, NeverLoopsOverMillionsOfLines) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double lo, hi, step, minSpacing;
    };
    const Case mains[] = {
        {"tiny step, wide range", -1e6, 1e6, 1e-3, 0},
        {"closer than a pixel", 0, 1000, 0.5, 1},
        {"below the smallest step", 0, 1, 1e-9, 0},
        {"infinite range", -inf, inf, 1, 0},
        {"not a number", nan, 1, 1, 0},
        {"infinite step", 0, 1, inf, 0},
    };
    for (const Case& c : mains)
        EXPECT_TRUE(aiRasterValues(c.lo, c.hi, c.step, c.minSpacing).empty()) << c.name;
    EXPECT_TRUE(aiSubRasterValues(0, 100, 10, 1000000000, true, 0.1).empty()) << "huge sub-step count";
    EXPECT_TRUE(aiSubRasterValues(-1e9, 1e9, 1, 5, true, 0).empty()) << "too many sub-lines";
    EXPECT_EQ(aiRasterValues(0, 1000, 1, 1).size(), 1001u) << "a pixel apart is drawn";
    // Far from 0 a step of 1 no longer changes k: the values are counted, not stepped.
    EXPECT_LE(aiRasterValues(1e17, 1e17 + 64, 1, 0).size(), 65u);
    EXPECT_LE(aiSubRasterValues(1e17, 1e17 + 64, 1, 2, true, 0).size(), 66u);
}

} // namespace

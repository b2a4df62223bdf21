/*
 * Compares colours computed from hue, saturation and value with hand-worked numbers, and hues
 * outside 0 to 1 with their reduced equivalents. The hue is stretched by 5.9 rather than 6 before
 * its whole part picks one of six sectors, so hue 1 still falls into the last one.
 */
#include "model/tn_huecolour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The tolerance absorbs the rounding of the float results against double expectations.
void expectRgb(const float* rgb, double r, double g, double b, const char* what) {
    EXPECT_NEAR(rgb[0], r, 1e-6) << what;
    EXPECT_NEAR(rgb[1], g, 1e-6) << what;
    EXPECT_NEAR(rgb[2], b, 1e-6) << what;
}

} // namespace

TEST(HsvToRgb, SixSectorsSpreadBy59) {
    // The middle of each sector (f = 0.5) at s = 1, v = 0.8: p = 0, q = t = 0.4.
    const double expected[6][3] = {{0.8, 0.4, 0.0}, {0.4, 0.8, 0.0}, {0.0, 0.8, 0.4},
                                   {0.0, 0.4, 0.8}, {0.4, 0.0, 0.8}, {0.8, 0.0, 0.4}};
    for (int i = 0; i < 6; ++i) {
        float rgb[3];
        aiHsvToRgb((i + 0.5) / 5.9, 1.0, 0.8, rgb);
        expectRgb(rgb, expected[i][0], expected[i][1], expected[i][2], "sector");
    }
    float rgb[3];
    // The falling component is 0.8 * (1 - 0.9) = 0.08.
    aiHsvToRgb(1.0, 1.0, 0.8, rgb); // 5.9: still sector 5, f = 0.9
    expectRgb(rgb, 0.8, 0.0, 0.08, "hue 1");
    aiHsvToRgb(0.3, 0.0, 1.7, rgb); // grey, value cut to 1
    expectRgb(rgb, 1.0, 1.0, 1.0, "grey");
    aiHsvToRgb(std::numeric_limits<double>::quiet_NaN(), 1.0, 0.8, rgb);
    expectRgb(rgb, 0.0, 0.0, 0.0, "NaN");
}

TEST(HsvToRgb, HueReducedWhereWholeTurnsEnd) {
    struct Case {
        double h;
        double reduced; // where turn-by-turn reduction ends
    } cases[] = {
        {7.3, 7.3 - 1 - 1 - 1 - 1 - 1 - 1 - 1},
        {2.0, 1.0},
        {-2.3, -2.3 + 1 + 1 + 1},
        {-3.0, 0.0},
        {1e300, 1.0},  // never ends turn by turn
        {-1e300, 0.0}, // the same
        {std::numeric_limits<double>::max(), 1.0},
    };
    // Equality is exact, so the reduced hues in the table are built by single steps of 1, which
    // keeps their rounding. Reduction stops once inside 0 to 1: 2.0 ends at 1.0, not 0.0.
    for (const Case& c : cases) {
        float a[3], b[3];
        aiHsvToRgb(c.h, 1.0, 0.8, a);
        aiHsvToRgb(c.reduced, 1.0, 0.8, b);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a[k], b[k]) << c.h;
    }
}

TEST(ColourByHue, SuccessiveHuesAndWrap) {
    for (double h : {0.0, 0.3, 0.6, 0.9}) {
        float a[3], b[3];
        aiColourByHue(h, a);
        aiHsvToRgb(h, 1.0, 0.8, b);
        expectRgb(a, b[0], b[1], b[2], "hue");
    }
    float a[3], b[3];
    aiColourByHue(1.2, a);
    aiColourByHue(0.2, b);
    expectRgb(a, b[0], b[1], b[2], "1.2 as 0.2");
}

/*
 * Checks the point, box and grid types with numbers that can be worked out by hand. The vector
 * tests cover sums, cross products, normalising and turning a pair in its plane, where short or
 * non-numeric input must give a fixed unit vector. The box test grows an inverted empty box, and
 * the grid test reuses one object through resize and clear.
 */
#include "ai_glpoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AiGlPoints, Normalize) {
    struct Case {
        AiPoint3D in;
        AiPoint3D out;
        double len;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A length of 0 reports the fallback direction (1, 0, 0), which a NaN also gets. Otherwise the
    // old length comes back: sqrt(9 + 16) = 5 turns (3, 0, 4) into (0.6, 0, 0.8).
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 0.0},     {{1e-11, 0, 0}, {1, 0, 0}, 0.0}, // squared length below 1e-20
        {{3, 0, 4}, {0.6, 0, 0.8}, 5.0}, {{0, -2, 0}, {0, -1, 0}, 2.0},   {{nan, 1, 1}, {1, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        AiPoint3D v = c.in;
        EXPECT_DOUBLE_EQ(aiNormalize3D(v), c.len);
        EXPECT_NEAR(v.x, c.out.x, 1e-15);
        EXPECT_NEAR(v.y, c.out.y, 1e-15);
        EXPECT_NEAR(v.z, c.out.z, 1e-15);
    }
}

TEST(AiGlPoints, ArithmeticAndCross) {
    AiPoint3D a(1, 2, 3);
    const AiPoint3D b(4, 5, 6);
    const AiPoint3D sum = a + b, diff = b - a, scaled = a * 2.0;
    EXPECT_DOUBLE_EQ(sum.z, 9);
    EXPECT_DOUBLE_EQ(diff.x, 3);
    EXPECT_DOUBLE_EQ(scaled.y, 4);
    const AiPoint3D copy = (a += b);
    EXPECT_DOUBLE_EQ(copy.x, 5);
    EXPECT_DOUBLE_EQ(a.x, 5);
    a -= b;
    EXPECT_DOUBLE_EQ(a.z, 3);
    AiPoint3D c;
    c.setCross(AiPoint3D(1, 0, 0), AiPoint3D(0, 1, 0));
    EXPECT_DOUBLE_EQ(c.z, 1);
    // By hand: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    c.setCross(AiPoint3D(1, 2, 3), AiPoint3D(4, 5, 6));
    EXPECT_DOUBLE_EQ(c.x, -3);
    EXPECT_DOUBLE_EQ(c.y, 6);
    EXPECT_DOUBLE_EQ(c.z, -3);
}

TEST(AiGlPoints, RotatePairInPlaneKeepsAnOrthonormalPair) {
    AiPoint3D a(2, 0, 0), b(0, 3, 0);
    // A quarter turn takes a to b's direction and b to minus a's; the lengths 2 and 3 both become
    // 1.
    a.rotatePairInPlane(b, M_PI / 2);
    EXPECT_NEAR(a.x, 0, 1e-15);
    EXPECT_NEAR(a.y, 1, 1e-15);
    EXPECT_NEAR(b.x, -1, 1e-15);
    EXPECT_NEAR(b.y, 0, 1e-15);
    a.set(1, 1, 0);
    b.set(0, 0, 5);
    a.rotatePairInPlane(b, 0.3);
    EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1, 1e-15);
    EXPECT_NEAR(a.x * b.x + a.y * b.y + a.z * b.z, 0, 1e-15);
}

TEST(AiGlPoints, BoxesStartEmptyAndGrow) {
    // The minimum starts above the maximum, so the first point replaces both bounds.
    double box2[4] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
    EXPECT_GT(box2[0], box2[1]);
    aiEnlargeBox2D(AiPoint2D(2, -1), box2);
    aiEnlargeBox2D(AiPoint2D(-3, 4), box2);
    EXPECT_EQ(box2[0], -3);
    EXPECT_EQ(box2[1], 2);
    EXPECT_EQ(box2[2], -1);
    EXPECT_EQ(box2[3], 4);
    double box3[6] = {kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax, kAiBoxEmptyMin, kAiBoxEmptyMax};
    AiPoint3D(1, 2, 3).enlargeBox(box3);
    EXPECT_EQ(box3[0], 1);
    EXPECT_EQ(box3[1], 1);
    EXPECT_EQ(box3[4], 3);
    EXPECT_EQ(box3[5], 3);
}

TEST(AiGlPoints, GridShapes) {
    struct Case {
        int nx, ny;
        int expNx, expNy;
        bool rows;
    };
    // Negative counts become 0. Rows depend on nx alone: {0, 5} keeps ny = 5 without rows, {3, -2}
    // has rows with ny = 0.
    const Case cases[] = {
        {0, 5, 0, 5, false},
        {2, 3, 2, 3, true},
        {-1, 4, 0, 4, false},
        {3, -2, 3, 0, true},
    };
    for (const Case& c : cases) {
        AiPoint3DGrid g;
        g.resize(7, 7);
        // Indices run up to and including nx and ny, so (7, 7) is a valid cell.
        g.at(7, 7).set(1, 1, 1);
        g.resize(c.nx, c.ny);
        EXPECT_EQ(g.nx(), c.expNx);
        EXPECT_EQ(g.ny(), c.expNy);
        ASSERT_EQ(g.hasRows(), c.rows);
        if (c.rows) {
            EXPECT_EQ(g.at(c.expNx, c.expNy).x, 0.0);
            g.at(c.expNx, c.expNy).set(1, 2, 3);
        }
        g.clear();
        EXPECT_EQ(g.nx(), 0);
        EXPECT_EQ(g.ny(), 0);
        EXPECT_FALSE(g.hasRows());
    }
}

} // namespace

/*
 * Checks the masked matrix inversion, the parametric 2D cubic spline and the parabola start
 * tangent against results that can be worked out by hand. The inversion tests use a small matrix
 * holder with row pointers; the spline tests build from a point list and parameters, then read
 * state, derivatives and points. Exact comparisons are kept for states and for calls that must
 * take the same path, tolerances for computed coordinates.
 */
#include "model/ai_cubespline2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Square matrix in one block, with the row pointer tables that the inversion takes. The mask
// starts at 1, so all entries take part. Construct a new one rather than copying: copied row
// pointers would still point into the source's vectors.
struct Matrix {
    explicit Matrix(int n) : values(n * n, 0.0), mask(n * n, 1), rows(n), maskRows(n) {
        for (int i = 0; i < n; ++i) {
            rows[i] = &values[i * n];
            maskRows[i] = &mask[i * n];
        }
    }
    std::vector<double> values;
    std::vector<unsigned char> mask;
    std::vector<double*> rows;
    std::vector<unsigned char*> maskRows;
};

AiPoint2DList listOf(const std::vector<AiPoint2D>& points) {
    AiPoint2DList list;
    for (const AiPoint2D& p : points)
        list.append(p);
    return list;
}

} // namespace

TEST(AiInvertMatrixMasked, InvertsWithColumnExchanges) {
    // The fixed seed gives the same matrices on each run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n : {1, 2, 3, 6, 12}) {
        Matrix a(n), copy(n), inv(n);
        // The second copy keeps the input for the product check, which then does not depend on
        // whether the inversion alters its argument.
        for (int i = 0; i < n * n; ++i)
            a.values[i] = copy.values[i] = u(rng);
        int result = aiInvertMatrixMasked(inv.rows.data(), a.rows.data(), a.maskRows.data(), n);
        ASSERT_GE(result, 0) << n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Entry (i, j) of the input times its inverse, which must be the unit matrix.
                double sum = 0.0;
                for (int k = 0; k < n; ++k)
                    sum += copy.rows[i][k] * inv.rows[k][j];
                EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-11) << n << " " << i << " " << j;
            }
    }
    // A zero leading entry forces an exchange.
    Matrix p(2), inv(2);
    // The matrix (0, 2; 4, 1) has determinant -8, so its inverse is (-0.125, 0.25; 0.5, 0). The
    // expected return value for this single exchange is 1.
    p.rows[0][0] = 0.0;
    p.rows[0][1] = 2.0;
    p.rows[1][0] = 4.0;
    p.rows[1][1] = 1.0;
    EXPECT_EQ(aiInvertMatrixMasked(inv.rows.data(), p.rows.data(), p.maskRows.data(), 2), 1);
    EXPECT_NEAR(inv.rows[0][1], 0.25, 1e-15);
    EXPECT_NEAR(inv.rows[1][0], 0.5, 1e-15);
}

// A zero row must be reported wherever it stands: -1 when its entries are all masked out, -2 when
// they are enabled but zero.
TEST(AiInvertMatrixMasked, ReportsZeroRows) {
    struct Case {
        const char* what;
        int row;
        bool maskedOut;
        int expected;
    } cases[] = {
        {"first row masked out", 0, true, -1},  {"first row zero", 0, false, -2},
        {"middle row masked out", 1, true, -1}, {"middle row zero", 1, false, -2},
        {"last row masked out", 2, true, -1}, // the last pivot is checked too: no division by zero
        {"last row zero", 2, false, -2},
    };
    // The diagonal of 2 outweighs the two 0.5 entries beside it, so before one row is zeroed the
    // matrix is invertible and the failure can only come from that row.
    for (const Case& c : cases) {
        Matrix a(3), inv(3);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a.rows[i][j] = i == j ? 2.0 : 0.5;
        for (int j = 0; j < 3; ++j) {
            a.rows[c.row][j] = 0.0;
            if (c.maskedOut)
                a.maskRows[c.row][j] = 0;
        }
        EXPECT_EQ(aiInvertMatrixMasked(inv.rows.data(), a.rows.data(), a.maskRows.data(), 3), c.expected) << c.what;
    }
}

TEST(AiCubeSpline2D, StatesOfDegenerateInput) {
    AiCubeSpline2D spline;
    EXPECT_EQ(spline.getState(), AiCubeSpline_Empty);
    EXPECT_EQ(spline.getLastParam(), 0.0);
    // The repeated 1.0 breaks the strict increase, but only matters for the build with three
    // points.
    double params[] = {0.0, 1.0, 1.0};
    EXPECT_EQ(spline.build(listOf({{0, 0}}), params, nullptr, nullptr), AiCubeSpline_TooFewPoints);
    EXPECT_EQ(spline.build(listOf({{0, 0}, {1, 0}, {2, 0}}), params, nullptr, nullptr),
              AiCubeSpline_ParamsNotIncreasing);
    EXPECT_EQ(spline.getLastParam(), 0.0);
    AiPoint2D p = spline.getPoint(0.5); // not valid but safe: derivatives zero
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Two points would be enough here; the missing parameter array alone leads to this state.
    EXPECT_EQ(spline.build(listOf({{0, 0}, {1, 0}}), nullptr, nullptr, nullptr), AiCubeSpline_TooFewPoints);
    spline.clear();
    EXPECT_EQ(spline.getState(), AiCubeSpline_Empty);
    EXPECT_EQ(spline.getPoint(1.0).x, 0.0);
}

TEST(AiCubeSpline2D, TwoPointsUseTheChordDirection) {
    AiCubeSpline2D spline;
    // The chord (3, 4) has length 5, equal to the parameter span from 2 to 7, so its unit
    // direction (0.6, 0.8) is also the slope of the straight line.
    double params[] = {2.0, 7.0};
    ASSERT_EQ(spline.build(listOf({{1, 1}, {4, 5}}), params, nullptr, nullptr), AiCubeSpline_Valid);
    for (int j = 0; j < 2; ++j) {
        EXPECT_NEAR(spline.m_derivatives.m_points2D[j].x, 0.6, 1e-15);
        EXPECT_NEAR(spline.m_derivatives.m_points2D[j].y, 0.8, 1e-15);
    }
    EXPECT_EQ(spline.getLastParam(), 7.0);
    // 4.5 is halfway between 2 and 7, hence the midpoint of (1, 1) and (4, 5).
    AiPoint2D mid = spline.getPoint(4.5);
    EXPECT_NEAR(mid.x, 2.5, 1e-14);
    EXPECT_NEAR(mid.y, 3.0, 1e-14);
}

TEST(AiCubeSpline2D, CollinearPointsGiveTheLine) {
    // Chord-length parameters on a straight line: every derivative is the line's unit direction.
    AiCubeSpline2D spline;
    std::vector<AiPoint2D> pts = {{0, 0}, {0.6, 0.8}, {1.5, 2.0}, {3.0, 4.0}};
    // The chords measure 1, 1.5 and 2.5, which add up to these parameters.
    double params[] = {0.0, 1.0, 2.5, 5.0};
    ASSERT_EQ(spline.build(listOf(pts), params, nullptr, nullptr), AiCubeSpline_Valid);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(spline.m_derivatives.m_points2D[j].x, 0.6, 1e-14) << j;
        EXPECT_NEAR(spline.m_derivatives.m_points2D[j].y, 0.8, 1e-14) << j;
    }
    // -1 and 6 lie outside the range and must continue the same line.
    for (double t : {-1.0, 0.3, 1.0, 2.0, 4.9, 6.0}) {
        AiPoint2D p = spline.getPoint(t);
        EXPECT_NEAR(p.x, 0.6 * t, 1e-13) << t;
        EXPECT_NEAR(p.y, 0.8 * t, 1e-13) << t;
    }
}

TEST(AiCubeSpline2D, InterpolatesWithContinuousSecondDerivativeAndGivenTangents) {
    std::vector<AiPoint2D> pts = {{0, 0}, {1, 0.5}, {2, 0}, {3, -1}, {4.5, 0}};
    // Uneven spacing, so that a spline assuming equal steps would fail.
    double params[] = {0.0, 1.1, 2.3, 3.7, 5.5};
    // The lengths 2 and root 2 are deliberately not 1: the checks below expect (0, 1) and a
    // component of root 0.5.
    AiPoint2D start(0, 2), end(1, 1);
    AiCubeSpline2D spline;
    ASSERT_EQ(spline.build(listOf(pts), params, &start, &end), AiCubeSpline_Valid);
    EXPECT_NEAR(spline.m_derivatives.m_points2D[0].x, 0.0, 1e-14); // tangents come out unit
    EXPECT_NEAR(spline.m_derivatives.m_points2D[0].y, 1.0, 1e-14);
    EXPECT_NEAR(spline.m_derivatives.m_points2D[4].x, std::sqrt(0.5), 1e-14);
    for (int j = 0; j < 5; ++j) {
        AiPoint2D p = spline.getPoint(params[j]);
        EXPECT_NEAR(p.x, pts[j].x, 1e-13) << j;
        EXPECT_NEAR(p.y, pts[j].y, 1e-13) << j;
    }
    // Second differences across the inner points agree from both sides.
    const double h = 1e-4;
    for (int j = 1; j < 4; ++j) {
        double t = params[j];
        // Each side is sampled strictly within its own segment by index, since getPoint would
        // choose the segment starting at t. The one-sided differences are off by an amount of
        // order h, which the tolerance of 1e-3 allows for.
        AiPoint2D left = (spline.getPointInSegment(t, j - 1) - spline.getPointInSegment(t - h, j - 1) * 2.0 +
                          spline.getPointInSegment(t - 2 * h, j - 1)) *
                         (1.0 / (h * h));
        AiPoint2D right = (spline.getPointInSegment(t + 2 * h, j) - spline.getPointInSegment(t + h, j) * 2.0 +
                           spline.getPointInSegment(t, j)) *
                          (1.0 / (h * h));
        EXPECT_NEAR(left.x, right.x, 1e-3) << j;
        EXPECT_NEAR(left.y, right.y, 1e-3) << j;
    }
}

// Three points make two segments, numbered 0 and 1. Parameters outside the range use the nearest
// one, while an index beyond the last gives a zero point.
TEST(AiCubeSpline2D, SegmentChoiceAtKnots) {
    std::vector<AiPoint2D> pts = {{0, 0}, {1, 1}, {2, 0}};
    double params[] = {0.0, 1.0, 2.0};
    AiCubeSpline2D spline;
    ASSERT_EQ(spline.build(listOf(pts), params, nullptr, nullptr), AiCubeSpline_Valid);
    // t at an inner parameter evaluates the segment that starts there; beyond the end the last one.
    EXPECT_EQ(spline.getPoint(1.0).y, spline.getPointInSegment(1.0, 1).y);
    EXPECT_EQ(spline.getPoint(3.0).y, spline.getPointInSegment(3.0, 1).y);
    EXPECT_EQ(spline.getPoint(-1.0).y, spline.getPointInSegment(-1.0, 0).y);
    EXPECT_EQ(spline.getPointInSegment(0.5, 2).x, 0.0); // no such segment
}

TEST(AiParabolaStartTangent, DerivativeOfTheChordLengthParabola) {
    // Three points of a circle: the tangent at the first is perpendicular to its radius (to second order).
    AiPoint2D a(1, 0), b(std::cos(0.1), std::sin(0.1)), c(std::cos(0.2), std::sin(0.2));
    // The chords are equal, so the tangent has the direction -3a + 4b - c, about (-0.00005,
    // 0.2007). Normalised, x is near -0.00025, within the 1e-3 allowed.
    AiPoint2D t = aiParabolaStartTangent(a, b, c);
    t.normalize();
    EXPECT_NEAR(t.x, 0.0, 1e-3);
    EXPECT_NEAR(t.y, 1.0, 1e-6);
    // With the first two points equal, B - A is exactly zero, so the comparison needs no
    // tolerance.
    AiPoint2D d = aiParabolaStartTangent(a, a, c); // a zero chord: B - A
    EXPECT_EQ(d.x, 0.0);
    EXPECT_EQ(d.y, 0.0);
}

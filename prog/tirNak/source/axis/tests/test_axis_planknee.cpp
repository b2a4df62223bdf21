#include "axis/axis_planknee.h"
#include "axis/tests/tn_curve_reference.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Largest distance between the table's smooth curve and the reference, relative to the length.
double worstRelativeError(const AxisPlanKneeTransition& t, double length, double radius) {
    double worst = 0.0;
    for (int i = 0; i <= 40; ++i) {
        double s = length * i / 40.0;
        AiPoint2D p;
        EXPECT_TRUE(t.m_sinPoints.getSmoothPoint2D(s, p));
        worst = std::fmax(worst, p.distanceTo(tnref::sineTransition(s, length, radius)) / length);
    }
    return worst;
}

void expectTableEnds(const AxisPlanKneeTransition& t, double length, double radius) {
    const AiPointChain* chains[] = {&t.m_sinPoints, &t.m_sinDirs, &t.m_sinCurvAngle};
    for (const AiPointChain* c : chains) {
        ASSERT_EQ(c->count(), t.m_tableSize);
        EXPECT_EQ(c->m_values[0], 0.0);
        EXPECT_NEAR(c->m_values[c->count() - 1], length, 1e-12 * length);
    }
    EXPECT_EQ(t.m_sinPoints.m_points2D[0].x, 0.0);
    EXPECT_EQ(t.m_sinCurvAngle.m_points2D[0].y, 0.0);
    EXPECT_NEAR(t.m_sinCurvAngle.m_points2D[t.m_tableSize - 1].x, 1.0 / radius, 1e-15 / radius);
    EXPECT_EQ(t.m_length, length);
}

} // namespace

// Exact form against the quadrature of its tangent angle: the step-by-step integration converges with the
// square of the step, to 1e-9 of the length with the largest table and about 1e-6 (L/R) with the default 200.
TEST(AxisPlanKneeTransition, ExactSineMatchesTheReference) {
    struct Case {
        int tableSize;
        double lengthOverRadius;
        double tolerance; // relative to the length
    } cases[] = {
        {100000, 0.1, 1e-9}, {100000, 0.6, 1e-9}, {100000, 1.5, 1e-9},
        {200, 0.1, 1.2e-7},  {200, 0.6, 7e-7},    {200, 1.5, 1.7e-6},
    };
    for (const Case& c : cases) {
        AxisPlanKneeTransition t;
        t.m_tableSize = c.tableSize;
        const double radius = 350.0, length = c.lengthOverRadius * radius;
        EXPECT_DOUBLE_EQ(t.buildSinusL(length, radius), std::sqrt(length * radius));
        expectTableEnds(t, length, radius);
        EXPECT_LE(worstRelativeError(t, length, radius), c.tolerance) << c.tableSize << " " << c.lengthOverRadius;
        // the end angle is the integral of the curvature, L / (2R)
        EXPECT_NEAR(t.m_sinCurvAngle.m_points2D[c.tableSize - 1].y, length / (2.0 * radius), 1e-5 / c.tableSize);
        const AiPoint2D& dir = t.m_sinDirs.m_points2D[c.tableSize / 2];
        EXPECT_NEAR(dir.dot(dir), 1.0, 1e-14);
    }
}

// The approximating form is its closed form at uniform x: the table's points lie on it, and it stays
// within about 4e-3 (L/R)^3 of the length from the exact sine.
TEST(AxisPlanKneeTransition, ApproximateSineFollowsItsClosedForm) {
    const double pi = 3.141592653589793;
    for (double ratio : {0.1, 0.5, 1.0}) {
        AxisPlanKneeTransition t;
        t.m_tableSize = 500;
        const double radius = 200.0, length = ratio * radius;
        EXPECT_DOUBLE_EQ(t.buildSinLApr(length, radius), std::sqrt(length * radius));
        expectTableEnds(t, length, radius);
        double d = length - 0.0226689447 * length * length * length / (radius * radius);
        for (int i : {1, 100, 499}) {
            const AiPoint2D& p = t.m_sinPoints.m_points2D[i];
            EXPECT_NEAR(p.x, d * i / 499.0, 1e-12 * length);
            double y = (p.x * p.x / (4 * d * d) - (1 - std::cos(pi * p.x / d)) / (2 * pi * pi)) * d * d / radius;
            EXPECT_NEAR(p.y, y, 1e-12 * length);
        }
        EXPECT_LE(worstRelativeError(t, length, radius), 5e-3 * ratio * ratio * ratio) << ratio;
    }
}

TEST(AxisPlanKneeTransition, SmallTablesAndDegenerateInput) {
    TNLogCapture log;
    for (int size : {0, 1, 2}) {
        AxisPlanKneeTransition exact, approx;
        exact.m_tableSize = approx.m_tableSize = size;
        exact.buildSinusL(30.0, 100.0);
        approx.buildSinLApr(30.0, 100.0);
        EXPECT_EQ(exact.m_tableSize, 2);
        expectTableEnds(exact, 30.0, 100.0);
        expectTableEnds(approx, 30.0, 100.0);
    }
    struct Case {
        const char* what;
        double length, radius;
    } degenerate[] = {{"zero length", 0.0, 100.0}, {"zero radius", 30.0, 0.0}, {"both zero", 0.0, 0.0}};
    for (const Case& c : degenerate) {
        AxisPlanKneeTransition exact, approx;
        exact.buildSinusL(c.length, c.radius);
        approx.buildSinLApr(c.length, c.radius);
        for (const AxisPlanKneeTransition* t : {&exact, &approx})
            for (int i = 0; i < t->m_tableSize; ++i) {
                const AiPoint2D& p = t->m_sinPoints.m_points2D[i];
                const AiPoint2D& k = t->m_sinCurvAngle.m_points2D[i];
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(k.x) && std::isfinite(k.y) &&
                            std::isfinite(t->m_sinPoints.m_values[i]))
                    << c.what << " entry " << i;
            }
    }
}

TEST(AxisPlanKneeTransition, ApproximateSineTooLongForItsRadiusFallsBackToTheExactForm) {
    TNLogCapture log;
    AxisPlanKneeTransition approx, exact;
    approx.buildSinLApr(700.0, 100.0); // L/R = 7: the closed form's abscissa length would be negative
    exact.buildSinusL(700.0, 100.0);
    EXPECT_EQ(log.count(TNLogLevel_Warning), 1);
    EXPECT_TRUE(log.contains("buildSinLApr"));
    EXPECT_EQ(approx.m_sinPoints.m_points2D[50].x, exact.m_sinPoints.m_points2D[50].x);
}

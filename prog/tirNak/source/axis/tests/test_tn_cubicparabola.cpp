/*
 * Checks the cubic parabola functions, which rest on lookup tables of the unit cubic y = x^3 up to
 * x = 0.5. The tables come first, then points, directions and curvature against quadrature and
 * closed forms, then the conversions between parameter, length and chord. Input outside the tables
 * gives a capped or extrapolated result with a warning, so the tests capture the log: it must stay
 * empty within range and name the element beyond it.
 */
#include "axis/tests/tn_curve_reference.h"
#include "axis/tn_cubicparabola.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The curve with parameter A is the unit cubic scaled by c = A * sqrt(6), that is y = x^3 / (6
// A^2). Dividing by c therefore leads back to the unit cubic throughout these tests.
const double Sqrt6 = 2.44948974278318;

} // namespace

TEST(TNCubicParabolaTables, ShapeOfTheFourChains) {
    const TNCubicParabolaTables& t = tnCubicParabolaTables();
    const AiPointChain* chains[] = {&t.m_byArcLength, &t.m_byAbscissa, &t.m_byLengthRatio, &t.m_byCurvature};
    for (const AiPointChain* c : chains) {
        ASSERT_EQ(c->count(), 1024);
        EXPECT_EQ(c->m_values[0], 0.0);
        EXPECT_EQ(c->m_points2D[0].x, 0.0);
        EXPECT_EQ(c->m_points2D[0].y, 0.0);
    }
    EXPECT_EQ(t.m_byAbscissa.m_values[1023], 0.5);
    EXPECT_NEAR(t.m_byArcLength.m_values[1023], tnref::unitCubicArc(0.5), 2e-10);
    // Strictly rising values are what lets a length ratio be traced back to a single point. The
    // curvature chain lacks this property, as its peak shows.
    for (int i = 1; i < 1024; ++i)
        ASSERT_GT(t.m_byLengthRatio.m_values[i], t.m_byLengthRatio.m_values[i - 1]) << i;
    EXPECT_NEAR(t.m_byLengthRatio.m_values[1023], 0.808, 1e-3);
    int peak = 0;
    for (int i = 1; i < 1024; ++i)
        if (t.m_byCurvature.m_values[i] > t.m_byCurvature.m_values[peak])
            peak = i;
    // The curvature 6x / (1 + 9x^4)^1.5 is greatest where 45 x^4 = 1, at x = 0.386, with the value
    // 1.7623. The y of this chain's points holds that abscissa.
    EXPECT_NEAR(t.m_byCurvature.m_values[peak], 1.7623, 1e-4);
    EXPECT_NEAR(t.m_byCurvature.m_points2D[peak].y, 0.386, 1e-3);
}

// Against the arc length of y = x^3 by quadrature, inverted by Newton.
TEST(TNCubicParabola, PointsMatchTheQuadratureReference) {
    const double params[] = {1.0, 40.0, 350.0};
    double worst = 0.0;
    for (double a : params) {
        double c = a * Sqrt6;
        // The longest arc the tables cover, ending at x = 0.5 of the unit cubic.
        double sMax = c * tnref::unitCubicArc(0.5);
        for (int i = 0; i <= 200; ++i) {
            double s = sMax * i / 200.0;
            AiPoint2D p = tnCubicParabolaPoint(s, a);
            AiPoint2D r = tnref::cubicParabola(s, a);
            // The lower bound avoids 0 / 0 at the first sample, where s is 0.
            double rel = p.distanceTo(r) / std::fmax(s, 1e-300);
            worst = std::fmax(worst, rel);
            EXPECT_LE(rel, 1e-9) << "A " << a << " s " << s;
        }
    }
    RecordProperty("worstRelativeError", std::to_string(worst));
}

TEST(TNCubicParabola, DirectionCurvatureAndSymmetry) {
    const double a = 25.0, h = 1e-4;
    for (double s : {0.0, 10.0, 25.0, 30.0}) {
        AiPoint2D d = tnCubicParabolaDirection(s, a);
        AiPoint2D t = (tnCubicParabolaPoint(s + h, a) - tnCubicParabolaPoint(s - h, a)) * (0.5 / h);
        EXPECT_NEAR(d.x, t.x, 1e-7) << s;
        EXPECT_NEAR(d.y, t.y, 1e-7) << s;
        AiPoint2D m = tnCubicParabolaPoint(-s, a);
        AiPoint2D p = tnCubicParabolaPoint(s, a);
        EXPECT_EQ(m.x, -p.x);
        EXPECT_EQ(m.y, -p.y);
        AiPoint2D dm = tnCubicParabolaDirection(-s, a);
        EXPECT_EQ(dm.x, d.x);
        EXPECT_EQ(dm.y, d.y);
        double x = p.x / (a * Sqrt6);
        // The unit curvature is divided by c because curvature shrinks as the curve is scaled up.
        EXPECT_NEAR(tnCubicParabolaCurvature(s, a), 6.0 * x / std::pow(1.0 + 9.0 * x * x * x * x, 1.5) / (a * Sqrt6),
                    1e-12);
    }
}

// Parameter to length and back returns the input while L/R stays at or below about 0.64, and the end
// curvature is 1/R. Both go through table lookups: the length-ratio table behaves like a square root near
// 0, so the round trip holds to 1e-7 from L/R = 0.01 (about 2e-4 at L/R = 1e-4).
TEST(TNCubicParabola, ParameterAndLengthRoundTrip) {
    TNLogCapture log;
    const double radii[] = {50.0, 400.0, 2500.0};
    for (double r : radii) {
        for (int i = 0; i <= 63; ++i) {
            double ratio = 0.01 + 0.63 * i / 63.0;
            double length = ratio * r;
            double a = tnCubicParabolaParam(length, r, "K1");
            // A comes from length and radius, then the length again from A and the radius, so
            // errors of both lookups add up in this comparison.
            double back = tnCubicParabolaLength(a, r, "K1");
            EXPECT_NEAR(back, length, 1e-7 * length) << "R " << r << " L/R " << ratio;
            EXPECT_NEAR(tnCubicParabolaCurvature(back, a) * r, 1.0, 5e-9) << "R " << r << " L/R " << ratio;
            double x = tnCubicParabolaPoint(back, a).x / (a * Sqrt6);
            // The slope of the unit cubic is 3x^2, and scaling does not change angles.
            EXPECT_NEAR(tnCubicParabolaAngle(a, r, "K1"), std::atan(3.0 * x * x), 1e-9);
        }
    }
    // An empty log proves that no value in this range came from a cap.
    EXPECT_EQ(log.m_lines.size(), 0u);
}

TEST(TNCubicParabola, CapsAreKeptButLogged) {
    struct Case {
        const char* what;
        double lengthOverRadius;
        bool paramCapped;
    } cases[] = {
        {"beyond the tables' curvature", 0.70, false},
        {"beyond the length-ratio table", 0.80, true},
    };
    for (const Case& c : cases) {
        TNLogCapture log;
        const double r = 100.0, length = c.lengthOverRadius * r;
        double a = tnCubicParabolaParam(length, r, "Knee 7");
        if (c.paramCapped) {
            // For L = 80 and R = 100 this gives c = 80 / 0.42 = 190.5. Then c / R = 1.905 exceeds
            // the peak curvature 1.7623, so the length is capped as well, at 0.44 * 190.5 = 83.8,
            // and does not return to 80.
            EXPECT_DOUBLE_EQ(a, length / 0.42 / Sqrt6) << c.what;
        }
        EXPECT_DOUBLE_EQ(tnCubicParabolaLength(a, r, "Knee 7"), 0.44 * a * Sqrt6) << c.what;
        EXPECT_EQ(tnCubicParabolaAngle(a, r, "Knee 7"), 0.4) << c.what;
        // Length and angle warn in both cases, the parameter only when it is capped itself.
        EXPECT_EQ(log.count(TNLogLevel_Warning), c.paramCapped ? 3 : 2) << c.what;
        for (const TNLogCapture::Line& line : log.m_lines)
            EXPECT_NE(line.text.find("'Knee 7'"), std::string::npos) << line.text;
    }
    TNLogCapture log; // a radius of zero or below is out of reach too: capped, no division by zero
    // Called without a name, which the warning has to replace by a placeholder.
    EXPECT_DOUBLE_EQ(tnCubicParabolaLength(10.0, 0.0), 0.44 * 10.0 * Sqrt6);
    EXPECT_EQ(tnCubicParabolaAngle(10.0, -5.0), 0.4);
    EXPECT_EQ(log.count(TNLogLevel_Warning), 2);
    EXPECT_TRUE(log.contains("(unnamed)"));
}

TEST(TNCubicParabolaFromChord, InversionReturnsTheCurvePoint) {
    TNLogCapture log;
    const double params[] = {2.0, 80.0, 600.0};
    for (double a : params) {
        double c = a * Sqrt6;
        for (double xEnd : {0.01, 0.1, 0.3, 0.45, 0.5}) {
            // Arc length at which the curve reaches the chosen abscissa; 0.5 tests the very end of
            // the tables.
            double s = c * tnref::unitCubicArc(xEnd);
            AiPoint2D end = tnCubicParabolaPoint(s, a);
            double length = 0.0, param = 0.0;
            ASSERT_TRUE(tnCubicParabolaFromChord(end, length, param));
            // The chord alone fixes the curve: y / x equals the square of the unit abscissa, so a
            // slope of 0.09 means 0.3, and c is the chord's x divided by 0.3.
            EXPECT_NEAR(param, a, 1e-9 * a) << xEnd;
            EXPECT_NEAR(length, s, 1e-9 * s) << xEnd;
            EXPECT_LE(tnCubicParabolaPoint(length, param).distanceTo(end), 1e-9 * s) << xEnd;
        }
    }
    EXPECT_EQ(log.m_lines.size(), 0u);

    double length = -1.0, param = -1.0;
    // A chord without any rise and one pointing backwards are refused, and the results keep their
    // values.
    EXPECT_FALSE(tnCubicParabolaFromChord(AiPoint2D(1, 0), length, param));
    EXPECT_FALSE(tnCubicParabolaFromChord(AiPoint2D(-1, 1), length, param));
    EXPECT_EQ(length, -1.0);
    EXPECT_TRUE(tnCubicParabolaFromChord(AiPoint2D(1, 0.36), length, param, "E3")); // x_n = 0.6: extrapolated
    // The log was empty before the refusals, so this single warning also shows that they added
    // none.
    EXPECT_EQ(log.count(TNLogLevel_Warning), 1);
    EXPECT_TRUE(log.contains("'E3'"));
}

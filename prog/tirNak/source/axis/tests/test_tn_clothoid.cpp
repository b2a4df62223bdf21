/*
 * Checks the clothoid functions: points and directions from arc length and parameter, and the way
 * back from a chord to length and parameter. Points are compared with fixed values and with an
 * independent series, directions with difference quotients of the points. The inversion is fed
 * with end points from the forward function, so its tests build on the point tests. Refused input
 * must leave the caller's results as they were.
 */
#include "axis/tests/tn_curve_reference.h"
#include "axis/tn_clothoid.h"
#include "model/ai_point2d.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Solves tau = s^2 / (2 A^2) for s, so tests can choose the tangent angle: tau = 0.5 gives s = A.
double arcForAngle(double tau, double a) {
    return a * std::sqrt(2.0 * tau);
}

} // namespace

TEST(TNClothoidSeries, WorkedPoints) {
    struct Case {
        double s;
        double x, y;
    } cases[] = {
        {1.0, 0.9752876882, 0.1637140474},
        {std::sqrt(AI_PI), 1.3823250612, 0.7767941135}, // tau = pi / 2
        {0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        AIString err;
        AiPoint2D p = tnClothoidPoint(c.s, 1.0, &err);
        EXPECT_NEAR(p.x, c.x, 5e-11) << c.s;
        EXPECT_NEAR(p.y, c.y, 5e-11) << c.s;
        EXPECT_TRUE(err.isEmpty());
    }
    EXPECT_EQ(TNClothoidSeries::countPolynomes(), 6);
}

TEST(TNClothoidSeries, RefusesBeyondPiAndTreatsTinyParametersAsStraight) {
    // s = 2.5067 is the first four-decimal length past tau = pi (2.5066 still gives tau = 3.14152).
    AIString err("previous; ");
    // Error text is appended, never replaced: a resolved point leaves the earlier text alone, and
    // the refused one below adds to it and returns the origin.
    EXPECT_NE(tnClothoidPoint(2.5066, 1.0, &err).x, 0.0);
    EXPECT_STREQ(err.text(), "previous; ");
    AiPoint2D p = tnClothoidPoint(2.5067, 1.0, &err);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    // Searching backwards from position 0 makes this a test of how the text begins; the requested
    // value after it is left open.
    EXPECT_EQ(
        std::string(err.text()).rfind("previous; Clothoide only resolved within pi (3.141593) but requested with ", 0),
        0u)
        << err.text();
    tnClothoidPoint(2.5067, 1.0, nullptr); // no error text: dropped
    // The angle would be far beyond pi here, yet the result is the straight point (s, 0): the tiny
    // parameter is handled before the limit applies.
    AiPoint2D straight = tnClothoidPoint(7.5, 1e-11, nullptr);
    EXPECT_EQ(straight.x, 7.5);
    EXPECT_EQ(straight.y, 0.0);
}

// Against the Fresnel series summed to convergence: 1e-9 of the length wherever six terms carry that
// accuracy (tangent angle up to 1.7 rad, about 97 degrees); beyond, up to pi, the error stays within the
// first omitted term of the series (about 3.5e-6 of the length at pi).
TEST(TNClothoidSeries, MatchesTheFresnelReference) {
    const double params[] = {1.0, 35.0, 120.0, 800.0};
    for (double a : params) {
        for (int i = 0; i <= 400; ++i) {
            // The factor keeps the last step just below pi, where rounding could otherwise turn
            // the point into a refusal.
            double tau = AI_PI * i / 400.0 * (1.0 - 1e-12);
            double s = arcForAngle(tau, a);
            AiPoint2D p = tnClothoidPoint(s, a, nullptr);
            AiPoint2D r = tnref::clothoid(s, a);
            double err = p.distanceTo(r);
            if (tau <= 1.7) {
                EXPECT_LE(err, 1e-9 * std::fmax(s, 1e-300)) << "A " << a << " tau " << tau;
            } else {
                // These are the first terms left out, m = 14 for x and m = 15 for y, each tau^m /
                // (m! * (2m + 1)) with 14! and 15! written out. The factor 1.05 below leaves room
                // for rounding.
                double bound =
                    std::pow(tau, 14) / (29.0 * 87178291200.0) + std::pow(tau, 15) / (31.0 * 1307674368000.0);
                EXPECT_LE(err, 1.05 * bound * s) << "A " << a << " tau " << tau;
            }
        }
    }
}

TEST(TNClothoidSeries, NegativeArcLengthIsPointSymmetric) {
    for (double s : {0.3, 1.0, 2.2}) {
        AiPoint2D p = tnClothoidPoint(s, 1.3, nullptr);
        AiPoint2D m = tnClothoidPoint(-s, 1.3, nullptr);
        // Exact equality is intended: the sign must be a pure mirror. The direction depends on s^2
        // and therefore does not change.
        EXPECT_EQ(m.x, -p.x);
        EXPECT_EQ(m.y, -p.y);
        AiPoint2D d = tnClothoidDirection(s, 1.3);
        AiPoint2D dm = tnClothoidDirection(-s, 1.3);
        EXPECT_EQ(d.x, dm.x);
        EXPECT_EQ(d.y, dm.y);
    }
}

TEST(TNClothoidSeries, DirectionIsTheTangentOfThePoints) {
    const double a = 50.0, h = 1e-4;
    for (double s : {0.0, 20.0, 55.0, 90.0}) {
        AiPoint2D d = tnClothoidDirection(s, a);
        // A central difference over 2h; at s = 0 it reaches into negative arc lengths and so
        // relies on the symmetry checked above.
        AiPoint2D t = (tnClothoidPoint(s + h, a, nullptr) - tnClothoidPoint(s - h, a, nullptr)) * (0.5 / h);
        EXPECT_NEAR(d.x, t.x, 1e-8) << s;
        EXPECT_NEAR(d.y, t.y, 1e-8) << s;
    }
}

TEST(TNClothoidFromChord, WorkedCases) {
    double length = -1.0, param = -1.0;
    ASSERT_TRUE(tnClothoidFromChord(tnClothoidPoint(1.0, 1.0, nullptr), length, param));
    EXPECT_NEAR(length, 1.0, 1e-10);
    EXPECT_NEAR(param, 1.0, 1e-10);
    // Clothoids are similar, so doubling the chord of s = 2, A = 1 doubles both to 4 and 2 while
    // the angle stays 2.
    ASSERT_TRUE(tnClothoidFromChord(tnClothoidPoint(2.0, 1.0, nullptr) * 2.0, length, param));
    EXPECT_NEAR(length, 4.0, 1e-10);
    EXPECT_NEAR(param, 2.0, 1e-10);

    struct Case {
        const char* what;
        AiPoint2D chord;
    } refused[] = {
        {"y = 0", {5, 0}},
        {"x = 0", {0, 5}},
        {"x < 0", {-1, 1}},
        {"steeper than the unit clothoid near pi", {1, 1.35}},
        {"not a number", {std::nan(""), 1}},
    };
    for (const Case& c : refused) {
        // Reset for each case, so a refusal that wrote a result would show.
        length = param = -1.0;
        EXPECT_FALSE(tnClothoidFromChord(c.chord, length, param)) << c.what;
        EXPECT_EQ(length, -1.0) << c.what;
        EXPECT_EQ(param, -1.0) << c.what;
    }
    // Together with the refused 1.35 this brackets the steepest chord that can be inverted.
    EXPECT_TRUE(tnClothoidFromChord(AiPoint2D(1, 1.34), length, param));
}

// Chord inversion returns the curve: from flat transitions (where plain regula falsi stalled at its
// iteration cap with a wrong parameter) to tangent angles near pi.
TEST(TNClothoidFromChord, InversionReturnsTheCurvePoint) {
    TNLogCapture log;
    const double params[] = {1.0, 60.0, 450.0};
    const double angles[] = {1e-6, 1e-4, 0.005, 0.05, 0.3, 1.0, 1.6, 2.4, 3.1};
    for (double a : params) {
        for (double tau : angles) {
            double s = arcForAngle(tau, a);
            AiPoint2D end = tnClothoidPoint(s, a, nullptr);
            double length = 0.0, param = 0.0;
            ASSERT_TRUE(tnClothoidFromChord(end, length, param)) << a << " " << tau;
            AiPoint2D back = tnClothoidPoint(length, param, nullptr);
            EXPECT_LE(back.distanceTo(end), 1e-9 * s) << "A " << a << " tau " << tau;
            EXPECT_NEAR(length, s, 1e-9 * s) << "A " << a << " tau " << tau;
            // Near-straight curves say little about A: at tau = 1e-6 the chord slope y / x is only
            // about tau / 3, so small errors in y weigh heavily and the tolerance is wider.
            EXPECT_NEAR(param, a, (tau >= 1e-4 ? 1e-8 : 1e-5) * a) << "A " << a << " tau " << tau;
        }
    }
    EXPECT_EQ(log.count(TNLogLevel_Warning), 0); // no iteration cap reached
}

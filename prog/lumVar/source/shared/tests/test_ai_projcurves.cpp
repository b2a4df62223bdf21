// Mean, median and band curves of a diagram line: the documented small cases, exact polynomials given back, fits
// over stations in the thousands, and fits with too few distinct x that must fail instead of giving noise.
#include "shared/ai_projcurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

std::vector<AiPoint2D> points(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<AiPoint2D> out;
    for (size_t i = 0; i < x.size(); ++i)
        out.emplace_back(x[i], y[i]);
    return out;
}

std::vector<AiPoint2D> sampled(const std::function<double(double)>& f, double from, double to, int n) {
    std::vector<AiPoint2D> out;
    for (int i = 0; i < n; ++i) {
        const double x = from + (to - from) * i / (n - 1);
        out.emplace_back(x, f(x));
    }
    return out;
}

} // namespace

TEST(AiProjCurves, MeanOfThreePointsByType) {
    const std::vector<AiPoint2D> line = points({0, 1, 2}, {1, 3, 5});
    struct Case {
        int type;
        double c0, c1;
        std::vector<AiPoint2D> curve;
    } cases[] = {
        {1, 1, 2, {{-0.2, 0.6}, {2.2, 5.4}}},
        {0, 3, 0, {{-0.2, 3}, {2.2, 3}}},
        {4, 3, 0, {{-0.2, 3}, {2.2, 3}}},
    };
    for (const Case& c : cases) {
        double coeff[4];
        std::vector<AiPoint2D> curve;
        EXPECT_TRUE(aiProjBuildMean(line, c.type, coeff, curve)) << c.type;
        EXPECT_NEAR(coeff[0], c.c0, 1e-12) << c.type;
        EXPECT_NEAR(coeff[1], c.c1, 1e-12) << c.type;
        EXPECT_EQ(coeff[2], 0.0);
        EXPECT_EQ(coeff[3], 0.0);
        ASSERT_EQ(curve.size(), c.curve.size()) << c.type;
        for (size_t i = 0; i < curve.size(); ++i) {
            EXPECT_NEAR(curve[i].x, c.curve[i].x, 1e-12) << c.type;
            EXPECT_NEAR(curve[i].y, c.curve[i].y, 1e-12) << c.type;
        }
    }
}

TEST(AiProjCurves, MedianOfEvenCountAndTooFewPoints) {
    double c[4];
    std::vector<AiPoint2D> curve;
    EXPECT_TRUE(aiProjBuildMean(points({0, 1, 2, 3}, {4, 1, 3, 2}), 4, c, curve));
    EXPECT_DOUBLE_EQ(c[0], 2.5);
    // One point, or a type that is none: not held, no curve.
    for (int type : {0, 1, 3, 4})
        EXPECT_FALSE(aiProjBuildMean(points({1}, {2}), type, c, curve)) << type;
    EXPECT_TRUE(curve.empty());
    EXPECT_FALSE(aiProjBuildMean(points({0, 1}, {0, 1}), 5, c, curve));
    EXPECT_TRUE(curve.empty());
}

TEST(AiProjCurves, ParabolaAndCubicCurvesHaveHundredSamples) {
    double c[4];
    std::vector<AiPoint2D> curve;
    const std::vector<AiPoint2D> line = sampled([](double x) { return x * x; }, 0, 10, 11);
    ASSERT_TRUE(aiProjBuildMean(line, 2, c, curve));
    ASSERT_EQ(curve.size(), 100u);
    EXPECT_NEAR(curve.front().x, -1.0, 1e-12);
    EXPECT_NEAR(curve.back().x, 11.0, 1e-12);
    EXPECT_NEAR(curve.back().y, 121.0, 1e-9);
}

// Types 1-3 over exact polynomials give their coefficients back.
TEST(AiProjCurves, ExactPolynomialsGiveTheirCoefficients) {
    struct Case {
        int type;
        double c[4];
        double from, to;
    } cases[] = {
        {1, {-2.5, 0.75, 0, 0}, -3, 7},
        {2, {1.0, -2.0, 0.5, 0}, 0, 10},
        {3, {0.3, 1.1, -0.4, 0.05}, -2, 5},
        {3, {4.0, 0.0, 0.0, -1.0}, 10, 12},
    };
    for (const Case& k : cases) {
        const std::vector<AiPoint2D> line = sampled([&](double x) { return aiProjPolyValue(k.c, x); }, k.from, k.to, 9);
        double c[4];
        std::vector<AiPoint2D> curve;
        ASSERT_TRUE(aiProjBuildMean(line, k.type, c, curve)) << k.type;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c[i], k.c[i], 1e-9) << "type " << k.type << " c" << i;
    }
}

// Raw powers of stations in the thousands reach 1e24 in the normal equations; the centred and scaled fit keeps
// the curve right, over a long stretch of the bridge as over a few segments far from station 0.
TEST(AiProjCurves, CubicOverStationsInTheThousands) {
    struct Case {
        double from, to;
        int n;
    } cases[] = {{1000, 3000, 2000}, {1000, 3000, 41}, {2000, 2050, 200}, {1000, 1010, 40}, {10000, 10100, 80}};
    for (const Case& k : cases) {
        // A casting curve of a few centimetres over the stretch, as a cubic in the station itself.
        const double mid = (k.from + k.to) / 2.0, half = (k.to - k.from) / 2.0;
        auto truth = [&](double x) {
            const double u = (x - mid) / half;
            return 0.02 + 0.01 * u - 0.004 * u * u + 0.003 * u * u * u;
        };
        const std::vector<AiPoint2D> line = sampled(truth, k.from, k.to, k.n);
        double c[4];
        std::vector<AiPoint2D> curve;
        ASSERT_TRUE(aiProjBuildMean(line, 3, c, curve)) << k.from;
        ASSERT_EQ(curve.size(), 100u);
        for (const AiPoint2D& p : curve)
            EXPECT_NEAR(p.y, truth(p.x), 1e-6 * std::fabs(truth(p.x))) << k.from << ".." << k.to << " at " << p.x;
        // The band around an exact mean is nil.
        std::vector<AiPoint2D> lower, upper;
        ASSERT_TRUE(aiProjBuildBand(line, c, 0, 1, lower, upper));
        EXPECT_NEAR(upper[50].y - lower[50].y, 0.0, 1e-6 * std::fabs(upper[50].y)) << k.from;
    }
}

// Fewer distinct x than coefficients has no solution; rounding must not turn it into one.
TEST(AiProjCurves, TooFewDistinctXFail) {
    struct Case {
        const char* what;
        std::vector<AiPoint2D> line;
        int m;
    } cases[] = {
        {"equal x, line", points({1, 1}, {2, 4}), 2},
        {"two x, parabola", points({1000.1, 1000.1, 2000.3, 2000.3, 2000.3}, {1, 2, 3, 4, 5}), 3},
        {"three x, cubic", points({0.1, 0.2, 0.3, 0.1, 0.2, 0.3}, {1, 0, 2, 1, 0, 2}), 4},
        {"stations, two x, cubic", points({2345.678, 2345.678, 2349.1, 2349.1}, {0.01, 0.02, 0.03, 0.01}), 4},
    };
    for (const Case& k : cases) {
        double c[4] = {7, 7, 7, 7};
        EXPECT_EQ(aiProjFitPolynomial(k.line, k.m, c), AiProjFit_Singular) << k.what;
        for (double v : c)
            EXPECT_EQ(v, 7.0) << k.what << ": coefficients untouched";
    }
    // Enough distinct x: each of these fits.
    double c[4] = {0, 0, 0, 0};
    EXPECT_EQ(aiProjFitPolynomial(points({1000.1, 1500.2, 2000.3}, {1, 2, 3}), 3, c), AiProjFit_Ok);
}

// A failed mean fit keeps its coefficients 0 and still makes its curve along y = 0.
TEST(AiProjCurves, FailedMeanFitLiesOnZero) {
    double c[4];
    std::vector<AiPoint2D> curve;
    EXPECT_FALSE(aiProjBuildMean(points({1, 1}, {2, 4}), 1, c, curve));
    ASSERT_EQ(curve.size(), 2u);
    for (const AiPoint2D& p : curve) {
        EXPECT_EQ(p.x, 1.0);
        EXPECT_EQ(p.y, 0.0);
    }
    for (double v : c)
        EXPECT_EQ(v, 0.0);
}

TEST(AiProjCurves, BandBySigmaMultiple) {
    // Residuals 1, -1, 1, -1 around y = 0: s0 = sqrt(4 / 3).
    const std::vector<AiPoint2D> line = points({0, 1, 2, 3}, {1, -1, 1, -1});
    const double mean[4] = {0, 0, 0, 0};
    const double s0 = std::sqrt(4.0 / 3.0);
    struct Case {
        int sigma;
        double factor;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-2, 1}};
    for (const Case& k : cases) {
        std::vector<AiPoint2D> lower, upper;
        ASSERT_TRUE(aiProjBuildBand(line, mean, 0, k.sigma, lower, upper));
        ASSERT_EQ(lower.size(), 100u);
        ASSERT_EQ(upper.size(), 100u);
        EXPECT_NEAR(lower.front().x, -0.3, 1e-12);
        EXPECT_NEAR(upper.back().x, 3.3, 1e-12);
        for (size_t i = 0; i < lower.size(); ++i) {
            EXPECT_NEAR(lower[i].y, -k.factor * s0, 1e-12) << k.sigma;
            EXPECT_NEAR(upper[i].y, k.factor * s0, 1e-12) << k.sigma;
        }
    }
}

TEST(AiProjCurves, BandOfFittedDeviation) {
    // |residual| grows linearly with x: the linear band follows it.
    const std::vector<AiPoint2D> line = points({0, 1, 2, 3}, {1, -2, 3, -4});
    const double mean[4] = {0, 0, 0, 0};
    std::vector<AiPoint2D> lower, upper;
    ASSERT_TRUE(aiProjBuildBand(line, mean, 1, 1, lower, upper));
    EXPECT_NEAR(upper.front().y, 1 - 0.3, 1e-9);
    EXPECT_NEAR(lower.back().y, -(4 + 0.3), 1e-9);
    // A band whose deviation fit has too few distinct x, or whose type is none, holds nothing.
    EXPECT_FALSE(aiProjBuildBand(points({1, 1, 2}, {0, 1, 2}), mean, 2, 1, lower, upper));
    EXPECT_TRUE(lower.empty() && upper.empty());
    EXPECT_FALSE(aiProjBuildBand(line, mean, 4, 1, lower, upper));
    EXPECT_FALSE(aiProjBuildBand(points({1}, {1}), mean, 0, 1, lower, upper));
}

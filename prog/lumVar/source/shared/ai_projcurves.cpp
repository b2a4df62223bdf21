/*
 * Turns a line of points into polynomial coefficients, a mean curve and a deviation band. The
 * coefficients that aiProjBuildMean fills are what aiProjBuildBand takes as the mean to measure
 * residuals from. Both use aiProjFitPolynomial for degrees 1 to 3, evaluate through
 * aiProjPolyValue and take their x range from aiProjCurveRange, so mean and band of the same line
 * span the same x. Nothing is kept between calls: results leave through the arguments and the
 * return value.
 */
#include "shared/ai_projcurves.h"

#include "model/cp_matrix.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes the fixed arrays below; aiProjPolyValue reads four coefficients whatever the degree.
const int kMaxCoefficients = 4;

// Distinct x values counted on the scaled axis (extent 2), ties within kAiProjDistinctX of the extent merged.
int countDistinct(std::vector<double> u) {
    std::sort(u.begin(), u.end());
    int distinct = 0;
    double last = 0.0;
    for (size_t i = 0; i < u.size(); ++i)
        if (i == 0 || u[i] - last > 2.0 * kAiProjDistinctX) {
            ++distinct;
            // The gap is measured from the last value counted, not from the neighbour, so a long
            // run of tiny steps counts again once it has moved past the tolerance.
            last = u[i];
        }
    return distinct;
}

// Coefficients d of the polynomial in u = (x - centre) / scale turned into those of x.
void unscale(const double* d, int m, double centre, double scale, double* c) {
    static const double binomial[kMaxCoefficients][kMaxCoefficients] = {
        {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    // For x from 10 to 30, centre is 20 and scale 10: d = {1, 2} gives c[0] = 1 + 2 * (-20) / 10 =
    // -3 and c[1] = 2 / 10 = 0.2, so x = 30 yields 3 in either form.
    for (int k = 0; k < m; ++k) {
        double sum = 0.0;
        for (int j = k; j < m; ++j)
            sum += d[j] * binomial[j][k] * std::pow(-centre, j - k) / std::pow(scale, j);
        c[k] = sum;
    }
}

void sampleCurve(const double* c, double xLo, double xHi, int samples, std::vector<AiPoint2D>& curve) {
    curve.clear();
    curve.reserve(static_cast<size_t>(samples));
    for (int k = 0; k < samples; ++k) {
        // With two samples the ends are taken as they are, so no rounding moves the last point off
        // xHi.
        const double x = samples == 2 ? (k == 0 ? xLo : xHi) : xLo + (double(k) / (samples - 1)) * (xHi - xLo);
        curve.emplace_back(x, aiProjPolyValue(c, x));
    }
}

// Needs at least one point, which aiProjBuildMean ensures by asking for two. An even count
// averages the two middle values: y of 1, 2, 4 and 10 gives 3.
double median(const std::vector<AiPoint2D>& line) {
    std::vector<double> y;
    y.reserve(line.size());
    for (const AiPoint2D& p : line)
        y.push_back(p.y);
    std::sort(y.begin(), y.end());
    const size_t n = y.size();
    return n % 2 ? y[n / 2] : (y[n / 2 - 1] + y[n / 2]) / 2.0;
}

} // namespace

// Horner's scheme over all four coefficients, so those above the wanted degree must be 0.
double aiProjPolyValue(const double* c, double x) {
    return c[0] + x * (c[1] + x * (c[2] + x * c[3]));
}

AiProjFitResult aiProjFitPolynomial(const std::vector<AiPoint2D>& points, int m, double* c) {
    if (m < 1 || m > kMaxCoefficients || points.empty())
        return AiProjFit_Singular;
    double xMin = points[0].x, xMax = points[0].x;
    for (const AiPoint2D& p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    const double centre = (xMin + xMax) / 2.0;
    // A single x (or one coefficient) needs no scaling; u is then x - centre.
    const double scale = xMax > xMin ? (xMax - xMin) / 2.0 : 1.0;
    std::vector<double> u;
    u.reserve(points.size());
    for (const AiPoint2D& p : points)
        u.push_back((p.x - centre) / scale);
    // Rounding hides the zero pivot of too few distinct x: the elimination would go on with noise.
    if (countDistinct(u) < m)
        return AiProjFit_Singular;

    double** A = cpAllocMatrix(m, m, true);
    double** inverse = cpAllocMatrix(m, m, true);
    double b[kMaxCoefficients] = {0, 0, 0, 0};
    const double n = static_cast<double>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // g + h reaches at most 2m - 2, so four coefficients need u^0 to u^6, the seven entries
        // here.
        double powers[2 * kMaxCoefficients - 1];
        powers[0] = 1.0;
        for (int k = 1; k < 2 * m - 1; ++k)
            powers[k] = powers[k - 1] * u[i];
        for (int g = 0; g < m; ++g) {
            // Dividing both sides by n leaves the solution unchanged and, with u between -1 and 1,
            // keeps the entries of A from growing with the number of points.
            b[g] += points[i].y * powers[g] / n;
            for (int h = 0; h < m; ++h)
                A[g][h] += powers[g + h] / n;
        }
    }
    const int inverted = cpInvertMatrix(inverse, A, m);
    if (inverted == CPMatrix_Ok) {
        double d[kMaxCoefficients] = {0, 0, 0, 0};
        for (int g = 0; g < m; ++g)
            for (int h = 0; h < m; ++h)
                d[g] += inverse[g][h] * b[h];
        // c is written only after the inversion succeeded; aiProjBuildMean relies on this to keep
        // its zeros when a fit fails.
        unscale(d, m, centre, scale, c);
    }
    cpFreeMatrix(A, m);
    cpFreeMatrix(inverse, m);
    return inverted == CPMatrix_Ok ? AiProjFit_Ok : AiProjFit_Singular;
}

void aiProjCurveRange(const std::vector<AiPoint2D>& points, double& xLo, double& xHi) {
    double xMin = points.empty() ? 0.0 : points[0].x, xMax = xMin;
    for (const AiPoint2D& p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    // Points from x = 0 to 100 give a range of -10 to 110. With a single x both ends coincide, and
    // no points give 0 to 0.
    const double overhang = kAiProjCurveOverhang * (xMax - xMin);
    xLo = xMin - overhang;
    xHi = xMax + overhang;
}

bool aiProjBuildMean(const std::vector<AiPoint2D>& line, int type, double* c, std::vector<AiPoint2D>& curve) {
    // A fit sets just type + 1 coefficients, so the others must already be 0 for aiProjPolyValue.
    for (int k = 0; k < kMaxCoefficients; ++k)
        c[k] = 0.0;
    curve.clear();
    if (type < 0 || type > 4 || line.size() < 2)
        return false;
    double xLo = 0.0, xHi = 0.0;
    aiProjCurveRange(line, xLo, xHi);
    bool holds = true;
    if (type == 4) {
        c[0] = median(line);
    } else if (type == 0) {
        double sum = 0.0;
        for (const AiPoint2D& p : line)
            sum += p.y;
        c[0] = sum / line.size();
    } else {
        holds = aiProjFitPolynomial(line, type + 1, c) == AiProjFit_Ok;
    }
    // Constant, linear and median curves are straight, so their two end points are enough.
    sampleCurve(c, xLo, xHi, type == 2 || type == 3 ? kAiProjCurveSamples : 2, curve);
    return holds;
}

bool aiProjBuildBand(const std::vector<AiPoint2D>& line, const double* mean, int type, int sigmaMultiple,
                     std::vector<AiPoint2D>& lower, std::vector<AiPoint2D>& upper) {
    lower.clear();
    upper.clear();
    if (type < 0 || type > 3 || line.size() < 2)
        return false;
    const double factor = sigmaMultiple == 2 || sigmaMultiple == 3 ? sigmaMultiple : 1.0;
    std::vector<AiPoint2D> residuals;
    residuals.reserve(line.size());
    for (const AiPoint2D& p : line)
        residuals.emplace_back(p.x, p.y - aiProjPolyValue(mean, p.x));
    double s[kMaxCoefficients] = {0, 0, 0, 0};
    if (type == 0) {
        double sum = 0.0;
        for (const AiPoint2D& r : residuals)
            sum += r.y * r.y;
        // The size check above leaves at least two residuals, so the divisor is at least 1.
        s[0] = std::sqrt(sum / (residuals.size() - 1));
    } else {
        // Signed residuals would cancel out around the mean; their absolute values let the fitted
        // width vary along x.
        for (AiPoint2D& r : residuals)
            r.y = std::fabs(r.y);
        if (aiProjFitPolynomial(residuals, type + 1, s) != AiProjFit_Ok)
            return false;
    }
    double xLo = 0.0, xHi = 0.0;
    aiProjCurveRange(line, xLo, xHi);
    lower.reserve(kAiProjCurveSamples);
    upper.reserve(kAiProjCurveSamples);
    for (int k = 0; k < kAiProjCurveSamples; ++k) {
        const double x = xLo + (double(k) / (kAiProjCurveSamples - 1)) * (xHi - xLo);
        const double m = aiProjPolyValue(mean, x);
        const double sx = factor * aiProjPolyValue(s, x);
        lower.emplace_back(x, m - sx);
        upper.emplace_back(x, m + sx);
    }
    return true;
}

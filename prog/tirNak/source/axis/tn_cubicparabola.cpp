#include "axis/tn_cubicparabola.h"

#include "model/tn_log.h"

#include <cmath>

namespace {

const double Sqrt6 = 2.44948974278318;
// The curvature chain's keys peak at about 1.7623; lookups stay below.
const double MaxUnitCurvature = 1.75;

const char* elementText(const char* element) {
    return element && *element ? element : "(unnamed)";
}

double scaleOf(double a) {
    return std::fmax(a, 1e-10) * Sqrt6;
}

// Abscissa of the unit cubic at arc length u, odd in u.
double unitAbscissa(double u) {
    AiPoint2D v;
    if (!tnCubicParabolaTables().m_byArcLength.getSmoothPoint2D(std::fabs(u), v))
        return u;
    return u < 0.0 ? -v.x : v.x;
}

// End curvature of the unit cubic for parameter a and radius r.
double unitEndCurvature(double a, double r) {
    return 1.0 / std::fmax(r / scaleOf(a), 1e-10);
}

} // namespace

double tnUnitCubicCurvature(double x) {
    double w = 1.0 + 9.0 * x * x * x * x;
    return 6.0 * x / (w * std::sqrt(w));
}

TNCubicParabolaTables::TNCubicParabolaTables() {
    AiPointChain* chains[4] = {&m_byArcLength, &m_byAbscissa, &m_byLengthRatio, &m_byCurvature};
    for (AiPointChain* chain : chains)
        chain->setCount2D(TableSize, true);
    double s = 0.0;
    double xPrev = 0.0;
    for (int i = 0; i < TableSize; ++i) {
        double x = i * 0.5 / (TableSize - 1);
        double y = x * x * x;
        if (i > 0) {
            // Arc length over the step from its chord, corrected by the curvature at the middle.
            double chord = std::hypot(x - xPrev, y - xPrev * xPrev * xPrev);
            double e = tnUnitCubicCurvature(0.5 * (x + xPrev)) * chord / 2.0;
            s += chord * (1.0 + 0.16787294 * e * e);
        }
        double kappa = tnUnitCubicCurvature(x);
        m_byArcLength.m_values[i] = s;
        m_byArcLength.m_points2D[i].set(x, y);
        m_byAbscissa.m_values[i] = x;
        m_byAbscissa.m_points2D[i].set(s, y);
        m_byLengthRatio.m_values[i] = kappa * s;
        m_byLengthRatio.m_points2D[i].set(s, x);
        m_byCurvature.m_values[i] = kappa;
        m_byCurvature.m_points2D[i].set(s, x);
        xPrev = x;
    }
}

const TNCubicParabolaTables& tnCubicParabolaTables() {
    static const TNCubicParabolaTables tables;
    return tables;
}

AiPoint2D tnCubicParabolaPoint(double s, double a) {
    double c = scaleOf(a);
    double x = unitAbscissa(s / c);
    return AiPoint2D(c * x, c * x * x * x);
}

AiPoint2D tnCubicParabolaDirection(double s, double a) {
    double x = unitAbscissa(s / scaleOf(a));
    AiPoint2D d(1.0, 3.0 * x * x);
    d.normalize();
    return d;
}

double tnCubicParabolaCurvature(double s, double a) {
    double c = scaleOf(a);
    return tnUnitCubicCurvature(unitAbscissa(s / c)) / c;
}

double tnCubicParabolaAngle(double a, double r, const char* element) {
    double k = unitEndCurvature(a, r);
    if (k > MaxUnitCurvature) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: tnCubicParabolaAngle element '%s': A %lg cannot reach radius %lg (L/R above about "
                     "0.64), tangent angle capped at 0.4",
                     elementText(element), a, r);
        return 0.4;
    }
    AiPoint2D v;
    if (k <= 0.0 || !tnCubicParabolaTables().m_byCurvature.getSmoothPoint2D(k, v))
        return 0.0;
    return std::atan(3.0 * v.y * v.y);
}

double tnCubicParabolaLength(double a, double r, const char* element) {
    double c = scaleOf(a);
    double k = unitEndCurvature(a, r);
    if (k > MaxUnitCurvature) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: tnCubicParabolaLength element '%s': A %lg cannot reach radius %lg (L/R above about "
                     "0.64), length capped at %lg",
                     elementText(element), a, r, 0.44 * c);
        return 0.44 * c;
    }
    AiPoint2D v;
    if (k <= 0.0 || !tnCubicParabolaTables().m_byCurvature.getSmoothPoint2D(k, v))
        return 0.0;
    return c * v.x;
}

double tnCubicParabolaParam(double length, double r, const char* element) {
    double ratio = length / std::fmax(r, 1e-10);
    if (ratio > 0.76) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: tnCubicParabolaParam element '%s': length %lg too long for radius %lg (L/R %lg above "
                     "0.76), parameter capped",
                     elementText(element), length, r, ratio);
        return length / 0.42 / Sqrt6;
    }
    double s = 1.0;
    AiPoint2D v;
    if (tnCubicParabolaTables().m_byLengthRatio.getSmoothPoint2D(std::fabs(ratio), v))
        s = ratio < 0.0 ? -v.x : v.x;
    return length / std::fmax(s, 1e-10) / Sqrt6;
}

bool tnCubicParabolaFromChord(const AiPoint2D& end, double& length, double& param, const char* element) {
    if (!(end.x > 0.0) || !(end.y > 0.0) || !std::isfinite(end.x) || !std::isfinite(end.y))
        return false;
    double xn = std::sqrt(end.y / end.x);
    double c = end.x / xn;
    if (xn > 0.5)
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: tnCubicParabolaFromChord element '%s': chord (%lg, %lg) steeper than the tables "
                     "(y/x above 0.25), length extrapolated",
                     elementText(element), end.x, end.y);
    AiPoint2D v;
    double s = tnCubicParabolaTables().m_byAbscissa.getSmoothPoint2D(xn, v) ? v.x : xn;
    param = c / Sqrt6;
    length = c * s;
    return true;
}

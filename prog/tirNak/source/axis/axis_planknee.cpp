#include "axis_planknee.h"

#include "tn_log.h"

#include <cmath>

namespace {

const double TwoPiSquared = 19.739208802178716;

} // namespace

int AxisPlanKneeTransition::prepareTables(double length) {
    if (m_tableSize < 2)
        m_tableSize = 2;
    m_length = length;
    int n = m_tableSize;
    AiPointChain* chains[3] = {&m_sinPoints, &m_sinDirs, &m_sinCurvAngle};
    for (AiPointChain* chain : chains) {
        chain->clear();
        chain->setCount2D(n, true);
    }
    return n;
}

double AxisPlanKneeTransition::buildSinusL(double length, double radius) {
    int n = prepareTables(length);
    // A zero length would divide by zero: the curve then stays a point at the origin. A zero radius is
    // raised as in the approximating form.
    bool degenerate = !(std::fabs(length) >= 1e-10);
    if (std::fabs(radius) < 1e-10)
        radius = 1e-10;
    double h = length / (n - 1);
    auto curvature = [length, radius](double s) { return (1.0 - std::cos(AI_PI * s / length)) / 2.0 / radius; };
    AiPoint2D position;
    double angle = 0.0;
    for (int i = 1; i < n; ++i) {
        double s = i * h;
        double kappa = 0.0;
        if (!degenerate) {
            double delta = curvature(s - h / 2.0) * h;
            double half = delta / 2.0;
            double chord = std::sin(half) < 1e-20 ? h : h * std::sin(half) / half;
            position += AiPoint2D(std::cos(angle + half), std::sin(angle + half)) * chord;
            angle += delta;
            kappa = curvature(s);
        }
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = degenerate ? 0.0 : s;
        m_sinPoints.m_points2D[i] = position;
        m_sinDirs.m_points2D[i].set(std::cos(angle), std::sin(angle));
        m_sinCurvAngle.m_points2D[i].set(kappa, angle);
    }
    return std::sqrt(std::fmax(length * radius, 1e-10));
}

double AxisPlanKneeTransition::buildSinLApr(double length, double radius) {
    if (radius < 1e-10)
        radius = 1e-10;
    double d = length - 0.0226689447 * length * length * length / (radius * radius);
    if (!(d >= 1e-10) && std::fabs(length) >= 1e-10) {
        aiLogMessage(1,
                     "Warning: AxisPlanKneeTransition::buildSinLApr length %lg too long for radius %lg, exact sine "
                     "transition used",
                     length, radius);
        return buildSinusL(length, radius);
    }
    int n = prepareTables(length);
    if (!(d >= 1e-10))
        return std::sqrt(std::fmax(length * radius, 1e-10));
    double total = 0.0;
    AiPoint2D previous;
    for (int i = 1; i < n; ++i) {
        double x = static_cast<double>(i) / (n - 1) * d;
        double scale = d * d / radius;
        double y = (x * x / (4.0 * d * d) - (1.0 - std::cos(AI_PI * x / d)) / TwoPiSquared) * scale;
        double slope = (x / (2.0 * d * d) - std::sin(AI_PI * x / d) / (TwoPiSquared * d)) * scale;
        AiPoint2D point(x, y);
        total += point.distanceTo(previous);
        previous = point;
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = total;
        m_sinPoints.m_points2D[i] = point;
        m_sinDirs.m_points2D[i].set(1.0, slope);
        m_sinCurvAngle.m_points2D[i].set((1.0 - std::cos(AI_PI * total / length)) / 2.0 / radius, std::atan(slope));
    }
    // Rescale the keys so that the table ends exactly at L.
    double factor = length / total;
    for (int i = 1; i < n - 1; ++i)
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = m_sinPoints.m_values[i] * factor;
    m_sinPoints.m_values[n - 1] = m_sinDirs.m_values[n - 1] = m_sinCurvAngle.m_values[n - 1] = length;
    m_sinCurvAngle.m_points2D[n - 1].x = 1.0 / radius;
    return std::sqrt(std::fmax(length * radius, 1e-10));
}

// Independent references for the transition curves: the clothoid by its Fresnel series summed until the
// terms vanish, the others by Gauss-Legendre quadrature of their tangent.
#ifndef TIRNAK_AXIS_TESTS_TN_CURVE_REFERENCE_H
#define TIRNAK_AXIS_TESTS_TN_CURVE_REFERENCE_H

#include "model/ai_point2d.h"

#include <cmath>

namespace tnref {

// Clothoid x = int_0^s cos(u^2 / (2 A^2)) du, y likewise with sin, by the full Fresnel series.
inline AiPoint2D clothoid(double s, double a) {
    long double tau = static_cast<long double>(s) * s / (2.0L * a * a);
    long double x = 0.0L, y = 0.0L;
    long double power = 1.0L; // tau^m / m!
    for (int m = 0; m < 80; ++m) {
        if (m > 0)
            power *= tau / m;
        long double term = power / (2 * m + 1);
        int k = m / 2;
        long double sign = (k % 2 == 0) ? 1.0L : -1.0L;
        if (m % 2 == 0)
            x += sign * term;
        else
            y += sign * term;
        if (m > 4 && std::fabs(static_cast<double>(term)) < 1e-20)
            break;
    }
    return AiPoint2D(static_cast<double>(s * x), static_cast<double>(s * y));
}

// Integral of f over [a, b] by composite 8-point Gauss-Legendre on `pieces` intervals.
template <class F> double integrate(F f, double a, double b, int pieces = 64) {
    static const double nodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static const double weights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    double sum = 0.0;
    double h = (b - a) / pieces;
    for (int p = 0; p < pieces; ++p) {
        double mid = a + (p + 0.5) * h;
        for (int i = 0; i < 4; ++i)
            sum += weights[i] * (f(mid - 0.5 * h * nodes[i]) + f(mid + 0.5 * h * nodes[i]));
    }
    return sum * 0.5 * h;
}

// Arc length of the unit cubic y = x^3 from 0 to x.
inline double unitCubicArc(double x) {
    return integrate([](double t) { return std::sqrt(1.0 + 9.0 * t * t * t * t); }, 0.0, x);
}

// Abscissa of the unit cubic at arc length u (Newton).
inline double unitCubicAbscissa(double u) {
    double x = u;
    for (int i = 0; i < 50; ++i) {
        double step = (unitCubicArc(x) - u) / std::sqrt(1.0 + 9.0 * x * x * x * x);
        x -= step;
        if (std::fabs(step) < 1e-16)
            break;
    }
    return x;
}

// Cubic parabola with parameter A at arc length s.
inline AiPoint2D cubicParabola(double s, double a) {
    double c = a * std::sqrt(6.0);
    double x = unitCubicAbscissa(s / c);
    return AiPoint2D(c * x, c * x * x * x);
}

// Transition whose curvature grows as (1 - cos(pi s / L)) / 2 / R: point at arc length s.
inline AiPoint2D sineTransition(double s, double length, double radius) {
    const double pi = 3.141592653589793;
    auto angle = [=](double t) { return (t / 2.0 - length / (2.0 * pi) * std::sin(pi * t / length)) / radius; };
    double x = integrate([&](double t) { return std::cos(angle(t)); }, 0.0, s);
    double y = integrate([&](double t) { return std::sin(angle(t)); }, 0.0, s);
    return AiPoint2D(x, y);
}

} // namespace tnref

#endif

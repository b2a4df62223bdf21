#include "axis/tn_clothoid.h"

#include "model/tn_log.h"

#include <cmath>

const double TNClothoidSeries::m_cx[6] = {-1.0 / 10.0,    1.0 / 216.0,       -1.0 / 9360.0,
                                          1.0 / 685440.0, -1.0 / 76204800.0, 1.0 / 11975040000.0};
const double TNClothoidSeries::m_cy[6] = {-1.0 / 42.0,     1.0 / 1320.0,       -1.0 / 75600.0,
                                          1.0 / 6894720.0, -1.0 / 918086400.0, 1.0 / 168129561600.0};

AiPoint2D TNClothoidSeries::point(double s, double a, AIString* errorText) const {
    if (a < 1e-10)
        return AiPoint2D(s, 0.0);
    double tau = s * s / (2.0 * a * a);
    if (std::fabs(tau) > AI_PI) {
        if (errorText)
            errorText->appendFormat("Clothoide only resolved within pi (%lf) but requested with %lg", AI_PI, tau);
        return AiPoint2D();
    }
    // Horner in tau^2.
    double t2 = tau * tau;
    double x = m_cx[5];
    double y = m_cy[5];
    for (int k = 4; k >= 0; --k) {
        x = m_cx[k] + t2 * x;
        y = m_cy[k] + t2 * y;
    }
    x = 1.0 + t2 * x;
    y = tau * (1.0 / 3.0 + t2 * y);
    return AiPoint2D(s * x, s * y);
}

const TNClothoidSeries& tnClothoidSeries() {
    static const TNClothoidSeries series;
    return series;
}

AiPoint2D tnClothoidPoint(double s, double a, AIString* errorText) {
    return tnClothoidSeries().point(s, a, errorText);
}

AiPoint2D tnClothoidDirection(double s, double a) {
    double tau = s * s / std::fmax(2.0 * a * a, 1e-5);
    return AiPoint2D(std::cos(tau), std::sin(tau));
}

bool tnClothoidFromChord(const AiPoint2D& end, double& length, double& param) {
    if (!(end.x > 0.0) || !(end.y > 0.0) || !std::isfinite(end.x) || !std::isfinite(end.y))
        return false;
    const TNClothoidSeries& series = tnClothoidSeries();
    auto ratioAt = [&series](double l, AiPoint2D& p) {
        p = series.point(l, 1.0, nullptr);
        return p.y / std::fmax(p.x, 1e-10);
    };
    double q = end.y / end.x;
    AiPoint2D p;
    double lHi = 2.5056282746310004; // sqrt(2 pi) - 0.001: tangent angle just below pi
    double fHi = ratioAt(lHi, p) - q;
    if (fHi < 0.0)
        return false;
    double lLo = 0.0;
    double fLo = -q;
    double previous = 0.0;
    double l = 0.0;
    int side = 0;
    // Regula falsi on the end-point ratio of the unit clothoid. The Illinois step (halving the value kept at
    // one end when the other end moved twice) keeps it from creeping along one side: plain regula falsi ran
    // into the iteration cap for flat chords and returned a wrong parameter.
    for (int iteration = 1;; ++iteration) {
        l = lLo - fLo * (lHi - lLo) / std::fmax(fHi - fLo, 1e-10);
        double f = ratioAt(l, p) - q;
        if (std::fabs(l - previous) < 1e-10)
            break;
        if (iteration > 200) {
            aiLogMessage(TNLogLevel_Warning,
                         "Warning: tnClothoidFromChord no convergence for chord (%lg, %lg) after %d iterations", end.x,
                         end.y, iteration - 1);
            break;
        }
        if (f < 0.0) {
            lLo = l;
            fLo = f;
            if (side < 0)
                fHi *= 0.5;
            side = -1;
        } else {
            lHi = l;
            fHi = f;
            if (side > 0)
                fLo *= 0.5;
            side = 1;
        }
        previous = l;
    }
    length = std::sqrt(end.x * end.x + end.y * end.y) / std::fmax(std::sqrt(p.dot(p)), 1e-20) * l;
    param = length / std::sqrt(2.0 * std::fmax(l * l / 2.0, 1e-10));
    return true;
}

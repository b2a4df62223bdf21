/*
 * Supplies the 2D operations that need a square root or trigonometry. The signed angle normalises
 * copies of both directions first, so its dot and cross products are the cosine and sine.
 */
#include "model/ai_point2d.h"

#include <cmath>

double AiPoint2D::length() const {
    double sq = x * x + y * y;
    return sq < 1e-20 ? 0.0 : std::sqrt(sq);
}

double AiPoint2D::distanceTo(const AiPoint2D& o) const {
    return (*this - o).length();
}

double AiPoint2D::normalize() {
    double len = length();
    if (len == 0.0) {
        set(1.0, 0.0);
        return 0.0;
    }
    x /= len;
    y /= len;
    return len;
}

void AiPoint2D::setRotated(const AiPoint2D& v, double angle) {
    // Both new coordinates are computed before set writes them, so v may be this very object.
    double c = std::cos(angle);
    double s = std::sin(angle);
    set(v.x * c - v.y * s, v.y * c + v.x * s);
}

AiPoint2D aiRotate2DAround(const AiPoint2D& p, const AiPoint2D& c, double angle) {
    AiPoint2D r;
    r.setRotated(p - c, angle);
    return r + c;
}

double aiAngleBetween2D(const AiPoint2D& a, const AiPoint2D& b) {
    // asin or acos by the larger component keeps full accuracy near 0 and +-pi.
    AiPoint2D u = a;
    AiPoint2D v = b;
    u.normalize();
    v.normalize();
    double cosine = u.dot(v);
    double sine = u.cross(v);
    if (std::fabs(cosine) > std::fabs(sine)) {
        // For a = (1, 0) and b = (-1, 0) sine is 0 and phi is 0, which gives -pi.
        double phi = std::asin(sine);
        if (cosine < 0.0)
            return sine > 0.0 ? AI_PI - phi : -AI_PI - phi;
        return phi;
    }
    double phi = std::acos(cosine);
    return sine < 0.0 ? -phi : phi;
}

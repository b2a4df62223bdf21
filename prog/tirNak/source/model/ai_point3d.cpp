/*
 * Holds the 3D vector work that goes beyond plain arithmetic: lengths, box growth, turning a pair
 * of directions and solving three linear equations. Lengths under the 1e-20 threshold count as
 * zero throughout, and aiNormalize3D relies on that to avoid dividing by a tiny number.
 */
#include "model/ai_point3d.h"

#include <cmath>

double AiPoint3D::length() const {
    double sq = dot(*this);
    return sq < 1e-20 ? 0.0 : std::sqrt(sq);
}

double AiPoint3D::distanceTo(const AiPoint3D& o) const {
    return (*this - o).length();
}

void AiPoint3D::enlargeBox(double* box) const {
    if (!box)
        return;
    const double c[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        // The two tests are independent, so a box started with minimum above maximum takes both
        // bounds from its first point.
        if (c[i] < box[2 * i])
            box[2 * i] = c[i];
        if (c[i] > box[2 * i + 1])
            box[2 * i + 1] = c[i];
    }
}

void AiPoint3D::rotatePairInPlane(AiPoint3D& other, double angle) {
    // Copies are needed because each result mixes both old directions.
    AiPoint3D a = *this;
    AiPoint3D b = other;
    aiNormalize3D(a);
    aiNormalize3D(b);
    double c = std::cos(angle);
    double s = std::sin(angle);
    *this = a * c + b * s;
    other = b * c - a * s;
    aiNormalize3D(*this);
    aiNormalize3D(other);
}

double aiNormalize3D(AiPoint3D& v) {
    double len = v.length();
    if (len == 0.0) {
        v.set(1.0, 0.0, 0.0);
        return 0.0;
    }
    v.set(v.x / len, v.y / len, v.z / len);
    return len;
}

int aiSolveLinear3D(AiPoint3D& out, const AiPoint3D& r, const AiPoint3D& c1, const AiPoint3D& c2, const AiPoint3D& c3) {
    AiPoint3D c23, c31, c12;
    c23.setCross(c2, c3);
    double det = c1.dot(c23);
    if (std::fabs(det) < 1e-20)
        return 1;
    c31.setCross(c3, c1);
    c12.setCross(c1, c2);
    out.set(r.dot(c23) / det, r.dot(c31) / det, r.dot(c12) / det);
    return 0;
}

/*
 * Vector arithmetic, box widening and the storage of a point grid. The two normalizers differ in
 * what they make of a vector too short to have a direction: aiNormalize3D puts a default axis in
 * its place, aiVecNormalize leaves it practically zero. rotatePairInPlane builds on the first, so
 * a zero input turns as (1, 0, 0). The grid's resize goes through clear, which needs the old m_nx
 * to know how many rows to delete.
 */
#include "ai_glpoints.h"

#include <cmath>

namespace {
// Squared lengths below this, and lengths not above kMinLength, have no direction.
constexpr double kMinSquaredLength = 1e-20;
constexpr double kMinLength = 1e-20;
} // namespace

double aiNormalize3D(AiPoint3D& v) {
    const double sq = v.x * v.x + v.y * v.y + v.z * v.z;
    const double len = sq < kMinSquaredLength ? 0.0 : std::sqrt(sq);
    // NaN components fail both comparisons: they get the fallback too.
    if (!(sq >= kMinSquaredLength) || !(len > kMinLength)) {
        v.set(1.0, 0.0, 0.0);
        return 0.0;
    }
    v.set(v.x / len, v.y / len, v.z / len);
    return len;
}

double aiVecDot(const AiPoint3D& a, const AiPoint3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

AiPoint3D aiVecCross(const AiPoint3D& a, const AiPoint3D& b) {
    AiPoint3D c;
    c.setCross(a, b);
    return c;
}

double aiVecLength(const AiPoint3D& v) {
    const double s = v.x * v.x + v.y * v.y + v.z * v.z;
    return s > kAiZeroSquaredLength ? std::sqrt(s) : 0.0;
}

double aiVecNormalize(AiPoint3D& v) {
    const double s = v.x * v.x + v.y * v.y + v.z * v.z;
    double length = 0.0;
    // For (1e-16, 0, 0), s is 1e-32: x becomes about 1e-48 and 0 is returned.
    double factor = s;
    if (s > kAiZeroSquaredLength) {
        length = std::sqrt(s);
        factor = 1.0 / length;
    }
    v.x *= factor;
    v.y *= factor;
    v.z *= factor;
    return length;
}

void AiPoint3D::rotatePairInPlane(AiPoint3D& b, double angle) {
    AiPoint3D a = *this;
    AiPoint3D bn = b;
    aiNormalize3D(a);
    aiNormalize3D(bn);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // A quarter turn takes (1, 0, 0) and (0, 1, 0) to (0, 1, 0) and (-1, 0, 0). The sums have unit
    // length only for perpendicular inputs, hence the second normalizing.
    AiPoint3D a2 = a * c + bn * s;
    AiPoint3D b2 = a * (-s) + bn * c;
    aiNormalize3D(a2);
    aiNormalize3D(b2);
    *this = a2;
    b = b2;
}

void AiPoint3D::enlargeBox(double* box) const {
    const double v[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        // Two separate tests, not an else: the first point put into an empty box must set both
        // bounds.
        if (v[k] < box[2 * k])
            box[2 * k] = v[k];
        if (v[k] > box[2 * k + 1])
            box[2 * k + 1] = v[k];
    }
}

void aiEnlargeBox2D(const AiPoint2D& p, double* box) {
    if (p.x < box[0])
        box[0] = p.x;
    if (p.x > box[1])
        box[1] = p.x;
    if (p.y < box[2])
        box[2] = p.y;
    if (p.y > box[3])
        box[3] = p.y;
}

void AiPoint3DGrid::resize(int nx, int ny) {
    clear();
    if (nx < 0)
        nx = 0;
    if (ny < 0)
        ny = 0;
    m_ny = ny;
    if (nx == 0)
        return;
    m_nx = nx;
    // resize(2, 3) makes 3 rows of 4 points.
    m_rows = new AiPoint3D*[nx + 1];
    for (int i = 0; i <= nx; ++i)
        m_rows[i] = new AiPoint3D[ny + 1];
}

void AiPoint3DGrid::clear() {
    if (m_rows) {
        for (int i = 0; i <= m_nx; ++i)
            delete[] m_rows[i];
        delete[] m_rows;
    }
    m_rows = nullptr;
    m_nx = 0;
    m_ny = 0;
}

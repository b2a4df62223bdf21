// tirNak's own 3D point or vector (global system: x east, y north, z up), named 3D points and their lists.
#ifndef TIRNAK_MODEL_AI_POINT3D_H
#define TIRNAK_MODEL_AI_POINT3D_H

#include "ai_string.h"
#include "model/ai_point2d.h"
#include "tt_ailist.h"

struct AiPoint3D {
    AiPoint3D() : x(0.0), y(0.0), z(0.0) {}
    AiPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    void set(double px, double py, double pz) {
        x = px;
        y = py;
        z = pz;
    }

    AiPoint3D operator+(const AiPoint3D& o) const { return AiPoint3D(x + o.x, y + o.y, z + o.z); }
    AiPoint3D operator-(const AiPoint3D& o) const { return AiPoint3D(x - o.x, y - o.y, z - o.z); }
    AiPoint3D operator*(double f) const { return AiPoint3D(x * f, y * f, z * f); }
    // In place; return a copy of the result.
    AiPoint3D operator+=(const AiPoint3D& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    AiPoint3D operator-=(const AiPoint3D& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Exact comparison; a NaN is never equal.
    bool operator==(const AiPoint3D& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const AiPoint3D& o) const { return !(*this == o); }

    void negate() { set(-x, -y, -z); }
    double dot(const AiPoint3D& o) const { return x * o.x + y * o.y + z * o.z; }
    // this = a x b
    void setCross(const AiPoint3D& a, const AiPoint3D& b) {
        set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }

    // 0 when the squared value is below 1e-20.
    double length() const;
    double distanceTo(const AiPoint3D& o) const;

    void setInterpolated(const AiPoint3D& a, const AiPoint3D& b, double t) {
        set((1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y, (1.0 - t) * a.z + t * b.z);
    }
    void setLinearCombination(const AiPoint3D& p, const AiPoint3D& u, double s, const AiPoint3D& v, double t) {
        set(p.x + s * u.x + t * v.x, p.y + s * u.y + t * v.y, p.z + s * u.z + t * v.z);
    }
    // Widens a box held as xmin, xmax, ymin, ymax, zmin, zmax so that it contains the point.
    void enlargeBox(double* box) const;
    // Turns this direction and `other` together in their plane by the angle (radians); both come out unit.
    void rotatePairInPlane(AiPoint3D& other, double angle);

    double x;
    double y;
    double z;
};

// Divides v by its length and returns the former length; a vector whose squared length is below 1e-20
// becomes (1, 0, 0) and 0 is returned.
double aiNormalize3D(AiPoint3D& v);
// Solves x*c1 + y*c2 + z*c3 = r by Cramer's rule: 0 and out written, or 1 (out untouched) when the
// determinant's magnitude is below 1e-20.
int aiSolveLinear3D(AiPoint3D& out, const AiPoint3D& r, const AiPoint3D& c1, const AiPoint3D& c2, const AiPoint3D& c3);

struct AiNamedPoint3D : AiPoint3D {
    AiNamedPoint3D() {}
    AiNamedPoint3D(const AiPoint3D& p, const AIString& name) : AiPoint3D(p), m_name(name) {}

    AIString m_name;
};

typedef TTAiList<AiPoint3D> AiPoint3DList;
typedef TTAiList<AiNamedPoint3D> AiNamedPoint3DList;

#endif

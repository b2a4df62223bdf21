// tirNak's 2D point or vector (plan and cross-section coordinates), named 2D points and their lists.
#ifndef TIRNAK_MODEL_AI_POINT2D_H
#define TIRNAK_MODEL_AI_POINT2D_H

#include "ai_string.h"
#include "tt_ailist.h"

// Pi as the geometry writes it, and the factor from degrees to radians.
constexpr double AI_PI = 3.141592653589793;
constexpr double AI_DEG_TO_RAD = AI_PI / 180.0;

struct AiPoint2D {
    AiPoint2D() : x(0.0), y(0.0) {}
    AiPoint2D(double px, double py) : x(px), y(py) {}

    void set(double px, double py) {
        x = px;
        y = py;
    }

    AiPoint2D operator+(const AiPoint2D& o) const { return AiPoint2D(x + o.x, y + o.y); }
    AiPoint2D operator-(const AiPoint2D& o) const { return AiPoint2D(x - o.x, y - o.y); }
    AiPoint2D operator*(double f) const { return AiPoint2D(x * f, y * f); }
    AiPoint2D& operator+=(const AiPoint2D& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    AiPoint2D& operator-=(const AiPoint2D& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    AiPoint2D& operator*=(double f) {
        x *= f;
        y *= f;
        return *this;
    }

    void negate() {
        x = -x;
        y = -y;
    }
    double dot(const AiPoint2D& o) const { return x * o.x + y * o.y; }
    double cross(const AiPoint2D& o) const { return x * o.y - y * o.x; }

    // 0 when the squared value is below 1e-20.
    double length() const;
    double distanceTo(const AiPoint2D& o) const;
    // Returns the former length; a vector whose squared length is below 1e-20 becomes (1, 0) and 0 is returned.
    double normalize();

    void setPerpLeft(const AiPoint2D& v) { set(-v.y, v.x); }
    void setPerpRight(const AiPoint2D& v) { set(v.y, -v.x); }
    void setRotated(const AiPoint2D& v, double angle);
    void setRotatedByDir(const AiPoint2D& p, const AiPoint2D& d) { set(p.x * d.x - p.y * d.y, p.x * d.y + p.y * d.x); }
    void setLocalToGlobal(const AiPoint2D& l, const AiPoint2D& o, const AiPoint2D& d) {
        set(l.x * d.x - l.y * d.y + o.x, l.x * d.y + l.y * d.x + o.y);
    }
    void setInterpolated(const AiPoint2D& a, const AiPoint2D& b, double t) {
        set((1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y);
    }
    void setLinearCombination(const AiPoint2D& p, const AiPoint2D& u, double s, const AiPoint2D& v, double t) {
        set(p.x + s * u.x + t * v.x, p.y + s * u.y + t * v.y);
    }

    double x;
    double y;
};

// p rotated about c by the angle in radians, counter-clockwise for positive angles.
AiPoint2D aiRotate2DAround(const AiPoint2D& p, const AiPoint2D& c, double angle);
// Signed angle in radians from direction a to direction b, in [-pi, pi): exactly opposite directions give -pi.
double aiAngleBetween2D(const AiPoint2D& a, const AiPoint2D& b);

struct AiNamedPoint2D : AiPoint2D {
    AiNamedPoint2D() {}
    AiNamedPoint2D(const AiPoint2D& p, const AIString& name) : AiPoint2D(p), m_name(name) {}

    AIString m_name;
};

typedef TTAiList<AiPoint2D> AiPoint2DList;
typedef TTAiList<AiNamedPoint2D> AiNamedPoint2DList;

#endif

/*
 * Computes with points, directions and coordinate systems. A compact system stores y and z only
 * and derives x as their cross product whenever it is needed, while a full system carries its own
 * x. Two helpers do the conversions: combine goes from local to global and project goes back,
 * which undoes combine when the axes are orthonormal. Relative, composed and rebased systems are
 * built from these two, with positions taking the origin into account and directions leaving it
 * out.
 */
#include "model/cp_system3d.h"

#include <cmath>

AiPoint3D cpVecAdd(const AiPoint3D& a, const AiPoint3D& b) {
    return AiPoint3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

AiPoint3D cpVecSub(const AiPoint3D& a, const AiPoint3D& b) {
    return AiPoint3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

AiPoint3D cpVecAddScaled(const AiPoint3D& a, const AiPoint3D& b, double s) {
    return AiPoint3D(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z);
}

void cpVecAddTo(AiPoint3D& a, const AiPoint3D& b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
}

void cpVecAddScaledTo(AiPoint3D& a, const AiPoint3D& b, double s) {
    a.x += s * b.x;
    a.y += s * b.y;
    a.z += s * b.z;
}

AiPoint3D cpVecAbsDiff(const AiPoint3D& a, const AiPoint3D& b) {
    return AiPoint3D(std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z));
}

AiPoint3D cpVecNegate(const AiPoint3D& v) {
    return AiPoint3D(-v.x, -v.y, -v.z);
}

void cpVecSetZero(AiPoint3D& v) {
    v.set(0.0, 0.0, 0.0);
}

AiPoint3D& cpVecCopy(AiPoint3D& dst, const AiPoint3D& src) {
    dst = src;
    return dst;
}

void cpVecSet(AiPoint3D& dst, const AiPoint3D& src) {
    dst = src;
}

// The 2D point's x becomes the local y and its y becomes the local z.
AiPoint3D cpVecFromYZ(const AiPoint2D& p) {
    return AiPoint3D(0.0, p.x, p.y);
}

double cpVecDot(const AiPoint3D& a, const AiPoint3D& b) {
    return aiVecDot(a, b);
}

AiPoint3D cpVecCross(const AiPoint3D& a, const AiPoint3D& b) {
    return aiVecCross(a, b);
}

double cpVecLength(const AiPoint3D& v) {
    return aiVecLength(v);
}

double cpDistance(const AiPoint3D& a, const AiPoint3D& b) {
    return cpVecLength(cpVecSub(a, b));
}

double cpVecNormalize(AiPoint3D& v) {
    return aiVecNormalize(v);
}

// Splits v into a part along the axis, which stays, and a part across it, which turns in its plane
// by cosine and sine. For v = (1, 0, 0), axis (0, 0, 2) and a quarter turn, the parallel part is
// zero and n x v gives (0, 1, 0) up to rounding.
AiPoint3D cpVecRotateAboutAxis(const AiPoint3D& v, const AiPoint3D& axis, double angle) {
    AiPoint3D n = axis;
    cpVecNormalize(n);
    AiPoint3D parallel = n * cpVecDot(v, n);
    AiPoint3D perpendicular = cpVecSub(v, parallel);
    AiPoint3D result = cpVecAddScaled(parallel, perpendicular, std::cos(angle));
    cpVecAddScaledTo(result, cpVecCross(n, perpendicular), std::sin(angle));
    return result;
}

// The dot product of two unit vectors can come out slightly above 1, where std::acos would return
// NaN. A NaN argument passes both tests and stays NaN.
double cpAcos(double x) {
    if (x >= 1.0)
        return 0.0;
    if (x <= -1.0)
        return kCpPi;
    return std::acos(x);
}

double cpAsin(double x) {
    if (x >= 1.0)
        return kCpPi / 2.0;
    if (x <= -1.0)
        return -kCpPi / 2.0;
    return std::asin(x);
}

// ---- CPLocSystem3D members -------------------------------------------------------------------------------------

void CPLocSystem3D::orthonormalize(AiPoint3D* dirX) {
    if (cpVecLength(dirY) < kCpOrthonormalizeMinLength && cpVecLength(dirZ) < kCpOrthonormalizeMinLength)
        return;
    // Both axes must be unit before the sum and difference are taken, because y - z and y + z are
    // at right angles only for equal lengths. For y = (0, 1, 0) and z = (0, 0.6, 0.8) the result
    // is about (0, 0.949, -0.316) and (0, 0.316, 0.949): the two axes share the correction, 18.4
    // degrees each.
    cpVecNormalize(dirY);
    cpVecNormalize(dirZ);
    AiPoint3D a = cpVecSub(dirY, dirZ);
    AiPoint3D b = cpVecAdd(dirY, dirZ);
    cpVecNormalize(a);
    cpVecNormalize(b);
    // a and b are at right angles around the bisector b; their sum and difference are the new axes.
    dirY = cpVecAdd(a, b);
    dirZ = cpVecSub(b, a);
    cpVecNormalize(dirY);
    cpVecNormalize(dirZ);
    if (dirX)
        *dirX = cpVecCross(dirY, dirZ);
}

void CPLocSystem3D::makeFixedZ(AiPoint3D* dirX) {
    dirZ.set(0.0, 0.0, 1.0);
    // Dropping the height keeps the heading of dirY. A vertical dirY has no heading and stays
    // practically zero, so callers need a y axis with a horizontal part.
    dirY.z = 0.0;
    cpVecNormalize(dirY);
    if (dirX)
        *dirX = cpVecCross(dirY, dirZ);
}

void CPLocSystem3D::rotateAroundLocalX(double degrees) {
    double r = degrees * kCpPi / 180.0;
    double c = std::cos(r);
    double s = std::sin(r);
    // Both new axes are formed from the old pair, hence the copies. At 90 degrees dirY becomes the
    // old z and dirZ the negated old y; the final orthonormalize keeps rounding from building up
    // over repeated turns.
    AiPoint3D y = dirY;
    AiPoint3D z = dirZ;
    dirY = cpVecAddScaled(y * c, z, s);
    dirZ = cpVecAddScaled(z * c, y, -s);
    orthonormalize();
}

// ---- systems ---------------------------------------------------------------------------------------------------

AiPoint3D cpSystemDirX(const CPLocSystem3D& sys) {
    return cpVecCross(sys.dirY, sys.dirZ);
}

CPFullSystem3D cpFullSystem(const CPLocSystem3D& sys) {
    CPFullSystem3D full;
    full.origin = sys.origin;
    full.dirX = cpSystemDirX(sys);
    full.dirY = sys.dirY;
    full.dirZ = sys.dirZ;
    return full;
}

namespace {

// o + p.x X + p.y Y + p.z Z
AiPoint3D combine(const AiPoint3D& o, const AiPoint3D& p, const AiPoint3D& X, const AiPoint3D& Y, const AiPoint3D& Z) {
    return AiPoint3D(o.x + p.x * X.x + p.y * Y.x + p.z * Z.x, o.y + p.x * X.y + p.y * Y.y + p.z * Z.y,
                     o.z + p.x * X.z + p.y * Y.z + p.z * Z.z);
}

AiPoint3D project(const AiPoint3D& v, const AiPoint3D& X, const AiPoint3D& Y, const AiPoint3D& Z) {
    return AiPoint3D(cpVecDot(v, X), cpVecDot(v, Y), cpVecDot(v, Z));
}

// Stands in for the origin when combine is applied to a direction, which must turn with the parent
// but not shift with it.
const AiPoint3D kZero(0.0, 0.0, 0.0);

} // namespace

AiPoint3D cpLocalToGlobal(const AiPoint3D& p, const CPLocSystem3D& sys) {
    return combine(sys.origin, p, cpSystemDirX(sys), sys.dirY, sys.dirZ);
}

AiPoint3D cpFullLocalToGlobal(const AiPoint3D& p, const CPFullSystem3D& full) {
    return combine(full.origin, p, full.dirX, full.dirY, full.dirZ);
}

AiPoint3D cpGlobalToLocal(const AiPoint3D& p, const CPLocSystem3D& sys) {
    return project(cpVecSub(p, sys.origin), cpSystemDirX(sys), sys.dirY, sys.dirZ);
}

CPLocSystem3D cpRelativeSystem(const CPLocSystem3D& sys, const CPLocSystem3D& ref) {
    AiPoint3D X = cpSystemDirX(ref);
    CPLocSystem3D result;
    // The origin is a position, so the reference origin is subtracted first; the axes below are
    // directions and are only projected.
    result.origin = project(cpVecSub(sys.origin, ref.origin), X, ref.dirY, ref.dirZ);
    result.dirY = project(sys.dirY, X, ref.dirY, ref.dirZ);
    result.dirZ = project(sys.dirZ, X, ref.dirY, ref.dirZ);
    return result;
}

CPLocSystem3D cpComposeSystems(const CPLocSystem3D& local, const CPLocSystem3D& parent) {
    AiPoint3D X = cpSystemDirX(parent);
    CPLocSystem3D result;
    result.origin = combine(parent.origin, local.origin, X, parent.dirY, parent.dirZ);
    result.dirY = combine(kZero, local.dirY, X, parent.dirY, parent.dirZ);
    result.dirZ = combine(kZero, local.dirZ, X, parent.dirY, parent.dirZ);
    return result;
}

// The x axis is carried over from the local system rather than derived, so axes that are not
// orthonormal, such as interpolated ones, keep their own x.
CPFullSystem3D cpComposeFullSystems(const CPFullSystem3D& localFull, const CPFullSystem3D& parentFull) {
    const CPFullSystem3D& p = parentFull;
    CPFullSystem3D result;
    result.origin = combine(p.origin, localFull.origin, p.dirX, p.dirY, p.dirZ);
    result.dirX = combine(kZero, localFull.dirX, p.dirX, p.dirY, p.dirZ);
    result.dirY = combine(kZero, localFull.dirY, p.dirX, p.dirY, p.dirZ);
    result.dirZ = combine(kZero, localFull.dirZ, p.dirX, p.dirY, p.dirZ);
    return result;
}

// With parallel axes, sys at x = 3, A at x = 1 and B at x = 10, the relative x is 2 and the result
// lies at x = 12.
CPLocSystem3D cpRebaseSystem(const CPLocSystem3D& sys, const CPLocSystem3D& A, const CPLocSystem3D& B) {
    return cpComposeSystems(cpRelativeSystem(sys, A), B);
}

// Because x is interpolated by itself, it generally differs from y x z between the ends, so the
// result is a full system. Axes shrink on the way: two at right angles give length 0.707 at t =
// 0.5. t is not clamped.
CPFullSystem3D cpInterpolateSystems(const CPLocSystem3D& A, const CPLocSystem3D& B, double t) {
    CPFullSystem3D a = cpFullSystem(A);
    CPFullSystem3D b = cpFullSystem(B);
    CPFullSystem3D result;
    result.origin = cpVecAddScaled(a.origin, cpVecSub(b.origin, a.origin), t);
    result.dirX = cpVecAddScaled(a.dirX, cpVecSub(b.dirX, a.dirX), t);
    result.dirY = cpVecAddScaled(a.dirY, cpVecSub(b.dirY, a.dirY), t);
    result.dirZ = cpVecAddScaled(a.dirZ, cpVecSub(b.dirZ, a.dirZ), t);
    return result;
}

CPLocSystem3D cpTurnedSystem(const CPLocSystem3D& sys) {
    CPLocSystem3D result = sys;
    // Negating y also reverses the derived x, so the system stays right-handed.
    result.dirY = cpVecNegate(sys.dirY);
    return result;
}

CPLocSystem3D cySystemFromDirection(const AiPoint3D& d) {
    const AiPoint3D up(0.0, 0.0, 1.0);
    CPLocSystem3D sys;
    // A cross product with a nearly parallel vector would be too short to give a direction, so the
    // helper axis changes at about 45 degrees. d = (1, 0, 0) yields the identity axes; d = (0, 0,
    // 1) takes the other branch and yields y = (0, 1, 0), z = (-1, 0, 0).
    if (std::fabs(cpVecDot(d, up)) < kCpSteepDirection) {
        sys.dirY = cpVecCross(up, d);
        cpVecNormalize(sys.dirY);
        sys.dirZ = cpVecCross(d, sys.dirY);
        cpVecNormalize(sys.dirZ);
    } else {
        sys.dirZ = cpVecCross(d, AiPoint3D(0.0, 1.0, 0.0));
        cpVecNormalize(sys.dirZ);
        sys.dirY = cpVecCross(sys.dirZ, d);
        cpVecNormalize(sys.dirY);
    }
    return sys;
}

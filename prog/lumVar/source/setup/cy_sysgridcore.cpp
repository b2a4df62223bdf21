/*
 * Checks two entered directions, builds an orthonormal system from them and remembers which texts
 * stand for which exact values. The build runs the check first and leaves the target alone if it
 * fails, so no near-zero length is divided by. The row memory is independent of the geometry: a
 * table stores texts and values as it writes them and asks later whether they still match.
 */
#include "setup/cy_sysgridcore.h"

#include <cmath>

namespace {

double length(const AiPoint3D& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

AiPoint3D unit(const AiPoint3D& v) {
    const double l = length(v);
    return AiPoint3D(v.x / l, v.y / l, v.z / l);
}

bool finite(const AiPoint3D& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

int cyCheckSystemDirections(const AiPoint3D& dirX, const AiPoint3D& dirY, bool fixedZ) {
    AiPoint3D x = dirX;
    AiPoint3D y = dirY;
    if (fixedZ) {
        x.z = 0.0;
        y.z = 0.0;
    }
    // The finite test is needed because a comparison with NaN is false and would let it through.
    if (!finite(x) || length(x) < kCySysDirTolerance)
        return CYSysDir_ZeroX;
    if (fixedZ)
        return CYSysDir_Ok;
    if (!finite(y) || length(y) < kCySysDirTolerance)
        return CYSysDir_ZeroY;
    // The length is the sine of the angle, so opposite directions count as parallel too: (1,0,0)
    // and (-2,0,0) give 0.
    if (length(cpVecCross(unit(x), unit(y))) < kCySysDirTolerance)
        return CYSysDir_Parallel;
    return CYSysDir_Ok;
}

AIString cySystemDirectionsMessage(int check) {
    switch (check) {
        case CYSysDir_ZeroX:
            return AIString("Row 'Dir X': the direction is zero or, with 'GlobZ', vertical.");
        case CYSysDir_ZeroY:
            return AIString("Row 'Dir Y': the direction is zero.");
        case CYSysDir_Parallel:
            return AIString("Row 'Dir Y': the direction is parallel to 'Dir X'.");
        default:
            return AIString();
    }
}

int cySystemFromDirections(const AiPoint3D& origin, const AiPoint3D& dirX, const AiPoint3D& dirY, bool fixedZ,
                           CPLocSystem3D& sys) {
    const int check = cyCheckSystemDirections(dirX, dirY, fixedZ);
    if (check != CYSysDir_Ok)
        return check;
    AiPoint3D x = dirX;
    AiPoint3D y = dirY;
    if (fixedZ) {
        x.z = 0.0;
        y.z = 0.0;
    }
    x = unit(x);
    // Dir X (2,0,0) and Dir Y (1,1,0) give z (0,0,1) and dirY (0,1,0): X keeps its direction and Y
    // is squared up to it.
    const AiPoint3D z = fixedZ ? AiPoint3D(0.0, 0.0, 1.0) : unit(cpVecCross(x, unit(y)));
    sys.origin = origin;
    sys.dirY = unit(cpVecCross(z, x));
    sys.dirZ = z;
    return CYSysDir_Ok;
}

void CYShownRows::remember(int row, const AIString& x, const AIString& y, const AIString& z, const AiPoint3D& value) {
    if (row < 0 || row >= kMaxRows)
        return;
    Row& r = m_rows[row];
    r.known = true;
    r.text[0] = x;
    r.text[1] = y;
    r.text[2] = z;
    r.value = value;
}

void CYShownRows::forgetAll() {
    for (Row& r : m_rows)
        r.known = false;
}

bool CYShownRows::unchanged(int row, const AIString& x, const AIString& y, const AIString& z, AiPoint3D& value) const {
    if (row < 0 || row >= kMaxRows || !m_rows[row].known)
        return false;
    const Row& r = m_rows[row];
    // If 1.23456 was written as "1.23", that same text gives 1.23456 back, while "1.230" counts as
    // a change.
    if (!(r.text[0] == x) || !(r.text[1] == y) || !(r.text[2] == z))
        return false;
    value = r.value;
    return true;
}

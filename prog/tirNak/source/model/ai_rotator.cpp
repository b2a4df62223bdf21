/*
 * Builds a rotation from the way a shift changes a chord, then applies it to points and to the
 * axes of a coordinate system. The rotation is kept as two matching orthonormal frames that share
 * the axis.
 */
#include "model/ai_rotator.h"

#include <cmath>

void AiRotator::setTrivial() {
    m_axis = m_fromChord = m_toChord = m_fromPerp = m_toPerp = AiPoint3D();
    m_trivial = true;
}

void AiRotator::setByChordShift(const AiSys3D& a, const AiPoint3D& p, const AiSys3D& b, const AiPoint3D& q) {
    // Starting from the identity lets each early return leave a valid rotator.
    setTrivial();
    AiPoint3D u = b.m_origin - a.m_origin;
    AiPoint3D s = q - p;
    if (u.dot(u) < 1e-20 || s.dot(s) < 1e-20)
        return;
    AiPoint3D from = u;
    AiPoint3D to = u + s;
    aiNormalize3D(from);
    // A shift that cancels the chord leaves no direction to turn to.
    if (aiNormalize3D(to) == 0.0)
        return;
    // The absolute value makes a near reversal trivial too, not just a tiny turn.
    if (std::fabs(from.dot(to)) > 0.999998476913288)
        return;
    AiPoint3D axis;
    // Crossing with s gives the same normal as crossing with u + s, since u x u is zero.
    axis.setCross(u, s);
    // Chord and shift too short for their cross product to give a usable axis.
    if (aiNormalize3D(axis) == 0.0)
        return;
    m_axis = axis;
    m_fromChord = from;
    m_toChord = to;
    m_fromPerp.setCross(axis, from);
    m_toPerp.setCross(axis, to);
    m_trivial = false;
}

AiPoint3D AiRotator::rotatePoint(const AiPoint3D& v) const {
    if (m_trivial)
        return v;
    // Takes the components of v in the old frame and rebuilds them in the new one.
    return m_axis * v.dot(m_axis) + m_toChord * v.dot(m_fromChord) + m_toPerp * v.dot(m_fromPerp);
}

AiSys3D AiRotator::rotateSys(const AiSys3D& sys) const {
    AiSys3D out = sys;
    rotateDirections(&out);
    return out;
}

void AiRotator::rotateDirections(AiSys3D* sys) const {
    if (m_trivial || !sys)
        return;
    AiPoint3D y = rotatePoint(sys->getDirY());
    AiPoint3D z = rotatePoint(sys->getDirZ());
    sys->setDirY(y);
    sys->setDirZ(z);
}

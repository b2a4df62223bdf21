/*
 * Keeps a local frame that stores its y and z directions and derives x from them on demand. Each
 * change of direction here ends in updateDirX(true), so the cached x follows. Conversions, the
 * plane cut and the rotations all work from these directions.
 */
#include "model/ai_sys3d.h"

#include <cmath>

// The reference points into the cache, so its content can change after a direction changes; copy
// it to keep the old x.
const AiPoint3D& AiSys3D::getDirX() const {
    if (!m_validDirX) {
        m_tmpDirX.setCross(m_dirY, m_dirZ);
        aiNormalize3D(m_tmpDirX);
        m_validDirX = true;
    }
    return m_tmpDirX;
}

bool AiSys3D::updateDirX(bool force) {
    if (m_validDirX && !force)
        return false;
    m_validDirX = false;
    getDirX();
    return true;
}

void AiSys3D::setDirYZ(const AiPoint3D& y, const AiPoint3D& z) {
    m_dirY = y;
    m_dirZ = z;
    updateDirX(true);
}

void AiSys3D::setByDirX(const AiPoint3D& d) {
    setByDirXAndRef(d, AiPoint3D(0.0, 0.0, 1.0));
}

void AiSys3D::setByDirXAndRef(const AiPoint3D& d, const AiPoint3D& ref) {
    AiPoint3D dx = d;
    // A d shorter than 1e-10 (1e-20 squared) gives no usable direction, so global x stands in.
    if (dx.dot(dx) < 1e-20)
        dx.set(1.0, 0.0, 0.0);
    m_dirY.setCross(ref, dx);
    aiNormalize3D(m_dirY);
    m_dirZ.setCross(dx, m_dirY);
    aiNormalize3D(m_dirZ);
    // Forced, because y and z were written directly and a flag still set would keep the old x.
    updateDirX(true);
}

void AiSys3D::orthonormalizeByZ() {
    aiNormalize3D(m_dirZ);
    AiPoint3D x;
    x.setCross(m_dirY, m_dirZ);
    aiNormalize3D(x);
    // z and x are perpendicular unit vectors here, so y needs no normalising: y = (0,1,1) with z =
    // (0,0,1) gives x = (1,0,0) and y = (0,1,0).
    m_dirY.setCross(m_dirZ, x);
    updateDirX(true);
}

AiPoint3D AiSys3D::localToGlobal(const AiPoint3D& dirX, const AiPoint3D& l) const {
    return m_origin + dirX * l.x + m_dirY * l.y + m_dirZ * l.z;
}

AiPoint3D AiSys3D::globalToLocal(const AiPoint3D& dirX, const AiPoint3D& p) const {
    AiPoint3D v = p - m_origin;
    return AiPoint3D(v.dot(dirX), v.dot(m_dirY), v.dot(m_dirZ));
}

void AiSys3D::globalToLocalOpt(const AiPoint3D& dirX, const AiPoint3D& p, AiPoint3D* out) const {
    if (out)
        *out = globalToLocal(dirX, p);
}

AiPoint3D AiSys3D::cutLineWithPlaneYZ(const AiPoint3D& p1, const AiPoint3D& p2) const {
    const AiPoint3D& dirX = getDirX();
    AiPoint3D d = p2 - p1;
    double denom = d.dot(dirX);
    // Relative to the line's length: a line lying in or parallel to the plane leaves a rounding residue of
    // about 1e-17 that an absolute 1e-20 test lets through, and the cut would land far away.
    if (std::fabs(denom) < 1e-20 || std::fabs(denom) < 1e-10 * std::sqrt(d.dot(d)))
        return m_origin;
    // t may lie outside 0..1, as the line is endless. With origin 0 and x = (1,0,0), p1 = (-1,0,0)
    // and p2 = (3,4,0) give t = 1/4 and the cut (0,1,0).
    double t = (m_origin - p1).dot(dirX) / denom;
    return p1 + d * t;
}

void AiSys3D::rotateAroundX(double degrees) {
    double a = degrees * AI_DEG_TO_RAD;
    double c = std::cos(a);
    double s = std::sin(a);
    AiPoint3D y = m_dirY * c + m_dirZ * s;
    AiPoint3D z = m_dirZ * c - m_dirY * s;
    setDirYZ(y, z);
}

void AiSys3D::rotateAroundY(double degrees) {
    double a = degrees * AI_DEG_TO_RAD;
    AiPoint3D x = getDirX();
    setDirYZ(m_dirY, m_dirZ * std::cos(a) - x * std::sin(a));
}

void AiSys3D::rotateAroundZ(double degrees) {
    double a = degrees * AI_DEG_TO_RAD;
    AiPoint3D x = getDirX();
    setDirYZ(m_dirY * std::cos(a) - x * std::sin(a), m_dirZ);
}

// Turns v the way rotateAroundY turns the frame: at 90 degrees x becomes z and z becomes -x. The
// components are taken before out is written, so out may be v itself.
void AiSys3D::rotateVectorAroundY(AiPoint3D& out, double degrees, const AiPoint3D& v) const {
    double a = degrees * AI_DEG_TO_RAD;
    double c = std::cos(a);
    double s = std::sin(a);
    const AiPoint3D& dirX = getDirX();
    double vx = v.dot(dirX);
    double vy = v.dot(m_dirY);
    double vz = v.dot(m_dirZ);
    out = m_dirY * vy + dirX * (c * vx - s * vz) + m_dirZ * (c * vz + s * vx);
}

// A local coordinate system: origin and the y and z directions; the x direction is derived (y x z,
// normalised) and cached until a direction changes.
#ifndef TIRNAK_MODEL_AI_SYS3D_H
#define TIRNAK_MODEL_AI_SYS3D_H

#include "model/ai_point3d.h"

class AiSys3D {
public:
    AiSys3D() : m_validDirX(false) {}

    const AiPoint3D& getDirX() const;
    // Recomputes the cached x direction when it is stale or `force` is set; returns whether it did.
    bool updateDirX(bool force);

    const AiPoint3D& getDirY() const { return m_dirY; }
    const AiPoint3D& getDirZ() const { return m_dirZ; }
    // For writing a direction in place; the cached x direction becomes stale.
    AiPoint3D& getDirYRef() {
        m_validDirX = false;
        return m_dirY;
    }
    AiPoint3D& getDirZRef() {
        m_validDirX = false;
        return m_dirZ;
    }
    void setDirY(const AiPoint3D& v) {
        m_dirY = v;
        m_validDirX = false;
    }
    void setDirZ(const AiPoint3D& v) {
        m_dirZ = v;
        m_validDirX = false;
    }
    void setDirYZ(const AiPoint3D& y, const AiPoint3D& z);
    void copyDirections(const AiSys3D& other) { setDirYZ(other.m_dirY, other.m_dirZ); }
    bool isDirXValid() const { return m_validDirX; }

    // Directions from an x direction, with global z (or `ref`) as the reference for y = ref x d.
    void setByDirX(const AiPoint3D& d);
    void setByDirXAndRef(const AiPoint3D& d, const AiPoint3D& ref);
    // Orthonormal, keeping the direction of dirZ.
    void orthonormalizeByZ();

    // The operations taking `dirX` expect getDirX() of this system.
    AiPoint3D localToGlobal(const AiPoint3D& dirX, const AiPoint3D& local) const;
    AiPoint3D globalToLocal(const AiPoint3D& dirX, const AiPoint3D& global) const;
    void globalToLocalOpt(const AiPoint3D& dirX, const AiPoint3D& global, AiPoint3D* out) const;
    AiPoint3D getPointInPlaneYZ(double a, double b) const { return m_origin + m_dirY * a + m_dirZ * b; }
    // Where the line through p1 and p2 meets the y-z plane; the origin for a line parallel to it (within an
    // angle of 1e-10) or of no length.
    AiPoint3D cutLineWithPlaneYZ(const AiPoint3D& p1, const AiPoint3D& p2) const;

    // Angles in degrees; the origin does not move.
    void rotateAroundX(double degrees);
    void rotateAroundY(double degrees);
    void rotateAroundZ(double degrees);
    void rotateVectorAroundY(AiPoint3D& out, double degrees, const AiPoint3D& v) const;

    AiPoint3D m_origin;

private:
    mutable bool m_validDirX;
    AiPoint3D m_dirY;
    AiPoint3D m_dirZ;
    mutable AiPoint3D m_tmpDirX;
};

#endif

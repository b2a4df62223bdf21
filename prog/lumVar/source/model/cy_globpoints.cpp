/*
 * Builds the axes of a placed frame from three angles and carries points into and out of it. The
 * axes are kept in m_sys, so updateAxes must run after an angle changes and before points are
 * converted.
 */
#include "model/cy_globpoints.h"

#include <cmath>

CYGlobPointsSystem::CYGlobPointsSystem() : m_alfDeg(0.0), m_betDeg(0.0), m_gamDeg(0.0), m_mode(CYGlobPointsMode_Off) {
    updateAxes();
}

void CYGlobPointsSystem::updateAxes() {
    const double toRad = kCpPi / 180.0;
    AiPoint3D x(1, 0, 0);
    AiPoint3D y(0, 1, 0);
    AiPoint3D z(0, 0, 1);
    if (m_alfDeg != 0.0) {
        const double a = m_alfDeg * toRad;
        x.set(std::cos(a), std::sin(a), 0.0);
        y.set(-std::sin(a), std::cos(a), 0.0);
    }
    if (m_betDeg != 0.0) {
        y = cpVecRotateAboutAxis(y, x, m_betDeg * toRad);
        z = cpVecRotateAboutAxis(z, x, m_betDeg * toRad);
    }
    if (m_gamDeg != 0.0) {
        x = cpVecRotateAboutAxis(x, y, m_gamDeg * toRad);
        z = cpVecRotateAboutAxis(z, y, m_gamDeg * toRad);
    }
    // x serves only as a turning axis and is not stored. AlfDeg 90 alone gives dirY (-1, 0, 0) and
    // dirZ (0, 0, 1).
    m_sys.dirY = y;
    m_sys.dirZ = z;
}

AiPoint3D CYGlobPointsSystem::toLocal(const AiPoint3D& p) const {
    return m_mode == CYGlobPointsMode_Active ? cpGlobalToLocal(p, m_sys) : p;
}

AiPoint3D CYGlobPointsSystem::toGlobal(const AiPoint3D& p) const {
    return m_mode == CYGlobPointsMode_Active ? cpLocalToGlobal(p, m_sys) : p;
}

/*
 * Carries points, coordinate systems and two-position lists through the segment alignment and the
 * joint-bulkhead alignment, and adds general system turns and a segment's precamber mapping.
 * Points and systems agree: a fixed point's coordinates in the system from cyAlignSystem are
 * CYSegAlignment::apply of its coordinates in the input system, and the joint-bulkhead functions
 * match in the same way. Turn and shift do not commute, so each inverse runs the steps in reverse
 * order with opposite signs.
 */
#include "model/cy_alignment.h"

#include <cmath>

namespace {

// (y, z) turned by +angle: (c y - s z, s y + c z); x stays.
void turnPlus(AiPoint3D& p, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The old y is kept because p.z still needs it once p.y is overwritten.
    const double y = p.y;
    p.y = c * y - s * p.z;
    p.z = s * y + c * p.z;
}

void turnMinus(AiPoint3D& p, double angle) {
    turnPlus(p, -angle);
}

// dirY' = c dirY + sign s dirZ, dirZ' = c dirZ - sign s dirY.
void turnAxes(CPLocSystem3D& sys, double angle, double sign) {
    const double c = std::cos(angle);
    const double s = sign * std::sin(angle);
    const AiPoint3D y = sys.dirY;
    const AiPoint3D z = sys.dirZ;
    sys.dirY = cpVecAdd(y * c, z * s);
    sys.dirZ = cpVecAdd(z * c, y * -s);
}

// The shift follows the system's own axes as they stand at the call, so its place before or after
// turnAxes decides where the origin ends.
void shiftAcross(CPLocSystem3D& sys, double y, double z, double sign) {
    cpVecAddScaledTo(sys.origin, sys.dirY, sign * y);
    cpVecAddScaledTo(sys.origin, sys.dirZ, sign * z);
}

AiPoint3D& selected(CYNamedPosPair& pair, int which) {
    return which == 0 ? pair.m_pos1 : pair.m_pos2;
}

} // namespace

// ---- points --------------------------------------------------------------------------------------------------------

AiPoint3D& CYSegAlignment::apply(AiPoint3D& out, const AiPoint3D& in) const {
    AiPoint3D p = in;
    // Turn before shift: with a quarter turn, m_y = 1 and m_z = 0, (y, z) = (1, 0) turns to (0, 1)
    // and ends at (1, 1). Shifting first would give (0, 2).
    if (m_hzAlActive)
        turnPlus(p, m_rotRad);
    if (m_trAlActive) {
        p.y += m_y;
        p.z += m_z;
    }
    out = p;
    return out;
}

AiPoint3D& cyUndoSegAlignment(const CYSegAlignment& align, AiPoint3D& out, const AiPoint3D& in) {
    AiPoint3D p = in;
    if (align.m_trAlActive) {
        p.y -= align.m_y;
        p.z -= align.m_z;
    }
    if (align.m_hzAlActive)
        turnMinus(p, align.m_rotRad);
    out = p;
    return out;
}

// Gives the coordinates in a frame shifted by (m_y, m_z) and then turned by +m_rotRad, so shift
// and angle enter with the opposite signs to CYSegAlignment::apply.
AiPoint3D& CYJointBHAlign::apply(AiPoint3D& out, const AiPoint3D& in) const {
    AiPoint3D p = in;
    if (usesTranslation()) {
        p.y -= m_y;
        p.z -= m_z;
    }
    if (hasRotation())
        turnMinus(p, m_rotRad);
    out = p;
    return out;
}

AiPoint3D& CYJointBHAlign::applyInverse(AiPoint3D& out, const AiPoint3D& in) const {
    AiPoint3D p = in;
    if (hasRotation())
        turnPlus(p, m_rotRad);
    if (usesTranslation()) {
        p.y += m_y;
        p.z += m_z;
    }
    out = p;
    return out;
}

// ---- systems -------------------------------------------------------------------------------------------------------

CPLocSystem3D& cyAlignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYSegAlignment& align) {
    CPLocSystem3D sys = in;
    // The axes turn first because m_y and m_z are measured along the turned axes.
    if (align.m_hzAlActive)
        turnAxes(sys, align.m_rotRad, -1.0);
    if (align.m_trAlActive)
        shiftAcross(sys, align.m_y, align.m_z, -1.0);
    out = sys;
    return out;
}

CPLocSystem3D& cyUnalignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYSegAlignment& align) {
    CPLocSystem3D sys = in;
    if (align.m_trAlActive)
        shiftAcross(sys, align.m_y, align.m_z, 1.0);
    if (align.m_hzAlActive)
        turnAxes(sys, align.m_rotRad, 1.0);
    out = sys;
    return out;
}

CPLocSystem3D& cyJointBHAlignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYJointBHAlign& align) {
    CPLocSystem3D sys = in;
    // Unlike in cyAlignSystem, the shift is measured along the axes of the input system and so
    // comes before the turn.
    if (align.usesTranslation())
        shiftAcross(sys, align.m_y, align.m_z, 1.0);
    if (align.hasRotation())
        turnAxes(sys, align.m_rotRad, 1.0);
    out = sys;
    return out;
}

CPLocSystem3D& cyJointBHUnalignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYJointBHAlign& align) {
    CPLocSystem3D sys = in;
    if (align.hasRotation())
        turnAxes(sys, align.m_rotRad, -1.0);
    if (align.usesTranslation())
        shiftAcross(sys, align.m_y, align.m_z, -1.0);
    out = sys;
    return out;
}

void cyApplySegAlignmentToSystems(CPLocSystem3D& out1, CPLocSystem3D& out2, const CPLocSystem3D& in1,
                                  const CPLocSystem3D& in2, const FinSegTrunc& segment) {
    const CYSegAlignment& align = segment.m_segAlignment;
    if (!align.isActive()) {
        out1 = in1;
        out2 = in2;
        return;
    }
    AiPoint3D o, y, z;
    // The images of the origin and of the unit y and z points describe the undo step as a system;
    // subtracting o below removes the shift and leaves the pure turn for the axes.
    cyUndoSegAlignment(align, o, AiPoint3D(0, 0, 0));
    cyUndoSegAlignment(align, y, AiPoint3D(0, 1, 0));
    cyUndoSegAlignment(align, z, AiPoint3D(0, 0, 1));
    CPLocSystem3D undo;
    undo.origin = o;
    undo.dirY = cpVecSub(y, o);
    undo.dirZ = cpVecSub(z, o);
    undo.orthonormalize();
    const CPLocSystem3D a = cpComposeSystems(undo, in1);
    const CPLocSystem3D b = cpComposeSystems(undo, in2);
    out1 = a;
    out2 = b;
}

// Each turn uses the axes left by the one before, so the order a, b, g is part of the result. With
// flag 1 only g is negated, with flag 0 only b, with other values both.
void cyRotateSystemByAngles(CPLocSystem3D* sys, double a, double b, double g, int flag) {
    if (!sys)
        return;
    const double toRad = kCpPi / 180.0;
    if (!(a == 0.0))
        sys->dirY = cpVecRotateAboutAxis(sys->dirY, sys->dirZ, a * toRad);
    if (!(b == 0.0))
        sys->dirZ = cpVecRotateAboutAxis(sys->dirZ, sys->dirY, (flag == 1 ? b : -b) * toRad);
    if (!(g == 0.0)) {
        // Taken once, before dirY changes, so that both axes turn about the same line.
        const AiPoint3D axis = cpVecCross(sys->dirY, sys->dirZ);
        const double angle = (flag != 0 ? -g : g) * toRad;
        sys->dirY = cpVecRotateAboutAxis(sys->dirY, axis, angle);
        sys->dirZ = cpVecRotateAboutAxis(sys->dirZ, axis, angle);
    }
}

void cyTurnSystemFromPointToPoint(CPLocSystem3D* sys, const AiPoint3D& A, const AiPoint3D& B) {
    if (!sys || cpVecLength(cpVecSub(B, A)) < kCyTurnMinLength)
        return;
    AiPoint3D u = cpVecSub(A, sys->origin);
    AiPoint3D w = cpVecSub(B, sys->origin);
    cpVecNormalize(u);
    cpVecNormalize(w);
    AiPoint3D n = cpVecCross(u, w);
    // The length of n is the sine of the angle between the directions, so it also vanishes for
    // opposite directions, where no turning axis is defined.
    if (cpVecLength(n) < kCyTurnMinLength)
        return;
    cpVecNormalize(n);
    // Reading a vector in f1 and writing the same coordinates out in f2 turns it about n by the
    // angle from u to w. With u = (0, 1, 0) and w = (0, 0, 1), a dirY of (0, 1, 0) becomes (0, 0,
    // 1).
    CPLocSystem3D f1, f2;
    f1.origin.set(0, 0, 0);
    f1.dirY = u;
    f1.dirZ = n;
    f2.origin.set(0, 0, 0);
    f2.dirY = w;
    f2.dirZ = n;
    sys->dirY = cpLocalToGlobal(cpGlobalToLocal(sys->dirY, f1), f2);
    sys->dirZ = cpLocalToGlobal(cpGlobalToLocal(sys->dirZ, f1), f2);
}

// Both results share the pivot as origin and differ only in their axes; for angles below
// kCyMinTurnDeg they are equal.
void cyPrecamberPivotSystems(CPLocSystem3D& first, CPLocSystem3D& second, const CPLocSystem3D& S, double pivY,
                             double pivZ, double alfDeg) {
    CPLocSystem3D moved = S;
    shiftAcross(moved, pivY, pivZ, 1.0);
    CPLocSystem3D turned = moved;
    if (std::fabs(alfDeg) >= kCyMinTurnDeg)
        turnAxes(turned, alfDeg * kCpPi / 180.0, -1.0);
    first = moved;
    second = turned;
}

// ---- lists ---------------------------------------------------------------------------------------------------------

void cyApplyAlignmentToPoints(CYNamedPosPairList& list, const CYSegAlignment& align, int which) {
    if ((which != 0 && which != 1) || !align.isActive())
        return;
    for (CYNamedPosPair& pair : list) {
        AiPoint3D& p = selected(pair, which);
        align.apply(p, p);
    }
}

// Converts in place, so a second call would convert again; FinSegTrunc::pointsToGlobal with the
// same system and which reverses it.
void cyPointsToLocal(CYNamedPosPairList& list, const CPLocSystem3D& sys, int which) {
    if (which != 0 && which != 1)
        return;
    for (CYNamedPosPair& pair : list) {
        AiPoint3D& p = selected(pair, which);
        p = cpGlobalToLocal(p, sys);
    }
}

void FinSegTrunc::pointsToGlobal(CYNamedPosPairList& list, const CPLocSystem3D& sys, int which) {
    if (which != 0 && which != 1)
        return;
    for (CYNamedPosPair& pair : list) {
        AiPoint3D& p = selected(pair, which);
        p = cpLocalToGlobal(p, sys);
    }
}

void cyJointPointsToLocal(CYTopoHintList& list, const CPLocSystem3D& sys) {
    for (CYTopoHint& hint : list)
        hint.m_posLocal = cpGlobalToLocal(hint.m_posGlobal, sys);
}

// ---- segment -------------------------------------------------------------------------------------------------------

namespace {

// Origin 0, dirZ = unit(chord x e), dirY = unit(dirZ x chord).
CPLocSystem3D chordFrame(const AiPoint3D& chord, const AiPoint3D& e) {
    CPLocSystem3D f;
    f.origin.set(0, 0, 0);
    // dirY ends up as the direction of e without its part along the chord, so e must not be
    // parallel to the chord: the cross product would vanish.
    f.dirZ = cpVecCross(chord, e);
    cpVecNormalize(f.dirZ);
    f.dirY = cpVecCross(f.dirZ, chord);
    cpVecNormalize(f.dirY);
    return f;
}

} // namespace

void FinSegment::mapPointBetweenJointFrames(AiPoint3D& v) const {
    AiPoint3D u = cpVecSub(m_sysCCEnd.origin, m_sysCCStart.origin);
    // This is the chord between the two origins after each has lost its precamber vector. It must
    // be formed before u is normalized, while u still has its true length.
    AiPoint3D w = cpVecSub(cpVecAdd(u, m_precamber.m_vecSt), m_precamber.m_vecEn);
    cpVecNormalize(u);
    cpVecNormalize(w);
    const AiPoint3D& e = m_sysCCEnd.dirY;
    const CPLocSystem3D frameA = chordFrame(u, e);
    CPLocSystem3D frameB = chordFrame(w, e);
    // The mean of the two end angles, negated: 0.2 and 0.4 degrees give -0.3.
    const double t = -(m_precamber.m_alfDegSt + m_precamber.m_alfDegEn) / 2.0;
    if (std::fabs(t) > kCyMinTurnDeg)
        frameB.rotateAroundLocalX(t);
    v = cpLocalToGlobal(cpGlobalToLocal(v, frameB), frameA);
}

// The direction runs from the first point without its precamber to m_posIdeal2, is mapped between
// the chord frames and then attached to p, which keeps its precamber. The stored pipe point
// therefore lies one unit from p and marks a direction, not the line's far end.
void FinSegment::setTargetLinePipe(CpPosTargLines& line) const {
    const AiPoint3D p = cpLocalToGlobal(line.m_posIdeal1PC, m_sysCastSO);
    const AiPoint3D q = cpVecSub(p, line.m_precamber1);
    AiPoint3D d = cpVecSub(line.m_posIdeal2, q);
    cpVecNormalize(d);
    mapPointBetweenJointFrames(d);
    const AiPoint3D pipe = cpGlobalToLocal(cpVecAdd(p, d), m_sysCastSO);
    line.m_pipeIdeal1 = pipe;
    line.m_pipeReal1 = pipe;
}

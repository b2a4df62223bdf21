// Segments laid one after the other along a gently curving casting curve, each with its control points on the
// sub-segment faces and the joint hints "Out0", "Out1", "Cent": the chains that the setting-out, long-line and
// casting tests and the casting benchmark work on.
#ifndef LUMVAR_MODEL_TESTS_CY_SEGCHAIN_FIXTURE_H
#define LUMVAR_MODEL_TESTS_CY_SEGCHAIN_FIXTURE_H

#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "model/cy_setout.h"

#include <cmath>

// The system length metres further along x, turned by bend (radians) about its z axis and by rise about its y axis.
inline CPLocSystem3D cyTestAdvance(const CPLocSystem3D& s, double length, double bend, double rise = 0.0) {
    CPLocSystem3D next = s;
    next.origin = cpLocalToGlobal(AiPoint3D(length, 0.0, 0.0), s);
    next.dirY = cpVecRotateAboutAxis(s.dirY, s.dirZ, bend);
    next.dirZ = cpVecRotateAboutAxis(s.dirZ, next.dirY, rise);
    return next;
}

// A rigid motion of a few centimetres and tenths of a degree.
inline CPLocSystem3D cyTestSmallMotion() {
    CPLocSystem3D m;
    m.origin = AiPoint3D(0.03, -0.02, 0.015);
    m.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), AiPoint3D(0.3, 0.2, 1.0), 0.004);
    m.dirZ = cpVecRotateAboutAxis(AiPoint3D(0, 0, 1), AiPoint3D(0.3, 0.2, 1.0), 0.004);
    return m;
}

// The casting-curve geometry of a segment from start: sub-segments of equal length, two control points on each
// face of each sub-segment (the same y, z on every face, so neighbours' joint points coincide), hints at both
// joints. Typed by type with the casting system that type is cast in; the setting out equals the casting curve.
inline void cyTestLaySegment(FinSegment& seg, const CPLocSystem3D& start, double length, double bend, int type,
                             double rise = 0.0) {
    seg.m_length = length;
    seg.m_segSystem = start;
    seg.m_sysCCStart = start;
    seg.m_sysCCEnd = cyTestAdvance(start, length, bend, rise);
    seg.m_sysCastCC = start;
    const int n = seg.countSub();
    const double step = length / n;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        FinSegSub& sub = seg.sub(i);
        sub.m_cps.clear();
        sub.m_stationSt = i * step;
        sub.m_stationEn = (i + 1) * step;
        for (int segPos = 0; segPos < 2; ++segPos)
            for (double y : {-2.0, 2.0}) {
                ControlPoint3D* cp = sub.m_cps.appendNew();
                cp->m_name.appendFormat("P%d", ++k);
                cp->m_segPos = segPos;
                cp->m_station = segPos == 0 ? sub.m_stationSt : sub.m_stationEn;
                // The end face of the last sub-segment lies in the end joint, turned by the bend.
                const bool atEnd = segPos == 1 && i == n - 1;
                const AiPoint3D inFace(0.0, y, y > 0 ? 0.1 : -0.3);
                cp->m_posGlobal = atEnd ? cpLocalToGlobal(inFace, seg.m_sysCCEnd)
                                        : cpLocalToGlobal(AiPoint3D((i + segPos) * step, inFace.y, inFace.z), start);
                cp->m_posReal = AiPoint3D(0.0, 0.0, 0.0);
            }
    }
    seg.m_topoHintsStart.clear();
    seg.m_topoHintsEnd.clear();
    for (const char* name : {"Out0", "Out1", "Cent"}) {
        const double y = name[0] == 'C' ? 0.0 : (name[3] == '0' ? -2.5 : 2.5);
        const double z = name[0] == 'C' ? -1.0 : 0.0;
        for (int end = 0; end < 2; ++end) {
            CYTopoHint* hint = (end == 0 ? seg.m_topoHintsStart : seg.m_topoHintsEnd).appendNew();
            hint->m_name = name;
            hint->m_y = y;
            hint->m_z = z;
            hint->m_posGlobal = cpLocalToGlobal(AiPoint3D(0.0, y, z), end == 0 ? seg.m_sysCCStart : seg.m_sysCCEnd);
        }
    }
    if (type == FinSegType_BaseDown || type == FinSegType_BaseUp) {
        seg.setBaseCastDirection(type == FinSegType_BaseUp);
    } else {
        seg.m_type = type;
        seg.setCastingSystem(type == FinSegType_BuiltUp ? cpTurnedSystem(seg.m_sysCCEnd) : seg.m_segSystem);
        seg.resetSetOutToCastingCurve();
    }
    seg.m_state = FinSegState_CastingCurve;
}

// The segment cast where it was set out, moved by motion (relative to its setting-out casting system): as-cast
// systems and measured points as a rigid body; state AsCast.
inline void cyTestCastAsSetOut(FinSegment& seg, const CPLocSystem3D& motion) {
    const CPLocSystem3D moved = cpComposeSystems(motion, seg.m_sysCastSO);
    seg.m_sysCastAC = moved;
    seg.m_sysACStart = cpRebaseSystem(seg.m_sysSOStart, seg.m_sysCastSO, moved);
    seg.m_sysACEnd = cpRebaseSystem(seg.m_sysSOEnd, seg.m_sysCastSO, moved);
    for (int i = 0; i < seg.countSub(); ++i)
        for (ControlPoint3D& cp : seg.sub(i).m_cps)
            cp.m_posReal = cp.m_posLocal2;
    seg.m_state = FinSegState_AsCast;
}

#endif

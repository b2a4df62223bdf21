/*
 * Moves points and joint frames between the casting-curve, setting-out and as-cast positions of a
 * segment, and measures its tilt against the segment before it. The recurring step is to express a
 * point or frame locally in one system and read it back out of another. The FinSegment and
 * CYGenSegData methods work from stored joint systems, so these have to be current when they run.
 */
#include "model/cy_setoutgeom.h"

#include <cmath>

#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"

namespace {

AiPoint3D unitOf(AiPoint3D v) {
    cpVecNormalize(v);
    return v;
}

// v with its part along the unit axis removed, made unit.
AiPoint3D unitAcross(const AiPoint3D& v, const AiPoint3D& axis) {
    return unitOf(cpVecAddScaled(v, axis, -cpVecDot(axis, v)));
}

} // namespace

// Turns sys inside ref's frame, so its origin swings about ref's origin along with its axes. The
// stretch comes last because its direction is read from the turned origin.
void cyApplySetOutCorrection(CPLocSystem3D* sys, const CPLocSystem3D& ref, const CYSetOutCorrection& corr) {
    if (!sys)
        return;
    const CPLocSystem3D local = cpRelativeSystem(*sys, ref);
    CPLocSystem3D turn;
    const AiPoint3D& phi = corr.m_setOutCorrPhi;
    if (std::fabs(phi.x) > kCySetOutCorrEpsilon) {
        turn.dirY = AiPoint3D(0.0, std::cos(phi.x), std::sin(phi.x));
        turn.dirZ = AiPoint3D(0.0, -std::sin(phi.x), std::cos(phi.x));
    }
    // Later turns use axes that earlier ones have moved, so changing the order x, y, z changes the
    // result.
    if (std::fabs(phi.y) > kCySetOutCorrEpsilon)
        turn.dirZ = cpVecRotateAboutAxis(turn.dirZ, turn.dirY, phi.y);
    if (std::fabs(phi.z) > kCySetOutCorrEpsilon)
        turn.dirY = cpVecRotateAboutAxis(turn.dirY, turn.dirZ, phi.z);
    *sys = cpComposeSystems(cpComposeSystems(local, turn), ref);
    if (std::fabs(corr.m_stretch) > kCySetOutCorrEpsilon)
        cpVecAddScaledTo(sys->origin, unitOf(cpVecSub(sys->origin, ref.origin)), corr.m_stretch);
}

// Builds two frames at o sharing the axis k, normal to both directions; dirY is r in one and s in
// the other. Rebasing between them turns the systems about k and keeps o fixed.
void cyRebaseSegSystems(FinSegTrunc& segment, const AiPoint3D& o, const AiPoint3D& a, const AiPoint3D& b) {
    const AiPoint3D r = unitOf(cpVecSub(a, o));
    const AiPoint3D s = unitOf(cpVecSub(b, o));
    const AiPoint3D sr = cpVecSub(s, r);
    // For unit vectors this length is practically the angle in radians: 1e-5 moves a point 100 m
    // away by 1 mm.
    if (cpVecLength(sr) < 1e-5)
        return;
    const AiPoint3D k = unitOf(cpVecCross(r, unitOf(sr)));
    CPLocSystem3D from;
    from.origin = o;
    from.dirY = r;
    from.dirZ = k;
    CPLocSystem3D to = from;
    to.dirY = s;
    segment.m_sysCastAC = cpRebaseSystem(segment.m_sysCastAC, from, to);
    segment.m_sysACStart = cpRebaseSystem(segment.m_sysACStart, from, to);
    segment.m_sysACEnd = cpRebaseSystem(segment.m_sysACEnd, from, to);
}

// Measures how the line to this segment's far joint bends from the line through the preceding
// segment. asCast swaps in the predecessor's as-cast joints; the own far joint stays on the
// casting curve.
void FinSegment::setOutTiltAngles(AiPoint3D& angles, double& distance, bool asCast) const {
    angles = AiPoint3D(0.0, 0.0, 0.0);
    distance = 0.0;
    const FinSegment* pre = m_finSegPre;
    if (!pre || (m_type != FinSegType_BuiltDown && m_type != FinSegType_BuiltUp))
        return;
    const CPLocSystem3D& preStart = asCast ? pre->m_sysACStart : pre->m_sysCCStart;
    const CPLocSystem3D& preEnd = asCast ? pre->m_sysACEnd : pre->m_sysCCEnd;
    const bool down = m_type == FinSegType_BuiltDown;
    const CPLocSystem3D& match = down ? preStart : preEnd;
    const AiPoint3D& farPre = down ? preEnd.origin : preStart.origin;
    const AiPoint3D& farOwn = down ? m_sysCCStart.origin : m_sysCCEnd.origin;

    distance = cpDistance(match.origin, farOwn);
    const AiPoint3D p = unitOf(cpVecSub(match.origin, farPre));
    const AiPoint3D q = unitOf(cpVecSub(farOwn, match.origin));
    const AiPoint3D y = match.dirY;
    const AiPoint3D z = match.dirZ;

    // Without their parts along y, a1 and a2 share a plane in which n is square to a1, so a2 dot n
    // is the sine of the bend. A far end 0.03 m off over 3 m gives asin(0.01), about 0.57 degrees.
    const AiPoint3D a1 = unitAcross(p, y);
    const AiPoint3D a2 = unitAcross(q, y);
    const AiPoint3D n = unitOf(cpVecCross(a1, y));
    double beta = cpAsin(cpVecDot(a2, n));

    const AiPoint3D b1 = unitAcross(p, z);
    const AiPoint3D b2 = unitAcross(q, z);
    const AiPoint3D m = unitOf(cpVecCross(z, b1));
    const double gamma = cpAsin(cpVecDot(b2, m));

    // n points to +z when p runs along the joint's x axis and to -z when it runs against it; the
    // flip makes a positive beta lean toward -z in both cases.
    if (!down)
        beta = -beta;
    angles = AiPoint3D(0.0, beta, gamma);
}

void CYGenSegData::setJointSystems(const FinSegment& segment) {
    if (cyIsCastDown(segment)) {
        m_type = CYGenSegType_CastDown;
        m_sysStPre = CPLocSystem3D();
        m_sysEnPre = cpRelativeSystem(segment.m_sysSOEnd, segment.m_sysSOStart);
        m_sysStPost = CPLocSystem3D();
        m_sysEnPost = cpRelativeSystem(segment.m_sysACEnd, segment.m_sysACStart);
    } else {
        m_type = CYGenSegType_CastUp;
        // The turned end frame comes first because the start frame is composed onto it.
        m_sysEnPre = cpTurnedSystem(CPLocSystem3D());
        m_sysStPre = cpComposeSystems(cpRelativeSystem(segment.m_sysSOStart, segment.m_sysSOEnd), m_sysEnPre);
        m_sysEnPost = cpTurnedSystem(CPLocSystem3D());
        m_sysStPost = cpComposeSystems(cpRelativeSystem(segment.m_sysACStart, segment.m_sysACEnd), m_sysEnPost);
    }
    m_systemsValid = 2;
}

void CYGenSegData::setOutlines(const FinSegment* segment) {
    m_outlines.clear();
    m_topoHints.clear();
    if (!segment)
        return;
    const int countSub = segment->countSub();
    for (int i = 0; i < countSub; ++i) {
        const FinSegSub& sub = segment->sub(i);
        CYSegOutline* outline = m_outlines.appendNew();
        outline->m_stationSt = sub.m_stationSt;
        outline->m_stationEn = sub.m_stationEn;
        outline->m_slabPos1St = sub.m_cornerSt1;
        outline->m_slabPos2St = sub.m_cornerSt2;
        outline->m_slabPos1En = sub.m_cornerEn1;
        outline->m_slabPos2En = sub.m_cornerEn2;
        auto lineEn = sub.m_outlineEn.begin();
        // Points are paired by position, and the shorter outline ends the walk.
        for (auto lineSt = sub.m_outlineSt.begin(); lineSt != sub.m_outlineSt.end() && lineEn != sub.m_outlineEn.end();
             ++lineSt, ++lineEn) {
            CYOutlineLine* line = outline->m_lines.appendNew();
            auto posEn = lineEn->begin();
            for (auto posSt = lineSt->begin(); posSt != lineSt->end() && posEn != lineEn->end(); ++posSt, ++posEn) {
                CYOutlineLeg* leg = line->appendNew();
                leg->m_posSt = *posSt;
                leg->m_posEn = *posEn;
            }
        }
        if (i == countSub - 1) {
            // The far face is drawn in the frame of the end joint.
            const CPLocSystem3D& st = segment->m_sysSOStart;
            const CPLocSystem3D& en = segment->m_sysSOEnd;
            // With parallel joints 3 m apart along x, a far point at x = 3 becomes x = 0; inner
            // faces keep the start frame.
            auto reframe = [&](AiPoint3D& p) { p = cpGlobalToLocal(cpLocalToGlobal(p, st), en); };
            reframe(outline->m_slabPos1En);
            reframe(outline->m_slabPos2En);
            for (CYOutlineLine& line : outline->m_lines)
                for (CYOutlineLeg& leg : line)
                    reframe(leg.m_posEn);
        }
    }
    for (const char* name : {"Out0", "Out1", "Cent"}) {
        const CYTopoHint* st = cyFindTopoHint(segment->m_topoHintsStart, name);
        const CYTopoHint* en = cyFindTopoHint(segment->m_topoHintsEnd, name);
        if (!st || !en)
            continue;
        CYGenSegTopoHint* hint = m_topoHints.appendNew();
        hint->m_name = name;
        hint->m_stY = st->m_y;
        hint->m_stZ = st->m_z;
        hint->m_enY = en->m_y;
        hint->m_enZ = en->m_z;
    }
}

// Places the point on the casting curve, then carries it with the chosen system: 0 casting, 1
// start joint, 2 end joint. Another value returns the casting-curve position.
AiPoint3D FinSegment::globalPointOfState(const AiPoint3D& point, int state, int which) const {
    const AiPoint3D p = cpLocalToGlobal(point, m_segSystem);
    const bool asCast = state >= FinSegState_AsCast;
    const CPLocSystem3D* ref = nullptr;
    const CPLocSystem3D* target = nullptr;
    switch (which) {
        case 0:
            ref = &m_sysCastCC;
            target = asCast ? &m_sysCastAC : &m_sysCastSO;
            break;
        case 1:
            ref = &m_sysCCStart;
            target = asCast ? &m_sysACStart : &m_sysSOStart;
            break;
        case 2:
            ref = &m_sysCCEnd;
            target = asCast ? &m_sysACEnd : &m_sysSOEnd;
            break;
        default:
            return p;
    }
    return cpLocalToGlobal(cpGlobalToLocal(p, *ref), *target);
}

AiPoint3D FinSegment::globalPointBetweenJoints(const AiPoint3D& point, int state, int which) const {
    const AiPoint3D p = cpLocalToGlobal(point, m_segSystem);
    // The range of which is tested before it indexes refs.
    if (state < FinSegState_SettingOut || which < 0 || which > 2)
        return p;
    const CPLocSystem3D* refs[3] = {&m_sysCastCC, &m_sysCCStart, &m_sysCCEnd};
    if (state < FinSegState_AsCast)
        return cpFullLocalToGlobal(cpGlobalToLocal(p, *refs[which]), m_displaySystems[which]);
    const CPFullSystem3D& acStart = m_displaySystems[kCyDisplayAsCastFirst + 1];
    const CPFullSystem3D& acEnd = m_displaySystems[kCyDisplayAsCastFirst + 2];
    if (which == 1)
        return cpFullLocalToGlobal(cpGlobalToLocal(p, m_sysCCStart), acStart);
    if (which == 2)
        return cpFullLocalToGlobal(cpGlobalToLocal(p, m_sysCCEnd), acEnd);
    // The segment's own frame as cast: between the two joint frames by the point's place between the joints.
    const AiPoint3D l1 = cpGlobalToLocal(p, m_sysCCStart);
    const AiPoint3D l2 = cpGlobalToLocal(p, m_sysCCEnd);
    if (l1.x - l2.x < 1e-10)
        return p;
    // A point 1 m past the start of a 3 m segment has l1.x = 1 and l2.x = -2, so t = 1/3 and the
    // result is two thirds of a and one third of b. The test above keeps the divisor positive.
    const double t = l1.x / (l1.x - l2.x);
    const AiPoint3D a = cpFullLocalToGlobal(l1, acStart);
    const AiPoint3D b = cpFullLocalToGlobal(l2, acEnd);
    return cpVecAdd(a * (1.0 - t), b * t);
}

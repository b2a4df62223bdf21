/*
 * Tests whether control points define a plane, copies a segment's control points into a mould and
 * converts stored points for display. The three functions are independent and share no state. A
 * mould's points are kept relative to a bulkhead system, which is why the copy converts into that
 * system and the display converts out of it.
 */
#include "setup/cy_mouldpoints.h"

#include "model/castyardlog.h"
#include "model/cy_segstate.h"

namespace {

const double kMinPointDistance = 0.002; // m
const double kMinSpanArea = 0.01;       // m2

} // namespace

// Takes the farthest point from the first one as direction v, then looks for a point far enough
// off that line. True means refused, so a caller must not read it as success.
bool checkControlPointSpan(AIString& message, const NamedPointList& points, int restriction) {
    const int n = points.count();
    if (n < 2) {
        message.append("At least two nodes required!");
        return true;
    }
    if (n < 3 && restriction != CYFixedSys_GlobZ) {
        message.append("At least 3 nodes required (when not 'fixed GlobZ')!");
        return true;
    }
    const AiPoint3D p0 = points.first()->item.m_pos;
    // Starting below zero lets the first point, at distance 0 from itself, set v as well.
    double d = -1.0;
    AiPoint3D v;
    for (const CYNamedPoint& p : points) {
        const double dist = cpDistance(p.m_pos, p0);
        if (dist > d) {
            d = dist;
            v = cpVecSub(p.m_pos, p0);
        }
    }
    if (!(d >= kMinPointDistance)) {
        message.append("Control points are too close! (0.002 m distance required)");
        return true;
    }
    if (restriction == CYFixedSys_GlobZ)
        return false;
    double a = 0.0;
    for (const CYNamedPoint& p : points) {
        // The length of the cross product is the area of the parallelogram, twice the triangle.
        // With points (0,0,0), (4,0,0) and (2,1,0), v is (4,0,0) and the area 4, which passes;
        // (2,0.002,0) as third point gives 0.008 and is refused.
        const double area = cpVecLength(cpVecCross(cpVecSub(p.m_pos, p0), v));
        if (area > a)
            a = area;
    }
    if (!(a >= kMinSpanArea)) {
        message.append("Control poins shall span an area, but yours is very small (<0.01 m2)");
        return true;
    }
    return false;
}

void setMouldByFinSegCC(CYMould* mould, const FinSegment* segment, bool useAsCast) {
    if (!mould || !segment)
        return;
    // Refused before anything changes: the mould keeps its points.
    if (useAsCast && segment->m_state < FinSegState_AsCast) {
        cyLog("setMouldByFinSegCC: useAsCast && finSeg->m_state < FinSegState_AsCast");
        return;
    }
    mould->m_mouldPoints.clear();
    const bool down = cyIsCastDown(*segment);
    const CPLocSystem3D& castRef = useAsCast ? segment->m_sysCastAC : segment->m_sysCastCC;
    const CPLocSystem3D& start = useAsCast ? segment->m_sysACStart : segment->m_sysCCStart;
    const CPLocSystem3D& end = useAsCast ? segment->m_sysACEnd : segment->m_sysCCEnd;
    for (int s = 0; s < segment->countSub(); ++s) {
        for (const ControlPoint3D& cp : segment->sub(s).m_cps) {
            // A control point marked as skipped has no place in the as-cast set, so the mould may
            // get fewer points than the segment has.
            if (useAsCast && cp.m_posRealSkipped)
                continue;
            AiPoint3D p = useAsCast ? cp.m_posReal : cp.m_posLocal;
            // Unless the segment is cast down, the point goes from the casting reference to global
            // and then into the start bulkhead's system. For a cast-down segment it is copied
            // unchanged.
            if (!down)
                p = cpGlobalToLocal(cpLocalToGlobal(p, castRef), start);
            mould->m_mouldPoints.append(cp.m_name, p);
        }
    }
    // The end bulkhead relative to the start one, from the same as-cast or ideal pair as the
    // points.
    mould->m_ccLocSegEndSys = cpRelativeSystem(end, start);
}

// With unturned axes, a stored x of 7, a bulkhead at x = 4 and a station at x = 10 give 11 in the
// yard and 1 as shown.
AiPoint3D cyMouldPointShown(const AiPoint3D& stored, bool stationIsLocal, const CPLocSystem3D& bhSys, bool stationFound,
                            const CPLocSystem3D& stationSys) {
    if (stationIsLocal)
        return stored;
    const AiPoint3D yard = cpLocalToGlobal(stored, bhSys);
    return stationFound ? cpGlobalToLocal(yard, stationSys) : yard;
}

// Derived geometry of a segment, computed on demand from its stored systems and lists.
#include "model/cy_segqueries.h"

#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_segstate.h"

#include <algorithm>
#include <cmath>

// ---- precamber --------------------------------------------------------------------------------------------------

namespace {

// Reads the point's coordinates in the first pivot system, rebuilds a global point from the same
// coordinates in the second, and returns the difference. The result is a displacement to add to p,
// not a new position.
AiPoint3D rotationDisplacement(const AiPoint3D& p, const CPLocSystem3D& S, double pivY, double pivZ, double alfDeg) {
    CPLocSystem3D first, second;
    cyPrecamberPivotSystems(first, second, S, pivY, pivZ, alfDeg);
    return cpVecSub(cpLocalToGlobal(cpGlobalToLocal(p, first), second), p);
}

// Subtracting v from the origin gives p the same local coordinates that p + v has in the unmoved
// system. The caller can thus measure a translated point without translating it.
CPLocSystem3D movedBy(const CPLocSystem3D& sys, const AiPoint3D& v) {
    CPLocSystem3D moved = sys;
    moved.origin = cpVecSub(sys.origin, v);
    return moved;
}

} // namespace

// Blends the start and end precamber by where the translated point lies along the segment. Ahead
// of joint A only the start values count, beyond joint B only the end values. The start test comes
// first, so it wins if both conditions hold.
AiPoint3D cyPrecamberAtPoint(const AiPoint3D& p, const CPLocSystem3D& A, const CPLocSystem3D& B,
                             const CYPrecamberData& pc) {
    const AiPoint3D dStart = rotationDisplacement(p, A, pc.m_pivYSt, pc.m_pivZSt, pc.m_alfDegSt);
    const AiPoint3D dEnd = rotationDisplacement(p, B, pc.m_pivYEn, pc.m_pivZEn, pc.m_alfDegEn);
    const double s = cpGlobalToLocal(p, movedBy(A, pc.m_vecSt)).x;
    if (s <= 0.0)
        return cpVecAdd(pc.m_vecSt, dStart);
    const double e = cpGlobalToLocal(p, movedBy(B, pc.m_vecEn)).x;
    if (e >= 0.0)
        return cpVecAdd(pc.m_vecEn, dEnd);
    // Here s > 0 and e < 0, so s - e is the sum of the distances to both joints and g runs from 0
    // at the start towards 1 at the end. With s = 2 and e = -6, g = 2 / 8 = 0.25, so the start
    // counts 0.75 and the end 0.25. The lower bound keeps a very short span from dividing by
    // almost zero.
    const double g = s / std::max(s - e, kCyPrecamberMinSpan);
    const double h = 1.0 - g;
    AiPoint3D result(0.0, 0.0, 0.0);
    cpVecAddScaledTo(result, pc.m_vecSt, h);
    cpVecAddScaledTo(result, pc.m_vecEn, g);
    cpVecAddScaledTo(result, dStart, h);
    cpVecAddScaledTo(result, dEnd, g);
    return result;
}

AiPoint3D FinSegment::precamberAtPoint(const AiPoint3D& p) const {
    return cyPrecamberAtPoint(p, m_sysCCStart, m_sysCCEnd, m_precamber);
}

AiPoint3D BridgeSegInfo::precamberAtPoint(const AiPoint3D& p) const {
    CYPrecamberData data;
    // Without precamber data the displacement is zero, so callers can add the result
    // unconditionally.
    if (!getPrecamberData(data))
        return AiPoint3D(0.0, 0.0, 0.0);
    return cyPrecamberAtPoint(p, m_systemStart, m_systemEnd, data);
}

// ---- systems ----------------------------------------------------------------------------------------------------

CPLocSystem3D cyRelativeJointSystem(const FinSegTrunc& segment, bool downCast) {
    // Down casting takes the end joint relative to the start joint. Otherwise the roles swap, and
    // both systems are turned so that the relation is again read in the casting direction.
    if (downCast)
        return cpRelativeSystem(segment.m_sysSOEnd, segment.m_sysSOStart);
    return cpRelativeSystem(cpTurnedSystem(segment.m_sysSOStart), cpTurnedSystem(segment.m_sysSOEnd));
}

CPLocSystem3D FinSegTrunc::relativeJointSystem() const {
    return cyRelativeJointSystem(*this, cyIsCastDown(*this));
}

CPLocSystem3D FinSegTrunc::bulkheadSideSystem(int state) const {
    // The state comes from the caller and not from m_state, so the system can be asked for at a
    // stage other than the segment's current one.
    if (!cyIsCastDown(*this))
        return state > 4 ? m_sysACStart : m_sysSOStart;
    return cpTurnedSystem(state >= FinSegState_AsCast ? m_sysACEnd : m_sysSOEnd);
}

CPLocSystem3D FinSegTrunc::castSystemFromNeighbour(const FinSegTrunc* neighbour) const {
    // With no neighbour, or with the gap flag off, the stored cast system is returned unchanged.
    if (!neighbour || !m_neighbourGap)
        return m_sysCastSO;
    // Keeps the cast system's position relative to the segment's own set-out joint and carries it
    // over to the neighbour's as-cast joint. A segment built down meets the neighbour's start with
    // its end; other types meet the neighbour's end with their start.
    if (m_type == FinSegType_BuiltDown)
        return cpComposeSystems(cpRelativeSystem(m_sysCastSO, m_sysSOEnd), neighbour->m_sysACStart);
    return cpComposeSystems(cpRelativeSystem(m_sysCastSO, m_sysSOStart), neighbour->m_sysACEnd);
}

CPLocSystem3D FinSegTrunc::systemFromNeighbour(const FinSegTrunc* neighbour, const CPLocSystem3D& sys) const {
    if (!neighbour || !m_neighbourGap)
        return sys;
    // Same transfer as castSystemFromNeighbour, but for any system and measured from this
    // segment's as-cast joint instead of its set-out joint.
    if (m_type == FinSegType_BuiltDown)
        return cpComposeSystems(cpRelativeSystem(sys, m_sysACEnd), neighbour->m_sysACStart);
    return cpComposeSystems(cpRelativeSystem(sys, m_sysACStart), neighbour->m_sysACEnd);
}

bool FinSegment::surveyForSetOut(AIString& name) const {
    // On failure the name is left untouched, so the caller must check the result before using it.
    if (!m_segSurveys.find(m_surNameToSOCh))
        return false;
    name = m_surNameToSOCh;
    return true;
}

CPLocSystem3D FinSegment::yardCastSystem() const {
    // The survey named for set-out takes precedence; the stored yard system is used only when no
    // such survey is found.
    const PostCastSurvey* survey = m_segSurveys.find(m_surNameToSOCh);
    return survey ? survey->m_sys : m_sysCastInCastYard;
}

namespace {

void jointPair(const FinSegment& segment, CPLocSystem3D& start, CPLocSystem3D& end) {
    // Both joints come from the same stage, so callers never relate an as-cast joint to a set-out
    // one.
    const bool asCast = segment.m_state >= FinSegState_AsCast;
    start = asCast ? segment.m_sysACStart : segment.m_sysSOStart;
    end = asCast ? segment.m_sysACEnd : segment.m_sysSOEnd;
}

} // namespace

CPLocSystem3D FinSegment::yardSystemForDownCast() const {
    // A segment that is itself cast down already has its yard system at the wanted joint. For the
    // others the turned end joint is expressed relative to the start joint and then placed on the
    // yard system.
    if (!cyIsCastDown(*this))
        return yardCastSystem();
    CPLocSystem3D start, end;
    jointPair(*this, start, end);
    return cpComposeSystems(cpRelativeSystem(cpTurnedSystem(end), start), yardCastSystem());
}

CPLocSystem3D FinSegment::yardSystemForUpCast() const {
    // Mirror case of yardSystemForDownCast: here the segments cast down need the step from their
    // turned end joint to their start joint.
    if (cyIsCastDown(*this))
        return yardCastSystem();
    CPLocSystem3D start, end;
    jointPair(*this, start, end);
    return cpComposeSystems(cpRelativeSystem(start, cpTurnedSystem(end)), yardCastSystem());
}

CPLocSystem3D FinSegment::mouldSystemForSurvey(const CPLocSystem3D* given) const {
    CPLocSystem3D sys = m_mouldPreCastEye;
    if (m_mouldName == "Local" || m_mouldName.isBlank())
        sys = CPLocSystem3D();
    // A given system overrides both the stored mould system and the default one, but the alignment
    // below is still applied to it.
    if (given)
        sys = *given;
    if (m_segAlignment.m_hzAlActive) {
        // The axis is taken before either direction changes, so dirY and dirZ turn about the same
        // line and stay perpendicular to each other.
        const AiPoint3D axis = cpSystemDirX(sys);
        sys.dirY = cpVecRotateAboutAxis(sys.dirY, axis, -m_segAlignment.m_rotRad);
        sys.dirZ = cpVecRotateAboutAxis(sys.dirZ, axis, -m_segAlignment.m_rotRad);
    }
    // Must follow the rotation, because the shifts run along the already turned dirY and dirZ.
    // With m_y = 0.02 the origin moves 0.02 against the turned dirY.
    if (m_segAlignment.m_trAlActive) {
        cpVecAddScaledTo(sys.origin, sys.dirY, -m_segAlignment.m_y);
        cpVecAddScaledTo(sys.origin, sys.dirZ, -m_segAlignment.m_z);
    }
    return sys;
}

// ---- points -----------------------------------------------------------------------------------------------------

AiPoint3D CpPosGlobPoint::idealPosWithPrecamber() const {
    return cpVecAdd(m_posIdeal, m_precamber);
}

AiPoint3D CpPosGlobLines::idealPosWithPrecamber(int end) const {
    if (end == 0)
        return cpVecAdd(m_posIdeal1, m_precamber1);
    if (end == 1)
        return cpVecAdd(m_posIdeal2, m_precamber2);
    // An end index other than 0 or 1 gives the zero point, not an error.
    return AiPoint3D(0.0, 0.0, 0.0);
}

AiPoint3D FinSegment::centreAbove(double h) const {
    // Global result, whereas centrePointAtHeight gives the mid-length point in the segment's own
    // coordinates.
    AiPoint3D p = m_segSystem.origin;
    cpVecAddScaledTo(p, cpSystemDirX(m_segSystem), m_length / 2.0);
    cpVecAddScaledTo(p, m_segSystem.dirZ, h);
    return p;
}

AiPoint3D FinSegment::centrePointAtHeight(double h) const {
    return AiPoint3D(m_length / 2.0, 0.0, h);
}

AiPoint3D cyPointInSystemYZ(const CPLocSystem3D& sys, double y, double z) {
    AiPoint3D p = sys.origin;
    cpVecAddScaledTo(p, sys.dirY, y);
    cpVecAddScaledTo(p, sys.dirZ, z);
    return p;
}

AiPoint3D cyInterpolateVec(const AiPoint3D& a, const AiPoint3D& b, double t) {
    // t is not clamped: 0.25 gives 0.75 a + 0.25 b, and values outside 0 to 1 extrapolate.
    AiPoint3D p(0.0, 0.0, 0.0);
    cpVecAddScaledTo(p, a, 1.0 - t);
    cpVecAddScaledTo(p, b, t);
    return p;
}

const CYTopoHint* cyFindTopoHint(const CYTopoHintList& list, const char* name) {
    // The first hint with the name wins. The returned pointer refers into the list, so it must not
    // outlive the list or a change to it.
    for (const CYTopoHint& hint : list)
        if (hint.m_name == name)
            return &hint;
    return nullptr;
}

namespace {

const CYTopoHint* findJointPoint(const CYTopoHintList& list, int kind) {
    // A kind outside the three known ones searches for the literal name "unknown" and so normally
    // finds nothing.
    const char* name = kind == CYJointPoint_Cent ? "Cent"
                       : kind == CYJointPoint_F0 ? "F0"
                       : kind == CYJointPoint_F1 ? "F1"
                                                 : "unknown";
    return cyFindTopoHint(list, name);
}

} // namespace

bool cyFindJointPointGlobal(const CYTopoHintList& list, int kind, AiPoint3D& out) {
    // out is written only when the point is found; otherwise it keeps the caller's value.
    const CYTopoHint* hint = findJointPoint(list, kind);
    if (hint)
        out = hint->m_posGlobal;
    return hint != nullptr;
}

bool cyFindJointPointLocal(const CYTopoHintList& list, int kind, AiPoint3D& out) {
    const CYTopoHint* hint = findJointPoint(list, kind);
    if (hint)
        out = hint->m_posLocal;
    return hint != nullptr;
}

const CYTopoHintList& FinSegTrunc::otherJointPoints() const {
    return cyIsCastDown(*this) ? m_topoHintsStart : m_topoHintsEnd;
}

const CYTopoHintList& FinSegTrunc::castJointPoints() const {
    return cyIsCastDown(*this) ? m_topoHintsEnd : m_topoHintsStart;
}

void FinSegment::subSegmentPoints(TTAiList<AiPoint3D>& points) const {
    // Appends the start and end outlines of each sub-segment in global coordinates. The list is
    // not cleared first, so points of several segments can be collected in one call sequence.
    for (int i = 0; i < m_countSub; ++i)
        for (const CYOutline* outline : {&m_subSegs[i].m_outlineSt, &m_subSegs[i].m_outlineEn})
            for (const CYPolyline& leg : *outline)
                for (const AiPoint3D& p : leg)
                    points.append(cpLocalToGlobal(p, m_segSystem));
}

void FinSegTrunc::updateOutlineCorners() {
    for (int i = 0; i < m_countSub; ++i) {
        FinSegSub& sub = m_subSegs[i];
        const CYOutline* outlines[2] = {&sub.m_outlineSt, &sub.m_outlineEn};
        AiPoint3D* corners[2][2] = {{&sub.m_cornerSt1, &sub.m_cornerSt2}, {&sub.m_cornerEn1, &sub.m_cornerEn2}};
        for (int k = 0; k < 2; ++k) {
            // The first corner maximises z - y and the second z + y, which picks the upper outline
            // points towards negative and positive y. For (y, z) = (-5, 3) the values are 8 and
            // -2, for (5, 3) they are -2 and 8, so each takes one corner. An empty outline leaves
            // the stored corners as they were.
            double best1 = -1e10, best2 = -1e10;
            for (const CYPolyline& leg : *outlines[k])
                for (const AiPoint3D& p : leg) {
                    // The strict comparison keeps the first of several equal points.
                    if (p.z - p.y > best1) {
                        best1 = p.z - p.y;
                        *corners[k][0] = p;
                    }
                    if (p.z + p.y > best2) {
                        best2 = p.z + p.y;
                        *corners[k][1] = p;
                    }
                }
        }
    }
}

void FinSegTrunc::updateCpGlobals() {
    // The global positions are derived data: run this again after m_sysCastCC or a local position
    // changes.
    for (int i = 0; i < m_countSub; ++i)
        for (ControlPoint3D& cp : m_subSegs[i].m_cps)
            cp.m_posGlobal = cpLocalToGlobal(cp.m_posLocal, m_sysCastCC);
}

// ---- additional control points -----------------------------------------------------------------------------------

namespace {

// Keeps the remaining points in their original order.
void removeGenerated(ControlPoint3DList& cps) {
    ControlPoint3DList kept;
    for (const ControlPoint3D& cp : cps)
        if (!cp.m_generated)
            kept.append(cp);
    cps.swap(kept);
}

} // namespace

int FinSegTrunc::rebuildAdditionalCps(AIStringList& errors) {
    if (m_countSub < 1)
        return 0;
    // Old generated points go before the empty-list test, so clearing the definitions also clears
    // their points, and repeated calls don't pile up duplicates.
    for (int i = 0; i < m_countSub; ++i)
        removeGenerated(m_subSegs[i].m_cps);
    if (m_cpAddPointAll.count() == 0)
        return 0;
    const bool down = cyIsCastDown(*this);
    // The sides follow the casting direction. Down casting puts endSide at the last sub-segment
    // and startSide at the first, otherwise the reverse. With a single sub-segment both references
    // name the same object.
    FinSegSub& startSide = down ? m_subSegs[0] : m_subSegs[m_countSub - 1];
    FinSegSub& endSide = down ? m_subSegs[m_countSub - 1] : m_subSegs[0];
    const CPLocSystem3D S = down ? m_sysSOEnd : cpTurnedSystem(m_sysSOStart);
    const bool base = m_type == FinSegType_BaseDown || m_type == FinSegType_BaseUp;
    int row = 0;
    for (const CpAddPoint& def : m_cpAddPointAll) {
        // Counted before any skip, so the row in an error message is the 1-based position in the
        // definition list.
        ++row;
        AiPoint3D P = def.m_posIdeal;
        bool resolved = true;
        if (def.m_segPos == 1) {
            if (def.m_linkName.getLength() == 0) {
                // Without a link the definition is given in joint system S and only needs
                // converting to the set-out cast system.
                P = cpGlobalToLocal(cpLocalToGlobal(P, S), m_sysCastSO);
            } else {
                const AiPoint3D* linked = nullptr;
                // Base segments resolve links among the joint bulkhead points, all others among
                // the points of the preceding segment. The first matching name is used.
                if (base) {
                    for (const CpPosJointBH& point : m_cpPosJointBHAll)
                        if (!linked && point.m_name == def.m_linkName)
                            linked = &point.m_posIdeal;
                } else {
                    for (const CpPosPreSeg& point : m_cpPosPreSegAll)
                        if (!linked && point.m_name == def.m_linkName)
                            linked = &point.m_pos;
                }
                resolved = linked != nullptr;
                if (resolved) {
                    // The linked point is brought into S before adding, so the definition acts as
                    // an offset along the joint's axes. A linked point at (0, 1.5, 0.2) in S with
                    // offset (0, 0.1, 0) gives (0, 1.6, 0.2), which then goes back to the cast
                    // system.
                    const AiPoint3D L = cpGlobalToLocal(cpLocalToGlobal(*linked, m_sysCastSO), S);
                    P = cpGlobalToLocal(cpLocalToGlobal(cpVecAdd(P, L), S), m_sysCastSO);
                }
            }
            if (resolved && m_jointBHAlign.isActive()) {
                if (m_jointBHAlign.hasRotation()) {
                    const double c = std::cos(m_jointBHAlign.m_rotRad), s = std::sin(m_jointBHAlign.m_rotRad);
                    // Both new values are computed before either is stored, since each needs the
                    // old y and z. A quarter turn takes (y, z) = (1, 0) to (0, 1).
                    const double y = P.y * c - P.z * s, z = P.y * s + P.z * c;
                    P.y = y;
                    P.z = z;
                }
                // The shift comes after the rotation and is therefore not turned with it. The two
                // listed rotation types apply it even when translation is not switched on.
                if (m_jointBHAlign.m_transActive || m_jointBHAlign.m_rotType == CYJointBHRotType_AlignToFront ||
                    m_jointBHAlign.m_rotType == CYJointBHRotType_ByCSSurface) {
                    P.y += m_jointBHAlign.m_y;
                    P.z += m_jointBHAlign.m_z;
                }
            }
        } else {
            // On this side the link offset is added directly to the mould point's coordinates,
            // with no detour through S.
            if (def.m_linkName.getLength() > 0) {
                const CpPosJointBH* linked = nullptr;
                for (const CpPosJointBH& point : m_bhMouldCpList)
                    if (!linked && point.m_name == def.m_linkName)
                        linked = &point;
                resolved = linked != nullptr;
                if (resolved)
                    P = cpVecAdd(P, linked->m_posIdeal);
            }
            if (resolved) {
                // The copy keeps the input separate from P, which receives the aligned result.
                const AiPoint3D in = P;
                m_segAlignment.apply(P, in);
            }
        }
        // An unresolved link costs only its own point: the error is recorded and the remaining
        // definitions are still processed.
        if (!resolved) {
            AIString line;
            line.appendFormat("Unknown link '%s' with point '%s' at row %d", def.m_linkName.text(), def.m_name.text(),
                              row);
            errors.append(line.text(), -1);
            continue;
        }
        ControlPoint3D cp;
        cp.m_name = def.m_name;
        cp.m_generated = 1;
        cp.m_posLocal = P;
        cp.m_posLocal2 = P;
        // Same conversion as in updateCpGlobals, so a later call there keeps this position
        // consistent.
        cp.m_posGlobal = cpLocalToGlobal(P, m_sysCastCC);
        if (def.m_segPos == 1) {
            cp.m_jointMarker = CYJointMarker_Joint1;
            // The point's m_segPos names the physical end, 1 for the end and 0 for the start,
            // unlike the definition's m_segPos. A definition with 1 on a segment not cast down
            // therefore yields 0 and the start station of the first sub-segment.
            cp.m_segPos = down ? 1 : 0;
            cp.m_station = down ? endSide.m_stationEn : endSide.m_stationSt;
            endSide.m_cps.append(cp);
        } else {
            cp.m_jointMarker = CYJointMarker_Joint2;
            cp.m_segPos = down ? 0 : 1;
            cp.m_station = down ? startSide.m_stationSt : startSide.m_stationEn;
            startSide.m_cps.append(cp);
        }
    }
    // Sorting waits until all points are appended; the address test avoids sorting a lone
    // sub-segment twice.
    startSide.sortControlPoints();
    if (&endSide != &startSide)
        endSide.sortControlPoints();
    // Counts the definitions, including those skipped for an unknown link; the error list tells
    // whether any failed.
    return m_cpAddPointAll.count();
}

// ---- report -----------------------------------------------------------------------------------------------------

bool FinSegment::fillGlobalItemsReport(CYCastReport& report) const {
    CYGenSegData& part = report.m_parts[CYGenSegType_GlobPts];
    // Remembered so that the part is named and typed only if this call adds something to it.
    const int before = part.m_cps.count();
    for (const CpPosGlobPoint& point : m_cpPosGlobPointAll)
        if (point.m_posRealSkipped != 1)
            part.addCp(point.m_name, cpGlobalToLocal(point.idealPosWithPrecamber(), m_sysCastCC), point.m_posReal, 0,
                       0);
    for (const CpPosGlobLines& line : m_cpPosGlobLinesAll) {
        if (line.m_posRealSkipped == 1)
            continue;
        for (int end = 0; end < 2; ++end) {
            // Each line gives two report points, with suffix "_1" for end 0 and "_2" for end 1.
            AIString name = line.m_name;
            name.appendFormat("_%d", end + 1);
            part.addCp(name, cpGlobalToLocal(line.idealPosWithPrecamber(end), m_sysCastCC),
                       end == 0 ? line.m_posReal1 : line.m_posReal2, 0, 0);
        }
    }
    for (const CpPosTargLines& line : m_cpPosTargLinesAll) {
        if (line.m_posRealSkipped == 1)
            continue;
        AIString so = line.m_name, targ = line.m_name;
        so.append("_SO");
        targ.append("_Targ");
        // Only the first end of a target line is reported, as a pair of its set-out and pipe
        // points. These ideal positions are passed on as stored, without the conversion used
        // above.
        part.addCp(so, line.m_posIdeal1PC, line.m_posReal1, 0, 0);
        part.addCp(targ, line.m_pipeIdeal1, line.m_pipeReal1, 0, 0);
    }
    if (part.m_cps.count() > before) {
        part.m_name = "GlobalItems";
        part.m_type = CYGenSegType_GlobPts;
    }
    // True even when no item was added, so the result doesn't tell whether the part has content.
    return true;
}

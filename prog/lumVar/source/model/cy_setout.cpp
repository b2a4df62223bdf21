// Setting out: base segments from their cast direction or their cast neighbours, built segments against their
// pre-segment's as-cast match joint, and the pre-segment points the casting-step fit compares.
#include "model/cy_setout.h"

#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_equipment.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"
#include "model/cy_setoutgeom.h"

#include <cmath>

// The order fixes which element of the result array belongs to which point in setOutJointPoints,
// and the names are the keys looked up among the hints of both ends.
const char* const kCySetOutJointPointNames[kCySetOutJointPointCount] = {"Out0", "Out1", "Cent"};

namespace {

constexpr double kDegToRad = 0.017453292519943295;

// Appends a record for every measured control point of source, its as-cast position carried into frame.
void appendPreSegPoints(SegCpList& list, const FinSegTrunc& source, const CPLocSystem3D& frame) {
    for (int i = 0; i < source.countSub(); ++i)
        for (const ControlPoint3D& cp : source.sub(i).m_cps) {
            if (cp.m_posRealSkipped != 0)
                continue;
            CpPosPreSeg* r = list.appendNew();
            r->m_name = cp.m_name;
            r->m_segPos = cp.m_segPos;
            r->m_segIndex = source.m_segIndex;
            // Stored one-based, while the loop index is zero-based.
            r->m_subSeg = i + 1;
            r->m_posRealSkipped = 0;
            r->m_station = cp.m_station;
            // m_posReal is local to the source's as-cast casting system, so it goes through global
            // coordinates before it is expressed in the receiving frame.
            r->m_pos = cpGlobalToLocal(cpLocalToGlobal(cp.m_posReal, source.m_sysCastAC), frame);
            r->m_posReal = AiPoint3D(0.0, 0.0, 0.0);
        }
}

double hintDistance(const CYTopoHint& st, const CPLocSystem3D& a, const CYTopoHint& en, const CPLocSystem3D& b) {
    return cpDistance(cyPointInSystemYZ(a, st.m_y, st.m_z), cyPointInSystemYZ(b, en.m_y, en.m_z));
}

} // namespace

// ---- base segments ----------------------------------------------------------------------------------------------

void FinSegTrunc::setCastingSystem(const CPLocSystem3D& sys) {
    // The lines are stored in casting-system coordinates, so they must be converted while
    // m_sysCastCC still holds the old system. Assigning first would leave their numbers unchanged
    // and move the lines in space.
    for (CpPosTargLines& line : m_cpPosTargLinesAll)
        line.m_posIdeal1PC = cpGlobalToLocal(cpLocalToGlobal(line.m_posIdeal1PC, m_sysCastCC), sys);
    m_sysCastCC = sys;
}

void FinSegment::setBaseCastDirection(bool up) {
    m_type = up ? FinSegType_BaseUp : FinSegType_BaseDown;
    // Has to precede the reset below, which expresses the control points in m_sysCastCC and copies
    // it to the set-out system. Cast up, the system sits turned at the end joint; cast down, it is
    // the segment system.
    setCastingSystem(up ? cpTurnedSystem(m_sysCCEnd) : m_segSystem);
    resetSetOutToCastingCurve();
    m_state = FinSegState_SettingOutConf;
}

void FinSegment::resetSetOutToCastingCurve() {
    for (int i = 0; i < countSub(); ++i)
        for (ControlPoint3D& cp : sub(i).m_cps) {
            // Rebuilt from the global position, so local values from an earlier cast direction do
            // not matter.
            cp.m_posLocal = cpGlobalToLocal(cp.m_posGlobal, m_sysCastCC);
            cp.m_posLocal2 = cp.m_posLocal;
            cp.m_fitTo = 0;
        }
    // The target lines follow the casting system whenever it changes (setCastingSystem): already in place.
    m_sysSOStart = m_sysCCStart;
    // With the set-out joints equal to the casting-curve ones, the segment carries no set-out
    // deviation until neighbours or a pre-segment supply one.
    m_sysSOEnd = m_sysCCEnd;
    m_sysCastSO = m_sysCastCC;
    markJointControlPoints();
    cyJointPointsToLocal(m_topoHintsStart, m_sysCastCC);
    cyJointPointsToLocal(m_topoHintsEnd, m_sysCastCC);
}

int FinSegment::setFromNeighbours(const FinSegment* left, const FinSegment* right, bool up, int fixedType) {
    // Done before the check, so a call that returns -1 still puts the segment back to
    // CastingCurve.
    m_state = FinSegState_CastingCurve;
    if (!left || !right || left->m_state < FinSegState_AsCast || right->m_state < FinSegState_AsCast)
        return -1;
    // Must come before the joints are taken over, because it resets the set-out systems to the
    // casting curve and would overwrite them.
    setBaseCastDirection(up);
    m_baseFixedType = fixedType;
    // The gap is bounded by the end of the left neighbour and the start of the right one, both as
    // cast, hence the state check above.
    m_sysSOStart = left->m_sysACEnd;
    m_sysSOEnd = right->m_sysACStart;
    m_sysCastSO = up ? cpTurnedSystem(m_sysSOEnd) : m_sysSOStart;
    return 0;
}

void FinSegment::repositionStateSystems(const CPLocSystem3D& A, const CPLocSystem3D& B) {
    // One T serves all six set-out and as-cast systems; the casting-curve systems stay put. A is
    // read again on each pass, so it must not refer to one of the systems being rewritten.
    const CPLocSystem3D T = cpComposeSystems(B, A);
    for (CPLocSystem3D* X : {&m_sysCastSO, &m_sysSOStart, &m_sysSOEnd, &m_sysCastAC, &m_sysACStart, &m_sysACEnd})
        *X = cpRebaseSystem(*X, A, T);
}

void FinSegment::setState(int state) {
    m_state = state >= FinSegState_CastingCurve && state <= FinSegState_PostCastSurvey ? state : 0;
}

// ---- built segments ---------------------------------------------------------------------------------------------

void FinSegment::computeSettingOut() {
    const FinSegment* pre = m_finSegPre;
    // Base types and segments without a pre-segment leave with their state and systems untouched.
    if (m_type < FinSegType_BuiltDown || !pre)
        return;
    // Every run starts again from the casting curve, so repeated calls do not pile up corrections.
    // With m_neighbourGap set, these systems are also the final result.
    m_state = FinSegState_SettingOut;
    m_sysSOStart = m_sysCCStart;
    m_sysSOEnd = m_sysCCEnd;
    m_sysCastSO = m_sysCastCC;
    const bool down = m_type == FinSegType_BuiltDown;
    if (!m_neighbourGap) {
        const bool corrected = cySetOutCorrIsSet(m_setOutCorr);
        if (down) {
            // Cast down, the match joint is this segment's end and meets the pre-segment's as-cast
            // start; the branch for casting up mirrors this with start and end exchanged.
            m_sysSOEnd = pre->m_sysACStart;
            // Uses the match joint's origin on the casting curve and as cast to turn the far
            // joint, unless the pre-segment asks for the ideal one.
            if (!pre->m_llSetOutIdealCh)
                cyTurnSystemFromPointToPoint(&m_sysSOStart, m_sysCCEnd.origin, m_sysSOEnd.origin);
            if (corrected)
                cyApplySetOutCorrection(&m_sysSOStart, m_sysSOEnd, m_setOutCorr);
            // Copied last, so that it includes both the turn and the correction of the far joint.
            m_sysCastSO = m_sysSOStart;
        } else {
            m_sysSOStart = pre->m_sysACEnd;
            if (!pre->m_llSetOutIdealCh)
                cyTurnSystemFromPointToPoint(&m_sysSOEnd, m_sysCCStart.origin, m_sysSOStart.origin);
            if (corrected) {
                // Cast up, the far joint lies the other way along y's normal: its tilt about y changes sign.
                CYSetOutCorrection corr = m_setOutCorr;
                // Only the copy is flipped; the stored correction keeps its sign for the next run.
                corr.m_setOutCorrPhi.y = -corr.m_setOutCorrPhi.y;
                cyApplySetOutCorrection(&m_sysSOEnd, m_sysSOStart, corr);
            }
            m_sysCastSO = cpTurnedSystem(m_sysSOEnd);
        }
    }

    // The match-joint points follow the match joint from its casting-curve place to its set-out one.
    const CPLocSystem3D& ccJoint = down ? m_sysCCEnd : m_sysCCStart;
    const CPLocSystem3D& soJoint = down ? m_sysSOEnd : m_sysSOStart;
    for (int i = 0; i < countSub(); ++i)
        for (ControlPoint3D& cp : sub(i).m_cps) {
            cp.m_posLocal2 = cp.m_posLocal;
            if (cp.m_jointMarker != CYJointMarker_Joint1)
                continue;
            const AiPoint3D global = cpLocalToGlobal(cp.m_posLocal, m_sysCastCC);
            // The point keeps its coordinates relative to the joint: one lying 0.5 along an axis
            // of the casting-curve joint lies 0.5 along the same axis of the set-out joint. The
            // result is then expressed in the set-out casting system.
            cp.m_posLocal2 = cpGlobalToLocal(cpLocalToGlobal(cpGlobalToLocal(global, ccJoint), soJoint), m_sysCastSO);
        }

    // appendPreSegPoints only adds, so without clearing, a second run would duplicate the points.
    m_cpPosPreSegAll.clear();
    appendPreSegPoints(m_cpPosPreSegAll, *pre, castSystemFromNeighbour(pre));
}

void FinSegTrunc::rebuildLongLineCpPositions(int count) {
    m_longLineCpPosPreSegAll.m_list.clear();
    m_longLineCpPosPreSegAll.m_countSeg = 0;
    const FinSegTrunc* pre = m_finSegPre;
    // A count of 0 therefore just empties the list, which the successor updates below rely on.
    if (count <= 0 || !pre)
        return;
    // Starts one segment beyond the pre-segment, whose points computeSettingOut already keeps in
    // m_cpPosPreSegAll.
    CPLocSystem3D frame = pre->systemFromNeighbour(pre->m_finSegPre, castSystemFromNeighbour(pre));
    for (const FinSegTrunc* m = pre->m_finSegPre; m && m_longLineCpPosPreSegAll.m_countSeg < count;
         m = m->m_finSegPre) {
        appendPreSegPoints(m_longLineCpPosPreSegAll.m_list, *m, frame);
        // Each frame is derived from the one before, so it may advance only after m's points are
        // stored. m_countSeg ends as the number of segments walked: a count of 3 with two left in
        // the chain gives 2.
        frame = m->systemFromNeighbour(m->m_finSegPre, frame);
        ++m_longLineCpPosPreSegAll.m_countSeg;
    }
}

void FinSegment::setSetOutCorrection(const AiPoint3D& phiRad, double stretch) {
    m_setOutCorr.m_setOutCorrPhi = phiRad;
    m_setOutCorr.m_stretch = stretch;
    // The list cleared afterwards is not refilled here; a caller that needs it has to run
    // rebuildLongLineCpPositions with its count.
    computeSettingOut();
    m_longLineCpPosPreSegAll.m_list.clear();
    m_longLineCpPosPreSegAll.m_countSeg = 0;
}

void FinSegment::setOutJointPoints(CYSetOutJointPoint* out, const AiPoint3D& anglesDeg, double stretch) const {
    CYSetOutCorrection corr;
    corr.m_setOutCorrPhi = anglesDeg * kDegToRad;
    corr.m_stretch = stretch;
    // The trial correction, given in degrees, works on copies, so the segment's own set-out joints
    // stay as they are.
    CPLocSystem3D A = m_sysSOStart;
    CPLocSystem3D B = m_sysSOEnd;
    if (cySetOutCorrIsSet(corr)) {
        if (m_type == FinSegType_BuiltDown) {
            cyApplySetOutCorrection(&A, B, corr);
        } else {
            corr.m_setOutCorrPhi.y = -corr.m_setOutCorrPhi.y;
            cyApplySetOutCorrection(&B, A, corr);
        }
    }
    for (int k = 0; k < kCySetOutJointPointCount; ++k) {
        CYSetOutJointPoint& r = out[k];
        r = CYSetOutJointPoint();
        const CYTopoHint* st = cyFindTopoHint(m_topoHintsStart, kCySetOutJointPointNames[k]);
        const CYTopoHint* en = cyFindTopoHint(m_topoHintsEnd, kCySetOutJointPointNames[k]);
        // A point needs a hint at both ends; otherwise its record keeps the defaults assigned
        // above.
        if (!st || !en)
            continue;
        r.m_valid = true;
        r.m_distIdeal = hintDistance(*st, m_sysCCStart, *en, m_sysCCEnd);
        r.m_distSetOut = hintDistance(*st, m_sysSOStart, *en, m_sysSOEnd);
        // Positive when the set-out distance is the longer: 3.002 against an ideal 3.000 gives
        // 0.002.
        r.m_distDiff = r.m_distSetOut - r.m_distIdeal;
        // Equals m_distSetOut when no correction is set, since A and B are then plain copies.
        r.m_distCorrected = hintDistance(*st, A, *en, B);
    }
}

void cySetSegmentMould(const CYSegMouldSetting& setting, FinSegment* segment) {
    if (!segment)
        return;
    // Choice 1 means cast up and any other value cast down. It runs first so that the cast
    // direction queried for the fixed face is the new one.
    segment->setBaseCastDirection(setting.m_bulkheadChoice == 1);
    if (!segment->m_longLinePrep)
        return;
    segment->m_mouldName = setting.m_longLineMouldText;
    segment->m_baseFixedType = cyIsCastDown(*segment) ? CYBaseFixedType_UpFace : CYBaseFixedType_DownFace;
}

// ---- the project ------------------------------------------------------------------------------------------------

void CYCumulData::updateSuccessorsOf(FinSegment* segment, int llSetOutIdeal) {
    if (!segment)
        return;
    // A negative argument keeps the present setting. It must be stored before the successors run,
    // because computeSettingOut reads it from the pre-segment.
    if (llSetOutIdeal >= 0)
        segment->m_llSetOutIdealCh = llSetOutIdeal;
    auto setOut = [](FinSegment* successor) {
        successor->computeSettingOut();
        successor->rebuildLongLineCpPositions(0);
    };
    // While this map is set it replaces the scan of the yard: a segment without an entry updates
    // nothing.
    if (m_successorsWhileReading) {
        auto found = m_successorsWhileReading->find(segment);
        if (found != m_successorsWhileReading->end())
            for (FinSegment* successor : found->second)
                setOut(successor);
        return;
    }
    // Reaches direct successors only; segments further along the chain are not recomputed.
    for (FinSegment* successor : m_castYard.m_segments)
        if (successor->m_finSegPre == segment)
            setOut(successor);
}

bool CYCumulData::readyFromCastPre(FinSegment* segment) {
    // Requiring exactly CastingCurve keeps a segment that is already set out or further on from
    // being reset.
    if (!segment || segment->m_state != FinSegState_CastingCurve || !segment->m_finSegPre ||
        segment->m_finSegPre->m_state < FinSegState_AsCast || segment->m_type < FinSegType_BuiltDown)
        return false;
    segment->computeSettingOut();
    segment->rebuildLongLineCpPositions(0);
    return segment->m_state == FinSegState_SettingOut;
}

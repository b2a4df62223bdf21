// The final systems of the placed joints: stations refitted to the axis, inner joints along the segment's chord,
// bulkhead and in-situ face angles, and the faces of neighbouring segments matched to each other.
#include "axis/biaxis.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bridgebuild.h"
#include "bridge/tn_bulkhead.h"
#include "model/tn_log.h"

// Settles the systems of the placed joints that the group sketch is built on. finalizeSystems is
// the entry: it runs finalizeSegment on the segments first and only then lets matchBulkHeads and
// matchBulkHeadsAccrossGroups copy face directions between neighbours, since a copy taken earlier
// would miss the face angles. The bulkhead queries decide which side of a joint gives its
// directions and which takes them. The joint systems are changed in place, so a run that returns
// false leaves some of them already changed.
bool BridgeSegmentInfo::isOnSolInSitu() const {
    return m_biSegments && m_biSegments->m_segmentType == TNSegmentType_InSitu &&
           m_biSegments->m_segCenterType == TNSegCenterType_OnSOL;
}

bool BridgeSegmentInfo::hasBulkheadAtStart() const {
    return m_biSegments && tnHasBulkheadAtStart(m_biSegments->m_precastType, m_biSegments->m_segmentType,
                                                static_cast<int>(resolvedPrecastType));
}

bool BridgeSegmentInfo::hasBulkheadAtEnd() const {
    return m_biSegments && tnHasBulkheadAtEnd(m_biSegments->m_precastType, m_biSegments->m_segmentType,
                                              static_cast<int>(resolvedPrecastType));
}

// Keeps the line from C to D as a unit direction and a reciprocal length. A line no longer than
// 1e-10 takes the factor 1 instead of a division by almost zero.
void LinearShiftMap::set(const AiPoint3D& a, const AiPoint3D& b, const AiPoint3D& c, const AiPoint3D& d) {
    A = a;
    B = b;
    C = c;
    D = d;
    e = d - c;
    const double length = aiNormalize3D(e);
    factor = length > 1e-10 ? 1.0 / length : 1.0;
}

AiPoint3D LinearShiftMap::shiftAt(const AiPoint3D& p) const {
    AiPoint3D out;
    // The parameter is the projection of p on the line, 0 at C and 1 at D, and is not limited
    // here. With C at (0,0,0), D at (10,0,0) and p at (4,3,0) it is 4 * 0.1 = 0.4; at x = 12 it
    // would be 1.2.
    out.setInterpolated(A, B, (p - C).dot(e) * factor);
    return out;
}

void BridgeInfoData::finalizeSegment(BridgeSegmentInfo& seg) {
    const BISegments* data = seg.m_biSegments;
    BridgeJointPos& first = seg.joints.front();
    BridgeJointPos& last = seg.joints.back();
    if (!seg.isOnSolInSitu()) {
        AiPoint3D d = last.sys.m_origin - first.sys.m_origin;
        aiNormalize3D(d);
        AiSys3D chord;
        if (isPlanAxis)
            chord.setByDirX(d);
        else
            chord.setByDirXAndRef(d, first.sys.getDirZ());
        // A match-auto segment reads 0 for its references and angles: its faces come from its neighbours.
        const bool keepStart = data && data->bulkHeadRef(0) != 0;
        // A non-zero reference leaves the face with the directions it was placed with. A segment
        // without data has no references, so both of its faces take the chord.
        const bool keepEnd = data && data->bulkHeadRef(1) != 0;
        for (int l = 0; l <= seg.m_countSub; ++l) {
            BridgeJointPos& joint = seg.joints[static_cast<size_t>(l)];
            if (axis) {
                const double fitted = axis->getFitSysAndStation(joint.sys.m_origin, joint.station, sideAxis);
                aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::finalizeSystems preStation %lg fitStation %lg",
                             joint.station, fitted);
                joint.station = fitted;
            }
            if ((l == 0 && keepStart) || (l == seg.m_countSub && keepEnd))
                continue;
            joint.sys.copyDirections(chord);
        }
        if (data && data->m_segmentType == TNSegmentType_PreCast) {
            // The bulkhead angles come after the loop, because copying the chord's directions
            // later would wipe the turn out.
            if (seg.hasBulkheadAtStart())
                first.sys.rotateAroundZ(data->bulkHeadDeg(0));
            if (seg.hasBulkheadAtEnd())
                last.sys.rotateAroundZ(data->bulkHeadDeg(1));
        }
    }
    if (!data || data->m_segmentType != TNSegmentType_InSitu)
        return;
    if (seg.isOnSolInSitu()) {
        // Taken before the joint angles turn the faces: the group sketch stretches the turned
        // faces against these systems.
        seg.startAxisSys = first.sys;
        seg.endAxisSys = last.sys;
    }
    // Both faces turn in the frame of the start face as it was placed.
    const AiSys3D frame = first.sys;
    first.sys.rotateAroundZ(data->m_jointPlanDeg[0].m_value);
    last.sys.rotateAroundZ(data->m_jointPlanDeg[1].m_value);
    if (data->m_jointAngleElevType == TNJointElevType_Vertical) {
        // Set after the plan angles and before the elevation angles, which then turn from the
        // plumb direction.
        first.sys.setDirZ(AiPoint3D(0, 0, 1));
        last.sys.setDirZ(AiPoint3D(0, 0, 1));
    }
    AiPoint3D turned;
    frame.rotateVectorAroundY(turned, data->m_jointElevDeg[0].m_value, first.sys.getDirZ());
    first.sys.setDirZ(turned);
    frame.rotateVectorAroundY(turned, data->m_jointElevDeg[1].m_value, last.sys.getDirZ());
    last.sys.setDirZ(turned);
}

// Copies when exactly one side of a joint has a bulkhead; with two or none both faces stay. prev
// carries over block borders but starts anew with each group.
bool BridgeInfoData::matchBulkHeads() {
    for (BridgeGroupInfo& group : groups) {
        BridgeSegmentInfo* prev = nullptr;
        for (BridgeSegBlockInfo& block : group.blocks) {
            if (block.segments.empty()) {
                aiLogMessage(TNLogLevel_Error, "Error: matchBulkHeads !segInfo1");
                return false;
            }
            for (BridgeSegmentInfo& cur : block.segments) {
                if (prev) {
                    const bool endFace = prev->hasBulkheadAtEnd();
                    const bool startFace = cur.hasBulkheadAtStart();
                    if (endFace && !startFace)
                        cur.joints.front().sys.copyDirections(prev->joints.back().sys);
                    else if (!endFace && startFace)
                        prev->joints.back().sys.copyDirections(cur.joints.front().sys);
                }
                prev = &cur;
            }
        }
    }
    return true;
}

// Unlike the matching inside a group, a precast face never takes its neighbour's directions here.
// A group without blocks drops out of both its pairs, and the groups on either side of it are not
// matched to each other.
bool BridgeInfoData::matchBulkHeadsAccrossGroups() {
    for (size_t g = 0; g + 1 < groups.size(); ++g) {
        BridgeGroupInfo& a = groups[g];
        BridgeGroupInfo& b = groups[g + 1];
        if (a.blocks.empty() || b.blocks.empty())
            continue;
        if (a.blocks.back().segments.empty()) {
            aiLogMessage(TNLogLevel_Error, "Error: matchBulkHeadsAccrossGroups !segInfo0");
            return false;
        }
        if (b.blocks.front().segments.empty()) {
            aiLogMessage(TNLogLevel_Error, "Error: matchBulkHeadsAccrossGroups !segInfo1");
            return false;
        }
        BridgeSegmentInfo& p = a.blocks.back().segments.back();
        BridgeSegmentInfo& q = b.blocks.front().segments.front();
        const bool pEnd = p.hasBulkheadAtEnd();
        const bool qStart = q.hasBulkheadAtStart();
        const bool pPrecast = p.m_biSegments && p.m_biSegments->m_segmentType == TNSegmentType_PreCast;
        const bool qPrecast = q.m_biSegments && q.m_biSegments->m_segmentType == TNSegmentType_PreCast;
        if (pEnd && !qStart && !qPrecast)
            q.joints.front().sys.copyDirections(p.joints.back().sys);
        else if (!pEnd && qStart && !pPrecast)
            p.joints.back().sys.copyDirections(q.joints.front().sys);
    }
    return true;
}

bool BridgeInfoData::finalizeSystems() {
    for (BridgeGroupInfo& group : groups)
        for (BridgeSegBlockInfo& block : group.blocks)
            for (BridgeSegmentInfo& seg : block.segments) {
                // Without a sub-segment there is no chord between a first and a last joint for
                // finalizeSegment to use.
                if (seg.m_countSub < 1) {
                    aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::finalizeSystems segInfo->m_countSub < 1!");
                    return false;
                }
                finalizeSegment(seg);
            }
    if (!matchBulkHeads())
        return false;
    if (groups.size() >= 2 && !matchBulkHeadsAccrossGroups())
        return false;
    return true;
}

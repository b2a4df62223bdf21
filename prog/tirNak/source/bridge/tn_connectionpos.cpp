// The connections of the bridge groups: each pins one joint of a segment to a named station of the axis, with
// the station refined for points off the axis line.
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bridgebuild.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <cmath>

// Neighbouring sub-segments share a joint: the end of sub-segment 1 and the start of sub-segment 2
// both give joint 2. A block index out of range gives null, which setConnectionPos reports as out
// of bounds.
BridgeJointPos* BridgeGroupInfo::jointOf(int blockIndex, int segIndex, int subSegIndex, int isEnd) {
    if (blockIndex < 0 || blockIndex >= blockCount())
        return nullptr;
    return blocks[static_cast<size_t>(blockIndex)].jointAt(BridgeJointRef(segIndex, subSegIndex + isEnd));
}

namespace {

// DEF_START and DEF_END count as default at any joint, but a DEF_MID name only with the number of
// this very joint: DEF_MID2 is default at joint 2 and an ordinary name elsewhere.
bool isDefaultName(const AIString& name, int jointIndex) {
    if (name == "DEF_START" || name == "DEF_END")
        return true;
    AIString mid;
    mid.appendFormat("%s%d", "DEF_MID", jointIndex);
    return name == mid;
}

// The station of a non-default point: its height on the cross section, then the station at which the joint
// plane through the point meets the axis. False after logging an error.
bool fitNonDefault(BIAxis& axis, const TNCSSideAxis* side, TirNakProject* project, const BridgeSegmentInfo& seg,
                   const BridgeSubSegInfo& sub, int subSegIndex, int isEnd, const AIString& pointName,
                   BridgeJointPos& joint, double& station) {
    aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::setConnectionPos '%s' is no default pos, so try to find Z...",
                 pointName.text());
    if (!sub.subSeg) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BridgeInfoData::setConnectionPos !biSubSegItem with non default XPos with name %s",
                     pointName.text());
        return false;
    }
    AIString node;
    // A name that is not found only warns. The search for the height goes on with node as it
    // stands, and getZOfXPoint decides whether that is an error.
    if (sub.subSeg->m_points[TNPointKind_XP].findByReName(pointName, &node))
        aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::setConnectionPos '%s' is on CS named %s", pointName.text(),
                     node.text());
    else
        aiLogMessage(TNLogLevel_Warning,
                     "Error: BridgeInfoData::setConnectionPos !getNameOnCS with non default XPos with name %s",
                     pointName.text());
    TNValueTree values;
    // joint.station is still the station of the named axis position here; the caller stores the
    // refined one only after this function has returned.
    if (!axis.makeStationParamValueTree(&values, joint.station)) {
        aiLogMessage(TNLogLevel_Error, "Error: BridgeGroupInfo::setConnectionPos !biAxis->makeStationParamValueTree");
        return false;
    }
    if (!sub.crossSec) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: BridgeGroupInfo::buildSegGroupSketch error no available cs when cs->getZOfXPoint");
        return false;
    }
    double z = 0.0;
    if (sub.crossSec->getZOfXPoint(z, project, node, &values) != 0) {
        aiLogMessage(TNLogLevel_Error, "Error: BridgeGroupInfo::buildSegGroupSketch error when cs->getZOfXPoint");
        return false;
    }
    const BISegments* data = seg.m_biSegments;
    // Only the two outer faces of an in-situ segment carry an elevation angle of their own. Inner
    // joints and other segment types take the plain height fit in the else branch.
    const bool inSitu = data && data->m_segmentType == TNSegmentType_InSitu;
    const bool startFace = subSegIndex == 0 && isEnd == 0;
    const bool endFace = subSegIndex + 1 == seg.m_countSub && isEnd == 1;
    if (inSitu && (startFace || endFace)) {
        const double e = data->m_jointElevDeg[startFace ? 0 : 1].m_value;
        // The tilt is applied to a copy, because joint.sys is needed untilted for the dot product
        // below and is replaced only at the end.
        AiSys3D s = joint.sys;
        AiPoint3D v;
        // v is the direction in which the shift along the axis is measured, and it has to be taken
        // before s is rotated. The perpendicular type tilts from the joint's own system and uses
        // its X direction flattened to the horizontal; otherwise the tilt starts from the global
        // vertical.
        if (data->m_jointAngleElevType == TNJointElevType_Perpendicular) {
            v = s.getDirX();
            v.z = 0.0;
            aiNormalize3D(v);
        } else {
            s.setDirZ(AiPoint3D(0, 0, 1));
            v = s.getDirX();
        }
        s.rotateAroundY(e);
        // z is measured along the untilted Z direction, so the way along the tilted one is z / d.
        // With 45 degrees between the two, d is about 0.707 and z = 2 gives a length of about
        // 2.83; on a level axis the station then moves by 2. When d is close to zero, z is used
        // undivided to avoid a huge quotient.
        const double d = joint.sys.getDirZ().dot(s.getDirZ());
        const AiPoint3D w = s.getDirZ() * (std::fabs(d) > 0.001 ? z / d : z);
        station = joint.station - w.dot(v);
        joint.sys = axis.getSysAtStation(station, side);
    } else {
        station = axis.getFitSystemZOffset(&joint.sys, z, joint.station, side);
    }
    return true;
}

} // namespace

// An error in a connection ends the run with false at once, and joints handled before it keep
// their new stations. A wrong tangent segment only turns the result to false, so that the
// remaining ones are still checked and logged.
bool BridgeInfoData::setConnectionPos() {
    bool result = true;
    for (BridgeGroupInfo& group : groups) {
        // A group without an entry or a segment group is left out altogether, including the
        // tangent check at the end of the loop.
        if (!group.groupEntry || !group.segGroup)
            continue;
        for (BridgeConnectInfo& con : group.groupEntry->m_connections) {
            const AIString& groupPoint = con.m_segGConPoiName;
            SegGroupXPLocation at;
            AIString pointName;
            if (!group.segGroup->findXP(groupPoint, &at, &pointName)) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: BridgeInfoData::setConnectionPos !biSegGroup->getXPosOnSeg named '%s'",
                             groupPoint.text());
                return false;
            }
            const int isEnd = at.m_face ? 1 : 0;
            BridgeJointPos* joint = group.jointOf(at.m_entry, at.m_segment, at.m_subSeg, isEnd);
            if (!joint) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: BridgeInfoData::setConnectionPos blockIndex %d segIndex %d subSegIndex %d out of "
                             "bounds with segGConPoiName '%s'",
                             at.m_entry, at.m_segment, at.m_subSeg, groupPoint.text());
                return false;
            }
            // Two connections may not pin the same joint, even when they reach it as the end of
            // one sub-segment and the start of the next. The mark is not cleared here, so a joint
            // still fixed from an earlier run is refused too.
            if (joint->isFixed) {
                aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::setConnectionPos xPos named '%s' already fixed!",
                             groupPoint.text());
                return false;
            }
            joint->isFixed = 1;
            double station = 0.0;
            if (!axis || !axis->getSystemAtStation(&joint->sys, &station, con.m_axisRefPosName, sideAxis)) {
                aiLogMessage(
                    TNLogLevel_Error,
                    "Error: BridgeInfoData::setConnectionPos !biAxis->getSystemAtStation with station name '%s'",
                    con.m_axisRefPosName.text());
                return false;
            }
            // Both get the unrefined station first. con.m_station keeps it, while the joint's
            // value is the input for fitNonDefault, is overwritten after the fit, and remains when
            // a default point needs no height correction.
            joint->station = station;
            con.m_station = station;
            BridgeSegBlockInfo& block = group.blocks[static_cast<size_t>(at.m_entry)];
            const ProjBaseItem* blockItem =
                project && block.entryName ? project->getBaseItem(ProjBaseItem_SegBlock, *block.entryName) : nullptr;
            // The group lookup gives the point's name at block level. It has to be translated to
            // the name on the segment before it is compared with the default names or searched
            // among the sub-segment's points.
            if (blockItem && blockItem->m_biSegBlock) {
                AIString onSegment;
                if (!blockItem->m_biSegBlock->findXP(pointName, nullptr, &onSegment)) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BridgeInfoData::setConnectionPos !biSegBlock->getXPosOnSegBlock with "
                                 "xPosNameOnSegGroup %s",
                                 pointName.text());
                    return false;
                }
                pointName = onSegment;
            }
            const BridgeSegmentInfo& seg = block.segments[static_cast<size_t>(at.m_segment)];
            const BISegments* data = seg.m_biSegments;
            bool isDefault = isDefaultName(pointName, at.m_subSeg + isEnd);
            if (data && data->m_segmentType == TNSegmentType_InSitu &&
                data->m_jointAngleElevType == TNJointElevType_Vertical) {
                // Only the face the point lies on decides: the start face of a single piece may lean while its
                // end face stands upright.
                if (at.m_subSeg == 0 && isEnd == 0 && data->m_jointElevDeg[0].m_value == 0.0)
                    isDefault = true;
                if (at.m_subSeg + 1 == data->m_subSegs.m_count && isEnd == 1 && data->m_jointElevDeg[1].m_value == 0.0)
                    isDefault = true;
            }
            double fitted = station;
            if (isDefault) {
                double z = 0.0;
                // Without a height, or with height 0, there is nothing to fit: the joint keeps the
                // system and station read from the axis.
                if (!data || !data->getConnectionPointHeight(z) || z == 0.0)
                    continue;
                fitted = axis->getFitSystemZOffset(&joint->sys, z, station, sideAxis);
            } else {
                const BridgeSubSegInfo* sub =
                    at.m_subSeg < seg.m_countSub ? &seg.subs[static_cast<size_t>(at.m_subSeg)] : nullptr;
                if (!sub) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BridgeInfoData::setConnectionPos !biSubSegItem with non default XPos with "
                                 "name %s",
                                 pointName.text());
                    return false;
                }
                if (!fitNonDefault(*axis, sideAxis, project, seg, *sub, at.m_subSeg, isEnd, pointName, *joint, fitted))
                    return false;
            }
            aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::setConnectionPos fitStation %lg origStation %lg",
                         fitted, station);
            joint->station = fitted;
        }
        // This has to follow the connection loop, which sets isFixed. A tangent segment needs
        // exactly one pinned joint, so one that no connection reaches is reported with 0 and one
        // pinned at two joints with 2.
        for (const BridgeSegBlockInfo& block : group.blocks)
            for (const BridgeSegmentInfo& seg : block.segments) {
                if (!seg.m_biSegments || seg.m_biSegments->m_segCenterType != TNSegCenterType_Tangent)
                    continue;
                int fixed = 0;
                for (const BridgeJointPos& joint : seg.joints)
                    fixed += joint.isFixed ? 1 : 0;
                if (fixed != 1) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BridgeInfoData::setConnectionPos Tangent-type countFixed(%d) !=1 of segBlock "
                                 "'%s' in Group '%s' ",
                                 fixed, block.entryName ? block.entryName->text() : "",
                                 group.groupEntry->m_name.text());
                    result = false;
                }
            }
    }
    return result;
}

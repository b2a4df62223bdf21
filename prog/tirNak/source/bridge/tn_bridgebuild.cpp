// Set-up of the bridge build records from the project items and the final plausibility check of the joints.
#include "bridge/tn_bridgebuild.h"

#include "ai_checkedint.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "bridge/tn_varilen.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <cmath>

// Replaces the old records, so pointers and references into subs or joints do not survive the
// call. One joint remains even without sub-segments, which keeps joints.front() and joints.back()
// valid.
void BridgeSegmentInfo::setSubCount(int n) {
    m_countSub = n > 0 ? n : 0;
    subs.assign(static_cast<size_t>(m_countSub), BridgeSubSegInfo());
    joints.assign(static_cast<size_t>(m_countSub) + 1, BridgeJointPos());
}

void BridgeSegBlockInfo::setSegmentCount(int n) {
    segments.assign(static_cast<size_t>(n > 0 ? n : 0), BridgeSegmentInfo());
}

// The new blocks hold no segments yet; firstJoint and lastJoint must not be called on them before
// setSegmentCount has made at least one.
void BridgeGroupInfo::setBlockCount(int n) {
    blocks.assign(static_cast<size_t>(n > 0 ? n : 0), BridgeSegBlockInfo());
}

BridgeInfoData::BridgeInfoData()
    : m_isValid(true), project(nullptr), isPlanAxis(true), axis(nullptr), sideAxis(nullptr), variLenType(0),
      groupCount(0), linkSys(true), maxIter(100), limitErr(1e-5) {}

// Defined here and not in the header because the header only declares BuildGroup, and destroying
// the unique_ptr elements needs the full type.
BridgeInfoData::~BridgeInfoData() = default;

namespace {

// A missing project, a missing label and an entry that yields no double look alike to the caller.
// The value counts only when true is returned.
bool projectDouble(TirNakProject* project, const char* name, double& value) {
    if (!project)
        return false;
    const AiValue* found = project->m_paramTrees.getObjectByLabel(AIString(name));
    return found && found->getDouble(value);
}

} // namespace

// Puts the tolerance, linking flag and loop count back to their defaults before reading the
// project, so values from an earlier init do not linger. The groups are left alone; setGroupCount
// makes them. Without an axis isPlanAxis keeps the value it had.
void BridgeInfoData::init(TirNakProject* aProject, BIAxis* anAxis, const TNCSSideAxis* aSideAxis, int aVariLenType) {
    project = aProject;
    axis = anAxis;
    sideAxis = aSideAxis;
    variLenType = aVariLenType;
    if (axis)
        isPlanAxis = axis->isPlanType();
    m_isValid = true;
    limitErr = 1e-5;
    linkSys = true;
    maxIter = 100;
    double value = 0.0;
    if (projectDouble(project, "PP1_limitErr", value)) {
        limitErr = value;
        aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::init reset limitErr %lg", limitErr);
    }
    if (projectDouble(project, "PP1_linkSys", value)) {
        // The switch is stored as a number and its sign is ignored: 1 and -1 turn linking on, 0.3
        // turns it off.
        linkSys = std::fabs(value) >= 0.5;
        aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::init reset linkSys %d", linkSys ? 1 : 0);
    }
    if (projectDouble(project, "PP1_loopCount", value)) {
        maxIter = aiClampToInt(value, 0, 10000);
        aiLogMessage(TNLogLevel_Info, "Info: BridgeInfoData::init reset maxIterDef %d", maxIter);
    }
}

// The order is binding. makePreset creates the joints that setConnectionPos pins, setSystems cuts
// the chain at those pinned joints and places the blocks, and the sketches are drawn from the
// joints that finalizeSystems has finished.
bool BridgeInfoData::cunductBuild() {
    if (!makePreset()) {
        aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::cunductBuild !makePreset()");
        return false;
    }
    if (!setConnectionPos()) {
        aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::cunductBuild !setConnectionPos()");
        return false;
    }
    if (!setSystems()) {
        aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::cunductBuild !setSystems()");
        return false;
    }
    // Has no result to test: a bad segment clears m_isValid and the build goes on, so this method
    // can return true while m_isValid is false.
    checkPositiveVarLength();
    if (!finalizeSystems()) {
        aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::cunductBuild !finalizeSystems()");
        return false;
    }
    for (BridgeGroupInfo& group : groups)
        if (!group.buildSegGroupSketch(project, axis)) {
            aiLogMessage(TNLogLevel_Error, "Error: BridgeInfoData::cunductBuild !buildSegGroupSketch()");
            return false;
        }
    return true;
}

// Keeps groupCount equal to groups.size(), which makePreset relies on when it indexes groups up to
// groupCount. The new groups are blank, and their segGroup must be set before makePreset, which
// fails on a null one.
void BridgeInfoData::setGroupCount(int n) {
    groupCount = n > 0 ? n : 0;
    groups.assign(static_cast<size_t>(groupCount), BridgeGroupInfo());
}

namespace {

BICrossSec* validCrossSec(TirNakProject* project, const AIString& name) {
    const ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_CrossSec, name) : nullptr;
    if (!item || !item->m_biCrossSec || !item->m_biCrossSec->isResolved()) {
        aiLogMessage(TNLogLevel_Warning, "Warning: setupBridgeSegInfo !csBaseItem with name '%s'", name.text());
        return nullptr;
    }
    return item->m_biCrossSec;
}

// Returns false so that callers can log and fail in one return statement.
bool invalidLength(const AIString& name) {
    aiLogMessage(TNLogLevel_Warning, "Warning: setupBridgeSegInfo invalid formula length with name '%s'", name.text());
    return false;
}

} // namespace

// The caller must have set m_biSegments, from which the type and the lengths are read. On false
// the records may be partly filled, as the sub-segments before the faulty one are already written.
bool setupBridgeSegInfo(BridgeSegmentInfo& segInfo, TirNakProject* project, const AIString& name) {
    const BISegments* data = segInfo.m_biSegments;
    if (!data)
        return false;
    switch (data->m_segmentType) {
        case TNSegmentType_PreCast:
        case TNSegmentType_InSitu: {
            const BISubSegList& list = data->m_subSegs;
            segInfo.setSubCount(list.m_count);
            for (int i = 0; i < list.m_count; ++i) {
                const BiSubSegItem* item = list.m_items[i];
                BICrossSec* cs = validCrossSec(project, item->m_name);
                if (!cs)
                    return false;
                if (item->m_lengthString.m_state != TNParam_Ok)
                    return invalidLength(item->m_name);
                BridgeSubSegInfo& sub = segInfo.subs[static_cast<size_t>(i)];
                // Both lengths start out equal. The fit later changes curLength for variable
                // sub-segments, while origLength keeps the length given by the project.
                sub.origLength = sub.curLength = item->m_lengthString.m_value;
                sub.isVar = item->m_isVariableLength;
                sub.name = item->m_name;
                sub.crossSec = cs;
                sub.subSeg = item;
            }
            return true;
        }
        case TNSegmentType_AirGap: {
            segInfo.setSubCount(1);
            if (data->m_entireLength.m_state != TNParam_Ok)
                return invalidLength(name);
            BridgeSubSegInfo& sub = segInfo.subs[0];
            sub.origLength = sub.curLength = data->entireLengthValue();
            sub.isVar = data->m_isVariableLength;
            sub.name = AIString("AirGap");
            // An air gap has no cross section, so crossSec stays null and readers must expect
            // that. The item is linked only when the list holds exactly one; with none or several
            // there is no single item to name.
            sub.subSeg = data->m_subSegs.m_count == 1 ? data->m_subSegs.m_items[0] : nullptr;
            return true;
        }
        case TNSegmentType_WetJoint: {
            segInfo.setSubCount(1);
            // The section comes from the wet joint's own name, not from the sub-segment list, and
            // subSeg stays null. The lookup warns with the section's name, a bad length with the
            // segment's.
            BICrossSec* cs = validCrossSec(project, data->m_wetJointCS);
            if (!cs)
                return false;
            if (data->m_entireLength.m_state != TNParam_Ok)
                return invalidLength(name);
            BridgeSubSegInfo& sub = segInfo.subs[0];
            sub.origLength = sub.curLength = data->entireLengthValue();
            sub.isVar = data->m_isVariableLength;
            sub.name = data->m_wetJointCS;
            sub.crossSec = cs;
            return true;
        }
        default:
            aiLogMessage(TNLogLevel_Warning, "Warning: setupBridgeSegInfo Type unknown, with name '%s'", name.text());
            return false;
    }
}

// Each entry name is looked up first as a segment, then as a block, so a name known as both is
// taken as a segment. A single segment becomes a block with one member, which lets the later steps
// treat the two alike.
bool BridgeInfoData::makePreset() {
    for (int g = 0; g < groupCount; ++g) {
        BridgeGroupInfo& group = groups[static_cast<size_t>(g)];
        if (!group.segGroup)
            return false;
        const SegGroupItemList& entries = *group.segGroup;
        group.setBlockCount(entries.m_count);
        // Runs over the segments of the whole group and starts again at 0 for the next one. A
        // block of three followed by a single segment gets indices 0, 1, 2 and 3.
        int s = 0;
        for (int e = 0; e < entries.m_count; ++e) {
            const AIString& entryName = entries.m_items[e]->m_name;
            BridgeSegBlockInfo& block = group.blocks[static_cast<size_t>(e)];
            block.axis = axis;
            block.sideAxis = sideAxis;
            block.groupIndex = g;
            block.isPlanAxis = axis ? axis->m_axisType < 2 : true;
            // Holds the address of the name inside the entry list, so that list must outlive these
            // records.
            block.entryName = &entryName;
            const ProjBaseItem* segItem = project ? project->getBaseItem(ProjBaseItem_Segments, entryName) : nullptr;
            if (segItem && segItem->m_biSegments) {
                const SegGroupCastInfo* cast = entries.m_castInfoRecords.getSegBySegGroupItemIndex(e);
                if (!cast) {
                    aiLogMessage(TNLogLevel_Warning,
                                 "Warning: BridgeInfoData::makePreset invalid group, (!getSegBySegGroupItemIndex) "
                                 "with name '%s'",
                                 entryName.text());
                    return false;
                }
                block.setSegmentCount(1);
                BridgeSegmentInfo& seg = block.segments[0];
                seg.m_biSegments = segItem->m_biSegments;
                seg.groupIndex = g;
                seg.segIndex = s++;
                // A single segment takes its match from the group's cast records; a block member
                // further down takes it from the member itself, and blockItem tells the two apart.
                seg.resolvedPrecastType = static_cast<unsigned>(cast->m_resolvedMatch);
                if (!setupBridgeSegInfo(seg, project, entryName))
                    return false;
                continue;
            }
            const ProjBaseItem* blockItem = project ? project->getBaseItem(ProjBaseItem_SegBlock, entryName) : nullptr;
            if (!blockItem || !blockItem->m_biSegBlock) {
                aiLogMessage(TNLogLevel_Warning, "Warning: BridgeInfoData::makePreset no valid baseItem with name '%s'",
                             entryName.text());
                return false;
            }
            const SegBlockSegmentList& members = *blockItem->m_biSegBlock;
            // A block without members has no joint to place: refused like an invalid one.
            if (!members.m_valid || members.m_count <= 0) {
                aiLogMessage(TNLogLevel_Warning,
                             "Warning: BridgeInfoData::makePreset !biSegBlock->m_isValid with name '%s'",
                             entryName.text());
                return false;
            }
            block.setSegmentCount(members.m_count);
            for (int m = 0; m < members.m_count; ++m) {
                const SegBlockSegItem* member = members.m_items[m];
                // The project cannot be null here: without one blockItem would be null and the
                // method would have returned.
                const ProjBaseItem* memberItem = project->getBaseItem(ProjBaseItem_Segments, member->m_name);
                if (!memberItem || !memberItem->m_biSegments) {
                    aiLogMessage(TNLogLevel_Warning,
                                 "Warning: BridgeInfoData::makePreset no valid baseItem with name '%s'",
                                 member->m_name.text());
                    return false;
                }
                BridgeSegmentInfo& seg = block.segments[static_cast<size_t>(m)];
                seg.m_biSegments = memberItem->m_biSegments;
                seg.groupIndex = g;
                seg.segIndex = s++;
                seg.blockItem = member;
                seg.resolvedPrecastType = static_cast<unsigned>(member->m_resolvedMatch);
                if (!setupBridgeSegInfo(seg, project, member->m_name))
                    return false;
            }
        }
    }
    return true;
}

namespace {

void logErrorPlace(const BridgeGroupInfo& group, const BridgeSegBlockInfo& block) {
    if (!block.entryName)
        return;
    const char* name = group.groupEntry ? group.groupEntry->m_name.text() : "";
    const char* refName = group.groupEntry ? group.groupEntry->m_refName.text() : "";
    aiLogMessage(TNLogLevel_Error, "The error is detected at group '%s' (%s), segment/block (%s)", name, refName,
                 block.entryName->text());
}

} // namespace

// Keeps going after a bad segment so that the log names each one. A segment can be reported for
// its direction and again for each sub-segment without length.
void BridgeInfoData::checkPositiveVarLength() {
    for (const BridgeGroupInfo& group : groups)
        for (const BridgeSegBlockInfo& block : group.blocks)
            for (const BridgeSegmentInfo& seg : block.segments) {
                // Without sub-segments the first and last joint are the same record, and the zero
                // run between them would be reported as a wrong direction.
                if (seg.m_countSub < 1)
                    continue;
                AiSys3D first = seg.joints.front().sys;
                AiPoint3D run = seg.joints.back().sys.m_origin - first.m_origin;
                // Projects the way from the first to the last joint onto the x direction of the
                // first. With x along (1, 0, 0), a run of (-2, 0, 0) gives -2 and is reported,
                // while (5, 1, 0) gives 5 and passes.
                double d = first.getDirX().dot(run);
                // Written as a negated comparison so that NaN, which fails every ordered
                // comparison, is reported too; d < 1e-20 would let it through. The length test
                // below works the same way.
                if (!(d >= 1e-20)) {
                    aiLogMessage(TNLogLevel_Error,
                                 "Error: BridgeInfoData::checkPositiveVarLength setting orientation error, invalid "
                                 "placement of Segment, gr %d iSeg %d",
                                 seg.groupIndex, seg.segIndex);
                    logErrorPlace(group, block);
                    m_isValid = false;
                }
                for (int i = 0; i < seg.m_countSub; ++i) {
                    double length = seg.subs[static_cast<size_t>(i)].curLength;
                    if (!(length >= 1e-20)) {
                        aiLogMessage(TNLogLevel_Error,
                                     "Error: BridgeInfoData::hasPositiveVarLength invalid length %lg of subSegment, "
                                     "gr %d iSeg %d iSubSeg %d",
                                     length, seg.groupIndex, seg.segIndex, i);
                        logErrorPlace(group, block);
                        m_isValid = false;
                    }
                }
            }
}

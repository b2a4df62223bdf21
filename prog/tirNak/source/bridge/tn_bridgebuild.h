// The working records of one bridge build: per group its entries, per entry its segments, per segment its
// sub-segments and the joints between them. They live only while the bridge item builds its geometry.
#ifndef TIRNAK_BRIDGE_TN_BRIDGEBUILD_H
#define TIRNAK_BRIDGE_TN_BRIDGEBUILD_H

#include "ai_string.h"
#include "model/ai_sys3d.h"

#include <memory>
#include <vector>

class BIAxis;
class BICrossSec;
class BiSubSegItem;
class BISegments;
class BridgesSegGroupItem;
struct BuildGroup;
class SegBlockSegItem;
class SegGroupItemList;
class SegGroupSketch3D;
class TNCSSideAxis;
class TirNakProject;
class VariLenGroup;
struct VariItem;

struct BridgeJointPos {
    BridgeJointPos() : station(0.0), isFixed(0) {}
    double station;
    int isFixed; // pinned to the axis by a connection
    AiSys3D sys; // origin on the segment's centre line
};

struct BridgeSubSegInfo {
    BridgeSubSegInfo()
        : subSeg(nullptr), crossSec(nullptr), origLength(1.0), curLength(1.0), isVar(0), variGroup(nullptr) {}
    const BiSubSegItem* subSeg;
    BICrossSec* crossSec;
    AIString name; // the cross section, or "AirGap"
    double origLength;
    double curLength; // the length placed; the fit changes it for variable sub-segments
    int isVar;
    VariLenGroup* variGroup;
};

struct BridgeSegmentInfo {
    BridgeSegmentInfo()
        : m_countSub(0), m_biSegments(nullptr), blockItem(nullptr), segIndex(0), groupIndex(0), resolvedPrecastType(0) {
        joints.resize(1);
    }
    // n sub-segments in their constructed state and n + 1 joints; one joint and none for n <= 0.
    void setSubCount(int n);
    BridgeJointPos& lastJoint() { return joints.back(); }
    // A cast-in-situ segment lying on the set-out line.
    bool isOnSolInSitu() const;
    // The faces cast against a bulkhead, from its types and the match its group or block resolved.
    bool hasBulkheadAtStart() const;
    bool hasBulkheadAtEnd() const;

    int m_countSub;
    std::vector<BridgeSubSegInfo> subs;
    std::vector<BridgeJointPos> joints; // start face, the end of each sub-segment
    const BISegments* m_biSegments;
    const SegBlockSegItem* blockItem; // the member when the segment comes from a block
    AiSys3D startAxisSys;
    AiSys3D endAxisSys;
    int segIndex; // running over all entries of the group
    int groupIndex;
    unsigned resolvedPrecastType;
};

// A joint of a block: segment index, joint index within the segment; ordered lexicographically.
struct BridgeJointRef {
    BridgeJointRef(int aSeg = 0, int aJoint = 0) : seg(aSeg), joint(aJoint) {}
    bool operator==(const BridgeJointRef& o) const { return seg == o.seg && joint == o.joint; }
    bool operator<(const BridgeJointRef& o) const { return seg < o.seg || (seg == o.seg && joint < o.joint); }
    int seg;
    int joint;
};

struct BridgeSegBlockInfo {
    BridgeSegBlockInfo()
        : entryName(nullptr), hasTangent(0), groupIndex(0), isPlanAxis(true), axis(nullptr), sideAxis(nullptr) {}
    void setSegmentCount(int n);
    int segmentCount() const { return static_cast<int>(segments.size()); }

    // Placement of the block as one rigid piece on chords whose ends sit on the axis. Joint (i, last) and
    // joint (i + 1, 0) are one physical joint: every operation copies the former into the latter. A joint record
    // written into the block (a start, an end, a shared joint) brings its fixed flag along; joints found on the
    // axis or on a chord keep theirs.
    double totalLength() const;
    double lengthBefore(const BridgeJointRef& s) const;
    double lengthAfter(const BridgeJointRef& s) const;
    // Null when the reference names no joint.
    BridgeJointPos* jointAt(const BridgeJointRef& s);
    BridgeJointRef lastJointIndex() const;
    BridgeJointPos& firstJoint() { return segments.front().joints.front(); }
    BridgeJointPos& lastJoint() { return segments.back().joints.back(); }
    // A single cast-in-situ segment lying on the set-out line: its joints follow the axis.
    bool isOnSol() const;
    BridgeJointPos buildUpFrom(const BridgeJointPos& p);
    BridgeJointPos buildDownFrom(const BridgeJointPos& p);
    void buildEntireBetween(const BridgeJointPos& p, const BridgeJointPos& e);
    void buildThroughFixed(const BridgeJointPos& j, const BridgeJointRef& s);
    void buildOnSolThrough(const BridgeJointPos& j, const BridgeJointRef& s);
    // From the fixed joint at s along its x direction; a zero joint, nothing placed, when s is not fixed.
    BridgeJointPos tangentToStart(const BridgeJointRef& s);
    BridgeJointPos tangentToEnd(const BridgeJointRef& s);
    void layBackward(const BridgeJointRef& s, const BridgeJointPos& f);
    void layForward(const BridgeJointRef& s, const BridgeJointPos& f);

    std::vector<BridgeSegmentInfo> segments;
    const AIString* entryName;
    int hasTangent;
    int groupIndex;
    bool isPlanAxis;
    BIAxis* axis;
    const TNCSSideAxis* sideAxis;
};

struct BridgeGroupInfo {
    BridgeGroupInfo()
        : groupEntry(nullptr), segGroup(nullptr), sketch(nullptr), considerPreCamber(1), isPlanAxis(true) {}
    void setBlockCount(int n);
    int blockCount() const { return static_cast<int>(blocks.size()); }
    // The joint (subSegIndex + isEnd) of that segment of that entry; null when any index is out of range.
    BridgeJointPos* jointOf(int blockIndex, int segIndex, int subSegIndex, int isEnd);
    // Fills the group's sketch from the placed joints; false (logged) at the first sub-segment that cannot be
    // drawn or when the bridge entry does not name every segment. The sketches built so far stay.
    bool buildSegGroupSketch(TirNakProject* project, BIAxis* axis);

    std::vector<BridgeSegBlockInfo> blocks;
    BridgesSegGroupItem* groupEntry;
    const SegGroupItemList* segGroup;
    SegGroupSketch3D* sketch;
    int considerPreCamber;
    bool isPlanAxis;
};

class BridgeInfoData {
public:
    BridgeInfoData();
    ~BridgeInfoData();
    BridgeInfoData(const BridgeInfoData&) = delete;
    BridgeInfoData& operator=(const BridgeInfoData&) = delete;

    // Stores the references and takes limitErr, linkSys and maxIter from the project values when present.
    void init(TirNakProject* project, BIAxis* axis, const TNCSSideAxis* sideAxis, int variLenType);
    void setGroupCount(int n);
    // Runs the steps in order and stops (logged) at the first that fails. The geometry counts only when this
    // returns true and m_isValid stays true.
    bool cunductBuild();
    // One entry record per group entry and one segment record per segment; false (warned) on the first entry
    // or segment that cannot be set up.
    bool makePreset();
    // Pins the joints named by the connections to their stations; false (logged) at the first connection that
    // cannot be placed, or when a tangent segment has not exactly one fixed joint.
    bool setConnectionPos();
    // Cuts the chain of all blocks at the fixed joints into stretches, groups them into build groups, logs them
    // and checks them (failures clear m_isValid), then runs the fit. Always true.
    bool setSystems();
    // The fit of every build group; a valid build group that does not converge clears m_isValid.
    void buildByBuildGroup();
    // Places the blocks of one stretch once from its fixed ends.
    void buildByVariLenGroup(VariLenGroup& group);
    // Flags segments that run backwards or hold a sub-segment without length; clears m_isValid for each.
    void checkPositiveVarLength();
    // Final stations and directions of every joint, faces matched across joints; false (logged) for a segment
    // without sub-segments.
    bool finalizeSystems();

    std::vector<BridgeGroupInfo> groups;
    bool m_isValid;
    TirNakProject* project;
    bool isPlanAxis;
    BIAxis* axis;
    const TNCSSideAxis* sideAxis;
    int variLenType; // 0 proportional, 1 absolute
    int groupCount;
    bool linkSys;
    int maxIter;
    double limitErr;
    std::vector<std::unique_ptr<BuildGroup>> buildGroups;

private:
    void collectVariGroups();
    void logAllBuildVariGroup() const;
    void setVariValidStateToBuildGroup();
    void runBuildGroup(BuildGroup& buildGroup);
    void setPassLengths(BuildGroup& buildGroup);
    void placeTangentEnds(BuildGroup& buildGroup);
    void finalizeSegment(BridgeSegmentInfo& seg);
    bool matchBulkHeads();
    bool matchBulkHeadsAccrossGroups();
};

// The displacement between two points C and D, given there as A and B and interpolated linearly along the chord
// (beyond the ends too).
class LinearShiftMap {
public:
    LinearShiftMap() : factor(1.0) {}
    void set(const AiPoint3D& a, const AiPoint3D& b, const AiPoint3D& c, const AiPoint3D& d);
    AiPoint3D shiftAt(const AiPoint3D& p) const;

    AiPoint3D A;
    AiPoint3D B;
    AiPoint3D C;
    AiPoint3D D;
    AiPoint3D e;   // unit vector from C to D
    double factor; // 1 / |D - C|, 1 when C and D coincide
};

// The sub-segments of one segment from its segments data; false (warned) when a section or length is missing.
bool setupBridgeSegInfo(BridgeSegmentInfo& segInfo, TirNakProject* project, const AIString& name);

#endif

// Placement of a segment block: its joints on straight chords whose ends sit on the axis, or on the axis itself
// for a segment lying on the set-out line.
#include "axis/biaxis.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bridgebuild.h"
#include "bridge/tn_varilen.h"
#include "model/tn_log.h"

#include <algorithm>

namespace {

// Zero-length chords give (1, 0, 0) rather than NaN.
AiPoint3D unitOf(const AiPoint3D& v) {
    AiPoint3D u = v;
    aiNormalize3D(u);
    return u;
}

// Writing a joint record carries its fixed flag along, so a block placed from a fixed joint starts at a fixed
// joint and the rules that test the block's ends see it.
void placeAs(BridgeJointPos& joint, const BridgeJointPos& from) {
    joint = from;
}

// A point found on the axis: where the joint lies and how it is turned, its flag stays.
void placeOnAxis(BridgeJointPos& joint, const BridgeJointPos& found) {
    joint.station = found.station;
    joint.sys = found.sys;
}

} // namespace

// Sums curLength, not origLength, so the result follows each change the fit makes to a variable
// sub-segment; a total kept from before such a change is stale.
double BridgeSegBlockInfo::totalLength() const {
    double sum = 0.0;
    for (const BridgeSegmentInfo& seg : segments)
        for (const BridgeSubSegInfo& sub : seg.subs)
            sum += sub.curLength;
    return sum;
}

// Joint k of a segment is the start of its sub-segment k, so the sum takes the earlier segments
// whole and sub-segments 0 to s.joint - 1 of segment s.seg. With lengths 2, 3 in segment 0 and 4,
// 5 in segment 1, joint (1, 1) gives 2 + 3 + 4 = 9. Joints (0, 2) and (1, 0) both give 5.
double BridgeSegBlockInfo::lengthBefore(const BridgeJointRef& s) const {
    double sum = 0.0;
    for (int i = 0; i < segmentCount() && i <= s.seg; ++i) {
        const BridgeSegmentInfo& seg = segments[static_cast<size_t>(i)];
        const int end = i < s.seg ? seg.m_countSub : std::min(s.joint, seg.m_countSub);
        for (int j = 0; j < end; ++j)
            sum += seg.subs[static_cast<size_t>(j)].curLength;
    }
    return sum;
}

// Starts at sub-segment s.joint, the one that begins at the joint. For a joint that exists,
// lengthBefore and lengthAfter add up to totalLength: lengths 2, 3 and 4, 5 with joint (1, 1) give
// 9 before and 5 after.
double BridgeSegBlockInfo::lengthAfter(const BridgeJointRef& s) const {
    double sum = 0.0;
    for (int i = std::max(s.seg, 0); i < segmentCount(); ++i) {
        const BridgeSegmentInfo& seg = segments[static_cast<size_t>(i)];
        for (int j = i == s.seg ? std::max(s.joint, 0) : 0; j < seg.m_countSub; ++j)
            sum += seg.subs[static_cast<size_t>(j)].curLength;
    }
    return sum;
}

BridgeJointPos* BridgeSegBlockInfo::jointAt(const BridgeJointRef& s) {
    if (s.seg < 0 || s.seg >= segmentCount())
        return nullptr;
    BridgeSegmentInfo& seg = segments[static_cast<size_t>(s.seg)];
    if (s.joint < 0 || s.joint > seg.m_countSub)
        return nullptr;
    return &seg.joints[static_cast<size_t>(s.joint)];
}

BridgeJointRef BridgeSegBlockInfo::lastJointIndex() const {
    if (segments.empty())
        return BridgeJointRef(0, 0);
    return BridgeJointRef(segmentCount() - 1, segments.back().m_countSub);
}

// A block of two or more segments does not count, even if each is cast in situ on the line; the
// build methods then place it on one chord.
bool BridgeSegBlockInfo::isOnSol() const {
    if (segments.size() != 1 || !segments[0].m_biSegments)
        return false;
    const BISegments& data = *segments[0].m_biSegments;
    return data.m_segmentType == TNSegmentType_InSitu && data.m_segCenterType == TNSegCenterType_OnSOL;
}

namespace {

// On a plan axis the chord direction alone sets the system. Otherwise the turn about the chord is
// still open, and refZ, taken from one end of the block, settles it.
AiSys3D chordSys(bool isPlanAxis, const AiPoint3D& d, const AiPoint3D& refZ) {
    AiSys3D c;
    if (isPlanAxis)
        c.setByDirX(d);
    else
        c.setByDirXAndRef(d, refZ);
    return c;
}

// The joint at the chord length `length` from `from` on the axis.
BridgeJointPos onAxisAt(BIAxis* axis, const TNCSSideAxis* side, const BridgeJointPos& from, double length) {
    BridgeJointPos out;
    if (axis)
        axis->getMainSystemAtOffsetLength(&out.sys, &out.station, from.sys.m_origin, from.station, length, side);
    return out;
}

} // namespace

// Origins and stations are measured from f with a running sum, and each joint laid gets the
// directions of f, so the row stays straight. With sub-segments of 2 and 3 and f at joint 2,
// station 100, joint 1 gets station 97 and joint 0 gets 95. The joint at s is not written; the
// caller must have placed it.
void BridgeSegBlockInfo::layBackward(const BridgeJointRef& s, const BridgeJointPos& f) {
    if (s.seg >= segmentCount())
        return;
    const AiPoint3D dirX = f.sys.getDirX();
    double sum = 0.0;
    for (int i = s.seg; i >= 0; --i) {
        BridgeSegmentInfo& seg = segments[static_cast<size_t>(i)];
        for (int j = i == s.seg ? s.joint - 1 : seg.m_countSub - 1; j >= 0; --j) {
            BridgeJointPos& joint = seg.joints[static_cast<size_t>(j)];
            joint.sys.copyDirections(f.sys);
            sum += seg.subs[static_cast<size_t>(j)].curLength;
            joint.sys.m_origin = f.sys.m_origin - dirX * sum;
            joint.station = f.station - sum;
        }
        // Comes after the inner loop because the front joint must be placed before it is copied.
        // If s is itself the front joint, the inner loop does nothing and joint s is what gets
        // copied.
        if (i > 0)
            placeAs(segments[static_cast<size_t>(i - 1)].joints.back(), seg.joints.front());
    }
}

void BridgeSegBlockInfo::layForward(const BridgeJointRef& s, const BridgeJointPos& f) {
    if (s.seg < 0)
        return;
    const AiPoint3D dirX = f.sys.getDirX();
    double sum = 0.0;
    for (int i = s.seg; i < segmentCount(); ++i) {
        BridgeSegmentInfo& seg = segments[static_cast<size_t>(i)];
        // Joint k is the end of sub-segment k - 1. Later segments begin at k = 1 because their
        // joint 0 is the copy made from the segment before.
        for (int k = i == s.seg ? s.joint + 1 : 1; k <= seg.m_countSub; ++k) {
            BridgeJointPos& joint = seg.joints[static_cast<size_t>(k)];
            joint.sys.copyDirections(f.sys);
            sum += seg.subs[static_cast<size_t>(k - 1)].curLength;
            joint.sys.m_origin = f.sys.m_origin + dirX * sum;
            joint.station = f.station + sum;
        }
        if (i + 1 < segmentCount())
            placeAs(segments[static_cast<size_t>(i + 1)].joints.front(), seg.joints.back());
    }
}

BridgeJointPos BridgeSegBlockInfo::tangentToStart(const BridgeJointRef& s) {
    BridgeJointPos* joint = jointAt(s);
    if (!joint || !joint->isFixed)
        return BridgeJointPos();
    if (!(s == BridgeJointRef(0, 0)))
        layBackward(s, BridgeJointPos(*joint));
    return firstJoint();
}

BridgeJointPos BridgeSegBlockInfo::tangentToEnd(const BridgeJointRef& s) {
    BridgeJointPos* joint = jointAt(s);
    if (!joint || !joint->isFixed)
        return BridgeJointPos();
    if (!(s == lastJointIndex()))
        layForward(s, BridgeJointPos(*joint));
    return lastJoint();
}

namespace {

// The joints strictly between the block's ends on the chord from s along d; stations shared out in
// proportion to the length run.
void placeInner(BridgeSegBlockInfo& block, const BridgeJointPos& s, const BridgeJointPos& e, const AiPoint3D& d,
                const AiSys3D& c, double length) {
    // If the stations of the ends differ by 10.2 over a length of 10, the scale is 1.02 and a
    // joint 5 along the chord lies 5.1 stations on. The lower bound keeps a block without length
    // from dividing by zero.
    const double scale = (e.station - s.station) / std::max(length, 1e-10);
    const int last = block.segmentCount() - 1;
    double sum = 0.0;
    for (int i = 0; i <= last; ++i) {
        BridgeSegmentInfo& seg = block.segments[static_cast<size_t>(i)];
        for (int k = 1; k <= seg.m_countSub; ++k) {
            sum += seg.subs[static_cast<size_t>(k - 1)].curLength;
            // Both callers have already written the end joint with its own directions and flag, so
            // the loop stops short of it.
            if (i == last && k == seg.m_countSub)
                break;
            BridgeJointPos& joint = seg.joints[static_cast<size_t>(k)];
            joint.sys.copyDirections(c);
            joint.sys.m_origin = s.sys.m_origin + d * sum;
            joint.station = s.station + sum * scale;
        }
        if (i < last)
            placeAs(block.segments[static_cast<size_t>(i + 1)].joints.front(), seg.joints.back());
    }
}

// The stretch that owns the first (or last) sub-segment of the block, when it is fixed at both ends, holds more
// than one block and ends (or starts) with this one.
const VariLenGroup* closingStretch(const BridgeSegBlockInfo& block, bool atStart) {
    const BridgeSubSegInfo* sub = nullptr;
    for (const BridgeSegmentInfo& seg : block.segments)
        if (!seg.subs.empty()) {
            // At the start the first segment with sub-segments wins; at the end each later one
            // replaces the one before, so the last wins.
            if (!sub || !atStart)
                sub = atStart ? &seg.subs.front() : &seg.subs.back();
        }
    const VariLenGroup* g = sub ? sub->variGroup : nullptr;
    if (!g || !g->bothFixed() || g->items.size() < 2)
        return nullptr;
    const BridgeSegBlockInfo* end = atStart ? g->items.back().block : g->items.front().block;
    return end == &block ? g : nullptr;
}

} // namespace

// The returned last joint can serve as P of the next block, and an empty block hands P on
// unchanged, so a chain of blocks runs through it.
BridgeJointPos BridgeSegBlockInfo::buildUpFrom(const BridgeJointPos& p) {
    if (segments.empty())
        return p;
    BridgeSegmentInfo& first = segments.front();
    if (isOnSol()) {
        placeAs(first.joints[0], p);
        for (int i = 0; i < first.m_countSub; ++i)
            placeOnAxis(first.joints[static_cast<size_t>(i + 1)],
                        onAxisAt(axis, sideAxis, first.joints[static_cast<size_t>(i)],
                                 first.subs[static_cast<size_t>(i)].curLength));
        return lastJoint();
    }
    const double length = totalLength();
    BridgeJointPos s = p;
    // Reads the flag and origin the first joint had before this call. placeAs below writes over
    // both, so the test has to come first.
    if (firstJoint().isFixed && axis && closingStretch(*this, true)) {
        // The start goes onto the chord from the fixed first joint; it keeps P's station and fixed flag.
        AiSys3D cut;
        axis->conductSekantCutUp(nullptr, nullptr, &cut, firstJoint().sys.m_origin, p.station, length, sideAxis);
        s.sys = cut;
    }
    placeAs(first.joints[0], s);
    BridgeJointPos e;
    AiPoint3D d;
    if (lastJoint().isFixed) {
        // The chord aims at the fixed last joint but ends after the block's own length: with that
        // joint 10.3 away and a block of 10, the end stops 0.3 short. The record written back
        // keeps the flag and directions but not the pinned origin, so whoever needs that place
        // later must hold a copy.
        d = unitOf(lastJoint().sys.m_origin - s.sys.m_origin);
        e = lastJoint();
        e.sys.m_origin = s.sys.m_origin + d * length;
        e.station = s.station + length;
    } else {
        e = onAxisAt(axis, sideAxis, s, length);
        d = unitOf(e.sys.m_origin - s.sys.m_origin);
    }
    placeAs(lastJoint(), e);
    placeInner(*this, s, e, d, chordSys(isPlanAxis, d, e.sys.getDirZ()), length);
    return lastJoint();
}

// Here P is the block's end: lengths are subtracted, and the returned first joint can serve as P
// for the block before.
BridgeJointPos BridgeSegBlockInfo::buildDownFrom(const BridgeJointPos& p) {
    if (segments.empty())
        return p;
    BridgeSegmentInfo& last = segments.back();
    if (isOnSol()) {
        placeAs(last.joints.back(), p);
        for (int i = last.m_countSub - 1; i >= 0; --i)
            placeOnAxis(last.joints[static_cast<size_t>(i)],
                        onAxisAt(axis, sideAxis, last.joints[static_cast<size_t>(i + 1)],
                                 -last.subs[static_cast<size_t>(i)].curLength));
        return firstJoint();
    }
    const double length = totalLength();
    BridgeJointPos e = p;
    if (lastJoint().isFixed && axis && closingStretch(*this, false)) {
        // The end goes onto the chord to the fixed last joint; it keeps P's station and fixed flag.
        AiSys3D cut;
        axis->conductSekantCutDown(nullptr, nullptr, &cut, lastJoint().sys.m_origin, p.station, length, sideAxis);
        e.sys = cut;
    }
    placeAs(lastJoint(), e);
    BridgeJointPos s;
    AiPoint3D d;
    if (firstJoint().isFixed) {
        // d still points from start to end, so the chord system faces the same way in both build
        // directions. The start lies one block length back from e: with e at station 50 and a
        // length of 8 it gets station 42.
        d = unitOf(e.sys.m_origin - firstJoint().sys.m_origin);
        s = firstJoint();
        s.sys.m_origin = e.sys.m_origin - d * length;
        s.station = e.station - length;
    } else {
        s = onAxisAt(axis, sideAxis, e, -length);
        d = unitOf(e.sys.m_origin - s.sys.m_origin);
    }
    placeAs(firstJoint(), s);
    placeInner(*this, s, e, d, chordSys(isPlanAxis, d, s.sys.getDirZ()), length);
    return firstJoint();
}

// Off the set-out line, e gives the chord's direction and the turn of the last joint, not its
// place. With P and e 10 apart and 12 of sub-segments, the last joint lies 2 beyond e. The joints
// are written field by field there, so their fixed flags stay.
void BridgeSegBlockInfo::buildEntireBetween(const BridgeJointPos& p, const BridgeJointPos& e) {
    if (segments.empty())
        return;
    if (isOnSol()) {
        buildUpFrom(p);
        return;
    }
    AiPoint3D d = unitOf(e.sys.m_origin - p.sys.m_origin);
    // For unit vectors a turn of 20 degrees gives about 0.94 and keeps the chord; 60 degrees gives
    // 0.5 and falls back to P's own x direction. An e lying behind P gives a negative value and
    // falls back too.
    if (p.sys.getDirX().dot(d) < 0.866) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: BridgeSegBlockInfo::buildEntireBetween initial segment variable length set too big...");
        d = p.sys.getDirX();
    }
    const AiSys3D c = chordSys(isPlanAxis, d, e.sys.getDirZ());
    double sum = 0.0;
    for (BridgeSegmentInfo& seg : segments)
        for (int j = 0; j <= seg.m_countSub; ++j) {
            BridgeJointPos& joint = seg.joints[static_cast<size_t>(j)];
            joint.sys.copyDirections(c);
            joint.sys.m_origin = p.sys.m_origin + d * sum;
            joint.station = p.station + sum;
            // Not advanced after a segment's last joint, so joint 0 of the next segment lands on
            // the same point and station.
            if (j < seg.m_countSub)
                sum += seg.subs[static_cast<size_t>(j)].curLength;
        }
    firstJoint().sys.copyDirections(p.sys);
    lastJoint().sys.copyDirections(e.sys);
}

void BridgeSegBlockInfo::buildThroughFixed(const BridgeJointPos& j, const BridgeJointRef& s) {
    if (!jointAt(s))
        return;
    if (isOnSol()) {
        buildOnSolThrough(j, s);
        return;
    }
    const double before = lengthBefore(s);
    const double after = lengthAfter(s);
    const double length = totalLength();
    const BridgeJointPos first = firstJoint();
    const BridgeJointPos last = lastJoint();
    BridgeJointPos start = first;
    BridgeJointPos end = last;
    AiSys3D cut;
    if (first.isFixed && last.isFixed) {
        // The joint lies where the line through the two fixed ends meets j's YZ plane, and both
        // ends are measured from there. With 4 before, 6 after and j at station 100, the ends get
        // stations 96 and 106, and the block keeps its length of 10 whatever the distance between
        // the fixed ends.
        const AiPoint3D p = j.sys.cutLineWithPlaneYZ(first.sys.m_origin, last.sys.m_origin);
        const AiPoint3D d = unitOf(last.sys.m_origin - first.sys.m_origin);
        start.sys.m_origin = p - d * before;
        start.station = j.station - before;
        end.sys.m_origin = p + d * after;
        end.station = j.station + after;
    } else if (first.isFixed) {
        if (axis)
            axis->conductSekantCutUp(&end.sys, &end.station, &cut, first.sys.m_origin, j.station, after, sideAxis);
        const AiPoint3D d = unitOf(end.sys.m_origin - first.sys.m_origin);
        // Setting the start back from the end by the full length keeps the block rigid even when
        // the fixed first joint is nearer or farther. The start's station stays that of the first
        // joint.
        start.sys.m_origin = end.sys.m_origin - d * length;
    } else if (last.isFixed) {
        if (axis)
            axis->conductSekantCutDown(&start.sys, &start.station, &cut, last.sys.m_origin, j.station, before,
                                       sideAxis);
        const AiPoint3D d = unitOf(last.sys.m_origin - start.sys.m_origin);
        end.sys.m_origin = start.sys.m_origin + d * length;
    } else if (axis) {
        axis->conductSekantCut(&start.sys, &start.station, &end.sys, &end.station, &cut, j.station, before, after,
                               sideAxis);
    }
    const AiPoint3D d = unitOf(end.sys.m_origin - start.sys.m_origin);
    BridgeJointPos through = j;
    through.sys.copyDirections(chordSys(isPlanAxis, d, start.sys.getDirZ()));
    // Has to be in the block before the laying, which copies joint s to its twin in the
    // neighbouring segment when s lies on a segment border.
    placeAs(*jointAt(s), through);
    layForward(s, through);
    layBackward(s, through);
    // The laying also runs over the block's ends, so their own records, with their flags and
    // directions, go in last.
    placeAs(firstJoint(), start);
    placeAs(lastJoint(), end);
}

void BridgeSegBlockInfo::buildOnSolThrough(const BridgeJointPos& j, const BridgeJointRef& s) {
    if (!isOnSol() || !jointAt(s))
        return;
    BridgeSegmentInfo& seg = segments.front();
    placeAs(seg.joints[static_cast<size_t>(s.joint)], j);
    // Both walks leave from joint s, and each step starts at the joint just placed, so the order
    // matters. With s at joint 1 of three sub-segments, joints 2 and 3 use sub-segments 1 and 2,
    // then joint 0 uses sub-segment 0 with its length negated.
    for (int k = s.joint + 1; k <= seg.m_countSub; ++k)
        placeOnAxis(seg.joints[static_cast<size_t>(k)], onAxisAt(axis, sideAxis, seg.joints[static_cast<size_t>(k - 1)],
                                                                 seg.subs[static_cast<size_t>(k - 1)].curLength));
    for (int k = s.joint - 1; k >= 0; --k)
        placeOnAxis(seg.joints[static_cast<size_t>(k)], onAxisAt(axis, sideAxis, seg.joints[static_cast<size_t>(k + 1)],
                                                                 -seg.subs[static_cast<size_t>(k)].curLength));
}

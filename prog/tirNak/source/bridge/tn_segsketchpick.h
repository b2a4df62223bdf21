// What blocks and groups keep of the segment sketches they copy: report and tendon points under the names the
// entry gives them, and the one connection point the entry publishes.
#ifndef TIRNAK_BRIDGE_TN_SEGSKETCHPICK_H
#define TIRNAK_BRIDGE_TN_SEGSKETCHPICK_H

#include "ai_string.h"

class SegmentSketch3D;

// Answers the name a point of that name takes, or null when the point is dropped.
class TNPointRenamer {
public:
    virtual ~TNPointRenamer() {}
    virtual const AIString* rename(const AIString& name) const = 0;
};

// Keeps of the RP (renames[0]) and TP (renames[1]) lists of every face only the points the renamers name.
void tnPickReportAndTendonPoints(SegmentSketch3D& sketch, const TNPointRenamer& rp, const TNPointRenamer& tp);

// The connection point an entry publishes: XPName and XPReName, both not blank, select it.
struct TNConnectionPick {
    TNConnectionPick(const AIString& xpName, const AIString& xpReName);

    bool m_selected;
    const AIString& m_xpName;
    const AIString& m_xpReName;
    int m_found;  // points set so far
    int m_subSeg; // where the last one was set, -1 before
    int m_face;
};

// Keeps of both XP lists of every face the points named XPName, renamed XPReName (without a selection: none).
// With `withDefNames` the reserved names add their point: DEF_START at (0, 0, z) on the first start face,
// DEF_MID<k> at the start point of sub-segment k > 0, DEF_END at (length, 0, z) on the last end face. Returns
// the number of points set by this sketch.
int tnPickConnectionPoint(SegmentSketch3D& sketch, TNConnectionPick& pick, bool withDefNames, double length, double z);

// A selected point must have been found exactly once: 0, or 1 after logging
// "Error: <where> countSetXP %d, did not find XP named '%s' in segment %d".
int tnCheckConnectionPick(const TNConnectionPick& pick, const char* where, int segment);

#endif

// A bulkhead defined by a joint of a cast segment, without a window: the lookup of a segment by its tag, the
// choices the bulkhead-by-segment dialog offers, and the computation that places the bulkhead's control points
// (and a mould's bulkhead system) in the chosen joint's frame with the cross-fall rotation and translation.
#ifndef LUMVAR_SETUP_CY_BHBYSEGCORE_H
#define LUMVAR_SETUP_CY_BHBYSEGCORE_H

#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"

class CYSettings;

// How far the rotation or the translation of a bulkhead-by-segment definition was resolved.
enum CYBHAlignStatus {
    CYBHAlign_Unresolved = -1,
    CYBHAlign_Unused = 0,
    CYBHAlign_Resolved = 1,
};

// Two rotation points closer than this (squared, m^2) define no cross-fall.
constexpr double kCyBHMinRotDist2 = 1e-10;

// The first segment of the list whose state is at least minState and whose tag equals the text exactly; an empty
// text or a null list finds nothing.
FinSegment* cyFindSegmentByLabel(const char* text, const FinSegmentList* segments, int minState);

// True when the definition's SegName means no segment ("No Segment" or blank).
bool cyBHSegNameIsNone(const AIString& segName);

// The joint a definition chooses: SegDir 1 the higher station, 0 the lower one.
bool cyBHChoosesEndJoint(const FinSegment& segment, int segDir);
// The chosen joint's frame: the as-cast end joint, or the as-cast start joint turned half round, so that x
// points out of the segment at both joints.
CPLocSystem3D cyBHJointFrame(const FinSegment& segment, bool endJoint);
const CYTopoHintList& cyBHJointPoints(const FinSegment& segment, bool endJoint);

// "Sta %.1lf" of the lower, then the higher station; "Lower station", "Higher station" without a segment.
void cyBHStationItems(const FinSegment* segment, AIStringList& items);

// The choices offered for the segment: rotation types, translation types and the names of the usable control
// points at the chosen joint. A ByCSSurface choice the joint cannot give is reset in the definition, and a
// control-point name that is not offered becomes the first offered one (empty without any). Without a segment or
// sub-segments the lists stay empty and the definition unchanged.
void cyBHAlignmentChoices(const FinSegment* segment, CYBulkheadBySeg& def, AIStringList& rotTypes,
                          AIStringList& transTypes, AIStringList& cpNames);

struct CYBHAlignResult {
    int m_rotStatus = CYBHAlign_Unresolved;
    int m_transStatus = CYBHAlign_Unresolved;
    AIString m_rotText;
    AIString m_transText;
};

// Resolves the definition against its segment and writes the bulkhead: SegNameText, RotRad, Y and Z of the
// definition; the joint bulkhead's points and the mould's bulkhead system and points (the secondary bulkhead of a
// long-line mould), those given. The points are written even when a status is unresolved, with the alignment
// values kept from before. Without a segment nothing but the texts and statuses changes.
CYBHAlignResult cyComputeBHAlignment(CYBulkheadBySeg& def, const FinSegmentList* segments, CYSettings* settings,
                                     CYJointBulkhead* jointBulkhead, CYMould* mould);

#endif

// The 3D sketch of a placed segment group: the cross sections evaluated at the joints' stations and carried
// into 3D on the joints' face systems, with the face points the group and its entries publish.
#ifndef TIRNAK_BRIDGE_TN_GROUPSKETCH_H
#define TIRNAK_BRIDGE_TN_GROUPSKETCH_H

#include "model/ai_point2d.h"
#include "model/ai_point3d.h"

class AiSys3D;
class BiSubSegItem;
class SegBlockSegItem;
class SegGroupItem;
class SubSegSketch3D;
class TNCrossSecAtStation;

// The named 2D points placed in the y-z plane of the system, replacing the target's points; -1 without a target.
int tnNamedPoints3DFrom2D(AiNamedPoint3DList* target, const AiNamedPoint2DList& points, const AiSys3D& sys);

// For the first (u = 0) and last (u = n - 1) sub-segment of a segment: the face's y and z directions stretched
// so that section coordinates land on the skew face and look unchanged seen along the chord from s to e.
void tnPrepareSketchFaces(AiSys3D& s, AiSys3D& e, int u, int n, bool isPlanAxis);

// Fills one sub-segment sketch from the sections at its two faces: outlines as edges between the faces, named
// point pairs, the face points of the sub-segment's entries, the report and tendon points the group entry takes
// over (through the block's renames for a block member) and the connection point it publishes. faceCP[0] and
// faceCP[1], when given, receive the faces' topology points. False (warned) when the two sections do not pair
// up; the sketch then holds what was filled so far.
bool buildCSForSketch3D(SubSegSketch3D& sketch, const TNCrossSecAtStation& atStart, const TNCrossSecAtStation& atEnd,
                        const AiSys3D& s, const AiSys3D& e, const SegGroupItem* entry, const BiSubSegItem* subSeg,
                        const SegBlockSegItem* member, int u, int n, AiNamedPoint3DList* const faceCP[2]);

#endif

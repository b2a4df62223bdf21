// Mould and bulkhead control points without a window: the plane test of a bulkhead's points, the copy of a
// segment's control points into a mould, and the transform by which the point grids show them.
#ifndef LUMVAR_SETUP_CY_MOULDPOINTS_H
#define LUMVAR_SETUP_CY_MOULDPOINTS_H

#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"

// True when the points do not define a bulkhead plane; one message is then appended to the text. restriction is
// a FixedSys value: 1 (GlobZ) needs two well separated points only.
bool checkControlPointSpan(AIString& message, const NamedPointList& points, int restriction);

// The mould's control points and CCLocSegEndSys from the segment, as cast or ideal. An as-cast request for a
// segment not cast yet is refused with a log line and leaves the mould as it was; no segment: nothing.
void setMouldByFinSegCC(CYMould* mould, const FinSegment* segment, bool useAsCast);

// A stored point (local to its bulkhead system) as the point grids show it, in metres: local as it is, else in the
// casting yard, or in the found station's coordinates.
AiPoint3D cyMouldPointShown(const AiPoint3D& stored, bool stationIsLocal, const CPLocSystem3D& bhSys, bool stationFound,
                            const CPLocSystem3D& stationSys);

#endif

// The long-line casting pool: preparations that chain long-line segments in one bed, the bulkheads derived from
// them, their checks and the queries on the preparation in progress. The operations are members of CYCumulData,
// BridgeInfo, CYLongLinePrep, NamedPointList and CYMouldRef, built in cy_longlinepool.cpp.
#ifndef LUMVAR_MODEL_CY_LONGLINEPOOL_H
#define LUMVAR_MODEL_CY_LONGLINEPOOL_H

#include "model/cy_finsegment.h"
#include "model/cy_pointlist.h"

// Appends the segment's control points, global points, global lines and guide-pipe ends placed at E in the bed,
// each named with the segment's name, a blank and the item's name.
void cyAppendPrepSegmentPoints(NamedPointList& points, const FinSegment& segment, const CPLocSystem3D& E);

#endif

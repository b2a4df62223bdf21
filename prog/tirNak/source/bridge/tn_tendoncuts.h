// Where the tendon polylines of a bridge cut its segment faces: the search along one polyline for the point on
// a face plane, and the walk of a polyline over the faces from its start face to its end face.
#ifndef TIRNAK_BRIDGE_TN_TENDONCUTS_H
#define TIRNAK_BRIDGE_TN_TENDONCUTS_H

#include "model/ai_point3d.h"

class AiNamedChain3D;
class AiPointChain;
class BridgeSketch3D;

// A search that finds no point on the face within this many steps counts as failed.
const int kFaceCutMaxSteps = 100;

// The point of the polyline's smooth curve in the plane through `facePoint` normal to `normal`, searched from the
// length `*length` on (the length found is handed back). A polyline of fewer than two points, a face parallel to
// the tendon, a search that does not settle, a NaN or a length the curve refuses count one error in `*errors`
// (logged) and give the last point reached, (0, 0, 0) without one; a search stopped for any reason but the
// parallel face hands back the length it started from.
AiPoint3D getFaceCutTendonPos(const AiNamedChain3D& polyline, double* length, const AiPoint3D& facePoint,
                              const AiPoint3D& normal, int* errors);

// The same on a chain whose values are the running lengths; `label` names the tendon and face in the log.
AiPoint3D tnFaceCutOnChain(const AiPointChain& chain, double* length, const AiPoint3D& facePoint,
                           const AiPoint3D& normal, int* errors, const char* label);

// The chain of the polyline's points with their running lengths as values; empty below two points.
void tnChainWithLengths(const AiNamedChain3D& polyline, AiPointChain* chain);

// Appends the cut of the polyline to the tendon-cut list of every face from its start face to its end face.
// Returns the error count (0: every face cut); a walk that does not reach the end face counts one more.
int makeTendonCutsWithFaces(BridgeSketch3D* sketch, const AiNamedChain3D& polyline);

#endif

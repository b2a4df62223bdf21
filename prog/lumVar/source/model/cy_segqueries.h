// Free helpers of a segment's derived geometry; the segment's own queries are members of FinSegTrunc and
// FinSegment (cy_finsegment.h), built in cy_segqueries.cpp.
#ifndef LUMVAR_MODEL_CY_SEGQUERIES_H
#define LUMVAR_MODEL_CY_SEGQUERIES_H

#include "model/cy_finsegment.h"

// Below this the distance between the start and end planes counts as none (metres).
constexpr double kCyPrecamberMinSpan = 1e-10;

// The precamber at a global point between the start system A and end system B: the end values before the start
// plane and behind the end plane, linear between them, each with the rotation about its pivot.
AiPoint3D cyPrecamberAtPoint(const AiPoint3D& p, const CPLocSystem3D& A, const CPLocSystem3D& B,
                             const CYPrecamberData& precamber);
// True: the down-cast form of FinSegTrunc::relativeJointSystem.
CPLocSystem3D cyRelativeJointSystem(const FinSegTrunc& segment, bool downCast);
// origin + y dirY + z dirZ
AiPoint3D cyPointInSystemYZ(const CPLocSystem3D& sys, double y, double z);
// (1 - t) a + t b
AiPoint3D cyInterpolateVec(const AiPoint3D& a, const AiPoint3D& b, double t);

enum CYJointPointKind {
    CYJointPoint_Cent = 0,
    CYJointPoint_F0 = 1,
    CYJointPoint_F1 = 2,
};
// The first hint named "Cent", "F0" or "F1" by kind ("unknown" for any other kind); false when absent.
// The first hint of that name; null when none.
const CYTopoHint* cyFindTopoHint(const CYTopoHintList& list, const char* name);
bool cyFindJointPointGlobal(const CYTopoHintList& list, int kind, AiPoint3D& out);
bool cyFindJointPointLocal(const CYTopoHintList& list, int kind, AiPoint3D& out);

#endif

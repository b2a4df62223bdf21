// Putting a segment's alignment (cross-fall turn and shift across, CYSegAlignment) and its joint bulkhead's
// alignment (CYJointBHAlign) on and off points and systems, the general system turns of the mould and fit code,
// and the conversions of two-position point lists. Plain functions on values: the inputs are never changed.
// The point members of the two records and of FinSegment are declared with them and defined in cy_alignment.cpp.
#ifndef LUMVAR_MODEL_CY_ALIGNMENT_H
#define LUMVAR_MODEL_CY_ALIGNMENT_H

#include "model/cy_finsegment.h"

// Shortest |B - A|, |n| of cyTurnSystemFromPointToPoint that still turns (metres, unit-free).
constexpr double kCyTurnMinLength = 1e-10;
// Smallest precamber or joint-frame turn that is applied (degrees).
constexpr double kCyMinTurnDeg = 1e-5;

// ---- points --------------------------------------------------------------------------------------------------------

// The inverse of CYSegAlignment::apply: shift back, then turn back. The input is not changed.
AiPoint3D& cyUndoSegAlignment(const CYSegAlignment& align, AiPoint3D& out, const AiPoint3D& in);

// ---- systems: out is a changed copy of in (out may be in)
// -------------------------------------------------------------

CPLocSystem3D& cyAlignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYSegAlignment& align);
CPLocSystem3D& cyUnalignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYSegAlignment& align);
CPLocSystem3D& cyJointBHAlignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYJointBHAlign& align);
CPLocSystem3D& cyJointBHUnalignSystem(CPLocSystem3D& out, const CPLocSystem3D& in, const CYJointBHAlign& align);
// Both systems with the segment's alignment taken off; plain copies when nothing is active.
void cyApplySegAlignmentToSystems(CPLocSystem3D& out1, CPLocSystem3D& out2, const CPLocSystem3D& in1,
                                  const CPLocSystem3D& in2, const FinSegTrunc& segment);
// Turns the axes in place by angles in degrees (a NaN counts as set): dirY about dirZ by a; dirZ about dirY by b
// (flag 1) or -b; both about dirY x dirZ by -g (flag not 0) or g. Not re-orthonormalised.
void cyRotateSystemByAngles(CPLocSystem3D* sys, double a, double b, double g, int flag);
// Turns the axes about the origin so that the direction to A becomes the direction to B; nothing for a null system,
// A equal to B or A, B and the origin on one line.
void cyTurnSystemFromPointToPoint(CPLocSystem3D* sys, const AiPoint3D& A, const AiPoint3D& B);
// first: S moved by pivY along dirY and pivZ along dirZ; second: first turned about its x axis by alfDeg.
void cyPrecamberPivotSystems(CPLocSystem3D& first, CPLocSystem3D& second, const CPLocSystem3D& S, double pivY,
                             double pivZ, double alfDeg);

// ---- lists: which 0 selects pos1, 1 pos2, any other value does nothing
// --------------------------------------------------

void cyApplyAlignmentToPoints(CYNamedPosPairList& list, const CYSegAlignment& align, int which);
void cyPointsToLocal(CYNamedPosPairList& list, const CPLocSystem3D& sys, int which);
// Every joint point's local position from its global one.
void cyJointPointsToLocal(CYTopoHintList& list, const CPLocSystem3D& sys);

#endif

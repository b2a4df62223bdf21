// Fitting both joint systems of a conjugate segment standing in the mould: rows of the joint table marked
// "Start" and "End" give one system each, "Free" rows are only checked, and the fit rebuilds the mould's control
// points from the measurements.
#ifndef LUMVAR_FIT_CY_CCSEGFIT_H
#define LUMVAR_FIT_CY_CCSEGFIT_H

#include "fit/cy_mouldfit.h"

struct CYMould;
class FinSegment;

enum CYJointKind {
    CYJointKind_Start = 0,
    CYJointKind_End = 1,
    CYJointKind_Free = 2,
    CYJointKind_Skipped = 3,
};
// "Start", "End", "Free", "Skipped".
const char* cyJointKindText(int kind);
// Any text but the first three reads as skipped, so a pasted text never takes part.
int cyJointKindFromText(const char* text);
// "Start" for a point named like a start-joint control point of the segment's first sub-segment, else "End" for
// one of the last sub-segment's end joint, else "Free".
int cyInitialJointKind(const FinSegment* segment, const AIString& pointName);

// Meas cells (each wholly a finite number) into target, then the Local cells into local (a cell that is no number
// leaves its component), both in metres. False out of range or for a Meas cell that is no number.
bool cyReadCCSegRow(const CYFitMouldTable& table, int row, const CYSettings& settings, AiPoint3D& target,
                    AiPoint3D& local);
// The rows of the kind as mode-0 points named by their Info text; false at the first row not measured.
bool cyCollectCCSegPoints(const CYFitMouldTable& table, CPFitPointSet& set, int kind, const CYSettings& settings);
// The fit of one joint; true with the system in set.system.
bool cyConductCCSegFit(AIString& report, CPFitPointSet& set, int fixedSys);

struct CYCCSegFitSets {
    CPFitPointSet start;
    CPFitPointSet end;
    CPFitPointSet free;
};

enum CYCCSegCollect {
    CYCCSegCollect_Ok = 0,
    CYCCSegCollect_NumberStart,
    CYCCSegCollect_NumberEnd,
    CYCCSegCollect_NumberFree,
    CYCCSegCollect_FewStart,
    CYCCSegCollect_FewEnd,
};
// The message of a failed collection ("Number error in measurement data of 'SegStart'!", ...); empty for Ok.
const char* cyCCSegCollectMessage(int status);
// Collects all three sets, then checks them in order; on Ok the end-joint points are expressed in preEndSystem.
int cyCollectCCSegSets(const CYFitMouldTable& table, CYCCSegFitSets& sets, const CPLocSystem3D& preEndSystem,
                       const CYSettings& settings);
// Fits both joints into the information text; true when both succeeded (nothing is applied here).
bool cyFitCCSegSets(CYCCSegFitSets& sets, int fixedSys, AIString& info);
// The mould's control points from the rows taking part, measured positions in the start-joint system start; its
// bulkhead system := start, its CCLocSegEndSys := end relative to start. Rows show their fitted positions and
// errors; rows skipped or not measured are left out.
void cyApplyCCSegFit(CYFitMouldTable& table, CYMould& mould, const CPLocSystem3D& start, const CPLocSystem3D& end,
                     const CPLocSystem3D& preEndSystem, CYSettings& settings);

#endif

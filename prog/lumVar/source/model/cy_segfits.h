// The system fits of the casting cycle: a bulkhead system from its measured points and the fit points they make.
#ifndef LUMVAR_MODEL_CY_SEGFITS_H
#define LUMVAR_MODEL_CY_SEGFITS_H

#include "ai_string.h"
#include "model/cp_fit.h"
#include "model/cp_system3d.h"

class CpPosJointBHList;
struct CYCastReport;

// Loops and start of every system fit of the casting cycle.
constexpr int kCyFitMaxLoops = 10;

// The fit points of one measured point by its control-point fit mode: "fit all" one point of all axes, a mode
// that skips two axes one single-axis point, one that skips one axis two, "skip all" and unknown modes none.
// Written to out[0..1]; returns how many. With a name the points carry it, else they refer to source.
int cyFitPointToRecords(CPFitPoint* out, int fitMode, const AiPoint3D& local, const AiPoint3D& target,
                        const void* source, const char* name = nullptr);
// How many fit points cyFitPointToRecords makes for the mode.
int cyFitPointCount(int fitMode);

// Fits a mould or long-line bulkhead system to the records' measured points (upright with fixedZ). True with the
// system in sys and the point check in the report's first fit text; false with the reason appended to errorText
// and sys untouched.
bool cyFitBulkhead(CPLocSystem3D& sys, CYCastReport& report, AIString& errorText, const CpPosJointBHList& records,
                   bool fixedZ);

#endif

// Setting-out geometry that the fits, the setting-out pane and the casting report share: applying a setting-out
// correction to a system and turning a segment's as-cast systems about a fixed joint.
#ifndef LUMVAR_MODEL_CY_SETOUTGEOM_H
#define LUMVAR_MODEL_CY_SETOUTGEOM_H

#include "model/cp_system3d.h"

class FinSegTrunc;
struct CYSetOutCorrection;

// Turns sys relative to ref by the correction's angles (radians, about x, then y, then z of the turned frame) and
// moves its origin by the stretch along the direction from ref's origin. Nothing for a null system.
void cyApplySetOutCorrection(CPLocSystem3D* sys, const CPLocSystem3D& ref, const CYSetOutCorrection& corr);
// Turns the segment's as-cast casting system and as-cast joint systems about o so that the direction o to a
// becomes the direction o to b; nothing when the two directions practically agree.
void cyRebaseSegSystems(FinSegTrunc& segment, const AiPoint3D& o, const AiPoint3D& a, const AiPoint3D& b);

#endif

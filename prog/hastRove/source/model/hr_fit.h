// Best fit of a coordinate system to control points: the rigid pose under which the reference positions, read as
// local coordinates, fall onto the measured targets in the weighted least-squares sense. Lengths in metres.
#ifndef HASTROVE_MODEL_HR_FIT_H
#define HASTROVE_MODEL_HR_FIT_H

#include "ai_string.h"
#include "model/cp_fit.h"
#include "model/cp_system3d.h"
#include "model/hr_records.h"

// One point of a fit: local (reference) position, target and the x, y, z weights; mode CPFitPointMode_XYZ.
typedef CPFitPoint HRFitPoint;

constexpr int kHRFitMinPoints = 3;
constexpr double kHRFitMinSpread = 0.05; // metres, around the first point and around a line
constexpr int kHRFitStepLimit = 20;
constexpr double kHRFitTolerance = 1e-10; // metres and radians
constexpr int kHRFitDampAfterStep = 10;   // later steps are scaled by kHRFitDamping
constexpr double kHRFitDamping = 0.7;
constexpr double kHRFitMaxTurn = 0.3490658503988659; // 20 degrees, radians per step

// fitSystem's result when a residual or the weighted square sum is not a finite number: the input held one.
enum HRFitResult {
    HRFit_NotFinite = -3,
};

// The fit of the set-out list's reference positions onto its targets: spread checks, a coarse start among 24
// axis-aligned poses, then fitSystem. The report gets the displacement lines and the fit's quality; maxDisp[0..2]
// are only raised, maxDisp[3] gets the mean displacement. A reference, target or weight that is not a finite number
// refuses the fit before any step. On false sys is not changed.
bool conductFit(const HRSetOutList& list, CPLocSystem3D& sys, AIString& report, double maxDisp[4]);

// At most stepLimit steps of limitFitResult. Result CPFit_TooFewPoints below 3 points, 0 with stepLimit <= 0,
// CPFit_Singular, HRFit_NotFinite when a step left a residual that is not finite, else the number of steps made.
// converged (when given) tells whether a step met the stop test, also the last allowed one.
int fitSystem(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, int n, const HRFitPoint* points,
              int stepLimit, double& maxDist, double& meanDist, int& worstIndex, double tolerance,
              bool* converged = nullptr);

// One Gauss-Newton step, scaled by kHRFitDamping after step kHRFitDampAfterStep and limited to kHRFitMaxTurn.
// 0, or CPFit_Singular with the pose unchanged. corrections (six values) when given.
int limitFitResult(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, int n,
                   const HRFitPoint* points, double* corrections, int stepIndex);

// Sum over the points of the weighted squared coordinate differences between target and image.
double fitErrorSquareSum(const HRFitPoint* points, int n, const CPLocSystem3D& sys);

#endif

// Points, vectors and the two kinds of right-handed coordinate system with which every position, direction and
// frame of the casting-yard geometry is computed. Positions in metres, angles in radians unless a name says degrees.
// Nothing here allocates, fails or keeps state.
#ifndef LUMVAR_MODEL_CP_SYSTEM3D_H
#define LUMVAR_MODEL_CP_SYSTEM3D_H

#include "ai_glpoints.h"

struct CPFitPoint;

// Squared lengths not above this count as zero: lengths and distances are then 0.
constexpr double kCpZeroSquaredLength = kAiZeroSquaredLength;
// Shortest axis length (metres, or unit-free for directions) at which orthonormalize still acts.
constexpr double kCpOrthonormalizeMinLength = 0.3;
constexpr double kCpPi = kAiPi;

// ---- vector operations -----------------------------------------------------------------------------------------
AiPoint3D cpVecAdd(const AiPoint3D& a, const AiPoint3D& b);
AiPoint3D cpVecSub(const AiPoint3D& a, const AiPoint3D& b);
// a + s b
AiPoint3D cpVecAddScaled(const AiPoint3D& a, const AiPoint3D& b, double s);
void cpVecAddTo(AiPoint3D& a, const AiPoint3D& b);
void cpVecAddScaledTo(AiPoint3D& a, const AiPoint3D& b, double s);
// Componentwise |a - b|.
AiPoint3D cpVecAbsDiff(const AiPoint3D& a, const AiPoint3D& b);
AiPoint3D cpVecNegate(const AiPoint3D& v);
void cpVecSetZero(AiPoint3D& v);
AiPoint3D& cpVecCopy(AiPoint3D& dst, const AiPoint3D& src);
void cpVecSet(AiPoint3D& dst, const AiPoint3D& src);
// A cross-section point (y, z) as a local point with x = 0.
AiPoint3D cpVecFromYZ(const AiPoint2D& p);
double cpVecDot(const AiPoint3D& a, const AiPoint3D& b);
// a x b
AiPoint3D cpVecCross(const AiPoint3D& a, const AiPoint3D& b);
// 0 when the squared length is not above kCpZeroSquaredLength.
double cpVecLength(const AiPoint3D& v);
double cpDistance(const AiPoint3D& a, const AiPoint3D& b);
// Scales v to unit length and returns its former length (cpVecLength). A vector whose squared length is not above
// kCpZeroSquaredLength is scaled by that squared length instead: it stays practically zero, never a default
// direction.
double cpVecNormalize(AiPoint3D& v);
// v turned about the direction axis by angle (right-hand rule); a zero axis gives v cos(angle).
AiPoint3D cpVecRotateAboutAxis(const AiPoint3D& v, const AiPoint3D& axis, double angle);
// 0 at x >= 1 and pi at x <= -1 (pi / 2 and -pi / 2 for cpAsin): out-of-range rounding never gives NaN.
double cpAcos(double x);
double cpAsin(double x);

// ---- coordinate systems ----------------------------------------------------------------------------------------

// Origin, dirY, dirZ; dirX = dirY x dirZ is never stored. Default: the identity system.
struct CPLocSystem3D {
    CPLocSystem3D() : origin(0.0, 0.0, 0.0), dirY(0.0, 1.0, 0.0), dirZ(0.0, 0.0, 1.0) {}

    // Makes dirY and dirZ unit and orthogonal by turning them symmetrically about their bisector. Unchanged (and
    // dirX not written) when both are shorter than kCpOrthonormalizeMinLength.
    void orthonormalize(AiPoint3D* dirX = nullptr);
    // dirZ = (0, 0, 1), dirY made horizontal and unit; the origin stays.
    void makeFixedZ(AiPoint3D* dirX = nullptr);
    // Turns dirY and dirZ about the local x axis, then orthonormalizes.
    void rotateAroundLocalX(double degrees);

    // Least-squares fits (cp_fit.h). dirX is the caller's x direction, consistent with the system, turned with it.
    // Result: steps done (0 with maxLoops <= 0, nothing written), CPFit_TooFewPoints before anything changes, or
    // CPFit_Singular (the failing step changes nothing; earlier steps stay applied).
    int fitToPoints(AiPoint3D& dirX, int n, const CPFitPoint* points, int maxLoops, double& maxDist, double& meanDist,
                    int& worstIndex, double tolerance);
    // One step: fitStepSolve, then cpApplyFitTurns. 0 or CPFit_Singular (nothing changed).
    int fitStep(AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, int n, const CPFitPoint* points,
                double* corrections = nullptr);
    // The normal equations of one step solved into corrections[6] (tx, ty, tz, turns about x, y, z); the system is
    // not changed. 0 or CPFit_Singular.
    int fitStepSolve(const AiPoint3D& dirX, const AiPoint3D& dirY, const AiPoint3D& dirZ, int n,
                     const CPFitPoint* points, double* corrections) const;
    // Four-parameter fit of a system held upright (translation and a turn about the vertical); CPFit_TooFewPoints
    // below 2 points.
    int fitToPointsFixedZ(AiPoint3D& dirX, int n, const CPFitPoint* points, int maxLoops, double& maxDist,
                          double& meanDist, int& worstIndex, double tolerance);
    int fitStepFixedZ(AiPoint3D& dirX, AiPoint3D& dirY, int n, const CPFitPoint* points, double* corrections = nullptr);
    // corrections[4]: tx, ty, tz, turn about the vertical. The system is not changed.
    int fitStepFixedZSolve(const AiPoint3D& dirX, const AiPoint3D& dirY, int n, const CPFitPoint* points,
                           double* corrections) const;

    AiPoint3D origin;
    AiPoint3D dirY;
    AiPoint3D dirZ;
};

// All axes stored: origin, dirX, dirY, dirZ.
struct CPFullSystem3D {
    CPFullSystem3D() : origin(0.0, 0.0, 0.0), dirX(1.0, 0.0, 0.0), dirY(0.0, 1.0, 0.0), dirZ(0.0, 0.0, 1.0) {}

    AiPoint3D origin;
    AiPoint3D dirX;
    AiPoint3D dirY;
    AiPoint3D dirZ;
};

// dirY x dirZ, not normalised.
AiPoint3D cpSystemDirX(const CPLocSystem3D& sys);
CPFullSystem3D cpFullSystem(const CPLocSystem3D& sys);
// origin + px X + py Y + pz Z
AiPoint3D cpLocalToGlobal(const AiPoint3D& p, const CPLocSystem3D& sys);
AiPoint3D cpFullLocalToGlobal(const AiPoint3D& p, const CPFullSystem3D& full);
// Projection of p - origin on the axes: the inverse of cpLocalToGlobal for orthonormal systems.
AiPoint3D cpGlobalToLocal(const AiPoint3D& p, const CPLocSystem3D& sys);
// sys expressed in ref.
CPLocSystem3D cpRelativeSystem(const CPLocSystem3D& sys, const CPLocSystem3D& ref);
// local placed into parent: the inverse of cpRelativeSystem.
CPLocSystem3D cpComposeSystems(const CPLocSystem3D& local, const CPLocSystem3D& parent);
CPFullSystem3D cpComposeFullSystems(const CPFullSystem3D& localFull, const CPFullSystem3D& parentFull);
// The pose that sys has relative to A, applied to B.
CPLocSystem3D cpRebaseSystem(const CPLocSystem3D& sys, const CPLocSystem3D& A, const CPLocSystem3D& B);
// Origins and axes interpolated linearly, nothing re-normalised.
CPFullSystem3D cpInterpolateSystems(const CPLocSystem3D& A, const CPLocSystem3D& B, double t);
// Turned by 180 degrees about its z axis: dirY negated.
CPLocSystem3D cpTurnedSystem(const CPLocSystem3D& sys);
// Below this |d . z| the vertical gives the system's y axis; above it the global y axis gives its z axis.
constexpr double kCpSteepDirection = 0.7071;
// A right-handed orthonormal system at the origin whose x axis is the unit direction d; y is horizontal unless d is
// steep.
CPLocSystem3D cySystemFromDirection(const AiPoint3D& d);

#endif

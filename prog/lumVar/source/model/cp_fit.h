// Weighted least-squares fit of a coordinate system to measured points: Gauss-Newton on six parameters (translation
// and small turns about the system's own axes) or, for systems held upright, four (translation and a turn about
// the vertical). The fits themselves are members of CPLocSystem3D (cp_system3d.h).
#ifndef LUMVAR_MODEL_CP_FIT_H
#define LUMVAR_MODEL_CP_FIT_H

#include "ai_glpoints.h"
#include "ai_string.h"

// Results below 1 of the fits: 0 (no step allowed) and these.
enum CPFitResult {
    CPFit_TooFewPoints = -1,
    CPFit_Singular = -2,
};

// Which equations a fit point contributes.
enum CPFitPointMode {
    CPFitPointMode_XYZ = 0,
    CPFitPointMode_X = 1,
    CPFitPointMode_Y = 2,
    CPFitPointMode_Z = 3,
    // Any other value contributes nothing; this one marks a point that takes no part.
    CPFitPointMode_None = 4,
};

// An axis whose weight is not above this is left out of the normal equations.
constexpr double kCpMinFitWeight = 1e-30;
// What every caller passes as the fit tolerance: metres for distances, metres and radians for corrections.
constexpr double kCpFitTolerance = 1e-10;

struct CPFitPoint {
    AiPoint3D local;                             // position in the fitted system's local coordinates
    AiPoint3D target;                            // measured global position
    AiPoint3D weight = AiPoint3D(1.0, 1.0, 1.0); // of the x, y and z equation
    int mode = CPFitPointMode_None;
    const void* source = nullptr; // the control-point record it came from, not owned
    AIString name;                // display name, empty when source is given
};

// Moves the origin by corrections[0..2], then turns dirY and dirZ about dirX by corrections[3], dirZ and dirX
// about the new dirY by [4], dirX and dirY about the new dirZ by [5]. Axes are not re-orthonormalised.
void cpApplyFitTurns(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, const double* corrections);
// Moves the origin by corrections[0..2] and turns dirX and dirY about the vertical dirX x dirY (taken before the
// turn) by corrections[3].
void cpApplyFitTurnsFixedZ(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, const double* corrections);

#endif

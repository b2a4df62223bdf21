// Geometry on segment states: station parameters, carrying points between the systems of two states, deflection
// records (precamber, joint deflections), the blended systems of a build step. Lengths in metres.
#ifndef HASTROVE_MODEL_HR_GEOMETRY_H
#define HASTROVE_MODEL_HR_GEOMETRY_H

#include "model/cp_system3d.h"
#include "model/hr_records.h"

// Station differences and weight sums are bounded below by this.
constexpr double kHRMinDivisor = 1e-10;
// A deflection angle (degrees) not above this counts as none.
constexpr double kHRMinDeflectionDegrees = 1e-5;

AiPoint3D cpVecInterpolate(const AiPoint3D& a, const AiPoint3D& b, double t);
// 0 without stations or before the start, 1 after the end, 0.5 when start >= end.
double stationParameter(double s, const double* stations);
// The point in A's systems taken to B's, blended by t (clamped to 0..1) between the start and end systems.
AiPoint3D carryPointSemiLocal(const CPLocSystem3D& a0, const CPLocSystem3D& a1, const AiPoint3D& p,
                              const CPLocSystem3D& b0, const CPLocSystem3D& b1, double t);
double semiLocalTransfer(const CPLocSystem3D& a0, const CPLocSystem3D& a1, const AiPoint3D& p, const CPLocSystem3D& b0,
                         const CPLocSystem3D& b1, double t, const AiPoint3D& pointOfB);

// The turn of a deflection about the local x axis through its pivot, as a local system.
CPLocSystem3D deflectionRotation(const HRPreCamInfo& d);
bool deflectionTurns(const HRPreCamInfo& d);
CPLocSystem3D applyDeflectionToSystem(const CPLocSystem3D& S, const HRPreCamInfo& d);
AiPoint3D deflectPoint(const AiPoint3D& p, const HRPreCamInfo& d, const CPLocSystem3D& S);
AiPoint3D deflectPointBlended(const AiPoint3D& p, const HRPreCamInfo& d0, const HRPreCamInfo& d1, double t,
                              const CPLocSystem3D& S0, const CPLocSystem3D& S1);
AiPoint3D undeflectPoint(const AiPoint3D& p, const HRPreCamInfo& d, const CPLocSystem3D& S);

// amplitude cos^2 rising from start to the peak and falling to the end; 0 outside or for amplitude <= 0.
double cosSquareWindow(double x, double amplitude, double start, double peak, double end);
double stationOfPointBetweenPlanes(const AiPoint3D& P, double s0, double s1, const CPLocSystem3D& S0,
                                   const CPLocSystem3D& S1);
// Origin 0, x along d.
CPLocSystem3D cpSystemFromDirection(const AiPoint3D& d);
// y and z made unit and orthogonal, turned symmetrically about their bisector; nothing for null.
void hrMakeOrthonormal(CPLocSystem3D* sys);
CPLocSystem3D hrOrthonormalCopy(const CPLocSystem3D& sys);
// "SetOut" and the names beginning "ConstrSeq", "Preview" or "AsBuilt".
bool isDerivedStateName(const char* name);
// The blended system of a build step at a station; all zero (not the identity) without sets or outside every
// window.
CPLocSystem3D stepActionSystemAt(double station, const HRBuildStep* step);
bool hrIsZeroSystem(const CPLocSystem3D& sys);

#endif

// The corrective action at a joint and the joint estimation of components entered as tables.
#ifndef HASTROVE_MODEL_HR_ACTION_H
#define HASTROVE_MODEL_HR_ACTION_H

#include "ai_string.h"
#include "model/cp_system3d.h"

constexpr double kHRActionFineLimit = 1e-6;   // metres: the iteration has met the marker
constexpr double kHRActionCoarseLimit = 1e-4; // metres: still accepted after the last iteration
constexpr int kHRActionMaxIterations = 100;
constexpr double kHRActionStep = 0.01;    // finite-difference step of both tilts
constexpr double kHRActionMaxTwist = 1.0; // distance of two unit directions: 60 degrees
constexpr double kHRActionMinDet = 1e-10;

constexpr double kHRFaceTolerance = 0.01; // metres: station band of face points, least distance from the origin
constexpr double kHRCollinearRatio = 10.0;
constexpr double kHRMinNormalX = 0.1;

// The tilted identity: x components dy and dz put into the y and z axes, then made orthonormal.
CPLocSystem3D hrTiltedSystem(double dy, double dz);

// The action system that carries the target (local coordinates) onto the marker: a pivot on the x axis and tilted
// axes. Success leaves error as it was; every failure appends its message (the identity, or the system reached,
// is returned then).
CPLocSystem3D calcActionSystem(const AiPoint3D& marker, const AiPoint3D& target, AIString& error);

#endif

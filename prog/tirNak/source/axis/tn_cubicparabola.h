// The cubic parabola in its local frame, Y = X^3 / (6 A^2): the unit cubic y = x^3 scaled by c = A sqrt(6).
// Every evaluation reads tables of the unit cubic for x in [0, 0.5], built once per process.
#ifndef TIRNAK_AXIS_TN_CUBICPARABOLA_H
#define TIRNAK_AXIS_TN_CUBICPARABOLA_H

#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"

class TNCubicParabolaTables {
public:
    enum { TableSize = 1024 };

    TNCubicParabolaTables();

    AiPointChain m_byArcLength;   // key s_i, value (x_i, x_i^3)
    AiPointChain m_byAbscissa;    // key x_i, value (s_i, x_i^3)
    AiPointChain m_byLengthRatio; // key kappa_i s_i, value (s_i, x_i)
    AiPointChain m_byCurvature;   // key kappa_i (rises to about 1.7623, then falls), value (s_i, x_i)
};

// The program's one set of tables, built on first use.
const TNCubicParabolaTables& tnCubicParabolaTables();

// The curvature 6x / (1 + 9x^4)^1.5 of the unit cubic at x.
double tnUnitCubicCurvature(double x);

AiPoint2D tnCubicParabolaPoint(double s, double a);
AiPoint2D tnCubicParabolaDirection(double s, double a);
double tnCubicParabolaCurvature(double s, double a);

// The three below cap requests the cubic parabola cannot meet (end curvature beyond the tables, L/R above
// about 0.64, resp. 0.76 for the parameter) as they always did, and log a warning naming `element` when
// they do.
double tnCubicParabolaAngle(double a, double r, const char* element = nullptr);
double tnCubicParabolaLength(double a, double r, const char* element = nullptr);
double tnCubicParabolaParam(double length, double r, const char* element = nullptr);

// The cubic parabola from the origin that ends at `end`: its length and parameter. False (outputs
// untouched) unless the end lies in the first quadrant. A chord steeper than the tables (y/x above 0.25)
// is extrapolated, with a warning naming `element`.
bool tnCubicParabolaFromChord(const AiPoint2D& end, double& length, double& param, const char* element = nullptr);

#endif

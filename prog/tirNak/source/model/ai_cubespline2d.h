// A 2D cubic spline through points over a running parameter: piecewise cubic Hermite, twice continuously
// differentiable, with unit tangents prescribed at both ends. Internal tendons are drawn along it.
#ifndef TIRNAK_MODEL_AI_CUBESPLINE2D_H
#define TIRNAK_MODEL_AI_CUBESPLINE2D_H

#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"

enum AiCubeSplineState {
    AiCubeSpline_Empty = 0,
    AiCubeSpline_TooFewPoints = 1,
    AiCubeSpline_ParamsNotIncreasing = 2,
    AiCubeSpline_SettingUp = 3,
    AiCubeSpline_InversionFailed = 4,
    AiCubeSpline_Valid = 5
};

class AiCubeSpline2D {
public:
    AiCubeSpline2D() : m_state(AiCubeSpline_Empty) {}

    void clear();
    // `params` holds one parameter per point in list order; a tangent given as null is estimated from the
    // end points. Returns the new state.
    int build(const AiPoint2DList& points, const double* params, const AiPoint2D* startTangent,
              const AiPoint2D* endTangent);

    int getState() const { return m_state; }
    double getLastParam() const;
    // Does not check the state; extrapolates the first and last cubic outside the parameter range.
    AiPoint2D getPoint(double t) const;
    AiPoint2D getPointInSegment(double t, int i) const;

    AiPointChain m_points;      // P0..Pn-1, with their parameters as the value array
    AiPointChain m_derivatives; // D0..Dn-1
    int m_state;
};

// Derivative at a of the parabola through a, b, c parametrised by chord length; b - a when the chords
// are too short.
AiPoint2D aiParabolaStartTangent(const AiPoint2D& a, const AiPoint2D& b, const AiPoint2D& c);

// Gauss-Jordan inverse of the n x n matrix `in` (rows) into `out`, skipping entries whose mask byte is 0
// (all entries count when the mask is null). `in` and the mask are overwritten. Returns the number of
// column exchanges, -1 when a row has no usable pivot entry, -2 when its pivot is below 1e-20.
int aiInvertMatrixMasked(double** out, double** in, unsigned char** mask, int n);

// out[j] = sum over k of rows[j][k] * v[k].
void aiMatrixVectorProduct(double* out, double* const* rows, const double* v, int n);

#endif

// The curves a 2D diagram derives from a line of project values: a least-squares polynomial of up to third degree,
// the mean curve (constant, linear, parabola, cubic or median) and the band of a multiple of the standard deviation
// around such a mean. Headless: plain arithmetic over point arrays.
#ifndef LUMVAR_SHARED_AI_PROJCURVES_H
#define LUMVAR_SHARED_AI_PROJCURVES_H

#include "ai_glpoints.h"

#include <vector>

enum AiProjFitResult {
    AiProjFit_Ok = 0,
    // Fewer distinct x than coefficients (or all x equal): the curve is not determined.
    AiProjFit_Singular = -2,
};

// Two x closer than this, relative to the extent of all x, count as one in the distinct-x check.
constexpr double kAiProjDistinctX = 1e-9;
// Mean curves of types 2 and 3 and both band edges are sampled at this many points.
constexpr int kAiProjCurveSamples = 100;
// Mean and band reach this share of the data's x extent beyond it on both sides.
constexpr double kAiProjCurveOverhang = 0.1;

// y = c[0] + c[1] x + c[2] x^2 + c[3] x^3.
double aiProjPolyValue(const double* c, double x);

// Least squares with m coefficients (1..4) through the n points. The normal equations are set up in x centred on
// the middle of its range and scaled by half its extent, so stations in the thousands keep their precision; the
// result is given back in x itself. On AiProjFit_Singular c is not touched; c[m..3] are left as they are.
AiProjFitResult aiProjFitPolynomial(const std::vector<AiPoint2D>& points, int m, double* c);

// The x range of a mean or band: the points' extent widened by kAiProjCurveOverhang on both sides.
void aiProjCurveRange(const std::vector<AiPoint2D>& points, double& xLo, double& xHi);

// The mean of the line's points by type (0 constant, 1 linear, 2 parabola, 3 cubic, 4 median) into c (all four
// set, 0 where not fitted) and its curve. Returns whether the mean holds: false with fewer than two points (no
// curve), for a failed fit (c all 0, the curve is still made along y = 0) and for any other type (no curve).
bool aiProjBuildMean(const std::vector<AiPoint2D>& line, int type, double* c, std::vector<AiPoint2D>& curve);

// The band of sigmaMultiple (2 or 3; any other value counts as 1) times the deviation of the line's points from
// the mean curve `mean`, by type (0 the sample standard deviation, 1..3 a least-squares fit of |residual| of that
// degree). Returns whether the band holds; the edges are filled only then.
bool aiProjBuildBand(const std::vector<AiPoint2D>& line, const double* mean, int type, int sigmaMultiple,
                     std::vector<AiPoint2D>& lower, std::vector<AiPoint2D>& upper);

#endif

// The clothoid in its local frame: starts at the origin along x with curvature 0, turns left; s is the arc
// length, A the parameter (curvature s / A^2). Negative s continues the curve point-symmetrically.
#ifndef TIRNAK_AXIS_TN_CLOTHOID_H
#define TIRNAK_AXIS_TN_CLOTHOID_H

#include "ai_string.h"
#include "model/ai_point2d.h"

// The closed series of the clothoid in the tangent angle tau = s^2 / (2 A^2), six terms after the leading
// ones; valid for |tau| <= pi.
class TNClothoidSeries {
public:
    // The point at arc length s; beyond tau = pi a message is appended to `errorText` (may be null) and the
    // result is (0, 0).
    AiPoint2D point(double s, double a, AIString* errorText) const;
    static int countPolynomes() { return 6; }

    // c_x[k] = (-1)^k / ((4k+1)(2k)!), c_y[k] = (-1)^k / ((4k+3)(2k+1)!), k = 1..6.
    static const double m_cx[6];
    static const double m_cy[6];
};

// The program's one series.
const TNClothoidSeries& tnClothoidSeries();

AiPoint2D tnClothoidPoint(double s, double a, AIString* errorText);
// Unit tangent at arc length s.
AiPoint2D tnClothoidDirection(double s, double a);
// The clothoid from the origin, starting along x, that ends at `end`: its length and parameter. False
// (outputs untouched) unless the end lies in the first quadrant within the series' range.
bool tnClothoidFromChord(const AiPoint2D& end, double& length, double& param);

#endif

/*
 * Rounds the knee between two polygon legs with an arc or a parabola and evaluates height and
 * grade along it. buildCurve drives the work: prepare checks the input and finds the grades,
 * buildArc or buildParabola places the curve, scaleAroundKnee brings a unit curve to a wanted
 * length, and rejectIfNotFinite discards an overflowed result. The outcome stays in the members,
 * so build first and check m_state for Regular before relying on pointAtOffset or endGrade.
 */
#include "axis/axis_shearknee.h"

#include "model/tn_log.h"

#include <cmath>

namespace {

// Smallest leg length and also smallest extent in x; the latter keeps the divisor of the grades
// away from zero.
const double kLegLimit = 1e-5;
const double kMinGradeChange = 1.7453292519943296e-05; // 0.001 degree

bool isFiniteValue(double v) {
    return std::isfinite(v);
}

bool isFiniteValue(const AiPoint2D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

const char* tnVertCurveFormName(int form) {
    switch (form) {
        case TNVertCurveForm_Parab:
            return "Parab";
        case TNVertCurveForm_Arc:
            return "Arc";
        default:
            return "unknown";
    }
}

const char* tnVertCurveParamName(int param) {
    switch (param) {
        case TNVertCurveParam_Radius:
            return "Radius";
        case TNVertCurveParam_Length:
            return "Length";
        case TNVertCurveParam_StaLen:
            return "StaLen";
        case TNVertCurveParam_KValue:
            return "KValue";
        default:
            return "unknown";
    }
}

const char* tnShearKneeStateName(int state) {
    switch (state) {
        case AxisShearKneeState_Regular:
            return "Regular";
        case AxisShearKneeState_Reduced:
            return "Reduced";
        case AxisShearKneeState_Unresolved:
            return "Unresolved";
        default:
            return "unknown";
    }
}

// With u = t + g0 / (2a) the integrand sqrt(1 + y'^2) becomes 2|a| sqrt(u^2 + d), whose root part
// G integrates. Example: a = 0.5, g0 = 0, L = 1 gives d = 1 and a length of about 1.148, against a
// chord of 1.118.
double aiParabolaArcLength(double a, double g0, double L) {
    if (std::fabs(a) < 1e-10)
        a = a < 0.0 ? -1e-10 : 1e-10;
    // G(u) = (u sqrt(u^2 + d) + d ln(sqrt(u^2 + d) + u)) / 2 with the logarithm written as asinh(u / sqrt(d))
    // (the constant ln sqrt(d) cancels in the difference): no cancellation for crest curves, where u < 0.
    const double d = 1.0 / (4.0 * a * a);
    const double rd = std::sqrt(d);
    auto G = [d, rd](double u) { return 0.5 * (u * std::sqrt(u * u + d) + d * std::asinh(u / rd)); };
    const double b = g0 / (2.0 * a);
    return (G(b + L) - G(b)) * 2.0 * std::fabs(a);
}

TNVertCurve::TNVertCurve() {
    reset();
}

void TNVertCurve::reset() {
    m_state = AxisShearKneeState_Unresolved;
    m_angle = 0.0;
    m_radius = 1.0;
    m_g0 = 0.0;
    m_a = 0.0;
    m_staLength = 0.0;
    m_curveLength = 0.0;
    m_form = 0;
}

// The offset is not limited to the curve: a parabola goes on past its ends, an arc until t leaves
// the circle, where the start point is returned and the grade is left alone.
AiPoint2D TNVertCurve::pointAtOffset(double t, double* grade) const {
    if (m_state != AxisShearKneeState_Regular)
        return m_points[0];
    if (m_form != TNVertCurveForm_Parab) {
        const AiPoint2D& centre = m_points[2];
        double x = m_points[0].x + t;
        double dx = centre.x - x;
        if (m_radius < std::fabs(dx))
            return m_points[0];
        double root = std::sqrt(m_radius * m_radius - dx * dx);
        // A negative deflection is a crest with its centre below, so the curve lies on the upper
        // half of the circle; a sag takes the lower half.
        AiPoint2D p(x, m_angle < 0.0 ? centre.y + root : centre.y - root);
        if (grade) {
            AiPoint2D r = p - centre;
            r.normalize();
            AiPoint2D tangent(r.y, -r.x);
            *grade = std::fabs(tangent.x) > 1e-10 ? tangent.y / tangent.x : 0.0;
        }
        return p;
    }
    if (grade)
        *grade = 2.0 * m_a * t + m_g0;
    return AiPoint2D(m_points[0].x + t, m_points[0].y + m_a * t * t + m_g0 * t);
}

double TNVertCurve::endGrade() const {
    if (m_form == TNVertCurveForm_Parab)
        return 2.0 * m_a * m_staLength + m_g0;
    // The end tangent is perpendicular to the radius there, hence the grade -r.x / r.y; a vertical
    // tangent answers 0.
    AiPoint2D r = m_points[1] - m_points[2];
    r.normalize();
    return std::fabs(r.y) > 1e-10 ? -r.x / r.y : 0.0;
}

int TNVertCurve::prepare(const AiPoint2D pts[3], double p, int form, const char* owner, const char* singular,
                         double& g0, double& g1) {
    m_state = AxisShearKneeState_Unresolved;
    m_points[0] = pts[1];
    m_points[1] = pts[1];
    if (!(p >= 1e-10)) { // a NaN fails as well
        aiLogMessage(TNLogLevel_Error, "%s invalid input: P %lg", owner, p);
        return 1;
    }
    const AiPoint2D leg0 = pts[1] - pts[0];
    const AiPoint2D leg1 = pts[2] - pts[1];
    // Length is tested before direction, so a leg that is nearly a point is logged as singular and
    // not as reversed.
    if (!(leg0.length() >= kLegLimit)) {
        aiLogMessage(TNLogLevel_Error, "%s leg0.length %lg < limit %lg, %s", owner, leg0.length(), kLegLimit, singular);
        return 1;
    }
    if (!(leg1.length() >= kLegLimit)) {
        aiLogMessage(TNLogLevel_Error, "%s leg1.length %lg < limit %lg, %s", owner, leg1.length(), kLegLimit, singular);
        return 1;
    }
    if (!(leg0.x >= kLegLimit)) {
        aiLogMessage(TNLogLevel_Error, "%s leg0.x %lg < limit %lg, reverse direction", owner, leg0.x, kLegLimit);
        return 1;
    }
    if (!(leg1.x >= kLegLimit)) {
        aiLogMessage(TNLogLevel_Error, "%s leg1.x %lg < limit %lg, reverse direction", owner, leg1.x, kLegLimit);
        return 1;
    }
    m_form = form;
    g0 = leg0.y / leg0.x;
    g1 = leg1.y / leg1.x;
    if (std::fabs(g1 - g0) < kMinGradeChange)
        m_state = AxisShearKneeState_Reduced;
    return 0;
}

// With h half the deflection, the centre lies R / cos(h) and the tangent points lie R tan(h) from
// the knee. Example: R = 100 and a deflection of 0.1 give 100.125 and 5.004.
void TNVertCurve::buildArc(const AiPoint2D pts[3], double radius) {
    const AiPoint2D& knee = pts[1];
    AiPoint2D u0 = knee - pts[0];
    AiPoint2D u1 = pts[2] - knee;
    m_angle = aiAngleBetween2D(u0, u1);
    u0.normalize();
    u1.normalize();
    const double h = std::fabs(m_angle) / 2.0;
    const double c = std::cos(h);
    const double d = radius / (c > 1e-10 ? c : 1e-10); // knee to centre
    // The centre lies on the bisector's normal, on the side the polygon turns to; this is unit(u1 - u0),
    // written so that it stays exact for nearly parallel legs.
    AiPoint2D bisector = u0 + u1;
    bisector.normalize();
    AiPoint2D toCentre;
    if (m_angle > 0.0)
        toCentre.setPerpLeft(bisector);
    else
        toCentre.setPerpRight(bisector);
    m_radius = radius;
    m_points[2] = knee + toCentre * d;
    const double tangent = d * std::sin(h);
    m_points[0] = knee - u0 * tangent;
    m_points[1] = knee + u1 * tangent;
    m_staLength = m_points[1].x - m_points[0].x;
    m_state = AxisShearKneeState_Regular;
}

// L comes out as R |g1 - g0|, because a takes the sign of the grade change, and half of it lies
// either side of the knee. Example: g0 = 0.02, g1 = -0.03, R = 1000 give a = -0.0005 and L = 50;
// the start is 25 before and 0.5 below the knee, the end 25 after and 0.75 below.
void TNVertCurve::buildParabola(const AiPoint2D& knee, double g0, double g1, double radius) {
    m_radius = radius;
    m_g0 = g0;
    m_a = (g1 - g0 > 0.0 ? 0.5 : -0.5) / radius;
    const double L = (g1 - g0) / (2.0 * m_a);
    m_staLength = L;
    m_points[0] = knee - AiPoint2D(L / 2.0, g0 * L / 2.0);
    m_state = AxisShearKneeState_Regular;
    m_points[1] = m_points[0] + AiPoint2D(L, m_a * L * L + g0 * L);
}

// Both legs are straight lines through the knee, so scaling about it keeps the curve tangent to
// them. Grades and angles do not change; m_a does, and is left to the caller.
void TNVertCurve::scaleAroundKnee(const AiPoint2D& knee, double s) {
    m_radius *= s;
    m_staLength *= s;
    const int count = m_form == TNVertCurveForm_Parab ? 2 : 3; // a parabola has no centre
    for (int i = 0; i < count; ++i)
        m_points[i] = knee + (m_points[i] - knee) * s;
}

// Integrates sqrt(1 + g^2) over the grade g instead of over t, using dt = dg / (2a).
double TNVertCurve::unitParabolaLength() const {
    auto F = [](double g) { return 0.5 * (std::asinh(g) + g * std::sqrt(g * g + 1.0)); };
    const double g1 = 2.0 * m_a * m_staLength + m_g0;
    return std::fabs((F(g1) - F(m_g0)) / (2.0 * m_a));
}

int TNVertCurve::rejectIfNotFinite(const char* owner, double p, const AiPoint2D& knee) {
    // Building a parabola does not write m_points[2], so the centre is not tested for that form.
    const bool centre = m_form == TNVertCurveForm_Parab || isFiniteValue(m_points[2]);
    if (isFiniteValue(m_points[0]) && isFiniteValue(m_points[1]) && centre && isFiniteValue(m_radius) &&
        isFiniteValue(m_staLength) && isFiniteValue(m_curveLength) && isFiniteValue(m_a) && isFiniteValue(m_angle))
        return 0;
    m_state = AxisShearKneeState_Unresolved;
    m_points[0] = knee;
    m_points[1] = knee;
    aiLogMessage(TNLogLevel_Error, "%s invalid input: P %lg", owner, p);
    return 1;
}

int TNVertCurve::buildCurve(const AiPoint2D pts[3], double p, int form, int param, const char* owner,
                            const char* singular) {
    double g0 = 0.0, g1 = 0.0;
    if (prepare(pts, p, form, owner, singular, g0, g1))
        return 1;
    // A success without a curve: radius, lengths and coefficient are not written for it and must
    // not be read.
    if (m_state == AxisShearKneeState_Reduced)
        return 0;
    const AiPoint2D knee = pts[1];
    if (form != TNVertCurveForm_Parab) {
        if (param == TNVertCurveParam_Radius || param == TNVertCurveParam_KValue) {
            buildArc(pts, param == TNVertCurveParam_KValue ? 100.0 * p : p);
        } else {
            // Both lengths grow in proportion to R, so a unit arc is built and then scaled.
            // Example: a deflection of 0.1 and a wanted length of 20 give s = 200, and 0.1 * 200 =
            // 20.
            buildArc(pts, 1.0);
            double s = 1.0;
            if (param == TNVertCurveParam_Length)
                s = p / std::fmax(std::fabs(m_angle), 1e-10);
            else if (param == TNVertCurveParam_StaLen)
                s = p / std::fmax(m_points[1].x - m_points[0].x, 1e-10);
            scaleAroundKnee(knee, s);
        }
        m_curveLength = std::fabs(m_angle) * m_radius;
    } else if (param == TNVertCurveParam_Radius || param == TNVertCurveParam_KValue) {
        // K counts length per percent while grades are plain ratios, so R = 100 K: K = 10 means R
        // = 1000, and a change of 5 percent takes a station length of 50.
        buildParabola(knee, g0, g1, param == TNVertCurveParam_KValue ? 100.0 * p : p);
        m_curveLength = std::fabs(m_a) > 1e-10 ? aiParabolaArcLength(m_a, m_g0, m_staLength) : 0.0;
    } else {
        buildParabola(knee, g0, g1, 1.0);
        double s = 1.0;
        if (param == TNVertCurveParam_Length) {
            s = p / std::fmax(unitParabolaLength(), 1e-30);
            m_curveLength = p;
        } else if (param == TNVertCurveParam_StaLen) {
            s = p / std::fmax(m_staLength, 1e-10);
        }
        // R grows by s, so a = 0.5 / R shrinks by s; this must precede the arc length below, which
        // needs the new a.
        m_a /= s;
        scaleAroundKnee(knee, s);
        if (param == TNVertCurveParam_StaLen)
            m_curveLength = aiParabolaArcLength(m_a, m_g0, m_staLength);
    }
    return rejectIfNotFinite(owner, p, knee);
}

int AxisShearKneeItem::buildKnee(const AiPoint2D pts[3], double p, int form, int param) {
    return buildCurve(pts, p, form, param, "AxisShearKneeItem::buildKnee", "singulariy");
}

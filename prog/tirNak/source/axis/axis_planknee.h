// The knee of an intersection-point polygon: the transitions on both sides of its arc.
#ifndef TIRNAK_AXIS_AXIS_PLANKNEE_H
#define TIRNAK_AXIS_AXIS_PLANKNEE_H

#include "ai_string.h"
#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"

// Transition types of a knee node: what the value P of a transition means and which curve it is.
enum AxisPlanTransType {
    AxisPlanTransType_A = 0,       // clothoid, P is the parameter A
    AxisPlanTransType_Len = 1,     // clothoid, P is the length
    AxisPlanTransType_CCA = 2,     // compound clothoid from the neighbour knee's radius, P is A
    AxisPlanTransType_CCLen = 3,   // compound clothoid, P is its length
    AxisPlanTransType_ParA = 4,    // cubic parabola, P is A
    AxisPlanTransType_ParLen = 5,  // cubic parabola, P is the length
    AxisPlanTransType_SinusL = 6,  // sine curvature (exact tables), P is the length
    AxisPlanTransType_SinLApr = 7, // sine curvature (approximating tables), P is the length
    AxisPlanTransType_Count = 8
};

// "A" .. "SinLApr"; "unknown" for any other value.
const char* tnAxisPlanTransTypeName(int type);

// Knee systems.
enum AxisKneeSystem {
    AxisKneeSystem_Regular = 0,   // transition, arc, transition
    AxisKneeSystem_Reduced = 1,   // two clothoids meeting without an arc
    AxisKneeSystem_Linear = 2,    // deflection too small: no curve
    AxisKneeSystem_Unresolved = 3 //
};

// "Regular", "Reduced", "Linear", "Unresolved"; "unknown" for any other value.
const char* tnAxisKneeSystemName(int state);

// One transition of a knee. Sine-shaped transitions carry their curve as tables keyed by arc length; entry 0
// of every table is key 0 with value (0, 0), but the start direction (1, 0) (callers normalise directions).
class AxisPlanKneeTransition {
public:
    enum State { State_NotSet = 0, State_Plain = 1, State_Compound = 2, State_None = 3 };
    enum Kind { Kind_Clothoid = 0, Kind_CubicParabola = 1, Kind_ExactSine = 2, Kind_ApproxSine = 3 };

    AxisPlanKneeTransition()
        : m_tableSize(100), m_state(State_NotSet), m_mirrored(false), m_startOffset(0.0), m_kind(Kind_Clothoid),
          m_length(0.0), m_param(1.0) {}

    // Sine tables for curvature growing as (1 - cos(pi s / L)) / 2 / R from 0 to 1/R over the length L,
    // integrated step by step as circular arcs. Stores the table size (at least 2) and L; returns the
    // parameter sqrt(L R).
    double buildSinusL(double length, double radius);
    // The same tables from the approximating closed form, uniform in x and rescaled to end at L. Falls back
    // to the exact form, with a warning, where the closed form has no abscissa left (L/R above about 6.6).
    double buildSinLApr(double length, double radius);

    // Lengths x below run from the transition's start (its origin, or the start offset of a compound one).

    // Resets the direction to (1, 0); for a compound transition sets the frame at the start offset, in
    // which the local points and tangents are then told. A series error is appended to `errorText`.
    void setStartOffsetFrame(AIString* errorText);
    // Tangent angle that the curve with parameter A turns through until it reaches the radius R.
    double turnAngle(double param, double radius) const;
    // Length until the radius R; stored for the clothoid and the cubic parabola. The sine kinds answer the
    // length their tables were built for.
    double lengthFor(double param, double radius);
    // Point in the transition's own frame (before mirroring and placing); (0, 0) for no transition.
    AiPoint2D localPointAt(double x, AIString* errorText) const;
    // Point and unit tangent on the plan.
    AiPoint2D pointAt(double x, AIString* errorText) const;
    AiPoint2D directionAt(double x) const;
    // Tangent as directionAt; the curvature vector points to the side the curve turns to.
    void directionAndCurvatureAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const;
    // Radius where the transition ends; 0 for a cubic or sine curve that ends with no curvature.
    double endRadius() const;
    // Unsigned curvature at the arc length s of the curve.
    double curvatureAtArc(double s) const;

    int m_tableSize; // entries of the sine tables
    int m_state;
    AiPoint2D m_origin;    // the tangent point on the leg
    AiPoint2D m_direction; // unit; transition 1 along the incoming leg, transition 2 backwards along the outgoing
    bool m_mirrored;       // local y negated
    double m_startOffset;  // s0: arc length where a compound transition begins
    int m_kind;
    double m_length;
    double m_param;
    AiPoint2D m_offsetPoint; // the start-offset frame: point, unit tangent and left normal at s0
    AiPoint2D m_offsetDir;
    AiPoint2D m_offsetNormal;
    AiPointChain m_sinPoints;    // (x, y)
    AiPointChain m_sinDirs;      // unit tangents
    AiPointChain m_sinCurvAngle; // (curvature, tangent angle)

private:
    int prepareTables(double length);
    // The curve in its own frame at arc length s: point, unit tangent.
    AiPoint2D curvePoint(double s, AIString* errorText) const;
    AiPoint2D curveDirection(double s) const;
    // Local tangent in the start-offset frame, mirrored.
    AiPoint2D localDirectionAt(double x) const;
    AiPoint2D toPlan(const AiPoint2D& local) const;
};

// One knee: transition 1, arc, transition 2, built from the three intersection points around it.
class AxisPlanKneeItem {
public:
    AxisPlanKneeItem();

    // State Unresolved, arc angle 0, radius 1, lengths 0.
    void reset();

    // Builds the knee at `own` between the legs from `prev` and to `next`: 0 on success (Regular, Reduced or
    // Linear), 1 after a logged error. The neighbours' radii serve compound transitions. The steps: resolve
    // the transition parameters, check the legs and the deflection, reduce to clothoids where the transitions
    // alone turn too far, then take the lengths and place the knee on the plan.
    int buildKnee(const AiPoint2D& prev, const AiPoint2D& own, const AiPoint2D& next, int t1, int t2, double p1,
                  double r, double p2, const AIString& name, double prevRadius, double nextRadius);

    // Position at the length x from the first tangent point; tangent and curvature vector when asked.
    // A Linear or unresolved knee answers (0, 0) and leaves the outputs alone.
    AiPoint2D evalAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const;
    // Regular: the intersection of the arc's end tangents; otherwise the arc start.
    AiPoint2D getArcTangentPoint() const;
    // |angle R| for a Regular knee, else 0.
    double arcLength() const;
    // Curve length: transitions and arc.
    double curveLength() const;
    bool hasCurve() const { return m_state == AxisKneeSystem_Regular || m_state == AxisKneeSystem_Reduced; }

    int m_state;
    AIString m_name;
    AxisPlanKneeTransition m_trans1;
    AxisPlanKneeTransition m_trans2;
    AiPoint2D m_arcStart;
    AiPoint2D m_arcCentre;
    double m_arcAngle; // radians, positive for a left turn
    double m_radius;
    double m_startLength; // plan length at the first and the second tangent point
    double m_endLength;

private:
    struct KneeBuild;
    enum LegCheck { Legs_Invalid, Legs_Straight, Legs_Curved };

    // Each step logs its failure and answers false (Legs_Invalid).
    void startBuild(KneeBuild& b, const AiPoint2D& own, int t1, int t2, double r, const AIString& name);
    bool resolveTransitionParams(KneeBuild& b);
    bool resolveCompoundParam(KneeBuild& b, int i);
    LegCheck checkLegsAndDeflection(KneeBuild& b, const AiPoint2D& prev, const AiPoint2D& own, const AiPoint2D& next);
    bool reduceToClothoids(KneeBuild& b);
    bool resolveTransitionLengths(KneeBuild& b);
    bool placeOnPlan(KneeBuild& b, const AiPoint2D& own);
};

#endif

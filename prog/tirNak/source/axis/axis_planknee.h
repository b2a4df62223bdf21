// The knee of an intersection-point polygon: the transitions on both sides of its arc.
#ifndef TIRNAK_AXIS_AXIS_PLANKNEE_H
#define TIRNAK_AXIS_AXIS_PLANKNEE_H

#include "ai_point2d.h"
#include "ai_pointchain.h"

// One transition of a knee. Sine-shaped transitions carry their curve as tables keyed by arc length; entry 0
// of every table is key 0 with value (0, 0), the start direction included (callers normalise directions).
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
};

#endif

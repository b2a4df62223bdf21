/*
 * Rounds one corner of a plan polyline with a transition, a circular arc and a second transition,
 * and evaluates the result by length. buildKnee hands one KneeBuild through a fixed order of
 * steps: parameters, leg checks, reduction when the transitions alone turn too far, lengths,
 * placement. Later steps read what earlier ones stored, and a failing step logs its reason and
 * ends the build with 1. Both transitions are described from their leg towards the arc, so evalAt
 * runs the second one backwards. The sine forms live in tables keyed by length, which must be
 * built before a turn or length is asked for.
 */
#include "axis/axis_planknee.h"

#include "axis/tn_clothoid.h"
#include "axis/tn_cubicparabola.h"
#include "model/tn_log.h"

#include <cmath>

namespace {

const double TwoPiSquared = 19.739208802178716;
const double MinDeflection = 1.7453292519943296e-05; // radians (0.001 degree): below, the legs run straight on
const double MaxDeflection = 3.0543261909900763;     // radians (175 degrees)
const double MaxDeflectionDeg = MaxDeflection * 180.0 / AI_PI; // degrees, as the message tells the limit
const double MinLegLength = 1e-5;                              // m: a shorter leg has no direction
// m: radii, transition parameters and lengths below count as zero.
const double MinLength = 1e-10;
// m^2: floor of products of two lengths (L R, A^2).
const double MinArea = 1e-10;
// 1/m: below, a transition ends straight (no end radius).
const double MinCurvature = 1e-10;
// m^2: floor of 2 A^2 where a compound transition's start angle is taken.
const double MinStartOffsetArea = 1e-5;
// Sine of half a table step's turn below which its chord is the step itself.
const double MinHalfAngleSine = 1e-20;

// How the value P of a transition type is given.
enum InputMode { Input_Param = 0, Input_Length = 1, Input_CompoundParam = 2, Input_CompoundLength = 3 };

// The clothoid types, plain and compound, and values outside the table share the default.
// modeOfType tells separately how P is given, so a new type needs a look at both switches.
int kindOfType(int type) {
    switch (type) {
        case AxisPlanTransType_ParA:
        case AxisPlanTransType_ParLen:
            return AxisPlanKneeTransition::Kind_CubicParabola;
        case AxisPlanTransType_SinusL:
            return AxisPlanKneeTransition::Kind_ExactSine;
        case AxisPlanTransType_SinLApr:
            return AxisPlanKneeTransition::Kind_ApproxSine;
        default:
            return AxisPlanKneeTransition::Kind_Clothoid;
    }
}

// A type outside the table (only from a file) reads as a clothoid by parameter.
int modeOfType(int type) {
    switch (type) {
        case AxisPlanTransType_Len:
        case AxisPlanTransType_ParLen:
        case AxisPlanTransType_SinusL:
        case AxisPlanTransType_SinLApr:
            return Input_Length;
        case AxisPlanTransType_CCA:
            return Input_CompoundParam;
        case AxisPlanTransType_CCLen:
            return Input_CompoundLength;
        default:
            return Input_Param;
    }
}

// Compound modes begin at the neighbour's radius instead of a straight, which is why they need
// m_startOffset.
bool isCompound(int mode) {
    return mode == Input_CompoundParam || mode == Input_CompoundLength;
}

// Quarter turn to the left with the length kept: (1, 0) becomes (0, 1). Applied to a tangent it
// gives the side on which the centre of a left turn lies.
AiPoint2D perpLeft(const AiPoint2D& v) {
    return AiPoint2D(-v.y, v.x);
}

AiPoint2D perpRight(const AiPoint2D& v) {
    return AiPoint2D(v.y, -v.x);
}

AiPoint2D rotatedByDir(const AiPoint2D& p, const AiPoint2D& d) {
    AiPoint2D r;
    r.setRotatedByDir(p, d);
    return r;
}

} // namespace

// The type is the index, so the texts must stay in the order of the type values. A type added
// without a text would leave a null entry here.
const char* tnAxisPlanTransTypeName(int type) {
    static const char* const names[AxisPlanTransType_Count] = {"A",    "Len",    "CCA",    "CCLen",
                                                               "ParA", "ParLen", "SinusL", "SinLApr"};
    return type >= 0 && type < AxisPlanTransType_Count ? names[type] : "unknown";
}

const char* tnAxisKneeSystemName(int state) {
    switch (state) {
        case AxisKneeSystem_Regular:
            return "Regular";
        case AxisKneeSystem_Reduced:
            return "Reduced";
        case AxisKneeSystem_Linear:
            return "Linear";
        case AxisKneeSystem_Unresolved:
            return "Unresolved";
        default:
            return "unknown";
    }
}

// Gives the three sine tables the same row count, so that one index addresses point, tangent and
// curvature with angle of the same station. At least two rows are kept because the builders divide
// by n - 1. The length stored here is the one lengthFor later answers for the sine kinds.
int AxisPlanKneeTransition::prepareTables(double length) {
    if (m_tableSize < 2)
        m_tableSize = 2;
    m_length = length;
    int n = m_tableSize;
    AiPointChain* chains[3] = {&m_sinPoints, &m_sinDirs, &m_sinCurvAngle};
    for (AiPointChain* chain : chains) {
        chain->clear();
        chain->setCount2D(n, true);
    }
    // The curve starts along x: a zero start direction would bend the interpolated tangents near the start.
    m_sinDirs.m_points2D[0].set(1.0, 0.0);
    return n;
}

double AxisPlanKneeTransition::buildSinusL(double length, double radius) {
    int n = prepareTables(length);
    // A zero length would divide by zero: the curve then stays a point at the origin. A zero radius is
    // raised as in the approximating form.
    bool degenerate = !(std::fabs(length) >= MinLength);
    if (std::fabs(radius) < MinLength)
        radius = MinLength;
    double h = length / (n - 1);
    auto curvature = [length, radius](double s) { return (1.0 - std::cos(AI_PI * s / length)) / 2.0 / radius; };
    AiPoint2D position;
    double angle = 0.0;
    for (int i = 1; i < n; ++i) {
        double s = i * h;
        double kappa = 0.0;
        if (!degenerate) {
            // The step is taken as a small circular arc with the curvature at its middle. Its
            // chord points along the angle at half the turn and is shorter than h by sin(half) /
            // half.
            double delta = curvature(s - h / 2.0) * h;
            double half = delta / 2.0;
            // The first steps of a flat curve can turn by practically nothing; the limit avoids
            // dividing zero by zero.
            double chord = std::sin(half) < MinHalfAngleSine ? h : h * std::sin(half) / half;
            position += AiPoint2D(std::cos(angle + half), std::sin(angle + half)) * chord;
            angle += delta;
            kappa = curvature(s);
        }
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = degenerate ? 0.0 : s;
        m_sinPoints.m_points2D[i] = position;
        m_sinDirs.m_points2D[i].set(std::cos(angle), std::sin(angle));
        m_sinCurvAngle.m_points2D[i].set(kappa, angle);
    }
    return std::sqrt(std::fmax(length * radius, MinArea));
}

// Tabulates the curve as y over x instead of integrating it. d is the extent along x, a little
// shorter than the length: L = 100 and R = 500 give about 99.909. The rows are equally spaced in
// x, so their length keys have to be summed from the chords.
double AxisPlanKneeTransition::buildSinLApr(double length, double radius) {
    if (radius < MinLength)
        radius = MinLength;
    double d = length - 0.0226689447 * length * length * length / (radius * radius);
    // d falls to zero once L reaches about 6.64 R, and y over x cannot describe the curve there. A
    // length near zero is kept out of this branch, as it is no sign of a curve too long for its
    // radius.
    if (!(d >= MinLength) && std::fabs(length) >= MinLength) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: AxisPlanKneeTransition::buildSinLApr length %lg too long for radius %lg, exact sine "
                     "transition used",
                     length, radius);
        return buildSinusL(length, radius);
    }
    int n = prepareTables(length);
    // With the long curves gone to buildSinusL, what gets here has practically no length.
    // Returning now avoids the divisions by d and by the summed length.
    if (!(d >= MinLength))
        return std::sqrt(std::fmax(length * radius, MinArea));
    double total = 0.0;
    AiPoint2D previous;
    for (int i = 1; i < n; ++i) {
        double x = static_cast<double>(i) / (n - 1) * d;
        double scale = d * d / radius;
        double y = (x * x / (4.0 * d * d) - (1.0 - std::cos(AI_PI * x / d)) / TwoPiSquared) * scale;
        double slope = (x / (2.0 * d * d) - std::sin(AI_PI * x / d) / (TwoPiSquared * d)) * scale;
        AiPoint2D point(x, y);
        // Chord sums fall slightly short of the true arc length, hence the rescaling after the
        // loop.
        total += point.distanceTo(previous);
        previous = point;
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = total;
        m_sinPoints.m_points2D[i] = point;
        m_sinDirs.m_points2D[i].set(1.0, slope);
        m_sinCurvAngle.m_points2D[i].set((1.0 - std::cos(AI_PI * total / length)) / 2.0 / radius, std::atan(slope));
    }
    // Rescale the keys so that the table ends exactly at L.
    double factor = length / total;
    for (int i = 1; i < n - 1; ++i)
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = m_sinPoints.m_values[i] * factor;
    // Set directly rather than by the factor, so that rounding cannot leave the last key beside L
    // and a lookup at the full length outside the table.
    m_sinPoints.m_values[n - 1] = m_sinDirs.m_values[n - 1] = m_sinCurvAngle.m_values[n - 1] = length;
    // The curvatures above were taken at the unscaled keys, so the last one misses 1/R slightly.
    // endRadius reads this row and would otherwise answer a radius a little off R.
    m_sinCurvAngle.m_points2D[n - 1].x = 1.0 / radius;
    return std::sqrt(std::fmax(length * radius, MinArea));
}

// ---- transition operations ----------------------------------------------------------------------------

void AxisPlanKneeTransition::setStartOffsetFrame(AIString* errorText) {
    // Prepares the frame in which a compound transition starts at (0, 0) heading along x, although
    // its curve begins at m_startOffset on the clothoid. It needs the final m_param and
    // m_startOffset and must run before localPointAt. With offset 40 and A^2 = 20000 the clothoid
    // has already turned 1600 / 40000 = 0.04 rad at that point. The plan direction set here is
    // provisional; placeOnPlan replaces it.
    m_direction.set(1.0, 0.0);
    if (m_startOffset > 0.0 && m_state != State_None) {
        m_offsetPoint = tnClothoidPoint(m_startOffset, m_param, errorText);
        double tau0 = m_startOffset * m_startOffset / std::fmax(2.0 * m_param * m_param, MinStartOffsetArea);
        m_offsetDir.set(std::cos(tau0), std::sin(tau0));
        m_offsetNormal = perpLeft(m_offsetDir);
    }
}

// Turn from the zero-curvature point to the given radius. For a compound transition this includes
// the part before its start, which reduceToClothoids takes off. The sine kinds ignore both
// arguments and answer the last angle of their table.
double AxisPlanKneeTransition::turnAngle(double param, double radius) const {
    if (m_state == State_None)
        return 0.0;
    radius = std::fmax(radius, MinLength);
    switch (m_kind) {
        case Kind_Clothoid:
            return param * param / (2.0 * radius * radius);
        case Kind_CubicParabola:
            return tnCubicParabolaAngle(param, radius);
        default:
            return m_sinCurvAngle.count() > 0 ? m_sinCurvAngle.m_points2D[m_sinCurvAngle.count() - 1].y : 0.0;
    }
}

// Stores the length as well as returning it. For a clothoid it counts from the zero-curvature
// point, so a caller with a compound transition must subtract the start offset itself.
double AxisPlanKneeTransition::lengthFor(double param, double radius) {
    radius = std::fmax(radius, MinLength);
    switch (m_kind) {
        case Kind_Clothoid:
            m_length = param * param / radius;
            break;
        case Kind_CubicParabola:
            m_length = tnCubicParabolaLength(param, radius);
            break;
        default:
            // The table builder stored the length; answering A here would place the knee along a curve of the
            // wrong length.
            break;
    }
    return m_length;
}

// s counts from the zero-curvature point, not from the start of the transition; callers add
// m_startOffset first. The same holds for curveDirection and curvatureAtArc.
AiPoint2D AxisPlanKneeTransition::curvePoint(double s, AIString* errorText) const {
    switch (m_kind) {
        case Kind_Clothoid:
            return tnClothoidPoint(s, m_param, errorText);
        case Kind_CubicParabola:
            return tnCubicParabolaPoint(s, m_param);
        default: {
            AiPoint2D p;
            if (!m_sinPoints.getSmoothPoint2D(s, p))
                return AiPoint2D();
            return p;
        }
    }
}

AiPoint2D AxisPlanKneeTransition::curveDirection(double s) const {
    switch (m_kind) {
        case Kind_Clothoid:
            return tnClothoidDirection(s, m_param);
        case Kind_CubicParabola:
            return tnCubicParabolaDirection(s, m_param);
        default: {
            AiPoint2D d(1.0, 0.0);
            if (!m_sinDirs.getSmoothPoint2D(s, d))
                d.set(1.0, 0.0);
            // Interpolated tangents are not of unit length, and buildSinLApr stores (1, slope)
            // unnormalised.
            d.normalize();
            return d;
        }
    }
}

double AxisPlanKneeTransition::curvatureAtArc(double s) const {
    switch (m_kind) {
        case Kind_Clothoid:
            return s / std::fmax(m_param * m_param, MinArea);
        case Kind_CubicParabola:
            return tnCubicParabolaCurvature(s, m_param);
        default: {
            AiPoint2D k;
            return m_sinCurvAngle.getSmoothPoint2D(s, k) ? k.x : 0.0;
        }
    }
}

// Point in the transition's own frame, as if it turned left. m_mirrored is left to pointAt,
// because placeOnPlan needs the unmirrored end points for its construction. An absent transition
// answers the origin, so its start and end coincide.
AiPoint2D AxisPlanKneeTransition::localPointAt(double x, AIString* errorText) const {
    if (m_state == State_None)
        return AiPoint2D();
    AiPoint2D p = curvePoint(x + m_startOffset, errorText);
    if (m_startOffset > 0.0) {
        // Moves the offset point to the origin and turns its tangent onto the x axis, by
        // projecting on the two axes of the offset frame.
        AiPoint2D q = p - m_offsetPoint;
        return AiPoint2D(q.dot(m_offsetDir), q.dot(m_offsetNormal));
    }
    return p;
}

// Unlike localPointAt, this already applies the mirroring, so directionAt has only to turn the
// result into the plan.
AiPoint2D AxisPlanKneeTransition::localDirectionAt(double x) const {
    AiPoint2D t = curveDirection(x + m_startOffset);
    if (m_startOffset > 0.0)
        t.set(t.dot(m_offsetDir), t.dot(m_offsetNormal));
    if (m_mirrored)
        t.y = -t.y;
    return t;
}

AiPoint2D AxisPlanKneeTransition::toPlan(const AiPoint2D& local) const {
    return m_direction * local.x + perpLeft(m_direction) * local.y;
}

AiPoint2D AxisPlanKneeTransition::pointAt(double x, AIString* errorText) const {
    AiPoint2D l = localPointAt(x, errorText);
    if (m_mirrored)
        l.y = -l.y;
    return m_origin + toPlan(l);
}

AiPoint2D AxisPlanKneeTransition::directionAt(double x) const {
    return toPlan(localDirectionAt(x));
}

// The curvature vector has the length 1/r and points to the centre. The curvature value itself
// does not know about mirroring, so the side is chosen here.
void AxisPlanKneeTransition::directionAndCurvatureAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const {
    AiPoint2D t = directionAt(x);
    if (tangent)
        *tangent = t;
    if (curvature) {
        AiPoint2D k = t * curvatureAtArc(x + m_startOffset);
        *curvature = m_mirrored ? perpRight(k) : perpLeft(k);
    }
}

// Radius at the arc end of the transition. The start offset is added because curvature grows from
// the zero-curvature point: A^2 = 20000, length 60 and offset 40 give 20000 / 100 = 200. For the
// other kinds 0 means that the end is straight.
double AxisPlanKneeTransition::endRadius() const {
    double s = m_length + m_startOffset;
    if (m_kind == Kind_Clothoid)
        return m_param * m_param / std::fmax(s, MinLength);
    double k = 0.0;
    if (m_kind == Kind_CubicParabola)
        k = tnCubicParabolaCurvature(s, m_param);
    else if (m_sinCurvAngle.count() > 0)
        k = m_sinCurvAngle.m_points2D[m_sinCurvAngle.count() - 1].x;
    return std::fabs(k) > MinCurvature ? 1.0 / k : 0.0;
}

// ---- knee ---------------------------------------------------------------------------------------------

AxisPlanKneeItem::AxisPlanKneeItem()
    : m_state(AxisKneeSystem_Unresolved), m_arcAngle(0.0), m_radius(1.0), m_startLength(0.0), m_endLength(0.0) {}

void AxisPlanKneeItem::reset() {
    m_state = AxisKneeSystem_Unresolved;
    m_arcAngle = 0.0;
    m_radius = 1.0;
    m_startLength = 0.0;
    m_endLength = 0.0;
}

// The values the build steps hand on: per transition (0 before the arc, 1 after it) how P is given, P itself,
// the resolved parameter, the neighbour's radius, the turn and the length; for the knee the deflection.
struct AxisPlanKneeItem::KneeBuild {
    // These point at the item's own two transitions, so the steps write their results straight
    // into the item while looping over both sides.
    AxisPlanKneeTransition* trans[2];
    int modes[2];
    double values[2];
    double params[2];
    double neighbourRadius[2];
    double tau[2];
    double lengths[2];
    double radius;     // R as given
    double workRadius; // R, or the radius of a Reduced knee
    double turn;       // signed deflection, radians
    double u;          // |turn|
    AiPoint2D g0;      // incoming leg
    const AIString* name;
    AIString context;
};

// Returns the number of errors, 0 or 1; a knee that runs straight on is no error and becomes
// Linear. prevRadius and nextRadius matter only to the compound types.
int AxisPlanKneeItem::buildKnee(const AiPoint2D& prev, const AiPoint2D& own, const AiPoint2D& next, int t1, int t2,
                                double p1, double r, double p2, const AIString& name, double prevRadius,
                                double nextRadius) {
    KneeBuild b;
    startBuild(b, own, t1, t2, r, name);
    // Written as a negated comparison so that a NaN radius is refused too; the checks of legs and
    // deflection do the same.
    if (!(r >= MinLength)) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee invalid input: R(%lg) < 1.0E-10 %s", r,
                     b.context.text());
        return 1;
    }
    // A negative or NaN value counts as zero, which means no transition on that side.
    b.values[0] = p1 > 0.0 ? p1 : 0.0;
    b.values[1] = p2 > 0.0 ? p2 : 0.0;
    b.neighbourRadius[0] = prevRadius;
    b.neighbourRadius[1] = nextRadius;
    // Comes before the leg checks since it needs nothing but R, P and the neighbours. A wrong
    // compound input is therefore reported even where the legs run straight on.
    if (!resolveTransitionParams(b))
        return 1;
    switch (checkLegsAndDeflection(b, prev, own, next)) {
        case Legs_Invalid:
            return 1;
        case Legs_Straight:
            m_state = AxisKneeSystem_Linear;
            m_arcStart = own;
            m_arcCentre = own;
            return 0;
        default:
            break;
    }
    if (!reduceToClothoids(b) || !resolveTransitionLengths(b) || !placeOnPlan(b, own))
        return 1;
    return 0;
}

// Clears what a former build left in the transitions. The start offset matters most: it is set
// again only for compound types, and an old value would shift a plain transition along its curve.
void AxisPlanKneeItem::startBuild(KneeBuild& b, const AiPoint2D& own, int t1, int t2, double r, const AIString& name) {
    b.trans[0] = &m_trans1;
    b.trans[1] = &m_trans2;
    const int types[2] = {t1, t2};
    for (int i = 0; i < 2; ++i) {
        AxisPlanKneeTransition& t = *b.trans[i];
        t.m_state = AxisPlanKneeTransition::State_NotSet;
        t.m_mirrored = false;
        t.m_length = 0.0;
        t.m_param = 1.0;
        t.m_startOffset = 0.0;
        t.m_kind = kindOfType(types[i]);
        b.modes[i] = modeOfType(types[i]);
    }
    b.radius = r;
    b.workRadius = r;
    b.name = &name;
    m_name = name;
    if (!name.isBlank())
        b.context.appendFormat("(Node '%s')", name.text());
    m_state = AxisKneeSystem_Unresolved;
    // Stays R as given, even for a Reduced knee, whose radius is kept in workRadius only.
    m_radius = r;
    m_trans1.m_origin = own;
    m_trans2.m_origin = own;
}

// Turns P into the curve parameter for R. A length of 60 at R = 200 gives the clothoid parameter
// sqrt(12000), about 109.54. The sine types build their tables here, which turnAngle and lengthFor
// rely on later.
bool AxisPlanKneeItem::resolveTransitionParams(KneeBuild& b) {
    const double r = b.radius;
    for (int i = 0; i < 2; ++i) {
        AxisPlanKneeTransition& t = *b.trans[i];
        const double p = b.values[i];
        // Absence is recorded in the state because the parameter cannot show it: for a clothoid
        // given by length, P = 0 still yields sqrt(MinArea) = 1e-5.
        if (p < MinLength)
            t.m_state = AxisPlanKneeTransition::State_None;
        else if (!isCompound(b.modes[i]))
            t.m_state = AxisPlanKneeTransition::State_Plain;
        switch (b.modes[i]) {
            case Input_Param:
                b.params[i] = p;
                break;
            case Input_Length:
                if (t.m_kind == AxisPlanKneeTransition::Kind_Clothoid)
                    b.params[i] = std::sqrt(std::fmax(p * r, MinArea));
                else if (t.m_kind == AxisPlanKneeTransition::Kind_CubicParabola)
                    b.params[i] = tnCubicParabolaParam(p, r, b.name->text());
                else if (t.m_kind == AxisPlanKneeTransition::Kind_ExactSine)
                    b.params[i] = t.buildSinusL(p, r);
                else
                    b.params[i] = t.buildSinLApr(p, r);
                break;
            default:
                if (!resolveCompoundParam(b, i))
                    return false;
                break;
        }
        t.m_param = b.params[i];
    }
    return true;
}

// A compound transition runs from the neighbour's radius to R: it starts at an offset along the clothoid.
bool AxisPlanKneeItem::resolveCompoundParam(KneeBuild& b, int i) {
    AxisPlanKneeTransition& t = *b.trans[i];
    const double p = b.values[i];
    const double r = b.radius;
    const double d = b.neighbourRadius[i] - r;
    // The neighbour's radius must exceed R, as curvature can only grow towards the arc. This is
    // demanded even when P is zero.
    if (!(d >= MinLength)) {
        if (i == 0)
            aiLogMessage(TNLogLevel_Error,
                         "AxisPlanKneeItem::buildKnee type CCLen only R decreasing with Cl 1 implemented yet, %s",
                         b.context.text());
        else
            aiLogMessage(TNLogLevel_Error,
                         "AxisPlanKneeItem::buildKnee type CCLen only R increasing with Cl 2 implemented yet, %s",
                         b.context.text());
        return false;
    }
    if (t.m_state != AxisPlanKneeTransition::State_None)
        t.m_state = AxisPlanKneeTransition::State_Compound;
    if (b.modes[i] == Input_CompoundLength) {
        // The offset s0 follows from s0 Rn = (s0 + L) R, both sides being A^2. With L = 60, R =
        // 200 and a neighbour of 500 it is 60 * 200 / 300 = 40, and A = sqrt(100 * 200) = 141.42.
        // Check: 20000 / 40 = 500 and 20000 / 100 = 200.
        t.m_startOffset = p * r / d;
        b.params[i] = std::sqrt((t.m_startOffset + p) * r);
    } else {
        // With A given, the clothoid reaches the neighbour's radius at the length A^2 / Rn.
        t.m_startOffset = p * p / std::fmax(b.neighbourRadius[i], MinLength);
        b.params[i] = p;
    }
    return true;
}

AxisPlanKneeItem::LegCheck AxisPlanKneeItem::checkLegsAndDeflection(KneeBuild& b, const AiPoint2D& prev,
                                                                    const AiPoint2D& own, const AiPoint2D& next) {
    b.g0 = own - prev;
    const AiPoint2D g1 = next - own;
    const double leg0 = b.g0.length(), leg1 = g1.length();
    if (!(leg0 >= MinLegLength)) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee leg0.length %lg < limit %lg, singulariy %s", leg0,
                     MinLegLength, b.context.text());
        return Legs_Invalid;
    }
    if (!(leg1 >= MinLegLength)) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee leg1.length %lg < limit %lg, singulariy %s", leg1,
                     MinLegLength, b.context.text());
        return Legs_Invalid;
    }
    // Signed angle from leg to leg; a negative one is a right turn, which placeOnPlan builds as a
    // left turn and mirrors. The limits on its size also keep the cotangent used there finite,
    // since it grows without bound towards 0 and towards pi.
    b.turn = aiAngleBetween2D(b.g0, g1);
    b.u = std::fabs(b.turn);
    if (b.u < MinDeflection)
        return Legs_Straight;
    if (!(b.u <= MaxDeflection)) {
        aiLogMessage(TNLogLevel_Error,
                     "AxisPlanKneeItem::buildKnee leg angle %lf (deg %lf) exceeds limit %lf (deg %lf) %s", b.turn,
                     b.turn * 180.0 / AI_PI, MaxDeflection, MaxDeflectionDeg, b.context.text());
        return Legs_Invalid;
    }
    return Legs_Curved;
}

// Regular when the transitions turn through less than the deflection; otherwise Reduced: two clothoids at
// the radius at which they alone turn through it.
bool AxisPlanKneeItem::reduceToClothoids(KneeBuild& b) {
    for (int i = 0; i < 2; ++i) {
        b.tau[i] = b.trans[i]->turnAngle(b.params[i], b.radius);
        if (b.trans[i]->m_state == AxisPlanKneeTransition::State_Compound)
            b.tau[i] -= b.params[i] * b.params[i] / (2.0 * b.neighbourRadius[i] * b.neighbourRadius[i]);
    }
    m_state = AxisKneeSystem_Regular;
    b.workRadius = b.radius;
    const double u = b.u;
    // Equality stays Regular, with an arc of angle zero.
    if (!(b.tau[0] + b.tau[1] > u))
        return true;
    if (isCompound(b.modes[0]) || isCompound(b.modes[1])) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee type CC no 'reduced' system implemented, %s",
                     b.context.text());
        return false;
    }
    // The kinds are compared even for a side without a transition, so an absent cubic parabola
    // also rules out the reduction.
    if (m_trans1.m_kind != AxisPlanKneeTransition::Kind_Clothoid ||
        m_trans2.m_kind != AxisPlanKneeTransition::Kind_Clothoid) {
        aiLogMessage(TNLogLevel_Error,
                     "AxisPlanKneeItem::buildKnee 'reduced' system only with clothoide implemented, %s",
                     b.context.text());
        return false;
    }
    m_state = AxisKneeSystem_Reduced;
    const double a1 = b.params[0], a2 = b.params[1];
    const double* values = b.values;
    if (b.modes[0] == Input_Param && b.modes[1] == Input_Param) {
        // Solves (A1^2 + A2^2) / (2 R^2) = u. With both parameters 100 and u = 0.2 the radius
        // becomes sqrt(50000), about 223.6.
        b.workRadius = std::sqrt((a1 * a1 + a2 * a2) / (2.0 * u));
    } else if (b.modes[0] == Input_Length && b.modes[1] == Input_Length) {
        // Solves (L1 + L2) / (2 R) = u. Two lengths of 60 at R = 200 would turn 0.3 rad; for u =
        // 0.2 the radius grows to 120 / 0.4 = 300. The lengths are kept, so the parameters have to
        // follow the new radius.
        b.workRadius = (values[0] + values[1]) / (2.0 * u);
        b.params[0] = std::sqrt(values[0] * b.workRadius);
        b.params[1] = std::sqrt(b.workRadius * values[1]);
    } else if (b.modes[0] == Input_Length) {
        // One side keeps its length L, the other its parameter A. The unknown is the other side's
        // length q = A^2 / R, from q^2 + L q = 2 u A^2. With L = 60, A = 100 and u = 0.2, q = 70 -
        // 30 = 40 and R = 250; the turns are then 0.12 + 0.08 = 0.2.
        b.workRadius =
            a2 * a2 /
            std::fmax(std::sqrt(2.0 * u * a2 * a2 + values[0] * values[0] / 4.0) - values[0] / 2.0, MinLength);
        b.params[0] = std::sqrt(values[0] * b.workRadius);
    } else {
        b.workRadius =
            a1 * a1 /
            std::fmax(std::sqrt(2.0 * u * a1 * a1 + values[1] * values[1] / 4.0) - values[1] / 2.0, MinLength);
        b.params[1] = std::sqrt(b.workRadius * values[1]);
    }
    m_trans1.m_param = b.params[0];
    m_trans2.m_param = b.params[1];
    return true;
}

// Must follow the reduction, because frames and lengths depend on the final parameters and on
// workRadius.
bool AxisPlanKneeItem::resolveTransitionLengths(KneeBuild& b) {
    // A Reduced knee has no arc.
    m_arcAngle = m_state == AxisKneeSystem_Regular ? b.u - (b.tau[0] + b.tau[1]) : 0.0;
    m_trans1.m_mirrored = false;
    AIString error;
    for (int i = 0; i < 2; ++i) {
        b.trans[i]->setStartOffsetFrame(&error);
        if (!error.isEmpty()) {
            aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee %s", error.text());
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        AxisPlanKneeTransition& t = *b.trans[i];
        if (t.m_state == AxisPlanKneeTransition::State_None)
            t.m_length = 0.0;
        else if (b.modes[i] == Input_CompoundLength)
            t.m_length = b.values[i];
        else if (b.modes[i] == Input_CompoundParam)
            t.m_length = t.lengthFor(b.params[i], b.workRadius) - t.m_startOffset; // from the start offset to R
        else
            t.lengthFor(b.params[i], b.workRadius);
        b.lengths[i] = t.m_length;
    }
    return true;
}

// Constructs a left turn locally (x along the incoming leg, the IP at the origin), mirrors a right turn, then
// turns and moves the knee onto the incoming leg at `own`.
bool AxisPlanKneeItem::placeOnPlan(KneeBuild& b, const AiPoint2D& own) {
    const double u = b.u;
    AIString error;
    AiPoint2D e1 = m_trans1.localPointAt(b.lengths[0], &error);
    // The normal at the end of the first transition leads to the centre. In a Reduced knee tau
    // still belongs to the given R, so n1 is used for Regular only.
    AiPoint2D n1 = perpLeft(AiPoint2D(std::cos(b.tau[0]), std::sin(b.tau[0])));
    AiPoint2D e2 = m_trans2.localPointAt(b.lengths[1], &error);
    if (!error.isEmpty()) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee %s", error.text());
        return false;
    }
    AiPoint2D f2;
    // Leads from the outer end of the second transition to its arc end. Negating x turns the curve
    // into one that arrives along x, and the rotation by u aligns it with the outgoing leg.
    f2.setRotated(AiPoint2D(-e2.x, e2.y), u);
    AiPoint2D centre, v;
    if (m_state == AxisKneeSystem_Regular) {
        centre = e1 + n1 * b.workRadius;
        // Arc end minus f2 is the point where the knee meets the outgoing leg, still measured from
        // the knee's start.
        v = aiRotate2DAround(e1, centre, m_arcAngle) - f2;
    } else {
        v = e1 - f2;
    }
    // Shift along x that brings the intersection of the legs to the origin: the outgoing leg
    // through v meets the x axis at v.x - v.y cot(u). For an arc alone with R = 100 and u = pi /
    // 2, v is (100, 100) and a is -100, so the knee runs from (-100, 0) to (0, 100).
    const double a = std::tan(AI_PI / 2.0 - u) * v.y - v.x;
    m_trans1.m_origin.set(a, 0.0);
    m_trans1.m_direction.set(1.0, 0.0);
    // The second transition starts on the outgoing leg and looks back along it; seen that way, a
    // left turn bends to the right.
    m_trans2.m_mirrored = true;
    m_trans2.m_origin.set(v.x + a, v.y);
    m_trans2.m_direction.set(-std::cos(u), -std::sin(u));
    // A Reduced knee keeps the junction of its clothoids as arc start and centre.
    m_arcStart.set(e1.x + a, e1.y);
    if (m_state == AxisKneeSystem_Regular)
        m_arcCentre.set(centre.x + a, centre.y);
    else
        m_arcCentre = m_arcStart;
    // Reflects the finished left turn in the incoming leg. This has to happen before the rotation,
    // while that leg is still the x axis.
    if (b.turn < 0.0) {
        for (AxisPlanKneeTransition* t : b.trans) {
            t->m_origin.y = -t->m_origin.y;
            t->m_direction.y = -t->m_direction.y;
            t->m_mirrored = !t->m_mirrored;
        }
        m_arcStart.y = -m_arcStart.y;
        m_arcCentre.y = -m_arcCentre.y;
        m_arcAngle = -m_arcAngle;
    }
    AiPoint2D d0 = b.g0;
    d0.normalize();
    for (AxisPlanKneeTransition* t : b.trans) {
        t->m_origin = own + rotatedByDir(t->m_origin, d0);
        t->m_direction = rotatedByDir(t->m_direction, d0);
    }
    m_arcStart = own + rotatedByDir(m_arcStart, d0);
    m_arcCentre = own + rotatedByDir(m_arcCentre, d0);
    return true;
}

double AxisPlanKneeItem::arcLength() const {
    return m_state == AxisKneeSystem_Regular ? std::fabs(m_arcAngle * m_radius) : 0.0;
}

double AxisPlanKneeItem::curveLength() const {
    return hasCurve() ? m_trans1.m_length + arcLength() + m_trans2.m_length : 0.0;
}

// x counts from the start of the knee and is reduced section by section. With lengths 60, 40 and
// 60, x = 130 lies 30 into the second transition. A boundary value belongs to the section after
// it. Without a curve the outputs are left untouched.
AiPoint2D AxisPlanKneeItem::evalAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const {
    if (!hasCurve())
        return AiPoint2D();
    const double l1 = m_trans1.m_length;
    if (x < l1 && m_trans1.m_state != AxisPlanKneeTransition::State_None) {
        m_trans1.directionAndCurvatureAt(x, tangent, curvature);
        return m_trans1.pointAt(x, nullptr);
    }
    x -= l1;
    const double b = arcLength();
    if (m_state == AxisKneeSystem_Regular && x < b) {
        const double phi = m_arcAngle * x / std::fmax(b, MinLength);
        AiPoint2D radial = m_arcStart - m_arcCentre;
        radial.normalize();
        // The radius vector points outwards from the centre, so its left normal is the driving
        // direction of a left turn and its right normal that of a right turn.
        AiPoint2D t0 = m_arcAngle > 0.0 ? perpLeft(radial) : perpRight(radial);
        AiPoint2D t;
        t.setRotated(t0, phi);
        if (tangent)
            *tangent = t;
        if (curvature) {
            AiPoint2D k = t * (1.0 / std::fmax(m_radius, MinLength));
            *curvature = m_arcAngle > 0.0 ? perpLeft(k) : perpRight(k);
        }
        return aiRotate2DAround(m_arcStart, m_arcCentre, phi);
    }
    x -= b;
    const double at = m_trans2.m_length - x;
    AiPoint2D t;
    // Evaluated from the outgoing leg, against the driving direction. The tangent must be reversed
    // for that, but the curvature vector points to the centre either way and is passed on
    // unchanged.
    m_trans2.directionAndCurvatureAt(at, &t, curvature);
    if (tangent)
        *tangent = t * -1.0;
    return m_trans2.pointAt(at, nullptr);
}

// Intersection of the arc's end tangents, found by moving the middle of the arc outwards to the
// distance R sqrt(1 + tan^2(angle / 2)), that is R / cos(angle / 2). R = 100 and a quarter turn
// give 141.42 from the centre. A Reduced knee answers the junction of its clothoids, a Linear one
// its own point.
AiPoint2D AxisPlanKneeItem::getArcTangentPoint() const {
    if (m_state != AxisKneeSystem_Regular)
        return m_arcStart;
    AiPoint2D m = aiRotate2DAround(m_arcStart, m_arcCentre, m_arcAngle / 2.0);
    double h = std::tan(m_arcAngle / 2.0);
    return m_arcCentre + (m - m_arcCentre) * std::sqrt(1.0 + h * h);
}

#include "axis_planknee.h"

#include "tn_clothoid.h"
#include "tn_cubicparabola.h"
#include "tn_log.h"

#include <cmath>

namespace {

const double TwoPiSquared = 19.739208802178716;
const double MinDeflection = 1.7453292519943296e-05; // 0.001 degree
const double MaxDeflection = 3.0543261909900763;     // 175 degrees

// How the value P of a transition type is given.
enum InputMode { Input_Param = 0, Input_Length = 1, Input_CompoundParam = 2, Input_CompoundLength = 3 };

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

bool isCompound(int mode) {
    return mode == Input_CompoundParam || mode == Input_CompoundLength;
}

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
    bool degenerate = !(std::fabs(length) >= 1e-10);
    if (std::fabs(radius) < 1e-10)
        radius = 1e-10;
    double h = length / (n - 1);
    auto curvature = [length, radius](double s) { return (1.0 - std::cos(AI_PI * s / length)) / 2.0 / radius; };
    AiPoint2D position;
    double angle = 0.0;
    for (int i = 1; i < n; ++i) {
        double s = i * h;
        double kappa = 0.0;
        if (!degenerate) {
            double delta = curvature(s - h / 2.0) * h;
            double half = delta / 2.0;
            double chord = std::sin(half) < 1e-20 ? h : h * std::sin(half) / half;
            position += AiPoint2D(std::cos(angle + half), std::sin(angle + half)) * chord;
            angle += delta;
            kappa = curvature(s);
        }
        m_sinPoints.m_values[i] = m_sinDirs.m_values[i] = m_sinCurvAngle.m_values[i] = degenerate ? 0.0 : s;
        m_sinPoints.m_points2D[i] = position;
        m_sinDirs.m_points2D[i].set(std::cos(angle), std::sin(angle));
        m_sinCurvAngle.m_points2D[i].set(kappa, angle);
    }
    return std::sqrt(std::fmax(length * radius, 1e-10));
}

double AxisPlanKneeTransition::buildSinLApr(double length, double radius) {
    if (radius < 1e-10)
        radius = 1e-10;
    double d = length - 0.0226689447 * length * length * length / (radius * radius);
    if (!(d >= 1e-10) && std::fabs(length) >= 1e-10) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: AxisPlanKneeTransition::buildSinLApr length %lg too long for radius %lg, exact sine "
                     "transition used",
                     length, radius);
        return buildSinusL(length, radius);
    }
    int n = prepareTables(length);
    if (!(d >= 1e-10))
        return std::sqrt(std::fmax(length * radius, 1e-10));
    double total = 0.0;
    AiPoint2D previous;
    for (int i = 1; i < n; ++i) {
        double x = static_cast<double>(i) / (n - 1) * d;
        double scale = d * d / radius;
        double y = (x * x / (4.0 * d * d) - (1.0 - std::cos(AI_PI * x / d)) / TwoPiSquared) * scale;
        double slope = (x / (2.0 * d * d) - std::sin(AI_PI * x / d) / (TwoPiSquared * d)) * scale;
        AiPoint2D point(x, y);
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
    m_sinPoints.m_values[n - 1] = m_sinDirs.m_values[n - 1] = m_sinCurvAngle.m_values[n - 1] = length;
    m_sinCurvAngle.m_points2D[n - 1].x = 1.0 / radius;
    return std::sqrt(std::fmax(length * radius, 1e-10));
}

// ---- transition operations ----------------------------------------------------------------------------

void AxisPlanKneeTransition::setStartOffsetFrame(AIString* errorText) {
    m_direction.set(1.0, 0.0);
    if (m_startOffset > 0.0 && m_state != State_None) {
        m_offsetPoint = tnClothoidPoint(m_startOffset, m_param, errorText);
        double tau0 = m_startOffset * m_startOffset / std::fmax(2.0 * m_param * m_param, 1e-5);
        m_offsetDir.set(std::cos(tau0), std::sin(tau0));
        m_offsetNormal = perpLeft(m_offsetDir);
    }
}

double AxisPlanKneeTransition::turnAngle(double param, double radius) const {
    if (m_state == State_None)
        return 0.0;
    radius = std::fmax(radius, 1e-10);
    switch (m_kind) {
        case Kind_Clothoid:
            return param * param / (2.0 * radius * radius);
        case Kind_CubicParabola:
            return tnCubicParabolaAngle(param, radius);
        default:
            return m_sinCurvAngle.count() > 0 ? m_sinCurvAngle.m_points2D[m_sinCurvAngle.count() - 1].y : 0.0;
    }
}

double AxisPlanKneeTransition::lengthFor(double param, double radius) {
    radius = std::fmax(radius, 1e-10);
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
            d.normalize();
            return d;
        }
    }
}

double AxisPlanKneeTransition::curvatureAtArc(double s) const {
    switch (m_kind) {
        case Kind_Clothoid:
            return s / std::fmax(m_param * m_param, 1e-10);
        case Kind_CubicParabola:
            return tnCubicParabolaCurvature(s, m_param);
        default: {
            AiPoint2D k;
            return m_sinCurvAngle.getSmoothPoint2D(s, k) ? k.x : 0.0;
        }
    }
}

AiPoint2D AxisPlanKneeTransition::localPointAt(double x, AIString* errorText) const {
    if (m_state == State_None)
        return AiPoint2D();
    AiPoint2D p = curvePoint(x + m_startOffset, errorText);
    if (m_startOffset > 0.0) {
        AiPoint2D q = p - m_offsetPoint;
        return AiPoint2D(q.dot(m_offsetDir), q.dot(m_offsetNormal));
    }
    return p;
}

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

void AxisPlanKneeTransition::directionAndCurvatureAt(double x, AiPoint2D* tangent, AiPoint2D* curvature) const {
    AiPoint2D t = directionAt(x);
    if (tangent)
        *tangent = t;
    if (curvature) {
        AiPoint2D k = t * curvatureAtArc(x + m_startOffset);
        *curvature = m_mirrored ? perpRight(k) : perpLeft(k);
    }
}

double AxisPlanKneeTransition::endRadius() const {
    double s = m_length + m_startOffset;
    if (m_kind == Kind_Clothoid)
        return m_param * m_param / std::fmax(s, 1e-10);
    double k = 0.0;
    if (m_kind == Kind_CubicParabola)
        k = tnCubicParabolaCurvature(s, m_param);
    else if (m_sinCurvAngle.count() > 0)
        k = m_sinCurvAngle.m_points2D[m_sinCurvAngle.count() - 1].x;
    return std::fabs(k) > 1e-10 ? 1.0 / k : 0.0;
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

int AxisPlanKneeItem::buildKnee(const AiPoint2D& prev, const AiPoint2D& own, const AiPoint2D& next, int t1, int t2,
                                double p1, double r, double p2, const AIString& name, double prevRadius,
                                double nextRadius) {
    AxisPlanKneeTransition* trans[2] = {&m_trans1, &m_trans2};
    const int types[2] = {t1, t2};
    int modes[2];
    for (int i = 0; i < 2; ++i) {
        AxisPlanKneeTransition& t = *trans[i];
        t.m_state = AxisPlanKneeTransition::State_NotSet;
        t.m_mirrored = false;
        t.m_length = 0.0;
        t.m_param = 1.0;
        t.m_startOffset = 0.0;
        t.m_kind = kindOfType(types[i]);
        modes[i] = modeOfType(types[i]);
    }
    m_name = name;
    AIString context;
    if (!name.isBlank())
        context.appendFormat("(Node '%s')", name.text());
    m_state = AxisKneeSystem_Unresolved;
    m_radius = r;
    m_trans1.m_origin = own;
    m_trans2.m_origin = own;

    if (!(r >= 1e-10)) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee invalid input: R(%lg) < 1.0E-10 %s", r,
                     context.text());
        return 1;
    }

    double values[2] = {p1 > 0.0 ? p1 : 0.0, p2 > 0.0 ? p2 : 0.0};
    const double neighbourRadius[2] = {prevRadius, nextRadius};
    double params[2];
    for (int i = 0; i < 2; ++i) {
        AxisPlanKneeTransition& t = *trans[i];
        const double p = values[i];
        if (p < 1e-10)
            t.m_state = AxisPlanKneeTransition::State_None;
        else if (!isCompound(modes[i]))
            t.m_state = AxisPlanKneeTransition::State_Plain;
        switch (modes[i]) {
            case Input_Param:
                params[i] = p;
                break;
            case Input_Length:
                if (t.m_kind == AxisPlanKneeTransition::Kind_Clothoid)
                    params[i] = std::sqrt(std::fmax(p * r, 1e-10));
                else if (t.m_kind == AxisPlanKneeTransition::Kind_CubicParabola)
                    params[i] = tnCubicParabolaParam(p, r, name.text());
                else if (t.m_kind == AxisPlanKneeTransition::Kind_ExactSine)
                    params[i] = t.buildSinusL(p, r);
                else
                    params[i] = t.buildSinLApr(p, r);
                break;
            default: {
                double d = neighbourRadius[i] - r;
                if (!(d >= 1e-10)) {
                    if (i == 0)
                        aiLogMessage(
                            2, "AxisPlanKneeItem::buildKnee type CCLen only R decreasing with Cl 1 implemented yet, %s",
                            context.text());
                    else
                        aiLogMessage(
                            2, "AxisPlanKneeItem::buildKnee type CCLen only R increasing with Cl 2 implemented yet, %s",
                            context.text());
                    return 1;
                }
                if (t.m_state != AxisPlanKneeTransition::State_None)
                    t.m_state = AxisPlanKneeTransition::State_Compound;
                if (modes[i] == Input_CompoundLength) {
                    t.m_startOffset = p * r / d;
                    params[i] = std::sqrt((t.m_startOffset + p) * r);
                } else {
                    t.m_startOffset = p * p / std::fmax(neighbourRadius[i], 1e-10);
                    params[i] = p;
                }
                break;
            }
        }
        t.m_param = params[i];
    }

    AiPoint2D g0 = own - prev;
    AiPoint2D g1 = next - own;
    double leg0 = g0.length(), leg1 = g1.length();
    if (!(leg0 >= 1e-5)) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee leg0.length %lg < limit %lg, singulariy %s", leg0,
                     1e-5, context.text());
        return 1;
    }
    if (!(leg1 >= 1e-5)) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee leg1.length %lg < limit %lg, singulariy %s", leg1,
                     1e-5, context.text());
        return 1;
    }

    const double turn = aiAngleBetween2D(g0, g1);
    const double u = std::fabs(turn);
    if (u < MinDeflection) {
        m_state = AxisKneeSystem_Linear;
        m_arcStart = own;
        m_arcCentre = own;
        return 0;
    }
    if (!(u <= MaxDeflection)) {
        aiLogMessage(TNLogLevel_Error,
                     "AxisPlanKneeItem::buildKnee leg angle %lf (deg %lf) exceeds limit %lf (deg %lf) %s", turn,
                     turn * 180.0 / AI_PI, MaxDeflection, 174.99999999999997, context.text());
        return 1;
    }

    double tau[2];
    for (int i = 0; i < 2; ++i) {
        tau[i] = trans[i]->turnAngle(params[i], r);
        if (trans[i]->m_state == AxisPlanKneeTransition::State_Compound)
            tau[i] -= params[i] * params[i] / (2.0 * neighbourRadius[i] * neighbourRadius[i]);
    }
    m_state = AxisKneeSystem_Regular;
    double workRadius = r;

    if (tau[0] + tau[1] > u) {
        if (isCompound(modes[0]) || isCompound(modes[1])) {
            aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee type CC no 'reduced' system implemented, %s",
                         context.text());
            return 1;
        }
        if (m_trans1.m_kind != AxisPlanKneeTransition::Kind_Clothoid ||
            m_trans2.m_kind != AxisPlanKneeTransition::Kind_Clothoid) {
            aiLogMessage(TNLogLevel_Error,
                         "AxisPlanKneeItem::buildKnee 'reduced' system only with clothoide implemented, %s",
                         context.text());
            return 1;
        }
        // The radius at which the two clothoids alone turn through the deflection.
        m_state = AxisKneeSystem_Reduced;
        const double a1 = params[0], a2 = params[1];
        if (modes[0] == Input_Param && modes[1] == Input_Param) {
            workRadius = std::sqrt((a1 * a1 + a2 * a2) / (2.0 * u));
        } else if (modes[0] == Input_Length && modes[1] == Input_Length) {
            workRadius = (values[0] + values[1]) / (2.0 * u);
            params[0] = std::sqrt(values[0] * workRadius);
            params[1] = std::sqrt(workRadius * values[1]);
        } else if (modes[0] == Input_Length) {
            workRadius = a2 * a2 /
                         std::fmax(std::sqrt(2.0 * u * a2 * a2 + values[0] * values[0] / 4.0) - values[0] / 2.0, 1e-10);
            params[0] = std::sqrt(values[0] * workRadius);
        } else {
            workRadius = a1 * a1 /
                         std::fmax(std::sqrt(2.0 * u * a1 * a1 + values[1] * values[1] / 4.0) - values[1] / 2.0, 1e-10);
            params[1] = std::sqrt(workRadius * values[1]);
        }
        m_trans1.m_param = params[0];
        m_trans2.m_param = params[1];
    }

    // A Reduced knee has no arc.
    m_arcAngle = m_state == AxisKneeSystem_Regular ? u - (tau[0] + tau[1]) : 0.0;
    m_trans1.m_mirrored = false;

    AIString error;
    for (int i = 0; i < 2; ++i) {
        trans[i]->setStartOffsetFrame(&error);
        if (!error.isEmpty()) {
            aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee %s", error.text());
            return 1;
        }
    }

    double lengths[2];
    for (int i = 0; i < 2; ++i) {
        AxisPlanKneeTransition& t = *trans[i];
        if (t.m_state == AxisPlanKneeTransition::State_None)
            t.m_length = 0.0;
        else if (modes[i] == Input_CompoundLength)
            t.m_length = values[i];
        else if (modes[i] == Input_CompoundParam)
            t.m_length = t.lengthFor(params[i], workRadius) - t.m_startOffset; // from the start offset to R
        else
            t.lengthFor(params[i], workRadius);
        lengths[i] = t.m_length;
    }

    // Local construction of a left turn: x along the incoming leg, the IP at the origin.
    AiPoint2D e1 = m_trans1.localPointAt(lengths[0], &error);
    AiPoint2D n1 = perpLeft(AiPoint2D(std::cos(tau[0]), std::sin(tau[0])));
    AiPoint2D e2 = m_trans2.localPointAt(lengths[1], &error);
    if (!error.isEmpty()) {
        aiLogMessage(TNLogLevel_Error, "AxisPlanKneeItem::buildKnee %s", error.text());
        return 1;
    }
    AiPoint2D f2;
    f2.setRotated(AiPoint2D(-e2.x, e2.y), u);
    AiPoint2D centre, v;
    if (m_state == AxisKneeSystem_Regular) {
        centre = e1 + n1 * workRadius;
        v = aiRotate2DAround(e1, centre, m_arcAngle) - f2;
    } else {
        v = e1 - f2;
    }
    const double a = std::tan(AI_PI / 2.0 - u) * v.y - v.x;
    m_trans1.m_origin.set(a, 0.0);
    m_trans1.m_direction.set(1.0, 0.0);
    m_trans2.m_mirrored = true;
    m_trans2.m_origin.set(v.x + a, v.y);
    m_trans2.m_direction.set(-std::cos(u), -std::sin(u));
    // A Reduced knee keeps the junction of its clothoids as arc start and centre.
    m_arcStart.set(e1.x + a, e1.y);
    if (m_state == AxisKneeSystem_Regular)
        m_arcCentre.set(centre.x + a, centre.y);
    else
        m_arcCentre = m_arcStart;
    if (turn < 0.0) {
        for (AxisPlanKneeTransition* t : trans) {
            t->m_origin.y = -t->m_origin.y;
            t->m_direction.y = -t->m_direction.y;
            t->m_mirrored = !t->m_mirrored;
        }
        m_arcStart.y = -m_arcStart.y;
        m_arcCentre.y = -m_arcCentre.y;
        m_arcAngle = -m_arcAngle;
    }
    AiPoint2D d0 = g0;
    d0.normalize();
    for (AxisPlanKneeTransition* t : trans) {
        t->m_origin = own + rotatedByDir(t->m_origin, d0);
        t->m_direction = rotatedByDir(t->m_direction, d0);
    }
    m_arcStart = own + rotatedByDir(m_arcStart, d0);
    m_arcCentre = own + rotatedByDir(m_arcCentre, d0);
    return 0;
}

double AxisPlanKneeItem::arcLength() const {
    return m_state == AxisKneeSystem_Regular ? std::fabs(m_arcAngle * m_radius) : 0.0;
}

double AxisPlanKneeItem::curveLength() const {
    return hasCurve() ? m_trans1.m_length + arcLength() + m_trans2.m_length : 0.0;
}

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
        const double phi = m_arcAngle * x / std::fmax(b, 1e-10);
        AiPoint2D radial = m_arcStart - m_arcCentre;
        radial.normalize();
        AiPoint2D t0 = m_arcAngle > 0.0 ? perpLeft(radial) : perpRight(radial);
        AiPoint2D t;
        t.setRotated(t0, phi);
        if (tangent)
            *tangent = t;
        if (curvature) {
            AiPoint2D k = t * (1.0 / std::fmax(m_radius, 1e-10));
            *curvature = m_arcAngle > 0.0 ? perpLeft(k) : perpRight(k);
        }
        return aiRotate2DAround(m_arcStart, m_arcCentre, phi);
    }
    x -= b;
    const double at = m_trans2.m_length - x;
    AiPoint2D t;
    m_trans2.directionAndCurvatureAt(at, &t, curvature);
    if (tangent)
        *tangent = t * -1.0;
    return m_trans2.pointAt(at, nullptr);
}

AiPoint2D AxisPlanKneeItem::getArcTangentPoint() const {
    if (m_state != AxisKneeSystem_Regular)
        return m_arcStart;
    AiPoint2D m = aiRotate2DAround(m_arcStart, m_arcCentre, m_arcAngle / 2.0);
    double h = std::tan(m_arcAngle / 2.0);
    return m_arcCentre + (m - m_arcCentre) * std::sqrt(1.0 + h * h);
}

// Drawing data of an axis: the 3D polyline of the main axis and of a secondary axis with the systems of the
// named stations, and a secondary axis in plan and in elevation.
#include "axis/biaxis.h"

#include "axis/axis_drawrecords.h"
#include "axis/axis_util.h"

#include <cmath>

namespace {

// Points over [lo, hi] at the spacing (metres of station): 2 to 10000.
int sampleCount(double lo, double hi, double spacing) {
    // The quotient is held to the limits: 100 m at 0.001 m would be 100000 points and gives 10000.
    // Two is the least because sampleStation divides by n - 1. The floor under the spacing covers
    // zero and negative values.
    return aiLimitedCount((hi - lo) / std::fmax(spacing, 1e-10), 2, 10000, false);
}

// Both ends are hit: j = 0 gives lo and j = n - 1 gives hi. Example: 10 to 30 with n = 5 puts j =
// 1 at 15.
double sampleStation(double lo, double hi, int j, int n) {
    return lo + (hi - lo) * j / (n - 1);
}

// fmin and fmax pass over a NaN, so a station that is not a number leaves the range as it was.
void widen(double& lo, double& hi, double s) {
    lo = std::fmin(lo, s);
    hi = std::fmax(hi, s);
}

// The 3D sketches show station positions that resolved or whose name was ambiguous; the 2D ones only those
// that resolved.
bool drawnIn3D(const TNParam& position) {
    return position.m_formula.m_state == TNParam_Ok || position.m_formula.m_state == TNParam_AmbigousName;
}

// No range to sample (also for a range that is not a number).
bool noRange(double lo, double hi) {
    // Written as a negation because comparisons with NaN are false. The start values 1e10 and
    // -1e10 of the side sketches also end up here when nothing has widened them.
    return !(hi - lo >= 1e-10);
}

bool resolved(const TNParam& position) {
    return position.m_formula.m_state == TNParam_Ok;
}

// Calls `visit(station, name)` for every station position a secondary-axis sketch shows: those that pass `shown`,
// inside [lo, hi] when the display is limited; otherwise the range widens to take them in.
template <class Visit>
void forShownStations(const TNParamTable& positions, bool (*shown)(const TNParam&), bool limited, double& lo,
                      double& hi, Visit visit) {
    for (int i = 0; i < positions.m_countParams; ++i) {
        const TNParam& position = positions.m_params[i];
        if (!shown(position))
            continue;
        const double s = position.m_formula.m_value;
        // Again negated, so that a NaN station is skipped under a limit.
        if (limited && !(s >= lo && s <= hi))
            continue;
        if (!limited)
            widen(lo, hi, s);
        visit(s, position.m_name);
    }
}

} // namespace

// On false lo and hi stay untouched, so the callers' start values remain in place for widening.
// Start has to lie strictly before End, and both must have resolved.
bool BIAxis::sideDisplayLimit(const TNCSSideAxis& side, double& lo, double& hi) {
    if (side.m_active != 1 || side.m_start.m_state != TNParam_Ok || side.m_end.m_state != TNParam_Ok ||
        !(side.m_start.m_value < side.m_end.m_value))
        return false;
    lo = side.m_start.m_value;
    hi = side.m_end.m_value;
    return true;
}

// Named stations widen the range before sampling, so the polyline reaches each system drawn. A
// range of zero length still yields two points, both at the same station.
int BIAxis::buildAxisSketch3D(AxisSketch3D* sketch, double spacing) const {
    if (!sketch)
        return 0;
    double lo = 0.0, hi = 0.0;
    if (isPlanType()) {
        // Starting with both bounds at one end of the plan and widening by the other gives lo <=
        // hi whichever way the stations run.
        lo = hi = m_stationData.toStation(m_stationData.m_planLength);
        widen(lo, hi, m_stationData.toStation(0.0));
    } else if (m_axisType == BIAxisType_Polygon) {
        // Inverted bounds let the first polygon station set both; without any station the range
        // falls back to zero.
        lo = 1e60;
        hi = -1e60;
        if (!m_polygon.extendStationRange(lo, hi))
            lo = hi = 0.0;
    }
    const TNParamTable& positions = m_stationData.m_stationPositions;
    for (int i = 0; i < positions.m_countParams; ++i) {
        const TNParam& position = positions.m_params[i];
        if (!drawnIn3D(position))
            continue;
        const double s = position.m_formula.m_value;
        sketch->m_systems.append(AiNamedSys3D(getMainSysAtStation(s), position.m_name));
        widen(lo, hi, s);
    }
    const int n = sampleCount(lo, hi, spacing);
    sketch->m_chain.setCount3D(n, false);
    for (int j = 0; j < n; ++j)
        sketch->m_chain.m_points3D[j] = getMainPointAtStation(sampleStation(lo, hi, j, n), nullptr);
    return 0;
}

int BIAxis::buildSideAxisSketch3D(AxisSketch3D* sketch, const AIString& sideName, double spacing) {
    const TNCSSideAxis* side = isPlanType() ? m_sideList.findByName(sideName) : nullptr;
    if (!sketch || !side)
        return 1;
    double lo = 1e10, hi = -1e10;
    const bool limited = sideDisplayLimit(*side, lo, hi);
    const BIAxisSidePlan& plan = side->m_sidePlan;
    if (!limited && plan.m_countNodes > 0) {
        // Takes the first and last node as the bounds, which relies on the ascending stations that
        // resolveGeometry checks. This comes before the visit below, which may widen the range
        // further.
        lo = plan.m_nodes[0].m_station.m_value;
        hi = plan.m_nodes[plan.m_countNodes - 1].m_station.m_value;
    }
    // Collected apart: nothing reaches the sketch when there is nothing to draw.
    AiNamedSys3DList systems;
    forShownStations(m_stationData.m_stationPositions, drawnIn3D, limited, lo, hi, [&](double s, const AIString& name) {
        systems.append(AiNamedSys3D(getSideSysAtStation(s, side), name));
    });
    if (noRange(lo, hi))
        return 1;
    const int n = sampleCount(lo, hi, spacing);
    sketch->m_chain.setCount3D(n, false);
    for (int j = 0; j < n; ++j)
        sketch->m_chain.m_points3D[j] = getSideSysAtStation(sampleStation(lo, hi, j, n), side).m_origin;
    for (const AiNamedSys3D& sys : systems)
        sketch->m_systems.append(sys);
    return 0;
}

int BIAxis::buildSideElevationSketch2D(AxisSideSketch2D* sketch, const AIString& sideName, double spacing) {
    const TNCSSideAxis* side = isPlanType() ? m_sideList.findByName(sideName) : nullptr;
    if (!sketch || !side)
        return 1;
    double lo = 1e10, hi = -1e10;
    const bool limited = sideDisplayLimit(*side, lo, hi);
    // The height is a sum of three parts: main elevation, elevation offset and Elev formula. Named
    // points and polyline share this function, so the points lie on the curve that is sampled.
    auto heightAt = [this, side](double s) {
        return m_shearPlan.getHeightAtStation(s, nullptr) + side->m_elevOffset.getHeightAtStation(s, nullptr) +
               sideFormulaAt(side->m_elev, s, nullptr);
    };
    AiNamedPointDir2DList points;
    forShownStations(m_stationData.m_stationPositions, resolved, limited, lo, hi, [&](double s, const AIString& name) {
        // The zero vector means that named points carry no direction in the elevation.
        points.append(AiNamedPointDir2D(AiPoint2D(s, heightAt(s)), AiPoint2D(0.0, 0.0), name));
    });
    const BIAxisShearPlan& offsets = side->m_elevOffset;
    // Nodes widen the range only without a display limit. Coming after the named stations makes no
    // difference, since widening is a plain minimum and maximum.
    for (int i = 0; !limited && i < offsets.m_countNodes; ++i)
        widen(lo, hi, offsets.m_nodes[i].m_station.m_value);
    if (noRange(lo, hi))
        return 1;
    const int n = sampleCount(lo, hi, spacing);
    sketch->m_chain.setCount2D(n, false);
    for (int j = 0; j < n; ++j) {
        const double s = sampleStation(lo, hi, j, n);
        sketch->m_chain.m_points2D[j].set(s, heightAt(s));
    }
    for (const AiNamedPointDir2D& point : points)
        sketch->m_points.append(point);
    return 0;
}

int BIAxis::buildSidePlanSketch2D(AxisSideSketch2D* sketch, const AIString& sideName, double spacing) {
    const TNCSSideAxis* side = isPlanType() ? m_sideList.findByName(sideName) : nullptr;
    if (!sketch || !side)
        return 1;
    double lo = 1e10, hi = -1e10;
    const bool limited = sideDisplayLimit(*side, lo, hi);
    const bool down = isDownKind();
    AiNamedPointDir2DList points;
    forShownStations(m_stationData.m_stationPositions, resolved, limited, lo, hi, [&](double s, const AIString& name) {
        AiPoint2D tangent, curvature;
        const AiPoint2D p = m_planView.evalAtLength(m_stationData.toLength(s), &tangent, &curvature);
        // The tangent turned a quarter counterclockwise: (1, 0) gives (0, 1), so a positive offset
        // lies to the left of the tangent.
        const AiPoint2D normal(-tangent.y, tangent.x);
        // The same turn applied to the curvature vector gives the change of the normal along the
        // plan, needed because the offset line swings with the main axis.
        const AiPoint2D normalRate(-curvature.y, curvature.x);
        double dv = 0.0;
        const AiPoint2D shiftOffset = side->m_sidePlan.getOffsetAtStation(s, &dv);
        double df = 0.0;
        const double v = shiftOffset.y + sideFormulaAt(side->m_plan, s, &df);
        // For a down kind the summed rate changes sign: dv = 0.1 and df = 0.05 give w = -0.15. The
        // finished direction is then turned round as well.
        const double w = down ? -(dv + df) : dv + df;
        // Product rule for p + normal * v: the tangent, the normal times the rate of v, and the
        // rate of the normal times v.
        AiPoint2D dir = tangent + normal * w + normalRate * v;
        dir.normalize();
        if (down)
            dir.negate();
        // The shift runs along the tangent and the offset along the normal, both from the
        // main-axis point at s.
        points.append(AiNamedPointDir2D(p + tangent * shiftOffset.x + normal * v, dir, name));
    });
    const BIAxisSidePlan& plan = side->m_sidePlan;
    for (int i = 0; !limited && i < plan.m_countNodes; ++i)
        widen(lo, hi, plan.m_nodes[i].m_station.m_value);
    if (noRange(lo, hi))
        return 1;
    const int n = sampleCount(lo, hi, spacing);
    sketch->m_chain.setCount2D(n, false);
    for (int j = 0; j < n; ++j) {
        const double s = sampleStation(lo, hi, j, n);
        const AiPoint2D shiftOffset = side->m_sidePlan.getOffsetAtStation(s, nullptr);
        const double v = shiftOffset.y + sideFormulaAt(side->m_plan, s, nullptr);
        AiPoint2D tangent;
        const AiPoint2D p = m_planView.evalAtLength(m_stationData.toLength(s), &tangent);
        // Has to stay the same sum as for the named points above, or they would leave the line.
        sketch->m_chain.m_points2D[j] = p + tangent * shiftOffset.x + AiPoint2D(-tangent.y, tangent.x) * v;
    }
    // Points reach the sketch only after the range check, so a return of 1 leaves it unchanged.
    for (const AiNamedPointDir2D& point : points)
        sketch->m_points.append(point);
    return 0;
}

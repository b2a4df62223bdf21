/*
 * Samples resolved plan transitions into polylines of the drawing record and enters their end
 * points in its symbol lists. Both kinds of transition take their point count from one step
 * formula and pin the last point to the full length. Knee transitions are spaced by curvature and
 * may run backwards, element transitions are spaced evenly.
 */
#include "axis/axis_plandrawdata.h"

#include "axis/axis_planelems.h"
#include "axis/axis_planknee.h"
#include "axis/axis_util.h"

#include <cmath>

// Length 100, parameter 200 and tolerance 0.01 give 1000 / (600 * 0.1414) = 11.8, so 12 steps.
int axisPlanTransitionSteps(double length, double param, double tolerance) {
    return aiLimitedCount(std::pow(std::fabs(length), 1.5) / (3.0 * param * std::sqrt(2.0 * tolerance)) + 0.5, 2, 1000,
                          false);
}

void AxisPlanDrawData::addKneeTransition(double tolerance, const AxisPlanKneeTransition& transition, int which,
                                         int kneeState) {
    const double length = transition.m_length;
    const int n = axisPlanTransitionSteps(length, transition.m_param, tolerance);
    const bool absent = transition.m_state == AxisPlanKneeTransition::State_None;
    AiPointChain* chain = m_polylines.appendNew();
    chain->setCount2D(n + 1, false);
    for (int i = 0; i <= n; ++i) {
        // Curvature grows with s, so steps shrinking as the 2/3 power keep the chord error about
        // even: with n = 8 the first step covers a quarter of the length, the last about 8.5
        // percent.
        const double s = i == n ? length : length * std::pow(static_cast<double>(i) / n, 2.0 / 3.0);
        // The second transition runs backwards from its tangent point: store it reversed.
        chain->m_points2D[which == 2 ? n - i : i] = absent ? transition.m_origin : transition.pointAt(s, nullptr);
    }
    if (which == 2) {
        m_curveEnds.append(chain->m_points2D[n]);
        return;
    }
    m_curveStarts.append(chain->m_points2D[0]);
    if (kneeState == AxisKneeSystem_Reduced) {
        const AiPoint2D junction = chain->m_points2D[n];
        m_junctions.append(junction);
        AiPoint2D t = transition.directionAt(length);
        AiPoint2D normal(-t.y, t.x);
        const double r = transition.endRadius();
        // The normal points left of the travel direction; a mirrored transition bends right, so
        // its centre lies on the other side.
        m_arcCentres.append(transition.m_mirrored ? junction - normal * r : junction + normal * r);
    }
}

void AxisPlanDrawData::addElemTransition(double tolerance, const AxisPlanElemTransition& transition) {
    const double length = transition.m_length;
    const int n = axisPlanTransitionSteps(length, transition.m_param, tolerance);
    AiPointChain* chain = m_polylines.appendNew();
    chain->setCount2D(n + 1, false);
    for (int i = 0; i <= n; ++i)
        chain->m_points2D[i] = transition.pointAt(i == n ? length : length * i / n);
    m_curveStarts.append(chain->m_points2D[0]);
}

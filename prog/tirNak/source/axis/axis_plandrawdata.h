// The drawing data of a plan view: its points with labels, the polylines of straights, arcs and transitions,
// the symbol points of the knees and elements, and the station marks.
#ifndef TIRNAK_AXIS_AXIS_PLANDRAWDATA_H
#define TIRNAK_AXIS_AXIS_PLANDRAWDATA_H

#include "axis/axis_sketch2d.h"
#include "axis/biaxis_stationdata.h"

class AiSelDataItem;
class AxisPlanElemTransition;
class AxisPlanKneeTransition;

// The 2D record with the plan's symbol lists: the curve starts hold the transition starts (first tangent
// points and the first points of element transitions), the curve ends the transition ends (second tangent
// points), the arc centres the construction points (start, centre, end and tangent intersection of every
// arc; the centre of curvature where the clothoids of a Reduced knee meet), and the junctions where they meet.
class AxisPlanDrawData : public AxisSketch2D {
public:
    AxisPlanDrawData() : m_owner(nullptr) {}

    void clear() {
        AxisSketch2D::clear();
        m_junctions.clear();
    }

    // Copies the plan's points and rebuilds the labels: the 1-based number, then ": " and the point's name
    // when it is not blank.
    template <class NameOf> void setPlanPoints(const AiPointChain& points, NameOf nameOf) {
        m_points = points;
        m_labels.clear();
        for (int i = 0; i < points.count() && points.m_points2D; ++i) {
            AIString label;
            label.appendFormat("%d", i + 1);
            const AIString name = nameOf(i);
            if (!name.isBlank()) {
                label.append(": ");
                label.append(name);
            }
            m_labels.append(AiNamedPoint2D(points.m_points2D[i], label));
        }
    }

    void addConstructionPoint(const AiPoint2D& p) { m_arcCentres.append(p); }

    // The polyline of one knee transition (which: 1 or 2), denser where the curvature grows, always in the
    // direction of the plan; its tangent point goes to the transition starts or ends, and for a Reduced
    // knee the junction and its centre of curvature are marked.
    void addKneeTransition(double tolerance, const AxisPlanKneeTransition& transition, int which, int kneeState);
    // The polyline of one element transition in equal steps; its first point goes to the transition starts.
    void addElemTransition(double tolerance, const AxisPlanElemTransition& transition);

    // Every named station position whose formula is Ok or AmbigousName, at the plan position `evalAt`
    // (plan length -> point) gives for its station.
    template <class EvalAt> void addStationMarks(const BIAxisStationData* stations, EvalAt evalAt) {
        if (!stations)
            return;
        const TNParamTable& table = stations->m_stationPositions;
        for (int i = 0; i < table.m_countParams; ++i) {
            const TNParam& row = table.m_params[i];
            if (row.m_formula.m_state != TNParam_Ok && row.m_formula.m_state != TNParam_AmbigousName)
                continue;
            m_stationPoints.append(AiNamedPoint2D(evalAt(stations->toLength(row.m_formula.m_value)), row.m_name));
        }
    }

    AiPoint2DList m_junctions;
    AiSelDataItem* m_owner; // the diagram's selection entry; not owned
};

// Point count of a transition polyline: L^1.5 / (3 A sqrt(2 t)) rounded, within 2..1000.
int axisPlanTransitionSteps(double length, double param, double tolerance);

#endif

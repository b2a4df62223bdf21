// The 2D drawing record of one diagram entry: the diagram creates it, the axis geometry fills it. A builder
// clears and refills the point chain and the labels and appends to the other lists.
#ifndef TIRNAK_AXIS_AXIS_SKETCH2D_H
#define TIRNAK_AXIS_AXIS_SKETCH2D_H

#include "ai_string.h"
#include "axis/biaxis_stationdata.h"
#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"

class AxisSketch2D {
public:
    // Empties every list.
    void clear() {
        m_points.clear();
        m_labels.clear();
        m_polylines.clear();
        m_curveStarts.clear();
        m_curveEnds.clear();
        m_arcCentres.clear();
        m_stationPoints.clear();
    }

    // A polyline of copies of the points; nothing for fewer than two.
    void addPolyline(const AiPoint2D* points, int count) {
        if (!points || count < 2)
            return;
        AiPointChain* chain = m_polylines.appendNew();
        chain->setCount2D(count, false);
        for (int i = 0; i < count; ++i)
            chain->m_points2D[i] = points[i];
    }
    void addStraight(const AiPoint2D& a, const AiPoint2D& b) {
        const AiPoint2D pair[2] = {a, b};
        addPolyline(pair, 2);
    }
    // Node i of a sized point chain, labelled "<i + 1>" or "<i + 1>: <name>".
    void setNodePoint(int i, const AiPoint2D& p, const AIString& name) {
        m_points.m_points2D[i] = p;
        AIString label;
        label.appendFormat("%d", i + 1);
        if (!name.isBlank()) {
            label.append(": ");
            label.append(name);
        }
        m_labels.append(AiNamedPoint2D(p, label));
    }
    // The named station positions that resolved (or whose name is ambiguous), each at pointAt(station);
    // nothing without station data.
    template <class PointAt> void addStationPoints(const BIAxisStationData* stationData, PointAt pointAt) {
        if (!stationData)
            return;
        const TNParamTable& positions = stationData->m_stationPositions;
        for (int i = 0; i < positions.m_countParams; ++i) {
            const TNParam& row = positions.m_params[i];
            if (row.m_formula.m_state != TNParam_Ok && row.m_formula.m_state != TNParam_AmbigousName)
                continue;
            const double s = row.m_formula.m_value;
            m_stationPoints.append(AiNamedPoint2D(pointAt(s), row.m_name));
        }
    }

    AiPointChain m_points;        // knee or polygon points
    AiNamedPoint2DList m_labels;  // texts at points
    AiPointChainList m_polylines; // 2D chains
    AiPoint2DList m_curveStarts;
    AiPoint2DList m_curveEnds;
    AiPoint2DList m_arcCentres;
    AiNamedPoint2DList m_stationPoints; // named station positions
};

#endif

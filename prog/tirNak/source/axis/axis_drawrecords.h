// The drawing records of an axis that the diagram views own and the axis fills: the 3D sketch of an axis or
// secondary axis (a polyline and the coordinate systems of the named stations) and the 2D sketch of a secondary
// axis in plan or elevation (a polyline and the named stations with their directions).
#ifndef TIRNAK_AXIS_AXIS_DRAWRECORDS_H
#define TIRNAK_AXIS_AXIS_DRAWRECORDS_H

#include "ai_string.h"
#include "model/ai_point2d.h"
#include "model/ai_pointchain.h"
#include "model/ai_sys3d.h"
#include "tt_ailist.h"

struct AiNamedSys3D : AiSys3D {
    AiNamedSys3D() {}
    AiNamedSys3D(const AiSys3D& sys, const AIString& name) : AiSys3D(sys), m_name(name) {}

    AIString m_name;
};

struct AiNamedPointDir2D : AiPoint2D {
    AiNamedPointDir2D() {}
    AiNamedPointDir2D(const AiPoint2D& point, const AiPoint2D& dir, const AIString& name)
        : AiPoint2D(point), m_dir(dir), m_name(name) {}

    AiPoint2D m_dir;
    AIString m_name;
};

typedef TTAiList<AiNamedSys3D> AiNamedSys3DList;
typedef TTAiList<AiNamedPointDir2D> AiNamedPointDir2DList;

// The builders size the chain and append to the list.
class AxisSketch3D {
public:
    void clear() {
        m_chain.clear();
        m_systems.clear();
    }

    AiPointChain m_chain; // 3D points
    AiNamedSys3DList m_systems;
};

class AxisSideSketch2D {
public:
    void clear() {
        m_chain.clear();
        m_points.clear();
    }

    AiPointChain m_chain; // 2D points: plan (x, y) or elevation (station, height)
    AiNamedPointDir2DList m_points;
};

#endif

// Named point lists and cross-section outlines: the point data that moulds, bulkheads, bridge segments and
// sub-segments share.
#ifndef LUMVAR_MODEL_CY_POINTLIST_H
#define LUMVAR_MODEL_CY_POINTLIST_H

#include "ai_glpoints.h"
#include "ai_string.h"
#include "tt_ailist.h"

class FinSegment;

// A named position in metres.
struct CYNamedPoint {
    CYNamedPoint() {}
    CYNamedPoint(const AIString& name, const AiPoint3D& pos) : m_name(name), m_pos(pos) {}

    AIString m_name;
    AiPoint3D m_pos;
};

// Owns its points; assignment replaces the points by copies of the other list's (in order), safely onto itself.
class NamedPointList : public TTAiList<CYNamedPoint> {
public:
    using TTAiList<CYNamedPoint>::append;
    CYNamedPoint* append(const AIString& name, const AiPoint3D& pos) { return append(CYNamedPoint(name, pos)); }
    // First point whose name equals the text (an empty name never matches), or null.
    CYNamedPoint* find(const AIString& name) const;
    // The segment's control points in the frame of one joint (side 0 start, turned; 1 end) seen from its casting
    // system: measured as cast (skipped ones left out), else ideal. With asCast and a segment not yet cast (or
    // none) the list stays as it is.
    void setFromSegmentJoint(const FinSegment* segment, int side, bool asCast);
};

// One polyline of a cross-section outline, in segment coordinates.
typedef TTAiList<AiPoint3D> CYPolyline;
// The outline of one face of a sub-segment: its legs, each a polyline.
typedef TTAiList<CYPolyline> CYOutline;

#endif

// A component: a cast base segment and the cast segments that follow it in the casting sequences starting with it.
// The "Reset Component" command builds the list; the repositioning dialog works on its own copy.
#ifndef LUMVAR_MODEL_CY_COMPONENT_H
#define LUMVAR_MODEL_CY_COMPONENT_H

#include "model/cy_finsegment.h"

struct BridgeInfo;
class AIStringList;

struct ComponentSeg {
    FinSegment* m_segment = nullptr; // not owned
    CYPrecamberData m_precamber;     // as the bridge gives it for the segment
};
// The first entry is the base segment. Copies copy the entries, never the segments.
typedef TTAiList<ComponentSeg> ComponentSegList;

// Cast (state above the pre-cast survey) and of a base type: a segment a component can start from.
bool cyIsCastBase(const FinSegment* segment);
// "<bridge> <segment> Station <start>-<end>", stations with one decimal.
AIString cyComponentLabel(const BridgeInfo& bridge, const FinSegment& segment);
// The label of every cast base segment, bridges and their segments in order, appended.
void cyCastBaseLabels(const TTAiList<BridgeInfo>& bridges, AIStringList& labels);
// The cast base segment of that label (the last when several have it), its bridge in *bridge; null when none.
FinSegment* cyFindCastBase(const TTAiList<BridgeInfo>& bridges, const AIString& label, BridgeInfo** bridge);
// The list emptied, then the base segment and, for every castable or preparation sequence that starts with it, the
// sequence's further segments that are cast, in sequence order.
void cyCollectComponent(const BridgeInfo& bridge, FinSegment* base, ComponentSegList& component);

// The system the repositioning is fitted in: the segment system, moved by a stored repositioning.
CPLocSystem3D cyComponentSystem(const FinSegment& base);
// A displacement fitted in cyComponentSystem becomes the segment's repositioning (relative to its segment system):
// composed with a former one, which is its parent. The repositioning flag is set.
void cyStoreReposition(FinSegment& base, const CPLocSystem3D& fitted);
// The history remark: the label, then the repositioning's origin and axes.
AIString cyReposRemark(const AIString& label, const CPLocSystem3D& repos);

#endif

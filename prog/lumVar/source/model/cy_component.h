// A component: a cast base segment and the cast segments that follow it in the casting sequences starting with it.
// The "Reset Component" command builds the list; the repositioning dialog works on its own copy.
#ifndef LUMVAR_MODEL_CY_COMPONENT_H
#define LUMVAR_MODEL_CY_COMPONENT_H

#include "cy_finsegment.h"

struct ComponentSeg {
    FinSegment* m_segment = nullptr; // not owned
    CYPrecamberData m_precamber;     // as the bridge gives it for the segment
};
// The first entry is the base segment. Copies copy the entries, never the segments.
typedef TTAiList<ComponentSeg> ComponentSegList;

#endif

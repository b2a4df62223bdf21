// A segments item: a segment type with its sub-segments.
// Its data object, a BISegments, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_SEGMENTS_H
#define TIRNAK_BRIDGE_BASEITEM_SEGMENTS_H

#include "proj_baseitem.h"

class BaseItemSegments : public ProjBaseItem {
public:
    BaseItemSegments() : ProjBaseItem(ProjBaseItem_Segments) {}
};

#endif

// A segment-block item.
// Its data object, a SegBlockSegmentList, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_SEGBLOCK_H
#define TIRNAK_BRIDGE_BASEITEM_SEGBLOCK_H

#include "proj_baseitem.h"

class BaseItemSegBlock : public ProjBaseItem {
public:
    BaseItemSegBlock() : ProjBaseItem(ProjBaseItem_SegBlock) {}
};

#endif

// A segment-group item.
// Its data object, a SegGroupItemList, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_SEGGROUP_H
#define TIRNAK_BRIDGE_BASEITEM_SEGGROUP_H

#include "proj_baseitem.h"

class BaseItemSegGroup : public ProjBaseItem {
public:
    BaseItemSegGroup() : ProjBaseItem(ProjBaseItem_SegGroup) {}
};

#endif

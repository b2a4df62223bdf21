// An axis item: plan, elevation and stations of an alignment.
// Its data object, a BIAxis, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_AXIS_BASEITEM_AXIS_H
#define TIRNAK_AXIS_BASEITEM_AXIS_H

#include "proj_baseitem.h"

class BaseItemAxis : public ProjBaseItem {
public:
    BaseItemAxis() : ProjBaseItem(ProjBaseItem_Axis) {}
};

#endif

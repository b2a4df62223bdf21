// A tendon-property item.
// Its data object, a BITendonProp, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_TENDONPROP_H
#define TIRNAK_MODEL_BASEITEM_TENDONPROP_H

#include "proj_baseitem.h"

class BaseItemTendonProp : public ProjBaseItem {
public:
    BaseItemTendonProp() : ProjBaseItem(ProjBaseItem_TendonProp) {}
};

#endif

// A cross-section item.
// Its data object, a BICrossSec, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_CROSSSEC_H
#define TIRNAK_BRIDGE_BASEITEM_CROSSSEC_H

#include "proj_baseitem.h"

class BaseItemCrossSec : public ProjBaseItem {
public:
    BaseItemCrossSec() : ProjBaseItem(ProjBaseItem_CrossSec) {}
};

#endif

// A bridge item.
// Its data object, a BIBridges, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_BRIDGE_BASEITEM_BRIDGES_H
#define TIRNAK_BRIDGE_BASEITEM_BRIDGES_H

#include "proj_baseitem.h"

class BaseItemBridges : public ProjBaseItem {
public:
    BaseItemBridges() : ProjBaseItem(ProjBaseItem_Bridges) {}
};

#endif

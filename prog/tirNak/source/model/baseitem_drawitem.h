// A draw item.
// Its data object, a BIDrawItem, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_DRAWITEM_H
#define TIRNAK_MODEL_BASEITEM_DRAWITEM_H

#include "proj_baseitem.h"

class BaseItemDrawItem : public ProjBaseItem {
public:
    BaseItemDrawItem() : ProjBaseItem(ProjBaseItem_DrawItem) {}
};

#endif

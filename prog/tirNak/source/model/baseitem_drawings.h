// A drawings item.
// Its data object, a BIDrawings, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_DRAWINGS_H
#define TIRNAK_MODEL_BASEITEM_DRAWINGS_H

#include "proj_baseitem.h"

class BaseItemDrawings : public ProjBaseItem {
public:
    BaseItemDrawings() : ProjBaseItem(ProjBaseItem_Drawings) {}
};

#endif

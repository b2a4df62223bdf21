// A material item.
// Its data object, a BIMaterial, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_MATERIAL_H
#define TIRNAK_MODEL_BASEITEM_MATERIAL_H

#include "proj_baseitem.h"

class BaseItemMaterial : public ProjBaseItem {
public:
    BaseItemMaterial() : ProjBaseItem(ProjBaseItem_Material) {}
};

#endif

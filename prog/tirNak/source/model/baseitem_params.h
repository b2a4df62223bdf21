// A parameters item: named global parameters whose rows form the project parameter values.
// Its data object, a BIParams, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_PARAMS_H
#define TIRNAK_MODEL_BASEITEM_PARAMS_H

#include "proj_baseitem.h"

class BaseItemParams : public ProjBaseItem {
public:
    BaseItemParams() : ProjBaseItem(ProjBaseItem_Params) {}
};

#endif

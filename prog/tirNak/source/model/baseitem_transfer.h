// A transfer item: what a transfer file exports.
// Its data object, a BITransfer, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_TRANSFER_H
#define TIRNAK_MODEL_BASEITEM_TRANSFER_H

#include "proj_baseitem.h"

class BaseItemTransfer : public ProjBaseItem {
public:
    BaseItemTransfer() : ProjBaseItem(ProjBaseItem_Transfer) {}
};

#endif

// A data-table item.
// Its data object, a BIDataTable, is owned by this class (see ProjBaseItem).
#ifndef TIRNAK_MODEL_BASEITEM_DATATABLE_H
#define TIRNAK_MODEL_BASEITEM_DATATABLE_H

#include "proj_baseitem.h"

class BaseItemDataTable : public ProjBaseItem {
public:
    BaseItemDataTable() : ProjBaseItem(ProjBaseItem_DataTable) {}
};

#endif

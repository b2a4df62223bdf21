// The one place where item objects are made.
#include "model/proj_baseitem.h"

#include "axis/baseitem_axis.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/baseitem_crosssec.h"
#include "bridge/baseitem_segblock.h"
#include "bridge/baseitem_seggroup.h"
#include "bridge/baseitem_segments.h"
#include "model/baseitem_datatable.h"
#include "model/baseitem_drawings.h"
#include "model/baseitem_drawitem.h"
#include "model/baseitem_material.h"
#include "model/baseitem_params.h"
#include "model/baseitem_tendonprop.h"
#include "model/baseitem_transfer.h"
#include "model/proj_viewgl.h"
#include "model/tn_log.h"

// Turns an item type number into a new object of the matching class. Each call allocates with new
// and passes the bare pointer out, so the caller owns the object and has to see to its deletion.
// The switch keeps nothing between calls: asking twice for ProjBaseItem_Axis gives two separate
// BaseItemAxis objects. Both ProjViewGl2D and ProjViewGl3D are made here too, next to the BaseItem
// classes. A new item type needs its own case and the include of its header.
ProjBaseItem* createProjBaseItem(int type) {
    switch (type) {
        case ProjBaseItem_Params:
            return new BaseItemParams;
        case ProjBaseItem_Axis:
            return new BaseItemAxis;
        case ProjBaseItem_Material:
            return new BaseItemMaterial;
        case ProjBaseItem_TendonProp:
            return new BaseItemTendonProp;
        case ProjBaseItem_CrossSec:
            return new BaseItemCrossSec;
        case ProjBaseItem_Segments:
            return new BaseItemSegments;
        case ProjBaseItem_SegBlock:
            return new BaseItemSegBlock;
        case ProjBaseItem_SegGroup:
            return new BaseItemSegGroup;
        case ProjBaseItem_Bridges:
            return new BaseItemBridges;
        case ProjBaseItem_Transfer:
            return new BaseItemTransfer;
        case ProjBaseItem_DataTable:
            return new BaseItemDataTable;
        case ProjBaseItem_DrawItem:
            return new BaseItemDrawItem;
        case ProjBaseItem_Drawings:
            return new BaseItemDrawings;
        case ProjBaseItem_ViewGl2D:
            return new ProjViewGl2D;
        case ProjBaseItem_ViewGl3D:
            return new ProjViewGl3D;
        default:
            // A number without a case is logged and answered with a null pointer, so a caller that
            // passes a number it did not check has to test the result.
            aiLogMessage(TNLogLevel_Error,
                         "Error: createProjBaseItem: severe programmer error!!! Please inform programmer!");
            return nullptr;
    }
}

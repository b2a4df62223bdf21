// The one place where item objects are made.
#include "proj_baseitem.h"

#include "baseitem_axis.h"
#include "baseitem_bridges.h"
#include "baseitem_crosssec.h"
#include "baseitem_datatable.h"
#include "baseitem_drawings.h"
#include "baseitem_drawitem.h"
#include "baseitem_material.h"
#include "baseitem_params.h"
#include "baseitem_segblock.h"
#include "baseitem_seggroup.h"
#include "baseitem_segments.h"
#include "baseitem_tendonprop.h"
#include "baseitem_transfer.h"
#include "proj_viewgl.h"
#include "tn_log.h"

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
            aiLogMessage(TNLogLevel_Error,
                         "Error: createProjBaseItem: severe programmer error!!! Please inform programmer!");
            return nullptr;
    }
}

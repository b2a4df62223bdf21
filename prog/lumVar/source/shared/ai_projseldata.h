// lumVar's five kinds of diagram data item: the project kinds of the base library, whose 2D line names its ints 3
// and 4 "LocRef" and "LabelTxt" here. Headless: the file readers and the fuzz target use them without a display.
#ifndef LUMVAR_SHARED_AI_PROJSELDATA_H
#define LUMVAR_SHARED_AI_PROJSELDATA_H

#include "ai_projselitems.h"

enum LVSelDataType {
    LVSelData_Line2D = AiProjSelItem_Line2D,
    LVSelData_Mean2D = AiProjSelItem_Mean2D,
    LVSelData_StdDev = AiProjSelItem_StdDev,
    LVSelData_Line3D = AiProjSelItem_Line3D,
    LVSelData_Area3D = AiProjSelItem_Area3D,
};

// What lumVar's hooks answer: a new item of the kind (null outside 0..4, the caller owns it), the kind of a name
// (exact, case-sensitive; -1 for any other text or null) and the name of a kind ("unknown" outside).
AiSelDataItem* lvCreateSelDataItem(int type);
int lvSelDataTypeFromName(const char* name);
const char* lvSelDataTypeName(int type);

#endif

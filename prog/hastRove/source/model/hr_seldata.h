// hastRove's five kinds of diagram data item: the project kinds of the base library, whose 2D line names its ints 3
// and 4 "LabelX" and "LabelY" here.
#ifndef HASTROVE_MODEL_HR_SELDATA_H
#define HASTROVE_MODEL_HR_SELDATA_H

#include "ai_projselitems.h"

enum HRSelDataType {
    HRSelData_Line2D = AiProjSelItem_Line2D,
    HRSelData_Mean2D = AiProjSelItem_Mean2D,
    HRSelData_StdDev = AiProjSelItem_StdDev,
    HRSelData_Line3D = AiProjSelItem_Line3D,
    HRSelData_Area3D = AiProjSelItem_Area3D,
};

// What the program's hooks answer (hr_selhooks.cpp binds them): a new item of the type (null outside 0..4), the type
// of a name (-1 when none) and the name of a type ("unknown" outside).
AiSelDataItem* hrCreateSelDataItem(int type);
int hrSelDataTypeFromName(const char* name);
const char* hrSelDataTypeName(int type);

#endif

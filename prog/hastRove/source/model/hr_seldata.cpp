/*
 * Forwards each call to the base library's project items, adding only the two int labels.
 */
#include "model/hr_seldata.h"

AiSelDataItem* hrCreateSelDataItem(int type) {
    return aiNewProjSelItem(type, {"LabelX", "LabelY"});
}

int hrSelDataTypeFromName(const char* name) {
    return aiProjSelItemTypeFromName(name);
}

const char* hrSelDataTypeName(int type) {
    return aiProjSelItemTypeName(type);
}

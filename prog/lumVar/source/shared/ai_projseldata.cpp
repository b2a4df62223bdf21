/*
 * Forwards lumVar's item hooks to the base library; only creation adds something, the two int
 * names.
 */
#include "shared/ai_projseldata.h"

AiSelDataItem* lvCreateSelDataItem(int type) {
    return aiNewProjSelItem(type, {"LocRef", "LabelTxt"});
}

int lvSelDataTypeFromName(const char* name) {
    return aiProjSelItemTypeFromName(name);
}

const char* lvSelDataTypeName(int type) {
    return aiProjSelItemTypeName(type);
}

// minTorp shows no diagrams: the diagram data that lumVar's model links knows no item kind here.
#include "ai_apphooks.h"

AiSelDataItem* aiCreateSelDataItem(int) {
    return nullptr;
}

int aiSelDataTypeFromName(const char*) {
    return -1;
}

const char* aiSelDataTypeName(int) {
    return "unknown";
}

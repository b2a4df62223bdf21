// The diagram-data hooks of the base library for lumVar. Its diagram data items come with the diagram windows;
// until then no kind is known, so a project's stored items are skipped when it is read.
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

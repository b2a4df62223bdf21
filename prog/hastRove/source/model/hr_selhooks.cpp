// The diagram-data hooks of the base library bound to hastRove's item kinds. Compiled into the program (and the
// item tests), not into the model library, whose other tests bind their own kinds.
#include "ai_apphooks.h"
#include "model/hr_seldata.h"

AiSelDataItem* aiCreateSelDataItem(int type) {
    return hrCreateSelDataItem(type);
}

int aiSelDataTypeFromName(const char* name) {
    return hrSelDataTypeFromName(name);
}

const char* aiSelDataTypeName(int type) {
    return hrSelDataTypeName(type);
}

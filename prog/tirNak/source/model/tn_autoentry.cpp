#include "tn_autoentry.h"

#include "ai_seldata.h"
#include "tn_huecolour.h"

AiSelDataItem* tnAppendAutoEntry(AiSelDataAll* list, const AIString& name, int viewState, int kind, const AIString& ref,
                                 bool newBuild) {
    if (!list || (!newBuild && !list->isNameFree(name)))
        return nullptr;
    AiSelDataItem* entry = list->appendNewItem(name, viewState, kind);
    if (!entry)
        return nullptr;
    entry->m_fixedByBaseItem = 1;
    entry->m_privString[0] = ref;
    return entry;
}

void tnSetEntryHue(AiSelDataItem* entry, double hue) {
    if (entry)
        aiColourByHue(hue, entry->m_colour);
}

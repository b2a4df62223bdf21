/*
 * Appends entries to a selection list, marked by m_fixedByBaseItem and with their reference in
 * m_privString[0]. A taken name gives null unless newBuild skips that check, and tnSetEntryHue
 * accepts such a null entry.
 */
#include "model/tn_autoentry.h"

#include "model/ai_seldata.h"
#include "model/tn_huecolour.h"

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

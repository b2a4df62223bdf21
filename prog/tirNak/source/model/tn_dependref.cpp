/*
 * Holds pointers into the three name sets of a ProjBaseItem, set or nulled together so that isSet
 * need test just one; the item must outlive the link.
 */
#include "model/tn_dependref.h"

#include "model/proj_baseitem.h"

void TNDependRef::set(ProjBaseItem* item) {
    m_dependItems = item ? &item->m_dependItems : nullptr;
    m_dependVars = item ? &item->m_dependVars : nullptr;
    m_dependParams = item ? &item->m_dependParams : nullptr;
}

void TNDependRef::clearAll() {
    if (!isSet())
        return;
    m_dependItems->clear();
    m_dependVars->clear();
    m_dependParams->clear();
}

void TNDependRef::addItemName(const AIString& name) {
    if (!isSet() || name.isBlank())
        return;
    m_dependItems->insertItem(name, 0);
}

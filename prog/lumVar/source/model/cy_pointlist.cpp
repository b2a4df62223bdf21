/*
 * Looks up a point by name in a linear walk; the pointer returned refers into the list's own node.
 */
#include "model/cy_pointlist.h"

CYNamedPoint* NamedPointList::find(const AIString& name) const {
    for (Node* node = m_first; node; node = node->next)
        if (node->item.m_name == name)
            return &node->item;
    return nullptr;
}

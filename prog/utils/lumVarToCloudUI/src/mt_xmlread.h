// Attribute reading that never throws: a value that is no number keeps the default and is logged as a warning
// naming the element and the attribute. Shared by minTorp's dump readers.
#ifndef MINTORP_MT_XMLREAD_H
#define MINTORP_MT_XMLREAD_H

#include "ai_glpoints.h"
#include "ai_string.h"
#include "ai_xmldom.h"

// Unchanged when the element or the attribute is absent, or the value is no number.
void mtGetInt(const AIXmlDomTag* element, const char* attr, int& value);
void mtGetDouble(const AIXmlDomTag* element, const char* attr, double& value);
// Empty when absent.
void mtGetText(const AIXmlDomTag* element, const char* attr, AIString& value);
// x, y, z of the named child; the absent ones keep their values, and so do those beyond kAiMaxFileCoordinate (logged
// as a warning naming the element and the attribute). False when the child is absent.
bool mtGetChildXYZ(const AIXmlDomTag* parent, const char* child, AiPoint3D& p);
// The first child element of that name, or null (also for a null parent).
const AIXmlDomTag* mtChild(const AIXmlDomTag* parent, const char* name);
// Calls read for every child element of that name, in order; nothing for a null parent.
template <class F> void mtForEachChild(const AIXmlDomTag* parent, const char* name, F read) {
    if (!parent)
        return;
    for (const AIXmlDomTag* child = parent->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE && child->name == name)
            read(child);
}

#endif

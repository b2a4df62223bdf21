// Attribute reading that never throws: a value that is no number keeps the default and is logged as a warning
// naming the element and the attribute. Shared by minTorp's dump readers.
#ifndef MINTORP_MT_XMLREAD_H
#define MINTORP_MT_XMLREAD_H

#include "ai_glpoints.h"
#include "ai_string.h"

class AIXmlDomTag;

// Unchanged when the element or the attribute is absent, or the value is no number.
void mtGetInt(const AIXmlDomTag* element, const char* attr, int& value);
void mtGetDouble(const AIXmlDomTag* element, const char* attr, double& value);
// Empty when absent.
void mtGetText(const AIXmlDomTag* element, const char* attr, AIString& value);
// x, y, z of the named child; the absent ones keep their values. False when the child is absent.
bool mtGetChildXYZ(const AIXmlDomTag* parent, const char* child, AiPoint3D& p);
// The first child element of that name, or null (also for a null parent).
const AIXmlDomTag* mtChild(const AIXmlDomTag* parent, const char* name);

#endif

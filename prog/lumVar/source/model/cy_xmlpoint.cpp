#include "model/cy_xmlpoint.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

// The library's getters name the element and the attribute of a value that is no number.
void cyXmlGetInt(const AIXmlDomTag* element, const char* attr, int& value) {
    element->getAttribute(value, attr);
}

void cyXmlGetDouble(const AIXmlDomTag* element, const char* attr, double& value) {
    element->getAttribute(value, attr);
}

void cyReadXyzXml(const AIXmlDomTag* element, double& x, double& y, double& z) {
    if (!element)
        return;
    cyXmlGetDouble(element, "x", x);
    cyXmlGetDouble(element, "y", y);
    cyXmlGetDouble(element, "z", z);
}

void cyReadXyzXml(const AIXmlDomTag* element, AiPoint3D& point) {
    cyReadXyzXml(element, point.x, point.y, point.z);
}

void cyReadXyzChildXml(const AIXmlDomTag* parent, const char* name, AiPoint3D& point) {
    if (parent)
        cyReadXyzXml(parent->findChildTag(name, nullptr), point);
}

AIXmlDomTag* cyWriteXyzXml(AIXmlDomTag* parent, const char* name, const AiPoint3D& point) {
    if (!parent)
        return nullptr;
    AIXmlTreeWriter xml(parent);
    cyWriteXyzXml(xml, name, point, false);
    return xml.current();
}

#include "cy_xmlpoint.h"

#include "ai_xmldom.h"

#include <cstdio>

namespace {

template <class T> void getNumber(const AIXmlDomTag* element, const char* attr, T& value) {
    try {
        element->getAttribute(value, attr);
    } catch (const AIStringException&) {
        char message[400];
        const char* text = element->getAttribute(attr);
        std::snprintf(message, sizeof(message), "element '%.120s' attribute '%.60s': '%.120s' is no number",
                      element->name.text(), attr, text ? text : "");
        throw AIStringException(message);
    }
}

} // namespace

void cyXmlGetInt(const AIXmlDomTag* element, const char* attr, int& value) {
    getNumber(element, attr, value);
}

void cyXmlGetDouble(const AIXmlDomTag* element, const char* attr, double& value) {
    getNumber(element, attr, value);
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
    AIXmlDomTag* tag = parent->addChildTag(name, nullptr);
    tag->addAttribute("x", point.x, 1);
    tag->addAttribute("y", point.y, 1);
    tag->addAttribute("z", point.z, 1);
    return tag;
}

/*
 * Reads and writes points as XML attributes, passing every coordinate it reads through one range
 * check. The point readers go down to cyXmlGetCoordinate, which leaves the caller's value alone
 * unless the attribute is present, numeric and in range.
 */
#include "model/cy_xmlpoint.h"

#include "ai_xml.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

#include <cmath>
#include <cstring>

// The library's getters name the element and the attribute of a value that is no number.
void cyXmlGetInt(const AIXmlDomTag* element, const char* attr, int& value) {
    element->getAttribute(value, attr);
}

void cyXmlGetDouble(const AIXmlDomTag* element, const char* attr, double& value) {
    element->getAttribute(value, attr);
}

void cyCheckCoordinate(const AIXmlDomTag* element, const char* attr, double value) {
    // Written as "in range, return" so that a NaN, for which the comparison is false, goes on to
    // the throw as an infinity does.
    if (std::fabs(value) <= kAiMaxFileCoordinate)
        return;
    // Worded as the library words a non-number, with the text as the file holds it.
    const char* text = element->getAttribute(attr);
    if (!text)
        text = "";
    AIString message("'");
    message.appendCut(text, static_cast<int>(std::strlen(text)), kAIXmlQuotedMax);
    message.append("' in the attribute '");
    message.appendCut(attr, static_cast<int>(std::strlen(attr)), kAIXmlQuotedMax);
    message.append("' of the element '");
    message.appendCut(element->name.text(), element->name.getLength(), kAIXmlQuotedMax);
    message.append("' is beyond 1e9 m");
    throw AIStringException(message.text());
}

void cyXmlGetCoordinate(const AIXmlDomTag* element, const char* attr, double& value) {
    if (!element->getAttribute(attr))
        return;
    // Read into a local first: when the check throws, the caller's value is still the old one.
    double read = value;
    element->getAttribute(read, attr);
    cyCheckCoordinate(element, attr, read);
    value = read;
}

void cyReadXyzXml(const AIXmlDomTag* element, double& x, double& y, double& z) {
    if (!element)
        return;
    // Taken one by one: with x="1" and y="2e9" the throw comes after x has become 1.
    cyXmlGetCoordinate(element, "x", x);
    cyXmlGetCoordinate(element, "y", y);
    cyXmlGetCoordinate(element, "z", z);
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
    // The element is left open so that current() is the new child and not its parent.
    cyWriteXyzXml(xml, name, point, false);
    return xml.current();
}

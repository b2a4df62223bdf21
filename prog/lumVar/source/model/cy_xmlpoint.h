// Points as lumVar's own elements carry them: attributes "x", "y", "z" written with "%lf".
#ifndef LUMVAR_MODEL_CY_XMLPOINT_H
#define LUMVAR_MODEL_CY_XMLPOINT_H

#include "ai_glpoints.h"

class AIXmlDomTag;

// The attribute's value when present; unchanged when absent. A value that is no number throws AIStringException
// naming the element and the attribute.
void cyXmlGetInt(const AIXmlDomTag* element, const char* attr, int& value);
void cyXmlGetDouble(const AIXmlDomTag* element, const char* attr, double& value);

// Coordinates (metres) and the components of directions read from files lie within kAiMaxFileCoordinate
// (ai_xmldom.h) either side of zero: no bridge reaches it, and past it a view's extents and pixel levels leave the
// doubles' range.

// Throws AIStringException ("'<text>' in the attribute 'X' of the element 'CP' is beyond 1e9 m") when the value
// read from the attribute lies beyond kAiMaxFileCoordinate.
void cyCheckCoordinate(const AIXmlDomTag* element, const char* attr, double value);
// The attribute's value when present, unchanged when absent; throws as cyXmlGetDouble for a non-number and as
// cyCheckCoordinate for a value beyond kAiMaxFileCoordinate.
void cyXmlGetCoordinate(const AIXmlDomTag* element, const char* attr, double& value);

// Reads the attributes present; a null element changes nothing. A value that is no number or beyond
// kAiMaxFileCoordinate throws AIStringException.
void cyReadXyzXml(const AIXmlDomTag* element, double& x, double& y, double& z);
void cyReadXyzXml(const AIXmlDomTag* element, AiPoint3D& point);
// The child of that name, when there is one, read as above.
void cyReadXyzChildXml(const AIXmlDomTag* parent, const char* name, AiPoint3D& point);
// Appends a child of that name with the three attributes and returns it; null for a null parent.
AIXmlDomTag* cyWriteXyzXml(AIXmlDomTag* parent, const char* name, const AiPoint3D& point);
// The same element into a writer with the calls of AIXmlStreamWriter; left open for more attributes when `end` is
// false.
template <class Xml> void cyWriteXyzXml(Xml& xml, const char* name, const AiPoint3D& point, bool end = true) {
    xml.startElement(name);
    xml.attribute("x", point.x, 1);
    xml.attribute("y", point.y, 1);
    xml.attribute("z", point.z, 1);
    if (end)
        xml.endElement();
}

#endif

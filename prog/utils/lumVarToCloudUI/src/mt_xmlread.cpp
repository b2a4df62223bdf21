#include "mt_xmlread.h"

#include "ai_string.h"
#include "ai_xmldom.h"
#include "mt_log.h"

namespace {

template <class T> void getNumber(const AIXmlDomTag* element, const char* attr, T& value) {
    if (!element)
        return;
    T read = value;
    try {
        element->getAttribute(read, attr);
        value = read;
    } catch (const AIStringException&) {
        // A whole number too large for an int is a number still: the log says which.
        const char* text = element->findAttribute(attr);
        double wide = 0.0;
        aiLog(MtLog_Warning, "Element '%s': attribute '%s' is %s ('%s'), default kept", element->name.text(), attr,
              aiReadWholeDouble(text, &wide) ? "out of range" : "not a number", text);
    }
}

// A coordinate beyond what any place can be (or no number) keeps the default, and the log names the place.
void getCoordinate(const AIXmlDomTag* element, const char* attr, double& value) {
    try {
        element->getCoordinate(value, attr);
    } catch (const AIStringException& e) {
        aiLog(MtLog_Warning, "%s: default kept", e.getMessage());
    }
}

} // namespace

void mtGetInt(const AIXmlDomTag* element, const char* attr, int& value) {
    getNumber(element, attr, value);
}

void mtGetDouble(const AIXmlDomTag* element, const char* attr, double& value) {
    getNumber(element, attr, value);
}

void mtGetText(const AIXmlDomTag* element, const char* attr, AIString& value) {
    const char* found = element ? element->findAttribute(attr) : nullptr;
    value = found ? found : "";
}

const AIXmlDomTag* mtChild(const AIXmlDomTag* parent, const char* name) {
    return parent ? parent->findChildTag(name, nullptr) : nullptr;
}

bool mtGetChildXYZ(const AIXmlDomTag* parent, const char* child, AiPoint3D& p) {
    const AIXmlDomTag* element = mtChild(parent, child);
    if (!element)
        return false;
    getCoordinate(element, "x", p.x);
    getCoordinate(element, "y", p.y);
    getCoordinate(element, "z", p.z);
    return true;
}

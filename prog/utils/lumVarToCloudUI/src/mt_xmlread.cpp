#include "mt_xmlread.h"

#include "ai_string.h"
#include "ai_xmldom.h"
#include "mt_log.h"

#include <cmath>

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
    // Points are most of a dump's numbers: x, y and z found in one walk over the attributes (the first of each name,
    // as a lookup by name finds it). What is no good number goes the named way, which logs why.
    const char* text[3] = {nullptr, nullptr, nullptr};
    const AIXmlAttributes& attributes = element->attributes;
    for (int i = 0; i < attributes.getCount(); ++i) {
        const AIString& name = attributes.nameAt(i);
        const int k = name.getLength() == 1 ? name.text()[0] - 'x' : -1;
        if (k >= 0 && k < 3 && !text[k])
            text[k] = attributes.valueAt(i).text();
    }
    const char* const names[3] = {"x", "y", "z"};
    double* const values[3] = {&p.x, &p.y, &p.z};
    for (int k = 0; k < 3; ++k) {
        double read = 0.0;
        if (!text[k])
            continue;
        if (aiReadWholeDouble(text[k], &read) && std::fabs(read) <= kAiMaxFileCoordinate)
            *values[k] = read;
        else
            getCoordinate(element, names[k], *values[k]);
    }
    return true;
}

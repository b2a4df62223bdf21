// Helpers shared by the XML fuzz targets: a text parsed as lines, a tree written back to text, and the check
// that stops a run.
#ifndef FUZZ_FUZZ_XML_UTIL_H
#define FUZZ_FUZZ_XML_UTIL_H

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

#include <cstddef>
#include <string>

namespace fuzzxml {

inline void quiet(void*, const char*, ...) {}

inline void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// The text split into lines at '\n' (a final '\n' leaves an empty last line).
inline void splitLines(AIStringList& lines, const char* data, size_t size) {
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n')
            continue;
        lines.appendNew()->text.append(data + start, static_cast<int>(i - start));
        start = i + 1;
    }
}

// The text split into lines and parsed.
inline AIXmlDomTag* parseLines(const char* data, size_t size) {
    AIStringList lines;
    splitLines(lines, data, size);
    AIStringListCont container(&lines);
    return parseAIXmlDomContainer(&container, nullptr, quiet, nullptr);
}

inline std::string writeXml(AIXmlDomTag* root) {
    AIString out;
    writeAIXmlDomObjectToString(&out, root, nullptr, quiet, nullptr);
    return std::string(out.text(), static_cast<size_t>(out.getLength()));
}

// The first element of a document, or null.
inline const AIXmlDomTag* firstElement(const AIXmlDomTag* document) {
    for (const AIXmlDomTag* c = document ? document->firstChild : nullptr; c; c = c->nextSibling)
        if (c->m_type == AIXML_DOM_TAG_NODE)
            return c;
    return nullptr;
}

} // namespace fuzzxml

#endif

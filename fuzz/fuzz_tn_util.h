// Helpers shared by the tirNak XML fuzz targets.
#ifndef FUZZ_FUZZ_TN_UTIL_H
#define FUZZ_FUZZ_TN_UTIL_H

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "tn_log.h"

#include <cstddef>
#include <string>

namespace fuzztn {

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

inline void quiet(void*, const char*, ...) {}

inline void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// The text split into lines at '\n' (a final '\n' leaves an empty last line) and parsed.
inline AIXmlDomTag* parseLines(const char* data, size_t size) {
    AIStringList lines;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n')
            continue;
        lines.appendNew()->text.append(data + start, static_cast<int>(i - start));
        start = i + 1;
    }
    AIStringListCont container(&lines);
    return parseAIXmlDomContainer(&container, nullptr, quiet, nullptr);
}

// The first element below the document, or null.
inline const AIXmlDomTag* firstElement(const AIXmlDomTag* document) {
    for (const AIXmlDomTag* c = document ? document->firstChild : nullptr; c; c = c->nextSibling)
        if (c->m_type == AIXML_DOM_TAG_NODE)
            return c;
    return nullptr;
}

inline std::string writeXml(AIXmlDomTag* root) {
    AIString out;
    writeAIXmlDomObjectToString(&out, root, nullptr, quiet, nullptr);
    return std::string(out.text(), static_cast<size_t>(out.getLength()));
}

} // namespace fuzztn

#endif

// Item kinds, log capture and XML text helpers of the diagram data tests: a 2D kind with private values of all
// three sorts, a 3D kind without private texts, and a kind with none.
#ifndef VELTRIX_TRIXVELGL_TESTS_DIADATA_TEST_SUPPORT_H
#define VELTRIX_TRIXVELGL_TESTS_DIADATA_TEST_SUPPORT_H

#include "ai_glseldata.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

#include <string>
#include <vector>

namespace diaTest {

enum Kind { kLine2D = 0, kArea3D = 1, kPlain = 2, kKindCount = 3 };

// Every aiLog line of the test program, in order.
std::vector<std::string>& logLines();

inline void quiet(void*, const char*, ...) {}

inline std::string writeXml(AIXmlDomTag* root) {
    AIString out;
    writeAIXmlDomObjectToString(&out, root, nullptr, quiet, nullptr);
    return std::string(out.text(), static_cast<size_t>(out.getLength()));
}

// The text parsed as lines; the document node (owned by the caller) or null.
inline AIXmlDomTag* parseXml(const std::string& text) {
    AIStringList lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n')
            continue;
        lines.appendNew()->text.append(text.data() + start, static_cast<int>(i - start));
        start = i + 1;
    }
    AIStringListCont container(&lines);
    return parseAIXmlDomContainer(&container, nullptr, quiet, nullptr);
}

// The first element of a document.
inline AIXmlDomTag* firstElement(AIXmlDomTag* document) {
    for (AIXmlDomTag* c = document ? document->firstChild : nullptr; c; c = c->nextSibling)
        if (c->m_type == AIXML_DOM_TAG_NODE)
            return c;
    return nullptr;
}

} // namespace diaTest

#endif

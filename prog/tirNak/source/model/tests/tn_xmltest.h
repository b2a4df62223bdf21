// Test helpers: XML text to a tree, and a tree back to text.
#ifndef TIRNAK_MODEL_TESTS_TN_XMLTEST_H
#define TIRNAK_MODEL_TESTS_TN_XMLTEST_H

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"

#include <memory>
#include <string>

namespace tnxml {

typedef std::unique_ptr<AIXmlDomTag> Tree;

// The document node of the parsed text; null when it does not parse.
inline Tree parse(const std::string& text) {
    AIStringList lines;
    lines.append(text.c_str(), -1);
    AIStringListCont container(&lines);
    return Tree(parseAIXmlDomContainer(&container, nullptr, nullptr, nullptr));
}

// The first element of a document.
inline AIXmlDomTag* first(const Tree& document) {
    for (AIXmlDomTag* child = document ? document->firstChild : nullptr; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE)
            return child;
    return nullptr;
}

// The children of the node as container lines, each followed by a line feed.
inline std::string write(AIXmlDomTag* node) {
    AIString out;
    writeAIXmlDomObjectToString(&out, node, nullptr, nullptr, nullptr);
    return out.text();
}

// A document with one element of that name, for writers to fill.
struct Doc {
    explicit Doc(const char* name) : element(root.addChildTag(name, nullptr)) {}
    std::string text() { return write(&root); }

    AIXmlDomTag root;
    AIXmlDomTag* element;
};

} // namespace tnxml

#endif

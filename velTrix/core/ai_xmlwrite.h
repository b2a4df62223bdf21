// Writes an XML tree to a file, into a character container (one line per tag) or into a string: each through the
// streaming writer, so that every XML output has the same escaping, numbers and layout.
#ifndef VELTRIX_CORE_AI_XMLWRITE_H
#define VELTRIX_CORE_AI_XMLWRITE_H

#include <cstdio>

#include "ai_xmldom.h"
#include "ai_xmlstreamwriter.h"

// The encoding the declaration of a file names.
constexpr const char* AIXML_WRITE_ENCODING = "ISO-8859-1";

// Each writes the children of `root` and answers true on success; failures are logged, never thrown.
// Files start with a declaration line and end their lines with CR LF, without a line end after the last tag.
bool writeAIXmlDomObjectToFile(AIXmlDomTag* root, const char* fileName, void* logContext, AIXmlLogFunction logFunction,
                               AIXmlLogFunction traceFunction);
// The same file content into a file the caller opened and closes (fileName only names it in log lines); the
// file is flushed, not closed.
bool writeAIXmlDomObjectToStream(AIXmlDomTag* root, FILE* file, const char* fileName, void* logContext,
                                 AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction);
bool writeAIXmlDomObjectToContainer(AIXmlDomTag* root, AIStringContainer* container, void* logContext,
                                    AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction);
// `out` receives the container lines, each followed by a line feed; it keeps what was written also on failure.
bool writeAIXmlDomObjectToString(AIString* out, AIXmlDomTag* root, void* logContext, AIXmlLogFunction logFunction,
                                 AIXmlLogFunction traceFunction);

// Takes the element calls of AIXmlStreamWriter and builds them as children of a tree node, so that one writing code
// serves a document written as it is made and one built as a tree.
class AIXmlTreeWriter {
public:
    explicit AIXmlTreeWriter(AIXmlDomTag* parent) : at(parent) {}

    void startElement(const char* name) { at = at->addChildTag(name, nullptr); }
    void attribute(const char* name, const char* value) { at->addAttribute(name, value); }
    void attribute(const char* name, const AIString& value) { at->addAttribute(name, value.text()); }
    void attribute(const char* name, int value) { at->addAttribute(name, value); }
    void attribute(const char* name, double value, int format) { at->addAttribute(name, value, format); }
    void endElement() { at = at->parent; }
    // The innermost element started and not ended (at first the parent).
    AIXmlDomTag* current() const { return at; }

private:
    AIXmlDomTag* at;
};

// What `add` puts under a scratch element, copied into the writer's open element: for the small parts of a
// document whose writing code builds a tree. The tree lives only for the call.
template <class Add> void aiXmlWriteElements(AIXmlStreamWriter& xml, Add add) {
    AIXmlDomTag holder;
    add(&holder);
    for (const AIXmlDomTag* child = holder.firstChild; child; child = child->nextSibling)
        xml.copy(child);
}

#endif

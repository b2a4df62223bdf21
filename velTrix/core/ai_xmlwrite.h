// Writes an XML tree to a file, into a character container (one line per tag) or into a string, and holds the
// process-wide writer settings.
#ifndef VELTRIX_CORE_AI_XMLWRITE_H
#define VELTRIX_CORE_AI_XMLWRITE_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "ai_linesink.h"
#include "ai_xmldom.h"

// Fixed settings: the double format that addAttribute uses by default, and the declared encoding.
constexpr const char* AIXML_DEFAULT_DOUBLE_FORMAT = "%lf";
constexpr const char* AIXML_WRITE_ENCODING = "ISO-8859-1";

// Indent characters per nesting level (clamped to 0..20, default 4) and indent mode (0 blanks, 1 tabs, any
// other value no indent in files; default 0). Containers are always indented with blanks.
void setAIXmlWriteIndent(int step, int mode);

// `n` blanks (mode 0) or tabs (mode 1); nothing in other modes. A null file throws AIXmlException.
void writeIndent(FILE* file, int n);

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

// The text AIXmlDomTag::addAttribute gives a number: "%d"; for a double "%lg" with format 0, else "%lf". Writes
// at most 511 bytes and a closing zero into `out`; returns the length.
int aiXmlFormatNumber(char* out, int value);
int aiXmlFormatNumber(char* out, double value, int format);
// The text "%.*lE" gives the value with `precision` (0..40) decimals; at most 63 bytes and a closing zero.
int aiXmlFormatScientific(char* out, double value, int precision);

// Writes XML as it is made into lines, in the layout writeAIXmlDomObjectToContainer gives a tree (a line per tag,
// indented by blanks with the step of setAIXmlWriteIndent, an element with only a text on one line): the elements
// written here give the bytes of the same document built as a tree and written there, without the tree. Only the
// line being made is held. Throws AIXmlException for an attribute after an element's content, an end without a
// start, or elements nested deeper than kAIXmlMaxDepth.
class AIXmlStreamWriter {
public:
    explicit AIXmlStreamWriter(AILineSink& sink);
    AIXmlStreamWriter(const AIXmlStreamWriter&) = delete;
    AIXmlStreamWriter& operator=(const AIXmlStreamWriter&) = delete;
    // Hands what is made of the line to the sink (the elements still open stay open).
    ~AIXmlStreamWriter();

    void startElement(const char* name);
    void attribute(const char* name, const char* value);
    void attribute(const char* name, int value);
    // As AIXmlDomTag::addAttribute: format 0 "%lg", any other "%lf".
    void attribute(const char* name, double value, int format);
    void text(const char* text);
    void comment(const char* text);
    void cdata(const char* text);
    void endElement();
    // The node with its subtree as writeAIXmlDomObjectToContainer writes it; of a document node its children.
    void copy(const AIXmlDomTag* node);
    // Hands what is made of the line to the sink.
    void flush();
    int openElements() const { return static_cast<int>(open.size()); }

private:
    struct Open {
        size_t nameAt;
        size_t nameLength;
        int children;
        bool onlyText; // its first child is a text
    };

    void put(const char* bytes, size_t n);
    void put(char ch);
    void putEscaped(const char* text);
    void beginLine(int level);
    void beginChild(bool isText);

    AILineSink& sink;
    int step;
    bool startOpen; // the innermost element's start tag still takes attributes
    std::vector<Open> open;
    std::string names;
    std::vector<char> buffer;
    size_t used;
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

// Writes XML as it is made, line by line into a sink, and holds the process-wide indent settings of every XML
// output.
#ifndef VELTRIX_CORE_AI_XMLSTREAMWRITER_H
#define VELTRIX_CORE_AI_XMLSTREAMWRITER_H

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ai_linesink.h"
#include "ai_string.h"
#include "ai_xml.h"

class AIProgress;
class AIXmlDomTag;

// Indent characters per nesting level (clamped to 0..20, default 4) and indent mode (0 blanks, 1 tabs, any
// other value no indent in files; default 0). Containers are always indented with blanks.
void setAIXmlWriteIndent(int step, int mode);

// `n` blanks (mode 0) or tabs (mode 1); nothing in other modes. A null file throws AIXmlException.
void writeIndent(FILE* file, int n);

// Lines: indented by blanks, as containers hold XML. File: as the mode of setAIXmlWriteIndent says.
enum class AIXmlIndent { Lines, File };

// Writes XML as it is made into lines, in the layout writeAIXmlDomObjectToContainer gives a tree (a line per tag,
// indented by blanks with the step of setAIXmlWriteIndent, an element with only a text on one line): the elements
// written here give the bytes of the same document built as a tree and written there, without the tree (written with
// AIXmlIndent::File, those of the file writeAIXmlDomObjectToFile makes, through a sink that ends lines as files
// do). Only a small
// block of lines is held; it goes to the sink when full, on flush and at the end. Throws AIXmlException for an
// attribute after an element's content, an end without a start, or elements nested deeper than kAIXmlMaxDepth.
class AIXmlStreamWriter {
public:
    // The indent step is that of setAIXmlWriteIndent when the writer is made.
    explicit AIXmlStreamWriter(AILineSink& sink, AIXmlIndent indent = AIXmlIndent::Lines);
    AIXmlStreamWriter(const AIXmlStreamWriter&) = delete;
    AIXmlStreamWriter& operator=(const AIXmlStreamWriter&) = delete;
    // Hands the lines held to the sink (the elements still open stay open). A destructor must not throw: what the
    // sink throws here is dropped, so writers whose sink may throw call flush first.
    ~AIXmlStreamWriter();

    // Inline, so that the length of a name written as a literal is known when compiling.
    void startElement(const char* name) { start(name, strlen(name)); }
    void attribute(const char* name, const char* value) {
        attributeText(name, strlen(name), value ? value : "", value ? strlen(value) : 0);
    }
    // The value's stored length spares counting its bytes; as with a char pointer, it ends at its first zero byte.
    void attribute(const char* name, const AIString& value) {
        attributeText(name, strlen(name), value.text(), static_cast<size_t>(value.getLength()));
    }
    void attribute(const char* name, int value) { attributeInt(name, strlen(name), value); }
    // As AIXmlDomTag::addAttribute: format 0 "%lg", any other "%lf".
    void attribute(const char* name, double value, int format) { attributeDouble(name, strlen(name), value, format); }
    // The value as aiXmlFormatScientific gives it.
    void attributeScientific(const char* name, double value, int precision) {
        attributeExact(name, strlen(name), value, precision);
    }
    void text(const char* text);
    void text(const AIString& text);
    // The same bytes, written in runs of kProgressRun with `progress` told how many of them are written after each:
    // a text of tens of megabytes takes Cancel part way. False when the progress stopped it (the element stays
    // open; the writer is to be dropped).
    bool text(const AIString& text, AIProgress* progress);
    void comment(const char* text);
    void cdata(const char* text);
    void endElement();
    // The node with its subtree as writeAIXmlDomObjectToContainer writes it; of a document node its children. Each
    // node written is named to `trace`, when given.
    void copy(const AIXmlDomTag* node, AIXmlLogFunction trace = nullptr, void* traceContext = nullptr);
    // Hands the lines held to the sink.
    void flush();
    int openElements() const { return static_cast<int>(open.size()); }

private:
    struct Open {
        size_t nameAt = 0;
        size_t nameLength = 0;
        int children = 0;
        bool onlyText = false; // its first child is a text
    };

    static constexpr size_t kBufferSize = 1 << 16;
    // Most bytes an attribute's number takes, with its closing zero.
    static constexpr size_t kNumberRoom = 512;
    // Texts are escaped in runs of this many bytes, room for each run made at once.
    static constexpr size_t kEscapeRun = 512;
    // The room that names and indents up to this length share with one check.
    static constexpr size_t kShortPiece = 4096;
    // The bytes of a long text written between two calls of its progress.
    static constexpr size_t kProgressRun = 256 * 1024;

    void put(const char* bytes, size_t n) {
        if (n <= kBufferSize - used) {
            memcpy(buffer.get() + used, bytes, n);
            used += n;
        } else {
            putLong(bytes, n);
        }
    }
    void put(char ch) {
        if (used == kBufferSize)
            flush();
        buffer[used++] = ch;
    }
    void putLong(const char* bytes, size_t n);
    // Room for `n` bytes (at most kBufferSize) at the end of the buffer.
    char* room(size_t n) {
        if (n > kBufferSize - used)
            flush();
        return buffer.get() + used;
    }
    // The end of the buffer: what lies past `used` is free, so the escaper may store whole blocks up to here.
    char* bufferEnd() { return buffer.get() + kBufferSize; }
    // The `n` bytes of `text` up to the first zero byte, entities for the bytes that need them.
    void putEscaped(const char* text, size_t n);
    void start(const char* name, size_t length);
    void attributeText(const char* name, size_t length, const char* value, size_t n);
    void attributeInt(const char* name, size_t length, int value);
    void attributeDouble(const char* name, size_t length, double value, int format);
    void attributeExact(const char* name, size_t length, double value, int precision);
    // The start of an attribute, up to its opening quote; answers where the value goes, with room for `valueRoom`
    // bytes and the closing quote.
    char* beginAttribute(const char* name, size_t length, size_t valueRoom);
    // Ends an attribute whose value ends at `end`, in the room beginAttribute made.
    void endAttribute(char* end) {
        *end++ = '\'';
        used = static_cast<size_t>(end - buffer.get());
    }
    void beginLine(int level);
    void beginChild(bool isText);

    AILineSink& sink;
    int step;
    char indentChar;
    bool startOpen; // the innermost element's start tag still takes attributes
    std::vector<Open> open;
    std::string names;
    std::unique_ptr<char[]> buffer;
    size_t used;
    std::vector<size_t> starts; // where the buffer's lines begin
};

#endif

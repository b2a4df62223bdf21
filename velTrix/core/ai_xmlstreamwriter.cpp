/*
 * Builds an XML document as text in one fixed buffer and hands it to a line sink together with the
 * offsets at which lines begin. A start tag stays unclosed until the next call shows whether
 * attributes, a child or the end follows, so an empty element can end in "/>". The open elements
 * form a stack whose records point into one shared string of names, and each record's child count
 * decides where its end tag goes. Copying a DOM tree drives these same calls. Indent settings are
 * shared by the whole program, but a writer takes its step and character once, when it is made.
 */
#include "ai_xmlstreamwriter.h"

#include "ai_progress.h"
#include "ai_xmldom.h"
#include "ai_xmlescape.h"
#include "ai_xmlnumber.h"

#include <cstdint>
#include <cstring>

namespace {

int s_indentStep = 4;
// 0 indents with blanks, 1 with tabs, and other values switch the indent off.
int s_indentMode = 0;

const char* const kCDataEscape = "AiXmlCDataEnd_EscapeSeq";

// The blocks of the last writer that ended on this thread, for the next one. Allocating and freeing them for every
// document would make the allocator merge all small blocks freed since (the lines of the last document) each time,
// and the many small allocations of the lines that follow would cost several times as much.
struct SpareBlocks {
    std::unique_ptr<char[]> buffer;
    // Kept for its capacity only: it is emptied before it is stored, as the next writer starts
    // with it as its own.
    std::vector<size_t> starts;
};
thread_local SpareBlocks t_spare;

} // namespace

void setAIXmlWriteIndent(int step, int mode) {
    // The step is held to 0..20, so 50 becomes 20 and -3 becomes 0. Writers already made keep the
    // step they copied.
    s_indentStep = step < 0 ? 0 : (step > 20 ? 20 : step);
    s_indentMode = mode;
}

// Here `n` counts characters, not levels; the step plays no part.
void writeIndent(FILE* file, int n) {
    if (!file)
        throw AIXmlException("writeIndent: fp == NULL");
    if (s_indentMode != 0 && s_indentMode != 1)
        return;
    const char ch = s_indentMode == 0 ? ' ' : '\t';
    for (int i = 0; i < n; i++)
        fputc(ch, file);
}

// Takes the thread's spare blocks. A second writer alive on the same thread finds the spare buffer
// gone and allocates its own. The mode counts for AIXmlIndent::File only; otherwise the indent is
// made of blanks.
AIXmlStreamWriter::AIXmlStreamWriter(AILineSink& aSink, AIXmlIndent indent)
    : sink(aSink), step(s_indentStep), indentChar(' '), startOpen(false), buffer(std::move(t_spare.buffer)), used(0) {
    if (!buffer)
        buffer.reset(new char[kBufferSize]);
    starts.swap(t_spare.starts);
    if (indent == AIXmlIndent::File && s_indentMode == 1)
        indentChar = '\t';
    else if (indent == AIXmlIndent::File && s_indentMode != 0)
        step = 0;
    starts.reserve(kBufferSize / 16);
}

AIXmlStreamWriter::~AIXmlStreamWriter() {
    try {
        flush();
    } catch (...) {
        // A throw from here ends the program, and does while the stack unwinds: callers that must see the sink's
        // failure flush first.
    }
    // Only one spare is kept per thread. If another writer has already left its blocks, these go
    // with the members.
    if (!t_spare.buffer) {
        t_spare.buffer = std::move(buffer);
        starts.clear();
        t_spare.starts.swap(starts);
    }
}

void AIXmlStreamWriter::flush() {
    // A line start may wait with no bytes behind it, since beginLine records it before writing
    // anything; it must reach the sink too.
    if (used > 0 || !starts.empty())
        sink.putLines(buffer.get(), used, starts.data(), starts.size());
    // The offsets count from the front of the buffer, so both are reset together: an old start
    // would point into the wrong bytes.
    used = 0;
    starts.clear();
}

void AIXmlStreamWriter::putLong(const char* bytes, size_t n) {
    // What is buffered goes first, to keep the order of the output. A piece that would fill the
    // buffer then passes straight to the sink; a smaller one fits the emptied buffer.
    flush();
    if (n >= kBufferSize) {
        sink.put(bytes, n);
        return;
    }
    memcpy(buffer.get(), bytes, n);
    used = n;
}

namespace {

// A name of a few bytes copied without a call to the library: two stores that may overlap.
inline void copyName(char* out, const char* name, size_t n) {
    // For 11 bytes the stores cover 0..7 and 3..10; the overlap gets the same bytes twice, and
    // exactly `n` bytes are written. Below 8 the same is done with four-byte halves.
    if (n >= 8 && n <= 16) {
        uint64_t head, tail;
        memcpy(&head, name, 8);
        memcpy(&tail, name + n - 8, 8);
        memcpy(out, &head, 8);
        memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t head, tail;
        memcpy(&head, name, 4);
        memcpy(&tail, name + n - 4, 4);
        memcpy(out, &head, 4);
        memcpy(out + n - 4, &tail, 4);
    } else if (n < 4) {
        for (size_t i = 0; i < n; i++)
            out[i] = name[i];
    } else {
        memcpy(out, name, n);
    }
}

} // namespace

void AIXmlStreamWriter::putEscaped(const char* text, size_t n) {
    const char* p = text;
    const char* const end = text + n;
    while (p < end) {
        // Each run is short enough for its worst case, six bytes for one, to be asked for at once.
        // Room therefore never stops aiXmlEscapeRun, and a run that ends early can only have met a
        // zero byte.
        const char* const runEnd = end - p > static_cast<ptrdiff_t>(kEscapeRun) ? p + kEscapeRun : end;
        char* const out = room(aiXmlEscapeRoom(kEscapeRun));
        used += static_cast<size_t>(aiXmlEscapeRun(out, bufferEnd(), p, runEnd) - out);
        if (p < runEnd)
            return; // a zero byte ends the text
    }
}

void AIXmlStreamWriter::beginLine(int level) {
    // Recorded ahead of the indent, which belongs to the line.
    starts.push_back(used);
    for (size_t blanks = static_cast<size_t>(level) * static_cast<size_t>(step); blanks > 0;) {
        const size_t take = blanks < kShortPiece ? blanks : kShortPiece;
        memset(room(take), indentChar, take);
        used += take;
        blanks -= take;
    }
}

// The innermost open element gets a child: its start tag is closed, and it is no more an element of one text.
void AIXmlStreamWriter::beginChild(bool isText) {
    if (open.empty())
        return;
    Open& parent = open.back();
    if (startOpen) {
        put('>');
        startOpen = false;
    }
    // Only the first child sets `onlyText`; later ones just raise the count. Text followed by an
    // element gives a count of 2, and endElement then puts the end tag on a line of its own.
    if (parent.children++ == 0)
        parent.onlyText = isText;
}

void AIXmlStreamWriter::start(const char* name, size_t length) {
    // Checked before anything is written or counted, so a refused element leaves the writer as it
    // was.
    if (static_cast<int>(open.size()) >= kAIXmlMaxDepth)
        throw AIXmlException("AIXmlStreamWriter: elements nested deeper than the parser reads");
    const size_t blanks = open.size() * static_cast<size_t>(step);
    // Must give the same bytes and the same child count as the branch below. With step 4, two open
    // elements and the name "item", it asks for 8 + 4 + 2 = 14 bytes.
    if (blanks + length <= kShortPiece) {
        // The parent's '>', the indent, '<' and the name with one check for room.
        char* out = room(blanks + length + 2);
        if (!open.empty()) {
            Open& parent = open.back();
            if (startOpen)
                *out++ = '>';
            if (parent.children++ == 0)
                parent.onlyText = false;
        }
        // Taken after the parent's '>', which still belongs to the line before.
        starts.push_back(static_cast<size_t>(out - buffer.get()));
        memset(out, indentChar, blanks);
        out += blanks;
        *out++ = '<';
        copyName(out, name, length);
        used = static_cast<size_t>(out + length - buffer.get());
    } else {
        beginChild(false);
        beginLine(static_cast<int>(open.size()));
        put('<');
        put(name, length);
    }
    // Set in place: a record built aside and copied in byte-sized pieces costs a stalled load per element.
    open.emplace_back();
    Open& added = open.back();
    // An offset, not a pointer, as the string may move when it grows. With "root" open, a child
    // "a" makes it "roota" and gets offset 4.
    added.nameAt = names.size();
    added.nameLength = length;
    names.append(name, length);
    startOpen = true;
}

// Answers where the value is to be written. On the short path `used` has not moved yet, so the
// caller must finish the attribute before anything else is put.
char* AIXmlStreamWriter::beginAttribute(const char* name, size_t length, size_t valueRoom) {
    if (!startOpen)
        throw AIXmlException("AIXmlStreamWriter: an attribute after the element's content");
    if (length > kShortPiece) {
        put(' ');
        put(name, length);
        put("='", 2);
        return room(valueRoom + 1);
    }
    // The four extra bytes are the blank, '=' and both quotes.
    char* out = room(length + valueRoom + 4);
    *out++ = ' ';
    copyName(out, name, length);
    out += length;
    *out++ = '=';
    *out++ = '\'';
    return out;
}

void AIXmlStreamWriter::attributeText(const char* name, size_t length, const char* value, size_t n) {
    if (n <= kEscapeRun) {
        // Most values are short: escaped at once into the room made for the whole attribute.
        char* out = beginAttribute(name, length, aiXmlEscapeRoom(n));
        // A copy, because the escaping moves the pointer it is given.
        const char* p = value;
        endAttribute(aiXmlEscapeRun(out, bufferEnd(), p, value + n));
        return;
    }
    // Moves `used` past the opening quote; without it putEscaped would write over the name.
    used = static_cast<size_t>(beginAttribute(name, length, 0) - buffer.get());
    putEscaped(value, n);
    put('\'');
}

// Numbers need no escaping: they are formatted straight into the buffer.
void AIXmlStreamWriter::attributeInt(const char* name, size_t length, int value) {
    // The longest int, "-2147483648", takes 11 bytes, and the formatter adds a zero byte.
    char* out = beginAttribute(name, length, 32);
    endAttribute(out + aiXmlFormatNumber(out, value));
}

void AIXmlStreamWriter::attributeDouble(const char* name, size_t length, double value, int format) {
    // The formatter may write 511 bytes and a closing zero, which the room must hold.
    char* out = beginAttribute(name, length, kNumberRoom);
    endAttribute(out + aiXmlFormatNumber(out, value, format));
}

void AIXmlStreamWriter::attributeExact(const char* name, size_t length, double value, int precision) {
    // The formatter writes at most 63 bytes and a closing zero.
    char* out = beginAttribute(name, length, 64);
    endAttribute(out + aiXmlFormatScientific(out, value, precision));
}

// Null adds no child, so the element can still end in "/>". An empty text does count as one and
// gives a start and an end tag.
void AIXmlStreamWriter::text(const char* text) {
    if (!text)
        return;
    beginChild(true);
    putEscaped(text, strlen(text));
}

void AIXmlStreamWriter::text(const AIString& text) {
    beginChild(true);
    putEscaped(text.text(), static_cast<size_t>(text.getLength()));
}

bool AIXmlStreamWriter::text(const AIString& text, AIProgress* progress) {
    beginChild(true);
    const char* const bytes = text.text();
    size_t n = static_cast<size_t>(text.getLength());
    // As the text in one piece, it ends at its first zero byte.
    if (const void* zero = memchr(bytes, 0, n))
        n = static_cast<size_t>(static_cast<const char*>(zero) - bytes);
    const long long total = static_cast<long long>(n);
    for (size_t done = 0; done < n;) {
        // The cut at the zero byte above is needed here: putEscaped would end only the run holding
        // it, and the next run would go on behind it.
        const size_t run = n - done < kProgressRun ? n - done : kProgressRun;
        putEscaped(bytes + done, run);
        done += run;
        // On false the runs written so far stay in the output and the element stays open.
        if (!aiProgressAdvance(progress, static_cast<long long>(done), total))
            return false;
    }
    return true;
}

void AIXmlStreamWriter::comment(const char* text) {
    // Comes before beginLine so that the parent's '>' ends the old line instead of opening the new
    // one.
    beginChild(false);
    beginLine(static_cast<int>(open.size()));
    put("<!--", 4);
    put(text, strlen(text));
    put("-->", 3);
}

void AIXmlStreamWriter::cdata(const char* text) {
    beginChild(false);
    beginLine(static_cast<int>(open.size()));
    put("<![CDATA[", 9);
    // Each "]]>" would close the section early, so the marker word is written in its place:
    // "a]]>b" becomes "a", the marker, "b".
    for (const char* p = text;;) {
        const char* hit = strstr(p, "]]>");
        if (!hit) {
            put(p, strlen(p));
            break;
        }
        put(p, static_cast<size_t>(hit - p));
        put(kCDataEscape, strlen(kCDataEscape));
        p = hit + 3;
    }
    put("]]>", 3);
}

void AIXmlStreamWriter::endElement() {
    if (open.empty())
        throw AIXmlException("AIXmlStreamWriter: an end without a start");
    const Open element = open.back();
    const char* const name = names.data() + element.nameAt;
    const size_t length = element.nameLength;
    // A start tag still open means the element got no content.
    if (startOpen) {
        put("/>", 2);
        startOpen = false;
    } else if (element.children == 1 && element.onlyText) {
        put("</", 2);
        put(name, length);
        put('>');
    } else {
        // The element itself is still on the stack, hence one level less: the third open element
        // at step 4 gets 8 characters, as its start tag did.
        const size_t blanks = (open.size() - 1) * static_cast<size_t>(step);
        if (blanks + length <= kShortPiece) {
            char* out = room(blanks + length + 3);
            // Read only after room() has answered: a flush would set `used` back to 0 and drop the
            // starts recorded so far.
            starts.push_back(used);
            memset(out, indentChar, blanks);
            out += blanks;
            *out++ = '<';
            *out++ = '/';
            copyName(out, name, length);
            out += length;
            *out++ = '>';
            used = static_cast<size_t>(out - buffer.get());
        } else {
            beginLine(static_cast<int>(open.size()) - 1);
            put("</", 2);
            put(name, length);
            put('>');
        }
    }
    // Last, as `name` points into this string until here.
    names.resize(element.nameAt);
    open.pop_back();
}

namespace {

void traceNode(AIXmlLogFunction trace, void* context, const AIXmlDomTag* node) {
    switch (node->m_type) {
        case AIXML_DOM_TAG_NODE:
            trace(context, "child type %d, name %s", node->m_type, node->name.text());
            break;
        case AIXML_DOM_TEXT_NODE:
            trace(context, "child type %d, Text", node->m_type);
            break;
        case AIXML_DOM_INFO_NODE:
            trace(context, "child type %d, Info", node->m_type);
            break;
        case AIXML_DOM_DATA_NODE:
            trace(context, "child type %d, Data", node->m_type);
            break;
        default:
            break;
    }
}

} // namespace

void AIXmlStreamWriter::copy(const AIXmlDomTag* node, AIXmlLogFunction trace, void* traceContext) {
    if (!node)
        return;
    // Iterative, so any depth the writer takes costs no stack.
    const AIXmlDomTag* top = node;
    // A root node is not written itself; the walk begins at its first child and ends on climbing
    // back to it.
    const AIXmlDomTag* at = node->m_type == AIXML_DOM_ROOT_NODE ? node->firstChild : node;
    if (at != node && !at)
        return;
    while (at) {
        if (trace)
            traceNode(trace, traceContext, at);
        switch (at->m_type) {
            case AIXML_DOM_TAG_NODE: {
                startElement(at->name.text());
                const AIXmlAttributes& attrs = at->attributes;
                for (int i = 0; i < attrs.getCount(); i++)
                    attribute(attrs.getName(i), attrs.getValue(i));
                if (at->firstChild) {
                    // The element stays open while its children are written; the climb below ends
                    // it.
                    at = at->firstChild;
                    continue;
                }
                endElement();
                break;
            }
            case AIXML_DOM_TEXT_NODE:
                text(at->m_text.text());
                break;
            case AIXML_DOM_INFO_NODE:
                comment(at->m_text.text());
                break;
            case AIXML_DOM_DATA_NODE:
                cdata(at->m_text.text());
                break;
            default:
                break;
        }
        // On to the next sibling, closing the elements whose children are done.
        for (;;) {
            // Tested before the siblings, so that those of the node asked for are not copied.
            if (at == top) {
                at = nullptr;
                break;
            }
            if (at->nextSibling) {
                at = at->nextSibling;
                break;
            }
            at = at->parent;
            if (!at || at == top) {
                // The climb is back at the start: a tag still needs its end, while a root never
                // had a start.
                if (at == top && top->m_type == AIXML_DOM_TAG_NODE)
                    endElement();
                at = nullptr;
                break;
            }
            endElement();
        }
    }
}

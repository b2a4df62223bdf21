// Event parser of the suite's XML dialect: reads a file or a character container and reports start tags,
// end tags, texts, comments and CDATA sections through virtual operations.
#ifndef VELTRIX_CORE_AI_XML_H
#define VELTRIX_CORE_AI_XML_H

#include <cstdio>

#include "ai_string.h"
#include "ai_stringlist.h"

class AIProgress;

// Thrown by the XML layer; a fixed message of at most 511 characters.
class AIXmlException {
public:
    explicit AIXmlException(const char* message);
    const char* getMessage() const { return m_message; }

private:
    char m_message[512];
};

// The most elements open at once: far above any file the suite writes, and low enough that recursive walks over a
// tree that was read stay shallow. The parser refuses deeper input, the writer deeper trees.
constexpr int kAIXmlMaxDepth = 256;
// The most bytes of a name or value a reason quotes from the input; a longer one ends in "...".
constexpr int kAIXmlQuotedMax = 80;

// Why a parse failed; reason() says it in words. An input that breaks before its first element was read whole (a file
// cut inside its first tag aside), or whose first element's name is none, is no document of this dialect at all: its
// reader says what file it expected.
enum AIXmlFailure {
    AIXmlFailure_None = 0,
    AIXmlFailure_Unreadable = 1,    // the file cannot be opened or read: the system's reason
    AIXmlFailure_EndsEarly = 2,     // "the file ends at line N before the element 'X' is closed"
    AIXmlFailure_NotWellFormed = 3, // "line N: the element 'X' is not closed before the end tag 'Y'"
    AIXmlFailure_TooDeep = 4,       // "line N: elements nested deeper than 256 levels"
    AIXmlFailure_NotXml = 5,        // the reason stays empty
    AIXmlFailure_Cancelled = 6      // the watcher of the parse stopped it; nothing is logged
};

// The reason line of a file whose content could not be read as `kind` ("a lumVar project"): the parser's reason
// where it found one, else "the file is not <kind> or is damaged".
AIString aiXmlContentReason(const AIString& parserReason, const char* kind);

// printf-style log and trace receiver; `context` is the caller's own pointer.
typedef void (*AIXmlLogFunction)(void* context, const char* format, ...);

// What goToEndOfTagInFile / goToEndOfTagInContainer found after a '<'.
enum {
    AIXML_ParseTag_Error = 0, // the input ended inside a comment or CDATA section
    AIXML_ParseTag_Start = 1,
    AIXML_ParseTag_Empty = 2, // <name ... />
    AIXML_ParseTag_End = 3,
    AIXML_ParseTag_Skip = 4, // declaration, document type, processing instruction
    AIXML_ParseTag_Comment = 5,
    AIXML_ParseTag_CData = 6
};

// The attributes of one tag in their order; duplicate names stay side by side, lookups find the first. A list
// without attributes is one null pointer: most elements of a tree have none.
class AIXmlAttributes {
public:
    AIXmlAttributes() : slots(nullptr) {}
    AIXmlAttributes(const AIXmlAttributes& other);
    AIXmlAttributes& operator=(const AIXmlAttributes& other);
    ~AIXmlAttributes();

    void grow(int n);
    void append(const char* name, const char* value);
    // Appends the bytes as they are; the slots' buffers are reused from tag to tag.
    void appendBytes(const char* name, int nameLength, const char* value, int valueLength);
    void clear();
    void swap(AIXmlAttributes& other);
    // The bytes useSlotsAt needs for `n` attributes.
    static size_t roomFor(int n);
    // Makes `n` empty slots of each kind at `place`, roomFor(n) bytes that someone else owns and keeps for the list's
    // whole life; the list must have no slots yet. Growing moves the slots into an array of the list's own.
    void useSlotsAt(void* place, int n);
    // Marks the first `n` slots as used (after filling them through nameAt and valueAt).
    void setCount(int n);

    int getCount() const { return slots ? slots->count : 0; }
    const char* getName(int i) const { return i >= 0 && i < getCount() ? nameAt(i).text() : nullptr; }
    const char* getValue(int i) const { return i >= 0 && i < getCount() ? valueAt(i).text() : nullptr; }
    // The slots themselves, 0 <= i < the capacity made by grow or useSlotsAt.
    AIString& nameAt(int i) { return slots->strings()[i]; }
    AIString& valueAt(int i) { return slots->strings()[slots->capacity + i]; }
    const AIString& nameAt(int i) const { return slots->strings()[i]; }
    const AIString& valueAt(int i) const { return slots->strings()[slots->capacity + i]; }
    // The value of the first attribute whose name equals `name`; null when none (an empty name never matches).
    const char* find(const char* name) const;

private:
    // A block of names and then values, behind this header.
    struct alignas(AIString) Slots {
        int count;
        int capacity;
        bool borrowed; // in someone else's block
        AIString* strings() { return reinterpret_cast<AIString*>(this + 1); }
        const AIString* strings() const { return reinterpret_cast<const AIString*>(this + 1); }
    };
    static_assert(sizeof(Slots) % alignof(AIString) == 0, "the strings lie right behind the header");

    void freeSlots();

    Slots* slots;
};

// Names of the open tags, outermost (`first`) to innermost (`m_currentElem`, also `last`).
class AIXmlTagStackEntry {
public:
    AIXmlTagStackEntry() : next(nullptr), previous(nullptr) {}

    AIXmlTagStackEntry* next;
    AIXmlTagStackEntry* previous;
    AIString m_tagName;
};

class AIXmlTagStack {
public:
    AIXmlTagStack() : first(nullptr), m_currentElem(nullptr), last(nullptr), spare(nullptr) {}
    AIXmlTagStack(const AIXmlTagStack&) = delete;
    AIXmlTagStack& operator=(const AIXmlTagStack&) = delete;
    ~AIXmlTagStack();

    void pushTag(const AIString& name);
    void pushTag(const char* name, int length);
    // Removes the innermost tag; throws when there is none or when its name is not `name`.
    void popTag(const AIString& name);
    void popTag(const char* name, int length);
    // Removes the innermost tag, whose name the caller has compared; throws when there is none.
    void popMatched();
    // Frees all entries; returns how many tags were open.
    int clear();

    AIXmlTagStackEntry* first;
    AIXmlTagStackEntry* m_currentElem;
    AIXmlTagStackEntry* last;

private:
    // Popped entries kept for reuse, so that an element costs no allocation for its stack entry.
    AIXmlTagStackEntry* spare;
};

// A run of input bytes that the parser cut out: an attribute's name or value (entities replaced), no NUL behind.
struct AIXmlRun {
    const char* bytes;
    int length;
};

class AIXml {
public:
    AIXml();
    AIXml(const AIXml&) = delete;
    AIXml& operator=(const AIXml&) = delete;
    virtual ~AIXml();

    // The events; texts stay valid only during the call. The results are not used.
    virtual bool startXMLTag(const char* name, AIXmlAttributes& attributes);
    virtual bool endXMLTag(const char* name);
    virtual bool textXML(const char* text);
    virtual bool commentXML(const char* text);
    virtual bool cdataXML(const char* text);

    // False (after a log line) when the name is blank or the file cannot be opened; a malformed input
    // throws AIXmlException or AIStringException after logging it.
    bool parseFile(const char* fileName);
    bool parseStringContainer(AIStringContainer* container);
    // After a failed parse, why, where it is known: the system's reason of the call that failed, where the input
    // ends early ("the file ends at line 12 before the element 'Segment' is closed") or where it stops being
    // well-formed ("line 7: the value of the attribute 'Name' of the element 'Segment' is not in quotes"); empty
    // otherwise. The exception's text, which names the parser's routines, goes only to the log.
    const AIString& reason() const { return m_reason; }
    AIXmlFailure failure() const { return m_failure; }
    // Who is told how far the parse got (bytes of the input) and may stop it: a stopped parse throws AIXmlException
    // with the failure AIXmlFailure_Cancelled. Null (the default) for none.
    void setProgress(AIProgress* progress) { m_progress = progress; }

    bool setNewTagAttributes(AIString& name, AIString& rest);
    bool closeTag(AIString& name);

    AIXmlLogFunction logFunction;
    AIXmlLogFunction traceFunction;
    AIXmlTagStack m_tagStack;
    void* logContext;
    char traceIndent[199];
    char* traceIndentPos;

protected:
    // A start tag as the parser cuts it out of its input: its name (a NUL behind it) and its attributes as runs, name
    // then value; they live during the call. When spanEnd is not null, the runs lie in order in the bytes from the
    // name's first to spanEnd, and the byte behind each run may be overwritten in a copy of those bytes. By default
    // reported (and traced) through startXMLTag with the attributes as a list.
    virtual void startTag(const AIXmlRun& name, const AIXmlRun* runs, int count, const char* spanEnd);

private:
    template <class Input> bool parseRun(Input& input);
    template <class Input> void noteEarlyEnd(Input& input);
    // Tells the watcher how far the parse is; throws when it stops the parse.
    template <class Input> void reportProgress(Input& input, size_t start);
    // Sets the failure and its reason ("line N: " and `what`, N the line of the input's byte `offset`).
    template <class Input> void noteFailure(Input& input, size_t offset, AIXmlFailure kind, const AIString& what);
    void settleFailure();
    // `matched`: the innermost open tag is known to be `name`.
    void closeRun(const AIXmlRun& name, bool matched = false);

    AIXmlAttributes m_attributes;
    AIString m_reason;
    AIXmlFailure m_failure = AIXmlFailure_None;
    AIProgress* m_progress = nullptr;
    int m_elementsRead = 0; // start tags read whole in this parse
    // The input begins as a document can: no text before the first element, which is named as an element can be.
    bool m_firstIsName = true;
};

// Read one tag after its '<' up to its '>' into `tagText` (replacing what it held) and classify it.
int goToEndOfTagInFile(FILE* file, AIString& tagText);
int goToEndOfTagInContainer(AIStringContainer* container, AIString& tagText);

#endif

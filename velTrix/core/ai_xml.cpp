#include "ai_xml.h"

#include "ai_bytescan.h"
#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_sysreason.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

// ---- AIXmlException -----------------------------------------------------------------------------------------

AIXmlException::AIXmlException(const char* message) {
    snprintf(m_message, sizeof(m_message), "%s", message ? message : "");
}

// ---- AIXmlAttributes ----------------------------------------------------------------------------------------

AIXmlAttributes::AIXmlAttributes(const AIXmlAttributes& other) : slots(nullptr) {
    *this = other;
}

AIXmlAttributes& AIXmlAttributes::operator=(const AIXmlAttributes& other) {
    if (this == &other)
        return *this;
    const int n = other.getCount();
    const int capacity = slots ? slots->capacity : 0;
    if (capacity < n)
        grow(n - capacity);
    for (int i = 0; i < n; i++) {
        nameAt(i) = other.nameAt(i);
        valueAt(i) = other.valueAt(i);
    }
    for (int i = n; i < getCount(); i++) {
        nameAt(i).clear();
        valueAt(i).clear();
    }
    if (slots)
        slots->count = n;
    return *this;
}

AIXmlAttributes::~AIXmlAttributes() {
    freeSlots();
}

// Slots in someone else's block are only ended here (a text that grew owns its buffer); the block is theirs.
void AIXmlAttributes::freeSlots() {
    if (!slots)
        return;
    AIString* strings = slots->strings();
    for (int i = 0; i < 2 * slots->capacity; i++)
        strings[i].~AIString();
    if (!slots->borrowed)
        operator delete(slots);
    slots = nullptr;
}

size_t AIXmlAttributes::roomFor(int n) {
    return n > 0 ? sizeof(Slots) + 2 * static_cast<size_t>(n) * sizeof(AIString) : 0;
}

void AIXmlAttributes::useSlotsAt(void* place, int n) {
    if (slots || n <= 0)
        return;
    Slots* block = static_cast<Slots*>(place);
    block->count = 0;
    block->capacity = n;
    block->borrowed = true;
    for (int i = 0; i < 2 * n; i++)
        new (block->strings() + i) AIString;
    slots = block;
}

void AIXmlAttributes::setCount(int n) {
    if (slots && n >= 0 && n <= slots->capacity)
        slots->count = n;
}

void AIXmlAttributes::grow(int n) {
    if (n <= 0)
        return;
    const int count = getCount();
    const int capacity = slots ? slots->capacity : 0;
    const int newCapacity = capacity + n;
    Slots* block = static_cast<Slots*>(operator new(roomFor(newCapacity)));
    block->count = count;
    block->capacity = newCapacity;
    block->borrowed = false;
    AIString* fresh = block->strings();
    for (int i = 0; i < 2 * newCapacity; i++)
        new (fresh + i) AIString;
    auto endBlock = [&] {
        for (int i = 0; i < 2 * newCapacity; i++)
            fresh[i].~AIString();
        operator delete(block);
    };
    // A borrowed text is copied as it moves, which can fail: then everything goes back as it was.
    auto oldSlot = [&](int k) -> AIString& { return k < count ? nameAt(k) : valueAt(k - count); };
    auto newSlot = [&](int k) -> AIString& { return k < count ? fresh[k] : fresh[newCapacity + k - count]; };
    int moved = 0;
    try {
        for (; moved < 2 * count; moved++)
            newSlot(moved).swap(oldSlot(moved));
    } catch (...) {
        while (moved-- > 0)
            newSlot(moved).swap(oldSlot(moved));
        endBlock();
        throw;
    }
    freeSlots();
    slots = block;
}

// Doubling keeps a tag with very many attributes linear; a tag with one attribute still allocates one slot.
void AIXmlAttributes::append(const char* name, const char* value) {
    const int count = getCount();
    if (!slots || count >= slots->capacity)
        grow(count > 0 ? count : 1);
    nameAt(count) = name;
    valueAt(count) = value;
    slots->count++;
}

void AIXmlAttributes::appendBytes(const char* name, int nameLength, const char* value, int valueLength) {
    const int count = getCount();
    if (!slots || count >= slots->capacity)
        grow(count > 0 ? count : 1);
    AIString& n = nameAt(count);
    AIString& v = valueAt(count);
    n.clear();
    v.clear();
    n.append(name, nameLength);
    v.append(value, valueLength);
    slots->count++;
}

// The slots stay for the next tag: the parser's list grows to the largest tag once, not once per tag.
void AIXmlAttributes::clear() {
    for (int i = 0; i < getCount(); i++) {
        nameAt(i).clear();
        valueAt(i).clear();
    }
    if (slots)
        slots->count = 0;
}

// Slots in a block never move to another list: a borrowed list takes an array of its own first.
void AIXmlAttributes::swap(AIXmlAttributes& other) {
    if (slots && slots->borrowed)
        grow(1);
    if (other.slots && other.slots->borrowed)
        other.grow(1);
    std::swap(slots, other.slots);
}

const char* AIXmlAttributes::find(const char* name) const {
    if (!name || !*name)
        return nullptr;
    // Readers ask for each attribute by name: most names differ in their length or first byte, which spares the
    // whole compare.
    const int length = static_cast<int>(strlen(name));
    for (int i = 0; i < getCount(); i++) {
        const AIString& at = nameAt(i);
        if (at.getLength() == length && at.text()[0] == name[0] &&
            memcmp(at.text(), name, static_cast<size_t>(length)) == 0)
            return valueAt(i).text();
    }
    return nullptr;
}

// ---- AIXmlTagStack ------------------------------------------------------------------------------------------

AIXmlTagStack::~AIXmlTagStack() {
    clear();
}

void AIXmlTagStack::pushTag(const AIString& name) {
    pushTag(name.text(), name.getLength());
}

void AIXmlTagStack::pushTag(const char* name, int length) {
    AIXmlTagStackEntry* entry;
    if (spare) {
        entry = spare;
        spare = spare->next;
        entry->next = nullptr;
    } else {
        entry = new AIXmlTagStackEntry;
    }
    try {
        entry->m_tagName.clear();
        entry->m_tagName.append(name, length);
    } catch (...) {
        delete entry;
        throw;
    }
    entry->previous = last;
    if (last)
        last->next = entry;
    else
        first = entry;
    last = entry;
    m_currentElem = entry;
}

void AIXmlTagStack::popTag(const AIString& name) {
    popTag(name.text(), name.getLength());
}

void AIXmlTagStack::popTag(const char* name, int length) {
    if (!m_currentElem)
        throw AIXmlException("AIXmlTagStack::popTag: m_currentElem == NULL");
    const AIString& open = m_currentElem->m_tagName;
    if (length != open.getLength() || (length > 0 && memcmp(name, open.text(), static_cast<size_t>(length)) != 0)) {
        char message[512];
        snprintf(message, sizeof(message),
                 "AIXmlTagStack::popTag: tagName != m_currentElem->m_tagName ( '%.*s' != '%s' )", length, name,
                 open.text());
        throw AIXmlException(message);
    }
    popMatched();
}

void AIXmlTagStack::popMatched() {
    if (!m_currentElem)
        throw AIXmlException("AIXmlTagStack::popTag: m_currentElem == NULL");
    AIXmlTagStackEntry* entry = m_currentElem;
    m_currentElem = entry->previous;
    last = m_currentElem;
    if (last)
        last->next = nullptr;
    else
        first = nullptr;
    entry->m_tagName.clear();
    entry->previous = nullptr;
    entry->next = spare;
    spare = entry;
}

int AIXmlTagStack::clear() {
    int n = 0;
    while (first) {
        AIXmlTagStackEntry* next = first->next;
        delete first;
        first = next;
        n++;
    }
    m_currentElem = nullptr;
    last = nullptr;
    while (spare) {
        AIXmlTagStackEntry* next = spare->next;
        delete spare;
        spare = next;
    }
    return n;
}

// ---- reading and classifying one tag ------------------------------------------------------------------------

namespace {

// A file and a container report their failures under different routine names; a file skips declarations that begin
// with '!', a container reads them as tags.
struct FileMessages {
    static constexpr bool skipsBang = true;
    static constexpr const char* where = "AIXml::parseFileRun";
    static constexpr const char* endInTag = "goToEndOfTag: !goToNextCharInFile(fp,'>',retAiString) ";
    static constexpr const char* sectionError = "AIXml::parseFileRun: goToEndOfTag returns AIXML_ParseTag_Error";
    static constexpr const char* openTags = "AIXml::parseFileRun: m_tagStack.clear() != 0 (past closing file) ";
};

struct ContainerMessages {
    static constexpr bool skipsBang = false;
    static constexpr const char* where = "AIXml::parseFile";
    static constexpr const char* endInTag = "goToEndOfTag: !aiStringCont->goToNextChar('>',retAiString) ";
    static constexpr const char* sectionError = "AIXml::parseFile: goToEndOfTag returns AIXML_ParseTag_Error";
    static constexpr const char* openTags = "AIXml::parseFile: m_tagStack.clear() != 0 (past closing file) ";
};

// One tag read from a file or a container as it streams (goToEndOfTagInFile, goToEndOfTagInContainer).
struct FileStream : FileMessages {
    FILE* file;
    explicit FileStream(FILE* f) : file(f) {}
    bool goTo(char stop, AIString* collected) { return goToNextCharInFile(file, stop, collected); }
};

struct ContainerStream : ContainerMessages {
    AIStringContainer* container;
    explicit ContainerStream(AIStringContainer* c) : container(c) {}
    bool goTo(char stop, AIString* collected) { return container->goToNextChar(stop, collected); }
};

// The parse reads its input through a window of bytes that it may change in place: it cuts names, values and texts
// out where they lie. more(start) makes more input visible and may move the window so that `start` becomes its
// first byte (what lies before is done with); false at the end of the input.

// Folds each CR LF pair in bytes[from, n) into its LF, as a file opened in text mode reads; returns the new n. A CR
// at the very end waits for the next block: *next is where the next fold starts.
size_t foldLineEnds(char* d, size_t from, size_t n, size_t* next) {
    size_t in = from;
    size_t out = from;
    while (in < n) {
        const char* cr = static_cast<const char*>(memchr(d + in, '\r', n - in));
        const size_t stop = cr ? static_cast<size_t>(cr - d) : n;
        if (out != in)
            memmove(d + out, d + in, stop - in);
        out += stop - in;
        in = stop;
        if (!cr)
            break;
        if (in + 1 == n) {
            d[out++] = '\r';
            *next = out - 1;
            return out;
        }
        if (d[in + 1] != '\n')
            d[out++] = '\r';
        in++;
    }
    *next = out;
    return out;
}

// The line of byte `offset` of the file as read in text mode (CR LF as LF), read again from its start. Lines are
// asked for only to say where an error lies: the parse changes its window in place and drops what it is done with.
int lineInFile(FILE* file, size_t offset) {
    if (fseek(file, 0, SEEK_SET) != 0)
        return 0;
    std::unique_ptr<char[]> block(new char[size_t(1) << 16]);
    int line = 1;
    size_t seen = 0;
    bool cr = false;
    auto pass = [&](char ch) {
        line += ch == '\n';
        seen++;
    };
    size_t got;
    while (seen < offset && (got = fread(block.get(), 1, size_t(1) << 16, file)) > 0) {
        for (size_t i = 0; i < got && seen < offset; i++) {
            const char ch = block[i];
            if (cr) {
                cr = false;
                if (ch == '\n') {
                    pass(ch);
                    continue;
                }
                pass('\r');
                if (seen == offset)
                    break;
            }
            if (ch == '\r')
                cr = true;
            else
                pass(ch);
        }
    }
    return line;
}

// A file read a block at a time into a window that keeps only the tag or text being parsed: the memory the parse
// reads stays small and warm, whatever the file's size.
class FileWindow : public FileMessages {
public:
    explicit FileWindow(FILE* f)
        : file(f), block(aiReadBlockSize(size_t(1) << 16)), capacity(2 * block),
          bytes(static_cast<char*>(malloc(capacity))), size(0), folded(0), dropped(0), ended(false), failed(false) {
        if (!bytes)
            throw std::bad_alloc();
    }
    FileWindow(const FileWindow&) = delete;
    FileWindow& operator=(const FileWindow&) = delete;
    ~FileWindow() { free(bytes); }

    char* data() { return bytes; }
    size_t length() const { return size; }
    bool readFailed() const { return failed; }
    int readError() const { return error; }

    bool more(size_t& start) {
        if (ended)
            return false;
        if (start > 0) {
            memmove(bytes, bytes + start, size - start);
            size -= start;
            folded -= start;
            dropped += start;
            start = 0;
        }
        // Only a long text or tag grows the window; growing in place spares copying all of it each time.
        if (capacity - size < block) {
            const size_t grown = std::max(2 * capacity, size + block);
            char* larger = static_cast<char*>(realloc(bytes, grown));
            if (!larger)
                throw std::bad_alloc();
            bytes = larger;
            capacity = grown;
        }
        const size_t got = fread(bytes + size, 1, block, file);
        if (got == 0) {
            ended = true;
            failed = ferror(file) != 0;
            error = failed ? errno : 0;
            return false;
        }
        size = foldLineEnds(bytes, folded, size + got, &folded);
        return true;
    }

    int lineOf(size_t offset) { return lineInFile(file, dropped + offset); }
    // How far the parse is in the file (bytes as read, line ends folded), and the file's size (0: unknown).
    long long position(size_t offset) const { return static_cast<long long>(dropped + offset); }
    long long total() const {
        struct stat info;
        return fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
    }
    // The line of the input's last byte.
    int lastLine() { return lineInFile(file, dropped + size > 0 ? dropped + size - 1 : 0); }

private:
    FILE* file;
    size_t block;
    size_t capacity;
    char* bytes;
    size_t size;
    size_t folded;  // CR LF pairs are folded up to here
    size_t dropped; // bytes of the file before the window's first
    bool ended;
    bool failed;
    int error = 0; // of a read that failed
};

// A container's whole text at once; its lines are known by their ends.
struct WholeContainer : ContainerMessages {
    std::string bytes;
    std::vector<size_t> lineEnds;

    char* data() { return &bytes[0]; }
    size_t length() const { return bytes.size(); }
    bool more(size_t&) { return false; }
    long long position(size_t offset) const { return static_cast<long long>(offset); }
    long long total() const { return static_cast<long long>(bytes.size()); }
    int lineOf(size_t offset) const {
        if (lineEnds.empty())
            return 0;
        return static_cast<int>(std::upper_bound(lineEnds.begin(), lineEnds.end(), offset) - lineEnds.begin()) + 1;
    }
    int lastLine() const { return lineOf(bytes.empty() ? 0 : bytes.size() - 1); }
};

// The first `ch` at or after start + at, as an offset from start, reading on as needed; npos at the input's end.
template <class Input> size_t findFrom(Input& input, size_t& start, size_t at, char ch) {
    for (;;) {
        const size_t from = start + at;
        const char* hit = from < input.length()
                              ? static_cast<const char*>(memchr(input.data() + from, ch, input.length() - from))
                              : nullptr;
        if (hit)
            return static_cast<size_t>(hit - input.data()) - start;
        at = input.length() - start;
        if (!input.more(start))
            return std::string::npos;
    }
}

// The first '<' at or after start + at, as findFrom answers it, with the text from start to it decoded in place as
// it is read, a block at a time while its bytes are warm: *decoded is the decoded text's length. The bytes before
// `at` hold no entity; an entity that the window's end cuts waits there for the rest.
template <class Input> size_t findTextEnd(Input& input, size_t& start, size_t at, size_t* decoded) {
    size_t out = at;
    for (;;) {
        char* p = input.data() + start;
        const size_t n = input.length() - start;
        const char* hit = at < n ? static_cast<const char*>(memchr(p + at, '<', n - at)) : nullptr;
        const size_t stop = hit ? static_cast<size_t>(hit - p) : std::max(at, n);
        size_t upTo = stop;
        if (!hit) {
            const size_t tail = std::min<size_t>(stop - at, 5); // an entity is at most six bytes
            const void* amp = memchr(p + stop - tail, '&', tail);
            if (amp)
                upTo = static_cast<size_t>(static_cast<const char*>(amp) - p);
        }
        const size_t length = static_cast<size_t>(aiUnescapeXmlBytes(p + at, static_cast<int>(upTo - at)));
        if (out != at)
            memmove(p + out, p + at, length);
        out += length;
        at = upTo;
        if (hit) {
            *decoded = out;
            return stop;
        }
        if (!input.more(start))
            return std::string::npos;
    }
}

template <class Input> [[noreturn]] void throwTooDeep(Input& input, size_t offset) {
    char message[200];
    snprintf(message, sizeof(message), "%s: elements nested deeper than %d levels in line %d", Input::where,
             kAIXmlMaxDepth, input.lineOf(offset));
    throw AIXmlException(message);
}

bool beginsWith(const char* s, size_t n, const char* prefix, size_t m) {
    return n >= m && memcmp(s, prefix, m) == 0;
}

// The kind of a tag that is no comment or CDATA section, from its first and last byte (0 when it is empty).
int kindOfTag(char first, char last, bool skipsBang) {
    if (first == '?' || (skipsBang && first == '!'))
        return AIXML_ParseTag_Skip;
    if (first == '/') {
        if (last == '/')
            throw AIXmlException("goToEndOfTag: tag is found as ending end tag!");
        return AIXML_ParseTag_End;
    }
    return last == '/' ? AIXML_ParseTag_Empty : AIXML_ParseTag_Start;
}

bool endsWithTwice(const AIString& s, char ch) {
    return s.getLength() >= 2 && s.charFromEnd(0) == ch && s.charFromEnd(1) == ch;
}

// Reads on until a '>' arrives while the text ends with the closer twice; each '>' before that belongs
// to the content.
template <class Stream> bool readSectionEnd(Stream& stream, AIString& text, char closer) {
    while (!endsWithTwice(text, closer)) {
        text.append('>');
        if (!stream.goTo('>', &text))
            return false;
    }
    text.cutRight(2);
    return true;
}

template <class Stream> int goToEndOfTag(Stream& stream, AIString& tagText) {
    tagText.clear();
    if (!stream.goTo('>', &tagText))
        throw AIXmlException(Stream::endInTag);
    const size_t n = static_cast<size_t>(tagText.getLength());
    if (beginsWith(tagText.text(), n, "![CDATA[", 8)) {
        tagText.cutLeft(8);
        if (!readSectionEnd(stream, tagText, ']'))
            return AIXML_ParseTag_Error;
        tagText.replaceText("AiXmlCDataEnd_EscapeSeq", "]]>");
        return AIXML_ParseTag_CData;
    }
    if (beginsWith(tagText.text(), n, "!--", 3)) {
        tagText.cutLeft(3);
        if (!readSectionEnd(stream, tagText, '-'))
            return AIXML_ParseTag_Error;
        return AIXML_ParseTag_Comment;
    }
    const int kind = kindOfTag(tagText.charAt(0), tagText.charFromEnd(0), Stream::skipsBang);
    if (kind == AIXML_ParseTag_End)
        tagText.cutLeft(1);
    else if (kind == AIXML_ParseTag_Empty)
        tagText.cutRight(1);
    return kind;
}

// Replaces every `from` in bytes[0, n) by the shorter `to`; returns the new length.
size_t replaceShorter(char* bytes, size_t n, const char* from, const char* to) {
    const size_t fromLength = strlen(from);
    const size_t toLength = strlen(to);
    size_t in = 0;
    size_t out = 0;
    while (in < n) {
        const char* hit =
            n - in >= fromLength ? static_cast<const char*>(memmem(bytes + in, n - in, from, fromLength)) : nullptr;
        const size_t stop = hit ? static_cast<size_t>(hit - bytes) : n;
        memmove(bytes + out, bytes + in, stop - in);
        out += stop - in;
        in = stop;
        if (!hit)
            break;
        memcpy(bytes + out, to, toLength);
        out += toLength;
        in += fromLength;
    }
    return out;
}

// aiIsWhiteByte as a table: the parser asks it for nearly every byte of names and of the blanks between tags.
struct WhiteBytes {
    bool white[256];
    constexpr WhiteBytes() : white() {
        for (int c = 0; c < 256; c++)
            white[c] = c == 0 || c == 9 || c == 10 || c == 11 || c == 13 || c == 32 || c >= 0x80;
    }
};
constexpr WhiteBytes kWhite;

inline bool isWhite(char ch) {
    return kWhite.white[static_cast<unsigned char>(ch)];
}

// How many of the n bytes at p are white before the first that is not. The blanks between tags are mostly a line
// feed and a run of spaces: those go eight at a time.
size_t skipBlanks(const char* p, size_t n) {
    const uint64_t spaces = 0x2020202020202020ull;
    size_t i = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t word;
            memcpy(&word, p + i, 8);
            if (word == spaces) {
                i += 8;
                continue;
            }
        }
        if (!isWhite(p[i]))
            break;
        i++;
    }
    return i;
}

bool isBlankText(const char* text) {
    if (!text)
        return true;
    for (; *text; text++)
        if (!aiIsWhiteByte(*text))
            return false;
    return true;
}

} // namespace

int goToEndOfTagInFile(FILE* file, AIString& tagText) {
    FileStream stream(file);
    return goToEndOfTag(stream, tagText);
}

int goToEndOfTagInContainer(AIStringContainer* container, AIString& tagText) {
    if (!container)
        throw AIXmlException("goToEndOfTag: aiStringCont == NULL");
    ContainerStream stream(container);
    return goToEndOfTag(stream, tagText);
}

// ---- AIXml --------------------------------------------------------------------------------------------------

AIXml::AIXml() : logFunction(nullptr), traceFunction(nullptr), logContext(nullptr) {
    for (int i = 0; i < 99; i++) {
        traceIndent[2 * i] = '|';
        traceIndent[2 * i + 1] = ' ';
    }
    traceIndent[198] = 0;
    traceIndentPos = traceIndent + 198;
}

AIXml::~AIXml() {
    m_tagStack.clear();
}

bool AIXml::startXMLTag(const char*, AIXmlAttributes&) {
    return true;
}

bool AIXml::endXMLTag(const char*) {
    return true;
}

bool AIXml::textXML(const char*) {
    return true;
}

bool AIXml::commentXML(const char*) {
    return true;
}

bool AIXml::cdataXML(const char*) {
    return true;
}

namespace {

// The runs of one tag, kept from tag to tag. A run is stored field by field: one built whole and then copied in is
// read back before its two stores are done, a stall per run.
class RunList {
public:
    RunList() : count(0) {}
    void clear() { count = 0; }
    void add(const char* bytes, int length) {
        if (static_cast<size_t>(count) == runs.size())
            runs.resize(runs.empty() ? 16 : 2 * runs.size());
        AIXmlRun& run = runs[static_cast<size_t>(count++)];
        run.bytes = bytes;
        run.length = length;
    }
    const AIXmlRun* data() const { return runs.data(); }
    int size() const { return count; }

private:
    std::vector<AIXmlRun> runs;
    int count;
};

// What is wrong with an attribute's value.
enum class ValueFault { None, NoQuote, NoClosingQuote };

[[noreturn]] void throwValueFault(ValueFault fault) {
    throw AIXmlException(fault == ValueFault::NoQuote ? "AIXml::setNewTagAttributes: appos != '\"' && appos != ''' "
                                                      : "AIXml::setNewTagAttributes: !gotEndOfValue ");
}

// The first `quote` or '&' in [p, end), or end: eight bytes at a time, as aiFindByte.
char* findQuoteOrAmpersand(char* p, char* end, char quote) {
    while (end - p >= 8) {
        uint64_t word;
        memcpy(&word, p, 8);
        const uint64_t hits = aiBytesEqual(word, quote) | aiBytesEqual(word, '&');
        if (hits) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            return p + __builtin_ctzll(hits) / 8;
#else
            break;
#endif
        }
        p += 8;
    }
    while (p < end && *p != quote && *p != '&')
        p++;
    return p;
}

// Cuts the attributes of a tag after its name into runs, name then value: name='value' or name="value", the values'
// entities replaced in place. Walks the bytes by position: cutting each attribute off the front would copy the rest
// once per attribute. On a fault the last run is the name of the attribute whose value is wrong.
ValueFault cutAttributes(char* s, int len, RunList& runs) {
    runs.clear();
    char* const end = s + len;
    char* p = s;
    for (;;) {
        char* eq = aiFindByte(p, end, '=');
        if (eq == end)
            break; // a name without a value is dropped
        char* from = p;
        char* to = eq;
        while (from < to && isWhite(*from))
            from++;
        while (to > from && isWhite(to[-1]))
            to--;
        runs.add(from, static_cast<int>(to - from));
        char* value = eq + 1;
        const char quote = value < end ? *value : 0;
        if (quote != '\'' && quote != '"')
            return ValueFault::NoQuote;
        value++;
        // Few values hold an entity: the search for the closing quote notes one on its way.
        bool entities = false;
        char* close = value;
        for (;;) {
            close = findQuoteOrAmpersand(close, end, quote);
            if (close == end)
                return ValueFault::NoClosingQuote;
            if (*close == quote)
                break;
            entities = true;
            close++;
        }
        int valueLength = static_cast<int>(close - value);
        if (entities)
            valueLength = aiUnescapeXmlBytes(value, valueLength);
        runs.add(value, valueLength);
        p = close + 1;
    }
    return ValueFault::None;
}

// Whether the run is a name as the suite's files spell their elements: a letter, '_' or ':' first, then letters,
// digits, '-', '.', '_' or ':'.
bool isName(const AIXmlRun& run) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; };
    if (run.length == 0 || !letter(run.bytes[0]))
        return false;
    for (int i = 1; i < run.length; i++) {
        const char c = run.bytes[i];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
            return false;
    }
    return true;
}

bool sameName(const AIString& name, const AIXmlRun& run) {
    return run.length == name.getLength() &&
           (run.length == 0 || memcmp(run.bytes, name.text(), static_cast<size_t>(run.length)) == 0);
}

} // namespace

void AIXml::startTag(const AIXmlRun& name, const AIXmlRun* runs, int count, const char*) {
    m_attributes.clear();
    for (int i = 0; i + 1 < count; i += 2)
        m_attributes.appendBytes(runs[i].bytes, runs[i].length, runs[i + 1].bytes, runs[i + 1].length);
    if (traceFunction) {
        traceFunction(logContext, "%sSTART Tag: '%s'", traceIndentPos, name.bytes);
        for (int i = 0; i < m_attributes.getCount(); i++)
            traceFunction(logContext, "%s      ATTR (%d): name '%s', value '%s'", traceIndentPos, i + 1,
                          m_attributes.getName(i), m_attributes.getValue(i));
    }
    startXMLTag(name.bytes, m_attributes);
    m_attributes.clear();
}

bool AIXml::setNewTagAttributes(AIString& name, AIString& rest) {
    m_tagStack.pushTag(name);
    RunList runs;
    const ValueFault fault =
        cutAttributes(rest.getLength() > 0 ? const_cast<char*>(rest.text()) : nullptr, rest.getLength(), runs);
    if (fault != ValueFault::None)
        throwValueFault(fault);
    startTag(AIXmlRun{name.text(), name.getLength()}, runs.data(), runs.size(), nullptr);
    rest.clear();
    if (traceIndentPos > traceIndent)
        traceIndentPos -= 2;
    return true;
}

bool AIXml::closeTag(AIString& name) {
    closeRun(AIXmlRun{name.text(), name.getLength()});
    return true;
}

// `name` has a NUL behind it.
void AIXml::closeRun(const AIXmlRun& name, bool matched) {
    if (traceIndentPos < traceIndent + 198)
        traceIndentPos += 2;
    if (traceFunction)
        traceFunction(logContext, "%sEND Tag: '%s'", traceIndentPos, name.bytes);
    if (matched)
        m_tagStack.popMatched();
    else
        m_tagStack.popTag(name.bytes, name.length);
    endXMLTag(name.bytes);
}

// One pass over the input, in place: a text ends at its '<' (a NUL is written there), a tag at its '>'. Offsets are
// taken from the start of the text before the tag, as reading on may move the window. Runs until the input ends
// outside a tag; malformed input throws.
template <class Input> bool AIXml::parseRun(Input& input) {
    const size_t npos = std::string::npos;
    size_t start = 0;
    RunList runs;  // of the current tag's attributes
    int depth = 0; // elements open
    // The watcher hears of every few thousand tags: often enough for a window to answer, rare enough to cost nothing.
    constexpr int kTagsPerReport = 4096;
    int untilReport = kTagsPerReport;
    for (;;) {
        if (m_progress && --untilReport == 0) {
            untilReport = kTagsPerReport;
            reportProgress(input, start);
        }
        // The blanks before a tag are mostly a line feed and an indent: passed over here, they need no search.
        const size_t blanks = skipBlanks(input.data() + start, input.length() - start);
        size_t lt = blanks;
        if (blanks == input.length() - start || input.data()[start + blanks] != '<') {
            size_t decoded = 0;
            lt = findTextEnd(input, start, blanks, &decoded);
            if (lt == npos)
                return true; // text after the last tag is dropped
            // An entity decodes to no blank: the text is blank as its bytes were.
            char* p = input.data() + start;
            if (skipBlanks(p + blanks, decoded - blanks) < decoded - blanks) {
                if (m_elementsRead == 0)
                    m_firstIsName = false; // text before the first element
                p[decoded] = 0;
                textXML(p);
            }
        }
        size_t gt = findFrom(input, start, lt + 1, '>');
        if (gt == npos) {
            noteEarlyEnd(input);
            throw AIXmlException(Input::endInTag);
        }
        char* p = input.data() + start;
        const size_t n = gt - lt - 1;
        // Sections begin with '!': the test spares most tags two comparisons.
        const bool bang = n > 0 && p[lt + 1] == '!';
        const bool cdata = bang && beginsWith(p + lt + 1, n, "![CDATA[", 8);
        if (cdata || (bang && beginsWith(p + lt + 1, n, "!--", 3))) {
            // The section ends at the first '>' with the closer twice right before it, after the content's start.
            const size_t content = lt + 1 + (cdata ? 8 : 3);
            const char closer = cdata ? ']' : '-';
            while (!(gt - content >= 2 && p[gt - 1] == closer && p[gt - 2] == closer)) {
                gt = findFrom(input, start, gt + 1, '>');
                if (gt == npos) {
                    noteEarlyEnd(input);
                    throw AIXmlException(Input::sectionError);
                }
                p = input.data() + start;
            }
            size_t length = gt - 2 - content;
            if (cdata)
                length = replaceShorter(p + content, length, "AiXmlCDataEnd_EscapeSeq", "]]>");
            p[content + length] = 0;
            if (cdata) {
                cdataXML(p + content);
            } else {
                commentXML(p + content);
                if (traceFunction)
                    traceFunction(logContext, "%sComment: '%s'", traceIndentPos, p + content);
            }
            start += gt + 1;
            continue;
        }
        const size_t tagAt = start + lt; // where the reason says a tag is wrong
        if (n > 0 && p[lt + 1] == '/' && p[gt - 1] == '/')
            noteFailure(input, tagAt, AIXmlFailure_NotWellFormed, "an end tag ends with '/'");
        const int kind = kindOfTag(n > 0 ? p[lt + 1] : 0, n > 0 ? p[gt - 1] : 0, Input::skipsBang);
        if (kind != AIXML_ParseTag_Skip && kind != AIXML_ParseTag_End && depth >= kAIXmlMaxDepth) {
            AIString what;
            what.appendFormat("elements nested deeper than %d levels", kAIXmlMaxDepth);
            noteFailure(input, start + gt, AIXmlFailure_TooDeep, what);
            throwTooDeep(input, start + gt);
        }
        char* from = p + lt + 1 + (kind == AIXML_ParseTag_End ? 1 : 0);
        char* to = p + gt - (kind == AIXML_ParseTag_Empty ? 1 : 0);
        start += gt + 1;
        if (kind == AIXML_ParseTag_Skip)
            continue;
        // The name is the first word; an all-blank tag has none and keeps its bytes as the rest. The byte at `to` (the
        // '>' or the '/' of an empty element) is done with: a NUL there ends the scan of the name.
        char* word = from;
        while (word < to && isWhite(*word))
            word++;
        *to = 0;
        char* wordEnd = word;
        while (!isWhite(*wordEnd))
            wordEnd++;
        char* rest = word < to ? (wordEnd < to ? wordEnd + 1 : to) : from;
        *wordEnd = 0;
        const AIXmlRun tagName{word, static_cast<int>(wordEnd - word)};
        auto startRun = [&] {
            const ValueFault fault =
                rest < to ? cutAttributes(rest, static_cast<int>(to - rest), runs) : (runs.clear(), ValueFault::None);
            if (fault != ValueFault::None) {
                AIString what("the value of the attribute '");
                const AIXmlRun& attribute = runs.data()[runs.size() - 1];
                what.appendCut(attribute.bytes, attribute.length, kAIXmlQuotedMax);
                what.append("' of the element '");
                what.appendCut(tagName.bytes, tagName.length, kAIXmlQuotedMax);
                what.append(fault == ValueFault::NoQuote ? "' is not in quotes" : "' has no closing quote");
                noteFailure(input, tagAt, AIXmlFailure_NotWellFormed, what);
                throwValueFault(fault);
            }
            startTag(tagName, runs.data(), runs.size(), to);
            if (m_elementsRead++ == 0)
                m_firstIsName = m_firstIsName && isName(tagName);
            if (traceIndentPos > traceIndent)
                traceIndentPos -= 2;
        };
        if (kind == AIXML_ParseTag_Start) {
            m_tagStack.pushTag(tagName.bytes, tagName.length);
            startRun();
        } else if (kind == AIXML_ParseTag_Empty) {
            // An empty element is open only while it is reported: it goes on the stack of open tags only when that
            // fails, for the log of open tags.
            try {
                startRun();
            } catch (...) {
                m_tagStack.pushTag(tagName.bytes, tagName.length);
                throw;
            }
            if (traceIndentPos < traceIndent + 198)
                traceIndentPos += 2;
            if (traceFunction)
                traceFunction(logContext, "%sEND Tag: '%s'", traceIndentPos, tagName.bytes);
            endXMLTag(tagName.bytes);
        } else {
            const bool matched = m_tagStack.last && sameName(m_tagStack.last->m_tagName, tagName);
            if (!matched) {
                AIString what;
                if (m_tagStack.last) {
                    what = "the element '";
                    const AIString& open = m_tagStack.last->m_tagName;
                    what.appendCut(open.text(), open.getLength(), kAIXmlQuotedMax);
                    what.append("' is not closed before the end tag '");
                } else {
                    what = "the end tag '";
                }
                what.appendCut(tagName.bytes, tagName.length, kAIXmlQuotedMax);
                what.append(m_tagStack.last ? "'" : "' closes no element");
                noteFailure(input, tagAt, AIXmlFailure_NotWellFormed, what);
            }
            closeRun(tagName, matched);
        }
        depth += kind == AIXML_ParseTag_Start ? 1 : (kind == AIXML_ParseTag_End ? -1 : 0);
    }
}

template <class Input> void AIXml::reportProgress(Input& input, size_t start) {
    if (m_progress->advance(input.position(start), input.total()))
        return;
    m_failure = AIXmlFailure_Cancelled;
    m_reason.clear();
    throw AIXmlException("AIXml: the parse was cancelled");
}

// Where the input ended while elements were open, and the innermost of them.
template <class Input> void AIXml::noteEarlyEnd(Input& input) {
    m_failure = AIXmlFailure_EndsEarly;
    const int line = input.lastLine();
    m_reason = "the file ends";
    if (line > 0)
        m_reason.appendFormat(" at line %d", line);
    if (m_tagStack.last) {
        m_reason.append(" before the element '");
        const AIString& open = m_tagStack.last->m_tagName;
        m_reason.appendCut(open.text(), open.getLength(), kAIXmlQuotedMax);
        m_reason.append("' is closed");
    }
}

template <class Input> void AIXml::noteFailure(Input& input, size_t offset, AIXmlFailure kind, const AIString& what) {
    m_failure = kind;
    m_reason.clear();
    const int line = input.lineOf(offset);
    if (line > 0)
        m_reason.appendFormat("line %d: ", line);
    m_reason.append(what);
}

// A failure before the first element was read whole, or after a first element whose name is none: the input is no
// document of this dialect at all (another kind of file, scrambled with another key), whatever byte the parse
// stumbled on. A file cut inside its first tag, with nothing but blanks before it, still says where it ends.
void AIXml::settleFailure() {
    const bool broken = m_failure == AIXmlFailure_NotWellFormed || m_failure == AIXmlFailure_EndsEarly ||
                        m_failure == AIXmlFailure_TooDeep;
    const bool noElement = m_failure == AIXmlFailure_NotWellFormed || !m_firstIsName;
    if (broken && (m_elementsRead == 0 ? noElement : !m_firstIsName)) {
        m_failure = AIXmlFailure_NotXml;
        m_reason.clear();
    }
}

bool AIXml::parseFile(const char* fileName) {
    m_reason.clear();
    m_failure = AIXmlFailure_None;
    m_elementsRead = 0;
    m_firstIsName = true;
    if (isBlankText(fileName)) {
        m_failure = AIXmlFailure_Unreadable;
        m_reason = aiSystemReason(ENOENT);
        if (logFunction)
            logFunction(logContext, " AIXml::parseFileRun: Error open File, filename is empty string");
        return false;
    }
    errno = 0;
    FILE* file = fopen(fileName, "rb");
    if (!file)
        m_reason = aiSystemReason(errno);
    struct stat info;
    // A folder opens for reading here but reads as nothing; it is no file.
    if (file) {
        const bool known = fstat(fileno(file), &info) == 0;
        if (!known || S_ISDIR(info.st_mode)) {
            m_reason = aiSystemReason(known ? EISDIR : errno);
            fclose(file);
            file = nullptr;
        }
    }
    if (!file) {
        m_failure = AIXmlFailure_Unreadable;
        if (logFunction)
            logFunction(logContext, " AIXml::parseFileRun: Error open File '%s'", aiPathDisplayText(fileName).text());
        return false;
    }
    try {
        bool readError;
        try {
            FileWindow input(file);
            parseRun(input);
            readError = input.readFailed();
            if (readError) {
                m_failure = AIXmlFailure_Unreadable;
                m_reason = aiSystemReason(input.readError());
            } else if (m_tagStack.last)
                noteEarlyEnd(input);
        } catch (...) {
            fclose(file);
            throw;
        }
        fclose(file);
        if (readError) // a read error looks like the end of the file; it must not pass for a whole parse
            throw AIXmlException("AIXml::parseFileRun: error reading file");
        if (m_tagStack.clear() != 0)
            throw AIXmlException(FileMessages::openTags);
        return true;
    } catch (const AIXmlException& e) {
        settleFailure();
        if (logFunction && m_failure != AIXmlFailure_Cancelled)
            logFunction(logContext, " AIXmlException: Message: %s", e.getMessage());
        throw;
    } catch (const AIStringException& e) {
        if (logFunction)
            logFunction(logContext, " AIStringException: Message: %s", e.getMessage());
        throw;
    }
}

bool AIXml::parseStringContainer(AIStringContainer* container) {
    m_reason.clear();
    m_failure = AIXmlFailure_None;
    m_elementsRead = 0;
    m_firstIsName = true;
    try {
        if (!container)
            throw AIXmlException("AIXml::parseStringContainer: aiStringCont == NULL");
        WholeContainer input;
        container->takeRest(input.bytes, input.lineEnds);
        parseRun(input);
        if (m_tagStack.last)
            noteEarlyEnd(input);
        if (m_tagStack.clear() != 0)
            throw AIXmlException(ContainerMessages::openTags);
        return true;
    } catch (const AIXmlException& e) {
        settleFailure();
        if (logFunction && m_failure != AIXmlFailure_Cancelled)
            logFunction(logContext, " AIXmlException: Message: %s", e.getMessage());
        throw;
    } catch (const AIStringException& e) {
        if (logFunction)
            logFunction(logContext, " AIStringException: Message: %s", e.getMessage());
        throw;
    }
}

AIString aiXmlContentReason(const AIString& parserReason, const char* kind) {
    if (!parserReason.isBlank())
        return parserReason;
    AIString text("the file is not ");
    text.append(kind ? kind : "");
    text.append(" or is damaged");
    return text;
}

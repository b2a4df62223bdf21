#include "ai_xml.h"

#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <utility>

// ---- AIXmlException -----------------------------------------------------------------------------------------

AIXmlException::AIXmlException(const char* message) {
    snprintf(m_message, sizeof(m_message), "%s", message ? message : "");
}

// ---- AIXmlAttributes ----------------------------------------------------------------------------------------

AIXmlAttributes::AIXmlAttributes(const AIXmlAttributes& other)
    : count(0), capacity(0), names(nullptr), values(nullptr), ownsSlots(true) {
    *this = other;
}

AIXmlAttributes& AIXmlAttributes::operator=(const AIXmlAttributes& other) {
    if (this == &other)
        return *this;
    if (capacity < other.count)
        grow(other.count - capacity);
    for (int i = 0; i < other.count; i++) {
        names[i] = other.names[i];
        values[i] = other.values[i];
    }
    for (int i = other.count; i < count; i++) {
        names[i].clear();
        values[i].clear();
    }
    count = other.count;
    return *this;
}

// The values lie in the same block as the names, behind them: one allocation per list.
AIXmlAttributes::~AIXmlAttributes() {
    freeSlots();
}

// Slots in someone else's block are only ended here (a text that grew owns its buffer); the block is theirs.
void AIXmlAttributes::freeSlots() {
    if (ownsSlots) {
        delete[] names;
    } else {
        for (int i = 0; i < 2 * capacity; i++)
            names[i].~AIString();
    }
    names = nullptr;
    values = nullptr;
    ownsSlots = true;
}

void AIXmlAttributes::useSlotsAt(void* place, int n) {
    if (names || n <= 0)
        return;
    AIString* slots = static_cast<AIString*>(place);
    for (int i = 0; i < 2 * n; i++)
        new (slots + i) AIString;
    names = slots;
    values = slots + n;
    capacity = n;
    ownsSlots = false;
}

void AIXmlAttributes::grow(int n) {
    if (n <= 0)
        return;
    const int newCapacity = capacity + n;
    AIString* block = new AIString[2 * static_cast<size_t>(newCapacity)];
    AIString* newNames = block;
    AIString* newValues = block + newCapacity;
    // A borrowed text is copied as it moves, which can fail: then everything goes back as it was.
    auto oldSlot = [&](int k) -> AIString& { return k < count ? names[k] : values[k - count]; };
    auto newSlot = [&](int k) -> AIString& { return k < count ? newNames[k] : newValues[k - count]; };
    int moved = 0;
    try {
        for (; moved < 2 * count; moved++)
            newSlot(moved).swap(oldSlot(moved));
    } catch (...) {
        while (moved-- > 0)
            newSlot(moved).swap(oldSlot(moved));
        delete[] block;
        throw;
    }
    freeSlots();
    names = newNames;
    values = newValues;
    capacity = newCapacity;
}

// Doubling keeps a tag with very many attributes linear; a tag with one attribute still allocates one slot.
void AIXmlAttributes::append(const char* name, const char* value) {
    if (count >= capacity)
        grow(capacity > 0 ? capacity : 1);
    names[count] = name;
    values[count] = value;
    count++;
}

void AIXmlAttributes::appendBytes(const char* name, int nameLength, const char* value, int valueLength) {
    if (count >= capacity)
        grow(capacity > 0 ? capacity : 1);
    names[count].clear();
    values[count].clear();
    names[count].append(name, nameLength);
    values[count].append(value, valueLength);
    count++;
}

// The slots stay for the next tag: the parser's list grows to the largest tag once, not once per tag.
void AIXmlAttributes::clear() {
    for (int i = 0; i < count; i++) {
        names[i].clear();
        values[i].clear();
    }
    count = 0;
}

// Slots in a block never move to another list: a borrowed list takes an array of its own first.
void AIXmlAttributes::swap(AIXmlAttributes& other) {
    if (!ownsSlots)
        grow(1);
    if (!other.ownsSlots)
        other.grow(1);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    std::swap(names, other.names);
    std::swap(values, other.values);
}

const char* AIXmlAttributes::find(const char* name) const {
    for (int i = 0; i < count; i++)
        if (names[i] == name)
            return values[i].text();
    return nullptr;
}

// ---- AIXmlTagStack ------------------------------------------------------------------------------------------

AIXmlTagStack::~AIXmlTagStack() {
    clear();
}

void AIXmlTagStack::pushTag(const AIString& name) {
    AIXmlTagStackEntry* entry;
    if (spare) {
        entry = spare;
        spare = spare->next;
        entry->next = nullptr;
    } else {
        entry = new AIXmlTagStackEntry;
    }
    try {
        entry->m_tagName = name;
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
    if (!m_currentElem)
        throw AIXmlException("AIXmlTagStack::popTag: m_currentElem == NULL");
    if (name != m_currentElem->m_tagName) {
        char message[512];
        snprintf(message, sizeof(message),
                 "AIXmlTagStack::popTag: tagName != m_currentElem->m_tagName ( '%s' != '%s' )", name.text(),
                 m_currentElem->m_tagName.text());
        throw AIXmlException(message);
    }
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

struct FileSource {
    FILE* file;
    static constexpr bool skipsBang = true;
    static constexpr const char* where = "AIXml::parseFileRun";
    static constexpr const char* endInTag = "goToEndOfTag: !goToNextCharInFile(fp,'>',retAiString) ";
    static constexpr const char* sectionError = "AIXml::parseFileRun: goToEndOfTag returns AIXML_ParseTag_Error";
    static constexpr const char* openTags = "AIXml::parseFileRun: m_tagStack.clear() != 0 (past closing file) ";

    bool goTo(char stop, AIString* collected) { return goToNextCharInFile(file, stop, collected); }
    // Counts the line ends before the current position: only for a message, the parse ends after it.
    int lineOfLastRead() { return lineBefore(ftell(file)); }

    int lineBefore(long end) {
        if (end <= 0 || fseek(file, 0, SEEK_SET) != 0)
            return 0;
        int line = 1;
        for (long i = 0; i < end; i++) {
            const int ch = fgetc(file);
            if (ch == EOF)
                break;
            if (ch == '\n' && i + 1 < end)
                line++;
        }
        return line;
    }
};

// The parser's own reading of a whole file: a block at a time, each run up to the stop byte appended at once
// rather than byte by byte. The bytes delivered are those of goToNextCharInFile: CR LF reads as LF. It reads ahead
// of what it delivers, so it serves a parse that reads the file to its end; the stop byte is never a CR.
struct BlockFileSource : FileSource {
    explicit BlockFileSource(FILE* f) : FileSource{f}, block(new char[kBlockSize]), pos(0), end(0), crAt(0) {}

    bool goTo(char stop, AIString* collected) {
        const int start = collected ? collected->getLength() : 0;
        const bool hadBuffer = collected && collected->size() > 0;
        while (pos < end || fill()) {
            const char* from = block.get() + pos;
            const size_t avail = end - pos;
            const char* hit = static_cast<const char*>(memchr(from, stop, avail));
            const size_t run = hit ? static_cast<size_t>(hit - from) : avail;
            if (crAt < pos + run) {
                if (collected)
                    collected->append(from, static_cast<int>(crAt - pos));
                pos = crAt + 1;
                findCR();
                if ((pos < end || fill()) && block[pos] == '\n')
                    continue; // the pair reads as its LF, which comes next
                if (collected)
                    collected->append('\r');
                continue;
            }
            if (collected)
                collected->append(from, static_cast<int>(run));
            if (hit) {
                pos += run + 1;
                return true;
            }
            pos += run;
        }
        if (collected)
            aiUndoAppend(collected, start, hadBuffer);
        return false;
    }

    // The file is read ahead of the parse: the position is the block's start plus what was delivered of it.
    int lineOfLastRead() { return lineBefore(ftell(file) - static_cast<long>(end - pos)); }

private:
    static const size_t kBlockSize = 1 << 16;

    bool fill() {
        pos = 0;
        end = fread(block.get(), 1, kBlockSize, file);
        findCR();
        return end > 0;
    }

    // CRs are rare: the next one is looked for once, not in every run.
    void findCR() {
        const char* cr = pos < end ? static_cast<const char*>(memchr(block.get() + pos, '\r', end - pos)) : nullptr;
        crAt = cr ? static_cast<size_t>(cr - block.get()) : end;
    }

    std::unique_ptr<char[]> block;
    size_t pos;
    size_t end;
    size_t crAt; // the next CR at or after pos, end when there is none in the block
};

struct ContainerSource {
    AIStringContainer* container;
    static constexpr bool skipsBang = false;
    static constexpr const char* where = "AIXml::parseFile";
    static constexpr const char* endInTag = "goToEndOfTag: !aiStringCont->goToNextChar('>',retAiString) ";
    static constexpr const char* sectionError = "AIXml::parseFile: goToEndOfTag returns AIXML_ParseTag_Error";
    static constexpr const char* openTags = "AIXml::parseFile: m_tagStack.clear() != 0 (past closing file) ";

    bool goTo(char stop, AIString* collected) { return container->goToNextChar(stop, collected); }
    int lineOfLastRead() { return container->lineOfLastRead(); }
};

template <class Source> [[noreturn]] void throwTooDeep(Source& source, const char* where) {
    char message[200];
    snprintf(message, sizeof(message), "%s: elements nested deeper than %d levels in line %d", where, kAIXmlMaxDepth,
             source.lineOfLastRead());
    throw AIXmlException(message);
}

bool beginsWith(const AIString& s, const char* prefix, int n) {
    return s.getLength() >= n && memcmp(s.text(), prefix, static_cast<size_t>(n)) == 0;
}

bool endsWithTwice(const AIString& s, char ch) {
    return s.getLength() >= 2 && s.charFromEnd(0) == ch && s.charFromEnd(1) == ch;
}

// Reads on until a '>' arrives while the text ends with the closer twice; each '>' before that belongs
// to the content. Reading up to the next '>' at a time gives the same text as reading byte by byte.
template <class Source> bool readSectionEnd(Source& source, AIString& text, char closer) {
    while (!endsWithTwice(text, closer)) {
        text.append('>');
        if (!source.goTo('>', &text))
            return false;
    }
    text.cutRight(2);
    return true;
}

template <class Source> int goToEndOfTag(Source& source, AIString& tagText) {
    tagText.clear();
    if (!source.goTo('>', &tagText))
        throw AIXmlException(Source::endInTag);
    if (beginsWith(tagText, "![CDATA[", 8)) {
        tagText.cutLeft(8);
        if (!readSectionEnd(source, tagText, ']'))
            return AIXML_ParseTag_Error;
        tagText.replaceText("AiXmlCDataEnd_EscapeSeq", "]]>");
        return AIXML_ParseTag_CData;
    }
    if (beginsWith(tagText, "!--", 3)) {
        tagText.cutLeft(3);
        if (!readSectionEnd(source, tagText, '-'))
            return AIXML_ParseTag_Error;
        return AIXML_ParseTag_Comment;
    }
    const char firstChar = tagText.charAt(0);
    const char lastChar = tagText.charFromEnd(0);
    if (firstChar == '?' || (Source::skipsBang && firstChar == '!'))
        return AIXML_ParseTag_Skip;
    if (firstChar == '/') {
        if (lastChar == '/')
            throw AIXmlException("goToEndOfTag: tag is found as ending end tag!");
        tagText.cutLeft(1);
        return AIXML_ParseTag_End;
    }
    if (lastChar == '/') {
        tagText.cutRight(1);
        return AIXML_ParseTag_Empty;
    }
    return AIXML_ParseTag_Start;
}

bool hasAmpersand(const AIString& s) {
    const int n = s.getLength();
    return n > 0 && memchr(s.text(), '&', static_cast<size_t>(n)) != nullptr;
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
    FileSource source{file};
    return goToEndOfTag(source, tagText);
}

int goToEndOfTagInContainer(AIStringContainer* container, AIString& tagText) {
    if (!container)
        throw AIXmlException("goToEndOfTag: aiStringCont == NULL");
    ContainerSource source{container};
    return goToEndOfTag(source, tagText);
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

bool AIXml::setNewTagAttributes(AIString& name, AIString& rest) {
    m_tagStack.pushTag(name);
    m_attributes.clear();

    // Walks the rest by position: cutting each attribute off its front would copy the rest once per attribute.
    const char* s = rest.text();
    const int len = rest.getLength();
    int pos = 0;
    for (;;) {
        const char* eq =
            pos < len ? static_cast<const char*>(memchr(s + pos, '=', static_cast<size_t>(len - pos))) : nullptr;
        if (!eq)
            break; // a name without a value is dropped
        int from = pos;
        int to = static_cast<int>(eq - s);
        while (from < to && aiIsWhiteByte(s[from]))
            from++;
        while (to > from && aiIsWhiteByte(s[to - 1]))
            to--;
        const int nameFrom = from;
        const int nameLength = to - from;
        pos = static_cast<int>(eq - s) + 1;
        const char quote = pos < len ? s[pos] : 0;
        if (quote != '\'' && quote != '"')
            throw AIXmlException("AIXml::setNewTagAttributes: appos != '\"' && appos != ''' ");
        pos++;
        const char* end =
            pos < len ? static_cast<const char*>(memchr(s + pos, quote, static_cast<size_t>(len - pos))) : nullptr;
        if (!end)
            throw AIXmlException("AIXml::setNewTagAttributes: !gotEndOfValue ");
        m_attributes.appendBytes(s + nameFrom, nameLength, s + pos, static_cast<int>(end - (s + pos)));
        pos = static_cast<int>(end - s) + 1;
        AIString& value = m_attributes.values[m_attributes.count - 1];
        if (hasAmpersand(value))
            value.unescapeXml();
    }
    rest.clear();

    if (traceFunction) {
        traceFunction(logContext, "%sSTART Tag: '%s'", traceIndentPos, name.text());
        for (int i = 0; i < m_attributes.count; i++)
            traceFunction(logContext, "%s      ATTR (%d): name '%s', value '%s'", traceIndentPos, i + 1,
                          m_attributes.names[i].text(), m_attributes.values[i].text());
    }
    startXMLTag(name.text(), m_attributes);
    if (traceIndentPos > traceIndent)
        traceIndentPos -= 2;
    m_attributes.clear();
    return true;
}

bool AIXml::closeTag(AIString& name) {
    if (traceIndentPos < traceIndent + 198)
        traceIndentPos += 2;
    if (traceFunction)
        traceFunction(logContext, "%sEND Tag: '%s'", traceIndentPos, name.text());
    m_tagStack.popTag(name);
    endXMLTag(name.text());
    return true;
}

// Runs until the input ends outside a tag; malformed input throws.
template <class Source> bool AIXml::parseRun(Source& source) {
    AIString text;
    AIString tagText;
    AIString name;
    int depth = 0; // elements open
    for (;;) {
        text.clear();
        if (!source.goTo('<', &text))
            return true; // text after the last tag is dropped
        if (!text.isBlank()) {
            if (hasAmpersand(text))
                text.unescapeXml();
            textXML(text.text());
        }
        const int kind = goToEndOfTag(source, tagText);
        switch (kind) {
            case AIXML_ParseTag_Error:
                throw AIXmlException(Source::sectionError);
            case AIXML_ParseTag_Start:
            case AIXML_ParseTag_Empty:
            case AIXML_ParseTag_End:
                if (kind != AIXML_ParseTag_End && depth >= kAIXmlMaxDepth)
                    throwTooDeep(source, Source::where);
                name.clear();
                tagText.cutFirstWord(name);
                if (kind != AIXML_ParseTag_End)
                    setNewTagAttributes(name, tagText);
                if (kind != AIXML_ParseTag_Start)
                    closeTag(name);
                depth += kind == AIXML_ParseTag_Start ? 1 : (kind == AIXML_ParseTag_End ? -1 : 0);
                break;
            case AIXML_ParseTag_Comment:
                commentXML(tagText.text());
                if (traceFunction)
                    traceFunction(logContext, "%sComment: '%s'", traceIndentPos, tagText.text());
                break;
            case AIXML_ParseTag_CData:
                cdataXML(tagText.text());
                break;
            default:
                break;
        }
    }
}

bool AIXml::parseFile(const char* fileName) {
    if (isBlankText(fileName)) {
        if (logFunction)
            logFunction(logContext, " AIXml::parseFileRun: Error open File, filename is empty string");
        return false;
    }
    FILE* file = fopen(fileName, "rb");
    struct stat info;
    // A folder opens for reading here but reads as nothing; it is no file.
    if (file && (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
        fclose(file);
        file = nullptr;
    }
    if (!file) {
        if (logFunction)
            logFunction(logContext, " AIXml::parseFileRun: Error open File '%s'", fileName);
        return false;
    }
    try {
        bool readError;
        try {
            BlockFileSource source(file);
            parseRun(source);
            readError = ferror(file) != 0;
        } catch (...) {
            fclose(file);
            throw;
        }
        fclose(file);
        if (readError) // a read error looks like the end of the file; it must not pass for a whole parse
            throw AIXmlException("AIXml::parseFileRun: error reading file");
        if (m_tagStack.clear() != 0)
            throw AIXmlException(FileSource::openTags);
        return true;
    } catch (const AIXmlException& e) {
        if (logFunction)
            logFunction(logContext, " AIXmlException: Message: %s", e.getMessage());
        throw;
    } catch (const AIStringException& e) {
        if (logFunction)
            logFunction(logContext, " AIStringException: Message: %s", e.getMessage());
        throw;
    }
}

bool AIXml::parseStringContainer(AIStringContainer* container) {
    try {
        if (!container)
            throw AIXmlException("AIXml::parseStringContainer: aiStringCont == NULL");
        ContainerSource source{container};
        parseRun(source);
        if (m_tagStack.clear() != 0)
            throw AIXmlException(ContainerSource::openTags);
        return true;
    } catch (const AIXmlException& e) {
        if (logFunction)
            logFunction(logContext, " AIXmlException: Message: %s", e.getMessage());
        throw;
    } catch (const AIStringException& e) {
        if (logFunction)
            logFunction(logContext, " AIStringException: Message: %s", e.getMessage());
        throw;
    }
}

#include "ai_stringlist.h"

#include <cstdarg>
#include <cstring>
#include <memory>

AIStringList::AIStringList(const AIStringList& other) : head(nullptr), tail(nullptr) {
    for (AIStringListItem* item = other.head; item; item = item->next)
        append(item->text, item->tag);
}

AIStringList& AIStringList::operator=(const AIStringList& other) {
    if (this == &other)
        return *this;
    clear();
    for (AIStringListItem* item = other.head; item; item = item->next)
        append(item->text, item->tag);
    return *this;
}

void AIStringList::clear() {
    while (head) {
        AIStringListItem* next = head->next;
        delete head;
        head = next;
    }
    tail = nullptr;
}

AIStringListItem* AIStringList::appendNew() {
    AIStringListItem* item = new AIStringListItem;
    if (tail)
        tail->next = item;
    else
        head = item;
    tail = item;
    return item;
}

AIStringListItem* AIStringList::append(const AIString& text, int tag) {
    AIStringListItem* item = appendNew();
    item->text = text;
    item->tag = tag;
    return item;
}

AIStringListItem* AIStringList::append(const char* text, int tag) {
    AIStringListItem* item = appendNew();
    item->text.append(text);
    item->tag = tag;
    return item;
}

AIStringListItem* AIStringList::find(const AIString& text) const {
    for (AIStringListItem* item = head; item; item = item->next)
        if (item->text == text)
            return item;
    return nullptr;
}

int AIStringList::count(int tag) const {
    int n = 0;
    for (AIStringListItem* item = head; item; item = item->next)
        if (tag == -1 || item->tag == tag)
            n++;
    return n;
}

int AIStringList::countWithFlags(int mask) const {
    int n = 0;
    for (AIStringListItem* item = head; item; item = item->next)
        if (item->tag & mask)
            n++;
    return n;
}

void AIStringList::joinTo(AIString& target) const {
    long long total = target.getLength();
    for (AIStringListItem* item = head; item; item = item->next)
        total += item->text.getLength() + 1;
    if (total < AISTRING_MAX_LENGTH_ALLOWED)
        target.reserve(static_cast<int>(total + 1));
    for (AIStringListItem* item = head; item; item = item->next) {
        target.append(item->text);
        target.append('\n');
    }
}

// ---- AIStringContainer --------------------------------------------------------------------------------------

// Byte by byte: the one read that every container delivers as it delivers its runs.
void AIStringContainer::takeRest(std::string& bytes, std::vector<size_t>&) {
    char ch;
    while (getNextChar(&ch))
        bytes.push_back(ch);
}

// ---- AIStringListCont ---------------------------------------------------------------------------------------

AIStringListCont::AIStringListCont(AIStringList* aList)
    : current(aList ? aList->first() : nullptr), position(0), list(aList) {
    // A list that starts with empty lines still delivers the lines after them.
    advanceToContent();
}

// Passes over lines without content once the current one is used up.
void AIStringListCont::advanceToContent() {
    while (current && (position >= current->text.getLength() || current->text.charAt(0) == 0)) {
        current = current->next;
        position = 0;
    }
}

bool AIStringListCont::getNextChar(char* ch) {
    if (!current || position < 0 || position >= current->text.getLength())
        return false;
    char c = current->text.charAt(position);
    if (c == 0)
        return false;
    *ch = c;
    position++;
    if (position >= current->text.getLength())
        advanceToContent();
    return true;
}

bool AIStringListCont::goToNextChar(char stop, AIString* collected) {
    const int start = collected ? collected->getLength() : 0;
    const bool hadBuffer = collected && collected->size() > 0;
    // Scans each line in one piece rather than byte by byte; the bytes delivered are the same.
    while (current && position >= 0 && position < current->text.getLength()) {
        const char* line = current->text.text();
        int len = current->text.getLength();
        if (line[position] == 0)
            break;
        const char* from = line + position;
        const size_t avail = static_cast<size_t>(len - position);
        // The stop byte first; a NUL only matters before it, so the rest of a long line is not searched twice.
        const char* hit = static_cast<const char*>(memchr(from, stop, avail));
        const size_t scanned = hit ? static_cast<size_t>(hit - from) : avail;
        const char* nul = static_cast<const char*>(memchr(from, 0, scanned));
        if (nul || stop == 0)
            hit = nullptr; // a NUL is never delivered
        int take = static_cast<int>(nul ? static_cast<size_t>(nul - from) : scanned);
        if (collected)
            collected->append(from, take);
        if (hit) {
            position += take + 1;
            if (position >= len)
                advanceToContent();
            return true;
        }
        position += take;
        if (nul)
            break; // a NUL inside a line ends the content, as a byte-wise read would
        advanceToContent();
    }
    if (collected)
        aiUndoAppend(collected, start, hadBuffer);
    return false;
}

// After a line's last byte the reader has already moved on to the next line with content (position 0), so the byte
// read last lies on the line with content before it. Walks the list: only for messages.
int AIStringListCont::lineOfLastRead() const {
    int number = 0;
    int lastWithContent = 0;
    for (const AIStringListItem* item = list ? list->first() : nullptr; item; item = item->next) {
        number++;
        if (item == current)
            return position > 0 ? number : lastWithContent;
        if (item->text.getLength() > 0 && item->text.charAt(0) != 0)
            lastWithContent = number;
    }
    return lastWithContent;
}

// Lines before the current one were read already; the content ends at the first NUL, as goToNextChar's does.
void AIStringListCont::takeRest(std::string& bytes, std::vector<size_t>& lineEnds) {
    bool reading = false;
    for (const AIStringListItem* item = list ? list->first() : nullptr; item; item = item->next) {
        const int from = item == current ? position : 0;
        if (item == current)
            reading = position >= 0;
        const int len = item->text.getLength();
        if (reading && from < len) {
            const char* start = item->text.text() + from;
            const char* nul = static_cast<const char*>(memchr(start, 0, static_cast<size_t>(len - from)));
            bytes.append(start, nul ? static_cast<size_t>(nul - start) : static_cast<size_t>(len - from));
            reading = !nul;
        }
        lineEnds.push_back(bytes.size());
    }
    current = nullptr;
    position = 0;
}

void AIStringListCont::newLine(int indent) {
    if (!list)
        return;
    current = list->append("", -1);
    position = 0;
    for (int i = 0; i < indent; i++)
        current->text.append(' ');
}

void AIStringListCont::appendFormat(const char* format, ...) {
    if (!current)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n <= 0)
        return;
    if (n < static_cast<int>(sizeof(buffer))) {
        current->text.append(buffer, n);
        return;
    }
    // A longer result (a long attribute) is written whole, so that every written line reads back.
    std::unique_ptr<char[]> whole(new char[static_cast<size_t>(n) + 1]);
    va_start(args, format);
    vsnprintf(whole.get(), static_cast<size_t>(n) + 1, format, args);
    va_end(args);
    current->text.append(whole.get(), n);
}

bool AIStringListCont::append(const char* text) {
    if (!current)
        return false;
    current->text.append(text);
    return true;
}

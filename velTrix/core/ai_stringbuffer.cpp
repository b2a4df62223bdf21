/*
 * Keeps all lines in one contiguous string and records in `ends` the offset where each line stops,
 * so reads run across line borders without noticing them. Writers add bytes at the end of the
 * text, then move the last entry of `ends` to the new size; append and appendFormat do nothing
 * until a line has been opened. Both read methods share one cursor, `position`, which cannot pass
 * a NUL. takeRest hands over what is still unread and leaves the container empty.
 */
#include "ai_stringbuffer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <memory>

void AIStringBufferCont::reserve(size_t bytes, size_t lines) {
    // No huge-page hint: where the system compacts memory for an advised buffer on its first touch (Debian's
    // default), a 48 MB project's read waited up to four times as long.
    if (bytes > text.capacity())
        text.reserve(bytes);
    if (lines > ends.capacity())
        ends.reserve(lines);
}

void AIStringBufferCont::appendLine(const char* bytes, size_t n) {
    ends.push_back(text.size());
    appendToLastLine(bytes, n);
}

void AIStringBufferCont::appendLine(std::string&& bytes) {
    // Taking over the buffer would discard existing text or lines, so a container in use copies
    // the bytes instead.
    if (!ends.empty() || !text.empty()) {
        appendLine(bytes.data(), bytes.size());
        return;
    }
    text = std::move(bytes);
    ends.push_back(text.size());
}

void AIStringBufferCont::appendToLastLine(const char* bytes, size_t n) {
    if (ends.empty())
        ends.push_back(0);
    text.append(bytes, n);
    ends.back() = text.size();
}

void AIStringBufferCont::clear() {
    text.clear();
    ends.clear();
    position = 0;
}

bool AIStringBufferCont::goToNextChar(char stop, AIString* collected) {
    if (position >= text.size())
        return false;
    const char* from = text.data() + position;
    const size_t avail = text.size() - position;
    // A stop of 0 counts as not found, because a NUL ends the content and is never delivered.
    const char* hit = stop != 0 ? static_cast<const char*>(memchr(from, stop, avail)) : nullptr;
    const size_t scanned = hit ? static_cast<size_t>(hit - from) : avail;
    const char* nul = static_cast<const char*>(memchr(from, 0, scanned));
    if (nul) {
        position += static_cast<size_t>(nul - from); // the content ends at a NUL: every later read fails there
        return false;
    }
    // Without a stop byte the rest is used up and `collected` stays untouched, so there is nothing
    // to undo.
    if (!hit) {
        position = text.size();
        return false;
    }
    if (collected)
        collected->append(from, static_cast<int>(scanned));
    position += scanned + 1;
    return true;
}

bool AIStringBufferCont::getNextChar(char* ch) {
    if (position >= text.size() || text[position] == 0)
        return false;
    *ch = text[position++];
    return true;
}

void AIStringBufferCont::newLine(int indent) {
    ends.push_back(text.size());
    if (indent > 0)
        append(std::string(static_cast<size_t>(indent), ' ').c_str());
}

void AIStringBufferCont::appendFormat(const char* format, ...) {
    if (ends.empty())
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n <= 0)
        return;
    if (n < static_cast<int>(sizeof(buffer))) {
        text.append(buffer, static_cast<size_t>(n));
    } else {
        std::unique_ptr<char[]> whole(new char[static_cast<size_t>(n) + 1]);
        // The first vsnprintf used up `args`, so the list must be started again.
        va_start(args, format);
        vsnprintf(whole.get(), static_cast<size_t>(n) + 1, format, args);
        va_end(args);
        text.append(whole.get(), static_cast<size_t>(n));
    }
    ends.back() = text.size();
}

bool AIStringBufferCont::append(const char* more) {
    if (ends.empty())
        return false;
    if (more)
        text.append(more);
    ends.back() = text.size();
    return true;
}

int AIStringBufferCont::lineOfLastRead() const {
    if (position == 0)
        return 0;
    return static_cast<int>(std::upper_bound(ends.begin(), ends.end(), position - 1) - ends.begin()) + 1;
}

// A text read from its start moves over whole; the content still ends at its first NUL.
void AIStringBufferCont::takeRest(std::string& bytes, std::vector<size_t>& lineEnds) {
    const size_t from = std::min(position, text.size());
    const char* start = text.data() + from;
    const char* nul = static_cast<const char*>(memchr(start, 0, text.size() - from));
    const size_t n = nul ? static_cast<size_t>(nul - start) : text.size() - from;
    if (from == 0 && bytes.empty() && lineEnds.empty()) {
        text.resize(n);
        bytes.swap(text);
        lineEnds.swap(ends);
        for (size_t& end : lineEnds)
            end = std::min(end, n);
    } else {
        const size_t before = bytes.size();
        bytes.append(start, n);
        // Each line keeps an entry, even one already read, so line numbers still match. With ends
        // {2, 4}, from 3, n 1 and before 10, the entries become 10 and 11.
        for (size_t end : ends)
            lineEnds.push_back(before + std::min(std::max(end, from), from + n) - from);
    }
    clear();
}

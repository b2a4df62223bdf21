// The escaping of every XML output: the five bytes that need an entity, sixteen bytes at a time.
#ifndef VELTRIX_CORE_AI_XMLESCAPE_H
#define VELTRIX_CORE_AI_XMLESCAPE_H

#include <cstddef>

// Writes [from, end) into [out, outEnd) with "&amp;", "&lt;", "&gt;", "&apos;" and "&quot;" for the bytes that need
// them and answers the end of what was written; nothing is written at or past outEnd. Stops at a zero byte, or at
// the first byte whose escaping does not fit, leaving `from` on it; otherwise `from` ends on `end`. Room for the
// escaped bytes (aiXmlEscapedLength; aiXmlEscapeRoom for any bytes) takes the whole run. Room past the answered end
// may be overwritten: while kAiXmlEscapeBlockRoom bytes of it are left, whole blocks of sixteen are stored, which
// is faster.
char* aiXmlEscapeRun(char* out, char* outEnd, const char*& from, const char* end);

// The room a block of sixteen bytes may store into: each an entity of six, and the rest of the block stored whole
// after the last entity.
constexpr size_t kAiXmlEscapeBlockRoom = 16 * 6 + 16;

// The room that takes any `n` bytes escaped: each may become an entity of six.
constexpr size_t aiXmlEscapeRoom(size_t n) {
    return n * 6;
}

// How many bytes the `n` bytes of `text` take escaped; a zero byte counts as itself.
size_t aiXmlEscapedLength(const char* text, size_t n);

#endif

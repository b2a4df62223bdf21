// The escaping of every XML output: the five bytes that need an entity, sixteen bytes at a time.
#ifndef VELTRIX_CORE_AI_XMLESCAPE_H
#define VELTRIX_CORE_AI_XMLESCAPE_H

#include <cstddef>

// Writes [from, end) into `out` with "&amp;", "&lt;", "&gt;", "&apos;" and "&quot;" for the bytes that need them and
// answers the end of what was written. Stops at a zero byte, leaving `from` on it; otherwise `from` ends on `end`.
// Whole blocks are stored at once: up to sixteen bytes past the answered end are overwritten, so `out` needs room
// for the escaped bytes and sixteen more (aiXmlEscapeRoom bytes always suffice).
char* aiXmlEscapeRun(char* out, const char*& from, const char* end);

// The room aiXmlEscapeRun needs at most for `n` bytes: six per byte and the sixteen past the end.
constexpr size_t aiXmlEscapeRoom(size_t n) {
    return n * 6 + 16;
}

// How many bytes the `n` bytes of `text` take escaped; a zero byte counts as itself.
size_t aiXmlEscapedLength(const char* text, size_t n);

#endif

#include "ai_xmlescape.h"

#include "ai_bytescan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// What each byte becomes: itself, an entity, or nothing for the zero byte that ends a text. Eight bytes are stored
// for every byte, so that a run of entities costs no branch per kind.
struct EscapeTable {
    EscapeTable() : out() {
        for (int ch = 1; ch < 256; ch++) {
            out[ch].text[0] = static_cast<char>(ch);
            out[ch].length = 1;
        }
        const struct {
            unsigned char ch;
            const char* entity;
        } entities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}};
        for (const auto& e : entities) {
            memcpy(out[e.ch].text, e.entity, strlen(e.entity));
            out[e.ch].length = static_cast<unsigned char>(strlen(e.entity));
        }
    }
    struct Byte {
        char text[8];
        unsigned char length;
    } out[256];
};
const EscapeTable kEscape;

#if !defined(__SSE2__)
// The bytes of eight that end a run: '"', '&' or '\'' (0x26, 0x27), '<' or '>' (0x3c, 0x3e), and zero. Setting a
// low bit first makes one comparison find both bytes of a pair.
inline uint64_t stopBytes(uint64_t word) {
    const uint64_t ones = 0x0101010101010101ULL;
    return aiBytesEqual(word, '"') | aiBytesEqual(word | ones, '\'') | aiBytesEqual(word | (ones * 2), '>') |
           aiBytesEqual(word, 0);
}
#endif

} // namespace

char* aiXmlEscapeRun(char* out, char* outEnd, const char*& from, const char* end) {
    const char* p = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time while the room takes a whole block: stored whole, then each byte that stops a run
    // written over from where it is, followed by the rest of the sixteen. Texts of markup have an entity every few
    // bytes.
    alignas(16) char block[32] = {};
    while (end - p >= 16 && outEnd - out >= static_cast<ptrdiff_t>(kAiXmlEscapeBlockRoom)) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        __m128i stops = _mm_cmpeq_epi8(v, _mm_set1_epi8('&'));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
        unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (hits == 0) {
            out += 16;
            p += 16;
            continue;
        }
        // The rest is read from the text while sixteen bytes past it are the text's, else from a copy of the
        // sixteen (a load across the store just made would wait for it).
        const char* rest = p;
        if (end - p < 32) {
            _mm_store_si128(reinterpret_cast<__m128i*>(block), v);
            rest = block;
        }
        int done = 0; // bytes of the sixteen written
        do {
            const int at = __builtin_ctz(hits);
            out += at - done;
            const EscapeTable::Byte& b = kEscape.out[static_cast<unsigned char>(rest[at])];
            if (b.length == 0) {
                from = p + at;
                return out;
            }
            memcpy(out, b.text, 8);
            out += b.length;
            done = at + 1;
            memcpy(out, rest + done, 16);
            hits &= hits - 1;
        } while (hits != 0);
        out += 16 - done;
        p += 16;
    }
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Eight bytes at a time up to each byte that stops a run of plain text, while the room takes a whole word and
    // an entity stored whole after up to seven plain bytes.
    while (end - p >= 8 && outEnd - out >= 16) {
        uint64_t word;
        memcpy(&word, p, 8);
        memcpy(out, &word, 8);
        const uint64_t hits = stopBytes(word);
        if (hits == 0) {
            out += 8;
            p += 8;
            continue;
        }
        const int plain = __builtin_ctzll(hits) >> 3;
        out += plain;
        p += plain;
        const EscapeTable::Byte& b = kEscape.out[static_cast<unsigned char>(*p)];
        if (b.length == 0) {
            from = p;
            return out;
        }
        memcpy(out, b.text, 8);
        out += b.length;
        p++;
    }
#endif
    // The rest byte by byte; near the end of the room only the bytes of each entity are stored.
    for (; p < end; p++) {
        const EscapeTable::Byte& b = kEscape.out[static_cast<unsigned char>(*p)];
        if (b.length == 0)
            break;
        if (outEnd - out >= 8)
            memcpy(out, b.text, 8);
        else if (outEnd - out >= b.length)
            memcpy(out, b.text, b.length);
        else
            break;
        out += b.length;
    }
    from = p;
    return out;
}

size_t aiXmlEscapedLength(const char* text, size_t n) {
    size_t length = n;
    for (size_t i = 0; i < n; i++) {
        const EscapeTable::Byte& b = kEscape.out[static_cast<unsigned char>(text[i])];
        if (b.length > 1)
            length += b.length - 1u;
    }
    return length;
}

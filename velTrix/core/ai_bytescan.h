// Searches for one byte eight bytes at a time: in the short runs of names, values and texts that the XML reader
// cuts, calling a library search costs more than the scan.
#ifndef VELTRIX_CORE_AI_BYTESCAN_H
#define VELTRIX_CORE_AI_BYTESCAN_H

#include <cstdint>
#include <cstring>

// The high bit of each byte of `word` that equals `ch`, and maybe of bytes after the first such one; 0 when none is.
inline uint64_t aiBytesEqual(uint64_t word, char ch) {
    const uint64_t x = word ^ (0x0101010101010101ull * static_cast<unsigned char>(ch));
    return (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
}

// The first of the eight bytes at `p` that is `ch`, 8 when none is.
inline int aiFirstOfEight(const char* p, char ch) {
    uint64_t word;
    memcpy(&word, p, 8);
    const uint64_t hits = aiBytesEqual(word, ch);
    if (!hits)
        return 8;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return __builtin_ctzll(hits) / 8;
#else
    int k = 0;
    while (p[k] != ch)
        k++;
    return k;
#endif
}

// The first `ch` in [p, end), or end.
inline char* aiFindByte(char* p, char* end, char ch) {
    while (end - p >= 8) {
        const int k = aiFirstOfEight(p, ch);
        if (k < 8)
            return p + k;
        p += 8;
    }
    while (p < end && *p != ch)
        p++;
    return p;
}

#endif

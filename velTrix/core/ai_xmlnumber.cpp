#include "ai_xmlnumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

typedef unsigned __int128 Wide;

// "00" to "99": two digits per division.
struct DigitPairs {
    DigitPairs() {
        for (int i = 0; i < 100; i++) {
            at[2 * i] = static_cast<char>('0' + i / 10);
            at[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
    char at[200];
};
const DigitPairs kPairs;

int formatUnsigned(char* out, uint64_t value) {
    char digits[24];
    char* p = digits + sizeof(digits);
    while (value >= 100) {
        p -= 2;
        memcpy(p, kPairs.at + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        p -= 2;
        memcpy(p, kPairs.at + 2 * value, 2);
    } else {
        *--p = static_cast<char>('0' + value);
    }
    const int n = static_cast<int>(digits + sizeof(digits) - p);
    memcpy(out, p, static_cast<size_t>(n));
    return n;
}

// "%lf" (six decimals) without the C library for magnitudes below 2^64 millionths, which a save writes millions of: the
// exact binary value times 10^6 rounded to the nearest integer, ties to even, as the C library rounds by default.
// Returns 0 for what it leaves to the library.
int formatFixedSix(char* out, double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof(bits));
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    if (biased == 0x7ff)
        return 0; // infinity or not a number
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    // value = mantissa * 2^exponent
    if (exponent > 10)
        return 0;
    Wide millionths;
    if (exponent >= 0) {
        millionths = (static_cast<Wide>(mantissa) << exponent) * 1000000u;
    } else {
        const Wide scaled = static_cast<Wide>(mantissa) * 1000000u; // below 2^73
        const int shift = -exponent;
        if (shift >= 100) {
            millionths = 0; // far below half a millionth
        } else {
            millionths = scaled >> shift;
            const Wide rest = scaled & ((static_cast<Wide>(1) << shift) - 1);
            const Wide half = static_cast<Wide>(1) << (shift - 1);
            if (rest > half || (rest == half && (millionths & 1) != 0))
                millionths++;
        }
    }
    if ((millionths >> 64) != 0)
        return 0;
    // 64-bit division: the wide one costs as much as the rest together.
    const uint64_t narrow = static_cast<uint64_t>(millionths);
    int n = 0;
    if (negative)
        out[n++] = '-';
    n += formatUnsigned(out + n, narrow / 1000000u);
    const unsigned fraction = static_cast<unsigned>(narrow % 1000000u);
    out[n++] = '.';
    memcpy(out + n, kPairs.at + 2 * (fraction / 10000), 2);
    memcpy(out + n + 2, kPairs.at + 2 * (fraction / 100 % 100), 2);
    memcpy(out + n + 4, kPairs.at + 2 * (fraction % 100), 2);
    n += 6;
    out[n] = 0;
    return n;
}

// 10^0 .. 10^19.
const uint64_t kPow10[20] = {1ULL,
                             10ULL,
                             100ULL,
                             1000ULL,
                             10000ULL,
                             100000ULL,
                             1000000ULL,
                             10000000ULL,
                             100000000ULL,
                             1000000000ULL,
                             10000000000ULL,
                             100000000000ULL,
                             1000000000000ULL,
                             10000000000000ULL,
                             100000000000000ULL,
                             1000000000000000ULL,
                             10000000000000000ULL,
                             100000000000000000ULL,
                             1000000000000000000ULL,
                             10000000000000000000ULL};

struct Pow5Table {
    Pow5Table() {
        at[0] = 1;
        for (int i = 1; i <= 32; i++)
            at[i] = at[i - 1] * 5u;
    }
    Wide at[33];
};
const Pow5Table kPow5;

// "%.*lE" with up to 16 decimals for the magnitudes a project holds (about 1e-15 to 1e16), exactly as the C library
// prints it: the exact binary value times 10^k, k from 0 to 32 so that 5^k times the mantissa fits 128 bits, rounded
// to the nearest integer of precision + 1 digits, ties to even. Returns 0 for what it leaves to the library.
int formatScientificExact(char* out, double value, int precision) {
    if (precision < 0 || precision > 16)
        return 0;
    uint64_t bits;
    memcpy(&bits, &value, sizeof(bits));
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    if (biased == 0x7ff || (biased == 0 && fraction != 0))
        return 0; // infinity, not a number, or subnormal
    const int digits = precision + 1;
    uint64_t scaled = 0; // the digits, without the point
    int exponent10 = 0;
    if (biased != 0) {
        const uint64_t mantissa = fraction | (uint64_t(1) << 52);
        const int exponent = biased - 1075; // value = mantissa * 2^exponent
        // At most floor(log10(value)), mostly equal: 78913 / 2^18 is just below log10(2), 78914 / 2^18 just above.
        const int log2Floor = biased - 1023;
        const int log10Low = log2Floor >= 0 ? (log2Floor * 78913) >> 18 : -((-log2Floor * 78914 + (1 << 18) - 1) >> 18);
        for (int k = digits - 1 - log10Low;; k--) {
            if (k < 0 || k > 32)
                return 0;
            const Wide product = static_cast<Wide>(mantissa) * kPow5.at[k]; // value * 10^k = product * 2^(exponent + k)
            const int shift = exponent + k;
            Wide rounded;
            if (shift >= 0) {
                if (shift > 10)
                    return 0;
                rounded = product << shift;
            } else if (-shift >= 127) {
                return 0;
            } else {
                rounded = product >> -shift;
                const Wide rest = product & ((static_cast<Wide>(1) << -shift) - 1);
                const Wide half = static_cast<Wide>(1) << (-shift - 1);
                if (rest > half || (rest == half && (rounded & 1) != 0))
                    rounded++;
            }
            if (rounded < kPow10[digits]) {
                if (rounded < kPow10[digits - 1])
                    return 0; // cannot happen: the estimate of the exponent is never too large
                scaled = static_cast<uint64_t>(rounded);
                exponent10 = digits - 1 - k;
                break;
            }
            // Rounded up to a digit more, or the exponent one more than estimated: one power of ten less.
        }
    }
    int n = 0;
    if (negative)
        out[n++] = '-';
    char text[24];
    if (scaled == 0)
        memset(text, '0', static_cast<size_t>(digits));
    else if (formatUnsigned(text, scaled) != digits)
        return 0; // cannot happen: the digits were counted above
    out[n++] = text[0];
    if (precision > 0) {
        out[n++] = '.';
        memcpy(out + n, text + 1, static_cast<size_t>(precision));
        n += precision;
    }
    out[n++] = 'E';
    out[n++] = exponent10 < 0 ? '-' : '+';
    const int magnitude = exponent10 < 0 ? -exponent10 : exponent10;
    if (magnitude >= 100)
        out[n++] = static_cast<char>('0' + magnitude / 100);
    out[n++] = static_cast<char>('0' + magnitude / 10 % 10);
    out[n++] = static_cast<char>('0' + magnitude % 10);
    out[n] = 0;
    return n;
}

} // namespace

int aiXmlFormatNumber(char* out, int value) {
    int n = 0;
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    if (value < 0) {
        out[n++] = '-';
        magnitude = 0ULL - static_cast<unsigned long long>(static_cast<long long>(value));
    }
    n += formatUnsigned(out + n, magnitude);
    out[n] = 0;
    return n;
}

int aiXmlFormatNumber(char* out, double value, int format) {
    if (format != 0) {
        const int n = formatFixedSix(out, value);
        if (n > 0)
            return n;
    }
    // Room for the whole "%lf" form of the largest double (309 digits and six decimals).
    const int n = snprintf(out, 512, format == 0 ? "%lg" : AIXML_DEFAULT_DOUBLE_FORMAT, value);
    return n < 0 ? 0 : (n > 511 ? 511 : n);
}

int aiXmlFormatScientific(char* out, double value, int precision) {
    const int fast = formatScientificExact(out, value, precision);
    if (fast > 0)
        return fast;
    if (std::isfinite(value) && precision >= 0 && precision <= 40) {
        // Exact and correctly rounded as the C library prints it, at a fraction of its cost.
        const std::to_chars_result r = std::to_chars(out, out + 63, value, std::chars_format::scientific, precision);
        if (r.ec == std::errc()) {
            for (char* p = out; p < r.ptr; p++)
                if (*p == 'e')
                    *p = 'E';
            *r.ptr = 0;
            return static_cast<int>(r.ptr - out);
        }
    }
    const int n = snprintf(out, 64, "%.*lE", precision, value);
    return n < 0 ? 0 : (n > 63 ? 63 : n);
}

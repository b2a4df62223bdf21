#include "ai_string.h"

#include "ai_bytescan.h"
#include "ai_checkedint.h"
#include "ai_xmlescape.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char* const kResizeMessage = "AIString::resize: newSize > AISTRING_MAX_LENGTH_ALLOWED";

// A buffer holds its text and NUL rounded up to this step (bytes), so that a short text costs little.
const int64_t kCapacityStep = 16;
// From this capacity (bytes) on, a growing buffer takes half its size again, so that appending byte by byte
// reallocates a logarithmic number of times.
const int64_t kGeometricFrom = 256;

int64_t roundToStep(int64_t n) {
    return (n + kCapacityStep - 1) / kCapacityStep * kCapacityStep;
}

int boundedLength(const char* text) {
    if (!text)
        return 0;
    const void* end = memchr(text, 0, AISTRING_MAX_LENGTH_ALLOWED);
    return end ? static_cast<int>(static_cast<const char*>(end) - text) : AISTRING_MAX_LENGTH_ALLOWED;
}

// The entity that starts at `p` (an ampersand), as its length and replacement; 0 when none matches. Picked by its
// second byte: the escaped documents that projects keep are mostly entities.
int matchEntity(const char* p, int left, char* replacement) {
    auto is = [p, left](const char* text, int len) { return left >= len && memcmp(p + 1, text + 1, len - 1) == 0; };
    switch (left > 1 ? p[1] : 0) {
        case 'a':
            if (is("&amp;", 5)) {
                *replacement = '&';
                return 5;
            }
            if (is("&apos;", 6)) {
                *replacement = '\'';
                return 6;
            }
            return 0;
        case 'l':
            return is("&lt;", 4) ? (*replacement = '<', 4) : 0;
        case 'g':
            return is("&gt;", 4) ? (*replacement = '>', 4) : 0;
        case 'q':
            return is("&quot;", 6) ? (*replacement = '"', 6) : 0;
        default:
            return 0;
    }
}

} // namespace

AIStringException::AIStringException(const char* message) {
    snprintf(m_message, sizeof(m_message), "%s", message ? message : "");
}

AIString::AIString(const char* text) : data(nullptr), length(0), capacity(0) {
    assignBytes(text, boundedLength(text));
}

AIString::AIString(const AIString& other) : data(nullptr), length(0), capacity(0) {
    assignBytes(other.data, other.length);
}

void AIString::assignBytes(const char* bytes, int n) {
    if (!bytes || n <= 0)
        return;
    const int64_t cap = roundToStep(static_cast<int64_t>(n) + 1);
    if (cap > AISTRING_MAX_LENGTH_ALLOWED)
        throw AIStringException(kResizeMessage);
    data = static_cast<char*>(malloc(static_cast<size_t>(cap)));
    if (!data)
        throw AIStringException("AIString::resize: out of memory");
    capacity = static_cast<int>(cap);
    memcpy(data, bytes, static_cast<size_t>(n));
    length = n;
    data[length] = 0;
}

AIString::~AIString() {
    if (capacity > 0)
        free(data);
}

AIString& AIString::operator=(const AIString& other) {
    if (data == other.data)
        return *this;
    clear();
    append(other.data, other.length);
    return *this;
}

AIString& AIString::operator=(const char* text) {
    if (text && text == data)
        return *this;
    clear();
    append(text);
    return *this;
}

void AIString::swap(AIString& other) {
    if (capacity < 0)
        ownBuffer();
    if (other.capacity < 0)
        other.ownBuffer();
    char* d = data;
    int l = length;
    int c = capacity;
    data = other.data;
    length = other.length;
    capacity = other.capacity;
    other.data = d;
    other.length = l;
    other.capacity = c;
}

void AIString::borrow(char* place, const char* bytes, int n) {
    if (n <= 0)
        return;
    memcpy(place, bytes, static_cast<size_t>(n));
    place[n] = 0;
    data = place;
    length = n;
    capacity = -(n + 1);
}

// A borrowed text moves into a buffer of its own of the same size.
void AIString::ownBuffer() {
    const int size = room();
    char* own = static_cast<char*>(malloc(static_cast<size_t>(size)));
    if (!own)
        throw AIStringException("AIString::resize: out of memory");
    memcpy(own, data, static_cast<size_t>(length) + 1);
    data = own;
    capacity = size;
}

int AIString::countChar(char ch) const {
    int n = 0;
    for (int i = 0; i < length; i++)
        if (data[i] == ch)
            n++;
    return n;
}

int AIString::countCharInRange(char ch, int from, int to) const {
    int n = 0;
    if (from < 0)
        from = 0;
    if (to > length - 1)
        to = length - 1;
    for (int i = from; i <= to; i++)
        if (data[i] == ch)
            n++;
    return n;
}

bool AIString::isBlank() const {
    for (int i = 0; i < length; i++)
        if (!aiIsWhiteByte(data[i]))
            return false;
    return true;
}

bool AIString::operator==(const AIString& other) const {
    if (length == 0 || length != other.length || capacity == 0 || other.capacity == 0)
        return false;
    return memcmp(data, other.data, static_cast<size_t>(length)) == 0;
}

// Byte by byte: readers look up element and attribute names of a few bytes by the million, where strcmp's setup
// costs more than the compare. Equal as strcmp says, up to the text's first NUL.
bool AIString::operator==(const char* other) const {
    if (length == 0 || !other)
        return false;
    for (int i = 0; i < length; i++) {
        if (other[i] == 0)
            return data[i] == 0;
        if (data[i] != other[i])
            return false;
    }
    return other[length] == 0;
}

bool AIString::operator<(const AIString& other) const {
    for (int i = 0; i < length; i++) {
        if (i >= other.length)
            return false;
        signed char a = static_cast<signed char>(data[i]);
        signed char b = static_cast<signed char>(other.data[i]);
        if (a != b)
            return a < b;
    }
    return other.length > length;
}

bool AIString::resize(int n) {
    if (n < 0)
        return true;
    growTo(static_cast<int64_t>(room()) + n + 1);
    return true;
}

void AIString::growTo(long long needed) {
    needed = roundToStep(needed);
    if (needed > AISTRING_MAX_LENGTH_ALLOWED)
        throw AIStringException(kResizeMessage);
    int64_t newCapacity = needed;
    const int64_t size = room();
    if (size >= kGeometricFrom)
        newCapacity =
            std::min<int64_t>(std::max<int64_t>(needed, roundToStep(size + size / 2)), AISTRING_MAX_LENGTH_ALLOWED);
    // realloc keeps the text bytes; a first buffer is a plain allocation, which is cheaper. A borrowed text is
    // copied out of its block.
    const size_t bytes = static_cast<size_t>(newCapacity);
    char* grown = static_cast<char*>(capacity > 0 ? realloc(data, bytes) : malloc(bytes));
    if (!grown)
        throw AIStringException("AIString::resize: out of memory");
    if (capacity < 0)
        memcpy(grown, data, static_cast<size_t>(length));
    data = grown;
    capacity = static_cast<int>(newCapacity);
    data[length] = 0;
}

bool AIString::reserve(int n) {
    if (room() < n)
        resize(n - room());
    return true;
}

bool AIString::append(const char* bytes, int n) {
    if (n <= 0 || !bytes)
        return true;
    if (static_cast<int64_t>(length) + n >= room()) {
        // The source may lie in our own buffer, which growing moves.
        bool own = capacity != 0 && bytes >= data && bytes < data + room();
        std::ptrdiff_t offset = own ? bytes - data : 0;
        growTo(static_cast<int64_t>(length) + n + 1);
        if (own)
            bytes = data + offset;
    }
    memmove(data + length, bytes, static_cast<size_t>(n));
    length += n;
    data[length] = 0;
    return true;
}

bool AIString::append(const char* text) {
    if (!text)
        return true;
    return append(text, boundedLength(text));
}

bool AIString::appendCut(const char* bytes, int n, int most) {
    if (!bytes || n <= 0)
        return true;
    if (n <= most)
        return append(bytes, n);
    return append(bytes, std::max(most, 0)) && append("...");
}

bool AIString::appendFormat(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (n <= 0)
        return true;
    return append(buffer, n > 1023 ? 1023 : n);
}

bool AIString::prepend(const char* text) {
    if (!text)
        return true;
    int n = boundedLength(text);
    if (n == 0)
        return true;
    AIString copy; // the text may lie in our own buffer
    copy.append(text, n);
    if (static_cast<int64_t>(length) + n >= room())
        growTo(static_cast<int64_t>(length) + n + 1);
    memmove(data + n, data, static_cast<size_t>(length) + 1);
    memcpy(data, copy.data, static_cast<size_t>(n));
    length += n;
    return true;
}

AIString AIString::operator+(const AIString& other) const {
    AIString result(*this);
    result.append(other);
    return result;
}

bool AIString::clear() {
    length = 0;
    if (capacity != 0)
        data[0] = 0;
    return true;
}

bool AIString::cutRight(int n) {
    if (n <= 0 || length == 0)
        return false;
    length = n >= length ? 0 : length - n;
    data[length] = 0;
    return true;
}

bool AIString::cutLeft(int n) {
    if (n <= 0 || length == 0)
        return false;
    if (n >= length) {
        length = 0;
    } else {
        memmove(data, data + n, static_cast<size_t>(length - n));
        length -= n;
    }
    data[length] = 0;
    return true;
}

bool AIString::trimRight() {
    while (length > 0 && aiIsWhiteByte(data[length - 1]))
        length--;
    if (capacity != 0)
        data[length] = 0;
    return true;
}

bool AIString::trim() {
    trimRight();
    int start = 0;
    while (start < length && aiIsWhiteByte(data[start]))
        start++;
    if (start > 0)
        cutLeft(start);
    return true;
}

bool AIString::cutFirstWord(AIString& word) {
    int start = 0;
    while (start < length && aiIsWhiteByte(data[start]))
        start++;
    if (start >= length)
        return false;
    int end = start;
    while (end < length && !aiIsWhiteByte(data[end]))
        end++;
    word.append(data + start, end - start);
    cutLeft(end < length ? end + 1 : length);
    return true;
}

bool AIString::cutUntilChar(char ch, AIString* before) {
    if (length == 0)
        return false;
    const char* hit = static_cast<const char*>(memchr(data, ch, static_cast<size_t>(length)));
    int pos = hit ? static_cast<int>(hit - data) : length;
    if (before)
        before->append(data, pos);
    cutLeft(hit ? pos + 1 : length);
    return hit != nullptr;
}

bool AIString::cutUntilText(const char* separator, AIString& before) {
    if (length == 0 || !separator || !*separator)
        return false;
    int pos = 0;
    if (findText(separator, pos)) {
        before.append(data, pos);
        cutLeft(pos + boundedLength(separator));
        return true;
    }
    before.append(data, length);
    cutLeft(length);
    return false;
}

bool AIString::nextToken(AIString& token, int& pos, char delimiter) const {
    if (pos < 0 || pos >= length)
        return false;
    const char* hit = static_cast<const char*>(memchr(data + pos, delimiter, static_cast<size_t>(length - pos)));
    int end = hit ? static_cast<int>(hit - data) : length;
    token.append(data + pos, end - pos);
    pos = end + 1;
    return true;
}

int AIString::nextTokenEither(AIString& token, int& pos, char first, char second) const {
    if (pos < 0 || pos >= length)
        return 0;
    int end = pos;
    while (end < length && data[end] != first && data[end] != second)
        end++;
    token.append(data + pos, end - pos);
    int result = 0;
    if (end < length)
        result = data[end] == second ? 2 : 1;
    pos = end + 1;
    return result;
}

bool AIString::nextWord(AIString& word, int& pos) const {
    if (pos < 0 || pos >= length)
        return false;
    int start = pos;
    while (start < length && aiIsWhiteByte(data[start]))
        start++;
    if (start >= length) {
        pos = length;
        return false;
    }
    int end = start;
    while (end < length && !aiIsWhiteByte(data[end]))
        end++;
    word.append(data + start, end - start);
    pos = end + 1;
    return true;
}

bool AIString::findText(const char* text, int& pos) const {
    if (length == 0 || !text || !*text || pos < 0 || pos >= length)
        return false;
    int n = boundedLength(text);
    const void* hit = memmem(data + pos, static_cast<size_t>(length - pos), text, static_cast<size_t>(n));
    if (!hit)
        return false;
    pos = static_cast<int>(static_cast<const char*>(hit) - data);
    return true;
}

const char* AIString::afterLastChar(char ch) const {
    if (length == 0)
        return nullptr;
    for (int i = length - 1; i >= 0; i--)
        if (data[i] == ch)
            return data + i + 1;
    return data;
}

bool AIString::copyLeftTo(AIString& target, int n) const {
    if (length < n) {
        target.append(data, length);
        return false;
    }
    target.append(data, n);
    return true;
}

int AIString::replaceChar(char from, char to) {
    int n = 0;
    for (int i = 0; i < length; i++) {
        if (data[i] == from) {
            data[i] = to;
            n++;
        }
    }
    return n;
}

int AIString::replaceText(const char* from, const char* to) {
    if (!from || !to)
        return -1;
    int fromLen = boundedLength(from);
    if (fromLen > 4999)
        fromLen = 4999;
    if (fromLen == 0 || length == 0 || length < fromLen)
        return 0;
    int count = 0;
    for (int i = 0; i + fromLen <= length;) {
        if (memcmp(data + i, from, static_cast<size_t>(fromLen)) == 0) {
            count++;
            i += fromLen;
        } else {
            i++;
        }
    }
    if (count == 0)
        return 0;
    int toLen = boundedLength(to);
    AIString rebuilt;
    rebuilt.reserve(static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(length) + static_cast<int64_t>(count) * (toLen - fromLen) + 1,
                          AISTRING_MAX_LENGTH_ALLOWED)));
    int copied = 0;
    for (int i = 0; i + fromLen <= length;) {
        if (memcmp(data + i, from, static_cast<size_t>(fromLen)) == 0) {
            rebuilt.append(data + copied, i - copied);
            rebuilt.append(to, toLen);
            i += fromLen;
            copied = i;
        } else {
            i++;
        }
    }
    rebuilt.append(data + copied, length - copied);
    swap(rebuilt);
    return count;
}

int AIString::toLower() {
    int n = 0;
    for (int i = 0; i < length; i++) {
        if (data[i] >= 'A' && data[i] <= 'Z') {
            data[i] = static_cast<char>(data[i] - 'A' + 'a');
            n++;
        }
    }
    return n;
}

// The one escaping of the XML writers, in runs through a block of its own; a zero byte is kept as it is.
bool AIString::escapeXml() {
    const size_t escaped = aiXmlEscapedLength(data, static_cast<size_t>(length));
    if (escaped == static_cast<size_t>(length))
        return true;
    if (escaped >= AISTRING_MAX_LENGTH_ALLOWED)
        throw AIStringException(kResizeMessage);
    AIString rebuilt;
    rebuilt.reserve(static_cast<int>(escaped + 1));
    constexpr size_t kRun = 512;
    char block[aiXmlEscapeRoom(kRun)];
    const char* p = data;
    const char* const end = data + length;
    while (p < end) {
        const char* const runEnd = end - p > static_cast<ptrdiff_t>(kRun) ? p + kRun : end;
        rebuilt.append(block, static_cast<int>(aiXmlEscapeRun(block, block + sizeof(block), p, runEnd) - block));
        if (p < runEnd)
            rebuilt.append(p++, 1);
    }
    swap(rebuilt);
    return true;
}

bool AIString::unescapeXml() {
    length = aiUnescapeXmlBytes(data, length);
    if (capacity != 0)
        data[length] = 0;
    return true;
}

namespace {

// The bytes of `text` as the low bytes of a little-endian word.
constexpr uint64_t littleWord(const char* text) {
    uint64_t word = 0;
    for (int i = 0; text[i]; i++)
        word |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return word;
}

// The entity at `p` (an ampersand) from the eight bytes there, as matchEntity answers: one load and a compare per
// kind, the likeliest first, cost less than picking by byte through a jump.
int matchEntityOfEight(const char* p, char* replacement) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint64_t word;
    memcpy(&word, p, 8);
    constexpr uint64_t lt = littleWord("&lt;"), gt = littleWord("&gt;"), amp = littleWord("&amp;"),
                       apos = littleWord("&apos;"), quot = littleWord("&quot;");
    const uint64_t four = word & 0xffffffffull;
    const uint64_t six = word & 0xffffffffffffull;
    if (four == lt)
        return *replacement = '<', 4;
    if (four == gt)
        return *replacement = '>', 4;
    if (six == apos)
        return *replacement = '\'', 6;
    if (six == quot)
        return *replacement = '"', 6;
    if ((word & 0xffffffffffull) == amp)
        return *replacement = '&', 5;
    return 0;
#else
    return matchEntity(p, 8, replacement);
#endif
}

} // namespace

// Sixteen bytes at a time between ampersands, each block stored whole where the text moves down: a long escaped text
// (a document kept inside another) costs about a test per block and one compare per entity.
int aiUnescapeXmlBytes(char* bytes, int n) {
    const char* amp = n > 0 ? static_cast<const char*>(memchr(bytes, '&', static_cast<size_t>(n))) : nullptr;
    if (!amp)
        return n;
    int out = static_cast<int>(amp - bytes);
    int i = out;
    while (i < n) {
        if (bytes[i] == '&') {
            char replacement;
            const int m =
                n - i >= 8 ? matchEntityOfEight(bytes + i, &replacement) : matchEntity(bytes + i, n - i, &replacement);
            bytes[out++] = m > 0 ? replacement : '&';
            i += m > 0 ? m : 1;
            continue;
        }
#if defined(__SSE2__)
        if (n - i >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('&'))));
            const int k = hits ? __builtin_ctz(hits) : 16;
            // The whole block is stored when it reaches no byte not yet read: the text has moved down by sixteen
            // or more, or the block holds no ampersand.
            if (k == 16 || i - out >= 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + out), v);
            else
                memmove(bytes + out, bytes + i, static_cast<size_t>(k));
            out += k;
            i += k;
            continue;
        }
#endif
        if (n - i < 8) {
            bytes[out++] = bytes[i++];
            continue;
        }
        const int k = aiFirstOfEight(bytes + i, '&');
        if (k == 8 || i - out >= 8) {
            // The eight bytes go at once; they reach no byte not yet read.
            memmove(bytes + out, bytes + i, 8);
        } else {
            for (int j = 0; j < k; j++)
                bytes[out + j] = bytes[i + j];
        }
        out += k;
        i += k;
    }
    return out;
}

namespace {

std::atomic<size_t> s_readBlockSize{0};

} // namespace

void aiSetReadBlockSize(size_t bytes) {
    s_readBlockSize = bytes;
}

size_t aiReadBlockSize(size_t ownSize) {
    const size_t set = s_readBlockSize;
    return set > 0 ? set : ownSize;
}

// ---- number conversion --------------------------------------------------------------------------------------

namespace {

enum ScanResult { Scan_End, Scan_NoNumber, Scan_Ok };

// Reads an int the way "%d" does, but clamps values beyond the int range instead of overflowing.
ScanResult scanInt(const char* text, int* value) {
    const char* p = text;
    while (isspace(static_cast<unsigned char>(*p)))
        p++;
    if (!*p)
        return Scan_End;
    char* end = nullptr;
    errno = 0;
    long v = strtol(p, &end, 10);
    if (end == p)
        return Scan_NoNumber;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    *value = static_cast<int>(v);
    return Scan_Ok;
}

ScanResult scanDouble(const char* text, double* value) {
    const char* p = text;
    while (isspace(static_cast<unsigned char>(*p)))
        p++;
    if (!*p)
        return Scan_End;
    char* end = nullptr;
    double v = strtod(p, &end);
    if (end == p)
        return Scan_NoNumber;
    *value = v;
    return Scan_Ok;
}

} // namespace

int getIntByText(const char* text) {
    if (!text)
        throw AIStringException("getIntByText, intTxt == NULL");
    int value = 0;
    if (scanInt(text, &value) == Scan_NoNumber)
        throw AIStringException("getIntByText: sscanf(intTxt...) == 0");
    return value;
}

double getDoubleByText(const char* text) {
    if (!text)
        throw AIStringException("getDoubleByText, doubleTxt == NULL");
    double value = 0.0;
    if (scanDouble(text, &value) == Scan_NoNumber)
        throw AIStringException("getDoubleByText: sscanf(doubleTxt...) == 0");
    return value;
}

bool readIntFromText(int* value, const char* text) {
    if (!value || !text)
        return false;
    int v = 0;
    if (scanInt(text, &v) != Scan_Ok)
        return false;
    *value = v;
    return true;
}

bool readDoubleFromText(double* value, const char* text) {
    if (!value || !text)
        return false;
    double v = 0.0;
    if (scanDouble(text, &v) != Scan_Ok)
        return false;
    *value = v;
    return true;
}

namespace {

bool isAsciiSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Decimal digits with an optional sign, fraction and exponent; `end` is set past them.
bool scanDecimalForm(const char* p, const char** end) {
    if (*p == '+' || *p == '-')
        p++;
    int digits = 0;
    for (; isdigit(static_cast<unsigned char>(*p)); p++)
        digits++;
    if (*p == '.')
        for (p++; isdigit(static_cast<unsigned char>(*p)); p++)
            digits++;
    if (digits == 0)
        return false;
    if (*p == 'e' || *p == 'E') {
        p++;
        if (*p == '+' || *p == '-')
            p++;
        if (!isdigit(static_cast<unsigned char>(*p)))
            return false;
        while (isdigit(static_cast<unsigned char>(*p)))
            p++;
    }
    *end = p;
    return true;
}

// The number's span within the text, when only white space surrounds it.
bool wholeDecimalSpan(const char* text, const char** start, const char** stop) {
    if (!text)
        return false;
    while (isAsciiSpace(*text))
        text++;
    const char* end = nullptr;
    if (!scanDecimalForm(text, &end))
        return false;
    *stop = end;
    while (isAsciiSpace(*end))
        end++;
    *start = text;
    return *end == 0;
}

bool isDecimalDigit(char ch) {
    return static_cast<unsigned char>(ch - '0') < 10;
}

// The short decimals files are made of ("-12.345000", "1e-05"), read in the one pass that checks their form: when
// the digits make an integer a double holds exactly and the power of ten is one too (at most 22), one
// multiplication or division rounds the exact value once, so the result is the correctly rounded one that from_chars
// gives. Anything else (more digits, a far exponent, no number) is left to the full reading: false.
bool readShortDecimal(const char* p, double* value) {
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxPower = 22;
    constexpr int kMaxDigits = 19; // fits the 64 bits whatever they are
    constexpr uint64_t kExactLimit = uint64_t(1) << 53;
    while (isAsciiSpace(*p))
        p++;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    uint64_t digits = 0;
    int count = 0;
    // Two digits a step: the number's digits are a chain of multiplications, halved so.
    auto readDigits = [&](const char* q) {
        const char* start = q;
        for (; isDecimalDigit(q[0]) && isDecimalDigit(q[1]); q += 2)
            digits = digits * 100 + static_cast<uint64_t>((q[0] - '0') * 10 + (q[1] - '0'));
        if (isDecimalDigit(*q))
            digits = digits * 10 + static_cast<uint64_t>(*q++ - '0');
        count += static_cast<int>(q - start);
        return q;
    };
    p = readDigits(p);
    int scale = 0;
    if (*p == '.') {
        const char* fraction = p + 1;
        p = readDigits(fraction);
        scale = -static_cast<int>(p - fraction);
    }
    // More digits than 19 may have wrapped the integer: they are left to the full reading.
    if (count == 0 || count > kMaxDigits || digits > kExactLimit)
        return false;
    if (*p == 'e' || *p == 'E') {
        p++;
        const bool down = *p == '-';
        if (*p == '+' || *p == '-')
            p++;
        if (!(*p >= '0' && *p <= '9'))
            return false;
        int exponent = 0;
        for (; *p >= '0' && *p <= '9'; p++) {
            if (exponent > 1000)
                return false;
            exponent = exponent * 10 + (*p - '0');
        }
        scale += down ? -exponent : exponent;
    }
    while (isAsciiSpace(*p))
        p++;
    if (*p != 0 || scale < -kMaxPower || scale > kMaxPower)
        return false;
    const double whole = static_cast<double>(digits);
    const double read = scale < 0 ? whole / kPowers[-scale] : whole * kPowers[scale];
    *value = negative ? -read : read;
    return true;
}

} // namespace

bool aiReadWholeDouble(const char* text, double* value) {
    if (value && text && readShortDecimal(text, value))
        return true;
    const char* start = nullptr;
    const char* stop = nullptr;
    if (!value || !wholeDecimalSpan(text, &start, &stop))
        return false;
    // Project files hold hundreds of thousands of numbers: from_chars reads them several times faster than strtod,
    // to the same correctly rounded value. What it does not take whole (a value out of range) goes to strtod.
    const char* digits = *start == '+' ? start + 1 : start;
    double fast = 0.0;
    const std::from_chars_result read = std::from_chars(digits, stop, fast);
    if (read.ec == std::errc() && read.ptr == stop && std::isfinite(fast)) {
        *value = fast;
        return true;
    }
    const double v = strtod(start, nullptr);
    if (!std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Files hold some ints written as doubles ("1.000000"), which "%d" always read as their whole part.
bool aiReadWholeInt(const char* text, int* value) {
    double v = 0.0;
    if (!value || !aiReadWholeDouble(text, &v))
        return false;
    return aiToInt(v, value);
}

// ---- byte and text tests ------------------------------------------------------------------------------------

bool isNonBlankChar(char ch) {
    return !aiIsWhiteByte(ch);
}

bool isEqualText(const char* a, const char* b, int n) {
    if (!a || !b)
        return false;
    for (int i = 0; i < n; i++) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    return false;
}

bool isPrefixOf(const char* prefix, const char* text) {
    if (!prefix || !text)
        return false;
    for (int i = 0; i < 5000; i++) {
        if (prefix[i] == 0)
            return true;
        if (text[i] != prefix[i])
            return false;
    }
    return false;
}

bool textEndsWith(const char* text, const char* suffix) {
    if (!text || !suffix)
        return false;
    int t = boundedLength(text);
    int s = boundedLength(suffix);
    if (s > t)
        return false;
    return memcmp(text + t - s, suffix, static_cast<size_t>(s)) == 0;
}

int textLength(const char* text) {
    return boundedLength(text);
}

bool needsXmlEscape(const char* text) {
    return text && strpbrk(text, "\"&'<>") != nullptr;
}

bool hasXmlEntity(const char* text) {
    if (!text)
        return false;
    for (const char* p = strchr(text, '&'); p; p = strchr(p + 1, '&')) {
        char ch;
        if (matchEntity(p, boundedLength(p), &ch))
            return true;
    }
    return false;
}

// ---- file reader --------------------------------------------------------------------------------------------

int aiReadTextChar(FILE* file) {
    int c = getc_unlocked(file);
    if (c == '\r') {
        int next = getc_unlocked(file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            ungetc(next, file);
    }
    return c;
}

void aiUndoAppend(AIString* text, int length, bool hadBuffer) {
    if (hadBuffer) {
        text->cutRight(text->getLength() - length);
    } else {
        AIString none;
        text->swap(none);
    }
}

bool goToNextCharInFile(FILE* file, char stop, AIString* collected) {
    if (!file)
        throw AIStringException("goToNextCharInFile: fp == NULL");
    const unsigned char stopByte = static_cast<unsigned char>(stop);
    if (!collected) {
        for (int c = aiReadTextChar(file); c != EOF; c = aiReadTextChar(file))
            if (c == stopByte)
                return true;
        return false;
    }
    // Collect straight into the target; at the end of the file it is put back as it was.
    const int start = collected->getLength();
    const bool hadBuffer = collected->size() > 0;
    for (int c = aiReadTextChar(file); c != EOF; c = aiReadTextChar(file)) {
        if (c == stopByte)
            return true;
        collected->append(static_cast<char>(c));
    }
    aiUndoAppend(collected, start, hadBuffer);
    return false;
}

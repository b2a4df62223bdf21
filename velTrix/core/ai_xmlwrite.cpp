#include "ai_xmlwrite.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

int s_indentStep = 4;
int s_indentMode = 0;

const char* const kCDataEscape = "AiXmlCDataEnd_EscapeSeq";

// The shape of the walk is the same for every target; only the output differs.
//   open(node, indent)  - a node and, for a tag, its start tag
//   close(node, indent) - the end tag of a tag with children
// Iterative; a tree deeper than the parser reads is refused rather than written into a file that cannot be opened.
template <class Target> void writeChildren(Target& target, AIXmlDomTag* root) {
    const int step = s_indentStep;
    AIXmlDomTag* node = root->firstChild;
    int indent = 0;
    int depth = 1; // of `node`
    while (node) {
        if (depth > kAIXmlMaxDepth && node->m_type == AIXML_DOM_TAG_NODE)
            throw AIXmlException("writeAIXmlDomObject: elements nested deeper than the parser reads");
        target.open(node, indent);
        if (node->m_type == AIXML_DOM_TAG_NODE && node->firstChild) {
            node = node->firstChild;
            indent += step;
            depth++;
            continue;
        }
        for (;;) {
            if (node->nextSibling) {
                node = node->nextSibling;
                break;
            }
            node = node->parent;
            if (!node || node == root) {
                node = nullptr;
                break;
            }
            indent -= step;
            depth--;
            target.close(node, indent);
        }
    }
}

bool onlyChildIsText(const AIXmlDomTag* node) {
    return node->firstChild && node->firstChild == node->lastChild && node->firstChild->m_type == AIXML_DOM_TEXT_NODE;
}

void trace(AIXmlLogFunction traceFunction, void* logContext, const AIXmlDomTag* node) {
    if (!traceFunction)
        return;
    switch (node->m_type) {
        case AIXML_DOM_TAG_NODE:
            traceFunction(logContext, "child type %d, name %s", node->m_type, node->name.text());
            break;
        case AIXML_DOM_TEXT_NODE:
            traceFunction(logContext, "child type %d, Text", node->m_type);
            break;
        case AIXML_DOM_INFO_NODE:
            traceFunction(logContext, "child type %d, Info", node->m_type);
            break;
        case AIXML_DOM_DATA_NODE:
            traceFunction(logContext, "child type %d, Data", node->m_type);
            break;
        default:
            break;
    }
}

// ---- file target --------------------------------------------------------------------------------------------

// Buffered output that writes each LF as CR LF, as a file opened in text mode does on the suite's home platform.
class FileTarget {
public:
    FileTarget(FILE* aFile, void* aLogContext, AIXmlLogFunction aTrace)
        : file(aFile), logContext(aLogContext), traceFunction(aTrace), buffer(new char[kSize]), used(0) {}

    void open(const AIXmlDomTag* node, int indent) {
        trace(traceFunction, logContext, node);
        switch (node->m_type) {
            case AIXML_DOM_TAG_NODE: {
                lineEnd(indent);
                put('<');
                putText(node->name.text());
                const AIXmlAttributes& attrs = node->attributes;
                for (int i = 0; i < attrs.getCount(); i++) {
                    put(' ');
                    putText(attrs.getName(i));
                    put("='", 2);
                    putEscaped(attrs.getValue(i));
                    put('\'');
                }
                if (!node->firstChild)
                    put('/');
                put('>');
                break;
            }
            case AIXML_DOM_TEXT_NODE:
                putEscaped(node->m_text.text());
                break;
            case AIXML_DOM_INFO_NODE:
                lineEnd(indent);
                put("<!--", 4);
                putText(node->m_text.text());
                put("-->", 3);
                break;
            case AIXML_DOM_DATA_NODE:
                lineEnd(indent);
                put("<![CDATA[", 9);
                putCData(node->m_text.text());
                put("]]>", 3);
                break;
            default:
                break;
        }
    }

    void close(const AIXmlDomTag* node, int indent) {
        if (!onlyChildIsText(node))
            lineEnd(indent);
        put("</", 2);
        putText(node->name.text());
        put('>');
    }

    void putText(const char* text) {
        // Written up to the first NUL, as a "%s" would.
        for (const char* p = text; *p;) {
            const char* lf = strchr(p, '\n');
            if (!lf) {
                put(p, strlen(p));
                return;
            }
            put(p, static_cast<size_t>(lf - p));
            put("\r\n", 2);
            p = lf + 1;
        }
    }

    void putEscaped(const char* text) {
        const char* run = text;
        for (const char* p = text; *p; p++) {
            const char* entity;
            switch (*p) {
                case '&':
                    entity = "&amp;";
                    break;
                case '<':
                    entity = "&lt;";
                    break;
                case '>':
                    entity = "&gt;";
                    break;
                case '\'':
                    entity = "&apos;";
                    break;
                case '"':
                    entity = "&quot;";
                    break;
                case '\n':
                    entity = "\r\n";
                    break;
                default:
                    continue;
            }
            put(run, static_cast<size_t>(p - run));
            put(entity, strlen(entity));
            run = p + 1;
        }
        put(run, strlen(run));
    }

    void putCData(const char* text) {
        for (const char* p = text;;) {
            const char* hit = strstr(p, "]]>");
            if (!hit) {
                putText(p);
                return;
            }
            putTextN(p, static_cast<size_t>(hit - p));
            put(kCDataEscape, strlen(kCDataEscape));
            p = hit + 3;
        }
    }

    void putTextN(const char* text, size_t n) {
        const char* end = text + n;
        for (const char* p = text; p < end;) {
            const char* lf = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!lf) {
                put(p, static_cast<size_t>(end - p));
                return;
            }
            put(p, static_cast<size_t>(lf - p));
            put("\r\n", 2);
            p = lf + 1;
        }
    }

    void lineEnd(int indent) {
        put("\r\n", 2);
        if (s_indentMode == 0 || s_indentMode == 1) {
            const char ch = s_indentMode == 0 ? ' ' : '\t';
            for (int i = 0; i < indent; i++)
                put(ch);
        }
    }

    void put(char ch) {
        if (used == kSize)
            flush();
        buffer[used++] = ch;
    }

    void put(const char* bytes, size_t n) {
        while (n > 0) {
            if (used == kSize)
                flush();
            size_t room = kSize - used;
            size_t take = n < room ? n : room;
            memcpy(buffer.get() + used, bytes, take);
            used += take;
            bytes += take;
            n -= take;
        }
    }

    void flush() {
        if (used > 0 && fwrite(buffer.get(), 1, used, file) != used)
            throw AIXmlException("writeAIXmlDomObjectToFile: write error");
        used = 0;
    }

private:
    static constexpr size_t kSize = 1 << 16;

    FILE* file;
    void* logContext;
    AIXmlLogFunction traceFunction;
    std::unique_ptr<char[]> buffer;
    size_t used;
};

// ---- container target ---------------------------------------------------------------------------------------

class ContainerTarget {
public:
    ContainerTarget(AIStringContainer* aContainer, void* aLogContext, AIXmlLogFunction aTrace)
        : container(aContainer), logContext(aLogContext), traceFunction(aTrace) {}

    void open(const AIXmlDomTag* node, int indent) {
        trace(traceFunction, logContext, node);
        switch (node->m_type) {
            case AIXML_DOM_TAG_NODE: {
                container->newLine(indent);
                container->appendFormat("<%s", node->name.text());
                const AIXmlAttributes& attrs = node->attributes;
                for (int i = 0; i < attrs.getCount(); i++) {
                    const char* value = attrs.getValue(i);
                    if (needsXmlEscape(value)) {
                        escaped = attrs.valueAt(i);
                        escaped.escapeXml();
                        value = escaped.text();
                    }
                    container->appendFormat(" %s='%s'", attrs.getName(i), value);
                }
                if (!node->firstChild)
                    container->appendFormat("/");
                container->appendFormat(">");
                break;
            }
            case AIXML_DOM_TEXT_NODE: {
                const char* text = node->m_text.text();
                if (needsXmlEscape(text)) {
                    escaped = node->m_text;
                    escaped.escapeXml();
                    text = escaped.text();
                }
                container->append(text);
                break;
            }
            case AIXML_DOM_INFO_NODE:
                container->newLine(indent);
                container->append("<!--");
                container->append(node->m_text.text());
                container->append("-->");
                break;
            case AIXML_DOM_DATA_NODE: {
                container->newLine(indent);
                container->append("<![CDATA[");
                const char* text = node->m_text.text();
                if (strstr(text, "]]>")) {
                    escaped = node->m_text;
                    escaped.replaceText("]]>", kCDataEscape);
                    text = escaped.text();
                }
                container->append(text);
                container->append("]]>");
                break;
            }
            default:
                break;
        }
    }

    void close(const AIXmlDomTag* node, int indent) {
        if (!onlyChildIsText(node))
            container->newLine(indent);
        container->appendFormat("</%s>", node->name.text());
    }

private:
    AIStringContainer* container;
    void* logContext;
    AIXmlLogFunction traceFunction;
    AIString escaped;
};

} // namespace

void setAIXmlWriteIndent(int step, int mode) {
    s_indentStep = step < 0 ? 0 : (step > 20 ? 20 : step);
    s_indentMode = mode;
}

void writeIndent(FILE* file, int n) {
    if (!file)
        throw AIXmlException("writeIndent: fp == NULL");
    if (s_indentMode != 0 && s_indentMode != 1)
        return;
    const char ch = s_indentMode == 0 ? ' ' : '\t';
    for (int i = 0; i < n; i++)
        fputc(ch, file);
}

bool writeAIXmlDomObjectToFile(AIXmlDomTag* root, const char* fileName, void* logContext, AIXmlLogFunction logFunction,
                               AIXmlLogFunction traceFunction) {
    bool blankName = true;
    for (const char* p = fileName; p && *p; p++)
        if (!aiIsWhiteByte(*p))
            blankName = false;
    if (blankName) {
        if (logFunction)
            logFunction(logContext, "writeAIXmlDomObjectToFile, filename is empty string");
        return false;
    }
    if (!root) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", fileName);
        return false;
    }
    FILE* file = fopen(fileName, "wb");
    if (!file) {
        if (logFunction)
            logFunction(logContext, "writeAIXmlDomObjectToFile: fp == NULL with file %s", fileName);
        return false;
    }
    bool ok = writeAIXmlDomObjectToStream(root, file, fileName, logContext, logFunction, traceFunction);
    // A full disk may show only when the last bytes go out: that must not pass for success.
    if (fclose(file) != 0 && ok) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", fileName);
        ok = false;
    }
    return ok;
}

bool writeAIXmlDomObjectToStream(AIXmlDomTag* root, FILE* file, const char* fileName, void* logContext,
                                 AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction) {
    if (!root || !file) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", fileName ? fileName : "");
        return false;
    }
    bool ok = true;
    try {
        FileTarget target(file, logContext, traceFunction);
        target.put("<?xml version='1.0' encoding='", 30);
        target.putText(AIXML_WRITE_ENCODING);
        target.put("'?>", 3);
        writeChildren(target, root);
        target.flush();
    } catch (const AIXmlException&) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", fileName ? fileName : "");
        ok = false;
    } catch (...) {
        if (logFunction)
            logFunction(logContext, "Unknown Exception when writing file %s", fileName ? fileName : "");
        ok = false;
    }
    if (ok && fflush(file) != 0) {
        if (logFunction)
            logFunction(logContext, "Exception when writing file %s", fileName ? fileName : "");
        ok = false;
    }
    return ok;
}

bool writeAIXmlDomObjectToContainer(AIXmlDomTag* root, AIStringContainer* container, void* logContext,
                                    AIXmlLogFunction logFunction, AIXmlLogFunction traceFunction) {
    try {
        if (!root || !container)
            throw AIXmlException("writeAIXmlDomObjectToContainer: no tree or no container");
        ContainerTarget target(container, logContext, traceFunction);
        writeChildren(target, root);
        return true;
    } catch (const AIXmlException&) {
        if (logFunction)
            logFunction(logContext, "Exception when writing to AIStringContainer");
    } catch (...) {
        if (logFunction)
            logFunction(logContext, "Unknown Exception when writing to AIStringContainer");
    }
    return false;
}

bool writeAIXmlDomObjectToString(AIString* out, AIXmlDomTag* root, void* logContext, AIXmlLogFunction logFunction,
                                 AIXmlLogFunction traceFunction) {
    if (!out)
        return false;
    AIStringList lines;
    AIStringListCont container(&lines);
    bool ok = writeAIXmlDomObjectToContainer(root, &container, logContext, logFunction, traceFunction);
    try {
        out->clear();
        lines.joinTo(*out);
    } catch (...) {
        // Joining past the size limit keeps what fitted; the result already says false or becomes false.
        if (logFunction)
            logFunction(logContext, "Unknown Exception when writing to AIStringContainer");
        ok = false;
    }
    return ok;
}

// ---- numbers --------------------------------------------------------------------------------------------------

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

// ---- streaming writer -----------------------------------------------------------------------------------------

namespace {

const char kBlanks[] = "                                                                ";

} // namespace

AIXmlStreamWriter::AIXmlStreamWriter(AILineSink& aSink)
    : sink(aSink), step(s_indentStep), startOpen(false), buffer(new char[kBufferSize]), used(0) {
    starts.reserve(kBufferSize / 16);
}

AIXmlStreamWriter::~AIXmlStreamWriter() {
    flush();
}

void AIXmlStreamWriter::flush() {
    if (used > 0 || !starts.empty())
        sink.putLines(buffer.get(), used, starts.data(), starts.size());
    used = 0;
    starts.clear();
}

void AIXmlStreamWriter::putLong(const char* bytes, size_t n) {
    flush();
    if (n >= kBufferSize) {
        sink.put(bytes, n);
        return;
    }
    memcpy(buffer.get(), bytes, n);
    used = n;
}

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
const uint64_t kOnes = 0x0101010101010101ULL;
const uint64_t kHighs = 0x8080808080808080ULL;

// The high bit of each zero byte; the lowest one marked is the first zero byte (a borrow only runs upwards).
inline uint64_t zeroBytes(uint64_t v) {
    return (v - kOnes) & ~v & kHighs;
}

// The bytes of eight that end a run: '"', '&' or '\'' (0x26, 0x27), '<' or '>' (0x3c, 0x3e), and zero.
inline uint64_t stopBytes(uint64_t word) {
    return zeroBytes(word ^ (kOnes * 0x22)) | zeroBytes((word | kOnes) ^ (kOnes * 0x27)) |
           zeroBytes((word | (kOnes * 2)) ^ (kOnes * 0x3e)) | zeroBytes(word);
}
#endif

// A name of a few bytes copied without a call to the library: two stores that may overlap.
inline void copyName(char* out, const char* name, size_t n) {
    if (n >= 8 && n <= 16) {
        uint64_t head, tail;
        memcpy(&head, name, 8);
        memcpy(&tail, name + n - 8, 8);
        memcpy(out, &head, 8);
        memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t head, tail;
        memcpy(&head, name, 4);
        memcpy(&tail, name + n - 4, 4);
        memcpy(out, &head, 4);
        memcpy(out + n - 4, &tail, 4);
    } else if (n < 4) {
        for (size_t i = 0; i < n; i++)
            out[i] = name[i];
    } else {
        memcpy(out, name, n);
    }
}

// Escapes [from, end) into `out`, which has room for six bytes per byte and sixteen more; stops early at a zero
// byte, leaving `from` on it. Answers the end of what was written.
char* escapeRun(char* out, const char*& from, const char* end) {
    const char* p = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time: stored whole, then each byte that stops a run written over from where it is,
    // followed by the rest of the sixteen. Texts of markup have an entity every few bytes.
    alignas(16) char block[32] = {};
    while (end - p >= 16) {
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
    // Eight bytes at a time up to each byte that stops a run of plain text.
    while (end - p >= 8) {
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
    for (; p < end; p++) {
        const EscapeTable::Byte& b = kEscape.out[static_cast<unsigned char>(*p)];
        if (b.length == 0)
            break;
        memcpy(out, b.text, 8);
        out += b.length;
    }
    from = p;
    return out;
}

} // namespace

void AIXmlStreamWriter::putEscaped(const char* text, size_t n) {
    const char* p = text;
    const char* const end = text + n;
    while (p < end) {
        const char* const runEnd = end - p > static_cast<ptrdiff_t>(kEscapeRun) ? p + kEscapeRun : end;
        char* const out = room(kEscapeRun * 6 + 16);
        used += static_cast<size_t>(escapeRun(out, p, runEnd) - out);
        if (p < runEnd)
            return; // a zero byte ends the text
    }
}

void AIXmlStreamWriter::beginLine(int level) {
    starts.push_back(used);
    for (size_t blanks = static_cast<size_t>(level) * static_cast<size_t>(step); blanks > 0;) {
        const size_t take = blanks < sizeof(kBlanks) - 1 ? blanks : sizeof(kBlanks) - 1;
        put(kBlanks, take);
        blanks -= take;
    }
}

// The innermost open element gets a child: its start tag is closed, and it is no more an element of one text.
void AIXmlStreamWriter::beginChild(bool isText) {
    if (open.empty())
        return;
    Open& parent = open.back();
    if (startOpen) {
        put('>');
        startOpen = false;
    }
    if (parent.children++ == 0)
        parent.onlyText = isText;
}

void AIXmlStreamWriter::start(const char* name, size_t length) {
    if (static_cast<int>(open.size()) >= kAIXmlMaxDepth)
        throw AIXmlException("AIXmlStreamWriter: elements nested deeper than the parser reads");
    const size_t blanks = open.size() * static_cast<size_t>(step);
    if (blanks + length <= kShortPiece) {
        // The parent's '>', the indent, '<' and the name with one check for room.
        char* out = room(blanks + length + 2);
        if (!open.empty()) {
            Open& parent = open.back();
            if (startOpen)
                *out++ = '>';
            if (parent.children++ == 0)
                parent.onlyText = false;
        }
        starts.push_back(static_cast<size_t>(out - buffer.get()));
        memset(out, ' ', blanks);
        out += blanks;
        *out++ = '<';
        copyName(out, name, length);
        used = static_cast<size_t>(out + length - buffer.get());
    } else {
        beginChild(false);
        beginLine(static_cast<int>(open.size()));
        put('<');
        put(name, length);
    }
    // Set in place: a record built aside and copied in byte-sized pieces costs a stalled load per element.
    open.emplace_back();
    Open& added = open.back();
    added.nameAt = names.size();
    added.nameLength = length;
    names.append(name, length);
    startOpen = true;
}

char* AIXmlStreamWriter::beginAttribute(const char* name, size_t length, size_t valueRoom) {
    if (!startOpen)
        throw AIXmlException("AIXmlStreamWriter: an attribute after the element's content");
    if (length > kShortPiece) {
        put(' ');
        put(name, length);
        put("='", 2);
        return room(valueRoom + 1);
    }
    char* out = room(length + valueRoom + 4);
    *out++ = ' ';
    copyName(out, name, length);
    out += length;
    *out++ = '=';
    *out++ = '\'';
    return out;
}

void AIXmlStreamWriter::attributeText(const char* name, size_t length, const char* value, size_t n) {
    if (n <= kEscapeRun) {
        // Most values are short: escaped at once into the room made for the whole attribute.
        char* out = beginAttribute(name, length, n * 6 + 16);
        const char* p = value;
        endAttribute(escapeRun(out, p, value + n));
        return;
    }
    used = static_cast<size_t>(beginAttribute(name, length, 0) - buffer.get());
    putEscaped(value, n);
    put('\'');
}

// Numbers need no escaping: they are formatted straight into the buffer.
void AIXmlStreamWriter::attributeInt(const char* name, size_t length, int value) {
    char* out = beginAttribute(name, length, 32);
    endAttribute(out + aiXmlFormatNumber(out, value));
}

void AIXmlStreamWriter::attributeDouble(const char* name, size_t length, double value, int format) {
    char* out = beginAttribute(name, length, kNumberRoom);
    endAttribute(out + aiXmlFormatNumber(out, value, format));
}

void AIXmlStreamWriter::attributeExact(const char* name, size_t length, double value, int precision) {
    char* out = beginAttribute(name, length, 64);
    endAttribute(out + aiXmlFormatScientific(out, value, precision));
}

void AIXmlStreamWriter::text(const char* text) {
    if (!text)
        return;
    beginChild(true);
    putEscaped(text, strlen(text));
}

void AIXmlStreamWriter::text(const AIString& text) {
    beginChild(true);
    putEscaped(text.text(), static_cast<size_t>(text.getLength()));
}

void AIXmlStreamWriter::comment(const char* text) {
    beginChild(false);
    beginLine(static_cast<int>(open.size()));
    put("<!--", 4);
    put(text, strlen(text));
    put("-->", 3);
}

void AIXmlStreamWriter::cdata(const char* text) {
    beginChild(false);
    beginLine(static_cast<int>(open.size()));
    put("<![CDATA[", 9);
    for (const char* p = text;;) {
        const char* hit = strstr(p, "]]>");
        if (!hit) {
            put(p, strlen(p));
            break;
        }
        put(p, static_cast<size_t>(hit - p));
        put(kCDataEscape, strlen(kCDataEscape));
        p = hit + 3;
    }
    put("]]>", 3);
}

void AIXmlStreamWriter::endElement() {
    if (open.empty())
        throw AIXmlException("AIXmlStreamWriter: an end without a start");
    const Open element = open.back();
    const char* const name = names.data() + element.nameAt;
    const size_t length = element.nameLength;
    if (startOpen) {
        put("/>", 2);
        startOpen = false;
    } else if (element.children == 1 && element.onlyText) {
        put("</", 2);
        put(name, length);
        put('>');
    } else {
        const size_t blanks = (open.size() - 1) * static_cast<size_t>(step);
        if (blanks + length <= kShortPiece) {
            char* out = room(blanks + length + 3);
            starts.push_back(used);
            memset(out, ' ', blanks);
            out += blanks;
            *out++ = '<';
            *out++ = '/';
            copyName(out, name, length);
            out += length;
            *out++ = '>';
            used = static_cast<size_t>(out - buffer.get());
        } else {
            beginLine(static_cast<int>(open.size()) - 1);
            put("</", 2);
            put(name, length);
            put('>');
        }
    }
    names.resize(element.nameAt);
    open.pop_back();
}

void AIXmlStreamWriter::copy(const AIXmlDomTag* node) {
    if (!node)
        return;
    // Iterative, so any depth the writer takes costs no stack.
    const AIXmlDomTag* top = node;
    const AIXmlDomTag* at = node->m_type == AIXML_DOM_ROOT_NODE ? node->firstChild : node;
    if (at != node && !at)
        return;
    while (at) {
        switch (at->m_type) {
            case AIXML_DOM_TAG_NODE: {
                startElement(at->name.text());
                const AIXmlAttributes& attrs = at->attributes;
                for (int i = 0; i < attrs.getCount(); i++)
                    attribute(attrs.getName(i), attrs.getValue(i));
                if (at->firstChild) {
                    at = at->firstChild;
                    continue;
                }
                endElement();
                break;
            }
            case AIXML_DOM_TEXT_NODE:
                text(at->m_text.text());
                break;
            case AIXML_DOM_INFO_NODE:
                comment(at->m_text.text());
                break;
            case AIXML_DOM_DATA_NODE:
                cdata(at->m_text.text());
                break;
            default:
                break;
        }
        // On to the next sibling, closing the elements whose children are done.
        for (;;) {
            if (at == top) {
                at = nullptr;
                break;
            }
            if (at->nextSibling) {
                at = at->nextSibling;
                break;
            }
            at = at->parent;
            if (!at || at == top) {
                if (at == top && top->m_type == AIXML_DOM_TAG_NODE)
                    endElement();
                at = nullptr;
                break;
            }
            endElement();
        }
    }
}

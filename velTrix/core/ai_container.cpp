#include "ai_container.h"

#include "ai_pathname.h"
#include "ai_progress.h"
#include "ai_safesave.h"
#include "ai_stringbuffer.h"
#include "ai_sysreason.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Files are read and written in blocks of this size, not record by record.
const size_t kBlockSize = 1 << 20;
// Longest run that the key shift handles in one pass over the repeated key.
const size_t kKeyRun = 4096;

// The key bytes and their closing zero byte, repeated so that a run of bytes starting at any key position is
// shifted in one pass without wrapping the key index per byte. One running position spans all records.
class KeyShift {
public:
    explicit KeyShift(const char* key) : period(0), position(0) {
        const size_t n = key ? strlen(key) : 0;
        if (n == 0)
            return; // no key: bytes are stored as they are
        period = n + 1;
        repeated.resize(period + kKeyRun);
        for (size_t i = 0; i < repeated.size(); i++) {
            size_t k = i % period;
            repeated[i] = k < n ? static_cast<unsigned char>(key[k]) : 0;
        }
    }

    // Scrambles `n` bytes of `from` into `to`.
    void scrambleCopy(unsigned char* to, const unsigned char* from, size_t n) {
        if (period == 0) {
            memcpy(to, from, n);
            return;
        }
        while (n > 0) {
            const size_t run = std::min(n, kKeyRun);
            addRun(to, from, repeated.data() + position, run);
            to += run;
            from += run;
            n -= run;
            advance(run);
        }
    }

    void unscramble(unsigned char* bytes, size_t n) {
        if (period == 0)
            return;
        while (n > 0) {
            const size_t run = std::min(n, kKeyRun);
            subtractRun(bytes, repeated.data() + position, run);
            bytes += run;
            n -= run;
            advance(run);
        }
    }

private:
    // A record is mostly shorter than the key: a subtraction, the division only for longer runs.
    void advance(size_t run) {
        position += run;
        if (position >= period) {
            position -= period;
            if (position >= period)
                position %= period;
        }
    }

    // Eight bytes at a time, each byte on its own (no carry or borrow into the next byte), so the shift costs
    // about as much as a copy whatever the compiler's optimisation level.
    static const uint64_t kHigh = 0x8080808080808080ULL;
    static const uint64_t kLow = 0x7f7f7f7f7f7f7f7fULL;

    static void addRun(unsigned char* to, const unsigned char* from, const unsigned char* key, size_t n) {
#if defined(__SSE2__)
        // Sixteen bytes a step, the last sixteen again, overlapping, for the rest (`to` is never `from`).
        if (n >= 16) {
            for (size_t i = 0; i + 16 <= n; i += 16)
                add16(to + i, from + i, key + i);
            if (n % 16 != 0)
                add16(to + n - 16, from + n - 16, key + n - 16);
            return;
        }
#endif
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, k;
            memcpy(&x, from + i, 8);
            memcpy(&k, key + i, 8);
            const uint64_t sum = ((x & kLow) + (k & kLow)) ^ ((x ^ k) & kHigh);
            memcpy(to + i, &sum, 8);
        }
        if (n >= 8 && i < n) {
            // The last eight again, overlapping: the same sums, no byte loop (`to` is never `from`).
            i = n - 8;
            uint64_t x, k;
            memcpy(&x, from + i, 8);
            memcpy(&k, key + i, 8);
            const uint64_t sum = ((x & kLow) + (k & kLow)) ^ ((x ^ k) & kHigh);
            memcpy(to + i, &sum, 8);
            return;
        }
        for (; i < n; i++)
            to[i] = static_cast<unsigned char>(from[i] + key[i]);
    }

#if defined(__SSE2__)
    static void add16(unsigned char* to, const unsigned char* from, const unsigned char* key) {
        const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(key)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), sum);
    }
#endif

    static void subtractRun(unsigned char* bytes, const unsigned char* key, size_t n) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, k;
            memcpy(&x, bytes + i, 8);
            memcpy(&k, key + i, 8);
            const uint64_t difference = ((x | kHigh) - (k & kLow)) ^ ((x ^ ~k) & kHigh);
            memcpy(bytes + i, &difference, 8);
        }
        for (; i < n; i++)
            bytes[i] = static_cast<unsigned char>(bytes[i] - key[i]);
    }

    size_t period;
    size_t position;
    std::vector<unsigned char> repeated;
};

struct FileCloser {
    void operator()(FILE* fp) const { fclose(fp); }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

AIString errorText(const char* errorName, const char* message, const char* fileName) {
    AIString text(errorName);
    text.append(": ");
    text.append(message);
    text.append(aiPathDisplayText(fileName));
    return text;
}

void putInt32(unsigned char* out, int32_t value) {
    const uint32_t u = static_cast<uint32_t>(value);
    out[0] = static_cast<unsigned char>(u);
    out[1] = static_cast<unsigned char>(u >> 8);
    out[2] = static_cast<unsigned char>(u >> 16);
    out[3] = static_cast<unsigned char>(u >> 24);
}

int32_t getInt32(const unsigned char* in) {
    const uint32_t u = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                       static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
    int32_t value;
    memcpy(&value, &u, sizeof(value));
    return value;
}

// ---- writing ------------------------------------------------------------------------------------------------

// Collects the output in one large block and hands it to the file a block at a time. A record's count is known
// only when its line ends: its place is reserved and filled in then, in the block or, for a line longer than
// what the block still held, in the file.
class BlockWriter {
public:
    explicit BlockWriter(FILE* file)
        : fp(file), block(new unsigned char[kBlockSize]), used(0), written(0), failed(false) {}

    // Copies the bytes into the block; with `shift` they are scrambled there.
    void put(const void* data, size_t n, KeyShift* shift) {
        const unsigned char* from = static_cast<const unsigned char*>(data);
        while (n > 0 && !failed) {
            if (used == kBlockSize)
                flush();
            const size_t take = std::min(n, kBlockSize - used);
            if (shift)
                shift->scrambleCopy(block.get() + used, from, take);
            else
                memcpy(block.get() + used, from, take);
            used += take;
            from += take;
            n -= take;
        }
    }

    // Whole records of the lines that end at starts[1] .. starts[count - 1] (line k from starts[k]), as many as the
    // block has room for, in one pass; answers how many lines are done. An empty line has no record.
    size_t putRecords(const char* bytes, const size_t* starts, size_t count, KeyShift& shift) {
        if (failed)
            return 0;
        unsigned char* out = block.get() + used;
        unsigned char* const limit = block.get() + kBlockSize;
        size_t k = 0;
        for (; k + 1 < count; k++) {
            const size_t n = starts[k + 1] - starts[k];
            if (n == 0)
                continue;
            if (static_cast<size_t>(limit - out) < n + 4)
                break;
            putInt32(out, static_cast<int32_t>(n));
            shift.scrambleCopy(out + 4, reinterpret_cast<const unsigned char*>(bytes + starts[k]), n);
            out += n + 4;
        }
        used = static_cast<size_t>(out - block.get());
        return k;
    }

    // Reserves a count's four bytes in one block; returns their offset in the file.
    uint64_t reserveCount() {
        if (kBlockSize - used < 4)
            flush();
        const uint64_t offset = written + used;
        const unsigned char zero[4] = {0, 0, 0, 0};
        put(zero, sizeof(zero), nullptr);
        return offset;
    }

    void fillCount(uint64_t offset, int32_t value) {
        unsigned char count[4];
        putInt32(count, value);
        if (failed)
            return;
        if (offset >= written) {
            memcpy(block.get() + (offset - written), count, sizeof(count));
            return;
        }
        if (fseeko(fp, static_cast<off_t>(offset), SEEK_SET) != 0 || fwrite(count, 1, sizeof(count), fp) != 4 ||
            fseeko(fp, 0, SEEK_END) != 0)
            fail(errno);
    }

    bool flush() {
        if (!failed && used > 0 && fwrite(block.get(), 1, used, fp) != used)
            fail(errno);
        written += used;
        used = 0;
        return !failed;
    }

    bool hasFailed() const { return failed; }
    // `cause` is the errno of the call that failed.
    void fail(int cause) {
        failed = true;
        error = cause;
    }
    int failure() const { return error; }

private:
    FILE* fp;
    std::unique_ptr<unsigned char[]> block;
    size_t used;
    uint64_t written; // bytes handed to the file before the block
    bool failed;
    int error = 0;
};

// ---- reading ------------------------------------------------------------------------------------------------

// Reads the file in large blocks; the bytes of a block can be used (and unscrambled) in place.
class BlockReader {
public:
    BlockReader(FILE* file, size_t blockSize)
        : fp(file), size(blockSize), block(new unsigned char[blockSize]), pos(0), end(0) {}

    // Points `bytes` at up to `n` bytes of the current block, refilling it when it is used up; 0 at the end.
    size_t next(unsigned char** bytes, size_t n) {
        if (pos == end) {
            pos = 0;
            end = fread(block.get(), 1, size, fp);
            if (end == 0) {
                if (ferror(fp))
                    error = errno;
                return 0;
            }
        }
        const size_t take = std::min(n, end - pos);
        *bytes = block.get() + pos;
        pos += take;
        return take;
    }

    // Copies up to `n` bytes; returns how many there were.
    size_t read(unsigned char* to, size_t n) {
        size_t done = 0;
        unsigned char* bytes = nullptr;
        while (done < n) {
            const size_t got = next(&bytes, n - done);
            if (got == 0)
                break;
            memcpy(to + done, bytes, got);
            done += got;
        }
        return done;
    }

    // The errno of a read that failed; 0 when the reads only came to the file's end.
    int failure() const { return error; }

private:
    FILE* fp;
    size_t size;
    std::unique_ptr<unsigned char[]> block;
    size_t pos;
    size_t end;
    int error = 0;
};

} // namespace

struct AiContFileWriter::State {
    State(const char* aTag, const char* key, const char* aErrorName)
        : tag(aTag ? aTag : ""), errorName(aErrorName ? aErrorName : "aiSaveContToFile"), shift(key) {}

    std::string tag;
    std::string errorName;
    std::string fileName;
    AiSafeSave save;
    std::unique_ptr<BlockWriter> out;
    KeyShift shift;
    bool inLine = false;
    bool inRecord = false; // the line has bytes and its count is reserved
    uint64_t countAt = 0;
    uint64_t length = 0;
    int error = 0; // of the call that failed

    void endRecord() {
        if (!inRecord)
            return;
        inRecord = false;
        if (length > static_cast<uint64_t>(INT32_MAX))
            out->fail(EFBIG); // the count cannot hold it
        else
            out->fillCount(countAt, static_cast<int32_t>(length));
    }
};

AiContFileWriter::AiContFileWriter(const char* tag, const char* key, const char* errorName)
    : m(new State(tag, key, errorName)) {}

AiContFileWriter::~AiContFileWriter() = default;

bool AiContFileWriter::open(const char* fileName) {
    m->fileName = fileName ? fileName : "";
    FILE* fp = m->save.open(fileName);
    if (!fp) {
        m->error = m->save.error();
        return false;
    }
    m->out.reset(new BlockWriter(fp));
    if (!m->tag.empty())
        m->out->put(m->tag.c_str(), m->tag.size() + 1, nullptr);
    return true;
}

void AiContFileWriter::newLine() {
    if (!m->out)
        return;
    m->endRecord();
    m->inLine = true;
}

void AiContFileWriter::put(const char* bytes, size_t n) {
    if (!m->out || !m->inLine || n == 0 || m->out->hasFailed())
        return;
    if (!m->inRecord) {
        m->countAt = m->out->reserveCount();
        m->inRecord = true;
        m->length = 0;
    }
    m->out->put(bytes, n, &m->shift);
    m->length += n;
}

void AiContFileWriter::putLines(const char* bytes, size_t n, const size_t* starts, size_t count) {
    if (!m->out)
        return;
    if (count == 0) {
        put(bytes, n);
        return;
    }
    put(bytes, starts[0]);
    newLine();
    size_t i = 0; // the line being written
    while (i + 1 < count) {
        // Lines that end here go out whole, their counts known; one that the block has no room for goes through put.
        i += m->out->putRecords(bytes, starts + i, count - i, m->shift);
        if (i + 1 < count) {
            put(bytes + starts[i], starts[i + 1] - starts[i]);
            newLine();
            i++;
        }
    }
    // The last line may go on in the next block.
    put(bytes + starts[i], n - starts[i]);
}

AIString AiContFileWriter::commit() {
    const char* name = m->fileName.c_str();
    if (!m->out)
        return errorText(m->errorName.c_str(), "!fp, error when writing file ", name);
    m->endRecord();
    m->inLine = false;
    unsigned char count[4];
    putInt32(count, 0);
    m->out->put(count, sizeof(count), nullptr);
    const bool written = m->out->flush();
    const int writeError = m->out->failure();
    m->out.reset();
    if (!m->save.commit(written)) {
        // The stream's own record is the first write that failed; a line too long for its count is no write.
        m->error = m->save.error() != 0 ? m->save.error() : writeError;
        return errorText(m->errorName.c_str(), "file error when writing file ", name);
    }
    return AIString();
}

AIString AiContFileWriter::reason() const {
    return aiSystemReason(m->error);
}

AIString aiSaveContToFile(AIStringList* lines, const char* fileName, const char* tag, const char* key,
                          const char* errorName, AIString* reason) {
    if (!errorName)
        errorName = "aiSaveContToFile";
    AiContFileWriter file(tag, key, errorName);
    if (!file.open(fileName)) {
        if (reason)
            *reason = file.reason();
        return errorText(errorName, "!fp, error when writing file ", fileName);
    }
    for (AIStringListItem* item = lines ? lines->first() : nullptr; item; item = item->next) {
        file.newLine();
        const int n = item->text.getLength();
        if (n > 0)
            file.put(item->text.text(), static_cast<size_t>(n));
    }
    AIString error = file.commit();
    if (reason)
        *reason = file.reason();
    return error;
}

namespace {

// Where the records go: a list of lines, or one text.
struct ListSink {
    AIStringList* lines;
    AIString* line;
    explicit ListSink(AIStringList* l) : lines(l), line(nullptr) {}
    bool valid() const { return lines != nullptr; }
    void reserve(uint64_t) {}
    // A record of which `expected` bytes are there (a cut-off record holds fewer than its count).
    void begin(size_t expected) {
        line = &lines->appendNew()->text;
        line->reserve(static_cast<int>(expected));
    }
    void add(const unsigned char* bytes, size_t n) {
        line->append(reinterpret_cast<const char*>(bytes), static_cast<int>(n));
    }
};

struct TextSink {
    AIStringBufferCont* text;
    bool valid() const { return text != nullptr; }
    // The decoded text is never longer than the file: one buffer for all of it. Lines of the suite's files average
    // well over 32 bytes, so their ends rarely outgrow a first guess of one per 32 bytes and are not copied again.
    void reserve(uint64_t fileSize) {
        if (fileSize < AISTRING_MAX_LENGTH_ALLOWED)
            text->reserve(text->bytes().size() + static_cast<size_t>(fileSize),
                          text->lineCount() + static_cast<size_t>(fileSize / 32));
    }
    void begin(size_t) { text->appendLine("", 0); }
    void add(const unsigned char* bytes, size_t n) { text->appendToLastLine(reinterpret_cast<const char*>(bytes), n); }
};

// Why a file stopped before its end mark: a read that failed, or the file's end after `lines` lines (the last one
// perhaps cut).
AIString endReason(const BlockReader& in, int lines) {
    if (in.failure() != 0)
        return aiSystemReason(in.failure());
    AIString text;
    text.appendFormat("the file ends at line %d before its end mark", std::max(lines, 1));
    return text;
}

template <class Sink>
AIString openContInto(Sink sink, const char* fileName, const char* tag, const char* key, const char* errorName,
                      AIString* reason, AIProgress* progress) {
    if (!errorName)
        errorName = "aiOpenContFromFile";
    AIString unused;
    if (!reason)
        reason = &unused;
    reason->clear();
    errno = 0;
    FilePtr fp(fileName ? fopen(fileName, "rb") : nullptr);
    if (!fp) {
        *reason = aiSystemReason(fileName ? errno : ENOENT);
        return errorText(errorName, "!fp, error when open file ", fileName);
    }

    const size_t tagLength = tag ? strlen(tag) : 0;
    if (tagLength + 1 >= 255)
        return errorText(errorName, "keyhead size error, consult programmer!", nullptr);

    // The size bounds how much a record's count may reserve; counts are checked against it before use.
    struct stat st;
    const bool sizeKnown = fstat(fileno(fp.get()), &st) == 0 && S_ISREG(st.st_mode);
    const uint64_t fileSize = sizeKnown ? static_cast<uint64_t>(st.st_size) : 0;
    const size_t blockSize = aiReadBlockSize(kBlockSize);
    BlockReader in(fp.get(), sizeKnown ? static_cast<size_t>(std::min<uint64_t>(fileSize + 1, blockSize)) : blockSize);
    uint64_t consumed = 0;
    // The watcher hears of every megabyte read.
    constexpr uint64_t kProgressBytes = uint64_t(1) << 20;
    uint64_t nextReport = kProgressBytes;

    unsigned char head[256];
    const size_t headLength = in.read(head, tagLength + 1);
    consumed += headLength;
    // An empty tag never matches: an empty text equals nothing. A folder reads as a failed read.
    if (tagLength == 0 || headLength != tagLength + 1 || memcmp(head, tag, tagLength + 1) != 0) {
        *reason = aiSystemReason(in.failure());
        return errorText(errorName, "wrong keyHead in file ", fileName);
    }

    KeyShift shift(key);
    if (!sink.valid())
        return errorText(errorName, "file error in file ", fileName);
    if (sizeKnown)
        sink.reserve(fileSize);
    int lines = 0;
    for (;;) {
        unsigned char count[4];
        const size_t got = in.read(count, sizeof(count));
        consumed += got;
        if (got < sizeof(count)) {
            *reason = endReason(in, lines);
            return errorText(errorName, "file error in file ", fileName);
        }
        const int32_t n = getInt32(count);
        if (n == 0)
            return AIString();
        if (n < 0) {
            sink.begin(0);
            return errorText(errorName, "file error in file ", fileName);
        }
        lines++;

        // A cut-off record still gives the bytes that are there; only those are reserved.
        uint64_t expected = static_cast<uint64_t>(n);
        if (sizeKnown)
            expected = std::min<uint64_t>(expected, fileSize > consumed ? fileSize - consumed : 0);
        else
            expected = std::min<uint64_t>(expected, kBlockSize);
        sink.begin(static_cast<size_t>(expected));

        size_t need = static_cast<size_t>(n);
        while (need > 0) {
            unsigned char* bytes = nullptr;
            const size_t take = in.next(&bytes, need);
            if (take == 0) {
                *reason = endReason(in, lines);
                return errorText(errorName, "file error in file ", fileName);
            }
            shift.unscramble(bytes, take);
            sink.add(bytes, take);
            consumed += take;
            need -= take;
            // By bytes, not records: a project keeps a whole document in one record.
            if (progress && consumed >= nextReport) {
                nextReport = consumed + kProgressBytes;
                if (!progress->advance(static_cast<long long>(consumed), static_cast<long long>(fileSize)))
                    return errorText(errorName, "the read was cancelled in file ", fileName);
            }
        }
    }
}

} // namespace

AIString aiOpenContFromFile(AIStringList* lines, const char* fileName, const char* tag, const char* key,
                            const char* errorName, AIString* reason, AIProgress* progress) {
    return openContInto(ListSink(lines), fileName, tag, key, errorName, reason, progress);
}

AIString aiOpenContFromFile(AIStringBufferCont* text, const char* fileName, const char* tag, const char* key,
                            const char* errorName, AIString* reason, AIProgress* progress) {
    return openContInto(TextSink{text}, fileName, tag, key, errorName, reason, progress);
}

/*
 * Passes lines on to a character container or, through a 64 KiB block, to a file with CR LF line
 * ends. In the file sink newLine writes the end of the previous line, which is why the last line
 * gets none. The first failed write sets a lasting flag, and later bytes are discarded.
 */
#include "ai_linesink.h"

#include <cstring>

void AIStringContainerSink::put(const char* bytes, size_t n) {
    piece.assign(bytes, n);
    container->append(piece.c_str());
}

AICrLfFileSink::AICrLfFileSink(FILE* aFile)
    : file(aFile), block(new char[kBlockSize]), used(0), lineBegun(false), failed(false) {}

AICrLfFileSink::~AICrLfFileSink() {
    // The result is lost here, so a caller that needs it calls flush first; the FILE must still be
    // open.
    flush();
}

bool AICrLfFileSink::flush() {
    if (!failed && used > 0 && fwrite(block.get(), 1, used, file) != used)
        failed = true;
    // Emptied after a failure too, so callers always find room.
    used = 0;
    return !failed;
}

void AICrLfFileSink::putRaw(const char* bytes, size_t n) {
    // Bytes that fit exactly leave the block full and unflushed, which is why newLine checks for
    // room itself.
    while (n > kBlockSize - used) {
        const size_t take = kBlockSize - used;
        memcpy(block.get() + used, bytes, take);
        used = kBlockSize;
        flush();
        bytes += take;
        n -= take;
    }
    memcpy(block.get() + used, bytes, n);
    used += n;
}

void AICrLfFileSink::putText(const char* bytes, size_t n) {
    const char* const end = bytes + n;
    for (const char* p = bytes; p < end;) {
        const char* lf = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lf) {
            putRaw(p, static_cast<size_t>(end - p));
            return;
        }
        putRaw(p, static_cast<size_t>(lf - p));
        putRaw("\r\n", 2);
        p = lf + 1;
    }
}

void AICrLfFileSink::newLine() {
    if (lineBegun) {
        if (kBlockSize - used < 2)
            flush();
        block[used++] = '\r';
        block[used++] = '\n';
    }
    lineBegun = true;
}

void AICrLfFileSink::put(const char* bytes, size_t n) {
    if (lineBegun)
        putText(bytes, n);
}

// One search for a line feed per block rather than per line: most blocks have none.
void AICrLfFileSink::putLines(const char* bytes, size_t n, const size_t* starts, size_t count) {
    const char* const end = bytes + n;
    const char* lf = static_cast<const char*>(memchr(bytes, '\n', n));
    const char* at = bytes;
    for (size_t i = 0; i <= count; i++) {
        const char* const lineEnd = i < count ? bytes + starts[i] : end;
        if (lineBegun) {
            // lf is the next line feed not yet passed. One left over from dropped bytes merely
            // sends a line through putText, which gives the same output.
            if (lf && lf < lineEnd) {
                putText(at, static_cast<size_t>(lineEnd - at));
                lf = static_cast<const char*>(memchr(lineEnd, '\n', static_cast<size_t>(end - lineEnd)));
            } else {
                putRaw(at, static_cast<size_t>(lineEnd - at));
            }
        }
        if (i < count)
            newLine();
        at = lineEnd;
    }
}

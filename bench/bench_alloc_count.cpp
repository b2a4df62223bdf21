/*
 * Takes over the C library's allocation functions for the whole benchmark program and forwards
 * each to its __libc_ counterpart, adding a block's malloc_usable_size to a live total after
 * allocation and subtracting it before release. Adding a block can also raise the peak, which
 * resetPeak brings back to the live total. Both totals are atomics, since threads share them.
 */
#include "bench_alloc_count.h"

#include <atomic>
#include <cstddef>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<long long> s_live{0};
std::atomic<long long> s_peak{0};

void* counted(void* p) {
    if (p) {
        const long long now = s_live += static_cast<long long>(malloc_usable_size(p));
        long long peak = s_peak.load(std::memory_order_relaxed);
        // A failed exchange reloads peak, so the loop ends once this thread has stored now or
        // another has stored at least as much.
        while (now > peak && !s_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void uncount(void* p) {
    if (p)
        s_live -= static_cast<long long>(malloc_usable_size(p));
}

} // namespace

namespace vtalloc {

long long liveBytes() {
    return s_live.load();
}

long long peakBytes() {
    return s_peak.load();
}

void resetPeak() {
    s_peak = s_live.load();
}

} // namespace vtalloc

// Every allocation of the program goes through these, operator new included (it calls malloc).
extern "C" {

void* malloc(size_t size) {
    return counted(__libc_malloc(size));
}

void* calloc(size_t n, size_t size) {
    return counted(__libc_calloc(n, size));
}

void* realloc(void* p, size_t size) {
    // The size must be read before the call, while p is still a live block.
    uncount(p);
    void* q = __libc_realloc(p, size);
    if (!q && p && size > 0)
        counted(p); // the old block stays
    return counted(q);
}

void free(void* p) {
    uncount(p);
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) {
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = counted(__libc_memalign(alignment, size));
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}

} // extern "C"

// Heap bytes in use and their peak, counted by the benchmark program's own malloc (bench_alloc_count.cpp, which
// forwards to the C library's): the extra memory a step takes shows even where it reuses memory freed before.
#ifndef VELTRIX_BENCH_ALLOC_COUNT_H
#define VELTRIX_BENCH_ALLOC_COUNT_H

namespace vtalloc {

// Usable bytes of the blocks in use now.
long long liveBytes();
// The most bytes in use since the last resetPeak (or the start).
long long peakBytes();
// Starts a new peak at what is in use now.
void resetPeak();

} // namespace vtalloc

#endif

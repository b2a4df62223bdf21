// Scrambled container write and read of 200,000 lines, beside plain fwrite/fread of the same bytes.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The same sample lines are written and read in two ways, and the last lines of the file pair the
// times as ratios. aiSaveContToFile and aiOpenContFromFile handle the container, while writePlain
// and a bare fread loop handle simple length-prefixed records. Both sides take their text from
// sampleLines. Each benchmark works on its own file, named by benchFile, and unlinks it when its
// loop is done.
const int kLines = 200000;
const char* kTag = "LumVar_AiEncode";
const char* kKey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";

std::string benchFile(const char* name) {
    return std::string("/tmp/vt_bench_") + std::to_string(getpid()) + "_" + name;
}

// Lines shaped like a project written into a container: one indented tag per line.
const AIStringList& sampleLines() {
    static AIStringList lines;
    if (!lines.first()) {
        for (int i = 0; i < kLines; i++) {
            AIStringListItem* item = lines.appendNew();
            item->text.appendFormat("  <Seg Name='S%d' X='%lf' Y='%lf' Z='%lf'/>", i, i * 1.5, i * 0.25, -i * 0.125);
        }
    }
    return lines;
}

// The same bytes as plain records: count and line, without scrambling, list or checks.
void writePlain(const std::string& path) {
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(kTag, 1, strlen(kTag) + 1, f);
    for (AIStringListItem* item = sampleLines().first(); item; item = item->next) {
        int n = item->text.getLength();
        fwrite(&n, 4, 1, f);
        fwrite(item->text.text(), 1, static_cast<size_t>(n), f);
    }
    int zero = 0;
    fwrite(&zero, 4, 1, f);
    fclose(f);
}

void BM_ContainerWrite(benchmark::State& state) {
    AIStringList lines(sampleLines());
    std::string path = benchFile("ours.lvb");
    for (auto _ : state) {
        AIString error = aiSaveContToFile(&lines, path.c_str(), kTag, kKey);
        // A blank result means success; other text is the error and marks the run as failed
        // instead of reporting its time.
        if (!error.isBlank())
            state.SkipWithError(error.text());
    }
    unlink(path.c_str());
}

void BM_PlainFwrite(benchmark::State& state) {
    std::string path = benchFile("plain.bin");
    for (auto _ : state)
        writePlain(path);
    unlink(path.c_str());
}

void BM_ContainerRead(benchmark::State& state) {
    std::string path = benchFile("read.lvb");
    AIStringList lines(sampleLines());
    aiSaveContToFile(&lines, path.c_str(), kTag, kKey);
    for (auto _ : state) {
        // A new list in each pass, so the time includes building and freeing its items.
        AIStringList read;
        AIString error = aiOpenContFromFile(&read, path.c_str(), kTag, kKey);
        if (!error.isBlank())
            state.SkipWithError(error.text());
        benchmark::DoNotOptimize(read.first());
    }
    unlink(path.c_str());
}

// Reads the same bytes record by record into one reused buffer.
void BM_PlainFread(benchmark::State& state) {
    std::string path = benchFile("plainread.bin");
    writePlain(path);
    std::vector<char> buffer;
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "rb");
        char tag[64];
        fread(tag, 1, strlen(kTag) + 1, f);
        size_t total = 0;
        for (;;) {
            int n = 0;
            // Stops at the closing zero length, and also at a short read, so a truncated file
            // cannot loop forever.
            if (fread(&n, 4, 1, f) != 1 || n <= 0)
                break;
            buffer.resize(static_cast<size_t>(n));
            total += fread(buffer.data(), 1, static_cast<size_t>(n), f);
        }
        fclose(f);
        benchmark::DoNotOptimize(total);
    }
    unlink(path.c_str());
}

} // namespace

BENCHMARK(BM_ContainerWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond);

VT_BENCH_MAIN({{"container write / plain fwrite", "BM_ContainerWrite", "BM_PlainFwrite"},
               {"container read / plain fread", "BM_ContainerRead", "BM_PlainFread"}})

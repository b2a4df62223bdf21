// A release-test project of 10,000 items with tables of 50 x 10 cells, read and written through the project
// reader and writer, beside the bare XML tree parse and write of the same file.
#include "ai_rtefile.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Measures what the project reader and writer cost on top of plain XML work. sampleItems builds
// the items once, and sampleFile writes them once to a temporary file that both read benchmarks
// load. The write benchmarks start from data already in memory, the item list or the parsed tree,
// and write to files of their own, so the shared sample stays unchanged. Each benchmark does its
// work through one lambda, run first by warmUp and then by the timed loop.
const int kItems = 10000;
const int kRows = 50;
const int kCols = 10;

// Each benchmark runs its work once before timing: the first run of a process pays for fresh pages of the heap,
// which would otherwise weigh on the side that runs fewer iterations.
template <class Work> void warmUp(Work work) {
    work();
}

std::string benchFile(const char* name) {
    // The process id keeps two runs at the same time from sharing a file.
    return std::string("/tmp/vt_bench_") + std::to_string(getpid()) + "_" + name;
}

const AiGTEItemList& sampleItems() {
    static AiGTEItemList items;
    // An empty list means the first call; later calls return the items already built.
    if (!items.m_first) {
        AiGTETable table;
        table.resize(kRows, kCols);
        for (int i = 0; i < kItems; i++) {
            for (int r = 0; r < kRows; r++)
                for (int c = 0; c < kCols; c++) {
                    AIString text;
                    // Item 1, row 1, column 2 gives 0.5 + 0.25 + 2, written as "2.750".
                    text.appendFormat("%.3f", i * 0.5 + r * 0.25 + c);
                    table.setCell(r, c, text);
                }
            AIString name;
            name.appendFormat("grid%d", i % 7);
            items.append(i % 2 ? AiGTE_Compare : AiGTE_SetTable, -1, name.text(), nullptr, &table);
        }
    }
    return items;
}

// The project file both sides read.
const std::string& sampleFile() {
    static std::string path;
    if (path.empty()) {
        path = benchFile("sample.rte.xml");
        writeAiRteProject(path.c_str(), sampleItems(), nullptr, nullptr);
        // The handler calls sampleFile again, which only returns the path by then. It is
        // registered after the static path was constructed, so it runs before that string is
        // destroyed.
        std::atexit([] { unlink(sampleFile().c_str()); });
    }
    return path;
}

void BM_RteProjectRead(benchmark::State& state) {
    const std::string& path = sampleFile();
    auto read = [&] {
        // Local to the lambda, so the list's destruction is timed too, as the tree's deletion is
        // in the parse benchmark.
        AiGTEItemList items;
        if (readAiRteProject(path.c_str(), &items, nullptr, nullptr, nullptr) != AiRteRead_Ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(items.m_count);
    };
    // If this run fails, the state is already marked as skipped and the loop below makes no
    // iterations.
    warmUp(read);
    for (auto _ : state)
        read();
}

void BM_XmlTreeParse(benchmark::State& state) {
    const std::string& path = sampleFile();
    auto parse = [&] {
        AIXmlDomTag* base = nullptr;
        AIXmlDomTag* document =
            readAIXmlDomObjectFromFile(&base, path.c_str(), "TAZUReleaseTestProject", nullptr, nullptr, nullptr);
        if (!document)
            state.SkipWithError("parse failed");
        delete document;
    };
    warmUp(parse);
    for (auto _ : state)
        parse();
}

void BM_RteProjectWrite(benchmark::State& state) {
    const AiGTEItemList& items = sampleItems();
    const std::string path = benchFile("ours.rte.xml");
    auto write = [&] {
        if (!writeAiRteProject(path.c_str(), items, nullptr, nullptr))
            state.SkipWithError("write failed");
    };
    warmUp(write);
    for (auto _ : state)
        write();
    unlink(path.c_str());
}

void BM_XmlTreeWrite(benchmark::State& state) {
    AIXmlDomTag* base = nullptr;
    // Parsed once outside the timing; all the writes below reuse this tree.
    AIXmlDomTag* document =
        readAIXmlDomObjectFromFile(&base, sampleFile().c_str(), "TAZUReleaseTestProject", nullptr, nullptr, nullptr);
    const std::string path = benchFile("tree.rte.xml");
    auto write = [&] {
        if (!writeAIXmlDomObjectToFile(document, path.c_str(), nullptr, nullptr, nullptr))
            state.SkipWithError("write failed");
    };
    warmUp(write);
    for (auto _ : state)
        write();
    delete document;
    unlink(path.c_str());
}

BENCHMARK(BM_RteProjectRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlTreeParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RteProjectWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlTreeWrite)->Unit(benchmark::kMillisecond);

} // namespace

// Both sides of a ratio use the same time unit, as the reported times are divided without
// conversion.
VT_BENCH_MAIN({{"rte project read / xml tree parse", "BM_RteProjectRead", "BM_XmlTreeParse"},
               {"rte project write / xml tree write", "BM_RteProjectWrite", "BM_XmlTreeWrite"}})

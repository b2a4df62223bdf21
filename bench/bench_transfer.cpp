// The transfer export of generated bridges of 100, 500 and 2000 segments: the whole chain (full recalculation, then
// the document of every casting sequence and tendon, written into the transfer container), and its two halves in
// the same run: building the document, and serialising and storing it (the writer and container every file
// uses, the reference), with the recalculation alone beside them. The export's time per segment should not grow
// with the bridge: the selection tests are set lookups. Each benchmark warms up first: the first export of a large
// bridge also pays for touching the memory of its many small strings, which says nothing about the algorithm.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/baseitem_transfer.h"
#include "model/bitransfer.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const int kSizes[] = {100, 500, 2000};

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// A generated project with a transfer item selecting every casting sequence and tendon; one per size.
struct Fixture {
    explicit Fixture(int segments) {
        TNBridgeGenLayout layout;
        layout.segments = segments;
        bridge = tnGenBridgeProject(project, layout);
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Transfer);
        item->m_name = "Transfer";
        transfer = item->m_biTransfer;
        project.appendAllBridgeCastSeqs(&transfer->m_castSeqs, TNTransferType_LumVar);
        project.appendAllBridgeTendons(&transfer->m_tendons);
        path = std::string("/tmp/bench_transfer_") + std::to_string(segments) + ".xtb";
    }
    bool makeDocument(AIXmlDomTag& document) const {
        return project.makeTransferXml(document.addChildTag("KorantTransfer", nullptr), transfer->m_castSeqs,
                                       transfer->m_tendons, transfer->m_transText.text(), nullptr,
                                       TNTransferType_LumVar);
    }

    TirNakProject project;
    ProjBaseItem* bridge = nullptr;
    BITransfer* transfer = nullptr;
    std::string path;
};

Fixture& fixture(int segments) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& f = fixtures[segments];
    if (!f)
        f.reset(new Fixture(segments));
    return *f;
}

void perSegment(benchmark::State& state, int segments) {
    state.counters["per_segment"] = benchmark::Counter(
        static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TransferChain(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    Fixture& f = fixture(segments);
    for (auto _ : state) {
        f.project.preCalcProject(true);
        if (f.bridge->m_validState != BIValidState_Valid ||
            f.transfer->writeTransferFile(f.path.c_str(), &f.project) != TNTransferWrite_Ok)
            state.SkipWithError("the generated bridge does not export");
    }
    perSegment(state, segments);
}

// The recalculation alone, to tell its share of the chain from the export's.
void BM_Recalculation(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    Fixture& f = fixture(segments);
    for (auto _ : state)
        f.project.preCalcProject(true);
    perSegment(state, segments);
}

void BM_TransferDocument(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    Fixture& f = fixture(segments);
    f.project.preCalcProject(true);
    for (auto _ : state) {
        AIXmlDomTag document;
        if (!f.makeDocument(document))
            state.SkipWithError("the generated bridge does not export");
    }
    perSegment(state, segments);
}

void BM_SerialiseAndStore(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    Fixture& f = fixture(segments);
    f.project.preCalcProject(true);
    AIXmlDomTag document;
    f.makeDocument(document);
    for (auto _ : state) {
        AIStringList lines;
        AIStringListCont container(&lines);
        writeAIXmlDomObjectToContainer(&document, &container, nullptr, nullptr, nullptr);
        if (!aiSaveContToFile(&lines, f.path.c_str(), kTnTransferTag, kTnTransferKey).isEmpty())
            state.SkipWithError("the container could not be stored");
    }
    perSegment(state, segments);
    std::remove(f.path.c_str());
}

BENCHMARK(BM_TransferChain)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_Recalculation)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_TransferDocument)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_SerialiseAndStore)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char** argv) {
    // The generated bridges warn about their precamber rows at large sizes; the numbers are what matters here.
    QuietLog quiet;
    aiSetLogSink(&quiet);
    setAIXmlWriteIndent(1, 0);
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names carry the warm-up as a suffix ("BM_TransferChain/100/min_warmup_time:0.500").
    auto time = [&reporter](const std::string& name) {
        for (const auto& entry : reporter.times)
            if (entry.first == name || entry.first.compare(0, name.size() + 1, name + "/") == 0)
                return entry.second;
        return 0.0;
    };
    const double small = time("BM_TransferChain/100");
    const double large = time("BM_TransferChain/2000");
    if (small > 0)
        printf("ratio %-40s %6.2f\n", "chain per segment 2000 / 100", large / 20.0 / small);
    const double exportSmall = small - time("BM_Recalculation/100");
    const double exportLarge = large - time("BM_Recalculation/2000");
    if (exportSmall > 0)
        printf("ratio %-40s %6.2f\n", "export per segment 2000 / 100", exportLarge / 20.0 / exportSmall);
    for (int n : kSizes) {
        const double document = time("BM_TransferDocument/" + std::to_string(n));
        const double store = time("BM_SerialiseAndStore/" + std::to_string(n));
        if (store > 0)
            printf("ratio %-40s %6.2f\n", ("document / serialise+store " + std::to_string(n)).c_str(),
                   document / store);
    }
    benchmark::Shutdown();
    return 0;
}

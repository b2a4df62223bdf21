// The full recalculation of a bridge of 100, 500 and 2000 precast segments (the generated project: groups of 25,
// an internal and an external tendon per group, two global points per segment, precamber rows with turns). The
// reference is a copy of the finished bridge sketch, the least a build does; the time per segment should not grow
// with the bridge, so no step may search the bridge per segment or per face.
#include "bench_ratio.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

const int kSizes[] = {100, 500, 2000};

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

TNBridgeGenLayout layout(int n) {
    TNBridgeGenLayout s;
    s.segments = n;
    return s;
}

void BM_BridgeRecalc(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    TirNakProject project;
    ProjBaseItem* item = tnGenBridgeProject(project, layout(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        item->preCalc(&project);
        benchmark::DoNotOptimize(item->m_validState);
    }
    state.counters["valid"] = item->m_validState;
    state.counters["buildState"] = item->m_biBridges->m_buildState;
    state.counters["polylines"] = item->m_biBridges->m_bridgeSketch3D.m_polylines.count();
    aiSetLogSink(previous);
}

void BM_SketchCopy(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    TirNakProject project;
    ProjBaseItem* item = tnGenBridgeProject(project, layout(static_cast<int>(state.range(0))));
    BridgeSketch3D copy;
    for (auto _ : state) {
        copy = item->m_biBridges->m_bridgeSketch3D;
        benchmark::DoNotOptimize(copy.m_segGroupSketches);
    }
    aiSetLogSink(previous);
}

BENCHMARK(BM_SketchCopy)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeRecalc)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::vector<int> sizes = {kSizes[0], kSizes[1], kSizes[2]};
    std::map<int, double> copies = vtPrintPerSegment(reporter, "BM_SketchCopy", sizes);
    std::map<int, double> builds = vtPrintPerSegment(reporter, "BM_BridgeRecalc", sizes);
    for (int n : sizes)
        if (copies.count(n) && builds.count(n) && copies[n] > 0)
            printf("ratio %-22s to the sketch copy at %-5d %8.2f\n", "BM_BridgeRecalc", n, builds[n] / copies[n]);
    benchmark::Shutdown();
    return 0;
}

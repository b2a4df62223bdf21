// The full recalculation of a bridge of 100, 500 and 2000 precast segments (the generated project: groups of 25,
// an internal and an external tendon per group, two global points per segment, precamber rows with turns). The
// reference is a copy of the finished bridge sketch, the least a build does; the time per segment should not grow
// with the bridge, so no step may search the bridge per segment or per face.
#include "baseitem_bridges.h"
#include "bench_ratio.h"
#include "bibridges.h"
#include "tirnak_project.h"
#include "tn_bridgegen.h"
#include "tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

const int kSizes[] = {100, 500, 2000};

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

TNBridgeGenSpec spec(int n) {
    TNBridgeGenSpec s;
    s.segments = n;
    return s;
}

void BM_BridgeRecalc(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    TirNakProject project;
    ProjBaseItem* item = tnGenBridgeProject(project, spec(static_cast<int>(state.range(0))));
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
    ProjBaseItem* item = tnGenBridgeProject(project, spec(static_cast<int>(state.range(0))));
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
    std::map<int, double> copyTimes;
    for (const char* benchmarkName : {"BM_SketchCopy", "BM_BridgeRecalc"}) {
        std::map<int, double> perSegment;
        for (int n : kSizes) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/%d", benchmarkName, n);
            auto found = reporter.times.find(name);
            if (found == reporter.times.end())
                continue;
            perSegment[n] = found->second / n;
            printf("%s: time per segment at %-5d %10.3f us\n", benchmarkName, n, perSegment[n] * 1000.0);
            if (benchmarkName[3] == 'S')
                copyTimes[n] = found->second;
            else if (copyTimes.count(n) && copyTimes[n] > 0)
                printf("ratio %-22s to the sketch copy at %-5d %8.2f\n", benchmarkName, n,
                       found->second / copyTimes[n]);
        }
        if (perSegment.count(kSizes[0]) && perSegment.count(kSizes[2]) && perSegment[kSizes[0]] > 0)
            printf("ratio %-22s per segment 2000 / 100 %6.2f\n", benchmarkName,
                   perSegment[kSizes[2]] / perSegment[kSizes[0]]);
    }
    benchmark::Shutdown();
    return 0;
}

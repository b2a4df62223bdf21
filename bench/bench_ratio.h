// A benchmark main that prints, after the usual table, the ratio of each measured benchmark to its reference.
#ifndef VELTRIX_BENCH_RATIO_H
#define VELTRIX_BENCH_RATIO_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct VtBenchRatio {
    const char* label;
    const char* measured;
    const char* reference;
};

class VtRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int vtBenchMain(int argc, char** argv, const std::vector<VtBenchRatio>& ratios) {
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const VtBenchRatio& r : ratios) {
        auto m = reporter.times.find(r.measured);
        auto ref = reporter.times.find(r.reference);
        if (m != reporter.times.end() && ref != reporter.times.end() && ref->second > 0)
            printf("ratio %-40s %6.2f\n", r.label, m->second / ref->second);
    }
    benchmark::Shutdown();
    return 0;
}

#define VT_BENCH_MAIN(...)                                                                                             \
    int main(int argc, char** argv) {                                                                                  \
        return vtBenchMain(argc, argv, __VA_ARGS__);                                                                   \
    }

#endif

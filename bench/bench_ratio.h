// A benchmark main that prints, after the usual table, the ratio of each measured benchmark to its reference.
#ifndef VELTRIX_BENCH_RATIO_H
#define VELTRIX_BENCH_RATIO_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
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
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                for (const auto& counter : run.counters)
                    counters[run.benchmark_name()][counter.first] = counter.second.value;
            }
            // With repetitions the median stands for the name (it comes after the runs): one slow run on a shared
            // machine does not set the ratio.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    // The counters of the runs timed once, by name (e.g. an open's "beyond_ms").
    std::map<std::string, std::map<std::string, double>> counters;
};

// How many times a window open or a parse timed once at a size runs in that one iteration, its median taken: on a
// shared machine one run swings by more than what an open at 300 segments adds to the start on the sample.
constexpr int kVtBenchOpenRuns = 3;

// The median of `runs` results of `measure` (milliseconds); the first below 0 (a failure) at once.
inline double vtBenchMedianMs(int runs, const std::function<double()>& measure) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double one = measure();
        if (one < 0)
            return one;
        ms.push_back(one);
    }
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? -1 : ms[ms.size() / 2];
}

// How many times an open at a size and the program's open of its sample run in turns.
constexpr int kVtBenchBeyondRuns = 5;

// An open at a size (`open`) and the program's open of its small sample (`sample`), `runs` times each in turns, the
// sample first; each gives processor milliseconds, below 0 when it failed. The iteration's time is the open's median;
// the counters "sample_ms" (the sample's median) and "beyond_ms" (the median of what each open took beyond the
// sample's just before it): what an open adds is set against a start measured in the same minute, as the machine's
// speed drifts from one case to the next by more than an open at 300 segments adds. False when one failed.
inline bool vtBenchOpenBeyondSample(benchmark::State& state, const std::function<double()>& open,
                                    const std::function<double()>& sample, int runs = kVtBenchBeyondRuns) {
    std::vector<double> opens;
    std::vector<double> samples;
    std::vector<double> beyond;
    for (int i = 0; i < runs; ++i) {
        const double start = sample();
        const double one = start < 0 ? -1 : open();
        if (one < 0)
            return false;
        samples.push_back(start);
        opens.push_back(one);
        beyond.push_back(one - start);
    }
    auto median = [](std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[ms.size() / 2];
    };
    state.SetIterationTime(median(opens) / 1000.0);
    state.counters["sample_ms"] = median(samples);
    state.counters["beyond_ms"] = median(beyond);
    return true;
}

// Registers the benchmark run once at each size (as "<name>/<size>/iterations:1/manual_time"), its time taken by hand
// in milliseconds: what a measured open and its references at the same sizes share.
template <class Sizes> void vtBenchOnceAt(benchmark::internal::Benchmark* b, const Sizes& sizes) {
    for (int n : sizes)
        b->Arg(n);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// A ratio for each size: "<label>, <size>" of "<measured>/<size><suffix>" to "<reference>/<size><suffix>". The
// names are kept in names, which the ratios point into.
inline void vtRatiosBySize(std::vector<VtBenchRatio>& ratios, std::deque<std::string>& names, const std::string& label,
                           const std::string& measured, const std::string& reference, const std::vector<int>& sizes,
                           const std::string& suffix = "") {
    for (int n : sizes) {
        const std::string size = std::to_string(n);
        names.push_back(label + ", " + size);
        const char* l = names.back().c_str();
        names.push_back(measured + "/" + size + suffix);
        const char* m = names.back().c_str();
        names.push_back(reference + "/" + size + suffix);
        ratios.push_back({l, m, names.back().c_str()});
    }
}

// `after`, when given, prints more from the times once the ratios are out.
inline int vtBenchMain(int argc, char** argv, const std::vector<VtBenchRatio>& ratios,
                       const std::function<void(const VtRatioReporter&)>& after = nullptr) {
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const VtBenchRatio& r : ratios) {
        auto m = reporter.times.find(r.measured);
        auto ref = reporter.times.find(r.reference);
        if (m != reporter.times.end() && ref != reporter.times.end() && ref->second > 0)
            printf("ratio %-40s %6.2f\n", r.label, m->second / ref->second);
    }
    if (after)
        after(reporter);
    benchmark::Shutdown();
    return 0;
}

// For each benchmark run at the sizes (as "<name>/<size>"): the time per segment at each size, then the ratio of
// the time per segment at the largest size to that at the smallest. Returns the times by size of the last name.
inline std::map<int, double> vtPrintPerSegment(const VtRatioReporter& reporter, const char* name,
                                               const std::vector<int>& sizes) {
    std::map<int, double> times;
    std::map<int, double> perSegment;
    for (int n : sizes) {
        char key[128];
        std::snprintf(key, sizeof key, "%s/%d", name, n);
        auto found = reporter.times.find(key);
        if (found == reporter.times.end())
            continue;
        times[n] = found->second;
        perSegment[n] = found->second / n;
        printf("%s: time per segment at %-5d %10.3f us\n", name, n, perSegment[n] * 1000.0);
    }
    if (!sizes.empty() && perSegment.count(sizes.front()) && perSegment.count(sizes.back()) &&
        perSegment[sizes.front()] > 0)
        printf("ratio %-22s per segment %d / %d %6.2f\n", name, sizes.back(), sizes.front(),
               perSegment[sizes.back()] / perSegment[sizes.front()]);
    return times;
}

// For each size: how much longer than the open of the program's small sample the window's open at that size took
// (the counter "beyond_ms" of `<open>/<size><suffix>`, vtBenchOpenBeyondSample), against the XML parse of the same file
// (`<parse>/<size><suffix>`), both in processor time. An open should add at most twice that parse to the program's
// start on its sample.
inline void vtPrintBeyondSample(const VtRatioReporter& reporter, const char* label, const std::string& open,
                                const std::string& parse, const std::vector<int>& sizes, const std::string& suffix) {
    for (int n : sizes) {
        auto o = reporter.counters.find(open + "/" + std::to_string(n) + suffix);
        auto p = reporter.times.find(parse + "/" + std::to_string(n) + suffix);
        if (o == reporter.counters.end() || p == reporter.times.end() || p->second <= 0 ||
            !o->second.count("beyond_ms"))
            continue;
        const double beyond = o->second.at("beyond_ms");
        const double sample = o->second.count("sample_ms") ? o->second.at("sample_ms") : 0.0;
        printf("ratio %s beyond the sample / XML parse, %-5d %6.2f (%.0f CPU ms beyond the sample's %.0f ms)\n", label,
               n, beyond / p->second, beyond, sample);
    }
}

#define VT_BENCH_MAIN(...)                                                                                             \
    int main(int argc, char** argv) {                                                                                  \
        return vtBenchMain(argc, argv, __VA_ARGS__);                                                                   \
    }

#endif

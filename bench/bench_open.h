// What the whole-project open benchmarks share: each measurement runs in a fresh process (a fork of the small
// benchmark process), so that the first touch of new memory is paid as it is in the programs. The time is the median
// of five runs, counted as the child's processor time (user and system: on an idle machine the same as the wall
// clock, on a busy one far steadier); the peak is how far the process's resident memory rose above where the
// measured part started, and the faults the median count of fresh pages it touched. The reference is pugixml parsing
// the same decoded XML (the container's lines joined by line feeds) from a file. Beside the resident memory, the
// program's own malloc counts the heap (bench_alloc_count.h): the bytes the work held when it marked (for a save, the
// open model) and the most it took on top of them.
#ifndef VELTRIX_BENCH_BENCH_OPEN_H
#define VELTRIX_BENCH_BENCH_OPEN_H

#include "ai_progress.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bench_alloc_count.h"
#include "bench_ratio.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vtopen {

constexpr int kRuns = 5;

inline std::string benchPath(const std::string& name) {
    return "/tmp/vt_bench_open_" + std::to_string(getpid()) + "_" + name;
}

inline long long fileBytes(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when not there.
inline long long statusBytes(const char* field) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long long kb = 0;
    const size_t n = strlen(field);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, n) == 0 && line[n] == ':')
            kb = atoll(line + n + 1);
    fclose(f);
    return kb * 1024;
}

struct Measured {
    double seconds = 0;
    double systemSeconds = 0; // the part of seconds spent in the kernel (the page cache's copy of a write)
    long long peak = 0;       // bytes the resident memory rose during the work
    long long heldHeap = 0;   // heap bytes the work held at its mark beyond those at its start
    long long extraHeap = 0;  // the most heap bytes in use beyond those at the mark
    long long faults = 0;     // fresh pages touched: what a first touch of new memory costs
    double longestGap = 0;    // seconds: the longest the work went without a call to its watcher (GapWatch)
    bool ok = false;
};

// What a watched work leaves for its process's report: the longest gap between its watcher's calls.
inline double& childGap() {
    static double seconds = 0;
    return seconds;
}

// The watcher of a work that lets it go on at every call and keeps the longest wall-clock time between two calls,
// the end of the work counting as one: how long a progress window would go without a turn to paint and answer its
// Cancel. finish() ends the watch and leaves the gap for the report.
class GapWatch : public AIProgress {
public:
    bool step(const char*) override { return note(); }
    bool advance(long long, long long) override { return note(); }
    bool cancelled() const override { return false; }
    void finish() {
        note();
        childGap() = m_longest;
    }

private:
    bool note() {
        const auto now = std::chrono::steady_clock::now();
        if (m_started)
            m_longest = std::max(m_longest, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
        m_started = true;
        return true;
    }
    std::chrono::steady_clock::time_point m_last;
    bool m_started = false;
    double m_longest = 0;
};

// Where the measured part of a child's work starts: the processor time is taken and the peak is reset to the
// present size.
class Mark {
public:
    void operator()() {
        if (FILE* clear = fopen("/proc/self/clear_refs", "w")) {
            fputs("5", clear);
            fclose(clear);
        }
        before = statusBytes("VmRSS");
        heap = vtalloc::liveBytes();
        vtalloc::resetPeak();
        start = cpuSeconds();
        startSystem = systemSeconds();
        startFaults = pageFaults();
    }
    static long long pageFaults() {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }
    static double cpuSeconds() {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    static double systemSeconds() {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
    }
    long long before = 0;
    long long heap = 0;
    double start = 0;
    double startSystem = 0;
    long long startFaults = 0;
};

typedef std::function<bool(Mark&)> Work;

// Runs the work in a child process, which reports time and peak from its mark (its start unless it marks later)
// through a pipe.
inline Measured inFreshProcess(const Work& work) {
    Measured m;
    int fds[2];
    if (pipe(fds) != 0)
        return m;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Mark mark;
        mark();
        const long long startHeap = mark.heap;
        Measured r;
        r.ok = work(mark);
        r.seconds = Mark::cpuSeconds() - mark.start;
        r.systemSeconds = Mark::systemSeconds() - mark.startSystem;
        r.faults = Mark::pageFaults() - mark.startFaults;
        r.peak = statusBytes("VmHWM") - mark.before;
        r.heldHeap = mark.heap - startHeap;
        r.extraHeap = vtalloc::peakBytes() - mark.heap;
        r.longestGap = childGap();
        const bool sent = write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(sent ? 0 : 2);
    }
    close(fds[1]);
    if (pid > 0) {
        if (read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m))
            m.ok = false;
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return m;
}

struct Case {
    std::string file;    // what the work opens
    std::string xmlFile; // the decoded XML of the same data
    long long xmlBytes = 0;
};

// The cases of a program by "<program>/<size>", made before the benchmarks run.
inline std::map<std::string, Case>& cases() {
    static std::map<std::string, Case> all;
    return all;
}

inline Case& caseOf(const char* program, int size) {
    return cases()[std::string(program) + "/" + std::to_string(size)];
}

inline void writeJoined(const AIStringList& lines, const std::string& path) {
    AIString text;
    lines.joinTo(text);
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(text.text(), 1, static_cast<size_t>(text.getLength()), f);
        fclose(f);
    }
}

// Runs the work kRuns times in fresh processes: the iteration's time is the median, the counters the largest peak,
// in MB and per byte of the case's XML.
inline void measure(benchmark::State& state, long long xmlBytes, const Work& work) {
    for (auto _ : state) {
        std::vector<double> times;
        std::vector<double> systemTimes;
        std::vector<long long> faults;
        Measured most;
        for (int i = 0; i < kRuns; ++i) {
            const Measured m = inFreshProcess(work);
            if (!m.ok) {
                state.SkipWithError("the work failed");
                return;
            }
            times.push_back(m.seconds);
            systemTimes.push_back(m.systemSeconds);
            faults.push_back(m.faults);
            most.peak = std::max(most.peak, m.peak);
            most.heldHeap = std::max(most.heldHeap, m.heldHeap);
            most.extraHeap = std::max(most.extraHeap, m.extraHeap);
            most.longestGap = std::max(most.longestGap, m.longestGap);
        }
        std::sort(times.begin(), times.end());
        std::sort(systemTimes.begin(), systemTimes.end());
        std::sort(faults.begin(), faults.end());
        state.SetIterationTime(times[times.size() / 2]);
        // The kernel's share varies most on a busy machine: shown apart.
        state.counters["sys_ms"] = systemTimes[systemTimes.size() / 2] * 1e3;
        state.counters["faults"] = static_cast<double>(faults[faults.size() / 2]);
        const double mb = 1 << 20;
        state.counters["peak_MB"] = static_cast<double>(most.peak) / mb;
        state.counters["B_per_xml_B"] =
            xmlBytes > 0 ? static_cast<double>(most.peak) / static_cast<double>(xmlBytes) : 0;
        state.counters["heap_MB"] = static_cast<double>(most.extraHeap) / mb;
        if (most.longestGap > 0)
            state.counters["gap_ms"] = most.longestGap * 1e3;
        if (most.heldHeap > 0) {
            state.counters["held_MB"] = static_cast<double>(most.heldHeap) / mb;
            state.counters["heap_per_held"] = static_cast<double>(most.extraHeap) / static_cast<double>(most.heldHeap);
        }
    }
}

// Keeps each run's peak counters beside its time.
class PeakReporter : public VtRatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto mb = run.counters.find("peak_MB");
            auto perByte = run.counters.find("B_per_xml_B");
            if (run.run_type == Run::RT_Iteration && mb != run.counters.end() && perByte != run.counters.end())
                peaks[run.benchmark_name()] = {mb->second.value, perByte->second.value};
            auto heap = run.counters.find("heap_MB");
            auto held = run.counters.find("held_MB");
            if (run.run_type == Run::RT_Iteration && heap != run.counters.end() && held != run.counters.end())
                heaps[run.benchmark_name()] = {heap->second.value, held->second.value};
        }
        VtRatioReporter::ReportRuns(runs);
    }
    std::map<std::string, std::pair<double, double>> peaks;
    std::map<std::string, std::pair<double, double>> heaps; // extra heap, heap held at the mark
};

// The reference of a save: a plain fwrite of the bytes of the case's file (read before the mark) into a new file.
// `before` first does what the save's benchmark does before its mark (opening the project), so that both write
// from a process in the same state.
inline void writeBytes(benchmark::State& state, const Case& c, const std::function<bool()>& before) {
    measure(state, c.xmlBytes, [&](Mark& mark) {
        if (before && !before())
            return false;
        FILE* in = fopen(c.file.c_str(), "rb");
        if (!in)
            return false;
        std::vector<char> bytes(static_cast<size_t>(fileBytes(c.file)));
        const bool read = fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
        fclose(in);
        const std::string out = c.file + ".written";
        mark();
        FILE* f = fopen(out.c_str(), "wb");
        bool ok = read && f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = f && fclose(f) == 0 && ok;
        unlink(out.c_str());
        return ok;
    });
}

// The case's decoded XML from its file into a tree: the core's parser, or pugixml. The tree is left to the end of
// the child process, so that only the parse is measured.
inline void xmlParse(benchmark::State& state, const Case& c, bool pugi) {
    measure(state, c.xmlBytes, [&](Mark&) {
        if (pugi) {
            pugi::xml_document* doc = new pugi::xml_document;
            return static_cast<bool>(doc->load_file(c.xmlFile.c_str(), pugi::parse_default, pugi::encoding_utf8));
        }
        return parseAIXmlDomFile(c.xmlFile.c_str(), nullptr, nullptr, nullptr) != nullptr;
    });
}

// How the time of a benchmark grows from one size to another.
struct SizeRatio {
    const char* name;
    int small;
    int large;
};

// Runs the benchmarks over the cases made, then prints for each pair (measured, reference benchmark names without
// their arguments) the ratio at every size both ran at, the growth of the times given, each run's peak, and removes
// the cases' files.
inline int benchMain(int argc, char** argv, const std::vector<VtBenchRatio>& ratios,
                     const std::vector<SizeRatio>& growth = {}) {
    malloc_trim(0); // the children start from a small heap
    for (const auto& entry : cases())
        printf("%-14s %8.1f MB of XML, a file of %8.1f MB\n", entry.first.c_str(),
               static_cast<double>(entry.second.xmlBytes) / 1e6,
               static_cast<double>(fileBytes(entry.second.file)) / 1e6);
    benchmark::Initialize(&argc, argv);
    PeakReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const VtBenchRatio& r : ratios) {
        const std::string prefix = std::string(r.measured) + "/";
        for (const auto& entry : reporter.times) {
            if (entry.first.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string rest = entry.first.substr(prefix.size());
            auto ref = reporter.times.find(std::string(r.reference) + "/" + rest);
            if (ref == reporter.times.end() || ref->second <= 0)
                continue;
            printf("ratio %-36s %5s %6.2f\n", r.label, rest.substr(0, rest.find('/')).c_str(),
                   entry.second / ref->second);
        }
    }
    for (const SizeRatio& g : growth) {
        const std::string suffix = "/iterations:1/manual_time";
        auto small = reporter.times.find(std::string(g.name) + "/" + std::to_string(g.small) + suffix);
        auto large = reporter.times.find(std::string(g.name) + "/" + std::to_string(g.large) + suffix);
        if (small != reporter.times.end() && large != reporter.times.end() && small->second > 0)
            printf("growth %-30s %5d -> %5d: %6.2fx the time for %.1fx the size\n", g.name, g.small, g.large,
                   large->second / small->second, static_cast<double>(g.large) / g.small);
    }
    for (const auto& entry : reporter.peaks)
        printf("peak %-46s %8.1f MB %6.2f bytes per XML byte\n", entry.first.c_str(), entry.second.first,
               entry.second.second);
    for (const auto& entry : reporter.heaps)
        printf("heap %-46s %8.1f MB beyond the %8.1f MB held (%5.1f%%)\n", entry.first.c_str(), entry.second.first,
               entry.second.second, entry.second.second > 0 ? 100.0 * entry.second.first / entry.second.second : 0.0);
    benchmark::Shutdown();
    for (const auto& entry : cases()) {
        unlink(entry.second.file.c_str());
        unlink(entry.second.xmlFile.c_str());
    }
    return 0;
}

} // namespace vtopen

#endif

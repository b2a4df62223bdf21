// minTorp's window open as the program starts with a project named: from a new main window until it has painted with
// the project in it (the project file read, its dump file of 300, 2,000 and 8,000 casting-report dumps read, the
// grids filled; shown_ms: until it first painted, empty), against the bare XML parse of the same dump file, and what
// it adds to the window's open with the program's small sample (testdata/mintorp/sample.l2c) against that parse, all
// in the process's processor time.
// Runs under Xvfb (xvfb-run); without a display it says so and ends successfully.
#include "ai_xmldom.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "mt_evaldoc.h"
#include "mt_frame.h"
#include "mt_project.h"
#include "tests/mt_dump_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<int> kSizes = {300, 2000, 8000};
std::string s_folder;
wxFrame* s_parent = nullptr;

void atSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kSizes);
}

// The dump file of that many dumps (five parts of 12 control points, three report tables each, as lumVar queues
// them), written when first asked for.
std::string dumpFile(int dumps) {
    static std::map<int, std::string> written;
    std::string& path = written[dumps];
    if (path.empty()) {
        MtDumpLayout layout;
        layout.pointsPerPart = 12;
        layout.tables = 3;
        const std::string file = s_folder + "/dumps_" + std::to_string(dumps) + ".xml";
        if (mtWriteText(file.c_str(), mtDumpFileText(dumps, layout)))
            path = file;
    }
    return path;
}

// The project naming that dump file; empty when it could not be written.
std::string projectFile(int dumps) {
    static std::map<int, std::string> written;
    std::string& path = written[dumps];
    const std::string dumpsPath = dumpFile(dumps);
    if (path.empty() && !dumpsPath.empty()) {
        EvalDocument doc;
        doc.m_inputFiles.append(dumpsPath.c_str(), -1);
        const std::string file = s_folder + "/project_" + std::to_string(dumps) + ".l2c";
        if (Lv2ProjectWriter(doc, file.c_str()))
            path = file;
    }
    return path;
}

// A new main window started with the project named, until it painted with it; -1 when it did not open.
double windowOpen(const std::string& path, double* shownMs) {
    return vtBenchWindowOpen([] { return new AiFrame("bench"); },
                             [&](wxFrame* frame) {
                                 AiFrame* main = static_cast<AiFrame*>(frame);
                                 main->openFromCommandLine(path);
                                 return main->projectPath() == path && !main->document().m_items.isEmpty();
                             },
                             shownMs);
}

// In turns with the program's start on its small sample (its dump file named from the source tree's root, where the
// benchmark runs it): what an open at a size adds is measured beyond that.
void BM_WindowOpen(benchmark::State& state) {
    const std::string path = projectFile(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    const std::string sample = vtBenchTestData("mintorp/sample.l2c");
    double shownMs = 0;
    double sampleShownMs = 0;
    for (auto _ : state) {
        if (!vtBenchOpenBeyondSample(
                state, [&] { return windowOpen(path, &shownMs); },
                [&] { return windowOpen(sample, &sampleShownMs); })) {
            state.SkipWithError("the project or the sample did not open");
            return;
        }
    }
    state.counters["shown_ms"] = shownMs;
}
BENCHMARK(BM_WindowOpen)->Apply(atSizes);

// The reference: only the XML parse of the same dump file into a tree, the floor of any open.
void BM_XmlParse(benchmark::State& state) {
    const std::string path = dumpFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double ms = vtBenchMedianMs(kVtBenchOpenRuns, [&]() -> double {
            vtBenchSettle();
            wxLogNull quiet;
            const std::clock_t start = std::clock();
            std::unique_ptr<AIXmlDomTag> document(parseAIXmlDomFile(path.c_str(), nullptr, nullptr, nullptr));
            return document ? vtBenchCpuMsSince(start) : -1;
        });
        if (ms < 0) {
            state.SkipWithError("the file did not parse");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_XmlParse)->Apply(atSizes);

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/bench_mtframe_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", s_folder.c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    // The sample names its dump file from the root of the source tree.
    if (chdir((vtBenchTestData("") + "..").c_str()) != 0)
        std::fprintf(stderr, "bench_mtframe: the source tree's root is not there: the sample is left out\n");
    s_parent = vtBenchStartGui("bench_mtframe", wxSize(400, 300));
    if (!s_parent)
        return 0;
    // The files are written before anything is measured: a large write and the tree it was made from, freed just
    // before an open, would slow that open alone. The process's first main window loads what every later one finds
    // ready (theme, fonts, icons): one unmeasured open of the sample, so that the first size measured does not pay it
    // alone and all opens, the sample's too, start alike.
    for (int dumps : kSizes)
        projectFile(dumps);
    double ignoredMs = 0;
    windowOpen(vtBenchTestData("mintorp/sample.l2c"), &ignoredMs);
    std::vector<VtBenchRatio> ratios;
    std::deque<std::string> names;
    vtRatiosBySize(ratios, names, "window open / XML parse", "BM_WindowOpen", "BM_XmlParse", kSizes,
                   "/iterations:1/manual_time");
    const int result = vtBenchMain(argc, argv, ratios, [](const VtRatioReporter& reporter) {
        vtPrintBeyondSample(reporter, "window open", "BM_WindowOpen", "BM_XmlParse", kSizes,
                            "/iterations:1/manual_time");
    });
    vtBenchStopGui(s_parent);
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}

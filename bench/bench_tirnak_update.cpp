// tirNak's whole recalculation through the main frame (Calculate > All: every item, as after an open; an Update
// recalculates at most as much), the item windows reloaded and the diagrams refreshed, on generated bridges of 600,
// 2,000 and 8,000 segments, against the model's own recalculation of the same project in the same run. Runs under
// Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "bridge/tests/tn_bridgegen.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

TnGuiBench* s_bench = nullptr;
// The one main frame (a second one in the same process does not end cleanly) and the size of its project.
AiFrame* s_frame = nullptr;
int s_frameSegments = 0;

// Generated projects by their number of segments, made once.
TirNakProject& project(int segments) {
    static std::map<int, std::unique_ptr<TirNakProject>> projects;
    std::unique_ptr<TirNakProject>& p = projects[segments];
    if (!p) {
        p.reset(new TirNakProject);
        TNBridgeGenLayout layout;
        layout.segments = segments;
        tnGenBridgeProject(*p, layout);
    }
    return *p;
}

// The main frame with the project of that size open and calculated; null when it did not open.
AiFrame* frame(int segments) {
    if (s_frame && s_frameSegments == segments)
        return s_frame;
    if (!s_frame) {
        s_frame = s_bench->openProject(project(segments));
    } else {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("bench_tirnak_update_" + std::to_string(getpid()) + ".tnb"))
                .string();
        AIStringList lines;
        const bool opened = tnSaveProjectToLines(project(segments), &lines) &&
                            aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty() &&
                            s_frame->openProject(path);
        std::filesystem::remove(path);
        if (!opened)
            return nullptr;
        s_frame->getProject()->preCalcProject(true);
    }
    s_frameSegments = segments;
    return s_frame;
}

void BM_FrameRecalcAll(benchmark::State& state) {
    AiFrame* main = frame(static_cast<int>(state.range(0)));
    if (!main) {
        state.SkipWithError("the project did not open");
        return;
    }
    for (auto _ : state)
        main->recalcProject(true);
}

void BM_ModelRecalcAll(benchmark::State& state) {
    TirNakProject& p = project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.setRecalcAll(true);
        state.ResumeTiming();
        p.preCalcProject(true);
        state.PauseTiming();
        p.setRecalcAll(false);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FrameRecalcAll)->Arg(600)->Arg(2000)->Arg(8000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelRecalcAll)->Arg(600)->Arg(2000)->Arg(8000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    TnGuiBench bench("bench_tirnak_update");
    if (!bench.started())
        return 0;
    s_bench = &bench;
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    const int result = vtBenchMain(
        argc, argv,
        {{"frame / model, 600 segments", "BM_FrameRecalcAll/600/iterations:2", "BM_ModelRecalcAll/600/iterations:2"},
         {"frame / model, 2,000 segments", "BM_FrameRecalcAll/2000/iterations:2",
          "BM_ModelRecalcAll/2000/iterations:2"},
         {"frame / model, 8,000 segments", "BM_FrameRecalcAll/8000/iterations:2",
          "BM_ModelRecalcAll/8000/iterations:2"},
         {"frame 8,000 / 2,000 segments", "BM_FrameRecalcAll/8000/iterations:2",
          "BM_FrameRecalcAll/2000/iterations:2"}});
    return result;
}

// Opening and saving a project of three components (200 segments, 25 states and 10 control points each) through
// hastRove's main frame (read, refresh of the panes and diagram windows, write beside and rename), against the
// model's own file open and save of the same file. The frame should add little: each ratio at most 1.2.
// Then the window's open at 300, 600, 2,000 and 8,000 segments as the program starts with a project named: from a new
// main window until it has painted with the project in it (shown_ms: until it first painted, empty), against the
// model's open and the bare XML parse of the same file, and what it adds to the window's open with the program's
// small sample (testdata/hastrove/sample.hrb, opened first) against that parse, all in the process's processor time.
// Last, the rest of the 3D view after a rotate step at 300 and 2,000 segments: its paints after the step's own and
// the processor time of the 2 s after it. Runs under Xvfb (xvfb-run).
// "bench_hrframe --write-project <segments> <file>" writes the generated project to try by hand, and ends.
#include "ai_container.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "hr_bench_project.h"
#include "model/hr_files.h"
#include "views/hr_mainglwidget.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

std::string s_folder;
std::string s_project;
AiFrame* s_frame = nullptr;
const std::vector<int> kWindowSizes = {300, 600, 2000, 8000};

void atWindowSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kWindowSizes);
}

// The project file of that many segments, written when first asked for (a benchmark filter that leaves out the
// largest spares its 170 MB); empty when it could not be written.
std::string sizedProject(int segments) {
    static std::map<int, std::string> written;
    std::string& path = written[segments];
    if (path.empty()) {
        const std::string file = s_folder + "/generated_" + std::to_string(segments) + ".hrb";
        AIString error;
        if (hrSaveProjectFile(*hrbench::makeSharedProject(segments), file.c_str(), error))
            path = file;
        else
            std::fprintf(stderr, "bench_hrframe: %s\n", error.text());
    }
    return path;
}

void BM_FrameOpen(benchmark::State& state) {
    for (auto _ : state)
        if (!s_frame->openProject(s_project))
            state.SkipWithError("frame open failed");
}
BENCHMARK(BM_FrameOpen)->Unit(benchmark::kMillisecond);

void BM_ModelOpen(benchmark::State& state) {
    for (auto _ : state) {
        HrvData project;
        AIString message;
        if (!hrOpenProjectFile(project, s_project.c_str(), message))
            state.SkipWithError("model open failed");
    }
}
BENCHMARK(BM_ModelOpen)->Unit(benchmark::kMillisecond);

void BM_FrameSave(benchmark::State& state) {
    const std::string out = s_folder + "/frame_saved.hrb";
    s_frame->openProject(s_project);
    for (auto _ : state)
        if (!s_frame->saveToFile(out))
            state.SkipWithError("frame save failed");
}
BENCHMARK(BM_FrameSave)->Unit(benchmark::kMillisecond);

void BM_ModelSave(benchmark::State& state) {
    const std::string out = s_folder + "/model_saved.hrb";
    HrvData project;
    AIString message;
    hrOpenProjectFile(project, s_project.c_str(), message);
    for (auto _ : state)
        if (!hrSaveProjectFile(project, out.c_str(), message))
            state.SkipWithError("model save failed");
}
BENCHMARK(BM_ModelSave)->Unit(benchmark::kMillisecond);

// What the program does when started with a project: the main window shows, then reads the project with its
// progress over it, and paints it; in turns with its start on its small sample, what an open at a size adds is
// measured beyond that.
void BM_WindowOpen(benchmark::State& state) {
    vtBenchProjectWindowOpen<AiFrame>(
        state, [] { return new AiFrame("bench"); }, sizedProject(static_cast<int>(state.range(0))),
        vtBenchTestData("hastrove/sample.hrb"));
}
BENCHMARK(BM_WindowOpen)->Apply(atWindowSizes);

// The reference: the model reading the same file, in processor time as the window's open.
void BM_ModelOpenSized(benchmark::State& state) {
    const std::string path = sizedProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HrvData project;
        AIString message;
        const std::clock_t start = std::clock();
        const bool ok = hrOpenProjectFile(project, path.c_str(), message);
        state.SetIterationTime(vtBenchCpuMsSince(start) / 1000.0);
        if (!ok)
            state.SkipWithError("model open failed");
    }
}
BENCHMARK(BM_ModelOpenSized)->Apply(atWindowSizes);

// The second reference: only the XML parse of the same file, the floor of any open.
void BM_XmlParse(benchmark::State& state) {
    vtBenchXmlParse(state, sizedProject(static_cast<int>(state.range(0))), kHRContainerTag, kHRProjectKey);
}
BENCHMARK(BM_XmlParse)->Apply(atWindowSizes);

// One frame of the 3D view in the program's main window of a desktop's full screen, as the user turns or zooms it.
void BM_WindowViewFrame(benchmark::State& state) {
    vtBenchProjectWindowView<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame("bench"); }, sizedProject(static_cast<int>(state.range(0))), kVtBenchWindowWidth,
        kVtBenchWindowHeight);
}
BENCHMARK(BM_WindowViewFrame)->Apply(vtBenchAtWindowViewSizes);

// A resize of the program's main window from 800 x 600 to nearly a desktop's full screen.
void BM_WindowResize(benchmark::State& state) {
    vtBenchProjectWindowResize<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame("bench"); }, sizedProject(static_cast<int>(state.range(0))), kVtBenchWindowWidth,
        kVtBenchWindowHeight - 24);
}
BENCHMARK(BM_WindowResize)->Apply(vtBenchAtWindowViewSizes);

// The reference: the same 300 ms of the event loop after a "resize" to the size the window has.
void BM_WindowResizeNone(benchmark::State& state) {
    vtBenchProjectWindowResize<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame("bench"); }, sizedProject(static_cast<int>(state.range(0))), 800, 600);
}
BENCHMARK(BM_WindowResizeNone)->Apply(vtBenchAtWindowViewSizes);

// The rest after a rotate step of the 3D view in the program's main window: its paints after the step's own and the
// processor time of the 2 s after it, against 2 s of the same window without a step.
void BM_ViewRest(benchmark::State& state) {
    vtBenchProjectViewRest<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame("bench"); }, sizedProject(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ViewRest)->Apply(vtBenchAtViewRestSizes);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-project") {
        setAIXmlWriteIndent(1, 0);
        AIString error;
        const bool written = hrSaveProjectFile(*hrbench::makeSharedProject(std::atoi(argv[2])), argv[3], error);
        std::printf("%s %s %s\n", written ? "written:" : "not written:", argv[3], error.text());
        return written ? 0 : 1;
    }
    if (!vtBenchStartWx("bench_hrframe"))
        return 0;
    s_folder = vtBenchSettingsFolder("bench_hrframe");
    wxLog::EnableLogging(false);
    setAIXmlWriteIndent(1, 0);
    s_project = s_folder + "/generated.hrb";
    AIString error;
    if (!hrSaveProjectFile(*hrbench::makeProject(200), s_project.c_str(), error)) {
        std::fprintf(stderr, "bench_hrframe: %s\n", error.text());
        return 1;
    }
    s_frame = new AiFrame("bench");
    // What a process pays once for its first window (the toolkit's theme, the GL's set-up and its fonts) falls on a
    // first open, not measured: the sample's open and those at each size then count the same things.
    double shownMs = 0;
    vtBenchWindowOpen([] { return new AiFrame("bench"); },
                      [](wxFrame* frame) {
                          static_cast<AiFrame*>(frame)->openFromCommandLine(vtBenchTestData("hastrove/sample.hrb"));
                          return true;
                      },
                      &shownMs);

    std::vector<VtBenchRatio> ratios = {{"frame open / model open", "BM_FrameOpen", "BM_ModelOpen"},
                                        {"frame save / model save", "BM_FrameSave", "BM_ModelSave"}};
    std::deque<std::string> names;
    vtRatiosBySize(ratios, names, "window open / model open", "BM_WindowOpen", "BM_ModelOpenSized", kWindowSizes,
                   "/iterations:1/manual_time");
    vtRatiosBySize(ratios, names, "window open / XML parse", "BM_WindowOpen", "BM_XmlParse", kWindowSizes,
                   "/iterations:1/manual_time");
    const int result = vtBenchMain(argc, argv, ratios, [](const VtRatioReporter& reporter) {
        vtPrintBeyondSample(reporter, "window open", "BM_WindowOpen", "BM_XmlParse", kWindowSizes,
                            "/iterations:1/manual_time");
    });
    s_frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}

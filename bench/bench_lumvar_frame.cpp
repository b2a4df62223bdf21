// Opening and saving a project of 2,000 cast segments through lumVar's main frame (the file read before anything
// changes, the history settled, the title and recent list set, the log window receiving the log) against the file
// layer's own open and save of the same file in the same run. Then the window's open at 300, 600, 2,000 and 8,000
// segments as the program starts with a project named: from a new main window until it has painted with the project
// in it (shown_ms: until it first painted, empty), against the file layer's open and the bare XML parse of the same
// file, all in the process's processor time.
// Last, the rest of the global and the casting-yard view after a rotate step at 300 and 2,000 segments: its paints
// after the step's own and the processor time of the 2 s after it. Runs under Xvfb (xvfb-run).
#include "ai_container.h"
#include "ai_xmldom.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "model/ai_wxhistory.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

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

const int kSegments = 2000;

const std::vector<int> kWindowSizes = {300, 600, 2000, 8000};

void atWindowSizes(benchmark::internal::Benchmark* b) {
    vtBenchOnceAt(b, kWindowSizes);
}

std::string s_folder;
std::string s_project;
AiFrame* s_frame = nullptr;
// The projects of the window's open by their number of segments.
std::map<int, std::string> s_sized;

void writeProject(const std::string& path, int segments = kSegments) {
    wxLogNull quiet;
    AiWxHistory history;
    CYCumulData model;
    model.m_history = &history;
    cyMakeGeneratedProject(model, segments, 10, 4);
    AIString error;
    if (!cySaveProjectFile(model, path.c_str(), error))
        std::abort();
}

void BM_FrameOpenSave(benchmark::State& state) {
    const wxString out = s_folder + "/frame_saved.lvb";
    auto once = [&]() {
        const bool ok = s_frame->openFromFile(s_project);
        s_frame->setCurrentFile(s_project);
        return ok && s_frame->saveToFile(out);
    };
    // An untimed first run faults in the memory the project needs, on both sides.
    if (!once())
        state.SkipWithError("frame open or save failed");
    for (auto _ : state)
        once();
}
BENCHMARK(BM_FrameOpenSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FileLayerOpenSave(benchmark::State& state) {
    const std::string out = s_folder + "/layer_saved.lvb";
    wxLogNull quiet;
    AiWxHistory history;
    CYCumulData model;
    model.m_history = &history;
    auto once = [&]() {
        AIString message;
        AIString error;
        return cyOpenProjectFile(model, s_project.c_str(), message) == CYFileRead_Ok &&
               cySaveProjectFile(model, out.c_str(), error);
    };
    if (!once())
        state.SkipWithError("file layer open or save failed");
    for (auto _ : state)
        once();
}
BENCHMARK(BM_FileLayerOpenSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the program does when started with a project: the main window shows, then reads the project with its
// progress over it, and paints it; in turns with its start on its small sample, what an open at a size adds is
// measured beyond that. What the 3D view built for its first frame shows as scene_kb, a figure the machine's load does
// not change.
void BM_WindowOpen(benchmark::State& state) {
    double sceneKb = 0;
    vtBenchProjectWindowOpen<AiFrame>(
        state, [] { return new AiFrame(lvStartTitle(), false); }, s_sized[static_cast<int>(state.range(0))],
        vtBenchTestData("lumvar/sample.lvb"),
        [&](AiFrame* frame) {
            if (const MainGlWidget* view = vtBenchShownView<MainGlWidget>(frame))
                sceneKb = static_cast<double>(view->sceneBytes()) / 1024.0;
        });
    state.counters["scene_kb"] = sceneKb;
}
BENCHMARK(BM_WindowOpen)->Apply(atWindowSizes);

// The reference: the file layer reading the same file into a model of its own, in processor time as the window's open.
void BM_FileLayerOpen(benchmark::State& state) {
    const std::string path = s_sized[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        wxLogNull quiet;
        AiWxHistory history;
        CYCumulData model;
        model.m_history = &history;
        AIString message;
        const std::clock_t start = std::clock();
        const bool ok = cyOpenProjectFile(model, path.c_str(), message) == CYFileRead_Ok;
        state.SetIterationTime(vtBenchCpuMsSince(start) / 1000.0);
        if (!ok)
            state.SkipWithError("the file layer did not open the project");
    }
}
BENCHMARK(BM_FileLayerOpen)->Apply(atWindowSizes);

// The second reference: only the XML parse of the same file, the floor of any open: the project's XML and the
// tirNak transfer file it holds as the text of its TransferFile element, a document of its own.
void BM_XmlParse(benchmark::State& state) {
    vtBenchXmlParse(state, s_sized[static_cast<int>(state.range(0))], kCyProjectContainerTag, kCyProjectKey,
                    kCyContOpenName, [](const AIXmlDomTag& document) -> const char* {
                        const AIXmlDomTag* project = document.findChildTag(kCyProjectRoot, nullptr);
                        const AIXmlDomTag* transfer =
                            project ? project->findChildTag("TransferFile", nullptr) : nullptr;
                        const AIXmlDomTag* text = transfer ? transfer->firstChild : nullptr;
                        return text && text->m_type == AIXML_DOM_TEXT_NODE ? text->text() : nullptr;
                    });
}
BENCHMARK(BM_XmlParse)->Apply(atWindowSizes);

// One frame of the 3D view in the program's main window of a desktop's full screen, as the user turns or zooms it.
void BM_WindowViewFrame(benchmark::State& state) {
    vtBenchProjectWindowView<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame(lvStartTitle(), false); }, s_sized[static_cast<int>(state.range(0))],
        kVtBenchWindowWidth, kVtBenchWindowHeight);
}
BENCHMARK(BM_WindowViewFrame)->Apply(vtBenchAtWindowViewSizes);

// A resize of the program's main window from 800 x 600 to nearly a desktop's full screen.
void BM_WindowResize(benchmark::State& state) {
    vtBenchProjectWindowResize<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame(lvStartTitle(), false); }, s_sized[static_cast<int>(state.range(0))],
        kVtBenchWindowWidth, kVtBenchWindowHeight - 24);
}
BENCHMARK(BM_WindowResize)->Apply(vtBenchAtWindowViewSizes);

// The reference: the same 300 ms of the event loop after a "resize" to the size the window has.
void BM_WindowResizeNone(benchmark::State& state) {
    vtBenchProjectWindowResize<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame(lvStartTitle(), false); }, s_sized[static_cast<int>(state.range(0))], 800, 600);
}
BENCHMARK(BM_WindowResizeNone)->Apply(vtBenchAtWindowViewSizes);

// The rest after a rotate step of the 3D view in the program's main window: its paints after the step's own and the
// processor time of the 2 s after it, against 2 s of the same window without a step.
void BM_ViewRest(benchmark::State& state) {
    vtBenchProjectViewRest<AiFrame, MainGlWidget>(
        state, [] { return new AiFrame(lvStartTitle(), false); }, s_sized[static_cast<int>(state.range(0))]);
}
BENCHMARK(BM_ViewRest)->Apply(vtBenchAtViewRestSizes);

// The same in the casting-yard view of the main window.
void BM_YardViewRest(benchmark::State& state) {
    vtBenchProjectViewRest<AiFrame, CYGlWidget>(
        state, [] { return new AiFrame(lvStartTitle(), false); }, s_sized[static_cast<int>(state.range(0))],
        [](AiFrame* frame) { frame->showPane(kLvPaneCastYard); });
}
BENCHMARK(BM_YardViewRest)->Apply(vtBenchAtViewRestSizes);

} // namespace

int main(int argc, char** argv) {
    if (!vtBenchStartWx("bench_lumvar_frame"))
        return 0;
    s_folder = vtBenchSettingsFolder("bench_lumvar_frame");
    s_frame = new AiFrame(lvStartTitle(), false);
    s_project = s_folder + "/generated.lvb";
    writeProject(s_project);
    for (int segments : kWindowSizes) {
        s_sized[segments] = s_folder + "/generated_" + std::to_string(segments) + ".lvb";
        writeProject(s_sized[segments], segments);
    }

    // What a process pays once for its first window (the toolkit's theme, the GL's set-up and its fonts) falls on a
    // first open, not measured: the sample's opens and those at each size then count the same things.
    double shownMs = 0;
    vtBenchWindowOpen([] { return new AiFrame(lvStartTitle(), false); },
                      [](wxFrame* frame) {
                          static_cast<AiFrame*>(frame)->openFromCommandLine(vtBenchTestData("lumvar/sample.lvb"));
                          return true;
                      },
                      &shownMs);

    std::vector<VtBenchRatio> ratios = {{"frame open+save / file layer open+save", "BM_FrameOpenSave/iterations:3",
                                         "BM_FileLayerOpenSave/iterations:3"}};
    std::deque<std::string> names;
    vtRatiosBySize(ratios, names, "window open / file layer open", "BM_WindowOpen", "BM_FileLayerOpen", kWindowSizes,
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

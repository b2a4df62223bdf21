// Opening and saving a project of 2,000 cast segments through lumVar's main frame (the file read before anything
// changes, the history settled, the title and recent list set, the log window receiving the log) against the file
// layer's own open and save of the same file in the same run. Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "model/ai_wxhistory.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const int kSegments = 2000;

std::string s_folder;
std::string s_project;
AiFrame* s_frame = nullptr;

void writeProject(const std::string& path) {
    wxLogNull quiet;
    AiWxHistory history;
    CYCumulData model;
    model.m_history = &history;
    cyMakeGeneratedProject(model, kSegments, 10, 4);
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

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_frame: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    char pattern[] = "/tmp/bench_lumvar_frame_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (s_folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (s_folder + "/data").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_frame: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    s_frame = new AiFrame(lvStartTitle(), false);
    s_project = s_folder + "/generated.lvb";
    writeProject(s_project);

    const int result = vtBenchMain(argc, argv,
                                   {{"frame open+save / file layer open+save", "BM_FrameOpenSave/iterations:3",
                                     "BM_FileLayerOpenSave/iterations:3"}});
    s_frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}

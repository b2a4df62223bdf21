// Opening and saving a project of three components (200 segments, 25 states and 10 control points each) through
// hastRove's main frame (read, refresh of the panes and diagram windows, write beside and rename), against the
// model's own file open and save of the same file. The frame should add little: each ratio at most 1.2.
// Runs under Xvfb (xvfb-run).
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "hr_bench_project.h"
#include "model/hr_files.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string s_folder;
std::string s_project;
AiFrame* s_frame = nullptr;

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

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/bench_hrframe_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", s_folder.c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_hrframe: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    setAIXmlWriteIndent(1, 0);
    s_project = s_folder + "/generated.hrb";
    AIString error;
    if (!hrSaveProjectFile(*hrbench::makeProject(200), s_project.c_str(), error)) {
        std::fprintf(stderr, "bench_hrframe: %s\n", error.text());
        return 1;
    }
    s_frame = new AiFrame("bench");

    const int result = vtBenchMain(argc, argv,
                                   {{"frame open / model open", "BM_FrameOpen", "BM_ModelOpen"},
                                    {"frame save / model save", "BM_FrameSave", "BM_ModelSave"}});
    s_frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}

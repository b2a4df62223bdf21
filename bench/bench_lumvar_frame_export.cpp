// lumVar's export commands through the main frame: "Casting Data Dump A File" for 1,000 and 2,000 cast segments
// (the rebuild of every segment's dump grows with the segments), the assembly-control export through the menu
// against the export writer plus the container save of the same project in the same run, and every file export of
// the menus once on a large project of 8,000 segments (whether it needs more than the busy cursor). Runs under Xvfb
// (xvfb-run).
#include "ai_container.h"
#include "ai_prompt.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "frame/ai_frame.h"
#include "model/ai_wxhistory.h"
#include "model/cy_dump.h"
#include "model/cy_export.h"
#include "model/tests/cy_export_fixture.h"
#include "model/tests/cy_project_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const int kExportSegments = 2000;

std::string s_folder;

void onFault(const char* text) {
    std::fprintf(stderr, "prompt script: %s\n", text);
    std::abort();
}

// A frame over a generated project of n cast segments whose dumps can be rebuilt.
AiFrame* frameWithSegments(int n) {
    AiFrame* frame = new AiFrame(lvStartTitle(), false);
    cyMakeGeneratedProject(frame->model(), n, 4, 4);
    cyAddMouldFitPoints(frame->model(), "M1");
    return frame;
}

void runCommand(AiFrame* frame, int id, const std::string& path) {
    AiPromptScript script(onFault);
    script.answerText(AiPrompt_File, path.c_str());
    // The chooser asks before it replaces the file of the run before.
    if (std::filesystem::exists(path))
        script.answer(AiPrompt_YesNo, 5100);
    wxCommandEvent event(wxEVT_MENU, id);
    frame->ProcessWindowEvent(event);
}

void BM_DumpAFile(benchmark::State& state) {
    wxLogNull quiet;
    AiFrame* frame = frameWithSegments(static_cast<int>(state.range(0)));
    const std::string path = s_folder + "/dump_a.xml";
    runCommand(frame, AiFrameId_DumpAFile, path);
    if (frame->lastDumpPath() != wxString(path))
        state.SkipWithError("dump A not written");
    for (auto _ : state)
        runCommand(frame, AiFrameId_DumpAFile, path);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_DumpAFile)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

AiFrame* s_exportFrame = nullptr;

void BM_ExportThroughFrame(benchmark::State& state) {
    wxLogNull quiet;
    const std::string path = s_folder + "/frame.hrbt";
    runCommand(s_exportFrame, AiFrameId_ExportHrCompleted, path);
    if (s_exportFrame->lastExportPath() != wxString(path))
        state.SkipWithError("export not written");
    for (auto _ : state)
        runCommand(s_exportFrame, AiFrameId_ExportHrCompleted, path);
}
BENCHMARK(BM_ExportThroughFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportWriterAndSave(benchmark::State& state) {
    wxLogNull quiet;
    const std::string path = s_folder + "/writer.hrbt";
    auto once = [&]() {
        AIXmlDomTag document;
        if (!cyWriteExportToHastRove(s_exportFrame->model(), document.addChildTag(kCyExportRoot, nullptr), 0))
            return false;
        AIStringList lines;
        AIStringListCont container(&lines);
        return writeAIXmlDomObjectToContainer(&document, &container, nullptr, nullptr, nullptr) &&
               aiSaveContToFile(&lines, path.c_str(), kCyExportContainerTag, kCyExportKey).isBlank();
    };
    if (!once())
        state.SkipWithError("export writer failed");
    for (auto _ : state)
        once();
}
BENCHMARK(BM_ExportWriterAndSave)->Unit(benchmark::kMillisecond)->Iterations(5);

// The large project, made when first asked for: its 8,000 segments take a while to generate.
AiFrame* s_largeFrame = nullptr;
const int kLargeSegments = 8000;

void BM_LargeExport(benchmark::State& state, int id, const char* file) {
    wxLogNull quiet;
    if (!s_largeFrame)
        s_largeFrame = frameWithSegments(kLargeSegments);
    const std::string path = s_folder + "/" + file;
    for (auto _ : state) {
        std::filesystem::remove(path);
        runCommand(s_largeFrame, id, path);
        state.PauseTiming();
        if (!std::filesystem::exists(path))
            state.SkipWithError("nothing written");
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_LargeExport, AssemblyCompleted, AiFrameId_ExportHrCompleted, "large.hrbt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_LargeExport, AssemblyAll, AiFrameId_ExportHrAll, "large_all.hrbt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_LargeExport, Dxf, AiFrameId_ExportDxf, "large.dxf")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_LargeExport, DumpA, AiFrameId_DumpAFile, "large_a.xml")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Dump B of a project that kept a dump of every cast segment: the rebuilt ones stand in for them.
void BM_LargeDumpB(benchmark::State& state) {
    wxLogNull quiet;
    if (!s_largeFrame)
        s_largeFrame = frameWithSegments(kLargeSegments);
    CYCumulData& model = s_largeFrame->model();
    if (!model.m_castReportDumps.firstChild) {
        AIStringList lines;
        cyCastingDumpALines(model, lines, nullptr);
        AIStringListCont container(&lines);
        std::unique_ptr<AIXmlDomTag> dumps(parseAIXmlDomContainerDefault(&container, nullptr, nullptr));
        for (AIXmlDomTag* dump = dumps ? dumps->firstChild : nullptr; dump; dump = dump->nextSibling)
            model.m_castReportDumps.appendChildAsCopyOfTag(dump);
    }
    int stored = 0;
    for (const AIXmlDomTag* dump = model.m_castReportDumps.firstChild; dump; dump = dump->nextSibling)
        ++stored;
    state.counters["dumps"] = stored;
    BM_LargeExport(state, AiFrameId_DumpBFile, "large_b.xml");
}
BENCHMARK(BM_LargeDumpB)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_frame_export: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    char pattern[] = "/tmp/bench_lumvar_frame_export_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (s_folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (s_folder + "/data").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_frame_export: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    {
        wxLogNull quiet;
        s_exportFrame = frameWithSegments(kExportSegments);
    }
    const int result = vtBenchMain(
        argc, argv,
        {{"dump A file 2000 / 1000 segments", "BM_DumpAFile/2000/iterations:3", "BM_DumpAFile/1000/iterations:3"},
         {"export through frame / writer + save", "BM_ExportThroughFrame/iterations:5",
          "BM_ExportWriterAndSave/iterations:5"}});
    s_exportFrame->Destroy();
    if (s_largeFrame)
        s_largeFrame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
    return result;
}

// A resize of tirNak's main window as a user drags it, 1024 x 768 to 1366 x 768, with a generated bridge of 300 and
// 2,000 segments opened and recalculated as the program does it (its log pages filled by the calculation): the
// processor time of everything the resize causes within the next 300 ms, the toolkit's own work included. The
// reference is the same resize of an empty main window. Also the log page alone at the same resize, as a multi-line
// text control (the page before) and as the log view, holding as many lines as the frame's General page holds at 300
// and 2,000 segments (2,700 and 18,000).
#include "ai_logview.h"
#include "bench_gui.h"
#include "bridge/tests/tn_bridgegen.h"
#include "frame/ai_frame.h"
#include "model/tirnak_project.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

std::string s_folder;

// The generated bridge of n segments written into the folder; empty when it could not be written.
std::string bridgeFile(int segments) {
    TirNakProject project;
    TNBridgeGenLayout layout;
    layout.segments = segments;
    layout.groupSize = 25;
    tnGenBridgeProject(project, layout);
    AIStringList lines;
    const std::string path = s_folder + "/bridge" + std::to_string(segments) + ".tnb";
    if (!tnSaveProjectToLines(project, &lines) ||
        !aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty())
        return std::string();
    return path;
}

// Each iteration the frame back at 1024 x 768, then the measured resize to 1366 x 768.
void measureResizes(benchmark::State& state, wxFrame* frame) {
    for (auto _ : state) {
        frame->SetSize(0, 0, 1024, 768);
        vtBenchRunLoopFor(300);
        const std::clock_t processor = std::clock();
        frame->SetSize(0, 0, 1366, 768);
        vtBenchRunLoopFor(300);
        state.SetIterationTime(double(std::clock() - processor) / CLOCKS_PER_SEC);
    }
}

// segments 0: the empty main window.
void resizes(benchmark::State& state, int segments) {
    const bool logging = wxLog::EnableLogging(true);
    AiFrame* frame = new AiFrame("bench");
    AiSettings settings = frame->settings();
    settings.recalcPastOpenProject = 1;
    frame->applySettings(settings);
    frame->SetSize(0, 0, 1024, 768);
    frame->Show();
    vtBenchPaintPending();
    if (segments > 0) {
        const std::string path = bridgeFile(segments);
        if (path.empty() || !frame->openProject(path)) {
            state.SkipWithError("the project did not open");
            frame->Destroy();
            wxTheApp->ProcessIdle();
            wxLog::EnableLogging(logging);
            return;
        }
    }
    vtBenchRunLoopFor(500);
    if (segments > 0)
        state.counters["log_lines"] = frame->getLogCtrl(AiLogPage_General)->GetNumberOfLines();
    measureResizes(state, frame);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxLog::EnableLogging(logging);
}

void BM_TnWindowResize(benchmark::State& state) {
    resizes(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_TnWindowResize)
    ->Arg(0)
    ->Arg(300)
    ->Arg(2000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A frame whose client is a notebook of one log page with `lines` lines of a calculation's warnings; text: the page
// is a multi-line read-only text control, else a log view.
void logPageResizes(benchmark::State& state, bool text) {
    const int lines = static_cast<int>(state.range(0));
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "log", wxPoint(0, 0), wxSize(1024, 768));
    wxNotebook* notebook = new wxNotebook(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
    wxString all;
    for (int i = 0; i < lines; ++i)
        all << wxString::Format("Warning: segment group G%d: joint %d of segment S%d.%d is not fitted\n", i / 25,
                                i % 25, i / 25, i % 25);
    if (text) {
        wxTextCtrl* page = new wxTextCtrl(notebook, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                          wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
        notebook->AddPage(page, "General");
        page->AppendText(all);
    } else {
        AiLogView* page = new AiLogView(notebook);
        notebook->AddPage(page, "General");
        page->AppendText(all);
    }
    frame->Show();
    vtBenchRunLoopFor(1000);
    measureResizes(state, frame);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

void BM_LogPageResizeTextCtrl(benchmark::State& state) {
    logPageResizes(state, true);
}
BENCHMARK(BM_LogPageResizeTextCtrl)
    ->Arg(2700)
    ->Arg(18000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LogPageResizeLogView(benchmark::State& state) {
    logPageResizes(state, false);
}
BENCHMARK(BM_LogPageResizeLogView)
    ->Arg(2700)
    ->Arg(18000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!vtBenchStartGui("bench_tirnak_resize", wxSize(200, 200)))
        return 0;
    char pattern[] = "/tmp/bench_tirnak_resize_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (s_folder + "/config").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(s_folder);
    return 0;
}

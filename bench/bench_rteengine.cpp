// Recording into the release-test engine: 2,000 and 20,000 Misc items, each logged, appended to the item grid
// and shown as the current item. The time per item must not grow with the recording (the display touches the
// new row and the previous current row only); the plain item list is the reference. Needs a display (run it
// under xvfb-run); without one it says so and ends successfully.
#include "ai_guireleasetestengine.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

wxFrame* s_frame = nullptr;

void BM_EngineRecordMisc(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        AiTestEngineFrame* engine = new AiTestEngineFrame(s_frame, nullptr);
        engine->setMode(AiTEMode_Rec);
        state.ResumeTiming();
        for (int i = 0; i < n; i++)
            engine->miscAction(AiGTE_Misc, "Cmd", "some data of a command", nullptr);
        state.PauseTiming();
        delete engine;
        state.ResumeTiming();
    }
    state.counters["per_item"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ItemListAppend(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        AiGTEItemList list;
        for (int i = 0; i < n; i++)
            list.append(AiGTE_Misc, -1, "Cmd", "some data of a command", nullptr);
        benchmark::DoNotOptimize(list.m_last);
    }
    state.counters["per_item"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_EngineRecordMisc)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListAppend)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_rteengine: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char name[] = "bench_rteengine";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_rteengine: wx could not start, skipped\n");
        return 0;
    }
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_rteengine", wxPoint(0, 0), wxSize(800, 600));
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Per item: 20,000 against 2,000 (1 is linear; the target is below 2), for the engine and the plain list.
    for (const char* bench : {"BM_EngineRecordMisc", "BM_ItemListAppend"}) {
        const std::string small = std::string(bench) + "/2000";
        const std::string large = std::string(bench) + "/20000";
        if (reporter.times.count(small) && reporter.times.count(large) && reporter.times[small] > 0)
            printf("ratio per item 20000 / 2000 %-22s %6.2f\n", bench,
                   reporter.times[large] / 10.0 / reporter.times[small]);
    }
    benchmark::Shutdown();
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

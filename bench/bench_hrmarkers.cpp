// The marker dialog with 500 and 2,000 markers of the four types on three components of 400 segments: open, one
// cell edit (every row recoloured), the stages shown (table read back, links rebuilt, the stages dialog laid out)
// and OK, against updateMarkerLinks on the same markers. The dialog should grow linearly: 2,000 markers within 4.5
// times 500. Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "dialogs/hr_markerdialog.h"
#include "dialogs/hr_markerlinkdialogs.h"
#include "hr_bench_project.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>

namespace {

// Two benchmarks share one project and one parent frame, which main creates once wx has been
// started by hand. Each refills the project's markers through prepare before its timed loop, so
// building them is not measured. The ratio rows in main refer to the benchmarks by registered name
// and argument, so a changed name or Arg must be changed there too.
constexpr int kSegments = 400;
constexpr int kTimeItems = 10;

std::unique_ptr<HrvData> s_project;
wxFrame* s_frame = nullptr;

// n markers, the four types in turn, linked across the three components.
HRMarkerArray makeMarkers(int n) {
    HRMarkerArray markers;
    const char* compos[3] = {"North", "Middle", "South"};
    for (int i = 0; i < n; ++i) {
        HRMarker m;
        m.Name.appendFormat("M%d", i + 1);
        m.Type = i % 4;
        m.Pos.set(0.01 * i, 0.5, 0.25);
        m.Compo = compos[i % 3];
        // 7 and 400 share no factor, so the first 400 markers fall on 400 different segments
        // before a name repeats. For i = 58, 406 % 400 = 6 gives S7.
        m.Seg.appendFormat("S%d", 1 + (i * 7) % kSegments);
        m.Cp.appendFormat("P%d", 1 + i % 10);
        // T1 to T10 are the names main gives the items of TimeList; both loops count with
        // kTimeItems so that each reference has its item.
        m.RefName.appendFormat("T%d", 1 + i % kTimeItems);
        m.StEn = i % 2;
        markers.append(m);
    }
    return markers;
}

void prepare(int n) {
    s_project->Markers = makeMarkers(n);
}

void BM_MarkerDialog(benchmark::State& state) {
    prepare(static_cast<int>(state.range(0)));
    AiSizePos place;
    for (auto _ : state) {
        HrvMarkerDialog dialog(s_frame, s_project.get(), &place);
        dialog.buildLayout();
        HrvMarkerGrid* grid = dialog.grid();
        // SetCellValue does not send the event that typing in the cell would, so dataChanged is
        // called by hand.
        grid->SetCellValue(0, HRMarkerCol_Comment, "edited");
        grid->dataChanged();
        readMarkersFromGrid(grid);
        s_project->updateMarkerLinks(&grid->markers());
        AIString current;
        AiSizePos stagesPlace;
        // Declared after its parent dialog and the locals it points to, so it is destroyed before
        // them when the iteration ends.
        HrvMarkerShowStagesDialog stages(&dialog, &stagesPlace, s_project.get(), &current, &grid->markers());
        stages.buildLayout();
        if (!dialog.acceptDialog())
            state.SkipWithError("OK refused");
        benchmark::DoNotOptimize(s_project->Markers.count());
    }
}
BENCHMARK(BM_MarkerDialog)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_UpdateMarkerLinks(benchmark::State& state) {
    prepare(static_cast<int>(state.range(0)));
    // The links are rebuilt in a copy taken before the timing starts.
    HRMarkerArray markers = s_project->Markers;
    for (auto _ : state)
        benchmark::DoNotOptimize(s_project->updateMarkerLinks(&markers));
}
BENCHMARK(BM_UpdateMarkerLinks)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    // wx is given the program name alone, which leaves the benchmark options in argv to
    // vtBenchMain.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_hrmarkers: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    s_project = hrbench::makeProject(kSegments);
    for (int t = 0; t < kTimeItems; ++t) {
        HRTimeHistItem item;
        item.Name.appendFormat("T%d", t + 1);
        item.setStageCount(5);
        for (int k = 0; k < 5; ++k)
            item.Stages[static_cast<size_t>(k)].Day = 10 * k;
        s_project->TimeList.push_back(item);
    }
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench");

    const int result =
        vtBenchMain(argc, argv,
                    {{"dialog 2000 / dialog 500 markers", "BM_MarkerDialog/2000", "BM_MarkerDialog/500"},
                     {"dialog / updateMarkerLinks, 500", "BM_MarkerDialog/500", "BM_UpdateMarkerLinks/500"},
                     {"dialog / updateMarkerLinks, 2000", "BM_MarkerDialog/2000", "BM_UpdateMarkerLinks/2000"},
                     {"updateMarkerLinks 2000 / 500", "BM_UpdateMarkerLinks/2000", "BM_UpdateMarkerLinks/500"}});
    s_frame->Destroy();
    s_project.reset();
    // Destroy only queues a top-level window for deletion; this idle pass deletes it while wx is
    // still up.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

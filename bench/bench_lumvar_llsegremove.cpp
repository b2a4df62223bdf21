// The dialog that removes cast segments from their moulds, filled and accepted on 1,000 and 2,000 segments,
// beside the walk over the model that finds the offered segments and sets their flags. Both walk the list once or
// twice, so twice the segments should take about twice the time. The dialog benchmark needs a display (run it
// under xvfb-run); without one only the walk runs.
#include "bench_ratio.h"
#include "setup/cy_llsegremove.h"
#include "setup/tests/cy_bhbyseg_testdata.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

wxFrame* s_frame = nullptr;

// n segments: most cast in a mould, every fifth still on its casting curve, every seventh with no mould named.
void makeSegments(FinSegmentList& list, int n) {
    for (int i = 0; i < n; ++i) {
        AIString name;
        name.appendFormat("S%d", i);
        FinSegment* seg = addCastSegment(list, i, name.text(), 3.0 * i, 3.0 * i + 3.0);
        seg->m_mouldName = i % 7 == 0 ? "" : "SL1";
        if (i % 5 == 0)
            seg->m_state = FinSegState_CastingCurve;
        seg->m_longLineHideFlag = i % 2;
    }
}

void BM_LLSegRemoveWalk(benchmark::State& state) {
    FinSegmentList list;
    makeSegments(list, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int offered = 0;
        for (const FinSegment* s : list)
            offered += cyOfferedForMouldRemoval(s) ? 1 : 0;
        int row = 0;
        for (FinSegment* s : list)
            if (cyOfferedForMouldRemoval(s))
                s->m_longLineHideFlag = (row++ + offered) % 2;
        benchmark::DoNotOptimize(offered);
    }
}

void BM_LLSegRemoveDialog(benchmark::State& state) {
    FinSegmentList list;
    makeSegments(list, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AiLongLineSegRemoveDialog* dialog =
            new AiLongLineSegRemoveDialog(s_frame, "Remove Casted Segments from Moulds", &list, nullptr);
        dialog->buildLayout();
        benchmark::DoNotOptimize(dialog->acceptDialog());
        dialog->Destroy();
    }
}

} // namespace

BENCHMARK(BM_LLSegRemoveWalk)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    bool gui = display && *display;
    if (gui) {
        wxApp::SetInstance(new wxApp);
        int wxArgc = 1;
        char name[] = "bench_lumvar_llsegremove";
        char* wxArgv[] = {name, nullptr};
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
    }
    if (gui) {
        s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_llsegremove", wxPoint(0, 0), wxSize(800, 600));
        s_frame->Show();
        benchmark::RegisterBenchmark("BM_LLSegRemoveDialog", BM_LLSegRemoveDialog)
            ->Arg(1000)
            ->Arg(2000)
            ->Unit(benchmark::kMicrosecond);
    } else {
        printf("bench_lumvar_llsegremove: no display, the dialog benchmark is skipped (run it under xvfb-run)\n");
    }
    const int result = vtBenchMain(argc, argv,
                                   {{"dialog 2000 / 1000", "BM_LLSegRemoveDialog/2000", "BM_LLSegRemoveDialog/1000"},
                                    {"walk 2000 / 1000", "BM_LLSegRemoveWalk/2000", "BM_LLSegRemoveWalk/1000"},
                                    {"dialog / walk, 1000", "BM_LLSegRemoveDialog/1000", "BM_LLSegRemoveWalk/1000"},
                                    {"dialog / walk, 2000", "BM_LLSegRemoveDialog/2000", "BM_LLSegRemoveWalk/2000"}});
    if (gui) {
        s_frame->Destroy();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}

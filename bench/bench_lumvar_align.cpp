// The alignment pane prepared for one segment of 40 control points and 10 global points, tables refilled, in
// projects of 500 and 2,000 segments in the same run. Nothing of the preparation walks the project, so both take
// about the same time (a ratio near 1). Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "cy_bridge.h"
#include "cy_cumuldata.h"
#include "cy_project_fixture.h"
#include "cy_segstate.h"
#include "cy_setaligntab.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

int countControlPoints(const FinSegment& seg) {
    int n = 0;
    for (int i = 0; i < seg.countSub(); ++i)
        n += seg.sub(i).m_cps.count();
    return n;
}

void BM_PrepareAndRefill(benchmark::State& state) {
    wxLogNull quiet;
    const int segments = int(state.range(0));
    CYCumulData model;
    // Four sub-segments of ten control points: 40 per segment.
    cyMakeGeneratedProject(model, segments, 4, 10);
    FinSegment* seg = cyFindSegmentByIndex(model.m_castYard.m_segments, segments / 2);
    if (!seg || countControlPoints(*seg) != 40) {
        state.SkipWithError("the segment does not hold 40 control points");
        return;
    }
    seg->m_cpPosGlobPointAll.clear();
    for (int i = 0; i < 10; ++i) {
        CpPosGlobPoint* point = seg->m_cpPosGlobPointAll.appendNew();
        point->m_name.appendFormat("GP%d", i);
        point->m_posIdeal = AiPoint3D(3.0 * seg->m_segIndex + 0.2 * i, 0.5, 1.0);
    }
    CYMould* mould = model.m_castYard.m_moulds.appendNew();
    mould->m_name = "SL";
    seg->m_mouldName = "SL";
    seg->setState(FinSegState_SettingOutConf);
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Set alignments", wxPoint(0, 0), wxSize(760, 900));
    SetAlignTab* tab = new SetAlignTab(window, &model);
    CYAlignMask mask;
    mask.m_modes[0] = mask.m_modes[1] = CYBHPlaneMode_ByCp;
    BridgeInfo* bridge = &model.m_bridges.first()->item;
    for (auto _ : state) {
        tab->prepareForSegment(bridge, seg, AIStringList(), mask, false);
        tab->refillTables();
    }
    state.SetItemsProcessed(state.iterations());
    delete window;
}
BENCHMARK(BM_PrepareAndRefill)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_align: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_align: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    const int result =
        vtBenchMain(argc, argv,
                    {{"2,000 segments / 500 segments (1 expected)", "BM_PrepareAndRefill/2000/iterations:20",
                      "BM_PrepareAndRefill/500/iterations:20"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// The alignment pane prepared for one segment of 40 control points and 10 global points, tables refilled, in
// projects of 500 and 2,000 segments in the same run. Nothing of the preparation walks the project, so both take
// about the same time (a ratio near 1). Beside it the realignment of 50 and 200 segments prepared in a mould
// (automatic preparation and commit with the survey sheet), timed per segment. Runs under Xvfb (xvfb-run).
#include "align/cy_setaligntab.h"
#include "bench_ratio.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// The realignment after a mould changed: n segments prepared in it, each prepared automatically and committed with
// its survey sheet, in a project of 2,000 segments. The time reported is per segment, so 200 and 50 should match.
void BM_RealignPrepared(benchmark::State& state) {
    wxLogNull quiet;
    const int prepared = int(state.range(0));
    CYCumulData model;
    cyMakeGeneratedProject(model, 2000, 4, 10);
    CYMould* mould = model.m_castYard.m_moulds.appendNew();
    mould->m_name = "SL";
    mould->m_mouldPoints.append("M1", AiPoint3D(0.5, -1.0, 0.2));
    mould->m_mouldPoints.append("M2", AiPoint3D(0.5, 1.0, 0.2));
    std::vector<FinSegment*> segments;
    AIStringList occupied;
    for (int i = 0; i < prepared; ++i) {
        FinSegment* seg = cyFindSegmentByIndex(model.m_castYard.m_segments, 100 + i);
        if (!seg) {
            state.SkipWithError("segment missing");
            return;
        }
        seg->m_mouldName = "SL";
        seg->setState(FinSegState_AlignMould);
        segments.push_back(seg);
        occupied.append("SL", 0);
    }
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Set alignments", wxPoint(0, 0), wxSize(760, 900));
    SetAlignTab* tab = new SetAlignTab(window, &model);
    BridgeInfo* bridge = &model.m_bridges.first()->item;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (FinSegment* seg : segments) {
            tab->prepareForSegment(bridge, seg, occupied, CYAlignMask(), true);
            if (!tab->buildSurveySheet(false))
                state.SkipWithError("the commit failed");
            tab->reset();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / prepared);
    }
    state.SetItemsProcessed(state.iterations() * prepared);
    delete window;
}
BENCHMARK(BM_RealignPrepared)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
                      "BM_PrepareAndRefill/500/iterations:20"},
                     {"realign per segment, 200 / 50 (at most 1.3)", "BM_RealignPrepared/200/iterations:3/manual_time",
                      "BM_RealignPrepared/50/iterations:3/manual_time"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

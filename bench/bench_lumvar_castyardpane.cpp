// The casting-yard pane's refresh of its six lists with 200 and 2,000 items in all (the per-row time should stay
// about the same), and the in-use check of a delete (every segment from the mould state on) against the count of
// segments in the mould over the same 2,000 segments. Runs under Xvfb (xvfb-run).
#include "bench_gui.h"
#include "bench_ratio.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "setup/ai_castyardtab.h"

#include <benchmark/benchmark.h>


namespace {

wxFrame* s_frame = nullptr;

// n items in all, a sixth of each kind, with names of their own.
void fillYard(CYCumulData& model, int n) {
    CYCastYardData& yard = model.m_castYard;
    for (int i = 0; i < n; ++i) {
        AIString name;
        name.appendFormat("Item %d", i);
        switch (i % 6) {
            case 0: {
                CYMould* mould = yard.m_moulds.appendNew();
                mould->m_name = name;
                mould->m_longLineCast = i % 12 == 0 ? 1 : 0;
                mould->m_bhSys.origin.set(i, 0.5 * i, 0.25);
                break;
            }
            case 1:
                yard.m_jointBulkheads.appendNew()->m_name = name;
                break;
            case 2: {
                CYSurveyStation* station = yard.m_surveyStations.appendNew();
                station->m_name = name;
                station->m_sys.origin.set(-i, i, 1.6);
                break;
            }
            case 3:
                yard.m_guidePipes.appendNew()->m_name = name;
                break;
            case 4:
                yard.m_castCrews.appendNew()->m_name = name;
                break;
            default:
                yard.m_survTeams.appendNew()->m_name = name;
        }
    }
}

void BM_CastYardRefresh(benchmark::State& state) {
    CYCumulData model;
    fillYard(model, static_cast<int>(state.range(0)));
    AiCastYardTab* tab = new AiCastYardTab(s_frame, &model);
    // The first refill makes the rows; the timed ones rewrite them, as after each command.
    tab->refresh();
    for (auto _ : state)
        tab->refresh();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    tab->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_CastYardRefresh)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// 2,000 segments in every state, a third of them naming the mould.
void makeSegments(CYCumulData& model) {
    for (int i = 0; i < 2000; ++i) {
        FinSegment* seg = new FinSegment(3.0, 1, i);
        seg->m_state = i % 7;
        seg->m_mouldName = i % 3 == 0 ? "M1" : "M2";
        model.m_castYard.m_segments.append(seg);
    }
}

void BM_DeleteInUseCheck(benchmark::State& state) {
    CYCumulData model;
    makeSegments(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.countEquipmentNamed(CYEquipment_Mould, "M1"));
}
BENCHMARK(BM_DeleteInUseCheck)->Unit(benchmark::kMicrosecond);

void BM_CountSegmentsInMould(benchmark::State& state) {
    CYCumulData model;
    makeSegments(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.countSegmentsInMould("M1"));
}
BENCHMARK(BM_CountSegmentsInMould)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_lumvar_castyardpane", wxSize(1000, 700));
    if (!s_frame)
        return 0;
    // Rows grow ten times: the refresh of 2,000 within 15 times that of 200 keeps the per-row time within 1.5x.
    const int result =
        vtBenchMain(argc, argv,
                    {{"refresh 2000 / 200 items (per row: / 10)", "BM_CastYardRefresh/2000", "BM_CastYardRefresh/200"},
                     {"delete in-use check / count in mould", "BM_DeleteInUseCheck", "BM_CountSegmentsInMould"}});
    vtBenchStopGui(s_frame);
    return result;
}

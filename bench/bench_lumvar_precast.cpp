// The pre-cast survey pane with 50 and 500 global points, lines and target lines each: preparing it for a segment,
// the whole evaluation of an accepted survey (the report answered at once) and, apart, filling the three tables
// (their share of both). Per row, the evaluation at 500 should cost about what it costs at 50. Needs a display
// (run under xvfb-run).
#include "ai_reltestengifa.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/cy_fitmouldgrid.h"
#include "survey/cy_precastsurvtab.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <wx/app.h>
#include <wx/dialog.h>

namespace {

// Measures the pre-cast pane on one fixture segment whose three item lists have n entries each,
// while the mould and conjugate points stay at four. newPane brings a pane to the state the
// benchmarks start from: prepared for the segment, with the ideal values set. The evaluation opens
// a modal report, so its answer has to be queued before every call. Projects are cached by size
// and shared, so whatever a benchmark changes in the segment is there for the next one.
wxFrame* s_frame = nullptr;

// The fixture's segment S2 in its mould with n global points, n global lines and n target lines.
struct PreCastProject {
    // Starts from the fixture and replaces the segment's point and line lists, so that n alone
    // decides the number of rows.
    explicit PreCastProject(int n) {
        model.m_history = &history;
        cyMakeFixtureProject(model);
        model.m_settings.NumberOfDigits = 6;
        BridgeInfo& bridge = model.m_bridges.first()->item;
        model.m_currentBridge = nullptr; // no dump: the queue is not what is measured
        segment = bridge.finSegmentAt(2);
        segment->m_state = FinSegState_AlignMould;
        segment->m_preCastSurveys.clear();
        const AiPoint3D mould[4] = {AiPoint3D(10.0, 1.0, 1.0), AiPoint3D(10.0, 3.0, 1.0), AiPoint3D(10.2, 2.0, 2.5),
                                    AiPoint3D(10.1, 2.5, 0.2)};
        segment->m_slMouldCpList.clear();
        for (const AiPoint3D& p : mould)
            segment->m_slMouldCpList.appendNew()->m_posIdeal = p;
        segment->m_cpPosPreSegAll.clear();
        const AiPoint3D conj[4] = {AiPoint3D(0, -1, 1), AiPoint3D(0, 1, 1), AiPoint3D(0, 0, 2.2),
                                   AiPoint3D(0.1, 0.3, 0.1)};
        for (const AiPoint3D& p : conj)
            segment->m_cpPosPreSegAll.appendNew()->m_pos = p;
        segment->m_cpPosGlobPointAll.clear();
        segment->m_cpPosGlobLinesAll.clear();
        segment->m_cpPosTargLinesAll.clear();
        // Items lie 0.01 apart, so the last of 500 global points has x = 6.0 + 4.99 = 10.99. Names
        // carry the index and are unique within their list.
        for (int i = 0; i < n; ++i) {
            CpPosGlobPoint* p = segment->m_cpPosGlobPointAll.appendNew();
            p->m_name.appendFormat("G%d", i);
            p->m_posIdeal = AiPoint3D(6.0 + 0.01 * i, 0.5, 1.0);
            CpPosGlobLines* line = segment->m_cpPosGlobLinesAll.appendNew();
            line->m_name.appendFormat("L%d", i);
            line->m_pipeName = "Pipe A";
            line->m_posIdeal1 = AiPoint3D(6.0, 0.01 * i, 0.5);
            line->m_posIdeal2 = AiPoint3D(7.0, 0.01 * i, 0.5);
            CpPosTargLines* t = segment->m_cpPosTargLinesAll.appendNew();
            t->m_name.appendFormat("T%d", i);
            t->m_pipeName = "Pipe A";
            t->m_posIdeal1PC = AiPoint3D(0.5, 0.01 * i, 0.3);
            t->m_posIdeal2 = AiPoint3D(8.0, 0.01 * i, 0.3);
        }
    }

    // Must stay ahead of the model, which holds its address and is therefore destroyed first.
    CYTestHistory history;
    CYCumulData model;
    FinSegment* segment = nullptr;
};

std::map<int, std::unique_ptr<PreCastProject>> s_projects;

PreCastProject& project(int n) {
    std::unique_ptr<PreCastProject>& p = s_projects[n];
    if (!p)
        p.reset(new PreCastProject(n));
    return *p;
}

// The casting report is answered with OK as soon as it shows.
void answerReportOk() {
    // CallAfter only queues the lambda; it runs once an event loop turns, which here is the loop
    // of the modal report itself. Called after the evaluation it would come too late, since the
    // open dialog blocks that call. The modal check matters because EndModal is meant for dialogs
    // shown with ShowModal.
    wxTheApp->CallAfter([] {
        for (wxWindow* w : wxTopLevelWindows)
            if (wxDialog* d = dynamic_cast<wxDialog*>(w))
                if (d->IsModal())
                    d->EndModal(5100);
    });
}

PreCastSurvTab* newPane(PreCastProject& p) {
    PreCastSurvTab* pane = new PreCastSurvTab(s_frame, &p.model);
    pane->SetSize(s_frame->GetClientSize());
    pane->prepareStep(p.segment);
    // Needs the prepared segment, so it comes after prepareStep.
    pane->onCommand(CYPreCastId_SetIdeal);
    return pane;
}

void BM_PrepareStep(benchmark::State& state) {
    PreCastProject& p = project(static_cast<int>(state.range(0)));
    PreCastSurvTab* pane = newPane(p);
    // The same pane is prepared again each time; creating it and setting the ideal values are not
    // timed.
    for (auto _ : state)
        pane->prepareStep(p.segment);
    delete pane;
}

void BM_Evaluate(benchmark::State& state) {
    PreCastProject& p = project(static_cast<int>(state.range(0)));
    PreCastSurvTab* pane = newPane(p);
    bool ok = false;
    for (auto _ : state) {
        // One answer per evaluation: each queued call runs once. The time therefore includes
        // showing and closing the report.
        answerReportOk();
        ok = pane->evaluatePreCastSurvey();
        benchmark::DoNotOptimize(ok);
    }
    if (!ok)
        state.SkipWithError("the evaluation failed");
    delete pane;
}

void BM_FillTables(benchmark::State& state) {
    PreCastProject& p = project(static_cast<int>(state.range(0)));
    PreCastSurvTab* pane = newPane(p);
    // Refills tables that newPane has already filled, so this is the cost of writing the rows
    // without the rest of the preparation.
    for (auto _ : state) {
        pane->fillGlobPosTable();
        pane->fillGlobLineTable();
        pane->fillTargLineTable();
    }
    delete pane;
}

} // namespace

int main(int argc, char** argv) {
    // Without a frame the program ends with 0 and measures nothing, so a machine without a display
    // does not report a failure.
    s_frame = vtBenchStartGui("bench_lumvar_precast", wxSize(1000, 800));
    if (!s_frame)
        return 0;
    for (auto* bm : {benchmark::RegisterBenchmark("BM_PrepareStep", BM_PrepareStep),
                     benchmark::RegisterBenchmark("BM_Evaluate", BM_Evaluate),
                     benchmark::RegisterBenchmark("BM_FillTables", BM_FillTables)})
        bm->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
    // For the 10x rows pairs a ratio of 10 means equal cost per row: 3 ms at 50 and 30 ms at 500
    // give 10. The table fill pairs are shares, where 0.25 would be a quarter of the whole.
    const int result =
        vtBenchMain(argc, argv,
                    {{"evaluation 500 / 50 items (10x rows)", "BM_Evaluate/500", "BM_Evaluate/50"},
                     {"prepareStep 500 / 50 items (10x rows)", "BM_PrepareStep/500", "BM_PrepareStep/50"},
                     {"table fill / prepareStep, 500 items", "BM_FillTables/500", "BM_PrepareStep/500"},
                     {"table fill / evaluation, 500 items", "BM_FillTables/500", "BM_Evaluate/500"}});
    // The models are released before the GUI is stopped, not during static destruction.
    s_projects.clear();
    vtBenchStopGui(s_frame);
    return result;
}

// Recalculation of a project of 500 parameter items and 500 draw items: a full pass (the first after reading
// and a repeated one), and the incremental pass after an edit of the first parameter item, against the full one.
//
// Parameter item i (prefix "p<i>_") holds a = i + 1 and b = a * 2. Draw item i uses the values of parameter
// items i and i - 1, so each parameter item is used by two draw items (a chain through the project); in the
// incremental runs the first `dependants` draw items use the first parameter item as well.
#include "bench_ratio.h"
#include "model/baseitem_drawitem.h"
#include "model/baseitem_params.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int kItems = 500;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

std::unique_ptr<TirNakProject> makeProject(int dependants) {
    std::unique_ptr<TirNakProject> project(new TirNakProject);
    for (int i = 0; i < kItems; ++i) {
        ProjBaseItem* item = project->appendProjItem(ProjBaseItem_Params);
        item->m_name.appendFormat("P%d", i);
        BIParams& params = *item->m_biParams;
        params.m_preName.appendFormat("p%d_", i);
        params.m_paramTable.resize(2);
        params.m_paramTable.m_params[0].m_name = "a";
        params.m_paramTable.m_params[0].m_formula.m_text.appendFormat("%d + 1", i);
        params.m_paramTable.m_params[1].m_name = "b";
        params.m_paramTable.m_params[1].m_formula.m_text = "a * 2";
    }
    for (int i = 0; i < kItems; ++i) {
        ProjBaseItem* item = project->appendProjItem(ProjBaseItem_DrawItem);
        item->m_name.appendFormat("D%d", i);
        TNParamTable& rows = item->m_biDrawItem->m_paramTable;
        int previous = i > 0 ? i - 1 : 0;
        AIString& textSize = rows.findParam("TextSize")->m_formula.m_text;
        textSize.clear();
        textSize.appendFormat("p%d_a * 0.001 + p%d_b * 0.0001", i, previous);
        if (i < dependants)
            rows.findParam("OrigX")->m_formula.m_text = "p0_b / 2";
        rows.findParam("OrigY")->m_formula.m_text = "TextSize * 10";
    }
    return project;
}

void fullRecalc(TirNakProject& project) {
    project.setRecalcAll(true);
    project.preCalcProject(true);
    project.setRecalcAll(false);
}

void BM_RecalcFull(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    std::unique_ptr<TirNakProject> project = makeProject(0);
    for (auto _ : state)
        fullRecalc(*project);
    if (!project->m_paramTrees.m_validParamValueTree ||
        project->m_itemLists[ProjBaseItem_DrawItem].m_tail->m_item->m_validState != BIValidState_Valid)
        state.SkipWithError("project did not calculate");
    aiSetLogSink(previous);
    state.SetItemsProcessed(state.iterations() * 2 * kItems);
}

// The first All after the project was read: every item starts its local values from nothing.
void BM_RecalcFullFirst(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TirNakProject> project = makeProject(0);
        state.ResumeTiming();
        fullRecalc(*project);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    aiSetLogSink(previous);
    state.SetItemsProcessed(state.iterations() * 2 * kItems);
}

// The first parameter item is edited and accepted, then the Update command runs.
void BM_RecalcIncremental(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    const int dependants = static_cast<int>(state.range(0));
    std::unique_ptr<TirNakProject> project = makeProject(dependants);
    fullRecalc(*project);
    ProjBaseItem* first = project->m_itemLists[ProjBaseItem_Params].m_head->m_item;
    int edit = 0;
    int recalculated = 0;
    for (auto _ : state) {
        first->m_biParams->m_paramTable.m_params[0].m_formula.m_text = (++edit % 2) ? "2" : "1";
        first->preCalc(project.get());
        project->inUpToDateSuccessingItems(first, ProjBaseItem_Params);
        project->preCalcProject(false);
        project->setRecalcAll(false);
        recalculated = project->m_changeRecord.m_alteredItems.count(-1);
    }
    // Draw items 0 and 1 through the chain, and the dependants.
    int expected = dependants > 2 ? dependants : 2;
    if (recalculated != expected)
        state.SkipWithError("unexpected number of recalculated items");
    state.counters["recalculated"] = recalculated;
    aiSetLogSink(previous);
}

BENCHMARK(BM_RecalcFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcFullFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcIncremental)->Arg(0)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

VT_BENCH_MAIN({{"incremental (2 dependants) / full", "BM_RecalcIncremental/0", "BM_RecalcFull"},
               {"incremental (50 dependants) / full", "BM_RecalcIncremental/50", "BM_RecalcFull"},
               {"incremental (500 dependants) / full", "BM_RecalcIncremental/500", "BM_RecalcFull"}})

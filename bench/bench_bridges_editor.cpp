// The bridges editor on a generated bridge of 500 segments with pre-camber and two global points per segment:
// opening it (every page filled, the pre-camber and global tables resolved and coloured) plus its Accept (every
// page stored, the bridge recalculated) against the bridge's recalculation alone. Opening is mostly the toolkit
// building the windows, which costs as much without a bridge; Reset (the same filling with the windows kept) plus
// Accept shows the part that grows with the bridge. And the joint alignment
// calculator over every joint of bridges of 500 and 2,000 segments, one row per joint: faces and joints are found
// through indexes built once, so the time per joint stays the same. Needs a display (run it under xvfb-run); without
// one it says so and ends successfully.
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_editbridges.h"
#include "edit/ai_jointdircalc.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "model/bi_treenode.h"
#include "model/proj_baseitem.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

AiFrame* s_frame = nullptr;
wxWindow* s_host = nullptr;

ProjBaseItem* bridgeItem() {
    return s_frame->getProject()->getBaseItem(ProjBaseItem_Bridges, AIString("Bridge"));
}

AiProjItemData* bridgeNode() {
    return s_frame->getTree()->findNodeOfItem(bridgeItem());
}

void fillProject(TirNakProject& project, int segments) {
    TNBridgeGenLayout layout;
    layout.segments = segments;
    layout.groupSize = 25;
    layout.controlPoints = true;
    tnGenBridgeProject(project, layout);
}

void BM_BridgesEditorOpenAccept(benchmark::State& state) {
    AiProjItemData* node = bridgeNode();
    for (auto _ : state) {
        AiEditBridges* editor = new AiEditBridges(nullptr, s_host, node);
        editor->storeData();
        state.PauseTiming();
        editor->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

// The parts: the windows alone (no item), Reset (every page refilled, windows kept), Accept alone.
void BM_BridgesEditorOpenEmpty(benchmark::State& state) {
    for (auto _ : state) {
        AiEditBridges* editor = new AiEditBridges(nullptr, s_host, nullptr);
        state.PauseTiming();
        editor->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

void BM_BridgesEditorReload(benchmark::State& state) {
    AiEditBridges* editor = new AiEditBridges(nullptr, s_host, bridgeNode());
    for (auto _ : state)
        editor->loadData();
    editor->Destroy();
}

void BM_BridgesEditorAccept(benchmark::State& state) {
    AiEditBridges* editor = new AiEditBridges(nullptr, s_host, bridgeNode());
    for (auto _ : state)
        editor->storeData();
    editor->Destroy();
}

void BM_BridgeRecalc(benchmark::State& state) {
    AiProjItemData* node = bridgeNode();
    for (auto _ : state)
        node->recalcItem(true);
}

// Per size: a bridge project built once, and rows from the start to the end face of each segment, one joint each.
struct JointDirCase {
    TirNakProject project;
    ProjBaseItem* item = nullptr;
    JointDirData rows;
};

JointDirCase& jointDirCase(int segments) {
    static std::map<int, std::unique_ptr<JointDirCase>> cases;
    std::unique_ptr<JointDirCase>& c = cases[segments];
    if (c)
        return *c;
    c.reset(new JointDirCase);
    fillProject(c->project, segments);
    c->item = c->project.getBaseItem(ProjBaseItem_Bridges, AIString("Bridge"));
    AiJointDirCalc calc(*c->item->m_biBridges);
    const int faces = static_cast<int>(calc.faceNames().size()) / 2;
    c->rows.resize(faces);
    for (int k = 0; k < faces; ++k) {
        JointDirRecord& row = c->rows.m_records[k];
        row.m_text[0] = calc.faceNames()[2 * k];
        row.m_text[1] = "CPAs";
        row.m_text[2] = calc.faceNames()[2 * k + 1];
        row.m_text[3] = "CPAe";
        row.m_text[4] = calc.jointNames()[k];
        row.m_text[5] = calc.jointNames()[k];
    }
    return *c;
}

void BM_JointDirCalculate(benchmark::State& state) {
    JointDirCase& c = jointDirCase(static_cast<int>(state.range(0)));
    AiJointDirCalc calc(*c.item->m_biBridges);
    AiJointDirResult result;
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.calculate(c.rows, &result));
    if (!result.m_error.isEmpty())
        state.SkipWithError(result.m_error.text());
    state.counters["joints"] = calc.jointCount();
}

} // namespace

BENCHMARK(BM_BridgesEditorOpenAccept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgesEditorOpenEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgesEditorReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgesEditorAccept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeRecalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointDirCalculate)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TnGuiBench gui("bench_bridges_editor");
    if (!gui.started())
        return 0;
    TirNakProject project;
    fillProject(project, 500);
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
            project.m_folderRoots[type].appendChild(BITreeNode_Item)->m_name = node->m_item->m_name;
    s_frame = gui.openProject(project);
    if (!s_frame || !bridgeNode())
        return 1;
    if (bridgeItem()->m_validState != BIValidState_Valid)
        printf("bench_bridges_editor: the bridge does not build\n");
    s_host = gui.host();

    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto open = reporter.times.find("BM_BridgesEditorOpenAccept");
    const auto recalc = reporter.times.find("BM_BridgeRecalc");
    const auto reload = reporter.times.find("BM_BridgesEditorReload");
    const auto accept = reporter.times.find("BM_BridgesEditorAccept");
    const auto empty = reporter.times.find("BM_BridgesEditorOpenEmpty");
    const auto end = reporter.times.end();
    if (open != end && recalc != end && recalc->second > 0)
        printf("ratio %-40s %6.2f\n", "Bridges editor open + Accept / recalc", open->second / recalc->second);
    // What grows with the bridge: the pages filled and stored, beside the windows that cost the same for any bridge.
    if (reload != end && accept != end && recalc != end && recalc->second > 0)
        printf("ratio %-40s %6.2f\n", "Bridges editor Reset + Accept / recalc",
               (reload->second + accept->second) / recalc->second);
    if (empty != end && open != end && open->second > 0)
        printf("share %-40s %6.2f\n", "windows alone / open + Accept", empty->second / open->second);
    vtPrintPerSegment(reporter, "BM_JointDirCalculate", {500, 2000});
    benchmark::Shutdown();
    return 0;
}

// The control area's refreshes with compare active: the full refresh after a project was opened and the info grid's
// refill after a display change, for 20 and 80 components (25 segments, 60 visible states each), beside the model
// calls they make (each component's visible states parsed and matched for base and compare, and the state texts).
// Both should stay near the model calls and grow linearly (80 within 4.5 times 20). Needs a display: run it under
// xvfb-run.
#include "bench_gui.h"
#include "bench_ratio.h"
#include "frame/ai_controlarea.h"
#include "model/hr_data.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSegments = 25;
constexpr int kStates = 60;
wxFrame* s_frame = nullptr;

std::unique_ptr<HrvData> makeProject(int components) {
    auto h = std::make_unique<HrvData>();
    for (int i = 0; i < components; ++i) {
        auto c = std::make_unique<AComponent>();
        c->Name.appendFormat("Component %d", i + 1);
        c->setSegmentCount(kSegments);
        c->State = HRState_Action;
        c->CurrSeqNo = 2;
        c->addStateItem("AsCast", nullptr);
        c->addStateItem("SetOut", nullptr);
        for (int k = 1; k <= kStates - 2; ++k) {
            AIString name;
            name.appendFormat("ConstrSeq %d: D %d stage %d", k, 3 * k, k);
            c->addStateItem(name.text(), nullptr);
        }
        h->addComponent(std::move(c));
    }
    h->CompoAssemble = h->componentAt(0)->Name;
    h->CompoVisual = "all";
    h->DisplInfoBase.Name = "ConstrSeq";
    h->DisplInfoBase.Day = 60;
    h->DisplInfoCompare.Name = "AsCast";
    h->ViewToggles[HRView_DifAct] = 1;
    return h;
}

// What the refresh asks of the model: per component and side the visible states parsed and matched, and the texts.
void modelCalls(HrvData& h) {
    AIStringList visible;
    for (int i = 0; i < h.componentCount(); ++i) {
        AComponent* c = h.componentAt(i);
        for (const HRDisplayInfo* global : {&h.DisplInfoBase, &h.DisplInfoCompare}) {
            c->listVisibleStateNames(visible);
            for (const AIStringListItem* s = visible.first(); s; s = s->next) {
                HRStateName name;
                name.parse(s->text.text());
                benchmark::DoNotOptimize(name.matches(global->Name.text(), global->Day));
            }
        }
    }
    AIString text;
    h.getCurrentStateText(text);
    h.getNextStepText(text);
}

void BM_ModelCalls(benchmark::State& state) {
    auto h = makeProject(int(state.range(0)));
    for (auto _ : state)
        modelCalls(*h);
}
BENCHMARK(BM_ModelCalls)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_UpdateAll(benchmark::State& state) {
    auto h = makeProject(int(state.range(0)));
    AiControlArea* area = new AiControlArea(s_frame, h.get());
    s_frame->Layout();
    for (auto _ : state)
        area->updateAll();
    area->Destroy();
}
BENCHMARK(BM_UpdateAll)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_FillInfoGrid(benchmark::State& state) {
    auto h = makeProject(int(state.range(0)));
    AiControlArea* area = new AiControlArea(s_frame, h.get());
    area->updateAll();
    for (auto _ : state)
        area->fillInfoGrid();
    area->Destroy();
}
BENCHMARK(BM_FillInfoGrid)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_hrcontrol", wxSize(500, 900));
    if (!s_frame)
        return 0;
    const int result = vtBenchMain(argc, argv,
                                   {{"updateAll / model calls, 20", "BM_UpdateAll/20", "BM_ModelCalls/20"},
                                    {"updateAll / model calls, 80", "BM_UpdateAll/80", "BM_ModelCalls/80"},
                                    {"fillInfoGrid / model calls, 20", "BM_FillInfoGrid/20", "BM_ModelCalls/20"},
                                    {"fillInfoGrid / model calls, 80", "BM_FillInfoGrid/80", "BM_ModelCalls/80"},
                                    {"updateAll 80 / 20 (4 expected)", "BM_UpdateAll/80", "BM_UpdateAll/20"},
                                    {"fillInfoGrid 80 / 20 (4 expected)", "BM_FillInfoGrid/80", "BM_FillInfoGrid/20"}});
    vtBenchStopGui(s_frame);
    return result;
}

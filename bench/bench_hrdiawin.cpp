// hastRove's diagrams frame. Add Diagrams from files of 100 and 400 diagrams (20 items each) into a project holding
// the same names, so that every name clashes: target linear (400 within 4.5 times 100). "Displace" with AsCast and z
// on a project of 2,000 segments (the diagram built, its window opened, loaded and fitted) beside the model calls it
// makes, the control-point names and the items' line data: target within 1.5 times those. A window of an empty
// diagram shows the part of Displace that does not grow with the project. Ratios of the medians of 5 repetitions. Needs
// a display: run it under xvfb-run.
#include "ai_glcanvas.h"
#include "ai_glviewbasedialog.h"
#include "bench_gui.h"
#include "diagram/hr_diaparent.h"
#include "diagram/hr_projview.h"
#include "hr_bench_project.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/hr_files.h"
#include "model/hr_seldata.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 20;
constexpr int kDisplaceSegments = 2000;
wxFrame* s_frame = nullptr;

// Diagrams "D 0" .. of kItems Line2D items each.
void addDiagrams(HrvData& model, int count) {
    for (int i = 0; i < count; ++i) {
        AiGlDiagramDef* def = model.newDiagram();
        def->name.appendFormat("D %d", i);
        for (int k = 0; k < kItems; ++k) {
            AIString name;
            name.appendFormat("L%d", k);
            AiSelDataItem* item = def->selData.appendNewItem(name.text(), 1, HRSelData_Line2D);
            item->privText[hrLine2DSlot::kName1] = "AsCast";
            item->privText[hrLine2DSlot::kNameCp].appendFormat("P%d", k % hrbench::kPoints + 1);
            item->privInt[hrLine2DSlot::kValY] = HRProjValue_Z;
        }
    }
}

void BM_AddDiagrams(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = "/tmp/bench_hrdiawin_" + std::to_string(count) + ".hrb";
    {
        HrvData source;
        addDiagrams(source, count);
        AIString error;
        if (!hrSaveDiagramFile(source, path.c_str(), error)) {
            state.SkipWithError(error.text());
            return;
        }
    }
    HrvData model;
    addDiagrams(model, count);
    AiDiaParent* parent = hrCreateDiaParent(model, [] { return AIString(); });
    HrDiaFiles& files = static_cast<HrDiaFiles&>(parent->program());
    for (auto _ : state) {
        state.PauseTiming();
        while (model.diagramCount() > count)
            model.removeDiagram(model.getDiagramItem(model.diagramCount() - 1));
        state.ResumeTiming();
        if (!files.openFromFile(*parent, path.c_str()))
            state.SkipWithError("the file was not added");
        parent->manager()->refreshLists();
    }
    const AiGlDiagramDef* last = model.getDiagramItem(model.diagramCount() - 1);
    if (model.diagramCount() != 2 * count || !last ||
        last->name != AIString(("D " + std::to_string(count - 1) + " (1)").c_str()))
        state.SkipWithError("the names were not made unique");
    state.SetItemsProcessed(state.iterations() * count);
    delete parent;
    std::remove(path.c_str());
}
BENCHMARK(BM_AddDiagrams)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

HrvData& displaceProject() {
    static std::unique_ptr<HrvData> model;
    if (!model) {
        model.reset(new HrvData);
        model->addComponent(hrbench::makeComponent("North", kDisplaceSegments));
    }
    return *model;
}

void BM_Displace(benchmark::State& state) {
    HrvData& model = displaceProject();
    AiDiaParent* parent = hrCreateDiaParent(model, [] { return AIString(); });
    parent->SetSize(0, 0, 700, 500);
    parent->Show();
    wxTheApp->ProcessIdle();
    HrDiaFiles& files = static_cast<HrDiaFiles&>(parent->program());
    int items = 0;
    for (auto _ : state) {
        AiGlViewBaseDialog* window = files.addDisplacement(*parent, "AsCast", HRProjValue_Z, "AsCast z station");
        state.PauseTiming();
        if (!window || !window->canvas()) {
            state.SkipWithError("no diagram window");
            break;
        }
        items = window->definition().selData.count();
        parent->closeAllDiagrams();
        wxTheApp->ProcessIdle();
        model.removeDiagram(model.getDiagramItem(model.diagramCount() - 1));
        state.ResumeTiming();
    }
    if (items != hrbench::kPoints + 2)
        state.SkipWithError("not one item per point name");
    delete parent;
}
BENCHMARK(BM_Displace)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The part of Displace that does not grow with the project: a window of a diagram without items opened and fitted.
void BM_EmptyDiagramWindow(benchmark::State& state) {
    HrvData& model = displaceProject();
    AiDiaParent* parent = hrCreateDiaParent(model, [] { return AIString(); });
    parent->SetSize(0, 0, 700, 500);
    parent->Show();
    wxTheApp->ProcessIdle();
    AiGlDiagramDef* def = model.newDiagram();
    def->name = "empty";
    for (auto _ : state) {
        AiGlViewBaseDialog* window = parent->openDiagram(*def, true);
        if (window && window->canvas())
            window->canvas()->fitView();
        state.PauseTiming();
        parent->closeAllDiagrams();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    model.removeDiagram(def);
    delete parent;
}
BENCHMARK(BM_EmptyDiagramWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// What Displace asks of the model: the point names of the state and each item's line data.
void BM_DisplaceModelCalls(benchmark::State& state) {
    HrvData& model = displaceProject();
    for (auto _ : state) {
        AIStringList points;
        model.getControlPointNames(&points, "AsCast", HRItemNames_States);
        AiSelDataAll items;
        items.diagramKind = 1;
        items.project = &model;
        for (const AIStringListItem* point = points.first(); point; point = point->next) {
            AiSelDataItem* item = items.appendNewItem(point->text.text(), 1, HRSelData_Line2D);
            item->privText[hrLine2DSlot::kName1] = "AsCast";
            item->privText[hrLine2DSlot::kNameCp] = point->text;
            item->privInt[hrLine2DSlot::kValY] = HRProjValue_Z;
            AIStringList selection;
            hrLine2DSelection(model, *item, selection);
            AIString filter;
            HRLineSeries series;
            model.getProjLineData(&series, &selection, &filter);
            benchmark::DoNotOptimize(series.Pairs.size());
        }
    }
}
BENCHMARK(BM_DisplaceModelCalls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

// The median of each benchmark's repetitions: the machine may be loaded by other work.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_hrdiawin", wxSize(200, 200));
    if (!s_frame)
        return 0;
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto time = [&](const char* name) {
        const auto found = reporter.times.find(name);
        return found == reporter.times.end() ? 0.0 : found->second;
    };
    const double add100 = time("BM_AddDiagrams/100/repeats:5"), add400 = time("BM_AddDiagrams/400/repeats:5");
    const double displace = time("BM_Displace/repeats:5"), model = time("BM_DisplaceModelCalls/repeats:5");
    const double window = time("BM_EmptyDiagramWindow/repeats:5");
    if (add100 > 0)
        std::printf("ratio Add 400 / Add 100 (4.5 at most)                        %6.2f\n", add400 / add100);
    if (model > 0)
        std::printf("ratio Displace / its model calls (1.5 at most)               %6.2f\n", displace / model);
    if (model + window > 0)
        std::printf("ratio Displace / (its model calls + an empty diagram window) %6.2f\n",
                    displace / (model + window));
    benchmark::Shutdown();
    vtBenchStopGui(s_frame);
    return 0;
}

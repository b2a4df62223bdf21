// hastRove's 2D diagram: 20 Line2D items (z over station of one control point each), each with a linear mean and
// a band, over projects of 500 and 2,000 segments of 10 control points: the rebuild, the paint and the printed
// page into a recording target, beside the 20 bare model calls (HrvData::getProjLineData) that the rebuild makes.
// Targets: the rebuild within 1.5 times those calls; the page linear in points (2,000 within 4.5 times 500).
// Needs a display: run it under xvfb-run.
#include "ai_apphooks.h"
#include "ai_glseldata.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "diagram/hr_projview.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/hr_seldata.h"
#include "print_call_list.h"
#include "shared/ai_projectglview2d.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace hrLine2DSlot;

constexpr int kSegmentsPerComponent = 100;
constexpr int kPoints = 10;
constexpr int kItems = 20;
constexpr double kLength = 4.0; // metres
wxFrame* s_frame = nullptr;

CPLocSystem3D systemAt(double x) {
    CPLocSystem3D s;
    s.origin.set(x, 0, 0);
    return s;
}

// Segment i of a straight line from x = 4 i, its AsCast points a few millimetres up and down, SetOut beside it.
void fillSegment(HRSegment& seg, int i) {
    const double x = kLength * i;
    seg.Name.appendFormat("S%d", i);
    seg.StationSt = x;
    seg.StationEn = x + kLength;
    for (const char* state : {"SetOut", "AsCast"}) {
        HRSegState* st = seg.createSegState(state);
        st->SysStart = systemAt(x);
        st->SysEnd = systemAt(x + kLength);
        for (int k = 0; k < kPoints; ++k) {
            AIString name;
            name.appendFormat("P%d", k);
            const double s = x + kLength * (k + 0.5) / kPoints;
            st->Points.push_back({name, AiPoint3D(s, k % 2 ? 2 : -2, 1 + 0.001 * ((i * 7 + k) % 5)), s, 0});
        }
    }
}

HrvData& project(int n) {
    static std::map<int, std::unique_ptr<HrvData>> projects;
    std::unique_ptr<HrvData>& model = projects[n];
    if (model)
        return *model;
    model.reset(new HrvData);
    for (int c = 0; c * kSegmentsPerComponent < n; ++c) {
        auto compo = std::make_unique<AComponent>();
        compo->Name.appendFormat("C%d", c);
        compo->setSegmentCount(kSegmentsPerComponent);
        for (int i = 0; i < kSegmentsPerComponent; ++i)
            fillSegment(*compo->segment(i), c * kSegmentsPerComponent + i);
        model->addComponent(std::move(compo));
    }
    return *model;
}

// Item k: control point P(k mod 10), z over station; its mean and band.
void addItems(AiSelDataAll& items, HrvData& model) {
    items.diagramKind = 1;
    items.project = &model;
    for (int k = 0; k < kItems; ++k) {
        AIString name, mean;
        name.appendFormat("L%d", k);
        mean.appendFormat("M%d", k);
        AiSelDataItem* line = items.appendNewItem(name.text(), 1, HRSelData_Line2D);
        line->privText[kName1] = "AsCast";
        line->privText[kNameCp].appendFormat("P%d", k % kPoints);
        line->privInt[kValX] = HRProjValue_Station;
        line->privInt[kValY] = HRProjValue_Z;
        line->privInt[kLabelY] = 1;
        AiSelDataItem* m = items.appendNewItem(mean.text(), 1, HRSelData_Mean2D);
        m->privText[0] = name;
        m->privInt[0] = 1;
        items.appendNewItem("", 1, HRSelData_StdDev)->privText[0] = mean;
    }
}

class BenchView : public AiProjGlView2D {
public:
    using AiProjGlView2D::AiProjGlView2D;
    bool rebuild() { return rebuildFromProject(); }
    void paint() {
        makeCurrent();
        initGl();
        renderFrame();
        glFinish();
    }
};

// What is measured: 0 rebuild, 1 paint, 2 printed page.
void diagram(benchmark::State& state, int what) {
    const int n = static_cast<int>(state.range(0));
    HrvData& model = project(n);
    AiSelDataAll items;
    addItems(items, model);
    Perspect2D view;
    view.print.origX = 0;
    view.print.sizeX = kLength * n;
    view.print.origY = 0.99;
    view.aspectRatX = 0.02 / (kLength * n);
    BenchView* canvas = new BenchView(s_frame, wxDefaultSize, &items, nullptr, nullptr, &view, hrProjView2DProgram());
    canvas->SetSize(0, 0, 400, 400);
    canvas->rebuild();
    canvas->fitView();
    // The first drawing of a context pays for setting it up: not measured.
    canvas->paint();
    for (auto _ : state) {
        if (what == 0) {
            canvas->rebuild();
        } else if (what == 1) {
            canvas->paint();
        } else {
            diaTest::CallList target;
            canvas->exportEps("page", &target);
            benchmark::DoNotOptimize(target.calls.size());
        }
    }
    if (canvas->bandCurves().size() != kItems || !items.item(2)->used)
        state.SkipWithError("the diagram was not built");
    canvas->Destroy();
}

// The model's calls the rebuild makes, without the view.
void projLineData(benchmark::State& state) {
    HrvData& model = project(static_cast<int>(state.range(0)));
    AiSelDataAll items;
    addItems(items, model);
    for (auto _ : state)
        for (int i = 0; i < items.count(); ++i) {
            const AiSelDataItem* item = items.item(i);
            if (item->type != HRSelData_Line2D)
                continue;
            AIStringList selection;
            hrLine2DSelection(model, *item, selection);
            AIString filter;
            HRLineSeries series;
            model.getProjLineData(&series, &selection, &filter);
            benchmark::DoNotOptimize(series.Pairs.size());
        }
}

} // namespace

BENCHMARK_CAPTURE(diagram, rebuild, 0)->Name("BM_HrDiagramRebuild")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, paint, 1)->Name("BM_HrDiagramPaint")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, page, 2)->Name("BM_HrDiagramPage")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(projLineData)->Name("BM_HrProjLineData")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_hrdiagram", wxSize(420, 440));
    if (!s_frame)
        return 0;
    const int result =
        vtBenchMain(argc, argv,
                    {{"rebuild / model calls, 500", "BM_HrDiagramRebuild/500", "BM_HrProjLineData/500"},
                     {"rebuild / model calls, 2000", "BM_HrDiagramRebuild/2000", "BM_HrProjLineData/2000"},
                     {"page 2000 / page 500", "BM_HrDiagramPage/2000", "BM_HrDiagramPage/500"},
                     {"paint 2000 / paint 500", "BM_HrDiagramPaint/2000", "BM_HrDiagramPaint/500"}});
    vtBenchStopGui(s_frame);
    return result;
}

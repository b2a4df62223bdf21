// hastRove's 3D assembly view and segment grid: a paint with every view switch on, in compare mode exaggerated
// ten times with all names shown, and the fill of the segment grid, for projects of 500 and 2,000 segments (10
// control points, 5 outline polylines of 20 points, shims at both faces, topology hints; 40 markers). The paint per
// segment should stay the same (2,000 at most 1.5 x 4 times 500); the grid fill is set beside a plain wxGrid
// filled with the same texts. A frame of a full-screen view (1280 x 1024), fitted, for 600, 2,000 and 8,000 segments,
// in wall time, is set beside its geometry drawn from one vertex buffer without labels. Needs a display: run it under
// xvfb-run.
#include "bench_glframe.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "model/tests/hr_generated_bridge.h"
#include "views/hr_generaltab.h"
#include "views/hr_mainglwidget.h"
#include "views/hr_seggrid.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/grid.h>
#include <wx/panel.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>

namespace {

constexpr int kSegmentsPerComponent = 100;
constexpr int kMarkers = 40;
constexpr double kLength = hrtest::kGeneratedLength;
wxFrame* s_frame = nullptr;

class OwnerPanel : public wxPanel, public AiGridRemoteWindowBase {
public:
    explicit OwnerPanel(wxWindow* parent) : wxPanel(parent) {}
};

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
            hrtest::fillGeneratedSegment(*compo->segment(i), c * kSegmentsPerComponent + i, {5, 20, true});
        compo->ViewInfo.ViewStateBase = "AsCast";
        compo->ViewInfo.ViewStateDiff = "SetOut";
        model->addComponent(std::move(compo));
    }
    for (int k = 0; k < kMarkers; ++k) {
        HRMarker m;
        m.Name.appendFormat("M%d", k);
        m.Type = k % 2 ? HRMarkerType_Def : HRMarkerType_Linked;
        m.Pos.set(kLength * n * k / kMarkers, 5, 0);
        m.Compo = "C0";
        m.Stages = {{0, "AsCast", AiPoint3D(k, 0, 0)}, {0, "SetOut", AiPoint3D(k, 0.01, 0)}};
        model->Markers.append(m);
    }
    for (int& s : model->ViewToggles)
        s = 1;
    model->ExagValue = 10.0;
    return *model;
}

void assemblyViewPaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    HrvData& model = project(n);
    MainGlWidget* view = new MainGlWidget(s_frame, &model, nullptr);
    view->SetSize(0, 0, 400, 400);
    model.MainView = view;
    // The first drawing of a context pays for setting it up: not measured. Its box gives the camera.
    view->renderFrame();
    view->fitScene();
    for (int i = 0; i < kAiCameraAnimSteps; ++i)
        view->onAnimationStep();
    view->renderFrame();
    glFinish();
    for (auto _ : state) {
        view->renderFrame();
        glFinish();
    }
    // Seconds per segment.
    state.counters["per_segment"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    view->Destroy();
}

// A fitted full-screen frame, or its reference.
void assemblyViewFrame(benchmark::State& state, bool reference) {
    HrvData& model = project(static_cast<int>(state.range(0)));
    MainGlWidget* view = nullptr;
    wxFrame* frame = vtShowFrameForCanvas([&](wxFrame* parent) {
        view = new MainGlWidget(parent, &model, nullptr);
        return view;
    });
    model.MainView = view;
    view->renderFrame();
    view->fitScene();
    view->completeAnimation();
    vtMeasureFrames(
        state, reference, [view] { return view->renderFrame(); },
        [&model, view](bool on) {
            model.ViewToggles[HRView_CPName] = model.ViewToggles[HRView_SeName] = on ? 1 : 0;
            view->redraw();
        });
    model.MainView = nullptr;
    if (!reference) {
        // What the last frame drew: figures the machine's load does not change.
        const HRFrameCounts drawn = view->frameCounts();
        state.counters["points"] = static_cast<double>(drawn.points);
        state.counters["line_ends"] = static_cast<double>(drawn.lineVertices);
        state.counters["smoothed"] = static_cast<double>(drawn.smoothedLineVertices);
        state.counters["draws"] = drawn.pointDraws + drawn.lineDraws + drawn.labelDraws;
        state.counters["label_lines"] = static_cast<double>(drawn.labelLines);
    }
    frame->Destroy();
    wxTheApp->Yield(true);
}

void assemblyViewFrameOfTheView(benchmark::State& state) {
    assemblyViewFrame(state, false);
}

void assemblyViewFrameReference(benchmark::State& state) {
    assemblyViewFrame(state, true);
}

void segGridFill(benchmark::State& state) {
    HrvData& model = project(static_cast<int>(state.range(0)));
    OwnerPanel* owner = new OwnerPanel(s_frame);
    AiSegGrid* grid = new AiSegGrid(owner, owner, &model, kHRSegGridName);
    for (auto _ : state) {
        grid->setSize(0, -1, false);
        grid->fill();
    }
    owner->Destroy();
}

// The same rows and colours written into a plain wxGrid.
void plainGridFill(benchmark::State& state) {
    HrvData& model = project(static_cast<int>(state.range(0)));
    wxGrid* grid = new wxGrid(s_frame, wxID_ANY);
    grid->CreateGrid(0, 3);
    for (auto _ : state) {
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        int rows = 0;
        for (int c = 0; c < model.componentCount(); ++c)
            rows += model.componentAt(c)->segmentCount();
        grid->AppendRows(rows);
        int row = 0;
        for (int c = 0; c < model.componentCount(); ++c)
            for (int i = 0; i < model.componentAt(c)->segmentCount(); ++i, ++row) {
                const HRSegment* seg = model.componentAt(c)->segment(i);
                grid->SetCellValue(row, 0, seg->Visible == 1 ? "1" : "0");
                grid->SetCellValue(row, 1, wxString(seg->Name.text(), wxConvISO8859_1));
                grid->SetCellValue(row, 2, "Info");
                grid->SetCellBackgroundColour(row, 1, wxColour(250, 250, 220));
                grid->SetCellBackgroundColour(row, 2, wxColour(230, 230, 230));
            }
    }
    grid->Destroy();
}

// The sizes of the frame goals: every frame within 16 ms up to 2,000 segments and within 50 ms at 8,000.
const std::vector<int> kFrameSizes = {100, 300, 600, 1000, 2000, 8000};

void frameSizes(benchmark::internal::Benchmark* b) {
    for (int n : kFrameSizes)
        b->Arg(n);
}

} // namespace

BENCHMARK(assemblyViewPaint)->Name("BM_AssemblyViewPaint")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(assemblyViewFrameOfTheView)
    ->Name("BM_AssemblyViewFrame")
    ->Apply(frameSizes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(assemblyViewFrameReference)
    ->Name("BM_AssemblyViewFrameReference")
    ->Apply(frameSizes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(segGridFill)->Name("BM_HrSegGridFill")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(plainGridFill)->Name("BM_PlainGridFill")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_hrglview", wxSize(420, 440));
    if (!s_frame)
        return 0;
    std::vector<VtBenchRatio> ratios = {
        {"assembly view paint 2,000 / 500 segments", "BM_AssemblyViewPaint/2000", "BM_AssemblyViewPaint/500"}};
    std::deque<std::string> names;
    vtRatiosBySize(ratios, names, "assembly view frame / reference", "BM_AssemblyViewFrame",
                   "BM_AssemblyViewFrameReference", kFrameSizes, "/real_time");
    ratios.push_back({"assembly view frame 8,000 / 2,000 (at most 4.5)", "BM_AssemblyViewFrame/8000/real_time",
                      "BM_AssemblyViewFrame/2000/real_time"});
    ratios.push_back({"segment grid fill 2,000 / 500 segments", "BM_HrSegGridFill/2000", "BM_HrSegGridFill/500"});
    ratios.push_back({"segment grid / plain wxGrid fill of 2,000", "BM_HrSegGridFill/2000", "BM_PlainGridFill/2000"});
    const int result = vtBenchMain(argc, argv, ratios);
    vtBenchStopGui(s_frame);
    return result;
}

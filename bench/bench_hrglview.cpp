// hastRove's 3D assembly view and segment grid: a paint with every view switch on, in compare mode exaggerated
// ten times with all names shown, and the fill of the segment grid, for projects of 500 and 2,000 segments (10
// control points, 5 outline polylines of 20 points, shims at both faces, topology hints; 40 markers). The paint per
// segment should stay the same (2,000 at most 1.5 x 4 times 500); the grid fill is set beside a plain wxGrid
// filled with the same texts. The view's frames as a user waits for them (bench_glframe.h), fitted, for 100 to 8,000
// segments. Needs a display: run it under xvfb-run.
#include "bench_glframe.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "hr_bench_views.h"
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
#include <map>
#include <memory>

namespace {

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
    hrbench::makeViewProject(*model, n);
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

// The 3D view of a project of n segments with every view switch on, in compare mode exaggerated ten times, fitted in
// a window of kVtFrameWidth x kVtFrameHeight, and its reference: every segment's outlines (each pair joined, the
// pairs one after the other joined) and points in its base and compare states, from the model.
struct AssemblyViewAt {
    explicit AssemblyViewAt(int segments) : n(segments), model(project(n)) {
        frame = vtShowFrameForCanvas([&](wxFrame* parent) {
            view = new MainGlWidget(parent, &model, nullptr);
            return view;
        });
        model.MainView = view;
        view->renderFrame();
        view->fitScene();
        view->completeAnimation();
        addWholeGeometry();
        v.render = [this] {
            const bool drawn = view->renderFrame();
            glFinish();
            return drawn;
        };
        v.rotate = [this](int step) { vtRotateStep(view, step); };
        v.wheel = [this](int step) { vtWheelStep(view, step); };
        v.home = vtCameraHome(*view->camera());
        v.forgetLevels = [this] { view->forgetDetail(); };
        v.resize = [this](int w, int h) { vtResizeFrameAndCanvas(frame, view, w, h); };
        v.reference = [this] {
            vtNglCameraMatrices(*view->camera(), view->GetClientSize().x, view->GetClientSize().y, whole.originX(),
                                whole.originY(), whole.originZ());
            whole.upload();
            whole.draw(hrbench::kAssemblyPointPixels);
            glFinish();
        };
        v.referenceVertices = whole.vertices();
    }
    ~AssemblyViewAt() {
        model.MainView = nullptr;
        frame->Destroy();
        wxTheApp->Yield(true);
    }

    void addWholeGeometry() { hrbench::addAssemblyViewGeometry(model, whole); }

    int n;
    HrvData& model;
    wxFrame* frame = nullptr;
    MainGlWidget* view = nullptr;
    VtWholeGeometry whole;
    VtFrameView v;
};

std::unique_ptr<AssemblyViewAt> s_assemblyView;

VtFrameView* assemblyViewAt(int n) {
    if (!s_assemblyView || s_assemblyView->n != n) {
        s_assemblyView.reset();
        s_assemblyView.reset(new AssemblyViewAt(n));
    }
    return &s_assemblyView->v;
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

} // namespace

BENCHMARK(assemblyViewPaint)->Name("BM_AssemblyViewPaint")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(segGridFill)->Name("BM_HrSegGridFill")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(plainGridFill)->Name("BM_PlainGridFill")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_hrglview", wxSize(420, 440));
    if (!s_frame)
        return 0;
    std::vector<VtBenchRatio> ratios = {
        {"assembly view paint 2,000 / 500 segments", "BM_AssemblyViewPaint/2000", "BM_AssemblyViewPaint/500"}};
    ratios.push_back({"segment grid fill 2,000 / 500 segments", "BM_HrSegGridFill/2000", "BM_HrSegGridFill/500"});
    ratios.push_back({"segment grid / plain wxGrid fill of 2,000", "BM_HrSegGridFill/2000", "BM_PlainGridFill/2000"});
    vtRegisterFrameCases("BM_AssemblyView", kVtFrameSizes, assemblyViewAt);
    const int result = vtBenchMain(argc, argv, ratios);
    s_assemblyView.reset();
    vtBenchStopGui(s_frame);
    return result;
}

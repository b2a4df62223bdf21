// lumVar's global view and segment grid: a paint of the global view with every layer and label on, and the fill of
// the segment grid, for projects of 500, 2,000 and 8,000 segments (10 sub-segments, 40 control points and 5 outline
// polylines per face each; set out and cast a few millimetres beside the casting curve). The paint per segment should
// stay the same (2,000 at most 6 times 500). A repaint (resize, camera move) draws the kept scene; it is set beside
// drawing the same straight from the model, as every repaint did before, with every layer on, with the switches a new
// project starts with and zoomed in, in CPU time of the whole process (the software renderer's threads included). The
// grid fill is set beside a plain wxGrid filled with the same texts. The view's frames as a user waits for them
// (bench_glframe.h), with the switches a new project starts with, fitted, for 100 to 8,000 segments. Needs a display:
// run it under xvfb-run.
// "bench_lumvar_views --write-project <segments> <file>" writes the generated project to try by hand, and ends.
#include "bench_glframe.h"
#include "bench_ratio.h"
#include "lv_bench_views.h"
#include "model/ai_wxhistory.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "survey/ai_seggrid.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

wxFrame* s_frame = nullptr;

class OwnerPanel : public wxPanel, public AiGridRemoteWindowBase {
public:
    explicit OwnerPanel(wxWindow* parent) : wxPanel(parent) {}
};

CYCumulData& project(int n) {
    static std::map<int, std::unique_ptr<CYCumulData>> projects;
    std::unique_ptr<CYCumulData>& model = projects[n];
    if (!model) {
        model.reset(new CYCumulData);
        lvbench::makeGlobalViewProject(*model, n);
        for (int& s : model->m_viewSwitches)
            s = 1;
        model->m_exagFactors[0] = model->m_exagFactors[1] = 10.0;
    }
    return *model;
}

// Until the view's window is on the screen, a paint reaches no pixels (they read black): events are handled, the
// layers switched off, until the cleared background reads white.
void showView(MainGlWidget* view, CYCumulData& model) {
    int switches[kCyViewSwitchCount];
    for (int i = 0; i < kCyViewSwitchCount; ++i) {
        switches[i] = model.m_viewSwitches[i];
        model.m_viewSwitches[i] = 0;
    }
    unsigned char rgb[3] = {0, 0, 0};
    for (int round = 0; round < 1000 && rgb[0] != 255; ++round) {
        wxTheApp->Yield(true);
        if (view->renderFrame())
            glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    }
    for (int i = 0; i < kCyViewSwitchCount; ++i)
        model.m_viewSwitches[i] = switches[i];
    view->refreshView();
}

// Repaints under a camera that zooms in and out between frames: of the kept scene or (direct) straight from the
// model; with every layer and label on or with the switches a new project starts with; the whole project fitted
// or zoomed in on a twentieth of it.
void paint(benchmark::State& state, bool direct, bool allOn, double zoom = 1.0) {
    const int n = static_cast<int>(state.range(0));
    CYCumulData& model = project(n);
    static const CYCumulData defaults;
    for (int i = 0; i < kCyViewSwitchCount; ++i)
        model.m_viewSwitches[i] = allOn ? 1 : defaults.m_viewSwitches[i];
    MainGlWidget* view = new MainGlWidget(s_frame, &model, nullptr);
    view->setDirectDrawing(direct);
    view->SetSize(0, 0, 400, 400);
    showView(view, model);
    // The first drawing of a context pays for setting it up and for building the scene: not measured.
    view->renderFrame();
    glFinish();
    const double length = model.m_mainCamera.glTransLength * zoom;
    int frame = 0;
    for (auto _ : state) {
        model.m_mainCamera.glTransLength = length * (++frame % 2 ? 0.9 : 1.0);
        view->renderFrame();
        glFinish();
    }
    model.m_mainCamera.glTransLength = length / zoom;
    // Seconds per segment; bytes the kept scene holds per segment.
    state.counters["per_segment"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["scene_bytes_per_segment"] = static_cast<double>(view->sceneBytes()) / n;
    for (int& s : model.m_viewSwitches)
        s = 1;
    view->Destroy();
}

void globalViewPaint(benchmark::State& state) {
    paint(state, false, true);
}

void globalViewPaintDirect(benchmark::State& state) {
    paint(state, true, true);
}

void globalViewPaintDefault(benchmark::State& state) {
    paint(state, false, false);
}

void globalViewPaintDefaultDirect(benchmark::State& state) {
    paint(state, true, false);
}

void globalViewPaintZoomed(benchmark::State& state) {
    paint(state, false, false, 0.05);
}

void globalViewPaintZoomedDirect(benchmark::State& state) {
    paint(state, true, false, 0.05);
}

// The first paint after an edit: the scene built again and drawn.
void globalViewPaintAfterEdit(benchmark::State& state) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    MainGlWidget* view = new MainGlWidget(s_frame, &model, nullptr);
    view->SetSize(0, 0, 400, 400);
    showView(view, model);
    view->renderFrame();
    glFinish();
    for (auto _ : state) {
        view->refreshView();
        view->renderFrame();
        glFinish();
    }
    view->Destroy();
}

// The global view of a project of n segments with the switches a new project starts with, fitted in a window of
// kVtFrameWidth x kVtFrameHeight, and its reference: the faces' polylines and the lines between them, the slabs and the
// control points of every segment in every state the switches show, from the model.
struct GlobalViewAt {
    explicit GlobalViewAt(int segments) : n(segments), model(project(n)) {
        static const CYCumulData defaults;
        for (int i = 0; i < kCyViewSwitchCount; ++i)
            model.m_viewSwitches[i] = defaults.m_viewSwitches[i];
        frame = vtShowFrameForCanvas([&](wxFrame* parent) {
            view = new MainGlWidget(parent, &model, nullptr);
            return view;
        });
        view->fitAll();
        addWholeGeometry();
        v.render = [this] {
            const bool drawn = view->renderFrame();
            glFinish();
            return drawn;
        };
        v.rotate = [this](int step) { vtRotateStep(view, step); };
        v.wheel = [this](int step) { vtWheelStep(view, step); };
        v.home = vtCameraHome(model.m_mainCamera);
        v.forgetLevels = [this] { view->forgetDetail(); };
        v.resize = [this](int w, int h) { vtResizeFrameAndCanvas(frame, view, w, h); };
        v.reference = [this] {
            vtNglCameraMatrices(model.m_mainCamera, view->GetClientSize().x, view->GetClientSize().y, whole.originX(),
                                whole.originY(), whole.originZ());
            whole.upload();
            whole.draw(lvbench::kControlPointPixels);
            glFinish();
        };
        v.referenceVertices = whole.vertices();
    }
    ~GlobalViewAt() {
        for (int& s : model.m_viewSwitches)
            s = 1;
        frame->Destroy();
        wxTheApp->Yield(true);
    }

    void addWholeGeometry() { lvbench::addGlobalViewGeometry(model, whole); }

    int n;
    CYCumulData& model;
    wxFrame* frame = nullptr;
    MainGlWidget* view = nullptr;
    VtWholeGeometry whole;
    VtFrameView v;
};

std::unique_ptr<GlobalViewAt> s_globalView;

VtFrameView* globalViewAt(int n) {
    if (!s_globalView || s_globalView->n != n) {
        s_globalView.reset();
        s_globalView.reset(new GlobalViewAt(n));
    }
    return &s_globalView->v;
}

void segGridFill(benchmark::State& state) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    OwnerPanel* owner = new OwnerPanel(s_frame);
    AiSegGrid* grid = new AiSegGrid(owner, owner, &model, "SegGrid_KeyWord");
    for (auto _ : state) {
        grid->setSize(0, -1, false);
        grid->fill();
    }
    owner->Destroy();
}

// The same rows written into a plain wxGrid.
void plainGridFill(benchmark::State& state) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    wxGrid* grid = new wxGrid(s_frame, wxID_ANY);
    grid->CreateGrid(0, 3);
    for (auto _ : state) {
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        grid->AppendRows(model.m_castYard.m_segments.count());
        int row = 0;
        for (const FinSegment* seg : model.m_castYard.m_segments) {
            grid->SetCellValue(row, 0, seg->m_visible ? "1" : "0");
            grid->SetCellValue(row, 1, wxString(seg->m_name.text(), wxConvISO8859_1));
            grid->SetCellValue(row, 2, "Info");
            grid->SetCellBackgroundColour(row, 2, wxColour(230, 230, 230));
            grid->SetReadOnly(row, 0);
            grid->SetReadOnly(row, 2);
            ++row;
        }
    }
    grid->Destroy();
}

// Also keeps the CPU time of each run under its name without the "/process_time" suffix.
class CpuRatioReporter : public VtRatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                std::string name = run.benchmark_name();
                const size_t suffix = name.find("/process_time");
                if (suffix != std::string::npos)
                    name.erase(suffix);
                cpu[name] = run.GetAdjustedCPUTime();
            }
        VtRatioReporter::ReportRuns(runs);
    }
    void printCpuRatio(const VtBenchRatio& r) const {
        auto m = cpu.find(r.measured);
        auto ref = cpu.find(r.reference);
        if (m != cpu.end() && ref != cpu.end() && ref->second > 0)
            printf("ratio %-58s %6.3f (CPU)\n", r.label, m->second / ref->second);
    }

private:
    std::map<std::string, double> cpu;
};

} // namespace

BENCHMARK(globalViewPaint)
    ->Name("BM_GlobalViewPaint")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(globalViewPaintDirect)
    ->Name("BM_GlobalViewPaintDirect")
    ->Arg(2000)
    ->Arg(8000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(globalViewPaintDefault)
    ->Name("BM_GlobalViewPaintDefault")
    ->Arg(2000)
    ->Arg(8000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(globalViewPaintDefaultDirect)
    ->Name("BM_GlobalViewPaintDefaultDirect")
    ->Arg(2000)
    ->Arg(8000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(globalViewPaintZoomed)
    ->Name("BM_GlobalViewPaintZoomed")
    ->Arg(2000)
    ->Arg(8000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(globalViewPaintZoomedDirect)
    ->Name("BM_GlobalViewPaintZoomedDirect")
    ->Arg(2000)
    ->Arg(8000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(globalViewPaintAfterEdit)
    ->Name("BM_GlobalViewPaintAfterEdit")
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(segGridFill)->Name("BM_SegGridFill")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(plainGridFill)->Name("BM_PlainGridFill")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-project") {
        AiWxHistory history;
        CYCumulData& model = project(std::atoi(argv[2]));
        model.m_history = &history;
        AIString error;
        const bool written = cySaveProjectFile(model, argv[3], error);
        model.m_history = nullptr;
        printf("%s %s %s\n", written ? "written:" : "not written:", argv[3], error.text());
        return written ? 0 : 1;
    }
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_lumvar_views: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int glutArgc = 1;
    char name[] = "bench_lumvar_views";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_lumvar_views: wx could not start, skipped\n");
        return 0;
    }
    wxLog::EnableLogging(false);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_views", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    vtRegisterFrameCases("BM_GlobalView", kVtFrameSizes, globalViewAt);
    benchmark::Initialize(&argc, argv);
    CpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The paints in CPU time, the grid fills in real time.
    const VtBenchRatio paints[] = {
        {"global view paint 2,000 / 500 segments", "BM_GlobalViewPaint/2000", "BM_GlobalViewPaint/500"},
        {"global view repaint / direct, 2,000", "BM_GlobalViewPaint/2000", "BM_GlobalViewPaintDirect/2000"},
        {"global view repaint / direct, 8,000", "BM_GlobalViewPaint/8000", "BM_GlobalViewPaintDirect/8000"},
        {"global view repaint / direct, new-project switches, 2,000", "BM_GlobalViewPaintDefault/2000",
         "BM_GlobalViewPaintDefaultDirect/2000"},
        {"global view repaint / direct, new-project switches, 8,000", "BM_GlobalViewPaintDefault/8000",
         "BM_GlobalViewPaintDefaultDirect/8000"},
        {"global view repaint / direct, zoomed in on a twentieth, 2,000", "BM_GlobalViewPaintZoomed/2000",
         "BM_GlobalViewPaintZoomedDirect/2000"},
        {"global view repaint / direct, zoomed in on a twentieth, 8,000", "BM_GlobalViewPaintZoomed/8000",
         "BM_GlobalViewPaintZoomedDirect/8000"},
        {"global view first paint after an edit / direct, 2,000", "BM_GlobalViewPaintAfterEdit/2000",
         "BM_GlobalViewPaintDirect/2000"}};
    for (const VtBenchRatio& r : paints)
        reporter.printCpuRatio(r);
    const VtBenchRatio grids[] = {
        {"segment grid fill 2,000 / 500 segments", "BM_SegGridFill/2000", "BM_SegGridFill/500"},
        {"segment grid / plain wxGrid fill of 2,000", "BM_SegGridFill/2000", "BM_PlainGridFill/2000"}};
    for (const VtBenchRatio& r : grids) {
        auto m = reporter.times.find(r.measured);
        auto ref = reporter.times.find(r.reference);
        if (m != reporter.times.end() && ref != reporter.times.end() && ref->second > 0)
            printf("ratio %-40s %6.2f\n", r.label, m->second / ref->second);
    }
    benchmark::Shutdown();
    s_globalView.reset();
    const int result = 0;
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

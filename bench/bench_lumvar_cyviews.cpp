// The casting-yard views: a mould-view paint with every switch on for 500 and 2,000 segments (10 in moulds, a tenth
// cast in a long-line bed), which should grow about linearly (at most 6 times for 4 times the segments), and a
// paint of the casting information sketch with six parts and 2,000 outline points. The yard view's frames as a user
// waits for them (bench_glframe.h), fitted, for 100 to 8,000 segments: the fitted yard shows the same at every size.
// Needs a display: run it under xvfb-run.
#include "bench_glframe.h"
#include "bench_ratio.h"
#include "lv_bench_views.h"
#include "model/cy_bridge.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "shared/gensegallglwidget.h"
#include "views/cyglwidget.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

wxFrame* s_frame = nullptr;
void mouldPaint(benchmark::State& state) {
    CYCumulData model;
    lvbench::buildYard(model, static_cast<int>(state.range(0)));
    auto* view = new CYGlWidget(s_frame, &model, nullptr);
    view->SetSize(0, 0, 400, 400);
    for (auto _ : state)
        benchmark::DoNotOptimize(view->renderFrame());
    view->Destroy();
}

// The yard view of a yard of n segments with every switch on, fitted in a window of kVtFrameWidth x kVtFrameHeight,
// and its reference: the faces' polylines, the lines between them and the control points of every segment the yard
// shows (in a mould or a long-line bed), placed by their cast systems in the yard, from the model.
struct YardViewAt {
    explicit YardViewAt(int segments) : n(segments) {
        lvbench::buildYard(model, n);
        frame = vtShowFrameForCanvas([&](wxFrame* parent) {
            view = new CYGlWidget(parent, &model, nullptr);
            return view;
        });
        view->standardView(-2);
        addWholeGeometry();
        v.render = [this] {
            const bool drawn = view->renderFrame();
            glFinish();
            return drawn;
        };
        v.rotate = [this](int step) { vtRotateStep(view, step); };
        v.wheel = [this](int step) { vtWheelStep(view, step); };
        v.home = vtCameraHome(model.m_castYardCamera);
        v.resize = [this](int w, int h) { vtResizeFrameAndCanvas(frame, view, w, h); };
        v.reference = [this] {
            vtNglCameraMatrices(model.m_castYardCamera, view->GetClientSize().x, view->GetClientSize().y,
                                whole.originX(), whole.originY(), whole.originZ());
            whole.upload();
            whole.draw(lvbench::kYardPointPixels);
            glFinish();
        };
        v.referenceVertices = whole.vertices();
    }
    ~YardViewAt() {
        frame->Destroy();
        wxTheApp->Yield(true);
    }

    void addWholeGeometry() { lvbench::addYardViewGeometry(model, whole); }

    int n;
    CYCumulData model;
    wxFrame* frame = nullptr;
    CYGlWidget* view = nullptr;
    VtWholeGeometry whole;
    VtFrameView v;
};

std::unique_ptr<YardViewAt> s_yardView;

VtFrameView* yardViewAt(int n) {
    if (!s_yardView || s_yardView->n != n) {
        s_yardView.reset();
        s_yardView.reset(new YardViewAt(n));
    }
    return &s_yardView->v;
}

void sketchPaint(benchmark::State& state) {
    constexpr int kParts = 6;
    constexpr int kPoints = 2000;
    TTAiList<CYGenSegData> parts;
    for (int p = 0; p < kParts; ++p) {
        CYGenSegData* part = parts.appendNew();
        part->m_type = p == 1 ? CYGenSegType_Mould : CYGenSegType_CastDown;
        part->m_systemsValid = 2;
        part->m_sysStPre.origin.set(4.0 * p, 0, 0);
        part->m_sysStPost.origin.set(4.0 * p, 0.01, 0);
        part->m_sysEnPre.origin.set(4.0 * p + 4, 0, 0);
        part->m_sysEnPost.origin.set(4.0 * p + 4, 0.01, 0);
        CYSegOutline* outline = part->m_outlines.appendNew();
        CYOutlineLine* line = outline->m_lines.appendNew();
        for (int k = 0; k < kPoints / kParts; ++k) {
            CYOutlineLeg* leg = line->appendNew();
            const double a = 2 * 3.14159265358979 * k / (kPoints / kParts - 1);
            leg->m_posSt.set(0, 3 * std::cos(a), 2 * std::sin(a));
            leg->m_posEn = leg->m_posSt;
        }
        for (int c = 0; c < 8; ++c) {
            CYGenSegCp cp;
            cp.m_name = "CP";
            cp.m_atJoint = c % 2;
            cp.m_pre.set(4.0 * p + c * 0.5, 0, 1);
            cp.m_post.set(4.0 * p + c * 0.5, 0.01, 1);
            cyAppendGenSegCp(*part, cp);
        }
    }
    AiViewParam3D camera;
    auto* view = new GenSegAllGlWidget(s_frame, &camera, parts, nullptr);
    view->SetSize(0, 0, 400, 400);
    view->factors()[0] = view->factors()[1] = 50.0;
    view->modes()[1] = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(view->renderFrame());
    view->Destroy();
}

} // namespace

BENCHMARK(mouldPaint)->Name("BM_MouldPaint")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(sketchPaint)->Name("BM_SketchPaint")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_lumvar_cyviews: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int glutArgc = 1;
    char name[] = "bench_lumvar_cyviews";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_lumvar_cyviews: wx could not start, skipped\n");
        return 0;
    }
    // The model's log lines would end in a modal log window at exit.
    wxLog::EnableLogging(false);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_cyviews", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    std::vector<VtBenchRatio> ratios = {
        {"mould paint 2,000 / 500 segments (linear: 4)", "BM_MouldPaint/2000", "BM_MouldPaint/500"}};
    vtRegisterFrameCases("BM_YardView", kVtFrameSizes, yardViewAt);
    const int result = vtBenchMain(argc, argv, ratios);
    s_yardView.reset();
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

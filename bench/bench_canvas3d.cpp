// The 3D canvas: full and fast paints of bridge sketches of 500 and 1,000 segments (20-edge outlines, tendons, named
// points), which should grow about linearly (at most 2.4 times), the fast paint below the full one, and F2 (a
// render and a depth read) against one paint. Needs a display: run it under xvfb-run.
#include "bench_ratio.h"
#include "diagram/ai_gl3ddata.h"
#include "diagram/ai_glview3d.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const int kEdges = 20;
const int kTendons = 4;
wxFrame* s_frame = nullptr;

// One group of n segments one unit long along x, each a 20-edge ring with a named C point per face; tendons
// through all of them.
struct BridgeScene {
    explicit BridgeScene(int n) {
        canvas = new AiGl3D(s_frame, wxSize(400, 400), &list, nullptr, nullptr, &view);
        canvas->SetSize(0, 0, 400, 400);
        canvas->content().buildBySelData(&list);
        AiSelDataItem* e = list.appendNewItem("bridge", 1, AiSelDataType_Bridge3D);
        for (int& v : e->m_privInt)
            v = 0;
        e->m_privInt[0] = 1;  // ShowSurface
        e->m_privInt[1] = 1;  // ShowCP
        e->m_privInt[10] = 1; // ShowTendonLine
        e->m_privInt[12] = 3; // ShowCrossSec: lines and points
        AiGl3DBridgeData* r = aiGlNewRecord(canvas->content().m_bridge, e);
        r->m_sketch.resize(1);
        SegGroupSketch3D& group = r->m_sketch.m_segGroupSketches[0];
        group.resize(n);
        for (int s = 0; s < n; ++s) {
            SegmentSketch3D& seg = group.m_segmentSketches[s];
            seg.resizeSubSegs(1);
            SubSegSketch3D& sub = seg.m_subSegs[0];
            sub.resizeOutlines(1);
            sub.m_outlines[0].resize(kEdges);
            for (int k = 0; k < kEdges; ++k) {
                const double a = 2 * 3.14159265358979 * k / (kEdges - 1);
                for (int f = 0; f < 2; ++f)
                    sub.m_outlines[0].m_edges[k].m_point[f].set(s + f, 3 * std::cos(a), 2 * std::sin(a));
            }
            sub.m_facePoint[0].set(s, 0, 0);
            sub.m_facePoint[1].set(s + 1, 0, 0);
            for (int f = 0; f < 2; ++f) {
                AiNamedPoint3D* p = sub.m_facePoints[f][0].appendNew();
                p->set(s + f, 0, 2);
                p->m_name = "C1";
            }
        }
        for (int t = 0; t < kTendons; ++t) {
            AiNamedChain3D* tendon = r->m_sketch.m_polylines.appendNew();
            tendon->m_chain.setCount3D(n + 1, false);
            for (int i = 0; i <= n; ++i)
                tendon->m_chain.m_points3D[i].set(i, t - 1.5, -1 + 0.2 * std::sin(i * 0.1));
        }
        list.assignPickNames();
        view.m_systemVisible = 1;
        canvas->fitView();
        // The first drawing of a context pays for setting it up: not measured.
        paint();
    }
    ~BridgeScene() { canvas->Destroy(); }

    // A paint without the swap: the drawing into the back buffer, finished.
    void paint() {
        canvas->renderNow();
        glFinish();
    }

    AiSelDataAll list;
    AiViewParam3D view;
    AiGl3D* canvas;
};

void fullPaint(benchmark::State& state) {
    BridgeScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.canvas->refreshView(0);
        scene.paint();
    }
}

// A motion with F1 held and no distance: the fast draw of a drag that leaves the view as it was.
void fastPaint(benchmark::State& state) {
    BridgeScene scene(static_cast<int>(state.range(0)));
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_F1;
    scene.canvas->GetEventHandler()->ProcessEvent(key);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(0, 0));
    for (auto _ : state) {
        scene.canvas->GetEventHandler()->ProcessEvent(motion);
        if (scene.canvas->fullDraw())
            state.SkipWithError("not a fast draw");
        scene.paint();
    }
}

// F2 at the window centre over the bridge: after the first press the view stays where it is.
void centreF2(benchmark::State& state) {
    BridgeScene scene(static_cast<int>(state.range(0)));
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(200, 200));
    scene.canvas->GetEventHandler()->ProcessEvent(motion);
    for (auto _ : state) {
        scene.canvas->centreOnLastPosition();
        glFinish();
    }
}

} // namespace

BENCHMARK(fullPaint)->Name("BM_FullPaint")->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(fastPaint)->Name("BM_FastPaint")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(centreF2)->Name("BM_F2")->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_canvas3d: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int glutArgc = 1;
    char name[] = "bench_canvas3d";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_canvas3d: wx could not start, skipped\n");
        return 0;
    }
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_canvas3d", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    const int result = vtBenchMain(argc, argv,
                                   {{"full paint 1,000 / 500 segments", "BM_FullPaint/1000", "BM_FullPaint/500"},
                                    {"fast / full paint of 1,000 segments", "BM_FastPaint/1000", "BM_FullPaint/1000"},
                                    {"F2 / full paint of 1,000 segments", "BM_F2/1000", "BM_FullPaint/1000"}});
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// tirNak's diagram views on generated bridges of 100 to 8,000 segments (run it under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 for the software OpenGL of virtual machines and remote desktops):
// - the frames of the 3D diagram of the bridge (its automatic diagram) as a user waits for them (bench_glframe.h):
//   the fast frame after a rotate or wheel step, the full one (labels included) when the view rests, a resize; against
//   the reference, the whole geometry the diagram shows, built from the project's bridge and axis as the diagram's
//   entries show them (every segment's surfaces, cross-section edges, centre lines, points and their names, the
//   tendons, the axis with its stations and their names; a name as the stroke font's lines) in one vertex buffer;
// - the same of a 2D plan of as many joints (the axis line with a point and a name at every joint), a drag step in
//   place of the rotate step, against its line, points and names from one vertex buffer;
// - opening the 3D diagram window until its first picture is drawn;
// - the rest after a rotate step in that window: its paints and the processor time after the step's own paint.
// "bench_tirnak_views --write-project <segments> <file>" writes the generated project to try by hand, and ends.
#include "bench_glframe.h"
#include "bench_gui.h"
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "bridge/tests/tn_bridgegen.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl3ddata.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/proj_baseitem.h"
#include "tn_bench_views.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/glcanvas.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kWidth = kVtFrameWidth;
const int kHeight = kVtFrameHeight;
// The automatic 3D diagram of the generated bridge.
const char* const kDiagram = "Bridge default 3D";

using namespace tnbench;

TnGuiBench* s_bench = nullptr;

// Generated projects by their number of segments, made once.
TirNakProject& project(int segments) {
    static std::map<int, std::unique_ptr<TirNakProject>> projects;
    std::unique_ptr<TirNakProject>& p = projects[segments];
    if (!p) {
        p.reset(new TirNakProject);
        makeDiagramBridge(*p, segments);
    }
    return *p;
}

// ---- the 3D diagram ----------------------------------------------------------------------------------------------

// Held down by a rotate step until the next step, a wheel step or the rest releases it: a drag draws fast frames,
// without texts, and its release the full one.
struct HeldButton {
    explicit HeldButton(wxWindow* canvas) : canvas(canvas) {}
    void release() {
        if (pressed)
            vtSendMouse(canvas, wxEVT_LEFT_UP, canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2, false);
        pressed = false;
    }
    wxWindow* canvas;
    bool pressed = false;
};

struct Scene3D {
    explicit Scene3D(int segments) : n(segments) {
        TirNakProject& p = project(segments);
        const ProjBaseItem* diagram = p.getBaseItem(ProjBaseItem_ViewGl3D, kDiagram);
        if (!diagram)
            return;
        list = *diagram->m_selData;
        list.m_project = &p;
        view = *diagram->m_viewParam3D;
        canvas = new AiGl3D(s_bench->host(), wxSize(kWidth, kHeight), &list, nullptr, nullptr, &view);
        static_cast<wxFrame*>(s_bench->host())->SetClientSize(kWidth, kHeight);
        canvas->SetSize(0, 0, kWidth, kHeight);
        canvas->content().buildBySelData(&list);
        canvas->fitView();
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield(true);
        // The first paint makes the context and the display lists: not measured.
        canvas->refreshView(false);
        render();
        // With the view's context current (the names' font is read through it), at the camera the view was fitted to.
        addWholeGeometry(p);
    }
    ~Scene3D() {
        // The buffer goes with the context current that holds it.
        whole.reset();
        if (canvas)
            canvas->Destroy();
        wxTheApp->Yield(true);
    }
    bool render() {
        const bool drawn = canvas->renderNow();
        glFinish();
        return drawn;
    }

    // From the diagram's entries and the project's items they name, as the view shows them.
    void addWholeGeometry(TirNakProject& p) {
        whole.reset(new VtWholeGeometry);
        complete = addDiagram3DGeometry(*whole, list, p, view, canvas->GetClientSize().x, &names);
    }

    int n;
    AiSelDataAll list;
    AiViewParam3D view;
    AiGl3D* canvas = nullptr;
    std::unique_ptr<VtWholeGeometry> whole;
    int names = 0;
    bool complete = false; // every entry and every name is in the reference
    std::unique_ptr<HeldButton> button;
    VtFrameView v;
};

std::unique_ptr<Scene3D> s_scene3D;
void dropPlan2D();

VtFrameView* diagram3DAt(int n) {
    if (s_scene3D && s_scene3D->n == n)
        return &s_scene3D->v;
    // One view in the host at a time: a view left behind the measured one would paint on every resize.
    dropPlan2D();
    s_scene3D.reset();
    s_scene3D.reset(new Scene3D(n));
    Scene3D& s = *s_scene3D;
    if (!s.canvas || !s.complete)
        return nullptr;
    s.button.reset(new HeldButton(s.canvas));
    s.v.render = [&s] { return s.render(); };
    s.v.rotate = [&s](int step) {
        s.button->release();
        vtRotateStep(s.canvas, step, false);
        s.button->pressed = true;
    };
    s.v.wheel = [&s](int step) {
        s.button->release();
        vtWheelStep(s.canvas, step);
    };
    s.v.home = vtCameraHome(s.view);
    s.v.forgetLevels = [&s] { s.canvas->forgetDetail(); };
    // What the view's timer does once it rests.
    s.v.rest = [&s] {
        s.button->release();
        s.canvas->refreshView(false);
    };
    s.v.resize = [&s](int w, int h) { vtResizeFrameAndCanvas(static_cast<wxFrame*>(s_bench->host()), s.canvas, w, h); };
    s.v.reference = [&s] {
        const VtWholeGeometry& g = *s.whole;
        diagramCameraMatrices(s.view, s.canvas->GetClientSize().x, s.canvas->GetClientSize().y, g.originX(),
                              g.originY(), g.originZ());
        s.whole->upload();
        s.whole->draw(AiGl3D::kPointSize);
        glFinish();
    };
    s.v.referenceVertices = s.whole->vertices();
    printf("3D diagram reference at %d segments: %zu vertices, %d names\n", n, s.v.referenceVertices, s.names);
    return &s.v;
}

// ---- the 2D plan -------------------------------------------------------------------------------------------------

// The axis of n joints three units apart on a gentle curve: its line and points (a table line) and the joint
// names (a table label), fitted.
struct Scene2D {
    explicit Scene2D(int joints) : n(joints) {
        // The plan's model: the joints and their names.
        makePlanJoints(joints, points, names);
        canvas = new AiGl2D(s_bench->host(), wxSize(kWidth, kHeight), &list, nullptr, nullptr, &view, nullptr);
        static_cast<wxFrame*>(s_bench->host())->SetClientSize(kWidth, kHeight);
        canvas->SetSize(0, 0, kWidth, kHeight);
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield(true);
        canvas->content().buildBySelData(&list);
        line = list.appendNewItem("Axis", 1, AiSelDataType_TableLine);
        line->m_privInt[0] = 1; // line
        line->m_privInt[1] = 1; // points
        AiPointChain* chain = aiGlNewRecord(canvas->content().m_tableLine, line)->m_lines.appendNew();
        chain->setCount2D(joints, false);
        label = list.appendNewItem("Joints", 1, AiSelDataType_TableLabel);
        label->m_privInt[0] = 0;
        label->m_privInt[1] = 1; // text
        AiGl2DTableLabelData* labels = aiGlNewRecord(canvas->content().m_tableLabel, label);
        for (int i = 0; i < joints; ++i) {
            chain->m_points2D[i] = points[i];
            AiNamedPoint2D* named = labels->m_labels.appendNew();
            named->x = points[i].x;
            named->y = points[i].y;
            named->m_name = names[i];
        }
        list.assignPickNames();
        view.m_showRasterX = view.m_showRasterY = 1;
        view.m_showTextValX = view.m_showTextValY = 1;
        // The fit takes the aspect of a drawn picture.
        paint();
        canvas->fitView();
        paint();
        // With the view's context current (the names' font is read through it), at the fitted view.
        addWholeGeometry();
    }
    ~Scene2D() {
        whole.reset();
        canvas->Destroy();
        wxTheApp->Yield(true);
    }
    bool paint() {
        const bool drawn = canvas->renderNow();
        glFinish();
        return drawn;
    }

    // The axis line, its joints and their names from the plan's model, as the entries show them.
    void addWholeGeometry() {
        whole.reset(new VtWholeGeometry);
        complete = addPlanGeometry(*whole, points, names, *line, *label, view, canvas->GetClientSize().x);
    }

    int n;
    std::vector<AiPoint2D> points;
    std::vector<AIString> names;
    AiSelDataAll list;
    Perspect2D view;
    AiGl2D* canvas;
    AiSelDataItem* line = nullptr;
    AiSelDataItem* label = nullptr;
    std::unique_ptr<VtWholeGeometry> whole;
    bool complete = false;
    VtFrameView v;
};

std::unique_ptr<Scene2D> s_scene2D;

void dropPlan2D() {
    s_scene2D.reset();
}

VtFrameView* plan2DAt(int n) {
    if (s_scene2D && s_scene2D->n == n)
        return &s_scene2D->v;
    s_scene3D.reset();
    s_scene2D.reset();
    s_scene2D.reset(new Scene2D(n));
    Scene2D& s = *s_scene2D;
    if (!s.complete)
        return nullptr;
    s.v.render = [&s] { return s.paint(); };
    // The plan's default tool drags it.
    s.v.rotate = [&s](int step) { vtRotateStep(s.canvas, step); };
    s.v.wheel = [&s](int step) { vtWheelStep(s.canvas, step); };
    s.v.home = vtCameraHome(s.view);
    s.v.resize = [&s](int w, int h) { vtResizeFrameAndCanvas(static_cast<wxFrame*>(s_bench->host()), s.canvas, w, h); };
    s.v.reference = [&s] {
        planCameraMatrices(s.view, s.canvas->GetClientSize().x, s.canvas->GetClientSize().y, s.whole->originX(),
                           s.whole->originY());
        s.whole->upload();
        s.whole->draw(AiGl2D::kPointSize);
        glFinish();
    };
    s.v.referenceVertices = s.whole->vertices();
    return &s.v;
}

// ---- the diagram window ------------------------------------------------------------------------------------------

// Opening the 3D diagram window of the bridge in a main frame until its canvas has drawn its first picture.
void BM_OpenDiagram3D(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    AiFrame* main = s_bench->openProject(project(segments));
    if (!main) {
        state.SkipWithError("the project did not open");
        return;
    }
    ProjBaseItem* item = main->getProject()->getBaseItem(ProjBaseItem_ViewGl3D, kDiagram);
    AiProjItemData* node = item ? main->getTree()->findNodeOfItem(item) : nullptr;
    if (!node) {
        state.SkipWithError("no diagram");
        return;
    }
    for (auto _ : state) {
        AiGlViewBaseDialog* frame = new AiGlViewBaseDialog(main, node, kDiagram);
        frame->Show();
        // GTK lays the page out in passes of its own: until the canvas has its size.
        wxWindow* canvas = frame->canvas()->getWindow();
        for (int pass = 0; pass < 1000 && canvas->GetClientSize().GetWidth() < 100; ++pass)
            wxTheApp->Yield(true);
        canvas->Refresh(false);
        canvas->Update();
        glFinish();
        state.PauseTiming();
        int w = 0, h = 0;
        canvas->GetClientSize(&w, &h);
        state.counters["width"] = w;
        state.counters["height"] = h;
        if (auto* canvas = dynamic_cast<AiGl3D*>(frame->canvas()))
            state.counters["labels"] = canvas->labelCount();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

// The rest after a rotate step in the 3D diagram window of the bridge: the canvas's paints after the step's own (a
// drag's release draws in full at once; a step without one, once the view rests) and the processor time of the 2 s
// after it, against 2 s of the same window without a step.
void BM_ViewRest3D(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    AiFrame* main = s_bench->openProject(project(segments));
    ProjBaseItem* item = main ? main->getProject()->getBaseItem(ProjBaseItem_ViewGl3D, kDiagram) : nullptr;
    AiProjItemData* node = item ? main->getTree()->findNodeOfItem(item) : nullptr;
    if (!node) {
        state.SkipWithError("the project or its diagram did not open");
        return;
    }
    AiGlViewBaseDialog* frame = new AiGlViewBaseDialog(main, node, kDiagram);
    frame->SetSize(0, 0, kWidth, kHeight);
    frame->Show();
    wxWindow* canvas = frame->canvas()->getWindow();
    for (int pass = 0; pass < 1000 && canvas->GetClientSize().GetWidth() < 100; ++pass)
        wxTheApp->Yield(true);
    if (auto* view = dynamic_cast<AiGl3D*>(canvas))
        vtBenchViewRest(state, view);
    else
        state.SkipWithError("the diagram window has no 3D canvas");
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

} // namespace

BENCHMARK(BM_OpenDiagram3D)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRest3D)->Apply(vtBenchAtViewRestSizes)->Arg(8000);

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-project") {
        AIStringList lines;
        const bool written = tnSaveProjectToLines(project(std::atoi(argv[2])), &lines) &&
                             aiSaveContToFile(&lines, argv[3], kTirNakProjectTag, kTirNakProjectTag).isEmpty();
        printf("%s %s\n", written ? "written:" : "not written:", argv[3]);
        return written ? 0 : 1;
    }
    TnGuiBench bench("bench_tirnak_views");
    if (!bench.started())
        return 0;
    s_bench = &bench;
    int glutArgc = 1;
    char name[] = "bench_tirnak_views";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    bench.host()->SetSize(kWidth, kHeight);
    vtRegisterFrameCases("BM_Diagram3D", kVtFrameSizes, diagram3DAt);
    vtRegisterFrameCases("BM_Plan2D", kVtFrameSizes, plan2DAt, "Drag");
    // The views go before the main frame and wx: a view of the last size is left after the run.
    const int result = vtBenchMain(argc, argv, {}, [](const VtRatioReporter&) {
        s_scene3D.reset();
        s_scene2D.reset();
    });
    return result;
}

// tirNak's diagram views on generated bridges of 100 to 8,000 segments (run it under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 for the software OpenGL of virtual machines and remote desktops):
// - the frames of the 3D diagram of the bridge (its automatic diagram) as a user waits for them (bench_glframe.h):
//   the fast frame after a rotate or wheel step, the full one (labels included) when the view rests, a resize; against
//   the reference, every segment's surfaces and edges from one vertex buffer;
// - the same of a 2D plan of as many joints (the axis line with a point and a name at every joint), a drag step in
//   place of the rotate step, against its line and points from one vertex buffer;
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
#include "diagram/ai_gl3dmath.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/proj_baseitem.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/glcanvas.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kWidth = kVtFrameWidth;
const int kHeight = kVtFrameHeight;
// The automatic 3D diagram of the generated bridge.
const char* const kDiagram = "Bridge default 3D";

TnGuiBench* s_bench = nullptr;

// GTK sizes a window on its frame clock, up to a frame after it was asked to: a canvas added to the host, measured
// at once, would draw into an X window of one pixel (while wx reports its size). The layout GTK owes is run now.
void settleHostLayout() {
    typedef void (*CheckResize)(void* container);
    static const CheckResize checkResize =
        reinterpret_cast<CheckResize>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    if (checkResize)
        checkResize(s_bench->host()->GetHandle());
    wxTheApp->Yield(true);
}

// Generated projects by their number of segments, made once.
TirNakProject& project(int segments) {
    static std::map<int, std::unique_ptr<TirNakProject>> projects;
    std::unique_ptr<TirNakProject>& p = projects[segments];
    if (!p) {
        p.reset(new TirNakProject);
        TNBridgeGenLayout layout;
        layout.segments = segments;
        layout.groupSize = 25;
        ProjBaseItem* bridge = tnGenBridgeProject(*p, layout);
        p->newAutoDiagram3D(bridge, 0);
    }
    return *p;
}

// A plain canvas that draws a vertex buffer of lines, points and quads with the view's projection, nothing else.
class ReferenceCanvas : public wxGLCanvas {
public:
    explicit ReferenceCanvas(wxWindow* parent)
        : wxGLCanvas(parent, attributes(), wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight)), m_context(this) {}
    ~ReferenceCanvas() override {
        if (m_buffer != 0 && SetCurrent(m_context))
            glDeleteBuffers(1, &m_buffer);
    }

    // Vertices (x, y, z) already in the view's coordinates: quads, then lines, then points.
    void load(const std::vector<float>& quads, const std::vector<float>& lines, const std::vector<float>& points,
              double aspect, double depth) {
        SetCurrent(m_context);
        m_aspect = aspect;
        m_depth = depth;
        m_quads = static_cast<int>(quads.size() / 3);
        m_lines = static_cast<int>(lines.size() / 3);
        m_points = static_cast<int>(points.size() / 3);
        std::vector<float> all(quads);
        all.insert(all.end(), lines.begin(), lines.end());
        all.insert(all.end(), points.begin(), points.end());
        glGenBuffers(1, &m_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    void paint() {
        SetCurrent(m_context);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5, 0.5, -m_aspect / 2, m_aspect / 2, -m_depth, m_depth);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glColor3f(0.7f, 0.7f, 0.75f);
        glDrawArrays(GL_QUADS, 0, m_quads);
        glColor3f(0, 0, 0.8f);
        glDrawArrays(GL_LINES, m_quads, m_lines);
        glPointSize(4);
        glDrawArrays(GL_POINTS, m_quads + m_lines, m_points);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
    }

private:
    static wxGLAttributes attributes() {
        wxGLAttributes a;
        a.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        return a;
    }
    wxGLContext m_context;
    GLuint m_buffer = 0;
    int m_quads = 0, m_lines = 0, m_points = 0;
    double m_aspect = 1, m_depth = 1;
};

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
    }
    ~Scene3D() {
        if (canvas)
            canvas->Destroy();
        if (reference)
            reference->Destroy();
        wxTheApp->Yield(true);
    }
    bool render() {
        const bool drawn = canvas->renderNow();
        glFinish();
        return drawn;
    }

    int n;
    AiSelDataAll list;
    AiViewParam3D view;
    AiGl3D* canvas = nullptr;
    ReferenceCanvas* reference = nullptr;
    std::unique_ptr<HeldButton> button;
    VtFrameView v;
};

// The surfaces and cross-section edges of every segment sketch of the content, mapped as the view maps them.
void referenceGeometry3D(Scene3D& s, std::vector<float>& quads, std::vector<float>& lines) {
    const AiViewParam3D drawn = aiGl3DDrawnView(s.view);
    auto add = [&](std::vector<float>& out, const AiPoint3D& p) {
        double g[3];
        aiGl3DMapPoint(drawn, p.x, p.y, p.z, g);
        const AiPoint3D m(g[0], g[1], g[2]);
        out.push_back(static_cast<float>(m.dot(drawn.m_dir[1])));
        out.push_back(static_cast<float>(m.dot(drawn.m_dir[2])));
        out.push_back(static_cast<float>(m.dot(drawn.m_dir[0])));
    };
    auto segment = [&](const SegmentSketch3D& sketch) {
        for (int i = 0; i < sketch.m_countSubSegs; ++i) {
            const SubSegSketch3D& sub = sketch.m_subSegs[i];
            for (int o = 0; o < sub.m_countOutlines; ++o) {
                const SketchOutline3D& outline = sub.m_outlines[o];
                for (int k = 0; k + 1 < outline.m_countEdges; ++k) {
                    const SketchEdge3D& a = outline.m_edges[k];
                    const SketchEdge3D& b = outline.m_edges[k + 1];
                    add(quads, a.m_point[0]);
                    add(quads, a.m_point[1]);
                    add(quads, b.m_point[1]);
                    add(quads, b.m_point[0]);
                    for (int f = 0; f < 2; ++f) {
                        add(lines, a.m_point[f]);
                        add(lines, b.m_point[f]);
                    }
                }
            }
        }
    };
    for (const AiGl3DSegmentData* r : s.canvas->content().m_segment)
        segment(r->m_sketch);
    for (const AiGl3DSegGroupData* r : s.canvas->content().m_segGroup)
        for (int i = 0; i < r->m_sketch.m_maxSegment; ++i)
            segment(r->m_sketch.m_segmentSketches[i]);
    for (const AiGl3DBridgeData* r : s.canvas->content().m_bridge)
        for (int g = 0; g < r->m_sketch.m_maxSegGroup; ++g)
            for (int i = 0; i < r->m_sketch.m_segGroupSketches[g].m_maxSegment; ++i)
                segment(r->m_sketch.m_segGroupSketches[g].m_segmentSketches[i]);
}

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
    if (!s.canvas)
        return nullptr;
    std::vector<float> quads, lines;
    referenceGeometry3D(s, quads, lines);
    s.reference = new ReferenceCanvas(s_bench->host());
    const AiViewParam3D drawn = aiGl3DDrawnView(s.view);
    s.reference->load(quads, lines, {}, double(kHeight) / kWidth, drawn.m_zNearFar);
    settleHostLayout();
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
    // What the view's timer does once it rests.
    s.v.rest = [&s] {
        s.button->release();
        s.canvas->refreshView(false);
    };
    s.v.resize = [&s](int w, int h) { vtResizeFrameAndCanvas(static_cast<wxFrame*>(s_bench->host()), s.canvas, w, h); };
    s.v.reference = [&s] { s.reference->paint(); };
    s.v.referenceVertices = (quads.size() + lines.size()) / 3;
    return &s.v;
}

// ---- the 2D plan -------------------------------------------------------------------------------------------------

// The axis of n joints three units apart on a gentle curve: its line and points (a table line) and the joint
// names (a table label), fitted.
struct Scene2D {
    explicit Scene2D(int joints) : n(joints) {
        canvas = new AiGl2D(s_bench->host(), wxSize(kWidth, kHeight), &list, nullptr, nullptr, &view, nullptr);
        static_cast<wxFrame*>(s_bench->host())->SetClientSize(kWidth, kHeight);
        canvas->SetSize(0, 0, kWidth, kHeight);
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield(true);
        canvas->content().buildBySelData(&list);
        AiSelDataItem* line = list.appendNewItem("Axis", 1, AiSelDataType_TableLine);
        line->m_privInt[0] = 1; // line
        line->m_privInt[1] = 1; // points
        AiPointChain* chain = aiGlNewRecord(canvas->content().m_tableLine, line)->m_lines.appendNew();
        chain->setCount2D(joints, false);
        AiSelDataItem* names = list.appendNewItem("Joints", 1, AiSelDataType_TableLabel);
        names->m_privInt[0] = 0;
        names->m_privInt[1] = 1; // text
        AiGl2DTableLabelData* labels = aiGlNewRecord(canvas->content().m_tableLabel, names);
        const double radius = 3.0 * joints;
        for (int i = 0; i < joints; ++i) {
            const double a = 3.0 * i / radius;
            const AiPoint2D p(radius * std::sin(a), radius * (1 - std::cos(a)));
            chain->m_points2D[i] = p;
            AiNamedPoint2D* named = labels->m_labels.appendNew();
            named->x = p.x;
            named->y = p.y;
            named->m_name = ("J" + std::to_string(i + 1)).c_str();
        }
        list.assignPickNames();
        view.m_showRasterX = view.m_showRasterY = 1;
        view.m_showTextValX = view.m_showTextValY = 1;
        // The fit takes the aspect of a drawn picture.
        paint();
        canvas->fitView();
        paint();
    }
    ~Scene2D() {
        canvas->Destroy();
        if (reference)
            reference->Destroy();
        wxTheApp->Yield(true);
    }
    bool paint() {
        const bool drawn = canvas->renderNow();
        glFinish();
        return drawn;
    }

    int n;
    AiSelDataAll list;
    Perspect2D view;
    AiGl2D* canvas;
    ReferenceCanvas* reference = nullptr;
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
    std::vector<float> lines, points;
    const AiPointChain& chain = *(*s.canvas->content().m_tableLine.begin())->m_lines.begin();
    for (int i = 0; i < chain.count(); ++i) {
        const float x = static_cast<float>(s.view.toGlX(chain.m_points2D[i].x));
        const float y = static_cast<float>(s.view.toGlY(chain.m_points2D[i].y));
        for (int k = 0; k < (i == 0 || i + 1 == chain.count() ? 1 : 2); ++k)
            lines.insert(lines.end(), {x, y, 0});
        points.insert(points.end(), {x, y, 0});
    }
    s.reference = new ReferenceCanvas(s_bench->host());
    s.reference->load({}, lines, points, double(kHeight) / kWidth, 1);
    settleHostLayout();
    s.v.render = [&s] { return s.paint(); };
    // The plan's default tool drags it.
    s.v.rotate = [&s](int step) { vtRotateStep(s.canvas, step); };
    s.v.wheel = [&s](int step) { vtWheelStep(s.canvas, step); };
    s.v.home = vtCameraHome(s.view);
    s.v.resize = [&s](int w, int h) { vtResizeFrameAndCanvas(static_cast<wxFrame*>(s_bench->host()), s.canvas, w, h); };
    s.v.reference = [&s] { s.reference->paint(); };
    s.v.referenceVertices = (lines.size() + points.size()) / 3;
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

// tirNak's 3D diagram of the bridge (its automatic diagram) and a 2D plan of as many joints (a data table's line
// through them, their points and names), each in its diagram window inside the program's main window, as the program
// opens a generated bridge of 100 to 8,000 segments (bench_mainwindow.h): the frame cases of bench_glframe.h with what
// the main window does around each step (the 3D diagram's fast frames while the button is held, its full one once it
// rests), and a resize of the whole main window, its tree and log panes laid out again and painted. The diagrams' own
// benchmarks (bench_tirnak_views) give the canvas alone. Runs under Xvfb (xvfb-run).
#include "ai_logview.h"
#include "bench_mainwindow.h"
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "frame/ai_projtree.h"
#include "model/baseitem_datatable.h"
#include "model/proj_baseitem.h"
#include "tn_bench_views.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

TnGuiBench* s_bench = nullptr;
// The bridge's automatic 3D diagram, the plan's table and the plan.
const char* const kDiagram3D = "Bridge default 3D";
const char* const kJoints = "Joints";
const char* const kPlan2D = "Plan";

// The plan's model, as the plan's own benchmark has it.
struct PlanJoints {
    std::vector<AiPoint2D> points;
    std::vector<AIString> names;
};

const PlanJoints& planJoints(int joints) {
    static std::map<int, PlanJoints> made;
    PlanJoints& plan = made[joints];
    if (plan.points.empty())
        tnbench::makePlanJoints(joints, plan.points, plan.names);
    return plan;
}

// The generated bridge of n segments with its automatic 3D diagram, and the plan: a data table of n joints (X, Y, a
// name each) and a 2D diagram of it, its line with points and its names, raster and values on.
TirNakProject& project(int segments) {
    static std::map<int, std::unique_ptr<TirNakProject>> projects;
    std::unique_ptr<TirNakProject>& p = projects[segments];
    if (!p) {
        p.reset(new TirNakProject);
        tnbench::makeDiagramBridge(*p, segments);
        const PlanJoints& joints = planJoints(segments);
        ProjBaseItem* tableItem = p->appendProjItem(ProjBaseItem_DataTable);
        tableItem->m_name = kJoints;
        BIDataTable& table = *tableItem->m_biDataTable;
        table.resize(segments, 2);
        *table.getColLabel(0) = "X";
        *table.getColLabel(1) = "Y";
        for (int i = 0; i < segments; ++i) {
            *table.getRowText(i) = joints.names[i];
            table.getCell(i, 0)->m_text.appendFormat("%.17g", joints.points[i].x);
            table.getCell(i, 1)->m_text.appendFormat("%.17g", joints.points[i].y);
        }
        ProjBaseItem* plan = p->appendProjItem(ProjBaseItem_ViewGl2D);
        plan->m_name = kPlan2D;
        AiSelDataItem* line = plan->m_selData->appendNewItem(kJoints, 1, AiSelDataType_TableLine);
        line->m_privString[0] = kJoints;
        line->m_privString[1] = "X";
        line->m_privString[2] = "Y";
        line->m_privInt[0] = 1; // line
        line->m_privInt[1] = 1; // points
        AiSelDataItem* names = plan->m_selData->appendNewItem("Names", 1, AiSelDataType_TableLabel);
        names->m_privString[0] = kJoints;
        names->m_privString[3] = "X";
        names->m_privString[4] = "Y";
        names->m_privInt[0] = 0;
        names->m_privInt[1] = 1; // text
        Perspect2D& view = *plan->m_perspect2D;
        view.m_showRasterX = view.m_showRasterY = 1;
        view.m_showTextValX = view.m_showTextValY = 1;
    }
    return *p;
}

// Held down by a rotate step until the next step, a wheel step or the rest releases it: a drag draws fast frames,
// without texts, and its release the full one.
struct HeldButton {
    wxWindow* canvas = nullptr;
    bool pressed = false;
    void release() {
        if (pressed)
            vtSendMouse(canvas, wxEVT_LEFT_UP, canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2, false);
        pressed = false;
    }
};

// The main window with the bridge, at kVtFrameWidth x kVtFrameHeight, and a diagram window open in it.
// The window closes the diagram window with it.
struct DiagramInMainWindow {
    int n = 0;
    bool is3D = false;
    AiFrame* main = nullptr;
    AiGlViewBaseDialog* diagram = nullptr;
    std::unique_ptr<VtMainWindowView> window;
    HeldButton button;
};

std::unique_ptr<DiagramInMainWindow> s_open;

// The diagram of that type of the bridge of n segments, in its window in the main window; null when it did not open.
DiagramInMainWindow* openDiagram(int n, bool is3D) {
    if (s_open && s_open->n == n && s_open->is3D == is3D)
        return s_open.get();
    s_open.reset();
    AiFrame* main = s_bench->openProject(project(n));
    if (!main)
        return nullptr;
    main->SetSize(0, 0, kVtFrameWidth, kVtFrameHeight);
    vtBenchPaintPending();
    ProjBaseItem* item = is3D ? main->getProject()->getBaseItem(ProjBaseItem_ViewGl3D, kDiagram3D)
                              : main->getProject()->getBaseItem(ProjBaseItem_ViewGl2D, kPlan2D);
    AiProjItemData* node = item ? main->getTree()->findNodeOfItem(item) : nullptr;
    if (!node)
        return nullptr;
    std::unique_ptr<DiagramInMainWindow> open(new DiagramInMainWindow);
    open->n = n;
    open->is3D = is3D;
    open->main = main;
    open->diagram = new AiGlViewBaseDialog(main, node, wxString(item->m_name.text(), wxConvISO8859_1));
    open->diagram->Show();
    // GTK lays the page out in passes of its own: until the canvas has its size.
    wxGLCanvas* canvas = dynamic_cast<wxGLCanvas*>(open->diagram->canvas());
    for (int pass = 0; canvas && pass < 1000 && canvas->GetClientSize().GetWidth() < 100; ++pass)
        wxTheApp->Yield(true);
    if (!canvas) {
        open->diagram->Destroy();
        wxTheApp->ProcessIdle();
        return nullptr;
    }
    vtBenchPaintPending();
    // The main window's own resize is measured; the diagram window is closed with the case, not the main window (the
    // next open replaces it).
    open->window.reset(new VtMainWindowView(main, canvas, open->diagram));
    open->button.canvas = canvas;
    open->window->report(std::string(is3D ? "3D diagram " : "2D plan ") + std::to_string(n) + ", " +
                         std::to_string(main->getLogCtrl(AiLogPage_General)->GetNumberOfLines()) + " log lines");
    s_open = std::move(open);
    return s_open.get();
}

VtFrameView* diagram3DAt(int n) {
    DiagramInMainWindow* open = openDiagram(n, true);
    if (!open)
        return nullptr;
    VtFrameView& v = open->window->v;
    if (v.reference)
        return &v;
    AiGl3D* canvas = static_cast<AiGl3D*>(open->window->view());
    HeldButton& button = open->button;
    v.rotate = [canvas, &button](int step) {
        button.release();
        vtRotateStep(canvas, step, false);
        button.pressed = true;
    };
    v.wheel = [canvas, &button](int step) {
        button.release();
        vtWheelStep(canvas, step);
    };
    // What the view's timer does once it rests.
    v.rest = [canvas, &button] {
        button.release();
        canvas->refreshView(false);
    };
    v.forgetLevels = [canvas] { canvas->forgetDetail(); };
    // Fitted as the diagram's own benchmark fits it, the reference at that camera from the main window's project.
    canvas->fitView();
    v.render();
    AiViewParam3D& view = open->diagram->workingView3D();
    v.home = vtCameraHome(view);
    TirNakProject& p = *open->main->getProject();
    const ProjBaseItem* item = p.getBaseItem(ProjBaseItem_ViewGl3D, kDiagram3D);
    VtMainWindowView& w = *open->window;
    VtWholeGeometry& whole = *w.whole;
    w.setReference([&whole, &view](int width, int height) {
        tnbench::diagramCameraMatrices(view, width, height, whole.originX(), whole.originY(), whole.originZ());
        whole.upload();
        whole.draw(AiGl3D::kPointSize);
    });
    w.makeReferenceCurrent();
    if (!tnbench::addDiagram3DGeometry(whole, *item->m_selData, p, view, canvas->GetClientSize().x))
        return nullptr;
    v.referenceVertices = whole.vertices();
    w.settle();
    return &v;
}

VtFrameView* plan2DAt(int n) {
    DiagramInMainWindow* open = openDiagram(n, false);
    if (!open)
        return nullptr;
    VtFrameView& v = open->window->v;
    if (v.reference)
        return &v;
    AiGl2D* canvas = static_cast<AiGl2D*>(open->window->view());
    // The fit takes the aspect of a drawn picture.
    canvas->fitView();
    v.render();
    Perspect2D& view = open->diagram->workingView2D();
    v.home = vtCameraHome(view);
    const ProjBaseItem* item = open->main->getProject()->getBaseItem(ProjBaseItem_ViewGl2D, kPlan2D);
    const AiSelDataAll& list = *item->m_selData;
    VtMainWindowView& w = *open->window;
    VtWholeGeometry& whole = *w.whole;
    w.setReference([&whole, &view](int width, int height) {
        tnbench::planCameraMatrices(view, width, height, whole.originX(), whole.originY());
        whole.upload();
        whole.draw(AiGl2D::kPointSize);
    });
    w.makeReferenceCurrent();
    const PlanJoints& joints = planJoints(n);
    if (list.m_count < 2 || !tnbench::addPlanGeometry(whole, joints.points, joints.names, *list.m_items[0],
                                                      *list.m_items[1], view, canvas->GetClientSize().x))
        return nullptr;
    v.referenceVertices = whole.vertices();
    w.settle();
    return &v;
}

} // namespace

int main(int argc, char** argv) {
    TnGuiBench bench("bench_mainwindow_tirnak");
    if (!bench.started())
        return 0;
    s_bench = &bench;
    int glutArgc = 1;
    char name[] = "bench_mainwindow_tirnak";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    vtRegisterFrameCases("BM_MainWindowDiagram3D", kVtFrameSizes, diagram3DAt);
    vtRegisterFrameCases("BM_MainWindowPlan2D", kVtFrameSizes, plan2DAt, "Drag");
    // The diagram window goes before the main frame and wx.
    return vtBenchMain(argc, argv, {}, [](const VtRatioReporter&) { s_open.reset(); });
}

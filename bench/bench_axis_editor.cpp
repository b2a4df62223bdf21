// The axis editor on a large axis (400 knees, 400 elevation nodes, 300 station points, 20 parameters of 50 nodes,
// 20 secondary axes of 50 rows): opening it (every table filled, resolved and coloured) and its Accept (every table
// stored and resolved, the item recalculated), against resolving the same axis in the model. Selecting another
// secondary axis with 20 and with 200 of them: it touches only the two involved, so both take the same time.
// Needs a display (run it under xvfb-run); without one it says so and ends successfully.
#include "axis/biaxis.h"
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "edit/ai_axislists.h"
#include "edit/ai_editaxis.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"

#include <benchmark/benchmark.h>

namespace {

// Both are set in main before the benchmarks run; the benchmark functions use them without a
// check.
AiFrame* s_frame = nullptr;
wxWindow* s_host = nullptr;

// Replaces the text instead of adding to it. The format must take exactly one double: "%g+Width"
// with 5 gives 5+Width.
void text(TNFormula& formula, const char* format, double value) {
    formula.m_text.clear();
    formula.m_text.appendFormat(format, value);
}

// The offsets alternate between 5+Width and 6+Width, which is 5.5 and 6.5 with the Width set in
// fillAxis, so the offset column holds formulas with a parameter and not plain numbers. The rows
// of each axis run from station 0 to 4900.
void addSides(BIAxis& axis, int count) {
    for (int s = 0; s < count; s++) {
        TNCSSideAxis* side = axis.m_sideList.insertNewSideAxis(-1);
        side->m_name.appendFormat("Side%d", s);
        side->m_sidePlan.setCountNodes(50);
        side->m_elevOffset.setCountNodes(50);
        for (int i = 0; i < 50; i++) {
            BIAxisSidePlanNode& n = side->m_sidePlan.m_nodes[i];
            text(n.m_station, "%g", i * 100.0);
            text(n.m_offset, "%g+Width", 5.0 + (i % 2));
            text(n.m_skew, "%g", 0.0);
            text(n.m_p, "%g", 2000.0);
            BIAxisShearNode& e = side->m_elevOffset.m_nodes[i];
            text(e.m_station, "%g", i * 100.0);
            text(e.m_height, "%g", 0.1 * (i % 3));
            text(e.m_p, "%g", 0.0);
        }
    }
    // The first axis is left as the current one, which is why BM_SideSelect begins by selecting
    // index 1.
    axis.m_sideList.m_currentIndex = 0;
}

void fillAxis(BIAxis& axis) {
    axis.m_localParamTable.resize(1);
    axis.m_localParamTable.m_params[0].m_name = "Width";
    axis.m_localParamTable.m_params[0].m_formula.m_text = "0.5";
    BIAxisPlanKnees& knees = axis.m_planView.m_knees;
    knees.setCountNodes(400);
    for (int i = 0; i < 400; i++) {
        BIAxisPlanNode& n = knees.m_nodes[i];
        n.m_name.appendFormat("K%d", i);
        text(n.m_fx, "%g", i * 100.0);
        text(n.m_fy, "%g", (i % 2) * 10.0);
        text(n.m_a1, "%g", 0.0);
        text(n.m_r, "%g", 300.0);
        text(n.m_a2, "%g", 0.0);
    }
    axis.m_shearPlan.setCountNodes(400);
    for (int i = 0; i < 400; i++) {
        BIAxisShearNode& n = axis.m_shearPlan.m_nodes[i];
        text(n.m_station, "%g", i * 100.0);
        text(n.m_height, "%g", 10.0 + (i % 2));
        text(n.m_p, "%g", 3000.0);
    }
    TNParamTable& points = axis.m_stationData.m_stationPositions;
    points.resize(300);
    for (int i = 0; i < 300; i++) {
        points.m_params[i].m_name.appendFormat("S%d", i);
        // With Width at 0.5 the factor Width*2 is 1, so point i lands at station i * 100, S3 at
        // 300 for example, yet its formula still refers to a parameter.
        text(points.m_params[i].m_formula, "%g*Width*2", i * 100.0);
    }
    for (int p = 0; p < 20; p++) {
        AxStaParam* param = axis.m_paramList.insertNewParam(-1);
        param->m_name.appendFormat("Q%d", p);
        param->setCountNodes(50);
        for (int i = 0; i < 50; i++) {
            text(param->m_nodes[i].m_station, "%g", i * 500.0);
            text(param->m_nodes[i].m_value, "%g", p + 0.01 * i);
        }
    }
    axis.m_paramList.m_currentIndex = 0;
    addSides(axis, 20);
}

void fillProject(TirNakProject& project) {
    ProjBaseItem* params = project.appendProjItem(ProjBaseItem_Params);
    params->m_name = "P";
    ProjBaseItem* axis = project.appendProjItem(ProjBaseItem_Axis);
    axis->m_name = "Ax";
    fillAxis(*axis->m_biAxis);
    // The items are entered a second time in the folder tree, under the same names; axisNode()
    // later asks the frame's tree for the node that belongs to the item.
    project.m_folderRoots[ProjBaseItem_Params].appendChild(BITreeNode_Item)->m_name = "P";
    project.m_folderRoots[ProjBaseItem_Axis].appendChild(BITreeNode_Item)->m_name = "Ax";
}

ProjBaseItem* axisItem() {
    return s_frame->getProject()->getBaseItemByName("Ax");
}

AiProjItemData* axisNode() {
    return s_frame->getTree()->findNodeOfItem(axisItem());
}

void BM_AxisEditorOpen(benchmark::State& state) {
    for (auto _ : state) {
        AiEditAxis* editor = new AiEditAxis(nullptr, s_host, axisNode());
        // Closing is kept out of the timing. ProcessIdle carries out the deletions wx has put off
        // until idle time, so closed editors do not pile up from one iteration to the next.
        state.PauseTiming();
        editor->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

void BM_AxisEditorAccept(benchmark::State& state) {
    // One editor serves the whole loop and nothing is edited in between, so each pass stores the
    // same content; opening and closing are not timed.
    AiEditAxis* editor = new AiEditAxis(nullptr, s_host, axisNode());
    for (auto _ : state)
        editor->storeData();
    editor->Destroy();
}

void BM_AxisResolve(benchmark::State& state) {
    // Works on the same axis of the frame's project that the editor benchmarks open, so its time
    // can serve as the base of their ratios.
    TirNakProject* project = s_frame->getProject();
    BIAxis* axis = axisItem()->m_biAxis;
    for (auto _ : state)
        benchmark::DoNotOptimize(axis->resolveAxis(project, "Ax"));
}

void BM_SideSelect(benchmark::State& state) {
    BIAxis axis;
    addSides(axis, static_cast<int>(state.range(0)));
    // This bare axis is not resolved here, so its parameter trees are marked valid by hand.
    axis.m_localParamTree.m_validParamValueTree = true;
    axis.m_stationParamTree.m_validParamValueTree = true;
    TNNumberFormat format;
    AiAxisSideWidget* widget =
        new AiAxisSideWidget(s_host, nullptr, &axis.m_sideList, &axis, &axis.m_stationParamTree, &format);
    // Goes 1, 0, 1, 0, so each call really changes the selection. The widget is given the
    // addresses of axis and format, both locals, and is therefore destroyed before they end.
    int next = 1;
    for (auto _ : state) {
        widget->itemSelected(next);
        next = 1 - next;
    }
    widget->Destroy();
}

} // namespace

BENCHMARK(BM_AxisEditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisEditorAccept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AxisResolve)->Unit(benchmark::kMillisecond);
// Arg adds its value to the name, giving BM_SideSelect/20 and BM_SideSelect/200, the names main
// pairs up. A ratio near 1 means the time does not depend on the number of axes.
BENCHMARK(BM_SideSelect)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TnGuiBench gui("bench_axis_editor");
    if (!gui.started())
        return 0;
    TirNakProject project;
    fillProject(project);
    s_frame = gui.openProject(project);
    if (!s_frame || !axisNode())
        return 1;
    s_host = gui.host();
    return vtBenchMain(argc, argv,
                       {{"Axis editor open / resolveAxis", "BM_AxisEditorOpen", "BM_AxisResolve"},
                        {"Axis editor Accept / resolveAxis", "BM_AxisEditorAccept", "BM_AxisResolve"},
                        {"Select secondary axis 200 / 20", "BM_SideSelect/200", "BM_SideSelect/20"}});
}

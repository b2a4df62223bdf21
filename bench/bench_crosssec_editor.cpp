// The cross-section editor on a large section (400 points on 10 rings, 80 aux lines, 30 outlines of 30 nodes,
// 6 domains, 40 SOL-dependent and 40 local parameters): opening it (every table filled, resolved and coloured)
// and its Accept (every table stored and resolved, the item recalculated), against resolving the same section in
// the model. Opening is mostly the toolkit building the windows, which costs as much for an empty section; Reset
// (the same filling with the windows kept) shows the part that grows with the section. The point-name menu of the
// outline and topology grids with 400 and 4,000 points: it reads the points grid once: beside a menu of as many entries
// that reads nothing, it costs the same at 400 and at 4,000 points (the toolkit's menu itself grows a little faster
// than its entries). Needs a display (run it under xvfb-run); without one it says so and ends successfully.
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "bridge/bicrosssec.h"
#include "edit/ai_cswidgets.h"
#include "edit/ai_editcrosssec.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "model/baseitem_material.h"

#include <benchmark/benchmark.h>
#include <wx/grid.h>
#include <wx/menu.h>

#include <cmath>

namespace {

const int kRings = 10;
const int kRingPoints = 40;

AiFrame* s_frame = nullptr;
wxWindow* s_host = nullptr;

void fillSection(BICrossSec& cs) {
    cs.m_defParams.resize(40);
    cs.m_locParams.resize(40);
    for (int i = 0; i < 40; i++) {
        cs.m_defParams.m_params[i].m_name.appendFormat("d%d", i);
        cs.m_defParams.m_params[i].m_formula.m_text = "1.0";
        cs.m_locParams.m_params[i].m_name.appendFormat("l%d", i);
        cs.m_locParams.m_params[i].m_formula.m_text.appendFormat("d%d * 0.5", i);
    }
    TNConPoints& points = cs.m_csContPoints;
    points.resizeNodes(kRings * kRingPoints);
    for (int r = 0; r < kRings; r++)
        for (int k = 0; k < kRingPoints; k++) {
            const int i = r * kRingPoints + k;
            const double a = 2.0 * AI_PI * k / kRingPoints;
            TNConPointNode& node = points.m_nodes[i];
            node.m_name.appendFormat("N%d", i);
            node.m_alph.m_text = "0";
            node.m_fy.m_text.appendFormat("%.4f + l%d * 0.001", r * 10.0 + 3.0 * std::cos(a), i % 40);
            node.m_fz.m_text.appendFormat("%.4f", 3.0 * std::sin(a));
            node.m_cp = k == 0 ? 1 : 0;
        }
    points.resizeLines(80);
    for (int i = 0; i < 80; i++) {
        TNCSAuxLine& line = points.m_lines[i];
        line.m_nameLine.appendFormat("L%d", i);
        line.m_type = 0;
        line.m_end[0].m_name.appendFormat("N%d", 2 * i);
        line.m_end[1].m_name.appendFormat("N%d", 2 * i + 1);
        line.m_alph.m_text = "0";
        line.m_dist.m_text.appendFormat("l%d * 0.01", i % 40);
    }
    // Outline o: 29 points of ring o % 10 and the first again.
    for (int o = 0; o < 30; o++) {
        TNCSNodeList* outline = cs.m_csOutlines.appendNew();
        outline->resize(30);
        const int first = (o % kRings) * kRingPoints + o / kRings;
        for (int k = 0; k < 30; k++)
            outline->m_nodes[k].m_name.appendFormat("N%d", first + (k % 29));
    }
    cs.m_csOutlines.m_currentIndex = 0;
    for (int d = 0; d < 6; d++) {
        TNCSCsDomain* domain = cs.m_csDomains.appendNew();
        domain->m_matName = "Mat";
        domain->resizeItems(5);
        for (int k = 0; k < 5; k++)
            domain->m_items[k].m_olIndex = d * 5 + k;
    }
    cs.m_csDomains.m_currentIndex = 0;
    const char* hints[][2] = {{"N0", "F0"}, {"N20", "F1"}, {"N10", "Cent"}};
    for (const auto& hint : hints) {
        TopoNodeItem* item = cs.m_topoNodes.appendNew();
        item->m_name = hint[0];
        item->m_typeName = hint[1];
    }
}

void fillProject(TirNakProject& project) {
    ProjBaseItem* params = project.appendProjItem(ProjBaseItem_Params);
    params->m_name = "P";
    ProjBaseItem* material = project.appendProjItem(ProjBaseItem_Material);
    material->m_name = "Mat";
    material->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_text = "2500";
    ProjBaseItem* section = project.appendProjItem(ProjBaseItem_CrossSec);
    section->m_name = "CS";
    fillSection(*section->m_biCrossSec);
    project.m_folderRoots[ProjBaseItem_Params].appendChild(BITreeNode_Item)->m_name = "P";
    project.m_folderRoots[ProjBaseItem_Material].appendChild(BITreeNode_Item)->m_name = "Mat";
    project.m_folderRoots[ProjBaseItem_CrossSec].appendChild(BITreeNode_Item)->m_name = "CS";
}

ProjBaseItem* sectionItem() {
    return s_frame->getProject()->getBaseItemByName("CS");
}

AiProjItemData* sectionNode() {
    return s_frame->getTree()->findNodeOfItem(sectionItem());
}

void openEditor(benchmark::State& state, AiProjItemData* node) {
    for (auto _ : state) {
        AiEditCrossSec* editor = new AiEditCrossSec(nullptr, s_host, node);
        state.PauseTiming();
        editor->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

void BM_CrossSecEditorOpen(benchmark::State& state) {
    openEditor(state, sectionNode());
}

// The windows alone: the editor without an item shows an empty section.
void BM_CrossSecEditorOpenEmpty(benchmark::State& state) {
    openEditor(state, nullptr);
}

// Reset: every table and widget refilled from the item, the windows kept.
void BM_CrossSecEditorReload(benchmark::State& state) {
    AiEditCrossSec* editor = new AiEditCrossSec(nullptr, s_host, sectionNode());
    for (auto _ : state)
        editor->loadData();
    editor->Destroy();
}

void BM_CrossSecEditorAccept(benchmark::State& state) {
    AiEditCrossSec* editor = new AiEditCrossSec(nullptr, s_host, sectionNode());
    for (auto _ : state)
        editor->storeData();
    editor->Destroy();
}

void BM_CrossSecResolve(benchmark::State& state) {
    TirNakProject* project = s_frame->getProject();
    BICrossSec* section = sectionItem()->m_biCrossSec;
    for (auto _ : state)
        benchmark::DoNotOptimize(section->resolveCrossSec(project));
}

void BM_PointNameMenu(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    wxGrid* grid = new wxGrid(s_host, wxID_ANY);
    grid->CreateGrid(rows, 2);
    for (int r = 0; r < rows; r++)
        grid->SetCellValue(r, 0, wxString::Format("N%d", r));
    for (auto _ : state) {
        wxMenu menu;
        aiAppendPointNameItems(&menu, grid);
        benchmark::DoNotOptimize(menu.GetMenuItemCount());
    }
    grid->Destroy();
}

// The same number of entries appended to a menu without reading a grid: what the toolkit's menu costs by itself.
void BM_PlainMenu(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        wxMenu menu;
        menu.AppendSeparator();
        for (int r = 0; r < rows; r++)
            menu.Append(6011 + r, wxString::Format("N%d", r));
        benchmark::DoNotOptimize(menu.GetMenuItemCount());
    }
}

} // namespace

BENCHMARK(BM_CrossSecEditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossSecEditorOpenEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossSecEditorReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossSecEditorAccept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossSecResolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointNameMenu)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMenu)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TnGuiBench gui("bench_crosssec_editor");
    if (!gui.started())
        return 0;
    TirNakProject project;
    fillProject(project);
    s_frame = gui.openProject(project);
    if (!s_frame || !sectionNode())
        return 1;
    if (sectionItem()->m_validState != BIValidState_Valid)
        printf("bench_crosssec_editor: the section does not resolve\n");
    s_host = gui.host();
    return vtBenchMain(
        argc, argv,
        {{"Cross-section editor open / resolveCrossSec", "BM_CrossSecEditorOpen", "BM_CrossSecResolve"},
         {"Cross-section editor open / open empty", "BM_CrossSecEditorOpen", "BM_CrossSecEditorOpenEmpty"},
         {"Cross-section editor Reset / resolveCrossSec", "BM_CrossSecEditorReload", "BM_CrossSecResolve"},
         {"Cross-section editor Accept / resolveCrossSec", "BM_CrossSecEditorAccept", "BM_CrossSecResolve"},
         {"Point-name menu 4000 / 400", "BM_PointNameMenu/4000", "BM_PointNameMenu/400"},
         {"Point-name menu / plain menu, 400", "BM_PointNameMenu/400", "BM_PlainMenu/400"},
         {"Point-name menu / plain menu, 4000", "BM_PointNameMenu/4000", "BM_PlainMenu/4000"}});
}

// The segments editor on a precast segment of 20 sub-segments over a section with 100 points of each kind (CP, XP,
// RP, SP): its resolve (the shown sub-segment stored, every sub-segment synchronised and resolved, the four grids
// of the shown one loaded once and coloured) against the model's synchronisation and resolve of the same data. And
// the transfer editor's Sync with 2,000 casting sequences, all selected: the stored selection is looked up by set,
// so 2,000 rows cost ten times 200. Needs a display (run it under xvfb-run); without one it says so and ends
// successfully.
#include "bench_ratio.h"
#include "bench_tirnak_gui.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegments.h"
#include "edit/ai_editsegments.h"
#include "edit/ai_edittransfer.h"
#include "edit/ai_projitemdata.h"
#include "edit/ai_segmentswidget.h"
#include "frame/ai_projtree.h"

#include <benchmark/benchmark.h>

namespace {

const int kPointsPerKind = 100;
const int kSubSegments = 20;

AiFrame* s_frame = nullptr;
wxWindow* s_host = nullptr;

void fillSection(BICrossSec& cs) {
    TNConPoints& points = cs.m_csContPoints;
    points.resizeNodes(4 * kPointsPerKind);
    for (int i = 0; i < 4 * kPointsPerKind; i++) {
        TNConPointNode& node = points.m_nodes[i];
        node.m_name.appendFormat("N%d", i);
        node.m_alph.m_text = "0";
        node.m_fy.m_text.appendFormat("%d * 0.01", i);
        node.m_fz.m_text = "0";
        const int kind = i / kPointsPerKind;
        node.m_cp = kind == 0;
        node.m_xp = kind == 1;
        node.m_rp = kind == 2;
        node.m_sp = kind == 3;
    }
}

void fillSegment(BISegments& segments) {
    segments.m_segmentType = TNSegmentType_PreCast;
    for (int s = 0; s < kSubSegments; s++) {
        BiSubSegItem* sub = segments.m_subSegs.insertNew(-1);
        sub->m_name = "CS";
        sub->m_lengthString.m_text = "0.5 * 2";
    }
    segments.m_subSegs.m_currentIndex = 0;
}

void fillProject(TirNakProject& project) {
    ProjBaseItem* section = project.appendProjItem(ProjBaseItem_CrossSec);
    section->m_name = "CS";
    fillSection(*section->m_biCrossSec);
    ProjBaseItem* segments = project.appendProjItem(ProjBaseItem_Segments);
    segments->m_name = "S";
    fillSegment(*segments->m_biSegments);
    project.m_folderRoots[ProjBaseItem_CrossSec].appendChild(BITreeNode_Item)->m_name = "CS";
    project.m_folderRoots[ProjBaseItem_Segments].appendChild(BITreeNode_Item)->m_name = "S";
}

ProjBaseItem* segmentsItem() {
    return s_frame->getProject()->getBaseItemByName("S");
}

// Every point of every sub-segment used, half of them at their own distance.
void useAllPoints(BISegments& segments) {
    segments.syncAllWithCS(s_frame->getProject());
    for (int s = 0; s < segments.m_subSegs.m_count; s++)
        for (BiSegPointDataArray& points : segments.m_subSegs.at(s)->m_points)
            for (int p = 0; p < points.m_count; p++)
                for (BiSegFaceData& face : points.m_points[p].m_face) {
                    face.m_used = 1;
                    face.m_isDef = p % 2;
                    face.m_dist.m_text = "0.05 * 2";
                }
    // Unique re-names: a resolve that finds none logs an error per point, and the log would be measured.
    for (int kind = 0; kind < 4; kind++)
        segments.m_subSegs.setPointRenames(kind, false, -1, "_s");
}

void BM_SegmentsEditorResolve(benchmark::State& state) {
    AiProjItemData* node = s_frame->getTree()->findNodeOfItem(segmentsItem());
    AiEditSegments* editor = new AiEditSegments(nullptr, s_host, node);
    for (auto _ : state)
        editor->resolveAll();
    editor->Destroy();
    wxTheApp->ProcessIdle();
}

void BM_SegmentsModelResolve(benchmark::State& state) {
    BISegments copy;
    copy = *segmentsItem()->m_biSegments;
    TirNakProject* project = s_frame->getProject();
    for (auto _ : state) {
        copy.syncAllWithCS(project);
        benchmark::DoNotOptimize(copy.resolveFormulas(&project->m_paramTrees, nullptr));
    }
}

void BM_TransferSync(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TNBridgeCastSeqTripleList list;
    for (int i = 0; i < rows; i++) {
        TNBridgeCastSeqTriple* triple = list.appendNew();
        triple->m_bridge.appendFormat("Bridge%d", i % 4);
        triple->m_group.appendFormat("G_%d", i / 20);
        triple->m_castSeq.appendFormat("CS_%d", i % 20);
    }
    AiEditTransfer* editor = new AiEditTransfer(nullptr, s_host, nullptr);
    editor->fillCastSeqGridFromList(list);
    wxCommandEvent all(wxEVT_BUTTON, AiEditTransfer_All);
    editor->onCommand(all);
    editor->readCastSeqGrid();
    for (auto _ : state)
        editor->fillCastSeqGridFromList(list);
    editor->Destroy();
    wxTheApp->ProcessIdle();
}

} // namespace

BENCHMARK(BM_SegmentsEditorResolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentsModelResolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferSync)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TnGuiBench gui("bench_segments_editor");
    if (!gui.started())
        return 0;
    TirNakProject project;
    fillProject(project);
    s_frame = gui.openProject(project);
    if (!s_frame || !segmentsItem())
        return 1;
    BISegments& segments = *segmentsItem()->m_biSegments;
    useAllPoints(segments);
    if (segments.resolveFormulas(&s_frame->getProject()->m_paramTrees, nullptr) != 0)
        printf("bench_segments_editor: the segment does not resolve\n");
    s_host = gui.host();
    return vtBenchMain(
        argc, argv,
        {{"Segments editor resolve / model resolve", "BM_SegmentsEditorResolve", "BM_SegmentsModelResolve"},
         {"Transfer Sync 2000 / 200 rows", "BM_TransferSync/2000", "BM_TransferSync/200"}});
}

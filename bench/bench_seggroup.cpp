// Recalculation of segment groups of 100, 500 and 2000 segments as real bridges have them: segment entries and
// blocks of three, about 20 distinct segments items, report and tendon points, one internal tendon per 10
// segments. The reference is the smallest group: the time per segment should not grow with the group, so the
// lookups done per entry (cast info by entry, point records, renames) must not scan the whole group.
#include "bench_ratio.h"
#include "bridge/baseitem_crosssec.h"
#include "bridge/baseitem_segments.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {100, 500, 2000};
const int kSpan = 20;        // segments from one base: 9 match end, the base, 9 match start, a match both
const int kLengths = 4;      // distinct lengths per match type
const int kTendonEvery = 10; // one internal tendon per this many segments

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

ProjBaseItem* addItem(TirNakProject& project, int type, const std::string& name) {
    ProjBaseItem* item = project.appendProjItem(type);
    item->m_name = name.c_str();
    return item;
}

// The rectangle "CS": A an XP point, B a report point, C a tendon point.
void addSection(TirNakProject& project) {
    BICrossSec& cs = *addItem(project, ProjBaseItem_CrossSec, "CS")->m_biCrossSec;
    cs.m_csContPoints.resizeNodes(4);
    const char* names[4] = {"A", "B", "C", "D"};
    const char* fy[4] = {"0", "2", "2", "0"};
    const char* fz[4] = {"0", "0", "1", "1"};
    for (int i = 0; i < 4; ++i) {
        TNConPointNode& node = cs.m_csContPoints.m_nodes[i];
        node.m_name = names[i];
        node.m_fy.m_text = fy[i];
        node.m_fz.m_text = fz[i];
        node.m_alph.m_text = "0";
    }
    cs.m_csContPoints.m_nodes[0].m_xp = 1;
    cs.m_csContPoints.m_nodes[1].m_rp = 1;
    cs.m_csContPoints.m_nodes[2].m_tp = 1;
    TNCSNodeList* outline = cs.m_csOutlines.appendNew();
    outline->resize(5);
    for (int i = 0; i < 5; ++i)
        outline->m_nodes[i].m_name = names[i % 4];
}

std::string segmentName(int precastType, int variant) {
    return "S" + std::to_string(precastType) + "_" + std::to_string(variant);
}

void addSegments(TirNakProject& project) {
    for (int type : {TNPrecastType_Base, TNPrecastType_MatchStart, TNPrecastType_MatchEnd, TNPrecastType_MatchBoth})
        for (int v = 0; v < kLengths; ++v) {
            BISegments& seg = *addItem(project, ProjBaseItem_Segments, segmentName(type, v))->m_biSegments;
            seg.m_precastType = type;
            BiSubSegItem* sub = seg.m_subSegs.insertNew(-1);
            sub->m_name = "CS";
            sub->m_lengthString.m_text = std::to_string(2.5 + 0.25 * v).c_str();
        }
    for (int type : {TNPrecastType_MatchStart, TNPrecastType_MatchEnd}) {
        SegBlockSegmentList& block = *addItem(project, ProjBaseItem_SegBlock, "B" + std::to_string(type))->m_biSegBlock;
        for (int v = 0; v < 3; ++v)
            block.insertNew(-1)->m_name = segmentName(type, v).c_str();
    }
}

// Uses B on the end face of every segment as a report point once the sections are through.
void useReportPoints(TirNakProject& project) {
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Segments].m_head; node; node = node->m_next) {
        BiSegPointDataArray& rp = node->m_item->m_biSegments->m_subSegs.m_items[0]->m_points[TNPointKind_RP];
        if (BiSegPointData* b = rp.find(AIString("B"))) {
            b->m_face[1].m_used = 1;
            b->m_face[1].m_reName = "R";
        }
    }
}

// The section and the segments items, calculated, with their report points in use.
void setUpSegments(TirNakProject& project) {
    addSection(project);
    addSegments(project);
    project.preCalcProject(true);
    useReportPoints(project);
    project.preCalcProject(true);
}

int precastTypeAt(int p, int n) {
    const int q = p % kSpan;
    if (p == n - 1)
        return q == 9 ? TNPrecastType_Base : TNPrecastType_MatchStart;
    if (q < 9)
        return TNPrecastType_MatchEnd;
    if (q == 9)
        return TNPrecastType_Base;
    return q < kSpan - 1 ? TNPrecastType_MatchStart : TNPrecastType_MatchBoth;
}

ProjBaseItem* addGroup(TirNakProject& project, int n) {
    ProjBaseItem* item = addItem(project, ProjBaseItem_SegGroup, "G");
    SegGroupItemList& group = *item->m_biSegGroup;
    bool block = false;
    for (int p = 0; p < n;) {
        const int type = precastTypeAt(p, n);
        const bool triple = (type == TNPrecastType_MatchStart || type == TNPrecastType_MatchEnd) && p + 2 < n &&
                            precastTypeAt(p + 1, n) == type && precastTypeAt(p + 2, n) == type;
        SegGroupItem* entry = group.insertNew(-1);
        if (triple && (block = !block)) {
            entry->m_name = ("B" + std::to_string(type)).c_str();
            p += 3;
        } else {
            entry->m_name = segmentName(type, p % kLengths).c_str();
            ++p;
        }
    }
    return item;
}

// One internal tendon per kTendonEvery segments, through the start faces of three of them.
void addTendons(TirNakProject& project, ProjBaseItem* item) {
    SegGroupItemList& group = *item->m_biSegGroup;
    group.resolveTendonFormulas(&project, true);
    const SegGroupSketch3D& sketch = group.m_segGroupSketch3D;
    for (int first = 0; first + kTendonEvery <= sketch.m_maxSegment; first += kTendonEvery) {
        AiTendon* tendon = group.m_tendonContent.m_intern.insertNewTendon(-1);
        tendon->m_name.appendFormat("T%d", first);
        tendon->resizePoints(3);
        const int at[3] = {first, first + kTendonEvery / 2, first + kTendonEvery - 1};
        for (int j = 0; j < 3; ++j) {
            const AiNamedPoint3DList& tp = sketch.m_segmentSketches[at[j]].m_subSegs[0].m_facePoints[0][4];
            tendon->m_points[j].m_name = tp.first()->item.m_name;
        }
    }
}

void BM_SegGroupRecalc(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    TirNakProject project;
    setUpSegments(project);
    ProjBaseItem* item = addGroup(project, n);
    project.preCalcProject(true);
    SegGroupItemList& group = *item->m_biSegGroup;
    group.setPointsUsed(0, 1, -1);
    group.setPointRenames(0, true, -1, project.m_projSetting.m_pointLabels);
    addTendons(project, item);
    for (auto _ : state) {
        item->preCalc(&project);
        benchmark::DoNotOptimize(group.m_valid);
    }
    state.counters["valid"] = item->m_validState;
    state.counters["tendons"] = group.m_segGroupSketch3D.m_polylines.count();
    aiSetLogSink(previous);
}
// Reference: only copying the segment sketches into a group sketch of the same size, the least a build does.
void BM_SketchCopy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    TirNakProject project;
    setUpSegments(project);
    std::vector<const SegmentSketch3D*> sources;
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Segments].m_head; node; node = node->m_next)
        sources.push_back(&node->m_item->m_biSegments->m_sketch);
    SegGroupSketch3D sketch;
    sketch.resize(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            sketch.m_segmentSketches[i] = *sources[i % sources.size()];
            sketch.m_segmentSketches[i].translate(AiPoint3D(3.0 * i, 0.0, 0.0));
        }
        benchmark::DoNotOptimize(sketch.m_segmentSketches);
    }
    aiSetLogSink(previous);
}
BENCHMARK(BM_SketchCopy)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SegGroupRecalc)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* benchmarkName : {"BM_SegGroupRecalc", "BM_SketchCopy"})
        vtPrintPerSegment(reporter, benchmarkName, {kSizes[0], kSizes[1], kSizes[2]});
    benchmark::Shutdown();
    return 0;
}

// A drawings item of 50 station cuts and 50 face cuts (cross-section drawings with tendon and axis cuts) on the
// generated bridge of 500 segments with tendons, against the reference of one section evaluation per entry: a cut
// should cost at most about three section evaluations. Also the "complete 3D" diagram of a 2000-segment bridge,
// built new and rebuilt.
#include "axis/biaxis.h"
#include "bench_ratio.h"
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/ai_seldata.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const int kCuts = 50;

class QuietLog : public TNLogSink {
public:
    // Drops the messages, so that writing them does not count in the timings.
    void logMessage(int, const char*) override {}
};

// Holds a generated bridge project and silences the log for its own lifetime: the constructor
// swaps in the quiet sink and the destructor puts the previous one back.
struct DrawingsProject {
    explicit DrawingsProject(int segments) {
        // The sink is swapped before the bridge is generated, so messages from that step are
        // dropped too.
        previous = aiSetLogSink(&quiet);
        TNBridgeGenLayout layout;
        layout.segments = segments;
        bridge = tnGenBridgeProject(project, layout);
    }
    ~DrawingsProject() { aiSetLogSink(previous); }

    // 50 station cuts spread over the bridge and 50 face cuts of segments spread over it.
    ProjBaseItem* addDrawings() {
        ProjBaseItem* drawItem = project.appendProjItem(ProjBaseItem_DrawItem);
        drawItem->m_name = "DI";
        drawItem->m_biDrawItem->m_paramTable.findParam(AIString("AxisCut"))->m_formula.m_text = "1";
        // Calculated after the AxisCut formula is set, so that the calculation sees the changed
        // value.
        drawItem->preCalc(&project);
        ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Drawings);
        item->m_name = "DW";
        BIDrawings& d = *item->m_biDrawings;
        d.m_entries.resize(2 * kCuts);
        const BridgeSketch3D& sketch = bridge->m_biBridges->m_bridgeSketch3D;
        std::vector<std::pair<const SegGroupSketch3D*, const SegmentSketch3D*>> segments;
        // Flattens the groups into one list, so that a single index can spread the picks over the
        // whole bridge. The pointers refer into the bridge's sketch, which must stay unchanged
        // while they are used.
        for (int g = 0; g < sketch.m_maxSegGroup; ++g)
            for (int s = 0; s < sketch.m_segGroupSketches[g].m_maxSegment; ++s)
                segments.push_back({&sketch.m_segGroupSketches[g], &sketch.m_segGroupSketches[g].m_segmentSketches[s]});
        for (int i = 0; i < kCuts; ++i) {
            // Takes the middle of each of 50 equal slices: with 500 segments, i = 0 gives
            // 500*1/100 = 5, i = 1 gives 15 and i = 49 gives 495. The index stays below the size
            // as long as there is at least one segment.
            const auto& pick = segments[(segments.size() * (2 * i + 1)) / (2 * kCuts)];
            const SubSegSketch3D& sub = pick.second->m_subSegs[0];
            char station[64];
            snprintf(station, sizeof station, "%.6f", 0.5 * (sub.m_station[0] + sub.m_station[1]));
            std::string face = std::string(pick.first->m_name.text()) + "|" + pick.second->m_name.text();
            // Both arrays follow the order of the DrawAtom fields and must have at least
            // DrawAtom_FieldCount texts. The fifth text tells the two sorts apart: "1" goes with a
            // station number in the sixth, "0" with a face written as "group|segment".
            const char* at[] = {"DI", "Bridge", "0", "0", "1", station, "0", ""};
            const char* by[] = {"DI", "Bridge", "0", "0", "0", face.c_str(), i % 2 ? "1" : "0", ""};
            // Station cuts land on even entries and face cuts on odd ones: i = 3 fills entries 6
            // and 7.
            for (int f = 0; f < DrawAtom_FieldCount; ++f) {
                d.m_entries.m_items[2 * i].m_fields[f].m_text = at[f];
                d.m_entries.m_items[2 * i + 1].m_fields[f].m_text = by[f];
            }
            // One station per entry, in entry order, for the reference benchmark. A face cut
            // counts with the start station of its sub-segment, whatever its seventh field says.
            stations.push_back(0.5 * (sub.m_station[0] + sub.m_station[1]));
            stations.push_back(sub.m_station[0]);
        }
        return item;
    }

    QuietLog quiet;
    TNLogSink* previous;
    TirNakProject project;
    ProjBaseItem* bridge;
    std::vector<double> stations;
};

void BM_DrawingsCuts(benchmark::State& state) {
    DrawingsProject p(500);
    ProjBaseItem* item = p.addDrawings();
    for (auto _ : state) {
        item->preCalc(&p.project);
        benchmark::DoNotOptimize(item->m_biDrawings->m_texts.count());
    }
    // Reported beside the time, to show whether the item came out valid and how many texts it
    // produced.
    state.counters["valid"] = item->m_validState;
    state.counters["texts"] = item->m_biDrawings->m_texts.count();
}

void BM_SectionPerEntry(benchmark::State& state) {
    DrawingsProject p(500);
    // Called for its side effect of filling p.stations; the drawings item itself is not calculated
    // here.
    p.addDrawings();
    // Section and axis are looked up once, outside the timing. The names must match those the
    // bridge generator gives, as the results are used unchecked.
    BICrossSec& cs = *p.project.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))->m_biCrossSec;
    const BIAxis& axis = *p.project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"))->m_biAxis;
    for (auto _ : state)
        for (double station : p.stations) {
            TNCrossSecAtStation section;
            TNValueTree values;
            // The axis fills the values for this station first, because the section is then built
            // from them. Both objects are new for each station, so nothing carries over.
            axis.makeStationParamValueTree(&values, station);
            benchmark::DoNotOptimize(cs.buildCrossSecAtStation(section, &p.project, &values));
        }
}

void BM_Complete3DNew(benchmark::State& state) {
    DrawingsProject p(2000);
    for (auto _ : state) {
        ProjBaseItem* d = p.project.newAutoDiagram3D(p.bridge, 2);
        benchmark::DoNotOptimize(d->m_selData->m_count);
        state.PauseTiming();
        // Removed with the clock stopped, so that diagrams do not pile up in the project from one
        // iteration to the next.
        p.project.removeItem(d);
        state.ResumeTiming();
    }
}

void BM_Complete3DRebuild(benchmark::State& state) {
    DrawingsProject p(2000);
    ProjBaseItem* d = p.project.newAutoDiagram3D(p.bridge, 2);
    for (auto _ : state) {
        // The same diagram is rebuilt each time, in contrast to the benchmark above, which adds a
        // new one.
        p.project.rebuildAutoDiagram(d);
        benchmark::DoNotOptimize(d->m_selData->m_count);
    }
    state.counters["entries"] = d->m_selData->m_count;
}

BENCHMARK(BM_SectionPerEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingsCuts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Complete3DNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Complete3DRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Only these two are set in relation; the 3D diagram benchmarks just report their own times.
    return vtBenchMain(argc, argv,
                       {{"drawings cuts to one section per entry", "BM_DrawingsCuts", "BM_SectionPerEntry"}});
}

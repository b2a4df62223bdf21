// The bridge build engine alone (stretches, the fit of the variable lengths, checks and final systems) on a
// straight, a circular and a clothoid axis, for bridges of 100, 500 and 2000 segments in groups of 20: 19
// precast segments of 3 m and one variable wet joint of 0.5 m, each group pinned at both ends 0.3 m longer
// than its segments. The time per segment of the large bridges is compared with that of 100 segments.
#include "axis/biaxis.h"
#include "bench_ratio.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bridgebuild.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int GroupSize = 20;
const double SegLength = 3.0;
const double WetLength = 0.5;
const double Stretch = 0.3;
const double StartStation = 1000.0;

// Counts the passes of the fit from the log, drops everything else.
class PassLog : public TNLogSink {
public:
    void logMessage(int, const char* text) override {
        if (std::strncmp(text, "buildByBuildGroup iter ", 23) == 0)
            ++passes;
    }
    long passes = 0;
};

PassLog& passLog() {
    static PassLog log;
    return log;
}

AIString text(double v) {
    AIString t;
    t.appendFormat("%.17g", v);
    return t;
}

enum AxisKind { AxisLine = 0, AxisArc = 1, AxisClothoid = 2 };

// Axes of at least 9 km from station 0, level at height 5.
struct BenchAxis {
    explicit BenchAxis(int kind) {
        aiSetLogSink(&passLog());
        item = project.appendProjItem(ProjBaseItem_Axis);
        item->m_name = "Bench";
        BIAxis& axis = *item->m_biAxis;
        BIAxisPlanKnees& knees = axis.m_planView.m_knees;
        if (kind == AxisLine) {
            knees.setCountNodes(2);
            knees.m_nodes[1].m_fx.m_text = "20000";
        } else if (kind == AxisArc) {
            // One arc of radius 3000 turning 150 degrees: about 7.9 km of arc from station 804.
            const double turn = 150.0 * 3.14159265358979323846 / 180.0;
            knees.setCountNodes(3);
            knees.m_nodes[1].m_fx.m_text = "12000";
            knees.m_nodes[1].m_r.m_text = "3000";
            knees.m_nodes[2].m_fx.m_text = text(12000.0 + 12000.0 * std::cos(turn));
            knees.m_nodes[2].m_fy.m_text = text(12000.0 * std::sin(turn));
        } else {
            // A zig-zag of 400 m legs with clothoid transitions into and out of every arc.
            const int count = 32;
            knees.setCountNodes(count);
            for (int i = 0; i < count; ++i) {
                BIAxisPlanNode& n = knees.m_nodes[i];
                n.m_fx.m_text = text(400.0 * i);
                n.m_fy.m_text = text((i % 2) ? 120.0 : -40.0 * (i % 3));
                n.m_a1.m_text = "150";
                n.m_r.m_text = text(350.0 + 5.0 * (i % 7));
                n.m_a2.m_text = "130";
            }
        }
        for (int i = 0; i < knees.m_countNodes; ++i) {
            BIAxisPlanNode& n = knees.m_nodes[i];
            if (n.m_fx.m_text.isBlank())
                n.m_fx.m_text = "0";
            if (n.m_fy.m_text.isBlank())
                n.m_fy.m_text = "0";
            for (TNFormula* f : {&n.m_a1, &n.m_r, &n.m_a2})
                if (f->m_text.isBlank())
                    f->m_text = "0";
        }
        axis.m_shearPlan.setCountNodes(2);
        axis.m_shearPlan.m_nodes[0].m_station.m_text = "0";
        axis.m_shearPlan.m_nodes[0].m_height.m_text = "5";
        axis.m_shearPlan.m_nodes[1].m_station.m_text = "30000";
        axis.m_shearPlan.m_nodes[1].m_height.m_text = "5";
        axis.m_stationData.m_offset.m_text = "0";
        project.preCalcProject(true);
        if (item->m_validState != BIValidState_Valid)
            std::fprintf(stderr, "bench_bridge_engine: the axis does not resolve\n");
    }
    BIAxis& axis() { return *item->m_biAxis; }

    TirNakProject project;
    ProjBaseItem* item;
};

BenchAxis& benchAxis(int kind) {
    static BenchAxis* axes[3] = {nullptr, nullptr, nullptr};
    if (!axes[kind])
        axes[kind] = new BenchAxis(kind);
    return *axes[kind];
}

struct SegmentData {
    SegmentData() {
        precast.m_segmentType = TNSegmentType_PreCast;
        precast.m_precastType = TNPrecastType_Base;
        wetJoint.m_segmentType = TNSegmentType_WetJoint;
    }
    BISegments precast;
    BISegments wetJoint;
};

// The records of a bridge of `segments` segments, each group pinned to the axis at both ends.
void setUp(BridgeInfoData& build, BIAxis& axis, int segments, const SegmentData& data) {
    const int groups = segments / GroupSize;
    build.axis = &axis;
    build.setGroupCount(groups);
    double station = StartStation;
    for (int g = 0; g < groups; ++g) {
        BridgeGroupInfo& group = build.groups[static_cast<size_t>(g)];
        group.setBlockCount(GroupSize);
        for (int b = 0; b < GroupSize; ++b) {
            BridgeSegBlockInfo& block = group.blocks[static_cast<size_t>(b)];
            block.axis = &axis;
            block.groupIndex = g;
            block.setSegmentCount(1);
            BridgeSegmentInfo& seg = block.segments[0];
            const bool wet = b == GroupSize / 2;
            seg.m_biSegments = wet ? &data.wetJoint : &data.precast;
            seg.groupIndex = g;
            seg.segIndex = b;
            seg.setSubCount(1);
            seg.subs[0].origLength = seg.subs[0].curLength = wet ? WetLength : SegLength;
            seg.subs[0].isVar = wet ? 1 : 0;
        }
        BridgeJointPos& start = group.blocks.front().firstJoint();
        start.station = station;
        start.sys = axis.getSysAtStation(station, nullptr);
        start.isFixed = 1;
        station += (GroupSize - 1) * SegLength + WetLength + Stretch;
        BridgeJointPos& end = group.blocks.back().lastJoint();
        end.station = station;
        end.sys = axis.getSysAtStation(station, nullptr);
        end.isFixed = 1;
    }
}

void runEngine(benchmark::State& state, int kind) {
    const int segments = static_cast<int>(state.range(0));
    BIAxis& axis = benchAxis(kind).axis();
    SegmentData data;
    long passes = 0;
    for (auto _ : state) {
        BridgeInfoData build;
        setUp(build, axis, segments, data);
        passLog().passes = 0;
        build.setSystems();
        build.checkPositiveVarLength();
        const bool finalized = build.finalizeSystems();
        passes = passLog().passes;
        if (!finalized || !build.m_isValid)
            state.SkipWithError("the bridge does not build");
        benchmark::DoNotOptimize(build.groups.data());
    }
    state.counters["segments"] = segments;
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["perSegment"] = benchmark::Counter(
        static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BridgeEngineLine(benchmark::State& state) {
    runEngine(state, AxisLine);
}
BENCHMARK(BM_BridgeEngineLine)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_BridgeEngineArc(benchmark::State& state) {
    runEngine(state, AxisArc);
}
BENCHMARK(BM_BridgeEngineArc)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_BridgeEngineClothoid(benchmark::State& state) {
    runEngine(state, AxisClothoid);
}
BENCHMARK(BM_BridgeEngineClothoid)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

// The ratios are of the time per segment: a large bridge against the 100-segment one on the same axis.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* axis : {"Line", "Arc", "Clothoid"}) {
        const std::string base = std::string("BM_BridgeEngine") + axis + "/";
        auto ref = reporter.times.find(base + "100");
        for (int n : {500, 2000}) {
            auto m = reporter.times.find(base + std::to_string(n));
            if (m != reporter.times.end() && ref != reporter.times.end() && ref->second > 0)
                std::printf("ratio per segment %-10s %5d/100 %6.2f\n", axis, n, (m->second / n) / (ref->second / 100));
        }
    }
    benchmark::Shutdown();
    return 0;
}

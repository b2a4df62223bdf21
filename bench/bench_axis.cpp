// 10,000 station-of-point queries on a secondary axis of a 100-knee axis, answered with the remembered results
// of its offset formulas, beside the same queries parsing the formulas at every evaluation.
#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "bench_ratio.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

const int KneeCount = 100;
const int QueryCount = 10000;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Seventeen significant digits are enough to tell any two doubles apart, so the formula text loses
// nothing of the value.
AIString text(double v) {
    AIString t;
    t.appendFormat("%.17g", v);
    return t;
}

// A zig-zag of legs about 400 m long with clothoid transitions (as the plan benchmark), a rolling elevation, a
// deck half-width as a local parameter and a cross fall in steps; the secondary axis at the deck edge.
struct AxisCase {
    explicit AxisCase(bool cached) {
        // Static, since the sink stays installed after the constructor returns and must outlive
        // every AxisCase.
        static QuietLog quiet;
        aiSetLogSink(&quiet);
        item = project.appendProjItem(ProjBaseItem_Axis);
        item->m_name = "Bench";
        BIAxis& axis = *item->m_biAxis;
        axis.m_useQueryCache = cached;
        axis.m_localParamTable.resize(1);
        axis.m_localParamTable.m_params[0].m_name = "halfWidth";
        axis.m_localParamTable.m_params[0].m_formula.m_text = "6.5";

        BIAxisPlanKnees& knees = axis.m_planView.m_knees;
        // Two more nodes than knees, for the two ends of the axis. The y values repeat every six
        // nodes as 0, 120, -80, 120, -40, 120 and the radii run from 350 to 380, so neighbouring
        // legs are not copies of each other.
        knees.setCountNodes(KneeCount + 2);
        for (int i = 0; i < KneeCount + 2; ++i) {
            BIAxisPlanNode& n = knees.m_nodes[i];
            n.m_fx.m_text = text(400.0 * i);
            n.m_fy.m_text = text((i % 2) ? 120.0 : -40.0 * (i % 3));
            n.m_a1.m_text = text(150.0);
            n.m_r.m_text = text(350.0 + 5.0 * (i % 7));
            n.m_a2.m_text = text(130.0);
        }
        const int verts = 12;
        axis.m_shearPlan.setCountNodes(verts);
        for (int i = 0; i < verts; ++i) {
            BIAxisShearNode& n = axis.m_shearPlan.m_nodes[i];
            n.m_station.m_text = text(3600.0 * i);
            n.m_height.m_text = text(i % 2 ? 40.0 : 10.0);
            n.m_p.m_text = "20000";
        }
        // The nodes stand at stations 200, 600 and so on to 40200, switching between -0.025 and
        // 0.025. With halfWidth at 6.5 the elevation formula of the side axis below therefore
        // alternates between -0.1625 and 0.1625.
        AxStaParam* cant = axis.m_paramList.insertNewParam(-1);
        cant->m_name = "cant";
        cant->setCountNodes(KneeCount + 1);
        for (int i = 0; i <= KneeCount; ++i) {
            cant->m_nodes[i].m_station.m_text = text(400.0 * i + 200.0);
            cant->m_nodes[i].m_value.m_text = text(i % 2 ? 0.025 : -0.025);
            cant->m_nodes[i].m_form = AxStaParamForm_Step;
        }
        TNCSSideAxis* side = axis.m_sideList.insertNewSideAxis(-1);
        side->m_name = "Edge";
        side->m_sidePlan.setCountNodes(2);
        side->m_sidePlan.m_nodes[0].m_station.m_text = "0";
        side->m_sidePlan.m_nodes[0].m_offset.m_text = "0.5";
        side->m_sidePlan.m_nodes[1].m_station.m_text = "50000";
        side->m_sidePlan.m_nodes[1].m_offset.m_text = "0.5";
        side->m_plan.m_text = "halfWidth";
        side->m_elev.m_text = "cant * halfWidth";

        // Has to come after all inputs are set: the valid state and the plan length read below are
        // its results.
        project.preCalcProject(true);
        if (item->m_validState != BIValidState_Valid)
            std::fprintf(stderr, "bench_axis: the axis does not resolve\n");
        length = axis.m_stationData.m_planLength;
    }
    BIAxis& axis() { return *item->m_biAxis; }

    TirNakProject project;
    ProjBaseItem* item;
    double length;
};

// Points beside the secondary axis, off its normal planes by up to 9 m of station.
struct Queries {
    Queries() {
        AxisCase c(true);
        BIAxis& axis = c.axis();
        const TNCSSideAxis* side = axis.m_sideList.m_items[0];
        for (int i = 0; i < QueryCount; ++i) {
            // 7919 and 10000 share no factor, so i * 7919 % QueryCount takes each of the 10,000
            // slots once in scattered order: 0, 7919, 5838 and so on. Successive queries thus lie
            // far apart, while s keeps 50 m away from both ends of the axis. The largest product,
            // about 79 million, fits an int.
            const double s = (i * 7919 % QueryCount) * (c.length - 100.0) / QueryCount + 50.0;
            const AiSys3D sys = axis.getSideSysAtStation(s, side);
            points.push_back(sys.m_origin + sys.getDirY() * 1.5 + sys.getDirZ() * 0.8);
            // The point belongs to station s, but the search is told to start 9 m before it, at it
            // or 9 m after it, in turn. As s is at least 50, no start falls below 41.
            starts.push_back(s + 9.0 * ((i % 3) - 1));
        }
    }
    std::vector<AiPoint3D> points;
    std::vector<double> starts;
};

const Queries& queries() {
    // Built on the first call. The callers fetch it ahead of their timed loops, so its cost is not
    // measured, and the three benchmarks search for identical points.
    static Queries q;
    return q;
}

void runQueries(benchmark::State& state, bool cached) {
    const Queries& q = queries();
    // The case is set up outside the timed loop and lives through its iterations, so results
    // remembered in one pass can serve the next.
    AxisCase c(cached);
    BIAxis& axis = c.axis();
    const TNCSSideAxis* side = axis.m_sideList.m_items[0];
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < QueryCount; ++i)
            sum += axis.getFitSysAndStation(q.points[i], q.starts[i], side);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}

void BM_AxisStationOfPointCached(benchmark::State& state) {
    runQueries(state, true);
}
BENCHMARK(BM_AxisStationOfPointCached)->Unit(benchmark::kMillisecond);

void BM_AxisStationOfPointParsing(benchmark::State& state) {
    runQueries(state, false);
}
BENCHMARK(BM_AxisStationOfPointParsing)->Unit(benchmark::kMillisecond);

// The same searches on the main axis, which has no formulas to evaluate: the floor of the geometry.
void BM_AxisStationOfPointMainAxis(benchmark::State& state) {
    // These points were made beside the secondary axis; the null side in the call below asks for
    // their station on the main axis instead.
    const Queries& q = queries();
    AxisCase c(true);
    BIAxis& axis = c.axis();
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < QueryCount; ++i)
            sum += axis.getFitSysAndStation(q.points[i], q.starts[i], nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}
BENCHMARK(BM_AxisStationOfPointMainAxis)->Unit(benchmark::kMillisecond);

} // namespace

VT_BENCH_MAIN({{"10,000 station-of-point, cached / parsing", "BM_AxisStationOfPointCached",
                "BM_AxisStationOfPointParsing"},
               {"main axis / secondary cached", "BM_AxisStationOfPointMainAxis", "BM_AxisStationOfPointCached"}})

// An intersection-point plan of 100 knees: its resolution, and 100,000 position queries spread over its
// length, beside the same queries answered by walking the knees from the start.
#include "axis/biaxis_planknees.h"
#include "axis/biaxis_stationdata.h"
#include "bench_ratio.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Times how long a plan takes to resolve and compares two ways of finding a position on it by
// length. fillPlan writes the node values and resolveGeometry works out the knees from them. Both
// query benchmarks read the one resolved plan behind plan() and ask for the same lengths in the
// same order, so their ratio sets evalAtLength against walk. The resolve benchmark keeps its own
// objects, because it resolves them again in each iteration.
const int KneeCount = 100;
const int QueryCount = 100000;

void setValue(TNFormula& f, double v) {
    f.m_state = TNParam_Ok;
    f.m_value = v;
}

// A zig-zag of legs about 400 m long; clothoid transitions by parameter and by length, some cubic parabolas.
void fillPlan(BIAxisPlanKnees& knees) {
    // The two extra nodes are the plan's start and end, which have no knee: 102 nodes give 100
    // knees.
    knees.setCountNodes(KneeCount + 2);
    for (int i = 0; i < KneeCount + 2; ++i) {
        BIAxisPlanNode& n = knees.m_nodes[i];
        setValue(n.m_fx, 400.0 * i);
        setValue(n.m_fy, (i % 2) ? 120.0 : -40.0 * (i % 3));
        setValue(n.m_a1, i % 4 == 3 ? 40.0 : 150.0);
        setValue(n.m_r, 350.0 + 5.0 * (i % 7));
        setValue(n.m_a2, i % 4 == 3 ? 40.0 : 130.0);
        // The length case is tested first, so it wins where both match: node 19 gets a length of
        // 40, node 4 a cubic parabola.
        n.m_t1 = i % 4 == 3 ? AxisPlanTransType_Len : (i % 5 == 4 ? AxisPlanTransType_ParA : AxisPlanTransType_A);
        n.m_t2 = i % 4 == 3 ? AxisPlanTransType_Len : AxisPlanTransType_A;
    }
}

struct Plan {
    Plan() : knees(&stations) {
        fillPlan(knees);
        if (knees.resolveGeometry(settings, "bench") != 0)
            aiLogMessage(TNLogLevel_Error, "bench_plan: the plan does not resolve");
    }
    // Must stay declared before knees, whose constructor takes its address; members are built in
    // declaration order.
    BIAxisStationData stations;
    TNProjSetting settings;
    BIAxisPlanKnees knees;
};

Plan& plan() {
    static Plan p;
    return p;
}

// The walk along the knees that a query would make without the search.
AiPoint2D walk(const BIAxisPlanKnees& k, double l, AiPoint2D* t) {
    AiPoint2D r = k.m_points.m_points2D[0];
    // Length at which the current straight begins, with r as its start point.
    double b = 0.0;
    for (int i = 0; i < k.m_countKnees; ++i) {
        const AxisPlanKneeItem& knee = k.m_knees[i];
        if (l < knee.m_startLength) {
            AiPoint2D d = knee.m_trans1.m_origin - r;
            *t = d;
            t->normalize();
            // Here d still has the full length of the straight, so the fraction of it covered
            // scales it directly.
            return r + d * ((l - b) / (knee.m_startLength - b));
        }
        b = knee.m_endLength;
        if (l < b)
            return knee.evalAt(l - knee.m_startLength, t, nullptr);
        r = knee.m_trans2.m_origin;
    }
    AiPoint2D d = k.m_points.m_points2D[k.m_countNodes - 1] - k.m_points.m_points2D[k.m_countNodes - 2];
    d.normalize();
    *t = d;
    // Beyond the last knee d is a unit vector, so the remaining length multiplies it as it is.
    return r + d * (l - b);
}

void BM_PlanResolve100Knees(benchmark::State& state) {
    BIAxisStationData stations;
    TNProjSetting settings;
    BIAxisPlanKnees knees(&stations);
    fillPlan(knees);
    for (auto _ : state)
        benchmark::DoNotOptimize(knees.resolveGeometry(settings, "bench"));
    state.SetItemsProcessed(state.iterations() * KneeCount);
}
BENCHMARK(BM_PlanResolve100Knees)->Unit(benchmark::kMicrosecond);

void BM_PlanQueries(benchmark::State& state) {
    const Plan& p = plan();
    const double step = p.stations.m_planLength / QueryCount;
    for (auto _ : state) {
        double sum = 0.0;
        AiPoint2D t;
        for (int i = 0; i < QueryCount; ++i) {
            // 7919 shares no factor with 100,000, so each of the positions comes up once, in
            // scattered order: 0, 7919, 15838. The largest product, about 792 million, still fits
            // an int.
            AiPoint2D q = p.knees.evalAtLength((i * 7919 % QueryCount) * step, &t, nullptr);
            sum += q.x + t.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}
BENCHMARK(BM_PlanQueries)->Unit(benchmark::kMillisecond);

void BM_PlanQueriesWalkingTheKnees(benchmark::State& state) {
    const Plan& p = plan();
    const double step = p.stations.m_planLength / QueryCount;
    for (auto _ : state) {
        double sum = 0.0;
        AiPoint2D t;
        for (int i = 0; i < QueryCount; ++i) {
            AiPoint2D q = walk(p.knees, (i * 7919 % QueryCount) * step, &t);
            sum += q.x + t.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}
BENCHMARK(BM_PlanQueriesWalkingTheKnees)->Unit(benchmark::kMillisecond);

} // namespace

VT_BENCH_MAIN({{"100,000 plan queries / walking the knees", "BM_PlanQueries", "BM_PlanQueriesWalkingTheKnees"}})

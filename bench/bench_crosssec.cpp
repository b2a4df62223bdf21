// A cross section evaluated at a station against its resolution in the recalculation. The bridge build evaluates
// every cross section twice per sub-segment, so one station evaluation should cost about one resolution.
//
// The section: 60 nodes on four rings (outer 30, a void of 15, and two small rings of 8 and 7), 8 aux lines
// between nodes, 4 outlines, 2 domains (the outer ring less the void, and the two small rings), 30 local and 10
// station parameters, in a project of 500 parameters. Each evaluation takes the next of 1000 stations.
#include "bench_ratio.h"
#include "bridge/bicrosssec.h"
#include "model/baseitem_material.h"
#include "model/baseitem_params.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The same project is built for both benchmarks, which time two operations on its one cross
// section. makeProject enters parameters, material and section as formula text and names, then
// calculates the project once. BM_ResolveCrossSec repeats resolveCrossSec on the section;
// BM_CrossSecAtStation calls buildCrossSecAtStation with the value trees of makeStations in turn.
// Names tie the parts together (g for project, l for local and d for station parameters, N for
// nodes), so a renamed or shortened table must be followed in the formulas that use it.
const int kProjectParams = 500;
const int kStations = 1000;

struct Ring {
    int first;
    int count;
    double radius;
    double cy;
    double cz;
};
// The node ranges follow on without gaps: 0 to 29, 30 to 44, 45 to 52 and 53 to 59, which fills
// the 60 nodes of makeProject. The order matters too, because the domains refer to the outlines by
// index.
const Ring kRings[] = {
    {0, 30, 5.0, 0.0, 0.0}, {30, 15, 2.0, 0.0, 0.0}, {45, 8, 0.5, 3.5, 3.0}, {53, 7, 0.5, -3.5, 3.0}};

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

void addOutline(BICrossSec& cs, const Ring& ring) {
    TNCSNodeList* outline = cs.m_csOutlines.appendNew();
    // One entry more than the ring has nodes: the modulo brings the last back to the first, which
    // closes the outline. The second ring gives N30 to N44 and N30 again.
    outline->resize(ring.count + 1);
    for (int k = 0; k <= ring.count; ++k)
        outline->m_nodes[k].m_name.appendFormat("N%d", ring.first + k % ring.count);
}

std::unique_ptr<TirNakProject> makeProject() {
    std::unique_ptr<TirNakProject> project(new TirNakProject);
    ProjBaseItem* params = project->appendProjItem(ProjBaseItem_Params);
    params->m_name = "P";
    TNParamTable& rows = params->m_biParams->m_paramTable;
    rows.resize(kProjectParams);
    for (int i = 0; i < kProjectParams; ++i) {
        rows.m_params[i].m_name.appendFormat("g%d", i);
        rows.m_params[i].m_formula.m_text.appendFormat("%d * 0.001", i);
    }
    ProjBaseItem* material = project->appendProjItem(ProjBaseItem_Material);
    material->m_name = "M";
    material->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_text = "2500";

    ProjBaseItem* item = project->appendProjItem(ProjBaseItem_CrossSec);
    item->m_name = "CS";
    BICrossSec& cs = *item->m_biCrossSec;
    cs.m_defParams.resize(10);
    for (int i = 0; i < 10; ++i) {
        cs.m_defParams.m_params[i].m_name.appendFormat("d%d", i);
        cs.m_defParams.m_params[i].m_formula.m_text = "1.0";
    }
    cs.m_locParams.resize(30);
    for (int i = 0; i < 30; ++i) {
        cs.m_locParams.m_params[i].m_name.appendFormat("l%d", i);
        // The highest project parameter used is g203 (29 * 7), so kProjectParams must stay above
        // 203.
        cs.m_locParams.m_params[i].m_formula.m_text.appendFormat("d%d * 0.01 + g%d", i % 10, i * 7);
    }
    cs.m_csContPoints.resizeNodes(60);
    for (const Ring& ring : kRings)
        for (int k = 0; k < ring.count; ++k) {
            TNConPointNode& node = cs.m_csContPoints.m_nodes[ring.first + k];
            const double a = 2.0 * AI_PI * k / ring.count;
            node.m_name.appendFormat("N%d", ring.first + k);
            // Each y depends on a local parameter and each z on a station parameter, so the
            // coordinates have to be worked out from formulas. N30 gets y = "2.000000 + l0 *
            // 0.01"; with d0 = 1 and g0 = 0, l0 is 0.01 and y is 2.0001.
            node.m_fy.m_text.appendFormat("%.6f + l%d * 0.01", ring.cy + ring.radius * std::cos(a),
                                          (ring.first + k) % 30);
            node.m_fz.m_text.appendFormat("%.6f * d%d", ring.cz + ring.radius * std::sin(a), k % 10);
            node.m_alph.m_text = "0";
            node.m_cp = k % 3 == 0;
            node.m_tp = k % 5 == 0;
        }
    cs.m_csContPoints.resizeLines(8);
    for (int i = 0; i < 8; ++i) {
        TNCSAuxLine& line = cs.m_csContPoints.m_lines[i];
        line.m_nameLine.appendFormat("L%d", i);
        line.m_type = TNCSAuxLine_Points;
        line.m_end[0].m_name.appendFormat("N%d", i * 3);
        // The ends run from N0 and N10 to N21 and N31, so the last line joins the outer ring to
        // the second one.
        line.m_end[1].m_name.appendFormat("N%d", i * 3 + 10);
        line.m_alph.m_text = "0";
        line.m_dist.m_text = "0";
    }
    for (const Ring& ring : kRings)
        addOutline(cs, ring);
    TNCSCsDomain* box = cs.m_csDomains.appendNew();
    box->m_matName = "M";
    box->resizeItems(2);
    // Outline 1, the second ring, is cut out of this domain; item 0 keeps the values it has after
    // resizeItems. The other domain takes outlines 2 and 3, the two small rings.
    box->m_items[1].m_olIndex = 1;
    box->m_items[1].m_isCutOut = 1;
    TNCSCsDomain* rings = cs.m_csDomains.appendNew();
    rings->m_matName = "M";
    rings->resizeItems(2);
    rings->m_items[0].m_olIndex = 2;
    rings->m_items[1].m_olIndex = 3;
    // Comes last, when the items that the formulas and material names refer to are all in the
    // project.
    project->preCalcProject(true);
    return project;
}

std::vector<TNValueTree> makeStations() {
    std::vector<TNValueTree> stations(kStations);
    for (int s = 0; s < kStations; ++s)
        for (int i = 0; i < 10; ++i) {
            AiValue value;
            // The values run from 1.0 (station 0, d0) to 1.1899 (station 999, d9). Neighbouring
            // stations differ by 0.0001, so consecutive evaluations do not get the same input.
            value.setFloat(1.0 + 0.0001 * s + 0.01 * i);
            AIString name;
            name.appendFormat("d%d", i);
            stations[s].insertItem(name, value);
        }
    return stations;
}

BICrossSec& section(TirNakProject& project) {
    // The item named CS must exist, as makeProject ensures. The reference is into the project, so
    // the project has to outlive it.
    return *project.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))->m_biCrossSec;
}

void BM_ResolveCrossSec(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    std::unique_ptr<TirNakProject> project = makeProject();
    BICrossSec& cs = section(*project);
    // Zero means success. This first call checks the section before the loop, whose results are
    // not checked.
    if (cs.resolveCrossSec(project.get()) != 0)
        state.SkipWithError("the section does not resolve");
    for (auto _ : state)
        benchmark::DoNotOptimize(cs.resolveCrossSec(project.get()));
    aiSetLogSink(previous);
}
BENCHMARK(BM_ResolveCrossSec);

void BM_CrossSecAtStation(benchmark::State& state) {
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    std::unique_ptr<TirNakProject> project = makeProject();
    BICrossSec& cs = section(*project);
    const std::vector<TNValueTree> stations = makeStations();
    TNCrossSecAtStation out;
    if (cs.buildCrossSecAtStation(out, project.get(), &stations[0]) != 0)
        state.SkipWithError("the section does not evaluate");
    int s = 0;
    for (auto _ : state) {
        // out is reused, so what the previous station left is cleared first; the clearing counts
        // in the time.
        out.clear();
        out.m_cgPoints.clear();
        benchmark::DoNotOptimize(cs.buildCrossSecAtStation(out, project.get(), &stations[s]));
        s = (s + 1) % kStations;
    }
    // Puts the earlier sink back before quiet, a local object, goes out of scope.
    aiSetLogSink(previous);
}
BENCHMARK(BM_CrossSecAtStation);

} // namespace

// The second and third strings must match the registered benchmark names; the first is only the
// label of the ratio.
VT_BENCH_MAIN({{"station evaluation / resolution", "BM_CrossSecAtStation", "BM_ResolveCrossSec"}})

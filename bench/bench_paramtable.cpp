// A 1,000-row parameter table whose rows refer to each other in chains, resolved from scratch, beside plain
// C++ computing the same chain values.
//
// Reverse chain: every row uses the row below it, so each pass resolves one more row (1,000 passes, the
// worst order). Forward chain: every row uses the row above it (one pass). Interleaved: ten chains whose
// rows are spread over the table in reverse order.
#include "bench_ratio.h"
#include "model/tn_paramtable.h"

#include "ai_stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

const int kRows = 1000;
const int kChains = 10;

enum Layout { Reverse, Forward, Interleaved };

// The row a row uses, or -1 for a chain's start (formula "1").
int predecessor(Layout layout, int i) {
    switch (layout) {
        case Reverse:
            return i + 1 < kRows ? i + 1 : -1;
        case Forward:
            return i > 0 ? i - 1 : -1;
        default:
            return i + kChains < kRows ? i + kChains : -1;
    }
}

TNParamTable makeTable(Layout layout) {
    TNParamTable table;
    table.resize(kRows);
    for (int i = 0; i < kRows; ++i) {
        table.m_params[i].m_name.appendFormat("p%d", i);
        int pre = predecessor(layout, i);
        if (pre < 0)
            table.m_params[i].m_formula.m_text = "1";
        else
            table.m_params[i].m_formula.m_text.appendFormat("p%d * 1.0001 + min(1, 2) / 2", pre);
    }
    return table;
}

void resolveTable(benchmark::State& state, Layout layout, bool withLogAndNames) {
    TNParamTable table = makeTable(layout);
    for (auto _ : state) {
        TNValueTree target;
        TNNameSet used;
        AIStringList log;
        int result = table.resolveFormulasRecursive(&target, withLogAndNames ? &log : nullptr, true,
                                                    withLogAndNames ? &used : nullptr);
        if (result != 0 || target.count != kRows)
            state.SkipWithError("table did not resolve");
        benchmark::DoNotOptimize(target.root);
    }
    double check = table.m_params[0].m_formula.m_value;
    benchmark::DoNotOptimize(check);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ParamTableReverseChain(benchmark::State& state) {
    resolveTable(state, Reverse, false);
}
void BM_ParamTableReverseChainLogged(benchmark::State& state) {
    resolveTable(state, Reverse, true);
}
void BM_ParamTableForwardChain(benchmark::State& state) {
    resolveTable(state, Forward, false);
}
void BM_ParamTableInterleaved(benchmark::State& state) {
    resolveTable(state, Interleaved, false);
}

// The same values computed directly: no texts, no names, no passes.
void BM_ParamPlainChain(benchmark::State& state) {
    std::vector<double> values(kRows);
    for (auto _ : state) {
        for (int i = kRows - 1; i >= 0; --i) {
            int pre = predecessor(Reverse, i);
            values[i] = pre < 0 ? 1.0 : values[pre] * 1.0001 + (1.0 < 2.0 ? 1.0 : 2.0) / 2.0;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ParamTableReverseChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParamTableReverseChainLogged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParamTableForwardChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParamTableInterleaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParamPlainChain)->Unit(benchmark::kMicrosecond);

} // namespace

VT_BENCH_MAIN({{"param table reverse chain / plain C++", "BM_ParamTableReverseChain", "BM_ParamPlainChain"},
               {"param table forward chain / plain C++", "BM_ParamTableForwardChain", "BM_ParamPlainChain"}})

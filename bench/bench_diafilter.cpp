// Diagram filters with 20 name filters of 500 and of 5,000 values each, every value selected in the stored text:
// build the rows from the offer, apply the stored filter, write it back (what the filter dialog does between
// opening and OK). Each iteration handles 100,000 values in all, so both sizes compare per value. The reference
// applies the stored values by a first-match scan of the row's values for every stored line.
#include "ai_diafilter.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const int kFilters = 20;
const int kValuesPerIteration = 100000;

AIString keyLines(int values, bool stored) {
    AIStringList lines;
    for (int f = 0; f < kFilters; ++f) {
        lines.append("_DiaFilterKey_FilterName", -1);
        lines.append(("Quantity " + std::to_string(f)).c_str(), -1);
        if (stored) {
            lines.append("_DiaFilterKey_FilterActive", -1);
            lines.append("1", -1);
        }
        for (int v = 0; v < values; ++v)
            lines.append(("Segment " + std::to_string(v) + " of line " + std::to_string(f)).c_str(), -1);
    }
    AIString text;
    lines.joinTo(text);
    return text;
}

void BM_FilterOpenApplyAccept(benchmark::State& state) {
    const int values = static_cast<int>(state.range(0));
    const AIString offer = keyLines(values, false), stored = keyLines(values, true);
    for (auto _ : state) {
        for (int round = 0; round < kValuesPerIteration / (kFilters * values); ++round) {
            std::vector<AiDiaFilterRow> rows = aiParseFilterOffer(offer);
            aiApplyStoredFilter(rows, stored);
            int count = 0;
            AIString out;
            aiWriteStoredFilter(rows, &count, &out);
            benchmark::DoNotOptimize(out.getLength());
        }
    }
}

// The reference: the stored lines of each filter matched against its values by a scan from the front.
void BM_FilterApplyByScan(benchmark::State& state) {
    const int values = static_cast<int>(state.range(0));
    const AIString offer = keyLines(values, false), stored = keyLines(values, true);
    for (auto _ : state) {
        for (int round = 0; round < kValuesPerIteration / (kFilters * values); ++round) {
            std::vector<AiDiaFilterRow> rows = aiParseFilterOffer(offer);
            AIStringList lines;
            aiSplitKeyLines(stored, lines);
            const AIStringListItem* l = lines.first();
            for (AiDiaFilterRow& row : rows) {
                while (l && l->text != "_DiaFilterKey_FilterActive")
                    l = l->next;
                for (l = l ? l->next->next : nullptr; l && !isPrefixOf("_DiaFilterKey_", l->text.text()); l = l->next)
                    for (AIStringListItem* v = row.values.first(); v; v = v->next)
                        if (v->text == l->text) {
                            v->tag = 1;
                            break;
                        }
            }
            benchmark::DoNotOptimize(rows.size());
        }
    }
}

} // namespace

BENCHMARK(BM_FilterOpenApplyAccept)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterApplyByScan)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

VT_BENCH_MAIN({{"filter per value, 5000 vs 500", "BM_FilterOpenApplyAccept/5000", "BM_FilterOpenApplyAccept/500"},
               {"scan per value, 5000 vs 500", "BM_FilterApplyByScan/5000", "BM_FilterApplyByScan/500"},
               {"at 5000, indexed vs scan", "BM_FilterOpenApplyAccept/5000", "BM_FilterApplyByScan/5000"}})

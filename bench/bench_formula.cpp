// The formula evaluator on long sums "1+1+...+1": doubling the length must about double the time (a ratio
// near 2; quadratic work would show near 4).
#include "bench_ratio.h"
#include "model/ai_eqparse.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string sumOfOnes(int terms) {
    std::string text = "1";
    for (int i = 0; i < terms; ++i)
        text += "+1";
    return text;
}

void BM_FormulaSum(benchmark::State& state) {
    const int terms = static_cast<int>(state.range(0));
    const std::string text = sumOfOnes(terms);
    for (auto _ : state) {
        AiEqParse parse(text.c_str(), nullptr, nullptr);
        if (parse.resolve(nullptr) != AiValueError_None || parse.m_result.m_float != terms + 1.0)
            state.SkipWithError("the sum did not evaluate");
        benchmark::DoNotOptimize(parse.m_result.m_float);
    }
    state.SetItemsProcessed(state.iterations() * terms);
}

BENCHMARK(BM_FormulaSum)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

VT_BENCH_MAIN({{"formula sum of 50000 / of 25000 terms", "BM_FormulaSum/50000", "BM_FormulaSum/25000"}})

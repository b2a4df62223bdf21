// One million clothoid points by the closed series, against the same count of plain sine and cosine of
// the tangent angle (the least any evaluation of the curve has to do).
#include "axis/tn_clothoid.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

const int PointCount = 1000000;
const double Param = 250.0;
// Arc lengths over the series' range: tangent angle from 0 to 3 rad.
const double ArcStep = Param * 2.449489742783178 / PointCount;

void BM_ClothoidPoints(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < PointCount; ++i) {
            AiPoint2D p = tnClothoidPoint(i * ArcStep, Param, nullptr);
            sum += p.x + p.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_ClothoidPoints)->Unit(benchmark::kMillisecond);

void BM_ClothoidReferenceSinCos(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < PointCount; ++i) {
            double s = i * ArcStep;
            double tau = s * s / (2.0 * Param * Param);
            sum += std::cos(tau) + std::sin(tau);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_ClothoidReferenceSinCos)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

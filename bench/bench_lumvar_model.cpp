// The project model at 2,000 and 4,000 segments: the text round trip of a diagram filter that lists every segment
// label (written for the filter dialog, parsed back), and the clear of a model whose segments have 10 sub-segments
// and 40 control points each. Each 4,000 case is measured against its 2,000 case in the same run: twice the data
// should take about twice the time (target: within 2.3 times). A std::string join and split of the same lines is
// the reference of the filter text.
#include "bench_ratio.h"

#include "model/cy_cumuldata.h"
#include "model/cy_diafilter.h"

#include <malloc.h>

#include <string>
#include <vector>

namespace {

const int SubSegmentCount = 10;
const int PointsPerSubSegment = 4;

std::string segmentLabel(int i) {
    return std::to_string(i + 1) + ": Bridge1_Seg_" + std::to_string(i + 1);
}

CYDiaFilter makeFilter(int segments) {
    CYDiaFilter filter;
    filter.m_name = "All segments";
    filter.m_segments.m_active = 1;
    for (int i = 0; i < segments; ++i)
        filter.m_segments.m_values.append(segmentLabel(i).c_str(), -1);
    filter.m_mould.m_active = 1;
    filter.m_mould.m_values.append("M1", -1);
    filter.m_stationActive = 1;
    filter.m_stationMax = 1000.0;
    return filter;
}

void BM_FilterTextRoundTrip(benchmark::State& state) {
    const CYDiaFilter filter = makeFilter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AIString text;
        filter.toTextLines(text);
        CYDiaFilter parsed;
        cyParseDiagramFilter(parsed, text.text());
        benchmark::DoNotOptimize(parsed.m_segments.m_values.count(-1));
    }
}
BENCHMARK(BM_FilterTextRoundTrip)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_StdLinesRoundTrip(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < state.range(0); ++i)
        lines.push_back(segmentLabel(i));
    for (auto _ : state) {
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += '\n';
        }
        std::vector<std::string> parsed;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            parsed.emplace_back(text, start, end - start);
        benchmark::DoNotOptimize(parsed.size());
    }
}
BENCHMARK(BM_StdLinesRoundTrip)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void fillModel(CYCumulData& model, int segments) {
    for (int s = 0; s < segments; ++s) {
        FinSegment* seg = new FinSegment(3.5, SubSegmentCount, s + 1);
        seg->m_name = segmentLabel(s).c_str();
        for (int i = 0; i < SubSegmentCount * PointsPerSubSegment; ++i) {
            ControlPoint3D* cp = seg->sub(i / PointsPerSubSegment).m_cps.appendNew();
            cp->m_name.appendFormat("CP_%d", i);
        }
        model.m_castYard.m_segments.append(seg);
    }
    model.allocSlotArray(segments);
}

void BM_ModelClear(benchmark::State& state) {
    CYCumulData model;
    for (auto _ : state) {
        state.PauseTiming();
        fillModel(model, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        model.clear();
        benchmark::DoNotOptimize(model.m_castYard.m_segments.count());
    }
}
BENCHMARK(BM_ModelClear)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Freed memory stays in the process, so that the clears do not pay for the heap shrinking.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    return vtBenchMain(
        argc, argv,
        {{"filter text 4000 / 2000 labels", "BM_FilterTextRoundTrip/4000", "BM_FilterTextRoundTrip/2000"},
         {"filter text / std lines, 4000", "BM_FilterTextRoundTrip/4000", "BM_StdLinesRoundTrip/4000"},
         {"clear 4000 / 2000 segments", "BM_ModelClear/4000", "BM_ModelClear/2000"}});
}

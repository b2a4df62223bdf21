// Tendon courses in group sketches of 100, 500 and 2000 segments (one sub-segment each, 4 TP points per face),
// with one internal and one external tendon of 6 points every 5 segments. The reference is the smallest sketch:
// the time per segment should not grow with the sketch, so each point must be found without a scan.
#include "bench_ratio.h"
#include "bridge/tn_tendon.h"
#include "model/sketch3d.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const int kSizes[] = {100, 500, 2000};
const int kSegmentsPerTendon = 5;
const int kTPPerFace = 4;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Segment s runs along x from 10 s; TP point k of a face lies at y = k - 1.5, z = -0.5 k.
void makeSketch(SegGroupSketch3D& sketch, int segments) {
    sketch.resize(segments);
    for (int s = 0; s < segments; ++s) {
        SegmentSketch3D& segment = sketch.m_segmentSketches[s];
        segment.resizeSubSegs(1);
        SubSegSketch3D& sub = segment.m_subSegs[0];
        for (int f = 0; f < 2; ++f) {
            segment.m_faceSys[f].m_origin = AiPoint3D(10.0 * (s + f), 0, 0);
            segment.m_faceSys[f].setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
            sub.m_facePoint[f] = segment.m_faceSys[f].m_origin;
            for (int k = 0; k < kTPPerFace; ++k) {
                AIString name;
                name.appendFormat("S%d_F%d_T%d", s, f, k);
                sub.m_facePoints[f][4].append(AiNamedPoint3D(AiPoint3D(10.0 * (s + f), k - 1.5, -0.5 * k), name));
            }
        }
    }
}

// Per 5 segments: the start faces of the five and the end face of the last, at TP points that bend the course.
void addTendons(TendonContent& content, int segments) {
    static const int internTP[] = {0, 3, 1, 2, 0, 3};
    static const int externTP[] = {1, 3, 0, 3, 0, 1};
    for (int first = 0; first + kSegmentsPerTendon <= segments; first += kSegmentsPerTendon) {
        for (AiTendonList* list : {&content.m_intern, &content.m_extern}) {
            AiTendon* tendon = list->insertNewTendon(-1);
            tendon->m_name.appendFormat("T%d", first);
            tendon->resizePoints(kSegmentsPerTendon + 1);
            const int* tp = list == &content.m_intern ? internTP : externTP;
            for (int j = 0; j <= kSegmentsPerTendon; ++j) {
                const int segment = first + (j < kSegmentsPerTendon ? j : kSegmentsPerTendon - 1);
                const int face = j < kSegmentsPerTendon ? 0 : 1;
                AiTendonPt& point = tendon->m_points[j];
                point.m_name.appendFormat("S%d_F%d_T%d", segment, face, tp[j]);
                point.m_pvRadiusVal.m_text = "2";
                point.m_evRadiusVal.m_text = "5";
                point.m_pvTang = j == 2 ? 1 : 0;
                point.m_pvTangentVal.m_text = "0";
            }
        }
    }
    content.resolveTendonFormulas(nullptr, nullptr, nullptr);
}

void BM_TendonBuild(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    SegGroupSketch3D sketch;
    makeSketch(sketch, segments);
    TendonContent content;
    addTendons(content, segments);
    for (auto _ : state) {
        sketch.m_polylines.clear();
        int errors = content.m_intern.buildSketch3DTendonsIntern(&sketch, nullptr);
        errors += content.m_extern.buildSketch3DTendonsExtern(&sketch, nullptr);
        benchmark::DoNotOptimize(errors);
    }
    state.counters["chains"] = sketch.m_polylines.count();
    aiSetLogSink(previous);
}
BENCHMARK(BM_TendonBuild)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::map<int, double> perSegment;
    for (int n : kSizes) {
        char name[64];
        std::snprintf(name, sizeof name, "BM_TendonBuild/%d", n);
        auto found = reporter.times.find(name);
        if (found == reporter.times.end())
            continue;
        perSegment[n] = found->second / n;
        printf("time per segment at %-5d %10.3f us\n", n, perSegment[n]);
    }
    if (perSegment.count(kSizes[0]) && perSegment.count(kSizes[2]) && perSegment[kSizes[0]] > 0)
        printf("ratio %-40s %6.2f\n", "per segment 2000 / 100", perSegment[kSizes[2]] / perSegment[kSizes[0]]);
    benchmark::Shutdown();
    return 0;
}

// hastRove's construction sequence on a component of 400 segments (8 control points each, 40 steps that widen
// from the middle to the whole component), against the same on 100 segments: the table checked and built into
// step states and previews, the as-built states of step 21 put in, the previews rebuilt from them, and the
// diagram series of one preview over all segments. The work should grow with the segments alone: the ratio
// 400 / 100 should stay within 4.5.
#include "bench_ratio.h"

#include "model/hr_data.h"
#include "model/hr_sequence.h"

#include <malloc.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kSteps = 40;
constexpr int kPreviewStep = 20;
constexpr int kPointsPerSegment = 8;

std::unique_ptr<AComponent> makeComponent(int segments) {
    auto c = std::make_unique<AComponent>();
    c->Name = "Deck";
    c->setSegmentCount(segments);
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        s->Name.appendFormat("S%d", i + 1);
        s->StationSt = 3.0 * i;
        s->StationEn = 3.0 * i + 3;
        s->DirYStart.set(0, 1, 0);
        s->DirZStart.set(0, 0, 1);
        s->DirYEnd.set(0, 1, 0);
        s->DirZEnd.set(0, 0, 1);
        HRSegState* cast = s->createSegState("AsCast");
        cast->SysStart.origin.set(3.0 * i, 0, 0);
        cast->SysEnd.origin.set(3.0 * i + 3, 0, 0);
        for (int p = 0; p < kPointsPerSegment; ++p) {
            const double x = 3.0 * i + 0.2 + 0.37 * p;
            AIString name;
            name.appendFormat("P%d", p + 1);
            cast->Points.push_back({name, AiPoint3D(x, p % 2 ? 1.2 : -1.2, 0.4), x, 0});
        }
        s->createSegState("SetOut")->setMovedCopyOf(*cast, CPLocSystem3D());
    }
    return c;
}

HRConstrSeqRaw makeTable(int segments) {
    HRConstrSeqRaw raw;
    raw.resize(kSteps, segments + 1);
    for (int s = 0; s < kSteps; ++s) {
        HRRawStage& row = raw.Stages[static_cast<size_t>(s)];
        const int half = (s + 1) * segments / (2 * kSteps);
        row.Day.appendFormat("%d", 2 * s + 1);
        row.Name.appendFormat("stage %d", s + 1);
        row.I0.appendFormat("%d", std::max(1, segments / 2 - half + 1));
        row.I1.appendFormat("%d", std::min(segments, segments / 2 + half));
        for (int j = 0; j <= segments; ++j)
            row.Defl[static_cast<size_t>(j)].set(0, 0, 0.001 * (s % 5) - 0.0001 * (j % 7));
    }
    return raw;
}

// One run: false when a part failed.
bool runSequence(HrvData& project, AComponent* c, const HRConstrSeqRaw& raw, const CPLocSystem3D& built) {
    AIString error;
    if (!validateConstructionSequence(&project, c, raw, error, 0, false, -1))
        return false;
    const HRBuildStep& step = c->BuildSteps[kPreviewStep];
    const AIString design = c->stepStateName("ConstrSeq", kPreviewStep);
    const AIString asBuilt = c->stepStateName("AsBuilt", kPreviewStep);
    for (int j = step.SegA; j <= step.SegB; ++j) {
        HRSegment* s = c->segment(j);
        s->getOrCreateState(asBuilt.text(), nullptr)->setMovedCopyOf(*s->findSegState(design.text()), built);
    }
    if (!c->makePreview(kPreviewStep))
        return false;
    AIStringList selection;
    selection.append(c->stepStateName("Preview", kSteps - 1), 0);
    selection.append("", 0);
    selection.append("", 0);
    selection.append("x", 0);
    selection.append("y", 3);
    HRLineSeries series;
    if (!project.getProjLineData(&series, &selection, nullptr))
        return false;
    benchmark::DoNotOptimize(series.Pairs.data());
    return true;
}

CPLocSystem3D asBuiltMove() {
    CPLocSystem3D built;
    built.origin.set(0.002, -0.001, 0.003);
    return built;
}

void sequence(benchmark::State& state, int segments) {
    const HRConstrSeqRaw raw = makeTable(segments);
    const CPLocSystem3D built = asBuiltMove();
    std::unique_ptr<HrvData> project;
    for (auto _ : state) {
        // Each run starts from a component that has been set out and has no sequence yet; the last run's project
        // is freed outside the measurement.
        state.PauseTiming();
        project = std::make_unique<HrvData>();
        AComponent* c = project->addComponent(makeComponent(segments));
        state.ResumeTiming();
        if (!runSequence(*project, c, raw, built)) {
            state.SkipWithError("the sequence was refused");
            break;
        }
    }
}

void BM_Sequence400(benchmark::State& state) {
    sequence(state, 400);
}
void BM_Sequence100(benchmark::State& state) {
    sequence(state, 100);
}

} // namespace

BENCHMARK(BM_Sequence400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sequence100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Freed memory stays with the process: on a virtual machine every page handed back and touched again costs a
    // fault that dwarfs the work measured, and whether the allocator hands it back depends on the heap's size.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 25);
    {
        // The heap grown once to the larger size, so neither size pays for growing it.
        HrvData project;
        runSequence(project, project.addComponent(makeComponent(400)), makeTable(400), asBuiltMove());
    }
    return vtBenchMain(argc, argv, {{"sequence 400 / 100 segments", "BM_Sequence400", "BM_Sequence100"}});
}

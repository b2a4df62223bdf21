// lumVar's assembly-control export and a diagram line over a fully cast bridge of 1,000 and 2,000 segments cast
// in 20 sequences (10 sub-segments, 4 control points each), against the core's writing of the same export tree to
// text in the same run. The ratios show how export and line grow with the bridge.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diadata.h"
#include "model/cy_export.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_transfer_fixture.h"

#include <wx/log.h>

#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Builds bridges through an in-memory transfer document, marks their segments as cast and times
// three things on them: building the export tree, writing such a tree to text and building one
// line series. The benchmarks share one model per size, which bridge() makes on first request and
// hands on, so they take it as const and must leave it unchanged. main sets up the allocator and
// builds both sizes before the first measurement.
constexpr int kSequences = 20;

std::unique_ptr<CYCumulData> makeBridge(int segments) {
    CYTransferFixture doc;
    doc.addBridge("B");
    AIXmlDomTag* group = doc.addGroup("G");
    AIStringList tags;
    // The division is whole, so the segment count has to be a multiple of 20: 1,000 gives 50 per
    // sequence and 2,000 gives 100. A remainder would be generated below but belong to no
    // sequence.
    const int perSeq = segments / kSequences;
    for (int q = 0; q < kSequences; ++q) {
        const std::string name = "Q" + std::to_string(q);
        AIXmlDomTag* seq = doc.addSequence(name.c_str(), {});
        for (int i = q * perSeq; i < (q + 1) * perSeq; ++i)
            seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        // The tag spells the path to the sequence, such as "B: G: Q0", so it has to follow the
        // bridge and group names given above.
        tags.append(("B: G: " + name).c_str(), -1);
    }
    for (int i = 0; i < segments; ++i) {
        AIXmlDomTag* seg = cyAddGeneratedSegment(group, i, 10, 4);
        // Ten sub-segments with two ends each give 20 outlines of three points per segment; the
        // ten must match the count passed to the segment's generator.
        for (int s = 0; s < 10; ++s)
            for (int end = 0; end < 2; ++end)
                CYTransferFixture::addOutline(seg, s, end,
                                              {AiPoint3D(0, -1, 0), AiPoint3D(0, 1, 0), AiPoint3D(0, 1, 1)});
    }
    std::unique_ptr<CYCumulData> model(new CYCumulData);
    model->getSegFromTransferFile(doc.root());
    AIString error;
    model->applyCastingSequences(tags, AIStringList(), error);
    // The AC systems are copied from the CC ones, so the two agree exactly. BM_Export relies on
    // this loop having covered every segment when it checks that the components are complete.
    for (FinSegment* seg : model->m_castYard.m_segments) {
        seg->m_state = FinSegState_AsCast;
        seg->m_sysCastAC = seg->m_sysCastCC;
        seg->m_sysACStart = seg->m_sysCCStart;
        seg->m_sysACEnd = seg->m_sysCCEnd;
    }
    return model;
}

CYCumulData& bridge(int segments) {
    static std::map<int, std::unique_ptr<CYCumulData>> made;
    // A new key yields an empty pointer, which is filled once; the map then keeps the model until
    // the process ends, so returned references stay valid.
    std::unique_ptr<CYCumulData>& model = made[segments];
    if (!model) {
        wxLogNull noLog;
        model = makeBridge(segments);
    }
    return *model;
}

void exportOnce(const CYCumulData& model) {
    // The document is local, so a timed pass includes destroying the tree as well as building it.
    AIXmlDomTag document;
    cyWriteExportToHastRove(model, document.addChildTag(kCyExportRoot, nullptr), 0);
    benchmark::DoNotOptimize(document.firstChild);
}

void BM_Export(benchmark::State& state) {
    const CYCumulData& model = bridge(static_cast<int>(state.range(0)));
    // Each sequence counts as one exported component, so 20 are expected at either bridge size.
    if (cyCountExportSegments(model, 0) != kSequences)
        state.SkipWithError("not every component complete");
    // One untimed export lets the heap grow to the size the timed passes need.
    exportOnce(model);
    for (auto _ : state)
        exportOnce(model);
}

// Reference: writing the finished export tree to text.
void BM_WriteText(benchmark::State& state) {
    const CYCumulData& model = bridge(static_cast<int>(state.range(0)));
    AIXmlDomTag document;
    // The tree is built once outside the loop, so only the writing is timed.
    cyWriteExportToHastRove(model, document.addChildTag(kCyExportRoot, nullptr), 0);
    for (auto _ : state) {
        AIString text;
        writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(text.text());
    }
}

void BM_DiagramLine(benchmark::State& state) {
    const CYCumulData& model = bridge(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CYLineSeries points;
        model.buildLineSeries(points, "As cast", "Casting curve", "", 0, nullptr);
        benchmark::DoNotOptimize(points.count());
    }
}

// The minimum time becomes part of the benchmark's name as "/min_time:2.000", which the ratios in
// main have to repeat exactly.
BENCHMARK(BM_Export)->Arg(1000)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteText)->Arg(1000)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagramLine)->Arg(1000)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Up to 1 GiB of free memory at the top of the heap is kept, so a pass can reuse what the
    // previous one freed instead of fetching pages from the system again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    bridge(1000);
    bridge(2000);
    return vtBenchMain(
        argc, argv,
        {{"export 2000 / 1000", "BM_Export/2000/min_time:2.000", "BM_Export/1000/min_time:2.000"},
         {"line 2000 / 1000", "BM_DiagramLine/2000/min_time:2.000", "BM_DiagramLine/1000/min_time:2.000"},
         {"export / text (1000)", "BM_Export/1000/min_time:2.000", "BM_WriteText/1000/min_time:2.000"},
         {"export / text (2000)", "BM_Export/2000/min_time:2.000", "BM_WriteText/2000/min_time:2.000"}});
}

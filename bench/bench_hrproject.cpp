// hastRove's project file: saving and opening a compact project of three components (200 segments, 25 states and
// 10 control points each) beside the core XML parse and write of the same lines, and the same on 50 segments. The
// work should grow with the segments alone: the ratios 200 / 50 should stay within 4.5.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "hr_data.h"
#include "hr_files.h"

#include <malloc.h>

#include <memory>

namespace {

constexpr int kStates = 25;
constexpr int kPoints = 10;

void quiet(void*, const char*, ...) {}

std::unique_ptr<AComponent> makeComponent(const char* name, int segments) {
    auto c = std::make_unique<AComponent>();
    c->Name = name;
    c->setSegmentCount(segments);
    CPLocSystem3D move;
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        s->Name.appendFormat("S%d", i + 1);
        s->StationSt = 3.0 * i;
        s->StationEn = 3.0 * i + 3;
        HRSegState* cast = s->createSegState("AsCast");
        cast->SysStart.origin.set(3.0 * i, 0, 0);
        cast->SysEnd.origin.set(3.0 * i + 3, 0, 0);
        for (int p = 0; p < kPoints; ++p) {
            const double x = 3.0 * i + 0.1 + 0.28 * p;
            AIString pn;
            pn.appendFormat("P%d", p + 1);
            cast->Points.push_back({pn, AiPoint3D(x, p % 2 ? 1.2 : -1.2, 0.4), x, 0});
        }
        cast->GlobPoints.push_back({"Axis", AiPoint3D(3.0 * i + 1.5, 0, 0.5), 3.0 * i + 1.5});
        HRSubSegment sub;
        sub.StationSt = 3.0 * i;
        sub.StationEn = 3.0 * i + 3;
        sub.Boundaries.push_back({{AiPoint3D(3.0 * i, 1, 1), AiPoint3D(3.0 * i + 3, 1, 1)}});
        cast->Outlines.push_back(sub);
        for (int k = 1; k < kStates; ++k) {
            AIString sn;
            sn.appendFormat(k == 1 ? "SetOut" : "ConstrSeq %d: D %d stage %d", k - 1, 3 * k, k);
            move.origin.set(0.001 * k, 0, 0.002 * k);
            s->createSegState(sn.text())->setMovedCopyOf(*cast, move);
        }
    }
    for (int k = 0; k < kStates; ++k)
        c->addStateItem(c->segment(0)->stateAt(k)->StateName.text(), nullptr);
    return c;
}

std::unique_ptr<HrvData> makeProject(int segments) {
    auto h = std::make_unique<HrvData>();
    h->Settings.GlobalOffsetFlag = 1;
    for (const char* name : {"North", "Middle", "South"})
        h->addComponent(makeComponent(name, segments));
    return h;
}

// The project's lines, made once per size.
AIStringList& projectLines(int segments) {
    static AIStringList lines50, lines200;
    AIStringList& lines = segments == 50 ? lines50 : lines200;
    if (!lines.first()) {
        AIString error;
        hrSaveProjectToLines(*makeProject(segments), lines, error);
    }
    return lines;
}

void save(benchmark::State& state, int segments) {
    const std::unique_ptr<HrvData> project = makeProject(segments);
    for (auto _ : state) {
        AIStringList lines;
        AIString error;
        if (!hrSaveProjectToLines(*project, lines, error))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(lines.first());
    }
}

void open(benchmark::State& state, int segments) {
    AIStringList& lines = projectLines(segments);
    for (auto _ : state) {
        HrvData project;
        AIString message;
        if (!hrOpenProjectFromLines(project, lines, message))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(project.componentCount());
    }
}

// The reference: the same lines parsed into a tree, and the tree written into lines.
void xmlParse(benchmark::State& state, int segments) {
    AIStringList& lines = projectLines(segments);
    for (auto _ : state) {
        AIStringListCont container(&lines);
        AIXmlDomTag* base = nullptr;
        std::unique_ptr<AIXmlDomTag> doc(
            readAIXmlDomObjectFromContainer(&base, &container, kHRProjectBaseTag, nullptr, quiet, nullptr));
        benchmark::DoNotOptimize(base);
    }
}

void xmlWrite(benchmark::State& state, int segments) {
    AIStringListCont in(&projectLines(segments));
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> doc(
        readAIXmlDomObjectFromContainer(&base, &in, kHRProjectBaseTag, nullptr, quiet, nullptr));
    for (auto _ : state) {
        AIStringList out;
        AIStringListCont container(&out);
        writeAIXmlDomObjectToContainer(doc.get(), &container, nullptr, quiet, nullptr);
        benchmark::DoNotOptimize(out.first());
    }
}

void BM_Save200(benchmark::State& s) {
    save(s, 200);
}
void BM_Save50(benchmark::State& s) {
    save(s, 50);
}
void BM_Open200(benchmark::State& s) {
    open(s, 200);
}
void BM_Open50(benchmark::State& s) {
    open(s, 50);
}
void BM_XmlWrite200(benchmark::State& s) {
    xmlWrite(s, 200);
}
void BM_XmlWrite50(benchmark::State& s) {
    xmlWrite(s, 50);
}
void BM_XmlParse200(benchmark::State& s) {
    xmlParse(s, 200);
}
void BM_XmlParse50(benchmark::State& s) {
    xmlParse(s, 50);
}

} // namespace

BENCHMARK(BM_Save200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWrite200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlWrite50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParse200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParse50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Freed memory stays with the process, so that neither size pays for growing the heap again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 25);
    projectLines(50);
    projectLines(200);
    return vtBenchMain(argc, argv,
                       {{"save 200 / 50 segments", "BM_Save200", "BM_Save50"},
                        {"open 200 / 50 segments", "BM_Open200", "BM_Open50"},
                        {"save 200 / XML write of its lines", "BM_Save200", "BM_XmlWrite200"},
                        {"open 200 / XML parse of its lines", "BM_Open200", "BM_XmlParse200"},
                        {"save 50 / XML write of its lines", "BM_Save50", "BM_XmlWrite50"},
                        {"open 50 / XML parse of its lines", "BM_Open50", "BM_XmlParse50"}});
}

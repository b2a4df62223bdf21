// hastRove's project file: saving and opening a compact project of three components (200 segments, 25 states and
// 10 control points each) beside the core XML parse and write of the same lines, and the same on 50 segments. The
// work should grow with the segments alone: the ratios 200 / 50 should stay within 4.5.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "hr_bench_project.h"
#include "model/hr_data.h"
#include "model/hr_files.h"

#include <malloc.h>

#include <memory>

namespace {

using hrbench::makeProject;

void quiet(void*, const char*, ...) {}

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

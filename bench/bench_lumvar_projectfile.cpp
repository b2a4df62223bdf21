// lumVar's project file with 1,000 and 2,000 cast segments (10 sub-segments, 40 control points and a post-cast
// survey each): saved into container lines and opened from them, against the core's parse of the same lines in
// the same run. The ratios show how saving and opening grow with the project and what they add to the parse.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"

#include <wx/log.h>

#include <malloc.h>
#include <map>
#include <memory>

namespace {

void quiet(void*, const char*, ...) {}

// One project's lines per size, made once, all sizes before the first measurement so that every run starts from
// the same heap.
const AIStringList& projectLines(int segments) {
    static std::map<int, std::unique_ptr<AIStringList>> made;
    std::unique_ptr<AIStringList>& lines = made[segments];
    if (!lines) {
        wxLogNull noLog;
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        cyMakeGeneratedProject(model, segments, 10, 4);
        lines.reset(new AIStringList);
        AIString error;
        cySaveProjectToLines(model, lines.get(), error);
    }
    return *lines;
}

void makeAll() {
    projectLines(1000);
    projectLines(2000);
}

void parseOnce(const AIStringList& lines) {
    AIStringListCont container(const_cast<AIStringList*>(&lines));
    std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomContainer(&container, nullptr, quiet, nullptr));
    benchmark::DoNotOptimize(doc.get());
}

// Each benchmark runs once before it is timed: the first run faults in the memory the size needs, which on a
// virtual machine costs more than the code measured.
void BM_Parse(benchmark::State& state) {
    const AIStringList& lines = projectLines(static_cast<int>(state.range(0)));
    parseOnce(lines);
    for (auto _ : state)
        parseOnce(lines);
}

bool openOnce(const AIStringList& lines) {
    CYTestHistory history;
    CYCumulData model;
    model.m_history = &history;
    AIString message;
    // the reader only reads the lines
    const bool ok = cyOpenProjectFromLines(model, const_cast<AIStringList*>(&lines), message) == CYFileRead_Ok;
    benchmark::DoNotOptimize(model.m_castYard.m_segments.count());
    return ok;
}

void BM_Open(benchmark::State& state) {
    wxLogNull noLog;
    const AIStringList& lines = projectLines(static_cast<int>(state.range(0)));
    if (!openOnce(lines))
        state.SkipWithError("project refused");
    for (auto _ : state)
        openOnce(lines);
}

void BM_Save(benchmark::State& state) {
    wxLogNull noLog;
    const AIStringList& lines = projectLines(static_cast<int>(state.range(0)));
    CYTestHistory history;
    CYCumulData model;
    model.m_history = &history;
    AIString message;
    cyOpenProjectFromLines(model, const_cast<AIStringList*>(&lines), message);
    auto saveOnce = [&] {
        AIStringList out;
        AIString error;
        cySaveProjectToLines(model, &out, error);
        benchmark::DoNotOptimize(out.first());
    };
    saveOnce();
    for (auto _ : state)
        saveOnce();
}

BENCHMARK(BM_Parse)->Arg(1000)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(1000)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The allocator keeps what a run frees: returning it to the system and faulting it in again on the next run
    // costs more than the code measured on a virtual machine, and unevenly, depending on what ran before.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);
    makeAll();
    return vtBenchMain(argc, argv,
                       {{"open 2000 / 1000", "BM_Open/2000/min_time:2.000", "BM_Open/1000/min_time:2.000"},
                        {"save 2000 / 1000", "BM_Save/2000/min_time:2.000", "BM_Save/1000/min_time:2.000"},
                        {"parse 2000 / 1000", "BM_Parse/2000/min_time:2.000", "BM_Parse/1000/min_time:2.000"},
                        {"open / parse (1000)", "BM_Open/1000/min_time:2.000", "BM_Parse/1000/min_time:2.000"},
                        {"open / parse (2000)", "BM_Open/2000/min_time:2.000", "BM_Parse/2000/min_time:2.000"},
                        {"save / parse (1000)", "BM_Save/1000/min_time:2.000", "BM_Parse/1000/min_time:2.000"},
                        {"save / parse (2000)", "BM_Save/2000/min_time:2.000", "BM_Parse/2000/min_time:2.000"}});
}

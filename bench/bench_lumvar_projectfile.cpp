// lumVar's project file with 1,000 and 2,000 cast segments (10 sub-segments, 40 control points and a post-cast
// survey each): saved into container lines and opened from them, against the core's parse of the same lines in
// the same run. The ratios show how saving and opening grow with the project and what they add to the parse.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "cy_lvbfile.h"
#include "cy_project_fixture.h"

#include <wx/log.h>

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

void BM_Parse(benchmark::State& state) {
    const AIStringList& lines = projectLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AIStringListCont container(const_cast<AIStringList*>(&lines));
        std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomContainer(&container, nullptr, quiet, nullptr));
        benchmark::DoNotOptimize(doc.get());
    }
}

void BM_Open(benchmark::State& state) {
    wxLogNull noLog;
    const AIStringList& lines = projectLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CYTestHistory history;
        CYCumulData model;
        model.m_history = &history;
        AIString message;
        // the reader only reads the lines
        if (cyOpenProjectFromLines(model, const_cast<AIStringList*>(&lines), message) != CYFileRead_Ok)
            state.SkipWithError(message.text());
        benchmark::DoNotOptimize(model.m_castYard.m_segments.count());
    }
}

void BM_Save(benchmark::State& state) {
    wxLogNull noLog;
    const AIStringList& lines = projectLines(static_cast<int>(state.range(0)));
    CYTestHistory history;
    CYCumulData model;
    model.m_history = &history;
    AIString message;
    cyOpenProjectFromLines(model, const_cast<AIStringList*>(&lines), message);
    for (auto _ : state) {
        AIStringList out;
        AIString error;
        cySaveProjectToLines(model, &out, error);
        benchmark::DoNotOptimize(out.first());
    }
}

BENCHMARK(BM_Parse)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    makeAll();
    return vtBenchMain(argc, argv,
                       {{"open 2000 / 1000", "BM_Open/2000", "BM_Open/1000"},
                        {"save 2000 / 1000", "BM_Save/2000", "BM_Save/1000"},
                        {"parse 2000 / 1000", "BM_Parse/2000", "BM_Parse/1000"},
                        {"open / parse (1000)", "BM_Open/1000", "BM_Parse/1000"},
                        {"open / parse (2000)", "BM_Open/2000", "BM_Parse/2000"},
                        {"save / parse (1000)", "BM_Save/1000", "BM_Parse/1000"},
                        {"save / parse (2000)", "BM_Save/2000", "BM_Parse/2000"}});
}

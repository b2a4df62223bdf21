// minTorp's evaluation against the size of its input: reading a dump file, evaluating every item and building the
// result set, then sorting and the column statistics of the rows, for 1,000 and 10,000 dumps (five parts of 12
// control points and three tables each). Reference: parsing the same file alone. The time per dump at 10,000
// should stay within 1.2 of that at 1,000. Also the project save (check list rebuilt from every item, file written)
// with the dumps of 8,000 segments read.
#include "ai_xmldom.h"
#include "bench_ratio.h"
#include "mt_evaldoc.h"
#include "mt_project.h"
#include "tests/mt_dump_fixture.h"

#include <wx/log.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::map<int, std::string> g_files;

const std::string& dumpFile(int dumps) {
    std::string& path = g_files[dumps];
    if (path.empty()) {
        path = "/tmp/bench_mtevaluate_" + std::to_string(getpid()) + "_" + std::to_string(dumps) + ".xml";
        MtDumpLayout layout;
        layout.pointsPerPart = 12;
        layout.tables = 3;
        mtWriteText(path.c_str(), mtDumpFileText(dumps, layout));
    }
    return path;
}

void BM_Parse(benchmark::State& state) {
    wxLogNull quiet;
    const std::string& path = dumpFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomFileDefault(path.c_str(), nullptr, nullptr));
        benchmark::DoNotOptimize(doc.get());
    }
}

void BM_ReadEvaluate(benchmark::State& state) {
    wxLogNull quiet;
    const std::string& path = dumpFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        EvalDocument doc;
        openInputFile(doc.m_items, path.c_str());
        for (DumpItem& item : doc.m_items)
            item.m_checked = 1;
        EvalResultSet set;
        doc.m_resultQuantity = EvalQuantity_MatchSegSettingError;
        doc.buildResultSet(set);
        benchmark::DoNotOptimize(set.rowCount());
    }
}

void BM_SortStatistics(benchmark::State& state) {
    wxLogNull quiet;
    EvalDocument doc;
    openInputFile(doc.m_items, dumpFile(static_cast<int>(state.range(0))).c_str());
    for (DumpItem& item : doc.m_items)
        item.m_checked = 1;
    EvalResultSet built;
    doc.m_resultQuantity = EvalQuantity_MouldSurveyDiscrep;
    doc.buildResultSet(built);
    for (auto _ : state) {
        EvalResultSet set = built;
        for (int c = 0; c < set.columnCount(); ++c) {
            sortResultEntries(set, c, true);
            ResultColumnStats stats;
            resultColumnStatistics(set, c, stats);
            benchmark::DoNotOptimize(stats.med);
        }
    }
}

void BM_ProjectSave(benchmark::State& state) {
    wxLogNull quiet;
    EvalDocument doc;
    const std::string& input = dumpFile(static_cast<int>(state.range(0)));
    openInputFile(doc.m_items, input.c_str());
    doc.m_inputFiles.append(input.c_str(), -1);
    const std::string path = input + ".l2c";
    for (auto _ : state)
        if (!Lv2ProjectWriter(doc, path.c_str()))
            state.SkipWithError("project not written");
    std::remove(path.c_str());
}

BENCHMARK(BM_ProjectSave)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEvaluate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortStatistics)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const int result =
        vtBenchMain(argc, argv,
                    {{"read+evaluate per dump 10000 / 1000 (x10)", "BM_ReadEvaluate/10000", "BM_ReadEvaluate/1000"},
                     {"sort+statistics 10000 / 1000 (x10)", "BM_SortStatistics/10000", "BM_SortStatistics/1000"},
                     {"read+evaluate / parse (10000)", "BM_ReadEvaluate/10000", "BM_Parse/10000"}});
    for (const auto& f : g_files)
        std::remove(f.second.c_str());
    return result;
}

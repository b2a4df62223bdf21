// Diagram files read into a project that holds as many diagrams and filters already, with the manager's lists
// refilled, for 2,000 and 4,000 of each in the same run. Taken names are looked up in a tree, so 4,000 should take
// about twice 2,000 (at most 2.3 times). Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "frame/lv_diaparent.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diagramfile.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Writes a diagram file to /tmp and times reading it into another model that already has the same
// number of diagrams and filters. The prefixes "File " and "Project " keep the two sets of names
// apart, so a pass adds entries without a clash. The read goes in through the parent's store, and
// the manager then refills the list whose rows are counted after the last pass. wx has to be
// started before the benchmarks run, as the manager's lists are widgets.
void fill(CYCumulData& model, const char* prefix, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        model.addDiagram()->name = name.c_str();
        cyAddFilter(model.m_filters, name.c_str());
    }
}

void BM_OpenDiagramFile(benchmark::State& state) {
    wxLogNull quiet;
    const int count = int(state.range(0));
    const std::string path = "/tmp/bench_lumvar_diagrams_" + std::to_string(count) + ".lvdx";
    {
        CYCumulData source;
        fill(source, "File ", count);
        AIString error;
        if (!cySaveDiagramFile(source, path.c_str(), error))
            state.SkipWithError(error.text());
    }
    CYCumulData model;
    fill(model, "Project ", count);
    AiDiaParent* parent = lvCreateDiaParent(model);
    for (auto _ : state) {
        state.PauseTiming();
        // A pass leaves twice the entries behind, so both lists are cut back, untimed, to the
        // project's own. Otherwise the next pass would meet the file's names as taken ones and
        // start from a larger model.
        model.m_diagrams.resize(count);
        model.m_filters.resize(count);
        state.ResumeTiming();
        AIString error;
        if (cyOpenDiagramFile(parent->store(), path.c_str(), error) != CYDiagramFileRead_Ok)
            state.SkipWithError(error.text());
        parent->manager()->refreshLists();
    }
    // Checks the state after the last pass: with a count of 2,000 the list must show 4,000 rows.
    if (parent->manager()->diagramList()->GetCount() != unsigned(2 * count))
        state.SkipWithError("the list does not show every diagram");
    state.SetItemsProcessed(state.iterations() * count);
    // The parent works on the local model, so it goes before the model does.
    delete parent;
    std::remove(path.c_str());
}
BENCHMARK(BM_OpenDiagramFile)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_diagrams: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_diagrams: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    // Google Benchmark appends "/iterations:5" to the name because the count is fixed at
    // registration; changing it there means changing it here.
    const int result = vtBenchMain(argc, argv,
                                   {{"4,000 / 2,000 diagrams and filters (2 expected)",
                                     "BM_OpenDiagramFile/4000/iterations:5", "BM_OpenDiagramFile/2000/iterations:5"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

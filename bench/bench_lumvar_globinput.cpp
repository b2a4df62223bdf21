// The global-points input dialog built over every open segment and accepted, for 1,000 and 2,000 open segments of
// five global points and two global lines each, in the same run. Segment lookups and name checks go through trees,
// so 2,000 should take about twice 1,000. Runs under Xvfb (xvfb-run).
#include "align/cy_globpointsinputdialog.h"
#include "align/tests/cy_llprep_fixture.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The fixture's bridge has eleven open segments and 12 + extra segments in all.
constexpr int kFixtureOpen = 11;

void BM_BuildAndAccept(benchmark::State& state) {
    wxLogNull quiet;
    const int open = int(state.range(0));
    CYLLPrepFixture fixture(open - kFixtureOpen, 5, 2);
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Input", wxPoint(0, 0), wxSize(800, 600));
    for (auto _ : state) {
        CYGlobalPointsIntputDialog* dialog = new CYGlobalPointsIntputDialog(window, &fixture.model);
        dialog->buildLayout();
        if (int(dialog->openSegments().count(-1)) != open)
            state.SkipWithError("unexpected number of open segments");
        if (!dialog->acceptDialog())
            state.SkipWithError("the untouched input was refused");
        dialog->Destroy();
    }
    state.SetItemsProcessed(state.iterations() * open * 7);
    delete window;
}
BENCHMARK(BM_BuildAndAccept)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_globinput: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_globinput: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    const int result = vtBenchMain(argc, argv,
                                   {{"2,000 segments / 1,000 segments (2 expected)",
                                     "BM_BuildAndAccept/2000/iterations:3", "BM_BuildAndAccept/1000/iterations:3"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

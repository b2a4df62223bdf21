// The control area's refill after every accepted step: the chosen sequence's list and the current segment, for
// sequences of 500 and 2,000 segments in the same run. The time per segment should not grow with the sequence
// (2,000 takes about four times 500). Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "frame/ai_controlarea.h"
#include "model/cy_cumuldata.h"
#include "model/tests/cy_project_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

void BM_FillListAndCurrent(benchmark::State& state) {
    wxLogNull quiet;
    const int segments = int(state.range(0));
    CYCumulData model;
    cyMakeGeneratedProject(model, segments, 1, 2);
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Control", wxPoint(0, 0), wxSize(420, 800));
    AiControlArea* area = new AiControlArea(window, &model);
    area->selectCastSeq(nullptr);
    const AIString label = model.m_castSeqName;
    if (model.m_slotCount != segments)
        state.SkipWithError("the sequence does not hold every segment");
    for (auto _ : state) {
        area->fillListSelSeq(label);
        area->updateCurrentSegment();
    }
    state.SetItemsProcessed(state.iterations() * segments);
    delete window;
}
BENCHMARK(BM_FillListAndCurrent)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_controlarea: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_controlarea: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    const int result =
        vtBenchMain(argc, argv,
                    {{"2,000 segments / 500 segments (4 expected)", "BM_FillListAndCurrent/2000/iterations:5",
                      "BM_FillListAndCurrent/500/iterations:5"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

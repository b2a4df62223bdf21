// The setting-out pane prepared for a built segment and its final row recomputed after a manual change, in
// projects of 500 and 2,000 segments in the same run: nothing walks the project, so both should take the same
// time. The model's own calls for the same step (the tilt angles, the joint-point distances) are measured apart to
// show their share. The segment is a confirmed one (a stored correction), the dearer case. Runs under Xvfb.
#include "align/cy_settingouttab.h"
#include "align/tests/cy_setout_fixture.h"
#include "bench_ratio.h"
#include "model/cy_cumuldata.h"
#include "model/cy_setout.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A confirmed built segment in the middle of the project.
FinSegment* confirmedSegment(CYCumulData& model, int segments) {
    FinSegment* seg = model.m_currentBridge->finSegmentAt(segments / 2);
    seg->setSetOutCorrection(AiPoint3D(0.0, 0.5 * 0.017453292519943295, 0.0), 0.002);
    return seg;
}

void BM_PrepareAndAdjust(benchmark::State& state) {
    wxLogNull quiet;
    const int segments = int(state.range(0));
    CYCumulData model;
    cyMakeSetOutChainProject(model, segments);
    FinSegment* seg = confirmedSegment(model, segments);
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Setting out", wxPoint(0, 0), wxSize(1000, 700));
    CYSettingOutTab* pane = new CYSettingOutTab(window, &model);
    const AIString label = model.m_castSeqName;
    for (auto _ : state) {
        pane->prepareStep(&model, seg, &label);
        pane->m_corrData.m_manualAngles.z += 0.001;
        pane->paramChanged("AdjustLabelGam_Name");
    }
    if (pane->segment() != seg)
        state.SkipWithError("the pane was not prepared");
    delete window;
}
BENCHMARK(BM_PrepareAndAdjust)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// What the model does for the same step: two tilt-angle calls and two joint-point fillings on a copy of the segment
// without its stored correction.
void BM_ModelCalls(benchmark::State& state) {
    wxLogNull quiet;
    const int segments = int(state.range(0));
    CYCumulData model;
    cyMakeSetOutChainProject(model, segments);
    const FinSegment* seg = confirmedSegment(model, segments);
    for (auto _ : state) {
        AiPoint3D angles;
        double length = 0.0;
        seg->setOutTiltAngles(angles, length, false);
        seg->setOutTiltAngles(angles, length, true);
        for (int k = 0; k < 2; ++k) {
            FinSegment plain(seg->m_length, seg->countSub(), seg->m_segIndex);
            plain.assign(*seg);
            plain.setSetOutCorrection(AiPoint3D(), 0.0);
            CYSetOutJointPoint points[kCySetOutJointPointCount];
            plain.setOutJointPoints(points, AiPoint3D(0.0, 0.5, 0.001), 0.002);
            benchmark::DoNotOptimize(points[0].m_distCorrected);
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_ModelCalls)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_setout: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_setout: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    const int result = vtBenchMain(
        argc, argv,
        {{"2,000 segments / 500 segments (1 expected)", "BM_PrepareAndAdjust/2000", "BM_PrepareAndAdjust/500"},
         {"model calls / whole step, 2,000 segments", "BM_ModelCalls/2000", "BM_PrepareAndAdjust/2000"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

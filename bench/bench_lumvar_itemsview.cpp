// The casting-sequence items view over a whole bridge ("AllData", global output) for 500 and 2,000 cast segments of
// 40 control points and five global points each, in the same run; the time per segment should not grow with the
// bridge. Beside it the output conversion of every position the view shows, for its share. Runs under Xvfb.
#include "align/cy_viewseqitemsdialog.h"
#include "bench_ratio.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_outputconv.h"
#include "model/tests/cy_segchain_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSubSegments = 10; // two control points on each face: 40 a segment
constexpr int kGlobalPoints = 5;

// Lays count segments end to end in one model and keeps a pointer to the bridge inside that model,
// so a copied Bridge would still point into the original's model.
struct Bridge {
    explicit Bridge(int count) {
        bridge = model.m_bridges.appendNew();
        bridge->m_name = "B1";
        CPLocSystem3D at;
        for (int i = 0; i < count; ++i) {
            FinSegment* seg = new FinSegment(3.0, kSubSegments, i + 1);
            model.m_castYard.m_segments.append(seg);
            seg->m_name.appendFormat("S%d", i + 1);
            cyTestLaySegment(*seg, at, 3.0, 0.001, FinSegType_BaseDown, 0.0);
            cyTestCastAsSetOut(*seg, cyTestSmallMotion());
            // Stations follow on without gaps: segment i = 4 runs from 12.0 to 15.0.
            seg->m_stationStart = 3.0 * i;
            seg->m_stationEnd = 3.0 * i + 3.0;
            for (int g = 0; g < kGlobalPoints; ++g) {
                CpPosGlobPoint* p = seg->m_cpPosGlobPointAll.appendNew();
                p->m_name.appendFormat("G%d", g);
                // Needs m_sysCastCC, so the segment must be laid before its global points are
                // made. The ideal position is stored in global coordinates, while m_posReal below
                // keeps the same numbers untransformed.
                p->m_posIdeal = cpLocalToGlobal(AiPoint3D(0.5 * g, 0.2, 0.5), seg->m_sysCastCC);
                p->m_posReal = AiPoint3D(0.5 * g, 0.2, 0.5);
            }
            // The bridge refers to the very segment object that the cast yard list holds, not to a
            // copy.
            bridge->m_segInfos.appendNew()->m_finSegment = seg;
            // Length and angle step repeat those given to cyTestLaySegment, so the next segment
            // starts from where this one ends.
            at = cyTestAdvance(at, 3.0, 0.001);
        }
    }
    CYCumulData model;
    BridgeInfo* bridge;
};

// The bridge and the parent frame are made once, outside the timed loop; each pass pays for
// constructing the dialog, filling it in buildLayout and calling Destroy.
void BM_AllData(benchmark::State& state) {
    wxLogNull quiet;
    const int count = int(state.range(0));
    Bridge b(count);
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "Items", wxPoint(0, 0), wxSize(800, 600));
    for (auto _ : state) {
        CYViewSeqItemsDialog* dialog =
            new CYViewSeqItemsDialog(window, b.bridge, &b.model, &b.model.m_settings, nullptr);
        dialog->buildLayout();
        dialog->Destroy();
    }
    // Counting segments makes the rates of both sizes comparable: three passes over 2,000 segments
    // count as 6,000 items.
    state.SetItemsProcessed(state.iterations() * count);
    // The frame goes while b is still alive, because its child dialogs were given pointers into
    // b's model.
    delete window;
}
// The fixed iteration count becomes part of the benchmark's name ("/iterations:3"), which the
// ratio table in main has to repeat exactly.
BENCHMARK(BM_AllData)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The conversions the view makes at 2,000 segments: CC, SO and AC of every control point, CC, AC and AP of every
// global point.
void BM_OutputConversion(benchmark::State& state) {
    const int count = int(state.range(0));
    Bridge b(count);
    const CYSettings& settings = b.model.m_settings;
    for (auto _ : state) {
        AiPoint3D sum;
        for (int i = 0; i < count; ++i) {
            const FinSegment& seg = *b.bridge->finSegmentAt(i);
            // With 40 control points and five global points, a segment takes 40 * 3 + 5 * 3 = 135
            // conversions, so 2,000 segments take 270,000 a pass.
            for (int s = 0; s < seg.countSub(); ++s)
                for (const ControlPoint3D& cp : seg.sub(s).m_cps) {
                    sum = sum + cyOutputPosition(cp.m_posLocal, &seg.m_sysCastCC, CYOutPos_Ideal, seg, settings);
                    sum = sum + cyOutputPosition(cp.m_posLocal2, &seg.m_sysCastSO, CYOutPos_Ideal, seg, settings);
                    sum = sum + cyOutputPosition(cp.m_posReal, &seg.m_sysCastAC, CYOutPos_AsCast, seg, settings);
                }
            // These positions are already global, so no local system is passed. All three rounds
            // read m_posIdeal: k = 0 converts it as ideal, k = 1 and 2 as cast.
            for (const CpPosGlobPoint& p : seg.m_cpPosGlobPointAll)
                for (int k = 0; k < 3; ++k)
                    sum = sum + cyOutputPosition(p.m_posIdeal, nullptr, k == 0 ? CYOutPos_Ideal : CYOutPos_AsCast, seg,
                                                 settings);
        }
        // Using the sum keeps the compiler from dropping the conversions.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OutputConversion)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, and the skip returns 0 so that it does not look like a
    // failure.
    if (!display || !*display) {
        std::printf("bench_lumvar_itemsview: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    // wx is told of the program name alone, so it does not try to parse the benchmark flags that
    // vtBenchMain gets below.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_itemsview: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    // The first ratio compares sizes, 2000 / 500 = 4 for linear growth; the second compares both
    // benchmarks at the same size, giving the conversions' share of the view.
    const int result = vtBenchMain(argc, argv,
                                   {{"2,000 segments / 500 segments (4 expected, at most 5.2)",
                                     "BM_AllData/2000/iterations:3", "BM_AllData/500/iterations:3"},
                                    {"output conversion / whole view at 2,000 segments",
                                     "BM_OutputConversion/2000/iterations:3", "BM_AllData/2000/iterations:3"}});
    // wx was started by hand rather than through wxEntry, so OnExit and the cleanup have to be
    // called here, in this order, as the cleanup deletes the app object.
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// The tendon wizard from its button to the first paint of the strip (the selector's sketch copy, the faces with
// their candidates, the tendon's 40 points matched through a name index, the grid and the painted strip) on
// bridge sketches of 100, 500 and 2,000 segments with 4 TP points on every face; the reference is the sketch
// copy alone. Needs a display (run it under xvfb-run); without one it says so and ends successfully.
#include "ai_grid.h"
#include "bench_ratio.h"
#include "bridge/tn_tendon.h"
#include "edit/ai_tendonwidget.h"
#include "edit/ai_tendonwizard.h"
#include "model/sketch3d.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

// Measures opening the tendon wizard on generated bridge sketches, and the sketch copy alone as
// the reference. sketchOf() builds one sketch per size on demand and keeps it in s_sketches, from
// where both benchmarks borrow it through their selector; main frees the sketches after the last
// run. The wizards are children of s_frame, so main has to start wx and create that frame before
// the benchmarks run.
wxFrame* s_frame = nullptr;
std::map<int, BridgeSketch3D*> s_sketches;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Sketch and tendon both take their names from here, so they agree by construction: segment index
// 3, end face, point 2 gives SB1_T3e2/1/2.
std::string pointName(int k, int face, int p) {
    return "SB1_T" + std::to_string(k) + (face ? "e" : "s") + std::to_string(p) + "/1/2";
}

const BridgeSketch3D& sketchOf(int segments) {
    // A reference to the map's own slot, which is null for a new size, so the assignment below
    // also stores the sketch. The benchmark library may call a benchmark function several times;
    // later calls reuse the sketch.
    BridgeSketch3D*& sketch = s_sketches[segments];
    if (!sketch) {
        sketch = new BridgeSketch3D;
        sketch->resize(1);
        SegGroupSketch3D& group = sketch->m_segGroupSketches[0];
        group.m_name = "G1";
        group.resize(segments);
        for (int k = 0; k < segments; k++) {
            SegmentSketch3D& segment = group.m_segmentSketches[k];
            segment.m_name = ("S" + std::to_string(k + 1)).c_str();
            segment.resizeSubSegs(1);
            for (int face = 0; face < 2; face++)
                for (int p = 0; p < 4; p++)
                    segment.m_subSegs[0].m_facePoints[face][4].append(
                        AiNamedPoint3D(AiPoint3D(), pointName(k, face, p).c_str()));
        }
    }
    return *sketch;
}

// 40 points spread over the faces of the sketch.
void makeTendon(AiTendon* tendon, int segments) {
    tendon->resizePoints(40);
    // The index is multiplied before the integer division, so the points reach across the whole
    // sketch: with 100 segments, i = 5 gives segment 12 and the name G1|SB1_T12e1/1/2, and i = 39
    // gives segment 97. The prefix has to equal the group's name.
    for (int i = 0; i < 40; i++)
        tendon->m_points[i].m_name = ("G1|" + pointName(i * segments / 40, i % 2, i % 4)).c_str();
}

void BM_WizardToFirstPaint(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    TendonPointSelector selector(nullptr);
    selector.m_sourceBridgeSketch = &sketchOf(segments);
    selector.bridgeMode = 1;
    AiTendon tendon(AiTendon_Intern);
    makeTendon(&tendon, segments);
    for (auto _ : state) {
        selector.fillSketch();
        // Each wizard works on its own copy, so every iteration starts from the same tendon. The
        // copy is declared first and outlives the wizard.
        AiTendon working(tendon);
        EditTendonWizard* wizard = new EditTendonWizard(s_frame, &working, &selector);
        wizard->buildLayout();
        wizard->SetSize(500, 420);
        wizard->Show();
        wizard->getSketch()->Refresh();
        // No event loop runs here, so Update() is needed to paint the invalidated strip at once,
        // inside the measured time.
        wizard->getSketch()->Update();
        benchmark::DoNotOptimize(wizard->getGrid()->GetNumberRows());
        delete wizard;
    }
}

void BM_SketchCopy(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    TendonPointSelector selector(nullptr);
    selector.m_sourceBridgeSketch = &sketchOf(segments);
    for (auto _ : state) {
        selector.fillSketch();
        benchmark::DoNotOptimize(selector.m_bridgeSketch.m_maxSegGroup);
    }
}

} // namespace

BENCHMARK(BM_WizardToFirstPaint)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SketchCopy)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_tendon_wizard: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char name[] = "bench_tendon_wizard";
    // wx gets its own argument list because the default OnInit parses it and would reject the
    // benchmark flags in argv.
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_tendon_wizard: wx could not start, skipped\n");
        return 0;
    }
    QuietLog quiet;
    aiSetLogSink(&quiet);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_tendon_wizard", wxPoint(0, 0), wxSize(800, 600));
    s_frame->Show();
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    vtPrintPerSegment(reporter, "BM_WizardToFirstPaint", {100, 500, 2000});
    vtPrintPerSegment(reporter, "BM_SketchCopy", {100, 500, 2000});
    benchmark::Shutdown();
    for (auto& entry : s_sketches)
        delete entry.second;
    s_frame->Destroy();
    // Detaches the sink while quiet still exists, before wx is shut down.
    aiSetLogSink(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

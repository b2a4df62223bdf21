// The cross-section information of a joint on a segment with 20 sub-segments whose boundaries carry 500 outline
// points each, and 400 points on the face: building the dialog (a row of controls per point) and its first paint,
// against the bounds of the same points without a window. Both should grow linearly: 4 times the points within 4.5
// times the time. Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "model/hr_data.h"
#include "model/hr_shims.h"
#include "shims/hr_shimcsinfo.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSubSegments = 20;
constexpr int kOutlinePoints = 500; // per boundary at full size
constexpr int kFacePoints = 400;    // at full size

wxFrame* s_frame = nullptr;
HrvData* s_model = nullptr;

// A segment 3 m long along x whose SetOut state has the outlines and points of size / 4 of the full size.
std::unique_ptr<HRSegment> makeSegment(int quarters) {
    auto seg = std::make_unique<HRSegment>();
    seg->Name = "S";
    seg->StationSt = 0.0;
    seg->StationEn = 3.0;
    HRSegState* setOut = seg->createSegState("SetOut");
    setOut->SysEnd.origin.set(3.0, 0.0, 0.0);
    const int outline = kOutlinePoints * quarters / 4, points = kFacePoints * quarters / 4;
    for (int s = 0; s < kSubSegments; ++s) {
        HRSubSegment sub;
        sub.StationSt = 0.15 * s;
        sub.StationEn = 0.15 * (s + 1);
        std::vector<HROutlinePair> boundary;
        for (int p = 0; p < outline; ++p) {
            const double a = 2 * M_PI * p / outline;
            const double y = 6 * std::cos(a), z = 1.5 * std::sin(a);
            boundary.push_back({AiPoint3D(sub.StationSt, y, z), AiPoint3D(sub.StationEn, y, z)});
        }
        sub.Boundaries.push_back(boundary);
        setOut->Outlines.push_back(sub);
    }
    for (int p = 0; p < points; ++p) {
        AIString name;
        name.appendFormat("P%d", p + 1);
        setOut->Points.push_back({name, AiPoint3D(3.0, -5.0 + 10.0 * p / points, 1.0), 3.0, 0});
    }
    return seg;
}

void BM_InfoDialog(benchmark::State& state) {
    const int quarters = static_cast<int>(state.range(0));
    std::unique_ptr<HRSegment> seg = makeSegment(quarters);
    HRShimDef def;
    def.Active = 1;
    def.OnlyJointCP = 0;
    AIStringList names;
    HRShimLocationList locations(3);
    for (int i = 0; i < 3; ++i) {
        names.append("P1", -1);
        locations[static_cast<size_t>(i)].Pos.set(0, i, 0.5);
        locations[static_cast<size_t>(i)].Defined = true;
    }
    AiSizePos place;
    place.width = 800;
    place.height = 600;
    for (auto _ : state) {
        auto* dialog = new HrvShimCSInfoDialog(s_frame, "Cross section info for shims", &place, seg.get(), 1, names,
                                               locations, &def, s_model);
        dialog->buildLayout();
        dialog->Show();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        if (!dialog->sketch()->render())
            state.SkipWithError("no GL context");
        glFinish();
        dialog->Destroy();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(BM_InfoDialog)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Bounds(benchmark::State& state) {
    std::unique_ptr<HRSegment> seg = makeSegment(static_cast<int>(state.range(0)));
    HRShimDef def;
    def.OnlyJointCP = 0;
    const HRSegState* setOut = seg->findSegState("SetOut");
    for (auto _ : state) {
        const std::vector<HRSegPoint> points = hrShimCSPoints(*s_model, def, *seg, 1);
        const HRPolylineList outlines = hrShimCSOutlines(*setOut, 0, 1);
        benchmark::DoNotOptimize(hrShimCSBounds(points, setOut->SysEnd, outlines, {}));
    }
}
BENCHMARK(BM_Bounds)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_hrshiminfo: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    wxLog::EnableLogging(false);
    HrvData model;
    s_model = &model;
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench");

    const int result = vtBenchMain(argc, argv,
                                   {{"info dialog: 4x / 1x points", "BM_InfoDialog/4", "BM_InfoDialog/1"},
                                    {"bounds: 4x / 1x points", "BM_Bounds/4", "BM_Bounds/1"},
                                    {"info dialog / bounds, full size", "BM_InfoDialog/4", "BM_Bounds/4"}});
    s_frame->Destroy();
    s_model = nullptr;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// The set-out dialog on a component of 500 segments with 8 control points each: layout, "All cp" (5,000 rows
// with the joints), targets by AsCast and the fit, against the same look-ups and conductFit without a window.
// The dialog should cost at most 3 times the look-ups and the fit. Also the sketch drawing 2,000 segments.
// Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "dialogs/hr_fitgrid.h"
#include "dialogs/hr_setoutdialog.h"
#include "dialogs/hr_sketch.h"
#include "model/hr_data.h"
#include "model/hr_fit.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>

namespace {

// The dialog run and the run without a window take the same component, the only one main puts into
// the project, and carry it from rows to targets to a fit. Both build their rows afresh in each
// iteration, so that work is part of the time, while the component is made once beforehand. The
// sketch run makes a larger component of its own and draws it into a bitmap; it has no ratio row
// and is only reported.
constexpr int kSegments = 500;
constexpr int kPoints = 8;
constexpr int kSketchSegments = 2000;

std::unique_ptr<HrvData> s_project;
wxFrame* s_frame = nullptr;

std::unique_ptr<AComponent> makeComponent(const char* name, int segments) {
    auto c = std::make_unique<AComponent>();
    c->Name = name;
    c->setSegmentCount(segments);
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        s->Name.appendFormat("S%d", i + 1);
        s->StationSt = 3.0 * i;
        s->StationEn = 3.0 * i + 3;
        HRSegState* cast = s->createSegState("AsCast");
        cast->SysStart.origin.set(3.0 * i, 0, 0);
        cast->SysEnd.origin.set(3.0 * i + 3, 0, 0);
        for (int p = 0; p < kPoints; ++p) {
            // The points stay inside their segment: P1 lies 0.1 and P8 0.1 + 0.35 * 7 = 2.55 from
            // its start, short of the length of 3.
            const double x = 3.0 * i + 0.1 + 0.35 * p;
            AIString pn;
            pn.appendFormat("P%d", p + 1);
            // y changes sides from point to point and z cycles through 0, 0.4 and 0.8, so the
            // points do not lie on one line, which would leave the rotation of the fit open.
            cast->Points.push_back({pn, AiPoint3D(x, p % 2 ? 1.2 : -1.2, 0.4 * (p % 3)), x, 0});
        }
    }
    c->addStateItem("AsCast", nullptr);
    c->State = HRState_ConfJoint;
    return c;
}

void BM_SetOutDialog(benchmark::State& state) {
    AComponent* compo = s_project->componentAt(0);
    for (auto _ : state) {
        HrvSetOutDialog dialog(s_frame, s_project.get(), compo, false);
        dialog.buildLayout();
        // The order matters: the rows must exist before targets can be set on them, and the fit
        // needs both.
        dialog.grid()->fillAllControlPoints();
        dialog.grid()->setTargetsByState(HRSetOut_TargetByAsCast);
        // The run counts only if the call succeeds and the grid also marks its fit as valid.
        if (!dialog.grid()->validateAndFit(&dialog, false, false) || !dialog.grid()->fitValid)
            state.SkipWithError("fit failed");
        benchmark::DoNotOptimize(dialog.grid()->fittedSystem);
    }
}
BENCHMARK(BM_SetOutDialog)->Unit(benchmark::kMillisecond);

// The look-ups the table makes (choices, reference and target of every row) and the fit.
void BM_HeadlessFit(benchmark::State& state) {
    const AComponent* compo = s_project->componentAt(0);
    for (auto _ : state) {
        const HRFitChoices choices = hrSetOutChoices(*s_project, *compo);
        HRSetOutList list;
        for (const HRFitChoice& c : choices) {
            // The index is used unchecked, as the choices were made from this same component.
            const int k = compo->findSegment(c.SegName.text());
            const HRSegState* cast = compo->segment(k)->findSegState("AsCast");
            for (const auto& p : c.Points) {
                HRSetOutItem item;
                item.SegName = c.SegName;
                item.CpName = p.first;
                // The joint rows are not control points, so the look-up fails for them and the
                // origin of a segment end is taken: the start for JointA, the end for any other
                // name.
                if (!compo->findPointPos(item.SegName.text(), item.CpName.text(), "AsCast", item.RefPos))
                    item.RefPos = p.first == "JointA" ? cast->SysStart.origin : cast->SysEnd.origin;
                // Target and reference coincide, so a fit without any movement is exact.
                item.TargetPos = item.RefPos;
                list.push_back(item);
            }
        }
        CPLocSystem3D sys;
        AIString report;
        double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
        if (!conductFit(list, sys, report, maxDisp))
            state.SkipWithError("fit failed");
        benchmark::DoNotOptimize(sys);
    }
}
BENCHMARK(BM_HeadlessFit)->Unit(benchmark::kMillisecond);

void BM_SketchDraw(benchmark::State& state) {
    std::unique_ptr<AComponent> compo = makeComponent("Sketch", kSketchSegments);
    // The sketch is a child window on the heap and keeps to wx's rules, hence Destroy instead of
    // delete. It is given a plain pointer to compo, which is freed only after that call.
    HrvSketch* sketch = new HrvSketch(s_frame, compo.get(), -1, 100);
    sketch->SetSize(1000, 300);
    wxBitmap bitmap(1000, 300);
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        sketch->draw(dc);
    }
    sketch->Destroy();
}
BENCHMARK(BM_SketchDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    // CallOnInit runs only if wxEntryStart succeeded.
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_hrsetout: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    s_project = std::make_unique<HrvData>();
    s_project->addComponent(makeComponent("North", kSegments));
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench");

    const int result =
        vtBenchMain(argc, argv, {{"set-out dialog / look-ups and fit", "BM_SetOutDialog", "BM_HeadlessFit"}});
    s_frame->Destroy();
    // The project is a global, so it is freed here and not left until after wx has shut down.
    s_project.reset();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

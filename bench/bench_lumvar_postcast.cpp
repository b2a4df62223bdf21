// The post-cast survey pane at 40 and 400 control points: preparing it for a segment and one "Fit system", beside
// the same fit of the mould-fit data over a table of texts (the pane's cost on top of the fit). The pane needs a
// display (run under xvfb-run); without one only the headless fit runs.
#include "ai_reltestengifa.h"
#include "bench_ratio.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/cy_fitmouldgrid.h"
#include "survey/cy_postcastsurvtab.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

// Runs the survey pane against a bare fit on the same generated segment. Projects are built at the
// first request for a size and then shared by the benchmarks through s_projects, while panes and
// tables are made anew for every benchmark run. Both fits get their input from typeMeasured, so
// they solve the same kind of task; the headless one does by hand the setup that the pane does in
// prepareStep. main starts wx first and registers the pane benchmarks after the frame exists,
// because they use s_frame as parent.
wxFrame* s_frame = nullptr;

// A running release test: no text window after the fit.
class RunningEngine : public DummyTestEngIFA {
public:
    bool isRunning() override { return true; }
};

// One cast segment with 40 (4 sub-segments of 10) or 400 (20 of 20) control points in mould M1.
struct PostCastProject {
    // Any size but 40 takes 20 sub-segments, and the division drops a remainder: 400 gives 20 x
    // 20, but 50 would give 20 x 2 = 40 points.
    explicit PostCastProject(int points) {
        model.m_history = &history;
        const int subs = points == 40 ? 4 : 20;
        cyMakeGeneratedProject(model, 1, subs, points / subs);
        model.m_settings.m_relTestEngine = &engine;
        model.m_settings.NumberOfDigits = 6;
        segment = model.m_castYard.m_segments.first()->item;
        segment->m_mouldName = "M1";
        segment->m_sysCastInCastYard = CPLocSystem3D();
        segment->m_sysCastInCastYard.origin = AiPoint3D(12.0, 3.0, 0.0);
        segment->m_segSurveys.clear();
    }

    // The engine and the history stand before the model because it keeps their addresses: members
    // are destroyed in reverse order, so both outlive it.
    RunningEngine engine;
    CYTestHistory history;
    CYCumulData model;
    FinSegment* segment = nullptr;
};

// Measured = planned after a small turn and shift.
void typeMeasured(CYMouldFitData& fit) {
    // A turn of 0.4 degrees about z puts dirY at about (-0.00698, 0.99998, 0).
    CPLocSystem3D motion;
    const double a = 0.4 * M_PI / 180.0;
    motion.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    motion.origin = AiPoint3D(0.012, -0.004, 0.002);
    // Rows are counted along with the points, so the grid must already have a row for every point,
    // in the order of m_points.
    int row = 0;
    for (const CYNamedPoint& p : fit.m_points) {
        CYSkipFlags all;
        fit.m_fitGrid->setMeasValues(cpLocalToGlobal(p.m_pos, motion), row++, all, *fit.m_settings);
    }
}

std::map<int, std::unique_ptr<PostCastProject>> s_projects;

PostCastProject& project(int points) {
    // For a new size the map inserts an empty pointer; the reference lets the reset below fill
    // that same slot.
    std::unique_ptr<PostCastProject>& p = s_projects[points];
    if (!p)
        p.reset(new PostCastProject(points));
    return *p;
}

void BM_PrepareStep(benchmark::State& state) {
    PostCastProject& p = project(static_cast<int>(state.range(0)));
    PostCastSurvTab* pane = new PostCastSurvTab(s_frame, &p.model);
    pane->SetSize(s_frame->GetClientSize());
    for (auto _ : state)
        pane->prepareStep(p.segment);
    delete pane;
}

void BM_FitSystemPane(benchmark::State& state) {
    PostCastProject& p = project(static_cast<int>(state.range(0)));
    PostCastSurvTab* pane = new PostCastSurvTab(s_frame, &p.model);
    pane->SetSize(s_frame->GetClientSize());
    // The points and the grid rows that typeMeasured writes to come from this step, so it has to
    // run first.
    pane->prepareStep(p.segment);
    typeMeasured(pane->m_fit);
    for (auto _ : state)
        benchmark::DoNotOptimize(pane->onCommand(CYPostCastId_FitSystem));
    // Checked once after the loop: every pass fits the same values, so the last result speaks for
    // the run.
    if (!pane->m_validFit)
        state.SkipWithError("the fit failed");
    delete pane;
}

void BM_FitSystemCore(benchmark::State& state) {
    PostCastProject& p = project(static_cast<int>(state.range(0)));
    CYMouldFitData fit;
    fit.m_settings = &p.model.m_settings;
    fit.m_preFitSystem = p.segment->m_sysCastInCastYard;
    // The collected points set the table's row count, so they are needed before the table is made;
    // names and planned positions can then go into its rows.
    cyCollectPostCastFitPoints(fit.m_points, *p.segment, fit.m_preFitSystem);
    CYFitMouldTextTable table(false, false, fit.m_points.count());
    fit.m_fitGrid = &table;
    table.resetRows();
    fit.fillNames();
    fit.showPrePositions(true, nullptr);
    typeMeasured(fit);
    bool ok = false;
    for (auto _ : state) {
        // Clearing the old results is part of the measured time. Report and records are new in
        // each pass, so nothing piles up over the iterations.
        table.clearFitResults();
        AIString report;
        CYFitPointRecordList records;
        ok = fit.conductFitMouldSystem(report, nullptr, 0, records);
        benchmark::DoNotOptimize(ok);
    }
    if (!ok)
        state.SkipWithError("the fit failed");
}

} // namespace

BENCHMARK(BM_FitSystemCore)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    bool gui = display && *display;
    if (gui) {
        wxApp::SetInstance(new wxApp);
        int wxArgc = 1;
        char name[] = "bench_lumvar_postcast";
        char* wxArgv[] = {name, nullptr};
        // If wx cannot start, gui turns false and the run goes on as if there were no display,
        // with the headless fit alone.
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
    }
    // The model and the fit log every step; the log is not what is measured.
    wxLog::EnableLogging(false);
    if (gui) {
        s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_postcast", wxPoint(0, 0), wxSize(1000, 800));
        s_frame->Show();
        benchmark::RegisterBenchmark("BM_PrepareStep", BM_PrepareStep)
            ->Arg(40)
            ->Arg(400)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FitSystemPane", BM_FitSystemPane)
            ->Arg(40)
            ->Arg(400)
            ->Unit(benchmark::kMillisecond);
    } else {
        printf("bench_lumvar_postcast: no display, the pane benchmarks are skipped (run it under xvfb-run)\n");
    }
    // The names must match what the library builds from name and argument, such as
    // BM_FitSystemPane/400. In the 10x rows ratios, about 10 means that time grows in step with
    // the points.
    const int result =
        vtBenchMain(argc, argv,
                    {{"fit in pane / headless fit, 40 points", "BM_FitSystemPane/40", "BM_FitSystemCore/40"},
                     {"fit in pane / headless fit, 400 points", "BM_FitSystemPane/400", "BM_FitSystemCore/400"},
                     {"fit in pane 400 / 40 points (10x rows)", "BM_FitSystemPane/400", "BM_FitSystemPane/40"},
                     {"headless fit 400 / 40 points (10x rows)", "BM_FitSystemCore/400", "BM_FitSystemCore/40"},
                     {"prepareStep 400 / 40 points (10x rows)", "BM_PrepareStep/400", "BM_PrepareStep/40"}});
    // Models go while wx is still running; left to the static map, they would be destroyed after
    // main has returned.
    s_projects.clear();
    if (gui) {
        s_frame->Destroy();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}

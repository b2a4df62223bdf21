// The casting-yard views: a mould-view paint with every switch on for 500 and 2,000 segments (10 in moulds, a tenth
// cast in a long-line bed), which should grow about linearly (at most 6 times for 4 times the segments), and a
// paint of the casting information sketch with six parts and 2,000 outline points. A frame of the full-screen yard
// view (1280 x 1024), fitted, for 100 to 8,000 segments, in wall time, is set beside its geometry drawn from one
// vertex buffer without labels: the fitted yard shows the same at every size. Needs a display: run it under xvfb-run.
#include "bench_glframe.h"
#include "bench_ratio.h"
#include "model/cy_bridge.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "shared/gensegallglwidget.h"
#include "views/cyglwidget.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

wxFrame* s_frame = nullptr;
constexpr int kInMoulds = 10;

// A generated project with moulds holding the first segments and a long-line bed holding every tenth.
void buildYard(CYCumulData& model, int segments) {
    cyMakeGeneratedProject(model, segments, 1, 4);
    CYMould longLine;
    longLine.m_name = "LL";
    longLine.m_longLineCast = CYLongLineKind_LongLine;
    model.m_castYard.m_moulds.append(longLine);
    CYLongLinePrep* prep = model.m_bridges.first()->item.m_longLinePreps.appendNew();
    prep->m_name = "Prep";
    prep->m_mouldName = "LL";
    int i = 0;
    for (FinSegment* segment : model.m_castYard.m_segments) {
        if (i < kInMoulds) {
            CYMould mould;
            mould.m_name = ("M" + std::to_string(i)).c_str();
            mould.m_bhSys.origin.set(0, 5.0 * i, 0);
            model.m_castYard.m_moulds.append(mould);
            segment->m_mouldName = mould.m_name;
            segment->m_state = FinSegState_AlignMould;
        } else if (i % 10 == 0) {
            CYLLPrepEntry* entry = prep->m_entries.appendNew();
            entry->m_finSegment = segment;
            entry->m_sysStart = segment->m_sysCCStart;
            entry->m_sysEnd = segment->m_sysCCEnd;
        }
        ++i;
    }
    for (int& s : model.m_viewSwitches)
        s = 1;
}

void mouldPaint(benchmark::State& state) {
    CYCumulData model;
    buildYard(model, static_cast<int>(state.range(0)));
    auto* view = new CYGlWidget(s_frame, &model, nullptr);
    view->SetSize(0, 0, 400, 400);
    for (auto _ : state)
        benchmark::DoNotOptimize(view->renderFrame());
    view->Destroy();
}

// A fitted full-screen frame with every switch on, or its reference (the names are the view's own: always drawn).
void yardViewFrame(benchmark::State& state, bool reference) {
    CYCumulData model;
    buildYard(model, static_cast<int>(state.range(0)));
    CYGlWidget* view = nullptr;
    wxFrame* frame = vtShowFrameForCanvas([&](wxFrame* parent) {
        view = new CYGlWidget(parent, &model, nullptr);
        return view;
    });
    view->standardView(-2);
    vtMeasureFrames(
        state, reference, [view] { return view->renderFrame(); }, [](bool) {});
    frame->Destroy();
    wxTheApp->Yield(true);
}

void yardViewFrameOfTheView(benchmark::State& state) {
    yardViewFrame(state, false);
}

void yardViewFrameReference(benchmark::State& state) {
    yardViewFrame(state, true);
}

void sketchPaint(benchmark::State& state) {
    constexpr int kParts = 6;
    constexpr int kPoints = 2000;
    TTAiList<CYGenSegData> parts;
    for (int p = 0; p < kParts; ++p) {
        CYGenSegData* part = parts.appendNew();
        part->m_type = p == 1 ? CYGenSegType_Mould : CYGenSegType_CastDown;
        part->m_systemsValid = 2;
        part->m_sysStPre.origin.set(4.0 * p, 0, 0);
        part->m_sysStPost.origin.set(4.0 * p, 0.01, 0);
        part->m_sysEnPre.origin.set(4.0 * p + 4, 0, 0);
        part->m_sysEnPost.origin.set(4.0 * p + 4, 0.01, 0);
        CYSegOutline* outline = part->m_outlines.appendNew();
        CYOutlineLine* line = outline->m_lines.appendNew();
        for (int k = 0; k < kPoints / kParts; ++k) {
            CYOutlineLeg* leg = line->appendNew();
            const double a = 2 * 3.14159265358979 * k / (kPoints / kParts - 1);
            leg->m_posSt.set(0, 3 * std::cos(a), 2 * std::sin(a));
            leg->m_posEn = leg->m_posSt;
        }
        for (int c = 0; c < 8; ++c) {
            CYGenSegCp cp;
            cp.m_name = "CP";
            cp.m_atJoint = c % 2;
            cp.m_pre.set(4.0 * p + c * 0.5, 0, 1);
            cp.m_post.set(4.0 * p + c * 0.5, 0.01, 1);
            cyAppendGenSegCp(*part, cp);
        }
    }
    AiViewParam3D camera;
    auto* view = new GenSegAllGlWidget(s_frame, &camera, parts, nullptr);
    view->SetSize(0, 0, 400, 400);
    view->factors()[0] = view->factors()[1] = 50.0;
    view->modes()[1] = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(view->renderFrame());
    view->Destroy();
}

// Bridges of real sizes and beyond.
const std::vector<int> kYardSizes = {100, 300, 600, 1000, 2000, 8000};

void yardSizes(benchmark::internal::Benchmark* b) {
    for (int n : kYardSizes)
        b->Arg(n);
}

} // namespace

BENCHMARK(mouldPaint)->Name("BM_MouldPaint")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(sketchPaint)->Name("BM_SketchPaint")->Unit(benchmark::kMillisecond);
BENCHMARK(yardViewFrameOfTheView)
    ->Name("BM_YardViewFrame")
    ->Apply(yardSizes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(yardViewFrameReference)
    ->Name("BM_YardViewFrameReference")
    ->Apply(yardSizes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_lumvar_cyviews: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int glutArgc = 1;
    char name[] = "bench_lumvar_cyviews";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_lumvar_cyviews: wx could not start, skipped\n");
        return 0;
    }
    // The model's log lines would end in a modal log window at exit.
    wxLog::EnableLogging(false);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_cyviews", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    std::vector<VtBenchRatio> ratios = {
        {"mould paint 2,000 / 500 segments (linear: 4)", "BM_MouldPaint/2000", "BM_MouldPaint/500"}};
    std::deque<std::string> names;
    vtRatiosBySize(ratios, names, "yard view frame / reference", "BM_YardViewFrame", "BM_YardViewFrameReference",
                   kYardSizes, "/real_time");
    ratios.push_back({"yard view frame 8,000 / 100 (the same picture: 1)", "BM_YardViewFrame/8000/real_time",
                      "BM_YardViewFrame/100/real_time"});
    const int result = vtBenchMain(argc, argv, ratios);
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

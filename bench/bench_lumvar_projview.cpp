// lumVar's project 2D diagram: the rebuild and paint of the default diagram's three lines (casting curve and as cast
// without precamber against the casting curve at the centre hints, and the segment names at the start hints) with
// a cubic mean and a band on the first, over 2,000 segments of 40 control points, beside the model's line series of
// the same three lines. Target: within 1.3 times the series. The rebuild and the paint are also measured apart,
// and the model's provider calls that the rebuild makes (the series turned into the view's record) alone.
// Needs a display: run it under xvfb-run (LP_NUM_THREADS=0 keeps Mesa's drawing threads from disturbing the
// rebuild that follows a paint).
#include "ai_apphooks.h"
#include "ai_glseldata.h"
#include "bench_ratio.h"
#include "model/cy_diadata.h"
#include "model/cy_finsegment.h"
#include "model/tests/cy_project_fixture.h"
#include "shared/ai_projectglview2d.h"
#include "shared/ai_projseldata.h"
#include "views/lv_projview.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>

// The program's log line; the benchmark logs nothing (and the libraries' link order leaves it unresolved otherwise).
void aiLog(const char*, ...) {}

namespace {

constexpr int kSubs = 10;
constexpr int kCpsPerSub = 4;
wxFrame* s_frame = nullptr;

struct LineDef {
    const char* name;
    const char* base;
    const char* hint;
    int valX, label;
};
// The default diagram's lines.
const LineDef kLines[] = {
    {"CastingCurve precamber", "Casting curve, without precamber", "TH_Cent", 9, 0},
    {"AsCast precamber", "As cast, without precamber", "TH_Cent", 9, 0},
    {"SegName", "As cast, without precamber", "TH_Cent_St", 8, 2},
};

CYCumulData& project(int n) {
    static std::map<int, std::unique_ptr<CYCumulData>> projects;
    std::unique_ptr<CYCumulData>& model = projects[n];
    if (!model) {
        model.reset(new CYCumulData);
        cyMakeGeneratedProject(*model, n, kSubs, kCpsPerSub);
        // The transfer's centre hints at both joints.
        for (FinSegment* seg : model->m_castYard.m_segments)
            for (CYTopoHintList* hints : {&seg->m_topoHintsStart, &seg->m_topoHintsEnd})
                hints->appendNew()->m_name = "Cent";
    }
    return *model;
}

class BenchView : public AiProjGlView2D {
public:
    using AiProjGlView2D::AiProjGlView2D;
    bool rebuild() { return rebuildFromProject(); }
    void paint() {
        makeCurrent();
        initGl();
        renderFrame();
        glFinish();
    }
};

// What is measured: 0 rebuild and paint, 1 rebuild alone, 2 paint alone.
void diagram(benchmark::State& state, int what) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    AiSelDataAll items;
    items.diagramKind = 1;
    items.project = &model;
    for (const LineDef& l : kLines) {
        AiSelDataItem* item = items.appendNewItem(l.name, 1, LVSelData_Line2D);
        item->privText[0] = l.base;
        item->privText[1] = "Casting curve";
        item->privText[2] = l.hint;
        item->privInt[1] = l.valX;
        item->privInt[2] = 3;
        item->privInt[4] = l.label;
    }
    AiSelDataItem* mean = items.appendNewItem("Mean", 1, LVSelData_Mean2D);
    mean->privText[0] = kLines[0].name;
    mean->privInt[0] = 3;
    AiSelDataItem* band = items.appendNewItem("Band", 1, LVSelData_StdDev);
    band->privText[0] = "Mean";
    Perspect2D view;
    BenchView* canvas = new BenchView(s_frame, wxDefaultSize, &items, nullptr, nullptr, &view, lvProjView2DProgram());
    canvas->SetSize(0, 0, 400, 400);
    canvas->rebuild();
    canvas->fitView();
    // The first drawing of a context pays for setting it up: not measured.
    canvas->paint();
    for (auto _ : state) {
        if (what != 2)
            canvas->rebuild();
        if (what != 1)
            canvas->paint();
    }
    if (!band->used || canvas->lineCurves().size() != 3)
        state.SkipWithError("the diagram was not built");
    else
        state.counters["points"] = static_cast<double>(canvas->lineCurves()[0]->points.size());
    canvas->Destroy();
}

void lineSeries(benchmark::State& state) {
    const CYCumulData& model = project(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const LineDef& l : kLines) {
            CYLineSeries points;
            model.buildLineSeries(points, l.base, "Casting curve", l.hint, 0, nullptr);
            benchmark::DoNotOptimize(points.count());
        }
}

// The model's provider call that the view makes for each line, without the view.
void projLineData(benchmark::State& state) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const LineDef& l : kLines) {
            AIStringList selection;
            for (const char* text : {l.base, "Casting curve", l.hint})
                selection.append(text, -1);
            for (int tag : {l.valX, 3, 0, l.label})
                selection.append("", tag);
            AIString filter;
            CYProjLineData data;
            model.getProjLineData(&data, &selection, &filter);
            benchmark::DoNotOptimize(data.m_count);
        }
}

} // namespace

BENCHMARK_CAPTURE(diagram, rebuild_paint, 0)->Name("BM_DiagramRebuildPaint")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, rebuild, 1)->Name("BM_DiagramRebuild")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagram, paint, 2)->Name("BM_DiagramPaint")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(lineSeries)->Name("BM_LineSeries")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(projLineData)->Name("BM_ProjLineData")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Freed line series stay with the process: returning them to the system each time would be measured too.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_lumvar_projview: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int glutArgc = 1;
    char name[] = "bench_lumvar_projview";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_lumvar_projview: wx could not start, skipped\n");
        return 0;
    }
    wxLog::EnableLogging(false);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_projview", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    const int result = vtBenchMain(
        argc, argv,
        {{"diagram rebuild and paint / line series, 2,000", "BM_DiagramRebuildPaint/2000", "BM_LineSeries/2000"},
         {"diagram rebuild alone / line series, 2,000", "BM_DiagramRebuild/2000", "BM_LineSeries/2000"},
         {"diagram paint alone / line series, 2,000", "BM_DiagramPaint/2000", "BM_LineSeries/2000"},
         {"model's provider calls / line series, 2,000", "BM_ProjLineData/2000", "BM_LineSeries/2000"},
         {"diagram rebuild alone / provider calls, 2,000", "BM_DiagramRebuild/2000", "BM_ProjLineData/2000"}});
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

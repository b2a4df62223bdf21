// lumVar's global view and segment grid: a paint of the global view with every layer and label on, and the fill of
// the segment grid, for projects of 500 and 2,000 segments (10 sub-segments, 40 control points and 5 outline
// polylines per face each). The paint per segment should stay the same (2,000 at most 6 times 500); the grid fill is
// set beside a plain wxGrid filled with the same texts. Needs a display: run it under xvfb-run.
#include "bench_ratio.h"
#include "model/tests/cy_project_fixture.h"
#include "survey/ai_seggrid.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr int kSubs = 10;
constexpr int kCpsPerSub = 4;
constexpr int kOutlines = 5;
wxFrame* s_frame = nullptr;

class OwnerPanel : public wxPanel, public AiGridRemoteWindowBase {
public:
    explicit OwnerPanel(wxWindow* parent) : wxPanel(parent) {}
};

// Five polylines of six points on each face of every sub-segment.
void addOutlines(CYCumulData& model) {
    for (FinSegment* seg : model.m_castYard.m_segments) {
        for (int s = 0; s < seg->countSub(); ++s) {
            FinSegSub& sub = seg->sub(s);
            const double x0 = 3.0 * s / seg->countSub(), x1 = 3.0 * (s + 1) / seg->countSub();
            for (int face = 0; face < 2; ++face) {
                CYOutline& outline = face == 0 ? sub.m_outlineSt : sub.m_outlineEn;
                outline.clear();
                for (int k = 0; k < kOutlines; ++k) {
                    CYPolyline* leg = outline.appendNew();
                    for (int j = 0; j < 6; ++j) {
                        const double a = 2 * 3.14159265358979 * (k * 6 + j) / (kOutlines * 6);
                        leg->append(AiPoint3D(face == 0 ? x0 : x1, 3 * std::cos(a), 1 + std::sin(a)));
                    }
                }
            }
        }
        seg->updateOutlineCorners();
    }
}

CYCumulData& project(int n) {
    static std::map<int, std::unique_ptr<CYCumulData>> projects;
    std::unique_ptr<CYCumulData>& model = projects[n];
    if (!model) {
        model.reset(new CYCumulData);
        cyMakeGeneratedProject(*model, n, kSubs, kCpsPerSub);
        addOutlines(*model);
        for (int& s : model->m_viewSwitches)
            s = 1;
        model->m_exagFactors[0] = model->m_exagFactors[1] = 10.0;
    }
    return *model;
}

void globalViewPaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CYCumulData& model = project(n);
    MainGlWidget* view = new MainGlWidget(s_frame, &model, nullptr);
    view->SetSize(0, 0, 400, 400);
    // The first drawing of a context pays for setting it up: not measured.
    view->renderFrame();
    glFinish();
    for (auto _ : state) {
        view->renderFrame();
        glFinish();
    }
    // Seconds per segment.
    state.counters["per_segment"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    view->Destroy();
}

void segGridFill(benchmark::State& state) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    OwnerPanel* owner = new OwnerPanel(s_frame);
    AiSegGrid* grid = new AiSegGrid(owner, owner, &model, "SegGrid_KeyWord");
    for (auto _ : state) {
        grid->setSize(0, -1, false);
        grid->fill();
    }
    owner->Destroy();
}

// The same rows written into a plain wxGrid.
void plainGridFill(benchmark::State& state) {
    CYCumulData& model = project(static_cast<int>(state.range(0)));
    wxGrid* grid = new wxGrid(s_frame, wxID_ANY);
    grid->CreateGrid(0, 3);
    for (auto _ : state) {
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        grid->AppendRows(model.m_castYard.m_segments.count());
        int row = 0;
        for (const FinSegment* seg : model.m_castYard.m_segments) {
            grid->SetCellValue(row, 0, seg->m_visible ? "1" : "0");
            grid->SetCellValue(row, 1, wxString(seg->m_name.text(), wxConvISO8859_1));
            grid->SetCellValue(row, 2, "Info");
            grid->SetCellBackgroundColour(row, 2, wxColour(230, 230, 230));
            grid->SetReadOnly(row, 0);
            grid->SetReadOnly(row, 2);
            ++row;
        }
    }
    grid->Destroy();
}

} // namespace

BENCHMARK(globalViewPaint)->Name("BM_GlobalViewPaint")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(segGridFill)->Name("BM_SegGridFill")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(plainGridFill)->Name("BM_PlainGridFill")->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_lumvar_views: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int glutArgc = 1;
    char name[] = "bench_lumvar_views";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_lumvar_views: wx could not start, skipped\n");
        return 0;
    }
    wxLog::EnableLogging(false);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_views", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    const int result =
        vtBenchMain(argc, argv,
                    {{"global view paint 2,000 / 500 segments", "BM_GlobalViewPaint/2000", "BM_GlobalViewPaint/500"},
                     {"segment grid fill 2,000 / 500 segments", "BM_SegGridFill/2000", "BM_SegGridFill/500"},
                     {"segment grid / plain wxGrid fill of 2,000", "BM_SegGridFill/2000", "BM_PlainGridFill/2000"}});
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// The 2D canvas: a paint (drawn and read back) of 100,000 and of 1,000,000 points (the second should cost about ten
// times the first), and the printed page of 1,000 drawing chains of 1,000 points beside the clipping of the same chains
// alone. Needs a display: run it under xvfb-run.
#include "ai_clip2d.h"
#include "ai_printdc.h"
#include "bench_ratio.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/ai_gl2dprint.h"
#include "diagram/ai_glview2d.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tn_log.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Two pairs of timings are set up here, and main hands each pair to vtBenchMain as a ratio. The
// paint pair fills a PointScene of the given size and saves its canvas as a picture in the timed
// loop. The page pair shares one Drawings object: one side exports it into a NullTarget, the other
// maps and clips its chains by hand. main must start GLUT and wx and create s_frame before the
// benchmarks run, since each canvas takes that frame as its parent.
const int kChains = 1000;
const int kChainPoints = 1000;

wxFrame* s_frame = nullptr;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Takes every call and does nothing: the page's own work is what is measured.
class NullTarget : public AiPrintBase {
public:
    bool beginDocument(const char*, double, double) override { return true; }
    bool newPage(const char*, double, double) override { return true; }
    void endDocument() override {}
    void setLandscape() override {}
    // The caller gets the size back through these references, so an empty body would leave them as
    // they were; the answer is 591 by 841 whatever was asked for.
    void setPaper(int& width, int& height, int, int) override { width = 591, height = 841; }
    void setPageSize(int, int) override {}
    void setPageHeight(int, int) override {}
    void setBoundingBox(int, int) override {}
    void endPage() override {}
    void line(double, double, double, double) override {}
    void fillCircle(double, double, double) override {}
    void circle(double, double, double) override {}
    void setGray(double) override {}
    void setRgb(double, double, double) override {}
    void setRgbFloat(const float*) override {}
    void setRgbDouble(const double*) override {}
    void setLineWidth(double) override {}
    // Adding up x makes the result depend on the points received; BM_ExportEpsDrawings passes the
    // sum to DoNotOptimize, so the work cannot be dropped.
    void moveTo(double x, double) override { sum += x; }
    void lineTo(double x, double) override { sum += x; }
    void stroke() override {}
    void fill() override {}
    void fillEllipse(double, double, double, double, double, double) override {}
    void reservedOperation() override {}
    void image(double, double, double, double, int, int, const unsigned char*) override {}
    void setFont(double, int) override {}
    void textAt(double, double, const char*, int, int) override {}
    void text(double, double, const char*, int, int) override {}
    void beginDrawing() override {}
    void setLineType(int) override {}
    double sum = 0;
};

// A point set of n points of a table-line entry, shown as points and line.
struct PointScene {
    explicit PointScene(int n) {
        canvas = new AiGl2D(s_frame, wxSize(400, 400), &list, nullptr, nullptr, &view, nullptr);
        canvas->SetSize(0, 0, 400, 400);
        canvas->content().buildBySelData(&list);
        AiSelDataItem* e = list.appendNewItem("pts", 1, AiSelDataType_TableLine);
        AiGl2DTableLineData* r = aiGlNewRecord(canvas->content().m_tableLine, e);
        AiPointChain* chain = r->m_lines.appendNew();
        chain->setCount2D(n, false);
        // Points fill rows of 1,000 at a step of 0.004; the integer division gives the row. Point
        // 1,500 is column 500 of row 1, at (0, -1.996). So 100,000 points cover y from -2 to
        // -1.604, and 1,000,000 reach 1.996.
        for (int i = 0; i < n; ++i)
            chain->m_points2D[i] = AiPoint2D((i % 1000) * 0.004 - 2, (i / 1000) * 0.004 - 2);
        list.assignPickNames();
        view.m_showRasterX = view.m_showRasterY = 0;
    }
    // Runs before the members list and view are destructed, so the canvas does not outlive the
    // objects it points to.
    ~PointScene() { canvas->Destroy(); }
    AiSelDataAll list;
    Perspect2D view;
    AiGl2D* canvas;
};

void paint(benchmark::State& state) {
    PointScene scene(static_cast<int>(state.range(0)));
    // A picture draws the whole scene into the back buffer and reads it; its fixed part (read-back, a small BMP
    // write) is the same for both sizes.
    const std::string path = "/tmp/vt_bench_canvas2d_" + std::to_string(getpid()) + ".bmp";
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.canvas->saveImage(path.c_str()));
    // Each pass overwrites the same file, so one removal is enough; the pid in its name keeps
    // parallel runs apart.
    std::remove(path.c_str());
}

// 1,000 chains zig-zagging across the lower edge of the drawing area, so that every chain is cut into pieces.
struct Drawings {
    Drawings() {
        content.buildBySelData(&list);
        AiSelDataItem* e = list.appendNewItem("dr", 1, AiSelDataType_Drawings2D);
        AiGl2DDrawingsData* r = aiGlNewRecord(content.m_drawings, e);
        for (int c = 0; c < kChains; ++c) {
            AiPointChain* chain = r->m_lines.appendNew();
            chain->setCount2D(kChainPoints, false);
            for (int i = 0; i < kChainPoints; ++i)
                chain->m_points2D[i] = AiPoint2D(i * 0.1, (i % 2 ? 5.0 : -5.0) + c * 0.1);
        }
        // The chains' x range, 0 to 99.9, fits in this 100; BM_ClipDrawingsAlone relies on the
        // same 100 in its factor of 4.41.
        view.m_epsParam.m_sizeX = 100;
        view.m_epsParam.m_showRasterX = view.m_epsParam.m_showRasterY = 0;
    }
    AiSelDataAll list;
    AiGl2DData content;
    Perspect2D view;
};

// Built on the first call and then kept, so that both page benchmarks work on the same chains.
// Both call it before their loops, which keeps the building out of the times.
Drawings& drawings() {
    static Drawings d;
    return d;
}

void BM_ExportEpsDrawings(benchmark::State& state) {
    QuietLog quiet;
    aiSetLogSink(&quiet);
    Drawings& d = drawings();
    for (auto _ : state) {
        NullTarget target;
        AiGl2DPrint page(d.view, &d.content);
        benchmark::DoNotOptimize(page.exportEps("PreviewDC", &target));
        benchmark::DoNotOptimize(target.sum);
    }
    // quiet is a local object, so the sink must be taken out before it goes out of scope.
    aiSetLogSink(nullptr);
}

// The reference: the same chains mapped to the page and clipped, nothing more.
void BM_ClipDrawingsAlone(benchmark::State& state) {
    Drawings& d = drawings();
    // Maps x to 4.41 x + 75 and y to 4.41 y + 60, where 4.41 is (516 - 75) / 100. In chain 0, y =
    // -5 lands at 37.95, below the edge at 60, and y = 5 at 82.05, above it; x = 99.9 lands at
    // 515.559, still inside 516.
    const double kx = 4.41, ky = 4.41, ox = -75 / kx, oy = -60 / ky;
    std::vector<AiClipPoint2D> page;
    std::vector<AiClipPiecePoint> pieces;
    const AiClipRect area{75, 60, 516, 731};
    for (auto _ : state) {
        double sum = 0;
        for (const AiGl2DDrawingsData* r : d.content.m_drawings)
            for (const AiPointChain& chain : r->m_lines) {
                page.clear();
                for (int i = 0; i < chain.count(); ++i)
                    page.push_back(AiClipPoint2D{(chain.m_points2D[i].x - ox) * kx, (chain.m_points2D[i].y - oy) * ky});
                pieces.clear();
                aiClipPolyline(area, page.data(), static_cast<int>(page.size()), pieces);
                for (const AiClipPiecePoint& q : pieces)
                    sum += q.x;
            }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// The Arg value is appended to the name, giving BM_Paint100k/100000. The ratio table in main uses
// these full names, so both must change together.
BENCHMARK(paint)->Name("BM_Paint100k")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(paint)->Name("BM_Paint1M")->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportEpsDrawings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipDrawingsAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_canvas2d: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    // glutInit may change the count and the array it is given, so it gets its own and argv reaches
    // vtBenchMain whole.
    int glutArgc = 1;
    char name[] = "bench_canvas2d";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    // The application object must be in place before wxEntryStart, which would otherwise try to
    // create one itself.
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    // The steps of wxEntry are done one by one, so that the benchmarks can run between the start
    // and the OnExit and wxEntryCleanup at the end.
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_canvas2d: wx could not start, skipped\n");
        return 0;
    }
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_canvas2d", wxPoint(0, 0), wxSize(420, 440));
    s_frame->Show();
    const int result = vtBenchMain(argc, argv,
                                   {{"paint 1,000,000 / 100,000 points", "BM_Paint1M/1000000", "BM_Paint100k/100000"},
                                    {"exportEps / clipping alone", "BM_ExportEpsDrawings", "BM_ClipDrawingsAlone"}});
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

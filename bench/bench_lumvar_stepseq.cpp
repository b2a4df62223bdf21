// The "As Cast Step" pane prepared for a segment cast upwards against its conjugate segment, ten sub-segments, with
// 100 and with 400 rows in each of the match-cast, conjugate and global-point tables, in the same run. The rows are
// ordered by a stable sort and every row is filled once, so four times the rows take about four times as long (a
// ratio near 4; 6 would be 1.5 times the time per row). The same for accepting the step after "Set ideal".
// The import of a device file of 4,000 points into the pane with 400 rows (and 200 global points), against the
// plain read of the same file: the rows find their points through a name index, so the import stays within a
// small factor of the read (3 at most). Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_measdevice.h"
#include "model/cy_report.h"
#include "model/cy_segstate.h"
#include "setup/cy_stepseqitems.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const int kSubSegments = 10;

// rows control points spread over the sub-segments, Start and End alternating (the cast-up order must move them),
// as many conjugate records and global points.
void fillSegment(FinSegment& seg, int rows, int globalPoints) {
    for (int i = 0; i < rows; ++i) {
        ControlPoint3D* cp = seg.sub(i % kSubSegments).m_cps.appendNew();
        cp->m_name.appendFormat("P%d", i);
        cp->m_segPos = (i / kSubSegments) % 2;
        cp->m_posLocal2 = AiPoint3D(0.01 * i, (i % 2) ? 2.0 : -2.0, 0.1);
        CpPosPreSeg* pre = seg.m_cpPosPreSegAll.appendNew();
        pre->m_name = cp->m_name;
        pre->m_segIndex = 4;
        pre->m_subSeg = 1 + i % kSubSegments;
        pre->m_segPos = i % 2;
        pre->m_pos = cp->m_posLocal2;
        if (i >= globalPoints)
            continue;
        CpPosGlobPoint* point = seg.m_cpPosGlobPointAll.appendNew();
        point->m_name.appendFormat("GP%d", i);
        point->m_posIdeal = AiPoint3D(0.02 * i, 0.5, 1.0);
    }
}

// A cast-up segment against its conjugate segment, with rows rows in its tables.
struct StepBench {
    explicit StepBench(int rows, int globalPoints) {
        FinSegment* pre = new FinSegment(30.0, kSubSegments, 4);
        seg = new FinSegment(30.0, kSubSegments, 5);
        model.m_castYard.m_segments.append(pre);
        model.m_castYard.m_segments.append(seg);
        pre->m_name = "S4";
        seg->m_name = "S5";
        seg->m_type = FinSegType_BuiltUp;
        seg->m_finSegPre = pre;
        fillSegment(*seg, rows, globalPoints);
        seg->setState(FinSegState_PreCastSurvey);
        bridge = model.m_bridges.appendNew();
        bridge->m_name = "B";
        bridge->m_segInfos.appendNew()->m_finSegment = seg;
        window = new wxFrame(nullptr, wxID_ANY, "As Cast Step", wxPoint(0, 0), wxSize(900, 1000));
        pane = new CYStepSeqItems(window, &model.m_settings, &model.m_castYard);
        pane->prepareStep(bridge, seg, StepCastTemplate());
    }
    ~StepBench() { delete window; }

    CYCumulData model;
    FinSegment* seg = nullptr;
    BridgeInfo* bridge = nullptr;
    wxFrame* window = nullptr;
    CYStepSeqItems* pane = nullptr;
};

void BM_AcceptCastUpConjugate(benchmark::State& state) {
    wxLogNull quiet;
    const int rows = int(state.range(0));
    StepBench bench(rows, rows);
    bench.pane->setIdeal();
    for (auto _ : state) {
        CYCastReport report;
        benchmark::DoNotOptimize(bench.pane->onOkInputData(report));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AcceptCastUpConjugate)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(10);

const int kDevicePoints = 4000;
const int kImportRows = 400;

// kDevicePoints points: the match-cast and global points of the pane's rows among others that match nothing.
std::string writeDeviceFile() {
    std::string path = "/tmp/bench_lumvar_stepseq_" + std::to_string(getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fprintf(f, "Name X Y Z\n");
    for (int i = 0; i < kDevicePoints; ++i) {
        if (i < kImportRows)
            std::fprintf(f, "MC_P%d\t%.4f\t1.0000\t0.1000\n", i, 0.01 * i);
        else if (i < kImportRows + kImportRows / 2)
            std::fprintf(f, "GP_GP%d\t%.4f\t0.5000\t1.0000\n", i - kImportRows, 0.02 * i);
        else
            std::fprintf(f, "XX_Q%d\t%.4f\t0.0000\t0.0000\n", i, 0.001 * i);
    }
    std::fclose(f);
    return path;
}

void BM_ReadDeviceFile(benchmark::State& state) {
    const std::string path = writeDeviceFile();
    for (auto _ : state) {
        CYMeasPointList points;
        benchmark::DoNotOptimize(cyReadMeasDeviceFile(points, path.c_str(), CYMeasDeviceMode_Names));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadDeviceFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ImportDeviceFile(benchmark::State& state) {
    wxLogNull quiet;
    const std::string path = writeDeviceFile();
    StepBench bench(kImportRows, kImportRows / 2);
    for (auto _ : state) {
        CYMeasPointList points;
        cyReadMeasDeviceFile(points, path.c_str(), CYMeasDeviceMode_Names);
        bench.pane->importMeasPoints(points);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportDeviceFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PrepareCastUpConjugate(benchmark::State& state) {
    wxLogNull quiet;
    const int rows = int(state.range(0));
    StepBench bench(rows, rows);
    const StepCastTemplate none;
    for (auto _ : state)
        bench.pane->prepareStep(bench.bridge, bench.seg, none);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PrepareCastUpConjugate)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_lumvar_stepseq: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_lumvar_stepseq: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    const int result =
        vtBenchMain(argc, argv,
                    {{"400 rows / 100 rows (4 expected, 6 at most)", "BM_PrepareCastUpConjugate/400/iterations:10",
                      "BM_PrepareCastUpConjugate/100/iterations:10"},
                     {"accept 400 rows / 100 rows (6 at most)", "BM_AcceptCastUpConjugate/400/iterations:10",
                      "BM_AcceptCastUpConjugate/100/iterations:10"},
                     {"import / read of 4,000 points (3 at most)", "BM_ImportDeviceFile/iterations:20",
                      "BM_ReadDeviceFile/iterations:20"}});
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

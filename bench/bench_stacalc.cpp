// The station calculators on a clothoid-arc-clothoid axis: StaCalc from it to a parallel axis 5 m aside and
// PCalc3D of points beside it, 100 and 1,000 rows, against one pass of 1,000 axis systems (the sampling every
// search starts from). A row should cost at most a fifth of that pass, and the rows add up linearly.
#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "bench_ratio.h"
#include "edit/ai_stationcalc.h"
#include "model/baseitem_datatable.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

// Times the two calculators against one shared project holding the axes K and Beside.
// calcProject() builds and calculates it on the first call, which main makes before running the
// benchmarks, so the build stays out of the timed loops. The row benchmarks fill their tables
// before timing and refer to axes and station points by name, so those names must match the
// project's. main replaces the log sink first, which keeps the setup quiet too.
class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Clothoids A 200 and an arc R 400 turning 50 degrees at the IP (800, yShift).
void clothoidAxis(BIAxis& axis, double yShift, int stationPoints) {
    const double turn = 50.0 * 3.141592653589793 / 180.0;
    BIAxisPlanKnees& knees = axis.m_planView.m_knees;
    knees.setCountNodes(3);
    // The knees are the start, the IP and a point 1000 m beyond it in the turned direction: for
    // yShift 0 about (0, 0), (800, 0) and (1442.8, 766.0). yShift moves all three alike.
    const double xs[3] = {0.0, 800.0, 800.0 + 1000.0 * std::cos(turn)};
    const double ys[3] = {yShift, yShift, yShift + 1000.0 * std::sin(turn)};
    for (int i = 0; i < 3; i++) {
        BIAxisPlanNode& n = knees.m_nodes[i];
        n.m_fx.m_text.appendFormat("%.17g", xs[i]);
        n.m_fy.m_text.appendFormat("%.17g", ys[i]);
        // Only the middle knee is curved; with A 200 and R 400 each clothoid is A * A / R = 100 m
        // long.
        n.m_a1.m_text = i == 1 ? "200" : "0";
        n.m_r.m_text = i == 1 ? "400" : "0";
        n.m_a2.m_text = i == 1 ? "200" : "0";
    }
    BIAxisShearPlan& elevation = axis.m_shearPlan;
    elevation.setCountNodes(2);
    elevation.m_nodes[0].m_station.m_text = "0";
    elevation.m_nodes[0].m_height.m_text = "7";
    elevation.m_nodes[1].m_station.m_text = "3000";
    elevation.m_nodes[1].m_height.m_text = "9";
    TNParamTable& points = axis.m_stationData.m_stationPositions;
    points.resize(stationPoints);
    for (int i = 0; i < stationPoints; i++) {
        points.m_params[i].m_name.appendFormat("S%d", i);
        // S0 lies at station 20 and S999 at 20 + 1.6 * 999 = 1618.4. A count of 0, as for Beside,
        // leaves the table empty.
        points.m_params[i].m_formula.m_text.appendFormat("%.3f", 20.0 + 1.6 * i);
    }
}

struct CalcProject {
    CalcProject() {
        ProjBaseItem* k = project.appendProjItem(ProjBaseItem_Axis);
        k->m_name = "K";
        clothoidAxis(*k->m_biAxis, 0.0, 1000);
        ProjBaseItem* beside = project.appendProjItem(ProjBaseItem_Axis);
        beside->m_name = "Beside";
        clothoidAxis(*beside->m_biAxis, 5.0, 0);
        project.preCalcProject(true);
        axis = k->m_biAxis;
    }
    TirNakProject project;
    BIAxis* axis;
};

CalcProject& calcProject() {
    static CalcProject p;
    return p;
}

void BM_StaCalc(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BIDataTable table;
    table.resize(rows, kAiStaCalcColumns);
    // Spreads the rows evenly over the 1000 station points: 100 rows take S0, S10 up to S990, 1000
    // rows take each point once.
    for (int r = 0; r < rows; r++)
        table.getRowText(r)->appendFormat("S%d", r * 1000 / rows);
    table.m_axisFrom = "K";
    table.m_axisTo = "Beside";
    for (auto _ : state)
        benchmark::DoNotOptimize(aiStationCalculation(&table, &calcProject().project));
}

void BM_PCalc3D(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BIDataTable table;
    table.resize(rows, kAiPCalc3DColumns);
    for (int r = 0; r < rows; r++) {
        // Stations start at 20 and step by 1600 / rows; the side offset cycles from -10 to 10 m
        // every 21 rows. With 100 rows, row 25 sits at station 420 with offset 25 % 21 - 10 = -6,
        // raised by 1.5 m.
        const AiSys3D sys = calcProject().axis->getSysAtStation(20.0 + 1600.0 * r / rows, nullptr);
        const AiPoint3D p = sys.m_origin + sys.getDirY() * ((r % 21) - 10.0) + AiPoint3D(0, 0, 1.5);
        const double xyz[3] = {p.x, p.y, p.z};
        for (int c = 0; c < 3; c++) {
            table.getCell(r, c)->m_value = xyz[c];
            table.getCell(r, c)->m_state = 0;
        }
    }
    table.m_axisTo = "K";
    for (auto _ : state)
        benchmark::DoNotOptimize(aiPointCalculation(&table, &calcProject().project, true));
}

void BM_SamplePass(benchmark::State& state) {
    BIAxis* axis = calcProject().axis;
    for (auto _ : state) {
        // A new object per iteration, so that no pass starts with the samples of the previous one.
        AiAxisSamples samples;
        aiSampleAxis(&samples, axis, nullptr);
        benchmark::DoNotOptimize(samples.points.data());
    }
}

} // namespace

BENCHMARK(BM_StaCalc)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PCalc3D)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SamplePass)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QuietLog quiet;
    aiSetLogSink(&quiet);
    calcProject();
    // Per row: divide the ratios by the row count.
    return vtBenchMain(argc, argv,
                       {{"StaCalc 100 rows / sample pass", "BM_StaCalc/100", "BM_SamplePass"},
                        {"StaCalc 1000 rows / sample pass", "BM_StaCalc/1000", "BM_SamplePass"},
                        {"PCalc3D 100 rows / sample pass", "BM_PCalc3D/100", "BM_SamplePass"},
                        {"PCalc3D 1000 rows / sample pass", "BM_PCalc3D/1000", "BM_SamplePass"}});
}

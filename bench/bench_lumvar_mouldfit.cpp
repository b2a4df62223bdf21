// The mould fit from a 200-row fit grid beside the same fit from a table of texts (the grid's cost on top of the
// fit), and the segment table of a new project from pasted data at 1,000 and 2,000 segments of 40 rows (segments
// are found by name, so twice the rows should take about twice the time). The grid benchmark needs a display (run
// it under xvfb-run); without one only the headless ones run.
#include "bench_ratio.h"
#include "fit/cy_mouldfit.h"
#include "frame/lv_tabularinput.h"
#include "model/cy_settings.h"
#include "model/cy_tabular.h"
#include "setup/cy_fitmouldgrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

wxFrame* s_frame = nullptr;
constexpr int kFitRows = 200;

CYSettings fitSettings() {
    CYSettings s;
    s.NumberOfDigits = 6;
    s.TypeOfUnits = CYUnits_Millimetres;
    return s;
}

// Points on a mould's faces, measured after a small turn and shift; every seventh row skips z.
void fillFitTable(CYFitMouldTable& table, CYSettings& s) {
    CPLocSystem3D motion;
    const double a = 0.8 * M_PI / 180.0;
    motion.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    motion.origin = AiPoint3D(0.012, -0.004, 0.002);
    for (int row = 0; row < table.rowCount(); ++row) {
        const AiPoint3D pre(0.05 * (row % 20), -2.0 + 0.2 * (row / 20), 0.3 * std::sin(row * 0.7));
        AIString name;
        name.appendFormat("CP%d", row + 1);
        table.setRowName(row, name.text());
        table.setPrePosition(row, pre, s, true);
        const int mode = row % 7 == 6 ? CYFitMode_SkipZ : CYFitMode_FitAll;
        table.setFitModeText(row, cyFitModeText(mode));
        CYSkipFlags flags;
        cyFitModeToSkipFlags(mode, flags);
        table.setMeasValues(cpLocalToGlobal(pre, motion), row, flags, s);
    }
}

void runFit(benchmark::State& state, CYFitMouldTable& table, CYSettings& s) {
    CYMouldFitParams params;
    params.settings = &s;
    for (auto _ : state) {
        table.clearFitResults();
        AIString report;
        CPLocSystem3D result;
        benchmark::DoNotOptimize(cyConductMouldFit(table, params, report, result));
    }
}

void BM_FitSystemGrid(benchmark::State& state) {
    CYSettings s = fitSettings();
    FitMouldGrid* grid = new FitMouldGrid(s_frame, nullptr, kFitRows, 0, "MouldFitGridNotWeight");
    grid->SetSize(s_frame->GetClientSize());
    fillFitTable(*grid, s);
    runFit(state, *grid, s);
    delete grid;
}

void BM_FitSystemCore(benchmark::State& state) {
    CYSettings s = fitSettings();
    CYFitMouldTextTable table(false, false, kFitRows);
    fillFitTable(table, s);
    runFit(state, table, s);
}

// The pasted segment table held as texts.
class TextTable : public CYTableIfa {
public:
    explicit TextTable(int segments) {
        char text[64];
        for (int k = 0; k < segments; ++k)
            for (int i = 0; i < 40; ++i) {
                std::vector<std::string> row(kLvSegmentTableCols);
                row[0] = "Segment_" + std::to_string(k + 1);
                row[1] = "CP" + std::to_string(i);
                const double x = 3.5 * k + (i < 20 ? 0.0 : 3.5);
                const double values[4] = {1000.0 + x, x, -2.0 + 0.2 * (i % 20), 0.1 * (i % 5)};
                for (int c = 0; c < 4; ++c) {
                    snprintf(text, sizeof text, "%.4f", values[c]);
                    row[2 + c] = text;
                }
                m_rows.push_back(row);
            }
    }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnCount() const override { return kLvSegmentTableCols; }
    AIString columnLabel(int) const override { return AIString(); }
    AIString cellText(int row, int col) const override { return AIString(m_rows[row][col].c_str()); }
    void setCellText(int, int, const char*) override {}

private:
    std::vector<std::vector<std::string>> m_rows;
};

void BM_ReadSegmentTable(benchmark::State& state) {
    const TextTable table(static_cast<int>(state.range(0)));
    const CYSettings s = fitSettings();
    for (auto _ : state) {
        CYTabularData data;
        LVTableMessage message;
        benchmark::DoNotOptimize(lvReadSegmentTable(table, s, data, message));
    }
}

} // namespace

BENCHMARK(BM_FitSystemCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSegmentTable)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    bool gui = display && *display;
    if (gui) {
        wxApp::SetInstance(new wxApp);
        int wxArgc = 1;
        char name[] = "bench_lumvar_mouldfit";
        char* wxArgv[] = {name, nullptr};
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
    }
    if (gui) {
        // The fit logs every run; the log is not what is measured.
        wxLog::EnableLogging(false);
        s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_mouldfit", wxPoint(0, 0), wxSize(1000, 800));
        s_frame->Show();
        benchmark::RegisterBenchmark("BM_FitSystemGrid", BM_FitSystemGrid)->Unit(benchmark::kMillisecond);
    } else {
        printf("bench_lumvar_mouldfit: no display, the grid benchmark is skipped (run it under xvfb-run)\n");
    }
    const int result =
        vtBenchMain(argc, argv,
                    {{"fit from grid / from texts, 200 rows", "BM_FitSystemGrid", "BM_FitSystemCore"},
                     {"segment table 2000 / 1000", "BM_ReadSegmentTable/2000", "BM_ReadSegmentTable/1000"}});
    if (gui) {
        s_frame->Destroy();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}

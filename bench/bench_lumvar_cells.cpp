// lumVar's point tables at 2,000 and 4,000 rows: a mould's control points filled in a survey station's coordinates
// and shaded, and the check and skip shading of a global-point step table, each beside the same transforms and
// number texts written into plain strings. Needs a display (run it under xvfb-run); without one it says so and
// ends successfully.
#include "bench_ratio.h"
#include "model/cy_cellnumber.h"
#include "setup/cy_mouldpointgrid.h"
#include "setup/cy_steptables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

// Fills and checks grids inside one shown frame and times the same work on arrays of strings as
// the reference. Each grid benchmark has a plain partner that uses the same points, settings,
// systems and row pattern, so their ratio shows what the grid adds. The frame has to be created
// before vtBenchMain runs, because the grids are made as its children and take their size from its
// client area.
wxFrame* s_frame = nullptr;

CPLocSystem3D systemAt(double x, double y, double z, double turnDeg) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.rotateAroundLocalX(turnDeg);
    return sys;
}

NamedPointList makePoints(int n) {
    NamedPointList list;
    for (int i = 0; i < n; ++i) {
        AIString name;
        name.appendFormat("CP%d", i);
        list.append(name, AiPoint3D(i * 0.01, 1.0 - i * 0.0003, 0.25 + i * 0.0001));
    }
    return list;
}

CYSettings benchSettings() {
    CYSettings s;
    // Both sides of the comparison use these settings, so the grid and the plain strings convert
    // to the same unit and write the same number of digits.
    s.TypeOfUnits = CYUnits_Millimetres;
    s.NumberOfDigits = 3;
    return s;
}

void BM_MouldGridInStation(benchmark::State& state) {
    NamedPointList points = makePoints(static_cast<int>(state.range(0)));
    CYSettings s = benchSettings();
    // These two systems are repeated in BM_PlainTransformFormat; change them in both places, or
    // the transforms no longer match.
    const CPLocSystem3D bh = systemAt(25, -3, 1, 15);
    const CPLocSystem3D station = systemAt(-4, 12, 0.3, -35);
    // The grid is given the addresses of the local settings and points, so both must outlive it;
    // the delete after the loop comes before they go out of scope.
    CYMouldBHPointGrid* grid = new CYMouldBHPointGrid(s_frame, nullptr, "bench", &s, &points, false);
    grid->SetSize(s_frame->GetClientSize());
    for (auto _ : state) {
        fillMouldPointGrid(grid, false, bh, true, station);
        colourGridCells(grid, false);
        // Repaints the invalidated area at once. With no event loop running, the painting would
        // otherwise be left out of the measured time.
        grid->Update();
    }
    delete grid;
}

void BM_PlainTransformFormat(benchmark::State& state) {
    NamedPointList points = makePoints(static_cast<int>(state.range(0)));
    const CYSettings s = benchSettings();
    const CPLocSystem3D bh = systemAt(25, -3, 1, 15);
    const CPLocSystem3D station = systemAt(-4, 12, 0.3, -35);
    // Four texts per point, in the order name, x, y, z. The strings are allocated once and
    // overwritten in each pass.
    std::vector<AIString> texts(static_cast<size_t>(points.count()) * 4);
    for (auto _ : state) {
        size_t i = 0;
        for (const CYNamedPoint& p : points) {
            // Takes the same flags and systems as the fillMouldPointGrid call, so it yields the
            // coordinates the grid shows.
            const AiPoint3D shown = s.toUnitsVec(cyMouldPointShown(p.m_pos, false, bh, true, station));
            texts[i++] = p.m_name;
            cyFormatNumber(shown.x, s.NumberOfDigits, texts[i++]);
            cyFormatNumber(shown.y, s.NumberOfDigits, texts[i++]);
            cyFormatNumber(shown.z, s.NumberOfDigits, texts[i++]);
        }
        benchmark::DoNotOptimize(texts.data());
    }
}

// Every fifth row skipped; measured cells hold numbers.
CYGlobPosStepItemsTable* makeStepTable(int rows) {
    CYGlobPosStepItemsTable* grid = new CYGlobPosStepItemsTable(s_frame, nullptr);
    AiGrid::setSize(grid, rows, -1, false);
    grid->SetSize(s_frame->GetClientSize());
    AIString text;
    for (int r = 0; r < rows; ++r) {
        // Rows 0, 5, 10 and so on are marked as skipped, which makes 400 of 2,000 rows.
        grid->SetCellValue(r, CYGlobPosStep_Skip, r % 5 == 0 ? "1" : "0");
        // The three measured cells of a row differ by one: row 7 holds 8.638, 9.638 and 10.638.
        // BM_PlainCheckTexts uses the same formula.
        for (int c = 0; c < 3; ++c)
            grid->SetCellValue(r, CYGlobPosStep_Meas + c, cyFormatNumber(r * 1.234 + c, 3, text).text());
    }
    return grid;
}

void BM_GlobPosCheckShowSkipped(benchmark::State& state) {
    CYGlobPosStepItemsTable* grid = makeStepTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The grid's contents stay as makeStepTable wrote them, so each pass checks the same cells
        // and then shades the same skipped rows.
        benchmark::DoNotOptimize(checkGlobPosStepItems(grid));
        showSkippedGlobPosStepRows(grid);
    }
    delete grid;
}

void BM_PlainCheckTexts(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // A row takes four texts, the skip mark followed by its three numbers, so row 7 occupies 28 to
    // 31.
    std::vector<AIString> texts(static_cast<size_t>(rows) * 4);
    for (int r = 0; r < rows; ++r) {
        texts[r * 4] = r % 5 == 0 ? "1" : "0";
        for (int c = 0; c < 3; ++c)
            cyFormatNumber(r * 1.234 + c, 3, texts[r * 4 + 1 + c]);
    }
    for (auto _ : state) {
        bool ok = true;
        for (int r = 0; r < rows; ++r) {
            // Skipped rows are not parsed, which leaves 1,600 of 2,000 rows, or 4,800 numbers, to
            // read.
            if (texts[r * 4] == "1")
                continue;
            for (int c = 1; c <= 3; ++c) {
                double v = 0.0;
                // The read stands before the && so that it still runs once ok is false; the other
                // way round, one bad cell would end the parsing and shorten the reference time.
                ok = cyReadCellNumber(texts[r * 4 + c].text(), &v) && ok;
            }
        }
        benchmark::DoNotOptimize(ok);
    }
}

} // namespace

BENCHMARK(BM_MouldGridInStation)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTransformFormat)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlobPosCheckShowSkipped)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCheckTexts)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    // An empty DISPLAY counts as no display, the same as an unset one.
    if (!display || !*display) {
        printf("bench_lumvar_cells: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    // wx works on its own count and array, so the benchmark options in argc and argv reach
    // vtBenchMain untouched.
    int wxArgc = 1;
    char name[] = "bench_lumvar_cells";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_lumvar_cells: wx could not start, skipped\n");
        return 0;
    }
    // The frame's size decides how much of each grid is visible and so how much Update has to
    // paint.
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_cells", wxPoint(0, 0), wxSize(1000, 800));
    s_frame->Show();
    const int result = vtBenchMain(
        argc, argv,
        {{"mould grid 4000 / 2000", "BM_MouldGridInStation/4000", "BM_MouldGridInStation/2000"},
         {"mould grid / plain texts, 4000", "BM_MouldGridInStation/4000", "BM_PlainTransformFormat/4000"},
         {"mould grid / plain texts, 2000", "BM_MouldGridInStation/2000", "BM_PlainTransformFormat/2000"},
         {"point table check 4000 / 2000", "BM_GlobPosCheckShowSkipped/4000", "BM_GlobPosCheckShowSkipped/2000"},
         {"point table check / plain, 4000", "BM_GlobPosCheckShowSkipped/4000", "BM_PlainCheckTexts/4000"},
         {"point table check / plain, 2000", "BM_GlobPosCheckShowSkipped/2000", "BM_PlainCheckTexts/2000"}});
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// minTorp's tables at 5,000 and 50,000 rows: the item table's fill, the result table's fill with alert colours and
// bold cells, "Sort top" and the statistics, beside a plain wxGrid given the same texts with SetCellValue. The
// per-row time at 50,000 should stay within 1.5x of that at 5,000 (items_per_second shows it). Needs a display
// (run it under xvfb-run); without one it says so and ends successfully.
#include "bench_ratio.h"
#include "mt_grids.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

// Parent of every grid made here; null until main has started wx and created it, so no benchmark
// can run earlier.
wxFrame* s_frame = nullptr;
AiGridRemoteWindowBase s_owner;

// Rows as an evaluation gives them: info and point name, x, y, z and distance; every 7th cell above the warning
// level, every 13th above the tolerance and bold.
const EvalResultSet& resultSet(int rows) {
    // Kept for the whole run, so the result benchmarks share one set per size: 5,000 rows use slot
    // 0, 50,000 use slot 1.
    static EvalResultSet sets[2];
    EvalResultSet& set = sets[rows > 5000 ? 1 : 0];
    if (set.rowCount() == rows)
        return set;
    const char* const names[6] = {"Info", "CpName", "x", "y", "z", "Dist"};
    set.setColumns(6);
    for (int c = 0; c < 6; ++c) {
        set.m_columns[c].name = names[c];
        set.m_columns[c].numeric = c >= 2;
    }
    for (int r = 0; r < rows; ++r) {
        EvalResultRow& row = set.appendRow();
        // Eight consecutive rows share one segment number: row 17 becomes S2 with point P1.
        row.cells[0].text.appendFormat("S%d Match-cast Segment Setting Error Part3", r / 8);
        row.cells[1].text.appendFormat("P%d", r % 8);
        for (int c = 2; c < 6; ++c) {
            AlertCell& cell = row.cells[c];
            // Spreads the values without a random generator, so every run sees the same data, from
            // 0 to 0.010006. Row 1, column 2 gives 217377 % 10007 = 7230, a value of 0.00723 and
            // the text 0.0072. At 50,000 rows the product still fits a 32-bit int.
            cell.value = ((r * 7919 + c * 104729) % 10007) * 1e-6;
            cell.text.appendFormat("%.4f", cell.value);
            const int k = r * 6 + c;
            // The test for 13 comes first, so a cell divisible by both gets the higher level: k =
            // 182 (row 30, column 2) is level 2 and bold, k = 14 (row 2, column 2) only level 1.
            cell.level = k % 13 == 0 ? 2 : k % 7 == 0 ? 1 : 0;
            cell.bold = k % 13 == 0;
        }
    }
    return set;
}

void BM_ItemGridFill(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    EvalDocument document;
    document.m_itemHeaders.append("Mould Name", -1);
    document.m_itemHeaders.append("Date", -1);
    for (int i = 0; i < rows; ++i) {
        DumpItem* item = document.m_items.appendNew();
        for (int t = 0; t < kItemTextCount; ++t)
            item->m_texts[t].appendFormat("T%d-%d", t, i);
        item->m_checked = i % 3 == 0;
    }
    Lv2ItemGrid* grid = new Lv2ItemGrid(s_frame, &s_owner, &document);
    for (auto _ : state) {
        document.m_tableSeeAll = 1;
        grid->fill();
        grid->readChecks();
    }
    // The grid holds a pointer to the local document, so it must go before the document leaves
    // scope instead of waiting for its parent frame.
    delete grid;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ResultGridFill(benchmark::State& state) {
    const EvalResultSet& set = resultSet(static_cast<int>(state.range(0)));
    EvalDocument document;
    document.m_results = set;
    Lv2ResultGrid* grid = new Lv2ResultGrid(s_frame, &s_owner, &document);
    // The refill is set off by the document's change notice, not by a direct call on the grid.
    for (auto _ : state)
        document.changed(EvalChange_Results);
    delete grid;
    state.SetItemsProcessed(state.iterations() * set.rowCount());
}

void BM_ResultGridSortTop(benchmark::State& state) {
    const EvalResultSet& set = resultSet(static_cast<int>(state.range(0)));
    EvalDocument document;
    document.m_results = set;
    Lv2ResultGrid* grid = new Lv2ResultGrid(s_frame, &s_owner, &document);
    // Fills the grid once outside the timed loop, so that the passes measure sorting alone.
    document.changed(EvalChange_Results);
    bool top = true;
    for (auto _ : state) {
        grid->sortByColumn(5, top); // alternately, so that every pass moves rows
        top = !top;
    }
    delete grid;
    state.SetItemsProcessed(state.iterations() * set.rowCount());
}

void BM_StatisticsGridFill(benchmark::State& state) {
    const EvalResultSet& set = resultSet(static_cast<int>(state.range(0)));
    EvalDocument document;
    document.m_results = set;
    Lv2ResultGrid* results = new Lv2ResultGrid(s_frame, &s_owner, &document);
    // The statistics grid is given this result grid, so that one is filled first and deleted last.
    results->fill();
    Lv2StatixGrid* grid = new Lv2StatixGrid(s_frame, &s_owner, &document, results);
    for (auto _ : state)
        grid->fill();
    delete grid;
    delete results;
    state.SetItemsProcessed(state.iterations() * set.rowCount());
}

// The reference: the same texts into a plain wxGrid, no attributes.
void BM_WxGridSetCellValue(benchmark::State& state) {
    const EvalResultSet& set = resultSet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Creating and deleting the grid is part of each timed pass here, whereas the result fill
        // reuses one grid throughout.
        wxGrid* grid = new wxGrid(s_frame, wxID_ANY);
        grid->CreateGrid(set.rowCount(), set.columnCount());
        {
            // Batches repaints until the inner block ends; its destructor still uses the grid, so
            // it has to run before the delete.
            wxGridUpdateLocker lock(grid);
            for (int r = 0; r < set.rowCount(); ++r)
                for (int c = 0; c < set.columnCount(); ++c)
                    grid->SetCellValue(r, c, wxString(set.m_rows[r].cells[c].text.text(), wxConvISO8859_1));
        }
        delete grid;
    }
    state.SetItemsProcessed(state.iterations() * set.rowCount());
}

} // namespace

// The arguments become part of the benchmark names, such as BM_ItemGridFill/50000, which the ratio
// list in main must match exactly.
BENCHMARK(BM_ItemGridFill)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultGridFill)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultGridSortTop)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsGridFill)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WxGridSetCellValue)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    // An empty DISPLAY counts as none; this is checked before wx starts, since GTK cannot
    // initialise without a display.
    if (!display || !*display) {
        printf("bench_mtgrids: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    // wx gets an argument list of its own, so the command line's benchmark options reach only
    // vtBenchMain.
    int wxArgc = 1;
    char name[] = "bench_mtgrids";
    char* wxArgv[] = {name, nullptr};
    // wxEntryStart initialises wx but does not call OnInit, hence the explicit call; no event loop
    // is entered.
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_mtgrids: wx could not start, skipped\n");
        return 0;
    }
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_mtgrids", wxPoint(0, 0), wxSize(1000, 800));
    s_frame->Show();
    // With ten times the rows, 1.5 times the time per row amounts to 15 times the whole time.
    const int result = vtBenchMain(
        argc, argv,
        {{"item fill 50000 / 5000", "BM_ItemGridFill/50000", "BM_ItemGridFill/5000"},
         {"result fill 50000 / 5000", "BM_ResultGridFill/50000", "BM_ResultGridFill/5000"},
         {"sort top 50000 / 5000", "BM_ResultGridSortTop/50000", "BM_ResultGridSortTop/5000"},
         {"statistics 50000 / 5000", "BM_StatisticsGridFill/50000", "BM_StatisticsGridFill/5000"},
         {"result fill / wxGrid SetCellValue 50000", "BM_ResultGridFill/50000", "BM_WxGridSetCellValue/50000"}});
    // The frame goes while wx is still up, and the result is kept so that the cleanup can run
    // before returning.
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

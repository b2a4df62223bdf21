// The bridges editor's pages on a generated bridge of 1,500 segments: the pre-camber page's fill and marks
// (1,501 rows) beside the model resolving the pre-camber alone; the report points table beside the bridge's
// listing alone; and "Add by spreadsheet" (lines out, the dialog's table, its lines back, the entries appended) of
// 1,000 and 2,000 lines onto as many entries. Needs a display (run it under xvfb-run); without one it says so and
// ends successfully.
#include "ai_grid.h"
#include "bench_ratio.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_bridgeprecam.h"
#include "edit/ai_reportpoints.h"
#include "edit/ai_seggroupimport.h"
#include "edit/ai_seggrouplines.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"
#include "model/tn_paramtrees.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

wxFrame* s_frame = nullptr;
TirNakProject* s_project = nullptr;
ProjBaseItem* s_bridge = nullptr;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// The page is built once and only fillGrid is timed. The local trees start as a copy of the
// project's, as in BM_PreCamResolve, so both benchmarks work from the same parameters.
void BM_PreCamPageFill(benchmark::State& state) {
    TNNumberFormat format;
    TirNakParamTrees local;
    local.copyFrom(s_project->m_paramTrees);
    AiBridgesPreCamWidget* page =
        new AiBridgesPreCamWidget(s_frame, nullptr, s_bridge->m_biBridges, &format, &s_project->m_paramTrees, &local);
    for (auto _ : state)
        page->getGrid()->fillGrid(&s_project->m_paramTrees, &local);
    state.counters["rows"] = page->getGrid()->GetNumberRows();
    page->Destroy();
}

void BM_PreCamResolve(benchmark::State& state) {
    TirNakParamTrees local;
    local.copyFrom(s_project->m_paramTrees);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            s_bridge->m_biBridges->m_preCamber.resolveFormulas(&s_project->m_paramTrees, &local, nullptr, nullptr));
}

void BM_ReportPointsTable(benchmark::State& state) {
    AiGrid* grid = new AiGrid(s_frame, nullptr, wxID_ANY, 3, 3, "unnamed");
    for (auto _ : state) {
        AIStringList lines;
        // Uses the same "*" as BM_ReportPositions, so the ratio of the two shows what the table
        // adds to the listing. The grid is kept from pass to pass, while the list of lines is new
        // each time.
        AiEditShowReportPoints::buildLines(s_bridge, AIString("*"), &lines);
        AiEditShowReportPoints::fillTable(grid, lines);
    }
    grid->Destroy();
}

void BM_ReportPositions(benchmark::State& state) {
    for (auto _ : state) {
        AIStringList lines;
        s_bridge->m_biBridges->reportPositions(&lines, AIString("*"));
        benchmark::DoNotOptimize(lines.first());
    }
}

void BM_AddBySpreadsheet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The pass ends by appending to this list, so it is built anew for every iteration,
        // untimed; a list kept between passes would grow and each pass would cost more than the
        // last. With n at 1000, up to 1000 lines are added to 1000 entries.
        state.PauseTiming();
        BridgesSegGroupList list;
        for (int i = 0; i < n; ++i) {
            BridgesSegGroupItem* entry = list.insertNew(-1);
            entry->m_name.appendFormat("G%d", i);
            entry->m_refName = "SG";
            entry->m_connections.resize(2);
            entry->m_connections[0].m_axisRefPosName = "A";
            entry->m_connections[1].m_segGConPoiName = "P";
        }
        state.ResumeTiming();
        AIStringList lines;
        aiSegGroupImportLinesOfList(list, &lines);
        // New names for every line, as a spreadsheet's edit would give them.
        for (AIStringListItem* line = lines.first(); line; line = line->next)
            line->text.prepend("N");
        // The dialog is driven by direct calls, so nothing waits for a user. It works on lines
        // through the pointer, and acceptDialog must come before the append below, which reads
        // them.
        AiBridegListImportDialog dialog(s_frame, "import", nullptr, &lines);
        dialog.buildLayout();
        dialog.acceptDialog();
        benchmark::DoNotOptimize(aiAppendSegGroupImportLines(&list, lines, nullptr));
    }
}

} // namespace

BENCHMARK(BM_PreCamPageFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreCamResolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPointsTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPositions)->Unit(benchmark::kMillisecond);
// If the cost per line is constant, 2000 lines take about twice as long as 1000; if each line
// searches the whole list, about four times. The ratio printed by main tells the two apart.
BENCHMARK(BM_AddBySpreadsheet)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    // An unset and an empty DISPLAY are treated alike, and the test comes before wx is started.
    if (!display || !*display) {
        printf("bench_bridge_pages: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    // No application macro creates the app object here, so it is made by hand and must be in place
    // before wxEntryStart.
    wxApp::SetInstance(new wxApp);
    // wx gets an argument list of its own, so the benchmark flags in argv reach vtBenchMain
    // untouched. The name is an array because wxEntryStart takes non-const strings.
    int wxArgc = 1;
    char name[] = "bench_bridge_pages";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_bridge_pages: wx could not start, skipped\n");
        return 0;
    }
    QuietLog quiet;
    aiSetLogSink(&quiet);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_bridge_pages", wxPoint(0, 0), wxSize(1000, 800));
    s_frame->Show();
    s_project = new TirNakProject;
    TNBridgeGenLayout layout;
    layout.segments = 1500;
    s_bridge = tnGenBridgeProject(*s_project, layout);
    int result = 0;
    if (s_bridge) {
        result =
            vtBenchMain(argc, argv,
                        {{"Pre-camber page fill / resolve", "BM_PreCamPageFill", "BM_PreCamResolve"},
                         {"Report points table / listing", "BM_ReportPointsTable", "BM_ReportPositions"},
                         {"Add by spreadsheet 2000 / 1000", "BM_AddBySpreadsheet/2000", "BM_AddBySpreadsheet/1000"}});
    } else {
        printf("bench_bridge_pages: the bridge could not be generated\n");
    }
    // The project is deleted while quiet is still the log sink. The sink is then reset, because
    // quiet is a local of main and must not stay installed beyond it; wx is shut down last, after
    // its frame.
    delete s_project;
    s_frame->Destroy();
    aiSetLogSink(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// A data table editor's tables with 2,000 rows of 8 cells and 50 local parameters: loading both into their grids
// (which resolves, colours and logs) and accepting them (store, resolve, colour), beside the model resolving the
// same table alone. Needs a display (run it under xvfb-run); without one it says so and ends successfully.
#include "bench_ratio.h"
#include "edit/ai_editdatatable.h"
#include "edit/ai_paramswidget.h"
#include "model/baseitem_datatable.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

const int kRows = 2000;
const int kCols = 8;
const int kParams = 50;

wxFrame* s_frame = nullptr;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Parameters that build on each other and cells that use them.
void fillTable(BIDataTable* table) {
    // Sized before the loop, which fills the parameters in place by index.
    table->m_paramTable.resize(kParams);
    for (int i = 0; i < kParams; i++) {
        TNParam& p = table->m_paramTable.m_params[i];
        p.m_name.appendFormat("k%d", i);
        // Each parameter names only the one before it: k0 = 0.5, k1 = k0+1 = 1.5, k2 = k1+2 = 3.5,
        // and k5 = k4+0. The last one therefore hangs on a chain of 49 others.
        if (i == 0)
            p.m_formula.m_text = "0.5";
        else
            p.m_formula.m_text.appendFormat("k%d+%d", i - 1, i % 5);
    }
    table->resize(kRows, kCols);
    for (int r = 0; r < kRows; r++) {
        table->getRowText(r)->appendFormat("P%d", r);
        // The parameter index wraps at 50: row 48, column 5 gives 53 % 50 = 3 and the text
        // "6.25*k3+48".
        for (int c = 0; c < kCols; c++)
            table->getCell(r, c)->m_text.appendFormat("%d.25*k%d+%d", c + 1, (r + c) % kParams, r);
    }
}

void BM_DataTableEditorLoadAccept(benchmark::State& state) {
    TirNakProject project;
    // Set by hand, because nothing here calculates parameters for this otherwise empty project.
    project.m_paramTrees.m_validParamValueTree = true;
    BIDataTable table;
    fillTable(&table);
    TNNumberFormat format;
    // Both widgets get pointers to the local table, project and format, so they are destroyed
    // below before those locals go out of scope.
    AiParamsGeneralWidget* params =
        new AiParamsGeneralWidget(s_frame, nullptr, &table.m_paramTable, &project.m_paramTrees, &table.m_localParamTree,
                                  &format, "AiParamsGeneralGridName", true, false);
    AiDataTableWidget* widget = new AiDataTableWidget(s_frame, nullptr, &table, &project, &format);
    for (auto _ : state) {
        // Parameters go before cells in both the load and the accept, since the cell formulas
        // refer to k0 to k49.
        params->loadGrid();
        widget->loadGrid();
        params->resolveFormulas();
        widget->resolveFormulas();
    }
    widget->Destroy();
    params->Destroy();
}

void BM_DataTableModelResolve(benchmark::State& state) {
    TirNakProject project;
    project.m_paramTrees.m_validParamValueTree = true;
    BIDataTable source;
    fillTable(&source);
    for (auto _ : state) {
        BIDataTable table;
        // A fresh copy per iteration makes every resolve start from the unresolved source. The
        // copy itself is inside the timing.
        table = source;
        benchmark::DoNotOptimize(table.resolveDataTable(&project, nullptr));
    }
}

} // namespace

BENCHMARK(BM_DataTableEditorLoadAccept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTableModelResolve)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_datatable_editor: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    // wx gets its own argument list holding just the program name, so the benchmark options in
    // argv are left for vtBenchMain.
    char name[] = "bench_datatable_editor";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_datatable_editor: wx could not start, skipped\n");
        return 0;
    }
    QuietLog quiet;
    aiSetLogSink(&quiet);
    // Must exist before vtBenchMain runs, as the editor benchmark uses it as the parent of its
    // widgets.
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_datatable_editor", wxPoint(0, 0), wxSize(1000, 800));
    s_frame->Show();
    int result = vtBenchMain(argc, argv,
                             {{"Data table editor load+accept / model resolve", "BM_DataTableEditorLoadAccept",
                               "BM_DataTableModelResolve"}});
    s_frame->Destroy();
    // Taken out while quiet, a local of main, is still alive.
    aiSetLogSink(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

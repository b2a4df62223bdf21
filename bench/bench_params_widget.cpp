// A Params editor's table of 2,000 rows: loading it into the grid (which resolves, colours and logs) and storing
// it back, beside resolving the same rows in the model alone. Needs a display (run it under xvfb-run); without
// one it says so and ends successfully.
#include "bench_ratio.h"
#include "edit/ai_paramswidget.h"
#include "model/tn_log.h"
#include "model/tn_paramtable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

const int kRows = 2000;

wxFrame* s_frame = nullptr;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

// Each row uses the one above it, as parameter tables do.
void fillTable(TNParamTable* table) {
    table->resize(kRows);
    for (int i = 0; i < kRows; i++) {
        TNParam& p = table->m_params[i];
        p.m_name.appendFormat("p%d", i);
        if (i == 0)
            p.m_formula.m_text = "1.5";
        else
            p.m_formula.m_text.appendFormat("p%d*1.001+%d", i - 1, i % 7);
        p.m_comment.appendFormat("row %d", i);
    }
}

void BM_ParamsWidgetLoadStore(benchmark::State& state) {
    TNParamTable table;
    fillTable(&table);
    AIString preName("G_");
    AiParamsWidget* widget = new AiParamsWidget(s_frame, nullptr, &table, &preName, nullptr);
    for (auto _ : state) {
        widget->loadGrid();
        widget->storeGrid();
    }
    widget->Destroy();
}

void BM_ParamTableResolve(benchmark::State& state) {
    TNParamTable source;
    fillTable(&source);
    for (auto _ : state) {
        TNParamTable table(source);
        benchmark::DoNotOptimize(table.resolveFormulasRecursive(nullptr, nullptr, true, nullptr));
    }
}

} // namespace

BENCHMARK(BM_ParamsWidgetLoadStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParamTableResolve)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_params_widget: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char name[] = "bench_params_widget";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_params_widget: wx could not start, skipped\n");
        return 0;
    }
    QuietLog quiet;
    aiSetLogSink(&quiet);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_params_widget", wxPoint(0, 0), wxSize(1000, 800));
    s_frame->Show();
    int result = vtBenchMain(
        argc, argv, {{"Params widget load+store / table resolve", "BM_ParamsWidgetLoadStore", "BM_ParamTableResolve"}});
    s_frame->Destroy();
    aiSetLogSink(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// The selection windows and the diagram frame of tirNak: refilling a selection table and reading it back
// (dataChanged) with 500 and with 5,000 entries, which should cost about ten times as much (one look-up table per
// pass, not a search per row); and the diagram frame's acceptView of 5,000 entries (compare and copy into the item)
// beside one XML write of the same list. Needs a display (run it under xvfb-run); without one it says so and ends
// successfully.
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bench_ratio.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_gridsel.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "model/ai_seldata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {

const int kManyEntries = 5000;

wxFrame* s_host = nullptr;
AiFrame* s_main = nullptr;

class QuietLog : public TNLogSink {
public:
    void logMessage(int, const char*) override {}
};

void fillList(AiSelDataAll& list, int n) {
    char name[32];
    for (int i = 0; i < n; ++i) {
        snprintf(name, sizeof(name), "Entry %d", i);
        AiSelDataItem* entry = list.appendNewItem(name, 1, AiSelDataType_TableLine);
        entry->m_privString[0] = "No table";
    }
}

void BM_SelTableRefill(benchmark::State& state) {
    AiSelDataAll list;
    fillList(list, static_cast<int>(state.range(0)));
    AiViewMaster master;
    GridSelWindow* window = new GridSelWindow(s_host, &list, 0, &master);
    for (auto _ : state)
        window->grid()->fillGrid();
    window->Destroy();
}
BENCHMARK(BM_SelTableRefill)->Arg(500)->Arg(kManyEntries)->Unit(benchmark::kMillisecond);

void BM_SelTableDataChanged(benchmark::State& state) {
    AiSelDataAll list;
    fillList(list, static_cast<int>(state.range(0)));
    AiViewMaster master;
    GridSelWindow* window = new GridSelWindow(s_host, &list, 0, &master);
    for (auto _ : state)
        window->grid()->dataChanged();
    window->Destroy();
}
BENCHMARK(BM_SelTableDataChanged)->Arg(500)->Arg(kManyEntries)->Unit(benchmark::kMillisecond);

// A frame over a 2D diagram item of 5,000 entries; every round changes one flash mark, so each accept compares
// and copies.
void BM_AcceptView(benchmark::State& state) {
    TirNakProject* project = s_main->getProject();
    ProjBaseItem* item = project->appendProjItem(ProjBaseItem_ViewGl2D);
    item->m_name = "Bench view";
    fillList(*item->m_selData, kManyEntries);
    s_main->getTree()->putItemNode(item);
    AiProjItemData* node = s_main->getTree()->findNodeOfItem(item);
    AiGlViewBaseDialog* frame = new AiGlViewBaseDialog(s_main, node, "Bench view");
    int round = 0;
    for (auto _ : state) {
        frame->workingSelection().m_items[round % kManyEntries]->m_flashState ^= 1;
        benchmark::DoNotOptimize(frame->acceptView());
        ++round;
    }
    frame->Close(true);
}
BENCHMARK(BM_AcceptView)->Unit(benchmark::kMillisecond);

void BM_WriteListXml(benchmark::State& state) {
    AiSelDataAll list;
    fillList(list, kManyEntries);
    for (auto _ : state) {
        AIXmlDomTag holder;
        list.saveToXml(&holder);
        AIString text;
        writeAIXmlDomObjectToString(&text, &holder, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(text.getLength());
    }
}
BENCHMARK(BM_WriteListXml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_diagram_windows: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    char name[] = "bench_diagram_windows";
    int glutArgc = 1;
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_diagram_windows: wx could not start, skipped\n");
        return 0;
    }
    QuietLog quiet;
    TNLogSink* previous = aiSetLogSink(&quiet);
    s_host = new wxFrame(nullptr, wxID_ANY, "bench_diagram_windows", wxPoint(0, 0), wxSize(400, 600));
    s_host->Show();
    s_main = new AiFrame("bench_diagram_windows");
    s_main->Show();
    aiSetLogSink(&quiet);
    const int result = vtBenchMain(
        argc, argv,
        {{"refill 5,000 / 500 entries (10x)", "BM_SelTableRefill/5000", "BM_SelTableRefill/500"},
         {"dataChanged 5,000 / 500 entries (10x)", "BM_SelTableDataChanged/5000", "BM_SelTableDataChanged/500"},
         {"acceptView / one XML write, 5,000", "BM_AcceptView", "BM_WriteListXml"}});
    s_host->Destroy();
    s_main->Destroy();
    aiSetLogSink(previous);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

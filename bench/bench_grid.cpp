// Filling and scrolling a grid of 10,000 rows by 20 columns: the library's filling from tab-separated lines
// (fillAiGridFromLines) beside a plain wxGrid filled with SetCellValue. Needs a display (run it under xvfb-run);
// without one it says so and ends successfully.
#include "ai_grid.h"
#include "ai_griddialog.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

const int kRows = 10000;
const int kCols = 20;

wxFrame* s_frame = nullptr;

// Lines like a listing of survey results; with `tagEvery` > 0 every such line is tagged (shown bold).
AIStringList makeLines(int tagEvery) {
    AIStringList lines;
    for (int r = 0; r < kRows; r++) {
        AIStringListItem* item = lines.appendNew();
        item->text.appendFormat("P%d", r);
        for (int c = 1; c < kCols; c++)
            item->text.appendFormat("\t%.3f", r * 0.001 + c);
        item->tag = tagEvery > 0 && r % tagEvery == 0 ? 0 : -1;
    }
    return lines;
}

const AIStringList& plainLines() {
    static AIStringList lines = makeLines(0);
    return lines;
}

const AIStringList& taggedLines() {
    static AIStringList lines = makeLines(10);
    return lines;
}

AiGrid* newFilledAiGrid(const AIStringList& lines) {
    AiGrid* grid = new AiGrid(s_frame, static_cast<AiRemoteWindowBase*>(nullptr), wxID_ANY, 0, 0, "bench");
    fillAiGridFromLines(s_frame, grid, &lines);
    return grid;
}

// The plain way: a wx grid of the size, every cell set from the same texts.
wxGrid* newFilledWxGrid(const AIStringList& lines) {
    wxGrid* grid = new wxGrid(s_frame, wxID_ANY);
    grid->CreateGrid(kRows, kCols);
    wxGridUpdateLocker lock(grid);
    int r = 0;
    for (AIStringListItem* item = lines.first(); item; item = item->next, r++) {
        AIString token;
        int pos = 0;
        for (int c = 0; item->text.nextToken(token, pos, '\t'); c++) {
            grid->SetCellValue(r, c, wxString(token.text(), wxConvISO8859_1));
            token.clear();
        }
    }
    return grid;
}

// One pass from the first row to the last, a screenful at a time, each drawn at once.
void scrollThrough(wxGrid* grid) {
    grid->SetSize(s_frame->GetClientSize());
    for (int row = 0; row < kRows; row += 30) {
        grid->MakeCellVisible(row, 0);
        grid->Update();
    }
}

void BM_AiGridFill(benchmark::State& state) {
    const AIStringList& lines = plainLines();
    for (auto _ : state)
        delete newFilledAiGrid(lines);
}

void BM_AiGridFillTagged(benchmark::State& state) {
    const AIStringList& lines = taggedLines();
    for (auto _ : state)
        delete newFilledAiGrid(lines);
}

void BM_WxGridSetCellValue(benchmark::State& state) {
    const AIStringList& lines = plainLines();
    for (auto _ : state)
        delete newFilledWxGrid(lines);
}

void BM_AiGridScrollTagged(benchmark::State& state) {
    AiGrid* grid = newFilledAiGrid(taggedLines());
    for (auto _ : state)
        scrollThrough(grid);
    delete grid;
}

void BM_WxGridScroll(benchmark::State& state) {
    wxGrid* grid = newFilledWxGrid(plainLines());
    for (auto _ : state)
        scrollThrough(grid);
    delete grid;
}

} // namespace

BENCHMARK(BM_AiGridFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AiGridFillTagged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WxGridSetCellValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AiGridScrollTagged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WxGridScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("bench_grid: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char name[] = "bench_grid";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        printf("bench_grid: wx could not start, skipped\n");
        return 0;
    }
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench_grid", wxPoint(0, 0), wxSize(1000, 800));
    s_frame->Show();
    int result =
        vtBenchMain(argc, argv,
                    {{"AiGrid fill / wxGrid SetCellValue", "BM_AiGridFill", "BM_WxGridSetCellValue"},
                     {"AiGrid fill tagged / wxGrid SetCellValue", "BM_AiGridFillTagged", "BM_WxGridSetCellValue"},
                     {"AiGrid scroll tagged / wxGrid scroll", "BM_AiGridScrollTagged", "BM_WxGridScroll"}});
    s_frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

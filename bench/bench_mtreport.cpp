// minTorp's casting report of one dump item with six parts of 500 and of 2,000 control points and ten input tables
// of 200 rows: what a double click does before the dialog waits for the user (the report record, the printable
// report with its analysis, the dialog's controls, shown) beside DumpItem::evaluate of the same item. The time at
// 2,000 points should stay within 4.5x of that at 500. Needs a display (run it under xvfb-run); without one it says
// so and ends successfully.
#include "bench_gui.h"
#include "bench_ratio.h"

#include "mt_castreport.h"
#include "shared/cy_castreportdialog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

wxFrame* s_frame = nullptr;

void addPoints(CYGenSegData& part, int count) {
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "P%05d", i);
        const AiPoint3D pre(0.01 * i, 0.1 * (i % 11), 0.2 * (i % 5));
        const AiPoint3D post(pre.x + 0.0001 * (i % 13), pre.y - 0.0002 * (i % 7), pre.z + 0.00005 * (i % 17));
        part.addCp(name, pre, post, i % 4, i % 2);
    }
}

DumpItem& itemOf(int points) {
    static std::unique_ptr<DumpItem> items[2];
    std::unique_ptr<DumpItem>& item = items[points > 500 ? 1 : 0];
    if (item)
        return *item;
    item = std::make_unique<DumpItem>();
    item->m_type = "Casting-Report";
    const int types[kCyReportSlotCount] = {CYGenSegType_Mould,    CYGenSegType_SecBH, CYGenSegType_CastUp,
                                           CYGenSegType_CastDown, CYGenSegType_Conj,  CYGenSegType_GlobPts};
    for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
        CYGenSegData& part = item->m_parts[slot];
        part.setNameAndType("Part", types[slot]);
        part.m_sysStPost.origin = AiPoint3D(0.001 * slot, 0.0, 0.0);
        addPoints(part, points);
    }
    for (int t = 0; t < 10; ++t) {
        CYReportTable* table = item->m_tables.appendNew();
        table->resize(200, 6);
        for (int r = 0; r < 200; ++r)
            for (int c = 0; c < 6; ++c) {
                char text[32];
                std::snprintf(text, sizeof text, "%d.%03d", r, c);
                table->setCellText(r, c, text);
            }
    }
    return *item;
}

// The double click's work up to the modal loop.
void BM_ShowReport(benchmark::State& state) {
    DumpItem& item = itemOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CastReportData data;
        data.fillFromItem(item);
        CYCastReport report;
        const int kind = data.toCastReport(report);
        CYSettings settings = item.m_settings;
        TapeMeasList tapes;
        auto* dialog = new AiTextEditCastStepDialog(s_frame, nullptr, "Casting-Report", settings, report, &tapes, kind,
                                                    CYReportForm_Checker);
        dialog->buildLayout();
        dialog->Show();
        delete dialog;
    }
}

void BM_Evaluate(benchmark::State& state) {
    DumpItem& item = itemOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        item.m_entries.clear();
        item.evaluate();
        benchmark::DoNotOptimize(item.m_entries.count());
    }
}

} // namespace

BENCHMARK(BM_ShowReport)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluate)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_mtreport", wxSize(1000, 800));
    if (!s_frame)
        return 0;
    const int result = vtBenchMain(argc, argv,
                                   {{"report 2000 / 500", "BM_ShowReport/2000", "BM_ShowReport/500"},
                                    {"report / evaluate (500)", "BM_ShowReport/500", "BM_Evaluate/500"},
                                    {"report / evaluate (2000)", "BM_ShowReport/2000", "BM_Evaluate/2000"}});
    vtBenchStopGui(s_frame);
    return result;
}

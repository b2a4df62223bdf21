// Report layout and page recording grow linearly: a report of 100,000 table rows under 5,000 headings is laid
// out beside ten reports of 10,000 rows under 500 headings (the same rows in all), and 200,000 strokes in eight
// pens are recorded beside ten recordings of 20,000. A ratio near 1 means the time per row (per stroke) does not
// grow with the size. Each runs for two seconds: the first run of the large layout pays for fresh memory.
#include "ai_printdc.h"
#include "ai_printlayout.h"
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class FixedMeasure : public AiTextMeasure {
public:
    void textExtent(const AiPrintFontStyle& font, const char* text, int* width, int* height) override {
        *width = static_cast<int>(std::strlen(text)) * font.pixelHeight / 2;
        *height = font.pixelHeight;
    }
    int averageCharWidth(const AiPrintFontStyle& font) override { return font.pixelHeight / 2; }
};

std::unique_ptr<AiReport> makeReport(int headings) {
    std::unique_ptr<AiReport> report(new AiReport());
    report->setLayout(true, true, 0);
    report->m_pageWidth = 794;
    report->m_pageHeight = 1120;
    for (int h = 0; h < headings; ++h) {
        AIString title;
        title.appendFormat("Segment %d", h);
        report->appendIndentedText(h % 10 == 0 ? 0 : 1, title);
        AiReportTable& table = report->appendItemOfKind(AiReportItem_Table)->m_table;
        table.setSize(20, 4);
        table.m_headerRowCount = 1;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 4; ++c)
                table.cell(r, c)->appendFormat("%d.%03d", h, r * 4 + c);
    }
    return report;
}

// The layouts stay alive until the iteration ends, so that both sides hold the same amount of memory.
int layOut(const AiReport& report, std::vector<std::unique_ptr<AiPrintLayout>>& kept) {
    FixedMeasure measure;
    kept.emplace_back(new AiPrintLayout());
    kept.back()->setup(measure, 0, 1);
    kept.back()->build(report, measure);
    return kept.back()->pageCount();
}

void BM_LayoutLarge(benchmark::State& state) {
    static std::unique_ptr<AiReport> report = makeReport(5000);
    int pages = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<AiPrintLayout>> kept;
        pages = layOut(*report, kept);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutLarge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LayoutSmallTimesTen(benchmark::State& state) {
    static std::unique_ptr<AiReport> report = makeReport(500);
    int pages = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<AiPrintLayout>> kept;
        for (int i = 0; i < 10; ++i)
            pages = layOut(*report, kept);
    }
    state.counters["pages"] = pages; // of one small report
}
BENCHMARK(BM_LayoutSmallTimesTen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reports stay alive until the iteration ends, as the layouts do.
void record(int strokes, std::vector<std::unique_ptr<AiReport>>& kept) {
    kept.emplace_back(new AiReport());
    AiReport& report = *kept.back();
    AiPrintDc dc(&report);
    int w, h;
    dc.setPaper(w, h, 0, 0);
    dc.beginDocument("", 0, 0);
    for (int i = 0; i < strokes; ++i) {
        dc.setLineType(i % 4);
        dc.setGray((i / 4) % 2 * 0.5);
        dc.moveTo(i % 500, i % 700);
        dc.lineTo(i % 500 + 10, i % 700 + 5);
        dc.lineTo(i % 500 + 20, i % 700);
        dc.stroke();
    }
    benchmark::DoNotOptimize(report.m_pages.first()->item.m_penGroups.count());
}

void BM_RecordLarge(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<AiReport>> kept;
        record(200000, kept);
    }
}
BENCHMARK(BM_RecordLarge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RecordSmallTimesTen(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<AiReport>> kept;
        for (int i = 0; i < 10; ++i)
            record(20000, kept);
    }
}
BENCHMARK(BM_RecordSmallTimesTen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

VT_BENCH_MAIN({
    {"layout per row, 100,000 vs 10,000 rows", "BM_LayoutLarge/min_time:2.000",
     "BM_LayoutSmallTimesTen/min_time:2.000"},
    {"recording per stroke, 200,000 vs 20,000", "BM_RecordLarge/min_time:2.000",
     "BM_RecordSmallTimesTen/min_time:2.000"},
})

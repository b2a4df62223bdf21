// The casting report of six parts with 500 control points each: the dialog constructed and laid out beside the
// headless document and analysis it rests on (the dialog should stay within 1.5x of it); and the details window of
// one part at 300 and 3,000 points beside the error tables alone (its time per point should stay within 1.3x from
// 300 to 3,000). Needs a display (run it under xvfb-run); without one it says so and ends successfully.
#include "bench_gui.h"
#include "bench_ratio.h"

#include "ai_report.h"
#include "model/cy_castingreport.h"
#include "model/cy_settings.h"
#include "shared/cy_castinfodialogs.h"
#include "shared/cy_castreportdialog.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds casting report parts from generated points and times the windows that show them beside
// the analysis without windows. The input is made once and kept in function statics, so a dialog
// and its reference work on the same data and the generation stays out of the timed loops. main
// runs the benchmarks itself, because it reads the reporter's times afterwards to print two ratios
// and the per-point figures of the details window.
wxFrame* s_frame = nullptr;
CYSettings s_settings;

void addPoints(CYGenSegData& part, int count) {
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "P%05d", i);
        const AiPoint3D pre(0.01 * i, 0.1 * (i % 11), 0.2 * (i % 5));
        // The measured position differs from the first by small amounts with periods of 13, 7 and
        // 17, so the deviations vary from point to point. For i = 5 the point moves from (0.05,
        // 0.5, 0) to (0.0505, 0.499, 0.00025).
        const AiPoint3D post(pre.x + 0.0001 * (i % 13), pre.y - 0.0002 * (i % 7), pre.z + 0.00005 * (i % 17));
        part.addCp(name, pre, post, i % 4, i % 2);
    }
}

const CYCastReport& sixParts() {
    static CYCastReport report;
    // Points in the first part show that the report is already filled. Without this test each call
    // would add another 500 points to the six parts.
    if (report.m_parts[0].m_cps.isEmpty()) {
        const int types[kCyReportSlotCount] = {CYGenSegType_Mould,    CYGenSegType_SecBH, CYGenSegType_Empty,
                                               CYGenSegType_CastDown, CYGenSegType_Conj,  CYGenSegType_GlobPts};
        for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
            CYGenSegData& part = report.m_parts[slot];
            // The slot listed as empty is given the cast-up type instead, so that all six parts
            // carry points and take part in the analysis.
            part.setNameAndType("Part", types[slot] == CYGenSegType_Empty ? CYGenSegType_CastUp : types[slot]);
            part.m_sysStPost.origin = AiPoint3D(0.001 * slot, 0.0, 0.0);
            addPoints(part, 500);
        }
    }
    return report;
}

const CYGenSegData& partOf(int points) {
    static CYGenSegData parts[2];
    // Two cached parts: 300 points or fewer use the first, more use the second. Each slot is meant
    // for one size only, because addPoints adds to whatever the part already holds.
    CYGenSegData& part = parts[points > 300 ? 1 : 0];
    if (part.m_cps.count() != points) {
        part.setNameAndType("Conj", CYGenSegType_Conj);
        part.m_sysStPost.origin = AiPoint3D(0.002, 0.0, 0.0);
        addPoints(part, points);
    }
    return part;
}

void BM_ReportDocument(benchmark::State& state) {
    const CYCastReport& source = sixParts();
    for (auto _ : state) {
        // Work on a copy, as the reference systems are set in the report's own parts and the
        // shared source must stay unchanged for the next pass. The copying is part of the measured
        // time.
        CYCastReport report = source;
        setJointReferenceSystems(report.m_parts);
        AiReport out;
        CYCastingReportResult result;
        cyBuildCastingReport(out, result, report, s_settings, CYCastReportKind_Casting, CYReportForm_LumVar,
                             "2026.12.12");
        benchmark::DoNotOptimize(out.m_items.count());
    }
}

void BM_ReportDialog(benchmark::State& state) {
    const CYCastReport& source = sixParts();
    for (auto _ : state) {
        AiTextEditCastStepDialog* dialog =
            new AiTextEditCastStepDialog(s_frame, nullptr, "Survey Summary", s_settings, source, nullptr,
                                         CYCastReportKind_Casting, CYReportForm_LumVar);
        dialog->buildLayout();
        // Deleted directly and not through Destroy, so the window is gone within the pass and its
        // teardown is timed.
        delete dialog;
    }
}

void BM_DetailsTables(benchmark::State& state) {
    const CYGenSegData& part = partOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CYPartAnalysis a = cyAnalysePart(&s_settings, nullptr, part, nullptr);
        benchmark::DoNotOptimize(a.level);
    }
    // Counts points as items, which makes the rates at 300 and 3,000 points directly comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DetailsDialog(benchmark::State& state) {
    const CYGenSegData& part = partOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AiDisplayCastInfoDialog* dialog =
            new AiDisplayCastInfoDialog(s_frame, cyDetailsTitle(4), s_settings, part, AIString());
        dialog->buildLayout();
        delete dialog;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsTables)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailsDialog)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    s_frame = vtBenchStartGui("bench_lumvar_castreport", wxSize(1000, 800));
    // A null frame ends the run before any benchmark starts, with a success code.
    if (!s_frame)
        return 0;
    // The reporter must outlive the run, since its times map is read below by benchmark name,
    // argument included, as in BM_DetailsDialog/3000.
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct {
        const char* label;
        const char* measured;
        const char* reference;
    } ratios[] = {
        {"dialog / document, six parts of 500", "BM_ReportDialog", "BM_ReportDocument"},
        {"details dialog / tables at 3000", "BM_DetailsDialog/3000", "BM_DetailsTables/3000"},
    };
    for (const auto& r : ratios) {
        auto m = reporter.times.find(r.measured);
        auto ref = reporter.times.find(r.reference);
        // A benchmark left out by a filter has no entry in the map, so its ratio is skipped; the
        // last test prevents a division by zero.
        if (m != reporter.times.end() && ref != reporter.times.end() && ref->second > 0)
            printf("ratio %-40s %6.2f\n", r.label, m->second / ref->second);
    }
    vtPrintPerSegment(reporter, "BM_DetailsDialog", {300, 3000});
    benchmark::Shutdown();
    vtBenchStopGui(s_frame);
    return 0;
}

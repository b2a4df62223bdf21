// hastRove's table input: the tabular new-component dialog pasting and accepting 2,000 segments of 8 control points
// (16,000 rows) against estimating the joints of the built component alone; the segment look-up of the table at
// 16,000 rows against 4,000 (a name index keeps it near linear: within 4.5 times); the construction-sequence dialog
// opened and accepted with 400 segments and 40 stages against validateConstructionSequence alone.
// Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "dialogs/hr_constructdialog.h"
#include "dialogs/hr_newdialog.h"
#include "hr_bench_project.h"
#include "model/hr_data.h"
#include "model/hr_sequence.h"
#include "model/hr_tableinput.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Measures the table and sequence dialogs against the model calls they rest on. main starts wx,
// then fills the file-level statics in order: the project, its sequence component, the parent
// frame and the table text, which goes to the clipboard. The dialog benchmarks and
// BM_ValidateSequence read that shared state, while the joint and look-up benchmarks build their
// own. The sequence benchmarks take component 0 of the shared project, so the paste benchmark has
// to remove what it adds. vtBenchMain gets the pairs of names whose times are compared.
constexpr int kTableSegments = 2000;
constexpr int kPoints = 8;
constexpr int kSequenceSegments = 400;
constexpr int kStages = 40;

std::unique_ptr<HrvData> s_project;
wxFrame* s_frame = nullptr;
std::string s_table;

// One row per control point: segment, point, station, x, y, z (metres).
std::string tableText(int segments) {
    std::string text;
    char row[160];
    for (int i = 0; i < segments; ++i)
        for (int p = 0; p < kPoints; ++p) {
            // Segments lie 3 m apart and their points span 0.1 to 2.55 m within each, so
            // neighbours never overlap: S1 ends at 2.55 and S2 starts at 3.10.
            const double x = 3.0 * i + 0.1 + 0.35 * p;
            // Station and x are the same value, hence x twice. The second row of S1 reads P2,
            // 0.4500, 0.4500, 1.2000, 0.4000.
            std::snprintf(row, sizeof row, "S%d\tP%d\t%.4f\t%.4f\t%.4f\t%.4f\r\n", i + 1, p + 1, x, x,
                          p % 2 ? 1.2 : -1.2, 0.4 * (p % 3));
            text += row;
        }
    return text;
}

void BM_NewDialogPasteAndOk(benchmark::State& state) {
    for (auto _ : state) {
        HrvNewDialog dialog(s_frame, s_project.get(), false);
        dialog.buildLayout();
        dialog.getTableFromClipboard();
        if (!dialog.acceptDialog())
            state.SkipWithError("table refused");
        // Removal happens with the clock stopped. The dialog itself is destroyed after the clock
        // resumes, so its teardown counts as part of the measured time.
        state.PauseTiming();
        s_project->removeComponent(s_project->AddedComponents.back());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewDialogPasteAndOk)->Unit(benchmark::kMillisecond);

void BM_EstimateJoints(benchmark::State& state) {
    HrvData project;
    HRTableSegments segs;
    for (int i = 0; i < kTableSegments; ++i)
        for (int p = 0; p < kPoints; ++p) {
            // Has to follow the same formulas as tableText, or the ratio would compare the joints
            // of two different components.
            const double x = 3.0 * i + 0.1 + 0.35 * p;
            HRSegPoint point;
            point.Name.appendFormat("P%d", p + 1);
            point.Station = x;
            point.Pos.set(x, p % 2 ? 1.2 : -1.2, 0.4 * (p % 3));
            AIString name;
            name.appendFormat("S%d", i + 1);
            segs.addPoint(segs.findOrAppendTableSegment(name), point);
        }
    AComponent* compo = hrAddTableComponent(project, segs);
    for (auto _ : state)
        benchmark::DoNotOptimize(compo->estimateJoints());
}
BENCHMARK(BM_EstimateJoints)->Unit(benchmark::kMillisecond);

// The rows' segment look-ups and point appends alone, 8 rows per segment.
void BM_TableSegments(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // The names are formatted before the timed loop: 500 of them for 4,000 rows and 2,000 for
    // 16,000.
    std::vector<AIString> names(static_cast<size_t>(rows / kPoints));
    for (size_t i = 0; i < names.size(); ++i)
        names[i].appendFormat("Segment %zu", i + 1);
    for (auto _ : state) {
        HRTableSegments segs;
        for (int r = 0; r < rows; ++r) {
            HRSegPoint point;
            point.Name.appendFormat("P%d", r % kPoints);
            // Rows 0 to 7 ask for names[0], rows 8 to 15 for names[1], so a segment is appended on
            // its first row and found again on the next seven.
            segs.addPoint(segs.findOrAppendTableSegment(names[static_cast<size_t>(r / kPoints)]), point);
        }
        benchmark::DoNotOptimize(segs.count());
    }
}
BENCHMARK(BM_TableSegments)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The file benchmarks' component (AsCast, SetOut and step states of 10 points) with a sequence of 40 stages.
std::unique_ptr<AComponent> sequenceComponent() {
    std::unique_ptr<AComponent> c = hrbench::makeComponent("Long", kSequenceSegments);
    // Stages growing from the middle, 5 segments on either side each; the last holds all.
    HRConstrSeqRaw raw;
    // Each stage has 401 deflections, one more than the segments, which is why the loop over j
    // below includes its upper bound.
    raw.resize(kStages, kSequenceSegments + 1);
    const int mid = kSequenceSegments / 2;
    for (int s = 0; s < kStages; ++s) {
        HRRawStage& st = raw.Stages[static_cast<size_t>(s)];
        const bool last = s == kStages - 1;
        st.Day.appendFormat("%d", s + 1);
        st.Name.appendFormat("stage %d", s + 1);
        // With mid at 200, stage 1 spans segments 200 to 201, stage 2 spans 195 to 206 and stage
        // 39 spans 10 to 391. Stage 40 would only reach 5 to 396, so the last one is set to 1 to
        // 400 outright.
        st.I0.appendFormat("%d", last ? 1 : std::max(1, mid - 5 * s));
        st.I1.appendFormat("%d", last ? kSequenceSegments : std::min(kSequenceSegments, mid + 1 + 5 * s));
        for (int j = 0; j <= kSequenceSegments; ++j)
            st.Defl[static_cast<size_t>(j)].z = last ? 0.0 : 0.001 * (s % 5);
    }
    AIString error;
    // s_project must exist by now, so main creates it before calling this function. A refusal is
    // only printed; the component is still returned.
    if (!validateConstructionSequence(s_project.get(), c.get(), raw, error, 0, false, -1))
        std::fprintf(stderr, "bench_hrtableinput: %s\n", error.text());
    c->MiscInfo.ConsiderInputACCD = 7;
    return c;
}

void BM_ConstructDialogOpenAndOk(benchmark::State& state) {
    AComponent* compo = s_project->componentAt(0);
    for (auto _ : state) {
        HrvConstructDialog dialog(s_frame, s_project.get(), compo, HRConstruct_Insert);
        dialog.buildLayout();
        if (!dialog.acceptDialog())
            state.SkipWithError("sequence refused");
    }
}
BENCHMARK(BM_ConstructDialogOpenAndOk)->Unit(benchmark::kMillisecond);

void BM_ValidateSequence(benchmark::State& state) {
    AComponent* compo = s_project->componentAt(0);
    // A copy of its own keeps the input the same for each pass, as the call is also handed the
    // component it came from.
    const HRConstrSeqRaw raw = compo->ConstrSeqRaw;
    for (auto _ : state) {
        AIString error;
        if (!validateConstructionSequence(s_project.get(), compo, raw, error, 0, false, -1))
            state.SkipWithError("sequence refused");
    }
}
BENCHMARK(BM_ValidateSequence)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    // wx is shown the program name only; the benchmark options stay in argv for vtBenchMain.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_hrtableinput: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    s_project = std::make_unique<HrvData>();
    s_project->addComponent(sequenceComponent());
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench");
    s_table = tableText(kTableSegments);
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(s_table));
        wxTheClipboard->Close();
    }

    const int result =
        vtBenchMain(argc, argv,
                    {{"new dialog paste+OK / estimateJoints", "BM_NewDialogPasteAndOk", "BM_EstimateJoints"},
                     {"table look-up 16,000 / 4,000 rows", "BM_TableSegments/16000", "BM_TableSegments/4000"},
                     {"construct dialog open+OK / validate", "BM_ConstructDialogOpenAndOk", "BM_ValidateSequence"}});
    s_frame->Destroy();
    s_project.reset();
    // Destroy only queues a top-level window for deletion; with no event loop running, this idle
    // pass carries it out before wx shuts down.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

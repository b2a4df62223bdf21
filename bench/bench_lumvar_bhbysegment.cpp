// The bulkhead-by-segment dialog opened on 1,000 and 2,000 cast segments with the segment switched 20 times, beside
// the same lookups and alignments without a window. Both walk the segment list, so twice the segments should take
// about twice the time. The dialog benchmark needs a display (run it under xvfb-run); without one only the headless
// one runs.
#include "ai_valuectrls.h"
#include "bench_ratio.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_settings.h"
#include "setup/cy_bhbysegment.h"
#include "setup/tests/cy_bhbyseg_testdata.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

// Times 20 switches of segment, once through the dialog and once through the look-up and alignment
// functions alone. Both benchmarks generate the same segments, the same tags and the same starting
// definition, so what differs between them is the cost of the window. The headless one is
// registered statically; main registers the dialog one only after wx has started and the parent
// frame exists, since its body uses that frame. Without wx the run goes on with the headless
// benchmark.
wxFrame* s_frame = nullptr;
constexpr int kSwitches = 20;

// n cast segments, two sub-segments with four control points each, rising stations.
void makeSegments(FinSegmentList& list, int n) {
    for (int i = 0; i < n; ++i) {
        AIString name;
        name.appendFormat("S%d", i);
        // Segments are 3 m long and adjoin: S0 runs from 0 to 3, S1 from 3 to 6.
        FinSegment* seg = addCastSegment(list, i, name.text(), 3.0 * i, 3.0 * i + 3.0, 2);
        for (int sub = 0; sub < 2; ++sub)
            for (int k = 0; k < 4; ++k) {
                AIString cp;
                // Numbers run on across the sub-segments: CP0 to CP3 on the first, CP4 to CP7 on
                // the second. alignedDefinition relies on this for CP5 and CP7, which lie at x 1.5
                // with y -0.3 and 1.1.
                cp.appendFormat("CP%d", sub * 4 + k);
                addCp(seg, sub, cp.text(), k % 2, AiPoint3D(1.5 * sub, -1.0 + k * 0.7, 0.1 * k));
            }
    }
}

// The segments switched to: spread over the list, the last ones the costliest to find.
std::vector<AIString> switchTags(const FinSegmentList& list) {
    std::vector<const FinSegment*> all;
    for (const FinSegment* s : list)
        all.push_back(s);
    std::vector<AIString> tags;
    // 7919 shares no factor with 1,000 or 2,000, so the 20 picks are all different. For 1,000
    // segments they start 0, 919, 838, 757; for 2,000 they start 0, 1919, 1838, 1757. An empty
    // list would divide by zero here.
    for (int k = 0; k < kSwitches; ++k)
        tags.push_back(cySegmentTag(all[(k * 7919) % all.size()]));
    return tags;
}

CYBulkheadBySeg alignedDefinition() {
    CYBulkheadBySeg def;
    def.m_segDir = 1;
    def.m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
    def.m_jointBHAlign.m_transActive = CYBHPlaneMode_ByCp;
    def.m_jointBHAlign.m_cpRotName1 = "CP5";
    def.m_jointBHAlign.m_cpRotName2 = "CP7";
    def.m_jointBHAlign.m_cpTransName = "CP5";
    return def;
}

void BM_BHBySegmentCore(benchmark::State& state) {
    FinSegmentList list;
    makeSegments(list, static_cast<int>(state.range(0)));
    const std::vector<AIString> tags = switchTags(list);
    CYSettings settings;
    for (auto _ : state) {
        // Definition and mould are made afresh for each pass, so no pass starts from the results
        // of the one before.
        CYBulkheadBySeg def = alignedDefinition();
        CYMould mould;
        AIStringList rot, trans, cps;
        for (const AIString& tag : tags) {
            // Has to be set before the alignment is computed: that call gets the definition and
            // the list, not the segment found for the choices.
            def.m_segName = tag;
            cyBHAlignmentChoices(cyFindSegmentByLabel(tag.text(), &list, 5), def, rot, trans, cps);
            benchmark::DoNotOptimize(cyComputeBHAlignment(def, &list, &settings, nullptr, &mould));
        }
    }
}

void BM_BHBySegmentDialog(benchmark::State& state) {
    FinSegmentList list;
    makeSegments(list, static_cast<int>(state.range(0)));
    const std::vector<AIString> tags = switchTags(list);
    CYSettings settings;
    for (auto _ : state) {
        CYMould mould;
        mould.m_bulkheadBySeg = alignedDefinition();
        CYBHBySegmentDialog* dialog = new CYBHBySegmentDialog(s_frame, nullptr, &mould, &list, &settings);
        dialog->buildLayout();
        AiComboBoxCtrl* combo = dialog->findComboBoxCtrl("BHSegName_Name");
        for (const AIString& tag : tags) {
            combo->selectText(tag);
            // No event loop is running, so the change is passed to the dialog by a direct call
            // with the name of the control.
            dialog->paramChanged("BHSegName_Name");
        }
        dialog->Destroy();
    }
}

} // namespace

BENCHMARK(BM_BHBySegmentCore)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* display = getenv("DISPLAY");
    bool gui = display && *display;
    if (gui) {
        wxApp::SetInstance(new wxApp);
        int wxArgc = 1;
        char name[] = "bench_lumvar_bhbysegment";
        char* wxArgv[] = {name, nullptr};
        // A failed start of wx clears gui as well, and the run falls back to the headless
        // benchmark. wx gets an argument array of its own, leaving argc and argv whole for
        // vtBenchMain.
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
    }
    if (gui) {
        s_frame = new wxFrame(nullptr, wxID_ANY, "bench_lumvar_bhbysegment", wxPoint(0, 0), wxSize(800, 600));
        s_frame->Show();
        benchmark::RegisterBenchmark("BM_BHBySegmentDialog", BM_BHBySegmentDialog)
            ->Arg(1000)
            ->Arg(2000)
            ->Unit(benchmark::kMillisecond);
    } else {
        printf("bench_lumvar_bhbysegment: no display, the dialog benchmark is skipped (run it under xvfb-run)\n");
    }
    const int result =
        vtBenchMain(argc, argv,
                    {{"dialog 2000 / 1000", "BM_BHBySegmentDialog/2000", "BM_BHBySegmentDialog/1000"},
                     {"headless 2000 / 1000", "BM_BHBySegmentCore/2000", "BM_BHBySegmentCore/1000"},
                     {"dialog / headless, 1000", "BM_BHBySegmentDialog/1000", "BM_BHBySegmentCore/1000"},
                     {"dialog / headless, 2000", "BM_BHBySegmentDialog/2000", "BM_BHBySegmentCore/2000"}});
    if (gui) {
        // Only reached when wx was started, since there is otherwise no frame or application to
        // take down.
        s_frame->Destroy();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}

// The corrective action dialog on a component whose first build step erects the two middle segments of 100 or 400,
// so that every other joint gets a page (about as many pages as segments): building the dialog, showing it and one
// Update, against the model work the dialog does (copy of the component, previews, the page checks) without a
// window. Both should grow linearly: 4 times the segments within 4.5 times the time. Runs under Xvfb (xvfb-run).
#include "bench_ratio.h"
#include "hr_bench_project.h"
#include "model/hr_data.h"
#include "model/hr_sequence.h"
#include "model/hr_shims.h"
#include "shims/hr_actiondialog.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

wxFrame* s_frame = nullptr;

// n segments of the file benchmarks' component; the two middle ones erected and surveyed (AsBuilt).
std::unique_ptr<HrvData> makeProject(int n) {
    auto model = std::make_unique<HrvData>();
    AComponent* compo = model->addComponent(hrbench::makeComponent("C", n));
    HRConstrSeqRaw raw;
    raw.resize(2, n + 1);
    const std::string rows[2][4] = {{"1", "a", std::to_string(n / 2), std::to_string(n / 2 + 1)},
                                    {"2", "b", "1", std::to_string(n)}};
    for (int i = 0; i < 2; ++i) {
        raw.Stages[i].Day = rows[i][0].c_str();
        raw.Stages[i].Name = rows[i][1].c_str();
        raw.Stages[i].I0 = rows[i][2].c_str();
        raw.Stages[i].I1 = rows[i][3].c_str();
    }
    AIString error;
    if (!validateConstructionSequence(model.get(), compo, raw, error, 0, false, -1))
        std::fprintf(stderr, "bench_hraction: %s\n", error.text());
    const HRBuildStep& step = compo->BuildSteps[0];
    const AIString preview = compo->stepStateName("Preview", 0), asBuilt = compo->stepStateName("AsBuilt", 0);
    for (int k = step.SegA; k <= step.SegB; ++k) {
        HRSegment* seg = compo->segment(k);
        seg->getOrCreateState(asBuilt.text(), nullptr)
            ->setMovedCopyOf(*seg->findSegState(preview.text()), CPLocSystem3D());
    }
    compo->addStateItem(asBuilt.text(), nullptr);
    compo->makePreview(0);
    return model;
}

void BM_ActionDialog(benchmark::State& state) {
    std::unique_ptr<HrvData> model = makeProject(static_cast<int>(state.range(0)));
    AComponent* compo = model->componentAt(0);
    AiSizePos place;
    place.width = 1000;
    place.height = 700;
    for (auto _ : state) {
        auto* dialog = new HrvActionDialog(s_frame, model.get(), compo, 0, &place, false);
        dialog->setRemembered(wxSize(place.width, place.height), wxDefaultPosition);
        dialog->buildLayout();
        dialog->Show();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        dialog->update();
        if (dialog->jointCount(0) + dialog->jointCount(1) < state.range(0) - 3)
            state.SkipWithError("pages missing");
        dialog->Destroy();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(BM_ActionDialog)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the dialog asks of the model: the working copy, its previews and (at Update) every page's check, twice.
void BM_ActionModel(benchmark::State& state) {
    std::unique_ptr<HrvData> model = makeProject(static_cast<int>(state.range(0)));
    const AComponent* compo = model->componentAt(0);
    const std::vector<HRShimRow> rows(3);
    for (auto _ : state) {
        AComponent work;
        work.assign(*compo);
        work.makePreview(0);
        for (int pass = 0; pass < 2; ++pass)
            for (int j = 0; j < work.jointCount(); ++j) {
                HRShimJoint joint;
                joint.Def = work.joint(j);
                joint.Bridge = work.segment(j);
                joint.NewSeg = work.segment(j + 1);
                joint.Side = 1;
                AIString error;
                benchmark::DoNotOptimize(hrCheckShimSystem(joint, rows, error));
            }
        work.makePreview(0);
        benchmark::DoNotOptimize(work.segmentCount());
    }
}
BENCHMARK(BM_ActionModel)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "bench_hraction: wx could not start (run it under xvfb-run)\n");
        return 1;
    }
    wxLog::EnableLogging(false);
    s_frame = new wxFrame(nullptr, wxID_ANY, "bench");

    const int result = vtBenchMain(
        argc, argv,
        {{"action dialog: 400 / 100 segments", "BM_ActionDialog/400/iterations:3", "BM_ActionDialog/100/iterations:3"},
         {"model work: 400 / 100 segments", "BM_ActionModel/400", "BM_ActionModel/100"},
         {"dialog / model work, 400 segments", "BM_ActionDialog/400/iterations:3", "BM_ActionModel/400"}});
    s_frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// lumVar's general report (every page kind on) and the casting-yard DXF over generated projects of 500 and 2,000
// post-cast surveyed segments (10 sub-segments, 40 control points, one survey and one tape measurement each). The
// report's time per segment at 2,000 against 500 shows how it grows; the DXF is measured against fprintf of the
// same lines into a file in the same run.
#include "bench_ratio.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "model/tests/cy_transfer_fixture.h"
#include "print/cy_castyarddxf.h"
#include "print/cy_generalreport.h"

#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times the general report and the yard drawing on generated projects, with a plain fprintf loop
// as the yardstick for the drawing. main builds both projects and reads back both sets of drawing
// lines before anything is measured. The fprintf benchmark does not invent its data: dxfLines
// writes the real drawing once, splits it into texts and numbers, and keeps them in memory. The
// ratios are worked out in main from the times the reporter has collected, looked up by full
// benchmark name.
constexpr int kSubs = 10;
constexpr int kPointsPerSub = 4;

// Gives a segment the data that the survey and tape pages need. It expects at least kSubs
// sub-segments, with a control point in the first and in the last, because the tape runs between
// those two.
void castAndSurvey(FinSegment& segment) {
    segment.m_state = FinSegState_PostCastSurvey;
    segment.m_sysCastSO = segment.m_sysCastCC;
    segment.m_sysCastAC = segment.m_sysCastCC;
    PostCastSurvey* survey = segment.m_segSurveys.appendNew();
    survey->m_name = "Post 1";
    survey->m_surStaName = "Casting Yard";
    for (int s = 0; s < segment.countSub(); ++s)
        for (ControlPoint3D& cp : segment.sub(s).m_cps) {
            // The measured position is the planned one moved by 1 mm, -2 mm and 0.5 mm if the unit
            // is metres, so the errors are small but not zero.
            cp.m_posLocal2 = cp.m_posLocal;
            cp.m_posReal = cp.m_posLocal + AiPoint3D(0.001, -0.002, 0.0005);
            // Survey points are appended in the order of sub-segments and control points, one for
            // each: 10 x 4 = 40.
            survey->m_points.append()->m_posReal = cp.m_posReal;
        }
    TapeMeas* tape = segment.m_tapeMeas.appendNew();
    tape->m_nameP1 = segment.sub(0).m_cps.first()->item.m_name;
    tape->m_nameP2 = segment.sub(kSubs - 1).m_cps.first()->item.m_name;
    tape->m_validState = 1;
    tape->m_distSetOut = tape->m_distAsCast = tape->m_distUser = 2.7;
}

// Builds a transfer document in memory and loads it through the model's own reader. The sequence
// refers to segments by index, so both are made in the same loop.
std::unique_ptr<CYCumulData> makeProject(int segments) {
    CYTransferFixture doc;
    doc.addBridge("B");
    AIXmlDomTag* group = doc.addGroup("G");
    AIXmlDomTag* seq = doc.addSequence("Up", {});
    for (int i = 0; i < segments; ++i) {
        seq->addChildTag("Segment", nullptr)->addAttribute("Index", i);
        AIXmlDomTag* seg = cyAddGeneratedSegment(group, i, kSubs, kPointsPerSub);
        for (int s = 0; s < kSubs; ++s)
            for (int end = 0; end < 2; ++end)
                CYTransferFixture::addOutline(seg, s, end,
                                              {AiPoint3D(0, -1, 0), AiPoint3D(0, 1, 0), AiPoint3D(0, 1, 1)});
    }
    std::unique_ptr<CYCumulData> model(new CYCumulData);
    model->getSegFromTransferFile(doc.root());
    AIStringList tags;
    // The tag joins the names of the bridge, the group and the sequence added above and must
    // change with them.
    tags.append("B: G: Up", -1);
    AIString error;
    model->applyCastingSequences(tags, AIStringList(), error);
    // Walks the casting yard, so it has to follow the casting sequences: segments that are not in
    // the yard by then get no survey.
    for (FinSegment* segment : model->m_castYard.m_segments)
        castAndSurvey(*segment);
    CYSettings& settings = model->m_settings;
    settings.OutCastingErr = settings.OutTapeMeas = settings.OutPreCastSurv = settings.OutPostCastSurv = 1;
    return model;
}

// The log is silenced while a project is built; later calls for the same size return the stored
// model.
CYCumulData& project(int segments) {
    static std::map<int, std::unique_ptr<CYCumulData>> made;
    std::unique_ptr<CYCumulData>& model = made[segments];
    if (!model) {
        wxLogNull noLog;
        model = makeProject(segments);
    }
    return *model;
}

// Process id, size and name keep parallel runs and the benchmarks apart: id 123 with 500 segments
// gives /tmp/vt_bench_123_500_yard.dxf.
std::string benchFile(const char* name, int segments) {
    return "/tmp/vt_bench_" + std::to_string(getpid()) + "_" + std::to_string(segments) + "_" + name;
}

void BM_PrintGeneral(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    CYCumulData& model = project(segments);
    wxLogNull noLog;
    for (auto _ : state) {
        // The report lives inside the loop, so freeing its pages is timed as well.
        AiReport report;
        printGeneral(model, report, "2026.12.12");
        benchmark::DoNotOptimize(report.m_pages.count());
    }
    // The page count comes from one more report made after the timed loop, so counting adds
    // nothing to the measurement.
    state.counters["pages"] = [&] {
        AiReport report;
        printGeneral(model, report, "2026.12.12");
        return report.m_pages.count();
    }();
}

void BM_CastYardDxf(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    CYCumulData& model = project(segments);
    const std::string path = benchFile("yard.dxf", segments);
    wxLogNull noLog;
    for (auto _ : state)
        if (!cyWriteCastYardDxf(model, AIString(path.c_str())))
            state.SkipWithError("write failed");
    unlink(path.c_str());
}

// The drawing's lines: group codes, texts, and numbers with their count of decimals, to be written again with
// fprintf as the writer would format them.
struct DxfLine {
    bool number;
    // Digits after the point; used for numbers only.
    int decimals;
    double value;
    std::string text;
};

const std::vector<DxfLine>& dxfLines(int segments) {
    static std::map<int, std::vector<DxfLine>> made;
    std::vector<DxfLine>& lines = made[segments];
    // An empty list means not read yet. References handed out earlier stay valid, since a std::map
    // does not move its values when another size is added.
    if (!lines.empty())
        return lines;
    const std::string path = benchFile("lines.dxf", segments);
    {
        wxLogNull noLog;
        cyWriteCastYardDxf(project(segments), AIString(path.c_str()));
    }
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        DxfLine out{false, 0, 0.0, line};
        const char* dot = std::strchr(line.c_str(), '.');
        char* end = nullptr;
        const double value = std::strtod(line.c_str(), &end);
        // A number needs a point and must be consumed to the end of the line. "12.500" has its
        // point at index 2, so 6 - 2 - 1 = 3 decimals, and it prints as 12.500 again. A group code
        // such as "10" has no point and stays text.
        if (dot && end && *end == '\0' && end != line.c_str()) {
            out.number = true;
            out.decimals = static_cast<int>(line.size() - (dot - line.c_str()) - 1);
            out.value = value;
        }
        lines.push_back(out);
    }
    unlink(path.c_str());
    return lines;
}

// Reference: the same lines with fprintf into a file, numbers formatted from their values.
void BM_FprintfDxf(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    const std::vector<DxfLine>& lines = dxfLines(segments);
    const std::string path = benchFile("plain.dxf", segments);
    for (auto _ : state) {
        // Opening and closing are timed too; fclose writes out what is still buffered, so the loop
        // pays for the whole file.
        FILE* f = std::fopen(path.c_str(), "w");
        for (const DxfLine& line : lines)
            if (line.number)
                std::fprintf(f, "%.*lf\n", line.decimals, line.value);
            else
                std::fprintf(f, "%s\n", line.text.c_str());
        std::fclose(f);
    }
    unlink(path.c_str());
}

// MinTime adds /min_time:2.000 to the benchmark's name, and main looks the times up by that full
// name; changing the time here means changing it there.
BENCHMARK(BM_PrintGeneral)->Arg(500)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CastYardDxf)->Arg(500)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FprintfDxf)->Arg(500)->Arg(2000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Built up front so that the large allocations do not fall between two measurements.
    project(500);
    project(2000);
    dxfLines(500);
    dxfLines(2000);
    benchmark::Initialize(&argc, argv);
    VtRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives 0 for a benchmark that did not run, for example when a filter on the command line left
    // it out; the checks below then avoid dividing by it.
    auto time = [&reporter](const char* name) {
        auto it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double general500 = time("BM_PrintGeneral/500/min_time:2.000");
    const double general2000 = time("BM_PrintGeneral/2000/min_time:2.000");
    // Times are divided by their segment counts first: 400 ms at 500 and 2400 ms at 2000 are 0.8
    // and 1.2 ms per segment, a ratio of 1.50. Linear growth gives 1.00.
    if (general500 > 0)
        std::printf("ratio %-40s %6.2f\n", "report per segment 2000 / 500", (general2000 / 2000) / (general500 / 500));
    for (const char* n : {"500", "2000"}) {
        const double ours = time((std::string("BM_CastYardDxf/") + n + "/min_time:2.000").c_str());
        const double plain = time((std::string("BM_FprintfDxf/") + n + "/min_time:2.000").c_str());
        if (plain > 0)
            std::printf("ratio %-40s %6.2f\n", (std::string("dxf / fprintf (") + n + ")").c_str(), ours / plain);
    }
    benchmark::Shutdown();
    return 0;
}

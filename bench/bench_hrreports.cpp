// hastRove's reports: the base-assembly DXF of 2,000 segments (10 control points, 5 outlines of 20 points, a global
// point and a global line each) beside the same DXF writer calls made directly (the ratio should stay within 1.2),
// and the all-shims report of 50 and 200 joints (linear: the ratio 200 / 50 should stay within 4.5).
#include "bench_ratio.h"

#include "ai_report.h"
#include "dxf/ai_dxfwriter.h"
#include "frame/hr_basedxf.h"
#include "frame/hr_shimreport.h"
#include "model/hr_data.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// makeModel supplies the input for all three benchmarks, always before the timed loop. The two DXF
// runs draw the state named here, one through the exporter and one by calling the writer for each
// entity, and both write to the path from outputPath and remove the file afterwards. The shim run
// lists the pages of the model and fills one report page for each. No window system is needed, so
// main only passes on the ratio rows.
const char* const kState = "AsBuilt";

// The process id keeps two runs at the same time from writing to one file.
std::string outputPath() {
    return "/tmp/bench_hrreports_" + std::to_string(getpid()) + ".dxf";
}

// One component of n segments in state kState (and SetOut for the sketch), every joint active, the first stage on
// segment 0 so that every joint gets a page.
std::unique_ptr<HrvData> makeModel(int segments) {
    auto model = std::make_unique<HrvData>();
    auto compo = std::make_unique<AComponent>();
    compo->Name = "Bench";
    compo->setSegmentCount(segments);
    compo->ViewInfo.ViewStateBase = kState;
    for (int i = 0; i < segments; ++i) {
        HRSegment* seg = compo->segment(i);
        seg->Name = ("S" + std::to_string(i)).c_str();
        seg->StationSt = 3.0 * i;
        seg->StationEn = 3.0 * i + 3.0;
        // Both states get the same geometry, so the loop body must not depend on the name.
        for (const char* name : {kState, "SetOut"}) {
            HRSegState* state = seg->createSegState(name);
            state->SysStart = CPLocSystem3D();
            state->SysStart.origin = AiPoint3D(seg->StationSt, 0, 0);
            state->SysEnd = CPLocSystem3D();
            state->SysEnd.origin = AiPoint3D(seg->StationEn, 0, 0);
            for (int p = 0; p < 10; ++p) {
                HRSegPoint point;
                point.Name = ("P" + std::to_string(p)).c_str();
                // Even points lie on the start face and odd ones on the end face, and Station
                // below follows the same rule. P7 of segment 0 gets x = 3, y = 7 * 0.3 - 1.5 = 0.6
                // and z = (7 % 3) * 0.5 = 0.5.
                point.Pos = AiPoint3D(seg->StationSt + (p % 2) * 3.0, p * 0.3 - 1.5, (p % 3) * 0.5);
                point.Station = p % 2 ? seg->StationEn : seg->StationSt;
                state->Points.push_back(point);
            }
            HRSubSegment sub;
            sub.StationSt = seg->StationSt;
            sub.StationEn = seg->StationEn;
            for (int o = 0; o < 5; ++o) {
                std::vector<HROutlinePair> outline;
                for (int k = 0; k < 20; ++k) {
                    const double y = -3 + 0.3 * k, z = o * 0.2 + (k % 4) * 0.1;
                    // A pair holds the same outline point at both ends of the segment, so the edge
                    // between them runs along x, 3 long. y goes from -3 to 2.7 over the 20 points.
                    outline.push_back({AiPoint3D(seg->StationSt, y, z), AiPoint3D(seg->StationEn, y, z)});
                }
                sub.Boundaries.push_back(outline);
            }
            // All five outlines are boundaries of a single sub-segment, which is why writerDirect
            // reads Outlines[0] alone.
            state->Outlines.push_back(sub);
            HRGlobPoint g;
            g.Name = "G";
            g.Pos = AiPoint3D(seg->StationSt, 5, 0);
            state->GlobPoints.push_back(g);
            HRGlobLine line;
            line.Name = "L";
            line.Pos0 = AiPoint3D(seg->StationSt, 6, 0);
            line.Pos1 = AiPoint3D(seg->StationEn, 6, 0);
            state->GlobLines.push_back(line);
        }
    }
    // n segments have n - 1 joints between them.
    for (int j = 0; j < segments - 1; ++j)
        compo->joint(j)->Active = 1;
    HRBuildStep step;
    step.SegA = step.SegB = 0;
    compo->BuildSteps.push_back(step);
    // The component is handed over here and compo is empty afterwards, so everything must be set
    // on it before this line.
    model->addComponent(std::move(compo));
    return model;
}

AiDxfPoint3D dxf(const AiPoint3D& p) {
    return AiDxfPoint3D{p.x, p.y, p.z};
}

void baseDxf(benchmark::State& state) {
    const std::unique_ptr<HrvData> model = makeModel(2000);
    const std::string path = outputPath();
    for (auto _ : state) {
        HRBaseAssemblyDxf exporter(*model);
        if (!exporter.write(path.c_str()))
            state.SkipWithError("write failed");
    }
    std::remove(path.c_str());
}

// The same entities through the writer, without the exporter's walk over the model.
void writerDirect(benchmark::State& state) {
    const std::unique_ptr<HrvData> model = makeModel(2000);
    const AComponent& compo = *model->componentAt(0);
    const std::string path = outputPath();
    for (auto _ : state) {
        AiDxfWriter writer;
        // The numbers match the reach of the model in x and y: 2,000 segments of 3 end at 6000,
        // the outlines begin at y = -3 and the global lines lie at y = 6. They need changing along
        // with makeModel.
        writer.writeHeader(AIString(path.c_str()), 0, -3, 6000, 6, "HastRove");
        // The layer is added before the tables are closed, and the entities that use its index
        // come after.
        const int layer = writer.addLayer(AIString("dummyLayer"));
        writer.writeTablesEnd();
        for (int i = 0; i < compo.segmentCount(); ++i) {
            // The result is used without a null check; this relies on makeModel having created
            // kState in every segment.
            const HRSegState* s = compo.segment(i)->findSegState(kState);
            for (const auto& line : s->Outlines[0].Boundaries)
                for (size_t k = 0; k < line.size(); ++k) {
                    // One line joins the two ends of each pair, and from the second pair on two
                    // more join it to the pair before. An outline of 20 points gives 20 + 2 * 19 =
                    // 58 lines, the five of a segment 290.
                    writer.addLine(dxf(line[k].Start), dxf(line[k].End), layer);
                    if (k > 0) {
                        writer.addLine(dxf(line[k - 1].Start), dxf(line[k].Start), layer);
                        writer.addLine(dxf(line[k - 1].End), dxf(line[k].End), layer);
                    }
                }
            writer.addText(dxf(s->Points[0].Pos), compo.segment(i)->Name, layer, 0.5);
        }
        for (int i = 0; i < compo.segmentCount(); ++i) {
            const HRSegState* s = compo.segment(i)->findSegState(kState);
            for (const HRSegPoint& p : s->Points) {
                writer.addText(dxf(p.Pos), p.Name, layer, 0.5);
                writer.addCircle(dxf(p.Pos), layer);
            }
        }
        for (int i = 0; i < compo.segmentCount(); ++i) {
            const HRSegState* s = compo.segment(i)->findSegState(kState);
            writer.addText(dxf(s->GlobPoints[0].Pos), s->GlobPoints[0].Name, layer, 0.5);
            writer.addCircle(dxf(s->GlobPoints[0].Pos), layer);
            // Each end of the global line gets a text and a circle. With the outlines, the segment
            // name, the points and the global point, a segment comes to 290 + 1 + 20 + 2 + 4 = 317
            // entities.
            for (const AiPoint3D& p : {s->GlobLines[0].Pos0, s->GlobLines[0].Pos1}) {
                writer.addText(dxf(p), AIString("L_1"), layer, 0.5);
                writer.addCircle(dxf(p), layer);
            }
        }
        if (!writer.finish())
            state.SkipWithError("write failed");
    }
    std::remove(path.c_str());
}

void shimReport(benchmark::State& state, int joints) {
    // One segment more than joints, so that the benchmark's argument is the number of joints.
    const std::unique_ptr<HrvData> model = makeModel(joints + 1);
    AComponent& compo = *model->componentAt(0);
    AiReport report;
    for (auto _ : state) {
        hrStartShimReport(report, true, "Bench", 2026, 1, 2);
        // Each reference names a joint by index, a segment and a side, and gets a page of its own.
        for (const HRShimPageRef& ref : hrShimPages(*model, true))
            hrWriteShimPage(*model, compo, report.appendPage(), *compo.joint(ref.joint), ref.segment, ref.side);
        benchmark::DoNotOptimize(report.m_pages.count());
    }
}

} // namespace

BENCHMARK(baseDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(writerDirect)->Unit(benchmark::kMillisecond);
// The registered name is the function and the case, here shimReport/joints50, and the ratio rows
// in main must spell it that way.
BENCHMARK_CAPTURE(shimReport, joints50, 50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shimReport, joints200, 200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return vtBenchMain(argc, argv,
                       {{"base dxf / writer direct", "baseDxf", "writerDirect"},
                        {"shims 200 / 50 joints", "shimReport/joints200", "shimReport/joints50"}});
}

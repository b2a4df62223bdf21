// Casting a chained sequence segment by segment, as the casting step does: the pre-segment's points measured after
// casting (the stored ones moved a few centimetres and tenths of a degree), the match-cast fit on the step's working
// copy, its cast data copied into the project's segment, and the successor set out again. Segments of 10
// sub-segments and 40 control points; the time of one segment in a project of 2,000 segments is measured against
// that in a project of 500 (the reference): the step must not grow with the project.
#include "bench_ratio.h"

#include "model/cy_cumuldata.h"
#include "model/cy_report.h"
#include "model/tests/cy_segchain_fixture.h"

#include <wx/log.h>

#include <vector>

namespace {

const int SubSegmentCount = 10;

struct CastingChain {
    explicit CastingChain(int count) : work(3.0, SubSegmentCount, 0) {
        CPLocSystem3D start;
        for (int i = 0; i < count; ++i) {
            FinSegment* seg = new FinSegment(3.0, SubSegmentCount, i + 1);
            project.m_castYard.m_segments.append(seg);
            cyTestLaySegment(*seg, start, 3.0, 0.002 * ((i % 7) - 3), i == 0 ? FinSegType_BaseUp : FinSegType_BuiltUp);
            seg->m_name.appendFormat("Seg_%04d", i + 1);
            seg->m_finSegPre = segments.empty() ? nullptr : segments.back();
            start = seg->m_sysCCEnd;
            segments.push_back(seg);
        }
        segments[0]->setBaseCastDirection(true);
        cyTestCastAsSetOut(*segments[0], CPLocSystem3D());
        project.updateSuccessorsOf(segments[0], -1);
    }

    // Casts segment i (1 and above): its pre-segment is cast, so it is set out.
    void cast(int i) {
        FinSegment& seg = *segments[i];
        work.copyCastData(&seg);
        work.m_finSegPre = seg.m_finSegPre;
        work.m_segIndex = seg.m_segIndex;
        for (CpPosPreSeg& r : work.m_cpPosPreSegAll)
            r.m_posReal = cpLocalToGlobal(r.m_pos, motion);
        for (int k = 0; k < work.countSub(); ++k)
            for (ControlPoint3D& cp : work.sub(k).m_cps)
                cp.m_posReal = cp.m_posLocal2;
        CYCastReport report;
        work.fitToPreSystem(report, "cast");
        seg.copyCastData(&work);
        seg.m_state = FinSegState_AsCast;
        project.updateSuccessorsOf(&seg, -1);
    }

    CYCumulData project;
    std::vector<FinSegment*> segments; // owned by the project
    FinSegment work;
    CPLocSystem3D motion = cyTestSmallMotion();
};

void BM_CastSegment(benchmark::State& state) {
    wxLogNull noLog; // the fit logs every segment
    CastingChain chain(static_cast<int>(state.range(0)));
    const int count = static_cast<int>(chain.segments.size());
    int i = 1;
    for (auto _ : state) {
        chain.cast(i);
        i = i + 1 < count ? i + 1 : 1;
    }
    benchmark::DoNotOptimize(chain.segments.back()->m_sysSOStart);
}
BENCHMARK(BM_CastSegment)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// What of the step grows with the project: the search for the cast segment's successors over the segment list
// (here the last segment, which has none).
void BM_FindSuccessors(benchmark::State& state) {
    CastingChain chain(static_cast<int>(state.range(0)));
    for (auto _ : state)
        chain.project.updateSuccessorsOf(chain.segments.back(), -1);
}
BENCHMARK(BM_FindSuccessors)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

VT_BENCH_MAIN({{"cast one segment: 2,000 vs 500 segments", "BM_CastSegment/2000", "BM_CastSegment/500"}})

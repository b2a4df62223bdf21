// Copying and freeing 2,000 segments (10 sub-segments, 40 control points, a pre-cast and a post-cast survey of 40
// points each, names of the kind the transfer gives) with FinSegment::assign, against the same records held in
// std::vector and std::string, copied and freed in the same run.
#include "bench_ratio.h"

#include "cy_finsegment.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const int SegmentCount = 2000;
const int SubSegmentCount = 10;
const int PointsPerSubSegment = 4;
const int PointCount = SubSegmentCount * PointsPerSubSegment;

std::string pointName(int i) {
    return "CP_" + std::to_string(i / PointsPerSubSegment) + "_" + std::to_string(i);
}

FinSegment* makeSource() {
    FinSegment* seg = new FinSegment(3.5, SubSegmentCount, 1);
    seg->m_name = "Bridge1_Seg_001";
    seg->m_baseName = "Seg_001";
    for (int i = 0; i < PointCount; ++i) {
        ControlPoint3D* cp = seg->sub(i / PointsPerSubSegment).m_cps.appendNew();
        cp->m_name = pointName(i).c_str();
        cp->m_segPos = i % 2;
        cp->m_posLocal = AiPoint3D(i, 1, 2);
        cp->m_posGlobal = AiPoint3D(i, 3, 4);
    }
    PreCastSurvey* pre = seg->m_preCastSurveys.appendNew();
    pre->m_name = "PreCast_1";
    PostCastSurvey* post = seg->m_segSurveys.appendNew();
    post->m_name = "PostCast_1";
    for (int i = 0; i < PointCount; ++i) {
        pre->m_points.append()->m_posReal = AiPoint3D(i, 0, 0);
        post->m_points.append()->m_posReal = AiPoint3D(0, i, 0);
    }
    return seg;
}

// ---- the reference: the same records in standard containers -----------------------------------------------------

struct RefControlPoint {
    std::string name;
    int segPos = 0;
    AiPoint3D posGlobal, posLocal, posLocal2, posReal;
    int jointMarker = 0, posRealSkipped = 0, fitTo = 0;
    double station = 0;
    unsigned char generated = 0;
};

struct RefSubSegment {
    std::vector<RefControlPoint> cps;
    double stationSt = 0, stationEn = 0;
};

struct RefSurveyPoint {
    int skip = 0;
    AiPoint3D posReal, weight;
};

struct RefSurvey {
    std::string name, station, comment;
    std::vector<RefSurveyPoint> points;
};

struct RefSegment {
    std::string name, baseName, mouldName, surveName, jointBHName;
    std::vector<RefSubSegment> subSegs;
    std::vector<RefSurvey> preCast, postCast;
};

RefSegment* makeReference(const FinSegment& source) {
    RefSegment* ref = new RefSegment;
    ref->name = source.m_name.text();
    ref->baseName = source.m_baseName.text();
    ref->mouldName = source.m_mouldName.text();
    ref->surveName = source.m_surveName.text();
    ref->jointBHName = source.m_jointBHName.text();
    ref->subSegs.resize(SubSegmentCount);
    for (int s = 0; s < SubSegmentCount; ++s)
        for (const ControlPoint3D& cp : source.sub(s).m_cps) {
            RefControlPoint r;
            r.name = cp.m_name.text();
            r.posLocal = cp.m_posLocal;
            ref->subSegs[s].cps.push_back(r);
        }
    for (int k = 0; k < 2; ++k) {
        RefSurvey survey;
        survey.name = k ? "PostCast_1" : "PreCast_1";
        survey.points.resize(PointCount);
        (k ? ref->postCast : ref->preCast).push_back(survey);
    }
    return ref;
}

void BM_FinSegmentAssign(benchmark::State& state) {
    std::unique_ptr<FinSegment> source(makeSource());
    for (auto _ : state) {
        FinSegmentList list;
        for (int i = 0; i < SegmentCount; ++i) {
            FinSegment* seg = new FinSegment(1.0, SubSegmentCount, i + 1);
            list.append(seg);
            seg->assign(*source);
        }
        benchmark::DoNotOptimize(list.last()->item->sub(9).m_cps.count());
        cyFreeSegmentList(list);
    }
}
BENCHMARK(BM_FinSegmentAssign)->Unit(benchmark::kMillisecond);

void BM_StdSegmentCopy(benchmark::State& state) {
    std::unique_ptr<FinSegment> source(makeSource());
    std::unique_ptr<RefSegment> reference(makeReference(*source));
    for (auto _ : state) {
        std::vector<std::unique_ptr<RefSegment>> list;
        for (int i = 0; i < SegmentCount; ++i) {
            list.emplace_back(new RefSegment);
            *list.back() = *reference;
        }
        benchmark::DoNotOptimize(list.back()->subSegs[9].cps.size());
        list.clear();
    }
}
BENCHMARK(BM_StdSegmentCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vtBenchMain(argc, argv, {{"FinSegment::assign and free / std", "BM_FinSegmentAssign", "BM_StdSegmentCopy"}});
}

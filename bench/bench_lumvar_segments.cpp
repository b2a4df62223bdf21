// Copying and freeing 2,000 segments (10 sub-segments, 40 control points, a pre-cast and a post-cast survey of 40
// points each, names of the kind the transfer gives) with FinSegment::assign, against the same records held in
// std::vector and std::string, built, copied and freed in the same run: once with every field FinSegment has (texts,
// lists, systems, the preparation sheet), once with the filled fields alone (names, control points, surveys).
// Both sides are dominated by the allocator: one node and one 128-byte text buffer per record here, one block
// per vector and short texts inside std::string there.
#include "bench_ratio.h"

#include "model/cy_finsegment.h"

#include <malloc.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds one filled FinSegment, translates it into plain standard-library records and times how
// long copies of each take to make and free. makeSource fills the segment, makeReference carries
// its names and control points over to a RefSegment, and makeLeanReference strips that down to a
// RefLeanSegment. Each benchmark prepares its template before the timed loop; each pass of the
// loop then creates SegmentCount copies and releases them. main pairs the timings by benchmark
// name, so a renamed benchmark must be renamed there too.
const int SegmentCount = 2000;
const int SubSegmentCount = 10;
const int PointsPerSubSegment = 4;
const int PointCount = SubSegmentCount * PointsPerSubSegment;

// Joins the sub-segment index and the running point index: i = 13 gives 13 / 4 = 3, so the name is
// CP_3_13. The second number alone keeps the names distinct.
std::string pointName(int i) {
    return "CP_" + std::to_string(i / PointsPerSubSegment) + "_" + std::to_string(i);
}

// Returns a new segment that the caller owns; the benchmarks hold it in a unique_ptr. The
// reference builders rely on its SubSegmentCount sub-segments and on the one survey of each kind.
FinSegment* makeSource() {
    FinSegment* seg = new FinSegment(3.5, SubSegmentCount, 1);
    seg->m_name = "Bridge1_Seg_001";
    seg->m_baseName = "Seg_001";
    for (int i = 0; i < PointCount; ++i) {
        // The same division as in pointName: points 0 to 3 go to sub-segment 0, points 36 to 39 to
        // sub-segment 9. PointCount is the product of the two constants, so the index stays below
        // SubSegmentCount.
        ControlPoint3D* cp = seg->sub(i / PointsPerSubSegment).m_cps.appendNew();
        cp->m_name = pointName(i).c_str();
        // Alternates 0 and 1, which gives every sub-segment two points of each value.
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

// ---- the reference: the same records, lists as std::vector, texts as std::string ----------------------------------

struct RefControlPoint {
    std::string name;
    int segPos = 0;
    AiPoint3D posGlobal, posLocal, posLocal2, posReal;
    int jointMarker = 0, posRealSkipped = 0, fitTo = 0;
    double station = 0;
    unsigned char generated = 0;
};

// One inner vector per polyline. The reference leaves these empty, so they add to the size of a
// record but no heap block to its copy.
typedef std::vector<std::vector<AiPoint3D>> RefOutline;

struct RefSubSegment {
    std::vector<RefControlPoint> cps;
    RefOutline outlineSt;
    AiPoint3D cornerSt1, cornerSt2;
    RefOutline outlineEn;
    AiPoint3D cornerEn1, cornerEn2;
    double stationSt = 0, stationEn = 0;
};

struct RefNamedPos {
    std::string name;
    int skipped = 0;
    AiPoint3D pos[3];
};

struct RefLine {
    std::string name, pipeName;
    int skipped = 0, soSkipped = 0;
    AiPoint3D pos[11];
};

struct RefPreSegPoint {
    std::string name;
    int segPos = 0, segIndex = 0, subSeg = 0, skipped = 0;
    AiPoint3D pos, posReal;
    double station = 0;
};

struct RefSurveyPoint {
    int skip = 0;
    AiPoint3D posReal, weight;
};

struct RefReportInfo {
    std::string crew[3], team[3], timeStamp, comment;
    double temperature = 20, humidity = 50, atmoPres = 1013.25;
};

// Used by both references. The lean one therefore also copies the system, the report info and the
// three empty lists of each survey.
struct RefSurvey {
    std::string name, station, comment;
    CPLocSystem3D sys;
    std::vector<RefSurveyPoint> points;
    std::vector<RefSurveyPoint> globPoints, globLines, targLines;
    RefReportInfo reportInfo;
};

struct RefPage {
    std::string header;
    std::vector<int> lists[7];
    double resolution = 1;
    int height = 0;
};

struct RefTapeMeas {
    int validState = 0;
    std::string p1, p2;
    double dist[3] = {0, 0, 0};
};

// Fields that makeReference does not set keep the defaults given here. They still count in the
// comparison, because copy assignment visits every member, empty vectors and strings included.
struct RefSegment {
    std::vector<RefSubSegment> subSegs;
    int ints[16] = {};
    std::string mouldName = "Local", surveName = "Casting Yard", jointBHName = "Primitive";
    std::string jointBHAlignNames[3];
    double scalars[8] = {};
    CPLocSystem3D systems[16];
    // Sized by the model's own constant, as the pages are below, so the reference grows with the
    // model when that constant changes.
    CPFullSystem3D displaySystems[kCyDisplaySystemCount];
    AiPoint3D points[8];
    std::vector<RefNamedPos> jointBH, bhMould, slMould, globPoints, addPoints, topoHintsSt, topoHintsEn;
    std::vector<RefLine> globLines, targLines;
    std::vector<RefPreSegPoint> preSeg, longLinePreSeg;
    std::string name, baseName, surNameToSOCh;
    double length = 0;
    int pageCount = 0;
    RefPage pages[kCyPrepToCastPages];
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<RefSurvey> preCast, postCast;
    std::vector<RefTapeMeas> tapeMeas;
    RefReportInfo reportInfo;
};

// Translates the source into standard containers; the caller owns the result. Data added to
// makeSource has to be added here as well, or the two sides no longer copy the same content.
RefSegment* makeReference(const FinSegment& source) {
    RefSegment* ref = new RefSegment;
    ref->name = source.m_name.text();
    ref->baseName = source.m_baseName.text();
    // The sub-segments must exist before the loop below indexes them.
    ref->subSegs.resize(SubSegmentCount);
    for (int s = 0; s < SubSegmentCount; ++s)
        for (const ControlPoint3D& cp : source.sub(s).m_cps) {
            RefControlPoint r;
            r.name = cp.m_name.text();
            r.segPos = cp.m_segPos;
            r.posLocal = cp.m_posLocal;
            r.posGlobal = cp.m_posGlobal;
            ref->subSegs[s].cps.push_back(r);
        }
    // Pass 0 fills the pre-cast list, pass 1 the post-cast list, with the names makeSource uses.
    for (int k = 0; k < 2; ++k) {
        RefSurvey survey;
        survey.name = k ? "PostCast_1" : "PreCast_1";
        // Only the number of points is matched and their coordinates keep the defaults: the work
        // of a copy depends on the count, not on the values.
        survey.points.resize(PointCount);
        (k ? ref->postCast : ref->preCast).push_back(survey);
    }
    return ref;
}

// The populated part alone: names, control points and surveys.
struct RefLeanSegment {
    std::string name, baseName, mouldName = "Local", surveName = "Casting Yard", jointBHName = "Primitive";
    std::vector<std::vector<RefControlPoint>> subSegs;
    std::vector<RefSurvey> preCast, postCast;
};

// Takes its data from the full reference, so both std sides hold equal control points and surveys.
// Of each sub-segment only the control points remain; outlines, corners and stations are dropped.
RefLeanSegment* makeLeanReference(const RefSegment& full) {
    RefLeanSegment* lean = new RefLeanSegment;
    lean->name = full.name;
    lean->baseName = full.baseName;
    for (const RefSubSegment& sub : full.subSegs)
        lean->subSegs.push_back(sub.cps);
    lean->preCast = full.preCast;
    lean->postCast = full.postCast;
    return lean;
}

void BM_FinSegmentAssign(benchmark::State& state) {
    std::unique_ptr<FinSegment> source(makeSource());
    for (auto _ : state) {
        FinSegmentList list;
        for (int i = 0; i < SegmentCount; ++i) {
            // Allocated with the sub-segment count of the source, so that count already matches
            // when assign runs.
            FinSegment* seg = new FinSegment(1.0, SubSegmentCount, i + 1);
            list.append(seg);
            seg->assign(*source);
        }
        // Reads from the last copy, which keeps the compiler from treating the copies as unused.
        // Index 9 is the last of the ten sub-segments and has to follow SubSegmentCount.
        benchmark::DoNotOptimize(list.last()->item->sub(9).m_cps.count());
        // Stands inside the loop, so freeing is part of the measured time. The source is not in
        // this list and survives for the next pass.
        cyFreeSegmentList(list);
    }
}
BENCHMARK(BM_FinSegmentAssign)->Unit(benchmark::kMillisecond);

void BM_StdSegmentCopy(benchmark::State& state) {
    std::unique_ptr<FinSegment> source(makeSource());
    // The FinSegment is needed only to derive the reference; both are built before timing starts.
    std::unique_ptr<RefSegment> reference(makeReference(*source));
    for (auto _ : state) {
        std::vector<std::unique_ptr<RefSegment>> list;
        for (int i = 0; i < SegmentCount; ++i) {
            list.emplace_back(new RefSegment);
            // Mirrors the FinSegment side, where the sub-segments exist before the assignment.
            // With the sizes equal, the vector assigns element by element into its existing block,
            // and new blocks are needed only for the filled lists inside.
            list.back()->subSegs.resize(SubSegmentCount);
            *list.back() = *reference;
        }
        benchmark::DoNotOptimize(list.back()->subSegs[9].cps.size());
        // Destroys the 2,000 records within the timed pass, the counterpart of cyFreeSegmentList.
        list.clear();
    }
}
BENCHMARK(BM_StdSegmentCopy)->Unit(benchmark::kMillisecond);

void BM_StdLeanSegmentCopy(benchmark::State& state) {
    std::unique_ptr<FinSegment> source(makeSource());
    std::unique_ptr<RefSegment> full(makeReference(*source));
    std::unique_ptr<RefLeanSegment> reference(makeLeanReference(*full));
    for (auto _ : state) {
        std::vector<std::unique_ptr<RefLeanSegment>> list;
        for (int i = 0; i < SegmentCount; ++i) {
            list.emplace_back(new RefLeanSegment);
            // The same preparation as in BM_StdSegmentCopy; here each element is itself the vector
            // of control points.
            list.back()->subSegs.resize(SubSegmentCount);
            *list.back() = *reference;
        }
        benchmark::DoNotOptimize(list.back()->subSegs[9].size());
        list.clear();
    }
}
BENCHMARK(BM_StdLeanSegmentCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process: otherwise whichever side runs first pays for the heap growing back after
    // every iteration's frees, and the order of the benchmarks decides the ratio.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Each growth of the heap asks for 64 MiB more than needed, so the loops seldom have to go
    // back to the system for memory.
    mallopt(M_TOP_PAD, 64 << 20);
    return vtBenchMain(
        argc, argv,
        {{"FinSegment::assign and free / std, all fields", "BM_FinSegmentAssign", "BM_StdSegmentCopy"},
         {"FinSegment::assign and free / std, filled fields only", "BM_FinSegmentAssign", "BM_StdLeanSegmentCopy"}});
}

// A straight bridge of generated segments for the 3D view's tests and benchmarks: segment i from x = 4 i, AsCast with
// its control points, outlines, shims and topographic hints, and SetOut a centimetre off as the compare state.
#ifndef HASTROVE_MODEL_TESTS_HR_GENERATED_BRIDGE_H
#define HASTROVE_MODEL_TESTS_HR_GENERATED_BRIDGE_H

#include "model/hr_data.h"

#include <cmath>
#include <vector>

namespace hrtest {

// How much of a segment there is: its outline's polylines and their pairs of points, and whether its AsCast state
// carries a global point and a global line.
struct GeneratedShape {
    int polylines = 2;
    int pairs = 10;
    bool globalItems = false;
};

constexpr double kGeneratedLength = 4.0; // metres
constexpr int kGeneratedPoints = 10;

inline void fillGeneratedSegment(HRSegment& seg, int i, const GeneratedShape& shape = {}) {
    const double x = kGeneratedLength * i;
    seg.Name.appendFormat("S%d", i);
    seg.StationSt = x;
    seg.StationEn = x + kGeneratedLength;
    seg.DirYStart.set(0, 1, 0);
    seg.DirZStart.set(0, 0, 1);
    seg.DirYEnd.set(0, 1, 0);
    seg.DirZEnd.set(0, 0, 1);
    for (HRTopoHint* h : {&seg.TopoHintStart, &seg.TopoHintEnd}) {
        h->HasCent = h->HasF0 = h->HasF1 = 1;
        h->CentLocYZ = AiPoint2D(0, 1);
        h->F0LocYZ = AiPoint2D(-2, 1);
        h->F1LocYZ = AiPoint2D(2, 1);
    }
    HRSegState* st = seg.createSegState("AsCast");
    st->SysStart = CPLocSystem3D();
    st->SysStart.origin.set(x, 0, 0);
    st->SysEnd = CPLocSystem3D();
    st->SysEnd.origin.set(x + kGeneratedLength, 0, 0);
    for (int k = 0; k < kGeneratedPoints; ++k) {
        AIString name;
        name.appendFormat("P%d", k);
        const double s = x + kGeneratedLength * (k + 0.5) / kGeneratedPoints;
        st->Points.push_back({name, AiPoint3D(s, k % 2 ? 2 : -2, 1), s, 0});
    }
    if (shape.globalItems) {
        st->GlobPoints.push_back({"G", AiPoint3D(x + 2, 0, 2), x + 2});
        st->GlobLines.push_back(
            {"L", AiPoint3D(x, 0, 0), AiPoint3D(x + kGeneratedLength, 0, 0), x, x + kGeneratedLength});
    }
    HRSubSegment sub;
    sub.StationSt = x;
    sub.StationEn = x + kGeneratedLength;
    for (int p = 0; p < shape.polylines; ++p) {
        std::vector<HROutlinePair> pairs;
        for (int j = 0; j < shape.pairs; ++j) {
            const double a = 2 * M_PI * (p * shape.pairs + j) / (shape.polylines * shape.pairs);
            pairs.push_back({AiPoint3D(x, 3 * std::cos(a), 1 + std::sin(a)),
                             AiPoint3D(x + kGeneratedLength, 3 * std::cos(a), 1 + std::sin(a))});
        }
        sub.Boundaries.push_back(pairs);
    }
    st->Outlines.push_back(sub);
    for (HRShimPositions* shims : {&st->ShimStart, &st->ShimEnd}) {
        const double face = shims == &st->ShimStart ? x : x + kGeneratedLength;
        shims->Present = 1;
        shims->Pos0St.set(face, -2, 0);
        shims->Pos0En.set(face, -2, 0.01);
        shims->Pos1St.set(face, 2, 0);
        shims->Pos1En.set(face, 2, 0.01);
        shims->Pos2St.set(face, 0, 2);
        shims->Pos2En.set(face, 0, 2.01);
    }
    CPLocSystem3D off;
    off.origin.set(0.0, 0.01, -0.005);
    seg.createSegState("SetOut")->setMovedCopyOf(*st, off);
}

} // namespace hrtest

#endif

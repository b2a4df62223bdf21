// The project the hastRove file benchmarks measure: three components of the given number of segments, each
// segment with 25 states (AsCast, SetOut and construction states moved a little) of 10 control points.
#ifndef VELTRIX_BENCH_HR_BENCH_PROJECT_H
#define VELTRIX_BENCH_HR_BENCH_PROJECT_H

#include "model/hr_data.h"

#include <memory>

namespace hrbench {

// Builds synthetic bridge models in memory, with geometry computed from loop indices, so equal
// arguments give equal projects. Each component is filled by one builder: it completes a segment's
// cast state first, then derives the other states from it. The two project builders differ only in
// whether the segment count applies per component or to the total.
constexpr int kStates = 25;
constexpr int kPoints = 10;

inline std::unique_ptr<AComponent> makeComponent(const char* name, int segments) {
    auto c = std::make_unique<AComponent>();
    c->Name = name;
    c->setSegmentCount(segments);
    CPLocSystem3D move;
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        s->Name.appendFormat("S%d", i + 1);
        s->StationSt = 3.0 * i;
        s->StationEn = 3.0 * i + 3;
        HRSegState* cast = s->createSegState("AsCast");
        cast->SysStart.origin.set(3.0 * i, 0, 0);
        cast->SysEnd.origin.set(3.0 * i + 3, 0, 0);
        for (int p = 0; p < kPoints; ++p) {
            // Points run from 0.1 to 2.62 past the segment's start, so they stay inside its 3-unit
            // length.
            const double x = 3.0 * i + 0.1 + 0.28 * p;
            AIString pn;
            pn.appendFormat("P%d", p + 1);
            cast->Points.push_back({pn, AiPoint3D(x, p % 2 ? 1.2 : -1.2, 0.4), x, 0});
        }
        cast->GlobPoints.push_back({"Axis", AiPoint3D(3.0 * i + 1.5, 0, 0.5), 3.0 * i + 1.5});
        HRSubSegment sub;
        sub.StationSt = 3.0 * i;
        sub.StationEn = 3.0 * i + 3;
        sub.Boundaries.push_back({{AiPoint3D(3.0 * i, 1, 1), AiPoint3D(3.0 * i + 3, 1, 1)}});
        cast->Outlines.push_back(sub);
        // Starts at 1 because AsCast is state 0; k = 2 gives "ConstrSeq 1: D 6 stage 2".
        for (int k = 1; k < kStates; ++k) {
            AIString sn;
            sn.appendFormat(k == 1 ? "SetOut" : "ConstrSeq %d: D %d stage %d", k - 1, 3 * k, k);
            move.origin.set(0.001 * k, 0, 0.002 * k);
            // Copies come after cast is filled, and cast must stay valid while further states are
            // created.
            s->createSegState(sn.text())->setMovedCopyOf(*cast, move);
        }
    }
    // State names are read from segment 0, so a component needs at least one segment.
    for (int k = 0; k < kStates; ++k)
        c->addStateItem(c->segment(0)->stateAt(k)->StateName.text(), nullptr);
    return c;
}

inline std::unique_ptr<HrvData> makeProject(int segments) {
    auto h = std::make_unique<HrvData>();
    h->Settings.GlobalOffsetFlag = 1;
    for (const char* name : {"North", "Middle", "South"})
        h->addComponent(makeComponent(name, segments));
    return h;
}

// The same three components sharing `segments` between them.
inline std::unique_ptr<HrvData> makeSharedProject(int segments) {
    auto h = std::make_unique<HrvData>();
    h->Settings.GlobalOffsetFlag = 1;
    const char* names[] = {"North", "Middle", "South"};
    // The first components take the remainder: 100 segments split into 34, 33 and 33.
    for (int i = 0; i < 3; ++i)
        h->addComponent(makeComponent(names[i], segments / 3 + (i < segments % 3 ? 1 : 0)));
    return h;
}

} // namespace hrbench

#endif

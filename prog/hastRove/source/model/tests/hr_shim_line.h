// A small component for the shim tests (model and dialogs): three segments S1 (0..4), S2 (4..8), S3 (8..12) set out far
// from the origin and turned, with control points on the faces of the joint S2 | S3 (station 8).
#ifndef HASTROVE_MODEL_TESTS_HR_SHIM_LINE_H
#define HASTROVE_MODEL_TESTS_HR_SHIM_LINE_H

#include "model/hr_shims.h"
#include "model/tests/hr_test_fixtures.h"

#include <memory>

namespace hrshimtest {

inline CPLocSystem3D lineMotion() {
    return hrtest::turned(AiPoint3D(0.3, -0.2, 1.0), 0.4, AiPoint3D(1200.0, -350.0, 45.0));
}

// A control point on a face of the segment's SetOut state at (x, y, z) of that face.
inline void addFacePoint(HRSegment* seg, int end, const char* name, double y, double z, double stationOffset = 0.0,
                         double x = 0.0) {
    HRSegState* setOut = seg->findSegState("SetOut");
    const double station = (end == 0 ? seg->StationSt : seg->StationEn) + stationOffset;
    setOut->Points.push_back({name, cpLocalToGlobal(AiPoint3D(x, y, z), hrFaceSystem(*setOut, end)), station, 0});
}

// S2's end face: B1 (-1, 0), B2 (1, 0), B3 (0, 1), B4 (0, 2); S3's start face: N1 (-1, 0), N2 (1, 0), N3 (0, 1).
inline std::unique_ptr<AComponent> makeShimLine() {
    auto compo = hrtest::makeLine("C", 3, lineMotion());
    const struct {
        int seg, end;
        const char* name;
        double y, z;
    } points[] = {{1, 1, "B1", -1, 0}, {1, 1, "B2", 1, 0}, {1, 1, "B3", 0, 1}, {1, 1, "B4", 0, 2},
                  {2, 0, "N1", -1, 0}, {2, 0, "N2", 1, 0}, {2, 0, "N3", 0, 1}};
    for (const auto& p : points)
        addFacePoint(compo->segment(p.seg), p.end, p.name, p.y, p.z);
    return compo;
}

} // namespace hrshimtest

#endif

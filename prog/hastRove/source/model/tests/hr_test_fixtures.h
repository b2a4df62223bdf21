// Small components for the model tests: segments 4 m long laid end to end along x, each with AsCast and SetOut
// states that carry two control points, a global point, a global line and one outline.
#ifndef HASTROVE_MODEL_TESTS_HR_TEST_FIXTURES_H
#define HASTROVE_MODEL_TESTS_HR_TEST_FIXTURES_H

#include "ai_stringlist.h"
#include "model/hr_geometry.h"
#include "model/hr_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hrtest {

// Turns the global y and z axes by one and the same rotation, so they stay perpendicular, and puts
// the origin where asked. The x axis is not set: callers that need it take the cross product of
// dirY and dirZ. An angle of 0 leaves the axes global, and fillState uses that for plain shifted
// faces.
inline CPLocSystem3D turned(const AiPoint3D& axis, double angle, const AiPoint3D& origin) {
    CPLocSystem3D s;
    s.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), axis, angle);
    s.dirZ = cpVecRotateAboutAxis(AiPoint3D(0, 0, 1), axis, angle);
    s.origin = origin;
    return s;
}

// Fills the state of segment i, counted from 0, between x = 4 i and 4 i + 4. For i = 1 that is
// 4..8, with the control points at 4.5 and 7.5 on opposite sides of the axis. Stations equal the
// global x here. Everything is appended, so the state passed in has to be a fresh one.
inline void fillState(HRSegState& st, int i, const char* prefix) {
    const double x = 4.0 * i;
    st.SysStart = turned(AiPoint3D(0, 0, 1), 0.0, AiPoint3D(x, 0, 0));
    st.SysEnd = turned(AiPoint3D(0, 0, 1), 0.0, AiPoint3D(x + 4, 0, 0));
    AIString n1 = prefix, n2 = prefix;
    n1.append("1");
    n2.append("2");
    st.Points.push_back({n1, AiPoint3D(x + 0.5, 1, 0.5), x + 0.5, 0});
    st.Points.push_back({n2, AiPoint3D(x + 3.5, -1, 0.5), x + 3.5, 0});
    st.GlobPoints.push_back({"G", AiPoint3D(x + 2, 0, 1), x + 2});
    st.GlobLines.push_back({"L", AiPoint3D(x, 0, 0), AiPoint3D(x + 4, 0, 0), x, x + 4});
    HRSubSegment sub;
    sub.StationSt = x;
    sub.StationEn = x + 4;
    // One polyline with a single pair: the outer braces make the polyline, the inner ones the pair
    // of its points on the start and end face.
    sub.Boundaries.push_back({{AiPoint3D(x, 1, 1), AiPoint3D(x + 4, 1, 1)}});
    st.Outlines.push_back(sub);
}

// SetOut is AsCast moved by setOut (rigid: the faces of neighbours stay together).
inline std::unique_ptr<AComponent> makeLine(const char* name, int segments,
                                            const CPLocSystem3D& setOut = CPLocSystem3D()) {
    auto c = std::make_unique<AComponent>();
    c->Name = name;
    c->setSegmentCount(segments);
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        // Names count from 1 while the index counts from 0: segment(0) is S1, and its points are
        // S1P1 and S1P2.
        s->Name.appendFormat("S%d", i + 1);
        s->StationSt = 4.0 * i;
        s->StationEn = 4.0 * i + 4;
        s->DirYStart.set(0, 1, 0);
        s->DirZStart.set(0, 0, 1);
        s->DirYEnd.set(0, 1, 0);
        s->DirZEnd.set(0, 0, 1);
        AIString prefix;
        prefix.appendFormat("S%dP", i + 1);
        HRSegState* cast = s->createSegState("AsCast");
        fillState(*cast, i, prefix.text());
        // cast is read again after SetOut has been created, so this relies on createSegState
        // leaving the existing states where they are.
        s->createSegState("SetOut")->setMovedCopyOf(*cast, setOut);
    }
    // The loop gave the states to the segments only; the component keeps its own list of state
    // names, filled here with the same spelling.
    c->addStateItem("AsCast", nullptr);
    c->addStateItem("SetOut", nullptr);
    return c;
}

// Texts of one stage, copied into the raw record unparsed; i0 and i1 become I0 and I1, its first
// and last segment.
struct Row {
    const char *day, *name, *i0, *i1;
};

// One raw row per entry, deflections all zero.
template <size_t N> HRConstrSeqRaw makeRaw(const AComponent& c, const Row (&rows)[N]) {
    HRConstrSeqRaw raw;
    // n segments have n + 1 joints, as both outer ends count: a line of three needs four.
    raw.resize(static_cast<int>(N), c.segmentCount() + 1);
    for (size_t s = 0; s < N; ++s) {
        raw.Stages[s].Day = rows[s].day;
        raw.Stages[s].Name = rows[s].name;
        raw.Stages[s].I0 = rows[s].i0;
        raw.Stages[s].I1 = rows[s].i1;
    }
    return raw;
}

// Walks the linked list from first() and keeps its order, so a test can compare the whole list
// with a vector in one step.
inline std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* i = list.first(); i; i = i->next)
        out.push_back(i->text.text());
    return out;
}

// tol bounds the distance between the points, not each coordinate. A tol of 0 demands equality,
// and a coordinate that is NaN fails whatever tol is. The message prints both points because the
// distance alone does not show which coordinate is off.
inline void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(cpDistance(a, b), 0.0, tol)
        << a.x << " " << a.y << " " << a.z << " / " << b.x << " " << b.y << " " << b.z;
}

// Every position of the two states (systems, points, global items, outlines) within tol.
inline void expectSameGeometry(const HRSegState& a, const HRSegState& b, double tol) {
    expectNear(a.SysStart.origin, b.SysStart.origin, tol);
    expectNear(a.SysEnd.origin, b.SysEnd.origin, tol);
    expectNear(a.SysStart.dirY, b.SysStart.dirY, tol);
    expectNear(a.SysEnd.dirZ, b.SysEnd.dirZ, tol);
    // The sizes are asserted before the loop since b is indexed with a's count. A failed ASSERT
    // leaves this function only; the calling test runs on.
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (size_t i = 0; i < a.Points.size(); ++i)
        expectNear(a.Points[i].Pos, b.Points[i].Pos, tol);
    ASSERT_EQ(a.GlobPoints.size(), b.GlobPoints.size());
    for (size_t i = 0; i < a.GlobPoints.size(); ++i)
        expectNear(a.GlobPoints[i].Pos, b.GlobPoints[i].Pos, tol);
    ASSERT_EQ(a.GlobLines.size(), b.GlobLines.size());
    for (size_t i = 0; i < a.GlobLines.size(); ++i) {
        expectNear(a.GlobLines[i].Pos0, b.GlobLines[i].Pos0, tol);
        expectNear(a.GlobLines[i].Pos1, b.GlobLines[i].Pos1, tol);
    }
    ASSERT_EQ(a.Outlines.size(), b.Outlines.size());
    for (size_t i = 0; i < a.Outlines.size(); ++i)
        for (size_t k = 0; k < a.Outlines[i].Boundaries.size(); ++k)
            for (size_t p = 0; p < a.Outlines[i].Boundaries[k].size(); ++p) {
                expectNear(a.Outlines[i].Boundaries[k][p].Start, b.Outlines[i].Boundaries[k][p].Start, tol);
                expectNear(a.Outlines[i].Boundaries[k][p].End, b.Outlines[i].Boundaries[k][p].End, tol);
            }
}

} // namespace hrtest

#endif

/*
 * Checks the geometry under segments and their states: stations, carrying points between systems,
 * precamber deflections, moved and rebuilt states, and what segments pass on to their joints. Many
 * tests start from castSegment, whose filled AsCast state is the source from which other states
 * are derived by moving or rebuilding. A system is held as origin, y and z axis, with x as their
 * cross product, so results are compared through these parts. Calls that fail are also checked for
 * what they leave in their output arguments.
 */
#include "model/hr_geometry.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Turns the y and z axes about the given axis by an angle in radians. The argument types keep it
// apart from the C library's system(const char*) where that is declared.
CPLocSystem3D system(const AiPoint3D& axis, double angle, const AiPoint3D& origin) {
    CPLocSystem3D s;
    s.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), axis, angle);
    s.dirZ = cpVecRotateAboutAxis(AiPoint3D(0, 0, 1), axis, angle);
    s.origin = origin;
    return s;
}

using hrtest::expectNear;

void expectOrthonormal(const CPLocSystem3D& s) {
    EXPECT_NEAR(cpVecLength(s.dirY), 1.0, 1e-12);
    EXPECT_NEAR(cpVecLength(s.dirZ), 1.0, 1e-12);
    EXPECT_NEAR(cpVecDot(s.dirY, s.dirZ), 0.0, 1e-12);
}

// A segment 4 m long with a filled AsCast state.
HRSegment castSegment() {
    HRSegment seg;
    seg.StationSt = 10.0;
    seg.StationEn = 14.0;
    seg.DirYStart.set(0, 1, 0);
    seg.DirZStart.set(0, 0, 1);
    seg.DirYEnd.set(0, 1, 0);
    seg.DirZEnd.set(0, 0, 1);
    HRSegState* cast = seg.createSegState("AsCast");
    cast->SysStart = system(AiPoint3D(0, 0, 1), 0.0, AiPoint3D(10, 0, 0));
    // The end system is turned by 0.02 about z, while the segment's own end axes above stay
    // unturned. Tests can thus tell whether a result was built with the axes of the segment or
    // with those of the state.
    cast->SysEnd = system(AiPoint3D(0, 0, 1), 0.02, AiPoint3D(14, 0, 0));
    // Here x equals the station, and A and B lie 0.2 m inside the ends.
    cast->Points.push_back({"A", AiPoint3D(10.2, 1, 0.5), 10.2, 0});
    cast->Points.push_back({"B", AiPoint3D(13.8, -1, 0.5), 13.8, 0});
    cast->GlobLines.push_back({"L", AiPoint3D(10, 0, 0), AiPoint3D(14, 0, 0), 10.0, 14.0});
    HRSubSegment sub;
    sub.StationSt = 10.0;
    sub.StationEn = 14.0;
    sub.Boundaries.push_back({{AiPoint3D(10, 1, 1), AiPoint3D(14, 1, 1)}});
    cast->Outlines.push_back(sub);
    return seg;
}

} // namespace

TEST(HRGeometry, StationParameterTable) {
    const double st[2] = {10.0, 14.0};
    const double same[2] = {5.0, 5.0};
    const struct {
        // Inside the range the parameter is linear, (12 - 10) / 4 = 0.5, and outside it is held at
        // 0 or 1. Missing stations give 0, and a range without length gives 0.5 instead of a
        // division by zero.
        double s;
        const double* stations;
        double t;
    } cases[] = {{12.0, st, 0.5}, {9.0, st, 0.0}, {15.0, st, 1.0}, {12.0, nullptr, 0.0}, {5.0, same, 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(stationParameter(c.s, c.stations), c.t) << c.s;
}

TEST(HRGeometry, WindowsAndPlanes) {
    const struct {
        // The window rises from 0 at a to amp at d and falls back to 0 at c. Halfway down, at 7.5,
        // cos squared of 45 degrees is 0.5, which times the amplitude 2 gives 1. Outside a to c it
        // is 0.
        double x, amp, a, d, c, w;
    } cases[] = {{5, 2, 0, 5, 10, 2},  {0, 2, 0, 5, 10, 0}, {7.5, 2, 0, 5, 10, 1},  {-1, 2, 0, 5, 10, 0},
                 {11, 2, 0, 5, 10, 0}, {5, 0, 0, 5, 10, 0}, {2.5, 1, 0, 5, 10, 0.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(cosSquareWindow(c.x, c.amp, c.a, c.d, c.c), c.w, 1e-12) << c.x;

    CPLocSystem3D s0 = system(AiPoint3D(0, 0, 1), 0, AiPoint3D(0, 0, 0));
    CPLocSystem3D s1 = system(AiPoint3D(0, 0, 1), 0, AiPoint3D(4, 0, 0));
    // The planes stand at x 0 and 4, so x 1 is a quarter of the way: 100 + 4 * 0.25 = 101. The
    // offsets of 3 in y and z do not count, and points beyond a plane get the station of that
    // plane.
    EXPECT_DOUBLE_EQ(stationOfPointBetweenPlanes(AiPoint3D(1, 3, 3), 100, 104, s0, s1), 101.0);
    EXPECT_DOUBLE_EQ(stationOfPointBetweenPlanes(AiPoint3D(-1, 0, 0), 100, 104, s0, s1), 100.0);
    EXPECT_DOUBLE_EQ(stationOfPointBetweenPlanes(AiPoint3D(5, 0, 0), 100, 104, s0, s1), 104.0);

    // The directions include one straight down the z axis, where z itself cannot help to find a
    // perpendicular.
    for (const AiPoint3D& d : {AiPoint3D(1, 0, 0), AiPoint3D(0.1, 0.2, 0.97), AiPoint3D(0, 0, -1)}) {
        AiPoint3D u = d;
        // The second direction is only roughly of unit length, and the cross product below is
        // compared with a unit vector.
        cpVecNormalize(u);
        CPLocSystem3D s = cpSystemFromDirection(u);
        expectOrthonormal(s);
        expectNear(cpVecCross(s.dirY, s.dirZ), u, 1e-12);
    }
    EXPECT_TRUE(isDerivedStateName("SetOut"));
    // A derived state may carry a number and a text after its kind, so "AsBuilt 2: x" counts.
    // AsPlanned shares only the first letters and does not.
    EXPECT_TRUE(isDerivedStateName("AsBuilt 2: x"));
    EXPECT_FALSE(isDerivedStateName("AsPlanned"));
}

TEST(HRGeometry, CarryingThereAndBackReturnsThePoint) {
    CPLocSystem3D a0 = system(AiPoint3D(1, 2, 3), 0.4, AiPoint3D(5, 6, 7));
    CPLocSystem3D a1 = system(AiPoint3D(1, 2, 3), 0.45, AiPoint3D(9, 6, 7));
    CPLocSystem3D b0 = system(AiPoint3D(-1, 0, 2), 1.1, AiPoint3D(100, -20, 3));
    CPLocSystem3D b1 = system(AiPoint3D(-1, 0, 2), 1.1, AiPoint3D(104, -20, 3));
    // The exact return is asked for at the two ends only. With equal systems, further below, t may
    // be anything, even outside 0 to 1.
    for (double t : {0.0, 1.0}) {
        AiPoint3D p(6.5, 7.25, 8.0);
        AiPoint3D there = carryPointSemiLocal(a0, a1, p, b0, b1, t);
        expectNear(carryPointSemiLocal(b0, b1, there, a0, a1, t), p, 1e-12);
    }
    // Equal systems leave the point for any t.
    for (double t : {-1.0, 0.3, 0.7, 2.0})
        expectNear(carryPointSemiLocal(a0, a1, AiPoint3D(1, 2, 3), a0, a1, t), AiPoint3D(1, 2, 3), 1e-12);
    // Equal systems leave (1, 2, 3) in place, and the result 1 is its gap to the last argument (1,
    // 2, 4).
    EXPECT_NEAR(semiLocalTransfer(a0, a1, AiPoint3D(1, 2, 3), a0, a1, 0.5, AiPoint3D(1, 2, 4)), 1.0, 1e-12);
}

TEST(HRGeometry, DeflectionsInvertAndComposeOrthonormally) {
    CPLocSystem3D S = system(AiPoint3D(0, 0, 1), 0.3, AiPoint3D(20, 5, 1));
    HRPreCamInfo d;
    d.alf = 0.7;
    d.y = 0.5;
    d.z = -1.2;
    AiPoint3D p(21, 6, 2);
    expectNear(undeflectPoint(deflectPoint(p, d, S), d, S), p, 1e-12);
    // The pivot stays where it is.
    AiPoint3D pivot = cpLocalToGlobal(AiPoint3D(0, d.y, d.z), S);
    expectNear(deflectPoint(pivot, d, S), pivot, 1e-12);
    // The shift is added along the global axes: S is turned by 0.3, yet the expected point is
    // simply pivot + Vec.
    d.Vec.set(0.01, 0.02, 0.03);
    expectNear(deflectPoint(pivot, d, S), pivot + d.Vec, 1e-12);
    expectOrthonormal(applyDeflectionToSystem(S, d));

    HRPreCamInfo none;
    // So small an angle is treated as no turn at all. The tolerance of 1e-15 would notice even the
    // tiny movement it would cause.
    none.alf = 1e-6;
    none.Vec.set(1, 0, 0);
    expectNear(deflectPoint(p, none, S), p + none.Vec, 1e-15);
    HRPreCamInfo end;
    end.Vec.set(3, 0, 0);
    // Halfway between the ends the shifts of 1 and 3 blend to 2.
    expectNear(deflectPointBlended(p, none, end, 0.5, S, S), p + AiPoint3D(2, 0, 0), 1e-12);

    CPLocSystem3D skew;
    skew.dirY.set(0.1, 1.0, 0.2);
    skew.dirZ.set(0.0, 0.3, 2.0);
    expectOrthonormal(hrOrthonormalCopy(skew));
    // A null pointer must be accepted without effect; the test passes if the call returns.
    hrMakeOrthonormal(nullptr);
}

TEST(HRGeometry, MovedCopyByMThenInverseRestores) {
    HRSegment seg = castSegment();
    HRSegState* cast = seg.findSegState("AsCast");
    // Only shims whose Present flag is set travel with a state. The end gets the flag and must
    // follow the move, while the start keeps it off.
    cast->ShimEnd.Present = 1;
    cast->ShimEnd.Pos1St.set(14, 0.5, 0.1);
    cast->ShimStart.Pos0St.set(99, 99, 99); // flag off: not carried
    CPLocSystem3D M = system(AiPoint3D(0.2, 1, 3), 0.8, AiPoint3D(300, -40, 12));
    // The identity system as seen from M is the inverse of M, so moving by M and then by Minv must
    // restore points, lines, outlines, axes and flagged shims.
    CPLocSystem3D Minv = cpRelativeSystem(CPLocSystem3D(), M);
    HRSegState moved, back;
    moved.setMovedCopyOf(*cast, M);
    expectNear(moved.Points[1].Pos, cpLocalToGlobal(cast->Points[1].Pos, M), 1e-12);
    expectNear(moved.ShimEnd.Pos1St, cpLocalToGlobal(cast->ShimEnd.Pos1St, M), 1e-12);
    EXPECT_EQ(moved.ShimStart.Present, 0);
    expectOrthonormal(moved.SysEnd);
    back.setMovedCopyOf(moved, Minv);
    expectNear(back.Points[0].Pos, cast->Points[0].Pos, 1e-12);
    expectNear(back.GlobLines[0].Pos1, cast->GlobLines[0].Pos1, 1e-12);
    expectNear(back.Outlines[0].Boundaries[0][0].End, cast->Outlines[0].Boundaries[0][0].End, 1e-12);
    expectNear(back.SysEnd.origin, cast->SysEnd.origin, 1e-12);
    expectNear(back.SysEnd.dirY, cast->SysEnd.dirY, 1e-12);
    expectNear(back.ShimEnd.Pos1St, cast->ShimEnd.Pos1St, 1e-12);
}

TEST(HRGeometry, TranslateMovesFlaggedShimsWithTheState) {
    HRSegment seg = castSegment();
    // A copy, so that the move does not touch the segment's AsCast state.
    HRSegState s = *seg.findSegState("AsCast");
    s.ShimStart.Present = 1;
    s.ShimStart.Pos2En.set(10, 1, 0);
    s.ShimEnd.Pos2En.set(7, 7, 7);
    s.translate(AiPoint3D(1, 2, 3));
    expectNear(s.ShimStart.Pos2En, AiPoint3D(11, 3, 3), 0.0);
    expectNear(s.ShimEnd.Pos2En, AiPoint3D(7, 7, 7), 0.0); // no shims at this end
    expectNear(s.Points[0].Pos, AiPoint3D(11.2, 3, 3.5), 1e-12);
    expectNear(s.SysEnd.origin, AiPoint3D(15, 2, 3), 0.0);
    expectNear(s.Outlines[0].Boundaries[0][0].Start, AiPoint3D(11, 3, 4), 0.0);
}

TEST(HRGeometry, StepActionSystems) {
    HRBuildStep step;
    // A zero system is the answer for no action: for a step without sets and for no step at all.
    EXPECT_TRUE(hrIsZeroSystem(stepActionSystemAt(5.0, &step)));
    EXPECT_TRUE(hrIsZeroSystem(stepActionSystemAt(5.0, nullptr)));
    step.setBuildSetCount(1);
    step.BuildSets[0].LocSystem3D = system(AiPoint3D(0, 0, 1), 0.1, AiPoint3D(1, 0, 0));
    step.BuildSets[0].Weight = 0.0; // one set: the window does not count
    // Station -50 and a weight of 0 make no difference while there is just one set; its system
    // holds everywhere.
    expectNear(stepActionSystemAt(-50.0, &step).origin, AiPoint3D(1, 0, 0), 0.0);

    step.setBuildSetCount(2);
    step.BuildSets[0].LocSystem3D = system(AiPoint3D(0, 0, 1), 0.0, AiPoint3D(0, 0, 0));
    step.BuildSets[0].StationSt = 0;
    step.BuildSets[0].StationMi = 0;
    step.BuildSets[0].StationEn = 10;
    step.BuildSets[1].LocSystem3D = system(AiPoint3D(0, 0, 1), 0.2, AiPoint3D(0, 1, 0));
    step.BuildSets[1].StationSt = 0;
    step.BuildSets[1].StationMi = 10;
    step.BuildSets[1].StationEn = 10;
    // At station 5 the first window has fallen halfway and the second has risen halfway, so both
    // weigh 0.5. The origins (0, 0, 0) and (0, 1, 0) average to (0, 0.5, 0), and turns of 0 and
    // 0.2 give 0.1.
    CPLocSystem3D mid = stepActionSystemAt(5.0, &step);
    expectOrthonormal(mid);
    expectNear(mid.origin, AiPoint3D(0, 0.5, 0), 1e-12);
    expectNear(mid.dirY, cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1), 0.1), 1e-12);
    // Station 20 lies beyond both windows, so no set acts there.
    EXPECT_TRUE(hrIsZeroSystem(stepActionSystemAt(20.0, &step)));

    HRSegment seg = castSegment();
    const HRSegState& cast = *seg.findSegState("AsCast");
    HRSegState target = cast;
    const double inside[2] = {4.0, 6.0};
    const double outside[2] = {4.0, 20.0};
    // The action must exist at both stations. Station 20 has none, so the call returns false and
    // leaves the target as it was, although station 4 alone would have worked.
    EXPECT_FALSE(target.setStationSystemCopyOf(outside, cast, &step));
    expectNear(target.Points[0].Pos, cast.Points[0].Pos, 0.0);
    expectNear(target.SysEnd.dirY, cast.SysEnd.dirY, 0.0);
    EXPECT_TRUE(target.setStationSystemCopyOf(inside, cast, &step));
    expectOrthonormal(target.SysStart);
    expectOrthonormal(target.SysEnd);
}

TEST(HRGeometry, StateSystemsAndRebuild) {
    HRSegment seg = castSegment();
    seg.findSegState("AsCast")->SysStart.dirY.set(0, 0.8, 0.6); // other axes than the segment's
    CPLocSystem3D s0, s1;
    ASSERT_TRUE(seg.getStateSystems("AsCast", s0, s1));
    // The origin comes from the state, but the axes are the segment's own: dirY is (0, 1, 0) and
    // not the (0, 0.8, 0.6) set above.
    expectNear(s0.origin, AiPoint3D(10, 0, 0), 0.0);
    expectNear(s0.dirY, AiPoint3D(0, 1, 0), 0.0);
    // A state just created has no systems yet and is refused in the same way as a missing one.
    seg.createSegState("Preview 1: x");
    EXPECT_FALSE(seg.getStateSystems("Preview 1: x", s0, s1));
    EXPECT_FALSE(seg.getStateSystems("Missing", s0, s1));

    seg.findSegState("AsCast")->SysStart.dirY.set(0, 1, 0);
    CPLocSystem3D M = system(AiPoint3D(0, 0, 1), 0.5, AiPoint3D(3, 4, 0));
    // The second argument is the beginning of a name: the new state goes in front of the first
    // state that starts with it.
    HRSegState* setOut = seg.getOrCreateState("SetOut", "Preview");
    EXPECT_EQ(seg.stateAt(1), setOut); // inserted before the Preview state
    setOut->setMovedCopyOf(*seg.findSegState("AsCast"), M);
    // Once the Preview state has systems, the movement from AsCast can be derived from them, and
    // the segment's axes come back turned by M.
    seg.findSegState("Preview 1: x")->SysStart = setOut->SysStart;
    seg.findSegState("Preview 1: x")->SysEnd = setOut->SysEnd;
    ASSERT_TRUE(seg.getStateSystems("Preview 1: x", s0, s1));
    expectNear(s0.dirY, M.dirY, 1e-12);
    expectNear(s0.origin, setOut->SysStart.origin, 0.0);

    // Only the points are dropped. The rebuild depends on the systems still held by SetOut, which
    // tell how to carry the AsCast points anew.
    setOut->Points.clear();
    ASSERT_TRUE(seg.rebuildStatesFromAsCast());
    ASSERT_EQ(setOut->Points.size(), 2u);
    expectNear(setOut->Points[0].Pos, cpLocalToGlobal(seg.findSegState("AsCast")->Points[0].Pos, M), 1e-12);
    HRSegment empty;
    EXPECT_FALSE(empty.rebuildStatesFromAsCast());
}

// A state carried anew keeps its points' names in one block of its own: the names stay whole through what a state
// goes through after an open (copies, moves, renames, another rebuild), each state's apart from the others'.
TEST(HRGeometry, CarriedPointNamesLiveWithTheirState) {
    HRSegment seg = castSegment();
    HRSegState* cast = seg.findSegState("AsCast");
    cast->Points.push_back({"", AiPoint3D(11, 1, 0.5), 11.0, 2}); // an empty name takes no room
    cast->Points.push_back({"Corner-North-East", AiPoint3D(12, 1, 0.5), 12.0, 0});
    const std::vector<const char*> names = {"A", "B", "", "Corner-North-East"};
    auto expectNames = [&](const HRSegState& state, const char* what) {
        // A failed ASSERT leaves only this lambda, which is enough to keep the loop from reading
        // past the shorter list.
        ASSERT_EQ(state.Points.size(), names.size()) << what;
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_STREQ(state.Points[i].Name.text(), names[i]) << what << " " << i;
    };
    seg.createSegState("SetOut");
    seg.createSegState("UCC 1");
    ASSERT_TRUE(seg.rebuildStatesFromAsCast());
    HRSegState* setOut = seg.findSegState("SetOut");
    expectNames(*setOut, "carried");
    EXPECT_EQ(setOut->Points[2].AddState, 2);
    EXPECT_DOUBLE_EQ(setOut->Points[3].Station, 12.0);

    // A copy owns its names: the segment it came from may go.
    auto original = std::make_unique<HRSegment>(seg);
    HRSegment copy(*original);
    original.reset();
    expectNames(*copy.findSegState("UCC 1"), "copied segment");

    // A moved state takes its names along; the one moved over lets its own go.
    HRSegState moved = std::move(*copy.findSegState("SetOut"));
    expectNames(moved, "moved");
    HRSegState* ucc = copy.findSegState("UCC 1");
    *ucc = std::move(moved);
    expectNames(*ucc, "moved over");

    // A carried name renamed longer or shorter, then carried again in place; a state emptied takes a new block.
    setOut->Points[0].Name = "A much longer name than before";
    setOut->Points[3].Name = "C";
    // Appends the point renamed to C as the fifth and swaps it with the first, so names of
    // different origin and length end up mixed. std::vector allows appending one of its own
    // elements. The rebuild must then return to the four AsCast points in their order.
    setOut->Points.push_back(setOut->Points[3]);
    std::swap(setOut->Points[0], setOut->Points[4]);
    EXPECT_STREQ(setOut->Points[0].Name.text(), "C");
    EXPECT_STREQ(setOut->Points[4].Name.text(), "A much longer name than before");
    ASSERT_TRUE(seg.rebuildStateFromAsCast(setOut));
    expectNames(*setOut, "carried again");
    setOut->Points.clear();
    ASSERT_TRUE(seg.rebuildStateFromAsCast(setOut));
    expectNames(*setOut, "carried into an emptied state");
    // Renaming, clearing and rebuilding SetOut must not have reached the names of its neighbour.
    expectNames(*seg.findSegState("UCC 1"), "the other state");
}

TEST(HRGeometry, MeansRangesHintsAndNames) {
    HRSegState s;
    EXPECT_DOUBLE_EQ(s.stationRange(0), 0.0);
    s.Points.push_back({"a", AiPoint3D(1, 0, 0), 10.0, 0});
    s.Points.push_back({"b", AiPoint3D(3, 0, 0), 10.1, 0}); // on the band edge 10 + 0.1: not counted
    s.Points.push_back({"c", AiPoint3D(5, 0, 0), 19.95, 0});
    expectNear(s.meanPointAtEnd(0, 10.0, 20.0), AiPoint3D(1, 0, 0), 0.0);
    // The band at the far end runs from 19.9 to 20, so only c at 19.95 counts.
    expectNear(s.meanPointAtEnd(1, 10.0, 20.0), AiPoint3D(5, 0, 0), 0.0);
    // There is no end 2; the answer is the zero point.
    expectNear(s.meanPointAtEnd(2, 10.0, 20.0), AiPoint3D(), 0.0);
    expectNear(s.meanOfPoints(), AiPoint3D(3, 0, 0), 1e-12);
    EXPECT_DOUBLE_EQ(s.stationRange(1), 19.95);

    HRSegment seg;
    EXPECT_DOUBLE_EQ(seg.getTopoHintSystem(0).dirY.y, 1.0); // identity without hints
    // The first point becomes the origin, its two values being y and z: (0.5, 1.0) gives (0, 0.5,
    // 1). The other two, at 2 and -2, lie on a line along y and so fix dirY.
    seg.TopoHintEnd = {1, 1, 1, AiPoint2D(0.5, 1.0), AiPoint2D(2, 0), AiPoint2D(-2, 0)};
    CPLocSystem3D h = seg.getTopoHintSystem(1);
    expectNear(h.origin, AiPoint3D(0, 0.5, 1.0), 0.0);
    expectNear(h.dirY, AiPoint3D(0, 1, 0), 1e-15);
    expectNear(h.dirZ, AiPoint3D(0, 0, 1), 1e-15);
    EXPECT_FALSE(seg.isTopoHintComplete(0));

    AComponent c;
    c.setSegmentCount(3);
    for (int i = 0; i < 3; ++i)
        c.segment(i)->Name = "S1";
    std::vector<AIString> names;
    // The count is that of the renamed segments: the first S1 keeps its name and the other two get
    // a number.
    EXPECT_EQ(c.makeSegmentNamesUnique(names), 2);
    EXPECT_STREQ(c.segment(1)->Name.text(), "S1 (1)");
    EXPECT_STREQ(c.segment(2)->Name.text(), "S1 (2)");
    // A name that a renamed one took is renamed in turn; empty names are left empty and not counted as renamed.
    AComponent d;
    d.setSegmentCount(5);
    const char* given[] = {"S1", "S1", "S1 (1)", "", ""};
    for (int i = 0; i < 5; ++i)
        d.segment(i)->Name = given[i];
    std::vector<AIString> none;
    EXPECT_EQ(d.makeSegmentNamesUnique(none), 2);
    const char* unique[] = {"S1", "S1 (1)", "S1 (1) (1)", "", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(d.segment(i)->Name.text(), unique[i]) << i;
    // Names given beforehand are taken, however many segments join them.
    AComponent e;
    e.setSegmentCount(40);
    for (int i = 0; i < 40; ++i)
        e.segment(i)->Name = "S1";
    std::vector<AIString> before = {"S1", "S1 (1)"};
    // Here S1 and S1 (1) are taken beforehand, so even the first segment is renamed. Numbers run
    // from 2 to 41, and each new name joins the list of taken names: 2 + 40 = 42.
    EXPECT_EQ(e.makeSegmentNamesUnique(before), 40);
    EXPECT_STREQ(e.segment(0)->Name.text(), "S1 (2)");
    EXPECT_STREQ(e.segment(39)->Name.text(), "S1 (41)");
    ASSERT_EQ(before.size(), 42u);
    EXPECT_STREQ(before[41].text(), "S1 (41)");
    // Index 3 lies just past the three segments and gives null; no segment is added for it.
    EXPECT_EQ(c.getOrCreateSegState(3, "AsCast"), nullptr);
    EXPECT_NE(c.getOrCreateSegState(2, "AsCast"), nullptr);
}

TEST(HRGeometry, PrecamberDisplacement) {
    HRSegment seg = castSegment();
    seg.PreCamStart.Vec.set(0, 0, 0.01);
    seg.PreCamEnd.Vec.set(0, 0, 0.03);
    // Station 12 is the middle of 10 to 14, so the end shifts average to (0.01 + 0.03) / 2 = 0.02.
    expectNear(seg.precamberDisplacement(12.0, AiPoint3D(12, 0, 0)), AiPoint3D(0, 0, 0.02), 1e-12);
    seg.PreCamEnd.alf = 0.5;
    AiPoint3D p(14, 0, 0);
    // At station 14 the start has no share. The displacement is the deflected point minus the
    // point, with the pivot taken in the end system of AsCast.
    AiPoint3D expected = deflectPoint(p, seg.PreCamEnd, seg.findSegState("AsCast")->SysEnd) - p;
    expectNear(seg.precamberDisplacement(14.0, p), expected, 1e-12);
    // A segment without an AsCast state still yields its blended shifts: half of 2 at the middle
    // station.
    HRSegment bare;
    bare.StationEn = 2.0;
    bare.PreCamEnd.Vec.set(2, 0, 0);
    expectNear(bare.precamberDisplacement(1.0, AiPoint3D(5, 5, 5)), AiPoint3D(1, 0, 0), 1e-12);
}

TEST(HRGeometry, LookUpsAndShimsFromJoints) {
    AComponent c;
    c.setSegmentCount(2);
    c.segment(1)->Name = "S2";
    HRSegment seg = castSegment();
    seg.Name = "S2";
    *c.segment(1) = seg;
    AiPoint3D p(-1, -1, -1);
    EXPECT_TRUE(c.findPointPos("S2", "B", "AsCast", p));
    expectNear(p, AiPoint3D(13.8, -1, 0.5), 0.0);
    // Failed look-ups must not touch the position; after three of them it still holds the value
    // found before.
    EXPECT_FALSE(c.findPointPos("S2", "B", "SetOut", p));
    EXPECT_FALSE(c.findPointPos("S9", "B", "AsCast", p));
    EXPECT_FALSE(c.findPointPos("S2", "Z", "AsCast", p));
    expectNear(p, AiPoint3D(13.8, -1, 0.5), 0.0);
    c.StateList.push_back(std::make_unique<HRStateListItem>());
    c.StateList.back()->Name = "SetOut";
    EXPECT_EQ(c.findStateItem("SetOut"), c.StateList.back().get());
    // State names are compared with upper and lower case kept apart.
    EXPECT_EQ(c.findStateItem("setout"), nullptr);

    HRSegState* cast = c.segment(1)->findSegState("AsCast");
    EXPECT_NE(cast->findGlobLine("L"), nullptr);
    EXPECT_EQ(cast->findGlobPoint("L"), nullptr);
    EXPECT_EQ(cast->copyEndBoundary(1).size(), 1u);
    // Only 0 and 1 name an end; another number gives an empty boundary.
    EXPECT_TRUE(cast->copyEndBoundary(2).empty());

    HRShimPositions joint;
    joint.Present = 1;
    joint.Pos0St.set(0, 0.5, 0.25);
    cast->setShimFromJoint(0, joint);
    EXPECT_EQ(cast->ShimStart.Present, 1);
    // Joint positions are local to the system at that end. The start system sits unturned at (10,
    // 0, 0), so only x changes.
    expectNear(cast->ShimStart.Pos0St, AiPoint3D(10, 0.5, 0.25), 1e-12);
}

TEST(HRGeometry, JointPrecamberAndTableLayout) {
    AComponent c;
    c.setSegmentCount(2);
    c.segment(0)->PreCamStart.alf = 1.0;
    c.segment(0)->PreCamEnd.Vec.set(0, 0, 0.02);
    c.segment(0)->PreCamEnd.alf = 2.0;
    c.segment(1)->PreCamStart.Vec.set(0, 0, 0.04);
    c.segment(1)->PreCamStart.alf = 4.0;
    c.segment(1)->PreCamEnd.y = 5.0;
    // Two segments have three joints. The outer ones take the value of their single side, the
    // middle one averages both: alf (2 + 4) / 2 = 3 and z (0.02 + 0.04) / 2 = 0.03.
    std::vector<HRPreCamInfo> j = c.getPreCamInfoJoints();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_DOUBLE_EQ(j[0].alf, 1.0);
    EXPECT_DOUBLE_EQ(j[1].alf, 3.0);
    EXPECT_DOUBLE_EQ(j[1].Vec.z, 0.03);
    EXPECT_DOUBLE_EQ(j[2].y, 5.0);
    // Writing back gives both sides of a joint the same value, so the earlier difference of 2 and
    // 4 is gone afterwards.
    ASSERT_TRUE(c.setSegmentsPreCamInfo(j));
    EXPECT_DOUBLE_EQ(c.segment(0)->PreCamEnd.alf, 3.0);
    EXPECT_DOUBLE_EQ(c.segment(1)->PreCamStart.alf, 3.0);
    // The list must have one entry more than there are segments. A shorter one is refused before
    // anything is written.
    j.pop_back();
    EXPECT_FALSE(c.setSegmentsPreCamInfo(j));
    EXPECT_DOUBLE_EQ(c.segment(1)->PreCamEnd.y, 5.0);

    HRTableLayout layout;
    EXPECT_EQ(layout.countInputColumns(), 1);
    EXPECT_EQ(layout.nthInputColumn(0), 2);
    layout.InputX = 1;
    layout.InputA = 1;
    EXPECT_EQ(layout.countInputColumns(), 3);
    EXPECT_EQ(layout.nthInputColumn(2), 3);
    // The index counts from 0, so with three input columns the index 3 is past the last; 0 stands
    // for no column.
    EXPECT_EQ(layout.nthInputColumn(3), 0);
}

TEST(HRGeometry, PrecamberInSetOutAndAtJoints) {
    AComponent comp;
    comp.setSegmentCount(2);
    for (int i = 0; i < 2; ++i) {
        HRSegment* seg = comp.getSegment(i);
        *seg = castSegment();
        seg->PreCamStart.Vec.set(0, 0.01 * (i + 1), 0);
        seg->PreCamStart.alf = 1.0 * (i + 1);
        seg->PreCamEnd.Vec.set(0, 0.03 * (i + 1), 0);
        seg->PreCamEnd.alf = 3.0 * (i + 1);
    }
    EXPECT_EQ(comp.getSegment(2), nullptr);
    // Shims sit between neighbours: two segments share one joint, index 0, whereas precamber
    // counts the outer ends as joints too.
    EXPECT_EQ(comp.getJointShim(1), nullptr);
    EXPECT_NE(comp.getJointShim(0), nullptr);

    // Without SetOut a derived state refuses and leaves the stored values; AsCast needs no turn.
    HRPreCamInfo pc[2];
    EXPECT_FALSE(comp.getSegment(0)->getPreCamberInState(pc, "SetOut"));
    expectNear(pc[0].Vec, AiPoint3D(0, 0.01, 0), 1e-15);
    EXPECT_TRUE(comp.getSegment(0)->getPreCamberInState(pc, "AsCast"));

    // SetOut turned 90 degrees about z against AsCast at both ends: y vectors become -x.
    for (int i = 0; i < 2; ++i) {
        HRSegment* seg = comp.getSegment(i);
        HRSegState* setOut = seg->createSegState("SetOut");
        const HRSegState* cast = seg->findSegState("AsCast");
        CPLocSystem3D turn = system(AiPoint3D(0, 0, 1), M_PI / 2, AiPoint3D(5, 5, 5));
        // Composed with the cast system at each end, so the movement from AsCast to SetOut is the
        // same quarter turn at both, even though the cast end system is itself turned by 0.02.
        setOut->SysStart = cpComposeSystems(cast->SysStart, turn);
        setOut->SysEnd = cpComposeSystems(cast->SysEnd, turn);
    }
    // The segment has no state of this name. As a derived state it takes its turn from SetOut,
    // which is why SetOut had to exist first.
    ASSERT_TRUE(comp.getSegment(0)->getPreCamberInState(pc, "ConstrSeq 1"));
    expectNear(pc[0].Vec, AiPoint3D(-0.01, 0, 0), 1e-12);
    expectNear(pc[1].Vec, AiPoint3D(-0.03, 0, 0), 1e-12);

    std::vector<HRPreCamInfo> joints = comp.getSetOutPreCamberAtJoints();
    ASSERT_EQ(joints.size(), 3u);
    expectNear(joints[0].Vec, AiPoint3D(-0.01, 0, 0), 1e-12);
    expectNear(joints[1].Vec, AiPoint3D(-0.025, 0, 0), 1e-12); // mean of 0.03 and 0.02
    expectNear(joints[2].Vec, AiPoint3D(-0.06, 0, 0), 1e-12);
    // The angle is averaged between 3 and 2 like the shift, but the turn into SetOut does not
    // change it.
    EXPECT_DOUBLE_EQ(joints[1].alf, 2.5);

    comp.getSegment(0)->Name = "S1";
    // Filled with nines so that a failed search shows that it left the displacement alone.
    AiPoint3D pos, disp(9, 9, 9);
    EXPECT_FALSE(comp.findPointWithPrecamber(disp, "S1", "missing", "AsCast", pos));
    expectNear(disp, AiPoint3D(9, 9, 9), 0.0);
    ASSERT_TRUE(comp.findPointWithPrecamber(disp, "S1", "A", "AsCast", pos));
    expectNear(pos, AiPoint3D(10.2, 1, 0.5), 0.0);
    expectNear(disp, comp.getSegment(0)->precamberDisplacement(10.2, pos), 0.0);
}

TEST(HRGeometry, TopologyPointsPlacedInAState) {
    HRSegment seg = castSegment();
    seg.TopoHintEnd.HasF1 = 1;
    seg.TopoHintEnd.F1LocYZ.x = 2.0;
    seg.TopoHintEnd.F1LocYZ.y = -0.5;
    HRTopoHintPositions out;
    // Set beforehand to prove that a refused call clears the flags instead of leaving old ones
    // behind.
    out.Has[0][0] = 1;
    EXPECT_FALSE(seg.getTopoHintPositions("SetOut", out));
    EXPECT_EQ(out.Has[0][0], 0);
    ASSERT_TRUE(seg.getTopoHintPositions("AsCast", out));
    // The first index is the end, the second the kind of point, with F1 at 2. Kinds without a hint
    // keep the flag 0.
    EXPECT_EQ(out.Has[1][2], 1);
    EXPECT_EQ(out.Has[1][0], 0);
    // AsCast end system: origin (14, 0, 0) with the segment's own axes y and z.
    expectNear(out.Pos[1][2], AiPoint3D(14, 2, -0.5), 1e-12);
    expectNear(out.Pos[0][0], AiPoint3D(10, 0, 0), 1e-12);
}

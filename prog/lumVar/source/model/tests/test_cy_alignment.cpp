/*
 * Checks the alignment and precamber geometry by round trips and by hand-worked values. The
 * round-trip cases run an operation and its inverse in both orders, so a sign or order slip in
 * either one shows up. Most cases start from the same tilted system and the same off-axis point. A
 * tolerance of 0.0 marks results that must be untouched or come from the same arithmetic, while
 * 1e-12 allows for rounding. Several cases also pass one object as input and output, or pass null,
 * because the functions have to cope with both.
 */
#include "model/cy_alignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// With tol 0.0 the values must compare equal, which is how the tests prove that something was not
// written to. A NaN in either point fails at any tolerance.
void expectVec(const AiPoint3D& a, const AiPoint3D& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Compares the origin, dirY and dirZ, the three members that these tests set on a system. A
// difference in anything else a system may hold would go unnoticed here.
void expectSystem(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol = 1e-12) {
    expectVec(a.origin, b.origin, tol);
    expectVec(a.dirY, b.dirY, tol);
    expectVec(a.dirZ, b.dirZ, tol);
}

// Starts from unit axes at an origin away from zero and turns them by three unequal angles with
// flag 0. No axis then lines up with a global one, so mixed-up axes or a forgotten origin change
// the result. The final orthonormalize() removes rounding from the turns, because the round trips
// compare to 1e-12.
CPLocSystem3D tiltedSystem() {
    CPLocSystem3D sys;
    sys.origin.set(12.5, -3.25, 101.0);
    sys.dirY.set(0.0, 1.0, 0.0);
    sys.dirZ.set(0.0, 0.0, 1.0);
    cyRotateSystemByAngles(&sys, 25.0, 7.0, -12.0, 0);
    sys.orthonormalize();
    return sys;
}

// The angle and offsets are filled in even when their flags are 0. Code that ignored a flag would
// therefore move the point and fail the cases with inactive parts.
CYSegAlignment segAlignment(int rot, int trans) {
    CYSegAlignment a;
    a.m_hzAlActive = rot;
    a.m_trAlActive = trans;
    a.m_rotRad = 0.0375;
    a.m_y = -0.0125;
    a.m_z = 0.021;
    return a;
}

// Takes a rotation type instead of a plain on/off flag. As in segAlignment, the values stay
// non-zero whatever the flags say.
CYJointBHAlign jointAlignment(int rotType, int trans) {
    CYJointBHAlign a;
    a.m_rotType = rotType;
    a.m_transActive = trans;
    a.m_rotRad = -0.052;
    a.m_y = 0.0075;
    a.m_z = -0.031;
    return a;
}

// All three coordinates are non-zero and differ in size, so swapped or dropped components cannot
// cancel out.
const AiPoint3D kPoint(1.5, -0.75, 2.25);

} // namespace

TEST(CYSegAlignment, ApplyAndUndoAreInversesAndLeaveTheInput) {
    // Runs the four flag combinations, since rotation and translation can be switched
    // independently and the inverse has to follow the same flags.
    for (int rot = 0; rot <= 1; ++rot)
        for (int trans = 0; trans <= 1; ++trans) {
            SCOPED_TRACE(testing::Message() << "rot " << rot << " trans " << trans);
            const CYSegAlignment align = segAlignment(rot, trans);
            AiPoint3D in = kPoint;
            AiPoint3D aligned, back;
            align.apply(aligned, in);
            // The input is compared with tolerance 0.0, so apply() must leave its source point
            // exactly as it was.
            expectVec(in, kPoint, 0.0);
            cyUndoSegAlignment(align, back, aligned);
            expectVec(back, kPoint);
            // The other order, with the stored point passed in: it stays as stored.
            AiPoint3D stored = kPoint;
            cyUndoSegAlignment(align, back, stored);
            expectVec(stored, kPoint, 0.0);
            // Source and target are the same object here. An apply() that stored the new y before
            // computing z from the old y would fail whenever the rotation is active.
            align.apply(back, back);
            expectVec(back, kPoint);
            // Exact equality is wanted: the turn is about x and the shift lies in y and z, so x
            // has to be carried through without arithmetic that could round it.
            EXPECT_EQ(back.x, kPoint.x);
            if (!rot && !trans)
                expectVec(aligned, kPoint, 0.0);
        }
    // Rotation first, then translation.
    CYSegAlignment both = segAlignment(1, 1);
    // A quarter turn makes the order visible. (0, 1, 0) turns to (0, 0, 1), and adding -0.0125 and
    // 0.021 gives (0, -0.0125, 1.021). Shifting first would give (0, 0.9875, 0.021) and then (0,
    // -0.021, 0.9875).
    both.m_rotRad = kCpPi / 2;
    AiPoint3D out;
    both.apply(out, AiPoint3D(0, 1, 0));
    expectVec(out, AiPoint3D(0, -0.0125, 1.021));
}

TEST(CYJointBHAlign, ApplyAndInverseOverEveryRotationTypeAndFlag) {
    // Counts through the enum values, so this relies on None being the lowest and ByCSSurface the
    // highest, with no gaps between them.
    for (int rotType = CYJointBHRotType_None; rotType <= CYJointBHRotType_ByCSSurface; ++rotType)
        for (int trans = 0; trans <= 1; ++trans) {
            SCOPED_TRACE(testing::Message() << "rotType " << rotType << " trans " << trans);
            const CYJointBHAlign align = jointAlignment(rotType, trans);
            AiPoint3D in = kPoint;
            AiPoint3D out, back;
            align.apply(out, in);
            expectVec(in, kPoint, 0.0);
            align.applyInverse(back, out);
            expectVec(back, kPoint);
            // Now the inverse goes first, reusing out as its target. Both orders must return to
            // the start, whichever parts are active.
            align.applyInverse(out, in);
            expectVec(in, kPoint, 0.0);
            align.apply(back, out);
            expectVec(back, kPoint);

            // What moves: translation with the flag or the two front kinds, rotation with any type but None.
            const bool translates =
                trans || rotType == CYJointBHRotType_AlignToFront || rotType == CYJointBHRotType_ByCSSurface;
            // A rotation leaves the zero point where it is, so any movement of it comes from the
            // translation alone. With type None the result is (0, -0.0075, 0.031) for stored
            // offsets 0.0075 and -0.031: the joint alignment subtracts its offsets, whereas the
            // segment alignment adds them.
            align.apply(out, AiPoint3D(0, 0, 0));
            if (rotType == CYJointBHRotType_None)
                expectVec(out, translates ? AiPoint3D(0, -0.0075, 0.031) : AiPoint3D(0, 0, 0));
            // With a rotation active the direction of the shift depends on the turn, so for those
            // types the test asks just whether the point moved.
            EXPECT_EQ(cpVecLength(out) > 0.0, translates);
        }
}

TEST(CYAlignSystems, AlignAndUnalignGiveTheSystemBack) {
    const CPLocSystem3D sys = tiltedSystem();
    for (int rot = 0; rot <= 1; ++rot)
        for (int trans = 0; trans <= 1; ++trans) {
            SCOPED_TRACE(testing::Message() << "rot " << rot << " trans " << trans);
            const CYSegAlignment align = segAlignment(rot, trans);
            CPLocSystem3D aligned, back;
            cyAlignSystem(aligned, sys, align);
            cyUnalignSystem(back, aligned, align);
            expectSystem(back, sys);
            // Taking the alignment off first must be undone just as well by putting it on, so
            // neither function may assume that its input was already aligned.
            cyUnalignSystem(aligned, sys, align);
            cyAlignSystem(back, aligned, align);
            expectSystem(back, sys);
            // A point aligned in the aligned system sits where the plain point sits in the input system.
            cyAlignSystem(aligned, sys, align);
            // This fixes the direction of the system change: it runs opposite to the point change.
            // If apply() adds 0.021 to a local z, the aligned origin has to move back by 0.021
            // along z for the global position to stay the same.
            AiPoint3D local;
            align.apply(local, kPoint);
            expectVec(cpLocalToGlobal(local, aligned), cpLocalToGlobal(kPoint, sys));
        }
    for (int rotType = CYJointBHRotType_None; rotType <= CYJointBHRotType_ByCSSurface; ++rotType)
        for (int trans = 0; trans <= 1; ++trans) {
            SCOPED_TRACE(testing::Message() << "rotType " << rotType << " trans " << trans);
            const CYJointBHAlign align = jointAlignment(rotType, trans);
            CPLocSystem3D aligned, back;
            cyJointBHAlignSystem(aligned, sys, align);
            cyJointBHUnalignSystem(back, aligned, align);
            expectSystem(back, sys);
            cyJointBHUnalignSystem(aligned, sys, align);
            cyJointBHAlignSystem(back, aligned, align);
            expectSystem(back, sys);
            // In place.
            CPLocSystem3D expected;
            cyJointBHAlignSystem(expected, sys, align);
            // The same object is input and output. The function must finish reading the input
            // before it overwrites any axis, and tolerance 0.0 requires the very same numbers as
            // with separate objects.
            CPLocSystem3D inPlace = sys;
            cyJointBHAlignSystem(inPlace, inPlace, align);
            expectSystem(inPlace, expected, 0.0);
        }
}

TEST(CYAlignSystems, SegmentAlignmentTakenOffBothSystems) {
    FinSegment segment(3.0, 1, 1);
    const CPLocSystem3D a = tiltedSystem();
    // Both systems share their axes but have different origins, so an output built from the wrong
    // input is noticed.
    CPLocSystem3D b = a;
    b.origin.set(0, 4, 1);
    CPLocSystem3D outA, outB;
    // The segment still has its initial alignment here, and both systems must pass through without
    // any rounding.
    cyApplySegAlignmentToSystems(outA, outB, a, b, segment);
    expectSystem(outA, a, 0.0);
    expectSystem(outB, b, 0.0);

    segment.m_segAlignment = segAlignment(1, 1);
    cyApplySegAlignmentToSystems(outA, outB, a, b, segment);
    // A local point of the output system is the undone point of the input system.
    AiPoint3D undone;
    // This is the relation that cyAlignSystem keeps, read from the other end: a point q in the
    // output system lies where the undone q lies in the input system. Both systems get the same
    // treatment.
    cyUndoSegAlignment(segment.m_segAlignment, undone, kPoint);
    expectVec(cpLocalToGlobal(kPoint, outA), cpLocalToGlobal(undone, a));
    expectVec(cpLocalToGlobal(kPoint, outB), cpLocalToGlobal(undone, b));
}

TEST(CYRotateSystemByAngles, FlagChoosesTheSignsOfTheSecondAndThirdTurn) {
    // b and g each alone, so that each sign shows on its own.
    const struct {
        int flag;
        double secondSign;
        double thirdSign;
    } cases[] = {{0, -1, 1}, {1, 1, -1}, {2, -1, -1}};
    // A fresh system is used for each angle, because turns on an already turned system would mix
    // the two signs. Flag 0 reverses the second turn, flag 1 the third, and flag 2 both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        CPLocSystem3D sys;
        cyRotateSystemByAngles(&sys, 0.0, 90.0, 0.0, c.flag);
        // dirZ about dirY (0, 1, 0) by +90 degrees goes to +x.
        expectVec(sys.dirZ, AiPoint3D(c.secondSign, 0, 0));
        CPLocSystem3D sys2;
        cyRotateSystemByAngles(&sys2, 0.0, 0.0, 90.0, c.flag);
        // dirY about x by +90 degrees goes to +z.
        expectVec(sys2.dirY, AiPoint3D(0, 0, c.thirdSign));
    }
    CPLocSystem3D sys;
    // The first turn is checked with flag 0 alone: dirY (0, 1, 0) goes by +90 degrees about z to
    // (-1, 0, 0).
    cyRotateSystemByAngles(&sys, 90.0, 0.0, 0.0, 0);
    expectVec(sys.dirY, AiPoint3D(-1, 0, 0));
    // A NaN angle counts as set; a null system is ignored.
    CPLocSystem3D nan;
    // A test such as angle != 0 lets NaN through, while one for a magnitude above some limit would
    // skip the turn and leave dirY.x at 0. The NaN has to reach the axes.
    cyRotateSystemByAngles(&nan, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0, 0);
    EXPECT_TRUE(std::isnan(nan.dirY.x));
    cyRotateSystemByAngles(nullptr, 1.0, 1.0, 1.0, 0);
}

TEST(CYTurnSystemFromPointToPoint, CarriesTheDirectionToAOntoTheDirectionToB) {
    const struct {
        AiPoint3D A;
        AiPoint3D B;
    } cases[] = {
        {AiPoint3D(15, -3, 101), AiPoint3D(12.5, 0, 101)},
        {AiPoint3D(13, -2, 104), AiPoint3D(10, -5, 99)},
        {AiPoint3D(12.6, -3.25, 101), AiPoint3D(12.5, -3.25, 100.9)},
    };
    // The points lie at different distances from the origin, so directions and not positions are
    // compared. In the first case the offsets are (2.5, 0.25, 0) and (0, 3.25, 0). The last case
    // uses offsets of just 0.1 at a right angle.
    for (const auto& c : cases) {
        CPLocSystem3D sys = tiltedSystem();
        const CPLocSystem3D before = sys;
        // A has to be expressed in the system before the turn. Afterwards the same local
        // coordinates show where that direction was carried.
        const AiPoint3D localA = cpGlobalToLocal(c.A, before);
        cyTurnSystemFromPointToPoint(&sys, c.A, c.B);
        expectVec(sys.origin, before.origin, 0.0);
        AiPoint3D u = cpVecSub(c.A, before.origin);
        AiPoint3D w = cpVecSub(c.B, before.origin);
        cpVecNormalize(u);
        cpVecNormalize(w);
        // The system turned with the points: what was towards A is now towards B.
        AiPoint3D turned = cpVecSub(cpLocalToGlobal(localA, sys), sys.origin);
        cpVecNormalize(turned);
        expectVec(turned, w);
        // The turn must keep the axes perpendicular and of unit length, or later local/global
        // mappings would be distorted.
        EXPECT_NEAR(cpVecDot(sys.dirY, sys.dirZ), 0.0, 1e-12);
        EXPECT_NEAR(cpVecLength(sys.dirY), 1.0, 1e-12);
    }
    // On one line with the origin, or A equal to B: nothing.
    CPLocSystem3D sys = tiltedSystem();
    const CPLocSystem3D before = sys;
    // The offsets (1, 1, 0) and (3, 3, 0) are parallel, so their cross product is zero and gives
    // no axis to turn about. Normalizing it would bring NaN into the system.
    cyTurnSystemFromPointToPoint(&sys, cpVecAdd(before.origin, AiPoint3D(1, 1, 0)),
                                 cpVecAdd(before.origin, AiPoint3D(3, 3, 0)));
    cyTurnSystemFromPointToPoint(&sys, AiPoint3D(1, 2, 3), AiPoint3D(1, 2, 3));
    cyTurnSystemFromPointToPoint(nullptr, AiPoint3D(1, 2, 3), AiPoint3D(3, 2, 1));
    // One exact comparison covers the calls above, since a change made by any of them would still
    // be there.
    expectSystem(sys, before, 0.0);
}

TEST(CYPrecamberPivotSystems, MovesThenTurnsAboutX) {
    const CPLocSystem3D S = tiltedSystem();
    CPLocSystem3D first, second;
    // The offsets 0.5 and -0.25 are measured along the local y and z axes of S. With a zero angle
    // the second system must equal the first exactly.
    cyPrecamberPivotSystems(first, second, S, 0.5, -0.25, 0.0);
    expectVec(first.origin, cpLocalToGlobal(AiPoint3D(0, 0.5, -0.25), S));
    expectSystem(second, first, 0.0);
    // With +90 degrees dirY goes to -dirZ and dirZ to dirY. That is the opposite sense to a
    // right-handed turn about x, which would take dirY to +dirZ.
    cyPrecamberPivotSystems(first, second, S, 0.0, 0.0, 90.0);
    expectVec(second.dirY, cpVecNegate(S.dirZ));
    expectVec(second.dirZ, S.dirY);
}

TEST(CYAlignmentLists, SelectedPositionOnly) {
    CYNamedPosPairList list;
    cyInitNamedPosPair(*list.appendNew(), "A", "1", AiPoint3D(1, 2, 3), AiPoint3D(4, 5, 6));
    const CPLocSystem3D sys = tiltedSystem();
    // Position 1 selects m_pos2 and position 0 selects m_pos1. The other one must keep its exact
    // value.
    cyPointsToLocal(list, sys, 1);
    expectVec(list.first()->item.m_pos1, AiPoint3D(1, 2, 3), 0.0);
    expectVec(list.first()->item.m_pos2, cpGlobalToLocal(AiPoint3D(4, 5, 6), sys));
    FinSegTrunc::pointsToGlobal(list, sys, 1);
    expectVec(list.first()->item.m_pos2, AiPoint3D(4, 5, 6));
    // The way to local and back can leave rounding in the last digits. The exact comparisons below
    // therefore use this stored value and not (4, 5, 6).
    const AiPoint3D roundTripped = list.first()->item.m_pos2;
    // Positions 2 and -1 select neither point, so both calls must do nothing.
    cyPointsToLocal(list, sys, 2);
    FinSegTrunc::pointsToGlobal(list, sys, -1);
    expectVec(list.first()->item.m_pos2, roundTripped, 0.0);

    const CYSegAlignment align = segAlignment(1, 1);
    cyApplyAlignmentToPoints(list, align, 0);
    AiPoint3D expected;
    align.apply(expected, AiPoint3D(1, 2, 3));
    expectVec(list.first()->item.m_pos1, expected, 0.0);
    expectVec(list.first()->item.m_pos2, roundTripped, 0.0);
    cyApplyAlignmentToPoints(list, segAlignment(0, 0), 1);
    expectVec(list.first()->item.m_pos2, roundTripped, 0.0);

    CYTopoHintList hints;
    hints.appendNew()->m_posGlobal.set(13, -3, 102);
    // The global position is read and the local one is written, so a hint carries both afterwards.
    cyJointPointsToLocal(hints, sys);
    expectVec(hints.first()->item.m_posLocal, cpGlobalToLocal(AiPoint3D(13, -3, 102), sys));
}

TEST(FinSegmentJointFrames, MapsBetweenTheFramesWithAndWithoutPrecamber) {
    FinSegment seg(3.0, 2, 1);
    seg.m_sysCCStart.origin.set(0, 0, 0);
    seg.m_sysCCEnd.origin.set(3, 0.2, 0.1);
    seg.m_sysCCEnd.dirY.set(-0.0665, 0.9978, 0.0);
    const AiPoint3D v(0.3, 0.8, -0.52);
    AiPoint3D mapped = v;
    // Without any precamber both frames coincide and the vector must come back as it was.
    seg.mapPointBetweenJointFrames(mapped);
    expectVec(mapped, v);

    // A precamber offset turns the direction by the chord's change; the length stays.
    seg.m_precamber.m_vecEn.set(0, 0, 0.05);
    seg.m_precamber.m_alfDegSt = 0.2;
    seg.m_precamber.m_alfDegEn = 0.3;
    AiPoint3D chord =
        cpVecSub(cpVecAdd(cpVecSub(seg.m_sysCCEnd.origin, seg.m_sysCCStart.origin), seg.m_precamber.m_vecSt),
                 seg.m_precamber.m_vecEn);
    cpVecNormalize(chord);
    AiPoint3D mappedChord = chord;
    seg.mapPointBetweenJointFrames(mappedChord);
    AiPoint3D u = cpVecSub(seg.m_sysCCEnd.origin, seg.m_sysCCStart.origin);
    cpVecNormalize(u);
    expectVec(mappedChord, u); // a turn about the local x axis leaves the chord itself
    mapped = v;
    seg.mapPointBetweenJointFrames(mapped);
    EXPECT_NEAR(cpVecLength(mapped), cpVecLength(v), 1e-12);
    // The length check alone would also pass if nothing happened, so the vector must have moved by
    // a visible amount too.
    EXPECT_GT(cpDistance(mapped, v), 1e-4);

    // The pipe point: one metre from the first point towards the second, in the setting-out casting system.
    FinSegment plain(3.0, 1, 2);
    plain.m_sysCCEnd = CPLocSystem3D();
    plain.m_sysCCEnd.origin.set(3, 0, 0);
    plain.m_sysCastSO = CPLocSystem3D();
    plain.m_sysCastSO.origin.set(10, 0, 0);
    CpPosTargLines line;
    line.m_posIdeal1PC.set(1, 0, 0);
    line.m_posIdeal2.set(11, 0, 4);
    // The first target is already local, at (1, 0, 0). The second is global and becomes (1, 0, 4)
    // once the casting origin (10, 0, 0) is taken off. The line between them runs along +z, so one
    // metre gives (1, 0, 1).
    plain.setTargetLinePipe(line);
    expectVec(line.m_pipeIdeal1, AiPoint3D(1.0, 0.0, 1.0));
    expectVec(line.m_pipeReal1, line.m_pipeIdeal1, 0.0);
}

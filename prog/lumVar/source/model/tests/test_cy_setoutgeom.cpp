/*
 * Works out frames and points of a segment from its joint systems and checks them against
 * closed-form values or against poses that must not change. The simple layouts put joints on the
 * global axes, so that an expected angle or distance can be worked out by hand; the random frames
 * show that a rule holds in a general position. The generators have fixed seeds, so they repeat
 * their number sequence on each run. Two fixtures carry the shared set-up: one joins a segment to
 * its pre-segment, the other gives one segment its casting-curve, set-out and as-cast frames
 * together. A tolerance of 0.0 asks for values carried over without rounding.
 */
#include "model/cy_setoutgeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "model/cy_segstate.h"
#include "model/tests/cp_testsystems.h"

namespace {

// Sets the origin and leaves the axes as the default constructor makes them. The hand-worked
// expectations below take those axes as the global x, y and z.
CPLocSystem3D systemAtOrigin(const AiPoint3D& origin) {
    CPLocSystem3D s;
    s.origin = origin;
    return s;
}

// The vectors need not have unit length, but neither may be zero, or the division has no result.
// The angle comes without a sign, so a turn the wrong way round gives the same value.
double angleBetween(const AiPoint3D& a, const AiPoint3D& b) {
    return cpAcos(cpVecDot(a, b) / (cpVecLength(a) * cpVecLength(b)));
}

// A pre-segment from (0,0,0) to (3,0,0) on level joints and a built segment whose far casting-curve joint the
// caller places.
struct TiltPair {
    // The far point becomes the start joint of a down-cast segment and the end joint of an up-cast
    // one. The as-cast joints of the pre-segment begin equal to its casting-curve joints, so both
    // give the same angles until a test moves one of them.
    TiltPair(int type, const AiPoint3D& far) : pre(3.0, 1, 1), seg(3.0, 1, 2) {
        pre.m_type = FinSegType_BaseDown;
        pre.m_sysCCStart = systemAtOrigin(AiPoint3D(0.0, 0.0, 0.0));
        pre.m_sysCCEnd = systemAtOrigin(AiPoint3D(3.0, 0.0, 0.0));
        pre.m_sysACStart = pre.m_sysCCStart;
        pre.m_sysACEnd = pre.m_sysCCEnd;
        seg.m_type = type;
        // The pointer leads to the neighbouring member, so a pair has to stay where it was built:
        // a copied pair would still point at the pre-segment of the first one.
        seg.m_finSegPre = &pre;
        if (type == FinSegType_BuiltDown)
            seg.m_sysCCStart = systemAtOrigin(far);
        else
            seg.m_sysCCEnd = systemAtOrigin(far);
    }
    FinSegment pre;
    FinSegment seg;
};

} // namespace

// The far joint lies one run of 3 from the near joint of the pre-segment: at x = -3 for down, seen
// from (0,0,0), and at x = 6 for up, seen from (3,0,0). Shifting it sideways or upwards by 3
// tan(0.01), about 0.03, tilts the chord by 0.01 rad and lengthens it to 3 / cos(0.01), about
// 3.00015.
TEST(SetOutTiltAngles, ChordTiltsOfBuiltSegments) {
    const double t = 0.01;
    struct Case {
        const char* what;
        int type;
        AiPoint3D far;
        // Expected angles.y, angles.z and chord length. The gamma signs follow from a turn about
        // z: from +x towards +y is positive, so the up-cast chord gives t, while the down-cast
        // chord runs along -x and a shift to +y turns its line by -t.
        double beta, gamma, distance;
    } cases[] = {
        {"down, straight on", FinSegType_BuiltDown, AiPoint3D(-3.0, 0.0, 0.0), 0.0, 0.0, 3.0},
        {"up, straight on", FinSegType_BuiltUp, AiPoint3D(6.0, 0.0, 0.0), 0.0, 0.0, 3.0},
        // A raised far end reads the same for both cast directions: the sign of beta follows the direction.
        {"down, far end raised", FinSegType_BuiltDown, AiPoint3D(-3.0, 0.0, 3.0 * std::tan(t)), -t, 0.0,
         3.0 / std::cos(t)},
        {"up, far end raised", FinSegType_BuiltUp, AiPoint3D(6.0, 0.0, 3.0 * std::tan(t)), -t, 0.0, 3.0 / std::cos(t)},
        {"down, far end aside", FinSegType_BuiltDown, AiPoint3D(-3.0, 3.0 * std::tan(t), 0.0), 0.0, -t,
         3.0 / std::cos(t)},
        {"up, far end aside", FinSegType_BuiltUp, AiPoint3D(6.0, 3.0 * std::tan(t), 0.0), 0.0, t, 3.0 / std::cos(t)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiltPair pair(c.type, c.far);
        // The 9.0 values match no expected result, so an output that the call leaves unwritten
        // fails the checks.
        AiPoint3D angles(9.0, 9.0, 9.0);
        double distance = 9.0;
        pair.seg.setOutTiltAngles(angles, distance, false);
        EXPECT_EQ(angles.x, 0.0);
        EXPECT_NEAR(angles.y, c.beta, 1e-12);
        EXPECT_NEAR(angles.z, c.gamma, 1e-12);
        EXPECT_NEAR(distance, c.distance, 1e-12);
    }
}

// Only the last argument differs between the two calls. Moving the as-cast start joint and leaving
// the casting-curve one alone shows which set of joints the flag selects.
TEST(SetOutTiltAngles, AsCastUsesThePreSegmentsAsCastJoints) {
    TiltPair pair(FinSegType_BuiltDown, AiPoint3D(-3.0, 0.0, 0.0));
    // The pre-segment as cast dips at its start: the straight set-out then rises against it.
    pair.pre.m_sysACStart.origin = AiPoint3D(0.0, 0.0, -3.0 * std::tan(0.02));
    AiPoint3D angles;
    double distance = 0.0;
    pair.seg.setOutTiltAngles(angles, distance, true);
    // The start joint lies about 0.06 lower over a length of 3, a slope of 0.02 rad. The check
    // asks for more than half of that and leaves the sign and the exact value open.
    EXPECT_GT(std::fabs(angles.y), 0.01);
    pair.seg.setOutTiltAngles(angles, distance, false);
    EXPECT_NEAR(angles.y, 0.0, 1e-12);
}

// Without a pre-segment there is nothing to tilt against, and a base segment gets zeros even when
// the pointer is set. The far joint at (-3, 1, 1) is off the axis on purpose: an angle really
// calculated from it would not be zero.
TEST(SetOutTiltAngles, BaseSegmentsAndMissingPreSegmentGiveZeros) {
    struct Case {
        int type;
        bool withPre;
    } cases[] = {{FinSegType_BaseDown, true}, {FinSegType_BaseUp, true}, {FinSegType_BuiltDown, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TiltPair pair(FinSegType_BuiltDown, AiPoint3D(-3.0, 1.0, 1.0));
        // The type is changed after construction, so that the far point has already gone to the
        // start joint in each of the three cases.
        pair.seg.m_type = c.type;
        if (!c.withPre)
            pair.seg.m_finSegPre = nullptr;
        // Starting from 1.0 proves that the zeros are written by the call and are not left over
        // from the caller.
        AiPoint3D angles(1.0, 1.0, 1.0);
        double distance = 1.0;
        pair.seg.setOutTiltAngles(angles, distance, false);
        expectPointNear(angles, AiPoint3D(0.0, 0.0, 0.0), 0.0);
        EXPECT_EQ(distance, 0.0);
    }
}

TEST(ApplySetOutCorrection, AnglesAreRadiansAboutTheReference) {
    std::mt19937 rng(31);
    const CPLocSystem3D ref = randomSystem(rng, 50.0);
    struct Case {
        const char* what;
        AiPoint3D phi;
        // A turn about an axis leaves that axis where it is, so each case names one at right
        // angles to it, which moves by the full angle.
        const AiPoint3D CPLocSystem3D::*turned; // the axis a turn of 0.01 moves
    } cases[] = {
        {"about x", AiPoint3D(0.01, 0.0, 0.0), &CPLocSystem3D::dirY},
        {"about y", AiPoint3D(0.0, 0.01, 0.0), &CPLocSystem3D::dirZ},
        {"about z", AiPoint3D(0.0, 0.0, 0.01), &CPLocSystem3D::dirY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting on the reference puts the origin at the centre of the turn. The axes may then
        // move, but the origin has to stay, whatever the angle.
        CPLocSystem3D sys = ref;
        CYSetOutCorrection corr;
        corr.m_setOutCorrPhi = c.phi;
        cyApplySetOutCorrection(&sys, ref, corr);
        // A stored 0.01 is 0.01 rad, not 0.01 degrees.
        EXPECT_NEAR(angleBetween(sys.*(c.turned), ref.*(c.turned)), 0.01, 1e-12);
        expectPointNear(sys.origin, ref.origin, 1e-9);
    }
}

// The first half feeds in values so small that they count as zero, the second a stretch without
// any turn. The system starts away from the reference, since a stretch needs a direction from one
// origin to the other.
TEST(ApplySetOutCorrection, ZeroCorrectionKeepsTheSystemAndStretchMovesAwayFromTheReference) {
    std::mt19937 rng(7);
    const CPLocSystem3D ref = randomSystem(rng, 50.0);
    const CPLocSystem3D start = randomSystem(rng, 50.0);

    CPLocSystem3D sys = start;
    CYSetOutCorrection corr;
    // A turn of 1e-11 rad moves a point by 1e-11 times its distance from the reference, for
    // example 5e-10 at a distance of 50. The check with 1e-9 therefore accepts both skipping such
    // a value and applying it.
    corr.m_setOutCorrPhi = AiPoint3D(1e-11, -1e-11, 1e-11);
    corr.m_stretch = 1e-11;
    cyApplySetOutCorrection(&sys, ref, corr);
    expectSystemNear(sys, start, 1e-9);

    sys = start;
    CYSetOutCorrection stretch;
    stretch.m_stretch = 0.005;
    cyApplySetOutCorrection(&sys, ref, stretch);
    // The stretch is an added length and not a factor: the distance grows by 0.005 however far
    // apart the origins are. The check of dirY then shows that the move brings no turn with it.
    EXPECT_NEAR(cpDistance(sys.origin, ref.origin), cpDistance(start.origin, ref.origin) + 0.005, 1e-9);
    expectPointNear(sys.dirY, start.dirY, 1e-9);

    cyApplySetOutCorrection(nullptr, ref, stretch); // nothing to do, no crash
}

TEST(RebaseSegSystems, TurnsTheAsCastSystemsAboutTheFixedPoint) {
    std::mt19937 rng(11);
    FinSegment seg(3.0, 1, 1);
    seg.m_sysCastAC = randomSystem(rng, 10.0);
    seg.m_sysACStart = randomSystem(rng, 10.0);
    seg.m_sysACEnd = randomSystem(rng, 10.0);
    // Copies are needed here because the call changes the segment in place.
    const CPLocSystem3D castBefore = seg.m_sysCastAC;
    const CPLocSystem3D startBefore = seg.m_sysACStart;
    const CPLocSystem3D endBefore = seg.m_sysACEnd;
    const AiPoint3D o(1.0, 2.0, 3.0);

    // B on the ray from O through A: nothing changes.
    cyRebaseSegSystems(seg, o, AiPoint3D(4.0, 2.0, 3.0), AiPoint3D(7.0, 2.0, 3.0));
    // From O = (1,2,3), A and B both lie along +x, at distances 3 and 6. Only the direction
    // counts, so the different distances must not move or scale anything, and the tolerance of 0.0
    // asks for unchanged numbers.
    expectSystemNear(seg.m_sysCastAC, castBefore, 0.0);
    expectSystemNear(seg.m_sysACStart, startBefore, 0.0);
    expectSystemNear(seg.m_sysACEnd, endBefore, 0.0);

    // A joint origin at A lands on the ray towards B; the systems keep their poses to one another.
    seg.m_sysACEnd.origin = AiPoint3D(4.0, 2.0, 3.0);
    // These poses have to be taken after the end origin was moved to A and before the turn. Taken
    // earlier, they would describe another segment and the comparison below would fail.
    const CPLocSystem3D endInStart = cpRelativeSystem(seg.m_sysACEnd, seg.m_sysACStart);
    const CPLocSystem3D castInStart = cpRelativeSystem(seg.m_sysCastAC, seg.m_sysACStart);
    cyRebaseSegSystems(seg, o, AiPoint3D(4.0, 2.0, 3.0), AiPoint3D(1.0, 2.0, 8.0));
    // A lies 3 from O along +x and B lies 5 from O along +z. The turn carries A onto the new ray
    // but keeps its distance of 3, which gives (1, 2, 3 + 3) and not B itself.
    expectPointNear(seg.m_sysACEnd.origin, AiPoint3D(1.0, 2.0, 6.0), 1e-12);
    expectSystemNear(cpRelativeSystem(seg.m_sysACEnd, seg.m_sysACStart), endInStart, 1e-12);
    expectSystemNear(cpRelativeSystem(seg.m_sysCastAC, seg.m_sysACStart), castInStart, 1e-12);
}

TEST(GenSegJointSystems, DownCastAsSetOutAndUpCastTurned) {
    std::mt19937 rng(5);
    FinSegment seg(3.0, 1, 1);
    seg.m_sysSOStart = randomSystem(rng, 10.0);
    seg.m_sysSOEnd = randomSystem(rng, 10.0);
    // With the as-cast joints equal to the set-out joints, the pre and post frames of a part must
    // agree, which the checks below rely on.
    seg.m_sysACStart = seg.m_sysSOStart;
    seg.m_sysACEnd = seg.m_sysSOEnd;

    // The segment is reused and only its type changes, while each pass gets a new part. Base and
    // built segments of one casting direction must give the same frames.
    for (int type : {FinSegType_BaseDown, FinSegType_BuiltDown}) {
        seg.m_type = type;
        CYGenSegData part;
        part.setJointSystems(seg);
        EXPECT_EQ(part.m_type, CYGenSegType_CastDown);
        EXPECT_EQ(part.m_systemsValid, 2);
        expectSystemNear(part.m_sysStPre, CPLocSystem3D(), 0.0);
        expectSystemNear(part.m_sysEnPost, part.m_sysEnPre, 1e-12);
        // For a down-cast part the start joint is the frame of reference. The end frame is thus
        // the end joint seen from the start joint, and composing it with the set-out start has to
        // lead back to the set-out end.
        expectSystemNear(cpComposeSystems(part.m_sysEnPre, seg.m_sysSOStart), seg.m_sysSOEnd, 1e-9);
    }
    for (int type : {FinSegType_BaseUp, FinSegType_BuiltUp}) {
        seg.m_type = type;
        CYGenSegData part;
        part.setJointSystems(seg);
        EXPECT_EQ(part.m_type, CYGenSegType_CastUp);
        EXPECT_EQ(part.m_systemsValid, 2);
        // The up-cast end frame is turned, with its y axis pointing to -y. The comparison further
        // down uses the pose of one joint relative to the other, where this turn cancels out, so
        // the plain set-out joints can supply the expected value.
        expectPointNear(part.m_sysEnPre.dirY, AiPoint3D(0.0, -1.0, 0.0), 0.0);
        expectSystemNear(part.m_sysStPost, part.m_sysStPre, 1e-12);
        // The start joint seen from the end joint, placed in the turned end frame.
        expectSystemNear(cpRelativeSystem(part.m_sysStPre, part.m_sysEnPre),
                         cpRelativeSystem(seg.m_sysSOStart, seg.m_sysSOEnd), 1e-9);
    }
}

// Two sub-segments of length 1.5 lie end to end from x = 0 to x = 3. The start joint has the
// default system and the end joint sits at x = 3, so a change of frame shows up as a shift of 3 in
// x.
TEST(GenSegOutlines, LegsPairedAndTheLastEndFaceInTheEndJointFrame) {
    FinSegment seg(3.0, 2, 1);
    seg.m_sysSOStart = CPLocSystem3D();
    seg.m_sysSOEnd = systemAtOrigin(AiPoint3D(3.0, 0.0, 0.0));
    for (int i = 0; i < 2; ++i) {
        FinSegSub& sub = seg.sub(i);
        sub.m_stationSt = 10.0 + 1.5 * i;
        sub.m_stationEn = 11.5 + 1.5 * i;
        sub.m_cornerSt1 = AiPoint3D(1.5 * i, -1.0, 0.0);
        sub.m_cornerSt2 = AiPoint3D(1.5 * i, 1.0, 0.0);
        sub.m_cornerEn1 = AiPoint3D(1.5 * i + 1.5, -1.0, 0.0);
        sub.m_cornerEn2 = AiPoint3D(1.5 * i + 1.5, 1.0, 0.0);
        // Start: two lines of 3 and 2 points; end: one line of 2 points.
        CYPolyline* a = sub.m_outlineSt.appendNew();
        for (int k = 0; k < 3; ++k)
            a->append(AiPoint3D(1.5 * i, k, 0.0));
        CYPolyline* b = sub.m_outlineSt.appendNew();
        b->append(AiPoint3D(1.5 * i, 0.0, -1.0));
        b->append(AiPoint3D(1.5 * i, 0.0, -2.0));
        CYPolyline* c = sub.m_outlineEn.appendNew();
        c->append(AiPoint3D(1.5 * i + 1.5, 5.0, 0.0));
        c->append(AiPoint3D(1.5 * i + 1.5, 6.0, 0.0));
    }
    const char* startHints[] = {"Cent", "Out1", "Out0", "Web"};
    for (const char* name : startHints) {
        CYTopoHint* h = seg.m_topoHintsStart.appendNew();
        h->m_name = name;
        h->m_y = 1.0;
        h->m_z = 2.0;
    }
    for (const char* name : {"Out1", "Cent", "Web"}) { // "Out0" only at the start joint
        CYTopoHint* h = seg.m_topoHintsEnd.appendNew();
        h->m_name = name;
        h->m_y = 3.0;
        h->m_z = 4.0;
    }

    CYGenSegData part;
    // An outline already in the part must disappear: the count of 2 below is reached only if the
    // call replaces the list and does not add to it.
    part.m_outlines.appendNew();
    part.setOutlines(&seg);
    ASSERT_EQ(part.m_outlines.count(), 2);
    const CYSegOutline& first = part.m_outlines.first()->item;
    const CYSegOutline& last = part.m_outlines.last()->item;
    EXPECT_EQ(first.m_stationSt, 10.0);
    EXPECT_EQ(last.m_stationEn, 13.0);
    for (const CYSegOutline* o : {&first, &last}) {
        // Start and end faces are paired line by line and point by point, as far as both have a
        // partner. Two start lines against one end line leave one line; 3 points against 2 leave
        // two, so the last start point is the one with y = 1 and not y = 2.
        ASSERT_EQ(o->m_lines.count(), 1);
        const CYOutlineLine& line = o->m_lines.first()->item;
        ASSERT_EQ(line.count(), 2);
        EXPECT_EQ(line.last()->item.m_posSt.y, 1.0);
    }
    // The first sub-segment keeps start-joint coordinates, the last one's end face is seen from the end joint.
    expectPointNear(first.m_lines.first()->item.first()->item.m_posEn, AiPoint3D(1.5, 5.0, 0.0), 0.0);
    expectPointNear(last.m_lines.first()->item.first()->item.m_posEn, AiPoint3D(0.0, 5.0, 0.0), 1e-12);
    // The end corner at x = 1.5 + 1.5 = 3 becomes 0 in the end joint frame, while the start corner
    // of the same outline stays at 1.5. One outline thus holds coordinates in two frames.
    expectPointNear(last.m_slabPos1En, AiPoint3D(0.0, -1.0, 0.0), 1e-12);
    expectPointNear(last.m_slabPos1St, AiPoint3D(1.5, -1.0, 0.0), 0.0);

    // "Out0" has no partner at the end joint, and "Web" is left out although both joints have it.
    // The two that remain come in the order of the end list, not of the start list.
    ASSERT_EQ(part.m_topoHints.count(), 2);
    const CYGenSegTopoHint& h1 = part.m_topoHints.first()->item;
    const CYGenSegTopoHint& h2 = part.m_topoHints.last()->item;
    EXPECT_TRUE(h1.m_name == "Out1");
    EXPECT_TRUE(h2.m_name == "Cent");
    EXPECT_EQ(h1.m_stY, 1.0);
    EXPECT_EQ(h1.m_stZ, 2.0);
    EXPECT_EQ(h1.m_enY, 3.0);
    EXPECT_EQ(h1.m_enZ, 4.0);

    // A null segment empties both lists, so no geometry of an earlier segment stays behind.
    part.setOutlines(nullptr);
    EXPECT_EQ(part.m_outlines.count(), 0);
    EXPECT_EQ(part.m_topoHints.count(), 0);
}

namespace {

// A 4 m segment placed by a random segment system, its casting curve along the segment x axis, set out and cast
// each by their own random motion; the display systems equal the real ones (exaggeration 1).
struct StateFrames {
    // The casting and start frames equal the segment system, and the end frame lies 4 further
    // along its x axis. The order of the random draws matters: a new draw in between changes all
    // the frames after it.
    explicit StateFrames(unsigned seed) : seg(4.0, 1, 1) {
        std::mt19937 rng(seed);
        seg.m_segSystem = randomSystem(rng, 20.0);
        seg.m_sysCastCC = seg.m_segSystem;
        seg.m_sysCCStart = seg.m_segSystem;
        seg.m_sysCCEnd = seg.m_segSystem;
        seg.m_sysCCEnd.origin = cpLocalToGlobal(AiPoint3D(4.0, 0.0, 0.0), seg.m_segSystem);
        const CPLocSystem3D so = randomSystem(rng, 0.05);
        const CPLocSystem3D ac = randomSystem(rng, 0.05);
        // The first system is a pose given in the axes of the second, so the same small motion is
        // applied to each frame about that frame's own origin.
        seg.m_sysCastSO = cpComposeSystems(so, seg.m_sysCastCC);
        seg.m_sysSOStart = cpComposeSystems(so, seg.m_sysCCStart);
        seg.m_sysSOEnd = cpComposeSystems(so, seg.m_sysCCEnd);
        seg.m_sysCastAC = cpComposeSystems(ac, seg.m_sysCastCC);
        seg.m_sysACStart = cpComposeSystems(ac, seg.m_sysCCStart);
        seg.m_sysACEnd = cpComposeSystems(randomSystem(rng, 0.05), seg.m_sysCCEnd); // the end joint cast apart
        // The order is the index order of the display systems: three set-out frames, then three
        // as-cast ones, each as cast, start, end. If the count grows, this list has to grow too,
        // because the loop would otherwise dereference null entries.
        const CPLocSystem3D* frames[kCyDisplaySystemCount] = {&seg.m_sysCastSO, &seg.m_sysSOStart, &seg.m_sysSOEnd,
                                                              &seg.m_sysCastAC, &seg.m_sysACStart, &seg.m_sysACEnd};
        for (int i = 0; i < kCyDisplaySystemCount; ++i)
            seg.m_displaySystems[i] = cpFullSystem(*frames[i]);
    }
    FinSegment seg;
};

} // namespace

// The expected point is built by hand: from segment coordinates to global, out of the
// casting-curve frame, then into the frame of the state. The first three states use the set-out
// frames and the last two the as-cast ones, with 0, 1 and 2 choosing cast, start and end.
TEST(SegmentStatePoints, FramesOfTheStateAndTheDisplayAgree) {
    StateFrames f(23);
    const FinSegment& seg = f.seg;
    const AiPoint3D point(1.0, 0.4, -0.7);
    const AiPoint3D inSeg = cpLocalToGlobal(point, seg.m_segSystem);
    struct Case {
        int state;
        int which;
        const CPLocSystem3D* ref; // the casting-curve frame the point is taken out of
        const CPLocSystem3D* target;
    } cases[] = {
        {FinSegState_SettingOut, 0, &seg.m_sysCastCC, &seg.m_sysCastSO},
        {FinSegState_PreCastSurvey, 1, &seg.m_sysCCStart, &seg.m_sysSOStart},
        {FinSegState_AlignMould, 2, &seg.m_sysCCEnd, &seg.m_sysSOEnd},
        {FinSegState_AsCast, 1, &seg.m_sysCCStart, &seg.m_sysACStart},
        {FinSegState_PostCastSurvey, 2, &seg.m_sysCCEnd, &seg.m_sysACEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " which " << c.which);
        const AiPoint3D expected = cpLocalToGlobal(cpGlobalToLocal(inSeg, *c.ref), *c.target);
        expectPointNear(seg.globalPointOfState(point, c.state, c.which), expected, 1e-12);
        expectPointNear(seg.globalPointBetweenJoints(point, c.state, c.which), expected, 1e-12);
    }
    expectPointNear(seg.globalPointOfState(point, FinSegState_AsCast, 0), cpLocalToGlobal(point, seg.m_sysCastAC),
                    1e-12);
    // An index on either side of 0 to 2 selects no frame, and the point is then placed by the
    // segment system alone.
    for (int which : {-1, 3}) {
        expectPointNear(seg.globalPointOfState(point, FinSegState_AsCast, which), inSeg, 0.0);
        expectPointNear(seg.globalPointBetweenJoints(point, FinSegState_AsCast, which), inSeg, 0.0);
    }
    expectPointNear(seg.globalPointBetweenJoints(point, FinSegState_CastingCurve, 1), inSeg, 0.0);
}

TEST(SegmentStatePoints, AsCastSegmentFrameBlendsTheJointFrames) {
    StateFrames f(29);
    const FinSegment& seg = f.seg;
    const int state = FinSegState_AsCast;
    // On the start joint plane (t = 0) and on the end joint plane (t = 1) the joint frames alone place the point.
    const AiPoint3D onStart(0.0, 0.3, 0.2);
    // The share t is x over the joint distance of 4, so x = 4 gives t = 1 and x = 2 gives 0.5.
    const AiPoint3D onEnd(4.0, 0.3, 0.2);
    expectPointNear(seg.globalPointBetweenJoints(onStart, state, 0), seg.globalPointBetweenJoints(onStart, state, 1),
                    1e-12);
    expectPointNear(seg.globalPointBetweenJoints(onEnd, state, 0), seg.globalPointBetweenJoints(onEnd, state, 2),
                    1e-12);
    // Half way: the mean of both.
    const AiPoint3D mid(2.0, 0.3, 0.2);
    const AiPoint3D a = seg.globalPointBetweenJoints(mid, state, 1);
    const AiPoint3D b = seg.globalPointBetweenJoints(mid, state, 2);
    // The positions are averaged, not the frames. As the end joint was cast with a motion of its
    // own, the two points differ, and a result that used one joint alone would not pass.
    expectPointNear(seg.globalPointBetweenJoints(mid, state, 0), (a + b) * 0.5, 1e-12);

    // Joints that do not lie apart along x: the point through the segment system alone.
    FinSegment flat(4.0, 1, 1);
    flat.assign(seg);
    // With both joints in one place there is no length along x to measure the share by.
    flat.m_sysCCEnd = flat.m_sysCCStart;
    expectPointNear(flat.globalPointBetweenJoints(mid, state, 0), cpLocalToGlobal(mid, seg.m_segSystem), 0.0);
}

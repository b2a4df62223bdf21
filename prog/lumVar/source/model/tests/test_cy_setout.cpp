/*
 * Checks how a segment is set out against the one cast before it, and how the result is handed on
 * along a chain. Segments are laid on a bent casting curve (CC systems), set out (SO systems) and
 * given an as-cast position (AC systems) by test helpers; the next segment's match joint must then
 * land on the as-cast joint. A pair serves the single step, a chain of three the passing on. The
 * order is: lay, set the direction of the base segment, cast, set out the successor. A tolerance
 * of 0.0 asks for identical numbers.
 */
#include "model/cy_setout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/cy_cumuldata.h"
#include "model/cy_equipment.h"
#include "model/cy_report.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"
#include "model/tests/cp_testsystems.h"
#include "model/tests/cy_segchain_fixture.h"

namespace {

// Rotation angle between two systems' axes (radians).
double turnBetween(const CPLocSystem3D& a, const CPLocSystem3D& b) {
    const CPLocSystem3D r = cpRelativeSystem(a, b);
    const AiPoint3D x = cpSystemDirX(r);
    // The trace of a rotation matrix is 1 + 2 cos, so without a turn c is (3 - 1) / 2 = 1.
    const double c = (x.x + r.dirY.y + r.dirZ.z - 1.0) / 2.0;
    // The skew part of the matrix: a vector along the rotation axis with length 2 sin.
    const AiPoint3D s(r.dirZ.y - r.dirY.z, x.z - r.dirZ.x, r.dirY.x - x.y);
    // atan2 stays accurate near zero. An acos of c alone would turn a rounding error of 1e-16 into
    // an angle of about 1e-8, which is above the 1e-9 the tests ask for.
    return std::atan2(cpVecLength(s) / 2.0, c);
}

// A built segment of two sub-segments beside its cast pre-segment: cast down the pre-segment lies beyond its end,
// cast up before its start.
struct BuiltPair {
    explicit BuiltPair(int type) : pre(3.0, 2, 1), seg(3.0, 2, 2) {
        const bool down = type == FinSegType_BuiltDown;
        CPLocSystem3D origin;
        origin.origin = AiPoint3D(100.0, 50.0, 10.0);
        // Uses the same length and angles as the segment laid first, so it is the system at that
        // segment's end and the two share this joint on the curve.
        const CPLocSystem3D second = cyTestAdvance(origin, 3.0, 0.04, 0.01);
        cyTestLaySegment(down ? seg : pre, origin, 3.0, 0.04, down ? type : FinSegType_BaseUp, 0.01);
        // Bent differently from the first (0.03 and -0.02 against 0.04 and 0.01), so mixing up the
        // two segments changes the numbers.
        cyTestLaySegment(down ? pre : seg, second, 3.0, 0.03, down ? FinSegType_BaseDown : type, -0.02);
        // Comes before the casting, because it sets the set-out systems back to the curve and
        // rewrites the casting systems.
        pre.setBaseCastDirection(!down);
        cyTestCastAsSetOut(pre, cyTestSmallMotion());
        // Points at a member of this same object, so a pair has to stay where it was built.
        seg.m_finSegPre = &pre;
        pre.m_name = "Pre";
        seg.m_name = "Seg";
    }
    // The pre-segment's match-face points and this segment's joint points (mark 1) in order.
    void expectMatchFaceMeets(bool setOut) const {
        // Cast down, the segment meets the start face of the pre-segment (first sub-segment,
        // position 0); cast up, it meets the end face (last sub-segment, position 1).
        const bool down = seg.m_type == FinSegType_BuiltDown;
        const int preSub = down ? 0 : pre.countSub() - 1;
        const int preSegPos = down ? 0 : 1;
        // m_subSeg counts from 1 while sub() counts from 0, hence the preSub + 1 in the filter.
        std::vector<const CpPosPreSeg*> records;
        for (const CpPosPreSeg& r : seg.m_cpPosPreSegAll)
            if (r.m_subSeg == preSub + 1 && r.m_segPos == preSegPos)
                records.push_back(&r);
        std::vector<const ControlPoint3D*> joint;
        for (int i = 0; i < seg.countSub(); ++i)
            for (const ControlPoint3D& cp : seg.sub(i).m_cps)
                if (cp.m_jointMarker == CYJointMarker_Joint1)
                    joint.push_back(&cp);
        // The sizes are asserted first because the loop below indexes both lists. On a mismatch
        // the assertion leaves just this helper; the calling test goes on.
        ASSERT_EQ(records.size(), 2u);
        // Points are paired by their order in the lists. m_posLocal2 holds the set-out coordinates
        // and m_posLocal those on the casting curve; setOut picks between them.
        ASSERT_EQ(joint.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            expectPointNear(records[i]->m_pos, setOut ? joint[i]->m_posLocal2 : joint[i]->m_posLocal, 1e-9);
    }
    // Declared before seg and therefore destroyed after it, so the pointer in seg does not outlive
    // its target.
    FinSegment pre;
    FinSegment seg;
};

} // namespace

TEST(SetBaseCastDirection, CastingSystemMarksAndPointsFollowTheDirection) {
    for (bool up : {false, true}) {
        SCOPED_TRACE(up);
        FinSegment seg(3.0, 2, 1);
        CPLocSystem3D start;
        start.origin = AiPoint3D(5, 6, 7);
        cyTestLaySegment(seg, start, 3.0, 0.05, FinSegType_BaseDown);
        CpPosTargLines* line = seg.m_cpPosTargLinesAll.appendNew();
        line->m_posIdeal1PC = AiPoint3D(1.0, 0.5, 0.2);
        // The global place is noted before the casting system changes: the local numbers have to
        // change so that the point itself stays put.
        const AiPoint3D lineGlobal = cpLocalToGlobal(line->m_posIdeal1PC, seg.m_sysCastCC);
        // Set so that the reset to 0 can be seen below.
        seg.sub(0).m_cps.first()->item.m_fitTo = 2;

        seg.setBaseCastDirection(up);
        EXPECT_EQ(seg.m_type, up ? FinSegType_BaseUp : FinSegType_BaseDown);
        EXPECT_EQ(seg.m_state, FinSegState_SettingOutConf);
        // Cast down, the casting system is the segment system itself; cast up, it sits on the end
        // joint and is turned.
        expectSystemNear(seg.m_sysCastCC, up ? cpTurnedSystem(seg.m_sysCCEnd) : seg.m_segSystem, 0.0);
        expectSystemNear(seg.m_sysCastSO, seg.m_sysCastCC, 0.0);
        expectSystemNear(seg.m_sysSOStart, seg.m_sysCCStart, 0.0);
        expectSystemNear(seg.m_sysSOEnd, seg.m_sysCCEnd, 0.0);
        expectPointNear(cpLocalToGlobal(line->m_posIdeal1PC, seg.m_sysCastCC), lineGlobal, 1e-9);
        for (int i = 0; i < seg.countSub(); ++i)
            for (const ControlPoint3D& cp : seg.sub(i).m_cps) {
                expectPointNear(cpLocalToGlobal(cp.m_posLocal, seg.m_sysCastCC), cp.m_posGlobal, 1e-9);
                expectPointNear(cp.m_posLocal2, cp.m_posLocal, 0.0);
                EXPECT_EQ(cp.m_fitTo, 0);
                // Just the two outer faces carry a mark, the faces between the sub-segments stay
                // at None. Joint2 goes to the face at the casting system and Joint1 to the
                // opposite one, so the two directions swap them.
                int mark = CYJointMarker_None;
                if (i == 0 && cp.m_segPos == 0)
                    mark = up ? CYJointMarker_Joint1 : CYJointMarker_Joint2;
                if (i == 1 && cp.m_segPos == 1)
                    mark = up ? CYJointMarker_Joint2 : CYJointMarker_Joint1;
                EXPECT_EQ(cp.m_jointMarker, mark) << cp.m_name.text();
            }
        for (const CYTopoHint& hint : seg.m_topoHintsEnd)
            expectPointNear(cpLocalToGlobal(hint.m_posLocal, seg.m_sysCastCC), hint.m_posGlobal, 1e-9);
    }
}

TEST(ComputeSettingOut, SetOutAgainstThePreSegmentsAsCastJoint) {
    for (int type : {FinSegType_BuiltDown, FinSegType_BuiltUp})
        for (int idealCh : {0, 1})
            for (int gap : {0, 1}) {
                // Eight runs: two types, ideal far joint or not, gap or not. The ideal choice is
                // stored on the pre-segment, the gap on the segment being set out.
                SCOPED_TRACE(testing::Message() << "type " << type << " ideal " << idealCh << " gap " << gap);
                BuiltPair p(type);
                const bool down = type == FinSegType_BuiltDown;
                p.pre.m_llSetOutIdealCh = idealCh;
                p.seg.m_neighbourGap = static_cast<unsigned char>(gap);
                p.seg.computeSettingOut();
                EXPECT_EQ(p.seg.m_state, FinSegState_SettingOut);
                // The match joint is the end of a down-cast segment and the start of an up-cast
                // one. These references let one set of checks serve both directions.
                const CPLocSystem3D& soMatch = down ? p.seg.m_sysSOEnd : p.seg.m_sysSOStart;
                const CPLocSystem3D& soFar = down ? p.seg.m_sysSOStart : p.seg.m_sysSOEnd;
                const CPLocSystem3D& ccMatch = down ? p.seg.m_sysCCEnd : p.seg.m_sysCCStart;
                const CPLocSystem3D& ccFar = down ? p.seg.m_sysCCStart : p.seg.m_sysCCEnd;
                if (gap) {
                    // Past a gap nothing is taken from the pre-segment: the casting curve is set out as it is.
                    expectSystemNear(soMatch, ccMatch, 0.0);
                    expectSystemNear(soFar, ccFar, 0.0);
                    expectSystemNear(p.seg.m_sysCastSO, p.seg.m_sysCastCC, 0.0);
                } else {
                    // Tolerance 0, since the as-cast joint of the pre-segment is taken over as it
                    // is.
                    expectSystemNear(soMatch, down ? p.pre.m_sysACStart : p.pre.m_sysACEnd, 0.0);
                    if (idealCh) {
                        expectSystemNear(soFar, ccFar, 0.0);
                    } else {
                        // The far joint stays where it is and looks at the match joint as it did on the curve.
                        expectPointNear(soFar.origin, ccFar.origin, 0.0);
                        // The match joint has moved, so its distance may differ from the curve.
                        // Both vectors are brought to length 1, which leaves just the direction
                        // seen from the far joint to compare.
                        AiPoint3D now = cpGlobalToLocal(soMatch.origin, soFar);
                        AiPoint3D ideal = cpGlobalToLocal(ccMatch.origin, ccFar);
                        cpVecNormalize(now);
                        cpVecNormalize(ideal);
                        expectPointNear(now, ideal, 1e-9);
                    }
                    // The casting system goes with the far joint: the start system as it is when
                    // cast down, the turned end system when cast up.
                    expectSystemNear(p.seg.m_sysCastSO, down ? p.seg.m_sysSOStart : cpTurnedSystem(p.seg.m_sysSOEnd),
                                     0.0);
                }
                // Every measured point of the pre-segment is listed; its match face meets this segment's joint.
                EXPECT_EQ(p.seg.m_cpPosPreSegAll.count(), 8);
                EXPECT_EQ(p.seg.m_cpPosPreSegAll.first()->item.m_segIndex, 1);
                // Past a gap the list is filled as well, but the points then meet in curve
                // coordinates instead of set-out ones, hence !gap.
                p.expectMatchFaceMeets(!gap);
            }
}

TEST(ComputeSettingOut, SkippedPointsAndUnchainedSegmentsAreLeftOut) {
    BuiltPair p(FinSegType_BuiltUp);
    // One of 8 measured points (2 sub-segments with 2 faces and 2 points on each) is marked as
    // skipped, which leaves 7.
    p.pre.sub(0).m_cps.first()->item.m_posRealSkipped = 1;
    p.seg.computeSettingOut();
    EXPECT_EQ(p.seg.m_cpPosPreSegAll.count(), 7);

    // A base segment and a built one without pre-segment are not touched.
    for (int type : {FinSegType_BaseUp, FinSegType_BuiltDown}) {
        // Either run breaks one condition of a pair that would otherwise be set out: the type
        // becomes a base type while the pre-segment stays linked, or the link is cut while the
        // type stays a built one.
        BuiltPair q(FinSegType_BuiltUp);
        q.seg.m_type = type;
        if (type == FinSegType_BuiltDown)
            q.seg.m_finSegPre = nullptr;
        else
            q.seg.m_finSegPre = &q.pre;
        const CPLocSystem3D before = q.seg.m_sysSOStart;
        q.seg.computeSettingOut();
        // Had the set-out run, the state would be SettingOut.
        EXPECT_EQ(q.seg.m_state, FinSegState_CastingCurve);
        expectSystemNear(q.seg.m_sysSOStart, before, 0.0);
        EXPECT_EQ(q.seg.m_cpPosPreSegAll.count(), 0);
    }
}

TEST(SetSetOutCorrection, AnglesAreRadiansAndTheLongLineListIsEmptied) {
    // The reference: the same geometry set out without a correction. The cases are measured as
    // differences from it.
    BuiltPair plain(FinSegType_BuiltDown);
    plain.seg.computeSettingOut();
    struct Case {
        const char* what;
        AiPoint3D phi;
        double stretch;
        double turn;     // radians between the corrected and the plain far joint
        double lengthen; // metres between the joints
    } cases[] = {
        {"about z", AiPoint3D(0.0, 0.0, 0.01), 0.0, 0.01, 0.0},
        {"about x", AiPoint3D(0.01, 0.0, 0.0), 0.0, 0.01, 0.0},
        {"stretch", AiPoint3D(0.0, 0.0, 0.0), 0.005, 0.0, 0.005},
        {"below the threshold", AiPoint3D(1e-11, 0.0, 0.0), 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltPair p(FinSegType_BuiltDown);
        // Filled by hand, with a count and one record, so that the emptying can be seen.
        p.seg.m_longLineCpPosPreSegAll.m_countSeg = 1;
        p.seg.m_longLineCpPosPreSegAll.m_list.appendNew();
        // This sets the segment out as well; the test makes no call to computeSettingOut on this
        // pair.
        p.seg.setSetOutCorrection(c.phi, c.stretch);
        // The values are stored as given, even the 1e-11 that is too small to be applied.
        expectPointNear(p.seg.m_setOutCorr.m_setOutCorrPhi, c.phi, 0.0);
        EXPECT_EQ(p.seg.m_setOutCorr.m_stretch, c.stretch);
        // In a down-cast segment the start is the far joint, and it takes the whole correction.
        // The end stays on the pre-segment's joint, as the exact check of m_sysSOEnd below shows.
        EXPECT_NEAR(turnBetween(p.seg.m_sysSOStart, plain.seg.m_sysSOStart), c.turn, 1e-9);
        // A stretch of 0.005 moves the joints 5 mm farther apart, while a pure turn leaves their
        // distance alone.
        EXPECT_NEAR(cpDistance(p.seg.m_sysSOStart.origin, p.seg.m_sysSOEnd.origin) -
                        cpDistance(plain.seg.m_sysSOStart.origin, plain.seg.m_sysSOEnd.origin),
                    c.lengthen, 1e-9);
        expectSystemNear(p.seg.m_sysSOEnd, plain.seg.m_sysSOEnd, 0.0);
        EXPECT_EQ(p.seg.m_longLineCpPosPreSegAll.m_countSeg, 0);
        EXPECT_EQ(p.seg.m_longLineCpPosPreSegAll.m_list.count(), 0);
    }
}

TEST(SetOutJointPoints, DistancesIdealSetOutAndCorrectedInDegrees) {
    for (int type : {FinSegType_BuiltDown, FinSegType_BuiltUp}) {
        SCOPED_TRACE(type);
        BuiltPair p(type);
        p.seg.computeSettingOut();
        CYSetOutJointPoint out[kCySetOutJointPointCount];
        // With a zero correction passed in, the corrected distance must be the very same number as
        // the set-out distance.
        p.seg.setOutJointPoints(out, AiPoint3D(0, 0, 0), 0.0);
        for (const CYSetOutJointPoint& r : out) {
            EXPECT_TRUE(r.m_valid);
            // Points off the axis of a bent segment are not exactly 3.0 apart, hence the wide 0.2.
            EXPECT_NEAR(r.m_distIdeal, 3.0, 0.2);
            EXPECT_EQ(r.m_distCorrected, r.m_distSetOut);
            EXPECT_EQ(r.m_distDiff, r.m_distSetOut - r.m_distIdeal);
        }
        EXPECT_GT(std::fabs(out[0].m_distDiff), 1e-4); // the pre-segment moved

        // The pane's degrees give what the stored radians give once set out.
        const AiPoint3D rad(0.002, -0.003, 0.004);
        CYSetOutJointPoint corrected[kCySetOutJointPointCount];
        // Has to run before the correction is stored, while the set-out is still the plain one the
        // preview starts from. The factor turns 0.002 rad into about 0.115 degrees.
        p.seg.setOutJointPoints(corrected, rad * (180.0 / kCpPi), 0.004);
        p.seg.setSetOutCorrection(rad, 0.004);
        // The stored correction is now part of the set-out, so with zeros passed in the set-out
        // distance must equal the one previewed.
        p.seg.setOutJointPoints(out, AiPoint3D(0, 0, 0), 0.0);
        for (int k = 0; k < kCySetOutJointPointCount; ++k)
            EXPECT_NEAR(corrected[k].m_distCorrected, out[k].m_distSetOut, 1e-9) << kCySetOutJointPointNames[k];

        // A name missing at one joint leaves its record invalid.
        p.seg.m_topoHintsEnd.clear();
        // out still holds valid records from the call before, so the zero distance below shows
        // that an old record is overwritten and not just flagged.
        p.seg.setOutJointPoints(out, AiPoint3D(0, 0, 0), 0.0);
        EXPECT_FALSE(out[2].m_valid);
        EXPECT_EQ(out[2].m_distSetOut, 0.0);
    }
}

TEST(SetFromNeighbours, BothNeighboursCastOrTheSegmentStaysOnTheCurve) {
    // AsCast and PostCastSurvey count as cast, PreCastSurvey does not. The result is 0 when the
    // neighbours' joints were taken over and -1 when they were refused.
    struct Case {
        const char* what;
        int leftState;
        int rightState;
        bool hasLeft;
        int result;
    } cases[] = {
        {"both cast", FinSegState_AsCast, FinSegState_PostCastSurvey, true, 0},
        {"right in pre-cast survey", FinSegState_AsCast, FinSegState_PreCastSurvey, true, -1},
        {"left missing", FinSegState_AsCast, FinSegState_AsCast, false, -1},
    };
    for (const Case& c : cases)
        for (bool up : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << " up " << up);
            FinSegment left(3.0, 1, 1), seg(3.0, 1, 2), right(3.0, 1, 3);
            CPLocSystem3D s0;
            // s1 and s2 are the joints between the three segments. They use the same length and
            // bend as the laying below, so the curve has no breaks.
            const CPLocSystem3D s1 = cyTestAdvance(s0, 3.0, 0.02);
            const CPLocSystem3D s2 = cyTestAdvance(s1, 3.0, 0.02);
            cyTestLaySegment(left, s0, 3.0, 0.02, FinSegType_BaseDown);
            cyTestLaySegment(seg, s1, 3.0, 0.02, FinSegType_BaseDown);
            cyTestLaySegment(right, s2, 3.0, 0.02, FinSegType_BaseDown);
            cyTestCastAsSetOut(left, cyTestSmallMotion());
            cyTestCastAsSetOut(right, cpRelativeSystem(CPLocSystem3D(), cyTestSmallMotion()));
            // Set after the casting, so the geometry is the same in the three cases and just the
            // state or the missing left neighbour decides.
            left.m_state = c.leftState;
            right.m_state = c.rightState;
            // Neither of the two possible outcomes, so the change of state is visible on success
            // and on refusal.
            seg.m_state = FinSegState_AlignMould;
            EXPECT_EQ(seg.setFromNeighbours(c.hasLeft ? &left : nullptr, &right, up, CYBaseFixedType_DownFace),
                      c.result);
            if (c.result != 0) {
                // A refusal is not without effect: the segment goes back to the casting curve
                // state.
                EXPECT_EQ(seg.m_state, FinSegState_CastingCurve);
                continue;
            }
            EXPECT_EQ(seg.m_state, FinSegState_SettingOutConf);
            EXPECT_EQ(seg.m_type, up ? FinSegType_BaseUp : FinSegType_BaseDown);
            EXPECT_EQ(seg.m_baseFixedType, CYBaseFixedType_DownFace);
            // The segment fills the space between its cast neighbours: it starts at the left one's
            // as-cast end and ends at the right one's as-cast start, so its length may differ from
            // the curve's.
            expectSystemNear(seg.m_sysSOStart, left.m_sysACEnd, 0.0);
            expectSystemNear(seg.m_sysSOEnd, right.m_sysACStart, 0.0);
            expectSystemNear(seg.m_sysCastSO, up ? cpTurnedSystem(seg.m_sysSOEnd) : seg.m_sysSOStart, 0.0);
        }
}

TEST(RepositionStateSystems, MovesTheStateSystemsRigidly) {
    BuiltPair p(FinSegType_BuiltUp);
    // The pre-segment is used because it has been cast, so its as-cast systems hold values of
    // their own.
    FinSegment& seg = p.pre; // cast
    const CPLocSystem3D before[] = {seg.m_sysCastSO, seg.m_sysSOStart, seg.m_sysSOEnd,
                                    seg.m_sysCastAC, seg.m_sysACStart, seg.m_sysACEnd};
    // The second argument is a motion expressed in the first; a default system there means no
    // motion.
    seg.repositionStateSystems(seg.m_segSystem, CPLocSystem3D());
    const CPLocSystem3D same[] = {seg.m_sysCastSO, seg.m_sysSOStart, seg.m_sysSOEnd,
                                  seg.m_sysCastAC, seg.m_sysACStart, seg.m_sysACEnd};
    for (int i = 0; i < 6; ++i)
        expectSystemNear(same[i], before[i], 1e-12);

    // A shift along the segment system's x axis moves every system by it and turns none.
    CPLocSystem3D shift;
    shift.origin = AiPoint3D(0.25, 0.0, 0.0);
    // The call above left the systems where they were, so before still serves as the reference.
    seg.repositionStateSystems(seg.m_segSystem, shift);
    // The shift is given in the segment system, so its global direction is that system's x axis.
    const AiPoint3D d = cpSystemDirX(seg.m_segSystem) * 0.25;
    const CPLocSystem3D moved[] = {seg.m_sysCastSO, seg.m_sysSOStart, seg.m_sysSOEnd,
                                   seg.m_sysCastAC, seg.m_sysACStart, seg.m_sysACEnd};
    for (int i = 0; i < 6; ++i) {
        expectPointNear(moved[i].origin, cpVecAdd(before[i].origin, d), 1e-9);
        expectPointNear(moved[i].dirY, before[i].dirY, 1e-12);
        expectPointNear(moved[i].dirZ, before[i].dirZ, 1e-12);
    }
}

TEST(SetState, OutsideTheCycleIsCastingCurve) {
    // Pairs of input and expected state: 0, 3 and 6 lie in the cycle and are kept, 7 is the first
    // number past it.
    const int cases[][2] = {{0, 0}, {3, 3}, {6, 6}, {7, 0}, {-1, 0}, {1000, 0}};
    FinSegment seg(1.0, 1, 1);
    for (const auto& c : cases) {
        // Starting from 4, which no row expects, makes sure that setState wrote the result.
        seg.m_state = 4;
        seg.setState(c[0]);
        EXPECT_EQ(seg.m_state, c[1]) << c[0];
    }
}

namespace {

// Three segments cast upwards one against the other, owned by the project.
struct ChainOfThree {
    ChainOfThree() {
        CPLocSystem3D start;
        start.origin = AiPoint3D(10.0, 20.0, 3.0);
        // The bends are 0.03, 0.06 and 0.09, so the geometry tells the segments apart.
        for (int i = 0; i < 3; ++i) {
            FinSegment* seg = new FinSegment(3.0, 2, i + 1);
            project.m_castYard.m_segments.append(seg);
            cyTestLaySegment(*seg, start, 3.0, 0.03 * (i + 1), i == 0 ? FinSegType_BaseUp : FinSegType_BuiltUp, 0.01);
            seg->m_name.appendFormat("S%d", i + 1);
            // The next segment starts on the end joint of this one.
            start = seg->m_sysCCEnd;
            s[i] = seg;
        }
        // The first one is the base; the other two point back at the segment they are cast
        // against.
        s[0]->setBaseCastDirection(true);
        s[1]->m_finSegPre = s[0];
        s[2]->m_finSegPre = s[1];
    }
    // The pointers in s do not own the segments and are good only as long as project lives.
    CYCumulData project;
    FinSegment* s[3];
};

} // namespace

TEST(UpdateSuccessorsOf, CastingTheFirstOfThreeSetsOutOnlyTheSecond) {
    ChainOfThree chain;
    FinSegment& s1 = *chain.s[0];
    FinSegment& s2 = *chain.s[1];
    FinSegment& s3 = *chain.s[2];
    // A leftover long-line list, there to be cleared by the update.
    s2.m_longLineCpPosPreSegAll.m_countSeg = 1;
    s2.m_longLineCpPosPreSegAll.m_list.appendNew();
    cyTestCastAsSetOut(s1, cyTestSmallMotion());
    // -1 leaves the stored m_llSetOutIdealCh as it is, whereas the later call with 1 replaces it.
    chain.project.updateSuccessorsOf(&s1, -1);

    EXPECT_EQ(s1.m_llSetOutIdealCh, 0);
    EXPECT_EQ(s2.m_state, FinSegState_SettingOut);
    expectSystemNear(s2.m_sysSOStart, s1.m_sysACEnd, 0.0);
    EXPECT_EQ(s2.m_longLineCpPosPreSegAll.m_list.count(), 0);
    EXPECT_EQ(s2.m_longLineCpPosPreSegAll.m_countSeg, 0);
    ASSERT_EQ(s2.m_cpPosPreSegAll.count(), 8);
    // The frame the records are written in; it has to be the successor's own set-out casting
    // system.
    const CPLocSystem3D frame = s2.castSystemFromNeighbour(&s1);
    expectSystemNear(frame, s2.m_sysCastSO, 0.0);
    // Walks in step with the two loops below; the count of 8 asserted above keeps it from running
    // past the end.
    auto record = s2.m_cpPosPreSegAll.begin();
    for (int i = 0; i < s1.countSub(); ++i)
        for (const ControlPoint3D& cp : s1.sub(i).m_cps) {
            EXPECT_TRUE(record->m_name == cp.m_name);
            EXPECT_EQ(record->m_subSeg, i + 1);
            // Both sides are the same global place, reached once through the new record and once
            // through the as-cast system of the measured segment.
            expectPointNear(cpLocalToGlobal(record->m_pos, frame), cpLocalToGlobal(cp.m_posReal, s1.m_sysCastAC), 1e-9);
            ++record;
        }

    // The third waits for the second to be cast.
    EXPECT_EQ(s3.m_state, FinSegState_CastingCurve);
    expectSystemNear(s3.m_sysSOStart, s3.m_sysCCStart, 0.0);
    EXPECT_EQ(s3.m_cpPosPreSegAll.count(), 0);

    // A value for the long-line ideal direction is stored first: the second keeps its ideal far joint.
    chain.project.updateSuccessorsOf(&s1, 1);
    EXPECT_EQ(s1.m_llSetOutIdealCh, 1);
    expectSystemNear(s2.m_sysSOEnd, s2.m_sysCCEnd, 0.0);
    chain.project.updateSuccessorsOf(nullptr, 1); // nothing
}

TEST(RebuildLongLineCpPositions, CountsTheSegmentsTheChainHas) {
    ChainOfThree chain;
    FinSegment& s1 = *chain.s[0];
    FinSegment& s2 = *chain.s[1];
    FinSegment& s3 = *chain.s[2];
    cyTestCastAsSetOut(s1, cyTestSmallMotion());
    chain.project.updateSuccessorsOf(&s1, -1);
    // Without a motion the start face of s2 lies exactly on the end face of s1, and the comparison
    // at the end of the test rests on that.
    cyTestCastAsSetOut(s2, CPLocSystem3D()); // exactly as set out
    // Fills s3.m_cpPosPreSegAll with the points of s2, which that last comparison reads.
    chain.project.updateSuccessorsOf(&s2, -1);

    // The count reaches back beyond the direct pre-segment s2, whose points are in the other list.
    // Just s1 is left there, so asking for 2 still gives 1 segment with 8 points.
    struct Case {
        int count;
        int segs;
        int records;
    } cases[] = {{0, 0, 0}, {1, 1, 8}, {2, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The list is replaced, not extended: after the third call it holds 8 records and not 16.
        s3.rebuildLongLineCpPositions(c.count);
        EXPECT_EQ(s3.m_longLineCpPosPreSegAll.m_countSeg, c.segs);
        EXPECT_EQ(s3.m_longLineCpPosPreSegAll.m_list.count(), c.records);
        for (const CpPosPreSeg& r : s3.m_longLineCpPosPreSegAll.m_list)
            EXPECT_EQ(r.m_segIndex, 1);
    }
    // Both lists share one frame: s2, cast against s1, has its start face where s1's end face is.
    const CpPosPreSeg& s1End = s3.m_longLineCpPosPreSegAll.m_list.last()->item; // y 2 on s1's end face
    // Records run from the start face to the end face, so the end face of s1 is at the back of its
    // list and the start face of s2 at the front of its own. The second point of either face makes
    // the pair to compare.
    const CpPosPreSeg& s2Start = s3.m_cpPosPreSegAll.first()->next->item;       // y 2 on s2's start face
    expectPointNear(s1End.m_pos, s2Start.m_pos, 1e-9);
}

TEST(SetSegmentMould, DirectionAlwaysMouldOnlyOnALongLine) {
    // Choice 0 casts down and 1 casts up, with or without a long line. On a long line the fixed
    // type reads the other way round: down goes with UpFace and up with DownFace.
    struct Case {
        int choice;
        unsigned char longLine;
        int type;
        const char* mould;
        int fixedType;
    } cases[] = {
        {0, 0, FinSegType_BaseDown, "Local", 0},
        {1, 0, FinSegType_BaseUp, "Local", 0},
        {0, 1, FinSegType_BaseDown, "LL1 Sub 1", CYBaseFixedType_UpFace},
        {1, 1, FinSegType_BaseUp, "LL1 Sub 1", CYBaseFixedType_DownFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << int(c.longLine));
        FinSegment seg(3.0, 1, 1);
        cyTestLaySegment(seg, CPLocSystem3D(), 3.0, 0.0, FinSegType_BaseDown);
        seg.m_longLinePrep = c.longLine;
        CYSegMouldSetting setting;
        setting.m_bulkheadChoice = c.choice;
        // Given in the rows without a long line too, where the expected name Local shows that the
        // text is not used.
        setting.m_longLineMouldText = "LL1 Sub 1";
        cySetSegmentMould(setting, &seg);
        EXPECT_EQ(seg.m_type, c.type);
        EXPECT_EQ(seg.m_state, FinSegState_SettingOutConf);
        EXPECT_TRUE(seg.m_mouldName == c.mould);
        EXPECT_EQ(seg.m_baseFixedType, c.fixedType);
    }
    // A null segment must be accepted; this passes if the call returns.
    cySetSegmentMould(CYSegMouldSetting(), nullptr);
}

// Runs the whole round along the chain: set out, measure, fit, mark as cast, update the successor.
// A mistake in one segment's as-cast systems would carry over into the set-out of the next.
TEST(UpdateSuccessorsOf, EachCastSegmentFitsAndSetsOutTheNext) {
    ChainOfThree chain;
    cyTestCastAsSetOut(*chain.s[0], cyTestSmallMotion());
    chain.project.updateSuccessorsOf(chain.s[0], -1);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        FinSegment& seg = *chain.s[i];
        // An assertion, because the steps below work on lists that the set-out has filled.
        ASSERT_EQ(seg.m_state, FinSegState_SettingOut);
        // The pre-segment's points measured after casting: moved with the segment cast against it.
        for (CpPosPreSeg& r : seg.m_cpPosPreSegAll)
            r.m_posReal = cpLocalToGlobal(r.m_pos, cyTestSmallMotion());
        // Its own points measured where they were set out in the cast body.
        for (int k = 0; k < seg.countSub(); ++k)
            for (ControlPoint3D& cp : seg.sub(k).m_cps)
                cp.m_posReal = cp.m_posLocal2;
        // The segment's own points were just given their set-out places, so the simulated movement
        // lies in the readings on the pre-segment alone.
        CYCastReport report;
        ASSERT_TRUE(seg.fitToPreSystem(report, "cast")) << report.m_text.text();
        // Let M be the test motion: the readings are M applied to m_pos. The fit must find an
        // m_sysCastAC that brings M's result to the same global place as m_sysCastSO brings m_pos.
        for (const CpPosPreSeg& r : seg.m_cpPosPreSegAll)
            expectPointNear(cpLocalToGlobal(r.m_posReal, seg.m_sysCastAC), cpLocalToGlobal(r.m_pos, seg.m_sysCastSO),
                            1e-9);
        // Comes after the fit, because the successor is set out from the as-cast systems. On the
        // last pass no successor is left to update.
        seg.m_state = FinSegState_AsCast;
        chain.project.updateSuccessorsOf(&seg, -1);
    }
}

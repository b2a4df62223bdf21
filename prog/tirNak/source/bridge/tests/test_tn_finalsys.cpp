// Final systems of the placed joints: stations on the axis, chord directions, bulkhead and in-situ face angles,
// the faces matched inside a group and across groups, and the linear shift map.
#include "bridge/tests/tn_buildtest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tnbuild;

namespace {

const double Deg = Pi / 180.0;

// Turns a vector about the vertical axis, counterclockwise seen from above for positive degrees,
// and leaves z as it is: (1, 0, 0) by 90 degrees becomes (0, 1, 0).
AiPoint3D turnedInPlan(const AiPoint3D& x, double degrees) {
    const double a = degrees * Deg;
    return AiPoint3D(x.x * std::cos(a) - x.y * std::sin(a), x.x * std::sin(a) + x.y * std::cos(a), x.z);
}

// One group of segments of one 10 m sub-segment each, built up from station 400.
struct Line {
    Line(BuildAxis& axis, int segments) : bridge(axis, {GroupLayout(static_cast<size_t>(segments), {{{10, false}}})}) {}
    // Each block starts from the joint position the one before it returned, so the blocks must be
    // walked in order. Data and joints of later blocks depend on that chain; without this call the
    // joints have no place on the axis.
    void place(BuildAxis& axis) {
        BridgeJointPos p = axis.at(400);
        for (BridgeSegBlockInfo& block : bridge.build.groups[0].blocks)
            p = block.buildUpFrom(p);
    }
    Bridge bridge;
};

} // namespace

TEST(BridgeFinalSystems, FaceDirectionsOfOneSegment) {
    struct Case {
        const char* what;
        int type;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*setUp)(BISegments&);
        double startPlanDeg; // the start face's y direction turned in plan from the chord's
        double endPlanDeg;
        AiPoint3D startDirZ; // in the frame of the chord: x, y, z
        AiPoint3D endDirZ;
        bool keepStart; // the start face keeps the placed (axis) direction before it turns
    };
    // Components of a vertical direction leaning by 10 degrees: about 0.174 along the chord and
    // 0.985 upward. Opposite signs of the angle at the two faces give opposite signs along the
    // chord.
    const double s10 = std::sin(10 * Deg);
    const double c10 = std::cos(10 * Deg);
    const std::vector<Case> cases = {
        {"precast with bulkheads: faces turned by their angles", TNSegmentType_PreCast,
         [](BISegments& d) {
             d.m_bulkHeadDeg[0].m_value = 10;
             d.m_bulkHeadDeg[1].m_value = -10;
         },
         10, -10, AiPoint3D(0, 0, 1), AiPoint3D(0, 0, 1), false},
        {"precast keeping its start reference", TNSegmentType_PreCast,
         [](BISegments& d) {
             d.m_bulkHeadRef[0] = TNBulkHeadRef_SOL;
             d.m_bulkHeadDeg[0].m_value = 10;
         },
         10, 0, AiPoint3D(0, 0, 1), AiPoint3D(0, 0, 1), true},
        {"match auto reads no reference and no angle", TNSegmentType_PreCast,
         [](BISegments& d) {
             // The same reference and angle as in the case before, but with this precast type both
             // are ignored, so the plain chord directions are expected.
             d.m_precastType = TNPrecastType_MatchAuto;
             d.m_bulkHeadRef[0] = TNBulkHeadRef_SOL;
             d.m_bulkHeadDeg[0].m_value = 10;
         },
         0, 0, AiPoint3D(0, 0, 1), AiPoint3D(0, 0, 1), false},
        {"in situ, perpendicular, no angles: chord directions", TNSegmentType_InSitu,
         [](BISegments& d) { d.m_jointAngleElevType = TNJointElevType_Perpendicular; }, 0, 0, AiPoint3D(0, 0, 1),
         AiPoint3D(0, 0, 1), false},
        {"in situ, vertical faces leaning by their elevation angles", TNSegmentType_InSitu,
         [](BISegments& d) {
             d.m_jointAngleElevType = TNJointElevType_Vertical;
             d.m_jointElevDeg[0].m_value = 10;
             d.m_jointElevDeg[1].m_value = -10;
         },
         0, 0, AiPoint3D(-s10, 0, c10), AiPoint3D(s10, 0, c10), false},
        {"in situ, plan angles", TNSegmentType_InSitu,
         [](BISegments& d) {
             d.m_jointAngleElevType = TNJointElevType_Perpendicular;
             d.m_jointPlanDeg[0].m_value = 10;
             d.m_jointPlanDeg[1].m_value = 20;
         },
         10, 20, AiPoint3D(0, 0, 1), AiPoint3D(0, 0, 1), false},
    };
    // A curved axis is needed: on a straight one the chord and the axis have the same direction,
    // and a face that keeps its placed direction could not be told from one that follows the
    // chord.
    BuildAxis arc(true);
    for (const Case& c : cases) {
        Line line(arc, 1);
        BISegments& data = line.bridge.data(0, 0, 0, c.type);
        c.setUp(data);
        line.place(arc);
        BridgeSegmentInfo& seg = line.bridge.seg(0, 0, 0);
        // Has to be read before finalizeSystems, which replaces the directions of the joints.
        const AiPoint3D placedStartY = seg.joints[0].sys.getDirY();
        // The expected frame is built from the placed origins alone: x runs along the chord from
        // the start to the end joint, and y and z follow from it.
        AiPoint3D chord = seg.joints[1].sys.m_origin - seg.joints[0].sys.m_origin;
        aiNormalize3D(chord);
        AiSys3D frame;
        frame.setByDirX(chord);
        TNLogCapture log;
        ASSERT_TRUE(line.bridge.build.finalizeSystems()) << c.what;
        EXPECT_EQ(log.count(TNLogLevel_Info), 2) << c.what; // one refitted station per joint
        // The turn by the face's angle comes on top of this base. Only a start face that keeps its
        // reference begins from the placed direction, and the end face uses the chord in every
        // case of the table.
        const AiPoint3D startBase = c.keepStart ? placedStartY : frame.getDirY();
        tnaxis::expectNear(seg.joints[0].sys.getDirY(), turnedInPlan(startBase, c.startPlanDeg), 1e-9, c.what);
        tnaxis::expectNear(seg.joints[1].sys.getDirY(), turnedInPlan(frame.getDirY(), c.endPlanDeg), 1e-9, c.what);
        const AiPoint3D fx = frame.getDirX();
        for (int face = 0; face < 2; ++face) {
            const AiPoint3D& want = face == 0 ? c.startDirZ : c.endDirZ;
            // The wanted z direction is given in the chord's frame and is carried over to global
            // coordinates before the comparison.
            const AiPoint3D global = fx * want.x + frame.getDirY() * want.y + frame.getDirZ() * want.z;
            tnaxis::expectNear(seg.joints[static_cast<size_t>(face)].sys.getDirZ(), global, 1e-9, c.what);
        }
        // The station is refitted from the position, so it comes back as 400 only within a
        // tolerance.
        EXPECT_NEAR(seg.joints[0].station, 400, 1e-5) << c.what;
    }
}

TEST(BridgeFinalSystems, NeighbouringFacesMatchTheirBulkheadSide) {
    // Which of two neighbouring faces is taken over by the other. At most one of the two flags is
    // set; with neither, both faces stay as their own data make them.
    struct Case {
        const char* what;
        int firstPrecast;
        int secondPrecast;
        bool secondTakesFirst; // the second segment's start face takes the first's end face
        bool firstTakesSecond;
    };
    const std::vector<Case> cases = {
        {"bulkhead end against match-cast start", TNPrecastType_Base, TNPrecastType_MatchStart, true, false},
        {"match-cast end against bulkhead start", TNPrecastType_MatchEnd, TNPrecastType_Base, false, true},
        {"bulkheads on both sides keep their own faces", TNPrecastType_Base, TNPrecastType_Base, false, false},
    };
    BuildAxis arc(true);
    for (const Case& c : cases) {
        for (bool acrossGroups : {false, true}) {
            const std::string what = std::string(c.what) + (acrossGroups ? " across groups" : "");
            // The same two 10 m segments, either as two groups of one block or as one group of two
            // blocks.
            Bridge b(arc, acrossGroups ? std::vector<GroupLayout>{{{{{10, false}}}}, {{{{10, false}}}}}
                                       : std::vector<GroupLayout>{{{{{10, false}}}, {{{10, false}}}}});
            // Finds the neighbour that follows a segment: the first block of the next group, or
            // the next block of the same group.
            auto second = [&](int g, int blk) -> BridgeSegmentInfo& {
                return acrossGroups ? b.seg(g + 1, 0, 0) : b.seg(g, blk + 1, 0);
            };
            BISegments& d0 = b.data(0, 0, 0);
            d0.m_precastType = c.firstPrecast;
            // Opposite angles keep the faces clearly apart unless one is matched to the other.
            // Within a group, 7 and -7 differ by 14 degrees, which moves a unit vector by 2 *
            // sin(7°), about 0.24, well above the limit of 0.05 used below.
            d0.m_bulkHeadDeg[1].m_value = 7;
            // Across groups only a segment that is not precast takes the other's face.
            BISegments& d1 = acrossGroups ? b.data(1, 0, 0, TNSegmentType_InSitu) : b.data(0, 1, 0);
            d1.m_precastType = c.secondPrecast;
            d1.m_bulkHeadDeg[0].m_value = -7;
            // When the first segment has to take the face across groups, it must be the one that
            // is not precast. The second is in situ there as well.
            d0.m_segmentType = acrossGroups && c.firstTakesSecond ? TNSegmentType_InSitu : TNSegmentType_PreCast;
            // Perpendicular faces on both sides keep a lean from the vertical out of the
            // comparison.
            d1.m_jointAngleElevType = TNJointElevType_Perpendicular;
            d0.m_jointAngleElevType = TNJointElevType_Perpendicular;
            // The second segment is built up from the position where the first one ended, so the
            // two faces compared below stand at the same joint.
            BridgeJointPos p = b.block(0, 0).buildUpFrom(arc.at(400));
            (acrossGroups ? b.block(1, 0) : b.block(0, 1)).buildUpFrom(p);
            ASSERT_TRUE(b.build.finalizeSystems()) << what;
            const AiPoint3D endX = b.seg(0, 0, 0).joints[1].sys.getDirX();
            const AiPoint3D startX = second(0, 0).joints[0].sys.getDirX();
            // Equal to the last bit, because a matched face is taken over and not computed again
            // from the neighbour's data.
            if (c.secondTakesFirst || c.firstTakesSecond)
                EXPECT_TRUE(tnaxis::sameBits(endX, startX)) << what;
            else
                EXPECT_GT((endX - startX).length(), 0.05) << what; // turned apart by their angles
        }
    }
}

TEST(BridgeFinalSystems, SegmentWithoutSubSegmentsStopsTheStep) {
    BuildAxis line(false);
    // One group whose second segment is empty. The good segment before it does not save the step:
    // the result is false as a whole, and the log names the reason.
    Bridge b(line, {{{{{10, false}}, {}}}});
    TNLogCapture log;
    EXPECT_FALSE(b.build.finalizeSystems());
    EXPECT_TRUE(log.contains("Error: BridgeInfoData::finalizeSystems segInfo->m_countSub < 1!"));
}

TEST(BridgeFinalSystems, LinearShiftMapInterpolatesAlongTheChord) {
    LinearShiftMap map;
    const AiPoint3D a(1, 2, 3);
    const AiPoint3D bv(-1, 0, 5);
    const AiPoint3D c(10, 0, 0);
    const AiPoint3D d(10, 4, 0);
    // The first two vectors are the shifts at the points C and D given after them. In between, the
    // shift follows the position along the chord C to D.
    map.set(a, bv, c, d);
    struct Case {
        AiPoint3D p;
        AiPoint3D want;
    };
    const std::vector<Case> cases = {
        {c, a},
        {d, bv},
        {AiPoint3D(12, 2, 7), AiPoint3D(0, 1, 4)},   // halfway, off the chord
        {AiPoint3D(10, 8, 0), AiPoint3D(-3, -2, 7)}, // beyond D: extrapolated
        {AiPoint3D(10, -4, 0), AiPoint3D(3, 4, 1)},  // before C
    };
    // The distance across the chord does not count. For (12, 2, 7) only y matters: 2 of 4 gives
    // 0.5, and (1, 2, 3) + 0.5 * (-2, -2, 2) = (0, 1, 4). The factor is not limited to 0..1: y = 8
    // gives 2 and y = -4 gives -1.
    for (const Case& k : cases)
        tnaxis::expectNear(map.shiftAt(k.p), k.want, 1e-12, "shift");
    // C and D together: the distance along (1, 0, 0) counts unscaled.
    map.set(a, bv, c, c);
    // With no chord length to divide by, the factor stays 1 and x takes the place of the chord:
    // 10.5 is 0.5 from C, so the shift is again halfway, at (0, 1, 4).
    EXPECT_EQ(map.factor, 1.0);
    tnaxis::expectNear(map.shiftAt(AiPoint3D(10.5, 9, 9)), AiPoint3D(0, 1, 4), 1e-12, "no chord");
}

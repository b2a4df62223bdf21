/*
 * Checks the rigid motion that carries a target point onto a marker, the log lines of the check of
 * segment states against AsCast, and the joint systems estimated from control points. The joint
 * tests fill AsCast states with box-shaped point clouds, let the component or segment work on them
 * and read the face systems and stations back. An x axis is recovered as the cross product of dirY
 * and dirZ. The log is shared, so a test that counts lines clears it before the call it looks at.
 */
#include "diadata_test_support.h"
#include "model/hr_action.h"
#include "model/hr_geometry.h"
#include "model/hr_records.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using hrtest::expectNear;

// Counts the log lines that contain the text, each line once however often the text occurs in it.
// The count covers everything logged since the last clear().
int countLines(const char* text) {
    int n = 0;
    for (const std::string& line : diaTest::logLines())
        n += line.find(text) != std::string::npos;
    return n;
}

// A segment's AsCast points: a box from x0 to x1 around the x axis, stations = x.
void fillBox(HRSegment& seg, double x0, double x1) {
    // The face systems are not filled in here: RefusalsChangeNothing expects SysEnd to be still
    // zero after a refused estimate. The eight points come in two groups, first the four at x0,
    // then the four at x1.
    HRSegState* s = seg.createSegState("AsCast");
    const double ys[2] = {-1.0, 1.0}, zs[2] = {-0.5, 0.5};
    for (double x : {x0, x1})
        for (double y : ys)
            for (double z : zs)
                s->Points.push_back({"P", AiPoint3D(x, y, z), x, 0});
}

} // namespace

// Pairs of marker and target that no action may join. The expected text is searched within the
// message, so the message may say more.
TEST(HRAction, RefusalsTable) {
    const struct {
        AiPoint3D marker, target;
        const char* text;
    } cases[] = {
        {AiPoint3D(5, 0, 0), AiPoint3D(0, 0, 3), "Action would exceed 60 degree plane twist!"},
        {AiPoint3D(5, 3, 0), AiPoint3D(0, 0, 3), "Marker exceeds critical offset to action x-axis"},
        {AiPoint3D(5, 4, 0), AiPoint3D(0, 0, 3), "No action possible to match marker!"},
        // A marker or target that is not a number must not pass for a met target.
        {AiPoint3D(std::nan(""), 0, 0), AiPoint3D(5, 0, 0), "No action possible to match marker!"},
        {AiPoint3D(5, 0, 0), AiPoint3D(HUGE_VAL, 0, 0), "No action possible to match marker!"},
        {AiPoint3D(5, 0.1, -HUGE_VAL), AiPoint3D(5, 0, 0), "No action possible to match marker!"},
        {AiPoint3D(5, 0.1, 0), AiPoint3D(5, std::nan(""), 0), "No action possible to match marker!"},
    };
    for (const auto& c : cases) {
        AIString error;
        CPLocSystem3D s = calcActionSystem(c.marker, c.target, error);
        EXPECT_NE(std::string(error.text()).find(c.text), std::string::npos) << error.text();
        // A refusal returns a system with zero origin and an unturned dirY, exact to the last bit.
        // That looks like a valid motion, so callers have to tell a refusal by the error text.
        expectNear(s.origin, AiPoint3D(), 0.0);
        expectNear(s.dirY, AiPoint3D(0, 1, 0), 0.0);
    }
}

TEST(HRAction, SuccessfulActionsCarryTheTargetOntoTheMarker) {
    AIString error;
    // Already aligned: iteration 0 meets the marker; identity axes with the pivot.
    CPLocSystem3D s = calcActionSystem(AiPoint3D(5, 0, 0), AiPoint3D(3, 0, 0), error);
    EXPECT_TRUE(error.isBlank());
    // Both points lie on the x axis, so a shift is enough: 5 - 3 = 2 along x.
    expectNear(s.origin, AiPoint3D(2, 0, 0), 0.0);
    expectNear(s.dirY, AiPoint3D(0, 1, 0), 0.0);

    const struct {
        AiPoint3D marker, target;
    } cases[] = {
        {AiPoint3D(12.0, 0.05, -0.02), AiPoint3D(12.0, 0.0, 0.0)},
        {AiPoint3D(-8.0, 0.3, 0.4), AiPoint3D(-8.0, 0.1, 0.2)},
        {AiPoint3D(3.0, 0.5, 1.0), AiPoint3D(3.2, 0.45, 0.8)},
    };
    for (const auto& c : cases) {
        AIString e;
        CPLocSystem3D a = calcActionSystem(c.marker, c.target, e);
        ASSERT_TRUE(e.isBlank()) << e.text();
        // The result works as a local system: the target, taken as local coordinates in it, has to
        // land on the marker.
        expectNear(cpLocalToGlobal(c.target, a), c.marker, 1e-6);
        EXPECT_NEAR(cpVecDot(a.dirY, a.dirZ), 0.0, 1e-12);
        EXPECT_NEAR(cpVecLength(a.dirY), 1.0, 1e-12);
        // No shift in y is allowed, so the turn has to take up the sideways offset. In the first
        // case that is 0.05 at x = 12, an angle of about 0.05 / 12 = 0.0042 rad.
        EXPECT_DOUBLE_EQ(a.origin.y, 0.0);
    }
}

TEST(HRAction, CheckSemiLocalPositionsLogsPerState) {
    HRSegment none;
    // A segment without any state: the missing AsCast is logged once.
    none.Name = "N";
    diaTest::logLines().clear();
    none.checkSemiLocalPositions();
    EXPECT_EQ(countLines("!segStateAsCast"), 1);

    HRSegment seg;
    seg.Name = "S";
    seg.StationEn = 4.0;
    fillBox(seg, 0.0, 4.0);
    diaTest::logLines().clear();
    seg.checkSemiLocalPositions();
    // AsCast is the only state so far, so there is nothing to measure it against.
    EXPECT_EQ(countLines("maxDist"), 0);

    CPLocSystem3D M;
    M.origin.set(1, 2, 3);
    // SetOut is AsCast shifted as a whole by (1, 2, 3). The distance expected for it below is
    // still 0: a rigid motion does not count as a deviation.
    seg.createSegState("SetOut")->setMovedCopyOf(*seg.findSegState("AsCast"), M);
    HRSegState* off = seg.createSegState("Preview 1: x");
    *off = *seg.findSegState("SetOut");
    // The assignment above copied the name SetOut as well. Without restoring it the log would name
    // the wrong state.
    off->StateName = "Preview 1: x";
    // One point is moved by 0.25 and the last one dropped, leaving 7 of 8. Both findings are
    // expected: the size mismatch must not suppress the distance over the points that remain.
    off->Points[0].Pos.x += 0.25;
    off->Points.pop_back();
    diaTest::logLines().clear();
    seg.checkSemiLocalPositions();
    EXPECT_EQ(countLines("maxDist to seg SetOut: 0"), 1);
    EXPECT_EQ(countLines("maxDist to seg Preview 1: x: 0.25"), 1);
    EXPECT_EQ(countLines("m_segPointList.size() != segStateAsCast"), 1);
}

// The clouds end at 9.9 and start again at 10.1, so the joint belongs at their middle, 10. The
// outer faces have no neighbour and lie on the ends of their own clouds, 0 and 20.
TEST(HRJoints, EstimateJointsBetweenPointClouds) {
    AComponent c;
    c.setSegmentCount(2);
    fillBox(*c.segment(0), 0.0, 9.9);
    fillBox(*c.segment(1), 10.1, 20.0);
    // The face points within 0.01 of the joint station are none here: the joint stays between the clouds.
    ASSERT_TRUE(c.estimateJoints());
    const HRSegState* A = c.segment(0)->findSegState("AsCast");
    const HRSegState* B = c.segment(1)->findSegState("AsCast");
    expectNear(A->SysEnd.origin, AiPoint3D(10, 0, 0), 1e-12);
    expectNear(cpVecCross(A->SysEnd.dirY, A->SysEnd.dirZ), AiPoint3D(1, 0, 0), 1e-12);
    // Tolerance 0: the two faces of a joint share one origin exactly, not just closely.
    expectNear(B->SysStart.origin, A->SysEnd.origin, 0.0);
    EXPECT_DOUBLE_EQ(c.segment(0)->StationEn, 10.0);
    EXPECT_DOUBLE_EQ(c.segment(1)->StationSt, 10.0);
    EXPECT_DOUBLE_EQ(c.segment(0)->StationSt, 0.0);
    EXPECT_DOUBLE_EQ(c.segment(1)->StationEn, 20.0);
    expectNear(A->SysStart.origin, AiPoint3D(0, 0, 0), 1e-12);
    expectNear(B->SysEnd.origin, AiPoint3D(20, 0, 0), 1e-12);
}

TEST(HRJoints, FacePointsTurnTheJoint) {
    AComponent c;
    c.setSegmentCount(2);
    fillBox(*c.segment(0), 0.0, 5.0);
    fillBox(*c.segment(1), 5.0, 10.0);
    // A slanted joint face: the end points of A lean by 0.1 in x per metre of y.
    HRSegState* A = c.segment(0)->findSegState("AsCast");
    HRSegState* B = c.segment(1)->findSegState("AsCast");
    // Both sides of the joint lean alike: the points at y = 1 go to x = 5.1, those at y = -1 to
    // 4.9. Their Station stays 5.0, which still marks them as face points. Comparing it with ==
    // works because fillBox stored the very value 5.0.
    for (HRSegState* s : {A, B})
        for (HRSegPoint& p : s->Points)
            if (p.Station == 5.0)
                p.Pos.x += 0.1 * p.Pos.y;
    ASSERT_TRUE(c.estimateJoints());
    AiPoint3D x = cpVecCross(A->SysEnd.dirY, A->SysEnd.dirZ);
    // The leaned points satisfy x - 0.1 y = 5, hence the normal (1, -0.1, 0), on the side that
    // points from A to B.
    AiPoint3D normal(1, -0.1, 0);
    cpVecNormalize(normal);
    expectNear(x, normal, 1e-12);
    EXPECT_NEAR(cpVecDot(A->SysEnd.dirY, A->SysEnd.dirZ), 0.0, 1e-12);
}

TEST(HRJoints, RefusalsChangeNothing) {
    AComponent empty;
    EXPECT_FALSE(empty.estimateJoints());
    AComponent c;
    c.setSegmentCount(3);
    fillBox(*c.segment(0), 0.0, 4.0);
    fillBox(*c.segment(1), 4.0, 8.0);
    // A marker value. The joint between segments 0 and 1 could be estimated, but as segment 2 has
    // no points the call must refuse before it writes anything, so 77 and the zero face system
    // have to survive.
    c.segment(0)->StationEn = 77.0;
    EXPECT_FALSE(c.estimateJoints()); // segment 2 has no AsCast
    EXPECT_DOUBLE_EQ(c.segment(0)->StationEn, 77.0);
    EXPECT_TRUE(hrIsZeroSystem(c.segment(0)->findSegState("AsCast")->SysEnd));

    AComponent one;
    // A single segment has no joint to share; both faces come from its own cloud, at 2 and 6.
    one.setSegmentCount(1);
    fillBox(*one.segment(0), 2.0, 6.0);
    ASSERT_TRUE(one.estimateJoints());
    const HRSegState* W = one.segment(0)->findSegState("AsCast");
    expectNear(W->SysStart.origin, AiPoint3D(2, 0, 0), 1e-12);
    expectNear(W->SysEnd.origin, AiPoint3D(6, 0, 0), 1e-12);
    EXPECT_DOUBLE_EQ(W->SysEnd.dirY.y, 1.0);
}

TEST(HRJoints, RefineFaceSystemCases) {
    CPLocSystem3D sys;
    std::vector<AiPoint3D> one = {AiPoint3D(0, 1, 0)};
    // One point does not determine a plane.
    EXPECT_FALSE(HRSegment::refineFaceSystem(sys, one, kHRFaceTolerance));
    // Collinear points all within the least distance of the origin: no normal, system unchanged.
    std::vector<AiPoint3D> close = {AiPoint3D(0, 0.001, 0), AiPoint3D(0, 0.002, 0), AiPoint3D(0, 0.003, 0)};
    EXPECT_FALSE(HRSegment::refineFaceSystem(sys, close, kHRFaceTolerance));
    EXPECT_DOUBLE_EQ(sys.dirY.y, 1.0);
    // Three points of the plane x = 0 with the old x axis reversed: the normal keeps the old side.
    std::vector<AiPoint3D> plane = {AiPoint3D(0, 1, 0), AiPoint3D(0, -1, 0), AiPoint3D(0, 0, 2)};
    // The plane x = 0 has the normals +x and -x. The old axis has -0.9 along x, so -x is on its
    // side and is the one expected.
    CPLocSystem3D s = cpSystemFromDirection(AiPoint3D(-0.9, 0.1, 0.1));
    ASSERT_TRUE(HRSegment::refineFaceSystem(s, plane, kHRFaceTolerance));
    expectNear(cpVecCross(s.dirY, s.dirZ), AiPoint3D(-1, 0, 0), 1e-12);
    // Collinear face points off the origin: the normal from the points' perpendiculars.
    CPLocSystem3D c;
    // Points on one line fit many planes. The expected normal is +x, the axis the system had
    // before.
    std::vector<AiPoint3D> line = {AiPoint3D(0, 1, 0), AiPoint3D(0, 2, 0), AiPoint3D(0, -1, 0)};
    ASSERT_TRUE(HRSegment::refineFaceSystem(c, line, kHRFaceTolerance));
    expectNear(cpVecCross(c.dirY, c.dirZ), AiPoint3D(1, 0, 0), 1e-12);
}

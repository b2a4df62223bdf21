/*
 * Checks the sketch containers that nest from bridge over segment group and segment down to
 * sub-segment and outline edge. The tests cover resizing, copying, moving, fitting a face to its
 * neighbour and the displacement from precamber. Most of them start from the segment made by
 * fillSegment, whose round coordinates let the expected numbers be worked out by hand. Index 0 of
 * a face array stands for the start face and index 1 for the end face, and several operations
 * treat the two differently.
 */
#include "model/sketch3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares by component with a tolerance, for results that pass through sine, cosine or
// interpolation. Results of plain copies and shifts are compared with == instead.
void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Makes a face system whose normal lies along x. Its Y direction is then (0, 1, 0), which the
// expected values below build on.
AiSys3D axisSystem(const AiPoint3D& origin) {
    AiSys3D s;
    s.setByDirX(AiPoint3D(1, 0, 0));
    s.m_origin = origin;
    return s;
}

// A segment from x = 0 to x = 4 in its layout coordinates: two sub-segments, one outline edge each,
// one CP per face, a line, both face flags set.
void fillSegment(SegmentSketch3D& seg) {
    seg.m_name = "S1";
    seg.m_baseName = "Segs";
    seg.m_typeName = "PreCast";
    // This has to come first. It creates the sub-segments used below, and it also resets the face
    // flags and rotation angles, which would be lost if they were set earlier.
    seg.resizeSubSegs(2);
    for (int i = 0; i < 2; ++i) {
        SubSegSketch3D& sub = seg.m_subSegs[i];
        sub.m_name = "CS";
        // The second sub-segment begins where the first ends: i = 1 gives x from 2 to 4 and
        // stations 102 to 104.
        double x0 = 2.0 * i, x1 = x0 + 2.0;
        sub.m_facePoint[0].set(x0, 0, 0);
        sub.m_facePoint[1].set(x1, 0, 0);
        sub.m_station[0] = 100 + x0;
        sub.m_station[1] = 100 + x1;
        // Outlines and then their edges have to be sized before an edge point can be set.
        sub.resizeOutlines(1);
        sub.m_outlines[0].resize(1);
        sub.m_outlines[0].m_edges[0].m_point[0].set(x0, 1, -1);
        sub.m_outlines[0].m_edges[0].m_point[1].set(x1, 1, -1);
        // The first index picks the face, so the start face gets the point at x0 and the end face
        // the one at x1.
        sub.m_facePoints[0][0].append(AiNamedPoint3D(AiPoint3D(x0, 2, 0.5), "CP"));
        sub.m_facePoints[1][0].append(AiNamedPoint3D(AiPoint3D(x1, 2, 0.5), "CP"));
        AiNamedLine3D* line = sub.m_lines.appendNew();
        line->m_name = "L";
        line->m_start.set(x0, 0, 1);
        line->m_end.set(x1, 0, 1);
    }
    seg.m_faceSys[0] = axisSystem(AiPoint3D(0, 0, 0));
    seg.m_faceSys[1] = axisSystem(AiPoint3D(4, 0, 0));
    // The flags mark faces whose bulkhead points count. Moving a segment and enlarging a box leave
    // out the bulkhead of an unflagged face.
    seg.m_faceFlag[0] = seg.m_faceFlag[1] = 1;
    seg.m_bulkPoint[0].set(0, 5, 0);
    seg.m_bulkPoint[1].set(4, 5, 0);
    seg.m_bulkDir[0].set(0, 1, 0);
    seg.m_bulkDir[1].set(0, 1, 0);
    seg.m_pivot[0].set(0.1, 0.2);
    seg.m_pivot[1].set(0.3, 0.4);
    seg.m_rotAngle[0] = 1.5;
    seg.m_rotAngle[1] = 2.5;
    seg.m_globalItems[0].append(AiNamedPoint3D(AiPoint3D(1, 1, 1), "G"));
    // No other point of the segment has a y as low as -7, so the box test can tell whether this
    // list was included.
    seg.m_preCamberGlobalItems[1].append(AiNamedPoint3D(AiPoint3D(2, -7, 1), "GL"));
}

} // namespace

// The first differing field decides. (0, 1, 0, 1) is less than (0, 1, 1, 0) by its third field,
// and greater than (0, 0, 5, 1) by its second although 0 < 5 follows in the third. An unset
// position is -1 in its first three fields and 0 in the last.
TEST(SketchFacePos, LexicographicOrder) {
    SketchFacePos p(0, 1, 0, 1);
    EXPECT_TRUE(p < SketchFacePos(0, 1, 1, 0));
    EXPECT_TRUE(p > SketchFacePos(0, 0, 5, 1));
    EXPECT_FALSE(p < p);
    EXPECT_TRUE(p == SketchFacePos(0, 1, 0, 1));
    SketchFacePos unset;
    EXPECT_TRUE(unset == SketchFacePos(-1, -1, -1, 0));
}

// Resizing to the same count keeps the content, but for a segment it still resets flags and
// angles. Builders can therefore reuse a sketch, yet must set those two again after each resize.
TEST(SegmentSketch3D, ResizeKeepsContentExceptFlagsAndAngles) {
    SegmentSketch3D seg;
    fillSegment(seg);
    seg.resizeSubSegs(2);
    EXPECT_EQ(seg.m_faceFlag[0], 0);
    EXPECT_EQ(seg.m_faceFlag[1], 0);
    EXPECT_EQ(seg.m_rotAngle[1], 0.0);
    EXPECT_STREQ(seg.m_subSegs[1].m_name.text(), "CS");
    // A negative count is treated as 0 and frees the array, leaving a null pointer.
    seg.resizeSubSegs(-3);
    EXPECT_EQ(seg.m_countSubSegs, 0);
    EXPECT_EQ(seg.m_subSegs, nullptr);

    SegGroupSketch3D group;
    group.resize(2);
    group.m_segmentSketches[1].m_name = "kept";
    group.m_polylines.appendNew()->m_name = "T1";
    group.resize(2);
    EXPECT_STREQ(group.m_segmentSketches[1].m_name.text(), "kept");
    EXPECT_EQ(group.m_polylines.count(), 1);
    group.resize(3); // another count clears, polylines included
    EXPECT_TRUE(group.m_segmentSketches[1].m_name.isEmpty());
    EXPECT_EQ(group.m_polylines.count(), 0);

    SubSegSketch3D sub;
    sub.resizeOutlines(1);
    sub.m_outlines[0].resize(2);
    sub.m_outlines[0].m_edges[1].m_point[1].set(1, 2, 3);
    // Resizing both levels to their present counts keeps the edge point. Only the change from 2 to
    // 3 edges below brings back default points.
    sub.resizeOutlines(1);
    sub.m_outlines[0].resize(2);
    EXPECT_EQ(sub.m_outlines[0].m_edges[1].m_point[1], AiPoint3D(1, 2, 3));
    sub.m_outlines[0].resize(3);
    EXPECT_EQ(sub.m_outlines[0].m_edges[1].m_point[1], AiPoint3D());
}

// Assignment copies the end face but not the start face. For the start face, flag and angle are
// reset to 0, while bulkhead point, pivot and Y direction keep what the target had before.
TEST(SegmentSketch3D, CopyLeavesTheStartFaceToTheBuilders) {
    SegmentSketch3D src;
    fillSegment(src);
    SegmentSketch3D dst;
    // Source and target both have flag 1 here, so the 0 expected after the copy can only come from
    // a reset.
    dst.m_faceFlag[0] = 1;
    dst.m_bulkPoint[0].set(9, 9, 9);
    dst.m_pivot[0].set(7, 7);
    dst.m_axisDirY[0].set(0, 0, 1);
    dst = src;
    EXPECT_EQ(dst.m_faceFlag[0], 0);
    EXPECT_EQ(dst.m_rotAngle[0], 0.0);
    EXPECT_EQ(dst.m_bulkPoint[0], AiPoint3D(9, 9, 9));
    EXPECT_EQ(dst.m_pivot[0].x, 7.0);
    EXPECT_EQ(dst.m_axisDirY[0], AiPoint3D(0, 0, 1));
    EXPECT_EQ(dst.m_faceFlag[1], 1);
    EXPECT_EQ(dst.m_bulkPoint[1], AiPoint3D(4, 5, 0));
    EXPECT_EQ(dst.m_rotAngle[1], 2.5);
    EXPECT_EQ(dst.m_pivot[1].y, 0.4);
    EXPECT_STREQ(dst.m_typeName.text(), "PreCast");
    EXPECT_EQ(dst.m_globalItems[0].count(), 1);
    ASSERT_EQ(dst.m_countSubSegs, 2);
    EXPECT_EQ(dst.m_subSegs[1].m_outlines[0].m_edges[0].m_point[1], AiPoint3D(4, 1, -1));
    EXPECT_EQ(dst.m_subSegs[1].m_station[1], 104.0);
    // deep: changing the source does not reach the copy
    src.m_subSegs[1].m_outlines[0].m_edges[0].m_point[1].set(0, 0, 0);
    src.m_subSegs[1].m_lines.first()->item.m_name = "changed";
    EXPECT_EQ(dst.m_subSegs[1].m_outlines[0].m_edges[0].m_point[1], AiPoint3D(4, 1, -1));
    // The copy still finds its line under the old name after the source's line was renamed, which
    // shows that lines are not shared.
    EXPECT_NE(dst.m_subSegs[1].findLine("L"), nullptr);
    EXPECT_EQ(dst.m_subSegs[1].findLine(AIString()), nullptr);
}

// Fills group 1 and leaves group 0 empty, so that a copy which lost the index positions would be
// noticed.
TEST(BridgeSketch3D, CopiesGroupsSegmentsAndPolylines) {
    BridgeSketch3D bridge;
    bridge.m_name = "B";
    bridge.resize(2);
    bridge.m_segGroupSketches[1].m_refName = "G1";
    bridge.m_segGroupSketches[1].resize(1);
    fillSegment(bridge.m_segGroupSketches[1].m_segmentSketches[0]);
    AiNamedChain3D* tendon = bridge.m_polylines.appendNew();
    tendon->m_name = "T";
    tendon->m_external = 1;
    tendon->m_startFace = SketchFacePos(1, 0, 0, 0);
    // Passing true also creates the m_values array, which the next line writes to.
    tendon->m_chain.setCount3D(2, true);
    tendon->m_chain.m_values[1] = 4.0;

    BridgeSketch3D copy;
    // The target starts with 5 groups to show that assignment takes over the count of 2 and does
    // not merely fill the first entries.
    copy.resize(5);
    copy = bridge;
    ASSERT_EQ(copy.m_maxSegGroup, 2);
    EXPECT_STREQ(copy.m_segGroupSketches[1].m_refName.text(), "G1");
    ASSERT_EQ(copy.m_segGroupSketches[1].m_maxSegment, 1);
    EXPECT_EQ(copy.m_segGroupSketches[1].m_segmentSketches[0].m_countSubSegs, 2);
    ASSERT_EQ(copy.m_polylines.count(), 1);
    const AiNamedChain3D& t = copy.m_polylines.first()->item;
    EXPECT_EQ(t.m_external, 1);
    EXPECT_TRUE(t.m_startFace == SketchFacePos(1, 0, 0, 0));
    EXPECT_TRUE(t.m_endFace == SketchFacePos());
    ASSERT_NE(t.m_chain.m_values, nullptr);
    EXPECT_EQ(t.m_chain.m_values[1], 4.0);

    // The box holds pairs of minimum and maximum, x first and then y. It starts inside out, so the
    // first point replaces both ends of each pair.
    double box[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
    copy.enlargeBox(box);
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[1], 4.0);
    EXPECT_EQ(box[2], -7.0); // precambered global-line point
    EXPECT_EQ(box[3], 5.0);  // bulkhead points of flagged faces

    copy.clear();
    EXPECT_EQ(copy.m_maxSegGroup, 0);
    EXPECT_EQ(copy.m_polylines.count(), 0);
}

// A copy keeps m_values from two points on. With one point the point itself is copied but the
// array is dropped, so readers of a copied chain have to expect null there. The copy constructor
// is used for the first case and assignment for the second.
TEST(AiNamedChain3D, CopyDropsLengthsOfChainsWithFewerThanTwoPoints) {
    AiNamedChain3D one;
    one.m_chain.setCount3D(1, true);
    AiNamedChain3D copy(one);
    EXPECT_EQ(copy.m_chain.count(), 1);
    EXPECT_EQ(copy.m_chain.m_values, nullptr);
    AiNamedChain3D two;
    two.m_chain.setCount3D(2, true);
    two.m_chain.m_points3D[1].set(1, 2, 3);
    two.m_tendonProp = "TP";
    copy = two;
    EXPECT_NE(copy.m_chain.m_values, nullptr);
    EXPECT_EQ(copy.m_chain.m_points3D[1], AiPoint3D(1, 2, 3));
    EXPECT_STREQ(copy.m_tendonProp.text(), "TP");
}

TEST(SegmentSketch3D, TranslateMovesFlaggedBulkheadsOnly) {
    SegmentSketch3D seg;
    fillSegment(seg);
    // Clearing the start flag makes the two bulkheads differ: the start one stays at x = 0 and the
    // flagged end one moves from 4 to 9.
    seg.m_faceFlag[0] = 0;
    seg.m_subSegs[0].m_tendonCuts[0].append(AiNamedPoint3D(AiPoint3D(0, 1, 1), "T"));
    seg.m_topoHints[0].append(AiNamedPoint3D(AiPoint3D(0, 0, 0), "Cent"));
    seg.translate(AiPoint3D(5, 0, 0));
    EXPECT_EQ(seg.m_bulkPoint[0], AiPoint3D(0, 5, 0));
    EXPECT_EQ(seg.m_bulkPoint[1], AiPoint3D(9, 5, 0));
    EXPECT_EQ(seg.m_faceSys[1].m_origin, AiPoint3D(9, 0, 0));
    // The second sub-segment starts at x = 2, so a shift by 5 puts its edge at 7.
    EXPECT_EQ(seg.m_subSegs[1].m_outlines[0].m_edges[0].m_point[0], AiPoint3D(7, 1, -1));
    EXPECT_EQ(seg.m_subSegs[0].m_facePoints[1][0].first()->item, AiPoint3D(7, 2, 0.5));
    EXPECT_EQ(seg.m_subSegs[1].m_facePoint[1], AiPoint3D(9, 0, 0));
    EXPECT_EQ(seg.m_subSegs[1].m_lines.first()->item.m_end, AiPoint3D(9, 0, 1));
    // not moved: tendon cuts, topology hints, global items, directions
    EXPECT_EQ(seg.m_subSegs[0].m_tendonCuts[0].first()->item, AiPoint3D(0, 1, 1));
    EXPECT_EQ(seg.m_topoHints[0].first()->item, AiPoint3D(0, 0, 0));
    EXPECT_EQ(seg.m_globalItems[0].first()->item, AiPoint3D(1, 1, 1));
    EXPECT_EQ(seg.m_faceSys[1].getDirY(), AiPoint3D(0, 1, 0));
}

// The start points slide along x until they lie in the neighbour's face plane, while y and z stay.
// The CP at y = 2 ends at x = 0.1 - 2 * tan(10°), about -0.253, and the edge point at y = 1 at
// about -0.076.
TEST(SegmentSketch3D, MatchStartFaceFollowsTheNeighbourFace) {
    SegmentSketch3D seg;
    fillSegment(seg);
    // The neighbour's face turned 10 degrees about z, origin at (0.1, 0, 0).
    AiSys3D n = axisSystem(AiPoint3D(0.1, 0, 0));
    n.rotateAroundZ(10.0);
    seg.matchStartFace(n);
    // rotateAroundZ takes degrees, std::cos radians. Dividing by this cosine lengthens the step
    // along the turned Y direction so that its y part is the full 2 or 1.
    const double d = std::cos(10.0 * 3.141592653589793 / 180.0);
    AiPoint3D cp = seg.m_subSegs[0].m_facePoints[0][0].first()->item;
    expectNear(cp, n.m_origin + n.getDirY() * (2.0 / d) + AiPoint3D(0, 0, 0.5), 1e-14);
    AiPoint3D edge = seg.m_subSegs[0].m_outlines[0].m_edges[0].m_point[0];
    expectNear(edge, n.m_origin + n.getDirY() * (1.0 / d) + AiPoint3D(0, 0, -1), 1e-14);
    // end face and the second sub-segment stay; the start system takes the directions, not the origin
    EXPECT_EQ(seg.m_subSegs[0].m_outlines[0].m_edges[0].m_point[1], AiPoint3D(2, 1, -1));
    EXPECT_EQ(seg.m_subSegs[1].m_facePoints[0][0].first()->item, AiPoint3D(2, 2, 0.5));
    expectNear(seg.m_faceSys[0].getDirY(), n.getDirY(), 1e-15);
    EXPECT_EQ(seg.m_faceSys[0].m_origin, AiPoint3D(0, 0, 0));

    // A face turned by 90 degrees would divide by zero: the divisor is held at 1e-4.
    SegmentSketch3D other;
    fillSegment(other);
    AiSys3D across = axisSystem(AiPoint3D(4, 0, 0));
    across.rotateAroundZ(90.0);
    // The end face belongs to the last sub-segment, so the moved point is looked up in
    // m_subSegs[1]. The exact place is not checked, just that it is finite.
    other.matchEndFace(across);
    AiPoint3D p = other.m_subSegs[1].m_facePoints[1][0].first()->item;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// Between the faces the displacement is interpolated along x, and beyond them the value of the
// nearer face holds. With 0.01 at x = 0 and 0.03 at x = 4, x = 1 gives 0.01 + 0.02 / 4 = 0.015,
// and x = 6 stays at 0.03.
TEST(SegmentSketch3D, PreCamberDisplacement) {
    SegmentSketch3D seg;
    fillSegment(seg);
    // fillSegment sets angles of 1.5 and 2.5, which would add a rotation to the displacement.
    seg.m_rotAngle[0] = seg.m_rotAngle[1] = 0.0;
    EXPECT_EQ(seg.getPreCamberDisp(AiPoint3D(2, 1, 1)), AiPoint3D()); // no precamber, no rotation

    seg.m_subSegs[0].m_preCamberVec[0].set(0, 0, 0.01);
    seg.m_subSegs[1].m_preCamberVec[1].set(0, 0, 0.03);
    // the faces sit where precamber moved them: the faces before precamber are at x = 0 and x = 4
    seg.m_faceSys[0].m_origin += seg.m_subSegs[0].m_preCamberVec[0];
    seg.m_faceSys[1].m_origin += seg.m_subSegs[1].m_preCamberVec[1];
    struct Case {
        double x;
        double dz;
    } cases[] = {{-1.0, 0.01}, {0.0, 0.01}, {1.0, 0.015}, {3.0, 0.025}, {4.0, 0.03}, {6.0, 0.03}};
    for (const Case& c : cases)
        expectNear(seg.getPreCamberDisp(AiPoint3D(c.x, 0.3, 0.2)), AiPoint3D(0, 0, c.dz), 1e-14);

    // A longitudinal rotation of the start face turns points about its pivot.
    SegmentSketch3D rot;
    fillSegment(rot);
    rot.m_pivot[0].set(0, 0);
    rot.m_rotAngle[0] = 90.0;
    rot.m_rotAngle[1] = 0.0;
    // The point lies before the start face, so the start rotation applies in full. Turning (y, z)
    // = (1, 0) by 90 degrees about the pivot at 0 gives (0, 1), which is a displacement of (0, -1,
    // 1).
    expectNear(rot.getPreCamberDisp(AiPoint3D(-1, 1, 0)), AiPoint3D(0, -1, 1), 1e-14);
}

// The pivot is an offset along the system's Y and Z directions: from (1, 1, 1), 0.5 and -0.25 lead
// to (1, 1.5, 0.75). Both results share this origin, and the second is also turned about x, which
// takes its Y direction to (0, 0, 1).
TEST(AiMakePivotSystems, MovesTheOriginAndTurnsTheSecond) {
    AiSys3D s = axisSystem(AiPoint3D(1, 1, 1));
    AiSys3D out[2];
    aiMakePivotSystems(out, s, AiPoint2D(0.5, -0.25), 90.0);
    EXPECT_EQ(out[0].m_origin, AiPoint3D(1, 1.5, 0.75));
    EXPECT_EQ(out[1].m_origin, out[0].m_origin);
    expectNear(out[1].getDirY(), AiPoint3D(0, 0, 1), 1e-15);
    // An angle as small as 1e-6 counts as no rotation, and the Y direction compares equal to the
    // original one.
    aiMakePivotSystems(out, s, AiPoint2D(), 1e-6);
    EXPECT_EQ(out[1].getDirY(), s.getDirY());
}

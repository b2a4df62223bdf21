/*
 * Pins the numeric behaviour of the 2D and 3D points: lengths, signed angles, rotations, frames, a
 * linear solve and bounding boxes, and last a list of named points that keeps its own copies. Tiny
 * vectors get special treatment throughout: below a tolerance their length is exactly 0, and
 * normalizing them gives the unit x vector instead of a division by almost nothing.
 */
#include "model/ai_point2d.h"
#include "model/ai_point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AiPoint2D, NormalizeReturnsFormerLengthAndTurnsZeroIntoUnitX) {
    struct Case {
        AiPoint2D in;
        AiPoint2D out;
        double ret;
    } cases[] = {
        {{3, 4}, {0.6, 0.8}, 5.0},
        {{0, 0}, {1, 0}, 0.0},
        {{1e-11, 0}, {1, 0}, 0.0}, // squared length below 1e-20
        {{0, -2}, {0, -1}, 2.0},
    };
    for (const Case& c : cases) {
        AiPoint2D p = c.in;
        EXPECT_DOUBLE_EQ(p.normalize(), c.ret);
        EXPECT_NEAR(p.x, c.out.x, 1e-15);
        EXPECT_NEAR(p.y, c.out.y, 1e-15);
    }
}

TEST(AiPoint2D, LengthsBelowTolerancesAreExactlyZero) {
    // Squared, this is 8.1e-21, and the distance below is 2 * 2.5e-21 = 5e-21; both count as 0,
    // while 2e-10 squares to 4e-20 and keeps its length.
    EXPECT_EQ(AiPoint2D(9e-11, 0).length(), 0.0);
    EXPECT_EQ(AiPoint2D(1, 1).distanceTo(AiPoint2D(1 + 5e-11, 1 - 5e-11)), 0.0);
    EXPECT_GT(AiPoint2D(2e-10, 0).length(), 0.0);
}

TEST(AiPoint2D, AngleBetweenIsSignedAndAccurateNearZeroAndPi) {
    const double pi = 3.141592653589793;
    // An angle taken from the cosine would miss the 1e-9 rows: cos(1e-9) differs from 1 by 5e-19,
    // less than a double can show. Exactly opposite vectors give -pi, not pi.
    struct Case {
        AiPoint2D a, b;
        double angle;
    } cases[] = {
        {{1, 0}, {0, 1}, pi / 2},   {{0, 1}, {1, 0}, -pi / 2},       {{1, 0}, {-1, 0}, -pi},
        {{1, 0}, {1, 1e-9}, 1e-9},  {{1, 0}, {-1, 1e-9}, pi - 1e-9}, {{1, 0}, {-1, -1e-9}, -pi + 1e-9},
        {{2, 0}, {0, -5}, -pi / 2}, {{0, 0}, {0, 1}, pi / 2}, // a zero vector counts as (1, 0)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(aiAngleBetween2D(c.a, c.b), c.angle, 1e-15)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST(AiPoint2D, RotationsAndFrames) {
    AiPoint2D r = aiRotate2DAround(AiPoint2D(2, 1), AiPoint2D(1, 1), 3.141592653589793 / 2);
    EXPECT_NEAR(r.x, 1, 1e-15);
    EXPECT_NEAR(r.y, 2, 1e-15);

    AiPoint2D d(0.6, 0.8), p;
    // The local x axis lies along d and the y axis to its left: 1 * (0.6, 0.8) + 2 * (-0.8, 0.6) =
    // (-1, 2), and the origin (10, 20) makes it (9, 22). setRotatedByDir gives the same without
    // the origin.
    p.setLocalToGlobal(AiPoint2D(1, 2), AiPoint2D(10, 20), d);
    EXPECT_NEAR(p.x, 10 + 0.6 - 1.6, 1e-14);
    EXPECT_NEAR(p.y, 20 + 0.8 + 1.2, 1e-14);
    AiPoint2D q;
    q.setRotatedByDir(AiPoint2D(1, 2), d);
    EXPECT_NEAR(q.x, p.x - 10, 1e-14);
    EXPECT_NEAR(q.y, p.y - 20, 1e-14);

    AiPoint2D left, right;
    left.setPerpLeft(d);
    right.setPerpRight(d);
    EXPECT_DOUBLE_EQ(left.x, -0.8);
    EXPECT_DOUBLE_EQ(right.y, -0.6);
    EXPECT_DOUBLE_EQ(d.cross(left), 1.0);
}

TEST(AiPoint3D, NormalizeAndTolerances) {
    AiPoint3D v(0, 3, 4);
    EXPECT_DOUBLE_EQ(aiNormalize3D(v), 5.0);
    EXPECT_EQ(v, AiPoint3D(0, 0.6, 0.8));
    AiPoint3D z(1e-11, -1e-11, 0);
    EXPECT_EQ(aiNormalize3D(z), 0.0);
    EXPECT_EQ(z, AiPoint3D(1, 0, 0));
    EXPECT_EQ(AiPoint3D(5e-11, 5e-11, 5e-11).length(), 0.0);
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(AiPoint3D(nan, 0, 0) == AiPoint3D(nan, 0, 0));
}

TEST(AiPoint3D, InPlaceOperatorsReturnTheNewValue) {
    AiPoint3D p(1, 2, 3);
    AiPoint3D r = (p += AiPoint3D(1, 1, 1));
    EXPECT_EQ(r, AiPoint3D(2, 3, 4));
    EXPECT_EQ(p, r);
    r = (p -= AiPoint3D(2, 3, 4));
    EXPECT_EQ(r, AiPoint3D(0, 0, 0));
}

TEST(AiPoint3D, SolveLinearByCramer) {
    AiPoint3D out(7, 7, 7);
    AiPoint3D c1(1, 0, 0), c2(1, 2, 0), c3(0, 1, 3);
    AiPoint3D r = c1 * 2 + c2 * -1 + c3 * 0.5;
    ASSERT_EQ(aiSolveLinear3D(out, r, c1, c2, c3), 0);
    EXPECT_NEAR(out.x, 2, 1e-14);
    EXPECT_NEAR(out.y, -1, 1e-14);
    EXPECT_NEAR(out.z, 0.5, 1e-14);

    // Reset so that a write would show: without a unique solution the call returns 1 and out keeps
    // its old value.
    out.set(7, 7, 7);
    EXPECT_EQ(aiSolveLinear3D(out, r, c1, c2, c2 * 3), 1); // parallel columns
    EXPECT_EQ(out, AiPoint3D(7, 7, 7));
}

TEST(AiPoint3D, RotatePairInPlaneKeepsAnOrthonormalPair) {
    // Neither input has length 1; the turn makes both unit vectors, so a.z is sin(30 degrees) =
    // 0.5 and not 1.5.
    AiPoint3D a(2, 0, 0), b(0, 0, 3);
    a.rotatePairInPlane(b, 3.141592653589793 / 6);
    EXPECT_NEAR(a.x, std::cos(3.141592653589793 / 6), 1e-15);
    EXPECT_NEAR(a.z, 0.5, 1e-15);
    EXPECT_NEAR(a.dot(b), 0.0, 1e-15);
    EXPECT_NEAR(b.length(), 1.0, 1e-15);
}

TEST(AiPoint3D, EnlargeBox) {
    // Laid out as min and max per axis, and started inside out so that the first point replaces
    // all six.
    double box[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
    AiPoint3D(1, -2, 3).enlargeBox(box);
    AiPoint3D(-1, 5, 0).enlargeBox(box);
    const double expected[6] = {-1, 1, -2, 5, 0, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box[i], expected[i]) << i;
}

TEST(AiNamedPointList, AppendCopiesPointAndNameAndListsCopyDeep) {
    AiNamedPoint3DList list;
    AIString name("CP1");
    list.append(AiNamedPoint3D(AiPoint3D(1, 2, 3), name));
    // Changing the name here, and the source list's entry after the copy, shows that append and
    // copy both took text of their own.
    name = "changed";
    AiNamedPoint3DList copy = list;
    list.first()->item.m_name = "other";
    ASSERT_EQ(copy.count(), 1);
    EXPECT_STREQ(copy.first()->item.m_name.text(), "CP1");
    EXPECT_EQ(static_cast<AiPoint3D>(copy.first()->item), AiPoint3D(1, 2, 3));
    copy.clear();
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(copy.first(), nullptr);
    EXPECT_EQ(copy.last(), nullptr);
}

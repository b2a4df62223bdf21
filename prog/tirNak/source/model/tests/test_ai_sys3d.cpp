/*
 * Checks a local coordinate system and a rotator that turns such systems. The system keeps an
 * origin and its y and z directions, and derives x from them on demand, so writes to y or z make
 * the cached x stale. The rotator is set from two systems and a shift at each, and turns the chord
 * between their origins into the direction of the shifted chord. Simple axes are compared with
 * results worked out by hand; random systems are checked for staying orthonormal through chains of
 * rotations.
 */
#include "model/ai_rotator.h"
#include "model/ai_sys3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Unit lengths and right angles alone would also accept a mirrored system, so the cross product of
// x and y is compared with z as well.
void expectOrthonormal(const AiSys3D& s, double tol) {
    const AiPoint3D& x = s.getDirX();
    const AiPoint3D& y = s.getDirY();
    const AiPoint3D& z = s.getDirZ();
    EXPECT_NEAR(x.dot(x), 1.0, tol);
    EXPECT_NEAR(y.dot(y), 1.0, tol);
    EXPECT_NEAR(z.dot(z), 1.0, tol);
    EXPECT_NEAR(x.dot(y), 0.0, tol);
    EXPECT_NEAR(y.dot(z), 0.0, tol);
    EXPECT_NEAR(z.dot(x), 0.0, tol);
    AiPoint3D xy;
    xy.setCross(x, y);
    expectNear(xy, z, tol); // right-handed
}

// The vector is not scaled to length 1. C++ leaves the order of the three draws open, so with the
// same seed another compiler may swap the components.
AiPoint3D randomVector(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    return AiPoint3D(u(rng), u(rng), u(rng));
}

} // namespace

// y is global z cross d, scaled to length 1, and z is x cross y. For d = (0, 2, 0) the product is
// (-2, 0, 0), so y becomes (-1, 0, 0) and z becomes (0, 0, 1).
TEST(AiSys3D, SetByDirXUsesGlobalZAsReference) {
    struct Case {
        AiPoint3D d, y, z;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, // vertical: the zero reference product becomes (1, 0, 0)
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, // no direction: taken as x
        {{0, 2, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        AiSys3D s;
        s.setByDirX(c.d);
        expectNear(s.getDirY(), c.y, 1e-15);
        expectNear(s.getDirZ(), c.z, 1e-15);
        EXPECT_TRUE(s.isDirXValid());
    }
}

TEST(AiSys3D, DirectionWritesInvalidateTheCachedX) {
    AiSys3D s;
    s.setByDirX(AiPoint3D(1, 0, 0));
    // With y = (0, 0, -1) and z = (0, 1, 0), y cross z gives x = (1, 0, 0): the same x as before,
    // but it has to be computed anew.
    s.setDirY(AiPoint3D(0, 0, -1));
    s.setDirZ(AiPoint3D(0, 1, 0));
    EXPECT_FALSE(s.isDirXValid());
    expectNear(s.getDirX(), AiPoint3D(1, 0, 0), 1e-15);
    // Handing out a writable reference already marks x as stale, because the system cannot see
    // what is later written through it.
    s.getDirYRef() = AiPoint3D(0, 1, 0);
    s.getDirZRef() = AiPoint3D(1, 0, 0);
    EXPECT_FALSE(s.isDirXValid());
    expectNear(s.getDirX(), AiPoint3D(0, 0, -1), 1e-15);
    // getDirX has just refreshed the cache, so there is nothing left to do unless the update is
    // forced.
    EXPECT_FALSE(s.updateDirX(false));
    EXPECT_TRUE(s.updateDirX(true));
}

TEST(AiSys3D, RotateAroundXBy90TurnsYIntoZ) {
    AiSys3D s;
    s.setByDirX(AiPoint3D(1, 0, 0));
    s.m_origin.set(1, 2, 3);
    s.rotateAroundX(90);
    expectNear(s.getDirY(), AiPoint3D(0, 0, 1), 1e-15);
    expectNear(s.getDirZ(), AiPoint3D(0, -1, 0), 1e-15);
    EXPECT_EQ(s.m_origin, AiPoint3D(1, 2, 3));
}

TEST(AiSys3D, LocalGlobalRoundTripAndPlaneCut) {
    AiSys3D s;
    s.setByDirX(AiPoint3D(1, 1, 0.2));
    s.m_origin.set(10, -5, 2);
    AiPoint3D local(1.5, -2, 0.25);
    AiPoint3D g = s.localToGlobal(s.getDirX(), local);
    expectNear(s.globalToLocal(s.getDirX(), g), local, 1e-13);
    s.globalToLocalOpt(s.getDirX(), g, nullptr); // no output: nothing happens

    // The point g has local x = 1.5 and the second point 4.5, so the plane is met before the first
    // point: the two points define an endless line, not a segment.
    AiPoint3D cut = s.cutLineWithPlaneYZ(g, g + s.getDirX() * 3.0);
    EXPECT_NEAR(s.globalToLocal(s.getDirX(), cut).x, 0.0, 1e-13);
    // a line parallel to the plane meets it nowhere: the origin
    EXPECT_EQ(s.cutLineWithPlaneYZ(g, g + s.getDirY()), s.m_origin);
    expectNear(s.getPointInPlaneYZ(2, 3), s.m_origin + s.getDirY() * 2.0 + s.getDirZ() * 3.0, 1e-15);
}

TEST(AiSys3D, OrthonormalizeByZKeepsZ) {
    AiSys3D s;
    // y and z are neither of unit length nor perpendicular: their product is 0.2. As z may only
    // change its length, the correction has to go into y.
    s.setDirYZ(AiPoint3D(1, 0.3, 0.1), AiPoint3D(0, 0, 2));
    s.orthonormalizeByZ();
    expectNear(s.getDirZ(), AiPoint3D(0, 0, 1), 1e-15);
    expectOrthonormal(s, 1e-14);
}

TEST(AiSys3D, RotateVectorAroundYKeepsTheYComponent) {
    AiSys3D s;
    s.setByDirX(AiPoint3D(1, 0, 0));
    AiPoint3D out;
    // The x part turns into +z, opposite to the right-hand rule about y. The part along y, here 2,
    // is untouched.
    s.rotateVectorAroundY(out, 90, AiPoint3D(1, 2, 0));
    expectNear(out, AiPoint3D(0, 2, 1), 1e-15);
}

TEST(AiSys3D, RotationsKeepSystemsOrthonormal) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> angle(-360.0, 360.0);
    for (int trial = 0; trial < 200; ++trial) {
        AiSys3D s;
        s.setByDirXAndRef(randomVector(rng), randomVector(rng));
        expectOrthonormal(s, 1e-13);
        for (int step = 0; step < 20; ++step) {
            // The axes alternate so that errors of one rotation feed into the next: 7 turns about
            // x, 7 about y and 6 about z.
            switch (step % 3) {
                case 0:
                    s.rotateAroundX(angle(rng));
                    break;
                case 1:
                    s.rotateAroundY(angle(rng));
                    break;
                default:
                    s.rotateAroundZ(angle(rng));
                    break;
            }
        }
        expectOrthonormal(s, 1e-12);

        AiRotator rot;
        AiSys3D a, b;
        b.m_origin = randomVector(rng) * 10.0;
        rot.setByChordShift(a, AiPoint3D(), b, randomVector(rng));
        AiSys3D turned = rot.rotateSys(s);
        expectOrthonormal(turned, 1e-12);
        // Only the directions are turned; the origin is handed through unchanged.
        EXPECT_EQ(turned.m_origin, s.m_origin);
    }
}

TEST(AiRotator, MapsTheChordOntoTheShiftedChord) {
    AiSys3D a, b;
    a.m_origin.set(1, 1, 1);
    b.m_origin.set(11, 1, 1);
    AiRotator rot;
    // The chord (10, 0, 0) becomes (10, 0, -0.5), a turn of about 2.9 degrees and so well above
    // the 0.1 degree below which the rotator stays trivial.
    rot.setByChordShift(a, AiPoint3D(0, 0, 0), b, AiPoint3D(0, 0, -0.5));
    ASSERT_FALSE(rot.isTrivial());
    AiPoint3D chord(10, 0, 0);
    AiPoint3D target(10, 0, -0.5);
    // A rotation keeps the length 10, while the shifted chord is about 10.01 long. Both are scaled
    // to length 1 so that only the directions are compared.
    AiPoint3D r = rot.rotatePoint(chord);
    aiNormalize3D(r);
    aiNormalize3D(target);
    expectNear(r, target, 1e-15);
    EXPECT_NEAR(rot.rotatePoint(AiPoint3D(3, 4, 5)).length(), AiPoint3D(3, 4, 5).length(), 1e-14);

    AiSys3D s;
    s.setByDirX(AiPoint3D(1, 0, 0));
    EXPECT_TRUE(s.isDirXValid());
    // y and z are changed in place, so the cached x has to be given up. A null system is accepted
    // and ignored.
    rot.rotateDirections(&s);
    EXPECT_FALSE(s.isDirXValid());
    rot.rotateDirections(nullptr);
}

TEST(AiRotator, StaysTrivialForDegenerateShifts) {
    AiSys3D a, b;
    b.m_origin.set(10, 0, 0);
    struct Case {
        const char* what;
        AiPoint3D shift;
    } cases[] = {
        {"zero shift", {0, 0, 0}},
        {"shift along the chord", {3, 0, 0}},
        {"shift against the chord", {-4, 0, 0}},
        {"turn below 0.1 degree", {0, 0.01, 0}},
        {"shift that cancels the chord", {-10, 0, 0}},
        {"shift that reverses the chord", {-25, 0, 0}},
    };
    // A shift of 0.01 on a chord of 10 is about 0.06 degrees. A shift of -10 leaves a chord of
    // length zero, and -25 leaves (-15, 0, 0), exactly opposite, where no single rotation axis is
    // defined.
    for (const Case& c : cases) {
        AiRotator rot;
        rot.setByChordShift(a, AiPoint3D(), b, c.shift);
        EXPECT_TRUE(rot.isTrivial()) << c.what;
        EXPECT_EQ(rot.rotatePoint(AiPoint3D(1, 2, 3)), AiPoint3D(1, 2, 3)) << c.what;
    }
    AiRotator rot;
    AiSys3D same;
    rot.setByChordShift(a, AiPoint3D(), same, AiPoint3D(0, 1, 0)); // zero chord
    EXPECT_TRUE(rot.isTrivial());
}

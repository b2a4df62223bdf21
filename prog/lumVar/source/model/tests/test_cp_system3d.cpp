/*
 * Checks the vector helpers and the local coordinate systems built on them. A system stores an
 * origin and the Y and Z directions; X is derived as Y x Z, and the full form stores it as well.
 * The tests go from lengths and rotations to making systems orthonormal, converting points,
 * composing, rebasing and interpolating. Hand-made cases use zero tolerance where the arithmetic
 * is exact, and random systems check the identities between the operations.
 */
#include "model/cp_system3d.h"

#include "model/tests/cp_testsystems.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CpVec, LengthsOfTinyVectorsAreZero) {
    struct Case {
        AiPoint3D v;
        double length;
    } cases[] = {
        {AiPoint3D(1e-15, 0, 0), 0.0}, // squared 1e-30: not above the bound
        {AiPoint3D(1e-16, 1e-16, 0), 0.0},
        {AiPoint3D(3, 4, 0), 5.0},
        {AiPoint3D(0, 0, -2), 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cpVecLength(c.v), c.length);
        // The shift to (7, 8, 9) also rounds: 7 + 1e-15 is stored about 8.9e-16 above 7, whose
        // square is below 1e-30, so the distance is 0 like the length.
        EXPECT_EQ(cpDistance(cpVecAdd(c.v, AiPoint3D(7, 8, 9)), AiPoint3D(7, 8, 9)) > 0.0, c.length > 0.0);
    }
    // 1 + 1e-16 rounds to exactly 1 in double, so the two points are the same.
    EXPECT_EQ(cpDistance(AiPoint3D(1, 1, 1), AiPoint3D(1 + 1e-16, 1, 1)), 0.0);
}

// A tiny vector is not made unit length: x goes from 1e-16 to 1e-48 and the returned length is 0.
// Callers that need a unit vector have to look at the return value.
TEST(CpVec, NormalizeKeepsTinyVectorsTinyAndReturnsFormerLength) {
    AiPoint3D tiny(1e-16, 0, 0);
    EXPECT_EQ(cpVecNormalize(tiny), 0.0);
    EXPECT_DOUBLE_EQ(tiny.x, 1e-48);
    EXPECT_EQ(tiny.y, 0.0);

    AiPoint3D v(0, 3, 4);
    EXPECT_DOUBLE_EQ(cpVecNormalize(v), 5.0);
    expectPointNear(v, AiPoint3D(0, 0.6, 0.8), 1e-15);
}

// Rounding can push a cosine or sine slightly past 1, where std::acos and std::asin give NaN.
// These versions return the value at the nearer end of the range.
TEST(CpVec, ArcFunctionsClampOutOfRange) {
    EXPECT_EQ(cpAcos(1.5), 0.0);
    EXPECT_EQ(cpAcos(1.0), 0.0);
    EXPECT_EQ(cpAcos(-1.0), kCpPi);
    EXPECT_EQ(cpAsin(1.0), kCpPi / 2);
    EXPECT_EQ(cpAsin(-3.0), -kCpPi / 2);
    EXPECT_DOUBLE_EQ(cpAcos(0.5), std::acos(0.5));
    EXPECT_DOUBLE_EQ(cpAsin(-0.5), std::asin(-0.5));
}

// The inputs are whole numbers and halves, which doubles hold exactly, so zero tolerance is
// justified.
TEST(CpVec, ComponentOperations) {
    AiPoint3D a(1, -2, 3), b(-4, 5, 0.5);
    expectPointNear(cpVecAdd(a, b), AiPoint3D(-3, 3, 3.5), 0);
    expectPointNear(cpVecSub(a, b), AiPoint3D(5, -7, 2.5), 0);
    expectPointNear(cpVecAddScaled(a, b, 2), AiPoint3D(-7, 8, 4), 0);
    expectPointNear(cpVecAbsDiff(a, b), AiPoint3D(5, 7, 2.5), 0);
    expectPointNear(cpVecNegate(a), AiPoint3D(-1, 2, -3), 0);
    EXPECT_EQ(cpVecDot(a, b), -4 - 10 + 1.5);
    AiPoint3D c = a;
    // Adding b scaled by -1 must equal the subtraction, and adding b again must bring a back.
    cpVecAddScaledTo(c, b, -1);
    expectPointNear(c, cpVecSub(a, b), 0);
    cpVecAddTo(c, b);
    expectPointNear(c, a, 0);
    AiPoint3D d;
    EXPECT_EQ(&cpVecCopy(d, b), &d);
    expectPointNear(d, b, 0);
    cpVecSetZero(d);
    expectPointNear(d, AiPoint3D(), 0);
    // The 2D x and y land in y and z, leaving x at 0.
    expectPointNear(cpVecFromYZ(AiPoint2D(2, 3)), AiPoint3D(0, 2, 3), 0);
}

TEST(CpVec, RotateAboutAxis) {
    // Right-hand rule: x about z by 90 degrees gives y; the axis need not be unit.
    expectPointNear(cpVecRotateAboutAxis(AiPoint3D(1, 0, 0), AiPoint3D(0, 0, 5), kCpPi / 2), AiPoint3D(0, 1, 0), 1e-15);
    // The part along the axis stays.
    expectPointNear(cpVecRotateAboutAxis(AiPoint3D(1, 0, 2), AiPoint3D(0, 0, 1), kCpPi), AiPoint3D(-1, 0, 2), 1e-15);
    // A zero axis gives v cos(angle).
    expectPointNear(cpVecRotateAboutAxis(AiPoint3D(1, 2, 3), AiPoint3D(0, 0, 0), 1.0),
                    AiPoint3D(1, 2, 3) * std::cos(1.0), 1e-15);
}

// The first pair is perpendicular but both axes are short, and it is left alone, as is the
// caller's X. With one axis of length 1 the short partner is corrected, and the third pair is
// corrected because its axes are skewed (dot product 0.2).
TEST(CpSystem, OrthonormalizeActsFromTheShortestAxisLength) {
    struct Case {
        AiPoint3D y, z;
        bool acts;
    } cases[] = {
        {AiPoint3D(0, 0.2, 0), AiPoint3D(0, 0, 0.25), false},
        {AiPoint3D(0, 0.2, 0), AiPoint3D(0, 0, 1), true},
        {AiPoint3D(0, 1, 0.2), AiPoint3D(0, 0, 1), true},
    };
    for (const Case& c : cases) {
        CPLocSystem3D s;
        s.dirY = c.y;
        s.dirZ = c.z;
        AiPoint3D dirX(7, 7, 7);
        s.orthonormalize(&dirX);
        if (!c.acts) {
            expectPointNear(s.dirY, c.y, 0);
            expectPointNear(s.dirZ, c.z, 0);
            expectPointNear(dirX, AiPoint3D(7, 7, 7), 0);
            continue;
        }
        EXPECT_NEAR(cpVecLength(s.dirY), 1.0, 1e-15);
        EXPECT_NEAR(cpVecLength(s.dirZ), 1.0, 1e-15);
        EXPECT_NEAR(cpVecDot(s.dirY, s.dirZ), 0.0, 1e-15);
        expectPointNear(dirX, cpVecCross(s.dirY, s.dirZ), 0);
    }
}

// Equal axes span no plane, so there is no direction in which to spread them. Both only come out
// with length 1, and a caller cannot count on perpendicular axes after such input.
TEST(CpSystem, OrthonormalizeCannotSeparateEqualAxes) {
    CPLocSystem3D s;
    s.dirY = AiPoint3D(0, 2, 0);
    s.dirZ = AiPoint3D(0, 2, 0);
    s.orthonormalize();
    expectPointNear(s.dirY, AiPoint3D(0, 1, 0), 1e-15);
    expectPointNear(s.dirZ, AiPoint3D(0, 1, 0), 1e-15);
}

TEST(CpSystem, OrthonormalizeKeepsTheBisectorOfRandomSkewedAxes) {
    std::mt19937 rng(101);
    for (int i = 0; i < 200; ++i) {
        CPLocSystem3D s;
        s.dirY = cpVecAdd(randomUnit(rng), randomPoint(rng, 0.3));
        s.dirZ = cpVecAdd(randomUnit(rng), randomPoint(rng, 0.3));
        AiPoint3D y = s.dirY, z = s.dirZ;
        cpVecNormalize(y);
        cpVecNormalize(z);
        // Nearly equal axes give no reliable plane normal and nearly opposite ones no reliable
        // bisector, so the expected values below would be mostly rounding error.
        if (cpVecLength(cpVecSub(y, z)) < 0.1 || cpVecLength(cpVecAdd(y, z)) < 0.1)
            continue;
        AiPoint3D bisector = cpVecAdd(y, z);
        cpVecNormalize(bisector);
        AiPoint3D normal = cpVecCross(y, z);
        cpVecNormalize(normal);
        s.orthonormalize();
        // The sum of two perpendicular unit axes points along their bisector, so equal sums mean
        // both axes were moved by the same angle and neither was favoured.
        AiPoint3D after = cpVecAdd(s.dirY, s.dirZ);
        cpVecNormalize(after);
        expectPointNear(after, bisector, 1e-12);
        EXPECT_NEAR(cpVecDot(s.dirY, s.dirZ), 0.0, 1e-12);
        EXPECT_NEAR(cpVecDot(s.dirY, normal), 0.0, 1e-12); // still in the plane the axes spanned
    }
}

TEST(CpSystem, MakeFixedZAndRotateAroundLocalX) {
    CPLocSystem3D s;
    s.origin = AiPoint3D(1, 2, 3);
    s.dirY = AiPoint3D(-2, 0, 1);
    s.dirZ = AiPoint3D(0.3, 0.2, 0.9);
    AiPoint3D dirX;
    // dirY (-2, 0, 1) loses its z part and is normalized to (-1, 0, 0); X follows as Y x Z = (0,
    // 1, 0). The former dirZ has no influence on the result.
    s.makeFixedZ(&dirX);
    expectPointNear(s.dirZ, AiPoint3D(0, 0, 1), 0);
    expectPointNear(s.dirY, AiPoint3D(-1, 0, 0), 0);
    expectPointNear(dirX, AiPoint3D(0, 1, 0), 0);
    expectPointNear(s.origin, AiPoint3D(1, 2, 3), 0);

    CPLocSystem3D identity;
    // The angle is in degrees, unlike the radians of the vector rotation. The turn takes Y to Z
    // and Z to -Y.
    identity.rotateAroundLocalX(90);
    expectPointNear(identity.dirY, AiPoint3D(0, 0, 1), 1e-15);
    expectPointNear(identity.dirZ, AiPoint3D(0, -1, 0), 1e-15);
}

TEST(CpSystem, LocalGlobalAndFullForms) {
    CPLocSystem3D s;
    s.origin = AiPoint3D(10, 20, 30);
    s.dirY = AiPoint3D(-1, 0, 0);
    s.dirZ = AiPoint3D(0, 0, 1); // X = Y x Z = (0, 1, 0)
    // Origin + 1 * X + 2 * Y + 3 * Z = (10 - 2, 20 + 1, 30 + 3) = (8, 21, 33).
    AiPoint3D g = cpLocalToGlobal(AiPoint3D(1, 2, 3), s);
    expectPointNear(g, AiPoint3D(8, 21, 33), 0);
    expectPointNear(cpGlobalToLocal(g, s), AiPoint3D(1, 2, 3), 0);
    CPFullSystem3D full = cpFullSystem(s);
    expectPointNear(full.dirX, AiPoint3D(0, 1, 0), 0);
    expectPointNear(cpFullLocalToGlobal(AiPoint3D(1, 2, 3), full), g, 0);
}

TEST(CpSystem, PropertiesOverRandomOrthonormalSystems) {
    std::mt19937 rng(2701);
    for (int i = 0; i < 500; ++i) {
        CPLocSystem3D s = randomSystem(rng);
        CPLocSystem3D A = randomSystem(rng);
        CPLocSystem3D B = randomSystem(rng);
        // The relative system comes first and its base second when composing; together the two
        // calls cancel out.
        expectSystemNear(cpComposeSystems(cpRelativeSystem(s, A), A), s, 1e-12);
        expectSystemNear(cpRebaseSystem(s, A, A), s, 1e-12);
        // Turning twice negates twice, which is exact, so no tolerance is needed.
        expectSystemNear(cpTurnedSystem(cpTurnedSystem(s)), s, 0);
        // Rebasing keeps the pose relative to the base.
        expectSystemNear(cpRelativeSystem(cpRebaseSystem(s, A, B), B), cpRelativeSystem(s, A), 1e-12);
        // The full-system composition agrees with the compact one.
        CPFullSystem3D composed = cpComposeFullSystems(cpFullSystem(cpRelativeSystem(s, A)), cpFullSystem(A));
        CPFullSystem3D expected = cpFullSystem(s);
        expectPointNear(composed.origin, expected.origin, 1e-12);
        expectPointNear(composed.dirX, expected.dirX, 1e-12);
        expectPointNear(composed.dirY, expected.dirY, 1e-12);
        expectPointNear(composed.dirZ, expected.dirZ, 1e-12);
        AiPoint3D p = randomPoint(rng, 50);
        expectPointNear(cpGlobalToLocal(cpLocalToGlobal(p, s), s), p, 1e-11);
    }
}

// This is a half turn about the local Z. X is not stored, so its sign changes only because it is
// derived from the negated Y.
TEST(CpSystem, TurnedSystemNegatesYAndX) {
    CPLocSystem3D s;
    CPLocSystem3D t = cpTurnedSystem(s);
    expectPointNear(t.dirY, AiPoint3D(0, -1, 0), 0);
    expectPointNear(cpSystemDirX(t), AiPoint3D(-1, 0, 0), 0);
}

TEST(CpSystem, InterpolateSystems) {
    CPLocSystem3D A;
    CPLocSystem3D B;
    B.origin = AiPoint3D(2, 0, 0);
    B.dirY = AiPoint3D(-1, 0, 0); // turned 90 degrees about z
    // The ends are compared with zero tolerance, so the blend must give the given axes exactly at
    // 0 and 1.
    CPFullSystem3D at0 = cpInterpolateSystems(A, B, 0);
    CPFullSystem3D at1 = cpInterpolateSystems(A, B, 1);
    CPFullSystem3D fa = cpFullSystem(A), fb = cpFullSystem(B);
    expectPointNear(at0.dirX, fa.dirX, 0);
    expectPointNear(at0.dirY, fa.dirY, 0);
    expectPointNear(at1.origin, fb.origin, 0);
    expectPointNear(at1.dirX, fb.dirX, 0);
    expectPointNear(at1.dirY, fb.dirY, 0);
    CPFullSystem3D half = cpInterpolateSystems(A, B, 0.5);
    expectPointNear(half.origin, AiPoint3D(1, 0, 0), 0);
    // Halfway between (0, 1, 0) and (-1, 0, 0) dirY is (-0.5, 0.5, 0) with length sqrt(0.5). dirZ
    // is the same in both systems and stays 1. Callers needing unit axes must normalize them.
    EXPECT_NEAR(cpVecLength(half.dirX), std::sqrt(0.5), 1e-15); // not re-normalised
    EXPECT_NEAR(cpVecLength(half.dirY), std::sqrt(0.5), 1e-15);
    EXPECT_EQ(cpVecLength(half.dirZ), 1.0);
}

TEST(CpSystem3D, SystemFromDirectionIsOrthonormalWithXAlongD) {
    // The list includes directions straight up, straight down and almost vertical, where a
    // horizontal side axis is undefined or hard to find.
    const AiPoint3D dirs[] = {AiPoint3D(1, 0, 0),   AiPoint3D(0, 1, 0),         AiPoint3D(1, 1, 0.2),
                              AiPoint3D(0, 0, 1),   AiPoint3D(0, 0, -1),        AiPoint3D(0.01, 0, 1),
                              AiPoint3D(1, 0, 1.0), AiPoint3D(0.7, -0.1, -0.7), AiPoint3D(0, 0.0001, 1)};
    // The loop takes a copy because the table is const and the direction must have unit length to
    // be compared with the resulting X.
    for (AiPoint3D d : dirs) {
        cpVecNormalize(d);
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        const CPLocSystem3D sys = cySystemFromDirection(d);
        EXPECT_NEAR(cpVecLength(sys.dirY), 1.0, 1e-12);
        EXPECT_NEAR(cpVecLength(sys.dirZ), 1.0, 1e-12);
        EXPECT_NEAR(cpVecDot(sys.dirY, sys.dirZ), 0.0, 1e-12);
        expectPointNear(cpSystemDirX(sys), d, 1e-12);
        expectPointNear(sys.origin, AiPoint3D(0, 0, 0), 0);
    }
    // A direction along global x must give the global axes themselves, which pins the roll around
    // X that the checks in the loop leave open.
    const CPLocSystem3D flat = cySystemFromDirection(AiPoint3D(1, 0, 0));
    expectPointNear(flat.dirY, AiPoint3D(0, 1, 0), 1e-15);
    expectPointNear(flat.dirZ, AiPoint3D(0, 0, 1), 1e-15);
}

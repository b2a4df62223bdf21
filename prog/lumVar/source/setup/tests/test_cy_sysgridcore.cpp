/*
 * Checks the arithmetic behind the system grid without a window. Two entered directions are first
 * tested for being usable, then turned into unit axes square to each other; a refused pair returns
 * a code, which also yields the message, and leaves the system alone. A separate store keeps the
 * exact values behind shown texts and gives them back while those texts stand.
 */
#include "setup/cy_sysgridcore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

double dot(const AiPoint3D& a, const AiPoint3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double len(const AiPoint3D& a) {
    return std::sqrt(dot(a, a));
}

} // namespace

TEST(CYSysGridCore, DegenerateDirectionsAreRefusedAndTheSystemKept) {
    // The limit for parallel lies between the cases: (2, 2, 0.0001) is about 0.000035 radians off
    // (1, 1, 0) and is refused, (1, 0.01, 0) is about 0.01 off (1, 0, 0) and passes. NAN makes
    // comparisons such as "shorter than" false, so a plain length limit would let it through; it
    // has to come out as ZeroX.
    const struct {
        AiPoint3D x;
        AiPoint3D y;
        bool fixedZ;
        int check;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}, false, CYSysDir_ZeroX},
        {{0.00005, 0, 0}, {0, 1, 0}, false, CYSysDir_ZeroX},
        {{1, 0, 0}, {0, 0, 0}, false, CYSysDir_ZeroY},
        {{1, 0, 0}, {-3, 0, 0}, false, CYSysDir_Parallel},
        {{1, 1, 0}, {2, 2, 0.0001}, false, CYSysDir_Parallel},
        {{0, 0, 1}, {0, 1, 0}, true, CYSysDir_ZeroX}, // vertical under GlobZ
        {{1, 0, 5}, {0, 0, 0}, true, CYSysDir_Ok},    // Dir Y unused under GlobZ
        {{NAN, 0, 0}, {0, 1, 0}, false, CYSysDir_ZeroX},
        {{1, 0, 0}, {0, 1, 0}, false, CYSysDir_Ok},
        {{1, 0, 0}, {1, 0.01, 0}, false, CYSysDir_Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.x << " " << c.x.y << " " << c.x.z << " / " << c.y.x << " " << c.y.y);
        EXPECT_EQ(cyCheckSystemDirections(c.x, c.y, c.fixedZ), c.check);
        CPLocSystem3D sys;
        // The old origin differs from the one passed in below, so a write before the check would
        // show.
        sys.origin = AiPoint3D(7, 8, 9);
        const CPLocSystem3D before = sys;
        EXPECT_EQ(cySystemFromDirections(AiPoint3D(1, 2, 3), c.x, c.y, c.fixedZ, sys), c.check);
        if (c.check != CYSysDir_Ok) {
            EXPECT_EQ(sys.origin.x, before.origin.x);
            EXPECT_EQ(sys.dirY.y, before.dirY.y);
            EXPECT_NE(cySystemDirectionsMessage(c.check).getLength(), 0);
        }
    }
    EXPECT_NE(std::string(cySystemDirectionsMessage(CYSysDir_Parallel).text()).find("Dir Y"), std::string::npos);
    EXPECT_NE(std::string(cySystemDirectionsMessage(CYSysDir_ZeroX).text()).find("Dir X"), std::string::npos);
}

TEST(CYSysGridCore, SystemIsOrthonormalWithXAlongTheEnteredX) {
    const struct {
        AiPoint3D x;
        AiPoint3D y;
        bool fixedZ;
    } cases[] = {
        {{1, 0, 0.5}, {0, 1, 0}, true},
        {{2, 0, 0}, {1, 1, 0}, false},
        {{0.3, -0.7, 0.2}, {0.9, 0.4, -0.1}, false},
        {{-5, 3, 1}, {1, 1, 1}, false},
        {{0.6, 0.8, -0.3}, {0, 0, 1}, true},
    };
    for (const auto& c : cases) {
        CPLocSystem3D sys;
        ASSERT_EQ(cySystemFromDirections(AiPoint3D(1, 2, 3), c.x, c.y, c.fixedZ, sys), CYSysDir_Ok);
        // X is derived as the cross product of Y and Z, as in a right-handed system.
        const AiPoint3D dx = cpVecCross(sys.dirY, sys.dirZ);
        EXPECT_NEAR(len(sys.dirY), 1.0, 1e-12);
        EXPECT_NEAR(len(sys.dirZ), 1.0, 1e-12);
        EXPECT_NEAR(dot(sys.dirY, sys.dirZ), 0.0, 1e-12);
        AiPoint3D along = c.x;
        if (c.fixedZ)
            along.z = 0;
        // This holds just when the unit vector dx points the same way as along; the opposite way
        // would give minus the length.
        EXPECT_NEAR(dot(dx, along), len(along), 1e-12 * len(along));
        if (c.fixedZ) {
            EXPECT_EQ(sys.dirZ.z, 1.0);
            EXPECT_NEAR(dx.z, 0.0, 1e-15);
        } else {
            EXPECT_GT(dot(cpVecCross(c.x, c.y), sys.dirZ), 0.0); // the entered Y decides the sense
        }
        EXPECT_EQ(sys.origin.y, 2.0);
    }
    CPLocSystem3D sys;
    cySystemFromDirections(AiPoint3D(), AiPoint3D(2, 0, 0), AiPoint3D(1, 1, 0), false, sys);
    EXPECT_NEAR(sys.dirY.y, 1.0, 1e-15);
    EXPECT_NEAR(sys.dirZ.z, 1.0, 1e-15);
}

TEST(CYSysGridCore, ShownRowsReadBackExactlyWhileTheirTextsStand) {
    CYShownRows rows;
    AiPoint3D v;
    // These values can't be rebuilt from the texts "0" and "-0", so a right v.y shows that the
    // stored number came back.
    const AiPoint3D exact(0.123456789, 1.0 / 3.0, -2e-9);
    rows.remember(1, AIString("0"), AIString("0"), AIString("-0"), exact);
    EXPECT_TRUE(rows.unchanged(1, AIString("0"), AIString("0"), AIString("-0"), v));
    EXPECT_EQ(v.y, exact.y);
    // Texts are compared, not numbers: "0" in place of "-0" counts as changed.
    EXPECT_FALSE(rows.unchanged(1, AIString("0"), AIString("0"), AIString("0"), v));
    // Row 0 was not remembered and row 7 neither; both must answer false, so that the caller reads
    // the texts.
    EXPECT_FALSE(rows.unchanged(0, AIString("0"), AIString("0"), AIString("-0"), v));
    EXPECT_FALSE(rows.unchanged(7, AIString("0"), AIString("0"), AIString("-0"), v));
    rows.remember(-1, AIString("0"), AIString("0"), AIString("0"), exact); // ignored
    rows.forgetAll();
    EXPECT_FALSE(rows.unchanged(1, AIString("0"), AIString("0"), AIString("-0"), v));
}

/*
 * Checks the calculations behind the mould dialogs without opening a window: whether control
 * points can define a plane, how a segment's data fills a mould, and in which coordinates a stored
 * point is shown. The fixture prepares a segment whose nominal and as-cast data differ, and a
 * mould with old content, so a test can tell which source was used and whether anything was
 * overwritten. Expected values are literals or come from the cp conversion functions.
 */
#include "model/cy_segstate.h"
#include "setup/cy_mouldpoints.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

NamedPointList pointsOf(const std::vector<AiPoint3D>& positions) {
    NamedPointList list;
    int i = 0;
    for (const AiPoint3D& p : positions) {
        AIString name;
        name.appendFormat("P%d", ++i);
        list.append(name, p);
    }
    return list;
}

CPLocSystem3D systemAt(double x, double y, double z, double turnDeg) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, y, z);
    sys.rotateAroundLocalX(turnDeg);
    return sys;
}

bool sameBits(const CPLocSystem3D& a, const CPLocSystem3D& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

} // namespace

TEST(CYMouldPoints, ControlPointSpan) {
    const char* const kTwo = "At least two nodes required!";
    const char* const kThree = "At least 3 nodes required (when not 'fixed GlobZ')!";
    const char* const kClose = "Control points are too close! (0.002 m distance required)";
    const char* const kArea = "Control poins shall span an area, but yours is very small (<0.01 m2)";
    // Distance is judged before area: the three points about 0.001 apart are also tiny in area,
    // yet report the distance. For the area, base 1 and height 0.011 pass although the triangle
    // has only 0.0055, so the limit of 0.01 applies to the cross product of the edges. With GlobZ
    // two points, or three in a line, are enough.
    const struct {
        std::vector<AiPoint3D> points;
        int restriction;
        const char* message; // null: a plane
    } cases[] = {
        {{}, CYFixedSys_None, kTwo},
        {{{0, 0, 0}}, CYFixedSys_GlobZ, kTwo},
        {{{0, 0, 0}, {1, 0, 0}}, CYFixedSys_GlobZ, nullptr},
        {{{0, 0, 0}, {1, 0, 0}}, CYFixedSys_None, kThree},
        {{{0, 0, 0}, {0.001, 0, 0}, {0, 0.0009, 0}}, CYFixedSys_None, kClose},
        {{{0, 0, 0}, {0.001, 0, 0}}, CYFixedSys_GlobZ, kClose},
        {{{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}}, CYFixedSys_None, kArea},
        {{{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}}, CYFixedSys_GlobZ, nullptr},
        {{{0, 0, 0}, {1, 0, 0}, {0.5, 0.009, 0}}, CYFixedSys_None, kArea},
        {{{0, 0, 0}, {1, 0, 0}, {0.5, 0.011, 0}}, CYFixedSys_None, nullptr},
        {{{1, 2, 3}, {1, 2, 4}, {1, 3, 3}, {1, 3, 4}}, CYFixedSys_None, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points.size() << " points, restriction " << c.restriction);
        // The prefix shows that a refusal, reported as true, is appended to the message and that
        // an accepted set leaves the text alone.
        AIString message("before: ");
        EXPECT_EQ(checkControlPointSpan(message, pointsOf(c.points), c.restriction), c.message != nullptr);
        EXPECT_STREQ(message.text(), (std::string("before: ") + (c.message ? c.message : "")).c_str());
    }
}

struct MouldFromSegment : testing::Test {
    MouldFromSegment() : segment(3.0, 2, 4) {
        segment.m_name = "S4";
        const char* names[4] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            // A and B go to sub 0, C and D to sub 1, so a copy that reads one sub is caught.
            ControlPoint3D* cp = segment.sub(i / 2).m_cps.appendNew();
            cp->m_name = names[i];
            cp->m_posLocal = AiPoint3D(i, 0.5 * i, -0.25 * i);
            cp->m_posReal = AiPoint3D(i + 0.001, 0.5 * i, -0.25 * i);
            // Only C is skipped; D still ends the as-cast list, which has 3 points instead of 4.
            cp->m_posRealSkipped = i == 2;
        }
        segment.m_sysCastCC = systemAt(10, 1, 0, 5);
        segment.m_sysCCStart = systemAt(12, 0, 0, -3);
        segment.m_sysCCEnd = systemAt(15, 0.2, 0, 2);
        segment.m_sysCastAC = systemAt(10.1, 1, 0, 5);
        segment.m_sysACStart = systemAt(12.1, 0, 0, -3);
        segment.m_sysACEnd = systemAt(15.1, 0.2, 0, 2);
        mould.m_mouldPoints.append(AIString("old"), AiPoint3D(1, 2, 3));
        mould.m_ccLocSegEndSys = systemAt(1, 1, 1, 30);
        mould.m_bhSys = systemAt(2, 2, 2, 10);
    }
    FinSegment segment;
    CYMould mould;
};

TEST_F(MouldFromSegment, DownCastCopiesPositionsAndAsCastLeavesSkippedOut) {
    for (bool asCast : {false, true}) {
        SCOPED_TRACE(asCast);
        segment.m_type = FinSegType_BaseDown;
        segment.m_state = FinSegState_AsCast;
        const CPLocSystem3D bh = mould.m_bhSys;
        setMouldByFinSegCC(&mould, &segment, asCast);
        ASSERT_EQ(mould.m_mouldPoints.count(), asCast ? 3 : 4);
        const CYNamedPoint& last = mould.m_mouldPoints.last()->item;
        EXPECT_STREQ(last.m_name.text(), "D");
        // D has i = 3: its nominal x is 3.0 and its real x 3.001. Exact comparison holds because a
        // down cast copies the position without converting it.
        EXPECT_EQ(last.m_pos.x, asCast ? 3.001 : 3.0);
        EXPECT_TRUE(sameBits(mould.m_bhSys, bh));
        // The end joint is stored relative to the start joint, both from the same set of systems;
        // mixing as-cast and nominal would shift it.
        const CPLocSystem3D end = cpRelativeSystem(asCast ? segment.m_sysACEnd : segment.m_sysCCEnd,
                                                   asCast ? segment.m_sysACStart : segment.m_sysCCStart);
        EXPECT_TRUE(sameBits(mould.m_ccLocSegEndSys, end));
    }
}

TEST_F(MouldFromSegment, UpCastPointsGoFromTheCastingSystemIntoTheStartJoint) {
    segment.m_type = FinSegType_BuiltUp;
    setMouldByFinSegCC(&mould, &segment, false);
    ASSERT_EQ(mould.m_mouldPoints.count(), 4);
    const AiPoint3D p = mould.m_mouldPoints.last()->item.m_pos;
    // D's local position (3, 1.5, -0.75) goes out through the casting system and into the start
    // joint; swapping the two systems gives another point.
    const AiPoint3D expected =
        cpGlobalToLocal(cpLocalToGlobal(AiPoint3D(3, 1.5, -0.75), segment.m_sysCastCC), segment.m_sysCCStart);
    EXPECT_NEAR(p.x, expected.x, 1e-12);
    EXPECT_NEAR(p.y, expected.y, 1e-12);
    EXPECT_NEAR(p.z, expected.z, 1e-12);
}

TEST_F(MouldFromSegment, AsCastRequestForAnUncastSegmentLeavesTheMouldWhole) {
    segment.m_state = FinSegState_AsCast - 1;
    const CPLocSystem3D end = mould.m_ccLocSegEndSys;
    // The refusal must come before the old points are cleared, or the mould would be left empty. A
    // null segment, tried below, likewise changes nothing.
    setMouldByFinSegCC(&mould, &segment, true);
    ASSERT_EQ(mould.m_mouldPoints.count(), 1);
    EXPECT_STREQ(mould.m_mouldPoints.first()->item.m_name.text(), "old");
    EXPECT_TRUE(sameBits(mould.m_ccLocSegEndSys, end));
    setMouldByFinSegCC(&mould, nullptr, false);
    EXPECT_EQ(mould.m_mouldPoints.count(), 1);
}

TEST(CYMouldPointsShown, LocalYardAndStation) {
    const CPLocSystem3D bh = systemAt(5, 1, 0.5, 20);
    const CPLocSystem3D station = systemAt(-2, 3, 1, -40);
    const AiPoint3D stored(0.3, -0.2, 1.1);
    // The local flag wins: a station is given as found, but the stored point comes back
    // unconverted.
    const AiPoint3D local = cyMouldPointShown(stored, true, bh, true, station);
    EXPECT_EQ(local.x, stored.x);
    const AiPoint3D yard = cyMouldPointShown(stored, false, bh, false, station);
    const AiPoint3D g = cpLocalToGlobal(stored, bh);
    EXPECT_EQ(yard.z, g.z);
    const AiPoint3D inStation = cyMouldPointShown(stored, false, bh, true, station);
    const AiPoint3D back = cpLocalToGlobal(inStation, station);
    EXPECT_NEAR(back.x, g.x, 1e-12);
    EXPECT_NEAR(back.y, g.y, 1e-12);
    EXPECT_NEAR(back.z, g.z, 1e-12);
}

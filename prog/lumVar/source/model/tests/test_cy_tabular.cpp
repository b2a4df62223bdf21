/*
 * Exercises the tabular bridge input from hand-filled segments to a read-back project. The tests
 * fill segments with named control points, let the table derive one local system per joint, count
 * how often the casting sequences use each segment and write the result as a transfer tag tree.
 * The last test sends that tree through the project's reader and the casting-sequence build and
 * compares every control point with its table entry. Segment and sequence counts are set before
 * entries are filled, and a test that compares positions computes the joint systems before it
 * writes the tree.
 */
#include "model/cy_cumuldata.h"
#include "model/cy_tabular.h"
#include "model/cy_transfer.h"
#include "model/tests/cp_testsystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Points stay in the order of the calls. The halfway check at the end of the round-trip test
// relies on this, as it expects the point added first to be the first CP written.
void addCp(CYTabularSegment& segment, const char* name, const AiPoint3D& p, double station) {
    CYTabularCp* cp = segment.m_cps.appendNew();
    cp->m_name = name;
    cp->m_pos = p;
    cp->m_station = station;
}

// n segments of 4 m along a line rising 2 % and turning slightly, four corner points at each end at the stations.
void fillLine(CYTabularData& data, int n) {
    data.setSegmentCount(n);
    for (int k = 0; k < n; ++k) {
        CYTabularSegment& s = data.segment(k);
        s.m_name.appendFormat("Seg%d", k + 1);
        for (int end = 0; end < 2; ++end) {
            // The end of one segment and the start of the next share station and x: for k = 0, end
            // = 1 and for k = 1, end = 0 both give station 104 and x = 4. The point names still
            // differ (S1_1_0 and S2_0_0), so points can be matched by name.
            const double st = 100.0 + 4.0 * k + 4.0 * end;
            const double x = 4.0 * k + 4.0 * end;
            for (int c = 0; c < 3; ++c) {
                // The three points of an end are (-2, 0), (2, 0) and (0, -1.5) in y and z. They
                // are not on one line, so they fix the plane of the joint face.
                const double y = c == 0 ? -2.0 : c == 1 ? 2.0 : 0.0;
                const double z = c == 2 ? -1.5 : 0.0;
                AIString name;
                name.appendFormat("S%d_%d_%d", k + 1, end, c);
                // At x = 16 the line has moved 0.32 m sideways and 0.32 m up. The stations within
                // one end differ by up to 0.8 micrometres, so they are close together but not
                // equal, and finer than the six decimals the document keeps.
                addCp(s, name.text(), AiPoint3D(x, y + 0.01 * x * x / 8.0, z + 0.02 * x), st + 0.0000004 * c);
            }
        }
    }
}

TEST(TabularData, OneSegmentLiesOnTheGlobalXLine) {
    CYTabularData data;
    // A table without segments has no joint to compute, and this is reported as false.
    EXPECT_FALSE(data.computeJointSystems());
    data.setSegmentCount(1);
    addCp(data.segment(0), "A", AiPoint3D(1.0, 1.0, 0.0), 5.0);
    addCp(data.segment(0), "B", AiPoint3D(4.0, -1.0, 3.0), 8.0);
    // With a single point at each end no plane can be formed. The expected origins take x from the
    // point at their end, while y = 0 and z = 1.5 are the middle of the two points; the axes stay
    // parallel to the global ones.
    ASSERT_TRUE(data.computeJointSystems());
    const CYTabularSegment& s = data.segment(0);
    expectPointNear(s.m_sysStart.origin, AiPoint3D(1.0, 0.0, 1.5));
    expectPointNear(s.m_sysEnd.origin, AiPoint3D(4.0, 0.0, 1.5));
    expectPointNear(s.m_sysEnd.dirY, AiPoint3D(0, 1, 0));
    EXPECT_DOUBLE_EQ(s.m_stationStart, 5.0);
    EXPECT_DOUBLE_EQ(s.m_stationEnd, 8.0);
}

TEST(TabularData, JointOnPointsOfBothSides) {
    CYTabularData data;
    data.setSegmentCount(2);
    // The joint face at x = 2 is tilted: x = 2 + 0.1 z.
    for (int side = 0; side < 2; ++side) {
        // Each segment gets two far points at its outer end, so that its stations span a range and
        // the points near station 2 count as the joint's.
        CYTabularSegment& s = data.segment(side);
        const double x0 = side == 0 ? 0.0 : 4.0;
        addCp(s, "far1", AiPoint3D(x0, -1.0, 0.0), side == 0 ? 0.0 : 4.0);
        addCp(s, "far2", AiPoint3D(x0, 1.0, 0.0), side == 0 ? 0.0 : 4.0);
    }
    addCp(data.segment(0), "j1", AiPoint3D(2.0, -1.0, 0.0), 2.0);
    addCp(data.segment(0), "j2", AiPoint3D(2.0, 1.0, 0.0), 2.0);
    // The only joint point from the second segment. It lies on the tilted face, x = 2 + 0.1 * 1 =
    // 2.1, and has its own station, so both the plane and the station depend on the two sides
    // being combined.
    addCp(data.segment(1), "j3", AiPoint3D(2.1, 0.0, 1.0), 2.005);
    ASSERT_TRUE(data.computeJointSystems());
    const CPLocSystem3D& joint = data.segment(0).m_sysEnd;
    // The origin is the mean of j1, j2 and j3: x = (2 + 2 + 2.1) / 3 and z = 1 / 3.
    expectPointNear(joint.origin, AiPoint3D(6.1 / 3.0, 0.0, 1.0 / 3.0));
    // The face x - 0.1 z = 2 has the normal (1, 0, -0.1), which becomes the X axis once it has
    // unit length.
    AiPoint3D normal(1.0, 0.0, -0.1);
    cpVecNormalize(normal);
    expectPointNear(cpSystemDirX(joint), normal, 1e-12);
    // The station is the mean of the two sides, 2.0025. It is not weighted by the number of
    // points, which would give about 2.00167.
    EXPECT_DOUBLE_EQ(data.segment(0).m_stationEnd, (2.0 + 2.005) / 2.0);
    expectPointNear(data.segment(1).m_sysStart.origin, joint.origin);
}

TEST(TabularData, JointPointsOnOneLine) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(0.0, 0.0, 0.0);
    TTAiList<AiPoint3D> points;
    // Three points on a vertical line slightly ahead of the origin: the normal leans towards them.
    points.append(AiPoint3D(0.1, 0.0, 1.0));
    points.append(AiPoint3D(0.1, 0.0, -1.0));
    points.append(AiPoint3D(0.1, 0.0, 0.0));
    // Points on one line leave the plane open, yet the call must succeed and keep X within about 8
    // degrees of the global X axis (cosine above 0.99), with no sideways part.
    ASSERT_TRUE(cyAlignJointSystemToPoints(sys, points));
    const AiPoint3D x = cpSystemDirX(sys);
    EXPECT_GT(x.x, 0.99);
    EXPECT_NEAR(x.y, 0.0, 1e-12);
    TTAiList<AiPoint3D> one;
    // One point gives no direction to align to, so the call has to return false.
    one.append(AiPoint3D(1, 0, 0));
    CPLocSystem3D unchanged;
    EXPECT_FALSE(cyAlignJointSystemToPoints(unchanged, one));
}

TEST(TabularData, SegmentUseAndBothMatch) {
    CYTabularData data;
    fillLine(data, 9);
    data.setSequenceCount(2);
    // Sequence ranges are inclusive and count segments from 1. The third value is 1 for a range
    // that runs upwards and 0 for one that runs downwards, so these two meet in segment 5.
    data.sequence(0) = CYTabularSequence{1, 5, 1, AIString("Up")};
    data.sequence(1) = CYTabularSequence{9, 5, 0, AIString("Down")};
    AIString error;
    EXPECT_EQ(data.countSegmentUse(error), 0);
    EXPECT_STREQ(error.text(), "");
    // Takes the segment shared by both sequences out of them and gives it a sequence of its own,
    // which is why Up and Down have four segments each below.
    EXPECT_TRUE(data.makeMatchBothSequences());
    AIXmlDomTag root;
    ASSERT_TRUE(data.makeTransferXml(&root));
    const AIXmlDomTag* group =
        root.findChildTag("TransferBaseTag", nullptr)->findChildTag("Bridge", nullptr)->findChildTag("Group", nullptr);
    std::vector<std::string> got;
    // Passing the previous tag makes findChildTag go on behind it; nullptr starts at the first
    // child.
    for (AIXmlDomTag* seq = group->findChildTag("CastingSequence", nullptr); seq;
         seq = group->findChildTag("CastingSequence", seq)) {
        // Each sequence becomes one line of name, count, both-match flag and indices, with '-' for
        // an attribute that is absent.
        std::string line = std::string(seq->getAttribute("Name")) + "|" +
                           (seq->getAttribute("CountSeg") ? seq->getAttribute("CountSeg") : "-") + "|" +
                           (seq->getAttribute("IsMatchBoth") ? seq->getAttribute("IsMatchBoth") : "-") + "|";
        for (AIXmlDomTag* s = seq->findChildTag("Segment", nullptr); s; s = seq->findChildTag("Segment", s))
            line += std::string(s->getAttribute("Index")) + " ";
        got.push_back(line);
    }
    // The document counts segments from 0: the range 1 to 5 without segment 5 becomes 0 to 3, and
    // the shared segment 5 becomes index 4.
    EXPECT_EQ(got, (std::vector<std::string>{"Up|4|-|0 1 2 3 ", "Down|4|-|8 7 6 5 ", "MatchBoth 1 Seg5|-|1|4 "}));
    EXPECT_EQ(root.findChildTag("TransferBaseTag", nullptr)->getAttribute("ProjName"), nullptr);

    struct Case {
        CYTabularSequence a, b;
        int result;
        const char* error;
    };
    // The result is the number of segments that no sequence uses, or -1 for an error. In the third
    // case 5, 7, 8 and 9 are unused, giving 4; in the fourth only C covers a segment, giving 8. A
    // nullptr error means the text is not compared.
    const Case cases[] = {
        {{1, 10, 1, AIString("A")}, {1, 1, 1, AIString("B")}, -1, "Segment index out of bounds!"},
        {{1, 9, 1, AIString("A")}, {3, 1, 0, AIString("B")}, -1, nullptr},
        {{1, 4, 1, AIString("A")}, {6, 6, 1, AIString("B")}, 4, ""},
        {{4, 1, 1, AIString("A")}, {6, 9, 0, AIString("B")}, 8, ""}, // both cover nothing
    };
    for (const Case& c : cases) {
        data.setSequenceCount(3);
        data.sequence(0) = c.a;
        data.sequence(1) = c.b;
        // C uses segment 2 in each case, which makes it the third use when A and B both cover it.
        data.sequence(2) = CYTabularSequence{2, 2, 1, AIString("C")};
        AIString text;
        EXPECT_EQ(data.countSegmentUse(text), c.result);
        if (c.error) {
            EXPECT_STREQ(text.text(), c.error);
        }
    }
    AIString text;
    // C from the loop is still in the third place, so segment 2 is used by A, B and C. The message
    // counts segments from 1.
    data.sequence(0) = CYTabularSequence{1, 9, 1, AIString("A")};
    data.sequence(1) = CYTabularSequence{3, 1, 0, AIString("B")};
    EXPECT_EQ(data.countSegmentUse(text), -1);
    EXPECT_STREQ(text.text(), "Segment with index 2 more than two times in casting sequences!");
}

// The document goes through the reader and the casting-sequence build: every control point, taken through its
// segment's start system, is where the table put it; stations keep six decimals. Axes are written with six
// decimals too, so a point d metres from the start origin may move by up to about d * 1e-6.
TEST(TabularData, RoundTripThroughReaderAndBuild) {
    CYTabularData data;
    fillLine(data, 4);
    data.setSequenceCount(1);
    data.sequence(0) = CYTabularSequence{1, 4, 1, AIString("All")};
    AIString error;
    ASSERT_EQ(data.countSegmentUse(error), 0);
    data.makeMatchBothSequences();
    // Must come before the tree is written, since the points go into the document relative to the
    // start system of their segment.
    ASSERT_TRUE(data.computeJointSystems());
    AIXmlDomTag root;
    ASSERT_TRUE(data.makeTransferXml(&root));
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(&root), CYTransferRead_Ok);
    AIStringList names;
    project.castSeqNames(names, CastSeqKind_Def);
    ASSERT_EQ(names.count(-1), 1);
    EXPECT_STREQ(names.first()->text.text(), "TabularBridge: : All");
    // The tags name the sequences to build, so they are set before the rebuild. Afterwards the
    // yard holds the four segments and each segment info points to its finished segment.
    project.m_seqTags = names;
    project.rebuildCastingSequences();
    ASSERT_EQ(project.m_castYard.m_segments.count(), 4);
    const BridgeInfo& bridge = project.m_bridges.first()->item;
    for (int k = 0; k < 4; ++k) {
        const BridgeSegInfo* info = bridge.segInfoAt(k);
        ASSERT_NE(info->m_finSegment, nullptr);
        const CYTabularSegment& s = data.segment(k);
        // Half a unit of the sixth decimal is the largest error that writing a station can add.
        EXPECT_NEAR(info->sub(0).m_stationSt, s.m_stationStart, 5e-7);
        EXPECT_NEAR(info->sub(0).m_stationEn, s.m_stationEnd, 5e-7);
        // Each table point must turn up once, under Start or under End. A point lost or written
        // under both ends changes the count.
        int found = 0;
        for (const CYTabularCp& cp : s.m_cps)
            for (const NamedPointList* list : {&info->sub(0).m_cpNamesSt, &info->sub(0).m_cpNamesEn})
                for (const CYNamedPoint& p : *list)
                    if (p.m_name == cp.m_name) {
                        ++found;
                        const double d = cpDistance(cp.m_pos, info->m_systemStart.origin);
                        // Points of both ends are stored in the start system, so the same system
                        // takes either back to global. For d = 4 m the tolerance is 5e-6 m.
                        expectPointNear(cpLocalToGlobal(p.m_pos, info->m_systemStart), cp.m_pos, 1e-6 * (1.0 + d));
                    }
        EXPECT_EQ(found, s.m_cps.count());
        // The built segment puts them back in global coordinates too.
        for (const ControlPoint3D& cp : info->m_finSegment->sub(0).m_cps)
            for (const CYTabularCp& t : s.m_cps)
                if (t.m_name == cp.m_name)
                    expectPointNear(cp.m_posGlobal, t.m_pos, 1e-6 * (1.0 + cpDistance(t.m_pos, s.m_sysStart.origin)));
    }
    // Halfway between the stations goes under Start.
    CYTabularData half;
    half.setSegmentCount(1);
    addCp(half.segment(0), "mid", AiPoint3D(1, 0, 0), 1.0);
    addCp(half.segment(0), "a", AiPoint3D(0, 0, 0), 0.0);
    addCp(half.segment(0), "b", AiPoint3D(2, 0, 0), 2.0);
    half.computeJointSystems();
    AIXmlDomTag halfRoot;
    half.makeTransferXml(&halfRoot);
    const AIXmlDomTag* start = halfRoot.findChildTag("TransferBaseTag", nullptr)
                                   ->findChildTag("Bridge", nullptr)
                                   ->findChildTag("Group", nullptr)
                                   ->findChildTag("Segment", nullptr)
                                   ->findChildTag("SubSeg", nullptr)
                                   ->findChildTag("Start", nullptr);
    const AIXmlDomTag* cps = start->findChildTag("ControlPoints", nullptr);
    EXPECT_STREQ(cps->findChildTag("CP", nullptr)->getAttribute("Name"), "mid");
    // The start station is that of point a, the lowest one, although mid at station 1 is also
    // listed under Start.
    EXPECT_STREQ(start->getAttribute("Station"), "0.000000");
}

} // namespace

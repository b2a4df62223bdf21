// Placement of segment blocks on a straight and a circular test axis: every operation, the joints shared by
// neighbouring segments, zero-length chords and the warning of a chord pointing backwards.
#include "axis/tests/tn_axis_fixture.h"
#include "bridge/tests/tn_buildtest.h"
#include "bridge/tn_bridgebuild.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace tnaxis;

namespace {

// Constructed with false it gives the straight axis, with true the circular one; at(s) returns a
// joint record for station s.
typedef tnbuild::BuildAxis PlaceAxis;

// A block of segments with the given sub-segment lengths.
BridgeSegBlockInfo makeBlock(BIAxis* axis, const std::vector<std::vector<double>>& lengths) {
    BridgeSegBlockInfo block;
    block.axis = axis;
    // The outer list gives the segments, the inner lists their sub-segments. {{2, 3}, {5}} makes
    // two segments with three and two joints, because a segment has one joint more than it has
    // sub-segments.
    block.setSegmentCount(static_cast<int>(lengths.size()));
    for (size_t i = 0; i < lengths.size(); ++i) {
        BridgeSegmentInfo& seg = block.segments[i];
        seg.setSubCount(static_cast<int>(lengths[i].size()));
        for (size_t j = 0; j < lengths[i].size(); ++j)
            seg.subs[j].curLength = seg.subs[j].origLength = lengths[i][j];
    }
    return block;
}

std::vector<double> stations(const BridgeSegBlockInfo& block) {
    // Lists the joints segment by segment, so a joint shared by two segments appears twice: 100,
    // 102, 105, 105, 110. Rounding to six decimals lets the tables be compared exactly.
    std::vector<double> out;
    for (const BridgeSegmentInfo& seg : block.segments)
        for (const BridgeJointPos& j : seg.joints)
            out.push_back(std::round(j.station * 1e6) / 1e6);
    return out;
}

// Shared joints equal bit for bit; no NaN anywhere.
void expectSound(const BridgeSegBlockInfo& block, const std::string& what) {
    for (size_t i = 0; i < block.segments.size(); ++i) {
        for (const BridgeJointPos& j : block.segments[i].joints) {
            const AiSys3D& s = j.sys;
            // Looked for separately, because a comparison of bits can accept the same NaN on both
            // sides of a shared joint.
            for (double v : {j.station, s.m_origin.x, s.m_origin.y, s.m_origin.z, s.getDirY().x, s.getDirZ().z})
                EXPECT_FALSE(std::isnan(v)) << what;
        }
        // Written as i + 1 < size because size() is unsigned and size() - 1 would wrap round for
        // an empty block.
        if (i + 1 < block.segments.size()) {
            // Neighbouring segments hold their own copies of the joint between them, so an
            // operation has to write both, including station and fixed flag.
            const BridgeJointPos& a = block.segments[i].joints.back();
            const BridgeJointPos& b = block.segments[i + 1].joints.front();
            EXPECT_TRUE(sameBits(a.sys, b.sys)) << what << " segment " << i;
            EXPECT_EQ(a.station, b.station) << what << " segment " << i;
            EXPECT_EQ(a.isFixed, b.isFixed) << what << " segment " << i;
        }
    }
}

} // namespace

TEST(BridgeBlockPlace, OperationsOnAStraightAxis) {
    PlaceAxis line(false);
    BIAxis* axis = &line.ap.axis();
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer; block
        // and axis come in as arguments.
        void (*run)(BridgeSegBlockInfo&, PlaceAxis&);
        std::vector<double> stations;
    };
    // The block is 2 + 3 + 5 = 10 long. Between 100 and 111 it therefore ends at 110, short of the
    // given end. Through 104 at joint (0, 1) there are 2 before and 8 after, giving 102 to 112; at
    // joint (1, 0) there are 5 on both sides, giving 99 to 109. A joint outside the block leaves
    // the block untouched.
    const std::vector<Case> cases = {
        {"up from 100",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) { b.buildUpFrom(a.at(100)); },
         {100, 102, 105, 105, 110}},
        {"down from 110",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) { b.buildDownFrom(a.at(110)); },
         {100, 102, 105, 105, 110}},
        {"between 100 and 111",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) { b.buildEntireBetween(a.at(100), a.at(111)); },
         {100, 102, 105, 105, 110}},
        {"through 104 at joint (0, 1)",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) { b.buildThroughFixed(a.at(104), BridgeJointRef(0, 1)); },
         {102, 104, 107, 107, 112}},
        {"through 104 at joint (1, 0)",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) { b.buildThroughFixed(a.at(104), BridgeJointRef(1, 0)); },
         {99, 101, 104, 104, 109}},
        {"through a joint outside the block",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) { b.buildThroughFixed(a.at(104), BridgeJointRef(0, 3)); },
         {0, 0, 0, 0, 0}},
        {"tangent to the end from fixed (0, 1)",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) {
             // The record from at() replaces the whole joint including its flag, so isFixed has to
             // be set after the copy. tangentToEnd then writes the joints behind this one, and
             // joint (0, 0) stays at station 0.
             BridgeJointPos& j = *b.jointAt(BridgeJointRef(0, 1));
             j = a.at(50);
             j.isFixed = 1;
             b.tangentToEnd(BridgeJointRef(0, 1));
         },
         {0, 50, 53, 53, 58}},
        {"tangent to the start from fixed (1, 1)",
         [](BridgeSegBlockInfo& b, PlaceAxis& a) {
             // The last joint is fixed at 50 and the block is laid back over its length of 10, so
             // the returned first joint stands at 40.
             BridgeJointPos& j = *b.jointAt(BridgeJointRef(1, 1));
             j = a.at(50);
             j.isFixed = 1;
             EXPECT_EQ(b.tangentToStart(BridgeJointRef(1, 1)).station, 40);
         },
         {40, 42, 45, 45, 50}},
        {"tangent from an unfixed joint",
         [](BridgeSegBlockInfo& b, PlaceAxis&) {
             // From a joint that is not fixed, both calls return a record with station 0 and leave
             // the block as it was.
             EXPECT_EQ(b.tangentToEnd(BridgeJointRef(0, 0)).station, 0);
             EXPECT_EQ(b.tangentToStart(BridgeJointRef(1, 1)).station, 0);
         },
         {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The operations write the joints in place, so a case must not inherit the block of the
        // one before.
        BridgeSegBlockInfo block = makeBlock(axis, {{2, 3}, {5}});
        TNLogCapture log;
        c.run(block, line);
        EXPECT_EQ(stations(block), c.stations) << c.what;
        EXPECT_TRUE(log.m_lines.empty()) << c.what;
        expectSound(block, c.what);
        // A last station of 0 marks the cases that place nothing, which leaves no geometry to
        // compare.
        if (c.stations.back() == 0)
            continue;
        // On the straight axis the chord lies on the axis itself, so a joint must coincide with
        // the axis point at its own station.
        for (const BridgeSegmentInfo& seg : block.segments)
            for (const BridgeJointPos& j : seg.joints)
                if (j.station != 0) // joints an operation leaves alone
                    expectNear(j.sys.m_origin, line.at(j.station).sys.m_origin, 1e-9, c.what);
    }
}

TEST(BridgeBlockPlace, WrittenJointRecordsBringTheirFixedFlag) {
    PlaceAxis line(false);
    BridgeSegBlockInfo block = makeBlock(&line.ap.axis(), {{2, 3}, {5}});
    BridgeJointPos start = line.at(100);
    start.isFixed = 1;
    // The start record is taken over whole, so its fixed flag reaches the first joint, while the
    // last joint stays free.
    block.buildUpFrom(start);
    EXPECT_EQ(block.firstJoint().isFixed, 1);
    EXPECT_EQ(block.lastJoint().isFixed, 0);
    // A fixed end keeps its place on the line from the start; the block reaches along that line.
    BridgeJointPos end = line.at(120);
    end.isFixed = 1;
    block.lastJoint() = end;
    // The new start record is not fixed and clears the flag that the first build left on the first
    // joint.
    block.buildUpFrom(line.at(100));
    EXPECT_EQ(block.firstJoint().isFixed, 0);
    // The end keeps its flag although its station is rewritten from 120 to 100 + 10 = 110.
    EXPECT_EQ(block.lastJoint().isFixed, 1);
    EXPECT_EQ(block.lastJoint().station, 110);
    expectNear(block.lastJoint().sys.m_origin, line.at(110).sys.m_origin, 1e-9, "fixed end");
    expectSound(block, "fixed end");
}

TEST(BridgeBlockPlace, LengthsAndJointReferences) {
    // The lengths and joint lookups below work without an axis.
    BridgeSegBlockInfo block = makeBlock(nullptr, {{2, 3}, {5}});
    EXPECT_EQ(block.totalLength(), 10);
    EXPECT_EQ(block.lengthBefore(BridgeJointRef(0, 1)), 2);
    EXPECT_EQ(block.lengthAfter(BridgeJointRef(0, 1)), 8);
    // Joint (1, 0) and joint (0, 2) are the same place seen from two segments; 5 lies before it
    // and 5 after.
    EXPECT_EQ(block.lengthBefore(BridgeJointRef(1, 0)), 5);
    EXPECT_EQ(block.lengthAfter(BridgeJointRef(0, 2)), 5);
    EXPECT_TRUE(block.lastJointIndex() == BridgeJointRef(1, 1));
    // jointAt returns null for an index outside the block: a third segment, a negative joint, and
    // joint 2 of a segment that has just joints 0 and 1.
    EXPECT_EQ(block.jointAt(BridgeJointRef(2, 0)), nullptr);
    EXPECT_EQ(block.jointAt(BridgeJointRef(0, -1)), nullptr);
    EXPECT_EQ(block.jointAt(BridgeJointRef(1, 2)), nullptr);
    EXPECT_NE(block.jointAt(BridgeJointRef(1, 1)), nullptr);
    // With no segments set up, the result is still (0, 0), so the index alone does not prove that
    // such a joint exists.
    EXPECT_TRUE(BridgeSegBlockInfo().lastJointIndex() == BridgeJointRef(0, 0));
}

TEST(BridgeBlockPlace, ZeroLengthsAndBackwardChords) {
    PlaceAxis line(false);
    {
        // A chord of length zero has no direction of its own; the joints must still come out
        // without NaN, all at the start station.
        BridgeSegBlockInfo block = makeBlock(&line.ap.axis(), {{0, 0}, {0}});
        block.buildUpFrom(line.at(20));
        EXPECT_EQ(stations(block), (std::vector<double>{20, 20, 20, 20, 20}));
        expectSound(block, "zero length up");
        // Both ends are now fixed, and passing through joint (0, 1) has to cope with no length on
        // either side.
        block.lastJoint().isFixed = 1;
        block.firstJoint().isFixed = 1;
        block.buildThroughFixed(line.at(20), BridgeJointRef(0, 1));
        expectSound(block, "zero length through");
    }
    {
        BridgeSegBlockInfo block = makeBlock(&line.ap.axis(), {{2, 3}});
        TNLogCapture log;
        // The end lies before the start, so the chord points backwards. The block is still laid
        // upwards along the axis, 100 to 105, and one warning is logged.
        block.buildEntireBetween(line.at(100), line.at(90));
        ASSERT_EQ(log.m_lines.size(), 1u);
        EXPECT_EQ(log.m_lines[0].text,
                  "Warning: BridgeSegBlockInfo::buildEntireBetween initial segment variable length set too big...");
        EXPECT_EQ(stations(block), (std::vector<double>{100, 102, 105}));
        expectNear(block.lastJoint().sys.m_origin, line.at(105).sys.m_origin, 1e-9, "along P");
    }
}

TEST(BridgeBlockPlace, ChordsOnAnArcSpanTheirArcLength) {
    PlaceAxis arc(true);
    // Must equal the radius of the circular test axis, since the expected arc lengths are computed
    // from it.
    const double r = 300.0;
    for (double length : {5.0, 30.0, 80.0}) {
        // The three parts add up to length again, so the block spans one chord of that length.
        BridgeSegBlockInfo block = makeBlock(&arc.ap.axis(), {{length / 2, length / 4}, {length / 4}});
        const BridgeJointPos end = block.buildUpFrom(arc.at(400));
        // A chord c on radius r spans the arc 2r * asin(c / 2r). For 80 on 300 that is about
        // 80.239, so the station advances further than the block is long.
        EXPECT_NEAR(end.station - 400, 2 * r * std::asin(length / (2 * r)), 1e-4) << length;
        // The straight distance between the end joints stays the block length itself.
        EXPECT_NEAR((end.sys.m_origin - block.firstJoint().sys.m_origin).length(), length, 1e-4) << length;
        expectSound(block, "arc up");
        // Reuses the block; the joints of the upward build are overwritten.
        const BridgeJointPos start = block.buildDownFrom(arc.at(500));
        EXPECT_NEAR(500 - start.station, 2 * r * std::asin(length / (2 * r)), 1e-4) << length;
        expectSound(block, "arc down");
    }
}

TEST(BridgeBlockPlace, RandomLayoutsKeepSharedJointsEqual) {
    // A fixed seed repeats the same layouts on every run with the same standard library, and the
    // trial number in the message tells which one failed.
    std::mt19937 random(23);
    std::uniform_real_distribution<double> len(0.0, 6.0);
    std::uniform_int_distribution<int> count(1, 3);
    for (bool onArc : {false, true}) {
        PlaceAxis axis(onArc);
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<std::vector<double>> lengths(static_cast<size_t>(count(random)));
            for (std::vector<double>& seg : lengths) {
                seg.resize(static_cast<size_t>(count(random)));
                for (double& l : seg)
                    l = len(random);
            }
            BridgeSegBlockInfo block = makeBlock(&axis.ap.axis(), lengths);
            const double s0 = 350 + trial;
            const std::string what = std::string(onArc ? "arc " : "line ") + std::to_string(trial);
            block.buildUpFrom(axis.at(s0));
            expectSound(block, what + " up");
            block.buildDownFrom(axis.at(s0));
            expectSound(block, what + " down");
            // The end lies 1 beyond the block length, so the chord points forward even when the
            // random lengths are close to zero.
            block.buildEntireBetween(axis.at(s0), axis.at(s0 + block.totalLength() + 1));
            expectSound(block, what + " between");
            // The first joint of the last segment. With several segments it is shared with the one
            // before; with a single segment it is the first joint of the block.
            const BridgeJointRef inner(static_cast<int>(lengths.size()) - 1, 0);
            // Steps through the four combinations of fixed ends: trials 0 to 3 give neither, the
            // first, the last and both.
            block.firstJoint().isFixed = trial % 2;
            block.lastJoint().isFixed = (trial / 2) % 2;
            block.buildThroughFixed(axis.at(s0 + 3), inner);
            expectSound(block, what + " through");
            // The tangent operations start from a fixed joint, as the table of operations above
            // shows, so the flag has to be set first.
            block.jointAt(inner)->isFixed = 1;
            block.tangentToEnd(inner);
            block.tangentToStart(inner);
            expectSound(block, what + " tangent");
            // On the arc the inner joints lie on chords beside the axis, so comparing them with
            // axis points makes sense on the straight axis only.
            if (onArc)
                continue;
            block.buildUpFrom(axis.at(s0));
            for (const BridgeSegmentInfo& seg : block.segments)
                for (const BridgeJointPos& j : seg.joints)
                    expectNear(j.sys.m_origin, axis.at(j.station).sys.m_origin, 1e-9, what.c_str());
        }
    }
}

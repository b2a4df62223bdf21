// The fit of variable lengths: stretches and build groups collected at the fixed joints, their log and checks,
// the passes of the fit with both correction modes, and the build group that does not converge.
#include "bridge/tests/tn_buildtest.h"
#include "bridge/tn_varilen.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace tnbuild;

namespace {

// Layout rows below are built from these sub-segments: length 10 with a variable flag that lets
// the fit change the length, or without it so that the length stays 10.
const Sub V10 = {10, true};
const Sub F10 = {10, false};

// Matches only at the start of a message and keeps the log's order, so a test can compare the
// whole result as a sequence. Without a match the result is empty.
std::vector<std::string> texts(const TNLogCapture& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const TNLogCapture::Line& line : log.m_lines)
        if (line.text.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line.text);
    return out;
}

// Counts the passes of all build groups together, as each pass logs one such line. Use firstPasses
// where a later build group would distort the number.
int passes(const TNLogCapture& log) {
    return static_cast<int>(texts(log, "buildByBuildGroup iter ").size());
}

// The passes of the first build group: up to the next first pass.
int firstPasses(const TNLogCapture& log) {
    const std::vector<std::string> iters = texts(log, "buildByBuildGroup iter ");
    int n = 0;
    for (const std::string& line : iters) {
        // The first line is itself an "iter 1/" line, hence the n > 0. The 25 characters include
        // the slash, so "iter 10/" and "iter 100/" are not taken for a new first pass.
        if (n > 0 && line.compare(0, 25, "buildByBuildGroup iter 1/") == 0)
            break;
        ++n;
    }
    return n;
}

} // namespace

TEST(BridgeVariLen, AFixedJointInsideABlockSplitsItBetweenTwoStretchesOfOneBuildGroup) {
    BuildAxis line(false);
    // A (variable), block B of two segments fixed between them, C (variable).
    Bridge b(line, {{{{V10}}, {{F10}, {F10}}, {{V10}}}});
    // The arguments of fix are group, block, segment, joint and station. The inner joint is the
    // first one of B's second segment. Each stretch then has 10 + 10 of length for 25 of station,
    // so A and C must both grow from 10 to 15.
    b.fix(0, 0, 0, 0, 100);
    b.fix(0, 1, 1, 0, 125);
    b.fix(0, 2, 0, 1, 150);
    TNLogCapture log;
    EXPECT_TRUE(b.build.setSystems());
    EXPECT_TRUE(b.build.m_isValid);
    // B's inner joint, segIndex 1 subIndex 0, is listed twice: the first stretch builds down from
    // it and the second builds up from it. Build group 1 starts at the last fixed joint and has no
    // sub-segments, so there is nothing to iterate.
    const std::vector<std::string> structure = {
        "BG 0/2",
        "VG 0 countSub 2 countVar 1 isToIter 1",
        "BG   0 VG   0 segBlockInVG   0 is gr   0 segIndex   0 subIndex 0 type BuldUp",
        "BG   0 VG   0 segBlockInVG   1 is gr   0 segIndex   1 subIndex 0 type BuldDown",
        "VG 1 countSub 2 countVar 1 isToIter 1",
        "BG   0 VG   1 segBlockInVG   0 is gr   0 segIndex   1 subIndex 0 type BuldUp",
        "BG   0 VG   1 segBlockInVG   1 is gr   0 segIndex   0 subIndex 1 type BuldDown",
        "BG 1/2",
        "VG 0 countSub 0 countVar 0 isToIter 0",
        "BG   1 VG   0 segBlockInVG   0 is gr   0 segIndex   0 subIndex 1 type BuldUp",
    };
    // Stops the test before the loop below reads past the end of the log. More lines are expected,
    // because the passes log after the structure.
    ASSERT_GE(log.m_lines.size(), 2 + structure.size());
    EXPECT_EQ(log.m_lines[0].text, "Info: BridgeInfoData::logAllBuildVariGroup");
    EXPECT_EQ(log.m_lines[1].text, "Info: first index: BuildGroup, VariLenGroup");
    for (size_t i = 0; i < structure.size(); ++i)
        EXPECT_EQ(log.m_lines[2 + i].text, structure[i]);
    // Build group 0 needs one pass to find the gaps and one to confirm that they are closed. Build
    // group 1 is done after its first pass.
    EXPECT_EQ(texts(log, "buildByBuildGroup iter "),
              (std::vector<std::string>{"buildByBuildGroup iter 1/100", "buildByBuildGroup iter 2/100",
                                        "buildByBuildGroup iter 1/100"}));
    // One line per stretch and pass: two gaps of 5 in pass 1, two of 0 in pass 2, then the single
    // stretch of build group 1.
    EXPECT_EQ(texts(log, "absErr "),
              (std::vector<std::string>{"absErr 5", "absErr 5", "absErr 0", "absErr 0", "absErr 0"}));
    // Each segment has its own joints, one more than it has sub-segments, so a joint shared by two
    // segments shows up twice. The four pairs are A 100 to 115, B 115 to 125 and 125 to 135, C 135
    // to 150.
    EXPECT_EQ(b.stations(), (std::vector<double>{100, 115, 115, 125, 125, 135, 135, 150}));
    EXPECT_EQ(b.seg(0, 0, 0).subs[0].curLength, 15);
    EXPECT_EQ(b.seg(0, 2, 0).subs[0].curLength, 15);
    EXPECT_EQ(log.count(TNLogLevel_Error), 0);
    // The fixed flags are consumed; the stretches keep them.
    EXPECT_EQ(b.seg(0, 1, 1).joints[0].isFixed, 1); // written back as the fixed joint of the block
    EXPECT_EQ(b.build.buildGroups[0]->groups[0]->end.station, 125);
    expectSoundJoints(b.build, "inner fixed joint");
}

TEST(BridgeVariLen, CorrectionModes) {
    struct Case {
        const char* what;
        int mode;
        Sub middle;
        // For the same change from 10 to 15, mode 1 holds the length to add, 5, and mode 0 the
        // factor, 15 / 10 = 1.5.
        double value;  // the correction after the fit
        double length; // the middle sub-segment's placed length
        int passes;
    };
    // Three blocks of 10 between joints fixed at 100 and 135: 5 missing.
    const std::vector<Case> cases = {
        {"absolute: after pass 1 the value is the gap", 1, V10, 5, 15, 2},
        {"proportional", 0, V10, 1.5, 15, 2},
        {"proportional, variable lengths summing to 0", 0, {0, true}, 5 / 1e-10, 0, 4},
    };
    BuildAxis line(false);
    for (const Case& c : cases) {
        Bridge b(line, {{{{F10}}, {{c.middle}}, {{F10}}}}, c.mode);
        // Low enough to end the row that cannot close, after maxIter + 1 = 4 passes, and high
        // enough for the other two, which need 2.
        b.build.maxIter = 3;
        b.fix(0, 0, 0, 0, 100);
        // Moves the end joint with the middle length so that 5 are missing in each row: 135 for a
        // middle of 10, 125 for a middle of 0, where the two outer blocks give 20.
        b.fix(0, 2, 0, 1, 135 - 10 + c.middle.length);
        TNLogCapture log;
        b.build.setSystems();
        const VariLenGroup& g = *b.build.buildGroups[0]->groups[0];
        EXPECT_DOUBLE_EQ(g.value, c.value) << c.what;
        EXPECT_NEAR(b.seg(0, 1, 0).subs[0].curLength, c.length, 1e-9) << c.what;
        EXPECT_EQ(firstPasses(log), c.passes) << c.what;
        // The expected text holds the lengths 10 and 15, so it applies only to the rows that start
        // at 10.
        if (c.middle.length == 10) {
            EXPECT_TRUE(log.contains("gr  0 seg  1 sub  0 orig 10 cur 15 isVar 1")) << c.what;
        }
    }
}

// Running out of passes and being invalid are separate results. Each row logs an error, but only a
// gap left open or a stretch without a variable length makes the build group invalid.
TEST(BridgeVariLen, BuildGroupsThatDoNotConverge) {
    struct Case {
        const char* what;
        int maxIter;
        double limitErr;
        Sub middle;
        double end;
        int passes;
        bool valid;
        const char* error;
    };
    // Fixed at 100, the outer blocks give 20. An end of 130 fits a middle of 10 exactly, 131
    // leaves a gap of 1, and 125 with a middle of 0 leaves a gap of 5. The count in the error text
    // is one above maxIter.
    const std::vector<Case> cases = {
        // Fits at once: the pass limit is passed but nothing is open.
        {"converged beyond maxIter 0", 0, 1e-5, V10, 130, 1, true,
         "Error: BridgeInfoData::buildByBuildGroup iCount(1) > maxIter(0), limitErr 1e-05"},
        // A variable length of 0 cannot grow proportionally: the gap stays.
        {"gap stays open",
         3,
         1e-5,
         {0, true},
         125,
         4,
         false,
         "Error: BridgeInfoData::buildByBuildGroup iCount(4) > maxIter(3), limitErr 1e-05"},
        {"limitErr 0 runs maxIter + 1 passes", 2, 0, V10, 131, 3, true,
         "Error: BridgeInfoData::buildByBuildGroup iCount(3) > maxIter(2), limitErr 0"},
        {"fixed at both ends without a variable length", 100, 1e-5, F10, 131, 1, false,
         "Error: BridgeInfoData::setVariValidStateToBuildGroup: VariGroup contains no variItem! BG 0 VG 0"},
    };
    BuildAxis line(false);
    for (const Case& c : cases) {
        Bridge b(line, {{{{F10}}, {{c.middle}}, {{F10}}}}, 0);
        b.build.maxIter = c.maxIter;
        b.build.limitErr = c.limitErr;
        b.fix(0, 0, 0, 0, 100);
        b.fix(0, 2, 0, 1, c.end);
        TNLogCapture log;
        // The return value is true even for the invalid rows; the outcome of the fit has to be
        // read from m_isValid.
        EXPECT_TRUE(b.build.setSystems()) << c.what;
        EXPECT_TRUE(log.contains(c.error)) << c.what;
        EXPECT_EQ(firstPasses(log), c.passes) << c.what;
        const BuildGroup& bg = *b.build.buildGroups[0];
        // The row is recognised by its text, so a change to that text in the table has to be made
        // here too. The checks above this point still apply to it.
        if (std::string(c.what) == "limitErr 0 runs maxIter + 1 passes") {
            // Whether the last gap is exactly 0 depends on rounding; the pass count is the point here.
            continue;
        }
        EXPECT_EQ(b.build.m_isValid, c.valid) << c.what;
        EXPECT_EQ(bg.valid, c.valid) << c.what;
    }
    // An invalid build group says so before its one pass.
    Bridge b(line, {{{{F10}}, {{F10}}, {{F10}}}}, 0);
    b.fix(0, 0, 0, 0, 100);
    b.fix(0, 2, 0, 1, 131);
    TNLogCapture log;
    b.build.setSystems();
    EXPECT_TRUE(log.contains("Info on Error: BridgeInfoData::buildByBuildGroup Invalid VariGroup contains no variItem! "
                             "maxIter is reset to 0"));
    // The number after the slash is the limit in force, so this line shows both the reset to 0 and
    // that one pass still runs.
    EXPECT_TRUE(log.contains("buildByBuildGroup iter 1/0"));
}

TEST(BridgeVariLen, StretchesAcrossGroupsAndUnfixedOnes) {
    BuildAxis line(false);
    {
        // One fixed joint at the start, nothing variable: built up in one pass.
        Bridge b(line, {{{{F10}}, {{F10, F10}}}});
        b.fix(0, 0, 0, 0, 100);
        TNLogCapture log;
        b.build.setSystems();
        EXPECT_TRUE(b.build.m_isValid);
        EXPECT_EQ(b.build.buildGroups.size(), 1u);
        EXPECT_EQ(passes(log), 1);
        // The second block is one segment with two sub-segments and so has three joints, 110, 120
        // and 130, without a doubled joint between them.
        EXPECT_EQ(b.stations(), (std::vector<double>{100, 110, 110, 120, 130}));
    }
    {
        // The end of a bridge group does not end a stretch: A of group 0 and B, C of group 1 fit together.
        Bridge b(line, {{{{F10}}}, {{{V10}}, {{F10}}}});
        b.fix(0, 0, 0, 0, 100);
        // From 100 to 134 there are 34 to fill with 10 + 10 + 10. Only B is variable, so it takes
        // the missing 4 and runs from 110 to 124.
        b.fix(1, 1, 0, 1, 134);
        TNLogCapture log;
        b.build.setSystems();
        EXPECT_TRUE(b.build.m_isValid);
        ASSERT_GE(b.build.buildGroups.size(), 1u);
        EXPECT_EQ(b.build.buildGroups[0]->groups[0]->items.size(), 3u);
        EXPECT_EQ(b.stations(), (std::vector<double>{100, 110, 110, 124, 124, 134}));
    }
    {
        // A group without a connection cannot be placed.
        Bridge b(line, {{{{F10}}}});
        TNLogCapture log;
        b.build.setSystems();
        EXPECT_FALSE(b.build.m_isValid);
        EXPECT_TRUE(log.contains(
            "Error: BridgeInfoData::buildByVariLenGroup nowhere to fix group to, both ends are undefined!"));
    }
}

TEST(BridgeVariLen, TangentStretchesThatCannotBeBuilt) {
    BuildAxis line(false);
    {
        // Two tangent blocks, each with one fixed joint, make a stretch of only them.
        Bridge b(line, {{{{F10, F10}}, {{F10, F10}}}});
        b.data(0, 0, 0).m_segCenterType = TNSegCenterType_Tangent;
        b.data(0, 1, 0).m_segCenterType = TNSegCenterType_Tangent;
        // Joint 1 is the middle of each block. The stretch between 110 and 130 holds 10 + 10 and
        // would fit in length, so it is refused for its two tangent blocks and not for a gap.
        b.fix(0, 0, 0, 1, 110);
        b.fix(0, 1, 0, 1, 130);
        TNLogCapture log;
        b.build.setSystems();
        EXPECT_FALSE(b.build.m_isValid);
        EXPECT_TRUE(log.contains("Error: BridgeInfoData::setVariValidStateToBuildGroup: VariGroup contains only two "
                                 "tangent items!! BG 1 VG 0"));
        // Each tangent block lies along its fixed joint.
        EXPECT_EQ(b.stations(), (std::vector<double>{100, 110, 120, 120, 130, 140}));
    }
    {
        // This stretch has a variable length, and its 10 + 10 also fills 110 to 130. What makes it
        // invalid is the on-SOL segment directly beside the tangent one.
        Bridge b(line, {{{{F10, F10}}, {{V10}}}});
        b.data(0, 0, 0).m_segCenterType = TNSegCenterType_Tangent;
        BISegments& onSol = b.data(0, 1, 0, TNSegmentType_InSitu);
        onSol.m_segCenterType = TNSegCenterType_OnSOL;
        b.fix(0, 0, 0, 1, 110);
        b.fix(0, 1, 0, 1, 130);
        TNLogCapture log;
        b.build.setSystems();
        EXPECT_FALSE(b.build.m_isValid);
        EXPECT_TRUE(log.contains("Error: BridgeInfoData::setVariValidStateToBuildGroup: VariGroup contains 'onSol' "
                                 "next to tangent!! BG 1 VG 0"));
    }
}

TEST(BridgeVariLen, RandomLayoutsFitAndKeepSharedJointsEqual) {
    // The fixed seed repeats the same layouts from run to run. The distributions are left to the
    // standard library, so a trial number from a message may stand for another layout on another
    // platform.
    std::mt19937 random(23);
    std::uniform_real_distribution<double> len(2.0, 8.0);
    // Added to the summed length of a group, this makes the layout up to 1 too long or 2 too
    // short. As no sub-segment is shorter than 2, even a lone variable one can give up 1 and stay
    // positive.
    std::uniform_real_distribution<double> delta(-1.0, 2.0);
    std::uniform_int_distribution<int> count(1, 3);
    for (bool onArc : {false, true}) {
        BuildAxis axis(onArc);
        for (int trial = 0; trial < 25; ++trial) {
            std::vector<GroupLayout> layout(static_cast<size_t>(count(random)));
            for (GroupLayout& g : layout) {
                // At least two blocks, so the fixed joints at the start and the end of a group lie
                // in different blocks.
                g.resize(static_cast<size_t>(count(random) + 1));
                for (BlockLayout& block : g) {
                    block.resize(static_cast<size_t>(count(random)));
                    for (SegLayout& seg : block) {
                        seg.resize(static_cast<size_t>(count(random)));
                        for (Sub& s : seg)
                            s = {len(random), random() % 3 == 0};
                    }
                }
                g[0][0][0].var = true; // every stretch can close
            }
            // Alternates the two correction modes: even trials are proportional, odd ones
            // absolute.
            Bridge b(axis, layout, trial % 2);
            b.build.linkSys = false;
            double station = 300;
            for (size_t g = 0; g < layout.size(); ++g) {
                double total = 0;
                for (const BlockLayout& block : layout[g])
                    for (const SegLayout& seg : block)
                        for (const Sub& s : seg)
                            total += s.length;
                const int last = static_cast<int>(layout[g].size()) - 1;
                const int lastSeg = static_cast<int>(layout[g][static_cast<size_t>(last)].size()) - 1;
                // The station runs on, so the end of one group is also the start of the next. With
                // a total of 20 and a delta of 1.5, the first group is fixed at 300 and 321.5, and
                // the second starts at 321.5.
                b.fix(static_cast<int>(g), 0, 0, 0, station);
                station += total + delta(random);
                // The joint index is the number of sub-segments and not one less, because a
                // segment has one joint more than sub-segments. This is the last joint of the
                // group.
                b.fix(static_cast<int>(g), last, lastSeg,
                      static_cast<int>(layout[g][static_cast<size_t>(last)][static_cast<size_t>(lastSeg)].size()),
                      station);
            }
            const std::string what = std::string(onArc ? "arc " : "line ") + std::to_string(trial);
            TNLogCapture log;
            b.build.setSystems();
            EXPECT_TRUE(b.build.m_isValid) << what;
            expectSoundJoints(b.build, what);
            for (const std::unique_ptr<BuildGroup>& bg : b.build.buildGroups)
                for (const std::unique_ptr<VariLenGroup>& g : bg->groups)
                    EXPECT_LT(std::fabs(g->gap), b.build.limitErr) << what;
            // On the straight axis, chord length and station difference agree, so each joint must
            // lie on the axis at its own station. On the arc, joints at the ends of chords may
            // leave the axis.
            if (onArc)
                continue;
            for (const BridgeGroupInfo& group : b.build.groups)
                for (const BridgeSegBlockInfo& block : group.blocks)
                    for (const BridgeSegmentInfo& seg : block.segments)
                        for (const BridgeJointPos& j : seg.joints)
                            tnaxis::expectNear(j.sys.m_origin, axis.at(j.station).sys.m_origin, 1e-6, what.c_str());
        }
    }
}

TEST(BridgeVariLen, BlockClosingAStretchStartsOnTheChordFromItsFixedJoint) {
    BuildAxis arc(true);
    for (bool up : {true, false}) {
        for (bool closing : {true, false}) {
            const std::string what = std::string(up ? "up" : "down") + (closing ? " closing" : " open");
            Bridge b(arc, {{{{F10}}, {{F10}}}});
            BridgeSegBlockInfo& other = b.block(0, 0);
            BridgeSegBlockInfo& block = b.block(0, 1);
            // The stretch is put together by hand and the block is built directly, without
            // setSystems, so that a single placement can be looked at alone.
            VariLenGroup g;
            g.start.isFixed = 1;
            g.end.isFixed = 1;
            g.items = up ? std::vector<VariItem>{VariItem(&other), VariItem(&block)}
                         : std::vector<VariItem>{VariItem(&block), VariItem(&other)};
            // The pointer to the stretch is what makes the block close it. Without the pointer the
            // block is set exactly onto p, which the open rows check.
            if (closing)
                block.segments[0].subs[0].variGroup = &g;
            BridgeJointPos& fixed = up ? block.firstJoint() : block.lastJoint();
            // The assignment replaces the whole joint, so the flag has to be set after it.
            fixed = arc.at(up ? 400 : 500);
            fixed.isFixed = 1;
            // A copy, because building overwrites this same joint; placed below refers to it
            // again.
            const AiPoint3D ref = fixed.sys.m_origin;
            // One unit away from the fixed joint, on the block's side: 401 against 400 going up,
            // 499 against 500 going down. This stands for a gap that is still open.
            const BridgeJointPos p = arc.at(up ? 401 : 499);
            TNLogCapture log;
            if (up)
                block.buildUpFrom(p);
            else
                block.buildDownFrom(p);
            const BridgeJointPos& placed = up ? block.firstJoint() : block.lastJoint();
            const BridgeJointPos& far = up ? block.lastJoint() : block.firstJoint();
            EXPECT_EQ(placed.station, p.station) << what;
            EXPECT_EQ(placed.isFixed, 0) << what; // the flag of the joint it was built from
            const double off = (placed.sys.m_origin - p.sys.m_origin).length();
            if (!closing) {
                EXPECT_EQ(off, 0) << what;
                continue;
            }
            // The station is taken from p but the position is not: a point on the chord lies off
            // the arc. On a straight axis the two would coincide and this check would show
            // nothing.
            EXPECT_GT(off, 1e-6) << what;
            // On the line from the fixed joint to the far end of the block.
            const AiPoint3D a = placed.sys.m_origin - ref;
            const AiPoint3D c = far.sys.m_origin - ref;
            // The cross product of the vectors from the fixed joint to the near and the far joint
            // is 0 when the three points lie on one line.
            const AiPoint3D cross(a.y * c.z - a.z * c.y, a.z * c.x - a.x * c.z, a.x * c.y - a.y * c.x);
            EXPECT_LT(cross.length(), 1e-6) << what;
            EXPECT_TRUE(log.m_lines.empty()) << what;
        }
    }
}

TEST(BridgeVariLen, SpanBetweenTwoTangentPierSegmentsOnAnArc) {
    BuildAxis arc(true);
    const Sub s3 = {3, false};
    // Pier segment, four segments with a variable wet joint in the middle, pier segment; each pier segment fixed
    // at its middle joint and laid along the axis tangent there.
    Bridge b(arc, {{{{s3, s3}}, {{s3}}, {{s3}}, {{{0.5, true}}}, {{s3}}, {{s3}}, {{s3, s3}}}});
    b.data(0, 0, 0).m_segCenterType = TNSegCenterType_Tangent;
    b.data(0, 6, 0).m_segCenterType = TNSegCenterType_Tangent;
    b.fix(0, 0, 0, 1, 400);
    // Between the two middle joints lie 3 + 3 + 3 + 0.5 + 3 + 3 + 3 = 18.5 for 23 of station, so
    // the variable joint has to grow by roughly 4.5.
    b.fix(0, 6, 0, 1, 423);
    TNLogCapture log;
    b.build.setSystems();
    EXPECT_TRUE(b.build.m_isValid);
    EXPECT_EQ(log.count(TNLogLevel_Error), 0);
    for (const std::unique_ptr<BuildGroup>& bg : b.build.buildGroups)
        for (const std::unique_ptr<VariLenGroup>& g : bg->groups)
            EXPECT_LT(std::fabs(g->gap), b.build.limitErr);
    expectSoundJoints(b.build, "span");
    for (int pier : {0, 6}) {
        const BridgeSegmentInfo& seg = b.seg(0, pier, 0);
        // Joints 0 and 2 are the two ends of the pier segment. Their direction must equal the axis
        // tangent at the middle joint, which keeps its fixed station.
        AiPoint3D along = seg.joints[2].sys.m_origin - seg.joints[0].sys.m_origin;
        aiNormalize3D(along);
        tnaxis::expectNear(along, arc.at(pier == 0 ? 400 : 423).sys.getDirX(), 1e-9, "pier along its tangent");
        EXPECT_EQ(seg.joints[1].station, pier == 0 ? 400 : 423);
    }
    for (int k = 0; k < 7; ++k) {
        BridgeSegBlockInfo& block = b.block(0, k);
        // Chords as long as their blocks; the remaining gap closes at the joint before the last pier segment.
        EXPECT_NEAR((block.lastJoint().sys.m_origin - block.firstJoint().sys.m_origin).length(), block.totalLength(),
                    k == 5 ? b.build.limitErr : 1e-9)
            << k;
        if (k < 6) {
            // Neighbouring blocks must meet in the same point, also where the remaining gap was
            // closed; the last block has no follower.
            EXPECT_LT((b.block(0, k + 1).firstJoint().sys.m_origin - block.lastJoint().sys.m_origin).length(), 1e-9)
                << k;
        }
    }
    EXPECT_GT(b.seg(0, 3, 0).subs[0].curLength, 0.5);
}

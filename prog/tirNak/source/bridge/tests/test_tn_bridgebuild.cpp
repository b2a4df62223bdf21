// The bridge build records: parameters taken from the project, set-up of the records from groups, blocks and
// segments with their warnings, and the check of placed segments.
#include "bridge/bibridges.h"
#include "bridge/tests/tn_grouptest.h"
#include "bridge/tn_bridgebuild.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tngroup;

namespace {

// Has to run before BridgeInfoData::init, which reads the parameters from the project.
void setParam(TirNakProject& project, const char* name, const AiValue& value) {
    project.m_paramTrees.insertItem(AIString(name), value);
}

AiValue number(double v) {
    AiValue value;
    value.setFloat(v);
    return value;
}

} // namespace

// Sets one parameter per case and also checks the values that it must not touch. The defaults are
// 100 iterations, linkSys true and an error limit of 1e-5.
TEST(BridgeInfoData, InitTakesTheBuildParametersOfTheProject) {
    struct Case {
        const char* name;
        AiValue value;
        int maxIter;
        bool linkSys;
        double limitErr;
        const char* info; // null: nothing logged
    };
    // A text where a number is wanted is ignored: the default of 100 stays and nothing is logged.
    AiValue text;
    text.setString("many");
    // The loop count is cut to a whole number and held between 0 and 10000: 12.9 gives 12, -3
    // gives 0. 1e300 does not fit an int, so the limit has to be applied before the conversion.
    // linkSys is rounded and then compared with 0: 0.4 becomes 0 and false, -0.6 becomes -1 and
    // true. A limitErr of 0 is accepted.
    const std::vector<Case> cases = {
        {"PP1_loopCount", number(12.9), 12, true, 1e-5, "Info: BridgeInfoData::init reset maxIterDef 12"},
        {"PP1_loopCount", number(-3), 0, true, 1e-5, "Info: BridgeInfoData::init reset maxIterDef 0"},
        {"PP1_loopCount", number(25000), 10000, true, 1e-5, "Info: BridgeInfoData::init reset maxIterDef 10000"},
        {"PP1_loopCount", number(1e300), 10000, true, 1e-5, "Info: BridgeInfoData::init reset maxIterDef 10000"},
        {"PP1_loopCount", text, 100, true, 1e-5, nullptr},
        {"PP1_linkSys", number(0.4), 100, false, 1e-5, "Info: BridgeInfoData::init reset linkSys 0"},
        {"PP1_linkSys", number(-0.6), 100, true, 1e-5, "Info: BridgeInfoData::init reset linkSys 1"},
        {"PP1_limitErr", number(0), 100, true, 0.0, "Info: BridgeInfoData::init reset limitErr 0"},
        {"PP1_other", number(7), 100, true, 1e-5, nullptr},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        setParam(project, c.name, c.value);
        BridgeInfoData build;
        // Starts from false so that the check below proves init sets the flag.
        build.m_isValid = false;
        // Capturing starts after the parameter is stored, so the lines counted below come from
        // init.
        TNLogCapture log;
        // The last argument comes back as variLenType.
        build.init(&project, nullptr, nullptr, 1);
        const std::string what = std::string(c.name) + " " + std::to_string(c.maxIter);
        EXPECT_TRUE(build.m_isValid) << what;
        EXPECT_EQ(build.maxIter, c.maxIter) << what;
        EXPECT_EQ(build.linkSys, c.linkSys) << what;
        EXPECT_EQ(build.limitErr, c.limitErr) << what;
        EXPECT_EQ(build.variLenType, 1) << what;
        // Fatal on purpose, because the text check below reads the first line.
        ASSERT_EQ(log.m_lines.size(), c.info ? 1u : 0u) << what;
        if (c.info) {
            EXPECT_EQ(log.m_lines[0].text, c.info) << what;
        }
    }
}

TEST(BridgeInfoData, ArraysKeepJointsOneMoreThanSubSegments) {
    BridgeInfoData build;
    build.setGroupCount(3);
    EXPECT_EQ(build.groupCount, 3);
    EXPECT_EQ(build.groups.size(), 3u);
    // A negative count is treated as 0 and drops the groups made before.
    build.setGroupCount(-2);
    EXPECT_EQ(build.groupCount, 0);
    EXPECT_TRUE(build.groups.empty());

    // The same record goes through 3, 0 and -1, so shrinking is covered as well as the first
    // set-up.
    BridgeSegmentInfo seg;
    for (int n : {3, 0, -1}) {
        seg.setSubCount(n);
        EXPECT_EQ(seg.m_countSub, n > 0 ? n : 0);
        EXPECT_EQ(seg.subs.size(), static_cast<size_t>(n > 0 ? n : 0));
        // Without sub-segments one joint remains, so joints.back() can be read for every count
        // tried here.
        ASSERT_EQ(seg.joints.size(), static_cast<size_t>(n > 0 ? n + 1 : 1));
        EXPECT_EQ(seg.joints.back().isFixed, 0);
        if (n > 0) {
            EXPECT_EQ(seg.subs[0].curLength, 1.0);
            EXPECT_EQ(seg.subs[0].isVar, 0);
        }
    }
}

namespace {

// "G": S1 (2 m), block SB of S2 (3 m) and S3 (5 m), air gap A.
struct PresetFixture {
    // Builds a small project whose group names a segment, a block and an air gap, so that one
    // preset passes through each kind of entry. The parameter sets how many sub-segments the air
    // gap holds.
    explicit PresetFixture(int airGapSubSegs) {
        addSection(project);
        addSegment(project, "S1", TNPrecastType_Base, "2");
        addSegment(project, "S2", TNPrecastType_MatchStart, "3");
        addSegment(project, "S3", TNPrecastType_MatchStart, "5");
        ProjBaseItem* gap = addSegment(project, "A", TNPrecastType_Base, "1", TNSegmentType_AirGap);
        block = addBlock(project, "SB", {{"S2", "", ""}, {"S3", "", ""}});
        group = addGroup(project, "G", {{"S1", "", ""}, {"SB", "", ""}, {"A", "", ""}});
        // Calculates before the tests spoil anything: they then change calculated states such as
        // m_valid and m_state, and makePreset has to read those changed values.
        project.preCalcProject(true);
        // The calculation keeps no sub-segment in an air gap; files may still hold some.
        for (int i = gap->m_biSegments->m_subSegs.m_count; i < airGapSubSegs; ++i)
            tnsec::addSubSeg(*gap->m_biSegments, "CS", "1");
        // The two other objects are passed as null, so the one group is set up by hand and pointed
        // at the group of the project.
        build.init(&project, nullptr, nullptr, 0);
        build.setGroupCount(1);
        build.groups[0].segGroup = group->m_biSegGroup;
    }
    // Declared before build, so it is destroyed after it; the build records point into the
    // project.
    TirNakProject project;
    ProjBaseItem* block;
    ProjBaseItem* group;
    BridgeInfoData build;
};

} // namespace

TEST(BridgeInfoData, PresetFollowsEntriesAndBlockMembers) {
    for (int airGapSubSegs : {1, 2}) {
        PresetFixture f(airGapSubSegs);
        TNLogCapture log;
        ASSERT_TRUE(f.build.makePreset()) << airGapSubSegs;
        const BridgeGroupInfo& g = f.build.groups[0];
        // An entry that names a segment becomes a block of its own, so S1, SB and A give three
        // blocks with 1, 2 and 1 segments.
        ASSERT_EQ(g.blockCount(), 3);
        ASSERT_EQ(g.blocks[1].segmentCount(), 2);
        // The segments in build order across the blocks. segIndex counts on over block borders,
        // from 0 for S1 to 3 for the air gap.
        const BridgeSegmentInfo* segs[] = {&g.blocks[0].segments[0], &g.blocks[1].segments[0], &g.blocks[1].segments[1],
                                           &g.blocks[2].segments[0]};
        const double lengths[] = {2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(segs[i]->segIndex, i);
            // Holds for the air gap too, even when it has two sub-segments in the project.
            ASSERT_EQ(segs[i]->m_countSub, 1);
            ASSERT_EQ(segs[i]->joints.size(), 2u);
            if (i < 3) {
                EXPECT_EQ(segs[i]->subs[0].curLength, lengths[i]);
                EXPECT_EQ(std::string(segs[i]->subs[0].name.text()), "CS");
                EXPECT_NE(segs[i]->subs[0].crossSec, nullptr);
            }
        }
        // blockItem tells how a segment came in: null when the group names it directly, otherwise
        // the member of the block, which for S3 is the second.
        EXPECT_EQ(segs[0]->blockItem, nullptr);
        EXPECT_EQ(segs[2]->blockItem, f.block->m_biSegBlock->m_items[1]);
        EXPECT_EQ(std::string(segs[3]->subs[0].name.text()), "AirGap");
        EXPECT_EQ(segs[3]->subs[0].crossSec, nullptr);
        // The air gap record is linked to a sub-segment when the gap holds exactly one; with two
        // the link stays null.
        EXPECT_EQ(segs[3]->subs[0].subSeg != nullptr, airGapSubSegs == 1);
        EXPECT_EQ(std::string(g.blocks[1].entryName->text()), "SB");
    }
}

TEST(BridgeInfoData, PresetStopsAtEntriesItCannotUse) {
    struct Case {
        const char* what;
        void (*spoil)(PresetFixture&);
        const char* warning;
    };
    // Each case breaks one thing in a project that is otherwise complete. A block marked as not
    // valid and a block without members end in the same warning.
    const std::vector<Case> cases = {
        {"block not valid", [](PresetFixture& f) { f.block->m_biSegBlock->m_valid = 0; },
         "Warning: BridgeInfoData::makePreset !biSegBlock->m_isValid with name 'SB'"},
        {"block without members", [](PresetFixture& f) { f.block->m_biSegBlock->clear(); },
         "Warning: BridgeInfoData::makePreset !biSegBlock->m_isValid with name 'SB'"},
        {"entry names nothing", [](PresetFixture& f) { f.group->m_biSegGroup->m_items[2]->m_name = "Nope"; },
         "Warning: BridgeInfoData::makePreset no valid baseItem with name 'Nope'"},
        {"block member gone", [](PresetFixture& f) { f.block->m_biSegBlock->m_items[0]->m_name = "Gone"; },
         "Warning: BridgeInfoData::makePreset no valid baseItem with name 'Gone'"},
        {"section gone",
         [](PresetFixture& f) {
             // The name of a sub-segment is looked up as a cross-section, and no "CX" exists.
             f.project.getBaseItem(ProjBaseItem_Segments, AIString("S1"))->m_biSegments->m_subSegs.m_items[0]->m_name =
                 "CX";
         },
         "Warning: setupBridgeSegInfo !csBaseItem with name 'CX'"},
        {"length unresolved",
         [](PresetFixture& f) {
             // The warning names the sub-segment, "CS", not the segment S3 that holds it.
             f.project.getBaseItem(ProjBaseItem_Segments, AIString("S3"))
                 ->m_biSegments->m_subSegs.m_items[0]
                 ->m_lengthString.m_state = TNParam_ErrFormula;
         },
         "Warning: setupBridgeSegInfo invalid formula length with name 'CS'"},
        {"air gap length unresolved",
         [](PresetFixture& f) {
             // An air gap takes its length from m_entireLength, so this state is the one that
             // counts, and the warning names the segment itself.
             f.project.getBaseItem(ProjBaseItem_Segments, AIString("A"))->m_biSegments->m_entireLength.m_state =
                 TNParam_ErrFormula;
         },
         "Warning: setupBridgeSegInfo invalid formula length with name 'A'"},
        {"unknown type",
         [](PresetFixture& f) {
             f.project.getBaseItem(ProjBaseItem_Segments, AIString("A"))->m_biSegments->m_segmentType = 7;
         },
         "Warning: setupBridgeSegInfo Type unknown, with name 'A'"},
    };
    for (const Case& c : cases) {
        // Spoiling changes the project for good, so a case needs its own fixture. The capture
        // starts after it, which leaves the lines of makePreset alone to be counted.
        PresetFixture f(1);
        c.spoil(f);
        TNLogCapture log;
        EXPECT_FALSE(f.build.makePreset()) << c.what;
        // One line shows that makePreset gives up at the first entry it cannot use.
        ASSERT_EQ(log.m_lines.size(), 1u) << c.what;
        EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Warning) << c.what;
        EXPECT_EQ(log.m_lines[0].text, c.warning) << c.what;
    }
}

namespace {

// Puts the joint on the global x axis with Y and Z along the global ones, so x alone decides
// whether a segment runs forward.
void placeJoint(BridgeJointPos& joint, double x) {
    joint.sys.m_origin = AiPoint3D(x, 0, 0);
    joint.sys.setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
}

} // namespace

TEST(BridgeInfoData, CheckFlagsBackwardSegmentsAndEmptyLengths) {
    struct Case {
        const char* what;
        double endX;
        double length;
        std::vector<std::string> errors;
    };
    // The line expected after each error; it joins name and reference of the group entry with the
    // name of the block entry.
    const std::string place = "The error is detected at group 'G1' (SG), segment/block (E)";
    // The first joint stands at x = 0. With the end also at 0 the segment does not advance, which
    // already counts as an orientation error. With the end at 2 but a length of 0 the placement
    // passes and the length check reports instead.
    const std::vector<Case> cases = {
        {"forward", 2, 2, {}},
        {"joints coincide",
         0,
         2,
         {"Error: BridgeInfoData::checkPositiveVarLength setting orientation error, invalid placement of Segment, gr 1 "
          "iSeg 4",
          place}},
        {"zero length",
         2,
         0,
         {"Error: BridgeInfoData::hasPositiveVarLength invalid length 0 of subSegment, gr 1 iSeg 4 iSubSeg 0", place}},
    };
    for (const Case& c : cases) {
        BridgesSegGroupItem entry;
        entry.m_name = "G1";
        entry.m_refName = "SG";
        // The build record holds just the address of this name and of the group entry, so both
        // have to outlive the check.
        const AIString entryName("E");
        BridgeInfoData build;
        // Group 0 stays empty and must be passed over without a message.
        build.setGroupCount(2);
        BridgeGroupInfo& g = build.groups[1];
        g.groupEntry = &entry;
        g.setBlockCount(1);
        g.blocks[0].entryName = &entryName;
        g.blocks[0].setSegmentCount(2); // the second has no sub-segment and is not checked
        BridgeSegmentInfo& seg = g.blocks[0].segments[0];
        seg.setSubCount(1);
        // No preset runs here, so the indices are set by hand. The message takes its numbers from
        // them: it says iSeg 4, although the segment is the first of its block.
        seg.groupIndex = 1;
        seg.segIndex = 4;
        placeJoint(seg.joints[0], 0);
        placeJoint(seg.joints[1], c.endX);
        seg.subs[0].curLength = c.length;
        TNLogCapture log;
        build.checkPositiveVarLength();
        // The flag starts as true in a new record and turns false as soon as an error is reported.
        EXPECT_EQ(build.m_isValid, c.errors.empty()) << c.what;
        std::vector<std::string> lines;
        for (const TNLogCapture::Line& line : log.m_lines) {
            EXPECT_EQ(line.level, TNLogLevel_Error) << c.what;
            lines.push_back(line.text);
        }
        // Comparing the whole list catches a missing, an additional or a reordered line.
        EXPECT_EQ(lines, c.errors) << c.what;
    }
}

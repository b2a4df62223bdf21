// Segment blocks: the stored form, the synchronisation of the point pairs, the block sketch with its published
// connection point and the match-cast faces between neighbours.
#include "ai_stringlist.h"
#include "bridge/tests/tn_grouptest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace tngroup;

namespace {

std::string writtenBlock(const SegBlockSegmentList& block) {
    return tnitem::flat(tncs::written(block, "SegBlock"));
}

} // namespace

// The segments are 2 and 3 long, so the block runs from 0 to 5: the end of S2 is published at 5 *
// 100 = 500, its start at 200. A point that is not found fails the block, while an empty published
// name leaves it valid with nothing published.
TEST(SegBlock, PublishedPointsAndPrefixes) {
    struct Case {
        const char* what;
        const char* xpName;
        const char* xpReName;
        bool valid;
        const char* error;
        int publishedAt; // x * 100 of the published point, -1 for none
    };
    const std::vector<Case> cases = {
        {"end of the block", "DEF_END", "B1", true, nullptr, 500},
        {"no such point", "NOPE", "B1", false, "countSetXP 0, did not find XP named 'NOPE' in segment 2", -1},
        {"no published name", "DEF_END", "", true, nullptr, -1},
        {"start of the second", "DEF_START", "B1", true, nullptr, 200},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        addSection(project);
        addSegment(project, "S1", TNPrecastType_Base, "2");
        ProjBaseItem* s2 = addSegment(project, "S2", TNPrecastType_MatchStart, "3");
        ProjBaseItem* block = addBlock(project, "SB", {{"S1", "", ""}, {"S2", c.xpName, c.xpReName}});
        // The first pass runs before the report point is marked as used, the second lets the block
        // pick that point up. The log capture starts in between, so the error looked for comes
        // from the second pass.
        project.preCalcProject(true);
        useReportPoint(s2, "R5");
        TNLogCapture log;
        project.preCalcProject(true);
        const SegBlockSegmentList& data = *block->m_biSegBlock;
        EXPECT_EQ(data.m_valid, c.valid ? 1 : 0) << c.what;
        EXPECT_EQ(block->m_validState, c.valid ? BIValidState_Valid : BIValidState_Error) << c.what;
        if (c.error) {
            EXPECT_TRUE(log.contains(std::string("Error: BISegBlock::buildSketch3D ") + c.error)) << c.what;
        }
        const std::vector<std::string> xp = pointNames(data.m_segBlockSketch3D, TNPointKind_XP);
        // -1 covers two outcomes, the failed block and the valid one without a published name.
        // Neither has a location to look up, so the rest of the body is skipped.
        if (c.publishedAt < 0) {
            EXPECT_TRUE(xp.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(xp, std::vector<std::string>{"B1@" + std::to_string(c.publishedAt)}) << c.what;
        SegBlockXPLocation location;
        AIString xpName;
        EXPECT_TRUE(data.findXP(AIString("B1"), &location, &xpName));
        // m_entry counts from 0, so 1 is S2, whereas the error text and the SB2 prefix call the
        // same entry 2. m_face is 0 for the start and 1 for the end. findXP also hands back the
        // segment's own point name, which reverses the renaming to B1.
        EXPECT_EQ(location.m_entry, 1);
        EXPECT_EQ(location.m_subSeg, 0);
        EXPECT_EQ(location.m_face, std::string(c.xpName) == "DEF_END" ? 1 : 0);
        EXPECT_STREQ(xpName.text(), c.xpName);
        // The report point of entry 2 carries the block prefix, at the end of the block.
        EXPECT_EQ(pointNames(data.m_segBlockSketch3D, TNPointKind_RP), std::vector<std::string>{"SB2|R5@500"});
        AIStringList names;
        data.appendXPNames(&names);
        EXPECT_EQ(tnitem::lines(names), std::vector<std::string>{"B1"});
    }
}

// syncWithSegments returns the number of pairs it rebuilt, 0 when nothing differed and -1 when the
// segment cannot be found. Its second argument is the entry number counted from 1, which goes into
// the prefix: 1 gives SB1|R1.
TEST(SegBlock, SynchronisationRebuildsPairsOnlyWhenTheyDiffer) {
    TirNakProject project;
    addSection(project);
    ProjBaseItem* seg = addSegment(project, "S1", TNPrecastType_Base);
    ProjBaseItem* block = addBlock(project, "SB", {{"S1", "", ""}, {"missing", "", ""}});
    project.preCalcProject(true);
    useReportPoint(seg, "R1");
    SegBlockSegItem& entry = *block->m_biSegBlock->m_items[0];
    TNLogCapture log;
    EXPECT_EQ(entry.syncWithSegments(&project, 1), 3); // R1 and the two tendon faces C/1, C/2
    ASSERT_EQ(entry.m_rpPairs.m_count, 1);
    EXPECT_STREQ(entry.m_rpPairs.m_records[0].m_reName.text(), "SB1|R1");
    EXPECT_STREQ(entry.m_tpPairs.m_records[1].m_reName.text(), "SB1|C/2");
    EXPECT_EQ(entry.syncWithSegments(&project, 1), 0);
    entry.m_rpPairs.m_records[0].m_reName = "byHand"; // does not survive
    // One altered ReName brings back 3, not 1: a single difference rebuilds the whole set of one
    // report pair and two tendon pairs.
    EXPECT_EQ(entry.syncWithSegments(&project, 1), 3);
    EXPECT_STREQ(entry.m_rpPairs.m_records[0].m_reName.text(), "SB1|R1");
    EXPECT_EQ(block->m_biSegBlock->m_items[1]->syncWithSegments(&project, 2), -1);
    EXPECT_TRUE(log.contains("SegBlockSegItem::syncWithSegments unable to find Segment 'missing'"));
}

// S1 is the base, and its end bulkhead, index 1, is turned by 10 degrees. S2 is cast against it,
// so in the block sketch the start face of S2 has to take the end direction of S1 instead of its
// own.
TEST(SegBlock, MatchCastFaceTakesTheBulkheadFace) {
    TirNakProject project;
    addSection(project);
    ProjBaseItem* base = addSegment(project, "S1", TNPrecastType_Base, "2");
    base->m_biSegments->m_bulkHeadDeg[1].m_text = "10";
    ProjBaseItem* match = addSegment(project, "S2", TNPrecastType_MatchStart, "3");
    ProjBaseItem* block = addBlock(project, "SB", {{"S1", "", ""}, {"S2", "", ""}});
    project.preCalcProject(true);
    ASSERT_EQ(block->m_validState, BIValidState_Valid);
    const SegGroupSketch3D& sketch = block->m_biSegBlock->m_segBlockSketch3D;
    const AiPoint3D end = sketch.m_segmentSketches[0].m_faceSys[1].getDirX();
    const AiPoint3D start = sketch.m_segmentSketches[1].m_faceSys[0].getDirX();
    EXPECT_NEAR((end - start).length(), 0.0, 1e-12);
    // The segment's own sketch keeps its start direction; the change stays within the block's
    // sketch. A unit vector turned by 10 degrees moves by 2 * sin(5 degrees) = 0.17, so 1e-3 is
    // well clear of rounding.
    EXPECT_GT((match->m_biSegments->m_sketch.m_faceSys[0].getDirX() - end).length(), 1e-3);
    EXPECT_EQ(sketch.m_segmentSketches[0].m_faceFlag[1], 1);
    EXPECT_EQ(sketch.m_segmentSketches[1].m_faceFlag[0], 0);
}

TEST(SegBlock, InSituOnTheSetOutLineIsRefused) {
    TirNakProject project;
    addSection(project);
    ProjBaseItem* seg = addSegment(project, "IS", TNPrecastType_Base, "2", TNSegmentType_InSitu);
    seg->m_biSegments->m_segCenterType = TNSegCenterType_OnSOL;
    ProjBaseItem* block = addBlock(project, "SB", {{"IS", "", ""}});
    TNLogCapture log;
    project.preCalcProject(true);
    EXPECT_EQ(block->m_validState, BIValidState_Error);
    EXPECT_TRUE(log.contains("Error: BISegBlock::buildSketch3D segment named 'IS' is type 'Cast in-situ' and 'On "
                             "SOL'! This is not allowed within SegBlock!"));
}

TEST(SegBlock, StoredFormAndCountsFromFiles) {
    SegBlockSegmentList block;
    SegBlockSegItem* entry = block.insertNew(-1);
    entry->m_name = "S1";
    entry->m_xpName = "DEF_END";
    entry->m_xpReName = "B1";
    entry->m_rpPairs.resize(1);
    entry->m_rpPairs.m_records[0].m_name = "R";
    entry->m_rpPairs.m_records[0].m_reName = "SB1|R";
    block.insertNew(-1)->m_name = "S2";
    const std::string text = writtenBlock(block);
    // Blank attributes are left out, so S2 has no XPName or XPReName, but both pair arrays are
    // written even when empty, with Count='0'.
    EXPECT_EQ(text, "<SegBlock CountSegItem='2'>"
                    "<SegBlockSegItem Name='S1' XPName='DEF_END' XPReName='B1'>"
                    "<SegBlockRpDataArray Count='1'><SegBlockPpData Name='R' ReName='SB1|R'/></SegBlockRpDataArray>"
                    "<SegBlockTpDataArray Count='0'/></SegBlockSegItem>"
                    "<SegBlockSegItem Name='S2'><SegBlockRpDataArray Count='0'/><SegBlockTpDataArray Count='0'/>"
                    "</SegBlockSegItem></SegBlock>");
    SegBlockSegmentList read;
    tncs::read(read, text);
    EXPECT_EQ(writtenBlock(read), text);
    EXPECT_EQ(read.m_currentIndex, 0);

    struct Case {
        const char* text;
        int entries;
        int pairs;
    };
    // Count is an upper limit, not a promise. Count 9 with one entry gives 1, and 7 with one pair
    // gives 1; -3 and -1 give 0 although an element follows; Count 1 ignores the second entry.
    for (const Case& c : std::vector<Case>{
             {"<SegBlock CountSegItem='-3'><SegBlockSegItem Name='A'/></SegBlock>", 0, 0},
             {"<SegBlock CountSegItem='9'><SegBlockSegItem Name='A'><SegBlockRpDataArray Count='7'>"
              "<SegBlockPpData Name='R'/></SegBlockRpDataArray></SegBlockSegItem></SegBlock>",
              1, 1},
             {"<SegBlock CountSegItem='1'><SegBlockSegItem Name='A'><SegBlockRpDataArray Count='-1'>"
              "<SegBlockPpData Name='R'/></SegBlockRpDataArray></SegBlockSegItem><SegBlockSegItem/></SegBlock>",
              1, 0},
         }) {
        SegBlockSegmentList counted;
        tncs::read(counted, c.text);
        EXPECT_EQ(counted.m_count, c.entries) << c.text;
        if (counted.m_count) {
            EXPECT_EQ(counted.m_items[0]->m_rpPairs.m_count, c.pairs) << c.text;
        }
    }
}

// Assignment carries over the entry's name, m_conFace and m_valid, but m_segmentType and
// m_castable, both 1 in the source, come out as 4 and 0. Code that copies a block cannot rely on
// those two until they have been set again.
TEST(SegBlock, CopyLeavesTypesToTheNextSynchronisation) {
    BaseItemSegBlock a;
    SegBlockSegItem* entry = a.m_biSegBlock->insertNew(-1);
    entry->m_name = "S";
    entry->m_conFace = 1;
    entry->m_segmentType = 1;
    entry->m_castable = 1;
    a.m_biSegBlock->m_valid = 1;
    BaseItemSegBlock b;
    b = a;
    ASSERT_EQ(b.m_biSegBlock->m_count, 1);
    EXPECT_EQ(b.m_biSegBlock->m_valid, 1);
    EXPECT_STREQ(b.m_biSegBlock->m_items[0]->m_name.text(), "S");
    EXPECT_EQ(b.m_biSegBlock->m_items[0]->m_conFace, 1);
    EXPECT_EQ(b.m_biSegBlock->m_items[0]->m_segmentType, 4);
    EXPECT_EQ(b.m_biSegBlock->m_items[0]->m_castable, 0);
    AIStringList names;
    a.m_name = "SB";
    a.appendSubItemNames(&names, 2, 1);
    a.appendSubItemNames(&names, 2, 0);
    a.appendSubItemNames(&names, 3, 1);
    EXPECT_EQ(tnitem::lines(names), std::vector<std::string>{"SB"});
}

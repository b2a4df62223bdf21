// Segment groups: casting sequences from the precast types, the report, point records and renames, the group
// sketch with its connection points and tendons, and the stored form.
#include "ai_report.h"
#include "ai_stringlist.h"
#include "bridge/tests/tn_grouptest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tngroup;

namespace {

// One segment per precast type (air gaps as 'A'), each in its own entry of group "G".
ProjBaseItem* chainGroup(TirNakProject& project, const std::vector<int>& types) {
    // Returns the group before any calculation has run; callers run preCalcProject themselves, so
    // a log capture can start first. The number in a segment's name is its entry number counted
    // from 1: types[2] becomes S3.
    addSection(project);
    std::vector<Entry> entries;
    // Six names are the limit: a seventh type would read past the end of the array.
    static const char* const names[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] < 0)
            addSegment(project, names[i], TNPrecastType_Base, "1", TNSegmentType_AirGap);
        else
            addSegment(project, names[i], types[i]);
        entries.push_back({names[i], "", ""});
    }
    return addGroup(project, "G", entries);
}

// Collects one column's cell texts, row by row, over all tables of the report. A second table with
// rows would append to the same list, so the expected lists below also require that there is none.
std::vector<std::string> tableColumn(const AiReport& report, int column) {
    std::vector<std::string> out;
    for (const AiReportItem& item : report.m_items)
        if (item.m_kind == AiReportItem_Table)
            for (int r = 0; r < item.m_table.m_rowCount; ++r)
                out.push_back(item.m_table.cell(r, column)->m_text.text());
    return out;
}

const int B = TNPrecastType_Base, MS = TNPrecastType_MatchStart, ME = TNPrecastType_MatchEnd,
          MB = TNPrecastType_MatchBoth, MA = TNPrecastType_MatchAuto, AG = -1;

} // namespace

TEST(SegGroupCastSeq, SequencesFromThePrecastTypes) {
    struct Case {
        const char* what;
        std::vector<int> types;
        const char* text;
    };
    // The numbers in brackets are entries counted from 1, in casting order. With the base as entry
    // 3 of 5, casting runs outwards both ways and 3 opens both sequences. A match-both segment
    // between two bases comes last, as sequence 3, since both neighbours must exist. An air gap
    // cuts the chain: entry 3 appears in no sequence, and 4 is cast against 5. Auto next to one
    // base joins its sequence; between two bases it is an error.
    const std::vector<Case> cases = {
        {"base in the middle",
         {ME, ME, B, MS, MS},
         "Count 2: Seq.1 (3,2,1) type: precast Seq.2 (3,4,5) type: precast "},
        {"one base", {B}, "Count 1: Seq.1 (1) type: precast "},
        {"match both between bases",
         {B, MB, B},
         "Count 3: Seq.1 (1) type: precast Seq.2 (3) type: precast Seq.3 (2) type: precast "},
        {"air gap between chains", {B, MS, AG, ME, B}, "Count 2: Seq.1 (1,2) type: precast Seq.2 (5,4) type: precast "},
        {"auto at the end", {B, MA}, "Count 1: Seq.1 (1,2) type: precast "},
        {"auto between bases", {B, MA, B}, "Bulkhead sequence error"},
        {"two bulkheads meet", {B, MS, ME, B}, "Bulkhead sequence error"},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        ProjBaseItem* group = chainGroup(project, c.types);
        TNLogCapture log;
        project.preCalcProject(true);
        const SegGroupItemList& data = *group->m_biSegGroup;
        EXPECT_EQ(std::string(data.m_castInfo.text()), c.text) << c.what;
        const bool failed = std::string(c.text) == "Bulkhead sequence error";
        EXPECT_EQ(data.m_castSeqs.count() == 0, failed) << c.what;
        EXPECT_EQ(group->m_validState, failed ? BIValidState_Error : BIValidState_Valid) << c.what;
    }
}

TEST(SegGroupCastSeq, ReportNamesTheSequencesOfEverySegment) {
    TirNakProject project;
    ProjBaseItem* group = chainGroup(project, {ME, ME, B, MS, MS});
    project.preCalcProject(true);
    AiReport report;
    group->buildReport(&report, &project.m_projSetting);
    ASSERT_GE(report.m_items.count(), 2);
    EXPECT_STREQ(report.m_items.first()->item.m_text.text(),
                 "Info Casting Sequences: Count 2: Seq.1 (3,2,1) type: precast Seq.2 (3,4,5) type: precast ");
    EXPECT_EQ(tableColumn(report, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(tableColumn(report, 1), (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5"}));
    // Here the number in brackets is the segment's place in the sequence, not an entry number as
    // in the casting info. In Seq.1 (3,2,1) S1 stands third and gets Seq.1 (3), while S3 opens
    // both sequences and lists both.
    EXPECT_EQ(tableColumn(report, 2),
              (std::vector<std::string>{"Seq.1 (3)", "Seq.1 (2)", "Seq.1 (1), Seq.2 (1)", "Seq.2 (2)", "Seq.2 (3)"}));
    AIStringList names;
    group->appendSubItemNames(&names, 2, 0);
    group->appendSubItemNames(&names, 3, 1);
    // Each name is the group's name, a bar and CastSeq with the sequence number counted from 1;
    // the part after the bar is what prepareCastSeqSketch takes.
    EXPECT_EQ(tnitem::lines(names), (std::vector<std::string>{"G|CastSeq1", "G|CastSeq2"}));

    // A group whose sequences failed shows the error and no casting info.
    TirNakProject failing;
    ProjBaseItem* bad = chainGroup(failing, {B, MS, ME, B});
    TNLogCapture log;
    failing.preCalcProject(true);
    AiReport badReport;
    bad->buildReport(&badReport, &failing.m_projSetting);
    EXPECT_STREQ(badReport.m_items.first()->item.m_text.text(), "Info Casting Sequences: Bulkhead sequence error");
    EXPECT_EQ(tableColumn(badReport, 2), (std::vector<std::string>{"", "", "", ""}));
}

// The target gets one segment sketch per index of the named sequence, in casting order. ME, B, MS
// give (2,1) and (2,3), so CastSeq2 holds S2 and then S3.
TEST(SegGroupCastSeq, CastSeqSketchChecksEveryIndex) {
    TirNakProject project;
    ProjBaseItem* group = chainGroup(project, {ME, B, MS});
    project.preCalcProject(true);
    SegGroupItemList& data = *group->m_biSegGroup;
    ASSERT_EQ(data.m_castSeqs.count(), 2);
    SegGroupSketch3D target;
    EXPECT_TRUE(data.prepareCastSeqSketch(AIString("CastSeq2"), &target));
    ASSERT_EQ(target.m_maxSegment, 2);
    EXPECT_STREQ(target.m_segmentSketches[1].m_name.text(), "S3");

    TNLogCapture log;
    // A name without a sequence also clears the target: the two segments from the call before are
    // gone, so the old sketch does not linger after a false result.
    EXPECT_FALSE(data.prepareCastSeqSketch(AIString("CastSeq9"), &target));
    EXPECT_TRUE(log.contains("Warning: BISegGroup::prepareCastSeqSketch !targetIndexList with name 'CastSeq9'"));
    EXPECT_EQ(target.m_maxSegment, 0);
    SegGroupCastSeq* broken = data.m_castSeqs.appendNew();
    // m_indices count from 0, unlike the numbers in the casting info. With three segments the
    // range is 0 to 2, so 2 is S3, while -1 and 3 lie just outside on either side.
    broken->m_indices = {2, -1, 3};
    EXPECT_FALSE(data.prepareCastSeqSketch(AIString("CastSeq4"), &target));
    // Bad indices are logged but do not fail the call. Their slots stay in the target, so
    // positions still match the sequence: three indices give m_maxSegment 3, and slot 1, for -1,
    // has a blank name.
    EXPECT_TRUE(data.prepareCastSeqSketch(AIString("CastSeq3"), &target));
    EXPECT_TRUE(log.contains("prepareCastSeqSketch invalid sugSegment with index -1 at item 'CastSeq3'"));
    EXPECT_TRUE(log.contains("prepareCastSeqSketch invalid sugSegment with index 3 at item 'CastSeq3'"));
    ASSERT_EQ(target.m_maxSegment, 3);
    EXPECT_STREQ(target.m_segmentSketches[0].m_name.text(), "S3");
    EXPECT_TRUE(target.m_segmentSketches[1].m_name.isBlank());
    data.m_castSeqs.appendNew();
    EXPECT_FALSE(data.prepareCastSeqSketch(AIString("CastSeq4"), &target));
    EXPECT_TRUE(log.contains("targetIndexList.size <= 0 with name 'CastSeq4'"));
}

TEST(SegGroup, RecordsFollowTheSegmentsAndBlocks) {
    TirNakProject project;
    addSection(project);
    ProjBaseItem* s1 = addSegment(project, "S1", B);
    addSegment(project, "S2", MS);
    addSegment(project, "S3", MS);
    addBlock(project, "SB", {{"S2", "", ""}, {"S3", "", ""}});
    ProjBaseItem* group = addGroup(project, "G", {{"S1", "", ""}, {"SB", "", ""}, {"missing", "", ""}});
    project.preCalcProject(true);
    SegGroupItemList& data = *group->m_biSegGroup;
    TNLogCapture log;
    EXPECT_EQ(data.countValidSegments(&project), -1);
    EXPECT_TRUE(log.contains("Error: BISegGroup::countValidSegments missing item named missing"));
    data.m_items[2]->m_name = "S1";
    // A block counts with all its segments, and a name used twice counts twice: S1 + SB + S1 = 1 +
    // 2 + 1 = 4. The -1 before shows that one unknown name spoils the whole count.
    EXPECT_EQ(data.countValidSegments(&project), 4);
    EXPECT_EQ(data.syncAllWithSegments(&project), 2); // the two tendon faces of the renamed entry
    const SegGroupPointArray& blockTp = data.m_items[1]->m_tpRecords;
    // Two segments with two tendon faces each make four records, ordered by segment: index 2 is
    // the first face of the block's second segment.
    ASSERT_EQ(blockTp.m_count, 4);
    EXPECT_STREQ(blockTp.m_records[2].m_name.text(), "SB2|C/1");

    // A new used face brings one unused record; records with a ReName keep it.
    data.m_items[0]->m_tpRecords.m_records[0].m_reName = "kept";
    useReportPoint(s1, "R1");
    // The result is 1, not a full rebuild as with the pairs of a segment block: existing records
    // stay, so a ReName survives when the segment gains a used face.
    EXPECT_EQ(data.m_items[0]->syncWithSegments(&project), 1);
    ASSERT_EQ(data.m_items[0]->m_rpRecords.m_count, 1);
    EXPECT_EQ(data.m_items[0]->m_rpRecords.m_records[0].m_used, 0);
    EXPECT_STREQ(data.m_items[0]->m_tpRecords.m_records[0].m_reName.text(), "kept");

    // A name that is both a segments item and a block refers to the segments item.
    addBlock(project, "S1", {{"S2", "", ""}, {"S3", "", ""}});
    EXPECT_EQ(data.countValidSegments(&project), 4);

    // A block whose sketch lost step with its entries does not count.
    project.getBaseItem(ProjBaseItem_SegBlock, AIString("SB"))->m_biSegBlock->m_segBlockSketch3D.resize(1);
    EXPECT_EQ(data.countValidSegments(&project), -1);
}

TEST(SegGroup, PointRenames) {
    struct Case {
        const char* name;
        const char* old;
        int entry;
        const char* label;
        int increment;
        bool onlyUnnamed;
        const char* renamed;
    };
    const std::vector<Case> cases = {
        {"SB2|R5", "", 2, "_Sub", 1, false, "SB2_R5_Sub3"},
        {"SB1|T7/1", "", 1, "/", 1, false, "SB1_T7/1/2"},
        {"R", "", 0, "", 0, false, "R"},
        {"R", "old", 0, "_x", 0, true, "old"},
        {"A|B|C", "", 0, "", 1, false, "A_B|C1"},
    };
    for (const Case& c : cases) {
        SegGroupItemList data;
        for (int i = 0; i <= c.entry; ++i)
            data.insertNew(-1)->m_rpRecords.resize(1);
        SegGroupPointRecord& record = data.m_items[c.entry]->m_rpRecords.m_records[0];
        record.m_name = c.name;
        record.m_reName = c.old;
        data.setPointsUsed(0, 1, c.entry);
        EXPECT_EQ(data.m_items[0]->m_rpRecords.m_records[0].m_used, c.entry == 0 ? 1 : 0) << c.name;
        TNPointLabels labels;
        labels.m_label[TNPointLabels_SegGroup] = c.label;
        labels.m_increment[TNPointLabels_SegGroup] = c.increment;
        // The ReName is the name with its first bar turned into an underscore, then the label,
        // then a number. With increment 1 the number is the entry index plus 1: index 2 with label
        // _Sub gives SB2_R5_Sub3. Increment 0 leaves the number out, and A|B|C keeps its second
        // bar. With onlyUnnamed a record that has a ReName is passed over, so old stays instead of
        // R_x. The -1 reaches the record whichever entry holds it.
        data.setPointRenames(0, c.onlyUnnamed, -1, labels);
        EXPECT_STREQ(record.m_reName.text(), c.renamed) << c.name;
    }
}

TEST(SegGroup, SketchPublishesOneConnectionPointPerEntry) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* published; // "name@x*100", or null when the group fails
        const char* error;
    };
    // The segments are 2, 3 and 5 long. S1 and S2 end at 5, giving G9@500; with the block, B1 at
    // the end of S3 lies at 2 + 3 + 5 = 10, giving GB@1000. A block entry can be asked just for
    // names the block publishes: DEF_START belongs to the segments inside it and is not found.
    const std::vector<Case> cases = {
        {"start of a segment", {{"S1", "DEF_START", "G0"}, {"S2", "", ""}}, "G0@0", nullptr},
        {"end of the group", {{"S1", "", ""}, {"S2", "DEF_END", "G9"}}, "G9@500", nullptr},
        {"published by the block", {{"S1", "", ""}, {"SB", "B1", "GB"}}, "GB@1000", nullptr},
        {"blocks publish only their own names",
         {{"S1", "", ""}, {"SB", "DEF_START", "GB"}},
         nullptr,
         "Error: BISegGroup::addToSketch3D countSetXP 0, did not find XP named 'DEF_START' in segment 2"},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        addSection(project);
        addSegment(project, "S1", B, "2");
        addSegment(project, "S2", MS, "3");
        addSegment(project, "S3", MS, "5");
        addBlock(project, "SB", {{"S2", "", ""}, {"S3", "DEF_END", "B1"}});
        ProjBaseItem* group = addGroup(project, "G", c.entries);
        TNLogCapture log;
        project.preCalcProject(true);
        const SegGroupItemList& data = *group->m_biSegGroup;
        const std::vector<std::string> xp = pointNames(data.m_segGroupSketch3D, TNPointKind_XP);
        if (!c.published) {
            EXPECT_EQ(group->m_validState, BIValidState_Error) << c.what;
            EXPECT_TRUE(log.contains(c.error)) << c.what;
            EXPECT_TRUE(xp.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(group->m_validState, BIValidState_Valid) << c.what;
        EXPECT_EQ(xp, std::vector<std::string>{c.published}) << c.what;
        const std::string name(c.published, std::string(c.published).find('@'));
        SegGroupXPLocation location;
        EXPECT_TRUE(data.findXP(AIString(name.c_str()), &location, nullptr)) << c.what;
    }
}

TEST(SegGroup, TendonPointsAndTendons) {
    TirNakProject project;
    addSection(project);
    addSegment(project, "S1", B, "2");
    addSegment(project, "S2", MS, "3");
    addBlock(project, "SB", {{"S2", "", ""}});
    ProjBaseItem* group = addGroup(project, "G", {{"S1", "", ""}, {"SB", "", ""}});
    AiTendon* tendon = group->m_biSegGroup->m_tendonContent.m_intern.insertNewTendon(-1);
    tendon->m_name = "T1";
    tendon->resizePoints(2);
    // A tendon refers to the renamed points of the group, not to the face names: C/1 in entry 1 is
    // C/1/1, and SB1|C/2 in entry 2 is SB1_C/2/2. T1 thus runs from the start of S1 to the end of
    // the block.
    tendon->m_points[0].m_name = "C/1/1";
    tendon->m_points[1].m_name = "SB1_C/2/2";
    project.preCalcProject(true);
    const SegGroupItemList& data = *group->m_biSegGroup;
    // S1 covers 0 to 200 and the block 200 to 500. Two pairs of faces meet at 200, and the entry
    // number at the end of the name tells which side a point belongs to.
    EXPECT_EQ(pointNames(data.m_segGroupSketch3D, TNPointKind_TP),
              (std::vector<std::string>{"C/1/1@0", "C/2/1@200", "SB1_C/1/2@200", "SB1_C/2/2@500"}));
    EXPECT_EQ(group->m_validState, BIValidState_Valid);
    ASSERT_EQ(data.m_segGroupSketch3D.m_polylines.count(), 1);
    EXPECT_STREQ(data.m_segGroupSketch3D.m_polylines.first()->item.m_name.text(), "T1");
    EXPECT_STREQ(data.m_segGroupSketch3D.m_name.text(), "G");

    // The editor's sketch leaves the tendons out and the group not valid.
    group->m_biSegGroup->resolveTendonFormulas(&project, true);
    EXPECT_EQ(data.m_valid, 0);
    EXPECT_EQ(data.m_segGroupSketch3D.m_maxSegment, 2);
    EXPECT_EQ(data.m_segGroupSketch3D.m_polylines.count(), 0);

    // Match-cast faces that already agree with their bulkhead neighbour stay; the entry's record gives the flags.
    const SegmentSketch3D& first = data.m_segGroupSketch3D.m_segmentSketches[0];
    EXPECT_EQ(first.m_faceFlag[0], 1);
    EXPECT_EQ(first.m_faceFlag[1], 1);
    EXPECT_EQ(data.m_castInfoRecords.getSegBySegGroupItemIndex(0), &data.m_castInfoRecords.m_records[0]);
    // Entry 1 is a block, and no record is found by its index; -1 also gives null, so callers have
    // to check the result.
    EXPECT_EQ(data.m_castInfoRecords.getSegBySegGroupItemIndex(1), nullptr);
    EXPECT_EQ(data.m_castInfoRecords.getSegBySegGroupItemIndex(-1), nullptr);
}

TEST(SegGroup, StoredFormCopyAndCountsFromFiles) {
    BaseItemSegGroup a;
    SegGroupItemList& data = *a.m_biSegGroup;
    SegGroupItem* entry = data.insertNew(-1);
    entry->m_name = "S1";
    entry->m_xpName = "DEF_START";
    entry->m_xpReName = "G0";
    entry->m_tpRecords.resize(1);
    entry->m_tpRecords.m_records[0].m_name = "C/1";
    entry->m_tpRecords.m_records[0].m_used = 1;
    entry->m_tpRecords.m_records[0].m_reName = "C/1/1";
    data.m_tendonContent.m_extern.insertNewTendon(-1)->m_name = "E1";
    const std::string text = tnitem::flat(tncs::written(data, "SegGroup"));
    EXPECT_EQ(text.substr(0, text.find("<TendonContent")),
              "<SegGroup CountSegItem='1'><BiSegItem Name='S1' XPName='DEF_START' XPReName='G0'>"
              "<BiSegGroupRpDataArray Count='0'/><BiSegGroupTpDataArray Count='1'>"
              "<BiSegGroupTPData Name='C/1' Used='1' ReName='C/1/1'/></BiSegGroupTpDataArray></BiSegItem>");
    SegGroupItemList read;
    tncs::read(read, text);
    EXPECT_EQ(tnitem::flat(tncs::written(read, "SegGroup")), text);
    EXPECT_EQ(read.m_tendonContent.m_extern.m_count, 1);

    data.m_castInfo = "info";
    data.m_castInfoRecords.resize(1);
    data.m_castInfoRecords.m_records[0].m_segmentType = TNSegmentType_InSitu;
    data.m_castInfoRecords.m_records[0].m_entryIndex = 0;
    data.m_castInfoRecords.m_records[0].m_segName = "S1";
    data.m_castSeqs.appendNew();
    BaseItemSegGroup b;
    // Entries, tendons, m_castInfo and the info records are copied, the sequences are not. The
    // copied record comes out with m_entryIndex -1 instead of 0, so it is no longer tied to its
    // entry.
    b = a;
    const SegGroupItemList& copy = *b.m_biSegGroup;
    EXPECT_STREQ(copy.m_items[0]->m_xpReName.text(), "G0");
    EXPECT_STREQ(copy.m_castInfo.text(), "info");
    EXPECT_EQ(copy.m_castSeqs.count(), 0);
    EXPECT_EQ(copy.m_tendonContent.m_extern.m_count, 1);
    ASSERT_EQ(copy.m_castInfoRecords.m_count, 1);
    EXPECT_EQ(copy.m_castInfoRecords.m_records[0].m_castable, 1);
    EXPECT_EQ(copy.m_castInfoRecords.m_records[0].m_entryIndex, -1);

    for (const char* c : {"<SegGroup CountSegItem='-2'><BiSegItem Name='A'/></SegGroup>",
                          "<SegGroup CountSegItem='5'><BiSegItem Name='A'><BiSegGroupRpDataArray Count='4'>"
                          "<BiSegGroupRPData Name='R'/></BiSegGroupRpDataArray></BiSegItem></SegGroup>"}) {
        SegGroupItemList counted;
        tncs::read(counted, c);
        EXPECT_LE(counted.m_count, 1) << c;
        // An entry loaded from the first text would have no records and fail the check for one, so
        // the count of -2 has to load none. In the second text the counts 5 and 4 shrink to the
        // one element present.
        if (counted.m_count == 1) {
            EXPECT_EQ(counted.m_items[0]->m_rpRecords.m_count, 1) << c;
        }
    }
}

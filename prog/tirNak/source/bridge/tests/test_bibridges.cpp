// Bridge data: names of casting sequences and segments, sub-item names, group sketches for the diagrams, the
// stored form with its counts, and a whole project with blocks, groups and a bridge through the project file.
#include "ai_stringlist.h"
#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_grouptest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tngroup;

namespace {

// The indices are places in the group's cast info records, counted from 0, in casting order.
void addSeq(SegGroupItemList& group, const std::vector<int>& indices, int type = 0) {
    SegGroupCastSeq* seq = group.m_castSeqs.appendNew();
    seq->m_indices = indices;
    seq->m_type = type;
}

std::vector<std::string> seqNames(const BridgesSegGroupItem& entry) {
    std::vector<std::string> out;
    for (const BridgeCastSeq& seq : entry.m_castSeqs)
        out.push_back(seq.m_name.text());
    return out;
}

// Joins each name with its reference as "name<reference", so that one comparison checks both.
std::vector<std::string> renames(const BridgesSegGroupItem& entry) {
    std::vector<std::string> out;
    for (const BridgeSegRename& r : entry.m_segRenames)
        out.push_back(std::string(r.m_name.text()) + "<" + r.m_refName.text());
    return out;
}

std::string written(const BIBridges& bridge) {
    return tnitem::flat(tncs::written(bridge, "Bridges"));
}

} // namespace

// With setting 1 a name holds the number of the base segment and the direction. {4, 3, 2} runs
// down from base 4 and {4, 5} up from the same one, hence B1D and B1U; {9} starts at a new base,
// hence B2U. Setting 0 numbers the sequences straight through. A sequence of one segment counts as
// going up in both.
TEST(BridgeNames, CastingSequencesByTheProjectSetting) {
    SegGroupItemList group;
    addSeq(group, {4, 3, 2});
    addSeq(group, {4, 5});
    addSeq(group, {9}, 1);
    struct Case {
        int setting;
        std::vector<std::string> names;
    };
    for (const Case& c : std::vector<Case>{{1, {"B1D", "B1U", "B2U"}}, {0, {"CSD_1", "CSU_2", "CSU_3"}}}) {
        TirNakProject project;
        project.m_projSetting.m_namBriCastSeq = c.setting;
        BridgesSegGroupItem entry;
        entry.syncCastSeqNames(&group, &project, false);
        EXPECT_EQ(seqNames(entry), c.names) << c.setting;
        EXPECT_EQ(entry.m_castSeqs[2].m_type, 1);
        // With the same number of sequences only indices and types follow the group.
        entry.m_castSeqs[0].m_name = "mine";
        // Emptied so that the next sync has to bring the indices back, while the name "mine" has
        // to survive it.
        entry.m_castSeqs[0].m_indices.clear();
        entry.syncCastSeqNames(&group, &project, false);
        EXPECT_EQ(entry.m_castSeqs[0].m_name, "mine");
        EXPECT_EQ(entry.m_castSeqs[0].m_indices, (std::vector<int>{4, 3, 2}));
        // The forced sync replaces the name given by hand, although the number of sequences is
        // unchanged.
        entry.syncCastSeqNames(&group, &project, true);
        EXPECT_EQ(seqNames(entry), c.names) << c.setting;
    }
}

// Covers where a segment's name comes from: its place in a casting sequence if it has one,
// otherwise its type and a running number within that type. The two settings differ only for
// segments that follow the base in a sequence, where setting 1 puts the segment's own name in
// front.
TEST(BridgeNames, SegmentsByTheirPlaceInTheSequences) {
    TirNakProject project;
    addSection(project);
    addSegment(project, "S1", TNPrecastType_MatchEnd);
    addSegment(project, "S2", TNPrecastType_Base);
    addSegment(project, "S3", TNPrecastType_MatchStart);
    addSegment(project, "AG", TNPrecastType_Base, "1", TNSegmentType_AirGap);
    addSegment(project, "P", TNPrecastType_MatchBoth);
    addSegment(project, "I", TNPrecastType_Base, "1", TNSegmentType_InSitu);
    addSegment(project, "W", TNPrecastType_Base, "1", TNSegmentType_WetJoint);
    SegGroupItemList group;
    // X has no segment in the project and is named by its place in the group, counted from 1:
    // index 7 gives X_Seg8. P stands twice and shows the running number, PreCast1 and PreCast2.
    const char* names[] = {"S1", "S2", "S3", "AG", "P", "I", "W", "X", "P"};
    group.m_castInfoRecords.resize(9);
    for (int i = 0; i < 9; ++i)
        group.m_castInfoRecords.m_records[i].m_segName = names[i];
    // Both sequences start at index 1, so S2 is their common base and becomes B1. S1 is second in
    // the first sequence, CSD_1_2, and S3 second in the other, CSU_2_2.
    addSeq(group, {1, 0});
    addSeq(group, {1, 2});
    struct Case {
        int setting;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {0,
         {"CSD_1_2<S1", "S2_B1<S2", "CSU_2_2<S3", "AG_A1<AG", "P_PreCast1<P", "I_IS1<I", "W_W1<W", "X_Seg8<X",
          "P_PreCast2<P"}},
        {1,
         {"S1_CSD_1_2<S1", "S2_B1<S2", "S3_CSU_2_2<S3", "AG_A1<AG", "P_PreCast1<P", "I_IS1<I", "W_W1<W", "X_Seg8<X",
          "P_PreCast2<P"}},
    };
    for (const Case& c : cases) {
        project.m_projSetting.m_namBriSegment = c.setting;
        BridgesSegGroupItem entry;
        // The sequences come first, as the expected segment names contain theirs: CSD_1_2 is the
        // second segment of CSD_1.
        entry.syncCastSeqNames(&group, &project, false);
        entry.syncSegmentNames(&group, &project, false);
        EXPECT_EQ(renames(entry), c.names) << c.setting;
        // Same count, not forced: names stay, RefNames follow the group.
        group.m_castInfoRecords.m_records[8].m_segName = "S3";
        entry.syncSegmentNames(&group, &project, false);
        EXPECT_EQ(renames(entry)[8], "P_PreCast2<S3");
        // The group is shared by both cases, so the changed record is set back before the next
        // one.
        group.m_castInfoRecords.m_records[8].m_segName = "P";
    }
}

// The lookups that offer parts of a bridge by name: groups and sequences joined by bars, sequences
// filtered by type, and tendons.
TEST(BridgeNames, SubItemsTriplesAndTendons) {
    BaseItemBridges item;
    item.m_name = "BR";
    BIBridges& bridge = *item.m_biBridges;
    bridge.m_segGroupList.resize(2);
    bridge.m_segGroupList.m_items[0]->m_name = "G1";
    bridge.m_segGroupList.m_items[1]->m_name = "G2";
    bridge.m_segGroupList.m_items[0]->m_castSeqs.resize(2);
    bridge.m_segGroupList.m_items[0]->m_castSeqs[0].m_name = "B1D";
    bridge.m_segGroupList.m_items[0]->m_castSeqs[1].m_name = "B1U";
    bridge.m_segGroupList.m_items[0]->m_castSeqs[1].m_type = 1;
    AIStringList names;
    item.appendSubItemNames(&names, 3, 0);
    item.appendSubItemNames(&names, 2, 1);
    // G2 has no casting sequences, so it adds its own name and nothing below it.
    EXPECT_EQ(tnitem::lines(names), (std::vector<std::string>{"BR|G1", "BR|G1|B1D", "BR|G1|B1U", "BR|G2"}));
    TNBridgeCastSeqTripleList triples;
    // Asks for type 1, which B1U alone was given, so B1D drops out.
    bridge.appendCastSeqTriples(&triples, item.m_name, 1);
    ASSERT_EQ(triples.count(), 1);
    EXPECT_EQ(triples.first()->item.m_castSeq, "B1U");
    EXPECT_EQ(triples.first()->item.m_group, "G1");
    // The tendon names come from the polylines of the bridge's sketch; no tendon is entered in the
    // bridge itself here.
    bridge.m_bridgeSketch3D.m_polylines.appendNew()->m_name = "T1";
    TNBridgeTendonPairList pairs;
    bridge.appendTendonNames(&pairs, item.m_name);
    ASSERT_EQ(pairs.count(), 1);
    EXPECT_EQ(pairs.first()->item.m_tendon, "T1");
    EXPECT_EQ(pairs.first()->item.m_bridge, "BR");
}

// One sequence mixes good and bad indices, another has only a bad one. A bad index leaves its slot
// blank and is logged, while the call fails only if no index of the sequence can be used or a name
// is not found.
TEST(BridgeSketch, GroupSketchesForTheDiagramsCheckEveryIndex) {
    BIBridges bridge;
    bridge.m_segGroupList.resize(1);
    BridgesSegGroupItem& entry = *bridge.m_segGroupList.m_items[0];
    entry.m_name = "G1";
    entry.m_castSeqs.resize(2);
    entry.m_castSeqs[0].m_name = "B1U";
    // With three segments in the sketch the valid indices are 0 to 2, so 7 and -1 miss on either
    // side.
    entry.m_castSeqs[0].m_indices = {2, 7, -1, 0};
    entry.m_castSeqs[1].m_name = "bad";
    // 3 is the first index past the end, and as the only one it leaves the sequence without any
    // segment.
    entry.m_castSeqs[1].m_indices = {3};
    // The sketch has two groups and the bridge's list only one, which is what brings up the G2
    // message further down.
    bridge.m_bridgeSketch3D.resize(2);
    bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_name = "G1";
    bridge.m_bridgeSketch3D.m_segGroupSketches[0].resize(3);
    bridge.m_bridgeSketch3D.m_segGroupSketches[1].m_name = "G2";
    for (int s = 0; s < 3; ++s)
        bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[s].m_name = ("S" + std::to_string(s)).c_str();

    TNLogCapture log;
    SegGroupSketch3D result;
    // Without a sequence name the whole group is returned, with all three segments.
    EXPECT_TRUE(bridge.prepareSegGroupSketch(AIString("G1"), &result));
    EXPECT_EQ(result.m_maxSegment, 3);
    EXPECT_FALSE(bridge.prepareSegGroupSketch(AIString("G9"), &result));
    EXPECT_TRUE(log.contains("Warning: BIBridges::prepareSegGroupSketch did not find segGroup named G9"));

    EXPECT_TRUE(bridge.prepareSegGroupSketch(AIString("G1"), AIString("B1U"), &result));
    // The result keeps one slot for each index, so positions still match the sequence: S2 in slot
    // 0, a blank in slot 1 and S0 in slot 3.
    ASSERT_EQ(result.m_maxSegment, 4);
    EXPECT_EQ(result.m_name, "G1");
    EXPECT_EQ(result.m_segmentSketches[0].m_name, "S2");
    EXPECT_TRUE(result.m_segmentSketches[1].m_name.isBlank());
    EXPECT_EQ(result.m_segmentSketches[3].m_name, "S0");
    EXPECT_TRUE(log.contains("segIndex(7) out of bounds(3), castSeqName 'B1U' groupName 'G1'"));
    EXPECT_TRUE(log.contains("segIndex(-1) out of bounds(3), castSeqName 'B1U' groupName 'G1'"));
    EXPECT_FALSE(bridge.prepareSegGroupSketch(AIString("G1"), AIString("bad"), &result));
    EXPECT_FALSE(bridge.prepareSegGroupSketch(AIString("G1"), AIString("none"), &result));
    EXPECT_TRUE(log.contains("castSeq == NULL, castSeqName 'none' groupName 'G1'"));
    // G2 is found in the sketch at index 1, but the list holds a single group, so there is no
    // entry to take sequences from.
    EXPECT_FALSE(bridge.prepareSegGroupSketch(AIString("G2"), AIString("B1U"), &result));
    EXPECT_TRUE(log.contains("iSegGroup >= m_segGroupList.m_count, groupName 'G2'"));
    // G9 is not in the sketch either, so the search by name already fails, with a different
    // message.
    EXPECT_FALSE(bridge.prepareSegGroupSketch(AIString("G9"), AIString("B1U"), &result));
    EXPECT_TRUE(log.contains("did not fine segGroup named G9"));
}

// A stored count can lower the number of entries read but not raise it above the elements present,
// and a negative count gives none. Attributes that are absent leave the defaults the first case
// shows.
TEST(BridgeFile, ReadingKeepsDefaultsAndHoldsCountsToTheFile) {
    struct Case {
        const char* what;
        const char* xml;
        int groups;
        int connects;
        int rows;
        int jointDirs;
        int variLen;
        int consider;
        const char* factor;
    };
    // In the second case a count of 1 drops the second group, and CountConnect 5 with one
    // ConnectInfo gives one connection. JointDirData has no count and takes both of its items.
    // VariLenType depends on upper and lower case: 'Absolute' gives 1, 'absolute' gives 0.
    const std::vector<Case> cases = {
        {"nothing", "<Bridges/>", 0, 0, 0, 0, 0, 1, "1"},
        {"surplus groups ignored",
         "<Bridges CountSegGroupItem='1' VariLenType='Absolute' ConsiderPreCamber='0'><BiSegGroupItem Name='a' "
         "CountConnect='5'><ConnectInfo AxisRefPosName='P'/></BiSegGroupItem><BiSegGroupItem Name='b'/>"
         "<JointDirData><Item SegA='x'/><Item/></JointDirData></Bridges>",
         1, 1, 0, 2, 1, 0, "1"},
        {"negative counts",
         "<Bridges CountSegGroupItem='-4' VariLenType='absolute'><BiSegGroupItem/><PreCamber Count='-2'>"
         "<TNParam/><Factor FormulaDX='2'/></PreCamber></Bridges>",
         0, 0, 0, 0, 0, 1, "2"},
        {"more rows than present",
         "<Bridges><PreCamber Count='9' TypeSystem='LocAxPlan'><TNParam FormulaDX='d' Station='12.5'/></PreCamber>"
         "</Bridges>",
         0, 0, 1, 0, 0, 1, "1"},
    };
    for (const Case& c : cases) {
        BIBridges bridge;
        // A mark to tell whether the factor was written: a PreCamber element sets it, to 1 if it
        // names no factor, and without the element the mark must remain.
        bridge.m_preCamber.m_factor[0].m_text = "old";
        tncs::read(bridge, c.xml);
        EXPECT_EQ(bridge.m_segGroupList.m_count, c.groups) << c.what;
        // Without a group there is no entry to look into, so the connects column counts only for
        // cases that read one.
        if (c.groups > 0) {
            EXPECT_EQ(static_cast<int>(bridge.m_segGroupList.m_items[0]->m_connections.size()), c.connects) << c.what;
        }
        EXPECT_EQ(bridge.m_preCamber.m_count, c.rows) << c.what;
        EXPECT_EQ(bridge.m_jointDirData.m_count, c.jointDirs) << c.what;
        EXPECT_EQ(bridge.m_variLenType, c.variLen) << c.what;
        EXPECT_EQ(bridge.m_considerPreCamber, c.consider) << c.what;
        // The blank after the name matters, as the attribute ConsiderPreCamber='0' would match
        // without it, in a case that has no PreCamber element.
        const bool hasPreCamber = std::string(c.xml).find("PreCamber ") != std::string::npos;
        EXPECT_STREQ(bridge.m_preCamber.m_factor[0].m_text.text(), hasPreCamber ? c.factor : "old") << c.what;
    }
}

namespace {

// A project with a block, a group of a segment and the block with an internal tendon, and a bridge using all
// three global lists, precamber rows and joint-direction requests.
void fillProject(TirNakProject& project) {
    ProjBaseItem* axis = tnitem::add(project, ProjBaseItem_Axis, "AX");
    tnitem::fillRows(axis->m_biAxis->m_stationData.m_stationPositions, {{"P1", "10"}, {"P2", "20"}});
    addSection(project);
    ProjBaseItem* s1 = addSegment(project, "S1", TNPrecastType_Base, "2");
    addSegment(project, "S2", TNPrecastType_MatchStart, "3");
    addSegment(project, "S3", TNPrecastType_MatchStart, "4");
    // The segments are calculated before a report point is used on S1 and before the block and the
    // group are put together from them.
    project.preCalcProject(true);
    useReportPoint(s1, "R1");
    // Names are handed up level by level: the end of S3 becomes BE in the block, and BE becomes GE
    // in the group. The lookups test at the end relies on these names.
    addBlock(project, "SB", {{"S2", "", ""}, {"S3", "DEF_END", "BE"}});
    ProjBaseItem* group = addGroup(project, "G", {{"S1", "DEF_START", "GS"}, {"SB", "BE", "GE"}});
    AiTendon* tendon = group->m_biSegGroup->m_tendonContent.m_intern.insertNewTendon(-1);
    tendon->m_name = "T1";
    tendon->m_tendonPropName = "Prop";
    tendon->resizePoints(2);
    tendon->m_points[0].m_name = "C/1/1";
    tendon->m_points[1].m_name = "SB2_C/2/2";
    // Calculates again now that the block and the group exist. This also gives the group its
    // casting sequences, which are not entered by hand anywhere here and are read by the two syncs
    // below.
    project.preCalcProject(true);
    group->m_biSegGroup->setPointsUsed(0, 1, -1);
    group->m_biSegGroup->setPointRenames(0, true, -1, project.m_projSetting.m_pointLabels);

    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Bridges, "BR");
    BIBridges& bridge = *item->m_biBridges;
    bridge.m_axisName = "AX";
    bridge.m_variLenType = 1;
    bridge.m_segGroupList.resize(1);
    BridgesSegGroupItem& entry = *bridge.m_segGroupList.m_items[0];
    // The entry's own name differs from the name of the group it refers to, so a mix-up of the two
    // would show.
    entry.m_name = "G_1";
    entry.m_refName = "G";
    entry.m_connections.resize(2);
    entry.m_connections[0].m_axisRefPosName = "P1";
    entry.m_connections[0].m_segGConPoiName = "GS";
    entry.m_connections[1].m_axisRefPosName = "P2";
    entry.m_connections[1].m_segGConPoiName = "GE";
    // Sequences before segments, as the segment names contain the sequence names, here CSU_1 in
    // CSU_1_2.
    entry.syncCastSeqNames(group->m_biSegGroup, &project, true);
    entry.syncSegmentNames(group->m_biSegGroup, &project, true);
    bridge.m_tendonContent.m_extern.insertNewTendon(-1)->m_name = "E1";
    // The values from here on sit at different indices of their arrays and differ from one
    // another, so one that is lost or lands in the wrong place changes the document compared after
    // reading.
    bridge.m_preCamber.resize(2);
    bridge.m_preCamber.m_rows[0].m_formula[0].m_text = "0.01";
    bridge.m_preCamber.m_rows[1].m_formula[5].m_text = "b * 2";
    bridge.m_preCamber.m_rows[1].m_station = 12.25;
    bridge.m_preCamber.m_rows[1].m_segNamePre = "G_1_S1";
    bridge.m_preCamber.m_rows[1].m_segNamePost = "-";
    bridge.m_preCamber.m_typeSystem = BridgePreCamberSystem_LocAx3D;
    bridge.m_preCamber.m_transRot = 1;
    bridge.m_preCamber.m_factor[2].m_text = "1.5";
    bridge.m_preCamber.m_centOffset[1].m_text = "0.3";
    BridgeGlobItem* point = bridge.m_globItems.m_globPoints.appendNew();
    point->m_name = "GP";
    point->m_group = "G_1";
    point->m_point[2].m_text = "4";
    BridgeGlobItem* line = bridge.m_globItems.m_globLines.appendNew();
    line->m_name = "GL";
    line->m_point[5].m_text = "7";
    BridgeGlobItem* target = bridge.m_globItems.m_targLines.appendNew();
    target->m_name = "TL";
    target->m_spName = "SP1";
    bridge.m_globItems.m_refAng[2].m_text = "90";
    bridge.m_globItems.m_inputWithPrecamber = 1;
    bridge.m_jointDirData.resize(1);
    bridge.m_jointDirData.m_records[0].m_text[3] = "CpB";
    // Has to come last, since it walks the item lists as they stand and an item added later would
    // get no entry.
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
            project.m_folderRoots[type].ensureItemEntry(node->m_item->m_name);
}

} // namespace

// Writes the project, reads it into a second one and writes that again. The two documents are
// compared as text, after a recalculation has restored what is stored but not read back.
TEST(BridgeFile, ProjectWithBlocksGroupsAndABridgeRoundTrips) {
    TirNakProject project;
    fillProject(project);
    ProjBaseItem* group = project.getBaseItem(ProjBaseItem_SegGroup, AIString("G"));
    ASSERT_EQ(group->m_validState, BIValidState_Valid);
    ASSERT_EQ(group->m_biSegGroup->m_castSeqs.count(), 1);
    const BridgesSegGroupItem& entry =
        *project.getBaseItem(ProjBaseItem_Bridges, AIString("BR"))->m_biBridges->m_segGroupList.m_items[0];
    // The one sequence runs over all three segments, two of them from the block. S1 is its base,
    // and S2 and S3 are second and third, hence CSU_1_2 and CSU_1_3.
    EXPECT_EQ(seqNames(entry), std::vector<std::string>{"CSU_1"});
    EXPECT_EQ(renames(entry), (std::vector<std::string>{"S1_B1<S1", "CSU_1_2<S2", "CSU_1_3<S3"}));
    const std::string first = tnitem::document(project);
    // The index list of the sequence is written, with 2 as its last entry, although reading
    // ignores it further down.
    EXPECT_NE(first.find("<PrimIntListItem Value='2'/>"), std::string::npos);

    TirNakProject read;
    AIString message;
    ASSERT_TRUE(tnitem::open(read, first, message)) << message.text();
    BIBridges& bridge = *read.getBaseItem(ProjBaseItem_Bridges, AIString("BR"))->m_biBridges;
    BridgesSegGroupItem& readEntry = *bridge.m_segGroupList.m_items[0];
    ASSERT_EQ(readEntry.m_castSeqs.size(), 1u);
    EXPECT_TRUE(readEntry.m_castSeqs[0].m_indices.empty()); // not read, by design
    // The group's next build brings the index lists back, and the document is the same again.
    read.preCalcProject(true);
    ProjBaseItem* readGroup = read.getBaseItem(ProjBaseItem_SegGroup, AIString("G"));
    // Not forced: the number of sequences is the same, so the names read from the document stay
    // and just the indices and types are filled in.
    readEntry.syncCastSeqNames(readGroup->m_biSegGroup, &read, false);
    EXPECT_EQ(readEntry.m_castSeqs[0].m_indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tnitem::document(read), first);

    // A copy of the bridge item carries everything but its results.
    ProjBaseItem* copy = tnitem::add(read, ProjBaseItem_Bridges, "BR");
    *copy = *read.getBaseItem(ProjBaseItem_Bridges, AIString("BR"));
    EXPECT_EQ(written(*copy->m_biBridges), written(bridge));
}

// A text where a number belongs fails the whole read instead of counting as 0. The cases put it in
// a count, in a flag deep inside a segment item and in a station, and the message has to name the
// list, the element with its place counted from 1, and its name.
TEST(BridgeFile, NonNumericCountsFailTheProjectRead) {
    struct Case {
        const char* xml;
        const char* where;
    };
    const Case cases[] = {
        {"<TirNakProject Name='P'><AllBridges><Bridges Name='B' CountSegGroupItem='two'/></AllBridges>"
         "</TirNakProject>",
         "AllBridges/Bridges no. 1 (Name 'B')"},
        {"<TirNakProject Name='P'><AllSegGroup><SegGroup Name='G' CountSegItem='1'><BiSegItem Name='S'>"
         "<BiSegGroupRpDataArray Count='1'><BiSegGroupRPData Used='yes'/></BiSegGroupRpDataArray></BiSegItem>"
         "</SegGroup></AllSegGroup></TirNakProject>",
         "AllSegGroup/SegGroup no. 1 (Name 'G')"},
        {"<TirNakProject Name='P'><AllSegBlock><SegBlock Name='K' CountSegItem='x'/></AllSegBlock></TirNakProject>",
         "AllSegBlock/SegBlock no. 1 (Name 'K')"},
        {"<TirNakProject Name='P'><AllBridges><Bridges Name='B'><PreCamber Count='1'><TNParam Station='s'/>"
         "</PreCamber></Bridges></AllBridges></TirNakProject>",
         "AllBridges/Bridges no. 1 (Name 'B')"},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        TNLogCapture log;
        AIString message;
        EXPECT_FALSE(tnitem::open(project, c.xml, message)) << c.xml;
        EXPECT_NE(std::string(message.text()).find(c.where), std::string::npos) << message.text();
        // A failed read leaves no items behind, in any list, even if the faulty element is the
        // only one of its type.
        for (int type = 0; type < ProjBaseItem_Max; ++type)
            EXPECT_EQ(project.m_itemLists[type].m_count, 0) << type;
    }
}

// Checks the name lists against the project from fillProject. Most calls replace the list they are
// given, so the expected values hold the names of the last call and not a growing collection.
TEST(ProjectLookups, NamesOfPointsSegmentsAndStations) {
    TirNakProject project;
    fillProject(project);
    AIStringList list;
    // An entry left from before, which has to be gone after the first lookup. That lookup also
    // shows that the text after the bar does not keep the axis AX from being found.
    list.append("stale", -1);
    project.getAxisStationPosNames(&list, AIString("AX|side"));
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"P1", "P2"}));
    project.getSegGroupXPNames(&list, AIString("G"));
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"GS", "GE"}));
    // An unknown group leaves the list as it was, so the names of G are still there.
    project.getSegGroupXPNames(&list, AIString("none"));
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"GS", "GE"}));
    list.clear();
    project.getConnectionPointNames(&list, AIString("S1"));
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"DEF_START", "DEF_END"}));
    // There is no clear before this call: the names of S1 have to disappear by the call itself.
    project.getConnectionPointNames(&list, AIString("SB"));
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"BE"}));
    // The flags select levels: 0 for the segments themselves, 1 for blocks and 2 for groups. The
    // group lists three segments for its two items, as the block SB brings in two.
    project.getSegmentNames(&list, tnSegmentLevelFlag(0) | tnSegmentLevelFlag(1) | tnSegmentLevelFlag(2));
    EXPECT_EQ(tnitem::lines(list),
              (std::vector<std::string>{"S1", "S2", "S3", "SB|Seg1", "SB|Seg2", "G|Seg1", "G|Seg2", "G|Seg3"}));
    BIBridges& bridge = *project.getBaseItem(ProjBaseItem_Bridges, AIString("BR"))->m_biBridges;
    // At level 3 the names come from the bridge's sketch, which is filled by hand here. The first
    // of its two segments has no name and is left out of the list.
    bridge.m_bridgeSketch3D.resize(1);
    bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_name = "G_1";
    bridge.m_bridgeSketch3D.m_segGroupSketches[0].resize(2);
    bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[1].m_name = "G_S1_B1";
    project.getSegmentNames(&list, tnSegmentLevelFlag(3));
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"BR|G_1|G_S1_B1"}));
}

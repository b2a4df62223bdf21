// Segments items: the stored form, copies, point lists kept in line with their cross sections, and the names by
// which blocks and groups attach them.
#include "bridge/baseitem_segments.h"
#include "bridge/bisegments.h"
#include "bridge/tests/tn_sectiontest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace tnsec;

namespace {

// Checks segments as data, without recalculating them: what their XML holds, what a copy takes
// over, how point lists follow a cross section, and which names a segment offers. The helpers fill
// a segment with content off the defaults and turn it into text, so that two states can be
// compared as one string. Tests write point lists directly, then let the segment's own calls
// rename, synchronise or search them. Lists are indexed by point kind, and within a point face 0
// is the start and face 1 the end.
void setPoint(BiSegPointDataArray& points, int index, const char* name, const char* startRename,
              const char* endRename) {
    // Grows the list just far enough for the index and never shrinks it. Asking for index 1 of a
    // list of one builds a list of two, with the first entry carried over.
    if (points.m_count <= index) {
        BiSegPointDataArray grown;
        // The whole array is assigned back below, so the new one must have the target's kind
        // before that.
        grown.m_kind = points.m_kind;
        grown.resize(index + 1);
        for (int i = 0; i < points.m_count; ++i)
            grown.m_points[i] = points.m_points[i];
        points = grown;
    }
    // Taken after the growth, because the assignment above replaces the array the reference would
    // point into.
    BiSegPointData& p = points.m_points[index];
    p.m_name = name;
    // A null rename leaves the face unused, while an empty string marks it used with an empty
    // name; the name tests need both. The default flag and the distance of the face are not
    // touched.
    p.m_face[0].m_used = startRename ? 1 : 0;
    p.m_face[0].m_reName = startRename ? startRename : "";
    p.m_face[1].m_used = endRename ? 1 : 0;
    p.m_face[1].m_reName = endRename ? endRename : "";
}

// The text holds only what is stored, so a value the segment type leaves out makes no difference
// in comparisons.
std::string written(const BISegments& seg) {
    tnxml::Doc doc("Segments");
    seg.saveToXml(doc.element);
    return doc.text();
}

// Reads into a fresh segment, so an attribute lost on the way falls back to its default and shows
// up as a different text.
std::string rewritten(const std::string& text) {
    BISegments seg;
    tncs::read(seg, text);
    return written(seg);
}

// One segment of each type with content off the defaults.
void fillSegment(BISegments& seg, int type) {
    seg.m_segmentType = type;
    seg.m_precastType = TNPrecastType_MatchEnd;
    seg.m_defCPDistance.m_text = "0.05";
    // Only in situ segments can take OnSOL here: a precast segment reads it back as secant, and
    // its round trip would then change the text.
    seg.m_segCenterType = type == TNSegmentType_InSitu ? TNSegCenterType_OnSOL : TNSegCenterType_Tangent;
    seg.m_xpZOffset.m_text = "0.3";
    // A symbol instead of a number shows that the typed text itself is kept, not a value worked
    // out from it.
    seg.m_bulkHeadDeg[0].m_text = "G_alpha";
    seg.m_bulkHeadRef[1] = TNBulkHeadRef_SOL;
    seg.m_isLongLine = 1;
    seg.m_isVariableLength = 1;
    seg.m_addAirGapRP = 1;
    seg.m_rpYOffset.m_text = "0.5";
    seg.m_wetJointCS = "CS 'w'";
    seg.m_jointPlanDeg[1].m_text = "2.5";
    seg.m_jointAngleElevType = TNJointElevType_Perpendicular;
    // Air gaps and wet joints get parameters only, with no sub-segments or points.
    if (type == TNSegmentType_AirGap || type == TNSegmentType_WetJoint)
        return;
    BiSubSegItem* sub = addSubSeg(seg, "CS", "2.5");
    sub->m_isVariableLength = 1;
    // One point in each of the five lists, used on the start face only, so both the used and the
    // unused form of a face get written.
    for (int k = 0; k < 5; ++k)
        setPoint(sub->m_points[k], 0, "A", "A_s", nullptr);
    // CP and SP get different distances, 0.2 and 0.3, so that mixing up the two lists would show
    // in the text.
    sub->m_points[TNPointKind_CP].m_points[0].m_face[0].m_isDef = 0;
    sub->m_points[TNPointKind_CP].m_points[0].m_face[0].m_dist.m_text = "0.2";
    sub->m_points[TNPointKind_SP].m_points[0].m_face[0].m_isDef = 0;
    sub->m_points[TNPointKind_SP].m_points[0].m_face[0].m_dist.m_text = "0.3";
    // A sub-segment without points and with a formula as its length.
    addSubSeg(seg, "CS2", "1 + 2");
}

} // namespace

TEST(SegmentsXml, EveryTypeRoundTrips) {
    for (int type = 0; type < 4; ++type) {
        BISegments seg;
        fillSegment(seg, type);
        // Equal texts prove that what was written is read back, but a field that is never written
        // would pass unnoticed. The searches further down therefore look for particular
        // attributes.
        const std::string first = written(seg);
        EXPECT_EQ(rewritten(first), first) << type;
        EXPECT_NE(first.find(std::string("SegmentType='") + tnSegmentTypeXmlName(type) + "'"), std::string::npos);
    }
    // What each type stores beyond the common parameters.
    BISegments precast;
    fillSegment(precast, TNSegmentType_PreCast);
    const std::string text = written(precast);
    // The SP list keeps its element tag, and its distances like CP's.
    EXPECT_NE(text.find("<unknown Name='A' StartUsed='1' StartIsDef='0' StartDist='0.3' StartReName='A_s' "
                        "EndUsed='0' EndIsDef='1' EndDist='0.0' EndReName=''/>"),
              std::string::npos);
    EXPECT_NE(text.find("<BiSegCPData Name='A' StartUsed='1' StartIsDef='0' StartDist='0.2' StartReName='A_s' "
                        "EndUsed='0' EndIsDef='1' EndDist='0.0' EndReName=''/>"),
              std::string::npos);
    EXPECT_NE(text.find("BulkHeadRefEnd='SOL' IsLongLine='1'"), std::string::npos);
    // fillSegment sets the wet joint section and the end joint angle on every type, so their
    // absence shows that a precast segment leaves them out when saving.
    EXPECT_EQ(text.find("WetJointCS"), std::string::npos);
    EXPECT_EQ(text.find("JointPlanDegEnd"), std::string::npos);

    // Without sub-segments the count is still written, as 0, but no element for an item.
    BISegments empty;
    EXPECT_NE(written(empty).find("CountSubSegItem='0'"), std::string::npos);
    EXPECT_EQ(written(empty).find("BiSubSegItem"), std::string::npos);
}

TEST(SegmentsXml, ReadingNamesAndCounts) {
    // The expected numbers are the raw stored values: a centre type of 0 is secant and 2 is on the
    // SOL, a reference of 0 is SegCL and 1 is SOL.
    struct Case {
        const char* what;
        const char* text;
        int segCenter;
        int refStart;
        int subSegs;
    };
    // The sub-segment count is the smaller of the attribute and the elements present, and at least
    // 0: -3 with one element gives 0, a thousand million with two gives 2, and 1 with two gives 1.
    // Reference names are matched by exact case, so 'sol' is not SOL.
    const std::vector<Case> cases = {
        {"precast on the SOL reads as secant",
         "<Segments SegmentType='PreCast'><Params SegCenterType='OnSOL'/></Segments>", 0, 0, 0},
        {"in situ stays on the SOL", "<Segments SegmentType='InSitu'><Params SegCenterType='OnSOL'/></Segments>", 2, 0,
         0},
        {"reference in other case is SegCL",
         "<Segments SegmentType='PreCast'><Params BulkHeadRefStart='sol'/></Segments>", 0, 0, 0},
        {"reference SOL", "<Segments SegmentType='PreCast'><Params BulkHeadRefStart='SOL'/></Segments>", 0, 1, 0},
        {"negative count", "<Segments CountSubSegItem='-3'><BiSubSegItem Name='X'/></Segments>", 0, 0, 0},
        {"count beyond the children",
         "<Segments CountSubSegItem='1000000000'><BiSubSegItem Name='X'/><BiSubSegItem Name='Y'/></Segments>", 0, 0, 2},
        {"children beyond the count",
         "<Segments CountSubSegItem='1'><BiSubSegItem Name='X'/><BiSubSegItem Name='Y'/></Segments>", 0, 0, 1},
    };
    for (const Case& c : cases) {
        BISegments seg;
        tncs::read(seg, c.text);
        EXPECT_EQ(seg.m_segCenterType, c.segCenter) << c.what;
        EXPECT_EQ(seg.m_bulkHeadRef[0], c.refStart) << c.what;
        EXPECT_EQ(seg.m_subSegs.m_count, c.subSegs) << c.what;
    }
    // Point counts from the file are held to the elements there; SP points read IsDef and Dist where present and
    // keep the defaults where a file has neither.
    BISegments seg;
    // Count='99' over two elements must give two points, and Count='-1' over one element none.
    // Point S has IsDef without Dist, and R has Dist without IsDef, so each shows one value read
    // and one left at its default.
    tncs::read(seg, "<Segments CountSubSegItem='1'><BiSubSegItem Name='X' LengthString='3'>"
                    "<BiSegSpDataArray Count='99'><unknown Name='S' StartUsed='1' StartIsDef='0'/>"
                    "<unknown Name='R' StartUsed='1' StartDist='0.7'/></BiSegSpDataArray>"
                    "<BiSegTpDataArray Count='-1'><BiSegTPData Name='T'/></BiSegTpDataArray>"
                    "</BiSubSegItem></Segments>");
    // Stops the test before the item is dereferenced.
    ASSERT_EQ(seg.m_subSegs.m_count, 1);
    const BiSubSegItem& sub = *seg.m_subSegs.m_items[0];
    EXPECT_EQ(std::string(sub.m_lengthString.m_text.text()), "3");
    ASSERT_EQ(sub.m_points[TNPointKind_SP].m_count, 2);
    const BiSegPointData* sp = sub.m_points[TNPointKind_SP].m_points;
    // S takes IsDef 0 from the text and keeps the distance 0.0; R keeps IsDef 1 although its
    // distance 0.7 was read.
    EXPECT_EQ(sp[0].m_face[0].m_isDef, 0);
    EXPECT_STREQ(sp[0].m_face[0].m_dist.m_text.text(), "0.0");
    EXPECT_EQ(sp[1].m_face[0].m_isDef, 1);
    EXPECT_STREQ(sp[1].m_face[0].m_dist.m_text.text(), "0.7");
    EXPECT_EQ(sp[1].m_face[1].m_isDef, 1);
    EXPECT_EQ(sub.m_points[TNPointKind_TP].m_count, 0);
}

TEST(SegmentsXml, NonNumericIntFailsTheProjectRead) {
    TirNakProject project;
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Segments, "S");
    fillSegment(*item->m_biSegments, TNSegmentType_PreCast);
    project.m_folderRoots[ProjBaseItem_Segments].ensureItemEntry(AIString("S"));
    std::string text = tnitem::document(project);
    const std::string good = "IsLongLine='1'";
    // Must hold before the replacement, since std::string::replace throws when given npos as its
    // position.
    ASSERT_NE(text.find(good), std::string::npos);
    text.replace(text.find(good), good.size(), "IsLongLine='yes'");
    TirNakProject reread;
    AIString message;
    // One bad integer fails the whole read: the message names the Segments part, and no half-read
    // item stays in the list.
    EXPECT_FALSE(tnitem::open(reread, text, message));
    EXPECT_NE(std::string(message.text()).find("Segments"), std::string::npos) << message.text();
    EXPECT_EQ(reread.m_itemLists[ProjBaseItem_Segments].m_count, 0);
}

TEST(SegmentsCopy, EveryFieldOfEveryPrecastType) {
    for (int precast = 0; precast <= TNPrecastType_MatchAuto; ++precast) {
        TirNakProject project;
        ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Segments, "S");
        BISegments& seg = *item->m_biSegments;
        fillSegment(seg, TNSegmentType_PreCast);
        seg.m_precastType = precast;
        // fillSegment sets only the start angle and the end reference, so the other two are filled
        // in here and both faces carry content.
        seg.m_bulkHeadDeg[1].m_text = "12";
        seg.m_bulkHeadRef[0] = TNBulkHeadRef_SOL;
        ProjBaseItem* copy = tnitem::add(project, ProjBaseItem_Segments, "S");
        *copy = *item;
        EXPECT_EQ(written(*copy->m_biSegments), written(seg)) << precast;
        // The stored fields are compared directly as well, because the text comparison would miss
        // a field that saving leaves out.
        EXPECT_EQ(std::string(copy->m_biSegments->m_bulkHeadDeg[0].m_text.text()), "G_alpha") << precast;
        EXPECT_EQ(copy->m_biSegments->m_bulkHeadRef[0], TNBulkHeadRef_SOL) << precast;
        // Match auto only counts its angles and references as 0.
        const bool autoMatch = precast == TNPrecastType_MatchAuto;
        // The accessor gives the value in effect, the field above the stored one; for match auto
        // they differ, and a copy has to keep the stored one.
        EXPECT_EQ(copy->m_biSegments->bulkHeadRef(0), autoMatch ? TNBulkHeadRef_SegCL : TNBulkHeadRef_SOL);
    }
}

TEST(SegmentsPoints, RenamesAndSynchronisation) {
    BISegments seg;
    addSubSeg(seg, "CS", "1");
    BiSubSegItem* second = addSubSeg(seg, "CS", "1");
    setPoint(second->m_points[TNPointKind_TP], 0, "T", "x", "y");
    setPoint(second->m_points[TNPointKind_TP], 1, "U", nullptr, nullptr);
    // Faces are numbered through the whole list, two per sub-segment, so the second one has faces
    // 3 and 4 and T becomes T/3 and T/4. With -1 both faces are named, and with false the names x
    // and y are overwritten. U is unused and stays blank.
    seg.m_subSegs.setPointRenames(TNPointKind_TP, false, -1, AIString("/"));
    EXPECT_EQ(std::string(second->m_points[TNPointKind_TP].m_points[0].m_face[0].m_reName.text()), "T/3");
    EXPECT_EQ(std::string(second->m_points[TNPointKind_TP].m_points[0].m_face[1].m_reName.text()), "T/4");
    EXPECT_TRUE(second->m_points[TNPointKind_TP].m_points[1].m_face[0].m_reName.isBlank());
    // U has to be used on its end face before the next call can name it.
    seg.m_subSegs.setPointsUsed(TNPointKind_TP, 1, 1);
    // Now only the end face is named, and with true an existing name is kept: U gets U4 with the
    // empty separator, while T stays T/4 instead of becoming T4.
    seg.m_subSegs.setPointRenames(TNPointKind_TP, true, 1, AIString(""));
    EXPECT_EQ(std::string(second->m_points[TNPointKind_TP].m_points[1].m_face[1].m_reName.text()), "U4");
    EXPECT_EQ(std::string(second->m_points[TNPointKind_TP].m_points[0].m_face[1].m_reName.text()), "T/4");

    // The cross section flags A and C as CP: a sub-segment holding C renamed keeps it and gains A.
    TirNakProject project;
    addRectangle(project, "CS");
    BISegments synced;
    BiSubSegItem* sub = addSubSeg(synced, "CS", "1");
    setPoint(sub->m_points[TNPointKind_CP], 0, "C", "C_top", nullptr);
    // The cross section has no such point, so synchronising must drop it.
    setPoint(sub->m_points[TNPointKind_CP], 1, "Gone", "G", nullptr);
    setPoint(sub->m_points[TNPointKind_XP], 0, "A", "A_x", nullptr);
    setPoint(sub->m_points[TNPointKind_TP], 0, "C", "C/1", "C/2");
    // Returns 1 when lists had to change, 0 when they already agree, as in the second run below,
    // and -1 when a cross section is not found.
    EXPECT_EQ(synced.syncAllWithCS(&project), 1);
    const BiSegPointDataArray& cp = sub->m_points[TNPointKind_CP];
    ASSERT_EQ(cp.m_count, 2);
    // The list takes the order of the cross section: A comes in first and unused, and C moves from
    // index 0 to 1 together with its rename.
    EXPECT_EQ(std::string(cp.m_points[0].m_name.text()), "A");
    EXPECT_EQ(cp.m_points[0].m_face[0].m_used, 0);
    EXPECT_EQ(std::string(cp.m_points[1].m_face[0].m_reName.text()), "C_top");
    EXPECT_EQ(std::string(sub->m_points[TNPointKind_XP].m_points[0].m_face[0].m_reName.text()), "A_x");
    EXPECT_EQ(synced.syncAllWithCS(&project), 0);

    BiSubSegItem* lost = addSubSeg(synced, "Nowhere", "1");
    TNLogCapture log;
    // One missing cross section is enough for -1, even though the other sub-segment still finds
    // its own. The log names the missing one, and the list stays empty.
    EXPECT_EQ(synced.syncAllWithCS(&project), -1);
    EXPECT_TRUE(log.contains("BiSubSegItem::syncWithCS unable to find CrossSec 'Nowhere'"));
    EXPECT_EQ(lost->m_points[TNPointKind_CP].m_count, 0);
}

TEST(SegmentsNames, ConnectionPointsAndSubItems) {
    BISegments seg;
    addSubSeg(seg, "CS", "1");
    BiSubSegItem* second = addSubSeg(seg, "CS", "1");
    addSubSeg(seg, "CS", "1");
    // A is used on both faces but has an empty end name, which must not appear in the list. B is
    // used on its end face only.
    setPoint(second->m_points[TNPointKind_XP], 0, "A", "XA", "");
    setPoint(second->m_points[TNPointKind_XP], 1, "B", nullptr, "XB");
    AIStringList list;
    seg.appendConnectionPointNames(&list);
    // Three sub-segments have two joints between them, hence DEF_MID1 and DEF_MID2. The order is
    // ends, joints, then renamed points.
    EXPECT_EQ(tnitem::lines(list),
              (std::vector<std::string>{"DEF_START", "DEF_END", "DEF_MID1", "DEF_MID2", "XA", "XB"}));
    // The sub-segments and their points are still there, but an air gap offers only its two ends.
    seg.m_segmentType = TNSegmentType_AirGap;
    // The call appends, so the list has to be emptied first or the old names would remain.
    list.clear();
    seg.appendConnectionPointNames(&list);
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"DEF_START", "DEF_END"}));

    AIString name;
    // The search covers both faces: XB is the end name of B, and the point's own name comes back.
    EXPECT_TRUE(second->m_points[TNPointKind_XP].findByReName(AIString("XB"), &name));
    EXPECT_EQ(std::string(name.text()), "B");
    EXPECT_FALSE(second->m_points[TNPointKind_XP].findByReName(AIString("nope"), &name));

    TirNakProject project;
    ProjBaseItem* gap = tnitem::add(project, ProjBaseItem_Segments, "Gap");
    gap->m_biSegments->m_segmentType = TNSegmentType_AirGap;
    list.clear();
    // With this flag an air gap adds nothing; with 0 it is listed under its item name.
    gap->appendSubItemNames(&list, TNSegmentNameKind_NoAirGaps, 0);
    EXPECT_EQ(list.count(-1), 0);
    gap->appendSubItemNames(&list, 0, 0);
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"Gap"}));
}

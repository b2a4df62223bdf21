// The transfer files tirNak writes, as lumVar reads them: testdata/transfer holds the export of a small project
// (checked byte for byte on tirNak's side) and the export after its axis moved. The casting-yard project built
// from the first holds what the decoded document says; the second is a compatible re-transfer.
#include "ai_container.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "model/cy_transfer.h"
#include "model/tests/cy_transfer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTag = "KorantTransfer_AiEncode";
const char* const kKey = "Bn5Mq9Wd3Zr7Tx1Kv6Py0Hs4Lc8Fg2Dj/Ru5Ea9Ym3Oi7Nt1";

// The directory comes from the environment variable VT_TESTDATA; where it is unset, the path is
// relative to the working directory, so "small-bridge.xtb" becomes
// testdata/transfer/small-bridge.xtb.
std::string testdata(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/transfer/" + name;
}

// The document of a transfer file; its "KorantTransfer" element in `root`.
struct TransferDoc {
    // The member initialisers run before this body, so root is null unless the read below fills it
    // in. A failed open does not stop the constructor: its text stays in error, and the tests
    // check error or root before they use the tree.
    explicit TransferDoc(const char* name) {
        AIStringList lines;
        error = aiOpenContFromFile(&lines, testdata(name).c_str(), kTag, kKey);
        AIStringListCont container(&lines);
        document.reset(readAIXmlDomObjectFromContainer(&root, &container, "KorantTransfer", nullptr, nullptr, nullptr));
    }
    AIString error;
    // Owns the tree for the life of the test. The tag pointers the tests collect are plain
    // pointers that nothing here deletes.
    std::unique_ptr<AIXmlDomTag> document;
    AIXmlDomTag* root = nullptr;
};

// Collects the direct children of one name in document order by passing the last find back in as
// the place to continue from. A null parent gives an empty list, because the loop then ends before
// its step uses parent.
std::vector<AIXmlDomTag*> children(const AIXmlDomTag* parent, const char* name) {
    std::vector<AIXmlDomTag*> out;
    for (AIXmlDomTag* c = parent ? parent->findChildTag(name, nullptr) : nullptr; c; c = parent->findChildTag(name, c))
        out.push_back(c);
    return out;
}

// A missing attribute gives absent, so a caller can tell it from a written 0 by passing -1. Text
// that does not start with a number reads as 0, as atoi does.
int intAttr(const AIXmlDomTag* tag, const char* name, int absent) {
    const char* value = tag->getAttribute(name);
    return value ? std::atoi(value) : absent;
}

} // namespace

TEST(CYTransferGolden, ProjectFromTirNaksExport) {
    TransferDoc doc("small-bridge.xtb");
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.text();
    ASSERT_NE(doc.root, nullptr);
    // In place before the project is read, so that the check for "Error" below sees the lines the
    // reader logs.
    CYTestLogCapture log;
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root), CYTransferRead_Ok);
    EXPECT_FALSE(log.contains("Error")) << "the reader refused part of the document";
    const AIXmlDomTag* base = doc.root->findChildTag("TransferBaseTag", nullptr);
    EXPECT_STREQ(project.m_transferVersion.text(), "TazuTransV004");
    EXPECT_STREQ(project.m_projName.text(), base->getAttribute("ProjName"));
    EXPECT_STREQ(project.m_transferText.text(), base->getAttribute("TransferText"));

    // Bridge by bridge, what the document holds: segments in group order, sequences with indices into the bridge's
    // segment list (the second group's shifted by the first's segments), sub-segments and control points.
    std::vector<AIXmlDomTag*> bridgeTags = children(base, "Bridge");
    // Fatal on purpose: the loop below steps through the project's list and the document's tags
    // together, and with equal counts bridge is not null inside it.
    ASSERT_EQ(project.m_bridges.count(), static_cast<int>(bridgeTags.size()));
    auto bridge = project.m_bridges.first();
    for (const AIXmlDomTag* bridgeTag : bridgeTags) {
        const BridgeInfo& info = bridge->item;
        EXPECT_STREQ(info.m_name.text(), bridgeTag->getAttribute("Name"));
        // The fallback -1 makes a document without the attribute show up as a difference, unless
        // the project holds -1 too.
        EXPECT_EQ(info.m_considerPreCamber, intAttr(bridgeTag, "ConsiderPreCamber", -1));
        std::vector<std::vector<int>> sequences;
        std::vector<int> matchBoth;
        auto segment = info.m_segInfos.first();
        // Number of this bridge's segments in the groups already passed. It grows only in the
        // segment loop, which runs after the group's sequences, so it stays fixed while they are
        // converted. If the first group has 4 segments, Index 1 in the second group is expected as
        // 4 + 1 = 5.
        int offset = 0;
        for (const AIXmlDomTag* group : children(bridgeTag, "Group")) {
            for (const AIXmlDomTag* seq : children(group, "CastingSequence")) {
                sequences.emplace_back();
                for (const AIXmlDomTag* index : children(seq, "Segment"))
                    sequences.back().push_back(offset + intAttr(index, "Index", -1));
                matchBoth.push_back(intAttr(seq, "IsMatchBoth", 0));
            }
            // The segment cursor is not reset between groups: the project keeps one flat list per
            // bridge, so each group goes on where the one before it stopped.
            for (const AIXmlDomTag* segTag : children(group, "Segment")) {
                // Stops the test when the document has more segments than the project, before the
                // null entry is used.
                ASSERT_NE(segment, nullptr);
                const BridgeSegInfo& seg = segment->item;
                EXPECT_STREQ(seg.m_name.text(), segTag->getAttribute("Name"));
                EXPECT_STREQ(seg.m_typeName.text(), segTag->getAttribute("TypeName"));
                EXPECT_STREQ(seg.m_groupName.text(), group->getAttribute("Name"));
                EXPECT_EQ(seg.m_isLongLine, intAttr(segTag, "IsLongLine", 0));
                const int countSub = intAttr(segTag, "CountSub", -1);
                // A segment without CountSub is expected to have no sub-segments, so the fallback
                // -1 counts as 0.
                EXPECT_EQ(seg.countSub(), countSub < 0 ? 0 : countSub) << seg.m_name.text();
                // Only the first sub-segment is compared. The [0] accesses rely on the file: a
                // positive CountSub has to come with a SubSeg element that has a Start element.
                if (countSub > 0) {
                    const AIXmlDomTag* start = children(children(segTag, "SubSeg")[0], "Start")[0];
                    const AIXmlDomTag* cps = start->findChildTag("ControlPoints", nullptr);
                    EXPECT_EQ(seg.sub(0).m_cpNamesSt.count(), intAttr(cps, "Count", -1)) << seg.m_name.text();
                    EXPECT_GT(seg.m_topoHintStart.count(), 0) << seg.m_name.text();
                }
                segment = segment->next;
                ++offset;
            }
        }
        // The opposite case: a segment left over here would be one the document does not have.
        EXPECT_EQ(segment, nullptr);
        // Fatal because i indexes both sequences and matchBoth below; with equal counts it stays
        // inside them.
        ASSERT_EQ(info.m_castSeqs[CastSeqKind_TransDef].count(), static_cast<int>(sequences.size()));
        size_t i = 0;
        for (const CastSeqInfo& seq : info.m_castSeqs[CastSeqKind_TransDef]) {
            EXPECT_EQ(cyTestInts(seq.m_indexList), sequences[i]) << seq.m_name.text();
            EXPECT_EQ(seq.m_isMatchBoth, matchBoth[i]) << seq.m_name.text();
            ++i;
        }
        bridge = bridge->next;
    }
}

// The surveyed references of a segment lie at it: given in the segment's start system, global points and lines and
// the targets of target lines are within a few metres of its origin.
TEST(CYTransferGolden, GlobalItemsLieAtTheirSegments) {
    TransferDoc doc("small-bridge.xtb");
    ASSERT_NE(doc.root, nullptr);
    TTAiList<BridgeInfo> bridges;
    ASSERT_EQ(cyReadTransferBridges(bridges, doc.root->findChildTag("TransferBaseTag", nullptr)), CYTransferRead_Ok);
    const double kNear = 15.0; // metres: a segment's length and the targets' offsets
    int items = 0;
    for (const BridgeInfo& bridge : bridges)
        for (const BridgeSegInfo& seg : bridge.m_segInfos) {
            // The positions are already relative to the segment, so the distance to a
            // default-constructed point, taken as the origin, is the distance to the segment's
            // start. A position left in global coordinates would normally fail the limit of 15.
            auto expectNearSegment = [&](const AiPoint3D& p, const char* name) {
                EXPECT_LT(cpDistance(p, AiPoint3D()), kNear)
                    << seg.m_name.text() << " " << name << " at " << p.x << ", " << p.y << ", " << p.z;
                ++items;
            };
            for (const CpPosGlobPoint& p : seg.m_globPoints)
                expectNearSegment(p.m_posIdeal, p.m_name.text());
            for (const CpPosGlobLines& l : seg.m_globLines) {
                expectNearSegment(l.m_posIdeal1, l.m_name.text());
                expectNearSegment(l.m_posIdeal2, l.m_name.text());
            }
            // For a target line only the second position is checked, the one that stands for its
            // target.
            for (const CpPosTargLines& t : seg.m_targLines)
                expectNearSegment(t.m_posIdeal2, t.m_name.text());
        }
    // Without this the test would also pass if the reader returned no points or lines at all,
    // since the loops would then check nothing.
    EXPECT_GT(items, 0);
}

TEST(CYTransferGolden, MovedAxisIsACompatibleReTransfer) {
    TransferDoc before("small-bridge.xtb");
    TransferDoc after("small-bridge-moved.xtb");
    ASSERT_TRUE(before.root && after.root);
    TTAiList<BridgeInfo> a, b;
    ASSERT_EQ(cyReadTransferBridges(a, before.root->findChildTag("TransferBaseTag", nullptr)), CYTransferRead_Ok);
    ASSERT_EQ(cyReadTransferBridges(b, after.root->findChildTag("TransferBaseTag", nullptr)), CYTransferRead_Ok);
    AIString error;
    // The older transfer is the first list and the newer one the second; on a refusal, error holds
    // the text that is printed with the failure.
    EXPECT_TRUE(isCompatibleBridgeInfoList(error, a, b)) << error.text();
    // The geometry moved: some segment's start system did.
    double moved = 0.0;
    // Walks both lists in step and keeps the largest shift in x of a start origin. Shifts of 0.2,
    // 3.0 and 1.5 give 3.0, so one segment that moved far enough is sufficient. The walk ends at
    // the shorter list; matching structure is left to the compatibility check above.
    for (auto x = a.first(), y = b.first(); x && y; x = x->next, y = y->next)
        for (auto s = x->item.m_segInfos.first(), t = y->item.m_segInfos.first(); s && t; s = s->next, t = t->next)
            moved = std::max(moved, std::fabs(s->item.m_systemStart.origin.x - t->item.m_systemStart.origin.x));
    EXPECT_GT(moved, 1.0);
}

/*
 * Checks how casting sequences of a transfer document become chained segments. A test fills a
 * CYTransferFixture with a bridge, a group, sequences and segments, then loads it with
 * getSegFromTransferFile, which must return 0. The load comes first because it builds the sequence
 * lists per bridge and kind that the labels refer to. Sequences are then listed, or chosen by
 * label through applyCastingSequences or through m_seqTags and rebuildCastingSequences. Results
 * are read back from the first bridge as names, positions, segment types, indices and links to the
 * preceding segment.
 */
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "model/cy_transfer.h"
#include "model/tests/cy_transfer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> indicesOf(const CastSeqInfo& seq) {
    return cyTestInts(seq.m_indexList);
}

// Names and positions of one kind of the first bridge.
std::vector<std::pair<std::string, std::vector<int>>> kindOf(const CYCumulData& project, int kind) {
    std::vector<std::pair<std::string, std::vector<int>>> out;
    // Call this after a load that gave at least one bridge, because first() is dereferenced
    // directly.
    for (const CastSeqInfo& seq : project.m_bridges.first()->item.m_castSeqs[kind])
        out.push_back({seq.m_name.text(), indicesOf(seq)});
    return out;
}

// One bridge "B", group "G", n segments of 3 m from station 0; long-line at the given positions.
void addSegments(CYTransferFixture& doc, int n, std::initializer_list<int> longLine = {}, double st0 = 0.0) {
    for (int i = 0; i < n; ++i) {
        bool ll = false;
        // A position listed twice changes nothing, and one outside 0 to n - 1 matches no segment.
        for (int p : longLine)
            ll = ll || p == i;
        // The segments touch end to end: with st0 = 0 the third one, S2, runs from station 6.0 to
        // 9.0. The number in the name is also the position that sequences and segAt use.
        doc.addSegment(("S" + std::to_string(i)).c_str(), st0 + i * 3.0, 3.0, ll);
    }
}

AIStringList labels(std::initializer_list<const char*> texts) {
    AIStringList list;
    for (const char* text : texts)
        list.append(text, -1);
    return list;
}

// Gives null where the current choice has built no segment. Fetch the pointer again after applying
// another choice, since the segment at a position can change or go away.
const FinSegment* segAt(const CYCumulData& project, int position) {
    return project.m_bridges.first()->item.finSegmentAt(position);
}

TEST(CastingSequences, DerivedListsCutAtLongLineSegments) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("A", {0, 1, 2, 3, 4});
    doc.addSequence("M", {0, 1}, true);
    // S2 is long-line and lies in the middle of A, so A falls into the runs 0, 1 and 3, 4. The
    // first run keeps the name, the second gets the suffix _a, and position 2 moves to the TransLL
    // list.
    addSegments(doc, 5, {2});
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    const auto def = kindOf(project, CastSeqKind_Def);
    ASSERT_EQ(def.size(), 3u);
    EXPECT_EQ(def[0].first, "G: A");
    EXPECT_EQ(def[0].second, (std::vector<int>{0, 1}));
    EXPECT_EQ(def[1].first, "G: A_a");
    EXPECT_EQ(def[1].second, (std::vector<int>{3, 4}));
    EXPECT_EQ(def[2].first, "G: M");
    // M comes last in the list and must still carry the both-match flag it was added with.
    EXPECT_EQ(project.m_bridges.first()->item.m_castSeqs[CastSeqKind_Def].last()->item.m_isMatchBoth, 1);
    const auto ll = kindOf(project, CastSeqKind_TransLL);
    ASSERT_EQ(ll.size(), 1u);
    // Position 2 starts at 2 * 3.0 = 6.0 and is 3.0 long, hence the end station 9.0.
    EXPECT_EQ(ll[0].first, "LL_G: A 6.0 to 9.0");
}

TEST(CastingSequences, LongLineRunNamedBySequencesAndStations) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("S1", {3, 4, 5, 6});
    doc.addSequence("S2", {7, 8});
    for (int i = 0; i < 9; ++i) {
        // The long-line run 5 to 7 crosses from S1, which holds 3 to 6, into S2, which holds 7 and
        // 8. One run therefore has two source sequences, and both names appear in its label.
        const bool ll = i >= 5 && i <= 7;
        const double st = i < 5 ? i * 8.0 : 40.0 + (i - 5) * 8.0;
        // Segment 7 starts at 40.0 + 2 * 8.0 = 56.0 and ends at 64.5. The next one starts at 64.0,
        // so the expected label tells the end of the run apart from the start of its neighbour.
        const double len = i == 7 ? 8.5 : 8.0;
        doc.addSegment(("S" + std::to_string(i)).c_str(), st, len, ll);
    }
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    const auto ll = kindOf(project, CastSeqKind_TransLL);
    ASSERT_EQ(ll.size(), 1u);
    EXPECT_EQ(ll[0].first, "LL_G: S1_G: S2 40.0 to 64.5");
    EXPECT_EQ(ll[0].second, (std::vector<int>{5, 6, 7}));
}

TEST(CastingSequences, CastDownChainsAndTypes) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    // The falling positions 4, 3, 2 make this a cast-down sequence: 4 is the base, and each later
    // segment is built against the one before it.
    doc.addSequence("D", {4, 3, 2});
    addSegments(doc, 5);
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    AIString error;
    // A label is the bridge name, a colon and a space, then the sequence name, which itself starts
    // with the group: B, then G: D.
    ASSERT_TRUE(project.applyCastingSequences(labels({"B: G: D"}), AIStringList(), error));
    const FinSegment* s4 = segAt(project, 4);
    const FinSegment* s3 = segAt(project, 3);
    const FinSegment* s2 = segAt(project, 2);
    ASSERT_TRUE(s4 && s3 && s2);
    EXPECT_EQ(s4->m_type, FinSegType_BaseDown);
    EXPECT_EQ(s3->m_type, FinSegType_BuiltDown);
    EXPECT_EQ(s2->m_type, FinSegType_BuiltDown);
    EXPECT_EQ(s3->m_finSegPre, s4);
    EXPECT_EQ(s2->m_finSegPre, s3);
    // Indices follow the casting order from 1 and not the position: 4 gets 1, 3 gets 2 and 2 gets
    // 3.
    EXPECT_EQ(s4->m_segIndex, 1);
    EXPECT_EQ(s2->m_segIndex, 3);
    EXPECT_STREQ(s3->m_name.text(), "S3");
    // Position 0 exists in the transfer document but is in no chosen sequence, so nothing is built
    // there.
    EXPECT_EQ(segAt(project, 0), nullptr);
}

TEST(CastingSequences, BuildErrorsAreReportedExactly) {
    struct Case {
        const char* name;
        std::vector<const char*> tags;
        const char* error; // the line after the count
        bool ok;
    };
    // An unknown label or an empty choice counts as success. Past fails on position 9 because
    // there are five segments. In the case named twice, position 2 follows 1 in Up but 0 in Again,
    // so it would get a second predecessor. Both holds position 3, whose neighbour 2 comes from Up
    // while no chosen sequence supplies 4.
    const std::vector<Case> cases = {
        {"unknown label", {"B: G: Nothing"}, nullptr, true},
        {"empty choice", {}, nullptr, true},
        {"past the end", {"B: G: Past"}, "Invalid casting sequence: invalid segment index (9)!", false},
        {"twice",
         {"B: G: Up", "B: G: Again"},
         "Error finSegment->m_finSegPre != NULL, unhandeld match both segment",
         false},
        {"both-match without post",
         {"B: G: Up", "B: G: Both"},
         "Both-match segment 'S3' has no post-segment in any other casting sequences",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own document and project, so a failed choice can't influence the
        // next case.
        CYTransferFixture doc;
        doc.addBridge("B");
        doc.addGroup("G");
        doc.addSequence("Up", {0, 1, 2});
        doc.addSequence("Again", {0, 2});
        doc.addSequence("Past", {1, 9});
        doc.addSequence("Both", {3}, true);
        addSegments(doc, 5);
        CYCumulData project;
        ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
        AIStringList tags;
        for (const char* tag : c.tags)
            tags.append(tag, -1);
        AIString error;
        EXPECT_EQ(project.applyCastingSequences(tags, AIStringList(), error), c.ok);
        // The accepted cases have a null error text, so they must leave the loop body before the
        // string is put together below.
        if (c.ok) {
            EXPECT_STREQ(error.text(), "");
            continue;
        }
        EXPECT_STREQ(
            error.text(),
            (std::string("1 Error(s) occured when 'buildCastingSequencesDefAndLLPool()'\n") + c.error + "\n").c_str());
    }
}

TEST(CastingSequences, BothMatchTakesTheNeighboursIndices) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1, 2});
    doc.addSequence("Down", {6, 5, 4});
    doc.addSequence("Both", {3}, true);
    addSegments(doc, 7);
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    AIString error;
    // Up and Down supply positions 2 and 4, the two neighbours that segment 3 has to match.
    ASSERT_TRUE(project.applyCastingSequences(labels({"B: G: Up", "B: G: Down", "B: G: Both"}), AIStringList(), error))
        << error.text();
    const FinSegment* both = segAt(project, 3);
    EXPECT_EQ(both->m_preNeighIndex, segAt(project, 2)->m_segIndex);
    EXPECT_EQ(both->m_postNeighIndex, segAt(project, 4)->m_segIndex);
    TTAiList<int> order;
    project.segmentReadOrder(order);
    std::vector<int> got;
    for (int i : order)
        got.push_back(i);
    // Seven segments give the indices 1 to 7. The both-match segment is read last, after both
    // neighbours it refers to by index.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(got.back(), both->m_segIndex);
}

TEST(CastingSequences, BlankNamesAreNumbered) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1});
    addSegments(doc, 2);
    // Walks the Segment tags that share one parent, passing the current tag to findChildTag to get
    // the next. The names have to be blanked before the load, which reads them from this tree.
    for (AIXmlDomTag* seg = doc.base()->firstChild->firstChild->findChildTag("Segment", nullptr); seg;
         seg = seg->parent->findChildTag("Segment", seg)) {
        seg->attributes.clear();
        seg->addAttribute("CountSub", 1);
        seg->addAttribute("Name", " ");
    }
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    project.m_seqTags = labels({"B: G: Up"});
    project.rebuildCastingSequences();
    // A name of one space counts as blank and is replaced by Seg. and the segment index, which
    // starts at 1, so position 0 becomes Seg.1.
    EXPECT_STREQ(segAt(project, 0)->m_name.text(), "Seg.1");
    EXPECT_STREQ(segAt(project, 1)->m_name.text(), "Seg.2");
}

TEST(CastingSequences, CastUpSegmentTakesControlPointsIntoItsCastingSystem) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1});
    addSegments(doc, 2);
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    project.m_seqTags = labels({"B: G: Up"});
    project.rebuildCastingSequences();
    const FinSegment* built = segAt(project, 1);
    ASSERT_EQ(built->m_type, FinSegType_BuiltUp);
    // The casting system is the turned end system; every control point keeps its global position.
    const AiPoint3D expected[2] = {AiPoint3D(3.0, 0.5, 1.0), AiPoint3D(6.0, 0.5, 1.0)};
    int i = 0;
    for (const ControlPoint3D& cp : built->sub(0).m_cps) {
        // Stops the test before a third control point would read past the end of expected.
        ASSERT_LT(i, 2);
        EXPECT_NEAR(cp.m_posGlobal.x, expected[i].x, 1e-12);
        EXPECT_NEAR(cp.m_posGlobal.y, expected[i].y, 1e-12);
        EXPECT_NEAR(cp.m_posGlobal.z, expected[i].z, 1e-12);
        ++i;
    }
    EXPECT_DOUBLE_EQ(built->m_length, 3.0);
    EXPECT_DOUBLE_EQ(built->m_stationStart, 3.0);
    EXPECT_DOUBLE_EQ(built->m_stationEnd, 6.0);
    EXPECT_DOUBLE_EQ(built->sub(0).m_cornerSt1.z - built->sub(0).m_cornerSt1.y, 2.0);
}

// Cast work survives a failed choice that the frame answers by re-applying the former one.
TEST(CastingSequences, FailedChoiceThenResetKeepsCastData) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("Up", {0, 1, 2});
    doc.addSequence("Other", {3, 4});
    doc.addSequence("Past", {4, 9});
    addSegments(doc, 5);
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    const AIStringList former = labels({"B: G: Up"});
    AIString error;
    ASSERT_TRUE(project.applyCastingSequences(former, AIStringList(), error));
    // Position 1 gets a state, a mould and a survey, three kinds of cast data that the choice
    // itself doesn't supply.
    FinSegment* cast = project.m_bridges.first()->item.finSegmentAt(1);
    cast->m_state = FinSegState_AsCast;
    cast->m_mouldName = "Mould A";
    cast->m_segSurveys.appendNew()->m_name = "Survey 1";

    // Past asks for position 9 of five segments, so the choice fails. Neither sequence holds
    // position 1, and the lookup there gives null until Up is applied again.
    EXPECT_FALSE(project.applyCastingSequences(labels({"B: G: Other", "B: G: Past"}), AIStringList(), error));
    EXPECT_EQ(project.m_bridges.first()->item.finSegmentAt(1), nullptr);
    ASSERT_TRUE(project.applyCastingSequences(former, AIStringList(), error));
    const FinSegment* again = project.m_bridges.first()->item.finSegmentAt(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_state, FinSegState_AsCast);
    EXPECT_STREQ(again->m_mouldName.text(), "Mould A");
    EXPECT_EQ(again->m_segSurveys.count(), 1);
    // The rebuilt segment has its old place in the chain too: second in Up, behind position 0.
    EXPECT_EQ(again->m_segIndex, 2);
    EXPECT_EQ(again->m_finSegPre, project.m_bridges.first()->item.finSegmentAt(0));

    // Built the other way round, against another neighbour: it starts fresh.
    ASSERT_TRUE(project.applyCastingSequences(labels({"B: G: Up"}), AIStringList(), error));
    // Marks the segment as cast while it is built up against position 0. In Rev it follows
    // position 2 instead and becomes BuiltDown, so the state must go back to 0.
    project.m_bridges.first()->item.finSegmentAt(1)->m_state = FinSegState_AsCast;
    BridgeInfo& bridge = project.m_bridges.first()->item;
    CastSeqInfo* reversed = bridge.m_castSeqs[CastSeqKind_Def].appendNew();
    reversed->m_name = "Rev";
    for (int i : {2, 1, 0})
        reversed->m_indexList.append(i);
    // Called once the positions are in the list, because the direction follows from their order,
    // here falling.
    reversed->updateCastUp();
    ASSERT_TRUE(project.applyCastingSequences(labels({"B: Rev"}), AIStringList(), error)) << error.text();
    EXPECT_EQ(bridge.finSegmentAt(1)->m_type, FinSegType_BuiltDown);
    EXPECT_EQ(bridge.finSegmentAt(1)->m_state, 0);
}

TEST(CastingSequences, FindAndNamesByKind) {
    CYTransferFixture doc;
    doc.addBridge("B");
    doc.addGroup("G");
    doc.addSequence("A", {0, 1, 2});
    addSegments(doc, 3, {2});
    CYCumulData project;
    ASSERT_EQ(project.getSegFromTransferFile(doc.root()), 0);
    AIStringList names;
    project.castSeqNames(names, CastSeqKind_Def);
    // A kind without a list, such as 7, adds no names, so the count stays at 1.
    project.castSeqNames(names, 7);
    ASSERT_EQ(names.count(-1), 1);
    EXPECT_STREQ(names.first()->text.text(), "B: G: A");
    CastSeqInfo* seq = nullptr;
    AIString name;
    EXPECT_NE(cyFindCastSeq(project, AIString("B: G: A"), seq, name, 1), nullptr);
    // The name comes back without the bridge prefix.
    EXPECT_STREQ(name.text(), "G: A");
    EXPECT_EQ(cyFindCastSeq(project, AIString("B: G: A"), seq, name, 4), nullptr);
    // A miss leaves seq null, although the same variable went through the successful search
    // before.
    EXPECT_EQ(seq, nullptr);
    // The long-line pool: chosen by label, then built unchained as base segments.
    AIStringList pool;
    project.castSeqNames(pool, CastSeqKind_TransLL);
    AIString error;
    ASSERT_TRUE(project.applyCastingSequences(AIStringList(), pool, error));
    EXPECT_EQ(project.m_bridges.first()->item.m_castSeqs[CastSeqKind_LLPool].count(), 1);
    EXPECT_EQ(segAt(project, 2)->m_type, FinSegType_BaseDown);
}

} // namespace

/*
 * Checks how a bridge finds its segments and casting sequences, and how sequences are described,
 * copied and logged. Sequences are built through one helper that also derives their cast
 * direction, and log output is caught by a temporary wxLog target. Besides plain hits, the cases
 * cover positions out of range, duplicates, entries without a segment, and results that share
 * their object with the input. Copies are changed afterwards to prove that they do not share lists
 * with their source.
 */
#include "model/cy_bridge.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <string>
#include <vector>

namespace {

// The returned pointer refers to the element inside the list, so it must not outlive the list.
// updateCastUp() comes after the indices because the direction is derived from them.
CastSeqInfo* addSeq(CastSeqDefList& list, const char* name, std::initializer_list<int> indices, int matchBoth = 0) {
    CastSeqInfo* seq = list.appendNew();
    seq->m_name = name;
    for (int i : indices)
        seq->m_indexList.append(i);
    seq->m_isMatchBoth = matchBoth;
    seq->updateCastUp();
    return seq;
}

std::vector<std::string> seqNamesOf(const CastSeqDefList& list) {
    std::vector<std::string> names;
    for (const CastSeqInfo& seq : list)
        names.push_back(seq.m_name.text());
    return names;
}

// Collects the log lines written while it exists.
class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) { wxLog::SetLogLevel(wxLOG_Info); }
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::string> lines;

protected:
    // Overriding at this level receives the bare message, before wx adds a time stamp or level
    // prefix, so tests can compare whole lines.
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
        lines.push_back(msg.ToStdString());
    }

private:
    wxLog* m_previous;
};

} // namespace

TEST(CastSeqInfo, NewDefinitionsAndCastDirection) {
    CastSeqDefList list;
    CastSeqInfo* seq = list.appendNew();
    EXPECT_STREQ(seq->m_name.text(), "");
    EXPECT_EQ(seq->m_indexList.count(), 0);
    EXPECT_EQ(seq->m_isCastUp, 1);
    EXPECT_EQ(seq->m_isMatchBoth, 0);
    // Falling indices 5, 4, 3 mean casting down and rising ones casting up. A single index has no
    // direction and counts as up, like a new definition.
    EXPECT_EQ(addSeq(list, "down", {5, 4, 3})->m_isCastUp, 0);
    EXPECT_EQ(addSeq(list, "up", {3, 4})->m_isCastUp, 1);
    EXPECT_EQ(addSeq(list, "one", {7})->m_isCastUp, 1);
    EXPECT_STREQ(cyJoinWithColon("Bridge", "G1: S1").text(), "Bridge: G1: S1");
}

TEST(BridgeInfo, SegmentLookups) {
    BridgeInfo bridge;
    // The segments live on the stack and the bridge just points at them, so the bridge must not
    // delete them.
    FinSegment seg0(1, 1, 1), seg1(1, 1, 2), other(1, 1, 3);
    bridge.m_segInfos.appendNew()->m_finSegment = &seg0;
    bridge.m_segInfos.appendNew()->m_finSegment = &seg1;
    // Lookups return the address of the element in the list, not of a copy, so changes through the
    // pointer reach the bridge. Positions past the end or negative give null.
    EXPECT_EQ(bridge.segInfoAt(1), &bridge.m_segInfos.last()->item);
    EXPECT_EQ(bridge.segInfoAt(2), nullptr);
    EXPECT_EQ(bridge.segInfoAt(-1), nullptr);
    EXPECT_EQ(bridge.finSegmentAt(0), &seg0);
    EXPECT_EQ(bridge.finSegmentAt(2), nullptr);
    EXPECT_EQ(bridge.findSegInfo(&seg1), &bridge.m_segInfos.last()->item);
    EXPECT_EQ(bridge.findSegInfo(&other), nullptr);

    CYPrecamberData out;
    // The -1 is a marker: a failed lookup must leave the caller's data untouched.
    out.m_alfDegSt = -1;
    EXPECT_FALSE(bridge.findSegInfoOf(out, &seg0)); // no sub-segments
    EXPECT_EQ(out.m_alfDegSt, -1);
    EXPECT_FALSE(bridge.findSegInfoOf(out, &other));

    BridgeSegInfo& info = bridge.m_segInfos.first()->item;
    // A new info has zeroed axes, unlike a default CPLocSystem3D, whose dirY is (0, 1, 0).
    EXPECT_EQ(info.m_systemStart.dirY.y, 0.0);
    info.allocSubSegments(3);
    EXPECT_EQ(info.countSub(), 3);
    info.m_preCamAlfDegSt = 1;
    info.m_preCamPivZSt = 2;
    info.m_preCamAlfDegEn = 3;
    info.m_preCamPivYEn = 4;
    // The start offset is taken from the first sub-segment and the end offset from the last, here
    // 0 and 2 of three. The angles and pivots come from the info itself.
    info.sub(0).m_precamberSt = AiPoint3D(5, 0, 0);
    info.sub(2).m_precamberEn = AiPoint3D(0, 6, 0);
    // Gives a middle sub-segment lists of its own, so that the later reallocation has something to
    // release.
    info.sub(1).m_outlineSt.appendNew()->append(AiPoint3D());
    info.sub(1).m_cpNamesEn.append("CP", AiPoint3D());
    ASSERT_TRUE(bridge.findSegInfoOf(out, &seg0));
    EXPECT_EQ(out.m_alfDegSt, 1);
    EXPECT_EQ(out.m_pivZSt, 2);
    EXPECT_EQ(out.m_vecSt.x, 5);
    EXPECT_EQ(out.m_alfDegEn, 3);
    EXPECT_EQ(out.m_pivYEn, 4);
    EXPECT_EQ(out.m_vecEn.y, 6);
    info.allocSubSegments(0);
    EXPECT_EQ(info.countSub(), 0);
    // New sub-segments must start empty, with nothing left over from the earlier three.
    info.allocSubSegments(2);
    EXPECT_EQ(info.sub(1).m_outlineSt.count(), 0);

    FinSegmentList segments;
    segments.append(new FinSegment(1, 1, 4));
    segments.append(new FinSegment(1, 1, 8));
    // The search goes by the segment's own index, 8, and not by its place in the list, which is 1.
    EXPECT_EQ(cyFindSegmentByIndex(segments, 8), segments.last()->item);
}

TEST(BridgeInfo, DescribeSeqMembership) {
    BridgeInfo bridge;
    CastSeqDefList& preps = bridge.m_castSeqs[CastSeqKind_LLPrep];
    // Segment 3 stands at positions 0 and 3 of A, and both are listed, counted from zero. C does
    // not contain it, and D belongs to another kind, so neither appears.
    addSeq(preps, "A", {3, 1, 2, 3});
    addSeq(preps, "B", {3}, 1);
    addSeq(preps, "C", {4});
    addSeq(bridge.m_castSeqs[CastSeqKind_Def], "D", {3});

    AIString text;
    AIStringList exclude;
    bridge.describeSeqMembership(3, text, exclude);
    EXPECT_STREQ(text.text(), "A (0), A (3), B (0,MatchBoth)");

    exclude.append("A", -1);
    // Text of blanks alone counts as empty for the separator: no comma is written, yet the blanks
    // stay in front.
    text = "  ";
    bridge.describeSeqMembership(3, text, exclude);
    EXPECT_STREQ(text.text(), "  B (0,MatchBoth)");

    text = "start";
    cyDescribeSeqMembership(preps.first()->item, 1, text);
    EXPECT_STREQ(text.text(), "start, A (1)");
}

TEST(BridgeInfo, LongLinePrepSegments) {
    BridgeInfo bridge;
    addSeq(bridge.m_castSeqs[CastSeqKind_LLPool], "P1", {1, 2});
    addSeq(bridge.m_castSeqs[CastSeqKind_LLPool], "P2", {5, 6});
    CastSeqDefList result;
    // An old entry in the result must be gone even when nothing matches.
    addSeq(result, "stale", {});

    CastSeqDefList noCommon;
    addSeq(noCommon, "X", {3, 4});
    bridge.longLinePrepSegments(result, noCommon);
    EXPECT_EQ(result.count(), 0);

    CastSeqDefList common;
    addSeq(common, "X", {3});
    // Index 6 is the one value shared with the pool, through P2. That single match brings in the
    // whole pool, P1 included.
    addSeq(common, "Y", {9, 6});
    bridge.longLinePrepSegments(result, common);
    EXPECT_EQ(seqNamesOf(result), (std::vector<std::string>{"P1", "P2"}));
    // Clearing the copy must leave the pool's own index list at two entries.
    result.first()->item.m_indexList.clear();
    EXPECT_EQ(bridge.m_castSeqs[CastSeqKind_LLPool].first()->item.m_indexList.count(), 2);

    // The match has to be decided before the result is cleared, because here that would also empty
    // the list being searched.
    bridge.longLinePrepSegments(common, common); // the result as the given list
    EXPECT_EQ(seqNamesOf(common), (std::vector<std::string>{"P1", "P2"}));
}

TEST(CYLongLinePrep, EntriesBySegmentIndex) {
    FinSegment a(1, 1, 11), b(1, 1, 12);
    CYLongLinePrep prep;
    // The search has to step over an entry with a null segment instead of reading an index through
    // it.
    prep.m_entries.appendNew(); // an entry not yet linked to a segment
    prep.m_entries.appendNew()->m_finSegment = &a;
    prep.m_entries.appendNew()->m_finSegment = &b;
    prep.m_entries.appendNew()->m_finSegment = &b;
    // Two entries point at segment 12, and the first of them, third in the list, must be returned.
    EXPECT_EQ(prep.findEntry(12), &prep.m_entries.first()->next->next->item);
    EXPECT_EQ(prep.segmentOfIndex(11), &a);
    EXPECT_EQ(prep.segmentOfIndex(13), nullptr);

    prep.m_namedAligns.appendNew()->m_align.m_cpRotName1 = "CP1";
    addSeq(prep.m_sequences, "S", {1});
    // The copy must own its lists and strings: changes to it may not reach the original.
    CYLongLinePrep copy(prep);
    copy.m_namedAligns.first()->item.m_align.m_cpRotName1 = "x";
    copy.m_sequences.first()->item.m_indexList.clear();
    EXPECT_STREQ(prep.m_namedAligns.first()->item.m_align.m_cpRotName1.text(), "CP1");
    EXPECT_EQ(prep.m_sequences.first()->item.m_indexList.count(), 1);
}

TEST(CastSeqInfo, LogSeqList) {
    CastSeqDefList list;
    addSeq(list, "S1", {3, 4, 5});
    addSeq(list, "S2", {});
    LogCapture log;
    cyLogSeqList(list, "Def");
    // Stops the test on a wrong count, since the lines are indexed next. Indices are each followed
    // by a blank, and a sequence without indices still gets its line.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], " logSeqList 'Def'");
    EXPECT_EQ(log.lines[1], " S1: 3 4 5 ");
    EXPECT_EQ(log.lines[2], " S2: ");
}

// Bulkhead faces and the chain checks of blocks and groups, with their messages and 1-based positions.
#include "bridge/bisegments.h"
#include "bridge/tn_bulkhead.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Short names for the two segment types that can carry bulkheads, so that the tables below stay
// one line per case.
const int P = TNSegmentType_PreCast;
const int I = TNSegmentType_InSitu;

struct BulkheadSeg {
    int type;
    int precast;
};

// Sets just the two inputs of each entry. m_resolvedMatch is left as constructed, because the
// chain checks write it for the auto segments.
std::vector<TNCastChainEntry> chain(const std::vector<BulkheadSeg>& segs) {
    std::vector<TNCastChainEntry> out(segs.size());
    for (size_t i = 0; i < segs.size(); ++i) {
        out[i].m_segmentType = segs[i].type;
        out[i].m_precastType = segs[i].precast;
    }
    return out;
}

// One chain with its outcome. The flag group selects the group check instead of the block check,
// and result is the return value: 0 passes, 1 fails.
struct Case {
    const char* what;
    bool group;
    std::vector<BulkheadSeg> segs;
    int result;
    std::vector<int> resolved;         // per entry, empty: not checked
    std::vector<std::string> messages; // every message logged, in order
};

} // namespace

// Arguments are precast type, segment type and resolved match. Air gaps and wet joints have no
// bulkhead even as Base, while an in situ segment has one where the match type alone would deny
// it.
TEST(BulkheadRules, Predicates) {
    EXPECT_TRUE(tnHasBulkheadAtStart(TNPrecastType_Base, P, 0));
    EXPECT_TRUE(tnHasBulkheadAtStart(TNPrecastType_MatchEnd, I, 0));
    EXPECT_FALSE(tnHasBulkheadAtStart(TNPrecastType_MatchStart, P, 0));
    // An auto segment resolved to End is matched at its end, so its bulkhead is at the start;
    // resolved to Start it is the other way round.
    EXPECT_TRUE(tnHasBulkheadAtStart(TNPrecastType_MatchAuto, P, TNResolvedMatch_End));
    EXPECT_FALSE(tnHasBulkheadAtStart(TNPrecastType_Base, TNSegmentType_AirGap, 0));
    EXPECT_TRUE(tnHasBulkheadAtEnd(TNPrecastType_MatchStart, P, 0));
    EXPECT_FALSE(tnHasBulkheadAtEnd(TNPrecastType_MatchBoth, P, 0));
    EXPECT_TRUE(tnHasBulkheadAtEnd(TNPrecastType_MatchAuto, P, TNResolvedMatch_Start));
    EXPECT_FALSE(tnHasBulkheadAtEnd(TNPrecastType_Base, TNSegmentType_WetJoint, 0));
    // Unresolved needs three things: the auto type, a resolved match of 0, and a segment type
    // equal to the one asked for in the last argument.
    EXPECT_TRUE(tnIsUnresolvedMatchAuto(TNPrecastType_MatchAuto, I, 0, I));
    EXPECT_FALSE(tnIsUnresolvedMatchAuto(TNPrecastType_MatchAuto, I, 0, P));
    EXPECT_FALSE(tnIsUnresolvedMatchAuto(TNPrecastType_MatchAuto, P, 1, P));
    // 1 means two bulkheads meet, 2 means two non-bulkheads meet, and 0 is the fitting pair with
    // one of each.
    EXPECT_EQ(tnBulkheadPairKind(true, true), 1);
    EXPECT_EQ(tnBulkheadPairKind(false, false), 2);
    EXPECT_EQ(tnBulkheadPairKind(true, false), 0);

    // The same rules read through a segment. Resolved match 1 gives an auto segment the faces of
    // match start, and with 0 it has neither face.
    struct Faces {
        int type;
        int precast;
        int resolved;
        bool start;
        bool end;
    };
    for (const Faces& f : std::vector<Faces>{{I, TNPrecastType_MatchBoth, 0, true, true},
                                             {P, TNPrecastType_MatchBoth, 0, false, false},
                                             {P, TNPrecastType_MatchAuto, 0, false, false},
                                             {P, TNPrecastType_MatchAuto, 1, false, true},
                                             {P, TNPrecastType_MatchStart, 0, false, true},
                                             {TNSegmentType_AirGap, TNPrecastType_Base, 0, false, false}}) {
        BISegments seg;
        seg.m_segmentType = f.type;
        seg.m_precastType = f.precast;
        // Both flags start as the opposite of what is expected, so a call that leaves one of them
        // unset fails the test.
        bool start = !f.start;
        bool end = !f.end;
        seg.getBulkheadFaces(f.resolved, start, end);
        EXPECT_EQ(start, f.start) << f.type << "/" << f.precast;
        EXPECT_EQ(end, f.end) << f.type << "/" << f.precast;
    }
}

// Return value, resolved matches and the full message list are compared, so an additional message
// fails a case as much as a missing one. Two Base segments in a row show the difference between
// the checks: a block warns and returns 0, a group logs an error and returns 1.
TEST(BulkheadRules, ChainChecks) {
    const int B = TNPrecastType_Base, MS = TNPrecastType_MatchStart, ME = TNPrecastType_MatchEnd,
              MB = TNPrecastType_MatchBoth, A = TNPrecastType_MatchAuto;
    const std::string blk = "BISegBlock::checkCastSeq ";
    const std::string grp = "BISegGroup::prebuildCastSeq ";
    // Autos take their direction from the fixed types: those before a match end resolve to 2,
    // those after a base or match start to 1. Positions count from 1: in match start, match both,
    // match start the first pair fits, but the second has no bulkhead on either side, hence "index
    // 2 to 3". A non-bulkhead face of a precast segment also fails beside an in situ segment. For
    // a group whose first and last faces are both wrong, both errors are expected, and none for
    // the pairs.
    const std::vector<Case> cases = {
        {"block base, auto, auto", false, {{P, B}, {P, A}, {P, A}}, 0, {0, 1, 1}, {}},
        {"block base, base warns",
         false,
         {{P, B}, {P, B}},
         0,
         {},
         {"Warning: " + blk + "linked precast segment ends are both bulkheads in index 1 to 2"}},
        {"group base, base fails",
         true,
         {{P, B}, {P, B}},
         1,
         {},
         {"Error: " + grp + "linked precast segment ends are both bulkheads in index 1 to 2"}},
        {"block all auto",
         false,
         {{P, A}, {P, A}},
         1,
         {},
         {"Error: " + blk + "all segments are of type 'Match Auto', this is not allowed!"}},
        {"empty block", false, {}, 1, {}, {"Error: " + blk + "count <= 0!"}},
        {"block auto runs at both ends", false, {{P, A}, {P, ME}, {P, B}, {P, MS}, {P, A}}, 0, {2, 0, 0, 0, 1}, {}},
        {"block non-bulkheads meet",
         false,
         {{P, MS}, {P, MB}, {P, MS}},
         1,
         {},
         {"Error: " + blk + "linked precast segment ends are both non-bulkheads in index 2 to 3"}},
        {"in situ then precast match start",
         false,
         {{I, B}, {P, MS}},
         1,
         {},
         {"Error: " + blk + "precast segment, with non-bulkhead beginning, matches no bulkhead in index 1 to 2"}},
        {"precast match end then in situ",
         false,
         {{P, ME}, {I, B}},
         1,
         {},
         {"Error: " + blk + "precast segment, with non-bulkhead ending, matches no bulkhead in index 1 to 2"}},
        {"group first is match start",
         true,
         {{P, MS}, {P, MS}},
         1,
         {},
         {"Error: " + grp + "first segment must start with bulkhead, but does not!"}},
        {"group last is match end",
         true,
         {{P, MS}, {P, ME}, {P, ME}},
         1,
         {},
         {"Error: " + grp + "first segment must start with bulkhead, but does not!",
          "Error: " + grp + "last segment must end with bulkhead, but does not!"}},
        {"group ending in autos", true, {{P, B}, {P, A}, {P, A}}, 0, {0, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        std::vector<TNCastChainEntry> entries = chain(c.segs);
        // A new capture per case keeps the messages of earlier cases out of the comparison.
        TNLogCapture log;
        // The empty chain is passed as a null pointer with count 0, so the check has to look at
        // the count before it reads an entry.
        TNCastChainEntry* data = entries.empty() ? nullptr : entries.data();
        const int n = static_cast<int>(entries.size());
        const int result = c.group ? tnCheckGroupCastChain(data, n) : tnCheckBlockCastChain(data, n);
        EXPECT_EQ(result, c.result) << c.what;
        // Runs over the expected values, not the entries: an empty list skips the check, and a
        // list must not be longer than the chain.
        for (size_t i = 0; i < c.resolved.size(); ++i)
            EXPECT_EQ(entries[i].m_resolvedMatch, c.resolved[i]) << c.what << " entry " << i;
        std::vector<std::string> messages;
        for (const TNLogCapture::Line& line : log.m_lines)
            messages.push_back(line.text);
        EXPECT_EQ(messages, c.messages) << c.what;
    }
}

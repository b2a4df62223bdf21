/*
 * Checks long-line casting from the sequence lists of a preparation to the bulkheads of the mould.
 * A preparation names bridge positions; these become entries with segments, the entries are
 * chained into a bed, validation gives the segments their types and neighbours, and the bulkheads
 * and sub-moulds are set from that. Later tests replace planned bulkheads by those of cast
 * neighbours and follow a preparation until its segments are cast. The tests share the Pool
 * fixture, in which bridge positions count from 0 and segment indices from 1.
 */
#include "model/cy_longlinepool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_equipment.h"
#include "model/tests/cp_testsystems.h"
#include "model/tests/cy_segchain_fixture.h"
#include "model/tests/cy_transfer_fixture.h"

namespace {

// Sizes both the loop that lays the segments and the array that holds them; positions from 7 up do
// not exist.
constexpr int kPoolSegments = 7;

// One bridge of seven long-line segments laid along the casting curve (position i has segment index i + 1), a
// long-line mould "LL1" and one preparation on it.
struct Pool {
    // Each segment starts where the one before it ends, so the casting curve has no gaps. All are
    // laid as BaseDown and change their type later, when a sequence is validated.
    Pool() {
        bridge = project.m_bridges.appendNew();
        bridge->m_name = "B1";
        CPLocSystem3D start;
        start.origin = AiPoint3D(200.0, 100.0, 20.0);
        for (int i = 0; i < kPoolSegments; ++i) {
            BridgeSegInfo* info = bridge->m_segInfos.appendNew();
            // The index is one more than the position. Neighbour indices and messages use the
            // index, so "segment '3'" is segs[2].
            FinSegment* seg = new FinSegment(3.0, 1, i + 1);
            project.m_castYard.m_segments.append(seg);
            cyTestLaySegment(*seg, start, 3.0, 0.02, FinSegType_BaseDown, 0.005);
            seg->m_name.appendFormat("S%d", i + 1);
            start = seg->m_sysCCEnd;
            info->m_name = seg->m_name;
            info->m_finSegment = seg;
            segs[i] = seg;
        }
        mould = project.m_castYard.m_moulds.appendNew();
        mould->m_name = "LL1";
        mould->m_longLineCast = CYLongLineKind_LongLine;
        mould->m_secBHSys = cyTestAdvance(CPLocSystem3D(), 1.0, 0.3);
        mould->m_mouldPoints.append(AIString("M1"), AiPoint3D(0, -1, 0));
        mould->m_mouldPoints.append(AIString("M2"), AiPoint3D(0, 1, 0));
        prep = bridge->m_longLinePreps.appendNew();
        prep->m_name = "Prep1";
        // The preparation is tied to its mould by name, so this must equal the name given to the
        // mould above.
        prep->m_mouldName = "LL1";
    }
    // Takes bridge positions in casting order. updateCastUp comes after the list is filled, since
    // the direction follows from the order of the positions: {1, 2} is cast up, {3, 2} down.
    CastSeqInfo* addSeq(const char* name, std::vector<int> positions, int matchBoth = 0) {
        CastSeqInfo* seq = prep->m_sequences.appendNew();
        seq->m_name = name;
        for (int p : positions)
            seq->m_indexList.append(p);
        seq->updateCastUp();
        seq->m_isMatchBoth = matchBoth;
        return seq;
    }
    CYNamedBHAlign* addAlign(const char* name) {
        CYNamedBHAlign* align = prep->m_namedAligns.appendNew();
        align->m_name = name;
        return align;
    }
    std::vector<int> entryPositions() const {
        std::vector<int> out;
        for (const CYLLPrepEntry& e : prep->m_entries)
            out.push_back(e.m_bridgePos);
        return out;
    }
    // Finds the first entry of a segment, or null if it has none. Tests that dereference the
    // result directly must have built the entries before.
    const CYLLPrepEntry* entryOf(const FinSegment* seg) const {
        for (const CYLLPrepEntry& e : prep->m_entries)
            if (e.m_finSegment == seg)
                return &e;
        return nullptr;
    }
    CYCumulData project;
    // These pointers lead into the lists of project above, so a copied Pool would still work on
    // the first one's data.
    BridgeInfo* bridge;
    CYMould* mould;
    CYLongLinePrep* prep;
    FinSegment* segs[kPoolSegments];
};

std::vector<std::string> texts(const AIStringList& list) {
    std::vector<std::string> out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back(item->text.text());
    return out;
}

} // namespace

TEST(MakeSegIndexListOfLLPrep, EntriesSortedByPositionTwiceNamedTwice) {
    Pool pool;
    pool.addSeq("A", {3, 1});
    pool.addSeq("B", {2, 1});
    EXPECT_EQ(pool.bridge->makeSegIndexListOfLLPrep(*pool.prep), 0);
    // Position 1 is named by both sequences and gets an entry for each. The entries are sorted
    // along the bridge, not in casting order.
    EXPECT_EQ(pool.entryPositions(), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(pool.prep->m_entries.first()->item.m_finSegment, pool.segs[1]);

    // A position without a segment stops with the entries made so far.
    CYTestLogCapture log;
    pool.addSeq("C", {5, 9, 4});
    EXPECT_EQ(pool.bridge->makeSegIndexListOfLLPrep(*pool.prep), 1);
    // The list has been built anew in the order of the sequences, A then B then C. The stop at
    // position 9 comes before the sorting, and position 4 is not reached.
    EXPECT_EQ(pool.entryPositions(), (std::vector<int>{3, 1, 2, 1, 5}));
    EXPECT_TRUE(
        log.contains("BridgeInfo::makeSegIndexListOfLLPrep !bridgeSegInfo || bridgeSegInfo->m_finSegment == NULL"));
}

TEST(PlaceSegments, ChainedAlongTheCurveAndMovedOntoTheTarget) {
    Pool pool;
    pool.addSeq("A", {1, 2, 3});
    pool.bridge->makeSegIndexListOfLLPrep(*pool.prep);
    const CPLocSystem3D target = cyTestAdvance(CPLocSystem3D(), 7.0, -0.4);
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        // The first argument is the bridge position of the key segment. Unturned, its start goes
        // onto the target; turned, its end does, facing back. The other entries follow by chaining
        // from there.
        pool.prep->placeSegments(2, turned, target);
        const CYLLPrepEntry* key = pool.entryOf(pool.segs[2]);
        expectSystemNear(turned ? cpTurnedSystem(key->m_sysEnd) : key->m_sysStart, target, 1e-9);
        const CYLLPrepEntry* previous = nullptr;
        for (const CYLLPrepEntry& e : pool.prep->m_entries) {
            const FinSegment& s = *e.m_finSegment;
            // Placing moves a segment as a rigid body: its end must lie relative to its start as
            // it does on the casting curve.
            expectSystemNear(cpRelativeSystem(e.m_sysEnd, e.m_sysStart), cpRelativeSystem(s.m_sysCCEnd, s.m_sysCCStart),
                             1e-9);
            // Compared with tolerance 0: the start of an entry has to equal the end of the one
            // before it exactly, not just nearly.
            if (previous)
                expectSystemNear(e.m_sysStart, previous->m_sysEnd, 0.0);
            previous = &e;
        }
    }
    // chainLongLinePrepSystems lays them from the stored yard system.
    pool.prep->m_sysCastYardAtSegSt = target;
    pool.bridge->chainLongLinePrepSystems();
    expectSystemNear(pool.prep->m_entries.first()->item.m_sysStart, target, 0.0);
    expectSystemNear(pool.prep->m_entries.last()->item.m_sysStart, pool.prep->m_entries.first()->next->item.m_sysEnd,
                     0.0);
    // placeLongLinePreps puts the first entry there too.
    pool.project.placeLongLinePreps();
    expectSystemNear(pool.prep->m_entries.first()->item.m_sysStart, target, 1e-9);
}

// The first segment of a sequence gets a base type and has no predecessor; the next is built
// against it, up or down according to the positions. In {1, 3} there is no entry for position 2,
// so the segment at 3 is marked as having a gap to its neighbour.
TEST(ValidateLongLineSeq, SegmentsTypedChainedAndMarked) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        int gapAt; // position whose segment gets the gap flag, -1 none
    } cases[] = {
        {"neighbours", {1, 2}, -1},
        {"a gap", {1, 3}, 3},
        {"cast down", {3, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pool pool;
        CastSeqInfo* seq = pool.addSeq("A", c.positions);
        pool.bridge->makeSegIndexListOfLLPrep(*pool.prep);
        AIStringList tags, errors;
        // The tag is already in the list, and the check below shows that validation does not add
        // it a second time.
        tags.append("B1: A", -1);
        EXPECT_EQ(BridgeInfo::validateLongLineSeq(pool.bridge->m_name, tags, *seq, pool.prep->m_entries, errors), 0);
        EXPECT_EQ(texts(tags), (std::vector<std::string>{"B1: A"}));
        EXPECT_TRUE(texts(errors).empty());
        FinSegment& first = *pool.segs[c.positions[0]];
        FinSegment& second = *pool.segs[c.positions[1]];
        const bool up = c.positions[0] < c.positions[1];
        EXPECT_EQ(first.m_type, up ? FinSegType_BaseUp : FinSegType_BaseDown);
        EXPECT_EQ(first.m_state, FinSegState_CastingCurve);
        EXPECT_EQ(first.m_longLinePrep, 1);
        EXPECT_EQ(first.m_finSegPre, nullptr);
        EXPECT_EQ(second.m_type, up ? FinSegType_BuiltUp : FinSegType_BuiltDown);
        // Cast up, a segment is seen from its far end, so the turned end system applies; cast
        // down, its own segment system does.
        expectSystemNear(second.m_sysCastCC, up ? cpTurnedSystem(second.m_sysCCEnd) : second.m_segSystem, 0.0);
        EXPECT_EQ(second.m_finSegPre, &first);
        EXPECT_EQ(second.m_longLinePrep, 1);
        EXPECT_EQ(second.m_neighbourGap, c.gapAt == c.positions[1] ? 1 : 0);
        EXPECT_EQ(second.m_preNeighIndex, -1);
    }
}

// A both-match segment needs an entry on each side. With entries for positions 1 and 2 alone,
// position 1 has none before it and position 2 none after it, so both are refused.
TEST(ValidateLongLineSeq, RefusalsSayWhy) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        int matchBoth;
        const char* error;
        const char* log;
    } cases[] = {
        {"empty",
         {},
         0,
         "Invalid casting sequence: no segment (empty)!",
         "Invalid casting sequence: invalid sequence, no segment (empty)"},
        {"both-match at the first entry",
         {1},
         1,
         "!finSegPreMatch || !finSegPostMatch",
         "!finSegPreMatch || !finSegPostMatch!"},
        {"both-match at the last entry",
         {2},
         1,
         "!finSegPreMatch || !finSegPostMatch",
         "!finSegPreMatch || !finSegPostMatch!"},
        {"further position without entry",
         {1, 4},
         0,
         "Invalid casting sequence: invalid segment/finSeg index (4)!",
         "Invalid casting sequence: invalid segment/finSeg index (4)!"},
        {"first position without entry",
         {5, 1},
         0,
         "Invalid casting sequence: invalid segment/finSeg index (5)!",
         "Invalid casting sequence: invalid segment/finSeg index (5)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pool pool;
        CastSeqInfo* seq = pool.addSeq("Last", c.positions, c.matchBoth);
        // Built by hand instead of by makeSegIndexListOfLLPrep, so that a sequence can name a
        // position that has no entry.
        TTAiList<CYLLPrepEntry> entries; // positions 1 and 2
        for (int p : {1, 2}) {
            CYLLPrepEntry* e = entries.appendNew();
            e->m_bridgePos = p;
            e->m_finSegment = pool.segs[p];
        }
        CYTestLogCapture log;
        AIStringList tags, errors;
        EXPECT_EQ(BridgeInfo::validateLongLineSeq(pool.bridge->m_name, tags, *seq, entries, errors), 1);
        EXPECT_EQ(texts(errors), (std::vector<std::string>{c.error}));
        // The tag is entered even when the sequence is refused.
        EXPECT_EQ(texts(tags), (std::vector<std::string>{"B1: Last"}));
        EXPECT_TRUE(log.contains(c.log));
    }
}

// Neighbours are found across sequences: the both-match segment at position 2 lies between Run1
// and Run2 and gets indices 2 and 4, the segments at positions 1 and 3. Run2 starts against it
// with index 3. An index of -1 means no neighbour on that side.
TEST(ValidateCastingSequences, NeighboursOfBothMatchAndUpperRunsAndTheActiveTags) {
    Pool pool;
    pool.addSeq("Run1", {0, 1});
    pool.addSeq("Both", {2}, 1);
    pool.addSeq("Run2", {3, 4});
    // A tag that exists before validation must come first among the active ones, ahead of those of
    // the preparation.
    pool.project.m_seqTags.append("B1: Main", -1);
    AIStringList errors;
    EXPECT_EQ(pool.project.validateCastingSequences(errors), 0) << texts(errors).size();
    EXPECT_EQ(texts(pool.project.m_activeSeqTags),
              (std::vector<std::string>{"B1: Main", "B1: Run1", "B1: Both", "B1: Run2"}));
    // Validation copies the sequences of the preparations into the bridge's own list, and
    // clearLongLinePreps empties that list again.
    EXPECT_EQ(pool.bridge->m_castSeqs[CastSeqKind_LLPrep].count(), 3);
    EXPECT_EQ(pool.segs[2]->m_preNeighIndex, 2);
    EXPECT_EQ(pool.segs[2]->m_postNeighIndex, 4);
    EXPECT_EQ(pool.segs[3]->m_preNeighIndex, 3); // cast up after the both-match segment
    EXPECT_EQ(pool.segs[3]->m_postNeighIndex, -1);
    EXPECT_EQ(pool.segs[0]->m_preNeighIndex, -1);

    pool.project.clearLongLinePreps();
    EXPECT_EQ(pool.bridge->m_castSeqs[CastSeqKind_LLPrep].count(), 0);
}

namespace {

// Keeps values, not pointers, so it holds its state while the Pool goes on changing. It covers the
// mould's bulkhead, its sub-moulds and the mould-related fields of the segments; of the sub-moulds
// it records the count and the first name.
struct Snapshot {
    explicit Snapshot(const Pool& pool)
        : bhSys(pool.mould->m_bhSys), subCount(pool.mould->m_subMoulds.count()),
          subName(pool.mould->m_subMoulds.isEmpty() ? "" : pool.mould->m_subMoulds.first()->item.m_name.text()) {
        for (const FinSegment* seg : pool.segs) {
            types.push_back(seg->m_type);
            states.push_back(seg->m_state);
            moulds.push_back(seg->m_mouldName.text());
            fixed.push_back(seg->m_baseFixedType);
        }
    }
    // Compares the bulkhead with tolerance 0, as an untouched system has to be identical.
    void expectSame(const Snapshot& other) const {
        expectSystemNear(bhSys, other.bhSys, 0.0);
        EXPECT_EQ(subCount, other.subCount);
        EXPECT_EQ(subName, other.subName);
        EXPECT_EQ(types, other.types);
        EXPECT_EQ(states, other.states);
        EXPECT_EQ(moulds, other.moulds);
        EXPECT_EQ(fixed, other.fixed);
    }
    CPLocSystem3D bhSys;
    int subCount;
    std::string subName;
    std::vector<int> types, states, fixed;
    std::vector<std::string> moulds;
};

} // namespace

// Alignments go with sequences by order: the first belongs to the mould itself, each further one
// makes a sub-mould for the first segment of its sequence. With two sequences and one alignment,
// Run2 therefore gets no sub-mould and its first segment is "Local".
TEST(SetLongLineBulkheads, MouldOriginAndOneSubMouldPerFurtherAlignedSequence) {
    for (int aligns : {1, 2}) {
        SCOPED_TRACE(aligns);
        Pool pool;
        pool.addSeq("Run1", {0, 1, 2});
        pool.addSeq("Run2", {3, 4});
        pool.addAlign("A1");
        if (aligns == 2)
            pool.addAlign("A2")->m_align.m_y = 0.05; // shifted across
        // A sub-mould left from an earlier setup, which must be gone afterwards: the counts below
        // are 0 and 1 without it.
        pool.mould->m_subMoulds.appendNew()->m_name = "Old";
        AIStringList errors;
        // Has to come first, because the entries, types and neighbours it sets are what the
        // bulkheads are worked out from.
        ASSERT_EQ(pool.project.validateCastingSequences(errors), 0);
        EXPECT_EQ(pool.segs[3]->m_preNeighIndex, 3); // Run2 is cast up against Run1's last segment

        EXPECT_EQ(pool.project.setLongLineBulkheads(pool.mould, pool.bridge, pool.prep), 0);
        const FinSegment& q = *pool.segs[0];
        EXPECT_TRUE(q.m_mouldName == "LL1 MouldOrigin");
        EXPECT_EQ(q.m_baseFixedType, CYBaseFixedType_DownFace);
        EXPECT_EQ(q.m_type, FinSegType_BaseUp);
        EXPECT_EQ(q.m_state, FinSegState_CastingCurve);
        // The first segment's far joint, turned, is the mould's bulkhead; the bed starts at its start joint.
        expectSystemNear(cpTurnedSystem(pool.entryOf(&q)->m_sysEnd), pool.mould->m_bhSys, 1e-9);
        expectSystemNear(pool.prep->m_sysCastYardAtSegSt, pool.prep->m_entries.first()->item.m_sysStart, 0.0);
        // No alignment: the first segment's start joint lies on the secondary bulkhead.
        expectSystemNear(pool.prep->m_entries.first()->item.m_sysStart, pool.mould->m_secBHSys, 1e-9);

        if (aligns == 1) {
            EXPECT_EQ(pool.mould->m_subMoulds.count(), 0);
            EXPECT_TRUE(pool.segs[3]->m_mouldName == "Local");
            continue;
        }
        // Must stop the test on failure, since the next line dereferences the first sub-mould.
        ASSERT_EQ(pool.mould->m_subMoulds.count(), 1);
        const LLSubMould& sub = pool.mould->m_subMoulds.first()->item;
        const FinSegment& t = *pool.segs[3];
        EXPECT_TRUE(sub.m_name == "Sub 1");
        EXPECT_TRUE(t.m_mouldName == "LL1 Sub 1");
        EXPECT_EQ(t.m_type, FinSegType_BaseUp);
        EXPECT_EQ(t.m_baseFixedType, CYBaseFixedType_DownFace);
        // The shift of 0.05 belongs to the second alignment and has been passed on to the first
        // segment of the second sequence.
        EXPECT_EQ(t.m_jointBHAlign.m_y, 0.05);
        EXPECT_TRUE(sub.m_comment == "seg 'left' fixed BH: S3") << sub.m_comment.text();
        // The fixed bulkhead sits at t's start joint in the bed (the left neighbour's end), moved by the alignment.
        CPLocSystem3D unaligned;
        cyJointBHUnalignSystem(unaligned, sub.m_fixedBHSys, t.m_jointBHAlign);
        expectSystemNear(unaligned, pool.entryOf(&t)->m_sysStart, 1e-9);
        // Run2 continues the bed directly after Run1, although it is a separate sequence with a
        // bulkhead of its own.
        expectSystemNear(pool.entryOf(pool.segs[2])->m_sysEnd, pool.entryOf(&t)->m_sysStart, 0.0);
        expectSystemNear(cpTurnedSystem(pool.entryOf(&t)->m_sysEnd), sub.m_movngBHSys, 1e-9);
        NamedPointList left;
        // Side 1 is the end joint of the left neighbour, the face Run2 is cast against. The
        // planned positions are taken, since nothing is cast yet.
        left.setFromSegmentJoint(pool.segs[2], 1, false);
        ASSERT_EQ(sub.m_fixedBHPoints.count(), left.count());
        expectPointNear(sub.m_fixedBHPoints.first()->item.m_pos, left.first()->item.m_pos, 0.0);
        EXPECT_EQ(sub.m_movngBHPoints.count(), 2); // the mould's points
    }
}

// A result of 1 means there is nothing to do, -1 that the data do not fit together. In both cases
// mould and segments must stay as they were.
TEST(SetLongLineBulkheads, NothingToDoOrInconsistentChangesNothing) {
    struct Case {
        const char* what;
        void (*setUp)(Pool&);
        int result;
    } cases[] = {
        {"no alignment",
         [](Pool& p) {
             p.addSeq("Run1", {0, 1});
         },
         1},
        {"no sequence", [](Pool& p) { p.addAlign("A1"); }, 1},
        {"first sequence empty",
         [](Pool& p) {
             p.addSeq("Run1", {});
             p.addAlign("A1");
         },
         -1},
        {"a further sequence without segment",
         [](Pool& p) {
             // Run1 is in order, so the trouble first shows at Run2. The sequences therefore have
             // to be checked before anything is written for Run1.
             p.addSeq("Run1", {0, 1});
             p.addSeq("Run2", {5, 6});
             p.addAlign("A1");
             p.addAlign("A2");
             // The position itself exists and only its segment is missing, which differs from a
             // position beyond the bridge.
             p.bridge->segInfoAt(5)->m_finSegment = nullptr;
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pool pool;
        c.setUp(pool);
        // Gives the mould something to lose: this sub-mould must survive a call that changes
        // nothing.
        pool.mould->m_subMoulds.appendNew()->m_name = "Old";
        const Snapshot before(pool);
        EXPECT_EQ(pool.project.setLongLineBulkheads(pool.mould, pool.bridge, pool.prep), c.result);
        Snapshot(pool).expectSame(before);
    }
    Pool pool;
    EXPECT_EQ(pool.project.setLongLineBulkheads(pool.mould, nullptr, pool.prep), 1);
}

TEST(SetFromSegmentJoint, JointPointsLieInTheJointPlane) {
    Pool pool;
    FinSegment& seg = *pool.segs[1];
    for (int type : {FinSegType_BaseDown, FinSegType_BaseUp}) {
        SCOPED_TRACE(type);
        seg.setBaseCastDirection(type == FinSegType_BaseUp);
        // Also needed for the second round, because the first one leaves the segment cast.
        seg.m_state = FinSegState_AlignMould;
        NamedPointList list;
        list.append(AIString("kept"), AiPoint3D(1, 2, 3));
        list.setFromSegmentJoint(&seg, 1, true); // not cast: kept
        ASSERT_EQ(list.count(), 1);
        // A null segment leaves the list alone too, instead of emptying it.
        list.setFromSegmentJoint(nullptr, 1, true);
        EXPECT_EQ(list.count(), 1);

        for (int side : {0, 1}) {
            // Planned positions are available without casting, so now the list is replaced and
            // "kept" is gone. It holds the segment's four control points, not just those on the
            // joint asked for; the side decides the frame they are given in.
            list.setFromSegmentJoint(&seg, side, false);
            ASSERT_EQ(list.count(), 4);
            // The face at that joint: x 0 in the joint's frame; the start frame is turned, y mirrored.
            const CYNamedPoint& p = side == 0 ? list.first()->item : list.last()->item;
            const ControlPoint3D& cp = side == 0 ? seg.sub(0).m_cps.first()->item : seg.sub(0).m_cps.last()->item;
            const CPLocSystem3D& joint = side == 0 ? seg.m_sysCCStart : seg.m_sysCCEnd;
            const AiPoint3D inJoint = cpGlobalToLocal(cp.m_posGlobal, joint);
            expectPointNear(
                p.m_pos, AiPoint3D(side == 0 ? -inJoint.x : inJoint.x, side == 0 ? -inJoint.y : inJoint.y, inJoint.z),
                1e-9);
            EXPECT_NEAR(p.m_pos.x, 0.0, 1e-9);
        }
        // As cast: measured positions, skipped points left out.
        cyTestCastAsSetOut(seg, CPLocSystem3D());
        // The first point lies on the start face, yet skipping it shortens the list for side 1 as
        // well, from 4 to 3.
        seg.sub(0).m_cps.first()->item.m_posRealSkipped = 1;
        list.setFromSegmentJoint(&seg, 1, true);
        EXPECT_EQ(list.count(), 3);
        // Reset for the next round of the loop, which expects four points again.
        seg.sub(0).m_cps.first()->item.m_posRealSkipped = 0;
    }
}

// Once the neighbours are cast, their real position replaces the planned bulkheads: the left
// neighbour gives the fixed one, the right neighbour the moving one. The two sides are handled
// independently, so a refusal on one does not undo the other.
TEST(ResetLongLineBHByNeighFinSegments, CastNeighboursGiveTheBulkheads) {
    Pool pool;
    LLSubMould* sub = pool.mould->m_subMoulds.appendNew();
    sub->m_name = "Sub 1";
    sub->m_fixedBHSys = cyTestAdvance(CPLocSystem3D(), 2.0, 0.1);
    FinSegment& seg = *pool.segs[3];
    FinSegment& left = *pool.segs[2];
    FinSegment& right = *pool.segs[4];
    // The name joins mould and sub-mould, "LL1" and "Sub 1"; the bulkheads to reset are found
    // through it.
    seg.m_mouldName = "LL1 Sub 1";
    // These are segment indices: 3 is segs[2], the left neighbour, and 5 is segs[4], the right
    // one.
    seg.m_preNeighIndex = 3;
    seg.m_postNeighIndex = 5;
    cyTestCastAsSetOut(right, cyTestSmallMotion());
    // A state before casting, so the left neighbour has no measured position to offer yet.
    left.m_state = FinSegState_AlignMould;

    AIString error;
    EXPECT_FALSE(pool.project.resetLongLineBHByNeighFinSegments(&seg, error));
    EXPECT_TRUE(error == "Required segment '3' is not available or not yet casted!") << error.text();
    // The fixed bulkhead keeps its old system and gets no points, as the required neighbour was
    // refused.
    expectSystemNear(sub->m_fixedBHSys, cyTestAdvance(CPLocSystem3D(), 2.0, 0.1), 0.0);
    EXPECT_EQ(sub->m_fixedBHPoints.count(), 0);
    EXPECT_EQ(sub->m_movngBHPoints.count(), 4); // the right neighbour was taken

    cyTestCastAsSetOut(left, cyTestSmallMotion());
    error.clear();
    EXPECT_TRUE(pool.project.resetLongLineBHByNeighFinSegments(&seg, error)) << error.text();
    EXPECT_TRUE(error.isEmpty());
    expectSystemNear(sub->m_fixedBHSys, cpTurnedSystem(left.yardSystemForDownCast()), 0.0);
    // The points must be the measured ones, hence the list for comparison is taken as cast.
    NamedPointList expected;
    expected.setFromSegmentJoint(&left, 1, true);
    ASSERT_EQ(sub->m_fixedBHPoints.count(), 4);
    expectPointNear(sub->m_fixedBHPoints.last()->item.m_pos, expected.last()->item.m_pos, 0.0);

    // Without a sub-mould the secondary bulkhead is the fixed one.
    seg.m_mouldName = "LL1 MouldOrigin";
    // With -1 there is no right neighbour to ask for, which is not an error.
    seg.m_postNeighIndex = -1;
    EXPECT_TRUE(pool.project.resetLongLineBHByNeighFinSegments(&seg, error));
    expectSystemNear(pool.mould->m_secBHSys, cpTurnedSystem(left.yardSystemForDownCast()), 0.0);

    struct Refusal {
        const char* mould;
        bool null;
        const char* error;
    } refusals[] = {
        {"Local", false, "Required mould 'Local' is not longLine!"},
        {"LL1 Sub 9", false, "Required mould 'LL1 Sub 9' is not longLine!"},
        {"LL1 Sub 1", true, "CYCumulData::resetLongLineBHByNeighFinSegments: !finSeg"},
    };
    for (const Refusal& r : refusals) {
        seg.m_mouldName = r.mould;
        // Put in beforehand because a message may be added to existing text; the check below
        // therefore looks at the end of the text alone.
        error = "x";
        EXPECT_FALSE(pool.project.resetLongLineBHByNeighFinSegments(r.null ? nullptr : &seg, error));
        std::string text = error.text();
        EXPECT_EQ(text.substr(text.size() - std::string(r.error).size()), r.error);
    }
    // Two refused neighbours: one line each.
    seg.m_mouldName = "LL1 Sub 1";
    // Indices 40 and 41 belong to no segment. They are reported with the same message as a
    // neighbour that is not cast, and the lines are joined by a line break.
    seg.m_preNeighIndex = 40;
    seg.m_postNeighIndex = 41;
    error.clear();
    EXPECT_FALSE(pool.project.resetLongLineBHByNeighFinSegments(&seg, error));
    EXPECT_TRUE(error == "Required segment '40' is not available or not yet casted!\n"
                         "Required segment '41' is not available or not yet casted!")
        << error.text();
}

// Follows two preparations on one mould. The first remains the open one while any of its segments
// is uncast, and "partly" tells whether casting has begun. When its four segments are cast, the
// second becomes the open one.
TEST(OpenLongLinePrep, InProgressUntilAllAreCast) {
    Pool pool;
    pool.addSeq("Run1", {0, 1});
    pool.addSeq("Run2", {3, 4});
    pool.addAlign("A1");
    CYLongLinePrep* second = pool.bridge->m_longLinePreps.appendNew();
    second->m_name = "Prep2";
    second->m_mouldName = "LL1";
    CastSeqInfo* seq = second->m_sequences.appendNew();
    seq->m_indexList.append(6);
    AIStringList errors;
    pool.project.validateCastingSequences(errors);
    // A default mould that is not marked as long-line, so no preparation can be open on it; the
    // same answer is expected for a null mould.
    CYMould shortLine;

    // Preset to true, so the false expected below must come from the call that finds the
    // preparation.
    bool partly = true;
    BridgeInfo* bridge = nullptr;
    EXPECT_EQ(pool.project.findOpenLongLinePrep(partly, &shortLine, &bridge), nullptr);
    EXPECT_EQ(pool.project.findOpenLongLinePrep(partly, nullptr, &bridge), nullptr);
    EXPECT_EQ(pool.project.findOpenLongLinePrep(partly, pool.mould, &bridge), pool.prep);
    EXPECT_FALSE(partly);
    EXPECT_EQ(bridge, pool.bridge);
    // A preparation counts from its first cast segment on: 0 here, 1 after segs[0] is cast.
    EXPECT_EQ(pool.project.longLinePrepCount(pool.mould), 0);

    // Not cast: every point of the preparation's segments at its place in the bed.
    NamedPointList points;
    pool.project.openLongLinePrepPoints(points, pool.mould);
    // Four segments, at positions 0, 1, 3 and 4, with four control points each.
    ASSERT_EQ(points.count(), 16);
    EXPECT_TRUE(points.first()->item.m_name == "S1 P1");
    CPLocSystem3D sys;
    ASSERT_TRUE(pool.project.longLinePrepSystemOf(sys, pool.segs[3]));
    expectSystemNear(sys, cpTurnedSystem(pool.entryOf(pool.segs[3])->m_sysEnd), 0.0); // cast up
    // Position 5 is in neither preparation, so there is no system to give.
    EXPECT_FALSE(pool.project.longLinePrepSystemOf(sys, pool.segs[5]));
    EXPECT_EQ(pool.project.resetOpenLongLinePrepBulkheads(pool.mould), 0);

    // Partly cast.
    cyTestCastAsSetOut(*pool.segs[0], CPLocSystem3D());
    pool.project.findOpenLongLinePrep(partly, pool.mould, &bridge);
    EXPECT_TRUE(partly);
    EXPECT_EQ(pool.project.longLinePrepCount(pool.mould), 1);
    // A cast segment has its real place in the yard and no longer gets the planned one.
    EXPECT_FALSE(pool.project.longLinePrepSystemOf(sys, pool.segs[0]));
    points.clear();
    pool.project.openLongLinePrepPoints(points, pool.mould);
    // As soon as one segment is cast, the planned points of the whole preparation are withheld,
    // including those of the uncast segments.
    EXPECT_EQ(points.count(), 0);
    // A marker: the reset returns 0 here too, but must not touch a preparation that is partly
    // cast.
    pool.segs[0]->m_mouldName = "kept";
    EXPECT_EQ(pool.project.resetOpenLongLinePrepBulkheads(pool.mould), 0);
    EXPECT_TRUE(pool.segs[0]->m_mouldName == "kept");

    // All cast: the next preparation is the open one.
    for (int i : {1, 3, 4})
        cyTestCastAsSetOut(*pool.segs[i], CPLocSystem3D());
    EXPECT_EQ(pool.project.findOpenLongLinePrep(partly, pool.mould, &bridge), second);
    EXPECT_FALSE(partly);
}

// The points come out in a fixed order, each name led by that of the segment: control points,
// global points, then for each line its two ends and the two ends of its guide pipe. Line "N" has
// "No guide pipe" in place of a pipe name and so gives no pipe points.
TEST(AppendPrepSegmentPoints, GlobalItemsAndPipesPlacedWithTheSegment) {
    Pool pool;
    FinSegment& seg = *pool.segs[0];
    CpPosGlobPoint* gp = seg.m_cpPosGlobPointAll.appendNew();
    gp->m_name = "G";
    // Given relative to the cast system, so the expected place in the bed is easy to tell: the
    // same local coordinates in E.
    gp->m_posIdeal = cpLocalToGlobal(AiPoint3D(1.0, 0.0, 0.5), seg.m_sysCastSO);
    gp->m_precamber = AiPoint3D(0.0, 0.0, 0.01);
    CpPosGlobLines* line = seg.m_cpPosGlobLinesAll.appendNew();
    line->m_name = "L";
    line->m_pipeName = "Pipe";
    CpPosGlobLines* noPipe = seg.m_cpPosGlobLinesAll.appendNew();
    noPipe->m_name = "N";
    noPipe->m_pipeName = "No guide pipe";
    // Lies away from the segment's own system, so points that were not moved into the bed would be
    // noticed.
    const CPLocSystem3D E = cyTestAdvance(CPLocSystem3D(), 4.0, 1.0);
    NamedPointList points;
    cyAppendPrepSegmentPoints(points, seg, E);
    std::vector<std::string> names;
    for (const CYNamedPoint& p : points)
        names.push_back(p.m_name.text());
    EXPECT_EQ(names, (std::vector<std::string>{"S1 P1", "S1 P2", "S1 P3", "S1 P4", "S1 G", "S1 L_1", "S1 L_2",
                                               "S1 L_Pipe_1", "S1 L_Pipe_2", "S1 N_1", "S1 N_2"}));
    // The fifth point is "S1 G". Its precamber is added to the ideal position, so z is 0.5 + 0.01
    // = 0.51 in E.
    expectPointNear(points.first()->next->next->next->next->item.m_pos, cpLocalToGlobal(AiPoint3D(1.0, 0.0, 0.51), E),
                    1e-9);
}

/*
 * Lays the segments of long-line preparations out in the casting bed and derives mould bulkheads,
 * segment links and point lists from that layout. makeSegIndexListOfLLPrep turns a preparation's
 * sequences into entries in bridge order, and placement, bulkheads, validation and queries work on
 * those entries. Validation writes the neighbour indices that both bulkhead functions read, so it
 * has to run before them. setLongLineBulkheads works from the planned casting curve,
 * resetLongLineBHByNeighFinSegments from neighbours already cast. The queries on the open
 * preparation do not rebuild the entries; they see the list as last made.
 */
#include "model/cy_longlinepool.h"

#include "model/castyardlog.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_equipment.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"
#include "model/cy_setout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The first entry at the position; null when none.
CYLLPrepEntry* entryAt(const TTAiList<CYLLPrepEntry>& entries, int position) {
    // A const list still hands out writable entries, which is how callers holding a const list
    // reach a segment they may change.
    for (CYLLPrepEntry& entry : entries)
        if (entry.m_bridgePos == position)
            return &entry;
    return nullptr;
}

// The entry at the position when it has a segment, else null.
CYLLPrepEntry* segmentEntryAt(const TTAiList<CYLLPrepEntry>& entries, int position) {
    CYLLPrepEntry* entry = entryAt(entries, position);
    return entry && entry->m_finSegment ? entry : nullptr;
}

int firstPosition(const CastSeqInfo& seq) {
    // The index list must not be empty; the callers check that before they ask.
    return seq.m_indexList.first()->item;
}

// Where a segment of the preparation lies in the bed: its start system cast down, its end system turned cast up.
CPLocSystem3D bedSystem(const CYLLPrepEntry& entry) {
    // The entry must have a segment, and its systems mean something only after the entries have
    // been chained or placed.
    return cyIsCastDown(*entry.m_finSegment) ? entry.m_sysStart : cpTurnedSystem(entry.m_sysEnd);
}

int faceFixedType(const FinSegTrunc& segment) {
    return cyIsCastDown(segment) ? CYBaseFixedType_UpFace : CYBaseFixedType_DownFace;
}

// The first segment of a sequence made a base segment of the mould (or sub-mould) it is cast in.
void makeFirstOfSequence(FinSegment& segment, const CastSeqInfo& seq, const CYMould& mould, const char* place,
                         const CYJointBHAlign& align) {
    // The direction is set first because faceFixedType below asks the segment for its cast
    // direction.
    segment.setBaseCastDirection(seq.m_isCastUp != 0);
    // The mould name and the place are joined by a blank: mould "A" gives "A MouldOrigin" or "A
    // Sub 1". cyFindMouldRef gets this text later to find the mould or sub-mould again.
    segment.m_mouldName = mould.m_name;
    segment.m_mouldName.append(" ");
    segment.m_mouldName.append(place);
    segment.m_baseFixedType = faceFixedType(segment);
    segment.m_jointBHAlign = align;
    // The segment goes back to the casting-curve state whatever state it had before.
    segment.m_state = FinSegState_CastingCurve;
}

void appendNamed(NamedPointList& points, const FinSegment& segment, const AIString& item, const AiPoint3D& pos) {
    AIString name(segment.m_name);
    name.append(" ");
    name.append(item);
    points.append(name, pos);
}

void appendError(AIStringList& errors, const AIString& text) {
    errors.append(text, -1);
}

// Each entry starts where the one before ends, the first at start; the casting curve gives each its length and turn.
void chainEntries(TTAiList<CYLLPrepEntry>& entries, const CPLocSystem3D& start) {
    CPLocSystem3D running = start;
    for (CYLLPrepEntry& entry : entries) {
        // Each entry must have a segment here; makeSegIndexListOfLLPrep makes no entry without
        // one.
        const FinSegment& segment = *entry.m_finSegment;
        entry.m_sysStart = running;
        // The step from the segment's casting-curve start to its end is applied to the running
        // system. Two straight segments of 3 m and 2 m thus run from 0 to 3 and from 3 to 5.
        running = cpComposeSystems(cpRelativeSystem(segment.m_sysCCEnd, segment.m_sysCCStart), running);
        entry.m_sysEnd = running;
    }
}

} // namespace

// ---- preparations -----------------------------------------------------------------------------------------------

int BridgeInfo::makeSegIndexListOfLLPrep(CYLongLinePrep& prep) const {
    // The list is rebuilt from scratch, so systems placed earlier are lost and have to be chained
    // again. The result is 0, or 1 when a position has no segment.
    prep.m_entries.clear();
    std::vector<CYLLPrepEntry> made;
    int result = 0;
    for (const CastSeqInfo& seq : prep.m_sequences) {
        for (int position : seq.m_indexList) {
            const BridgeSegInfo* info = segInfoAt(position);
            if (!info || !info->m_finSegment) {
                cyLog("BridgeInfo::makeSegIndexListOfLLPrep !bridgeSegInfo || bridgeSegInfo->m_finSegment == NULL");
                result = 1;
                break;
            }
            CYLLPrepEntry entry;
            // Placeholders until chainEntries or placeSegments fills in the real systems.
            entry.m_sysStart = cyZeroSystem();
            entry.m_sysEnd = cyZeroSystem();
            entry.m_finSegment = info->m_finSegment;
            entry.m_bridgePos = position;
            made.push_back(entry);
        }
        if (result != 0)
            break;
    }
    // Sequences list positions in casting order, but the chain needs bridge order: 5, 4, 3 and 6,
    // 7 become 3, 4, 5, 6, 7. After a failure the order is left as collected.
    if (result == 0)
        std::stable_sort(made.begin(), made.end(),
                         [](const CYLLPrepEntry& a, const CYLLPrepEntry& b) { return a.m_bridgePos < b.m_bridgePos; });
    // Also done after a failure: the entries before the missing segment are kept.
    for (const CYLLPrepEntry& entry : made)
        prep.m_entries.append(entry);
    return result;
}

void CYLongLinePrep::placeSegments(int key, bool turned, const CPLocSystem3D& target) {
    // The chain is first laid out from a default system, because the key's place in it is known
    // only once all the lengths before it are added up.
    chainEntries(m_entries, CPLocSystem3D());
    const CYLLPrepEntry* keyEntry = entryAt(m_entries, key);
    // Without the key the entries stay where the default chain put them.
    if (!keyEntry)
        return;
    // Taken as a copy, since the loop below moves the key entry as well.
    const CPLocSystem3D from = turned ? cpTurnedSystem(keyEntry->m_sysEnd) : keyEntry->m_sysStart;
    for (CYLLPrepEntry& entry : m_entries) {
        // The same move applies to all entries, so their relative places stay. With a chain of 0
        // to 3 and 3 to 5, the second entry as key and a target at 10, the result is 7 to 10 and
        // 10 to 12.
        entry.m_sysStart = cpRebaseSystem(entry.m_sysStart, from, target);
        entry.m_sysEnd = cpRebaseSystem(entry.m_sysEnd, from, target);
    }
}

void BridgeInfo::chainLongLinePrepSystems() {
    for (CYLongLinePrep& prep : m_longLinePreps) {
        makeSegIndexListOfLLPrep(prep);
        chainEntries(prep.m_entries, prep.m_sysCastYardAtSegSt);
    }
}

void CYCumulData::placeLongLinePreps() {
    for (BridgeInfo& bridge : m_bridges)
        for (CYLongLinePrep& prep : bridge.m_longLinePreps) {
            bridge.makeSegIndexListOfLLPrep(prep);
            if (prep.m_entries.isEmpty())
                continue;
            // The first entry's start goes to the stored system. setLongLineBulkheads saved that
            // system from the same end of the chain, so the layout it made comes back.
            prep.placeSegments(prep.m_entries.first()->item.m_bridgePos, false, prep.m_sysCastYardAtSegSt);
        }
}

void CYCumulData::clearLongLinePreps() {
    // Empties the sequence copies that validateLongLinePreps makes; the preparations themselves
    // stay.
    for (BridgeInfo& bridge : m_bridges)
        bridge.m_castSeqs[CastSeqKind_LLPrep].clear();
}

// ---- bulkheads --------------------------------------------------------------------------------------------------

void NamedPointList::setFromSegmentJoint(const FinSegment* segment, int side, bool asCast) {
    // Tested before clear(): an as-cast request for a segment that is missing or not cast leaves
    // the old points in place, while a planned request for no segment empties the list.
    if (asCast && (!segment || segment->m_state < FinSegState_AsCast))
        return;
    clear();
    if (!segment)
        return;
    const CPLocSystem3D& start = asCast ? segment->m_sysACStart : segment->m_sysCCStart;
    const CPLocSystem3D& end = asCast ? segment->m_sysACEnd : segment->m_sysCCEnd;
    const CPLocSystem3D joint = side == 1 ? end : cpTurnedSystem(start);
    const CPLocSystem3D cast = cyIsCastDown(*segment) ? start : cpTurnedSystem(end);
    // The point positions are relative to the segment's cast system, so the joint is first
    // expressed in that system and the points are then converted into the joint's frame.
    const CPLocSystem3D frame = cpRelativeSystem(joint, cast);
    // Points of all sub-segments are taken, not just those lying at the joint.
    for (int i = 0; i < segment->countSub(); ++i)
        for (const ControlPoint3D& cp : segment->sub(i).m_cps) {
            if (asCast && cp.m_posRealSkipped != 0)
                continue;
            append(cp.m_name, cpGlobalToLocal(asCast ? cp.m_posReal : cp.m_posLocal, frame));
        }
}

void CYMouldRef::setFixedBulkheadSystem(const CPLocSystem3D& sys) {
    // A sub-mould goes before the mould it belongs to; a reference with neither changes nothing.
    if (m_subMould)
        m_subMould->m_fixedBHSys = sys;
    else if (m_mould)
        m_mould->m_secBHSys = sys;
}

// Returns 0 when the bulkheads are set, 1 when there is nothing to work on, and -1 when a sequence
// to be given a bulkhead has no segment at its first position.
int CYCumulData::setLongLineBulkheads(CYMould* mould, BridgeInfo* bridge, CYLongLinePrep* prep) {
    if (!bridge || !mould || !prep)
        return 1;
    bridge->makeSegIndexListOfLLPrep(*prep);
    // Both lists have something in them after this, so pairs[0] below exists.
    if (prep->m_namedAligns.isEmpty() || prep->m_sequences.isEmpty())
        return 1;

    // Every sequence that gets a bulkhead needs a segment at its first position: checked before anything moves.
    std::vector<std::pair<const CastSeqInfo*, const CYNamedBHAlign*>> pairs;
    auto seq = prep->m_sequences.begin();
    // Alignments and sequences are matched by order and the longer list's surplus is ignored:
    // three sequences with two alignments give two pairs, one for the mould itself and one for
    // "Sub 1".
    for (auto align = prep->m_namedAligns.begin(); align != prep->m_namedAligns.end() && seq != prep->m_sequences.end();
         ++align, ++seq) {
        if (seq->m_indexList.isEmpty() || !segmentEntryAt(prep->m_entries, firstPosition(*seq)))
            return -1;
        pairs.emplace_back(&*seq, &*align);
    }

    const CastSeqInfo& s1 = *pairs[0].first;
    const CYJointBHAlign& a1 = pairs[0].second->m_align;
    FinSegment& q = *segmentEntryAt(prep->m_entries, firstPosition(s1))->m_finSegment;
    CPLocSystem3D R;
    // Here the bulkhead is given and the joint is sought, so the alignment is taken off. The
    // sub-moulds below go the other way, from a known joint to the bulkhead.
    cyJointBHUnalignSystem(R, mould->m_secBHSys, a1);
    mould->m_bhSys = cpTurnedSystem(cpComposeSystems(cyRelativeJointSystem(q, s1.m_isCastUp != 0), R));
    makeFirstOfSequence(q, s1, *mould, "MouldOrigin", a1);
    // This has to come before the sub-moulds, which read their joints from the placed entries.
    // Cast up, the key's turned end lands on the moving bulkhead; cast down, its start does.
    prep->placeSegments(firstPosition(s1), s1.m_isCastUp != 0, mould->m_bhSys);

    // Sub-moulds of an earlier run go first, otherwise they would pile up.
    mould->m_subMoulds.clear();
    for (size_t c = 1; c < pairs.size(); ++c) {
        const CastSeqInfo& sc = *pairs[c].first;
        const CYJointBHAlign& ac = pairs[c].second->m_align;
        LLSubMould* sub = mould->m_subMoulds.appendNew();
        sub->m_name.appendFormat("%s %d", "Sub", static_cast<int>(c));
        const CYLLPrepEntry& entry = *segmentEntryAt(prep->m_entries, firstPosition(sc));
        FinSegment& t = *entry.m_finSegment;
        // The joint where the sequence begins: the segment's start when cast up, its turned end
        // when cast down. The fixed bulkhead is aligned to it, and the moving one is derived from
        // it across the segment.
        const CPLocSystem3D E = sc.m_isCastUp ? entry.m_sysStart : cpTurnedSystem(entry.m_sysEnd);
        cyJointBHAlignSystem(sub->m_fixedBHSys, E, ac);
        sub->m_movngBHSys = cpTurnedSystem(cpComposeSystems(cyRelativeJointSystem(t, sc.m_isCastUp != 0), E));
        makeFirstOfSequence(t, sc, *mould, sub->m_name.text(), ac);
        // The mould's own points serve as the default; a neighbour found below replaces them on
        // its side.
        sub->m_fixedBHPoints = mould->m_mouldPoints;
        sub->m_movngBHPoints = mould->m_mouldPoints;
        sub->m_comment.clear();
        if (t.m_preNeighIndex >= 0)
            if (const FinSegment* left = findSegment(t.m_preNeighIndex)) {
                sub->m_comment.appendFormat("seg 'left' fixed BH: %s", left->m_name.text());
                // The left neighbour touches with its end (side 1) and the right one with its
                // start (side 0), both in planned geometry, since neither has to be cast yet.
                sub->m_fixedBHPoints.setFromSegmentJoint(left, 1, false);
            }
        if (t.m_postNeighIndex >= 0)
            if (const FinSegment* right = findSegment(t.m_postNeighIndex)) {
                sub->m_comment.appendFormat("seg 'right' moving BH: %s", right->m_name.text());
                sub->m_movngBHPoints.setFromSegmentJoint(right, 0, false);
            }
    }
    // Kept so that placeLongLinePreps can restore this layout after the entries have been rebuilt.
    prep->m_sysCastYardAtSegSt = prep->m_entries.isEmpty() ? CPLocSystem3D() : prep->m_entries.first()->item.m_sysStart;
    return 0;
}

bool CYCumulData::resetLongLineBHByNeighFinSegments(FinSegment* segment, AIString& error) {
    if (!segment) {
        error = "CYCumulData::resetLongLineBHByNeighFinSegments: !finSeg";
        return false;
    }
    auto addLine = [&error](const AIString& line) {
        // The line break goes between messages, so text already in error is kept and continued.
        if (!error.isEmpty())
            error.append("\n");
        error.append(line);
    };
    CYMouldRef ref = cyFindMouldRef(segment->m_mouldName, m_castYard);
    if (!ref.isLongLine()) {
        AIString line;
        line.appendFormat("Required mould '%s' is not longLine!", segment->m_mouldName.text());
        addLine(line);
        return false;
    }
    bool ok = true;
    // A neighbour that is missing or not cast yet leaves its bulkhead as it is.
    auto castNeighbour = [&](int index) -> const FinSegment* {
        const FinSegment* n = findSegment(index);
        if (n && n->m_state >= FinSegState_AsCast)
            return n;
        AIString line;
        line.appendFormat("Required segment '%d' is not available or not yet casted!", index);
        addLine(line);
        // The failure is noted but the other neighbour is still handled, so one bulkhead may have
        // been updated although the result is false.
        ok = false;
        return nullptr;
    };
    // A negative index means no neighbour on that side, which is not an error.
    if (segment->m_preNeighIndex >= 0)
        if (const FinSegment* left = castNeighbour(segment->m_preNeighIndex)) {
            NamedPointList points;
            points.setFromSegmentJoint(left, 1, true);
            ref.fixedBhPoints(points, true);
            // On the fixed side the system moves along with the points; on the moving side below
            // only the points are replaced.
            ref.setFixedBulkheadSystem(cpTurnedSystem(left->yardSystemForDownCast()));
        }
    if (segment->m_postNeighIndex >= 0)
        if (const FinSegment* right = castNeighbour(segment->m_postNeighIndex)) {
            NamedPointList points;
            points.setFromSegmentJoint(right, 0, true);
            ref.movingBhPoints(points, true);
        }
    return ok;
}

// ---- validation -------------------------------------------------------------------------------------------------

int CYCumulData::validateCastingSequences(AIStringList& errors) {
    // Validation works on a copy, so the labels it adds do not get into m_seqTags.
    m_activeSeqTags = m_seqTags;
    int count = 0;
    for (BridgeInfo& bridge : m_bridges)
        count += bridge.validateLongLinePreps(m_activeSeqTags, errors);
    return count;
}

int BridgeInfo::validateLongLinePreps(AIStringList& activeTags, AIStringList& errors) {
    CastSeqDefList& prepared = m_castSeqs[CastSeqKind_LLPrep];
    // Emptied first, as the loop below appends the sequences again on each validation.
    prepared.clear();
    int count = 0;
    for (CYLongLinePrep& prep : m_longLinePreps) {
        // A position without a segment is counted here and again by the sequence that uses it, so
        // the sum can exceed the number of distinct faults.
        if (makeSegIndexListOfLLPrep(prep) == 1)
            ++count;
        for (const CastSeqInfo& seq : prep.m_sequences) {
            count += validateLongLineSeq(m_name, activeTags, seq, prep.m_entries, errors);
            // Appended whether or not the sequence passed.
            prepared.append(seq);
        }
    }
    return count;
}

// More than a check: it also links the segments of the sequence to their neighbours and prepares
// the uncast ones for casting. It stops at the first error and returns 1, with the segments
// handled up to then already changed.
int BridgeInfo::validateLongLineSeq(const AIString& bridgeName, AIStringList& activeTags, const CastSeqInfo& seq,
                                    const TTAiList<CYLLPrepEntry>& entries, AIStringList& errors) {
    const AIString label = cyJoinWithColon(bridgeName.text(), seq.m_name.text());
    // Registered before the checks, so an invalid sequence takes up its label too, and once even
    // if validated again.
    if (!cyFindNameNode(activeTags, label))
        activeTags.append(label, -1);
    if (seq.m_indexList.isEmpty()) {
        cyLog("Invalid casting sequence: invalid sequence, no segment (empty)");
        appendError(errors, "Invalid casting sequence: no segment (empty)!");
        return 1;
    }
    auto invalidPosition = [&errors](int position) {
        AIString text;
        text.appendFormat("Invalid casting sequence: invalid segment/finSeg index (%d)!", position);
        cyLog("%s", text.text());
        appendError(errors, text);
        return 1;
    };

    // The first segment, with the entries directly before and after it.
    const int first = firstPosition(seq);
    // Neighbours are sought in bridge order, not in casting order: with entries 3, 4, 5 and a
    // first position of 4, before is 3 and node->next is 5.
    const TTAiListNode<CYLLPrepEntry>* before = nullptr;
    const TTAiListNode<CYLLPrepEntry>* node = entries.first();
    for (; node && node->item.m_bridgePos != first; node = node->next)
        before = node;
    if (!node || !node->item.m_finSegment)
        return invalidPosition(first);
    FinSegment* f = node->item.m_finSegment;
    // Links from an earlier validation are dropped whatever the segment's state, so a changed
    // sequence leaves no old neighbour behind.
    f->m_preNeighIndex = -1;
    f->m_postNeighIndex = -1;
    f->m_finSegPre = nullptr;
    if (f->m_state == FinSegState_CastingCurve) {
        f->setBaseCastDirection(seq.m_isCastUp != 0);
        // Set again after setBaseCastDirection, so the state stays the same whatever that call
        // does to it.
        f->m_state = FinSegState_CastingCurve;
        f->m_longLinePrep = 1;
    }
    const FinSegment* preMatch = before ? before->item.m_finSegment : nullptr;
    const FinSegment* postMatch = node->next ? node->next->item.m_finSegment : nullptr;
    if (seq.m_isMatchBoth) {
        if (!preMatch || !postMatch) {
            cyLog("!finSegPreMatch || !finSegPostMatch!");
            appendError(errors, "!finSegPreMatch || !finSegPostMatch");
            return 1;
        }
        f->m_preNeighIndex = preMatch->m_segIndex;
        f->m_postNeighIndex = postMatch->m_segIndex;
    } else if (seq.m_isCastUp && before) {
        if (!preMatch) {
            cyLog("!finSegPreMatch ");
            appendError(errors, "!finSegPreMatch");
            return 1;
        }
        f->m_preNeighIndex = preMatch->m_segIndex;
    }

    FinSegment* previous = f;
    int previousPos = first;
    // Starts at the second position; the first node exists because an empty list was turned away
    // above.
    for (const TTAiListNode<int>* p = seq.m_indexList.first()->next; p; p = p->next) {
        const CYLLPrepEntry* entry = segmentEntryAt(entries, p->item);
        if (!entry)
            return invalidPosition(p->item);
        FinSegment* s = entry->m_finSegment;
        s->m_preNeighIndex = -1;
        s->m_postNeighIndex = -1;
        // A segment past the casting-curve state keeps its type, casting system and set-out; only
        // its links are renewed.
        if (s->m_state == FinSegState_CastingCurve) {
            if (seq.m_isCastUp) {
                s->m_type = FinSegType_BuiltUp;
                s->setCastingSystem(cpTurnedSystem(s->m_sysCCEnd));
            } else {
                s->m_type = FinSegType_BuiltDown;
                s->setCastingSystem(s->m_segSystem);
            }
            s->resetSetOutToCastingCurve();
        }
        s->m_finSegPre = previous;
        s->m_longLinePrep = 1;
        // Positions 4 and 5 adjoin in either direction and give 0; 4 followed by 6 leaves one out
        // and gives 1.
        s->m_neighbourGap = std::abs(previousPos - p->item) > 1 ? 1 : 0;
        previous = s;
        previousPos = p->item;
    }
    return 0;
}

// ---- the preparation in progress --------------------------------------------------------------------------------

namespace {

// How many of the preparation's segments are cast, and how many it has.
void castCount(const CYLongLinePrep& prep, int& cast, int& total) {
    cast = 0;
    total = 0;
    for (const CYLLPrepEntry& entry : prep.m_entries) {
        // Entries without a segment count neither as cast nor towards the total.
        if (!entry.m_finSegment)
            continue;
        ++total;
        if (entry.m_finSegment->m_state >= FinSegState_AsCast)
            ++cast;
    }
}

} // namespace

CYLongLinePrep* CYCumulData::findOpenLongLinePrep(bool& partlyCast, const CYMould* mould, BridgeInfo** bridge) const {
    // Set before the first return, so the caller gets a defined value even when nothing is found.
    partlyCast = false;
    if (!mould || !mould->isLongLine())
        return nullptr;
    for (const BridgeInfo& b : m_bridges)
        for (CYLongLinePrep& prep : b.m_longLinePreps) {
            if (!(prep.m_mouldName == mould->m_name))
                continue;
            int cast = 0, total = 0;
            castCount(prep, cast, total);
            // With five segments, none cast is open, two cast is open and partly cast, and five
            // cast is finished and passed over. An empty entry list counts as open but not as
            // partly cast.
            if (prep.m_entries.isEmpty() || cast < total) {
                partlyCast = cast > 0 && cast < total;
                // Written only on a find, so the caller's pointer has to start out null.
                if (bridge)
                    *bridge = const_cast<BridgeInfo*>(&b);
                return &prep;
            }
        }
    return nullptr;
}

int CYCumulData::longLinePrepCount(const CYMould* mould) const {
    bool partly = false;
    // The search runs before partly is read, as && fixes the order. The result is 1 for a
    // preparation whose casting has begun but is not complete, otherwise 0.
    return findOpenLongLinePrep(partly, mould, nullptr) && partly ? 1 : 0;
}

int CYCumulData::resetOpenLongLinePrepBulkheads(CYMould* mould) {
    bool partly = false;
    BridgeInfo* bridge = nullptr;
    CYLongLinePrep* prep = findOpenLongLinePrep(partly, mould, &bridge);
    // Once a segment is cast the bulkheads stay as they are; that and finding no open preparation
    // both return 0, as success does.
    if (!prep || partly)
        return 0;
    return setLongLineBulkheads(mould, bridge, prep);
}

void CYCumulData::openLongLinePrepPoints(NamedPointList& points, const CYMould* mould) const {
    bool partly = false;
    const CYLongLinePrep* prep = findOpenLongLinePrep(partly, mould, nullptr);
    if (!prep)
        return;
    int cast = 0, total = 0;
    castCount(*prep, cast, total);
    // No points are given once casting has begun.
    if (cast > 0)
        return;
    for (const CYLLPrepEntry& entry : prep->m_entries)
        if (entry.m_finSegment)
            cyAppendPrepSegmentPoints(points, *entry.m_finSegment, bedSystem(entry));
}

void cyAppendPrepSegmentPoints(NamedPointList& points, const FinSegment& segment, const CPLocSystem3D& E) {
    const CPLocSystem3D& cast = segment.m_sysCastSO;
    // These positions are global in the set-out, so they go into the segment's casting system
    // first and from there to E. Control points below are local already and go to E directly.
    auto place = [&](const AiPoint3D& global) { return cpLocalToGlobal(cpGlobalToLocal(global, cast), E); };
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            appendNamed(points, segment, cp.m_name, cpLocalToGlobal(cp.m_posLocal, E));
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
        appendNamed(points, segment, point.m_name, place(point.idealPosWithPrecamber()));
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        for (int end = 0; end < 2; ++end) {
            AIString name(line.m_name);
            // The ends count from 0 in the code but from 1 in the names.
            name.appendFormat("_%d", end + 1);
            appendNamed(points, segment, name, place(line.idealPosWithPrecamber(end)));
        }
        if (!cyHasGuidePipe(line.m_pipeName))
            continue;
        for (int end = 0; end < 2; ++end) {
            AIString name(line.m_name);
            // A line "T1" with pipe "P" gives "T1_P_1" and "T1_P_2", with the segment's name and a
            // blank in front.
            name.appendFormat("_%s_%d", line.m_pipeName.text(), end + 1);
            appendNamed(points, segment, name, place(end == 0 ? line.m_pipeIdeal1 : line.m_pipeIdeal2));
        }
    }
}

bool CYCumulData::longLinePrepSystemOf(CPLocSystem3D& sys, const FinSegment* segment) const {
    // Cast segments are refused, and sys is left untouched whenever the result is false.
    if (!segment || segment->m_state >= FinSegState_AsCast)
        return false;
    for (const BridgeInfo& bridge : m_bridges)
        for (const CYLongLinePrep& prep : bridge.m_longLinePreps)
            for (const CYLLPrepEntry& entry : prep.m_entries)
                if (entry.m_finSegment == segment) {
                    // The first entry holding the segment decides, with the systems from the last
                    // chaining or placement.
                    sys = bedSystem(entry);
                    return true;
                }
    return false;
}

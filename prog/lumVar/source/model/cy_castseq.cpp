// Casting sequences: the lists derived from the transfer sequences, the choice of the user as labels, and the
// project's segments built from that choice.
#include "ai_bintree.h"
#include "ai_progress.h"
#include "model/castyardlog.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Clears what refers to other members before what it refers to: the sequences hold positions in
// m_segInfos, so the segments go after them. The built segments linked from the records are not
// owned by the bridge and are left alone.
BridgeInfo::~BridgeInfo() {
    m_longLinePreps.clear();
    for (CastSeqDefList& list : m_castSeqs)
        list.clear();
    m_segInfos.clear();
    m_name.clear();
}

namespace {

// Segments made between two calls of the build's progress.
constexpr long long kMadeBetweenProgress = 16;

// The bridge's segments by position: the list is walked once instead of once per lookup.
typedef std::vector<BridgeSegInfo*> SegIndex;

// Place n of the result is position n of m_segInfos, the numbering used by
// CastSeqInfo::m_indexList. The pointers lead into the list, so an index must not be kept across a
// change of that list.
SegIndex segIndexOf(const BridgeInfo& bridge) {
    SegIndex index;
    index.reserve(static_cast<size_t>(bridge.m_segInfos.count()));
    for (BridgeSegInfo& info : bridge.m_segInfos)
        index.push_back(&info);
    return index;
}

// A negative position or one past the end gives null, so callers can pass positions from a
// sequence unchecked and test the result.
BridgeSegInfo* infoAt(const SegIndex& index, int position) {
    return position >= 0 && static_cast<size_t>(position) < index.size() ? index[static_cast<size_t>(position)]
                                                                         : nullptr;
}

// Null has two causes here: the position does not exist, or its segment has not been built.
FinSegment* segmentAt(const SegIndex& index, int position) {
    BridgeSegInfo* info = infoAt(index, position);
    return info ? info->m_finSegment : nullptr;
}

// A position outside the list counts as not long-line. cutAtLongLine therefore keeps it in a run,
// and buildCastingSequences reports it later as an invalid index.
bool isLongLineAt(const SegIndex& index, int position) {
    const BridgeSegInfo* info = infoAt(index, position);
    return info && info->m_isLongLine != 0;
}

// Sequences of the given kinds by label, the first of a label kept: bridges in order, kinds in the given order.
struct LabelledSeq {
    // Both pointers lead into the project's lists, so a label map serves one pass and must not
    // outlive a change of bridges or sequences.
    BridgeInfo* bridge;
    CastSeqInfo* seq;
};
typedef std::unordered_map<std::string, LabelledSeq> LabelMap;

// Where two sequences share a label within a bridge, the order of kinds decides which one is
// found, so callers list the preferred kind first.
LabelMap labelMap(const TTAiList<BridgeInfo>& bridges, std::initializer_list<int> kinds) {
    LabelMap map;
    for (BridgeInfo& bridge : bridges)
        for (int kind : kinds)
            for (CastSeqInfo& seq : bridge.m_castSeqs[kind]) {
                const AIString label = cyJoinWithColon(bridge.m_name.text(), seq.m_name.text());
                // emplace leaves an existing key as it is, which is what keeps the first sequence
                // of a label. The key is made from text and length in the same way as in
                // findLabel.
                map.emplace(std::string(label.text(), static_cast<size_t>(label.getLength())),
                            LabelledSeq{&bridge, &seq});
            }
    return map;
}

const LabelledSeq* findLabel(const LabelMap& map, const AIString& label) {
    // An empty label names nothing, as the string equality says.
    if (label.getLength() == 0)
        return nullptr;
    // The result points into the map and is valid as long as the map lives.
    auto it = map.find(std::string(label.text(), static_cast<size_t>(label.getLength())));
    return it == map.end() ? nullptr : &it->second;
}

void appendRun(CastSeqDefList& list, const TTAiList<int>& run, const AIString& name) {
    CastSeqInfo* seq = list.appendNew();
    seq->m_name = name;
    seq->m_indexList = run;
    // A run is a new sequence of its own: the both-match mark of the sequence it was cut from is
    // not carried over.
    seq->m_isMatchBoth = 0;
    // The direction is read from the first two positions, so this has to follow the assignment of
    // the list.
    seq->updateCastUp();
}

// Names the j-th part of a cut sequence: 0 keeps the base name, 1 to 24 add a letter (1 + 96 is
// 'a', 24 + 96 is 'x'), and from 25 on the number itself is added, as in "_25".
AIString runName(const AIString& base, int j) {
    AIString name = base;
    if (j >= 1 && j <= 24)
        name.appendFormat("_%c", j + 96);
    else if (j >= 25)
        name.appendFormat("_%d", j);
    return name;
}

// Kind-3 parts of a sequence that holds long-line segments: the runs between them.
void cutAtLongLine(BridgeInfo& bridge, const SegIndex& index, const CastSeqInfo& seq) {
    // Collects positions until a long-line segment ends the run; the long-line position itself
    // goes into no part. Positions 0 1 2 3 4 of sequence "S" with a long-line segment at 2 give
    // "S" with 0 1 and "S_a" with 3 4.
    TTAiList<int> run;
    int j = 0;
    for (int position : seq.m_indexList) {
        if (!isLongLineAt(index, position)) {
            run.append(position);
            continue;
        }
        // Neighbouring long-line segments, or one at the start, leave the run empty. Then nothing
        // is appended and j stays, so the suffixes have no gaps.
        if (run.count() > 0) {
            appendRun(bridge.m_castSeqs[CastSeqKind_Def], run, runName(seq.m_name, j++));
            run.clear();
        }
    }
    // The run behind the last long-line segment has nothing to close it in the loop; without this
    // step its positions would be lost.
    if (run.count() > 0)
        appendRun(bridge.m_castSeqs[CastSeqKind_Def], run, runName(seq.m_name, j));
}

// Compares the positions pair by pair, so neither list has to be sorted, at a cost of the product
// of their lengths.
bool holdsAny(const CastSeqInfo& seq, const TTAiList<int>& positions) {
    for (int a : seq.m_indexList)
        for (int b : positions)
            if (a == b)
                return true;
    return false;
}

// Builds the name from the transfer sequences that share a position with the run and from its
// range of stations: sequences A and B with stations 12 to 48.5 give "LL_A_B 12.0 to 48.5". This
// name becomes part of the label that readCastSeqTags compares with the chosen tags, so a change
// of its format makes former choices miss.
void nameLongLineRun(const BridgeInfo& bridge, const SegIndex& index, CastSeqInfo& run) {
    AIString name("LL_");
    bool first = true;
    for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_TransDef]) {
        if (!holdsAny(seq, run.m_indexList))
            continue;
        name.appendFormat(first ? "%s" : "_%s", seq.m_name.text());
        first = false;
    }
    double low = 0.0, high = 0.0;
    bool started = false;
    for (int position : run.m_indexList) {
        const BridgeSegInfo* info = infoAt(index, position);
        const bool hasSubs = info && info->countSub() > 0;
        if (!started) {
            started = true;
            if (hasSubs) {
                low = info->sub(0).m_stationSt;
                high = info->sub(info->countSub() - 1).m_stationEn;
            }
            continue;
        }
        // A later segment without sub-segments has no stations and leaves the range as it is.
        if (!hasSubs)
            continue;
        low = std::min(low, info->sub(0).m_stationSt);
        high = std::max(high, info->sub(info->countSub() - 1).m_stationEn);
    }
    name.appendFormat(" %.1lf to %.1lf", low, high);
    run.m_name = name;
}

} // namespace

void BridgeInfo::deriveCastSeqLists() {
    // Starts behind kind 0, which is the source and stays untouched, so the method can be called
    // again. The pool and the preparation sequences are emptied too and have to be refilled by
    // readCastSeqTags and validateLongLinePreps.
    for (int kind = CastSeqKind_TransLL; kind < kCastSeqKindCount; ++kind)
        m_castSeqs[kind].clear();
    const SegIndex index = segIndexOf(*this);
    for (const CastSeqInfo& seq : m_castSeqs[CastSeqKind_TransDef]) {
        bool hasLongLine = false;
        for (int position : seq.m_indexList)
            hasLongLine = hasLongLine || isLongLineAt(index, position);
        // A sequence without long-line segments is copied whole, with its name, direction and
        // both-match mark; the others are rebuilt from runs.
        if (hasLongLine)
            cutAtLongLine(*this, index, seq);
        else
            m_castSeqs[CastSeqKind_Def].append(seq);
    }
    // Gathers neighbouring long-line segments in bridge order, whatever sequences they belong to.
    // Flags 0 1 1 0 1 give the runs 1 2 and 4, the last one closed after the loop.
    TTAiList<int> run;
    int position = 0;
    for (const BridgeSegInfo& info : m_segInfos) {
        if (info.m_isLongLine) {
            run.append(position);
        } else if (run.count() > 0) {
            appendRun(m_castSeqs[CastSeqKind_TransLL], run, AIString());
            run.clear();
        }
        ++position;
    }
    if (run.count() > 0)
        appendRun(m_castSeqs[CastSeqKind_TransLL], run, AIString());
    // The name depends on the complete run, so the runs are appended with an empty name and named
    // here.
    for (CastSeqInfo& seq : m_castSeqs[CastSeqKind_TransLL])
        nameLongLineRun(*this, index, seq);
    cyLogSeqList(m_castSeqs[CastSeqKind_TransDef], "TransDef");
    cyLogSeqList(m_castSeqs[CastSeqKind_TransLL], "TransLL");
    cyLogSeqList(m_castSeqs[CastSeqKind_Def], "Def");
}

BridgeInfo* cyFindCastSeq(const CYCumulData& project, const AIString& label, CastSeqInfo*& sequence, AIString& name,
                          int searchKind) {
    // The lists hold CastSeqKind values in order of search and end at -1. searchKind is a code of
    // its own: 3 searches kind 2, the pool, and not kind 3. Where a label occurs more than once,
    // the earlier bridge wins, then the earlier kind in the list.
    static const int kinds0[] = {3, 4, -1};
    static const int kinds2[] = {3, 4, 2, -1};
    static const int kinds3[] = {2, -1};
    static const int kinds4[] = {4, -1};
    static const int kindsOther[] = {3, 2, -1};
    const int* kinds = searchKind == 0   ? kinds0
                       : searchKind == 2 ? kinds2
                       : searchKind == 3 ? kinds3
                       : searchKind == 4 ? kinds4
                                         : kindsOther;
    // Without a match sequence is null and name keeps what the caller had in it.
    sequence = nullptr;
    for (BridgeInfo& bridge : project.m_bridges)
        for (const int* kind = kinds; *kind >= 0; ++kind)
            for (CastSeqInfo& seq : bridge.m_castSeqs[*kind])
                if (cyJoinWithColon(bridge.m_name.text(), seq.m_name.text()) == label) {
                    sequence = &seq;
                    name = seq.m_name;
                    return &bridge;
                }
    return nullptr;
}

void CYCumulData::castSeqNames(AIStringList& labels, int kind) const {
    // An unknown kind adds nothing. The labels are appended, so a caller can collect several kinds
    // in one list.
    if (kind < 0 || kind >= kCastSeqKindCount)
        return;
    for (const BridgeInfo& bridge : m_bridges)
        for (const CastSeqInfo& seq : bridge.m_castSeqs[kind])
            labels.append(cyJoinWithColon(bridge.m_name.text(), seq.m_name.text()).text(), -1);
}

// Refills the pool with copies of the long-line runs whose labels are among the chosen pool tags.
// The tags and the runs of deriveCastSeqLists must be in place before; a tag that matches no run
// has no effect.
void CYCumulData::readCastSeqTags() {
    for (BridgeInfo& bridge : m_bridges) {
        bridge.m_castSeqs[CastSeqKind_LLPool].clear();
        for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_TransLL])
            if (m_seqTagsLLPool.find(cyJoinWithColon(bridge.m_name.text(), seq.m_name.text())))
                bridge.m_castSeqs[CastSeqKind_LLPool].append(seq);
    }
}

// The list and the map refer to the same segments, so they are emptied together. The failure mark
// goes too, since it protects former segments that no longer exist.
void CYCumulData::clearFormerSegments() {
    cyFreeSegmentList(m_formerSegments);
    m_formerMap.clear();
    m_lastApplyFailed = false;
}

// Empties the yard before a new build. With keep the segments move to the former ones, from which
// takeOverFormerSegments can fetch their state; otherwise they are freed.
void CYCumulData::dropSegments(bool keep) {
    allocSlotArray(m_slotCount); // the slots point into the segments
    if (keep && !m_lastApplyFailed) {
        // The current segments become the former ones; after a failed apply the former ones stay those of the
        // last good build.
        clearFormerSegments();
        // Leads from a segment back to its bridge record. The records outlive a rebuild and the
        // segments do not, so the records are the keys by which old and new are matched.
        std::unordered_map<const FinSegment*, const BridgeSegInfo*> infoOf;
        for (BridgeInfo& bridge : m_bridges)
            for (BridgeSegInfo& info : bridge.m_segInfos)
                if (info.m_finSegment)
                    infoOf.emplace(info.m_finSegment, &info);
        for (FinSegment* segment : m_castYard.m_segments) {
            // A segment without a bridge record could not be matched with a new one later, so it
            // is deleted at once.
            auto it = infoOf.find(segment);
            if (it == infoOf.end()) {
                cyDeleteListedSegment(segment);
                continue;
            }
            // The predecessor is remembered as its bridge record, because the new build makes
            // another segment object for the same record.
            auto pre = segment->m_finSegPre ? infoOf.find(segment->m_finSegPre) : infoOf.end();
            m_formerMap.emplace(it->second, FormerSegment{segment, pre == infoOf.end() ? nullptr : pre->second});
            m_formerSegments.append(segment);
        }
        // The list's nodes hold pointers only: emptied without deleting the moved segments.
        static_cast<TTAiList<FinSegment*>&>(m_castYard.m_segments).clear();
    } else {
        // Also reached with keep set when the last apply failed: the incomplete new segments are
        // freed and the former ones stay for the next attempt.
        m_castYard.freeSegments();
    }
    // createFinSegment refuses a record that still has a segment, so without this reset nothing
    // would be built anew, and the links would lead to segments that have left the yard.
    for (BridgeInfo& bridge : m_bridges)
        for (BridgeSegInfo& info : bridge.m_segInfos)
            info.m_finSegment = nullptr;
    // The mould view keeps the segments it draws: it lets go of them before it paints again.
    if (m_glMould)
        m_glMould->refreshView();
}

// Copies the state of the former segments into the new ones where the casting situation is
// unchanged. It needs the map filled by dropSegments and the new segments already built and
// chained.
void CYCumulData::takeOverFormerSegments() {
    if (m_formerMap.empty())
        return;
    // This map covers the new segments, so that their predecessors can be compared as records with
    // the remembered ones.
    std::unordered_map<const FinSegment*, const BridgeSegInfo*> infoOf;
    for (BridgeInfo& bridge : m_bridges)
        for (BridgeSegInfo& info : bridge.m_segInfos)
            if (info.m_finSegment)
                infoOf.emplace(info.m_finSegment, &info);
    for (BridgeInfo& bridge : m_bridges)
        for (BridgeSegInfo& info : bridge.m_segInfos) {
            FinSegment* segment = info.m_finSegment;
            if (!segment)
                continue;
            auto preIt = segment->m_finSegPre ? infoOf.find(segment->m_finSegPre) : infoOf.end();
            const BridgeSegInfo* preInfo = preIt == infoOf.end() ? nullptr : preIt->second;
            auto formerIt = m_formerMap.find(&info);
            if (formerIt != m_formerMap.end()) {
                const FormerSegment& former = formerIt->second;
                // Either both segments have the bit 2 of their type clear, or both have it set
                // with equal types and the same known predecessor. If the chain A B C becomes A C,
                // A is taken over as base, but C is not, since its predecessor changed from B to
                // A.
                const bool asBase = (segment->m_type & 2) == 0 && (former.segment->m_type & 2) == 0;
                const bool sameBuild = (segment->m_type & 2) != 0 && segment->m_type == former.segment->m_type &&
                                       preInfo && preInfo == former.preInfo;
                if (!asBase && !sameBuild)
                    continue;
                // These values belong to the new build and are put back after the copy. Without
                // that the predecessor could lead to a former segment, which clearFormerSegments
                // frees after a good apply. A further field that depends on the choice of
                // sequences has to be saved here and restored below.
                const int segIndex = segment->m_segIndex;
                FinSegment* pre = segment->m_finSegPre;
                const int type = segment->m_type;
                const int preNeigh = segment->m_preNeighIndex, postNeigh = segment->m_postNeighIndex;
                const unsigned char llPrep = segment->m_longLinePrep;
                const int llSetOut = segment->m_llSetOutIdealCh, llHide = segment->m_longLineHideFlag;
                segment->assign(*former.segment);
                segment->m_segIndex = segIndex;
                segment->m_finSegPre = pre;
                segment->m_type = type;
                segment->m_preNeighIndex = preNeigh;
                segment->m_postNeighIndex = postNeigh;
                segment->m_longLinePrep = llPrep;
                segment->m_llSetOutIdealCh = llSetOut;
                segment->m_longLineHideFlag = llHide;
            }
        }
}

// Replaces the chosen sequences and builds their segments anew, carrying over what is still valid.
// On errors it returns false with the texts appended to error, and the former segments stay
// available for the next call.
bool CYCumulData::applyCastingSequences(const AIStringList& seqTags, const AIStringList& seqTagsLLPool,
                                        AIString& error) {
    // The member lists are emptied before the arguments are read, so the arguments must not be
    // these lists themselves.
    m_seqTags.clear();
    m_seqTagsLLPool.clear();
    dropSegments(true);
    if (m_glMain)
        m_glMain->refreshView();
    m_seqTags = seqTags;
    m_seqTagsLLPool = seqTagsLLPool;
    // Has to come between the new pool tags and the build, because the build finds pool sequences
    // in the list filled here.
    readCastSeqTags();
    m_activeSeqTags = m_seqTags;
    AIStringList errors;
    const int count = buildCastingSequencesDefAndLLPool(errors);
    // Runs before the result is checked, so even a build with errors receives the former state.
    takeOverFormerSegments();
    // A sequence added after its base was cast starts from that cast, not from the casting curve.
    for (FinSegment* segment : m_castYard.m_segments)
        readyFromCastPre(segment);
    if (count > 0) {
        // Makes the next dropSegments(true) free this incomplete build instead of storing it over
        // the segments of the last good one.
        m_lastApplyFailed = true;
        cyLog("%d Error(s) occured when 'buildCastingSequencesDefAndLLPool()'", count);
        error.appendFormat("%d Error(s) occured when 'buildCastingSequencesDefAndLLPool()'\n", count);
        for (const AIStringListItem* line = errors.first(); line; line = line->next) {
            error.append(line->text);
            error.append("\n");
        }
        return false;
    }
    // The state has been copied into the new segments by now, so the former ones can go.
    clearFormerSegments();
    return true;
}

void CYCumulData::rebuildCastingSequences(AIProgress* progress) {
    // Nothing is carried over here: the former and the current segments are both freed. The build
    // uses the tags and the pool list as they stand, so readCastSeqTags must have filled the pool
    // before.
    clearFormerSegments();
    dropSegments(false);
    AIStringList errors;
    const int count = buildCastingSequencesDefAndLLPool(errors, progress);
    if (count > 0)
        cyLog("%d Errors occured when 'buildCastingSequencesDefAndLLPool()'", count);
    if (m_glMain)
        m_glMain->refreshView();
}

namespace {

// Returns 1 so that callers can log, store and count an error in one expression.
int addError(AIStringList& errors, const AIString& text) {
    cyLog("%s", text.text());
    errors.append(text.text(), -1);
    return 1;
}

// The format must hold exactly one placeholder of the matching kind: %d here, %s in the overload
// below.
AIString formatted(const char* format, int value) {
    AIString text;
    text.appendFormat(format, value);
    return text;
}

AIString formatted(const char* format, const char* value) {
    AIString text;
    text.appendFormat(format, value);
    return text;
}

} // namespace

// Builds the chained sequences, then the pool, numbers the segments and last resolves the
// neighbours of both-match segments. The return value is the number of errors. A cancelled build
// returns early with the count so far, and its segments are then neither numbered nor resolved.
int CYCumulData::buildCastingSequencesDefAndLLPool(AIStringList& errors, AIProgress* progress) {
    cyLog("CYCumulData::buildCastingSequencesDefAndLLPool");
    int count = buildCastingSequences(errors, m_seqTags, true, progress);
    if (aiProgressCancelled(progress))
        return count;
    // The pool comes second: createFinSegment skips a record that already has a segment, so one
    // that is also in a chained sequence keeps its chained form.
    count += buildCastingSequences(errors, m_seqTagsLLPool, false, progress);
    if (aiProgressCancelled(progress))
        return count;
    int number = 0;
    for (FinSegment* segment : m_castYard.m_segments) {
        // Numbers run from 1 in the order in which the segments were made. A blank name is
        // replaced by one with that number, such as "Seg.3".
        segment->m_segIndex = ++number;
        if (segment->m_name.isBlank()) {
            segment->m_name.clear();
            segment->m_name.appendFormat("Seg.%d", number);
        }
    }
    for (BridgeInfo& bridge : m_bridges) {
        SegIndex index;
        for (BridgeSegInfo& info : bridge.m_segInfos) {
            FinSegment* segment = info.m_finSegment;
            // A first neighbour without a second one marks an unresolved both-match segment:
            // buildCastingSequences has stored the segment's own position in the first field. The
            // other segments are passed over.
            if (!segment || segment->m_preNeighIndex < 0 || segment->m_postNeighIndex >= 0)
                continue;
            // Made on first need, so a bridge without both-match segments costs no index.
            if (index.empty())
                index = segIndexOf(bridge);
            // Turns the stored position into segment numbers, which is why the numbering must be
            // done before. Position 5 looks at 4 and 6; if their segments are numbered 12 and 3,
            // the two fields become 12 and 3. The limits on p keep p - 1 and p + 1 within the
            // range of int.
            const int p = segment->m_preNeighIndex;
            FinSegment* pre = p > 0 ? segmentAt(index, p - 1) : nullptr;
            FinSegment* post = p < INT_MAX ? segmentAt(index, p + 1) : nullptr;
            if (pre)
                segment->m_preNeighIndex = pre->m_segIndex;
            else
                count += addError(errors, formatted("Both-match segment '%s' has no pre-segment in any other "
                                                    "casting sequences",
                                                    segment->m_name.text()));
            if (post)
                segment->m_postNeighIndex = post->m_segIndex;
            else
                count += addError(errors, formatted("Both-match segment '%s' has no post-segment in any other "
                                                    "casting sequences",
                                                    segment->m_name.text()));
        }
    }
    return count;
}

// Makes the segments of the tagged sequences. When chained, each later segment of a sequence is
// linked to the one before it; otherwise they stay separate and have the base type. Returns the
// number of errors, also after a cancel.
int CYCumulData::buildCastingSequences(AIStringList& errors, const AIStringList& tags, bool chained,
                                       AIProgress* progress) {
    int count = 0;
    if (!tags.first())
        return count;
    // Castable sequences are listed before the pool, so they win where a label exists in both.
    const LabelMap labels = labelMap(m_bridges, {CastSeqKind_Def, CastSeqKind_LLPool});
    std::unordered_map<const BridgeInfo*, SegIndex> indices;
    // A large bridge's segments take seconds to make: Cancel is answered between sequences and among their segments.
    long long total = 0;
    // The total is needed for the progress alone. It counts positions, including those whose
    // segment another sequence has already made.
    if (progress)
        for (const AIStringListItem* tag = tags.first(); tag; tag = tag->next)
            if (const LabelledSeq* found = findLabel(labels, tag->text))
                total += found->seq->m_indexList.count();
    long long made = 0;
    // Asks for progress at every sixteenth position; in between the left side is true and the call
    // is skipped. False means that the user has cancelled.
    auto madeOne = [&] { return ++made % kMadeBetweenProgress != 0 || aiProgressAdvance(progress, made, total); };
    for (const AIStringListItem* tag = tags.first(); tag; tag = tag->next) {
        if (!aiProgressAdvance(progress, made, total))
            return count;
        const LabelledSeq* found = findLabel(labels, tag->text);
        // A tag without a sequence is passed over and is not counted as an error.
        if (!found)
            continue;
        BridgeInfo* bridge = found->bridge;
        const CastSeqInfo* seq = found->seq;
        auto indexIt = indices.find(bridge);
        if (indexIt == indices.end())
            indexIt = indices.emplace(bridge, segIndexOf(*bridge)).first;
        const SegIndex& index = indexIt->second;
        cyLog("Cast Seq Bridge '%s', casting sequence '%s'", bridge->m_name.text(), seq->m_name.text());
        // An empty sequence costs one error and the build goes on, whereas an invalid position
        // further down ends the whole call.
        if (seq->m_indexList.count() < 1) {
            count += addError(errors, "Invalid casting sequence: castSeqInfo->m_indexList.size() < 1");
            continue;
        }
        const TTAiListNode<int>* node = seq->m_indexList.first();
        BridgeSegInfo* info = infoAt(index, node->item);
        if (!info)
            return count +
                   addError(errors, formatted("Invalid casting sequence: invalid segment index (%d)!", node->item));
        // The first segment of a sequence is its base. If an earlier sequence has made it already,
        // nothing is created, and the chain continues from that segment with the type it has.
        createFinSegment(*info, FinSegType_BaseDown);
        if (!madeOne())
            return count;
        int type = FinSegType_BaseDown;
        FinSegment* previous = info->m_finSegment;
        if (chained) {
            // The link is still null when the record has no sub-segments, because createFinSegment
            // makes nothing from it.
            if (!previous)
                return count + addError(errors, "Error building segment! !finSegmentPre ");
            // The types of the following segments come from the direction of the sequence, so
            // updateCastUp must have run on its positions.
            type = seq->m_isCastUp ? FinSegType_BuiltUp : FinSegType_BuiltDown;
            // Stores the position in the bridge for the time being;
            // buildCastingSequencesDefAndLLPool replaces it with segment numbers when the
            // neighbours exist.
            if (seq->m_isMatchBoth)
                previous->m_preNeighIndex = node->item;
        }
        for (node = node->next; node; node = node->next) {
            info = infoAt(index, node->item);
            if (!info)
                return count +
                       addError(errors, formatted("Invalid casting sequence: invalid segment index (%d)!", node->item));
            createFinSegment(*info, type);
            if (!madeOne())
                return count;
            if (!chained)
                continue;
            FinSegment* segment = info->m_finSegment;
            if (!segment)
                return count + addError(errors, "Error building segment! !finSegment");
            // A segment has room for one predecessor. If another chain has set it, a second link
            // would overwrite the first, so the build stops here.
            if (segment->m_finSegPre)
                return count + addError(errors, "Error finSegment->m_finSegPre != NULL, unhandeld match both segment");
            // Positions 4 5 6 give 5 the predecessor 4 and 6 the predecessor 5.
            segment->m_finSegPre = previous;
            previous = segment;
        }
    }
    return count;
}

// Appends the numbers of the active sequences' segments in the order for reading them. Sequences
// without the both-match mark go first and the marked ones second, since the latter have
// neighbours from other sequences.
void CYCumulData::segmentReadOrder(TTAiList<int>& order) const {
    TTAIBinTree<int, int> given;
    const LabelMap labels = labelMap(m_bridges, {CastSeqKind_Def, CastSeqKind_LLPrep});
    std::unordered_map<const BridgeInfo*, SegIndex> indices;
    for (int pass = 0; pass < 2; ++pass)
        for (const AIStringListItem* tag = m_activeSeqTags.first(); tag; tag = tag->next) {
            const LabelledSeq* found = findLabel(labels, tag->text);
            // Keeps unmarked sequences in pass 0 and both-match ones in pass 1.
            if (!found || (found->seq->m_isMatchBoth != 0) != (pass == 1))
                continue;
            auto indexIt = indices.find(found->bridge);
            if (indexIt == indices.end())
                indexIt = indices.emplace(found->bridge, segIndexOf(*found->bridge)).first;
            for (int position : found->seq->m_indexList) {
                const FinSegment* segment = segmentAt(indexIt->second, position);
                if (!segment)
                    continue;
                // insertItem reports whether the number is new, so a segment shared by two
                // sequences appears once, at its first place.
                if (given.insertItem(segment->m_segIndex, 0))
                    order.append(segment->m_segIndex);
            }
        }
}

void CYCumulData::updateSegmentsFromBridges() {
    // The first bridge segment linked to each segment, in one pass over the bridges: a project of thousands of
    // segments opens in time linear in their number.
    std::unordered_set<const FinSegment*> segments;
    for (const FinSegment* segment : m_castYard.m_segments)
        segments.insert(segment);
    // erase succeeds once for a segment, so the first record linked to it supplies the precamber
    // and later ones do not overwrite it. Links to segments outside the yard fail the same test.
    for (const BridgeInfo& bridge : m_bridges)
        for (const BridgeSegInfo& info : bridge.m_segInfos)
            if (info.m_finSegment && segments.erase(info.m_finSegment) > 0)
                info.getPrecamberData(info.m_finSegment->m_precamber);
}

namespace {

// Appends the points of one joint, with segPos 0 for the start and 1 for the end. With fromStart
// null the positions already suit the casting system and are copied; otherwise they go through
// global coordinates into castSys. The second local position begins equal to the first.
void copyControlPoints(ControlPoint3DList& target, const NamedPointList& source, int segPos, double station,
                       const CPLocSystem3D* fromStart, const CPLocSystem3D& castSys) {
    for (const CYNamedPoint& point : source) {
        ControlPoint3D* cp = target.appendNew();
        cp->m_name = point.m_name;
        cp->m_segPos = segPos;
        cp->m_station = station;
        cp->m_posLocal = fromStart ? cpGlobalToLocal(cpLocalToGlobal(point.m_pos, *fromStart), castSys) : point.m_pos;
        cp->m_posLocal2 = cp->m_posLocal;
    }
}

// The points of both joints are given relative to the segment's start system, so start is needed
// for the end joint too. The plane coordinates y and z are then taken in the system of the joint
// itself.
void copyJointPoints(CYTopoHintList& target, const NamedPointList& source, const CPLocSystem3D& start,
                     const CPLocSystem3D& castSys, const CPLocSystem3D& joint) {
    for (const CYNamedPoint& point : source) {
        CYTopoHint* hint = target.appendNew();
        hint->m_name = point.m_name;
        hint->m_posGlobal = cpLocalToGlobal(point.m_pos, start);
        hint->m_posLocal = cpGlobalToLocal(hint->m_posGlobal, castSys);
        const AiPoint3D inJoint = cpGlobalToLocal(hint->m_posGlobal, joint);
        hint->m_y = inJoint.y;
        hint->m_z = inJoint.z;
    }
}

// Brings the items from the start system into global coordinates. precamberAtPoint expects a
// global point, so the conversion has to come first. The start and casting systems of the segment
// must be set before the call.
void copyGlobalItems(FinSegment& segment, const BridgeSegInfo& info) {
    const CPLocSystem3D& start = segment.m_sysCCStart;
    for (const CpPosGlobPoint& source : info.m_globPoints) {
        CpPosGlobPoint* point = segment.m_cpPosGlobPointAll.appendNew();
        point->m_name = source.m_name;
        point->m_posIdeal = cpLocalToGlobal(source.m_posIdeal, start);
        point->m_precamber = info.precamberAtPoint(point->m_posIdeal);
    }
    for (const CpPosGlobLines& source : info.m_globLines) {
        CpPosGlobLines* line = segment.m_cpPosGlobLinesAll.appendNew();
        line->m_name = source.m_name;
        line->m_posIdeal1 = cpLocalToGlobal(source.m_posIdeal1, start);
        line->m_posIdeal2 = cpLocalToGlobal(source.m_posIdeal2, start);
        line->m_precamber1 = info.precamberAtPoint(line->m_posIdeal1);
        line->m_precamber2 = info.precamberAtPoint(line->m_posIdeal2);
    }
    for (const CpPosTargLines& source : info.m_targLines) {
        CpPosTargLines* line = segment.m_cpPosTargLinesAll.appendNew();
        line->m_name = source.m_name;
        line->m_posIdeal2 = cpLocalToGlobal(source.m_posIdeal2, start);
        const AiPoint3D end1 = cpLocalToGlobal(source.m_posIdeal1a, start);
        line->m_precamber1 = info.precamberAtPoint(end1);
        // This end is stored with its precamber added and in the casting system, while the other
        // end above stays global and without precamber.
        line->m_posIdeal1PC = cpGlobalToLocal(cpVecAdd(end1, line->m_precamber1), segment.m_sysCastCC);
    }
}

} // namespace

// Makes the segment of a bridge record. It returns false and changes nothing when the record has a
// segment already or has no sub-segments. The build ignores the result and looks at
// info.m_finSegment instead.
bool CYCumulData::createFinSegment(BridgeSegInfo& info, int type) {
    if (info.m_finSegment || info.countSub() <= 0)
        return false;
    const CPLocSystem3D& start = info.m_systemStart;
    const CPLocSystem3D& end = info.m_systemEnd;
    // The length is the distance between the origins of the two joint systems. The yard's list
    // holds the segment from the next line on, and the record just refers to it.
    FinSegment* segment = new FinSegment(cpDistance(start.origin, end.origin), info.countSub(), -1);
    m_castYard.m_segments.append(segment);
    info.m_finSegment = segment;
    segment->m_type = type;
    segment->m_name = info.m_name;
    segment->m_baseName = info.m_baseName;
    segment->m_segSystem = start;
    segment->m_sysCCStart = start;
    segment->m_sysCCEnd = end;
    // A segment cast upwards lies in the casting system with its end joint first, so the turned
    // end system is used; otherwise the start system serves as it is.
    segment->m_sysCastCC = type == FinSegType_BuiltUp ? cpTurnedSystem(end) : start;
    // Points come relative to the start system, so they need converting just when the casting
    // system is another one. Null means a plain copy.
    const CPLocSystem3D* convert = type == FinSegType_BuiltUp ? &start : nullptr;
    for (int i = 0; i < info.countSub(); ++i) {
        const BridgeSubSegInfo& source = info.sub(i);
        FinSegSub& sub = segment->sub(i);
        sub.m_outlineSt = source.m_outlineSt;
        sub.m_outlineEn = source.m_outlineEn;
        sub.m_stationSt = source.m_stationSt;
        sub.m_stationEn = source.m_stationEn;
        copyControlPoints(sub.m_cps, source.m_cpNamesSt, 0, source.m_stationSt, convert, segment->m_sysCastCC);
        copyControlPoints(sub.m_cps, source.m_cpNamesEn, 1, source.m_stationEn, convert, segment->m_sysCastCC);
    }
    copyJointPoints(segment->m_topoHintsStart, info.m_topoHintStart, start, segment->m_sysCastCC, start);
    copyJointPoints(segment->m_topoHintsEnd, info.m_topoHintEnd, start, segment->m_sysCastCC, end);
    segment->m_axisSystemStart = info.m_axisSystemStart;
    segment->m_axisSystemEnd = info.m_axisSystemEnd;
    // Relies on the sub-segments being in order along the segment: the first gives the start
    // station, the last the end station. The check at the top makes sure that there is at least
    // one.
    segment->m_stationStart = info.sub(0).m_stationSt;
    segment->m_stationEnd = info.sub(info.countSub() - 1).m_stationEn;
    info.getPrecamberData(segment->m_precamber);
    copyGlobalItems(*segment, info);
    // These three work on the finished segment, so any further copying of data belongs above them.
    segment->updateOutlineCorners();
    segment->updateCpGlobals();
    segment->markJointControlPoints();
    return true;
}

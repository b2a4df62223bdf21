/*
 * Looks up a bridge's segments, casting sequences and precamber data, and describes which
 * sequences a segment belongs to. Sequences name segments by index, while BridgeInfo keeps its
 * BridgeSegInfo entries in a list whose order is the position, so lookups walk the list and report
 * a miss as null or false. The long-line functions compare the index lists of sequences to decide
 * whether the pool applies.
 */
#include "model/cy_bridge.h"

#include "model/castyardlog.h"

void CastSeqInfo::updateCastUp() {
    // Only the first two indices decide: 3, 4, 5 gives 1 and 5, 4, 3 gives 0. An empty or
    // single-entry list counts as cast up, and first is not dereferenced then.
    const TTAiListNode<int>* first = m_indexList.first();
    if (m_indexList.count() < 2)
        m_isCastUp = 1;
    else
        m_isCastUp = first->item < first->next->item ? 1 : 0;
}

AIString cyJoinWithColon(const char* a, const char* b) {
    AIString text;
    text.appendFormat("%s: %s", a ? a : "", b ? b : "");
    return text;
}

void cyLogSeqList(const CastSeqDefList& list, const char* name) {
    cyLog(" logSeqList '%s'", name ? name : "");
    for (const CastSeqInfo& seq : list) {
        AIString indices;
        for (int index : seq.m_indexList)
            indices.appendFormat("%d ", index);
        cyLog(" %s: %s", seq.m_name.text(), indices.text());
    }
}

// Appends to text, so calls for several sequences build one comma-separated line. Positions count
// from 0: index 8 in a sequence S with 7, 8, 9 gives "S (1)", or "S (1,MatchBoth)" with the flag
// set.
void cyDescribeSeqMembership(const CastSeqInfo& seq, int segIndex, AIString& text) {
    int position = 0;
    for (int index : seq.m_indexList) {
        if (index == segIndex) {
            if (!text.isBlank())
                text.append(", ");
            text.appendFormat("%s (%d", seq.m_name.text(), position);
            text.append(seq.m_isMatchBoth ? ",MatchBoth)" : ")");
        }
        ++position;
    }
}

// A stable split: entries of that name come first, and both groups keep their order. An unknown
// name leaves the order as it was.
void CYNamedBHAlignList::moveToFront(const AIString& name) {
    CYNamedBHAlignList named, others;
    for (const CYNamedBHAlign& align : *this)
        (align.m_name == name ? named : others).append(align);
    for (const CYNamedBHAlign& align : others)
        named.append(align);
    swap(named);
}

CYLLPrepEntry* CYLongLinePrep::findEntry(int segIndex) const {
    for (CYLLPrepEntry& entry : m_entries)
        if (entry.m_finSegment && entry.m_finSegment->m_segIndex == segIndex)
            return &entry;
    return nullptr;
}

FinSegment* CYLongLinePrep::segmentOfIndex(int segIndex) const {
    CYLLPrepEntry* entry = findEntry(segIndex);
    return entry ? entry->m_finSegment : nullptr;
}

BridgeSegInfo::BridgeSegInfo() : m_systemStart(cyZeroSystem()), m_systemEnd(cyZeroSystem()) {}

void BridgeSegInfo::allocSubSegments(int n) {
    delete[] m_subSegs;
    // Cleared before the new allocation, so that a throwing new leaves an empty record instead of
    // a dangling pointer.
    m_subSegs = nullptr;
    m_countSub = 0;
    if (n > 0) {
        m_subSegs = new BridgeSubSegInfo[n];
        m_countSub = n;
    }
}

// The start vector comes from the first sub-segment and the end vector from the last, which are
// the same one when there is just one. Without sub-segments out stays untouched.
bool BridgeSegInfo::getPrecamberData(CYPrecamberData& out) const {
    if (m_countSub < 1)
        return false;
    out.m_alfDegSt = m_preCamAlfDegSt;
    out.m_pivYSt = m_preCamPivYSt;
    out.m_pivZSt = m_preCamPivZSt;
    out.m_vecSt = m_subSegs[0].m_precamberSt;
    out.m_alfDegEn = m_preCamAlfDegEn;
    out.m_pivYEn = m_preCamPivYEn;
    out.m_pivZEn = m_preCamPivZEn;
    out.m_vecEn = m_subSegs[m_countSub - 1].m_precamberEn;
    return true;
}

BridgeSegInfo* BridgeInfo::segInfoAt(int i) const {
    if (i < 0)
        return nullptr;
    // i counts down along the list, so an index past the end runs out of entries and gives null.
    for (BridgeSegInfo& info : m_segInfos)
        if (i-- == 0)
            return &info;
    return nullptr;
}

CastSeqInfo* BridgeInfo::findCastSeqByLabel(const AIString& label) const {
    // The order matters: when both kinds hold the same label, the CastSeqKind_Def sequence wins.
    // The pool is not searched.
    for (int kind : {CastSeqKind_Def, CastSeqKind_LLPrep})
        for (CastSeqInfo& seq : m_castSeqs[kind])
            if (cyJoinWithColon(m_name.text(), seq.m_name.text()) == label)
                return &seq;
    return nullptr;
}

FinSegment* BridgeInfo::finSegmentAt(int i) const {
    BridgeSegInfo* info = segInfoAt(i);
    return info ? info->m_finSegment : nullptr;
}

std::vector<FinSegment*> BridgeInfo::finSegmentsByPosition() const {
    std::vector<FinSegment*> segments;
    segments.reserve(static_cast<std::size_t>(m_segInfos.count()));
    // Entries without a segment are pushed as null, which keeps the vector index equal to the
    // position.
    for (const BridgeSegInfo& info : m_segInfos)
        segments.push_back(info.m_finSegment);
    return segments;
}

BridgeSegInfo* BridgeInfo::findSegInfo(const FinSegment* segment) const {
    for (BridgeSegInfo& info : m_segInfos)
        if (info.m_finSegment == segment)
            return &info;
    return nullptr;
}

// False means either that no entry holds this segment or that its entry has no sub-segments.
bool BridgeInfo::findSegInfoOf(CYPrecamberData& out, const FinSegment* segment) const {
    const BridgeSegInfo* info = findSegInfo(segment);
    return info && info->getPrecamberData(out);
}

namespace {

bool sharePosition(const CastSeqInfo& a, const CastSeqInfo& b) {
    for (int i : a.m_indexList)
        for (int j : b.m_indexList)
            if (i == j)
                return true;
    return false;
}

bool shareAnyPosition(const CastSeqDefList& a, const CastSeqDefList& b) {
    for (const CastSeqInfo& seqA : a)
        for (const CastSeqInfo& seqB : b)
            if (sharePosition(seqA, seqB))
                return true;
    return false;
}

} // namespace

// All or nothing: one index shared between any pool sequence and any given one returns the whole
// pool, not just the sequences that share it. With a pool of 1, 2 and 5, 6, a given 2, 3 returns
// both.
void BridgeInfo::longLinePrepSegments(CastSeqDefList& result, const CastSeqDefList& sequences) const {
    const CastSeqDefList& pool = m_castSeqs[CastSeqKind_LLPool];
    // Decided before the result is emptied: the result may be the list of given sequences.
    const bool common = shareAnyPosition(pool, sequences);
    // Clearing the result here would empty the pool before it could be copied.
    if (&result == &pool && common)
        return; // the pool is its own answer
    result.clear();
    if (!common)
        return;
    for (const CastSeqInfo& poolSeq : pool)
        result.append(poolSeq);
}

void BridgeInfo::describeSeqMembership(int segIndex, AIString& text, const AIStringList& exclude) const {
    for (const CastSeqInfo& seq : m_castSeqs[CastSeqKind_LLPrep])
        if (!exclude.find(seq.m_name))
            cyDescribeSeqMembership(seq, segIndex, text);
}

/*
 * Walks a chain of cast segments joint by joint and settles which face of each match-auto segment
 * is the bulkhead. The two tnCheck functions wrap the caller's entries in a Chain and run a
 * precast pass before an in-situ pass; a pass resolves only entries of its own type. Within a pass
 * the outer entries are settled first, then checkJoints goes forward so that a remaining auto
 * entry can follow the one before it. The results stay in the caller's array, where the second
 * pass reads what the first one wrote.
 */
#include "bridge/tn_bulkhead.h"

#include "bridge/bisegments.h"
#include "model/tn_log.h"

namespace {

// The variant decides how a joint with two bulkhead faces counts: Block logs a warning and leaves
// the error count alone, Group logs an error and adds one.
enum ChainVariant { ChainVariant_Block = 0, ChainVariant_Group = 1 };

// A view of the caller's array for one pass, without ownership. Writes to m_resolvedMatch go
// through the pointer even from a const Chain, and isAuto, bs and be answer differently right
// after one.
struct Chain {
    TNCastChainEntry* e;
    int n;
    int pass;
    const char* who;

    bool ofPass(int i) const { return e[i].m_segmentType == pass; }
    bool isAuto(int i) const {
        return tnIsUnresolvedMatchAuto(e[i].m_precastType, e[i].m_segmentType, e[i].m_resolvedMatch, pass);
    }
    bool bs(int i) const { return tnHasBulkheadAtStart(e[i].m_precastType, e[i].m_segmentType, e[i].m_resolvedMatch); }
    bool be(int i) const { return tnHasBulkheadAtEnd(e[i].m_precastType, e[i].m_segmentType, e[i].m_resolvedMatch); }
};

// The joints of the chain in order, each auto entry resolved from the one before it first.
int checkJoints(const Chain& c, ChainVariant variant) {
    int errors = 0;
    for (int i = 1; i < c.n; ++i) {
        // A match-auto entry of the other type that is still unresolved reports no bulkhead at its
        // end, so an auto entry after it becomes End and brings the bulkhead itself.
        if (c.isAuto(i))
            c.e[i].m_resolvedMatch = c.be(i - 1) ? TNResolvedMatch_Start : TNResolvedMatch_End;
        const bool prev = c.ofPass(i - 1);
        const bool cur = c.ofPass(i);
        if (prev && cur) {
            const int pair = tnBulkheadPairKind(c.be(i - 1), c.bs(i));
            if (pair == 1 && variant == ChainVariant_Block) {
                // Logged numbers are one-based: the joint between entries 0 and 1 has i = 1 and is
                // reported as 1 to 2.
                aiLogMessage(TNLogLevel_Warning,
                             "Warning: %s linked precast segment ends are both bulkheads in index %d to %d", c.who, i,
                             i + 1);
            } else if (pair == 1) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: %s linked precast segment ends are both bulkheads in index %d to %d", c.who, i,
                             i + 1);
                ++errors;
            } else if (pair == 2) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: %s linked precast segment ends are both non-bulkheads in index %d to %d", c.who, i,
                             i + 1);
                ++errors;
            }
        } else if (prev && !c.be(i - 1)) {
            // At a joint with a segment of another type only the face belonging to this pass is
            // judged, and it has to be a bulkhead.
            aiLogMessage(TNLogLevel_Error,
                         "Error: %s precast segment, with non-bulkhead ending, matches no bulkhead in index %d to %d",
                         c.who, i, i + 1);
            ++errors;
        } else if (cur && !prev && !c.bs(i)) {
            aiLogMessage(
                TNLogLevel_Error,
                "Error: %s precast segment, with non-bulkhead beginning, matches no bulkhead in index %d to %d", c.who,
                i, i + 1);
            ++errors;
        }
    }
    return errors;
}

// Leading and trailing runs of auto entries take their faces from the first and last fixed entry. False when
// every entry is auto.
bool resolveBlockEnds(const Chain& c) {
    int f = 0;
    while (f < c.n && c.isAuto(f))
        ++f;
    if (f == c.n)
        return false;
    // For auto, auto, base the base starts with a bulkhead, so both autos become End: each starts
    // with a bulkhead and ends without one, which leaves exactly one bulkhead at both joints.
    for (int i = 0; i < f; ++i)
        c.e[i].m_resolvedMatch = c.bs(f) ? TNResolvedMatch_End : TNResolvedMatch_Start;
    int l = c.n - 1;
    while (l >= 1 && c.isAuto(l))
        --l;
    // With l at 0 only the first entry is fixed. The autos behind it are left to checkJoints,
    // which applies the same rule going forward.
    if (l >= 1 && l < c.n - 1) {
        const int match = c.be(l) ? TNResolvedMatch_Start : TNResolvedMatch_End;
        for (int i = l + 1; i < c.n; ++i)
            c.e[i].m_resolvedMatch = match;
    }
    return true;
}

} // namespace

bool tnHasBulkheadAtStart(int precastType, int segmentType, int resolvedMatch) {
    if (segmentType != TNSegmentType_PreCast && segmentType != TNSegmentType_InSitu)
        return false;
    return precastType == TNPrecastType_Base || precastType == TNPrecastType_MatchEnd ||
           resolvedMatch == TNResolvedMatch_End;
}

bool tnHasBulkheadAtEnd(int precastType, int segmentType, int resolvedMatch) {
    if (segmentType != TNSegmentType_PreCast && segmentType != TNSegmentType_InSitu)
        return false;
    return precastType == TNPrecastType_Base || precastType == TNPrecastType_MatchStart ||
           resolvedMatch == TNResolvedMatch_Start;
}

bool tnIsUnresolvedMatchAuto(int precastType, int segmentType, int resolvedMatch, int passType) {
    return segmentType == passType && precastType == TNPrecastType_MatchAuto && resolvedMatch == TNResolvedMatch_None;
}

int tnBulkheadPairKind(bool firstEndIsBulkhead, bool secondStartIsBulkhead) {
    if (firstEndIsBulkhead && secondStartIsBulkhead)
        return 1;
    if (!firstEndIsBulkhead && !secondStartIsBulkhead)
        return 2;
    return 0;
}

int tnCheckBlockCastChain(TNCastChainEntry* entries, int count) {
    if (!entries || count <= 0) {
        aiLogMessage(TNLogLevel_Error, "Error: BISegBlock::checkCastSeq count <= 0!");
        return 1;
    }
    int errors = 0;
    for (int pass = TNSegmentType_PreCast; pass <= TNSegmentType_InSitu; ++pass) {
        const Chain chain = {entries, count, pass, "BISegBlock::checkCastSeq"};
        if (!resolveBlockEnds(chain)) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BISegBlock::checkCastSeq all segments are of type 'Match Auto', this is not allowed!");
            return errors + 1;
        }
        errors += checkJoints(chain, ChainVariant_Block);
    }
    return errors;
}

int tnCheckGroupCastChain(TNCastChainEntry* entries, int count) {
    int errors = 0;
    // An empty group counts as no error, while the block check returns 1 for an empty chain.
    if (!entries || count <= 0)
        return 0;
    for (int pass = TNSegmentType_PreCast; pass <= TNSegmentType_InSitu; ++pass) {
        const Chain c = {entries, count, pass, "BISegGroup::prebuildCastSeq"};
        // Both outer faces of a group need a bulkhead, so an auto first entry becomes End and an
        // auto last entry Start before checkJoints runs. Three autos in a row end as End, End,
        // Start: the second follows the first, the last joint has no bulkhead on either side, and
        // one error is counted.
        if (c.ofPass(0)) {
            if (c.isAuto(0))
                entries[0].m_resolvedMatch = TNResolvedMatch_End;
            if (!c.bs(0)) {
                aiLogMessage(
                    TNLogLevel_Error,
                    "Error: BISegGroup::prebuildCastSeq first segment must start with bulkhead, but does not!");
                ++errors;
            }
        }
        const int last = count - 1;
        if (c.ofPass(last)) {
            if (c.isAuto(last))
                entries[last].m_resolvedMatch = TNResolvedMatch_Start;
            if (!c.be(last)) {
                aiLogMessage(TNLogLevel_Error,
                             "Error: BISegGroup::prebuildCastSeq last segment must end with bulkhead, but does not!");
                return 1;
            }
        }
        errors += checkJoints(c, ChainVariant_Group);
    }
    return errors;
}

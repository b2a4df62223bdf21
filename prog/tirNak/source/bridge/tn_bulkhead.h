// Which faces of a segment are cast against a bulkhead, and the check of a chain of segments in a block or a group
// that also decides the faces of its match-auto segments.
#ifndef TIRNAK_BRIDGE_TN_BULKHEAD_H
#define TIRNAK_BRIDGE_TN_BULKHEAD_H

// Resolved match of a block or group entry: how a match-auto segment behaves there.
enum TNResolvedMatch {
    TNResolvedMatch_None = 0,
    TNResolvedMatch_Start = 1, // as a match-start segment: bulkhead at its end
    TNResolvedMatch_End = 2    // as a match-end segment: bulkhead at its start
};

// Precast and in-situ segments of type base or match end, or resolved as match end.
bool tnHasBulkheadAtStart(int precastType, int segmentType, int resolvedMatch);
// Precast and in-situ segments of type base or match start, or resolved as match start.
bool tnHasBulkheadAtEnd(int precastType, int segmentType, int resolvedMatch);
// A match-auto segment of the pass's segment type not resolved yet.
bool tnIsUnresolvedMatchAuto(int precastType, int segmentType, int resolvedMatch, int passType);
// 1 when both faces of a joint are bulkheads, 2 when neither is, 0 otherwise.
int tnBulkheadPairKind(bool firstEndIsBulkhead, bool secondStartIsBulkhead);

// What a block or group entry knows of its segment.
struct TNCastChainEntry {
    TNCastChainEntry() : m_segmentType(0), m_precastType(0), m_resolvedMatch(TNResolvedMatch_None) {}

    int m_segmentType;
    int m_precastType;
    int m_resolvedMatch;
};

// The chain of a segment block: precast segments, then in-situ segments. Resolves the match-auto entries and
// returns the error count (logged; bulkhead pairs only warn).
int tnCheckBlockCastChain(TNCastChainEntry* entries, int count);
// The chain of all segments of a group: bulkheads at both ends, no two bulkhead faces together. The error count,
// or 1 as soon as the last segment has no bulkhead at its end.
int tnCheckGroupCastChain(TNCastChainEntry* entries, int count);

#endif

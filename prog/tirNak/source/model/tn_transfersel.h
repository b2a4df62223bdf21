// What a transfer item selects: (bridge, group, casting sequence) triples and (bridge, tendon) pairs, the list
// tests the editor uses, and indexes that answer the same questions by set lookup for the writers.
#ifndef TIRNAK_MODEL_TN_TRANSFERSEL_H
#define TIRNAK_MODEL_TN_TRANSFERSEL_H

#include "ai_string.h"
#include "tt_ailist.h"

#include <string>
#include <unordered_set>

struct TNBridgeCastSeqTriple {
    AIString m_bridge;
    AIString m_group;
    AIString m_castSeq;
};
typedef TTAiList<TNBridgeCastSeqTriple> TNBridgeCastSeqTripleList;

struct TNBridgeTendonPair {
    AIString m_bridge;
    AIString m_tendon;
};
typedef TTAiList<TNBridgeTendonPair> TNBridgeTendonPairList;

// True when an entry's names all equal the given ones (AIString equality: an empty name never matches).
bool tnPairListContains(const TNBridgeTendonPairList& list, const AIString& bridge, const AIString& tendon);
bool tnPairListContains(const TNBridgeTendonPairList& list, const TNBridgeTendonPair& pair);
bool tnTripleListContains(const TNBridgeCastSeqTripleList& list, const AIString& bridge, const AIString& group,
                          const AIString& castSeq);

// The triples of a list as sets, so that a writer asks per group and sequence without scanning the list. Entries
// with an empty name are left out, as the list tests never match them.
class TNCastSeqSelectionIndex {
public:
    TNCastSeqSelectionIndex() {}
    // Only the entries of that bridge when `bridge` is given.
    explicit TNCastSeqSelectionIndex(const TNBridgeCastSeqTripleList& list, const AIString* bridge = nullptr);

    bool hasBridge(const AIString& bridge) const;
    bool hasGroup(const AIString& bridge, const AIString& group) const;
    bool hasCastSeq(const AIString& bridge, const AIString& group, const AIString& castSeq) const;

private:
    std::unordered_set<std::string> m_bridges;
    std::unordered_set<std::string> m_groups;
    std::unordered_set<std::string> m_castSeqs;
};

class TNTendonSelectionIndex {
public:
    explicit TNTendonSelectionIndex(const TNBridgeTendonPairList& list);

    bool hasBridge(const AIString& bridge) const;
    bool hasPair(const AIString& bridge, const AIString& tendon) const;

private:
    std::unordered_set<std::string> m_bridges;
    std::unordered_set<std::string> m_pairs;
};

#endif

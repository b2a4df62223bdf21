/*
 * Tells whether a bridge, group, casting sequence or tendon occurs in a selection list. The free
 * functions scan the list and compare the names as they are, while the two index classes read a
 * list once into sets of joined keys and look up there. An index does not follow later changes of
 * its list. Empty names are neither entered into an index nor found by it.
 */
#include "model/tn_transfersel.h"

namespace {

// Names never hold a NUL byte, so joining at NUL keeps keys apart.
std::string key(const AIString& a) {
    return std::string(a.text());
}
// Without the separator, "A" with "BC" and "AB" with "C" would both give "ABC". The NUL needs
// push_back, since appending a C string stops at its NUL.
std::string key(const AIString& a, const AIString& b) {
    std::string out(a.text());
    out.push_back('\0');
    out.append(b.text());
    return out;
}
std::string key(const AIString& a, const AIString& b, const AIString& c) {
    std::string out = key(a, b);
    out.push_back('\0');
    out.append(c.text());
    return out;
}

bool empty(const AIString& s) {
    return s.getLength() == 0;
}

} // namespace

// An empty tendon matches a pair whose tendon is empty, which the index's hasPair denies.
bool tnPairListContains(const TNBridgeTendonPairList& list, const AIString& bridge, const AIString& tendon) {
    for (const TNBridgeTendonPair& pair : list)
        if (pair.m_bridge == bridge && pair.m_tendon == tendon)
            return true;
    return false;
}

bool tnPairListContains(const TNBridgeTendonPairList& list, const TNBridgeTendonPair& pair) {
    return tnPairListContains(list, pair.m_bridge, pair.m_tendon);
}

bool tnTripleListContains(const TNBridgeCastSeqTripleList& list, const AIString& bridge, const AIString& group,
                          const AIString& castSeq) {
    for (const TNBridgeCastSeqTriple& t : list)
        if (t.m_bridge == bridge && t.m_group == group && t.m_castSeq == castSeq)
            return true;
    return false;
}

TNCastSeqSelectionIndex::TNCastSeqSelectionIndex(const TNBridgeCastSeqTripleList& list, const AIString* bridge) {
    for (const TNBridgeCastSeqTriple& t : list) {
        // With a bridge given, rows of other bridges are left out, so hasBridge denies them even
        // when the list holds them.
        if (empty(t.m_bridge) || (bridge && !(t.m_bridge == *bridge)))
            continue;
        m_bridges.insert(key(t.m_bridge));
        // Row (B1, G1, empty) enters the bridge and the group. Row (B1, empty, S1) enters the
        // bridge alone, as a sequence counts only under its group.
        if (empty(t.m_group))
            continue;
        m_groups.insert(key(t.m_bridge, t.m_group));
        if (!empty(t.m_castSeq))
            m_castSeqs.insert(key(t.m_bridge, t.m_group, t.m_castSeq));
    }
}

bool TNCastSeqSelectionIndex::hasBridge(const AIString& bridge) const {
    return !empty(bridge) && m_bridges.count(key(bridge)) > 0;
}

bool TNCastSeqSelectionIndex::hasGroup(const AIString& bridge, const AIString& group) const {
    return !empty(bridge) && !empty(group) && m_groups.count(key(bridge, group)) > 0;
}

bool TNCastSeqSelectionIndex::hasCastSeq(const AIString& bridge, const AIString& group, const AIString& castSeq) const {
    // The empty tests agree with the constructor, which enters no key with an empty part, and they
    // spare building a key that cannot be found.
    return !empty(bridge) && !empty(group) && !empty(castSeq) && m_castSeqs.count(key(bridge, group, castSeq)) > 0;
}

TNTendonSelectionIndex::TNTendonSelectionIndex(const TNBridgeTendonPairList& list) {
    for (const TNBridgeTendonPair& pair : list) {
        if (empty(pair.m_bridge))
            continue;
        // The bridge counts even when the pair names no tendon: (B1, empty) makes hasBridge true
        // and enters no pair.
        m_bridges.insert(key(pair.m_bridge));
        if (!empty(pair.m_tendon))
            m_pairs.insert(key(pair.m_bridge, pair.m_tendon));
    }
}

bool TNTendonSelectionIndex::hasBridge(const AIString& bridge) const {
    return !empty(bridge) && m_bridges.count(key(bridge)) > 0;
}

bool TNTendonSelectionIndex::hasPair(const AIString& bridge, const AIString& tendon) const {
    // The key must be joined in the constructor's order, bridge before tendon, or no pair would be
    // found.
    return !empty(bridge) && !empty(tendon) && m_pairs.count(key(bridge, tendon)) > 0;
}

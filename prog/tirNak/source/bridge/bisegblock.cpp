/*
 * Keeps a block's entries in step with the project's segments and builds the block's 3D sketch
 * from them. Each entry refers to its segment by name, and synchronising copies the segment's
 * types and derives the prefixed point pairs. The cast chain check then needs those types, and the
 * bulkhead flags and face matching need the match it resolves, so buildSketch3D runs these steps
 * in that order. It also stores in each entry the connection point picked, which findXP later
 * reports. Names and pairs go to XML, while types, matches and connections are worked out again.
 */
#include "bridge/bisegblock.h"

#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bridge/bisegments.h"
#include "bridge/tn_bulkhead.h"
#include "bridge/tn_segsketchpick.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_xmlcount.h"

#include <vector>

namespace {

// A blank text leaves the attribute out altogether.
void writeTextIfSet(AIXmlDomTag* element, const char* name, const AIString& text) {
    if (!text.isBlank())
        element->addAttribute(name, text.text());
}

// A valid segments item of that name with data; null otherwise.
const BISegments* validSegment(TirNakProject* project, const AIString& name) {
    // The lookup is by name on each call, and the pointer returned still belongs to the project's
    // item.
    ProjBaseItem* item = project->getBaseItem(ProjBaseItem_Segments, name);
    if (!item || !item->m_biSegments || !item->m_biSegments->m_valid)
        return nullptr;
    return item->m_biSegments;
}

// The pair arrays of an entry as renamers: the first pair of a name decides, a blank ReName drops the point.
class PairRenamer : public TNPointRenamer {
public:
    explicit PairRenamer(const SegBlockPointPairArray& pairs) : m_records(pairs) {}
    const AIString* rename(const AIString& name) const override {
        // An unknown name gives null just as a blank ReName does. Otherwise the pointer leads into
        // the pair record, so the array must not change while the result is in use.
        const SegBlockPointPair* pair = m_records.find(name);
        return pair && !pair->m_reName.isBlank() ? &pair->m_reName : nullptr;
    }

private:
    // Held by reference: the array must outlive the renamer.
    const SegBlockPointPairArray& m_records;
};

} // namespace

// ---- SegBlockPointPairArray ----------------------------------------------------------------------------------

void SegBlockPointPairArray::openFromXml(const AIXmlDomTag* element) {
    openRecords(element, [](const AIXmlDomTag& child, SegBlockPointPair& pair) {
        pair.m_name = child.getAttribute("Name");
        pair.m_reName = child.getAttribute("ReName");
    });
}

void SegBlockPointPairArray::saveToXml(AIXmlDomTag* element) const {
    // Both attributes are written even when blank, since a blank ReName has a meaning of its own.
    saveRecords(element, [](AIXmlDomTag& child, const SegBlockPointPair& pair) {
        child.addAttribute("Name", pair.m_name.text());
        child.addAttribute("ReName", pair.m_reName.text());
    });
}

// ---- SegBlockSegItem -----------------------------------------------------------------------------------------

SegBlockSegItem::SegBlockSegItem()
    : m_conSegment(-1), m_conSubSeg(-1), m_conFace(0), m_segmentType(4), m_precastType(5),
      m_resolvedMatch(TNResolvedMatch_None), m_castable(0), m_rpPairs(0), m_tpPairs(1) {}

// Target and source end up with equal names, pairs and connection, but the target keeps its own
// types and resolved match. Run syncWithSegments before relying on those after an assignment.
SegBlockSegItem& SegBlockSegItem::operator=(const SegBlockSegItem& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_xpName = other.m_xpName;
    m_xpReName = other.m_xpReName;
    m_rpPairs = other.m_rpPairs;
    m_tpPairs = other.m_tpPairs;
    m_conSegment = other.m_conSegment;
    m_conSubSeg = other.m_conSubSeg;
    m_conFace = other.m_conFace;
    return *this;
}

namespace {

// The pairs a segment offers for a point kind: one per used face (sub-segments, points, start before end).
std::vector<SegBlockPointPair> expectedPairs(const BISegments& seg, int kind, const AIString& prefix) {
    // The order of the nested loops is part of the result, because samePairs compares position by
    // position.
    std::vector<SegBlockPointPair> pairs;
    for (int k = 0; k < seg.m_subSegs.m_count; ++k) {
        const BiSegPointDataArray& points = seg.m_subSegs.m_items[k]->m_points[kind];
        for (int p = 0; p < points.m_count; ++p)
            for (const BiSegFaceData& face : points.m_points[p].m_face)
                if (face.m_used) {
                    SegBlockPointPair pair;
                    pair.m_name = face.m_reName;
                    // With the prefix "SB2|" a face named A gives the pair A and "SB2|A".
                    pair.m_reName = prefix + face.m_reName;
                    pairs.push_back(pair);
                }
    }
    return pairs;
}

// The same pairs in another order count as different. The count is compared first, which keeps the
// index into the vector in range.
bool samePairs(const SegBlockPointPairArray& array, const std::vector<SegBlockPointPair>& pairs) {
    if (array.m_count != static_cast<int>(pairs.size()))
        return false;
    for (int i = 0; i < array.m_count; ++i)
        if (array.m_records[i].m_name != pairs[i].m_name || array.m_records[i].m_reName != pairs[i].m_reName)
            return false;
    return true;
}

void setPairs(SegBlockPointPairArray& array, const std::vector<SegBlockPointPair>& pairs) {
    array.resize(static_cast<int>(pairs.size()));
    for (int i = 0; i < array.m_count; ++i)
        array.m_records[i] = pairs[i];
}

} // namespace

// The three values set first are what an entry keeps when its segment is missing or has no data:
// not castable, types 4 and 5. In that case the pairs and the resolved match stay as they were.
int SegBlockSegItem::syncWithSegments(TirNakProject* project, int entry) {
    m_castable = 0;
    m_segmentType = 4;
    m_precastType = 5;
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_Segments, m_name) : nullptr;
    if (!item) {
        aiLogMessage(TNLogLevel_Error, "SegBlockSegItem::syncWithSegments unable to find Segment '%s'", m_name.text());
        return -1;
    }
    const BISegments* seg = item->m_biSegments;
    if (!seg) {
        aiLogMessage(TNLogLevel_Error, "SegBlockSegItem::syncWithSegments !biSeg internal error");
        return -1;
    }
    m_castable = 1;
    m_segmentType = seg->m_segmentType;
    m_precastType = seg->m_precastType;
    // Cleared on each successful synchronisation, so a match resolved earlier does not carry over
    // into the next checkCastSeq.
    m_resolvedMatch = TNResolvedMatch_None;
    // Air gaps and wet joints are not castable, and they enter the chain check as match-both
    // whatever precast type the segment holds.
    if (m_segmentType == TNSegmentType_AirGap || m_segmentType == TNSegmentType_WetJoint) {
        m_castable = 0;
        m_precastType = TNPrecastType_MatchBoth;
    }
    // The prefix follows the entry's position: entry 3 gets "SB3|". Moving an entry therefore
    // changes its expected names, and its pairs are rewritten at the next synchronisation.
    AIString prefix;
    prefix.appendFormat("%s%d|", "SB", entry);
    const std::vector<SegBlockPointPair> rp = expectedPairs(*seg, 2, prefix);
    const std::vector<SegBlockPointPair> tp = expectedPairs(*seg, 4, prefix);
    // A ReName that differs from the prefixed name also counts as a difference and is overwritten.
    // Both arrays are rewritten together: with 4 report and 2 tendon pairs, a single changed name
    // returns 6.
    if (samePairs(m_rpPairs, rp) && samePairs(m_tpPairs, tp))
        return 0;
    setPairs(m_rpPairs, rp);
    setPairs(m_tpPairs, tp);
    return m_rpPairs.m_count + m_tpPairs.m_count;
}

// ---- SegBlockSegmentList -------------------------------------------------------------------------------------

void SegBlockSegmentList::copyFrom(const SegBlockSegmentList& other) {
    // Assigns entry by entry into this list's own items. The sketch and the dependency list are
    // not copied, as buildSketch3D fills them.
    if (this == &other)
        return;
    m_valid = other.m_valid;
    resize(other.m_count);
    for (int i = 0; i < m_count; ++i)
        *m_items[i] = *other.m_items[i];
}

void SegBlockSegmentList::openFromXml(const AIXmlDomTag* element) {
    // Without an element the list keeps its entries.
    if (!element)
        return;
    resize(aiReadChildCount(element, "CountSegItem", "SegBlockSegItem"));
    int i = 0;
    // Stops at the end of the children or of the items, whichever comes first.
    for (AIXmlDomTag* child = element->findChildTag("SegBlockSegItem", nullptr); child && i < m_count;
         child = element->findChildTag("SegBlockSegItem", child), ++i) {
        SegBlockSegItem& entry = *m_items[i];
        entry.m_name = child->getAttribute("Name");
        entry.m_xpName = child->getAttribute("XPName");
        entry.m_xpReName = child->getAttribute("XPReName");
        if (AIXmlDomTag* rp = child->findChildTag("SegBlockRpDataArray", nullptr))
            entry.m_rpPairs.openFromXml(rp);
        if (AIXmlDomTag* tp = child->findChildTag("SegBlockTpDataArray", nullptr))
            entry.m_tpPairs.openFromXml(tp);
    }
    m_currentIndex = 0;
}

// Types, resolved match, castable flag and connection are not stored, so a loaded block needs
// buildSketch3D before they can be used.
void SegBlockSegmentList::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("CountSegItem", m_count);
    for (int i = 0; i < m_count; ++i) {
        const SegBlockSegItem& entry = *m_items[i];
        AIXmlDomTag* child = element->addChildTag("SegBlockSegItem", nullptr);
        child->addAttribute("Name", entry.m_name.text());
        writeTextIfSet(child, "XPName", entry.m_xpName);
        writeTextIfSet(child, "XPReName", entry.m_xpReName);
        entry.m_rpPairs.saveToXml(child->addChildTag("SegBlockRpDataArray", nullptr));
        entry.m_tpPairs.saveToXml(child->addChildTag("SegBlockTpDataArray", nullptr));
    }
}

int SegBlockSegmentList::syncWithSegments(TirNakProject* project) {
    int sum = 0;
    // Entries count from 1 in the prefix, from 0 in the list.
    for (int i = 0; i < m_count; ++i)
        sum += m_items[i]->syncWithSegments(project, i + 1);
    return sum;
}

// Copies types and matches into a plain array for the chain check and takes only the resolved
// match back. The types must be current, so syncWithSegments has to run first.
int SegBlockSegmentList::checkCastSeq() {
    std::vector<TNCastChainEntry> chain(m_count > 0 ? m_count : 0);
    for (int i = 0; i < m_count; ++i) {
        chain[i].m_segmentType = m_items[i]->m_segmentType;
        chain[i].m_precastType = m_items[i]->m_precastType;
        chain[i].m_resolvedMatch = m_items[i]->m_resolvedMatch;
    }
    // An empty block passes null with a count of 0.
    const int errors = tnCheckBlockCastChain(chain.empty() ? nullptr : chain.data(), m_count);
    for (int i = 0; i < m_count; ++i)
        m_items[i]->m_resolvedMatch = chain[i].m_resolvedMatch;
    return errors;
}

// Works in passes: synchronise and check, reject unusable segments, place the sketches, then fit
// neighbouring faces. Since m_valid is cleared first, each early return leaves the block invalid.
void SegBlockSegmentList::buildSketch3D(TirNakProject* project) {
    m_dependRef.clearAll();
    m_valid = 0;
    syncWithSegments(project);
    int errors = checkCastSeq();
    for (int i = 0; i < m_count; ++i) {
        const SegBlockSegItem& entry = *m_items[i];
        // Noted before the segment is checked, so a missing or invalid one is still recorded as a
        // dependency.
        m_dependRef.addItemName(entry.m_name);
        const BISegments* seg = validSegment(project, entry.m_name);
        if (!seg) {
            aiLogMessage(TNLogLevel_Error, "Error: BISegBlock::buildSketch3D invalid or missing segment named '%s'",
                         entry.m_name.text());
            return;
        }
        if (seg->m_segmentType == TNSegmentType_InSitu && seg->m_segCenterType == TNSegCenterType_OnSOL) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BISegBlock::buildSketch3D segment named '%s' is type '%s' and '%s'! This is not "
                         "allowed within SegBlock!",
                         entry.m_name.text(), "Cast in-situ", "On SOL");
            return;
        }
    }
    // Sized only after every entry has passed the checks above, with one sketch per entry at the
    // same index.
    m_segBlockSketch3D.resize(m_count);
    double s = 0.0;
    for (int i = 0; i < m_count; ++i) {
        SegBlockSegItem& entry = *m_items[i];
        const BISegments* seg = validSegment(project, entry.m_name);
        if (!seg)
            return;
        // Stays -1 unless a connection point is picked below.
        entry.m_conSegment = -1;
        SegmentSketch3D& sketch = m_segBlockSketch3D.m_segmentSketches[i];
        // The segment's sketch is assigned into the block's own slot, and the steps below act on
        // that slot.
        sketch = seg->m_sketch;
        // The flags depend on the resolved match, which is why checkCastSeq has to come before
        // this loop.
        sketch.m_faceFlag[0] = tnHasBulkheadAtStart(entry.m_precastType, entry.m_segmentType, entry.m_resolvedMatch);
        sketch.m_faceFlag[1] = tnHasBulkheadAtEnd(entry.m_precastType, entry.m_segmentType, entry.m_resolvedMatch);
        tnPickReportAndTendonPoints(sketch, PairRenamer(entry.m_rpPairs), PairRenamer(entry.m_tpPairs));
        TNConnectionPick pick(entry.m_xpName, entry.m_xpReName);
        double z = 0.0;
        // Set back to 0 on failure, whatever the call left in z.
        if (!seg->getConnectionPointHeight(z))
            z = 0.0;
        const double length = seg->entireLengthValue();
        if (tnPickConnectionPoint(sketch, pick, true, length, z) > 0) {
            entry.m_conSegment = i;
            entry.m_conSubSeg = pick.m_subSeg;
            entry.m_conFace = pick.m_face;
        }
        errors += tnCheckConnectionPick(pick, "BISegBlock::buildSketch3D", i + 1);
        // Moved only after the picking, which works with the segment's own length and height. With
        // lengths 3, 2.5 and 4 the segments start at 0, 3 and 5.5.
        sketch.translate(AiPoint3D(s, 0.0, 0.0));
        s += length;
    }
    // A separate pass, because fitting a joint needs the sketches on both sides already placed.
    // Blocks with fewer than two entries skip it.
    for (int i = 0; i + 1 < m_count; ++i) {
        const BISegments* a = validSegment(project, m_items[i]->m_name);
        const BISegments* b = validSegment(project, m_items[i + 1]->m_name);
        if (!a || !b)
            return;
        bool aStart = false, aEnd = false, bStart = false, bEnd = false;
        a->getBulkheadFaces(m_items[i]->m_resolvedMatch, aStart, aEnd);
        b->getBulkheadFaces(m_items[i + 1]->m_resolvedMatch, bStart, bEnd);
        SegmentSketch3D& sa = m_segBlockSketch3D.m_segmentSketches[i];
        SegmentSketch3D& sb = m_segBlockSketch3D.m_segmentSketches[i + 1];
        // When just one side of the joint has a bulkhead, the other side's face is fitted to it.
        // With a bulkhead on both sides or on neither, the faces stay as they are.
        if (aEnd && !bStart)
            sb.matchStartFace(sa.m_faceSys[1]);
        else if (!aEnd && bStart)
            sa.matchEndFace(sb.m_faceSys[0]);
    }
    // Chain and connection errors do not stop the build: the sketch is filled, but the block stays
    // invalid.
    if (errors == 0)
        m_valid = 1;
    else
        aiLogMessage(TNLogLevel_Error, "Error: BISegBlock::buildSketch3D %d errors occured", errors);
}

// Earlier contents of the list are dropped. A name published twice appears twice, while findXP
// reports only its first entry.
void SegBlockSegmentList::appendXPNames(AIStringList* list) const {
    if (!list)
        return;
    list->clear();
    for (int i = 0; i < m_count; ++i)
        if (!m_items[i]->m_xpReName.isBlank())
            list->append(m_items[i]->m_xpReName.text(), -1);
}

bool SegBlockSegmentList::findXP(const AIString& name, SegBlockXPLocation* location, AIString* xpName) const {
    for (int i = 0; i < m_count; ++i) {
        const SegBlockSegItem& entry = *m_items[i];
        if (entry.m_xpReName != name)
            continue;
        // Both outputs are optional. They are filled as soon as the name matches, even if the
        // result is then false because the sub-segment is still -1. Without a match they are left
        // untouched.
        if (location) {
            location->m_entry = i;
            location->m_face = entry.m_conFace;
            location->m_subSeg = entry.m_conSubSeg;
        }
        if (xpName)
            *xpName = entry.m_xpName;
        return entry.m_conSubSeg >= 0;
    }
    return false;
}

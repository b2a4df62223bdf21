// The data of a segment block: segments items strung together in a fixed order, their report and tendon points
// under the block's prefix, and one published connection point per entry.
#ifndef TIRNAK_BRIDGE_BISEGBLOCK_H
#define TIRNAK_BRIDGE_BISEGBLOCK_H

#include "ai_string.h"
#include "bridge/tn_recordarray.h"
#include "model/ai_itemlistbase.h"
#include "model/sketch3d.h"
#include "model/tn_dependref.h"

class AIStringList;
class AIXmlDomTag;
class TirNakProject;

struct SegBlockPointPair {
    AIString m_name;   // the point's ReName in the segment
    AIString m_reName; // its name in the block
};

// Kind 0 report points ("SegBlockPpData"), kind 1 tendon points ("SegBlockTPData").
class SegBlockPointPairArray : public TNNamedRecordArray<SegBlockPointPair> {
public:
    explicit SegBlockPointPairArray(int kind)
        : TNNamedRecordArray<SegBlockPointPair>(kind, "SegBlockPpData", "SegBlockTPData") {}

    // Count from "Count", never beyond the elements present; a non-numeric int throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
};

class SegBlockSegItem {
public:
    SegBlockSegItem();
    SegBlockSegItem(const SegBlockSegItem&) = delete;
    // Names, pair arrays and connection; types, resolved match and castable are left to the next synchronisation.
    SegBlockSegItem& operator=(const SegBlockSegItem& other);

    // Takes types from the segment and rebuilds the pairs with the prefix "SB<entry>|" when they differ from
    // the segment's used RP and TP faces: the number of pairs written (0 when already in line), or -1 (logged)
    // for a missing segment. `entry` counts from 1.
    int syncWithSegments(TirNakProject* project, int entry);

    AIString m_name;
    AIString m_xpName;
    AIString m_xpReName;
    int m_conSegment;
    int m_conSubSeg;
    int m_conFace;
    int m_segmentType;
    int m_precastType;
    int m_resolvedMatch;
    unsigned char m_castable;
    SegBlockPointPairArray m_rpPairs;
    SegBlockPointPairArray m_tpPairs;
};

// Where the bridge build finds a published connection point of a block.
struct SegBlockXPLocation {
    SegBlockXPLocation() : m_entry(-1), m_subSeg(-1), m_face(0) {}
    int m_entry;
    int m_subSeg;
    int m_face;
};

class SegBlockSegmentList : public AiItemListBase<SegBlockSegItem> {
public:
    SegBlockSegmentList() : m_valid(0) {}
    // The valid byte and the entries.
    void copyFrom(const SegBlockSegmentList& other);

    // "CountSegItem" entries (never more than the "SegBlockSegItem" children); a non-numeric int throws
    // AIStringException.
    void openFromXml(const AIXmlDomTag* element) override;
    void saveToXml(AIXmlDomTag* element) const override;
    SegBlockSegItem* createNewItem() const override { return new SegBlockSegItem; }

    // Every entry; the sum of the results.
    int syncWithSegments(TirNakProject* project);
    // The block's bulkhead chain; resolves the match-auto entries. The error count.
    int checkCastSeq();
    // Synchronises, checks and lays the segments one behind the other; sets m_valid.
    void buildSketch3D(TirNakProject* project);

    // The list becomes the non-blank XPReNames in entry order.
    void appendXPNames(AIStringList* list) const;
    // The first entry publishing the name: its location and XPName; true when its sub-segment is known.
    bool findXP(const AIString& name, SegBlockXPLocation* location, AIString* xpName) const;

    unsigned char m_valid;
    SegGroupSketch3D m_segBlockSketch3D;
    TNDependRef m_dependRef;
};

// The name log texts give the block's data.
typedef SegBlockSegmentList BISegBlock;

#endif

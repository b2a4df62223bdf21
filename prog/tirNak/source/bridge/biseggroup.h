// The data of a segment group: entries naming segments items or segment blocks, the report and tendon points the
// group takes over, its tendons, its casting sequences and the group sketch the bridges place.
#ifndef TIRNAK_BRIDGE_BISEGGROUP_H
#define TIRNAK_BRIDGE_BISEGGROUP_H

#include "ai_string.h"
#include "bridge/tn_recordarray.h"
#include "bridge/tn_tendon.h"
#include "model/ai_itemlistbase.h"
#include "model/sketch3d.h"
#include "model/tn_dependref.h"
#include "tt_ailist.h"

#include <vector>

class AiReport;
class AIStringList;
class AIXmlDomTag;
class TirNakProject;
class TNPointLabels;

struct SegGroupPointRecord {
    SegGroupPointRecord() : m_used(0) {}
    AIString m_name;   // the point as the segment or block shows it
    int m_used;        // taken into the group
    AIString m_reName; // its name in the group
};

// Kind 0 report points ("BiSegGroupRPData"), kind 1 tendon points ("BiSegGroupTPData").
class SegGroupPointArray : public TNNamedRecordArray<SegGroupPointRecord> {
public:
    explicit SegGroupPointArray(int kind)
        : TNNamedRecordArray<SegGroupPointRecord>(kind, "BiSegGroupRPData", "BiSegGroupTPData") {}

    // Count from "Count", never beyond the elements present; a non-numeric int throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;
    // Records for exactly these names in this order, old records of a name kept: the number of new records;
    // 0 and nothing changed when the names already agree.
    int syncNames(const std::vector<const AIString*>& names);
};

class SegGroupItem {
public:
    SegGroupItem();
    SegGroupItem(const SegGroupItem&) = delete;
    // Names, record arrays and connection location.
    SegGroupItem& operator=(const SegGroupItem& other);

    // Brings the records in line with the segment's used RP and TP faces, or with the pairs of the block of that
    // name: the number of new records, or -1 (logged, arrays unchanged).
    int syncWithSegments(TirNakProject* project);
    SegGroupPointArray& records(int kind) { return kind == 0 ? m_rpRecords : m_tpRecords; }

    AIString m_name;
    AIString m_xpName;
    AIString m_xpReName;
    int m_conEntry;
    int m_conSegment;
    int m_conSubSeg;
    int m_conFace;
    SegGroupPointArray m_rpRecords;
    SegGroupPointArray m_tpRecords;
};

// One segment of the flattened list.
struct SegGroupCastInfo {
    SegGroupCastInfo() { reset(); }
    void reset();

    int m_segmentType;
    int m_precastType;
    int m_resolvedMatch;
    unsigned char m_castable;
    int m_entryIndex; // the group entry of a segments entry; -1 for a segment of a block
    AIString m_segName;
};

class SegGroupCastInfoArray {
public:
    SegGroupCastInfoArray() : m_count(0), m_records(nullptr) {}
    SegGroupCastInfoArray(const SegGroupCastInfoArray&) = delete;
    SegGroupCastInfoArray& operator=(const SegGroupCastInfoArray&) = delete;
    ~SegGroupCastInfoArray() { delete[] m_records; }

    // max(n, 0) reset records.
    void resize(int n);
    // The record of a group entry; null when none. Looked up through an index, so a build asking once per
    // entry stays linear.
    SegGroupCastInfo* getSegBySegGroupItemIndex(int entry) const;

    int m_count;
    SegGroupCastInfo* m_records;

private:
    mutable std::vector<int> m_byEntry; // entry -> record + 1, made when asked
};

// A casting sequence: positions in the flattened list, in casting order.
struct SegGroupCastSeq {
    SegGroupCastSeq() : m_type(0) {}
    int m_type; // 0 precast, 1 in situ
    std::vector<int> m_indices;
};
typedef TTAiList<SegGroupCastSeq> SegGroupCastSeqList;

struct SegGroupXPLocation {
    SegGroupXPLocation() : m_entry(-1), m_segment(-1), m_subSeg(-1), m_face(0) {}
    int m_entry;
    int m_segment;
    int m_subSeg;
    int m_face;
};

class SegGroupItemList : public AiItemListBase<SegGroupItem> {
public:
    SegGroupItemList() : m_valid(0) {}
    // Entries, tendons, the cast info text and records (types and names only); no sequences, no sketch.
    void copyFrom(const SegGroupItemList& other);

    // "CountSegItem" entries (never more than the "BiSegItem" children), then "TendonContent"; a non-numeric
    // int throws AIStringException.
    void openFromXml(const AIXmlDomTag* element) override;
    void saveToXml(AIXmlDomTag* element) const override;
    SegGroupItem* createNewItem() const override { return new SegGroupItem; }

    int syncAllWithSegments(TirNakProject* project);
    // The length of the flattened list, or -1 (logged) for an entry that is missing or not valid.
    int countValidSegments(TirNakProject* project) const;
    // Used of every record of the kind (0 RP, 1 TP), in every entry or only at `index` (-1: all).
    void setPointsUsed(int kind, int value, int index);
    // Renames used records of the kind: Name with its first "|" as "_", the group label, the entry number.
    void setPointRenames(int kind, bool onlyUnnamed, int index, const TNPointLabels& labels);
    // Name kind 2: the owner's name with the flag, then owner|CastSeq<i> per sequence.
    void appendCastSeqNames(AIStringList* list, const AIString& owner, int flag) const;
    // Comment aside: the casting summary and the table of segments with their sequences.
    void buildReport(AiReport* report) const;
    // The first entry publishing the name; true when entry, segment and face are known.
    bool findXP(const AIString& name, SegGroupXPLocation* location, AIString* xpName) const;

    // Casting sequences from the precast types; 0 on success, else the error count (1 for early failures).
    int prebuildCastSeq(TirNakProject* project);
    // The segment sketches of one sequence ("CastSeq<i>"), in its order; false (warned) when there is none.
    bool prepareCastSeqSketch(const AIString& name, SegGroupSketch3D* target) const;
    // The group build; with `skipTendons` (the editor's sketch) tendons are left out and the group stays not
    // valid.
    void resolveTendonFormulas(TirNakProject* project, bool skipTendons);

    TendonContent m_tendonContent;
    SegGroupCastSeqList m_castSeqs;
    AIString m_castInfo;
    int m_valid;
    SegGroupSketch3D m_segGroupSketch3D;
    SegGroupCastInfoArray m_castInfoRecords;
    TNDependRef m_dependRef;

private:
    void rebuildCastInfoText();
    // Adds a segments entry at position i; the error count.
    int addSegmentToSketch(TirNakProject* project, int j, int i, double& s);
    // Adds a block entry's segments from position i; the error count; i grows by their number.
    int addBlockToSketch(TirNakProject* project, int j, int& i, double& s);
};

// The name log texts give the group's data.
typedef SegGroupItemList BISegGroup;

#endif

// Bridges as the transfer document gives them: the bridge segments with their sub-segment entries and precamber,
// the casting-sequence definitions of the five kinds, the long-line preparations, and the lookups and texts on
// them that panes, views and the export use.
#ifndef LUMVAR_MODEL_CY_BRIDGE_H
#define LUMVAR_MODEL_CY_BRIDGE_H

#include "model/cy_finsegment.h"

#include <vector>

class AIXmlDomTag;

// ---- casting sequences ------------------------------------------------------------------------------------------

// One casting sequence: positions in the bridge's segment list, in casting order.
struct CastSeqInfo {
    // 1 with fewer than two positions, else whether the first position is below the second.
    void updateCastUp();

    AIString m_name;
    TTAiList<int> m_indexList;
    unsigned char m_isCastUp = 1;
    int m_isMatchBoth = 0;
};

class CastSeqDefList : public TTAiList<CastSeqInfo> {
public:
    // A new definition: empty name and positions, cast up, not both-match.
    CastSeqInfo* appendNew() { return TTAiList<CastSeqInfo>::appendNew(); }
};

enum CastSeqKind {
    CastSeqKind_TransDef = 0, // as read from the transfer file
    CastSeqKind_TransLL = 1,  // runs of long-line segments
    CastSeqKind_LLPool = 2,   // the long-line pool
    CastSeqKind_Def = 3,      // castable sequences
    CastSeqKind_LLPrep = 4,   // sequences of the long-line preparations
};
constexpr int kCastSeqKindCount = 5;

// "%s: %s": the label of a sequence of a bridge.
AIString cyJoinWithColon(const char* a, const char* b);
// Logs " logSeqList '<name>'", then " <sequence>: <indices>" per sequence, each index followed by a blank.
void cyLogSeqList(const CastSeqDefList& list, const char* name);
// For every position at which the sequence holds the index: ", " unless the text is blank, then
// "<name> (<position>" and ",MatchBoth)" or ")".
void cyDescribeSeqMembership(const CastSeqInfo& seq, int segIndex, AIString& text);

// ---- long-line preparations -------------------------------------------------------------------------------------

struct CYNamedBHAlign {
    AIString m_name;
    CYJointBHAlign m_align;
};

class CYNamedBHAlignList : public TTAiList<CYNamedBHAlign> {
public:
    // The records of that name first, then the others, each group in its former order.
    void moveToFront(const AIString& name);
};

// One prepared segment of a long-line preparation.
struct CYLLPrepEntry {
    CPLocSystem3D m_sysStart;
    CPLocSystem3D m_sysEnd;
    FinSegment* m_finSegment = nullptr; // not owned
    int m_bridgePos = 0;
};

struct CYLongLinePrep {
    // The first entry whose segment has that index, and its segment; null when none.
    CYLLPrepEntry* findEntry(int segIndex) const;
    FinSegment* segmentOfIndex(int segIndex) const;
    // Chains the entries along the casting curve and moves them rigidly so that the start system of the entry at
    // position key (its end system turned with turned) lies on target.
    void placeSegments(int key, bool turned, const CPLocSystem3D& target);

    AIString m_name;
    AIString m_mouldName;
    CYNamedBHAlignList m_namedAligns; // the n-th belongs to the n-th sequence
    CastSeqDefList m_sequences;
    CPLocSystem3D m_sysCastYardAtSegSt;
    TTAiList<CYLLPrepEntry> m_entries;
};

// ---- bridge segments --------------------------------------------------------------------------------------------

struct BridgeSubSegInfo {
    double m_stationSt = 0.0;
    double m_stationEn = 0.0;
    AiPoint3D m_precamberSt;
    AiPoint3D m_precamberEn;
    CYOutline m_outlineSt;
    CYOutline m_outlineEn;
    NamedPointList m_cpNamesSt;
    NamedPointList m_cpNamesEn;
};

class BridgeSegInfo {
public:
    BridgeSegInfo();
    BridgeSegInfo(const BridgeSegInfo&) = delete;
    BridgeSegInfo& operator=(const BridgeSegInfo&) = delete;
    ~BridgeSegInfo() { delete[] m_subSegs; }

    // Frees the entries; n > 0 makes n new ones.
    void allocSubSegments(int n);
    // False, out unchanged, without sub-segments.
    bool getPrecamberData(CYPrecamberData& out) const;
    // Fills the record from a transfer Segment element. False, with the reason appended to error when given, for a
    // CountSub above kCyMaxTransferSubSegs (cy_transfer.h); nothing else is refused.
    bool readFromTransfer(const AIXmlDomTag* segmentTag, AIString* error = nullptr);
    // The precamber displacement at a global point from the transfer systems and precamber; zero without
    // sub-segments.
    AiPoint3D precamberAtPoint(const AiPoint3D& p) const;

    int countSub() const { return m_countSub; }
    BridgeSubSegInfo& sub(int i) const { return m_subSegs[i]; }

    AIString m_name;
    AIString m_baseName;
    AIString m_typeName;
    AIString m_groupName;
    int m_isLongLine = 0;
    CPLocSystem3D m_systemStart;
    CPLocSystem3D m_systemEnd;
    CYAxisSystemRec m_axisSystemStart;
    CYAxisSystemRec m_axisSystemEnd;
    NamedPointList m_topoHintStart;
    NamedPointList m_topoHintEnd;
    CpPosGlobPointAll m_globPoints;
    CpPosGlobLinesAll m_globLines;
    CpPosTargLinesAll m_targLines;
    double m_preCamAlfDegSt = 0.0;
    double m_preCamAlfDegEn = 0.0;
    double m_preCamPivYSt = 0.0;
    double m_preCamPivZSt = 0.0;
    double m_preCamPivYEn = 0.0;
    double m_preCamPivZEn = 0.0;
    FinSegment* m_finSegment = nullptr; // built for this segment, not owned

private:
    int m_countSub = 0;
    BridgeSubSegInfo* m_subSegs = nullptr;
};

// ---- bridges ----------------------------------------------------------------------------------------------------

struct BridgeInfo {
    BridgeInfo() {}
    BridgeInfo(const BridgeInfo&) = delete;
    BridgeInfo& operator=(const BridgeInfo&) = delete;
    // Long-line preparations, the five sequence lists, the segments, then the name.
    ~BridgeInfo();

    // Kinds 1 (long-line runs, named) and 3 (kind 0 cut at long-line segments) from kind 0; kinds 2 and 4 emptied.
    void deriveCastSeqLists();
    // Null past the end.
    BridgeSegInfo* segInfoAt(int i) const;
    FinSegment* finSegmentAt(int i) const;
    // The built segment of every position, in order (null where none): one walk of the list for a caller that
    // looks up many positions, where finSegmentAt walks it each time.
    std::vector<FinSegment*> finSegmentsByPosition() const;
    BridgeSegInfo* findSegInfo(const FinSegment* segment) const;
    // The castable or long-line preparation sequence (kinds 3, then 4) whose label "%s: %s" (bridge name, sequence
    // name) equals the label; null when none.
    CastSeqInfo* findCastSeqByLabel(const AIString& label) const;
    // findSegInfo, then its precamber data; false when none is found.
    bool findSegInfoOf(CYPrecamberData& out, const FinSegment* segment) const;
    // Every long-line pool sequence when one of them shares a position with one of the given sequences;
    // otherwise the result stays empty.
    void longLinePrepSegments(CastSeqDefList& result, const CastSeqDefList& sequences) const;
    // cyDescribeSeqMembership over the preparation sequences whose names are not excluded.
    void describeSeqMembership(int segIndex, AIString& text, const AIStringList& exclude) const;

    // ---- long-line pool (cy_longlinepool.cpp) ----
    // The preparation's entries from its sequences, sorted by position (equal ones keep their order). 1, with the
    // entries made so far, at a position without a linked segment; else 0.
    int makeSegIndexListOfLLPrep(CYLongLinePrep& prep) const;
    // Kind 4 anew from the preparations, each sequence checked and its segments chained; returns the error count.
    int validateLongLinePreps(AIStringList& activeTags, AIStringList& errors);
    // One preparation sequence: its label made active, its segments typed, chained and marked. 0 or 1 (an error
    // appended to errors).
    static int validateLongLineSeq(const AIString& bridgeName, AIStringList& activeTags, const CastSeqInfo& seq,
                                   const TTAiList<CYLLPrepEntry>& entries, AIStringList& errors);
    // Every preparation's entries rebuilt and chained from its yard system along the casting curve.
    void chainLongLinePrepSystems();

    AIString m_name;
    int m_considerPreCamber = 0;
    TTAiList<BridgeSegInfo> m_segInfos;
    CastSeqDefList m_castSeqs[kCastSeqKindCount];
    TTAiList<CYLongLinePrep> m_longLinePreps;
};

#endif

// The data of a bridge item: the axis, the segment groups it is assembled from with their connections, casting
// sequences and segment names, the precamber, the global items, the tendons and the joint-direction requests.
#ifndef TIRNAK_BRIDGE_BIBRIDGES_H
#define TIRNAK_BRIDGE_BIBRIDGES_H

#include "ai_itemlistbase.h"
#include "ai_point2d.h"
#include "ai_string.h"
#include "ai_sys3d.h"
#include "sketch3d.h"
#include "tn_dependref.h"
#include "tn_formula.h"
#include "tn_tendon.h"
#include "tn_transfersel.h"
#include "tt_ailist.h"

#include <vector>

class AIStringList;
class AIXmlDomTag;
class SegGroupItemList;
class TirNakProject;
class TNProjSetting;

// How a group hangs on the axis: a named station position and a connection point of the group.
struct BridgeConnectInfo {
    BridgeConnectInfo() : m_station(0.0) {}
    AIString m_axisRefPosName;
    AIString m_segGConPoiName;
    double m_station; // filled by the build, not stored
};

// A casting sequence of the group under the bridge's name; indices and type are not stored.
struct BridgeCastSeq {
    BridgeCastSeq() : m_type(0) {}
    AIString m_name;
    std::vector<int> m_indices;
    int m_type;
};

struct BridgeSegRename {
    AIString m_name;    // the segment's name in the bridge
    AIString m_refName; // the segments item it comes from
};

class BridgesSegGroupItem {
public:
    BridgesSegGroupItem() {}
    BridgesSegGroupItem(const BridgesSegGroupItem&) = delete;
    BridgesSegGroupItem& operator=(const BridgesSegGroupItem& other) = default;

    // Rebuilds the casting sequences from the group when forced or when their number differs (named by the
    // project's NamBriCastSeq); otherwise refreshes only index lists and types.
    void syncCastSeqNames(const SegGroupItemList* group, const TirNakProject* project, bool force);
    // Rebuilds the segment renames when forced or when the number of segments differs (named by the
    // project's NamBriSegment); otherwise refreshes only their RefNames.
    void syncSegmentNames(const SegGroupItemList* group, const TirNakProject* project, bool force);

    AIString m_name;    // the group's name in the bridge
    AIString m_refName; // the segment group item
    std::vector<BridgeConnectInfo> m_connections;
    std::vector<BridgeCastSeq> m_castSeqs;
    std::vector<BridgeSegRename> m_segRenames;
};

class BridgesSegGroupList : public AiItemListBase<BridgesSegGroupItem> {
public:
    void copyFrom(const BridgesSegGroupList& other);
    // The bridge element's "BiSegGroupItem" children, "CountSegGroupItem" of them at most; a non-numeric int
    // throws AIStringException.
    void openFromXml(const AIXmlDomTag* element) override;
    void saveToXml(AIXmlDomTag* element) const override;
    BridgesSegGroupItem* createNewItem() const override { return new BridgesSegGroupItem; }
};

struct PreCamberRow {
    PreCamberRow() : m_station(0.0) {}
    TNFormula m_formula[6]; // DX, DY, DZ, Rot, Alf, Bet
    double m_station;
    AIString m_segNamePre;
    AIString m_segNamePost;
};

enum BridgePreCamberSystem {
    BridgePreCamberSystem_Global = 0,
    BridgePreCamberSystem_LocAx3D = 1,
    BridgePreCamberSystem_LocAxPlan = 2
};
// "Global", "LocAx3D", "LocAxPlan"; "unknown" otherwise.
const char* tnPreCamberSystemXmlName(int type);
// "Global", "Local axis 3D", "Local axis plan"; "unknown" otherwise.
const char* tnPreCamberSystemDisplayName(int type);

class BridgePreCamber {
public:
    BridgePreCamber();
    BridgePreCamber(const BridgePreCamber&) = delete;
    ~BridgePreCamber() { delete[] m_rows; }
    BridgePreCamber& operator=(const BridgePreCamber& other);

    // max(n, 0) empty rows; the formulas no longer count as resolved.
    void resize(int n);
    // The "PreCamber" element; a non-numeric int or double throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* parent) const;

    int m_count;
    PreCamberRow* m_rows;
    TNFormula m_factor[3];     // DX, DY, DZ
    TNFormula m_centOffset[2]; // y, z
    TNFormula m_pivotPreCa[2]; // y, z
    int m_typeSystem;          // BridgePreCamberSystem
    int m_transRot;            // 0 translate and rotate, 1 translate only
    bool m_resolved;
};

// A global point (kind 0), line (1) or target line (2).
struct BridgeGlobItem {
    AIString m_name;
    AIString m_group;
    AIString m_segment;
    AIString m_spName;    // target lines
    TNFormula m_point[6]; // X, Y, Z (lines: P1 X, Y, Z, P2 X, Y, Z)
};
typedef TTAiList<BridgeGlobItem> BridgeGlobItemList;

class BridgeGlobItems {
public:
    BridgeGlobItems();

    // The "GlobItems" element: the lists are refilled in file order.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* parent) const;

    bool m_valid;
    BridgeGlobItemList m_globPoints;
    BridgeGlobItemList m_globLines;
    BridgeGlobItemList m_targLines;
    AiSys3D m_refSys;
    TNFormula m_refPos[3];
    TNFormula m_refAng[3]; // degrees
    int m_inputWithPrecamber;
};

struct JointDirRecord {
    AIString m_text[6]; // SegA, CpA, SegB, CpB, JoA, JoB
};

class JointDirData {
public:
    JointDirData() : m_count(0), m_records(nullptr) {}
    JointDirData(const JointDirData&) = delete;
    ~JointDirData() { delete[] m_records; }
    JointDirData& operator=(const JointDirData& other);

    void resize(int n);
    // The "JointDirData" element; null frees the records.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* parent) const;

    int m_count;
    JointDirRecord* m_records;
};

enum BIBridgesBuildState {
    BIBridgesBuildState_None = 0,
    BIBridgesBuildState_Geometry = 1,
    BIBridgesBuildState_Complete = 2
};

class BIBridges {
public:
    BIBridges();
    BIBridges(const BIBridges&) = delete;
    // Everything but the sketch, the dependency record and the offset arrays.
    BIBridges& operator=(const BIBridges& other);

    // On the item element. A non-numeric number throws AIStringException.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* element) const;

    // Name kind 3: item|group, then item|group|sequence for each of its sequences.
    void appendSubItemNames(AIStringList* list, const AIString& owner) const;
    void appendTendonNames(TNBridgeTendonPairList* list, const AIString& bridge) const;
    void appendCastSeqTriples(TNBridgeCastSeqTripleList* list, const AIString& bridge, int type) const;
    // A copy of the group sketch of that name; false (warned) when there is none.
    bool prepareSegGroupSketch(const AIString& groupName, SegGroupSketch3D* result) const;
    // The segment sketches of one casting sequence of the group, in its order; true when one was copied.
    bool prepareSegGroupSketch(const AIString& groupName, const AIString& castSeqName, SegGroupSketch3D* result) const;

    // ---- transfer content (the bridge as its last build left it) ----
    // Appends "Bridge" to the "TransferBaseTag" element with the selected casting sequences and the content of
    // the segments they cast; nothing, and true, when no casting sequence of the bridge is selected. False,
    // logged, when the sketch and the group list disagree or a match-both sequence lacks a neighbour; the
    // elements written stay.
    bool makeTransferXmlLumVar(AIXmlDomTag* parent, const TNProjSetting& settings, const AIString& bridgeName,
                               const TNBridgeCastSeqTripleList& selection, const AIStringList& longLineNames) const;
    // The in-situ content: one "Bridge" under the root per run of consecutive exported segments of a group.
    // False, logged, when the sketch and the group list disagree.
    bool makeTransferXmlHastRove(AIXmlDomTag* root, const TNProjSetting& settings, const AIString& bridgeName,
                                 const TNBridgeCastSeqTripleList& selection) const;
    // The runs of one group; missing neighbours of match-both sequences are only reported. Always true.
    bool makeTransferXmlInSituGroup(const BridgesSegGroupItem& entry, AIXmlDomTag* root, const SegGroupSketch3D& group,
                                    const AIString& bridgeName, const TNCastSeqSelectionIndex& selection,
                                    const TNProjSetting& settings) const;

    BridgePreCamber m_preCamber;
    BridgeGlobItems m_globItems;
    BridgesSegGroupList m_segGroupList;
    TendonContent m_tendonContent;
    AIString m_axisName;
    BridgeSketch3D m_bridgeSketch3D;
    JointDirData m_jointDirData;
    int m_considerPreCamber;
    int m_variLenType; // 0 proportional, 1 absolute
    int m_buildState;  // BIBridgesBuildState
    TNDependRef m_dependRef;
    std::vector<AiPoint2D> m_centOffsets;
    std::vector<AiPoint2D> m_pivotOffsets;
};

#endif

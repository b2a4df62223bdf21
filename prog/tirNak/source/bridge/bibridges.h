// The data of a bridge item: the axis, the segment groups it is assembled from with their connections, casting
// sequences and segment names, the precamber, the global items, the tendons and the joint-direction requests.
#ifndef TIRNAK_BRIDGE_BIBRIDGES_H
#define TIRNAK_BRIDGE_BIBRIDGES_H

#include "ai_string.h"
#include "bridge/tn_tendon.h"
#include "model/ai_itemlistbase.h"
#include "model/ai_point2d.h"
#include "model/ai_sys3d.h"
#include "model/sketch3d.h"
#include "model/tn_dependref.h"
#include "model/tn_formula.h"
#include "model/tn_transfersel.h"
#include "tt_ailist.h"

#include <vector>

class AIProgress;
class AiReport;
class AiSelDataAll;
class AIStringList;
class AIXmlDomTag;
class BIAxis;
class BridgeInfoData;
class ProjBaseItem;
class SegGroupItemList;
class TirNakProject;
class TNCSSideAxis;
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
    // The joint-face turn (value of Alf, value of Bet); true when it is longer than 1e-5.
    bool jointRotation(AiPoint2D* out) const;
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

    // The factors and every row's formulas against `values`, the centre and pivot offsets against
    // `offsetValues`. Returns the error count (a missing variable counts too); resolved when it is 0.
    int resolveFormulas(TNValueTree* values, TNValueTree* offsetValues, AIStringList* log, TNNameSet* usedNames);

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

// Where a coordinate of a global item of that kind (0 points, 1 lines, 2 target lines; 3 the reference position) is
// stored: its element and the attribute of coordinate i.
const char* tnGlobCoordinateTag(int kind);
const char* tnGlobCoordinateAttribute(int kind, int i);

class BridgeGlobItems {
public:
    BridgeGlobItems();

    // The "GlobItems" element: the lists are refilled in file order.
    void openFromXml(const AIXmlDomTag* element);
    void saveToXml(AIXmlDomTag* parent) const;

    // Every coordinate formula, then the reference position and angles, against the values; the reference
    // system follows from them. Returns the error count; valid when it is 0.
    int resolve(TNValueTree* values, AIStringList* log, TNNameSet* usedNames);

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
    // elements written stay. Both hear after each group how many of the bridge's segments are done, and answer
    // false (not logged) when `progress` stops them.
    bool makeTransferXmlLumVar(AIXmlDomTag* parent, const TNProjSetting& settings, const AIString& bridgeName,
                               const TNBridgeCastSeqTripleList& selection, const AIStringList& longLineNames,
                               AIProgress* progress = nullptr) const;
    // The in-situ content: one "Bridge" under the root per run of consecutive exported segments of a group.
    // False, logged, when the sketch and the group list disagree.
    bool makeTransferXmlHastRove(AIXmlDomTag* root, const TNProjSetting& settings, const AIString& bridgeName,
                                 const TNBridgeCastSeqTripleList& selection, AIProgress* progress = nullptr) const;
    // The runs of one group; missing neighbours of match-both sequences are only reported. Always true.
    bool makeTransferXmlInSituGroup(const BridgesSegGroupItem& entry, AIXmlDomTag* root, const SegGroupSketch3D& group,
                                    const AIString& bridgeName, const TNCastSeqSelectionIndex& selection,
                                    const TNProjSetting& settings) const;
    // ---- build ----
    // The bridge's sketch from its groups along the axis, then precamber, tendons and global items. False after
    // the first error (logged); the build state tells how far it came.
    bool buildTNOBridge(TirNakProject* project);
    // The steps of the build before the engine places the groups: dependency record, sketch cleared, axis and
    // secondary axis found, the engine set up with one record per group entry. False (logged) at the first error.
    bool prepareBuild(TirNakProject* project, BridgeInfoData* engine, BIAxis** axis, const TNCSSideAxis** side);
    // The tendon properties the built tendons name become referenced items: the transfer file carries their rows,
    // so an edited property outdates the bridge like an edited axis.
    void referTendonProps();
    // The steps after the groups are placed: global-item formulas (build state 1), axis directions, precamber,
    // tendons and their face cuts, global items; build state 2 when `engineValid` and nothing counted an error.
    // False (logged) at an error that ends the build.
    bool finishBuild(TirNakProject* project, BIAxis* axis, const TNCSSideAxis* side, bool engineValid);
    // The tendon formulas, then the tendon courses of the bridge and its groups into the sketch. Returns the
    // error count.
    int resolveTendonFormulas(TirNakProject* project);
    // Stores the axis directions at both face stations of every segment sketch.
    void setSegmentAxisDirections(BIAxis* axis, const TNCSSideAxis* side);
    // The group's own tendons, built into its sketch and appended to the bridge sketch with names
    // "<group>|<tendon>". Returns the error count (1 when the group item is missing).
    int addGroupTendons(TirNakProject* project, SegGroupSketch3D* groupSketch, int groupIndex);
    // Global points, lines and target lines into their segment sketches, design and precambered. Their
    // coordinates are input like the axis's: with `settings` the project's basis point is taken off, so that they
    // lie where the segments do. Returns the error count; an item that names no group, segment or setting-out
    // point is skipped.
    int buildGlobalItemsToSketch(const TNProjSetting* settings = nullptr);

    // ---- precamber and joint rotation ----
    // The rows of `preCamber` rebuilt from the sketch: one per joint, with station and neighbour names. An equal
    // number of rows keeps them but empties their formulas and names. 0, or -1 (logged) for a segment without
    // sub-segments.
    static int buildRefPreCamber(BridgePreCamber* preCamber, const BridgeSketch3D& sketch);
    // True when the rows no longer fit the sketch's segments (count, names or stations).
    bool precamberNeedsSync(const BridgeSketch3D& sketch) const;
    // Rows rebuilt from the sketch; each row keeps the formulas of the old row at its position.
    void syncPreCamber(const BridgeSketch3D& sketch);
    // Centre and pivot offsets of every row, resolved at the row's station.
    void resolvePreCamberOffsets(const BIAxis* axis, const TNValueTree& projectValues);
    // Moves the segments of the sketch by the rows: translation and rotation, or translation only. False
    // (logged) when a segment has no end row: the rotating form then moves nothing, the translating form has moved
    // the segments before it. The rotating form also answers false for a sketch without segments.
    bool applyPreCamber(BIAxis* axis, const TNCSSideAxis* side);
    bool applyPreCamberTranslation(BIAxis* axis, const TNCSSideAxis* side);
    // Joint-face turns and longitudinal rotations after the apply step.
    void makeJointRotate();

    // ---- automatic diagrams ----
    // One Segment3D entry "<bridge>|<group sketch>|<segment sketch>" per named segment sketch, in group `group`
    // (clamped to 0..2), with the next hue from 0 in steps of 0.3; a rebuild appends only free names.
    void addSegment3DEntries(AiSelDataAll* list, const AIString& bridgeName, int group, bool newBuild) const;

    // ---- reports ----
    // The enabled parts of the bridge report.
    void buildReport(AiReport* report, const TNProjSetting& settings) const;
    // A header line, then one line per segment with its report points whose names match the filter ('*' for
    // any text).
    void reportPositions(AIStringList* lines, const AIString& filter) const;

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

private:
    // The displacement of a face of a segment sketch by a row (global, after the row system).
    AiPoint3D faceDisplacement(int row, const SegmentSketch3D& segment, int face, BIAxis* axis,
                               const TNCSSideAxis* side) const;
    AiPoint2D centOffset(int row) const;
    AiPoint2D pivotOffset(int row) const;
};

// The value tree `tree` becomes a copy of `source` plus the axis's station-dependent values at the station; a name
// the source holds keeps its value and is counted. Returns the count, or 1 without an axis (a copy only).
int tnMakeStationValueTree(TNValueTree* tree, const TNValueTree& source, const BIAxis* axis, double station);
// The same for the axis data of an axis item; a copy only (result 1) when the item or its data is missing.
int tnMakeStationValueTree(TNValueTree* tree, const TNValueTree& source, const ProjBaseItem* axisItem, double station);

// Turns face `face` of the segment from the system s to s2: bulkhead line, topology hints, face system and the
// face of its sub-segment; the inner faces too when this face governs the segment (about the centre offset).
void rotateJointFace(SegmentSketch3D* segment, int face, const AiSys3D& s, const AiSys3D& s2,
                     const AiPoint2D& centOffset);
// Maps the segment by both face transformations p[k] -> r[k], blended by station between s0 and s1.
void tnRotateSegmentSketch(SegmentSketch3D* segment, const AiSys3D* p, const AiSys3D* r, double s0, double s1);

#endif

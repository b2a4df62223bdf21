// The records of a hastRove project: components, their segments with named geometry states, joint shims, the
// construction sequence, markers and the time list. Lengths in metres, positions stored minus the global offset.
// Every record is a value: copying copies everything it owns.
#ifndef HASTROVE_MODEL_HR_RECORDS_H
#define HASTROVE_MODEL_HR_RECORDS_H

#include "ai_glpoints.h"
#include "ai_string.h"
#include "model/cp_system3d.h"

class AIProgress;
class AIStringList;
class AIXmlDomTag;
class AIXmlStreamWriter;

#include <memory>
#include <vector>

// A system with all nine values 0: "not set", unlike the identity of CPLocSystem3D's default.
CPLocSystem3D hrZeroSystem();

// ---- enumerations and their texts ------------------------------------------------------------------------------

enum HRWorkflowState {
    HRState_Init = 0,
    HRState_AsCast = 1,
    HRState_ConfJoint = 2,
    HRState_SettingOut = 3,
    HRState_ConstrSeq = 4,
    HRState_BuildSeq = 5,
    HRState_Action = 6,
    HRState_Finished = 7,
};

enum HRTypeSystem {
    HRTypeSystem_Global = 0,
    HRTypeSystem_LocAx3D = 1,
    HRTypeSystem_LocAxPlan = 2,
};

enum HRViewDirection {
    HRViewDirection_Regular = 0,
    HRViewDirection_Reverse = 1,
};

enum HRShimSurface {
    HRShimSurface_Cent = 0,
    HRShimSurface_1 = 1,
    HRShimSurface_2 = 2,
};

enum HRMarkerType {
    HRMarkerType_Def = 0,
    HRMarkerType_Linked = 1,
    HRMarkerType_TimeList = 2,
    HRMarkerType_JointFace = 3,
};

const char* hrStateXmlName(int state);
const char* hrStateDisplayName(int state);
const char* hrTypeSystemName(int type);
// 0 for an unknown text.
int hrTypeSystemFromName(const char* name);
const char* hrMeanPointName(int side);
const char* hrSideName(int side);
const char* hrViewDirectionName(int direction);
const char* hrShimSurfaceName(int surface);
const char* hrJointName(int end);
const char* hrMarkerTypeName(int type);

// ---- segment states --------------------------------------------------------------------------------------------

// HRSegState::carryPointsFrom copies each field: a new one is added there too.
struct HRSegPoint {
    AIString Name;
    AiPoint3D Pos;
    double Station = 0.0;
    int AddState = 0; // 0 for points read from a transfer file
};

struct HRGlobPoint {
    AIString Name;
    AiPoint3D Pos;
    double Station = 0.0;
};

struct HRGlobLine {
    AIString Name;
    AiPoint3D Pos0;
    AiPoint3D Pos1;
    double Station0 = 0.0;
    double Station1 = 0.0;
};

struct HROutlinePair {
    AiPoint3D Start;
    AiPoint3D End;
};

struct HRSubSegment {
    double StationSt = 0.0;
    double StationEn = 0.0;
    std::vector<std::vector<HROutlinePair>> Boundaries;
};

struct HRShimPositions {
    int Present = 0;
    AiPoint3D Pos0St, Pos0En, Pos1St, Pos1En, Pos2St, Pos2En;

    // An element of that name with the six positions, only when Present (under the parent or into the writer's
    // open element); reading sets Present to whether the child exists.
    void writeToXml(AIXmlDomTag* parent, const char* name) const;
    void writeToXml(AIXmlStreamWriter& xml, const char* name) const;
    void readFromXml(const AIXmlDomTag* parent, const char* name);
};

struct HRTopoHint {
    unsigned char HasCent = 0, HasF0 = 0, HasF1 = 0;
    AiPoint2D CentLocYZ, F0LocYZ, F1LocYZ;

    // Children CentLocYZ, F0LocYZ, F1LocYZ (y, z) of the hints present, of the element or the writer's open one.
    void writeToXml(AIXmlDomTag* element) const;
    void writeToXml(AIXmlStreamWriter& xml) const;
    // Global positions (children Cent, F0, F1 or TopoHintPos by Name) taken into sys, then the local children; a
    // null element changes nothing.
    void readFromXml(const AIXmlDomTag* element, const CPLocSystem3D& sys);
};

// Per end (start, end) the flags and global positions of the topology points centre, F0 and F1.
struct HRTopoHintPositions {
    unsigned char Has[2][3] = {{0, 0, 0}, {0, 0, 0}};
    AiPoint3D Pos[2][3];
};

struct HRPreCamInfo {
    AiPoint3D Vec;
    double alf = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct HRBuildStep;

// The start (out[0]) and end (out[1]) precamber of a transfer segment element; a missing child leaves its values.
// False, out unchanged, for no element or a present child with a missing or non-finite value.
bool readPreCamInfoFromTransfer(const AIXmlDomTag* element, HRPreCamInfo out[2]);

// The bytes the names of a state's carried control points lie in: one allocation for all of them instead of one per
// name, as a project's derived states each carry every point of AsCast. A copy of a state owns its names anew, so
// the block is never copied; it moves with its state.
class HRNameBlock {
public:
    HRNameBlock() = default;
    HRNameBlock(const HRNameBlock&) {}
    HRNameBlock& operator=(const HRNameBlock&) { return *this; }
    HRNameBlock(HRNameBlock&&) noexcept = default;
    HRNameBlock& operator=(HRNameBlock&&) noexcept = default;

    // A new block of `bytes` in place of the former one, whose names must all be gone.
    char* renew(size_t bytes) {
        m_bytes.reset(new char[bytes]);
        return m_bytes.get();
    }

private:
    std::unique_ptr<char[]> m_bytes;
};

struct HRSegState {
    AIString StateName;
    // The names of Points may lie in this block (see carryPointsFrom): the list moves only with its state.
    HRNameBlock PointNames;
    std::vector<HRSegPoint> Points;
    std::vector<HRGlobPoint> GlobPoints;
    std::vector<HRGlobLine> GlobLines;
    std::vector<HRSubSegment> Outlines;
    CPLocSystem3D SysStart = hrZeroSystem();
    CPLocSystem3D SysEnd = hrZeroSystem();
    HRShimPositions ShimStart;
    HRShimPositions ShimEnd;

    HRSegPoint* findPoint(const char* name);
    const HRSegPoint* findPoint(const char* name) const { return const_cast<HRSegState*>(this)->findPoint(name); }
    // Position of the named control point; false (out unchanged) when none.
    bool findPointPos(const char* name, AiPoint3D& out) const;
    const HRGlobPoint* findGlobPoint(const char* name) const;
    const HRGlobLine* findGlobLine(const char* name) const;
    // The boundaries of the first (side 0) or last (side 1) sub-segment; empty otherwise.
    std::vector<std::vector<HROutlinePair>> copyEndBoundary(int side) const;
    // Appends one sub-segment per SubSegment child of element. False, nothing appended, for no element or when any
    // station or position is missing or not a finite number.
    bool readSubSegments(const AIXmlDomTag* element);
    // A joint's shim flag and positions (local to this state's system of that side) as global positions.
    void setShimFromJoint(int side, const HRShimPositions& joint);

    // Writes "SegState" into the writer's open element. Compact: control points only for AsCast, global items only
    // for AsCast and BaseUCC, outlines only for AsCast; the other states are rebuilt from them on reading.
    void writeToXml(AIXmlStreamWriter& xml, bool compact) const;
    // Replaces the content by the element's ("AsPlaned" reads as "AsPlanned"). Throws HRXmlError.
    void readFromXml(const AIXmlDomTag* element);
    // Control points, global items and outlines of source, its systems made orthonormal; name and shims stay.
    void copyContent(const HRSegState& source);

    // Geometry (hr_geometry.cpp). stations: the segment's (StationSt, StationEn), or null to carry with t = 0.
    // The item lists are replaced by the source's, carried from its systems into this state's systems.
    void carryPointsFrom(const HRSegState& source, const double* stations);
    void carryGlobalItemsFrom(const HRSegState& source, const double* stations);
    void carrySubSegmentsFrom(const HRSegState& source, const double* stations);
    // All three of the above.
    void carryItemsFrom(const HRSegState& source, const double* stations);
    // This state becomes the source moved by M (systems, flagged shims and all items).
    void setMovedCopyOf(const HRSegState& source, const CPLocSystem3D& M);
    // This state becomes the source with the deflection of each end (start, end) removed.
    void setUndeflectedCopyOf(const HRSegState& source, const HRPreCamInfo deflections[2], const double* stations);
    // This state becomes the source moved by the step's blended systems at the two end stations. False, with the
    // state unchanged, when either blended system is all zero (a station outside every window): that would
    // collapse the segment onto the origin.
    bool setStationSystemCopyOf(const double stations[2], const HRSegState& source, const HRBuildStep* step);
    // Adds v to every position of the state, its system origins and the flagged shim positions (they are global
    // too and stay with the segment).
    void translate(const AiPoint3D& v);
    // Mean of the control points; 0 when none.
    AiPoint3D meanOfPoints() const;
    // Mean of the control points strictly within 1 % of the segment length of the end's station.
    AiPoint3D meanPointAtEnd(int side, double stationSt, double stationEn) const;
    // 0: smallest, 1: largest control-point station; 0 without points.
    double stationRange(int i) const;
};

struct HRSegment {
    HRSegment() = default;
    HRSegment(const HRSegment& other) { *this = other; }
    HRSegment& operator=(const HRSegment& other);

    // Null when no state has exactly this name.
    HRSegState* findSegState(const char* name) const;
    // The state of that name, made empty when there was none.
    HRSegState* createSegState(const char* name);
    // Unlinks and frees the state; false (nothing changed) when it is not one of this segment's.
    bool removeSegState(const HRSegState* state);
    int stateCount() const { return static_cast<int>(m_states.size()); }
    // The state of that name; a missing one is created empty before the first state whose name begins with
    // before (appended when before is null or nothing matches).
    HRSegState* getOrCreateState(const char* name, const char* before);

    // Geometry (hr_geometry.cpp).
    // The two axis systems in a named state; false (out unchanged) when AsCast, the state or a needed SetOut is
    // missing.
    bool getStateSystems(const char* name, CPLocSystem3D& start, CPLocSystem3D& end) const;
    // Every state but AsCast (or one state) carried anew from AsCast; false when AsCast is missing.
    bool rebuildStatesFromAsCast();
    bool rebuildStateFromAsCast(HRSegState* state);
    // Start (0) and end (1) precamber; for derived states the vectors are turned from the AsCast into the SetOut
    // axes of that end. False, the untransformed values in out, when AsCast or SetOut is missing.
    bool getPreCamberInState(HRPreCamInfo out[2], const char* name) const;
    // Displacement of the point by the segment's precamber at that station.
    AiPoint3D precamberDisplacement(double station, const AiPoint3D& point) const;
    // The end face's system from the topology hints; the identity unless all three hints of that end are set.
    CPLocSystem3D getTopoHintSystem(int side) const;
    bool isTopoHintComplete(int side) const;
    // The topology points of both ends placed by the named state's end systems; false (out cleared) when the state
    // or its systems are missing.
    bool getTopoHintPositions(const char* state, HRTopoHintPositions& out) const;
    // Logs, per state, the largest distance of the AsCast items (BaseUCC's global items for AsPlanned and UCC
    // states) carried into that state from its own items. Changes nothing.
    void checkSemiLocalPositions() const;
    // Turns the joint system so that its x axis is the normal of the face through the points (on the side of the
    // old x axis). False, system unchanged, with fewer than 2 points or no usable normal.
    static bool refineFaceSystem(CPLocSystem3D& sys, const std::vector<AiPoint3D>& pts, double minDist);

    HRSegState* stateAt(int i) const;

    // Writes "Segment" with its states into the writer's open element.
    void writeToXml(AIXmlStreamWriter& xml, bool compact) const;
    // Fields and states of the element (states appended). Throws HRXmlError.
    void readFromXml(const AIXmlDomTag* element);
    // Rebuilds the states that a compact file leaves out from AsCast (and BaseUCC for AsPlanned and UCC states).
    void rebuildDerivedStates();
    // Takes AsCast and BaseUCC of source when this segment is preliminary; the line goes to report. 1 when
    // updated, 0 when the segment was final (nothing changed).
    int updateFromTransfer(const HRSegment& source, AIStringList& report);

    AIString Name;
    int Visible = 1;
    int PrelimState = 0;
    double StationSt = 0.0;
    double StationEn = 0.0;
    AiPoint3D DirYStart, DirYEnd, DirZStart, DirZEnd;
    HRTopoHint TopoHintStart;
    HRTopoHint TopoHintEnd;
    HRPreCamInfo PreCamStart;
    HRPreCamInfo PreCamEnd;

private:
    std::vector<std::unique_ptr<HRSegState>> m_states;
};

// ---- joints, shims and the construction sequence ---------------------------------------------------------------

struct HRShimEntry {
    AIString CpName;
    AiPoint3D Pos;
};

struct HRCustomShimSys {
    int Active = 0;
    AIString HorizCp1, HorizCp2, TransCp;
    CPLocSystem3D LocSystem3D; // identity
};

struct HRShimDef {
    // Rebuilds default entries only when the count changes; a count <= 0 leaves none.
    void setAddShimCount(int n);
    int addShimCount() const { return static_cast<int>(AddShims.size()); }
    // True when OnlyJointCP is 0 or the station lies within 0.01 m of the joint station (hr_shims.cpp).
    bool acceptsCpStation(double station, double jointStation) const;

    int Active = 0;
    int ShimOnSegNewOrBridge = 1;
    int ViewDirection = HRViewDirection_Regular;
    int OnlyJointCP = 1;
    CPLocSystem3D LocSystem3D; // identity
    HRShimEntry Shims[3];
    std::vector<HRShimEntry> AddShims;
    HRCustomShimSys CustomSys;
    HRShimPositions ShimOnSeg;

    // Writes the attributes and children onto element (after its Id); reading throws HRXmlError.
    void writeToXml(AIXmlDomTag* element) const;
    void readFromXml(const AIXmlDomTag* element);
};

struct HRSetOutItem {
    AIString SegName, CpName, Marker;
    double WeightX = 1.0, WeightY = 1.0, WeightZ = 1.0;
    AiPoint3D RefPos;
    AiPoint3D FitPos;
    AiPoint3D TargetPos;
};
typedef std::vector<HRSetOutItem> HRSetOutList;

// One "Item" per entry; reading replaces the list by the element's (weights 1 when absent).
void hrWriteSetOutList(AIXmlDomTag* element, const HRSetOutList& list);
void hrReadSetOutList(const AIXmlDomTag* element, HRSetOutList& list);

struct HRStepCalc {
    AIString Marker, StateName, SegName, CpName;
    int JointSysId = -1;

    void writeToXml(AIXmlDomTag* element) const;
    void readFromXml(const AIXmlDomTag* element);
};

struct HRBuildSet {
    int Ignore = 0;
    HRSetOutList SetOut;
    CPLocSystem3D LocSystem3D = hrZeroSystem();
    double Weight = 1.0;
    double StationSt = 0.0, StationMi = 0.0, StationEn = 0.0;
};

struct HRBuildStep {
    // Rebuilds default sets only when the count changes; a count <= 0 leaves none.
    void setBuildSetCount(int n);
    int buildSetCount() const { return static_cast<int>(BuildSets.size()); }
    // Appends "Step"; reading throws HRXmlError.
    void writeToXml(AIXmlDomTag* parent) const;
    void readFromXml(const AIXmlDomTag* element);

    int SegA = -1;
    int SegB = -1;
    AIString Name;
    int Day = 0;
    HRStepCalc StepCalc0;
    HRStepCalc StepCalc1;
    std::vector<HRBuildSet> BuildSets;
};

struct HRRawStage {
    AIString Day, Name, I0, I1;
    std::vector<AiPoint3D> Defl;
    std::vector<double> alf;
};

struct HRConstrSeqRaw {
    // Always rebuilt: stages x joints deflections, all 0; a count <= 0 leaves no stage.
    void resize(int stages, int joints);
    void clear();
    // The stored stages 0 .. start (start limited to the stored ones) followed by every new stage; a copy of
    // fresh for start < 0; empty when the joint counts differ, which the validation refuses.
    static HRConstrSeqRaw mergeBuiltStages(const HRConstrSeqRaw& stored, int start, const HRConstrSeqRaw& fresh);

    int CountJoints = 0;
    int CountSteps = 0;
    std::vector<HRRawStage> Stages;
};

struct HRStateListItem {
    AIString Name;
    AIString Comment;
    int Visible = 1;
};

struct HRViewCompo {
    AIString GeomSet;
    AIString NameStage;
    int Day = 0;
};

struct HRCompoViewInfo {
    // PrivateVisual and the child ViewDiff onto element.
    void writeToXml(AIXmlDomTag* element) const;
    void readFromXml(const AIXmlDomTag* element);

    HRViewCompo ViewCompoBase;
    HRViewCompo ViewCompoDiff;
    AIString ViewStateBase;
    AIString ViewStateDiff;
    int ShowFlag = 1;
    int PrivateVisual = 0;
};

struct HRMiscInfo {
    // Attributes present override; ConstrDeflWithPrecam becomes 0 first (older files did not have it).
    void readFromXml(const AIXmlDomTag* element);
    void writeToXml(AIXmlDomTag* element) const;

    int RowColACCD = 0;
    int ConsiderInputACCD = 7;
    int LayPackedACCD = 0;
    int TypeSystemACCD = HRTypeSystem_Global;
    int AsCastDataOrigin = 0; // 1 from a transfer file, 2 entered as tables
    int WithUCC = 0;
    int ConstrDeflWithPrecam = 1;
};

struct HRSetOutInfo {
    int Day = 0;
    AIString LinkedTo;
    HRSetOutList SetOut;
    CPLocSystem3D LocSystem3D = hrZeroSystem();
    int ConsiderPrecamber = 1;
};

// Column layout of the construction-sequence table: which of x, y, z and the angle A are input columns, how the
// value lines are ordered and how the deflections are read.
struct HRTableLayout {
    int countInputColumns() const;
    // Index (0..3) of the n-th set flag (from 0); 0 when there is none.
    int nthInputColumn(int n) const;

    // Lines of a stage: Day, Name, SegStart, SegEnd, then one per joint and input column.
    int lineCount(int joints) const;
    // Line of joint j and the c-th input column: by coordinate with Pack, else by joint.
    int valueLine(int joint, int c, int joints) const;
    // The joint and coordinate (0..3) of a value line; false for a header line or a line past the last.
    bool lineValue(int line, int joints, int* joint, int* coord) const;

    // As the component keeps it: bits 0..3 of ConsiderInputACCD, LayPackedACCD, RowColACCD, TypeSystemACCD and
    // ConstrDeflWithPrecam.
    static HRTableLayout fromMiscInfo(const HRMiscInfo& info);
    void toMiscInfo(HRMiscInfo& info) const;

    int InputX = 0, InputY = 0, InputZ = 1, InputA = 0;
    int Pack = 0;       // value lines grouped by coordinate instead of by joint
    int Swap = 0;       // stages as columns
    int TypeSystem = 0; // HRTypeSystem of the deflections
    int Precamber = 0;  // deflections added to the as-planned geometry
};

// ---- the component ---------------------------------------------------------------------------------------------

struct HRSequenceSnapshot {
    std::vector<HRSegment> Segments;
    std::vector<HRStateListItem> StateList;
    std::vector<HRBuildStep> BuildSteps;
};

class AComponent {
public:
    AComponent() = default;
    AComponent(const AComponent&) = delete;
    AComponent& operator=(const AComponent&) = delete;

    // Frees segments and joint records and builds n default segments and n - 1 default joints (none below 2).
    void setSegmentCount(int n);
    int segmentCount() const { return static_cast<int>(m_segments.size()); }
    HRSegment* segment(int i);
    const HRSegment* segment(int i) const;
    // Joint i lies between segments i and i + 1; null outside.
    HRShimDef* joint(int i);
    HRSegment* getSegment(int i) { return segment(i); }
    HRShimDef* getJointShim(int i) { return joint(i); }
    int jointCount() const { return static_cast<int>(m_joints.size()); }
    int findSegment(const char* name) const;

    // Workflow back to 0 with no segments, steps, states or set-out list; set-out Day 1.
    void reset();
    // Name, state list, segments, build steps and joints of other; OrigName, view info, misc info, raw table and
    // set-out data are not copied; State 0, CurrSeqNo -1. False when other has no segment.
    bool assign(const AComponent& other);
    // False (nothing changed) when the segment counts differ.
    bool copyJointShimsFrom(const AComponent& other);
    // StepCalc0/1 of build step k; false (nothing changed) when the step counts differ or k is not a step.
    bool copyStepCalcFrom(const AComponent& other, int k);
    void deactivateJointShims();
    // Unlinks and frees the entry; false when it is not in the list.
    bool removeStateListItem(const HRStateListItem* item);
    HRStateListItem* findStateItem(const char* name) const;
    // Position of a named control point of a named state of a named segment; false (out unchanged) when any is
    // missing.
    bool findPointPos(const char* segment, const char* point, const char* state, AiPoint3D& out) const;
    // The same, and the point's precamber displacement at its station into displacement.
    bool findPointWithPrecamber(AiPoint3D& displacement, const char* segment, const char* point, const char* state,
                                AiPoint3D& out) const;

    // The state of segment i (created when missing, see HRSegment::getOrCreateState); null when i is out of range.
    HRSegState* getOrCreateSegState(int i, const char* name);
    // Each segment whose name is in names (or taken by an earlier segment) gets " (1)", " (2)" ... appended to the
    // name it had; every final name joins names. The number of segments renamed.
    int makeSegmentNamesUnique(std::vector<AIString>& names);
    // Precamber at the joints, segments + 1 entries: the outer ends of the first and last segment, inner joints the
    // mean of the two segment ends meeting there.
    std::vector<HRPreCamInfo> getPreCamInfoJoints() const;
    // Segment i takes entries i (start) and i + 1 (end). False, logged and nothing changed, when the count does not
    // fit the segments.
    bool setSegmentsPreCamInfo(const std::vector<HRPreCamInfo>& joints);
    // The SetOut precamber (vector and angle) at the joints, segments + 1 entries as getPreCamInfoJoints.
    std::vector<HRPreCamInfo> getSetOutPreCamberAtJoints() const;
    // The AsCast systems and the stations of every segment estimated from the AsCast control points. False, with
    // nothing changed, without segments or when a segment has no AsCast state.
    bool estimateJoints();

    // "ConstrSeq 2: name" for the prefix and build step index 1; "SeqNoOutOfBounds" outside the steps.
    AIString stepStateName(const char* prefix, int step) const;

    // ---- construction steps, previews and the view selection (hr_sequence.cpp) ----
    // Exactly n build steps afterwards: keep < 0 makes them all fresh, otherwise the first min(keep + 1, n, count)
    // stay and the rest are fresh.
    void resizeBuildSteps(int n, int keep);
    // A copy of what building the sequence changes: the segments' states, the state list and the build steps.
    // Restoring keeps the segment objects (callers hold pointers to them) and gives them their saved states.
    HRSequenceSnapshot saveSequenceData() const;
    void restoreSequenceData(const HRSequenceSnapshot& saved);
    // Preview states of the later steps: from the ConstrSeq states (curSeqNo < 0, always true), or from the AsBuilt
    // state of step curSeqNo with the not yet erected segments chained on. False when curSeqNo is not a step or an
    // anchoring Preview state is missing.
    bool makePreview(int curSeqNo);
    // The entry of that name; a new one (empty comment, visible) goes before the first entry whose name begins with
    // before, or at the end.
    HRStateListItem* addStateItem(const char* name, const char* before);
    // The entry with the comment, and every segment that has the source state gets name as the source moved by sys.
    void addStateCopy(const char* source, const char* name, const CPLocSystem3D& sys, const char* comment);
    // SetOut and every step state, with their state-list entries.
    void removeDerivedStates();
    // Of each step prefix only the first keep + 1 states per segment and state-list entries stay (none for -1).
    void removeStepStates(int keep);
    void removeStatesWithPrefix(const char* prefix, int keep);
    // Base names (ConstrSeq, AsCast ...) of the visible entries, each once.
    void collectVisibleStateNames(AIStringList& names) const;
    // Names of the visible entries, each once.
    void listVisibleStateNames(AIStringList& names) const;
    // "void", then the stage names of the visible states of a staged geometry set.
    void listStageNames(const char* geomSet, AIStringList& names) const;
    // Side 0 (base) or 1 (compared) of the view record, only with PrivateVisual 1; false otherwise.
    bool selectViewStateByDay(int side, int day);
    // False (nothing changed) also when no visible state of the side's set has that stage name.
    bool selectViewStateByStage(int side, const char* stage);

    // ---- component operations on the whole component (hr_project.cpp) ----
    // Adds v to the set-out targets, every state of every segment and the set-out targets of every build set.
    void translate(const AiPoint3D& v);
    // Axis directions of the segments from their AsCast faces when the first segment has none. False (nothing
    // changed) when they are present, without segments or when a segment has no AsCast state.
    bool deriveAxisSystems();
    // "AsPlanned" of every segment with BaseUCC: BaseUCC with the segment's precamber removed.
    void buildAsPlanned();
    // The precamber at the joints (segments + 1 entries) with its vectors in the joint systems of BaseUCC, or of
    // AsCast when those cannot be made. False (table emptied) when neither can.
    bool getPreCamInfoLocal(std::vector<HRPreCamInfo>& table) const;
    // The reverse: stores the precamber into the segments and rebuilds AsPlanned. False (nothing changed) for a
    // table of another size or without joint systems.
    bool setPreCamInfoFromLocal(const std::vector<HRPreCamInfo>& table);

    // ---- project file (hr_xmlcodec.cpp) ----
    // Writes "Bridge" into the writer's open element, a segment at a time. `progress` (when given) hears of every few
    // dozen segments (`done` counts on from *written, the project's `total`) and may stop the write: false, the
    // writer left with the elements open.
    bool writeToXml(AIXmlStreamWriter& xml, bool compact, AIProgress* progress = nullptr, long long* written = nullptr,
                    long long total = 0) const;
    // The elements of "Bridge" after its segments, under the tag.
    void writeStateItems(AIXmlDomTag* tag) const;
    // Reads a Bridge element into this default component; compact: derived states rebuilt. False with "!bridgeTag"
    // or "countSeg(%d) <= 0" in message; clamped counts are named there too. A value that is no number throws
    // HRXmlError. `progress` (when given) hears of every few dozen segments (`done` counts on from *read, the
    // project's `total`) and may stop the read: false, nothing in message.
    bool readFromXml(const AIXmlDomTag* element, AIString& message, bool compact, AIProgress* progress = nullptr,
                     long long* read = nullptr, long long total = 0);

    AIString OrigName;
    AIString Name;
    HRCompoViewInfo ViewInfo;
    HRMiscInfo MiscInfo;
    std::vector<std::unique_ptr<HRStateListItem>> StateList;
    HRConstrSeqRaw ConstrSeqRaw;
    std::vector<HRBuildStep> BuildSteps;
    HRSetOutInfo SetOutInfo;
    int State = HRState_Init;
    int CurrSeqNo = -1;

private:
    // The steps of makePreview: every Preview state from its ConstrSeq state; from the AsBuilt state of step a the
    // erected segments, then the later ones chained on to the left and to the right (false when the anchoring
    // Preview state is missing); the previews of steps 1 to a hidden.
    void previewFromDesign();
    void previewErectedSegments(int a);
    bool previewLeftExtension(int a);
    bool previewRightExtension(int a);
    void showPreviewsAfter(int a);

    std::vector<HRSegment> m_segments;
    std::vector<HRShimDef> m_joints;
};

// ---- markers and the time list ---------------------------------------------------------------------------------

struct HRTimeStage {
    int Day = 0;
    AIString Name;
    AiPoint3D Values;
};

struct HRTimeHistItem {
    // Rebuilds default stages only when the count changes.
    void setStageCount(int n);
    int Count() const { return static_cast<int>(Stages.size()); }

    AIString Name;
    std::vector<HRTimeStage> Stages;
};

struct HRMarkerStage {
    int Day = 0;
    AIString Name;
    AiPoint3D Pos;
};

struct HRMarker {
    // Null when none.
    const HRMarkerStage* findStage(const char* name) const;
    // The first stage whose day is greater than day.
    const HRMarkerStage* findStageAfterDay(int day) const;

    int Valid = 0;
    int Type = HRMarkerType_Def;
    AIString Name, Comment;
    int Visible = 1;
    int Red = 150, Green = 150, Blue = 150;
    AiPoint3D Pos;
    AIString Compo, Seg, Cp; // link of type 1 (type 3: Compo and Seg)
    AIString RefName;        // link of type 2
    int StEn = 0;            // type 3: 0 start face, 1 end face
    int RefSys = 0;
    std::vector<HRMarkerStage> Stages; // rebuilt from the links, never stored

    // Takes type and link fields from a Link cell (hr_markerlinks.cpp): type 0 for a blank text; "JF::" compo
    // "=>" segment "=>" side "=>" RefSys type 3; compo "=>" segment "=>" point (not blank) type 1; any other text
    // type 2 with RefName the whole text. Fields the text does not name stay as they were.
    void parseLinkText(const char* text);
    // The Link cell's text of the marker, which parseLinkText reads back.
    AIString linkText() const;

    // The stages of a type-1 marker: the linked control point in every state of its segment of compo. False (no
    // stage) when the segment or the point is missing. (hr_project.cpp)
    bool buildLinkedStages(const AComponent* compo);
    // The stages of a type-3 marker: its face position carried into every state of its segment of compo.
    bool buildJointFaceStages(const AComponent* compo);
};

class HRMarkerArray {
public:
    // Rebuilds default markers only when the count changes.
    void setCount(int n);
    int count() const { return static_cast<int>(m_markers.size()); }
    HRMarker* at(int i);
    HRMarker* find(const char* name);
    // The marker's position plus the named stage's; a type-3 marker starts at 0. False when the marker or the
    // stage is missing (out unchanged).
    bool stagePosition(const char* marker, const char* stage, AiPoint3D& out) const;
    const HRMarker* at(int i) const { return const_cast<HRMarkerArray*>(this)->at(i); }
    HRMarker* append(const HRMarker& marker) {
        m_markers.push_back(marker);
        return &m_markers.back();
    }
    void copyFrom(const HRMarkerArray& other) { m_markers = other.m_markers; }
    void clear() { m_markers.clear(); }

private:
    std::vector<HRMarker> m_markers;
};

// A table cell "marker=>stage" (the marker alone without a stage).
struct HRMarkerRef {
    AIString join() const;
    // Splits at the first "=>".
    void split(const char* text);

    AIString MarkerName;
    AIString StageName;
    HRMarker* Marker = nullptr;
};

// (name, text) pairs for rename tables.
class HRNameTextList {
public:
    void append(const char* name, const char* text);
    // The text of the first pair named so; false (out unchanged) when none.
    bool lookup(const char* name, AIString& out) const;
    int count() const { return static_cast<int>(m_pairs.size()); }

private:
    std::vector<std::pair<AIString, AIString>> m_pairs;
};

// A segment-state name split into base state, stage name and day: "ConstrSeq 2: D 14 Pier 3" gives "ConstrSeq",
// "Pier 3", 14. Other bases leave the stage empty and the day 0.
struct HRStateName {
    void parse(const char* name);
    // Same geometry set and, for a staged one, a day not after day.
    bool matches(const char* geomSet, int day) const;
    // Clears, then takes "GeomSet", "NameStage" and "Day" when an element is given.
    void readFromXml(const AIXmlDomTag* element);
    void writeToXml(AIXmlDomTag* element) const;

    AIString GeomSet;
    AIString NameStage;
    int Day = 0;
};

// "ConstrSeq", "Preview", "AsBuilt" and "UCC": the geometry sets stored per construction stage.
bool isStepGeomSet(const char* geomSet);

// The day of a name ending in ": D <day>"; -1 without.
int hrStateNameDay(const char* name);

#endif

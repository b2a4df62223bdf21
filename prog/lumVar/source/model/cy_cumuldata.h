// lumVar's whole project in memory: settings, casting yard with its segments, bridges and casting-sequence tags,
// diagram definitions and filters, the cameras and view switches of the two 3D views, the casting-report dumps and
// the texts that identify the transfer document. The main frame holds one for its whole life and clears it for
// every new or opened project. The model reaches windows only through the interfaces it holds, each of which may
// be null.
#ifndef LUMVAR_MODEL_CY_CUMULDATA_H
#define LUMVAR_MODEL_CY_CUMULDATA_H

#include "ai_glbaseproject.h"
#include "ai_gldiagramdef.h"
#include "ai_viewparam3d.h"
#include "ai_xmldom.h"
#include "model/ai_history.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_diafilter.h"
#include "model/cy_globpoints.h"
#include "model/cy_interfaces.h"
#include "model/cy_settings.h"

#include <memory>
#include <unordered_map>
#include <vector>

class AIProgress;
class AIXmlStreamWriter;
struct CYTransferData;
class CYTransferAhead;

// A named set of additional control points (project element "AddPointTemplateList").
struct CYAddPointTemplate {
    AIString m_name;
    CpAddPointAll m_points;
};
typedef TTAiList<CYAddPointTemplate> CYAddPointTemplateList;
void cyClearAddPointTemplates(CYAddPointTemplateList& list);

// Step templates under "StepCastTemplate".
struct CYCastTemplate {
    int m_row = 0;
    int m_data0 = 0;
    int m_data1 = 0;
};
struct CYBaseTemplate {
    int m_row = 0;
    int m_data = 0;
};

// A station the global view labels ("%.3lf") at a position.
struct CYStationMark {
    double m_station = 0.0;
    AiPoint3D m_pos;
    int m_group = 0; // marks of one group lie on one axis line
    AiPoint3D m_dirY = AiPoint3D(0.0, 1.0, 0.0);
    AiPoint3D m_dirZ = AiPoint3D(0.0, 0.0, 1.0);
};

struct CYLineSeriesPoint;
typedef std::vector<std::unique_ptr<AiGlDiagramDef>> CYDiagramDefList;

constexpr int kCyMaskNameCount = 3; // HZ1, HZ2, Trans
constexpr int kCyMaskOptionCount = 2;

// Diagram data states 0..7 and the one that names none.
constexpr int kCyDataStateCount = 8;
// "Casting curve" ... "As cast, without precamber"; "unknown" outside 0..7.
const char* cyDataStateText(int state);

// Kinds of getItemNames.
enum CYItemNameKind {
    CYItemNames_DataStates = 1,
    CYItemNames_Filters = 4,
};

// Appends a deep copy of tag as the last child of parent; nothing when either is null. A copy failure is logged
// and leaves the parent without the copy; never throws.
void cyAppendTagCopy(AIXmlDomTag* parent, AIXmlDomTag* tag);

// The equipment kinds that segments name.
enum CYEquipmentKind {
    CYEquipment_Mould = 0,
    CYEquipment_JointBulkhead = 1,
    CYEquipment_SurveyStation = 2,
    CYEquipment_GuidePipe = 3,
};

// Results of CYCumulData::openFromXml.
enum CYProjectRead {
    CYProjectRead_Ok = 0,
    CYProjectRead_VersionDiffers = 1,
    CYProjectRead_Failed = 2,
    CYProjectRead_Cancelled = 3, // the watcher of the read stopped it
};

class CYCumulData : public AiGlBaseProject {
public:
    CYCumulData();
    ~CYCumulData() override;
    CYCumulData(const CYCumulData&) = delete;
    CYCumulData& operator=(const CYCumulData&) = delete;

    // Empties the project for a new or opened one. Settings, crews and teams, the SeqTag lists, cameras, view
    // switches and factors, mask names and options, station marks, the global-points system, the tirNak and
    // transfer versions and every interface pointer stay.
    void clear();
    // What clear() keeps (settings, crews and teams, the SeqTag lists, cameras, view switches and factors, mask names
    // and options, station marks, the global-points system, the versions, the yard's system) copied from other: a
    // file read into a fresh model so prepared reads as it would into this one emptied.
    void copyKeptFrom(const CYCumulData& other);
    // Exchanges the whole project with other's, what clear() keeps and what it empties. The interfaces to windows and
    // the history stay with each model, as do the settings' yard reference, scratch text and release-test members.
    void swapProject(CYCumulData& other);
    // Tells the attached frame that the project changed. False ("not done") without a frame: nothing is called.
    bool markModified();
    // As markModified, for a change of the diagrams or filters alone.
    bool markDiagramsModified();
    // After an accepted as-cast step (kind 1) or pre-cast survey (kind 0): the dump of the segment's report is kept
    // in the project, written to the upload queue and the queue sent. Nothing without a segment or current bridge.
    void dumpAsCastToServer(const FinSegment* segment, const CYCastReport& report, int kind);
    // The mould and cast parts of a casting report rebuilt from a cast segment's stored data: the mould's fit, the
    // cast systems before and after casting and the fit items. False, with the reason in error when given, without
    // mould control points, for a mould name that names no mould or a fit that fails.
    bool rebuildReportParts(const FinSegTrunc& segment, CYCastReport& report, const char* name,
                            AIString* error = nullptr) const;
    void addHistory(const char* action, const char* remark);
    // After a step changed the segment's mould data: the frame realigns the mould's segments and refreshes the
    // casting-yard pane, the casting-yard view repaints and the project is marked changed. Nothing for flag 0, a
    // null segment or no frame.
    void mouldChangedBySegment(const FinSegment* segment, int realignFlag);

    // ---- AiGlBaseProject ----
    // Empties the list; kind 1 the data-state names, kind 4 the filter names; nothing for null.
    void getItemNames(AIStringList* list, int kind) override;
    // Appends every control-point name not yet in the list.
    void getControlPointNames(AIStringList* list) override;
    // The diagrams' change notification: markDiagramsModified.
    void setModified(bool modified, int reserved) override;
    // The first definition with the id; null when none.
    AiGlDiagramDef* findDiagram(int id) override;
    AiGlDiagramDef* findDiagramAlt(int id, int kind) override;
    // The points of a diagram line (the record is a CYProjLineData); false, record untouched, for a short
    // selection or no points.
    bool getProjLineData(void* out, AIStringList* params, AIString* filterName) override;
    // Title, header and one "x\ty" line per point in the project's units and digits; false for a short selection or
    // no points (title and header then stay).
    bool getProjLineDataTableData(AIStringList* out, void* params, AIString* filterName) override;
    // Moulds, casting sequences, segments and the station range as filter key lines; always true.
    bool getFilterKeys(AIString* out) override;
    // Segments by station sum (ties in segment-list order), filtered, in state sA (against sB when it names one):
    // hints and control points, each with its ordinals. False, the line empty, when nameA names no state or no
    // point is left.
    bool buildLineSeries(TTAiList<CYLineSeriesPoint>& points, const char* nameA, const char* nameB, const char* nameCp,
                         int locRef, const char* filterName) const;

    // ---- diagram and filter lists ----
    // A new definition with the next id, owned by the list, 500 x 500, data owned by this project, no filter.
    AiGlDiagramDef* addDiagram();
    // Null past the end.
    AiGlDiagramDef* diagramAt(int i) const;
    // Empties the list, then the names of all diagrams whose name is not blank.
    void getDiagramNames(AIStringList& names) const;
    // Empties the list, then every filter name.
    void getFilterNames(AIStringList& names) const;

    // ---- queries over the segments in a mould state (AlignMould, PreCastSurvey); a null name counts every
    // segment the other conditions admit ----
    // MouldName not "Local" and equal to the name.
    int countSegmentsInMould(const char* mouldName = nullptr) const;
    // JointBHName not "Primitive" and equal to the name.
    int countSegmentsUsingJointBH(const char* bulkheadName = nullptr) const;
    // MouldName not "Local" and SurveName equal to the name.
    int countSegmentsUsingSurveyStation(const char* stationName = nullptr) const;
    // Global and target lines of those segments, not skipped, with that pipe.
    int countGuidePipeUse(const char* pipeName) const;
    // As the four counts above, but over every segment from AlignMould on, cast ones included: correcting or
    // clearing a cast step looks its equipment up by name again, so what they name may be neither deleted nor
    // renamed. A long-line mould is also named by its display names ("LL1 MouldOrigin", "LL1 Sub 1").
    int countEquipmentNamed(CYEquipmentKind kind, const char* name) const;
    // The one segment in the mould; null for none, several or a null name.
    FinSegment* findSegmentInMould(const char* mouldName) const;
    // The first segment with that m_segIndex; null when none.
    FinSegment* findSegment(int segIndex) const;
    // The bridge segment linked to it, bridges in order; null when none.
    BridgeSegInfo* findSegInfo(const FinSegment* segment) const;
    // One line for log and history; the bridge name is empty without a current bridge. A null segment gives an
    // empty text.
    AIString& describeSegment(AIString& text, const FinSegment* segment);
    // Replaces the current-sequence array by n null entries (none for n <= 0).
    void allocSlotArray(int n);

    // ---- transfer document ----
    // Reads the document whose TransferBaseTag is a child of tag: bridges, casting sequences and the transfer
    // texts. 0 on success; -1 when it is refused (no TransferBaseTag, an unknown TransferVersion, a number
    // attribute that is no number, a coordinate beyond kAiMaxFileCoordinate, a CountSub beyond kCyMaxTransferSubSegs):
    // then the project is not changed, and *reason (when given) holds the line that names the element and attribute.
    // `progress` (when given) may stop the read among the segments: refused then, the project not changed.
    int getSegFromTransferFile(AIXmlDomTag* tag, AIString* reason = nullptr, AIProgress* progress = nullptr);
    // The bridges and texts of a document read by cyReadTransferData replace the project's (data keeps the former
    // bridges).
    void takeTransferData(CYTransferData& data);

    // ---- casting sequences ----
    // Applies a choice of the casting-sequence dialog. False when the build reported errors, which are appended
    // to error; the segments built stay. A segment built again for the same bridge segment, as base or in the
    // same direction against the same neighbour, keeps what the former one held (cast data, surveys, reports).
    bool applyCastingSequences(const AIStringList& seqTags, const AIStringList& seqTagsLLPool, AIString& error);
    // All segments made again from the current lists (after a transfer read or a project open). `progress` hears
    // how many segments are made and may stop the build: the segments are then half made, and the caller drops them
    // (the project open reads into a model of its own).
    void rebuildCastingSequences(AIProgress* progress = nullptr);
    int buildCastingSequencesDefAndLLPool(AIStringList& errors, AIProgress* progress = nullptr);
    int buildCastingSequences(AIStringList& errors, const AIStringList& tags, bool chained,
                              AIProgress* progress = nullptr);
    // False, nothing done, when the bridge segment has a segment already or no sub-segments.
    bool createFinSegment(BridgeSegInfo& info, int type);
    void readCastSeqTags();
    // Appends every label of that kind (tag -1); another kind appends nothing.
    void castSeqNames(AIStringList& labels, int kind) const;
    void segmentReadOrder(TTAiList<int>& order) const;
    void updateSegmentsFromBridges();
    // Frees the segments kept from before a failed apply.
    void clearFormerSegments();

    // ---- project and casting-yard files (cy_projectxml.cpp, cy_castyardxml.cpp) ----
    // Writes the project's attributes and elements into the root element the writer has open. The history must be
    // attached. A writer's AIXmlException goes to the caller. `progress` (when given) hears the steps and may stop
    // the write: false, the writer left with the elements open (the file layer then does not commit it).
    bool saveToXml(AIXmlStreamWriter& xml, AIProgress* progress = nullptr);
    // Reads a project root into the emptied model: CYProjectRead_Ok, CYProjectRead_VersionDiffers (a line appended
    // to message) or CYProjectRead_Failed (a message appended; what was read before the failure stays). A number
    // attribute that is no number throws AIStringException: the file layer (cy_lvbfile.h) catches it.
    // `progress` (when given) hears the steps and may stop the read: CYProjectRead_Cancelled, the model half read
    // like after a failure. The transfer text read `ahead` (when given) is taken where it is the root's.
    int openFromXml(const AIXmlDomTag* root, AIString& message, AIProgress* progress = nullptr,
                    CYTransferAhead* ahead = nullptr);
    // The attached history replaced by the root's "History" text; nothing without a history.
    void readHistoryXml(const AIXmlDomTag* root);
    // The diagram definitions and filters under the parent; false for a null parent.
    bool writeDiagramsXml(AIXmlDomTag* parent) const;
    // The five casting-yard elements under the root; nothing for null.
    void saveCastYardXml(AIXmlDomTag* root) const;
    // Replaces the equipment by the root's (long-line sub-moulds left aside); segments stay. Nothing for null.
    void openCastYardXml(const AIXmlDomTag* root);
    // One "BridgeCastSeqLLItem" per bridge with its long-line preparations.
    void writeLongLineCastSeq(AIXmlDomTag* element) const;
    // The preparations of each bridge in order, from the item of the same name; stops at a missing or other item.
    void openLongLineCastSeq(const AIXmlDomTag* element);
    // Empties moulds, joint bulkheads, survey stations, guide pipes, crews and teams.
    void clearEquipment();
    // The fits that a segment just read needs from its pre-segment; their results are dropped.
    void recomputeReadSegment(FinSegment& segment, int typeRead);

    // ---- setting out (cy_setout.cpp) ----
    // A segment was cast or corrected: its direct successors are set out again (their long-line lists emptied).
    // llSetOutIdeal >= 0 first becomes the segment's LLSetOutIdealCh. Nothing for null.
    void updateSuccessorsOf(FinSegment* segment, int llSetOutIdeal);
    // A built segment still in state 0 whose pre-segment is already cast (its sequence was chosen after that cast)
    // is set out against it, as the cast would have done: state SettingOut. False when it stays as it was.
    static bool readyFromCastPre(FinSegment* segment);

    // ---- long-line pool (cy_longlinepool.cpp) ----
    // Every preparation's entries rebuilt and placed at its stored yard system (after reading).
    void placeLongLinePreps();
    // The mould's bulkhead system, its sub-moulds and the first segment of each sequence from the preparation.
    // 0 done, 1 nothing to do (no bridge, alignment or sequence), -1 a sequence whose first position has no
    // segment: then neither mould nor segments were changed.
    int setLongLineBulkheads(CYMould* mould, BridgeInfo* bridge, CYLongLinePrep* prep);
    // The bulkheads of the segment's long-line mould from its cast neighbours' joints. False with the reasons
    // appended to error; a refused neighbour leaves its bulkhead unchanged.
    bool resetLongLineBHByNeighFinSegments(FinSegment* segment, AIString& error);
    // The active tags become SeqTag, then every bridge's preparations are checked; returns the error count.
    int validateCastingSequences(AIStringList& errors);
    // Empties the preparation sequences (kind 4) of every bridge.
    void clearLongLinePreps();
    // The yard system of a segment not yet cast from the first preparation holding it; false otherwise.
    bool longLinePrepSystemOf(CPLocSystem3D& sys, const FinSegment* segment) const;
    // The first preparation of the long-line mould whose segments are not all cast, with its bridge; partlyCast
    // when some are. Null for no mould, a short-line mould or none open.
    CYLongLinePrep* findOpenLongLinePrep(bool& partlyCast, const CYMould* mould, BridgeInfo** bridge) const;
    // 1 when the open preparation is partly cast, else 0.
    int longLinePrepCount(const CYMould* mould) const;
    // setLongLineBulkheads for the open preparation when none of it is cast; 0 otherwise.
    int resetOpenLongLinePrepBulkheads(CYMould* mould);
    // The points of every segment of the open preparation at its place in the bed, when none of it is cast.
    void openLongLinePrepPoints(NamedPointList& points, const CYMould* mould) const;

    LumVarFrame* m_frame;
    CYSettings m_settings;
    CYCastYardData m_castYard;
    CYAddPointTemplateList m_addPointTemplates;
    int m_diagramIdCounter;
    CYDiagramDefList m_diagrams;
    CYDiaFilterList m_filters;
    Apperance m_glBaseDialog;
    int m_viewSwitches[kCyViewSwitchCount];
    int m_sliderExag[kCySliderCount];
    double m_exagFactors[kCySliderCount]; // pre-cast, post-cast, mould error; not stored
    TTAiList<BridgeInfo> m_bridges;
    AIStringList m_activeSeqTags;
    AIStringList m_seqTags;
    AIStringList m_seqTagsLLPool;
    TTAiList<CYCastTemplate> m_castTemplates;
    TTAiList<CYBaseTemplate> m_baseTemplates;
    AiViewParam3D m_mainCamera;     // "MainPPGL"
    AiViewParam3D m_castYardCamera; // "CYPPGL"
    TTAiList<CYStationMark> m_stationMarks;
    AIString m_maskNames[kCyMaskNameCount];
    int m_maskOptions[kCyMaskOptionCount];
    GeneralIfa* m_general;
    ControlIfa* m_control;
    DiaParentIfa* m_diaParent;
    GlMain* m_glMain;
    GlMould* m_glMould;
    AiHistory* m_history;
    AIXmlDomTag m_castReportDumps; // children: copies of every dump made
    int m_slotCount;
    FinSegment** m_slots;        // owned array of pointers into the segment list
    BridgeInfo* m_currentBridge; // in m_bridges, not owned
    AIString m_castSeqName;
    AIString m_transferFileName;
    AIString m_transferXml; // the whole transfer document as kept in the project
    AIString m_projName;
    AIString m_transferText;
    AIString m_tirNakVersion;
    AIString m_transferVersion;
    CYGlobPointsSystem m_globPointsSystem;

private:
    // Deletes every segment and unlinks the bridge segments; with keep, the segments move to the former list
    // instead, unless it holds those of the last successful build already.
    void dropSegments(bool keep);
    void readEquipmentXml(const AIXmlDomTag* root, int readSubMoulds);
    void readGeneralXml(const AIXmlDomTag* general);
    // The segment elements, pre-segments before the segments cast against them.
    // False when `progress` stopped the read part way.
    bool readSegmentsXml(const AIXmlDomTag* segments, AIProgress* progress = nullptr);
    void readDiagramsXml(const AIXmlDomTag* root);
    void takeOverFormerSegments();

    // The segments of the last successful build while a failed apply left others in place, with the bridge
    // segment each was built for and that of its pre-segment.
    struct FormerSegment {
        FinSegment* segment; // owned by m_formerSegments
        const BridgeSegInfo* preInfo;
    };
    FinSegmentList m_formerSegments;
    std::unordered_map<const BridgeSegInfo*, FormerSegment> m_formerMap;
    bool m_lastApplyFailed = false;
    // While the segments are read, each pre-segment's direct successors in the yard's order, so that a segment
    // read does not scan all segments; null otherwise.
    const std::unordered_map<const FinSegment*, std::vector<FinSegment*>>* m_successorsWhileReading = nullptr;
};

// The bridge holding a sequence with that label, kinds searched by search kind; null (sequence null) when none.
BridgeInfo* cyFindCastSeq(const CYCumulData& project, const AIString& label, CastSeqInfo*& sequence, AIString& name,
                          int searchKind);

#endif
